/*
 * Builds a box's text from the row's message, then adds what that row alone needs, such as a file
 * name, a count or the opcode and its address. Warnings end with the advice row; fatal errors end
 * with the error number instead. The machine is only read.
 */
#include "app/warning_text.h"

#include "app/message_table.h"
#include "app/options_file.h"
#include "core/memory.h"
#include "devices/printer.h"

#include <cstdio>

namespace tolvex {

std::string warning_text(const Machine& m, MessageRow row) {
    std::string text(msg(m, row));
    if (row == MessageRow::options_file_unusable) text = with_value(text, options_file_name);
    if (row == MessageRow::printer_cannot_write) text = with_value(text, printer_path(m));
    if (row == MessageRow::tape_saved_beside) text = with_value(text, m.tape.tape_name);
    if (row == MessageRow::tape_open_error && !m.tape.unusable_file.empty())
        text += "\n" + m.tape.unusable_file;
    if (row == MessageRow::characters_left_out)
        text = with_value(text, std::to_string(m.keyboard_sim.left_out));
    if (row == MessageRow::illegal_opcode) {
        // The processor has stepped past the opcode byte, so PC - 1 is its address.
        const auto address = static_cast<uint16_t>(m.cpu.pc - 1);
        // The text takes 16 characters and a terminator. The address wraps at 16 bits: a PC of 0
        // shows ffff.
        char lines[32];
        std::snprintf(lines, sizeof lines, "\nCode=%02x\nPC=%04x",
                      static_cast<unsigned>(mem_peek(m, address)), static_cast<unsigned>(address));
        text += lines;
    }
    text += "\n\n";
    text += msg(m, MessageRow::warning_advice);
    return text;
}

std::string fatal_error_text(const Machine& m, MessageRow row, int error_code) {
    return std::string(msg(m, row)) + "\nError #" + std::to_string(error_code);
}

} // namespace tolvex
