/*
 * Builds sh command lines around the runner, executes them and returns exit status and output.
 * Paths and arguments pass through shell_quoted, so the shell hands them on unchanged. run_tolvex
 * routes the standard streams through files in a folder of its own, read back before that folder
 * goes at return.
 */
#include "harness/tolvex_run.h"

#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <cstdlib>
#include <sys/wait.h>

namespace tolvex::test {

namespace {

std::string file_text(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, follows escaped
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
    // A shell ended by signal 15 gives 128 + 15 = 143.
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
        // The error file may not exist at the first tries; grep then fails and the loop goes on.
        command.append(shell_quoted(terminate_after)).append(" ").append(err);
        command.append(" || [ $n -ge 1000 ]; do n=$((n+1)); sleep 0.01; done; ");
        // Sent whether the text came or the tries ran out; `wait` makes the program's status that
        // of the whole command.
        command.append("kill -TERM $!; wait $!; }");
    }
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = file_text(streams.path / "out");
    run.err = file_text(streams.path / "err");
    return run;
}

} // namespace tolvex::test
