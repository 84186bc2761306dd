// The keyboard simulation window's logic. The main window's timer does the typing; the window
// only starts and stops it, and while it is open the Settings command is greyed so that the
// machine cannot change under the text being typed.
#pragma once

#include "app/text_row.h"
#include "state/machine.h"

#include <array>
#include <string>

namespace tolvex {

enum KeyboardSimControl : int {
    keyboard_sim_simulate_file = 1, // the default button
    keyboard_sim_quit = 2,
    keyboard_sim_simulate_clipboard = 4,
    keyboard_sim_file_group = 750,
    keyboard_sim_browse = 751,
    keyboard_sim_file_name = 752,
    keyboard_sim_explanation = 753,
    keyboard_sim_batch_of_one = 754,
    keyboard_sim_batch_of_forty = 755,
};

// The texts that follow the language; the title is MessageRow::keyboard_sim_title.
inline constexpr std::array<TextRow<KeyboardSimControl>, 8> keyboard_sim_text_rows{{
    {keyboard_sim_file_group, MessageRow::keyboard_sim_file_group},
    {keyboard_sim_browse, MessageRow::keyboard_sim_browse},
    {keyboard_sim_explanation, MessageRow::keyboard_sim_advice},
    {keyboard_sim_batch_of_one, MessageRow::keyboard_sim_batch_of_one},
    {keyboard_sim_batch_of_forty, MessageRow::keyboard_sim_batch_of_forty},
    {keyboard_sim_quit, MessageRow::keyboard_sim_quit},
    {keyboard_sim_simulate_clipboard, MessageRow::keyboard_sim_with_clipboard},
    {keyboard_sim_simulate_file, MessageRow::keyboard_sim_with_file},
}};

// The window opens: the Settings command greyed, a line per batch (the faster way).
void keyboard_sim_dialog_open(Machine& m);

// The two batch radio buttons.
void keyboard_sim_choose_batch(Machine& m, KeyboardSimControl batch_button);

// Browse: the listing the user chooses becomes `text_file_name`; false when cancelled.
bool keyboard_sim_browse_file(Machine& m);

// Simulate with the clipboard: its text, up to a NUL, in Windows-1252. An empty clipboard
// types nothing and says so.
void keyboard_sim_start_clipboard(Machine& m);

// Types `utf8`, up to a NUL, in Windows-1252, with a warning for what cannot be typed.
void keyboard_sim_start_utf8(Machine& m, const std::string& utf8);

// Simulate with the file: the listing in `path`, which joins the recent files once read.
void keyboard_sim_start_listing(Machine& m, const std::string& path);

// Quit, Escape and the close box: the rest of the text is dropped, Settings enabled again.
void keyboard_sim_dialog_close(Machine& m);

} // namespace tolvex
