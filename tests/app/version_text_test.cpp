/*
 * Checks the conversion of a compiler build date such as "Mar  7 2016" into the version text
 * "2016.03.07". One table covers the twelve months and another holds malformed texts, both run
 * through the same parameterized test; a last test checks the overload that stores the text in a
 * machine.
 */
#include "app/version_text.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

struct DateCase {
    const char* build_date;
    const char* version; // nullptr: not a build date
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << "\"" << c.build_date << "\"";
}

class VersionText : public testing::TestWithParam<DateCase> {};

TEST_P(VersionText, IsYearMonthDay) {
    const DateCase c = GetParam();
    const std::optional<std::string> version = make_version_text(c.build_date);
    // The message dereferences version only when the expectation fails, which is exactly when it
    // holds a value.
    if (c.version == nullptr)
        EXPECT_FALSE(version.has_value()) << *version;
    else
        EXPECT_EQ(version, c.version);
}

// The compiler's __DATE__ pads a one-digit day with a space, so both day widths occur here and
// must come out as two digits.
INSTANTIATE_TEST_SUITE_P(
    Months, VersionText,
    testing::Values(DateCase{"Jan  1 2016", "2016.01.01"}, DateCase{"Feb 29 2016", "2016.02.29"},
                    DateCase{"Mar  7 2016", "2016.03.07"}, DateCase{"Apr 10 2017", "2017.04.10"},
                    DateCase{"May  9 2018", "2018.05.09"}, DateCase{"Jun 30 2019", "2019.06.30"},
                    DateCase{"Jul  4 2020", "2020.07.04"}, DateCase{"Aug 15 2021", "2021.08.15"},
                    DateCase{"Sep  1 2022", "2022.09.01"}, DateCase{"Oct 31 2023", "2023.10.31"},
                    DateCase{"Nov 11 2024", "2024.11.11"}, DateCase{"Dec 31 2015", "2015.12.31"}));

// Texts that are not a build date give no version rather than a wrong one.
INSTANTIATE_TEST_SUITE_P(
    NotADate, VersionText,
    testing::Values(DateCase{"", nullptr}, DateCase{"Mar 7 2016", nullptr},
                    DateCase{"Mar  7 2016 ", nullptr}, DateCase{"mar  7 2016", nullptr},
                    DateCase{"anF  7 2016", nullptr}, DateCase{"Xyz  7 2016", nullptr},
                    DateCase{"Mar 0x 2016", nullptr}, DateCase{"Mar  7 20a6", nullptr},
                    DateCase{"??? ?? ????", nullptr}));

TEST(VersionText, MachineGetsTheBuildDateOfThisProgram) {
    test::TestMachine t;
    make_version_text(*t);
    EXPECT_EQ(t->version_text, make_version_text(__DATE__));
    // Stops the test on a wrong length, so the indexes 4 and 7 below stay in range.
    ASSERT_EQ(t->version_text.size(), 10u);
    EXPECT_EQ(t->version_text[4], '.');
    EXPECT_EQ(t->version_text[7], '.');
}

} // namespace
} // namespace tolvex
