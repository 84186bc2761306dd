// What the runner tells its user on the standard error stream: its own messages, and the
// warnings that the desktop program shows in a box.
#pragma once

#include "state/machine_events.h"

#include <set>
#include <string>
#include <string_view>

namespace tolvex {

// One line, after the program's name.
void print_diagnostic(std::string_view text);

// `text` with its control characters written as \n, \t, \x1b and the like, so that a name
// given on the command line cannot break a message into lines or move the terminal's cursor.
std::string printable(std::string_view text);

// The machine's events without a window. Each warning is printed once for the whole run, in
// English: a tape that refuses a SAVE posts one warning per byte.
class DiagnosticEvents : public NullEvents {
  public:
    void post_warning(MessageRow row) override;
    bool raised() const { return !shown_.empty(); }

  private:
    std::set<MessageRow> shown_;
};

} // namespace tolvex
