// The 8K image's monitor: entered with MON, commands with hexadecimal arguments after a '*'
// prompt.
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

TEST_F(Monitor, DumpShowsEightRowsOfBytesWithTheirCharacters) {
    std::copy_n("HELLO\x01\x7F", 7, ram(0x1000));
    const Lines out = command("D 1000");
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0], "1000 48 45 4C 4C 4F 01 7F 00 HELLO...");
    EXPECT_EQ(out[7], "1038 00 00 00 00 00 00 00 00 ........");
    EXPECT_EQ(out[8], "*");
    EXPECT_EQ(command("d")[0], "1040 00 00 00 00 00 00 00 00 ........"); // on from there
}

TEST_F(Monitor, ModifyTakesNewValuesKeepsOnReturnAndEndsWithAFullStop) {
    *ram(0x2001) = 0x77;
    EXPECT_EQ(command("M 2000"), (Lines{"2000 00"}));
    s.type("a5\n\n42\n.\n");
    const Lines screen = s.text();
    EXPECT_EQ(Lines(screen.end() - 5, screen.end()),
              (Lines{"2000 00 a5", "2001 77", "2002 00 42", "2003 00 .", "*"}));
    EXPECT_EQ(*ram(0x2000), 0xA5);
    EXPECT_EQ(*ram(0x2001), 0x77);
    EXPECT_EQ(*ram(0x2002), 0x42);
}

TEST_F(Monitor, GoCallsMachineCodeAndComesBack) {
    const uint8_t code[] = {0x86, 0x2A, 0xB7, 0x30, 0x00, 0x39}; // LDAA #42, STAA $3000, RTS
    std::copy(std::begin(code), std::end(code), ram(0x2000));
    EXPECT_EQ(command("G 2000"), (Lines{"*"}));
    EXPECT_EQ(*ram(0x3000), 42);
}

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

TEST_F(Monitor, UnknownCommandsAndMissingAddressesGetAQuestionMark) {
    EXPECT_EQ(command("X"), (Lines{"?", "*"}));
    EXPECT_EQ(command("G"), (Lines{"?", "*"}));
}

TEST_F(Monitor, WarmGoesBackToBasicWithTheProgramAndColdStartsItAfresh) {
    s.type("W\n");
    EXPECT_EQ(s.text().back(), "READY");
    s.type("10 REM KEPT\nMON\nW\nCLS\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM KEPT", "READY"}));
    s.type("MON\nB\n");
    const Lines screen = s.text();
    EXPECT_EQ(screen, (Lines{"TOLVEX OPEN BASIC 8K", "31999 BYTES FREE", "READY"}));
}

} // namespace
} // namespace tolvex
