/*
 * Builds the About box's texts from a test machine and compares the title, control numbers and
 * control texts, once with a version and language chosen by the test and once with the machine
 * just as it is constructed.
 */
#include "app/about_box.h"
#include "app/message_table.h"
#include "app/release.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(AboutBox, ShowsItsRowsWithTheVersionInTheCurrentLanguage) {
    test::TestMachine t;
    t->version_text = "2016.03.07";
    t->settings.language = Language::English;
    const AboutBoxTexts texts = about_box_texts(*t);
    EXPECT_EQ(texts.title, " About TOLVEX");
    // This has to be an assertion that ends the test: the loop below indexes the seven-entry array
    // by the number of controls, so an eighth control would read past its end.
    ASSERT_EQ(texts.controls.size(), 7u);
    const std::pair<int, std::string> expected[] = {
        {700, "TOLVEX - Version 2016.03.07"},
        {702, "PROTEUS III emulator for Windows."},
        {703, std::string(msg(Language::English, MessageRow::about_authors))},
        {704, "License"},
        {705, std::string(msg(Language::English, MessageRow::about_licence))},
        {706, "Release " + std::string(release_version())},
        {1, "&OK"},
    };
    for (std::size_t i = 0; i < texts.controls.size(); ++i) {
        EXPECT_EQ(texts.controls[i].id, expected[i].first) << i;
        EXPECT_EQ(texts.controls[i].text, expected[i].second) << expected[i].first;
    }
}

TEST(AboutBox, OpensInFrenchBeforeTheSettingsAreRead) {
    test::TestMachine t;
    // No language is assigned here, so the result rests on the machine's initial settings alone.
    EXPECT_EQ(about_box_texts(*t).title, " A propos de TOLVEX");
    EXPECT_EQ(about_box_texts(*t).controls[3].text, "Licence");
}

} // namespace
} // namespace tolvex
