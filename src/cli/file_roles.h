// The files a run names, checked before anything is written: an empty name, or one file named
// by two options for different roles (the printer output over the tape just saved, over the
// listing being typed, over the tape a state names; a FILE.got of --expect over the listing),
// would cost the user a file at the end of the run.
#pragma once

#include "cli/options.h"

#include <optional>
#include <string>

namespace tolvex {

// The error naming the options at fault, or an empty text. Names count as one file when they
// reach the same file, through "./", links or hard links alike. `state_tape` is the tape that
// --load-state's state mounts, if any.
std::string check_file_roles(const RunOptions& o, const std::optional<std::string>& state_tape);

} // namespace tolvex
