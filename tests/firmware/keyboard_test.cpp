// Keys: the key routine at its fixed addresses, the line editor, and INPUT.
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

TEST(LineEditor, KeepsAtMost127Characters) {
    BasicSession s;
    s.type("CLS\nA=" + std::string(130, '1') + "\n");
    EXPECT_EQ(s.rows()[1], "A=" + std::string(62, '1'));
    EXPECT_EQ(s.rows()[2], std::string(63, '1')); // 127 characters, the rest dropped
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

class Input : public ::testing::Test {
  protected:
    BasicSession s;
    Input() { s.type("10 INPUT \"Value\";V:PRINT V*2\nCLS\nRUN\n"); }
};

TEST_F(Input, AsksWithItsPromptAndStoresTheNumber) {
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN", "Value?"}));
    s.type("-21\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN", "Value? -21", "-42", "READY"}));
}

TEST_F(Input, AnswersThatAreNotNumbersAreAskedAgain) {
    s.type("X\n\n12X\n$G\n- 1\n $1F \n");
    EXPECT_EQ(s.text(),
              (Lines{"READY", "RUN", "Value? X", "?REDO", "Value?", "?REDO", "Value? 12X", "?REDO",
                     "Value? $G", "?REDO", "Value? - 1", "?REDO", "Value?  $1F", "62", "READY"}));
}

TEST_F(Input, EscapeStopsTheProgram) {
    s.type("1");
    s.key(escape);
    EXPECT_EQ(s.text().end()[-2], "BREAK IN 10");
}

TEST(InputWithoutPrompt, AsksWithAQuestionMarkAlsoInDirectMode) {
    BasicSession s;
    s.type("CLS\nINPUT A:PRINT A+1\n7\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "INPUT A:PRINT A+1", "? 7", "8", "READY"}));
}

} // namespace
} // namespace tolvex
