#include "app/file_write.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

// Every stage is checked: a buffered write that fills the disk fails only at the flush or
// the close.
bool write_and_close(std::FILE* f, const uint8_t* data, std::size_t size) {
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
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

} // namespace

bool write_file_replacing(const std::string& path, const uint8_t* data, std::size_t size) {
    try {
        const std::string temporary = path + ".tolvex-new";
        std::FILE* f = std::fopen(temporary.c_str(), "wb");
        if (f == nullptr) return false;
        std::error_code ec;
        if (write_and_close(f, data, size)) {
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

} // namespace tolvex
