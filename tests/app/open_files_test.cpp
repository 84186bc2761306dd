// Files opened outside their dialogs: dropped on the window or chosen among the recent files.
#include "app/open_files.h"

#include "app/file_places.h"
#include "app/keyboard_sim_dialog.h"
#include "app/options_file.h"
#include "app/recent_files.h"
#include "app/save_state.h"
#include "core/firmware.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::TestMachine;

// Points the machine's places at a temporary folder before each test, so the options file written
// when the recent files change lands there and can be read back by saved_options.
class OpenFiles : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;
    OpenFiles() {
        use_places(*t, places_in(folder.with_separator()));
        install_open_firmware(*t);
    }
    // Writes a file in the temporary folder and returns its full path. The bytes come from the
    // string's whole length, so contents with a NUL inside are written complete.
    std::string make(const std::string& name, const std::string& bytes) {
        test::write_bytes(folder.path / name, {bytes.begin(), bytes.end()});
        return (folder.path / name).string();
    }
    std::string saved_options() {
        const std::vector<uint8_t> bytes = test::file_bytes(folder.path / options_file_name);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(OpenFiles, ADroppedFileIsTakenForWhatItsNameOrItsStartSays) {
    // A name that says nothing, so only the contents can show that this is a saved state.
    const std::string state = (folder.path / "named.anything").string();
    ASSERT_EQ(save_state(*t, state), std::nullopt);
    fs::create_directory(folder.path / "dir.k7x");
    // The name decides first: "new.K7" is a tape although no such file exists and the extension is
    // in capitals, and "s.TVS" is a state whatever it holds. Otherwise the contents decide: UTF-8
    // text with tabs and line ends is text, and so is an empty file, while control bytes are
    // refused. A folder, an endless device and a missing file with a text name give no kind.
    const std::pair<std::string, std::optional<RecentKind>> cases[] = {
        {make("game.k7", "TZGAME\r"), RecentKind::tape},
        {(folder.path / "new.K7").string(), RecentKind::tape},
        {make("s.TVS", "x"), RecentKind::state},
        {state, RecentKind::state},
        {make("prog.bas", "10 PRINT \"\xC3\xA9t\xC3\xA9\"\r\n\tRUN\n"), RecentKind::text},
        {make("notes", ""), RecentKind::text},
        {make("shot.png", std::string("\x89PNG\r\n\x1A\n\0\0", 10)), std::nullopt},
        {make("tape.bin", "TZ\x01\x02"), std::nullopt},
        {(folder.path / "dir.k7x").string(), std::nullopt},
        {"/dev/zero", std::nullopt},
        {(folder.path / "none.txt").string(), std::nullopt},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(dropped_file_kind(path), kind) << path;
}

TEST_F(OpenFiles, DroppedFilesGoWhereTheirDialogsPutThemAndJoinTheRecentFiles) {
    const std::string tape = make("game.k7", "TZGAME\r");
    const std::string listing = make("prog.txt", "PRINT 1\n");
    const std::string state = (folder.path / "s.tvs").string();
    // Saved before the drops, while the recent list is still empty. The full list expected below
    // thus also shows that loading a state does not bring back an older list.
    ASSERT_EQ(save_state(*t, state), std::nullopt);

    open_dropped_file(*t, tape);
    EXPECT_TRUE(t->tape.mounted);
    EXPECT_EQ(t->tape.tape_name, "game.k7");
    open_dropped_file(*t, listing);
    // The line feed of the file becomes CR LF, as for text from the clipboard.
    EXPECT_EQ(t->keyboard_sim.text, "PRINT 1\r\n");
    EXPECT_EQ(t->keyboard_sim.state, SimState::running);
    open_dropped_file(*t, state);
    // A loaded state is announced in the status line and not in a box.
    EXPECT_EQ(t.host.status_notes, (std::vector{MessageRow::state_loaded}));
    EXPECT_TRUE(t.host.message_boxes.empty());

    const RecentFiles expected = {
        {RecentKind::state, state}, {RecentKind::text, listing}, {RecentKind::tape, tape}};
    EXPECT_EQ(t->recent_files, expected);
    EXPECT_NE(saved_options().find("recent=tape:" + tape + "\n"), std::string::npos);

    open_dropped_file(*t, make("shot.png", std::string("\x89PNG\0", 5)));
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text_row, MessageRow::dropped_file_refused);
    // The name makes it a state, but loading fails on its contents; such a file must not join the
    // recent ones, as the next check shows.
    open_dropped_file(*t, make("bad.tvs", "not a state"));
    EXPECT_EQ(t.host.message_boxes.back().text_row, MessageRow::state_not_a_state);
    EXPECT_EQ(t->recent_files, expected);
}

// On the command line, a name that is not there is a mistake rather than a new tape.
TEST_F(OpenFiles, AStartFileOpensAsADroppedOneAndOneThatCannotBeReadIsNamed) {
    make("game.k7", "TZGAME\r");
    // The current directory belongs to the whole process, so it is put back right after the call,
    // before a failed check can leave the test.
    const fs::path old_directory = fs::current_path();
    fs::current_path(folder.path);
    open_start_file(*t, "game.k7");
    fs::current_path(old_directory);
    EXPECT_TRUE(t->tape.mounted);
    // The name was relative, yet the folder kept is the full one, so the tape can still be found
    // once the directory has changed.
    EXPECT_EQ(t->tape.tape_folder, folder.with_separator());
    const std::string missing = (folder.path / "missing.k7").string();
    // The missing name ends in .k7, which a drop would accept as a new tape; here it gets a box,
    // as the folder does. The box shows the path itself as its text, with the reason in the title.
    for (const std::string& bad : {missing, folder.path.string()}) {
        open_start_file(*t, bad);
        ASSERT_FALSE(t.host.message_boxes.empty());
        EXPECT_EQ(t.host.message_boxes.back().text, bad);
        EXPECT_EQ(t.host.message_boxes.back().title_row, MessageRow::file_cannot_read);
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(t->tape.tape_name, "game.k7");
    open_start_file(*t, make("shot.png", std::string("\x89PNG\0", 5)));
    EXPECT_EQ(t.host.message_boxes.back().text_row, MessageRow::dropped_file_refused);
    // One box for each of the two unreadable names and one for the refused picture.
    EXPECT_EQ(t.host.message_boxes.size(), 3u);
}

TEST_F(OpenFiles, RecentFilesAreNewestFirstOnceEachAndEightAtMost) {
    // Leaves 9 down to 2, as 0 and 1 fall off the end. Adding tape "5" again moves it to the front
    // instead of repeating it, and text "5" is a separate entry because the kind differs. The list
    // then reads text 5, tape 5, 9, 8, 7, 6, 4, 3.
    for (int i = 0; i < 10; ++i) remember_file(*t, RecentKind::tape, std::to_string(i));
    remember_file(*t, RecentKind::tape, "5");
    remember_file(*t, RecentKind::text, "5");
    ASSERT_EQ(t->recent_files.size(), recent_files_kept);
    EXPECT_EQ(t->recent_files[0], (RecentFile{RecentKind::text, "5"}));
    EXPECT_EQ(t->recent_files[1], (RecentFile{RecentKind::tape, "5"}));
    EXPECT_EQ(t->recent_files[2].path, "9");
    // The label counts from 1 while the index counts from 0, so index 2 gives "&3". A path without
    // a folder gets no brackets.
    EXPECT_EQ(recent_file_label({RecentKind::tape, "/k7/game.k7"}, 2), "&3 game.k7  (/k7)");
    EXPECT_EQ(recent_file_label({RecentKind::tape, "game.k7"}, 0), "&1 game.k7");
}

TEST_F(OpenFiles, ARecentFileThatIsGoneIsTakenOffTheListWithABox) {
    const std::string listing = make("prog.txt", "PRINT 2\n");
    const std::string gone = (folder.path / "gone.k7").string();
    // Filled in directly, since the tape file has never been made.
    t->recent_files = {{RecentKind::tape, gone}, {RecentKind::text, listing}};
    open_recent_file(*t, 0);
    EXPECT_FALSE(t->tape.mounted);
    EXPECT_FALSE(fs::exists(gone)); // not made as a blank tape
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_NE(t.host.message_boxes[0].text.find(gone), std::string::npos);
    EXPECT_EQ(t->recent_files, (RecentFiles{{RecentKind::text, listing}}));
    EXPECT_EQ(saved_options().find("gone.k7"), std::string::npos);

    // Index 0 again, but now it is the listing, which moved up when the missing tape was removed.
    open_recent_file(*t, 0);
    EXPECT_EQ(t->keyboard_sim.text, "PRINT 2\r\n");
    open_recent_file(*t, 5); // past the end: nothing
    EXPECT_EQ(t.host.message_boxes.size(), 1u);
}

TEST_F(OpenFiles, AnEmptyClipboardSaysSoAndTypesNothing) {
    // A clipboard that begins with NUL counts as empty too, because its text ends at the first
    // NUL.
    for (const std::string& clipboard : {std::string(), std::string("\0PRINT", 6)}) {
        t.host.clipboard = clipboard;
        keyboard_sim_start_clipboard(*t);
        EXPECT_EQ(t->keyboard_sim.state, SimState::idle);
        EXPECT_EQ(t.host.message_boxes.back().text_row, MessageRow::clipboard_empty);
    }
    type_dropped_text(*t, "PRINT \xE2\x82\xAC");
    // The euro sign is three bytes in UTF-8 and the single byte 0x80 in Windows-1252, so dropped
    // text goes through the same conversion as the clipboard.
    EXPECT_EQ(t->keyboard_sim.text, "PRINT \x80");
    EXPECT_EQ(t->keyboard_sim.state, SimState::running);
}

} // namespace
} // namespace tolvex
