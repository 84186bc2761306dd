// Makes every write past `bytes` into any file fail, as a full disk would, for the lifetime of
// the object. Only where the system has a file size limit; elsewhere `available` is false.
#pragma once

#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>
#endif

namespace tolvex::test {

#if defined(__unix__) || defined(__APPLE__)

class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        // Without this the system ends the process at the first write past the limit.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        available = getrlimit(RLIMIT_FSIZE, &old_limit_) == 0;
        rlimit limit = old_limit_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        available = available && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Writes succeed again from here on, as when space has been freed.
    void lift() {
        if (lifted_) return;
        lifted_ = true;
        setrlimit(RLIMIT_FSIZE, &old_limit_);
        std::signal(SIGXFSZ, old_handler_);
    }

    bool available = false;

  private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool lifted_ = false;
};

#else

class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t) {}
    void lift() {}
    bool available = false;
};

#endif

} // namespace tolvex::test
