// BASIC 14K keeps a number of three digits or more as its value when it stores a line, so
// that running it does not read the digits again: every place that takes a number must
// take it so, LIST must show the digits, and what is not such a number must stay text.
#include "harness/basic_session.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

TEST(StoredNumbers, ListShowsTheLineAsTypedAndNothingElseIsTakenForANumber) {
    BasicSession s;
    const struct {
        const char* typed;
        const char* listed;
    } cases[] = {
        {"10 A=1000:B=300+16383", "10 A=1000:B=300+16383"},
        // text: over the limit, part of a name, after a point, an exponent, hex, a string
        {"20 C=16384:X100=2:D=1.500:E=2E100:F=$100:G$=\"123\"",
         "20 C=16384:X100=2:D=1.500:E=2E100:F=$100:G$=\"123\""},
        {"30 REM 1000 DATA 123", "30 REM 1000 DATA 123"},
        {"40 DATA 100, 2000", "40 DATA 100, 2000"},
        // blanks inside a number were always dropped; leading zeros go with its value
        {"50 H=1 000:I=100 0:J=007", "50 H=1000:I=1000:J=7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s.type(std::string(c.typed) + "\nCLS\n");
        const std::string number = std::string(c.typed).substr(0, 2);
        EXPECT_EQ(s.command("LIST " + number), (Lines{c.listed, "READY"}));
    }
}

TEST(StoredNumbers, EveryPlaceThatTakesANumberTakesAStoredOne) {
    BasicSession s;
    s.type("100 A=1000:B=250\n"
           "110 IF A=1000 THEN 130\n"
           "120 PRINT \"NO\"\n"
           "130 ON 2 GOTO 140,150\n"
           "140 PRINT \"NO\"\n"
           "150 GOSUB 300:FOR I=100 TO 102:PRINT I;:NEXT:PRINT\n"
           "160 DIM M(200):M(200)=B*4:PRINT M(200);PEEK(1024)+1024\n"
           "170 RESTORE 210:READ X,Y$:PRINT X;Y$\n"
           "180 END\n"
           "200 DATA 1\n"
           "210 DATA 999,\"NINE\"\n"
           "300 PRINT \"SUB\":RETURN\n"
           "CLS\n");
    EXPECT_EQ(s.command("RUN 100"), (Lines{"SUB", "100101102", "10001024", "999NINE", "READY"}));
    EXPECT_EQ(s.command("LIST 100-110"),
              (Lines{"100 A=1000:B=250", "110 IF A=1000 THEN 130", "READY"}));
    EXPECT_EQ(s.command("PRINT 1000*3;-250"), (Lines{"3000-250", "READY"}));
}

} // namespace
} // namespace tolvex
