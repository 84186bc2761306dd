/*
 * Drives a real MainWindow through keys, menu commands, posted events and a signal, and checks
 * what then shows in its Machine, its widgets and the files on disk. Each test builds its own
 * window over a fresh program folder, and the window reads its settings from there as it is
 * constructed. Boxes and choosers run their own event loop inside the call that opens them, so a
 * ModalWatcher has to exist before that call: it answers them in order with the handlers it was
 * given and records what it saw. Effects that arrive later through the event loop are waited for
 * with the QTRY macros, the others are checked at once.
 */
#include "gui/main_window.h"

#include "app/main_texts.h"
#include "app/message_table.h"
#include "app/settings_startup.h"
#include "app/warning_text.h"
#include "app/window_fit.h"
#include "core/keyboard_sim.h"
#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/tape.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/main_menu.h"
#include "gui/message_boxes.h"
#include "gui/screen_widget.h"
#include "gui/status_bar.h"
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <csignal>

namespace tolvex {

using test::ModalWatcher;
using test::NativeKey;
using test::ProgramFolder;

namespace {

// Each key is its Qt key, then its xkb key code, then its key symbol.
constexpr NativeKey pause_key{Qt::Key_Pause, 127, 0xFF13};
constexpr NativeKey page_up{Qt::Key_PageUp, 112, 0xFF55};
constexpr NativeKey page_down{Qt::Key_PageDown, 117, 0xFF56};
constexpr NativeKey f12{Qt::Key_F12, 96, 0xFFC9};
constexpr NativeKey scroll_lock{Qt::Key_ScrollLock, 78, 0xFF14};
constexpr NativeKey key_a{Qt::Key_A, 38, 'a'};

// The command ids of a popup's items, 0 for a separator, -1 for a submenu.
QList<int> item_ids(const QMenu* menu) {
    QList<int> ids;
    // The separator is tested first, then the submenu. An action without data would also read as
    // 0, since toInt of an empty QVariant gives 0.
    for (const QAction* a : menu->actions())
        ids << (a->isSeparator() ? 0 : a->menu() ? -1 : a->data().toInt());
    return ids;
}

// Sends the press alone, with no release, straight to the screen widget, so the window needs no
// keyboard focus. Callers check the result on their next line, without running the event loop.
void press(MainWindow& w, const NativeKey& key) {
    test::send_key(w.screen(), QEvent::KeyPress, key);
}

} // namespace

// Qt Test runs the private slots in order, with init before and cleanup after each test and each
// data row. A slot ending in _data only supplies the rows of the test it is named after.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void missing_settings_file_shows_about_before_the_window_is_sized_or_ticking();
    void menu_bar_holds_every_command_in_the_current_language();
    void commands_reach_their_actions();
    void exit_saves_the_settings();
    void a_termination_signal_after_a_save_writes_the_tape_and_the_settings();
    void pause_key_and_pause_command_toggle_pause_and_its_mark();
    void two_warnings_in_a_row_show_one_box();
    void boxes_pause_the_processor_only_while_they_are_open();
    void window_fit_gives_the_display_area_its_zoom_data();
    void window_fit_gives_the_display_area_its_zoom();
    void page_up_and_page_down_switch_full_screen();
    void save_screenshot_writes_the_chosen_file_in_its_folder();
    void new_text_file_is_accepted_once_the_user_agrees_to_create_it();

  private:
    // Made anew for each test, so files and screenshot numbers left by one do not reach the next.
    // Names without a path, such as tolvex.ini, count on this folder being the current one.
    std::unique_ptr<ProgramFolder> folder_;
};

void MainWindowTest::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->write_default_settings();
}

// The test's window is a local and is gone by now, so it still had its folder while it was
// closing.
void MainWindowTest::cleanup() {
    folder_.reset();
}

void MainWindowTest::missing_settings_file_shows_about_before_the_window_is_sized_or_ticking() {
    QFile::remove("tolvex.ini");
    bool window_hidden = false;
    bool timer_stopped = false;
    // The box opens inside the constructor of MainWindow, so the watcher comes first. The variable
    // window does not exist yet at that moment, and the handler finds the object among the
    // top-level widgets instead. Both flags start false, so finding no window fails the test too.
    ModalWatcher watcher({[&](QWidget* box) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<MainWindow*>(top)) {
                window_hidden = !w->isVisible();
                timer_stopped = !w->timer().isActive();
            }
        // Ends the box's event loop, which lets the constructor go on to show the window and start
        // the timer.
        box->close();
    }});
    MainWindow window;
    QCOMPARE(watcher.count(), 1);
    // Without a settings file the language is French.
    QCOMPARE(watcher.seen[0].title, qt_text(msg(Language::French, MessageRow::about_title)));
    QVERIFY(window_hidden);
    QVERIFY(timer_stopped);
    QVERIFY(window.isVisible());
    QVERIFY(window.timer().isActive());
}

void MainWindowTest::menu_bar_holds_every_command_in_the_current_language() {
    MainWindow window;
    const QList<QAction*> bar = window.menuBar()->actions();
    // A failed QCOMPARE leaves the function, so the indexing below never goes past the end of the
    // list.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(item_ids(bar[0]->menu()),
             (QList<int>{9001, 0, 9002, 9003, 9004, 9005, -1,   0,    9010, 9011, 9012,
                         9015, 0, 9013, 9014, 0,    9020, 9016, 9021, 9022, 0,    9099}));
    // The second and third entries are commands on the bar itself, without a menu, so their ids
    // are read from the actions directly.
    QCOMPARE(bar[1]->data().toInt(), 9101);
    QCOMPARE(bar[2]->data().toInt(), 9201);
    QCOMPARE(item_ids(bar[3]->menu()), (QList<int>{9301, 9302, 9303}));
    QVERIFY(window.command_action(Command::pause)->isCheckable());

    // The action pointers in bar are taken once and used again after the change of language: the
    // texts have to change in place, on the same actions. A check that fails in here leaves only
    // the lambda, but still fails the test.
    const auto shows = [&](const char* title, const char* file, const char* exit) {
        QVERIFY(window.windowTitle().startsWith(title));
        QCOMPARE(bar[0]->text(), file);
        QCOMPARE(window.command_action(Command::exit)->text(), exit);
    };
    shows(" TOLVEX ", "&Fichier", "Quitter");
    QVERIFY(window.windowTitle().endsWith(" - Emulateur des Proteus III"));
    window.machine().settings.language = Language::English;
    update_main_texts(window.machine());
    shows(" TOLVEX ", "&File", "Exit");
    QVERIFY(window.windowTitle().endsWith(" - Proteus III emulator"));
    QCOMPARE(bar[3]->text(), "&Help");
    QCOMPARE(window.command_action(Command::debugger)->text(), "Debugger");
}

void MainWindowTest::commands_reach_their_actions() {
    MainWindow window;
    Machine& m = window.machine();
    const auto trigger = [&](Command command) { window.command_action(command)->trigger(); };

    m.ram[0x0100] = 0x55;
    trigger(Command::hard_reset);
    QCOMPARE(m.ram[0x0100], 0);
    // An address unlike the one in the vector, so that a command that did nothing would show. It
    // is set again before Scroll Lock, which has to do the same reset by itself.
    m.cpu.pc = 0x1234;
    trigger(Command::program_reset);
    QCOMPARE(m.cpu.pc, mem_read16(m, nmi_vector));
    m.cpu.pc = 0x1234;
    press(window, scroll_lock);
    QCOMPARE(m.cpu.pc, mem_read16(m, nmi_vector));
    trigger(Command::pause);
    QVERIFY(m.paused);
    {
        ModalWatcher watcher;
        trigger(Command::about);
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.seen[0].title, qt_text(msg(m, MessageRow::about_title)));
    }
    {
        ModalWatcher watcher; // the chooser is cancelled: nothing is saved, nothing said
        trigger(Command::screenshot);
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.seen[0].class_name, "QFileDialog");
    }
    {
        ModalWatcher watcher; // the settings dialog is modal; the watcher cancels it
        trigger(Command::settings);
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.seen[0].class_name, "tolvex::OptionsDialog");
    }
    // The modeless windows open once each; a second command leaves the open one alone.
    const auto windows_named = [&](const char* name) {
        return window.findChildren<QDialog*>(name, Qt::FindDirectChildrenOnly).size();
    };
    // Both help commands share one window name. After the first there is one such window, and
    // after the second there must still be one, not two.
    const std::pair<Command, const char*> modeless[] = {
        {Command::tape, "tolvexcassette"},
        {Command::keyboard_sim, "tolvexkeybsimulation"},
        {Command::debugger, "tolvexdebug"},
        {Command::help, "tolvexhelp"},
        {Command::keyboard_help, "tolvexhelp"}};
    for (const auto& [id, name] : modeless) {
        trigger(id);
        QCOMPARE(windows_named(name), 1);
    }
    // The keyboard simulation's window keeps the settings from changing while it is open.
    QVERIFY(!window.command_action(Command::settings)->isEnabled());
    for (const auto& [id, name] : modeless) {
        (void)id;
        // findChildren returns a list of its own, so closing a dialog does not disturb the loop.
        for (QDialog* d : window.findChildren<QDialog*>(name, Qt::FindDirectChildrenOnly))
            d->close();
    }
    // A closed dialog leaves the window's children only later, from the event loop, so its going
    // is waited for before the settings command is checked.
    QTRY_COMPARE_WITH_TIMEOUT(windows_named("tolvexkeybsimulation"), 0, test::long_wait_ms);
    QVERIFY(window.command_action(Command::settings)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(windows_named("tolvexdebug"), 0, test::long_wait_ms);
}

void MainWindowTest::exit_saves_the_settings() {
    MainWindow window;
    window.machine().settings.speed_khz = 2345;
    window.command_action(Command::exit)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), test::long_wait_ms);
    // A second Machine reads the file back, so the value compared comes from the disk and not from
    // the window's memory.
    auto saved = std::make_unique<Machine>();
    use_places(*saved, places_in(folder_->path()));
    settings_load(*saved);
    QCOMPARE(saved->settings.speed_khz, 2345);
}

// The user's work survives a logout or a kill: the tape a SAVE wrote and the settings are on
// disk once the window has gone, as after Exit.
void MainWindowTest::a_termination_signal_after_a_save_writes_the_tape_and_the_settings() {
    MainWindow window;
    Machine& m = window.machine();
    // Starts as an empty file, so whatever is read from it at the end was written by this test.
    test::write_file(folder_->path() + "t.k7", "");
    split_tape_path(m, folder_->path() + "t.k7");
    m.tape.tape_write_protect = false;
    tape_load(m, TapeLoadMode::remembered);
    m.settings.speed_khz = 3456;
    keyboard_sim_start_text(m, "10 REM SIGNAL\nSAVE \"SIG\"\n");
    // Both conditions are needed: an idle simulation only means that the text has been typed,
    // while the firmware waiting for a key means that SAVE has finished as well.
    QTRY_VERIFY_WITH_TIMEOUT(m.keyboard_sim.state == SimState::idle && firmware_waits_for_key(m),
                             test::long_wait_ms);
    // The recording is still only in memory here, which leaves the writing of the file to the
    // signal.
    QVERIFY(m.tape.dirty);
    // The handler has run when raise returns, but the window closes later, from the event loop,
    // hence the wait.
    std::raise(SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), test::long_wait_ms);
    QVERIFY(test::read_file(folder_->path() + "t.k7").starts_with("TZSIG\r"));
    auto saved = std::make_unique<Machine>();
    use_places(*saved, places_in(folder_->path()));
    settings_load(*saved);
    QCOMPARE(saved->settings.speed_khz, 3456);
}

void MainWindowTest::pause_key_and_pause_command_toggle_pause_and_its_mark() {
    MainWindow window;
    Machine& m = window.machine();
    QAction* mark = window.command_action(Command::pause);
    press(window, pause_key);
    QVERIFY(m.paused);
    QVERIFY(mark->isChecked());
    // Another key does not end the pause; it only reaches the key registers.
    press(window, key_a);
    QVERIFY(m.paused);
    QCOMPARE(m.io[0x06], 0x41);
    // Triggering a checkable action flips its mark before any handler runs. With the debugger
    // open, the mark therefore has to be put back for the last check below to hold.
    mark->trigger();
    QVERIFY(!m.paused);
    QVERIFY(!mark->isChecked());

    // While the debugger is open it holds the pause: neither the key nor the item changes it.
    m.debugger_open = true;
    press(window, pause_key);
    mark->trigger();
    QVERIFY(!m.paused);
    QVERIFY(!mark->isChecked());
}

void MainWindowTest::two_warnings_in_a_row_show_one_box() {
    MainWindow window;
    Machine& m = window.machine();
    ModalWatcher watcher;
    m.events->post_warning(MessageRow::end_of_tape);
    m.events->post_warning(MessageRow::tape_protected);
    QVERIFY(watcher.seen.empty()); // posted, not shown inside the caller
    test::run_posted_events();     // both warnings, the second while the first box is open
    test::run_posted_events();     // and what they left for after the box
    QCOMPARE(watcher.count(), 1);
    QCOMPARE(watcher.seen[0].title, qt_text(msg(m, MessageRow::warning_title)));
    // The box kept the text of the first warning; the second neither replaced it nor opened its
    // own.
    QCOMPARE(watcher.seen[0].text, qt_text(warning_text(m, MessageRow::end_of_tape)));
    // Once that box is closed, the next warning shows again.
    m.events->post_warning(MessageRow::tape_protected);
    test::run_posted_events();
    // The count runs on from the first box, so 2 means one new box.
    QCOMPARE(watcher.count(), 2);
}

void MainWindowTest::boxes_pause_the_processor_only_while_they_are_open() {
    MainWindow window;
    Machine& m = window.machine();
    std::vector<bool> paused_while_open;
    // Makes a handler that notes the pause state while the box is still open, then clicks. The
    // button is captured by value because the handler outlives this call's parameter.
    const auto click = [&](QMessageBox::StandardButton button) {
        return [&, button](QWidget* w) {
            paused_while_open.push_back(m.paused);
            qobject_cast<QMessageBox*>(w)->button(button)->click();
        };
    };
    {
        // The handlers are used in order: OK makes the first question return true, Cancel makes
        // the second return false.
        ModalWatcher watcher({click(QMessageBox::Ok), click(QMessageBox::Cancel)});
        QVERIFY(m.services->ask_confirmation(MessageRow::reboot_question));
        QVERIFY(!m.services->ask_confirmation(MessageRow::reboot_question));
        QCOMPARE(watcher.seen[0].title, qt_text(msg(m, MessageRow::confirmation_title)));
        QCOMPARE(watcher.seen[0].text, qt_text(msg(m, MessageRow::reboot_question)));
    }
    QVERIFY(!m.paused);
    // F12 saves under the next free number and names the file in its box.
    {
        ModalWatcher watcher({click(QMessageBox::Ok)});
        press(window, f12);
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.seen[0].title, qt_text(msg(m, MessageRow::screenshot_saved)));
        QCOMPARE(watcher.seen[0].text, QString::fromStdString(folder_->path()) + "tolvex01.bmp");
    }
    // Two questions and one screenshot box make three entries. The box opened further down adds a
    // fourth, after this comparison.
    QCOMPARE(paused_while_open, (std::vector<bool>{true, true, true}));
    QVERIFY(!m.paused);
    // A pause made before the box outlasts it.
    press(window, pause_key);
    {
        ModalWatcher watcher({click(QMessageBox::Ok)});
        // The box must restore the state it found rather than simply end the pause.
        m.services->ask_confirmation(MessageRow::reboot_question);
    }
    QVERIFY(m.paused);
}

void MainWindowTest::window_fit_gives_the_display_area_its_zoom_data() {
    QTest::addColumn<int>("zoom_width");
    QTest::addColumn<int>("zoom_height");
    QTest::addColumn<QSize>("area");
    QTest::newRow("100 %") << 100 << 100 << QSize(560, 432);
    QTest::newRow("50 %") << 50 << 50 << QSize(280, 216);
    // Sizes are rounded to the nearest pixel: 33 % of 432 is 142.56, giving 143, and 110 % in the
    // last row is 475.2, giving 475.
    QTest::newRow("33 % high") << 100 << 33 << QSize(560, 143);
    QTest::newRow("150 % wide") << 150 << 110 << QSize(840, 475);
}

void MainWindowTest::window_fit_gives_the_display_area_its_zoom() {
    QFETCH(int, zoom_width);
    QFETCH(int, zoom_height);
    QFETCH(QSize, area);
    MainWindow window;
    // The window first settles at 100 %, so a late first layout cannot be mistaken for the result
    // of the fit.
    QTRY_COMPARE_WITH_TIMEOUT(window.screen()->size(), QSize(560, 432), test::long_wait_ms);
    window.machine().settings.zoom_width = zoom_width;
    window.machine().settings.zoom_height = zoom_height;
    window_fit(window.machine());
    QTRY_COMPARE_WITH_TIMEOUT(window.screen()->size(), area, test::long_wait_ms);
}

void MainWindowTest::page_up_and_page_down_switch_full_screen() {
    MainWindow window;
    Machine& m = window.machine();
    press(window, page_down); // already in a window: nothing changes
    QVERIFY(!m.fullscreen);
    press(window, page_up);
    // Page Up sets full screen and does not toggle it: a second press must not lead back to the
    // window.
    press(window, page_up);
    QVERIFY(m.fullscreen);
    QVERIFY(window.isFullScreen());
    QVERIFY(window.menuBar()->isHidden());
    QVERIFY(window.status()->isHidden());
    // MainWindow has its own screen(), which returns the machine's display widget and hides the
    // one of QWidget. The qualified call gets the monitor.
    QTRY_COMPARE_WITH_TIMEOUT(window.screen()->size(), window.QWidget::screen()->size(),
                              test::long_wait_ms);

    // In full screen the status bar is left as it was, and F12 saves without a box.
    window.status()->set_part(0, "old");
    window.status_bar_update();
    QCOMPARE(window.status()->part(0), "old");
    {
        ModalWatcher watcher;
        press(window, f12); // a box would be shown inside the key's handling
        QVERIFY(watcher.seen.empty());
        QVERIFY(QFile::exists("tolvex01.bmp"));
    }

    press(window, page_down);
    QVERIFY(!m.fullscreen);
    QVERIFY(!window.isFullScreen());
    QVERIFY(!window.menuBar()->isHidden());
    QVERIFY(!window.status()->isHidden());
    window.status_bar_update();
    QCOMPARE(window.status()->part(0), "Proteus III B");

    // Closing leaves full screen first.
    press(window, page_up);
    window.close();
    QVERIFY(!m.fullscreen);
    QVERIFY(!window.isFullScreen());
}

void MainWindowTest::save_screenshot_writes_the_chosen_file_in_its_folder() {
    MainWindow window;
    const QString shots = folder_->dir.filePath("shots");
    QDir().mkpath(shots);
    // Only the chooser has a handler. The box that follows the saving is left to the watcher,
    // which closes it, and makes the count 2.
    ModalWatcher watcher({[&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->selectedFiles().value(0), folder_->dir.filePath("ostrel.bmp"));
        test::choose_in(dialog, shots + "/a", QFileDialog::AcceptSave); // the extension added
    }});
    window.command_action(Command::screenshot)->trigger();
    QCOMPARE(watcher.count(), 2);
    QCOMPARE(watcher.seen[1].title, qt_text(msg(window.machine(), MessageRow::screenshot_saved)));
    // The box gives the bare file name here, while the one after F12 gives the whole path.
    QCOMPARE(watcher.seen[1].text, "a.bmp");
    QVERIFY(QFile::exists(shots + "/a.bmp"));
    // The chosen file's folder has become the current directory.
    QCOMPARE(QDir::currentPath(), shots);
}

void MainWindowTest::new_text_file_is_accepted_once_the_user_agrees_to_create_it() {
    MainWindow window;
    const QString name = folder_->dir.filePath("listing.txt");
    const auto choose_new_file = [&](QWidget* w) {
        test::choose_in(w, name, QFileDialog::AcceptOpen);
    };
    const auto answer = [](QMessageBox::StandardButton button) {
        return [button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box != nullptr);
            box->button(button)->click();
        };
    };
    {
        // Declining goes back to the chooser, which then closes.
        ModalWatcher declined({choose_new_file, answer(QMessageBox::No)});
        QVERIFY(!window.choose_file(FileKind::Text, "", ""));
        QCOMPARE(declined.count(), 3);
        QCOMPARE(declined.seen[2].class_name, QString("QFileDialog"));
    }
    // The first watcher ended with its block, so only this one answers now.
    ModalWatcher agreed({choose_new_file, answer(QMessageBox::Yes)});
    QCOMPARE(window.choose_file(FileKind::Text, "", ""), name.toStdString());
    QVERIFY(agreed.seen[1].text.startsWith(name + "\n"));
    QVERIFY(!QFile::exists(name)); // the chooser only names it; its caller creates it
}

} // namespace tolvex

// Widgets need a QApplication, which this macro creates before running the tests. The moc file is
// included here because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tolvex::MainWindowTest)
#include "main_window_test.moc"
