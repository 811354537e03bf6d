// Error handler FEHLE, abort path FEHLAB and the writers of the error records
// and "#TX" lines of the run-status protocol (<prefix>.ERF on unit 90,
// <prefix>.RTI on unit 89).
#include "analysis/fehle1.h"

#include "analysis/fortio.h"
#include "analysis/progdr.h"
#include "analysis/xgraf.h"
#include "platform/plat_os.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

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
    int exit_code = 0;       // 3 once the run was stopped or its status not written
    bool stopping = false;   // an error stop is under way (guards the stop hook)
    bool memory = false;     // the stop is one of exhausted memory
    // The file names again as fixed fields, and the tail of the "HIST" line
    // that names the protocol to read: the memory stop uses only these, it
    // must not allocate.
    char erf_path[64] = {}, rti_path[64] = {};
    char note[160] = {};
    // The design step's warnings, which stand in its own protocol and count
    // here as one warning (their summary record).
    int design_summary = 0;  // number of the summary record (0: none)
    int design_count = 0;    // warnings of the design protocol
    std::string design_file, design_first;
};
ProtocolState g_prot;
void (*g_stop_hook)() = nullptr;

void copy_field(char *dst, size_t size, const std::string &src)
{
    const size_t n = src.size() < size - 1 ? src.size() : size - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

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

// The status cannot be written: the run ends with exit code 3 whatever the
// status file would have said, and says so on standard error (the status
// file is gone or incomplete; standard error is the only channel left).
// The line names the file and the system's reason (err, an errno value;
// 0 when the system gave none).
void status_failed(const std::string &file, int err)
{
    g_prot.exit_code = 3;
    const std::string text =
        "noxa: Laufstatus nicht geschrieben: " + file + " (" + std::strerror(err ? err : EIO) + ")\n";
    plat_fputs_utf8(text.c_str(), stderr);
}

// errno after a failed call, EIO when the call set none.
int failure_reason() { return errno ? errno : EIO; }

// Closes the error file (kept or deleted); false when that failed.
bool close_error_file(const char *status)
{
    errno = 0;
    if (fio::close(kErrUnit, status) == 0)
        return true;
    status_failed(g_prot.erf, failure_reason());
    return false;
}

// Writes the status lines (optionally after the "SAVE" lines) and closes the
// status file. Every write and the close are checked; an incomplete status
// file is removed, so that no partial "STAT" line can be read as the outcome.
bool write_status_end(const char *stat, const char *hist, bool save_lines = false)
{
    errno = 0;
    int ios = 0;
    if (save_lines)
        for (int k = 1; k <= 10 && ios == 0; ++k)
            if (g_prot.save[k] > 0)
                ios = fio::write(kStatUnit, "(a,i3)", {"SAVE", k});
    if (ios == 0)
        ios = fio::write_line(kStatUnit, stat);
    if (ios == 0)
        ios = fio::write_line(kStatUnit, "HIST " + title_text() + hist + g_prot.note);
    if (ios == 0)
        ios = fio::close(kStatUnit, "KEEP");
    if (ios != 0) {
        const int err = failure_reason();
        fio::close(kStatUnit, "DELETE");
        plat_remove(g_prot.rti.c_str());
        status_failed(g_prot.rti, err);
        return false;
    }
    return true;
}

// The program's clean-up before the status of a stop is written (the work
// file and the listing are removed, so that a full disk has room for the
// status). Runs once; a failure inside it that stops again goes straight on.
void run_stop_hook()
{
    if (g_prot.stopping)
        return;
    g_prot.stopping = true;
    if (g_stop_hook)
        g_stop_hook();
}

// The figures of a record line behind its number, blank-separated.
std::vector<long> record_figures(const std::string &record)
{
    std::vector<long> v;
    const char *p = record.c_str();
    if (record.rfind("#NO", 0) == 0)
        p += 3;
    char *end = nullptr;
    std::strtol(p, &end, 10); // the number
    for (p = end; p && *p;) {
        const long x = std::strtol(p, &end, 10);
        if (end == p)
            break;
        v.push_back(x);
        p = end;
    }
    return v;
}

std::string figure(const std::vector<long> &v, size_t k) { return k < v.size() ? std::to_string(v[k]) : "?"; }

// Words for the stop of a record without a text line: what the number means,
// with the figures of the record. Empty for a number without words here.
std::string stop_words(int code, const std::string &record)
{
    const std::vector<long> v = record_figures(record);
    switch (code) {
    case 1504:
        return "Block ALLG kündigt " + figure(v, 0) + " Schalen an; höchstens " + figure(v, 1) + " sind möglich.";
    case 1505:
        return "Knoten " + figure(v, 0) + " ist kein Knoten des Blocks KOOR (genannt in FEST, SYST, KNOT oder STUE; "
               "durch Teilung erzeugte Knoten können nicht genannt werden).";
    case 1506:
        return "Schale " + figure(v, 0) + " ist keine Schale des Blocks SYST (genannt in ABSC).";
    case 1507:
        return "Lastfall " + figure(v, 0) + " ist kein Lastfall von LOADCASES oder ADDLOADS (genannt in ABSC, KNOT "
               "oder STUE).";
    case 5001:
        return "Die Bemessungsabschnitte der Eingabedatei konnten nicht gelesen werden.";
    case 5100:
        return "Die Stäbe von BEAMBEM_PROPS entsprechen nicht den Schalen von SYST (eine Stabzeile je Schale, mit "
               "ihrer Nummer, in der Reihenfolge von SYST).";
    case 5103:
        return "Die Stationen eines Stabs konnten nicht an die Bemessung übergeben werden (intern).";
    case 6660:
    case 6661:
        return "Interner Fehler der Knotennummerierung: ein Element nennt einen Knoten außerhalb der Knotentabelle.";
    case 9925:
        return "Ein Element oder eine Schale hat die Länge 0: zwei Knoten liegen im selben Punkt, oder Anfangs- und "
               "Endknoten einer Schale fallen zusammen.";
    case 9995:
        return "Interner Fehler: ein Teil des Arbeitsfelds beginnt vor seinem ersten Wort.";
    case 9996:
        return "Die Berechnung passt nicht in das Arbeitsfeld: ZODUZIR erhöhen (höchstens 2000 MB), weniger Elemente "
               "oder eine Knotennummerierung mit kleinerer Profilbreite.";
    case 9998: {
        std::string key = record.size() > 9 ? record.substr(9) : std::string();
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        return "Block " + key + " fehlt in der Eingabedatei: er muss vor der Zeile SCHLUSS stehen, sein Schlüssel in "
               "Großbuchstaben ab Spalte 1 (ein falsch geschriebener Schlüssel wird nicht gefunden).";
    }
    default:
        return std::string();
    }
}

// The reason of an error stop on standard error, beside the line on
// standard output: one line with the number and the text of the stop's
// record in the error file (the line after its "#TX"; for a record without
// text the words of its number, or the record itself).
void write_reason(int code)
{
    std::string text;
    bool has_text = false;
    if (FILE *f = std::fopen(g_prot.erf.c_str(), "r")) {
        char line[512];
        bool found = false, tx = false;
        while (std::fgets(line, sizeof line, f)) {
            std::string l(line);
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
                l.pop_back();
            if (tx) {
                text = l;
                has_text = true;
                break;
            }
            if (found) {
                if (l.rfind("#TX", 0) == 0)
                    tx = true;
                else if (!l.empty())
                    break;
                continue;
            }
            if (l.rfind("#NO", 0) == 0 && std::atoi(l.c_str() + 3) == code) {
                found = true;
                text = l;
            }
        }
        std::fclose(f);
    }
    if (!has_text && !text.empty()) {
        const std::string words = stop_words(code, text);
        if (!words.empty())
            text = words;
    }
    const size_t begin = text.find_first_not_of(' ');
    text = begin == std::string::npos ? std::string() : text.substr(begin);
    std::string out = "noxa: Abbruch wegen Fehler " + std::to_string(code);
    if (!text.empty())
        out += ": " + text + "\n";
    else
        out += g_prot.erf.empty() ? std::string(".\n") : " (siehe " + g_prot.erf + ").\n";
    plat_fputs_utf8(out.c_str(), stderr);
    std::fflush(stderr);
}

// The first warning record of the error file other than the summary of the
// design step: its number and text (the line after its "#TX", else the
// figures of the record). False when there is none.
bool first_warning(int &number, std::string &text)
{
    FILE *f = std::fopen(g_prot.erf.c_str(), "r");
    if (!f)
        return false;
    char buf[1024];
    bool found = false, tx = false;
    std::string figures;
    while (std::fgets(buf, sizeof buf, f)) {
        std::string l(buf);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
            l.pop_back();
        if (found) {
            if (tx) {
                // The full figures of a cut record are no text of their own.
                text = l;
                tx = false;
                if (l.rfind("Fehlerwerte:", 0) != 0)
                    break;
                continue;
            }
            if (l.rfind("#TX", 0) == 0) {
                tx = true;
                continue;
            }
            break;
        }
        if (l.rfind("#NO", 0) == 0) {
            const long v = std::strtol(l.c_str() + 3, nullptr, 10);
            if (v < 0 && -v != g_prot.design_summary) {
                number = int(-v);
                found = true;
                for (long x : record_figures(l)) {
                    if (!figures.empty())
                        figures += ' ';
                    figures += std::to_string(x);
                }
            }
        }
    }
    std::fclose(f);
    if (found && text.empty())
        text = figures;
    return found;
}

std::string warnings_in(int count, const std::string &file)
{
    return std::to_string(count) + (count == 1 ? " Warnung in " : " Warnungen in ") + file;
}

// A run that ends "STAT 2" says so on standard error in one line: how many
// warnings stand in which protocol (the error file, the design protocol or
// both) and the first warning of the first file named.
void write_warning_line()
{
    const int design = g_prot.design_summary != 0 ? g_prot.design_count : 0;
    const int own = g_prot.warnings - (g_prot.design_summary != 0 ? 1 : 0);
    std::string line = "noxa: Berechnung bedingt durchgeführt (STAT 2): ";
    std::string first;
    int number = 0;
    if (own > 0) {
        line += warnings_in(own, g_prot.erf);
        if (first_warning(number, first))
            first = "; die erste in " + g_prot.erf + ": Warnung " + std::to_string(number) +
                    (first.empty() ? std::string() : ": " + first);
        else
            first.clear();
    }
    if (design > 0) {
        line += std::string(own > 0 ? ", " : "") + warnings_in(design, g_prot.design_file);
        if (own <= 0 && !g_prot.design_first.empty())
            first = "; die erste in " + g_prot.design_file + ": " + g_prot.design_first;
    }
    if (own <= 0 && design <= 0)
        line += warnings_in(g_prot.warnings, g_prot.erf);
    line += first;
    if (line.back() != '.')
        line += ".";
    line += "\n";
    plat_fputs_utf8(line.c_str(), stderr);
    std::fflush(stderr);
}

// The reason of an abort of the signal handling on standard error.
void write_abort_reason(int code)
{
    const char *why;
    switch (code) {
    case -1: why = "Programmabbruch (SIGABRT)"; break;
    case -2:
    case -3: why = "Unterbrechung (Strg+C, SIGINT, SIGTERM, SIGQUIT oder SIGHUP)"; break;
    case -4: why = "Gleitkommafehler: ungültige Operation"; break;
    case -6: why = "Gleitkommafehler: Division durch 0"; break;
    case -7: why = "Gleitkommafehler: Überlauf"; break;
    case -8: why = "Gleitkommafehler: Unterlauf"; break;
    case -9: why = "Gleitkommafehler: ungenaues Ergebnis"; break;
    case -14: why = "Gleitkommafehler: Signal SIGFPE von einem anderen Prozess"; break;
    default: why = "Gleitkommafehler"; break;
    }
    const std::string out = "noxa: Abbruch wegen Fehler " + std::to_string(code) + ": " + why + ".\n";
    plat_fputs_utf8(out.c_str(), stderr);
    std::fflush(stderr);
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
        fio::open(kStatUnit, g_prot.rti, "REPLACE", "FORMATTED");
}

[[noreturn]] void stop_process()
{
    g_prot.exit_code = 3;
    std::exit(3);
}

int clamp_n(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

// Characters of v in an I edit descriptor (a minus sign counts).
int digits(long long v)
{
    int n = v < 0 ? 2 : 1;
    for (unsigned long long u = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v; u >= 10; u /= 10)
        ++n;
    return n;
}

// A figure that does not fit its field comes out as '*' in the record; then
// all figures of the record follow in full on a "#TX" line
// ("Fehlerwerte: 3659 123456").
void full_figures(const int *vals, const int *widths, int n, const char *real = nullptr)
{
    bool cut = false;
    for (int k = 0; k < n; ++k)
        cut = cut || digits(vals[k]) > widths[k];
    if (!cut)
        return;
    std::string text = "Fehlerwerte:";
    for (int k = 0; k < n; ++k) {
        text += ' ';
        text += std::to_string(vals[k]);
    }
    if (real)
        text += std::string(" ") + real;
    fio::write(g_prot.errunit, "('#TX',/,a)", {text});
}

// The figures of a record whose number has width w0 and whose values have
// width w each.
void full_figures(int nr, int w0, const int *vals, int n, int w)
{
    int all[5] = {nr, 0, 0, 0, 0}, widths[5] = {w0, w, w, w, w};
    for (int k = 0; k < n && k < 4; ++k)
        all[k + 1] = vals[k];
    full_figures(all, widths, 1 + (n < 4 ? n : 4));
}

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
        // Both files start empty, so that a run that is killed leaves no
        // status or error records of an earlier run. A protocol that cannot
        // be opened cannot report the outcome: the run ends here, exit 3.
        errno = 0;
        const bool erf = fio::open(kErrUnit, g_prot.erf, "REPLACE", "FORMATTED") == 0;
        int err = erf ? 0 : failure_reason();
        errno = 0;
        const bool rti = fio::open(kStatUnit, g_prot.rti, "REPLACE", "FORMATTED") == 0;
        if (erf && !rti)
            err = failure_reason();
        if (!erf || !rti) {
            fio::close(kErrUnit, erf ? "DELETE" : "KEEP");
            fio::close(kStatUnit, rti ? "DELETE" : "KEEP");
            status_failed(erf ? g_prot.rti : g_prot.erf, err);
            g_prot.errunit = 0;
            stop_process();
        }
        g_prot.warnings = 0;
        std::memset(g_prot.save, 0, sizeof g_prot.save);
        copy_field(g_prot.erf_path, sizeof g_prot.erf_path, g_prot.erf);
        copy_field(g_prot.rti_path, sizeof g_prot.rti_path, g_prot.rti);
        g_prot.note[0] = '\0';
        g_prot.design_summary = g_prot.design_count = 0;
        g_prot.design_file.clear();
        g_prot.design_first.clear();
        g_prot.open = true;
        return;
    }
    if (n == -99) {
        if (!g_prot.open)
            return;
        reconnect();
        // A run whose error records cannot be kept (or whose error file
        // cannot be removed) does not end as done.
        if (!close_error_file(g_prot.warnings == 0 ? "DELETE" : "KEEP"))
            write_status_end("STAT 3", " abgebrochen");
        else if (g_prot.warnings == 0)
            write_status_end("STAT 1", " durchgeführt", true);
        else if (write_status_end("STAT 2", " bedingt durchgeführt"))
            write_warning_line();
        g_prot.open = false;
        return;
    }
    if (n > 0) {
        run_stop_hook();
        if (g_prot.open) {
            reconnect();
            close_error_file("KEEP");
            write_status_end("STAT 3", " abgebrochen");
            g_prot.open = false;
        }
        XEXIT();
        write_abort_line(n);
        write_reason(n);
        stop_process();
    }
    ++g_prot.warnings;
}

void FEHLAB(int &code)
{
    const int c = code;
    run_stop_hook();
    if (g_prot.open) {
        reconnect();
        errno = 0;
        if (fio::write(kErrUnit, "('#NO ',I5)", {c}) != 0)
            status_failed(g_prot.erf, failure_reason());
        close_error_file("KEEP");
        write_status_end("STAT 3", " abgebrochen");
        g_prot.open = false;
    }
    XEXIT();
    write_abort_line(c);
    write_abort_reason(c);
    stop_process();
}

namespace {

bool put(int fd, const char *text)
{
    const size_t n = std::strlen(text);
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::write(fd, text + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += size_t(w);
    }
    return true;
}

// Decimal text of v into buf (at least 12 bytes), right-aligned in width.
const char *fixed_int(char *buf, int width, long v)
{
    char digits[24];
    int n = 0;
    unsigned long u = v < 0 ? 0UL - (unsigned long)v : (unsigned long)v;
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u && n < 22);
    if (v < 0)
        digits[n++] = '-';
    int k = 0;
    for (int pad = width - n; pad > 0; --pad)
        buf[k++] = ' ';
    while (n > 0)
        buf[k++] = digits[--n];
    buf[k] = '\0';
    return buf;
}

} // namespace

void FEHLE_Memory_Stop(int value)
{
    // Everything below works on the fixed fields and the open streams:
    // the memory is gone, and an allocation here would fail again.
    g_prot.memory = true;
    run_stop_hook();
    bool ok = true;
    if (g_prot.open) {
        char num[24];
        // The records written so far first, then the memory record behind them.
        if (FILE *e = fio::stream(kErrUnit)) {
            ok = std::fflush(e) == 0 && !std::ferror(e);
            const int fd = fileno(e);
            ok = ok && put(fd, "#NO 9901") && put(fd, fixed_int(num, 10, value)) && put(fd, " 7W-NOXA\n")
                 && ::fsync(fd) == 0;
        } else {
            ok = false;
        }
        if (FILE *r = fio::stream(kStatUnit))
            std::fflush(r);
        const int fd = ::open(g_prot.rti_path, O_WRONLY | O_TRUNC | O_CREAT, 0644);
        bool status = fd >= 0 && put(fd, "STAT 3\nHIST ");
        if (status) {
            const RunHeader &h = Run_Header();
            int n = h.title_len < 0 ? 0 : (h.title_len > (int)sizeof h.title ? (int)sizeof h.title : h.title_len);
            char title[sizeof h.title + 1];
            std::memcpy(title, h.title, (size_t)n);
            title[n] = '\0';
            status = put(fd, title) && put(fd, " abgebrochen") && put(fd, g_prot.note) && put(fd, "\n");
        }
        if (fd >= 0 && ::close(fd) != 0)
            status = false;
        if (!status) {
            ::unlink(g_prot.rti_path);
            ok = false;
        }
        if (!ok) {
            const int err = errno ? errno : EIO;
            put(2, "noxa: Laufstatus nicht geschrieben: ");
            put(2, status ? g_prot.erf_path : g_prot.rti_path);
            put(2, " (");
            put(2, std::strerror(err));
            put(2, ")\n");
        }
        g_prot.open = false;
    }
    // The reason on standard error (written as UTF-8 bytes: nothing here
    // may allocate for a conversion).
    put(2, "noxa: Abbruch wegen Fehler 9901: der Speicher ist ersch\xC3\xB6pft (ZODUZIR kleiner setzen als der "
           "freie Speicher, andere Programme schlie\xC3\x9F" "en).\n");
    char line[24];
    put(1, " Abbruch wegen FEHLER");
    put(1, fixed_int(line, 12, 9901));
    put(1, " .\n\n");
    g_prot.exit_code = 3;
    ::_exit(3);
}

void FEHLE_Set_Hist_Note(const char *note)
{
    if (!note) {
        g_prot.note[0] = '\0';
        return;
    }
    std::strncpy(g_prot.note, note, sizeof g_prot.note - 1);
    g_prot.note[sizeof g_prot.note - 1] = '\0';
}

const char *FEHLE_Hist_Note() { return g_prot.note; }

void FEHLE_Set_Design_Warnings(int summary_number, int count, const std::string &file, const std::string &first)
{
    g_prot.design_summary = summary_number;
    g_prot.design_count = count;
    g_prot.design_file = file;
    g_prot.design_first = first;
}

bool FEHLE_Memory_Stopping() { return g_prot.memory; }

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
    full_figures(nr, 5, vals, clamp_n(n, 4), 10);
}

void FEHREC_I5_I10_A(int nr, int val, const char *text, int len)
{
    fio::Writer(g_prot.errunit, "('#NO',i5,i10,1x,a)").i(nr).i(val).a(text, len).done();
    full_figures(nr, 5, &val, 1, 10);
}

void FEHREC_3I10(const int *vals, int n)
{
    // The first figure fills its 10 columns; each further one gets a blank
    // and 9 columns, more when it needs them, so that the figures stay apart.
    std::string line = "#NO";
    char field[24];
    for (int k = 0; k < clamp_n(n, 3); ++k) {
        std::snprintf(field, sizeof field, k == 0 ? "%10d" : " %9d", vals[k]);
        line += field;
    }
    fio::write(g_prot.errunit, "(a)", {line});
}

void FEHREC_3I7(const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',3i7)").ints(vals, clamp_n(n, 3)).done();
    const int widths[3] = {7, 7, 7};
    full_figures(vals, widths, clamp_n(n, 3));
}

void FEHREC_I7(int nr)
{
    fio::write(g_prot.errunit, "('#NO',i7)", {nr});
    const int width = 7;
    full_figures(&nr, &width, 1);
}

void FEHREC_2I5_E16_8(int nr, int ival, double rval)
{
    // The integer after the number gets a blank and 4 columns, more when it
    // needs them: a full field never runs into the number before it.
    char field[24];
    std::snprintf(field, sizeof field, " %4d", ival);
    fio::Writer(g_prot.errunit, "('#NO',i5,a,e16.8)").i(nr).a(field, (int)std::strlen(field)).r(rval).done();
}

void FEHREC_I5_4I12(int nr, const int *vals, int n)
{
    fio::Writer(g_prot.errunit, "('#NO',i5,4i12)").i(nr).ints(vals, clamp_n(n, 4)).done();
    full_figures(nr, 5, vals, clamp_n(n, 4), 12);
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

void FEHLE_Set_Stop_Hook(void (*hook)()) { g_stop_hook = hook; }

void FEHLE_Reset()
{
    if (g_prot.open) {
        fio::close(kErrUnit, "KEEP");
        fio::close(kStatUnit, "KEEP");
    }
    g_prot = ProtocolState{};
    g_stop_hook = nullptr;
}
