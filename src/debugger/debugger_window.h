// The debugger window as data: what each box and list shows and what each check box and radio
// button holds. The debugger's functions read and fill it; the window on screen only shows
// it and copies the user's edits and selections back before each command.
#pragma once

#include "app/control_row.h"

#include "debugger/debugger_state.h"

#include <array>
#include <string>
#include <utility>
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
};

inline constexpr int debugger_title_row = 150;

// The texts set when the window opens, in the current language.
inline constexpr std::array<ControlRow, 20> debugger_control_texts{{
    {registers_group, 151},  {confirm_button, 152},   {cancel_button, 153},
    {io_ports_group, 155},   {code_at_pc_group, 156}, {execution_group, 157},
    {break_type_label, 158}, {exec_button, 159},      {stop_button, 160},
    {break_at_label, 161},   {run_radio, 162},        {next_step_radio, 163},
    {step_over_radio, 164},  {dump_group, 165},       {dump_address_label, 166},
    {value_label, 167},      {refresh_button, 168},   {modify_button, 169},
    {load_button, 173},      {hint_label, 174},
}};

// A list with extended selection: `selected` runs parallel to `lines`.
struct ListBox {
    std::vector<std::string> lines;
    std::vector<bool> selected;
};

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
    int checked_break_type = next_step; // the radio button that is checked
    bool run_timer_active = false;      // the 100 ms run timer: call debugger_tick on it

    ListBox dump_code;
    ListBox dump;
    std::string dump_address_text;
    std::string value_text;
};

// Replaces the lines of `list` and selects the first one alone.
inline void show_lines(ListBox& list, std::vector<std::string> lines) {
    list.selected.assign(lines.size(), false);
    if (!lines.empty()) list.selected[0] = true;
    list.lines = std::move(lines);
}

} // namespace tolvex
