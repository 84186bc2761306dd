#include "app/main_texts.h"

#include "app/message_table.h"
#include "machine/machine.h"

namespace tolvex {

MainTexts main_texts(const Machine& m) {
    MainTexts texts;
    texts.title = with_value(msg(m, 0), m.version_text);
    for (const MenuTextRow& r : menu_text_rows)
        texts.menu.push_back({r.item, r.by_position, std::string(msg(m, r.row))});
    return texts;
}

void update_main_texts(Machine& m) {
    m.host->main_texts_changed();
}

} // namespace tolvex
