// The folders that --check runs its programs in: one folder of its own in the temporary
// folder, tolvex-check-XXXXXX, with a folder inside for each run. A lock file in it is held
// for as long as the check or one of its runs lives (the runs inherit it), so that a check
// removes the folders that a killed one left, and never those of a check still going on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tolvex {

class CheckRunFolders {
  public:
    // Removes the folders that earlier checks left, then makes this one's; error() says why
    // when it could not.
    CheckRunFolders();
    ~CheckRunFolders(); // removes this check's folder and all in it
    CheckRunFolders(const CheckRunFolders&) = delete;
    CheckRunFolders& operator=(const CheckRunFolders&) = delete;

    const std::string& error() const { return error_; }
    // A new empty folder for one run, nothing when it cannot be made.
    std::optional<std::filesystem::path> make();
    // Removes a run's folder once it has ended.
    void remove(const std::filesystem::path& run);

  private:
    std::filesystem::path folder_;
    int lock_ = -1;
    std::string error_;
};

} // namespace tolvex
