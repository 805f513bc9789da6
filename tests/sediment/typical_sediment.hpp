// Test support: the sediment input of the whole runs with water quality.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/tesk_input_writer.hpp"

namespace q5::testing {

// A sediment of typical coefficients: sulfate-rich in segments 1-8 (the
// sulfide regime), without sulfate in 9-16 (methane); beds that crack once
// their gas pressure passes the water's, bubbles capped at 5 mm, a quarter of
// a surfaced group released per step, bubble mixing on.
inline TeskInputFile typical_sediment(int segments) {
  TeskInputFile f(segments);
  const std::vector<std::pair<int, std::string>> values = {
      {5, "0"}, {6, "0"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "0"},  // no turbidity, metals or window constituent
      {19, "0.1"},  {20, "0.8"},   {21, "7.0"},  {23, "T"},    {26, "2650"},
      // two initial-condition regions
      {39, "2"},    {40, "1 9"},   {41, "8 16"}, {42, "10 10"}, {43, "3000 3000"}, {44, "400 400"},
      {45, "60 60"}, {46, "60 0"}, {47, "2 2"},  {48, "1 1"},  {49, "0.5 0.5"}, {50, "0.1 0.1"},
      {51, "30 30"}, {52, "100 100"}, {53, "0 0"}, {54, "0 0"}, {55, "0 0"}, {56, "0 0"},
      // parameters of one region
      {78, "0.0025"}, {79, "1"}, {80, "0.1"}, {81, "0.13"}, {82, "0.1"}, {83, "0.3"}, {84, "0.25"},
      {85, "0.7"}, {86, "0.728"}, {87, "0.37"}, {88, "1.08"}, {89, "1.123"}, {90, "1.08"}, {91, "1.079"},
      {92, "20"}, {93, "0.2"}, {94, "1.08"}, {95, "4"},
      {96, "0.035"}, {97, "0.0018"}, {98, "0"}, {99, "0.035"}, {100, "0.0018"}, {101, "0"},
      {102, "0.035"}, {103, "0.0018"}, {104, "0"},
      {105, "1.10"}, {106, "1.15"}, {107, "1.17"}, {108, "1.10"}, {109, "1.15"}, {110, "1.17"},
      {111, "1.10"}, {112, "1.15"}, {113, "1.17"},
      {114, "1.0"}, {115, "1.0"}, {116, "0.05"}, {117, "0.05"}, {118, "0"}, {119, "9.25"}, {120, "7.0"},
      {121, "0.016"}, {122, "700"}, {123, "9.3"}, {124, "28"},
      // bubbles
      {125, "1e-9"}, {126, "0.01"}, {127, "1e5"}, {128, "1"}, {129, "0.1"}, {130, "0.9"}, {131, "T"},
      {132, "5"}, {133, "F"}, {134, "0.1"}, {135, "0.05"}, {136, "10"}, {137, "0.25"}, {138, "1e-6"},
      {139, "T"}, {140, "1e-4"},
      {144, "0.0001"}, {145, "0.00001"}};
  for (const auto& [record, text] : values) f.set(record, text);
  return f;
}

}  // namespace q5::testing
