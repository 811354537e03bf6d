// Reader of the check section "#NACHWEISE" (see checkread.h).  Running
// indices count over the whole call: checks from 1, extremizations from 1,
// sub-extremizations from 1000001, and collectives in one of two ranges
// (from 1, or from 1000001 when the check type's record has a load-case
// layout without a collective getter); a load-collective group takes the
// next number of its check's range and its collectives follow from there.
// Reals of the lines are read as 64-bit values.
#include "design/checkread.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/wholefield.h"
#include "design/checktype.h"
#include "design/codedfields.h"
#include "design/editorservices.h"
#include "design/loadcase.h"
#include "design/lkregel.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"

namespace {

const int NAME_SIZE = 100;  // at most 99 characters of a name are kept
const int32_t UNTER_BASIS = 1000000;
const int32_t KOLLEKTIV_BASIS_2 = 1000000;

// Group types of this subsystem whose data the validating read passes over.
const int32_t GRUPPENTYP_GENERIERT = 0;
const int32_t GRUPPENTYP_REGEL = 100;
// Rule-based groups that the last read passed over (Nachweise_Regelgruppen_Vorab).
int g_rule_groups_passed_over = 0;

// The running counters of one call.
struct Counters {
    int32_t c, e, u, p, q;
};

// State of one call of the reader.
struct Reader {
    FILE* f;
    Einwirkungsgruppe* actions;
    Nachweistyp_Registry registry;
    const int32_t* kinds;
    int n_kinds;
    int32_t flags;
    Counters n;
    const char* key;     // the section keyword, for messages
    SectionField last;   // the field that failed last
    bool factor_warned = false;   // a factor above kFactorHigh was warned
    bool psi_warned = false;      // a psi above 1 of an own factor row was warned
    int32_t check_type = 0;       // type of the check being read
    bool permanent_psi_warned = false;  // a permanent psi_acc below 1 was warned in this check
};

// A factor of a collective or extremization line whose magnitude lies
// above this is no partial or combination factor (the partial-factor file
// stops at 3.0): mostly a decimal point lost, 15 for 1.5. Warned once in the
// validating read before the analysis, naming the first such line.
constexpr double kFactorHigh = 3.0;
constexpr int32_t kWarnFactorHigh = 5017;

void warn_factor(Reader& r, const char* item, std::initializer_list<double> factors)
{
    if (r.factor_warned || !(r.flags & NW_LESEN_VORAB)) return;
    for (double x : factors) {
        if (!(std::fabs(x) > kFactorHigh)) continue;
        r.factor_warned = true;
        Write_Nachweis_Error(kWarnFactorHigh, NW_ERROR_WARNING,
                             "%s: Faktor %g hat einen Betrag über %g (Teilsicherheits- und Kombinationsbeiwerte liegen "
                             "darunter; ein Dezimalpunkt vergessen?). Abschnitt %s, Zeile %d.",
                             item, x, kFactorHigh, r.key, Section_Line_Number(r.f));
        return;
    }
}

// The first negative of the four factors of an extremization line or of an
// own factor row (psi_lead, psi_acc, gamma_sup, gamma_inf), said for the
// message; "" when none is negative. No combination or partial factor of a
// code is negative: a negative psi or gamma turns the load round or drops it
// where it should act.
std::string negative_factor(const double (&v)[4])
{
    static const char* const kName[4] = {"psi_führend", "psi_begleitend", "gamma_sup", "gamma_inf"};
    for (int j = 0; j < 4; ++j)
        if (v[j] < 0.0) {
            char what[200];
            std::snprintf(what, sizeof what,
                          "%s = %g ist negativ (Kombinations- und Teilsicherheitsbeiwerte sind 0 oder größer; 0 lässt "
                          "die Last weg)",
                          kName[j], v[j]);
            return what;
        }
    return "";
}

// The number of the line just read: the stream stands at the start of the
// next one (or at the end of a file without a last line feed). For a
// message only.
int line_just_read(FILE* f)
{
    const long at = std::ftell(f);
    int line = Whole_Field_Line(f, at);
    if (at > 0 && std::fseek(f, at - 1, SEEK_SET) == 0 && std::fgetc(f) == '\n') --line;
    return line;
}

// An item whose flag word asks for the accidental (0x100) or the seismic
// situation (0x200) in a job without an action of that kind (EINWIRK kind
// 99, 100) is designed in the persistent and transient situation, as a rule
// group of such a situation is: the situation bits are cleared, and the
// validating read says so once per item, naming the line of its head (the
// line just read). `item` names the item ("Nachweis 1: Lastkollektiv 2"),
// `subject` begins the end of the text ("das Lastkollektiv wird").
constexpr int32_t kWarnSituation = 5024;

int32_t situation_fallback(Reader& r, int32_t type, int32_t w, const char* item, const char* name,
                           const char* subject)
{
    const int32_t missing = Situation_Ohne_Einwirkung(type, r.actions);
    if (!missing) return type;
    for (const int32_t bit : {int32_t(NW_TYP_AUSSERGEWOEHNLICH), int32_t(NW_TYP_ERDBEBEN)}) {
        if (!(missing & bit) || !(r.flags & NW_LESEN_VORAB)) continue;
        const bool accidental = bit == NW_TYP_AUSSERGEWOEHNLICH;
        Write_Nachweis_Error(kWarnSituation, NW_ERROR_WARNING,
                             "%s (%s): Das Kennwort %d verlangt die %s, aber keine Einwirkung ist von der Art %d "
                             "(%s); %s in der ständigen und vorübergehenden Bemessungssituation bemessen. Abschnitt "
                             "%s, Zeile %d.",
                             item, name, w,
                             accidental ? "außergewöhnliche Bemessungssituation" : "Erdbeben-Bemessungssituation",
                             accidental ? 99 : 100, accidental ? "außergewöhnliche Einwirkung" : "Erdbeben", subject,
                             r.key, line_just_read(r.f));
    }
    return type & ~missing;
}

// One integer / real field of the section; a failed one stays in r.last.
bool num(Reader& r, int32_t* v) { return Read_Section_Int(r.f, v, &r.last) != 0; }
bool real(Reader& r, double* v) { return Read_Section_Real(r.f, v, &r.last) != 0; }

// Shows a message of the section with its place in the file and, when the
// message follows a failed field (with_field), the text read; false.
template <typename... A>
bool fail(Reader& r, bool with_field, const char* fmt, A... a)
{
    char head[400];
    std::snprintf(head, sizeof head, fmt, a...);
    Report_Section_Error(r.f, r.key, with_field ? &r.last : nullptr, "%s", head);
    return false;
}

// The rest of the line as one optional whole number (0 when the line or the
// file ends first); false with r.last naming a field that is not one.
bool optional_int(Reader& r, int* v)
{
    return Read_Section_Int_Line(r.f, v, 1, &r.last) != 0 || r.last.result == SECTION_FIELD_END;
}

// What stands where the name of a head was due, for the message: the field
// found there (with its line when that is a later one than the head's), or
// the end of the file. `at` is where the name was sought; *number tells
// whether a whole number stands in the name's place on the head's line.
std::string found_instead(FILE* f, long at, bool* number)
{
    *number = false;
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {}
    if (c == EOF) return "die Datei endet";
    const long field_at = std::ftell(f) - 1;
    std::string text(1, c == '\0' ? '?' : char(c));
    while ((c = std::fgetc(f)) != EOF && !std::isspace(c))
        if (text.size() < 40) text += c == '\0' ? '?' : char(c);
    std::string found = "gefunden \"" + text + "\"";
    const int line = Whole_Field_Line(f, field_at);
    int32_t whole = 0;
    if (line != Whole_Field_Line(f, at))
        found += " in Zeile " + std::to_string(line);
    else
        *number = Parse_Whole_Int(text.c_str(), &whole) == WHOLE_FIELD_OK;
    return found;
}

// The name of a head in apostrophes.  When none follows, *why says what was
// expected and what stands there instead, and the stream goes back to where
// the name was sought: the search passes over the line end, and the message
// of the failed read names the line of the head.
bool head_name(FILE* f, char* name, std::string* why, bool* number = nullptr)
{
    const long at = std::ftell(f);
    const int n = Read_Section_Name(f, name, NAME_SIZE);
    if (n >= 0) return true;
    bool whole = false;
    if (n == -2)
        *why = "die Datei endet im Namen, vor seinem schließenden Apostroph (sie ist abgeschnitten)";
    else if (at >= 0 && std::fseek(f, at, SEEK_SET) == 0)
        *why = "Name in Apostrophen erwartet, " + found_instead(f, at, &whole);
    else
        *why = "Name in Apostrophen erwartet";
    if (number) *number = whole;
    if (at >= 0) std::fseek(f, at, SEEK_SET);
    return false;
}

// A field of a head that cannot be read, named for the message: the number
// expected (the text found stays in r.last), or the name with what stands
// in its place.
struct HeadFault {
    const char* field = nullptr;  // the number expected, or null
    std::string name;             // the name missing: what was expected and found
    bool counted = true;          // the head could not be read as such (a count may be wrong)
};

// The text of a head fault behind the item's text: ": <field>" for a
// number (the reason follows the line), ": <why>" for a missing name, and
// for a head counted by the check's head the count given there (a count one
// too many reads the next item's lines as this head).
std::string fault_text(const HeadFault& h, const std::string& note)
{
    std::string t = h.field ? std::string(": ") + h.field : ": " + h.name;
    if (!note.empty() && h.counted) t += " (" + note + ")";
    return t;
}

// Header " %d %d %d", the name and the rest of the line as one word; a
// fault names the field in *fault.
bool read_item_header(Reader& r, int32_t* number, int32_t* flags, int32_t* count, char* name, int32_t* option,
                      HeadFault* fault)
{
    r.last.result = SECTION_FIELD_OK;
    if (!num(r, number)) fault->field = "Nummer";
    else if (!num(r, flags)) fault->field = "Kennwort";
    else if (!num(r, count)) fault->field = "Anzahl der Zeilen";
    else if (!head_name(r.f, name, &fault->name)) return false;
    if (fault->field) return false;
    int o = 0;
    if (!optional_int(r, &o)) {
        fault->field = "Option";
        fault->counted = false;
        return false;
    }
    *option = o;
    return true;
}

// "im Kopf des Nachweises nE = 2" for the message of an item head: the
// count that made the reader expect the item.
std::string count_note(const char* where, const char* symbol, int32_t n)
{
    return std::string("im ") + where + " " + symbol + " = " + std::to_string(n);
}

// The rest of the current line holds nothing but white space, or a field
// `/` that ends the line's values (the checks editor writes one behind each
// line; what follows it is no value): the stream then stands on the next
// line.  Otherwise false with the first field in *field, its line feed left
// unread so that the message names the line.
bool rest_blank(Reader& r, std::string* field)
{
    SectionField behind;
    if (Check_Section_Line_End(r.f, &behind)) return true;
    field->assign(behind.text);
    if (field->size() > 40) field->resize(40);
    return false;
}

// A line of an extremization: the number and four reals.
bool read_extremization_line(Reader& r, int32_t* R, double* lead, double* acc, double* f2, double* f1)
{
    return num(r, R) && real(r, lead) && real(r, acc) && real(r, f2) && real(r, f1);
}

// Type word of an extremization (with_leading_bit) or a collective from the
// flag word of the input.
int32_t type_word(int32_t w, bool with_leading_bit)
{
    int32_t t = 0;
    if (with_leading_bit && (w & 0x10)) {
        w &= ~0x10;
        t += NW_TYP_NUR_LEITEINWIRKUNG;
    }
    if (w & 0x100) {
        w &= ~0x100;
        t += NW_TYP_AUSSERGEWOEHNLICH;
    }
    if (w & 0x200) {
        w &= ~0x200;
        t += NW_TYP_ERDBEBEN;
    }
    return t + (w == 0 ? ZEILE_LASTFALL : ZEILE_EINWIRKUNG);
}

// True when every real of the parameter set is finite; else r.last names the
// first that is not.
bool finite_params(Reader& r, const ParamSet& p)
{
    for (int32_t k = 0; k < p.nDouble; ++k)
        if (!Check_Section_Real(p.doubles[k], &r.last)) return false;
    return true;
}

// A parameter set into the options (values beyond 10 integers and 10 reals
// are read and dropped), then the rest of its line.  `what` names the item
// for the message of a set that cannot be read or holds a real that is not
// finite.
bool read_options(Reader& r, ParamSet* options, const char* what)
{
    ParamSet scratch;
    ParamSet_Init(&scratch);
    r.last.result = SECTION_FIELD_OK;
    const bool read = ParamSet_Read(r.f, 10, 10, 0, &scratch, 0) != 0;
    const bool finite = read && finite_params(r, scratch);
    const bool ok = finite && ParamSet_Copy(options, &scratch);
    ParamSet_Free(&scratch);
    if (ok) File_Skip_Line(r.f);
    else if (!finite) fail(r, true, "Lesefehler: %s: Parameter.", what);
    return ok;
}

// The object a line names: an action or a load case by number.
void* line_object(const Reader& r, int32_t kind, int32_t number)
{
    if (kind == ZEILE_EINWIRKUNG) return Find_Einwirkung_Nummer(r.actions, number);
    return Find_Lastfall_Nummer(r.actions, number);
}

// The cause behind an action or load case that does not exist, when the
// design data hold none at all: the section of the input file is missing
// (mostly its key misspelt). "" otherwise.
std::string missing_note(const Reader& r, bool action)
{
    const PtrArr* list = r.actions ? r.actions->actions : nullptr;
    for (int i = 0; list && i < list->count; ++i) {
        const auto* a = static_cast<const Einwirkung*>(list->items[i]);
        if (a && (action || (a->load_cases && a->load_cases->count > 0))) return std::string();
    }
    return Section_Missing_Note(r.f, action ? "EINWIRK" : "LOADCASES");
}

// Frees a check read by this call together with the check data it was given.
void free_check(Nachweis* check)
{
    if (!check) return;
    if (!check->type || !check->type->free) {
        Free_Nachweisdaten(static_cast<Nachweisdaten*>(check->data));
        check->data = nullptr;
    }
    Free_Nachweis(check);
}

// ---- Extremizations ------------------------------------------------------------

// A variable action whose line has psi_lead 0 beside a psi_acc above 0
// drops out of every combination it leads (and out of all, when it is the
// only variable action, which then always leads): warned once per
// extremization and action in the validating read. Equal values (psi_2 = 0
// of a quasi-permanent extremization) never lead and are not said.
constexpr int32_t kWarnNeverLeads = 5023;

void warn_psi(Reader& r, const char* item, const double (&v)[4]);

// The check types whose lines the checks editor's own writers fill with
// factors that are no plain combination factors, and what they put there:
// - a variable action's psi above 1: the deflection checks of timber write
//   psi + psi_2 k_def (122, part B) and 1 + psi_2 k_def (222, parts B and
//   C) in the psi columns;
// - a permanent action's psi_acc below 1 beside a partial factor: part B of
//   122 writes psi_2 k_def for a permanent action (k_def below 1 in the
//   service classes 1 and 2); and the bridge check types whose rules give a
//   load case the factors of the bridge action type of its folder, not of
//   its action, with a psi below 1 beside a partial factor for some
//   variable or accidental type (settlements in 323, temperature, wind,
//   traffic, special and seismic loads): a load case of a permanent action
//   in such a folder takes that psi. Those types are the bridge rules' own
//   answer (the editors' service table).
// Elsewhere the first is warned (5017) and the second refused; in these
// types they are kept, the second warned (5028).
constexpr int WRITES_PSI_ABOVE_ONE = 1;
constexpr int WRITES_PERMANENT_PSI_BELOW_ONE = 2;

int written_factors(int32_t type)
{
    if (type == 122) return WRITES_PSI_ABOVE_ONE | WRITES_PERMANENT_PSI_BELOW_ONE;
    if (type == 222) return WRITES_PSI_ABOVE_ONE;
    return Bridge_Rules_Permanent_Psi_Below_One(type) ? WRITES_PERMANENT_PSI_BELOW_ONE : 0;
}

// A psi_acc below 1 (not 0 0 in the partial factors) on the line of a
// permanent action or of one of its load cases: an extremization line or a
// rule's own factor row, named by `line` (the item and the line's text).
// Refused (false after the message) in every check type but those whose
// lines the checks editor writes so (written_factors); there it is warned,
// once per check, and used as it stands.
constexpr int32_t kWarnPermanentPsi = 5028;

bool permanent_psi_below_one(Reader& r, const char* line, const double (&v)[4], const Einwirkung* a)
{
    const char* name = a->header.name ? a->header.name : "";
    if (!(written_factors(r.check_type) & WRITES_PERMANENT_PSI_BELOW_ONE))
        return fail(r, false,
                    "Fehler: %s: psi_begleitend = %g der ständigen Einwirkung %d '%s' ist kleiner als 1 (eine "
                    "ständige Einwirkung wirkt ohne abmindernden Kombinationsbeiwert; ihre Teilsicherheitsbeiwerte "
                    "stehen in gamma_sup und gamma_inf).",
                    line, v[1], a->header.id, name);
    if (r.permanent_psi_warned || !(r.flags & NW_LESEN_VORAB)) return true;
    r.permanent_psi_warned = true;
    char why[300];
    if (r.check_type == 122)
        std::snprintf(why, sizeof why,
                      "Im Durchbiegungsnachweis (Typ 122) schreibt der Nachweiseditor dort psi_2 k_def (Teil B, "
                      "Kriechanteil)");
    else
        std::snprintf(why, sizeof why,
                      "Im Brückennachweis (Typ %d) gibt der Nachweiseditor einem Lastfall die Beiwerte der Lastart "
                      "seines Brückenordners (ein Lastfall einer ständigen Einwirkung in einem Ordner veränderlicher "
                      "oder außergewöhnlicher Lasten erhält deren psi)",
                      r.check_type);
    Write_Nachweis_Error(kWarnPermanentPsi, NW_ERROR_WARNING,
                         "%s: psi_begleitend = %g der ständigen Einwirkung %d '%s' ist kleiner als 1: die Einwirkung "
                         "wirkt nur mit dem %g-fachen ihrer Teilsicherheitsbeiwerte. %s; sonst wirkt eine ständige "
                         "Einwirkung ohne abmindernden Kombinationsbeiwert. Abschnitt %s, Zeile %d.",
                         line, v[1], a->header.id, name, v[1], why, r.key, Section_Line_Number(r.f));
    return true;
}

// Whether the four factors of a permanent action's line or own factor row
// scale its load down by a psi_acc below 1. A permanent action never leads
// and takes no combination factor (EN 1990 (6.10), DIN 1055-100): its lines
// always act with psi_acc, so a psi_acc below 1 (a variable action's values
// copied) would scale the permanent load down, in a check designed here as
// in one whose combinations are handed on. One above 1 is the creep factor
// 1 + k_def that the deflection checks of timber write there, and is kept;
// so is a line whose partial factors are both 0 (the action left out,
// "1 0 0 0 0": psi scales nothing).
bool scales_permanent_down(const Einwirkung* a, const double (&v)[4])
{
    return a && a->header.type == EINWIRKUNG_STAENDIG && v[1] < 1.0 - 1e-9 && (v[2] != 0.0 || v[3] != 0.0);
}

// The text of an extremization line for a message, in the order of the
// input: number, psi_lead, psi_acc, gamma_sup, gamma_inf.
std::string extremization_line_text(int32_t R, const double (&v)[4])
{
    char text[160];
    std::snprintf(text, sizeof text, "%d %g %g %g %g", R, v[0], v[1], v[2], v[3]);
    return text;
}

// A line of an extremization or collective that names an action without
// load cases (a load case of it filed under another action) adds nothing, in
// whatever design situation: warned in the validating read, naming the
// check, the item, the line and the action.
constexpr int32_t kWarnActionWithoutCases = 5026;

void warn_action_without_cases(Reader& r, const char* item, int32_t z, const std::string& text, const Einwirkung* a)
{
    if (!(r.flags & NW_LESEN_VORAB) || !a || Get_Lastfall_Anzahl(a) > 0) return;
    Write_Nachweis_Error(kWarnActionWithoutCases, NW_ERROR_WARNING,
                         "%s, %d. Zeile \"%s\": die Einwirkung %d '%s' (Art %d) hat keinen Lastfall: die Zeile setzt "
                         "in keiner Bemessungssituation etwas an (ein Lastfall der Einwirkung in LOADCASES bei einer "
                         "anderen Einwirkung eingetragen?). Abschnitt %s, Zeile %d.",
                         item, z, text.c_str(), a->header.id, a->header.name ? a->header.name : "", a->kind, r.key,
                         Section_Line_Number(r.f));
}

// The checks of an extremization line beyond its numbers: a negative factor
// is refused (false after the message), a leading psi of 0 of a variable
// action warned. `item` names the extremization, z is the line's position,
// `warned` the actions said for it so far. The stream stands on the line.
bool check_extremization_line(Reader& r, const char* item, int32_t z, int32_t R, const double (&v)[4],
                              int32_t kind, void* object, std::vector<const Einwirkung*>& warned)
{
    const std::string negative = negative_factor(v);
    if (!negative.empty())
        return fail(r, false, "Fehler: %s: %d. Zeile \"%d %g %g %g %g\": %s.", item, z, R, v[0], v[1], v[2], v[3],
                    negative.c_str());
    const Einwirkung* a = !object                       ? nullptr
                          : kind == ZEILE_EINWIRKUNG ? static_cast<const Einwirkung*>(object)
                                                     : static_cast<const Lastfall*>(object)->action;
    if (scales_permanent_down(a, v)) {
        char line[300];
        std::snprintf(line, sizeof line, "%s: %d. Zeile \"%d %g %g %g %g\"", item, z, R, v[0], v[1], v[2], v[3]);
        if (!permanent_psi_below_one(r, line, v, a)) return false;
    }
    // No combination factor of EN 1990 or DIN 1055-100 exceeds 1: a psi
    // above 1 (a gamma typed into the psi columns) is warned as one of an
    // own factor row is, in every check type but those whose writers put one
    // there (the deflection checks of timber: psi + psi_2 k_def, and the
    // creep factor 1 + k_def of a permanent action). A permanent action
    // never leads: its psi_acc alone acts.
    if (!(written_factors(r.check_type) & WRITES_PSI_ABOVE_ONE) && a) {
        const bool permanent = a->header.type == EINWIRKUNG_STAENDIG;
        const double psi[4] = {permanent ? 0.0 : v[0], v[1], v[2], v[3]};
        if (psi[0] > 1.0 || psi[1] > 1.0) {
            char line[300];
            std::snprintf(line, sizeof line, "%s, %d. Zeile \"%d %g %g %g %g\" (Einwirkung %d '%s')", item, z, R,
                          v[0], v[1], v[2], v[3], a->header.id, a->header.name ? a->header.name : "");
            warn_psi(r, line, psi);
        }
    }
    if (kind == ZEILE_EINWIRKUNG) warn_action_without_cases(r, item, z, extremization_line_text(R, v), a);
    if (!(r.flags & NW_LESEN_VORAB) || v[0] != 0.0 || !(v[1] > 0.0) || !object) return true;
    if (!a || a->header.type == EINWIRKUNG_STAENDIG || std::find(warned.begin(), warned.end(), a) != warned.end())
        return true;
    warned.push_back(a);
    Write_Nachweis_Error(kWarnNeverLeads, NW_ERROR_WARNING,
                         "%s, %d. Zeile: die veränderliche Einwirkung %d '%s' hat psi_führend = 0 (psi_begleitend = "
                         "%g): als führende Einwirkung fällt sie weg, sie führt also nie. Abschnitt %s, Zeile %d.",
                         item, z, a->header.id, a->header.name ? a->header.name : "", v[1], r.key,
                         Section_Line_Number(r.f));
    return true;
}

// What a line of a list of the check section names: an action, a load case
// or an imperfection (the load case IMPERFECTION_OFFSET + n, which a line of
// load cases may also name as -n: both forms name one load case).
enum NamedKind { NAMED_ACTION = 1, NAMED_CASE = 2, NAMED_IMPERFECTION = 3 };
struct Named {
    NamedKind kind;
    int64_t number;  // the action's, the load case's or the imperfection's n
};

// What line number R of an item whose lines name actions or load cases
// (kind ZEILE_EINWIRKUNG, ZEILE_LASTFALL) names.
Named named_by_line(int32_t kind, int32_t R)
{
    if (kind == ZEILE_EINWIRKUNG) return {NAMED_ACTION, R};
    if (R < 0) return {NAMED_IMPERFECTION, -int64_t(R)};
    if (R >= IMPERFECTION_OFFSET) return {NAMED_IMPERFECTION, int64_t(R) - IMPERFECTION_OFFSET};
    return {NAMED_CASE, R};
}

// Each list of the check section names a thing once: the lines of one
// extremization, sub-extremization or collective (all name load cases, or
// all actions, as the item's flag word says), where each line adds what it
// names, so that a second line of the same number (a line copied to be
// edited and the old one left) would add it twice; and the own factor rows
// of a rule (the action rows, the load-case rows, the imperfection rows),
// of which the generator takes the first row of a name and passes over the
// second. Refused, naming both lines, as a member named twice among a
// check's objects is. The one check of every such list.
class NamedOnce {
public:
    // What a second line of a name does: it is added again, it is passed
    // over beside the first (a rule's own factor rows), or neither (an
    // imperfection in a collective of the check itself, whose lines of
    // imperfections are passed over).
    enum Second { ADDED_TWICE, PASSED_OVER, NOTHING };
    // `line` names a line of the list in the message ("Zeile",
    // "Faktorzeile").
    explicit NamedOnce(const char* line = "Zeile") : line_(line) {}

    // False after the message when an earlier line of the list names
    // `what`; `text` is the line as read ("3 1 0.5 1.5 0"), z its position.
    // The stream stands on the line.
    bool add(Reader& r, const char* item, Named what, int32_t z, const std::string& text, Second second = ADDED_TWICE)
    {
        const int64_t key = int64_t(what.kind) * (int64_t(1) << 33) + what.number;
        const auto at = first_.try_emplace(key, First{z, std::ftell(r.f), text});
        if (at.second) return true;
        const First& f = at.first->second;
        static const char* const kWhat[4] = {"", "Einwirkung", "Lastfall", "Imperfektion"};
        static const char* const kEach[4] = {"", "jede Einwirkung", "jeder Lastfall", "jede Imperfektion"};
        const char* effect = second == ADDED_TWICE   ? " und würde zweimal angesetzt"
                             : second == PASSED_OVER ? ", und die zweite bliebe ohne Wirkung"
                                                     : "";
        return fail(r, false,
                    "Fehler: %s: %d. %s \"%s\": %s %lld steht schon in der %d. %s \"%s\" (Zeile %d)%s (%s steht in "
                    "höchstens einer %s; eine Zeile zum Ändern kopiert und die alte stehen gelassen?).",
                    item, z, line_, text.c_str(), kWhat[what.kind], static_cast<long long>(what.number), f.z, line_,
                    f.text.c_str(), Whole_Field_Line(r.f, f.at), effect, kEach[what.kind], line_);
    }

private:
    struct First {
        int32_t z;         // position of the line in its list
        long at;           // where its values end in the file
        std::string text;  // the line as read
    };
    const char* line_;
    std::unordered_map<int64_t, First> first_;
};

// The lines of a sub-extremization; false after a message.
bool read_sub_lines(Reader& r, int32_t N, int32_t E, Extremierung* sub, int32_t nz)
{
    const int32_t kind = sub->header.type & 0xFFFF;
    const int32_t U = sub->header.id;
    char item[80];
    std::snprintf(item, sizeof item, "Nachweis %d: Extremierung %d, Unterextremierung %d", N, E, U);
    std::vector<const Einwirkung*> warned;
    NamedOnce named;
    for (int32_t z = 1; z <= nz; ++z) {
        int32_t R;
        double lead, acc, f2, f1;
        if (!read_extremization_line(r, &R, &lead, &acc, &f2, &f1))
            return fail(r, true, "Lesefehler: Nachweis %d: Extremierung %d, Unterextremierung %d.", N, E, U);
        warn_factor(r, item, {lead, acc, f2, f1});
        void* object = line_object(r, kind, R);
        if (!object && kind == ZEILE_EINWIRKUNG)
            return fail(r, false,
                        "Fehler: Nachweis %d: Extremierung %d, Unterextremierung %d: Einwirkung %d existiert nicht%s.",
                        N, E, U, R, missing_note(r, true).c_str());
        if (!object)
            return fail(r, false,
                        "Fehler: Nachweis %d: Extremierung %d, Unterextremierung %d: Lastfall %d existiert nicht%s.",
                        N, E, U, R, missing_note(r, false).c_str());
        if (!check_extremization_line(r, item, z, R, {lead, acc, f2, f1}, kind, object, warned)) return false;
        if (!named.add(r, item, named_by_line(kind, R), z, extremization_line_text(R, {lead, acc, f2, f1})))
            return false;
        std::string extra;
        if (!rest_blank(r, &extra))
            return fail(r, false,
                        "Lesefehler: Nachweis %d: Extremierung %d, Unterextremierung %d, %d. Zeile: \"%s\" steht "
                        "hinter dem letzten Wert der Zeile.",
                        N, E, U, z, extra.c_str());
        if (!Add_Extremierung_Zeile(sub, kind, object, f1, f2, acc, lead))
            return fail(r, false, "Interner Fehler: Nachweis %d: Extremierung %d, Unterextremierung %d: %d. Zeile", N, E,
                        U, z);
    }
    return true;
}

bool read_subs(Reader& r, Nachweis* check, Extremierung* e)
{
    const int32_t N = check->header.id;
    const int32_t E = e->header.id;
    int32_t count;
    if (!num(r, &count) || !Check_Section_Line_End(r.f, &r.last))
        return fail(r, true, "Lesefehler: Nachweis %d: Extremierung %d.", N, E);
    for (int32_t j = 1; j <= count; ++j) {
        int32_t number, w, nz, option;
        char name[NAME_SIZE];
        HeadFault h;
        if (!read_item_header(r, &number, &w, &nz, name, &option, &h))
            return fail(r, h.field != nullptr, "Lesefehler: Nachweis %d: Extremierung %d, %d. Unterextremierung%s.", N,
                        E, j, fault_text(h, "Anzahl der Unterextremierungen " + std::to_string(count)).c_str());
        char what[80];
        std::snprintf(what, sizeof what, "Nachweis %d: Extremierung %d, Unterextremierung %d", N, E, number);
        const int32_t type = situation_fallback(r, type_word(w, true), w, what, name, "die Unterextremierung wird");
        Extremierung* sub = New_Extremierung(type, number, ++r.n.u, name);
        if (!sub || !Add_Unterextremierung(e, sub)) {  // a failed append frees the sub
            return fail(r, false, "Interner Fehler: Nachweis %d: Extremierung %d, Unterextremierung %d.", N, E, number);
        }
        sub->check = check;
        if ((option & 1) && !read_options(r, &sub->options, what)) return false;
        if (!read_sub_lines(r, N, E, sub, nz)) return false;
    }
    return true;
}

bool read_extremization(Reader& r, Nachweis* check, int32_t i, int32_t nE)
{
    const int32_t N = check->header.id;
    int32_t E, w, nz, option;
    char name[NAME_SIZE];
    HeadFault h;
    if (!read_item_header(r, &E, &w, &nz, name, &option, &h))
        return fail(r, h.field != nullptr, "Lesefehler: Nachweis %d: %d. Extremierung%s.", N, i,
                    fault_text(h, count_note("Kopf des Nachweises", "nE", nE)).c_str());
    char what[60];
    std::snprintf(what, sizeof what, "Nachweis %d: Extremierung %d", N, E);
    const int32_t type = situation_fallback(r, type_word(w, true), w, what, name, "die Extremierung wird");
    Extremierung* e = Create_Extremierung(check, type, E, r.n.e + i, name);
    if (!e) {
        return fail(r, false, "Interner Fehler: Nachweis %d: %d. Extremierung.", N, i);
    }
    if ((option & 1) && !read_options(r, &e->options, what)) return false;
    if ((option & 2) && !read_subs(r, check, e)) return false;
    if (option != 0) File_Skip_Line(r.f);
    const int32_t kind = e->header.type & 0xFFFF;
    std::vector<const Einwirkung*> warned;
    NamedOnce named;
    for (int32_t z = 1; z <= nz; ++z) {
        int32_t R;
        double lead, acc, f2, f1;
        if (!read_extremization_line(r, &R, &lead, &acc, &f2, &f1))
            return fail(r, true, "Lesefehler: Nachweis %d: %d. Extremierung.", N, i);
        warn_factor(r, what, {lead, acc, f2, f1});
        void* object = line_object(r, kind, R);
        if (!object && kind == ZEILE_EINWIRKUNG)
            return fail(r, false, "Fehler: Nachweis %d: Extremierung %d: Einwirkung %d existiert nicht%s.", N, E, R,
                        missing_note(r, true).c_str());
        if (!object)
            return fail(r, false, "Fehler: Nachweis %d: Extremierung %d: Lastfall %d existiert nicht%s.", N, E, R,
                        missing_note(r, false).c_str());
        if (!check_extremization_line(r, what, z, R, {lead, acc, f2, f1}, kind, object, warned)) return false;
        if (!named.add(r, what, named_by_line(kind, R), z, extremization_line_text(R, {lead, acc, f2, f1})))
            return false;
        std::string extra;
        if (!rest_blank(r, &extra))
            return fail(r, false,
                        "Lesefehler: Nachweis %d: Extremierung %d, %d. Zeile: \"%s\" steht hinter dem letzten Wert "
                        "der Zeile.",
                        N, E, z, extra.c_str());
        if (!Add_Extremierung_Zeile(e, kind, object, f1, f2, acc, lead))
            return fail(r, false, "Interner Fehler: Nachweis %d: Extremierung %d: %d. Zeile", N, E, z);
    }
    return true;
}

// ---- Load collectives ----------------------------------------------------------

// A line of load cases of a collective of the check itself whose number is
// negative is passed over: it adds nothing, also where -n would name the
// imperfection n (as it does in a given collective of a group of type 0).
// Said in the validating read, naming the check, the collective, the line
// and the number, and how the collective names an imperfection. The stream
// stands on the line.
constexpr int32_t kWarnNegativeLine = 5030;

void warn_negative_line(Reader& r, const char* item, const char* name, int32_t z, const char* text, int32_t R)
{
    if (!(r.flags & NW_LESEN_VORAB)) return;
    Write_Nachweis_Error(kWarnNegativeLine, NW_ERROR_WARNING,
                         "%s (%s), %d. Zeile \"%s\": die Nummer %d ist negativ, die Zeile wird übergangen und setzt "
                         "nichts an (ein Lastkollektiv des Nachweises nennt einen Lastfall mit seiner Nummer und die "
                         "Imperfektion n als 50000 + n, hier %lld; -n nennt die Imperfektion n nur in einem "
                         "Lastkollektiv einer Lastkollektivgruppe vom Typ 0). Abschnitt %s, Zeile %d.",
                         item, name, z, text, R, static_cast<long long>(IMPERFECTION_OFFSET - int64_t(R)), r.key,
                         Section_Line_Number(r.f));
}

bool read_collective(Reader& r, Nachweis* check, int32_t j, int32_t nL, int32_t* range)
{
    const int32_t N = check->header.id;
    int32_t L, w, nz, option;
    char name[NAME_SIZE];
    HeadFault h;
    if (!read_item_header(r, &L, &w, &nz, name, &option, &h))
        return fail(r, h.field != nullptr, "Lesefehler: Nachweis %d: %d. Lastkollektiv%s.", N, j,
                    fault_text(h, count_note("Kopf des Nachweises", "nL", nL)).c_str());
    char what[60];
    std::snprintf(what, sizeof what, "Nachweis %d: Lastkollektiv %d", N, L);
    const int32_t type = situation_fallback(r, type_word(w, false), w, what, name, "das Lastkollektiv wird");
    Lastkollektiv* lk = New_Lastkollektiv(type, L, ++*range, name);
    if (!lk || !Add_Nachweis_Lastkollektiv(check, lk)) {
        Free_Lastkollektiv(lk);
        return fail(r, false, "Interner Fehler: Nachweis %d: Lastkollektiv %d.", N, L);
    }
    if ((option & 1) && !read_options(r, &lk->options, what)) return false;
    if (option != 0) File_Skip_Line(r.f);
    lk->check = check;
    const int32_t kind = lk->header.type & 0xFFFF;
    NamedOnce named;
    for (int32_t z = 1; z <= nz; ++z) {
        int32_t R;
        double r1, r2;
        if (!num(r, &R) || !real(r, &r1) || !real(r, &r2))
            return fail(r, true, "Lesefehler: Nachweis %d: Lastkollektiv %d.", N, L);
        char text[120];
        std::snprintf(text, sizeof text, "%d %g %g", R, r1, r2);
        const Named thing = named_by_line(kind, R);
        // An imperfection is named once as well, though the check passes
        // over a line of it that gives its number as -n.
        if (!named.add(r, what, thing, z, text,
                       thing.kind == NAMED_IMPERFECTION ? NamedOnce::NOTHING : NamedOnce::ADDED_TWICE))
            return false;
        if (kind == ZEILE_LASTFALL && R < 0) {  // passed over without error, and said
            warn_negative_line(r, what, name, z, text, R);
            File_Skip_Line(r.f);
            continue;
        }
        warn_factor(r, what, {r1, r2});
        void* object = line_object(r, kind, R);
        if (!object && kind == ZEILE_EINWIRKUNG)
            return fail(r, false, "Fehler: Nachweis %d: Lastkollektiv %d: Einwirkung %d existiert nicht%s.", N, L, R,
                        missing_note(r, true).c_str());
        if (!object)
            return fail(r, false, "Fehler: Nachweis %d: Lastkollektiv %d: Lastfall %d existiert nicht%s.", N, L, R,
                        missing_note(r, false).c_str());
        if (kind == ZEILE_EINWIRKUNG)
            warn_action_without_cases(r, what, z, text, static_cast<const Einwirkung*>(object));
        std::string extra;
        if (!rest_blank(r, &extra))
            return fail(r, false,
                        "Lesefehler: Nachweis %d: Lastkollektiv %d, %d. Zeile: \"%s\" steht hinter dem letzten Wert "
                        "der Zeile.",
                        N, L, z, extra.c_str());
        if (!Add_Lastkollektiv_Zeile(lk, kind, object, r2, r1))
            return fail(r, false, "Interner Fehler: Nachweis %d: Lastkollektiv %d: %d. Zeile", N, L, z);
    }
    return true;
}

// ---- Load-collective groups ----------------------------------------------------

// Passes over the text of generated collectives of group G of check N;
// false when it is incomplete (true with *refused after the message of a
// collective that names one load case or action on two lines, which would
// add it twice, as in a collective of the check itself). A collective whose
// situation has no action in the job is said (situation_fallback).
bool skip_generated_text(Reader& r, int32_t N, int32_t G, bool* refused)
{
    FILE* f = r.f;
    int32_t n;
    if (!Read_Section_Int(f, &n, nullptr) || !Check_Section_Line_End(f, nullptr)) return false;
    for (int32_t i = 0; i < n; ++i) {
        int32_t number, w, nz, option;
        char name[NAME_SIZE];
        if (!Read_Section_Int(f, &number, nullptr) || !Read_Section_Int(f, &w, nullptr) ||
            !Read_Section_Int(f, &nz, nullptr) || Read_Section_Name(f, name, NAME_SIZE) < 0)
            return false;
        int o = 0;
        SectionField field = {};
        if (!Read_Section_Int_Line(f, &o, 1, &field) && field.result != SECTION_FIELD_END) return false;
        option = o;
        char what[80];
        std::snprintf(what, sizeof what, "Nachweis %d: Lastkollektivgruppe %d, Lastkollektiv %d", N, G, number);
        situation_fallback(r, type_word(w, false), w, what, name, "das Lastkollektiv wird");
        if (option & 1) {
            ParamSet scratch;
            const bool ok = ParamSet_Read(f, 10, 10, 0, &scratch, 0) != 0;
            ParamSet_Free(&scratch);
            if (!ok) return false;
        }
        if (option != 0) File_Skip_Line(f);
        const int32_t kind = type_word(w, false) & 0xFFFF;
        NamedOnce named;
        for (int32_t z = 1; z <= nz; ++z) {
            int32_t R;
            double r1, r2;
            if (!Read_Section_Int(f, &R, nullptr) || !Read_Section_Real(f, &r1, nullptr) ||
                !Read_Section_Real(f, &r2, nullptr))
                return false;
            // A negative number of a collective of load cases is an
            // imperfection, added as the load case it names; the stream
            // stands on the line for the message.
            char text[120];
            std::snprintf(text, sizeof text, "%d %g %g", R, r1, r2);
            if (!named.add(r, what, named_by_line(kind, R), z, text)) {
                *refused = true;
                return true;
            }
            if (kind == ZEILE_EINWIRKUNG)
                warn_action_without_cases(r, what, z, text, Find_Einwirkung_Nummer(r.actions, R));
            if (!Check_Section_Line_End(f, nullptr)) return false;
        }
    }
    return true;
}

// What a rule line names that the design data do not hold, or "" when it
// names an action (kind 1), a load case (kind 2) or an imperfection (kind 3)
// that exists. Such a line would be dropped by the generator without a word.
std::string unknown_of_rule_line(const Reader& r, const int32_t (&v)[4])
{
    char what[160] = "";
    if (v[0] == 1 && !Find_Einwirkung_Nummer(r.actions, v[1]))
        std::snprintf(what, sizeof what, "Einwirkung %d existiert nicht%s", v[1], missing_note(r, true).c_str());
    else if (v[0] == 2 && (v[1] >= IMPERFECTION_OFFSET || !Find_Lastfall_Nummer(r.actions, v[1])))
        std::snprintf(what, sizeof what, "Lastfall %d existiert nicht%s", v[1], missing_note(r, false).c_str());
    else if (v[0] == 3 && (v[1] <= 0 || v[1] > INT32_MAX - IMPERFECTION_OFFSET ||
                           !Find_Lastfall_Nummer(r.actions, Make_Imperfection_Number(v[1]))))
        std::snprintf(what, sizeof what, "Imperfektion %d existiert nicht", v[1]);
    else if (v[0] < 1 || v[0] > 3)
        std::snprintf(what, sizeof what,
                      "Art %d ist keine der Arten 1 (Einwirkung), 2 (Lastfall) und 3 (Imperfektion)", v[0]);
    return what;
}

// The first of the fields (key of the domain table, value) that lies
// outside its allowed values, as the message names it; "" when all lie
// inside.
std::string rule_field_outside(std::initializer_list<std::pair<const char*, int32_t>> fields)
{
    for (const auto& [id, v] : fields) {
        const CodedField& f = Coded_Field(id);
        if (!Coded_Value_Allowed(f, v)) return Coded_Outside_Text(f, v);
    }
    return "";
}

// The limit state a check type designs for, as the check-type definitions
// allow it: 0 the ultimate limit state (bending and shear of reinforced
// concrete, the steel checks), 1 a serviceability state (crack width,
// stresses, water-tightness, the fatigue of DIN 1045 (1988)), -1 either (the
// fatigue of DIN 1045-1 and EN 1992, types without design).
int limit_state_of_type(int32_t type)
{
    switch (type) {
    case 1: case 31: case 41: case 11: case 211: return 0;
    case 2: case 3: case 32: case 42: case 34: case 44: case 35: case 45: return 1;
    default: return -1;
    }
}

// A check whose rule group generates the collectives of the other limit
// state designs with them as they are (an ultimate check with characteristic
// or frequent collectives gives far too little steel): warned once per group
// in the validating read.
constexpr int32_t kWarnLimitState = 5019;

void warn_limit_state(Reader& r, int32_t N, int32_t type, int32_t G, int32_t s2)
{
    if (!(r.flags & NW_LESEN_VORAB) || (s2 != 0 && s2 != 1)) return;
    const int state = limit_state_of_type(type);
    if (state < 0 || state == s2) return;
    static const char* const kState[2] = {"der Tragfähigkeit", "der Gebrauchstauglichkeit"};
    Write_Nachweis_Error(kWarnLimitState, NW_ERROR_WARNING,
                         "Nachweis %d (Typ %d, Grenzzustand %s): Lastkollektivgruppe %d hat eine Regel des "
                         "Grenzzustands %s (s2 = %d); der Nachweis bemisst mit deren Lastkollektiven. Für diesen "
                         "Nachweis ist s2 = %d. Abschnitt %s, Zeile %d.",
                         N, type, kState[state], G, kState[s2], s2, state, r.key, Section_Line_Number(r.f));
}

// A combination factor psi above 1 of an own factor row: no code has one.
// Warned once per run, as a factor above kFactorHigh is.
void warn_psi(Reader& r, const char* item, const double (&v)[4])
{
    static const char* const kPsi[2] = {"psi_führend", "psi_begleitend"};
    if (r.psi_warned || !(r.flags & NW_LESEN_VORAB)) return;
    for (int k = 0; k < 2; ++k) {
        if (!(v[k] > 1.0)) continue;
        r.psi_warned = true;
        Write_Nachweis_Error(kWarnFactorHigh, NW_ERROR_WARNING,
                             "%s: Kombinationsbeiwert %s = %g liegt über 1 (Kombinationsbeiwerte liegen zwischen 0 "
                             "und 1). Abschnitt %s, Zeile %d.",
                             item, kPsi[k], v[k], r.key, Section_Line_Number(r.f));
        return;
    }
}

// A field of a rule that cannot be read: the message names the group, the
// field expected and, with the line, the text found (or the end of the
// file); 2, the answer of a rule said to be wrong.
int incomplete(Reader& r, int32_t N, int32_t G, const std::string& expected)
{
    fail(r, true, "Lesefehler: Nachweis %d: Lastkollektivgruppe %d: %s.", N, G, expected.c_str());
    return 2;
}

// The first line of a rule: version, count, number of rule lines, s1 to s3,
// w1 to w4 and, from version 4 on, w5, all on one line. The version says how
// many values follow, so a version that does not match the line would shift
// every later part of the rule: said with what is wrong. 0 when read, 2
// after a message (also of a field that cannot be read).
int read_rule_head(Reader& r, const Nachweis* check, int32_t G, int32_t (&head)[11])
{
    const int32_t N = check->header.id;
    RuleHead h;
    r.last.result = SECTION_FIELD_OK;
    const int got = Read_Rule_Head(r.f, &h, &r.last);
    for (int k = 0; k < 11; ++k) head[k] = h.v[k];
    const int32_t version = head[0];
    if (got == RULE_HEAD_FIELD)
        return incomplete(r, N, G, std::string("erste Zeile der Regel, ") + kRuleHeadFields[h.bad]);
    if (got == RULE_HEAD_VERSION) {
        fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: Version %d der Regel ist keine der Versionen 1 "
                       "bis 4 (die Regel dieses Programms hat Version 4).",
             N, G, version);
        return 2;
    }
    const int expected = Rule_Head_Values(version);
    const char* const fields = Rule_Head_Value_Names(version);
    if (got == RULE_HEAD_COUNT) {
        fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: die erste Zeile der Regel hat %d Werte, Version "
                       "%d hat %d (%s)%s.",
             N, G, h.count, version, expected, fields,
             version < 4 && h.count == 11 ? "; mit w5 ist die Version 4 zu schreiben" : "");
        return 2;
    }
    warn_limit_state(r, N, check->type_number, G, head[4]);  // the stream stands on the first line
    // Behind the values only a remark behind "/" may stand (a field there
    // stands behind w5: the line of a version below 4 ends at w4 or at "/").
    std::string extra;
    if (!rest_blank(r, &extra)) {
        fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: \"%s\" steht hinter dem 11. Wert der ersten "
                       "Zeile der Regel (Version 4: %s).",
             N, G, extra.c_str(), fields);
        return 2;
    }
    return 0;
}

// What a rule line says that another line of the same rule contradicts, or
// that its kind cannot mean; "" when nothing. `seen` holds the lines read
// before, by kind and number.
std::string conflict_of_rule_line(const Reader& r, const int32_t (&v)[4], int32_t line,
                                  std::unordered_map<int64_t, std::pair<int32_t, std::array<int32_t, 4>>>& seen)
{
    char what[360] = "";
    if (v[0] == 1 && v[3] != 0) {
        std::snprintf(what, sizeof what,
                      "eine Einwirkungszeile hat keine Gruppierung (das vierte Feld ist 0; die Gruppierungen 1 bis 9 "
                      "binden Lastfälle und Imperfektionen)");
        return what;
    }
    if (v[0] == 1 && v[2] == 1) {
        const Einwirkung* a = Find_Einwirkung_Nummer(r.actions, v[1]);
        if (a && (a->kind < 2 || a->kind > 4)) {
            std::snprintf(what, sizeof what,
                          "Einwirkung %d der Art %d%s führt nie; die Einstellung 1 (darf führen) gilt nur für die "
                          "veränderlichen Einwirkungen (Arten 2, 3 und 4), sonst ist sie 0",
                          v[1], a->kind, a->kind == 1 ? " (ständig)" : "");
            return what;
        }
    }
    const int64_t key = int64_t(v[0]) * 4294967296LL + int64_t(uint32_t(v[1]));
    const auto at = seen.emplace(key, std::make_pair(line, std::array<int32_t, 4>{v[0], v[1], v[2], v[3]}));
    if (!at.second) {
        const std::array<int32_t, 4>& w = at.first->second.second;
        if (w[2] != v[2] || w[3] != v[3]) {
            static const char* const kWhat[4] = {"", "Einwirkung", "Lastfall", "Imperfektion"};
            std::snprintf(what, sizeof what,
                          "%s %d steht schon in der %d. Regelzeile \"%d %d %d %d\" mit anderer %s (jede Einwirkung, "
                          "jeder Lastfall und jede Imperfektion steht in höchstens einer Regelzeile)",
                          kWhat[v[0]], v[1], at.first->second.first, w[0], w[1], w[2], w[3],
                          v[0] == 1 ? "Einstellung" : "Einstellung oder Gruppierung");
        }
    }
    return what;
}

// What an own factor row (factor definition 2) names that the job does not
// hold, or a factor it cannot mean; "" when nothing. The rows are the b
// action rows, then the a load-case rows, then the c imperfection rows; k
// counts them from 0.
std::string fault_of_factor_row(const Reader& r, int64_t k, int32_t a, int32_t b, int32_t c, int32_t number,
                                const double (&v)[4])
{
    char what[360] = "";
    const char* order = "";
    char order_text[200];
    std::snprintf(order_text, sizeof order_text,
                  " (die Faktorzeilen nennen zuerst die %d Einwirkungen, dann die %d Lastfälle, dann die %d "
                  "Imperfektionen)",
                  b, a, c);
    order = order_text;
    if (k < b) {
        if (!Find_Einwirkung_Nummer(r.actions, number))
            std::snprintf(what, sizeof what, "Einwirkung %d existiert nicht%s%s", number, missing_note(r, true).c_str(),
                          order);
    } else if (k < int64_t(b) + a) {
        if (number >= IMPERFECTION_OFFSET || !Find_Lastfall_Nummer(r.actions, number))
            std::snprintf(what, sizeof what, "Lastfall %d existiert nicht%s%s", number, missing_note(r, false).c_str(),
                          order);
    } else if (number <= 0 || number > INT32_MAX - IMPERFECTION_OFFSET ||
               !Find_Lastfall_Nummer(r.actions, Make_Imperfection_Number(number))) {
        std::snprintf(what, sizeof what, "Imperfektion %d existiert nicht%s", number, order);
    }
    if (what[0]) return what;
    return negative_factor(v);
}

// The actions with load cases that take part in no collective of a rule
// group for a reason other than a factor 0 of their design situation (psi_2
// = 0 of wind in a quasi-permanent rule, an accidental action in the
// persistent situation: not said): an imperfection action (EINWIRK flag bit
// 1), whose load cases only a check of second-order analysis takes, which
// this program does not design; with own factors (d = 2) an action whose
// row (e = 1), or every one of whose load cases' rows (e = 2), is not
// defined. Warned in the validating read, naming the check, the group and
// the action, and the line of the group's head (at).
constexpr int32_t kWarnActionLeftOut = 5025;

struct OwnRows {
    bool own = false;       // d = 2
    bool per_case = false;  // e = 2: the load cases take their own rows
    std::unordered_set<int32_t> actions, cases;  // the numbers of the defined rows
};

void warn_actions_left_out(Reader& r, int32_t N, int32_t G, long at, const OwnRows& rows)
{
    for (int i = 0; i < Get_Einwirkung_Anzahl(r.actions); ++i) {
        const Einwirkung* a = Get_Einwirkung(r.actions, i);
        const int n = a ? Get_Lastfall_Anzahl(a) : 0;
        if (n == 0) continue;
        const char* why = nullptr;
        if (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) {
            why = "sie ist als Imperfektion gekennzeichnet (EINWIRK, Kennung Bit 1), und Imperfektionen setzt nur ein "
                  "Nachweis nach Theorie II. Ordnung an";
        } else if (rows.own && !rows.per_case && !rows.actions.count(a->header.id)) {
            why = "ihre eigene Faktorzeile ist nicht definiert (zweites Feld 0, oder die Zeile fehlt)";
        } else if (rows.own && rows.per_case) {
            bool defined = false;
            for (int k = 0; k < n && !defined; ++k) {
                const Lastfall* lc = Get_Lastfall(a, k);
                defined = lc && rows.cases.count(lc->header.id);
            }
            if (!defined)
                why = "keiner ihrer Lastfälle hat eine definierte eigene Faktorzeile (die Lastfälle nehmen ihre "
                      "eigenen Zeilen, e = 2)";
        }
        if (!why) continue;
        Write_Nachweis_Error(kWarnActionLeftOut, NW_ERROR_WARNING,
                             "Nachweis %d: Lastkollektivgruppe %d: die Einwirkung %d '%s' wirkt in keinem "
                             "Lastkollektiv der Gruppe: %s. Abschnitt %s, Zeile %d.",
                             N, G, a->header.id, a->header.name ? a->header.name : "", why, r.key,
                             Whole_Field_Line(r.f, at));
    }
}

// Own factor rows behind a factor line of the standard factors (d = 1) are
// read and passed over: the generation takes the factors of the rule's
// design situation, not the rows (a liquid given gamma 1.5 there takes
// 1.35). The checks editor writes rows only with d = 2 (with d = 1 it keeps
// none), so rows there are typed or left from an own definition: warned in
// the validating read, naming the group and the factor line (the stream on
// it).
constexpr int32_t kWarnRowsUnused = 5031;

void warn_rows_unused(Reader& r, int32_t N, int32_t G, const int32_t (&counts)[5])
{
    const int64_t rows = int64_t(std::max(counts[0], 0)) + std::max(counts[1], 0) + std::max(counts[4], 0);
    if (!(r.flags & NW_LESEN_VORAB) || rows == 0) return;
    Write_Nachweis_Error(kWarnRowsUnused, NW_ERROR_WARNING,
                         "Nachweis %d: Lastkollektivgruppe %d: Zeile der Faktoren \"%d %d %d %d %d\": mit d = %d "
                         "(Standardfaktoren) bleiben die %lld eigenen Faktorzeilen der Regel ohne Wirkung; die "
                         "Lastkollektive erhalten die Beiwerte der Bemessungssituation e = %d (eigene Faktoren gelten "
                         "nur mit d = 2). Abschnitt %s, Zeile %d.",
                         N, G, counts[0], counts[1], counts[2], counts[3], counts[4], counts[2],
                         static_cast<long long>(rows), counts[3], r.key, Section_Line_Number(r.f));
}

// Passes over the text of a generation rule and checks what the generator
// would take without a word: 0 when read, 2 after the message of a field
// that cannot be read (naming what was expected and what was found), of a
// rule line or factor row that names nothing or contradicts another, or of
// a first line that does not match its version.
// check: the check, G: the group, at: a place on the line of its head.
int skip_rule_text(Reader& r, const Nachweis* check, int32_t G, long at)
{
    const int32_t N = check->header.id;
    int32_t head[11];
    const int got = read_rule_head(r, check, G, head);
    if (got != 0) return got;
    const int32_t version = head[0];
    // Single fields against the domain table: the head's count of rule
    // lines and its switches w3 and w4.
    if (version == 4) {
        const std::string outside =
            rule_field_outside({{"rule.lines", head[2]}, {"rule.w3", head[8]}, {"rule.w4", head[9]}});
        if (!outside.empty()) {
            fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: Kopf der Regel: %s.", N, G, outside.c_str());
            return 2;
        }
    }
    // The rest as the design step reads it, each item checked as soon as it
    // is read (the stream on its line for the message).
    struct RuleCheck : RuleBodyVisitor {
        Reader& r;
        const int32_t N, G, version;
        std::unordered_map<int64_t, std::pair<int32_t, std::array<int32_t, 4>>> seen;
        OwnRows rows;
        NamedOnce rows_named{"Faktorzeile"};
        int32_t a = 0, b = 0, c = 0;
        bool own = false;
        RuleCheck(Reader& reader, int32_t n, int32_t g, int32_t v) : r(reader), N(n), G(g), version(v) {}
        bool rule_line(int32_t line, int32_t, const int32_t (&v)[4]) override
        {
            std::string fault = unknown_of_rule_line(r, v);
            if (fault.empty() && v[0] == 1) fault = rule_field_outside({{"rule.action_setting", v[2]}});
            if (fault.empty() && v[0] == 2)
                fault = rule_field_outside({{"rule.case_setting", v[2]}, {"rule.grouping", v[3]}});
            if (fault.empty() && v[0] == 3)
                fault = rule_field_outside({{"rule.imperfection_setting", v[2]}, {"rule.grouping", v[3]}});
            if (fault.empty()) fault = conflict_of_rule_line(r, v, line, seen);
            if (fault.empty()) return true;
            fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: %d. Regelzeile \"%d %d %d %d\": %s.", N, G,
                 line, v[0], v[1], v[2], v[3], fault.c_str());
            return false;
        }
        bool factor_counts(const int32_t (&counts)[5]) override
        {
            const int32_t d = counts[2], e = counts[3];
            if (version == 4) {
                // d, the factor definition, and e, whose meaning d decides.
                const std::string outside =
                    rule_field_outside({{"rule.definition", d}, {d == 2 ? "rule.rows" : "rule.situation", e}});
                if (!outside.empty()) {
                    fail(r, false,
                         "Fehler: Nachweis %d: Lastkollektivgruppe %d: Zeile der Faktoren \"%d %d %d %d %d\": %s.", N,
                         G, counts[0], counts[1], d, e, counts[4], outside.c_str());
                    return false;
                }
            }
            a = counts[0] > 0 ? counts[0] : 0;
            b = counts[1] > 0 ? counts[1] : 0;
            c = counts[4] > 0 ? counts[4] : 0;
            own = rows.own = d == 2;
            rows.per_case = e == 2;
            if (!own) warn_rows_unused(r, N, G, counts);
            return true;
        }
        bool factor_row(int64_t k, int64_t, int32_t number, int32_t defined, const double (&v)[4]) override
        {
            if (!own) return true;  // the rows are read only with own factors
            std::string fault = fault_of_factor_row(r, k, a, b, c, number, v);
            // The generator takes a row as defined whatever its switch but 0.
            if (fault.empty()) fault = rule_field_outside({{"rule.row_defined", defined}});
            char text[160];
            std::snprintf(text, sizeof text, "%d %d %g %g %g %g", number, defined, v[0], v[1], v[2], v[3]);
            if (!fault.empty()) {
                fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: %d. Faktorzeile \"%s\": %s.", N, G,
                     int(k + 1), text, fault.c_str());
                return false;
            }
            // Each of the three lists of rows names a thing once: the
            // generator takes the first row of a number.
            char group[80];
            std::snprintf(group, sizeof group, "Nachweis %d: Lastkollektivgruppe %d", N, G);
            const Named thing = {k < b ? NAMED_ACTION : k < int64_t(b) + a ? NAMED_CASE : NAMED_IMPERFECTION, number};
            if (!rows_named.add(r, group, thing, int32_t(k + 1), text, NamedOnce::PASSED_OVER)) return false;
            if (defined == 0) return true;
            if (k < b) rows.actions.insert(number);
            else if (k < int64_t(b) + a) rows.cases.insert(number);
            // A permanent action's own row (or one of its load cases') takes
            // the same check as its extremization line.
            const Einwirkung* owner = nullptr;
            if (k < b) owner = Find_Einwirkung_Nummer(r.actions, number);
            else if (k < int64_t(b) + a)
                if (const Lastfall* lc = Find_Lastfall_Nummer(r.actions, number)) owner = lc->action;
            if (scales_permanent_down(owner, v)) {
                char line[300];
                std::snprintf(line, sizeof line, "%s: %d. Faktorzeile \"%s\"", group, int(k + 1), text);
                if (!permanent_psi_below_one(r, line, v, owner)) return false;
            }
            char item[120];
            std::snprintf(item, sizeof item, "Nachweis %d: Lastkollektivgruppe %d, %d. Faktorzeile (%s %d)", N, G,
                          int(k + 1), k < b ? "Einwirkung" : k < int64_t(b) + a ? "Lastfall" : "Imperfektion", number);
            warn_factor(r, item, {v[0], v[1], v[2], v[3]});
            warn_psi(r, item, v);
            return true;
        }
    } visit(r, N, G, version);
    r.last.result = SECTION_FIELD_OK;
    std::string item;
    switch (Read_Rule_Body(r.f, version, head[2], visit, &r.last, &item)) {
    case RULE_BODY_FIELD: return incomplete(r, N, G, item);
    case RULE_BODY_STOPPED: return 2;
    default: break;
    }
    warn_actions_left_out(r, N, G, at, visit.rows);
    return 0;
}

// `numbers` holds the groups of the check read before, by number, with
// where each was read.
bool read_group(Reader& r, Nachweis* check, int32_t k, int32_t nG, int32_t* range,
                std::unordered_map<int32_t, long>& numbers)
{
    const int32_t N = check->header.id;
    int32_t G, unused, gtype;
    char name[NAME_SIZE];
    r.last.result = SECTION_FIELD_OK;
    HeadFault h;
    if (!num(r, &G)) h.field = "Gruppennummer";
    else if (!num(r, &unused)) h.field = "zweite Zahl des Gruppenkopfs";
    else if (!num(r, &gtype)) h.field = "Gruppentyp";
    if (h.field || !head_name(r.f, name, &h.name))
        return fail(r, h.field != nullptr, "Lesefehler: Nachweis %d: %d. Lastkollektivgruppe%s.", N, k,
                    fault_text(h, count_note("Kopf des Nachweises", "nG", nG)).c_str());
    // Two groups of one number would give two tables of one name, of which
    // a reader by number finds only the first: the second is refused.
    const long at = std::ftell(r.f);
    const auto seen = numbers.emplace(G, at);
    if (!seen.second) {
        int first_line = 0;
        if (seen.first->second >= 0 && std::fseek(r.f, seen.first->second, SEEK_SET) == 0) {
            first_line = Section_Line_Number(r.f);
            std::fseek(r.f, at, SEEK_SET);
        }
        return fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d steht zweimal im Nachweis, zuerst in Zeile "
                              "%d; die Nummer einer Lastkollektivgruppe kommt in einem Nachweis nur einmal vor.",
                    N, G, first_line);
    }
    if (!Check_Section_Line_End(r.f, &r.last))
        return fail(r, true, "Lesefehler: Nachweis %d: Lastkollektivgruppe %d.", N, G);
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(0, G, *range + 1, name, gtype, nullptr);
    if (g && !g->type && (r.flags & NW_LESEN_VORAB) &&
        Coded_Value_Allowed(Coded_Field("group.type"), gtype)) {
        // Before the analysis these group types are not installed: the group
        // is passed over with its data (and a rule group counted).
        Free_Lastkollektivgruppe(g);
        if (gtype == GRUPPENTYP_REGEL) ++g_rule_groups_passed_over;
        bool refused = false;  // said by the reader of the generated collectives
        const int skipped = gtype != GRUPPENTYP_GENERIERT            ? skip_rule_text(r, check, G, at)
                            : !skip_generated_text(r, N, G, &refused) ? 1
                            : refused                                 ? 2
                                                                      : 0;
        if (skipped == 1) fail(r, false, "Lesefehler: Nachweis %d: %d. Lastkollektivgruppe.", N, k);
        return skipped == 0;
    }
    if (g && !g->type && !Coded_Value_Allowed(Coded_Field("group.type"), gtype)) {
        // No group type of that number: the run knows the two of this
        // subsystem (a table that knows neither keeps the message below).
        // The message names the group's line.
        Free_Lastkollektivgruppe(g);
        if (at >= 0) std::fseek(r.f, at, SEEK_SET);
        return fail(r, false, "Fehler: Nachweis %d: Lastkollektivgruppe %d: %s (0 erzeugte Lastkollektive, 100 "
                              "Generierungsregel).",
                    N, G, Coded_Outside_Text(Coded_Field("group.type"), gtype).c_str());
    }
    if (!g || !g->type || !Add_Nachweis_Lastkollektivgruppe(check, g)) {
        Free_Lastkollektivgruppe(g);
        return fail(r, false, "Interner Fehler: Nachweis %d: Lastkollektivgruppe %d.", N, G);
    }
    g->check = check;
    if (g->type->read) {
        // The text gives the data: what the create entry made goes first.
        if (g->type_data && g->type->free) g->type->free(g->type_data, g->type);
        const std::string said = Last_Design_Read_Error();
        g->type_data = g->type->read(r.f, g, r.actions);
        if (!g->type_data) {
            // The refusal names the section, the line and the field, as the
            // check before the analysis names them.
            SectionField field = {};
            const char* item = gtype == GRUPPENTYP_REGEL ? Last_Rule_Read_Fault(&field) : nullptr;
            if (item) {
                r.last = field;
                return fail(r, field.result != SECTION_FIELD_OK, "Lesefehler: Nachweis %d: Lastkollektivgruppe %d: %s.",
                            N, G, item);
            }
            if (said == Last_Design_Read_Error())
                return fail(r, false, "Lesefehler: Nachweis %d: Lastkollektivgruppe %d: der Text der Gruppe (Typ %d) "
                                      "kann nicht gelesen werden.",
                            N, G, gtype);
            return false;  // the group type's reader has said why
        }
    }
    *range += Get_LastkollektivGruppe_Lk_Anzahl(g);
    return true;
}

// ---- Objects -------------------------------------------------------------------

bool kind_accepted(const Reader& r, int32_t kind)
{
    if (!r.kinds) return true;
    for (int i = 0; i < r.n_kinds; ++i)
        if (r.kinds[i] == kind) return true;
    return false;
}

bool read_objects(Reader& r, Nachweis* check, int32_t count)
{
    const int32_t N = check->header.id;
    Nachweisdaten* d = Get_Nachweisdaten(check);
    const CheckTypeRecord* rec = d ? d->param : nullptr;
    // Where each object (number and kind) was named: a member named twice
    // is mostly another member meant, which the check would then leave out
    // without a word.
    std::unordered_map<int64_t, long> named;
    for (int32_t i = 1; i <= count; ++i) {
        int32_t number;
        if (!num(r, &number)) return fail(r, true, "Lesefehler: Nachweis %d: %d. Nachweisobjekt.", N, i);
        const long at = std::ftell(r.f);
        // The object kind stands on the line of the member number, and
        // nothing behind it: a line cut to its number would pass as kind 0.
        int c;
        while ((c = std::fgetc(r.f)) == ' ' || c == '\t' || c == '\r') {}
        if (c != EOF) std::ungetc(c, r.f);
        if (c == '\n' || c == EOF)
            return fail(r, false, "Lesefehler: Nachweis %d: %d. Nachweisobjekt (Stab %d): die Objektart fehlt.", N, i,
                        number);
        int kind = 0;
        if (!num(r, &kind)) return fail(r, true, "Lesefehler: Nachweis %d: %d. Nachweisobjekt.", N, i);
        // The validating read of the input file knows the kinds the input
        // has (a member: -1 as the input is documented, 0 as the checks
        // editor writes the members' catalogue): a line of another kind
        // would be passed over and its member not designed, or a kind
        // miswritten would select nothing unseen. Said while the stream
        // still stands on the line.
        const CodedField& kinds = Coded_Field("check.object_kind");
        if ((r.flags & NW_LESEN_VORAB) && !Coded_Value_Allowed(kinds, kind))
            return fail(r, false, "Lesefehler: Nachweis %d: %d. Nachweisobjekt (Stab %d): %s.", N, i, number,
                        Coded_Outside_Text(kinds, kind).c_str());
        std::string extra;
        if (!rest_blank(r, &extra))
            return fail(r, false, "Lesefehler: Nachweis %d: %d. Nachweisobjekt (Stab %d): \"%s\" steht hinter der "
                                  "Objektart.",
                        N, i, number, extra.c_str());
        // Both kinds of a member name the same member.
        const int32_t same = Coded_Value_Allowed(kinds, kind) ? -1 : kind;
        const auto seen = named.emplace((int64_t(number) << 32) | uint32_t(same), at);
        if (!seen.second) {
            const int first = Whole_Field_Line(r.f, seen.first->second);
            if (at >= 0) std::fseek(r.f, at, SEEK_SET);  // the message names the second line
            return fail(r, false,
                        "Fehler: Nachweis %d: Stab %d steht zweimal als Nachweisobjekt (Art %d), zuerst in Zeile %d; "
                        "jeder Stab wird einmal genannt (ein anderer Stab gemeint?).",
                        N, number, kind, first);
        }
        if (!rec || !kind_accepted(r, kind)) continue;
        const int idx = Find_Nummer_Index(number, rec->member_numbers, rec->member_count);
        if (idx < 0 || idx >= d->object_count) {
            if (r.flags & NW_LESEN_VORAB) continue;  // the record holds no objects yet
            return fail(r, false, "Lesefehler: Nachweis %d: Nachweisobjekt %d existiert nicht.", N, number);
        }
        d->object_flags[idx] |= 1;
    }
    return true;
}

// ---- One check -----------------------------------------------------------------

// The key prefix of the check data of a type in the domain table (null for
// a type whose whole numbers select nothing in this program).
const char* check_data_prefix(int32_t type)
{
    switch (type) {
    case 31: case 41: return "check.k1";
    case 32: case 42: return "check.k2";
    case 33: case 43: return "check.k3";
    case 34: case 44: return "check.k4";
    case 35: case 45: return "check.k5";
    case 1: return "check.old";
    case 2: return "check.old2";
    case 3: return "check.old3";
    case 211: return "check.k211";
    default: return nullptr;
    }
}

// The whole numbers w0 to w6 of the check data against the domain table of
// the check's type: a value outside (a crack method 5, a switch -1) would
// be taken as another one. The message names the line of the numbers (at).
bool check_data_allowed(Reader& r, int32_t N, int32_t type, const int32_t* ints, int32_t m, long at)
{
    const char* prefix = check_data_prefix(type);
    if (!prefix || !ints) return true;
    for (int w = 0; w < 7 && w < m; ++w) {
        char id[32];
        std::snprintf(id, sizeof id, "%s.w%d", prefix, w);
        const CodedField* f = Find_Coded_Field(id);
        if (!f || Coded_Value_Allowed(*f, ints[w])) continue;
        const long here = std::ftell(r.f);
        if (at >= 0) std::fseek(r.f, at, SEEK_SET);
        fail(r, false, "Lesefehler: Nachweis %d (Typ %d): Nachweisdaten: %s.", N, type,
             Coded_Outside_Text(*f, ints[w]).c_str());
        if (here >= 0) std::fseek(r.f, here, SEEK_SET);
        return false;
    }
    return true;
}

// Reads the check whose number has been read; *out is the check (null on
// failure, after a message).
bool read_check(Reader& r, int32_t N, Nachweis** out)
{
    *out = nullptr;
    int32_t type, nE, nL, nO;
    char name[NAME_SIZE];
    r.last.result = SECTION_FIELD_OK;
    if (!num(r, &type)) return fail(r, true, "Lesefehler: Nachweis %d: Nachweistyp.", N);
    // A check type is a number from 1 on; which types a run designs is its
    // registry's affair (an unknown one gets the default record).
    if (type < 1) return fail(r, false, "Lesefehler: Nachweis %d: Nachweistyp %d ist keine ganze Zahl ab 1.", N, type);
    r.check_type = type;
    r.permanent_psi_warned = false;
    HeadFault h;
    if (!num(r, &nE)) h.field = "Anzahl der Extremierungen nE";
    else if (!num(r, &nL)) h.field = "Anzahl der Lastkollektive nL";
    else if (!num(r, &nO)) h.field = "Anzahl der Nachweisobjekte nO";
    bool number = false;
    if (h.field || !head_name(r.f, name, &h.name, &number)) {
        // A whole number where the name is due: mostly the head has a field
        // too many before its name.
        return fail(r, h.field != nullptr, "Lesefehler: Nachweis %d%s%s.", N, fault_text(h, "").c_str(),
                    number ? " (der Kopf hat vor dem Namen vier Zahlen: Nachweistyp, nE, nL, nO)" : "");
    }
    int nG = 0;
    if (!optional_int(r, &nG))
        return fail(r, true, "Lesefehler: Nachweis %d: Anzahl der Lastkollektivgruppen nG.", N);

    Nachweisdaten* d = New_Nachweisdaten(type, 10, 10, r.registry);
    if (!d) {
        return fail(r, false, "Interner Fehler: Nachweis %d.", N);
    }
    const CheckTypeRecord* rec = d->param;
    const bool second_range = rec && rec->layout && !rec->layout->get_lastkollektiv;
    int32_t* range = second_range ? &r.n.q : &r.n.p;
    const int32_t content = (nE > 0 ? NACHWEIS_HAT_EXTREMIERUNGEN : 0) | (nL > 0 ? NACHWEIS_HAT_LASTKOLLEKTIVE : 0) |
                            (nG > 0 ? NACHWEIS_HAT_GRUPPEN : 0);
    Nachweis* check = New_Nachweis(content, N, r.n.c + 1, name, d->type_number, d);
    if (!check) {
        Free_Nachweisdaten(d);
        return fail(r, false, "Interner Fehler: Nachweis %d.", N);
    }
    bool ok = true;
    long ints_at = -1;
    if (!Read_Section_Real_Line(r.f, d->reals, d->n, &r.last) ||
        (ints_at = std::ftell(r.f), !Read_Section_Int_Line(r.f, d->ints, d->m, &r.last)))
        ok = fail(r, true, "Lesefehler: Nachweis %d: Nachweisparameter.", N);
    if (ok) ok = check_data_allowed(r, N, type, d->ints, d->m, ints_at);
    for (int32_t i = 1; ok && i <= nE; ++i) ok = read_extremization(r, check, i, nE);
    if (ok && nE > 0) r.n.e += nE;
    for (int32_t j = 1; ok && j <= nL; ++j) ok = read_collective(r, check, j, nL, range);
    std::unordered_map<int32_t, long> groups;  // group number -> where it was read
    for (int32_t k = 1; ok && k <= nG; ++k) ok = read_group(r, check, k, nG, range, groups);
    ok = ok && read_objects(r, check, nO);
    if (ok && rec && (r.flags & NW_LESEN_ALLE_OBJEKTE)) Select_All_Nachweisobjekte(d);
    if (!ok) {
        free_check(check);
        return false;
    }
    *out = check;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

int Compare_Nummer(const void* key, const void* element)
{
    const int32_t a = *static_cast<const int32_t*>(key);
    const int32_t b = *static_cast<const int32_t*>(element);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Find_Nummer_Index(int32_t number, const int32_t* numbers, int n)
{
    if (!numbers || n < 1) return -1;
    const void* hit = std::bsearch(&number, numbers, static_cast<size_t>(n), sizeof(int32_t), Compare_Nummer);
    return hit ? static_cast<int>(static_cast<const int32_t*>(hit) - numbers) : -1;
}

void Free_Nachweisdaten_All(Nachweisgruppe* g)
{
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i) {
        Nachweis* n = Get_Nachweis(g, i);
        if (!n) continue;
        Free_Nachweisdaten(static_cast<Nachweisdaten*>(n->data));
        n->data = nullptr;
    }
}

int Select_All_Nachweisobjekte(Nachweisdaten* d)
{
    if (!d || !d->param) return 0;
    for (int32_t k = 0; k < d->object_count; ++k) d->object_flags[k] |= 1;
    return 1;
}

namespace {

int read_section(FILE* f, Einwirkungsgruppe* actions, Nachweisgruppe** checks, Nachweistyp_Registry registry,
                            const char* key, const int32_t* kinds, int n_kinds, void*, int32_t flags,
                            Nachweis_Filter filter, void* user)
{
    if (!checks) return 0;
    const bool keep = (flags & NW_LESEN_ANHAENGEN) != 0;
    if (!keep) {
        Free_Nachweisdaten_All(*checks);
        Free_Nachweisgruppe(*checks);
        *checks = nullptr;
    }
    if (!actions) {
        Report_Design_Read_Error("Unzulässige Einwirkungsgruppe");
        return 0;
    }
    if (!f) return 0;
    Nachweisgruppe* g = keep ? *checks : nullptr;
    const bool created = g == nullptr;
    if (created && !(g = New_Nachweisgruppe())) {
        Report_Design_Read_Error("Fehler beim Erzeugen der Nachweisgruppe");
        return 0;
    }
    if (!File_Find_Key_Line(f, key ? key : "#NACHWEISE", 1)) {
        *checks = g;
        Set_Aktuelle_Modelle(actions, g);
        return 1;
    }
    const long from = std::ftell(f);
    Reader r = {f, actions, registry, kinds, n_kinds, flags, {0, 0, UNTER_BASIS, 0, KOLLEKTIV_BASIS_2},
                key ? key : "#NACHWEISE", {}};
    bool ok = true;
    std::unordered_map<int32_t, long> numbers;   // check number -> where it was read
    for (int32_t i = 1;; ++i) {
        int32_t N;
        if (!num(r, &N)) {
            // The section does not end with the number 0, or a check number
            // cannot be read.
            if (r.last.result == SECTION_FIELD_END)
                fail(r, false, "Lesefehler: Die abschließende 0 fehlt.");
            else
                fail(r, true, "Lesefehler: Nummer des %d. Nachweises.", i);
            ok = false;
            break;
        }
        if (N == 0) {
            // The section ends with its 0, alone on its line and with nothing
            // behind it up to the next key line: a field there is a check (or
            // a line of one) that would be dropped unread, or a count that
            // does not match its lines.
            std::string extra;
            const bool alone = rest_blank(r, &extra);
            if (!alone) {
                r.last.result = SECTION_FIELD_LEFT;
                std::snprintf(r.last.text, sizeof r.last.text, "%s", extra.c_str());
            }
            if (!alone || !Check_Section_End(f, &r.last)) {
                fail(r, true, "Lesefehler: Felder hinter der abschließenden 0.");
                ok = false;
            } else
                Note_Section_Extent(f, from);
            break;
        }
        // Two checks of one number would give two tables of the same name,
        // and whoever reads the results by number reaches only the first:
        // the second is refused, naming both lines.
        const long at = std::ftell(f);
        const auto seen = numbers.emplace(N, at);
        if (!seen.second) {
            int first_line = 0;
            if (seen.first->second >= 0 && std::fseek(f, seen.first->second, SEEK_SET) == 0) {
                first_line = Section_Line_Number(f);
                std::fseek(f, at, SEEK_SET);
            }
            fail(r, false, "Fehler: Nachweis %d steht zweimal im Abschnitt, zuerst in Zeile %d; die Nummer eines "
                           "Nachweises kommt nur einmal vor.", N, first_line);
            ok = false;
            break;
        }
        const Counters before = r.n;
        Nachweis* check = nullptr;
        if (!read_check(r, N, &check)) {
            ok = false;
            break;
        }
        if (filter && !filter(Get_Nachweis_Typnummer(check), user)) {
            free_check(check);
            r.n = before;
            continue;
        }
        if (!Add_Nachweis(g, check)) {
            free_check(check);
            fail(r, false, "Interner Fehler: Nachweis %d.", N);
            ok = false;
            break;
        }
        ++r.n.c;
    }
    if (!ok) {
        if (created) {
            Free_Nachweisdaten_All(g);
            Free_Nachweisgruppe(g);
        }
        return 0;
    }
    *checks = g;
    Set_Aktuelle_Modelle(actions, g);
    return 1;
}

}  // namespace

int Read_Nachweise_Filtered(FILE* f, Einwirkungsgruppe* actions, Nachweisgruppe** checks, Nachweistyp_Registry registry,
                            const char* key, const int32_t* kinds, int n_kinds, void* unused, int32_t flags,
                            Nachweis_Filter filter, void* user)
{
    // The design run's read knows the group types of this subsystem: while
    // the default table is active, the group lookup answers them for the
    // duration of the read.  The validating read before the analysis keeps
    // the table (its groups are passed over).
    const NachweistypTabelle saved = Get_Nachweistyp_Tabelle_Aktiv();
    const bool is_default = saved.nachweisgruppe == Nachweisgruppe_Typ_Default &&
                            saved.nachweis == Nachweis_Typ_Default &&
                            saved.lastkollektivgruppe == LastkollektivGruppe_Typ_Default;
    const bool switch_table = is_default && !(flags & NW_LESEN_VORAB);
    if (switch_table) {
        const NachweistypTabelle t = {Nachweisgruppe_Typ_Default, Nachweis_Typ_Default, Get_LastkollektivGruppe_Typ};
        Set_Nachweistyp_Tabelle_Aktiv(&t);
    }
    g_rule_groups_passed_over = 0;
    const int r = read_section(f, actions, checks, registry, key, kinds, n_kinds, unused, flags, filter, user);
    if (switch_table) Set_Nachweistyp_Tabelle_Aktiv(&saved);
    return r;
}

int Nachweise_Regelgruppen_Vorab() { return g_rule_groups_passed_over; }


int Read_Nachweise(FILE* f, Einwirkungsgruppe* actions, Nachweisgruppe** checks, Nachweistyp_Registry registry,
                   const char* key, const int32_t* kinds, int n_kinds, void* unused, int32_t flags)
{
    return Read_Nachweise_Filtered(f, actions, checks, registry, key, kinds, n_kinds, unused, flags, nullptr, nullptr);
}

int Read_Einwirkungen_Nachweise(FILE* f, Einwirkungsgruppe** actions, Nachweisgruppe** checks,
                                Nachweistyp_Registry registry)
{
    if (!actions || !checks) return 0;
    Einwirkungsgruppe* a = nullptr;
    Nachweisgruppe* g = nullptr;
    if (!Read_Einwirkungen(f, &a) || !Read_Nachweise(f, a, &g, registry, "#NACHWEISE", nullptr, 0, nullptr, 0)) {
        Free_Nachweisdaten_All(g);
        Free_Nachweisgruppe(g);
        Free_Einwirkungsgruppe(a);
        return 0;
    }
    Free_Nachweisdaten_All(*checks);
    Free_Nachweisgruppe(*checks);
    Free_Einwirkungsgruppe(*actions);
    *actions = a;
    *checks = g;
    return 1;
}

int Read_Nachweise_Kind(const NachweiseKindArgs* a)
{
    if (!a) return 0;
    return Read_Nachweise(a->stream, a->actions, a->checks, a->registry, a->key, &a->kind, 1, nullptr, a->flags);
}

int Read_Nachweise_Kind_Filtered(const NachweiseKindArgs* a)
{
    if (!a) return 0;
    return Read_Nachweise_Filtered(a->stream, a->actions, a->checks, a->registry, a->key, &a->kind, 1, nullptr,
                                   a->flags, a->filter, a->user);
}
