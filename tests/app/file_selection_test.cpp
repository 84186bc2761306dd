#include "app/file_kinds.h"
#include "app/file_selection.h"
#include "support/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

const std::string S(1, static_cast<char>(std::filesystem::path::preferred_separator));
const std::string program = S + "prog" + S;

struct SplitCase {
    std::string path;
    int index;
    std::string folder; // expected tape_folder, tape_name and path_buffer afterwards
    std::string name;
    std::string buffer;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "\"" << c.path << "\" index " << c.index;
}

class SplitTapePath : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTapePath, CutsAtTheLastSeparator) {
    TestMachine t;
    t->program_folder = program;
    t->tape.tape_folder = "old folder";
    t->tape.tape_name = "old name";
    const SplitCase c = GetParam();
    t->path_buffer = c.path;
    split_tape_path(*t, c.index);
    EXPECT_EQ(t->tape.tape_folder, c.folder);
    EXPECT_EQ(t->tape.tape_name, c.name);
    EXPECT_EQ(t->path_buffer, c.buffer);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitTapePath,
    testing::Values(
        SplitCase{S + "k7" + S + "game.k7", 1, S + "k7" + S, "game.k7", S + "k7" + S + "game.k7"},
        SplitCase{S + "a" + S + "b" + S + "c.k7", 1, S + "a" + S + "b" + S, "c.k7",
                  S + "a" + S + "b" + S + "c.k7"},
        SplitCase{S + "k7" + S, 1, S + "k7" + S, "", S + "k7" + S},
        // No folder at all: the program folder and no name.
        SplitCase{"game.k7", 1, program, "", program}, SplitCase{"", 1, program, "", program},
        // Other indexes leave the tape alone, but still replace a bare name.
        SplitCase{S + "k7" + S + "game.k7", 2, "old folder", "old name", S + "k7" + S + "game.k7"},
        SplitCase{"game.k7", 3, "old folder", "old name", program}));

TEST(ChooseFile, RefusesANumberThatIsNotAKindWithoutAsking) {
    TestMachine t;
    for (int kind : {0, 2, 3, 5, 8, -1}) EXPECT_EQ(choose_file(*t, kind), -1) << kind;
    EXPECT_TRUE(t.host.file_requests.empty());
}

struct KindCase {
    FileKind kind;
    std::string folder; // what the host is asked with
    std::string name;
    std::string Machine::*answer_field;
    std::string stored; // what the field holds after the answer S/shots/a.ext
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind);
}

class ChooseFileKind : public testing::TestWithParam<KindCase> {};

TEST_P(ChooseFileKind, AsksWithTheKindsStartAndStoresTheAnswer) {
    TestMachine t;
    t->program_folder = program;
    t->tape.tape_folder = S + "tapes" + S;
    t->path_buffer = "proposed.k7";
    t->text_file_name = S + "texts" + S + "listing.txt";
    const KindCase c = GetParam();
    const std::string answer = S + "shots" + S + "a.ext";
    t.host.file_answers.push_back(answer);

    EXPECT_EQ(choose_file(*t, static_cast<int>(c.kind)), 0);
    ASSERT_EQ(t.host.file_requests.size(), 1u);
    EXPECT_EQ(t.host.file_requests[0].kind, c.kind);
    EXPECT_EQ(t.host.file_requests[0].folder, c.folder);
    EXPECT_EQ(t.host.file_requests[0].name, c.name);
    EXPECT_EQ((*t).*c.answer_field, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChooseFileKind,
    testing::Values(
        KindCase{FileKind::Tape, S + "tapes" + S, "proposed.k7", &Machine::path_buffer,
                 S + "shots" + S + "a.ext"},
        // The front end makes the chosen folder current: the bare name is enough.
        KindCase{FileKind::Bitmap, program, "ostrel.bmp", &Machine::path_buffer, "a.ext"},
        KindCase{FileKind::Text, "", S + "texts" + S + "listing.txt", &Machine::text_file_name,
                 S + "shots" + S + "a.ext"},
        KindCase{FileKind::Binary, "", "", &Machine::path_buffer, S + "shots" + S + "a.ext"}));

TEST(FileKindInfo, EachKindFiltersByItsOwnExtensionAndOtherNumbersHaveNone) {
    for (FileKind kind : {FileKind::Tape, FileKind::Bitmap, FileKind::Text, FileKind::Binary}) {
        const FileKindInfo* info = file_kind_info(static_cast<int>(kind));
        ASSERT_NE(info, nullptr) << static_cast<int>(kind);
        EXPECT_EQ(info->kind, kind);
        EXPECT_EQ(info->filters[0].pattern, "*." + std::string(info->default_extension));
        EXPECT_NE(info->filters[0].description.find(info->filters[0].pattern),
                  std::string_view::npos);
    }
    for (int kind : {0, 2, 3, 5, 8, -1}) EXPECT_EQ(file_kind_info(kind), nullptr) << kind;
}

TEST(ChooseFile, CancelReturnsMinusOneAndKeepsTheBuffers) {
    TestMachine t;
    t->path_buffer = "before";
    t->text_file_name = "listing.txt";
    for (FileKind kind : {FileKind::Tape, FileKind::Bitmap, FileKind::Text, FileKind::Binary})
        EXPECT_EQ(choose_file(*t, static_cast<int>(kind)), -1);
    EXPECT_EQ(t.host.file_requests.size(), 4u);
    EXPECT_EQ(t->path_buffer, "before");
    EXPECT_EQ(t->text_file_name, "listing.txt");
}

} // namespace
} // namespace tolvex
