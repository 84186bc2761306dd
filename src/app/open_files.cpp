/*
 * Routes a path to the tape, the keyboard simulation or the saved-state loader by its RecentKind.
 * A recent file carries its kind with it, while a dropped one gets it from its extension or,
 * failing that, from its first bytes. A start-up file is made absolute, checked for readability
 * and then handled as a dropped one. These three routes meet in open_file_as.
 */
#include "app/open_files.h"

#include "app/cassette.h"
#include "app/host_services.h"
#include "app/keyboard_sim_dialog.h"
#include "app/message_table.h"
#include "app/options_file.h"
#include "app/save_state.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t sniffed_bytes = 4096;

// Lowers A to Z only, so "TAPE.K7" gives ".k7" whatever the locale; a name without an extension
// gives an empty string.
std::string lower_extension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// The start of a regular file; nothing is read from a pipe or a device.
std::optional<std::string> first_bytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(sniffed_bytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than 4096 bytes leaves NULs at the end of the buffer; cutting it to the count
    // read keeps looks_like_text from refusing it for them.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Text as an editor writes it: no NUL, no control code but the layout ones.
bool looks_like_text(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, an accented byte would be negative and fail the test against 0x20.
        // Empty input passes, so an empty file counts as text.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 || b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A;
    });
}

void open_text(Machine& m, const std::string& path) {
    keyboard_sim_start_listing(m, path);
    if (!m.keyboard_sim.text && !first_bytes(path))
        services(m).message_box_text(path, MessageRow::file_cannot_read);
}

} // namespace

void open_file_as(Machine& m, RecentKind kind, const std::string& path) {
    switch (kind) {
    case RecentKind::tape: mount_tape_file(m, path); return;
    case RecentKind::text: open_text(m, path); return;
    case RecentKind::state: load_state_file(m, path); return;
    }
}

void open_recent_file(Machine& m, std::size_t index) {
    if (index >= m.recent_files.size()) return;
    // A copy, because the erase below destroys the entry while the message still needs its path.
    const RecentFile file = m.recent_files[index];
    std::error_code ec;
    if (!fs::exists(file.path, ec)) {
        m.recent_files.erase(m.recent_files.begin() + static_cast<std::ptrdiff_t>(index));
        options_save(m);
        services(m).message_box_text(with_value(msg(m, MessageRow::recent_file_gone), file.path),
                                     MessageRow::warning_title);
        return;
    }
    open_file_as(m, file.kind, file.path);
}

std::optional<RecentKind> dropped_file_kind(const std::string& path) {
    const std::string extension = lower_extension(path);
    if (extension == ".k7") return RecentKind::tape;
    if (extension == ".tvs") return RecentKind::state;
    const std::optional<std::string> start = first_bytes(path);
    if (!start) return std::nullopt;
    // Tested before the text check, so a state file whose start also reads as text is still a
    // state.
    if (start->starts_with(state_file_magic)) return RecentKind::state;
    if (looks_like_text(*start)) return RecentKind::text;
    return std::nullopt;
}

void open_dropped_file(Machine& m, const std::string& path) {
    if (const std::optional<RecentKind> kind = dropped_file_kind(path))
        open_file_as(m, *kind, path);
    else
        services(m).message_box(MessageRow::dropped_file_refused, MessageRow::warning_title);
}

void open_start_file(Machine& m, const std::string& path) {
    // In full, as the file choosers give it: the tape keeps its folder, a recent file its
    // place, whatever folder the program starts from later.
    std::error_code ec;
    const std::string full = fs::absolute(path, ec).string();
    // Read here first because dropped_file_kind accepts .k7 and .tvs by name alone, without
    // looking whether the file exists.
    if (first_bytes(full))
        open_dropped_file(m, full);
    else
        services(m).message_box_text(path, MessageRow::file_cannot_read);
}

void type_dropped_text(Machine& m, const std::string& utf8) {
    keyboard_sim_start_utf8(m, utf8);
}

} // namespace tolvex
