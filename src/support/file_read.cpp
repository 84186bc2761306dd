/*
 * Gathers the bytes of a path or an open stream in a string and gives up once they pass the
 * caller's bound. read_file_bounded gets a descriptor and its status from open_for_reading,
 * refuses a regular file already too long, then hands the descriptor as a stream to
 * read_stream_bounded. Failures to open or read come back as text in the error field, so a caller
 * looks there before using the bytes.
 */
#include "support/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvex {

namespace {

std::string more_than(std::size_t limit) {
    return "it holds more than " + std::to_string(limit) + " bytes";
}

} // namespace

FileRead read_stream_bounded(std::FILE* stream, std::size_t limit) {
    FileRead read;
    try {
        char chunk[65536];
        for (;;) {
            // With a limit of 100 the first read asks for 101 bytes. An input of exactly 100 then
            // leaves room for 1, reads 0 and ends well; one of 101 goes over and is refused.
            const std::size_t room = limit - read.bytes.size() + 1; // one past, to see more
            const std::size_t n = std::fread(chunk, 1, std::min(sizeof chunk, room), stream);
            if (n == 0) break;
            read.bytes.append(chunk, n);
            if (read.bytes.size() > limit) {
                read.too_large = true;
                read.error = more_than(limit);
                read.bytes.clear();
                return read;
            }
        }
        // fread gives 0 at the end and on a failure alike; only ferror tells them apart. After a
        // failure the bytes read before it stay in the result beside the error.
        if (std::ferror(stream) != 0) read.error = std::strerror(errno);
    } catch (const std::bad_alloc&) {
        read.bytes.clear();
        read.error = "there is no memory to hold it";
    }
    return read;
}

int open_for_reading(const std::string& path, Source source, struct stat& st, std::string& error) {
    // Not blocking in open: a pipe with no writer would hold it there.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC |
                                          (source == Source::regular_file ? O_NONBLOCK : 0));
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &st) != 0)
        error = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        error = "it is a folder";
    else if (source == Source::regular_file && !S_ISREG(st.st_mode))
        error = "it is not a regular file";
    // The text itself marks the refusal, so the caller must pass `error` in empty.
    if (!error.empty()) {
        close(fd);
        return -1;
    }
    // F_SETFL replaces the status flags as a whole, hence the present ones are read first and only
    // O_NONBLOCK is taken out.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileRead read_file_bounded(const std::string& path, std::size_t limit, Source source) {
    FileRead read;
    struct stat st {};
    const int fd = open_for_reading(path, source, st, read.error);
    if (fd < 0) return read;
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        read.too_large = true;
        read.error =
            "it holds " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(limit);
        close(fd);
        return read;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        read.error = std::strerror(errno);
        close(fd);
        return read;
    }
    // The bound is checked again while reading, which covers pipes, devices and a file that has
    // grown since its size was taken.
    read = read_stream_bounded(f, limit);
    // The stream owns the descriptor once fdopen succeeds, so fclose closes both and a separate
    // close would be a second one.
    std::fclose(f);
    return read;
}

} // namespace tolvex
