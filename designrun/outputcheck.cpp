// Checked outputs of the design step (see outputcheck.h).
#include "designrun/outputcheck.h"

#include "analysis/fehle1.h"
#include "analysis/xtrcore.h"
#include "base/projfile.h"
#include "design/nodedata.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Ends the design run when an output cannot be created or written or a value does not fit. The
// checks on opening, closing and the scratch file lead to Design_Output_Stop, which removes the
// partial file first. Guard_Design_Value stops through Xtr_Value_Stop and names the place from
// g_guard, so table and point must be set beforehand, the table first because setting it resets
// the point to 0.
struct GuardContext {
    int check = 0;
    int point = 0;
    char table[64] = {};
};
GuardContext g_guard;

std::string job_file(const char *name) { return std::string(Get_Project_Prefix()) + (name ? name : ""); }

} // namespace

void Remove_Incomplete_Output(const std::string &path)
{
    struct stat st;
    if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        std::remove(path.c_str());
}

void Design_Output_Stop(const char *routine, const char *name, int err)
{
    const std::string path = job_file(name);
    Remove_Incomplete_Output(path);
    File_Write_Stop(routine, path, err);
}

FILE *Checked_Design_Output(FILE *f, const char *routine, const char *name)
{
    if (!f)
        Design_Output_Stop(routine, name, errno);
    return f;
}

void Close_Design_Output(FILE *f, const char *routine, const char *name)
{
    if (!f)
        return;
    // Cleared so that an older error is not reported as the reason; the value after the flush is
    // saved before fclose can change it.
    errno = 0;
    const bool clean = std::fflush(f) == 0 && !std::ferror(f);
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!clean || !closed)
        Design_Output_Stop(routine, name, err ? err : errno);
}

void Stop_Over_Lost_Scratch_File()
{
    if (const int err = Take_Node_Data_Scratch_Error())
        Design_Output_Stop("NACHW", "temp.xtr", err);
}

void Set_Design_Value_Table(int check, const char *name)
{
    g_guard.check = check;
    g_guard.point = 0;
    std::strncpy(g_guard.table, name ? name : "", sizeof g_guard.table - 1);
    g_guard.table[sizeof g_guard.table - 1] = '\0';
}

void Set_Design_Value_Point(int point) { g_guard.point = point; }

double Guard_Design_Value(double v)
{
    if (Xtr_Value_Fits(v))
        return v;
    const std::string path = job_file(g_guard.table);
    // Without a table name the path is just the job prefix, so nothing is removed.
    if (g_guard.table[0])
        Remove_Incomplete_Output(path);
    Xtr_Value_Stop("Nachweis " + std::to_string(g_guard.check) + ", Punkt " + std::to_string(g_guard.point)
                       + (g_guard.table[0] ? ", Tabelle " + path : std::string()),
                   v, g_guard.check, g_guard.point);
}
