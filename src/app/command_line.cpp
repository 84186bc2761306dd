/*
 * Reads the arguments in one pass into a DesktopCommandLine and builds the help and version texts.
 * A bad argument is noted in the result and the pass goes on, so the caller must look at the error
 * field itself.
 */
#include "app/command_line.h"

#include "app/message_table.h"
#include "app/release.h"

namespace tolvex {

DesktopCommandLine read_desktop_command_line(const std::vector<std::string>& args,
                                             Language language) {
    DesktopCommandLine line;
    const auto refuse = [&](MessageRow row, const std::string& arg) {
        // The first refusal wins: with two unknown options, the message names the earlier one.
        if (line.error.empty()) line.error = with_value(msg(language, row), arg);
    };
    bool options_ended = false;
    for (const std::string& arg : args) {
        // A lone "-" or an empty argument fails the size test and is taken as the file.
        if (!options_ended && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--")
                options_ended = true;
            else if (arg == "-h" || arg == "--help")
                line.help = true;
            else if (arg == "-V" || arg == "--version")
                line.version = true;
            else if (arg == "--user-folders")
                line.user_folders = true;
            else
                refuse(MessageRow::command_line_unknown_option, arg);
        } else if (line.file) {
            // The first file stays in the result; later ones set the error.
            refuse(MessageRow::command_line_one_file, arg);
        } else {
            line.file = arg;
        }
    }
    return line;
}

std::string desktop_help_text(Language language) {
    return with_value(msg(language, MessageRow::command_line_help), application_id());
}

std::string desktop_version_text() {
    return "tolvex " + std::string(release_version()) + "\n";
}

} // namespace tolvex
