#include "app/version_text.h"

#include "state/machine.h"

namespace tolvex {

namespace {

constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::string> make_version_text(std::string_view build_date) {
    if (build_date.size() != 11 || build_date[3] != ' ' || build_date[6] != ' ')
        return std::nullopt;
    const std::size_t month_at = months.find(build_date.substr(0, 3));
    if (month_at == std::string_view::npos || month_at % 3 != 0) return std::nullopt;
    const int month = static_cast<int>(month_at / 3) + 1;

    const char day_tens = build_date[4] == ' ' ? '0' : build_date[4];
    const char day_units = build_date[5];
    const std::string_view year = build_date.substr(7, 4);
    if (!is_digit(day_tens) || !is_digit(day_units)) return std::nullopt;
    for (char c : year)
        if (!is_digit(c)) return std::nullopt;

    std::string text(year);
    text += '.';
    text += static_cast<char>('0' + month / 10);
    text += static_cast<char>('0' + month % 10);
    text += '.';
    text += day_tens;
    text += day_units;
    return text;
}

void make_version_text(Machine& m) {
    // A compiler always gives its date in this form; should one not, the date as it stands
    // still says when the program was built.
    m.version_text = make_version_text(__DATE__).value_or(__DATE__);
}

} // namespace tolvex
