/*
 * Runs the tape deck against real files in a temporary folder. Mounting copies a file into the
 * deck's image; reads, writes and winding then work on that image and its position, and a write
 * marks it dirty. The image goes back to the file at a flush, a hard reset, an unload or after a
 * quiet second, and stays dirty if that fails. Many tests break the write-back on purpose, with a
 * full disk, a removed folder or a file changed by someone else, and check that neither the old
 * file nor the changes are lost. The last ones read program names straight from an image.
 */
#include "app/cassette.h"
#include "app/file_selection.h"
#include "core/run_loop.h"
#include "devices/tape.h"
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sys/stat.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::file_bytes;
using test::folder_entries;
using test::TempFolder;
using test::TestMachine;
using test::write_bytes;

const std::string sep(1, static_cast<char>(fs::path::preferred_separator));

// The bytes run 1, 8, 15 and so on; since 7 is odd, no value repeats within 256 bytes, so a
// shifted or missing byte shows in a comparison.
Bytes counting_bytes(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

class Tape : public testing::Test {
  protected:
    TempFolder folder;
    TestMachine t;
    // A reference into `t`, which must therefore be declared before it.
    TapeDeck& deck = t->tape;

    Tape() {
        // The program folder lies apart from the tapes, so the tests that count folder entries
        // always find "prog" beside the tape file.
        fs::create_directory(folder.path / "prog");
        t->program_folder = (folder.path / "prog").string() + sep;
    }
    // Writes `bytes` to the file `name` and mounts it as the remembered tape.
    void mount(const std::string& name, const Bytes& bytes) {
        write_bytes(folder.path / name, bytes);
        // Remembered mode takes the tape from these two fields. The name may hold a subfolder,
        // which some tests use to remove the tape's folder under the deck.
        deck.tape_folder = folder.with_separator();
        deck.tape_name = name;
        tape_load(*t, TapeLoadMode::remembered);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(deck.mounted);
    }
    void write(const Bytes& bytes) {
        for (uint8_t b : bytes) tape_write_byte(*t, b);
    }
    // The image vector is as long as the capacity; only its first `length` bytes are tape.
    Bytes image() const { return {deck.image.begin(), deck.image.begin() + deck.length}; }
    int views(TapeView view) const {
        return static_cast<int>(
            std::count(t.host.tape_views.begin(), t.host.tape_views.end(), view));
    }
};

// A settings file may name any file as the remembered tape, write-enabled: one that is no tape
// is kept from the first SAVE, which would overwrite its start.
TEST_F(Tape, ARememberedFileThatIsNoTapeIsMountedWriteProtected) {
    struct Case {
        Bytes bytes;
        bool protected_after;
    };
    // A tape starts with "TZ"; an empty file passes as a blank tape, while a lone 'T' is too short
    // to be one.
    const Case cases[] = {
        {{'h', 'e', 'l', 'l', 'o'}, true},
        {{'T'}, true},
        {{}, false},
        {{'T', 'Z', 'A', '\r'}, false},
    };
    for (const Case& c : cases) {
        t.host.warnings.clear();
        // Switched off before the mount, so that protection found afterwards was set by the load
        // itself.
        deck.tape_write_protect = false;
        mount("t.k7", c.bytes);
        EXPECT_EQ(deck.tape_write_protect, c.protected_after) << c.bytes.size();
        EXPECT_EQ(t.host.warning_count(MessageRow::tape_not_a_tape), c.protected_after ? 1 : 0);
    }
    // The user who chooses the file has said what it is.
    write_bytes(folder.path / "chosen.k7", {'x'});
    deck.tape_write_protect = false;
    split_tape_path(*t, (folder.path / "chosen.k7").string());
    tape_load(*t, TapeLoadMode::chosen);
    EXPECT_FALSE(deck.tape_write_protect);
}

TEST_F(Tape, AWritePastTheLongestTapeIsRefusedAsTheEndOfTheTape) {
    mount("t.k7", {});
    deck.tape_write_protect = false;
    // The fields are set by hand to a full tape of the greatest length, so a single byte would
    // have to grow the image and meets the limit at once.
    deck.image.resize(tape_size_limit);
    deck.capacity = tape_size_limit;
    deck.position = tape_size_limit;
    deck.length = tape_size_limit;
    write({1});
    EXPECT_EQ(deck.length, tape_size_limit);
    EXPECT_EQ(t.host.warning_count(MessageRow::end_of_tape), 1);
}

TEST_F(Tape, AnEmptyFileIsAnEmptyTapeThatWritesAppendTo) {
    mount("empty.k7", {});
    EXPECT_EQ(deck.length, 0u);
    // The image gets 4096 bytes of room beyond the file's length; here the length is 0.
    EXPECT_EQ(deck.capacity, 4096u);
    deck.tape_write_protect = false;
    write({'A', 'B'});
    EXPECT_EQ(image(), (Bytes{'A', 'B'}));
    tape_flush(*t);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(file_bytes(folder.path / "empty.k7"), (Bytes{'A', 'B'}));
}

TEST_F(Tape, ReadingPastTheEndWarnsOnceThenGivesZerosUntilWound) {
    mount("t.k7", {0x11, 0x22});
    EXPECT_EQ(tape_read_byte(*t), 0x11);
    EXPECT_EQ(tape_read_byte(*t), 0x22);
    EXPECT_TRUE(t.host.warnings.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tape_read_byte(*t), 0);
    EXPECT_EQ(t.host.warnings, std::vector<MessageRow>{MessageRow::end_of_tape});
    tape_seek(*t, 0);
    EXPECT_EQ(tape_read_byte(*t), 0x11);
}

TEST_F(Tape, TheCounterMovesEvery512Bytes) {
    mount("t.k7", counting_bytes(1600));
    // After 511 reads the position is 511 and 511 / 512 is still 0. The next read makes it 512 and
    // the counter 1; only such a change of the number refreshes the view and the status bar. The
    // total is 1600 / 512 = 3.
    for (int i = 0; i < 511; ++i) tape_read_byte(*t);
    EXPECT_EQ(tape_counter_text(deck), "0000");
    EXPECT_EQ(views(TapeView::Counter), 1); // the mount's own
    const int status_updates = t.host.status_updates;

    tape_read_byte(*t); // the byte at offset 511
    EXPECT_EQ(tape_counter_text(deck), "0001");
    EXPECT_EQ(tape_status_counter(deck), "0001/0003");
    EXPECT_EQ(views(TapeView::Counter), 2);
    EXPECT_EQ(t.host.status_updates, status_updates + 1);
}

struct Wind {
    const char* button;
    std::size_t length;
    std::size_t from;
    long long target_offset; // added to `from`, or the target itself for the end buttons
    bool absolute;
    std::size_t expected;
};

void PrintTo(const Wind& w, std::ostream* os) {
    *os << w.button << " from " << w.from;
}

class TapeWinding : public Tape, public testing::WithParamInterface<Wind> {};

TEST_P(TapeWinding, StaysOnTheTape) {
    const Wind w = GetParam();
    mount("t.k7", counting_bytes(w.length));
    tape_seek(*t, static_cast<long long>(w.from));
    // The target is signed and may lie off the tape, and the seek has to clamp it: 300 - 512 =
    // -212 gives 0, and 400 + 512 = 912 gives 600 on a tape of 600 bytes but stays 912 on one of
    // 2000.
    tape_seek(*t, w.absolute ? w.target_offset : static_cast<long long>(w.from) + w.target_offset);
    EXPECT_EQ(deck.position, w.expected) << w.button;
}

INSTANTIATE_TEST_SUITE_P(Buttons, TapeWinding,
                         testing::Values(Wind{"<<", 600, 300, -512, false, 0},
                                         Wind{">>", 600, 400, 512, false, 600},
                                         Wind{">>", 2000, 400, 512, false, 912},
                                         Wind{"|<", 600, 400, 0, true, 0},
                                         Wind{">|", 600, 0, 600, true, 600}));

TEST_F(Tape, WindingToTheEndThenReadingWarns) {
    mount("t.k7", counting_bytes(600));
    // The end itself is a valid position; it is the read from there that warns.
    tape_seek(*t, static_cast<long long>(deck.length));
    EXPECT_EQ(tape_read_byte(*t), 0);
    EXPECT_EQ(t.host.warning_count(MessageRow::end_of_tape), 1);
}

TEST_F(Tape, WritesAtTheEndDoubleTheCapacity) {
    const Bytes start = counting_bytes(100);
    mount("t.k7", start);
    EXPECT_EQ(deck.capacity, 4196u);
    deck.tape_write_protect = false;
    tape_seek(*t, static_cast<long long>(deck.length));
    const Bytes added(5000, 0xA5);
    write(added);
    // Room for 100 + 4096 = 4196 bytes runs out on the way to 5100, and one doubling to 8392 is
    // enough.
    EXPECT_EQ(deck.capacity, 8392u);
    EXPECT_EQ(deck.length, 5100u);
    tape_flush(*t);
    Bytes expected = start;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(file_bytes(folder.path / "t.k7"), expected);
}

// Reading past the end leaves the position one beyond the image, which may be full.
TEST_F(Tape, AWriteAfterReadingPastTheEndOfAFullImageGrowsIt) {
    mount("t.k7", {});
    deck.tape_write_protect = false;
    write(Bytes(4096, 0x11));
    ASSERT_EQ(deck.length, deck.capacity);
    // The read past the end moves the position from 4096 to 4097. The write then lands at index
    // 4097, leaving index 4096 unwritten, and makes the length 4098, so growing must go by the
    // position and not by the length alone.
    tape_read_byte(*t);
    tape_write_byte(*t, 0x22);
    EXPECT_EQ(deck.capacity, 8192u);
    EXPECT_EQ(deck.length, 4098u);
    EXPECT_EQ(deck.image[4097], 0x22);
}

TEST_F(Tape, WritingInsideTheTapeOverwrites) {
    mount("t.k7", {1, 2, 3, 4});
    deck.tape_write_protect = false;
    tape_seek(*t, 1);
    // Overwriting leaves the length at 4 and the last byte in place.
    write({9, 9});
    EXPECT_EQ(image(), (Bytes{1, 9, 9, 4}));
}

TEST_F(Tape, AProtectedTapeWarnsForEachByteAndStoresNothing) {
    mount("t.k7", {1, 2, 3});
    // The deck starts out protected, and this test leaves it so. The refused bytes do not move the
    // position either.
    write({7, 8});
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_protected), 2);
    EXPECT_EQ(image(), (Bytes{1, 2, 3}));
    EXPECT_EQ(deck.position, 0u);
    EXPECT_FALSE(deck.dirty);
}

TEST_F(Tape, WithoutATapeReadsGiveZeroAndWritesAreIgnored) {
    // Without this the protection could be what stops the write; the test is about the missing
    // tape.
    deck.tape_write_protect = false;
    EXPECT_EQ(tape_read_byte(*t), 0);
    tape_write_byte(*t, 5);
    tape_flush(*t);
    EXPECT_TRUE(t.host.warnings.empty());
    EXPECT_EQ(deck.length, 0u);
    EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"prog"});
}

TEST_F(Tape, StatusTextsShowTheProtectionAndVanishAtUnload) {
    mount("game.k7", counting_bytes(1600));
    EXPECT_EQ(tape_status_name(deck), "(R) game.k7");
    deck.tape_write_protect = false;
    EXPECT_EQ(tape_status_name(deck), "(W) game.k7");
    EXPECT_EQ(tape_status_counter(deck), "0000/0003");

    // Drops the views of the mount, so the counts below are those of the unload alone.
    t.host.tape_views.clear();
    tape_unload(*t);
    // Unloading protects the deck again, so write access given to one tape does not pass to the
    // next. The folder is kept as the place to look for another tape.
    EXPECT_TRUE(deck.tape_write_protect);
    EXPECT_FALSE(deck.mounted);
    EXPECT_EQ(deck.tape_folder, folder.with_separator());
    EXPECT_EQ(tape_status_name(deck), "");
    EXPECT_EQ(tape_status_counter(deck), "");
    EXPECT_EQ(views(TapeView::Protection), 1);
    EXPECT_EQ(views(TapeView::Directory), 1);
}

TEST_F(Tape, AHardResetSavesTheTapeAndRewindsIt) {
    mount("t.k7", {1, 2, 3});
    deck.tape_write_protect = false;
    tape_seek(*t, 3);
    write({4, 5});
    // The reset writes the dirty image back first and then rewinds; the tape stays in the deck
    // with its new length.
    hard_reset(*t);
    EXPECT_EQ(file_bytes(folder.path / "t.k7"), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_TRUE(deck.mounted);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(deck.position, 0u);
    EXPECT_EQ(deck.length, 5u);
}

TEST_F(Tape, A64MiBTapeMountsAndWritesBack) {
    const fs::path big = folder.path / "big.k7";
    write_bytes(big, {});
    // Makes a large file of zeros without writing 64 MiB from the test. 67108864 / 512 = 131072,
    // so the total outgrows the usual four digits.
    fs::resize_file(big, 64u << 20);
    deck.tape_folder = folder.with_separator();
    deck.tape_name = "big.k7";
    tape_load(*t, TapeLoadMode::remembered);
    ASSERT_TRUE(deck.mounted);
    EXPECT_EQ(deck.length, 64u << 20);
    EXPECT_EQ(tape_status_counter(deck), "0000/131072");
    // Comes after the load, because a remembered file of zeros does not look like a tape and is
    // mounted protected.
    deck.tape_write_protect = false;
    tape_seek(*t, static_cast<long long>(deck.length));
    tape_write_byte(*t, 0x42);
    tape_flush(*t);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(fs::file_size(big), (64u << 20) + 1);
}

// The write-back never costs the user the tape already on disk.
TEST_F(Tape, AWriteBackThatFailsHalfWayKeepsTheOldFileAndTriesAgain) {
    const Bytes old_bytes = counting_bytes(100);
    mount("t.k7", old_bytes);
    deck.tape_write_protect = false;
    tape_seek(*t, 100);
    write(Bytes(64 * 1024, 0x33));
    {
        // The image is 100 + 65536 bytes, so the write-back breaks off after 1000. The old file
        // can survive this only if the new bytes go to another file first, and that one must be
        // gone afterwards.
        test::FileSizeLimit full_disk(1000);
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        tape_flush(*t);
        EXPECT_TRUE(deck.dirty);
        EXPECT_EQ(file_bytes(folder.path / "t.k7"), old_bytes);
        EXPECT_EQ(folder_entries(folder.path).size(), 2u); // t.k7 and prog, nothing half written
        // Once there is room, the same dirty image is written whole without a new write to the
        // deck.
        full_disk.lift();
        tape_flush(*t);
    }
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(file_bytes(folder.path / "t.k7"), image());
}

// A full disk at every byte the new file could reach: the file on disk is always the old tape
// or the new one, never a mix, and the changes wait in memory for the next write-back.
TEST_F(Tape, AWriteBackCutShortAtAnyByteKeepsTheOldFileAndTheChanges) {
    const Bytes old_bytes = counting_bytes(300);
    const fs::path file = folder.path / "t.k7";
    // The tape the deck should end with: 100 old bytes, then 400 written over the rest of the old
    // 300 and beyond.
    Bytes new_bytes = Bytes(500, 0x5A);
    std::copy(old_bytes.begin(), old_bytes.begin() + 100, new_bytes.begin());
    for (std::size_t limit = 0; limit <= new_bytes.size(); ++limit) {
        // Mounting anew puts the old file back, so each limit starts from the same state.
        mount("t.k7", old_bytes);
        deck.tape_write_protect = false;
        tape_seek(*t, 100);
        write(Bytes(new_bytes.begin() + 100, new_bytes.end()));
        {
            test::FileSizeLimit full_disk(limit);
            if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
            tape_flush(*t);
            // Limits 0 to 499 cut the write short; at 500 the new file just fits and the first
            // flush already succeeds.
            if (limit < new_bytes.size()) {
                EXPECT_TRUE(deck.dirty) << limit;
                EXPECT_EQ(file_bytes(file), old_bytes) << limit;
                EXPECT_EQ(folder_entries(folder.path).size(), 2u) << limit; // t.k7 and prog
                full_disk.lift();
                tape_flush(*t);
            }
        }
        EXPECT_FALSE(deck.dirty) << limit;
        EXPECT_EQ(file_bytes(file), new_bytes) << limit;
    }
}

TEST_F(Tape, AWriteBackIntoARemovedFolderStaysDirtyUntilTheFolderIsBack) {
    fs::create_directory(folder.path / "tapes");
    mount("tapes" + sep + "t.k7", {1, 2});
    deck.tape_write_protect = false;
    tape_seek(*t, 2);
    write({3});
    fs::remove_all(folder.path / "tapes");
    // The flush must not create the folder again; it fails and the change waits in the image.
    tape_flush(*t);
    EXPECT_TRUE(deck.dirty);
    EXPECT_FALSE(fs::exists(folder.path / "tapes"));

    fs::create_directory(folder.path / "tapes");
    tape_flush(*t);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(file_bytes(folder.path / "tapes" / "t.k7"), (Bytes{1, 2, 3}));
}

// A second at the speed set after the last byte written, the tape is in its file; a failed
// write-back is tried again after another quiet second, not at every tick.
TEST_F(Tape, AQuietDeckWritesTheTapeBackAndTriesAgainAfterAFailure) {
    fs::create_directory(folder.path / "tapes");
    mount("tapes" + sep + "t.k7", {1, 2});
    deck.tape_write_protect = false;
    // 500 kHz makes a second 500,000 cycles. The last write is at 1000, so the write-back is due
    // at 501,000 and not one cycle earlier.
    t->settings.speed_khz = 500;
    tape_seek(*t, 2);
    t->cycles_run = 1000;
    write({3});
    t->cycles_run = 1000 + 499'999;
    tape_flush_when_quiet(*t);
    EXPECT_TRUE(deck.dirty);
    t->cycles_run = 1000 + 500'000;
    tape_flush_when_quiet(*t);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(file_bytes(folder.path / "tapes" / "t.k7"), (Bytes{1, 2, 3}));

    write({4});
    fs::remove_all(folder.path / "tapes");
    // The write came at 501,000, so this attempt falls at 1,001,000. Its failure starts a new wait
    // up to 1,501,000, although the folder is soon back.
    t->cycles_run += 500'000;
    tape_flush_when_quiet(*t); // fails: the folder is gone
    EXPECT_TRUE(deck.dirty);
    fs::create_directory(folder.path / "tapes");
    t->cycles_run += 499'999;
    tape_flush_when_quiet(*t);
    // One cycle short of the second wait: the folder exists again, yet nothing has been tried.
    EXPECT_FALSE(fs::exists(folder.path / "tapes" / "t.k7"));
    t->cycles_run += 1;
    tape_flush_when_quiet(*t);
    EXPECT_FALSE(deck.dirty);
    EXPECT_EQ(file_bytes(folder.path / "tapes" / "t.k7"), (Bytes{1, 2, 3, 4}));
}

// A write-back that fails must not throw the changes away with the tape.
TEST_F(Tape, ChangesThatCannotBeSavedStayOnTheTape) {
    fs::create_directory(folder.path / "tapes");
    mount("tapes" + sep + "t.k7", {1, 2});
    deck.tape_write_protect = false;
    tape_seek(*t, 2);
    write({3});
    fs::remove_all(folder.path / "tapes");

    tape_unload(*t); // refused, with a warning
    EXPECT_TRUE(deck.mounted);
    EXPECT_EQ(image(), (Bytes{1, 2, 3}));
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_open_error), 1);

    // The answer is queued to show that it is not used: the old tape has to be saved before the
    // user is asked for another.
    t.host.file_answers.push_back(folder.with_separator() + "other.k7");
    choose_tape(*t); // another tape: refused the same way, nothing asked
    EXPECT_TRUE(t.host.file_requests.empty());
    EXPECT_EQ(deck.tape_name, "tapes" + sep + "t.k7");
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_open_error), 2);

    // The reset tries the write-back as well, but its failure neither warns nor throws the image
    // away.
    hard_reset(*t); // rewinds the kept image, silently
    EXPECT_EQ(deck.position, 0u);
    EXPECT_EQ(image(), (Bytes{1, 2, 3}));
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_open_error), 2);

    fs::create_directory(folder.path / "tapes");
    tape_unload(*t);
    EXPECT_FALSE(deck.mounted);
    EXPECT_EQ(file_bytes(folder.path / "tapes" / "t.k7"), (Bytes{1, 2, 3}));
}

// Paths in the fixture's folder that no tape can be mounted from.
class UnmountableTape : public Tape, public testing::WithParamInterface<const char*> {
  protected:
    // Together with "prog" this makes four entries, the number checked after each attempt to
    // mount.
    UnmountableTape() {
        mkfifo((folder.path / "pipe.k7").c_str(), 0600); // never waited on
        write_bytes(folder.path / "plain", {1, 2, 3});
        fs::create_directory(folder.path / "a folder");
        write_bytes(folder.path / "a folder" / "inside", {4});
    }
    std::string path() const { return folder.with_separator() + GetParam(); }
    void expect_empty_deck_and_disk_untouched() {
        EXPECT_FALSE(deck.mounted);
        // A tape that cannot be mounted is forgotten, name and folder both, and the deck falls
        // back to the program folder.
        EXPECT_EQ(deck.tape_folder, t->program_folder);
        EXPECT_EQ(deck.tape_name, "");
        EXPECT_EQ(tape_status_name(deck), "");
        EXPECT_EQ(folder_entries(folder.path).size(), 4u);
        EXPECT_EQ(file_bytes(folder.path / "plain"), (Bytes{1, 2, 3}));
        EXPECT_EQ(file_bytes(folder.path / "a folder" / "inside"), Bytes{4});
    }
};

TEST_P(UnmountableTape, TheRememberedTapeIsForgottenSilently) {
    split_tape_path(*t, path());
    tape_load(*t, TapeLoadMode::remembered);
    expect_empty_deck_and_disk_untouched();
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_P(UnmountableTape, AChosenTapeWarns) {
    t.host.file_answers.push_back(path());
    choose_tape(*t);
    expect_empty_deck_and_disk_untouched();
    EXPECT_EQ(t.host.warnings, std::vector<MessageRow>{MessageRow::tape_open_error});
    EXPECT_EQ(deck.unusable_file, path()); // the warning names it
}

// In turn a folder, a path through a plain file, a file in a folder that does not exist, and a
// pipe.
INSTANTIATE_TEST_SUITE_P(Paths, UnmountableTape,
                         testing::Values("a folder", "plain/x.k7", "missing/x.k7", "pipe.k7"));

// Another program writes the mounted tape's file: at the write-back its file stays as it is,
// and the machine's tape goes beside it under a new name, which the deck names from then on.
TEST_F(Tape, AFileChangedByAnotherProgramIsKeptAndTheTapeIsSavedBeside) {
    deck.tape_write_protect = false;
    // The content must start like a tape, or the load would turn on the protection that was
    // switched off just before.
    mount("t.k7", {'T', 'Z', 'A', '\r'});
    write_bytes(folder.path / "t-tolvex-1.k7", {'x'}); // a name already taken
    // A mounted tape stands at 0, so the two bytes replace 'T' and 'Z' and the length stays 4.
    write({1, 2});
    write_bytes(folder.path / "t.k7", {'o', 't', 'h', 'e', 'r'});
    // Saving beside counts as success: the changes are on disk, though under another name. The
    // taken number 1 is passed over and 2 is used.
    ASSERT_TRUE(tape_flush(*t));
    EXPECT_EQ(file_bytes(folder.path / "t.k7"), (Bytes{'o', 't', 'h', 'e', 'r'}));
    EXPECT_EQ(file_bytes(folder.path / "t-tolvex-1.k7"), Bytes{'x'});
    EXPECT_EQ(file_bytes(folder.path / "t-tolvex-2.k7"), (Bytes{1, 2, 'A', '\r'}));
    EXPECT_EQ(deck.tape_name, "t-tolvex-2.k7");
    EXPECT_EQ(tape_status_name(deck), "(W) t-tolvex-2.k7");
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_saved_beside), 1);

    // The new file is the deck's own: later write-backs go there, without another warning.
    write({3});
    // The position has stayed at 2 through the flush, so the 3 replaces the 'A'.
    ASSERT_TRUE(tape_flush(*t));
    EXPECT_EQ(file_bytes(folder.path / "t-tolvex-2.k7"), (Bytes{1, 2, 3, '\r'}));
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_saved_beside), 1);

    // A change of the same size is seen by its time, or by the file that took the name.
    for (const bool same_file : {true, false}) {
        const fs::path file = folder.path / deck.tape_name;
        write({4});
        if (same_file) {
            write_bytes(file, {9, 9, 9, 9});
            // The time is moved by hand, since two writes in quick succession may carry the same
            // one. In the other case the file is removed and made anew, so a different file holds
            // the name.
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
        } else {
            fs::remove(file);
            write_bytes(file, {9, 9, 9, 9});
        }
        const std::string before = deck.tape_name;
        ASSERT_TRUE(tape_flush(*t));
        EXPECT_EQ(file_bytes(file), (Bytes{9, 9, 9, 9})) << same_file;
        EXPECT_NE(deck.tape_name, before);
    }
    // One from the first save beside and one for each round of the loop.
    EXPECT_EQ(t.host.warning_count(MessageRow::tape_saved_beside), 3);
}

// A file written back by the deck itself is not taken for a change.
TEST_F(Tape, RepeatedWriteBacksOfTheDecksOwnFileStayInIt) {
    deck.tape_write_protect = false;
    // An empty file counts as a tape, so the deck stays writable, and the bytes are appended one
    // flush at a time.
    mount("t.k7", {});
    for (uint8_t b = 1; b <= 3; ++b) {
        write({b});
        ASSERT_TRUE(tape_flush(*t));
    }
    EXPECT_EQ(file_bytes(folder.path / "t.k7"), (Bytes{1, 2, 3}));
    EXPECT_EQ(folder_entries(folder.path).size(), 2u); // the tape and the program folder
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(Tape, TheRememberedTapeThatIsGoneIsForgottenAndNotCreated) {
    deck.tape_folder = folder.with_separator();
    deck.tape_name = "gone.k7";
    // Remembered mode never creates a file; choosing a name that does not exist, as in the next
    // test, does.
    tape_load(*t, TapeLoadMode::remembered);
    EXPECT_FALSE(deck.mounted);
    EXPECT_EQ(deck.tape_name, "");
    EXPECT_FALSE(fs::exists(folder.path / "gone.k7"));
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(Tape, ChoosingANewFileCreatesAnEmptyTapeThatKeepsTheProtection) {
    deck.tape_folder = folder.with_separator();
    deck.tape_write_protect = false;
    t.host.file_answers.push_back(folder.with_separator() + "new.k7");
    choose_tape(*t);
    ASSERT_TRUE(deck.mounted);
    // The file dialog opens in the folder the deck remembers.
    EXPECT_EQ(t.host.file_requests[0].folder, folder.with_separator());
    EXPECT_EQ(deck.tape_name, "new.k7");
    EXPECT_EQ(deck.length, 0u);
    EXPECT_FALSE(deck.tape_write_protect);
    EXPECT_TRUE(fs::is_regular_file(folder.path / "new.k7"));
    EXPECT_TRUE(t.host.warnings.empty());
    EXPECT_EQ(views(TapeView::Directory), 1);
    EXPECT_EQ(t.host.menu_updates, 1);
}

TEST_F(Tape, ChoosingAnotherTapeSavesAndUnloadsTheFirst) {
    mount("first.k7", {1});
    deck.tape_write_protect = false;
    tape_seek(*t, 1);
    write({2});
    write_bytes(folder.path / "second.k7", {5, 6, 7});
    t.host.file_answers.push_back(folder.with_separator() + "second.k7");
    choose_tape(*t);

    EXPECT_EQ(file_bytes(folder.path / "first.k7"), (Bytes{1, 2}));
    // The first tape is unloaded before the question is asked, so its name is no longer offered.
    EXPECT_EQ(t.host.file_requests[0].name, "");
    ASSERT_TRUE(deck.mounted);
    EXPECT_EQ(deck.tape_name, "second.k7");
    EXPECT_EQ(image(), (Bytes{5, 6, 7}));
    EXPECT_TRUE(deck.tape_write_protect); // a tape after another one starts protected
}

TEST_F(Tape, CancellingTheChoiceLeavesTheDeckEmpty) {
    mount("first.k7", {1});
    // No answer is queued, which stands for a cancelled dialog. The old tape has been unloaded by
    // then and does not come back.
    choose_tape(*t);
    EXPECT_FALSE(deck.mounted);
    EXPECT_EQ(deck.tape_name, "");
    EXPECT_TRUE(t.host.warnings.empty());
    EXPECT_EQ(file_bytes(folder.path / "first.k7"), Bytes{1});
}

// The filler 0x55 is 'U' and cannot form a "TZ". The header must fit: `offset` plus its size may
// not exceed `length`, or the copy runs past the end.
Bytes tape_with_header(std::size_t length, std::size_t offset, const std::string& header) {
    Bytes bytes(length, 0x55);
    std::copy(header.begin(), header.end(), bytes.begin() + static_cast<long>(offset));
    return bytes;
}

struct DirectoryCase {
    std::size_t length;
    std::size_t offset;
    std::string header;
    std::vector<std::string> lines;
};

void PrintTo(const DirectoryCase& c, std::ostream* os) {
    *os << "header at " << c.offset << " of " << c.length;
}

class TapeDirectory : public testing::TestWithParam<DirectoryCase> {};

TEST_P(TapeDirectory, ListsTheSavedProgramsNames) {
    const DirectoryCase c = GetParam();
    // Built by hand without a machine or a file, since the listing needs just the image and its
    // length.
    TapeDeck deck;
    deck.image = tape_with_header(c.length, c.offset, c.header);
    deck.length = c.length;
    EXPECT_EQ(tape_directory(deck), c.lines);
}

// A tape of 44 bytes lists nothing, one of 45 does. A name ends at the carriage return, after five
// characters or at the end of the tape, and may be empty. The search goes on inside a name, so
// "TZTZA" gives two entries.
INSTANTIATE_TEST_SUITE_P(Headers, TapeDirectory,
                         testing::Values(DirectoryCase{44, 0, "TZHI\r", {}},
                                         DirectoryCase{45, 0, "TZHI\r", {"0000 : HI"}},
                                         DirectoryCase{10100, 10000, "TZHELLO\r", {"0020 : HELLO"}},
                                         DirectoryCase{100, 0, "TZLONGER\r", {"0000 : LONGE"}},
                                         DirectoryCase{100, 96, "TZAB", {"0000 : AB"}},
                                         DirectoryCase{100, 98, "TZ", {"0000 : "}},
                                         DirectoryCase{
                                             100, 50, "TZTZA\r", {"0000 : TZA", "0000 : A"}}));

TEST_F(Tape, TheDirectoryAndTheCounterCountDifferently) {
    mount("t.k7", tape_with_header(10100, 10000, "TZHELLO\r"));
    tape_seek(*t, 10000);
    // The counter rounds down, 10000 / 512 = 19.5 giving 19, while the directory shows 20 for a
    // header at that same offset.
    EXPECT_EQ(tape_counter_text(deck), "0019");
    EXPECT_EQ(tape_directory(deck), std::vector<std::string>{"0020 : HELLO"});
}

} // namespace
} // namespace tolvex
