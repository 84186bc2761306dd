#include "devices/tape.h"

#include "state/control_codes.h"
#include "support/file_read.h"
#include "support/file_write.h"
#include "support/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tolvex {

namespace {

constexpr std::size_t growth_room = 4096;
constexpr std::size_t directory_min_length = 45;
constexpr std::size_t directory_block = 500; // not 512: the listing has always drifted
constexpr std::size_t directory_name_max = 5;

enum class ReadResult { ok, unreadable, no_memory };

void counter_moved(Machine& m) {
    m.events->tape_view_changed(TapeView::Counter);
    m.events->status_bar_update();
}

void release_image(TapeDeck& deck) {
    deck.image = {};
    deck.length = 0;
    deck.capacity = 0;
    deck.position = 0;
}

using TapeFile = std::unique_ptr<std::FILE, FileCloser>;

TapeFileStamp stamp_of(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<uint64_t>(st.st_size),
            int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// Only a regular file counts as a tape: a folder opens for reading on some systems, and a pipe
// or a device would hold the program waiting. Neither is waited on here. `stamp` is the
// file's as it is opened.
TapeFile open_tape_for_reading(const std::string& path, TapeFileStamp* stamp = nullptr) {
    struct stat st {};
    std::string error;
    const int fd = open_for_reading(path, Source::regular_file, st, error);
    if (fd < 0) return nullptr;
    if (stamp != nullptr) *stamp = stamp_of(st);
    TapeFile f(fdopen(fd, "rb"));
    if (!f) close(fd);
    return f;
}

// Only where nothing has the name: a file that exists but cannot be read is not emptied, and
// a link to nothing is not followed.
void create_empty_tape(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        write_file_replacing(path, nullptr, 0);
}

bool is_header_at(const TapeDeck& deck, std::size_t i) {
    return i + 1 < deck.length && deck.image[i] == tape_header_mark[0] &&
           deck.image[i + 1] == tape_header_mark[1];
}

// Reads the whole file into a new image with room to grow; the deck changes only on success.
ReadResult read_image(TapeDeck& deck, const std::string& path) {
    try {
        TapeFileStamp stamp;
        const TapeFile f = open_tape_for_reading(path, &stamp);
        if (!f) return ReadResult::unreadable;
        if (stamp.size > tape_size_limit) return ReadResult::unreadable;
        std::vector<uint8_t> image;
        if (stamp.size > image.max_size() - growth_room) return ReadResult::no_memory;
        image.resize(static_cast<std::size_t>(stamp.size) + growth_room);
        const auto length = static_cast<std::size_t>(stamp.size);
        // Mounting part of a file would cut it short at the next write-back.
        if (std::fread(image.data(), 1, length, f.get()) != length) return ReadResult::unreadable;
        deck.image = std::move(image);
        deck.length = length;
        deck.capacity = deck.image.size();
        deck.stamp = stamp;
        return ReadResult::ok;
    } catch (const std::bad_alloc&) {
        return ReadResult::no_memory;
    }
}

// Stores one byte at the position; false when the image could not grow to hold it.
bool tape_put(TapeDeck& deck, uint8_t byte) {
    if (deck.position >= deck.capacity) {
        if (deck.capacity >= tape_size_limit) return false;
        try {
            deck.image.resize(std::min(deck.capacity * 2, tape_size_limit));
        } catch (const std::bad_alloc&) {
            return false;
        }
        deck.capacity = deck.image.size();
    }
    deck.image[deck.position++] = byte;
    deck.length = std::max(deck.length, deck.position);
    deck.dirty = true;
    return true;
}

} // namespace

uint8_t tape_read_byte(Machine& m) {
    TapeDeck& deck = m.tape;
    if (!deck.mounted) return 0;
    if (deck.position == deck.length) {
        deck.position = deck.length + 1;
        m.events->post_warning(MessageRow::end_of_tape);
    }
    if (deck.position > deck.length) return 0;
    const uint8_t byte = deck.image[deck.position++];
    if (deck.position % tape_counter_step == 0) counter_moved(m);
    return byte;
}

void tape_write_byte(Machine& m, uint8_t byte) {
    TapeDeck& deck = m.tape;
    if (!deck.mounted) return;
    if (deck.tape_write_protect) {
        m.events->post_warning(MessageRow::tape_protected);
        return;
    }
    deck.last_write = m.cycles_run;
    if (!tape_put(deck, byte)) {
        m.events->post_warning(MessageRow::end_of_tape); // no room left for it
        return;
    }
    if (deck.position % tape_counter_step == 0) counter_moved(m);
}

void tape_seek(Machine& m, long long target) {
    const auto wanted = static_cast<unsigned long long>(std::max(target, 0LL));
    m.tape.position = static_cast<std::size_t>(std::min<unsigned long long>(wanted, m.tape.length));
    counter_moved(m);
}

namespace {

// The file at `path` now, when there is one.
std::optional<TapeFileStamp> stamp_now(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return stamp_of(st);
}

// Another program has written the tape's file since it was read or last written back.
bool changed_on_disk(const TapeDeck& deck, const std::string& path) {
    const std::optional<TapeFileStamp> now = stamp_now(path);
    return now && *now != deck.stamp;
}

// The first NAME-tolvex-N.EXT beside the tape that names nothing yet.
std::optional<std::string> free_name_beside(const TapeDeck& deck, int& number) {
    const std::filesystem::path name(deck.tape_name);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (++number; number <= tape_beside_max; ++number) {
        std::string candidate = stem + "-tolvex-" + std::to_string(number) + extension;
        struct stat st {};
        if (lstat((deck.tape_folder + candidate).c_str(), &st) != 0 && errno == ENOENT)
            return candidate;
    }
    return std::nullopt;
}

void written_back(TapeDeck& deck, const std::string& path) {
    deck.dirty = false;
    deck.stamp = stamp_now(path).value_or(TapeFileStamp{});
}

// Keeps both tapes: the other program's file as it is, the machine's under a new name beside
// it, which the deck now names.
WriteResult save_beside(Machine& m) {
    TapeDeck& deck = m.tape;
    WriteResult written{"every name beside it is taken", true};
    int number = 0;
    while (const std::optional<std::string> name = free_name_beside(deck, number)) {
        written = write_file_replacing(deck.tape_folder + *name, deck.image.data(), deck.length,
                                       NameOrigin::derived);
        if (!written) continue; // made meanwhile, or a link: the next name
        deck.tape_name = *name;
        written_back(deck, deck.tape_folder + *name);
        m.events->post_warning(MessageRow::tape_saved_beside);
        m.events->status_bar_update();
        return written;
    }
    return {"another program changed it, and the tape could not be saved beside it: " +
                written.error,
            true};
}

} // namespace

WriteResult tape_flush(Machine& m) {
    TapeDeck& deck = m.tape;
    if (!deck.mounted || !deck.dirty) return {};
    try {
        const std::string path = deck.tape_folder + deck.tape_name;
        if (changed_on_disk(deck, path)) return save_beside(m);
        WriteResult written = write_file_replacing(path, deck.image.data(), deck.length);
        if (written) written_back(deck, path);
        return written;
    } catch (const std::bad_alloc&) {
        return {"there is no memory for its name", true}; // still dirty: the next flush tries again
    }
}

int64_t tape_quiet_cycles(const Machine& m) {
    return int64_t{m.settings.speed_khz} * 1000;
}

void tape_flush_when_quiet(Machine& m) {
    if (!m.tape.dirty || m.cycles_run - m.tape.last_write < tape_quiet_cycles(m)) return;
    // A write-back that fails is tried again after another quiet while, not at every tick.
    if (!tape_flush(m)) m.tape.last_write = m.cycles_run;
}

namespace {

// Changes that could not be written back stay on the mounted tape rather than being thrown
// away with it: the user is told, and the next write-back tries again.
bool unsaved_changes_kept(Machine& m) {
    if (!m.tape.dirty) return false;
    m.tape.unusable_file = m.tape.tape_folder + m.tape.tape_name;
    m.events->post_warning(MessageRow::tape_open_error);
    return true;
}

void tape_views_changed(Machine& m) {
    m.events->tape_view_changed(TapeView::Counter);
    m.events->tape_view_changed(TapeView::Directory);
    m.events->tape_view_changed(TapeView::Protection);
}

} // namespace

void tape_load(Machine& m, TapeLoadMode mode) {
    TapeDeck& deck = m.tape;
    tape_flush(m);
    const bool chosen = mode == TapeLoadMode::chosen;
    if (deck.dirty) {
        if (chosen) {
            unsaved_changes_kept(m);
        } else {
            deck.position = 0; // a power cycle still rewinds, silently
            counter_moved(m);
        }
        return;
    }
    if (!chosen && deck.tape_name.empty()) return;
    const std::string path = deck.tape_folder + deck.tape_name;
    if (chosen && !open_tape_for_reading(path)) create_empty_tape(path);

    const ReadResult result = read_image(deck, path);
    if (result != ReadResult::ok) {
        deck.mounted = false;
        release_image(deck);
    }
    if (result == ReadResult::no_memory) return; // the name stays for the next hard reset
    if (result == ReadResult::unreadable) {
        deck.tape_folder = m.program_folder;
        deck.tape_name.clear();
        deck.unusable_file = path;
        if (chosen) m.events->post_warning(MessageRow::tape_open_error);
        m.events->status_bar_update();
        return;
    }
    deck.dirty = false;
    deck.mounted = true;
    deck.position = 0;
    if (!chosen && !deck.tape_write_protect && deck.length > 0 && !is_header_at(deck, 0)) {
        deck.tape_write_protect = true;
        m.events->post_warning(MessageRow::tape_not_a_tape);
    }

    m.events->status_bar_update();
    tape_views_changed(m);
    m.events->update_menu_state();
    m.events->status_bar_update();
}

bool tape_unload(Machine& m) {
    TapeDeck& deck = m.tape;
    tape_flush(m);
    if (unsaved_changes_kept(m)) return false;
    deck.tape_name.clear();
    deck.tape_write_protect = true;
    deck.mounted = false;
    deck.dirty = false;
    release_image(deck);

    tape_views_changed(m);
    m.events->status_bar_update();
    m.events->update_menu_state();
    return true;
}

void split_tape_path(Machine& m, const std::string& path) {
    const std::size_t last = path.rfind(path_separator);
    if (last == std::string::npos) {
        m.tape.tape_folder = m.program_folder;
        m.tape.tape_name.clear();
        return;
    }
    m.tape.tape_folder = path.substr(0, last + 1);
    m.tape.tape_name = path.substr(last + 1);
}

std::string tape_counter_text(const TapeDeck& deck) {
    char text[24];
    std::snprintf(text, sizeof text, "%04zu", deck.position / tape_counter_step);
    return text;
}

std::vector<std::string> tape_directory(const TapeDeck& deck) {
    std::vector<std::string> lines;
    if (deck.length < directory_min_length) return lines;
    for (std::size_t i = 0; i + 1 < deck.length; ++i) {
        if (!is_header_at(deck, i)) continue;
        std::string name;
        for (std::size_t j = i + 2; j < deck.length && name.size() < directory_name_max; ++j) {
            if (deck.image[j] == carriage_return) break;
            name += static_cast<char>(deck.image[j]);
        }
        char number[24];
        std::snprintf(number, sizeof number, "%04zu : ", i / directory_block);
        lines.push_back(number + name);
    }
    return lines;
}

std::string tape_status_counter(const TapeDeck& deck) {
    if (deck.tape_name.empty()) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%04zu/%04zu", deck.position / tape_counter_step,
                  deck.length / tape_counter_step);
    return text;
}

std::string tape_status_name(const TapeDeck& deck) {
    if (deck.tape_name.empty()) return {};
    return (deck.tape_write_protect ? "(R) " : "(W) ") + deck.tape_name;
}

} // namespace tolvex
