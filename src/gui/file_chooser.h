// The open-file dialog set up for one kind of file.
#pragma once

#include "app/file_kinds.h"
#include "state/settings.h"

#include <optional>
#include <string>

namespace tolvex {

// Asks for a file of `kind`, starting in `folder` (the system's choice when empty) with `name`
// proposed. A kind that asks before creating accepts a name that does not exist only after
// the user agrees to create it. After a confirmed choice the chosen file's folder is the
// current directory. The file's full path, or nothing when the user cancelled.
std::optional<std::string> choose_file_dialog(Language language, FileKind kind,
                                              const std::string& folder, const std::string& name);

} // namespace tolvex
