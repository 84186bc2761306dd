// SAVE and LOAD through a tape image: the item format, searching by name, the end of the
// tape and a damaged item.
#include "harness/basic_session.h"

#include "devices/tape.h"
#include "harness/file_bytes.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tolvex {
namespace {

using test::BasicSession;
using test::Lines;

// Saves and loads programs on a tape image in a temporary folder, and checks both the bytes on the
// tape and what the firmware shows. SAVE and LOAD go on from where the tape stands, so a test
// rewinds before it reads back what it saved. Tests of a failing LOAD also list the program, which
// must still be the one from before.
class Tape : public ::testing::Test {
  protected:
    // Declared before the session, so the folder is made first and removed only after the session
    // is gone.
    test::TempFolder folder;
    BasicSession s;
    Tape() { s.use_folder(folder); }
    TapeDeck& deck() { return s.machine().tape; }
    // Only the first length bytes of the deck's image are recorded tape, so the comparison leaves
    // out the rest.
    std::vector<uint8_t> image() {
        return {deck().image.begin(), deck().image.begin() + static_cast<long>(deck().length)};
    }
    void rewind() { tape_seek(s.machine(), 0); }
};

TEST_F(Tape, SaveWritesTheHeaderTheTypeTheLengthTheProgramAndItsSum) {
    s.type("10 END\nSAVE \"demo\"\n");
    // The record of line 10: its number, its length, the END token and the end mark.
    const std::vector<uint8_t> program{0x00, 0x0A, 0x05, 0x89, 0x00};
    // The name is stored in capitals though typed in small letters, and 0x0D ends it. After the
    // type B comes the program's length, high byte first: 0x0005.
    std::vector<uint8_t> item{'T', 'Z', 'D', 'E', 'M', 'O', 0x0D, 'B', 0x00, 0x05};
    item.insert(item.end(), program.begin(), program.end());
    // The sum covers only the program's bytes and keeps the low 8 bits: 0x0A + 0x05 + 0x89 = 0x98.
    item.push_back(static_cast<uint8_t>(std::accumulate(program.begin(), program.end(), 0)));
    EXPECT_EQ(image(), item);
}

TEST_F(Tape, SaveNewLoadBringsTheProgramBack) {
    s.type("10 PRINT \"Tape\";A\n20 A=A+1:IF A<3 THEN 10\n30 REM THE CASSETTE WINDOW LISTS IT\n"
           "SAVE \"LOOP\"\nNEW\nCLS\n");
    EXPECT_EQ(tape_directory(deck()), std::vector<std::string>{"0000 : LOOP"});
    // SAVE left the tape behind the item, and NEW has cleared the memory, so what runs below can
    // only come from the tape.
    rewind();
    EXPECT_EQ(s.command("LOAD \"LOOP\""), (Lines{"READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("RUN"), (Lines{"Tape0", "Tape1", "Tape2", "READY"}));
}

TEST_F(Tape, LoadPassesOtherItemsUntilItsNameAndWithoutANameTakesTheNext) {
    s.type("10 REM ONE\nSAVE \"ONE\"\n10 REM TWO\nSAVE \"two\"\n10 REM THREE\n"
           "SAVE \"THREE\"\nNEW\nCLS\n");
    rewind();
    EXPECT_EQ(s.command("LOAD \"three\""), (Lines{"FOUND ONE", "FOUND TWO", "READY"}));
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM THREE", "READY"}));
    rewind();
    s.type("CLS\nLOAD\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM ONE", "READY"}));
    // No rewind here: the LOAD before stopped behind ONE, so this one takes TWO.
    s.type("CLS\nLOAD\n");
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM TWO", "READY"}));
}

TEST_F(Tape, TheEndOfTheTapeIsNotFound) {
    s.type("10 REM KEPT\nSAVE \"ONE\"\nCLS\n");
    rewind();
    EXPECT_EQ(s.command("LOAD \"OTHER\""), (Lines{"FOUND ONE", "?NOT FOUND", "READY"}));
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM KEPT", "READY"}));
    // The host is warned once for the whole search, besides the firmware's own message.
    EXPECT_EQ(s.host().warning_count(MessageRow::end_of_tape), 1);
}

TEST_F(Tape, ADamagedItemIsATapeErrorAndTheProgramStays) {
    s.type("10 REM SAVED\nSAVE \"ONE\"\n10 REM KEPT\nCLS\n");
    // The header with the name ONE takes bytes 0 to 8, so 13 is the fifth byte of the program.
    // Flipping its lowest bit changes the sum by one, which can never match the stored one.
    deck().image[13] ^= 0x01; // a byte of the program
    rewind();
    EXPECT_EQ(s.command("LOAD"), (Lines{"?TAPE ERROR", "READY"}));
    EXPECT_EQ(s.command("LIST"), (Lines{"10 REM KEPT", "READY"}));
}

// The 80 lines hold 8,000 X's alone, so two copies need over 16,000 bytes. The first LOAD fails
// because the program is still in memory; after NEW the same item fits.
TEST(TapeMemory, AProgramThatDoesNotFitBesideTheCurrentOneIsRefused) {
    test::TempFolder folder;
    BasicSession s(BasicRom::basic14k, RamChoice::k16);
    s.use_folder(folder);
    std::string program;
    for (int line = 1; line <= 80; ++line)
        program += std::to_string(line) + " REM " + std::string(100, 'X') + "\n";
    s.type(program + "SAVE \"BIG\"\nCLS\n");
    tape_seek(s.machine(), 0);
    EXPECT_EQ(s.command("LOAD"), (Lines{"?OUT OF MEMORY", "READY"}));
    tape_seek(s.machine(), 0);
    s.type("NEW\nLOAD\nCLS\n");
    // A row has 64 cells: "80 REM " takes 7 and leaves 57 for the X's, and the other 43 go on the
    // next row.
    EXPECT_EQ(s.command("LIST 80"),
              (Lines{"80 REM " + std::string(57, 'X'), std::string(43, 'X'), "READY"}));
}

// tapes/old_basic_14k.k7 was saved by BASIC 14K before its numbers were floating point:
// it loads, lists and runs as it did there (the rows below are what that BASIC showed).
TEST_F(Tape, AProgramSavedByTheIntegerBasic14KListsAndRunsTheSame) {
    // The deck works on a copy in the temporary folder, which must be there before tape_load.
    test::write_bytes(folder.path / "test.k7",
                      test::file_bytes(TOLVEX_TAPES_DIR "/old_basic_14k.k7"));
    tape_load(s.machine(), TapeLoadMode::remembered);
    EXPECT_EQ(s.command("LOAD \"OLD14\""), (Lines{"READY"}));
    s.type("CLS\n");
    EXPECT_EQ(s.command("LIST"),
              (Lines{"10 REM SAVED BY THE OLD BASIC",
                     "20 PRINT \"Squares:\";:FOR I=1 TO 5:GOSUB 90:NEXT I:PRINT",
                     "30 IF S>50 THEN PRINT \"SUM\";S,\"BIG\"", "40 IF S<50 THEN PRINT \"SMALL\"",
                     "50 POKE 30000,42:PRINT PEEK(30000),-S;S*2-1;\" \";",
                     "60 FOR J=3 TO 1 STEP -1:PRINT J;\",\";:NEXT J:PRINT \"GO\":END",
                     "90 PRINT \" \";I*I;:S=S+I*I:RETURN", "READY"}));
    EXPECT_EQ(s.command("RUN"),
              (Lines{"Squares: 1 4 9 16 25", "SUM55   BIG", "42      -55109 3,2,1,GO", "READY"}));
}

TEST_F(Tape, SaveWantsAName) {
    s.type("CLS\n");
    EXPECT_EQ(s.command("SAVE"), (Lines{"?SYNTAX ERROR", "READY"}));
    EXPECT_EQ(s.command("SAVE \"\""), (Lines{"?SYNTAX ERROR", "READY"}));
    // Both forms must be refused before anything is written to the tape.
    EXPECT_EQ(deck().length, 0u);
}

} // namespace
} // namespace tolvex
