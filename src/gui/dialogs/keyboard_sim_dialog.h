// The keyboard simulation dialog: a text file or the clipboard typed into the machine. The
// main window's timer does the typing; this dialog only starts and stops it.
#pragma once

#include <QDialog>

class QLineEdit;

namespace tolvex {

struct Machine;
class MainWindowServices;

enum KeyboardSimControl : int {
    keyboard_sim_simulate_file = 1, // the default button
    keyboard_sim_quit = 2,
    keyboard_sim_simulate_clipboard = 4,
    keyboard_sim_file_group = 750,
    keyboard_sim_browse = 751,
    keyboard_sim_file_name = 752,
    keyboard_sim_explanation = 753,
    keyboard_sim_batch_of_one = 754,
    keyboard_sim_batch_of_forty = 755,
};

// Modeless; it deletes itself when it closes. While it is open the Settings command is greyed.
class KeyboardSimDialog : public QDialog {
    Q_OBJECT

  public:
    KeyboardSimDialog(Machine& m, MainWindowServices& services, QWidget* parent = nullptr);

    // Quit, Escape and the close box: the rest of the text is dropped.
    void done(int result) override;

  private:
    Machine& m_;
    MainWindowServices& services_;
    QLineEdit* file_name_;
};

} // namespace tolvex
