/*
 * Prepares the content of the help window: a title, a font and a list of lines ready to show.
 * help_window_content picks the text for the kind of help, and help_list_lines splits it at line
 * feeds and passes each piece through help_entry, which indents it, cuts it to length or turns it
 * into a rule.
 */
#include "app/help_list.h"

#include "app/general_help.h"
#include "app/keyboard_help.h"
#include "app/message_table.h"

#include <cstdint>

namespace tolvex {

namespace {

bool is_continuation_byte(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx: in é, A9 masked gives 80 and matches, while
    // the lead byte C3 gives C0 and does not.
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// The first `limit` characters of the UTF-8 text `line`.
std::string_view first_characters(std::string_view line, int limit) {
    // A byte offset that stops only between characters, so a cut never splits one: for "éa" and a
    // limit of 1 it ends at 2.
    std::size_t end = 0;
    for (int count = 0; end < line.size(); ++count) {
        if (count == limit) break;
        ++end;
        while (end < line.size() && is_continuation_byte(line[end])) ++end;
    }
    return line.substr(0, end);
}

std::string help_entry(std::string_view line) {
    std::string entry(help_indent);
    // Only the first character is looked at; the rest of such a line is dropped.
    if (!line.empty() && line.front() == '\\')
        entry.append(help_rule_length, '-');
    else
        entry += first_characters(line, help_entry_limit - static_cast<int>(help_indent.size()));
    return entry;
}

} // namespace

std::vector<std::string> help_list_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\nb" the loop adds "a" and leaves `start` at 2, and "b" is added after it. Two line
    // feeds in a row give an entry holding just the indent.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', start)) {
        lines.push_back(help_entry(text.substr(start, end - start)));
        start = end + 1;
    }
    // The help texts end with a line feed; a last line without one is still shown.
    if (start < text.size()) lines.push_back(help_entry(text.substr(start)));
    return lines;
}

// `mode` matters only to the keyboard help, whose text does not depend on `language`; the title
// does in both cases.
HelpWindowContent help_window_content(Language language, HelpKind kind, KeyboardMode mode) {
    HelpWindowContent content;
    content.title = msg(language, MessageRow::help_title);
    if (kind == HelpKind::Keyboard) {
        content.font = {true, 14, 8};
        content.lines = help_list_lines(keyboard_help_text(mode));
    } else {
        content.font = {false, 18, 0};
        content.lines = help_list_lines(general_help_text(language));
    }
    return content;
}

} // namespace tolvex
