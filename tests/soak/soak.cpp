// The soak: tolvex-run runs a BASIC program of ours that scrolls the screen, prints every line
// on the printer too and saves itself to tape, for a given number of emulated cycles (ten
// thousand million by hand, a hundred million in CI). The runner's resident size is sampled
// while it runs and its peak taken from the system when it ends; the soak fails when the peak
// grew after the first second, and checks that the screen, the printer file and the tape
// hold exactly what the program wrote.
//
// The program saves itself after its 1st, 2nd, 4th, 8th... line, so the tape grows with the
// logarithm of the run's length: bounded, yet still written late in a long run.
//
//   tolvex_soak CYCLES
#include "devices/tape.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Line numbers count as J * 10000 + I, so that no 16-bit variable overflows however long the
// run; (T, S) is the next line to save after, in the same two parts, doubled after each save.
constexpr const char* program = "10 I=0:J=0:S=1:T=0\r\n"
                                "20 I=I+1:IF I<10000 THEN 40\r\n"
                                "30 I=0:J=J+1\r\n"
                                "40 PRINT #3,\"P \";J;\" \";I\r\n"
                                "50 IF J=T THEN 60\r\n"
                                "55 GOTO 20\r\n"
                                "60 IF I=S THEN 70\r\n"
                                "65 GOTO 20\r\n"
                                "70 SAVE \"SOAK\"\r\n"
                                "80 S=S*2:T=T*2:IF S<10000 THEN 20\r\n"
                                "90 S=S-10000:T=T+1:GOTO 20\r\n"
                                "RUN\r\n";

constexpr int screen_rows = 16;
constexpr long counting_slack_kib = 64;

int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string line_text(long long n) {
    return "P " + std::to_string(n / 10000) + " " + std::to_string(n % 10000);
}

struct Memory {
    long resident_kib = 0;
    long peak_kib = 0;
};

// What the system counts for process `pid` now, from /proc; zeros once it has gone.
Memory memory_of(pid_t pid) {
    Memory m;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") status >> m.resident_kib;
        if (key == "VmHWM:") status >> m.peak_kib;
    }
    return m;
}

struct Run {
    int status = -1;
    double seconds = 0;
    Memory after_first_second;
    Memory last_sample;
    long peak_kib = 0; // the system's figure once the runner has ended
};

// Runs tolvex-run in `folder`, its screen going to screen.txt, sampling its memory.
Run run_tolvex(const fs::path& folder, long long cycles) {
    const std::string cycles_text = std::to_string(cycles);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0 || !std::freopen("screen.txt", "w", stdout)) _exit(127);
        execl(TOLVEX_RUN_PATH, "tolvex-run", "--type", "soak.bas", "--tape", "soak.k7",
              "--tape-writable", "--printer", "printer.txt", "--cycles", cycles_text.c_str(),
              "--screen", static_cast<char*>(nullptr));
        _exit(127);
    }
    Run run;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    for (int raw = 0;;) {
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        const Memory now = memory_of(pid);
        if (now.peak_kib > 0) run.last_sample = now;
        if (run.after_first_second.peak_kib == 0 && clock::now() - start >= std::chrono::seconds(1))
            run.after_first_second = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.seconds = std::chrono::duration<double>(clock::now() - start).count();
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    run.peak_kib = children.ru_maxrss;
    return run;
}

// Lines 1, 2, 3... each ended by a carriage return, and after the last one at most the start
// of the next, being printed when the run stopped. Returns the number of whole lines.
long long check_printer(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    long long lines = 0;
    bool in_order = true;
    std::string line, cut_line;
    while (in_order && std::getline(in, line, '\r')) {
        if (in.eof())
            cut_line = line;
        else
            in_order = line == line_text(++lines);
    }
    check(in_order && line_text(lines + 1).compare(0, cut_line.size(), cut_line) == 0,
          "the printer file holds every line once and in order; line " + std::to_string(lines + 1) +
              " is wrong");
    return lines;
}

// The screen's rows up to the last whole line printed are the lines before it, in order.
void check_screen(const fs::path& file, long long lines) {
    std::ifstream in(file);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    check(rows.size() == screen_rows, "the runner shows the 16 rows of the screen");
    int r = static_cast<int>(rows.size()) - 1;
    while (r >= 0 && rows[r] != line_text(lines)) --r;
    int matched = 0;
    for (long long n = lines; r >= 0 && rows[r] == line_text(n); --r, --n) ++matched;
    // The last rows may hold the line being printed and the cursor.
    check(matched >= screen_rows - 2, "the screen shows the last lines printed");
}

// One save after each power of two up to the last line, all the same bytes.
void check_tape(const fs::path& file, long long lines) {
    TapeDeck deck;
    deck.image = file_bytes(file);
    deck.length = deck.image.size();
    int saves = 0;
    for (long long n = 1; n <= lines; n *= 2) ++saves;
    check(tape_directory(deck).size() == static_cast<std::size_t>(saves),
          "the tape's directory lists " + std::to_string(saves) + " saves");
    check(saves > 0 && deck.length % saves == 0,
          "the tape holds " + std::to_string(saves) + " saves of one length");
    const std::size_t item = saves > 0 ? deck.length / saves : 1;
    bool same = deck.length >= 2 && deck.image[0] == 'T' && deck.image[1] == 'Z';
    for (std::size_t i = item; same && i < deck.length; ++i)
        same = deck.image[i] == deck.image[i % item];
    check(same, "every save on the tape is the same program");
}

int soak(long long cycles) {
    char pattern[] = "/tmp/tolvex-soak-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const fs::path folder = pattern;
    std::ofstream(folder / "soak.bas", std::ios::binary) << program;

    const Run run = run_tolvex(folder, cycles);
    std::printf("soak: %lld cycles in %.1f s (%.0f MHz), exit status %d\n", cycles, run.seconds,
                cycles / run.seconds / 1e6, run.status);
    std::printf("soak: peak resident %ld KiB after the first second, %ld KiB in the last "
                "sample, %ld KiB at the end (resident %ld KiB and %ld KiB)\n",
                run.after_first_second.peak_kib, run.last_sample.peak_kib, run.peak_kib,
                run.after_first_second.resident_kib, run.last_sample.resident_kib);
    check(run.status == 0, "tolvex-run ended with status " + std::to_string(run.status));
    // A run shorter than a second has nothing to compare. The system keeps its counts of
    // resident pages per processor, so two readings may differ by a few pages.
    if (run.after_first_second.peak_kib > 0)
        check(run.peak_kib <= run.after_first_second.peak_kib + counting_slack_kib,
              "the peak resident size grew after the first second");

    const long long lines = check_printer(folder / "printer.txt");
    check_screen(folder / "screen.txt", lines);
    check_tape(folder / "soak.k7", lines);
    std::printf("soak: %lld lines printed, tape %ju bytes\n", lines,
                static_cast<std::uintmax_t>(fs::file_size(folder / "soak.k7")));
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::printf("soak: %d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}

} // namespace
} // namespace tolvex

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CYCLES\n", argv[0]);
        return 2;
    }
    return tolvex::soak(std::atoll(argv[1]));
}
