// Placeholders for the shear design of old DIN 1045 and the principal-
// compression check: until they are built both refuse the design with the
// refusal word of the record's forces, so a caller never takes a result that
// was not computed.
#include "rcdesign/shearold.h"

#include "rcdesign/shear.h"

int Calc_Querkraftbemessung_DIN1045(QuerkraftData* q)
{
    return Shear_Refusal_Word(q);
}

int Calc_Querkraft_Ungerissen(QuerkraftData* q)
{
    return Shear_Refusal_Word(q);
}
