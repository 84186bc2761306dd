#include "app/message_table.h"

#include "machine/machine.h"

namespace tolvex {

namespace {

struct UsedRow {
    int row;
    const char* french;
    const char* english;
};

// The rows that the windows show. Blanks inside rows 53, 56 and 57 line the shortcut names
// up in a column of the menu; leading blanks of titles are part of the texts.
constexpr UsedRow used_rows[] = {
    {0, " TOLVEX %s - Emulateur des Proteus III", " TOLVEX %s - Proteus III emulator"},
    {1, " A propos de TOLVEX", " About TOLVEX"},
    {2, "TOLVEX - Version %s", "TOLVEX - Version %s"},
    {3, "Emulateur pour Windows des PROTEUS III.", "PROTEUS III emulator for Windows."},
    {4,
     "TOLVEX contributors\nDocumentation : README.md et le dossier docs/ livrés avec le "
     "programme",
     "TOLVEX contributors\nDocumentation: README.md and the docs/ folder that come with the "
     "program"},
    {5, "Licence", "License"},
    {6,
     "Licence MIT. Copyright (c) 2026 TOLVEX contributors.\nL'autorisation est accordée, "
     "gracieusement, à toute personne qui obtient une copie de ce logiciel et des fichiers de "
     "documentation associés (le \"Logiciel\"), de traiter le Logiciel sans restriction, "
     "notamment de l'utiliser, le copier, le modifier, le fusionner, le publier, le distribuer, "
     "le sous-licencier et/ou le vendre, et de permettre aux personnes à qui le Logiciel est "
     "fourni de le faire, aux conditions du fichier LICENSE livré avec lui (en anglais, seul "
     "texte qui fait foi). LE LOGICIEL EST FOURNI \"TEL QUEL\", SANS GARANTIE D'AUCUNE SORTE.",
     "MIT License. Copyright (c) 2026 TOLVEX contributors.\nPermission is hereby granted, free "
     "of charge, to any person obtaining a copy of this software and associated documentation "
     "files (the \"Software\"), to deal in the Software without restriction, including without "
     "limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, "
     "and/or sell copies of the Software, and to permit persons to whom the Software is "
     "furnished to do so, subject to the conditions of the LICENSE file that comes with it. "
     "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND."},
    {8, " TOLVEX - Aide", " TOLVEX - Help"},
    {10, " TOLVEX - Anomalie", " TOLVEX - Warning"},
    {11, " TOLVEX - Erreur fatale", " TOLVEX - Fatal error"},
    {12, " TOLVEX - Confirmation", " TOLVEX - Acknowledgment"},
    {15, "Redémarrage nécessaire - Voulez-vous continuer ?",
     "Reboot needed - Do you want to continue ?"},
    {16,
     "Si l'anomalie persiste, réinititialisez\nl'ordinateur émulé ou modifiez les\noptions "
     "avant de cliquer sur OK",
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
};

// Row 123 names the two buttons of rows 128 and 129, so it is built from them and can never
// name a button that is not there.
MessageRow keyboard_sim_advice(const MessageTable& table) {
    const MessageRow& clipboard = table[128];
    const MessageRow& file = table[129];
    return {
        "Deux méthodes de simulation du clavier sont possibles :\n"
        "- Copier un texte dans le presse-papier et cliquer sur \"" +
            clipboard.french +
            "\".\n"
            "- Sélectionner un fichier texte dans le cadre ci-dessus et cliquer sur \"" +
            file.french + "\".",
        "Two keyboard simulation ways are available :\n"
        "- Copy some text to the clipboard and click '" +
            clipboard.english +
            "'.\n"
            "- Select a text file in the box above and click '" +
            file.english + "'.",
    };
}

MessageTable build_table() {
    MessageTable table;
    for (const UsedRow& r : used_rows) table[r.row] = {r.french, r.english};
    table[123] = keyboard_sim_advice(table);
    return table;
}

} // namespace

const MessageTable& message_table() {
    static const MessageTable table = build_table();
    return table;
}

std::string_view msg(Language language, int row) {
    if (row < 0 || row >= message_rows) return {};
    const MessageRow& texts = message_table()[row];
    return language == Language::English ? texts.english : texts.french;
}

std::string_view msg(const Machine& m, int row) {
    return msg(m.settings.language, row);
}

std::string with_value(std::string_view text, std::string_view value) {
    std::string result(text);
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, value);
    return result;
}

} // namespace tolvex
