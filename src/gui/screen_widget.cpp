#include "gui/screen_widget.h"

#include "app/picture_fit.h"
#include "devices/frame_render.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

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

ScreenWidget::ScreenWidget(const FrameBuffer& frame, const Options& options, QWidget* parent)
    : QWidget(parent), image_(wrapped(frame)), options_(options) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted
}

QRectF ScreenWidget::picture_rect() const {
    // Placed in device pixels, so that on a screen of 2 pixels a point each the picture's
    // edges and whole-number steps fall on the screen's pixels.
    const qreal ratio = devicePixelRatioF();
    const PictureArea a = picture_area(qRound(width() * ratio), qRound(height() * ratio), options_);
    return {a.x / ratio, a.y / ratio, a.width / ratio, a.height / ratio};
}

void ScreenWidget::show_rows(TextRows rows) {
    const QRectF picture = picture_rect();
    if (picture != painted_picture_) {
        update();
        return;
    }
    const qreal scale = picture.height() / frame_height;
    QRegion region;
    for (int row = 0; row < screen_rows; ++row) {
        if ((rows >> row & 1) == 0) continue;
        const Scanlines lines = row_scanlines(row);
        const QRectF band(picture.x(), picture.y() + lines.first * scale, picture.width(),
                          (lines.end - lines.first) * scale);
        // A pixel more each way, for the rounding of the scaled picture's edges.
        region += band.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    if (!region.isEmpty()) update(region);
}

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF picture = picture_rect();
    painted_picture_ = picture;
    if (picture != QRectF(rect())) painter.fillRect(rect(), Qt::black);
    // Without smoothing each pixel becomes a sharp block, and at 100 % every scanline is
    // shown twice.
    painter.drawImage(picture, image_);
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
