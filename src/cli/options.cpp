/*
 * Turns the command line into RunOptions by way of one table, whose rows hold an option's name,
 * its help and the function that stores its value. parse_options finds the row for an argument,
 * takes the value and calls that function, stopping at the first error. Rules that involve several
 * options are checked after the loop, since options may come in any order. help_text walks the
 * same table, so a new row is both parsed and listed. Errors travel as texts, and an empty text
 * means success.
 */
#include "cli/options.h"

#include "cli/diagnostics.h"
#include "core/keyboard_sim.h"
#include "devices/tape.h"
#include "support/numbers.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>

namespace tolvex {

namespace {

// Stores the option's value; returns what is wrong with it, or an empty text.
using Apply = std::string (*)(RunOptions&, const std::string& value);

// One row of the table below. An empty `value` also tells take_value to refuse a value, so it
// steers the parsing as well as the help.
struct Option {
    std::string_view name;  // after the "--"
    std::string_view value; // how the help names the value; empty for a switch
    std::string_view help;
    Apply apply;
    char short_name = 0; // after a single "-"; 0 for none
};

// A spelling accepted on the command line and the value that pick stores for it.
template <typename Value>
struct Choice {
    std::string_view text;
    Value value;
};

// The column where the help of each option starts, and the width at which help_text wraps it.
constexpr std::size_t help_column = 30;
constexpr std::size_t help_width = 79;
constexpr uint64_t highest_address = 0xFFFF;
constexpr const char* number_forms = "decimal, 0x or $ hexadecimal";

std::string quoted(std::string_view text) {
    std::string q(1, '\'');
    q += printable(text);
    q += '\'';
    return q;
}

// Stores the value whose spelling matches exactly, upper and lower case being different. Without a
// match `out` keeps what it had, and the spellings gathered on the way make the message: --ram 64k
// gives "'64k' is not one of 16k, 32k".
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

// A count from `least` up, or an address; `what` names it in the message.
std::string read_number(std::string_view text, uint64_t least, uint64_t most, const char* what,
                        uint64_t& out) {
    // parse_number is given only the upper bound, so the lower one is checked here. `out` is
    // written only on success, which lets callers keep a default in it.
    const std::optional<uint64_t> n = parse_number(text, most);
    if (!n || *n < least)
        return std::string(what) + " " + quoted(text) + " is not a number from " +
               std::to_string(least) + " to " + std::to_string(most) + " (" + number_forms + ")";
    out = *n;
    return {};
}

// On an error `out` becomes 0, so callers must look at the returned text before using it. On
// success the cast loses nothing, as read_number has refused numbers above 0xFFFF.
std::string read_address(std::string_view text, uint16_t& out) {
    uint64_t n = 0;
    std::string wrong = read_number(text, 0, highest_address, "address", n);
    out = static_cast<uint16_t>(n);
    return wrong;
}

// FILE@ADDR, split at the last @ so that a file name may hold one.
std::string parse_load(const std::string& value, std::vector<LoadRequest>& loads) {
    const std::size_t at = value.rfind('@');
    if (at == std::string::npos || at == 0) return quoted(value) + " is not FILE@ADDR";
    LoadRequest load{value.substr(0, at), 0};
    // When the @ is the last character, at + 1 equals the size, which substr allows: the address
    // is then an empty text.
    if (std::string wrong = read_address(std::string_view(value).substr(at + 1), load.address);
        !wrong.empty())
        return wrong;
    // Added only once the address is known to be good, so a refused value leaves no half-filled
    // request.
    loads.push_back(std::move(load));
    return {};
}

// FILE@START-END, the range's two ends included.
std::string parse_dump(const std::string& value, std::vector<DumpRequest>& dumps) {
    const std::size_t at = value.rfind('@');
    // Looked for from the @ on, so that a dash in the file name is not taken for the range's. In
    // "my-dump.bin@0x2000-0x20FF" the @ is at 11 and the dash at 18.
    const std::size_t dash = value.find('-', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || at == 0 || dash == std::string::npos)
        return quoted(value) + " is not FILE@START-END";
    DumpRequest dump{value.substr(0, at), 0, 0};
    const std::string_view range = std::string_view(value).substr(at + 1);
    // The dash's place within `range`, which begins just after the @. With the @ at 11 and the
    // dash at 18 it is 6, the length of "0x2000".
    const std::size_t split = dash - at - 1;
    if (std::string wrong = read_address(range.substr(0, split), dump.first); !wrong.empty())
        return wrong;
    if (std::string wrong = read_address(range.substr(split + 1), dump.last); !wrong.empty())
        return wrong;
    // Equal ends pass, and ask for a single byte.
    if (dump.last < dump.first) return "the range " + quoted(range) + " ends before it starts";
    dumps.push_back(std::move(dump));
    return {};
}

// The member to set is a template argument, so each use is a plain function that fits Apply
// without a hand-written setter. The value is ignored, as a switch has none.
template <bool RunOptions::*flag>
std::string set_flag(RunOptions& o, const std::string&) {
    o.*flag = true;
    return {};
}

// Serves the options that hold one path, --check's folder among them. Given twice, the later path
// replaces the earlier one.
template <std::optional<std::string> RunOptions::*file>
std::string set_file(RunOptions& o, const std::string& value) {
    if (value.empty()) return "an empty file name";
    o.*file = value;
    return {};
}

// Reads into a local first, so that the option stays unset when the address is wrong.
template <std::optional<uint16_t> RunOptions::*address>
std::string set_address(RunOptions& o, const std::string& value) {
    uint16_t a = 0;
    if (std::string wrong = read_address(value, a); !wrong.empty()) return wrong;
    o.*address = a;
    return {};
}

std::string set_rom(RunOptions& o, const std::string& value) {
    return pick<BasicRom>(value, {{"8k", BasicRom::basic8k}, {"14k", BasicRom::basic14k}},
                          o.basic_rom);
}

std::string set_ram(RunOptions& o, const std::string& value) {
    return pick<RamChoice>(value, {{"16k", RamChoice::k16}, {"32k", RamChoice::k32}}, o.ram_choice);
}

// The value is matched as text and not read as a number, so 40 is accepted but 0x28 is not.
std::string set_batch(RunOptions& o, const std::string& value) {
    return pick<int>(value, {{"1", 1}, {"40", 40}}, o.batch_size);
}

// Only notes the name; read_typed_text opens it later, and takes "-" as the standard input. Files
// and texts share one list, which keeps them in the order given.
std::string add_type_file(RunOptions& o, const std::string& value) {
    if (value.empty()) return "an empty file name";
    o.typed.push_back({TypedInput::Source::file, value});
    return {};
}

// The escapes are resolved here, so the stored text is what is to be typed. An empty text still
// adds an entry, and set_up_machine then loads the keyboard simulation instead of leaving a
// state's half-typed text in place.
std::string add_type_text(RunOptions& o, const std::string& value) {
    o.typed.push_back({TypedInput::Source::text, typed_text_of(value)});
    return {};
}

// Stored as given: a backslash stays a backslash here, unlike in --type-text.
std::string set_until_text(RunOptions& o, const std::string& value) {
    if (value.empty()) return "an empty text, which every screen holds";
    o.until_text = value;
    return {};
}

// May be repeated. set_up_machine writes the files in this order, so where two overlap in RAM the
// later one stays.
std::string add_load(RunOptions& o, const std::string& value) {
    return parse_load(value, o.loads);
}

std::string add_dump(RunOptions& o, const std::string& value) {
    return parse_dump(value, o.dumps);
}

std::string set_cycles(RunOptions& o, const std::string& value) {
    uint64_t n = 0;
    // The count is stored as an int64_t, so its largest value is the bound that keeps the cast
    // below from overflowing.
    const auto most = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (std::string wrong = read_number(value, 1, most, "count", n); !wrong.empty()) return wrong;
    o.cycles = static_cast<int64_t>(n);
    return {};
}

std::string set_trace_limit(RunOptions& o, const std::string& value) {
    // Reads straight into the option, which keeps its default when the number is refused.
    return read_number(value, 1, std::numeric_limits<uint64_t>::max(), "count", o.trace_limit);
}

// The order of the rows is the order of the help. Names and short names must differ from row to
// row, because the searches below stop at the first match.
constexpr Option options[] = {
    {"rom", "8k|14k", "BASIC 8K with monitor, or BASIC 14K (default 14k)", set_rom},
    {"ram", "16k|32k", "the RAM fitted (default 32k)", set_ram},
    {"type", "FILE", "type FILE (- for standard input) into the machine", add_type_file},
    {"type-text", "TEXT", "type TEXT, \\n for a line end", add_type_text},
    {"batch", "1|40", "keys typed per batch while typing (default 40)", set_batch},
    {"tape", "FILE", "mount the tape image FILE, write-protected",
     set_file<&RunOptions::tape_file>},
    {"tape-writable", "", "let the run write the tape, saved back at the end",
     set_flag<&RunOptions::tape_writable>},
    {"printer", "FILE", "write the printer output of the run to FILE",
     set_file<&RunOptions::printer_file>},
    {"load-state", "FILE", "go on from the save state FILE (its ROM, RAM and tape)",
     set_file<&RunOptions::load_state_file>},
    {"load", "FILE@ADDR", "put FILE into memory from ADDR (8192, 0x2000, $2000) first", add_load},
    {"cycles", "N", "stop after N emulated cycles", set_cycles},
    {"until-idle", "", "stop when all is typed and the firmware waits for a key",
     set_flag<&RunOptions::until_idle>},
    {"until-text", "TEXT", "stop once TEXT is on the screen (looked at each frame)",
     set_until_text},
    {"until-pc", "ADDR", "stop when the processor is about to run the instruction at ADDR",
     set_address<&RunOptions::until_pc>},
    {"screen", "", "print the screen as text at the end", set_flag<&RunOptions::screen>},
    {"screenshot", "FILE", "save the screen as FILE at the end: PNG or BMP by its extension",
     set_file<&RunOptions::screenshot_file>},
    {"save-state", "FILE", "save the machine's state as FILE at the end",
     set_file<&RunOptions::save_state_file>},
    {"expect", "FILE", "compare the screen at the end with FILE; differences make FILE.got",
     set_file<&RunOptions::expect_file>},
    {"expect-printer", "FILE", "the same for the printer output",
     set_file<&RunOptions::expect_printer_file>},
    {"dump", "FILE@START-END", "write memory from START to END (included) to FILE at the end",
     add_dump},
    {"registers", "", "print the processor's registers at the end",
     set_flag<&RunOptions::registers>},
    {"trace", "FILE", "write a line per instruction run to FILE",
     set_file<&RunOptions::trace_file>},
    {"trace-from", "ADDR", "start the trace when the processor first reaches ADDR",
     set_address<&RunOptions::trace_from>},
    {"trace-limit", "N", "end the trace after N lines (default 1000000)", set_trace_limit},
    {"check", "DIR", "run every DIR/NAME.bas and compare it with NAME.screen, NAME.printer",
     set_file<&RunOptions::check_folder>},
    {"stop-on-invalid", "", "end the run at an illegal opcode",
     set_flag<&RunOptions::stop_on_invalid>},
    {"warnings-ok", "", "a warning of the machine (a protected tape) is no failure",
     set_flag<&RunOptions::warnings_ok>},
    {"help", "", "show this help and exit", set_flag<&RunOptions::help>, 'h'},
    {"version", "", "show the version and exit", set_flag<&RunOptions::version>, 'V'},
};

// Needs the whole name: an abbreviation such as "cyc" finds nothing. The pointer leads into the
// constant table, so it stays valid, and null means no such option.
const Option* find_option(std::string_view name) {
    const auto found = std::find_if(std::begin(options), std::end(options),
                                    [&](const Option& o) { return o.name == name; });
    return found == std::end(options) ? nullptr : &*found;
}

const Option* find_short_option(std::string_view name) {
    // Exactly a dash and one character, so a lone "-", joined letters such as "-hV" and a value as
    // in "-h=1" are not found.
    if (name.size() != 2 || name[0] != '-') return nullptr;
    const auto found = std::find_if(std::begin(options), std::end(options),
                                    [&](const Option& o) { return o.short_name == name[1]; });
    return found == std::end(options) ? nullptr : &*found;
}

// The value of `option` at args[i], moving i past a value given as the next argument.
std::string take_value(const Option& option, const std::vector<std::string>& args, std::size_t& i,
                       std::string& value) {
    const std::string& arg = args[i];
    // The first = ends the name, so a value may hold others: "--printer=a=b" gives "a=b".
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (option.value.empty()) {
        // Even "--screen=" with nothing after the = is refused for a switch.
        if (equals != std::string::npos) return name + " takes no value";
    } else if (equals != std::string::npos) {
        // May be empty, as in "--tape="; the option's own function decides whether that is
        // allowed.
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it starts with, which lets "--type -" through. `i`
        // is the loop's index in parse_options, so the value is not read again as an option.
        value = args[++i];
    } else {
        return name + " needs a value (" + std::string(option.value) + ")";
    }
    return {};
}

// --check runs the folder's programs with their own options; it takes none beside it.
std::string check_stands_alone(const RunOptions& o, std::size_t given) {
    // `given` counts options and not arguments: "--check DIR" is two arguments but one option. A
    // second --check is refused too.
    return o.check_folder && given > 1 ? "--check takes no other option" : "";
}

} // namespace

// One of the four is enough. When --cycles stands beside another, it limits how long the run waits
// for that one.
bool run_end_given(const RunOptions& o) {
    return o.cycles || o.until_idle || o.until_text || o.until_pc;
}

std::string typed_text_of(std::string_view argument) {
    std::string text;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] == '\\' && i + 1 < argument.size()) {
            if (argument[i + 1] == 'n') {
                text += '\n';
                ++i;
                continue;
            }
            if (argument[i + 1] == '\\') {
                text += '\\';
                // Steps over the second backslash, which would otherwise start an escape with the
                // character after it.
                ++i;
                continue;
            }
        }
        text += argument[i];
    }
    return text;
}

// When `error` is set, the options are filled only as far as the parse got and are not meant to be
// used.
ParsedOptions parse_options(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    RunOptions& o = parsed.options;
    std::size_t given = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string name = args[i].substr(0, args[i].find('='));
        // A long option is looked up without its "=value", a short one as the whole argument.
        const Option* option = name.starts_with("--")
                                   ? find_option(std::string_view(name).substr(2))
                                   : find_short_option(args[i]);
        if (option == nullptr) {
            // A message about an option leaves out its "=value"; an argument without a dash is
            // shown whole.
            parsed.error = (name.starts_with("-") ? "unknown option " : "unexpected argument ") +
                           quoted(name.starts_with("-") ? name : args[i]);
            return parsed;
        }
        ++given;
        std::string value;
        parsed.error = take_value(*option, args, i, value);
        if (parsed.error.empty()) {
            const std::string wrong = option->apply(o, value);
            if (!wrong.empty()) parsed.error = name + ": " + wrong;
        }
        // Help and version end the parse at once, so neither the arguments after them nor the
        // rules below are checked: "--help" alone needs no run end, and an error before it still
        // wins.
        if (!parsed.error.empty() || o.help || o.version) return parsed;
    }
    parsed.error = check_stands_alone(o, given);
    // A folder check is complete here: its programs bring their own options, so no run end is
    // asked for.
    if (!parsed.error.empty() || o.check_folder) return parsed;
    if (!run_end_given(o))
        parsed.error = "say when the run ends with --cycles N, --until-idle, --until-text TEXT "
                       "or --until-pc ADDR";
    else if (o.tape_writable && !o.tape_file)
        parsed.error = "--tape-writable needs --tape";
    else if ((o.trace_from || o.trace_limit != trace_limit_default) && !o.trace_file)
        parsed.error = "--trace-from and --trace-limit need --trace";
    return parsed;
}

std::string help_text() {
    std::string text = "Usage: tolvex-run [OPTION]...\n"
                       "Runs the Proteus III without a window: boots its BASIC, types a "
                       "listing, runs,\nand collects the screen, the printer output and the "
                       "tape.\n\n";
    for (const Option& o : options) {
        // Both beginnings are eight characters long, so the names line up with or without a short
        // option.
        std::string line = o.short_name != 0 ? std::string("  -") + o.short_name + ", --"
                                             : std::string("      --");
        line.append(o.name);
        if (!o.value.empty()) line.append(" ").append(o.value);
        // Pads to the help's column, but leaves at least two blanks after the name and value: a
        // head of 14 characters is filled to 30, while one of 29 would reach 31.
        line.resize(std::max(line.size() + 2, help_column), ' ');
        // The words of the help, wrapped under its column.
        std::string_view words = o.help;
        while (!words.empty()) {
            const std::size_t blank = words.find(' ');
            const std::string_view word = words.substr(0, blank);
            // The second condition keeps a line that holds no help yet from being wrapped, so a
            // very long word is still placed and no blank line comes out.
            if (line.size() + word.size() > help_width && line.size() > help_column) {
                text += line + "\n";
                // The new line is already padded to the column, so its first word gets no extra
                // blank.
                line.assign(help_column, ' ');
            } else if (line.size() > help_column && line.back() != ' ') {
                line += ' ';
            }
            line += word;
            // Without a further blank this was the last word, and the empty view ends the loop.
            words = blank == std::string_view::npos ? "" : words.substr(blank + 1);
        }
        // The loop writes a line only when it wraps, so the last one, or the only one, is added
        // here.
        text += line + "\n";
    }
    // The limits are built from the constants, so the text follows when they change. Shifting by
    // 20 turns bytes into whole MiB, rounding down: 4194304 would read as 4.
    text += "\nTyping starts when the firmware first waits for a key; lines may end with LF\n"
            "or CR LF; --type and --type-text are typed in their order. Without --cycles,\n"
            "the other ends stop after " +
            std::to_string(until_idle_default_cap) +
            " cycles at most.\n"
            "Addresses and counts are decimal, 0x or $ hexadecimal.\n"
            "A missing tape FILE with --tape-writable starts as a blank tape. --load and\n"
            "--dump may be given more than once; --load takes no more than fits in memory\n"
            "from ADDR; --type takes up to " +
            std::to_string(typed_text_limit >> 20) + " MiB, --tape up to " +
            std::to_string(tape_size_limit >> 20) +
            " MiB. A last line without\n"
            "a line end is entered too. Two options may not name one file.\n\n"
            "--expect ignores the blanks that end a row and the blank rows that end the\n"
            "screen; --expect-printer compares byte for byte.\n\n"
            "--check DIR runs each NAME.bas of DIR with the options of NAME.opts, if there\n"
            "is one (--until-idle unless they say when the run ends), in a new folder of\n"
            "its own, on every processor at once; it prints ok or FAIL for each and the\n"
            "count of both. A NAME.bas, .screen, .printer or .opts may be a link to a file\n"
            "in DIR; one out of DIR, to nothing, or to no regular file is a FAIL.\n\n"
            "An output FILE is replaced only by a complete new one; a link is kept and the\n"
            "file it names replaced; a device or pipe (/dev/null, /dev/stdout) is written\n"
            "as it is.\n\n"
            "Exit status: 0 the run ended as asked, 1 an output could not be written,\n"
            "2 a bad command line or an input that cannot be read, 3 an illegal opcode with\n"
            "--stop-on-invalid, 4 the cycles ran out before --until-idle, --until-text or\n"
            "--until-pc was met, 5 --expect, --expect-printer or --check found a difference,\n"
            "6 the machine raised a warning (without --warnings-ok), 128+N signal N. When\n"
            "several apply: 1, then 128+N, 3 or 4, then 5, then 6.\n";
    return text;
}

} // namespace tolvex
