// The main window's menu bar: the File popup, Settings and Debugger directly on the bar, and
// the Help popup. Every action carries its command id; the texts come from the message table.
#pragma once

#include "app/commands.h"
#include "app/main_texts.h"
#include "state/recent_files.h"

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace tolvex {

// Fills `bar` with every item, without texts; choosing an item calls `run` with its command.
void build_main_menu(QMenuBar* bar, const std::function<void(Command)>& run);

// The action of `command`, or nullptr.
QAction* command_action(const QMenuBar* bar, Command command);

// The File popup's menu of recent files.
QMenu* recent_files_menu(const QMenuBar* bar);

// Fills the menu of recent files with `files`, greyed when there are none; choosing one calls
// `open` with its place in the list.
void show_recent_files(const QMenuBar* bar, const RecentFiles& files,
                       const std::function<void(std::size_t)>& open);

// The texts of main_texts: the popups by their place on the bar, the rest by command.
void apply_menu_texts(QMenuBar* bar, const MainTexts& texts);

} // namespace tolvex
