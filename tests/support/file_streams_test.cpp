// Names that stand for the process's own streams, and the system's folders: a shell's
// `>> log` with `--printer /dev/stdout` once lost the log's earlier lines, and /dev/stdout
// itself was once replaced by a regular file.
#include "harness/file_bytes.h"
#include "harness/test_machine.h"
#include "support/file_read.h"
#include "support/file_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::file_bytes;
using test::write_bytes;

// Which function writes: write_file_replacing or open_for_append.
enum class Api { replacing, appending };
// How the log was opened: with O_APPEND, as `>>` does, writes go to the end whatever the offset;
// at_its_end has only its offset there, so a write through another opening of the file does not
// move it.
enum class Opened { for_appending, at_its_end };

struct StreamCase {
    const char* name;
    Api api;
    Opened opened;
};

constexpr StreamCase stream_cases[] = {
    {"/dev/stdout", Api::replacing, Opened::for_appending},
    {"/dev/stdout", Api::replacing, Opened::at_its_end},
    {"/dev/stdout", Api::appending, Opened::for_appending},
    {"/dev/fd/1", Api::replacing, Opened::for_appending},
    {"/dev/fd/1", Api::appending, Opened::at_its_end},
    {"/proc/self/fd/1", Api::replacing, Opened::at_its_end},
    {"/proc/self/fd/1", Api::appending, Opened::for_appending},
};

// Has to run in the child, where descriptor 1 is the log. The fclose result counts because NEW may
// sit in the stream's buffer until then, and a failed write would show only there.
bool write_named(const StreamCase& c) {
    if (c.api == Api::replacing)
        return static_cast<bool>(
            write_file_replacing(c.name, reinterpret_cast<const uint8_t*>("NEW"), 3));
    std::string reason;
    std::FILE* f = open_for_append(c.name, reason);
    if (f == nullptr) return false;
    std::fputs("NEW", f);
    return std::fclose(f) == 0;
}

// In a child whose standard output is `log` as a shell opens it, with its earlier line: the
// output named by the case, then a line of the shell's own after it.
bool run_with_output_to(const fs::path& log, const StreamCase& c) {
    // A child, because dup2 gives the whole process a new standard output and the test's own must
    // stay.
    const pid_t child = fork();
    if (child == 0) {
        const int flags = c.opened == Opened::for_appending ? O_APPEND : 0;
        const int fd = open(log.c_str(), O_WRONLY | flags);
        if (fd < 0 || lseek(fd, 0, SEEK_END) < 0 || dup2(fd, 1) != 1) _exit(2);
        // Written straight to descriptor 1, so it lands at that descriptor's offset. Without
        // O_APPEND, had NEW gone through a separate opening of the log, the offset would still be
        // 8, just after EARLIER, and LATER would overwrite NEW.
        const bool ok = write_named(c) && write(1, "LATER\n", 6) == 6;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Streams, ANameOfTheOutputWritesIntoTheShellsFileWithoutReplacingIt) {
    struct stat system_link {};
    ASSERT_EQ(lstat("/dev/stdout", &system_link), 0);
    for (const StreamCase& c : stream_cases) {
        test::TempFolder folder;
        const fs::path log = folder.path / "log";
        write_bytes(log, {'E', 'A', 'R', 'L', 'I', 'E', 'R', '\n'});
        struct stat before {};
        ASSERT_EQ(stat(log.c_str(), &before), 0);
        EXPECT_TRUE(run_with_output_to(log, c)) << c.name;
        const Bytes bytes = file_bytes(log);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(text, "EARLIER\nNEWLATER\n") << c.name;
        struct stat after {};
        ASSERT_EQ(stat(log.c_str(), &after), 0);
        // The right text is not enough: a new file renamed over the log would have another inode,
        // and the shell's descriptor would still point to the old one.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(test::folder_entries(folder.path).size(), 1u) << c.name;
    }
    struct stat now {};
    // lstat looks at the link itself, so a regular file put in its place would show here.
    ASSERT_EQ(lstat("/dev/stdout", &now), 0);
    EXPECT_TRUE(S_ISLNK(now.st_mode));
    EXPECT_EQ(now.st_ino, system_link.st_ino);
}

TEST(Streams, ADescriptorThatCannotTakeTheOutputIsRefused) {
    test::TempFolder folder;
    const fs::path file = folder.path / "read.txt";
    write_bytes(file, {'r'});
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // There are no bytes to write, yet the call must fail, and the file must keep its r: emptying
    // it first would show below.
    const WriteResult read_only = write_file_replacing("/dev/fd/" + std::to_string(fd), nullptr, 0);
    close(fd);
    EXPECT_NE(read_only.error.find("reading only"), std::string::npos) << read_only.error;
    EXPECT_EQ(file_bytes(file), Bytes{'r'});
    std::string reason;
    // Relies on the test process having no descriptor 999.
    EXPECT_EQ(open_for_append("/proc/self/fd/999", reason), nullptr);
    EXPECT_NE(reason.find("not open"), std::string::npos) << reason;
}

TEST(Streams, NothingInTheSystemsFoldersIsMadeOrReplaced) {
    test::TempFolder folder;
    // The process id keeps test runs going on at the same time from sharing a name.
    const std::string fresh = "/dev/tolvex-test-" + std::to_string(getpid());
    EXPECT_FALSE(write_file_replacing(fresh, nullptr, 0));
    std::string reason;
    EXPECT_EQ(open_for_append(fresh, reason), nullptr);
    // File permissions alone stop an ordinary user here; run as root, the check rests on the
    // functions themselves.
    EXPECT_FALSE(fs::exists(fresh));

    // Through a link of the user's, to a regular file of the system's.
    fs::create_symlink("/proc/self/status", folder.path / "status");
    // The link lies in the test's own folder and its target in /proc, so the refusal has to follow
    // the target's place, not the link's.
    EXPECT_FALSE(write_file_replacing((folder.path / "status").string(), nullptr, 0));
    std::error_code ec;
    // Ordinary users can usually write to /dev/shm, so permissions would not explain a refusal
    // there.
    if (fs::is_directory("/dev/shm", ec)) {
        const fs::path shared = "/dev/shm/tolvex-test-" + std::to_string(getpid());
        write_bytes(shared, {'s'});
        fs::create_symlink(shared, folder.path / "shm");
        const WriteResult r = write_file_replacing((folder.path / "shm").string(), nullptr, 0);
        // The message has to name the target, not the link that was passed in.
        EXPECT_NE(r.error.find(shared.string()), std::string::npos) << r.error;
        EXPECT_EQ(file_bytes(shared), Bytes{'s'});
        // Outside the temporary folder, so its destructor would not remove this one.
        fs::remove(shared);
    }
    // A device is written as it is.
    EXPECT_TRUE(write_file_replacing("/dev/null", nullptr, 0));
    // A regular file renamed over the device, which root could do, would fail this.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Streams, AReaderAskingForARegularFileRefusesAPipeOrADeviceAtOnce) {
    test::TempFolder folder;
    const fs::path pipe = folder.path / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // No writer opens the pipe, so a plain blocking open for reading would hang the test instead
    // of failing it; /dev/zero opens at once but has no end.
    for (const std::string& path : {pipe.string(), std::string("/dev/zero")}) {
        const FileRead read = read_file_bounded(path, 100, Source::regular_file);
        EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << path << read.error;
    }
}

} // namespace
} // namespace tolvex
