// The I/O page at 0x8000-0x801F, where the bus, the keyboard and the keyboard simulation meet:
// its registers, their addresses and bits.
#pragma once

#include <array>
#include <cstdint>

namespace tolvex {

inline constexpr uint16_t io_page_first = 0x8000;
inline constexpr uint16_t io_page_last = 0x801F;

// Register n answers address 0x8000 + n.
using IoPage = std::array<uint8_t, 32>;

enum class IoRegister : uint8_t {
    video_data = 0x04,      // the byte to show
    video_control = 0x05,   // video_strobe hands video_data to the terminal
    key_code = 0x06,        // the waiting key's code
    key_status = 0x07,      // key_waiting while a key waits
    cassette_status = 0x08, // always cassette_ready
    cassette_data = 0x09,   // one tape byte per read or write
    printer_status = 0x10,  // always printer_ready
    printer_data = 0x11,    // one byte to the printer per write
};

inline constexpr uint8_t video_strobe = 0x3C;
inline constexpr uint8_t key_waiting = 0x80;    // bit 7 of key_status
inline constexpr uint8_t cassette_ready = 0x03; // a byte to read, room to write: never waits
inline constexpr uint8_t printer_ready = 0x02;  // never busy

inline uint8_t& io_register(IoPage& io, IoRegister r) {
    return io[static_cast<uint8_t>(r)];
}
inline uint8_t io_register(const IoPage& io, IoRegister r) {
    return io[static_cast<uint8_t>(r)];
}

} // namespace tolvex
