#include "gui/dialogs/keyboard_sim_dialog.h"

#include "app/file_selection.h"
#include "app/message_table.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/dialogs/main_window_services.h"
#include "machine/machine.h"
#include "peripherals/keyboard_sim.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace tolvex {

namespace {

constexpr int title_row = 120;

struct TextRow {
    int id;
    int row;
};

constexpr std::array<TextRow, 8> text_rows{{
    {keyboard_sim_file_group, 121},
    {keyboard_sim_browse, 122},
    {keyboard_sim_explanation, 123},
    {keyboard_sim_batch_of_one, 124},
    {keyboard_sim_batch_of_forty, 125},
    {keyboard_sim_quit, 127},
    {keyboard_sim_simulate_clipboard, 128},
    {keyboard_sim_simulate_file, 129},
}};

constexpr int batch_of_one = 1;
constexpr int batch_of_forty = 40;

} // namespace

KeyboardSimDialog::KeyboardSimDialog(Machine& m, MainWindowServices& services, QWidget* parent)
    : QDialog(parent), m_(m), services_(services),
      file_name_(with_id(new QLineEdit, keyboard_sim_file_name)) {
    setObjectName("tolvexkeybsimulation");
    setAttribute(Qt::WA_DeleteOnClose);
    services_.set_settings_enabled(false);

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
    simulate_file->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {quit, simulate_clipboard, simulate_file})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_group);
    layout->addWidget(explanation);
    layout->addLayout(batches);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(qt_text(msg(m, title_row)));
    for (const TextRow& c : text_rows) set_control_text(this, c.id, qt_text(msg(m, c.row)));
    file_name_->setText(qt_file_name(m.text_file_name));
    // Every opening starts with a line per batch, the faster way.
    batch_of_forty_button->setChecked(true);
    m.keyboard_sim.batch_size = batch_of_forty;

    connect(batch_of_one_button, &QRadioButton::clicked, this,
            [this] { m_.keyboard_sim.batch_size = batch_of_one; });
    connect(batch_of_forty_button, &QRadioButton::clicked, this,
            [this] { m_.keyboard_sim.batch_size = batch_of_forty; });
    connect(browse, &QPushButton::clicked, this, [this] {
        if (choose_file(m_, static_cast<int>(FileKind::Text)) == 0)
            file_name_->setText(qt_file_name(m_.text_file_name));
    });
    connect(simulate_file, &QPushButton::clicked, this,
            [this] { keyboard_sim_start_file(m_, core_file_name(file_name_->text())); });
    connect(simulate_clipboard, &QPushButton::clicked, this,
            [this] { keyboard_sim_start_clipboard(m_); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void KeyboardSimDialog::done(int result) {
    keyboard_sim_stop(m_);
    services_.set_settings_enabled(true);
    QDialog::done(result);
}

} // namespace tolvex
