#include "app/options_file.h"

#include "support/file_read.h"
#include "support/file_write.h"

#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

namespace tolvex {

namespace {

constexpr std::string_view header = "TOLVEX options ";
constexpr std::size_t options_file_limit = 4096; // far more than its options take

struct Choice {
    std::string_view name;
    KeyboardMode mode;
};

constexpr Choice keyboard_modes[] = {
    {"proteus", KeyboardMode::proteus_keys},
    {"characters", KeyboardMode::by_character},
};

std::string options_path(const Machine& m) {
    return m.program_folder + options_file_name;
}

bool take_keyboard_mode(Options& options, std::string_view value) {
    for (const Choice& c : keyboard_modes) {
        if (c.name != value) continue;
        options.keyboard_mode = c.mode;
        return true;
    }
    return false;
}

std::string_view keyboard_mode_name(KeyboardMode mode) {
    for (const Choice& c : keyboard_modes)
        if (c.mode == mode) return c.name;
    return keyboard_modes[0].name;
}

bool is_version(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return text != "0" && text.front() != '0';
}

} // namespace

std::string options_text(const Options& options) {
    std::string text(header);
    text += std::to_string(options_file_version) + "\n";
    text += "keyboard=" + std::string(keyboard_mode_name(options.keyboard_mode)) + "\n";
    return text;
}

bool take_options(Options& options, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    // A line end of CR LF, from an editor on another system, is one all the same.
    const auto next_line = [&] {
        if (!std::getline(lines, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next_line() || !line.starts_with(header) ||
        !is_version(std::string_view(line).substr(header.size())))
        return false;
    Options taken = options;
    bool usable = true;
    while (next_line()) {
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            usable = false;
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, equals);
        const std::string_view value = std::string_view(line).substr(equals + 1);
        if (name == "keyboard" && !take_keyboard_mode(taken, value)) usable = false;
    }
    options = taken;
    return usable;
}

void options_load(Machine& m) {
    m.options = m.option_defaults;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(options_path(m), ec))) return;
    const FileRead read = read_file_bounded(options_path(m), options_file_limit);
    Options options = m.option_defaults;
    if (read.error.empty() && take_options(options, read.bytes)) {
        m.options = options;
        return;
    }
    m.options = m.option_defaults;
    m.events->post_warning(MessageRow::options_file_unusable);
}

bool options_save(const Machine& m) {
    const std::string text = options_text(m.options);
    return static_cast<bool>(write_file_replacing(
        options_path(m), reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace tolvex
