// Settings at start-up: where the files are, the defaults, then the settings file.
#pragma once

#include "app/file_places.h"
#include "state/machine.h"

namespace tolvex {

// Once at start-up: the machine's files in `places`, the defaults, no tape, the settings file
// over them, the options file over the option defaults the front end has set, then the window
// texts in the loaded language. Each file comes from the earlier settings folder of `places`
// while the settings folder has none, and is written to the settings folder at the end.
void settings_startup(Machine& m, const FilePlaces& places);

// Every setting to its default; the spare flag keeps the value it has.
void settings_defaults(Machine& m);

} // namespace tolvex
