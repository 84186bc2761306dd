/*
 * Converts texts, file names and fonts between the core and the Qt dialogs. Texts cross as UTF-8,
 * while file names use QFile's encoding in both directions, so a name shown in a field can be read
 * back for the core. Font sizes are scaled after one trial measurement.
 */
#include "gui/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>
#include <QtGlobal>

namespace tolvex {

QString qt_text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString qt_file_name(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::string core_file_name(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

void set_control_text(QWidget* dialog, int id, const QString& text) {
    // A missing control gives nullptr, which fails each cast and ends in the warning, as does a
    // control of a type not handled here.
    QWidget* target = control<QWidget>(dialog, id);
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(target))
        group->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else
        qWarning("dialog %s has no control %d for its text", qPrintable(dialog->objectName()), id);
}

QFont with_cell_height(QFont font, int cell_height) {
    // Pixel sizes are em sizes; a cell is taller by the font's own leading and descent.
    font.setPixelSize(cell_height);
    const int cell = QFontMetrics(font).height();
    // If a font set to 14 pixels measures 17 high, it gets 14 * 14 / 17 = 11; the division rounds
    // down, and qMax keeps the size above zero.
    if (cell > 0) font.setPixelSize(qMax(1, cell_height * cell_height / cell));
    return font;
}

QFont fixed_pitch_font(int cell_height) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return cell_height > 0 ? with_cell_height(font, cell_height) : font;
}

QSpacerItem* room_for_title(const QString& title) {
    // The icon and the three buttons of a title bar, with the gaps between them.
    constexpr int title_bar_controls = 140;
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + title_bar_controls;
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

} // namespace tolvex
