// Running the built tolvex-run as its users do, for tests of the whole program.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolvex::test {

struct ProgramRun {
    int status = -1; // the exit status, 128 + n when signal n ended the program
    std::string out;
    std::string err;
};

// The built runner, for a test that needs a shell around it (a pipe, a closed input).
std::string tolvex_run_path();

// Runs `script` with sh in `folder`; its exit status.
int run_shell(const std::filesystem::path& folder, const std::string& script);

// `word` quoted for the shell.
std::string shell_quoted(const std::string& word);

// Runs tolvex-run with `args` in `folder`, with `input` on its standard input.
ProgramRun run_tolvex(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::string& input = {});

// tolvex-run going on in the background, for tests that signal it while it runs: its
// standard input is /dev/null, one of its output streams a pipe read a line at a time, the
// other dropped. `temporary` is its TMPDIR when not empty.
class BackgroundRun {
  public:
    enum class Read { out, err }; // the stream read

    BackgroundRun(const std::filesystem::path& folder, const std::vector<std::string>& args,
                  const std::filesystem::path& temporary = {}, Read read = Read::out);
    ~BackgroundRun(); // kills it if the test has not waited for it
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    pid_t pid() const { return pid_; }
    // The next line it prints, without its line end; empty once its output has ended, or when
    // no line came within a minute, for a busy machine.
    std::string line();
    // Waits for it to end, a minute at most, for a busy machine. The exit status; 1000 + n
    // when signal n killed it, so that a test tells an exit with 128 + n from a death by the
    // signal; -1 when it had not ended (it is killed then).
    int wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Whether a live process other than this one has `text` in its command line.
bool process_with_argument(const std::string& text);

} // namespace tolvex::test
