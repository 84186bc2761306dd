// The code listings show their lines in upper case.
#pragma once

#include <string>

namespace tolvex {

inline std::string upper_case(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace tolvex
