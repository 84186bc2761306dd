#include "debugger/code_listing.h"

#include "debugger/disassembler.h"
#include "debugger/upper_case.h"

namespace tolvex {

void list_code_at_pc(Machine& m, DebuggerWindow& w, int offset) {
    int address = (m.cpu.pc & 0xFFFF) + offset;
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; i < code_listing_lines; ++i) {
        const int next = disassemble(m, line, address);
        // JSR and BSR count as calls by the "SR" in their line, and so do the shifts LSR and
        // ASR: step over on those simply stops at the next instruction.
        if (i == 0)
            m.debugger.step_over_address =
                line.find("SR") != std::string::npos ? next & 0xFFFF : -1;
        lines.push_back(upper_case(line));
        address = next;
    }
    show_lines(w.code_at_pc, std::move(lines));
}

} // namespace tolvex
