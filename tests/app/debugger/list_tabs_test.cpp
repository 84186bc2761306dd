/*
 * Checks how tabs in a list line turn into blanks, first on short texts and then on a real dump
 * line.
 */
#include "app/debugger/debugger_window.h"

#include "app/debugger/memory_views.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct TabCase {
    std::string line;
    std::string shown;
};

class ListTabs : public testing::TestWithParam<TabCase> {};

TEST_P(ListTabs, TabsReachTheNextStop) {
    EXPECT_EQ(expand_tabs(GetParam().line), GetParam().shown);
}

// The stops lie three columns apart: in "a\t\tb" the first tab goes from column 1 to 3 and the
// second to 6.
INSTANTIATE_TEST_SUITE_P(Lines, ListTabs,
                         testing::Values(TabCase{"", ""}, TabCase{"no tab", "no tab"},
                                         TabCase{"\t", "   "}, TabCase{"a\tb", "a  b"},
                                         // At a stop, a tab still moves on to the next one.
                                         TabCase{"abc\td", "abc   d"},
                                         TabCase{"a\t\tb", "a     b"}));

TEST(ListTabs, DumpLineShowsItsBytesInColumns) {
    test::TestMachine t;
    // The bytes 0x41 to 0x50 are the letters A to P.
    for (int i = 0; i < 16; ++i) t->ram[0x1000 + i] = static_cast<uint8_t>(0x41 + i);
    std::string line;
    dump_line(*t, line, 0x1000);
    EXPECT_EQ(expand_tabs(line),
              "1000  41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50   ABCDEFGHIJKLMNOP");
}

} // namespace
} // namespace tolvex
