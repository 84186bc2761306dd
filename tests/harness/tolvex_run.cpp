#include "harness/tolvex_run.h"

#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvex::test {

namespace {

std::string file_text(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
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
                      const std::string& input, const std::string& terminate_after) {
    const TempFolder streams; // apart, so that `folder` holds only what the program made
    write_bytes(streams.path / "in", {input.begin(), input.end()});
    const std::string err = shell_quoted((streams.path / "err").string());
    std::string program = shell_quoted(TOLVEX_RUN_PATH);
    for (const std::string& arg : args) program.append(" ").append(shell_quoted(arg));
    program.append(" <").append(shell_quoted((streams.path / "in").string()));
    program.append(" >").append(shell_quoted((streams.path / "out").string()));
    program.append(" 2>").append(err);
    std::string command = "cd " + shell_quoted(folder.string()) + " && ";
    if (terminate_after.empty()) {
        command += program;
    } else {
        // Polled for at most ten seconds, so a program that never says it ends the test
        // rather than hanging it.
        command.append("{ ").append(program).append(" & n=0; until grep -qF ");
        command.append(shell_quoted(terminate_after)).append(" ").append(err);
        command.append(" || [ $n -ge 1000 ]; do n=$((n+1)); sleep 0.01; done; ");
        command.append("kill -TERM $!; wait $!; }");
    }
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = file_text(streams.path / "out");
    run.err = file_text(streams.path / "err");
    return run;
}

BackgroundRun::BackgroundRun(const std::filesystem::path& folder,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& temporary) {
    std::vector<std::string> words = {TOLVEX_RUN_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string tmpdir = temporary.string();
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (chdir(folder.c_str()) != 0 || dup2(null, 0) < 0 || dup2(pipe_ends[1], 1) < 0 ||
            dup2(null, 2) < 0)
            _exit(99);
        if (!tmpdir.empty()) setenv("TMPDIR", tmpdir.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(99);
    }
    close(pipe_ends[1]);
    out_ = pipe_ends[0];
}

BackgroundRun::~BackgroundRun() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

std::string BackgroundRun::line() {
    std::string text;
    char c = 0;
    while (read(out_, &c, 1) == 1 && c != '\n') text += c;
    return text;
}

int BackgroundRun::wait() {
    int raw = 0;
    if (pid_ <= 0 || waitpid(pid_, &raw, 0) != pid_) return -1;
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
        const std::string command = file_text(entry.path() / "cmdline");
        if (command.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace tolvex::test
