// The user's folders as the desktop names them, and so where the desktop program keeps its
// files.
#pragma once

#include "app/file_places.h"

namespace tolvex {

// $XDG_CONFIG_HOME, $XDG_DATA_HOME and the Pictures folder, as Qt's standard paths find them.
// A Pictures folder that is the home folder itself is none.
UserFolders desktop_user_folders();

// The places of this run, by the program's own folder and the working folder (file_places).
FilePlaces desktop_file_places(bool user_folders_asked);

} // namespace tolvex
