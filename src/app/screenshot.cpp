#include "app/screenshot.h"

#include "app/bitmap_file.h"
#include "app/file_selection.h"
#include "app/host_services.h"
#include "app/png_file.h"
#include "core/pause.h"
#include "devices/frame_render.h"
#include "devices/screen_text.h"
#include "support/paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

// Number 7 with ".bmp" gives tolvex07.bmp. The folder is put in front as it is, so it must already
// end in a separator.
std::string numbered_name(const Machine& m, int number, const std::string& extension) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02i", number);
    return m.screenshot_folder + "tolvex" + digits + extension;
}

// Anything by that name, even a file that cannot be read or a dangling link, is taken: a
// screenshot never replaces what is already there.
bool name_in_use(const std::string& path) {
    // symlink_status looks at the link itself instead of following it, which is what makes a
    // dangling link count as taken. The error code keeps a failed look-up from throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The box tells the truth: a file that could not be written is not reported as saved, and
// it says why.
void report(Machine& m, const std::string& path, const WriteResult& written) {
    services(m).message_box_text(written ? path : path + "\n" + written.error,
                                 written ? MessageRow::screenshot_saved
                                         : MessageRow::screenshot_error);
}

} // namespace

std::optional<std::string> screenshot_free_name(const Machine& m, const std::string& extension) {
    // Counting restarts at 1 on each call, so gaps are filled: with 01 and 03 taken, the next is
    // 02.
    for (int number = 1; number <= screenshot_max_number; ++number) {
        std::string path = numbered_name(m, number, extension);
        if (!name_in_use(path)) return path;
    }
    return std::nullopt;
}

void quick_screenshot(Machine& m) {
    const bool was_paused = m.paused;
    set_paused(m, true);
    make_user_folder(
        m.screenshot_folder); // an installed copy's Pictures folder may not be there yet
    if (const std::optional<std::string> path = screenshot_free_name(m, ".bmp")) {
        // A numbered name is the program's own: a link put there meanwhile is refused.
        const WriteResult written = write_bmp(frame_update(m), *path, NameOrigin::derived);
        if (!m.fullscreen) report(m, *path, written);
    } else if (!m.fullscreen) {
        services(m).message_box(MessageRow::screenshot_limit, MessageRow::screenshot_error);
    }
    set_paused(m, was_paused);
}

void screenshot_dialog(Machine& m) {
    if (const std::optional<std::string> name = choose_file(m, FileKind::Bitmap))
        report(m, *name, write_bmp(frame_update(m), *name));
}

std::optional<PictureFormat> picture_format(const std::string& path) {
    // Only the last dot counts and it stays in the result: "a.b.PNG" gives ".PNG". A file called
    // just ".png" has no extension, so it becomes a BMP.
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".png") return PictureFormat::png;
    if (extension == ".bmp" || extension.empty()) return PictureFormat::bmp;
    return std::nullopt;
}

WriteResult write_picture(const FrameBuffer& frame, const std::string& path) {
    const std::optional<PictureFormat> format = picture_format(path);
    if (!format) return {"its name ends neither with .png nor with .bmp", true};
    return *format == PictureFormat::png ? write_png(frame, path) : write_bmp(frame, path);
}

void copy_screen_text(Machine& m) {
    services(m).set_clipboard_text(screen_text_utf8(m));
}

void copy_screenshot(Machine& m) {
    services(m).set_clipboard_image(frame_update(m));
}

void screenshot_save_as(Machine& m) {
    const std::optional<std::string> path = choose_file(m, FileKind::Picture);
    if (!path) return;
    report(m, *path, write_picture(frame_update(m), *path));
}

} // namespace tolvex
