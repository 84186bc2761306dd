// Stopping and restarting: Escape, the panic button (NMI) and the power cycle. SWI, a warm
// start too, is a golden program (tests/programs/running_swi_warm_start_*).
#include "harness/basic_session.h"

#include "core/run_loop.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

constexpr uint8_t escape = 0x1B;
constexpr int64_t a_while = 300'000;

class Running : public ::testing::TestWithParam<BasicRom> {
  protected:
    BasicSession s{GetParam()};
    // Types the program and RUN, and lets it run for a while.
    void start(const std::string& program) {
        s.type(program + "CLS\n");
        s.start("RUN", a_while);
        ASSERT_FALSE(s.waiting_for_key());
    }
};

TEST_P(Running, EscapeStopsALoopWithBreak) {
    start("10 A=A+1:GOTO 10\n");
    s.key(escape);
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN", "BREAK IN 10", "READY"}));
    EXPECT_EQ(s.command("PRINT A>100"), (Lines{"1", "READY"}));
}

TEST_P(Running, EscapeStopsALoopThatPrintsAllTheTime) {
    // Every byte printed withdraws a waiting key, so the Escape is caught before that.
    start("10 PRINT \"AB\";:GOTO 10\n");
    s.key(escape);
    EXPECT_EQ(s.text().end()[-2], "BREAK IN 10");
}

TEST_P(Running, TheProgramGoesOnWhenAnotherKeyIsPressed) {
    start("10 A=A+1:GOTO 10\n");
    s.press('X');
    s.run(a_while);
    EXPECT_FALSE(s.waiting_for_key());
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN"}));
}

TEST_P(Running, ThePanicButtonStopsTheProgramAndKeepsIt) {
    start("10 A=A+1:GOTO 10\n");
    program_reset(s.machine());
    ASSERT_TRUE(s.run_until_waiting());
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN", "READY"}));
    EXPECT_EQ(s.command("LIST"), (Lines{"10 A=A+1:GOTO 10", "READY"}));
}

TEST_P(Running, ThePowerCycleClearsTheProgram) {
    s.type("10 PRINT 1\n");
    s.power_on();
    EXPECT_EQ(s.text().size(), 3u); // banner, free bytes, READY
    s.type("CLS\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"READY"}));
}

// Wherever the panic button catches the firmware while it prints, READY starts a row and
// the firmware still knows where the terminal stands.
TEST_P(Running, ThePanicButtonInTheMiddleOfPrintingLeavesTheScreenInStep) {
    s.type("10 PRINT \"0123456789\";:GOTO 10\n");
    s.start("RUN", 0);
    for (int offset = 0; offset < 40; ++offset) {
        s.run(1000 + offset * 37);
        program_reset(s.machine());
        ASSERT_TRUE(s.run_until_waiting());
        ASSERT_EQ(s.rows()[s.next_cell() / 64 - 1], "READY") << offset;
        ASSERT_EQ(s.next_cell() % 64, 0) << offset;
        s.start("RUN", 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, Running, ::testing::Values(BasicRom::basic14k, BasicRom::basic8k),
                         [](const auto& info) {
                             return info.param == BasicRom::basic8k ? "Basic8k" : "Basic14k";
                         });

TEST(Listing, EscapeStopsAListingWithTheLineItReached) {
    BasicSession s;
    std::string program;
    for (int line = 1; line <= 200; ++line) program += std::to_string(line) + " REM\n";
    s.type(program + "CLS\n");
    s.start("LIST", 21'000); // not within the strobe's few cycles that withdraw a key
    s.key(escape);
    const Lines out = s.text();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.back(), "READY");
    const std::string stop = out.end()[-2];
    ASSERT_EQ(stop.substr(0, 9), "BREAK IN ");
    EXPECT_LT(std::stoi(stop.substr(9)), 200);
}

} // namespace
} // namespace tolvex
