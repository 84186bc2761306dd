// Runs one program of the golden corpus (tests/programs) through the built tolvex-run and
// compares its screen and printer output with NAME.screen and NAME.printer, byte for byte.
// A mismatch leaves the output beside the expected file as NAME.screen.got or
// NAME.printer.got and prints a unified diff; a match removes a stale .got.
//
//   check_program DIR/NAME.bas
//
// NAME.args, when there is one, holds the run's options, one per line, in place of the
// default --until-idle. The run is made in a fresh temporary folder, so a tape named there is
// a new one.
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int diff_context = 3;

std::string file_text(const fs::path& path) {
    const std::vector<uint8_t> bytes = tolvex::test::file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> run_options(const fs::path& args_file) {
    if (!fs::exists(args_file)) return {"--until-idle"};
    std::istringstream lines(file_text(args_file));
    std::vector<std::string> options;
    for (std::string word; lines >> word;) options.push_back(word);
    return options;
}

// The printer ends its lines with CR, the screen with LF; the diff shows either as a line.
Lines lines_of(const std::string& text) {
    Lines lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string hunk_range(size_t start, size_t count) {
    return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

// One hunk from the first line that differs to the last: enough for outputs of a screen or
// a few pages of printer paper.
void print_diff(const std::string& expected_name, const std::string& expected,
                const std::string& got_name, const std::string& got) {
    const Lines a = lines_of(expected);
    const Lines b = lines_of(got);
    const size_t shorter = std::min(a.size(), b.size());
    size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const size_t start = prefix > diff_context ? prefix - diff_context : 0;
    const size_t a_end = std::min(a.size(), a.size() - suffix + diff_context);
    const size_t b_end = std::min(b.size(), b.size() - suffix + diff_context);
    std::cout << "--- " << expected_name << "\n+++ " << got_name << "\n@@ -"
              << hunk_range(start, a_end - start) << " +" << hunk_range(start, b_end - start)
              << " @@\n";
    for (size_t i = start; i < prefix; ++i) std::cout << ' ' << a[i] << '\n';
    for (size_t i = prefix; i < a.size() - suffix; ++i) std::cout << '-' << a[i] << '\n';
    for (size_t i = prefix; i < b.size() - suffix; ++i) std::cout << '+' << b[i] << '\n';
    for (size_t i = a.size() - suffix; i < a_end; ++i) std::cout << ' ' << a[i] << '\n';
}

// A missing expected file expects nothing: a program that should print nothing has no
// NAME.printer, and a new program's first run shows its output as NAME.screen.got.
bool output_matches(const fs::path& expected_file, const std::string& got) {
    const fs::path got_file = expected_file.string() + ".got";
    const std::string expected = fs::exists(expected_file) ? file_text(expected_file) : "";
    if (got == expected) {
        fs::remove(got_file);
        return true;
    }
    tolvex::test::write_bytes(got_file, {got.begin(), got.end()});
    std::cout << expected_file.filename().string() << " differs, the output is in "
              << got_file.string() << ":\n";
    print_diff(expected_file.filename().string(), expected, got_file.filename().string(), got);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_program DIR/NAME.bas\n";
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]);
    const fs::path base = fs::path(program).replace_extension();
    const tolvex::test::TempFolder folder;
    std::vector<std::string> args{"--type", program.string(), "--screen", "--printer",
                                  "printer.txt"};
    for (const std::string& option : run_options(base.string() + ".args")) args.push_back(option);
    const tolvex::test::ProgramRun run = tolvex::test::run_tolvex(folder.path, args);

    bool ok = run.status == 0;
    if (!ok) std::cout << "tolvex-run ended with status " << run.status << ":\n" << run.err;
    ok = output_matches(base.string() + ".screen", run.out) && ok;
    ok = output_matches(base.string() + ".printer", file_text(folder.path / "printer.txt")) && ok;
    return ok ? 0 : 1;
}
