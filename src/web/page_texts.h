// The page's texts, from the desktop's message table: one JSON object of name to text.
#pragma once

#include "state/settings.h"

#include <string>

namespace tolvex {

// {"pause": "Pause", ...}: every text the page shows, in `language`.
std::string page_texts_json(Language language);

} // namespace tolvex
