/*
 * Checks which byte each kind of address answers for the RAM sizes and ROM layouts, and how the
 * I/O registers, the key strobe, 16-bit access and the debugger's watch behave. The fixture fills
 * both ROM images with patterns computed from the address, so a test can work out an expected byte
 * again instead of storing it. Every test goes through configure, which stores the settings and
 * resets the machine, before it reads or writes.
 */
#include "core/memory.h"
#include "core/run_loop.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// Image bytes that tell the two layouts and every offset apart.
uint8_t byte_8k(uint16_t a) {
    return static_cast<uint8_t>((a - rom_8k_base) * 7 + 1);
}
uint8_t byte_14k(uint16_t a) {
    // An odd factor gives 256 different bytes before the pattern repeats, so a read that is off by
    // a few bytes shows. This image starts with 5, the 8K image with 1.
    return static_cast<uint8_t>((a - rom_14k_base) * 13 + 5);
}

struct MapFixture : ::testing::Test {
    test::TestMachine t;
    void SetUp() override {
        for (int i = 0; i < rom_8k_size; ++i) t->rom_image_8k[i] = byte_8k(rom_8k_base + i);
        for (int i = 0; i < rom_14k_size; ++i)
            t->rom_image_14k[i] = byte_14k(static_cast<uint16_t>(rom_14k_base + i));
    }
    void configure(int ram_choice, int basic_rom) {
        // The settings go in first because the hard reset applies them. Plain numbers let a case
        // use a value such as ROM 7, for which the map expects zeros.
        t->settings.ram_choice = static_cast<RamChoice>(ram_choice);
        t->settings.basic_rom = static_cast<BasicRom>(basic_rom);
        hard_reset(*t);
    }
};

enum Expect { Ram, Zero, Rom8k, Rom14k };

struct MapCase {
    int ram_choice;
    int basic_rom;
    // Wider than 16 bits so that a case can go past 0xFFFF: 0x1C800 must answer like 0xC800.
    uint32_t address;
    Expect read;
};

TEST_F(MapFixture, AddressMapForBothRamSizesAndBothLayouts) {
    const MapCase cases[] = {
        {0, 1, 0x0000, Ram},    {0, 1, 0x3FFF, Ram},    {0, 1, 0x4000, Zero},
        {0, 1, 0x7FFF, Zero},   {1, 1, 0x4000, Ram},    {1, 1, 0x7FFF, Ram},
        {2, 1, 0x4000, Ram},    {1, 1, 0x8020, Zero},   {1, 1, 0x8FFF, Zero},
        {1, 1, 0xBFFF, Zero},   {1, 1, 0xC000, Zero},   {1, 1, 0xC7FF, Zero},
        {1, 1, 0xC800, Rom14k}, {1, 1, 0xE000, Rom14k}, {1, 1, 0xF7FF, Rom14k},
        {1, 1, 0xFFFF, Rom14k}, {0, 0, 0xC000, Rom8k},  {0, 0, 0xC800, Rom8k},
        {0, 0, 0xDFFF, Rom8k},  {0, 0, 0xE000, Zero},   {0, 0, 0xF7FF, Zero},
        {0, 0, 0xF800, Rom8k},  {0, 0, 0xFFFF, Rom8k},  {1, 1, 0x1C800, Rom14k},
        {1, 0, 0x1C000, Rom8k}, {1, 7, 0xC800, Zero},   {1, 7, 0xFFFF, Zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ram " << c.ram_choice << " rom " << c.basic_rom
                                          << " address 0x" << std::hex << c.address);
        configure(c.ram_choice, c.basic_rom);
        const auto a = static_cast<uint16_t>(c.address);
        // Writing never reaches ROM or empty space; RAM keeps the byte.
        mem_write(*t, c.address, 0xA5);
        switch (c.read) {
        case Ram: EXPECT_EQ(mem_read(*t, c.address), 0xA5); break;
        case Zero: EXPECT_EQ(mem_read(*t, c.address), 0); break;
        case Rom8k: EXPECT_EQ(mem_read(*t, c.address), byte_8k(a)); break;
        case Rom14k: EXPECT_EQ(mem_read(*t, c.address), byte_14k(a)); break;
        }
    }
}

TEST_F(MapFixture, IoRegistersAfterHardReset) {
    configure(1, 1);
    for (uint16_t a = 0x8000; a <= 0x801F; ++a) {
        SCOPED_TRACE(a);
        if (a == 0x8009) continue; // takes a byte from the tape
        const int expected = a == 0x8008 ? 0x03 : a == 0x8010 ? 0x02 : 0xFF;
        EXPECT_EQ(mem_read(*t, a), expected);
    }
}

TEST_F(MapFixture, IoRegistersKeepWhatIsWritten) {
    configure(1, 1);
    // 0x8005 is not in the list because writing it can clear 0x8007. Each value is the low byte of
    // its address, 0x12 for 0x8012, and differs from the 0xFF a reset leaves, so a lost write
    // shows.
    for (uint16_t a : {0x8000, 0x8003, 0x8004, 0x8006, 0x8007, 0x800A, 0x8012, 0x801F}) {
        mem_write(*t, a, static_cast<uint8_t>(a));
        EXPECT_EQ(mem_read(*t, a), static_cast<uint8_t>(a)) << std::hex << a;
    }
    // The status registers answer fixed values whatever was stored.
    mem_write(*t, 0x8008, 0x55);
    mem_write(*t, 0x8010, 0x55);
    EXPECT_EQ(mem_read(*t, 0x8008), 0x03);
    EXPECT_EQ(mem_read(*t, 0x8010), 0x02);
    // The written byte is stored all the same; only the read passes it over.
    EXPECT_EQ(t->io[0x08], 0x55);
}

TEST_F(MapFixture, OnlyTheStrobeClearsTheKeyFlag) {
    configure(1, 1);
    mem_write(*t, 0x8007, 0x80);
    mem_write(*t, 0x8005, 0x34);
    EXPECT_EQ(mem_read(*t, 0x8007), 0x80);
    EXPECT_EQ(mem_read(*t, 0x8005), 0x34);
    // 0x3C differs from the 0x34 above only in bit 3, and that is enough to clear 0x8007.
    mem_write(*t, 0x8005, 0x3C);
    EXPECT_EQ(mem_read(*t, 0x8007), 0x00);
    EXPECT_EQ(mem_read(*t, 0x8005), 0x3C);
}

TEST_F(MapFixture, SixteenBitAccessIsBigEndianAndWraps) {
    configure(1, 1);
    mem_write16(*t, 0x1234, 0xBEEF);
    EXPECT_EQ(t->ram[0x1234], 0xBE);
    EXPECT_EQ(t->ram[0x1235], 0xEF);
    EXPECT_EQ(mem_read16(*t, 0x1234), 0xBEEF);
    t->ram[0x0000] = 0x42;
    // The high byte comes from the last ROM address and the low byte from the start of RAM.
    EXPECT_EQ(mem_read16(*t, 0xFFFF), byte_14k(0xFFFF) << 8 | 0x42);
    // The watch sees the wrapped address: reading 0xFFFF then 0x0000.
    t->watch_address = 0x0000;
    t->break_state = BreakState::none;
    mem_read16(*t, 0xFFFF);
    EXPECT_EQ(t->break_state, BreakState::read);
}

TEST_F(MapFixture, WatchSeesEveryKindOfAddress) {
    configure(0, 1);
    // With RAM choice 0 and the 14K layout these are RAM, empty space, a register, two more empty
    // places and ROM.
    for (uint16_t a : {0x0010, 0x4000, 0x8004, 0x9000, 0xC000, 0xF000}) {
        SCOPED_TRACE(a);
        t->watch_address = a;
        t->break_state = BreakState::none;
        mem_read(*t, a + 1);
        EXPECT_EQ(t->break_state, BreakState::none);
        mem_read(*t, a);
        EXPECT_EQ(t->break_state, BreakState::read);
        // The state is not cleared between these accesses, so each hit has to replace the kind
        // left by the one before.
        mem_write(*t, a, 0);
        EXPECT_EQ(t->break_state, BreakState::write);
        mem_read(*t, a + 0x10000);
        EXPECT_EQ(t->break_state, BreakState::read);
    }
}

} // namespace
} // namespace tolvex
