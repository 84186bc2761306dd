// BASIC 14K's functions of a number, called one at a time on a started machine: INT and SQR
// against their exact results, the others against the host's long double functions of the
// same number, to within a unit of the 8th significant digit.
#include "firmware/float_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using test::FloatMachine;
using test::largest;
using test::num;
using test::Number;
using test::Outcome;
using test::round_to_format;
using test::show;
using test::smallest;
using test::top;
using test::u128;

// A number is its 32-bit mantissa times 2^(exp-160), and exponent 0 means zero whatever the
// mantissa holds. Exponent 128 with mantissa 0xFFFFFFFF is 1 - 2^-32, for example.
long double value(const Number& n) {
    if (n.exp == 0) return 0;
    return (n.negative ? -1.0L : 1.0L) * std::ldexp(static_cast<long double>(n.man), n.exp - 160);
}

// How far `got` is from `want`, in units of want's 8th significant digit.
long double digits_off(long double got, long double want) {
    // The logarithm of zero has no finite value, so a wanted zero is handled first: an exact zero
    // is 0 units off, anything else is infinitely far and fails whatever limit the caller sets.
    if (want == 0) return got == 0 ? 0 : INFINITY;
    // For want = 1234.5 the floor of the logarithm is 3, so the unit is 10^-4, the 8th digit of
    // 1234.5000.
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(want))) - 7);
    return std::fabs(got - want) / unit;
}

using HostFunction = long double (*)(long double);

// The routine on each argument, each within a unit of the 8th digit of the host's value.
void check_accuracy(const std::string& routine, HostFunction host,
                    const std::vector<long double>& arguments) {
    // One machine serves the whole list, so state left behind by one call can show up in the next.
    FloatMachine fm;
    for (const long double a : arguments) {
        // The host gets the rounded argument, value(x), and not a itself. Otherwise the rounding
        // of the argument would count as an error of the routine, and near a zero or a pole it
        // would swamp the result.
        const Number x = num(a);
        const Outcome got = fm.unary(routine, x);
        // An overflow leaves no value to compare, so the check ends here. ASSERT returns from this
        // function alone; the calling test goes on to its next list.
        ASSERT_FALSE(got.overflow) << routine << " of " << show(x);
        const long double want = host(value(x));
        EXPECT_LE(digits_off(value(got.value), want), 1.0L)
            << routine << " of " << show(x) << " is " << show(got.value) << ", not "
            << static_cast<double>(want);
    }
}

// Multiples of pi/2, where the reduction cancels most of the argument, and their neighbours.
std::vector<long double> around_quarter_turns() {
    // Even k bring the sine and tangent close to zero, odd k the cosine. At k = 60000 the argument
    // is about 94248, where 32-bit mantissas lie 2^-15 apart, so with d = 0 the small result comes
    // from the rounding of the argument alone.
    std::vector<long double> xs;
    for (const int k : {1, 2, 3, 4, 5, 7, 8, 63, 64, -1, -2, -3, -64, 1000, 20000, 60000})
        for (const long double d : {0.0L, 1e-6L, -0.3L}) xs.push_back(k * M_PIl / 2 + d);
    return xs;
}

// 0.785 and 0.786 lie on either side of pi/4 (0.785398), in both signs for the upper one. The
// sizes stay far below the 1.1e9 that the domain test expects to be refused.
const std::vector<long double> angles = {
    0, 1e-30L, 1e-10L, -1e-5L, 0.1L,  0.5L, 0.785L, 0.786L, -0.786L, 1,    2,          -2.5L,
    3, 5,      10,     -10,    33.3L, 50,   99.9,   100,    -100,    1000, 12345.678L, 99999.5L,
};

TEST(Math, SineWithinAUnitOfTheEighthDigit) {
    // The lambda picks the long double overload of std::sin and, having no capture, converts to a
    // HostFunction.
    check_accuracy(
        "FP_SIN", [](long double x) { return std::sin(x); }, angles);
    check_accuracy(
        "FP_SIN", [](long double x) { return std::sin(x); }, around_quarter_turns());
}

TEST(Math, CosineWithinAUnitOfTheEighthDigit) {
    check_accuracy(
        "FP_COS", [](long double x) { return std::cos(x); }, angles);
    check_accuracy(
        "FP_COS", [](long double x) { return std::cos(x); }, around_quarter_turns());
}

// A rounded pi/2 is not quite the pole, so the host's tangent is huge but finite and can still be
// compared by digits.
TEST(Math, TangentWithinAUnitOfTheEighthDigit) {
    check_accuracy(
        "FP_TAN", [](long double x) { return std::tan(x); }, angles);
    // Next to the poles, where the result is the reciprocal of a tiny remainder.
    check_accuracy("FP_TAN", [](long double x) { return std::tan(x); },
                   {M_PIl / 2, -M_PIl / 2, 1.5707L, 3 * M_PIl / 2, 101 * M_PIl / 2});
}

TEST(Math, ArctangentWithinAUnitOfTheEighthDigit) {
    // The list has pairs around tan(pi/12), 0.267949, and around 1, values next to tan(pi/6) and
    // tan(5*pi/12), and both ends of the format. An arctangent may change its reduction at such
    // points, and a jump there would show.
    check_accuracy("FP_ATN", [](long double x) { return std::atan(x); },
                   {0,
                    1e-30L,
                    1e-5L,
                    0.1L,
                    -0.2L,
                    0.26794L,
                    0.26796L,
                    0.5L,
                    0.57735L,
                    0.9999L,
                    1,
                    -1,
                    1.0001L,
                    2,
                    3.7320508L,
                    -10,
                    1000,
                    1e10L,
                    1e38L,
                    -1e38L,
                    value(largest),
                    value(smallest)});
}

TEST(Math, LogarithmWithinAUnitOfTheEighthDigit) {
    // Next to 1 the logarithm is tiny, about -2.3e-10 here, yet its 8th significant digit still
    // counts. A result formed by subtracting two larger numbers would have lost those digits.
    const long double just_below_one = value({128, 0xFFFFFFFFu, false});
    const long double just_above_one = value({129, top | 1, false});
    // The arguments built from this differ by about 1.4e-9, while numbers of the format between
    // 0.5 and 1 are 2^-32 apart, so they stay distinct after rounding.
    const long double root_half = std::sqrt(0.5L);
    check_accuracy("FP_LOG", [](long double x) { return std::log(x); },
                   {value(smallest),
                    1e-30L,
                    0.001L,
                    0.5L,
                    root_half * (1 - 1e-9L),
                    root_half * (1 + 1e-9L),
                    0.9L,
                    0.999999L,
                    just_below_one,
                    1,
                    just_above_one,
                    1.0000001L,
                    1.414L,
                    1.5L,
                    2,
                    M_El,
                    10,
                    1000,
                    1e30L,
                    value(largest)});
}

TEST(Math, ExponentialWithinAUnitOfTheEighthDigit) {
    // 0.3465 and 0.3466 lie on either side of half of ln 2. The largest argument, 88.029, is just
    // under 127 ln 2 = 88.0297, where the result would reach 2^127 and overflow.
    check_accuracy("FP_EXP", [](long double x) { return std::exp(x); },
                   {0,    1e-30L, 1e-10L, -1e-10L, 0.3465L, 0.3466L, -0.3466L,
                    0.5L, 1,      -1,     2,       M_LN2l,  10,      -10,
                    50,   -50,    88,     -88,     88.029L, -87.33L});
}

// Underflow is not an error: e^-89 is about 2.2e-39, below the smallest number 2^-127, about
// 5.9e-39, and the call must return a plain default Outcome.
TEST(Math, ExponentialBelowTheSmallestNumberIsZero) {
    FloatMachine fm;
    for (const long double x : {-89.0L, -200.0L, -1e30L})
        EXPECT_EQ(fm.unary("FP_EXP", num(x)), Outcome{}) << static_cast<double>(x);
}

// The square root of n, exactly, rounded to the format: the integer root of the mantissa
// made even in its power of two and 64 bits longer, and whether a remainder is left.
Number exact_root(const Number& n) {
    if (n.exp == 0) return {};
    int k = n.exp - 160;
    // The 64 extra bits give the root 32 more. A mantissa with its top bit set leads to a root of
    // at least 48 bits, well over the 32 the format keeps, so rounding has real bits to work on.
    u128 radicand = u128(n.man) << 64;
    k -= 64;
    // The power of two must be even to be halved exactly. For 1, k is -31 and then -95, so the
    // radicand doubles to 2^96 and k becomes -96: root 2^48 times 2^-48 is 1 again. A negative odd
    // k leaves -1, which also counts as true.
    if (k % 2) {
        radicand <<= 1;
        --k;
    }
    // The radicand can have 97 bits, more than a long double may hold, so this root is an
    // estimate. The two loops below move it to the exact integer floor.
    auto root = static_cast<u128>(std::sqrt(static_cast<long double>(radicand)));
    while (root * root > radicand) --root;
    while ((root + 1) * (root + 1) <= radicand) ++root;
    // The remainder goes in as one extra lowest bit, which is why the power drops by one. It lets
    // the rounding tell an exact half from slightly more than a half.
    return round_to_format(false, root << 1 | (root * root != radicand), k / 2 - 1).value;
}

TEST(Math, SquareRootIsCorrectlyRounded) {
    FloatMachine fm;
    std::vector<Number> numbers = {num(0),
                                   num(1),
                                   num(2),
                                   num(4),
                                   num(0.25L),
                                   num(10),
                                   num(1e9L),
                                   largest,
                                   smallest,
                                   {129, top | 1, false},
                                   {128, 0xFFFFFFFFu, false},
                                   {200, 0xC0000000u, false}};
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(77);
    // Exponents run from 2 to 255, odd and even alike, so both paths through exact_root are used.
    // Setting the top bit keeps the mantissa normalized.
    for (int i = 0; i < 1000; ++i)
        numbers.push_back({2 + static_cast<int>(rng() % 254), top | static_cast<uint32_t>(rng())});
    for (const Number& n : numbers) {
        ASSERT_EQ(fm.unary("FP_SQR", n), Outcome{exact_root(n)}) << show(n);
    }
}

// INT goes down and not toward zero: -0.5 gives -1, and even -1e-30 gives -1. Large values such as
// 1e20 have no fraction bits left and must come back unchanged.
TEST(Math, IntIsTheFloorExactly) {
    struct Case {
        long double x, floor;
    };
    const Case cases[] = {
        {0, 0},
        {0.5L, 0},
        {-0.5L, -1},
        {1e-30L, 0},
        {-1e-30L, -1},
        {1, 1},
        {-1, -1},
        {1.5L, 1},
        {-1.5L, -2},
        {-2.5L, -3},
        {2.75L, 2},
        {-3, -3},
        {123456.789L, 123456},
        {-123456.789L, -123457},
        {1073741824.5L, 1073741824}, // the last place is a half
        {-1073741824.5L, -1073741825},
        {-2147483647.5L, -2147483648}, // down to the next power of two
        {4294967295, 4294967295},
        {1e20L, 1e20L},
        {-1e30L, -1e30L},
    };
    FloatMachine fm;
    for (const Case& c : cases)
        EXPECT_EQ(fm.unary("FP_FLOOR", num(c.x)), Outcome{num(c.floor)})
            << static_cast<double>(c.x);
    std::mt19937 rng(5);
    for (int i = 0; i < 1000; ++i) {
        // Exponents run from 120 to 164. Up to 128 the number is below 1 in size, so the floor is
        // 0 or -1; from 160 on it is already whole; between them the mantissa holds both parts.
        const Number n{120 + static_cast<int>(rng() % 45), top | static_cast<uint32_t>(rng()),
                       static_cast<bool>(rng() & 1)};
        ASSERT_EQ(fm.unary("FP_FLOOR", n), Outcome{num(std::floor(value(n)))}) << show(n);
    }
}

// These compare for equality, not by digits. 3^20 = 3486784401 is still below 2^32 and so fits the
// mantissa, and -1 to the 32767th checks that an odd exponent keeps the sign.
TEST(Math, WholePowersAreExactWhereTheyFit) {
    struct Case {
        long double base, exponent, power;
    };
    const Case cases[] = {
        {2, 10, 1024},
        {-2, 3, -8},
        {-2, 4, 16},
        {2, -10, 1.0L / 1024},
        {0.5L, 127, value(smallest)},
        {2, 126, std::ldexp(1.0L, 126)},
        {3, 20, 3486784401.0L},
        {10, 9, 1e9L},
        {1.5L, 2, 2.25L},
        {-1, 32767, -1},
        {-1, -32767, -1},
        {7, 0, 1},
        {0, 0, 1},
        {0, 5, 0},
    };
    FloatMachine fm;
    for (const Case& c : cases)
        EXPECT_EQ(fm.binary("FP_POWER", num(c.base), num(c.exponent)), Outcome{num(c.power)})
            << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent);
}

TEST(Math, OtherPowersGoThroughTheLogarithm) {
    struct Case {
        long double base, exponent;
        long double digits; // how far off, in units of the 8th digit: the last place of the
                            // logarithm, times the exponent, grows with |y ln x|
    };
    // The limit follows |y ln x|: 1e10^0.3 has 6.9 and gets 1 unit, 2^100.5 has 69.7 and gets 3.
    // The whole exponents 40001 and -40000 also check that the sign of a negative base follows odd
    // and even beyond 32767.
    const Case cases[] = {
        {2, 0.5L, 1},          {8, 1.0L / 3, 1}, {10, 2.5L, 1},       {0.3L, -1.7L, 1},
        {10, 0.1L, 1},         {0, 0.5L, 0},     {1e10L, 0.3L, 1},    {2, 100.5L, 3},
        {7, -40.25L, 3},       {10, 37.5L, 3},   {1.0001L, 40000, 1}, {-1.0001L, 40001, 1},
        {-1.0001L, -40000, 1},
    };
    FloatMachine fm;
    for (const Case& c : cases) {
        const Outcome got = fm.binary("FP_POWER", num(c.base), num(c.exponent));
        // Both operands are rounded before the host uses them. An error of 2^-32 in 1.0001 grows
        // about 40000 times in the power, which would be hundreds of units of the 8th digit.
        const long double want = std::pow(value(num(c.base)), value(num(c.exponent)));
        EXPECT_LE(digits_off(value(got.value), want), c.digits)
            << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent) << " is "
            << show(got.value);
    }
}

TEST(Math, ArgumentsOutOfTheDomainStopWithTheirErrors) {
    struct Case {
        std::string routine;
        long double a, b;
        std::string error;
    };
    // Several cases sit just past a limit tested elsewhere: 88.03 against 88.029 for FP_EXP, and
    // 2^127 against 2^126 for FP_POWER. Zero to a negative power is tried with whole, fractional
    // and very large exponents.
    const Case cases[] = {
        {"FP_SQR", -1, 0, "illegal quantity"},
        {"FP_LOG", 0, 0, "illegal quantity"},
        {"FP_LOG", -1, 0, "illegal quantity"},
        {"FP_SIN", 1.1e9L, 0, "illegal quantity"},
        {"FP_COS", -1.1e9L, 0, "illegal quantity"},
        {"FP_TAN", 1e30L, 0, "illegal quantity"},
        {"FP_EXP", 100, 0, "overflow"},
        {"FP_EXP", 88.03L, 0, "overflow"},
        {"FP_EXP", 1e30L, 0, "overflow"},
        {"FP_POWER", 0, -1, "division by zero"},
        {"FP_POWER", 0, -0.5L, "division by zero"},
        {"FP_POWER", 0, -40000, "division by zero"},
        {"FP_POWER", -8, 1.0L / 3, "illegal quantity"},
        {"FP_POWER", 2, 127, "overflow"},
        {"FP_POWER", 10, 38.5L, "overflow"},
    };
    FloatMachine fm;
    for (const Case& c : cases) {
        // A routine that returns normally leaves "none" here, so the comparison fails with a
        // readable text.
        std::string error = "none";
        try {
            // FP_POWER alone takes two operands; b is a filler 0 for the others. Overflow comes
            // back as a flag in the Outcome, the other errors as an exception whose text is
            // compared.
            const Outcome o = c.routine == "FP_POWER" ? fm.binary(c.routine, num(c.a), num(c.b))
                                                      : fm.unary(c.routine, num(c.a));
            if (o.overflow) error = "overflow";
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.routine << " of " << static_cast<double>(c.a);
    }
}

} // namespace
} // namespace tolvex
