/*
 * Turns clicks into operations on the deck in Machine and copies the deck's state out for display.
 * Loading has two stages: choose_tape empties the deck and asks for a file, then mount_tape_file
 * hands the path to the deck and loads it. Both unload a named tape first, so mount_tape_file also
 * works when called by itself.
 */
#include "app/cassette.h"

#include "app/file_selection.h"
#include "app/recent_files.h"
#include "devices/tape.h"

namespace tolvex {

namespace {

void wind_by(Machine& m, long long bytes) {
    // Signed arithmetic lets a step back from near the start give a negative target instead of a
    // huge one.
    tape_seek(m, static_cast<long long>(m.tape.position) + bytes);
}

} // namespace

CassetteView cassette_view(const Machine& m) {
    const TapeDeck& deck = m.tape;
    return {deck.tape_name, tape_directory(deck), tape_counter_text(deck), deck.tape_write_protect};
}

void cassette_click(Machine& m, CassetteControl id, bool protection_checked) {
    constexpr auto step = static_cast<long long>(tape_counter_step);
    switch (id) {
    case cassette_rewind: tape_seek(m, 0); break;
    case cassette_wind_to_end: tape_seek(m, static_cast<long long>(m.tape.length)); break;
    case cassette_back: wind_by(m, -step); break;
    case cassette_forward: wind_by(m, step); break;
    case cassette_load: choose_tape(m); break;
    case cassette_unload: tape_unload(m); break;
    case cassette_protection: m.tape.tape_write_protect = protection_checked; break;
    default: return;
    }
    m.events->status_bar_update();
}

void choose_tape(Machine& m) {
    // The old tape goes out before the chooser opens, so cancelling the choice does not bring it
    // back.
    if (!m.tape.tape_name.empty() && !tape_unload(m)) return;
    if (const std::optional<std::string> path = choose_file(m, FileKind::Tape))
        mount_tape_file(m, *path);
}

void mount_tape_file(Machine& m, const std::string& path) {
    if (!m.tape.tape_name.empty() && !tape_unload(m)) return;
    split_tape_path(m, path);
    tape_load(m, TapeLoadMode::chosen);
    if (m.tape.mounted) remember_file(m, RecentKind::tape, m.tape.tape_folder + m.tape.tape_name);
}

} // namespace tolvex
