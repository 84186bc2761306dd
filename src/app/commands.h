// The commands of the main window's menu, by the ids they have always had, and the popups of
// its menu bar, by their places on it.
#pragma once

namespace tolvex {

enum class Command : int {
    tape = 9001,
    screenshot = 9010,
    keyboard_sim = 9013,
    keyboard_by_character = 9014, // checked while the keyboard goes by character
    pause = 9020,
    program_reset = 9021,
    hard_reset = 9022,
    exit = 9099,
    settings = 9101,
    debugger = 9201,
    about = 9301,
    help = 9302,
    keyboard_help = 9303,
};

enum class MenuPopup : int { file = 0, help = 3 };

} // namespace tolvex
