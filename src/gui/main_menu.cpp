#include "gui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <span>

namespace tolvex {

namespace {

using MenuItem = std::optional<Command>; // nothing: a separator

constexpr MenuItem file_items[] = {
    Command::tape,
    std::nullopt,
    Command::screenshot,
    Command::keyboard_sim,
    Command::keyboard_by_character,
    std::nullopt,
    Command::pause,
    Command::program_reset,
    Command::hard_reset,
    std::nullopt,
    Command::exit,
};
constexpr MenuItem help_items[] = {Command::about, Command::help, Command::keyboard_help};

void add_command(QWidget* owner, QAction* action, Command command,
                 const std::function<void(Command)>& run) {
    action->setData(static_cast<int>(command));
    QObject::connect(action, &QAction::triggered, owner, [run, command] { run(command); });
}

void add_popup(QMenuBar* bar, std::span<const MenuItem> items,
               const std::function<void(Command)>& run) {
    QMenu* popup = bar->addMenu(QString());
    for (const MenuItem& item : items) {
        if (item)
            add_command(popup, popup->addAction(QString()), *item, run);
        else
            popup->addSeparator();
    }
}

} // namespace

void build_main_menu(QMenuBar* bar, const std::function<void(Command)>& run) {
    add_popup(bar, file_items, run);
    add_command(bar, bar->addAction(QString()), Command::settings, run);
    add_command(bar, bar->addAction(QString()), Command::debugger, run);
    add_popup(bar, help_items, run);
    command_action(bar, Command::pause)->setCheckable(true);
    command_action(bar, Command::keyboard_by_character)->setCheckable(true);
}

QAction* command_action(const QMenuBar* bar, Command command) {
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->data().toInt() == static_cast<int>(command)) return action;
    return nullptr;
}

void apply_menu_texts(QMenuBar* bar, const MainTexts& texts) {
    const QList<QAction*> on_bar = bar->actions();
    for (const auto& t : texts.popups)
        if (QAction* action = on_bar.value(static_cast<int>(t.id)))
            action->setText(QString::fromStdString(t.text));
    for (const auto& t : texts.commands)
        if (QAction* action = command_action(bar, t.id))
            action->setText(QString::fromStdString(t.text));
}

} // namespace tolvex
