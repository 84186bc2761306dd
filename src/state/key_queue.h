// Key presses waiting for the firmware. The machine runs only between the timer's ticks, so a
// person typing quickly presses several keys before the firmware has read the first: they
// wait here in order, and each is handed over once the firmware has taken the one before.
// They wait the same way while the machine is paused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvex {

struct KeyQueue {
    // What a person types in minutes, or a paste sends at once, while the firmware reads a
    // few keys a second at a low speed; a press past it is dropped and the status bar says
    // so. A fixed array, so that a press never allocates.
    static constexpr std::size_t capacity = 4096;

    std::array<uint8_t, capacity> codes{}; // Proteus key codes; 0 for a key that has none
    std::size_t first = 0;
    std::size_t count = 0;
    bool handed = false; // `current` was handed over to the key registers
    bool taken = false;  // the firmware has written the key flag since: it took the key
    uint8_t current = 0;
    int32_t waited = 0;      // emulated cycles it has waited
    bool drop_noted = false; // a dropped press was noted; again once the queue has emptied
};

} // namespace tolvex
