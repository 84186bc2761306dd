// The machine as a whole: small firmware of the test's own boots, prints through the video
// registers and echoes keys, in both ROM layouts.
#include "echo_14k_rom.h"
#include "echo_8k_rom.h"

#include "core/run_loop.h"
#include "devices/keyboard.h"
#include "devices/screen_text.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvex {
namespace {

struct WholeMachine : ::testing::Test {
    test::TestMachine t;
    void boot(int basic_rom) {
        std::copy(std::begin(echo_8k_rom), std::end(echo_8k_rom), t->rom_image_8k.begin());
        std::copy(std::begin(echo_14k_rom), std::end(echo_14k_rom), t->rom_image_14k.begin());
        t->character_generator = test::distinct_glyphs();
        t->settings.basic_rom = static_cast<BasicRom>(basic_rom);
        hard_reset(*t);
        run_cycles(*t, 78000);
    }
    std::string row(int r) { return screen_text(*t).substr(r * 65, 64); }
};

TEST_F(WholeMachine, FourteenKFirmwarePrintsAtItsCursorWordAndEchoesKeys) {
    boot(1);
    EXPECT_EQ(row(0).substr(0, 16), "HELLO, PROTEUS  ");
    key_down(*t, 'A', 0);
    run_cycles(*t, 78000);
    key_down(*t, 'Z', mod_right_ctrl); // lower case z
    run_cycles(*t, 78000);
    EXPECT_EQ(row(0).substr(0, 17), "HELLO, PROTEUSAz ");
    EXPECT_EQ(t->io[0x07], 0); // the echo's strobe took the key
}

TEST_F(WholeMachine, EightKFirmwareLetsTheTerminalCount) {
    boot(0);
    // The terminal advances before each byte, from the first cell after the power cycle.
    EXPECT_EQ(row(0).substr(0, 16), " HELLO, PROTEUS ");
    key_down(*t, 'B', 0);
    run_cycles(*t, 78000);
    EXPECT_EQ(row(0).substr(0, 17), " HELLO, PROTEUSB ");
}

TEST_F(WholeMachine, HardResetStartsThe8KScreenFromTheFirstCellAgain) {
    boot(0);
    boot(0);
    EXPECT_EQ(row(0).substr(0, 16), " HELLO, PROTEUS ");
}

} // namespace
} // namespace tolvex
