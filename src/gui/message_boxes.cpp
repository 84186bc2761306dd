#include "gui/message_boxes.h"

#include "app/about_box.h"

#include <QApplication>

namespace tolvex {

namespace {

constexpr int about_ok_button = 1; // the box brings its own

} // namespace

QString qt_text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QMessageBox::StandardButton run_message_box(QMessageBox::Icon icon, const QString& title,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void show_about_box(const Machine& m) {
    const AboutBoxTexts texts = about_box_texts(m);
    QStringList paragraphs;
    for (const AboutControlText& control : texts.controls)
        if (control.id != about_ok_button) paragraphs << qt_text(control.text);
    QMessageBox box(QMessageBox::NoIcon, qt_text(texts.title), paragraphs.join("\n\n"),
                    QMessageBox::Ok);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace tolvex
