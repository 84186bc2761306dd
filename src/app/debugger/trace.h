// A trace of the instructions run, a line each: the machine's cycle count before the
// instruction, the instruction as it was about to run (address, bytes, mnemonic and operand,
// as the code listing shows it), and the registers after it. The runner's --trace and the
// debugger's "Trace to file" write the same lines.
#pragma once

#include "state/cpu_regs.h"
#include "state/instruction_watcher.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace tolvex {

// The lines a trace keeps unless told otherwise: a run of two thousand million cycles would
// write tens of gigabytes.
inline constexpr uint64_t trace_limit_default = 1'000'000;

// "PC=C9CD A=41 B=00 X=1234 SP=7F85 CC=D4 HINZVC=010100".
std::string registers_text(const CpuRegs& r);

// Writes the trace to `out`, from the first time PC reaches `from` (from the start without
// it), for `limit` lines at most.
class TraceWriter : public InstructionWatcher {
  public:
    TraceWriter(std::FILE* out, std::optional<uint16_t> from, uint64_t limit);

    bool before(const Machine& m) override;
    void after(const Machine& m) override;

    uint64_t lines() const { return lines_; }
    bool full() const { return lines_ >= limit_; }

  private:
    std::FILE* out_;
    std::optional<uint16_t> from_;
    uint64_t limit_;
    uint64_t lines_ = 0;
    bool started_;
    std::string pending_; // the line of the instruction about to run; empty when not tracing
};

} // namespace tolvex
