#include "app/about_box.h"

#include "app/message_table.h"
#include "machine/machine.h"

namespace tolvex {

namespace {

struct AboutControl {
    int id;
    int row;
};

constexpr AboutControl about_controls[] = {
    {700, 2}, // version group box
    {702, 3}, // what the program is
    {703, 4}, // authors and documentation
    {704, 5}, // licence group box
    {705, 6}, // licence
};

constexpr int ok_button = 1;

} // namespace

AboutBoxTexts about_box_texts(const Machine& m) {
    AboutBoxTexts texts{std::string(msg(m, 1)), {}};
    // Only the version box's row carries a "%s".
    for (const AboutControl& c : about_controls)
        texts.controls.push_back({c.id, with_value(msg(m, c.row), m.version_text)});
    texts.controls.push_back({ok_button, "&OK"});
    return texts;
}

} // namespace tolvex
