// Services of the reinforced-concrete design of plane elements that the
// design run's reinforced-concrete check handlers call. The design lies
// above the design run, so the main program fills this table; an empty slot
// means that the service is not there: no design, no base reinforcement, no
// element thickness, no report lines.
#pragma once

#include <cstdint>

#include "design/checktype.h"

struct NachweisNodeData;

struct RcDesignServices {
    // Designs one point for every entry of the design result list and writes
    // the design values into the entries' check rows.
    int (*calc_stbmrt_nachweis)(Nachweisdaten* data, int32_t point, NachweisNodeData* list);
    // 0 when the point is no plane element; request 1: the thickness in m
    // (one value), request 5: the four base reinforcements.
    int (*get_element_grundbewehrung)(int32_t point, double* out, int32_t request);
    // The combine steps of the reinforced-concrete descriptors.
    Check_Combine_Row init_extrem_result;
    Check_Combine_Point calc_bewehrungsgrad;
    // Numbered check message of a station (member number, abscissa, 0, point
    // code, check number, item name and number); non-zero when it wrote one.
    int (*write_nachweis_message)(int32_t member, double s, int32_t zero, int32_t code, int32_t check,
                                  const char* name, int32_t item);
};

RcDesignServices& Rc_Design_Services();
// Empties every slot.
void Reset_Rc_Design_Services();
