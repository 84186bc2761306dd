// The main window's menu bar: the File popup, Settings and Debugger directly on the bar, and
// the Help popup. Every action carries its command id; the texts come from the message table.
#pragma once

#include "app/main_texts.h"

#include <functional>
#include <vector>

class QAction;
class QMenuBar;

namespace tolvex {

enum Command : int {
    cmd_tape = 9001,
    cmd_screenshot = 9010,
    cmd_keyboard_sim = 9013,
    cmd_pause = 9020,
    cmd_program_reset = 9021,
    cmd_hard_reset = 9022,
    cmd_exit = 9099,
    cmd_settings = 9101,
    cmd_debugger = 9201,
    cmd_about = 9301,
    cmd_help = 9302,
    cmd_keyboard_help = 9303,
};

// Fills `bar` with every item, without texts; choosing an item calls `run` with its id.
void build_main_menu(QMenuBar* bar, const std::function<void(int)>& run);

// The action of command `id`, or nullptr.
QAction* command_action(const QMenuBar* bar, int id);

// The texts of main_texts: the popups by their place on the bar, the rest by command id.
void apply_menu_texts(QMenuBar* bar, const std::vector<MenuItemText>& texts);

} // namespace tolvex
