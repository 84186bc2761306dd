#include "gui/screen_widget.h"

#include <QKeyEvent>
#include <QPainter>

namespace tolvex {

namespace {

// The frame buffer's pixels, 0x00RRGGBB, are RGB32 with the unused byte at the top.
QImage wrapped(const FrameBuffer& frame) {
    return {reinterpret_cast<const uchar*>(frame.pixels.data()), frame_width, frame_height,
            frame_width * static_cast<int>(sizeof frame.pixels[0]), QImage::Format_RGB32};
}

} // namespace

QImage frame_picture(const FrameBuffer& frame) {
    return wrapped(frame).scaled(frame_width, 2 * frame_height, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
}

ScreenWidget::ScreenWidget(const FrameBuffer& frame, QWidget* parent)
    : QWidget(parent), image_(wrapped(frame)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted
}

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without smoothing each pixel becomes a sharp block, and at 100 % every scanline is
    // shown twice.
    painter.drawImage(rect(), image_);
}

void ScreenWidget::keyPressEvent(QKeyEvent* event) {
    emit key_pressed(event);
}

void ScreenWidget::keyReleaseEvent(QKeyEvent* event) {
    emit key_released(event);
}

void ScreenWidget::focusOutEvent(QFocusEvent* event) {
    emit focus_lost();
    QWidget::focusOutEvent(event);
}

} // namespace tolvex
