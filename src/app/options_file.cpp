/*
 * Turns the options and the recent files into lines of text and back. Tables pair each value with
 * its word in the file, and one table of option lines drives both writing and reading, so the two
 * directions can't drift apart. Loading first resets the machine to its defaults, then reads the
 * bounded file, parses it into a copy and takes the result over only if every known line was
 * valid. Saving builds the whole text from the machine before the file is written.
 */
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
// Room for the recent files' paths, each as long as a path may be, and the rest.
constexpr std::size_t path_limit = 4096;
// The 16 bytes over each path hold what surrounds it: "recent=state:" is 13 characters, and CR LF
// makes 15. The two extra shares leave room for the first line and the options.
constexpr std::size_t options_file_limit = (recent_files_kept + 2) * (path_limit + 16);

template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

// In each of these tables the first entry is also the word written for a value that has no entry.
constexpr Named<KeyboardMode> keyboard_modes[] = {
    {"proteus", KeyboardMode::proteus_keys},
    {"characters", KeyboardMode::by_character},
};
constexpr Named<PictureShape> picture_shapes[] = {
    {"square", PictureShape::square_pixels},
    {"television", PictureShape::television},
    {"fill", PictureShape::fill_window},
};
constexpr Named<bool> scalings[] = {{"free", false}, {"whole", true}};
constexpr Named<PrinterLineEnd> printer_line_ends[] = {
    {"cr", PrinterLineEnd::as_sent},
    {"lf", PrinterLineEnd::host},
};
constexpr Named<RecentKind> recent_kinds[] = {
    {"tape", RecentKind::tape},
    {"text", RecentKind::text},
    {"state", RecentKind::state},
};

// Matches the whole word, case included. `value` is untouched when nothing matches, so an option
// with a bad word keeps what it had.
template <typename Value, std::size_t N>
bool take_named(const Named<Value> (&names)[N], std::string_view text, Value& value) {
    for (const Named<Value>& n : names) {
        if (n.name != text) continue;
        value = n.value;
        return true;
    }
    return false;
}

template <typename Value, std::size_t N>
std::string_view name_of(const Named<Value> (&names)[N], Value value) {
    for (const Named<Value>& n : names)
        if (n.value == value) return n.name;
    return names[0].name;
}

// A path that a line of the file can hold.
bool fits_a_line(const std::string& path) {
    return path.find_first_of("\r\n") == std::string::npos;
}

// "KIND:PATH", a path of one line that is not too long.
bool take_recent(RecentFiles& files, std::string_view value) {
    // Only the first colon separates, so a path may hold more: "tape:C:/a" gives the kind "tape"
    // and the path "C:/a".
    const std::size_t colon = value.find(':');
    RecentFile file{};
    if (colon == std::string_view::npos ||
        !take_named(recent_kinds, value.substr(0, colon), file.kind))
        return false;
    file.path = value.substr(colon + 1);
    if (file.path.empty() || file.path.size() > path_limit || !fits_a_line(file.path)) return false;
    // Once the list is full, further valid lines are dropped without making the file unusable. The
    // file lists the newest first, so the oldest are the ones lost.
    if (files.size() < recent_files_kept) files.push_back(std::move(file));
    return true;
}

// Every option line: its name, how its value is read and how it is written.
struct OptionLine {
    std::string_view name;
    bool (*take)(Options&, std::string_view);
    std::string_view (*value)(const Options&);
};

// The order here is the order of the lines written; reading accepts them in any order. A new
// option needs its entry here and a table of its words.
constexpr OptionLine option_lines[] = {
    {"keyboard",
     [](Options& o, std::string_view v) { return take_named(keyboard_modes, v, o.keyboard_mode); },
     [](const Options& o) { return name_of(keyboard_modes, o.keyboard_mode); }},
    {"picture",
     [](Options& o, std::string_view v) { return take_named(picture_shapes, v, o.picture_shape); },
     [](const Options& o) { return name_of(picture_shapes, o.picture_shape); }},
    {"scaling",
     [](Options& o, std::string_view v) { return take_named(scalings, v, o.whole_scaling); },
     [](const Options& o) { return name_of(scalings, o.whole_scaling); }},
    {"printer",
     [](Options& o, std::string_view v) {
         return take_named(printer_line_ends, v, o.printer_line_end);
     },
     [](const Options& o) { return name_of(printer_line_ends, o.printer_line_end); }},
};

// Kept out of `option_lines` because it may occur many times and fills a list instead of one
// option.
constexpr std::string_view recent_name = "recent";

// One to nine digits without a leading zero: "1" and "12" pass, "0" and "01" don't. The number
// isn't compared with `options_file_version`, so a later version's file is still read.
bool is_version(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return text != "0" && text.front() != '0';
}

} // namespace

std::string options_text(const OptionsFileContent& content) {
    std::string text(header);
    text += std::to_string(options_file_version) + "\n";
    for (const OptionLine& line : option_lines)
        text += std::string(line.name) + "=" + std::string(line.value(content.options)) + "\n";
    // A path with a line break is left out: its second half would be read back as a line of its
    // own.
    for (const RecentFile& f : content.recent_files)
        if (fits_a_line(f.path))
            text += std::string(recent_name) + "=" + std::string(name_of(recent_kinds, f.kind)) +
                    ":" + f.path + "\n";
    return text;
}

bool take_options(OptionsFileContent& content, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    // A line end of CR LF, from an editor on another system, is one all the same.
    const auto next_line = [&] {
        if (!std::getline(lines, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    // A wrong first line returns before `content` is touched. The prefix is tested first, so that
    // `substr` never starts beyond the end of the line.
    if (!next_line() || !line.starts_with(header) ||
        !is_version(std::string_view(line).substr(header.size())))
        return false;
    // Options start from the caller's values, so those the text doesn't name survive; the recent
    // files start empty and replace the caller's list.
    OptionsFileContent taken{content.options, {}};
    bool usable = true;
    while (next_line()) {
        if (line.empty()) continue;
        // Splits at the first "=", so a path may contain others.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            usable = false;
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, equals);
        const std::string_view value = std::string_view(line).substr(equals + 1);
        // A bad value is noted but reading goes on. A name that matches neither this nor the table
        // changes nothing, and an option given twice keeps its last valid value.
        if (name == recent_name && !take_recent(taken.recent_files, value)) usable = false;
        for (const OptionLine& option : option_lines)
            if (option.name == name && !option.take(taken.options, value)) usable = false;
    }
    // Handed over even when a line was bad, so a caller that wants all or nothing has to check the
    // result.
    content = std::move(taken);
    return usable;
}

std::string options_path(const Machine& m) {
    return m.settings_folder + options_file_name;
}

void options_load(Machine& m) {
    options_load(m, options_path(m));
}

void options_load(Machine& m, const std::string& path) {
    // Done before the file is looked at, so that every way out below leaves a complete set of
    // options.
    m.options = m.option_defaults;
    m.recent_files.clear();
    std::error_code ec;
    // `symlink_status` looks at the link itself, so a link whose target is gone doesn't pass for a
    // missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    const FileRead read = read_file_bounded(path, options_file_limit, Source::regular_file);
    OptionsFileContent content{m.option_defaults, {}};
    if (read.error.empty() && take_options(content, read.bytes)) {
        m.options = content.options;
        m.recent_files = std::move(content.recent_files);
        return;
    }
    m.events->post_warning(MessageRow::options_file_unusable);
}

WriteResult options_save(const Machine& m) {
    const std::string text = options_text({m.options, m.recent_files});
    return write_file_replacing(options_path(m), reinterpret_cast<const uint8_t*>(text.data()),
                                text.size(), NameOrigin::derived);
}

} // namespace tolvex
