// A save state as bytes: everything the machine needs to go on exactly where it was, but the
// firmware images (a hash of them) and the tape's contents (its file's name and position).
//
//   "TOLVEXST"  magic, 8 bytes
//   version     16 bits
//   length      32 bits: the packed payload's
//   raw length  32 bits: the payload's once unpacked
//   checksum    32 bits: CRC-32 of the packed payload
//   payload     deflated; its fields in a fixed order, numbers high byte first
//
// Reading checks all of it before anything of the machine changes.
#pragma once

#include "state/machine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

inline constexpr std::string_view state_file_magic = "TOLVEXST";
// The version written; every one from the oldest is read. Version 1 kept 64 waiting keys.
inline constexpr uint16_t state_file_version = 2;
inline constexpr uint16_t oldest_state_file_version = 1;

// What reading a state can find wrong with it.
enum class StateFault { not_a_state, other_version, damaged, other_firmware };

// A cell as a state holds it: a byte per pixel, scanline by scanline, 1 for the foreground.
using StateCell = std::array<uint8_t, 64>;

// The terminal as a state holds it; its cells, bar and colours are the frame's picture.
struct TerminalState {
    int32_t cursor_pos = 0;
    int blink_phase = 0;
    StateCell under_cursor{};
    StateCell blank_cell{};
};

// The part of a machine that a state holds.
struct MachineState {
    CpuRegs cpu;
    RamChoice ram_choice = RamChoice::k32;
    BasicRom basic_rom = BasicRom::basic14k;
    std::vector<uint8_t> ram; // the fitted RAM, ram_32k_top bytes
    IoPage io{};
    uint16_t watch_address = 0;
    BreakState break_state = BreakState::none;
    int32_t blink_cycles = 0;
    int32_t slice_cycles = 0;
    int32_t slice_count = 0;
    int64_t cycles_run = 0;
    TerminalState terminal;
    FrameBuffer frame;
    KeyQueue key_queue;
    KeyboardSim keyboard_sim;
    std::string tape_path; // empty: no tape named
    uint64_t tape_position = 0;
    bool tape_write_protect = true;
};

struct StateRead {
    std::optional<MachineState> state;
    StateFault fault = StateFault::not_a_state; // when there is no state
};

// The hash of the firmware images, which a state must have been made with.
uint64_t firmware_hash(const Machine& m);

// The state of `m`, its fields as the file holds them unpacked, and the file's bytes.
MachineState machine_state(const Machine& m);
// The terminal that shows a state's screen.
VideoTerminal state_terminal(const MachineState& state);
std::vector<uint8_t> state_payload(const MachineState& state, uint64_t firmware);
std::vector<uint8_t> state_bytes(const MachineState& state, uint64_t firmware);

// The state in `bytes`, when they are one made with the firmware of hash `firmware`.
StateRead read_state(const std::vector<uint8_t>& bytes, uint64_t firmware);
// The same from a payload once unpacked, laid out as file version `version` lays it.
StateRead read_state_payload(const std::vector<uint8_t>& payload, uint64_t firmware,
                             uint16_t version = state_file_version);

} // namespace tolvex
