// The keyboard simulation: a text being typed into the firmware one key at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tolvex {

enum SimState : int { SimIdle = 0, SimRunning = 1, SimInBatch = 2 };

struct KeyboardSim {
    std::optional<std::string> text; // Windows-1252 bytes; none when nothing is to be typed
    std::size_t position = 0;        // next character of `text`
    int batch_size = 40;             // keys per batch: 1 or 40
    SimState state = SimIdle;
};

} // namespace tolvex
