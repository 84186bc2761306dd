#include "gui/main_window.h"

#include "gui/screen_widget.h"
#include "gui_fixture.h"

#include <QtTest>

namespace tolvex {

using test::left_ctrl;
using test::NativeKey;
using test::right_ctrl;
using test::send_key;

namespace {

constexpr NativeKey shift_key{Qt::Key_Shift, 50, 0xFFE1};

constexpr uint8_t key_code_register = 0x06;
constexpr uint8_t key_status_register = 0x07;

} // namespace

// Keys typed on the window, with the native key symbols and xkb key codes of a US or a French
// AZERTY keyboard, reach the key registers with the codes of the machine's key table.
class MainWindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void key_reaches_the_key_registers_data();
    void key_reaches_the_key_registers();
    void losing_focus_forgets_the_ctrl_keys();

  private:
    std::unique_ptr<test::ProgramFolder> folder_;
};

void MainWindowKeysTest::initTestCase() {
    folder_ = std::make_unique<test::ProgramFolder>();
    folder_->write_default_settings();
}

void MainWindowKeysTest::key_reaches_the_key_registers_data() {
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<uint>("scan_code");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("code");
    const auto row = [](const char* name, int qt_key, uint scan, uint sym, int code,
                        bool shift = false, bool right = false, bool left = false) {
        QTest::newRow(name) << qt_key << scan << sym << shift << right << left << code;
    };
    row("a", Qt::Key_A, 38, 'a', 0x41);
    row("Shift k", Qt::Key_K, 45, 'K', 0x5B, true);
    row("Shift p", Qt::Key_P, 33, 'P', 0x40, true);
    row("right Ctrl a", Qt::Key_A, 38, 'a', 0xC1, false, true);
    row("left Ctrl a", Qt::Key_A, 38, 'a', 0x01, false, false, true);
    row("Shift right Ctrl k", Qt::Key_K, 45, 'K', 0xDB, true, true);
    row("right Ctrl space", Qt::Key_Space, 65, ' ', 0xA0, false, true);
    row("Escape", Qt::Key_Escape, 9, 0xFF1B, 0x1B);
    row("Return", Qt::Key_Return, 36, 0xFF0D, 0x0D);
    row("US Shift 1", Qt::Key_Exclam, 10, '!', 0x21, true);
    row("US Shift right Ctrl 1", Qt::Key_Exclam, 10, '!', 0xA1, true, true);
    row("US ,", Qt::Key_Comma, 59, ',', 0x2C);
    row("US .", Qt::Key_Period, 60, '.', 0x3B);
    row("US /", Qt::Key_Slash, 61, '/', 0x3A);
    row("US Shift /", Qt::Key_Question, 61, '?', 0x2F, true);
    row("US =", Qt::Key_Equal, 21, '=', 0x3D);
    row("AZERTY &", Qt::Key_Ampersand, 10, '&', 0x31);
    row("AZERTY Shift 1", Qt::Key_1, 10, '1', 0x21, true);
    row("AZERTY right Ctrl 2", Qt::Key_Eacute, 11, 0xE9, 0xB2, false, true);
    row("AZERTY ,", Qt::Key_Comma, 58, ',', 0x2C);
    row("AZERTY Shift ?", Qt::Key_Question, 58, '?', 0x3F, true);
    row("AZERTY right Ctrl ,", Qt::Key_Comma, 58, ',', 0xAF, false, true);
    row("AZERTY ;", Qt::Key_Semicolon, 59, ';', 0x3B);
    row("AZERTY Shift .", Qt::Key_Period, 59, '.', 0x2E, true);
    row("AZERTY :", Qt::Key_Colon, 60, ':', 0x3A);
    row("AZERTY Shift /", Qt::Key_Slash, 60, '/', 0x2F, true);
    row("AZERTY =", Qt::Key_Equal, 21, '=', 0x3D);
    row("AZERTY Shift +", Qt::Key_Plus, 21, '+', 0x2B, true);
    row("AZERTY *", Qt::Key_Asterisk, 51, '*', 0x2A);
    row("AZERTY Shift mu", Qt::Key_mu, 51, 0xB5, 0x2D, true);
    row("AZERTY <", Qt::Key_Less, 94, '<', 0x3C);
    row("AZERTY Shift >", Qt::Key_Greater, 94, '>', 0x3E, true);
    row("AZERTY right Ctrl <", Qt::Key_Less, 94, '<', 0xAC, false, true);
}

void MainWindowKeysTest::key_reaches_the_key_registers() {
    QFETCH(int, qt_key);
    QFETCH(uint, scan_code);
    QFETCH(uint, keysym);
    QFETCH(bool, shift);
    QFETCH(bool, right);
    QFETCH(bool, left);
    QFETCH(int, code);
    MainWindow window;
    Machine& m = window.machine();
    QWidget* screen = window.screen();
    Qt::KeyboardModifiers held;
    if (shift) {
        send_key(screen, QEvent::KeyPress, shift_key);
        held |= Qt::ShiftModifier;
    }
    for (const auto& [down, key] : {std::pair{right, right_ctrl}, std::pair{left, left_ctrl}}) {
        if (!down) continue;
        send_key(screen, QEvent::KeyPress, key, held);
        held |= Qt::ControlModifier;
    }
    send_key(screen, QEvent::KeyPress, {qt_key, scan_code, keysym}, held);
    QCOMPARE(m.io[key_code_register], code);
    QCOMPARE(m.io[key_status_register], 0x80);
}

void MainWindowKeysTest::losing_focus_forgets_the_ctrl_keys() {
    MainWindow window;
    Machine& m = window.machine();
    QWidget* screen = window.screen();
    send_key(screen, QEvent::KeyPress, right_ctrl);
    QFocusEvent focus_out(QEvent::FocusOut);
    QApplication::sendEvent(screen, &focus_out);
    // Ctrl is held again, pressed while the window was away: which one is not known.
    send_key(screen, QEvent::KeyPress, {Qt::Key_A, 38, 'a'}, Qt::ControlModifier);
    QCOMPARE(m.io[key_code_register], 0x41);
    // A released Ctrl key no longer counts.
    send_key(screen, QEvent::KeyPress, right_ctrl);
    send_key(screen, QEvent::KeyRelease, right_ctrl, Qt::ControlModifier);
    send_key(screen, QEvent::KeyPress, {Qt::Key_A, 38, 'a'});
    QCOMPARE(m.io[key_code_register], 0x41);
}

} // namespace tolvex

QTEST_MAIN(tolvex::MainWindowKeysTest)
#include "main_window_keys_test.moc"
