// A list of the debugger window: the lines of one of the record's lists in the fixed-pitch
// font, tabs expanded, several lines selectable, and the selection given back to the record.
#pragma once

#include "app/debugger/debugger_window.h"

#include <QListWidget>

#include <string>
#include <vector>

namespace tolvex {

class DebuggerList : public QListWidget {
    Q_OBJECT

  public:
    enum class ScrollBar { none, vertical };

    // Wide enough for `columns` characters, tall enough for `rows` lines.
    DebuggerList(int id, int columns, int rows, ScrollBar scroll_bar);

    // Shows the lines and the selection of `list`; the lines are rebuilt only when they
    // changed, since a run shows the record ten times a second and a dump holds 4,000 lines.
    void show_list(const ListBox& list);
    // The user's selection, into `list`.
    void take_selection(ListBox& list) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    int columns_;
    int rows_;
    std::vector<std::string> shown_;
};

} // namespace tolvex
