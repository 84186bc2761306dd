// Power on: the banner, the free memory found by testing the RAM at 0x4000, READY, and the
// image layouts the emulator relies on.
#include "harness/basic_session.h"

#include "core/firmware.h"
#include "core/memory.h"
#include "core/run_loop.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

struct ColdStartCase {
    BasicRom rom;
    RamChoice ram;
    const char* banner;
    const char* free;
};

class ColdStart : public ::testing::TestWithParam<ColdStartCase> {};

TEST_P(ColdStart, ShowsTheBannerTheFreeBytesAndReady) {
    const ColdStartCase& c = GetParam();
    BasicSession s(c.rom, c.ram);
    EXPECT_EQ(s.text(), (Lines{c.banner, c.free, "READY"}));
    EXPECT_EQ(s.command("PRINT FRE"), (Lines{std::string(c.free).substr(0, 5), "READY"}));
}

// The program starts at 0x0300; the end mark takes one byte.
INSTANTIATE_TEST_SUITE_P(
    Images, ColdStart,
    ::testing::Values(ColdStartCase{BasicRom::basic14k, RamChoice::k32, "TOLVEX OPEN BASIC 14K",
                                    "31999 BYTES FREE"},
                      ColdStartCase{BasicRom::basic14k, RamChoice::k16, "TOLVEX OPEN BASIC 14K",
                                    "15615 BYTES FREE"},
                      ColdStartCase{BasicRom::basic8k, RamChoice::k32, "TOLVEX OPEN BASIC 8K",
                                    "31999 BYTES FREE"},
                      ColdStartCase{BasicRom::basic8k, RamChoice::k16, "TOLVEX OPEN BASIC 8K",
                                    "15615 BYTES FREE"}),
    [](const auto& info) {
        return std::string(info.param.rom == BasicRom::basic8k ? "Basic8k" : "Basic14k") +
               (info.param.ram == RamChoice::k16 ? "With16k" : "With32k");
    });

TEST(ColdStart, LeavesInterruptsOnAndTheCursorWordAfterReady) {
    BasicSession s;
    EXPECT_EQ(s.machine().cpu.cc & 0x10, 0); // the I flag
    EXPECT_EQ(s.next_cell(), 3 * 64);        // below READY
}

TEST(ColdStart, EightKStartsItsBannerInTheFirstCellAfterThePowerCycle) {
    BasicSession s(BasicRom::basic8k);
    // The terminal moves on before each byte, so the next one lands after this cell.
    EXPECT_EQ(s.machine().terminal.cursor_pos, 3 * 64 - 1);
    EXPECT_EQ(s.rows()[0], "TOLVEX OPEN BASIC 8K");
}

TEST(FirmwareImages, EndWithTheirVectorsAndKeepTheUnmappedRangeBlank) {
    test::TestMachine t;
    install_open_firmware(*t);
    for (BasicRom rom : {BasicRom::basic8k, BasicRom::basic14k}) {
        t->settings.basic_rom = rom;
        for (uint16_t vector : {irq_vector, swi_vector, nmi_vector, reset_vector}) {
            const uint16_t target = mem_read16(*t, vector);
            EXPECT_GE(target, rom == BasicRom::basic8k ? 0xC000 : 0xC800) << vector;
        }
    }
    for (size_t i = 0xE000 - rom_8k_base; i < 0xF800 - rom_8k_base; ++i)
        ASSERT_EQ(t->rom_image_8k[i], 0xFF) << i;
}

} // namespace
} // namespace tolvex
