// The host's model of BASIC 14K's floating point numbers, exact rounding to the format, and
// a started machine whose firmware routines are called one at a time by name.
#pragma once

#include "core/cpu.h"
#include "core/firmware.h"
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvex::test {

// The host's model of a number: sign * man * 2^(exp - 128 - 32), man with its top bit set;
// exp 0 is zero. These are also the 5 bytes the firmware keeps. Exponent 1 marks a short
// integer, so the smallest number's exponent is 2.
struct Number {
    int exp = 0;
    uint32_t man = 0;
    bool negative = false;
    bool operator==(const Number&) const = default;
};

inline std::string show(const Number& n) {
    if (n.exp == 0) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%c0x%08X*2^%d (%.10Lg)", n.negative ? '-' : '+', n.man,
                  n.exp - 128 - 32,
                  (n.negative ? -1.0L : 1.0L) *
                      std::ldexp(static_cast<long double>(n.man), n.exp - 128 - 32));
    return text;
}

inline void PrintTo(const Number& n, std::ostream* os) {
    *os << show(n);
}

// What an operation gives: a number, or the error it stops with.
struct Outcome {
    Number value;
    bool overflow = false;
    bool operator==(const Outcome&) const = default;
};

inline void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.overflow ? "?OVERFLOW" : show(o.value));
}

__extension__ typedef unsigned __int128 u128; // exact products and quotients

inline int bit_length(u128 n) {
    int bits = 0;
    while (n) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

// Exponent 1 marks a short integer, so the smallest number's exponent is 2.
inline constexpr int kSmallestExp = 2;

// sign * n * 2^k rounded to the format: to nearest, ties to even; below the smallest exponent
// it is zero.
inline Outcome round_to_format(bool negative, u128 n, int k) {
    if (n == 0) return {};
    int shift = bit_length(n) - 32;
    uint64_t man;
    if (shift > 0) {
        const u128 rest = n & ((u128(1) << shift) - 1);
        const u128 half = u128(1) << (shift - 1);
        man = static_cast<uint64_t>(n >> shift);
        if (rest > half || (rest == half && (man & 1))) ++man;
        if (man >> 32) {
            man >>= 1;
            ++shift;
        }
    } else {
        man = static_cast<uint64_t>(n << -shift);
    }
    const int exp = k + shift + 32 + 128;
    if (exp < kSmallestExp) return {};
    if (exp > 255) return Outcome{{}, true};
    return {{exp, static_cast<uint32_t>(man), negative}};
}

inline Number from_long_double(long double v) {
    if (v == 0) return {};
    int e;
    const long double f = std::frexp(std::fabs(v), &e);
    const auto n = static_cast<uint64_t>(std::ldexp(f, 64));
    const Outcome o = round_to_format(v < 0, n, e - 64);
    EXPECT_FALSE(o.overflow) << static_cast<double>(v);
    return o.value;
}

// The machine, and calls of the firmware's routines by name.
class FloatMachine {
  public:
    FloatMachine()
        : overflow_(address_of("OVERFLOW")), division_by_zero_(address_of("DIVISION_BY_ZERO")),
          illegal_quantity_(address_of("ILLEGAL_QUANTITY")) {}

    uint16_t address_of(const std::string& name) {
        if (const auto address = firmware_symbol(s_.machine(), name)) return *address;
        ADD_FAILURE() << "no routine " << name;
        return 0;
    }

    // Runs the routine with X and A:B until it returns: false when it stopped at
    // ?OVERFLOW ERROR instead; ?DIVISION BY ZERO and ?ILLEGAL QUANTITY throw.
    bool call(const std::string& routine, uint16_t x = 0, uint16_t ab = 0) {
        Machine& m = s_.machine();
        m.ram[0x02EF] = stop >> 8;
        m.ram[0x02F0] = stop & 0xFF;
        m.cpu.sp = 0x02EE;
        m.cpu.pc = address_of(routine);
        m.cpu.x = x;
        m.cpu.a = static_cast<uint8_t>(ab >> 8);
        m.cpu.b = static_cast<uint8_t>(ab);
        const int64_t start = m.cycles_run;
        for (int steps = 0; m.cpu.pc != stop; ++steps) {
            if (m.cpu.pc == overflow_) return false;
            if (m.cpu.pc == division_by_zero_) throw std::runtime_error("division by zero");
            if (m.cpu.pc == illegal_quantity_) throw std::runtime_error("illegal quantity");
            if (steps > 100'000 || cpu_execute(m) <= 0) {
                ADD_FAILURE() << routine << " did not return";
                return false;
            }
        }
        cycles = m.cycles_run - start;
        return true;
    }

    void put(uint16_t at, const Number& n) {
        Machine& m = s_.machine();
        m.ram[at] = static_cast<uint8_t>(n.exp);
        m.ram[at + 1] = static_cast<uint8_t>(((n.man >> 24) & 0x7F) | (n.negative ? 0x80 : 0));
        m.ram[at + 2] = static_cast<uint8_t>(n.man >> 16);
        m.ram[at + 3] = static_cast<uint8_t>(n.man >> 8);
        m.ram[at + 4] = static_cast<uint8_t>(n.man);
    }

    Number get(uint16_t at) {
        const Machine& m = s_.machine();
        Number n;
        n.exp = m.ram[at];
        if (n.exp == 0) return n;
        n.negative = m.ram[at + 1] & 0x80;
        n.man = 0x80000000u | uint32_t(m.ram[at + 1] & 0x7F) << 24 | uint32_t(m.ram[at + 2]) << 16 |
                uint32_t(m.ram[at + 3]) << 8 | m.ram[at + 4];
        return n;
    }

    // fac = a, then `routine`, then the result stored: the outcome.
    Outcome unary(const std::string& routine, const Number& a) {
        put(left, a);
        EXPECT_TRUE(call("FP_LOAD", left));
        if (!call(routine)) return Outcome{{}, true};
        const int64_t spent = cycles;
        EXPECT_TRUE(call("FP_STORE", result));
        cycles = spent;
        return {get(result)};
    }

    // fac = a, then `routine` with X at b, then the result stored: the outcome.
    Outcome binary(const std::string& routine, const Number& a, const Number& b) {
        put(left, a);
        put(right, b);
        EXPECT_TRUE(call("FP_LOAD", left));
        if (!call(routine, right)) return Outcome{{}, true};
        const int64_t spent = cycles;
        EXPECT_TRUE(call("FP_STORE", result));
        cycles = spent;
        return {get(result)};
    }

    // fac = the text read by FP_FROM_TEXT: the number, or none for ?OVERFLOW ERROR, and how
    // many characters it took.
    std::optional<Number> from_text(const std::string& text, int* taken = nullptr) {
        Machine& m = s_.machine();
        for (size_t i = 0; i <= text.size(); ++i)
            m.ram[text_at + i] = i < text.size() ? text[i] : 0;
        if (!call("FP_FROM_TEXT", text_at)) return std::nullopt;
        if (taken) *taken = m.cpu.x - text_at;
        const int64_t spent = cycles;
        EXPECT_TRUE(call("FP_STORE", result));
        cycles = spent;
        return get(result);
    }

    // The text FP_TO_TEXT writes for n.
    std::string to_text(const Number& n) {
        put(left, n);
        EXPECT_TRUE(call("FP_LOAD", left));
        EXPECT_TRUE(call("FP_TO_TEXT"));
        const Machine& m = s_.machine();
        std::string text;
        for (uint16_t at = m.cpu.x; m.ram[at] != 0 && text.size() < 32; ++at) text += m.ram[at];
        return text;
    }

    Machine& machine() { return s_.machine(); }
    int64_t cycles = 0; // of the last call

  private:
    static constexpr uint16_t stop = 0x7000; // a return address that ends the call
    static constexpr uint16_t left = 0x4000, right = 0x4008, result = 0x4010, text_at = 0x4100;
    BasicSession s_;
    uint16_t overflow_, division_by_zero_, illegal_quantity_;
};

inline Number num(long double v) {
    return from_long_double(v);
}

constexpr uint32_t top = 0x80000000u;
inline const Number largest{255, 0xFFFFFFFFu, false};
inline const Number smallest{kSmallestExp, top, false};

} // namespace tolvex::test
