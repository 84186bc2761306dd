/*
 * Collects the window's title and menu texts as copies in the language set at the time of the
 * call, and signals the front end when it should fetch them again.
 */
#include "app/main_texts.h"

#include "app/host_services.h"
#include "app/message_table.h"

namespace tolvex {

MainTexts main_texts(const Machine& m) {
    MainTexts texts;
    texts.title = with_value(msg(m, MessageRow::main_title), m.version_text);
    texts.recent_files = msg(m, MessageRow::menu_recent);
    for (const auto& r : popup_text_rows)
        texts.popups.push_back({r.id, std::string(msg(m, r.row))});
    for (const auto& r : command_text_rows)
        texts.commands.push_back({r.id, std::string(msg(m, r.row))});
    return texts;
}

void update_main_texts(Machine& m) {
    services(m).main_texts_changed();
}

} // namespace tolvex
