/*
 * Keeps the machine's recently used files in order, saving the options after each change, and
 * builds one entry's menu text.
 */
#include "app/recent_files.h"

#include "app/options_file.h"
#include "app/unwritten_file.h"

#include <algorithm>
#include <filesystem>

namespace tolvex {

void remember_file(Machine& m, RecentKind kind, const std::string& path) {
    RecentFiles& files = m.recent_files;
    std::erase(files, RecentFile{kind, path});
    files.insert(files.begin(), {kind, path});
    if (files.size() > recent_files_kept) files.resize(recent_files_kept);
    tell_unwritten(options_path(m), options_save(m));
}

std::string recent_file_label(const RecentFile& file, std::size_t index) {
    const std::filesystem::path path(file.path);
    // Index 0 with /a/b.tvs gives "&1 b.tvs  (/a)"; a bare file name gets no folder part.
    std::string label = "&" + std::to_string(index + 1) + " " + path.filename().string();
    const std::string folder = path.parent_path().string();
    if (!folder.empty()) label += "  (" + folder + ")";
    return label;
}

} // namespace tolvex
