#include "devices/printer.h"

#include "state/control_codes.h"
#include "support/file_write.h"

namespace tolvex {

namespace {

// 0xC0-0xDE come down to 0x60-0x7E, a carriage return becomes the line end chosen;
// everything else is written as it is.
uint8_t printer_byte(const Machine& m, uint8_t byte) {
    if (byte >= 0xC0 && byte <= 0xDE) return static_cast<uint8_t>(byte - 0x60);
    if (byte == carriage_return && m.options.printer_line_end == PrinterLineEnd::host)
        return line_feed;
    return byte;
}

// Appending, so the output of every run stays in the file. Its name is the program's own: a
// link or a pipe put there is refused. A byte that cannot be printed is lost, as on a printer
// that is off; the user is told once, until the file opens again.
void printer_open(Machine& m) {
    std::string reason;
    m.printer.file.reset(open_for_append(printer_path(m), reason, NameOrigin::derived));
    if (m.printer.file) {
        m.printer.refusal_told = false;
    } else if (!m.printer.refusal_told) {
        m.printer.refusal_told = true;
        m.events->post_warning(MessageRow::printer_cannot_write);
    }
}

} // namespace

void printer_close(Machine& m) {
    m.printer.file.reset();
}

std::string printer_path(const Machine& m) {
    return m.program_folder + printer_file_name;
}

void printer_put(Machine& m, uint8_t byte) {
    if (byte == 0) return;
    switch (m.printer.output) {
    case PrinterOutput::none: return;
    case PrinterOutput::capture: std::fputc(printer_byte(m, byte), m.printer.capture); return;
    case PrinterOutput::program_folder_file: break;
    }
    if (!m.printer.file) printer_open(m);
    if (!m.printer.file) return; // the byte is lost; the next one tries again
    std::fputc(printer_byte(m, byte), m.printer.file.get());
    if (byte == carriage_return) m.printer.file.reset();
}

} // namespace tolvex
