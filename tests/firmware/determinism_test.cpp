// The machine follows from its inputs alone: the same typed text, key presses at the same
// cycles and the same tape leave the same registers, counters, memory, I/O page, screen and
// tape position, however slow the host, and in both dispatches of the processor (the
// sanitizer build compiles the portable switch), so the digests below are the same in both; a
// session saved as a state in the middle and loaded into another machine ends the same too.
#include "harness/basic_session.h"

#include "app/save_state.h"
#include "app/timer_tick.h"
#include "core/keyboard_sim.h"
#include "devices/tape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace tolvex {
namespace {

using test::BasicSession;

// FNV-1a over the bytes of the machine's state.
class Digest {
  public:
    void add(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<const uint8_t*>(data)[i];
            hash_ *= 0x100000001B3;
        }
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325;
};

uint64_t state_digest(const Machine& m) {
    Digest d;
    for (const auto value : {m.cpu.a, m.cpu.b, m.cpu.cc}) d.add(value);
    for (const auto value : {m.cpu.x, m.cpu.sp, m.cpu.pc}) d.add(value);
    for (const auto value : {m.blink_cycles, m.slice_cycles, m.slice_count}) d.add(value);
    d.add(m.cycles_run);
    d.add(m.ram.data(), m.ram_top);
    d.add(m.io);
    d.add(m.terminal.cells);
    d.add(m.terminal.cursor_pos);
    d.add(m.terminal.blink_phase);
    d.add(static_cast<uint64_t>(m.tape.position));
    return d.value();
}

// The digest of a session's end, once the text was typed and the program saved.
uint64_t final_digest(Machine& m) {
    m.watcher = nullptr;
    EXPECT_EQ(m.keyboard_sim.state, SimState::idle) << "the text was typed to its end";
    EXPECT_GT(m.tape.position, 0u) << "the program was saved";
    return state_digest(m);
}

// A slow or loaded host, where it used to count: while the keyboard simulation runs the
// firmware it takes a millisecond every few thousand instructions.
class SlowHost : public InstructionWatcher {
  public:
    bool before(const Machine& m) override {
        if (m.keyboard_sim.state == SimState::in_batch && ++instructions % 3000 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void after(const Machine&) override {}

  private:
    int instructions = 0;
};

constexpr uint8_t escape = 0x1B;
constexpr int32_t tick_cycles = 1000 * timer_period_ms; // the default speed
constexpr int64_t run_length = 12'000'000;
constexpr int64_t escape_at = 9'000'000;

// A program that prints for a while after RUN, with more typed behind it: a line added, the
// program saved to tape and run again, until Escape at a given cycle stops it.
const std::string typed = "10 FOR I=1 TO 250\r20 PRINT I;I*I;\r30 NEXT I\rRUN\r"
                          "40 GOTO 10\rSAVE \"P\"\rCLS\rRUN\r";

// Where a session may be saved as a state and go on in a machine of its own, which loads it:
// while the text is still being typed and the program prints.
constexpr int64_t state_at = 1'000'000;

// The session as the desktop's timer drives it, tick by tick at the default speed; with
// `through_state`, saved at `state_at` and gone on with in a second machine.
uint64_t session_digest(BasicRom rom, InstructionWatcher* watcher, bool through_state = false) {
    test::TempFolder folder;
    BasicSession first(rom);
    BasicSession second(rom);
    second.use_folder(folder); // first, so that the tape the first mounts is the file's last
    first.use_folder(folder);
    BasicSession* s = &first;
    Machine* m = &first.machine();
    m->watcher = watcher;
    keyboard_sim_start_text(*m, typed);
    bool escape_pressed = false;
    bool saved = false;
    while (m->cycles_run < run_length) {
        if (through_state && !saved && m->cycles_run >= state_at) {
            const std::string path = (folder.path / "s.tvs").string();
            EXPECT_TRUE(write_state_file(*m, path));
            EXPECT_NE(m->keyboard_sim.state, SimState::idle) << "saved while typing";
            s = &second;
            m = &second.machine();
            // A state mounts its tape write-protected: the tape as the first machine left it is
            // mounted writable instead, as `--tape` with `--tape-writable` does.
            tape_load(*m, TapeLoadMode::remembered);
            EXPECT_FALSE(load_state(*m, path, StateTape::keep_deck).has_value());
            saved = true;
        }
        if (!escape_pressed && m->cycles_run >= escape_at) {
            s->press(escape);
            escape_pressed = true;
        }
        tick_share(*m, tick_cycles);
    }
    return final_digest(*m);
}

struct Golden {
    BasicRom rom;
    uint64_t digest;
};

class Determinism : public testing::TestWithParam<Golden> {};

TEST_P(Determinism, TheSameInputsGiveTheSameMachineOnAnyHost) {
    const uint64_t plain = session_digest(GetParam().rom, nullptr);
    SlowHost slow;
    EXPECT_EQ(session_digest(GetParam().rom, &slow), plain);
    EXPECT_EQ(plain, GetParam().digest) << std::hex << "0x" << plain;
}

TEST_P(Determinism, ASessionSavedAndLoadedGoesOnAsIfItHadNotStopped) {
    EXPECT_EQ(session_digest(GetParam().rom, nullptr, true), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Roms, Determinism,
                         testing::Values(Golden{BasicRom::basic8k, 0x9eccff8e3fe68594},
                                         Golden{BasicRom::basic14k, 0xa1f5a4b9eca2fa88}),
                         [](const auto& info) {
                             return info.param.rom == BasicRom::basic8k ? "basic8k" : "basic14k";
                         });

} // namespace
} // namespace tolvex
