// Element values of a design point that the design run and the driver ask
// for: the thickness and base reinforcement of a plane element, and the
// input reinforcement of the serviceability checks (the larger of what the
// design run has stored for the point's station and the base reinforcement).
#pragma once

#include <cstdint>

// 1 for a plane element, else 0. out[0] := thickness in m; request 2 to 6
// add a_s01o, a_s02o, a_s01u, a_s02u and a_sq0 one by one (request 6 fills
// out[0..5]); another request fills nothing. For another element the
// positions the request names get 0. Null out: nothing is written.
int Get_Element_Grundbewehrung(int32_t point, double* out, int32_t request);
// Input reinforcement (cm²/m) of the layers 1o, 2o, 1u, 2u in out[0..3] and
// a_sq0 (cm²/m²) in out[4]: the station maxima 5 to 8 and 10 of the design
// run, raised to the element's base reinforcement; for a point that is no
// plane element the station maxima alone. 1; 0 for a null out.
int Get_Eingangsbewehrung(int32_t point, double* out);
// The same for the echo of the check parameters: 0 for a null out, else the
// answer of Get_Eingangsbewehrung.
int Get_Element_Eingangsbewehrung(int32_t point, double* out);
// 1 where a design check before left the links of the point's station
// undetermined (station maximum 15): the a_sq0 of out[4] above is then not
// the links present; else 0.
int Input_Links_Undetermined(int32_t point);
