// The cassette dialog: the tape's name, the programs on it and the counter, the four wind
// buttons, the write protection, loading and unloading.
#pragma once

#include "machine/host.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace tolvex {

struct Machine;

enum CassetteControl : int {
    cassette_name_list = 850,
    cassette_directory_list = 851,
    cassette_protection = 852,
    cassette_counter_list = 853,
    cassette_rewind = 860,
    cassette_wind_to_end = 861,
    cassette_back = 863,
    cassette_forward = 864,
    cassette_load = 880,
    cassette_unload = 881,
};

// Modeless; it deletes itself when it closes.
class CassetteDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CassetteDialog(Machine& m, QWidget* parent = nullptr);

    // What the main window's Host::tape_view_changed asks for while this dialog is open: the
    // deck's state for `view`, read again from the machine.
    void show_view(TapeView view);

  private:
    // Runs a command, then brings the status bar up to date as after every command here.
    template <typename Command>
    void on_click(int id, Command command);

    Machine& m_;
    QListWidget* name_list_;
    QListWidget* directory_list_;
    QListWidget* counter_list_;
    QCheckBox* protection_;
};

} // namespace tolvex
