// The desktop program's command line.
#include "app/command_line.h"
#include "app/release.h"
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace tolvex {
namespace {

struct LineCase {
    std::vector<std::string> args;
    bool help, version, user_folders;
    std::optional<std::string> file;
    std::string error; // what the English message starts with, empty for none
};

// GoogleTest finds this overload by the argument's type and uses it to describe a case. The quotes
// keep an empty argument, or one with spaces, visible.
void PrintTo(const LineCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << "'" << a << "' ";
}

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, TakesOneFileAndItsOptions) {
    // The same arguments are always read in English here, so the expected errors can be written
    // out as plain text.
    const LineCase c = GetParam();
    const DesktopCommandLine line = read_desktop_command_line(c.args, Language::English);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.user_folders, c.user_folders);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.error, c.error);
}

// A double dash ends the options, so the name after it may begin with a dash, and a single dash
// counts as a file name too. When several things are wrong the first one is reported: with a.k7,
// b.k7 and c.k7 the file stays a.k7 and the error names b.k7, and with --bogus and -x only --bogus
// is named.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    testing::Values(LineCase{{}, false, false, false, std::nullopt, ""},
                    LineCase{{"game.k7"}, false, false, false, "game.k7", ""},
                    LineCase{{"--user-folders", "s.tvs"}, false, false, true, "s.tvs", ""},
                    LineCase{{"--", "-odd.k7"}, false, false, false, "-odd.k7", ""},
                    LineCase{{"-"}, false, false, false, "-", ""},
                    LineCase{{"-V"}, false, true, false, std::nullopt, ""},
                    LineCase{{"a.k7", "b.k7", "c.k7"},
                             false,
                             false,
                             false,
                             "a.k7",
                             "tolvex: one file at a time, not b.k7 too"},
                    LineCase{{"--bogus", "-x"},
                             false,
                             false,
                             false,
                             std::nullopt,
                             "tolvex: unknown option --bogus (see tolvex --help)"},
                    // Help is given whatever else is wrong.
                    LineCase{{"--bogus", "--help"},
                             true,
                             false,
                             false,
                             std::nullopt,
                             "tolvex: unknown option --bogus (see tolvex --help)"}));

TEST(CommandLineTexts, NameEveryOptionAndTheFoldersInBothLanguages) {
    for (const Language language : {Language::French, Language::English}) {
        const std::string help = desktop_help_text(language);
        for (const char* named :
             {"--user-folders", "-h, --help", "-V, --version", "$XDG_CONFIG_HOME"})
            EXPECT_NE(help.find(named), std::string::npos) << named;
        EXPECT_NE(help.find(application_id()), std::string::npos);
        // A placeholder left in the text would mean that the application's name had not been
        // filled in.
        EXPECT_EQ(help.find("%s"), std::string::npos);
    }
    // The French message is checked whole, including the space that French puts before a colon.
    EXPECT_EQ(read_desktop_command_line({"-q"}, Language::French).error,
              "tolvex : option inconnue -q (voir tolvex --help)");
    EXPECT_EQ(desktop_version_text(), "tolvex " + std::string(release_version()) + "\n");
}

// Each option that a line of the help starts with, as roff writes it: "--help" is "\-\-help".
std::vector<std::string> help_options_in_roff() {
    std::vector<std::string> options;
    std::istringstream lines(desktop_help_text(Language::English));
    for (std::string line; std::getline(lines, line);) {
        // Option lines are recognised by two spaces and a dash; other lines of the help are passed
        // over.
        if (!line.starts_with("  -")) continue;
        // The search for the next double space starts after the indent and finds the gap before
        // the description. A line such as "  -h, --help   text" is cut to "  -h, --help" and then
        // split into two words. With no such gap the whole line is taken.
        std::istringstream words(line.substr(0, line.find("  ", 2)));
        for (std::string word; words >> word;) {
            if (word.back() == ',') word.pop_back();
            std::string roff;
            // Each dash becomes a backslash and a dash, while other characters are copied as they
            // are.
            for (const char c : word) roff += c == '-' ? std::string("\\-") : std::string(1, c);
            options.push_back(roff);
        }
    }
    return options;
}

TEST(CommandLineTexts, TheManualPagesNameEveryOptionOfTheHelp) {
    const std::vector<std::string> options = help_options_in_roff();
    // The five are --user-folders, -h, --help, -V and --version. The count guards the parsing
    // above: if the layout of the help changed and no option were found, the loops below would
    // pass without checking anything. A new option needs this number raised and an entry in both
    // manual pages.
    EXPECT_EQ(options.size(), 5u);
    for (const char* page : {"/tolvex.1.in", "/fr/tolvex.1.in"}) {
        const std::vector<uint8_t> bytes = test::file_bytes(std::string(TOLVEX_MAN_FOLDER) + page);
        const std::string man(bytes.begin(), bytes.end());
        // Stopping here gives one clear failure for an empty page instead of one for each option.
        ASSERT_FALSE(man.empty()) << page;
        for (const std::string& option : options) {
            // A match counts only if no letter follows it; otherwise the search resumes one
            // character further on. Indexing just past a match at the very end is allowed, since a
            // string yields a null character there. The cast is needed because isalpha must not be
            // given a negative char, which bytes of accented text can be.
            std::size_t at = man.find(option);
            while (at != std::string::npos &&
                   std::isalpha(static_cast<unsigned char>(man[at + option.size()])))
                at = man.find(option, at + 1); // "\-h" in "\-help" is not it
            EXPECT_NE(at, std::string::npos) << page << " " << option;
        }
    }
}

} // namespace
} // namespace tolvex
