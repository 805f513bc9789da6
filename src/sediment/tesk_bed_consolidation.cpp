// The bed's consolidation of one step, at the start of the water-quality
// step: each bed compacts at its zone's rate and its squeezed pore water is
// held for release; with the settling loop on, the window constituent
// settles from the bottom cell onto the bed.
#include <algorithm>

#include "io/format.hpp"
#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_consolidation_files.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kSecondsPerDay = 86400.0;
constexpr Real kGramsPerKilogram = 1000.0;

enum : Int { kConstantRate = 0, kRateFromFile = 1 };

// Steps 3 and 8: the window constituent's column between the concentrations
// and the bed model's working copy.
void copy_window_column(Model& model, bool into_work) {
  auto& t = model.teskvars;
  auto& C = model.kinetic.CONCENTRATION_NEW;
  const auto& KB = model.geomc.KB;
  const Int c = t.FFT_CONSTITUENT_INDEX;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    for (Int k = model.global.KT; k <= KB(i); ++k) {
      if (into_work) {
        t.FFT_COLUMN_WORK(i, k) = C(k, i, c);
      } else {
        C(k, i, c) = t.FFT_COLUMN_WORK(i, k);
      }
    }
  });
}

// Step 4: the compaction rate (m/s) of every segment of a zone; the file of
// a zone is read once for the step (each reading of the same day finds the
// same interval). A segment in no zone does not compact.
void set_compaction_rates(Model& model) {
  auto& t = model.teskvars;
  for (Int z = 1; z <= t.CONSOLIDATION_ZONE_COUNT; ++z) {
    const Int option = t.CONSOLIDATION_ZONE_RATE_OPTION(z);
    bool file_read = false;
    Real file_rate = 0.0;  // m/day
    for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
      if (t.BED_MAXIMUM_COMPACTION(i) || t.CONSOLIDATION_ZONE_OF_SEGMENT(i) != z) return;
      if (option == kConstantRate) {
        t.COMPACTION_RATE(i) = t.CONSOLIDATION_ZONE_RATE(z) / kSecondsPerDay;
      } else if (option == kRateFromFile) {
        if (!file_read) file_rate = READBEDCONSOLIDATIONFILES(model, CONSOLIDATION_FILE_UNIT_BASE + z);
        file_read = true;
        t.COMPACTION_RATE(i) = file_rate / kSecondsPerDay;
      }
    });
  }
}

void report_maximum_compaction(Model& model, Int i) {
  static const io::Format segment("(A,I4)");
  write_error(model, "Bed reached maximum compaction level. Porosity = 0");
  write_error(model, segment.record({"No more bed compaction will occur at segment = ", i}));
}

// Step 5: every bed in a zone compacts by its rate over the step.
void compact_beds(Model& model) {
  auto& t = model.teskvars;
  const Real dlt = model.global.DLT;
  const auto& DLX = model.geomc.DLX;
  t.TOTAL_PORE_WATER_REMOVED = 0.0;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (t.BED_MAXIMUM_COMPACTION(i) || t.CONSOLIDATION_ZONE_OF_SEGMENT(i) == 0) return;
    const BedCompaction c = compact_bed(t.SEDIMENT_LAYER_THICKNESS(i), t.BED_POROSITY(i), t.COMPACTION_RATE(i) * dlt,
                                        t.SEDIMENT_BED_WIDTH(i), DLX(i));
    t.SEDIMENT_LAYER_THICKNESS(i) = c.thickness;
    t.BOTTOM_LAYER_BED_CHANGE(i) -= c.lowering;
    t.BED_POROSITY(i) = c.porosity;
    t.PENDING_PORE_WATER_VOLUME(i) += c.squeezed;
    t.PORE_WATER_EXPULSION_RATE(i) = c.squeezed / dlt;
    t.TOTAL_PORE_WATER_REMOVED += c.squeezed;
    if (c.maximum) {
      t.BED_MAXIMUM_COMPACTION(i) = true;
      report_maximum_compaction(model, i);
    }
  });
}

}  // namespace

BedCompaction compact_bed(Real h, Real phi, Real dz, Real w, Real dlx) {
  const Real vo = h * w * dlx;
  if (!(vo > 0.0)) return {h, phi, 0.0, 0.0, false};  // no bed to compact
  const Real vn = (h - dz) * w * dlx;
  const Real solids = (1.0 - phi) * vo;
  if (!(vn > 0.0) || vn < solids) return {(1.0 - phi) * h, 0.0, phi * h, phi * vo, true};
  const Real phin = 1.0 - vo / vn * (1.0 - phi);
  return {h - dz, phin, dz, phi * vo - vn * phin, false};
}

// The deposition D (g/m2/s) falls onto the bed of the segment, of area
// SEDIMENT_BED_WIDTH x DLX, and raises it by D x DLT over the solids'
// density; the bottom cell gives up the same mass, booked as a source of the
// step (CONSTITUENT_SOURCE_SINK, g/s) that the transport of the step
// delivers, so that what the bed gains the water loses. Over the cell's
// volume that is D / H x DLT (g/m3) where the bed is as wide as the cell's
// mean width A / H; a bed of another width takes the flux over its own area
// rather than create or lose mass between the two. A cell cannot give more
// than it holds: where the settling of one step would take more than its
// content, the step's deposition is what empties it, with one warning line
// in the run. The working column keeps the concentration it was read with.
//   CONSTITUENT_SOURCE_SINK (g/s) -= D x bed area
//   SEDIMENT_LAYER_THICKNESS, BOTTOM_LAYER_BED_CHANGE (m) += D x DLT / solids density
void TESK_BED_EROSION_ENTRY(Model& model) {
  auto& t = model.teskvars;
  const auto& KB = model.geomc.KB;
  const auto& A_new = model.geomc.LAYER_AREA_NEW;
  const auto& DLX = model.geomc.DLX;
  auto& S = model.kinetic.CONSTITUENT_SOURCE_SINK;
  const Int fft = t.FFT_CONSTITUENT_INDEX;
  const Real dlt = model.global.DLT;
  const Real solids_concentration = t.SEDIMENT_DENSITY * kGramsPerKilogram;  // g/m3
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (t.BED_MAXIMUM_COMPACTION(i)) return;
    const Int kb = KB(i);
    const Real c = t.FFT_COLUMN_WORK(i, kb);  // g/m3
    // 1. Deposition flux (g/m2/s): the window layer settles only while present.
    Real deposition = t.BED_SETTLING_VELOCITY * c;
    if (t.TESK_FFT_LAYER_ON) deposition = t.TESK_FFT_LAYER_ACTIVE ? t.FFT_LAYER_SETTLING_VELOCITY * c : 0.0;
    const Real bed_area = t.SEDIMENT_BED_WIDTH(i) * DLX(i);     // m2
    const Real content = std::max(0.0, c) * A_new(kb, i) * DLX(i);  // g in the bottom cell
    if (deposition * bed_area * dlt > content) {
      if (!t.BED_SETTLING_LIMIT_REPORTED) {
        static const io::Format line("(A,I0,A,F0.3)");
        write_warning(model, line.record({"Settling onto the bed emptied the bottom cell of segment ", i,
                                          " on day ", model.global.JDAY}));
        t.BED_SETTLING_LIMIT_REPORTED = true;
      }
      deposition = content / (bed_area * dlt);
    }
    // 2. It leaves the bottom cell.
    S(kb, i, fft) -= deposition * bed_area;
    // 3. And raises the bed.
    const Real rise = deposition * dlt / solids_concentration;  // m
    t.SEDIMENT_LAYER_THICKNESS(i) += rise;
    t.BOTTOM_LAYER_BED_CHANGE(i) += rise;
  });
}

void TESK_BED_CONSOLIDATION_ENTRY(Model& model) {
  auto& t = model.teskvars;
  t.PORE_WATER_EXPULSION_RATE.fill(0.0);  // 1
  const Int segments = model.global.SEGMENT_COUNT;
  for (Int i = 1; i <= segments; ++i) {  // 2: the release has taken the pending water
    if (!t.PORE_WATER_RELEASE_STARTED(i)) continue;
    t.BED_LAYER_ADDED(i) = false;
    t.PENDING_PORE_WATER_VOLUME(i) = 0.0;
    t.PORE_WATER_RELEASE_STARTED(i) = false;
  }
  if (t.BED_EROSION_ON) copy_window_column(model, true);  // 3
  set_compaction_rates(model);                             // 4
  compact_beds(model);                                     // 5
  sum_bed_volumes(model);                                  // 6
  if (t.BED_EROSION_ON) {
    TESK_BED_EROSION_ENTRY(model);                         // 7
    copy_window_column(model, false);                      // 8
  }
}

}  // namespace q5
