// BASIC 14K's floating point routines, called one at a time on a started machine and
// checked against the same operation done exactly on the host and rounded to the format.
#include "firmware/float_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace tolvex {
namespace {

using test::FloatMachine;
using test::from_long_double;
using test::largest;
using test::num;
using test::Number;
using test::Outcome;
using test::round_to_format;
using test::show;
using test::smallest;
using test::top;
using test::u128;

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
        {largest, {test::kSmallestExp, top, true}},
        {smallest, smallest},
        {smallest, {test::kSmallestExp, 0xFFFFFFFFu, true}},
        {smallest, {128, 0xC0000000u, false}},
        {{200, 0x9ABCDEF1u, true}, {60, 0x87654321u, false}},
        {{100, 0xFFFFFFFFu, false}, {156, 0xFFFFFFFFu, false}},
        {{test::kSmallestExp, 0xFFFFFFFFu, false}, {129, 0xFFFFFFFFu, false}}, // rounds up to a bigger exponent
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
    if (n.exp < test::kSmallestExp) return {};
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
                                         {test::kSmallestExp, top, true}, num(0),   smallest,  num(1),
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
