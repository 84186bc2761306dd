/*
 * Pins down how a help text becomes the lines of a list, and what the help window receives for a
 * language and a kind of help. The first tests feed small texts to help_list_lines and compare
 * whole results: indent, rules, empty lines and the length limit. The later ones check the title,
 * font and lines from help_window_content, and tie its keyboard help back to help_list_lines.
 */
#include "app/help_list.h"
#include "app/keyboard_help.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

const std::string rule = "    " + std::string(120, '-');

// The lambda at the end of the instantiation makes the name a part of the test's own name, so it
// must be unique and hold only letters, digits or underscores.
struct ListCase {
    const char* name;
    std::string text;
    Lines lines;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpList : public testing::TestWithParam<ListCase> {};

TEST_P(HelpList, OneIndentedEntryPerLine) {
    EXPECT_EQ(help_list_lines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HelpList,
    testing::Values(
        ListCase{"BlankPrefix", "Title\ntext\n", {"    Title", "    text"}},
        ListCase{"BackslashLineIsARule", "Title\n\\\ntext\n", {"    Title", rule, "    text"}},
        // Whatever follows the backslash, the line is a rule; a backslash further in is text.
        ListCase{"BackslashWithText", "\\ignored\na\\b\n", {rule, "    a\\b"}},
        ListCase{"EmptyLine", "a\n\nb\n", {"    a", "    ", "    b"}},
        ListCase{"OneEntryPerExtraLineFeed", "end\n\n\n", {"    end", "    ", "    "}},
        ListCase{"LastLineWithoutALineFeed", "a\nb", {"    a", "    b"}},
        ListCase{"EmptyText", "", {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(HelpList, LineKeepsAtMost1019Characters) {
    const std::string fits(1019, 'x');
    EXPECT_EQ(help_list_lines(fits + "\n"), Lines{"    " + fits});
    // The two characters over the limit are dropped, not carried to a line of their own, and the
    // next entry starts after the line feed. With the 4 blanks of indent the cut line has 4 + 1019
    // = 1023 characters.
    const Lines cut = help_list_lines(fits + "yz\nnext\n");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], "    " + fits);
    EXPECT_EQ(cut[0].size(), 1023u);
    EXPECT_EQ(cut[1], "    next");
}

TEST(HelpList, CutCountsCharactersAndNeverSplitsOne) {
    std::string accented;
    // In UTF-8 this letter takes two bytes, so the line is 2040 bytes long and 1019 letters, or
    // 2038 bytes, are kept. A limit counted in bytes would stop at byte 1019, in the middle of the
    // 510th letter.
    for (int i = 0; i < 1020; ++i) accented += "é";
    const Lines cut = help_list_lines(accented + "\n");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], "    " + accented.substr(0, 2 * 1019));
}

TEST(HelpWindow, GeneralHelpFollowsTheLanguageInAProportionalFont) {
    for (Language language : {Language::French, Language::English}) {
        const HelpWindowContent content =
            help_window_content(language, HelpKind::General, KeyboardMode::proteus_keys);
        EXPECT_FALSE(content.font.fixed_pitch);
        EXPECT_EQ(content.font.height, 18);
        EXPECT_EQ(content.font.width, 0);
    }
    EXPECT_EQ(
        help_window_content(Language::French, HelpKind::General, KeyboardMode::proteus_keys).title,
        " TOLVEX - Aide");
    EXPECT_EQ(
        help_window_content(Language::English, HelpKind::General, KeyboardMode::proteus_keys).title,
        " TOLVEX - Help");
    EXPECT_EQ(help_window_content(Language::English, HelpKind::General, KeyboardMode::proteus_keys)
                  .lines[0],
              "    Warning");
    EXPECT_EQ(help_window_content(Language::French, HelpKind::General, KeyboardMode::proteus_keys)
                  .lines[0],
              "    Avertissement");
}

TEST(HelpWindow, KeyboardHelpIsFrenchInEitherLanguageInAFixedPitchFont) {
    const HelpWindowContent english =
        help_window_content(Language::English, HelpKind::Keyboard, KeyboardMode::proteus_keys);
    EXPECT_EQ(english.title, " TOLVEX - Help");
    // Expected lines are derived from the keyboard text, so rewording that text does not break
    // this test.
    EXPECT_EQ(english.lines, help_list_lines(keyboard_help_text(KeyboardMode::proteus_keys)));
    EXPECT_EQ(english.lines,
              help_window_content(Language::French, HelpKind::Keyboard, KeyboardMode::proteus_keys)
                  .lines);
    EXPECT_TRUE(english.font.fixed_pitch);
    EXPECT_EQ(english.font.height, 14);
    EXPECT_EQ(english.font.width, 8);
}

} // namespace
} // namespace tolvex
