// The rules of the one write path, each with the setting that used to lose or expose a file:
// planted and dangling links, hard links, folders and files of other permissions and owners,
// leftovers of killed writers, devices and pipes, two writers at once, long names.
#include "harness/file_bytes.h"
#include "harness/file_size_limit.h"
#include "harness/test_machine.h"
#include "support/file_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::file_bytes;
using test::folder_entries;
using test::write_bytes;

// Stands for a user and a group alike, in setgid and setuid as in chown. These calls take bare
// numbers, so no account with this id has to exist.
constexpr uid_t nobody = 65534;

// Within this namespace the name hides the write of unistd.h. The NameOrigin argument stays at its
// default, so tests of derived names call write_file_replacing themselves.
WriteResult write(const fs::path& path, const Bytes& bytes) {
    return write_file_replacing(path.string(), bytes.data(), bytes.size());
}

// Runs `body` as a user who is not root, in a child process when the tests run as root, for
// whom permissions mean nothing.
bool as_ordinary_user(const std::function<bool()>& body) {
    // Already bound by permissions, so the body runs in the test process itself.
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process is no longer root and may not
        // change its group. A failed switch exits with 2, which the parent reads as false.
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        // Ending with _exit keeps the child from returning into the test and running the
        // destructors of a fixture the parent still uses. The bool is all that gets back, so an
        // EXPECT that failed inside the body would be lost to the parent.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and counts as false too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The members are initialised in the order they are declared, so folder has to come before the two
// paths built from it. At the start out is a name without a file, while elsewhere exists and is
// therefore part of every count of the entries of folder.path.
class WriteRules : public testing::Test {
  protected:
    test::TempFolder folder;
    fs::path out = folder.path / "out.prn";
    fs::path elsewhere = folder.path / "elsewhere";
    WriteRules() { fs::create_directory(elsewhere); }
};

TEST_F(WriteRules, APlantedLinkAtAnyTemporaryNameIsNeverWrittenThrough) {
    const fs::path victim = elsewhere / "victim";
    write_bytes(victim, {'v'});
    // Where earlier versions wrote, and a name of the pattern used now.
    const fs::path planted[] = {folder.path / "out.prn.tolvex-new", folder.path / ".tolvex-AAAAAA",
                                folder.path / ".tolvex-part-0123456789abcdef.unfinished"};
    for (const fs::path& link : planted) fs::create_symlink(victim, link);
    ASSERT_TRUE(write(out, {'n', 'e', 'w'}));
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});
    // symlink_status looks at out itself; status would follow a link and accept one that leads to
    // a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
    EXPECT_EQ(file_bytes(out), (Bytes{'n', 'e', 'w'}));
    for (const fs::path& link : planted) EXPECT_TRUE(fs::is_symlink(link)); // not ours to remove
}

TEST_F(WriteRules, ALinkStaysAndTheFileItNamesIsReplaced) {
    const fs::path tape = elsewhere / "real.k7";
    write_bytes(tape, {1, 2});
    fs::create_symlink(tape, out);
    ASSERT_TRUE(write(out, {3, 4, 5}));
    // A rename onto out would have put a regular file in place of the link and left the tape at 1,
    // 2. The two checks together show that the link was resolved first.
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(file_bytes(tape), (Bytes{3, 4, 5}));
}

TEST_F(WriteRules, ALinkToNothingIsRefusedNamingBothAndNothingIsMade) {
    fs::create_symlink(elsewhere / "new.k7", out);
    const WriteResult r = write(out, {1});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find((elsewhere / "new.k7").string()), std::string::npos) << r.error;
    EXPECT_TRUE(r.untouched);
    // An empty folder rules out both the missing target and a temporary file left beside it.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(WriteRules, AFileWithOtherHardLinksIsWrittenInPlaceForAllItsNames) {
    write_bytes(out, {1, 2, 3, 4});
    fs::create_hard_link(out, elsewhere / "other");
    ASSERT_TRUE(write(out, {9}));
    // The content shrinks from four bytes to one, so this also shows the file is cut to its new
    // length; without that the other name would read 9, 2, 3, 4.
    EXPECT_EQ(file_bytes(elsewhere / "other"), Bytes{9});
    // Renaming a new file over out would leave a count of 1 here, and the old content under the
    // other name.
    EXPECT_EQ(fs::hard_link_count(out), 2u);
}

TEST_F(WriteRules, AFailedWriteInPlacePutsTheOldContentBack) {
    write_bytes(out, {1, 2, 3, 4});
    fs::create_hard_link(out, elsewhere / "other");
    {
        // With a limit of 10 bytes the old 4 fit and the new 100 do not, so the write fails on its
        // way and the old content can still be put back. The inner block ends the limit's object
        // before the content is checked.
        test::FileSizeLimit full_disk(10); // room for the old content, not the new
        if (!full_disk.available) GTEST_SKIP() << "no file size limit on this system";
        const WriteResult r = write(out, Bytes(100, 7));
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.untouched);
    }
    EXPECT_EQ(file_bytes(elsewhere / "other"), (Bytes{1, 2, 3, 4}));
}

TEST_F(WriteRules, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
    fs::permissions(folder.path, fs::perms::all); // the child may reach it
    const fs::path locked = folder.path / "locked";
    fs::create_directory(locked);
    write_bytes(locked / "t.k7", {1, 2});
    fs::permissions(locked / "t.k7", fs::perms::all);
    // Mode 0555 on the folder: nobody but root can create or rename an entry in it, so a temporary
    // file is out of the question, though the tape itself may be written.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    EXPECT_TRUE(as_ordinary_user([&] { return static_cast<bool>(write(locked / "t.k7", {7})); }));
    // An ordinary user could not delete the tape from a folder without write permission, so it is
    // given back before the test ends.
    fs::permissions(locked, fs::perms::all);
    EXPECT_EQ(file_bytes(locked / "t.k7"), Bytes{7});
    EXPECT_EQ(folder_entries(locked).size(), 1u);
}

TEST_F(WriteRules, TheNewFileKeepsTheModeWithTheOwnersReadAndWrite) {
    write_bytes(out, {1});
    fs::permissions(out, fs::perms::none); // once written back as 000 and never read again
    ASSERT_TRUE(write(out, {2}));
    // The owner's read and write bits are added to the old mode: 000 becomes 0600 here, and 0744
    // below already has both and stays as it is.
    EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(out, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(write(out, {3}));
    EXPECT_EQ(fs::status(out).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(WriteRules, RootGivesAnotherUsersFileBackToItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may write another user's file";
    write_bytes(out, {1});
    ASSERT_EQ(chown(out.c_str(), nobody, nobody), 0);
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write(out, {2}));
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    // A file newly made by root belongs to root, so these ids match only if a replacement is
    // handed over or the old file is kept.
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nobody);
}

// A writer killed between its temporary file and the rename: its file stays behind.
fs::path leftover_of_a_killed_writer(const fs::path& target) {
    const pid_t child = fork();
    if (child == 0) {
        FileReplacement file(target.string());
        std::fputs("half", file.stream());
        // _exit does not flush stdio buffers, so without this the leftover would be empty instead
        // of half written.
        std::fflush(file.stream());
        _exit(0); // no destructor: as a kill would leave it
    }
    int status = 0;
    // Once the child has been waited for, the system has closed its files and dropped any lock it
    // held on them.
    waitpid(child, &status, 0);
    // The first entry with the prefix is taken, so callers run this before they start another
    // writer or make files of that pattern in the folder. An empty path means none was found,
    // which they assert against.
    for (const fs::path& name : folder_entries(target.parent_path()))
        if (name.string().starts_with(".tolvex-part-")) return target.parent_path() / name;
    return {};
}

TEST_F(WriteRules, OnlyFilesWithEveryMarkOfALeftoverAreRemoved) {
    const fs::path dead = leftover_of_a_killed_writer(out);
    ASSERT_FALSE(dead.empty());
    // Stays open across the write below, so its temporary file lies in the same folder as the dead
    // one while leftovers are removed.
    FileReplacement live((folder.path / "other.prn").string()); // a writer still at work
    ASSERT_NE(live.stream(), nullptr);
    const std::string pattern = ".tolvex-part-00112233aabbccdd.unfinished";
    // The user's own files, under names that earlier versions swept, or of the pattern with
    // another mode.
    const fs::path users[] = {folder.path / ".tolvex-config",     folder.path / ".tolvex-backup",
                              folder.path / "out.prn.tolvex-new", folder.path / "x.tolvex-new",
                              folder.path / ".tolvex-dead01",     folder.path / pattern};
    for (const fs::path& file : users) write_bytes(file, {'u'});
    // Here the name fits and the mode, 0640, does not, so a match by name alone would delete this
    // file.
    fs::permissions(folder.path / pattern,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(write(out, {1}));
    EXPECT_FALSE(fs::exists(dead));
    for (const fs::path& file : users) EXPECT_EQ(file_bytes(file), Bytes{'u'}) << file;
    // The six user files and three more make 9. The entry for live is its temporary file, as
    // other.prn does not appear before the commit.
    EXPECT_EQ(folder_entries(folder.path).size(), std::size(users) + 3); // out, elsewhere, live
    EXPECT_TRUE(live.commit());
}

TEST_F(WriteRules, AnotherUsersFileOfThePatternIsNotRemoved) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may make a file of another user";
    const fs::path dead = leftover_of_a_killed_writer(out);
    ASSERT_FALSE(dead.empty());
    // The owner is the one thing changed from the leftover that the test above expects to be
    // removed.
    ASSERT_EQ(chown(dead.c_str(), nobody, nobody), 0);
    ASSERT_TRUE(write(out, {1}));
    EXPECT_TRUE(fs::exists(dead));
}

TEST_F(WriteRules, DevicesAndPipesAreWrittenAsTheyAre) {
    EXPECT_TRUE(write("/dev/null", {1, 2, 3}));
    // Root could rename a regular file over the device, so success of the write alone would not
    // show that it is still there.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path pipe = folder.path / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Bytes received;
    // Opening a pipe blocks until its other end is opened as well, so the reader needs a thread of
    // its own. received is read after the join, when the thread can no longer touch it.
    std::thread reader([&] { received = file_bytes(pipe); });
    EXPECT_TRUE(write(pipe, {'p', 'i', 'p', 'e'}));
    reader.join();
    EXPECT_EQ(received, (Bytes{'p', 'i', 'p', 'e'}));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(WriteRules, TheSecondOfTwoWritersSaysSoAndTheFileIsOneWholeOutput) {
    write_bytes(out, {0});
    FileReplacement first(out.string());
    ASSERT_NE(first.stream(), nullptr);
    std::fputs("first", first.stream());
    // Refused while first is still open: for a file that exists, the clash shows when the second
    // writer comes, not at a commit.
    const WriteResult second = write(out, {'s', 'e', 'c', 'o', 'n', 'd'});
    EXPECT_FALSE(second);
    EXPECT_NE(second.error.find("another program"), std::string::npos) << second.error;
    EXPECT_TRUE(first.commit());
    EXPECT_EQ(file_bytes(out), (Bytes{'f', 'i', 'r', 's', 't'}));

    // A new file: the one that comes second to the name says so.
    const fs::path fresh = folder.path / "fresh";
    // Nothing exists under this name yet, so both writers may start, and the clash comes out when
    // slow commits after the other has finished.
    FileReplacement slow(fresh.string());
    ASSERT_NE(slow.stream(), nullptr);
    std::fputs("slow", slow.stream());
    EXPECT_TRUE(write(fresh, {'f', 'a', 's', 't'}));
    const WriteResult late = slow.commit();
    EXPECT_FALSE(late);
    EXPECT_NE(late.error.find("another program"), std::string::npos) << late.error;
    EXPECT_EQ(file_bytes(fresh), (Bytes{'f', 'a', 's', 't'}));
    // The three are elsewhere, out and fresh. slow is still in scope, so its temporary file has to
    // be gone by the time the failed commit returns.
    EXPECT_EQ(folder_entries(folder.path).size(), 3u);
}

TEST_F(WriteRules, ANameAsLongAsTheSystemTakesIsWritten) {
    // File names commonly end at 255 bytes. A temporary name built by adding .tolvex-new to these
    // 250 would need 261, so it cannot be derived from the whole target name. The second write
    // covers replacing a file that already exists.
    const fs::path long_name = folder.path / std::string(250, 'n');
    ASSERT_TRUE(write(long_name, {1}));
    ASSERT_TRUE(write(long_name, {2}));
    EXPECT_EQ(file_bytes(long_name), Bytes{2});
}

TEST_F(WriteRules, AppendingFollowsALinkAndRefusesALinkToNothing) {
    const fs::path paper = elsewhere / "paper.txt";
    write_bytes(paper, {'a'});
    fs::create_symlink(paper, out);
    std::string reason;
    std::FILE* f = open_for_append(out.string(), reason);
    ASSERT_NE(f, nullptr) << reason;
    std::fputc('b', f);
    std::fclose(f);
    EXPECT_EQ(file_bytes(paper), (Bytes{'a', 'b'}));

    fs::create_symlink(elsewhere / "gone.txt", folder.path / "dangling");
    // A plain open in append mode would follow the link and create gone.txt, so the link has to be
    // examined before anything is opened.
    EXPECT_EQ(open_for_append((folder.path / "dangling").string(), reason), nullptr);
    EXPECT_FALSE(fs::exists(elsewhere / "gone.txt"));
}

TEST_F(WriteRules, ANameTheProgramChoseIsNeverWrittenThroughALinkNorIntoAPipe) {
    const fs::path victim = elsewhere / "victim";
    write_bytes(victim, {'v'});
    fs::create_symlink(victim, out);
    // Zero bytes are enough for the test: written through the link, they would leave the victim
    // empty, and the check for its one byte would fail.
    const WriteResult r = write_file_replacing(out.string(), nullptr, 0, NameOrigin::derived);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(victim.string()), std::string::npos) << r.error;
    FileReplacement parts(out.string(), NameOrigin::derived);
    // A constructor returns no result, so a refusal shows as a null stream, which users of
    // FileReplacement have to test before writing.
    EXPECT_EQ(parts.stream(), nullptr);
    std::string reason;
    EXPECT_EQ(open_for_append(out.string(), reason, NameOrigin::derived), nullptr);
    EXPECT_NE(reason.find("link"), std::string::npos) << reason;
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});
    EXPECT_TRUE(fs::is_symlink(out));

    // A pipe without a reader: refused at once rather than waited on.
    const fs::path pipe = folder.path / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(write_file_replacing(pipe.string(), nullptr, 0, NameOrigin::derived));
    EXPECT_EQ(open_for_append(pipe.string(), reason, NameOrigin::derived), nullptr);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(WriteRules, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may have a link made by another user";
    fs::permissions(folder.path, fs::perms::all);
    const fs::path shared = folder.path / "shared";
    fs::create_directory(shared);
    // Writable by everyone and with the sticky bit, as /tmp usually is. chmod sets the mode
    // exactly, whatever the umask left of it when the folder was made.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path victim = elsewhere / "victim";
    write_bytes(victim, {'v'});
    const fs::path planted = shared / "out.prn";
    // A link belongs to the user who makes it, so it is made in the child, while the folder and
    // the later writes are root's.
    ASSERT_TRUE(as_ordinary_user([&] { return symlink(victim.c_str(), planted.c_str()) == 0; }));
    const WriteResult r = write(planted, {'n'});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(planted.string()), std::string::npos) << r.error;
    std::string reason;
    EXPECT_EQ(open_for_append(planted.string(), reason), nullptr);
    EXPECT_EQ(file_bytes(victim), Bytes{'v'});

    // The user's own link there, and any link in a folder that is not shared, are followed.
    const fs::path own = shared / "own.prn";
    // Made by root, who also writes through it, so the same folder and the same victim now give a
    // success.
    fs::create_symlink(victim, own);
    EXPECT_TRUE(write(own, {'o'}));
    EXPECT_EQ(file_bytes(victim), Bytes{'o'});
    // Taking away just the sticky bit turns the refusal of the very same link into a success,
    // although everyone can still write to the folder.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    EXPECT_TRUE(write(planted, {'p'}));
    EXPECT_EQ(file_bytes(victim), Bytes{'p'});
}

// As the system does, a planted link is refused wherever it lies on the way, a folder's too.
TEST_F(WriteRules, AFolderLinkAnotherUserPlantedInASharedFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may have a link made by another user";
    fs::permissions(folder.path, fs::perms::all);
    const fs::path shared = folder.path / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path planted = shared / "reports";
    ASSERT_TRUE(as_ordinary_user([&] { return symlink(elsewhere.c_str(), planted.c_str()) == 0; }));
    // The link is a folder on the way here, not the last part of the path. The second spelling has
    // a dot between shared and reports, so the error can contain the link's plain path only if it
    // names the link found, not by echoing the argument.
    for (const fs::path& path :
         {planted / "out.prn", shared / "." / "reports" / ".." / "reports" / "out.prn"}) {
        const WriteResult r = write(path, {'n'});
        EXPECT_FALSE(r) << path;
        EXPECT_NE(r.error.find(planted.string()), std::string::npos) << r.error;
        std::string reason;
        EXPECT_EQ(open_for_append(path.string(), reason), nullptr);
    }
    // Neither spelling, by writing or by appending, may have made a file behind the link.
    EXPECT_FALSE(fs::exists(elsewhere / "out.prn"));

    // Through a folder that is not shared, the same link is followed.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    EXPECT_TRUE(write(planted / "out.prn", {'p'}));
    EXPECT_EQ(file_bytes(elsewhere / "out.prn"), Bytes{'p'});
}

} // namespace
} // namespace tolvex
