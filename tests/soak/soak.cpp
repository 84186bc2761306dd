// The soak: BASIC 14K runs a program of ours that scrolls the screen, prints every line on the
// printer too and saves itself to tape, for a given number of emulated cycles (ten thousand
// million by hand, a hundred million in CI). It reports the resident size after the first
// second and at the end, and checks that memory stayed flat and that the screen, the printer
// file and the tape hold exactly what the program wrote.
//
// The program saves itself at its 1st, 2nd, 4th, 8th... line, so the tape grows with the
// logarithm of the run's length: bounded, yet still written late in a long run.
//
//   tolvex_soak CYCLES
#include "display/screen_text.h"
#include "machine/firmware.h"
#include "machine/run_loop.h"
#include "peripherals/keyboard_sim.h"
#include "peripherals/printer.h"
#include "peripherals/tape.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Line numbers count as J * 10000 + I, so that no 16-bit variable overflows however long the
// run; (T, S) is the next line to save at, in the same two parts, doubled after each save.
constexpr const char* program = "10 I=0:J=0:S=1:T=0\r"
                                "20 I=I+1:IF I<10000 THEN 40\r"
                                "30 I=0:J=J+1\r"
                                "40 PRINT #3,\"P \";J;\" \";I\r"
                                "50 IF J=T THEN 60\r"
                                "55 GOTO 20\r"
                                "60 IF I=S THEN 70\r"
                                "65 GOTO 20\r"
                                "70 SAVE \"SOAK\"\r"
                                "80 S=S*2:T=T*2:IF S<10000 THEN 20\r"
                                "90 S=S-10000:T=T+1:GOTO 20\r"
                                "RUN\r";

constexpr int32_t tick_budget = 78'000;      // one timer tick at the default 1000 kHz
constexpr uint16_t basic_variables = 0x0080; // A to Z, two bytes each, high byte first

class SoakHost : public NullHost {
  public:
    std::string clipboard_text() override { return program; }
};

long peak_resident_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long resident_kib() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int variable(const Machine& m, char name) {
    const int at = basic_variables + 2 * (name - 'A');
    return static_cast<int16_t>(m.ram[at] << 8 | m.ram[at + 1]);
}

std::vector<uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string line_text(long long n) {
    return "P " + std::to_string(n / 10000) + " " + std::to_string(n % 10000);
}

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

// The printer file holds lines 1, 2, 3... each ended by a carriage return, and after the last
// one at most the start of the next, being printed when the run stopped. Returns the number
// of whole lines. Read line by line, so that the check does not weigh on the resident size.
long long check_printer(const Machine& m) {
    std::ifstream in(printer_path(m), std::ios::binary);
    long long lines = 0;
    bool in_order = true;
    std::string line, cut_line;
    while (in_order && std::getline(in, line, '\r')) {
        if (in.eof()) {
            cut_line = line;
        } else {
            in_order = line == line_text(++lines);
        }
    }
    check(in_order && line_text(lines + 1).compare(0, cut_line.size(), cut_line) == 0,
          "the printer file holds every line once and in order, line " + std::to_string(lines + 1) +
              " is wrong");
    return lines;
}

// The screen's rows up to the last whole line printed are the lines before it, in order.
void check_screen(const Machine& m, long long lines) {
    const std::string screen = screen_text(m);
    std::vector<std::string> rows;
    for (int r = 0; r < screen_rows; ++r) {
        std::string row =
            screen.substr(static_cast<std::size_t>(r) * (screen_columns + 1), screen_columns);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    int r = screen_rows - 1;
    while (r >= 0 && rows[r] != line_text(lines)) --r;
    int matched = 0;
    for (long long n = lines; r >= 0 && rows[r] == line_text(n); --r, --n) ++matched;
    // The last rows may hold the line being printed and the cursor.
    check(matched >= screen_rows - 2, "the screen shows the last lines printed");
}

// One saved program per power of two up to the last line, each the same bytes.
void check_tape(Machine& m, long long lines) {
    tape_flush(m);
    const TapeDeck& deck = m.tape;
    int saves = 0;
    for (long long n = 1; n <= lines; n *= 2) ++saves;
    check(tape_directory(deck).size() == static_cast<std::size_t>(saves),
          "the tape's directory lists " + std::to_string(saves) + " saves");
    const std::vector<uint8_t> image(deck.image.begin(),
                                     deck.image.begin() + static_cast<long>(deck.length));
    check(!deck.dirty && file_bytes(deck.tape_folder + deck.tape_name) == image,
          "the tape file holds the image");
    check(deck.length % saves == 0, "the tape holds " + std::to_string(saves) + " saves");
    const std::size_t item = deck.length / saves;
    bool same = true;
    for (std::size_t i = 0; i < deck.length; ++i) same = same && image[i] == image[i % item];
    check(same && image[0] == 'T' && image[1] == 'Z', "every save on the tape is the same program");
}

int soak(long long cycles) {
    char pattern[] = "/tmp/tolvex-soak-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const fs::path folder = pattern;
    const std::string with_separator = folder.string() + "/";
    std::ofstream(folder / "soak.k7").close();

    SoakHost host;
    auto machine = std::make_unique<Machine>();
    Machine& m = *machine;
    m.host = &host;
    install_open_firmware(m);
    m.program_folder = with_separator;
    m.tape.tape_folder = with_separator;
    m.tape.tape_name = "soak.k7";
    m.tape.tape_write_protect = false;
    hard_reset(m);

    keyboard_sim_load_clipboard(m);
    m.keyboard_sim.state = SimRunning;
    while (m.keyboard_sim.state != SimIdle) {
        for (int batch = 0; batch < 10 && m.keyboard_sim.state != SimIdle; ++batch)
            keyboard_sim_tick(m);
        run_cycles(m, tick_budget);
    }

    // Reading the resident size the first time loads code and buffers of its own, which
    // would show as growth after the first second.
    resident_kib();
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long peak_after_first_second = 0, resident_after_first_second = 0;
    for (long long spent = 0; spent < cycles; spent += tick_budget) {
        run_cycles(m, tick_budget);
        if (peak_after_first_second == 0 && clock::now() - start >= std::chrono::seconds(1)) {
            resident_after_first_second = resident_kib();
            peak_after_first_second = peak_resident_kib();
        }
    }
    const double seconds = std::chrono::duration<double>(clock::now() - start).count();
    const long peak_at_end = peak_resident_kib();
    const long resident_at_end = resident_kib();

    // The program counts a line before it prints it.
    const long long counted = variable(m, 'J') * 10000LL + variable(m, 'I');
    m.printer.file.reset(); // the line under way, as at the end of the program
    std::printf("soak: %lld cycles in %.1f s (%.0f MHz), %lld lines, tape %zu bytes\n", cycles,
                seconds, cycles / seconds / 1e6, counted, m.tape.length);
    std::printf("soak: peak resident %ld KiB after the first second, %ld KiB at the end; "
                "resident %ld KiB and %ld KiB\n",
                peak_after_first_second, peak_at_end, resident_after_first_second, resident_at_end);
    if (peak_after_first_second > 0)
        check(peak_at_end == peak_after_first_second, "the peak resident size grew");
    const long long lines = check_printer(m);
    check(lines == counted || lines == counted - 1, "the program counted the lines printed");
    check_screen(m, lines);
    check_tape(m, lines);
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
