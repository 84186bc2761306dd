// What the debugger keeps in the machine between its window's commands and openings, and what
// the bus records for its watch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// How the Exec button runs the processor; the numbers are the radio buttons' order.
enum class BreakType : uint8_t { run_until_break = 1, next_step = 2, step_over = 3 };

// What happened to the watched address during the last instruction.
enum class BreakState : int { none = 0, read = 1, write = 2, exec = 3 };

// A name the user gave an address, in a symbol file.
struct UserSymbol {
    std::string name;
    uint16_t address = 0;
};

// An execution breakpoint of the debugger's list, besides its one watched address.
struct Breakpoint {
    uint16_t address = 0;
    bool enabled = true;

    bool operator==(const Breakpoint&) const = default;
};

struct DebuggerState {
    bool saved_paused = false; // the pause state to give back when the window closes
    BreakType break_type = BreakType::next_step;
    std::optional<uint16_t> step_over_address; // where a call at PC returns to; none for no call
    // Kept from one opening of the window to the next, for the whole session.
    std::vector<UserSymbol> user_symbols;
    std::vector<Breakpoint> breakpoints; // in the order they were added
};

} // namespace tolvex
