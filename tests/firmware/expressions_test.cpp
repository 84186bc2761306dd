// Functions whose result depends on time or on a key pressed while the program runs. The
// expressions and PRINT typed as commands are golden programs (tests/programs/expressions_*).
#include "harness/basic_session.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

TEST(Functions, TiCountsTheTicksOfThePeriodicInterrupt) {
    BasicSession s;
    s.type("CLS\nT=TI\n");
    s.run(51'200 * 10);
    const Lines out = s.command("PRINT TI-T");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GE(std::stoi(out[0]), 10);
    EXPECT_LE(std::stoi(out[0]), 11);
}

TEST(Functions, KeyTakesAWaitingKeyOrGivesZero) {
    BasicSession s;
    s.type("CLS\n10 K=KEY:IF K=0 THEN 10\n20 PRINT K;KEY\n");
    s.start("RUN", 100'000);
    EXPECT_FALSE(s.waiting_for_key()); // the program runs on, polling
    s.press('Q');
    ASSERT_TRUE(s.run_until_waiting());
    EXPECT_EQ(s.text().end()[-2], "810");
    EXPECT_EQ(s.machine().io[7], 0); // the key was taken
}

} // namespace
} // namespace tolvex
