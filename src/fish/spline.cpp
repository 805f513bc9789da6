// Reading the node fields at a point of a cell (SPLINE), the five-point
// sampling of a fish and the lateral flow velocity of its cell.
#include <cmath>

#include "fish/fish_move.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int SENSING_POINTS = 5;
enum SensingPoint : Int { POINT_FRONT = 1, POINT_BELOW = 2, POINT_BEHIND = 3, POINT_ABOVE = 4, POINT_FISH = 5 };
enum SplineField : Int { FIELD_U = 1, FIELD_W = 2, FIELD_TEMPERATURE = 3, FIELD_OXYGEN = 4 };

// A point to read: cell (k, i), x m from its upstream face, z m below its top.
struct CellPoint {
  Int i, k;
  Real x, z;
};

// Steps 1-4: a point beyond the ends of the cell is carried into the
// neighbouring cell, or onto the face where the branch, the bed or the
// surface closes the way.
void locate(const Model& model, CellPoint& p) {
  const auto& f = model.fishy;
  const auto& geo = model.geomc;
  const auto& DLX = geo.DLX;
  const auto& KB = geo.KB;
  const Int jr = f.JR;
  const auto H = [&](Int k) { return geo.LAYER_HEIGHT(k, jr); };
  const Int ds = geo.DS(f.FNBP);
  const Int cus = geo.CUS(f.FNBP);
  while (p.x > DLX(p.i)) {  // 1. downstream
    if (p.i >= ds || p.k > KB(p.i + 1)) {
      p.x = DLX(p.i);
      break;
    }
    p.x -= DLX(p.i);
    ++p.i;
  }
  while (p.x < 0.0) {  // 2. upstream (a segment above the current upstream one reads as it)
    if (p.i <= cus || p.k > KB(p.i - 1)) {
      p.x = 0.0;
      break;
    }
    --p.i;
    p.x += DLX(p.i);
  }
  while (p.z < 0.0) {  // 3. up
    if (p.k == f.KTWBF || p.k == 1) {
      p.z = 0.0;
      break;
    }
    --p.k;
    p.z += H(p.k);
  }
  while (p.z > H(p.k)) {  // 4. down
    if (p.k >= KB(p.i)) {
      p.z = H(p.k);
      break;
    }
    p.z -= H(p.k);
    ++p.k;
  }
}

// Step 5: the bilinear form of the four corner nodes of the cell.
Real interpolate(const Model& model, const CellPoint& p, Int field) {
  const auto& f = model.fishy;
  const Array<Real, 3>* nodes = nullptr;
  Int slot = 1;
  switch (field) {
    case FIELD_U: nodes = &f.NODE_VELOCITY, slot = 1; break;
    case FIELD_W: nodes = &f.NODE_VELOCITY, slot = 2; break;
    case FIELD_TEMPERATURE: nodes = &f.NODE_WQ, slot = 1; break;
    case FIELD_OXYGEN: nodes = &f.NODE_WQ, slot = 2; break;
    default: return 0.0;
  }
  const auto& F = *nodes;
  const Int k = p.k, i = p.i;
  const Real g = F(k, i, slot), gz = F(k + 1, i, slot), gx = F(k, i + 1, slot), gxz = F(k + 1, i + 1, slot);
  const Real dx = model.geomc.DLX(i);
  const Real dz = model.geomc.LAYER_HEIGHT(k, f.JR);
  return g + (gx - g) / dx * p.x + (gz - g) / dz * p.z + (gxz - gz - gx + g) / (dx * dz) * p.x * p.z;
}

}  // namespace

void SPLINE(Model& model) {
  auto& f = model.fishy;
  CellPoint p{f.SPLINE_SEGMENT, f.SPLINE_LAYER, f.SPLINE_X, f.SPLINE_Z};
  locate(model, p);
  f.SPLINE_SEGMENT = p.i, f.SPLINE_LAYER = p.k, f.SPLINE_X = p.x, f.SPLINE_Z = p.z;
  f.SPLINE_VALUE = interpolate(model, p, f.SPLINE_FIELD);
}

void sample_fish_fields(Model& model) {
  auto& f = model.fishy;
  const Real ahead = f.FISH_DIRECTION == -1 ? -1.0 : 1.0;
  for (Int point = 1; point <= SENSING_POINTS; ++point) {
    CellPoint p{f.FIMP, f.FKMP, f.FXLOC, f.FZLOC};
    switch (point) {
      case POINT_FRONT: p.x = f.FXLOC + ahead * f.FRONT_SENSE_DISTANCE; break;
      case POINT_BELOW: p.z = f.FZLOC + f.DOWN_SENSE_DISTANCE; break;
      case POINT_BEHIND: p.x = f.FXLOC - ahead * f.BACK_SENSE_DISTANCE; break;
      case POINT_ABOVE: p.z = f.FZLOC - f.UP_SENSE_DISTANCE; break;
      default: break;
    }
    // the place of a point does not depend on the field read there
    locate(model, p);
    f.FISHHV(point) = interpolate(model, p, FIELD_U);
    f.FISHVV(point) = interpolate(model, p, FIELD_W);
    f.FISHTP(point) = interpolate(model, p, FIELD_TEMPERATURE);
    f.FISHDO(point) = interpolate(model, p, FIELD_OXYGEN);
  }
}

void lateral_flow_velocity(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  // in or above the surface layer, the surface layer's inflow
  const Int k = f.FKMP > f.KTWBF ? f.FKMP : f.KTWBF;
  const Int i = f.FIMP;
  const Real side_area = geo.H1(k, i) * geo.DLX(i);  // a cell without water has no side flow
  f.LATERAL_FLOW_VELOCITY = side_area > 0.0 ? -model.main.CELL_SOURCE_FLOW(k, i) / side_area : 0.0;
}

}  // namespace q5
