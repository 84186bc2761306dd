/*
 * Checks the debugger's views of memory and the two ways of changing memory from them. The listing
 * functions read the machine and fill the window's lists and boxes, starting from `dump_address`
 * in the settings. modify_byte goes the other way, taking address and value from the boxes,
 * writing through the bus and moving on one byte; load_binary asks the host for a file, stores its
 * bytes from `dump_address` on and lists the views again. ROM keeps its bytes in both cases, and
 * addresses wrap from 0xFFFF to 0.
 */
#include "app/debugger/memory_views.h"

#include "app/debugger/debugger_window.h"
#include "core/memory.h"
#include "debugger_fixture.h"
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tolvex::test {
namespace {

// The last three bytes mark the limits of what is shown as a character: 0x1F and 0x80 become dots,
// while 0x7F is passed on as it is.
TEST(DumpLine, ShowsSixteenBytesAndTheirCharacters) {
    DebuggerMachine d;
    d.put(0x0100,
          {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!', 0x1F, 0x7F, 0x80});
    std::string line;
    EXPECT_EQ(dump_line(d.m, line, 0x0100), 16);
    EXPECT_EQ(line, "0100\t48\t65\t6c\t6c\t6f\t2c\t20\t77\t6f\t72\t6c\t64\t21\t1f\t7f\t80\t  "
                    "Hello, world!.\x7f.");
    // Four address digits and a tab, sixteen times two digits and a tab, two blanks and sixteen
    // characters: 5 + 48 + 2 + 16 = 71.
    EXPECT_EQ(line.size(), dump_line_length);
}

TEST(DumpLine, WrapsFromTheTopOfMemoryToZero) {
    DebuggerMachine d;
    d.put(0xFFF8,
          {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    std::string line;
    dump_line(d.m, line, 0xFFF8);
    EXPECT_EQ(line, "fff8\tf8\tf9\tfa\tfb\tfc\tfd\tfe\tff\t41\t42\t43\t44\t45\t46\t47\t48\t  "
                    "........ABCDEFGH");
}

TEST(IoPortsList, ShowsWhatTheBusAnswersForTheIoPage) {
    DebuggerMachine d;
    // The fill makes the bus visible: 0x8008 reads 03 and 0x8010 reads 02 instead of FF, so the
    // list cannot be a plain copy of this array.
    d.m.io.fill(0xFF);
    list_io_ports(d.m, d.w);
    ASSERT_EQ(d.w.io_ports.lines.size(), 2u);
    EXPECT_EQ(d.w.io_ports.lines[0].substr(0, 4 + 9 * 3),
              "8000\tff\tff\tff\tff\tff\tff\tff\tff\t03");
    EXPECT_EQ(d.w.io_ports.lines[1].substr(0, 8), "8010\t02\t");
    EXPECT_EQ(d.w.io_ports.selected, (std::vector<bool>{true, false}));
}

struct ViewCase {
    int dump_address;
    std::size_t code_lines;
    std::size_t dump_lines;
    std::string last_dump_address;
    std::string value; // the value box
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << std::hex << c.dump_address;
}

class DumpViews : public testing::TestWithParam<ViewCase> {};

// Memory is all zeros, one-byte undefined opcodes, but for 0xA5 at 0xFFF8 and 0x0100.
TEST_P(DumpViews, CoverFourKibibytesAndStopBeforeTheTopOfMemory) {
    const ViewCase& c = GetParam();
    DebuggerMachine d;
    d.put(0xFFF8, {0xA5});
    d.put(0x0100, {0xA5});
    d.m.settings.dump_address = c.dump_address;
    list_dump_views(d.m, d.w);
    EXPECT_EQ(d.w.dump_address_text, hex_box_text(c.dump_address, 4));
    EXPECT_EQ(d.w.value_text, c.value);
    EXPECT_EQ(d.w.dump_code.lines.size(), c.code_lines);
    ASSERT_EQ(d.w.dump.lines.size(), c.dump_lines);
    // back() and selected[0] below need at least one line, and a dump from 0xFFFF has none.
    if (c.dump_lines == 0) return;
    EXPECT_EQ(d.w.dump.lines.back().substr(0, 4), c.last_dump_address);
    EXPECT_TRUE(d.w.dump.selected[0]);
    EXPECT_TRUE(d.w.dump_code.selected[0]);
}

// Full views span 0x1000 bytes, or 256 dump lines, the last one 0xFF0 above the start. The code
// list stops before 0xFFFF: from 0xF000 that leaves 4095 bytes, and the two-byte A5 makes them
// 4094 lines (0xFFE). From 0xFFF8 the lines start at FFF8, FFFA, FFFB, FFFC, FFFD and FFFE. From
// 0x0100 all 4096 bytes are listed, in 4095 lines.
INSTANTIATE_TEST_SUITE_P(Addresses, DumpViews,
                         testing::Values(ViewCase{0xF000, 0xFFE, 256, "fff0", "00"},
                                         ViewCase{0xFFF8, 6, 1, "fff8", "A5"}, // A5,X: 2 bytes
                                         ViewCase{0xFFFF, 0, 0, "", "00"},
                                         ViewCase{0x0100, 0xFFF, 256, "10f0", "A5"}));

TEST(DumpViews, CodeLinesAreUpperCaseAndDumpLinesLowerCase) {
    DebuggerMachine d;
    d.put(0x0100, {0xCE, 0xAB, 0xCD});
    d.m.settings.dump_address = 0x0100;
    list_dump_views(d.m, d.w);
    EXPECT_EQ(d.w.dump_code.lines[0], "0100 CEABCD    LDX   #$ABCD   ");
    EXPECT_EQ(d.w.dump.lines[0].substr(0, 13), "0100\tce\tab\tcd");
}

struct ModifyCase {
    const char* address;
    const char* value;
    uint16_t written;
    uint8_t stored; // what the address holds afterwards
    uint16_t next;
};

void PrintTo(const ModifyCase& c, std::ostream* os) {
    *os << c.address << " = " << c.value;
}

class Modify : public testing::TestWithParam<ModifyCase> {};

TEST_P(Modify, WritesThroughTheBusAndMovesOn) {
    const ModifyCase& c = GetParam();
    DebuggerMachine d;
    d.put(0xFFFF, {0x77}); // ROM
    d.w.dump_address_text = c.address;
    d.w.value_text = c.value;
    modify_byte(d.m, d.w);
    // Reading back through the bus gives what the machine itself would see, which for ROM is the
    // old byte.
    EXPECT_EQ(mem_read(d.m, c.written), c.stored);
    EXPECT_EQ(d.m.settings.dump_address, c.next);
    EXPECT_EQ(d.w.dump_address_text, hex_box_text(c.next, 4));
    EXPECT_EQ(d.w.value_text, hex_box_text(mem_read(d.m, c.next), 2));
}

// "0300x" is cut to its first four characters, and an empty value box writes 0. At 0xFFFF the ROM
// byte 0x77 survives the write of 0x12, and the next address wraps to 0.
INSTANTIATE_TEST_SUITE_P(Boxes, Modify,
                         testing::Values(ModifyCase{"0100", "41", 0x0100, 0x41, 0x0101},
                                         ModifyCase{"0200", "1FF", 0x0200, 0x1F, 0x0201},
                                         ModifyCase{"0300x", "", 0x0300, 0x00, 0x0301},
                                         ModifyCase{"FFFF", "12", 0xFFFF, 0x77, 0x0000}));

TEST(Modify, RepeatedPressesEnterConsecutiveBytes) {
    DebuggerMachine d;
    d.m.settings.dump_address = 0x0400;
    // Puts 0x0400 into the address box, from which modify_byte takes its address. Each press
    // advances that box, so only the value has to be entered again.
    list_dump_views(d.m, d.w);
    for (const char* value : {"C0", "FF", "EE"}) {
        d.w.value_text = value;
        modify_byte(d.m, d.w);
    }
    EXPECT_EQ(d.m.ram[0x0400], 0xC0);
    EXPECT_EQ(d.m.ram[0x0401], 0xFF);
    EXPECT_EQ(d.m.ram[0x0402], 0xEE);
    EXPECT_EQ(d.w.dump_address_text, "0403");
}

// Loading binary files chosen through the host, from `dump_address`.
struct LoadBinary : DebuggerMachine {
    TempFolder folder;
    // A file that runs over the I/O page prints; the printer file goes into the folder.
    LoadBinary() { m.program_folder = folder.with_separator(); }
    void load(int address, const std::vector<uint8_t>& bytes) {
        write_bytes(folder.path / "code.bin", bytes);
        load_path(address, (folder.path / "code.bin").string());
    }
    // The answer is queued before load_binary asks for it. A load without a queued answer counts
    // as a cancel.
    void load_path(int address, const std::string& path) {
        t.host.file_answers.push_back(path);
        m.settings.dump_address = address;
        load_binary(m, w);
    }
};

// The values repeat every 256 bytes, so the byte at offset 0x6FFF is 0xFF.
std::vector<uint8_t> counting(std::size_t n) {
    std::vector<uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

// The 32 bytes straddle 0x8000: offsets 0 to 15 go to RAM at 0x7FF0, offsets 16 to 31 to the I/O
// registers.
TEST(LoadBinaryFile, FillsRamThenTheIoPageAndRefreshesTheViews) {
    LoadBinary l;
    l.load(0x7FF0, counting(32));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(l.m.ram[0x7FF0 + i], i);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(l.m.io[i], 16 + i) << i;
    EXPECT_EQ(l.m.ram[0x8010], 0); // past the I/O registers the file wrote nothing
    ASSERT_EQ(l.t.host.file_requests.size(), 1u);
    EXPECT_EQ(l.t.host.file_requests[0].kind, FileKind::Binary);
    EXPECT_EQ(l.w.dump.lines.at(0).substr(0, 10), "7ff0\t00\t01");
}

TEST(LoadBinaryFile, WrapsPastTheTopOfMemory) {
    LoadBinary l;
    l.put(0xFFF8, {0x99});
    // Offsets 0 to 7 fall on ROM at 0xFFF8 to 0xFFFF and leave it unchanged; offsets 8 to 15 go on
    // at address 0.
    l.load(0xFFF8, counting(16));
    EXPECT_EQ(l.m.rom_image_8k[0xFFF8 - rom_8k_base], 0x99); // ROM keeps its bytes
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l.m.ram[i], 8 + i);
}

TEST(LoadBinaryFile, AFileOver64KibibytesGoesRoundAgain) {
    LoadBinary l;
    std::vector<uint8_t> bytes = counting(0x10000 + 16);
    // Offset 0x10000 lands on 0x1000 again. The different value there shows that the second pass
    // overwrote the first, and 0x1010 shows where it ended.
    std::fill(bytes.begin() + 0x10000, bytes.end(), uint8_t{0xA5});
    l.load(0x1000, bytes);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(l.m.ram[0x1000 + i], 0xA5); // written twice
    EXPECT_EQ(l.m.ram[0x1010], 0x10);
    EXPECT_EQ(l.m.ram[0x0FFF], 0xFF); // the first pass's last byte, just below the start
    EXPECT_EQ(l.m.ram[0x7FFF], 0xFF);
}

TEST(LoadBinaryFile, CancelOrAnUnreadablePathLoadsNothingAndSaysNothing) {
    LoadBinary l;
    // A regular file, so that "plain/x.bin" fails because its parent is no folder.
    write_bytes(l.folder.path / "plain", {1, 2, 3});
    std::filesystem::create_directory(l.folder.path / "a folder");
    const std::string paths[] = {"missing.bin", "plain/x.bin", "a folder"};
    for (const std::string& name : paths) {
        SCOPED_TRACE(name);
        l.load_path(0x0100, (l.folder.path / name).string());
        EXPECT_EQ(l.m.ram[0x0100], 0);
        EXPECT_EQ(l.w.dump.lines.size(), 256u); // the views are refreshed all the same
    }
    // A new address, so that the box can show 0200 only if the views were listed again after the
    // cancel.
    l.m.settings.dump_address = 0x0200;
    load_binary(l.m, l.w); // nothing queued: the user cancels
    EXPECT_EQ(l.w.dump_address_text, "0200");
    EXPECT_TRUE(l.t.host.warnings.empty());
}

} // namespace
} // namespace tolvex::test
