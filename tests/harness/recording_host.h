// A front end that records every event and request, so a test can ask "was row 40 posted
// once?", and answers the file chooser and questions from a script.
#pragma once

#include "app/host_services.h"
#include "state/machine_events.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tolvex::test {

struct ChooseFileCall {
    FileKind kind;
    std::string folder;
    std::string name;
};

// A message box; `text_row` is nothing where the text was given rather than a row.
struct MessageBoxCall {
    std::string text;
    std::optional<MessageRow> text_row;
    MessageRow title_row;
    bool shown_paused; // the pause mark's last state when the box opened
};

class RecordingHost : public MachineEvents, public HostServices {
  public:
    int refreshes = 0;
    int status_updates = 0;
    int menu_updates = 0;
    std::vector<MessageRow> warnings;
    std::vector<bool> pause_marks;
    std::vector<TapeView> tape_views;
    std::vector<ChooseFileCall> file_requests;
    std::vector<MessageRow> confirmations;
    int about_boxes = 0;
    int main_text_updates = 0;
    std::vector<WindowSize> window_resizes;
    std::vector<MessageBoxCall> message_boxes;
    std::vector<bool> settings_enabled;
    int clipboard_images = 0;
    std::vector<MessageRow> status_notes;

    // Answers of the file chooser, taken in order; nothing queued means Cancel.
    std::deque<std::optional<std::string>> file_answers;
    bool confirmation_answer = true;
    std::string clipboard;
    WindowSize window_size; // what the main window measures

    int warning_count(MessageRow row) const;

    // MachineEvents
    void display_refresh() override { ++refreshes; }
    void status_bar_update() override { ++status_updates; }
    void post_warning(MessageRow row) override { warnings.push_back(row); }
    void pause_changed(bool paused) override { pause_marks.push_back(paused); }
    void update_menu_state() override { ++menu_updates; }
    void tape_view_changed(TapeView view) override { tape_views.push_back(view); }

    // HostServices
    std::optional<std::string> choose_file(FileKind kind, const std::string& folder,
                                           const std::string& name) override;
    bool ask_confirmation(MessageRow question) override;
    std::string clipboard_text() override { return clipboard; }
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    void set_clipboard_image(const FrameBuffer&) override { ++clipboard_images; }
    void show_status(MessageRow text) override { status_notes.push_back(text); }
    void show_about() override { ++about_boxes; }
    void main_texts_changed() override { ++main_text_updates; }
    void resize_main_window(int width, int height) override {
        window_resizes.push_back({width, height});
    }
    WindowSize main_window_size() override { return window_size; }
    void message_box(MessageRow text, MessageRow title) override {
        message_boxes.push_back({"", text, title, last_pause_mark()});
    }
    void message_box_text(const std::string& text, MessageRow title) override {
        message_boxes.push_back({text, std::nullopt, title, last_pause_mark()});
    }
    void set_settings_enabled(bool enabled) override { settings_enabled.push_back(enabled); }

  private:
    bool last_pause_mark() const { return !pause_marks.empty() && pause_marks.back(); }
};

} // namespace tolvex::test
