/*
 * Drives the keyboard simulation dialog through its functions, without a window. The test host
 * supplies the clipboard and file answers and records the requests made to it, while the machine
 * holds the resulting text, state and batch size.
 */
#include "app/keyboard_sim_dialog.h"
#include "core/keyboard_sim.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

TEST(KeyboardSimDialog, OpeningGreysSettingsAndTypesALinePerBatch) {
    TestMachine t;
    // Set to something other than 40 first, so that the check shows opening resets it.
    t->keyboard_sim.batch_size = 1;
    keyboard_sim_dialog_open(*t);
    EXPECT_EQ(t.host.settings_enabled, std::vector<bool>{false});
    EXPECT_EQ(t->keyboard_sim.batch_size, 40);
    keyboard_sim_choose_batch(*t, keyboard_sim_batch_of_one);
    EXPECT_EQ(t->keyboard_sim.batch_size, 1);
    keyboard_sim_choose_batch(*t, keyboard_sim_batch_of_forty);
    EXPECT_EQ(t->keyboard_sim.batch_size, 40);
}

TEST(KeyboardSimDialog, BrowseKeepsTheChosenListingAndACancelKeepsTheOldOne) {
    TestMachine t;
    t->text_file_name = "old.txt";
    // Answers are used up in order: first a cancel, then a choice.
    t.host.file_answers = {std::nullopt, std::string("new.txt")};
    EXPECT_FALSE(keyboard_sim_browse_file(*t));
    EXPECT_EQ(t->text_file_name, "old.txt");
    EXPECT_TRUE(keyboard_sim_browse_file(*t));
    EXPECT_EQ(t->text_file_name, "new.txt");
    EXPECT_EQ(t.host.file_requests[1].kind, FileKind::Text);
    EXPECT_EQ(t.host.file_requests[1].name, "old.txt");
}

TEST(KeyboardSimDialog, TheClipboardIsTypedInWindows1252UpToItsFirstNul) {
    TestMachine t;
    // The explicit length carries the string past its NUL; 22 bytes reach into "ignored". Each C3
    // A9 pair becomes the single byte E9, and the line feed becomes CR LF.
    t.host.clipboard = std::string("10 PRINT \"\xC3\xA9t\xC3\xA9\"\n\0ignored", 22);
    keyboard_sim_start_clipboard(*t);
    EXPECT_EQ(t->keyboard_sim.state, SimState::running);
    EXPECT_EQ(t->keyboard_sim.text, "10 PRINT \"\xE9t\xE9\"\r\n");
}

TEST(KeyboardSimDialog, ClosingDropsTheRestAndEnablesSettings) {
    TestMachine t;
    keyboard_sim_dialog_open(*t);
    keyboard_sim_start_text(*t, "10 END\n");
    keyboard_sim_dialog_close(*t);
    EXPECT_FALSE(t->keyboard_sim.text);
    EXPECT_EQ(t->keyboard_sim.state, SimState::idle);
    EXPECT_EQ(t.host.settings_enabled, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace tolvex
