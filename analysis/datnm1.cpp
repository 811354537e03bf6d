// Table of the file names of the logical record files and its lookup DATNM1.
#include "analysis/datnm1.h"

#include "analysis/fehle1.h"
#include "analysis/fortio.h"

#include <cstring>

namespace {
// Maps up to three logical file numbers to names held blank-padded in a fixed table. DATNM1_Set
// fills a slot, and DATNM1 searches from slot 0 up, so the lowest slot wins when two hold the same
// number.
struct Entry {
    int32_t file;
    int32_t len;     // -1: no name
    char name[36];
};
Entry g_table[3] = {{0, -1, {}}, {0, -1, {}}, {0, -1, {}}};
bool g_set[3] = {false, false, false};
} // namespace

void DATNM1_Set(int slot, int32_t file, const char *name, int32_t len)
{
    if (slot < 0 || slot > 2)
        return;
    Entry &e = g_table[slot];
    e.file = file;
    std::memset(e.name, ' ', sizeof e.name);
    if (len < 0 || !name) {
        e.len = -1;
    } else {
        // A 40-byte name is kept as its first 36 bytes; length 0 stays an entry with a name,
        // unlike -1.
        e.len = len > 36 ? 36 : len;
        std::memcpy(e.name, name, (size_t)e.len);
    }
    g_set[slot] = true;
}

void DATNM1_Reset()
{
    for (int i = 0; i < 3; ++i) {
        g_table[i] = Entry{0, -1, {}};
        g_set[i] = false;
    }
}

void DATNM1(int32_t &file, char *name, int32_t &len, int namelen)
{
    for (int i = 0; i < 3; ++i) {
        // A cleared slot also holds file 0, so without the flag a lookup of file 0 would match it.
        if (!g_set[i] || g_table[i].file != file)
            continue;
        const Entry &e = g_table[i];
        len = e.len;
        if (e.len >= 0 && name && namelen > 0) {
            int n = e.len < namelen ? e.len : namelen;
            std::memcpy(name, e.name, (size_t)n);
            if (n < namelen)
                std::memset(name + n, ' ', (size_t)(namelen - n));
        }
        return;
    }
    fio::Writer(FEHLE_Error_Unit(), "(' DATEI ',A,' MIT NR.',I5/' GIBT ES NICHT')")
        .a(name ? name : "", name ? namelen : 0)
        .i(file)
        .done();
    int e = 9998;
    FEHLE(e);
}
