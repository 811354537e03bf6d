#include "editors/block_stop.h"

#include "design/sectionread.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>

void Editors_ReportBlockStop(FILE* f, long stop, const char* block)
{
    if (!f || !block)
        return;
    const long here = std::ftell(f);
    long line = 1, line_start = 0;
    bool located = stop >= 0 && here >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    // One pass over what was read: count the line ends before the stop.
    char buf[8192];
    for (long pos = 0; located && pos < stop;) {
        const size_t want = static_cast<size_t>(std::min<long>(stop - pos, static_cast<long>(sizeof buf)));
        const size_t got = std::fread(buf, 1, want, f);
        for (size_t i = 0; i < got; ++i)
            if (buf[i] == '\n') {
                ++line;
                line_start = pos + static_cast<long>(i) + 1;
            }
        if (got == 0)
            located = false;
        pos += static_cast<long>(got);
    }
    char text[61] = "";
    bool at_end = true;
    if (located && std::fseek(f, line_start, SEEK_SET) == 0 && std::fgets(text, sizeof text, f)) {
        text[std::strcspn(text, "\r\n")] = 0;
        at_end = false;
    }
    if (here >= 0)
        std::fseek(f, here, SEEK_SET);
    // Shown, and kept as the last read error: a run whose exchange with the
    // editors fails names this place as the reason.
    if (!located)
        Report_Design_Read_Error("Lesefehler in Block %s: Die Daten sind beschädigt.", block);
    else if (at_end)
        Report_Design_Read_Error("Lesefehler in Block %s, Zeile %ld: unerwartetes Dateiende.", block, line);
    else
        Report_Design_Read_Error("Lesefehler in Block %s, Zeile %ld: \"%s\"", block, line, text);
}

long Editors_KeyLineStop(FILE* f)
{
    const long here = f ? std::ftell(f) : -1;
    return here > 0 ? here - 1 : -1;
}
