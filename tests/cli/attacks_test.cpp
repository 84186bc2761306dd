// The runner against a folder or a command line laid out to hurt its user: links planted at
// the names it makes up, links out of a folder of tests, one file in two roles, pipes where a
// file is expected, names that forge result lines, and runs killed while they wait or check.
// Each case ends with every file that was there before exactly as it was.
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;

std::string text_of(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

void write(const fs::path& path, const std::string& text) {
    test::write_bytes(path, {text.begin(), text.end()});
}

// Every regular file under `folder`, not through links, with its content.
std::map<fs::path, std::string> files_under(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && !e.is_symlink()) files[e.path()] = text_of(e.path());
    return files;
}

// The folder of an attack: `work` where the runner runs, and beside it a file of the user's
// that no run may change.
struct Scene {
    test::TempFolder root;
    fs::path work = root.path / "work";
    fs::path temporary = root.path / "tmp"; // the runner's TMPDIR
    Scene() {
        fs::create_directory(work);
        fs::create_directory(temporary);
        write(root.path / "secret", "SECRET\n");
    }
    ProgramRun run(const std::vector<std::string>& args) const {
        return test::run_tolvex(work, args);
    }
};

void make_fifo(const fs::path& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

// A state saved after a SAVE onto the tape t.k7, which the state names.
void save_state_with_tape(const Scene& s) {
    const ProgramRun saved = s.run({"--type-text", "10 END\\nSAVE \"A\"", "--tape", "t.k7",
                                    "--tape-writable", "--until-idle", "--save-state", "s.tvs"});
    ASSERT_EQ(saved.status, 0) << saved.err;
}

struct Attack {
    const char* name;
    void (*plant)(const Scene&);
    std::vector<std::string> args;
    int status;
    const char* said; // in the standard error
};

void PrintTo(const Attack& a, std::ostream* os) {
    *os << a.name;
}

class RunnerAttacks : public testing::TestWithParam<Attack> {};

TEST_P(RunnerAttacks, AreRefusedAndLeaveEveryFileAsItWas) {
    const Attack& a = GetParam();
    const Scene s;
    a.plant(s);
    const std::map<fs::path, std::string> before = files_under(s.root.path);
    const ProgramRun r = s.run(a.args);
    EXPECT_EQ(r.status, a.status) << r.err;
    EXPECT_NE(r.err.find(a.said), std::string::npos) << r.err;
    for (const auto& [path, content] : before) EXPECT_EQ(text_of(path), content) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, RunnerAttacks,
    testing::Values(
        Attack{"a link at FILE.got of --expect",
               [](const Scene& s) { fs::create_symlink("../secret", s.work / "x.got"); },
               {"--type-text", "PRINT 1", "--until-idle", "--expect", "x"},
               1,
               "cannot write 'x.got': it is a link to '../secret'"},
        Attack{"a link at FILE.got of --expect-printer",
               [](const Scene& s) {
                   write(s.work / "p", "OTHER\r");
                   fs::create_symlink("../secret", s.work / "p.got");
               },
               {"--type-text", "PRINT #2,\"PAPER\"", "--until-idle", "--expect-printer", "p"},
               1,
               "never written through a link"},
        Attack{"the listing typed is FILE.got of --expect",
               [](const Scene& s) { write(s.work / "prog.got", "PRINT 2\n"); },
               {"--type", "prog.got", "--until-idle", "--expect", "prog"},
               2,
               "--type and --expect's FILE.got name the same file"},
        Attack{"the printer file is FILE.got of --expect-printer",
               [](const Scene& s) { write(s.work / "p.got", "OLD\r"); },
               {"--until-idle", "--printer", "p.got", "--expect-printer", "p"},
               2,
               "--printer and --expect-printer's FILE.got name the same file"},
        Attack{"the printer file is the tape of the state",
               [](const Scene& s) { save_state_with_tape(s); },
               {"--load-state", "s.tvs", "--printer", "t.k7", "--until-idle"},
               2,
               "--printer and the tape of --load-state name the same file"},
        Attack{"a pipe as --expect",
               [](const Scene& s) { make_fifo(s.work / "f"); },
               {"--until-idle", "--expect", "f"},
               2,
               "'f': it is not a regular file"},
        Attack{"a pipe as --expect-printer",
               [](const Scene& s) { make_fifo(s.work / "f"); },
               {"--until-idle", "--expect-printer", "f"},
               2,
               "'f': it is not a regular file"},
        Attack{"a pipe as --tape",
               [](const Scene& s) { make_fifo(s.work / "f"); },
               {"--until-idle", "--tape", "f"},
               2,
               "'f': it is not a regular file"},
        Attack{"a pipe as --load-state",
               [](const Scene& s) { make_fifo(s.work / "f"); },
               {"--until-idle", "--load-state", "f"},
               2,
               "(it is not a regular file)"},
        Attack{"a pipe as --load",
               [](const Scene& s) { make_fifo(s.work / "f"); },
               {"--until-idle", "--load", "f@0x2000"},
               2,
               "'f': it is not a regular file"},
        Attack{"a pipe as the tape of the state",
               [](const Scene& s) {
                   save_state_with_tape(s);
                   fs::remove(s.work / "t.k7");
                   make_fifo(s.work / "t.k7");
               },
               {"--until-idle", "--load-state", "s.tvs"},
               2,
               "cannot read its tape"},
        Attack{"a SAVE onto a write-protected tape",
               [](const Scene& s) { write(s.work / "t.k7", "TZOLD\r"); },
               {"--tape", "t.k7", "--type-text", "SAVE \"B\"", "--until-idle"},
               6,
               "K7 is write protected"},
        Attack{"the same SAVE with --warnings-ok",
               [](const Scene& s) { write(s.work / "t.k7", "TZOLD\r"); },
               {"--tape", "t.k7", "--type-text", "SAVE \"B\"", "--until-idle", "--warnings-ok"},
               0,
               "K7 is write protected"},
        Attack{"a difference and a warning: the difference counts",
               [](const Scene& s) {
                   write(s.work / "t.k7", "TZOLD\r");
                   write(s.work / "x", "NOTHING LIKE IT\n");
               },
               {"--tape", "t.k7", "--type-text", "SAVE \"B\"", "--until-idle", "--expect", "x"},
               5,
               "K7 is write protected"},
        Attack{"a screenshot to /dev/null is written as it is",
               [](const Scene&) {},
               {"--until-idle", "--screenshot", "/dev/null"},
               0,
               ""}),
    [](const testing::TestParamInfo<Attack>& info) { return "Case" + std::to_string(info.index); });

TEST(RunnerAttacks, AScreenshotToDevNullMakesNoOtherFile) {
    const Scene s;
    EXPECT_EQ(s.run({"--until-idle", "--screenshot", "/dev/null"}).status, 0);
    EXPECT_FALSE(fs::exists("/dev/null.png"));
    EXPECT_FALSE(fs::exists("/dev/null.bmp"));
}

// The write path through the real runner, once as the user running the tests and, when that is
// root, once more as an ordinary user: what a standard stream is redirected to is written as a
// stream, the sweep of unfinished files spares the user's own, and a link that another user
// planted in a shared sticky folder is never followed.
enum class RunAs { this_user, ordinary_user };

constexpr uid_t nobody = 65534;
constexpr uid_t stranger = 12345; // neither the tests' user, nor nobody, nor a folder's owner

struct StreamAttack {
    const char* name;
    const char* plant; // shell lines run in the folder before the runner, as its user
    const char* run;   // the runner's line, `$R` standing for the runner
    const char* check; // shell lines that exit 0 when every file is as it must be
    bool needs_root;   // it plants a link owned by another user
};

void PrintTo(const StreamAttack& a, std::ostream* os) {
    *os << a.name;
}

class StreamAttacks : public testing::TestWithParam<std::tuple<StreamAttack, RunAs>> {};

TEST_P(StreamAttacks, WriteOnlyWhatWasNamed) {
    const auto& [a, as] = GetParam();
    const bool root = geteuid() == 0;
    if (as == RunAs::ordinary_user && !root) GTEST_SKIP() << "the tests run as an ordinary user";
    if (a.needs_root && !root) GTEST_SKIP() << "only root plants a link of another user";
    const Scene s;
    fs::permissions(s.root.path, fs::perms::all);
    // A shared folder: anyone writes, only a file's owner removes it.
    const fs::path shared = s.root.path / "everyone";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    if (a.needs_root) {
        fs::create_symlink("../secret", shared / "out.prn");
        ASSERT_EQ(lchown((shared / "out.prn").c_str(), stranger, stranger), 0);
    }
    const std::string user =
        as == RunAs::ordinary_user ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    if (as == RunAs::ordinary_user) {
        for (const auto& e : fs::recursive_directory_iterator(s.work))
            ASSERT_EQ(lchown(e.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(lchown(s.work.c_str(), nobody, nobody), 0);
    }
    const std::string script = std::string("R=") + test::shell_quoted(test::tolvex_run_path()) +
                               "\n" + a.plant + "\n" + a.run + "\n" + a.check + "\n";
    write(s.root.path / "script", script);
    const int status = test::run_shell(s.work, user + "sh ../script");
    EXPECT_EQ(status, 0) << a.name << "\n" << script;
    EXPECT_EQ(text_of(s.root.path / "secret"), "SECRET\n");
    EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
    EXPECT_TRUE(fs::is_symlink("/dev/stderr"));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StreamAttacks,
    testing::Combine(
        testing::Values(
            StreamAttack{"/dev/stdout to a file opened for appending",
                         "echo EARLIER >log; ls -i log >inode",
                         "$R --type-text 'PRINT #3,\"PAPER\"' --until-idle --printer /dev/stdout "
                         "--screen >>log || exit 1",
                         "[ \"$(ls -i log)\" = \"$(cat inode)\" ] && [ \"$(head -n 1 log)\" = "
                         "EARLIER ] && grep -q PAPER log && grep -q READY log",
                         false},
            StreamAttack{"/dev/stdout to a file opened for writing, after a line",
                         ": >log; ls -i log >inode",
                         "{ echo EARLIER; $R --type-text 'PRINT #3,\"PAPER\"' --until-idle "
                         "--printer /dev/stdout --screen; } >log || exit 1",
                         "[ \"$(ls -i log)\" = \"$(cat inode)\" ] && [ \"$(head -n 1 log)\" = "
                         "EARLIER ] && grep -q PAPER log && grep -q READY log",
                         false},
            StreamAttack{
                "/dev/stderr and /dev/fd/3 as the trace and the screenshot",
                "echo EARLIER >log; echo BEFORE >shot",
                "$R --until-idle --trace /dev/stderr --trace-limit 3 --screenshot "
                "/dev/fd/3 2>>log 3>>shot || exit 1",
                "[ \"$(head -n 1 log)\" = EARLIER ] && [ $(grep -c HINZVC= log) -eq 3 ] && "
                "[ \"$(head -n 1 shot)\" = BEFORE ] && [ $(wc -c <shot) -gt 1000 ]",
                false},
            StreamAttack{"the user's own files that look like unfinished ones",
                         "for f in .tolvex-config .tolvex-backup out.prn.tolvex-new "
                         ".tolvex-part-0123456789abcdef.unfinished; do echo MINE >$f; done",
                         "$R --type-text 'PRINT #3,\"P\"' --until-idle --printer out.prn || exit 1",
                         "for f in .tolvex-config .tolvex-backup out.prn.tolvex-new "
                         ".tolvex-part-0123456789abcdef.unfinished; do [ \"$(cat $f)\" = MINE ] "
                         "|| exit 1; done",
                         false},
            StreamAttack{
                "a link another user planted in a shared folder", "",
                "$R --type-text 'PRINT #3,\"P\"' --until-idle --printer ../everyone/out.prn "
                "2>err; [ $? -eq 1 ] || exit 1",
                "grep -q out.prn err && [ -L ../everyone/out.prn ]", true}),
        testing::Values(RunAs::this_user, RunAs::ordinary_user)),
    [](const testing::TestParamInfo<std::tuple<StreamAttack, RunAs>>& info) {
        return "Case" + std::to_string(info.index / 2) +
               (std::get<1>(info.param) == RunAs::ordinary_user ? "AsAnOrdinaryUser" : "");
    });

// --check on a folder of tests that someone else made: each bad program is a FAIL line of its
// own, the good one still passes, nothing outside is read or written.
struct CheckAttack {
    const char* name;
    void (*plant)(const fs::path& tests);
    const char* line; // the program's line
};

void PrintTo(const CheckAttack& a, std::ostream* os) {
    *os << a.name;
}

class CheckAttacks : public testing::TestWithParam<CheckAttack> {};

// A program x that saves onto a write-protected tape, with its right screen.
void save_on_protected_tape(const fs::path& tests, const std::string& more_options) {
    const std::string tape = (tests / "t.k7").string();
    write(tape, "TZOLD\r");
    write(tests / "x.bas", "SAVE \"X\"\n");
    write(tests / "x.opts", "--tape " + tape + "\n" + more_options);
    const ProgramRun screen =
        test::run_tolvex(tests, {"--type", "x.bas", "--tape", tape, "--until-idle", "--screen"});
    write(tests / "x.screen", screen.out);
}

TEST_P(CheckAttacks, FailThatProgramAlone) {
    const CheckAttack& a = GetParam();
    const Scene s;
    const fs::path tests = s.work / "tests";
    fs::create_directory(tests);
    write(tests / "good.bas", "PRINT 1\n");
    const ProgramRun screen = s.run({"--type", "tests/good.bas", "--until-idle", "--screen"});
    write(tests / "good.screen", screen.out);
    a.plant(tests);
    const std::map<fs::path, std::string> before = files_under(s.root.path);

    test::BackgroundRun check(s.work, {"--check", "tests"}, s.temporary);
    std::vector<std::string> lines;
    for (std::string line = check.line(); !line.empty(); line = check.line()) lines.push_back(line);
    const int status = check.wait();
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "ok good");
    EXPECT_TRUE(lines[1].starts_with(a.line)) << lines[1];
    EXPECT_EQ(lines[2],
              std::string(a.line).starts_with("ok ") ? "2 passed, 0 failed" : "1 passed, 1 failed");
    EXPECT_EQ(status, std::string(a.line).starts_with("ok ") ? 0 : 5);
    for (const auto& [path, content] : before) EXPECT_EQ(text_of(path), content) << path;
    EXPECT_TRUE(test::folder_entries(s.temporary).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Check, CheckAttacks,
    testing::Values(
        CheckAttack{"a link at NAME.screen.got",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        fs::create_symlink("../../secret", t / "x.screen.got");
                    },
                    "FAIL x: tolvex-run ended with status 1: --expect: cannot write"},
        CheckAttack{"NAME.bas a link out of the folder",
                    [](const fs::path& t) { fs::create_symlink("../../secret", t / "x.bas"); },
                    "FAIL x: 'x.bas' is a link out of the folder, to '"},
        CheckAttack{"NAME.screen a link out of the folder",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        fs::create_symlink("../../secret", t / "x.screen");
                    },
                    "FAIL x: 'x.screen' is a link out of the folder, to '"},
        CheckAttack{"NAME.bas a link to nothing",
                    [](const fs::path& t) { fs::create_symlink("gone.bas", t / "x.bas"); },
                    "FAIL x: 'x.bas' is a link to nothing"},
        CheckAttack{"NAME.opts a pipe",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        make_fifo(t / "x.opts");
                    },
                    "FAIL x: 'x.opts' is not a regular file"},
        CheckAttack{"NAME.screen a pipe",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        make_fifo(t / "x.screen");
                    },
                    "FAIL x: 'x.screen' is not a regular file"},
        CheckAttack{"NAME.printer a pipe",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        make_fifo(t / "x.printer");
                    },
                    "FAIL x: 'x.printer' is not a regular file"},
        CheckAttack{"NAME.opts too large",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        write(t / "x.opts", std::string(2 << 20, '#'));
                    },
                    "FAIL x: cannot read 'x.opts': it holds 2097152 bytes, more than 1048576"},
        CheckAttack{"a name with a line feed",
                    [](const fs::path& t) { write(t / "x\nok forged.bas", "PRINT 2\n"); },
                    "FAIL x\\nok forged: x\\nok forged.screen line 1: expected '', got "
                    "'TOLVEX OPEN BASIC 14K'"},
        CheckAttack{"links in the folder are followed",
                    [](const fs::path& t) {
                        fs::create_symlink("good.bas", t / "same.bas");
                        fs::create_symlink("good.screen", t / "same.screen");
                    },
                    "ok same"},
        CheckAttack{"a screen written by hand without its trailing blanks",
                    [](const fs::path& t) {
                        write(t / "x.bas", "PRINT 2\n");
                        write(t / "x.screen",
                              "TOLVEX OPEN BASIC 14K   \n31231 BYTES FREE\nREADY\nPRINT 2\n2\n"
                              "READY");
                    },
                    "ok x"},
        CheckAttack{"a warning", [](const fs::path& t) { save_on_protected_tape(t, ""); },
                    "FAIL x: tolvex-run ended with status 6: tolvex-run: K7 is write protected"},
        CheckAttack{"a warning expected",
                    [](const fs::path& t) { save_on_protected_tape(t, "--warnings-ok\n"); },
                    "ok x"}),
    [](const testing::TestParamInfo<CheckAttack>& info) {
        return "Case" + std::to_string(info.index);
    });

// A runner that waits for its listing from a pipe ends at a signal with 128 + its number,
// by an exit of its own.
TEST(RunnerSignals, EndARunnerWaitingForAPipe) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const Scene s;
        make_fifo(s.work / "listing");
        make_fifo(s.work / "more");
        test::BackgroundRun run(s.work, {"--type", "listing", "--type", "more", "--until-idle"});
        // Opening the pipe waits for the runner to open it: from then on it waits in a read.
        const int writer = open((s.work / "listing").c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(kill(run.pid(), signal), 0);
        EXPECT_EQ(run.wait(), 128 + signal) << signal;
        close(writer);
    }
    // The same once the first is read and the runner waits for a writer of the second.
    const Scene s;
    make_fifo(s.work / "listing");
    make_fifo(s.work / "more");
    test::BackgroundRun run(s.work, {"--type", "listing", "--type", "more", "--until-idle"});
    const int writer = open((s.work / "listing").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "PRINT 1\n", 8), 8);
    close(writer);
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    EXPECT_EQ(run.wait(), 143);
}

// Opens the pipe at `path` for reading, once the runner opens it for writing.
int open_reader(const fs::path& path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Reads from `fd` until its writers are gone; the bytes read.
std::size_t read_to_end(int fd) {
    std::size_t total = 0;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        total += static_cast<std::size_t>(n);
    return total;
}

// A runner opening the pipe of its printer or its trace, before the run, for a program that
// never reads it: the signal ends it at once, with nothing written. It comes once the runner
// has opened a pipe it reads or writes before that one.
TEST(RunnerSignals, EndARunnerWaitingForTheReaderOfAPipeItWrites) {
    for (const bool printer_waits : {true, false}) {
        const Scene s;
        for (const char* name : {"listing", "printer", "trace"}) make_fifo(s.work / name);
        test::BackgroundRun run(s.work, {"--type", "listing", "--until-idle", "--printer",
                                         "printer", "--trace", "trace"});
        const int writer = open((s.work / "listing").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, "PRINT 1\n", 8), 8);
        close(writer);
        const int reader = printer_waits ? -1 : open_reader(s.work / "printer");
        ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
        const int status = run.wait();
        EXPECT_EQ(status, 143) << printer_waits;
        if (reader >= 0) {
            if (status == 143) {
                EXPECT_EQ(read_to_end(reader), 0u);
            }
            close(reader);
        }
        EXPECT_TRUE(files_under(s.work).empty());
    }
}

// Once a signal has stopped the run, an output into a pipe that no program reads is given up,
// and the other outputs are written all the same.
TEST(RunnerSignals, GiveUpAPipeThatNobodyReadsAndWriteTheOtherOutputs) {
    const Scene s;
    make_fifo(s.work / "trace");
    make_fifo(s.work / "shot.bmp");
    test::BackgroundRun run(s.work, {"--type-text", "10 GOTO 10\nRUN", "--cycles",
                                     "9000000000000000000", "--trace", "trace", "--screenshot",
                                     "shot.bmp", "--save-state", "s.tvs"});
    // The trace reaches its pipe once the run is going on.
    const int reader = open_reader(s.work / "trace");
    ASSERT_GE(reader, 0);
    char first = 0;
    ASSERT_EQ(::read(reader, &first, 1), 1);
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    read_to_end(reader);
    close(reader);
    EXPECT_EQ(run.wait(), 143);
    EXPECT_GT(fs::file_size(s.work / "s.tvs"), 0u);
}

// A folder whose programs run until they are stopped, but the first, which passes at once:
// once its line is printed the others have been started.
fs::path endless_tests(const Scene& s) {
    const fs::path tests = s.work / "tests";
    fs::create_directory(tests);
    write(tests / "a.bas", "PRINT 1\n");
    for (const char* name : {"b", "c", "d"}) {
        write(tests / (std::string(name) + ".bas"), "10 GOTO 10\nRUN\n");
        write(tests / (std::string(name) + ".opts"), "--cycles 1000000000000\n");
    }
    return tests;
}

TEST(CheckSignals, EndEveryRunAndRemoveTheirFolders) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const Scene s;
        const fs::path tests = endless_tests(s);
        test::BackgroundRun check(s.work, {"--check", tests.string()}, s.temporary);
        EXPECT_TRUE(check.line().starts_with("FAIL a: ")); // a.screen is missing
        ASSERT_EQ(kill(check.pid(), signal), 0);
        EXPECT_EQ(check.wait(), 128 + signal);
        EXPECT_FALSE(test::process_with_argument(tests.string())) << signal;
        EXPECT_TRUE(test::folder_entries(s.temporary).empty()) << signal;
    }
}

// Killed outright, a check cannot clean up: its runs end with it, and the next check removes
// the folder they leave.
TEST(CheckSignals, AKilledCheckIsCleanedUpByTheNext) {
    const Scene s;
    const fs::path tests = endless_tests(s);
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); // the runs left behind are ours to wait for
    {
        test::BackgroundRun check(s.work, {"--check", tests.string()}, s.temporary);
        EXPECT_TRUE(check.line().starts_with("FAIL a: "));
        ASSERT_EQ(kill(check.pid(), SIGKILL), 0);
        EXPECT_EQ(check.wait(), 1000 + SIGKILL);
    }
    while (waitpid(-1, nullptr, 0) > 0) {}
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_FALSE(test::process_with_argument(tests.string()));
    ASSERT_EQ(test::folder_entries(s.temporary).size(), 1u);

    fs::remove_all(tests);
    fs::create_directory(tests);
    write(tests / "a.bas", "PRINT 1\n");
    test::BackgroundRun next(s.work, {"--check", tests.string()}, s.temporary);
    while (!next.line().empty()) {}
    EXPECT_EQ(next.wait(), 5);
    EXPECT_TRUE(test::folder_entries(s.temporary).empty());
}

// What a check removes of the temporary folder: only the folders of its own that no live
// process holds.
TEST(CheckSignals, RemovesOnlyFoldersLeftByChecksThatNothingHolds) {
    const Scene s;
    const fs::path left = s.temporary / "tolvex-check-left01";
    const fs::path held = s.temporary / "tolvex-check-held01";
    const fs::path unlocked = s.temporary / "tolvex-check-nolock";
    for (const fs::path& f : {left, held, unlocked}) fs::create_directory(f);
    write(left / "lock", "");
    write(left / "run-abc", "");
    write(held / "lock", "");
    write(unlocked / "err.txt", "");
    fs::create_directory_symlink(s.work, s.temporary / "tolvex-check-link01");
    write(s.work / "lock", "");
    const int lock = open((held / "lock").c_str(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    const fs::path tests = s.work / "tests";
    fs::create_directory(tests);
    write(tests / "a.bas", "PRINT 1\n");
    test::BackgroundRun check(s.work, {"--check", tests.string()}, s.temporary);
    while (!check.line().empty()) {}
    EXPECT_EQ(check.wait(), 5);
    close(lock);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held / "lock"));
    EXPECT_TRUE(fs::exists(unlocked / "err.txt"));
    EXPECT_TRUE(fs::exists(s.work / "lock"));
    EXPECT_EQ(test::folder_entries(s.temporary).size(), 3u);
}

} // namespace
} // namespace tolvex
