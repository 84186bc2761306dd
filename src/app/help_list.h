// What the help window shows: a title, a font and the entries of its list.
#pragma once

#include "state/options.h"
#include "state/settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

enum class HelpKind { General = 0, Keyboard = 1 };

inline constexpr int help_entry_limit = 1023;           // characters of one list entry
inline constexpr std::string_view help_indent = "    "; // in front of every entry
inline constexpr int help_rule_length = 120;

// The list's entries for `text`: one per line, each indented by four blanks and cut to the
// entry limit (counted in characters, so a character is never split). A line that begins
// with a backslash is drawn as a rule of minus signs; it sits under each section title.
std::vector<std::string> help_list_lines(std::string_view text);

struct HelpFont {
    bool fixed_pitch; // the keyboard tables line up only in a fixed-pitch font
    int height;
    int width; // 0 for the font's own
};

struct HelpWindowContent {
    std::string title;
    HelpFont font;
    std::vector<std::string> lines;
};

// The general help in `language`, or the keyboard help for the keyboard `mode`, which exists
// in French only.
HelpWindowContent help_window_content(Language language, HelpKind kind, KeyboardMode mode);

} // namespace tolvex
