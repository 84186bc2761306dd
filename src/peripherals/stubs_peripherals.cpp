// STUB: replaced by the peripherals implementation.
#include "peripherals/tape.h"
namespace tolvex {
// These functions leave the deck alone: a read gives 0, the texts and the directory are empty, and
// the rest do nothing, so the status bar's two tape parts stay blank.
uint8_t tape_read_byte(Machine&) { return 0; }
void tape_write_byte(Machine&, uint8_t) {}
void tape_seek(Machine&, long long) {}
void tape_flush(Machine&) {}
void tape_load(Machine&, int) {}
void tape_unload(Machine&) {}
std::string tape_counter_text(const TapeDeck&) { return {}; }
std::vector<std::string> tape_directory(const TapeDeck&) { return {}; }
std::string tape_status_counter(const TapeDeck&) { return {}; }
std::string tape_status_name(const TapeDeck&) { return {}; }
} // namespace tolvex
