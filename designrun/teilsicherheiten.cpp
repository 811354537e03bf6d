// Partial safety factors of the checks (see teilsicherheiten.h).
#include "designrun/teilsicherheiten.h"

#include "base/projfile.h"
#include "base/wholefield.h"
#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/designedtypes.h"
#include "design/sectionread.h"
#include "design/designdata.h"
#include "design/lkregel.h"
#include "design/nwerror.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"
#include "platform/zudizarada.h"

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

// The range of a partial factor of the file: a factor never lowers a
// resistance (1.0 at least; a value below it is mostly a value split or
// shifted), and a value above 3.0 is a value typed without its decimal point
// ("115" for 1.15).
constexpr double kFactorLow = 1.0, kFactorHigh = 3.0;

// _BOP.EIN: a field "V1" or "V2", then exactly the pairs (gamma_c, gamma_s)
// of the version, three for V1 and four for V2, and nothing but white space
// behind them. Every value is a field of its own that must be a normal
// number from 1.0 to 3.0 as a whole: a value split by a stray CR ("1<CR>.5")
// or a pair lost or doubled shows as a value out of range or one too many.
// The file is taken whole or not at all. Answers 1 with *pairs filled, else
// 0 with the message (file, line, text) shown and kept for the run's error
// protocol (pairs untouched).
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
    if (version != 1 && version != 2) {
        Report_Design_Read_Error("Lesefehler: Datei %s, Zeile %d: Versionszeile V%d: nur V1 (drei Wertepaare) oder V2 "
                                 "(vier Wertepaare).",
                                 name, Section_Line_Number(f), version);
        return 0;
    }
    const int count = 2 * (version == 2 ? 4 : 3);
    double read[8];
    for (int k = 0; k < count; ++k) {
        if (!Read_Section_Real(f, &read[k], &field)) {
            Report_Section_Error(f, nullptr, &field, "Lesefehler: Datei %s, %d. Wert,", name, k + 1);
            return 0;
        }
        if (!(std::fpclassify(read[k]) == FP_NORMAL && read[k] >= kFactorLow && read[k] <= kFactorHigh)) {
            Report_Design_Read_Error("Lesefehler: Datei %s, %d. Wert, Zeile %d: \"%s\" ist kein Teilsicherheitsbeiwert "
                                     "(ein Beiwert liegt zwischen 1.0 und 3.0).",
                                     name, k + 1, Section_Line_Number(f), field.text);
            return 0;
        }
    }
    // Nothing may follow the last pair: a value there is a pair too many
    // for the version, or a value split in two.
    char text[48];
    long start = 0;
    if (Read_Whole_Field(f, text, int(sizeof text), &start)) {
        const int line = Whole_Field_Line(f, start);
        Report_Design_Read_Error("Lesefehler: Datei %s, Zeile %d: \"%s\" steht hinter dem letzten Wertepaar (V%d: %d "
                                 "Werte).",
                                 name, line, text, version, count);
        return 0;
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
    FILE* f = Open_Project_Text_File("_BOP.EIN");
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
    FILE* f = Open_Project_Text_File("_EC2.NAD");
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
    if (Is_Rc_Check_Type(t)) {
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

namespace {

// A warning on the annex a check takes its values from: in the design
// protocol and on the message output, so that it reaches the terminal.
template <typename... Args>
void warn_annex(const char* format, Args... args)
{
    char text[1400];
    std::snprintf(text, sizeof text, format, args...);
    Write_Nachweis_Error(kAnnexWarning, NW_ERROR_WARNING, "%s", text);
    PrintMessage("%s", text);
}

// The families of checks whose values come from one annex source, as the
// messages name them.
const char* family_text(bool ec2, bool ec3)
{
    return ec2 && ec3 ? "EN 1992 und EN 1993" : (ec2 ? "EN 1992" : "EN 1993");
}

// The package's annex file, when the run loaded it, must hold the section
// its readers take their values from: a file cut at the boundary of a
// section reads whole without it, and the block would keep the recommended
// values under the annex's name. Such a file stops the run as a damaged
// one does (a message naming the file and the section, and 0).
int package_section_there(int section, const char* key, const char* readers)
{
    const char* file = Get_Active_NAD_File();
    if (!file || (Get_Active_NAD_File_Sections() & section))
        return 1;
    Report_Design_Read_Error("Lesefehler: Datei %s, Abschnitt %s: der Abschnitt fehlt (die Datei ist abgeschnitten "
                             "oder unvollständig); %s lesen aus ihm ihre Werte.",
                             file, key, readers);
    return 0;
}

}  // namespace

int Check_Teilsicherheiten_Files(const DesignDataStore* store)
{
    // A group generated by a rule takes its partial and combination factors
    // (and those of timber and of accidental actions) from the package's
    // annex; before the analysis the read passes such groups over.
    bool rc = false, need_ec2 = false, need_ec3 = false, rules = Nachweise_Regelgruppen_Vorab() > 0;
    for (int i = 0; store && i < Get_Nachweis_Anzahl(store->checks); ++i) {
        const Nachweis* check = Get_Nachweis(store->checks, i);
        const int32_t t = check ? Get_Nachweis_Typnummer(check) : 0;
        rc = rc || Is_Rc_Check_Type(t);
        need_ec2 = need_ec2 || (t >= 41 && t <= 45);
        need_ec3 = need_ec3 || t == 211;
        for (int k = 0; check && k < Get_Lastkollektivgruppen_Anzahl(check); ++k) {
            const Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, k);
            rules = rules || (g && g->type_number == GRUPPENTYP_REGEL_ID);
        }
    }
    if (rc) {
        if (FILE* f = Open_Project_Text_File("_BOP.EIN")) {
            double pairs[8];
            const int ok = parse_override_file(f, job_file_name("_BOP.EIN").c_str(), pairs);
            std::fclose(f);
            if (!ok) return 0;
        }
    }
    if (!need_ec2 && !need_ec3 && !rules)
        return 1;
    // The package's annex, for every reader of it in the run alike: a file
    // that is there but damaged stops the run.
    const char* package = Get_Active_NAD_Load_Error();
    if (package && *package) {
        Report_Design_Read_Error("%s", package);
        return 0;
    }
    // Values an annex file may hold and the run keeps, but that its row
    // cannot mean: warnings of the design protocol (the run ends STAT 2).
    for (int i = 0; i < Get_Active_NAD_Load_Warning_Count(); ++i)
        Write_Nachweis_Error(kAnnexWarning, NW_ERROR_WARNING, "%s", Get_Active_NAD_Load_Warning(i));
    // The generation takes its partial and combination factors from #EC0.
    if (rules && !package_section_there(NAD_SECTION_EC0, "#EC0", "die Generierungsregeln der Lastkollektivgruppen"))
        return 0;
    // A rule-based generation without the annex's file takes the
    // recommended factors: said, as for the checks below.
    if (rules) {
        const char* path = nullptr;
        if (const char* missing = Get_Active_NAD_Missing(&path))
            warn_annex("Nationaler Anhang \"%s\" nicht gefunden (gesucht: %s); die Generierungsregeln der "
                       "Lastkollektivgruppen rechnen mit den im Eurocode empfohlenen Parametern.",
                       missing, path && *path ? path : "nichts, die Umgebungsvariable DATA ist nicht gesetzt");
    }
    if (!need_ec2 && !need_ec3)
        return 1;
    // The job's own annex file: each section it holds replaces the block of
    // the package's annex; a section it lacks leaves that block.
    const std::string job_file = job_file_name("_EC2.NAD");
    int sections = 0;
    bool job_file_there = false;
    char job_name[sizeof(NADRecord{}.name)] = "";
    if (FILE* f = Open_Project_Text_File("_EC2.NAD")) {
        job_file_there = true;
        auto record = std::make_unique<NADRecord>();
        Reset_NAD_Record(record.get());
        const int ok = Read_NAD_File(f, record.get());
        sections = Nad_Last_File_Sections();
        std::snprintf(job_name, sizeof job_name, "%s", record->name);
        Free_WUSL_Tables(&record->ec1);
        std::fclose(f);
        if (!ok) {
            char text[600];
            Nad_Format_Read_Error(job_file.c_str(), text, sizeof text);
            Report_Design_Read_Error("%s", text);
            return 0;
        }
        for (int i = 0; i < Nad_Warning_Count(); ++i) {
            char text[600];
            Nad_Format_Warning(*Nad_Warning(i), job_file.c_str(), text, sizeof text);
            Write_Nachweis_Error(kAnnexWarning, NW_ERROR_WARNING, "%s", text);
        }
        const bool job_ec2 = need_ec2 && (sections & NAD_SECTION_EC2);
        const bool job_ec3 = need_ec3 && (sections & NAD_SECTION_EC3);
        if (job_ec2 || job_ec3)
            Write_Nachweis_Text("Nationaler Anhang \"%s\" der Projektdatei %s (Abschnitt %s) für die Nachweise nach %s.",
                                job_name, job_file.c_str(), job_ec2 && job_ec3 ? "#EC2 und #EC3" : (job_ec2 ? "#EC2" : "#EC3"),
                                family_text(job_ec2, job_ec3));
    }
    // The families whose values come from the package's annex.
    const bool package_ec2 = need_ec2 && !(sections & NAD_SECTION_EC2);
    const bool package_ec3 = need_ec3 && !(sections & NAD_SECTION_EC3);
    if (!package_ec2 && !package_ec3)
        return 1;
    if ((package_ec2 && !package_section_there(NAD_SECTION_EC2, "#EC2", "die Nachweise nach EN 1992")) ||
        (package_ec3 && !package_section_there(NAD_SECTION_EC3, "#EC3", "die Nachweise nach EN 1993")))
        return 0;
    const char* path = nullptr;
    const char* missing = Get_Active_NAD_Missing(&path);
    char used[200];
    if (missing)
        std::snprintf(used, sizeof used, "mit den im Eurocode empfohlenen Parametern");
    else
        std::snprintf(used, sizeof used, "mit den Werten des nationalen Anhangs \"%s\"", Get_Active_NAD_Name());
    // A job file that lacks a section a check needs: its header may name
    // another annex than the values the check takes.
    for (int k = 0; job_file_there && k < 2; ++k) {
        const bool lacks = k == 0 ? package_ec2 : package_ec3;
        if (lacks)
            warn_annex("Nationaler Anhang: Datei %s: der Abschnitt %s fehlt; die Nachweise nach %s rechnen %s.",
                                 job_file.c_str(), k == 0 ? "#EC2" : "#EC3", k == 0 ? "EN 1992" : "EN 1993", used);
    }
    if (missing) {
        if (path && *path)
            warn_annex("Nationaler Anhang \"%s\" nicht gefunden (gesucht: %s); die Nachweise nach %s rechnen %s.",
                                 missing, path, family_text(package_ec2, package_ec3), used);
        else
            warn_annex("Nationaler Anhang \"%s\" nicht gefunden (gesucht: nichts, die Umgebungsvariable DATA ist "
                                 "nicht gesetzt); die Nachweise nach %s rechnen %s.",
                                 missing, family_text(package_ec2, package_ec3), used);
    } else if (const char* file = Get_Active_NAD_File()) {
        Write_Nachweis_Text("Nationaler Anhang \"%s\" (Datei %s) für die Nachweise nach %s.", Get_Active_NAD_Name(), file,
                            family_text(package_ec2, package_ec3));
    }
    return 1;
}

void Reset_Teilsicherheiten() { g_state = fresh_state(); }
