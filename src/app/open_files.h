// Files opened outside their dialogs: from the File menu's recent files, dropped on the
// window, and named on the command line. Each goes where its dialog would put it, with the same
// checks and messages, and joins the recent files.
#pragma once

#include "state/machine.h"

#include <optional>
#include <string>

namespace tolvex {

// Opens `path` as a file of `kind`: mounts the tape, types the listing, or loads the state.
// Remembers it when it could be opened.
void open_file_as(Machine& m, RecentKind kind, const std::string& path);

// The File menu's item `index` of the recent files; one that is gone is taken off the list,
// and a box says so.
void open_recent_file(Machine& m, std::size_t index);

// What a dropped file is taken for: by its extension, a tape or a state; by its first bytes,
// a state or a text; nothing for any other file.
std::optional<RecentKind> dropped_file_kind(const std::string& path);

// A file dropped on the window: opened for what it is, or a box names what is taken.
void open_dropped_file(Machine& m, const std::string& path);

// The file the desktop program is started with, relative to the working folder or in full:
// opened as a dropped file; one that is not there or cannot be read gets the box of a
// listing that cannot be read, naming it.
void open_start_file(Machine& m, const std::string& path);

// Text dropped on the window, from another program: typed as the clipboard's would be.
void type_dropped_text(Machine& m, const std::string& utf8);

} // namespace tolvex
