// A session with the open firmware's BASIC on a headless machine: power on, type through
// the keyboard simulation, run until the firmware waits for a key, and read the screen back
// as text with the firmware's own character generator.
#pragma once

#include "harness/test_machine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvex::test {

using Lines = std::vector<std::string>;

class BasicSession {
  public:
    explicit BasicSession(BasicRom rom = BasicRom::basic14k, RamChoice ram = RamChoice::k32);

    Machine& machine() { return *t; }
    RecordingHost& host() { return t.host; }

    // The power cycle and the cold start, until the firmware waits for a key.
    void power_on();
    // Types `text` through the keyboard simulation ('\n' is Return) and runs until the
    // firmware waits for a key again.
    void type(const std::string& text);
    // Types `line` and Return, then runs the machine for `cycles` only: for programs that
    // do not come back to the keyboard.
    void start(const std::string& line, int64_t cycles);
    // Types `text` and Return: the rows printed below the typed line.
    Lines command(const std::string& text);
    // Runs until the firmware waits for a key; false when `max_cycles` ran out first.
    bool run_until_waiting(int64_t max_cycles = default_budget);
    // Runs `cycles` cycles, interrupts included.
    void run(int64_t cycles);
    // A key press: the code waits in the key registers.
    void press(uint8_t code);
    // A key press that the firmware then takes: for the keys that the keyboard simulation
    // does not type (Backspace, Escape).
    void key(uint8_t code);
    bool waiting_for_key() const;

    // A blank tape `tape_name` in `folder`, mounted and writable; the printer writes there
    // too.
    void use_folder(const TempFolder& folder, const std::string& tape_name = "test.k7");
    std::string printer_text() const;

    // The 16 rows without trailing blanks; text() stops at the last row that holds anything.
    Lines rows() const;
    Lines text() const;
    // The cell the next character goes to.
    int next_cell() const;

    static constexpr int64_t default_budget = 20'000'000;

  private:
    TestMachine t;
};

} // namespace tolvex::test
