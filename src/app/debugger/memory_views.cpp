/*
 * Fills the window's memory lists from the machine and carries the user's changes back into it.
 * The listings peek, while patching and loading write through the bus and can have its effects.
 * Refreshing, patching and loading share `dump_address` in the settings, and each ends by
 * rebuilding the views from it. Copying works on a list's text alone and does not touch memory.
 */
#include "app/debugger/memory_views.h"

#include "app/debugger/code_listing.h"
#include "app/debugger/disassembler.h"
#include "app/file_selection.h"
#include "app/host_services.h"
#include "core/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tolvex {

namespace {

constexpr int view_span = 0x1000;

} // namespace

int dump_line(const Machine& m, std::string& line, int address) {
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = mem_peek(m, static_cast<uint32_t>(address + i));
    // 4 address digits, 16 times a tab and two digits, a tab and two blanks, then 16 characters: 4
    // + 48 + 3 + 16 = 71.
    char text[dump_line_length];
    char* out = put_hex(text, static_cast<unsigned>(address) & 0xFFFF, 4);
    for (uint8_t b : bytes) {
        *out++ = '\t';
        out = put_hex(out, b, 2);
    }
    *out++ = '\t';
    *out++ = ' ';
    *out++ = ' ';
    for (uint8_t b : bytes) *out++ = b >= 0x20 && b <= 0x7F ? static_cast<char>(b) : '.';
    line.assign(text, sizeof text);
    return 16;
}

void list_io_ports(const Machine& m, DebuggerWindow& w) {
    std::vector<std::string> lines(2);
    dump_line(m, lines[0], io_page_first);
    dump_line(m, lines[1], io_page_first + 16);
    show_lines(w.io_ports, std::move(lines));
}

void list_dump_views(const Machine& m, DebuggerWindow& w) {
    const int start = m.settings.dump_address & 0xFFFF;
    w.value_text = hex_box_text(mem_peek(m, static_cast<uint32_t>(start)), 2);
    w.dump_address_text = hex_box_text(start, 4);
    // The end is exclusive: from 0xC000 it is 0xD000, which gives 256 dump lines.
    const int end = std::min(start + view_span, 0xFFFF);

    const SymbolTable symbols = SymbolTable::of(m);
    std::vector<std::string> lines;
    for (int a = start; a < end;) {
        uint8_t opcode = 0;
        a = list_instruction(m, symbols, a, lines, opcode);
    }
    show_lines(w.dump_code, std::move(lines));

    // The move above leaves the vector's contents unspecified, so it is emptied before reuse.
    lines.clear();
    std::string line;
    for (int a = start; a < end; a += 16) {
        dump_line(m, line, a & 0xFFFF);
        lines.push_back(line);
    }
    show_lines(w.dump, std::move(lines));
}

void refresh_dump_views(Machine& m, DebuggerWindow& w) {
    m.settings.dump_address = read_address_box(SymbolTable::of(m), w.dump_address_text) & 0xFFFF;
    list_dump_views(m, w);
}

void modify_byte(Machine& m, DebuggerWindow& w) {
    m.settings.dump_address = read_address_box(SymbolTable::of(m), w.dump_address_text) & 0xFFFF;
    const int value = read_hex_box(w.value_text, 2);
    mem_write(m, static_cast<uint32_t>(m.settings.dump_address), static_cast<uint8_t>(value));
    // The views then show the next address and the byte already there; after 0xFFFF comes 0x0000.
    m.settings.dump_address = (m.settings.dump_address + 1) & 0xFFFF;
    list_dump_views(m, w);
}

void load_binary(Machine& m, DebuggerWindow& w) {
    if (const std::optional<std::string> path = choose_file(m, FileKind::Binary)) {
        if (std::FILE* f = std::fopen(path->c_str(), "rb")) {
            // A 16-bit copy, so the increment wraps by itself. The setting stays put, and the
            // views start at the first byte loaded.
            auto address = static_cast<uint16_t>(m.settings.dump_address);
            uint8_t chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
                for (std::size_t i = 0; i < n; ++i) mem_write(m, address++, chunk[i]);
            std::fclose(f);
        }
    }
    list_dump_views(m, w);
}

std::string list_selection_text(const ListBox& list) {
    std::string text;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        // A line without an entry in `selected` counts as not selected.
        if (i >= list.selected.size() || !list.selected[i]) continue;
        std::string line = list.lines[i];
        if (text.size() + line.size() > clipboard_text_limit) break;
        // One blank replaces each tab, so the length tested against the limit still holds.
        std::replace(line.begin(), line.end(), '\t', ' ');
        text += line;
        text += "\r\n";
    }
    return text;
}

void copy_list_selection(Machine& m, const ListBox& list) {
    // Declining leaves the clipboard as it was.
    if (!services(m).ask_confirmation(MessageRow::copy_selection_question)) return;
    services(m).set_clipboard_text(list_selection_text(list));
}

} // namespace tolvex
