// The desktop program ends as a window close ends it when the system asks it to stop: on
// SIGTERM (logout, shutdown, kill), SIGHUP (its terminal gone) and SIGINT (Ctrl+C), the tape,
// the printer file and the settings are written first.
#pragma once

#include <functional>

class QObject;

namespace tolvex {

// From the event loop, never inside the signal handler: `end` runs once for the first of
// those signals; a second one ends the program at once. `owner` keeps the watch alive.
void end_cleanly_on_signals(QObject* owner, std::function<void()> end);

} // namespace tolvex
