// The debugger window as data: what each box and list shows and what each check box and radio
// button holds, and how its boxes and lists read and show text. The debugger's functions read
// and fill it; the window on screen only shows it and copies the user's edits and selections
// back before each command.
#pragma once

#include "app/text_row.h"
#include "state/debugger_state.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// Control ids of the window, kept by the widgets as their names.
enum DebuggerControl : int {
    registers_group = 910,
    x_box = 911,
    s_box = 913,
    pc_box = 915,
    a_box = 916,
    b_box = 917,
    cc_box = 919,
    confirm_button = 920,
    cancel_button = 921,
    flags_box = 922,
    io_ports_group = 925,
    io_ports_list = 926,
    code_at_pc_group = 927,
    code_at_pc_list = 928,
    execution_group = 930,
    break_type_label = 931,
    break_address_box = 932,
    exec_check = 933,
    read_check = 934,
    write_check = 935,
    run_radio = 936,
    next_step_radio = 937,
    step_over_radio = 938,
    break_at_label = 939,
    dump_group = 940,
    dump_code_list = 941,
    dump_list = 942,
    dump_address_label = 943,
    dump_address_box = 944,
    value_label = 945,
    value_box = 946,
    refresh_button = 947,
    modify_button = 948,
    load_button = 952,
    hint_label = 953,
    exec_button = 958,
    stop_button = 959,
    files_group = 960,
    symbols_button = 961,
    breakpoints_label = 962,
    breakpoints_list = 963,
    breakpoint_box = 964,
    add_button = 965,
    remove_button = 966,
    on_off_button = 967,
    trace_check = 968,
    from_label = 969,
    from_box = 970,
    to_label = 971,
    to_box = 972,
    export_button = 973,
    save_memory_button = 974,
};

// The texts set when the window opens, in the current language; the title is
// MessageRow::debugger_title.
inline constexpr std::array<TextRow<DebuggerControl>, 31> debugger_control_texts{{
    {registers_group, MessageRow::debugger_registers},
    {confirm_button, MessageRow::debugger_confirm},
    {cancel_button, MessageRow::debugger_cancel},
    {io_ports_group, MessageRow::debugger_io_ports},
    {code_at_pc_group, MessageRow::debugger_code_at_pc},
    {execution_group, MessageRow::debugger_execution},
    {break_type_label, MessageRow::debugger_break_type},
    {exec_button, MessageRow::debugger_exec},
    {stop_button, MessageRow::debugger_stop},
    {break_at_label, MessageRow::debugger_break_at},
    {run_radio, MessageRow::debugger_run},
    {next_step_radio, MessageRow::debugger_next_step},
    {step_over_radio, MessageRow::debugger_step_over},
    {dump_group, MessageRow::debugger_dump_group},
    {dump_address_label, MessageRow::debugger_dump_address},
    {value_label, MessageRow::debugger_value},
    {refresh_button, MessageRow::debugger_refresh},
    {modify_button, MessageRow::debugger_modify},
    {load_button, MessageRow::debugger_load_binary},
    {hint_label, MessageRow::debugger_hint},
    {files_group, MessageRow::debugger_files},
    {symbols_button, MessageRow::debugger_symbols},
    {breakpoints_label, MessageRow::debugger_breakpoints},
    {add_button, MessageRow::debugger_add},
    {remove_button, MessageRow::debugger_remove},
    {on_off_button, MessageRow::debugger_on_off},
    {trace_check, MessageRow::debugger_trace},
    {from_label, MessageRow::debugger_from},
    {to_label, MessageRow::debugger_to},
    {export_button, MessageRow::debugger_export},
    {save_memory_button, MessageRow::debugger_save_memory},
}};

// A list with extended selection: `selected` runs parallel to `lines`.
struct ListBox {
    std::vector<std::string> lines;
    std::vector<bool> selected;
};

struct DebuggerTrace; // app/debugger/debugger_files.h

struct DebuggerWindow {
    // Register boxes, as they show their text (hexadecimal in upper case).
    std::string x_text, s_text, pc_text, a_text, b_text, cc_text;
    std::string flags_text; // " H I N Z V C" as 0 and 1
    ListBox io_ports;
    ListBox code_at_pc;

    std::string break_address_text;
    bool break_on_exec = false;
    bool break_on_read = false;
    bool break_on_write = false;
    BreakType checked_break_type = BreakType::next_step; // the radio button that is checked
    bool run_timer_active = false; // the 100 ms run timer: call debugger_tick on it

    ListBox dump_code;
    ListBox dump;
    std::string dump_address_text;
    std::string value_text;

    ListBox breakpoints;
    std::string breakpoint_text;          // the address or name to add
    bool tracing = false;                 // the trace box is checked: a trace is being written
    std::shared_ptr<DebuggerTrace> trace; // while it is
    std::string from_text;                // the range exported or saved, both ends included
    std::string to_text;
};

// Replaces the lines of `list` and selects the first one alone.
void show_lines(ListBox& list, std::vector<std::string> lines);

// How a list shows a line: its tab stops fall every three columns, so the bytes of a dump
// line, which tabs separate, line up in the lists' fixed-pitch font.
inline constexpr std::size_t list_tab_stop = 3; // columns

// `line` with each tab replaced by the blanks up to the next tab stop, at least one.
std::string expand_tabs(std::string_view line);

// The code listings show their lines in upper case.
std::string upper_case(std::string text);

// Reads the first `width` characters of a hexadecimal box's `text`: leading blanks skipped,
// an optional sign and "0x" taken, stopping at the first other character. Never rejects
// input: a text without a hex digit reads as 0. The caller reduces the value to its register.
int read_hex_box(std::string_view text, std::size_t width);

// `value` as `digits` hexadecimal digits, in the upper case the boxes show.
std::string hex_box_text(int value, int digits);

} // namespace tolvex
