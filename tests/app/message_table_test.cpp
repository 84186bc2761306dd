#include "app/message_table.h"
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvex {
namespace {

struct RowCase {
    int row;
    const char* french;
    const char* english;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "row " << c.row;
}

// Every row that a window shows, worded exactly as the program has always shown it.
const RowCase used_rows[] = {
    {0, " TOLVEX %s - Emulateur des Proteus III", " TOLVEX %s - Proteus III emulator"},
    {1, " A propos de TOLVEX", " About TOLVEX"},
    {2, "TOLVEX - Version %s", "TOLVEX - Version %s"},
    {3, "Emulateur pour Windows des PROTEUS III.", "PROTEUS III emulator for Windows."},
    {5, "Licence", "License"},
    {8, " TOLVEX - Aide", " TOLVEX - Help"},
    {10, " TOLVEX - Anomalie", " TOLVEX - Warning"},
    {11, " TOLVEX - Erreur fatale", " TOLVEX - Fatal error"},
    {12, " TOLVEX - Confirmation", " TOLVEX - Acknowledgment"},
    {15, "Redémarrage nécessaire - Voulez-vous continuer ?",
     "Reboot needed - Do you want to continue ?"},
    {16,
     "Si l'anomalie persiste, réinititialisez\nl'ordinateur émulé ou modifiez les\noptions avant "
     "de cliquer sur OK",
     "In case of repetitive warning,\nreset emulated computer or modify\noptions settings before "
     "clicking OK"},
    {22, "Erreur d'enregistrement de la fenêtre", "Window registration failed"},
    {23, "Erreur de création de la fenêtre", "Window creation failed"},
    {24, "Erreur CreateDIBSection", "CreateDIBSection Failed"},
    {26, "Copier la sélection dans le presse-papier ?", "Copy selected lines to the clipboard ?"},
    {28, "Erreur d'ouverture du fichier K7", "K7 file open error"},
    {35, "Code operation 6800 invalide", "Illegal 6800 operation code"},
    {40, "Fin de cassette. Rembobinage nécessaire.", "End of tape. Please rewind."},
    {42, "Fichier K7 protégé en écriture", "K7 is write protected"},
    {48, "&Fichier", "&File"},
    {49, "Cassette...", "Tape..."},
    {53, "Copier l' écran...          F12", "Save screenshot...     F12"},
    {56, "Pause processeur       Pause", "Processor pause        Pause"},
    {57, "Initialisation prog.      Arrêt Défil", "Reset program           Scroll Lock"},
    {58, "Démarrage à froid", "Hard reset"},
    {59, "Quitter", "Exit"},
    {61, "Paramètres", "Settings"},
    {63, "Simuler le clavier...", "Simulate keyboard..."},
    {66, "Mise au point", "Debugger"},
    {70, "&Aide", "&Help"},
    {71, "A propos de TOLVEX...", "About TOLVEX..."},
    {72, "Aide de TOLVEX...", "TOLVEX help..."},
    {73, "Clavier de TOLVEX...", "TOLVEX keyboard..."},
    {76, "Appliquer", "Apply"},
    {77, "Rétablir toutes les valeurs par défaut", "Restore all default values"},
    {78, "Annuler", "Cancel"},
    {79, "OK", "OK"},
    {80, " TOLVEX - Paramètres", " TOLVEX - Settings"},
    {81, "Langue", "Language"},
    {82, "Français", "French"},
    {83, "Anglais", "English"},
    {88, "Processeur 6800", "6800 processor"},
    {89, "Arrêt sur instruction invalide", "Stop on invalid operation code"},
    {90, "Curseur", "Cursor"},
    {95, "Facteur de zoom", "Zoom factor"},
    {96, "Largeur", " Width"},
    {97, "% de 560 pixels", "% of 560 pixels"},
    {98, "Hauteur", " Height"},
    {99, "% de 432 pixels", "% of 432 pixels"},
    {120, " TOLVEX - Simulation du clavier", " TOLVEX - Keyboard simulation"},
    {121, "Fichier texte à envoyer", "Text file to send"},
    {122, "Parcourir...", "Browse..."},
    {124, "Rafraîchissement de l'écran après chaque caractère",
     "Refresh display after every keystroke"},
    {125, "Après chaque ligne (plus rapide)", "After every new line (faster)"},
    {127, "Abandonner", "Quit"},
    {128, "Simuler avec le presse-papier", "Simulate with the clipboard"},
    {129, "Simuler avec le fichier texte", "Simulate with the text file"},
    {132, "Nouvelle copie d'écran effectuée", "New screenshot saved"},
    {133, "Le nombre maximum de copies d'écrans est 99", "Maximum screenshot number is 99"},
    {134, "Erreur de copie d'écran", "Screenshot error"},
    {140, " TOLVEX - Lecteur de cassette", " TOLVEX - Tape unit"},
    {142, "Charger .k7", "Load .k7"},
    {143, "Retirer .k7", "Unload .k7"},
    {145, "Accès au presse-papier impossible", "Clipboard access error"},
    {150, " TOLVEX - Mise au point", " TOLVEX - Debugger"},
    {151, "Registres du micro-processeur 6800 (modifiables)",
     "6800 microprocessor registers (boxes are editable)"},
    {152, "Confirmer la modification", "Confirm change"},
    {153, "Abandonner la modification", "Cancel change"},
    {155, "Ports d'entrée/sortie", "Input/output ports"},
    {156, "Désassemblage à l'adresse de PC", "Disassembly at PC address"},
    {157, "Exécution", "Execution"},
    {158, "Type d'arrêt", "Break type"},
    {159, "Exécuter", "Exec"},
    {160, "Arrêter", "Stop"},
    {161, "A", "At"},
    {162, "Normal", "Go..."},
    {163, "Pas à pas", "Next step"},
    {164, "Saut s/pr.", "Step over"},
    {165, "Désassemblage - Dump - Patch", "Disassembly - Dump - Patch"},
    {166, "Adresse", "Address"},
    {167, "Valeur", "Value"},
    {168, "Rafraîchir", "Refresh"},
    {169, "Modifier", "Modify"},
    {173, "Charger un fichier binaire", "Load binary file"},
    {174,
     "Dans les listes déroulantes : double-clic pour copier la sélection dans le presse-papier",
     "In every listboxes : double-clic to copy selected data to clipboard"},
    {123,
     "Deux méthodes de simulation du clavier sont possibles :\n"
     "- Copier un texte dans le presse-papier et cliquer sur \"Simuler avec le presse-papier\".\n"
     "- Sélectionner un fichier texte dans le cadre ci-dessus et cliquer sur \"Simuler avec le "
     "fichier texte\".",
     "Two keyboard simulation ways are available :\n- Copy some text to the clipboard and click "
     "'Simulate with the clipboard'.\n- Select a text file in the box above and click 'Simulate "
     "with the text file'."},
};

class UsedRow : public testing::TestWithParam<RowCase> {};

TEST_P(UsedRow, HasItsWordingInBothLanguages) {
    const RowCase c = GetParam();
    EXPECT_EQ(msg(Language::French, c.row), c.french);
    EXPECT_EQ(msg(Language::English, c.row), c.english);
}

INSTANTIATE_TEST_SUITE_P(Rows, UsedRow, testing::ValuesIn(used_rows));

// A text put in the wrong row shows up here as a row that should be empty.
TEST(MessageTable, RowsNoWindowShowsAreEmpty) {
    std::set<int> shown = {4, 6};
    for (const RowCase& c : used_rows) shown.insert(c.row);
    for (int row = 0; row < message_rows; ++row) {
        if (shown.count(row)) continue;
        EXPECT_TRUE(message_table()[row].french.empty()) << row;
        EXPECT_TRUE(message_table()[row].english.empty()) << row;
    }
}

TEST(MessageTable, AboutRowsNameTheAuthorsTheDocumentationAndTheLicence) {
    for (Language language : {Language::French, Language::English}) {
        const std::string_view authors = msg(language, 4);
        EXPECT_EQ(authors.substr(0, authors.find('\n')), "TOLVEX contributors");
        EXPECT_NE(authors.find("README.md"), std::string_view::npos);
        EXPECT_NE(authors.find("docs/"), std::string_view::npos);
        const std::string_view licence = msg(language, 6);
        EXPECT_NE(licence.find("MIT"), std::string_view::npos);
        EXPECT_NE(licence.find("Copyright (c) 2026 TOLVEX contributors"), std::string_view::npos);
        EXPECT_NE(licence.find("LICENSE"), std::string_view::npos);
    }
}

TEST(MessageTable, RowsOutsideTheTableGiveAnEmptyText) {
    for (int row : {-1, message_rows, 1000, -2147483647 - 1})
        for (Language language : {Language::French, Language::English})
            EXPECT_TRUE(msg(language, row).empty()) << row;
}

TEST(MessageTable, MachineFormFollowsTheCurrentLanguage) {
    test::TestMachine t;
    EXPECT_EQ(msg(*t, 59), "Quitter");
    t->settings.language = Language::English;
    EXPECT_EQ(msg(*t, 59), "Exit");
}

TEST(WithValue, ReplacesOnlyTheFirstPlaceholder) {
    EXPECT_EQ(with_value("TOLVEX - Version %s", "2016.03.07"), "TOLVEX - Version 2016.03.07");
    EXPECT_EQ(with_value("%s and %s", "a"), "a and %s");
    EXPECT_EQ(with_value("no value", "a"), "no value");
}

} // namespace
} // namespace tolvex
