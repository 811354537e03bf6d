// Partial safety factors of the checks (see teilsicherheiten.h).
#include "designrun/teilsicherheiten.h"

#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/sectionread.h"
#include "design/designdata.h"
#include "design/nwerror.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <memory>

namespace {

constexpr double kDefaultPairs[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
constexpr EC3Teilsicherheiten kDefaultEC3 = {1.0, 1.1, 1.0, 1.0};

struct State {
    double pairs[8];
    bool bop_read;
    EC3Teilsicherheiten ec3;
    bool ec3_loaded;
};

State fresh_state()
{
    State s{};
    for (int k = 0; k < 8; ++k)
        s.pairs[k] = kDefaultPairs[k];
    s.ec3 = kDefaultEC3;
    return s;
}

State g_state = fresh_state();

// _BOP.EIN: a field "V<n>", then the first three pairs (gamma_c, gamma_s), and
// the fourth when n > 1. Every value is a field of its own that must be a
// finite number above 0 as a whole; the file is taken whole or not at all.
// Answers 1 with *pairs filled, else 0 with the message (file, line, text)
// shown and kept for the run's error protocol (pairs untouched).
int parse_override_file(FILE* f, const char* name, double* pairs)
{
    SectionField field{};
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    if (c != 'V') {
        if (c != EOF) std::ungetc(c, f);
        Report_Design_Read_Error("Lesefehler: Datei %s, Zeile %d: die Datei beginnt nicht mit der Versionszeile V1 oder V2.",
                                 name, Section_Line_Number(f));
        return 0;
    }
    int version = 0;
    if (!Read_Section_Int(f, &version, &field)) {
        Report_Section_Error(f, nullptr, &field, "Lesefehler: Datei %s, Versionszeile V<n>,", name);
        return 0;
    }
    const int count = 2 * (version > 1 ? 4 : 3);
    double read[8];
    for (int k = 0; k < count; ++k) {
        if (!Read_Section_Real(f, &read[k], &field)) {
            Report_Section_Error(f, nullptr, &field, "Lesefehler: Datei %s, %d. Wert,", name, k + 1);
            return 0;
        }
        if (!(read[k] > 0.0)) {
            Report_Design_Read_Error("Lesefehler: Datei %s, %d. Wert, Zeile %d: \"%s\" ist kein Teilsicherheitsbeiwert "
                                     "(ein Beiwert ist größer als 0).",
                                     name, k + 1, Section_Line_Number(f), field.text);
            return 0;
        }
    }
    for (int k = 0; k < count; ++k)
        pairs[k] = read[k];
    return 1;
}

// The name a message gives a file of the job: the project prefix and suffix.
std::string job_file_name(const char* suffix)
{
    const char* prefix = Get_Project_Prefix();
    return std::string(prefix ? prefix : "") + suffix;
}

// The override file of the job, when there is one; a file that cannot be
// read keeps the built-in table (a run has refused it before the analysis,
// Check_Teilsicherheiten_Files).
int read_override_file()
{
    FILE* f = Open_Project_File("_BOP.EIN", "r");
    if (!f)
        return 0;
    parse_override_file(f, job_file_name("_BOP.EIN").c_str(), g_state.pairs);
    return std::fclose(f);
}

bool is_code_1_or_9(int32_t code) { return (code & ~8) == 1; }

// The record for a check code with the given four pairs.
void fill(int32_t code, const double* pairs, Teilsicherheitsbeiwerte* out)
{
    if (code <= 30) {
        const bool old = is_code_1_or_9(code);
        out->value[0] = old ? 0.0 : 1.0;
        out->value[1] = old ? 1.75 : 1.0;
        for (int k = 2; k < 10; ++k)
            out->value[k] = 1.0;
        return;
    }
    out->value[0] = 1.0;
    out->value[1] = 1.0;
    for (int k = 0; k < 8; ++k)
        out->value[2 + k] = pairs[k];
}

int answer_for(int32_t code) { return code <= 30 ? (code & ~8) : 0; }

bool is_rc_type(int32_t t) { return (t >= 1 && t <= 3) || (t >= 31 && t <= 35) || (t >= 41 && t <= 45); }

} // namespace

int Get_Teilsicherheitsbeiwerte(int32_t code, Teilsicherheitsbeiwerte* out)
{
    int answer = answer_for(code);
    if (!g_state.bop_read) {
        g_state.bop_read = true;
        answer = read_override_file();
    }
    if (out)
        fill(code, g_state.pairs, out);
    return answer;
}

int Get_Teilsicherheitsbeiwerte_NAD(const NADRecord* nad, int32_t code, Teilsicherheitsbeiwerte* out)
{
    if (out) {
        double pairs[8];
        for (int k = 0; k < 4; ++k) {
            pairs[2 * k] = nad ? nad->ec2.gamma_c[k] : kDefaultPairs[2 * k];
            pairs[2 * k + 1] = nad ? nad->ec2.gamma_s[k] : kDefaultPairs[2 * k + 1];
        }
        fill(code, pairs, out);
    }
    return answer_for(code);
}

void Load_EC3_Teilsicherheiten()
{
    if (g_state.ec3_loaded)
        return;
    g_state.ec3_loaded = true;
    // The run's annex (the package's "Deutschland", or the recommended values
    // when it cannot be read), unless the job brings its own file.
    const NAD_EC3* active = Get_Active_NAD_EC3();
    if (active) {
        const NAD_EC3_1& p = active->part1;
        g_state.ec3 = {p.gamma_m0, p.gamma_m1, p.gamma_m0_acc, p.gamma_m1_acc};
    }
    FILE* f = Open_Project_File("_EC2.NAD", "r");
    if (!f)
        return;
    // The file's record starts from the run's annex, so that a file without
    // "#EC3" keeps its values.
    auto record = std::make_unique<NADRecord>();
    Reset_NAD_Record(record.get());
    if (active)
        record->ec3 = *active;
    if (Read_NAD_File(f, record.get())) {
        const NAD_EC3_1& p = record->ec3.part1;
        g_state.ec3 = {p.gamma_m0, p.gamma_m1, p.gamma_m0_acc, p.gamma_m1_acc};
    }
    Free_WUSL_Tables(&record->ec1);
    std::fclose(f);
}

const EC3Teilsicherheiten& EC3_Teilsicherheiten() { return g_state.ec3; }

int Get_EC3_Teilsicherheiten(int32_t count, double* out)
{
    if (count < 1 || count > 4 || !out)
        return 0;
    Load_EC3_Teilsicherheiten();
    const EC3Teilsicherheiten& e = g_state.ec3;
    const double v[4] = {e.gamma_m0, e.gamma_m1, e.gamma_m0_acc, e.gamma_m1_acc};
    for (int k = 0; k < count; ++k)
        out[k] = v[k];
    return count;
}

void Set_Nachweis_Teilsicherheiten(Nachweisdaten* d)
{
    if (!d || d->n < 1 || !d->reals)
        return;
    const int32_t t = d->type_number;
    if (is_rc_type(t)) {
        Teilsicherheitsbeiwerte b;
        Get_Teilsicherheitsbeiwerte(t, &b);
        for (int k = 0; k < 10 && k < d->n; ++k)
            d->reals[k] = b.value[k];
        return;
    }
    double first = 1.0, second = 0.0;
    bool two = false;
    if (t == 11) {
        first = second = 1.1;
        two = true;
    } else if (t == 211) {
        Load_EC3_Teilsicherheiten();
        const EC3Teilsicherheiten& e = g_state.ec3;
        const bool m1 = d->m >= 1 && d->ints && d->ints[0] != 0;
        first = m1 ? e.gamma_m1 : e.gamma_m0;
        second = m1 ? e.gamma_m1_acc : e.gamma_m0_acc;
        two = true;
    }
    d->reals[0] = first;
    if (two && d->n >= 2)
        d->reals[1] = second;
}

// Number of the design protocol's warning on a national-annex value.
constexpr int32_t kAnnexWarning = 5140;

int Check_Teilsicherheiten_Files(const DesignDataStore* store)
{
    bool rc = false, annex = false;
    for (int i = 0; store && i < Get_Nachweis_Anzahl(store->checks); ++i) {
        const Nachweis* check = Get_Nachweis(store->checks, i);
        const int32_t t = check ? Get_Nachweis_Typnummer(check) : 0;
        rc = rc || is_rc_type(t);
        annex = annex || (t >= 41 && t <= 45) || t == 211;
    }
    if (rc) {
        if (FILE* f = Open_Project_File("_BOP.EIN", "r")) {
            double pairs[8];
            const int ok = parse_override_file(f, job_file_name("_BOP.EIN").c_str(), pairs);
            std::fclose(f);
            if (!ok) return 0;
        }
    }
    if (!annex)
        return 1;
    // The package's annex: a file that is missing gives the recommended
    // values (documented); one that is there but damaged stops the run.
    const char* package = Get_Active_NAD_Load_Error();
    if (package && *package) {
        Report_Design_Read_Error("%s", package);
        return 0;
    }
    // Values an annex file may hold and the run keeps, but that its row
    // cannot mean: warnings of the design protocol (the run ends STAT 2).
    for (int i = 0; i < Get_Active_NAD_Load_Warning_Count(); ++i)
        Write_Nachweis_Error(kAnnexWarning, NW_ERROR_WARNING, "%s", Get_Active_NAD_Load_Warning(i));
    FILE* f = Open_Project_File("_EC2.NAD", "r");
    if (!f)
        return 1;
    auto record = std::make_unique<NADRecord>();
    Reset_NAD_Record(record.get());
    const int ok = Read_NAD_File(f, record.get());
    Free_WUSL_Tables(&record->ec1);
    std::fclose(f);
    if (!ok) {
        char text[600];
        Nad_Format_Read_Error(job_file_name("_EC2.NAD").c_str(), text, sizeof text);
        Report_Design_Read_Error("%s", text);
        return 0;
    }
    for (int i = 0; i < Nad_Warning_Count(); ++i) {
        char text[600];
        Nad_Format_Warning(*Nad_Warning(i), job_file_name("_EC2.NAD").c_str(), text, sizeof text);
        Write_Nachweis_Error(kAnnexWarning, NW_ERROR_WARNING, "%s", text);
    }
    return 1;
}

void Reset_Teilsicherheiten() { g_state = fresh_state(); }
