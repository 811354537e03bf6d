// Timber and deflection check writers (see the header).
#include "editors/nchw_timber.h"

#include <cmath>
#include <new>
#include <unordered_map>

#include "editors/comb_extr.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_textout.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"

namespace {

using Out = NchwTextOut;

// Action rows of the lines of one extremization (basis 0: action numbers,
// else load-case numbers) or of a collective (load-case numbers); maps built
// once per writer.
class ActionOf {
public:
    // Any basis other than 0 keys the map by load-case number. emplace keeps the first row when a
    // number occurs twice. The map holds pointers into the lists of Comb_Lists(), so an instance
    // serves one writer call and must not outlive a change of those lists.
    explicit ActionOf(int basis) : basis_(basis)
    {
        RuleLists& l = Comb_Lists();
        if (basis == 0) {
            for (const RuleActionRow& a : l.actions.rows)
                map_.emplace(a.number, &a);
        } else {
            for (const RuleLoadCaseRow& lc : l.load_cases.rows)
                map_.emplace(lc.number, lc.actionRow);
        }
    }
    // Answers null for an unknown number and also for a known load case whose actionRow is null,
    // so callers cannot tell the two apart and treat both as an unknown action.
    const RuleActionRow* operator()(int reference) const
    {
        auto it = map_.find(reference);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    int basis_;
    std::unordered_map<int, const RuleActionRow*> map_;
};

int basis_of(const ExtremizationEntry* e) { return e->basis == 0 ? 0 : 1; }

// Index into the kdef and kmod tables of the annex. A setting outside 0..2 falls back to 0, which
// keeps those table accesses in range.
int service_class()
{
    const int s = Nchw_Settings().service_class;
    return s >= 0 && s <= 2 ? s : 0;
}

// The functions below dereference the result without a test, so an active annex with an EC5 block
// is a precondition of every annex-based writer and table here.
const NAD_EC5* ec5() { return Get_Active_NAD_EC5(); }

double nad_kdef() { return ec5()->kdef[service_class()]; }

const char* column_head(const ExtremizationEntry* e) { return e->basis != 0 ? "  LF  " : " Einw."; }

// Shared by the documentation tables and the sub-extremizations of the calculation input, so both
// show factors rounded to two decimals: 0.7 + 0.3 * 0.65 = 0.895 loses its third decimal here,
// whereas extr_lines keeps six.
void row(Out& out, int reference, double a, double b, double c, double d)
{
    out("%4d   %5.2f %5.2f  %5.2f %5.2f\n", reference, a, b, c, d);
}

// Writes the factors as the model holds them, without creep or grouping; the writers put this
// block after the "/ #EOF" line that ends their modified rows.
void extr_lines(Out& out, const ExtremizationEntry* e)
{
    for (const ExtremizationLine& l : e->lines)
        out("        %d %f %f %f %f /\n", l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
}

void coll_lines(Out& out, const CollectiveEntry* c)
{
    for (const CollectiveLine& l : c->lines)
        out("        %d %f %f /\n", l.load_case, l.psi, l.gamma);
}

// The option text lands directly before the slash: "1 " announces a single factor line, "2 " a
// list of sub-extremizations with its own count line, and an empty text a plain list of lines.
void head(Out& out, int number, int flags, int count, const char* name, const char* option)
{
    out("    %d %d %d '%s' %s/\n", number, flags, count, name, option);
}

// The grouped rows of a documentation table; only the end of the table when
// the grouping cannot be made.
int doc_groups(FILE* doc, const ExtremizationEntry* e, int nad)
{
    // No "#SHOWTABLE" line is written here, only group rows and the end mark, so the table has to
    // be opened before this call. A null stream writes nothing and gives 0.
    Out out(doc);
    if (!e) return 0;
    try {
        // Grouping comes before the first output, so running out of memory there leaves an empty
        // but properly ended table.
        const KmodGroups g = Nchw_KmodGrouping(e, nad);
        for (int k = 1; k <= g.count; ++k) {
            out(" ╬{╬R0xf00} ╬bGruppe %d: kmod = %.2f╬r\n", k, g.kmod[k - 1]);
            for (size_t i = 0; i < e->lines.size(); ++i) {
                // Groups are cumulative: with kmod values 0.6, 0.8 and 0.9, group 2 lists the
                // lines of 0.6 and 0.8, and group 3 lists all three. Lines of a higher kmod are
                // left out because their action would raise the kmod of the combination.
                if (g.group[i] < 1 || g.group[i] > k) continue;
                const ExtremizationLine& l = e->lines[i];
                row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
            }
        }
    } catch (const std::bad_alloc&) {
    }
    out("#END_OF_TEXT\n\n");
    return out.result();
}

// Persistent-situation entry of a timber extremization: one
// sub-extremization per kmod group with its factor line.
template <class FactorLine>
int write_groups(FILE* f, const ExtremizationEntry* e, int flags, int nad, FactorLine factor_line)
{
    // Declared outside the try block because the output below still needs it. The grouping must
    // succeed before head() runs, otherwise a started entry would be left without its
    // sub-extremizations.
    KmodGroups g;
    try {
        g = Nchw_KmodGrouping(e, nad);
    } catch (const std::bad_alloc&) {
        return 0;  // nothing written for this extremization
    }
    Out out(f);
    head(out, e->number, flags, e->line_count(), e->name, "2 ");
    // This count must equal the number of blocks the loop writes; an extremization without lines
    // gives 0 and no block.
    out("    %d / \n", g.count);
    for (int k = 1; k <= g.count; ++k) {
        // size[k - 1] counts lines by the same cumulative rule as the filter below, so the
        // announced number matches the rows that follow. Change both together.
        out("    %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n", k, flags, g.size[k - 1], k, g.kmod[k - 1]);
        factor_line(out, g.kmod[k - 1]);
        for (size_t i = 0; i < e->lines.size(); ++i) {
            if (g.group[i] < 1 || g.group[i] > k) continue;
            const ExtremizationLine& l = e->lines[i];
            row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
        }
    }
    out(" / #EOF\n");
    extr_lines(out, e);
    return out.result();
}

// factor_format may consume up to three doubles and nothing else. Formats with only two
// conversions ignore the surplus argument, which is why callers pass 0.0 as the last one.
int write_one_case(FILE* f, const ExtremizationEntry* e, int flags, const char* factor_format, double a, double b,
                   double c)
{
    Out out(f);
    head(out, e->number, flags, e->line_count(), e->name, "1 ");
    out(factor_format, a, b, c);
    out(" / #EOF\n");
    extr_lines(out, e);
    return out.result();
}

// Teil B of the annex deflection check (also Teil C when w_net,fin takes the
// characteristic combination): 1 + kdef for a permanent action, else
// 1 + psi2 kdef and psi_sub + psi2 kdef.
void nad_part_b(const ExtremizationLine& l, const RuleActionRow* a, double kdef, double out[4])
{
    // Example with psi2 = 0.3, kdef = 0.6 and psi_sub = 0.7: a variable action gets 1.18 and 0.88,
    // a permanent one 1.6 twice. The line's own psi_dom is not used, the dominant action counts
    // fully. An unknown action takes the variable branch.
    const double psi2 = Action_Psi2_EC(a);
    if (a && a->kind == 1) {
        out[0] = out[1] = 1.0 + kdef;
    } else {
        out[0] = 1.0 + psi2 * kdef;
        out[1] = l.psi_sub + psi2 * kdef;
    }
    out[2] = l.gamma_sup;
    out[3] = l.gamma_inf;
}

// Teil C with the quasi-permanent combination.
void nad_part_c_quasi(const ExtremizationLine& l, const RuleActionRow* a, double kdef, double out[4])
{
    // Here creep scales the partial factors instead of the psi values: psi2 = 0.3, gamma_sup = 1.0
    // and kdef = 0.6 give 0.3 and 1.6, a product of 0.48. Permanent actions get no branch of their
    // own, their psi comes from Action_Psi2_EC as well.
    const double psi2 = Action_Psi2_EC(a);
    out[0] = out[1] = psi2;
    out[2] = l.gamma_sup * (1.0 + kdef);
    out[3] = l.gamma_inf * (1.0 + kdef);
}

// Teil B of the settings deflection check: b = psi2 kdef added to the psi
// of a variable action, b alone for a permanent one.
void din_part_b(const ExtremizationLine& l, const RuleActionRow* a, double kdef, double out[4], double* psi2_out)
{
    // An unknown action counts with psi2 = 1, that is with full creep, and then takes the variable
    // branch. With psi2 = 0.3, kdef = 0.6, psi_dom = 1.0 and psi_sub = 0.7, b is 0.18 and the
    // results are 1.18 and 0.88.
    const double psi2 = a ? Action_Psi2_DIN(a) : 1.0;
    const double b = psi2 * kdef;
    if (a && a->kind == 1) {
        // The instantaneous deflection of permanent actions is subtracted in this partial check
        // (wfin - wG,inst), so only their creep share b remains and the psi of the line is
        // dropped.
        out[0] = out[1] = b;
    } else {
        out[0] = l.psi_dom + b;
        out[1] = l.psi_sub + b;
    }
    out[2] = l.gamma_sup;
    out[3] = l.gamma_inf;
    if (psi2_out) *psi2_out = psi2;
}

// Collective lines always refer to load cases, hence basis 1. Negative numbers are skipped before
// the lookup, and an empty collective returns before the map is built.
int has_kind(const CollectiveEntry* c, int kind)
{
    if (!c || c->lines.empty()) return 0;
    const ActionOf action(1);
    for (const CollectiveLine& l : c->lines) {
        if (l.load_case < 0) continue;
        const RuleActionRow* a = action(l.load_case);
        if (a && a->kind == kind) return 1;
    }
    return 0;
}

// kmod is called only with a non-null action. The maximum is taken because the action of shortest
// duration governs the kmod of a combination: lines of 0.6 and 0.9 give 0.9. Starting at 0 makes 0
// the answer when no line has a known action.
template <class Kmod>
double max_kmod(int n, const CollectiveLine* lines, Kmod kmod)
{
    if (n <= 0 || !lines) return 0.0;
    const ActionOf action(1);
    double k = 0.0;
    for (int i = 0; i < n; ++i) {
        if (lines[i].load_case < 0) continue;
        if (const RuleActionRow* a = action(lines[i].load_case)) k = std::max(k, kmod(a));
    }
    return k;
}

double settings_kmod(const RuleActionRow* a) { return a ? Nchw_TimberKmodOfClass(a->kled_class) : 0.0; }

}  // namespace

// ---- kmod ---------------------------------------------------------------------------

double Nchw_TimberKmodOfClass(int c) { return c >= 0 && c <= 4 ? Nchw_Settings().kmod[c] : 0.0; }

double Nchw_NadKmodOfAction(const RuleActionRow* a)
{
    // This test comes before the wind rule, so an automatic wind action with a class outside 0..4
    // also gives 0 and the table index stays valid.
    if (!a || a->kled_class < 0 || a->kled_class > 4) return 0.0;
    const NAD_EC5* b = ec5();
    const int s = service_class();
    // The stored class is bypassed here: with table values 0.9 and 1.1 for classes 3 and 4 the
    // wind action gets 1.0. An action whose class was set by hand (kled_auto 0) keeps its table
    // value.
    if (a->kled_auto && NAD_EC5_Wind_Kmod_Mean(b) && a->kind == 2 && a->category == 7)
        return (b->kmod[3][s] + b->kmod[4][s]) * 0.5;
    return b->kmod[a->kled_class][s];
}

double Nchw_LkomMaxKmod(int n, const CollectiveLine* lines) { return max_kmod(n, lines, settings_kmod); }
double Nchw_LkomMaxNadKmod(int n, const CollectiveLine* lines) { return max_kmod(n, lines, Nchw_NadKmodOfAction); }

int Nchw_LkomHasSpecialLoad(const CollectiveEntry* c) { return has_kind(c, 99); }
int Nchw_LkomHasEarthquake(const CollectiveEntry* c) { return has_kind(c, 100); }

// Picks the distinct kmod values in ascending order, one per group, then places the leftovers and
// counts. Lines of 0.9, 0.6, 0.8, 0.6 get the groups 3, 1, 2, 1, with kmod 0.6, 0.8, 0.9 and sizes
// 2, 3, 4. Without an extremization the result has count 0 and an empty group list.
KmodGroups Nchw_KmodGrouping(const ExtremizationEntry* e, int nad)
{
    KmodGroups g;
    if (!e) return g;
    const size_t n = e->lines.size();
    // The preset 0.01 stays on lines of an unknown action. Being positive, it is picked as a group
    // value of its own, below ordinary kmod values, whereas a kmod of 0 is never picked.
    std::vector<double> kmod(n, 0.01);
    g.group.assign(n, 0);
    const ActionOf action(basis_of(e));
    for (size_t i = 0; i < n; ++i)
        if (const RuleActionRow* a = action(e->lines[i].reference))
            kmod[i] = nad ? Nchw_NadKmodOfAction(a) : settings_kmod(a);
    const double tol = 1e-4;
    // Lower bound for the next group value. Starting at 0 with a strict comparison keeps kmod
    // values of 0 or less out of the selection.
    double t = 0.0;
    for (int k = 1; k <= NCHW_KMOD_GROUPS; ++k) {
        // r == n means that no candidate has been found yet; afterwards r is the line with the
        // smallest kmod above t.
        size_t r = n;
        for (size_t i = 0; i < n; ++i)
            if (kmod[i] > t && (r == n || kmod[i] < kmod[r])) r = i;
        // Fewer than six distinct values: count keeps the number of groups found so far.
        if (r == n) break;
        for (size_t j = 0; j < n; ++j)
            if (std::fabs(kmod[j] - kmod[r]) < tol) g.group[j] = k;
        // Moving the bound past the tolerance keeps values such as 0.8 and 0.80005 in one group
        // instead of opening a second one for the latter.
        t = kmod[r] + tol;
        g.count = k;
    }
    // The kmod of group k: that of its first line in line order.
    bool found[NCHW_KMOD_GROUPS] = {};
    // This has to run before the leftovers are placed, otherwise a line with kmod 0 standing first
    // would set the kmod of group 1 to 0.
    for (size_t i = 0; i < n; ++i) {
        const int k = g.group[i];
        if (k >= 1 && !found[k - 1]) {
            found[k - 1] = true;
            g.kmod[k - 1] = kmod[i];
        }
    }
    // No line leaves the check: a kmod of 0 or less (a class outside 0..4)
    // joins the first group, a kmod beyond the sixth group the sixth.
    for (size_t i = 0; i < n; ++i) {
        if (g.group[i] != 0) continue;
        if (kmod[i] <= 0.0) {
            g.group[i] = 1;
            if (g.count == 0) g.count = 1;  // only such lines: one group of kmod 0
        } else {
            // Such a line is checked with the kmod of group 6, which is lower than its own.
            g.group[i] = NCHW_KMOD_GROUPS;
        }
    }
    // Adds a line to its own group and to every later one, matching the cumulative filter of
    // doc_groups and write_groups: a line of group 1 counts in all sizes.
    for (size_t i = 0; i < n; ++i)
        for (int k = g.group[i]; k >= 1 && k <= g.count; ++k)
            ++g.size[k - 1];
    return g;
}

// ---- Documentation --------------------------------------------------------------------

int Nchw_DocKmodGroups(FILE* doc, const ExtremizationEntry* e) { return doc_groups(doc, e, 0); }
int Nchw_DocNadKmodGroups(FILE* doc, const ExtremizationEntry* e) { return doc_groups(doc, e, 1); }

// Writes two tables, part A without creep and part B with it, using the same factors as
// Nchw_WriteDeflectionExtr. A change of a factor rule in one has to be made in the other, or the
// document no longer describes the calculation.
int Nchw_DocDeflectionParts(FILE* doc, const ExtremizationEntry* e, int check_number)
{
    if (!e) return 0;
    Out out(doc);
    const double kdef = Nchw_Settings().kdef;
    const ActionOf action(basis_of(e));
    out("#SHOWTABLE\n");
    out("0 1 3\n");
    out(" ╬H%d: %s╬r\n", e->number, e->name);
    out(" \n");
    out(" ╬HA:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis A:╬r  w╬TQ,inst╬r ¾ w╬TA,zul╬r\n",
        check_number);
    out(" mit w╬TQ,inst╬r = Durchbiegungen aus ╬_veränderlichen╬r Einwirkungen ╬_ohne╬r Kriecheinfluss\n");
    out("1 0 -1 -1 2\n");
    out("6.0 18.5\n");
    out("%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n", column_head(e));
    for (const ExtremizationLine& l : e->lines) {
        const RuleActionRow* a = action(l.reference);
        // Part A covers variable actions only. Permanent ones keep their row but with zero
        // factors; a line with an unknown action keeps its own factors.
        if (a && a->kind == 1) row(out, l.reference, 0, 0, 0, 0);
        else row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
    }
    out("#END_OF_TEXT\n\n");

    out("#SHOWTABLE\n");
    out("0 0 4\n");
    out(" ╬HB:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis B:╬r  w╬Tfin╬r - w╬TG,inst╬r ¾ "
        "w╬TB,zul╬r\n",
        check_number);
    out(" Erläuterung: Die zeitabhängigen Verformungen (Kriecheinfluss) in w╬Tfin╬r werden mit dem "
        "Verformungsbeiwert k╬Tdef╬r = %.2f berücksichtigt.\n",
        kdef);
    out(" Unter Anwendung der DIN 1052:2004-08 Abs. 8.3 Gleichungen (6), (7) und (8) ergeben sich hierdurch "
        "modifizierte Kombinationsbeiwerte:\n");
    out(" für ständige Einwirkungen: ©╬Tdom╬r = ©╬Tsub╬r = k╬Tdef╬r;   für veränderlich Einwirkungen: ©╬Tdom╬r = 1 "
        "+ ©╬T2╬r k╬Tdef╬r  und  ©╬Tsub╬r = ©╬T0╬r + ©╬T2╬r k╬Tdef╬r\n");
    out("1 0 -1 -1 3\n");
    out("6.0 18.5 31.5\n");
    out("%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r    ©╬T2╬r\n", column_head(e));
    for (const ExtremizationLine& l : e->lines) {
        const RuleActionRow* a = action(l.reference);
        double v[4], psi2 = 1.0;
        din_part_b(l, a, kdef, v, &psi2);
        // Permanent actions show a dash in the psi2 column, since their factors do not depend on a
        // psi of the line.
        if (a && a->kind == 1)
            out("%4d   %5.2f %5.2f  %5.2f %5.2f    -\n", l.reference, v[0], v[1], v[2], v[3]);
        else
            out("%4d   %5.2f %5.2f  %5.2f %5.2f  %5.2f\n", l.reference, v[0], v[1], v[2], v[3], psi2);
    }
    out("#END_OF_TEXT\n\n");
    return out.result();
}

// Creep enters through the partial factors alone, for every line whatever its action: gamma_sup =
// 1.35 and kdef = 0.6 show as 2.16. This mirrors Nchw_WriteCreepExtr.
int Nchw_DocDeflectionCreep(FILE* doc, const ExtremizationEntry* e, int check_number)
{
    if (!e) return 0;
    Out out(doc);
    const double kdef = Nchw_Settings().kdef;
    out("#SHOWTABLE\n");
    out("0 1 4\n");
    out(" ╬H%d: %s╬r\n", e->number, e->name);
    out(" \n");
    out(" Extremalbildungsvorschrift zum Nachweis %d: w╬Tfin╬r ¾ w╬Tzul╬r mit w╬Tfin╬r = Durchbiegung unter "
        "Berücksichtigung des Kriecheinflusses.\n",
        check_number);
    out(" Die zeitabhängigen Verformungen (Kriecheinfluss) werden durch Multiplikation der Teilsicherheitsfaktoren "
        "mit (1 + k╬Tdef╬r)\n");
    out(" berücksichtigt. (k╬Tdef╬r = %.2f)\n", kdef);
    out("1 0 -1 -1 2\n");
    out("6.0 18.5\n");
    out("%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n", column_head(e));
    for (const ExtremizationLine& l : e->lines)
        row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup * (1.0 + kdef), l.gamma_inf * (1.0 + kdef));
    out("#END_OF_TEXT\n\n");
    return out.result();
}

// options is read at 1, 2 and 3, so it needs at least four entries. Each part switched on yields a
// table of its own; with all three off nothing is written and the result still reports the state
// of the stream.
int Nchw_DocNadDeflection(FILE* doc, const ExtremizationEntry* e, int check_number, const int* options)
{
    if (!e || !options) return 0;
    Out out(doc);
    const double kdef = nad_kdef();
    const bool characteristic = NAD_EC5_Net_Deflection_Characteristic(ec5());
    const ActionOf action(basis_of(e));
    static const char* const kLabel[3] = {"(erste Teilkombination)", "(zweite Teilkombination)",
                                          "(dritte Teilkombination)"};
    // Counts the tables actually written, so the label follows the output and not the part: with A
    // off and B on, part B is labelled as the first one.
    int m = 0;
    for (int part = 0; part < 3; ++part) {
        if (!options[part + 1]) continue;
        out("#SHOWTABLE\n");
        out("0 1 2\n");
        out(" ╬H%d: %s╬r %s\n", e->number, e->name, kLabel[m++]);
        out(" \n");
        // Part C in its characteristic form uses the factors of part B, and so also needs the
        // wider table with the psi2 column.
        const bool like_b = part == 1 || (part == 2 && characteristic);
        if (part == 0) {
            out(" Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tinst╬r", check_number);
            out(" (Durchbiegungen auf charakteristischem Niveau ohne Kriecheinfluss)\n");
        } else if (part == 1) {
            out(" Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tfin╬r (= w╬Tinst╬r + w╬Tcreep╬r = "
                "w╬Tinst╬r mit Kriecheinfluss); k╬Tdef╬r = %.2f\n",
                check_number, kdef);
        } else if (characteristic) {
            out(" Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r (charakteristische "
                "Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n",
                check_number, kdef);
        } else {
            out(" Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r (quasiständige "
                "Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n",
                check_number, kdef);
        }
        if (like_b) {
            out("1 0 -1 -1 3\n");
            out("6.0 18.5 31.0\n");
            out("%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r   (©╬T2╬r)\n", column_head(e));
        } else {
            out("1 0 -1 -1 2\n");
            out("6.0 18.5\n");
            out("%s  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n", column_head(e));
        }
        for (const ExtremizationLine& l : e->lines) {
            const RuleActionRow* a = action(l.reference);
            double v[4];
            // Part A is at the characteristic level without creep, so the factors of the line are
            // shown unchanged.
            if (part == 0) {
                row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
                continue;
            }
            if (like_b) {
                nad_part_b(l, a, kdef, v);
                out("%4d   %5.2f %5.2f  %5.2f %5.2f  %5.2f\n", l.reference, v[0], v[1], v[2], v[3],
                    Action_Psi2_EC(a));
            } else {
                nad_part_c_quasi(l, a, kdef, v);
                row(out, l.reference, v[0], v[1], v[2], v[3]);
            }
        }
        out("#END_OF_TEXT\n\n");
    }
    return out.result();
}

// ---- "#NACHWEISE" entries of extremizations ---------------------------------------------

int Nchw_WriteTimberExtr(FILE* f, const CheckEntry*, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    const int earthquake = Extr_HasEarthquake(e);
    const int special = Extr_HasSpecialLoad(e);
    const double* gm = Nchw_Settings().gamma_m;  // persistent, seismic, accidental
    if (special)
        return write_one_case(f, e, flags, "    0 2 0 %f %f \n", gm[2], Comb_AccidentalKmod(), 0.0);
    if (earthquake)
        return write_one_case(f, e, flags, "    0 2 0 %f %f \n", gm[1], Comb_EarthquakeKmod(), 0.0);
    return write_groups(f, e, flags, 0, [&](Out& out, double kmod) { out("    0 2 0 %f %f \n", gm[0], kmod); });
}

int Nchw_WriteNadTimberExtr(FILE* f, const CheckEntry*, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    const NAD_EC5* b = ec5();
    // The order of these two calls matters: with the special load tested first, an earthquake
    // action found afterwards would replace it in the slot, and the accidental case would be
    // written with the wrong kmod.
    const int earthquake = Extr_HasEarthquake(e);
    const int special = Extr_HasSpecialLoad(e);
    // The last successful test left its action in the shared slot: the
    // special load's when there is one, else the earthquake action's.
    if (special)
        return write_one_case(f, e, flags, "    0 3 0 %f %f %f\n", b->gamma_m_accidental,
                              Nchw_NadKmodOfAction(Comb_FoundLoadAction()), b->gamma_m_accidental);
    if (earthquake)
        return write_one_case(f, e, flags, "    0 3 0 %f %f %f\n", b->gamma_m_solid,
                              Nchw_NadKmodOfAction(Comb_FoundLoadAction()), b->gamma_m_glulam);
    // Accidental snow is still split into kmod groups; only both material factors change to the
    // accidental value.
    const bool snow = e->situation == 4;  // accidental snow of the North German Plain
    const double ga = snow ? b->gamma_m_accidental : b->gamma_m_solid;
    const double gb = snow ? b->gamma_m_accidental : b->gamma_m_glulam;
    return write_groups(f, e, flags, 1, [&](Out& out, double kmod) { out("    0 3 0 %f %f %f \n", ga, kmod, gb); });
}

// Writes two sub-extremizations over the same lines, both announced with n rows. No row may
// therefore be left out, and permanent actions appear in part A with zeros.
int Nchw_WriteDeflectionExtr(FILE* f, const CheckEntry*, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    Out out(f);
    const double kdef = Nchw_Settings().kdef;
    const ActionOf action(basis_of(e));
    const int n = e->line_count();
    head(out, e->number, flags, n, e->name, "2 ");
    out("    2 / \n");
    out("    1 %d %d 'Teil A: wQ,inst < wA,req' 1 /\n", flags, n);
    // The last number tells the two blocks apart: 1 for part A, 2 for part B.
    out("    1 0 0   1 \n");
    for (const ExtremizationLine& l : e->lines) {
        const RuleActionRow* a = action(l.reference);
        if (a && a->kind == 1) row(out, l.reference, 0, 0, 0, 0);
        else row(out, l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
    }
    out("    2 %d %d 'Teil B: wfin - wG,inst < wB,req' 1 /\n", flags, n);
    out("    1 0 0   2 \n");
    for (const ExtremizationLine& l : e->lines) {
        double v[4];
        din_part_b(l, action(l.reference), kdef, v, nullptr);
        row(out, l.reference, v[0], v[1], v[2], v[3]);
    }
    out(" / #EOF\n");
    extr_lines(out, e);
    return out.result();
}

// Unlike the other deflection entries this one has no sub-extremizations and no "/ #EOF" line: the
// creep factor goes straight into the lines of the entry, with six decimals.
int Nchw_WriteCreepExtr(FILE* f, const CheckEntry*, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    Out out(f);
    const double c = 1.0 + Nchw_Settings().kdef;
    head(out, e->number, flags, e->line_count(), e->name, "");
    for (const ExtremizationLine& l : e->lines)
        out("        %d %f %f %f %f /\n", l.reference, l.psi_dom, l.psi_sub, l.gamma_sup * c, l.gamma_inf * c);
    return out.result();
}

// Takes kdef and the form of part C from the annex, as Nchw_DocNadDeflection does, and the parts
// to write from the option values 1 to 3 of the check.
int Nchw_WriteNadDeflectionExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* e, int flags)
{
    if (!f || !e || !check) return 0;
    Out out(f);
    const int* options = check->option_value;
    const double kdef = nad_kdef();
    const bool characteristic = NAD_EC5_Net_Deflection_Characteristic(ec5());
    const ActionOf action(basis_of(e));
    const int n = e->line_count();
    // Has to equal the number of blocks written below. Comparing with 0 counts any nonzero option
    // value once.
    const int p = (options[1] != 0) + (options[2] != 0) + (options[3] != 0);
    head(out, e->number, flags, n, e->name, "2 ");
    out("    %d / \n", p);
    static const char* const kName[3] = {"Teil A: winst", "Teil B: wfin", "Teil C: wnet,fin"};
    int running = 0;
    for (int part = 0; part < 3; ++part) {
        if (!options[part + 1]) continue;
        // The blocks are numbered without gaps, while the factor line below carries the fixed part
        // number: with A off, blocks 1 and 2 carry 2 and 3.
        out("    %d %d %d '%s' 1 /\n", ++running, flags, n, kName[part]);
        out("    1 0 0   %d \n", part + 1);
        for (const ExtremizationLine& l : e->lines) {
            const RuleActionRow* a = action(l.reference);
            // Preset with the factors of the line, which part A writes unchanged; parts B and C
            // overwrite all four.
            double v[4] = {l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf};
            if (part == 1 || (part == 2 && characteristic)) nad_part_b(l, a, kdef, v);
            else if (part == 2) nad_part_c_quasi(l, a, kdef, v);
            row(out, l.reference, v[0], v[1], v[2], v[3]);
        }
    }
    out(" / #EOF\n");
    extr_lines(out, e);
    return out.result();
}

// Fire gives one case for all lines: kmod is the literal 1.00 in the format, and the same material
// factor fills both places around it.
int Nchw_WriteFireExtr(FILE* f, const CheckEntry*, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    const double x = NAD_EC5_Gamma_M_Fire(ec5());
    return write_one_case(f, e, flags, "    0 3 0 %.2f 1.00 %.2f \n", x, x, 0.0);
}

// ---- "#NACHWEISE" entries of collectives -------------------------------------------------

namespace {

// Counterpart of write_one_case for collectives, with the same demand on factor_format: doubles
// only, at most three. The original psi and gamma of the lines follow the "/ #EOF" line.
int write_lkom(FILE* f, const CollectiveEntry* c, int flags, const char* factor_format, double a, double b, double d)
{
    Out out(f);
    head(out, c->number, flags, c->line_count(), c->name, "1 ");
    out(factor_format, a, b, d);
    out(" / #EOF\n");
    coll_lines(out, c);
    return out.result();
}

}  // namespace

// A collective is a single fixed combination, so it needs no kmod groups: the largest kmod of its
// lines applies, also with a special load or earthquake, where only the material factor changes.
// The special load takes precedence over the earthquake.
int Nchw_WriteTimberLkom(FILE* f, const CheckEntry*, const CollectiveEntry* c, int flags)
{
    if (!f || !c) return 0;
    const double* gm = Nchw_Settings().gamma_m;  // persistent, seismic, accidental
    const double gamma = Nchw_LkomHasSpecialLoad(c) ? gm[2] : Nchw_LkomHasEarthquake(c) ? gm[1] : gm[0];
    return write_lkom(f, c, flags, "    0 2 0 %f %f \n", gamma, Nchw_LkomMaxKmod(c->line_count(), c->lines.data()),
                      0.0);
}

// Only a special load changes the material factors. A collective with an earthquake keeps the
// solid and glulam values, as the earthquake case of Nchw_WriteNadTimberExtr does.
int Nchw_WriteNadTimberLkom(FILE* f, const CheckEntry*, const CollectiveEntry* c, int flags)
{
    if (!f || !c) return 0;
    const NAD_EC5* b = ec5();
    const bool special = Nchw_LkomHasSpecialLoad(c) != 0;
    const double a = special ? b->gamma_m_accidental : b->gamma_m_solid;
    const double d = special ? b->gamma_m_accidental : b->gamma_m_glulam;
    return write_lkom(f, c, flags, "    0 3 0 %f %f %f \n", a, Nchw_LkomMaxNadKmod(c->line_count(), c->lines.data()),
                      d);
}

// Same factor line as Nchw_WriteFireExtr, so the load durations of the lines have no influence
// here either.
int Nchw_WriteFireLkom(FILE* f, const CheckEntry*, const CollectiveEntry* c, int flags)
{
    if (!f || !c) return 0;
    const double x = NAD_EC5_Gamma_M_Fire(ec5());
    return write_lkom(f, c, flags, "    0 3 0 %.2f 1.00 %.2f \n", x, x, 0.0);
}
