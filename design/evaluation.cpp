// Evaluation of extremizations, load collectives and load-collective groups
// (see evaluation.h).  The extremization is evaluated in four nested steps:
//   A  the sub-extremizations of an extremization are alternatives (envelope);
//   B  every variable action with unequal coefficients leads once, and the
//      pass without a leading action is formed when asked for (envelope);
//   C  within a load-case group (and at the top level) the load cases that
//      stand directly in it and each sub-group add up, or, in a group of
//      code 30, are alternatives;
//   D  the load cases standing directly in a group: those of exclusive kinds
//      enveloped per kind, added to the sum of the others;
//   E  one line applied to the target.
#include "design/evaluation.h"

#include <algorithm>

#include "base/memhelp.h"
#include "design/kernels_info.h"

namespace {

// Superposes load-case results, fetched through the target's getters, into one block of extreme
// values or sums per design point. The target's filled flag steers this: the first contribution
// sets the block, later ones are added or enveloped, and the values mean nothing while it is 0.
// Partial results go into temporary targets of the same dimensions and are merged into the
// caller's. Blocks are allocated on first use and stay with their target, so the caller releases
// its own. A return of 0 stands for a null argument or a failed allocation; missing data counts as
// no contribution.
const char* const UNIT = "evaluation";

// The check that owns a line's extremization, for the load-case classifier
// of the design run (installed around every evaluation).
void* line_check(const void* line)
{
    const ExtremierungZeile* z = static_cast<const ExtremierungZeile*>(line);
    if (!z || !z->owner) return nullptr;
    const Extremierung* e = z->owner;
    while (e->parent && !e->check) e = e->parent;
    return e->check;
}

// Saves the previous classifier hook and puts it back on scope exit, so early returns restore it
// too. Contexts may nest, as when Eval_Nachweis calls Eval_Extremierung: the inner one then saves
// and restores line_check itself.
struct ClassifierContext {
    Lastfall_Kontext_Nachweis_Fn old;
    ClassifierContext() : old(Set_Lastfall_Kontext_Nachweis(line_check)) {}
    ~ClassifierContext() { Set_Lastfall_Kontext_Nachweis(old); }
};

Nachweis* owning_check(const Extremierung* e)
{
    while (e && !e->check) e = e->parent;
    return e ? e->check : nullptr;
}

// ---- Blocks ------------------------------------------------------------------

int32_t at_least_one(int64_t n)
{
    // A block without points still gets one element, because the functions below take a null
    // values pointer to mean not yet allocated. The cast relies on callers that have already
    // bounded the byte count by INT32_MAX.
    return n > 1 ? static_cast<int32_t>(n) : 1;
}

// Allocates the zeroed values of a MinMaxBlock of its rows and cols.
bool alloc_minmax(MinMaxBlock* b)
{
    const int64_t n = b->cols;
    const int64_t count = int64_t(b->rows) * 2 * n * n;
    // Each point takes two halves of n x n values, one row of n per minimum or maximum. With 6
    // columns the stride is 72 and the maximum half starts at 36; 10 points need 720 values or
    // 5760 bytes. A block of more than INT32_MAX bytes is refused.
    if (b->rows < 0 || n < 0 || 2 * n * n > INT32_MAX || count * 8 > INT32_MAX) return false;
    b->values = static_cast<double*>(Mem_Calloc(UNIT, __LINE__, "MinMaxBlock", at_least_one(count), 8));
    if (!b->values) return false;
    b->stride = static_cast<int32_t>(2 * n * n);
    b->min_offset = 0;
    b->max_offset = static_cast<int32_t>(n * n);
    return true;
}

// Allocates a ValueBlock of rows x (cols x slots) values, stride cols x slots.
bool alloc_values(ValueBlock* b, int64_t slots)
{
    const int64_t stride = int64_t(b->cols) * slots;
    const int64_t count = int64_t(b->rows) * stride;
    if (b->rows < 0 || stride < 0 || stride > INT32_MAX || count * 8 > INT32_MAX) return false;
    b->values = static_cast<double*>(Mem_Calloc(UNIT, __LINE__, "ValueBlock", at_least_one(count), 8));
    if (!b->values) return false;
    b->stride = static_cast<int32_t>(stride);
    return true;
}

void free_values(double*& v)
{
    Mem_Free(UNIT, __LINE__, "evaluation block", v);
    v = nullptr;
}

// Drops the provenance of a target that starts again.
void empty_grid(ExtrInfoGrid* g)
{
    if (g) Reset_Extrinfo(g);
}

// Temporary target: the caller's getters, user word and dimensions, no values.
ExtremierungEvalTarget temp_target(const ExtremierungEvalTarget* w)
{
    ExtremierungEvalTarget t = *w;
    t.filled = 0;
    // The copy still points at w's values here. Clearing the pointer keeps free_temp from
    // releasing them and lets eval_zeile allocate a block for t on first use.
    t.block.values = nullptr;
    // with provenance a grid of its own (without one the numbers stay right)
    t.grid = w->grid ? New_Extrinfo(w->block.rows, w->block.cols, 0) : nullptr;
    return t;
}

void free_temp(ExtremierungEvalTarget* t)
{
    free_values(t->block.values);
    Free_Extrinfo(t->grid);
    t->grid = nullptr;
}

// W := envelope of W and T / W += T (factors 1 and 1).
void merge_extr(const ExtremierungEvalTarget* t, ExtremierungEvalTarget* w)
{
    // Provenance is merged only when both sides carry a grid. If the temporary grid could not be
    // created, the numbers are still merged and this step leaves w's grid as it was.
    if (t->grid && w->grid)
        Superpose_Extr_MinMax_Info(&t->block, 0, w->block.cols, &w->block, 0, 0, 1.0, 1.0, t->grid, w->grid);
    else
        Superpose_Extr_MinMax(&t->block, 0, w->block.cols, &w->block, 0, 0, 1.0, 1.0);
}
void merge_add(const ExtremierungEvalTarget* t, ExtremierungEvalTarget* w)
{
    if (t->grid && w->grid)
        Superpose_Add_MinMax_Info(&t->block, 0, w->block.cols, &w->block, 0, 0, 1.0, 1.0, t->grid, w->grid);
    else
        Superpose_Add_MinMax(&t->block, 0, w->block.cols, &w->block, 0, 0, 1.0, 1.0);
}

void start(ExtremierungEvalTarget* w)
{
    w->filled = 0;
    empty_grid(w->grid);
}

// ---- Lines -------------------------------------------------------------------

Einwirkung* line_action(const ExtremierungZeile* z)
{
    if (!z || !z->object) return nullptr;
    if (z->kind == ZEILE_EINWIRKUNG) return static_cast<Einwirkung*>(z->object);
    if (z->kind == ZEILE_LASTFALL) return static_cast<Lastfall*>(z->object)->action;
    return nullptr;
}

bool is_permanent(const Einwirkung* a)
{
    return a && a->header.type == EINWIRKUNG_STAENDIG;
}

bool is_exclusive(int k)
{
    return k >= LASTFALL_ART_EXKLUSIV_MIN && k <= LASTFALL_ART_EXKLUSIV_MAX;
}

// Factor pair of a line in a pass led by S: (factor 2 c, factor 1 c).
void line_factors(const ExtremierungZeile* z, const Einwirkung* action, const Einwirkung* leading, double* f1,
                  double* f2)
{
    // Without a leading action every line takes its accompanying coefficient. With factor1 1.5,
    // factor2 0, leading 1.0 and accompanying 0.7 the pair (f1, f2) is (0, 1.5) for the leader and
    // (0, 1.05) otherwise.
    const double c = (leading && action == leading) ? z->leading : z->accompanying;
    *f1 = z->factor2 * c;
    *f2 = z->factor1 * c;
}

// eval_zeile and eval_lastfall call each other: an action is split into its load cases, and an
// expanded load case becomes an action line again. A k_filter of -1 admits the non-exclusive
// kinds, a value from 0 up admits just that kind.
int eval_zeile(ExtremierungZeile* z, ExtremierungEvalTarget* w, Einwirkung* s, int32_t k_filter,
               Lastfallgruppe* g);

int eval_lastfall(ExtremierungZeile* z, Lastfall* c, ExtremierungEvalTarget* w, Einwirkung* s, int32_t k_filter,
                  Lastfallgruppe* g)
{
    // Load cases of another group are passed over with success, because eval_gruppe visits each
    // group on its own; taking them here would bring them in again.
    if (c->group != g) return 1;
    const int k = Classify_Lastfall(c, z);
    if (k != k_filter && (is_exclusive(k) || k_filter >= 0)) return 1;
    if (k == LASTFALL_ART_EXPANDIERT && c->expansion) {
        ExtremierungZeile e = *z;
        e.kind = ZEILE_EINWIRKUNG;
        e.object = c->expansion;
        Eval_Einwirkung_Getter keep = w->get_einwirkung;
        // With the action getter in place eval_zeile would fetch the expansion as one finished
        // block. Without it the expansion is walked load case by load case, so group and kind are
        // tested for each. The getter is put back whatever the outcome, since the caller goes on
        // using w.
        w->get_einwirkung = nullptr;
        const int r = eval_zeile(&e, w, s, k_filter, g);
        w->get_einwirkung = keep;
        return r;
    }
    if (!w->get_lastfall) return 1;
    ValueBlock v = {nullptr, 0, 0, 0};
    // A getter that answers success delivers its block, also one without
    // points (a batch of no member stations); only rows without values are
    // nothing.
    if (!w->get_lastfall(c, w->user, &v) || (!v.values && v.rows > 0)) return 1;
    const int32_t d = std::min(v.cols, w->block.cols);
    double f1, f2;
    line_factors(z, c->action, s, &f1, &f2);
    if (w->grid) {
        // provenance: the load case with the factors of each side
        const double c_used = (s && c->action == s) ? z->leading : z->accompanying;
        // The choice of c_used repeats the test of line_factors and must stay equal to it, or the
        // provenance would report another factor than the one in f1 and f2. e1 describes the f1
        // side with factor2, e2 the f2 side with factor1.
        const ExtrInfoEntry e1 = {(s && c->action == s) ? 0x2003 : 0x2001, static_cast<float>(z->factor2),
                                  static_cast<float>(c_used), c, -1};
        const ExtrInfoEntry e2 = {EXTRINFO_LASTFALL, static_cast<float>(z->factor1), static_cast<float>(c_used), c,
                                  -1};
        if (!w->filled) {
            Superpose_Set_Values_MinMax_Info(&v, 0, d, &w->block, 0, 0, f1, f2, &e1, &e2, w->grid);
            w->filled = 1;
        } else if (is_exclusive(k)) {
            Superpose_Extr_Values_MinMax_Info(&v, 0, d, &w->block, 0, 0, f1, f2, &e1, &e2, w->grid);
        } else {
            Superpose_Add_Values_MinMax_Info(&v, 0, d, &w->block, 0, 0, f1, f2, &e1, &e2, w->grid);
        }
        return 1;
    }
    // Exclusive load cases compete, others act together. With factors of 1, values 3 and 5 give
    // minimum 3 and maximum 5 when exclusive, but 8 for both when added.
    if (!w->filled) {
        Superpose_Set_Values_MinMax(&v, 0, d, &w->block, 0, 0, f1, f2);
        w->filled = 1;
    } else if (is_exclusive(k)) {
        Superpose_Extr_Values_MinMax(&v, 0, d, &w->block, 0, 0, f1, f2);
    } else {
        Superpose_Add_Values_MinMax(&v, 0, d, &w->block, 0, 0, f1, f2);
    }
    return 1;
}

// E: one line.
int eval_zeile(ExtremierungZeile* z, ExtremierungEvalTarget* w, Einwirkung* s, int32_t k_filter,
               Lastfallgruppe* g)
{
    if (!z || !z->object || !w) return 0;
    if (!w->block.values) {
        if (!alloc_minmax(&w->block)) return 0;
        start(w);
    }
    if (z->kind == ZEILE_EINWIRKUNG) {
        Einwirkung* a = static_cast<Einwirkung*>(z->object);
        if (w->get_einwirkung) {
            MinMaxBlock v = {nullptr, 0, 0, 0, 0, 0};
            if (!w->get_einwirkung(a, w->user, &v) || !v.values) return 1;
            const int32_t d = std::min(v.cols, w->block.cols);
            double f1, f2;
            line_factors(z, a, s, &f1, &f2);
            if (!w->filled) {
                Superpose_Set_MinMax(&v, 0, d, &w->block, 0, 0, f1, f2);
                w->filled = 1;
            } else {
                Superpose_Add_MinMax(&v, 0, d, &w->block, 0, 0, f1, f2);
            }
            return 1;
        }
        if (!w->get_lastfall) return 1;
        for (int i = 0; i < Get_Lastfall_Anzahl(a); ++i) {
            Lastfall* c = Get_Lastfall(a, i);
            if (!c) continue;
            // The copy keeps the factors and the owner of the action line, so each load case is
            // weighted and classified as if it had a line of its own.
            ExtremierungZeile e = *z;
            e.kind = ZEILE_LASTFALL;
            e.object = c;
            if (!eval_zeile(&e, w, s, k_filter, g)) return 0;
        }
        return 1;
    }
    if (z->kind == ZEILE_LASTFALL) return eval_lastfall(z, static_cast<Lastfall*>(z->object), w, s, k_filter, g);
    return 1;
}

bool passes_filter(const ExtremierungZeile* z, bool alone, const Einwirkung* s)
{
    // With alone set, a variable action counts only if it leads, permanent actions stay in, and a
    // line without an action is dropped.
    if (!alone) return true;
    const Einwirkung* a = line_action(z);
    return a && (is_permanent(a) || a == s);
}

// D: the load cases standing directly in group g (none: without a group).
int eval_direkt(Extremierung* x, ExtremierungEvalTarget* w, Einwirkung* s, Lastfallgruppe* g)
{
    start(w);
    const int n = Get_Extremierung_Zeilen_Anzahl(x);
    if (n == 0) return 1;
    const bool alone = s && (x->header.type & NW_TYP_NUR_LEITEINWIRKUNG);
    int counter[LASTFALL_ART_EXKLUSIV_MAX + 1] = {0};
    bool any = false;
    for (int i = 0; i < n; ++i) {
        ExtremierungZeile* z = Get_Extremierung_Zeile(x, i);
        if (!z || !z->object || !passes_filter(z, alone, s)) continue;
        if (!eval_zeile(z, w, s, -1, g)) return 0;
        auto count = [&](Lastfall* c) {
            const int k = Classify_Lastfall(c, z);
            // The test also guards the array index, as counter ends at LASTFALL_ART_EXKLUSIV_MAX.
            // The group is not tested, so a count may stem from load cases outside g; the pass for
            // that kind may then leave its target unfilled.
            if (is_exclusive(k)) {
                ++counter[k];
                any = true;
            }
        };
        if (z->kind == ZEILE_LASTFALL && w->get_lastfall) {
            count(static_cast<Lastfall*>(z->object));
        } else if (z->kind == ZEILE_EINWIRKUNG && !w->get_einwirkung && w->get_lastfall) {
            Einwirkung* a = static_cast<Einwirkung*>(z->object);
            for (int j = 0; j < Get_Lastfall_Anzahl(a); ++j)
                if (Lastfall* c = Get_Lastfall(a, j)) count(c);
        }
    }
    if (!any) return 1;
    ExtremierungEvalTarget p = temp_target(w);
    // If nothing was summed up, the first exclusive kind can be formed in w directly; otherwise
    // each kind needs p. Example with factors of 1: a sum of 10 and one kind with values 3 and 5
    // give 13 and 15, and a second kind with -2 and 4 makes that 11 and 19.
    ExtremierungEvalTarget* target = w->filled ? &p : w;
    for (int k = LASTFALL_ART_EXKLUSIV_MIN; k <= LASTFALL_ART_EXKLUSIV_MAX; ++k) {
        if (counter[k] == 0) continue;
        target->filled = 0;
        for (int i = 0; i < n; ++i) {
            ExtremierungZeile* z = Get_Extremierung_Zeile(x, i);
            if (!z || !z->object || !passes_filter(z, alone, s)) continue;
            if (!eval_zeile(z, target, s, k, g)) {
                free_temp(&p);
                return 0;
            }
        }
        if (target->filled) {
            // w now holds the first kind. Later kinds go to p, since evaluating into w again would
            // reset filled and lose that result.
            if (target == w)
                target = &p;
            else
                merge_add(&p, w);
        }
    }
    free_temp(&p);
    return 1;
}

// C: group g with its sub-groups (top level: g null).
int eval_gruppe(Extremierung* x, ExtremierungEvalTarget* w, Einwirkung* s, Lastfallgruppe* g)
{
    start(w);
    const int n = Get_Extremierung_Zeilen_Anzahl(x);
    if (n == 0) return 1;
    const int kind = Classify_Lastfallgruppe(g, owning_check(x));
    // Direct part: once, when some load case of a line's action stands
    // directly in g.
    bool direct = false;
    for (int i = 0; i < n && !direct; ++i) {
        ExtremierungZeile* z = Get_Extremierung_Zeile(x, i);
        if (!z || !z->object || (z->kind != ZEILE_EINWIRKUNG && z->kind != ZEILE_LASTFALL)) continue;
        Einwirkung* a = line_action(z);
        for (int j = 0; a && j < Get_Lastfall_Anzahl(a) && !direct; ++j) {
            const Lastfall* c = Get_Lastfall(a, j);
            if (c && c->group == g) direct = true;
        }
    }
    if (direct && !eval_direkt(x, w, s, g)) return 0;

    ExtremierungEvalTarget t = temp_target(w);
    ExtremierungEvalTarget* cur = w->filled ? &t : w;
    for (int i = 0; i < n; ++i) {
        ExtremierungZeile* z = Get_Extremierung_Zeile(x, i);
        Einwirkung* a = z && z->object ? line_action(z) : nullptr;
        if (!a) continue;
        bool earlier = false;
        for (int e = 0; e < i && !earlier; ++e) {
            ExtremierungZeile* y = Get_Extremierung_Zeile(x, e);
            earlier = y && y->object && line_action(y) == a;
        }
        // The recursive call below evaluates all lines for the sub-group, so handling an action
        // again for its second line would add the same sub-group twice.
        if (earlier) continue;
        for (int q = 0; q < Get_Lastfallgruppe_Anzahl(a); ++q) {
            Lastfallgruppe* sub = Get_Lastfallgruppe(a, q);
            // Only direct children are taken here; deeper groups come through the recursion. At
            // the top level g is null, and the groups without a parent match.
            if (!sub || sub->parent != g) continue;
            // The call resets its target first, so cur may be w only as long as w holds nothing.
            if (!eval_gruppe(x, cur, s, sub)) {
                free_temp(&t);
                return 0;
            }
            if (!cur->filled) continue;
            if (cur == w) {
                cur = &t;
            } else if (kind == 30) {
                // The direct part already in w is an alternative as well. A direct value of 1 and
                // a sub-group from 2 to 6 give 1 to 6 here, but 3 to 7 when added.
                merge_extr(&t, w);
            } else {
                merge_add(&t, w);
            }
        }
    }
    free_temp(&t);
    return 1;
}

// B: every variable action with unequal coefficients leads once.
int eval_varianten(Extremierung* x, ExtremierungEvalTarget* w)
{
    start(w);
    const int n = Get_Extremierung_Zeilen_Anzahl(x);
    if (n == 0) return 1;
    ExtremierungEvalTarget t = temp_target(w);
    int extra = (x->header.type & NW_TYP_NUR_LEITEINWIRKUNG) ? 1 : 0;
    int passes = 0;
    ExtremierungEvalTarget* cur = w;
    // The first pass with a result stays in w; later passes are formed in t and enveloped into w.
    // A pass without a result leaves cur as it is, so its target is used again.
    auto take = [&]() {
        if (!cur->filled) return;
        if (cur == w)
            cur = &t;
        else
            merge_extr(&t, w);
    };
    for (int i = 0; i < n; ++i) {
        ExtremierungZeile* z = Get_Extremierung_Zeile(x, i);
        Einwirkung* a = line_action(z);
        if (!a || is_permanent(a)) continue;
        // Written with two comparisons so that a NaN coefficient falls on this side as well. With
        // equal coefficients leading changes nothing, so one pass without a leader covers all such
        // lines.
        if (!(z->accompanying < z->leading || z->accompanying > z->leading)) {
            ++extra;  // equal (or unordered) coefficients: the pass without leader
            continue;
        }
        bool earlier = false;
        for (int e = 0; e < i && !earlier; ++e) {
            ExtremierungZeile* y = Get_Extremierung_Zeile(x, e);
            // Only an earlier line with unequal coefficients has already made this action lead.
            // One with equal coefficients was passed over above and must not block this line.
            earlier = line_action(y) == a && (y->accompanying < y->leading || y->accompanying > y->leading);
        }
        if (earlier) continue;
        if (!eval_gruppe(x, cur, a, nullptr)) {
            free_temp(&t);
            return 0;
        }
        take();
        ++passes;
    }
    // Example: two variable actions with coefficients 1.0 and 0.6 and a third with 1.0 and 1.0
    // give three passes, one led by each of the first two and one without a leader. Permanent
    // actions alone give a single pass.
    if (passes == 0 || extra != 0) {
        if (!eval_gruppe(x, cur, nullptr, nullptr)) {
            free_temp(&t);
            return 0;
        }
        if (cur == &t && t.filled) merge_extr(&t, w);
    }
    free_temp(&t);
    return 1;
}

// ---- Collectives -------------------------------------------------------------

int eval_lk_zeile(LastkollektivZeile* z, LastkollektivEvalTarget* w)
{
    if (!z || !w) return 0;
    if (!w->block.values) {
        if (!alloc_values(&w->block, 1)) return 0;
        w->filled = 0;
        empty_grid(w->grid);
    }
    if (!z->object || !w->get_lastfall) return 1;
    if (z->kind == ZEILE_EINWIRKUNG) {
        Einwirkung* a = static_cast<Einwirkung*>(z->object);
        for (int i = 0; i < Get_Lastfall_Anzahl(a); ++i) {
            Lastfall* c = Get_Lastfall(a, i);
            if (!c) continue;
            LastkollektivZeile e = *z;
            e.kind = ZEILE_LASTFALL;
            e.object = c;
            if (!eval_lk_zeile(&e, w)) return 0;
        }
        return 1;
    }
    if (z->kind != ZEILE_LASTFALL) return 1;
    Lastfall* c = static_cast<Lastfall*>(z->object);
    if (Get_Lastfall_Kind(c) == LASTFALL_ART_EXPANDIERT && c->expansion) {
        LastkollektivZeile e = *z;
        e.kind = ZEILE_EINWIRKUNG;
        e.object = c->expansion;
        return eval_lk_zeile(&e, w);
    }
    ValueBlock v = {nullptr, 0, 0, 0};
    // A getter that answers success delivers its block, also one without
    // points (a batch of no member stations); only rows without values are
    // nothing.
    if (!w->get_lastfall(c, w->user, &v) || (!v.values && v.rows > 0)) return 1;
    const int32_t d = std::min(v.cols, w->block.cols);
    // Here no action leads and no kind is exclusive: both factors apply together and all load
    // cases add up. A value of 10 with factors 1.5 and 0.5 enters as 7.5.
    const double f = z->factor2 * z->factor1;
    const ExtrInfoEntry e = {EXTRINFO_LASTFALL, static_cast<float>(z->factor1), static_cast<float>(z->factor2), c, -1};
    if (!w->filled) {
        Superpose_Set_Values_Info(&v, 0, d, &w->block, 0, 0, f, &e, w->grid);
        w->filled = 1;
    } else {
        Superpose_Add_Values_Info(&v, 0, d, &w->block, 0, 0, f, &e, w->grid);
    }
    return 1;
}

}  // namespace

// ---- Interfaces --------------------------------------------------------------

int Eval_Extremierung_Zeile(ExtremierungZeile* line, ExtremierungEvalTarget* target, Einwirkung* leading,
                            int32_t kind_filter, Lastfallgruppe* group)
{
    // The target is not started again here, so repeated calls gather line after line in a filled
    // target. A caller that wants a fresh result clears filled first.
    ClassifierContext ctx;
    return eval_zeile(line, target, leading, kind_filter, group);
}

int Eval_Extremierung_Direkt(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading,
                             Lastfallgruppe* group)
{
    if (!e || !target) return 0;
    ClassifierContext ctx;
    return eval_direkt(e, target, leading, group);
}

int Eval_Extremierung_Gruppe(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading,
                             Lastfallgruppe* group)
{
    if (!e || !target) return 0;
    ClassifierContext ctx;
    return eval_gruppe(e, target, leading, group);
}

int Eval_Extremierung_Leitend(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading)
{
    return Eval_Extremierung_Gruppe(e, target, leading, nullptr);
}

int Eval_Extremierung(Extremierung* x, ExtremierungEvalTarget* w)
{
    if (!x || !w) return 0;
    ClassifierContext ctx;
    // Once there are sub-extremizations, only their lines count; lines of x itself are not
    // evaluated.
    if (Get_Unterextremierung_Anzahl(x) == 0) return eval_varianten(x, w);
    ExtremierungEvalTarget t = temp_target(w);
    start(w);
    ExtremierungEvalTarget* cur = w;
    for (int i = 0; i < Get_Unterextremierung_Anzahl(x); ++i) {
        Extremierung* sub = Get_Unterextremierung(x, i);
        if (!sub) continue;
        if (!eval_varianten(sub, cur)) {
            free_temp(&t);
            return 0;
        }
        if (!cur->filled) continue;
        if (cur == w)
            cur = &t;
        else
            merge_extr(&t, w);
    }
    free_temp(&t);
    return 1;
}

int Eval_Lastkollektiv(Lastkollektiv* lk, LastkollektivEvalTarget* w)
{
    if (!lk || !w) return 0;
    w->filled = 0;
    empty_grid(w->grid);
    // The load-case getter takes precedence. Finished collective values are asked for only where
    // it is missing, and then the lines of the collective are not read.
    if (w->get_lastfall) {
        for (int i = 0; i < Get_Lastkollektiv_Zeilen_Anzahl(lk); ++i) {
            LastkollektivZeile* z = Get_Lastkollektiv_Zeile(lk, i);
            if (z && z->object && !eval_lk_zeile(z, w)) return 0;
        }
    } else if (w->get_lastkollektiv) {
        if (!w->block.values && !alloc_values(&w->block, 1)) return 0;
        ValueBlock v = {nullptr, 0, 0, 0};
        if (w->get_lastkollektiv(lk, w->user, &v) && v.values) {
            ExtrInfoItem item = {nullptr, 0, -1, lk, nullptr, nullptr, nullptr};
            const ExtrInfoEntry e = {0x68000000, 1.0f, 1.0f, &item, -1};
            Superpose_Set_Values_Info(&v, 0, std::min(v.cols, w->block.cols), &w->block, 0, 0, 1.0, &e, w->grid);
            w->filled = 1;
        }
    }
    return 1;
}

int Eval_LastkollektivGruppe(Lastkollektivgruppe* q, GruppeEvalTarget* w)
{
    if (!q || !w) return 0;
    const int32_t n = Get_LastkollektivGruppe_Lk_Anzahl(q);
    w->filled = 0;
    // t takes its dimensions from w->lk, so rows and cols must be set there even when single
    // values are not wanted. It gets no grid, because the group's provenance names collectives,
    // not their load cases.
    LastkollektivEvalTarget t = {0, w->get_lastfall, w->get_lastkollektiv, w->user,
                                 {nullptr, w->lk.rows, w->lk.cols, w->lk.stride}, nullptr};
    empty_grid(w->grid);
    int ok = 1;
    for (int32_t i = 0; i < n && ok; ++i) {
        Lastkollektiv* k = Get_LastkollektivGruppe_Lk(q, i);
        if (!k) continue;
        if (!Eval_Lastkollektiv(k, &t)) {
            ok = 0;
            break;
        }
        if (!t.filled) continue;
        // Collective i owns the columns from i * cols on: with 6 columns, number 2 fills 12 to 17.
        // A collective without a result is skipped but keeps its slot, so numbers and columns stay
        // in step.
        if (w->flags & LKGRUPPE_EINZELWERTE) {
            if (!w->lk.values && !alloc_values(&w->lk, n)) {
                ok = 0;
                break;
            }
            Superpose_Set_Values(&t.block, 0, t.block.cols, &w->lk, 0, i * w->lk.cols, 1.0);
        }
        if (!w->block.values && !alloc_minmax(&w->block)) {
            ok = 0;
            break;
        }
        ExtrInfoItem item = {nullptr, i, -1, k, nullptr, (w->flags & LKGRUPPE_EINZELWERTE) ? q : nullptr, nullptr};
        const ExtrInfoEntry e = {0x68000000, 1.0f, 1.0f, &item, -1};
        if (!w->filled) {
            if (w->grid)
                Superpose_Set_Values_MinMax_Info(&t.block, 0, t.block.cols, &w->block, 0, 0, 1.0, 1.0, &e, &e, w->grid);
            else
                Superpose_Set_Values_MinMax(&t.block, 0, t.block.cols, &w->block, 0, 0, 1.0, 1.0);
            w->filled = 1;
        } else if (w->grid) {
            Superpose_Extr_Values_MinMax_Info(&t.block, 0, t.block.cols, &w->block, 0, 0, 1.0, 1.0, &e, &e, w->grid);
        } else {
            Superpose_Extr_Values_MinMax(&t.block, 0, t.block.cols, &w->block, 0, 0, 1.0, 1.0);
        }
    }
    free_values(t.block.values);
    return ok;
}

// Envelopes the results of the parts that mask selects: 1 for the extremizations, 2 for the load
// collectives, 4 for the groups, added up for several. The call succeeds with w->filled at 0 when
// nothing contributes, so a caller must look at both.
int Eval_Nachweis(Nachweis* check, ExtremierungEvalTarget* w, int32_t mask)
{
    if (!check || !w) return 0;
    ClassifierContext ctx;
    start(w);
    ExtremierungEvalTarget t = temp_target(w);
    // The collective getter is left null, so collectives are formed from load cases. If the target
    // has no load-case getter either, they stay unfilled and are skipped.
    LastkollektivEvalTarget lt = {0, w->get_lastfall, nullptr, w->user, {nullptr, w->block.rows, w->block.cols, 0},
                                  nullptr};
    GruppeEvalTarget gt = {0,       0,       w->get_lastfall,          w->get_einwirkung, nullptr, w->user,
                           {nullptr, w->block.rows, w->block.cols, 0}, {nullptr, w->block.rows, w->block.cols, 0, 0, 0},
                           w->grid ? New_Extrinfo(w->block.rows, w->block.cols, 0) : nullptr};
    int ok = 1;
    auto ensure = [&]() { return w->block.values || alloc_minmax(&w->block); };
    if (mask & 1) {
        for (int i = 0; ok && i < Get_Extremierung_Anzahl(check); ++i) {
            Extremierung* e = Get_Extremierung(check, i);
            if (!e) continue;
            if (!w->filled) {
                ok = Eval_Extremierung(e, w);
            } else {
                // Eval_Extremierung starts its target again, so once w holds a result the next
                // extremization must be formed in t and enveloped afterwards.
                ok = Eval_Extremierung(e, &t);
                if (ok && t.filled) merge_extr(&t, w);
            }
        }
    }
    if (mask & 2) {
        for (int i = 0; ok && i < Get_Lastkollektiv_Anzahl(check); ++i) {
            Lastkollektiv* k = Get_Lastkollektiv(check, i);
            if (!k) continue;
            ok = Eval_Lastkollektiv(k, &lt);
            if (!ok || !lt.filled) continue;
            if (!ensure()) {
                ok = 0;
                break;
            }
            ExtrInfoItem item = {nullptr, 0, -1, k, nullptr, nullptr, nullptr};
            const ExtrInfoEntry e = {0x60000000, 1.0f, 1.0f, &item, -1};
            if (!w->filled) {
                if (w->grid)
                    Superpose_Set_Values_MinMax_Info(&lt.block, 0, lt.block.cols, &w->block, 0, 0, 1.0, 1.0, &e, &e,
                                                     w->grid);
                else
                    Superpose_Set_Values_MinMax(&lt.block, 0, lt.block.cols, &w->block, 0, 0, 1.0, 1.0);
                w->filled = 1;
            } else if (w->grid) {
                Superpose_Extr_Values_MinMax_Info(&lt.block, 0, lt.block.cols, &w->block, 0, 0, 1.0, 1.0, &e, &e,
                                                  w->grid);
            } else {
                Superpose_Extr_Values_MinMax(&lt.block, 0, lt.block.cols, &w->block, 0, 0, 1.0, 1.0);
            }
        }
    }
    if (mask & 4) {
        for (int i = 0; ok && i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
            if (!g) continue;
            ok = Eval_LastkollektivGruppe(g, &gt);
            if (!ok || !gt.filled) continue;
            if (!ensure()) {
                ok = 0;
                break;
            }
            if (!w->filled) {
                if (gt.grid && w->grid)
                    Superpose_Set_MinMax_Info(&gt.block, 0, gt.block.cols, &w->block, 0, 0, 1.0, 1.0, gt.grid, w->grid);
                else
                    Superpose_Set_MinMax(&gt.block, 0, gt.block.cols, &w->block, 0, 0, 1.0, 1.0);
                w->filled = 1;
            } else if (gt.grid && w->grid) {
                Superpose_Extr_MinMax_Info(&gt.block, 0, gt.block.cols, &w->block, 0, 0, 1.0, 1.0, gt.grid, w->grid);
            } else {
                Superpose_Extr_MinMax(&gt.block, 0, gt.block.cols, &w->block, 0, 0, 1.0, 1.0);
            }
        }
    }
    // The loops end through ok rather than by return, so the temporary blocks are released on
    // failure too. w's own block stays with the caller in both cases.
    free_temp(&t);
    free_values(lt.block.values);
    free_values(gt.lk.values);
    free_values(gt.block.values);
    Free_Extrinfo(gt.grid);
    return ok;
}
