/*
 * Builds the JSON object of page texts by walking a fixed table that pairs a name with a message
 * row. Each row is looked up in the language asked for, and name and text are both written through
 * the same escaping routine. The language affects the values alone: the names and their order come
 * from the table.
 */
#include "web/page_texts.h"

#include "app/message_table.h"

#include <cstdio>
#include <string_view>

namespace tolvex {

namespace {

struct PageText {
    const char* name; // the page's data-text attribute and page.js's texts.NAME
    MessageRow row;
};

// A text reaches the page's JSON only through a row here. Names must stay unique, because a
// JavaScript parser keeps just the last of two equal names.
constexpr PageText page_text_rows[] = {
    {"screen", MessageRow::web_screen},
    {"machine", MessageRow::web_machine},
    {"rom", MessageRow::web_rom},
    {"ram", MessageRow::web_ram},
    {"power_on", MessageRow::web_power_on},
    {"pause", MessageRow::web_pause},
    {"paused", MessageRow::status_paused},
    {"speed", MessageRow::web_speed},
    {"speed_real", MessageRow::web_speed_real},
    {"speed_warp", MessageRow::web_speed_warp},
    {"keyboard", MessageRow::settings_keyboard},
    {"keyboard_places", MessageRow::web_keyboard_places},
    {"language", MessageRow::settings_language},
    {"french", MessageRow::settings_french},
    {"english", MessageRow::settings_english},
    {"type_title", MessageRow::web_type_title},
    {"type_button", MessageRow::web_type_button},
    {"characters_left_out", MessageRow::characters_left_out},
    {"tape", MessageRow::cassette_title},
    {"tape_open", MessageRow::web_tape_open},
    {"tape_new", MessageRow::web_tape_new},
    {"tape_download", MessageRow::web_tape_download},
    {"tape_none", MessageRow::web_tape_none},
    {"tape_too_large", MessageRow::web_tape_too_large},
    {"tape_not_fetched", MessageRow::web_tape_not_fetched},
    {"state", MessageRow::state_title},
    {"state_store", MessageRow::web_state_store},
    {"state_restore", MessageRow::web_state_restore},
    {"state_none_kept", MessageRow::web_state_none_kept},
    {"state_download", MessageRow::web_state_download},
    {"state_open", MessageRow::web_state_open},
    {"state_saved", MessageRow::state_saved},
    {"state_loaded", MessageRow::state_loaded},
    {"storage_full", MessageRow::web_storage_full},
    {"file_too_large", MessageRow::web_file_too_large},
    {"link_bad", MessageRow::web_link_bad},
    {"link_type_too_long", MessageRow::web_link_type_too_long},
    {"link_not_encoded", MessageRow::web_link_not_encoded},
    {"link_tape_elsewhere", MessageRow::web_link_tape_elsewhere},
    {"link_unknown", MessageRow::web_link_unknown},
};

// Appends `text` as a quoted JSON string. Bytes from 0x80 up pass through unchanged, so the result
// is valid UTF-8 only if the text was.
void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // A quote or backslash would otherwise end the string early or start an escape.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::string page_texts_json(Language language) {
    std::string out = "{";
    for (const PageText& text : page_text_rows) {
        // Only the opening brace is there before the first pair, so a size above 1 means a pair
        // came before. This puts commas between pairs and none at either end.
        if (out.size() > 1) out += ',';
        append_json_string(out, text.name);
        out += ':';
        append_json_string(out, msg(language, text.row));
    }
    out += '}';
    return out;
}

} // namespace tolvex
