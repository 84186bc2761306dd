// The machine's texts are Windows-1252 bytes; the platform's are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// Characters that Windows-1252 cannot hold, and malformed sequences, are left out.
std::string utf8_to_windows1252(std::string_view utf8);

} // namespace tolvex
