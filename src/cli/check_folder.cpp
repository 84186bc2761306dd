/*
 * Runs each NAME.bas of a folder in a process of its own and prints a line for each, then the
 * totals. check_folder keeps up to one child per hardware thread going and waits for whichever
 * ends first. A child's exit status decides between pass and failure; its error output and the
 * .got files serve only to word the failure. Results are stored by program index, so the lines
 * come out in name order whatever order the children end in.
 */
#include "cli/check_folder.h"

#include "cli/diagnostics.h"
#include "cli/text_diff.h"
#include "support/file_read.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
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

// Used both ways: the runner's status for output that differs, and this check's own when a program
// fails.
constexpr int exit_differs = 5;
constexpr int exit_bad_command_line = 2;
constexpr std::size_t small_file_limit = std::size_t{1} << 20;
constexpr const char* end_options[] = {"--cycles", "--until-idle", "--until-text", "--until-pc"};

struct Program {
    std::string name;
    fs::path base; // DIR/NAME
};

struct Child {
    pid_t pid;
    std::size_t index;
    fs::path folder; // its own, with its standard error in err.txt
};

// A file that cannot be read counts as empty, so a missing NAME.opts simply means no extra
// options.
std::string text_of(const fs::path& path) {
    const FileRead read = read_file_bounded(path.string(), small_file_limit);
    return read.error.empty() ? read.bytes : std::string();
}

// NAME.opts: an option a line, its value after the first blank, "#" lines left out.
std::vector<std::string> options_of(const fs::path& file) {
    std::vector<std::string> args;
    for (std::string line : text_lines(text_of(file))) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        // With trailing blanks gone, a blank found below is sure to have a value after it.
        // "--cycles  5000" becomes "--cycles" and "5000"; further blanks inside a value stay.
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

std::vector<std::string> arguments(const Program& p) {
    // Made absolute because the child runs in a different folder.
    const std::string base = fs::absolute(p.base).string();
    std::vector<std::string> args = {"--type", base + ".bas"};
    const std::vector<std::string> extra = options_of(base + ".opts");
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

// Starts the runner on `p` in a new folder of its own; nothing when it cannot.
std::optional<Child> start(const std::string& runner, const Program& p, std::size_t index) {
    // mkdtemp writes the final name over the X's, so the pattern must be a string that can change.
    std::string pattern = (fs::temp_directory_path() / "tolvex-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    const fs::path folder = pattern;
    std::vector<std::string> args = arguments(p);
    args.insert(args.begin(), runner);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they were added. Its standard output is
    // discarded, so it cannot mix with the result lines.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // No child exists to be waited for, so the folder is removed here; otherwise check_folder
    // removes it once the child has ended.
    if (failed != 0) {
        fs::remove_all(folder);
        return std::nullopt;
    }
    return Child{pid, index, folder};
}

// The exit status of a runner, 128 + n when signal n ended it.
int exit_code(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    // Signal 11, for example, gives 139.
    return 128 + (WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0);
}

// The line of a program that did not pass: where its screen or its printer output differs.
std::string failure_line(const Program& p, int status, const std::string& errors) {
    std::string line = "FAIL " + p.name + ": ";
    // Any other status means the run itself went wrong, so the first line of its error output is
    // shown instead of a comparison.
    if (status != exit_differs) {
        const std::vector<std::string> said = text_lines(errors);
        return line + "tolvex-run ended with status " + std::to_string(status) +
               (said.empty() ? "" : ": " + said.front());
    }
    // The screen is looked at first; when both outputs have a .got file, only the screen is
    // reported.
    for (const char* output : {".screen", ".printer"}) {
        const fs::path expected = p.base.string() + output;
        const fs::path got = expected.string() + ".got";
        std::error_code ec;
        if (!fs::exists(got, ec)) continue;
        const FirstDifference d = first_difference(text_of(expected), text_of(got));
        return line + expected.filename().string() + " line " + std::to_string(d.line) +
               ": expected '" + printable(d.expected) + "', got '" + printable(d.got) + "'";
    }
    return line + "differs";
}

} // namespace

int check_folder(const std::string& folder) {
    std::vector<Program> programs;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range and sets `ec`, whose message is then
    // printed.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".bas" && e.is_regular_file(ec))
            programs.push_back({e.path().stem().string(), fs::path(e.path()).replace_extension()});
    if (ec || programs.empty()) {
        print_diagnostic("--check: no NAME.bas in '" + folder + "'" +
                         (ec ? ": " + ec.message() : ""));
        return exit_bad_command_line;
    }
    std::sort(programs.begin(), programs.end(),
              [](const Program& a, const Program& b) { return a.name < b.name; });

    const std::string runner = runner_path();
    // hardware_concurrency may return 0. Without the lower bound of 1 no child would ever start
    // and the loop below would not end.
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, Child> running;
    // An entry without a value belongs to a program not finished yet, which holds back the lines
    // after it.
    std::vector<std::optional<std::string>> lines(programs.size()); // empty for a pass
    std::size_t next = 0;
    std::size_t shown = 0;
    std::size_t failed = 0;
    while (shown < programs.size()) {
        for (; next < programs.size() && running.size() < workers; ++next) {
            // A program that cannot be started gets its line at once and takes up no worker.
            if (std::optional<Child> child = start(runner, programs[next], next))
                running.emplace(child->pid, *child);
            else
                lines[next] = "FAIL " + programs[next].name + ": tolvex-run could not be started";
        }
        if (!running.empty()) {
            int wait_status = 0;
            // Waits for any child; a pid not in the map is passed over.
            const pid_t pid = waitpid(-1, &wait_status, 0);
            const auto found = running.find(pid);
            if (found != running.end()) {
                const Child& c = found->second;
                const int status = exit_code(wait_status);
                lines[c.index] = status == 0 ? std::string() : failure_line(programs[c.index], status, text_of(c.folder / "err.txt"));
                // The folder goes only after err.txt has been read, and the map entry last, since
                // `c` refers into it.
                fs::remove_all(c.folder, ec);
                running.erase(found);
            }
        }
        // In the programs' order, each as soon as it and those before it are done.
        for (; shown < programs.size() && lines[shown]; ++shown) {
            if (!lines[shown]->empty()) ++failed;
            const std::string line =
                lines[shown]->empty() ? "ok " + programs[shown].name : *lines[shown];
            std::printf("%s\n", line.c_str());
        }
        // Shows finished lines at once even when the output is a pipe or a file, which would
        // otherwise be buffered.
        std::fflush(stdout);
    }
    std::printf("%zu passed, %zu failed\n", programs.size() - failed, failed);
    return failed == 0 ? 0 : exit_differs;
}

} // namespace tolvex
