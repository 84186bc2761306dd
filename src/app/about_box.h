// The texts of the About box, by control id.
#pragma once

#include "state/machine.h"

#include <string>
#include <vector>

namespace tolvex {

enum AboutControl : int {
    about_ok = 1,
    about_version_group = 700, // its title carries the version text
    about_program = 702,
    about_authors = 703,
    about_licence_group = 704,
    about_licence = 705,
    about_release = 706, // the release version, beside the version text of the group's title
};

struct AboutControlText {
    AboutControl id;
    std::string text;
};

struct AboutBoxTexts {
    std::string title;
    std::vector<AboutControlText> controls; // the group boxes, the labels and the OK button
};

// In the machine's current language, with the version text in the version box's title.
AboutBoxTexts about_box_texts(const Machine& m);

} // namespace tolvex
