/*
 * Asks Qt for the user's standard folders and passes them, with the program's own folder, to
 * file_places, which picks the places for this run.
 */
#include "gui/user_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tolvex {

namespace {

std::string folder(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    // An unknown folder stays empty; adding the separator to it would name the root folder.
    return path.isEmpty() ? std::string() : QDir::toNativeSeparators(path + '/').toStdString();
}

} // namespace

UserFolders desktop_user_folders() {
    UserFolders user{folder(QStandardPaths::GenericConfigLocation),
                     folder(QStandardPaths::GenericDataLocation),
                     folder(QStandardPaths::PicturesLocation)};
    // Both sides come from folder(), so they end in the same separator and compare as plain text.
    if (user.pictures == folder(QStandardPaths::HomeLocation)) user.pictures.clear();
    return user;
}

FilePlaces desktop_file_places(bool user_folders_asked) {
    return file_places(QCoreApplication::applicationDirPath().toStdString(), user_folders_asked,
                       desktop_user_folders());
}

} // namespace tolvex
