// Point tables of one member (number 7) with two stations at s = 0 and 0.5 m,
// station 1 being detail point 3, for the tests of the texts of a member
// point; and the resets of the design run's text state around such a test.
#pragma once

#include "designrun/batchloop.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"

#include <cstdint>

namespace einstab {

inline int32_t station(int32_t i, void *, int32_t *number, int32_t *flags, float *reals)
{
    *number = 7;
    *flags = 1;
    reals[0] = 0.5f * float(i);
    return 1;
}

inline int32_t detail(int32_t, void *, int32_t *value, int32_t *index)
{
    *value = 3;
    *index = 1;
    return 1;
}

// Empties the detail points, texts, files, run state and hooks.
inline void reset()
{
    Reset_Detailpoints();
    Reset_Detail_Texts();
    Reset_NWDP_State();
    Reset_Nachweis_Lauf();
    Reset_Result_Document_Hooks();
}

// Builds the tables and opens the window over both stations; 1 when built.
inline int32_t build()
{
    SystDescription d{10, 2, 1, 1, 1, 0, 10, 0, 5, 2, 0, 0, station, detail, nullptr, nullptr, nullptr, nullptr,
                      nullptr};
    if (!Build_Syst_Tables(&d))
        return 0;
    Set_Station_Window(0, 2);
    return 1;
}

}   // namespace einstab
