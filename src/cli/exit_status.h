// The runner's exit statuses, as its help and manual page list them.
#pragma once

#include <csignal>

namespace tolvex {

inline constexpr int exit_output_failed = 1;
inline constexpr int exit_bad_command_line = 2;
inline constexpr int exit_illegal_opcode = 3;
inline constexpr int exit_not_idle = 4;
inline constexpr int exit_differs = 5;
inline constexpr int exit_warning = 6;
inline constexpr int exit_after_signal = 128; // plus the signal's number, as a shell reports it

// The signals that end the program with exit_after_signal + N.
inline constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace tolvex
