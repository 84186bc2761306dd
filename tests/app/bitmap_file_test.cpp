/*
 * Writes frame buffers to disk with write_bmp and reads the files back as raw bytes to check the
 * header, the order of the pixels and what a failed write leaves behind. The fixture gives each
 * test a temporary folder and a frame of its own, so a test can also list the folder and notice a
 * stray file. Multi-byte fields are put together from single bytes, lowest first, so the checks
 * don't depend on the host's byte order.
 */
#include "app/bitmap_file.h"
#include "devices/frame_render.h"
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::folder_entries;
using test::TempFolder;
using Bytes = std::vector<uint8_t>;

uint32_t le32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before its shift because a value of 0x80 or more would
    // reach the sign bit of an int. The lower three bytes fit in an int after theirs.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint32_t le16(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

class BitmapFile : public testing::Test {
  protected:
    TempFolder folder;
    fs::path file = folder.path / "shot.bmp";
    std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
};

TEST_F(BitmapFile, HeadersDescribeA560By432BottomUpImageOf32Bits) {
    ASSERT_TRUE(write_bmp(*frame, file.string()));
    const Bytes b = file_bytes(file);
    // The size is 54 header bytes plus 560 * 432 * 4 = 967,680 bytes of pixels.
    ASSERT_EQ(b.size(), 967734u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), 967734u);
    EXPECT_EQ(le32(b, 6), 0u);
    EXPECT_EQ(le32(b, 10), 54u);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le32(b, 18), 560u);
    // A positive height is what tells readers of the format that the bottom row comes first.
    EXPECT_EQ(le32(b, 22), 432u);
    EXPECT_EQ(le16(b, 26), 1u);
    EXPECT_EQ(le16(b, 28), 32u);
    for (std::size_t at = 30; at < 54; at += 4) EXPECT_EQ(le32(b, at), 0u) << "offset " << at;
}

TEST_F(BitmapFile, StartsFromTheBottomScanlineAndWritesEachTwice) {
    // Each pixel holds its own coordinates. The x stays below 4096, so it never runs into the y
    // above bit 12, and a swapped, shifted or repeated pixel shows up as a wrong value.
    for (int y = 0; y < frame_height; ++y)
        for (int x = 0; x < frame_width; ++x)
            frame->pixels[y * frame_width + x] = static_cast<uint32_t>(y << 12 | x);
    ASSERT_TRUE(write_bmp(*frame, file.string()));
    const Bytes b = file_bytes(file);
    ASSERT_EQ(b.size(), bmp_file_size);
    int wrong = 0;
    for (int row = 0; row < bmp_height; ++row) {
        // File rows 0 and 1 both come from the last scanline, rows 2 and 3 from the one above it,
        // and the final pair from scanline 0.
        const int y = frame_height - 1 - row / 2;
        for (int x = 0; x < frame_width; ++x) {
            const std::size_t at = 54 + (static_cast<std::size_t>(row) * frame_width + x) * 4;
            if (le32(b, at) != frame->pixels[y * frame_width + x]) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(BitmapFile, AClearedScreenIsBackgroundGreyEverywhere) {
    frame_render(VideoTerminal{}, *frame);
    ASSERT_TRUE(write_bmp(*frame, file.string()));
    const Bytes b = file_bytes(file);
    ASSERT_EQ(b.size(), bmp_file_size);
    const Bytes grey{0x20, 0x20, 0x20, 0x00};
    int wrong = 0;
    for (std::size_t at = 54; at < b.size(); at += 4)
        if (!std::equal(grey.begin(), grey.end(), b.begin() + static_cast<long>(at))) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(BitmapFile, AFullDiskLeavesTheOldFileWhole) {
    const Bytes old_file{'o', 'l', 'd'};
    test::write_bytes(file, old_file);
    {
        // The limit lies far below the 967,734 bytes of a whole image, so the write runs out of
        // room partway. The inner block ends before the old file is read back.
        test::FileSizeLimit full_disk(100000);
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        EXPECT_FALSE(write_bmp(*frame, file.string()));
    }
    EXPECT_EQ(file_bytes(file), old_file);
    // The listing shows that no partly written file stays beside the old one.
    EXPECT_EQ(folder_entries(folder.path), std::vector<fs::path>{"shot.bmp"});
}

TEST_F(BitmapFile, FailsWhereTheFileCannotBe) {
    test::write_bytes(folder.path / "plain", {1});
    fs::create_directory(folder.path / "a folder");
    // The three paths fail differently: the parent is a plain file, the parent doesn't exist, and
    // the target is itself a folder.
    for (const fs::path& path : {folder.path / "plain" / "x.bmp", folder.path / "missing" / "x.bmp",
                                 folder.path / "a folder"})
        EXPECT_FALSE(write_bmp(*frame, path.string())) << path;
    EXPECT_TRUE(fs::is_directory(folder.path / "a folder"));
    EXPECT_EQ(folder_entries(folder.path).size(), 2u);
}

} // namespace
} // namespace tolvex
