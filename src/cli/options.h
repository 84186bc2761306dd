// The runner's command line: long options from one table, parsed into one record.
#pragma once

#include "state/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// How long --until-idle waits at most when no --cycles is given, so that a firmware that
// never waits for a key still ends.
inline constexpr int64_t until_idle_default_cap = 2'000'000'000;

struct LoadRequest {
    std::string file;
    uint16_t address = 0;
};

struct RunOptions {
    BasicRom basic_rom = BasicRom::basic14k;
    RamChoice ram_choice = RamChoice::k32;
    std::optional<std::string> type_file; // "-" is standard input
    int batch_size = 40;
    std::optional<std::string> tape_file;
    bool tape_writable = false;
    std::optional<std::string> printer_file;
    std::vector<LoadRequest> loads;
    std::optional<int64_t> cycles;
    bool until_idle = false;
    bool screen = false;
    std::optional<std::string> screenshot_file;
    std::optional<std::string> load_state_file;
    std::optional<std::string> save_state_file;
    bool stop_on_invalid = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    RunOptions options;
    std::string error; // one line naming the option at fault; empty when all is well
};

// `args` without the program's name. --help and --version end the parsing where they stand.
ParsedOptions parse_options(const std::vector<std::string>& args);

std::string help_text();

} // namespace tolvex
