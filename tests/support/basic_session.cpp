/*
 * Drives a BASIC machine as a user would: keys go into the key registers or through the keyboard
 * simulation, the machine runs in chunks until the firmware is back in its key loop, and the
 * screen is read as text. That wait ties the calls together, since typing and commands return once
 * the firmware wants a key or the cycle budget is spent. The constructor powers the machine on, so
 * a new session has already run its cold start.
 */
#include "support/basic_session.h"

#include "display/screen_text.h"
#include "machine/firmware.h"
#include "machine/run_loop.h"
#include "peripherals/keyboard_sim.h"
#include "peripherals/printer.h"
#include "peripherals/tape.h"
#include "support/file_bytes.h"

#include <algorithm>

namespace tolvex::test {

namespace {

constexpr int32_t chunk = 1000; // cycles between two looks at the processor
constexpr int key_status = 7;
constexpr int key_code = 6;
constexpr uint16_t cursor_word = 0x00FC;

} // namespace

BasicSession::BasicSession(Rom rom, Ram ram) {
    install_open_firmware(*t);
    t->settings.basic_rom = static_cast<int>(rom);
    t->settings.ram_choice = static_cast<int>(ram);
    power_on();
}

void BasicSession::power_on() {
    hard_reset(*t);
    run_until_waiting();
}

bool BasicSession::waiting_for_key() const {
    const Machine& m = *t.machine;
    // The loop is a test of the key status and a branch back to it.
    const bool in_loop = m.cpu.pc == key_wait_loop || m.cpu.pc == key_wait_loop + 3;
    // With bit 7 set a key is still to be taken; without this test a run right after press() could
    // end before it began.
    return in_loop && (m.io[key_status] & 0x80) == 0;
}

bool BasicSession::run_until_waiting(int64_t max_cycles) {
    for (int64_t spent = 0; spent < max_cycles && !waiting_for_key(); spent += chunk)
        run_cycles(*t, chunk);
    return waiting_for_key();
}

void BasicSession::run(int64_t cycles) {
    // Whole chunks only: 2500 cycles run as three chunks.
    for (int64_t spent = 0; spent < cycles; spent += chunk) run_cycles(*t, chunk);
}

void BasicSession::type(const std::string& text) {
    std::string keys = text;
    std::replace(keys.begin(), keys.end(), '\n', '\r');
    t.host.clipboard = keys;
    keyboard_sim_load_clipboard(*t);
    t->keyboard_sim.batch_size = 40;
    t->keyboard_sim.state = SimRunning;
    while (t->keyboard_sim.state != SimIdle) {
        keyboard_sim_tick(*t);
        run_until_waiting(); // the last key handed over is taken and acted on
    }
}

void BasicSession::start(const std::string& line, int64_t cycles) {
    type(line);
    // Pressed here rather than typed, because type() would spend its whole cycle budget on a
    // program that never asks for a key.
    press('\r');
    run(cycles);
}

Lines BasicSession::command(const std::string& text) {
    type(text + "\n");
    const Lines screen = this->text();
    // Searching from the bottom passes over older copies of the same command. With the echo in row
    // 5 of rows 0 to 7, base() points at row 6; with no match the whole screen is returned.
    const auto echo = std::find(screen.rbegin(), screen.rend(), text);
    return {echo.base(), screen.end()};
}

void BasicSession::press(uint8_t code) {
    t->io[key_code] = code;
    t->io[key_status] = 0x80;
}

void BasicSession::key(uint8_t code) {
    press(code);
    run_until_waiting();
}

void BasicSession::use_folder(const TempFolder& folder, const std::string& tape_name) {
    write_bytes(folder.path / tape_name, {});
    t->program_folder = folder.with_separator();
    t->tape.tape_folder = folder.with_separator();
    t->tape.tape_name = tape_name;
    t->tape.tape_write_protect = false;
    // The call names no file, so folder, name and write protection are set before it.
    tape_load(*t, 0);
}

std::string BasicSession::printer_text() const {
    const std::vector<uint8_t> bytes = file_bytes(printer_path(*t.machine));
    return {bytes.begin(), bytes.end()};
}

Lines BasicSession::rows() const {
    const std::string screen = screen_text(*t.machine);
    Lines out;
    for (int r = 0; r < screen_rows; ++r) {
        std::string row =
            screen.substr(static_cast<size_t>(r) * (screen_columns + 1), screen_columns);
        // On a blank row the search gives npos, and npos + 1 wraps to 0, which erases the row.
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
    // The word is stored high byte first: 1 and 32 give cell 288.
    if (m.settings.basic_rom == static_cast<int>(Rom::basic14k))
        return m.ram[cursor_word] * 256 + m.ram[cursor_word + 1];
    // The 8K terminal moves on before each byte.
    return (m.terminal.cursor_pos + 1) % screen_cells;
}

} // namespace tolvex::test
