// How the file chooser is set up for each kind of file: the filters, the default extension,
// the name it proposes and where it starts.
#pragma once

#include "state/machine.h"

#include <array>
#include <string>
#include <string_view>

namespace tolvex {

// Which kind of file the user is asked for; the numbers are the ones the program has always
// used for them.
enum class FileKind {
    Tape = 1,
    Bitmap = 4,
    Text = 6,
    Binary = 7,
    Picture = 8,      // a screenshot as PNG or BMP
    State = 9,        // a save state to load
    StateToSave = 10, // a save state to write
    Symbols = 11,     // the debugger's symbol file to read
    TextToSave = 12,  // a trace or an exported disassembly
    BinaryToSave = 13 // memory saved by the debugger
};

struct FileFilter {
    std::string_view description; // "K7 Files (*.k7)"
    std::string_view pattern;     // "*.k7"
};

enum class StartFolder { system_default, tape_folder, program_folder, screenshot_folder };

struct FileKindInfo {
    FileKind kind;
    std::array<FileFilter, 2> filters; // the first is shown at first; an empty one ends the list
    std::string_view default_extension;
    // A name that does not exist is accepted after asking whether to create the file; without
    // this any name is accepted, existing or not, without a question.
    bool asks_before_creating;
    bool read_only_box; // shown, initially checked; its state is not used
    StartFolder start_folder;
    std::string_view initial_name;       // the name proposed, unless the field below is set
    std::string Machine::*proposed_name; // where the name to propose is kept, or nullptr
    bool bare_name;                      // the answer is the name without its folder
    bool for_saving;                     // the chooser says Save: the file is written, not opened
    bool asks_before_replacing;          // a file that exists is replaced once the user agrees
};

const FileKindInfo& file_kind_info(FileKind kind);

// What the chooser asks before it accepts, for a kind that asks_before_creating, the name of
// a file that does not exist: the name, then whether to create the file.
std::string create_file_question(Language language, std::string_view path);

} // namespace tolvex
