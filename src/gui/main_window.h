// The main window: the emulated screen with the menu bar and the status bar, the 78 ms timer
// that drives the machine, the keys and the menu commands. It takes the machine's events and
// gives the program its services.
#pragma once

#include "app/commands.h"
#include "app/help_list.h"
#include "app/host_services.h"
#include "app/speed_meter.h"
#include "gui/key_translation.h"
#include "gui/user_folders.h"
#include "state/machine.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;

namespace tolvex {

class CassetteDialog;
class DebuggerDialog;
class HelpDialog;
class KeyboardSimDialog;
class ScreenWidget;
class StatusBar;

class MainWindow : public QMainWindow, public MachineEvents, public HostServices {
    Q_OBJECT
  public:
    // Starts the program: the window, its menu and status bar, the settings from `places`
    // (the About box when they cannot be read), the display, the window's size, the timer,
    // the machine's power-on. The window shows itself once it has its size.
    explicit MainWindow(const FilePlaces& places = desktop_file_places(false));
    ~MainWindow() override;

    Machine& machine() { return *machine_; }
    ScreenWidget* screen() const { return screen_; }
    StatusBar* status() const { return status_; }
    const QTimer& timer() const { return timer_; }
    QAction* command_action(Command command) const;

    // What menu command `command` does.
    void run_command(Command command);
    void set_fullscreen(bool on);

    // MachineEvents
    void display_refresh() override;
    void status_bar_update() override;
    void post_warning(MessageRow row) override;
    void pause_changed(bool paused) override;
    void update_menu_state() override;
    void tape_view_changed(TapeView view) override;

    // HostServices
    std::optional<std::string> choose_file(FileKind kind, const std::string& folder,
                                           const std::string& name) override;
    bool ask_confirmation(MessageRow question) override;
    std::string clipboard_text() override;
    void set_clipboard_text(const std::string& utf8) override;
    void set_clipboard_image(const FrameBuffer& frame) override;
    void show_status(MessageRow text) override;
    void show_about() override;
    void main_texts_changed() override;
    void resize_main_window(int width, int height) override;
    WindowSize main_window_size() override;
    void message_box(MessageRow text, MessageRow title) override;
    void message_box_text(const std::string& text, MessageRow title) override;
    // The keyboard simulation's window, while it is open, keeps the settings from changing.
    void set_settings_enabled(bool enabled) override;

  protected:
    // Shut-down: leaves full screen, saves the settings, writes the tape back and closes the
    // printer file.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files and text dropped on the window: tapes, states and listings, or text to type.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void presentation_init();
    void show_recent_files();
    void save_the_users_work();
    void toggle_pause();
    void hold_warp(bool held);
    void show_speed();
    void show_command_marks();
    // A signal or the session asks the program to end: as a close of the window.
    void end_on_request();
    void key_press(QKeyEvent* event);
    void key_release(QKeyEvent* event);
    void show_warning(MessageRow row);
    void fatal_error(MessageRow row);

    std::unique_ptr<Machine> machine_;
    StatusBar* status_ = nullptr;
    ScreenWidget* screen_ = nullptr;
    QTimer timer_;
    // Twice a second, the speed reached or the pause, in the status bar.
    static constexpr int speed_period_ms = 500;
    QTimer speed_timer_;
    QElapsedTimer speed_clock_;
    SpeedMeter speed_meter_;
    bool speed_paused_ = false; // the pace the meter measures
    bool speed_warp_ = false;
    CtrlKeys ctrl_keys_;
    bool alt_pressed_ = false; // the last key was Alt, which opens the menu bar
    bool warp_chosen_ = false; // the warp command is on
    bool warp_held_ = false;   // its key is held
    bool warning_showing_ = false;
    // The modeless windows, each open at most once; a window deletes itself when it closes,
    // which empties its pointer.
    QPointer<CassetteDialog> cassette_;
    QPointer<KeyboardSimDialog> keyboard_sim_;
    QPointer<DebuggerDialog> debugger_;
    QPointer<HelpDialog> help_;
    HelpKind help_kind_ = HelpKind::General;
};

} // namespace tolvex
