// What the program asks of its front end: the file chooser, message boxes, the clipboard and
// the main window. The desktop program answers over Qt; the runner and the tests headless.
#pragma once

#include "app/file_kinds.h"
#include "state/machine.h"

#include <optional>
#include <string>

namespace tolvex {

// A window's outer size in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

class HostServices {
  public:
    virtual ~HostServices() = default;

    // Ask the user for a file of `kind`, starting in `folder` with `name` proposed. Returns
    // the full path of the confirmed file, or nothing when the user cancelled.
    virtual std::optional<std::string> choose_file(FileKind kind, const std::string& folder,
                                                   const std::string& name) = 0;
    // Ask an OK / Cancel question; true for OK.
    virtual bool ask_confirmation(MessageRow question) = 0;
    // The clipboard's text, UTF-8.
    virtual std::string clipboard_text() = 0;
    virtual void set_clipboard_text(const std::string& utf8) = 0;
    // The screen as a picture on the clipboard, 560 x 432 as the window shows it at 100 %.
    virtual void set_clipboard_image(const FrameBuffer& frame) = 0;
    // A short note in the status bar that needs no answer.
    virtual void show_status(MessageRow text) = 0;
    virtual void show_about() = 0;
    // The language may have changed: set the window title and menu texts again.
    virtual void main_texts_changed() = 0;
    // Give the main window this outer size without moving it.
    virtual void resize_main_window(int width, int height) = 0;
    // The main window's current outer size.
    virtual WindowSize main_window_size() = 0;
    // Show an OK box with the texts of `text` and `title`.
    virtual void message_box(MessageRow text, MessageRow title) = 0;
    // Show an OK box with `text` under the title `title`.
    virtual void message_box_text(const std::string& text, MessageRow title) = 0;
    // Grey (false) or enable (true) the Settings command: the keyboard simulation's window
    // keeps the machine from changing under the text it types.
    virtual void set_settings_enabled(bool enabled) = 0;
};

// Cancels every question and shows nothing: for machines without a front end.
class NullServices : public HostServices {
  public:
    std::optional<std::string> choose_file(FileKind, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
    bool ask_confirmation(MessageRow) override { return false; }
    std::string clipboard_text() override { return {}; }
    void set_clipboard_text(const std::string&) override {}
    void set_clipboard_image(const FrameBuffer&) override {}
    void show_status(MessageRow) override {}
    void show_about() override {}
    void main_texts_changed() override {}
    void resize_main_window(int, int) override {}
    WindowSize main_window_size() override { return {}; }
    void message_box(MessageRow, MessageRow) override {}
    void message_box_text(const std::string&, MessageRow) override {}
    void set_settings_enabled(bool) override {}
};

inline NullServices null_services;

// The machine's front end, or one that cancels everything when it has none.
inline HostServices& services(Machine& m) {
    return m.services != nullptr ? *m.services : null_services;
}

} // namespace tolvex
