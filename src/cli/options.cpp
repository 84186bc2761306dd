#include "cli/options.h"

#include "cli/diagnostics.h"
#include "core/keyboard_sim.h"
#include "devices/tape.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>

namespace tolvex {

namespace {

// Stores the option's value; returns what is wrong with it, or an empty text.
using Apply = std::string (*)(RunOptions&, const std::string& value);

struct Option {
    std::string_view name;  // after the "--"
    std::string_view value; // how the help names the value; empty for a switch
    std::string_view help;
    Apply apply;
};

template <typename Value>
struct Choice {
    std::string_view text;
    Value value;
};

constexpr int help_column = 22;

std::string quoted(std::string_view text) {
    std::string q(1, '\'');
    q += printable(text);
    q += '\'';
    return q;
}

template <typename Value>
std::string pick(const std::string& value, std::initializer_list<Choice<Value>> choices,
                 Value& out) {
    std::string names;
    for (const Choice<Value>& c : choices) {
        if (value == c.text) {
            out = c.value;
            return {};
        }
        names += (names.empty() ? "" : ", ") + std::string(c.text);
    }
    return quoted(value) + " is not one of " + names;
}

std::string parse_cycles(const std::string& value, std::optional<int64_t>& cycles) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    int64_t n = 0;
    const char* end = value.data() + value.size();
    const auto [stop, ec] = std::from_chars(value.data(), end, n);
    if (ec == std::errc::invalid_argument || stop != end)
        return quoted(value) + " is not a whole number";
    if (ec == std::errc::result_out_of_range || n < 1)
        return quoted(value) + " is out of range (1 to " + std::to_string(most) + ")";
    cycles = n;
    return {};
}

// FILE@ADDR, split at the last @ so that a file name may hold one.
std::string parse_load(const std::string& value, std::vector<LoadRequest>& loads) {
    const std::size_t at = value.rfind('@');
    if (at == std::string::npos || at == 0) return quoted(value) + " is not FILE@ADDR";
    const std::string address = value.substr(at + 1);
    // Only hexadecimal with its prefix, so that a decimal address is not taken for another.
    bool good = address.size() > 2 && address.size() <= 6 &&
                (address.starts_with("0x") || address.starts_with("0X"));
    unsigned n = 0;
    if (good) {
        const char* end = address.data() + address.size();
        const auto [stop, ec] = std::from_chars(address.data() + 2, end, n, 16);
        good = ec == std::errc{} && stop == end;
    }
    if (!good) return "address " + quoted(address) + " is not one from 0x0000 to 0xFFFF";
    loads.push_back({value.substr(0, at), static_cast<uint16_t>(n)});
    return {};
}

template <bool RunOptions::*flag>
std::string set_flag(RunOptions& o, const std::string&) {
    o.*flag = true;
    return {};
}

template <std::optional<std::string> RunOptions::*file>
std::string set_file(RunOptions& o, const std::string& value) {
    if (value.empty()) return "an empty file name";
    o.*file = value;
    return {};
}

std::string set_rom(RunOptions& o, const std::string& value) {
    return pick<BasicRom>(value, {{"8k", BasicRom::basic8k}, {"14k", BasicRom::basic14k}},
                          o.basic_rom);
}

std::string set_ram(RunOptions& o, const std::string& value) {
    return pick<RamChoice>(value, {{"16k", RamChoice::k16}, {"32k", RamChoice::k32}}, o.ram_choice);
}

std::string set_batch(RunOptions& o, const std::string& value) {
    return pick<int>(value, {{"1", 1}, {"40", 40}}, o.batch_size);
}

std::string add_load(RunOptions& o, const std::string& value) {
    return parse_load(value, o.loads);
}

std::string set_cycles(RunOptions& o, const std::string& value) {
    return parse_cycles(value, o.cycles);
}

constexpr Option options[] = {
    {"rom", "8k|14k", "BASIC 8K with monitor, or BASIC 14K (default 14k)", set_rom},
    {"ram", "16k|32k", "the RAM fitted (default 32k)", set_ram},
    {"type", "FILE", "type FILE (- for standard input) into the machine",
     set_file<&RunOptions::type_file>},
    {"batch", "1|40", "keys typed per batch while typing (default 40)", set_batch},
    {"tape", "FILE", "mount the tape image FILE, write-protected",
     set_file<&RunOptions::tape_file>},
    {"tape-writable", "", "let the run write the tape, saved back at the end",
     set_flag<&RunOptions::tape_writable>},
    {"printer", "FILE", "write the printer output of the run to FILE",
     set_file<&RunOptions::printer_file>},
    {"load-state", "FILE", "go on from the save state FILE (its ROM, RAM and tape)",
     set_file<&RunOptions::load_state_file>},
    {"load", "FILE@ADDR", "put FILE into memory from ADDR (0x2000) first", add_load},
    {"cycles", "N", "stop after N emulated cycles", set_cycles},
    {"until-idle", "", "stop when all is typed and the firmware waits for a key",
     set_flag<&RunOptions::until_idle>},
    {"screen", "", "print the screen as text at the end", set_flag<&RunOptions::screen>},
    {"screenshot", "FILE", "save the screen as FILE at the end: PNG or BMP by its extension",
     set_file<&RunOptions::screenshot_file>},
    {"save-state", "FILE", "save the machine's state as FILE at the end",
     set_file<&RunOptions::save_state_file>},
    {"stop-on-invalid", "", "end the run at an illegal opcode",
     set_flag<&RunOptions::stop_on_invalid>},
    {"help", "", "show this help and exit", set_flag<&RunOptions::help>},
    {"version", "", "show the version and exit", set_flag<&RunOptions::version>},
};

const Option* find_option(std::string_view name) {
    const auto found = std::find_if(std::begin(options), std::end(options),
                                    [&](const Option& o) { return o.name == name; });
    return found == std::end(options) ? nullptr : &*found;
}

// The value of `option` at args[i], moving i past a value given as the next argument.
std::string take_value(const Option& option, const std::vector<std::string>& args, std::size_t& i,
                       std::string& value) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (option.value.empty()) {
        if (equals != std::string::npos) return name + " takes no value";
    } else if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        return name + " needs a value (" + std::string(option.value) + ")";
    }
    return {};
}

} // namespace

ParsedOptions parse_options(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    RunOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string name = args[i].substr(0, args[i].find('='));
        const Option* option =
            name.starts_with("--") ? find_option(std::string_view(name).substr(2)) : nullptr;
        if (option == nullptr) {
            parsed.error = (name.starts_with("-") ? "unknown option " : "unexpected argument ") +
                           quoted(name.starts_with("-") ? name : args[i]);
            return parsed;
        }
        std::string value;
        parsed.error = take_value(*option, args, i, value);
        if (parsed.error.empty()) {
            const std::string wrong = option->apply(o, value);
            if (!wrong.empty()) parsed.error = name + ": " + wrong;
        }
        if (!parsed.error.empty() || o.help || o.version) return parsed;
    }
    if (!o.cycles && !o.until_idle)
        parsed.error = "say when the run ends with --cycles N, --until-idle or both";
    else if (o.tape_writable && !o.tape_file)
        parsed.error = "--tape-writable needs --tape";
    return parsed;
}

std::string help_text() {
    std::string text = "Usage: tolvex-run [OPTION]...\n"
                       "Runs the Proteus III without a window: boots its BASIC, types a "
                       "listing, runs,\nand collects the screen, the printer output and the "
                       "tape.\n\n";
    for (const Option& o : options) {
        std::string left = std::string("  --").append(o.name);
        if (!o.value.empty()) left.append(" ").append(o.value);
        left.resize(std::max<std::size_t>(left.size() + 2, help_column), ' ');
        text += left + std::string(o.help) + "\n";
    }
    text += "\nTyping starts when the firmware first waits for a key; lines may end with LF\n"
            "or CR LF. Without --cycles, --until-idle stops after " +
            std::to_string(until_idle_default_cap) +
            " cycles at most.\n"
            "A missing tape FILE with --tape-writable starts as a blank tape. --load may be\n"
            "given more than once, and takes no more than fits in memory from ADDR; --type\n"
            "takes up to " +
            std::to_string(typed_text_limit >> 20) + " MiB, --tape up to " +
            std::to_string(tape_size_limit >> 20) +
            " MiB. A last line without a line end is\n"
            "entered too. Two options may not name one file.\n\n"
            "An output FILE is replaced only by a complete new one; a link is kept and the\n"
            "file it names replaced; a device or pipe (/dev/null, /dev/stdout) is written\n"
            "as it is.\n\n"
            "Exit status: 0 the run ended as asked, 1 an output could not be written,\n"
            "2 a bad command line or an input that cannot be read, 3 an illegal opcode with\n"
            "--stop-on-invalid, 4 --until-idle ran out of cycles first, 128+N signal N.\n";
    return text;
}

} // namespace tolvex
