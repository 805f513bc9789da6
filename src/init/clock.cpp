/*
 * Reads the computer's clock and splits it into local calendar fields behind the WallClock
 * interface.
 */
#include "init/clock.hpp"

#include <chrono>
#include <ctime>

namespace q5 {

namespace {

class SystemWallClock final : public WallClock {
 public:
  ClockReading now() const override {
    // One stamp supplies both the seconds and the milliseconds, so the fields belong to the same
    // instant.
    const auto stamp = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(stamp);
    const auto since_epoch = stamp.time_since_epoch();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    return ClockReading{.year = local.tm_year + 1900,
                        .month = local.tm_mon + 1,
                        .day = local.tm_mday,
                        .hour = local.tm_hour,
                        .minute = local.tm_min,
                        .second = local.tm_sec,
                        .millisecond = static_cast<int>(millis < 0 ? millis + 1000 : millis)};
  }
};

}  // namespace

const WallClock& system_wall_clock() {
  static const SystemWallClock clock;
  return clock;
}

}  // namespace q5
