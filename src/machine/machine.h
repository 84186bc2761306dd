// The one record that holds the whole emulated machine and the state of the program around
// it. Every function of the core takes it by reference, so a test can build as many machines
// as it likes.
#pragma once

#include "app/settings.h"
#include "debugger/debugger_state.h"
#include "display/frame_buffer.h"
#include "display/terminal_state.h"
#include "display/window_metrics.h"
#include "machine/cpu_regs.h"
#include "machine/host.h"
#include "peripherals/keyboard_sim_state.h"
#include "peripherals/keymap_state.h"
#include "peripherals/printer_state.h"
#include "peripherals/tape_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

inline constexpr int rom_8k_size = 16384;  // 0xC000-0xFFFF, 0xE000-0xF7FF never mapped
inline constexpr int rom_14k_size = 14336; // 0xC800-0xFFFF
inline constexpr uint16_t rom_8k_base = 0xC000;
inline constexpr uint16_t rom_14k_base = 0xC800;

// The 32 registers at 0x8000-0x801F; register n answers address 0x8000 + n.
using IoPage = std::array<uint8_t, 32>;

// What the debugger's watch saw: 0 nothing, 1 read, 2 written, 3 reached by PC.
enum BreakState : int { break_none = 0, break_read = 1, break_write = 2, break_exec = 3 };

inline NullHost null_host;

struct Machine {
    Host* host = &null_host;

    CpuRegs cpu;
    std::array<uint8_t, 65536> ram{};
    uint32_t ram_top = 0x8000; // 0x4000 or 0x8000
    IoPage io{};
    uint16_t watch_address = 0;
    int break_state = break_none;

    // Firmware: the two BASIC images and the character generator are inputs of the machine.
    std::array<uint8_t, rom_8k_size> rom_image_8k{};
    std::array<uint8_t, rom_14k_size> rom_image_14k{};
    CharacterGenerator character_generator{};

    // Emulated time, in processor cycles.
    int32_t blink_cycles = 0;
    int32_t slice_cycles = 0;
    int32_t slice_count = 0;
    int64_t cycles_run = 0; // every cycle the processor has run, so a run can be limited

    bool paused = false;
    bool debugger_open = false; // true while the debugger window exists; see open_debugger
    DebuggerState debugger;
    bool fullscreen = false;      // set by the front end while the window covers the screen
    WindowMetrics window_metrics; // measured by the front end when it creates the window

    Settings settings;
    std::string program_folder; // ends with the path separator
    std::string path_buffer;    // the file chooser's answer and the settings file's work text
    std::string text_file_name; // the listing the keyboard simulation types
    std::string version_text;   // the build date as 2016.03.07, made once at start-up

    VideoTerminal terminal;
    FrameBuffer frame;
    KeyMap keymap;
    KeyboardSim keyboard_sim;
    TapeDeck tape;
    PrinterPort printer;
};

} // namespace tolvex
