// POSIX calls throughout: the guarantees above need exclusive creation, descriptors, locks
// and syncs that the standard library does not offer. Another system gets its own version of
// this file.
#include "support/file_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvex {

namespace {

constexpr char temporary_prefix[] = ".tolvex-";
constexpr std::size_t temporary_prefix_length = sizeof temporary_prefix - 1;
constexpr std::size_t temporary_random_length = 6; // what mkstemp puts in place of XXXXXX
// The name an earlier version gave its temporary file, after the target's name.
constexpr char former_temporary_suffix[] = ".tolvex-new";

std::string system_error() {
    return std::strerror(errno);
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string folder_of(const std::string& path) {
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string name_of(const std::string& path) {
    const std::size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The text of the link at `path`, as it was written.
std::string link_text(const std::string& path) {
    char text[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), text, sizeof text);
    return n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n));
}

// The file a write of `path` goes to: the file a link names, not the link.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
    std::string error;
};

Target resolve(const std::string& path, NameOrigin origin) {
    Target t{path, false, {}, {}};
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) t.error = system_error();
        return t; // a new file
    }
    if (S_ISLNK(st.st_mode) && origin == NameOrigin::derived) {
        t.error = "it is a link to " + quoted(link_text(path)) +
                  ", and a name the program chose is never written through a link";
        return t;
    }
    if (S_ISLNK(st.st_mode)) {
        char* real = realpath(path.c_str(), nullptr);
        if (real != nullptr) {
            t.path = real;
            std::free(real);
        } else if (errno != ENOENT) {
            t.error = system_error();
            return t;
        }
        if (stat(t.path.c_str(), &st) != 0) {
            t.error = errno == ENOENT
                          ? "it is a link to " + quoted(link_text(path)) + ", which does not exist"
                          : system_error();
            return t;
        }
        // A link the system opens but cannot name, such as /dev/stdout to a pipe: only a
        // stream is written through it as it is.
        if (real == nullptr && S_ISREG(st.st_mode)) {
            t.error =
                "it is a link to " + quoted(link_text(path)) + ", which has no name to replace";
            return t;
        }
    }
    if (S_ISDIR(st.st_mode)) {
        t.error = "it is a folder";
        return t;
    }
    t.exists = true;
    t.status = st;
    return t;
}

bool is_temporary_name(const std::string& name) {
    if (name.size() != temporary_prefix_length + temporary_random_length) return false;
    if (name.compare(0, temporary_prefix_length, temporary_prefix) != 0) return false;
    for (std::size_t i = temporary_prefix_length; i < name.size(); ++i) {
        const char c = name[i];
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

// Removes the temporary files that killed writers left in `folder`: regular files of this
// user, under the temporary name or the one an earlier version gave `target_name`'s, that no
// live writer holds locked.
void remove_leftovers(const std::string& folder, const std::string& target_name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string former = target_name + former_temporary_suffix;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_temporary_name(name) && name != former) continue;
        const std::string path = folder + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat now {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &now) == 0 &&
            now.st_ino == st.st_ino && now.st_dev == st.st_dev)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A rename is only durable once the folder that holds the name is synced. Where the system
// cannot sync a folder the file itself is already on disk.
void sync_folder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool write_all_at(int fd, const uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool read_all_at(int fd, uint8_t* data, std::size_t size) {
    off_t offset = 0;
    while (size > 0) {
        const ssize_t n = pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

const char* const busy = "another program is writing it at the same time";

} // namespace

FileReplacement::FileReplacement(const std::string& path, NameOrigin origin) {
    if (path.empty()) {
        error_ = "no file name";
        return;
    }
    const Target target = resolve(path, origin);
    if (!target.error.empty()) {
        error_ = target.error;
        return;
    }
    target_ = target.path;
    existed_ = target.exists;
    status_ = target.status;
    if (existed_ && !S_ISREG(status_.st_mode)) {
        const int fd = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || (stream_ = fdopen(fd, "wb")) == nullptr) {
            error_ = system_error();
            if (fd >= 0) close(fd);
            return;
        }
        mode_ = Mode::as_it_is;
        return;
    }
    const std::string folder = folder_of(target_);
    remove_leftovers(folder, name_of(target_));
    if (existed_) {
        // A file this user cannot read is not locked; it is replaced all the same.
        target_fd_ = open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (target_fd_ >= 0 && flock(target_fd_, LOCK_EX | LOCK_NB) != 0) {
            error_ = busy;
            return;
        }
        if (status_.st_nlink > 1) {
            open_in_place();
            return;
        }
    }
    open_replacement(folder);
}

FileReplacement::~FileReplacement() {
    abandon();
}

void FileReplacement::open_replacement(const std::string& folder) {
    std::string name = folder + "/" + temporary_prefix + std::string(temporary_random_length, 'X');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        const int reason = errno;
        // A folder where no file can be made, holding a file that can be written.
        if (existed_ && (reason == EACCES || reason == EPERM)) {
            open_in_place();
            return;
        }
        error_ = std::strerror(reason);
        return;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    flock(fd, LOCK_EX); // a live writer's file is not a leftover
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        error_ = system_error();
        unlink(name.c_str());
        close(fd);
        return;
    }
    temporary_ = name;
    mode_ = Mode::replace;
}

void FileReplacement::open_in_place() {
    const int fd = open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error_ = system_error();
        return;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && (target_fd_ >= 0 || flock(fd, LOCK_EX | LOCK_NB) == 0);
    if (!ok) error_ = target_fd_ >= 0 ? system_error() : busy;
    try {
        if (ok) old_content_.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        ok = false;
        error_ = "there is no memory to keep its old content while it is written";
    }
    if (ok && !read_all_at(fd, old_content_.data(), old_content_.size())) {
        ok = false;
        error_ = system_error();
    }
    if (ok) stream_ = fdopen(fd, "wb"); // from the start, without cutting the file short
    if (stream_ == nullptr) {
        if (ok) error_ = system_error();
        close(fd);
        return;
    }
    mode_ = Mode::in_place;
}

void FileReplacement::abandon() {
    switch (mode_) {
    case Mode::replace: unlink(temporary_.c_str()); break;
    case Mode::in_place: {
        const int fd = fileno(stream_);
        const bool back = write_all_at(fd, old_content_.data(), old_content_.size(), 0) &&
                          ftruncate(fd, static_cast<off_t>(old_content_.size())) == 0 &&
                          fsync(fd) == 0;
        if (!back) restore_failed_ = true;
        break;
    }
    case Mode::failed:
    case Mode::as_it_is: break;
    }
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    if (target_fd_ >= 0) close(target_fd_);
    target_fd_ = -1;
    mode_ = Mode::failed;
}

WriteResult FileReplacement::fail(const std::string& reason) {
    const bool in_place = mode_ == Mode::in_place;
    abandon();
    if (in_place && restore_failed_)
        return {reason + "; its old content could not be put back either", false};
    return {reason, true};
}

WriteResult FileReplacement::commit() {
    if (stream_ == nullptr) return {error_.empty() ? "it was written already" : error_, true};
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) return fail(system_error());
    const int fd = fileno(stream_);
    switch (mode_) {
    case Mode::as_it_is: break;
    case Mode::in_place:
        if (ftruncate(fd, ftello(stream_)) != 0 || fsync(fd) != 0) return fail(system_error());
        break;
    case Mode::replace: {
        if (fsync(fd) != 0) return fail(system_error());
        struct stat own {};
        if (fstat(fd, &own) != 0 || own.st_nlink == 0)
            return fail("another program removed its temporary file");
        mode_t permissions = existed_ ? status_.st_mode & 07777 : 0666 & ~current_umask();
        if (existed_ && geteuid() == 0) {
            // Best effort: where the owner cannot be given back the file is still written.
            if (fchown(fd, status_.st_uid, status_.st_gid) != 0) {}
        } else if (existed_ && status_.st_gid != getegid()) {
            if (fchown(fd, static_cast<uid_t>(-1), status_.st_gid) != 0) {}
        }
        // After the owner, which may clear the set-id bits; its owner can always open it again.
        fchmod(fd, permissions | S_IRUSR | S_IWUSR);
        if (existed_) {
            struct stat now {};
            if (lstat(target_.c_str(), &now) != 0 || now.st_ino != status_.st_ino ||
                now.st_dev != status_.st_dev)
                return fail("another program replaced it meanwhile");
            if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail(system_error());
        } else if (link(temporary_.c_str(), target_.c_str()) == 0) {
            // A link, unlike a rename, never replaces a file made meanwhile.
            unlink(temporary_.c_str());
        } else if (errno == EEXIST) {
            return fail("another program made it meanwhile");
        } else {
            // File systems without hard links: a rename, once the name is still free.
            if (access(target_.c_str(), F_OK) == 0)
                return fail("another program made it meanwhile");
            if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail(system_error());
        }
        temporary_.clear();
        sync_folder(folder_of(target_));
        break;
    }
    case Mode::failed: return {error_, true};
    }
    // The content is on disk; closing can no longer lose it.
    std::fclose(stream_);
    stream_ = nullptr;
    if (target_fd_ >= 0) close(target_fd_);
    target_fd_ = -1;
    mode_ = Mode::failed;
    return {};
}

WriteResult write_file_replacing(const std::string& path, const uint8_t* data, std::size_t size,
                                 NameOrigin origin) {
    FileReplacement file(path, origin);
    if (file.stream() == nullptr) return {file.error(), true};
    if (size > 0) std::fwrite(data, 1, size, file.stream());
    return file.commit();
}

std::FILE* open_for_append(const std::string& path, std::string& reason, NameOrigin origin) {
    const Target target = resolve(path, origin);
    if (!target.error.empty()) {
        reason = target.error;
        return nullptr;
    }
    // Without following a link planted since the name was resolved.
    const int fd = open(target.path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    std::FILE* f = fd >= 0 ? fdopen(fd, "ab") : nullptr;
    if (f == nullptr) {
        reason = system_error();
        if (fd >= 0) close(fd);
    }
    return f;
}

} // namespace tolvex
