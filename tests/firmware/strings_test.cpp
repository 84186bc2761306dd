// BASIC 14K's strings: variables and arrays of them, joining, comparing, the string functions,
// INPUT of strings, and the string space, whose garbage is collected while programs run.
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

// Types BASIC lines into an emulated machine and compares the rows it shows, to check string
// variables, functions, comparisons, INPUT and the collection of garbage. Short checks are tables
// of a direct line and its expected rows, which expect_each types in order; longer ones go through
// run_program, which returns what a program printed. Variables live on in a session from one line
// to the next, so some cases build on earlier ones and the order of a table matters. Tests that
// fill the string space ask for a k16 machine.
struct Case {
    const char* line;
    Lines shown;
};

// CLS clears the screen but no variables, so a case sees what the cases before it assigned. A
// failed case does not stop the loop, and the trace names the line it came from.
void expect_each(BasicSession& s, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        s.type("CLS\n");
        EXPECT_EQ(s.command(c.line), c.shown);
    }
}

// Types the program and runs it to its end, which may take many frames.
Lines run_program(BasicSession& s, const std::string& program) {
    // NEW comes first so that no line of an earlier program is left among the new ones.
    s.type("NEW\n" + program + "CLS\n");
    s.start("RUN", 0);
    // The limit turns a program that never ends into a failed check. It is EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(s.run_until_waiting(2'000'000'000));
    const Lines screen = s.text();
    // The search goes up from the bottom row, and base() of the reverse iterator is the row after
    // the one found, so the result starts with the first row of output. If RUN has scrolled away,
    // base() is the top of the screen and all the rows are returned.
    const auto echo = std::find(screen.rbegin(), screen.rend(), "RUN");
    return {echo.base(), screen.end()};
}

// Only two characters of a name count: ABC$ is AB$ again, so its "3" replaces the "1" and the line
// shows 32. A and A$ are two variables, and one never assigned is empty.
TEST(Strings, AVariableKeepsItsOwnCopyOfWhatWasAssigned) {
    BasicSession s;
    expect_each(s, {
                       {"A$=\"HELLO\":B$=A$:A$=\"BYE\":PRINT A$;B$", {"BYEHELLO", "READY"}},
                       {"PRINT \"[\";C$;\"]\"", {"[]", "READY"}},
                       {"A=5:A$=\"FIVE\":PRINT A;A$", {"5FIVE", "READY"}},
                       {"AB$=\"1\":AC$=\"2\":ABC$=\"3\":PRINT AB$;AC$", {"32", "READY"}},
                       // A typed line's text is gone once the next line is typed.
                       {"PRINT \"XXXXXXXXXXXXXXXX\";B$", {"XXXXXXXXXXXXXXXXHELLO", "READY"}},
                   });
    // The program's variables must outlive its end, since the next direct line reads them.
    s.type("10 P$=\"PROGRAM\":Q$=P$+\"!\"\nRUN\nCLS\n");
    EXPECT_EQ(s.command("PRINT P$;Q$"), (Lines{"PROGRAMPROGRAM!", "READY"}));
}

// Seven doublings make 2^7 = 128 characters, and 127 more reach the limit of 255. One more is
// refused and must leave A$ as it was, which the last case checks; joining an empty string at the
// limit is still allowed.
TEST(Strings, JoiningMakesUpTo255Characters) {
    BasicSession s;
    expect_each(s, {
                       {"PRINT \"AB\"+\"CD\"+\"\"+\"E\"", {"ABCDE", "READY"}},
                       {"A$=\"X\":A$=A$+\"-\"+A$+A$:PRINT A$;LEN(A$)", {"X-XX4", "READY"}},
                       {"A$=\"X\":FOR I=1 TO 7:A$=A$+A$:NEXT:PRINT LEN(A$)", {"128", "READY"}},
                       {"A$=A$+LEFT$(A$,127):PRINT LEN(A$)", {"255", "READY"}},
                       {"A$=A$+\"X\"", {"?STRING TOO LONG", "READY"}},
                       {"PRINT LEN(A$);LEN(A$+\"\")", {"255255", "READY"}},
                   });
}

TEST(Strings, TheFunctionsOnOrdinaryAndEdgeArguments) {
    BasicSession s;
    s.type("A$=STR$(12):B$=STR$(34)\n"); // B$'s characters lie just below A$'s
    // VAL(B$) must stop at the end of B$: reading on into A$ would give 3412 for the first number
    // and show 341212. Counts past the end of a string take what there is, and MID$ from just
    // after the last character is empty. A$+B$ is "1234", so the LEFT$ of its MID$ gives "23" and
    // the RIGHT$ "234".
    expect_each(
        s,
        {
            {"PRINT LEN(\"\");LEN(\"ABC\")", {"03", "READY"}},
            {"PRINT ASC(\"A\");ASC(\"ZY\");ASC(CHR$(255))", {"6590255", "READY"}},
            {"PRINT CHR$(72);CHR$(73);LEN(CHR$(0))", {"HI1", "READY"}},
            {"PRINT VAL(\"12\");VAL(\"  -3.5\");VAL(\"+7\")", {"12-3.57", "READY"}},
            {"PRINT VAL(\"1E3X\");VAL(\"$10\");VAL(\".5\")", {"1000160.5", "READY"}},
            {"PRINT VAL(\"ABC\");VAL(\"\");VAL(\"-\")", {"000", "READY"}},
            {"PRINT VAL(B$);VAL(A$)", {"3412", "READY"}},
            {"PRINT LEFT$(\"ABC\",2);LEFT$(\"ABC\",9);LEFT$(\"ABC\",0);\"|\"", {"ABABC|", "READY"}},
            {"PRINT RIGHT$(\"ABC\",2);RIGHT$(\"ABC\",9);RIGHT$(\"ABC\",0);\"|\"",
             {"BCABC|", "READY"}},
            {"PRINT MID$(\"ABCDE\",2,3);MID$(\"ABCDE\",4);MID$(\"ABCDE\",1,1)",
             {"BCDDEA", "READY"}},
            {"PRINT MID$(\"ABCDE\",5,9);MID$(\"ABCDE\",6);MID$(\"AB\",1,0);\"|\"", {"E|", "READY"}},
            {"PRINT LEFT$(MID$(A$+B$,2),2);RIGHT$(A$+B$,3)", {"23234", "READY"}},
        });
}

// X is printed twice on one row, through STR$ before the bar and by PRINT after it, so no number
// format is written down here and only a difference between the two fails.
TEST(Strings, StrGivesTheTextThatPrintShows) {
    BasicSession s;
    for (const char* number : {"0", "-32768", "32767", "1/3", "-2.5", "1E20", "7/2E9"}) {
        SCOPED_TRACE(number);
        s.type("CLS\n");
        const Lines shown = s.command(std::string("X=") + number + ":PRINT STR$(X);\"|\";X");
        ASSERT_EQ(shown.size(), 2u);
        const std::string& text = shown[0];
        const auto bar = text.find('|');
        ASSERT_NE(bar, std::string::npos);
        EXPECT_EQ(text.substr(0, bar), text.substr(bar + 1));
    }
    // A positive number gets no blank in front: STR$(100) is 3 characters long, and that 3 follows
    // the "-5".
    EXPECT_EQ(s.command("PRINT STR$(-5);LEN(STR$(100))"), (Lines{"-53", "READY"}));
}

// The numbers lie just outside what is taken: 0 to 255 for codes and counts, and from 1 for the
// start in MID$. A count longer than the string is no error, as LEFT$("ABC",9) shows above. A
// missing or surplus argument is a syntax error, not a type mismatch.
TEST(Strings, FunctionsRefuseArgumentsOutsideTheirRangeOrOfTheWrongType) {
    BasicSession s;
    const Lines illegal{"?ILLEGAL QUANTITY", "READY"};
    const Lines mismatch{"?TYPE MISMATCH", "READY"};
    expect_each(s, {
                       {"PRINT ASC(\"\")", illegal},
                       {"PRINT CHR$(256)", illegal},
                       {"PRINT CHR$(-1)", illegal},
                       {"PRINT LEFT$(\"ABC\",256)", illegal},
                       {"PRINT RIGHT$(\"ABC\",-1)", illegal},
                       {"PRINT MID$(\"ABC\",0)", illegal},
                       {"PRINT MID$(\"ABC\",1,256)", illegal},
                       {"PRINT LEN(1)", mismatch},
                       {"PRINT VAL(2)", mismatch},
                       {"PRINT CHR$(\"A\")", mismatch},
                       {"PRINT STR$(\"1\")", mismatch},
                       {"PRINT LEFT$(1,1)", mismatch},
                       {"PRINT MID$(\"A\",\"B\")", mismatch},
                       {"PRINT LEFT$(\"A\")", {"?SYNTAX ERROR", "READY"}},
                       {"PRINT MID$(\"A\",1,2,3)", {"?SYNTAX ERROR", "READY"}},
                   });
}

// Either side may be the wrong one, so the string stands on the left in some lines and on the
// right in others, and assignments to a variable and to an array element are both tried.
TEST(Strings, MixingStringsAndNumbersIsATypeMismatch) {
    BasicSession s;
    for (const char* line : {"A$=1", "A=\"X\"", "PRINT \"A\"+1", "PRINT 1+\"A\"", "PRINT \"A\"<1",
                             "PRINT -\"A\"", "PRINT \"A\"*2", "DIM S$(3):S$(1)=2"}) {
        SCOPED_TRACE(line);
        s.type("CLS\n");
        EXPECT_EQ(s.command(line), (Lines{"?TYPE MISMATCH", "READY"}));
    }
}

TEST(Strings, ComparisonsGoByCharacterCodesAndAPrefixComesFirst) {
    BasicSession s;
    // A$ puts a variable on one side of many comparisons, where the other side is a literal.
    // CHR$(200)>"Z" holds only if codes compare as unsigned bytes; as a signed byte 200 would be
    // -56 and come first.
    s.type("A$=\"ABC\"\n");
    // Each line shows 1 for true and 0 for false, in the order written.
    expect_each(
        s, {
               {"PRINT \"A\"=\"A\";\"A\"=\"B\";A$=\"ABC\";A$=\"AB\"", {"1010", "READY"}},
               {"PRINT \"A\"<>\"A\";\"A\"<>\"B\";A$<>\"ABD\"", {"011", "READY"}},
               {"PRINT \"A\"<\"B\";\"B\"<\"A\";\"AB\"<A$;A$<\"AB\";\"\"<\"A\"", {"10101", "READY"}},
               {"PRINT \"B\">\"A\";\"Z\">\"ZZ\";A$>\"AB\";\"\">\"\"", {"1010", "READY"}},
               {"PRINT A$<=\"ABC\";A$<=\"ABB\";A$>=\"ABC\";A$>=\"ABD\"", {"1010", "READY"}},
               {"PRINT \"9\"<\"A\";CHR$(200)>\"Z\";\"A\"+\"B\"=\"AB\"", {"111", "READY"}},
           });
    EXPECT_EQ(run_program(s, "10 A$=\"YES\"\n20 IF A$=\"YES\" THEN PRINT \"SAID YES\"\n"
                             "30 IF A$<\"NO\" THEN PRINT \"BEFORE NO\"\n"
                             "40 IF A$>\"NO\" THEN PRINT \"AFTER NO\"\n"),
              (Lines{"SAID YES", "AFTER NO", "READY"}));
}

// DIM A$(10) has elements 0 to 10. G$(0,1) joins "9" and "16" to 916, G$(1,1) was never set and
// shows as [], and the 3 is the length of "100". B$ is used without DIM, which makes an array that
// reaches at least to subscript 10.
TEST(Strings, StringArraysHoldAStringInEachElement) {
    BasicSession s;
    EXPECT_EQ(run_program(s, "10 DIM A$(10),G$(2,3)\n"
                             "20 FOR I=0 TO 10:A$(I)=STR$(I*I):NEXT\n"
                             "30 G$(2,3)=\"LAST\":G$(0,1)=A$(3)+A$(4)\n"
                             "40 FOR I=0 TO 10:PRINT A$(I);\",\";:NEXT:PRINT\n"
                             "50 PRINT G$(2,3);G$(0,1);\"[\";G$(1,1);\"]\";LEN(A$(10))\n"
                             "60 B$(5)=\"MADE\":PRINT B$(5);B$(10);\"|\"\n"),
              (Lines{"0,1,4,9,16,25,36,49,64,81,100,", "LAST916[]3", "MADE|", "READY"}));
    // These lines need the arrays that the program above left behind.
    expect_each(s, {
                       {"PRINT A$(11)", {"?BAD SUBSCRIPT", "READY"}},
                       {"DIM A$(5)", {"?REDIM'D ARRAY", "READY"}},
                   });
}

// Quotes let an answer hold a comma, which otherwise ends the item. The rows are counted from the
// bottom, where READY is the last and the program's output stands before it.
TEST(Strings, InputTakesStringsPlainOrInQuotes) {
    BasicSession s;
    s.type("10 INPUT N$,A:PRINT N$;\"/\";A\nRUN\n\"SMITH, J\",42\n");
    EXPECT_EQ(s.text().end()[-2], "SMITH, J/42");
    s.type("RUN\nJONES,7\n");
    EXPECT_EQ(s.text().end()[-2], "JONES/7");
    s.type("RUN\n\"\",1\n");
    EXPECT_EQ(s.text().end()[-2], "/1");
    // B is no number for A, so the whole answer is asked for again, the string too: N$ ends up as
    // the "B" of the second answer. Between ?REDO and the output lies the row of that answer,
    // hence -4.
    s.type("RUN\nA,B\nB,2\n");
    EXPECT_EQ(s.text().end()[-4], "?REDO");
    EXPECT_EQ(s.text().end()[-2], "B/2");
    // The answers are copied out of the answer's buffer before the next question.
    s.type("NEW\nCLS\nINPUT A$\nFIRST\nINPUT B$\nSECOND\n");
    EXPECT_EQ(s.command("PRINT A$;B$"), (Lines{"FIRSTSECOND", "READY"}));
}

TEST(Strings, GarbageIsCollectedWhileTheLiveStringsStayRight) {
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    EXPECT_EQ(run_program(s, "10 B$=\"KEEP\"+\"ME\":DIM S$(20)\n"
                             "20 FOR I=0 TO 20:S$(I)=STR$(I*I):NEXT\n"
                             "30 FOR I=1 TO 1000:A$=A$+\"X\":IF LEN(A$)>200 THEN A$=\"\"\n"
                             "40 NEXT:PRINT B$;LEN(A$)\n"
                             "50 FOR I=0 TO 20:IF S$(I)<>STR$(I*I) THEN PRINT \"LOST\";I\n"
                             "60 NEXT\n"),
              (Lines{"KEEPME196", "READY"}));
}

TEST(Strings, ACollectionInTheMiddleOfAnExpressionKeepsItsPartsRight) {
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    // The array leaves the strings about a thousand bytes: each line collects some times.
    EXPECT_EQ(run_program(s, "10 DIM N(2700):A$=\"ABCDEFGHIJ\":FOR I=1 TO 4:A$=A$+A$:NEXT\n"
                             "20 FOR I=1 TO 300:J=J+1:IF J=90 THEN J=0\n"
                             "30 B$=MID$(A$+STR$(I),LEN(A$)-3)+LEFT$(A$,J)\n"
                             "40 IF B$<>\"GHIJ\"+STR$(I)+LEFT$(A$,J) THEN PRINT \"BAD\";I\n"
                             "50 NEXT:PRINT B$\n"),
              (Lines{"GHIJ300ABCDEFGHIJABCDEFGHIJABCDEFGHIJ", "READY"}));
}

TEST(Strings, ACollectionKeepsTheTemporariesOfTheExpressionUnderWay) {
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    // The array leaves about 140 bytes: line 40's two parts fit, and joining them needs the
    // 100 bytes that G$ left as garbage above them, but no more.
    EXPECT_EQ(run_program(s, "10 B$=\"\":C$=\" \":D$=\" \"\n"
                             "20 FOR I=1 TO 50:C$=C$+\"C\":D$=D$+\"D\":NEXT\n"
                             "30 G$=LEFT$(C$+C$,100):DIM N((FRE-150)/5):G$=\"\"\n"
                             "40 B$=(C$+\"1\")+(D$+\"2\")\n"
                             "50 PRINT LEFT$(B$,3);MID$(B$,51,4);RIGHT$(B$,3);LEN(B$)\n"),
              (Lines{" CCC1 DDD2104", "READY"}));
}

// Emptying A$ gives back its 128 characters at once in FRE, though nothing need have been
// collected. With the 5 characters of "0.333" in use the gain is 123, and the row shows both run
// together.
TEST(Strings, FreCountsTheGarbageAsFreeAndFullMemoryIsAnError) {
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    s.type("A$=\"X\":FOR I=1 TO 7:A$=A$+A$:NEXT:F=FRE\n");
    expect_each(s, {
                       {"A$=\"\":PRINT FRE-F", {"128", "READY"}},
                       {"A$=LEFT$(STR$(1/3),5):PRINT FRE-F;A$", {"1230.333", "READY"}},
                   });
    // A hundred strings of about 200 characters do not fit in the string space.
    EXPECT_EQ(run_program(s, "10 DIM S$(100):A$=\"X\":FOR I=1 TO 7:A$=A$+A$:NEXT\n"
                             "20 A$=A$+LEFT$(A$,72)\n"
                             "30 FOR I=0 TO 100:S$(I)=A$+STR$(I):NEXT\n"),
              (Lines{"?OUT OF MEMORY IN 30", "READY"}));
    s.type("S$(1)=\"\":S$(2)=\"\"\n"); // room again, once collected
    EXPECT_EQ(s.command("PRINT S$(0)=A$+\"0\";S$(I-1)=A$+STR$(I-1);S$(I)=\"\""),
              (Lines{"111", "READY"}));
}

} // namespace
} // namespace tolvex
