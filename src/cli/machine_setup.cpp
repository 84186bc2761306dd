#include "cli/machine_setup.h"

#include "cli/input_file.h"
#include "core/firmware.h"
#include "core/keyboard_sim.h"
#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/tape.h"

#include <cstdio>
#include <filesystem>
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

// The tape that the power cycle mounts, as the desktop program remembers one.
std::string name_tape(Machine& m, const std::string& file, bool writable) {
    std::error_code ec;
    const std::string path = fs::absolute(file, ec).string();
    if (ec) return "cannot find '" + file + "': " + ec.message();
    // A new name is a blank tape, as in the desktop program; appending empties nothing.
    if (writable && !fs::exists(path, ec))
        if (std::FILE* f = std::fopen(path.c_str(), "ab")) std::fclose(f);
    if (const std::string reason = unreadable_reason(path); !reason.empty())
        return "cannot read '" + file + "': " + reason;
    split_tape_path(m, path);
    m.tape.tape_write_protect = !writable;
    return {};
}

std::string read_load(const LoadRequest& load, std::string& bytes) {
    if (std::string error = read_input(load.file, bytes); !error.empty()) return error;
    const uint32_t room = address_space - load.address;
    if (bytes.size() <= room) return {};
    return "'" + load.file + "' has " + std::to_string(bytes.size()) + " bytes; only " +
           std::to_string(room) + " fit from " + hex_address(load.address);
}

std::string read_typed_text(const std::string& file, std::string& text) {
    return file == "-" ? read_standard_input(text) : read_input(file, text);
}

} // namespace

std::string set_up_machine(Machine& m, const RunOptions& o) {
    // Every input is read before anything is made, so that a refused command line leaves
    // no file behind.
    std::vector<std::string> loaded(o.loads.size());
    for (std::size_t i = 0; i < o.loads.size(); ++i)
        if (const std::string error = read_load(o.loads[i], loaded[i]); !error.empty())
            return "--load: " + error;
    std::string typed;
    if (o.type_file)
        if (const std::string error = read_typed_text(*o.type_file, typed); !error.empty())
            return "--type: " + error;

    install_firmware(m);
    m.settings.basic_rom = o.basic_rom;
    m.settings.ram_choice = o.ram_choice;
    m.settings.stop_on_invalid = o.stop_on_invalid;
    if (o.tape_file)
        if (const std::string error = name_tape(m, *o.tape_file, o.tape_writable); !error.empty())
            return "--tape: " + error;
    hard_reset(m);
    if (o.tape_file && !m.tape.mounted) return "--tape: cannot mount '" + *o.tape_file + "'";
    // Through the bus, as the debugger loads a file: ROM stays as it is and I/O registers
    // see the writes.
    for (std::size_t i = 0; i < o.loads.size(); ++i) {
        uint32_t address = o.loads[i].address;
        for (const char byte : loaded[i]) mem_write(m, address++, static_cast<uint8_t>(byte));
    }
    keyboard_sim_load_text(m, std::move(typed));
    m.keyboard_sim.batch_size = o.batch_size;
    return {};
}

} // namespace tolvex
