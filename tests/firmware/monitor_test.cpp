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

} // namespace
} // namespace tolvex
