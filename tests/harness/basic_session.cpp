/*
 * Runs a whole emulated machine with a BASIC in it, so that tests can type lines and read the
 * answers off the screen. Input goes through the keyboard simulation or straight into the keyboard
 * registers, and the processor then runs in chunks until the firmware waits for a key again. That
 * wait is the sign that a command has finished, so text read earlier may be incomplete.
 */
#include "harness/basic_session.h"

#include "app/file_places.h"
#include "app/keyboard_sim_dialog.h"
#include "core/firmware.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/printer.h"
#include "devices/screen_text.h"
#include "devices/tape.h"
#include "harness/file_bytes.h"
#include "state/firmware_points.h"

#include <algorithm>

namespace tolvex::test {

namespace {

constexpr int32_t chunk = 1000; // cycles between two looks at the processor

} // namespace

// ROM and RAM are chosen before the reset, so that the machine starts with them.
BasicSession::BasicSession(BasicRom rom, RamChoice ram) {
    install_open_firmware(*t);
    t->settings.basic_rom = rom;
    t->settings.ram_choice = ram;
    power_on();
}

void BasicSession::power_on() {
    hard_reset(*t);
    run_until_waiting();
}

bool BasicSession::waiting_for_key() const {
    return firmware_waits_for_key(*t.machine);
}

// Returns false when the limit is reached first. Whole chunks are run, so a limit of 2500 allows
// 3000 cycles; a machine already waiting runs none.
bool BasicSession::run_until_waiting(int64_t max_cycles) {
    for (int64_t spent = 0; spent < max_cycles && !waiting_for_key(); spent += chunk)
        run_cycles(*t, chunk);
    return waiting_for_key();
}

void BasicSession::run(int64_t cycles) {
    for (int64_t spent = 0; spent < cycles; spent += chunk) run_cycles(*t, chunk);
}

void BasicSession::type(const std::string& text) {
    std::string keys = text;
    std::replace(keys.begin(), keys.end(), '\n', '\r');
    t.host.clipboard = keys;
    keyboard_sim_start_clipboard(*t);
    t->keyboard_sim.batch_size = 40;
    // Each batch is worked off before the next tick, until the simulation is idle.
    while (t->keyboard_sim.state != SimState::idle) {
        keyboard_sim_tick(*t);
        run_until_waiting(); // the last key handed over is taken and acted on
    }
}

// For a line that may not return to the prompt: Return is pressed separately, so only the given
// cycles follow it.
void BasicSession::start(const std::string& line, int64_t cycles) {
    type(line);
    press('\r');
    run(cycles);
}

Lines BasicSession::command(const std::string& text) {
    type(text + "\n");
    const Lines screen = this->text();
    const auto echo = std::find(screen.rbegin(), screen.rend(), text);
    // The search runs from the bottom to find the latest echo, and base() points just below it.
    // Without a match the whole screen is returned, as when the command is longer than a row.
    return {echo.base(), screen.end()};
}

void BasicSession::press(uint8_t code) {
    io_register(t->io, IoRegister::key_code) = code;
    io_register(t->io, IoRegister::key_status) = key_waiting;
}

void BasicSession::key(uint8_t code) {
    press(code);
    run_until_waiting();
}

void BasicSession::use_folder(const TempFolder& folder, const std::string& tape_name) {
    write_bytes(folder.path / tape_name, {});
    use_places(*t, places_in(folder.with_separator()));
    t->tape.tape_folder = folder.with_separator();
    t->tape.tape_name = tape_name;
    t->tape.tape_write_protect = false;
    // Comes last, because it loads the tape by the folder and name set above.
    tape_load(*t, TapeLoadMode::remembered);
}

std::string BasicSession::printer_text() const {
    const std::vector<uint8_t> bytes = file_bytes(printer_path(*t.machine));
    return {bytes.begin(), bytes.end()};
}

Lines BasicSession::rows() const {
    const std::string screen = screen_text(*t.machine);
    Lines out;
    for (int r = 0; r < screen_rows; ++r) {
        // Rows lie one character further apart than their width, for the separator between them.
        std::string row =
            screen.substr(static_cast<size_t>(r) * (screen_columns + 1), screen_columns);
        // For a blank row the search gives npos, and adding 1 wraps to 0, so the row becomes
        // empty.
        row.erase(row.find_last_not_of(' ') + 1);
        out.push_back(row);
    }
    return out;
}

Lines BasicSession::text() const {
    Lines out = rows();
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

int BasicSession::next_cell() const {
    const Machine& m = *t.machine;
    // The cursor address is stored high byte first: 1 and 32 give 288.
    if (m.settings.basic_rom == BasicRom::basic14k)
        return m.ram[cursor_word] * 256 + m.ram[cursor_word + 1];
    // The 8K terminal moves on before each byte.
    return (m.terminal.cursor_pos + 1) % screen_cells;
}

} // namespace tolvex::test
