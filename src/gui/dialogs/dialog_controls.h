// What the dialogs share: controls named by their numeric ids, the core's texts and file names
// as Qt strings, the lists' fixed-pitch font, and modeless dialogs that exist at most once.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class QSpacerItem;

#include <string>
#include <string_view>

namespace tolvex {

// A control keeps its numeric id as its object name, so code and tests find it by id; a
// dialog's own object name is its template's name, tolvexdebug and the like.
template <typename Control>
Control* with_id(Control* control, int id) {
    control->setObjectName(QString::number(id));
    return control;
}

// Control `id` of `dialog`, or nullptr.
template <typename Control>
Control* control(const QWidget* dialog, int id) {
    return dialog->findChild<Control*>(QString::number(id));
}

// The core's texts are UTF-8.
QString qt_text(std::string_view utf8);

// File names are the platform's bytes, as the core opens them.
QString qt_file_name(const std::string& name);
std::string core_file_name(const QString& name);

// Sets the text of control `id` of `dialog`: a button, a group box's title or a label. A
// missing control is reported as a warning, since it means the table and the dialog disagree.
void set_control_text(QWidget* dialog, int id, const QString& text);

// The system's fixed-pitch font, with `cell_height` pixels from the top of the tallest
// character to the bottom of the lowest; 0 keeps the system's size.
QFont fixed_pitch_font(int cell_height = 0);
// `font` resized so that its cell is `cell_height` pixels high.
QFont with_cell_height(QFont font, int cell_height);

// An empty item as wide as a window needs for `title` to show whole in its title bar, which
// the window manager draws in a bold font beside its buttons. Added to a window's layout.
QSpacerItem* room_for_title(const QString& title);

// Opens a modeless dialog only while `slot` is empty, and shows it. Every modeless dialog
// deletes itself when it closes, which empties `slot`, so each exists at most once. Returns
// the dialog opened, or nullptr when one was open already (left as it is) or `make` made none.
template <typename Dialog, typename Make>
Dialog* open_modeless(QPointer<Dialog>& slot, Make make) {
    if (slot) return nullptr;
    slot = make();
    if (slot) slot->show();
    return slot;
}

} // namespace tolvex
