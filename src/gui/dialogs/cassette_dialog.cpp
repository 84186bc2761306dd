/*
 * Shows the machine's cassette deck and sends clicks back to it, keeping no copy of the deck's
 * state. The constructor lays out the controls, gives them their texts, connects the buttons and
 * ends with a full refresh. A click goes to cassette_click with the button's id and the protection
 * box's state, and changes nothing on display by itself. The display follows through show_view,
 * which reads the deck again for the part asked for.
 */
#include "gui/dialogs/cassette_dialog.h"

#include "app/cassette.h"
#include "app/message_table.h"
#include "gui/dialogs/dialog_controls.h"
#include "support/windows1252.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tolvex {

namespace {

constexpr int directory_lines = 6;

// The name and counter lists show one line and let nothing be selected.
QListWidget* one_line_list(int id) {
    auto* list = with_id(new QListWidget, id);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One text line, the frame above and below, and 4 spare pixels: a 16-pixel font with a 1-pixel
    // frame gives 16 + 2 + 4 = 22.
    list->setFixedHeight(list->fontMetrics().height() + 2 * list->frameWidth() + 4);
    return list;
}

// Replaces the whole content, so an empty `lines` leaves the list empty.
void show_lines(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

} // namespace

CassetteDialog::CassetteDialog(Machine& m, QWidget* parent)
    : QDialog(parent), m_(m), name_list_(one_line_list(cassette_name_list)),
      directory_list_(with_id(new QListWidget, cassette_directory_list)),
      counter_list_(one_line_list(cassette_counter_list)),
      protection_(with_id(new QCheckBox("Protection"), cassette_protection)) {
    setObjectName("tolvexcassette");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qt_text(msg(m, MessageRow::cassette_title)));

    directory_list_->setSelectionMode(QAbstractItemView::NoSelection);
    directory_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    directory_list_->setFixedHeight(directory_list_->fontMetrics().height() * directory_lines +
                                    2 * directory_list_->frameWidth() + 4);
    // Wide enough for five digits.
    counter_list_->setFixedWidth(counter_list_->fontMetrics().horizontalAdvance("00000") +
                                 2 * counter_list_->frameWidth() + 4);

    // The counter sits between the backward and the forward buttons.
    const std::pair<int, const char*> wind_buttons[] = {
        {cassette_rewind, "|<"},
        {cassette_back, "<<"},
        {cassette_forward, ">>"},
        {cassette_wind_to_end, ">|"},
    };
    auto* winding = new QHBoxLayout;
    winding->addStretch();
    for (const auto& [id, text] : wind_buttons) {
        // The counter goes in just before the forward button, so the row reads |<, <<, counter,
        // >>, >|.
        if (id == cassette_forward) winding->addWidget(counter_list_);
        auto* button = with_id(new QPushButton(text), id);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance("<<<<") + 8);
        winding->addWidget(button);
    }
    winding->addStretch();

    auto* loading = new QHBoxLayout;
    loading->addWidget(with_id(new QPushButton, cassette_unload));
    loading->addStretch();
    loading->addWidget(protection_);
    loading->addStretch();
    loading->addWidget(with_id(new QPushButton, cassette_load));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_list_);
    layout->addWidget(directory_list_);
    layout->addLayout(winding);
    layout->addSpacing(layout->spacing());
    layout->addLayout(loading);
    // The title is read back from the window here, so it must be set before this point.
    layout->addItem(room_for_title(windowTitle()));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const auto& r : cassette_text_rows) set_control_text(this, r.id, qt_text(msg(m, r.row)));
    for (const CassetteControl id :
         {cassette_rewind, cassette_wind_to_end, cassette_back, cassette_forward, cassette_load,
          cassette_unload, cassette_protection}) {
        // A check box has already switched when `clicked` arrives, so a click on the protection
        // passes the state the user wants. The other buttons pass it as it stands. `id` is
        // captured by value because the loop variable is gone by the time of the click.
        connect(control<QAbstractButton>(this, id), &QAbstractButton::clicked, this,
                [this, id] { cassette_click(m_, id, protection_->isChecked()); });
    }

    show_view(TapeView::Directory); // the name, the programs, the protection and the counter
}

void CassetteDialog::show_view(TapeView view) {
    const CassetteView shown = cassette_view(m_);
    switch (view) {
    case TapeView::Directory: {
        show_lines(name_list_, {qt_file_name(shown.tape_name)});
        QStringList programs;
        for (const std::string& line : shown.directory)
            programs << qt_text(windows1252_to_utf8(line));
        show_lines(directory_list_, programs);
        // setChecked does not emit `clicked`, so showing the deck's protection never comes back as
        // a command.
        protection_->setChecked(shown.write_protect);
        show_lines(counter_list_, {qt_text(shown.counter)});
        break;
    }
    case TapeView::Counter: show_lines(counter_list_, {qt_text(shown.counter)}); break;
    case TapeView::Protection: protection_->setChecked(shown.write_protect); break;
    }
}

} // namespace tolvex
