// The 8K image's monitor: saving and loading a memory block, checked on the tape image. Its
// other commands are golden programs (tests/programs/monitor_*).
#include "harness/basic_session.h"

#include "devices/tape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

class Monitor : public ::testing::Test {
  protected:
    BasicSession s{BasicRom::basic8k};
    Monitor() {
        s.type("CLS\nMON\n");
        EXPECT_EQ(s.text(), (Lines{"READY", "MON", "MONITOR", "*"}));
        s.type("\n");
    }
    // Types a command: the rows below the one that shows it after the prompt.
    Lines command(const std::string& text) {
        s.type(text + "\n");
        const Lines screen = s.text();
        const auto echo = std::find(screen.rbegin(), screen.rend(), "*" + text);
        return {echo.base(), screen.end()};
    }
    uint8_t* ram(uint16_t address) { return &s.machine().ram[address]; }
};

TEST_F(Monitor, SaveAndLoadAMemoryBlock) {
    test::TempFolder folder;
    s.use_folder(folder);
    std::copy_n("BLOCK", 5, ram(0x2000));
    EXPECT_EQ(command("S 2000 2004 \"blk\""), (Lines{"*"}));
    // The header, 'M', the address, the length, the bytes and their sum.
    const std::string item = std::string("TZBLK\rM\x20\x00\x00\x05"
                                         "BLOCK",
                                         16) +
                             static_cast<char>(('B' + 'L' + 'O' + 'C' + 'K') & 0xFF);
    const TapeDeck& deck = s.machine().tape;
    EXPECT_EQ(std::string(deck.image.begin(), deck.image.begin() + deck.length), item);
    std::fill_n(ram(0x2000), 5, 0);
    tape_seek(s.machine(), 0);
    EXPECT_EQ(command("L \"BLK\""), (Lines{"*"}));
    EXPECT_EQ(std::string(ram(0x2000), ram(0x2005)), "BLOCK");
    tape_seek(s.machine(), 0);
    EXPECT_EQ(command("L \"NONE\""), (Lines{"FOUND BLK", "?NOT FOUND", "*"}));
}

TEST_F(Monitor, SaveRefusesARangeThatEndsBeforeItStarts) {
    test::TempFolder folder;
    s.use_folder(folder);
    EXPECT_EQ(command("S 2004 2000 \"BLK\""), (Lines{"?", "*"}));
    EXPECT_EQ(s.machine().tape.length, 0u);
}

TEST_F(Monitor, ASaveOverTheIoPageWritesTheLengthItAnnounces) {
    test::TempFolder folder;
    s.use_folder(folder);
    EXPECT_EQ(command("S 7FF0 800F \"IO\""), (Lines{"*"}));
    // The header, 'M', the address, the length 0x20, 32 bytes and the sum: reading the
    // tape's data register would have taken a byte from the tape and moved the rest on.
    const TapeDeck& deck = s.machine().tape;
    ASSERT_EQ(deck.length, 5u + 1 + 2 + 2 + 32 + 1);
    EXPECT_EQ(deck.image[8], 0x00);
    EXPECT_EQ(deck.image[9], 0x20);
}

TEST_F(Monitor, DumpRefusesAMissingOrBadAddress) {
    for (const char* line : {"D", "D XYZ", "D 12345", "D 1000 X"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(command(line), (Lines{"?", "*"}));
    }
}

TEST_F(Monitor, LoadingABasicProgramByNameSaysItIsNotAMemoryBlock) {
    test::TempFolder folder;
    s.use_folder(folder);
    s.type("W\n10 REM KEPT\nSAVE \"PROG\"\nMON\n\n");
    tape_seek(s.machine(), 0);
    EXPECT_EQ(command("L \"PROG\""), (Lines{"?NOT A MEMORY BLOCK", "*"}));
    tape_seek(s.machine(), 0);
    EXPECT_EQ(command("L"), (Lines{"FOUND PROG", "?NOT FOUND", "*"}));
}

} // namespace
} // namespace tolvex
