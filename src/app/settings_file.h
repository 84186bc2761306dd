// The settings file tolvex.ini in the settings folder: a 16-byte record of the settings,
// numbers high byte first, then the remembered tape's path with its terminating NUL.
#pragma once

#include "state/machine.h"
#include "support/file_write.h"

#include <string>

namespace tolvex {

inline constexpr const char* settings_file_name = "tolvex.ini";
inline constexpr uint8_t settings_file_version = 2;
inline constexpr int settings_record_size = 16;
inline constexpr int settings_string_max = 259; // characters of one path, without its NUL

// Reads the file over the current settings, each field only when it is in range, and the
// remembered tape from its first path. A missing, short or other-version file, or one that is
// no regular file, changes nothing and shows the About box instead.
void settings_load(Machine& m);
// The same from the file at `path`, such as one that an earlier version left elsewhere.
void settings_load(Machine& m, const std::string& path);

std::string settings_path(const Machine& m);

// Writes the file complete or not at all: when it cannot be written, the old file stays as it
// was and the result says why. Its name is the program's own: a link or a pipe put there is
// refused.
WriteResult settings_save(Machine& m);

} // namespace tolvex
