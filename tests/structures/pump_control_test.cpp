#include "structures/pump_control.hpp"

#include <gtest/gtest.h>

namespace q5 {
namespace {

// Window days 10 to 20, on at 105 m, off at 100 m, 3 m3/s.
constexpr PumpSettings PUMP{10.0, 20.0, 105.0, 100.0, 3.0};

TEST(PumpControl, HysteresisBetweenTheSwitchLevels) {
  struct Step {
    Real level;
    bool delivers;
  } walk[] = {{102.0, false},   // between the levels, stopped: stays stopped
              {105.0, true},    // exactly at the on level: on
              {102.0, true},    // between the levels, running: keeps running
              {100.0, false},   // exactly at the off level: off
              {104.99, false},  // rising again, not yet at the on level
              {106.0, true}};
  bool running = false;
  for (const auto& s : walk) {
    EXPECT_EQ(pump_delivers(running, s.level, 15.0, PUMP), s.delivers) << s.level;
    EXPECT_EQ(running, s.delivers) << s.level;
  }
}

TEST(PumpControl, OperatingWindowAndDischarge) {
  bool running = false;
  EXPECT_TRUE(pump_delivers(running, 110.0, 10.0, PUMP));  // the start day opens the window
  EXPECT_FALSE(pump_delivers(running, 110.0, 20.0, PUMP));  // the end day stops it
  EXPECT_FALSE(running);
  running = true;
  EXPECT_FALSE(pump_delivers(running, 110.0, 9.5, PUMP));  // before the window: state kept, nothing delivered
  EXPECT_TRUE(running);

  PumpSettings idle = PUMP;
  idle.discharge = 0.0;
  running = false;
  EXPECT_FALSE(pump_delivers(running, 110.0, 15.0, idle));
  EXPECT_FALSE(running);  // a pump without discharge never switches on
  running = true;
  EXPECT_FALSE(pump_delivers(running, 103.0, 15.0, idle));
  EXPECT_TRUE(running);  // nor changes state between the levels
  EXPECT_FALSE(pump_delivers(running, 99.0, 15.0, idle));
  EXPECT_FALSE(running);  // but is switched off at the off level

  PumpSettings inverted = PUMP;  // on level at or below the off level
  inverted.on_level = 98.0;
  running = false;
  EXPECT_TRUE(pump_delivers(running, 100.5, 15.0, inverted));
  EXPECT_FALSE(pump_delivers(running, 100.0, 15.0, inverted));
}

}  // namespace
}  // namespace q5
