// The keyboard help: which Proteus key each PC key gives, in French.
#pragma once

#include "state/options.h"

#include <string>

namespace tolvex {

// The text of the keyboard help window: the two keyboard modes and which is on, then three
// tables read from the default key map, so they always say what the keys really do.
std::string keyboard_help_text(KeyboardMode mode);

} // namespace tolvex
