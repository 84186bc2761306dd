/*
 * Builds the machines that the fuzz targets run, and ends the process when a property breaks. The
 * firmware is installed once into a machine of its own, and renew copies its images into a record
 * rebuilt in place, so the record carries nothing from one input to the next. The work folder is
 * made on first use and serves the whole process, so files in it outlast an input unless removed.
 */
#include "fuzz_support.h"

#include "app/file_places.h"
#include "core/firmware.h"
#include "core/run_loop.h"
#include "devices/printer.h"
#include "state/firmware_points.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace tolvex::fuzz {

namespace fs = std::filesystem;

namespace {

std::string make_work_folder() {
    std::string pattern = (fs::temp_directory_path() / "tolvex-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("no temporary folder");
    static const fs::path folder = pattern;
    // Registered after folder is constructed, so it runs before folder is destroyed; folder is
    // static because a handler for atexit can capture nothing.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return pattern + static_cast<char>(fs::path::preferred_separator);
}

// The firmware images, installed once: copying them byte by byte under the fuzzer's
// instrumentation would cost more than most inputs.
const Machine& firmware() {
    static const std::unique_ptr<Machine> m = [] {
        auto installed = std::make_unique<Machine>();
        install_open_firmware(*installed);
        return installed;
    }();
    return *m;
}

// Image must hold its bytes within itself, as std::array does: sizeof from measures the object,
// which for a vector would be only its handle.
template <typename Image>
void copy_image(const Image& from, Image& to) {
    std::memcpy(to.data(), from.data(), sizeof from);
}

} // namespace

const std::string& work_folder() {
    static const std::string folder = make_work_folder();
    return folder;
}

Machine& MachineSlot::renew(QuietHost& host, BasicRom basic_rom) {
    std::destroy_at(machine_.get());
    Machine& m = *std::construct_at(machine_.get());
    m.events = &host;
    m.services = &host;
    copy_image(firmware().rom_image_8k, m.rom_image_8k);
    copy_image(firmware().rom_image_14k, m.rom_image_14k);
    copy_image(firmware().character_generator, m.character_generator);
    m.settings.basic_rom = basic_rom;
    use_places(m, places_in(work_folder()));
    return m;
}

void mount_in_memory(Machine& m, const uint8_t* bytes, std::size_t size, bool write_protect) {
    constexpr std::size_t growth_room = 4096;
    TapeDeck& deck = m.tape;
    deck.image.assign(bytes, bytes + size);
    // The added bytes are zeros past the recorded length: a 10-byte input gives length 10 and
    // capacity 4106.
    deck.image.resize(size + growth_room);
    deck.length = size;
    deck.capacity = deck.image.size();
    deck.position = 0;
    deck.dirty = false;
    deck.mounted = true;
    deck.tape_write_protect = write_protect;
}

void write_file(const std::string& path, const uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) fail("cannot write the input file");
    if (size > 0 && std::fwrite(data, 1, size, f) != size) fail("cannot write the input file");
    if (std::fclose(f) != 0) fail("cannot write the input file");
}

void remove_printer_file(Machine& m) {
    m.printer.file.reset();
    std::remove(printer_path(m).c_str());
}

void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

void power_on_to_key_loop(Machine& m) {
    constexpr int32_t chunk = 1000;
    constexpr int32_t cold_start_limit = 2'000'000;
    hard_reset(m);
    // The program counter is looked at only between chunks, at most 2000 of them, so a chunk has
    // to stop exactly on key_wait_loop to end the wait.
    for (int32_t spent = 0; spent < cold_start_limit && m.cpu.pc != key_wait_loop; spent += chunk)
        run_cycles(m, chunk);
    if (m.cpu.pc != key_wait_loop) fail("BASIC did not start");
}

} // namespace tolvex::fuzz
