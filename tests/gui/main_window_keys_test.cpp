#include "gui/main_window.h"

#include "core/keyboard_sim.h"
#include "devices/screen_text.h"
#include "gui/screen_widget.h"
#include "gui_fixture.h"

#include <QMenuBar>
#include <QtTest>

namespace tolvex {

using test::left_ctrl;
using test::NativeKey;
using test::right_ctrl;
using test::send_key;

namespace {

constexpr NativeKey shift_key{Qt::Key_Shift, 50, 0xFFE1};

// Both registers are indexes into the machine's io array.
constexpr uint8_t key_code_register = 0x06;
constexpr uint8_t key_status_register = 0x07;

} // namespace

// Keys typed on the window, with the native key symbols and xkb key codes of a US or a French
// AZERTY keyboard, reach the key registers with the codes of the machine's key table.
class MainWindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void key_reaches_the_key_registers_data();
    void key_reaches_the_key_registers();
    void losing_focus_forgets_the_ctrl_keys();
    void forty_keys_pressed_at_once_all_reach_the_screen_data();
    void forty_keys_pressed_at_once_all_reach_the_screen();
    void a_held_key_stops_within_one_key_of_its_release();
    void after_a_menu_closed_with_escape_the_keys_go_to_the_machine();
    void the_keypad_types_its_digits_and_never_switches_full_screen();

  private:
    std::unique_ptr<test::ProgramFolder> folder_;
};

void MainWindowKeysTest::init() {
    folder_ = std::make_unique<test::ProgramFolder>();
    folder_->write_default_settings();
}

void MainWindowKeysTest::cleanup() {
    folder_.reset();
}

// Qt Test runs the function of the same name without _data once for each row added here.
void MainWindowKeysTest::key_reaches_the_key_registers_data() {
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<uint>("scan_code");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("code");
    // The code comes before the three flags so that they can have defaults; the stream below puts
    // the values back in the order of the columns, which it must follow.
    const auto row = [](const char* name, int qt_key, uint scan, uint sym, int code,
                        bool shift = false, bool right = false, bool left = false) {
        QTest::newRow(name) << qt_key << scan << sym << shift << right << left << code;
    };
    row("a", Qt::Key_A, 38, 'a', 0x41);
    row("Shift k", Qt::Key_K, 45, 'K', 0x5B, true);
    row("Shift p", Qt::Key_P, 33, 'P', 0x40, true);
    // Right Ctrl sets the top bit here, 0x41 becoming 0xC1, while left Ctrl gives the control code
    // 0x01. The side therefore matters, though Qt has one modifier for both.
    row("right Ctrl a", Qt::Key_A, 38, 'a', 0xC1, false, true);
    row("left Ctrl a", Qt::Key_A, 38, 'a', 0x01, false, false, true);
    row("Shift right Ctrl k", Qt::Key_K, 45, 'K', 0xDB, true, true);
    row("right Ctrl space", Qt::Key_Space, 65, ' ', 0xA0, false, true);
    row("Escape", Qt::Key_Escape, 9, 0xFF1B, 0x1B);
    row("Return", Qt::Key_Return, 36, 0xFF0D, 0x0D);
    row("US Shift 1", Qt::Key_Exclam, 10, '!', 0x21, true);
    row("US Shift right Ctrl 1", Qt::Key_Exclam, 10, '!', 0xA1, true, true);
    row("US ,", Qt::Key_Comma, 59, ',', 0x2C);
    // The US "." and the AZERTY ";" stand for the same key of the machine, so both give 0x3B; the
    // US "/" and the AZERTY ":" likewise share 0x3A.
    row("US .", Qt::Key_Period, 60, '.', 0x3B);
    row("US /", Qt::Key_Slash, 61, '/', 0x3A);
    row("US Shift /", Qt::Key_Question, 61, '?', 0x2F, true);
    row("US =", Qt::Key_Equal, 21, '=', 0x3D);
    // On the AZERTY digit row the plain key gives the digit and Shift the sign, whatever character
    // the host's layout puts there.
    row("AZERTY &", Qt::Key_Ampersand, 10, '&', 0x31);
    row("AZERTY Shift 1", Qt::Key_1, 10, '1', 0x21, true);
    row("AZERTY right Ctrl 2", Qt::Key_Eacute, 11, 0xE9, 0xB2, false, true);
    row("AZERTY ,", Qt::Key_Comma, 58, ',', 0x2C);
    row("AZERTY Shift ?", Qt::Key_Question, 58, '?', 0x3F, true);
    // Not the plain code with the top bit set: "," is 0x2C alone but 0xAF with right Ctrl, and
    // 0xAC belongs to right Ctrl with "<", in the last row.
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
    // Each modifier is pressed as a key of its own and joins the held set only afterwards, so its
    // own press does not carry it.
    Qt::KeyboardModifiers held;
    if (shift) {
        send_key(screen, QEvent::KeyPress, shift_key);
        held |= Qt::ShiftModifier;
    }
    // Both sides add the same Qt modifier; the window can tell them apart only by the native codes
    // of these presses.
    for (const auto& [down, key] : {std::pair{right, right_ctrl}, std::pair{left, left_ctrl}}) {
        if (!down) continue;
        send_key(screen, QEvent::KeyPress, key, held);
        held |= Qt::ControlModifier;
    }
    // This event has no text, which is enough for the Proteus keys set in initTestCase, where the
    // key and not the character decides.
    send_key(screen, QEvent::KeyPress, {qt_key, scan_code, keysym}, held);
    QCOMPARE(m.io[key_code_register], code);
    QCOMPARE(m.io[key_status_register], 0x80);
}

void MainWindowKeysTest::losing_focus_forgets_the_ctrl_keys() {
    MainWindow window;
    Machine& m = window.machine();
    QWidget* screen = window.screen();
    // Were this press remembered past the loss of focus, the next key would give 0xC1.
    send_key(screen, QEvent::KeyPress, right_ctrl);
    QFocusEvent focus_out(QEvent::FocusOut);
    QApplication::sendEvent(screen, &focus_out);
    // Ctrl is held again, pressed while the window was away: which one is not known.
    send_key(screen, QEvent::KeyPress, {Qt::Key_A, 38, 'a'}, Qt::ControlModifier);
    // The plain code: the Ctrl modifier alone, with no press seen for either side, adds nothing.
    QCOMPARE(m.io[key_code_register], 0x41);
    // A released Ctrl key no longer counts.
    send_key(screen, QEvent::KeyPress, right_ctrl);
    // The release still carries the Ctrl modifier, so it must be the key event, not the modifier,
    // that clears the side.
    send_key(screen, QEvent::KeyRelease, right_ctrl, Qt::ControlModifier);
    send_key(screen, QEvent::KeyPress, {Qt::Key_A, 38, 'a'});
    QCOMPARE(m.io[key_code_register], 0x41);
}

namespace {

// A key as a US keyboard gives it, with its text: a letter or a digit.
NativeKey us_key(char c) {
    // Takes digits and capital letters only. The digit row runs from 1 to 9 and then 0, so "1" has
    // code 9 + 1 = 10 and "0" has 19.
    if (c >= '0' && c <= '9')
        return {Qt::Key_0 + (c - '0'), c == '0' ? 19u : 9u + (c - '0'), uint(c)};
    // Indexed by letter from A to Z, while the codes follow the place on the keyboard: A is 38, B
    // is 56.
    constexpr quint32 letter_codes[] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                        57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
    // The symbol is the small letter, as for a key pressed without Shift.
    return {Qt::Key_A + (c - 'A'), letter_codes[c - 'A'], uint(c - 'A' + 'a')};
}

// Sends a press with its text, which the by-character mode needs and send_key leaves out. No
// release follows, so a caller that needs one sends it.
void type(QWidget* to, const NativeKey& key, const QString& text, bool repeat = false,
          Qt::KeyboardModifiers held = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key.qt_key, held, key.scan_code, key.keysym, 0, text, repeat);
    QApplication::sendEvent(to, &press);
}

std::string screen_row(const Machine& m, int row) {
    // Each row takes 65 places in the text, 64 characters and one separator: row 3 starts at 195.
    std::string line = screen_text(m).substr(static_cast<std::size_t>(row) * 65, 64);
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole line is erased and
    // the result is empty.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

} // namespace

void MainWindowKeysTest::forty_keys_pressed_at_once_all_reach_the_screen_data() {
    QTest::addColumn<bool>("by_character");
    QTest::newRow("Proteus keys") << false;
    QTest::newRow("by character") << true;
}

// Pressed with no time between them, as a fast typist's keys arrive between two ticks.
void MainWindowKeysTest::forty_keys_pressed_at_once_all_reach_the_screen() {
    QFETCH(bool, by_character);
    folder_->write_default_settings(by_character ? KeyboardMode::by_character
                                                 : KeyboardMode::proteus_keys);
    MainWindow window;
    Machine& m = window.machine();
    QTRY_VERIFY_WITH_TIMEOUT(firmware_waits_for_key(m), test::long_wait_ms);
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    for (const char c : typed) type(window.screen(), us_key(c), QString(QChar(c)).toLower());
    QTRY_COMPARE_WITH_TIMEOUT(screen_row(m, 3), typed, test::long_wait_ms);
}

// The repeats come in the machine's own time, between its ticks, so that a slow host only
// makes the test slower.
void MainWindowKeysTest::a_held_key_stops_within_one_key_of_its_release() {
    MainWindow window;
    Machine& m = window.machine();
    QTRY_VERIFY_WITH_TIMEOUT(firmware_waits_for_key(m), test::long_wait_ms);
    type(window.screen(), us_key('A'), "a");
    for (int tick = 0; tick < 20; ++tick) { // 60 repeats in 1.6 s, near the usual rate
        test::wait_for_ticks(window.timer(), 1);
        for (int i = 0; i < 3; ++i) type(window.screen(), us_key('A'), "a", true);
    }
    send_key(window.screen(), QEvent::KeyRelease, us_key('A'));
    const std::size_t at_release = screen_row(m, 3).size();
    test::wait_for_ticks(window.timer(), 7); // half a second of the machine's time
    QVERIFY(at_release > 10);                // the key did repeat while it was held
    QVERIFY(screen_row(m, 3).size() <= at_release + 1);
}

// A menu opened with the mouse and closed with Escape leaves the menu bar taking the keys (as
// Qt does on X11): they go back to the machine, which shows them.
void MainWindowKeysTest::after_a_menu_closed_with_escape_the_keys_go_to_the_machine() {
    MainWindow window;
    Machine& m = window.machine();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, test::long_wait_ms));
    QTRY_VERIFY_WITH_TIMEOUT(firmware_waits_for_key(m), test::long_wait_ms);
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, test::long_wait_ms);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, test::long_wait_ms);
    window.activateWindow(); // the offscreen platform gives the window back no activation
    QVERIFY(QTest::qWaitForWindowActive(&window, test::long_wait_ms));
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), window.screen(), test::long_wait_ms);
    for (const char c : std::string("PRINT"))
        type(QApplication::focusWidget(), us_key(c), QString(QChar(c)).toLower());
    QTRY_COMPARE_WITH_TIMEOUT(screen_row(m, 3), std::string("PRINT"), test::long_wait_ms);
}

void MainWindowKeysTest::the_keypad_types_its_digits_and_never_switches_full_screen() {
    MainWindow window;
    Machine& m = window.machine();
    // The keypad gives its digit in both keyboard modes, so the mode left by the earlier tests
    // does not matter.
    type(window.screen(), {Qt::Key_7, 79, 0xFFB7}, "7", false, Qt::KeypadModifier);
    QCOMPARE(m.io[key_code_register], 0x37);
    // Num Lock off: the keypad's 9 is Page Up, which switches to full screen on the main keys.
    type(window.screen(), {Qt::Key_PageUp, 81, 0xFF9A}, "", false, Qt::KeypadModifier);
    QVERIFY(!m.fullscreen);
}

} // namespace tolvex

// This macro makes the QApplication that the windows need before it runs the tests.
QTEST_MAIN(tolvex::MainWindowKeysTest)
#include "main_window_keys_test.moc"
