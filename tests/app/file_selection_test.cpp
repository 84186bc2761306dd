/*
 * Checks how a chosen file's path is taken apart and what the host is asked when the user has to
 * choose a file. split_tape_path stores a folder and a name in the machine's tape state.
 * choose_file passes the host a kind, a start folder and a proposed name taken from the machine,
 * and hands back the answer. The host of the test machine replies from a queue and records each
 * request, so both sides can be compared.
 */
#include "app/file_kinds.h"
#include "app/file_selection.h"
#include "devices/tape.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

using test::TestMachine;

const std::string S(1, static_cast<char>(std::filesystem::path::preferred_separator));
const std::string program = S + "prog" + S;
const std::string pictures = S + "pictures" + S;

struct SplitCase {
    std::string path;
    std::string folder; // expected tape_folder and tape_name afterwards
    std::string name;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "\"" << c.path << "\"";
}

class SplitTapePath : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTapePath, CutsAtTheLastSeparator) {
    TestMachine t;
    t->program_folder = program;
    // Old values in both fields, so that a field left unset would be noticed, above all where the
    // expected name is empty.
    t->tape.tape_folder = "old folder";
    t->tape.tape_name = "old name";
    const SplitCase c = GetParam();
    split_tape_path(*t, c.path);
    EXPECT_EQ(t->tape.tape_folder, c.folder);
    EXPECT_EQ(t->tape.tape_name, c.name);
}

// The folder keeps its final separator, so folder and name put together give the path again. A
// path that ends in a separator is all folder and leaves the name empty.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitTapePath,
    testing::Values(SplitCase{S + "k7" + S + "game.k7", S + "k7" + S, "game.k7"},
                    SplitCase{S + "a" + S + "b" + S + "c.k7", S + "a" + S + "b" + S, "c.k7"},
                    SplitCase{S + "k7" + S, S + "k7" + S, ""},
                    // No folder at all: the program folder and no name.
                    SplitCase{"game.k7", program, ""}, SplitCase{"", program, ""}));

struct KindCase {
    FileKind kind;
    std::string folder; // what the host is asked with
    std::string name;
    std::string answer; // what choose_file gives for the answer S/shots/a.ext
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind);
}

class ChooseFileKind : public testing::TestWithParam<KindCase> {};

TEST_P(ChooseFileKind, AsksWithTheKindsStartAndProposal) {
    TestMachine t;
    t->program_folder = program;
    t->screenshot_folder = pictures;
    t->tape.tape_folder = S + "tapes" + S;
    t->text_file_name = S + "texts" + S + "listing.txt";
    const KindCase c = GetParam();
    // The answer lies in a folder that none of the kinds starts in, so it cannot be mistaken for a
    // proposal.
    t.host.file_answers.push_back(S + "shots" + S + "a.ext");

    EXPECT_EQ(choose_file(*t, c.kind), c.answer);
    ASSERT_EQ(t.host.file_requests.size(), 1u);
    EXPECT_EQ(t.host.file_requests[0].kind, c.kind);
    EXPECT_EQ(t.host.file_requests[0].folder, c.folder);
    EXPECT_EQ(t.host.file_requests[0].name, c.name);
    EXPECT_EQ(t->text_file_name, S + "texts" + S + "listing.txt"); // the caller keeps it
}

// Bitmap and Picture start in the screenshot folder but propose different names. Text passes no
// folder because its proposal, the last text file, is already a full path; Binary passes neither
// folder nor name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChooseFileKind,
    testing::Values(KindCase{FileKind::Tape, S + "tapes" + S, "", S + "shots" + S + "a.ext"},
                    // The front end makes the chosen folder current: the bare name is enough.
                    KindCase{FileKind::Bitmap, pictures, "ostrel.bmp", "a.ext"},
                    KindCase{FileKind::Picture, pictures, "tolvex.png", S + "shots" + S + "a.ext"},
                    KindCase{FileKind::State, program, "", S + "shots" + S + "a.ext"},
                    KindCase{FileKind::Text, "", S + "texts" + S + "listing.txt",
                             S + "shots" + S + "a.ext"},
                    KindCase{FileKind::Binary, "", "", S + "shots" + S + "a.ext"}));

TEST(FileKindInfo, EachKindFiltersByItsOwnExtension) {
    for (FileKind kind : {FileKind::Tape, FileKind::Bitmap, FileKind::Text, FileKind::Binary}) {
        const FileKindInfo& info = file_kind_info(kind);
        EXPECT_EQ(info.kind, kind);
        // The extension is stored without its dot, so "*." in front of it must give the first
        // filter's pattern. The description has to contain that pattern too.
        EXPECT_EQ(info.filters[0].pattern, "*." + std::string(info.default_extension));
        EXPECT_NE(info.filters[0].description.find(info.filters[0].pattern),
                  std::string_view::npos);
    }
}

TEST(ChooseFile, CancelGivesNothing) {
    TestMachine t;
    for (FileKind kind : {FileKind::Tape, FileKind::Bitmap, FileKind::Text, FileKind::Binary})
        EXPECT_FALSE(choose_file(*t, kind));
    // Four requests show that each cancel came from the host and that no kind was turned down
    // beforehand.
    EXPECT_EQ(t.host.file_requests.size(), 4u);
}

} // namespace
} // namespace tolvex
