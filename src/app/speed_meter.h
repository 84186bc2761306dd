// The speed the machine reaches, measured over the last seconds: the timer's ticks fall
// unevenly into any shorter period, which would make the figure jump.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace tolvex {

class SpeedMeter {
  public:
    static constexpr int64_t window_ms = 2000;

    // The machine's cycle count at a time in milliseconds; times only grow.
    void sample(int64_t ms, int64_t cycles) {
        samples_.push_back({ms, cycles});
        while (samples_.size() > 2 && ms - samples_[1].ms >= window_ms) samples_.pop_front();
    }

    // Cycles a second since the oldest sample kept; nothing before two samples.
    std::optional<double> cycles_per_second() const {
        if (samples_.size() < 2 || samples_.back().ms == samples_.front().ms) return std::nullopt;
        return 1000.0 * static_cast<double>(samples_.back().cycles - samples_.front().cycles) /
               static_cast<double>(samples_.back().ms - samples_.front().ms);
    }

    // A new measure, after a change of pace.
    void restart() { samples_.clear(); }

  private:
    struct Sample {
        int64_t ms;
        int64_t cycles;
    };
    std::deque<Sample> samples_;
};

} // namespace tolvex
