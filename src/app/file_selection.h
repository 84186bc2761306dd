// Choosing files through the host, and cutting the remembered tape path into its parts.
#pragma once

#include "machine/machine.h"

namespace tolvex {

// Asks the host for a file of `kind` and stores the answer where that kind keeps it (the
// tape kind: the full path in `path_buffer`). Returns 0 when a file was confirmed, -1 when the
// user cancelled or `kind` is not a kind.
int choose_file(Machine& m, int kind);

// Index 1 splits `path_buffer` into `tape_folder` (through the last separator) and
// `tape_name`; a text without a separator becomes the program folder with no name. Other
// indexes only do that replacement.
void split_tape_path(Machine& m, int index);

} // namespace tolvex
