/*
 * Starts and stops the typing of text on the emulated keyboard; clipboard and other UTF-8 text is
 * converted to Windows-1252 first, while a listing goes by its path. Opening and closing must pair
 * up, because the one greys the Settings command and the other enables it again.
 */
#include "app/keyboard_sim_dialog.h"

#include "app/file_selection.h"
#include "app/host_services.h"
#include "app/recent_files.h"
#include "core/keyboard_sim.h"
#include "support/windows1252.h"

#include <algorithm>
#include <utility>

namespace tolvex {

namespace {

constexpr int batch_of_one = 1;
constexpr int batch_of_forty = 40;

} // namespace

void keyboard_sim_dialog_open(Machine& m) {
    services(m).set_settings_enabled(false);
    // Each opening goes back to forty, whatever was chosen before.
    m.keyboard_sim.batch_size = batch_of_forty;
}

void keyboard_sim_choose_batch(Machine& m, KeyboardSimControl batch_button) {
    m.keyboard_sim.batch_size =
        batch_button == keyboard_sim_batch_of_one ? batch_of_one : batch_of_forty;
}

bool keyboard_sim_browse_file(Machine& m) {
    std::optional<std::string> path = choose_file(m, FileKind::Text);
    if (!path) return false;
    m.text_file_name = std::move(*path);
    return true;
}

void keyboard_sim_start_clipboard(Machine& m) {
    const std::string text = services(m).clipboard_text();
    if (text.empty() || text.front() == '\0') {
        services(m).message_box(MessageRow::clipboard_empty, MessageRow::keyboard_sim_title);
        return;
    }
    keyboard_sim_start_utf8(m, text);
}

void keyboard_sim_start_utf8(Machine& m, const std::string& utf8) {
    std::size_t left_out = 0;
    std::string text = utf8_to_windows1252(utf8, left_out);
    // find gives npos when there is no NUL, and min then keeps the whole length.
    text.resize(std::min(text.size(), text.find('\0'))); // up to its end mark
    keyboard_sim_start_text(m, std::move(text));
    report_left_out(m, left_out);
}

void keyboard_sim_start_listing(Machine& m, const std::string& path) {
    keyboard_sim_start_file(m, path);
    // A file that left no text to type is not put among the recent ones.
    if (m.keyboard_sim.text) remember_file(m, RecentKind::text, path);
}

void keyboard_sim_dialog_close(Machine& m) {
    keyboard_sim_stop(m);
    services(m).set_settings_enabled(true);
}

} // namespace tolvex
