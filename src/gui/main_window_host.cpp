// The main window's answers to the machine's events and the program's requests.
#include "gui/main_window.h"

#include "app/main_texts.h"
#include "app/message_table.h"
#include "app/picture_fit.h"
#include "app/warning_text.h"
#include "core/pause.h"
#include "devices/frame_render.h"
#include "devices/tape.h"
#include "gui/dialogs/about_dialog.h"
#include "gui/dialogs/cassette_dialog.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/file_chooser.h"
#include "gui/main_menu.h"
#include "gui/message_boxes.h"
#include "gui/qt_translations.h"
#include "gui/screen_widget.h"
#include "gui/status_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLayout>
#include <QMenuBar>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tolvex {

void MainWindow::display_refresh() {
    // Only what changed is painted again; Qt merges the requests and handles waiting input
    // before it paints.
    Machine& m = *machine_;
    frame_update(m);
    // The mask is taken and cleared in one step, after frame_update, so each marked row is handed
    // on once. With a mask of 0 the widget repaints only if the picture has moved or changed its
    // shape.
    screen_->show_rows(std::exchange(m.frame.rows_unshown, 0));
}

void MainWindow::status_bar_update() {
    const Machine& m = *machine_;
    if (m.fullscreen) return;
    status_->set_part(0, "Proteus III B");
    status_->set_part(1, QString::fromStdString(tape_status_counter(m.tape)));
    // The tape's name comes as bytes in the file system's encoding, so it is decoded as a file
    // name and not as UTF-8 like the counter.
    status_->set_part(2, QFile::decodeName(QByteArray::fromStdString(tape_status_name(m.tape))));
}

// The row is captured by value because the caller is gone when the lambda runs. With `this` as the
// context object, Qt drops the call if the window is destroyed first.
void MainWindow::post_warning(MessageRow row) {
    // Called in the middle of an instruction: the box waits for the event loop.
    QMetaObject::invokeMethod(
        this, [this, row] { show_warning(row); }, Qt::QueuedConnection);
}

void MainWindow::show_warning(MessageRow row) {
    // A warning that arrives while one is shown is dropped, not queued.
    if (warning_showing_) return;
    // The box runs its own event loop, and a queued warning can come in through it. The flag must
    // be set before the box opens and cleared on the way out, or no later warning would show.
    warning_showing_ = true;
    Machine& m = *machine_;
    run_message_box(QMessageBox::Warning, qt_text(msg(m, MessageRow::warning_title)),
                    qt_text(warning_text(m, row)), QMessageBox::Ok);
    status_bar_update();
    warning_showing_ = false;
}

void MainWindow::fatal_error(MessageRow row) {
    // errno is saved before anything else, since the text lookups and Qt's own calls may overwrite
    // it.
    const int error_code = errno;
    run_message_box(QMessageBox::Critical, qt_text(msg(*machine_, MessageRow::fatal_error_title)),
                    qt_text(fatal_error_text(*machine_, row, error_code)), QMessageBox::Ok);
    // The close is queued, so this function returns to its caller first, and the caller must be
    // able to run on until the event loop gets control.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// set_paused reaches this through the host. setChecked moves the mark without emitting the
// action's triggered signal.
void MainWindow::pause_changed(bool paused) {
    command_action(Command::pause)->setChecked(paused);
}

void MainWindow::update_menu_state() {
    command_action(Command::tape)->setEnabled(true);
}

void MainWindow::tape_view_changed(TapeView view) {
    // Without a cassette window the pointer is null and the change needs no drawing.
    if (cassette_) cassette_->show_view(view);
}

std::optional<std::string> MainWindow::choose_file(FileKind kind, const std::string& folder,
                                                   const std::string& name) {
    return choose_file_dialog(machine_->settings.language, kind, folder, name);
}

// Holds the machine still while the box is open, because the box's event loop would otherwise let
// it run on, then puts the earlier state back: a running machine goes 0, 1, 0 and a paused one
// stays at 1. While the debugger is open both set_paused calls do nothing. Closing the box without
// a choice counts as Cancel and gives false.
bool MainWindow::ask_confirmation(MessageRow question) {
    Machine& m = *machine_;
    const bool was_paused = m.paused;
    set_paused(m, true);
    const bool ok =
        run_message_box(QMessageBox::Warning, qt_text(msg(m, MessageRow::confirmation_title)),
                        qt_text(msg(m, question)),
                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    set_paused(m, was_paused);
    return ok;
}

// The text comes back as UTF-8, and is empty when the clipboard holds no text.
std::string MainWindow::clipboard_text() {
    return QApplication::clipboard()->text().toStdString();
}

void MainWindow::set_clipboard_text(const std::string& utf8) {
    QApplication::clipboard()->setText(QString::fromStdString(utf8));
}

// The clipboard keeps the image after this returns, so it gets a scaled copy and not a view of the
// live frame buffer.
void MainWindow::set_clipboard_image(const FrameBuffer& frame) {
    QApplication::clipboard()->setImage(frame_picture(frame));
}

void MainWindow::show_status(MessageRow text) {
    status_->show_note(qt_text(msg(*machine_, text)));
}

void MainWindow::show_about() {
    AboutDialog(*machine_, this).exec();
}

void MainWindow::main_texts_changed() {
    // The result is not needed: without a French translation Qt's own texts stay English, while
    // the title and menus below still change.
    use_qt_translations(machine_->settings.language);
    const MainTexts texts = main_texts(*machine_);
    setWindowTitle(qt_text(texts.title));
    apply_menu_texts(menuBar(), texts);
}

void MainWindow::resize_main_window(int width, int height) {
    // Dragging the window's edges stops at the picture at 1x, or at the zoom the settings
    // ask for when it is smaller.
    const WindowMetrics& w = machine_->window_metrics;
    // The minimum belongs to the picture's widget, so the window's borders and bars come off
    // first. With a width of 500 and a side border of 4 the picture gets 492, and its minimum is
    // the smaller of 492 and display_min_width. This has to come before resize, which will not go
    // below the window's minimum.
    screen_->setMinimumSize(std::min(display_min_width, width - 2 * w.side_border),
                            std::min(display_min_height, height - w.top_extra - w.bottom_extra));
    layout()->activate(); // the window's own minimum follows at once
    resize(width, height);
}

// The same measure that resize takes, so a size read here can be handed back to resize_main_window
// unchanged.
WindowSize MainWindow::main_window_size() {
    return {width(), height()};
}

// The text comes first here, but run_message_box takes the title first.
void MainWindow::message_box(MessageRow text, MessageRow title) {
    run_message_box(QMessageBox::NoIcon, qt_text(msg(*machine_, title)),
                    qt_text(msg(*machine_, text)), QMessageBox::Ok);
}

void MainWindow::message_box_text(const std::string& text, MessageRow title) {
    run_message_box(QMessageBox::NoIcon, qt_text(msg(*machine_, title)),
                    QString::fromStdString(text), QMessageBox::Ok);
}

void MainWindow::set_settings_enabled(bool enabled) {
    command_action(Command::settings)->setEnabled(enabled);
}

} // namespace tolvex
