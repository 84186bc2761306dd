#include "gui/key_translation.h"

#include "devices/keyboard.h"

#include <QtTest>

namespace tolvex {

// xkb key codes and key symbols of a US and a French AZERTY keyboard, as X11 and Wayland
// report them.
class KeyTranslationTest : public QObject {
    Q_OBJECT
  private slots:
    void virtual_key_of_each_key_data();
    void virtual_key_of_each_key();
    void ctrl_sides_follow_their_own_presses_and_releases();
    void machine_key_code_in_each_mode_data();
    void machine_key_code_in_each_mode();
};

void KeyTranslationTest::virtual_key_of_each_key_data() {
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<uint>("scan_code");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("vk");
    const auto row = [](const char* name, int qt_key, uint scan, uint sym, int vk,
                        bool keypad = false) {
        QTest::newRow(name) << qt_key << scan << sym << keypad << vk;
    };
    // Letters by the layout's letter: AZERTY has A where US has Q, and M beside L.
    row("US q", Qt::Key_Q, 24, 'q', 0x51);
    row("AZERTY a", Qt::Key_A, 24, 'a', 0x41);
    row("AZERTY Shift a", Qt::Key_A, 24, 'A', 0x41);
    row("AZERTY m", Qt::Key_M, 47, 'm', 0x4D);
    // The digit row by place, whatever its symbols.
    row("US 1", Qt::Key_1, 10, '1', 0x31);
    row("US Shift 2", Qt::Key_At, 11, '@', 0x32);
    row("AZERTY &", Qt::Key_Ampersand, 10, '&', 0x31);
    row("AZERTY e acute", Qt::Key_Eacute, 11, 0xE9, 0x32);
    row("AZERTY a grave", Qt::Key_Agrave, 19, 0xE0, 0x30);
    row("AZERTY Shift 0", Qt::Key_0, 19, '0', 0x30);
    // Punctuation by the layout's key, either symbol.
    row("AZERTY ,", Qt::Key_Comma, 58, ',', 0xBC);
    row("AZERTY ?", Qt::Key_Question, 58, '?', 0xBC);
    row("AZERTY ;", Qt::Key_Semicolon, 59, ';', 0xBE);
    row("AZERTY .", Qt::Key_Period, 59, '.', 0xBE);
    row("AZERTY :", Qt::Key_Colon, 60, ':', 0xBF);
    row("AZERTY /", Qt::Key_Slash, 60, '/', 0xBF);
    row("AZERTY !", Qt::Key_Exclam, 61, '!', 0xDF);
    row("AZERTY =", Qt::Key_Equal, 21, '=', 0xBB);
    row("AZERTY *", Qt::Key_Asterisk, 51, '*', 0xDC);
    row("AZERTY mu", Qt::Key_mu, 51, 0xB5, 0xDC);
    row("AZERTY <", Qt::Key_Less, 94, '<', 0xE2);
    row("AZERTY >", Qt::Key_Greater, 94, '>', 0xE2);
    row("AZERTY )", Qt::Key_ParenRight, 20, ')', 0xDB);
    row("AZERTY dead circumflex", Qt::Key_Dead_Circumflex, 34, 0xFE52, 0xDD);
    row("AZERTY u grave", Qt::Key_Ugrave, 48, 0xF9, 0xC0);
    row("Linefeed, a typed line end", Qt::Key_unknown, 109, 0xFF0A, 0x0D);
    row("US ,", Qt::Key_Comma, 59, ',', 0xBC);
    row("US <", Qt::Key_Less, 59, '<', 0xBC);
    row("US .", Qt::Key_Period, 60, '.', 0xBE);
    row("US >", Qt::Key_Greater, 60, '>', 0xBE);
    row("US /", Qt::Key_Slash, 61, '/', 0xBF);
    row("US ?", Qt::Key_Question, 61, '?', 0xBF);
    row("US ;", Qt::Key_Semicolon, 47, ';', 0xBA);
    row("US ISO <", Qt::Key_Less, 94, '<', 0xE2);
    row("US \\", Qt::Key_Backslash, 51, '\\', 0xDC);
    // A layout not listed gets the US key's code at that place.
    row("unknown symbol", Qt::Key_Bar, 59, 0x7C, 0xBC);
    // Keys without a character, the same everywhere.
    row("Escape", Qt::Key_Escape, 9, 0xFF1B, 0x1B);
    row("Return", Qt::Key_Return, 36, 0xFF0D, 0x0D);
    row("keypad Enter", Qt::Key_Enter, 104, 0xFF8D, 0x0D, true);
    row("Space", Qt::Key_Space, 65, ' ', 0x20);
    row("Backspace", Qt::Key_Backspace, 22, 0xFF08, 0x08);
    row("Tab", Qt::Key_Tab, 23, 0xFF09, 0x09);
    row("Left", Qt::Key_Left, 113, 0xFF51, 0x25);
    row("Down", Qt::Key_Down, 116, 0xFF54, 0x28);
    row("Pause", Qt::Key_Pause, 127, 0xFF13, vk_pause);
    row("Page Up", Qt::Key_PageUp, 112, 0xFF55, vk_page_up);
    row("Page Down", Qt::Key_PageDown, 117, 0xFF56, vk_page_down);
    row("Scroll Lock", Qt::Key_ScrollLock, 78, 0xFF14, vk_scroll_lock);
    row("F1", Qt::Key_F1, 67, 0xFFBE, 0x70);
    row("F9", Qt::Key_F9, 75, 0xFFC6, vk_f9);
    row("F12", Qt::Key_F12, 96, 0xFFC9, vk_f12);
    row("left Ctrl", Qt::Key_Control, 37, 0xFFE3, 0x11);
    row("right Ctrl", Qt::Key_Control, 105, 0xFFE4, 0x11);
    // The keypad has codes of its own, which the machine's table leaves out.
    row("keypad 7", Qt::Key_7, 79, 0xFFB7, 0x67, true);
    row("keypad *", Qt::Key_Asterisk, 63, 0xFFAA, 0x6A, true);
    row("keypad Home", Qt::Key_Home, 79, 0xFF95, 0x24, true);
    // A key no table knows has no code: it must not alias a key of the machine.
    row("volume", Qt::Key_VolumeUp, 123, 0x1008FF13, 0);
    // Without native codes, the character's meaning on a US keyboard.
    row("no codes 5", Qt::Key_5, 0, 0, 0x35);
    row("no codes ,", Qt::Key_Comma, 0, 0, 0xBC);
    row("no codes ?", Qt::Key_Question, 0, 0, 0xBF);
    row("no codes b", Qt::Key_B, 0, 0, 0x42);
}

void KeyTranslationTest::virtual_key_of_each_key() {
    QFETCH(int, qt_key);
    QFETCH(uint, scan_code);
    QFETCH(uint, keysym);
    QFETCH(bool, keypad);
    QFETCH(int, vk);
    QCOMPARE(virtual_key({qt_key, scan_code, keysym, keypad}), vk);
}

void KeyTranslationTest::ctrl_sides_follow_their_own_presses_and_releases() {
    const KeyFacts left{Qt::Key_Control, 37, 0xFFE3};
    const KeyFacts right{Qt::Key_Control, 105, 0xFFE4};
    const KeyFacts letter{Qt::Key_A, 38, 'a'};
    CtrlKeys ctrl;
    track_ctrl_keys(ctrl, left, true, false); // the press itself may not carry the modifier
    QCOMPARE(modifier_sum(false, ctrl), 4);
    track_ctrl_keys(ctrl, right, true, true);
    QCOMPARE(modifier_sum(true, ctrl), 7);
    track_ctrl_keys(ctrl, letter, true, true);
    QCOMPARE(modifier_sum(false, ctrl), 6);
    track_ctrl_keys(ctrl, left, false, true);
    QCOMPARE(modifier_sum(true, ctrl), 3);
    // Right Ctrl let go while the window was away: the next key without Ctrl clears it.
    track_ctrl_keys(ctrl, letter, true, false);
    QCOMPARE(modifier_sum(false, ctrl), 0);
}

} // namespace tolvex

namespace tolvex {

// By character, a US keyboard types what its keys say; the keypad types in both modes and its
// cursor keys give nothing; Ctrl and the keys without a character go by their place.
void KeyTranslationTest::machine_key_code_in_each_mode_data() {
    QTest::addColumn<bool>("by_character");
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<uint>("scan_code");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code"); // -1: none, the character has no Proteus key
    const auto row = [](const char* name, bool by_character, int qt_key, uint scan,
                        const QString& text, int code, int modifiers = 0, bool keypad = false) {
        QTest::newRow(name) << by_character << qt_key << scan << keypad << text << modifiers
                            << code;
    };
    row("US Shift 8 by character", true, Qt::Key_Asterisk, 17, "*", 0x2A, 1);
    row("US Shift 8 Proteus keys", false, Qt::Key_Asterisk, 17, "*", 0x28, 1);
    row("US Shift ' by character", true, Qt::Key_QuoteDbl, 48, "\"", 0x22, 1);
    row("US Shift = by character", true, Qt::Key_Plus, 21, "+", 0x2B, 1);
    row("US Shift ; by character", true, Qt::Key_Colon, 47, ":", 0x3A, 1);
    row("US Shift , by character", true, Qt::Key_Less, 59, "<", 0x3C, 1);
    row("Shift a by character", true, Qt::Key_A, 38, "A", 0x41, 1);
    row("a by character", true, Qt::Key_A, 38, "a", 0x41);
    row("Shift k Proteus keys", false, Qt::Key_K, 45, "K", 0x5B, 1);
    row("left Ctrl c by character", true, Qt::Key_C, 54, "\x03", 0x03, 4);
    row("right Ctrl a by character", true, Qt::Key_A, 38, "a", 0xC1, 2);
    row("Return by character", true, Qt::Key_Return, 36, "\r", 0x0D);
    row("Escape by character", true, Qt::Key_Escape, 9, "\x1b", 0x1B);
    row("left arrow by character", true, Qt::Key_Left, 113, "", 0x08);
    row("e acute by character", true, Qt::Key_Eacute, 11, QString::fromUtf8("\xC3\xA9"), -1);
    row("AltGr e euro by character", true, Qt::Key_E, 26, QString::fromUtf8("\xE2\x82\xAC"), -1);
    row("AltGr 0 at by character", true, Qt::Key_At, 19, "@", 0x40);
    row("keypad 7 Proteus keys", false, Qt::Key_7, 79, "7", 0x37, 0, true);
    row("keypad 7 by character", true, Qt::Key_7, 79, "7", 0x37, 0, true);
    row("keypad + Proteus keys", false, Qt::Key_Plus, 86, "+", 0x2B, 0, true);
    row("keypad Enter", false, Qt::Key_Enter, 104, "\r", 0x0D, 0, true);
    row("keypad 9 without Num Lock", false, Qt::Key_PageUp, 81, "", 0x00, 0, true);
}

void KeyTranslationTest::machine_key_code_in_each_mode() {
    QFETCH(bool, by_character);
    QFETCH(int, qt_key);
    QFETCH(uint, scan_code);
    QFETCH(bool, keypad);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    KeyMap keymap;
    keymap_build(keymap);
    const KeyFacts key{qt_key, scan_code, 0, keypad};
    const std::optional<uint8_t> got = machine_key_code(
        keymap, by_character ? KeyboardMode::by_character : KeyboardMode::proteus_keys, key,
        text.toStdU32String(), modifiers);
    QCOMPARE(got ? static_cast<int>(*got) : -1, code);
}

} // namespace tolvex

QTEST_APPLESS_MAIN(tolvex::KeyTranslationTest)
#include "key_translation_test.moc"
