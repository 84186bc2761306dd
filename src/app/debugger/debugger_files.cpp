/*
 * Carries out the debugger's commands on symbols, breakpoints, traces and saved memory. Symbols
 * and breakpoints live in the machine's debugger state, while the window holds the typed
 * addresses, the list selection and the running trace. Commands that change symbols or breakpoints
 * list them again afterwards, because the list's line numbers double as indices into the
 * breakpoints. Commands that need a file ask for it first and do nothing more when the user
 * cancels.
 */
#include "app/debugger/debugger_files.h"

#include "app/debugger/code_listing.h"
#include "app/debugger/execution_control.h"
#include "app/debugger/memory_views.h"
#include "app/debugger/symbols.h"
#include "app/file_selection.h"
#include "app/host_services.h"
#include "app/message_table.h"
#include "core/memory.h"
#include "support/file_read.h"

#include <algorithm>

namespace tolvex {

namespace {

constexpr std::size_t symbol_file_limit = std::size_t{16} << 20;
constexpr std::size_t errors_shown = 20;

void tell(Machine& m, const std::string& text, MessageRow title) {
    services(m).message_box_text(text, title);
}

// `more` is shown only on success; a failure shows the writer's error instead.
void tell_written(Machine& m, const std::string& path, const WriteResult& written,
                  const std::string& more = {}) {
    if (written)
        tell(m, path + more, MessageRow::file_saved);
    else
        tell(m, path + "\n" + written.error, MessageRow::file_not_saved);
}

// The range's two boxes, the end not before the start.
std::pair<uint16_t, uint16_t> range_of(const Machine& m, const DebuggerWindow& w) {
    const SymbolTable symbols = SymbolTable::of(m);
    const auto from = static_cast<uint16_t>(read_address_box(symbols, w.from_text) & 0xFFFF);
    // An end before the start is raised to it: 2000 to 1000 becomes the single address 2000.
    const auto to = static_cast<uint16_t>(read_address_box(symbols, w.to_text) & 0xFFFF);
    return {from, std::max(from, to)};
}

// Gives the indices in ascending order, which remove_breakpoints relies on. The loop stops at the
// shorter of the two vectors, since the flags and the lines are stored separately.
std::vector<std::size_t> selected_lines(const ListBox& list) {
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < list.selected.size() && i < list.lines.size(); ++i)
        if (list.selected[i]) lines.push_back(i);
    return lines;
}

} // namespace

// A file that cannot be read leaves the present symbols alone. Refused lines do not stop the rest:
// the symbols that were read replace the whole user table, even when there are none.
void load_symbols(Machine& m, DebuggerWindow& w) {
    const std::optional<std::string> path = choose_file(m, FileKind::Symbols);
    if (!path) return;
    const FileRead read = read_file_bounded(*path, symbol_file_limit, Source::regular_file);
    if (!read.error.empty()) {
        tell(m, *path + "\n" + read.error, MessageRow::symbols_title);
        return;
    }
    SymbolFile file = parse_symbol_file(read.bytes);
    std::string text =
        with_value(msg(m, MessageRow::symbols_read), std::to_string(file.symbols.size()));
    if (!file.errors.empty()) {
        text += "\n" + std::string(msg(m, MessageRow::symbols_refused));
        for (std::size_t i = 0; i < file.errors.size() && i < errors_shown; ++i) {
            const SymbolFileError& e = file.errors[i];
            text += "\n" + with_value(msg(m, MessageRow::symbols_line), std::to_string(e.line)) +
                    " " + with_value(msg(m, e.reason), e.text);
        }
        // With 23 errors, 20 are listed and the last line reads "... (3)".
        if (file.errors.size() > errors_shown)
            text += "\n... (" + std::to_string(file.errors.size() - errors_shown) + ")";
    }
    m.debugger.user_symbols = std::move(file.symbols);
    tell(m, text, MessageRow::symbols_title);
    // The listings show the new names at once.
    list_code_at_pc(m, w, 0);
    list_dump_views(m, w);
    list_breakpoints(m, w);
}

// Writes one line per breakpoint in the order of the vector, so that line i stands for breakpoint
// i. Sorting or filtering here would make removing and switching hit the wrong ones.
void list_breakpoints(Machine& m, DebuggerWindow& w) {
    const SymbolTable symbols = SymbolTable::of(m);
    std::vector<std::string> lines;
    for (const Breakpoint& b : m.debugger.breakpoints) {
        std::string line = hex_box_text(b.address, 4) + (b.enabled ? "  on " : "  off");
        if (const std::string* name = symbols.name_at(b.address)) line += "  " + *name;
        lines.push_back(std::move(line));
    }
    show_lines(w.breakpoints, std::move(lines));
}

void add_breakpoint(Machine& m, DebuggerWindow& w) {
    const auto address =
        static_cast<uint16_t>(read_address_box(SymbolTable::of(m), w.breakpoint_text) & 0xFFFF);
    std::vector<Breakpoint>& list = m.debugger.breakpoints;
    // An address already in the list is not added again, and if its breakpoint is off it stays
    // off.
    if (std::none_of(list.begin(), list.end(),
                     [address](const Breakpoint& b) { return b.address == address; }))
        list.push_back({address, true});
    list_breakpoints(m, w);
}

void remove_breakpoints(Machine& m, DebuggerWindow& w) {
    std::vector<Breakpoint>& list = m.debugger.breakpoints;
    const std::vector<std::size_t> chosen = selected_lines(w.breakpoints);
    for (auto i = chosen.rbegin(); i != chosen.rend(); ++i)
        if (*i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
    list_breakpoints(m, w);
}

void switch_breakpoints(Machine& m, DebuggerWindow& w) {
    std::vector<Breakpoint>& list = m.debugger.breakpoints;
    for (const std::size_t i : selected_lines(w.breakpoints))
        if (i < list.size()) list[i].enabled = !list[i].enabled;
    // Copied before the list is rebuilt. Switching neither adds nor reorders breakpoints, so the
    // old flags still fit the new lines.
    const ListBox kept = w.breakpoints;
    list_breakpoints(m, w);
    w.breakpoints.selected = kept.selected; // the same lines stay chosen
}

bool breakpoint_at(const Machine& m, uint16_t address) {
    const std::vector<Breakpoint>& list = m.debugger.breakpoints;
    return std::any_of(list.begin(), list.end(), [address](const Breakpoint& b) {
        return b.enabled && b.address == address;
    });
}

// Works as a toggle on w.trace: a running trace is ended, otherwise a new one starts. The tracing
// flag is cleared first and set only at the end, so a cancelled dialog or a file that cannot be
// opened leaves it false.
void switch_trace(Machine& m, DebuggerWindow& w) {
    if (w.trace) {
        end_trace(m, w);
        return;
    }
    w.tracing = false;
    const std::optional<std::string> path = choose_file(m, FileKind::TextToSave);
    if (!path) return;
    auto trace = std::make_shared<DebuggerTrace>();
    trace->path = *path;
    trace->file = std::make_unique<FileReplacement>(*path);
    if (trace->file->stream() == nullptr) {
        tell(m, *path + "\n" + trace->file->error(), MessageRow::file_not_saved);
        return;
    }
    trace->writer =
        std::make_unique<TraceWriter>(trace->file->stream(), std::nullopt, trace_limit_default);
    // The machine gets a bare pointer, while the window's trace owns the writer; end_trace must
    // clear it before the writer goes.
    m.watcher = trace->writer.get();
    w.trace = std::move(trace);
    w.tracing = true;
}

void end_trace(Machine& m, DebuggerWindow& w) {
    w.tracing = false;
    if (!w.trace) return;
    // Moving the trace out leaves the window without one, so the next switch starts afresh. The
    // local pointer keeps the writer alive until its line count has been read below.
    const std::shared_ptr<DebuggerTrace> trace = std::move(w.trace);
    // Cleared only if it is still this trace's writer, so that a watcher set since then stays in
    // place.
    if (m.watcher == trace->writer.get()) m.watcher = nullptr;
    const WriteResult written = trace->file->commit();
    tell_written(
        m, trace->path, written,
        "\n" + with_value(msg(m, MessageRow::trace_lines), std::to_string(trace->writer->lines())));
}

void export_disassembly(Machine& m, DebuggerWindow& w) {
    const auto [from, to] = range_of(m, w);
    const std::optional<std::string> path = choose_file(m, FileKind::TextToSave);
    if (!path) return;
    const SymbolTable symbols = SymbolTable::of(m);
    std::vector<std::string> lines;
    uint8_t opcode = 0;
    // An int can pass 0xFFFF and so end the loop. The last instruction is listed whole even if its
    // operand lies beyond `to`.
    for (int a = from; a <= to;) a = list_instruction(m, symbols, a, lines, opcode);
    std::string text;
    for (std::string& line : lines) {
        // On a line of spaces the search gives npos, and npos + 1 is 0, so the whole line is
        // emptied.
        line.erase(line.find_last_not_of(' ') + 1); // a file's lines end at their last character
        text += line + "\n";
    }
    tell_written(
        m, *path,
        write_file_replacing(*path, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void save_memory(Machine& m, DebuggerWindow& w) {
    const auto [from, to] = range_of(m, w);
    const std::optional<std::string> path = choose_file(m, FileKind::BinaryToSave);
    if (!path) return;
    std::vector<uint8_t> bytes;
    // The counter is wider than 16 bits because with `to` at 0xFFFF a uint16_t would wrap to 0 and
    // never end. Both ends are included, so 0000 to FFFF gives 65,536 bytes.
    for (uint32_t a = from; a <= to; ++a) bytes.push_back(mem_peek(m, a));
    tell_written(m, *path, write_file_replacing(*path, bytes.data(), bytes.size()));
}

} // namespace tolvex
