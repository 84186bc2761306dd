// A dialog control whose text is a message row, set again whenever the language changes.
#pragma once

namespace tolvex {

struct ControlRow {
    int id;
    int row; // message table row, in the current language
};

} // namespace tolvex
