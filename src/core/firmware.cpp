/*
 * Copies two BASIC images and a character generator into the machine, and later names firmware
 * addresses by recognising those images. Both install paths go through one helper that replaces
 * all three images together, so an install leaves no mix of sets. Symbol lookup relies on no
 * record of what was installed: it compares the mapped ROM with the open image byte for byte on
 * each call, so a ROM changed by even one byte has no symbols.
 */
#include "core/firmware.h"

#include "open_basic14k.h"
#include "open_basic14k_symbols.h"
#include "open_basic8k.h"
#include "open_basic8k_symbols.h"
#include "open_chargen.h"
#ifdef TOLVEX_FIRMWARE_DUMPS
#include "dump_basic14k.h"
#include "dump_basic8k.h"
#include "dump_chargen.h"
#endif

#include <algorithm>

namespace tolvex {

namespace {

void install(Machine& m, const unsigned char (&basic8k)[rom_8k_size],
             const unsigned char (&basic14k)[rom_14k_size],
             const unsigned char (&chargen)[sizeof(CharacterGenerator)]) {
    // Both BASICs are filled in whatever settings.basic_rom says, since that setting picks between
    // them only when the ROM is read.
    std::copy(std::begin(basic8k), std::end(basic8k), m.rom_image_8k.begin());
    std::copy(std::begin(basic14k), std::end(basic14k), m.rom_image_14k.begin());
    std::copy(std::begin(chargen), std::end(chargen), m.character_generator.begin());
}

} // namespace

void install_firmware(Machine& m) {
#ifdef TOLVEX_FIRMWARE_DUMPS
    install(m, dump_basic8k, dump_basic14k, dump_chargen);
#else
    install_open_firmware(m);
#endif
}

void install_open_firmware(Machine& m) {
    install(m, open_basic8k, open_basic14k, open_chargen);
}

std::span<const FirmwareSymbol> firmware_symbols(const Machine& m) {
    if (m.settings.basic_rom == BasicRom::basic14k)
        return std::equal(m.rom_image_14k.begin(), m.rom_image_14k.end(), std::begin(open_basic14k))
                   ? std::span<const FirmwareSymbol>(open_basic14k_symbols)
                   : std::span<const FirmwareSymbol>();
    return std::equal(m.rom_image_8k.begin(), m.rom_image_8k.end(), std::begin(open_basic8k))
               ? std::span<const FirmwareSymbol>(open_basic8k_symbols)
               : std::span<const FirmwareSymbol>();
}

std::optional<uint16_t> firmware_symbol(const Machine& m, std::string_view name) {
    // An unrecognised ROM gives an empty span, so it ends in nullopt just as an unknown name does.
    for (const FirmwareSymbol& s : firmware_symbols(m))
        if (name == s.name) return s.address;
    return std::nullopt;
}

} // namespace tolvex
