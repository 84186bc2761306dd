// The program's version: its build date written year.month.day, such as 2016.03.07.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

struct Machine;

// The version text of a build date given as "Mmm dd yyyy" (English month abbreviation, day
// with a blank before days 1 to 9), for example "Mar  7 2016" gives "2016.03.07". Nothing for
// a text not in that form.
std::optional<std::string> make_version_text(std::string_view build_date);

// Sets the machine's version text from the date this program was built.
void make_version_text(Machine& m);

} // namespace tolvex
