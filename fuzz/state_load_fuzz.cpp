// A save state from arbitrary bytes, read into a machine running BASIC 14K: a refused state
// leaves the machine exactly as it was; an accepted one runs, and its state comes back
// unchanged through a save and a second load.
//
// Input: the mode, then
//   mode bit 0 clear: the whole state file;
//   mode bit 0 set:   an offset (long word), then bytes laid over the payload of the running
//                     machine's own state from that offset (modulo its length + 1), the
//                     payload cut there when bit 1 is set; read as a payload, past the
//                     packing and checksum that the whole file mode meets.
// The tape an accepted state names is dropped before it is entered: a name from the fuzzer
// may be any file of the system.
#include "fuzz_support.h"

#include "app/save_state.h"
#include "app/state_file.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace tolvex;

namespace {

constexpr int slices_after_load = 4;

// BASIC after power-on, waiting for a key: made once.
const MachineState& powered_on(uint64_t& firmware) {
    static fuzz::QuietHost host;
    static fuzz::MachineSlot slot;
    static uint64_t hash = 0;
    static const MachineState state = [] {
        Machine& m = slot.renew(host, BasicRom::basic14k);
        fuzz::power_on_to_key_loop(m);
        hash = firmware_hash(m);
        return machine_state(m);
    }();
    firmware = hash;
    return state;
}

StateRead read_input(fuzz::ByteReader& in, const std::vector<uint8_t>& own, uint64_t firmware) {
    const uint8_t mode = in.byte();
    if ((mode & 1) == 0) return read_state(in.rest(), firmware);
    std::vector<uint8_t> payload = own;
    const std::size_t at = in.long_word() % (payload.size() + 1);
    const std::vector<uint8_t> over = in.rest();
    if ((mode & 2) != 0) payload.resize(at);
    if (payload.size() < at + over.size()) payload.resize(at + over.size());
    std::copy(over.begin(), over.end(), payload.begin() + static_cast<std::ptrdiff_t>(at));
    return read_state_payload(payload, firmware);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    uint64_t firmware = 0;
    const MachineState& start = powered_on(firmware);
    static const std::vector<uint8_t> own = state_payload(start, firmware);

    static fuzz::QuietHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, BasicRom::basic14k);
    enter_state(m, start, StateTape::keep_deck);

    fuzz::ByteReader in(data, size);
    StateRead read = read_input(in, own, firmware);
    if (!read.state) {
        if (state_payload(machine_state(m), firmware) != own)
            fuzz::fail("a refused state changed the machine");
        return 0;
    }
    // The tape is not part of the round trip: its file may be anything, or gone.
    read.state->tape_path.clear();
    enter_state(m, std::move(*read.state), StateTape::from_state);
    const std::vector<uint8_t> entered = state_payload(machine_state(m), firmware);

    static fuzz::MachineSlot second_slot;
    Machine& again = second_slot.renew(host, BasicRom::basic8k);
    StateRead reread = read_state_payload(entered, firmware);
    if (!reread.state) fuzz::fail("a state saved from a loaded one is refused");
    enter_state(again, std::move(*reread.state), StateTape::from_state);
    if (state_payload(machine_state(again), firmware) != entered)
        fuzz::fail("a state changed through a save and a load");

    for (int i = 0; i < slices_after_load; ++i) {
        keyboard_sim_tick(m);
        run_cycles(m, slice_length);
    }
    fuzz::remove_printer_file(m);
    return 0;
}
