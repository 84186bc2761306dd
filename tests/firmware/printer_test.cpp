// The printer channel "#2,": to the printer alone, after which screen and keyboard stay off
// until the panic button. "#3," to the screen and the printer is in golden programs
// (tests/programs/printer_*).
#include "harness/basic_session.h"

#include "core/run_loop.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

TEST(Printer, PrinterOnlyLeavesScreenAndKeyboardOffUntilThePanicButton) {
    test::TempFolder folder;
    BasicSession s;
    s.use_folder(folder);
    s.type("CLS\nPRINT #2,\"Quiet\":PRINT \"GONE\":PRINT #3,\"Paper\"\n");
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
