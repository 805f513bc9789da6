/*
 * Reads the fish model's input in strict file order and stores it in the FISHY part of the model.
 * FishCards wraps the card reader: it moves to a card's data line, and its field functions then
 * read from that current line by field number. READ_FISH_DATA takes the master card first, since
 * its switch, counts and particle option steer the later readers, and then calls one function per
 * group of cards. Values are checked while their line is still current, so that an InputError can
 * name the line and columns. The branch and layer limits of the grid must be known before the
 * call.
 */
#include "fish/read_fish_data.hpp"

#include <string>

#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int FIELD_WIDTH = 10;
// The file gives the age in years; FAGE is kept in days.
constexpr Real DAYS_PER_YEAR = 365.0;
constexpr const char* FISH_FILE = "fish.npt";

// Column of field n (1-based) of a data line.
constexpr int column(int n) { return FIELD_WIDTH * (n - 1) + 1; }

// Holds a reference to the reader without owning it, so the reader must outlive this object. The
// field functions do not advance: they can be called repeatedly and in any order until card() or
// list() moves on.
class FishCards {
 public:
  explicit FishCards(io::CardReader& cards) : cards_(cards) {}

  // The two ignored lines of a card and its first data line.
  void card(const char* place) {
    cards_.set_place(place);
    cards_.skip_lines(2);
    cards_.next_line();
  }
  Real real(int n) const { return cards_.real_field(column(n), FIELD_WIDTH); }
  Int integer(int n) const { return cards_.int_field(column(n), FIELD_WIDTH); }
  // A switch: the last three columns of the field hold " ON".
  Logical on(int n) const { return text(n) == Text<3>(" ON"); }
  // Takes the last three of the ten columns: field 2 covers columns 11-20, so its text comes from
  // columns 18-20. The blank in " ON" counts, so "ON " reads as off.
  Text<3> text(int n) const { return Text<3>(cards_.text_field(column(n) + 7, 3)); }
  int line() const { return cards_.line_number(); }

  // An integer list of n values, nine a line from column 11, into `a`
  // (created with n elements); returns the line of its first value.
  int list(const char* place, int n, Array<Int, 1>& a) {
    cards_.set_place(place);
    cards_.skip_lines(2);
    const io::ListLayout layout{.first_column = 11, .fields_per_line = 9, .width = FIELD_WIDTH};
    const auto values = cards_.int_list(n, layout);
    const int last_line = cards_.line_number();
    a.create(n);
    // The array counts from 1, the vector from 0.
    for (int i = 1; i <= n; ++i) a(i) = values[static_cast<std::size_t>(i - 1)];
    return last_line - (n < 1 ? 0 : (n - 1) / layout.fields_per_line);
  }

  // Gives access to the raw field text, quoted in messages as it stands in the file, and to line
  // moves that do not follow the card pattern.
  io::CardReader& reader() { return cards_; }

 private:
  io::CardReader& cards_;
};

// Where value g of a list that starts on `first_line` stands.
struct ListPlace {
  int line;
  std::string field;
};
// Value 11 is the second on the second line: slot 10 % 9 = 1 gives columns 21-30, and 10 / 9 = 1
// is added to the first line. The 9 and 11 here must agree with the layout in FishCards::list.
ListPlace list_place(int first_line, int g) {
  const int slot = (g - 1) % 9;
  const int first = 11 + FIELD_WIDTH * slot;
  return {first_line + (g - 1) / 9, "value " + std::to_string(g) + ", columns " + std::to_string(first) + "-" +
                                        std::to_string(first + FIELD_WIDTH - 1)};
}

[[noreturn]] void refuse(int line, const std::string& place, const std::string& field, const std::string& expected,
                         const std::string& found) {
  throw InputError(InputErrorInfo{FISH_FILE, line, place, field, expected, found});
}

// Field 3 gives "columns 21-30".
std::string columns(int n) {
  return "columns " + std::to_string(column(n)) + "-" + std::to_string(column(n) + FIELD_WIDTH - 1);
}

// Cards B-D: the release groups, each in a segment of a branch and in layers
// of the grid.
void read_release_groups(Model& model, FishCards& c) {
  // Needs RELEASE_GROUP_COUNT and FISH_PER_CELL from the master card. The three lists are read in
  // full before any value is checked, which is why their first lines are kept for list_place.
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const int n = f.RELEASE_GROUP_COUNT;
  const int segment_line = c.list("release segments", n, f.RELEASE_SEGMENT);
  const int top_line = c.list("release top layers", n, f.RELEASE_TOP_LAYER);
  const int bottom_line = c.list("release bottom layers", n, f.RELEASE_BOTTOM_LAYER);
  for (int g = 1; g <= n; ++g) {
    const Int i = f.RELEASE_SEGMENT(g);
    bool in_branch = false;
    // Both end segments, US and DS, count as inside the branch.
    for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) in_branch = in_branch || (geo.US(jb) <= i && i <= geo.DS(jb));
    if (!in_branch) {
      const auto p = list_place(segment_line, g);
      refuse(p.line, "release segments", p.field, "a computational segment of a branch", std::to_string(i));
    }
    const Int top = f.RELEASE_TOP_LAYER(g);
    const Int bottom = f.RELEASE_BOTTOM_LAYER(g);
    // The segment has already been checked, so even a group without layers must name a segment of
    // a branch; only its layer numbers go unchecked.
    if (bottom < top) continue;  // no layer takes fish
    const auto outside = [&](Int k) { return k < 1 || k > model.global.LAYER_COUNT; };
    const std::string range = "a layer 1-" + std::to_string(model.global.LAYER_COUNT);
    if (outside(top)) {
      const auto p = list_place(top_line, g);
      refuse(p.line, "release top layers", p.field, range, std::to_string(top));
    }
    if (outside(bottom)) {
      const auto p = list_place(bottom_line, g);
      refuse(p.line, "release bottom layers", p.field, range, std::to_string(bottom));
    }
  }
  // Both end layers take fish: a group from layer 3 to layer 6 with FISH_PER_CELL = 5 adds 5 * (6
  // - 3 + 1) = 20.
  f.NFISH = 0;
  if (n >= 0)
    for (int g = 1; g <= n; ++g) f.NFISH += f.FISH_PER_CELL * (f.RELEASE_BOTTOM_LAYER(g) - f.RELEASE_TOP_LAYER(g) + 1);
}

// A swimming fish divides by these values (the sensing distances, the
// reaction scales, the optimum temperature, the oxygen threshold): field n
// of the current line must be above 0.
void require_positive(FishCards& c, bool swimming, const char* place, int n, const char* what) {
  // Particles that only drift skip this test, so their files may hold 0 in these fields.
  if (!swimming || c.real(n) > 0.0) return;
  refuse(c.line(), place, columns(n), std::string(what) + " above 0",
         io::quoted_field(c.reader().text_field(column(n), FIELD_WIDTH)));
}

// The reaction scales |(MAXREACT - MINREACT) / DISTREACT| of one factor, in
// x (fields 1-3) and z (fields 4-6), must not be 0 or infinite.
void require_reaction_scales(FishCards& c, bool swimming, const char* place) {
  if (!swimming) return;
  // The two passes start at the x triple and the z triple; each triple holds MAXREACT, MINREACT
  // and DISTREACT in that order.
  for (int first : {1, 4}) {
    const auto refuse_field = [&](int n, const char* expected) {
      refuse(c.line(), place, columns(n), expected, io::quoted_field(c.reader().text_field(column(n), FIELD_WIDTH)));
    };
    // Equal reactions make the scale 0. The message points to the second of the pair, for example
    // columns 11-20 when fields 1 and 2 agree.
    if (c.real(first) == c.real(first + 1)) refuse_field(first + 1, "a MINREACT other than its MAXREACT");
    // A zero distance would make the scale infinite; this is field 3 or field 6.
    if (c.real(first + 2) == 0.0) refuse_field(first + 2, "a DISTREACT other than 0");
  }
}

// The calls to card() follow the order of the file. Each moves on three lines, so leaving one out
// or swapping two would read later values from the wrong card. PARTICLE_ONLY_TRANSPORT must
// already be set, because it decides whether the swimming checks apply.
void read_behaviour_cards(FishCards& c, FISHY& f) {
  const bool swimming = !f.PARTICLE_ONLY_TRANSPORT;
  c.card("initial fish state");
  require_positive(c, swimming, "initial fish state", 3, "a body length FSIZE");
  f.FXLOC = c.real(1);
  f.FZLOC = c.real(2);
  f.FSIZE = c.real(3);
  f.FAGE = c.real(4) * DAYS_PER_YEAR;
  f.FISH_SWIM_VELOCITY_X = c.real(5);
  f.FISH_SWIM_VELOCITY_Y = c.real(6);
  f.FISH_SWIM_VELOCITY_Z = c.real(7);
  c.card("fish steps per step");
  // At least one fish step is needed per model step, in particle runs too, so this test does not
  // depend on `swimming`.
  f.NDT = c.integer(1);
  if (f.NDT < 1) refuse(c.line(), "fish steps per step", columns(1), "at least 1", std::to_string(f.NDT));
  // Nothing is taken from this card, but it must be passed to keep the following cards in step.
  c.card("unused switch");
  c.card("horizontal velocity weights");
  f.HVXWEIGT = c.real(1), f.VVXWEIGT = c.real(2);
  c.card("vertical velocity weights");
  f.HVZWEIGT = c.real(1), f.VVZWEIGT = c.real(2);
  c.card("temperature parameters");
  f.TPXWEIGT = c.real(1), f.TPZWEIGT = c.real(2), f.TEMPTHRES = c.real(3), f.TSTEP1 = c.real(4);
  f.TSTEP1MULT = c.real(5), f.TSTEP2 = c.real(6), f.TSTEP2MULT = c.real(7);
  c.card("dissolved oxygen parameters");
  f.DOXWEIGT = c.real(1), f.DOZWEIGT = c.real(2), f.DOTHRES2 = c.real(3), f.DOSTEP1MULT = c.real(4);
  c.card("random displacement parameters");
  f.RDXWEIGT = c.real(1), f.RDYWEIGT = c.real(2), f.RDZWEIGT = c.real(3), f.EPSILONRD = c.real(4);
  // Reads one reaction card through a table of six pointers, so that the four factors share the
  // same check and the same field order. The check comes before the values are stored.
  const auto reactions = [&](const char* place, Real* v[6]) {
    c.card(place);
    require_reaction_scales(c, swimming, place);
    for (int n = 0; n < 6; ++n) *v[n] = c.real(n + 1);
  };
  // The order in these tables is the order of the fields on the card: the x maximum, minimum and
  // distance, then the same for z. Reordering a table would store values in the wrong settings
  // without an error.
  Real* hv[6] = {&f.MAXREACTXHV, &f.MINREACTXHV, &f.DISTREACTXHV, &f.MAXREACTZHV, &f.MINREACTZHV, &f.DISTREACTZHV};
  Real* vv[6] = {&f.MAXREACTXVV, &f.MINREACTXVV, &f.DISTREACTXVV, &f.MAXREACTZVV, &f.MINREACTZVV, &f.DISTREACTZVV};
  Real* tp[6] = {&f.MAXREACTXTP, &f.MINREACTXTP, &f.DISTREACTXTP, &f.MAXREACTZTP, &f.MINREACTZTP, &f.DISTREACTZTP};
  Real* dox[6] = {&f.MAXREACTXDO, &f.MINREACTXDO, &f.DISTREACTXDO, &f.MAXREACTZDO, &f.MINREACTZDO, &f.DISTREACTZDO};
  reactions("horizontal velocity reactions", hv);
  reactions("vertical velocity reactions", vv);
  reactions("temperature reactions", tp);
  reactions("dissolved oxygen reactions", dox);
  c.card("schooling and dispersion parameters");
  f.XINZONE = c.real(1), f.ZINZONE = c.real(2), f.XMDZONE = c.real(3), f.ZMDZONE = c.real(4);
  f.XOTZONE = c.real(5), f.ZOTZONE = c.real(6), f.XDISPCOEFF = c.real(7), f.ZDISPCOEFF = c.real(8);
  c.card("sensory sphere");
  for (int n = 1; n <= 4; ++n) require_positive(c, swimming, "sensory sphere", n, "a sensing factor");
  f.FBDYSEARCH = c.real(1), f.BBDYSEARCH = c.real(2), f.UBDYSEARCH = c.real(3), f.DBDYSEARCH = c.real(4);
  c.card("miscellaneous parameters");
  // Only fields 1, 2 and 5 are tested, as the fish divides by these; the speeds and reflection
  // values on this card are taken as read.
  require_positive(c, swimming, "miscellaneous parameters", 1, "a day optimum temperature TEMPOPTD");
  require_positive(c, swimming, "miscellaneous parameters", 2, "a night optimum temperature TEMPOPTN");
  require_positive(c, swimming, "miscellaneous parameters", 5, "an oxygen threshold DOTHRES");
  f.TEMPOPTD = c.real(1), f.TEMPOPTN = c.real(2), f.MXXSPDL = c.real(3), f.MXZSPDL = c.real(4);
  f.DOTHRES = c.real(5), f.XREFL = c.real(6), f.YREFL = c.real(7), f.ZBOTREFL = c.real(8), f.ZSURREFL = c.real(9);
}

// The rows of the survey files are bands of whole metres: a bin below 1 m
// would give bands of no width.
void refuse_depth_bin(const FishCards& c, const char* place, bool on, Real bin) {
  // Written as a negated >= so that a value that is not a number is refused too. With the samplers
  // off the bin may have any value.
  if (on && !(bin >= 1.0))
    refuse(c.line(), place, "depth bin, " + columns(3), "at least 1 m with the samplers on",
           io::free_form_line({bin}).substr(1));
}

// Cards T and U: the header line, then one line per net or survey box.
void read_gillnets_and_surveys(FishCards& c, FISHY& f) {
  // The count, switch and bin stand on the header line. The bin is checked at once, because a
  // refusal cites the current line and the net lines come next.
  c.card("gillnets");
  f.GILLNET_COUNT = c.integer(1);
  f.GILLNETS_ON = c.on(2);
  f.GILLNET_DEPTH_BIN = c.real(3);
  refuse_depth_bin(c, "gillnets", f.GILLNETS_ON, f.GILLNET_DEPTH_BIN);
  // Columns 1-9 come from fields 1-9 and column 12 from field 10, while column 10 holds the net's
  // own number. Column 11 is not filled here.
  f.GILLNET_DEFINITION.create(f.GILLNET_COUNT, 12);
  f.GILLNET_CATCH_COUNT.create(f.GILLNET_COUNT);
  // One pair of ignored lines precedes the whole block, and the nets then follow line by line.
  // Using card() in the loop would skip two nets for each one read. With no nets the pair is still
  // passed.
  c.reader().skip_lines(2);
  for (Int i = 1; i <= f.GILLNET_COUNT; ++i) {
    c.reader().next_line();
    for (int n = 1; n <= 9; ++n) f.GILLNET_DEFINITION(i, n) = c.real(n);
    f.GILLNET_DEFINITION(i, 12) = c.real(10);  // branch of the net
    f.GILLNET_DEFINITION(i, 10) = i;
  }
  c.card("surveys");
  f.SURVEY_COUNT = c.integer(1);
  f.SURVEYS_ON = c.on(2);
  f.SURVEY_DEPTH_BIN = c.real(3);
  refuse_depth_bin(c, "surveys", f.SURVEYS_ON, f.SURVEY_DEPTH_BIN);
  // Same pattern as the nets with other positions: columns 1-11 come from fields 1-11, column 14
  // from field 12, and column 12 holds the survey's own number. Column 13 is not filled here.
  f.SURVEY_DEFINITION.create(f.SURVEY_COUNT, 14);
  f.SURVEY_BOX_POSITION.create(f.SURVEY_COUNT, 2);
  f.SURVEY_DETECT_COUNT.create(f.SURVEY_COUNT);
  c.reader().skip_lines(2);
  for (Int i = 1; i <= f.SURVEY_COUNT; ++i) {
    c.reader().next_line();
    for (int n = 1; n <= 11; ++n) f.SURVEY_DEFINITION(i, n) = c.real(n);
    f.SURVEY_DEFINITION(i, 14) = c.real(12);  // branch of the survey
    f.SURVEY_DEFINITION(i, 12) = i;
  }
}

// Cards V-AF: the plot intervals and the null fields.
void read_plot_and_null_cards(FishCards& c, FISHY& f) {
  // The twelve months stand on one line, so December is in columns 111-120.
  c.card("plot intervals by month");
  f.PLOT_INTERVAL_BY_MONTH.create(12);
  for (int m = 1; m <= 12; ++m) f.PLOT_INTERVAL_BY_MONTH(m) = c.real(m);
  c.card("null water-quality field");
  // The switches do not shorten the file: the profile cards below are read whether or not the null
  // fields are on.
  f.NULL_WQ_FIELD = c.on(1), f.NULL_WQ_LINEAR = c.on(2);
  // Mode 1 selects the vertical profile and mode 2 the longitudinal one; with another number the
  // field keeps its own values.
  f.NULL_TEMPERATURE_MODE = c.integer(3), f.NULL_DO_MODE = c.integer(4);
  c.card("null temperature, vertical");
  // The line numbers are kept because check_null_profiles compares these layers and segments with
  // the grid separately from this reading and then has no current line to cite.
  f.NULL_WQ_LINES[0] = c.line();
  f.NULL_TEMPERATURE_TOP = c.real(1), f.NULL_TEMPERATURE_MID = c.real(2);
  // Read as an integer, so that the later test for coinciding layers compares whole numbers
  // exactly.
  f.NULL_TEMPERATURE_MID_LAYER = c.integer(3), f.NULL_TEMPERATURE_BOTTOM = c.real(4);
  // This bottom layer also serves the oxygen profile, whose card has no such field.
  f.NULL_PROFILE_BOTTOM_LAYER = c.integer(5);
  c.card("null temperature, longitudinal");
  f.NULL_WQ_LINES[1] = c.line();
  f.NULL_TEMPERATURE_UPSTREAM = c.real(1), f.NULL_TEMPERATURE_MID_X = c.real(2);
  f.NULL_TEMPERATURE_MID_SEGMENT = c.integer(3), f.NULL_TEMPERATURE_DOWNSTREAM = c.real(4);
  c.card("null dissolved oxygen, vertical");
  f.NULL_WQ_LINES[2] = c.line();
  f.NULL_DO_TOP = c.real(1), f.NULL_DO_MID = c.real(2), f.NULL_DO_MID_LAYER = c.integer(3);
  f.NULL_DO_BOTTOM = c.real(4);
  c.card("null dissolved oxygen, longitudinal");
  f.NULL_WQ_LINES[3] = c.line();
  f.NULL_DO_UPSTREAM = c.real(1), f.NULL_DO_MID_X = c.real(2), f.NULL_DO_MID_SEGMENT = c.integer(3);
  f.NULL_DO_DOWNSTREAM = c.real(4);
  // The plot limit comes first on this card, so the switches and modes stand one field further
  // right than on the water-quality card.
  c.card("null hydrodynamic field");
  f.VERTICAL_VELOCITY_PLOT_LIMIT = c.real(1);
  f.NULL_HYDRODYNAMIC_FIELD = c.on(2), f.NULL_HYDRO_LINEAR = c.on(3);
  f.NULL_U_MODE = c.integer(4), f.NULL_W_MODE = c.integer(5);
  c.card("null horizontal velocity, vertical");
  f.NULL_HYDRO_LINES[0] = c.line();
  f.NULL_U_TOP = c.real(1), f.NULL_U_MID = c.real(2), f.NULL_U_MID_LAYER = c.integer(3);
  // As with temperature and oxygen, this bottom layer is used for the vertical velocity as well.
  f.NULL_U_BOTTOM = c.real(4), f.NULL_U_BOTTOM_LAYER = c.integer(5);
  c.card("null horizontal velocity, longitudinal");
  f.NULL_HYDRO_LINES[1] = c.line();
  f.NULL_U_UPSTREAM = c.real(1), f.NULL_U_MID_X = c.real(2), f.NULL_U_MID_SEGMENT = c.integer(3);
  f.NULL_U_DOWNSTREAM = c.real(4);
  c.card("null vertical velocity, vertical");
  f.NULL_HYDRO_LINES[2] = c.line();
  f.NULL_W_TOP = c.real(1), f.NULL_W_MID = c.real(2), f.NULL_W_MID_LAYER = c.integer(3);
  f.NULL_W_BOTTOM = c.real(4);
  c.card("null vertical velocity, longitudinal");
  f.NULL_HYDRO_LINES[3] = c.line();
  f.NULL_W_UPSTREAM = c.real(1), f.NULL_W_MID_X = c.real(2), f.NULL_W_MID_SEGMENT = c.integer(3);
  f.NULL_W_DOWNSTREAM = c.real(4);
}

// Cards AG-AN: rule switches, plot options, hours, boundary branches,
// removal cells, depth velocity.
void read_switch_cards(FishCards& c, FISHY& f, Int branch_count) {
  c.card("rule switches");
  f.STIMULI_RESPONSE_RULES = c.on(1), f.VELOCITY_RULES = c.on(2), f.TEMPERATURE_RULES = c.on(3);
  f.DO_RULES = c.on(4), f.RANDOMIZATION = c.on(5), f.PASSIVE_TRANSPORT = c.on(6), f.SCHOOLING_BEHAVIOR = c.on(7);
  c.card("debug and plot options");
  f.FISH_DEBUG_OUTPUT = c.on(1), f.PLOT_ONE_WATER_BODY = c.on(2), f.PLOT_WATER_BODY = c.integer(3);
  f.NODE_VELOCITY_ALTERNATIVE = c.on(4), f.SIMPLE_JUNCTION_CROSSING = c.on(5);
  c.card("plot scale and hours of the day");
  // The line is stored along with the scale, so that it can still be cited once the reader has
  // moved on.
  f.VERTICAL_VELOCITY_PLOT_LINE = c.line();
  f.VERTICAL_VELOCITY_PLOT_SCALE = c.real(1);
  if (f.VERTICAL_VELOCITY_PLOT_SCALE == 0.0)
    refuse(c.line(), "plot scale and hours of the day", columns(1), "a vertical-velocity plot scale other than 0",
           io::quoted_field(c.reader().text_field(column(1), FIELD_WIDTH)));
  f.SKY_COLOUR_SWITCH = c.on(2);
  f.DUSK_END_HOUR = c.real(3), f.DAWN_START_HOUR = c.real(4), f.DAWN_END_HOUR = c.real(5);
  f.DUSK_START_HOUR = c.real(6);
  c.card("boundary branches and removal cells");
  // The removal switch is kept as its three characters rather than turned into a Logical, so a
  // comparison must include the blank of " ON".
  f.UNBP = c.integer(1), f.DNBP = c.integer(2), f.REMOVAL_CELLS_SWITCH = c.text(3);
  // the branches whose ends reflect and release the fish
  const std::string branches = "a branch 1-" + std::to_string(branch_count);
  // Needs the branch count of the grid. Both boundary branches must lie in 1 to branch_count; with
  // three branches, 0 and 4 are refused.
  if (f.UNBP < 1 || f.UNBP > branch_count)
    refuse(c.line(), "boundary branches and removal cells", columns(1), branches, std::to_string(f.UNBP));
  if (f.DNBP < 1 || f.DNBP > branch_count)
    refuse(c.line(), "boundary branches and removal cells", columns(2), branches, std::to_string(f.DNBP));
  f.REMOVAL_CELL_COUNT = c.integer(4);
  // A count of 0 is read as 1, so the three lists below must still hold one value each in the
  // file.
  if (f.REMOVAL_CELL_COUNT == 0) f.REMOVAL_CELL_COUNT = 1;
  c.list("removal segments", f.REMOVAL_CELL_COUNT, f.REMOVAL_SEGMENT);
  c.list("removal top layers", f.REMOVAL_CELL_COUNT, f.REMOVAL_TOP_LAYER);
  c.list("removal bottom layers", f.REMOVAL_CELL_COUNT, f.REMOVAL_BOTTOM_LAYER);
  // particle_step adds this velocity only when the text is exactly " ON"; it grows between the
  // upper and lower depths and acts in full below the lower one.
  c.card("depth velocity");
  f.DEPTH_VELOCITY_SWITCH = c.text(1);
  f.DEPTH_VELOCITY = c.real(2), f.DEPTH_VELOCITY_UPPER_DEPTH = c.real(3), f.DEPTH_VELOCITY_LOWER_DEPTH = c.real(4);
}

}  // namespace

// Fills model.fishy from the file and throws InputError at the first value refused. The geometry
// must be set beforehand, because the release segments and layers and the boundary branches are
// checked against it.
void READ_FISH_DATA(Model& model) {
  auto& f = model.fishy;
  io::CardReader cards(model.units.open_text(FISH_INPUT_UNIT, FISH_FILE, io::Status::Old));
  FishCards c(cards);
  cards.set_place("master card");
  // The master card has three ignored lines instead of two, so card() cannot be used for it.
  cards.skip_lines(3);
  cards.next_line();
  f.FISH_MODEL_SWITCH = c.text(2);
  f.FISH_PER_CELL = c.integer(3);
  f.RELEASE_GROUP_COUNT = c.integer(4);
  f.DELAYDATE = c.real(5);
  f.PARTICLE_ONLY_TRANSPORT = c.on(6);
  f.SPREAD_RELEASE_IN_LAYER = c.on(7);
  f.PARTICLE_VERTICAL_VELOCITY = c.real(8);
  f.HORIZONTAL_DISPERSION_MULTIPLIER = c.real(9);
  f.VERTICAL_DISPERSION_MULTIPLIER = c.real(10);
  // the random walk of the particles spreads with these factors
  for (int n : {9, 10})
    if (c.real(n) < 0.0)
      refuse(c.line(), "master card", columns(n), "a dispersion multiplier of 0 or more",
             io::quoted_field(cards.text_field(column(n), FIELD_WIDTH)));
  // Only the exact text "OFF" ends the reading; other texts, blanks included, go on. The
  // dispersion multipliers have been checked by then, so a negative one is refused even with the
  // model off. The settings of the later cards are left as they were.
  if (f.FISH_MODEL_SWITCH == Text<3>("OFF")) {
    // The unit number is used again for another file, so it must be released on this early return
    // as well as at the end.
    model.units.close(FISH_INPUT_UNIT);
    return;
  }
  // A count of 0 means one group, so the release lists must hold a value. The change has to come
  // before read_release_groups, which sizes its arrays by this count.
  if (f.RELEASE_GROUP_COUNT == 0) f.RELEASE_GROUP_COUNT = 1;
  // These five calls follow the order of the cards and share one reader position, so they cannot
  // be rearranged.
  read_release_groups(model, c);
  read_behaviour_cards(c, f);
  read_gillnets_and_surveys(c, f);
  read_plot_and_null_cards(c, f);
  read_switch_cards(c, f, model.global.BRANCH_COUNT);
  model.units.close(FISH_INPUT_UNIT);
}

}  // namespace q5
