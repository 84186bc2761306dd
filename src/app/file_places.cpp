/*
 * Works out where the program's files live and gives the machine those folders. file_places
 * chooses between one working folder for everything and the user's own folders, and use_places
 * then copies the chosen paths into the machine and makes folders only for the second choice.
 */
#include "app/file_places.h"

#include "app/release.h"
#include "support/paths.h"

namespace tolvex {

namespace {

// Nothing is inserted before the id, so `folder` must already end with the separator; the result
// ends with one too.
std::string ours_in(const std::string& folder) {
    return folder + std::string(application_id()) + path_separator;
}

} // namespace

FilePlaces places_in(const std::string& folder) {
    // The empty fourth member means there is no earlier settings folder to fall back on.
    return {folder, folder, folder, {}, false};
}

FilePlaces user_folder_places(const UserFolders& user) {
    const std::string data = ours_in(user.data);
    return {data, ours_in(user.config), user.pictures.empty() ? data : user.pictures,
            current_folder_with_separator(), true};
}

FilePlaces file_places(const std::string& executable_folder, bool user_folders_asked,
                       const UserFolders& user) {
    const std::string working_folder = current_folder_with_separator();
    // Both folders must be writable: a writable working folder alone, such as the home folder, is
    // not enough.
    if (!user_folders_asked && may_write_folder(executable_folder) &&
        may_write_folder(working_folder))
        return places_in(working_folder);
    return user_folder_places(user);
}

void use_places(Machine& m, const FilePlaces& places) {
    m.program_folder = places.program_folder;
    m.settings_folder = places.settings_folder;
    m.screenshot_folder = places.screenshot_folder;
    if (!places.in_user_folders) return;
    // A folder that cannot be made leaves its files unwritten, as an unwritable program folder
    // always has.
    make_user_folder(m.settings_folder);
    make_user_folder(m.program_folder);
}

} // namespace tolvex
