// Qt's own texts (the standard buttons, the file chooser) in the program's language, from the
// translations that come with Qt on this system.
#pragma once

#include "state/settings.h"

namespace tolvex {

// Installs Qt's translation for `language`, in place of the one before; English needs none.
// False when the system has no translation for it: Qt then speaks English.
bool use_qt_translations(Language language);

} // namespace tolvex
