// The commands that come on top of the machine, driven through the real main window: save
// states, copies of the screen, pictures, warp, the speed and the pause in the status bar,
// files dropped on the window, the recent files, Qt's own texts, the picture's place.
#include "app/message_table.h"
#include "app/save_state.h"
#include "devices/screen_text.h"
#include "devices/tape.h"
#include "devices/terminal.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/screen_widget.h"
#include "gui/status_bar.h"
#include "gui_fixture.h"

#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QUrl>

namespace tolvex {

using test::ModalWatcher;
using test::ProgramFolder;
using test::write_file;

namespace {

// Answers a file chooser with `path`, the default extension added.
ModalWatcher::Answer choose(const QString& path, QFileDialog::AcceptMode mode) {
    // The watcher runs the answer later, from the event loop, when choose() has long returned, so
    // path and mode are captured by value.
    return [path, mode](QWidget* w) { test::choose_in(w, path, mode); };
}

// The regions a widget is painted in.
class PaintRecorder : public QObject {
  public:
    // An event filter sees the widget's events before the widget does, so a paint is noted even
    // though the widget does the painting itself.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // One entry for each paint event, so the size of the list is the number of paints since the
    // recorder was made.
    QList<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(event)->region();
        // False passes the event on; true would swallow it and the widget would never draw.
        return false;
    }
};

// Plays a drag that enters the window and is let go there. Events sent by hand skip Qt's own drag
// handling, which would hold back the drop after a refused enter, so the acceptance is checked
// here. A failed check leaves only this helper, not the test that called it. The caller keeps
// ownership of the data.
void drop(MainWindow& window, QMimeData* data) {
    const QPoint at = window.screen()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
}

void drop_files(MainWindow& window, const QStringList& paths) {
    // May live on the stack: sendEvent() returns only after the window has handled the event.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    drop(window, &data);
}

QString speed_shown(const MainWindow& window) {
    return window.status()->part(StatusBar::speed_part);
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it. Each
// test builds its own MainWindow, which must come after init() so that it finds the settings file.
class ConveniencesTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->write_default_settings();
    }

    // Runs after a failed test too. The test's window is a local variable and is already gone when
    // the folder is removed.
    void cleanup() { folder_.reset(); }

    void states_go_to_a_chosen_file_and_to_the_quick_slot() {
        MainWindow window;
        Machine& m = window.machine();
        const QString path = folder_->dir.filePath("game");
        // The byte at 0x0200 is the marker: 0x42 is saved, 0 written over it, and only a real load
        // can bring 0x42 back.
        m.ram[0x0200] = 0x42;
        {
            ModalWatcher watcher({choose(path, QFileDialog::AcceptSave)});
            window.command_action(Command::save_state)->trigger();
            QCOMPARE(watcher.count(), 1); // no box: the status bar says it
        }
        QVERIFY(QFile::exists(path + ".tvs"));
        m.ram[0x0200] = 0;
        {
            // The full name this time, as the file to be opened must exist.
            ModalWatcher watcher({choose(path + ".tvs", QFileDialog::AcceptOpen)});
            window.command_action(Command::load_state)->trigger();
        }
        QCOMPARE(m.ram[0x0200], 0x42);
        QCOMPARE(m.recent_files.front().path, (path + ".tvs").toStdString());

        // F5 and F6, which no key of the machine takes.
        window.activateWindow();
        // A window's shortcuts fire only while it is active, and activation arrives from the
        // window system some time after it is asked for.
        QVERIFY(QTest::qWaitForWindowActive(&window, test::long_wait_ms));
        m.ram[0x0200] = 7;
        QTest::keyClick(window.screen(), Qt::Key_F5);
        QVERIFY(QFile::exists(folder_->dir.filePath(quick_state_file_name)));
        // A different value again, so that the 7 below can only come from the quick slot.
        m.ram[0x0200] = 8;
        QTest::keyClick(window.screen(), Qt::Key_F6);
        QCOMPARE(m.ram[0x0200], 7);
        QCOMPARE(window.status()->currentMessage(), qt_text(msg(m, MessageRow::state_loaded)));

        // Spoils the chosen file only; the quick slot is a file of its own in the program folder.
        write_file(path.toStdString() + ".tvs", "garbage");
        {
            ModalWatcher none;
            window.command_action(Command::quick_load)->trigger(); // the quick slot is still good
            QCOMPARE(none.count(), 0);
        }
        {
            // One answer for two windows: the chooser takes it, and the error box that follows
            // gets the watcher's default, which closes it. That makes the box seen[1].
            ModalWatcher watcher({choose(path + ".tvs", QFileDialog::AcceptOpen)});
            window.command_action(Command::load_state)->trigger();
            QCOMPARE(watcher.count(), 2);
            QCOMPARE(watcher.seen[1].text, qt_text(msg(m, MessageRow::state_not_a_state)));
        }
        // The refused file has left the memory as the quick load set it.
        QCOMPARE(m.ram[0x0200], 7);
    }

    void the_screen_is_copied_as_text_and_as_a_picture() {
        MainWindow window;
        Machine& m = window.machine();
        // The machine runs on the window's timer, so it starts up only while this wait keeps the
        // event loop going.
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(m).starts_with("TOLVEX OPEN BASIC"),
                                 test::long_wait_ms);
        window.command_action(Command::copy_screen)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(screen_text_utf8(m)));
        window.command_action(Command::copy_screenshot)->trigger();
        const QImage copied = QApplication::clipboard()->image();
        // The frame has 216 lines of 560 pixels and the picture shows each line twice: 2 * 216 =
        // 432.
        QCOMPARE(copied.size(), QSize(560, 432));
        // QRgb carries alpha in its top byte, which the frame's pixels are compared without.
        QCOMPARE(copied.pixel(0, 0) & 0xFFFFFF, m.frame.pixels[0]);
    }

    // The PNG writer's file, read by Qt's own reader: every scanline twice, the colours exact.
    void save_screenshot_as_writes_a_png_that_qt_reads_back() {
        MainWindow window;
        Machine& m = window.machine();
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(m).starts_with("TOLVEX OPEN BASIC"),
                                 test::long_wait_ms);
        const QString path = folder_->dir.filePath("shot");
        // Answers the chooser; the box that then names the written file is closed by default.
        ModalWatcher watcher({choose(path, QFileDialog::AcceptSave)});
        window.command_action(Command::screenshot_as)->trigger();
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.seen[1].text, path + ".png");
        QImage picture(path + ".png");
        QCOMPARE(picture.format() == QImage::Format_Invalid, false);
        QCOMPARE(picture.size(), QSize(560, 432));
        // Two picture lines map to one frame line: y = 430 and y = 431 both give 215, the last. A
        // plain comparison with QFAIL names the first pixel that differs.
        for (int y = 0; y < 432; ++y)
            for (int x = 0; x < 560; ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) != m.frame.pixels[(y / 2) * 560 + x])
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }

    // The dialog's default extension is never added to a device's name.
    void a_screenshot_saved_as_a_device_goes_into_it() {
        MainWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(window.machine()).starts_with("TOLVEX OPEN"),
                                 test::long_wait_ms);
        ModalWatcher watcher({choose("/dev/null", QFileDialog::AcceptSave)});
        window.command_action(Command::screenshot_as)->trigger();
        QCOMPARE(watcher.count(), 2);
        QCOMPARE(watcher.seen[1].text, QString("/dev/null"));
        QVERIFY(!QFileInfo::exists("/dev/null.png"));
    }

    void warp_and_pause_show_in_the_status_bar() {
        MainWindow window;
        Machine& m = window.machine();
        // The part shows a percentage once a speed has been measured, which takes some running
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(speed_shown(window).endsWith(" %"), test::long_wait_ms);
        window.command_action(Command::warp)->trigger();
        QVERIFY(m.warp);
        QVERIFY(window.command_action(Command::warp)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(speed_shown(window).startsWith("x "), test::long_wait_ms);
        // Back to normal speed, so that F8 below starts with warp off and its effect can be seen.
        window.command_action(Command::warp)->trigger();
        QVERIFY(!m.warp);
        // Held, F8 runs fast until it is let go.
        QTest::keyPress(window.screen(), Qt::Key_F8);
        // The key event is delivered before keyPress() returns, so no wait is needed here, unlike
        // for the texts in the status bar.
        QVERIFY(m.warp);
        QTest::keyRelease(window.screen(), Qt::Key_F8);
        QVERIFY(!m.warp);
        window.command_action(Command::pause)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(speed_shown(window), qt_text(msg(m, MessageRow::status_paused)),
                                  test::long_wait_ms);
    }

    void dropped_files_and_text_go_where_they_belong() {
        MainWindow window;
        Machine& m = window.machine();
        // path() ends with a slash, so the name can follow directly.
        const std::string tape = folder_->path() + "game.k7";
        const std::string listing = folder_->path() + "prog.txt";
        write_file(tape, "");
        write_file(listing, "PRINT 6*7\n");
        drop_files(window, {QString::fromStdString(tape)});
        QVERIFY(m.tape.mounted);
        QCOMPARE(m.tape.tape_name, "game.k7");
        drop_files(window, {QString::fromStdString(listing)});
        // The listing is typed into the machine, not loaded: the simulated keyboard is busy as
        // soon as the drop returns.
        QVERIFY(m.keyboard_sim.state != SimState::idle);
        QTRY_COMPARE_WITH_TIMEOUT(m.keyboard_sim.state, SimState::idle, test::long_wait_ms);
        // The last key may be typed before the firmware has printed the result, hence a second
        // wait. The line breaks on both sides ask for a row that holds 42 alone; the typed line
        // itself has no 42 in it.
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(m).find("\n42\n") != std::string::npos,
                                 test::long_wait_ms);

        QMimeData text;
        text.setText("PRINT 1+1\r");
        drop(window, &text);
        QCOMPARE(m.keyboard_sim.text, "PRINT 1+1\r");

        // The length is given because the text ends in a zero byte: without it the string would
        // stop there, with 8 bytes instead of 9.
        write_file(folder_->path() + "x.png", std::string("\x89PNG\r\n\x1A\n\0", 9));
        ModalWatcher watcher;
        drop_files(window, {QString::fromStdString(folder_->path() + "x.png")});
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(watcher.seen[0].text, qt_text(msg(m, MessageRow::dropped_file_refused)));
    }

    void recent_files_are_listed_and_open_again() {
        MainWindow window;
        Machine& m = window.machine();
        const std::string tape = folder_->path() + "one.k7";
        write_file(tape, "");
        drop_files(window, {QString::fromStdString(tape)});
        QMenu* recent = recent_files_menu(window.menuBar());
        auto* file = qobject_cast<QMenu*>(recent->parent());
        // The list is brought up to date when the File menu is about to show. The menu is never
        // opened here, so the signal is sent by hand.
        emit file->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(recent->menuAction()->isEnabled());
        // The ampersand makes the digit the entry's access key.
        QVERIFY(recent->actions()[0]->text().startsWith("&1 one.k7"));
        // Unloaded first, so that the tape found mounted below was put there by the menu entry.
        QVERIFY(tape_unload(m));
        recent->actions()[0]->trigger();
        QVERIFY(m.tape.mounted);

        // Gone: a box, and the list is empty and greyed.
        QFile::remove(QString::fromStdString(tape));
        m.tape.tape_name.clear();
        m.tape.mounted = false;
        ModalWatcher watcher;
        recent->actions()[0]->trigger();
        QCOMPARE(watcher.count(), 1);
        QVERIFY(watcher.seen[0].text.contains("one.k7"));
        // Choosing the missing file takes it off the list; the menu shows that at its next
        // opening.
        emit file->aboutToShow();
        QVERIFY(recent->actions().isEmpty());
        QVERIFY(!recent->menuAction()->isEnabled());
    }

    void qt_speaks_the_programs_language() {
        MainWindow window;
        // QPlatformTheme is the context in which Qt looks up the texts of its standard buttons.
        // The default settings give French.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
        window.machine().settings.language = Language::English;
        // Brings both Qt's texts and the window's own into the new language, without a restart.
        update_main_texts(window.machine());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
        QCOMPARE(recent_files_menu(window.menuBar())->title(), "Recent files");
    }

    // A still screen is not painted again; a change paints its row, and the window then shows
    // what a whole paint shows.
    void only_the_rows_that_changed_are_painted() {
        MainWindow window;
        Machine& m = window.machine();
        ScreenWidget* screen = window.screen();
        // Window less screen widget is what the menu and status bars take, so the widget itself
        // becomes 900 by 500. A picture 500 high has a scale of 500 / 216, about 2.31, so text
        // rows do not fall on whole pixels.
        window.resize(QSize(900, 500) + window.size() - screen->size());
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(m).starts_with("TOLVEX OPEN BASIC"),
                                 test::long_wait_ms);
        window.command_action(Command::pause)->trigger();
        test::wait_for_ticks(window.timer(), 1); // a paused tick hands over the last changes
        screen->repaint();                       // which are painted now
        PaintRecorder painted(screen);
        // The waits run the event loop, so a repaint asked for by one tick is carried out, and
        // recorded, during the next.
        test::wait_for_ticks(window.timer(), 4); // ticks that show the screen, not running it
        QVERIFY(painted.regions.isEmpty());

        cursor_blink(m);
        // Hands over the blink, which only marks the changed part for painting; the paint event
        // comes later from the event loop.
        window.display_refresh();
        QTRY_COMPARE_WITH_TIMEOUT(painted.regions.size(), 1, test::long_wait_ms);
        const QRectF picture = screen->picture_rect();
        const qreal scale = picture.height() / 216;
        const int row_top = 14 + 12 * (m.terminal.cursor_pos / 64);
        // toAlignedRect() rounds outwards. At 500 pixels high, row 2 runs from about 87.96 to
        // 115.74 and becomes 87 to 116, 29 pixels.
        const QRect row =
            QRectF(picture.x(), picture.y() + row_top * scale, picture.width(), 12 * scale)
                .toAlignedRect();
        QVERIFY(painted.regions[0].contains(row));
        // Two pixels are left for rounding at the edges; a paint of the whole picture would be far
        // higher.
        QVERIFY(painted.regions[0].boundingRect().height() <= row.height() + 2);

        // grab() has the widget paint itself afresh, which the recorder also notes, so it comes
        // after the checks on the regions. The grab of the window below reads what the partial
        // paints have left on the display.
        const QImage whole = screen->grab().toImage();
        const QImage shown = screen->screen()
                                 ->grabWindow(window.winId())
                                 .toImage()
                                 .copy(QRect(screen->mapTo(&window, QPoint()), screen->size()));
        // Must hold before the loops, which use the same coordinates in both images.
        QCOMPARE(shown.size(), whole.size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.pixel(x, y) & 0xFFFFFF) != (whole.pixel(x, y) & 0xFFFFFF))
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }

    // The picture keeps its shape with black bars; the window cannot be dragged below 1x.
    void the_picture_keeps_its_shape_in_any_window() {
        MainWindow window;
        ScreenWidget* screen = window.screen();
        const QSize frame = window.size() - screen->size();
        window.resize(QSize(1000, 600) + frame);
        QCOMPARE(screen->size(), QSize(1000, 600));
        // The height is the limit: 600 * 560 / 432 is about 778 wide, and (1000 - 778) / 2 = 111
        // is left for each bar.
        QCOMPARE(screen->picture_rect(), QRectF(111, 0, 778, 600));
        const QImage shown = screen->grab().toImage();
        // Column 50 lies in the left bar, which ends at 110; column 500 is inside the picture.
        QCOMPARE(shown.pixel(50, 300) & 0xFFFFFF, 0u);
        QCOMPARE(shown.pixel(500, 300) & 0xFFFFFF, window.machine().frame.colours[0]);
        // The shape is read from the options at each call, so the next picture_rect() follows it
        // with no resize.
        window.machine().options.picture_shape = PictureShape::fill_window;
        QCOMPARE(screen->picture_rect(), QRectF(0, 0, 1000, 600));

        // Asks for less than the smallest size and gets 560 by 216, one pixel for each pixel of
        // the frame.
        window.resize(QSize(200, 100) + frame);
        QCOMPARE(screen->size(), QSize(560, 216));
    }

  private:
    std::unique_ptr<ProgramFolder> folder_;
};

} // namespace tolvex

// Makes the QApplication that the widgets need and runs the tests. The moc file is included after
// it because a class with Q_OBJECT in a source file needs its generated code in the same file.
QTEST_MAIN(tolvex::ConveniencesTest)
#include "conveniences_test.moc"
