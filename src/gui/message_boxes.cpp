#include "gui/message_boxes.h"

#include "gui/dialogs/dialog_controls.h"

#include <QGridLayout>

namespace tolvex {

QMessageBox::StandardButton run_message_box(QMessageBox::Icon icon, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A box is as wide as its text; a short text would cut the title short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(room_for_title(title), grid->rowCount(), 0, 1, grid->columnCount());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace tolvex
