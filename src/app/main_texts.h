// The main window's title and menu texts in the current language.
#pragma once

#include "app/commands.h"
#include "app/text_row.h"
#include "state/machine.h"

#include <array>
#include <string>
#include <vector>

namespace tolvex {

inline constexpr std::array<TextRow<MenuPopup>, 2> popup_text_rows{{
    {MenuPopup::file, MessageRow::menu_file},
    {MenuPopup::help, MessageRow::menu_help},
}};

inline constexpr std::array<TextRow<Command>, 21> command_text_rows{{
    {Command::tape, MessageRow::menu_tape},
    {Command::save_state, MessageRow::menu_save_state},
    {Command::load_state, MessageRow::menu_load_state},
    {Command::quick_save, MessageRow::menu_quick_save},
    {Command::quick_load, MessageRow::menu_quick_load},
    {Command::screenshot, MessageRow::menu_screenshot},
    {Command::screenshot_as, MessageRow::menu_screenshot_as},
    {Command::copy_screenshot, MessageRow::menu_copy_screenshot},
    {Command::copy_screen, MessageRow::menu_copy_screen},
    {Command::keyboard_sim, MessageRow::menu_keyboard_sim},
    {Command::keyboard_by_character, MessageRow::menu_keyboard_by_character},
    {Command::pause, MessageRow::menu_pause},
    {Command::warp, MessageRow::menu_warp},
    {Command::program_reset, MessageRow::menu_program_reset},
    {Command::hard_reset, MessageRow::menu_hard_reset},
    {Command::exit, MessageRow::menu_exit},
    {Command::settings, MessageRow::menu_settings},
    {Command::debugger, MessageRow::menu_debugger},
    {Command::about, MessageRow::menu_about},
    {Command::help, MessageRow::menu_general_help},
    {Command::keyboard_help, MessageRow::menu_keyboard_help},
}};

template <typename Id>
struct ItemText {
    Id id;
    std::string text;
};

struct MainTexts {
    std::string title;
    std::string recent_files;                // the File popup's menu of them
    std::vector<ItemText<MenuPopup>> popups; // in the order of popup_text_rows
    std::vector<ItemText<Command>> commands; // in the order of command_text_rows
};

// The title (with the version text) and every menu text, in the machine's language.
MainTexts main_texts(const Machine& m);

// Tells the front end to set the title and menu texts again from main_texts; at start-up
// after the settings are read, and whenever the settings dialog applies its values.
void update_main_texts(Machine& m);

} // namespace tolvex
