#include "app/file_selection.h"

#include "app/file_kinds.h"

#include <filesystem>

namespace tolvex {

namespace {

constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);

std::string bare_name(const std::string& path) {
    const std::size_t cut = path.rfind(separator);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string start_folder(const Machine& m, StartFolder folder) {
    switch (folder) {
    case StartFolder::tape_folder: return m.tape.tape_folder;
    case StartFolder::program_folder: return m.program_folder;
    case StartFolder::system_default: break;
    }
    return {};
}

} // namespace

int choose_file(Machine& m, int kind) {
    const FileKindInfo* info = file_kind_info(kind);
    if (info == nullptr) return -1;
    std::string& buffer = m.*info->answer;
    const std::string name = info->initial_name != nullptr ? info->initial_name : buffer;
    const std::optional<std::string> answer =
        m.host->choose_file(info->kind, start_folder(m, info->start_folder), name);
    if (!answer) return -1;
    buffer = info->bare_name ? bare_name(*answer) : *answer;
    return 0;
}

void split_tape_path(Machine& m, int index) {
    const std::size_t last = m.path_buffer.rfind(separator);
    std::size_t name_start = last + 1;
    if (last == std::string::npos) {
        m.path_buffer = m.program_folder;
        name_start = m.path_buffer.size();
    }
    if (index != 1) return;
    m.tape.tape_folder = m.path_buffer.substr(0, name_start);
    m.tape.tape_name = m.path_buffer.substr(name_start);
}

} // namespace tolvex
