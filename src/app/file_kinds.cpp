/*
 * Holds, as one constant table, what sets the file dialogs apart, and words the question asked
 * about a file that does not exist. Callers pass a FileKind to file_kind_info and read the
 * filters, extension, start folder, proposed name and questions from the entry. Text, Binary and
 * State each have a second entry for saving, with the same patterns, extension and start folder
 * but other flags. No entry asks both before creating and before replacing: the first question
 * belongs to kinds that are not for saving, the second to kinds that are.
 */
#include "app/file_kinds.h"

#include <algorithm>

namespace tolvex {

namespace {

// The second filter of each entry except Bitmap, which leaves it empty, and Picture, which offers
// *.bmp there. Being constexpr, it can be copied into the table at compile time.
constexpr FileFilter all_files{"All Files (*.*)", "*.*"};

// The bitmap answer is the bare name: the front end makes the chosen folder current, so the
// name alone saves there.
constexpr std::array<FileKindInfo, 10> file_kinds{{
    {.kind = FileKind::Tape,
     .filters = {{{"K7 Files (*.k7)", "*.k7"}, all_files}},
     .default_extension = "k7",
     .asks_before_creating = true,
     .read_only_box = true,
     .start_folder = StartFolder::tape_folder,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = false,
     .asks_before_replacing = false},
    {.kind = FileKind::Bitmap,
     .filters = {{{"Bitmap Files (*.bmp)", "*.bmp"}, {}}},
     .default_extension = "bmp",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::screenshot_folder,
     .initial_name = "ostrel.bmp",
     .proposed_name = nullptr,
     .bare_name = true,
     .for_saving = true,
     .asks_before_replacing = false},
    {.kind = FileKind::Text,
     .filters = {{{"Listings (*.txt)", "*.txt"}, all_files}},
     .default_extension = "txt",
     .asks_before_creating = true,
     .read_only_box = false,
     .start_folder = StartFolder::system_default,
     .initial_name = "",
     .proposed_name = &Machine::text_file_name,
     .bare_name = false,
     .for_saving = false,
     .asks_before_replacing = false},
    {.kind = FileKind::Binary,
     .filters = {{{"Binary files (*.bin)", "*.bin"}, all_files}},
     .default_extension = "bin",
     .asks_before_creating = true,
     .read_only_box = false,
     .start_folder = StartFolder::system_default,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = false,
     .asks_before_replacing = false},
    {.kind = FileKind::Picture,
     .filters = {{{"PNG pictures (*.png)", "*.png"}, {"Bitmap Files (*.bmp)", "*.bmp"}}},
     .default_extension = "png",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::screenshot_folder,
     .initial_name = "tolvex.png",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = true,
     .asks_before_replacing = true},
    {.kind = FileKind::State,
     .filters = {{{"TOLVEX states (*.tvs)", "*.tvs"}, all_files}},
     .default_extension = "tvs",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::program_folder,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = false,
     .asks_before_replacing = false},
    {.kind = FileKind::StateToSave,
     .filters = {{{"TOLVEX states (*.tvs)", "*.tvs"}, all_files}},
     .default_extension = "tvs",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::program_folder,
     .initial_name = "tolvex.tvs",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = true,
     .asks_before_replacing = true},
    {.kind = FileKind::Symbols,
     .filters = {{{"Symbols and listings (*.sym *.lst)", "*.sym *.lst"}, all_files}},
     .default_extension = "sym",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::system_default,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = false,
     .asks_before_replacing = false},
    {.kind = FileKind::TextToSave,
     .filters = {{{"Text files (*.txt)", "*.txt"}, all_files}},
     .default_extension = "txt",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::system_default,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = true,
     .asks_before_replacing = true},
    {.kind = FileKind::BinaryToSave,
     .filters = {{{"Binary files (*.bin)", "*.bin"}, all_files}},
     .default_extension = "bin",
     .asks_before_creating = false,
     .read_only_box = false,
     .start_folder = StartFolder::system_default,
     .initial_name = "",
     .proposed_name = nullptr,
     .bare_name = false,
     .for_saving = true,
     .asks_before_replacing = true},
}};

} // namespace

// Returns a reference into the constant table, so it stays valid for the whole run and nothing is
// copied. The entries are searched by `kind`, so their order in the table is free and need not
// follow the enumeration.
const FileKindInfo& file_kind_info(FileKind kind) {
    // The result is dereferenced without a test against the end, so each FileKind passed in must
    // have an entry. A new kind needs its entry here and a larger array size, since an eleventh
    // entry does not fit in the ten declared.
    return *std::find_if(std::begin(file_kinds), std::end(file_kinds),
                         [kind](const FileKindInfo& info) { return info.kind == kind; });
}

// Puts the path on a line of its own above the question, because both wordings start with a line
// break: "a.k7" gives "a.k7", then "This file does not exist.", then the question itself. The path
// is shown as passed, neither shortened nor checked.
std::string create_file_question(Language language, std::string_view path) {
    // Any language other than English gets the French wording.
    const std::string_view question = language == Language::English
                                          ? "\nThis file does not exist.\nDo you want to create it?"
                                          : "\nCe fichier n'existe pas.\nVoulez-vous le créer ?";
    // Both views are made into strings first, as a string and a string_view cannot simply be
    // joined with + in C++20.
    return std::string(path) + std::string(question);
}

} // namespace tolvex
