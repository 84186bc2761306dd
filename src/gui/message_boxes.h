// The program's message boxes: owned by no window and kept above every other window, so a
// box raised by the emulation is never hidden behind the main window.
#pragma once

#include <QMessageBox>

namespace tolvex {

// Shows a modal box and returns the button that closed it.
QMessageBox::StandardButton run_message_box(QMessageBox::Icon icon, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons);

} // namespace tolvex
