// The detail text NWDP.TMP (see nwdpfile.h).
#include "designrun/nwdpfile.h"

#include "base/projfile.h"

namespace {
FILE* g_nwdp = nullptr;
}

FILE* Open_NWDP_File(const char* mode)
{
    if (g_nwdp) {
        std::fseek(g_nwdp, 0, SEEK_END);
        return g_nwdp;
    }
    g_nwdp = Open_Project_File("NWDP.TMP", mode ? mode : "w+");
    return g_nwdp;
}

FILE* Get_NWDP_File() { return g_nwdp; }

void Flush_NWDP_File()
{
    if (g_nwdp)
        std::fflush(g_nwdp);
}

int32_t Mark_NWDP_Section(int32_t, int32_t, int32_t) { return g_nwdp ? 1 : 0; }

int32_t Close_NWDP_Section_Mark() { return g_nwdp ? 1 : 0; }

int32_t Close_NWDP_File()
{
    if (!g_nwdp)
        return 0;
    std::fclose(g_nwdp);
    g_nwdp = nullptr;
    return Remove_Project_File("NWDP.TMP");
}
