// What this program is released as: the version the build is configured with, and the
// application id that the desktop knows it by.
#pragma once

#include <string_view>

namespace tolvex {

std::string_view release_version(); // such as 0.1.0
std::string_view application_id();  // reverse-DNS, such as org.example.Program

} // namespace tolvex
