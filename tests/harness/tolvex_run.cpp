/*
 * Runs shell scripts and the built runner as separate processes and reports how they ended. A
 * foreground run goes through the shell with its three standard streams in files of a temporary
 * folder, read back once the program has ended. A background run is forked directly and leaves a
 * process id and the read end of a pipe, which line(), wait() and the destructor share. A
 * successful wait clears the id, so the destructor then has only the pipe to close.
 */
#include "harness/tolvex_run.h"

#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvex::test {

namespace {

constexpr int wait_bound_ms = 60'000; // for a busy machine

std::string file_text(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    // Single quotes cannot hold a single quote, so one closes the string, adds an escaped quote
    // and opens it again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string tolvex_run_path() {
    return TOLVEX_RUN_PATH;
}

int run_shell(const std::filesystem::path& folder, const std::string& script) {
    const int raw =
        std::system(("cd " + shell_quoted(folder.string()) + " || exit 99\n" + script).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

ProgramRun run_tolvex(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::string& input) {
    const TempFolder streams; // apart, so that `folder` holds only what the program made
    write_bytes(streams.path / "in", {input.begin(), input.end()});
    std::string command =
        "cd " + shell_quoted(folder.string()) + " && " + shell_quoted(TOLVEX_RUN_PATH);
    for (const std::string& arg : args) command.append(" ").append(shell_quoted(arg));
    command.append(" <").append(shell_quoted((streams.path / "in").string()));
    command.append(" >").append(shell_quoted((streams.path / "out").string()));
    command.append(" 2>").append(shell_quoted((streams.path / "err").string()));
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = file_text(streams.path / "out");
    run.err = file_text(streams.path / "err");
    return run;
}

BackgroundRun::BackgroundRun(const std::filesystem::path& folder,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& temporary, Read read) {
    std::vector<std::string> words = {TOLVEX_RUN_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string tmpdir = temporary.string();
    int pipe_ends[2];
    // Both ends close at exec, while the copy that dup2 makes on descriptor 1 or 2 stays open, so
    // the runner holds the pipe only as its own output.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        const bool out = read == Read::out;
        if (chdir(folder.c_str()) != 0 || dup2(null, 0) < 0 ||
            dup2(out ? pipe_ends[1] : null, 1) < 0 || dup2(out ? null : pipe_ends[1], 2) < 0)
            _exit(99);
        if (!tmpdir.empty()) setenv("TMPDIR", tmpdir.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(99);
    }
    // With the parent's write end still open, reading would not reach the end of the output when
    // the runner exits.
    close(pipe_ends[1]);
    out_ = pipe_ends[0];
}

BackgroundRun::~BackgroundRun() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

std::string BackgroundRun::line() {
    std::string text;
    char c = 0;
    // Reads a byte at a time, so that nothing after the line end is taken from the next call. The
    // time limit starts anew for each byte; a last piece without a line end is returned as it is.
    pollfd said{out_, POLLIN, 0};
    while (poll(&said, 1, wait_bound_ms) == 1 && read(out_, &c, 1) == 1 && c != '\n') text += c;
    return text;
}

int BackgroundRun::wait() {
    if (pid_ <= 0) return -1;
    // The process's end as an event on a descriptor, so that the wait has a bound.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    pollfd end{ended, POLLIN, 0};
    const bool in_time = ended >= 0 && poll(&end, 1, wait_bound_ms) == 1;
    if (ended >= 0) close(ended);
    int raw = 0;
    // After a timeout pid_ stays set, and the destructor kills and reaps the process.
    if (!in_time || waitpid(pid_, &raw, 0) != pid_) return -1;
    // Once reaped, the number may pass to another process, which the destructor must not kill.
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
}

bool process_with_argument(const std::string& text) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos ||
            name == std::to_string(getpid()))
            continue;
        // The arguments are separated by zero bytes here, so `text` has to lie within one
        // argument. A process that has gone meanwhile reads as empty.
        const std::string command = file_text(entry.path() / "cmdline");
        if (command.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace tolvex::test
