/*
 * Builds the window, fills it from the machine and turns each click into a call to the core's
 * keyboard simulation functions. The constructor tells the core that the dialog is open and done()
 * tells it that the dialog is closed, so the two calls pair up over the window's life. The machine
 * is held by reference and must outlive the window.
 */
#include "gui/dialogs/keyboard_sim_dialog.h"

#include "app/keyboard_sim_dialog.h"
#include "app/message_table.h"
#include "core/keyboard_sim.h"
#include "gui/dialogs/dialog_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvex {

KeyboardSimDialog::KeyboardSimDialog(Machine& m, QWidget* parent)
    : QDialog(parent), m_(m), file_name_(with_id(new QLineEdit, keyboard_sim_file_name)) {
    setObjectName("tolvexkeybsimulation");
    setAttribute(Qt::WA_DeleteOnClose);
    keyboard_sim_dialog_open(m);

    auto* browse = with_id(new QPushButton, keyboard_sim_browse);
    auto* file_group = with_id(new QGroupBox, keyboard_sim_file_group);
    auto* file_layout = new QGridLayout(file_group);
    file_layout->addWidget(browse, 0, 1);
    file_layout->addWidget(file_name_, 1, 0, 1, 2);
    file_layout->setColumnStretch(0, 1);

    auto* explanation = with_id(new QLabel, keyboard_sim_explanation);
    auto* batch_of_one_button = with_id(new QRadioButton, keyboard_sim_batch_of_one);
    auto* batch_of_forty_button = with_id(new QRadioButton, keyboard_sim_batch_of_forty);
    auto* batches = new QHBoxLayout;
    batches->addWidget(batch_of_one_button);
    batches->addWidget(batch_of_forty_button);

    auto* quit = with_id(new QPushButton, keyboard_sim_quit);
    auto* simulate_clipboard = with_id(new QPushButton, keyboard_sim_simulate_clipboard);
    auto* simulate_file = with_id(new QPushButton, keyboard_sim_simulate_file);
    // Enter pressed in the file name field therefore starts the file, not the clipboard.
    simulate_file->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {quit, simulate_clipboard, simulate_file})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_group);
    layout->addWidget(explanation);
    layout->addLayout(batches);
    layout->addLayout(buttons);
    // The window follows its layout's size hint, so the texts set below still widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(qt_text(msg(m, MessageRow::keyboard_sim_title)));
    // The title must be set before this line, which measures it.
    layout->addItem(room_for_title(windowTitle()));
    // The controls are found by id among the dialog's descendants, so this has to follow the
    // layout calls that give them their parents.
    for (const auto& c : keyboard_sim_text_rows)
        set_control_text(this, c.id, qt_text(msg(m, c.row)));
    file_name_->setText(qt_file_name(m.text_file_name));
    batch_of_forty_button->setChecked(m.keyboard_sim.batch_size != 1);

    // Setting a radio button from code does not emit clicked, so filling the window above never
    // reports a choice to the core.
    connect(batch_of_one_button, &QRadioButton::clicked, this,
            [this] { keyboard_sim_choose_batch(m_, keyboard_sim_batch_of_one); });
    connect(batch_of_forty_button, &QRadioButton::clicked, this,
            [this] { keyboard_sim_choose_batch(m_, keyboard_sim_batch_of_forty); });
    connect(browse, &QPushButton::clicked, this, [this] {
        // On false the field keeps whatever the user had typed.
        if (keyboard_sim_browse_file(m_)) file_name_->setText(qt_file_name(m_.text_file_name));
    });
    connect(simulate_file, &QPushButton::clicked, this,
            [this] { keyboard_sim_start_listing(m_, core_file_name(file_name_->text())); });
    connect(simulate_clipboard, &QPushButton::clicked, this,
            [this] { keyboard_sim_start_clipboard(m_); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Quit goes through reject(), as Escape and the close box do in QDialog, and reject() ends here;
// the core is told before QDialog closes the window and has it deleted.
void KeyboardSimDialog::done(int result) {
    keyboard_sim_dialog_close(m_);
    QDialog::done(result);
}

} // namespace tolvex
