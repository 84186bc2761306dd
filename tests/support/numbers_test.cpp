/*
 * Runs a table of texts through parse_number with 0xFFFF as the largest value allowed, then tries
 * the 64-bit maximum.
 */
#include "support/numbers.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(ParseNumber, TakesDecimalAndBothHexFormsAndNothingElse) {
    const std::pair<const char*, std::optional<uint64_t>> cases[] = {
        {"8192", 8192},    {"0x2000", 8192},      {"0X2000", 8192},  {"$2000", 8192},
        {"$ffff", 0xFFFF}, {"0", 0},              {"65535", 65535},  {"65536", std::nullopt},
        {"$10000", std::nullopt}, {"", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"12a", std::nullopt}, {"0x12g", std::nullopt}, {"1e3", std::nullopt},
        {"$-1", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    // The limit itself is accepted: 65535 passes and 65536 gives nullopt. The 23-digit text
    // exceeds 64 bits, so it must be refused, not wrapped round to a small value.
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_number(text, 0xFFFF), value) << text;
    EXPECT_EQ(parse_number("18446744073709551615", UINT64_MAX), UINT64_MAX);
}

} // namespace
} // namespace tolvex
