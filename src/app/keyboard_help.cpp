/*
 * Writes the keyboard help as one plain text: a legend, the two typing modes, three framed tables,
 * then the keys that command the emulator. The tables are worked out on each call from a newly
 * built key map: each key becomes a row of strings, its codes turned into readable signs, and the
 * widths are measured over the whole table before a line is drawn. Lengths in the tables count
 * characters, not bytes, because the French text is UTF-8. A line holding a lone backslash is the
 * help list's mark for a rule.
 */
#include "app/keyboard_help.h"

#include "app/main_texts.h"
#include "app/message_table.h"
#include "devices/keyboard.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvex {

namespace {

struct NamedKey {
    int key; // virtual-key code
    std::string_view name;
};

// The keys of the third table, named by their caps on a French keyboard, in the order the
// table shows them.
constexpr NamedKey other_keys[] = {
    {0xBB, "= +"},
    {0xBC, ", ?"},
    {0xBE, "; ."},
    {0xBF, ": /"},
    {0xDC, "*"},
    {0xE2, "< >"},
    {0x20, "Espace"},
    {0x25, "Flèche gauche"},
    {0x26, "Flèche haut"},
    {0x27, "Flèche droite"},
    {0x28, "Flèche bas"},
    {0x1B, "Echap"},
    {0x08, "Retour arrière"},
    {0x0D, "Entrée"},
};

// The signs explained here are those code_name writes, and the column names are the headings in
// table; a change there has to be made here too.
constexpr std::string_view title_and_legend =
    "TOLVEX - Le clavier du Proteus III sur un clavier de PC\n"
    "\\\n"
    "Ces tableaux donnent, pour chaque touche du PC, ce que reçoit le Proteus III.\n"
    "Les touches de signes sont celles d'un clavier de PC français (AZERTY).\n"
    "\n"
    "Colonnes :\n"
    "  Seule       la touche seule\n"
    "  Maj         avec la touche Majuscule\n"
    "  Ctrl D      avec la touche Ctrl de droite, qui tient lieu de la touche HERE IS du\n"
    "              Proteus\n"
    "  Maj+Ctrl D  avec Majuscule et la touche Ctrl de droite\n"
    "  Ctrl G      avec la touche Ctrl de gauche\n"
    "\n"
    "Signes :\n"
    "  ~B1         caractère graphique du Proteus, ici celui de code hexadécimal B1\n"
    "  ^A          code de contrôle, ici le code 01 (^M est le retour chariot, ^[ l'échappement)\n"
    "  ESP         l'espace\n"
    "  a à z       les lettres minuscules du Proteus\n"
    "  case vide   la combinaison ne donne aucun code au Proteus\n"
    "\n";

constexpr std::string_view special_keys =
    "Touches spéciales\n"
    "\\\n"
    "Ces touches ne vont pas au Proteus, elles commandent l'émulateur :\n"
    "  Pause            arrête le processeur émulé, ou le fait repartir\n"
    "  Arrêt défil      bouton de panique du Proteus : relance son programme, la mémoire est "
    "gardée\n"
    "  F12              copie d'écran rapide, tolvex01.bmp à tolvex99.bmp, dans le dossier du "
    "programme\n"
    "  F9               arrête le processeur et ouvre la fenêtre de mise au point\n"
    "  Page précédente  passe en plein écran\n"
    "  Page suivante    revient à la fenêtre\n"
    "  F8 (tenue)       fait tourner la machine aussi vite que possible\n";

// Matches the texts typed into special_keys, where "Page précédente" has 15 characters and two
// blanks behind it, so both lists read as one.
constexpr std::size_t special_key_column = 17;

// The keys of the menu's commands, with the commands' French names.
std::string command_key_lines() {
    std::string lines;
    for (const CommandKey& k : command_keys) {
        // Every command in command_keys needs a row in command_text_rows, as the iterator is read
        // without a test for the end.
        const auto row = std::find_if(command_text_rows.begin(), command_text_rows.end(),
                                      [&](const auto& r) { return r.id == k.command; });
        std::string key = k.key;
        if (key.starts_with("Shift+")) key.replace(0, 5, "Maj"); // the French key cap
        // At least one blank stays between the key and the text, even for a key name of 17
        // characters or more.
        key.resize(std::max(special_key_column, key.size() + 1), ' ');
        lines += "  " + key + std::string(msg(Language::French, row->row)) + "\n";
    }
    return lines;
}

char hex_digit(int value) {
    return "0123456789ABCDEF"[value & 0x0F];
}

// How a Proteus key code reads in the tables; empty for no code.
std::string code_name(uint8_t code) {
    // Zero comes before the control codes, which would show it as ^@.
    if (code == 0) return {};
    if (code == 0x20) return "ESP";
    // Code 0x0D gives 0x4D, so it reads ^M.
    if (code < 0x20) return {'^', static_cast<char>(code + 0x40)};
    if (code < 0x60) return {static_cast<char>(code)};
    // 0xC1 gives a and 0xDA, 25 further on, gives z.
    if (code >= 0xC1 && code <= 0xDA) return {static_cast<char>('a' + (code - 0xC1))};
    // Everything else draws one of the machine's own shapes, which text cannot show.
    return {'~', hex_digit(code >> 4), hex_digit(code)};
}

// Characters, not bytes, so that accented names keep the columns straight.
std::size_t character_count(std::string_view text) {
    // A UTF-8 continuation byte has 10 as its top bits and is skipped: "Entrée" is 7 bytes but 6
    // characters.
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The key's name, then its code in each modifier column.
using TableRow = std::array<std::string, 1 + keymap_columns>;
using ColumnWidths = std::array<std::size_t, 1 + keymap_columns>;

TableRow table_row(const KeyMap& keymap, int key, std::string_view name) {
    TableRow row{std::string(name)};
    // Cell 0 holds the name, so key map column c lands in cell 1 + c.
    for (int c = 0; c < keymap_columns; ++c) row[1 + c] = code_name(keymap_lookup(keymap, key, c));
    return row;
}

std::string table_line(const TableRow& row, const ColumnWidths& widths) {
    std::string line = "|";
    for (std::size_t i = 0; i < row.size(); ++i) {
        line += ' ' + row[i];
        // table takes each width as the largest count in its column, so this difference never
        // drops below zero.
        line.append(widths[i] - character_count(row[i]), ' ');
        line += " |";
    }
    return line + '\n';
}

std::string table(std::string_view title, const std::vector<TableRow>& rows) {
    // The modifier columns in key map order, named as in the legend.
    const TableRow headings = {"Touche", "Seule", "Maj", "Ctrl D", "Maj+Ctrl D", "Ctrl G"};

    ColumnWidths widths{};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        widths[i] = character_count(headings[i]);
        for (const TableRow& r : rows) widths[i] = std::max(widths[i], character_count(r[i]));
    }
    std::string rule = "+";
    // Two more for the blanks around a cell: "Maj+Ctrl D" has 10 characters and gets 12 minus
    // signs.
    for (std::size_t width : widths) rule += std::string(width + 2, '-') + "+";
    rule += '\n';

    std::string out = std::string(title) + "\n\n" + rule + table_line(headings, widths) + rule;
    for (const TableRow& r : rows) out += table_line(r, widths);
    return out + rule + '\n';
}

// Keys whose virtual-key code is their own character: the digits and the letters.
std::vector<TableRow> character_rows(const KeyMap& keymap, char first, char last) {
    std::vector<TableRow> rows;
    // The view on the loop variable lasts long enough, since table_row copies the name into a
    // string.
    for (char key = first; key <= last; ++key)
        rows.push_back(table_row(keymap, key, std::string_view(&key, 1)));
    return rows;
}

// Both mode names and the menu command come from the message table, so the help names them as the
// settings and the menu do.
std::string keyboard_modes(KeyboardMode mode) {
    const std::string_view proteus = msg(Language::French, MessageRow::settings_keyboard_proteus);
    const std::string_view by_character =
        msg(Language::French, MessageRow::settings_keyboard_by_character);
    std::string text = "Mode du clavier\n\\\n";
    text += "Deux façons de taper sont possibles, au choix dans les paramètres ou avec \"";
    text += msg(Language::French, MessageRow::menu_keyboard_by_character);
    text += "\" dans le menu Fichier :\n";
    text += "  " + std::string(proteus) +
            " : chaque touche du PC donne la touche du Proteus à sa place, comme\n"
            "    le disent les tableaux ci-dessous.\n";
    text += "  " + std::string(by_character) +
            " : chaque caractère que tape le clavier du PC, quelle que soit sa\n"
            "    disposition, donne la touche du Proteus qui le tape ; les minuscules deviennent\n"
            "    des majuscules. Les combinaisons avec Ctrl, Entrée, Retour arrière, Echap et les\n"
            "    flèches restent celles des tableaux. Un caractère que le Proteus n'a pas est\n"
            "    ignoré et nommé dans la barre d'état.\n";
    text += "Le pavé numérique tape ses chiffres et ses signes dans les deux modes.\n";
    text += "Mode choisi : " +
            std::string(mode == KeyboardMode::by_character ? by_character : proteus) + ".\n\n";
    return text;
}

} // namespace

std::string keyboard_help_text(KeyboardMode mode) {
    // The tables depend on this key map alone; mode changes only the text of keyboard_modes.
    KeyMap keymap;
    keymap_build(keymap);

    std::vector<TableRow> others;
    for (const NamedKey& k : other_keys) others.push_back(table_row(keymap, k.key, k.name));

    std::string text(title_and_legend);
    // The modes' text speaks of the tables below, so it stays ahead of them.
    text += keyboard_modes(mode);
    text += table("Chiffres", character_rows(keymap, '0', '9'));
    text += table("Lettres", character_rows(keymap, 'A', 'Z'));
    text += table("Signes, espace, flèches, Echap, Retour arrière et Entrée", others);
    text += special_keys;
    // Continues the list special_keys ends with, so nothing may come between.
    text += command_key_lines();
    return text;
}

} // namespace tolvex
