// The debugger's symbols, breakpoints, trace and files.
#include "app/debugger/debugger_files.h"

#include "app/debugger/code_listing.h"
#include "app/debugger/execution_control.h"
#include "app/debugger/symbols.h"
#include "core/firmware.h"
#include "debugger_fixture.h"
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

namespace tolvex::test {
namespace {

// Drives the debugger's functions on a machine and its window state, with no real dialogs: the
// test host hands out file names set beforehand, and results are read back from window fields,
// message boxes and files on disk. One fixture installs the open firmware, so that its names can
// be looked up. The other fills RAM with one-byte NOPs and a short loop, so that stops, listings
// and trace lines can be worked out by hand.
constexpr uint8_t nop = 0x01;

TEST(SymbolFile, TakesNamesAndListingsAndReportsEachBadLineByItsNumber) {
    const SymbolFile file = parse_symbol_file("; my program\n"
                                              "START = $0200\n"
                                              "loop EQU 0x0203   ; the loop\n"
                                              "\n"
                                              "COUNT = 16\n"
                                              "= $10\n"
                                              "9LIVES = $10\n"
                                              "BIG = $10000\n"
                                              "* a comment\n"
                                              " D021   Abs ARGUMENT\n"
                                              "NAME = $12 extra\r\n");
    ASSERT_EQ(file.symbols.size(), 4u);
    EXPECT_EQ(file.symbols[0].name, "START");
    EXPECT_EQ(file.symbols[0].address, 0x0200);
    EXPECT_EQ(file.symbols[1].name, "loop");
    EXPECT_EQ(file.symbols[1].address, 0x0203);
    EXPECT_EQ(file.symbols[2].address, 16);
    EXPECT_EQ(file.symbols[3].name, "ARGUMENT");
    // The third field holds the offending name or value; it stays empty when the line as a whole
    // has the wrong form.
    EXPECT_EQ(file.errors,
              (std::vector<SymbolFileError>{{6, MessageRow::symbols_not_assignment, ""},
                                            {7, MessageRow::symbols_not_name, "9LIVES"},
                                            {8, MessageRow::symbols_not_address, "$10000"},
                                            {11, MessageRow::symbols_not_assignment, ""}}));
    // In a crasm listing only its symbol table counts.
    const SymbolFile listing = parse_symbol_file("Crasm 1.8:    page  1\n"
                                                 "  0200 8603         5  start   ldaa #3\n"
                                                 "?0203   Abs LOOP\n"
                                                 "^0200   Abs START\n");
    // Both come from the "Abs" rows, with "?" or "^" before the address. The heading and
    // instruction rows give neither symbols nor errors.
    EXPECT_EQ(listing.symbols.size(), 2u);
    EXPECT_TRUE(listing.errors.empty());
}

struct FirmwareDebugger : DebuggerMachine {
    FirmwareDebugger() {
        install_open_firmware(m);
        // Selects the 14K BASIC, whose image the symbol test alters.
        m.settings.basic_rom = BasicRom::basic14k;
    }
};

TEST(Symbols, TheOpenFirmwareNamesItsAddressesAndTheUsersNamesComeFirst) {
    FirmwareDebugger d;
    const std::span<const FirmwareSymbol> firmware = firmware_symbols(d.m);
    ASSERT_FALSE(firmware.empty());
    SymbolTable table = SymbolTable::of(d.m);
    EXPECT_EQ(table.address_of(firmware[0].name), firmware[0].address);
    EXPECT_EQ(table.address_of("check_escape"), table.address_of("CHECK_ESCAPE"));
    d.m.debugger.user_symbols = {{"MyEscape", *table.address_of("CHECK_ESCAPE")}};
    // Made again after the user's names change, so that the lookups below take them in.
    table = SymbolTable::of(d.m);
    EXPECT_EQ(*table.name_at(*table.address_of("CHECK_ESCAPE")), "MyEscape");
    EXPECT_EQ(read_address_box(table, "myescape"), *table.address_of("CHECK_ESCAPE"));
    // An address box reads bare digits as hexadecimal, without $ or 0x.
    EXPECT_EQ(read_address_box(table, "C9CD"), 0xC9CD);
    // Other images: the open firmware's names would name other things.
    d.m.rom_image_14k[10] ^= 1;
    // A single flipped bit is enough to drop the whole list.
    EXPECT_TRUE(firmware_symbols(d.m).empty());
}

TEST(CodeListing, ShowsLabelsBeforeTheirInstructionsAndOperandsByName) {
    FirmwareDebugger d;
    const uint16_t escape = *SymbolTable::of(d.m).address_of("CHECK_ESCAPE");
    d.m.debugger.user_symbols = {{"START", 0x0200}};
    // JSR with its address high byte first, then a branch at 0x0203: 0xFB is -5, counted from the
    // next instruction at 0x0205, which gives 0x0200.
    d.put(0x0200,
          {0xBD, static_cast<uint8_t>(escape >> 8), static_cast<uint8_t>(escape), 0x20, 0xFB});
    const SymbolTable symbols = SymbolTable::of(d.m);
    std::vector<std::string> lines;
    uint8_t opcode = 0;
    // The return value is the address after the three-byte JSR, 0x0203, where the second call goes
    // on. Both calls append to the same lines.
    const int next = list_instruction(d.m, symbols, 0x0200, lines, opcode);
    list_instruction(d.m, symbols, next, lines, opcode);
    EXPECT_EQ(lines, (std::vector<std::string>{"START:", "0200 BDC9EC    JSR   CHECK_ESCAPE",
                                               "0203 20FB      BRA   START"}));
    d.m.cpu.pc = 0x0200;
    list_code_at_pc(d.m, d.w, 0);
    EXPECT_EQ(d.w.code_at_pc.lines[0], "START:");
    EXPECT_EQ(d.w.code_at_pc.lines[1], lines[1]);
}

// NOPs from 0x0200, a branch back at 0x0206; the interrupts masked.
struct LoopDebugger : DebuggerMachine {
    LoopDebugger() {
        m.ram.fill(nop);
        // 0xF8 is -8, counted from 0x0208, the address after the branch.
        put(0x0206, {0x20, 0xF8}); // BRA $0200
        m.cpu.pc = 0x0200;
        m.cpu.cc = 0xD0;
        // Opened last, when memory and the program counter are already set.
        open_debugger(m, w);
    }
    // Goes through the window's text box, so a symbol's name works as well as an address.
    void add(const std::string& text) {
        w.breakpoint_text = text;
        add_breakpoint(m, w);
    }
    // Exec in "run until a break" with the Part's own watch nowhere near, until it stops.
    uint16_t run() {
        w.checked_break_type = BreakType::run_until_break;
        w.break_address_text = "7000";
        start_run(m, w);
        // The limit of ten ticks turns a run that never stops into a failed expectation instead of
        // a hang.
        for (int i = 0; i < 10 && w.run_timer_active; ++i) debugger_tick(m, w);
        EXPECT_FALSE(w.run_timer_active);
        return m.cpu.pc;
    }
    // Sizes the selection to the present lines first; `line` must be one of them.
    void select_only(std::size_t line) {
        w.breakpoints.selected.assign(w.breakpoints.lines.size(), false);
        w.breakpoints.selected[line] = true;
    }
};

TEST(Breakpoints, StopEachRunInTurnUnlessSwitchedOffOrRemoved) {
    LoopDebugger d;
    d.m.debugger.user_symbols = {{"THIRD", 0x0203}};
    d.add("0205");
    d.add("third");
    d.add("0205"); // once only
    // Lines keep the order of adding, not that of the addresses.
    EXPECT_EQ(d.w.breakpoints.lines, (std::vector<std::string>{"0205  on ", "0203  on   THIRD"}));
    EXPECT_EQ(d.run(), 0x0203);
    // The run starts on the breakpoint at 0x0203 and must get past it, or it would stop there
    // again without moving.
    EXPECT_EQ(d.run(), 0x0205);
    EXPECT_EQ(d.run(), 0x0203); // round the loop again
    d.select_only(1);
    switch_breakpoints(d.m, d.w);
    EXPECT_EQ(d.w.breakpoints.lines[1], "0203  off  THIRD");
    EXPECT_EQ(d.run(), 0x0205);
    // A whole turn of the loop, from 0x0205 back to itself, past the breakpoint switched off at
    // 0x0203.
    EXPECT_EQ(d.run(), 0x0205);
    d.select_only(0);
    remove_breakpoints(d.m, d.w);
    EXPECT_EQ(d.m.debugger.breakpoints, (std::vector<Breakpoint>{{0x0203, false}}));
    // The list is kept for the next opening of the window.
    close_debugger(d.m, d.w);
    open_debugger(d.m, d.w);
    EXPECT_EQ(d.w.breakpoints.lines, (std::vector<std::string>{"0203  off  THIRD"}));
}

TEST(DebuggerTrace, WritesTheRunnersLinesUntilSwitchedOff) {
    LoopDebugger d;
    TempFolder folder;
    const std::string path = (folder.path / "trace.txt").string();
    d.t.host.file_answers = {path};
    d.w.tracing = true; // as the box shows once clicked
    switch_trace(d.m, d.w);
    ASSERT_TRUE(d.w.tracing);
    EXPECT_EQ(d.t.host.file_requests.back().kind, FileKind::TextToSave);
    // Six NOPs, the branch, and the first NOP again make the eight lines expected.
    for (int i = 0; i < 8; ++i) single_step(d.m, d.w);
    // Ends the trace although the test leaves `tracing` true, so the box alone does not decide.
    switch_trace(d.m, d.w);
    EXPECT_FALSE(d.w.tracing);
    EXPECT_EQ(d.m.watcher, nullptr);
    const std::vector<uint8_t> bytes = file_bytes(path);
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) {
        // Skips the first 13 columns and keeps the next 30, address to operand. A line shorter
        // than 13 characters would make substr throw.
        std::string listed = line.substr(13, 30);
        listed.erase(listed.find_last_not_of(' ') + 1);
        got.push_back(listed);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"0200 01        NOP", "0201 01        NOP",
                                             "0202 01        NOP", "0203 01        NOP",
                                             "0204 01        NOP", "0205 01        NOP",
                                             "0206 20F8      BRA   $0200", "0200 01        NOP"}));
    EXPECT_EQ(d.t.host.message_boxes.back().title_row, MessageRow::file_saved);
    EXPECT_NE(d.t.host.message_boxes.back().text.find("8"), std::string::npos);
}

TEST(DebuggerExports, WriteTheRangesDisassemblyAndBytes) {
    LoopDebugger d;
    TempFolder folder;
    d.w.from_text = "0204";
    // The end address is included: 0x0204 to 0x0207 is four bytes, the last two being the branch.
    d.w.to_text = "0207";
    // Answers are used in order, one for each request; nullopt stands for a cancelled dialog.
    d.t.host.file_answers = {(folder.path / "code.txt").string(),
                             (folder.path / "mem.bin").string(), std::nullopt};
    export_disassembly(d.m, d.w);
    save_memory(d.m, d.w);
    const std::vector<uint8_t> code = file_bytes(folder.path / "code.txt");
    EXPECT_EQ(std::string(code.begin(), code.end()),
              "0204 01        NOP\n0205 01        NOP\n0206 20F8      BRA   $0200\n");
    EXPECT_EQ(file_bytes(folder.path / "mem.bin"), (std::vector<uint8_t>{1, 1, 0x20, 0xF8}));
    EXPECT_EQ(d.t.host.message_boxes.size(), 2u);
    save_memory(d.m, d.w); // cancelled: nothing written, nothing said
    EXPECT_EQ(d.t.host.message_boxes.size(), 2u);
    // The folder "none" was not made, so the file cannot be created.
    d.t.host.file_answers = {(folder.path / "none" / "mem.bin").string()};
    save_memory(d.m, d.w);
    EXPECT_EQ(d.t.host.message_boxes.back().title_row, MessageRow::file_not_saved);
}

TEST(DebuggerSymbols, LoadedFromAFileWithTheLinesLeftOutInTheBox) {
    LoopDebugger d;
    // The box's text is compared word for word below, so the language must be fixed.
    d.m.settings.language = Language::English;
    TempFolder folder;
    const std::string text = "LOOP = $0200\nbad line\nEND = $0206\n";
    write_bytes(folder.path / "my.sym", {text.begin(), text.end()});
    d.t.host.file_answers = {(folder.path / "my.sym").string()};
    load_symbols(d.m, d.w);
    // The bad second line does not stop the reading: END after it is still taken.
    ASSERT_EQ(d.m.debugger.user_symbols.size(), 2u);
    EXPECT_EQ(d.t.host.message_boxes.back().text,
              "2 names read.\nLines left out:\nline 2: not NAME = VALUE");
    EXPECT_EQ(d.w.code_at_pc.lines[0], "LOOP:"); // the listing shows them at once
}

// A pipe put where the symbol file was chosen is refused at once, not waited on.
TEST(DebuggerSymbols, APipeIsRefusedWithoutWaitingForIt) {
    LoopDebugger d;
    TempFolder folder;
    const std::string pipe = (folder.path / "my.sym").string();
    // Opening a pipe for plain reading blocks until a writer comes, and none does here, so a
    // loader that waited would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    d.t.host.file_answers = {pipe};
    load_symbols(d.m, d.w);
    EXPECT_TRUE(d.m.debugger.user_symbols.empty());
    EXPECT_NE(d.t.host.message_boxes.back().text.find("not a regular file"), std::string::npos);
}

} // namespace
} // namespace tolvex::test
