// Running the built tolvex-run as its users do, for tests of the whole program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolvex::test {

struct ProgramRun {
    int status = -1; // the exit status, 128 + n when signal n ended the program
    std::string out;
    std::string err;
};

// Runs tolvex-run with `args` in `folder`, with `input` on its standard input. With
// `terminate_after`, sends it SIGTERM once its standard error holds that text.
// The built runner, for a test that needs a shell around it (a pipe, a closed input).
std::string tolvex_run_path();

// Runs `script` with sh in `folder`; its exit status.
int run_shell(const std::filesystem::path& folder, const std::string& script);

// `word` quoted for the shell.
std::string shell_quoted(const std::string& word);

ProgramRun run_tolvex(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::string& input = {}, const std::string& terminate_after = {});

} // namespace tolvex::test
