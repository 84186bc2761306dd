// What both BASICs refuse before doing anything: a line too long to keep whole, text after a
// statement that takes none, a number that does not fit, a tape name too long to save; and
// INPUT of several variables and the print column after a line clear.
#include "harness/basic_session.h"

#include "devices/tape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

class Refusals : public ::testing::TestWithParam<BasicRom> {
  protected:
    BasicSession s{GetParam()};
    Refusals() { s.type("10 REM KEPT\nCLS\n"); }
    void expect_program_kept() {
        s.type("CLS\n");
        EXPECT_EQ(s.command("LIST"), (Lines{"10 REM KEPT", "READY"}));
    }
};

TEST_P(Refusals, ALineOverItsLengthIsRefusedAndNotStoredCutShort) {
    // "20 REM " has 7 characters, so this is exactly 127, the longest line accepted. One more X
    // makes 128. The PRINT below is also 128 with its closing quote, which shows that direct
    // commands have the same limit.
    const std::string longest = "20 REM " + std::string(127 - 7, 'X');
    s.type(longest + "X\n");
    EXPECT_EQ(s.text().end()[-2], "?LINE TOO LONG");
    s.type("CLS\nPRINT \"" + std::string(127 - 7, 'Y') + "\"\n");
    EXPECT_EQ(s.text().end()[-2], "?LINE TOO LONG");
    expect_program_kept();
    s.type(longest + "\nCLS\n");
    // The screen is 64 columns wide: 7 + 57 characters fill the first row and the other 63 follow,
    // so all 120 X were stored.
    EXPECT_EQ(s.command("LIST 20"),
              (Lines{"20 REM " + std::string(57, 'X'), std::string(63, 'X'), "READY"}));
}

TEST_P(Refusals, TextAfterAStatementWithoutArgumentsIsASyntaxErrorBeforeItRuns) {
    // A is a witness: had NEW 5 or RUN X done its work before noticing the extra text, A would no
    // longer be 7 below.
    s.type("A=7\n");
    for (const char* line : {"END X", "STOP X", "RETURN 5", "RUN X", "RUN 10X", "LIST X",
                             "LIST 10X", "CLS 5", "NEXT 5", "LOAD X", "MON 5", "NEW 5"}) {
        SCOPED_TRACE(line);
        s.type("CLS\n");
        EXPECT_EQ(s.command(line), (Lines{"?SYNTAX ERROR", "READY"}));
    }
    EXPECT_EQ(s.command("PRINT A"), (Lines{"7", "READY"}));
    expect_program_kept();
    // In a program: a RETURN with junk does not return first.
    s.type("20 GOSUB 40\n30 END\n40 RETURN 5\nCLS\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"?SYNTAX ERROR IN 40", "READY"}));
}

TEST_P(Refusals, LineNumbersAfterRunAndListStillWork) {
    s.type("20 PRINT \"TWENTY\"\n");
    EXPECT_EQ(s.command("RUN 20"), (Lines{"TWENTY", "READY"}));
    EXPECT_EQ(s.command("LIST 20-"), (Lines{"20 PRINT \"TWENTY\"", "READY"}));
}

TEST_P(Refusals, ANumberThatDoesNotFitIsAnError) {
    struct Case {
        const char* line;
        Lines shown;
    };
    // 65546 is 65536 + 10. Cut to 16 bits it would become 10, a line that exists, and GOTO or LIST
    // would quietly use it. $FFFF does fit in 16 bits and reads as -1.
    std::vector<Case> cases = {
        {"PRINT 32767;-32768;$FFFF", {"32767-32768-1", "READY"}},
        {"PRINT $10000", {"?OVERFLOW ERROR", "READY"}},
        {"GOTO 65546", {"?OVERFLOW ERROR", "READY"}},
        {"LIST 65546", {"?OVERFLOW ERROR", "READY"}},
    };
    // The 8K BASIC holds whole numbers from -32768 to 32767, so the first value past either end is
    // an error.
    if (GetParam() == BasicRom::basic8k) {
        cases.push_back({"PRINT 32768", {"?OVERFLOW ERROR", "READY"}});
        cases.push_back({"PRINT 70000", {"?OVERFLOW ERROR", "READY"}});
        cases.push_back({"PRINT -32769", {"?OVERFLOW ERROR", "READY"}});
    } else { // floating point goes on to 1.7E38
        cases.push_back({"PRINT 32768;70000;-32769", {"3276870000-32769", "READY"}});
        cases.push_back({"PRINT 1E39", {"?OVERFLOW ERROR", "READY"}});
        cases.push_back({"PRINT -1E38*10", {"?OVERFLOW ERROR", "READY"}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        s.type("CLS\n");
        EXPECT_EQ(s.command(c.line), c.shown);
    }
}

// A refused answer prints ?REDO and the question comes again, for numbers too large in either
// direction. -32768 is the lowest value the 8K BASIC takes, one above the refused -32769.
TEST_P(Refusals, AnAnswerThatDoesNotFitIsAskedAgain) {
    const bool floating = GetParam() == BasicRom::basic14k;
    const std::string too_big = floating ? "1E39" : "40000";
    const std::string lowest = floating ? "-3E38" : "-32769";
    const std::string fits = floating ? "-1.5E38" : "-32768";
    s.type("INPUT A\n" + too_big + "\n" + lowest + "\n" + fits + "\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "INPUT A", "? " + too_big, "?REDO", "? " + lowest, "?REDO",
                               "? " + fits, "READY"}));
    EXPECT_EQ(s.command("PRINT A"), (Lines{floating ? "-1.5E+38" : "-32768", "READY"}));
}

TEST_P(Refusals, InputTakesSeveralVariablesFromOneAnswer) {
    // The number of values must match the list: one value for A,B is too few and 4,5,6 too many,
    // and both times the whole answer is asked again. Blanks around the numbers do not matter, and
    // 3 * -4 gives -12.
    s.type("20 INPUT \"AB\";A,B:PRINT A*B\nCLS\nRUN\n3\n4,5,6\n 3 , -4 \n");
    EXPECT_EQ(s.text(), (Lines{"READY", "RUN", "AB? 3", "?REDO", "AB? 4,5,6", "?REDO",
                               "AB?  3 , -4", "-12", "READY"}));
}

// The list is checked to its end before the prompt appears. If INPUT asked first, a question would
// be on the screen in place of the error.
TEST_P(Refusals, AnInputListThatIsWrongIsRefusedBeforeAsking) {
    // BASIC 14K reads "A B" as the name AB: "A$B" is its list without a comma.
    const char* no_comma = GetParam() == BasicRom::basic8k ? "INPUT A B" : "INPUT A$B";
    for (const char* line : {"INPUT A,", no_comma, "INPUT A;B", "INPUT ,A"}) {
        SCOPED_TRACE(line);
        s.type("CLS\n");
        EXPECT_EQ(s.command(line), (Lines{"?SYNTAX ERROR", "READY"}));
    }
}

TEST_P(Refusals, ALineClearTakesThePrintColumnBackToTheStartOfTheRow) {
    // CHR$(26) clears the row, so Q stands in column 0 and the comma moves on to column 8. Had the
    // column still counted the ten letters, the 2 would land at column 16.
    EXPECT_EQ(s.command("PRINT \"ABCDEFGHIJ\";CHR$(26);\"Q\",2"), (Lines{"Q       2", "READY"}));
}

TEST_P(Refusals, SaveRefusesANameLongerThanATapeHolds) {
    test::TempFolder folder;
    s.use_folder(folder);
    // LONGNA has six characters, one more than a tape name holds. Neither refused SAVE may write
    // even a header, so the tape length stays 0.
    EXPECT_EQ(s.command("SAVE \"LONGNA\""), (Lines{"?NAME TOO LONG", "READY"}));
    EXPECT_EQ(s.command("SAVE \"NAME\"X"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.machine().tape.length, 0u);
    // LOAD still finds a name by its first five characters, as tapes hold them.
    s.type("SAVE \"LONGN\"\nNEW\nCLS\n");
    tape_seek(s.machine(), 0);
    EXPECT_EQ(s.command("LOAD \"LONGNAMES\""), (Lines{"READY"}));
    expect_program_kept();
}

// The whole set runs on both images; the function below names them so that a failure shows which
// BASIC it came from.
INSTANTIATE_TEST_SUITE_P(Images, Refusals, ::testing::Values(BasicRom::basic14k, BasicRom::basic8k),
                         [](const auto& info) {
                             return info.param == BasicRom::basic14k ? "Basic14k" : "Basic8k";
                         });

} // namespace
} // namespace tolvex
