// Error handler FEHLE, abort path FEHLAB and the writers of the error records
// and "#TX" lines of the run-status protocol (<prefix>.ERF on unit 90,
// <prefix>.RTI on unit 89).
#include "analysis/fehle1.h"

#include "analysis/fortio.h"
#include "analysis/progdr.h"
#include "analysis/xgraf.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kErrUnit = 90;
constexpr int kStatUnit = 89;

struct ProtocolState {
    bool open = false;       // protocol files open
    std::string erf, rti;    // their file names
    int warnings = 0;        // warning count
    int save[11] = {};       // save flags 1..10
    int errunit = 0;         // 0 (standard error) until FEHLE has been called once
    int statunit = kStatUnit;
    int exit_code = 0;       // 3 once the run was stopped
};
ProtocolState g_prot;

std::string prefix_text()
{
    const RunHeader &h = Run_Header();
    std::string p(h.prefix, 4);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\0'))
        p.pop_back();
    size_t s = p.find_first_not_of(' ');
    return s == std::string::npos ? std::string() : p.substr(s);
}

std::string title_text()
{
    const RunHeader &h = Run_Header();
    int n = h.title_len;
    if (n < 0)
        n = 0;
    if (n > (int)sizeof h.title)
        n = (int)sizeof h.title;
    return std::string(h.title, (size_t)n);
}

void write_status_end(const char *stat, const char *hist)
{
    fio::write_line(kStatUnit, stat);
    fio::write_line(kStatUnit, "HIST " + title_text() + hist);
}

// "Abbruch wegen FEHLER", the number and "." in free format, then an empty line.
void write_abort_line(int code)
{
    fio::Writer(6).a("Abbruch wegen FEHLER").i(code).a(".").done();
    fio::write_line(6, "");
    fio::flush(6);
}

// The protocol units may have been closed behind the handler's back, when
// the units were closed at process exit before the exit hook ran: they are
// connected again, the error file positioned behind its last record.
void reconnect()
{
    if (!fio::is_open(kErrUnit) && fio::open(kErrUnit, g_prot.erf, "UNKNOWN", "FORMATTED") == 0)
        while (fio::skip_record(kErrUnit) == 0) {
        }
    if (!fio::is_open(kStatUnit))
        fio::open(kStatUnit, g_prot.rti, "UNKNOWN", "FORMATTED");
}

[[noreturn]] void stop_process()
{
    g_prot.exit_code = 3;
    std::exit(3);
}

int clamp_n(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

} // namespace

void FEHLE(int &code)
{
    g_prot.errunit = kErrUnit;
    g_prot.statunit = kStatUnit;
    const int n = code;
    if (n == 0)
        return;
    if (n == 99) {
        if (g_prot.open)
            return;
        const std::string p = prefix_text();
        g_prot.erf = p + ".ERF";
        g_prot.rti = p + ".RTI";
        fio::open(kErrUnit, g_prot.erf, "UNKNOWN", "FORMATTED");
        fio::open(kStatUnit, g_prot.rti, "UNKNOWN", "FORMATTED");
        g_prot.warnings = 0;
        std::memset(g_prot.save, 0, sizeof g_prot.save);
        g_prot.open = true;
        return;
    }
    if (n == -99) {
        if (!g_prot.open)
            return;
        reconnect();
        if (g_prot.warnings == 0) {
            fio::close(kErrUnit, "DELETE");
            for (int k = 1; k <= 10; ++k)
                if (g_prot.save[k] > 0)
                    fio::write(kStatUnit, "(a,i3)", {"SAVE", k});
            write_status_end("STAT 1", " durchgeführt");
        } else {
            fio::close(kErrUnit, "KEEP");
            write_status_end("STAT 2", " bedingt durchgeführt");
        }
        fio::close(kStatUnit, "KEEP");
        g_prot.open = false;
        return;
    }
    if (n > 0) {
        if (g_prot.open) {
            reconnect();
            fio::close(kErrUnit, "KEEP");
            write_status_end("STAT 3", " abgebrochen");
            fio::close(kStatUnit, "KEEP");
            g_prot.open = false;
        }
        XEXIT();
        write_abort_line(n);
        stop_process();
    }
    ++g_prot.warnings;
}

void FEHLAB(int &code)
{
    const int c = code;
    if (g_prot.open) {
        reconnect();
        fio::write(kErrUnit, "('#NO ',I5)", {c});
        fio::close(kErrUnit, "KEEP");
        write_status_end("STAT 3", " abgebrochen");
        fio::close(kStatUnit, "KEEP");
        g_prot.open = false;
    }
    XEXIT();
    write_abort_line(c);
    stop_process();
}

int FEHLE_Error_Unit() { return g_prot.errunit; }
int FEHLE_Status_Unit() { return g_prot.statunit; }
bool FEHLE_Is_Open() { return g_prot.open; }
int FEHLE_Warning_Count() { return g_prot.warnings; }

void FEHLE_Set_Save_Flag(int k, int value)
{
    if (k >= 1 && k <= 10)
        g_prot.save[k] = value;
}

void FEHREC_I5_4I10(int nr, const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',i5,4i10)").i(nr).ints(vals, clamp_n(n, 4)).done();
}

void FEHREC_I5_I10_A(int nr, int val, const char *text, int len)
{
    fio::Writer(g_prot.errunit, "('#NO',i5,i10,1x,a)").i(nr).i(val).a(text, len).done();
}

void FEHREC_3I10(const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',3i10)").ints(vals, clamp_n(n, 3)).done();
}

void FEHREC_3I7(const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',3i7)").ints(vals, clamp_n(n, 3)).done();
}

void FEHREC_I7(int nr) { fio::write(g_prot.errunit, "('#NO',i7)", {nr}); }

void FEHREC_2I5_E16_8(int nr, int ival, double rval)
{
    fio::write(g_prot.errunit, "('#NO',2i5,e16.8)", {nr, ival, rval});
}

void FEHREC_I5_4I12(int nr, const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',i5,4i12)").i(nr).ints(vals, clamp_n(n, 4)).done();
}

void FEHREC_9998(const char *key, int keylen)
{
    fio::write(g_prot.errunit, "(A,A)", {"#NO 9998 ", fio::text(key, clamp_n(keylen, 4))});
}

void FEHTXT(const char *text, int len) { fio::write(g_prot.errunit, "('#TX',/,a)", {fio::text(text, len)}); }

void FEHTXT_PARAM(const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#TX',/,'Parameter:',10I11)").ints(vals, n < 0 ? 0 : n).done();
}

void FEHLIN(const char *text, int len) { fio::write(g_prot.errunit, "(A)", {fio::text(text, len)}); }

int FEHLE_Exit_Code() { return g_prot.exit_code; }

void FEHLE_Reset()
{
    if (g_prot.open) {
        fio::close(kErrUnit, "KEEP");
        fio::close(kStatUnit, "KEEP");
    }
    g_prot = ProtocolState{};
}
