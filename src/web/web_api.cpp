// The C API of the browser build, the page's only door into the machine. Every function is
// exported to JavaScript (Module._tolvex_...); pointers are offsets into the wasm memory,
// valid until the next call of the same function.
#include "app/message_table.h"
#include "app/save_state.h"
#include "app/state_file.h"
#include "app/timer_tick.h"
#include "core/firmware.h"
#include "core/keyboard_sim.h"
#include "core/pause.h"
#include "core/run_loop.h"
#include "devices/frame_render.h"
#include "devices/keyboard.h"
#include "devices/screen_text.h"
#include "devices/tape.h"
#include "support/windows1252.h"
#include "web/key_places.h"
#include "web/page_events.h"
#include "web/page_texts.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace tolvex;

namespace {

// The tape in the deck lives in emscripten's memory file system under one fixed name: a
// name from the page never becomes a path.
constexpr const char* tape_folder = "/tape/";
constexpr const char* tape_file = "tape.k7";

Machine& machine() {
    static const std::unique_ptr<Machine> m = [] {
        auto made = std::make_unique<Machine>();
        static PageEvents events;
        made->events = &events;
        install_firmware(*made);
        mkdir(tape_folder, 0700);
        return made;
    }();
    return *m;
}

PageEvents& page_events() {
    return static_cast<PageEvents&>(*machine().events);
}

// What the last call returned a pointer to.
std::string returned_text;
std::vector<uint8_t> returned_bytes;
std::vector<uint8_t> frame_rgba(std::size_t{frame_pixels} * 4);

const char* give_text(std::string text) {
    returned_text = std::move(text);
    return returned_text.c_str();
}

Language language_of(int language) {
    return language == static_cast<int>(Language::English) ? Language::English : Language::French;
}

bool write_tape_file(const uint8_t* bytes, std::size_t size) {
    std::FILE* file = std::fopen((std::string(tape_folder) + tape_file).c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" {

// Powers on with BASIC 8K or 14K (`basic_kib` 8 or 14) and 16 or 32 KiB of RAM; the tape in
// the deck stays in. False for any other choice.
EMSCRIPTEN_KEEPALIVE bool tolvex_power_on(int basic_kib, int ram_kib) {
    if ((basic_kib != 8 && basic_kib != 14) || (ram_kib != 16 && ram_kib != 32)) return false;
    Machine& m = machine();
    m.settings.basic_rom = basic_kib == 8 ? BasicRom::basic8k : BasicRom::basic14k;
    m.settings.ram_choice = ram_kib == 16 ? RamChoice::k16 : RamChoice::k32;
    hard_reset(m);
    return true;
}

// The speed set, in emulated cycles per millisecond of wall time.
EMSCRIPTEN_KEEPALIVE int tolvex_speed_khz() {
    return machine().settings.speed_khz;
}

// The cycles of one timer tick at the speed set: what the page runs at most per frame.
EMSCRIPTEN_KEEPALIVE int tolvex_tick_cycles() {
    return machine().settings.speed_khz * timer_period_ms;
}

// Runs the machine for `cycles` (at most a tick's), or, while text is being typed, the
// keyboard simulation's batches of a tick, as the desktop's timer does.
EMSCRIPTEN_KEEPALIVE void tolvex_run(int cycles) {
    tick_share(machine(), std::clamp(cycles, 0, tolvex_tick_cycles()));
}

EMSCRIPTEN_KEEPALIVE double tolvex_cycles_run() {
    return static_cast<double>(machine().cycles_run);
}

EMSCRIPTEN_KEEPALIVE bool tolvex_waits_for_key() {
    return firmware_waits_for_key(machine());
}

EMSCRIPTEN_KEEPALIVE void tolvex_set_paused(bool on) {
    set_paused(machine(), on); // the keys typed meanwhile wait for the run, in order
}

EMSCRIPTEN_KEEPALIVE bool tolvex_paused() {
    return machine().paused;
}

// A key pressed in the page: `place` its KeyboardEvent.code, `typed` the character it types
// (0 for none), `modifiers` the sum of keyboard.h's mod_ values. Queued as on the desktop, so
// no key typed faster than the firmware reads is lost. False for a key the page should leave
// to the browser.
EMSCRIPTEN_KEEPALIVE bool tolvex_key_down(const char* place, uint32_t typed, int modifiers,
                                          bool repeat, bool by_character) {
    Machine& m = machine();
    const std::optional<uint8_t> code =
        web_key_code(m.keymap, by_character, place, static_cast<char32_t>(typed), modifiers);
    if (!code) return false;
    if (*code != 0) key_queue_press(m, *code, repeat);
    return true;
}

// Types UTF-8 `text` through the keyboard simulation, as a listing: its last line entered
// too. Says how many characters the machine has no key for and are left out.
EMSCRIPTEN_KEEPALIVE int tolvex_type_text(const char* text) {
    Machine& m = machine();
    std::size_t left_out = 0;
    std::string bytes = utf8_to_windows1252(text, left_out);
    keyboard_sim_start_text(m, as_listing(std::move(bytes)));
    return static_cast<int>(left_out);
}

EMSCRIPTEN_KEEPALIVE std::size_t tolvex_typed_text_limit() {
    return typed_text_limit;
}

EMSCRIPTEN_KEEPALIVE bool tolvex_typing() {
    return machine().keyboard_sim.state != SimState::idle;
}

// The screen's 16 rows as UTF-8, as the desktop copies it.
EMSCRIPTEN_KEEPALIVE const char* tolvex_screen_text() {
    return give_text(screen_text_utf8(machine()));
}

EMSCRIPTEN_KEEPALIVE int tolvex_frame_width() {
    return frame_width;
}

EMSCRIPTEN_KEEPALIVE int tolvex_frame_height() {
    return frame_height;
}

// Brings the picture up to date; true when it changed since the last call.
EMSCRIPTEN_KEEPALIVE bool tolvex_frame_update() {
    FrameBuffer& frame = const_cast<FrameBuffer&>(frame_update(machine()));
    if (frame.rows_unshown == 0) return false;
    frame.rows_unshown = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const uint32_t pixel = frame.pixels[i];
        frame_rgba[i * 4] = static_cast<uint8_t>(pixel >> 16);
        frame_rgba[i * 4 + 1] = static_cast<uint8_t>(pixel >> 8);
        frame_rgba[i * 4 + 2] = static_cast<uint8_t>(pixel);
        frame_rgba[i * 4 + 3] = 0xFF;
    }
    return true;
}

// The picture as canvas ImageData wants it: R, G, B, A bytes, top row first.
EMSCRIPTEN_KEEPALIVE const uint8_t* tolvex_frame() {
    return frame_rgba.data();
}

// Puts the `size` bytes of a tape into the deck, in place of the tape there; an empty one is
// a blank tape. A file that does not start with a tape header is mounted write-protected,
// with a warning. False, with a warning, when it cannot be mounted.
EMSCRIPTEN_KEEPALIVE bool tolvex_mount_tape(const uint8_t* bytes, std::size_t size) {
    Machine& m = machine();
    if (size > tape_size_limit || !tape_unload(m)) return false;
    if (!write_tape_file(bytes, size)) {
        m.events->post_warning(MessageRow::tape_open_error);
        return false;
    }
    split_tape_path(m, std::string(tape_folder) + tape_file);
    m.tape.tape_write_protect = false;
    // As a power cycle mounts a remembered tape: one that is not a tape stays protected.
    tape_load(m, TapeLoadMode::remembered);
    return m.tape.mounted;
}

EMSCRIPTEN_KEEPALIVE std::size_t tolvex_tape_size_limit() {
    return tape_size_limit;
}

// The tape in the deck as it is now, with what the machine wrote; -1 without a tape.
EMSCRIPTEN_KEEPALIVE int tolvex_tape_size() {
    const TapeDeck& deck = machine().tape;
    return deck.mounted ? static_cast<int>(deck.length) : -1;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* tolvex_tape_bytes() {
    return machine().tape.image.data();
}

// Saves the state; its bytes are then at tolvex_state_bytes.
EMSCRIPTEN_KEEPALIVE int tolvex_save_state() {
    Machine& m = machine();
    returned_bytes = state_bytes(machine_state(m), firmware_hash(m));
    return static_cast<int>(returned_bytes.size());
}

EMSCRIPTEN_KEEPALIVE const uint8_t* tolvex_state_bytes() {
    return returned_bytes.data();
}

// Loads a state, the tape in the deck staying in; -1 when done, else the message row of what
// is wrong with it, the machine left as it was.
EMSCRIPTEN_KEEPALIVE int tolvex_load_state(const uint8_t* bytes, std::size_t size) {
    Machine& m = machine();
    if (size > state_file_limit) return static_cast<int>(MessageRow::state_damaged);
    StateRead read = read_state(std::vector<uint8_t>(bytes, bytes + size), firmware_hash(m));
    if (!read.state) return static_cast<int>(state_fault_row(read.fault));
    enter_state(m, std::move(*read.state), StateTape::keep_deck);
    return -1;
}

EMSCRIPTEN_KEEPALIVE std::size_t tolvex_state_size_limit() {
    return state_file_limit;
}

// The oldest warning the machine raised and the page has not shown, as a message row; -1.
EMSCRIPTEN_KEEPALIVE int tolvex_next_warning() {
    return page_events().next_warning();
}

// The text of message row `row` in `language` (0 French, 1 English).
EMSCRIPTEN_KEEPALIVE const char* tolvex_text(int row, int language) {
    if (row < 0 || row >= message_rows) return give_text({});
    return give_text(std::string(msg(language_of(language), static_cast<MessageRow>(row))));
}

// Every text of the page in `language`, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* tolvex_page_texts(int language) {
    return give_text(page_texts_json(language_of(language)));
}

} // extern "C"
