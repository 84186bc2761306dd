/*
 * Checks the general help text in English and French by cutting it into lines and reading its
 * layout back. A section is recognised by the lone backslash under its title, so the titles come
 * out of the text itself and are then compared with the expected list. The parameterised fixture
 * runs the same checks for both languages. Apart from titles and a few required phrases, the
 * wording is left free to change.
 */
#include "app/general_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text ended by a line feed counts as a line: "a\nb" gives just "a", and an empty text
    // gives no lines. A last line without its line feed would therefore go unseen by the checks
    // built on this.
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    return lines;
}

// Each section is its title, the rule line, then its text; the first line is the first title.
std::vector<std::string> section_titles(std::string_view text) {
    const std::vector<std::string> lines = lines_of(text);
    std::vector<std::string> titles;
    // Starts at 1 because a rule needs a line before it to serve as its title.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i] == "\\") titles.push_back(lines[i - 1]);
    return titles;
}

struct HelpCase {
    Language language;
    std::vector<std::string> titles;
    std::vector<std::string> facts; // things the user must be told
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << (c.language == Language::English ? "English" : "French");
}

class GeneralHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(GeneralHelp, HasItsSectionsInOrder) {
    const std::string_view text = general_help_text(GetParam().language);
    // Compares whole lists, so a missing, extra or moved section fails.
    EXPECT_EQ(section_titles(text), GetParam().titles);
    EXPECT_EQ(lines_of(text).front(), GetParam().titles.front());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
}

TEST_P(GeneralHelp, TellsWhatTheUserMustKnow) {
    const std::string_view text = general_help_text(GetParam().language);
    // The phrases may stand anywhere in the text, in whatever order; the streamed phrase tells
    // which one was missing.
    for (const std::string& fact : GetParam().facts)
        EXPECT_NE(text.find(fact), std::string_view::npos) << fact;
}

// Only the rule lines may begin with a backslash, or text would turn into a rule.
TEST_P(GeneralHelp, NoTextLineBeginsWithABackslash) {
    for (const std::string& line : lines_of(general_help_text(GetParam().language)))
        if (!line.empty() && line.front() == '\\') {
            EXPECT_EQ(line, "\\");
        }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GeneralHelp,
    testing::Values(
        HelpCase{Language::English,
                 {"Warning", "Keyboard shortcuts", "File menu", "Settings menu", "Debugger menu",
                  "Help menu", "Printer emulation", "Files"},
                 {"tolvex-printer.txt", "~/.config", "$XDG_CONFIG_HOME", "--user-folders", "#3,",
                  "#2,", "until the panic button", "tolvex01.bmp", "tolvex99.bmp", "Page Up",
                  "Page Down", "F9", "F12", "Escape is not a reset", "README.md"}},
        HelpCase{
            Language::French,
            {"Avertissement", "Raccourcis clavier", "Le menu Fichier", "Le menu Paramètres",
             "Le menu Mise au point", "Le menu Aide", "Emulation de l'imprimante", "Les fichiers"},
            {"tolvex-printer.txt", "~/.config", "$XDG_CONFIG_HOME", "--user-folders", "#3,", "#2,",
             "jusqu'au bouton de panique", "tolvex01.bmp", "tolvex99.bmp", "Page précédente",
             "Page suivante", "F9", "F12", "Echap n'est pas une réinitialisation", "README.md"}}));

} // namespace
} // namespace tolvex
