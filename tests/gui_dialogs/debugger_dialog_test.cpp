/*
 * Runs a small machine code program under the debugger dialog, works its controls by id, and
 * compares what they show with the machine's registers, memory and settings, the files written and
 * the clipboard. Before each test a new machine is loaded and a dialog opened on it, stopped at
 * 1000. A single step is checked at once, while longer runs advance in the event loop, so their
 * results are polled.
 */
#include "gui/dialogs/debugger_dialog.h"

#include "dialog_test_support.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "state/machine.h"

#include <QCheckBox>
#include <QTest>

#include <memory>

namespace tolvex::test {

class DebuggerDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestMachine> t;
    // Goes null once a closed dialog has deleted itself, so cleanup does not delete it a second
    // time.
    QPointer<DebuggerDialog> dialog;

    Machine& m() { return **t; }

    // An empty list gives an empty string here, so a check on it fails instead of reading past the
    // end.
    QString first_line(int list) { return lines(dialog, list).value(0); }
    QString clipboard() { return QString::fromStdString(t->host.clipboard); }

    // As the window system delivers one: a click, then the second press as a double click.
    void double_click(int list_id, int row, Qt::KeyboardModifiers modifiers = {}) {
        auto& list = find<QListWidget>(dialog, list_id);
        QWidget* viewport = list.viewport();
        // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and
        // not to the list.
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
    }

  private slots:
    void init() {
        fail_on_missing_controls();
        t = std::make_unique<TestMachine>();
        // 1000 LDAA #$41, 1002 STAA $2000, 1005 JSR $1100, 1008 NOP, 1009 BRA 1009;
        // 1100 INCA, 1101 RTS.
        t->load_program(0x1100, {0x4C, 0x39});
        // The last branch goes back on itself: offset FE is -2, counted from 100B, which gives
        // 1009. A run that nothing stops therefore stays there. The tests count on pc being 1000
        // after this load.
        t->load_program(0x1000, {0x86, 0x41, 0xB7, 0x20, 0x00, 0xBD, 0x11, 0x00, 0x01, 0x20, 0xFE});
        // JSR pushes its return address, 1008, here, well away from the program and the bytes the
        // tests write.
        m().cpu.sp = 0x7F00;
        m().cpu.cc = cc_i; // no periodic interrupt into the empty ROM
        dialog = DebuggerDialog::create(m());
        QVERIFY(dialog != nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, long_wait_ms));
    }

    void cleanup() { delete dialog; }

    void opens_with_its_texts_the_registers_and_the_code_at_pc() {
        QCOMPARE(dialog->windowTitle(), " TOLVEX - Mise au point");
        QCOMPARE(shown_text(dialog, exec_button), "Exécuter");
        QCOMPARE(shown_text(dialog, pc_box), "1000");
        QCOMPARE(shown_text(dialog, s_box), "7F00");
        // The single 1 is the interrupt mask, set in init through cc_i.
        QCOMPARE(shown_text(dialog, flags_box), " 0 1 0 0 0 0");
        QVERIFY(first_line(code_at_pc_list).startsWith("1000 8641"));
        QVERIFY(first_line(code_at_pc_list).contains("LDAA  #$41"));
        QCOMPARE(lines(dialog, code_at_pc_list).size(), 20);
        QVERIFY(is_fixed_pitch(find<QListWidget>(dialog, dump_list).font()));
    }

    // No mode is chosen first, so this also shows that the dialog opens in next step mode. LDAA
    // takes two bytes, which moves pc from 1000 to 1002.
    void exec_in_next_step_mode_runs_one_instruction() {
        click(dialog, exec_button);
        QCOMPARE(shown_text(dialog, pc_box), "1002");
        QCOMPARE(shown_text(dialog, a_box), "41");
        QVERIFY(first_line(code_at_pc_list).startsWith("1002"));
    }

    void runs_to_a_write_break_then_to_an_exec_break() {
        type_into(dialog, break_address_box, "2000");
        click(dialog, write_check);
        click(dialog, run_radio);
        click(dialog, exec_button);
        // STAA at 1002 is three bytes long and has finished when the break takes effect, so pc is
        // already 1005.
        QTRY_COMPARE_WITH_TIMEOUT(shown_text(dialog, pc_box), "1005", long_wait_ms);
        QCOMPARE(m().ram[0x2000], 0x41);
        // A write break lists from the instruction that wrote.
        QVERIFY(first_line(code_at_pc_list).startsWith("1002"));

        // A click toggles a check box: this one turns the write break off before the exec break is
        // turned on. The run mode stays selected from before.
        click(dialog, write_check);
        click(dialog, exec_check);
        type_into(dialog, break_address_box, "1009");
        click(dialog, exec_button);
        QTRY_COMPARE_WITH_TIMEOUT(shown_text(dialog, pc_box), "1009", long_wait_ms);
        QCOMPARE(shown_text(dialog, a_box), "42"); // through the subroutine
        QCOMPARE(m().settings.break_address, 0x1009);
    }

    void steps_over_a_call_and_runs_until_stop_without_exec() {
        type_into(dialog, pc_box, "1005");
        // Typing changes only the box; the machine's pc moves when the edit is confirmed.
        click(dialog, confirm_button);
        QCOMPARE(m().cpu.pc, 0x1005);
        click(dialog, exec_check);
        click(dialog, step_over_radio);
        click(dialog, exec_button);
        QTRY_COMPARE_WITH_TIMEOUT(shown_text(dialog, pc_box), "1008", long_wait_ms);
        // LDAA at 1000 was skipped, so INCA in the subroutine raised A from 00 to 01, not from 41
        // to 42.
        QCOMPARE(shown_text(dialog, a_box), "01");
        QCOMPARE(shown_text(dialog, break_address_box), "0000"); // the watch moved, not the box

        // Without Exec, a step over runs on until Stop.
        click(dialog, exec_check);
        type_into(dialog, pc_box, "1005");
        click(dialog, confirm_button);
        click(dialog, exec_button);
        // The run passes 1008, where the step over stopped before, and circles at 1009. The pc box
        // shows this while the machine is still running.
        QTRY_COMPARE_WITH_TIMEOUT(shown_text(dialog, pc_box), "1009", long_wait_ms);
        click(dialog, stop_button);
        QVERIFY(first_line(code_at_pc_list).startsWith("1009"));
    }

    void a_breakpoint_of_the_list_stops_the_run_and_a_trace_is_written() {
        type_into(dialog, breakpoint_box, "1008");
        click(dialog, add_button);
        QCOMPARE(lines(dialog, breakpoints_list), QStringList{"1008  on "});
        const TempFolder folder;
        const std::string trace = (folder.path / "t.txt").string();
        // The test host hands this path to the dialog when it asks for a file name.
        t->host.file_answers = {trace};
        click(dialog, trace_check);
        QVERIFY(find<QCheckBox>(dialog, trace_check).isChecked());
        click(dialog, run_radio);
        click(dialog, exec_button);
        // The breakpoint stops before the NOP at 1008 is executed, which is why the trace holds
        // five instructions and not six.
        QTRY_COMPARE_WITH_TIMEOUT(shown_text(dialog, pc_box), "1008",
                                  long_wait_ms); // through the subroutine and back
        click(dialog, trace_check);
        QVERIFY(!find<QCheckBox>(dialog, trace_check).isChecked());
        const std::vector<uint8_t> bytes = file_bytes(trace);
        const QString text = QString::fromStdString(std::string(bytes.begin(), bytes.end()));
        QCOMPARE(text.count('\n'), 5); // LDAA, STAA, JSR, INCA, RTS
        QVERIFY(text.contains(" 1100 4C        INCA "));

        type_into(dialog, from_box, "1000");
        // The end address is included: 1000 to 1001 saves two bytes.
        type_into(dialog, to_box, "1001");
        t->host.file_answers = {(folder.path / "m.bin").string()};
        click(dialog, save_memory_button);
        QCOMPARE(file_bytes(folder.path / "m.bin"), (std::vector<uint8_t>{0x86, 0x41}));
    }

    void cancel_change_drops_the_register_edits() {
        type_into(dialog, a_box, "99");
        click(dialog, cancel_button);
        QCOMPARE(shown_text(dialog, a_box), "00");
        QCOMPARE(m().cpu.a, 0);
    }

    void modify_patches_a_byte_typed_in_upper_case() {
        type_into(dialog, dump_address_box, "3000");
        // Key presses insert at the cursor, whereas setText replaces everything, so the old value
        // has to go first.
        find<QLineEdit>(dialog, value_box).clear();
        QTest::keyClicks(&find<QLineEdit>(dialog, value_box), "5a");
        QCOMPARE(shown_text(dialog, value_box), "5A");
        click(dialog, modify_button);
        QCOMPARE(m().ram[0x3000], 0x5A);
        QCOMPARE(shown_text(dialog, dump_address_box), "3001"); // ready for the next byte

        // Modify moved the address on to 3001; going back to 3000 puts the patched byte first in
        // both lists.
        type_into(dialog, dump_address_box, "3000");
        click(dialog, refresh_button);
        QVERIFY(first_line(dump_list).startsWith("3000  5a 00"));
        QVERIFY(first_line(dump_code_list).startsWith("3000 5A"));
    }

    void double_click_copies_the_selected_lines_after_asking() {
        type_into(dialog, dump_address_box, "1000");
        click(dialog, refresh_button);
        auto& list = find<QListWidget>(dialog, dump_list);
        // The plain click selects row 0 as the anchor, and the double click with Shift extends the
        // selection to row 1, so two lines are copied.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(0)).center());
        double_click(dump_list, 1, Qt::ShiftModifier);
        QCOMPARE(t->host.confirmations,
                 std::vector<MessageRow>{MessageRow::copy_selection_question});
        // The right column shows printable bytes as characters and the others as dots: 86 41 b7 20
        // becomes a dot, A, a dot and a space.
        QCOMPARE(clipboard(),
                 "1000 86 41 b7 20 00 bd 11 00 01 20 fe 00 00 00 00 00   .A. ..... ......\r\n"
                 "1010 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   ................\r\n");

        // Refused, nothing is copied; the I/O ports copy too.
        t->host.confirmation_answer = false;
        double_click(code_at_pc_list, 0);
        QVERIFY(clipboard().startsWith("1000 86"));
        t->host.confirmation_answer = true;
        double_click(io_ports_list, 1);
        QVERIFY(clipboard().startsWith("8010 "));
    }

    void opens_once_and_gives_back_the_pause_state_when_closed() {
        QVERIFY(m().paused);
        // A second create while one dialog is open returns null and must leave the pause as it
        // was.
        QCOMPARE(DebuggerDialog::create(m()), nullptr);
        QVERIFY(m().paused);
        dialog->close(); // the close box
        QVERIFY(!m().debugger_open);
        QVERIFY(!m().paused);
        // Closing updates the machine at once, but the dialog object lives until its posted
        // deletion is delivered.
        delete_closed_dialogs();
        QVERIFY(dialog.isNull());

        // A machine paused before stays paused.
        m().paused = true;
        dialog = DebuggerDialog::create(m());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!m().debugger_open);
        QVERIFY(m().paused);
    }
};

} // namespace tolvex::test

QTEST_MAIN(tolvex::test::DebuggerDialogTest)
#include "debugger_dialog_test.moc"
