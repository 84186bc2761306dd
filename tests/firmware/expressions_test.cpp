// Expressions and PRINT, typed as direct commands: each prints its result on the next line.
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

struct Printed {
    const char* command;
    const char* output;
};

void PrintTo(const Printed& p, std::ostream* os) {
    *os << p.command;
}

class DirectPrint : public ::testing::TestWithParam<Printed> {
  protected:
    static BasicSession& session() {
        static BasicSession s; // one machine for the whole table: each command clears first
        return s;
    }
};

TEST_P(DirectPrint, PrintsItsResult) {
    BasicSession& s = session();
    s.type("CLS\n");
    EXPECT_EQ(s.command(GetParam().command), (Lines{GetParam().output, "READY"}));
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, DirectPrint,
    ::testing::Values(Printed{"PRINT 1+2*3", "7"}, Printed{"PRINT (1+2)*3", "9"},
                      Printed{"PRINT 10-2-3", "5"}, Printed{"PRINT 100/7/2", "7"},
                      Printed{"PRINT -7/2", "-3"}, Printed{"PRINT 7/-2", "-3"},
                      Printed{"PRINT -7/-2", "3"}, Printed{"PRINT --5", "5"},
                      Printed{"PRINT 32767+1", "-32768"}, Printed{"PRINT -32768-1", "32767"},
                      Printed{"PRINT 300*300", "24464"}, Printed{"PRINT -32768/-1", "-32768"},
                      Printed{"PRINT 181*-181", "-32761"}, Printed{"PRINT 65535", "-1"},
                      Printed{"PRINT $7FFF", "32767"}, Printed{"PRINT $ff", "255"},
                      Printed{"PRINT ABS(-32767);ABS(5)", "327675"}));

INSTANTIATE_TEST_SUITE_P(
    Comparisons, DirectPrint,
    ::testing::Values(Printed{"PRINT 5=5;5=6", "10"}, Printed{"PRINT 5<>6;5<>5", "10"},
                      Printed{"PRINT 3<4;4<3;4<4", "100"}, Printed{"PRINT 4>3;3>4;4>4", "100"},
                      Printed{"PRINT 4<=4;5<=4", "10"}, Printed{"PRINT 4>=4;3>=4", "10"},
                      Printed{"PRINT -1<1;-32768<32767", "11"}, Printed{"PRINT 1+(2<3)*5", "6"},
                      Printed{"PRINT 1<2=1", "1"}));

INSTANTIATE_TEST_SUITE_P(
    Items, DirectPrint,
    ::testing::Values(Printed{"PRINT \"A\";\"B\"", "AB"}, Printed{"PRINT 1,2", "1       2"},
                      Printed{"PRINT \"ABCDEFGH\",1", "ABCDEFGH        1"},
                      Printed{"PRINT ,\"X\"", "        X"}, Printed{"PRINT -5;6", "-56"},
                      Printed{"PRINT CHR$(65);CHR$(66+1)", "AC"},
                      Printed{"PRINT \"say \";\"Hi\"", "say Hi"}, Printed{"? 12", "12"},
                      Printed{"PRINT \"X=\"2*3", "X=6"}, Printed{"print \"a\";:PRINT 2", "a2"},
                      Printed{"A=5:B=A*A:PRINT B;A", "255"}, Printed{"LET Z=-1:PRINT Z", "-1"},
                      Printed{"POKE 4096,77:PRINT PEEK(4096)", "77"},
                      Printed{"PRINT PEEK($C9C8);PEEK($C9CD)", "182125"}));

TEST(Print, FinalSeparatorKeepsTheLineOpen) {
    BasicSession s;
    s.type("CLS\n");
    EXPECT_EQ(s.command("PRINT 1;:PRINT 2,:PRINT 3"), (Lines{"12      3", "READY"}));
}

TEST(Functions, RndStaysWithinOneToN) {
    BasicSession s;
    s.type("CLS\nL=9:H=0:FOR I=1 TO 200:R=RND(6):L=L+(R<L)*(R-L):H=H+(R>H)*(R-H):NEXT\n");
    EXPECT_EQ(s.command("PRINT L;H;RND(0);RND(-3);RND(1)"), (Lines{"16001", "READY"}));
}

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

TEST(Functions, FreCountsTheBytesTheProgramTakes) {
    BasicSession s;
    s.type("10 REM\n");
    // The record: line number, length, token, end mark.
    EXPECT_EQ(s.command("PRINT FRE"), (Lines{"31994", "READY"}));
}

} // namespace
} // namespace tolvex
