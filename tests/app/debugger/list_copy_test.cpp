#include "app/debugger/memory_views.h"

#include "debugger_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex::test {
namespace {

TEST(ListCopy, PutsTheSelectedLinesOnTheClipboardAfterTheQuestion) {
    DebuggerMachine d;
    const ListBox list{{"A\tB", "skipped", "C\t\tD"}, {true, false, true}};
    d.t.host.clipboard = "before";
    d.t.host.confirmation_answer = false;
    copy_list_selection(d.m, list);
    EXPECT_EQ(d.t.host.clipboard, "before");
    EXPECT_EQ(d.t.host.confirmations,
              (std::vector<MessageRow>{MessageRow::copy_selection_question}));

    d.t.host.confirmation_answer = true;
    copy_list_selection(d.m, list);
    EXPECT_EQ(d.t.host.clipboard, "A B\r\nC  D\r\n");

    copy_list_selection(d.m, ListBox{{"A", "B"}, {false, false}});
    EXPECT_EQ(d.t.host.clipboard, "");
}

TEST(ListCopy, ADumpLineReadsWithBlanks) {
    DebuggerMachine d;
    d.put(0x0100, {'A', 'B'});
    d.m.settings.dump_address = 0x0100;
    list_dump_views(d.m, d.w);
    copy_list_selection(d.m, d.w.dump);
    EXPECT_EQ(d.t.host.clipboard,
              "0100 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00   AB..............\r\n");
}

TEST(ListCopy, StopsAtTheFirstLineThatWouldPassTheLimit) {
    const std::string long_line(99000, 'x');
    // 99,002 characters with its CR LF; 1,000 more do not fit, and the short line after them
    // is dropped too.
    EXPECT_EQ(list_selection_text({{long_line, std::string(1000, 'y'), "z"}, {true, true, true}}),
              long_line + "\r\n");
    // A line that brings the text exactly to the limit still goes in, with its CR LF.
    const std::string text =
        list_selection_text({{std::string(99990, 'x'), "abc", ""}, {true, true, true}});
    EXPECT_EQ(text.size(), clipboard_text_limit + 2);
    EXPECT_EQ(text.substr(text.size() - 5), "abc\r\n");
}

} // namespace
} // namespace tolvex::test
