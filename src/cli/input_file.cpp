/*
 * Reads a named file or the standard input up to a size limit and words each failure as one
 * message. An empty return means success, and only then is the caller's `bytes` replaced.
 */
#include "cli/input_file.h"

#include "support/file_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

std::string cannot_read(const std::string& path, const std::string& reason) {
    return "cannot read '" + path + "': " + reason;
}

std::string taken(FileRead read, const std::string& name, std::string& bytes) {
    if (!read.error.empty()) return cannot_read(name, read.error);
    bytes = std::move(read.bytes);
    return {};
}

} // namespace

std::string unreadable_reason(const std::string& path) {
    std::error_code ec;
    // A folder opens for reading on some systems and fails only at the first read.
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    // Opened only to learn whether it can be; errno is read at once, before another call can
    // change it.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::strerror(errno);
    std::fclose(f);
    return {};
}

std::string read_input(const std::string& path, std::size_t limit, std::string& bytes) {
    return taken(read_file_bounded(path, limit), path, bytes);
}

std::string read_standard_input(std::size_t limit, std::string& bytes) {
    const int flags = fcntl(0, F_GETFL);
    if (flags < 0) return cannot_read("standard input", "it is closed");
    // The access mode is a field of values, not separate bits, so it is masked out and compared; a
    // descriptor open for both reading and writing passes.
    if ((flags & O_ACCMODE) == O_WRONLY)
        return cannot_read("standard input", "it is not open for reading");
    return taken(read_stream_bounded(stdin, limit), "standard input", bytes);
}

} // namespace tolvex
