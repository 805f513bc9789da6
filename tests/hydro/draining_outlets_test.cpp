// Outlets drawing their branch's last segment dry: the attempt passes while
// the segment holds what they take beyond what its upstream face and its
// sources bring, is repeated with the time the segment holds out, and ends
// the run only at the smallest step, naming the outlet.
#include "hydro/draining_outlets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sources_sinks/column_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Branch 1's dam segment 5 holds 1000 + 800 + 600 + 400 = 2800 m3 in layers 2-5.
TEST(DrainingOutlets, OnlyWhatTheSegmentCannotHoldOrGainRepeatsOrEndsTheAttempt) {
  struct Case {
    const char* name;
    double outflow, face_inflow, source, dlt;
    DrainingCheck::Kind kind;
    double limit;
    const char* error;
  };
  const Case cases[] = {
      {"no outflow", 0.0, 0.0, 0.0, 500.0, DrainingCheck::Kind::passed, 0.0, ""},
      {"refilled by the upstream face", 20.0, 15.0, 0.0, 500.0, DrainingCheck::Kind::passed, 0.0, ""},
      {"more than it holds and gains", 20.0, 10.0, 0.0, 500.0, DrainingCheck::Kind::limited, 2800.0 / 10.0, ""},
      {"gains from its face and a source", 20.0, 6.0, 4.0, 500.0, DrainingCheck::Kind::limited, 2800.0 / 10.0, ""},
      {"at the smallest step", 20.0, 10.0, 0.0, 400.0, DrainingCheck::Kind::fatal, 0.0,
       "Outlet 1 of branch 1: the outlets draw 20.00 m3/s from segment 5, which holds 2800.0 m3 and gains 10.00 "
       "m3/s, less than they take in the smallest step of 400.0 s, on day 150.250\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ColumnModel column;
    column.open_message_files();
    Model& m = column.model;
    m.structures.BRANCH_OUTLET_COUNT(1) = 1;
    m.structures.QSTR(1, 1) = c.outflow;
    m.structures.BRANCH_TOTAL_OUTFLOW(1) = c.outflow;
    m.main.QC(4) = c.face_inflow;
    m.main.CELL_SOURCE_FLOW(3, 5) = c.source;
    m.global.DLT = c.dlt;
    m.global.DLTMIN = 400.0;
    m.global.JDAY = 150.25;
    const DrainingCheck check = check_draining_outlets(m, 1, 2);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_DOUBLE_EQ(check.limit, c.limit);
    EXPECT_EQ(m.global.FATAL_ERROR, *c.error != '\0');
    EXPECT_EQ(column.errors(), c.error);
    if (*c.error != '\0') {
      EXPECT_EQ(m.global.END_MESSAGE.trimmed(), "Runtime error - see q5.err");
    }
  }
}

}  // namespace
}  // namespace q5
