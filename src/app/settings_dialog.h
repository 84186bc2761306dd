// The settings dialog's logic: what it shows when it opens, what its buttons do to its
// fields, and what Apply and OK store. The front end's dialog binds its controls to this.
#pragma once

#include "app/text_row.h"
#include "state/machine.h"

#include <array>
#include <string>

namespace tolvex {

// Control ids; the front end names its widgets by them.
enum SettingsControl : int {
    settings_title = 0, // the dialog's own title, in the text table only
    settings_ok = 1,
    settings_cancel = 2,
    settings_restore_defaults = 4,
    settings_apply = 6,
    settings_language_group = 610,
    settings_french = 611,
    settings_english = 612,
    settings_speed_group = 660,
    settings_speed = 661,
    settings_khz_label = 662,
    settings_speed_halve = 663,
    settings_speed_down = 664,
    settings_speed_normal = 665,
    settings_speed_up = 666,
    settings_speed_double = 667,
    settings_stop_on_invalid = 668,
    settings_ram_group = 670,
    settings_ram_16k = 671,
    settings_ram_32k = 672,
    settings_ram_48k = 673, // never enabled
    settings_cursor_group = 675,
    settings_show_cursor = 676,
    settings_basic_group = 680,
    settings_basic_8k = 681,
    settings_basic_14k = 682,
    settings_zoom_group = 685,
    settings_width_label = 686,
    settings_zoom_width = 687,
    settings_width_unit = 688,
    settings_height_label = 689,
    settings_zoom_height = 690,
    settings_height_unit = 691,
    settings_zoom_50 = 692,
    settings_zoom_100 = 693,
    settings_zoom_150 = 694,
    settings_zoom_200 = 695,
    settings_keyboard_group = 696,
    settings_keyboard_proteus = 697,
    settings_keyboard_by_character = 698,
    settings_display_group = 700,
    settings_picture_square = 701, // the three in the order of PictureShape
    settings_picture_television = 702,
    settings_picture_fill = 703,
    settings_whole_scaling = 704,
    settings_printer_group = 705,
    settings_printer_cr = 706, // the two in the order of PrinterLineEnd
    settings_printer_lf = 707,
};

// What the dialog's controls hold. The members start at what "Restore all default values"
// puts back.
struct SettingsDialog {
    Language language = Language::French;    // 611 or 612 checked
    RamChoice ram_choice = RamChoice::k32;   // 671, 672 or 673 checked
    BasicRom basic_rom = BasicRom::basic14k; // 681 or 682 checked
    std::string speed_khz = "1000";          // 661, as typed
    bool stop_on_invalid = false;            // 668
    std::string zoom_width = "100";          // 687, as typed
    std::string zoom_height = "100";         // 690, as typed
    bool show_cursor = true;                 // 676
    Options options;                         // 697-698, 701-704, 706-707
    Options default_options;                 // this computer's
};

// The controls whose texts follow the language; the others are fixed in the dialog.
inline constexpr std::array<TextRow<SettingsControl>, 27> settings_dialog_text_rows{{
    {settings_title, MessageRow::settings_title},
    {settings_language_group, MessageRow::settings_language},
    {settings_french, MessageRow::settings_french},
    {settings_english, MessageRow::settings_english},
    {settings_speed_group, MessageRow::settings_processor},
    {settings_stop_on_invalid, MessageRow::settings_stop_on_invalid},
    {settings_show_cursor, MessageRow::settings_cursor},
    {settings_zoom_group, MessageRow::settings_zoom},
    {settings_width_label, MessageRow::settings_width},
    {settings_width_unit, MessageRow::settings_width_unit},
    {settings_height_label, MessageRow::settings_height},
    {settings_height_unit, MessageRow::settings_height_unit},
    {settings_restore_defaults, MessageRow::settings_restore_defaults},
    {settings_cancel, MessageRow::settings_cancel},
    {settings_apply, MessageRow::settings_apply},
    {settings_ok, MessageRow::settings_ok},
    {settings_keyboard_group, MessageRow::settings_keyboard},
    {settings_keyboard_proteus, MessageRow::settings_keyboard_proteus},
    {settings_keyboard_by_character, MessageRow::settings_keyboard_by_character},
    {settings_display_group, MessageRow::settings_display},
    {settings_picture_square, MessageRow::settings_picture_square},
    {settings_picture_television, MessageRow::settings_picture_television},
    {settings_picture_fill, MessageRow::settings_picture_fill},
    {settings_whole_scaling, MessageRow::settings_integer_scaling},
    {settings_printer_group, MessageRow::settings_printer_line_end},
    {settings_printer_cr, MessageRow::settings_printer_cr},
    {settings_printer_lf, MessageRow::settings_printer_lf},
}};

// Takes the zoom from the window as it is now (kept even if the dialog is cancelled) and
// returns the controls' opening state.
SettingsDialog settings_dialog_open(Machine& m);

// The speed, zoom and default buttons change the fields only. False for any other id.
bool settings_dialog_button(SettingsDialog& d, int id);

// Apply and OK: stores the fields, resizes the window to the zoom, and does a hard reset for
// a new RAM or BASIC choice only when the user confirms it. Cancel stores nothing.
void settings_dialog_apply(Machine& m, const SettingsDialog& d);

} // namespace tolvex
