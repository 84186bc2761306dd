/*
 * Checks the table that turns a key and its modifiers into a code, and what a key press leaves in
 * the machine's registers. Register 0x06 holds the code and bit 7 of register 0x07 says that a key
 * is waiting. A test must call keymap_build before key_down, which looks the code up in the
 * machine's own table. The table is also tested by itself through keymap_lookup and its raw
 * entries.
 */
#include "core/memory.h"
#include "devices/keyboard.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

constexpr int none = 0;
constexpr int shift = mod_shift;
constexpr int right_ctrl = mod_right_ctrl;
constexpr int left_ctrl = mod_left_ctrl;

struct KeyCase {
    int key;
    int modifiers;
    uint8_t code; // 0: no key
};

// GoogleTest finds this by its name and argument type, and uses it to show the failing case as
// numbers.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << c.key << " modifiers " << c.modifiers;
}

class KeyDown : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDown, PutsTheCodeOrWithdrawsTheKey) {
    TestMachine t;
    keymap_build(t->keymap);
    t->io[0x06] = 0x55;
    // 0xBF is bit 7 plus the six lowest bits. A key with a code replaces the whole byte with 0x80,
    // while one without a code clears only bit 7 and leaves 0x3F.
    t->io[0x07] = 0xBF; // a key still waiting, with other bits set
    const KeyCase c = GetParam();
    key_down(*t, c.key, c.modifiers);
    // Holds for code 0 too: the old 0x55 must not stay behind when the key is withdrawn.
    EXPECT_EQ(t->io[0x06], c.code);
    EXPECT_EQ(t->io[0x07], c.code != 0 ? 0x80 : 0x3F);
}

// Code 0 in a case means that the combination types nothing, such as Shift with A, although A
// alone gives 0x41.
INSTANTIATE_TEST_SUITE_P(
    DefaultTable, KeyDown,
    testing::Values(KeyCase{'A', none, 0x41}, KeyCase{'A', left_ctrl, 0x01}, KeyCase{'A', shift, 0},
                    KeyCase{'K', shift, 0x5B}, KeyCase{'P', shift, 0x40}, KeyCase{'0', shift, 0},
                    KeyCase{'1', right_ctrl, 0xB1}, KeyCase{'1', shift + right_ctrl, 0xA1},
                    KeyCase{' ', shift + right_ctrl, 0xC0}, KeyCase{'Z', left_ctrl, 0x1A},
                    KeyCase{0xE2, shift, 0x3E}, KeyCase{0xDC, shift + right_ctrl, 0},
                    KeyCase{0x0D, none, 0x0D},
                    // Only the low 8 bits of the key count.
                    KeyCase{0x100 + 'A', none, 0x41},
                    // F1 has no code.
                    KeyCase{0x70, none, 0},
                    // Left Ctrl with Shift or right Ctrl: the left Ctrl column.
                    KeyCase{'A', left_ctrl + shift, 0x01},
                    KeyCase{'B', left_ctrl + right_ctrl, 0x02},
                    KeyCase{'C', left_ctrl + shift + right_ctrl, 0x03},
                    // Not a modifier sum.
                    KeyCase{'A', 8, 0}, KeyCase{'A', -1, 0}));

TEST(Keymap, ArrowsEscapeBackspaceEnterIgnoreTheModifiers) {
    KeyMap keymap;
    keymap_build(keymap);
    const struct {
        int key;
        uint8_t code;
    } keys[] = {{0x25, 0x08}, {0x26, 0x0B}, {0x27, 0x09}, {0x28, 0x0A},
                {0x1B, 0x1B}, {0x08, 0x08}, {0x0D, 0x0D}};
    for (const auto& k : keys)
        for (int modifiers = 0; modifiers <= 7; ++modifiers)
            EXPECT_EQ(keymap_lookup(keymap, k.key, modifiers), k.code)
                << "key " << k.key << " modifiers " << modifiers;
}

TEST(Keymap, BuildClearsEverythingOutsideTheTable) {
    KeyMap keymap;
    // A filler that the finished table must not contain, so an entry that the build leaves
    // untouched is caught.
    keymap.entries.fill(0xEE);
    keymap_build(keymap);
    int coded_keys = 0;
    for (int key = 0; key < 256; ++key) {
        bool coded = false;
        for (int column = 0; column < keymap_columns; ++column) {
            // The table is flat, with keymap_columns entries in a row for each key.
            const uint8_t code = keymap.entries[key * keymap_columns + column];
            EXPECT_NE(code, 0xEE) << "key " << key;
            coded = coded || code != 0;
        }
        coded_keys += coded ? 1 : 0;
    }
    // Counts keys with a code in at least one column, so giving a code to a new key, or taking a
    // key's last one away, changes this number.
    EXPECT_EQ(coded_keys, 50);
}

TEST(KeyDownRegisters, TheVideoStrobeTakesTheFlagDownAndLeavesTheCode) {
    TestMachine t;
    keymap_build(t->keymap);
    key_down(*t, 'Q', none);
    // 0x8005 is on the bus what io[0x05] is in the register array. The write must clear the flag,
    // but the code 0x51 stays readable.
    mem_write(*t, 0x8005, 0x3C);
    EXPECT_EQ(t->io[0x07], 0x00);
    EXPECT_EQ(t->io[0x06], 0x51);
}

TEST(KeyDownRegisters, TheDebuggerWatchDoesNotSeeKeyPresses) {
    TestMachine t;
    keymap_build(t->keymap);
    for (uint16_t watched : {0x8006, 0x8007}) {
        // Watches the code register first and then the flag register, since a key press writes
        // both.
        t->watch_address = watched;
        key_down(*t, 'A', none);
        EXPECT_EQ(t->break_state, BreakState::none);
    }
}

} // namespace
} // namespace tolvex
