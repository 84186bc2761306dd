// The files a run names, checked before anything is read or written: an empty name, or one
// file named by two options for different roles (the printer output over the tape just saved,
// over the listing being typed), would cost the user a file at the end of the run.
#pragma once

#include "cli/options.h"

#include <string>

namespace tolvex {

// The error naming the options at fault, or an empty text. Names count as one file when they
// reach the same file, through "./", links or hard links alike.
std::string check_file_roles(const RunOptions& o);

} // namespace tolvex
