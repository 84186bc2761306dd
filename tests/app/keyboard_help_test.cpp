/*
 * Holds the printed keyboard tables against the key map the emulator uses, in both directions. The
 * help text is parsed back into rows and cells, key names are turned into virtual-key codes and
 * cell signs into Proteus codes, and the results are compared with keymap_lookup. One test goes
 * from rows to map, another from map to rows, so neither a wrong cell nor a forgotten key passes.
 * The rest check row order, column alignment and the list of special keys.
 */
#include "app/keyboard_help.h"
#include "devices/keyboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tolvex {
namespace {

// The PC key that each table row names, by its virtual-key code.
const std::map<std::string, int> key_of_name = {
    {"= +", 0xBB},
    {", ?", 0xBC},
    {"; .", 0xBE},
    {": /", 0xBF},
    {"*", 0xDC},
    {"< >", 0xE2},
    {"Espace", 0x20},
    {"Flèche gauche", 0x25},
    {"Flèche haut", 0x26},
    {"Flèche droite", 0x27},
    {"Flèche bas", 0x28},
    {"Echap", 0x1B},
    {"Retour arrière", 0x08},
    {"Entrée", 0x0D},
};

int key_of(const std::string& name) {
    // Virtual-key codes of digits and capital letters equal their ASCII codes, so they need no
    // entry in the map. Other names, even the one-character "*", are looked up, and an unknown
    // name gives -1.
    if (name.size() == 1 &&
        ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z')))
        return name[0];
    const auto found = key_of_name.find(name);
    return found == key_of_name.end() ? -1 : found->second;
}

// The Proteus code a table cell stands for, read the way the legend explains the signs.
int code_of(const std::string& cell) {
    // An empty cell stands for no code, which the key map reports as 0.
    if (cell.empty()) return 0;
    if (cell == "ESP") return 0x20;
    // A control sign: "^A" gives 0x41 - 0x40 = 1. A lone "^" has length 1 and falls through to
    // stand for itself.
    if (cell.size() == 2 && cell[0] == '^') return cell[1] - 0x40;
    // Two hexadecimal digits after the tilde: "~7F" gives 127.
    if (cell.size() == 3 && cell[0] == '~') return std::stoi(cell.substr(1), nullptr, 16);
    // Small letters do not stand for their ASCII codes: "a" is 0xC1 and "c" is 0xC3. This must
    // come before the general one-character case, which would return 0x61 for "a".
    if (cell.size() == 1 && cell[0] >= 'a' && cell[0] <= 'z') return 0xC1 + (cell[0] - 'a');
    if (cell.size() == 1) return static_cast<unsigned char>(cell[0]);
    return -1;
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // A cell of blanks only becomes the empty string, which code_of reads as no code.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

struct TableRow {
    std::string line;
    std::vector<std::string> cells; // key name, then one per modifier column
};

// The rows of the three tables, headings left out.
std::vector<TableRow> table_rows(const std::string& text) {
    std::vector<TableRow> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // Rule lines begin with "+-" and so fail the first test; the second drops the column
        // headings.
        if (line.rfind("| ", 0) != 0 || line.rfind("| Touche ", 0) == 0) continue;
        TableRow row{line, {}};
        // Starts after the opening bar, and each later bar closes a cell: "| A | a |" gives "A"
        // and "a". A bar used as a cell's own sign would split it and upset the cell count.
        std::size_t from = 1;
        for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            row.cells.push_back(trimmed(line.substr(from, bar - from)));
        rows.push_back(row);
    }
    return rows;
}

class KeyboardHelp : public testing::Test {
  protected:
    KeyboardHelp() { keymap_build(keymap); }
    KeyMap keymap;
    std::string text = keyboard_help_text(KeyboardMode::proteus_keys);
};

TEST_F(KeyboardHelp, EveryRowShowsWhatTheKeyMapGives) {
    for (const TableRow& row : table_rows(text)) {
        // Stops the test before the cells are indexed if a row has too few or too many of them.
        ASSERT_EQ(row.cells.size(), 1u + keymap_columns) << row.line;
        const int key = key_of(row.cells[0]);
        ASSERT_GE(key, 0) << row.line;
        for (int column = 0; column < keymap_columns; ++column)
            EXPECT_EQ(code_of(row.cells[1 + column]), keymap_lookup(keymap, key, column))
                << row.line << " column " << column;
    }
}

TEST_F(KeyboardHelp, ListsEveryKeyThatHasACodeOnce) {
    std::map<int, int> rows_of_key;
    // Counts rows per key, so a key listed twice shows up as 2. An unknown name is counted under
    // -1, outside the range checked below.
    for (const TableRow& row : table_rows(text)) ++rows_of_key[key_of(row.cells.at(0))];
    for (int key = 0; key < 256; ++key) {
        bool has_code = false;
        for (int column = 0; column < keymap_columns; ++column)
            has_code = has_code || keymap_lookup(keymap, key, column) != 0;
        EXPECT_EQ(rows_of_key[key], has_code ? 1 : 0) << "key " << key;
    }
}

TEST_F(KeyboardHelp, TablesComeInTheirOrder) {
    const std::vector<TableRow> rows = table_rows(text);
    // Ten digits, 26 letters and 14 other keys make 50 rows; the tables therefore start at rows 0,
    // 10 and 36.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0].cells[0], "0");
    EXPECT_EQ(rows[10].cells[0], "A");
    EXPECT_EQ(rows[36].cells[0], "= +");
    EXPECT_EQ(rows[49].cells[0], "Entrée");
}

// The help lines up in a fixed-pitch font: every line of a table is as wide as its rule.
TEST_F(KeyboardHelp, TableLinesShareOneWidthInCharacters) {
    auto characters = [](const std::string& s) {
        std::size_t n = 0;
        // Skips UTF-8 continuation bytes, whose top bits are 10, so an accented letter of two
        // bytes counts once.
        for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    std::size_t width = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.rfind("+-", 0) == 0) {
            // Each rule sets the width for the rows below it, so the tables may differ in width
            // from one another. A row with no rule before it is held against 0 and fails.
            width = characters(line);
        } else if (line.rfind("| ", 0) == 0) {
            EXPECT_EQ(characters(line), width) << line;
        }
    }
}

TEST_F(KeyboardHelp, NamesTheSpecialKeys) {
    // The line feed and two blanks tie each name to the start of its line, so "F12" is not
    // satisfied by "Maj+F12".
    for (const char* key :
         {"Pause ", "Arrêt défil ", "F12 ", "F9 ", "Page précédente ", "Page suivante ",
          "F8 (tenue) ", "F2               Enregistrer l'état...\n",
          "Maj+F12          Enregistrer l'image de l'écran sous...\n"})
        EXPECT_NE(text.find(std::string("\n  ") + key), std::string::npos) << key;
}

TEST_F(KeyboardHelp, EndsWithALineFeed) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
} // namespace tolvex
