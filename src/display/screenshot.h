// Screenshots: F12 saves under the next free numbered name in the program folder, the menu
// command saves under a name the user chooses.
#pragma once

#include "machine/machine.h"

#include <string>

namespace tolvex {

inline constexpr int screenshot_max_number = 99;
inline constexpr int row_screenshot_saved = 132;
inline constexpr int row_screenshot_limit = 133;
inline constexpr int row_screenshot_error = 134;

// Puts the first of tolvex01 to tolvex99 + `extension` in the program folder that names
// nothing yet into `path_buffer`: 0 when one was found, 1 when all are taken.
int screenshot_free_name(Machine& m, const std::string& extension);

// F12: saves under the next free name with the processor paused, and says so in a box
// unless the window covers the screen.
void quick_screenshot(Machine& m);

// Saves under a name the user chooses, in the folder the chooser made current.
void screenshot_dialog(Machine& m);

} // namespace tolvex
