/*
 * Runs the program through the shell inside a given folder, feeding its input from a file and
 * collecting its exit status, output and error text from others.
 */
#include "support/tolvex_run.h"

#include "support/file_bytes.h"
#include "support/test_machine.h"

#include <cstdlib>
#include <sys/wait.h>

namespace tolvex::test {

namespace {

// Inside single quotes only the quote itself is special, so it closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string file_text(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace

ProgramRun run_tolvex(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::string& input, const std::string& launcher) {
    const TempFolder streams; // apart, so that `folder` holds only what the program made
    write_bytes(streams.path / "in", {input.begin(), input.end()});
    // The launcher stays unquoted, so it may be empty or hold several words. If cd fails, && keeps
    // the program from starting.
    std::string command = "cd " + shell_quoted(folder.string()) + " && " + launcher;
    command.append(" ").append(shell_quoted(TOLVEX_RUN_PATH));
    for (const std::string& arg : args) command.append(" ").append(shell_quoted(arg));
    command.append(" <").append(shell_quoted((streams.path / "in").string()));
    command.append(" >").append(shell_quoted((streams.path / "out").string()));
    command.append(" 2>").append(shell_quoted((streams.path / "err").string()));
    const int raw = std::system(command.c_str());
    ProgramRun run;
    // Follows the shell's own convention: exit code 3 gives 3, an end by signal 11 gives 139.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = file_text(streams.path / "out");
    run.err = file_text(streams.path / "err");
    return run;
}

} // namespace tolvex::test
