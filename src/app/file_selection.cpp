#include "app/file_selection.h"

#include <filesystem>

namespace tolvex {

namespace {

constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);

std::string bare_name(const std::string& path) {
    const std::size_t cut = path.rfind(separator);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

int choose_file(Machine& m, int kind) {
    std::optional<std::string> answer;
    switch (kind) {
    case static_cast<int>(FileKind::Tape):
        answer = m.host->choose_file(FileKind::Tape, m.tape.tape_folder, m.path_buffer);
        if (answer) m.path_buffer = *answer;
        break;
    case static_cast<int>(FileKind::Bitmap):
        // The front end makes the chosen folder current, so the bare name is enough to save.
        answer = m.host->choose_file(FileKind::Bitmap, m.program_folder, "ostrel.bmp");
        if (answer) m.path_buffer = bare_name(*answer);
        break;
    case static_cast<int>(FileKind::Text):
        answer = m.host->choose_file(FileKind::Text, "", m.text_file_name);
        if (answer) m.text_file_name = *answer;
        break;
    case static_cast<int>(FileKind::Binary):
        answer = m.host->choose_file(FileKind::Binary, "", "");
        if (answer) m.path_buffer = *answer;
        break;
    default: return -1;
    }
    return answer ? 0 : -1;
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
