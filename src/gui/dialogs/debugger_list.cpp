#include "gui/dialogs/debugger_list.h"

#include "app/debugger/debugger_window.h"
#include "gui/dialogs/dialog_controls.h"

#include <QScrollBar>

namespace tolvex {

namespace {

constexpr int list_cell_height = 14; // pixels from the top of a line to the next

} // namespace

DebuggerList::DebuggerList(int id, int columns, int rows, ScrollBar scroll_bar)
    : columns_(columns), rows_(rows) {
    with_id(this, id);
    setFont(fixed_pitch_font(list_cell_height));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // thousands of lines of one height
    if (scroll_bar == ScrollBar::none) {
        // A list that always shows all its lines is no taller than they are.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DebuggerList::show_list(const ListBox& list) {
    if (list.lines != shown_) {
        clear(); // which also scrolls back to the top, where the new lines begin
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(list.lines.size()));
        for (const std::string& line : list.lines) lines << qt_text(expand_tabs(line));
        addItems(lines);
        shown_ = list.lines;
    }
    for (int i = 0; i < count(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const bool selected = index < list.selected.size() && list.selected[index];
        if (item(i)->isSelected() != selected) item(i)->setSelected(selected);
    }
}

void DebuggerList::take_selection(ListBox& list) const {
    list.selected.assign(list.lines.size(), false);
    for (int i = 0; i < count() && static_cast<std::size_t>(i) < list.lines.size(); ++i)
        list.selected[static_cast<std::size_t>(i)] = item(i)->isSelected();
}

QSize DebuggerList::sizeHint() const {
    const QFontMetrics metrics(font());
    const int frame = 2 * frameWidth();
    const int scroll_bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                               ? 0
                               : verticalScrollBar()->sizeHint().width();
    return {columns_ * metrics.horizontalAdvance('0') + scroll_bar + frame + 8,
            rows_ * metrics.height() + frame};
}

QSize DebuggerList::minimumSizeHint() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? sizeHint()
                                                               : QListWidget::minimumSizeHint();
}

} // namespace tolvex
