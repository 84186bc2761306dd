// The machine's events as the page takes them: warnings wait until the page's next frame asks
// for them, as the desktop shows them outside the running instruction.
#pragma once

#include "state/machine_events.h"

#include <cstddef>
#include <deque>

namespace tolvex {

class PageEvents : public NullEvents {
  public:
    void post_warning(MessageRow row) override {
        // A program that keeps raising one warning must not fill the memory with it.
        if (warnings_.size() < max_waiting) warnings_.push_back(row);
    }
    // The oldest warning not yet shown, or -1.
    int next_warning() {
        if (warnings_.empty()) return -1;
        const MessageRow row = warnings_.front();
        warnings_.pop_front();
        return static_cast<int>(row);
    }

  private:
    static constexpr std::size_t max_waiting = 8;
    std::deque<MessageRow> warnings_;
};

} // namespace tolvex
