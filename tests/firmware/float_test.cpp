// BASIC 14K's floating point routines, called one at a time on a started machine and
// checked against the same operation done exactly on the host and rounded to the format.
#include "core/cpu.h"
#include "core/firmware.h"
#include "harness/basic_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace tolvex {
namespace {

// The host's model of a number: sign * man * 2^(exp - 128 - 32), man with its top bit set;
// exp 0 is zero. These are also the 5 bytes the firmware keeps. Exponent 1 marks a short
// integer, so the smallest number's exponent is 2.
struct Number {
    int exp = 0;
    uint32_t man = 0;
    bool negative = false;
    bool operator==(const Number&) const = default;
};

std::string show(const Number& n) {
    if (n.exp == 0) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%c0x%08X*2^%d (%.10Lg)", n.negative ? '-' : '+', n.man,
                  n.exp - 128 - 32,
                  (n.negative ? -1.0L : 1.0L) *
                      std::ldexp(static_cast<long double>(n.man), n.exp - 128 - 32));
    return text;
}

void PrintTo(const Number& n, std::ostream* os) {
    *os << show(n);
}

// What an operation gives: a number, or the error it stops with.
struct Outcome {
    Number value;
    bool overflow = false;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.overflow ? "?OVERFLOW" : show(o.value));
}

__extension__ typedef unsigned __int128 u128; // exact products and quotients

int bit_length(u128 n) {
    int bits = 0;
    while (n) {
        n >>= 1;
        ++bits;
    }
    return bits;
}

// sign * n * 2^k rounded to the format: to nearest, ties to even; below the smallest exponent
// it is zero.
constexpr int kSmallestExp = 2;

Outcome round_to_format(bool negative, u128 n, int k) {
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

Number from_long_double(long double v) {
    if (v == 0) return {};
    int e;
    const long double f = std::frexp(std::fabs(v), &e);
    const auto n = static_cast<uint64_t>(std::ldexp(f, 64));
    const Outcome o = round_to_format(v < 0, n, e - 64);
    EXPECT_FALSE(o.overflow) << static_cast<double>(v);
    return o.value;
}

Outcome exact_add(Number a, Number b) {
    if (b.exp == 0) return {a};
    if (a.exp == 0) return {b};
    if (a.exp < b.exp) std::swap(a, b);
    // Past 90 places b only says that something lies below a's bits.
    const int d = std::min(a.exp - b.exp, 90);
    const u128 big = u128(a.man) << d;
    const u128 small = a.exp - b.exp > 90 ? 1 : b.man;
    const int k = a.exp - d - 128 - 32;
    if (a.negative == b.negative) return round_to_format(a.negative, big + small, k);
    if (big >= small) return round_to_format(a.negative, big - small, k);
    return round_to_format(b.negative, small - big, k);
}

Outcome exact_multiply(Number a, Number b) {
    if (a.exp == 0 || b.exp == 0) return {};
    return round_to_format(a.negative != b.negative, u128(a.man) * b.man,
                           a.exp + b.exp - 2 * (128 + 32));
}

Outcome exact_divide(Number a, Number b) {
    if (a.exp == 0) return {};
    const u128 dividend = u128(a.man) << 64;
    const u128 q = dividend / b.man;
    const bool rest = dividend % b.man != 0;
    return round_to_format(a.negative != b.negative, (q << 1) | rest, a.exp - b.exp - 64 - 1);
}

// The machine, and calls of the firmware's routines by name.
class FloatMachine {
  public:
    FloatMachine()
        : overflow_(address_of("OVERFLOW")), division_by_zero_(address_of("DIVISION_BY_ZERO")) {}

    uint16_t address_of(const std::string& name) {
        if (const auto address = firmware_symbol(s_.machine(), name)) return *address;
        ADD_FAILURE() << "no routine " << name;
        return 0;
    }

    // Runs the routine with X and A:B until it returns: false when it stopped at
    // ?OVERFLOW ERROR instead.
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
    test::BasicSession s_;
    uint16_t overflow_, division_by_zero_;
};

Number num(long double v) {
    return from_long_double(v);
}

constexpr uint32_t top = 0x80000000u;
const Number largest{255, 0xFFFFFFFFu, false};
const Number smallest{kSmallestExp, top, false};

// Operands where carries, alignment, cancellation and rounding have their hard cases.
std::vector<std::pair<Number, Number>> edge_pairs() {
    std::vector<std::pair<Number, Number>> pairs = {
        {num(0), num(0)},
        {num(0), num(-3)},
        {num(2.5), num(0)},
        {num(1), num(1)},
        {num(1), num(-1)},
        {num(-7), num(3)},
        {num(1), num(1.0L / 3)},
        {num(10), num(3)},
        {num(32767), num(-32768)},
        {{129, 0xFFFFFFFFu, false}, {97, top, false}}, // carries through every byte
        {{129, 0xFFFFFFFFu, false}, {98, top, false}}, // a tie just past the last place
        {{129, 0xFFFFFFFEu, false}, {97, top, false}}, // a tie that stays even
        {{129, top, false}, {97, 0xFFFFFFFFu, true}},  // borrow below a power of two
        {{129, top, false}, {140, top, true}},         // the right one is larger
        {{129, top | 1, false}, {129, top, true}},     // all but one bit cancel
        {{129, top, false}, {90, top | 1, true}},      // far below: sticky only
        {{200, 0xC0000000u, false}, {120, 0xAAAAAAABu, false}},
        {largest, largest},
        {largest, {255, 0xFFFFFFFFu, true}},
        {largest, {kSmallestExp, top, true}},
        {smallest, smallest},
        {smallest, {kSmallestExp, 0xFFFFFFFFu, true}},
        {smallest, {128, 0xC0000000u, false}},
        {{200, 0x9ABCDEF1u, true}, {60, 0x87654321u, false}},
        {{100, 0xFFFFFFFFu, false}, {156, 0xFFFFFFFFu, false}},
        {{kSmallestExp, 0xFFFFFFFFu, false}, {129, 0xFFFFFFFFu, false}}, // rounds up to a bigger exponent
        {{129, top | 1, false}, num(1.5)},                    // a product's tie, rounded up to even
        {{129, top | 3, false}, num(1.5)},                    // a product's tie, kept even
    };
    const size_t n = pairs.size();
    for (size_t i = 0; i < n; ++i) pairs.push_back({pairs[i].second, pairs[i].first});
    return pairs;
}

// Numbers with random mantissas; exponents near 128 where most arithmetic lives, or anywhere.
Number random_number(std::mt19937& rng, bool wide) {
    Number n;
    n.exp = wide ? static_cast<int>(rng() % 256) : 128 + static_cast<int>(rng() % 41) - 20;
    if (n.exp < kSmallestExp) return {};
    n.man = top | static_cast<uint32_t>(rng());
    // Short mantissas make ties and exact results likely.
    if (rng() % 4 == 0) n.man &= 0xFFFF0000u;
    n.negative = rng() & 1;
    return n;
}

using Exact = Outcome (*)(Number, Number);

void check_operation(const std::string& routine, Exact exact, bool negate_right = false) {
    FloatMachine fm;
    auto expect = [&](const Number& a, const Number& b) {
        Number right = b;
        if (negate_right && right.exp) right.negative = !right.negative;
        const Outcome want = exact(a, right);
        EXPECT_EQ(fm.binary(routine, a, b), want)
            << routine << " of " << show(a) << " and " << show(b);
    };
    for (const auto& [a, b] : edge_pairs())
        if (!(routine == "FP_DIVIDE" && b.exp == 0)) expect(a, b);
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        const bool wide = i % 2;
        const Number a = random_number(rng, wide);
        Number b = random_number(rng, wide);
        if (routine == "FP_DIVIDE" && b.exp == 0) b = num(3);
        expect(a, b);
        if (::testing::Test::HasFailure()) return; // one case is enough to show a fault
    }
}

TEST(Float, AddIsCorrectlyRounded) {
    check_operation("FP_ADD", exact_add);
}

TEST(Float, SubtractIsCorrectlyRounded) {
    check_operation("FP_SUBTRACT", exact_add, true);
}

TEST(Float, MultiplyIsCorrectlyRounded) {
    check_operation("FP_MULTIPLY", exact_multiply);
}

TEST(Float, DivideIsCorrectlyRounded) {
    check_operation("FP_DIVIDE", exact_divide);
}

TEST(Float, DivisionByZeroStopsWithItsError) {
    FloatMachine fm;
    EXPECT_THROW(fm.binary("FP_DIVIDE", num(1), num(0)), std::runtime_error);
    EXPECT_THROW(fm.binary("FP_DIVIDE", num(0), num(0)), std::runtime_error);
}

TEST(Float, LoadAndStoreKeepTheFiveBytes) {
    FloatMachine fm;
    for (const Number& n : {num(0), num(-1), largest, smallest, Number{77, 0xDEADBEEFu, true}}) {
        fm.put(0x4000, n);
        ASSERT_TRUE(fm.call("FP_LOAD", 0x4000));
        ASSERT_TRUE(fm.call("FP_STORE", 0x4020));
        EXPECT_EQ(fm.get(0x4020), n);
    }
}

TEST(Float, NegateTurnsTheSignButNotZeros) {
    FloatMachine fm;
    for (const long double v : {0.0L, 1.5L, -2.0L}) {
        fm.put(0x4000, num(v));
        ASSERT_TRUE(fm.call("FP_LOAD", 0x4000));
        ASSERT_TRUE(fm.call("FP_NEGATE"));
        ASSERT_TRUE(fm.call("FP_STORE", 0x4020));
        EXPECT_EQ(fm.get(0x4020), num(-v)) << static_cast<double>(v);
    }
}

TEST(Float, CompareOrdersSignsExponentsAndMantissas) {
    FloatMachine fm;
    const std::vector<Number> ordered = {{255, 0xFFFFFFFFu, true}, num(-2),  num(-1.5), num(-1),
                                         {kSmallestExp, top, true}, num(0),   smallest,  num(1),
                                         {129, top | 1, false},    num(1.5), num(2),    largest};
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            fm.put(0x4000, ordered[i]);
            fm.put(0x4008, ordered[j]);
            ASSERT_TRUE(fm.call("FP_LOAD", 0x4000));
            ASSERT_TRUE(fm.call("FP_COMPARE", 0x4008));
            const int want = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(static_cast<int8_t>(fm.machine().cpu.a), want) << i << " " << j;
        }
}

TEST(Float, IntegersConvertExactlyBothWays) {
    FloatMachine fm;
    for (int v = -32768; v <= 32767; v += (v > -300 && v < 300) ? 1 : 97) {
        ASSERT_TRUE(fm.call("FP_FROM_INT", 0, static_cast<uint16_t>(v)));
        ASSERT_TRUE(fm.call("FP_STORE", 0x4020));
        ASSERT_EQ(fm.get(0x4020), num(v)) << v;
        ASSERT_TRUE(fm.call("FP_TO_INT"));
        const Machine& m = fm.machine();
        ASSERT_EQ(static_cast<int16_t>(m.cpu.a << 8 | m.cpu.b), v);
    }
}

TEST(Float, ToIntegerTruncatesTowardsZeroAndRefusesWhatDoesNotFit) {
    struct Case {
        long double value;
        std::optional<int> want; // none: ?OVERFLOW ERROR
    };
    const Case cases[] = {
        {0.999999L, 0},
        {-0.5L, 0},
        {1e-30L, 0},
        {2.75L, 2},
        {-2.75L, -2},
        {32767.9L, 32767},
        {-32768.5L, -32768},
        {32768, std::nullopt},
        {-32769, std::nullopt},
        {65536, std::nullopt},
        {-65535, std::nullopt},
        {1e30L, std::nullopt},
    };
    FloatMachine fm;
    for (const Case& c : cases) {
        fm.put(0x4000, num(c.value));
        ASSERT_TRUE(fm.call("FP_LOAD", 0x4000));
        const bool returned = fm.call("FP_TO_INT");
        const Machine& m = fm.machine();
        if (!c.want) {
            EXPECT_FALSE(returned) << static_cast<double>(c.value);
        } else {
            ASSERT_TRUE(returned) << static_cast<double>(c.value);
            EXPECT_EQ(static_cast<int16_t>(m.cpu.a << 8 | m.cpu.b), *c.want)
                << static_cast<double>(c.value);
        }
    }
}

} // namespace
} // namespace tolvex

namespace tolvex {
namespace {

// The nearest number to a decimal text: long double reads it correctly rounded to 64 bits,
// close enough that the rounding to 32 is the correct one for these texts.
Number nearest(const std::string& text) {
    return from_long_double(std::strtold(text.c_str(), nullptr));
}

// How many last places apart two numbers of the same sign are.
long long places_apart(const Number& a, const Number& b) {
    auto scaled = [](const Number& n) {
        return n.exp == 0 ? 0LL : (long long)n.exp << 31 | (n.man & 0x7FFFFFFF);
    };
    return std::llabs(scaled(a) - scaled(b));
}

TEST(Float, TextReadsAsTheNearestNumber) {
    struct Case {
        std::string text;
        int taken;
        int places; // how far off: 0 (correctly rounded) with up to 9 digits and one power of
                    // ten within 10^13; more digits or a bigger power round again
    };
    const Case cases[] = {
        {"0", 1, 0},
        {"1", 1, 0},
        {"007", 3, 0},
        {"0.1", 3, 0},
        {".5", 2, 0},
        {"3.", 2, 0},
        {"0.333333333", 11, 0},
        {"999999999", 9, 0},
        {"1234567891", 10, 0},
        {"4294967295", 10, 5}, // the 10th digit rounds the first 9
        {"4294967296", 10, 5},
        {"123456789012345", 15, 3}, // digits past the 10th are dropped
        {"1E9", 3, 0},
        {"1E+10", 5, 0},
        {"1.5E-07", 7, 0},
        {"2.5e3", 3, 0}, // only a capital E
        {"12.5E", 4, 0}, // an E without digits is not the number's
        {"6E-", 1, 0},
        {"1.2.3", 3, 0},
        {"16777217", 8, 0},
        {"3.14159265", 10, 0},
        {"1E38", 4, 3},
        {"1.70141183E38", 13, 3},
        {"1E-38", 5, 3},
        {"5.87747175E-39", 14, 3},
        {"0.000000000000000000001", 23, 3},
        {"0E99", 4, 0},
    };
    FloatMachine fm;
    for (const Case& c : cases) {
        int taken = -1;
        const auto got = fm.from_text(c.text, &taken);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(taken, c.taken) << c.text;
        const Number want = nearest(c.text.substr(0, c.taken));
        EXPECT_LE(places_apart(*got, want), c.places) << c.text << ": " << show(*got);
    }
}

TEST(Float, TextOutOfRangeOverflowsOrIsZero) {
    FloatMachine fm;
    EXPECT_FALSE(fm.from_text("1.8E38"));
    EXPECT_FALSE(fm.from_text("1E39"));
    EXPECT_FALSE(fm.from_text("1E200"));
    EXPECT_EQ(fm.from_text("1E-40"), num(0));
    EXPECT_EQ(fm.from_text("1E-200"), num(0));
}

TEST(Float, NumbersPrintInTheirShortForms) {
    struct Case {
        Number value;
        std::string text;
    };
    const Case cases[] = {
        {num(0), "0"},
        {num(1), "1"},
        {num(-1), "-1"},
        {num(32767), "32767"},
        {num(100000000), "100000000"},
        {num(999999999), "999999999"},
        {num(1e9L), "1E+09"},
        {num(1e10L), "1E+10"},
        {num(1234567890), "1.23456789E+09"},
        {num(1.0L / 3), "0.333333333"},
        {num(2.0L / 3), "0.666666667"},
        {num(-2.0L / 3), "-0.666666667"},
        {num(0.1L), "0.1"},
        {num(0.5L), "0.5"},
        {num(123.456L), "123.456"},
        {num(-2.5L), "-2.5"},
        {num(0.01L), "0.01"},
        {num(0.0123L), "0.0123"},
        {num(0.001L), "1E-03"},
        {num(1.5e-7L), "1.5E-07"},
        {num(1e38L), "1E+38"},
        {num(1e-38L), "1E-38"},
        {num(-1e-38L), "-1E-38"},
        {largest, "1.70141183E+38"},
        {smallest, "5.87747175E-39"},
    };
    FloatMachine fm;
    for (const Case& c : cases) EXPECT_EQ(fm.to_text(c.value), c.text) << show(c.value);
    // Every power of ten in range: plain from 0.01 to 1E8, else 1E+nn or 1E-nn.
    for (int p = -38; p <= 38; ++p) {
        char e_form[16];
        std::snprintf(e_form, sizeof e_form, "1E%c%02d", p < 0 ? '-' : '+', std::abs(p));
        std::string want = e_form;
        if (p >= 0 && p <= 8) want = "1" + std::string(p, '0');
        if (p == -1) want = "0.1";
        if (p == -2) want = "0.01";
        EXPECT_EQ(fm.to_text(num(std::pow(10.0L, p))), want) << p;
    }
}

// Nine digits are as many as any 32-bit mantissa keeps apart, so a nine-digit text comes
// back unchanged; and a number's text holds its nine digits correctly rounded.
TEST(Float, TextRoundTrips) {
    FloatMachine fm;
    std::mt19937 rng(99);
    for (int i = 0; i < 3000; ++i) {
        const Number n = random_number(rng, true);
        const std::string text = fm.to_text(n);
        const long double value =
            (n.negative ? -1.0L : 1.0L) * std::ldexp(static_cast<long double>(n.man), n.exp - 160);
        char host[40];
        std::snprintf(host, sizeof host, "%.8Le", value);
        // Past 10^13 the number scales to its digits in more than one rounded step: the last
        // digit may then be one off where the true digits lie near half-way.
        const long double printed = std::strtold(text.c_str(), nullptr);
        const long double nearest9 = std::strtold(host, nullptr);
        const long double a = std::fabs(value);
        if (a >= 1e-5L && a < 1e21L)
            ASSERT_EQ(printed, nearest9) << show(n) << " printed " << text;
        else
            ASSERT_LE(std::fabs(printed - nearest9),
                      1.01L * std::pow(10.0L, std::floor(std::log10(a)) - 8))
                << show(n) << " printed " << text;
        const std::string magnitude = text[0] == '-' ? text.substr(1) : text;
        const auto back = fm.from_text(magnitude);
        ASSERT_TRUE(back) << text;
        Number again = *back;
        if (again.exp) again.negative = n.negative;
        ASSERT_EQ(fm.to_text(again), text) << show(n);
    }
}

} // namespace
} // namespace tolvex
