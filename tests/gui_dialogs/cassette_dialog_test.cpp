/*
 * Tests the cassette dialog against a real tape deck in a test machine, with a recording host in
 * place of the main window. The host answers file requests from a queue and passes the deck's
 * change events on to the open dialog. A click therefore changes the deck, the deck tells the
 * host, and the host has the dialog redraw the part that changed. Each test gets a new machine and
 * folder, while the host is emptied after each one.
 */
#include "gui/dialogs/cassette_dialog.h"

#include "app/cassette.h"
#include "app/file_places.h"
#include "devices/tape.h"
#include "dialog_test_support.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "state/machine.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <memory>

namespace tolvex::test {
namespace {

// What the main window does with the deck's changes: the open dialog shows them.
struct ForwardingHost : RecordingHost {
    // Turns null by itself when the dialog is deleted, so later deck events are recorded but not
    // forwarded.
    QPointer<CassetteDialog> dialog;
    void tape_view_changed(TapeView view) override {
        RecordingHost::tape_view_changed(view);
        if (dialog) dialog->show_view(view);
    }
};

// A tape of 1,600 bytes with one saved program, HELLO, at offset 1,000.
std::vector<uint8_t> tape_with_a_program() {
    std::vector<uint8_t> bytes(1600, 0x55);
    const char header[] = "TZHELLO\r";
    // Copies the 8 characters up to the carriage return and leaves out the string's closing zero.
    // Offset 1,000 lies in the second block of 512 bytes (512 to 1,023), which the directory shows
    // as 0002.
    std::copy(header, header + 8, bytes.begin() + 1000);
    return bytes;
}

} // namespace

class CassetteDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestMachine> t;
    ForwardingHost host;
    std::unique_ptr<TempFolder> folder;

    CassetteDialog* open() {
        // If a dialog is already open nothing new is made, and the open one is returned below.
        open_modeless(host.dialog, [this] { return new CassetteDialog(**t); });
        return host.dialog;
    }

  private slots:
    void init() {
        fail_on_missing_controls();
        t = std::make_unique<TestMachine>();
        (*t)->events = &host;
        (*t)->services = &host;
        folder = std::make_unique<TempFolder>();
        use_places(**t, places_in(folder->with_separator()));
        (*t)->tape.tape_folder = folder->with_separator();
    }

    void cleanup() {
        // The dialog was built on the current machine, so it has to go before init() replaces that
        // machine. Deleting a null pointer is harmless if no dialog is open.
        delete host.dialog;
        host = ForwardingHost{};
    }

    void load_asks_for_a_tape_and_lists_it() {
        write_bytes(folder->path / "prog.k7", tape_with_a_program());
        // The answer is queued before the click, because the load button asks the host for a file
        // at once.
        host.file_answers.push_back((folder->path / "prog.k7").string());
        CassetteDialog* dialog = open();
        QCOMPARE(dialog->windowTitle(), " TOLVEX - Lecteur de cassette");
        QCOMPARE(shown_text(dialog, cassette_load), "Charger .k7");
        QCOMPARE(lines(dialog, cassette_name_list), QStringList{""});

        click(dialog, cassette_load);
        QCOMPARE(host.file_requests.size(), 1u);
        QCOMPARE(host.file_requests[0].folder, folder->with_separator());
        QCOMPARE(lines(dialog, cassette_name_list), QStringList{"prog.k7"});
        QCOMPARE(lines(dialog, cassette_directory_list), QStringList{"0002 : HELLO"});
        QCOMPARE(lines(dialog, cassette_counter_list), QStringList{"0000"});
        QVERIFY(find<QCheckBox>(dialog, cassette_protection).isChecked());

        // The counter follows the tape as the firmware reads it, every 512 bytes.
        for (int i = 0; i < 512; ++i) tape_read_byte(**t);
        QCOMPARE(lines(dialog, cassette_counter_list), QStringList{"0001"});

        const int updates = host.status_updates;
        click(dialog, cassette_unload);
        QCOMPARE(lines(dialog, cassette_name_list), QStringList{""});
        QCOMPARE(lines(dialog, cassette_directory_list), QStringList{});
        QCOMPARE(lines(dialog, cassette_counter_list), QStringList{"0000"});
        QVERIFY(host.status_updates > updates);
    }

    void wind_buttons_move_by_512_bytes_within_the_tape() {
        write_bytes(folder->path / "prog.k7", tape_with_a_program());
        host.file_answers.push_back((folder->path / "prog.k7").string());
        CassetteDialog* dialog = open();
        click(dialog, cassette_load);

        // Each step starts where the previous one ended. The counter is the position divided by
        // 512, rounded down. Forward from 1,536 would reach 2,048 but stops at the tape's end,
        // 1,600; back from there gives 1,088, or 0002. Back at 0 stays at 0, where an unsigned
        // position would otherwise wrap round.
        const struct {
            int button;
            std::size_t position;
            const char* counter;
        } steps[] = {
            {cassette_forward, 512, "0001"},  {cassette_forward, 1024, "0002"},
            {cassette_forward, 1536, "0003"}, {cassette_forward, 1600, "0003"},
            {cassette_back, 1088, "0002"},    {cassette_rewind, 0, "0000"},
            {cassette_back, 0, "0000"},       {cassette_wind_to_end, 1600, "0003"},
        };
        for (const auto& step : steps) {
            const int updates = host.status_updates;
            click(dialog, step.button);
            QCOMPARE((*t)->tape.position, step.position);
            QCOMPARE(lines(dialog, cassette_counter_list), QStringList{step.counter});
            // Holds even for a button that does not move the tape, such as back at 0.
            QVERIFY(host.status_updates > updates);
        }
    }

    void protection_box_sets_and_shows_the_write_protection() {
        CassetteDialog* dialog = open();
        auto& protection = find<QCheckBox>(dialog, cassette_protection);
        QVERIFY(protection.isChecked());
        const int updates = host.status_updates;
        protection.click();
        QCOMPARE((*t)->tape.tape_write_protect, false);
        QCOMPARE(host.status_updates, updates + 1);
        // A tape loaded into an empty deck keeps the protection the box shows.
        write_bytes(folder->path / "blank.k7", {});
        host.file_answers.push_back((folder->path / "blank.k7").string());
        click(dialog, cassette_load);
        QVERIFY(!protection.isChecked());
        (*t)->tape.tape_write_protect = true;
        // The field was set directly, which raises no event, so the box follows only after this
        // call.
        dialog->show_view(TapeView::Protection);
        QVERIFY(protection.isChecked());
    }

    void opens_once_until_it_closes() {
        CassetteDialog* first = open();
        QVERIFY(first != nullptr);
        // While the first dialog lives, a second request returns null and leaves the pointer
        // alone.
        QCOMPARE(open_modeless(host.dialog, [this] { return new CassetteDialog(**t); }), nullptr);
        QCOMPARE(host.dialog.data(), first);

        QTest::keyClick(first, Qt::Key_Escape);
        // Until the closed dialog is really deleted the pointer stays set and would block the next
        // opening.
        delete_closed_dialogs();
        QVERIFY(host.dialog.isNull());
        QVERIFY(open() != nullptr);
    }
};

} // namespace tolvex::test

QTEST_MAIN(tolvex::test::CassetteDialogTest)
#include "cassette_dialog_test.moc"
