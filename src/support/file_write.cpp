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
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvex {

namespace {

// A temporary file is ours beyond doubt only by all of its marks: this name, which no person
// types, this user as its owner and exactly this mode, which it keeps until it is complete.
constexpr char temporary_prefix[] = ".tolvex-part-";
constexpr char temporary_tail[] = ".unfinished";
constexpr std::size_t temporary_prefix_length = sizeof temporary_prefix - 1;
constexpr std::size_t temporary_tail_length = sizeof temporary_tail - 1;
constexpr std::size_t temporary_random_length = 16; // hexadecimal digits
constexpr mode_t temporary_mode = 0600;
constexpr int link_hops_max = 40; // as many as the system follows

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

std::string real_path(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string text = real;
    std::free(real);
    return text;
}

// The system's own folders: what lies there is the system's, never a file of the user's.
bool is_system_path(const std::string& path) {
    for (const std::string folder : {"/dev", "/proc"})
        if (path == folder || path.starts_with(folder + "/")) return true;
    return false;
}

// The descriptor of this process that `path` stands for: /dev/stdin, /dev/stdout, /dev/stderr,
// or a number in /dev/fd, /proc/self/fd or a folder these resolve to. Such a name is written as
// the stream the descriptor is, never by the file a shell opened for it.
int descriptor_named(const std::string& path) {
    constexpr const char* standard[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
    for (int fd = 0; fd < 3; ++fd)
        if (path == standard[fd]) return fd;
    const std::string number = name_of(path);
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const std::string folder = folder_of(path);
    const std::string real = real_path(folder);
    const bool descriptors =
        folder == "/dev/fd" || (!real.empty() && (real == real_path("/proc/self/fd") ||
                                                  real == real_path("/proc/thread-self/fd")));
    return descriptors ? std::stoi(number) : -1;
}

// A link in a folder that anyone may write and whose entries only their owners may remove (such
// as /tmp), made by neither this user nor the folder's owner: someone may have planted it
// there, and the system itself refuses to follow it where it is set to.
bool planted_by_another(const std::string& folder, const struct stat& link) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return false;
    const bool shared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != geteuid() && link.st_uid != st.st_uid;
}

// The first link on the way to `folder` that another user planted in a shared folder, or an
// empty text: the system refuses to follow such a link wherever it lies on a path, not only at
// its last name.
std::string planted_link_on_the_way(const std::string& folder) {
    std::string reached = folder.starts_with('/') ? "" : real_path(".");
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        const std::string part = folder.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            reached = folder_of(reached.empty() ? "/" : reached);
            if (reached == "/") reached.clear();
            continue;
        }
        const std::string next = reached + "/" + part;
        struct stat st {};
        if (lstat(next.c_str(), &st) != 0) return {}; // what is missing is said later
        if (S_ISLNK(st.st_mode)) {
            if (planted_by_another(reached.empty() ? "/" : reached, st)) return next;
            reached = real_path(next);
            if (reached.empty()) return {};
            if (reached == "/") reached.clear();
        } else {
            reached = next;
        }
    }
    return {};
}

// The file a write of `path` goes to: the file a link names, not the link; or a descriptor of
// this process.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
    int descriptor = -1;
    std::string error;
};

const char* const planted_text =
    " is a link that another user made in a folder anyone may write, and such a link is never "
    "followed";

Target refused(const std::string& reason) {
    Target t;
    t.error = reason;
    return t;
}

Target resolve(const std::string& path, NameOrigin origin) {
    std::string name = path;
    std::string last_link;       // the text of the link followed last
    bool through_system = false; // a name on the way lies in /dev or /proc
    for (int hop = 0; hop <= link_hops_max; ++hop) {
        Target t;
        const std::string absolute = name.starts_with('/') ? name : real_path(".") + "/" + name;
        if ((t.descriptor = descriptor_named(absolute)) >= 0) return t;
        if (const std::string planted = planted_link_on_the_way(folder_of(name)); !planted.empty())
            return refused(quoted(planted) + planted_text);
        const std::string folder = real_path(folder_of(name));
        if (folder.empty()) return refused(system_error());
        t.path = (folder == "/" ? "" : folder) + "/" + name_of(name);
        through_system = through_system || is_system_path(t.path);
        if (lstat(t.path.c_str(), &t.status) != 0) {
            if (errno != ENOENT) return refused(system_error());
            if (hop > 0)
                return refused("it is a link to " + quoted(last_link) + ", which does not exist");
            if (through_system)
                return refused("it lies in " + folder + ", where no file is ever made");
            return t; // a new file
        }
        if (S_ISLNK(t.status.st_mode)) {
            last_link = link_text(t.path);
            if (origin == NameOrigin::derived)
                return refused("it is a link to " + quoted(last_link) +
                               ", and a name the program chose is never written through a link");
            if (planted_by_another(folder, t.status)) return refused(quoted(t.path) + planted_text);
            name = last_link.starts_with('/') ? last_link : folder + "/" + last_link;
            continue;
        }
        if (S_ISDIR(t.status.st_mode)) return refused("it is a folder");
        // /dev and /proc hold devices and streams; a regular file there is the system's.
        if (through_system && S_ISREG(t.status.st_mode))
            return refused(quoted(t.path) + " lies in a folder of the system, and is no device");
        if (origin == NameOrigin::derived && !S_ISREG(t.status.st_mode))
            return refused("it is not a regular file, and a file the program names itself is "
                           "always one");
        t.exists = true;
        return t;
    }
    return refused("it is a link through more than " + std::to_string(link_hops_max) + " links");
}

bool is_temporary_name(const std::string& name) {
    if (name.size() != temporary_prefix_length + temporary_random_length + temporary_tail_length)
        return false;
    if (!name.starts_with(temporary_prefix) || !name.ends_with(temporary_tail)) return false;
    return name.find_first_not_of("0123456789abcdef", temporary_prefix_length) ==
           temporary_prefix_length + temporary_random_length;
}

std::string temporary_name() {
    std::random_device random;
    std::string name = temporary_prefix;
    for (std::size_t i = 0; i < temporary_random_length; ++i)
        name += "0123456789abcdef"[random() % 16];
    return name + temporary_tail;
}

// Removes the temporary files that killed writers left in `folder`: files with every mark of
// ours (the name, this user, the mode) that no live writer holds locked.
void remove_leftovers(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_temporary_name(name)) continue;
        const std::string path = folder + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat now {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            (st.st_mode & 07777) == temporary_mode && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// A copy of descriptor `fd` as a stream: it shares the offset and the appending of the
// descriptor, so the output goes on where the shell's file stands.
std::FILE* descriptor_stream(int fd, std::string& reason) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
        reason = "descriptor " + std::to_string(fd) + " is not open";
        return nullptr;
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        reason = "descriptor " + std::to_string(fd) + " is open for reading only";
        return nullptr;
    }
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // "w" neither cuts the file short nor changes its appending, as "a" would.
    std::FILE* f = copy >= 0 ? fdopen(copy, "wb") : nullptr;
    if (f == nullptr) {
        reason = system_error();
        if (copy >= 0) close(copy);
    }
    return f;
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
const char* const replaced = "another program replaced it meanwhile";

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
    if (target.descriptor >= 0) {
        stream_ = descriptor_stream(target.descriptor, error_);
        if (stream_ != nullptr) mode_ = Mode::as_it_is;
        return;
    }
    target_ = target.path;
    existed_ = target.exists;
    status_ = target.status;
    if (existed_ && !S_ISREG(status_.st_mode)) {
        const int fd = open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || (stream_ = fdopen(fd, "wb")) == nullptr) {
            error_ = system_error();
            if (fd >= 0) close(fd);
            return;
        }
        mode_ = Mode::as_it_is;
        return;
    }
    const std::string folder = folder_of(target_);
    remove_leftovers(folder);
    if (existed_) {
        // A file this user cannot read is not locked; it is replaced all the same.
        target_fd_ = open_same_file(O_RDONLY);
        if (target_fd_ == replaced_meanwhile) {
            error_ = replaced;
            return;
        }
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

int FileReplacement::open_same_file(int access) const {
    // Not blocking: a pipe put in the file's place would hold the open there.
    const int fd = open(target_.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_ino != status_.st_ino || st.st_dev != status_.st_dev) {
        close(fd);
        return replaced_meanwhile;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileReplacement::~FileReplacement() {
    abandon();
}

void FileReplacement::open_replacement(const std::string& folder) {
    std::string name;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        name = folder + "/" + temporary_name();
        fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, temporary_mode);
        if (fd < 0 && errno != EEXIST) break;
    }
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
    fchmod(fd, temporary_mode); // whatever the umask took away: the mode is one of its marks
    flock(fd, LOCK_EX);         // a live writer's file is not a leftover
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
    const int fd = open_same_file(O_RDWR);
    if (fd < 0) {
        error_ = fd == replaced_meanwhile ? replaced : system_error();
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
                return fail(replaced);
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
    if (target.descriptor >= 0) return descriptor_stream(target.descriptor, reason);
    // Without following a link planted since the name was resolved, nor waiting on a pipe put
    // in the place of a regular file.
    const bool regular = !target.exists || S_ISREG(target.status.st_mode);
    const int fd = open(target.path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC |
                            (regular ? O_NONBLOCK : 0),
                        0666);
    if (fd < 0) {
        reason = system_error();
        return nullptr;
    }
    struct stat st {};
    if (regular && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        reason = replaced;
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "ab");
    if (f == nullptr) {
        reason = system_error();
        close(fd);
    }
    return f;
}

} // namespace tolvex
