/*
 * Opens the about box and both kinds of help dialog on a test machine and compares the texts they
 * show with literals and with the program's own message and help tables. A new machine is made
 * before each test, so a language set in one does not reach the next. The general help is also
 * resized and closed, to follow its layout and its deletion.
 */
#include "gui/dialogs/about_dialog.h"
#include "gui/dialogs/help_dialog.h"

#include "app/message_table.h"
#include "dialog_test_support.h"
#include "harness/test_machine.h"
#include "state/machine.h"

#include <QTest>

#include <memory>

namespace tolvex::test {

class AboutHelpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestMachine> t;

  private slots:
    void init() {
        // Qt forgets such warning patterns after each test function, so they are set again here.
        fail_on_missing_controls();
        t = std::make_unique<TestMachine>();
    }

    // No language is set here: the French texts are what a new test machine gives.
    void about_box_opens_in_french_before_the_settings_are_read() {
        (*t)->version_text = "2016.03.07";
        AboutDialog about(**t);
        QCOMPARE(about.windowTitle(), " A propos de TOLVEX");
        QCOMPARE(shown_text(&about, 700), "TOLVEX - Version 2016.03.07");
        QCOMPARE(shown_text(&about, 704), "Licence");
        QCOMPARE(shown_text(&about, 705),
                 qt_text(msg(Language::French, MessageRow::about_licence)));
        click(&about, 1);
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void keyboard_help_is_french_and_fixed_pitch_in_either_language() {
        (*t)->settings.language = Language::English;
        HelpDialog help(**t, HelpKind::Keyboard);
        // The French lines are requested although the machine is set to English, so a dialog that
        // followed the setting would differ.
        const HelpWindowContent content =
            help_window_content(Language::French, HelpKind::Keyboard, KeyboardMode::proteus_keys);
        const QStringList shown = lines(&help, help_list_id);
        QCOMPARE(shown.size(), static_cast<qsizetype>(content.lines.size()));
        QCOMPARE(shown.first(), qt_text(content.lines.front()));
        QVERIFY(is_fixed_pitch(find<QListWidget>(&help, help_list_id).font()));
    }

    void general_help_follows_the_language_and_the_list_fills_the_window() {
        (*t)->settings.language = Language::English;
        QPointer<HelpDialog> help;
        open_modeless(help, [this] { return new HelpDialog(**t, HelpKind::General); });
        QCOMPARE(help->windowTitle(), " TOLVEX - Help");
        QCOMPARE(lines(help, help_list_id).first(), "    Warning");
        QVERIFY(QTest::qWaitForWindowExposed(help, long_wait_ms));
        help->resize(700, 300);
        // The new size reaches the list through events, hence the retries.
        QTRY_COMPARE_WITH_TIMEOUT(find<QListWidget>(help, help_list_id).geometry(), help->rect(),
                                  long_wait_ms);

        QTest::keyClick(help, Qt::Key_Escape);
        // Escape only posts the deletion; delivering it now turns the QPointer null.
        delete_closed_dialogs();
        QVERIFY(help.isNull());
    }
};

} // namespace tolvex::test

QTEST_MAIN(tolvex::test::AboutHelpTest)
#include "about_help_test.moc"
