// The files the user opened last, newest first, as the File menu lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

enum class RecentKind : uint8_t { tape, text, state };

struct RecentFile {
    RecentKind kind;
    std::string path;

    bool operator==(const RecentFile&) const = default;
};

inline constexpr std::size_t recent_files_kept = 8;

using RecentFiles = std::vector<RecentFile>; // at most recent_files_kept

} // namespace tolvex
