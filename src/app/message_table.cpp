/*
 * Holds the French and English texts of the program's windows, menus, messages and command line,
 * and hands them out by MessageRow. The texts stand as literals in a constant array; the first
 * lookup that needs them builds a table of strings, with one more row put together from two
 * others, sorted and indexed by row number. Nothing changes the table after that, so a lookup is a
 * single array access, and the views and spans handed out stay valid until the program ends.
 * with_value is the step after a lookup: it puts a name or a number into a text that leaves room
 * for one.
 */
#include "app/message_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tolvex {

namespace {

// An entry of fixed_rows as written in the source. The members are filled by position, and both
// texts have the same type, so an entry with its languages swapped would still compile: French
// comes first, then English. A new message needs its enumerator in MessageRow and one entry here;
// where the entry stands among the others does not matter, since build_table sorts them.
struct FixedRow {
    // Doubles as the index into Table::by_row, so its numeric value has to be below message_rows.
    // One entry per row: with two, which of them msg returns would depend on how the sort happened
    // to leave equal rows.
    MessageRow row;
    // Points at a string literal, which costs nothing to build and lets the whole array be
    // constexpr. build_table makes the strings that the rest of the program sees.
    const char* french;
    // Where the French text has a "%s", this one needs it too, because callers fill in the value
    // without knowing which language they were given. Its place in the sentence is free.
    const char* english;
};

// The rows that the windows show. Blanks inside rows 53, 56 and 57 line the shortcut names
// up in a column of the menu; leading blanks of titles are part of the texts.
constexpr FixedRow fixed_rows[] = {
    {MessageRow::main_title, " TOLVEX %s - Emulateur des Proteus III",
     " TOLVEX %s - Proteus III emulator"},
    {MessageRow::about_title, " A propos de TOLVEX", " About TOLVEX"},
    {MessageRow::about_version, "TOLVEX - Version %s", "TOLVEX - Version %s"},
    {MessageRow::about_program, "Emulateur pour Windows des PROTEUS III.",
     "PROTEUS III emulator for Windows."},
    {MessageRow::about_authors,
     "TOLVEX contributors\nDocumentation : README.md et le dossier docs/ livrés avec le "
     "programme",
     "TOLVEX contributors\nDocumentation: README.md and the docs/ folder that come with the "
     "program"},
    {MessageRow::about_licence_title, "Licence", "License"},
    {MessageRow::about_licence,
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
    {MessageRow::help_title, " TOLVEX - Aide", " TOLVEX - Help"},
    {MessageRow::warning_title, " TOLVEX - Anomalie", " TOLVEX - Warning"},
    {MessageRow::fatal_error_title, " TOLVEX - Erreur fatale", " TOLVEX - Fatal error"},
    {MessageRow::confirmation_title, " TOLVEX - Confirmation", " TOLVEX - Acknowledgment"},
    {MessageRow::reboot_question, "Redémarrage nécessaire - Voulez-vous continuer ?",
     "Reboot needed - Do you want to continue ?"},
    {MessageRow::warning_advice,
     "Si l'anomalie persiste, réinititialisez\nl'ordinateur émulé ou modifiez les\noptions "
     "avant de cliquer sur OK",
     "In case of repetitive warning,\nreset emulated computer or modify\noptions settings before "
     "clicking OK"},
    {MessageRow::window_registration_failed, "Erreur d'enregistrement de la fenêtre",
     "Window registration failed"},
    {MessageRow::window_creation_failed, "Erreur de création de la fenêtre",
     "Window creation failed"},
    {MessageRow::display_failed, "Erreur CreateDIBSection", "CreateDIBSection Failed"},
    {MessageRow::copy_selection_question, "Copier la sélection dans le presse-papier ?",
     "Copy selected lines to the clipboard ?"},
    {MessageRow::tape_open_error, "Erreur d'ouverture du fichier K7", "K7 file open error"},
    {MessageRow::illegal_opcode, "Code operation 6800 invalide", "Illegal 6800 operation code"},
    {MessageRow::end_of_tape, "Fin de cassette. Rembobinage nécessaire.",
     "End of tape. Please rewind."},
    {MessageRow::tape_protected, "Fichier K7 protégé en écriture", "K7 is write protected"},
    {MessageRow::tape_not_a_tape,
     "Ce fichier K7 ne commence pas par un en-tête de cassette : il reste protégé en "
     "écriture.",
     "This K7 file does not start with a tape header: it stays write protected."},
    {MessageRow::menu_file, "&Fichier", "&File"},
    {MessageRow::menu_tape, "Cassette...", "Tape..."},
    {MessageRow::menu_screenshot, "Copier l' écran...          F12", "Save screenshot...     F12"},
    {MessageRow::menu_pause, "Pause processeur       Pause", "Processor pause        Pause"},
    {MessageRow::menu_program_reset, "Initialisation prog.      Arrêt Défil",
     "Reset program           Scroll Lock"},
    {MessageRow::menu_hard_reset, "Démarrage à froid", "Hard reset"},
    {MessageRow::menu_exit, "Quitter", "Exit"},
    {MessageRow::menu_settings, "Paramètres", "Settings"},
    {MessageRow::menu_keyboard_sim, "Simuler le clavier...", "Simulate keyboard..."},
    {MessageRow::menu_keyboard_by_character, "Clavier par caractère", "Keyboard by character"},
    {MessageRow::menu_debugger, "Mise au point", "Debugger"},
    {MessageRow::menu_help, "&Aide", "&Help"},
    {MessageRow::menu_about, "A propos de TOLVEX...", "About TOLVEX..."},
    {MessageRow::menu_general_help, "Aide de TOLVEX...", "TOLVEX help..."},
    {MessageRow::menu_keyboard_help, "Clavier de TOLVEX...", "TOLVEX keyboard..."},
    {MessageRow::settings_apply, "Appliquer", "Apply"},
    {MessageRow::settings_restore_defaults, "Rétablir toutes les valeurs par défaut",
     "Restore all default values"},
    {MessageRow::settings_cancel, "Annuler", "Cancel"},
    {MessageRow::settings_ok, "OK", "OK"},
    {MessageRow::settings_title, " TOLVEX - Paramètres", " TOLVEX - Settings"},
    {MessageRow::settings_language, "Langue", "Language"},
    {MessageRow::settings_french, "Français", "French"},
    {MessageRow::settings_english, "Anglais", "English"},
    {MessageRow::settings_keyboard, "Clavier", "Keyboard"},
    {MessageRow::settings_keyboard_proteus, "Touches du Proteus", "Proteus keys"},
    {MessageRow::settings_keyboard_by_character, "Par caractère", "By character"},
    {MessageRow::settings_processor, "Processeur 6800", "6800 processor"},
    {MessageRow::settings_stop_on_invalid, "Arrêt sur instruction invalide",
     "Stop on invalid operation code"},
    {MessageRow::settings_cursor, "Curseur", "Cursor"},
    {MessageRow::settings_zoom, "Facteur de zoom", "Zoom factor"},
    {MessageRow::settings_width, "Largeur", " Width"},
    {MessageRow::settings_width_unit, "% de 560 pixels", "% of 560 pixels"},
    {MessageRow::settings_height, "Hauteur", " Height"},
    {MessageRow::settings_height_unit, "% de 432 pixels", "% of 432 pixels"},
    {MessageRow::settings_display, "Affichage", "Display"},
    {MessageRow::settings_printer_line_end, "Fins de ligne de l'imprimante", "Printer line ends"},
    {MessageRow::settings_printer_cr, "CR, comme le Proteus", "CR, as the Proteus"},
    {MessageRow::settings_printer_lf, "LF, comme ce système", "LF, as this system"},
    {MessageRow::state_title, " TOLVEX - Etat de la machine", " TOLVEX - Machine state"},
    {MessageRow::state_not_a_state, "Ce fichier n'est pas un état de TOLVEX.",
     "This file is not a TOLVEX state."},
    {MessageRow::state_other_version, "Cet état vient d'une autre version de TOLVEX.",
     "This state comes from another version of TOLVEX."},
    {MessageRow::state_damaged, "Ce fichier d'état est endommagé.", "This state file is damaged."},
    {MessageRow::state_other_firmware,
     "Cet état a été fait avec d'autres ROM que celles de ce TOLVEX.",
     "This state was made with other ROMs than those of this TOLVEX."},
    {MessageRow::state_tape_missing, "La cassette de l'état est introuvable : le lecteur est vide.",
     "The state's tape cannot be found: the deck is empty."},
    {MessageRow::state_cannot_write, "L'état n'a pas pu être enregistré.",
     "The state could not be saved."},
    {MessageRow::state_cannot_read, "Le fichier d'état ne peut pas être lu.",
     "The state file cannot be read."},
    {MessageRow::state_saved, "Etat enregistré", "State saved"},
    {MessageRow::state_loaded, "Etat chargé", "State loaded"},
    {MessageRow::menu_save_state, "Enregistrer l'état...", "Save state..."},
    {MessageRow::menu_load_state, "Charger un état...", "Load state..."},
    {MessageRow::menu_quick_save, "Enregistrement rapide", "Quick save"},
    {MessageRow::menu_quick_load, "Chargement rapide", "Quick load"},
    {MessageRow::menu_copy_screen, "Copier le texte de l'écran", "Copy screen text"},
    {MessageRow::menu_copy_screenshot, "Copier l'image de l'écran", "Copy screenshot"},
    {MessageRow::menu_screenshot_as, "Enregistrer l'image de l'écran sous...",
     "Save screenshot as..."},
    {MessageRow::menu_warp, "Vitesse maximale (F8 tenue)", "Full speed (F8 held)"},
    {MessageRow::menu_recent, "Fichiers récents", "Recent files"},
    {MessageRow::dropped_file_refused,
     "TOLVEX prend les cassettes (.k7), les états (.tvs) et les fichiers texte.",
     "TOLVEX takes tapes (.k7), states (.tvs) and text files."},
    {MessageRow::keyboard_sim_title, " TOLVEX - Simulation du clavier",
     " TOLVEX - Keyboard simulation"},
    {MessageRow::keyboard_sim_file_group, "Fichier texte à envoyer", "Text file to send"},
    {MessageRow::keyboard_sim_browse, "Parcourir...", "Browse..."},
    {MessageRow::keyboard_sim_batch_of_one, "Rafraîchissement de l'écran après chaque caractère",
     "Refresh display after every keystroke"},
    {MessageRow::keyboard_sim_batch_of_forty, "Après chaque ligne (plus rapide)",
     "After every new line (faster)"},
    {MessageRow::keyboard_sim_quit, "Abandonner", "Quit"},
    {MessageRow::keyboard_sim_with_clipboard, "Simuler avec le presse-papier",
     "Simulate with the clipboard"},
    {MessageRow::keyboard_sim_with_file, "Simuler avec le fichier texte",
     "Simulate with the text file"},
    {MessageRow::screenshot_saved, "Nouvelle copie d'écran effectuée", "New screenshot saved"},
    {MessageRow::screenshot_limit, "Le nombre maximum de copies d'écrans est 99",
     "Maximum screenshot number is 99"},
    {MessageRow::screenshot_error, "Erreur de copie d'écran", "Screenshot error"},
    {MessageRow::cassette_title, " TOLVEX - Lecteur de cassette", " TOLVEX - Tape unit"},
    {MessageRow::cassette_load, "Charger .k7", "Load .k7"},
    {MessageRow::cassette_unload, "Retirer .k7", "Unload .k7"},
    {MessageRow::clipboard_error, "Accès au presse-papier impossible", "Clipboard access error"},
    {MessageRow::no_key_for_character, "Pas de touche « %s »", "No key for “%s”"},
    {MessageRow::options_file_unusable,
     "Le fichier %s est illisible : les options par défaut sont prises.",
     "The file %s cannot be read: the default options are taken."},
    {MessageRow::characters_left_out,
     "%s caractères du texte n'existent pas sur le Proteus : ils ne sont pas tapés.",
     "%s characters of the text do not exist on the Proteus: they are not typed."},
    {MessageRow::keys_dropped, "Trop de touches en attente : les suivantes sont perdues",
     "Too many keys waiting: further keys are lost"},
    {MessageRow::debugger_title, " TOLVEX - Mise au point", " TOLVEX - Debugger"},
    {MessageRow::debugger_registers, "Registres du micro-processeur 6800 (modifiables)",
     "6800 microprocessor registers (boxes are editable)"},
    {MessageRow::debugger_confirm, "Confirmer la modification", "Confirm change"},
    {MessageRow::debugger_cancel, "Abandonner la modification", "Cancel change"},
    {MessageRow::debugger_io_ports, "Ports d'entrée/sortie", "Input/output ports"},
    {MessageRow::debugger_code_at_pc, "Désassemblage à l'adresse de PC",
     "Disassembly at PC address"},
    {MessageRow::debugger_execution, "Exécution", "Execution"},
    {MessageRow::debugger_break_type, "Type d'arrêt", "Break type"},
    {MessageRow::debugger_exec, "Exécuter", "Exec"},
    {MessageRow::debugger_stop, "Arrêter", "Stop"},
    {MessageRow::debugger_break_at, "A", "At"},
    {MessageRow::debugger_run, "Normal", "Go..."},
    {MessageRow::debugger_next_step, "Pas à pas", "Next step"},
    {MessageRow::debugger_step_over, "Saut s/pr.", "Step over"},
    {MessageRow::debugger_dump_group, "Désassemblage - Dump - Patch", "Disassembly - Dump - Patch"},
    {MessageRow::debugger_dump_address, "Adresse", "Address"},
    {MessageRow::debugger_value, "Valeur", "Value"},
    {MessageRow::debugger_refresh, "Rafraîchir", "Refresh"},
    {MessageRow::debugger_modify, "Modifier", "Modify"},
    {MessageRow::debugger_load_binary, "Charger un fichier binaire", "Load binary file"},
    {MessageRow::debugger_hint,
     "Dans les listes déroulantes : double-clic pour copier la sélection dans le presse-papier",
     "In every listboxes : double-clic to copy selected data to clipboard"},
    {MessageRow::debugger_files, "Symboles, points d'arrêt et fichiers",
     "Symbols, breakpoints and files"},
    {MessageRow::debugger_symbols, "Charger des symboles...", "Load symbols..."},
    {MessageRow::debugger_breakpoints, "Points d'arrêt", "Breakpoints"},
    {MessageRow::debugger_add, "Ajouter", "Add"},
    {MessageRow::debugger_remove, "Retirer", "Remove"},
    {MessageRow::debugger_on_off, "Actif / inactif", "On / off"},
    {MessageRow::debugger_trace, "Trace dans un fichier", "Trace to file"},
    {MessageRow::debugger_export, "Exporter le désassemblage...", "Export disassembly..."},
    {MessageRow::debugger_save_memory, "Enregistrer la mémoire...", "Save memory..."},
    {MessageRow::debugger_from, "De", "From"},
    {MessageRow::debugger_to, "à", "to"},
    {MessageRow::symbols_title, " TOLVEX - Symboles", " TOLVEX - Symbols"},
    {MessageRow::symbols_read, "%s noms lus.", "%s names read."},
    {MessageRow::symbols_refused, "Lignes laissées de côté :", "Lines left out:"},
    {MessageRow::file_saved, " TOLVEX - Fichier enregistré", " TOLVEX - File saved"},
    {MessageRow::file_not_saved, " TOLVEX - Fichier non enregistré", " TOLVEX - File not saved"},
    {MessageRow::trace_lines, "%s lignes de trace", "%s lines of trace"},
    {MessageRow::symbols_line, "ligne %s :", "line %s:"},
    {MessageRow::symbols_not_assignment, "pas de la forme NOM = VALEUR", "not NAME = VALUE"},
    {MessageRow::symbols_not_name, "« %s » n'est pas un nom", "'%s' is not a name"},
    {MessageRow::symbols_not_address, "« %s » n'est pas une adresse de 0 à $FFFF",
     "'%s' is not an address from 0 to $FFFF"},
    {MessageRow::clipboard_empty, "Le presse-papier ne contient pas de texte.",
     "The clipboard holds no text."},
    {MessageRow::recent_file_gone, "%s n'existe plus : il est retiré de la liste.",
     "%s no longer exists: it is taken off the list."},
    {MessageRow::status_paused, "En pause", "Paused"},
    {MessageRow::settings_integer_scaling, "Agrandissement entier", "Whole-number scaling"},
    {MessageRow::settings_picture_television, "Proportions du téléviseur (4:3)",
     "The television's proportions (4:3)"},
    {MessageRow::settings_picture_square, "Pixels carrés", "Square pixels"},
    {MessageRow::settings_picture_fill, "Toute la fenêtre", "The whole window"},
    {MessageRow::file_cannot_read, " TOLVEX - Fichier illisible", " TOLVEX - File cannot be read"},
    {MessageRow::about_release, "Version publiée %s", "Release %s"},
    {MessageRow::command_line_help,
     "Usage : tolvex [OPTION]... [FICHIER]\n"
     "L'émulateur des Proteus III. FICHIER, s'il est donné, est ouvert comme le menu Fichier\n"
     "l'ouvrirait : une cassette (.k7) est chargée dans le lecteur, un état (.tvs) est\n"
     "rechargé, un fichier texte est tapé au clavier du Proteus.\n"
     "\n"
     "  --user-folders  garde les paramètres, la sortie de l'imprimante, les états rapides et\n"
     "                  les copies d'écran dans les dossiers de l'utilisateur, même quand\n"
     "                  TOLVEX peut écrire dans le dossier d'où il est lancé\n"
     "  -h, --help      affiche cette aide et s'arrête\n"
     "  -V, --version   affiche la version et s'arrête\n"
     "\n"
     "Une copie de TOLVEX qui peut écrire dans son propre dossier garde ses fichiers dans le\n"
     "dossier d'où elle est lancée. Une copie installée les garde dans des dossiers nommés\n"
     "%s : ses paramètres dans $XDG_CONFIG_HOME (~/.config), la sortie de\n"
     "l'imprimante et les états rapides dans $XDG_DATA_HOME (~/.local/share), les copies\n"
     "d'écran dans le dossier Images.\n",
     "Usage: tolvex [OPTION]... [FILE]\n"
     "The Proteus III emulator. FILE, when given, is opened as the File menu would open it: a\n"
     "tape (.k7) is mounted, a save state (.tvs) is loaded, a text file is typed on the\n"
     "Proteus's keyboard.\n"
     "\n"
     "  --user-folders  keep the settings, the printer output, the quick states and the\n"
     "                  screenshots in the user's folders, even where TOLVEX may write the\n"
     "                  folder it starts from\n"
     "  -h, --help      show this help and exit\n"
     "  -V, --version   show the version and exit\n"
     "\n"
     "A copy of TOLVEX that may write its own folder keeps its files in the folder it starts\n"
     "from. An installed copy keeps them in folders named %s: its\n"
     "settings in $XDG_CONFIG_HOME (~/.config), its printer output and quick states in\n"
     "$XDG_DATA_HOME (~/.local/share), its screenshots in the Pictures folder.\n"},
    {MessageRow::command_line_unknown_option, "tolvex : option inconnue %s (voir tolvex --help)",
     "tolvex: unknown option %s (see tolvex --help)"},
    {MessageRow::command_line_one_file, "tolvex : un seul fichier à la fois, pas aussi %s",
     "tolvex: one file at a time, not %s too"},
    {MessageRow::web_screen, "Ecran du Proteus III", "Proteus III screen"},
    {MessageRow::web_machine, "Machine", "Machine"},
    {MessageRow::web_rom, "ROM", "ROM"},
    {MessageRow::web_ram, "Mémoire vive", "RAM"},
    {MessageRow::web_power_on, "Mettre sous tension", "Power on"},
    {MessageRow::web_pause, "Pause", "Pause"},
    {MessageRow::web_speed, "Vitesse", "Speed"},
    {MessageRow::web_speed_real, "1 MHz (temps réel)", "1 MHz (real time)"},
    {MessageRow::web_speed_warp, "Vitesse maximale", "Full speed"},
    {MessageRow::web_keyboard_places, "Touches à la place de celles du Proteus",
     "Keys at the Proteus's key places"},
    {MessageRow::web_type_title, "Taper un texte", "Type text"},
    {MessageRow::web_type_button, "Taper", "Type"},
    {MessageRow::web_tape_open, "Ouvrir une cassette...", "Open a tape..."},
    {MessageRow::web_tape_new, "Cassette vierge", "Blank tape"},
    {MessageRow::web_tape_download, "Télécharger la cassette", "Download the tape"},
    {MessageRow::web_tape_none, "Pas de cassette", "No tape"},
    {MessageRow::web_tape_too_large, "Cette cassette dépasse %s octets, la plus longue possible.",
     "This tape is longer than %s bytes, the longest there can be."},
    {MessageRow::web_tape_not_fetched, "La cassette du lien n'a pas pu être chargée : %s",
     "The link's tape could not be loaded: %s"},
    {MessageRow::web_state_store, "Garder l'état dans le navigateur",
     "Keep the state in the browser"},
    {MessageRow::web_state_restore, "Reprendre l'état gardé", "Resume the kept state"},
    {MessageRow::web_state_none_kept, "Aucun état n'est gardé dans ce navigateur.",
     "No state is kept in this browser."},
    {MessageRow::web_state_download, "Télécharger l'état", "Download the state"},
    {MessageRow::web_state_open, "Ouvrir un état...", "Open a state..."},
    {MessageRow::web_storage_full, "Le navigateur refuse de garder l'état : %s",
     "The browser refuses to keep the state: %s"},
    {MessageRow::web_link_bad, "Ce lien ne peut servir : %s", "This link cannot be used: %s"},
    {MessageRow::web_link_type_too_long, "le texte à taper dépasse %s octets",
     "the text to type is longer than %s bytes"},
    {MessageRow::web_link_not_encoded, "son texte est mal encodé",
     "its text is not properly encoded"},
    {MessageRow::web_link_tape_elsewhere,
     "la cassette doit venir de ce site, par un chemin relatif",
     "the tape must come from this site, by a relative path"},
    {MessageRow::web_link_unknown,
     "il ne connaît que #type= et #tape=", "it knows only #type= and #tape="},
    {MessageRow::web_file_too_large, "Ce fichier dépasse %s octets.",
     "This file is longer than %s bytes."},
    {MessageRow::printer_cannot_write,
     "Le fichier de l'imprimante %s ne peut pas être écrit : ce qui est imprimé est perdu.",
     "The printer file %s cannot be written: what is printed is lost."},
    {MessageRow::tape_saved_beside,
     "Un autre programme a modifié le fichier de la cassette. Il est laissé tel quel, et la "
     "cassette de la machine est enregistrée à côté sous le nom %s.",
     "Another program has changed the tape's file. It is left as it is, and the machine's tape "
     "is saved beside it as %s."},
};

// Row 123 names the two buttons of rows 128 and 129, so it is built from them and can never
// name a button that is not there.
MessageTexts keyboard_sim_advice(const FixedRow& clipboard, const FixedRow& file) {
    // The texts are in the order of MessageTexts: row, French, English. In each language the first
    // piece is made a std::string because two character pointers cannot be added; from there on
    // every + appends to a string. Neighbouring literals are joined by the compiler before any +
    // is done. With the captions as they stand, the English line about the clipboard ends "click
    // 'Simulate with the clipboard'." and the French one ends with "Simuler avec le presse-papier"
    // in double quotes. Rewording a button's row therefore rewords the advice, with no change
    // here.
    return {
        MessageRow::keyboard_sim_advice,
        std::string("Deux méthodes de simulation du clavier sont possibles :\n"
                    "- Copier un texte dans le presse-papier et cliquer sur \"") +
            clipboard.french +
            "\".\n"
            "- Sélectionner un fichier texte dans le cadre ci-dessus et cliquer sur \"" +
            file.french + "\".",
        std::string("Two keyboard simulation ways are available :\n"
                    "- Copy some text to the clipboard and click '") +
            clipboard.english +
            "'.\n"
            "- Select a text file in the box above and click '" +
            file.english + "'.",
    };
}

// Finds the entry of fixed_rows for `row`, searching from the front. Only build_table calls it,
// for the captions of the two simulation buttons, so the cost of walking the array is paid twice
// in a run. Lookups made while the program runs go through by_row instead.
const FixedRow& fixed_row(MessageRow row) {
    // The row asked for must have an entry in fixed_rows, because the iterator is dereferenced
    // without a comparison with the end. Both rows that build_table asks for have one; taking
    // either out of the array means changing the advice as well.
    return *std::find_if(std::begin(fixed_rows), std::end(fixed_rows),
                         [row](const FixedRow& r) { return r.row == row; });
}

// The finished texts with an index over them. by_row points at elements of rows in the same
// object, which ties the two together: a copied Table would have an index that still points into
// the original's vector. Moving one is harmless, since a moved vector hands over its storage and
// the elements keep their addresses.
struct Table {
    // Owns the strings that msg returns views of. Adding, removing or reordering elements once
    // by_row is filled would leave the index pointing at the wrong texts or at freed storage.
    std::vector<MessageTexts> rows;                         // in row order
    // The braces matter: they set every slot to nullptr, and build_table fills only those of rows
    // that have texts. msg relies on the null to tell the others apart.
    std::array<const MessageTexts*, message_rows> by_row{}; // nullptr: a row without texts
};

// Gathers the rows, sorts them and indexes them, and the steps cannot change places. Each
// push_back may move the elements to new storage, and the sort moves texts from one element to
// another, so a pointer taken before either had finished could end at another row's texts or at
// memory already given back.
Table build_table() {
    Table table;
    // Copies each pair of literals into strings. The keyboard simulation's advice has no entry in
    // the array, so the loop does not produce it and the next statement adds it; giving it an
    // entry as well would put the row in the table twice.
    for (const FixedRow& r : fixed_rows) table.rows.push_back({r.row, r.french, r.english});
    // Takes the captions from the array and not from the table under construction, so this does
    // not depend on the table being sorted or indexed yet.
    table.rows.push_back(keyboard_sim_advice(fixed_row(MessageRow::keyboard_sim_with_clipboard),
                                             fixed_row(MessageRow::keyboard_sim_with_file)));
    // Puts the rows in the order of their numbers, which message_texts passes on to its callers.
    // The advice was appended last whatever its number is, so the sort is needed even when the
    // array itself is in order. Lookups by row do not depend on it, as the index is filled from
    // each element's own row.
    std::sort(table.rows.begin(), table.rows.end(),
              [](const MessageTexts& a, const MessageTexts& b) { return a.row < b.row; });
    // The loop variable has to be a reference: with a copy, the address stored would be that of a
    // local that is gone after each turn. An entry for row 5, for example, puts its address in
    // slot 5 wherever it stands in the vector, and a row that no entry names keeps its nullptr.
    for (const MessageTexts& texts : table.rows)
        table.by_row[static_cast<std::size_t>(texts.row)] = &texts;
    // Whether the compiler builds the result in place or moves it out, the vector's elements stay
    // where they are, so the pointers just stored remain good in the caller's object.
    return table;
}

// The one table of the program, built on the first call and kept until exit. The language
// guarantees that the initialisation runs once even when several threads arrive together. Being
// local to the function, it is also ready for a caller that runs during the start-up of another
// source file, when a global table might not have been built yet. fixed_rows has no such concern,
// being a compile-time constant.
const Table& table() {
    static const Table t = build_table();
    return t;
}

} // namespace

// The rows that have texts, in ascending order, the advice included. A row without texts is absent
// and not present as an empty element, so a position in the span need not equal the row's number:
// read the element's own row, or ask msg. The span refers to the table itself and copies nothing.
std::span<const MessageTexts> message_texts() {
    return table().rows;
}

// Looks up one text. The view refers to the string in the table, so it may be kept without
// copying, and a "%s" in it is still unfilled. For menu_exit, the row's number picks the slot, the
// slot leads to the pair "Quitter" and "Exit", and Language::English selects "Exit".
std::string_view msg(Language language, MessageRow row) {
    const auto index = static_cast<std::size_t>(row);
    // The bound is tested before the array is touched, so a number cast to MessageRow that lies
    // past the last row is never used as an index. It ends up as nullptr, the same as a row that
    // exists but was given no texts, and one test below serves both.
    const MessageTexts* texts = index < message_rows ? table().by_row[index] : nullptr;
    // An empty view, not an error: a message that lacks its texts shows as blank. Its data() is a
    // null pointer, so code that hands the text on should use its length too.
    if (texts == nullptr) return {};
    // French is what every value other than English gets, so a further language would need its own
    // case here besides its own column in the rows.
    return language == Language::English ? texts->english : texts->french;
}

// Reads the language from the settings at each call, so a change of language shows in the next
// text asked for. A text already put on the screen does not follow by itself; update_main_texts
// exists to have the main window's set again.
std::string_view msg(const Machine& m, MessageRow row) {
    return msg(m.settings.language, row);
}

// Returns a new string and leaves `text` alone, which matters because it is usually a view into
// the shared table and its "%s" is needed again the next time. This is a plain replacement and not
// printf formatting: a lone per cent sign, as in "% of 560 pixels", needs no doubling, and the
// value may hold per cent signs of its own. Numbers have to be turned into text by the caller.
std::string with_value(std::string_view text, std::string_view value) {
    std::string result(text);
    // Only the first place is filled, and the search is over before the value goes in, so a file
    // name that itself contains "%s" is shown as it is.
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, value);
    return result;
}

} // namespace tolvex
