#include "support/file_write.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

using Content = std::function<bool(std::FILE*)>;

// Every stage is checked: a buffered write that fills the disk fails only at the flush or
// the close.
bool write_and_close(std::FILE* f, const Content& write_content) {
    bool ok = write_content(f);
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// Where the platform cannot set them, the new file keeps the permissions it was created with.
void copy_permissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status old_status = fs::status(from, ec);
    if (ec || !fs::exists(old_status)) return;
    fs::permissions(to, old_status.permissions(), fs::perm_options::replace, ec);
}

// Writes the content to a new file beside `path` and renames it over `path` once all of it
// is on disk.
bool replace_file(const std::string& path, const Content& write_content) {
    try {
        const std::string temporary = path + ".tolvex-new";
        std::FILE* f = std::fopen(temporary.c_str(), "wb");
        if (f == nullptr) return false;
        std::error_code ec;
        if (write_and_close(f, write_content)) {
            copy_permissions(path, temporary);
            fs::rename(temporary, path, ec);
            if (!ec) return true;
        }
        fs::remove(temporary, ec);
        return false;
    } catch (const std::bad_alloc&) {
        // Out of memory for a path: the old file has not been touched.
        return false;
    }
}

} // namespace

bool write_file_replacing(const std::string& path, const uint8_t* data, std::size_t size) {
    return replace_file(
        path, [&](std::FILE* f) { return size == 0 || std::fwrite(data, 1, size, f) == size; });
}

bool copy_file_replacing(const std::string& path, std::FILE* source) {
    return replace_file(path, [&](std::FILE* f) {
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, source)) > 0;)
            if (std::fwrite(chunk, 1, n, f) != n) return false;
        return std::ferror(source) == 0;
    });
}

} // namespace tolvex
