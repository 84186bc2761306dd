/*
 * Puts a window on a DebuggerWindow record, with the work itself done by functions that see only
 * the machine and the record. Text boxes, break check boxes and lists are each bound to a record
 * field by a member pointer, in tables filled while the groups are built. A command or timer tick
 * copies the widgets into the record, runs, then copies the record back to the widgets. The timer
 * runs only while the record says a run is active, and closing stops it before the debugger is
 * closed.
 */
#include "gui/dialogs/debugger_dialog.h"

#include "app/debugger/debugger_files.h"
#include "app/debugger/execution_control.h"
#include "app/debugger/memory_views.h"
#include "app/message_table.h"
#include "gui/dialogs/dialog_controls.h"
#include "state/machine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

namespace tolvex {

namespace {

// Ten ticks a second; each also refreshes the window during a run.
constexpr int run_timer_period_ms = 100;
constexpr int dump_columns = 72; // a dump line with its tabs expanded
constexpr int code_columns = 40; // a disassembly line, its operand a name
constexpr int breakpoint_columns = 30;
constexpr int name_box_digits = 12; // boxes that take a name as well as an address

// The boxes show letters in upper case as they are typed.
class UpperCase : public QValidator {
  public:
    using QValidator::QValidator;
    // Acceptable whatever the text, so the same validator suits boxes that take names. The
    // commands get the text as typed, apart from its case.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

QLabel* label(const char* text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* l = new QLabel(text);
    l->setAlignment(alignment);
    return l;
}

QGroupBox* group(int id) {
    auto* g = with_id(new QGroupBox, id);
    g->setAlignment(Qt::AlignHCenter);
    return g;
}

} // namespace

// The record is opened before any widget exists, so a refusal leaves nothing to undo. On success
// the record moves into the dialog, whose done() closes it.
DebuggerDialog* DebuggerDialog::create(Machine& m, QWidget* parent) {
    DebuggerWindow w;
    if (!open_debugger(m, w)) return nullptr;
    return new DebuggerDialog(m, std::move(w), parent);
}

DebuggerDialog::DebuggerDialog(Machine& m, DebuggerWindow w, QWidget* parent)
    : QDialog(parent), m_(m), w_(std::move(w)) {
    setObjectName("tolvexdebug");
    setAttribute(Qt::WA_DeleteOnClose);

    // Built in the order of the window's controls, which is also the order of the Tab key.
    QGroupBox* registers = build_registers();
    QGroupBox* io_ports = build_io_ports();
    QGroupBox* code = build_code_at_pc();
    QGroupBox* execution = build_execution();
    QGroupBox* dump = build_dump();
    QGroupBox* files = build_files();

    auto* middle = new QHBoxLayout;
    middle->addWidget(code, 1);
    middle->addWidget(execution);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dump, 1);
    bottom->addWidget(files);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(registers);
    layout->addWidget(io_ports);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addWidget(with_id(label("", Qt::AlignCenter), hint_label));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(qt_text(msg(m, MessageRow::debugger_title)));
    // Most buttons and labels were created empty and get their words here, by id, once every group
    // is in the dialog.
    for (const auto& c : debugger_control_texts)
        set_control_text(this, c.id, qt_text(msg(m, c.row)));

    // Each control is looked up by id from the dialog, so these calls come after the layouts have
    // made the controls its descendants.
    on_click(confirm_button, confirm_registers);
    on_click(cancel_button, show_registers);
    on_click(refresh_button, refresh_dump_views);
    on_click(modify_button, modify_byte);
    on_click(load_button, load_binary);
    on_click(exec_button, start_run);
    on_click(stop_button, stop_run);
    on_click(symbols_button, load_symbols);
    on_click(add_button, add_breakpoint);
    on_click(remove_button, remove_breakpoints);
    on_click(on_off_button, switch_breakpoints);
    on_click(trace_check, switch_trace);
    on_click(export_button, export_disassembly);
    on_click(save_memory_button, save_memory);
    // Every list copies its selection on a double click, as the hint line says.
    for (const ListBinding& b : lists_) {
        // The selection lives in the widget until take_edits copies it to the record, where
        // copy_list_selection finds it. `b` is captured by value, since the loop's reference does
        // not outlast the constructor.
        connect(b.list, &QListWidget::itemDoubleClicked, this, [this, b] {
            take_edits();
            copy_list_selection(m_, w_.*b.lines);
        });
    }
    // Only the period is set here; the timer starts after a command that leaves run_timer_active
    // set.
    run_timer_.setInterval(run_timer_period_ms);
    connect(&run_timer_, &QTimer::timeout, this, &DebuggerDialog::run_timer_tick);

    // The first show must come before any command: take_edits would otherwise write the empty
    // boxes over the record that open_debugger filled.
    show_record();
}

QGroupBox* DebuggerDialog::build_registers() {
    auto* g = group(registers_group);
    auto* grid = new QGridLayout(g);
    // A braced list is evaluated from left to right, so the boxes are created in reading order, PC
    // to S.
    const std::pair<const char*, QLineEdit*> first_row[] = {
        {"PC", add_hex_box(pc_box, 4, &DebuggerWindow::pc_text)},
        {"A", add_hex_box(a_box, 2, &DebuggerWindow::a_text)},
        {"B", add_hex_box(b_box, 2, &DebuggerWindow::b_text)},
        {"X", add_hex_box(x_box, 4, &DebuggerWindow::x_text)},
        {"S", add_hex_box(s_box, 4, &DebuggerWindow::s_text)},
    };
    // Each register takes a label column and a box column: PC 0 and 1, A 2 and 3, up to S in 8 and
    // 9. That leaves column 10 to stretch and column 11 for the buttons. In the second row the
    // flags caption spans columns 2 to 6 and its box 7 to 9.
    int column = 0;
    for (const auto& [name, box] : first_row) {
        grid->addWidget(label(name), 0, column++);
        grid->addWidget(box, 0, column++, Qt::AlignLeft);
    }
    grid->addWidget(label("CC"), 1, 0);
    grid->addWidget(add_hex_box(cc_box, 2, &DebuggerWindow::cc_text), 1, 1, Qt::AlignLeft);
    grid->addWidget(label("CC flags : H I N Z V C"), 1, 2, 1, 5);
    // Not made by add_hex_box, so it is in no binding table: show_record fills it and take_edits
    // never reads it.
    flags_box_ = with_id(new QLineEdit, flags_box);
    flags_box_->setReadOnly(true);
    flags_box_->setFixedWidth(flags_box_->fontMetrics().horizontalAdvance(" 0 0 0 0 0 0") + 16);
    grid->addWidget(flags_box_, 1, 7, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(10, 1);
    auto* confirm = with_id(new QPushButton, confirm_button);
    confirm->setDefault(true);
    grid->addWidget(confirm, 0, 11);
    grid->addWidget(with_id(new QPushButton, cancel_button), 1, 11);
    return g;
}

QGroupBox* DebuggerDialog::build_io_ports() {
    auto* g = group(io_ports_group);
    auto* box = new QVBoxLayout(g);
    box->addWidget(add_list(io_ports_list, dump_columns, 2, &DebuggerWindow::io_ports,
                            DebuggerList::ScrollBar::none));
    return g;
}

QGroupBox* DebuggerDialog::build_code_at_pc() {
    auto* g = group(code_at_pc_group);
    auto* box = new QVBoxLayout(g);
    box->addWidget(add_list(code_at_pc_list, code_columns, 12, &DebuggerWindow::code_at_pc));
    return g;
}

QGroupBox* DebuggerDialog::build_execution() {
    auto* g = group(execution_group);
    auto* grid = new QGridLayout(g);
    grid->addWidget(with_id(label("", Qt::AlignLeft | Qt::AlignVCenter), break_type_label), 0, 0, 1,
                    2);
    grid->addWidget(with_id(label("", Qt::AlignLeft | Qt::AlignVCenter), break_at_label), 2, 0);
    grid->addWidget(add_hex_box(break_address_box, 4, &DebuggerWindow::break_address_text), 2, 1);
    struct Check {
        int id;
        const char* text;
        bool DebuggerWindow::*on;
    };
    const Check checks[] = {
        {exec_check, "Exec", &DebuggerWindow::break_on_exec},
        {read_check, "Read", &DebuggerWindow::break_on_read},
        {write_check, "Write", &DebuggerWindow::break_on_write},
    };
    int row = 0;
    for (const Check& c : checks) {
        auto* check = with_id(new QCheckBox(c.text), c.id);
        checks_.push_back({check, c.on});
        grid->addWidget(check, row++, 2);
    }
    const int radio_ids[] = {run_radio, next_step_radio, step_over_radio};
    // Rows 3 to 5 lie below the three check boxes. The index matters beyond the layout: button `i`
    // stands for BreakType value i + 1 in both take_edits and show_record. Sharing the group box
    // as parent makes the buttons exclude each other.
    for (int i = 0; i < 3; ++i) {
        run_modes_[static_cast<std::size_t>(i)] = with_id(new QRadioButton, radio_ids[i]);
        grid->addWidget(run_modes_[static_cast<std::size_t>(i)], 3 + i, 0, 1, 2);
    }
    grid->addWidget(with_id(new QPushButton, exec_button), 3, 2);
    grid->addWidget(with_id(new QPushButton, stop_button), 5, 2);
    grid->setRowStretch(6, 1);
    return g;
}

QGroupBox* DebuggerDialog::build_dump() {
    auto* g = group(dump_group);
    DebuggerList* code = add_list(dump_code_list, code_columns, 7, &DebuggerWindow::dump_code);
    DebuggerList* dump = add_list(dump_list, dump_columns, 8, &DebuggerWindow::dump);
    auto* grid = new QGridLayout(g);
    grid->addWidget(code, 0, 0, 4, 1);
    grid->addWidget(with_id(label(""), dump_address_label), 0, 1);
    grid->addWidget(add_hex_box(dump_address_box, 4, &DebuggerWindow::dump_address_text), 0, 2);
    grid->addWidget(with_id(label(""), value_label), 1, 1);
    grid->addWidget(add_hex_box(value_box, 2, &DebuggerWindow::value_text), 1, 2, Qt::AlignLeft);
    grid->addWidget(with_id(new QPushButton, refresh_button), 0, 3);
    grid->addWidget(with_id(new QPushButton, modify_button), 1, 3);
    grid->addWidget(with_id(new QPushButton, load_button), 2, 1, 1, 3);
    // The empty row 3 takes the spare height beside the code list, which keeps the boxes and
    // buttons together at the top.
    grid->setRowStretch(3, 1);
    grid->addWidget(dump, 4, 0, 1, 4);
    return g;
}

QGroupBox* DebuggerDialog::build_files() {
    auto* g = group(files_group);
    auto* grid = new QGridLayout(g);
    grid->addWidget(with_id(new QPushButton, symbols_button), 0, 0, 1, 4);
    grid->addWidget(with_id(label("", Qt::AlignLeft | Qt::AlignVCenter), breakpoints_label), 1, 0,
                    1, 4);
    grid->addWidget(add_list(breakpoints_list, breakpoint_columns, 5, &DebuggerWindow::breakpoints),
                    2, 0, 1, 4);
    grid->addWidget(add_hex_box(breakpoint_box, name_box_digits, &DebuggerWindow::breakpoint_text),
                    3, 0);
    grid->addWidget(with_id(new QPushButton, add_button), 3, 1);
    grid->addWidget(with_id(new QPushButton, remove_button), 3, 2);
    grid->addWidget(with_id(new QPushButton, on_off_button), 3, 3);
    trace_check_ = with_id(new QCheckBox, trace_check);
    grid->addWidget(trace_check_, 4, 0, 1, 4);
    auto* range = new QHBoxLayout;
    range->addWidget(with_id(label(""), from_label));
    range->addWidget(add_hex_box(from_box, name_box_digits, &DebuggerWindow::from_text));
    range->addWidget(with_id(label(""), to_label));
    range->addWidget(add_hex_box(to_box, name_box_digits, &DebuggerWindow::to_text));
    range->addStretch();
    grid->addLayout(range, 5, 0, 1, 4);
    grid->addWidget(with_id(new QPushButton, export_button), 6, 0, 1, 2);
    grid->addWidget(with_id(new QPushButton, save_memory_button), 6, 2, 1, 2);
    grid->setRowStretch(7, 1);
    return g;
}

// Making a box here is what binds it: from then on its text goes to and from the field `text` with
// every command and tick. The width allows one character more than `digits`, so 4 digits get the
// width of five D's plus 12 pixels, but it does not limit the input.
QLineEdit* DebuggerDialog::add_hex_box(int id, int digits, std::string DebuggerWindow::*text) {
    auto* box = with_id(new QLineEdit, id);
    box->setValidator(new UpperCase(box));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits + 1, 'D')) + 12);
    boxes_.push_back({box, text});
    return box;
}

// Binds the list to its field as add_hex_box does for a box. Lists must be added before the
// constructor connects the double clicks, which it does by walking lists_.
DebuggerList* DebuggerDialog::add_list(int id, int columns, int rows,
                                       ListBox DebuggerWindow::*lines,
                                       DebuggerList::ScrollBar scroll_bar) {
    auto* l = new DebuggerList(id, columns, rows, scroll_bar);
    lists_.push_back({l, lines});
    return l;
}

void DebuggerDialog::on_click(int id, void (*command)(Machine&, DebuggerWindow&)) {
    auto* button = control<QAbstractButton>(this, id);
    // The command works on the record alone, so edits go in first and results come out after.
    // `clicked` comes from the user and not from setChecked, so show_record cannot set off another
    // command.
    connect(button, &QAbstractButton::clicked, this, [this, command] {
        take_edits();
        command(m_, w_);
        show_record();
        // The Exec button starts the run timer again even while it runs.
        if (w_.run_timer_active)
            run_timer_.start();
        else
            run_timer_.stop();
    });
}

// The trace box is left out: a click switches the box at once, but the record's `tracing` must
// still hold the old state when switch_trace runs. With no radio button checked,
// checked_break_type keeps its value.
void DebuggerDialog::take_edits() {
    for (const BoxBinding& b : boxes_) w_.*b.text = b.box->text().toStdString();
    for (const CheckBinding& b : checks_) w_.*b.on = b.check->isChecked();
    for (std::size_t i = 0; i < run_modes_.size(); ++i)
        if (run_modes_[i]->isChecked()) w_.checked_break_type = static_cast<BreakType>(i + 1);
    for (const ListBinding& b : lists_) b.list->take_selection(w_.*b.lines);
}

void DebuggerDialog::show_record() {
    for (const BoxBinding& b : boxes_) {
        const QString text = qt_text(w_.*b.text);
        // setText moves the cursor to the end and drops the selection. Skipping equal text lets
        // the user go on typing while ticks arrive.
        if (b.box->text() != text) b.box->setText(text);
    }
    flags_box_->setText(qt_text(w_.flags_text));
    trace_check_->setChecked(w_.tracing);
    for (const CheckBinding& b : checks_) b.check->setChecked(w_.*b.on);
    // The reverse of take_edits: value 2 gives index 1, the next step button. A value of 0 wraps
    // round to the largest size_t, fails the range test and leaves the buttons as they are.
    const auto mode = static_cast<std::size_t>(w_.checked_break_type) - 1;
    if (mode < run_modes_.size()) run_modes_[mode]->setChecked(true);
    for (const ListBinding& b : lists_) b.list->show_list(w_.*b.lines);
}

// Edits are taken first here too, or show_record would put back the old text over what was typed
// since the last tick. A tick can stop the timer but never starts it.
void DebuggerDialog::run_timer_tick() {
    take_edits();
    debugger_tick(m_, w_);
    show_record();
    if (!w_.run_timer_active) run_timer_.stop();
}

// The timer stops first, so no tick can reach a closed debugger. QDialog::done comes last because,
// with WA_DeleteOnClose set, it leads to the deletion of this dialog and its record.
void DebuggerDialog::done(int result) {
    run_timer_.stop();
    close_debugger(m_, w_);
    QDialog::done(result);
}

} // namespace tolvex
