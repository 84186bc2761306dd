// The runner's command line: long options from one table, parsed into one record.
#pragma once

#include "app/debugger/trace.h"
#include "state/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// How long --until-idle waits at most when no --cycles is given, so that a firmware that
// never waits for a key still ends.
inline constexpr int64_t until_idle_default_cap = 2'000'000'000;

struct LoadRequest {
    std::string file;
    uint16_t address = 0;
};

// Memory from `first` to `last`, both included.
struct DumpRequest {
    std::string file;
    uint16_t first = 0;
    uint16_t last = 0;
};

// What to type: a file (- for standard input), or a text given on the command line.
struct TypedInput {
    enum class Source : uint8_t { file, text };
    Source source = Source::file;
    std::string value;
};

struct RunOptions {
    BasicRom basic_rom = BasicRom::basic14k;
    RamChoice ram_choice = RamChoice::k32;
    std::vector<TypedInput> typed; // in the order of the command line
    int batch_size = 40;
    std::optional<std::string> tape_file;
    bool tape_writable = false;
    std::optional<std::string> printer_file;
    std::vector<LoadRequest> loads;
    std::optional<int64_t> cycles;
    bool until_idle = false;
    std::optional<std::string> until_text; // UTF-8, as --screen prints the screen
    std::optional<uint16_t> until_pc;
    bool screen = false;
    std::optional<std::string> screenshot_file;
    std::optional<std::string> load_state_file;
    std::optional<std::string> save_state_file;
    std::optional<std::string> expect_file;
    std::optional<std::string> expect_printer_file;
    std::vector<DumpRequest> dumps;
    bool registers = false;
    std::optional<std::string> trace_file;
    std::optional<uint16_t> trace_from;
    uint64_t trace_limit = trace_limit_default;
    std::optional<std::string> check_folder;
    bool stop_on_invalid = false;
    bool warnings_ok = false; // a warning of the machine does not fail the run
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    RunOptions options;
    std::string error; // one line naming the option at fault; empty when all is well
};

// `args` without the program's name. --help and --version end the parsing where they stand.
ParsedOptions parse_options(const std::vector<std::string>& args);

// Whether the options say when the run ends: --cycles, --until-idle, --until-text or
// --until-pc.
bool run_end_given(const RunOptions& o);

// --type-text's text: "\n" is a line end and "\\" a backslash; any other character is
// itself.
std::string typed_text_of(std::string_view argument);

std::string help_text();

} // namespace tolvex
