/*
 * Checks that a saved state brings a machine back so exactly that it runs on like the one saved,
 * and that a refused load changes nothing. The tests enter at several levels: files through
 * save_state and load_state, bytes through state_bytes and read_state, the bare payload through
 * state_payload and read_state_payload, and the quick slot and dialogs on top. Machines are
 * compared by their snapshot bytes, and where that is not enough by running two of them side by
 * side. Bad input is made by spoiling a good file or a good MachineState, so that one fault at a
 * time is judged.
 */
#include "app/save_state.h"

#include "app/keyboard_sim_dialog.h"
#include "app/message_table.h"
#include "app/state_file.h"
#include "core/keyboard_sim.h"
#include "core/run_loop.h"
#include "devices/frame_render.h"
#include "devices/keyboard.h"
#include "devices/tape.h"
#include "harness/basic_session.h"
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

namespace tolvex {
namespace {

using test::BasicSession;
using test::TempFolder;

// The program's time as the desktop spends it: a keyboard-simulation tick, then a slice.
void drive(Machine& m, int slices) {
    // Two machines under comparison need this same order, or the simulation would hand over its
    // keys at different cycle counts.
    for (int i = 0; i < slices; ++i) {
        keyboard_sim_tick(m);
        run_cycles(m, slice_length);
    }
}

// Builds the bytes in memory without a file. Equal vectors mean equal in what a state keeps, the
// firmware hash included; the contents of the tape need a check of their own.
std::vector<uint8_t> snapshot(const Machine& m) {
    return state_bytes(machine_state(m), firmware_hash(m));
}

// Two machines that must go on alike: the processor, memory and screen after every slice,
// everything at the end.
void expect_same_run(Machine& first, Machine& second, int slices) {
    // A failed ASSERT leaves this function, so the message names the first slice where the two
    // part and the later ones stay quiet.
    for (int i = 0; i < slices; ++i) {
        drive(first, 1);
        drive(second, 1);
        ASSERT_EQ(first.cycles_run, second.cycles_run) << "slice " << i;
        ASSERT_EQ(first.cpu.pc, second.cpu.pc) << "slice " << i;
        // Compared inside ASSERT_TRUE so that a failure does not print the whole memory; the
        // pixels below are treated alike.
        ASSERT_TRUE(first.ram == second.ram) << "slice " << i;
        ASSERT_TRUE(frame_update(first).pixels == frame_update(second).pixels) << "slice " << i;
    }
    EXPECT_EQ(snapshot(first), snapshot(second));
}

struct RoundTrip {
    const char* name;
    // Brings a new session to the point where it is saved. An ASSERT that fails in here leaves
    // only the lambda, and the test itself goes on.
    std::function<void(BasicSession&)> to_halfway;
};

// A program running, and a listing half typed by the keyboard simulation: the state carries
// the interpreter, the screen, the key queue and the rest of the text.
const RoundTrip round_trips[] = {
    {"program running",
     [](BasicSession& s) {
         s.type("10 FOR I=1 TO 400\n20 PRINT I*I;\n30 NEXT I\n");
         s.start("RUN", 300'000);
     }},
    {"listing half typed",
     [](BasicSession& s) {
         s.host().clipboard = "10 PRINT \"ONE\"\r20 PRINT \"TWO\"\r30 PRINT \"THREE\"\rRUN\r";
         keyboard_sim_start_clipboard(s.machine());
         // With the usual batch the text might be used up within the eight slices; the ASSERT
         // below makes sure that some of its 51 characters are still to come.
         s.machine().keyboard_sim.batch_size = 1;
         drive(s.machine(), 8);
         ASSERT_NE(s.machine().keyboard_sim.state, SimState::idle);
     }},
    {"thousands of keys waiting, round the end of the queue",
     [](BasicSession& s) {
         const std::string line = "PRINT 7\r";
         // The line is eight characters long, so i % 8 repeats it, and 4000 keys are 500 whole
         // lines.
         for (std::size_t i = 0; i < 4000; ++i) key_queue_press(s.machine(), line[i % 8], false);
         // The machine takes keys from the front here, which moves the queue's first index up and
         // makes room for the refill to go round the end.
         drive(s.machine(), 40);
         // The count ends the loop, eight places short of full; i only picks the next character,
         // starting again at the head of a line.
         for (std::size_t i = 0; s.machine().key_queue.count < KeyQueue::capacity - 8; ++i)
             key_queue_press(s.machine(), line[i % 8], false);
         // The waiting keys run past the end of the ring only if first and count together exceed
         // the capacity. Without this the case could pass with a queue that never wrapped.
         ASSERT_GT(s.machine().key_queue.first + s.machine().key_queue.count, KeyQueue::capacity);
     }},
};

TEST(SaveStateTest, LoadedMachineGoesOnCycleForCycleAsTheOneSaved) {
    for (const RoundTrip& trip : round_trips) {
        SCOPED_TRACE(trip.name);
        TempFolder folder;
        const std::string path = (folder.path / "half.tvs").string();
        BasicSession saved;
        trip.to_halfway(saved);
        ASSERT_EQ(save_state(saved.machine(), path), std::nullopt);

        // Another machine, elsewhere in its own life and with the other BASIC and RAM.
        BasicSession loaded(BasicRom::basic8k, RamChoice::k16);
        loaded.type("PRINT 12345\n");
        ASSERT_EQ(load_state(loaded.machine(), path), std::nullopt);
        // The load has to replace the 8K BASIC and the 16K of RAM this session was built with, not
        // just fill them.
        EXPECT_EQ(loaded.machine().settings.basic_rom, BasicRom::basic14k);
        EXPECT_EQ(loaded.machine().ram_top, ram_32k_top);
        // Equal bytes speak only for what a state keeps. The run after this shows up anything left
        // out of the state that still steers the machine.
        EXPECT_EQ(snapshot(loaded.machine()), snapshot(saved.machine()));
        expect_same_run(saved.machine(), loaded.machine(), 400);
    }
}

TEST(SaveStateTest, ProgramFinishesWithTheSameScreenAfterALoad) {
    TempFolder folder;
    const std::string path = (folder.path / "p.tvs").string();
    BasicSession s;
    s.type("10 FOR I=1 TO 60\n20 PRINT I\n30 NEXT I\n40 PRINT \"END\"\n");
    s.start("RUN", 200'000);
    ASSERT_EQ(save_state(s.machine(), path), std::nullopt);
    ASSERT_TRUE(s.run_until_waiting());
    const test::Lines finished = s.text();
    // Shows that the program really reached its last line after the save, so the comparison below
    // is with a finished screen and not one caught halfway.
    ASSERT_NE(std::find(finished.begin(), finished.end(), "END"), finished.end());

    // Clears away the finished run, so that the text compared at the end has to come from the
    // loaded state.
    s.power_on();
    ASSERT_EQ(load_state(s.machine(), path), std::nullopt);
    ASSERT_TRUE(s.run_until_waiting());
    EXPECT_EQ(s.text(), finished);
}

struct BadFile {
    const char* name;
    // Edits the bytes of a good file in place.
    std::function<void(std::vector<uint8_t>&)> spoil;
    MessageRow said;
};

// The offsets fall in the 22-byte header: 0 in the magic, 9 in the version, 17 in the raw length
// and 21 in the checksum; ten bytes from the end is payload. A file without the magic is not a
// state at all, while one cut right after the header is damaged. The length must match exactly, so
// a byte too many is refused like a byte too few.
const BadFile bad_files[] = {
    {"empty", [](auto& b) { b.clear(); }, MessageRow::state_not_a_state},
    {"not a state",
     [](auto& b) {
         b.assign({'1', '0', ' ', 'R', 'E', 'M'});
     },
     MessageRow::state_not_a_state},
    {"other magic", [](auto& b) { b[0] = 'X'; }, MessageRow::state_not_a_state},
    {"header only", [](auto& b) { b.resize(22); }, MessageRow::state_damaged},
    {"truncated", [](auto& b) { b.resize(b.size() / 2); }, MessageRow::state_damaged},
    {"one byte short", [](auto& b) { b.pop_back(); }, MessageRow::state_damaged},
    {"a byte more", [](auto& b) { b.push_back(0); }, MessageRow::state_damaged},
    {"newer version", [](auto& b) { b[9] = 3; }, MessageRow::state_other_version},
    {"version 0", [](auto& b) { b[9] = 0; }, MessageRow::state_other_version},
    {"payload byte flipped", [](auto& b) { b[b.size() - 10] ^= 0x40; }, MessageRow::state_damaged},
    {"checksum changed", [](auto& b) { b[21] ^= 1; }, MessageRow::state_damaged},
    {"raw length changed", [](auto& b) { b[17] ^= 1; }, MessageRow::state_damaged},
};

// What a load must leave alone: the machine itself, its settings and its deck.
struct Untouched {
    std::vector<uint8_t> state;
    RamChoice ram_choice;
    BasicRom basic_rom;
    std::string tape_name;
    std::size_t tape_position;

    // Takes copies, so the object keeps the old values while the machine goes on.
    explicit Untouched(const Machine& m)
        : state(snapshot(m)), ram_choice(m.settings.ram_choice), basic_rom(m.settings.basic_rom),
          tape_name(m.tape.tape_name), tape_position(m.tape.position) {}
    // Being defaulted, it takes in a member added later without further work.
    bool operator==(const Untouched&) const = default;
};

TEST(SaveStateTest, BadFileIsRefusedAndTheMachineStaysAsItWas) {
    TempFolder folder;
    BasicSession source;
    source.type("10 PRINT 1\n");
    const std::string good = (folder.path / "good.tvs").string();
    ASSERT_EQ(save_state(source.machine(), good), std::nullopt);
    const std::vector<uint8_t> bytes = test::file_bytes(good);

    // Differs from the source in BASIC and RAM, so a load that gave up halfway would show in the
    // comparison.
    BasicSession target(BasicRom::basic8k, RamChoice::k16);
    target.use_folder(folder);
    tape_seek(target.machine(), 0);
    target.type("PRINT 7\n");
    const Untouched before(target.machine());
    for (const BadFile& bad : bad_files) {
        SCOPED_TRACE(bad.name);
        // A fresh copy for each case, so that faults do not add up.
        std::vector<uint8_t> spoilt = bytes;
        bad.spoil(spoilt);
        const std::string path = (folder.path / "bad.tvs").string();
        test::write_bytes(path, spoilt);
        EXPECT_EQ(load_state(target.machine(), path), bad.said);
        EXPECT_TRUE(Untouched(target.machine()) == before);
    }
    EXPECT_EQ(load_state(target.machine(), (folder.path / "none.tvs").string()),
              MessageRow::state_cannot_read);
    // On POSIX systems a folder can be opened for reading and fail only at the read, so this may
    // take another path than the missing file above.
    EXPECT_EQ(load_state(target.machine(), folder.path.string()), MessageRow::state_cannot_read);
    EXPECT_TRUE(Untouched(target.machine()) == before);
}

TEST(SaveStateTest, StateOfOtherFirmwareIsRefused) {
    TempFolder folder;
    const std::string path = (folder.path / "s.tvs").string();
    BasicSession s;
    ASSERT_EQ(save_state(s.machine(), path), std::nullopt);
    // Flipped after the save, so the file carries the hash of the old firmware. One bit of the
    // character generator is enough to make the state foreign.
    s.machine().character_generator[100] ^= 1;
    // Has to come after the flip: the snapshot holds the firmware hash, and one taken earlier
    // would differ without any load.
    const Untouched before(s.machine());
    EXPECT_EQ(load_state(s.machine(), path), MessageRow::state_other_firmware);
    EXPECT_TRUE(Untouched(s.machine()) == before);
}

// A payload whose checksum is right but whose values cannot be: written by hand, or by a
// TOLVEX with a fault. Each is refused as damaged.
TEST(SaveStateTest, ValueOutOfItsRangeIsDamage) {
    BasicSession s;
    const uint64_t firmware = firmware_hash(s.machine());
    // Several of these sit just past a limit: screen_cells is one beyond the last cell, and
    // capacity + 1 is one key too many. The text and position are wrong only as a pair, since
    // position 3 lies beyond the two characters of "AB".
    const std::function<void(MachineState&)> spoils[] = {
        [](MachineState& st) { st.terminal.cursor_pos = screen_cells; },
        [](MachineState& st) { st.terminal.under_cursor[3] = 2; },
        [](MachineState& st) { st.key_queue.count = KeyQueue::capacity + 1; },
        [](MachineState& st) { st.keyboard_sim.batch_size = 7; },
        [](MachineState& st) {
            st.keyboard_sim.text = "AB";
            st.keyboard_sim.position = 3;
        },
        [](MachineState& st) { st.tape_path.assign(5000, 'a'); },
        [](MachineState& st) { st.ram_choice = static_cast<RamChoice>(3); },
        // So many cycles run that running on would overflow the count.
        [](MachineState& st) { st.cycles_run = std::numeric_limits<int64_t>::max() - 100; },
    };
    for (std::size_t i = 0; i < std::size(spoils); ++i) {
        SCOPED_TRACE(i);
        MachineState st = machine_state(s.machine());
        spoils[i](st);
        // The bytes are built from the spoilt values, so the checksum agrees with them and only
        // the range checks can refuse the state.
        const StateRead read = read_state(state_bytes(st, firmware), firmware);
        EXPECT_FALSE(read.state);
        EXPECT_EQ(read.fault, StateFault::damaged);
    }
    // The same machine unspoilt is accepted, which ties the refusals above to the spoilt values.
    EXPECT_TRUE(read_state(snapshot(s.machine()), firmware).state);
}

// The first version kept the whole ring of 64 keys with its start and length; its keys come
// back in order and the rest of the state as it was.
TEST(SaveStateTest, AFirstVersionStateKeepsItsWaitingKeys) {
    BasicSession s;
    const uint64_t firmware = firmware_hash(s.machine());
    MachineState st = machine_state(s.machine());
    // Payload with no key waiting, kept to find by comparison where the key queue lies.
    const std::vector<uint8_t> none = state_payload(st, firmware);
    st.key_queue.count = 3;
    st.key_queue.codes = {'A', 'B', 'C'};
    const std::vector<uint8_t> now = state_payload(st, firmware);
    // Where the two differ is the low byte of the count of waiting keys.
    const auto keys = static_cast<std::size_t>(
        std::mismatch(none.begin(), none.end(), now.begin()).first - none.begin() - 1);

    // Up to the count of waiting keys both layouts are the same, so this part is taken over
    // unchanged.
    std::vector<uint8_t> old(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(keys));
    std::vector<uint8_t> ring(64, 0);
    // Starting at 62, the three keys lie at 62, 63 and (62 + 2) % 64 = 0, so reading them in order
    // means going round the end of the ring.
    ring[62] = 'A';
    ring[63] = 'B';
    ring[0] = 'C';
    old.insert(old.end(), ring.begin(), ring.end());
    old.push_back(62); // the start
    old.push_back(3);  // the length
    // Skips the two bytes of the count and the three one-byte codes of the present layout; what
    // follows them is shared again.
    old.insert(old.end(), now.begin() + static_cast<std::ptrdiff_t>(keys + 2 + 3), now.end());

    const StateRead read = read_state_payload(old, firmware, 1);
    ASSERT_TRUE(read.state);
    // Written out in the present layout, the old state must give the same bytes as one that held
    // A, B and C from the start.
    EXPECT_EQ(state_payload(*read.state, firmware), now);
    EXPECT_FALSE(read_state_payload(old, firmware).state); // not a layout of this version
}

TEST(SaveStateTest, TapeComesBackAtItsPlaceOrTheDeckIsEmptyWithAWarning) {
    TempFolder folder;
    const std::string path = (folder.path / "t.tvs").string();
    BasicSession s;
    s.use_folder(folder, "prog.k7");
    s.type("10 PRINT 5\nSAVE \"P\"\n");
    const std::size_t written = s.machine().tape.position;
    ASSERT_GT(written, 0u);
    ASSERT_EQ(save_state(s.machine(), path), std::nullopt);
    // Saving wrote the tape back, so its file holds what the state's position counts.
    EXPECT_EQ(test::file_bytes((folder.path / "prog.k7").string()).size(), written);

    // A new session, so the tape checked below was put in by the load, from the path the state
    // keeps.
    BasicSession other;
    ASSERT_EQ(load_state(other.machine(), path), std::nullopt);
    EXPECT_TRUE(other.machine().tape.mounted);
    EXPECT_EQ(other.machine().tape.tape_name, "prog.k7");
    EXPECT_EQ(other.machine().tape.position, written);
    EXPECT_TRUE(other.host().warnings.empty());

    // Emptied before the file goes, so that the deck's state after the next load is that load's
    // doing.
    ASSERT_TRUE(tape_unload(other.machine()));
    std::filesystem::remove(folder.path / "prog.k7");
    // A missing tape does not make the load fail: it succeeds with a warning, and the program
    // counter checked below shows that the rest of the state came in.
    ASSERT_EQ(load_state(other.machine(), path), std::nullopt);
    EXPECT_FALSE(other.machine().tape.mounted);
    EXPECT_EQ(other.host().warning_count(MessageRow::state_tape_missing), 1);
    EXPECT_EQ(other.machine().cpu.pc, s.machine().cpu.pc);
}

TEST(SaveStateTest, QuickSlotIsBesideTheSettingsAndSaysWhatHappened) {
    TempFolder folder;
    BasicSession s;
    // The separator is needed because the quick slot's name is put straight after the folder, as
    // the expected text further down shows.
    s.machine().program_folder = folder.with_separator();
    quick_load(s.machine());
    ASSERT_EQ(s.host().message_boxes.size(), 1u);
    EXPECT_EQ(s.host().message_boxes[0].text_row, MessageRow::state_cannot_read);

    s.type("A=1\n");
    quick_save(s.machine());
    EXPECT_TRUE(std::filesystem::exists(folder.path / quick_state_file_name));
    const std::vector<uint8_t> saved = snapshot(s.machine());
    // Moves the machine away from the saved state, so the equality below can only come from the
    // load.
    s.type("A=2\n");
    quick_load(s.machine());
    EXPECT_EQ(snapshot(s.machine()), saved);
    // Success leaves a status note and failure a message box; the failed load at the start added
    // no note.
    EXPECT_EQ(s.host().status_notes,
              (std::vector{MessageRow::state_saved, MessageRow::state_loaded}));

    // This folder is never created, so the write fails with ENOENT. The box then has three lines:
    // the message, the full path and the system's reason.
    s.machine().program_folder = (folder.path / "gone").string() + "/";
    quick_save(s.machine());
    EXPECT_EQ(s.host().message_boxes.back().text,
              std::string(msg(s.machine(), MessageRow::state_cannot_write)) + "\n" +
                  s.machine().program_folder + quick_state_file_name + "\n" +
                  std::strerror(ENOENT));
}

// The quick slot's name is the program's: a link planted there is refused, and the box names
// the file.
TEST(SaveStateTest, TheQuickSlotIsNeverWrittenThroughALink) {
    TempFolder folder;
    BasicSession s;
    s.machine().program_folder = folder.with_separator();
    const std::filesystem::path victim = folder.path / "victim";
    test::write_bytes(victim, {'v'});
    // The link points at a file that exists, so a write that followed it would replace the single
    // byte checked below.
    std::filesystem::create_symlink(victim, folder.path / quick_state_file_name);
    quick_save(s.machine());
    EXPECT_EQ(test::file_bytes(victim), std::vector<uint8_t>{'v'});
    ASSERT_EQ(s.host().message_boxes.size(), 1u);
    // The box must name the quick slot's own file and not the place the link leads to.
    EXPECT_NE(s.host().message_boxes[0].text.find(victim.string()), std::string::npos)
        << s.host().message_boxes[0].text;
    EXPECT_NE(s.host().message_boxes[0].text.find(quick_state_file_name), std::string::npos);
}

TEST(SaveStateTest, DialogsUseTheStateKindsAndCancelDoesNothing) {
    TempFolder folder;
    BasicSession s;
    const std::string path = (folder.path / "d.tvs").string();
    // One answer for each dialog in turn: a path for the save, then a cancel for the load.
    s.host().file_answers = {path, std::nullopt};
    save_state_dialog(s.machine());
    load_state_dialog(s.machine());
    ASSERT_EQ(s.host().file_requests.size(), 2u);
    EXPECT_EQ(s.host().file_requests[0].kind, FileKind::StateToSave);
    EXPECT_EQ(s.host().file_requests[1].kind, FileKind::State);
    EXPECT_TRUE(std::filesystem::exists(path));
    // A cancelled dialog is not an error, so it must not bring up a box.
    EXPECT_TRUE(s.host().message_boxes.empty());
}

} // namespace
} // namespace tolvex
