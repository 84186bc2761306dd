#include "gui/main_window.h"

#include "app/message_table.h"
#include "app/open_files.h"
#include "app/options_file.h"
#include "app/save_state.h"
#include "app/screenshot.h"
#include "app/settings_file.h"
#include "app/settings_startup.h"
#include "app/timer_tick.h"
#include "app/unwritten_file.h"
#include "app/version_text.h"
#include "app/window_fit.h"
#include "core/firmware.h"
#include "core/pause.h"
#include "core/run_loop.h"
#include "devices/keyboard.h"
#include "devices/printer.h"
#include "devices/tape.h"
#include "gui/dialogs/cassette_dialog.h"
#include "gui/dialogs/debugger_dialog.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/dialogs/help_dialog.h"
#include "gui/dialogs/keyboard_sim_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/main_menu.h"
#include "gui/screen_widget.h"
#include "gui/status_bar.h"
#include "gui/stop_signals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace tolvex {

namespace {

// Proteus keys for the French layout, whose key caps the machine's table follows, and where
// the layout is not known; by character for every other.
KeyboardMode host_keyboard_mode() {
    const QLocale::Language language = QGuiApplication::inputMethod()->locale().language();
    return language == QLocale::French || language == QLocale::C ? KeyboardMode::proteus_keys
                                                                 : KeyboardMode::by_character;
}

KeyFacts key_facts(const QKeyEvent& event) {
    return {event.key(), event.nativeScanCode(), event.nativeVirtualKey(),
            event.modifiers().testFlag(Qt::KeypadModifier)};
}

} // namespace

MainWindow::MainWindow(const FilePlaces& places) : machine_(std::make_unique<Machine>()) {
    Machine& m = *machine_;
    m.events = this;
    m.services = this;
    // The window manager draws the frame; between this window's edges and the display area
    // lie only the menu bar above and the status bar below. The menu bar is only as high as
    // its texts, so it gets them before it is measured: those of the default language, until
    // the settings are read.
    build_main_menu(menuBar(), [this](Command command) { run_command(command); });
    main_texts_changed();
    m.window_metrics.top_extra = menuBar()->sizeHint().height();
    status_ = new StatusBar(this);
    setStatusBar(status_);
    m.window_metrics.bottom_extra = status_->sizeHint().height();
    make_version_text(m);
    m.option_defaults.keyboard_mode = host_keyboard_mode();
    settings_startup(m, places);
    presentation_init();
    window_fit(m);
    show();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { timer_tick(*machine_); });
    timer_.start(timer_period_ms);
    connect(&speed_timer_, &QTimer::timeout, this, &MainWindow::show_speed);
    speed_timer_.start(speed_period_ms);
    speed_clock_.start();
    install_firmware(m);
    hard_reset(m);
    display_refresh(); // the window's first paint shows the cleared screen
    update_menu_state();
    show_command_marks();
    show_recent_files();
    // The list may have changed since the File popup last opened.
    connect(qobject_cast<QMenu*>(recent_files_menu(menuBar())->parent()), &QMenu::aboutToShow, this,
            [this] { show_recent_files(); });
    setAcceptDrops(true);
    end_cleanly_on_signals(this, [this] { end_on_request(); });
    // A session that ends asks first for the work to be saved; it may then end the program.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { save_the_users_work(); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::command_action(Command command) const {
    return tolvex::command_action(menuBar(), command);
}

void MainWindow::presentation_init() {
    screen_ = new ScreenWidget(machine_->frame, machine_->options, this);
    setCentralWidget(screen_);
    connect(screen_, &ScreenWidget::key_pressed, this, &MainWindow::key_press);
    connect(screen_, &ScreenWidget::key_released, this, &MainWindow::key_release);
    connect(screen_, &ScreenWidget::focus_lost, this, [this] { ctrl_keys_ = {}; });
    screen_->setFocus();
    menuBar()->installEventFilter(this);
    if (!screen_->presentable()) fatal_error(MessageRow::display_failed);
}

void MainWindow::show_recent_files() {
    tolvex::show_recent_files(menuBar(), machine_->recent_files,
                              [this](std::size_t i) { open_recent_file(*machine_, i); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    Machine& m = *machine_;
    const QMimeData* data = event->mimeData();
    event->acceptProposedAction();
    activateWindow();
    screen_->setFocus();
    if (!data->hasUrls()) {
        type_dropped_text(m, data->text().toStdString());
        return;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            open_dropped_file(m, core_file_name(url.toLocalFile()));
        else
            message_box(MessageRow::dropped_file_refused, MessageRow::warning_title);
    }
    show_command_marks();
}

void MainWindow::run_command(Command command) {
    Machine& m = *machine_;
    switch (command) {
    case Command::screenshot: screenshot_dialog(m); break;
    case Command::screenshot_as: screenshot_save_as(m); break;
    case Command::copy_screenshot: copy_screenshot(m); break;
    case Command::copy_screen: copy_screen_text(m); break;
    case Command::save_state: save_state_dialog(m); break;
    case Command::load_state: load_state_dialog(m); break;
    case Command::quick_save: quick_save(m); break;
    case Command::quick_load: quick_load(m); break;
    case Command::pause: toggle_pause(); break;
    case Command::warp:
        warp_chosen_ = !warp_chosen_;
        m.warp = warp_chosen_ || warp_held_;
        break;
    case Command::keyboard_by_character:
        m.options.keyboard_mode = m.options.keyboard_mode == KeyboardMode::by_character
                                      ? KeyboardMode::proteus_keys
                                      : KeyboardMode::by_character;
        break;
    case Command::program_reset: program_reset(m); break;
    case Command::hard_reset: hard_reset(m); break;
    case Command::exit:
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
        break;
    case Command::about: show_about(); break;
    case Command::tape:
        open_modeless(cassette_, [&] { return new CassetteDialog(m, this); });
        break;
    case Command::keyboard_sim:
        open_modeless(keyboard_sim_, [&] { return new KeyboardSimDialog(m, this); });
        break;
    case Command::settings: OptionsDialog(m, this).exec(); break;
    case Command::debugger:
        open_modeless(debugger_, [&] { return DebuggerDialog::create(m, this); });
        break;
    case Command::help:
    case Command::keyboard_help:
        // The kind chosen while a help window is open takes effect at its next opening.
        help_kind_ = command == Command::help ? HelpKind::General : HelpKind::Keyboard;
        open_modeless(help_, [&] { return new HelpDialog(m, help_kind_, this); });
        break;
    }
    show_command_marks();
}

void MainWindow::show_command_marks() {
    // A checkable item ticks itself when chosen; the mark must show the machine's state, which
    // the debugger's window holds while it is open.
    const Machine& m = *machine_;
    command_action(Command::pause)->setChecked(m.paused);
    command_action(Command::keyboard_by_character)
        ->setChecked(m.options.keyboard_mode == KeyboardMode::by_character);
    command_action(Command::warp)->setChecked(warp_chosen_);
}

void MainWindow::set_fullscreen(bool on) {
    Machine& m = *machine_;
    if (on == m.fullscreen) return;
    m.fullscreen = on;
    menuBar()->setVisible(!on);
    status_->setVisible(!on);
    if (on)
        showFullScreen();
    else
        showNormal();
}

void MainWindow::key_press(QKeyEvent* event) {
    Machine& m = *machine_;
    const KeyFacts key = key_facts(*event);
    const Qt::KeyboardModifiers held = event->modifiers();
    track_ctrl_keys(ctrl_keys_, key, true, held.testFlag(Qt::ControlModifier));
    // Alt and the keys pressed with it are system keys: they belong to the menu bar.
    alt_pressed_ = key.qt_key == Qt::Key_Alt;
    if (alt_pressed_ || held.testFlag(Qt::AltModifier)) {
        event->ignore();
        return;
    }
    if (QKeySequence(key.qt_key) == QKeySequence(warp_key)) {
        hold_warp(true);
        return;
    }
    switch (key.keypad ? 0 : virtual_key(key)) {
    case vk_pause: toggle_pause(); return;
    case vk_page_up: set_fullscreen(true); return;
    case vk_page_down: set_fullscreen(false); return;
    case vk_f9: run_command(Command::debugger); return;
    case vk_f12: quick_screenshot(m); return;
    case vk_scroll_lock: program_reset(m); return;
    default: break;
    }
    const std::u32string text = event->text().toStdU32String();
    const int modifiers = modifier_sum(held.testFlag(Qt::ShiftModifier), ctrl_keys_);
    const std::optional<uint8_t> code =
        machine_key_code(m.keymap, m.options.keyboard_mode, key, text, modifiers);
    if (code)
        key_queue_press(m, *code, event->isAutoRepeat());
    else
        status_->show_note(qt_text(
            with_value(msg(m, MessageRow::no_key_for_character), event->text().toStdString())));
}

void MainWindow::toggle_pause() {
    Machine& m = *machine_;
    set_paused(m, !m.paused); // the keys typed meanwhile wait for the run, in order
}

void MainWindow::show_speed() {
    const Machine& m = *machine_;
    // A pause or a change of pace starts a new measure, so the figure is soon the new one.
    if (m.paused != speed_paused_ || m.warp != speed_warp_) speed_meter_.restart();
    speed_paused_ = m.paused;
    speed_warp_ = m.warp;
    speed_meter_.sample(speed_clock_.elapsed(), m.cycles_run);
    QString text;
    if (m.paused) {
        text = qt_text(msg(m, MessageRow::status_paused));
    } else if (const std::optional<double> speed = speed_meter_.cycles_per_second()) {
        const double ratio = *speed / (m.settings.speed_khz * 1000.0);
        // As fast as it goes, the machine's own speed is the unit; else a share of the set one.
        text = m.warp ? QString("x %1").arg(ratio, 0, 'f', 0)
                      : QString("%1 %").arg(100 * ratio, 0, 'f', 0);
    }
    status_->set_part(StatusBar::speed_part, text);
}

void MainWindow::hold_warp(bool held) {
    warp_held_ = held;
    machine_->warp = warp_chosen_ || warp_held_;
}

void MainWindow::key_release(QKeyEvent* event) {
    // A held key repeats as releases and presses; only the last release lets it go.
    if (QKeySequence(event->key()) == QKeySequence(warp_key) && !event->isAutoRepeat())
        hold_warp(false);
    track_ctrl_keys(ctrl_keys_, key_facts(*event), false,
                    event->modifiers().testFlag(Qt::ControlModifier));
}

void MainWindow::save_the_users_work() {
    Machine& m = *machine_;
    tell_unwritten(settings_path(m), settings_save(m));
    tell_unwritten(options_path(m), options_save(m));
    tell_unwritten(m.tape.tape_folder + m.tape.tape_name, tape_flush(m));
    printer_close(m);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A menu closed with Escape leaves the menu bar waiting for keys, with nothing on the
    // screen to say so: the keys go back to the machine unless Alt asked for the menu bar.
    if (watched == menuBar() && event->type() == QEvent::FocusIn && !alt_pressed_)
        QMetaObject::invokeMethod(
            this, [this] { screen_->setFocus(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    set_fullscreen(false);
    // No tick may change the tape after it has been written back.
    timer_.stop();
    save_the_users_work();
    event->accept();
}

void MainWindow::end_on_request() {
    // The boxes and dialogs first, so that none is left waiting for the user; the program then
    // ends as the last window closes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->close();
    close();
}

} // namespace tolvex
