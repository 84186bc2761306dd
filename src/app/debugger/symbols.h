// Names for addresses in the debugger: the open firmware's, from its assembler's listing, and
// the user's, from a symbol file. The listings show them as labels and operands, and every
// address box takes a name as well as hexadecimal digits.
#pragma once

#include "state/machine.h"
#include "state/message_row.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvex {

class SymbolTable {
  public:
    // The user's names first, so that they win over the firmware's for the same address.
    static SymbolTable of(const Machine& m);

    void add(std::string name, uint16_t address);
    // Names ignore case, as the assembler's do.
    std::optional<uint16_t> address_of(std::string_view name) const;
    // The first name given to `address`; nullptr for none.
    const std::string* name_at(uint16_t address) const;
    bool empty() const { return by_address_.empty(); }

  private:
    std::unordered_map<std::string, uint16_t> by_name_; // upper case
    std::unordered_map<uint16_t, std::string> by_address_;
};

// A line of a symbol file that could not be taken, and why.
struct SymbolFileError {
    std::size_t line = 0; // from 1
    MessageRow reason;    // its text names `text` where it has "%s"
    std::string text;

    bool operator==(const SymbolFileError&) const = default;
};

// What a symbol file gave: its names, and each line it could not take.
struct SymbolFile {
    std::vector<UserSymbol> symbols;
    std::vector<SymbolFileError> errors;
};

// Reads a symbol file: lines "NAME = VALUE" or "NAME EQU VALUE" (VALUE decimal, 0x or $
// hexadecimal, up to $FFFF), the symbol table of a crasm listing, blank lines and comments
// after ";", "*" or "#". In a listing, which starts "Crasm", every other line is passed over.
SymbolFile parse_symbol_file(std::string_view text);

// An address box's text: a name, or hexadecimal digits as the boxes have always read them.
int read_address_box(const SymbolTable& symbols, std::string_view text);

} // namespace tolvex
