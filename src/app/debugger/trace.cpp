/*
 * Writes a traced instruction as one line, in two halves. before() puts the cycle count and the
 * listing in pending_, because PC and memory may have changed once the instruction has run;
 * after() adds the registers, writes the line and counts it. An empty pending_ tells after() to
 * write nothing.
 */
#include "app/debugger/trace.h"

#include "app/debugger/debugger_window.h"
#include "app/debugger/disassembler.h"
#include "state/machine.h"

namespace tolvex {

std::string registers_text(const CpuRegs& r) {
    char text[80];
    std::snprintf(text, sizeof text, "PC=%04X A=%02X B=%02X X=%04X SP=%04X CC=%02X HINZVC=",
                  r.pc, r.a, r.b, r.x, r.sp, r.cc);
    std::string line = text;
    // CC=D4 is 1101 0100, whose low six bits give 010100.
    for (int bit = 5; bit >= 0; --bit) line += (r.cc >> bit & 1) != 0 ? '1' : '0';
    return line;
}

TraceWriter::TraceWriter(std::FILE* out, std::optional<uint16_t> from, uint64_t limit)
    : out_(out), from_(from), limit_(limit), started_(!from) {}

bool TraceWriter::before(const Machine& m) {
    if (!started_ && m.cpu.pc == *from_) started_ = true;
    if (!started_ || full()) return true;
    std::string listed;
    disassemble(m, listed, m.cpu.pc);
    char cycles[24];
    std::snprintf(cycles, sizeof cycles, "%12lld ", static_cast<long long>(m.cycles_run));
    pending_ = cycles + upper_case(listed) + ' ';
    return true;
}

void TraceWriter::after(const Machine& m) {
    if (pending_.empty()) return;
    pending_ += registers_text(m.cpu);
    pending_ += '\n';
    std::fputs(pending_.c_str(), out_);
    pending_.clear();
    ++lines_;
}

} // namespace tolvex
