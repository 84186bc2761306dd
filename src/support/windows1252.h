// The machine's texts are Windows-1252 bytes; the platform's are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// Characters that Windows-1252 cannot hold, and malformed sequences, are left out.
std::string utf8_to_windows1252(std::string_view utf8);

// The five bytes that the code page leaves without a character become U+FFFD, so they still
// show as something.
std::string windows1252_to_utf8(std::string_view bytes);

} // namespace tolvex
