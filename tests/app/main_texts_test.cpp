/*
 * Checks the window title and menu texts built from the machine's version and language. Most tests
 * call main_texts and compare the returned value, switching settings.language on the same machine
 * to see the next call follow it. The last test covers update_main_texts, which has to notify the
 * host.
 */
#include "app/main_texts.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

struct CommandCase {
    int id;
    const char* english;
};

// The menu as the user sees it in English: the two popups by place, the rest by command id.
const CommandCase english_commands[] = {
    {9001, "Tape..."},
    {9002, "Save state..."},
    {9003, "Load state..."},
    {9004, "Quick save"},
    {9005, "Quick load"},
    {9010, "Save screenshot...     F12"},
    {9011, "Save screenshot as..."},
    {9012, "Copy screenshot"},
    {9015, "Copy screen text"},
    {9013, "Simulate keyboard..."},
    {9014, "Keyboard by character"},
    {9020, "Processor pause        Pause"},
    {9016, "Full speed (F8 held)"},
    {9021, "Reset program           Scroll Lock"},
    {9022, "Hard reset"},
    {9099, "Exit"},
    {9101, "Settings"},
    {9201, "Debugger"},
    {9301, "About TOLVEX..."},
    {9302, "TOLVEX help..."},
    {9303, "TOLVEX keyboard..."},
};

std::string text_of(const MainTexts& texts, Command id) {
    for (const auto& c : texts.commands)
        if (c.id == id) return c.text;
    // An absent id gives an empty text, which fails the comparison with a real wording.
    return {};
}

class MainTextsTest : public testing::Test {
  protected:
    // A fixed version makes the expected titles independent of the build.
    MainTextsTest() { t->version_text = "2016.03.07"; }
    TestMachine t;
};

TEST_F(MainTextsTest, TitleCarriesTheVersionAndStartsWithABlank) {
    // No language is set here, so this also shows that the test machine starts in French.
    EXPECT_EQ(main_texts(*t).title, " TOLVEX 2016.03.07 - Emulateur des Proteus III");
    t->settings.language = Language::English;
    EXPECT_EQ(main_texts(*t).title, " TOLVEX 2016.03.07 - Proteus III emulator");
}

TEST_F(MainTextsTest, EveryMenuItemGetsItsText) {
    t->settings.language = Language::English;
    const MainTexts texts = main_texts(*t);
    // Both size checks are assertions that stop the test, because the code after them indexes by
    // position.
    ASSERT_EQ(texts.popups.size(), 2u);
    EXPECT_EQ(static_cast<int>(texts.popups[0].id), 0);
    EXPECT_EQ(texts.popups[0].text, "&File");
    EXPECT_EQ(static_cast<int>(texts.popups[1].id), 3);
    EXPECT_EQ(texts.popups[1].text, "&Help");
    ASSERT_EQ(texts.commands.size(), std::size(english_commands));
    for (std::size_t i = 0; i < texts.commands.size(); ++i) {
        EXPECT_EQ(static_cast<int>(texts.commands[i].id), english_commands[i].id) << i;
        // The streamed id tells which menu item is wrong, as the index alone says little.
        EXPECT_EQ(texts.commands[i].text, english_commands[i].english) << english_commands[i].id;
    }
}

TEST_F(MainTextsTest, SwitchingTheLanguageChangesTheMenuTexts) {
    const MainTexts french = main_texts(*t);
    EXPECT_EQ(french.popups.front().text, "&Fichier");
    EXPECT_EQ(text_of(french, Command::hard_reset), "Démarrage à froid");
    EXPECT_EQ(french.recent_files, "Fichiers récents");
    t->settings.language = Language::English;
    const MainTexts english = main_texts(*t);
    EXPECT_EQ(text_of(english, Command::hard_reset), "Hard reset");
    EXPECT_EQ(english.recent_files, "Recent files");
}

TEST_F(MainTextsTest, UpdateTellsTheFrontEndOnce) {
    update_main_texts(*t);
    EXPECT_EQ(t.host.main_text_updates, 1);
}

} // namespace
} // namespace tolvex
