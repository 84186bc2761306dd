/*
 * Compares what a run produced with the text it should produce, and reports a mismatch as a
 * message, a diff and a FILE.got. Screen text arrives whole and is judged in one call, while
 * printer output flows through a custom stdio stream into take(), which compares each chunk and
 * copies it to the replacement file. finish() closes that stream, then either drops the
 * replacement or commits it. It must be called at most once, and only if error() was empty.
 */
#include "cli/expected_output.h"

#include "cli/text_diff.h"
#include "support/file_read.h"

#include <filesystem>
#include <system_error>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

// Larger expected outputs than a test would hold are refused, and a .got larger than this
// is not shown as a diff.
constexpr std::size_t expected_limit = std::size_t{64} << 20;
constexpr std::size_t shown_limit = std::size_t{1} << 20;

} // namespace

std::string read_expected(const std::string& path, std::string& text) {
    std::error_code ec;
    // Looks at the name itself, not at a link's target, so a link to nothing counts as present and
    // ends in a read error instead of passing as an empty expectation.
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    FileRead read = read_file_bounded(path, expected_limit, Source::regular_file);
    if (!read.error.empty()) return "cannot read '" + path + "': " + read.error;
    text = std::move(read.bytes);
    return {};
}

namespace {

std::string got_path(const std::string& path) {
    return path + ".got";
}

void remove_stale_got(const std::string& path) {
    std::error_code ec;
    // Only a regular file is removed: a link or a folder at that name stays.
    if (fs::is_regular_file(fs::symlink_status(got_path(path), ec))) fs::remove(got_path(path), ec);
}

std::string differs_line(const std::string& option, const std::string& path) {
    return option + ": '" + path + "' differs; the output is in '" + got_path(path) + "'\n";
}

std::string name_of(const std::string& path) {
    return fs::path(path).filename().string();
}

} // namespace

ExpectResult check_expected_text(const std::string& option, const std::string& expected_path,
                                 const std::string& expected, const std::string& got) {
    const std::string compared_got = screen_as_compared(got);
    const std::string compared_expected = screen_as_compared(expected);
    if (compared_got == compared_expected) {
        remove_stale_got(expected_path);
        return {};
    }
    ExpectResult result{false, differs_line(option, expected_path), false};
    const WriteResult written =
        write_file_replacing(got_path(expected_path), reinterpret_cast<const uint8_t*>(got.data()),
                             got.size(), NameOrigin::derived);
    if (!written) {
        result.message =
            option + ": cannot write '" + got_path(expected_path) + "': " + written.error + "\n";
        result.write_failed = true;
    }
    // The diff shows both texts in their compared form, so blanks that were ignored do not appear
    // as differences, while FILE.got keeps the raw text. It is added even when the write failed.
    result.message += unified_diff(name_of(expected_path), compared_expected,
                                   name_of(got_path(expected_path)), compared_got);
    return result;
}

namespace {

ssize_t write_to_check(void* cookie, const char* bytes, std::size_t size) {
    static_cast<PrinterCheck*>(cookie)->take(bytes, size);
    // Reports every byte as taken, so stdio neither retries a chunk nor puts the stream in error.
    return static_cast<ssize_t>(size);
}

} // namespace

PrinterCheck::PrinterCheck(const std::string& expected_path, std::FILE* also)
    : path_(expected_path), also_(also) {
    error_ = read_expected(path_, expected_);
    if (!error_.empty()) return;
    got_ = std::make_unique<FileReplacement>(got_path(path_), NameOrigin::derived);
    cookie_io_functions_t io{};
    io.write = write_to_check;
    // The stream holds a bare pointer to this object, which must therefore stay at its address
    // until the stream is closed.
    stream_ = fopencookie(this, "w", io);
    if (stream_ == nullptr) error_ = "no memory for the printer's stream";
}

PrinterCheck::~PrinterCheck() {
    // Closing can still call take(), which needs got_; members are destroyed only after this body.
    if (stream_ != nullptr) std::fclose(stream_);
}

void PrinterCheck::take(const char* bytes, std::size_t size) {
    if (also_ != nullptr) std::fwrite(bytes, 1, size, also_);
    if (got_->stream() != nullptr) std::fwrite(bytes, 1, size, got_->stream());
    // compared_ is the offset of this chunk in the whole output. With "AB" expected, "ABC" differs
    // at offset 2, past the end; a lone "A" sets no flag, and finish() catches it because 1 is not
    // 2.
    for (std::size_t i = 0; i < size && !differs_; ++i)
        differs_ = compared_ + i >= expected_.size() || expected_[compared_ + i] != bytes[i];
    compared_ += size;
}

ExpectResult PrinterCheck::finish() {
    const std::string option = "--expect-printer";
    std::fclose(stream_); // hands what the stream holds to take()
    stream_ = nullptr;
    if (!differs_ && compared_ == expected_.size()) {
        got_.reset(); // the replacement is dropped, FILE.got left alone
        remove_stale_got(path_);
        return {};
    }
    ExpectResult result{false, differs_line(option, path_), false};
    const WriteResult written = got_->commit();
    if (!written) {
        result.write_failed = true;
        result.message =
            option + ": cannot write '" + got_path(path_) + "': " + written.error + "\n";
        return result;
    }
    // The output was never held in memory, so it is read back from the committed file for the
    // diff.
    const FileRead got = read_file_bounded(got_path(path_), shown_limit, Source::regular_file);
    if (got.error.empty())
        result.message +=
            unified_diff(name_of(path_), expected_, name_of(got_path(path_)), got.bytes);
    else
        result.message += "(too long to show here)\n";
    return result;
}

} // namespace tolvex
