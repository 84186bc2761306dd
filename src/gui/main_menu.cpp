/*
 * Builds the menu bar from tables of commands and stores each command's number as its action's
 * data, which is how an action is found again later to be ticked or given its text. Items start
 * without text; the texts are set in a separate pass that can be repeated. The menu must be built
 * before any other function here is used, since filling the recent files or setting texts looks up
 * that submenu and uses it unchecked.
 */
#include "gui/main_menu.h"

#include "app/recent_files.h"
#include "gui/dialogs/dialog_controls.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <span>

namespace tolvex {

namespace {

// An internal object name for finding the submenu, not a text on the screen.
constexpr char recent_files_menu_name[] = "recent files";

using MenuItem = std::optional<Command>; // nothing: a separator

constexpr MenuItem file_items[] = {
    Command::tape,          std::nullopt,
    Command::save_state,    Command::load_state,
    Command::quick_save,    Command::quick_load,
    std::nullopt,           Command::screenshot,
    Command::screenshot_as, Command::copy_screenshot,
    Command::copy_screen,   std::nullopt,
    Command::keyboard_sim,  Command::keyboard_by_character,
    std::nullopt,           Command::pause,
    Command::warp,          Command::program_reset,
    Command::hard_reset,    std::nullopt,
    Command::exit,
};
constexpr MenuItem help_items[] = {Command::about, Command::help, Command::keyboard_help};

void add_command(QWidget* owner, QAction* action, Command command,
                 const std::function<void(Command)>& run) {
    action->setData(static_cast<int>(command));
    // A command listed with several keys keeps the last, because setShortcut replaces the one
    // before.
    for (const CommandKey& k : command_keys)
        if (k.command == command) action->setShortcut(QKeySequence(k.key));
    // The lambda holds its own copy of `run`, so the caller's function object may be a temporary.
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

// The order of these calls fixes the places on the bar, File 0 to Help 3, by which
// apply_menu_texts finds the popups.
void build_main_menu(QMenuBar* bar, const std::function<void(Command)>& run) {
    add_popup(bar, file_items, run);
    add_command(bar, bar->addAction(QString()), Command::settings, run);
    add_command(bar, bar->addAction(QString()), Command::debugger, run);
    add_popup(bar, help_items, run);
    command_action(bar, Command::pause)->setCheckable(true);
    command_action(bar, Command::keyboard_by_character)->setCheckable(true);
    command_action(bar, Command::warp)->setCheckable(true);
    // The recent files, after the states' commands; their items are made as it opens.
    QAction* after = command_action(bar, Command::quick_load);
    QMenu* file = qobject_cast<QMenu*>(after->parent());
    QMenu* recent = new QMenu(file);
    recent->setObjectName(recent_files_menu_name);
    const QList<QAction*> items = file->actions();
    // Inserts before the item that follows quick load, here a separator; if none followed, value()
    // would give nullptr and the submenu would go last.
    file->insertMenu(items.value(items.indexOf(after) + 1), recent);
}

QMenu* recent_files_menu(const QMenuBar* bar) {
    return bar->findChild<QMenu*>(recent_files_menu_name);
}

void show_recent_files(const QMenuBar* bar, const RecentFiles& files,
                       const std::function<void(std::size_t)>& open) {
    QMenu* menu = recent_files_menu(bar);
    // Clearing deletes the old items with their connections, so no item keeps an index into an
    // earlier list.
    menu->clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
        QAction* item = menu->addAction(qt_file_name(recent_file_label(files[i], i)));
        QObject::connect(item, &QAction::triggered, menu, [open, i] { open(i); });
    }
    menu->menuAction()->setEnabled(!files.empty());
}

QAction* command_action(const QMenuBar* bar, Command command) {
    // The search is recursive, so it reaches the actions inside the popups as well as those on the
    // bar.
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->data().toInt() == static_cast<int>(command)) return action;
    return nullptr;
}

void apply_menu_texts(QMenuBar* bar, const MainTexts& texts) {
    recent_files_menu(bar)->setTitle(QString::fromStdString(texts.recent_files));
    const QList<QAction*> on_bar = bar->actions();
    // A place beyond the end of the bar gives nullptr and is skipped.
    for (const auto& t : texts.popups)
        if (QAction* action = on_bar.value(static_cast<int>(t.id)))
            action->setText(QString::fromStdString(t.text));
    for (const auto& t : texts.commands)
        if (QAction* action = command_action(bar, t.id))
            action->setText(QString::fromStdString(t.text));
}

} // namespace tolvex
