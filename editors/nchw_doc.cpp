// Documentation of the checks: the blocks of the tagged result document for
// the checks model, written line by line; every write is checked and the
// writer answers whether the document came out whole.
#include "editors/nchw_doc.h"

#include "base/textutil.h"
#include "base/usercomment.h"
#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_lkomtable.h"
#include "editors/nchw_model.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_textout.h"
#include "editors/nchw_timber.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"
#include "platform/dadovarevaz.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Switches shared by every Doc run in this unit. The setters at the end of the file change them,
// and they stay in force until changed again or until Nchw_ResetDocumentationSettings assigns a
// fresh object, so the initialisers here are also the reset state.
struct DocSwitches {
    int extremizations = 1;
    int collectives = 1;
    int objects = 1;
    int collective_tables = 1;
    int bookmarks = 0;
    std::string prefix;
    // Null selects Nchw_DocObjectHook when the objects are written.
    NchwDocObjectFct object_hook = nullptr;
};
DocSwitches g_doc;

// Requested ahead of a check's heading, and only when bookmarks are on.
const double SPACE_BEFORE_CHECK_CM = 5.0;
const int BOOKMARK_ENTRY = 0;
const int BOOKMARK_OPEN_LEVEL = 16;
const int BOOKMARK_CLOSE_LEVEL = 17;

// Superposition-rule lines of an extremization (codes 1, 2, 4, 8, 16, 32)
// and of a generation rule (index 0 to 5).
const char* const kRuleLines[6] = {"Überlagerungsregel: DIN1055-100",      "Überlagerungsregel: Eurocode",
                                   "Überlagerungsregel: DIN 18800",        "Überlagerungsregel: charakteristisch",
                                   "Überlagerungsregel: DIN 1072",         "Überlagerungsregel: Brückenbau"};
// Stands in for a rule value outside the table, so that the document shows the problem instead of
// reading past the array.
const char* const kUnknownRule = "Überlagerungsregel: ?????????";

// Takes the position 0 to 5 that generation rules store, not the bit code of extremizations: index
// 3 gives the line that rule_line_of_code gives for code 8.
const char* rule_line_of_index(int index) { return index >= 0 && index < 6 ? kRuleLines[index] : kUnknownRule; }

const char* rule_line_of_code(int code)
{
    // Only a single bit matches. Code 8 equals 1 << 3 and gives entry 3, "charakteristisch"; 0 or
    // a combination such as 3 falls through to the unknown line.
    for (int i = 0; i < 6; ++i)
        if (code == 1 << i)
            return kRuleLines[i];
    return kUnknownRule;
}

// 0 stands for a missing check or type; no branch on a type id below tests for 0, so such a check
// gets the general layout.
int type_id(const CheckEntry* c) { return c && c->check_type ? c->check_type->id : 0; }

// The name without its surrounding blanks (a copy: Trim_Blanks has one buffer).
std::string shown(const char* name) { return Trim_Blanks(name); }

// Situation of a set of lines: 1 special load, 2 earthquake, 0 neither.
int extr_situation(const ExtremizationEntry* e)
{
    // Tested first, so a set holding both a special load and an earthquake counts as situation 1.
    if (Extr_HasSpecialLoad(e))
        return 1;
    return Extr_HasEarthquake(e) ? 2 : 0;
}

// Same numbering and precedence as extr_situation, so both results can go to the same material
// line writers.
int coll_situation(const CollectiveEntry* k)
{
    if (Nchw_LkomHasSpecialLoad(k))
        return 1;
    return Nchw_LkomHasEarthquake(k) ? 2 : 0;
}

// Writer for one document on a stream it neither opens nor closes. Failures do not stop the
// output: put keeps the state of its own writes, ok_ gathers the results of other writers, and the
// caller asks ok() once at the end.
class Doc {
public:
    // put is built from the parameter rather than from f_, because members are initialised in
    // declaration order and f_ comes after put.
    explicit Doc(FILE* f) : put(f), f_(f) {}
    bool ok() const { return ok_ && put.result(); }

    // printf into the document in the C locale.
    NchwTextOut put;

    // A result of a writer of another unit: 1 (or 0 from a DAD call) is fine.
    void took(bool fine)
    {
        // ok_ is only ever cleared, so a later success cannot hide an earlier failure.
        if (!fine)
            ok_ = false;
    }
    void bookmark(int level, const char* text)
    {
        // The DAD call reports success as 0, the opposite of the writers that answer 1, hence the
        // comparison before took(). With bookmarks off this does nothing, so callers need not test
        // the switch.
        if (g_doc.bookmarks)
            took(DAD_setBookmark(f_, level, text) == 0);
    }

    // Material line of the concrete factors of a situation (0 persistent,
    // 1 accidental, 2 seismic).
    void concrete_line(int s)
    {
        // The factors lie in pairs, C before S: 0 and 1 persistent, 2 and 3 accidental, 6 and 7
        // seismic. The pair 4 and 5 is printed by check() for type 33.
        const double* cf = Nchw_Settings().concrete_factors;
        if (s == 1)
            put(" Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f (außergewöhnliche Bemessungssituation)\n",
                cf[2], cf[3]);
        else if (s == 2)
            put(" Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f (Erdbeben-Bemessungssituation)\n", cf[6],
                cf[7]);
        else
            put(" Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n", cf[0], cf[1]);
    }
    // Material line of a timber collective: gamma_M of the situation and kmod.
    void timber_coll_line(int s, double gamma_m, double kmod)
    {
        // The situation only picks the wording here; the caller must already have chosen gamma_m
        // and kmod to match it.
        if (s == 1)
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (außergewöhnliche Bemessungssituation);  kmod = %.2f\n",
                gamma_m, kmod);
        else if (s == 2)
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (Erdbeben-Bemessungssituation);  kmod = %.2f\n", gamma_m,
                kmod);
        else
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (ständige und vorübergehende Bemessungssituation);  "
                "kmod = %.2f\n",
                gamma_m, kmod);
    }

    void explanations();
    void annex();
    void check(const CheckEntry* c, int running);
    void option_graphic(const CheckEntry* c);
    void extremization(const CheckEntry* c, const ExtremizationEntry* e);
    void collectives(const CheckEntry* c);
    void collective(const CheckEntry* c, const CollectiveEntry* k);
    void rules(const CheckEntry* c);
    void objects(const CheckEntry* c);

private:
    FILE* f_;
    bool ok_ = true;
};

void Doc::explanations()
{
    bookmark(BOOKMARK_ENTRY, "Erläuterungen");
    put("#SETFLAGS\n80\n\n");
    put("\n#SHOWTABLE\n 0 1 0\n Bei Anwendung der Überlagerungsregeln nach Eurocode bedeuten:\n 0 0 -1 -1 0\n");
    put("  ©╬H╬Tdom╬r   Kombinationsbeiwert für eine  führende       Verkehrslasteinwirkung    (Leiteinwirkung)\n");
    put("  ©╬H╬Tsub╬r   Kombinationsbeiwert für eine  nichtführende  Verkehrslasteinwirkung    (Begleiteinwirkung)\n");
    put("  └╬H╬Tsup╬r   Teilsicherheitsbeiwert für    ungünstig      wirkende Laststellungen\n");
    put("  └╬H╬Tinf╬r   Teilsicherheitsbeiwert für    günstig        wirkende Laststellungen\n");
    put("#END_OF_TEXT\n\n");
}

void Doc::annex()
{
    const char* name = Get_Active_NAD_Name();
    const bool named = name && *name;
    // The count must equal the lines that follow: two fixed ones, and with a name three more (the
    // blank line, the introduction and exactly one of the three annex lines), which makes 5.
    // Adding a line means changing it too.
    put("\n#SHOWTABLE\n 0 %d 0\n", named ? 5 : 2);
    put("  Überlagerungsregeln Brückenbau und DIN 1055-100 verhalten sich wie Eurocode.\n");
    put("  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt\n");
    if (named) {
        put("  \n");
        put("  Werden nachfolgend Nachweise nach Eurocode aufgeführt, so gilt:\n");
        // Exact comparison: these two names have their own wording, and any other name is quoted
        // and called user-defined.
        if (std::strcmp(name, "Deutschland") == 0)
            put("  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n");
        else if (std::strcmp(name, "EC-Standardparameter") == 0)
            put("  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n");
        else
            put("  Der nationale Anhang \"%s (benutzerdefiniert)\" wird berücksichtigt.\n", name);
    }
    put(" 0 0 0 0 0\n");
}

// Writes one check from its heading down to its objects. The caller must pass a check with a type,
// since t is used without a test. running is the position among the documented checks and shows
// only in the bookmark label; c->number is the check's own number.
void Doc::check(const CheckEntry* c, int running)
{
    const CheckTypeDef* t = c->check_type;
    const std::string name = shown(c->name);
    if (g_doc.bookmarks) {
        char label[200];
        // With prefix "A.", running 2 and check number 7 the label starts "A.2 Nachweis 7: ". Text
        // beyond 199 bytes is cut, and bookmark and heading share the result.
        std::snprintf(label, sizeof label, "%s%d Nachweis %d: %s", g_doc.prefix.c_str(), running, c->number,
                      name.c_str());
        took(DAD_reserveSpaceCM(f_, SPACE_BEFORE_CHECK_CM) == 0);
        bookmark(BOOKMARK_OPEN_LEVEL, label);
        put("#SHOWTABLE\n 1 2 0\n %s\n", label);
    } else {
        put("#SHOWTABLE\n 1 2 0\n Nachweis %d: %s\n", c->number, name.c_str());
    }
    put(" \n");
    put(" ╬H╬_%s:╬r %s\n", shown(t->name).c_str(), t->text);
    put(" 0 0 0 0 0\n");

    const int id = t->id;
    // The service class is stored from 0 and printed from 1, so a stored 0 reads "Nutzungsklasse
    // 1".
    if ((id >= 121 && id <= 125) || id == 221 || id == 222 || id == 224 || id == 225)
        put("#SHOWTABLE\n 0 1 0\n Das gesamte Bauwerk ist der Nutzungsklasse %d zugeordnet\n 0 0 0 0 0\n",
            Nchw_Settings().service_class + 1);

    if (c->comment && *c->comment) {
        Write_User_Comment(f_, c->comment);
        // The comment is written past put, so its state is taken from the stream's error flag.
        took(!std::ferror(f_));
    }

    // Where the model does not support extremizations, their count is taken as 0: existing entries
    // are then neither documented nor counted as a reason to run the check, and the remark below
    // leaves them out of its wording.
    const int supported = Nchw_Model().extremizations_supported;
    const int e = supported ? c->extremization_count() : 0;
    if (e == 0 && c->collective_count() == 0 && c->rule_count() == 0) {
        put("#SHOWTEXT\n Bemerkung:\n");
        if (supported)
            put(" der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
                " noch Lastkollektive zugeordnet sind.\n");
        else
            put(" der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.\n");
        put("#END_OF_TEXT\n\n");
    } else if (id == 33) {
        // Type 33 states its factors once per check, from its own pair 4 and 5, and only if
        // something is assigned to it. Type 31 repeats the line for each set because there it
        // depends on the situation.
        const double* cf = Nchw_Settings().concrete_factors;
        put("#SHOWTABLE\n 0 1 0\n Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n 0 0 0 0 0\n", cf[4],
            cf[5]);
    }

    // The option graphic has no switch of its own; it follows the one for extremizations.
    if (g_doc.extremizations && t->option_count > 0)
        option_graphic(c);
    if (g_doc.extremizations && e > 0) {
        bookmark(BOOKMARK_ENTRY, "Extremalbildungsvorschriften");
        int n = 0;
        // Bounded by the chain as well as by the count, so the shorter of the two ends the loop.
        for (const ExtremizationEntry* x = c->extremizations.head; x && n < e; x = x->next, ++n)
            extremization(c, x);
    }
    // This switch covers the generation rules too, as they are documented through the collectives
    // they produce.
    if (g_doc.collectives) {
        collectives(c);
        rules(c);
    }
    if (g_doc.objects && t->object_kind_count > 0) {
        bookmark(BOOKMARK_ENTRY, "nachzuweisende Objekte");
        objects(c);
    }
    // Closes the level opened with the label above. An early return added to this method would
    // leave it open and nest the next check inside this one.
    bookmark(BOOKMARK_CLOSE_LEVEL, nullptr);
}

// Draws the option sheet with the check's current values. The height must stand in the header
// before any row, so the rows are walked twice: once to add up the height, once to draw.
void Doc::option_graphic(const CheckEntry* c)
{
    const CheckTypeDef* t = c->check_type;
    const int n = std::min(t->option_count, NCHW_OPTION_VALUES);
    double y = 0.5;
    // The gap is scaled so that 19 units make one row of 0.45. Two options with gaps 0 and 19 take
    // y from 0.5 to 0.95 and then to 1.85, which gives a height of 1.60. The drawing loop must
    // advance y by the same amounts.
    for (int i = 0; i < n; ++i)
        y += t->options[i].gap * 0.45 / 19 + 0.45;
    const double h = y - 0.25;
    put("#SETFLAGS\n0\n");
    bookmark(BOOKMARK_ENTRY, "Nachweisoptionen");
    put("#SHOWGRAFIC\n 0 1 0\n ╬H╬_Nachweisoptionen zum Nachweis %d:╬r\n 0 0 0\n -1\n 0 16.3 %f 0\n 7 4\n", c->number,
        h);
    y = 0.5;
    for (int i = 0; i < n; ++i) {
        const CheckTypeOption& o = t->options[i];
        y += o.gap * 0.45 / 19;
        const double x = o.indent / 30.0;
        if (o.option_kind == 1 || o.option_kind == 2) {
            // Holds for kind 1, where each entry has its own value; kind 2 replaces it below.
            bool on = c->option_value[i] != 0;
            if (o.option_kind == 2) {
                // The group's value stands at its first entry.
                int first = i;
                // If a group has its entries at 2, 3 and 4 with value_or_style 0, 1 and 2, and
                // option_value[2] is 1, only entry 3 is shown as chosen. The search meets i itself
                // at the latest, so first is valid in any case.
                for (int j = 0; j < n; ++j)
                    if (t->options[j].option_kind == 2 && t->options[j].group == o.group) {
                        first = j;
                        break;
                    }
                on = c->option_value[first] == o.value_or_style;
            }
            put("34 %f %f %s\n", x + 0.1, y, on ? "Okay_Box" : "Empty_Box");
            put("2 %f %f «%s»\n", x + 0.7, y - 0.1, o.label);
        } else if (o.option_kind == 3) {
            // Kind 3 is a label without a box, so its text starts where a box would otherwise
            // stand.
            put("2 %f %f «%s»\n", x + 0.1, y - 0.1, o.label);
        }
        // Outside the branches on purpose: a kind that draws nothing still takes up its row, as it
        // did in the height.
        y += 0.45;
    }
    put("0\n");
}

// Writes one set of lines as a table. Types 122, 123 and 222 have writers of their own and leave
// before any heading is put out, so nothing is printed twice.
void Doc::extremization(const CheckEntry* c, const ExtremizationEntry* e)
{
    const int id = type_id(c);
    if (id == 122) {
        took(Nchw_DocDeflectionParts(f_, e, c->number) == 1);
        return;
    }
    if (id == 123) {
        took(Nchw_DocDeflectionCreep(f_, e, c->number) == 1);
        return;
    }
    if (id == 222) {
        took(Nchw_DocNadDeflection(f_, e, c->number, c->option_value) == 1);
        return;
    }
    const int s = extr_situation(e);
    // Counts the lines below the heading: the blank one and the rule line, plus the material line
    // that only types 31 and 121 get here.
    put("#SHOWTABLE\n0 1 %d\n", id == 31 || id == 121 ? 3 : 2);
    put(" ╬H%d: %s╬r\n \n", e->number, shown(e->name).c_str());
    // e->rule is a bit code, so it goes through rule_line_of_code; generation rules need the index
    // version.
    put(" Extremalbildungsvorschrift zum Nachweis %d╬r, %s%s\n", c->number,
        e->kind == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ", rule_line_of_code(e->rule));
    if (id == 31) {
        concrete_line(s);
    } else if (id == 121) {
        // The order differs from the situation numbers: situation 1 reads gm[2] and situation 2
        // reads gm[1], so the array must not be indexed with s.
        const double* gm = Nchw_Settings().gamma_m;  // persistent, seismic, accidental
        if (s == 1)
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f (außergewöhnliche Bemessungssituation)\n",
                gm[2], Comb_AccidentalKmod());
        else if (s == 2)
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f (Erdbeben-Bemessungssituation)\n", gm[1],
                Comb_EarthquakeKmod());
        else
            put(" Materialsicherheitsbeiwert: └╬\\M╬r = %.2f - Die aufgeführten Gruppen werden einzeln extremiert "
                "und mit dem zugeordneten k╬\\mod╬r-Wert nachgewiesen.\n",
                gm[0]);
    }
    put("1 0 -1 -1 2\n6.0 18.5\n");
    // The columns must match the rows written below: rule code 8, the characteristic one, has no
    // psi values and keeps just the two gamma columns.
    put("%s%s\n", e->basis != 0 ? "  LF  " : " Einw.",
        e->rule == 8 ? "   └╬Tsup╬r  └╬Tinf╬r" : "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r");
    // Only the persistent situation is split into kmod groups; for 1 and 2 the single kmod is
    // already in the material line and the plain rows follow. After the group writers this method
    // adds neither rows nor the closing tag.
    if (s == 0 && id == 121) {
        took(Nchw_DocKmodGroups(f_, e) == 1);
        return;
    }
    if (s == 0 && id == 221) {
        took(Nchw_DocNadKmodGroups(f_, e) == 1);
        return;
    }
    for (const ExtremizationLine& l : e->lines) {
        if (e->rule == 8)
            put("%4d   %5.2f %5.2f\n", l.reference, l.gamma_sup, l.gamma_inf);
        else
            put("%4d   %5.2f %5.2f  %5.2f %5.2f\n", l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
    }
    put("#END_OF_TEXT\n\n");
}

void Doc::collectives(const CheckEntry* c)
{
    // In table mode one call covers all collectives of the check; the null says that no generation
    // rule is behind them. The bookmark and the single blocks below belong to the other mode.
    if (g_doc.collective_tables && c->collective_count() > 0) {
        took(Nchw_WriteCheckLkomTable(c, nullptr, f_) == 1);
        return;
    }
    if (c->collective_count() <= 0)
        return;
    bookmark(BOOKMARK_ENTRY, "Lastkollektive");
    for (const CollectiveEntry* k = c->collectives.head; k; k = k->next)
        collective(c, k);
}

void Doc::collective(const CheckEntry* c, const CollectiveEntry* k)
{
    const int id = type_id(c);
    const int s = coll_situation(k);
    // The title count is the number of lines after the heading: the
    // collective line and, for the types with one, the material line.
    const bool material = id == 31 || id == 121 || id == 125 || id == 221;
    put("#SHOWTABLE\n0 1 %d\n", material ? 2 : 1);
    put(" ╬H%d: %s╬r \n", k->number, shown(k->name).c_str());
    put(" Lastkollektiv zum Nachweis %d   -  negative Lastfallnummern beziehen sich auf Imperfektionen\n", c->number);
    // An empty set is passed on as null together with a count of 0.
    const CollectiveLine* lines = k->lines.empty() ? nullptr : k->lines.data();
    if (id == 31) {
        concrete_line(s);
    } else if (id == 121 || id == 125) {
        const double* gm = Nchw_Settings().gamma_m;  // persistent, seismic, accidental
        // As in extremization(), gm holds seismic before accidental. The kmod shown is the largest
        // one found for the lines of this collective.
        timber_coll_line(s, s == 1 ? gm[2] : s == 2 ? gm[1] : gm[0], Nchw_LkomMaxKmod(k->line_count(), lines));
    } else if (id == 221) {
        const NAD_EC5* b = Get_Active_NAD_EC5();
        timber_coll_line(s, s == 1 ? b->gamma_m_accidental : b->gamma_m_solid,
                         Nchw_LkomMaxNadKmod(k->line_count(), lines));
    }
    put("1 0 -1 -1 1\n6.0\n");
    put("  LF  %s\n", k->rule == 8 ? "                   " : "   ©  *  └ = Faktor");
    // The product is printed as stored, not recomputed from psi and gamma. For rule code 8 it is
    // the only factor shown, which is why the heading above leaves that part blank.
    for (const CollectiveLine& l : k->lines) {
        if (k->rule == 8)
            put("%4d   %5.2f\n", l.load_case, l.product);
        else
            put("%4d   %5.2f %5.2f %5.2f\n", l.load_case, l.psi, l.gamma, l.product);
    }
    put("#END_OF_TEXT\n\n");
}

// Documents each generation rule by generating its collectives, writing them as a table through
// the shared pseudo-check, and then preparing the generator for the next rule. The entries are not
// const because generation works on them.
void Doc::rules(const CheckEntry* c)
{
    if (c->rule_count() <= 0)
        return;
    const int id = type_id(c);
    bookmark(BOOKMARK_ENTRY, "Generierungsvorschriften");
    for (GenRuleEntry* r = c->rules.head; r; r = r->next) {
        put("#SHOWTABLE\n0 1 %d\n", id == 31 ? 3 : 2);
        put(" ╬H%d: %s╬r\n \n", r->number, shown(r->name).c_str());
        put(" Generierungsvorschrift zum Nachweis %d╬r, %s%s\n", c->number,
            r->factor_definition == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ",
            rule_line_of_index(r->superposition_rule));
        // A rule has no situation of its own here, so the persistent factors are printed.
        if (id == 31)
            concrete_line(0);
        put("0 0 0 0 0\n\n");

        // Must run before the table is written, since the table takes its collectives from
        // AutoLkomCheck().
        Generate_Rule_Lkoms(r);
        // The table names the owner's number; the pseudo-check keeps its own
        // (the overview of generated collectives tells them apart by it).
        CheckEntry& generated = AutoLkomCheck();
        const int own_number = generated.number;
        generated.number = c->number;
        // took() only notes a failure, so the number is restored and the generator prepared even
        // when the table could not be written.
        took(Nchw_WriteCheckLkomTable(&generated, r, f_) == 1);
        generated.number = own_number;
        // Stays behind the table output, which still needs the generated collectives.
        Prepare_Lkom_Generation();
    }
}

// Hands each object of the check to the hook, kind by kind; the hook does the writing. Object
// number 0 is passed once at the end of every pass, also when the pass had no objects.
void Doc::objects(const CheckEntry* c)
{
    const CheckTypeDef* t = c->check_type;
    const NchwDocObjectFct hook = g_doc.object_hook ? g_doc.object_hook : Nchw_DocObjectHook;
    const int kinds = std::min(t->object_kind_count, NCHW_MAX_OBJECT_KINDS);
    // For these types the hook sees the objects twice, told apart by the sign of the id: type 124
    // is passed as 124 in the first pass and as -124 in the second.
    const bool twice = t->id == 124 || t->id == 214 || t->id == 224;
    for (int k = 0; k < kinds; ++k) {
        const int catalogue = t->object_kinds[k].catalogue;
        for (int pass = 0; pass < (twice ? 2 : 1); ++pass) {
            const int id = pass ? -t->id : t->id;
            // Mode 0 takes the whole catalogue and mode 2 the check's own list; with another mode
            // only the closing call is made. A catalogue that is not found counts as empty.
            if (c->object_mode[k] == 0) {
                if (const ObjectCatalogue* cat = ObjSel_Catalogue(catalogue))
                    for (const ObjectCatalogueEntry& o : cat->entries)
                        hook(f_, id, c->number, c->option_value, catalogue, o.number);
            } else if (c->object_mode[k] == 2) {
                for (int number : c->object_list[k])
                    hook(f_, id, c->number, c->option_value, catalogue, number);
            }
            hook(f_, id, c->number, c->option_value, catalogue, 0);
        }
    }
    // The hook returns nothing, so the stream's error flag is the only sign that its output
    // failed.
    took(!std::ferror(f_));
}

} // namespace

void Nchw_SetDocumentationScope(int extremizations, int collectives, int objects)
{
    g_doc.extremizations = extremizations;
    g_doc.collectives = collectives;
    g_doc.objects = objects;
}

void Nchw_SetUseCollectiveTables(int on) { g_doc.collective_tables = on; }

void Nchw_SetDocumentationBookmarks(int on, const char* prefix)
{
    g_doc.bookmarks = on;
    // A std::string must not be assigned from a null pointer, so null becomes the empty prefix.
    // The text is copied; the caller's buffer may go away.
    g_doc.prefix = prefix ? prefix : "";
}

// Also drops an installed object hook and the bookmark prefix, not just the on/off switches.
void Nchw_ResetDocumentationSettings() { g_doc = DocSwitches(); }

// Writes nothing, so without an installed hook the objects section has no content beyond its
// bookmark.
void Nchw_DocObjectHook(FILE*, int, int, const int*, int, int) {}

void Nchw_SetDocObjectHook(NchwDocObjectFct hook) { g_doc.object_hook = hook; }

// Answers 0 for a missing stream or a failed write, 1 for a complete document. An empty model, or
// a scope with all three parts off, writes nothing and still counts as success.
int Nchw_WriteDocumentation(FILE* doc)
{
    if (!doc)
        return 0;
    if (!Nchw_Model().checks.head || (!g_doc.extremizations && !g_doc.collectives && !g_doc.objects))
        return 1;
    // Done before any output, so that the rules carry the factors of the national annex when
    // Doc::rules generates from them.
    Copy_NAD_Factors_To_Rules();
    Doc d(doc);
    d.explanations();
    d.annex();
    int running = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next)
        if (c->active && c->check_type)
            d.check(c, ++running);
    return d.ok() ? 1 : 0;
}
