// Acting on a dialog's controls by id in a test, letting closed dialogs go, and how long to wait.
#pragma once

#include "gui/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace tolvex::test {

// How long a test waits for an event before it fails: long enough that a machine whose every
// core is busy only makes the test slower.
inline constexpr int long_wait_ms = 30000;

// Control `id` of `dialog`; a missing one fails the test that uses it at once.
template <typename Control>
Control& find(const QWidget* dialog, int id) {
    Control* c = control<Control>(dialog, id);
    if (c == nullptr) qFatal("no control %d", id);
    return *c;
}

inline void click(const QWidget* dialog, int id) {
    find<QAbstractButton>(dialog, id).click();
}

inline void type_into(const QWidget* dialog, int id, const QString& text) {
    find<QLineEdit>(dialog, id).setText(text);
}

// What control `id` shows: a button's text, a group box's title, a label's or a box's text.
inline QString shown_text(const QWidget* dialog, int id) {
    const QWidget& c = find<QWidget>(dialog, id);
    if (auto* button = qobject_cast<const QAbstractButton*>(&c)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&c)) return group->title();
    if (auto* label = qobject_cast<const QLabel*>(&c)) return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(&c)) return box->text();
    qFatal("control %d shows no text", id);
}

inline QStringList lines(const QWidget* dialog, int id) {
    const auto& list = find<QListWidget>(dialog, id);
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

// A dialog whose text table names a control it lacks says so in a warning: a failure here.
inline void fail_on_missing_controls() {
    QTest::failOnWarning(QRegularExpression("has no control"));
}

// Whether every character of `font` is as wide as every other; fontconfig does not always say.
inline bool is_fixed_pitch(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W');
}

// Dialogs that closed delete themselves later, from the event loop.
inline void delete_closed_dialogs() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tolvex::test
