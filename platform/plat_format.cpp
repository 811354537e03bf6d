// Number cells of the dialog library stand-in.
#include "platform/zudizarada.h"

#include <cstdio>

// Prints the value right-aligned in the caller's buffer; bit 0x2 drops the padding, and flags
// equal to 16 drop the decimals.
extern "C" char *formatNumber(double value, int flags, int width, int, int decimals, char *buf)
{
    if (!buf)
        return nullptr;
    const int places = flags == 16 ? 0 : decimals < 0 ? 0 : decimals;
    const int pad = (flags & 0x2) ? 0 : width;
    std::snprintf(buf, FORMAT_NUMBER_SIZE, "%*.*f", pad, places, value);
    return buf;
}
