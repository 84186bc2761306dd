// The general help text, in each language.
#pragma once

#include "state/settings.h"

#include <string_view>

namespace tolvex {

// Sections of a title line, a line holding a single backslash (drawn as a rule) and their
// text; every line ends with a line feed.
std::string_view general_help_text(Language language);

} // namespace tolvex
