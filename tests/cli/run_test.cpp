// Whole runs of tolvex-run: typing a listing, the screen, the printer file, the tape, the
// warnings, the ends of a run and what is left when an output cannot be written.
#include "app/bitmap_file.h"
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tolvex {
namespace {

using Bytes = std::vector<uint8_t>;
using test::file_bytes;
using test::ProgramRun;

// A count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Each test gets a fixture of its own, and the program runs in its folder. So a bare name such as
// "paper.txt" in the arguments and the same name given to write() or text_of() mean one file.
class Run : public testing::Test {
  protected:
    test::TempFolder folder;

    // The characters are handed on as bytes, so a test decides itself between CR, LF and CR LF.
    void write(const std::string& name, const std::string& text) {
        test::write_bytes(folder.path / name, {text.begin(), text.end()});
    }
    std::string text_of(const std::string& name) {
        const Bytes bytes = file_bytes(folder.path / name);
        return {bytes.begin(), bytes.end()};
    }
    // Without the second argument the program gets empty input; tests that pass "--type -" put the
    // text to type there.
    ProgramRun run(const std::vector<std::string>& args, const std::string& input = {}) {
        return test::run_tolvex(folder.path, args, input);
    }
};

// RUN ends with a line feed like the other lines, so it is entered and the program starts without
// a further key.
const std::string listing = "10 FOR I=1 TO 3\n20 PRINT \"Line\";I\n30 NEXT I\nRUN\n";

// The whole screen, row by row: 3 rows of greeting, 4 of echoed typing, 4 of output and READY,
// then 5 empty ones make 16. The listing's text is repeated here because the screen echoes what is
// typed.
const std::string listing_screen = "TOLVEX OPEN BASIC 14K\n31231 BYTES FREE\nREADY\n"
                                   "10 FOR I=1 TO 3\n20 PRINT \"Line\";I\n30 NEXT I\nRUN\n"
                                   "Line1\nLine2\nLine3\nREADY\n" +
                                   repeated("\n", 5);

// The batch is text because it goes straight onto the command line.
struct Typing {
    std::string line_end;
    std::string batch;
    bool from_standard_input;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Typing.
// It makes a failing case readable, with the line end spelled out instead of printed raw.
void PrintTo(const Typing& c, std::ostream* os) {
    *os << (c.line_end == "\n" ? "LF" : "CR LF") << " batch " << c.batch
        << (c.from_standard_input ? " from standard input" : "");
}

// Run is already a testing::Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class TypedListing : public Run, public testing::WithParamInterface<Typing> {};

TEST_P(TypedListing, RunsAndTheScreenShowsIt) {
    const Typing& c = GetParam();
    std::string text;
    // Each line feed becomes the line end of the case, so "RUN\n" turns into "RUN\r\n" for CR LF.
    // The expected screen is the same for every case: neither the line end nor the batch size may
    // show.
    for (const char k : listing) text += k == '\n' ? c.line_end : std::string(1, k);
    write("listing.bas", text);
    // The file is written in every case, but with "-" the text comes through standard input.
    // Otherwise the input is empty, so the typing can come from nowhere but the file.
    const ProgramRun r = run({"--type", c.from_standard_input ? "-" : "listing.bas", "--batch",
                              c.batch, "--until-idle", "--screen"},
                             c.from_standard_input ? text : "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, listing_screen);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, TypedListing,
                         testing::Values(Typing{"\n", "40", false}, Typing{"\r\n", "1", false},
                                         Typing{"\n", "1", true}));

// The listing reaches the file with CR after each line and the typed x as a capital. PRINT 5 goes
// to the screen, so the exact comparison also proves that no 5 and nothing of the earlier text is
// in the file.
TEST_F(Run, ListOnChannelThreeGoesIntoThePrinterFileWhichItReplaces) {
    write("paper.txt", "an earlier run's output\r");
    const ProgramRun r = run({"--type", "-", "--until-idle", "--printer", "paper.txt"},
                             "10 PRINT \"Hi\"\n20 REM x\nLIST #3,\nPRINT 5\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(text_of("paper.txt"), "10 PRINT \"Hi\"\r20 REM X\r");
}

// The text comes through standard input so that the test puts no file in the folder itself, and an
// empty folder means the run wrote nothing.
TEST_F(Run, WithoutPrinterFileNoPrinterOutputIsWritten) {
    const ProgramRun r = run({"--type", "-", "--until-idle"}, "LIST #3,\nPRINT #2,\"X\"\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test::folder_entries(folder.path).empty());
}

TEST_F(Run, SaveIntoAWritableTapeThenLoadItInASecondRun) {
    const ProgramRun save =
        run({"--tape", "new.k7", "--tape-writable", "--type", "-", "--until-idle"},
            "10 PRINT \"From tape\"\nSAVE \"DEMO\"\n");
    EXPECT_EQ(save.status, 0);
    EXPECT_EQ(save.err, "");
    EXPECT_TRUE(text_of("new.k7").starts_with("TZDEMO\rB"));

    // A separate process without --tape-writable: the program can come from nowhere but the tape
    // file, and loading needs no write access.
    const ProgramRun load = run({"--tape", "new.k7", "--type", "-", "--until-idle", "--screen"},
                                "LOAD \"DEMO\"\nRUN\n");
    EXPECT_EQ(load.status, 0);
    EXPECT_EQ(load.err, "");
    EXPECT_NE(load.out.find("RUN\nFrom tape\nREADY\n"), std::string::npos) << load.out;
}

// The text is the bare message; the test adds the program's prefix and the line end.
struct Warning {
    const char* typed;
    const char* text;
};

void PrintTo(const Warning& c, std::ostream* os) {
    *os << c.text;
}

class Warnings : public Run, public testing::WithParamInterface<Warning> {};

// A warning fails the run with a status of its own, unless the run says it expects them.
TEST_P(Warnings, GoToStandardErrorOnceAndTheTapeStaysAsItWas) {
    write("old.k7", "TZONE\rB");
    // Both passes use the same tape, so the checks after the loop cover them together. Each typed
    // text provokes its warning twice, with two SAVEs or two LOADs, yet standard error must hold
    // it once.
    for (const bool expected : {false, true}) {
        std::vector<std::string> args = {"--tape", "old.k7", "--type", "-", "--until-idle"};
        if (expected) args.push_back("--warnings-ok");
        const ProgramRun r = run(args, GetParam().typed);
        EXPECT_EQ(r.status, expected ? 0 : 6);
        EXPECT_EQ(r.err, std::string("tolvex-run: ") + GetParam().text + "\n");
    }
    EXPECT_EQ(text_of("old.k7"), "TZONE\rB");
    // The tape is the one file left, so no temporary copy stays behind either.
    EXPECT_EQ(test::folder_entries(folder.path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tape, Warnings,
    testing::Values(Warning{"10 END\nSAVE \"A\"\nSAVE \"B\"\n", "K7 is write protected"},
                    Warning{"LOAD \"X\"\nLOAD \"Y\"\n", "End of tape. Please rewind."}));

// Typed as the last line: while text is left to type, the keyboard simulation runs the
// processor itself and steps over undefined opcodes, as in the desktop program.
TEST_F(Run, AnIllegalOpcodeEndsTheRunOnlyWithStopOnInvalid) {
    // When the first byte is stepped over, the RTS returns to BASIC and READY appears. When the
    // run stops at it, the row below CALL stays empty, which is what the two screen checks tell
    // apart.
    test::write_bytes(folder.path / "code.bin", {0x02, 0x39}); // undefined, RTS
    const std::vector<std::string> args{"--load", "code.bin@0x7000", "--type",
                                        "-",      "--until-idle",    "--screen"};
    const ProgramRun goes_on = run(args, "CALL $7000\n");
    EXPECT_EQ(goes_on.status, 0);
    EXPECT_EQ(goes_on.err, "");
    EXPECT_NE(goes_on.out.find("\nCALL $7000\nREADY\n"), std::string::npos) << goes_on.out;

    std::vector<std::string> stopping = args;
    stopping.push_back("--stop-on-invalid");
    const ProgramRun stops = run(stopping, "CALL $7000\n");
    EXPECT_EQ(stops.status, 3);
    EXPECT_EQ(stops.err, "tolvex-run: Illegal 6800 operation code\n");
    EXPECT_NE(stops.out.find("\nCALL $7000\n\n"), std::string::npos) << stops.out;
}

// 'A' is 65 and 'B' is 66, and the semicolon puts nothing between them, hence 6566. The two
// addresses also show that the bytes are stored in file order, going upwards.
TEST_F(Run, LoadedBytesAreInMemoryBeforeTheRun) {
    test::write_bytes(folder.path / "two.bin", {'A', 'B'});
    const ProgramRun r =
        run({"--load", "two.bin@0x7FFE", "--type", "-", "--until-idle", "--screen"},
            "PRINT PEEK($7FFE);PEEK($7FFF)\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n6566\nREADY\n"), std::string::npos) << r.out;
}

// Equal counts must give equal screens. The run with 50000 cycles more must differ, or the first
// comparison would also pass for a program that had stopped printing.
TEST_F(Run, CyclesEndTheRunAtTheSamePointEachTime) {
    const std::string counting = "10 PRINT A;:A=A+1:GOTO 10\nRUN\n";
    const std::vector<std::string> args{"--type", "-", "--cycles", "400000", "--screen"};
    const ProgramRun first = run(args, counting);
    const ProgramRun again = run(args, counting);
    const ProgramRun longer = run({"--type", "-", "--cycles", "450000", "--screen"}, counting);
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("RUN\n0123"), std::string::npos) << first.out;
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(longer.out, first.out);
}

TEST_F(Run, UntilIdleEndsWithStatusFourWhenTheCyclesRunOutFirst) {
    // The program never comes back to the keyboard, so the last line is never typed.
    const ProgramRun r = run({"--type", "-", "--until-idle", "--cycles", "2000000", "--screen"},
                             "10 GOTO 10\nRUN\nPRINT 1\n");
    // The status tells this end from a normal one, but the screen is still printed.
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err,
              "tolvex-run: --until-idle: the firmware was not waiting for a key after 2000000 "
              "cycles\n");
    EXPECT_NE(r.out.find("\nRUN\n"), std::string::npos);
}

TEST_F(Run, TheScreenshotIsAWholeBitmap) {
    const ProgramRun r = run({"--until-idle", "--screenshot", "shot.bmp"});
    EXPECT_EQ(r.status, 0);
    const Bytes bmp = file_bytes(folder.path / "shot.bmp");
    // A fatal check, because the lines below index into the bytes.
    ASSERT_EQ(bmp.size(), bmp_file_size);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
}

// The capitals in shot.PNG show that the case of the ending does not matter. The first 8 bytes are
// compared with the PNG signature, and the size is asserted first so that begin() + 8 stays in
// range. A refused name gives status 2 and leaves no file.
TEST_F(Run, TheScreenshotFormatComesFromItsNameAndAnUnknownOneIsRefused) {
    const ProgramRun png = run({"--until-idle", "--screenshot", "shot.PNG"});
    EXPECT_EQ(png.status, 0);
    const Bytes bytes = file_bytes(folder.path / "shot.PNG");
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8),
              (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    const ProgramRun jpg = run({"--until-idle", "--screenshot", "shot.jpg"});
    EXPECT_EQ(jpg.status, 2);
    EXPECT_EQ(jpg.err, "tolvex-run: --screenshot: 'shot.jpg' ends neither with .png nor with "
                       ".bmp\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "shot.jpg"));
}

// As ASCII, 99 and 117 would be c and u; the screen text must instead hold the upper half block
// and the box corner, next to each other on one row.
TEST_F(Run, TheScreenShowsTheSecondCharacterSetAsUnicode) {
    const ProgramRun r =
        run({"--type", "-", "--until-idle", "--screen"}, "CLS\nPRINT CHR$(99);CHR$(117)\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n\u2580\u2518\n"), std::string::npos) << r.out;
}

// A run stopped halfway and saved, then another from its state: the same end as one run.
TEST_F(Run, ARunGoesOnFromItsSavedState) {
    write("count.bas", "10 FOR I=1 TO 30\n20 PRINT I\n30 NEXT I\n40 SAVE \"N\"\nRUN\n");
    // Both tapes start as empty files, so after the runs they can be compared byte for byte.
    write("whole.k7", "");
    write("halves.k7", "");
    const ProgramRun whole = run({"--type", "count.bas", "--tape", "whole.k7", "--tape-writable",
                                  "--until-idle", "--screen"});
    ASSERT_EQ(whole.status, 0) << whole.err;

    const ProgramRun first = run({"--type", "count.bas", "--tape", "halves.k7", "--tape-writable",
                                  "--cycles", "4000000", "--save-state", "half.tvs"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The largest count of cycles, counted on from the state's own.
    const ProgramRun second =
        run({"--load-state", "half.tvs", "--tape", "halves.k7", "--tape-writable", "--until-idle",
             "--cycles", "9223372036854775807", "--screen", "--save-state", "half.tvs"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, whole.out);
    EXPECT_EQ(text_of("halves.k7"), text_of("whole.k7"));
    // Two empty tapes would also be equal, so this makes sure the SAVE took place.
    EXPECT_FALSE(text_of("whole.k7").empty());

    // Without --tape, the state's tape is only read: the SAVE finds it write-protected.
    const ProgramRun again =
        run({"--load-state", "half.tvs", "--type", "-", "--until-idle"}, "SAVE \"M\"\n");
    EXPECT_EQ(again.status, 6) << again.err;
    EXPECT_EQ(again.err, "tolvex-run: K7 is write protected\n");
    EXPECT_EQ(text_of("halves.k7"), text_of("whole.k7"));
}

TEST_F(Run, AStateThatCannotBeUsedIsRefusedBeforeTheRun) {
    write("not.tvs", "10 PRINT\n");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--load-state", "not.tvs"}, "'not.tvs': This file is not a TOLVEX state."},
        {{"--load-state", "none.tvs"},
         "'none.tvs': The state file cannot be read. (No such file or directory)"},
        {{"--load-state", "not.tvs", "--tape", "new.k7", "--tape-writable"},
         "'not.tvs': This file is not a TOLVEX state."},
    };
    for (const auto& [args, said] : cases) {
        std::vector<std::string> all = args;
        all.push_back("--until-idle");
        const ProgramRun r = run(all);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "tolvex-run: --load-state: " + said + "\n");
    }
    // The third case names a writable tape that does not exist yet; the refusal must come before
    // it is created.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "new.k7"));
    // The folder "no" does not exist, so the failure comes when the state is written. That is
    // status 1, against 2 for arguments refused at the start.
    const ProgramRun nowhere =
        run({"--until-idle", "--save-state", (folder.path / "no" / "s.tvs").string()});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("--save-state: cannot write"), std::string::npos) << nowhere.err;
}

TEST_F(Run, OutputsThatCannotBeWrittenLeaveTheirFilesAsTheyWere) {
    write("old.k7", "TZONE\rB");
    write("paper.txt", "old paper\r");
    std::string program;
    // Forty lines with 100 X each come to over 4000 bytes, so both the saved program and its
    // listing exceed the limit of 2000 below. big.bas is itself that long and must be written
    // before the limit is set.
    for (int line = 1; line <= 40; ++line)
        program += std::to_string(line) + " REM " + repeated("X", 100) + "\n";
    write("big.bas", program + "SAVE \"BIG\"\nLIST #3,\n");
    const test::FileSizeLimit full_disk(2000);
    if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
    const ProgramRun r = run({"--tape", "old.k7", "--tape-writable", "--printer", "paper.txt",
                              "--type", "big.bas", "--until-idle"});
    EXPECT_EQ(r.status, 1);
    // Both messages are expected: failing to write the tape must not keep the printer file from
    // being tried and reported.
    EXPECT_NE(r.err.find("--tape: cannot write the tape back to 'old.k7'"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--printer: cannot write 'paper.txt'"), std::string::npos) << r.err;
    EXPECT_EQ(text_of("old.k7"), "TZONE\rB");
    EXPECT_EQ(text_of("paper.txt"), "old paper\r");
    // The tape, the paper and big.bas: no half-written file is left beside them.
    EXPECT_EQ(test::folder_entries(folder.path).size(), 3u);
}

// The warning of the LOAD after the SAVE says when the tape holds the program.
TEST_F(Run, ATerminationSignalStillWritesTheOutputs) {
    // The GOTO is stored first and started by the last line, after SAVE and LOAD have been carried
    // out. From then on the program loops, so the firmware never becomes idle, and the huge cycle
    // count leaves the signal to end the run.
    write("loop.bas", "10 GOTO 10\nSAVE \"LOOP\"\nLOAD\nRUN\n");
    test::BackgroundRun run(folder.path,
                            {"--tape", "new.k7", "--tape-writable", "--type", "loop.bas",
                             "--until-idle", "--cycles", "9000000000000000000"},
                            {}, test::BackgroundRun::Read::err);
    std::string said;
    // An empty line means there is no more to read, so a runner that ends early fails the check
    // below instead of keeping the loop going.
    while (!(said = run.line()).empty() && said.find("End of tape") == std::string::npos) {}
    ASSERT_NE(said, "") << "the runner never said it had read the tape to its end";
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    // 128 plus the signal's number, 15 for SIGTERM: 143, as shells report it.
    EXPECT_EQ(run.wait(), 128 + 15);
    EXPECT_TRUE(text_of("new.k7").starts_with("TZLOOP\r")) << text_of("new.k7");
}

} // namespace
} // namespace tolvex
