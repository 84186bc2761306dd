// The machine's texts are Windows-1252 bytes; the platform's are UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvex {

// Characters that Windows-1252 cannot hold, and malformed sequences, are left out.
std::string utf8_to_windows1252(std::string_view utf8);
// The same, counting what is left out.
std::string utf8_to_windows1252(std::string_view utf8, std::size_t& left_out);

// Whether `bytes` is UTF-8 throughout: no malformed sequence, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool is_utf8(std::string_view bytes);

// A text file as Windows-1252 bytes: UTF-8, with or without its byte-order mark, is
// converted, counting what is left out; any other file is Windows-1252 already.
std::string text_file_to_windows1252(std::string_view bytes, std::size_t& left_out);

// The five bytes that the code page leaves without a character become U+FFFD, so they still
// show as something.
std::string windows1252_to_utf8(std::string_view bytes);

} // namespace tolvex
