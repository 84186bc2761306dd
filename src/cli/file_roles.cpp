/*
 * Gathers every file name that the options give or imply, each with the label used in messages,
 * then refuses an empty name, two different roles on one file, or a screenshot name of unknown
 * format. The checks run in that order and the first failure is the one returned. Nothing is
 * opened or written here.
 */
#include "cli/file_roles.h"

#include "app/screenshot.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace tolvex {

namespace {

namespace fs = std::filesystem;

struct NamedFile {
    // Points to a string literal, so it needs no owner. It is both the role that may_share()
    // compares and the text shown to the user.
    const char* option;
    std::string path;
};

std::vector<NamedFile> named_files(const RunOptions& o,
                                   const std::optional<std::string>& state_tape) {
    std::vector<NamedFile> files;
    for (const TypedInput& t : o.typed)
        if (t.source == TypedInput::Source::file && t.value != "-")
            files.push_back({"--type", t.value});
    if (o.tape_file) files.push_back({"--tape", *o.tape_file});
    if (o.printer_file) files.push_back({"--printer", *o.printer_file});
    if (o.screenshot_file) files.push_back({"--screenshot", *o.screenshot_file});
    for (const LoadRequest& load : o.loads) files.push_back({"--load", load.file});
    if (o.load_state_file) files.push_back({"--load-state", *o.load_state_file});
    if (o.save_state_file) files.push_back({"--save-state", *o.save_state_file});
    if (state_tape) files.push_back({"the tape of --load-state", *state_tape});
    if (o.expect_file) {
        files.push_back({"--expect", *o.expect_file});
        // The suffix must stay the one that got_path() in expected_output.cpp adds, or a clash
        // with the file really written goes unseen.
        files.push_back({"--expect's FILE.got", *o.expect_file + ".got"});
    }
    if (o.expect_printer_file) {
        files.push_back({"--expect-printer", *o.expect_printer_file});
        files.push_back({"--expect-printer's FILE.got", *o.expect_printer_file + ".got"});
    }
    if (o.trace_file) files.push_back({"--trace", *o.trace_file});
    for (const DumpRequest& d : o.dumps) files.push_back({"--dump", d.file});
    return files;
}

// Two options that may name one file: the same role twice, or a run that goes on from a state
// and leaves the state it ended in over it.
bool may_share(const std::string& a, const std::string& b) {
    // One order is enough, since named_files() lists --load-state before --save-state and pairs
    // are tested in list order.
    return a == b || (a == "--load-state" && b == "--save-state");
}

// An existing file by its device and inode; one yet to be made by the path it will have.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool a_exists = stat(a.c_str(), &sa) == 0;
    const bool b_exists = stat(b.c_str(), &sb) == 0;
    // If just one of the two exists they cannot be the same file, so paths are compared only when
    // both are missing.
    if (a_exists || b_exists)
        return a_exists && b_exists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ec;
    // Makes different spellings equal: "out.txt" and "./out.txt", neither yet made, give one path.
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && pa == pb;
}

} // namespace

std::string check_file_roles(const RunOptions& o, const std::optional<std::string>& state_tape) {
    const std::vector<NamedFile> files = named_files(o, state_tape);
    for (const NamedFile& f : files)
        if (f.path.empty()) return std::string(f.option) + ": an empty file name";
    // Each pair is tested once, the earlier entry first. Repeating --load with one file passes,
    // while --tape and --printer on one file are refused.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (!may_share(files[i].option, files[j].option) &&
                same_file(files[i].path, files[j].path))
                return std::string(files[i].option) + " and " + files[j].option +
                       " name the same file '" + files[j].path + "'";
    if (o.screenshot_file && !picture_format(*o.screenshot_file))
        return "--screenshot: '" + *o.screenshot_file + "' ends neither with .png nor with .bmp";
    return {};
}

} // namespace tolvex
