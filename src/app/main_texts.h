// The main window's title and menu texts in the current language.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tolvex {

struct Machine;

// A menu item, addressed by its command id or, for the two popups, by its place on the menu
// bar (0 first), and the message row of its text.
struct MenuTextRow {
    int item;
    bool by_position;
    int row;
};

inline constexpr std::array<MenuTextRow, 14> menu_text_rows = {{
    {0, true, 48},     // File popup
    {9001, false, 49}, // Tape...
    {9010, false, 53}, // Save screenshot...
    {9013, false, 63}, // Simulate keyboard...
    {9020, false, 56}, // Processor pause
    {9021, false, 57}, // Reset program
    {9022, false, 58}, // Hard reset
    {9099, false, 59}, // Exit
    {9101, false, 61}, // Settings, on the bar
    {9201, false, 66}, // Debugger, on the bar
    {3, true, 70},     // Help popup
    {9301, false, 71}, // About TOLVEX...
    {9302, false, 72}, // TOLVEX help...
    {9303, false, 73}, // TOLVEX keyboard...
}};

struct MenuItemText {
    int item; // command id, or place on the bar when by_position
    bool by_position;
    std::string text;
};

struct MainTexts {
    std::string title;
    std::vector<MenuItemText> menu; // in the order of menu_text_rows
};

// The title (row 0 with the version text) and every menu text, in the machine's language.
MainTexts main_texts(const Machine& m);

// Tells the front end to set the title and menu texts again from main_texts; at start-up
// after the settings are read, and whenever the settings dialog applies its values.
void update_main_texts(Machine& m);

} // namespace tolvex
