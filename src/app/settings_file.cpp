#include "app/settings_file.h"

#include "app/host_services.h"
#include "devices/tape.h"
#include "support/file_read.h"
#include "support/file_write.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace tolvex {

namespace {

using Record = std::array<uint8_t, settings_record_size>;

// Bits of byte 3. The other bits are written as 0 and ignored on reading.
constexpr uint8_t flag_write_protect = 0x01;
constexpr uint8_t flag_stop_on_invalid = 0x08;
constexpr uint8_t flag_spare = 0x10;

// Bytes 0x03 0xE8 give 1000. The result lies between 0 and 65535, never negative.
int read16(const Record& r, int offset) {
    return r[offset] << 8 | r[offset + 1];
}

void put16(Record& r, int offset, int value) {
    r[offset] = static_cast<uint8_t>(value >> 8);
    r[offset + 1] = static_cast<uint8_t>(value);
}

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

// A field out of its range keeps the value it has.
void take_record(Machine& m, const Record& r) {
    Settings& s = m.settings;
    // The range checks also keep the casts from making an enumeration value that does not exist.
    if (in_range(r[1], 0, 1)) s.language = static_cast<Language>(r[1]);
    if (in_range(r[2], 0, 2)) s.ram_choice = static_cast<RamChoice>(r[2]);
    m.tape.tape_write_protect = (r[3] & flag_write_protect) != 0;
    s.stop_on_invalid = (r[3] & flag_stop_on_invalid) != 0;
    s.spare_flag = (r[3] & flag_spare) != 0;
    // The limits for speed and zoom are the ones the settings dialog clamps to, so what it stores
    // can be read back.
    if (in_range(read16(r, 4), 100, 9999)) s.speed_khz = read16(r, 4);
    if (in_range(r[6], 0, 1)) s.basic_rom = static_cast<BasicRom>(r[6]);
    if (in_range(read16(r, 7), 1, 999)) s.zoom_width = read16(r, 7);
    if (in_range(read16(r, 9), 1, 999)) s.zoom_height = read16(r, 9);
    // Any 16-bit value is an address, so these two need no check.
    s.break_address = read16(r, 11);
    s.dump_address = read16(r, 13);
    if (in_range(r[15], 0, 1)) s.show_cursor = r[15] == 1;
}

Record make_record(const Machine& m) {
    const Settings& s = m.settings;
    Record r{};
    r[0] = settings_file_version;
    r[1] = static_cast<uint8_t>(s.language);
    r[2] = static_cast<uint8_t>(s.ram_choice);
    r[3] = static_cast<uint8_t>((m.tape.tape_write_protect ? flag_write_protect : 0) |
                                (s.stop_on_invalid ? flag_stop_on_invalid : 0) |
                                (s.spare_flag ? flag_spare : 0));
    put16(r, 4, s.speed_khz);
    r[6] = static_cast<uint8_t>(s.basic_rom);
    put16(r, 7, s.zoom_width);
    put16(r, 9, s.zoom_height);
    put16(r, 11, s.break_address);
    put16(r, 13, s.dump_address);
    r[15] = s.show_cursor ? 1 : 0;
    return r;
}

// Far more than the record and three paths an earlier version may have written.
constexpr std::size_t settings_file_limit = 65536;

// One string at `start`: up to its NUL, the end of the file or the longest path, whichever is
// first.
std::string read_string(const std::string& bytes, std::size_t start) {
    const std::string rest = bytes.substr(start, static_cast<std::size_t>(settings_string_max));
    return rest.substr(0, rest.find('\0'));
}

} // namespace

std::string settings_path(const Machine& m) {
    return m.settings_folder + settings_file_name;
}

void settings_load(Machine& m) {
    settings_load(m, settings_path(m));
}

void settings_load(Machine& m, const std::string& path) {
    // A pipe or a device in its place is not waited on: it is a file that cannot be read.
    const FileRead read = read_file_bounded(path, settings_file_limit, Source::regular_file);
    Record r{};
    if (!read.error.empty() || read.bytes.size() < r.size() ||
        static_cast<uint8_t>(read.bytes[0]) != settings_file_version) {
        services(m).show_about();
        return;
    }
    std::copy_n(read.bytes.begin(), r.size(), r.begin());
    take_record(m, r);
    // The file may hold up to three paths; only the first is the tape, the others are not
    // read.
    split_tape_path(m, read_string(read.bytes, r.size()));
}

WriteResult settings_save(Machine& m) {
    try {
        const Record r = make_record(m);
        std::vector<uint8_t> bytes(r.begin(), r.end());
        bytes.insert(bytes.end(), m.tape.tape_folder.begin(), m.tape.tape_folder.end());
        bytes.insert(bytes.end(), m.tape.tape_name.begin(), m.tape.tape_name.end());
        bytes.push_back(0);
        return write_file_replacing(settings_path(m), bytes.data(), bytes.size(),
                                    NameOrigin::derived);
    } catch (const std::bad_alloc&) {
        return {"there is no memory for its content", true};
    }
}

} // namespace tolvex
