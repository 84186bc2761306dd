// The desktop program's command line: at most one file to open, and a few options. Qt's own
// options are taken out before it is read.
#pragma once

#include "state/settings.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvex {

struct DesktopCommandLine {
    bool help = false;
    bool version = false;
    bool user_folders = false;       // keep the files in the user's folders whatever the copy
    std::optional<std::string> file; // opened as a tape, a state or a text, by what it is
    std::string error;               // what is wrong with the line, in the language asked
};

// The arguments after the program's name. "--" ends the options, so that a file may start
// with "-". Help and version are seen whatever else is wrong.
DesktopCommandLine read_desktop_command_line(const std::vector<std::string>& args,
                                             Language language);

std::string desktop_help_text(Language language);
std::string desktop_version_text();

} // namespace tolvex
