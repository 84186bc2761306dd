#include "cli/check_folder.h"

#include "cli/check_run_folders.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/text_diff.h"
#include "support/file_read.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so that the runner inherits the
// environment.
extern char** environ;

namespace tolvex {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t small_file_limit = std::size_t{1} << 20;
constexpr const char* end_options[] = {"--cycles", "--until-idle", "--until-text", "--until-pc"};
constexpr const char* program_files[] = {".bas", ".screen", ".printer", ".opts"};

struct Program {
    std::string name;
    fs::path base; // DIR/NAME
};

// Why NAME.EXT cannot be one of a program's files, or an empty text. A missing file is fine
// (no options, nothing expected); a link is followed only to a file in the folder, since a
// folder of tests received from elsewhere may hold a link to any of the user's files.
std::string unusable(const fs::path& file, const fs::path& real_folder) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0) return {};
    const std::string name = "'" + printable(file.filename().string()) + "'";
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const fs::path real = fs::canonical(file, ec);
        if (ec) return name + " is a link to nothing";
        const auto [end, rest] =
            std::mismatch(real_folder.begin(), real_folder.end(), real.begin(), real.end());
        if (end != real_folder.end() || rest == real.end())
            return name + " is a link out of the folder, to '" + printable(real.string()) + "'";
        if (stat(file.c_str(), &st) != 0) return name + " is a link to nothing";
    }
    return S_ISREG(st.st_mode) ? std::string() : name + " is not a regular file";
}

// NAME.opts: an option a line, its value after the first blank, "#" lines left out.
std::vector<std::string> options_of(const std::string& text) {
    std::vector<std::string> args;
    for (std::string line : text_lines(text)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        line.erase(line.find_last_not_of(" \t") + 1);
        const std::size_t blank = line.find_first_of(" \t");
        args.push_back(line.substr(0, blank));
        if (blank != std::string::npos)
            args.push_back(line.substr(line.find_first_not_of(" \t", blank)));
    }
    return args;
}

bool says_when_it_ends(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return std::any_of(std::begin(end_options), std::end(end_options), [&](const char* o) {
            // Accepts "--cycles" and "--cycles=5000"; the "=" keeps a longer option name from
            // matching.
            return a == o || a.starts_with(std::string(o) + "=");
        });
    });
}

// The runner's arguments for `p`, or the reason it cannot run, in `fault`.
std::vector<std::string> arguments(const Program& p, const fs::path& real_folder,
                                   std::string& fault) {
    const std::string base = fs::absolute(p.base).string();
    for (const char* extension : program_files) {
        fault = unusable(base + extension, real_folder);
        if (!fault.empty()) return {};
    }
    std::vector<std::string> args = {"--type", base + ".bas"};
    std::vector<std::string> extra;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base + ".opts", ec))) {
        const FileRead opts =
            read_file_bounded(base + ".opts", small_file_limit, Source::regular_file);
        if (!opts.error.empty()) {
            fault = "cannot read '" + printable(p.name) + ".opts': " + opts.error;
            return {};
        }
        extra = options_of(opts.bytes);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    if (!says_when_it_ends(extra)) args.push_back("--until-idle");
    args.insert(args.end(), {"--expect", base + ".screen", "--expect-printer", base + ".printer"});
    return args;
}

std::string runner_path() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("tolvex-run") : self.string();
}

std::string text_of(const fs::path& path) {
    const FileRead read = read_file_bounded(path.string(), small_file_limit, Source::regular_file);
    return read.error.empty() ? read.bytes : std::string();
}

// The exit status of a runner, 128 + n when signal n ended it.
int exit_code(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    return exit_after_signal + (WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0);
}

// What a program that did not pass gets after "FAIL NAME: ": where its screen or its printer
// output differs, or what its runner said.
std::string failure(const Program& p, int status, const std::string& errors) {
    if (status != exit_differs) {
        const std::vector<std::string> said = text_lines(errors);
        return "tolvex-run ended with status " + std::to_string(status) +
               (said.empty() ? "" : ": " + printable(said.front()));
    }
    for (const char* output : {".screen", ".printer"}) {
        const fs::path expected = p.base.string() + output;
        const fs::path got = expected.string() + ".got";
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(got, ec))) continue;
        const bool screen = output == std::string(".screen");
        const auto compared = [screen](const std::string& text) {
            return screen ? screen_as_compared(text) : text;
        };
        const FirstDifference d =
            first_difference(compared(text_of(expected)), compared(text_of(got)));
        return printable(expected.filename().string()) + " line " + std::to_string(d.line) +
               ": expected '" + printable(d.expected) + "', got '" + printable(d.got) + "'";
    }
    return "differs";
}

// The runs going on, in one process group of their own, so that a signal from the terminal
// reaches the check alone and it ends them in order; each run also ends when the check dies.
class Runs {
  public:
    explicit Runs(const sigset_t& mask) : mask_(mask) {}
    ~Runs() { stop(); }
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // Starts the runner with `args` in `folder`; false when it cannot.
    bool start(const std::vector<std::string>& args, const fs::path& folder, std::size_t index);
    bool empty() const { return running_.empty(); }
    std::size_t size() const { return running_.size(); }
    // An ended run: its program's index, folder and exit status, when one has ended.
    struct Ended {
        std::size_t index;
        fs::path folder;
        int status;
    };
    std::optional<Ended> reap();
    // Ends every run and waits for it.
    void stop();

  private:
    struct Child {
        std::size_t index;
        fs::path folder; // its own, with its standard error in err.txt
    };
    sigset_t mask_; // the check's own, which the runs start with
    pid_t group_ = 0;
    std::map<pid_t, Child> running_;
};

// In the new process, between fork and exec: only calls that are safe there.
[[noreturn]] void become_runner(char* const* argv, const char* folder, const char* err, pid_t group,
                                pid_t check, const sigset_t& mask) {
    setpgid(0, group);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != check) _exit(127); // the check died before this could see it
    const int in = open("/dev/null", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    const int errors = open(err, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (in < 0 || out < 0 || errors < 0 || chdir(folder) != 0 || dup2(in, 0) < 0 ||
        dup2(out, 1) < 0 || dup2(errors, 2) < 0)
        _exit(127);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    execve(argv[0], argv, environ);
    _exit(127);
}

bool Runs::start(const std::vector<std::string>& args, const fs::path& folder, std::size_t index) {
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (std::string& a : words) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string err = (folder / "err.txt").string();
    const pid_t check = getpid();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) become_runner(argv.data(), folder.c_str(), err.c_str(), group_, check, mask_);
    setpgid(pid, group_); // here too, so that the group is set before either goes on
    if (group_ == 0) group_ = pid;
    running_.emplace(pid, Child{index, folder});
    return true;
}

std::optional<Runs::Ended> Runs::reap() {
    int wait_status = 0;
    const pid_t pid = waitpid(-1, &wait_status, WNOHANG);
    const auto found = running_.find(pid);
    if (pid <= 0 || found == running_.end()) return std::nullopt;
    Ended ended{found->second.index, found->second.folder, exit_code(wait_status)};
    running_.erase(found);
    if (running_.empty()) group_ = 0; // the group is gone with its last run
    return ended;
}

void Runs::stop() {
    // One signal each, even one that could not join the group: a second would end a run at
    // once, halfway through writing its outputs.
    for (const auto& [pid, child] : running_) kill(pid, SIGTERM);
    for (const auto& [pid, child] : running_) waitpid(pid, nullptr, 0);
    running_.clear();
    group_ = 0;
}

// The signals that end the check, blocked so that it waits for them and for its runs in one
// place; a signal ignored when it started stays ignored.
sigset_t wait_set(sigset_t& old_mask) {
    sigset_t set;
    sigemptyset(&set);
    std::signal(SIGCHLD, SIG_DFL);
    sigaddset(&set, SIGCHLD);
    for (const int s : stop_signals) {
        struct sigaction now {};
        if (sigaction(s, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&set, s);
    }
    sigprocmask(SIG_BLOCK, &set, &old_mask);
    return set;
}

std::vector<Program> programs_in(const std::string& folder, std::error_code& ec) {
    std::vector<Program> programs;
    // A link named NAME.bas is a program too, even one to nothing: its line says what is wrong.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::error_code entry;
        if (e.path().extension() == ".bas" &&
            e.symlink_status(entry).type() != fs::file_type::directory)
            programs.push_back({e.path().stem().string(), fs::path(e.path()).replace_extension()});
    }
    std::sort(programs.begin(), programs.end(),
              [](const Program& a, const Program& b) { return a.name < b.name; });
    return programs;
}

} // namespace

int check_folder(const std::string& folder) {
    std::error_code ec;
    const std::vector<Program> programs = programs_in(folder, ec);
    const fs::path real_folder = fs::canonical(folder, ec);
    if (ec || programs.empty()) {
        print_diagnostic("--check: no NAME.bas in '" + folder + "'" +
                         (ec ? ": " + ec.message() : ""));
        return exit_bad_command_line;
    }
    sigset_t old_mask;
    const sigset_t waited = wait_set(old_mask);
    CheckRunFolders run_folders;
    if (!run_folders.error().empty()) {
        print_diagnostic("--check: " + run_folders.error());
        return exit_bad_command_line;
    }
    const std::string runner = runner_path();
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    Runs runs(old_mask);
    std::vector<std::optional<std::string>> lines(programs.size()); // empty for a pass
    std::size_t next = 0;
    std::size_t shown = 0;
    std::size_t failed = 0;
    while (shown < programs.size()) {
        for (; next < programs.size() && runs.size() < workers; ++next) {
            std::string fault;
            std::vector<std::string> args = arguments(programs[next], real_folder, fault);
            args.insert(args.begin(), runner);
            const std::optional<fs::path> own = fault.empty() ? run_folders.make() : std::nullopt;
            if (fault.empty() && !(own && runs.start(args, *own, next)))
                fault = "tolvex-run could not be started";
            if (!fault.empty()) lines[next] = fault;
        }
        if (!runs.empty()) {
            siginfo_t info{};
            const int signal = sigwaitinfo(&waited, &info);
            if (signal > 0 && signal != SIGCHLD) {
                runs.stop();
                std::fflush(stdout);
                return exit_after_signal + signal;
            }
            while (const std::optional<Runs::Ended> ended = runs.reap()) {
                lines[ended->index] = ended->status == 0
                                          ? std::string()
                                          : failure(programs[ended->index], ended->status,
                                                    text_of(ended->folder / "err.txt"));
                run_folders.remove(ended->folder);
            }
        }
        // In the programs' order, each as soon as it and those before it are done.
        for (; shown < programs.size() && lines[shown]; ++shown) {
            if (!lines[shown]->empty()) ++failed;
            const std::string name = printable(programs[shown].name);
            const std::string line =
                lines[shown]->empty() ? "ok " + name : "FAIL " + name + ": " + *lines[shown];
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%zu passed, %zu failed\n", programs.size() - failed, failed);
    return failed == 0 ? 0 : exit_differs;
}

} // namespace tolvex
