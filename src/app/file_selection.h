// Choosing files through the front end.
#pragma once

#include "app/file_kinds.h"
#include "state/machine.h"

#include <optional>
#include <string>

namespace tolvex {

// Asks the front end for a file of `kind`, set up as file_kind_info says. Returns the
// confirmed file (its bare name for a kind that keeps only that), or nothing when the user
// cancelled.
std::optional<std::string> choose_file(Machine& m, FileKind kind);

} // namespace tolvex
