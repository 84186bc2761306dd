// The recent files of the File menu: each file the user opens joins them, newest first.
#pragma once

#include "state/machine.h"

#include <cstddef>
#include <string>

namespace tolvex {

// Puts `path` first in the recent files, once, keeps the newest eight and saves them with
// the options, so that a crash does not lose them.
void remember_file(Machine& m, RecentKind kind, const std::string& path);

// How the File menu names a recent file: its number, its name, and its folder.
std::string recent_file_label(const RecentFile& file, std::size_t index);

} // namespace tolvex
