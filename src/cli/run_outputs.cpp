#include "cli/run_outputs.h"

#include "app/save_state.h"
#include "app/screenshot.h"
#include "cli/diagnostics.h"
#include "devices/screen_text.h"
#include "devices/tape.h"

#include <cstdio>
#include <string_view>

namespace tolvex {

namespace {

// "; it is as it was" only when it is.
std::string failure(const std::string& option, const std::string& what, const WriteResult& r) {
    return option + ": cannot write " + what + ": " + r.error +
           (r.untouched ? "; it is as it was" : "");
}

bool write_tape_back(Machine& m, const std::string& file) {
    const WriteResult written = tape_flush(m);
    if (written) return true;
    print_diagnostic(failure("--tape", "the tape back to '" + file + "'", written));
    return false;
}

bool write_printer_file(FileReplacement& printer, const std::string& file) {
    const WriteResult written = printer.commit();
    if (written) return true;
    print_diagnostic(failure("--printer", "'" + file + "'", written));
    return false;
}

bool write_screenshot(const Machine& m, const std::string& file) {
    const WriteResult written = write_picture(m.frame, file);
    if (written) return true;
    print_diagnostic(failure("--screenshot", "'" + file + "'", written));
    return false;
}

bool write_state(Machine& m, const std::string& file) {
    const WriteResult written = write_state_file(m, file);
    if (written) return true;
    print_diagnostic(failure("--save-state", "'" + file + "'", written));
    return false;
}

bool print_screen(const Machine& m) {
    const std::string rows = screen_text_utf8(m);
    const bool ok =
        std::fwrite(rows.data(), 1, rows.size(), stdout) == rows.size() && std::fflush(stdout) == 0;
    if (!ok) print_diagnostic("--screen: cannot write to the standard output");
    return ok;
}

} // namespace

std::unique_ptr<FileReplacement> open_printer_output(Machine& m, const RunOptions& o) {
    m.printer.output = PrinterOutput::none;
    if (!o.printer_file) return nullptr;
    auto printer = std::make_unique<FileReplacement>(*o.printer_file);
    if (printer->stream() == nullptr) {
        print_diagnostic("--printer: cannot write '" + *o.printer_file + "': " + printer->error());
        return nullptr;
    }
    m.printer.output = PrinterOutput::capture;
    m.printer.capture = printer->stream();
    return printer;
}

bool write_outputs(Machine& m, const RunOptions& o, FileReplacement* printer) {
    bool ok = true;
    if (o.tape_file) ok = write_tape_back(m, *o.tape_file) && ok;
    if (printer != nullptr) ok = write_printer_file(*printer, *o.printer_file) && ok;
    if (o.screenshot_file) ok = write_screenshot(m, *o.screenshot_file) && ok;
    if (o.save_state_file) ok = write_state(m, *o.save_state_file) && ok;
    if (o.screen) ok = print_screen(m) && ok;
    return ok;
}

} // namespace tolvex
