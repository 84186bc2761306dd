/*
 * Checks that the settings dialog shows the machine's settings, that its buttons change only its
 * own fields, and that Apply or OK stores them. init makes a machine with default settings and a
 * dialog on it; a test that needs other starting values changes the machine and builds the dialog
 * again, since the controls are filled at construction. Typed speeds are brought into the range
 * 100 to 9999 when stored, and a change of RAM or BASIC depends on the answer the host gives to
 * the reboot question.
 */
#include "gui/dialogs/options_dialog.h"

#include "app/message_table.h"
#include "dialog_test_support.h"
#include "harness/test_machine.h"
#include "state/machine.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace tolvex::test {

class OptionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestMachine> t;
    // Owned by the test, so a dialog that was closed can still be asked for its result.
    std::unique_ptr<OptionsDialog> dialog;

    Machine& m() { return **t; }
    // QAbstractButton covers both radio buttons and check boxes.
    bool checked(int id) { return find<QAbstractButton>(dialog.get(), id).isChecked(); }
    QString text(int id) { return shown_text(dialog.get(), id); }

  private slots:
    void init() {
        fail_on_missing_controls();
        t = std::make_unique<TestMachine>();
        // Set before the dialog is built, because the zoom fields start from the window's size:
        // this one reads as 100.
        t->host.window_size = {560, 432}; // the window at 100 %, with no frame
        dialog = std::make_unique<OptionsDialog>(m());
    }

    // The dialog refers to the machine, so it goes before init replaces that.
    void cleanup() { dialog.reset(); }

    void opens_with_the_settings_in_their_language() {
        m().settings.speed_khz = 2345;
        m().settings.ram_choice = RamChoice::k16;
        m().settings.language = Language::English;
        // The dialog made by init was filled before these changes, so a new one is needed to show
        // them.
        dialog = std::make_unique<OptionsDialog>(m());
        QCOMPARE(dialog->windowTitle(), " TOLVEX - Settings");
        // Goes through the dialog's own text table, so a row added there is checked as well. The
        // title is left out because it belongs to the window and not to a control.
        for (const auto& c : settings_dialog_text_rows)
            if (c.id != settings_title)
                QCOMPARE(text(c.id), qt_text(msg(Language::English, c.row)));
        QCOMPARE(text(settings_speed), "2345");
        QCOMPARE(text(settings_zoom_width), "100");
        QVERIFY(checked(settings_english));
        QVERIFY(checked(settings_ram_16k));
        QVERIFY(checked(settings_basic_14k));
        // With the 14K BASIC chosen, 48K of RAM is not on offer.
        QVERIFY(!find<QRadioButton>(dialog.get(), settings_ram_48k).isEnabled());
    }

    // Qt runs field_buttons once for each row, with init and cleanup around each, so no row sees
    // the fields left by another.
    void field_buttons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("new_speed");
        QTest::addColumn<QString>("new_zoom");
        // Half of 150 is 75, which is raised to the floor of 100.
        QTest::newRow("<< floor") << int(settings_speed_halve) << "150"
                                  << "100"
                                  << "100";
        QTest::newRow("<< halves") << int(settings_speed_halve) << "1000"
                                   << "500"
                                   << "100";
        QTest::newRow("< floor") << int(settings_speed_down) << "100"
                                 << "100"
                                 << "100";
        // An empty speed field is accepted: the button sets 1000 without reading it.
        QTest::newRow("100%") << int(settings_speed_normal) << ""
                              << "1000"
                              << "100";
        QTest::newRow("> ceiling") << int(settings_speed_up) << "9999"
                                   << "9999"
                                   << "100";
        // Twice 6000 is 12000, which is cut to the ceiling of 9999.
        QTest::newRow(">> ceiling") << int(settings_speed_double) << "6000"
                                    << "9999"
                                    << "100";
        // A zoom button sets width and height together and leaves the speed as typed.
        QTest::newRow("zoom 50%") << int(settings_zoom_50) << "1234"
                                  << "1234"
                                  << "50";
        QTest::newRow("zoom 200%") << int(settings_zoom_200) << "1234"
                                   << "1234"
                                   << "200";
    }

    void field_buttons() {
        QFETCH(int, button);
        QFETCH(QString, speed);
        type_into(dialog.get(), settings_speed, speed);
        click(dialog.get(), button);
        // QTEST compares with the value in the named column of the current row.
        QTEST(text(settings_speed), "new_speed");
        QTEST(text(settings_zoom_width), "new_zoom");
        QTEST(text(settings_zoom_height), "new_zoom");
        QCOMPARE(m().settings.speed_khz, 1000); // fields only: nothing is stored
    }

    void fields_take_digits_only() {
        auto& speed = find<QLineEdit>(dialog.get(), settings_speed);
        speed.clear();
        // Typed key by key, because setText would bypass a check on the input. The letter and the
        // minus sign are dropped while the digits around them stay.
        QTest::keyClicks(&speed, "12a3-");
        QCOMPARE(speed.text(), "123");
    }

    void defaults_button_puts_every_control_back() {
        click(dialog.get(), settings_english);
        click(dialog.get(), settings_ram_16k);
        click(dialog.get(), settings_basic_8k);
        type_into(dialog.get(), settings_speed, "3000");
        click(dialog.get(), settings_stop_on_invalid);
        // The two check boxes have opposite defaults: Show cursor must come back ticked and Stop
        // on invalid clear.
        click(dialog.get(), settings_show_cursor);
        click(dialog.get(), settings_zoom_150);
        click(dialog.get(), settings_restore_defaults);
        QVERIFY(checked(settings_french));
        QVERIFY(checked(settings_ram_32k));
        QVERIFY(checked(settings_basic_14k));
        QCOMPARE(text(settings_speed), "1000");
        QVERIFY(!checked(settings_stop_on_invalid));
        QCOMPARE(text(settings_zoom_width), "100");
        QCOMPARE(text(settings_zoom_height), "100");
        QVERIFY(checked(settings_show_cursor));
        // Going back to the 14K BASIC must also grey the 48K choice again, after the 8K BASIC was
        // selected.
        QVERIFY(!find<QRadioButton>(dialog.get(), settings_ram_48k).isEnabled());
    }

    void apply_stores_and_the_dialog_follows_the_new_language() {
        dialog->show();
        click(dialog.get(), settings_english);
        // Below the floor on purpose: the field takes it as typed, and Apply stores 100.
        type_into(dialog.get(), settings_speed, "50");
        type_into(dialog.get(), settings_zoom_width, "200");
        click(dialog.get(), settings_apply);
        QCOMPARE(m().settings.language, Language::English);
        QCOMPARE(m().settings.speed_khz, 100);
        QCOMPARE(m().settings.zoom_width, 200);
        // Zoom and language each reach the main window once, as one resize and one update of its
        // texts.
        QCOMPARE(t->host.window_resizes.size(), 1u);
        QCOMPARE(t->host.main_text_updates, 1);
        QCOMPARE(dialog->windowTitle(), " TOLVEX - Settings");
        QCOMPARE(text(settings_language_group), "Language");
        QCOMPARE(text(settings_apply), "Apply");
        QVERIFY(dialog->isVisible()); // Apply leaves the dialog open
        // RAM and BASIC were left alone, so there was no reason to ask about a reboot.
        QVERIFY(t->host.confirmations.empty());
    }

    void refused_reboot_keeps_ram_and_basic_and_applies_the_rest() {
        // The host will answer no to the reboot question.
        t->host.confirmation_answer = false;
        m().ram[0x100] = 0xAA; // a hard reset would clear it
        click(dialog.get(), settings_ram_16k);
        click(dialog.get(), settings_english);
        click(dialog.get(), settings_apply);
        // Asked exactly once, although the language changes in the same Apply.
        QCOMPARE(t->host.confirmations, std::vector<MessageRow>{MessageRow::reboot_question});
        QCOMPARE(m().settings.ram_choice, RamChoice::k32);
        QCOMPARE(m().ram[0x100], 0xAA);
        QCOMPARE(m().settings.language, Language::English);
        QVERIFY(checked(settings_ram_16k)); // the refused choice stays shown
    }

    void display_and_printer_options_are_shown_and_applied() {
        m().options.picture_shape = PictureShape::television;
        m().options.printer_line_end = PrinterLineEnd::host;
        // Built again so that the controls start from the options just set.
        dialog = std::make_unique<OptionsDialog>(m());
        QVERIFY(checked(settings_picture_television));
        QVERIFY(!checked(settings_whole_scaling));
        QVERIFY(checked(settings_printer_lf));
        click(dialog.get(), settings_picture_fill);
        click(dialog.get(), settings_whole_scaling);
        click(dialog.get(), settings_printer_cr);
        click(dialog.get(), settings_apply);
        QCOMPARE(m().options.picture_shape, PictureShape::fill_window);
        QVERIFY(m().options.whole_scaling);
        QCOMPARE(m().options.printer_line_end, PrinterLineEnd::as_sent);
        // No Apply follows, so the checks below concern the controls alone.
        click(dialog.get(), settings_restore_defaults);
        QVERIFY(checked(settings_picture_square));
        QVERIFY(!checked(settings_whole_scaling));
        QVERIFY(checked(settings_printer_cr));
    }

    void ok_applies_and_closes_cancel_stores_nothing() {
        // Above the ceiling, so OK stores 9999; the second half relies on that value to show that
        // Cancel did not store 500.
        type_into(dialog.get(), settings_speed, "20000");
        click(dialog.get(), settings_ok);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m().settings.speed_khz, 9999);

        dialog = std::make_unique<OptionsDialog>(m());
        type_into(dialog.get(), settings_speed, "500");
        click(dialog.get(), settings_cancel);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m().settings.speed_khz, 9999);
    }
};

} // namespace tolvex::test

QTEST_MAIN(tolvex::test::OptionsDialogTest)
#include "options_dialog_test.moc"
