#include "cli/run_outputs.h"

#include "app/bitmap_file.h"
#include "cli/diagnostics.h"
#include "devices/screen_text.h"
#include "devices/tape.h"
#include "support/file_write.h"

#include <cstdio>
#include <string_view>

namespace tolvex {

namespace {

bool write_tape_back(Machine& m, const std::string& file) {
    tape_flush(m);
    if (!m.tape.dirty) return true;
    print_diagnostic("--tape: cannot write the tape back to '" + file + "'; it is as it was");
    return false;
}

// The printer wrote into the capture stream; the user's file gets all of it or nothing. It is
// copied over a block at a time: a long run prints more than it should hold in memory.
bool write_printer_file(const Machine& m, const std::string& file) {
    std::FILE* capture = m.printer.capture;
    bool ok = std::fflush(capture) == 0 && !std::ferror(capture);
    std::rewind(capture);
    ok = ok && copy_file_replacing(file, capture);
    if (!ok) print_diagnostic("--printer: cannot write '" + file + "'; it is as it was");
    return ok;
}

bool write_screenshot(const Machine& m, const std::string& file) {
    if (write_bmp(m.frame, file)) return true;
    print_diagnostic("--screenshot: cannot write '" + file + "'; it is as it was");
    return false;
}

// The 16 rows without their trailing blanks, each followed by '\n'.
std::string screen_rows(const Machine& m) {
    const std::string screen = screen_text(m);
    std::string rows;
    for (std::size_t start = 0; start < screen.size();) {
        const std::size_t end = screen.find('\n', start);
        const std::string_view row(screen.data() + start, end - start);
        const std::size_t last = row.find_last_not_of(' ');
        rows.append(row.substr(0, last == std::string_view::npos ? 0 : last + 1));
        rows += '\n';
        start = end + 1;
    }
    return rows;
}

bool print_screen(const Machine& m) {
    const std::string rows = screen_rows(m);
    const bool ok =
        std::fwrite(rows.data(), 1, rows.size(), stdout) == rows.size() && std::fflush(stdout) == 0;
    if (!ok) print_diagnostic("--screen: cannot write to the standard output");
    return ok;
}

} // namespace

bool write_outputs(Machine& m, const RunOptions& o) {
    bool ok = true;
    if (o.tape_file) ok = write_tape_back(m, *o.tape_file) && ok;
    if (o.printer_file) ok = write_printer_file(m, *o.printer_file) && ok;
    if (o.screenshot_file) ok = write_screenshot(m, *o.screenshot_file) && ok;
    if (o.screen) ok = print_screen(m) && ok;
    return ok;
}

} // namespace tolvex
