// What every fuzz target needs: a fresh machine with the open firmware, a folder of its own
// for the files the machine writes, a host that answers the file chooser, and a tape mounted
// straight from bytes.
#pragma once

#include "app/host_services.h"
#include "state/machine.h"
#include "state/machine_events.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvex::fuzz {

// A front end that shows nothing and cancels every question: the targets override what they
// look at.
class QuietHost : public NullEvents, public NullServices {};

// A front end that confirms `answer` whenever it is asked for a file.
class FileHost : public QuietHost {
  public:
    std::optional<std::string> answer;
    std::optional<std::string> choose_file(FileKind, const std::string&,
                                           const std::string&) override {
        return answer;
    }
};

// Reads an input from its front: bytes, big-endian words, and zeros once it is used up, so
// that a seed is written down in the order the target takes it.
class ByteReader {
  public:
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return size_ > 0 ? (--size_, *data_++) : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() << 8 | byte()); }
    uint32_t long_word() { return static_cast<uint32_t>(word()) << 16 | word(); }
    // Up to `n` bytes, fewer at the end of the input.
    std::vector<uint8_t> bytes(std::size_t n) {
        const std::size_t taken = n < size_ ? n : size_;
        std::vector<uint8_t> out(data_, data_ + taken);
        data_ += taken;
        size_ -= taken;
        return out;
    }
    std::vector<uint8_t> rest() { return bytes(size_); }
    bool empty() const { return size_ == 0; }

  private:
    const uint8_t* data_;
    std::size_t size_;
};

// The folder this process writes into, ending with the separator; emptied at exit.
const std::string& work_folder();

// One machine record, made anew for every input in the same storage: allocating a fresh
// record each time would cost the fuzzer more than most inputs do.
class MachineSlot {
  public:
    // A new machine with the open firmware, `basic_rom` mapped, wired to `host`, its program
    // folder in the work folder.
    Machine& renew(QuietHost& host, BasicRom basic_rom);

  private:
    std::unique_ptr<Machine> machine_ = std::make_unique<Machine>();
};

// Mounts `bytes` as a tape without a file behind it, as a mount leaves the deck.
void mount_in_memory(Machine& m, const uint8_t* bytes, std::size_t size, bool write_protect);

void write_file(const std::string& path, const uint8_t* data, std::size_t size);

// The power cycle and BASIC's cold start, until it waits for a key; fails when it never does.
void power_on_to_key_loop(Machine& m);

// Removes the printer's output so that it does not grow from one input to the next.
void remove_printer_file(Machine& m);

// Stops the fuzzer with a crash: a property of the code under test does not hold.
[[noreturn]] void fail(const char* what);

} // namespace tolvex::fuzz
