#include "display/screenshot.h"

#include "app/file_selection.h"
#include "display/bitmap_file.h"
#include "machine/pause.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

std::string numbered_name(const Machine& m, int number, const std::string& extension) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02i", number);
    return m.program_folder + "tolvex" + digits + extension;
}

// Anything by that name, even a file that cannot be read or a dangling link, is taken: a
// screenshot never replaces what is already there.
bool name_in_use(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The box tells the truth: a file that could not be written is not reported as saved.
void report(Machine& m, bool written) {
    m.host->message_box_text(m.path_buffer, written ? row_screenshot_saved : row_screenshot_error);
}

} // namespace

int screenshot_free_name(Machine& m, const std::string& extension) {
    for (int number = 1; number <= screenshot_max_number; ++number) {
        m.path_buffer = numbered_name(m, number, extension);
        if (!name_in_use(m.path_buffer)) return 0;
    }
    return 1;
}

void quick_screenshot(Machine& m) {
    const bool was_paused = m.paused;
    set_paused(m, 1);
    if (screenshot_free_name(m, ".bmp") != 0) {
        if (!m.fullscreen) m.host->message_box(row_screenshot_limit, row_screenshot_error);
    } else {
        const bool written = write_bmp(m.frame, m.path_buffer);
        if (!m.fullscreen) report(m, written);
    }
    set_paused(m, was_paused ? 1 : 0);
}

void screenshot_dialog(Machine& m) {
    if (choose_file(m, static_cast<int>(FileKind::Bitmap)) != 0) return;
    report(m, write_bmp(m.frame, m.path_buffer));
}

} // namespace tolvex
