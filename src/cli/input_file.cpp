#include "cli/input_file.h"

#include "state/printer_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tolvex {

namespace {

using File = std::unique_ptr<std::FILE, FileCloser>;

std::string cannot_read(const std::string& path, const std::string& reason) {
    return "cannot read '" + path + "': " + reason;
}

std::string read_stream(std::FILE* f, std::string& bytes) {
    char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    return std::ferror(f) ? std::strerror(errno) : std::string();
}

// `path` opened for reading, or null with what kept it from opening in `reason`.
File open_input(const std::string& path, std::string& reason) {
    std::error_code ec;
    // A folder opens for reading on some systems and fails only at the first read.
    if (std::filesystem::is_directory(path, ec)) {
        reason = "Is a directory";
        return nullptr;
    }
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) reason = std::strerror(errno);
    return f;
}

} // namespace

std::string unreadable_reason(const std::string& path) {
    std::string reason;
    open_input(path, reason);
    return reason;
}

std::string read_input(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::string reason;
    if (const File f = open_input(path, reason)) reason = read_stream(f.get(), bytes);
    return reason.empty() ? reason : cannot_read(path, reason);
}

std::string read_standard_input(std::string& bytes) {
    bytes.clear();
    const std::string reason = read_stream(stdin, bytes);
    return reason.empty() ? reason : cannot_read("standard input", reason);
}

} // namespace tolvex
