// Keys: the key routine at its fixed addresses, and keys pressed on the keyboard itself
// (Backspace, Escape, Ctrl) in the line editor and INPUT. What typed lines and answers show
// are golden programs (tests/programs/keyboard_*).
#include "harness/basic_session.h"

#include "core/cpu.h"
#include "core/keyboard_sim.h"
#include "devices/keyboard.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

class KeyRoutine : public ::testing::TestWithParam<BasicRom> {};

// The keyboard simulation hands a key over at the read instruction; a key press is found by
// the wait loop. Both must leave the machine in the same state.
TEST_P(KeyRoutine, ReadingAtTheFixedPointEqualsFindingTheKeyInTheLoop) {
    BasicSession by_loop(GetParam());
    BasicSession by_read(GetParam());
    for (uint8_t key : {uint8_t{'7'}, uint8_t{0xC1}, uint8_t{0x01}}) {
        by_loop.press(key);
        by_loop.run_until_waiting();
        while (by_read.machine().cpu.pc != key_wait_loop) cpu_execute(by_read.machine());
        by_read.press(key);
        by_read.machine().cpu.pc = key_read;
        by_read.run_until_waiting();
        EXPECT_EQ(by_read.rows(), by_loop.rows());
        EXPECT_EQ(by_read.machine().cpu.sp, by_loop.machine().cpu.sp);
        EXPECT_EQ(by_loop.machine().io[7], 0); // taken once, echoed or not
    }
    EXPECT_EQ(by_loop.rows()[3], "7a");
}

INSTANTIATE_TEST_SUITE_P(Images, KeyRoutine,
                         ::testing::Values(BasicRom::basic14k, BasicRom::basic8k),
                         [](const auto& info) {
                             return info.param == BasicRom::basic8k ? "Basic8k" : "Basic14k";
                         });

constexpr uint8_t backspace = 0x08;
constexpr uint8_t escape = 0x1B;

TEST(LineEditor, BackspaceTakesBackAndEscapeAbandons) {
    BasicSession s;
    s.type("CLS\nPRINT 12");
    s.key(backspace);
    s.type("3");
    s.key(backspace);
    s.key(backspace);
    s.type("45\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "PRINT 45", "45", "READY"}));
    s.type("PRINT 9");
    s.key(escape);
    EXPECT_EQ(s.text().back(), "PRINT 9"); // left on the screen, not run
    EXPECT_EQ(s.command("PRINT 8"), (Lines{"8", "READY"}));
}

TEST(LineEditor, BackspaceOnAnEmptyLineDoesNothing) {
    BasicSession s;
    s.type("CLS\n");
    s.key(backspace);
    s.type("PRINT 1\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "PRINT 1", "1", "READY"}));
}

TEST(LineEditor, BackspaceGoesBackOverTheStartOfARow) {
    BasicSession s;
    s.type("CLS\nREM" + std::string(61, '-'));
    s.key(backspace);
    s.key(backspace);
    s.type("+\n");
    EXPECT_EQ(s.rows()[1], "REM" + std::string(59, '-') + "+");
}

TEST(LineEditor, KeyPressesAreEchoedAsTyped) {
    BasicSession s;
    s.type("CLS\n");
    key_down(s.machine(), 'P', 0);
    s.run_until_waiting();
    key_down(s.machine(), 'R', mod_right_ctrl); // lower case
    s.run_until_waiting();
    EXPECT_EQ(s.rows()[1], "Pr");
}

TEST(Input, EscapeStopsTheProgram) {
    BasicSession s;
    s.type("10 INPUT \"Value\";V:PRINT V*2\nCLS\nRUN\n");
    s.type("1");
    s.key(escape);
    EXPECT_EQ(s.text().end()[-2], "BREAK IN 10");
}

} // namespace
} // namespace tolvex
