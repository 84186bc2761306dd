// The printer channels: "#3," to the screen and the printer, "#2," to the printer alone,
// after which screen and keyboard stay off until the panic button.
#include "harness/basic_session.h"

#include "core/run_loop.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

class Printer : public ::testing::Test {
  protected:
    test::TempFolder folder;
    BasicSession s;
    Printer() {
        s.use_folder(folder);
        s.type("10 PRINT \"Hello\";1,2\n20 REM x\nCLS\n");
    }
};

TEST_F(Printer, ListGoesToTheScreenAndThePrinter) {
    EXPECT_EQ(s.command("LIST #3,"), (Lines{"10 PRINT \"Hello\";1,2", "20 REM X", "READY"}));
    // Lower case is sent as the machine's second set; the printer file gets ASCII back.
    EXPECT_EQ(s.printer_text(), "10 PRINT \"Hello\";1,2\r20 REM X\r");
}

TEST_F(Printer, PrintGoesToBothForOneStatement) {
    EXPECT_EQ(s.command("PRINT #3,\"Ab\";7:PRINT \"C\""), (Lines{"Ab7", "C", "READY"}));
    EXPECT_EQ(s.printer_text(), "Ab7\r");
}

TEST_F(Printer, ListOfARangeAndPrintInAProgram) {
    s.type("30 PRINT #3,\"X\"\n");
    EXPECT_EQ(s.command("LIST #3,20-20"), (Lines{"20 REM X", "READY"}));
    s.type("RUN\n");
    EXPECT_EQ(s.printer_text(), "20 REM X\rX\r"); // line 10 prints on the screen only
}

TEST_F(Printer, PrinterOnlyLeavesScreenAndKeyboardOffUntilThePanicButton) {
    s.type("PRINT #2,\"Quiet\":PRINT \"GONE\":PRINT #3,\"Paper\"\n");
    EXPECT_EQ(s.text(), (Lines{"READY", "PRINT #2,\"Quiet\":PRINT \"GONE\":PRINT #3,\"Paper\""}));
    EXPECT_EQ(s.printer_text(), "Quiet\rPaper\r");
    s.type("PRINT 1\n"); // taken but not heard
    EXPECT_EQ(s.text().size(), 2u);
    EXPECT_EQ(s.printer_text(), "Quiet\rPaper\r");
    program_reset(s.machine());
    ASSERT_TRUE(s.run_until_waiting());
    EXPECT_EQ(s.text().back(), "READY");
    EXPECT_EQ(s.command("PRINT 2"), (Lines{"2", "READY"}));
}

} // namespace
} // namespace tolvex
