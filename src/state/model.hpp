// The model: the one object that owns the whole shared state of a run.
//
// The state is grouped into named records; components take the model by
// reference and work on the records they need. Views inside the records
// point into arrays of the same model, so a model is never copied or moved.
// Two models can live side by side (tests do).
#pragma once

#include "io/units.hpp"
#include "state/records/aeration_work.hpp"
#include "state/records/habitat_work.hpp"
#include "state/records/kinetics_work.hpp"
#include "state/records/open_channel_work.hpp"
#include "state/records/output_work.hpp"
#include "state/records/pipe_flow_work.hpp"
#include "state/records/sources_sinks_work.hpp"
#include "state/records/time_varying_store.hpp"
#include "state/records/transport_work.hpp"
#include "state/records/turbulence_state.hpp"
#include "state/records/waterbody_work.hpp"
#include "state/records/bioenergetics.hpp"
#include "state/records/eddy.hpp"
#include "state/records/envirpmod.hpp"
#include "state/records/fishy.hpp"
#include "state/records/gdayc.hpp"
#include "state/records/geomc.hpp"
#include "state/records/global.hpp"
#include "state/records/initialvelocity.hpp"
#include "state/records/kinetic.hpp"
#include "state/records/logicc.hpp"
#include "state/records/macrophytec.hpp"
#include "state/records/main.hpp"
#include "state/records/namesc.hpp"
#include "state/records/porosityc.hpp"
#include "state/records/prec.hpp"
#include "state/records/rstart.hpp"
#include "state/records/screenc.hpp"
#include "state/records/selective1.hpp"
#include "state/records/selective1mero.hpp"
#include "state/records/selwc.hpp"
#include "state/records/shadec.hpp"
#include "state/records/structures.hpp"
#include "state/records/surfhe.hpp"
#include "state/records/tdgas.hpp"
#include "state/records/teskvars.hpp"
#include "state/records/trans.hpp"
#include "state/records/tridiag_v.hpp"
#include "state/records/tvdc.hpp"
#include "state/records/zooplanktonc.hpp"

namespace q5 {

class Model {
 public:
  Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  Model(Model&&) = delete;
  Model& operator=(Model&&) = delete;

  BIOENERGETICS bioenergetics;
  EDDY eddy;
  ENVIRPMOD envirpmod;
  FISHY fishy;
  GDAYC gdayc;
  BUILDVERSION buildversion;
  GEOMC geomc;
  GLOBAL global;
  INITIALVELOCITY initialvelocity;
  KINETIC kinetic;
  LOGICC logicc;
  MACROPHYTEC macrophytec;
  MAIN main;
  NAMESC namesc;
  POROSITYC porosityc;
  PREC prec;
  RSTART rstart;
  SCREENC screenc;
  SELECTIVE1 selective1;
  SELECTIVE1MERO selective1mero;
  SELWC selwc;
  SHADEC shadec;
  STRUCTURES structures;
  SURFHE surfhe;
  TDGAS tdgas;
  TESKVARS teskvars;
  TRANS trans;
  TRIDIAG_V tridiag_v;
  TVDC tvdc;
  ZOOPLANKTONC zooplanktonc;

  // Private work state of the components, created by their set-up operations.
  TransportWork transport_work;
  WaterbodyWork waterbody_work;
  KineticsWork kinetics_work;
  OpenChannelWork open_channel_work;
  PipeFlowWork pipe_flow_work;
  SourcesSinksWork sources_sinks_work;
  TimeVaryingData time_varying_data;
  TurbulenceState turbulence_state;
  OutputWork output_work;
  AerationWork aeration_work;
  HabitatWork habitat_work;

  // Calls f(name, record) for every record that keeps its arrays in a
  // for_each_array list, shared and components' work records alike: the one
  // list that whole-state walks (the finite-value check, the array census)
  // go through. A record added to the model is added here.
  template <class F>
  void for_each_record(F&& f) {
    f("BIOENERGETICS", bioenergetics);
    f("EDDY", eddy);
    f("ENVIRPMOD", envirpmod);
    f("FISHY", fishy);
    f("GEOMC", geomc);
    f("GLOBAL", global);
    f("INITIALVELOCITY", initialvelocity);
    f("KINETIC", kinetic);
    f("LOGICC", logicc);
    f("MACROPHYTEC", macrophytec);
    f("MAIN", main);
    f("NAMESC", namesc);
    f("POROSITYC", porosityc);
    f("PREC", prec);
    f("RSTART", rstart);
    f("SCREENC", screenc);
    f("SELECTIVE1", selective1);
    f("SELECTIVE1MERO", selective1mero);
    f("SELWC", selwc);
    f("SHADEC", shadec);
    f("STRUCTURES", structures);
    f("SURFHE", surfhe);
    f("TDGAS", tdgas);
    f("TESKVARS", teskvars);
    f("TRANS", trans);
    f("TRIDIAG_V", tridiag_v);
    f("TVDC", tvdc);
    f("ZOOPLANKTONC", zooplanktonc);
    f("TransportWork", transport_work);
    f("WaterbodyWork", waterbody_work);
    f("KineticsWork", kinetics_work);
    f("OpenChannelWork", open_channel_work);
    f("PipeFlowWork", pipe_flow_work);
    f("SourcesSinksWork", sources_sinks_work);
    f("TimeVaryingData", time_varying_data);
    f("TurbulenceState", turbulence_state);
    f("OutputWork", output_work);
    f("AerationWork", aeration_work);
    f("HabitatWork", habitat_work);
  }

  // Every file of the run, by unit number. Closing it flushes every file.
  io::Units units;
};

}  // namespace q5
