// The About box: the version, what the program is, its authors and its licence.
#pragma once

#include <QDialog>

namespace tolvex {

struct Machine;

// Modal: open it with exec(). It speaks the machine's current language, which is French at
// start-up before the settings are read.
class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(const Machine& m, QWidget* parent = nullptr);
};

} // namespace tolvex
