#include "cli/check_run_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view prefix = "tolvex-check-";
constexpr const char* lock_name = "lock";

// A folder that a check made and that nothing holds any more: ours, a folder and no link, with
// a lock file that no live process has locked.
bool left_behind(const fs::path& folder) {
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    const int fd = open((folder / lock_name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

void sweep(const fs::path& temporary) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(temporary, ec))
        if (e.path().filename().string().starts_with(prefix) && left_behind(e.path()))
            fs::remove_all(e.path(), ec);
}

} // namespace

CheckRunFolders::CheckRunFolders() {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    if (ec) {
        error_ = "no temporary folder: " + ec.message();
        return;
    }
    sweep(temporary);
    std::string pattern = (temporary / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a folder in '" + temporary.string() + "': " + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    // Locked before it has its name, so that a check starting meanwhile never finds it free.
    // Not closed on exec: the runs hold it too, and a check killed outright leaves it held
    // until its last run has ended.
    const fs::path unnamed = folder_ / "lock.new";
    lock_ = open(unnamed.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0 ||
        rename(unnamed.c_str(), (folder_ / lock_name).c_str()) != 0)
        error_ = "cannot lock '" + folder_.string() + "': " + std::strerror(errno);
}

CheckRunFolders::~CheckRunFolders() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
    if (lock_ >= 0) close(lock_);
}

std::optional<fs::path> CheckRunFolders::make() {
    std::string pattern = (folder_ / "run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return fs::path(pattern);
}

void CheckRunFolders::remove(const fs::path& run) {
    std::error_code ec;
    fs::remove_all(run, ec);
}

} // namespace tolvex
