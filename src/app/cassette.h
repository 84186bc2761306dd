// The cassette window's logic: what it shows of the deck, and what its buttons and its
// Protection box do. The front end's window shows the view and passes the clicks on.
#pragma once

#include "app/text_row.h"
#include "state/machine.h"

#include <array>
#include <string>
#include <vector>

namespace tolvex {

enum CassetteControl : int {
    cassette_name_list = 850,
    cassette_directory_list = 851,
    cassette_protection = 852,
    cassette_counter_list = 853,
    cassette_rewind = 860,
    cassette_wind_to_end = 861,
    cassette_back = 863,
    cassette_forward = 864,
    cassette_load = 880,
    cassette_unload = 881,
};

// The texts that follow the language; the title is MessageRow::cassette_title.
inline constexpr std::array<TextRow<CassetteControl>, 2> cassette_text_rows{{
    {cassette_load, MessageRow::cassette_load},
    {cassette_unload, MessageRow::cassette_unload},
}};

// What the window shows: the tape's name, the programs on it, the counter, the protection.
struct CassetteView {
    std::string tape_name;              // as the file system spells it
    std::vector<std::string> directory; // Windows-1252 bytes, as the tape holds them
    std::string counter;
    bool write_protect = true;
};

CassetteView cassette_view(const Machine& m);

// A click on `id`: a wind button, Load, Unload, or the Protection box, which has just
// become `protection_checked`. Then the status bar, as after every command of the window.
void cassette_click(Machine& m, CassetteControl id, bool protection_checked = false);

// Load: writes a changed tape back and takes it out, then mounts the file the user chooses; a
// name that does not exist is a new, blank tape. Changes that cannot be written back keep the
// old tape in, and nothing is asked.
void choose_tape(Machine& m);

// Mounts the tape in `path` as Load does, and remembers it among the recent files.
void mount_tape_file(Machine& m, const std::string& path);

} // namespace tolvex
