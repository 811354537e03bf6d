// Keyword-block search IPRET over a formatted unit.
#include "analysis/ipret.h"

#include "analysis/fehle1.h"
#include "analysis/fortio.h"

#include <cstring>

namespace {
// Scans a unit line by line, comparing the first four or eight characters with a key, and leaves
// the line count and echo flag behind as state shared with the query functions.
int32_t g_line = 0;
bool g_echo = false;

// Key characters 1..n of the caller's field, blank-padded.
void key_chars(const char *key, int keylen, char *out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = (key && i < keylen) ? key[i] : ' ';
}
} // namespace

int32_t IPRET_Line_Number() { return g_line; }
bool IPRET_Echo() { return g_echo; }

void IPRET_Reset()
{
    g_line = 0;
    g_echo = false;
}

int IPRET(int32_t &unit, int32_t &, int32_t &result, int32_t &mode, const char *key, int keylen)
{
    const int u = unit < 0 ? -unit : unit;
    if (unit > 0)
        fio::rewind(u);
    // Restarts even when the unit is not rewound. A key on the first line scanned leaves 2.
    g_line = 1;
    char k[8];
    key_chars(key, keylen, k, 8);
    const bool eight = (mode == 100);
    const bool mandatory = !eight && mode > 0;
    for (;;) {
        char w1[4], w2[4];
        std::memset(w1, ' ', 4);
        std::memset(w2, ' ', 4);
        int ios = fio::Reader(u, "(2A4)").a(w1, 4).a(w2, 4).done();
        // Any nonzero read status ends the search like the end line does. This test precedes the
        // key comparison, so the end line itself cannot be found as a key.
        const bool end = (ios != 0) || (std::memcmp(w1, "SCHL", 4) == 0 && std::memcmp(w2, "USS ", 4) == 0);
        if (end) {
            result = -1;
            if (mandatory) {
                FEHREC_9998(k, 4);
                int e = 9998;
                FEHLE(e);
            }
            return result;
        }
        ++g_line;
        if (std::memcmp(w1, "ECHO", 4) == 0)
            g_echo = true;
        if (std::memcmp(w1, k, 4) == 0 && (!eight || std::memcmp(w2, k + 4, 4) == 0)) {
            result = 1;
            return result;
        }
    }
}
