// Stale results and temporary files of a job (see runfiles.h).
#include "analysis/runfiles.h"

#include "platform/plat_os.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kTemporaries[] = {"XX10.DAT", "XX10.DIR", "NWDP.TMP", "NWND.TMP",
                                    "NWEP.TMP", "EXND.TMP", "temp.xtr", "LGRP.TMP"};
constexpr int kTemporaryCount = int(sizeof kTemporaries / sizeof kTemporaries[0]);
// Static storage starts zeroed, so an entry stays empty until Run_Files_Init fills it, and
// Remove_Temporary_Files skips empty entries.
char g_temp[kTemporaryCount][80];

// Compared with the whole rest of the name and case-sensitively, so an entry must be spelled
// exactly as the file is on disk.
const char *const kFixed[] = {"syst.xtr", "last.xtr", "klst.xtr", "lkom.xtr", "klkm.xtr", "temp.xtr",
                              "syst.rvw", "BEMS.RVW", "NWLB.DAD", ".EX2",     "nw.erf",   "nw.rti",
                              "_er1.dad", "plan.dad", "NWDP.TMP", "NWND.TMP", "NWEP.TMP", "EXND.TMP"};

bool ends_with(const char *s, size_t n, const char *tail)
{
    const size_t t = std::strlen(tail);
    return n >= t && std::memcmp(s + n - t, tail, t) == 0;
}

// True for n == 0, so callers must check the length first. The cast matters because the ctype
// functions are undefined for negative char values.
bool all(const char *s, size_t n, int (*test)(int))
{
    for (size_t k = 0; k < n; ++k)
        if (!test((unsigned char)s[k]))
            return false;
    return true;
}

int base36(int c) { return std::isdigit(c) || (c >= 'A' && c <= 'Z'); }

} // namespace

void Run_Files_Init(const std::string &prefix)
{
    for (int k = 0; k < kTemporaryCount; ++k) {
        const std::string name = prefix + kTemporaries[k];
        const size_t n = name.size() < sizeof g_temp[k] - 1 ? name.size() : sizeof g_temp[k] - 1;
        std::memcpy(g_temp[k], name.data(), n);
        g_temp[k][n] = '\0';
    }
}

bool Is_Run_Result_Name(const char *rest)
{
    for (const char *f : kFixed)
        if (std::strcmp(rest, f) == 0)
            return true;
    const size_t n = std::strlen(rest);
    // L001.rvw: the viewer file of a load case (three digits or more).
    if (n >= 8 && rest[0] == 'L' && ends_with(rest, n, ".rvw") && all(rest + 1, n - 5, isdigit))
        return true;
    // A001.RVW, A_47000.RVW: the tables of the design step.
    if (n >= 8 && std::strchr("AXNGT", rest[0]) && ends_with(rest, n, ".RVW")) {
        // The length test has already ruled out an empty rest, whose terminator strchr would find.
        // Dropping the letter and the four-character tail leaves the middle: "A001.RVW" has n = 8,
        // m = 3 and middle "001"; "A_47000.RVW" has n = 11, m = 6 and middle "_47000".
        const char *mid = rest + 1;
        const size_t m = n - 5;
        if (m == 3 && all(mid, 3, base36))
            return true;
        if (m >= 2 && mid[0] == '_' && all(mid + 1, m - 1, isdigit))
            return true;
    }
    return false;
}

int Remove_Stale_Results(const std::string &prefix)
{
    DIR *d = opendir(".");
    if (!d)
        return 0;
    int removed = 0;
    while (const dirent *e = readdir(d)) {
        // A match proves that the name is at least as long as the prefix, so the pointer to its
        // rest below stays inside the string.
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0)
            continue;
        if (!Is_Run_Result_Name(e->d_name + prefix.size()))
            continue;
        // Only plain files: a folder or a link of that name is not a result.
        struct stat st;
        if (lstat(e->d_name, &st) == 0 && S_ISREG(st.st_mode) && plat_remove(e->d_name) == 0)
            ++removed;
    }
    closedir(d);
    return removed;
}

void Remove_Temporary_Files()
{
    // The result of unlink is ignored, since a run need not have made every file. The names are
    // kept, so a repeated call does no harm.
    for (int k = 0; k < kTemporaryCount; ++k)
        if (g_temp[k][0])
            ::unlink(g_temp[k]);
}
