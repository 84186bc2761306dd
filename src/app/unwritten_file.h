// A file the desktop program writes by itself, at no command of the user's (the settings and
// the options files, the tape at the end), that could not be written: nothing on the screen
// can wait for it, as the program may be ending, so it is told on the standard error.
#pragma once

#include "support/file_write.h"

#include <string>

namespace tolvex {

// "tolvex: cannot write 'PATH': REASON" when `written` failed; nothing when it succeeded.
void tell_unwritten(const std::string& path, const WriteResult& written);

} // namespace tolvex
