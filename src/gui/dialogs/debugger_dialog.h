// The debugger window: the registers, the I/O ports, the code at PC, breaks and runs, the
// dump and patch views, and the symbols, breakpoints, trace and files beside them. Its state is a
// DebuggerWindow record that the core's functions fill; this window copies the user's edits into
// the record before each command and shows the record after it.
#pragma once

#include "app/debugger/debugger_window.h"
#include "gui/dialogs/debugger_list.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace tolvex {

struct Machine;

class DebuggerDialog : public QDialog {
    Q_OBJECT

  public:
    // The debugger on `m`, or nullptr while another debugger window is open. Modeless; it
    // deletes itself when it closes, and gives back the pause state it found.
    static DebuggerDialog* create(Machine& m, QWidget* parent = nullptr);

    // The close box and Escape.
    void done(int result) override;

  private:
    DebuggerDialog(Machine& m, DebuggerWindow w, QWidget* parent);

    QGroupBox* build_registers();
    QGroupBox* build_io_ports();
    QGroupBox* build_code_at_pc();
    QGroupBox* build_execution();
    QGroupBox* build_dump();
    QGroupBox* build_files();

    QLineEdit* add_hex_box(int id, int digits, std::string DebuggerWindow::*text);
    DebuggerList* add_list(int id, int columns, int rows, ListBox DebuggerWindow::*lines,
                           DebuggerList::ScrollBar scroll_bar = DebuggerList::ScrollBar::vertical);
    // Button `id` runs `command` between taking the edits and showing the record.
    void on_click(int id, void (*command)(Machine&, DebuggerWindow&));

    void take_edits();
    void show_record();
    void run_timer_tick();

    Machine& m_;
    DebuggerWindow w_;
    QTimer run_timer_;

    struct BoxBinding {
        QLineEdit* box;
        std::string DebuggerWindow::*text;
    };
    struct CheckBinding {
        QCheckBox* check;
        bool DebuggerWindow::*on;
    };
    struct ListBinding {
        DebuggerList* list;
        ListBox DebuggerWindow::*lines;
    };
    std::vector<BoxBinding> boxes_;
    std::vector<CheckBinding> checks_;
    std::vector<ListBinding> lists_;
    QLineEdit* flags_box_ = nullptr;
    QCheckBox* trace_check_ = nullptr;         // shows `tracing`, which only its command changes
    std::array<QRadioButton*, 3> run_modes_{}; // run until a break, next step, step over
};

} // namespace tolvex
