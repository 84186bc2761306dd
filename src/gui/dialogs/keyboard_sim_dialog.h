// The keyboard simulation window: a text file or the clipboard typed into the machine. Its
// logic is app/keyboard_sim_dialog.h; this window only shows it.
#pragma once

#include <QDialog>

class QLineEdit;

namespace tolvex {

struct Machine;

// Modeless; it deletes itself when it closes. While it is open the Settings command is greyed.
class KeyboardSimDialog : public QDialog {
    Q_OBJECT

  public:
    explicit KeyboardSimDialog(Machine& m, QWidget* parent = nullptr);

    // Quit, Escape and the close box: the rest of the text is dropped.
    void done(int result) override;

  private:
    Machine& m_;
    QLineEdit* file_name_;
};

} // namespace tolvex
