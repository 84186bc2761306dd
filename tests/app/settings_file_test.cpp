/*
 * Checks that settings survive the trip to tolvex.ini and back, and what remains after a bad file
 * or a failed write. The file is a 16-byte record followed by NUL-terminated strings, the first of
 * which is the tape's path. Load tests write bytes, run the load and look at the settings, the
 * tape and the host's count of about boxes: a file unusable as a whole raises that box, while a
 * single field out of range silently keeps its default. Save tests compare the bytes written, with
 * a file size limit standing in for a full disk.
 */
#include "app/options_file.h"
#include "app/settings_file.h"
#include "app/settings_startup.h"
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::folder_entries;
using test::TempFolder;
using test::TestMachine;
using test::write_bytes;
using Bytes = std::vector<uint8_t>;

const std::string S(1, static_cast<char>(fs::path::preferred_separator));

// The record of the default settings, with the tape write-protected.
Bytes default_record() {
    // Byte 0 must be 2. Then come language, RAM choice, a flag byte, speed, BASIC, zoom width,
    // zoom height, break address, dump address and cursor. Speed, zooms and addresses take two
    // bytes, high byte first: 0x03, 0xE8 is 1000 and 0xF0, 0x00 is 0xF000. In the flag byte 0x01
    // is the tape's write protection.
    return {2, 0, 1, 0x01, 0x03, 0xE8, 1, 0, 100, 0, 100, 0, 0, 0xF0, 0x00, 1};
}

// Lets a test spell a file as a record plus text. The record must come first, and NULs held in the
// string are appended like other bytes.
Bytes operator+(Bytes a, const std::string& text) {
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

class SettingsFile : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;
    fs::path file = folder.path / "tolvex.ini";

    void SetUp() override { use_places(*t, places_in(folder.with_separator())); }
    void load(const Bytes& bytes) {
        write_bytes(file, bytes);
        settings_load(*t);
    }
};

// The bytes overwrite the default record from the offset on, and must not run past its end. The
// reader turns its field into an int, so that enums, flags and numbers share one table.
struct FieldCase {
    const char* what;
    int offset;
    Bytes bytes;
    int (*field)(const Machine&);
    int expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.what;
}

int language(const Machine& m) {
    return static_cast<int>(m.settings.language);
}
int ram(const Machine& m) {
    return static_cast<int>(m.settings.ram_choice);
}
int protect(const Machine& m) {
    return m.tape.tape_write_protect ? 1 : 0;
}
int stop(const Machine& m) {
    return m.settings.stop_on_invalid ? 1 : 0;
}
int spare(const Machine& m) {
    return m.settings.spare_flag ? 1 : 0;
}
int speed(const Machine& m) {
    return m.settings.speed_khz;
}
int basic(const Machine& m) {
    return static_cast<int>(m.settings.basic_rom);
}
int zoom_w(const Machine& m) {
    return m.settings.zoom_width;
}
int zoom_h(const Machine& m) {
    return m.settings.zoom_height;
}
int break_at(const Machine& m) {
    return m.settings.break_address;
}
int dump_at(const Machine& m) {
    return m.settings.dump_address;
}
int cursor(const Machine& m) {
    return m.settings.show_cursor;
}

class SettingsField : public SettingsFile, public testing::WithParamInterface<FieldCase> {};

TEST_P(SettingsField, IsTakenInRangeAndKeepsItsDefaultOutside) {
    const FieldCase c = GetParam();
    Bytes record = default_record();
    std::copy(c.bytes.begin(), c.bytes.end(), record.begin() + c.offset);
    load(record);
    EXPECT_EQ(c.field(*t), c.expected);
    EXPECT_EQ(t.host.about_boxes, 0);
}

// Ranges are tried at their edges: 0x0063 is 99 and falls back to 1000, while 0x0064 is 100 and is
// taken; 0x270F is 9999 and is taken, 0x2710 is not. Flag byte 0x19 sets the three bits in use and
// 0xE6 is its complement, so the other bits must have no effect on them.
INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsField,
    testing::Values(FieldCase{"English", 1, {1}, language, 1},
                    FieldCase{"language 2", 1, {2}, language, 0}, FieldCase{"16K", 2, {0}, ram, 0},
                    FieldCase{"48K", 2, {2}, ram, 2}, FieldCase{"RAM 3", 2, {3}, ram, 1},
                    FieldCase{"flags 0x19 protect", 3, {0x19}, protect, 1},
                    FieldCase{"flags 0x19 stop", 3, {0x19}, stop, 1},
                    FieldCase{"flags 0x19 spare", 3, {0x19}, spare, 1},
                    FieldCase{"flags 0xE6 protect", 3, {0xE6}, protect, 0},
                    FieldCase{"flags 0xE6 stop", 3, {0xE6}, stop, 0},
                    FieldCase{"flags 0xE6 spare", 3, {0xE6}, spare, 0},
                    FieldCase{"speed 99", 4, {0x00, 0x63}, speed, 1000},
                    FieldCase{"speed 100", 4, {0x00, 0x64}, speed, 100},
                    FieldCase{"speed 9999", 4, {0x27, 0x0F}, speed, 9999},
                    FieldCase{"speed 10000", 4, {0x27, 0x10}, speed, 1000},
                    FieldCase{"BASIC 8K", 6, {0}, basic, 0}, FieldCase{"BASIC 2", 6, {2}, basic, 1},
                    FieldCase{"zoom width 0", 7, {0x00, 0x00}, zoom_w, 100},
                    FieldCase{"zoom width 1", 7, {0x00, 0x01}, zoom_w, 1},
                    FieldCase{"zoom width 999", 7, {0x03, 0xE7}, zoom_w, 999},
                    FieldCase{"zoom width 1000", 7, {0x03, 0xE8}, zoom_w, 100},
                    FieldCase{"zoom height 0", 9, {0x00, 0x00}, zoom_h, 100},
                    FieldCase{"zoom height 999", 9, {0x03, 0xE7}, zoom_h, 999},
                    FieldCase{"zoom height 1000", 9, {0x03, 0xE8}, zoom_h, 100},
                    FieldCase{"break 0xFFFF", 11, {0xFF, 0xFF}, break_at, 0xFFFF},
                    FieldCase{"dump 0xF000", 13, {0xF0, 0x00}, dump_at, 0xF000},
                    FieldCase{"dump 0x1234", 13, {0x12, 0x34}, dump_at, 0x1234},
                    FieldCase{"no cursor", 15, {0}, cursor, 0},
                    FieldCase{"cursor 2", 15, {2}, cursor, 1}));

TEST_F(SettingsFile, EveryFieldOutOfRangeLeavesTheDefaultsAndTakesTheRest) {
    // Language 7, RAM 9, speed 0xFFFF, BASIC 5, zoom 0x7FFF by 0 and cursor 9 are refused. The
    // flag byte 0x00 and both addresses are in range and taken, which is why the write protection
    // ends up off.
    load({2, 7, 9, 0x00, 0xFF, 0xFF, 5, 0x7F, 0xFF, 0x00, 0x00, 0xAB, 0xCD, 0x00, 0x10, 9});
    Settings expected;
    expected.break_address = 0xABCD;
    expected.dump_address = 0x0010;
    EXPECT_EQ(t->settings, expected);
    EXPECT_FALSE(t->tape.tape_write_protect);
    EXPECT_EQ(t.host.about_boxes, 0);
}

TEST_F(SettingsFile, AnUnusableFileShowsTheAboutBoxAndChangesNothing) {
    // Empty, one byte short, and a first byte of 1 or 3 where 2 is needed; the last is refused
    // although a whole record and a path are there.
    const Bytes bad_files[] = {
        {},
        [] {
            Bytes b = default_record();
            b.pop_back();
            return b;
        }(),
        [] {
            Bytes b = default_record();
            b[0] = 1;
            return b;
        }(),
        [] {
            Bytes b = default_record();
            b[0] = 3;
            return b;
        }() +
            S + "k7" + S + "a.k7",
    };
    int expected_boxes = 0;
    for (const Bytes& bytes : bad_files) {
        t->settings = Settings{};
        // Telltale values: a usable file replaces the tape's path, even with an empty name, so
        // finding these afterwards shows that the load left the tape alone.
        t->tape.tape_folder = "kept folder";
        t->tape.tape_name = "kept.k7";
        load(bytes);
        EXPECT_EQ(t.host.about_boxes, ++expected_boxes) << bytes.size() << " bytes";
        EXPECT_EQ(t->settings, Settings{});
        EXPECT_EQ(t->tape.tape_folder, "kept folder");
        EXPECT_EQ(t->tape.tape_name, "kept.k7");
    }
    fs::remove(file);
    settings_load(*t);
    EXPECT_EQ(t.host.about_boxes, ++expected_boxes) << "missing";
    fs::create_directory(file);
    settings_load(*t);
    EXPECT_EQ(t.host.about_boxes, ++expected_boxes) << "a folder";
    EXPECT_EQ(t->settings, Settings{});
}

struct PathCase {
    const char* what;
    std::string strings; // what follows the record
    std::string folder;  // expected tape_folder; "" means the program folder
    std::string name;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.what;
}

class SettingsTapePath : public SettingsFile, public testing::WithParamInterface<PathCase> {};

TEST_P(SettingsTapePath, TheFirstStringNamesTheTape) {
    const PathCase c = GetParam();
    t->tape.tape_folder = "old folder";
    t->tape.tape_name = "old.k7";
    load(default_record() + c.strings);
    EXPECT_EQ(t->tape.tape_folder, c.folder.empty() ? t->program_folder : c.folder);
    EXPECT_EQ(t->tape.tape_name, c.name);
    EXPECT_EQ(t.host.about_boxes, 0);
}

// With a separator in front this makes 259 characters, the longest path that is kept whole.
const std::string long_name(258, 'a');

// The path is split after its last separator, which stays with the folder: /a/1.k7 becomes /a/ and
// 1.k7. A string without a separator counts as no path, giving the program folder and an empty
// name. A missing final NUL is accepted.
INSTANTIATE_TEST_SUITE_P(
    Strings, SettingsTapePath,
    testing::Values(
        PathCase{"nothing after the record", "", "", ""},
        PathCase{"one path", S + "k7" + S + "game.k7" + std::string(1, '\0'), S + "k7" + S,
                 "game.k7"},
        PathCase{"no terminating NUL", S + "k7" + S + "game.k7", S + "k7" + S, "game.k7"},
        PathCase{"no separator", std::string("game.k7") + '\0', "", ""},
        PathCase{"three paths, the others ignored",
                 S + "a" + S + "1.k7" + '\0' + S + "b" + S + "2.k7" + '\0' + S + "c" + S + "3.k7",
                 S + "a" + S, "1.k7"},
        // Cut at 259 characters; what follows is read as the next strings and ignored.
        PathCase{"thousands of bytes without NUL", S + std::string(5000, 'a'), S, long_name},
        PathCase{"259 characters, then a NUL and another path",
                 S + long_name + '\0' + S + "x" + S + "y.k7", S, long_name}));

TEST_F(SettingsFile, SaveWritesTheRecordHighByteFirstAndTheTapePath) {
    Settings& s = t->settings;
    s.language = Language::English;
    s.ram_choice = RamChoice::k16;
    s.basic_rom = BasicRom::basic8k;
    s.speed_khz = 2345;
    s.stop_on_invalid = true;
    s.show_cursor = false;
    s.zoom_width = 250;
    s.zoom_height = 75;
    s.break_address = 0xBEEF;
    s.dump_address = 0x1234;
    s.spare_flag = 1;
    t->tape.tape_write_protect = false;
    t->tape.tape_folder = S + "k7" + S;
    t->tape.tape_name = "game.k7";

    ASSERT_TRUE(settings_save(*t));
    // Speed 2345 is 0x0929, zoom 250 by 75 is 0x00FA and 0x004B. The flag byte 0x18 holds the stop
    // and spare bits, with 0x01 clear because the tape is not write-protected.
    const Bytes record{2,    1,    0,    0x18, 0x09, 0x29, 0,    0x00,
                       0xFA, 0x00, 0x4B, 0xBE, 0xEF, 0x12, 0x34, 0};
    EXPECT_EQ(file_bytes(file), record + S + "k7" + S + "game.k7" + std::string(1, '\0'));

    // A second machine has not been given these values, so what it shows must have come from the
    // file.
    TestMachine again;
    use_places(*again, places_in(folder.with_separator()));
    settings_load(*again);
    EXPECT_EQ(again->settings, t->settings);
    EXPECT_FALSE(again->tape.tape_write_protect);
    EXPECT_EQ(again->tape.tape_folder, t->tape.tape_folder);
    EXPECT_EQ(again->tape.tape_name, "game.k7");
    EXPECT_EQ(again.host.about_boxes, 0);
}

TEST_F(SettingsFile, SaveWithoutATapeWritesTheFolderAlone) {
    t->tape.tape_folder = S + "k7" + S;
    ASSERT_TRUE(settings_save(*t));
    // The NUL is built as a one-character string because a literal converted to a string would end
    // at it.
    EXPECT_EQ(file_bytes(file), default_record() + S + "k7" + S + std::string(1, '\0'));
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFile) {
    const Bytes old_file = default_record() + S + "k7" + S + "old.k7" + std::string(1, '\0');
    write_bytes(file, old_file);
    t->settings.speed_khz = 5000;
    t->tape.tape_name = std::string(200, 'n');
    {
        // The 16-byte record fits into 20 bytes but the path does not, so the write fails partway.
        // The block bounds the limit's lifetime, so the files are read back without it.
        test::FileSizeLimit full_disk(20);
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        EXPECT_FALSE(settings_save(*t));
    }
    EXPECT_EQ(file_bytes(file), old_file);
    EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"tolvex.ini"});
}

// A full disk at every byte of the new file: the old settings stay whole until a save can
// write the new ones whole.
TEST_F(SettingsFile, ASaveCutShortAtAnyByteKeepsTheOldFile) {
    const Bytes old_file = default_record() + S + "k7" + S + "old.k7" + std::string(1, '\0');
    t->settings.language = Language::English;
    t->tape.tape_folder = S + "tapes" + S;
    t->tape.tape_name = "a longer name than before.k7";
    Bytes new_file = default_record() + t->tape.tape_folder + t->tape.tape_name;
    new_file[1] = 1;
    new_file.push_back(0);
    // With one-character separators the new file is 16 + 7 + 28 + 1 = 52 bytes, so limits 0 to 51
    // must fail and only 52 lets the save through at once.
    for (std::size_t limit = 0; limit <= new_file.size(); ++limit) {
        write_bytes(file, old_file);
        {
            test::FileSizeLimit full_disk(limit);
            if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
            const bool saved = static_cast<bool>(settings_save(*t));
            EXPECT_EQ(saved, limit == new_file.size()) << limit;
            if (!saved) {
                EXPECT_EQ(file_bytes(file), old_file) << limit;
                EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"tolvex.ini"});
                // With room again the very next save must work, so a failed one may leave nothing
                // that blocks it.
                full_disk.lift();
                EXPECT_TRUE(settings_save(*t)) << limit;
            }
        }
        EXPECT_EQ(file_bytes(file), new_file) << limit;
    }
}

TEST_F(SettingsFile, SaveFailsWhereTheFileCannotBe) {
    write_bytes(folder.path / "plain", {1});
    fs::create_directory(folder.path / "sub");
    fs::create_directory(folder.path / "sub" / "tolvex.ini");
    // In turn: a plain file used as a folder, a folder that does not exist, and a folder in which
    // the settings file's own name is taken by a folder.
    for (const fs::path& where :
         {folder.path / "plain", folder.path / "missing", folder.path / "sub"}) {
        use_places(*t, places_in(where.string() + S));
        EXPECT_FALSE(settings_save(*t)) << where;
    }
    EXPECT_TRUE(fs::is_directory(folder.path / "sub" / "tolvex.ini"));
}

// Both files' names are the program's own, in a folder that others may write: a link put there
// is never written through, and a pipe is neither waited on when read nor written.
TEST_F(SettingsFile, ALinkOrAPipeAtEitherFileIsRefusedWithoutWaiting) {
    const fs::path victim = folder.path / "victim";
    write_bytes(victim, {'v'});
    const fs::path options = folder.path / options_file_name;
    for (const fs::path& name : {file, options}) fs::create_symlink(victim, name);
    const WriteResult settings = settings_save(*t);
    EXPECT_NE(settings.error.find(victim.string()), std::string::npos) << settings.error;
    EXPECT_FALSE(options_save(*t));
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});

    for (const fs::path& name : {file, options}) {
        // Removes the link itself, not the file it points to; the name must be free or mkfifo
        // fails.
        fs::remove(name);
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    }
    // Opening a pipe for reading normally blocks until a writer appears. None does here, so a load
    // that waited would hang the test.
    settings_load(*t);
    EXPECT_EQ(t.host.about_boxes, 1); // as a file that cannot be read
    options_load(*t);
    EXPECT_EQ(t.host.warning_count(MessageRow::options_file_unusable), 1);
    EXPECT_FALSE(settings_save(*t));
    EXPECT_FALSE(options_save(*t));
    // A save that renamed a new file over the name would leave no pipe here.
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_TRUE(fs::is_fifo(options));
}

TEST(SettingsDefaults, ResetEveryFieldButTheSpareFlag) {
    TestMachine t;
    t->settings.speed_khz = 200;
    t->settings.language = Language::English;
    t->settings.spare_flag = 1;
    t->tape.tape_write_protect = false;
    settings_defaults(*t);
    Settings expected;
    expected.spare_flag = 1;
    EXPECT_EQ(t->settings, expected);
    // Write protection is kept with the tape, not in Settings, so the comparison above cannot
    // cover it.
    EXPECT_TRUE(t->tape.tape_write_protect);
}

// Sets no places, because settings_startup receives them as an argument and must put them into the
// machine itself.
class SettingsStartup : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;
};

TEST_F(SettingsStartup, LoadsTheFileOfItsPlaces) {
    write_bytes(folder.path / "tolvex.ini", [] {
        Bytes b = default_record();
        b[1] = 1;
        return b;
    }() + S + "k7" + S + "game.k7");
    t->tape.tape_name = "from before.k7";
    t->settings.speed_khz = 200;
    settings_startup(*t, places_in(folder.with_separator()));
    EXPECT_EQ(t->program_folder, folder.with_separator());
    EXPECT_EQ(t->settings.language, Language::English);
    EXPECT_EQ(t->settings.speed_khz, 1000);
    EXPECT_EQ(t->tape.tape_name, "game.k7");
    EXPECT_EQ(t.host.about_boxes, 0);
    EXPECT_EQ(t.host.main_text_updates, 1);
}

// A bare settings_load leaves the tape's name alone when the file is missing; startup clears it,
// so no tape carries over from before.
TEST_F(SettingsStartup, WithoutAFileShowsTheAboutBoxAndForgetsTheTape) {
    t->tape.tape_name = "from before.k7";
    settings_startup(*t, places_in(folder.with_separator()));
    EXPECT_EQ(t->settings, Settings{});
    EXPECT_TRUE(t->tape.tape_name.empty());
    EXPECT_EQ(t.host.about_boxes, 1);
    EXPECT_EQ(t.host.main_text_updates, 1);
}

} // namespace
} // namespace tolvex
