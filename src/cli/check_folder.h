// --check DIR: the runner as a test tool for a folder of BASIC programs. Each DIR/NAME.bas is
// run by a runner of its own, in a new folder, all processors at once, with --expect
// NAME.screen and --expect-printer NAME.printer (a program without NAME.printer must print
// nothing) and the options of NAME.opts, one a line, its value after the first blank;
// --until-idle unless they say when the run ends. A line per program, ok or FAIL with the
// first line that differs, in the programs' order, then "N passed, N failed". A program's file
// that is a link out of DIR or to nothing, or no regular file, fails that program alone.
#pragma once

#include <string>

namespace tolvex {

// 0 when every program passed, 5 when one did not, 2 for a folder without programs, 128 + N
// after signal N, its runs ended and their folders removed.
int check_folder(const std::string& folder);

} // namespace tolvex
