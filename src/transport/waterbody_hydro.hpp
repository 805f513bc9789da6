// The links of the hydrodynamic step to a branch of another water body: the
// boundary columns of a branch end take the temperature, concentrations and
// velocities of the head segment they are joined to, and a branch of another
// water body joining a segment adds the momentum of its flow there; every
// value is remapped between the two layer grids by elevation overlap.
#pragma once

namespace q5 {

class Model;

// WATERBODY_LINK_HYDRO_4: for the current BRANCH_INDEX (JB), KT and
// UPSTREAM_SEGMENT (CUS), the cells (p, CUS-1), p = KT..KB(CUS), take T1, T2
// (deg C) and, for every active constituent, CONCENTRATION (g/m3) of the
// layers of the upstream head segment u at their elevations (the mean by piece
// height x width of u when p spans several), and CONCENTRATION_NEW and
// CONCENTRATION_NONNEGATIVE equal to it. Sets SEARCH_INDEX to the branch holding u.
void WATERBODY_LINK_HYDRO_4(Model& model);

// WATERBODY_LINK_HYDRO_3: the same for the cells (p, ID+1), p = KT..KB(ID), from
// the downstream head segment d = DOWNSTREAM_HEAD_SEGMENT_CURRENT(JB).
void WATERBODY_LINK_HYDRO_3(Model& model);

// WATERBODY_LINK_HYDRO_5: the velocities U(p, CUS-1) (m/s), p = KT..KB(CUS), of
// the upstream face of a branch that continues the last segment u of a branch
// of another water body: the layer flows U(k,u) BHR1(k,u) of u's downstream
// face spread over the face's layers by elevation (the bottom layer taking
// every deeper one), divided by BHR1(p, CUS-1); 0 in layers the flow does not reach.
void WATERBODY_LINK_HYDRO_5(Model& model);

// WATERBODY_LINK_HYDRO_1: at the current SEGMENT_INDEX (I), for the branch
// SEARCH_INDEX (JJB) of another water body whose downstream end joins I at the
// angle BRANCH_JUNCTION_ANGLE (theta): the flow Q(k) = DOWNSTREAM_HEAD_LAYER_VOLUME(k,JJB)
// / DLT of JJB's end layers spread over I's layers p = KT..KB(I), adding
//   BRANCH_INFLOW_MOMENTUM(p,I) += |velocity x cos(theta) x flow| / DLX(I) (m3/s2 per m),
//   LATERAL_INFLOW_MOMENTUM(p,I) += |flow x sin(theta)| (m3/s).
void WATERBODY_LINK_HYDRO_1(Model& model);

// WATERBODY_LINK_HYDRO_2: the same for the flow UPSTREAM_HEAD_LAYER_VOLUME(k,JJB)
// / DLT that leaves I into the upstream end of JJB.
void WATERBODY_LINK_HYDRO_2(Model& model);

}  // namespace q5
