#include "cli/machine_setup.h"

#include "app/message_table.h"
#include "app/save_state.h"
#include "cli/diagnostics.h"
#include "cli/input_file.h"
#include "core/firmware.h"
#include "core/keyboard_sim.h"
#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/tape.h"
#include "support/file_read.h"
#include "support/file_write.h"
#include "support/paths.h"
#include "support/windows1252.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t address_space = 0x10000;

std::string hex_address(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

// What keeps `path` from being a tape or a state's file: it exists and is no regular file
// (a pipe would hold the machine that opens it); empty otherwise.
std::string not_a_regular_file(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The tape that the power cycle mounts, as the desktop program remembers one.
std::string name_tape(Machine& m, const std::string& file, bool writable) {
    std::error_code ec;
    const std::string path = fs::absolute(file, ec).string();
    if (ec) return "cannot find '" + file + "': " + ec.message();
    // A new name is a blank tape, as in the desktop program; only where nothing, not even a
    // link to nothing, has the name.
    if (const std::string reason = link_to_nothing(path); !reason.empty())
        return "cannot read '" + file + "': " + reason;
    if (const std::string reason = not_a_regular_file(path); !reason.empty())
        return "cannot read '" + file + "': " + reason;
    if (writable && !fs::exists(fs::symlink_status(path, ec)))
        if (const WriteResult made = write_file_replacing(path, nullptr, 0); !made)
            return "cannot make '" + file + "': " + made.error;
    if (const std::string reason = unreadable_reason(path); !reason.empty())
        return "cannot read '" + file + "': " + reason;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) > tape_size_limit)
        return "'" + file + "' holds more than " + std::to_string(tape_size_limit) +
               " bytes, the longest tape";
    split_tape_path(m, path);
    m.tape.tape_write_protect = !writable;
    return {};
}

// No bigger than the memory from the address up: a larger file is refused by its size, a
// pipe or device once it has given one byte more.
std::string read_load(const LoadRequest& load, std::string& bytes) {
    FileRead read =
        read_file_bounded(load.file, address_space - load.address, Source::regular_file);
    if (read.too_large) read.error += ", the bytes that fit from " + hex_address(load.address);
    if (!read.error.empty()) return "cannot read '" + load.file + "': " + read.error;
    bytes = std::move(read.bytes);
    return {};
}

// All that is typed, each part converted and ending with a line end, within one bound.
std::string read_typed_text(const std::vector<TypedInput>& typed, std::string& text,
                            std::size_t& left_out) {
    for (const TypedInput& input : typed) {
        std::string part = input.value;
        const std::size_t room = typed_text_limit - std::min(typed_text_limit, text.size());
        if (input.source == TypedInput::Source::file) {
            const std::string error = input.value == "-" ? read_standard_input(room, part)
                                                         : read_input(input.value, room, part);
            if (!error.empty()) return "--type: " + error;
        } else if (part.size() > room) {
            return "--type-text: more than " + std::to_string(typed_text_limit) +
                   " bytes to type in all";
        }
        text += as_listing(text_file_to_windows1252(part, left_out));
    }
    return {};
}

} // namespace

std::string read_saved_state(Machine& m, const RunOptions& o, StateFileRead& state) {
    install_firmware(m);
    if (!o.load_state_file) return {};
    const std::string& path = *o.load_state_file;
    state = read_state_file(m, path);
    if (!state.state)
        return "--load-state: '" + path + "': " + std::string(msg(Language::English, state.fault)) +
               (state.reason.empty() ? "" : " (" + state.reason + ")");
    // The machine opens the tape when it enters the state: a pipe there would hold it.
    const std::optional<std::string> tape = state_tape(o, state);
    const std::string reason = tape ? not_a_regular_file(*tape) : std::string();
    if (!reason.empty()) return "--load-state: cannot read its tape '" + *tape + "': " + reason;
    return {};
}

std::optional<std::string> state_tape(const RunOptions& o, const StateFileRead& state) {
    if (o.tape_file || !state.state || state.state->tape_path.empty()) return std::nullopt;
    return state.state->tape_path;
}

std::string read_run_inputs(const RunOptions& o, RunInputs& inputs) {
    inputs.loaded.resize(o.loads.size());
    for (std::size_t i = 0; i < o.loads.size(); ++i)
        if (const std::string error = read_load(o.loads[i], inputs.loaded[i]); !error.empty())
            return "--load: " + error;
    return read_typed_text(o.typed, inputs.typed, inputs.left_out);
}

std::string set_up_machine(Machine& m, const RunOptions& o, StateFileRead state,
                           const RunInputs& inputs) {
    m.settings.basic_rom = o.basic_rom;
    m.settings.ram_choice = o.ram_choice;
    m.settings.stop_on_invalid = o.stop_on_invalid;
    if (o.tape_file)
        if (const std::string error = name_tape(m, *o.tape_file, o.tape_writable); !error.empty())
            return "--tape: " + error;
    hard_reset(m);
    if (o.tape_file && !m.tape.mounted) return "--tape: cannot mount '" + *o.tape_file + "'";
    if (state.state) {
        // A tape named on the command line takes the state's place in the deck; the state's
        // own tape is only read, since the run writes back no file it was not given.
        enter_state(m, std::move(*state.state),
                    o.tape_file ? StateTape::keep_deck : StateTape::from_state);
        if (!o.tape_file) m.tape.tape_write_protect = true;
    }
    // Through the bus, as the debugger loads a file: ROM stays as it is and I/O registers
    // see the writes.
    for (std::size_t i = 0; i < o.loads.size(); ++i) {
        uint32_t address = o.loads[i].address;
        for (const char byte : inputs.loaded[i])
            mem_write(m, address++, static_cast<uint8_t>(byte));
    }
    // Without anything to type, a state's own half-typed text goes on as it was.
    if (o.typed.empty() && o.load_state_file) return {};
    keyboard_sim_load_text(m, inputs.typed);
    if (inputs.left_out > 0)
        print_diagnostic("--type: " + std::to_string(inputs.left_out) +
                         " characters that the machine cannot type are left out");
    m.keyboard_sim.batch_size = o.batch_size;
    return {};
}

} // namespace tolvex
