// The screen on a display of two pixels a point (run with QT_SCALE_FACTOR=2): sharp blocks of
// the machine's pixels, with no pixel blurred between two colours, in the picture's shape.
#include "devices/screen_text.h"
#include "gui/main_window.h"
#include "gui/screen_widget.h"
#include "gui_fixture.h"

#include <QImage>
#include <QTest>

namespace tolvex {

class HighDpiTest : public QObject {
    Q_OBJECT
  private slots:
    void every_pixel_of_the_machine_is_a_sharp_block() {
        test::ProgramFolder folder;
        folder.write_default_settings();
        MainWindow window;
        const Machine& m = window.machine();
        QTRY_VERIFY_WITH_TIMEOUT(screen_text_utf8(m).starts_with("TOLVEX OPEN BASIC"),
                                 test::long_wait_ms);
        ScreenWidget* screen = window.screen();
        QCOMPARE(screen->devicePixelRatioF(), 2.0);
        QCOMPARE(screen->size(), QSize(560, 432));
        const QImage shown = screen->grab().toImage();
        QCOMPARE(shown.size(), QSize(1120, 864));
        // At 100 % each pixel of the frame is 2 x 4 pixels of this display.
        for (int y = 0; y < 864; ++y)
            for (int x = 0; x < 1120; ++x)
                if ((shown.pixel(x, y) & 0xFFFFFF) != m.frame.pixels[(y / 4) * 560 + x / 2])
                    QFAIL(qPrintable(QString("pixel %1, %2 is not its block's").arg(x).arg(y)));

        // Whole-number steps count this display's pixels: three steps fit in 900 x 700 points.
        window.machine().options.whole_scaling = true;
        window.resize(window.size() - screen->size() + QSize(900, 700));
        QCOMPARE(screen->size(), QSize(900, 700));
        QCOMPARE(screen->picture_rect(), QRectF(30, 26, 840, 648));
    }
};

} // namespace tolvex

QTEST_MAIN(tolvex::HighDpiTest)
#include "high_dpi_test.moc"
