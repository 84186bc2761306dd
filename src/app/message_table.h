// Every text the program shows, in French and in English, named by row number.
#pragma once

#include "app/settings.h"

#include <array>
#include <string>
#include <string_view>

namespace tolvex {

struct Machine;

inline constexpr int message_rows = 180;

struct MessageRow {
    std::string french;
    std::string english;
};

// Rows that no window shows are empty.
using MessageTable = std::array<MessageRow, message_rows>;

const MessageTable& message_table();

// The text of `row` in `language`; empty for a row outside the table, so a wrong number shows
// nothing rather than another row's text.
std::string_view msg(Language language, int row);
// The same in the machine's current language.
std::string_view msg(const Machine& m, int row);

// `text` with its first "%s" replaced by `value`; texts that carry a "%s" are format strings
// whose value the window showing them supplies.
std::string with_value(std::string_view text, std::string_view value);

} // namespace tolvex
