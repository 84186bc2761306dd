// The services the emulated machine needs from the program around it: the window, its status
// bar and menus, message boxes, the file chooser and the clipboard. The desktop program
// implements them over Qt; the command-line runner and the tests implement them headless.
#pragma once

#include <optional>
#include <string>

namespace tolvex {

// Which kind of file the user is asked for; the numbers are the ones the program has always
// used for them. How the chooser is set up for each: app/file_kinds.h.
enum class FileKind { Tape = 1, Bitmap = 4, Text = 6, Binary = 7 };

// A window's outer size in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// What of the cassette deck changed, so an open cassette window can redraw just that.
enum class TapeView { Counter, Directory, Protection };

class Host {
  public:
    virtual ~Host() = default;

    // Present the frame buffer now (the front end may merge requests and serve input first).
    virtual void display_refresh() = 0;
    // Rewrite the status bar from the machine's status texts.
    virtual void status_bar_update() = 0;
    // Show warning `row` later, outside the running instruction; never blocks.
    virtual void post_warning(int row) = 0;
    // The pause state changed: update the check mark of the pause command.
    virtual void pause_changed(bool paused) = 0;
    // A tape was mounted or unmounted.
    virtual void update_menu_state() = 0;
    // An open cassette window should show the deck's current state for `view`.
    virtual void tape_view_changed(TapeView view) = 0;
    // Ask the user for a file of `kind`, starting in `folder` with `name` proposed. Returns
    // the full path of the confirmed file, or nothing when the user cancelled.
    virtual std::optional<std::string> choose_file(FileKind kind, const std::string& folder,
                                                   const std::string& name) = 0;
    // Ask an OK / Cancel question (message row); true for OK.
    virtual bool ask_confirmation(int row) = 0;
    virtual std::string clipboard_text() = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual void show_about() = 0;
    // The language may have changed: set the window title and menu texts again.
    virtual void main_texts_changed() = 0;
    // Give the main window this outer size without moving it.
    virtual void resize_main_window(int width, int height) = 0;
    // The main window's current outer size.
    virtual WindowSize main_window_size() = 0;
    // Show an OK box with the texts of message rows `text_row` and `title_row`.
    virtual void message_box(int text_row, int title_row) = 0;
    // Show an OK box with `text` under the title of message row `title_row`.
    virtual void message_box_text(const std::string& text, int title_row) = 0;
};

// A host that does nothing and cancels every question: for benchmarks and machines that
// only run.
class NullHost : public Host {
  public:
    void display_refresh() override {}
    void status_bar_update() override {}
    void post_warning(int) override {}
    void pause_changed(bool) override {}
    void update_menu_state() override {}
    void tape_view_changed(TapeView) override {}
    std::optional<std::string> choose_file(FileKind, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
    bool ask_confirmation(int) override { return false; }
    std::string clipboard_text() override { return {}; }
    void set_clipboard_text(const std::string&) override {}
    void show_about() override {}
    void main_texts_changed() override {}
    void resize_main_window(int, int) override {}
    WindowSize main_window_size() override { return {}; }
    void message_box(int, int) override {}
    void message_box_text(const std::string&, int) override {}
};

} // namespace tolvex
