// BASIC 14K's DATA, READ and RESTORE, and its functions of one number, DEF FN and FN.
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

// Each test types a whole program into a started machine and compares the screen's rows with those
// expected, the closing READY included. The session lives as long as the test, so program,
// variables and read position carry over from one command to the next until NEW, and several tests
// use that for direct commands after a run.
class Data : public ::testing::Test {
  protected:
    BasicSession s;
    // The screen's rows after RUN of `program`, whose lines each end with '\n'.
    Lines run(const std::string& program) {
        // NEW drops the program of an earlier call, as lines it doesn't overwrite would stay; CLS
        // then clears the typed lines off the screen, so the rows hold only what RUN shows.
        s.type("NEW\n" + program + "CLS\n");
        return s.command("RUN");
    }
};

TEST_F(Data, ReadTakesTheItemsInLineOrderPastStringsRemarksAndOtherStatements) {
    EXPECT_EQ(
        run("10 DATA 1,-2.5:DATA $FF\n"
            "20 FOR I=1 TO 6:READ A:PRINT A:NEXT\n"
            "30 PRINT \"DATA 9\":REM :DATA 9\n"
            "40 DATA  1E3 , .5 \n"
            "50 READ B:DATA 7\n"),
        (Lines{"1", "-2.5", "255", "1000", "0.5", "7", "DATA 9", "?OUT OF DATA IN 50", "READY"}));
    // What the program left unread a direct READ goes on with.
    s.type("NEW\n10 DATA 1,2\n20 READ A\nRUN\nCLS\n");
    EXPECT_EQ(s.command("READ B:PRINT A;B"), (Lines{"12", "READY"}));
    EXPECT_EQ(s.command("READ C"), (Lines{"?OUT OF DATA", "READY"}));
}

TEST_F(Data, ReadFillsArrayElements) {
    // Y is used without a DIM. The sum is 1+2*3+10 = 17.
    EXPECT_EQ(run("10 DIM X(2):FOR I=0 TO 2:READ X(I):NEXT:READ Y(5)\n"
                  "20 PRINT X(0)+X(1)*X(2)+Y(5)\n"
                  "30 DATA 1,2,3,10\n"),
              (Lines{"17", "READY"}));
}

TEST_F(Data, StringItemsAreQuotedOrTakenAsTyped) {
    // Blanks before an unquoted item are dropped and those inside it kept; quotes protect the
    // comma and colon.
    EXPECT_EQ(run("10 DATA \"A,B:C\",  PLAIN  WITH BLANKS,12,\"\"\n"
                  "20 READ A$,B$,C$,D$:PRINT A$;\"|\";B$;\"|\";C$;\"|\";D$;\"|\"\n"),
              (Lines{"A,B:C|PLAIN  WITH BLANKS|12||", "READY"}));
    EXPECT_EQ(run("10 DIM N$(2):READ N$(1),N$(2):PRINT N$(2);N$(1)\n"
                  "20 DATA CD,\"AB\"\n"),
              (Lines{"ABCD", "READY"}));
}

TEST_F(Data, RestoreGoesBackToTheFirstDataOrToTheFirstFromALine) {
    EXPECT_EQ(run("10 DATA 1,2\n"
                  "15 REM\n"
                  "20 DATA 3\n"
                  "30 READ A,B:RESTORE:READ C:RESTORE 15:READ D:RESTORE 10:READ E\n"
                  "40 PRINT A;B;C;D;E\n"),
              (Lines{"12131", "READY"}));
    EXPECT_EQ(run("10 DATA 1\n20 RESTORE 15\n"), (Lines{"?UNDEFINED LINE IN 20", "READY"}));
    EXPECT_EQ(run("10 DATA 1\n20 RESTORE 10 X\n"), (Lines{"?SYNTAX ERROR IN 20", "READY"}));
}

TEST_F(Data, AnItemThatIsNoNumberForANumberIsAnErrorInTheDataLine) {
    for (const char* item : {"ABC", "2 3", "\"4\"", "2E", "$G", ""}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(run(std::string("10 DATA 1,") + item + "\n20 READ A,B\n"),
                  (Lines{"?SYNTAX ERROR IN 10", "READY"}));
    }
    s.type("RESTORE\nCLS\n");
    EXPECT_EQ(s.command("READ A,B"), (Lines{"?SYNTAX ERROR IN 10", "READY"}));
}

TEST_F(Data, FunctionsUseTheirParameterAndGiveItsOwnValueBack) {
    EXPECT_EQ(run("10 DEF FNA(X)=X*2+1\n"
                  "20 DEF FNB(X)=FNA(X*10)+X\n"
                  "30 X=5:PRINT FNA(3);\" \";FNB(2);\" \";FNA(FNA(1));\" \";X\n"
                  "40 DEF FNA(XY)=XY/4:PRINT FNA(3);\" \";XY\n"),
              (Lines{"7 43 7 5", "0.75 0", "READY"}));
    // The functions stay for direct commands once the program has run.
    EXPECT_EQ(s.command("PRINT FNB(1)"), (Lines{"3.5", "READY"}));
}

TEST_F(Data, FunctionErrors) {
    const struct {
        const char* program;
        Lines shown;
    } cases[] = {
        {"10 PRINT FNA(1)\n20 DEF FNA(X)=X\n", {"?UNDEFINED FUNCTION IN 10", "READY"}},
        {"10 DEF FNA(X)=\"S\"\n20 PRINT FNA(1)\n", {"?TYPE MISMATCH IN 20", "READY"}},
        {"10 DEF FNA(X)=X\n20 PRINT FNA(\"S\")\n", {"?TYPE MISMATCH IN 20", "READY"}},
        {"10 DEF FNA$(X)=X\n", {"?TYPE MISMATCH IN 10", "READY"}},
        {"10 DEF FNA(X$)=1\n", {"?TYPE MISMATCH IN 10", "READY"}},
        {"10 DEF FNA(X(1))=1\n", {"?SYNTAX ERROR IN 10", "READY"}},
        {"10 DEF A(X)=1\n", {"?SYNTAX ERROR IN 10", "READY"}},
        {"10 DEF FNA(X)=X)\n20 PRINT FNA(1)\n", {"?SYNTAX ERROR IN 20", "READY"}},
        {"10 DEF FNA(X)=FNA(X)\n20 PRINT FNA(1)\n", {"?OUT OF MEMORY IN 20", "READY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(run(c.program), c.shown);
    }
    // A typed line is gone once it has run: DEF is for programs.
    EXPECT_EQ(s.command("DEF FNA(X)=X"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("PRINT 1"), (Lines{"1", "READY"}));
}

TEST_F(Data, ListShowsDataAndDefAsTyped) {
    s.type("10 DATA  1, \"A:B\" ,C D:READ X\n20 DEF FNA(X)=X*2:PRINT FNA(1)\nCLS\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"10 DATA  1, \"A:B\" ,C D:READ X",
                                        "20 DEF FNA(X)=X*2:PRINT FNA(1)", "READY"}));
}

} // namespace
} // namespace tolvex
