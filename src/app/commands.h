// The commands of the main window's menu, by the ids they have always had, and the popups of
// its menu bar, by their places on it.
#pragma once

namespace tolvex {

enum class Command : int {
    tape = 9001,
    save_state = 9002,
    load_state = 9003,
    quick_save = 9004,
    quick_load = 9005,
    screenshot = 9010,
    screenshot_as = 9011,
    copy_screenshot = 9012,
    keyboard_sim = 9013,
    keyboard_by_character = 9014, // checked while the keyboard goes by character
    copy_screen = 9015,
    warp = 9016, // checked while the machine runs as fast as it can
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

// The keys of the commands that have one. Function keys only: every other key, Ctrl with a
// letter included, belongs to the machine; F9 and F12 were the program's before these.
struct CommandKey {
    Command command;
    const char* key; // as a key sequence's text
};

inline constexpr CommandKey command_keys[] = {
    {Command::save_state, "F2"},           {Command::load_state, "F3"},
    {Command::copy_screen, "F4"},          {Command::quick_save, "F5"},
    {Command::quick_load, "F6"},           {Command::copy_screenshot, "F11"},
    {Command::screenshot_as, "Shift+F12"},
};

// Held down, F8 runs the machine as fast as it can, as the warp command does.
inline constexpr const char* warp_key = "F8";

} // namespace tolvex
