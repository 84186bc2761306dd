// The options file beside the settings file: what is saved is read back, a missing file is
// the computer's defaults, anything else that cannot be used is the defaults with a warning,
// and the settings file never changes for it.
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
        t->program_folder = folder.with_separator();
        t->option_defaults.keyboard_mode = KeyboardMode::by_character;
    }
    void write(const std::string& text) { test::write_bytes(file, {text.begin(), text.end()}); }
};

TEST_F(OptionsFile, WhatIsSavedIsReadBack) {
    for (const KeyboardMode mode : {KeyboardMode::proteus_keys, KeyboardMode::by_character}) {
        t->options.keyboard_mode = mode;
        ASSERT_TRUE(options_save(*t));
        t->options = {};
        options_load(*t);
        EXPECT_EQ(t->options.keyboard_mode, mode);
    }
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(OptionsFile, AMissingFileGivesTheDefaultsWithoutAWord) {
    options_load(*t);
    EXPECT_EQ(t->options.keyboard_mode, KeyboardMode::by_character);
    EXPECT_TRUE(t.host.warnings.empty());
}

TEST_F(OptionsFile, AFileThatCannotBeUsedGivesTheDefaultsAndAWarning) {
    const std::string unusable[] = {
        "",                                            // emptied
        "TOLVEX opt",                                  // cut short
        "TOLVEX options 1\nkeyboard=qwerty\n",         // a value it cannot have
        "TOLVEX options 0\nkeyboard=proteus\n",        // no version
        "TOLVEX options 1\nkeyboard\n",                // no value
        std::string("\x02\x00\x01\x01\x03\xe8", 6),    // the settings file's bytes
        "TOLVEX options 1\n" + std::string(5000, 'x'), // larger than any options file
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
    EXPECT_EQ(test::file_bytes(file).size(), options_text(t->options).size());
}

} // namespace
} // namespace tolvex
