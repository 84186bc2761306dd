/*
 * Drives the cassette window through cassette_click and reads the outcome from cassette_view, from
 * the deck itself and from the counters and requests that the test host records. Clicks and view
 * share the machine's one tape deck, so each test starts from the tape mounted by the fixture.
 * File dialogs are answered from a queue, which must be filled before the click that opens one.
 */
#include "app/cassette.h"
#include "app/file_places.h"
#include "devices/tape.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TempFolder;
using test::TestMachine;

// A tape of 2,000 bytes in a folder of its own, mounted writable at the start.
class Cassette : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;
    // This refers to the deck inside the machine, so the machine has to be declared before it.
    TapeDeck& deck = t->tape;

    void SetUp() override {
        // The steps build on each other: the places are set first, then the file is created and
        // its path handed to the machine, and only then can the remembered tape be loaded.
        use_places(*t, places_in(folder.with_separator()));
        test::write_bytes(folder.path / "t.k7", std::vector<uint8_t>(2000, 0x55));
        split_tape_path(*t, (folder.path / "t.k7").string());
        tape_load(*t, TapeLoadMode::remembered);
        ASSERT_TRUE(deck.mounted);
    }
};

TEST_F(Cassette, WindButtonsMoveByOneCounterStepWithinTheTape) {
    struct Step {
        CassetteControl button;
        std::size_t position;
    };
    // A step is 512 bytes, cut short at either end: forward from 2000 stays at 2000 instead of
    // reaching 2512, back from there gives 1488, and back from 0 stays at 0.
    const Step steps[] = {
        {cassette_forward, 512},  {cassette_forward, 1024}, {cassette_wind_to_end, 2000},
        {cassette_forward, 2000}, {cassette_back, 1488},    {cassette_rewind, 0},
        {cassette_back, 0},
    };
    for (const Step& s : steps) {
        const int updates = t.host.status_updates;
        cassette_click(*t, s.button);
        EXPECT_EQ(deck.position, s.position) << s.button;
        // The status must be refreshed even by a click that leaves the position where it was.
        EXPECT_GT(t.host.status_updates, updates) << s.button;
    }
    EXPECT_EQ(cassette_view(*t).counter, "0000");
}

TEST_F(Cassette, TheProtectionBoxSetsTheDecksProtection) {
    cassette_click(*t, cassette_protection, false);
    EXPECT_FALSE(deck.tape_write_protect);
    EXPECT_FALSE(cassette_view(*t).write_protect);
    cassette_click(*t, cassette_protection, true);
    EXPECT_TRUE(deck.tape_write_protect);
}

TEST_F(Cassette, TheViewShowsTheNameTheProgramsAndTheCounter) {
    // The entry begins at byte 600, inside counter step 1 since 600 / 512 = 1, and is listed as
    // 0001. Seeking to 1100 gives 1100 / 512 = 2, hence the counter 0002.
    deck.image[600] = 'T';
    deck.image[601] = 'Z';
    deck.image[602] = 'A';
    deck.image[603] = '\r';
    tape_seek(*t, 1100);
    const CassetteView view = cassette_view(*t);
    EXPECT_EQ(view.tape_name, "t.k7");
    EXPECT_EQ(view.directory, std::vector<std::string>{"0001 : A"});
    EXPECT_EQ(view.counter, "0002");
    EXPECT_TRUE(view.write_protect);
}

TEST_F(Cassette, LoadAsksForAFileInTheTapeFolderAfterTakingTheTapeOut) {
    test::write_bytes(folder.path / "other.k7", {1, 2, 3});
    t.host.file_answers.push_back((folder.path / "other.k7").string());
    cassette_click(*t, cassette_load);
    ASSERT_EQ(t.host.file_requests.size(), 1u);
    EXPECT_EQ(t.host.file_requests[0].kind, FileKind::Tape);
    EXPECT_EQ(t.host.file_requests[0].folder, folder.with_separator());
    EXPECT_EQ(cassette_view(*t).tape_name, "other.k7");
    // The length of 3 comes from the new file, so the 2,000 bytes of the first tape no longer
    // count.
    EXPECT_EQ(deck.length, 3u);
}

TEST_F(Cassette, UnloadLeavesAnEmptyDeck) {
    cassette_click(*t, cassette_unload);
    EXPECT_FALSE(deck.mounted);
    const CassetteView view = cassette_view(*t);
    EXPECT_EQ(view.tape_name, "");
    EXPECT_TRUE(view.directory.empty());
    EXPECT_EQ(t.host.menu_updates, 2); // the mount and the unload
}

} // namespace
} // namespace tolvex
