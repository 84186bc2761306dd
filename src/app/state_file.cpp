/*
 * Turns a machine into a compressed byte file and back. On the way out, machine_state copies the
 * machine, write_payload lays the copy out through Writer, and state_file_bytes packs it behind a
 * header. On the way in, read_state checks the header and checksum, unpacks, and hands the payload
 * to read_state_payload, which reads it through Reader. The two payload functions share no table
 * of fields, so their order and widths must change together. Reading fills a fresh MachineState,
 * handed back only when the whole payload was accepted.
 */
#include "app/state_file.h"

#include "app/deflate.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/frame_render.h"
#include "devices/keyboard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace tolvex {

namespace {

constexpr std::string_view magic = state_file_magic;
// 8 + 2 + 4 + 4 + 4 = 22 bytes. The offsets 8, 10, 14 and 18 in read_state rest on this layout.
constexpr std::size_t header_size = magic.size() + 2 + 4 + 4 + 4;
// More than the largest state: 32 KiB of RAM, the frame buffer, and a typed text with room
// for the CR that each of its lines may gain.
constexpr std::size_t raw_limit = 2 * typed_text_limit + (std::size_t{1} << 20);
constexpr std::size_t tape_path_limit = 4096;
// Far more cycles than a machine ever runs (a thousand years at ten times the top speed), and
// far enough below the largest count that running on from a state never overflows it.
constexpr int64_t cycles_run_limit = int64_t{1} << 62;

class Writer {
  public:
    std::vector<uint8_t> out;
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) { number(v, 2); }
    void u32(uint32_t v) { number(v, 4); }
    void u64(uint64_t v) { number(v, 8); }
    void bytes(const uint8_t* data, std::size_t n) { out.insert(out.end(), data, data + n); }
    // Many numbers at once: the frame holds a hundred thousand.
    template <std::size_t N>
    void u32s(const std::array<uint32_t, N>& values) {
        // Growing once and writing through a pointer avoids a push_back per byte. The pointer is
        // taken after the resize, which may move the buffer.
        const std::size_t at = out.size();
        out.resize(at + 4 * N);
        uint8_t* to = out.data() + at;
        for (const uint32_t v : values) {
            to[0] = static_cast<uint8_t>(v >> 24);
            to[1] = static_cast<uint8_t>(v >> 16);
            to[2] = static_cast<uint8_t>(v >> 8);
            to[3] = static_cast<uint8_t>(v);
            to += 4;
        }
    }
    // A 32-bit length, then the characters with no terminator: "AB" becomes 00 00 00 02 41 42.
    void text(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        bytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }

  private:
    // High byte first: 0x1234 in two bytes is shifted by 8 for 0x12, then by 0 for 0x34.
    void number(uint64_t v, int size) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    }
};

// Reads what Writer wrote; `good` turns false at the first byte past the end or value out of
// its range, and stays false.
class Reader {
  public:
    explicit Reader(const std::vector<uint8_t>& in) : in_(in) {}
    bool good = true;
    bool at_end() const { return at_ == in_.size(); }

    // take has already moved at_ past the number, so its bytes lie just before at_. After a
    // failure this gives 0, which lets callers read on and test `good` once at the end.
    uint64_t number(int size) {
        if (!take(static_cast<std::size_t>(size))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | in_[at_ - static_cast<std::size_t>(size) + static_cast<std::size_t>(i)];
        return v;
    }
    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint16_t u16() { return static_cast<uint16_t>(number(2)); }
    uint32_t u32() { return static_cast<uint32_t>(number(4)); }
    uint64_t u64() { return number(8); }
    // A number that must lie in [low, high].
    int64_t in_range(int size, int64_t low, int64_t high) {
        // The value comes back even when refused, so it must not serve as a size or an index
        // before `good` is checked. An 8-byte number with its top bit set turns negative here, and
        // a low bound of 0 refuses it.
        const auto v = static_cast<int64_t>(number(size));
        if (v < low || v > high) good = false;
        return v;
    }
    bool flag() { return in_range(1, 0, 1) != 0; }
    // When too few bytes are left, the target keeps what it held.
    void bytes(uint8_t* to, std::size_t n) {
        if (take(n)) std::memcpy(to, in_.data() + at_ - n, n);
    }
    // Colours, each kept to its 24 bits.
    template <std::size_t N>
    void colours(std::array<uint32_t, N>& values) {
        if (!take(4 * N)) return;
        const uint8_t* from = in_.data() + at_ - 4 * N;
        for (uint32_t& v : values) {
            // from[0], the high byte, is dropped: FF 12 34 56 gives 0x123456.
            v = uint32_t{from[1]} << 16 | uint32_t{from[2]} << 8 | from[3];
            from += 4;
        }
    }
    std::string text(std::size_t limit) {
        const uint32_t n = u32();
        // Both tests come before the string is built, so a damaged length cannot ask for a huge
        // allocation.
        if (n > limit || !take(n)) {
            good = false;
            return {};
        }
        return {reinterpret_cast<const char*>(in_.data() + at_ - n), n};
    }

  private:
    bool take(std::size_t n) {
        // at_ never passes the size, so the subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (!good || in_.size() - at_ < n) {
            good = false;
            return false;
        }
        at_ += n;
        return true;
    }
    // Only a reference: the bytes must outlive the Reader.
    const std::vector<uint8_t>& in_;
    std::size_t at_ = 0;
};

void put_header_number(std::vector<uint8_t>& out, uint64_t v, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Does no bounds check: the caller must first know that the whole header is there.
uint64_t header_number(const std::vector<uint8_t>& in, std::size_t at, int size) {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | in[at + static_cast<std::size_t>(i)];
    return v;
}

// The order and width of these calls are the file format. Changing them calls for a new
// state_file_version and a branch in the reader for the older layout, as read_waiting_keys has.
void write_payload(Writer& w, const MachineState& s, uint64_t firmware) {
    w.u64(firmware);
    w.u8(s.cpu.a);
    w.u8(s.cpu.b);
    w.u16(s.cpu.x);
    w.u16(s.cpu.sp);
    w.u16(s.cpu.pc);
    w.u8(s.cpu.cc);
    w.u8(static_cast<uint8_t>(s.ram_choice));
    w.u8(static_cast<uint8_t>(s.basic_rom));
    // No length is written: the reader takes exactly ram_32k_top bytes, so the vector must have
    // that size, as machine_state gives it.
    w.bytes(s.ram.data(), s.ram.size());
    w.bytes(s.io.data(), s.io.size());
    w.u16(s.watch_address);
    w.u8(static_cast<uint8_t>(s.break_state));
    w.u32(static_cast<uint32_t>(s.blink_cycles));
    w.u32(static_cast<uint32_t>(s.slice_cycles));
    w.u32(static_cast<uint32_t>(s.slice_count));
    w.u64(static_cast<uint64_t>(s.cycles_run));
    w.u32(static_cast<uint32_t>(s.terminal.cursor_pos));
    w.u8(static_cast<uint8_t>(s.terminal.blink_phase));
    w.bytes(s.terminal.under_cursor.data(), s.terminal.under_cursor.size());
    w.bytes(s.terminal.blank_cell.data(), s.terminal.blank_cell.size());
    w.u32s(s.frame.colours);
    w.u32s(s.frame.pixels);
    // The waiting keys alone, in order: the queue holds thousands, and is mostly empty.
    const KeyQueue& q = s.key_queue;
    w.u16(static_cast<uint16_t>(q.count));
    for (std::size_t i = 0; i < q.count; ++i) w.u8(q.codes[(q.first + i) % KeyQueue::capacity]);
    w.u8(s.key_queue.handed ? 1 : 0);
    w.u8(s.key_queue.taken ? 1 : 0);
    w.u8(s.key_queue.current);
    w.u32(static_cast<uint32_t>(s.key_queue.waited));
    const KeyboardSim& sim = s.keyboard_sim;
    // The flag keeps an absent text apart from an empty one, since both are written with length 0.
    w.u8(sim.text ? 1 : 0);
    w.text(sim.text.value_or(""));
    w.u64(sim.position);
    w.u8(static_cast<uint8_t>(sim.batch_size));
    w.u8(static_cast<uint8_t>(sim.state));
    w.u64(sim.left_out);
    w.text(s.tape_path);
    w.u64(s.tape_position);
    w.u8(s.tape_write_protect ? 1 : 0);
}

// The waiting keys, moved to the front of the queue. The first version kept the ring of 64
// keys whole, with its start and length.
void read_waiting_keys(Reader& r, KeyQueue& q, uint16_t version) {
    if (version == 1) {
        std::array<uint8_t, 64> ring{};
        r.bytes(ring.data(), ring.size());
        const auto first = static_cast<std::size_t>(r.in_range(1, 0, 63));
        q.count = static_cast<std::size_t>(r.in_range(1, 0, 64)); // below 256 even when refused
        // A start of 62 with 3 keys takes ring[62], ring[63] and ring[0] into codes 0 to 2. The
        // modulo also keeps a refused start inside the ring.
        for (std::size_t i = 0; i < q.count; ++i) q.codes[i] = ring[(first + i) % ring.size()];
        return;
    }
    q.count = static_cast<std::size_t>(r.in_range(2, 0, KeyQueue::capacity));
    if (r.good) r.bytes(q.codes.data(), q.count); // never more than the array holds
}

// Fields are read on even after a failure, so `s` may be half filled or hold refused values; it is
// fit for use only when this returns true.
bool read_payload(Reader& r, MachineState& s, uint64_t& firmware, uint16_t version) {
    firmware = r.u64();
    s.cpu.a = r.u8();
    s.cpu.b = r.u8();
    s.cpu.x = r.u16();
    s.cpu.sp = r.u16();
    s.cpu.pc = r.u16();
    s.cpu.cc = r.u8();
    s.ram_choice = static_cast<RamChoice>(r.in_range(1, 0, 2));
    s.basic_rom = static_cast<BasicRom>(r.in_range(1, 0, 1));
    // Sized first, because the read below takes its byte count from the vector.
    s.ram.resize(ram_32k_top);
    r.bytes(s.ram.data(), s.ram.size());
    r.bytes(s.io.data(), s.io.size());
    s.watch_address = r.u16();
    s.break_state = static_cast<BreakState>(r.in_range(1, 0, 3));
    // Typing leaves one blink and one slice due, past their lengths (count_cycles_without_events).
    s.blink_cycles = static_cast<int32_t>(r.in_range(4, 0, 2 * blink_length));
    s.slice_cycles = static_cast<int32_t>(r.in_range(4, 0, 2 * slice_length));
    s.slice_count = static_cast<int32_t>(r.in_range(4, 0, slices_per_refresh - 1));
    s.cycles_run = r.in_range(8, 0, cycles_run_limit);
    s.terminal.cursor_pos = static_cast<int32_t>(r.in_range(4, 0, screen_cells - 1));
    s.terminal.blink_phase = static_cast<int>(r.in_range(1, 0, 1));
    r.bytes(s.terminal.under_cursor.data(), s.terminal.under_cursor.size());
    r.bytes(s.terminal.blank_cell.data(), s.terminal.blank_cell.size());
    r.colours(s.frame.colours);
    r.colours(s.frame.pixels);
    read_waiting_keys(r, s.key_queue, version);
    s.key_queue.handed = r.flag();
    s.key_queue.taken = r.flag();
    s.key_queue.current = r.u8();
    s.key_queue.waited = static_cast<int32_t>(r.in_range(4, 0, key_wait_limit + slice_length));
    KeyboardSim& sim = s.keyboard_sim;
    const bool has_text = r.flag();
    // Read whether or not the flag is set, as the writer always puts a length here; skipping it
    // would shift every later field.
    std::string text = r.text(2 * typed_text_limit);
    if (has_text) sim.text = std::move(text);
    // Needs the text read first, as its length is the upper bound. A text of 5 characters allows 0
    // to 5, where 5 means that none is left; with no text only 0 passes.
    sim.position = static_cast<std::size_t>(
        r.in_range(8, 0, static_cast<int64_t>(sim.text ? sim.text->size() : 0)));
    sim.batch_size = static_cast<int>(r.in_range(1, 1, 40));
    // The range alone would let 2 to 39 through.
    if (sim.batch_size != 1 && sim.batch_size != 40) r.good = false;
    sim.state = static_cast<SimState>(r.in_range(1, 0, 2));
    sim.left_out = static_cast<std::size_t>(r.u64());
    s.tape_path = r.text(tape_path_limit);
    s.tape_position = r.u64();
    s.tape_write_protect = r.flag();
    // cell_pixels takes any nonzero byte as foreground, so a damaged value such as 2 would pass
    // unnoticed without this check.
    for (const uint8_t bit : s.terminal.under_cursor)
        if (bit > 1) r.good = false;
    for (const uint8_t bit : s.terminal.blank_cell)
        if (bit > 1) r.good = false;
    // Bytes left over mean a layout other than the expected one, so they refuse the state too.
    return r.good && r.at_end();
}

// A state file around a payload.
std::vector<uint8_t> state_file_bytes(const std::vector<uint8_t>& payload) {
    // The checksum covers the packed bytes, so that damage is found before anything is unpacked.
    // The raw length is stored as well, to be checked against raw_limit beforehand.
    const std::vector<uint8_t> packed = deflated(payload, deflate_default_level);

    std::vector<uint8_t> out(magic.begin(), magic.end());
    put_header_number(out, state_file_version, 2);
    put_header_number(out, packed.size(), 4);
    put_header_number(out, payload.size(), 4);
    put_header_number(out, crc32_of(packed.data(), packed.size()), 4);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Bit i of the cell becomes byte i: pixels of binary 101 give 1, 0, 1 and then zeros. cell_pixels
// reverses it.
StateCell state_cell(CellPixels pixels) {
    StateCell cell;
    for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = static_cast<uint8_t>((pixels >> i) & 1);
    return cell;
}

CellPixels cell_pixels(const StateCell& cell) {
    CellPixels pixels = 0;
    // The bool is widened to CellPixels before the shift, as i runs to 63, beyond what an int can
    // be shifted by.
    for (std::size_t i = 0; i < cell.size(); ++i) pixels |= CellPixels{cell[i] != 0} << i;
    return pixels;
}

} // namespace

uint64_t firmware_hash(const Machine& m) {
    // FNV-1a over the three images in turn: quick, and no image differs unnoticed by chance.
    uint64_t hash = 0xCBF29CE484222325;
    // Each call carries on from the same hash, so the order of the images counts. Changing the
    // order or the constants would make existing states be refused as other_firmware.
    const auto add = [&hash](const uint8_t* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) hash = (hash ^ data[i]) * 0x100000001B3;
    };
    add(m.rom_image_8k.data(), m.rom_image_8k.size());
    add(m.rom_image_14k.data(), m.rom_image_14k.size());
    add(m.character_generator.data(), m.character_generator.size());
    return hash;
}

MachineState machine_state(const Machine& m) {
    MachineState s;
    s.cpu = m.cpu;
    s.ram_choice = m.settings.ram_choice;
    s.basic_rom = m.settings.basic_rom;
    // The same number of bytes is copied whatever ram_choice says, which keeps the payload's
    // layout fixed.
    s.ram.assign(m.ram.begin(), m.ram.begin() + ram_32k_top);
    s.io = m.io;
    s.watch_address = m.watch_address;
    s.break_state = m.break_state;
    s.blink_cycles = m.blink_cycles;
    s.slice_cycles = m.slice_cycles;
    s.slice_count = m.slice_count;
    s.cycles_run = m.cycles_run;
    s.terminal = {m.terminal.cursor_pos, m.terminal.blink_phase,
                  state_cell(m.terminal.under_cursor), state_cell(m.terminal.blank_cell)};
    // The screen is saved as its drawn picture; state_terminal rebuilds the terminal from it.
    frame_render(m.terminal, s.frame);
    s.key_queue = m.key_queue;
    s.keyboard_sim = m.keyboard_sim;
    // Without a tape name the path stays empty, even when a folder is set. The two parts are
    // joined as they stand, with no separator added.
    if (!m.tape.tape_name.empty()) s.tape_path = m.tape.tape_folder + m.tape.tape_name;
    s.tape_position = m.tape.position;
    s.tape_write_protect = m.tape.tape_write_protect;
    return s;
}

VideoTerminal state_terminal(const MachineState& s) {
    VideoTerminal t;
    t.cursor_pos = s.terminal.cursor_pos;
    t.blink_phase = s.terminal.blink_phase;
    t.under_cursor = cell_pixels(s.terminal.under_cursor);
    t.blank_cell = cell_pixels(s.terminal.blank_cell);
    terminal_from_frame(t, s.frame);
    return t;
}

std::vector<uint8_t> state_payload(const MachineState& state, uint64_t firmware) {
    Writer payload;
    write_payload(payload, state, firmware);
    // A member of a local is not moved on return by itself; without std::move the whole payload
    // would be copied.
    return std::move(payload.out);
}

std::vector<uint8_t> state_bytes(const MachineState& state, uint64_t firmware) {
    return state_file_bytes(state_payload(state, firmware));
}

// `fault` is set ahead of each stage to what a failure there means, so every early return already
// carries its reason.
StateRead read_state(const std::vector<uint8_t>& bytes, uint64_t firmware) {
    StateRead result;
    // The size is tested first, as the comparison and the header reads below do not check for the
    // end.
    if (bytes.size() < header_size || !std::equal(magic.begin(), magic.end(), bytes.begin()))
        return result; // not a state
    result.fault = StateFault::other_version;
    const auto version = static_cast<uint16_t>(header_number(bytes, 8, 2));
    if (version < oldest_state_file_version || version > state_file_version) return result;
    result.fault = StateFault::damaged;
    const uint64_t packed_size = header_number(bytes, 10, 4);
    const uint64_t raw_size = header_number(bytes, 14, 4);
    const auto checksum = static_cast<uint32_t>(header_number(bytes, 18, 4));
    // The packed length must match exactly: a file of 100 bytes has to claim 78.
    if (packed_size != bytes.size() - header_size || raw_size > raw_limit) return result;
    const uint8_t* packed = bytes.data() + header_size;
    if (crc32_of(packed, packed_size) != checksum) return result;
    try {
        const std::optional<std::vector<uint8_t>> payload = inflated(packed, packed_size, raw_size);
        if (!payload) return result;
        // Returns that function's own result, so other_firmware can take the place of damaged.
        return read_state_payload(*payload, firmware, version);
    } catch (const std::bad_alloc&) {
        // A state too large to hold here is treated as one that cannot be read.
    }
    return result;
}

StateRead read_state_payload(const std::vector<uint8_t>& payload, uint64_t firmware,
                             uint16_t version) {
    StateRead result;
    result.fault = StateFault::damaged;
    Reader r(payload);
    MachineState state;
    uint64_t made_with = 0;
    if (!read_payload(r, state, made_with, version)) return result;
    // Compared only after a full read, so a broken payload is reported as damaged even if its hash
    // differs too.
    if (made_with != firmware) {
        result.fault = StateFault::other_firmware;
        return result;
    }
    // `fault` still says damaged here, so callers must look at `state` first.
    result.state = std::move(state);
    return result;
}

} // namespace tolvex
