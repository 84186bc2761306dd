// The runner's command line on arbitrary words, one per NUL-separated part of the input: it is
// taken or refused with one line naming what is wrong, and what is taken asks for an end of
// the run, names no empty file and gives --tape-writable a tape.
#include "fuzz_support.h"

#include "cli/file_roles.h"
#include "cli/options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tolvex;

namespace {

std::vector<std::string> words(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    return args;
}

bool empty_name(const std::optional<std::string>& file) {
    return file && file->empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const ParsedOptions parsed = parse_options(words(data, size));
    if (!parsed.error.empty()) {
        if (parsed.error.find('\n') != std::string::npos) fuzz::fail("a message of two lines");
        return 0;
    }
    const RunOptions& o = parsed.options;
    if (o.help || o.version) return 0;
    if (o.check_folder) return 0;
    if (!run_end_given(o)) fuzz::fail("a run without an end");
    if (o.cycles && *o.cycles < 1) fuzz::fail("a run of no cycles");
    if (o.tape_writable && !o.tape_file) fuzz::fail("--tape-writable without a tape");
    if (o.batch_size != 1 && o.batch_size != 40) fuzz::fail("a batch of another size");
    if (empty_name(o.tape_file) || empty_name(o.printer_file) || empty_name(o.screenshot_file) ||
        empty_name(o.trace_file) || empty_name(o.expect_file))
        fuzz::fail("an empty file name taken");
    for (const TypedInput& t : o.typed)
        if (t.source == TypedInput::Source::file && t.value.empty())
            fuzz::fail("an empty file to type");
    for (const DumpRequest& d : o.dumps)
        if (d.file.empty() || d.last < d.first) fuzz::fail("a dump of nothing");
    for (const LoadRequest& load : o.loads)
        if (load.file.empty()) fuzz::fail("a load without a file");
    check_file_roles(o, std::nullopt);
    return 0;
}
