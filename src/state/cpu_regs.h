// The processor's registers. CC is kept as the one byte the processor pushes and pulls, so
// TAP, TPA, the interrupt stacking and RTI see all eight bits as they are.
#pragma once

#include <cstdint>

namespace tolvex {

struct CpuRegs {
    uint8_t a = 0;
    uint8_t b = 0;
    uint16_t x = 0;
    uint16_t sp = 0;
    uint16_t pc = 0;
    uint8_t cc = 0;
};

// Condition-code bits; bits 6 and 7 are plain storage.
inline constexpr uint8_t cc_c = 0x01;
inline constexpr uint8_t cc_v = 0x02;
inline constexpr uint8_t cc_z = 0x04;
inline constexpr uint8_t cc_n = 0x08;
inline constexpr uint8_t cc_i = 0x10;
inline constexpr uint8_t cc_h = 0x20;

inline uint16_t reg_d(const CpuRegs& r) {
    return static_cast<uint16_t>(r.a << 8 | r.b);
}
inline void set_reg_d(CpuRegs& r, uint16_t d) {
    r.a = static_cast<uint8_t>(d >> 8);
    r.b = static_cast<uint8_t>(d);
}

} // namespace tolvex
