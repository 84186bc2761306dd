/*
 * Writes the running machine to a file and puts a machine read from a file in its place. Saving
 * flushes the tape, turns the machine and a hash of its firmware into bytes and hands them to the
 * replacing writer. Loading first reads and checks everything into a separate MachineState; only
 * then does enter_state overwrite the live machine, so a refused file changes nothing. The dialog
 * and quick commands sit on these two paths and turn their outcome into a box or a status line.
 */
#include "app/save_state.h"

#include "app/file_selection.h"
#include "app/host_services.h"
#include "app/message_table.h"
#include "app/recent_files.h"
#include "app/state_file.h"
#include "core/run_loop.h"
#include "devices/printer.h"
#include "devices/tape.h"
#include "support/file_read.h"
#include "support/file_write.h"

#include <algorithm>
#include <new>

namespace tolvex {

MessageRow state_fault_row(StateFault fault) {
    switch (fault) {
    case StateFault::not_a_state: return MessageRow::state_not_a_state;
    case StateFault::other_version: return MessageRow::state_other_version;
    case StateFault::damaged: return MessageRow::state_damaged;
    case StateFault::other_firmware: return MessageRow::state_other_firmware;
    }
    return MessageRow::state_damaged;
}

namespace {

void seek_state_position(Machine& m, const MachineState& s) {
    // The tape may be shorter now than when the state was made: a stored position of 5000 on a
    // tape of length 3000 seeks to 3000. Taking the minimum before the cast also keeps a huge
    // stored value from turning negative.
    tape_seek(m, static_cast<long long>(std::min<uint64_t>(s.tape_position, m.tape.length)));
}

// The deck as the state left it: its tape, if the file is still there, at its position.
void mount_state_tape(Machine& m, const MachineState& s) {
    if (!tape_unload(m)) return; // its changes could not be written: that tape stays in
    if (s.tape_path.empty()) return;
    split_tape_path(m, s.tape_path);
    tape_load(m, TapeLoadMode::remembered);
    // Whether the load worked is read from the deck; the rest of the state is already in place, so
    // a failure costs only the tape.
    if (!m.tape.mounted) {
        m.events->post_warning(MessageRow::state_tape_missing);
        return;
    }
    // Protection is only ever added here: a deck that is protected after the load stays so even
    // when the state had it writable.
    m.tape.tape_write_protect = s.tape_write_protect || m.tape.tape_write_protect;
    seek_state_position(m, s);
    m.events->tape_view_changed(TapeView::Protection);
}

} // namespace

void enter_state(Machine& m, MachineState s, StateTape tape) {
    m.cpu = s.cpu;
    m.settings.ram_choice = s.ram_choice;
    m.settings.basic_rom = s.basic_rom;
    m.ram_top = fitted_ram_top(s.ram_choice);
    std::copy(s.ram.begin(), s.ram.end(), m.ram.begin());
    // Zeroed so that nothing of the previous machine's memory survives from the 32K top upwards.
    std::fill(m.ram.begin() + ram_32k_top, m.ram.end(), 0);
    m.io = s.io;
    m.watch_address = s.watch_address;
    m.break_state = s.break_state;
    m.blink_cycles = s.blink_cycles;
    m.slice_cycles = s.slice_cycles;
    m.slice_count = s.slice_count;
    m.cycles_run = s.cycles_run;
    // The new terminal replaces the whole old one, counter included, so the live count is kept
    // aside; going from 41 to 42, say, it differs from the value before the load.
    const uint64_t characters_put = m.terminal.characters_put;
    m.terminal = state_terminal(s);
    m.terminal.characters_put = characters_put + 1; // the screen is another one
    m.key_queue = s.key_queue;
    m.keyboard_sim = std::move(s.keyboard_sim);
    printer_close(m);
    // With keep_deck the state's tape path is ignored, and an empty deck stays empty.
    if (tape == StateTape::from_state)
        mount_state_tape(m, s);
    else if (m.tape.mounted)
        seek_state_position(m, s);
    m.events->display_refresh();
    m.events->status_bar_update();
}

namespace {

void tell(Machine& m, MessageRow row) {
    services(m).message_box(row, MessageRow::state_title);
}

std::string quick_path(const Machine& m) {
    return m.program_folder + quick_state_file_name;
}

} // namespace

WriteResult write_state_file(Machine& m, const std::string& path, NameOrigin origin) {
    tape_flush(m);
    try {
        const std::vector<uint8_t> bytes = state_bytes(machine_state(m), firmware_hash(m));
        return write_file_replacing(path, bytes.data(), bytes.size(), origin);
    } catch (const std::bad_alloc&) {
        return {"out of memory", true};
    }
}

std::optional<MessageRow> save_state(Machine& m, const std::string& path) {
    if (write_state_file(m, path)) return std::nullopt;
    return MessageRow::state_cannot_write;
}

StateFileRead read_state_file(const Machine& m, const std::string& path) {
    const FileRead file = read_file_bounded(path, state_file_limit, Source::regular_file);
    // A file over the 64 MiB limit counts as no state at all; any other read error says that it
    // cannot be read.
    if (!file.error.empty())
        return {std::nullopt,
                file.too_large ? MessageRow::state_not_a_state : MessageRow::state_cannot_read,
                file.error};
    const std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    StateRead read = read_state(bytes, firmware_hash(m));
    if (!read.state) return {std::nullopt, state_fault_row(read.fault), {}};
    // load_state looks at the row only when there is no state, so its value here means nothing.
    return {std::move(read.state), MessageRow::state_damaged, {}};
}

std::optional<MessageRow> load_state(Machine& m, const std::string& path, StateTape tape) {
    StateFileRead read = read_state_file(m, path);
    if (!read.state) return read.fault;
    enter_state(m, std::move(*read.state), tape);
    return std::nullopt;
}

void load_state_file(Machine& m, const std::string& path) {
    if (const std::optional<MessageRow> fault = load_state(m, path)) {
        tell(m, *fault);
        return;
    }
    services(m).show_status(MessageRow::state_loaded);
    remember_file(m, RecentKind::state, path);
}

void save_state_dialog(Machine& m) {
    const std::optional<std::string> path = choose_file(m, FileKind::StateToSave);
    if (!path) return;
    if (const std::optional<MessageRow> fault = save_state(m, *path)) {
        tell(m, *fault);
        return;
    }
    services(m).show_status(MessageRow::state_saved);
    remember_file(m, RecentKind::state, *path);
}

void load_state_dialog(Machine& m) {
    if (const std::optional<std::string> path = choose_file(m, FileKind::State))
        load_state_file(m, *path);
}

void quick_save(Machine& m) {
    // The quick slot's name is the program's own: never written through a link put there.
    const std::string path = quick_path(m);
    // Called directly, because save_state would drop the error text that the box shows.
    const WriteResult written = write_state_file(m, path, NameOrigin::derived);
    if (written)
        services(m).show_status(MessageRow::state_saved);
    else
        services(m).message_box_text(std::string(msg(m, MessageRow::state_cannot_write)) + "\n" +
                                         path + "\n" + written.error,
                                     MessageRow::state_title);
}

void quick_load(Machine& m) {
    if (const std::optional<MessageRow> fault = load_state(m, quick_path(m)))
        tell(m, *fault);
    else
        services(m).show_status(MessageRow::state_loaded);
}

} // namespace tolvex
