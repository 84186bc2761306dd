// The runner as a test tool: outputs compared with expected files, texts typed from the
// command line, runs that end on a text or an address, memory dumps, registers, traces, and
// a folder of programs checked at once.
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::ProgramRun;

// Checks the options that let the runner judge programs by itself: comparing outputs, stopping on
// a condition, and writing traces and dumps. Several tests first let the runner print a screen,
// store it as the expected file and then run again against it, so they do not depend on the exact
// greeting. A difference gives status 5 and leaves what was really seen in a file with .got added
// to the expected one's name, while the expected file stays untouched. A stop condition that is
// not met within its cycles gives status 4.
class TestTool : public testing::Test {
  protected:
    test::TempFolder folder;

    void write(const std::string& name, const std::string& text) {
        test::write_bytes(folder.path / name, {text.begin(), text.end()});
    }
    std::string text_of(const std::string& name) {
        const Bytes bytes = test::file_bytes(folder.path / name);
        return {bytes.begin(), bytes.end()};
    }
    bool exists(const std::string& name) { return fs::exists(folder.path / name); }
    ProgramRun run(const std::vector<std::string>& args, const std::string& input = {}) {
        return test::run_tolvex(folder.path, args, input);
    }
};

TEST_F(TestTool, ExpectComparesTheScreenAndLeavesTheDifferenceBesideTheFile) {
    const ProgramRun first = run({"--type-text", "PRINT 6*7", "--until-idle", "--screen"});
    ASSERT_EQ(first.status, 0);
    write("good.screen", first.out);
    // Stands for the remains of an earlier failed comparison; a run that matches has to remove it.
    write("good.screen.got", "stale");
    const ProgramRun good =
        run({"--type-text", "PRINT 6*7", "--until-idle", "--expect", "good.screen"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_FALSE(exists("good.screen.got"));

    // The expected screen is that of 6*7 while the run types 6*8, so both the typed line and the
    // result differ.
    write("bad.screen", first.out);
    const ProgramRun bad =
        run({"--type-text", "PRINT 6*8", "--until-idle", "--expect", "bad.screen"});
    EXPECT_EQ(bad.status, 5);
    EXPECT_EQ(text_of("bad.screen"), first.out);
    EXPECT_NE(text_of("bad.screen.got").find("\n48\n"), std::string::npos);
    // The head of a unified diff, with the expected file on the minus side and the .got file on
    // the plus side.
    EXPECT_NE(bad.err.find("--- bad.screen\n+++ bad.screen.got\n@@ "), std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("\n-PRINT 6*7\n-42\n+PRINT 6*8\n+48\n"), std::string::npos) << bad.err;

    // A file not yet written expects nothing: the first run shows what it should hold.
    const ProgramRun fresh = run({"--until-idle", "--expect", "new.screen"});
    EXPECT_EQ(fresh.status, 5);
    EXPECT_TRUE(exists("new.screen.got"));
    EXPECT_FALSE(exists("new.screen"));
}

TEST_F(TestTool, ExpectPrinterComparesWhatWasPrintedWithOrWithoutAPrinterFile) {
    const std::string listing = "10 PRINT #2,\"PAPER\"\nRUN\n";
    write("p.bas", listing);
    write("paper.expected", "PAPER\r");
    // The printer file and the comparison are used together here: each must get the whole output.
    const ProgramRun same = run({"--type", "p.bas", "--until-idle", "--expect-printer",
                                 "paper.expected", "--printer", "paper.txt"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(text_of("paper.txt"), "PAPER\r");
    EXPECT_FALSE(exists("paper.expected.got"));

    write("other.expected", "PAPYRUS\r");
    const ProgramRun other =
        run({"--type", "p.bas", "--until-idle", "--expect-printer", "other.expected"});
    EXPECT_EQ(other.status, 5);
    EXPECT_EQ(text_of("other.expected.got"), "PAPER\r");
    // The printed lines end in a carriage return, but the diff shows them as ordinary lines.
    EXPECT_NE(other.err.find("-PAPYRUS\n+PAPER\n"), std::string::npos) << other.err;
    // Printing one byte more than expected is a difference too.
    write("short.expected", "PAPE");
    EXPECT_EQ(run({"--type", "p.bas", "--until-idle", "--expect-printer", "short.expected"}).status,
              5);
}

TEST_F(TestTool, TypedTextsAndFilesAreTypedInTheirOrder) {
    write("two.bas", "PRINT 2\n");
    // After C++ has read the literal, the runner gets a backslash and n, which it types as a line
    // end, and two backslashes, which it types as one. The first text has no line end of its own
    // and must still be entered before the file is typed.
    const ProgramRun r = run({"--type-text", "PRINT 1", "--type", "two.bas", "--type-text",
                              "PRINT 3\\nPRINT \"A\\\\B\"", "--until-idle", "--screen"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("PRINT 1\n1\nREADY\nPRINT 2\n2\nREADY\nPRINT 3\n3\nREADY\n"
                         "PRINT \"A\\B\"\nA\\B\n"),
              std::string::npos)
        << r.out;
}

TEST_F(TestTool, ARunEndsOnATextOnTheScreenOrAnAddress) {
    // The word is typed in two halves, so the listing on the screen never contains DONE; only the
    // running program can put it there. As that program loops for ever, the text is also what ends
    // the run.
    const ProgramRun text = run({"--type-text", "10 PRINT \"DO\";\"NE\":GOTO 10", "--type-text",
                                 "RUN", "--until-text", "DONE", "--screen"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nDONE\n"), std::string::npos);

    const ProgramRun never =
        run({"--type-text", "PRINT 1", "--until-text", "NEVER", "--cycles", "3000000"});
    EXPECT_EQ(never.status, 4);
    EXPECT_EQ(never.err,
              "tolvex-run: --until-text: 'NEVER' was not on the screen after 3000000 cycles\n");

    // The key wait loop of the BASIC, reached at the end of its cold start.
    const ProgramRun pc = run({"--until-pc", "$C9CD", "--registers"});
    EXPECT_EQ(pc.status, 0) << pc.err;
    // The run stops with the program counter on the address itself, before the instruction there
    // is carried out.
    EXPECT_TRUE(pc.out.starts_with("PC=C9CD ")) << pc.out;
    // 4660 is decimal for $1234. It is not reached within the cycles allowed, which ends in status
    // 4.
    EXPECT_EQ(run({"--until-pc", "4660", "--cycles", "200000"}).status, 4);
}

// A loop of machine code called from BASIC, traced from its counter's start to its end; it
// then goes to the firmware's key wait, since its stack is no longer BASIC's to return on.
const std::string loop_program = std::string(
    "\x86\x10\x06\x8e\x1f\xff\xce\x12\x34\xc6\x00\x86\x03\x4a\x26\xfd\x01\x7e\xc9\xcd", 20);

// Registers are shown as the instruction leaves them, and PC is where it goes next. The branch at
// 020E has the offset FD, which is -3, so it leads from 0210 back to 020D. A goes 3, 2, 1, 0; at 0
// the Z flag turns CC from 10 to 14 and the branch falls through to 0210.
const char* const loop_trace[] = {
    "020B 8603      LDAA  #$03      PC=020D A=03 B=00 X=1234 SP=1FFF CC=10 HINZVC=010000",
    "020D 4A        DECA            PC=020E A=02 B=00 X=1234 SP=1FFF CC=10 HINZVC=010000",
    "020E 26FD      BNE   $020D     PC=020D A=02 B=00 X=1234 SP=1FFF CC=10 HINZVC=010000",
    "020D 4A        DECA            PC=020E A=01 B=00 X=1234 SP=1FFF CC=10 HINZVC=010000",
    "020E 26FD      BNE   $020D     PC=020D A=01 B=00 X=1234 SP=1FFF CC=10 HINZVC=010000",
    "020D 4A        DECA            PC=020E A=00 B=00 X=1234 SP=1FFF CC=14 HINZVC=010100",
    "020E 26FD      BNE   $020D     PC=0210 A=00 B=00 X=1234 SP=1FFF CC=14 HINZVC=010100",
};
// Each entry is the cost of the earlier of two lines, since the count is taken before an
// instruction runs: 2 for LDAA, 2 for DECA, 3 for BNE. Seven lines have six gaps, so the last
// branch has no entry.
const int loop_cycles[] = {2, 2, 3, 2, 3, 2}; // between one line and the next

TEST_F(TestTool, ATraceHasALinePerInstructionWithItsCycleCountAndRegisters) {
    write("loop.bin", loop_program);
    // 512 is 0x0200, where the file is loaded. The trace starts at the counter's LDAA, past the
    // five instructions that set up the registers, and ends before the NOP at 0x0210.
    const ProgramRun r = run({"--load", "loop.bin@0x0200", "--type-text", "CALL 512", "--trace",
                              "t.txt", "--trace-from", "0x020B", "--until-pc", "0x0210"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(text_of("t.txt"));
    std::vector<long long> cycles;
    std::size_t n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        // Stops at a line too many before it would be looked up beyond the end of the table.
        ASSERT_LT(n, std::size(loop_trace)) << line;
        std::istringstream fields(line);
        long long count = 0;
        fields >> count;
        cycles.push_back(count);
        // The cycle count takes up the first 13 columns. It is left out here because it depends on
        // the cold start and the typing before the call.
        EXPECT_EQ(line.substr(13), loop_trace[n]);
    }
    EXPECT_EQ(n, std::size(loop_trace));
    // Only the differences are compared, for the same reason. Writing i + 1 < size keeps the bound
    // right for an empty list, where size - 1 would wrap around to a huge number.
    for (std::size_t i = 0; i + 1 < cycles.size(); ++i)
        EXPECT_EQ(cycles[i + 1] - cycles[i], loop_cycles[i]) << i;

    // The limit ends the trace but not the run, which goes on until idle and returns 0.
    const ProgramRun limited = run({"--load", "loop.bin@512", "--type-text", "CALL 512", "--trace",
                                    "l.txt", "--trace-limit", "3", "--until-idle"});
    EXPECT_EQ(limited.status, 0);
    const std::string trace = text_of("l.txt");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3);
    EXPECT_EQ(limited.err, "tolvex-run: --trace: ended after 3 lines, as --trace-limit says\n");
}

TEST_F(TestTool, DumpsWriteMemoryAsItIsWithoutTouchingTheDevices) {
    write("loop.bin", loop_program);
    write("t.k7", "TZONE\rAB");
    // Ranges include their last address: 0x0213 - 0x0200 + 1 is 20, the length of the program, and
    // $801F - $8000 + 1 is 32. The last range is the single byte at the top of memory, where a
    // 16-bit address counted one further would wrap to 0.
    const ProgramRun r = run({"--load", "loop.bin@$200", "--tape", "t.k7", "--until-idle", "--dump",
                              "code.bin@0x0200-0x0213", "--dump", "io.bin@$8000-$801F", "--dump",
                              "top.bin@65535-65535"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_of("code.bin"), loop_program);
    EXPECT_EQ(text_of("io.bin").size(), 32u);
    EXPECT_EQ(text_of("top.bin").size(), 1u);
}

TEST_F(TestTool, CheckRunsAFolderAndSaysWhichProgramsPass) {
    fs::create_directory(folder.path / "progs");
    const ProgramRun good = run({"--type-text", "PRINT 6*7", "--until-idle", "--screen"});
    write("progs/good.bas", "PRINT 6*7\n");
    write("progs/good.screen", good.out);
    write("progs/bad.bas", "PRINT 6*8\n");
    // Given the good program's screen on purpose, so that this check fails.
    write("progs/bad.screen", good.out);
    write("progs/eight.bas", "PRINT 1\n");
    // Options for this one program; the line starting with # is skipped.
    write("progs/eight.opts", "# the other BASIC\n--rom 8k\n");
    const ProgramRun eight =
        run({"--rom", "8k", "--type-text", "PRINT 1", "--until-idle", "--screen"});
    write("progs/eight.screen", eight.out);

    const ProgramRun r = run({"--check", "progs"});
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.out, "FAIL bad: bad.screen line 4: expected 'PRINT 6*7', got 'PRINT 6*8'\n"
                     "ok eight\n"
                     "ok good\n"
                     "2 passed, 1 failed\n");
    EXPECT_TRUE(exists("progs/bad.screen.got"));
    // Without its .bas file the failed program is no longer counted, and the .got file still lying
    // there does not matter.
    fs::remove(folder.path / "progs/bad.bas");
    fs::remove(folder.path / "progs/bad.screen");
    EXPECT_EQ(run({"--check", "progs"}).status, 0);

    // This folder holds only the progs folder, which is not searched. Finding no program is an
    // error, so a mistyped folder cannot pass as a success.
    const ProgramRun none = run({"--check", "."});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--check: no NAME.bas in '.'"), std::string::npos);
}

} // namespace
} // namespace tolvex
