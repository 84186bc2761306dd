// The options file beside the settings file: what is saved is read back, a missing file is
// the computer's defaults, anything else that cannot be used is the defaults with a warning,
// and the settings file never changes for it.
#include "app/file_places.h"
#include "app/options_file.h"
#include "app/settings_file.h"
#include "harness/file_bytes.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TempFolder;
using test::TestMachine;

class OptionsFile : public testing::Test {
  protected:
    TestMachine t;
    TempFolder folder;
    std::filesystem::path file = folder.path / options_file_name;
    OptionsFile() {
        use_places(*t, places_in(folder.with_separator()));
        t->option_defaults.keyboard_mode = KeyboardMode::by_character;
    }
    void write(const std::string& text) { test::write_bytes(file, {text.begin(), text.end()}); }
};

TEST_F(OptionsFile, WhatIsSavedIsReadBack) {
    const OptionsFileContent contents[] = {
        {{KeyboardMode::proteus_keys, PictureShape::square_pixels, false, PrinterLineEnd::as_sent},
         {}},
        {{KeyboardMode::by_character, PictureShape::television, true, PrinterLineEnd::host},
         {{RecentKind::tape, "/k7/a b.k7"}, {RecentKind::state, "/s/=:x.tvs"}}},
        {{KeyboardMode::proteus_keys, PictureShape::fill_window, true, PrinterLineEnd::as_sent},
         {{RecentKind::text, "C:\\listing.txt"}}},
    };
    for (const OptionsFileContent& content : contents) {
        t->options = content.options;
        t->recent_files = content.recent_files;
        ASSERT_TRUE(options_save(*t));
        t->options = {};
        t->recent_files.clear();
        options_load(*t);
        EXPECT_TRUE((OptionsFileContent{t->options, t->recent_files}) == content)
            << options_text(content);
    }
    EXPECT_TRUE(t.host.warnings.empty());
}

// A recent file whose name takes two lines is left out rather than read back as another;
// the list keeps its newest eight.
TEST_F(OptionsFile, RecentFilesAreEightPathsOfOneLine) {
    for (int i = 0; i < 10; ++i) t->recent_files.push_back({RecentKind::tape, std::to_string(i)});
    t->recent_files[1].path = "two\nlines";
    ASSERT_TRUE(options_save(*t));
    options_load(*t);
    ASSERT_EQ(t->recent_files.size(), recent_files_kept);
    EXPECT_EQ(t->recent_files[0].path, "0");
    EXPECT_EQ(t->recent_files[1].path, "2");
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(OptionsFile, AMissingFileGivesTheDefaultsWithoutAWord) {
    options_load(*t);
    EXPECT_EQ(t->options.keyboard_mode, KeyboardMode::by_character);
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(OptionsFile, AFileThatCannotBeUsedGivesTheDefaultsAndAWarning) {
    const std::string unusable[] = {
        "",                                             // emptied
        "TOLVEX opt",                                   // cut short
        "TOLVEX options 1\nkeyboard=qwerty\n",          // a value it cannot have
        "TOLVEX options 0\nkeyboard=proteus\n",         // no version
        "TOLVEX options 1\nkeyboard\n",                 // no value
        "TOLVEX options 1\npicture=round\n",            // a shape it cannot have
        "TOLVEX options 1\nrecent=disk:/a.k7\n",        // a kind of file it does not keep
        "TOLVEX options 1\nrecent=tape:\n",             // no path
        std::string("\x02\x00\x01\x01\x03\xe8", 6),     // the settings file's bytes
        "TOLVEX options 1\n" + std::string(50000, 'x'), // larger than any options file
    };
    for (const std::string& text : unusable) {
        write(text);
        t->options.keyboard_mode = KeyboardMode::proteus_keys;
        t.host.warnings.clear();
        options_load(*t);
        EXPECT_EQ(t->options.keyboard_mode, KeyboardMode::by_character) << text;
        EXPECT_EQ(t.host.warning_count(MessageRow::options_file_unusable), 1) << text;
    }
}

// What a later version may add is passed over; CR LF line ends are read as well.
TEST_F(OptionsFile, OptionsOfALaterVersionArePassedOver) {
    write("TOLVEX options 3\r\nscreen=green\r\nkeyboard=proteus\r\n");
    options_load(*t);
    EXPECT_EQ(t->options.keyboard_mode, KeyboardMode::proteus_keys);
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(OptionsFile, TheSettingsFileStaysByteForByte) {
    ASSERT_TRUE(settings_save(*t));
    const auto settings = test::file_bytes(folder.path / settings_file_name);
    t->options.keyboard_mode = KeyboardMode::by_character;
    ASSERT_TRUE(options_save(*t));
    ASSERT_TRUE(settings_save(*t));
    EXPECT_EQ(test::file_bytes(folder.path / settings_file_name), settings);
    EXPECT_EQ(settings.size(), 17u); // the record and the empty tape path's NUL
    EXPECT_EQ(test::file_bytes(file).size(), options_text({t->options, {}}).size());
}

} // namespace
} // namespace tolvex
