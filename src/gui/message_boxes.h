// The program's message boxes: owned by no window and kept above every other window, so a
// box raised by the emulation is never hidden behind the main window.
#pragma once

#include "machine/machine.h"

#include <QMessageBox>

#include <string_view>

namespace tolvex {

// The message table's texts are UTF-8.
QString qt_text(std::string_view utf8);

// Shows a modal box and returns the button that closed it.
QMessageBox::StandardButton run_message_box(QMessageBox::Icon icon, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons);

// The About box: its title and texts in the machine's language.
void show_about_box(const Machine& m);

} // namespace tolvex
