/*
 * Checks how a screenshot gets its file name, is written and is reported to the user. The fixture
 * points a test machine at a temporary folder; a test fills it with placeholder files, calls a
 * screenshot function, then compares the folder with the message boxes and pause marks the test
 * host recorded. Tests of the chooser queue its answer in the host before the call. The remaining
 * tests cover the choice of format by extension and copying the screen to the clipboard.
 */
#include "app/bitmap_file.h"
#include "app/file_places.h"
#include "app/png_file.h"
#include "app/screenshot.h"
#include "devices/screen_text.h"
#include "harness/basic_session.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::folder_entries;
using test::TempFolder;
using test::TestMachine;

std::string numbered(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "tolvex%02d.bmp", n);
    return name;
}

class Screenshot : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;

    void SetUp() override { use_places(*t, places_in(folder.with_separator())); }
    // Both ends are included, and a range that ends before it starts, such as 1 to 0, writes
    // nothing. The single byte x lets a test tell a placeholder from a real picture.
    void take(int from, int to) {
        for (int n = from; n <= to; ++n) test::write_bytes(folder.path / numbered(n), {'x'});
    }
};

struct FreeNameCase {
    const char* what;
    int taken_from, taken_to;
    int number; // the name found; 0 for none
};

void PrintTo(const FreeNameCase& c, std::ostream* os) {
    *os << c.what;
}

class FreeName : public Screenshot, public testing::WithParamInterface<FreeNameCase> {};

TEST_P(FreeName, IsTheFirstNumberNotTaken) {
    const FreeNameCase c = GetParam();
    take(c.taken_from, c.taken_to);
    const std::optional<std::string> name = screenshot_free_name(*t, ".bmp");
    if (c.number == 0)
        EXPECT_FALSE(name);
    else
        EXPECT_EQ(name, t->program_folder + numbered(c.number));
}

// With only 01 missing the answer is 1, so the search fills gaps rather than going on from the
// highest number; with 99 names taken there is no answer, not a 100th name.
INSTANTIATE_TEST_SUITE_P(Taken, FreeName,
                         testing::Values(FreeNameCase{"none yet", 1, 0, 1},
                                         FreeNameCase{"01-04", 1, 4, 5},
                                         FreeNameCase{"02-99, 01 missing", 2, 99, 1},
                                         FreeNameCase{"all 99", 1, 99, 0}));

TEST_F(Screenshot, ANameUsedByAFolderOrALinkIsTaken) {
    fs::create_directory(folder.path / numbered(1));
    // The link's target does not exist, so an existence check that follows links would call the
    // name free.
    fs::create_symlink(folder.path / "nowhere", folder.path / numbered(2));
    EXPECT_EQ(screenshot_free_name(*t, ".bmp"), t->program_folder + numbered(3));
}

TEST_F(Screenshot, QuickWritesTheNextNameWhilePausedAndSaysWhere) {
    take(1, 4);
    quick_screenshot(*t);
    const std::string path = t->program_folder + numbered(5);
    EXPECT_EQ(fs::file_size(path), bmp_file_size);
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text, path);
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_saved);
    EXPECT_TRUE(t.host.message_boxes[0].shown_paused);
    // One mark when the pause begins and one when the former state, here running, is put back.
    EXPECT_EQ(t.host.pause_marks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t->paused);
}

TEST_F(Screenshot, QuickWhilePausedStaysPaused) {
    t->paused = true;
    quick_screenshot(*t);
    EXPECT_TRUE(t->paused);
    // The second mark is true because the state from before the call is restored, not simply
    // cleared.
    EXPECT_EQ(t.host.pause_marks, (std::vector<bool>{true, true}));
    EXPECT_EQ(t.host.message_boxes.size(), 1u);
}

TEST_F(Screenshot, QuickWithAllNamesTakenSaysSoAndWritesNothing) {
    take(1, 99);
    quick_screenshot(*t);
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text_row, MessageRow::screenshot_limit);
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_error);
    EXPECT_EQ(folder_entries(folder.path).size(), 99u);
    EXPECT_EQ(file_bytes(folder.path / numbered(1)), std::vector<uint8_t>{'x'});
    EXPECT_FALSE(t->paused);
}

TEST_F(Screenshot, QuickInFullScreenShowsNoBox) {
    t->fullscreen = true;
    quick_screenshot(*t);
    EXPECT_EQ(fs::file_size(folder.path / numbered(1)), bmp_file_size);
    // The first call took 01, so filling 02 to 99 leaves no name; the second call's failure must
    // stay as silent as the first call's success.
    take(2, 99);
    quick_screenshot(*t);
    EXPECT_TRUE(t.host.message_boxes.empty());
    EXPECT_FALSE(t->paused);
}

// An installed copy's Pictures folder may not be there before its first screenshot.
TEST_F(Screenshot, QuickMakesAMissingScreenshotFolder) {
    const char separator = folder.with_separator().back();
    // Two levels are missing, so making only the last folder would fail. The separator at the end
    // matters because the file name is appended to this string directly.
    t->screenshot_folder = (folder.path / "Pictures" / "new").string() + separator;
    quick_screenshot(*t);
    EXPECT_EQ(fs::file_size(t->screenshot_folder + numbered(1)), bmp_file_size);
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_saved);
}

TEST_F(Screenshot, QuickIntoAFolderThatCannotBeWrittenReportsTheError) {
    // A plain file stands where the folder should be, so opening a name beneath it fails with
    // ENOTDIR, whose system text follows the path in the box.
    test::write_bytes(folder.path / "plain", {1});
    use_places(*t, places_in((folder.path / "plain").string() + folder.with_separator().back()));
    quick_screenshot(*t);
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text,
              t->program_folder + numbered(1) + "\n" + std::strerror(ENOTDIR));
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_error);
    EXPECT_EQ(folder_entries(folder.path).size(), 1u);
    EXPECT_FALSE(t->paused);
}

// The chooser makes the chosen folder current and leaves the bare name: the test stands in
// for it by working in the folder.
class ScreenshotDialog : public Screenshot {
  protected:
    // Taken when the fixture is constructed, before SetUp changes the directory. The current
    // directory belongs to the whole process, so TearDown must put it back for later tests.
    fs::path old_directory = fs::current_path();
    void SetUp() override {
        Screenshot::SetUp();
        fs::current_path(folder.path);
        t.host.file_answers.push_back((folder.path / "shot.bmp").string());
    }
    void TearDown() override { fs::current_path(old_directory); }
};

TEST_F(ScreenshotDialog, WritesTheChosenFileAndNamesItWithoutPausing) {
    screenshot_dialog(*t);
    EXPECT_EQ(fs::file_size(folder.path / "shot.bmp"), bmp_file_size);
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text, "shot.bmp");
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_saved);
    EXPECT_TRUE(t.host.pause_marks.empty());
}

TEST_F(ScreenshotDialog, CancelWritesAndShowsNothing) {
    // Replaces the answer queued by SetUp; an empty optional stands for a cancelled chooser.
    t.host.file_answers = {std::nullopt};
    screenshot_dialog(*t);
    EXPECT_TRUE(folder_entries(folder.path).empty());
    EXPECT_TRUE(t.host.message_boxes.empty());
}

TEST_F(ScreenshotDialog, AFileThatCannotBeWrittenIsReportedAsAnError) {
    fs::create_directory(folder.path / "shot.bmp");
    screenshot_dialog(*t);
    EXPECT_TRUE(fs::is_directory(folder.path / "shot.bmp"));
    ASSERT_EQ(t.host.message_boxes.size(), 1u);
    EXPECT_EQ(t.host.message_boxes[0].text, "shot.bmp\nit is a folder");
    EXPECT_EQ(t.host.message_boxes[0].title_row, MessageRow::screenshot_error);
}

TEST(PictureFormat, ComesFromTheExtensionInEitherCase) {
    // Only what follows the last dot of the last path component counts, so dir.png/a.Bmp is bmp
    // and a.png.txt is nothing. A name without a dot falls back to bmp, but a bare dot at the end
    // is refused.
    const std::pair<const char*, std::optional<PictureFormat>> cases[] = {
        {"a.png", PictureFormat::png},       {"A.PNG", PictureFormat::png},
        {"a.bmp", PictureFormat::bmp},       {"dir.png/a.Bmp", PictureFormat::bmp},
        {"/dev/stdout", PictureFormat::bmp}, {"a.jpg", std::nullopt},
        {"a.png.txt", std::nullopt},         {"a.", std::nullopt},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(picture_format(name), format) << name;
}

TEST_F(ScreenshotDialog, SaveAsWritesThePictureTheNameAsksFor) {
    // A BMP stores its file size low byte first after the letters BM, so 0x0BC436 begins 0x36,
    // 0xC4.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"s.png", {0x89, 'P', 'N', 'G'}}, {"s.BMP", {'B', 'M', 0x36, 0xC4}}, // 0x0BC436 bytes
    };
    t.host.file_answers.clear();
    for (const auto& [name, start] : cases) {
        t.host.file_answers.push_back((folder.path / name).string());
        screenshot_save_as(*t);
        const std::vector<uint8_t> bytes = file_bytes(folder.path / name);
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), start) << name;
        EXPECT_EQ(t.host.message_boxes.back().title_row, MessageRow::screenshot_saved);
    }
    EXPECT_EQ(t.host.file_requests.back().kind, FileKind::Picture);
    EXPECT_EQ(file_bytes(folder.path / "s.png"), png_bytes(t->frame));

    // An extension with no format must not fall back to a default: no file appears, and the error
    // text mentions .png.
    t.host.file_answers.push_back((folder.path / "s.jpg").string());
    screenshot_save_as(*t);
    EXPECT_FALSE(fs::exists(folder.path / "s.jpg"));
    EXPECT_EQ(t.host.message_boxes.back().title_row, MessageRow::screenshot_error);
    EXPECT_NE(t.host.message_boxes.back().text.find(".png"), std::string::npos);
}

// The second character set as Unicode, trailing blanks trimmed; the copy is what the runner's
// --screen prints.
TEST(CopyScreen, GivesTheScreenAsUnicodeText) {
    test::BasicSession s;
    // The two blanks printed last must vanish, so the row ends right after U+2588; the codes 97,
    // 112 and 192 become U+2598, U+2500 and U+2588.
    s.type("CLS\nPRINT \"AB\";CHR$(97);CHR$(112);CHR$(192);\"  \"\n");
    copy_screen_text(s.machine());
    const std::string& copied = s.host().clipboard;
    EXPECT_EQ(copied, screen_text_utf8(s.machine()));
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), screen_rows);
    EXPECT_NE(copied.find("\nAB\u2598\u2500\u2588\n"), std::string::npos) << copied;
    copy_screenshot(s.machine());
    EXPECT_EQ(s.host().clipboard_images, 1);
}

} // namespace
} // namespace tolvex
