// Keys pressed faster than the firmware reads them wait in order and none is lost: each is
// handed over once the firmware has taken the one before, a screen strobe does not throw a
// waiting key away, a firmware that reads no keys does not hold the rest back for ever, and
// auto-repeat does not pile up.
#include "core/memory.h"
#include "core/run_loop.h"
#include "devices/keyboard.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

class KeyQueueTest : public testing::Test {
  protected:
    test::TestMachine t;
    uint8_t waiting() { return io_register(t->io, IoRegister::key_code); }
    bool flag() { return (io_register(t->io, IoRegister::key_status) & key_waiting) != 0; }
    // What the firmware's key routine does: reads the code and clears the flag.
    uint8_t take() {
        const uint8_t code = mem_read(*t, 0x8006);
        mem_write(*t, 0x8007, 0);
        key_queue_pump(*t, 3200);
        return code;
    }
    void press(char c, bool repeat = false) {
        key_queue_press(*t, static_cast<uint8_t>(c), repeat);
    }
};

TEST_F(KeyQueueTest, KeysPressedAtOnceReachTheFirmwareInOrder) {
    for (const char c : std::string("10 FOR I")) press(c);
    EXPECT_EQ(waiting(), '1'); // the first at once, as a single press always was
    std::string typed;
    while (flag()) typed += static_cast<char>(take());
    EXPECT_EQ(typed, "10 FOR I");
}

TEST_F(KeyQueueTest, AKeyWithoutACodeIsHandedOverInItsTurnAndWithdrawsNothing) {
    press('A');
    key_queue_press(*t, 0, false); // Shift, say
    press('B');
    EXPECT_EQ(waiting(), 'A');
    EXPECT_EQ(take(), 'A');
    EXPECT_EQ(take(), 'B');
}

TEST_F(KeyQueueTest, AScreenStrobeDoesNotThrowAWaitingKeyAway) {
    press('A');
    press('B');
    mem_write(*t, 0x8004, 'X');
    mem_write(*t, 0x8005, video_strobe); // the bus clears the key flag
    EXPECT_FALSE(flag());
    key_queue_pump(*t, 3200);
    EXPECT_EQ(waiting(), 'A');
    EXPECT_TRUE(flag());
    EXPECT_EQ(take(), 'A');
    EXPECT_EQ(take(), 'B');
}

TEST_F(KeyQueueTest, AFirmwareThatReadsNoKeysGetsTheNextOnceTheWaitIsOver) {
    press('A');
    press('B');
    key_queue_pump(*t, key_wait_limit - 1);
    EXPECT_EQ(waiting(), 'A');
    key_queue_pump(*t, 1);
    EXPECT_EQ(waiting(), 'B');
}

TEST_F(KeyQueueTest, AutoRepeatStopsWithinOneKeyOfTheRelease) {
    press('A');
    for (int i = 0; i < 60; ++i) press('A', true); // two seconds of repeats, nothing read
    EXPECT_EQ(take(), 'A');
    EXPECT_FALSE(flag()); // the repeats went while the first waited
    press('A', true);     // the firmware is ready again: a repeat is typed
    EXPECT_EQ(take(), 'A');
    EXPECT_FALSE(flag());
}

// One key in the registers and the queue full behind it: the next press is dropped and the
// status bar says so once for the run of drops, again once the queue has emptied.
TEST_F(KeyQueueTest, APressPastTheCapacityIsDroppedAndNotedOnce) {
    press('@'); // handed over at once
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i) press(static_cast<char>('A' + i % 26));
    EXPECT_TRUE(t.host.status_notes.empty());
    press('!');
    press('!');
    EXPECT_EQ(t.host.status_notes, std::vector<MessageRow>{MessageRow::keys_dropped});
    std::string typed;
    while (flag()) typed += static_cast<char>(take());
    ASSERT_EQ(typed.size(), 1 + KeyQueue::capacity);
    EXPECT_EQ(typed.substr(0, 4), "@ABC");
    EXPECT_EQ(typed.back(), static_cast<char>('A' + (KeyQueue::capacity - 1) % 26));

    for (std::size_t i = 0; i <= KeyQueue::capacity + 1; ++i) press('Z');
    EXPECT_EQ(t.host.status_notes.size(), 2u);
}

TEST_F(KeyQueueTest, PanicButtonAndPowerDropWhatWaits) {
    press('A');
    press('B');
    program_reset(*t);
    EXPECT_EQ(take(), 'A'); // already in the registers, as the machine had it
    EXPECT_FALSE(flag());
    press('C');
    press('D');
    hard_reset(*t);
    press('E');
    EXPECT_EQ(waiting(), 'E');
    EXPECT_EQ(take(), 'E');
    EXPECT_FALSE(flag());
}

TEST(CharacterKeyCode, IsTheProteusKeyThatTypesTheCharacter) {
    struct Case {
        char32_t c;
        uint8_t code;
    };
    const Case cases[] = {
        {' ', 0x20}, {'*', 0x2A}, {'"', 0x22}, {'+', 0x2B}, {':', 0x3A}, {'<', 0x3C}, {'@', 0x40},
        {'A', 0x41}, {'a', 0x41}, {'z', 0x5A}, {'_', 0x5F}, {'{', 0xDB}, {'|', 0xDC}, {'}', 0xDD},
        {'~', 0xDE}, {'`', 0},    {U'é', 0},   {U'€', 0},   {0x7F, 0},   {'\r', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(character_key_code(c.c), c.code) << static_cast<unsigned>(c.c);
}

} // namespace
} // namespace tolvex
