// The check that the real arrays of the model state hold only finite numbers.
#include "state/finite_state.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/array.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// The first NaN or infinity is named with its array and 1-based indices; a
// state of finite numbers, integers and absent arrays gives no finding.
TEST(FiniteState, FirstNonFiniteElementIsNamedWithItsIndices) {
  Model m;
  EXPECT_EQ(first_non_finite_value(m), "");  // nothing created yet
  m.geomc.H2.create(4, 3);
  m.geomc.DLX.create(3);
  m.geomc.KB.create(3);
  m.geomc.H2.fill(1.0);
  m.geomc.KB.fill(-7);
  EXPECT_EQ(first_non_finite_value(m), "");

  m.geomc.H2(3, 2) = std::numeric_limits<Real>::quiet_NaN();
  EXPECT_EQ(first_non_finite_value(m), "H2(3, 2) = NaN");
  m.geomc.H2(3, 2) = -std::numeric_limits<Real>::infinity();
  EXPECT_EQ(first_non_finite_value(m), "H2(3, 2) = -Inf");
  m.geomc.H2(3, 2) = 1.0;
  m.geomc.DLX(3) = std::numeric_limits<Real>::infinity();
  EXPECT_EQ(first_non_finite_value(m), "DLX(3) = Inf");
  // A component's work record is walked as well.
  m.geomc.DLX(3) = 500.0;
  m.transport_work.HORIZONTAL_CENTRE_SPACING.create(2, 2);
  m.transport_work.HORIZONTAL_CENTRE_SPACING(2, 1) = std::numeric_limits<Real>::quiet_NaN();
  EXPECT_EQ(first_non_finite_value(m), "HORIZONTAL_CENTRE_SPACING(2, 1) = NaN");
}

// The check at the end of the set-up is a fault of the program in the debug
// configuration and costs nothing in the optimised build.
TEST(FiniteState, CheckFailsOnlyInTheDebugConfiguration) {
  Model m;
  m.geomc.DLX.create(2);
  EXPECT_NO_THROW(check_finite_state(m));
  m.geomc.DLX(2) = std::numeric_limits<Real>::quiet_NaN();
#ifndef NDEBUG
  try {
    check_finite_state(m);
    FAIL() << "a NaN passed the check";
  } catch (const ArrayError& e) {
    EXPECT_NE(std::string(e.what()).find("DLX(2) = NaN"), std::string::npos) << e.what();
  }
#else
  EXPECT_NO_THROW(check_finite_state(m));
#endif
}

}  // namespace
}  // namespace q5
