// The texts of the About box, by control id.
#pragma once

#include <string>
#include <vector>

namespace tolvex {

struct Machine;

struct AboutControlText {
    int id;
    std::string text;
};

struct AboutBoxTexts {
    std::string title;
    std::vector<AboutControlText> controls; // the group boxes, labels and the OK button (id 1)
};

// In the machine's current language, with the version text in the version box's title.
AboutBoxTexts about_box_texts(const Machine& m);

} // namespace tolvex
