// Check-type registry of the design run (see checktypes.h).
#include "designrun/checktypes.h"

namespace {

LoadCaseLayout g_member_layout = {10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckDescriptor g_default_descriptor = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckTypeRecord g_default_record = {0,       nullptr, 0,       nullptr, nullptr, &g_member_layout,
                                    &g_default_descriptor, nullptr, 0, nullptr};

}  // namespace

const CheckTypeRecord* Get_Nachweistyp_Param(int32_t) { return &g_default_record; }
