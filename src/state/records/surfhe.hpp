// SURFHE: surface heat exchange: meteorology, heat-exchange terms, ice.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Physical constants of the heat budget.
inline constexpr Real WATER_SPECIFIC_HEAT = 4186.0;       // specific heat of water (J/(kg deg C))
inline constexpr Real REFERENCE_WATER_DENSITY = 1000.0;   // density of water (kg/m3)
inline constexpr Real ICE_DENSITY = 916.0;                // density of ice (kg/m3)
inline constexpr Real ICE_LATENT_HEAT = 333507.0;         // latent heat of fusion (J/kg)

struct SURFHE {
  // heat-capacity products formed at set-up
  Real WATER_DENSITY_SPECIFIC_HEAT = 0.0;  // 1000 x WATER_SPECIFIC_HEAT (J/(m3 deg C))
  Real ICE_DENSITY_SPECIFIC_HEAT = 0.0;    // ICE_DENSITY x WATER_SPECIFIC_HEAT (J/(m3 deg C))
  Real ICE_DENSITY_LATENT_HEAT = 0.0;      // ICE_DENSITY x ICE_LATENT_HEAT (J/m3)

  // sun position and shading state kept between calls
  Real EQUATION_OF_TIME = 0.0;  // equation of time of the last sun position (hours)
  char SUNLIT_BANK = ' ';       // bank ('L' or 'R') last found to face the sun; neither selects the right bank

  // per segment (SEGMENT_COUNT)
  Array<Real, 1> WIND_SHELTERING{"WIND_SHELTERING"};  // wind-sheltering coefficient of each segment (multiplies the wind speed)
  Array<Real, 1> WIND_SPEED_2M{"WIND_SPEED_2M"};      // wind speed 2 m above each segment (m/s)
  Array<Real, 1> CSHE{"CSHE"};                        // surface heat-exchange coefficient of each segment (m/s) from the equilibrium-temperature method

  // initial state and grid form (control card #14) (WATER_BODY_COUNT)
  Array<Real, 1> INITIAL_ICE_THICKNESS{"INITIAL_ICE_THICKNESS"};  // initial ice thickness (m), copied to every segment by the initial conditions

  // heat exchange and wind (control card #18) (WATER_BODY_COUNT)
  Array<Word, 1> HEAT_EXCHANGE_METHOD_WORD{"HEAT_EXCHANGE_METHOD_WORD"};          // "    TERM": term-by-term surface heat balance
  Array<Word, 1> SOLAR_INPUT_WORD{"SOLAR_INPUT_WORD"};                            // "      ON": short-wave radiation is read from the meteorology file instead of computed
  Array<Word, 1> EVAPORATION_FORMULA_WORD{"EVAPORATION_FORMULA_WORD"};            // "      ON": the evaporation wind function includes the free-convection term
  Array<Word, 1> METEOROLOGY_INTERPOLATION_WORD{"METEOROLOGY_INTERPOLATION_WORD"};  // "      ON": meteorological data are interpolated in time
  Array<Word, 1> FETCH_WORD{"FETCH_WORD"};                                        // "      ON": wind fetch is computed
  Array<Real, 1> WIND_FUNCTION_CONSTANT{"WIND_FUNCTION_CONSTANT"};                // constant a of the evaporation wind function a + b W^c
  Array<Real, 1> WIND_FUNCTION_COEFFICIENT{"WIND_FUNCTION_COEFFICIENT"};          // multiplier b of the evaporation wind function
  Array<Real, 1> WIND_FUNCTION_EXPONENT{"WIND_FUNCTION_EXPONENT"};                // exponent c of the evaporation wind function
  Array<Real, 1> WIND_MEASUREMENT_HEIGHT{"WIND_MEASUREMENT_HEIGHT"};              // height above the water at which the wind speed is given (m)

  // ice (control card #19) (WATER_BODY_COUNT)
  Array<Word, 1> ICE_OPTION_WORD{"ICE_OPTION_WORD"};                              // "      ON" or "    ONWB": ice cover is computed
  Array<Word, 1> ICE_DETAIL_WORD{"ICE_DETAIL_WORD"};                              // "  DETAIL": detailed ice heat balance
  Array<Real, 1> ICE_ALBEDO{"ICE_ALBEDO"};                                        // albedo of the ice surface
  Array<Real, 1> ICE_WATER_HEAT_COEFFICIENT{"ICE_WATER_HEAT_COEFFICIENT"};        // heat-exchange coefficient between the ice and the water below it (W/m2/degree C)
  Array<Real, 1> ICE_SURFACE_ABSORBED_FRACTION{"ICE_SURFACE_ABSORBED_FRACTION"};  // fraction of the short wave absorbed at the ice surface
  Array<Real, 1> ICE_SOLAR_EXTINCTION{"ICE_SOLAR_EXTINCTION"};                    // extinction coefficient of short wave in ice (1/m)
  Array<Real, 1> ICE_CARD_FIFTH_VALUE{"ICE_CARD_FIFTH_VALUE"};                    // fifth value of the ice card
  Array<Real, 1> ICE_THRESHOLD_TEMPERATURE{"ICE_THRESHOLD_TEMPERATURE"};          // surface temperature (degrees C) at or below which ice may form in a segment

  // transport, friction and longitudinal mixing (control cards #20 and #21) (WATER_BODY_COUNT)
  Array<Real, 1> SEDIMENT_HEAT_EXCHANGE_COEFFICIENT{"SEDIMENT_HEAT_EXCHANGE_COEFFICIENT"};  // coefficient of heat exchange between the water and the bottom sediment (card #21)
  Array<Real, 1> DEEP_SEDIMENT_TEMPERATURE{"DEEP_SEDIMENT_TEMPERATURE"};          // temperature of the sediment below the bed (degrees C)
  Array<Real, 1> BOTTOM_SOLAR_ABSORPTION{"BOTTOM_SOLAR_ABSORPTION"};              // fraction of the short wave reaching the bottom that stays in the water cell as heat (card #21)
  Array<Real, 1> WIND_ROUGHNESS_HEIGHT{"WIND_ROUGHNESS_HEIGHT"};                  // aerodynamic roughness height z0 of the water surface (m) (card #21)

  // light (control card #139) (WATER_BODY_COUNT)
  Array<Real, 1> WATER_EXTINCTION{"WATER_EXTINCTION"};                            // light extinction of the water itself (1/m)
  Array<Real, 1> SOLIDS_LIGHT_EXTINCTION{"SOLIDS_LIGHT_EXTINCTION"};              // light extinction per unit of suspended solids
  Array<Real, 1> POM_LIGHT_EXTINCTION{"POM_LIGHT_EXTINCTION"};                    // light extinction per unit of particulate organic matter
  Array<Real, 1> SURFACE_ABSORBED_FRACTION{"SURFACE_ABSORBED_FRACTION"};          // fraction of the short wave absorbed in the surface layer
  Array<Word, 1> EXTINCTION_INPUT_WORD{"EXTINCTION_INPUT_WORD"};                  // "      ON": the extinction is read from the light-extinction file
  Array<Word, 1> EXTINCTION_INTERPOLATION_WORD{"EXTINCTION_INTERPOLATION_WORD"};  // "      ON": extinction data are interpolated in time

  // current meteorology and sun position (WATER_BODY_COUNT)
  Array<Real, 1> TAIR{"TAIR"};                            // air temperature (degrees C), meteorology file
  Array<Real, 1> TDEW{"TDEW"};                            // dew-point temperature (degrees C), meteorology file
  Array<Real, 1> WIND_SPEED{"WIND_SPEED"};                // wind speed at WIND_MEASUREMENT_HEIGHT (m/s), meteorology file
  Array<Real, 1> PHI{"PHI"};                              // wind direction (radians), meteorology file, interpolated with wrap-around
  Array<Real, 1> CLOUD{"CLOUD"};                          // cloud cover (0 to 10), meteorology file
  Array<Real, 1> SRON{"SRON"};                            // net short-wave solar radiation (W/m2), from the meteorology file or computed, with shading
  Array<Real, 1> LWRad{"LWRad"};                          // incoming long-wave radiation (W/m2) computed by the heat budget from air temperature and cloud
  Array<Real, 1> SOLAR_ALTITUDE{"SOLAR_ALTITUDE"};        // altitude of the sun (degrees)
  Array<Real, 1> SOLAR_HOUR_ANGLE{"SOLAR_HOUR_ANGLE"};    // local hour angle of the sun (radians)
  Array<Real, 1> SOLAR_DECLINATION{"SOLAR_DECLINATION"};  // declination of the sun (radians)

  // per branch, heat budget (BRANCH_COUNT)
  Array<Real, 1> SURFACE_HEAT{"SURFACE_HEAT"};                        // cumulative surface heat exchange of the branch, including the short-wave terms
  Array<Real, 1> SEDIMENT_HEAT{"SEDIMENT_HEAT"};                      // cumulative heat exchanged with the bottom sediment
  Array<Real, 1> ICE_HEAT{"ICE_HEAT"};                                // cumulative heat exchanged with the ice cover
  Array<Real, 1> ESBR{"ESBR"};                                        // spatially integrated energy of the branch (temperature x volume summed over its cells)
  Array<Real, 1> ETBR{"ETBR"};                                        // temporally integrated energy of the branch: initial heat content plus all cumulative heat terms
  Array<Real, 1> BRANCH_HEAT_CONTENT_SUM{"BRANCH_HEAT_CONTENT_SUM"};  // initial heat content of the branch (temperature x cell volume summed)

  // per segment: surface exchange, wind, ice and sources (SEGMENT_COUNT)
  Array<Real, 1> ET{"ET"};                                              // equilibrium temperature of the segment (deg C), heat exchange
  Array<Real, 1> SWSolar{"SWSolar"};                                    // short-wave solar radiation reaching the water surface
  Array<Real, 1> NetRad{"NetRad"};                                      // net surface heat flux of the term-by-term balance (W/m2)
  Array<Real, 1> BackRad{"BackRad"};                                    // long-wave back radiation of the surface (W/m2), heat budget
  Array<Real, 1> ConducF{"ConducF"};                                    // conductive (sensible) surface heat flux (W/m2), heat budget
  Array<Real, 1> EvapF{"EvapF"};                                        // evaporative surface heat flux (W/m2), heat budget
  Array<Real, 1> ICETH{"ICETH"};                                        // ice thickness (m)
  Array<Logical, 1> ICE_COVERED{"ICE_COVERED"};                         // the segment is covered by ice
  Array<Real, 1> OPEN_WATER_FACTOR{"OPEN_WATER_FACTOR"};                // 1 where the segment is free of ice, 0 where it is covered
  Array<Real, 1> SEGMENT_ICE_VOLUME{"SEGMENT_ICE_VOLUME"};              // volume of the segment's ice cover (m3)
  Array<Real, 1> WIND_SPEED_10M{"WIND_SPEED_10M"};                      // wind speed at 10 m (m/s), from the water body's wind speed, sheltering, measurement height and
  Array<Real, 1> WIND_DRAG_COEFFICIENT{"WIND_DRAG_COEFFICIENT"};        // surface drag coefficient from WIND_SPEED_10M
  Array<Real, 1> WIND_SHEAR_ALONG_CHANNEL{"WIND_SHEAR_ALONG_CHANNEL"};  // along-channel surface wind stress (kinematic, m2/s2)
  Array<Real, 1> WIND_SHEAR_CROSS_CHANNEL{"WIND_SHEAR_CROSS_CHANNEL"};  // magnitude of the cross-channel wind stress
  Array<Real, 1> FETCH_LENGTH{"FETCH_LENGTH"};                          // wind fetch of the segment (m): distance from the downstream or upstream end of the branch

  // per segment (SEGMENT_COUNT): shading, one record of the shade file per segment
  Array<Real, 1> ICE_MELT_FLOW{"ICE_MELT_FLOW"};  // water exchanged with the ice cover in the step (m3/s)

  template <class F>
  void for_each_array(F&& f) {
    f(WIND_SHELTERING);
    f(WIND_SPEED_2M);
    f(CSHE);
    f(INITIAL_ICE_THICKNESS);
    f(HEAT_EXCHANGE_METHOD_WORD);
    f(SOLAR_INPUT_WORD);
    f(EVAPORATION_FORMULA_WORD);
    f(METEOROLOGY_INTERPOLATION_WORD);
    f(FETCH_WORD);
    f(WIND_FUNCTION_CONSTANT);
    f(WIND_FUNCTION_COEFFICIENT);
    f(WIND_FUNCTION_EXPONENT);
    f(WIND_MEASUREMENT_HEIGHT);
    f(ICE_OPTION_WORD);
    f(ICE_DETAIL_WORD);
    f(ICE_ALBEDO);
    f(ICE_WATER_HEAT_COEFFICIENT);
    f(ICE_SURFACE_ABSORBED_FRACTION);
    f(ICE_SOLAR_EXTINCTION);
    f(ICE_CARD_FIFTH_VALUE);
    f(ICE_THRESHOLD_TEMPERATURE);
    f(SEDIMENT_HEAT_EXCHANGE_COEFFICIENT);
    f(DEEP_SEDIMENT_TEMPERATURE);
    f(BOTTOM_SOLAR_ABSORPTION);
    f(WIND_ROUGHNESS_HEIGHT);
    f(WATER_EXTINCTION);
    f(SOLIDS_LIGHT_EXTINCTION);
    f(POM_LIGHT_EXTINCTION);
    f(SURFACE_ABSORBED_FRACTION);
    f(EXTINCTION_INPUT_WORD);
    f(EXTINCTION_INTERPOLATION_WORD);
    f(TAIR);
    f(TDEW);
    f(WIND_SPEED);
    f(PHI);
    f(CLOUD);
    f(SRON);
    f(LWRad);
    f(SOLAR_ALTITUDE);
    f(SOLAR_HOUR_ANGLE);
    f(SOLAR_DECLINATION);
    f(SURFACE_HEAT);
    f(SEDIMENT_HEAT);
    f(ICE_HEAT);
    f(ESBR);
    f(ETBR);
    f(BRANCH_HEAT_CONTENT_SUM);
    f(ET);
    f(SWSolar);
    f(NetRad);
    f(BackRad);
    f(ConducF);
    f(EvapF);
    f(ICETH);
    f(ICE_COVERED);
    f(OPEN_WATER_FACTOR);
    f(SEGMENT_ICE_VOLUME);
    f(WIND_SPEED_10M);
    f(WIND_DRAG_COEFFICIENT);
    f(WIND_SHEAR_ALONG_CHANNEL);
    f(WIND_SHEAR_CROSS_CHANNEL);
    f(FETCH_LENGTH);
    f(ICE_MELT_FLOW);
  }
};

}  // namespace q5
