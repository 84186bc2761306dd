/*
 * Checks that replacing a file is all or nothing: success leaves the new bytes in full, failure
 * leaves the old ones, and no stray entry stays in the folder. A full disk is imitated by a file
 * size limit, set once the old content is in place. Both the one-call form and the stream form,
 * which ends in commit(), go through these checks.
 */
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"
#include "state/printer_state.h"
#include "support/file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::folder_entries;
using test::TempFolder;
using test::write_bytes;

// An empty vector may have a null data(), so the call must also work with a null pointer and size
// 0.
bool write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return static_cast<bool>(write_file_replacing(path.string(), bytes.data(), bytes.size()));
}

class WriteFileReplacing : public testing::Test {
  protected:
    TempFolder folder;
    fs::path file = folder.path / "tape.k7";
    const std::vector<uint8_t> old_bytes{1, 2, 3, 4, 5};
};

TEST_F(WriteFileReplacing, ReplacesTheWholeFileAndLeavesNothingElse) {
    // The old file is longer than the new content, 100 bytes against 5, so a tail left over from
    // it would show.
    write_bytes(file, std::vector<uint8_t>(100, 0xAA));
    EXPECT_TRUE(write(file, old_bytes));
    EXPECT_EQ(file_bytes(file), old_bytes);
    EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"tape.k7"});
}

TEST_F(WriteFileReplacing, CreatesAMissingFileAndWritesAnEmptyOne) {
    EXPECT_TRUE(write(file, {}));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

#ifndef _WIN32
TEST_F(WriteFileReplacing, KeepsThePermissionsOfTheOldFile) {
    write_bytes(file, old_bytes);
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a mode that
    // is not carried over shows.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    ASSERT_TRUE(write(file, {9, 9}));
    EXPECT_EQ(fs::status(file).permissions(), mode);
}
#endif

TEST_F(WriteFileReplacing, ADiskFullHalfWayLeavesTheOldFileAsItWas) {
    write_bytes(file, old_bytes);
    {
        test::FileSizeLimit full_disk(1000);
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        EXPECT_FALSE(write(file, std::vector<uint8_t>(64 * 1024, 0x77)));
    }
    EXPECT_EQ(file_bytes(file), old_bytes);
    EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"tape.k7"});
}

// A content written a part at a time, as the runner writes the printer output; a full disk at
// any point keeps the old file.
TEST_F(WriteFileReplacing, AContentWrittenInPartsLandsWholeOrNotAtAll) {
    std::vector<uint8_t> content(150000);
    // Without i / 256 the pattern would repeat every 256 bytes; with it, byte 0 is 0 and byte 256
    // is 1.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<uint8_t>(i * 13 + i / 256);
    const auto write_in_parts = [&] {
        FileReplacement replacement(file.string());
        if (replacement.stream() == nullptr) return false;
        for (std::size_t at = 0; at < content.size(); at += 1000)
            std::fwrite(content.data() + at, 1, std::min<std::size_t>(1000, content.size() - at),
                        replacement.stream());
        // The fwrite results are dropped above, so commit() must also report a write that failed
        // earlier.
        return static_cast<bool>(replacement.commit());
    };
    // The limits stop the 150000 bytes at the very start, part of the way, and one byte before the
    // end.
    for (const std::size_t limit : {std::size_t{0}, std::size_t{4096}, content.size() - 1}) {
        write_bytes(file, old_bytes);
        test::FileSizeLimit full_disk(limit);
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        EXPECT_FALSE(write_in_parts()) << limit;
        full_disk.lift();
        EXPECT_EQ(file_bytes(file), old_bytes) << limit;
        EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"tape.k7"}) << limit;
    }
    EXPECT_TRUE(write_in_parts());
    EXPECT_EQ(file_bytes(file), content);
}

TEST_F(WriteFileReplacing, FailsWhereTheFileCannotBe) {
    write_bytes(file, old_bytes);
    fs::create_directory(folder.path / "a folder");
    write_bytes(folder.path / "a folder" / "inside", old_bytes);
    const fs::path cases[] = {
        file / "x",                    // through a regular file
        folder.path / "missing" / "x", // in a folder that does not exist
        folder.path / "a folder",      // a folder where the file should be
    };
    for (const fs::path& path : cases) {
        EXPECT_FALSE(write(path, {7})) << path;
    }
    EXPECT_EQ(file_bytes(file), old_bytes);
    EXPECT_EQ(file_bytes(folder.path / "a folder" / "inside"), old_bytes);
    // The count takes in tape.k7 and "a folder" but not the file inside it; a leftover beside them
    // would make it 3.
    EXPECT_EQ(folder_entries(folder.path).size(), 2u);
}

} // namespace
} // namespace tolvex
