#include "app/main_texts.h"
#include "support/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

struct MenuCase {
    int item;
    bool by_position;
    const char* english;
};

// The menu bar as the user sees it in English: the two popups by place, the rest by command.
const MenuCase english_menu[] = {
    {0, true, "&File"},
    {9001, false, "Tape..."},
    {9010, false, "Save screenshot...     F12"},
    {9013, false, "Simulate keyboard..."},
    {9020, false, "Processor pause        Pause"},
    {9021, false, "Reset program           Scroll Lock"},
    {9022, false, "Hard reset"},
    {9099, false, "Exit"},
    {9101, false, "Settings"},
    {9201, false, "Debugger"},
    {3, true, "&Help"},
    {9301, false, "About TOLVEX..."},
    {9302, false, "TOLVEX help..."},
    {9303, false, "TOLVEX keyboard..."},
};

class MainTextsTest : public testing::Test {
  protected:
    MainTextsTest() { t->version_text = "2016.03.07"; }
    TestMachine t;
};

TEST_F(MainTextsTest, TitleCarriesTheVersionAndStartsWithABlank) {
    EXPECT_EQ(main_texts(*t).title, " TOLVEX 2016.03.07 - Emulateur des Proteus III");
    t->settings.language = Language::English;
    EXPECT_EQ(main_texts(*t).title, " TOLVEX 2016.03.07 - Proteus III emulator");
}

TEST_F(MainTextsTest, EveryMenuItemGetsItsText) {
    t->settings.language = Language::English;
    const MainTexts texts = main_texts(*t);
    ASSERT_EQ(texts.menu.size(), std::size(english_menu));
    for (std::size_t i = 0; i < texts.menu.size(); ++i) {
        EXPECT_EQ(texts.menu[i].item, english_menu[i].item) << i;
        EXPECT_EQ(texts.menu[i].by_position, english_menu[i].by_position) << i;
        EXPECT_EQ(texts.menu[i].text, english_menu[i].english) << english_menu[i].item;
    }
}

TEST_F(MainTextsTest, SwitchingTheLanguageChangesTheMenuTexts) {
    const MainTexts french = main_texts(*t);
    EXPECT_EQ(french.menu.front().text, "&Fichier");
    EXPECT_EQ(french.menu[6].text, "Démarrage à froid");
    t->settings.language = Language::English;
    EXPECT_EQ(main_texts(*t).menu[6].text, "Hard reset");
}

TEST_F(MainTextsTest, UpdateTellsTheFrontEndOnce) {
    update_main_texts(*t);
    EXPECT_EQ(t.host.main_text_updates, 1);
}

} // namespace
} // namespace tolvex
