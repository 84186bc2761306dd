// The cassette window: the tape's name, the programs on it and the counter, the four wind
// buttons, the write protection, loading and unloading. It shows app/cassette.h's view and
// passes its clicks on.
#pragma once

#include "state/machine_events.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace tolvex {

struct Machine;

// Modeless; it deletes itself when it closes.
class CassetteDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CassetteDialog(Machine& m, QWidget* parent = nullptr);

    // What the main window's tape_view_changed asks for while this dialog is open: the
    // deck's state for `view`, read again from the machine.
    void show_view(TapeView view);

  private:
    Machine& m_;
    QListWidget* name_list_;
    QListWidget* directory_list_;
    QListWidget* counter_list_;
    QCheckBox* protection_;
};

} // namespace tolvex
