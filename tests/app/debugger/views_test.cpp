// The debugger's views only look: showing the I/O page, the code and the dump, however often,
// moves no tape, takes no key and trips no watch.
#include "app/debugger/execution_control.h"
#include "app/debugger/memory_views.h"
#include "app/state_file.h"
#include "app/timer_tick.h"
#include "devices/keyboard.h"
#include "devices/tape.h"
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex::test {
namespace {

// What the machine holds: the state a save keeps, the tape and the printer's file.
struct Everything {
    std::vector<uint8_t> state;
    std::vector<uint8_t> tape;
    std::size_t tape_position = 0;
    std::string printer;
};

Everything everything(BasicSession& s) {
    const Machine& m = s.machine();
    return {state_payload(machine_state(m), firmware_hash(m)), m.tape.image, m.tape.position,
            s.printer_text()};
}

// A tape with the programs T1 and T2, rewound to T1.
struct TwoPrograms {
    TempFolder folder;
    BasicSession s;
    TwoPrograms() {
        s.use_folder(folder);
        s.type("10 REM ONE\nSAVE \"T1\"\nNEW\n10 REM TWO\nSAVE \"T2\"\nNEW\nCLS\n");
        tape_seek(s.machine(), 0);
    }
};

// Every view, the main timer ticking while the window holds the machine paused, then Escape.
void look_once(Machine& m) {
    DebuggerWindow w;
    ASSERT_TRUE(open_debugger(m, w));
    show_registers(m, w);
    list_code_at_pc(m, w, 0);
    w.dump_address_text = "7FF8"; // code and dump over the I/O page
    refresh_dump_views(m, w);
    list_io_ports(m, w);
    timer_tick(m);
    close_debugger(m, w);
}

TEST(DebuggerViews, AHundredLooksLeaveTheMachineByteForByteAsItWas) {
    TwoPrograms p;
    Machine& m = p.s.machine();
    p.s.type("PRINT #3,\"PAPER\"\nCLS\n");
    tape_seek(m, 3); // a byte of T1's name under the head
    m.watch_address = 0x8009;
    key_queue_press(m, 'A', false); // handed over to the key registers
    key_queue_press(m, 'B', false); // waiting behind it
    const Everything before = everything(p.s);
    ASSERT_EQ(m.key_queue.count, 1u);
    ASSERT_FALSE(before.printer.empty());

    for (int i = 0; i < 100; ++i) look_once(m);

    const Everything after = everything(p.s);
    EXPECT_EQ(after.tape_position, before.tape_position);
    EXPECT_EQ(m.break_state, BreakState::none);
    EXPECT_EQ(m.key_queue.count, 1u);
    EXPECT_TRUE(after.state == before.state) << "registers, memory, counters or keys changed";
    EXPECT_TRUE(after.tape == before.tape);
    EXPECT_EQ(after.printer, before.printer);
    EXPECT_FALSE(m.paused);
}

TEST(DebuggerViews, ALookBeforeLoadLeavesTheTapeAtTheProgramAsked) {
    TwoPrograms p;
    look_once(p.s.machine());
    EXPECT_EQ(p.s.command("LOAD \"T1\""), (Lines{"READY"}));
    EXPECT_EQ(p.s.command("LIST"), (Lines{"10 REM ONE", "READY"}));
}

} // namespace
} // namespace tolvex::test
