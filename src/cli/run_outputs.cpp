/*
 * Two calls bracket a run: open_streamed_outputs reads the expected screen and sets up what fills
 * while the machine runs, then write_outputs completes those streams and produces the rest from
 * the machine's final state. StreamedOutputs carries the open files between the two and has to
 * outlive the run, since the machine gets plain pointers into it. A failed output is reported and
 * remembered in OutputsWritten, and the outputs after it are still tried. Failures that a stopping
 * signal caused do not count as lost outputs.
 */
#include "cli/run_outputs.h"

#include "app/save_state.h"
#include "app/screenshot.h"
#include "cli/diagnostics.h"
#include "cli/output_pipe.h"
#include "core/memory.h"
#include "devices/frame_render.h"
#include "devices/screen_text.h"
#include "devices/tape.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace tolvex {

namespace {

// "; it is as it was" only when it is.
std::string failure(const std::string& option, const std::string& what, const WriteResult& r) {
    return option + ": cannot write " + what + ": " + r.error +
           (r.untouched ? "; it is as it was" : "");
}

// Turns a write's result into a bool and prints the failure on the way, so callers only have to
// combine the results.
bool told(const std::string& option, const std::string& what, const WriteResult& written) {
    if (written) return true;
    print_diagnostic(failure(option, what, written));
    return false;
}

// Writes the output `option` names into `path` by `write`, and tells a failure. An output that
// a signal gave up, as it waited for its pipe's reader, is not lost: the signal ends the
// program as it says. True unless the output was lost.
template <typename Write>
bool write_unless_given_up(const std::string& option, const std::string& path, const Write& write) {
    // The pipe object stays alive until the return, so the path is still held open while write()
    // opens and fills it.
    const OutputPipe pipe(path);
    if (pipe.given_up()) {
        print_diagnostic(option + ": '" + path +
                         "' was not written: a signal came while no program read that pipe");
        return true;
    }
    // Sampled after the wait for a reader: a signal that was already there does not excuse a
    // failed write, only one that arrives during it.
    const int signal_before = stopping_signal();
    // told() runs write() before the signal is read again, so this order matters. A write cut
    // short by a signal is still reported but returns true.
    return told(option, "'" + path + "'", write()) || stopping_signal() != signal_before;
}

bool write_dump(const Machine& m, const DumpRequest& d) {
    std::vector<uint8_t> bytes;
    // The counter is wider than the addresses, so a dump up to 0xFFFF ends: from 0xFFFE it takes
    // two bytes and stops at 0x10000, where a 16-bit counter would wrap to 0 and never finish. A
    // first address above the last gives an empty file.
    for (uint32_t a = d.first; a <= d.last; ++a) bytes.push_back(mem_peek(m, a));
    return write_unless_given_up(
        "--dump", d.file, [&] { return write_file_replacing(d.file, bytes.data(), bytes.size()); });
}

bool print_text(const std::string& option, const std::string& text) {
    // Standard output may be buffered, so a write error can show only at the flush; both must
    // succeed.
    const bool ok =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!ok) print_diagnostic(option + ": cannot write to the standard output");
    return ok;
}

// A comparison's message goes to standard error as it is: a diff has many lines.
void tell(const ExpectResult& r, OutputsWritten& written) {
    if (r.equal) return;
    std::fputs(r.message.c_str(), stderr);
    written.differs = true;
    // A mismatch alone leaves `complete` true; only a failed write during the comparison clears
    // it.
    if (r.write_failed) written.complete = false;
}

} // namespace

int open_streamed_outputs(Machine& m, const RunOptions& o, StreamedOutputs& out) {
    // Read before any output is opened, so an unreadable expected file ends the call with nothing
    // started.
    if (o.expect_file)
        if (const std::string error = read_expected(*o.expect_file, out.expected_screen);
            !error.empty()) {
            print_diagnostic("--expect: " + error);
            return exit_bad_command_line;
        }
    m.printer.output = PrinterOutput::none;
    if (o.printer_file) {
        out.printer = std::make_unique<FileReplacement>(*o.printer_file);
        if (out.printer->stream() == nullptr) {
            print_diagnostic("--printer: cannot write '" + *o.printer_file +
                             "': " + out.printer->error());
            return exit_output_failed;
        }
        m.printer.output = PrinterOutput::capture;
        m.printer.capture = out.printer->stream();
    }
    if (o.expect_printer_file) {
        // The check's own stream takes over as the capture below, so the check is handed the
        // --printer stream, or null when there is no such file.
        out.printer_check = std::make_unique<PrinterCheck>(
            *o.expect_printer_file, out.printer ? out.printer->stream() : nullptr);
        if (!out.printer_check->error().empty()) {
            print_diagnostic("--expect-printer: " + out.printer_check->error());
            return exit_bad_command_line;
        }
        m.printer.output = PrinterOutput::capture;
        m.printer.capture = out.printer_check->stream();
    }
    if (o.trace_file) {
        out.trace_file = std::make_unique<FileReplacement>(*o.trace_file);
        if (out.trace_file->stream() == nullptr) {
            print_diagnostic("--trace: cannot write '" + *o.trace_file +
                             "': " + out.trace_file->error());
            return exit_output_failed;
        }
        out.trace =
            std::make_unique<TraceWriter>(out.trace_file->stream(), o.trace_from, o.trace_limit);
    }
    // One watcher serves both uses. With --until-pc alone the trace pointer is null, and with
    // neither option the machine gets no watcher.
    if (o.until_pc || out.trace) {
        out.watch = std::make_unique<RunWatch>(o.until_pc, out.trace.get());
        m.watcher = out.watch.get();
    }
    return 0;
}

OutputsWritten write_outputs(Machine& m, const RunOptions& o, StreamedOutputs& streamed) {
    // The watch belongs to `streamed`, so the machine lets go of it before the outputs are made.
    m.watcher = nullptr;
    OutputsWritten written;
    // `ok` is worked out before the call, so every output is attempted even after one has failed,
    // and a later success cannot set `complete` back to true.
    const auto keep = [&written](bool ok) { written.complete = ok && written.complete; };
    // The streams were opened before the run, while a signal still ended the program at once: a
    // signal since, as it interrupts a write waiting on a pipe, gives them up.
    const auto stream_kept = [](bool ok) { return ok || stopping_signal() != 0; };
    if (o.tape_file) keep(told("--tape", "the tape back to '" + *o.tape_file + "'", tape_flush(m)));
    // The check was given the --printer file's stream, so it finishes before that file is
    // committed.
    if (streamed.printer_check) tell(streamed.printer_check->finish(), written);
    if (streamed.printer)
        keep(stream_kept(
            told("--printer", "'" + *o.printer_file + "'", streamed.printer->commit())));
    if (streamed.trace) {
        // Reaching the limit is only a notice: the trace is still committed and does not count as
        // incomplete.
        if (streamed.trace->full())
            print_diagnostic("--trace: ended after " + std::to_string(streamed.trace->lines()) +
                             " lines, as --trace-limit says");
        keep(
            stream_kept(told("--trace", "'" + *o.trace_file + "'", streamed.trace_file->commit())));
    }
    if (o.screenshot_file)
        keep(write_unless_given_up("--screenshot", *o.screenshot_file, [&] {
            return write_picture(frame_update(m), *o.screenshot_file);
        }));
    if (o.save_state_file)
        keep(write_unless_given_up("--save-state", *o.save_state_file,
                                   [&] { return write_state_file(m, *o.save_state_file); }));
    for (const DumpRequest& d : o.dumps) keep(write_dump(m, d));
    if (o.expect_file)
        tell(check_expected_text("--expect", *o.expect_file, streamed.expected_screen,
                                 screen_text_utf8(m)),
             written);
    if (o.screen) keep(print_text("--screen", screen_text_utf8(m)));
    if (o.registers) keep(print_text("--registers", registers_text(m.cpu) + "\n"));
    return written;
}

} // namespace tolvex
