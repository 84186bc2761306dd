/*
 * Turns symbol files into name and address pairs and answers lookups both ways. parse_symbol_file
 * cuts the text into lines and collects symbols and errors side by side, so a bad line does not
 * end the reading. SymbolTable::of then merges the user's symbols with the firmware's into a fresh
 * table, which read_address_box asks before it tries the text as digits. The line helpers return
 * views into the caller's text, so that text must outlive them.
 */
#include "app/debugger/symbols.h"

#include "app/debugger/debugger_window.h"
#include "core/firmware.h"
#include "support/numbers.h"

#include <cctype>

namespace tolvex {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Accepts "_loop.1" but not "1loop" or ".loop": digits and dots may only follow the first
// character.
bool is_name(std::string_view text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The words of a line, up to a comment.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        at = line.find_first_not_of(" \t\r", at);
        // Only a ";" at the start of a word opens a comment: "$10 ;x" gives one word "$10", while
        // "$10;x" stays whole.
        if (at == std::string_view::npos || line[at] == ';') break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// "?CB6E   Abs NAME": a line of crasm's symbol table.
std::optional<UserSymbol> listing_symbol(std::string_view line) {
    // Column 0 is not tested, 1 to 4 hold the digits, 5 to 11 the marker and the name starts at
    // 12, so 13 characters are the least that can match.
    if (line.size() < 13 || line.substr(5, 7) != "   Abs ") return std::nullopt;
    const std::optional<uint64_t> value =
        parse_number("$" + std::string(line.substr(1, 4)), 0xFFFF);
    const std::vector<std::string_view> rest = words_of(line.substr(12));
    if (!value || rest.size() != 1 || !is_name(rest[0])) return std::nullopt;
    return UserSymbol{std::string(rest[0]), static_cast<uint16_t>(*value)};
}

} // namespace

SymbolTable SymbolTable::of(const Machine& m) {
    SymbolTable table;
    for (const UserSymbol& s : m.debugger.user_symbols) table.add(s.name, s.address);
    for (const FirmwareSymbol& s : firmware_symbols(m)) table.add(s.name, s.address);
    return table;
}

void SymbolTable::add(std::string name, uint16_t address) {
    // emplace keeps an entry that is already there, so the first name and the first address win.
    // Two names for one address can both be looked up, but name_at gives the first. The upper-case
    // key is made before `name` is moved away.
    by_name_.emplace(upper(name), address);
    by_address_.emplace(address, std::move(name));
}

std::optional<uint16_t> SymbolTable::address_of(std::string_view name) const {
    const auto found = by_name_.find(upper(name));
    if (found == by_name_.end()) return std::nullopt;
    return found->second;
}

// The pointer leads into the table's own string and must not be used after the table is gone.
const std::string* SymbolTable::name_at(uint16_t address) const {
    const auto found = by_address_.find(address);
    return found == by_address_.end() ? nullptr : &found->second;
}

SymbolFile parse_symbol_file(std::string_view text) {
    SymbolFile file;
    const bool listing = text.starts_with("Crasm");
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the min keeps the prefix within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        // Tried in any file, so symbol table lines are also taken where the text does not start
        // with "Crasm".
        if (const std::optional<UserSymbol> s = listing_symbol(line)) {
            file.symbols.push_back(*s);
            continue;
        }
        if (listing) continue;
        const std::string_view content = trimmed(line);
        if (content.empty() || content[0] == ';' || content[0] == '*' || content[0] == '#')
            continue;
        const std::vector<std::string_view> w = words_of(content);
        // The words must be set apart by blanks: "A = 1" passes, "A=1" is a single word and is
        // reported. The count is tested before w[1] is touched.
        if (w.size() != 3 || (w[1] != "=" && upper(w[1]) != "EQU")) {
            file.errors.push_back({number, MessageRow::symbols_not_assignment, ""});
        } else if (!is_name(w[0])) {
            file.errors.push_back({number, MessageRow::symbols_not_name, std::string(w[0])});
        } else if (const std::optional<uint64_t> v = parse_number(w[2], 0xFFFF); !v) {
            file.errors.push_back({number, MessageRow::symbols_not_address, std::string(w[2])});
        } else {
            file.symbols.push_back({std::string(w[0]), static_cast<uint16_t>(*v)});
        }
    }
    return file;
}

int read_address_box(const SymbolTable& symbols, std::string_view text) {
    // Names come first, so a symbol called FACE hides the address 0xFACE.
    if (const std::optional<uint16_t> a = symbols.address_of(trimmed(text))) return *a;
    return read_hex_box(text, 4);
}

} // namespace tolvex
