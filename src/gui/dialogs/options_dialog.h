// The settings dialog: language, processor speed and stop option, RAM, BASIC, cursor and zoom.
// Its fields are a SettingsDialog record; the buttons, Apply and OK are the core's.
#pragma once

#include "app/settings_dialog.h"

#include <QDialog>

namespace tolvex {

struct Machine;

// Modal: open it with exec(). The emulation goes on behind it.
class OptionsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit OptionsDialog(Machine& m, QWidget* parent = nullptr);

  private:
    void build();
    void set_texts();
    void take_fields();
    void show_fields();
    void apply();

    Machine& m_;
    SettingsDialog fields_;
};

} // namespace tolvex
