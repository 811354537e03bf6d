// Error protocol of the design run (nw.erf, nw.rti): the one writer that the
// readers of the design sections, the check callbacks and the result readers
// of the design run report through.  The state is one record per process.
#include "design/nwerror.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/projfile.h"
#include "platform/zudizarada.h"

namespace {

struct NwErrorState {
    int32_t state;      // 0 not opened, 1 open, 2 off after a failure
    int32_t status;     // 0x1 "STAT 2" written, 0x2 "STAT 3" written
    FILE* erf;
    FILE* rti;
    char name[50];
    Nachweis_Fatal_Stop_Fn hook;
    int32_t warnings;   // warnings reported (also those the protocol could not take)
    int failure;        // errno of the failure that switched the protocol off, else 0
};

NwErrorState g_nw = {0, 0, nullptr, nullptr, {0}, nullptr, 0, 0};

// The text of the first warning and of the fatal entry ("Warnung 5011: ..."
// with a number), kept for the messages of the run on the terminal.
char g_first_warning[400];
char g_fatal_text[400];

// Keeps the record's text in `out` as one line.
void keep_text(char* out, size_t size, int32_t number, const char* format, va_list ap)
{
    int n = 0;
    if (number != 0) n = std::snprintf(out, size, "%s %d: ", number < 0 ? "Warnung" : "Fehler", number < 0 ? -number : number);
    if (n < 0 || size_t(n) >= size) n = 0;
    if (format) std::vsnprintf(out + n, size - size_t(n), format, ap);
    else out[n] = '\0';
    for (char* c = out; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
}

[[noreturn]] void fatal_stop(int32_t signed_number)
{
    if (g_nw.erf) std::fflush(g_nw.erf);
    if (g_nw.rti) std::fflush(g_nw.rti);
    if (g_nw.hook) g_nw.hook(signed_number);
    std::exit(3);
}

// Shows the failure once and switches the protocol off.
void switch_off(int32_t n, int err)
{
    PrintMessage("Fehler beim Schreiben der Fehlermeldung %d !!!\n%s", n, std::strerror(err));
    g_nw.state = 2;
    g_nw.failure = err ? err : EIO;
}

// Opens both files at the first record; false (the protocol switched off)
// when one cannot be made.
bool open_protocol(int32_t n)
{
    if (g_nw.state == 1) return true;
    errno = 0;
    FILE* erf = Open_Project_File("nw.erf", "w");
    FILE* rti = erf ? Open_Project_File("nw.rti", "w") : nullptr;
    if (!erf || !rti) {
        int err = errno ? errno : EIO;
        if (erf) std::fclose(erf);
        switch_off(n, err);
        return false;
    }
    g_nw.erf = erf;
    g_nw.rti = rti;
    g_nw.state = 1;
    g_nw.status = 0;
    return true;
}

// The text of a record (none without format), its line end and a flush;
// false when a write failed.
bool end_record(const char* format, va_list ap)
{
    if (format && std::vfprintf(g_nw.erf, format, ap) < 0) return false;
    return std::fputc('\n', g_nw.erf) != EOF && std::fflush(g_nw.erf) == 0;
}

}  // namespace

void Write_Nachweis_Error(int32_t number, int32_t kind, const char* format, ...)
{
    const bool fatal = kind == NW_ERROR_FATAL;
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(number) & 0xFFFFu);
    const int32_t signed_number = fatal ? n : -n;
    if (kind != NW_ERROR_NONE && !fatal && g_nw.warnings++ == 0) {
        va_list ap;
        va_start(ap, format);
        keep_text(g_first_warning, sizeof g_first_warning, signed_number, format, ap);
        va_end(ap);
    }
    if (fatal) {
        va_list ap;
        va_start(ap, format);
        keep_text(g_fatal_text, sizeof g_fatal_text, signed_number, format, ap);
        va_end(ap);
    }
    if (g_nw.state == 2) {
        if (fatal) fatal_stop(signed_number);
        return;
    }
    if (kind == NW_ERROR_NONE) return;
    if (!open_protocol(n)) {
        if (fatal) fatal_stop(signed_number);
        return;
    }
    bool ok = true;
    if (!fatal && !(g_nw.status & 0x1)) {
        ok = std::fputs("STAT 2\n", g_nw.rti) >= 0 && std::fflush(g_nw.rti) == 0;
        g_nw.status |= 0x1;
    } else if (fatal && !(g_nw.status & 0x2)) {
        ok = std::fputs("STAT 3\n", g_nw.rti) >= 0 && std::fflush(g_nw.rti) == 0;
        g_nw.status |= 0x2;
    }
    if (ok) {
        if (signed_number == 0)
            ok = std::fputs("\n#TX\n", g_nw.erf) >= 0;
        else
            ok = std::fprintf(g_nw.erf, "\n#NO %d %s ", signed_number, g_nw.name) >= 0;
    }
    if (ok) {
        va_list ap;
        va_start(ap, format);
        ok = end_record(format, ap);
        va_end(ap);
    }
    if (!ok) switch_off(n, errno ? errno : EIO);
    if (fatal) fatal_stop(signed_number);
}

void Write_Nachweis_Text(const char* format, ...)
{
    if (g_nw.state == 2 || !open_protocol(0)) return;
    bool ok = std::fputs("\n#TX\n", g_nw.erf) >= 0;
    if (ok) {
        va_list ap;
        va_start(ap, format);
        ok = end_record(format, ap);
        va_end(ap);
    }
    if (!ok) switch_off(0, errno ? errno : EIO);
}

void Set_Nachweis_Error_Name(const char* text)
{
    std::memset(g_nw.name, 0, sizeof g_nw.name);
    if (text) std::strncpy(g_nw.name, text, 49);
}

Nachweis_Fatal_Stop_Fn Set_Nachweis_Fatal_Stop(Nachweis_Fatal_Stop_Fn hook)
{
    Nachweis_Fatal_Stop_Fn old = g_nw.hook;
    g_nw.hook = hook;
    return old;
}

int32_t Get_Nachweis_Error_Status() { return g_nw.status; }

int32_t Get_Nachweis_Warning_Count() { return g_nw.warnings; }

int Get_Nachweis_Error_Failure() { return g_nw.failure; }

const char* Get_Nachweis_First_Warning() { return g_nw.warnings > 0 ? g_first_warning : ""; }

const char* Get_Nachweis_Fatal_Text() { return g_fatal_text; }

void Mark_Nachweis_Error_Aborted()
{
    if (g_nw.state != 1 || !g_nw.rti || (g_nw.status & 0x2)) return;
    g_nw.status |= 0x2;
    std::fflush(g_nw.erf);
    if (std::fputs("STAT 3\n", g_nw.rti) < 0 || std::fflush(g_nw.rti) != 0) g_nw.failure = errno ? errno : EIO;
}

void Reset_Nachweis_Error()
{
    if (g_nw.erf) std::fclose(g_nw.erf);
    if (g_nw.rti) std::fclose(g_nw.rti);
    g_nw = NwErrorState{0, 0, nullptr, nullptr, {0}, nullptr, 0, 0};
    g_first_warning[0] = '\0';
    g_fatal_text[0] = '\0';
}
