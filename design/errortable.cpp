// Error table of the check engine (see errortable.h).  States: -1 off, 0 on
// with the file not yet open, 1 open, 2 a write failed (lines are dropped).
#include "design/errortable.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/formula.h"
#include "base/projfile.h"
#include "platform/zudizarada.h"

namespace {

// Routes failure lines by the state of the one shared g_table: to standard error, into the table
// file, or nowhere. Open_Fehlertabelle only arms the table; the first line after it creates the
// file and writes the table head. Close_Fehlertabelle ends and shows the file but keeps its name
// and the state, so later lines are dropped until the next Open_Fehlertabelle, which removes that
// file.
constexpr const char* kDefaultName = "ZAVUNWER.TMP";
constexpr int kNameMax = 64;

struct ErrorTable {
    int state;            // -1, 0, 1, 2 as above
    char used[kNameMax];  // name of the file written, empty when none
    FILE* file;
    int written;          // a line has been written since the last open
};

ErrorTable g_table = {-1, {0}, nullptr, 0};

// State 2 is what limits the report to one message box: Log_Nachweis_Fehler then returns early,
// and Close_Fehlertabelle reports only from state 1.
void fail_write()
{
    PrintMessage("Fehler beim Schreiben der Fehlermeldung !!!\n%s", std::strerror(errno));
    g_table.state = 2;
}

void copy_name(char* dst, const char* src)
{
    std::snprintf(dst, kNameMax, "%s", src ? src : "");
}

}  // namespace

void Log_Nachweis_Fehler(const char* format, ...)
{
    if (!format) return;
    va_list ap;
    va_start(ap, format);
    if (g_table.state < 0) {
        std::vfprintf(stderr, format, ap);
        std::fputc('\n', stderr);
        va_end(ap);
        return;
    }
    if (g_table.state == 2) {
        va_end(ap);
        return;
    }
    if (g_table.state == 0) {
        const char* name = kDefaultName;
        // Cleared so that the message of fail_write cannot show an error left over from an earlier
        // call.
        errno = 0;
        g_table.file = Open_Project_File(name, "w");
        if (!g_table.file) {
            va_end(ap);
            fail_write();
            return;
        }
        copy_name(g_table.used, name);
        g_table.state = 1;
        g_table.written = 1;
        if (std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", g_table.file) < 0) {
            va_end(ap);
            fail_write();
            return;
        }
    }
    if (!g_table.file) {  // closed by Close_Fehlertabelle: nothing to write into
        va_end(ap);
        return;
    }
    errno = 0;
    const bool ok = std::fputc(' ', g_table.file) != EOF && std::vfprintf(g_table.file, format, ap) >= 0 &&
                    std::fputc('\n', g_table.file) != EOF;
    va_end(ap);
    if (!ok) fail_write();
}

int Is_Fehlertabelle_Aktiv()
{
    return g_table.state >= 0 ? 1 : 0;
}

int Open_Fehlertabelle()
{
    if (g_table.file) std::fclose(g_table.file);
    g_table.file = nullptr;
    if (g_table.used[0]) Remove_Project_File(g_table.used);
    g_table.used[0] = 0;
    g_table.written = 0;
    g_table.state = 0;
    return 0;
}

int Close_Fehlertabelle()
{
    if (g_table.file) {
        errno = 0;
        const bool ok = std::fputs("#END_OF_TEXT\n", g_table.file) >= 0;
        // fclose runs even when the end line failed, so the file is released either way. It also
        // flushes the buffer, so a full disk may show up only here.
        const bool closed = std::fclose(g_table.file) == 0;
        g_table.file = nullptr;
        if ((!ok || !closed) && g_table.state == 1) fail_write();
    }
    if (!g_table.written || !g_table.used[0]) return 0;
    const char* path = Get_Project_Path(g_table.used);
    if (!path) return 0;
    Show_Table_File(path, "Fehlermeldungen und Warnungen");
    return 1;
}

void Reset_Fehlertabelle()
{
    if (g_table.file) std::fclose(g_table.file);
    // The name is forgotten with the rest, so a later Open_Fehlertabelle leaves the old file on
    // disk.
    g_table = {-1, {0}, nullptr, 0};
}
