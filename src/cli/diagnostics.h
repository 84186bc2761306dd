// What the runner tells its user on the standard error stream: its own messages, and the
// warnings that the desktop program shows in a box.
#pragma once

#include "machine/host.h"

#include <set>
#include <string_view>

namespace tolvex {

// One line, after the program's name.
void print_diagnostic(std::string_view text);

// A host without a window. Each warning is printed once for the whole run, in English: a
// tape that refuses a SAVE posts one warning per byte.
class DiagnosticHost : public NullHost {
  public:
    void post_warning(int row) override;

  private:
    std::set<int> shown_;
};

} // namespace tolvex
