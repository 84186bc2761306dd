// --expect and --expect-printer: an output compared with the file that holds what it must
// be. A difference leaves the output beside that file as FILE.got (never over FILE, never
// through a link at FILE.got: the runner made that name up) and a unified diff for standard
// error; a match removes a FILE.got left by an earlier run. A FILE that does not exist expects
// nothing, so a new program's first run shows its output; one that is no regular file (a pipe,
// a device) is refused at once.
#pragma once

#include "support/file_write.h"

#include <cstdio>
#include <memory>
#include <string>

namespace tolvex {

struct ExpectResult {
    bool equal = true;
    std::string message; // for standard error: the diff, or what could not be written
    bool write_failed = false;
};

// Reads the expected text of `path` before the run; a missing file expects nothing. Returns
// the error naming the file, or an empty text.
std::string read_expected(const std::string& path, std::string& text);

// The screen's text at the end of the run, compared with `expected` (read from
// `expected_path`) without the blanks that end its rows nor the blank rows that end it;
// FILE.got holds it as it was.
ExpectResult check_expected_text(const std::string& option, const std::string& expected_path,
                                 const std::string& expected, const std::string& got);

// The printer output, compared byte by byte as it comes, kept in FILE.got's replacement
// until it is known to differ, and passed on to `also` (the --printer file's stream) when it
// is set. Nothing of it is kept in memory.
class PrinterCheck {
  public:
    PrinterCheck(const std::string& expected_path, std::FILE* also);
    ~PrinterCheck();
    PrinterCheck(const PrinterCheck&) = delete;
    PrinterCheck& operator=(const PrinterCheck&) = delete;

    // Why the expected file cannot be read; empty when it was.
    const std::string& error() const { return error_; }
    // Where the printer writes.
    std::FILE* stream() const { return stream_; }
    // After the run.
    ExpectResult finish();

    // The stream's writes.
    void take(const char* bytes, std::size_t size);

  private:
    std::string path_;
    std::string expected_;
    std::FILE* also_;
    std::unique_ptr<FileReplacement> got_;
    std::FILE* stream_ = nullptr;
    std::size_t compared_ = 0;
    bool differs_ = false;
    std::string error_;
};

} // namespace tolvex
