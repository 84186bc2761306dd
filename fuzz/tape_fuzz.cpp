// A tape image of arbitrary bytes, mounted from its file, then read, written, wound, listed
// and written back in an arbitrary order. The deck's bookkeeping must stay consistent and
// the file must hold exactly the image after every write-back.
//
// Input: protection byte, image length (word), the image, then steps: a step byte (its value
// modulo 8) and its arguments.
#include "fuzz_support.h"

#include "app/cassette.h"
#include "devices/tape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace tolvex;

namespace {

// The order is part of the input format, and step_count must stay last as the modulus: byte 13
// gives 13 % 8 = 5, step_flush.
enum Step : uint8_t {
    step_read,
    step_write,
    step_seek,
    step_protect,
    step_list,
    step_flush,
    step_reload,
    step_choose,
    step_count
};

// A file that cannot be opened reads as empty, so it matches only an image of length 0.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// The position may stand one past the length: with length 10, 11 passes and 12 fails.
void check_deck(const TapeDeck& deck) {
    if (!deck.mounted) return;
    if (deck.length > deck.capacity || deck.capacity != deck.image.size() ||
        deck.position > deck.length + 1)
        fuzz::fail("the deck's position, length and capacity disagree");
}

// A dirty deck is passed over, since its image may be ahead of the file. Sizes are compared first,
// so std::equal reads no more of the image than length bytes; the room beyond the length is not
// compared.
void check_written_back(const TapeDeck& deck) {
    if (!deck.mounted || deck.dirty) return;
    const std::vector<uint8_t> on_disk = file_bytes(deck.tape_folder + deck.tape_name);
    if (on_disk.size() != deck.length ||
        !std::equal(on_disk.begin(), on_disk.end(), deck.image.begin()))
        fuzz::fail("the file does not hold the image");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    fuzz::FileHost host;
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, BasicRom::basic14k);
    TapeDeck& deck = m.tape;
    deck.tape_write_protect = (in.byte() & 1) != 0;
    // A word larger than what is left takes it all: 0x0100 with 40 bytes remaining gives a 40-byte
    // image and no steps.
    const std::vector<uint8_t> image = in.bytes(in.word());
    deck.tape_folder = fuzz::work_folder();
    deck.tape_name = "fuzz.k7";
    const std::string path = deck.tape_folder + deck.tape_name;
    fuzz::write_file(path, image.data(), image.size());
    host.answer = path;
    tape_load(m, TapeLoadMode::remembered);
    if (!deck.mounted || deck.length != image.size()) fuzz::fail("the image did not mount");

    // Each step uses up at least its own byte, so the loop ends with the input; arguments missing
    // at the end read as zeros.
    while (!in.empty()) {
        switch (in.byte() % step_count) {
        case step_read: tape_read_byte(m); break;
        case step_write:
            // One to 256 bytes: a count byte of 0 still writes one.
            for (int n = in.byte() + 1; n > 0; --n) tape_write_byte(m, in.byte());
            break;
        case step_seek: tape_seek(m, static_cast<int32_t>(in.long_word())); break;
        case step_protect: deck.tape_write_protect = !deck.tape_write_protect; break;
        case step_list:
            // The results are dropped: the calls only have to cope with whatever image and
            // position the steps have left.
            tape_directory(deck);
            tape_counter_text(deck);
            tape_status_counter(deck);
            tape_status_name(deck);
            break;
        case step_flush:
            tape_flush(m);
            check_written_back(deck);
            break;
        case step_reload: tape_load(m, TapeLoadMode::remembered); break;
        case step_choose: choose_tape(m); break;
        }
        check_deck(deck);
    }
    tape_unload(m);
    if (deck.mounted) fuzz::fail("the tape stayed mounted");
    return 0;
}
