// Power on: the state the cold start leaves behind, and the image layouts the emulator relies
// on. The banner and the free bytes of each image and RAM size are golden programs
// (tests/programs/cold_start_*).
#include "harness/basic_session.h"

#include "core/firmware.h"
#include "core/memory.h"
#include "core/run_loop.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::BasicSession;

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
