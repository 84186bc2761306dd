// The options file tolvex-options.ini beside the settings file: a first line "TOLVEX options"
// and its version, then a line "name=value" per option, and a line "recent=KIND:PATH" per
// recent file, newest first. The settings file stays as it has always been, and an older
// TOLVEX, which does not know this file, never reads it.
#pragma once

#include "state/machine.h"
#include "support/file_write.h"

#include <string>

namespace tolvex {

inline constexpr const char* options_file_name = "tolvex-options.ini";
inline constexpr int options_file_version = 1;

// What the file holds.
struct OptionsFileContent {
    Options options;
    RecentFiles recent_files;

    bool operator==(const OptionsFileContent&) const = default;
};

// The file's text.
std::string options_text(const OptionsFileContent& content);

// Reads the options of `text` over `content`, each only when its value is one it may have.
// Lines of options it does not know, from a later version, are passed over. False for a text
// that is no options file, or one with a value out of place.
bool take_options(OptionsFileContent& content, const std::string& text);

// At start-up, after the settings file: the options of the file over `option_defaults`, and
// the recent files. A missing file gives the defaults; one that cannot be used gives them
// with a warning, and so does one that is no regular file (a pipe is not waited on).
void options_load(Machine& m);
// The same from the file at `path`, such as one that an earlier version left elsewhere.
void options_load(Machine& m, const std::string& path);

std::string options_path(const Machine& m);

// Written whole or not at all, as the settings file, and refused like it through a link.
WriteResult options_save(const Machine& m);

} // namespace tolvex
