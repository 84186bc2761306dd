/*
 * Turns one instruction into one or two lines of text. The disassembler supplies the plain line
 * and the next address; names from the symbol table are then worked in. Lines are appended, so
 * repeated calls build a listing.
 */
#include "app/debugger/code_listing.h"

#include "app/debugger/debugger_window.h"
#include "app/debugger/disassembler.h"
#include "core/memory.h"
#include "core/opcode_table.h"

namespace tolvex {

namespace {

constexpr std::size_t operand_column = 21;

// The address an instruction's operand names, for the modes whose operand is one.
std::optional<uint16_t> operand_address(const Machine& m, int address) {
    const auto at = static_cast<uint32_t>(address);
    const OpcodeInfo& info = opcode_table[mem_peek(m, at)];
    const uint8_t b1 = mem_peek(m, at + 1);
    switch (info.mode) {
    case AddressMode::direct: return b1;
    case AddressMode::extended: return static_cast<uint16_t>(b1 << 8 | mem_peek(m, at + 2));
    // The signed offset counts from the next instruction: at 0x9000, 0xFE gives 0x9000 + 2 - 2 =
    // 0x9000. The cast wraps at 16 bits.
    case AddressMode::relative: return static_cast<uint16_t>(address + 2 + static_cast<int8_t>(b1));
    default: return std::nullopt;
    }
}

void add_lines(const Machine& m, const SymbolTable& symbols, int address, std::string line,
               std::vector<std::string>& lines) {
    // Done before a name is added, so that names keep their own spelling.
    line = upper_case(std::move(line));
    if (const std::string* label = symbols.name_at(static_cast<uint16_t>(address)))
        lines.push_back(*label + ":");
    if (const std::optional<uint16_t> target = operand_address(m, address))
        if (const std::string* name = symbols.name_at(*target)) {
            // Cuts off the numeric operand, or pads a shorter line, so that the name starts at
            // index 21.
            line.resize(operand_column, ' ');
            line += *name;
        }
    lines.push_back(std::move(line));
}

} // namespace

int list_instruction(const Machine& m, const SymbolTable& symbols, int address,
                     std::vector<std::string>& lines, uint8_t& opcode) {
    std::string line;
    const int next = disassemble(m, line, address, opcode);
    add_lines(m, symbols, address, std::move(line), lines);
    return next;
}

} // namespace tolvex
