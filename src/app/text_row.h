// Something on screen whose text is a message row, set again whenever the language changes:
// a dialog control by its id, a menu command, a popup of the menu bar.
#pragma once

#include "state/message_row.h"

namespace tolvex {

template <typename Id>
struct TextRow {
    Id id;
    MessageRow row;
};

} // namespace tolvex
