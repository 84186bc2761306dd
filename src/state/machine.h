// The one record that holds the whole emulated machine and the state of the program around
// it. Every function takes it by reference, so a test can build as many machines as it likes.
#pragma once

#include "state/cpu_regs.h"
#include "state/debugger_state.h"
#include "state/frame_buffer.h"
#include "state/instruction_watcher.h"
#include "state/io_page.h"
#include "state/key_queue.h"
#include "state/keyboard_sim_state.h"
#include "state/keymap_state.h"
#include "state/machine_events.h"
#include "state/options.h"
#include "state/printer_state.h"
#include "state/recent_files.h"
#include "state/settings.h"
#include "state/tape_state.h"
#include "state/terminal_state.h"
#include "state/window_metrics.h"

#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// What the program asks of its front end (app/host_services.h). Only its declaration is here:
// the machine below the program raises events and never asks for a service.
class HostServices;

inline constexpr uint32_t ram_16k_top = 0x4000; // the first address above the RAM fitted
inline constexpr uint32_t ram_32k_top = 0x8000; // where the I/O page starts
// The RAM fitted for a choice: 48K is offered but not fitted.
constexpr uint32_t fitted_ram_top(RamChoice c) {
    return c == RamChoice::k16 ? ram_16k_top : ram_32k_top;
}
inline constexpr int rom_8k_size = 16384;  // 0xC000-0xFFFF
inline constexpr int rom_14k_size = 14336; // 0xC800-0xFFFF
inline constexpr uint16_t rom_8k_base = 0xC000;
inline constexpr uint16_t rom_14k_base = 0xC800;
inline constexpr uint16_t rom_8k_gap_first = 0xE000; // never on the bus with the 8K image
inline constexpr uint16_t rom_8k_gap_last = 0xF7FF;

inline NullEvents null_events;

struct Machine {
    MachineEvents* events = &null_events;

    CpuRegs cpu;
    std::array<uint8_t, 65536> ram{};
    uint32_t ram_top = ram_32k_top; // or ram_16k_top
    IoPage io{};
    uint16_t watch_address = 0;
    BreakState break_state = BreakState::none;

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
    bool warp = false;            // set by the front end: run as fast as the host allows
    WindowMetrics window_metrics; // measured by the front end when it creates the window

    Settings settings;
    Options options;
    Options option_defaults;  // what the front end finds best for this computer
    RecentFiles recent_files; // kept in the options file too
    // Where the program keeps its files (app/file_places.h), each ending with the separator:
    // the printer output and the quick state, where the file choosers start; the settings and
    // options files; the numbered screenshots. All three are one folder unless the program is
    // installed.
    std::string program_folder;
    std::string settings_folder;
    std::string screenshot_folder;
    std::string text_file_name; // the listing the keyboard simulation types
    std::string version_text;   // the build date as 2016.03.07, made once at start-up

    VideoTerminal terminal;
    FrameBuffer frame;
    KeyMap keymap;
    KeyQueue key_queue;
    KeyboardSim keyboard_sim;
    TapeDeck tape;
    PrinterPort printer;

    HostServices* services = nullptr;      // none: every question is cancelled
    InstructionWatcher* watcher = nullptr; // none: instructions run unwatched
};

} // namespace tolvex
