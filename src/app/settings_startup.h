// Settings at start-up: the program folder, the defaults, then the settings file.
#pragma once

#include "state/machine.h"

namespace tolvex {

// Once at start-up: the program folder from the current directory, the defaults, no tape,
// the settings file over them, the options file over the option defaults the front end has
// set, then the window texts in the loaded language.
void settings_startup(Machine& m);

// Every setting to its default; the spare flag keeps the value it has.
void settings_defaults(Machine& m);

} // namespace tolvex
