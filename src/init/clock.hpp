// The wall clock of the run: the local date and time that the set-up prints
// into the run title and that the output headers repeat.
//
// The set-up reads the clock once through this interface, so a test can hand
// it a fixed reading and check the title line byte for byte.
#pragma once

namespace q5 {

// One reading of the local clock, as calendar fields.
struct ClockReading {
  int year = 0;         // e.g. 2026
  int month = 0;        // 1..12
  int day = 0;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..60
  int millisecond = 0;  // 0..999
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual ClockReading now() const = 0;
};

// The computer's local clock.
const WallClock& system_wall_clock();

// A clock that always reads the same time (tests, reproducible runs).
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(const ClockReading& reading) : reading_(reading) {}
  ClockReading now() const override { return reading_; }

 private:
  ClockReading reading_;
};

}  // namespace q5
