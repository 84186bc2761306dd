// The command line: help, version, and every kind of bad input refused before the run with
// one line that names the option.
#include "app/release.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvex {
namespace {

using test::run_tolvex;

// The unknown option after --help must not matter: help still ends with status 0 and an empty
// error output.
TEST(Options, HelpListsEveryOptionAndVersionIsTheRelease) {
    const test::TempFolder folder;
    const test::ProgramRun help = run_tolvex(folder.path, {"--help", "--bogus"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option :
         {"--rom 8k|14k", "--ram 16k|32k", "--type FILE", "--batch 1|40", "--tape FILE",
          "--tape-writable", "--printer FILE", "--load FILE@ADDR", "--cycles N", "--until-idle",
          "--screen", "--screenshot FILE", "--stop-on-invalid", "--version", "--load-state FILE",
          "--save-state FILE"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run_tolvex(folder.path, {"-h"}).out, help.out);
    const test::ProgramRun version = run_tolvex(folder.path, {"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tolvex-run " + std::string(release_version()) + "\n");
}

// Every long option of the help is in the manual page, written as roff writes it.
TEST(Options, TheManualPageNamesEveryOptionOfTheHelp) {
    const test::TempFolder folder;
    const std::string help = run_tolvex(folder.path, {"--help"}).out;
    const std::vector<uint8_t> page = test::file_bytes(TOLVEX_RUN_MAN_PAGE);
    const std::string man(page.begin(), page.end());
    // An unreadable or empty page stops the test here, not with one failure for each option.
    ASSERT_FALSE(man.empty());
    std::size_t at = 0;
    int named = 0;
    // Finds options by the two spaces and two dashes before them in the help. After the four
    // characters are skipped, the name runs to the next space or line end, so "  --tape-writable"
    // gives "tape-writable".
    while ((at = help.find("  --", at)) != std::string::npos) {
        at += 4;
        const std::string name = help.substr(at, help.find_first_of(" \n", at) - at);
        // Each dash is written as a backslash and a dash in the page, so "tape-writable" is
        // searched for as "\-\-tape\-writable".
        std::string roff = "\\-\\-";
        for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        // The space or line end after the name keeps "--tape" from being satisfied by
        // "--tape-writable".
        EXPECT_TRUE(man.find(roff + " ") != std::string::npos ||
                    man.find(roff + "\n") != std::string::npos)
            << name;
        ++named;
    }
    // Guards the search itself: if the layout of the help changed and the loop found little or
    // nothing, the test would otherwise pass without checking much.
    EXPECT_GT(named, 25);
}

// One command line that must be refused. The named text is looked up anywhere in the message, so
// it may be just the option or a longer part of the wording.
struct BadCommandLine {
    std::vector<std::string> args;
    std::string named; // what the message must name
};

void PrintTo(const BadCommandLine& c, std::ostream* os) {
    for (const std::string& arg : c.args) *os << arg << " ";
}

class BadOptions : public testing::TestWithParam<BadCommandLine> {};

TEST_P(BadOptions, EndWithStatusTwoAndOneLineNamingTheOption) {
    const test::TempFolder folder;
    // Two bytes are enough to overrun memory in the table below: loaded at 0xFFFF, the second
    // would fall at 0x10000.
    test::write_bytes(folder.path / "two.bin", {1, 2});
    test::write_bytes(folder.path / "old.txt", {'o', 'l', 'd'});
    std::vector<std::string> args = GetParam().args;
    // Every case also asks for a printer file and the screen. A refusal that came too late would
    // show as a changed old.txt or as text on the standard output.
    args.insert(args.begin(), {"--printer", "old.txt", "--screen"});
    const test::ProgramRun run = run_tolvex(folder.path, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("tolvex-run: ")) << run.err;
    // Exactly one line break means one message, even where several options could be complained
    // about.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(test::file_bytes(folder.path / "old.txt"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // The two files are those written above. This matters for the case with new.k7 and
    // --tape-writable, where the missing --type file must be noticed before a new tape is created.
    EXPECT_EQ(test::folder_entries(folder.path).size(), 2u); // nothing made, nothing left
}

// Numbers are tried just past their limits and in forms that parse only in part: $10000 is 65536,
// one above the highest address, 99999999999999999999 does not fit in 64 bits, and "8192x" and
// "2e9" start with valid digits. "." stands for a path that exists but is a folder. The last case
// is valid except that nothing says when the run should end, so the message must offer the options
// that do.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadOptions,
    testing::Values(BadCommandLine{{"--until-idle", "--bogus"}, "'--bogus'"},
                    BadCommandLine{{"--until-idle", "-x"}, "'-x'"},
                    BadCommandLine{{"--until-idle", "listing.bas"}, "'listing.bas'"},
                    BadCommandLine{{"--until-idle", "--rom", "64k"}, "--rom: '64k'"},
                    BadCommandLine{{"--until-idle", "--ram=48k"}, "--ram: '48k'"},
                    BadCommandLine{{"--until-idle", "--batch", "10"}, "--batch: '10'"},
                    BadCommandLine{{"--until-idle", "--rom"}, "--rom needs a value"},
                    BadCommandLine{{"--until-idle", "--screen=yes"}, "--screen takes no value"},
                    BadCommandLine{{"--cycles", "0"}, "--cycles: count '0' is not a number from 1"},
                    BadCommandLine{{"--cycles", "-5"}, "--cycles: count '-5'"},
                    BadCommandLine{{"--cycles", "99999999999999999999"}, "--cycles"},
                    BadCommandLine{{"--cycles", "2e9"}, "--cycles: count '2e9'"},
                    BadCommandLine{{"--cycles", ""}, "--cycles: count ''"},
                    BadCommandLine{{"--until-idle", "--load", "two.bin"}, "--load"},
                    BadCommandLine{{"--until-idle", "--load", "two.bin@8192x"},
                                   "--load: address '8192x' is not a number from 0 to 65535"},
                    BadCommandLine{{"--until-pc", "$10000"}, "--until-pc: address '$10000'"},
                    BadCommandLine{{"--until-idle", "--dump", "d.bin@$10-$5"},
                                   "--dump: the range '$10-$5' ends before it starts"},
                    BadCommandLine{{"--until-idle", "--dump", "d.bin@16"}, "--dump: 'd.bin@16'"},
                    BadCommandLine{{"--until-idle", "--trace-from", "0xC000"},
                                   "--trace-from and --trace-limit need --trace"},
                    BadCommandLine{{"--until-idle", "--trace", "t.txt", "--trace-limit", "0"},
                                   "--trace-limit: count '0'"},
                    BadCommandLine{{"--until-text", ""}, "--until-text: an empty text"},
                    BadCommandLine{{"--check", ".", "--screen"}, "--check takes no other option"},
                    BadCommandLine{{"--until-idle", "--expect-printer", "."},
                                   "--expect-printer: cannot read '.'"},
                    BadCommandLine{{"--until-idle", "--load", "two.bin@0x10000"}, "--load"},
                    BadCommandLine{{"--until-idle", "--load", "two.bin@0xFFFF"}, "--load"},
                    BadCommandLine{{"--until-idle", "--load", "none.bin@0x2000"}, "--load"},
                    BadCommandLine{{"--until-idle", "--type", "none.bas"}, "--type"},
                    BadCommandLine{{"--until-idle", "--type", "."}, "--type"},
                    BadCommandLine{{"--until-idle", "--tape", "none.k7"}, "--tape"},
                    BadCommandLine{{"--until-idle", "--tape-writable"}, "--tape-writable"},
                    BadCommandLine{{"--until-idle", "--tape", "new.k7", "--tape-writable", "--type",
                                    "none.bas"},
                                   "--type"},
                    BadCommandLine{{"--screen"}, "--cycles N, --until-idle, --until-text"}));

} // namespace
} // namespace tolvex
