// The display area: the machine's frame buffer shown in the shape the options ask for, black
// bars around it, and the widget that takes the keyboard, handing every key to the main
// window.
#pragma once

#include "state/frame_buffer.h"
#include "state/options.h"

#include <QImage>
#include <QWidget>

class QKeyEvent;

namespace tolvex {

// A copy of the frame as a picture of 560 x 432 pixels, every scanline twice, as the window
// shows it at 100 %.
QImage frame_picture(const FrameBuffer& frame);

class ScreenWidget : public QWidget {
    Q_OBJECT
  public:
    // Shows `frame` in place, without a copy, as `options` say; both must outlive the widget.
    ScreenWidget(const FrameBuffer& frame, const Options& options, QWidget* parent);

    // Where the picture is, in the widget's coordinates.
    QRectF picture_rect() const;

    // False when the frame buffer could not be wrapped in an image.
    bool presentable() const { return !image_.isNull(); }

    // Paints the text rows `rows` again, or the whole widget when the picture has moved or
    // changed its shape since it was last painted.
    void show_rows(TextRows rows);

  signals:
    void key_pressed(QKeyEvent* event);
    void key_released(QKeyEvent* event);
    void focus_lost();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a key of the machine, not a move to the next control.
    bool focusNextPrevChild(bool) override { return false; }

  private:
    QImage image_;
    const Options& options_;
    QRectF painted_picture_; // where the last paint put the picture
};

} // namespace tolvex
