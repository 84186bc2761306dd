// Where the files go: the working folder of a copy that may write its own folder, the user's
// folders of an installed one, and the settings an earlier version left in the working folder.
#include "app/file_places.h"
#include "app/options_file.h"
#include "app/release.h"
#include "app/settings_file.h"
#include "app/settings_startup.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::TempFolder;
using test::TestMachine;
using test::write_bytes;

const std::string S(1, static_cast<char>(fs::path::preferred_separator));
// The name of the program's own subfolder within the user's configuration and data folders.
const std::string id(application_id());

// A run started from the folder `working`, the program lying in `program`.
class Places : public testing::Test {
  protected:
    TempFolder root;
    // Read while the fixture is being built, before SetUp changes the current folder.
    fs::path old_directory = fs::current_path();
    fs::path working = root.path / "working";
    fs::path program = root.path / "bin";
    // These three folders are named here but not created, so a test can tell whether the code
    // under test made them.
    UserFolders user{(root.path / "config").string() + S, (root.path / "share").string() + S,
                     (root.path / "Pictures").string() + S};

    void SetUp() override {
        fs::create_directory(working);
        fs::create_directory(program);
        fs::current_path(working);
    }
    // Runs before `root` is destroyed, so the process no longer stands inside the temporary folder
    // by then.
    void TearDown() override { fs::current_path(old_directory); }
    // Asks the system instead of using `working`, because the current path comes back with
    // symbolic links resolved and could differ in spelling from the path that was set.
    std::string here() const { return fs::current_path().string() + S; }
};

enum class Folder { writable, read_only, missing };

struct PlaceCase {
    const char* what;
    Folder program_folder;
    Folder working_folder;
    bool user_folders_asked;
    bool pictures_named;
    bool in_working_folder; // else in the user's folders
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

// Places already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class PlaceRule : public Places, public testing::WithParamInterface<PlaceCase> {
  protected:
    // Gives the owner full rights again, as nothing can be removed from inside a read-only folder.
    // The check for existence is for the case that deleted the program folder.
    void TearDown() override {
        for (const fs::path& f : {working, program})
            if (fs::exists(f)) fs::permissions(f, fs::perms::owner_all);
        Places::TearDown();
    }
    // A writable folder is left as SetUp made it. fs::remove is enough for a missing one because
    // the folder is still empty, and the read-only state keeps the execute bit so that the folder
    // can still be entered.
    void make(const fs::path& folder, Folder state) {
        if (state == Folder::missing) fs::remove(folder);
        if (state == Folder::read_only)
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
};

TEST_P(PlaceRule, KeepsTheFilesWhereTheCopyMayAndShould) {
    const PlaceCase c = GetParam();
    // Permission bits do not hold root back, so a read-only folder would count as writable and the
    // expected places would be wrong.
    if ((c.program_folder == Folder::read_only || c.working_folder == Folder::read_only) &&
        geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only folder";
    const std::string working_folder = here();
    make(program, c.program_folder);
    make(working, c.working_folder);
    // An empty path stands for a user without a Pictures folder.
    if (!c.pictures_named) user.pictures.clear();

    const FilePlaces places = file_places(program.string(), c.user_folders_asked, user);
    if (c.in_working_folder) {
        EXPECT_EQ(places.program_folder, working_folder);
        EXPECT_EQ(places.settings_folder, working_folder);
        EXPECT_EQ(places.screenshot_folder, working_folder);
        EXPECT_EQ(places.earlier_settings_folder, "");
        EXPECT_FALSE(places.in_user_folders);
        return;
    }
    const std::string data = user.data + id + S;
    EXPECT_EQ(places.program_folder, data);
    EXPECT_EQ(places.settings_folder, user.config + id + S);
    // Without a Pictures folder, screenshots go to the same folder as the program's data.
    EXPECT_EQ(places.screenshot_folder, c.pictures_named ? user.pictures : data);
    EXPECT_EQ(places.earlier_settings_folder, working_folder);
    EXPECT_TRUE(places.in_user_folders);
}

// The working folder is used only if it and the program folder can both be written and nobody
// asked for the user's folders. The first case meets all three conditions; the others break at
// least one of them.
INSTANTIATE_TEST_SUITE_P(
    Copies, PlaceRule,
    testing::Values(PlaceCase{"portable", Folder::writable, Folder::writable, false, true, true},
                    PlaceCase{"portable, asked for the user's folders", Folder::writable,
                              Folder::writable, true, true, false},
                    PlaceCase{"installed", Folder::read_only, Folder::writable, false, true, false},
                    PlaceCase{"program folder gone", Folder::missing, Folder::writable, false, true,
                              false},
                    PlaceCase{"started from a read-only folder", Folder::writable,
                              Folder::read_only, false, true, false},
                    PlaceCase{"installed, no Pictures folder", Folder::read_only, Folder::writable,
                              false, false, false},
                    PlaceCase{"asked, no Pictures folder", Folder::writable, Folder::writable, true,
                              false, false}));

// The settings that an earlier version kept in the working folder, and their options.
class CarryOver : public Places {
  protected:
    // use_places comes before the saves, since it directs them to the working folder. The bytes of
    // both files are kept to show later that nobody has touched them.
    void SetUp() override {
        Places::SetUp();
        TestMachine earlier;
        use_places(*earlier, places_in(here()));
        earlier->settings.language = Language::English;
        earlier->settings.speed_khz = 2500;
        earlier->recent_files = {{RecentKind::tape, "/k7/game.k7"}};
        settings_save(*earlier);
        options_save(*earlier);
        old_settings = file_bytes(working / "tolvex.ini");
        old_options = file_bytes(working / "tolvex-options.ini");
    }
    std::vector<uint8_t> old_settings, old_options;
};

TEST_F(CarryOver, AnInstalledCopyReadsThemOnceAndLeavesThemThere) {
    TestMachine t;
    // The user's folders do not exist yet, so the values checked below can only come from the
    // working folder, which is still the current one.
    settings_startup(*t, user_folder_places(user));
    EXPECT_EQ(t.host.about_boxes, 0);
    EXPECT_EQ(t->settings.language, Language::English);
    EXPECT_EQ(t->settings.speed_khz, 2500);
    EXPECT_EQ(t->recent_files.size(), 1u);
    // Made for the shut-down's save, open to the user alone; the Pictures folder waits for a
    // screenshot.
    const fs::path settings_folder = root.path / "config" / id;
    for (const fs::path& made : {settings_folder, root.path / "share" / id})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_FALSE(fs::exists(user.pictures));

    // A changed speed makes the new settings differ from the old file, so a save to the wrong
    // folder would show up.
    t->settings.speed_khz = 3000;
    ASSERT_TRUE(settings_save(*t));
    ASSERT_TRUE(options_save(*t));
    EXPECT_EQ(file_bytes(working / "tolvex.ini"), old_settings);
    EXPECT_EQ(file_bytes(working / "tolvex-options.ini"), old_options);
    // The options were carried over and not changed since, so the new file matches the old one
    // byte for byte.
    EXPECT_EQ(file_bytes(settings_folder / "tolvex-options.ini"), old_options);

    // From now on the settings folder's own files are read, not the earlier ones.
    TestMachine next;
    // Both places now hold settings: 3000 in the user's folder and 2500 in the working folder.
    // Reading 3000 proves which one wins.
    settings_startup(*next, user_folder_places(user));
    EXPECT_EQ(next->settings.speed_khz, 3000);
    EXPECT_EQ(next->settings_folder, settings_folder.string() + S);
}

} // namespace
} // namespace tolvex
