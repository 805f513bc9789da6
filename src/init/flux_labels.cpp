/*
 * Holds the label texts of the kinetic fluxes in one constant table and copies them into the model
 * at set-up. A flux number is the only key: the lookup turns it into a table position, and the
 * set-up loop goes through that same lookup. The set-up also records the numbers of four fluxes as
 * plain constants, so these have to agree with the order of the table. Inserting or moving a label
 * shifts the numbers behind it and with them the meaning of those constants and of any other flux
 * number used in the program.
 */
#include "init/flux_labels.hpp"

#include <array>

#include "state/model.hpp"

namespace q5 {

namespace {

// By flux number; 79 to 83 are the nitrogen counterparts of the phosphorus
// fluxes 74 to 78.
constexpr std::array<std::string_view, FLUX_LABEL_COUNT> LABELS = {
    "TISS settling in - source, kg/day",  // 1
    "TISS settling out - sink, kg/day",  // 2
    "PO4 algal respiration - source, kg/day",  // 3
    "PO4 algal growth - sink, kg/day",  // 4
    "PO4 algal net- source/sink, kg/day",  // 5
    "PO4 epiphyton respiration - source, kg/day",  // 6
    "PO4 epiphyton growth - sink, kg/day",  // 7
    "PO4 epiphyton net- source/sink, kg/day",  // 8
    "PO4 POM decay - source, kg/day",  // 9
    "PO4 DOM decay - source, kg/day",  // 10
    "PO4 OM decay - source, kg/day",  // 11
    "PO4 sediment decay - source, kg/day",  // 12
    "PO4 SOD release - source, kg/day",  // 13
    "PO4 net settling  - source/sink, kg/day",  // 14
    "NH4 nitrification - sink, kg/day",  // 15
    "NH4 algal respiration - source, kg/day",  // 16
    "NH4 algal growth - sink, kg/day",  // 17
    "NH4 algal net - source/sink, kg/day",  // 18
    "NH4 epiphyton respiration - source, kg/day",  // 19
    "NH4 epiphyton growth - sink, kg/day",  // 20
    "NH4 epiphyton net - source/sink, kg/day",  // 21
    "NH4 POM decay - source, kg/day",  // 22
    "NH4 DOM decay  - source, kg/day",  // 23
    "NH4 OM decay - source, kg/day",  // 24
    "NH4 sediment decay - source, kg/day",  // 25
    "NH4 SOD release - source, kg/day",  // 26
    "NO3 denitrification - sink, kg/day",  // 27
    "NO3 algal growth - sink, kg/day",  // 28
    "NO3 epiphyton growth - sink, kg/day",  // 29
    "NO3 sediment uptake - sink, kg/day",  // 30
    "DSi algal growth - sink, kg/day",  // 31
    "DSi epiphyton growth - sink, kg/day",  // 32
    "DSi PBSi decay - source, kg/day",  // 33
    "DSi sediment decay - source, kg/day",  // 34
    "DSi SOD release  - source, kg/day",  // 35
    "DSi net settling - source/sink, kg/day",  // 36
    "PBSi algal mortality  - source, kg/day",  // 37
    "PBSi net settling - source/sink, kg/day",  // 38
    "PBSi decay - sink, kg/day",  // 39
    "Fe net settling - source/sink, kg/day",  // 40
    "Fe sediment release - source, kg/day",  // 41
    "LDOM decay - sink, kg/day",  // 42
    "LDOM decay to RDOM - sink, kg/day",  // 43
    "RDOM decay - sink, kg/day",  // 44
    "LDOM algal mortality - source, kg/day",  // 45
    "LDOM epiphyton mortality - source, kg/day",  // 46
    "LPOM decay - sink, kg/day",  // 47
    "LPOM decay to RPOM - sink, kg/day",  // 48
    "RPOM decay - sink, kg/day",  // 49
    "LPOM algal production - source, kg/day",  // 50
    "LPOM epiphyton production - source, kg/day",  // 51
    "LPOM net settling - source/sink, kg/day",  // 52
    "RPOM net settling - source/sink, kg/day",  // 53
    "CBOD decay - sink, kg/day",  // 54
    "DO algal production  - source, kg/day",  // 55
    "DO algal respiration - sink, kg/day",  // 56
    "DO epiphyton production  - source, kg/day",  // 57
    "DO epiphyton respiration - sink, kg/day",  // 58
    "DO POM decay - sink, kg/day",  // 59
    "DO DOM decay - sink, kg/day",  // 60
    "DO OM decay - sink, kg/day",  // 61
    "DO nitrification - sink, kg/day",  // 62
    "DO CBOD uptake - sink, kg/day",  // 63
    "DO reaeration - source, kg/day",  // 64
    "DO sediment uptake - sink, kg/day",  // 65
    "DO SOD uptake - sink, kg/day",  // 66
    "TIC algal uptake - sink, kg/day",  // 67
    "TIC epiphyton uptake - sink, kg/day",  // 68
    "Sediment decay - sink, kg/day",  // 69
    "Sediment algal settling - sink, kg/day",  // 70
    "Sediment LPOM settling - source,kg/day",  // 71
    "Sediment net settling - source/sink, kg/day",  // 72
    "SOD decay - sink, kg/day",  // 73
    "LDOM P algal mortality - source, kg/day",  // 74
    "LDOM P epiphyton mortality - source, kg/day",  // 75
    "LPOM P algal production- source, kg/day",  // 76
    "LPOM P net settling - source/sink, kg/day",  // 77
    "RPOM P net settling - source/sink, kg/day",  // 78
    "LDOM N algal mortality - source, kg/day",  // 79
    "LDOM N epiphyton mortality - source, kg/day",  // 80
    "LPOM N algal production- source, kg/day",  // 81
    "LPOM N net settling - source/sink, kg/day",  // 82
    "RPOM N net settling - source/sink, kg/day",  // 83
    "Sediment P decay - sink, kg/day",  // 84
    "Sediment algal P settling - source, kg/day",  // 85
    "Sediment P LPOM settling - source,kg/day",  // 86
    "Sediment net P settling - source/sink, kg/day",  // 87
    "Sediment epiphyton P settling - source,kg/day",  // 88
    "Sediment N decay - sink, kg/day",  // 89
    "Sediment algal N settling - source, kg/day",  // 90
    "Sediment N LPOM settling - source,kg/day",  // 91
    "Sediment net N settling - source/sink, kg/day",  // 92
    "Sediment epiphyton N settling - source,kg/day",  // 93
    "Sediment C decay - sink, kg/day",  // 94
    "Sediment algal C settling - source, kg/day",  // 95
    "Sediment C LPOM settling - source,kg/day",  // 96
    "Sediment net C settling - source/sink, kg/day",  // 97
    "Sediment epiphyton C settling - source,kg/day",  // 98
    "Sediment N denitrification - source, kg/day",  // 99
    "PO4 macrophyte resp - source, kg/day",  // 100
    "PO4 macrophyte growth - sink, kg/day",  // 101
    "NH4 macrophyte resp - source, kg/day",  // 102
    "NH4 macrophyte growth - sink, kg/day",  // 103
    "LDOM macrophyte mort  - source, kg/day",  // 104
    "LPOM macrophyte mort  - source, kg/day",  // 105
    "RPOM macrophyte mort  - source, kg/day",  // 106
    "DO  macrophyte production  - source, kg/day",  // 107
    "DO  macrophyte respiration - sink, kg/day",  // 108
    "TIC macrophyte growth/resp  - S/S, kg/day",  // 109
    "CBOD settling - sink, kg/day",  // 110
    "Sediment CBOD settling - source, kg/day",  // 111
    "Sediment CBOD P settling - source, kg/day",  // 112
    "Sediment CBOD N settling - source, kg/day",  // 113
    "Sediment CBOD C settling - source, kg/day",  // 114
    "Sediment Burial - sink, kg/day",  // 115
    "Sediment P Burial - sink, kg/day",  // 116
    "Sediment N Burial - sink, kg/day",  // 117
    "Sediment C Burial - sink, kg/day",  // 118
    "CBOD P settling - sink, kg/day",  // 119
    "CBOD N settling - sink, kg/day",  // 120
    "CO2 gas exchange air/water interface, kg/day",  // 121
    "DO H2S decay - sink, kg/day",  // 122
    "DO CH4 decay - sink, kg/day",  // 123
    "H2S gas exchange air/water interface, kg/day",  // 124
    "CH4 gas exchange air/water interface, kg/day",  // 125
    "H2S decay - sink, kg/day",  // 126
    "CH4 decay - sink, kg/day",  // 127
    "C to Sed. Diagenesis module - source, kg/day",  // 128
    "N to Sed. Diagenesis module - source, kg/day",  // 129
    "P to Sed. Diagenesis module - source, kg/day",  // 130
    "DO sediment diagenesis uptake - sink, kg/day",  // 131
    "Fe(II) oxidation water column - sink, kg/day",  // 132
    "DO Fe(II) oxidation water col.- sink, kg/day",  // 133
    "FeOOH settling from water col. - sink, kg/day",  // 134
    "MnO2 settling from water col. - sink, kg/day",  // 135
    "Mn(II) oxidation water column - sink, kg/day",  // 136
    "DO Mn(II) oxidation water col.- sink, kg/day",  // 137
    "Labile standing biomass decay- sink, kg/day",  // 138
    "Refract. stand. biomass decay- sink, kg/day",  // 139
};

}  // namespace

// The returned view points into string literals, which last for the whole run, so a caller may
// keep it without copying. The table length is fixed by FLUX_LABEL_COUNT: more texts than that do
// not compile, whereas fewer would leave empty labels at the end, so the constant and the table
// must be changed together.
std::string_view kinetic_flux_label(int jf) {
  // Flux numbers start at 1 and array positions at 0: flux 1 reads LABELS[0] and flux 139 reads
  // LABELS[138]. Numbers such as 0 or 140 give an empty view. The range test has to precede the
  // cast, because a negative number turned into std::size_t would become a huge index.
  return jf >= 1 && jf <= FLUX_LABEL_COUNT ? LABELS[static_cast<std::size_t>(jf - 1)] : std::string_view();
}

// Writes constants and fixed texts only, so calling it again gives the same result. The model
// contributes nothing but the length of its label array, which must therefore be allocated before
// the call.
void set_kinetic_flux_labels(Model& model) {
  auto& k = model.kinetic;
  auto& labels = model.namesc.KINETIC_FLUX_LABELS;
  // Must remain the number of "PO4 sediment decay - source" in the table, which is LABELS[11]. The
  // compiler does not check this link, nor that of the three numbers below.
  k.FLUX_INDEX_PO4_SEDIMENT_DECAY = 12;
  // The SOD release is a flux of its own, separate from the sediment decay just before it in the
  // table; the two numbers must not be merged or swapped.
  k.FLUX_INDEX_PO4_SOD_RELEASE = 13;
  // The ammonium pair repeats the phosphate pair 13 places further on: 12 and 13 become 25 and 26.
  // That distance merely follows from the present order of the table, so after a change each
  // number has to be looked up anew.
  k.FLUX_INDEX_NH4_SEDIMENT_DECAY = 25;
  k.FLUX_INDEX_NH4_SOD_RELEASE = 26;
  // The loop stops at the shorter of the two lengths. A model array of 100 entries receives labels
  // 1 to 100; one of 150 receives 139 labels, and entries 140 to 150 keep what they held. Because
  // of the second bound the lookup is never asked for a number outside the table, so no entry is
  // overwritten with an empty text.
  for (int jf = 1; jf <= labels.extent(1) && jf <= FLUX_LABEL_COUNT; ++jf) labels(jf) = kinetic_flux_label(jf);
}

}  // namespace q5
