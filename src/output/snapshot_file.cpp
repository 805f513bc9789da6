/*
 * Prints one water body's snapshot as a series of text sections, each made by its own writer that
 * only reads the model, then lets OUTPUT add the tables. No writer hands anything to the next, so
 * their order only sets the order of the listing. Formats follow Fortran rules and are parsed
 * once, as function statics; values meet their descriptors purely by position. Lists of varying
 * length are gathered in a vector of io::Item, and format reversion spreads them over the lines
 * they need. Branch sections cover the branches of jw, while the tributary and withdrawal lists
 * are not narrowed to it.
 */
#include "output/snapshot_file.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "output/snapshot_tables.hpp"

namespace q5 {

namespace {

// Energies are kept as temperature x volume; times the heat capacity of a
// cubic metre of water over 1000 they are kJ.
constexpr Real kHeatFactor = 4184.0;

// Truncates toward zero and pairs with hours_of to split a day number for printing: 64.75 gives 64
// days and 24 * 0.75 = 18.00 hours. Both must cut the same way, or days and hours would no longer
// add up to the time they came from.
Int whole_days(Real day) { return static_cast<Int>(std::trunc(day)); }
Real hours_of(Real day) { return 24.0 * (day - std::trunc(day)); }

// A percentage of a spatial value, 0 when that value is 0.
Real percent_of(Real difference, Real spatial, Real guard = 0.0) {
  // The zero test looks at the bare spatial value, and the guard is added only to the divisor. A
  // difference of 2 on 50 gives 4 percent. On a spatial value of exactly 0 the result is 0 however
  // large the difference, so a printed 0 does not prove that a balance closes.
  return spatial != 0.0 ? 100.0 * difference / (spatial + guard) : 0.0;
}

void write_banner_and_time(Model& model, io::TextFile& file, Int jw) {
  const auto& g = model.global;
  const auto& gdayc = model.gdayc;
  // The version comes first and takes the F4.2 field, which has no room for 10 or more. Each title
  // then reuses the group (1X,A72) by reversion, which puts one title on a line.
  std::vector<io::Item> banner = {static_cast<double>(VERSION_NUMBER)};
  for (Int line = 1; line <= 10; ++line) banner.emplace_back(g.TITLE_LINES(line));
  static const io::Format banner_format("('ORVANTA VERSION',F4.2,/,(1X,A72))");
  banner_format.write(file, banner);

  static const io::Format time_format(
      "(/,1X,A,/,3X,'Gregorian date      [GDAY] =',A19,1X,I0,', ',I0,/,3X,'Julian date         [JDAY] =',I10,"
      "' days',F6.2,' hours',/,3X,'Elapsed time      [ELTMJD] =',I10,' days',F6.2,' hours',/,3X,"
      "'Timestep             [DLT] =',I10,' sec',/,3X,'  at location  [KLOC,ILOC] = (',I0,',',I0,')',/,3X,"
      "'Minimum timestep  [MINDLT] =',I10,' sec ',/,3X,'  at Julian day    [JDMIN] =',I10,' days',F6.2,' hours',/,"
      "3X,'  at location  [KMIN,IMIN] = (',I0,',',I0,')')");
  // Sixteen items meet sixteen descriptors, so an item added or dropped here shifts the later ones
  // into the wrong fields. Locations go layer first, then segment. The time steps are cut to whole
  // seconds, not rounded: 59.9 prints as 59.
  time_format.write(file, {"Time Parameters", gdayc.GDAY, gdayc.DAY_OF_MONTH, gdayc.CALENDAR_YEAR, whole_days(g.JDAY),
                           hours_of(g.JDAY), whole_days(g.ELTMJD), hours_of(g.ELTMJD),
                           static_cast<Int>(std::trunc(g.STEP_START_DLT)), g.KLOC, g.ILOC,
                           static_cast<Int>(std::trunc(g.MINDLT)), whole_days(g.JDMIN), hours_of(g.JDMIN), g.KMIN,
                           g.IMIN});
  // This block repeats the KMIN and IMIN that the time parameters above end with.
  if (model.logicc.LIMITING_CELL_COUNT_OUTPUT_ON(jw)) {
    static const io::Format limiting("(3X,'Limiting timestep',/,3X,'  at location  [KMIN,IMIN] = (',I0,',',I0,')')");
    limiting.write(file, {g.KMIN, g.IMIN});
  }
  static const io::Format average(
      "(3X,'Average timestep   [DLTAV] =',I10,' sec',/,3X,'Number of iterations [NIT] =',I10,/,3X,"
      "'Number of violations  [NV] =',I10,/)");
  average.write(file, {static_cast<Int>(std::trunc(g.DLTAV)), g.NIT, g.NV});
}

void write_meteorology(Model& model, io::TextFile& file, Int jw) {
  const auto& surfhe = model.surfhe;
  const auto& degree = model.global.DEGREE_SYMBOL;
  const Int i1 = model.geomc.DS(1);
  static const io::Format heading("(1X,A)");
  heading.write(file, {"Meteorological Parameters"});
  static const io::Format format(
      "(3X,'Input',/,3X,'  Air temperature          [TAIR] =',F9.2,1X,A,/,3X,"
      "'  Dewpoint temperature     [TDEW] =',F9.2,1X,A,/,3X,'  Wind direction            [PHI] =',F9.2,' rad',/,"
      "3X,'  Cloud cover             [CLOUD] =',F9.2,/,3X,'  Calculated',/,5X,"
      "'  Equilibrium temperature    [ET] =',F9.2,1X,A,/,5X,'  Surface heat exchange    [CSHE] =',E9.2,' m/sec',/,"
      "5X,'  Net short wave radiation [SRON] =',E9.2,' W/m^2',/)");
  // The degree symbol is an item that must follow each temperature, because its text is held by
  // the model and not by the format. ET and CSHE are indexed by segment, the other values by water
  // body.
  format.write(file, {surfhe.TAIR(jw), degree, surfhe.TDEW(jw), degree, surfhe.PHI(jw), surfhe.CLOUD(jw),
                      surfhe.ET(i1), degree, surfhe.CSHE(i1), surfhe.SRON(jw)});
}

void write_inflows(Model& model, io::TextFile& file, Int jw) {
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& tvdc = model.tvdc;
  const auto& structures = model.structures;
  const auto& degree = model.global.DEGREE_SYMBOL;
  static const io::Format heading("(1X,A,/,3X,A)");
  // Both headings are written before any branch is looked at, so they stand even when no branch
  // has an upstream inflow.
  heading.write(file, {"Inflows", "Upstream inflows"});
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    if (!logicc.UPSTREAM_INFLOW(jb)) continue;
    static const io::Format format(
        "(5X,'Branch ',I0,/,5X,'  Layer       [KQIN] = ',I0,'-',I0,/,5X,'  Inflow       [QIN] =',F8.2,"
        "' m^3/sec',/,5X,'  Temperature  [TIN] =',F8.2,1X,A)");
    format.write(file, {jb, structures.BRANCH_INFLOW_TOP_LAYER(jb), structures.BRANCH_INFLOW_BOTTOM_LAYER(jb),
                        tvdc.QIN(jb), tvdc.TIN(jb), degree});
  }
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    if (!logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) continue;
    static const io::Format dt_heading("(/,3X,'Distributed Tributaries')");
    // Being inside the loop, this heading is repeated for each branch that has a distributed
    // tributary.
    dt_heading.write(file, {});
    static const io::Format format(
        "(5X,'Branch ',I0,/,5X,'  Inflow      [QDTR] =',F8.2,' m^3/sec',/,5X,'  Temperature [TDTR] =',F8.2,1X,A)");
    format.write(file, {jb, tvdc.QDTR(jb), tvdc.TDTR(jb), degree});
  }
  if (logicc.TRIBUTARIES_PRESENT) {
    const Int n = structures.TRIBUTARY_COUNT_THIS_STEP;
    // Each vector becomes one labelled row, so a tributary keeps the same place in all four. The
    // layers vector takes two items per tributary, which its format joins into a top-bottom pair.
    std::vector<io::Item> segments, layers, flows, temperatures;
    for (Int jt = 1; jt <= n; ++jt) {
      segments.emplace_back(structures.ITR(jt));
      layers.emplace_back(structures.TRIBUTARY_TOP_LAYER(jt));
      layers.emplace_back(structures.TRIBUTARY_BOTTOM_LAYER(jt));
      flows.emplace_back(structures.QTR(jt));
      temperatures.emplace_back(structures.TTR(jt));
    }
    // The label fills columns 1 to 24, so T25 in the continuation group sets the twelfth value
    // under the first. The leading colon ends the format at once on an empty list, so a step
    // without tributaries prints none of the labels.
    static const io::Format segment_format("(:,/,3X,'Tributaries',/,5X,'Segment     [ITR] =',11I8,:,/,(T25,11I8))");
    static const io::Format layer_format(
        "(:,5X,'Layer      [KTWB] = ',11(I0,'-',I0,2X),:,/,(T25,11(I0,'-',I0,2X)))");
    static const io::Format flow_format("(:,5X,'Inflow      [QTR] =',11F8.2,:,/,(T25,11F8.1))");
    static const io::Format temperature_format("(:,5X,'Temperature [TTR] =',11F8.2,:,/,(T25,11F8.1))");
    segment_format.write(file, segments);
    layer_format.write(file, layers);
    flow_format.write(file, flows);
    temperature_format.write(file, temperatures);
  }
}

void write_outflows(Model& model, io::TextFile& file, Int jw) {
  const auto& geomc = model.geomc;
  const auto& structures = model.structures;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  static const io::Format heading("(/,1X,'Outflows')");
  heading.write(file, {});
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    if (!model.logicc.STRUCTURE_OUTFLOW_ON(jb)) continue;
    // The branch number is the first item and fills the I0 of the label, so a branch with no
    // outlets this step still gets its heading line.
    std::vector<io::Item> outlets = {jb};
    for (Int js = 1; js <= structures.BRANCH_OUTLET_COUNT_THIS_STEP(jb); ++js) outlets.emplace_back(structures.QSTR(js, jb));
    static const io::Format outlet_format("(3X,'Structure outflows [QSTR]',/,3X,'  Branch ',I0,' = ',11F8.2,:,/,(T16,11F8.2))");
    outlet_format.write(file, outlets);
    const Int kb = geomc.KB(geomc.DS(jb));
    // The total outflow leads the layer list because that format prints it first, which makes this
    // vector one item longer than the flows. Layers run from the water body's surface layer to the
    // bottom of the branch's downstream segment, including those with no outflow.
    std::vector<io::Item> layers = {structures.BRANCH_TOTAL_OUTFLOW(jb)};
    std::vector<io::Item> flows;
    for (Int k = kt; k <= kb; ++k) {
      layers.emplace_back(k);
      flows.emplace_back(structures.QOUT(k, jb));
    }
    static const io::Format layer_format(
        "(:,/,3X,'Total outflow [QOUT] =',F8.2,' m^3/s',/,5X,'Outlets',/,5X,'  Layer             [KOUT] =',12I7,:,/,"
        "(33X,12I7))");
    // In this format and the layer format the label ends at column 33 and the values are 7 wide,
    // so each flow stands under its layer number, on continuation lines too. Change the widths of
    // both together.
    static const io::Format flow_format("(:,7X,'Outflow (m^3/sec) [QOUT] =',12F7.2,:,/,(33X,12F7.2))");
    layer_format.write(file, layers);
    flow_format.write(file, flows);
  }
  // Anything added below this return is skipped when there are no withdrawals.
  if (!model.logicc.WITHDRAWALS_PRESENT) return;
  for (Int jwd = 1; jwd <= structures.WITHDRAWAL_COUNT_THIS_STEP; ++jwd) {
    // A withdrawal placed upstream of its branch's current upstream segment is listed at that
    // segment: with CUS at 8, a withdrawal set at segment 5 prints as 8. The stored segment is
    // left as it is.
    const Int segment = std::max(geomc.CUS(structures.WITHDRAWAL_BRANCH(jwd)), structures.WITHDRAWAL_SEGMENT(jwd));
    static const io::Format slot_format(
        "(:,5X,'Withdrawals',/,5X,'  Segment            [IWD] =',I7,/,5X,'  Outflow (m^3/sec)  [QWD] =',F7.2)");
    slot_format.write(file, {segment, structures.QWD(jwd)});
    std::vector<io::Item> layers, flows;
    // Without flow no zone is listed and the layer line prints its label alone. The single zero
    // pushed below is still needed, because the flow format starts with a colon and would print no
    // label for an empty list.
    if (structures.QWD(jwd) != 0.0) {
      for (Int k = structures.WITHDRAWAL_ZONE_TOP(jwd); k <= structures.WITHDRAWAL_ZONE_BOTTOM(jwd); ++k) {
        layers.emplace_back(k);
        flows.emplace_back(structures.QSW(k, jwd));
      }
    } else {
      flows.emplace_back(structures.QWD(jwd));
    }
    static const io::Format layer_format("(5X,'  Layer              [KWD] =',12I7,/,(33X,12I7))");
    static const io::Format flow_format("(:,5X,'  Outflow (m^3/sec)  [QSW] =',12F7.2,/,(33X,12F7.2))");
    layer_format.write(file, layers);
    flow_format.write(file, flows);
  }
}

// Name (first 18 characters), concentration and units of each listed constituent.
template <class Concentration>
void add_concentrations(const Model& model, std::vector<io::Item>& items, Int count, Concentration&& entry) {
  // Three items go in per constituent to match the repeated group of the callers' formats, so
  // items, order and formats have to change together. The entry function takes a position counted
  // from 1 and returns the constituent number and its value. Cutting the name to 18 characters
  // ends it by column 23, clear of the equals sign at column 25.
  const auto& names = model.namesc;
  for (Int i = 1; i <= count; ++i) {
    const auto [jc, value] = entry(i);
    items.emplace_back(names.CONSTITUENT_SHORT_NAMES(jc).view().substr(0, 18));
    items.emplace_back(value);
    items.emplace_back(names.CONSTITUENT_UNITS(jc));
  }
}

void write_inflow_concentrations(Model& model, io::TextFile& file, Int jw) {
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& tvdc = model.tvdc;
  const auto& structures = model.structures;
  static const io::Format heading("(/,'1',A)");
  heading.write(file, {"Constituent Inflow Concentrations"});
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    // The count test keeps a branch without inflow constituents from printing a heading with
    // nothing under it.
    if (logicc.UPSTREAM_INFLOW(jb) && tvdc.INFLOW_CONSTITUENT_COUNT(jb) >= 1) {
      std::vector<io::Item> items = {jb};
      add_concentrations(model, items, tvdc.INFLOW_CONSTITUENT_COUNT(jb), [&](Int i) {
        // The list turns a position into a constituent number, and CIN is indexed by that number,
        // not by the position: a list of 3 and 7 reads CIN(3, jb) and CIN(7, jb).
        const Int jc = tvdc.INFLOW_CONSTITUENT_LIST(i, jb);
        return std::pair<Int, Real>(jc, tvdc.CIN(jc, jb));
      });
      static const io::Format format("(3X,'Branch ',I0,' [CIN]',/,(5X,A,T25,'=',F9.3,1X,A))");
      format.write(file, items);
    }
    if (logicc.DISTRIBUTED_TRIBUTARY_ON(jb) && tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb) >= 1) {
      std::vector<io::Item> items = {jb};
      add_concentrations(model, items, tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb), [&](Int i) {
        const Int jc = tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST(i, jb);
        return std::pair<Int, Real>(jc, tvdc.CDT(jc, jb));
      });
      static const io::Format format("(3X,'Distributed tributary ',I0,' [CDT]',/,(5X,A,T25,'=',F9.3,1X,A))");
      format.write(file, items);
    }
  }
  // The loop covers the full TRIBUTARY_COUNT, where write_inflows stops at
  // TRIBUTARY_COUNT_THIS_STEP, so the two sections need not list the same tributaries.
  for (Int jt = 1; jt <= model.global.TRIBUTARY_COUNT; ++jt) {
    if (structures.TRIBUTARY_CONSTITUENT_COUNT(jt) < 1) continue;
    std::vector<io::Item> items = {jt};
    add_concentrations(model, items, structures.TRIBUTARY_CONSTITUENT_COUNT(jt), [&](Int i) {
      const Int jc = tvdc.TRIBUTARY_CONSTITUENT_LIST(i, jt);
      return std::pair<Int, Real>(jc, structures.CTR(jc, jt));
    });
    static const io::Format format("(3X,'Tributary ',I0,' [CTR]',/,(5X,A,T25,'=',F9.3,1X,A))");
    format.write(file, items);
  }
}

void write_surface_and_heads(Model& model, io::TextFile& file, Int jw) {
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& tvdc = model.tvdc;
  const Int first = geomc.WATER_BODY_FIRST_BRANCH(jw);
  const Int last = geomc.WATER_BODY_LAST_BRANCH(jw);
  // One heading serves both evaporation and precipitation, so it has to be written before either
  // and only once.
  if (logicc.EVAPORATION_ON(jw) || logicc.PRECIPITATION_ON(jw)) {
    static const io::Format heading("(/,'Surface calculations')");
    heading.write(file, {});
  }
  if (logicc.EVAPORATION_ON(jw)) {
    // Branch number and value alternate in each vector, so a single write gives one heading and
    // then a line per branch. Both are filled in one pass but printed as separate blocks.
    std::vector<io::Item> rates, volumes;
    for (Int jb = first; jb <= last; ++jb) {
      rates.emplace_back(jb);
      rates.emplace_back(tvdc.EV(jb));
      volumes.emplace_back(jb);
      volumes.emplace_back(-model.main.VOLEV(jb) + 0.0);  // the volume lost, stored negative; + 0.0 keeps -0 from printing
    }
    static const io::Format rate_format("(3X,'Evaporation rate [EV]',/,(:,3X,'  Branch ',I0,' = ',E10.3,' m^3/s'))");
    static const io::Format volume_format(
        "(3X,'Cumulative evaporation [VOLEV]',/,(:,3X,'  Branch ',I0,' = ',F0.1,' m^3'))");
    rate_format.write(file, rates);
    volume_format.write(file, volumes);
  }
  if (logicc.PRECIPITATION_ON(jw)) {
    std::vector<io::Item> rates;
    for (Int jb = first; jb <= last; ++jb) {
      rates.emplace_back(jb);
      rates.emplace_back(tvdc.PR(jb));
    }
    // The unit stands outside the repeated group, yet each branch line ends with it: reversion
    // returns to the group and then runs on through the rest of the format.
    static const io::Format format("(3X,'Precipitation [PR]',/,(3X,'  Branch ',I0,' = ',F8.6),' m/s')");
    format.write(file, rates);
  }
  if (logicc.EXTERNAL_HEAD_PRESENT(jw)) {
    static const io::Format heading("(/,1X,'External head boundary elevations',/)");
    heading.write(file, {});
    // The two tests are independent, so a branch with external heads at both ends prints two
    // blocks, each with its own branch line.
    for (Int jb = first; jb <= last; ++jb) {
      if (logicc.UPSTREAM_EXTERNAL_HEAD(jb)) {
        static const io::Format format("(3X,'Branch ',I0,/,5X,'Upstream elevation   [ELUH] =',F8.3,' m')");
        format.write(file, {jb, tvdc.ELUH(jb)});
      }
      if (logicc.DOWNSTREAM_EXTERNAL_HEAD(jb)) {
        static const io::Format format("(3X,'Branch ',I0,/,5X,'Downstream elevation [ELDH] =',F8.3,' m')");
        format.write(file, {jb, tvdc.ELDH(jb)});
      }
    }
  }
}

// Sets a spatial total against a temporal one for volume, energy and mass, each under its own
// switch. Volume and mass errors are temporal minus spatial, but energy errors are spatial minus
// temporal, so their signs do not compare directly. The percentages worked out here are relative
// to the spatial total.
void write_balances(Model& model, io::TextFile& file, Int jw) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& main = model.main;
  const auto& surfhe = model.surfhe;
  const auto& kinetic = model.kinetic;
  const auto& macrophytec = model.macrophytec;
  const Int first = geomc.WATER_BODY_FIRST_BRANCH(jw);
  const Int last = geomc.WATER_BODY_LAST_BRANCH(jw);
  if (logicc.VOLUME_BALANCE_ON(jw)) {
    static const io::Format heading("(/,'Water Balance')");
    heading.write(file, {});
    static const io::Format body(
        "(3X,'Waterbody ',I0,/,3X,'  Spatial change  [VOLSR]  = ',E15.8,' m^3',/,3X,"
        "'  Temporal change [VOLTR]  = ',E15.8,' m^3',/,3X,'  Volume error             = ',E15.8,' m^3',/,3X,"
        "'  Percent error            = ',E15.8,' %')");
    // The water body's percentage is read ready-made from the model, unlike the branch percentages
    // below.
    body.write(file, {jw, main.VOLSR(jw), main.VOLTR(jw), main.VOLTR(jw) - main.VOLSR(jw),
                      main.VOLUME_ERROR_PERCENT(jw)});
    static const io::Format branch(
        "(3X,'Branch ',I0,/,3X,'  Spatial change  [VOLSBR] = ',E15.8,' m^3',/,3X,"
        "'  Temporal change [VOLTBR] = ',E15.8,' m^3',/,3X,'  Volume error             = ',E15.8,' m^3',/,3X,"
        "'  Percent error            = ',E15.8,' %')");
    for (Int jb = first; jb <= last; ++jb) {
      // With 1000 m^3 spatial and 1001 m^3 temporal, the error is 1 m^3 and 0.1 percent.
      const Real error = main.VOLTBR(jb) - main.VOLSBR(jb);
      branch.write(file, {jb, main.VOLSBR(jb), main.VOLTBR(jb), error, percent_of(error, main.VOLSBR(jb))});
    }
  }
  if (logicc.ENERGY_BALANCE_ON(jw)) {
    static const io::Format heading("(/,1X,'Energy Balance')");
    heading.write(file, {});
    static const io::Format body(
        "(3X,'Waterbody ',I0,/,3X,'  Spatially integrated energy   [ESR] = ',E15.8,' kJ',/,3X,"
        "'  Temporally integrated energy  [ETR] = ',E15.8,' kJ',/,3X,"
        "'  Energy error                        = ',E15.8,' kJ',/,3X,"
        "'  Percent error                       = ',E15.8,' %')");
    // The error stays in temperature x volume and is scaled only for printing, since the heat
    // factor cancels in the percentage. An ESR of 500 and an ETR of 490 give an error of 10,
    // printed as 41840 kJ and 2 percent.
    const Real error = main.ESR(jw) - main.ETR(jw);
    body.write(file, {jw, kHeatFactor * main.ESR(jw), kHeatFactor * main.ETR(jw), kHeatFactor * error,
                      percent_of(error, main.ESR(jw))});
    static const io::Format branch_line("(3X,'Branch ',I0)");
    static const io::Format branch(
        "(3X,'  Spatially integrated energy  [ESBR] = ',E15.8,' kJ',/,3X,"
        "'  Temporally integrated energy [ETBR] = ',E15.8,' kJ',/,3X,"
        "'  Energy error                        = ',E15.8,' kJ',/,3X,"
        "'  Percent error                       = ',E15.8,' %')");
    for (Int jb = first; jb <= last; ++jb) {
      branch_line.write(file, {jb});
      const Real branch_error = surfhe.ESBR(jb) - surfhe.ETBR(jb);
      branch.write(file, {kHeatFactor * surfhe.ESBR(jb), kHeatFactor * surfhe.ETBR(jb), kHeatFactor * branch_error,
                          percent_of(branch_error, surfhe.ESBR(jb))});
    }
  }
  if (logicc.MASS_BALANCE_ON(jw)) {
    static const io::Format heading("(/,1X,'Mass Balance')");
    heading.write(file, {});
    // Mass is balanced by branch only, with no block for the whole water body.
    static const io::Format branch_line("(3X,'Branch ',I0)");
    static const io::Format constituent(
        "(5X,A,/,5X,'  Spatially integrated mass  [CMBRS] = ',E15.8,1X,A,/,5X,"
        "'  Temporally integrated mass [CMBRT] = ',E15.8,1X,A,/,5X,'  Mass error                         = ',E15.8,"
        "1X,A,/,5X,'  Percent error                      = ',E15.8,' %')");
    // The heading of each plant group abbreviates "species"; written in two
    // literals, it reads as one.
    static const io::Format macrophyte(
        "(5X,'Macrophyte sp','ec ',I2,/,7X,'Spatially integrated mass [MACMBRS] = ',1PE15.8,1X,'g ',/,7X,"
        "'Temporally integrated mass [MACMBRT] = ',1PE15.8,1X,'g ',/,7X,'Mass error                         = ',"
        "1PE15.8,1X,'g ',/,7X,'Percent error                      = ',1PE15.8,' %')");
    // The guard counts only for masses near its own size: an error of 1e-20 on a held mass of
    // 1e-20 gives 50 percent instead of 100, while for ordinary masses it vanishes in rounding.
    constexpr Real kMassGuard = 1e-20;
    for (Int jb = first; jb <= last; ++jb) {
      branch_line.write(file, {jb});
      for (Int i = 1; i <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++i) {
        const Int jc = kinetic.ACTIVE_CONSTITUENT_LIST(i);
        const Real held = kinetic.CMBRS(jc, jb);
        const Real integrated = kinetic.CMBRT(jc, jb);
        const auto& unit = model.namesc.CONSTITUENT_MASS_UNITS(jc);
        // The unit is passed after each of the three masses but not after the percentage, whose
        // sign is in the format.
        constituent.write(file, {model.namesc.CONSTITUENT_SHORT_NAMES(jc), held, unit, integrated, unit,
                                 integrated - held, unit, percent_of(integrated - held, held, kMassGuard)});
      }
      for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
        // The switch is indexed by water body and group, the masses by branch and group. The 1P in
        // this format puts a digit before the point: 123.45678 prints as 1.23456780E+02 here, but
        // as 0.12345678E+03 in a constituent's E15.8 field.
        if (!macrophytec.MACROPHYTE_ON(jw, m)) continue;
        const Real held = macrophytec.MACMBRS(jb, m);
        const Real integrated = macrophytec.MACMBRT(jb, m);
        macrophyte.write(file, {m, held, integrated, integrated - held, percent_of(integrated - held, held, kMassGuard)});
      }
    }
  }
}

void write_geometry(Model& model, io::TextFile& file, Int jw) {
  const auto& geomc = model.geomc;
  static const io::Format surface(
      "(/,1X,A,/,3X,'Surface layer [KT] = ',I0,/,3X,'Elevation   [ELKT] =',F10.3,' m')");
  surface.write(file, {"Geometry", geomc.WATER_BODY_SURFACE_LAYER(jw), geomc.ELKT(jw)});
  // These CUS values are the same limits that write_outflows applies to withdrawal segments, so
  // this list accounts for a withdrawal shown away from its set segment.
  std::vector<io::Item> branches;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    branches.emplace_back(jb);
    branches.emplace_back(geomc.CUS(jb));
  }
  static const io::Format format("(/,3X,'Current upstream segment [CUS]',/,(3X,'  Branch ',I0,' = ',I0))");
  format.write(file, branches);
}

}  // namespace

// Only the inflow concentrations are switched here; the other switches are tested inside the
// writers. OUTPUT is given no file, just the model and jw, and comes last so that its tables
// follow the sections.
void write_snapshot(Model& model, Int jw) {
  io::TextFile& file = model.units.text(model.main.SNAPSHOT_OUTPUT_UNIT(jw));
  write_banner_and_time(model, file, jw);
  write_meteorology(model, file, jw);
  write_inflows(model, file, jw);
  write_outflows(model, file, jw);
  if (model.global.CONSTITUENTS_ON) write_inflow_concentrations(model, file, jw);
  write_surface_and_heads(model, file, jw);
  write_balances(model, file, jw);
  write_geometry(model, file, jw);
  OUTPUT(model, jw);
}

}  // namespace q5
