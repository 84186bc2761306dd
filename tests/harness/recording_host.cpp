/*
 * Answers the machine's requests from what a test queued beforehand and keeps them for the test to
 * read afterwards.
 */
#include "harness/recording_host.h"

#include <algorithm>

namespace tolvex::test {

int RecordingHost::warning_count(MessageRow row) const {
    return static_cast<int>(std::count(warnings.begin(), warnings.end(), row));
}

std::optional<std::string> RecordingHost::choose_file(FileKind kind, const std::string& folder,
                                                      const std::string& name) {
    // Recorded before an answer is looked up, so a request that ends in Cancel counts too.
    file_requests.push_back({kind, folder, name});
    if (file_answers.empty()) return std::nullopt;
    auto answer = file_answers.front();
    file_answers.pop_front();
    return answer;
}

bool RecordingHost::ask_confirmation(MessageRow question) {
    confirmations.push_back(question);
    return confirmation_answer;
}

} // namespace tolvex::test
