// The keyboard help: which Proteus key each PC key gives, in French.
#pragma once

#include <string>

namespace tolvex {

// The text of the keyboard help window. Its three tables are read from the default key map,
// so they always say what the keys really do.
std::string keyboard_help_text();

} // namespace tolvex
