#include "cli/output_pipe.h"

#include "cli/headless_run.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvex {

OutputPipe::OutputPipe(const std::string& path) {
    // A named pipe only: a pipe that a shell gave as a stream (/dev/stdout) has no name, and
    // no reader may come to it once its own is gone.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return;
    const std::string name = real;
    std::free(real);
    struct stat st {};
    if (stat(name.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    // Without waiting once a signal has come: with no reader the open fails at once.
    const int wait = stopping_signal() != 0 ? O_NONBLOCK : 0;
    fd_ = open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | wait);
    // Any other failure is the output's own, told when it is written.
    given_up_ = fd_ < 0 && (errno == EINTR || errno == ENXIO);
}

OutputPipe::~OutputPipe() {
    if (fd_ >= 0) close(fd_);
}

} // namespace tolvex
