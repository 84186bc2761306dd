// The rows of the message table: every text the program shows, in French and in English, is
// named by its row. The texts themselves are in app/message_table.cpp.
#pragma once

#include <cstdint>

namespace tolvex {

// One more than the highest row, tape_saved_beside at 239, and not the count of the names, since
// numbers such as 7, 9 and 13 have none. A row numbered 240 would need this raised to 241.
inline constexpr int message_rows = 240;

// The numbers are written out so that a row keeps its own when another is added or taken out. An
// enum class does not turn into an integer by itself, so using a row as an index takes a cast. The
// byte under it ends at 255, which leaves sixteen more numbers, 240 to 255, before the type has to
// grow.
enum class MessageRow : uint8_t {
    main_title = 0, // "%s": the version text
    about_title = 1,
    about_version = 2, // "%s": the version text
    about_program = 3,
    about_authors = 4,
    about_licence_title = 5,
    about_licence = 6,
    // Here 7 is skipped. Without the written 8 this name would follow about_licence as 7 and so
    // name another row.
    help_title = 8,
    warning_title = 10,
    fatal_error_title = 11,
    confirmation_title = 12,
    reboot_question = 15,
    warning_advice = 16,
    window_registration_failed = 22,
    window_creation_failed = 23,
    display_failed = 24,
    copy_selection_question = 26,
    tape_open_error = 28,
    illegal_opcode = 35,
    end_of_tape = 40,
    tape_protected = 42,
    tape_not_a_tape = 44,

    menu_file = 48,
    menu_tape = 49,
    menu_screenshot = 53,
    menu_pause = 56,
    menu_program_reset = 57,
    menu_hard_reset = 58,
    menu_exit = 59,
    menu_settings = 61,
    menu_keyboard_sim = 63,
    menu_keyboard_by_character = 64,
    menu_debugger = 66,
    menu_help = 70,
    menu_about = 71,
    menu_general_help = 72,
    menu_keyboard_help = 73,

    settings_apply = 76,
    settings_restore_defaults = 77,
    settings_cancel = 78,
    settings_ok = 79,
    settings_title = 80,
    settings_language = 81,
    // This row and the next stand in the order of Language: 82 plus French (0) is settings_french,
    // 82 plus English (1) is settings_english.
    settings_french = 82,
    settings_english = 83,
    settings_keyboard = 84,
    settings_keyboard_proteus = 85,
    settings_keyboard_by_character = 86,
    settings_processor = 88,
    settings_stop_on_invalid = 89,
    settings_cursor = 90,
    settings_display = 91,
    settings_printer_line_end = 92,
    settings_printer_cr = 93,
    settings_printer_lf = 94,
    settings_zoom = 95,
    settings_width = 96,
    settings_width_unit = 97,
    settings_height = 98,
    settings_height_unit = 99,

    state_title = 100,
    state_not_a_state = 101,
    state_other_version = 102,
    state_damaged = 103,
    state_other_firmware = 104,
    state_tape_missing = 105,
    state_cannot_write = 106,
    state_cannot_read = 107,
    state_saved = 108,
    state_loaded = 109,
    // The menu rows fall in two blocks, 48 to 73 and 110 to 118, with settings and state rows
    // between them, so no single range tells a menu row from the others.
    menu_save_state = 110,
    menu_load_state = 111,
    menu_quick_save = 112,
    menu_quick_load = 113,
    menu_copy_screen = 114,
    menu_copy_screenshot = 115,
    menu_screenshot_as = 116,
    menu_warp = 117,
    menu_recent = 118,
    dropped_file_refused = 119,

    keyboard_sim_title = 120,
    keyboard_sim_file_group = 121,
    keyboard_sim_browse = 122,
    keyboard_sim_advice = 123, // names the buttons of the two rows below
    // A new wording for this button or the next has to be carried into keyboard_sim_advice, in
    // both languages, or the advice names a button that is not there.
    keyboard_sim_batch_of_one = 124,
    keyboard_sim_batch_of_forty = 125,
    keyboard_sim_quit = 127,
    keyboard_sim_with_clipboard = 128,
    keyboard_sim_with_file = 129,

    screenshot_saved = 132,
    screenshot_limit = 133,
    screenshot_error = 134,

    cassette_title = 140,
    cassette_load = 142,
    cassette_unload = 143,
    clipboard_error = 145,
    no_key_for_character = 146,  // "%s": the character
    options_file_unusable = 147, // "%s": its name
    // The placeholder is "%s" even for a count, here as in symbols_read and trace_lines, so the
    // number goes in as text.
    characters_left_out = 148,   // "%s": how many
    keys_dropped = 149,

    debugger_title = 150,
    debugger_registers = 151,
    debugger_confirm = 152,
    debugger_cancel = 153,
    debugger_io_ports = 155,
    debugger_code_at_pc = 156,
    debugger_execution = 157,
    debugger_break_type = 158,
    debugger_exec = 159,
    debugger_stop = 160,
    debugger_break_at = 161,
    debugger_run = 162,
    debugger_next_step = 163,
    debugger_step_over = 164,
    debugger_dump_group = 165,
    debugger_dump_address = 166,
    debugger_value = 167,
    debugger_refresh = 168,
    debugger_modify = 169,
    debugger_load_binary = 173,
    debugger_hint = 174,
    clipboard_empty = 175,
    recent_file_gone = 176, // "%s": its name
    status_paused = 177,
    settings_integer_scaling = 178,
    // The picture rows do not follow PictureShape, where square_pixels is 0, television 1 and
    // fill_window 2: their rows are 181, 179 and 182. A shape has to be matched to its row by
    // name, not added to a first row.
    settings_picture_television = 179,
    file_cannot_read = 180,
    settings_picture_square = 181,
    settings_picture_fill = 182,
    // The debugger's rows go on here after a break: 175 to 182 hold clipboard, file, status and
    // picture rows.
    debugger_files = 183,
    debugger_symbols = 184,
    debugger_breakpoints = 185,
    debugger_add = 186,
    debugger_remove = 187,
    debugger_on_off = 188,
    debugger_trace = 189,
    debugger_export = 190,
    debugger_save_memory = 191,
    debugger_from = 192,
    debugger_to = 193,
    symbols_title = 194,
    symbols_read = 195,    // "%s": how many
    symbols_refused = 196, // the lines left out follow it
    file_saved = 197,
    file_not_saved = 198,
    trace_lines = 199,  // "%s": how many
    symbols_line = 200, // "%s": its number
    symbols_not_assignment = 201,
    symbols_not_name = 202,            // "%s": the word
    symbols_not_address = 203,         // "%s": the word
    about_release = 204,               // "%s": the release version
    command_line_help = 205,           // "%s": the application id
    command_line_unknown_option = 206, // "%s": the option
    command_line_one_file = 207,       // "%s": the second file

    // The browser page (src/web/).
    web_screen = 208,
    // The browser rows run from 208 to 237 without a gap, so a further one has to take a number
    // outside the block.
    web_machine = 209,
    web_rom = 210,
    web_ram = 211,
    web_power_on = 212,
    web_pause = 213,
    web_speed = 214,
    web_speed_real = 215,
    web_speed_warp = 216,
    web_keyboard_places = 217,
    web_type_title = 218,
    web_type_button = 219,
    web_tape_open = 220,
    web_tape_new = 221,
    web_tape_download = 222,
    web_tape_none = 223,
    web_tape_too_large = 224,
    web_tape_not_fetched = 225,
    web_state_store = 226,
    web_state_restore = 227,
    web_state_none_kept = 228,
    web_state_download = 229,
    web_state_open = 230,
    web_storage_full = 231,
    web_link_bad = 232,
    web_link_type_too_long = 233,
    web_link_not_encoded = 234,
    web_link_tape_elsewhere = 235,
    web_link_unknown = 236,
    web_file_too_large = 237,

    printer_cannot_write = 238, // "%s": the printer file
    tape_saved_beside = 239,    // "%s": the tape's new name
};

} // namespace tolvex
