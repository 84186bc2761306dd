// The help window: the general help in the current language, or the keyboard help, in a list
// that fills the window however it is resized.
#pragma once

#include "app/help_list.h"

#include <QDialog>

namespace tolvex {

struct Machine;

inline constexpr int help_list_id = 800;

// Modeless; it deletes itself when it closes. Its text is chosen once, when it opens.
class HelpDialog : public QDialog {
    Q_OBJECT

  public:
    HelpDialog(const Machine& m, HelpKind kind, QWidget* parent = nullptr);
};

} // namespace tolvex
