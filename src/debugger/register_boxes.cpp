/*
 * Carries register values to hexadecimal text and back. Confirming stores the edits first, then
 * rewrites the boxes from the registers, so they show what was really kept.
 */
#include "debugger/register_boxes.h"

#include "debugger/code_listing.h"
#include "debugger/hex_box.h"
#include "debugger/memory_views.h"

#include <cstdint>

namespace tolvex {

void show_registers(Machine& m, DebuggerWindow& w) {
    const CpuRegs& r = m.cpu;
    w.x_text = hex_box_text(r.x, 4);
    w.s_text = hex_box_text(r.sp, 4);
    w.pc_text = hex_box_text(r.pc, 4);
    w.a_text = hex_box_text(r.a, 2);
    w.b_text = hex_box_text(r.b, 2);
    w.cc_text = hex_box_text(r.cc, 2);
    // H I N Z V C are bits 5 down to 0; bits 7 and 6 are not shown.
    w.flags_text = " 0 0 0 0 0 0";
    // Bit 5 lands at index 1 and bit 0 at index 11, each just after its blank.
    for (int bit = 5; bit >= 0; --bit)
        if (r.cc & 1 << bit) w.flags_text[static_cast<std::size_t>(11 - 2 * bit)] = '1';
    list_io_ports(m, w);
}

// Takes all six boxes, edited or not, so an empty one sets its register to 0. The flags line is
// not read back; flags change through `cc_text`.
void apply_registers(Machine& m, DebuggerWindow& w) {
    CpuRegs& r = m.cpu;
    r.x = static_cast<uint16_t>(read_hex_box(w.x_text, 4));
    r.sp = static_cast<uint16_t>(read_hex_box(w.s_text, 4));
    r.pc = static_cast<uint16_t>(read_hex_box(w.pc_text, 4));
    r.a = static_cast<uint8_t>(read_hex_box(w.a_text, 2));
    r.b = static_cast<uint8_t>(read_hex_box(w.b_text, 2));
    r.cc = static_cast<uint8_t>(read_hex_box(w.cc_text, 2));
}

void confirm_registers(Machine& m, DebuggerWindow& w) {
    apply_registers(m, w);
    show_registers(m, w);
    // Comes after the store, since the listing and `step_over_address` follow the new PC.
    list_code_at_pc(m, w, 0);
}

} // namespace tolvex
