// The golden programs accuracy_*.bas print a table of functions, a row per argument. Each
// printed value must be within a unit of the 8th significant digit of the host's value of
// the same function of the argument as the machine holds it, so that a table accepted into
// tests/programs stays right and not only the same.
#include "firmware/float_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

using HostFunction = long double (*)(long double);

struct Table {
    const char* program;
    std::vector<HostFunction> columns; // the functions after the argument, left to right
};

void PrintTo(const Table& table, std::ostream* os) {
    *os << table.program;
}

long double value(const test::Number& n) {
    if (n.exp == 0) return 0;
    return (n.negative ? -1.0L : 1.0L) * std::ldexp(static_cast<long double>(n.man), n.exp - 160);
}

// How far `got` is from `want`, in units of want's 8th significant digit.
long double digits_off(long double got, long double want) {
    if (want == 0) return got == 0 ? 0 : INFINITY;
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(want))) - 7);
    return std::fabs(got - want) / unit;
}

std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows the program printed: those between RUN and the READY after them.
Lines table_rows(const Lines& screen) {
    Lines rows;
    bool running = false;
    for (const std::string& row : screen) {
        if (row == "RUN")
            running = true;
        else if (row == "READY" && running)
            break;
        else if (running)
            rows.push_back(row);
    }
    return rows;
}

class PrintedAccuracy : public ::testing::TestWithParam<Table> {};

TEST_P(PrintedAccuracy, EachValueIsWithinAUnitOfTheEighthDigit) {
    const Table& table = GetParam();
    const std::string listing = text_of(std::string(TOLVEX_PROGRAMS_DIR "/") + table.program);
    ASSERT_FALSE(listing.empty()) << table.program;
    BasicSession s;
    s.type(listing);
    const Lines rows = table_rows(s.text());
    EXPECT_EQ(rows.size(), 12u);
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        std::istringstream fields(row);
        std::string argument;
        fields >> argument;
        // The argument as the machine holds it: its printed text read back to the format.
        const long double x =
            value(test::from_long_double(std::strtold(argument.c_str(), nullptr)));
        for (const HostFunction f : table.columns) {
            std::string printed;
            ASSERT_TRUE(fields >> printed);
            EXPECT_LE(digits_off(std::strtold(printed.c_str(), nullptr), f(x)), 1.0L) << printed;
        }
        EXPECT_FALSE(fields >> argument) << "a column too many";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, PrintedAccuracy,
                         ::testing::Values(Table{"accuracy_sin_cos_tan.bas",
                                                 {[](long double x) { return std::sin(x); },
                                                  [](long double x) { return std::cos(x); },
                                                  [](long double x) { return std::tan(x); }}},
                                           Table{"accuracy_log_sqr.bas",
                                                 {[](long double x) { return std::log(x); },
                                                  [](long double x) { return std::sqrt(x); }}},
                                           Table{"accuracy_exp_atn.bas",
                                                 {[](long double x) { return std::exp(x); },
                                                  [](long double x) { return std::atan(x); }}}),
                         [](const ::testing::TestParamInfo<Table>& info) {
                             std::string name = info.param.program;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace tolvex
