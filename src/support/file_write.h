// The one way the program writes a file that holds the user's work: the old file is replaced
// only by a complete new one, and nothing is written anywhere else.
//
// - The new content goes into a temporary file beside the target, made exclusively under an
//   unpredictable name (`.tolvex-part-`, sixteen hexadecimal digits, `.unfinished`) that a
//   planted link cannot catch, with mode 0600, synced, given the old file's mode (its owner
//   may always read and write it) and owner where the process may, then renamed over the
//   target, and the folder synced.
// - A target that is a link: the link stays and the file it names is replaced; a link to
//   nothing is refused, and so is a link that another user made in a folder anyone may write
//   (such as /tmp), unless that user owns the folder.
// - A name that stands for a descriptor of the process (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N) is written as that stream: where the shell opened it for appending the
//   output is appended, else it goes on from where the file stands.
// - Nothing in /dev or /proc is ever made or replaced: only a device or a stream there is
//   written.
// - A target with other hard links, or in a folder where no file can be made while the file
//   itself can be written, is written in place, its old content kept in memory to be put
//   back if the write fails.
// - A target that is no regular file (a device, a pipe) is written as it is, never replaced.
// - Two programs writing one target at once: the second is refused and says so.
// - Temporary files that a killed writer left in the target's folder are removed: only those
//   with every mark of one (the name, this user as owner, mode 0600, no writer holding it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tolvex {

// Who chose the name written. A name the user gave may be a link, and the file it names is
// written. A name the program made up itself (a default file in a folder, a file beside
// another one) is never written through a link, nor into a pipe or a device: someone else may
// have put it there.
enum class NameOrigin { given, derived };

struct WriteResult {
    std::string error;     // empty when the whole content was written; else why not, in English
    bool untouched = true; // when it failed: the target is as it was before
    explicit operator bool() const { return error.empty(); }
};

// Writes `size` bytes as the new content of `path`.
WriteResult write_file_replacing(const std::string& path, const uint8_t* data, std::size_t size,
                                 NameOrigin origin = NameOrigin::given);

// A new content written a part at a time into stream() and made the file's by commit(). Left
// without a commit, the target stays as it was.
class FileReplacement {
  public:
    explicit FileReplacement(const std::string& path, NameOrigin origin = NameOrigin::given);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the content goes, or nullptr when the target could not be opened (error() says why).
    std::FILE* stream() const { return stream_; }
    const std::string& error() const { return error_; }
    WriteResult commit();

  private:
    enum class Mode { failed, replace, in_place, as_it_is };
    void open_replacement(const std::string& folder);
    void open_in_place();
    // The target opened with `access` when it is still the file resolved, -1 when it cannot
    // be opened, replaced_meanwhile when another file has taken its name.
    static constexpr int replaced_meanwhile = -2;
    int open_same_file(int access) const;
    void abandon();
    WriteResult fail(const std::string& reason);

    Mode mode_ = Mode::failed;
    std::string target_;    // the file the content goes to: a link's file, not the link
    bool existed_ = false;  // a file stood there before
    struct stat status_ {}; // that file's, to give the new one its mode and owner
    int target_fd_ = -1;    // held open and locked while the content is written
    std::string temporary_; // the new file beside the target, until it is renamed
    std::FILE* stream_ = nullptr;
    std::vector<uint8_t> old_content_; // what an in-place write puts back if it fails
    bool restore_failed_ = false;
    std::string error_;
};

// Opens `path` for appending, creating it if missing, with the same rules for links: for the
// printer, whose file only ever grows. Nullptr, with `reason` set, when it cannot.
std::FILE* open_for_append(const std::string& path, std::string& reason,
                           NameOrigin origin = NameOrigin::given);

} // namespace tolvex
