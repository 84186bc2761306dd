// The keyboard simulation: a text being typed into the firmware one key at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvex {

// in_batch while a batch runs the processor, running between batches.
enum class SimState : uint8_t { idle, running, in_batch };

struct KeyboardSim {
    std::optional<std::string> text; // Windows-1252 bytes; none when nothing is to be typed
    std::size_t position = 0;        // next character of `text`
    int batch_size = 40;             // keys per batch: 1 or 40
    std::size_t left_out = 0;        // characters of the last text that the machine cannot type
    SimState state = SimState::idle;
};

} // namespace tolvex
