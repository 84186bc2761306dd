/*
 * Checks the texts built from a machine's state and a message row, for warnings and for fatal
 * errors. The warning cases set up a fresh TestMachine with a ROM byte, a program counter, a
 * language or a tape name, then compare the row's message, its details if it has them, a blank
 * line and the closing advice. A fatal error ends with a number instead of the advice.
 */
#include "app/warning_text.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

const std::string english_advice = "In case of repetitive warning,\nreset emulated computer or "
                                   "modify\noptions settings before clicking OK";

TEST(WarningText, IllegalOpcodeNamesTheByteBeforePcAndItsAddress) {
    TestMachine t;
    t->settings.language = Language::English;
    t->settings.basic_rom = BasicRom::basic8k; // the 8K image is mapped from 0xC000
    t.poke_rom(BasicRom::basic8k, 0xC123, 0x02);
    // The text looks one byte back from pc: 0xC124 - 1 = 0xC123, where 02 was poked, and the
    // address is printed in lowercase hex.
    t->cpu.pc = 0xC124;
    EXPECT_EQ(warning_text(*t, MessageRow::illegal_opcode),
              "Illegal 6800 operation code\nCode=02\nPC=c123\n\n" + english_advice);
}

TEST(WarningText, AddressBeforeZeroWrapsToTheTopOfMemory) {
    TestMachine t;
    t.poke_rom(BasicRom::basic14k, 0xFFFF, 0xAB);
    // In 16 bits, 0x0000 - 1 is 0xFFFF, the last ROM byte. The language is not set here, so the
    // search covers just the part that does not depend on it.
    t->cpu.pc = 0x0000;
    EXPECT_NE(warning_text(*t, MessageRow::illegal_opcode).find("\nCode=ab\nPC=ffff\n\n"),
              std::string::npos);
}

TEST(WarningText, ATapeThatCannotBeOpenedIsNamed) {
    TestMachine t;
    t->settings.language = Language::English;
    t->tape.unusable_file = "/home/me/pipe.k7";
    EXPECT_EQ(warning_text(*t, MessageRow::tape_open_error),
              "K7 file open error\n/home/me/pipe.k7\n\n" + english_advice);
}

TEST(WarningText, OtherRowsGetOnlyTheAdviceInTheCurrentLanguage) {
    TestMachine t;
    // A pc is set to show that this row prints no code or address. The language is left as the
    // machine starts, which the expected text shows to be French.
    t->cpu.pc = 0xC124;
    EXPECT_EQ(warning_text(*t, MessageRow::end_of_tape),
              "Fin de cassette. Rembobinage nécessaire.\n\nSi l'anomalie persiste, "
              "réinititialisez\nl'ordinateur émulé ou modifiez les\noptions avant de cliquer "
              "sur OK");
}

TEST(FatalErrorText, EndsWithTheErrorNumberEvenWhenItIsZero) {
    TestMachine t;
    t->settings.language = Language::English;
    EXPECT_EQ(fatal_error_text(*t, MessageRow::display_failed, 0),
              "CreateDIBSection Failed\nError #0");
    EXPECT_EQ(fatal_error_text(*t, MessageRow::window_creation_failed, 12),
              "Window creation failed\nError #12");
}

} // namespace
} // namespace tolvex
