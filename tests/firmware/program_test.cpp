// Programs: storing and editing lines, listing them, and the statements that decide what
// runs next, with the errors each can give.
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

// A fresh machine with a program typed in and the screen cleared.
class Program : public ::testing::Test {
  protected:
    BasicSession s;
    // The text must end with a newline, or CLS would be joined to the last program line. Clearing
    // the screen removes the typed listing, so the rows a test compares come from its own
    // commands.
    void enter(const std::string& lines) { s.type(lines + "CLS\n"); }
};

TEST_F(Program, LinesAreKeptInOrderReplacedAndDeleted) {
    enter("30 PRINT 3\n10 PRINT 1\n20 PRINT 2\n20 PRINT \"TWO\"\n10\n5 REM  FIRST\n");
    EXPECT_EQ(s.command("LIST"),
              (Lines{"5 REM  FIRST", "20 PRINT \"TWO\"", "30 PRINT 3", "READY"}));
    EXPECT_EQ(s.command("RUN"), (Lines{"TWO", "3", "READY"}));
}

// LIST writes the line out again from its stored form: "1to 3" comes back as "1 TO 3" and the ?
// short form as PRINT, while "Hi" and "?" inside quotes stay as typed.
TEST_F(Program, ListShowsKeywordsInUpperCaseAndKeepsStrings) {
    enter("10 for i=1to 3 step 2:print \"Hi\";i;chr$(33):next\n20 if i>2 then goto 10\n"
          "30 a=abs(-1)+rnd(2)+peek(0)+key+ti+fre:rem ok\n40 ? \"?\"\n");
    EXPECT_EQ(
        s.command("LIST"),
        (Lines{"10 FOR I=1 TO 3 STEP 2:PRINT \"Hi\";I;CHR$(33):NEXT", "20 IF I>2 THEN GOTO 10",
               "30 A=ABS(-1)+RND(2)+PEEK(0)+KEY+TI+FRE:REM OK", "40 PRINT \"?\"", "READY"}));
}

TEST_F(Program, ListTakesARangeOfLines) {
    // Both ends of a range count, and they need not be existing lines: -15 stops after 10, and 35-
    // starts at 40. The screen is cleared between listings to keep their rows apart.
    enter("10 REM A\n20 REM B\n30 REM C\n40 REM D\n");
    EXPECT_EQ(s.command("LIST 20-30"), (Lines{"20 REM B", "30 REM C", "READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("LIST 30"), (Lines{"30 REM C", "READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("LIST -15"), (Lines{"10 REM A", "READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("LIST 35-"), (Lines{"40 REM D", "READY"}));
}

// A whole listing arrives the way a user pastes one: a dozen lines typed in one go, in
// batches of 40 keys, then run.
TEST_F(Program, ADozenLineListingTypedInOneGoRuns) {
    enter("10 REM PRIMES BELOW 40\n"
          "20 N=2\n"
          "30 D=2\n"
          "40 IF D*D>N THEN GOTO 90\n"
          "50 IF N/D*D=N THEN GOTO 110\n"
          "60 D=D+1\n"
          "70 GOTO 40\n"
          "80 REM N HAS NO DIVISOR\n"
          "90 PRINT N;\" \";\n"
          "100 C=C+1\n"
          "110 N=N+1:IF N<40 THEN GOTO 30\n"
          "120 PRINT:PRINT C;\" PRIMES\"\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"2 3 5 7 11 13 17 19 23 29 31 37", "12 PRIMES", "READY"}));
}

TEST_F(Program, ForNextCountsUpAndDownWithItsStep) {
    enter("10 FOR I=1 TO 3:PRINT I;:NEXT I:PRINT\n20 FOR I=10 TO 1 STEP -4:PRINT I;:NEXT\n"
          "30 PRINT:FOR I=5 TO 1:PRINT \"ONCE\";I:NEXT:PRINT I\n"
          "40 FOR I=32760 TO 32767 STEP 5:PRINT I;\" \";:NEXT\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"123", "1062", "ONCE5", "6", "32760 32765", "READY"}));
}

TEST_F(Program, NestedLoopsAndNextWithoutAVariable) {
    enter("10 FOR I=1 TO 2:FOR J=1 TO 3:PRINT I*J;:NEXT:PRINT \",\";:NEXT I\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"123,246,", "READY"}));
}

TEST_F(Program, ForOnTheSameVariableStartsTheLoopAfresh) {
    enter("10 FOR I=1 TO 2:FOR I=7 TO 8:PRINT I;:NEXT I\n20 NEXT I\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"78", "?NEXT WITHOUT FOR IN 20", "READY"}));
}

TEST_F(Program, GosubNestsAndReturnsAfterTheCall) {
    enter("10 GOSUB 100:PRINT \"BACK\":END\n100 PRINT \"ONE\";:GOSUB 200:PRINT \"ONE\";:RETURN\n"
          "200 FOR K=1 TO 2:PRINT K;:RETURN\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"ONE1ONEBACK", "READY"}));
}

TEST_F(Program, IfRunsTheRestOfTheLineOrGoesToALine) {
    enter(
        "10 A=2:IF A=2 THEN PRINT \"YES\";:PRINT \"!\"\n20 IF A=3 THEN PRINT \"NO\":PRINT \"NO\"\n"
        "30 IF A THEN 50\n40 PRINT \"SKIPPED\"\n50 IF A>1 GOTO 70\n60 PRINT \"SKIPPED\"\n"
        "70 PRINT \"END\"\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"YES!", "END", "READY"}));
}

TEST_F(Program, GotoTakesAnExpressionAndRunALine) {
    enter("10 PRINT 10:END\n20 PRINT 20:GOTO 5*2\n");
    EXPECT_EQ(s.command("RUN 20"), (Lines{"20", "10", "READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("GOTO 20"), (Lines{"20", "10", "READY"}));
}

// Both runs print 0 although the first left A at 5, so it is RUN that clears. END keeps the
// variables, and the direct PRINT still sees 5.
TEST_F(Program, RunClearsTheVariablesAndEndStopsQuietly) {
    enter("10 PRINT A:A=5:END:PRINT \"NOT HERE\"\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"0", "READY"}));
    EXPECT_EQ(s.command("RUN"), (Lines{"0", "READY"}));
    EXPECT_EQ(s.command("PRINT A"), (Lines{"5", "READY"}));
}

TEST_F(Program, AnErrorComesOnALineOfItsOwn) {
    // The semicolon before FOO leaves the cursor in the middle of the row after 1X2, so the
    // message has to start a new row itself.
    enter("10 PRINT 1 \"X\" 2;:FOO\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"1X2", "?SYNTAX ERROR IN 10", "READY"}));
}

TEST_F(Program, StopNamesItsLine) {
    enter("10 PRINT 1\n20 STOP\n30 PRINT 3\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"1", "BREAK IN 20", "READY"}));
}

TEST_F(Program, NewClearsTheProgramAndTheVariables) {
    enter("10 PRINT 1\n");
    s.type("A=3\nNEW\nCLS\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"READY"}));
    // The row is the 0 of the cleared A followed directly by 31999, the free memory with no
    // program stored.
    EXPECT_EQ(s.command("PRINT A;FRE"), (Lines{"031999", "READY"}));
}

TEST_F(Program, CallRunsMachineCodeUntilItsRts) {
    // LDAA #$2A, STAA $1000, RTS
    enter("10 POKE $1100,$86:POKE $1101,42:POKE $1102,$B7:POKE $1103,$10:POKE $1104,0\n"
          "20 POKE $1105,$39:CALL $1100:PRINT PEEK($1000)\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"42", "READY"}));
}

TEST_F(Program, ClsClearsTheScreenAndStartsAtTheTop) {
    // The CLS inside the program also wipes the echoed RUN, so B is the top row of the whole
    // screen.
    enter("10 PRINT \"A\":CLS:PRINT \"B\"\n");
    s.type("RUN\n");
    EXPECT_EQ(s.text(), (Lines{"B", "READY"}));
}

// A program and the one message it must give. The program text has to end with a newline, because
// the test appends CLS to it.
struct ErrorCase {
    const char* program;
    const char* message;
};

// GoogleTest finds this by the argument's namespace and shows the message for a failing case
// instead of raw pointers.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.message;
}

class ProgramError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ProgramError, NamesTheLineItHappenedIn) {
    BasicSession s;
    s.type(std::string(GetParam().program) + "CLS\n");
    EXPECT_EQ(s.command("RUN"), (Lines{GetParam().message, "READY"}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ProgramError,
    ::testing::Values(
        ErrorCase{"10 PRINT (1\n", "?SYNTAX ERROR IN 10"},
        ErrorCase{"10 A=1:B=\n", "?SYNTAX ERROR IN 10"},
        ErrorCase{"10 GOTO 10 A\n", "?SYNTAX ERROR IN 10"},
        ErrorCase{"10 GOSUB 20 A\n20 RETURN\n", "?SYNTAX ERROR IN 10"},
        ErrorCase{"10 GOSUB 99\n", "?UNDEFINED LINE IN 10"},
        ErrorCase{"10 A=0:PRINT 5/A\n", "?DIVISION BY ZERO IN 10"},
        ErrorCase{"10 RETURN\n", "?RETURN WITHOUT GOSUB IN 10"},
        ErrorCase{"10 NEXT\n", "?NEXT WITHOUT FOR IN 10"},
        ErrorCase{"10 FOR I=1 TO 2:GOSUB 20\n20 NEXT\n", "?NEXT WITHOUT FOR IN 20"},
        ErrorCase{"10 GOSUB 10\n", "?OUT OF MEMORY IN 10"},
        ErrorCase{"10 PRINT ((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))\n",
                  "?OUT OF MEMORY IN 10"}));

TEST(DirectErrors, HaveNoLineNumber) {
    BasicSession s;
    s.type("CLS\n");
    // A direct command has no line to name, so the message ends without IN. Line numbers 0 and
    // 40000 are outside the accepted range and give a syntax error, as do channel 4 and a channel
    // without its comma.
    EXPECT_EQ(s.command("PRINT 1+"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("40000 PRINT"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("0 PRINT"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("PRINT #4,1"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("PRINT #3 1"), (Lines{"?SYNTAX ERROR", "READY"}));
}

TEST(Memory, AFullProgramAreaRefusesMoreLines) {
    // The smaller memory fills with fewer typed lines: 130 records of about 124 bytes ask for some
    // 16,120 bytes.
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    // Each line of 120 characters takes a record of about 124 bytes.
    const std::string text = "REM " + std::string(116, 'X');
    std::string program;
    for (int line = 1; line <= 130; ++line) program += std::to_string(line) + " " + text + "\n";
    s.type(program + "CLS\n");
    const Lines out = s.command("PRINT FRE");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(std::stoi(out[0]), 124);
    s.type("999 " + text + "\n");
    EXPECT_EQ(s.text().end()[-2], "?OUT OF MEMORY");
    s.type("CLS\n");
    // The refused line must leave nothing behind, not even a shortened copy.
    EXPECT_EQ(s.command("LIST 999"), (Lines{"READY"}));
}

} // namespace
} // namespace tolvex
