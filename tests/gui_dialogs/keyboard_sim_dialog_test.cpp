/*
 * Checks that the keyboard simulation dialog feeds a text file or the clipboard to a running
 * BASIC, and that leaving it stops the typing. A test prepares the session's host, opens the
 * dialog and clicks; the dialog only starts the simulation, so the test then plays the main
 * window's timer until the text is used up. The results are read from the emulated screen and from
 * the host's record of settings being disabled and enabled.
 */
#include "gui/dialogs/keyboard_sim_dialog.h"

#include "app/keyboard_sim_dialog.h"
#include "core/keyboard_sim.h"
#include "dialog_test_support.h"
#include "harness/basic_session.h"
#include "harness/file_bytes.h"
#include "state/machine.h"

#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace tolvex::test {
namespace {

void write_text(const std::filesystem::path& path, const std::string& text) {
    write_bytes(path, {text.begin(), text.end()});
}

} // namespace

class KeyboardSimDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BasicSession> session;
    // The dialog deletes itself once closed, which this pointer notices.
    QPointer<KeyboardSimDialog> dialog;

    Machine& m() { return session->machine(); }

    // The main window's timer: ten batches a tick while the text is being typed.
    void timer_ticks_until_typed() {
        // Leaves only when the state changes from running. Calls made in the rest of the last ten
        // must therefore be harmless after the text has ended.
        while (m().keyboard_sim.state == SimState::running)
            for (int i = 0; i < 10; ++i) keyboard_sim_tick(m());
        session->run_until_waiting(); // the last line's Return is acted on
    }

    // The host's record in order of the calls: false when the dialog opens, true when it quits.
    std::vector<bool>& settings_enabled() { return session->host().settings_enabled; }
    void open() { dialog = new KeyboardSimDialog(m()); }

  private slots:
    // The dialog is not opened here, because tests set the clipboard, file answers or batch size
    // first.
    void init() {
        fail_on_missing_controls();
        session = std::make_unique<BasicSession>();
    }

    void cleanup() { delete dialog; }

    void opens_with_a_line_per_batch_and_settings_greyed() {
        // Set to 1 so that the 40 found after opening must come from the dialog.
        m().keyboard_sim.batch_size = 1;
        open();
        QCOMPARE(settings_enabled(), std::vector<bool>{false});
        QCOMPARE(dialog->windowTitle(), " TOLVEX - Simulation du clavier");
        QCOMPARE(shown_text(dialog, keyboard_sim_simulate_file), "Simuler avec le fichier texte");
        QVERIFY(find<QRadioButton>(dialog, keyboard_sim_batch_of_forty).isChecked());
        QCOMPARE(m().keyboard_sim.batch_size, 40);
        click(dialog, keyboard_sim_batch_of_one);
        QCOMPARE(m().keyboard_sim.batch_size, 1);
        click(dialog, keyboard_sim_batch_of_forty);
        QCOMPARE(m().keyboard_sim.batch_size, 40);
    }

    void types_a_chosen_listing_into_basic() {
        TempFolder folder;
        const auto path = folder.path / "listing.txt";
        write_text(path, "10 PRINT 6*7\r\n20 PRINT \"DONE\"\r\n");
        // Queued before Browse is clicked, which takes it as the user's choice.
        session->host().file_answers.push_back(path.string());
        open();
        click(dialog, keyboard_sim_browse);
        QCOMPARE(session->host().file_requests.at(0).kind, FileKind::Text);
        QCOMPARE(shown_text(dialog, keyboard_sim_file_name), QString::fromStdString(path.string()));

        click(dialog, keyboard_sim_simulate_file);
        QCOMPARE(m().keyboard_sim.state, SimState::running);
        timer_ticks_until_typed();
        // Both lines were entered by their own Return, so RUN prints 6*7 = 42 and then DONE.
        QCOMPARE(session->command("RUN"), (Lines{"42", "DONE", "READY"}));
    }

    void types_the_clipboard() {
        // The carriage return acts as the Return key, so the statement is executed without a
        // further key.
        session->host().clipboard = "PRINT 1+2\r";
        open();
        click(dialog, keyboard_sim_simulate_clipboard);
        timer_ticks_until_typed();
        const Lines screen = session->text();
        // Only the last two lines are compared, since the start-up text and the typed statement
        // stand above them.
        QCOMPARE((Lines{screen.end() - 2, screen.end()}), (Lines{"3", "READY"}));
    }

    void quit_drops_the_rest_and_enables_settings_again() {
        // 200 characters make five batches of 40, so a single tick leaves text for Quit to drop.
        session->host().clipboard = std::string(200, 'A');
        open();
        click(dialog, keyboard_sim_simulate_clipboard);
        keyboard_sim_tick(m());
        click(dialog, keyboard_sim_quit);
        QCOMPARE(m().keyboard_sim.state, SimState::idle);
        QVERIFY(!m().keyboard_sim.text);
        QCOMPARE(settings_enabled(), (std::vector<bool>{false, true}));
        delete_closed_dialogs();
        QVERIFY(dialog.isNull());
    }

    void close_box_and_escape_quit_too() {
        open();
        dialog->show();
        dialog->close();
        QCOMPARE(settings_enabled(), (std::vector<bool>{false, true}));
        // Lets the first dialog go before the pointer is given the second one.
        delete_closed_dialogs();
        open();
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The record keeps growing, so the second opening and quitting add another false and true.
        QCOMPARE(settings_enabled(), (std::vector<bool>{false, true, false, true}));
    }
};

} // namespace tolvex::test

QTEST_MAIN(tolvex::test::KeyboardSimDialogTest)
#include "keyboard_sim_dialog_test.moc"
