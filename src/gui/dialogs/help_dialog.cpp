#include "gui/dialogs/help_dialog.h"

#include "gui/dialogs/dialog_controls.h"
#include "state/machine.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tolvex {

namespace {

constexpr int opening_lines = 30;

} // namespace

HelpDialog::HelpDialog(const Machine& m, HelpKind kind, QWidget* parent) : QDialog(parent) {
    setObjectName("tolvexhelp");
    setAttribute(Qt::WA_DeleteOnClose);
    const HelpWindowContent content =
        help_window_content(m.settings.language, kind, m.options.keyboard_mode);
    setWindowTitle(qt_text(content.title));

    auto* list = with_id(new QListWidget, help_list_id);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Proportional text in the dialogs' own face; the keyboard tables line up only in a
    // fixed-pitch one.
    list->setFont(content.font.fixed_pitch
                      ? fixed_pitch_font(content.font.height)
                      : with_cell_height(QApplication::font(list), content.font.height));
    for (const std::string& line : content.lines) list->addItem(qt_text(line));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    // Wide enough for the longest entry, the rules under the titles, unless the screen is not.
    const int width = list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                      2 * list->frameWidth();
    const QRect screen = this->screen()->availableGeometry();
    resize(qMin(width, screen.width() * 9 / 10),
           qMin(list->sizeHintForRow(0) * opening_lines, screen.height() * 9 / 10));
}

} // namespace tolvex
