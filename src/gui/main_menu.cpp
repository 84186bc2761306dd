#include "gui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <span>

namespace tolvex {

namespace {

constexpr int separator = 0;

constexpr int file_items[] = {cmd_tape,  separator, cmd_screenshot,    cmd_keyboard_sim,
                              separator, cmd_pause, cmd_program_reset, cmd_hard_reset,
                              separator, cmd_exit};
constexpr int help_items[] = {cmd_about, cmd_help, cmd_keyboard_help};

void add_command(QWidget* owner, QAction* action, int id, const std::function<void(int)>& run) {
    action->setData(id);
    QObject::connect(action, &QAction::triggered, owner, [run, id] { run(id); });
}

void add_popup(QMenuBar* bar, std::span<const int> items, const std::function<void(int)>& run) {
    QMenu* popup = bar->addMenu(QString());
    for (const int id : items) {
        if (id == separator)
            popup->addSeparator();
        else
            add_command(popup, popup->addAction(QString()), id, run);
    }
}

} // namespace

void build_main_menu(QMenuBar* bar, const std::function<void(int)>& run) {
    add_popup(bar, file_items, run);
    add_command(bar, bar->addAction(QString()), cmd_settings, run);
    add_command(bar, bar->addAction(QString()), cmd_debugger, run);
    add_popup(bar, help_items, run);
    command_action(bar, cmd_pause)->setCheckable(true);
}

QAction* command_action(const QMenuBar* bar, int id) {
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->data().toInt() == id) return action;
    return nullptr;
}

void apply_menu_texts(QMenuBar* bar, const std::vector<MenuItemText>& texts) {
    const QList<QAction*> on_bar = bar->actions();
    for (const MenuItemText& t : texts) {
        QAction* action = t.by_position ? on_bar.value(t.item) : command_action(bar, t.item);
        if (action != nullptr) action->setText(QString::fromStdString(t.text));
    }
}

} // namespace tolvex
