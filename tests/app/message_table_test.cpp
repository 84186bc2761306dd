/*
 * Checks the table of French and English messages and the helpers that read it. A sample of rows
 * is compared word for word, then the whole table is walked for order, duplicates and gaps, with
 * each entry also fetched through msg so that table and lookup must agree. The last tests cover
 * the form of msg that takes its language from the machine, and with_value, which fills in a
 * placeholder.
 */
#include "app/message_table.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvex {
namespace {

struct RowCase {
    MessageRow row;
    const char* french;
    const char* english;
};

// GoogleTest calls this by name to show the parameter; the row number is enough to find the
// sample.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "row " << static_cast<int>(c.row);
}

// A sample of rows, copied from the wording the program has always shown rather than from the
// table: the title's format, the warnings, menu items whose blanks line up the shortcuts, a
// leading blank, accents, and the row built from two others.
const RowCase sample_rows[] = {
    {MessageRow::main_title, " TOLVEX %s - Emulateur des Proteus III",
     " TOLVEX %s - Proteus III emulator"},
    {MessageRow::confirmation_title, " TOLVEX - Confirmation", " TOLVEX - Acknowledgment"},
    {MessageRow::tape_open_error, "Erreur d'ouverture du fichier K7", "K7 file open error"},
    {MessageRow::illegal_opcode, "Code operation 6800 invalide", "Illegal 6800 operation code"},
    {MessageRow::end_of_tape, "Fin de cassette. Rembobinage nécessaire.",
     "End of tape. Please rewind."},
    {MessageRow::tape_protected, "Fichier K7 protégé en écriture", "K7 is write protected"},
    {MessageRow::menu_screenshot, "Copier l' écran...          F12", "Save screenshot...     F12"},
    {MessageRow::menu_program_reset, "Initialisation prog.      Arrêt Défil",
     "Reset program           Scroll Lock"},
    {MessageRow::settings_height, "Hauteur", " Height"},
    {MessageRow::keyboard_sim_advice,
     "Deux méthodes de simulation du clavier sont possibles :\n"
     "- Copier un texte dans le presse-papier et cliquer sur \"Simuler avec le presse-papier\".\n"
     "- Sélectionner un fichier texte dans le cadre ci-dessus et cliquer sur \"Simuler avec le "
     "fichier texte\".",
     "Two keyboard simulation ways are available :\n- Copy some text to the clipboard and click "
     "'Simulate with the clipboard'.\n- Select a text file in the box above and click 'Simulate "
     "with the text file'."},
    {MessageRow::debugger_step_over, "Saut s/pr.", "Step over"},
    {MessageRow::debugger_hint,
     "Dans les listes déroulantes : double-clic pour copier la sélection dans le presse-papier",
     "In every listboxes : double-clic to copy selected data to clipboard"},
};

class SampleRow : public testing::TestWithParam<RowCase> {};

TEST_P(SampleRow, HasItsWordingInBothLanguages) {
    const RowCase c = GetParam();
    // Compared by content up to the closing NUL, so blanks at either end count, as in " Height".
    EXPECT_EQ(msg(Language::French, c.row), c.french);
    EXPECT_EQ(msg(Language::English, c.row), c.english);
}

INSTANTIATE_TEST_SUITE_P(Rows, SampleRow, testing::ValuesIn(sample_rows));

TEST(MessageTable, EveryRowHasBothLanguagesOnceAndInRowOrder) {
    std::set<int> seen;
    // Below the first possible row, so that row 0 passes the greater-than check.
    int previous = -1;
    for (const MessageTexts& texts : message_texts()) {
        const int row = static_cast<int>(texts.row);
        EXPECT_TRUE(seen.insert(row).second) << "row " << row << " twice";
        // Rows must rise but may leave gaps: 3 then 7 passes, while 3 then 3 fails here and at the
        // insertion above.
        EXPECT_GT(row, previous);
        EXPECT_LT(row, message_rows);
        EXPECT_FALSE(texts.french.empty()) << row;
        EXPECT_FALSE(texts.english.empty()) << row;
        // Looks the row up again through msg, which shows that the lookup finds this entry and not
        // a neighbour.
        EXPECT_EQ(msg(Language::French, texts.row), texts.french);
        EXPECT_EQ(msg(Language::English, texts.row), texts.english);
        previous = row;
    }
}

// A text put in the wrong row shows up here as a row that should be empty.
TEST(MessageTable, RowsWithoutTextsGiveAnEmptyText) {
    std::set<int> with_texts;
    for (const MessageTexts& texts : message_texts())
        with_texts.insert(static_cast<int>(texts.row));
    // Goes through the numbers 0 to 255, including those with no named row, so msg must answer
    // them with an empty text.
    for (int row = 0; row < 256; ++row) {
        if (with_texts.count(row)) continue;
        for (Language language : {Language::French, Language::English})
            EXPECT_TRUE(msg(language, static_cast<MessageRow>(row)).empty()) << row;
    }
}

TEST(MessageTable, AboutRowsNameTheAuthorsTheDocumentationAndTheLicence) {
    for (Language language : {Language::French, Language::English}) {
        const std::string_view authors = msg(language, MessageRow::about_authors);
        // Takes the first line only; should there be no line feed, find gives npos and the whole
        // text is compared.
        EXPECT_EQ(authors.substr(0, authors.find('\n')), "TOLVEX contributors");
        EXPECT_NE(authors.find("README.md"), std::string_view::npos);
        EXPECT_NE(authors.find("docs/"), std::string_view::npos);
        const std::string_view licence = msg(language, MessageRow::about_licence);
        EXPECT_NE(licence.find("MIT"), std::string_view::npos);
        EXPECT_NE(licence.find("Copyright (c) 2026 TOLVEX contributors"), std::string_view::npos);
        EXPECT_NE(licence.find("LICENSE"), std::string_view::npos);
    }
}

TEST(MessageTable, MachineFormFollowsTheCurrentLanguage) {
    test::TestMachine t;
    // The language is not set yet, so the machine's starting language, French, applies.
    EXPECT_EQ(msg(*t, MessageRow::menu_exit), "Quitter");
    t->settings.language = Language::English;
    EXPECT_EQ(msg(*t, MessageRow::menu_exit), "Exit");
}

TEST(WithValue, ReplacesOnlyTheFirstPlaceholder) {
    EXPECT_EQ(with_value("TOLVEX - Version %s", "2016.03.07"), "TOLVEX - Version 2016.03.07");
    // One call fills one placeholder: the second "%s" stays for a later call. Without a
    // placeholder the text comes back unchanged and the value is not appended.
    EXPECT_EQ(with_value("%s and %s", "a"), "a and %s");
    EXPECT_EQ(with_value("no value", "a"), "no value");
}

} // namespace
} // namespace tolvex
