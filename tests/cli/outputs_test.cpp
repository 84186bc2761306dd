// The runner's files as a hostile or unlucky user meets them: planted and dangling links,
// links and hard links to tapes, devices and pipes as outputs, two runs writing one file,
// options naming one file twice, inputs that never end or hold too much, a closed input.
#include "app/bitmap_file.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::shell_quoted;

constexpr const char* save_program = "10 PRINT #3,\"SAVED\"\nSAVE \"P\"\n";

// Each test gets a temporary folder of its own, in which the runner works, so relative names in
// its arguments resolve there. The subfolder `elsewhere` holds the targets of links and shows
// writes that stray; it counts as one entry wherever a test counts what the folder holds.
class Outputs : public testing::Test {
  protected:
    // Must stay declared before `elsewhere`, whose initializer reads folder.path: members are
    // initialized in the order of their declaration.
    test::TempFolder folder;
    fs::path elsewhere = folder.path / "elsewhere";
    Outputs() { fs::create_directory(elsewhere); }

    void write(const fs::path& path, const std::string& text) {
        test::write_bytes(path, {text.begin(), text.end()});
    }
    std::string text_of(const fs::path& path) {
        const std::vector<uint8_t> bytes = test::file_bytes(path);
        return {bytes.begin(), bytes.end()};
    }
    // `input` becomes the runner's standard input, which `--type -` reads as the listing.
    ProgramRun run(const std::vector<std::string>& args, const std::string& input = {}) {
        return test::run_tolvex(folder.path, args, input);
    }
    std::string runner() { return shell_quoted(test::tolvex_run_path()); }
};

TEST_F(Outputs, APlantedLinkAtTheOldTemporaryNameIsNotFollowed) {
    write(elsewhere / "victim", "victim");
    // The target is relative to the link's own folder. A runner that opened out.prn.tolvex-new for
    // its unfinished output would write through it into the victim.
    fs::create_symlink("elsewhere/victim", folder.path / "out.prn.tolvex-new");
    const ProgramRun r =
        run({"--type", "-", "--printer", "out.prn", "--until-idle"}, "PRINT #3,\"PAPER\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_of(elsewhere / "victim"), "victim");
    // symlink_status does not follow links, so this also fails if the planted link itself was
    // renamed to out.prn.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path / "out.prn")));
    EXPECT_EQ(text_of(folder.path / "out.prn"), "PAPER\r");
}

TEST_F(Outputs, ADanglingLinkAsTheTapeIsRefusedAndNothingIsMadeElsewhere) {
    fs::create_symlink(elsewhere / "new.k7", folder.path / "dang.k7");
    const ProgramRun r = run({"--tape", "dang.k7", "--tape-writable", "--until-idle"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find((elsewhere / "new.k7").string()), std::string::npos) << r.err;
    // Opening a dangling link with permission to create would make the file it points to, so an
    // empty folder shows that the refusal came first.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::is_symlink(folder.path / "dang.k7"));
}

// The tape a link or a second name reaches is the one that gets the program.
TEST_F(Outputs, ALinkOrAHardLinkToATapeWritesTheTapeItself) {
    write(elsewhere / "real.k7", "");
    fs::create_symlink(elsewhere / "real.k7", folder.path / "link.k7");
    EXPECT_EQ(
        run({"--tape", "link.k7", "--tape-writable", "--type", "-", "--until-idle"}, save_program)
            .status,
        0);
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.k7"));
    EXPECT_TRUE(text_of(elsewhere / "real.k7").starts_with("TZP\r"));

    // Replacing second.k7 by a new file would cut it off from real.k7, which would keep program P
    // and drop to one link. Finding Q through the other name and a count of 2 shows that the
    // shared file itself was written.
    fs::create_hard_link(elsewhere / "real.k7", folder.path / "second.k7");
    EXPECT_EQ(run({"--tape", "second.k7", "--tape-writable", "--type", "-", "--until-idle"},
                  "NEW\n10 REM OTHER\nSAVE \"Q\"\n")
                  .status,
              0);
    EXPECT_TRUE(text_of(elsewhere / "real.k7").starts_with("TZQ\r"));
    EXPECT_EQ(fs::hard_link_count(elsewhere / "real.k7"), 2u);
}

TEST_F(Outputs, DevicesAndPipesAreWrittenAsTheyAre) {
    const ProgramRun r =
        run({"--type", "-", "--printer", "/dev/null", "--until-idle"}, "PRINT #3,\"GONE\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // The shell returns the status of wc, the last command of the pipe, so the runner's own is
    // kept in a file. The exact byte count also shows that nothing but the picture went to
    // standard output.
    const int status = test::run_shell(
        folder.path, "{ " + runner() +
                         " --until-idle --screenshot /dev/stdout; echo $? >status; }" +
                         " | wc -c >count");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text_of(folder.path / "status"), "0\n");
    EXPECT_EQ(std::stoul(text_of(folder.path / "count")), bmp_file_size);
}

// The first run holds the printer file while it runs; the second is refused at once and says
// so, and the file is the first run's whole output. The first run's trace goes into a pipe:
// the shell's open of it returns once the first run has opened its outputs, the printer
// first, and the first run cannot end before the trace, longer than any pipe holds, is read.
TEST_F(Outputs, TheSecondOfTwoRunsWritingOneFileIsRefusedAndSaysSo) {
    write(folder.path / "out.prn", "old\r");
    write(folder.path / "first.bas", "PRINT #3,\"FIRST\"\n");
    write(folder.path / "second.bas", "PRINT #3,\"SECOND\"\n");
    ASSERT_EQ(mkfifo((folder.path / "trace").c_str(), 0600), 0);
    // Descriptor 3 keeps the trace open but unread while the second run is tried. The cat has to
    // come before the wait, or the first run would stay blocked on a full pipe; `wait $!` then
    // makes the first run's status the shell's.
    const int status = test::run_shell(
        folder.path, runner() + " --type first.bas --printer out.prn --trace trace --until-idle " +
                         "2>first.err & exec 3<trace; " + runner() +
                         " --type second.bas --printer out.prn --until-idle 2>second.err; " +
                         "echo $? >second.status; cat <&3 >/dev/null; wait $!");
    EXPECT_EQ(status, 0) << text_of(folder.path / "first.err");
    EXPECT_EQ(text_of(folder.path / "second.status"), "1\n");
    EXPECT_NE(text_of(folder.path / "second.err").find("another program"), std::string::npos)
        << text_of(folder.path / "second.err");
    EXPECT_EQ(text_of(folder.path / "out.prn"), "FIRST\r");
}

TEST_F(Outputs, ANameAsLongAsTheSystemTakesIsWritten) {
    // Common Linux file systems take names of up to 255 bytes. This one fits with 250, but adding
    // a suffix such as .tolvex-new would make 261, so an unfinished file cannot be named that way.
    const std::string long_name(250, 'n');
    const ProgramRun r =
        run({"--type", "-", "--printer", long_name, "--until-idle"}, "PRINT #3,\"L\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_of(folder.path / long_name), "L\r");
}

TEST_F(Outputs, RootGivesAnotherUsersTapeBackToItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may write another user's file";
    write(folder.path / "theirs.k7", "");
    ASSERT_EQ(chown((folder.path / "theirs.k7").c_str(), 65534, 65534), 0);
    EXPECT_EQ(
        run({"--tape", "theirs.k7", "--tape-writable", "--type", "-", "--until-idle"}, save_program)
            .status,
        0);
    // A file newly made by root would belong to user 0, so finding 65534 shows that the tape kept
    // its owner or was given back.
    struct stat st {};
    ASSERT_EQ(stat((folder.path / "theirs.k7").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_TRUE(text_of(folder.path / "theirs.k7").starts_with("TZP\r"));
}

// As an ordinary user, for whom the folder's permission counts: root writes any folder.
TEST_F(Outputs, AWritableTapeInAFolderThatIsNotIsWrittenInPlace) {
    const fs::path locked = folder.path / "locked";
    fs::create_directory(locked);
    write(locked / "t.k7", "");
    write(elsewhere / "save.bas", save_program);
    // The run may be under user 65534, who has to pass through these folders, read the program,
    // write the tape and create err in `elsewhere`.
    for (const fs::path& p : {folder.path, elsewhere, locked / "t.k7", elsewhere / "save.bas"})
        fs::permissions(p, fs::perms::all);
    // Without write permission on the folder, its files can still be written but none can be
    // created, renamed or removed there. Replacing the tape by a new file is therefore impossible,
    // and err has to go elsewhere.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string as_user =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Tried first because the runner may lie under a folder closed to user 65534, which would look
    // like a failure to write the tape.
    if (!as_user.empty() && test::run_shell(locked, as_user + "test -x " + runner()) != 0)
        GTEST_SKIP() << "the runner is out of an ordinary user's reach here";
    const int status = test::run_shell(
        locked, as_user + runner() + " --type ../elsewhere/save.bas --tape t.k7 --tape-writable " +
                    "--until-idle 2>../elsewhere/err");
    // Write permission comes back before the checks, since an ordinary user could not otherwise
    // remove the tape from this folder.
    fs::permissions(locked, fs::perms::all);
    EXPECT_EQ(status, 0) << text_of(elsewhere / "err");
    EXPECT_TRUE(text_of(locked / "t.k7").starts_with("TZP\r"));
    EXPECT_EQ(test::folder_entries(locked).size(), 1u);
}

TEST_F(Outputs, OneFileNamedForTwoRolesIsRefusedBeforeTheRun) {
    write(folder.path / "t.k7", "TZOLD\r");
    write(folder.path / "prog.bas", "NEW\n");
    fs::create_symlink("t.k7", folder.path / "link.k7");
    fs::create_hard_link(folder.path / "prog.bas", folder.path / "again.bas");
    // The names are spelled differently on purpose: a leading ./, a symbolic link and a hard link
    // must be seen as one file. x and new.txt do not exist yet, so there the clash has to be found
    // without a file to look at.
    const std::vector<std::vector<std::string>> clashes = {
        {"--tape", "t.k7", "--tape-writable", "--printer", "t.k7"},
        {"--type", "prog.bas", "--printer", "./prog.bas"},
        {"--printer", "x", "--screenshot", "x"},
        {"--printer", "new.txt", "--screenshot", "./new.txt"},
        {"--tape", "link.k7", "--screenshot", "t.k7"},
        {"--type", "again.bas", "--load", "prog.bas@0x2000"},
    };
    for (std::vector<std::string> args : clashes) {
        args.push_back("--until-idle");
        const ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
    }
    EXPECT_EQ(text_of(folder.path / "t.k7"), "TZOLD\r");
    EXPECT_EQ(text_of(folder.path / "prog.bas"), "NEW\n");
    // The five are elsewhere, t.k7, prog.bas, link.k7 and again.bas: neither x nor new.txt was
    // created by a refused run.
    EXPECT_EQ(test::folder_entries(folder.path).size(), 5u);
}

TEST_F(Outputs, InputsThatHoldTooMuchOrNeverEndAreRefusedAtOnce) {
    write(folder.path / "huge.bin", ""); // made larger without a byte on the disk
    // The size is beyond 2147483647, so finding it in the message also shows that it was not cut
    // to a signed 32-bit number.
    fs::resize_file(folder.path / "huge.bin", 3'000'000'000);
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // --load turns /dev/zero away for its kind, before its endless content matters. --type also
    // takes pipes, so there the refusal comes from the amount, and the message names 16777216
    // bytes, which is 16 * 1024 * 1024.
    const Case cases[] = {
        {{"--load", "huge.bin@0x2000"}, "3000000000"},
        {{"--load", "/dev/zero@0x2000"}, "'/dev/zero': it is not a regular file"},
        {{"--type", "/dev/zero"}, "16777216"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--until-idle");
        const ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << c.args[1];
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST_F(Outputs, AClosedStandardInputIsRefused) {
    // `<&-` closes descriptor 0, which is not the same as an empty input: the next file the runner
    // opens could get the number 0 and be taken for the listing.
    const int status = test::run_shell(folder.path, runner() + " --type - --until-idle <&- 2>err");
    EXPECT_EQ(status, 2);
    EXPECT_NE(text_of(folder.path / "err").find("standard input"), std::string::npos);
}

// The printer output waits in its own file's replacement: nothing is made elsewhere, not even
// where TMPDIR points.
TEST_F(Outputs, ThePrinterOutputIsStagedNowhereElse) {
    // TMPDIR is set for the runner alone and is relative to its working folder, so it points at
    // the `elsewhere` checked below.
    const int status =
        test::run_shell(folder.path, "printf 'PRINT #3,\"P\"\\n' | TMPDIR=elsewhere " + runner() +
                                         " --type - --printer out.prn --until-idle");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(text_of(folder.path / "out.prn"), "P\r");
    // The two are elsewhere and out.prn, so no unfinished file stays beside the output.
    EXPECT_EQ(test::folder_entries(folder.path).size(), 2u);
}

TEST_F(Outputs, ALastLineWithoutALineEndIsEntered) {
    const ProgramRun r = run({"--type", "-", "--until-idle", "--screen"}, "PRINT 6*7");
    EXPECT_EQ(r.status, 0);
    // The 42 appears only if the line was entered; had it just been typed, the screen would stop
    // at PRINT 6*7.
    EXPECT_NE(r.out.find("PRINT 6*7\n42\nREADY\n"), std::string::npos) << r.out;
}

} // namespace
} // namespace tolvex
