// The screen's picture and the save state, byte for byte as the golden states of
// tests/pictures hold them: the screenshot is the picture a state saves, and a state loaded
// and saved again goes on as it did. The goldens' pictures come from when the screen was
// drawn character by character into its pixels.
#include "app/bitmap_file.h"
#include "app/state_file.h"
#include "core/firmware.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "harness/tolvex_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvex {
namespace {

namespace fs = std::filesystem;

const fs::path pictures = TOLVEX_PICTURES_DIR;

struct Golden {
    const char* name; // of its state, NAME.tvs
    std::vector<std::string> args;
};

void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.name;
}

const std::string characters = (pictures / "characters.bas").string();

// The program draws every graphic glyph, lower case and punctuation, then leaves the cursor
// over a character, in each phase of its blink.
const Golden goldens[] = {
    {"cold_start_14k", {"--until-idle"}},
    {"bar_over_a_character", {"--type", characters, "--cycles", "3125000"}},
    {"character_under_the_cursor", {"--type", characters, "--cycles", "2875000"}},
    {"scrolled_8k",
     {"--rom", "8k", "--type", (pictures / "listing_8k.bas").string(), "--until-idle"}},
    {"loaded_state_blinks",
     {"--load-state", (pictures / "bar_over_a_character.tvs").string(), "--cycles", "250001"}},
};

uint64_t open_firmware() {
    test::TestMachine tm;
    install_firmware(*tm);
    return firmware_hash(*tm);
}

MachineState state_of(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::file_bytes(path);
    StateRead read = read_state(bytes, open_firmware());
    EXPECT_TRUE(read.state) << path;
    return read.state ? std::move(*read.state) : MachineState{};
}

class GoldenPicture : public testing::TestWithParam<Golden> {};

TEST_P(GoldenPicture, ScreenshotAndStateAreTheGoldenOnes) {
    const Golden& g = GetParam();
    test::TempFolder folder;
    std::vector<std::string> args = g.args;
    args.insert(args.end(), {"--screenshot", "shot.bmp", "--save-state", "state.tvs"});
    const test::ProgramRun r = test::run_tolvex(folder.path, args);
    ASSERT_EQ(r.status, 0) << r.err;

    const MachineState golden = state_of(pictures / (std::string(g.name) + ".tvs"));
    MachineState made = state_of(folder.path / "state.tvs");
    // A plain run no longer records the watched address's last access, which only the
    // debugger reads and clears before each of its steps.
    made.break_state = golden.break_state;
    const uint64_t firmware = open_firmware();
    EXPECT_TRUE(state_payload(made, firmware) == state_payload(golden, firmware));
    ASSERT_TRUE(write_bmp(golden.frame, (folder.path / "golden.bmp").string()));
    EXPECT_TRUE(test::file_bytes(folder.path / "shot.bmp") ==
                test::file_bytes(folder.path / "golden.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenPicture, testing::ValuesIn(goldens));

} // namespace
} // namespace tolvex
