/*
 * Sends bytes through printer_put and checks what arrives in the output. The fixture points the
 * machine's program folder at a temporary one, where the printer file is created by the first byte
 * that prints something, stays open across bytes and is closed by a carriage return. That is why
 * the tests end a line with 0x0D before reading the file back. Further tests make the file
 * impossible to write, through a full disk, a bad folder, a link or a pipe, or send the bytes
 * elsewhere or nowhere.
 */
#include "devices/printer.h"
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::file_bytes;
using test::TempFolder;
using test::TestMachine;

class Printer : public testing::Test {
  protected:
    TempFolder folder;
    TestMachine t;
    // Built from `folder`, so it must stay declared after it.
    fs::path output = folder.path / "tolvex-printer.txt";

    Printer() { t->program_folder = folder.with_separator(); }
    void print(const Bytes& bytes) {
        for (uint8_t b : bytes) printer_put(*t, b);
    }
};

struct Translation {
    uint8_t in;
    Bytes out;
};

// GoogleTest finds this by its name and uses it to show the parameter, which it would otherwise
// print as raw memory.
void PrintTo(const Translation& c, std::ostream* os) {
    *os << "byte " << int{c.in};
}

class PrinterTranslation : public Printer, public testing::WithParamInterface<Translation> {};

TEST_P(PrinterTranslation, WritesTheTranslatedByte) {
    // The carriage return closes the file, so the bytes are on disk when the test reads them.
    print({GetParam().in, 0x0D});
    Bytes expected = GetParam().out;
    expected.push_back(0x0D);
    EXPECT_EQ(file_bytes(output), expected);
}

// 0xC0 to 0xDE are lowered by 0x60, so 0xC1 gives 0x61. The neighbours 0xBF and 0xDF mark the ends
// of that range and pass unchanged, and 0x00 prints nothing.
INSTANTIATE_TEST_SUITE_P(Bytes, PrinterTranslation,
                         testing::Values(Translation{0x48, {0x48}}, Translation{0x0A, {0x0A}},
                                         Translation{0xBF, {0xBF}}, Translation{0xC0, {0x60}},
                                         Translation{0xC1, {0x61}}, Translation{0xDE, {0x7E}},
                                         Translation{0xDF, {0xDF}}, Translation{0xFF, {0xFF}},
                                         Translation{0x00, {}}));

TEST_F(Printer, OnlyACarriageReturnClosesTheFile) {
    // 0x8D is a carriage return with the top bit set: it is written as it is and, like the line
    // feed, leaves the file open.
    print({0x48, 0x0A, 0xC1, 0x8D});
    EXPECT_TRUE(t->printer.file);
    print({0x49, 0x0D});
    EXPECT_FALSE(t->printer.file);
    EXPECT_EQ(file_bytes(output), (Bytes{0x48, 0x0A, 0x61, 0x8D, 0x49, 0x0D}));
}

// With the host's line ends each carriage return becomes a line feed, and still ends the line.
TEST_F(Printer, TheHostLineEndTurnsEachCarriageReturnIntoALineFeed) {
    t->options.printer_line_end = PrinterLineEnd::host;
    // A line feed sent by the program is kept as well, so the pair 0x0D 0x0A comes out as two line
    // feeds.
    print({'A', 0x0D, 0x0A, 'B', 0x8D, 0x0D});
    EXPECT_FALSE(t->printer.file);
    EXPECT_EQ(file_bytes(output), (Bytes{'A', 0x0A, 0x0A, 'B', 0x8D, 0x0A}));
}

TEST_F(Printer, AZeroAloneCreatesNoFile) {
    print({0x00, 0x00});
    EXPECT_FALSE(t->printer.file);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(Printer, AppendsToEarlierOutputOfThisAndEarlierRuns) {
    test::write_bytes(output, {'o', 'l', 'd', 0x0D});
    print({'A', 0x0D});
    print({'B', 0x0D}); // reopened after the carriage return
    {
        // A fresh machine has no file open and stands for the next start of the program; it must
        // append too, not truncate.
        TestMachine next_run;
        next_run->program_folder = t->program_folder;
        for (uint8_t b : Bytes{'C', 0x0D}) printer_put(*next_run, b);
    }
    EXPECT_EQ(file_bytes(output), (Bytes{'o', 'l', 'd', 0x0D, 'A', 0x0D, 'B', 0x0D, 'C', 0x0D}));
}

// A disk that fills at any byte: what the file held stays, the line loses only the bytes that
// did not fit, and the next line is whole once there is room again.
TEST_F(Printer, AFullDiskLosesOnlyTheBytesThatDoNotFitAndTruncatesNothing) {
    const Bytes old_bytes{'o', 'l', 'd', 0x0D};
    const Bytes line{'L', 'I', 'N', 'E', 0x0D};
    const Bytes next{'N', 'E', 'X', 'T', 0x0D};
    for (std::size_t limit = 0; limit <= old_bytes.size() + line.size(); ++limit) {
        test::write_bytes(output, old_bytes);
        {
            // Ends with the block, so that the line after it is printed with room on the disk
            // again.
            test::FileSizeLimit full_disk(limit);
            if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
            print(line);
        }
        print(next);
        // With a limit of 6, the 4 old bytes leave room for 2: the file then holds the old line,
        // "LI" and the whole next line.
        const std::size_t fitted = limit > old_bytes.size() ? limit - old_bytes.size() : 0;
        Bytes expected = old_bytes;
        expected.insert(expected.end(), line.begin(), line.begin() + static_cast<long>(fitted));
        expected.insert(expected.end(), next.begin(), next.end());
        EXPECT_EQ(file_bytes(output), expected) << limit;
    }
}

TEST_F(Printer, AFolderThatCannotBeWrittenDropsBytesAndEachNextByteTriesAgain) {
    test::write_bytes(folder.path / "plain", {});
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    // First a plain file used as a folder, then a folder that does not exist. The lost bytes are
    // not kept for later: after the folder is put right only "ok" appears.
    for (const std::string& bad :
         {(folder.path / "plain").string() + sep, (folder.path / "missing").string() + sep}) {
        t->program_folder = bad;
        print({'l', 'o', 's', 't'});
        EXPECT_FALSE(t->printer.file) << bad;
        t->program_folder = folder.with_separator();
        print({'o', 'k', 0x0D});
    }
    EXPECT_EQ(file_bytes(output), (Bytes{'o', 'k', 0x0D, 'o', 'k', 0x0D}));
}

// The printer file's name is the program's: a link or a pipe put there in a folder others may
// write is never written, and the user is told once.
TEST_F(Printer, ALinkOrAPipeAtThePrinterFileIsRefusedWithOneWarning) {
    const fs::path victim = folder.path / "victim";
    test::write_bytes(victim, {'v'});
    fs::create_symlink(victim, output);
    // The byte after the carriage return tries to open the file again and is refused again,
    // without a second warning.
    print({'a', 'b', 0x0D, 'c'});
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});
    EXPECT_EQ(t.host.warnings, std::vector{MessageRow::printer_cannot_write});

    fs::remove(output);
    // Opening a pipe for writing normally blocks until a reader comes, so a printer that simply
    // opened it would hang here.
    ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
    print({'d', 0x0D});
    EXPECT_TRUE(fs::is_fifo(output));
    EXPECT_EQ(t.host.warning_count(MessageRow::printer_cannot_write), 1);

    fs::remove(output); // once it opens again, a later refusal is told again
    print({'e', 0x0D});
    fs::remove(output);
    fs::create_symlink(victim, output);
    print({'f'});
    EXPECT_EQ(t.host.warning_count(MessageRow::printer_cannot_write), 2);
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});
}

TEST_F(Printer, WithoutAnOutputTheBytesAreDroppedAndNoFileIsMade) {
    t->printer.output = PrinterOutput::none;
    print({'A', 0x0D});
    EXPECT_FALSE(t->printer.file);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(Printer, ACaptureStreamTakesTheTranslatedBytesAndNoFileIsWritten) {
    const std::unique_ptr<std::FILE, FileCloser> capture(std::tmpfile());
    ASSERT_TRUE(capture);
    t->printer.output = PrinterOutput::capture;
    // The printer gets a plain pointer; the stream still belongs to the test, which closes it.
    t->printer.capture = capture.get();
    // Five bytes go in and four come out: 0xC1 becomes 'a', the zero is dropped, and the carriage
    // return does not end the capture.
    print({'A', 0xC1, 0x0D, 'B', 0x00});
    EXPECT_FALSE(t->printer.file);
    EXPECT_FALSE(fs::exists(output));
    // C requires a reposition between writing a stream and reading it.
    std::rewind(capture.get());
    char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, capture.get()), 4u);
    EXPECT_EQ(std::string(bytes, 4), "Aa\rB");
}

} // namespace
} // namespace tolvex
