/*
 * Turns a file kind into a request to the front end. The kind's entry from file_kind_info supplies
 * the start folder and the proposed name, and the user's answer is passed back, cut to a bare name
 * where the entry says so.
 */
#include "app/file_selection.h"

#include "app/host_services.h"
#include "support/paths.h"

namespace tolvex {

namespace {

std::string start_folder(const Machine& m, StartFolder folder) {
    switch (folder) {
    case StartFolder::tape_folder: return m.tape.tape_folder;
    case StartFolder::program_folder: return m.program_folder;
    case StartFolder::screenshot_folder: return m.screenshot_folder;
    // Leaves the switch for the empty string below, which names no folder.
    case StartFolder::system_default: break;
    }
    return {};
}

} // namespace

std::optional<std::string> choose_file(Machine& m, FileKind kind) {
    const FileKindInfo& info = file_kind_info(kind);
    // A name kept in the machine is read at each call, so it follows later changes.
    const std::string name =
        info.proposed_name != nullptr ? m.*info.proposed_name : std::string(info.initial_name);
    std::optional<std::string> answer =
        services(m).choose_file(kind, start_folder(m, info.start_folder), name);
    if (answer && info.bare_name) *answer = bare_name(*answer);
    return answer;
}

} // namespace tolvex
