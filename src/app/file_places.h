// Where the program keeps its files. A copy that may write the folder it lies in, started from
// a folder it may write, keeps them all in that working folder, as TOLVEX always has: unpacked
// and run where it lies, it carries its files with it. An installed copy, whose folder belongs
// to the system, keeps them in the user's folders instead, so that a start from a menu (whose
// working folder is the home folder) scatters nothing, and it takes over once the settings that
// an earlier version left in the working folder.
#pragma once

#include "state/machine.h"

#include <string>

namespace tolvex {

// The desktop's folders of the user, as the front end finds them, each ending with the
// separator.
struct UserFolders {
    std::string config;   // ~/.config: the settings and options files go into a folder of ours
    std::string data;     // ~/.local/share: the printer output and the quick state, likewise
    std::string pictures; // the screenshots; empty when the desktop names no such folder
};

struct FilePlaces {
    std::string program_folder;
    std::string settings_folder;
    std::string screenshot_folder;
    // Where an earlier version kept the settings: each of the two files is read from there
    // while the settings folder has none of its own. Empty when that is the settings folder.
    std::string earlier_settings_folder;
    bool in_user_folders = false; // the folders are made when they are missing
};

// Every file in `folder`.
FilePlaces places_in(const std::string& folder);

// The places of the user's folders, the working folder being where an earlier version kept
// its settings.
FilePlaces user_folder_places(const UserFolders& user);

// The working folder when both it and the program's own folder `executable_folder` may be
// written and the user has not asked for the user's folders; else the user's folders.
FilePlaces file_places(const std::string& executable_folder, bool user_folders_asked,
                       const UserFolders& user);

// Puts the machine's files in `places`, making the user's folders that are missing, the
// screenshots' when the first is saved.
void use_places(Machine& m, const FilePlaces& places);

} // namespace tolvex
