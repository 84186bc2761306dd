// Screenshots: F12 saves under the next free numbered name in the program folder, the menu
// command saves under a name the user chooses.
#pragma once

#include "state/machine.h"

#include <optional>
#include <string>

namespace tolvex {

inline constexpr int screenshot_max_number = 99;

// The first of tolvex01 to tolvex99 + `extension` in the program folder that names nothing
// yet, or nothing when all are taken.
std::optional<std::string> screenshot_free_name(const Machine& m, const std::string& extension);

// F12: saves under the next free name with the processor paused, and says so in a box
// unless the window covers the screen.
void quick_screenshot(Machine& m);

// Saves under a name the user chooses, in the folder the chooser made current.
void screenshot_dialog(Machine& m);

} // namespace tolvex
