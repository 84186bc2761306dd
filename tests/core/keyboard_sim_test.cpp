#include "app/keyboard_sim_dialog.h"
#include "core/keyboard_sim.h"

#include "core/run_loop.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "keys_14k_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tolvex {
namespace {

// The firmware collects every key it reads, so a test sees exactly what was typed.
class KeyboardSimTest : public ::testing::Test {
  protected:
    test::TestMachine t;
    KeyboardSim& sim = t->keyboard_sim;

    KeyboardSimTest() {
        std::copy(std::begin(keys_14k_rom), std::end(keys_14k_rom), t->rom_image_14k.begin());
        hard_reset(*t);
    }
    void load(const std::string& text) {
        t.host.clipboard = text;
        keyboard_sim_start_clipboard(*t);
    }
    // One timer tick of the main window while typing.
    void timer_tick() {
        if (sim.state == SimState::running)
            for (int i = 0; i < 10; ++i) keyboard_sim_tick(*t);
    }
    std::string keys_read() {
        run_cycles(*t, 1000); // the last key handed over is taken
        const uint16_t end = static_cast<uint16_t>(t->ram[0x80] << 8 | t->ram[0x81]);
        return {t->ram.begin() + 0x1000, t->ram.begin() + end};
    }
};

TEST_F(KeyboardSimTest, ReturnIsTypedAndLineFeedsAndTabsAreSkipped) {
    load("10 PRINT 1\r\n\t2\r\n");
    timer_tick();
    EXPECT_EQ(keys_read(), "10 PRINT 1\r2\r");
    EXPECT_EQ(sim.state, SimState::idle);
    EXPECT_FALSE(sim.text);
}

// Text files and the clipboard end their lines with LF alone on this platform: each such
// line still ends with Return, and a CR LF pair gives one Return, not two.
TEST_F(KeyboardSimTest, LinesEndingWithLineFeedAloneEndWithReturn) {
    load("10 A=1\n20 B=2\r\n\n30 END");
    timer_tick();
    EXPECT_EQ(keys_read(), "10 A=1\r20 B=2\r\r30 END");
}

TEST_F(KeyboardSimTest, CharactersBecomeTheMachinesKeyCodes) {
    // UTF-8 from the clipboard: "é" is 0xE9 in Windows-1252 and typed unchanged.
    load("Aa~`{|}\x7F\xC3\xA9");
    timer_tick();
    EXPECT_EQ(keys_read(), "A\xC1\xDE\xC0\xDB\xDC\xDD\x7F\xE9");
}

TEST_F(KeyboardSimTest, LongLineIsTypedInBatchesWithARefreshAfterEach) {
    load(std::string(100, 'X'));
    timer_tick();
    EXPECT_EQ(keys_read(), std::string(100, 'X'));
    EXPECT_EQ(t.host.refreshes, 2); // after 40 and 80; the end of the text refreshes nothing
    EXPECT_EQ(sim.state, SimState::idle);
}

TEST_F(KeyboardSimTest, EveryReturnClosesABatch) {
    load("1\r2\r3\r4\r5\r6\r7\r8\r9\rA\rB\r");
    timer_tick(); // ten lines a tick
    EXPECT_EQ(keys_read(), "1\r2\r3\r4\r5\r6\r7\r8\r9\rA\r");
    EXPECT_EQ(t.host.refreshes, 10);
    EXPECT_EQ(sim.state, SimState::running);
    timer_tick();
    EXPECT_EQ(keys_read(), "1\r2\r3\r4\r5\r6\r7\r8\r9\rA\rB\r");
}

TEST_F(KeyboardSimTest, BatchOfOneRefreshesAfterEveryKey) {
    load("ABCDEFGHIJKL");
    sim.batch_size = 1;
    timer_tick();
    EXPECT_EQ(keys_read(), "ABCDEFGHIJ");
    EXPECT_EQ(t.host.refreshes, 10);
}

TEST_F(KeyboardSimTest, StoppingDropsTheRestOfTheText) {
    load("ABCDEFGHIJKL");
    sim.batch_size = 1;
    keyboard_sim_tick(*t);
    keyboard_sim_stop(*t);
    timer_tick();
    EXPECT_EQ(keys_read(), "A");
    EXPECT_EQ(sim.state, SimState::idle);
}

TEST_F(KeyboardSimTest, LoadingAgainStartsTheNewTextFromItsBeginning) {
    load("ABCDEFGHIJKL");
    sim.batch_size = 1;
    keyboard_sim_tick(*t);
    load("xyz");
    timer_tick();
    EXPECT_EQ(keys_read(), "A\xD8\xD9\xDA");
}

TEST_F(KeyboardSimTest, NoTextMeansNothingIsTyped) {
    load("");
    EXPECT_FALSE(sim.text);
    timer_tick();
    EXPECT_EQ(sim.state, SimState::idle);
    EXPECT_EQ(keys_read(), "");
    t.host.clipboard = "\xE2\x86\x92"; // an arrow: nothing Windows-1252 can hold
    keyboard_sim_start_clipboard(*t);
    EXPECT_FALSE(sim.text);
}

// A listing saved by today's editors: UTF-8 with its byte-order mark types é as the Windows-1252
// byte 0xE9 does; what the code page cannot hold is left out and counted in a warning.
TEST_F(KeyboardSimTest, AUtf8FileTypesWhatItsWindows1252TwinTypes) {
    test::TempFolder folder;
    const auto utf8 = folder.path / "utf8.txt";
    const auto windows1252 = folder.path / "windows1252.txt";
    test::write_bytes(utf8, {0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA9, '\n'});
    test::write_bytes(windows1252, {'A', 0xE9, '\n'});
    keyboard_sim_start_file(*t, utf8.string());
    const std::string from_utf8 = *sim.text;
    keyboard_sim_start_file(*t, windows1252.string());
    EXPECT_EQ(*sim.text, from_utf8);
    EXPECT_EQ(from_utf8, "A\xE9\r\n");
    EXPECT_TRUE(t.host.warnings.empty());

    test::write_bytes(utf8,
                      {'A', 0xE2, 0x86, 0x92, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, '\n'});
    keyboard_sim_start_file(*t, utf8.string());
    EXPECT_EQ(*sim.text, "A\x80\r\n"); // the euro sign has a byte, the arrow and the face none
    EXPECT_EQ(t.host.warning_count(MessageRow::characters_left_out), 1);
    EXPECT_EQ(t->keyboard_sim.left_out, 2u);
}

// Its last line has no line end, and is entered all the same.
TEST_F(KeyboardSimTest, TextFileIsTypedWithItsNulBytesAsBlanks) {
    test::TempFolder folder;
    const auto path = folder.path / "listing.txt";
    test::write_bytes(path, {'1', '0', 0, 'E', 'N', 'D', '\r', '\n', 0xE9});
    keyboard_sim_start_file(*t, path.string());
    EXPECT_EQ(t->text_file_name, path.string()); // the dialog shows it again next time
    timer_tick();
    timer_tick();
    EXPECT_EQ(keys_read(), "10 END\r\xE9\r");
}

TEST_F(KeyboardSimTest, UnreadableFileTypesNothing) {
    test::TempFolder folder;
    for (const auto& path : {folder.path / "missing.txt", folder.path}) {
        load("old text");
        t->text_file_name = path.string();
        keyboard_sim_load_file(*t);
        EXPECT_FALSE(sim.text) << path;
    }
}

TEST_F(KeyboardSimTest, FirmwareThatNeverWaitsForAKeyKeepsTheEmulatorResponsive) {
    run_cycles(*t, 1000);  // the firmware starts and waits for keys
    t->ram[0x0300] = 0x20; // BRA to itself
    t->ram[0x0301] = 0xFE;
    t->cpu.pc = 0x0300;
    load("RUN\r");
    const int64_t start = t->cycles_run;
    timer_tick(); // each batch returns after its wait limit, in emulated cycles
    EXPECT_EQ(t->cycles_run - start, 10 * keyboard_sim_wait_cycles); // 3-cycle BRAs divide it
    EXPECT_EQ(sim.state, SimState::running);
    EXPECT_EQ(sim.position, 0u);     // still waiting for the same character
    EXPECT_EQ(t.host.refreshes, 10); // the batches', none of the run loop's
    EXPECT_EQ(t->cpu.pc, 0x0300);    // nor its interrupt

    // Once the firmware waits for a key again, typing goes on where it stopped.
    t->cpu.pc = key_wait_loop;
    timer_tick();
    EXPECT_EQ(keys_read(), "RUN\r");
}

} // namespace
} // namespace tolvex
