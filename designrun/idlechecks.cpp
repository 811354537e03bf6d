// Checks that check nothing (see idlechecks.h).
#include "designrun/idlechecks.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/codedfields.h"
#include "design/designdata.h"
#include "design/nodedata.h"
#include "design/nwerror.h"

namespace {

// Warns of checks whose settings or load states leave nothing to verify. Report_Idle_Checks
// empties the shared list g_fatigue and judges the switches of the check data; Note_Fatigue_States
// then gathers, station by station, what the load states of a fatigue check showed;
// Report_Fatigue_Without_Range evaluates the list and empties it again. They must run in that
// order, because the first discards earlier notes and the last relies on flags set by the other
// two.
constexpr int32_t kShellKind = 2;  // design kind of a reinforced-concrete shell element

// What the stations showed of one fatigue check.
struct FatigueStates {
    int32_t check;
    bool stations = false;  // designed at a station
    bool two = false;       // two load states at a station
    bool differ = false;    // two of them differ in a force there
    bool said = false;      // its switches were said already
};

std::vector<FatigueStates> g_fatigue;

// Searches the list and appends an entry with all flags false when the check is new. The reference
// points into the vector, so it holds only until a later call appends another entry.
FatigueStates& fatigue_of(int32_t check)
{
    for (FatigueStates& f : g_fatigue)
        if (f.check == check) return f;
    g_fatigue.push_back({check});
    return g_fatigue.back();
}

// Norm family of the domain table's positions: 0 DIN 1045-1, 1 EN 1992-1-1;
// -1 for the old DIN 1045, whose check data have no such switches.
int family_of(int32_t type)
{
    if (type >= 31 && type <= 35) return 0;
    if (type >= 41 && type <= 45) return 1;
    return -1;
}

// Switch number k of the check data, counted from 0. A missing record, a missing array or a k
// beyond the stored count reads as 0, so a short record counts as switched off.
int32_t word(const Nachweisdaten* d, int k) { return d && d->ints && k < d->m ? d->ints[k] : 0; }

// The members of the check with a shell block, and how many of them have
// no restraint (3 or 13) at the family's position; the numbers of those
// with none, up to a few.
struct Restraints {
    int shells = 0;
    int none = 0;
    std::string numbers;
};

Restraints restraints_of(const Nachweisdaten* d, int family)
{
    Restraints r;
    const DesignDataStore* store = Get_Design_Data_Store();
    const CheckTypeRecord* rec = d ? d->param : nullptr;
    // Without this data nothing can be judged; the shell count stays 0 and Report_Idle_Checks then
    // gives no warning.
    if (!store || !store->loaded || !rec || !d->object_flags) return r;
    const int pos = Coded_Position(Coded_Field("rc.restraint"), family);
    // Flags and member numbers run in parallel but carry counts of their own, so k must stay below
    // both.
    for (int32_t k = 0; k < d->object_count && k < rec->member_count; ++k) {
        if (!(d->object_flags[k] & 1)) continue;
        const BeamBemProps* m = Find_BeamBem_Props(store->members, rec->member_numbers[k], nullptr);
        if (!m || m->design_kind != kShellKind) continue;
        ++r.shells;
        // Coded positions count from 1, hence pos - 1. A position outside the parameter block
        // reads as 0, which is neither 3 nor 13, so in doubt the member counts as restrained and
        // the warning is withheld.
        const int v = m->params.ints && pos >= 1 && pos <= m->params.nInt ? m->params.ints[pos - 1] : 0;
        if (v != 3 && v != 13) continue;
        // The first five numbers are listed, the sixth member adds only the dots and later ones
        // are just counted, which keeps the text short enough for the caller's fixed buffer.
        if (++r.none <= 5) r.numbers += (r.none > 1 ? ", " : "") + std::to_string(m->number);
        else if (r.none == 6) r.numbers += ", ...";
    }
    return r;
}

void warn(int32_t check, int32_t type, const std::string& why)
{
    // The finished text is passed as an argument of "%s", so a percent sign in it is not taken for
    // a conversion.
    Write_Nachweis_Error(IDLE_CHECK_WARNING, NW_ERROR_WARNING, "%s", Idle_Check_Text(check, type, why.c_str()).c_str());
}

}  // namespace

std::string Idle_Check_Text(int32_t check, int32_t type, const char* why)
{
    char head[80];
    // Two numbers of 11 characters each make a head of 40 characters at most, well within the
    // buffer.
    std::snprintf(head, sizeof head, "Nachweis %d (Typ %d): ", check, type);
    return head + std::string(why ? why : "");
}

void Report_Idle_Checks(const Nachweisgruppe* checks)
{
    g_fatigue.clear();
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* check = Get_Nachweis(checks, i);
        if (!check) continue;
        const int32_t type = Get_Nachweis_Typnummer(check);
        const int family = family_of(type);
        const Nachweisdaten* d = Get_Nachweisdaten(check);
        if (family < 0 || !d) continue;
        const int32_t id = check->header.id;
        // The last digit gives the kind of check in both families: 32 and 42 are crack checks, 33
        // and 43 fatigue checks, 34 and 44 stress checks.
        const int kind = type % 10;
        if (kind == 3 && word(d, 1) == 0 && word(d, 2) == 0) {
            warn(id, type,
                 "w1 (Ermüdung der Bewehrung) und w2 (Ermüdung des Betons) der Nachweisdaten sind 0: der "
                 "Ermüdungsnachweis prüft an keiner Stelle etwas, seine Schwingbreiten bleiben 0. Für den Nachweis "
                 "w1 oder w2 auf 1 setzen.");
            // Keeps Report_Fatigue_Without_Range from warning of the same check a second time.
            fatigue_of(id).said = true;
        }
        if (kind == 4 && word(d, 0) == 0 && word(d, 1) == 0)
            warn(id, type,
                 "w0 (Betonspannung) und w1 (Stahlspannung) der Nachweisdaten sind 0: der Spannungsnachweis prüft "
                 "an keiner Stelle etwas, seine Spannungen bleiben 0. Für den Nachweis w0 oder w1 auf 1 setzen.");
        if (kind != 2) continue;
        // Method 0 (limitation of the steel strain) forms no minimum
        // reinforcement for restraint: w2 asks for one in vain.
        if (word(d, 0) == 0 && word(d, 2) != 0) {
            std::string why =
                "das Rissverfahren 0 (w0, Begrenzung der Stahldehnung) bildet keine Mindestbewehrung für Zwang: w2 "
                "(Mindestbewehrung für Zwang) = 1 prüft an keiner Stelle etwas, die Mindestbewehrung für Zwang bleibt 0.";
            // With w3 also 0 the whole crack check is idle; with w3 set only its restraint part
            // is, so this sentence is left out.
            if (word(d, 3) == 0)
                why += " Mit w3 (Rissbreite unter den Lasten) = 0 prüft der Rissnachweis an keiner Stelle etwas, seine "
                       "Spalten bleiben 0.";
            why += " Für die Mindestbewehrung für Zwang ein Rissverfahren 1 bis 4 (w0) wählen.";
            warn(id, type, why);
            continue;
        }
        // With w3 set the crack width under the loads is checked, so the check has work whatever
        // w2 says.
        if (word(d, 3) != 0) continue;
        if (word(d, 2) == 0) {
            warn(id, type,
                 "w2 (Mindestbewehrung für Zwang) und w3 (Rissbreite unter den Lasten) der Nachweisdaten sind 0: der "
                 "Rissnachweis prüft an keiner Stelle etwas, seine Spalten bleiben 0 (Nachweisdaten eines anderen "
                 "Nachweistyps, z. B. 42 statt 41?). Für den Nachweis w2 oder w3 auf 1 setzen.");
            continue;
        }
        const Restraints r = restraints_of(d, family);
        // One restrained shell is enough to give the check work: of three shells with two
        // unrestrained, r.none is 2 and no warning follows.
        if (r.shells == 0 || r.none < r.shells) continue;
        char why[400];
        std::snprintf(why, sizeof why,
                      "der Rissnachweis prüft nur die Mindestbewehrung für Zwang (w2 = 1, w3 = 0), aber %s %s hat "
                      "keinen Zwang (3 oder 13 an Stelle %d der ganzen Zahlen): der Nachweis prüft an keiner Stelle "
                      "etwas, seine Spalten bleiben 0. Den Zwang des Stabes angeben oder w3 auf 1 setzen.",
                      r.none == 1 ? "der Stab" : "jeder der Stäbe", r.numbers.c_str(),
                      Coded_Position(Coded_Field("rc.restraint"), family));
        warn(id, type, why);
    }
}

void Note_Fatigue_States(int32_t check, int32_t type, const NachweisNodeData* list)
{
    if (type != 3 && type != 33 && type != 43) return;
    if (!list || !list->items) return;
    FatigueStates& f = fatigue_of(check);
    f.stations = true;
    // A difference at one station settles the matter for the whole check, so later stations need
    // no comparison.
    if (f.differ) return;
    const double* first = nullptr;
    for (int32_t e = 0; e < list->n_items; ++e) {
        const NodeDataItem& it = list->items[e];
        // Inactive items and items without forces are no load states; the first one left becomes
        // the reference for the others.
        if (!it.flags || !it.flags[0] || !it.lf) continue;
        if (!first) {
            first = it.lf;
            continue;
        }
        f.two = true;
        for (int32_t c = 0; c < list->n_lf && !f.differ; ++c) {
            const double a = first[c], b = it.lf[c];
            // The tolerance is absolute near zero and relative for large forces: 1e-9 around 0,
            // about 1e-6 around 1000. Rounding noise therefore does not pass for a stress range.
            f.differ = std::fabs(a - b) > 1e-9 * (1.0 + std::fmax(std::fabs(a), std::fabs(b)));
        }
        if (f.differ) return;
    }
}

void Report_Fatigue_Without_Range(const Nachweisgruppe* checks)
{
    for (const FatigueStates& f : g_fatigue) {
        // A check that reached no station has shown nothing about its load states, so it is passed
        // over as well.
        if (!f.stations || f.differ || f.said) continue;
        const Nachweis* check = Find_Nachweis(checks, f.check);
        const int32_t type = check ? Get_Nachweis_Typnummer(check) : 0;
        warn(f.check, type,
             f.two ? "seine Lastzustände (die Kombinationen des Nachweises) sind an jeder Stelle gleich: der "
                     "Ermüdungsnachweis findet keine Schwingbreite, sie bleiben 0. Zwei verschiedene Lastzustände "
                     "angeben (eine Extremierung oder Lastkollektive mit verschiedenen Lasten)."
                   : "er hat an jeder Stelle nur einen Lastzustand (eine Kombination): der Ermüdungsnachweis findet "
                     "keine Schwingbreite, sie bleiben 0. Eine Extremierung oder mindestens zwei Lastkollektive "
                     "angeben.");
    }
    g_fatigue.clear();
}
