// Scheme generators of the load-structuring wizard (see the header).
#include "editors/einw_generate.h"

#include "editors/einw_model.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Upper limit of one count. Counts multiply where loops are nested, so a girder-and-span scheme
// can still create far more records than this.
const int kMaxCount = 999;

// Objects a page count creates: ceil(c) for c > 0, none for c <= 0 or no
// number at all, at most what a page field holds.
int count_of(double c)
{
    // The negated comparison also catches NaN, because every comparison with NaN is false; a plain
    // c <= 0 test would let it through to the cast.
    if (!(c > 0))
        return 0;
    // The limit is tested before the cast, since converting an infinite or too large double to int
    // is undefined. For example 2.5 gives 3, 0.1 gives 1, and 998.2 gives 999.
    return c >= kMaxCount ? kMaxCount : (int)std::ceil(c);
}

// Lanes, tracks and runways: the pages keep nine entries of each.
int entries_of(double c) { return std::min(count_of(c), EINW_PAGE_ENTRIES); }

// Returned by value, so the text of a temporary lives until the end of the full expression that
// uses it. Calls like g.load_case(name(...).text, f) rely on this; keeping the text pointer beyond
// the statement would leave it dangling.
struct Name {
    char text[64];
};

// The attribute lets the compiler check literal formats against their arguments. Formats that
// arrive as parameters, such as the case patterns of the helpers below, escape that check, so
// their number of %d must be matched by hand.
__attribute__((format(printf, 1, 2))) Name name(const char* format, ...)
{
    Name n;
    va_list ap;
    va_start(ap, format);
    // Cuts the result to 63 bytes plus the terminator, so a longer name is shortened and never
    // overruns the buffer.
    std::vsnprintf(n.text, sizeof n.text, format, ap);
    va_end(ap);
    return n;
}

// One generation: the running numbers, the group counter, the action being
// built, and whether a creation has failed (then nothing more is created).
class Generation {
public:
    // Must run before the first record is created, because it reads the highest numbers already in
    // the lists. With a highest action number of 7 the next action gets 8; the lower bound of 0
    // makes the numbering start at 1 when there is nothing positive to continue from.
    Generation() : m_(Einw_Model())
    {
        // Resetting only on an empty list keeps new ids from colliding with those of existing
        // records.
        if (m_.actions.count == 0)
            m_.action_ids = 0;
        if (m_.load_cases.count == 0)
            m_.load_case_ids = 0;
        next_action_ = std::max(Einw_HighestNumber(m_.actions), 0) + 1;
        next_load_case_ = std::max(Einw_HighestNumber(m_.load_cases), 0) + 1;
        next_imperfection_ = std::max(Einw_HighestNumber(m_.imperfections), 0) + 1;
    }

    // The loops test this to stop early. Missing a test does no harm to the model, because the
    // creating methods themselves refuse to work after a failure.
    bool ok() const { return !failed_; }

    // Besides creating the action, this makes it the current one: folders and load cases created
    // afterwards are attached to it. An action therefore has to be opened before its contents, and
    // one action's contents must be complete before the next is opened.
    ActionEntry* action(const char* text, int kind, int type)
    {
        // After a failure the creation function is not called again, so its message box does not
        // appear once more for each remaining record.
        ActionEntry* a = failed_ ? nullptr : Einw_NewAction();
        if (!a) {
            failed_ = true;
            current_ = nullptr;
            return nullptr;
        }
        // The id counter holds the last id given and is incremented first, while next_action_
        // holds the next free number and is incremented afterwards. On an empty list both give 1
        // for the first action.
        a->id = ++m_.action_ids;
        a->number = next_action_++;
        Einw_SetName(a->name, EINW_ACTION_NAME, text);
        a->kind = kind;
        a->type = type;
        a->tree_state = 2;
        current_ = a;
        return a;
    }

    // A null parent puts the folder directly under the current action. The action is stored in
    // nested folders too, so it can be read without walking up the parents. A null result means
    // failure, and passing it on as a parent or folder is harmless because nothing more is created
    // then.
    FolderEntry* folder(const char* text, int kind, int bridge_type, FolderEntry* parent = nullptr)
    {
        FolderEntry* f = failed_ ? nullptr : Einw_NewFolder();
        if (!f) {
            failed_ = true;
            return nullptr;
        }
        Einw_SetName(f->name, EINW_FOLDER_NAME, text);
        f->kind = kind;
        f->bridge_type = bridge_type;
        f->tree_state = 2;
        f->parent = parent;
        f->action = current_;
        return f;
    }

    // Without a folder the load case hangs directly in the current action. Type 1 is the additive
    // default; type 2 makes it alternative within the given group, and the callers pass group 1
    // with type 1 as well.
    LoadCaseEntry* load_case(const char* text, FolderEntry* folder = nullptr, int type = 1, int group = 1)
    {
        LoadCaseEntry* lc = failed_ ? nullptr : Einw_NewLoadCase();
        if (!lc) {
            failed_ = true;
            return nullptr;
        }
        lc->id = ++m_.load_case_ids;
        lc->number = next_load_case_++;
        Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, text);
        lc->folder = folder;
        lc->action = current_;
        lc->type = type;
        lc->alt_group = group;
        // Comes last, when number, name, folder, action and type of the record are already set.
        Einw_RefreshTexts(lc);
        return lc;
    }

    // Opens the next alternative group under the name; answers its number.
    int open_group(const char* text)
    {
        // The limit keeps the index into the group names within the array, however many groups are
        // asked for.
        groups_ = std::min(groups_ + 1, EINW_ALT_GROUPS);
        // Group numbers count from 1 and the array from 0. Writing starts at the fourth character,
        // so the first three characters of the entry stay as they are.
        Einw_SetName(m_.alt_group_names[groups_ - 1] + 3, EINW_ALT_GROUP_NAME, text);
        return groups_;
    }

    // Names count from 1 in each generation, while numbers continue the list. With a highest
    // number of 4, a count of 1.5 creates "Imperfektion (1)" and "Imperfektion (2)" with the
    // numbers 5 and 6.
    void imperfections(double count)
    {
        const int n = count_of(count);
        for (int k = 1; k <= n && !failed_; ++k) {
            ImperfectionEntry* im = Einw_NewImperfection();
            if (!im) {
                failed_ = true;
                return;
            }
            im->id = ++m_.imperfection_ids;
            im->number = next_imperfection_++;
            Einw_SetName(im->name, EINW_LOAD_CASE_NAME, name("Imperfektion (%d)", k).text);
            im->type = 1;
            // The zero count and the null pointer belong together: the record starts without any
            // pairs.
            im->pair_count = 0;
            im->pairs = nullptr;
            im->mode_parameter = 1;
            im->eigenform = 1;
            im->eccentricity = 0.0;
            im->creep_coefficient = 2.5;
            Einw_RefreshTexts(im);
        }
    }

    // Closes each generator. The norm type is set even after a failure, and the records created up
    // to then stay in the structure; nothing is rolled back.
    int finish(int norm_type)
    {
        m_.norm_type = norm_type;
        return failed_ ? 0 : 1;
    }

private:
    // Refers to the process's structure itself and not to a copy, so each record is visible there
    // as soon as it is created.
    LoadStructure& m_;
    ActionEntry* current_ = nullptr;
    int next_action_ = 1;
    int next_load_case_ = 1;
    int next_imperfection_ = 1;
    // Counts only the groups opened by this generation, so each run begins again with the first
    // group name and overwrites it when it opens a group.
    int groups_ = 0;
    bool failed_ = false;
};

// An action with ceil(count) load cases "<cases>" (n), created when the
// count is above 0; with a group name the load cases are alternative in a
// newly opened group.
void block(Generation& g, double count, const char* action, int kind, int type, const char* cases,
           const char* group = nullptr)
{
    // The count is tested first, so an empty row creates no action and uses up no action number.
    if (!(count > 0) || !g.action(action, kind, type))
        return;
    // Opened only after the action exists, so a skipped block takes no group. With no roof loads
    // and alternative snow loads, snow gets the first group.
    const int alt = group ? g.open_group(group) : 0;
    const int n = count_of(count);
    // With a group the load cases get type 2 and that group's number, otherwise type 1 and group
    // 1. The pattern in cases must take exactly one %d.
    for (int k = 1; k <= n && g.ok(); ++k)
        g.load_case(name(cases, k).text, nullptr, alt ? 2 : 1, alt ? alt : 1);
}

// Vehicle lanes of the building page: one folder "Spur l" per lane
// (alternative or additive by the lane's switch) with the lane's load cases.
void lanes(Generation& g, double lanes, const double* counts, const int* alternative, const char* action,
           int type, const char* cases)
{
    if (!(lanes > 0) || !g.action(action, 2, type))
        return;
    // Cut to nine because counts and alternative have nine entries; a larger value would read past
    // their end.
    const int nl = entries_of(lanes);
    for (int l = 1; l <= nl && g.ok(); ++l) {
        // Folder kind 1 makes the lane's load cases alternative, 0 additive. The folder is created
        // even when the lane's count is 0 and then stays empty.
        FolderEntry* f = g.folder(name("Spur %d", l).text, alternative[l - 1] ? 1 : 0, 0);
        const int n = count_of(counts[l - 1]);
        for (int k = 1; k <= n && g.ok(); ++k)
            g.load_case(name(cases, l, k).text, f);
    }
}

// ---- Bridges --------------------------------------------------------------------------------------

enum class Residual { None, T1, T2 };
// W1 gives two footway cases per span, W2 two per main girder and span; None ignores the page's
// footway switch.
enum class Footway { None, W1, W2 };
// L1 and L2 both build road lanes, L1 with the Eurocode positions and L2 with the DIN ones. R
// builds tracks, and None adds neither.
enum class Traffic { None, L1, L2, R };

// One scheme's differences from the common bridge procedure. The generators at the end of the file
// fill it by position, so a field inserted or moved here must be followed in all six initialisers.
struct BridgeVariant {
    bool eurocode;
    const char* g1_case;  // the one load case of "G1", or null: "Eg (HT %d)" per main girder
    bool earth_pressure;  // the page has the switch
    bool four_prestress;  // the page has all four prestress switches (else the two bonded ones)
    Residual residual;
    const char* residual_folder;
    const char* residual_left;  // per main girder and span (T1)
    const char* residual_right;
    Footway footway;
    Traffic traffic;
};

// Bridge-specific folder (kind 2) of the given bridge type.
FolderEntry* bridge_folder(Generation& g, const char* text, int bridge_type, FolderEntry* parent = nullptr)
{
    return g.folder(text, 2, bridge_type, parent);
}

// Load cases "<cases>" (n) for n = 1 .. ceil(count) in the folder.
void numbered_cases(Generation& g, FolderEntry* f, double count, const char* cases)
{
    // Takes the unrounded page value and rounds it here. A count of 0 leaves the folder the caller
    // has just created empty.
    const int n = count_of(count);
    for (int k = 1; k <= n && g.ok(); ++k)
        g.load_case(name(cases, k).text, f);
}

// "HS%d (...) %d"-style cases with the lane or track first.
void numbered_cases(Generation& g, FolderEntry* f, double count, const char* cases, int first)
{
    // The extra argument first selects this overload. It goes into the first %d and the running
    // number into the second, so track 2 with three positions gives (2, 1), (2, 2), (2, 3).
    const int n = count_of(count);
    for (int k = 1; k <= n && g.ok(); ++k)
        g.load_case(name(cases, first, k).text, f);
}

void per_span(Generation& g, FolderEntry* f, int spans, const char* left, const char* right)
{
    // Two load cases per span, left before right: 2 spans give 4 load cases, numbered span by
    // span.
    for (int s = 1; s <= spans && g.ok(); ++s) {
        g.load_case(name(left, s).text, f);
        g.load_case(name(right, s).text, f);
    }
}

void per_girder_and_span(Generation& g, FolderEntry* f, int girders, int spans, const char* left, const char* right)
{
    // Spans run fastest: 2 girders and 3 spans give 2 * 3 * 2 = 12 load cases, with all those of
    // girder 1 first. Both patterns take the girder before the span.
    for (int h = 1; h <= girders && g.ok(); ++h)
        for (int s = 1; s <= spans && g.ok(); ++s) {
            g.load_case(name(left, h, s).text, f);
            g.load_case(name(right, h, s).text, f);
        }
}

// Lanes of the road bridges: "alternative Spuren" with one main lane per
// lane holding its area overloads, tandem (EC) or SLW (DIN) positions and,
// for the Eurocode, the LM3 vehicle positions.
void road_lanes(Generation& g, const EinwBridgePage& p, bool eurocode)
{
    // Created ahead of the loop as the common parent, so it exists even with 0 lanes. Below it
    // each lane is a folder of type 15, which holds its overloads (16) and vehicle positions (17,
    // and 20 for the Eurocode).
    FolderEntry* alternatives = bridge_folder(g, "alternative Spuren", 14);
    const int lanes = entries_of(p.lanes);
    const int spans = count_of(p.spans);
    for (int s = 1; s <= lanes && g.ok(); ++s) {
        FolderEntry* lane = bridge_folder(g, name("Hauptspur %d", s).text, 15, alternatives);
        FolderEntry* over = bridge_folder(g, name("Flächenüberlasten HS%d", s).text, 16, lane);
        for (int f = 1; f <= spans && g.ok(); ++f)
            g.load_case(name("Überlast HS%d (Feld %d)", s, f).text, over);
        if (eurocode) {
            // Tandem and SLW folders share bridge type 17, since a scheme has only one of the two;
            // type 20 occurs only in the Eurocode branch.
            FolderEntry* tandem = bridge_folder(g, name("Tandem-Laststellungen HS%d", s).text, 17, lane);
            numbered_cases(g, tandem, p.tandem[s - 1], "HS%d (Tandem %d)", s);
            FolderEntry* lm3 = bridge_folder(g, name("LM3-Laststellungen HS%d", s).text, 20, lane);
            numbered_cases(g, lm3, p.lm3[s - 1], "HS%d (LM3 %d)", s);
        } else {
            FolderEntry* slw = bridge_folder(g, name("SLW-Laststellungen HS%d", s).text, 17, lane);
            numbered_cases(g, slw, p.slw[s - 1], "HS%d (SLW %d)", s);
        }
    }
}

// Tracks of the railway bridges: per track its UIC71, SW/0 and SW/2
// positions, each folder only when its number is not 0.
void tracks(Generation& g, const EinwBridgePage& p)
{
    struct Model {
        const double* positions;
        const char* folder;
        int bridge_type;
        const char* cases;
    };
    // Pairs each page array with its folder name, bridge type and case pattern, so the order of
    // the rows is the order of the folders within a track. A further load model needs only another
    // row and the array size raised.
    const Model models[3] = {{p.uic71, "UIC71-Laststellungen Gleis %d", 22, "Gleis %d: UIC71 (%d)"},
                             {p.sw0, "SW/0-Laststellungen Gleis %d", 23, "Gleis %d: SW/0 (%d)"},
                             {p.sw2, "SW/2-Laststellungen Gleis %d", 24, "Gleis %d: SW/2 (%d)"}};
    const int n = entries_of(p.tracks);
    for (int t = 1; t <= n && g.ok(); ++t) {
        FolderEntry* track = bridge_folder(g, name("Gleis %d", t).text, 21);
        for (const Model& mo : models) {
            const double positions = mo.positions[t - 1];
            // A track whose three numbers are all 0 still keeps its own folder, because that was
            // created before this test.
            if (positions == 0 || !g.ok())
                continue;
            FolderEntry* f = bridge_folder(g, name(mo.folder, t).text, mo.bridge_type, track);
            numbered_cases(g, f, positions, mo.cases, t);
        }
    }
}

int generate_bridge(const EinwBridgePage& p, const BridgeVariant& v)
{
    Generation g;
    // Rounded here for the loops over girders and spans; numbered_cases gets the raw page values
    // instead and rounds them itself.
    const int girders = count_of(p.main_girders);
    const int spans = count_of(p.spans);

    // 1 permanent loads
    const bool earth = v.earth_pressure && p.earth_pressure;
    // The switches are tested before the action is created, so an action without any content never
    // appears. The same pattern guards the other switched actions below.
    if ((p.g1 || p.g2 || p.g3 || earth) && g.action("ständige Lasten", 1, 1)) {
        if (p.g1) {
            FolderEntry* f = bridge_folder(g, "G1", 0);
            // With a fixed name there is one load case whatever the number of girders. Otherwise
            // 2.5 girders give "Eg (HT 1)" to "Eg (HT 3)".
            if (v.g1_case)
                g.load_case(v.g1_case, f);
            else
                numbered_cases(g, f, p.main_girders, "Eg (HT %d)");
        }
        if (p.g2) {
            FolderEntry* f = bridge_folder(g, "G2", 1);
            g.load_case("Eg Kappen", f);
            g.load_case("Eg Belag", f);
        }
        // The folder is created while the argument is evaluated, so before its load case. If that
        // fails, load_case sees the failure and does not attach the case directly to the action.
        if (p.g3)
            g.load_case("Eg Lärmschutzwand", bridge_folder(g, "G3", 2));
        if (earth)
            g.load_case("aus EG Boden + Auflast", bridge_folder(g, "horizontaler Erddruck", 3));
    }

    // 2 prestress: the count V serves every prestress switch
    const int unbonded = v.four_prestress && p.prestress_unbonded;
    const int external = v.four_prestress && p.prestress_external;
    if ((p.prestress_immediate || p.prestress_subsequent || unbonded || external) &&
        g.action("Vorspannung", 5, 10)) {
        // Each ticked kind gets the full count in its own folder: two switches and a count of 3
        // give 6 load cases.
        if (p.prestress_immediate)
            numbered_cases(g, bridge_folder(g, "mit sofortigem Verbund", 4), p.prestress_cases, "Vorsp.m.sof.Verbund %d");
        if (p.prestress_subsequent)
            numbered_cases(g, bridge_folder(g, "mit nachträglichem Verbund", 5), p.prestress_cases,
                           "Vorsp.m.ntr.Verbund %d");
        if (unbonded)
            numbered_cases(g, bridge_folder(g, "ohne Verbund", 25), p.prestress_cases, "Vorsp. ohne Verbund %d");
        if (external)
            numbered_cases(g, bridge_folder(g, "Extern", 26), p.prestress_cases, "Vorspannung extern %d");
    }

    // 3 support settlements, one load case per bearing axis
    if ((p.settlement_probable || p.settlement_possible || p.bearing_change) && g.action("Stützensenkung", 2, 10)) {
        // Each ticked kind repeats all bearing axes in its own folder, so 3 axes and two switches
        // give 6 load cases.
        if (p.settlement_probable)
            numbered_cases(g, bridge_folder(g, "wahrsch. Stützensenkung", 6), p.bearing_axes, "wahrsch. ús (Achse %d)");
        if (p.settlement_possible)
            numbered_cases(g, bridge_folder(g, "mögliche Stützensenkung", 7), p.bearing_axes, "mögliche ús (Achse %d)");
        if (p.bearing_change)
            numbered_cases(g, bridge_folder(g, "Lagerwechsel", 8), p.bearing_axes, "Lagerwechsel (Achse %d)");
    }

    // 4 temperature, 5 wind: alternative load cases of group 1
    if (p.temperature && g.action("Temperaturlasten", 2, 9)) {
        // Type 2 with group 1 in both temperature folders and in the wind folder below. No group
        // is opened for them, so the bridge schemes leave the group names unchanged.
        FolderEntry* uniform = bridge_folder(g, "gleichmäßige Temperatur", 9);
        g.load_case("Temperatur T+", uniform, 2, 1);
        g.load_case("Temperatur T-", uniform, 2, 1);
        FolderEntry* gradient = bridge_folder(g, "ungleichmäßige Temperatur", 10);
        g.load_case("Temperatur úT+", gradient, 2, 1);
        g.load_case("Temperatur úT-", gradient, 2, 1);
    }
    if (p.wind && g.action("Windlasten", 2, 8)) {
        FolderEntry* f = bridge_folder(g, "alternative Windlasten", 11);
        g.load_case("Wind von links", f, 2, 1);
        g.load_case("Wind von rechts", f, 2, 1);
    }

    // 6 traffic, always
    if (g.action("Verkehrslasten", 2, 5)) {
        // Both forms use bridge type 12 and differ only in whether the cases are repeated per
        // girder. The patterns must fit: two %d for T1, one for T2.
        if (v.residual == Residual::T1) {
            per_girder_and_span(g, bridge_folder(g, v.residual_folder, 12), girders, spans, v.residual_left,
                                v.residual_right);
        } else if (v.residual == Residual::T2) {
            per_span(g, bridge_folder(g, v.residual_folder, 12), spans, v.residual_left, v.residual_right);
        }
        if (p.footway && v.footway == Footway::W1)
            per_span(g, bridge_folder(g, "Gehwegflächenlasten (5.0 kN/m2)", 13), spans, "Gehweg (Feld %d, links)",
                     "Gehweg (Feld %d, rechts)");
        else if (p.footway && v.footway == Footway::W2)
            per_girder_and_span(g, bridge_folder(g, "Gehwegflächenlasten (5.0 kN/m2)", 13), girders, spans,
                                "Gehweg HT%d Feld%d links", "Gehweg HT%d Feld%d rechts");
        if (v.traffic == Traffic::L1 || v.traffic == Traffic::L2)
            road_lanes(g, p, v.traffic == Traffic::L1);
        else if (v.traffic == Traffic::R)
            tracks(g, p);
    }

    // 7 accidental: earthquakes only for the Eurocode schemes
    const bool quakes = v.eurocode && p.earthquake_cases > 0;
    // Tested with > 0 as in count_of, so a ticked folder here holds at least one load case.
    const bool specials = p.special_cases > 0;
    if ((quakes || specials) && g.action("außergewöhnliche Lasten", 6, 11)) {
        if (quakes)
            numbered_cases(g, bridge_folder(g, "Lasten aus Erdbeben", 18), p.earthquake_cases, "Erdbeben (%d)");
        if (specials)
            numbered_cases(g, bridge_folder(g, "Sonderlasten", 19), p.special_cases, "Sonderlast (%d)");
    }
    return g.finish(5);
}

} // namespace

// The blocks run in a fixed order that decides the numbers of actions and load cases and which
// group each alternative block gets. Moving a block renumbers everything after it.
int Einw_GenerateBuildings(const EinwBuildingPage& p)
{
    Generation g;
    block(g, p.permanent, "ständige Lasten", 1, 1, "Eigengewicht (%d)");
    // The position in this array supplies the action type 1 to 3 and the number in the names. A
    // skipped use keeps its place: with only assembly set, the action is "Nutzlasten (2) " of type
    // 2.
    const double use[3] = {p.residential, p.assembly, p.storage};
    for (int k = 1; k <= 3 && g.ok(); ++k) {
        if (!(use[k - 1] > 0) || !g.action(name("Nutzlasten (%d) ", k).text, 2, k))
            continue;
        const int n = count_of(use[k - 1]);
        for (int c = 1; c <= n && g.ok(); ++c)
            g.load_case(name("Nutzlasten (%d/%d)", k, c).text);
    }
    lanes(g, p.lanes30, p.lane30_count, p.lane30_alternative, "Verkehr 30 kN Fahrzeuge", 4,
          "30 kN Fahrzeug (%d/%d)");
    lanes(g, p.lanes160, p.lane160_count, p.lane160_alternative, "Verkehr 160 kN Fahrzeuge", 5,
          "160 kN Fahrzeug (%d/%d)");
    // The alternative switch works through the group name: a null name makes block create additive
    // load cases and open no group.
    block(g, p.roof, "Dachlasten", 2, 6, "Dachlast (%d)", p.roof_alternative ? "Dachlast-Stellungen" : nullptr);
    block(g, p.snow, "Schneelasten", 2, 7, "Schneelast (%d)",
          p.snow_alternative ? "unterschiedliche Schneefelder" : nullptr);
    block(g, p.wind, "Windlasten", 2, 8, "Windlast (%d)",
          p.wind_alternative ? "unterschiedliche Windrichtungen" : nullptr);
    block(g, p.temperature, "Temperaturlasten", 2, 9, "Temperatur (%d)");
    block(g, p.settlement, "Baugrundsetzungen", 2, 10, "Setzung (%d)");
    block(g, p.other_variable, "Sonst. veränderl. Lasten", 2, 11, "Sonstige (%d)");
    block(g, p.liquid, "Flüssigkeit, Maschinen", 3, 1, "Flüssigkeit (%d)");
    block(g, p.restraint_temperature, "Temperatur (Zwang)", 4, 9, "Temperatur* (%d)");
    block(g, p.restraint_settlement, "Setzungen (Zwang)", 4, 10, "Setzung* (%d)");
    block(g, p.restraint_other, "Sonstige Zwangslasten", 4, 11, "Sonstige* (%d)");
    block(g, p.prestress, "Vorspannung", 5, 1, "Vorspannung (%d)");
    // Special loads and earthquakes have no switch and are always alternative, each in a group of
    // its own.
    block(g, p.special, "Sonderlasten", 6, 1, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
    block(g, p.earthquake, "Erdbeben", 7, 1, "Erdbebenlast (%d)", "unterschiedliche Erdbebenlasten");
    // Imperfections belong to no action, so their place after the blocks affects only their own
    // list.
    g.imperfections(p.imperfections);
    return g.finish(0);
}

// Works like the building scheme with its own rows, but the crane runways use folders where the
// other rows use flat load cases.
int Einw_GenerateSteel(const EinwSteelPage& p)
{
    Generation g;
    block(g, p.permanent, "ständige Lasten", 1, 1, "Eigengewicht (%d)");
    block(g, p.traffic, "allg. Verkehrslasten", 2, 3, "Verkehr (%d)");
    // A runway without positions is left out; the later ones keep their own
    // runway numbers while the action numbers stay continuous.
    const int runways = entries_of(p.runways);
    for (int r = 1; r <= runways && g.ok(); ++r) {
        const double positions = p.runway_positions[r - 1];
        // The position count is tested before the action is created, so a skipped runway uses no
        // action number. With positions 5, 0 and 4, "Kranbahn 1" and "Kranbahn 3" get consecutive
        // action numbers.
        if (!(positions > 0) || !g.action(name("Kranbahn %d", r).text, 2, 11))
            continue;
        // The alternative behaviour comes from folder kind 1; the load cases inside keep the
        // default type 1, and no named group is used.
        FolderEntry* f = g.folder(name("alt. Stellungen Kranbahn %d", r).text, 1, 0);
        const int n = count_of(positions);
        for (int k = 1; k <= n && g.ok(); ++k)
            g.load_case(name("Kranbahn (%d/%d)", r, k).text, f);
    }
    block(g, p.roof, "Dachlasten", 2, 6, "Dachlast (%d)",
          p.roof_alternative ? "unterschiedliche Dachlast-Stellungen" : nullptr);
    block(g, p.snow, "Schneelasten", 2, 7, "Schneelast (%d)",
          p.snow_alternative ? "unterschiedliche Schneefelder" : nullptr);
    block(g, p.wind, "Windlasten", 2, 8, "Windlast (%d)",
          p.wind_alternative ? "unterschiedliche Windrichtungen" : nullptr);
    block(g, p.temperature, "Temperatur", 2, 9, "Temperatur (%d)");
    block(g, p.settlement, "Baugrundsetzungen", 2, 10, "Baugrundsetzung (%d)");
    block(g, p.special, "Sonderlasten", 6, 11, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
    g.imperfections(p.imperfections);
    return g.finish(2);
}

int Einw_GenerateRoadEC(const EinwBridgePage& p)
{
    // One load case for G1, all four prestress switches, and lanes with tandem and LM3 positions.
    return generate_bridge(p, {true, "Eg Hauptträger", true, true, Residual::T1, "Restflächenlasten (2.5 kN/m2)",
                               "p=2.5 HT%d, Feld%d, links", "p=2.5 HT%d, Feld%d, rechts", Footway::W1, Traffic::L1});
}

int Einw_GenerateRailEC(const EinwBridgePage& p)
{
    // The folder names 3.0 kN/m2 while its load cases are named with 2.5, as
    // the scheme has always generated them.
    return generate_bridge(p, {true, "Eg Hauptträger", true, true, Residual::T1, "Restflächenlasten (3.0 kN/m2)",
                               "p=2.5 HT%d, Feld%d, links", "p=2.5 HT%d, Feld%d, rechts", Footway::W1, Traffic::R});
}

int Einw_GenerateRoadDIN(const EinwBridgePage& p)
{
    // The null name gives one G1 load case per main girder. Footway::None means the footway switch
    // has no effect, although the page record sets it by default.
    return generate_bridge(p, {false, nullptr, false, false, Residual::T1, "Restflächenlasten (3.0 kN/m2)",
                               "p=3.0 HT%d, Feld%d, links", "p=3.0 HT%d, Feld%d, rechts", Footway::None, Traffic::L2});
}

int Einw_GenerateFootDIN(const EinwBridgePage& p)
{
    // Without residual loads and lanes, the traffic action holds only the footway folder, and
    // stays empty when the footway switch is off.
    return generate_bridge(p, {false, nullptr, false, false, Residual::None, nullptr, nullptr, nullptr,
                               Footway::W2, Traffic::None});
}

int Einw_GenerateFootEC(const EinwBridgePage& p)
{
    return generate_bridge(p, {true, "Eg Hauptträger", true, true, Residual::None, nullptr, nullptr, nullptr,
                               Footway::W2, Traffic::None});
}

int Einw_GenerateRailDIN(const EinwBridgePage& p)
{
    // The fixed G1 name gives a single load case here, unlike the other two DIN schemes. T2 has
    // the residual loads per span only, so these patterns take one %d.
    return generate_bridge(p, {false, "Eg (HT)", false, false, Residual::T2, "Restflächenlasten (3.0 kN/m2)",
                               "p=3.0 (Feld %d, links)", "p=3.0 (Feld %d, rechts)", Footway::None, Traffic::R});
}

// Gives callers outside the same rounding and limit as the generators use, so a page can show
// exactly the entries that will be read: 2.5 gives 3, 12 gives 9.
int Einw_PageEntries(double number) { return entries_of(number); }
