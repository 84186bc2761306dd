// Every text the program shows, in French and in English, by message row.
#pragma once

#include "state/machine.h"
#include "state/message_row.h"
#include "state/settings.h"

#include <span>
#include <string>
#include <string_view>

namespace tolvex {

struct MessageTexts {
    MessageRow row;
    std::string french;
    std::string english;
};

// Every row that has texts, in row order; rows that no window shows have none.
std::span<const MessageTexts> message_texts();

// The text of `row` in `language`; empty for a row without texts.
std::string_view msg(Language language, MessageRow row);
// The same in the machine's current language.
std::string_view msg(const Machine& m, MessageRow row);

// `text` with its first "%s" replaced by `value`; texts that carry a "%s" are format strings
// whose value the window showing them supplies.
std::string with_value(std::string_view text, std::string_view value);

} // namespace tolvex
