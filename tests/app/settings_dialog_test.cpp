/*
 * Tests the settings dialog as plain data, without a window. Opening fills a dialog value from the
 * machine and its window, the buttons edit only that value, and applying brings the fields into
 * range and writes them to the machine. The parameterised suites run tables of typed texts and
 * button presses through these steps. Applying a different RAM or BASIC also asks the user for a
 * reboot, which the test host answers with a preset reply while counting window resizes, text
 * updates and questions.
 */
#include "app/settings_dialog.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

class SettingsDialogTest : public testing::Test {
  protected:
    TestMachine t;
    // The window at 100 %, as window_fit leaves it with no frame.
    void SetUp() override { t.host.window_size = {560, 432}; }
};

TEST_F(SettingsDialogTest, OpensWithTheSettingsAndTheWindowsOwnZoom) {
    Settings& s = t->settings;
    s.language = Language::English;
    s.ram_choice = RamChoice::k16;
    s.basic_rom = BasicRom::basic8k;
    s.speed_khz = 2345;
    s.stop_on_invalid = true;
    s.show_cursor = false;
    // The zoom is worked out from the window against 560 x 432, each direction alone: 700 / 560 is
    // 125 %, 216 / 432 is 50 %. The size has to be set before the dialog opens.
    t.host.window_size = {700, 216};
    const SettingsDialog d = settings_dialog_open(*t);
    EXPECT_EQ(d.language, Language::English);
    EXPECT_EQ(d.ram_choice, RamChoice::k16);
    EXPECT_EQ(d.basic_rom, BasicRom::basic8k);
    EXPECT_EQ(d.speed_khz, "2345");
    EXPECT_TRUE(d.stop_on_invalid);
    EXPECT_FALSE(d.show_cursor);
    EXPECT_EQ(d.zoom_width, "125");
    EXPECT_EQ(d.zoom_height, "50");
    // Taken at once: cancelling the dialog keeps the zoom of the window the user resized.
    EXPECT_EQ(s.zoom_width, 125);
    EXPECT_EQ(s.zoom_height, 50);
}

// before and after are the text of the speed field around one press of the button.
struct ButtonCase {
    int id;
    std::string before;
    std::string after;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "button " << c.id << " on \"" << c.before << "\"";
}

class SpeedButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(SpeedButton, ChangesTheSpeedFieldOnly) {
    const ButtonCase c = GetParam();
    SettingsDialog d;
    d.speed_khz = c.before;
    // An odd value that no zoom button sets, so a write to the wrong field would show.
    d.zoom_width = "7";
    EXPECT_TRUE(settings_dialog_button(d, c.id));
    EXPECT_EQ(d.speed_khz, c.after);
    EXPECT_EQ(d.zoom_width, "7");
}

// Thirty nines are more than a 64-bit integer holds; the field must end at its upper limit and not
// wrap round or fail.
const std::string too_long(30, '9');

// Each button minds the limit it moves towards. Halving 150 gives 75 and is raised to 100, yet
// 30000 becomes 15000, still above the maximum; doubling 6000 gives 12000 and is cut to 9999. An
// empty field counts as 0, so one step up gives 1, below the minimum. Such values stay in the
// field until Apply brings them into range.
INSTANTIATE_TEST_SUITE_P(Buttons, SpeedButton,
                         testing::Values(ButtonCase{settings_speed_halve, "150", "100"},
                                         ButtonCase{settings_speed_halve, "1000", "500"},
                                         ButtonCase{settings_speed_halve, "30000", "15000"},
                                         ButtonCase{settings_speed_halve, "", "100"},
                                         ButtonCase{settings_speed_halve, "12a", "100"},
                                         ButtonCase{settings_speed_down, "1000", "999"},
                                         ButtonCase{settings_speed_down, "100", "100"},
                                         ButtonCase{settings_speed_normal, "42", "1000"},
                                         ButtonCase{settings_speed_up, "1000", "1001"},
                                         ButtonCase{settings_speed_up, "9999", "9999"},
                                         ButtonCase{settings_speed_up, "", "1"},
                                         ButtonCase{settings_speed_double, "1000", "2000"},
                                         ButtonCase{settings_speed_double, "6000", "9999"},
                                         ButtonCase{settings_speed_double, too_long, "9999"}));

TEST(SettingsDialogButtons, ZoomButtonsSetBothZoomFields) {
    const std::pair<int, std::string> cases[] = {{settings_zoom_50, "50"},
                                                 {settings_zoom_100, "100"},
                                                 {settings_zoom_150, "150"},
                                                 {settings_zoom_200, "200"}};
    for (const auto& [id, percent] : cases) {
        SettingsDialog d;
        // The two fields start unequal, so the test sees that one button sets both.
        d.zoom_width = "1";
        d.zoom_height = "2";
        d.speed_khz = "300";
        EXPECT_TRUE(settings_dialog_button(d, id));
        EXPECT_EQ(d.zoom_width, percent);
        EXPECT_EQ(d.zoom_height, percent);
        EXPECT_EQ(d.speed_khz, "300");
    }
}

TEST(SettingsDialogButtons, RestoreDefaultsPutsEveryControlBack) {
    // The values are given by position, so a field added to or moved in SettingsDialog changes
    // what this list means. Each setting written out differs from the default expected below, so
    // none can pass by being left alone.
    SettingsDialog d{Language::English,
                     RamChoice::k16,
                     BasicRom::basic8k,
                     "300",
                     true,
                     "50",
                     "70",
                     false,
                     {},
                     {}};
    EXPECT_TRUE(settings_dialog_button(d, settings_restore_defaults));
    EXPECT_EQ(d.language, Language::French);
    EXPECT_EQ(d.ram_choice, RamChoice::k32);
    EXPECT_EQ(d.basic_rom, BasicRom::basic14k);
    EXPECT_EQ(d.speed_khz, "1000");
    EXPECT_FALSE(d.stop_on_invalid);
    EXPECT_EQ(d.zoom_width, "100");
    EXPECT_EQ(d.zoom_height, "100");
    EXPECT_TRUE(d.show_cursor);
}

// The options of the options file are the dialog's choices too; their defaults are the ones
// this computer calls for (its keyboard's), not fixed ones.
TEST_F(SettingsDialogTest, TheOptionsAreChosenAndRestoredToTheComputersDefaults) {
    // Set before the dialog opens, because the restore button is given only the dialog: the
    // defaults it puts back have to travel inside it.
    t->option_defaults.keyboard_mode = KeyboardMode::by_character;
    // Differs from the computer's keyboard default, so restoring has something to change.
    const Options chosen{KeyboardMode::proteus_keys, PictureShape::television, true,
                         PrinterLineEnd::host};
    t->options = chosen;
    t->recent_files = {{RecentKind::tape, "/a.k7"}};
    SettingsDialog d = settings_dialog_open(*t);
    EXPECT_EQ(d.options, chosen);
    EXPECT_TRUE(settings_dialog_button(d, settings_restore_defaults));
    EXPECT_EQ(d.options, t->option_defaults);
    d.options.picture_shape = PictureShape::fill_window;
    // Counted just before applying, so only a refresh made by Apply for the new picture shape
    // satisfies the check below.
    const int refreshes = t.host.refreshes;
    settings_dialog_apply(*t, d);
    EXPECT_EQ(t->options, d.options);
    EXPECT_GT(t.host.refreshes, refreshes);
    EXPECT_EQ(t->recent_files.size(), 1u); // not an option the dialog restores
}

TEST(SettingsDialogButtons, OtherIdsChangeNothing) {
    // These ids are not for editing fields. The false result tells the caller that the button was
    // not handled here; 0 and 9999 stand for ids the dialog does not know.
    for (const int id : std::initializer_list<int>{settings_ok, settings_cancel, settings_apply,
                                                   settings_english, 0, 9999}) {
        SettingsDialog d;
        d.speed_khz = "300";
        EXPECT_FALSE(settings_dialog_button(d, id)) << id;
        EXPECT_EQ(d.speed_khz, "300");
        // The value a newly made dialog starts with, here untouched.
        EXPECT_EQ(d.zoom_width, "100");
    }
}

// One typed text and what it becomes as a speed and as a zoom, whose ranges differ.
struct FieldCase {
    std::string typed;
    int speed;
    int zoom;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << "\"" << c.typed << "\"";
}

class ApplyField : public SettingsDialogTest, public testing::WithParamInterface<FieldCase> {};

// The file holds speeds of 100 to 9999 and zooms of 1 to 999: a field outside is brought
// into range, so what is stored is also what comes back at the next start.
TEST_P(ApplyField, StoresTheFieldBroughtIntoRangeAndFitsTheWindow) {
    const FieldCase c = GetParam();
    SettingsDialog d;
    // The same text goes into all three fields, so each case tries both ranges at once.
    d.speed_khz = d.zoom_width = d.zoom_height = c.typed;
    settings_dialog_apply(*t, d);
    EXPECT_EQ(t->settings.speed_khz, c.speed);
    EXPECT_EQ(t->settings.zoom_width, c.zoom);
    EXPECT_EQ(t->settings.zoom_height, c.zoom);
    ASSERT_EQ(t.host.window_resizes.size(), 1u);
    // The width is rounded to the nearest pixel by adding 50 before dividing: zoom 1 gives 610 /
    // 100 = 6, and zoom 150 gives 84050 / 100 = 840.
    EXPECT_EQ(t.host.window_resizes[0].width, (c.zoom * 560 + 50) / 100);
}

// 50 is too slow for a speed but good as a zoom, while 1234 is the other way round. An empty field
// is treated like 0 and rises to the lower limits, 100 and 1.
INSTANTIATE_TEST_SUITE_P(Typed, ApplyField,
                         testing::Values(FieldCase{"50", 100, 50}, FieldCase{"20000", 9999, 999},
                                         FieldCase{"1234", 1234, 999}, FieldCase{"150", 150, 150},
                                         FieldCase{"0", 100, 1}, FieldCase{"", 100, 1},
                                         FieldCase{too_long, 9999, 999}));

TEST_F(SettingsDialogTest, ApplyStoresTheChoicesAndRefreshesTheTexts) {
    // Set to show that Apply writes this flag back to 0, although the dialog offers no control for
    // it here.
    t->settings.spare_flag = 1;
    SettingsDialog d = settings_dialog_open(*t);
    d.language = Language::English;
    d.stop_on_invalid = true;
    d.show_cursor = false;
    settings_dialog_apply(*t, d);
    EXPECT_EQ(t->settings.language, Language::English);
    EXPECT_EQ(t->settings.stop_on_invalid, 1);
    EXPECT_EQ(t->settings.show_cursor, 0);
    EXPECT_EQ(t->settings.spare_flag, 0);
    EXPECT_TRUE(t.host.confirmations.empty()); // RAM and BASIC unchanged: no reboot
    EXPECT_EQ(t.host.main_text_updates, 1);
    EXPECT_EQ(t.host.status_updates, 1);
}

// A change of RAM or BASIC together with the user's reply; reset says whether the machine is
// expected to start afresh with the new choice.
struct RebootCase {
    const char* what;
    int ram_choice, basic_rom; // in the dialog; the machine has 1 and 1
    bool answer;
    bool reset;
};

void PrintTo(const RebootCase& c, std::ostream* os) {
    *os << c.what;
}

class ApplyReboot : public SettingsDialogTest, public testing::WithParamInterface<RebootCase> {};

TEST_P(ApplyReboot, ANewMachineNeedsTheUsersYes) {
    const RebootCase c = GetParam();
    // A mark in memory: it is 0 after a reset and still 0x55 if the machine was left running.
    t->ram[0x100] = 0x55;
    // The reply has to be in place before Apply, which asks during the call.
    t.host.confirmation_answer = c.answer;
    SettingsDialog d = settings_dialog_open(*t);
    d.ram_choice = static_cast<RamChoice>(c.ram_choice);
    d.basic_rom = static_cast<BasicRom>(c.basic_rom);
    d.language = Language::English;
    settings_dialog_apply(*t, d);

    // Exactly one question, even in the case where RAM and BASIC both change.
    EXPECT_EQ(t.host.confirmations, std::vector<MessageRow>{MessageRow::reboot_question});
    // After a no, both choices keep the 1 they had, so the settings go on describing the machine
    // that is running.
    EXPECT_EQ(static_cast<int>(t->settings.ram_choice), c.reset ? c.ram_choice : 1);
    EXPECT_EQ(static_cast<int>(t->settings.basic_rom), c.reset ? c.basic_rom : 1);
    EXPECT_EQ(t->ram[0x100], c.reset ? 0 : 0x55);
    // Memory ends at 0x4000 only when the 16K choice was accepted; a reset for BASIC alone keeps
    // 0x8000.
    EXPECT_EQ(t->ram_top, c.reset && c.ram_choice == 0 ? 0x4000u : 0x8000u);
    // The rest of the same Apply holds either way.
    EXPECT_EQ(t->settings.language, Language::English);
    EXPECT_EQ(t.host.main_text_updates, 1);
}

// Each choice is tried alone with both replies, so a reset that looked at only one of the two
// would be found.
INSTANTIATE_TEST_SUITE_P(Choices, ApplyReboot,
                         testing::Values(RebootCase{"16K, yes", 0, 1, true, true},
                                         RebootCase{"16K, no", 0, 1, false, false},
                                         RebootCase{"BASIC 8K, yes", 1, 0, true, true},
                                         RebootCase{"BASIC 8K, no", 1, 0, false, false},
                                         RebootCase{"both, yes", 0, 0, true, true}));

} // namespace
} // namespace tolvex
