// Combination of partial results of the check engine (see combine.h).
#include "design/combine.h"

#include "design/kernels_info.h"

namespace {

// The check whose result Store_Nachweis_Result is storing.
Nachweis* g_store_check = nullptr;

// A record's values lie in rows of `stride` doubles, one per point. The minimum half starts at
// min_offset and holds `cols` doubles for each check value j. With stride 18, min_offset 0 and
// cols 3, point 2 and value 1 start at 2*18 + 0 + 1*3 = 39.
double* min_row(const MinMaxBlock* b, int32_t i, int32_t j)
{
    // The casts widen before the multiplication, so a large block does not overflow 32 bits.
    return b->values + static_cast<int64_t>(i) * b->stride + b->min_offset + static_cast<int64_t>(j) * b->cols;
}
// Same layout as min_row, counted from max_offset.
double* max_row(const MinMaxBlock* b, int32_t i, int32_t j)
{
    return b->values + static_cast<int64_t>(i) * b->stride + b->max_offset + static_cast<int64_t>(j) * b->cols;
}

// Merge of the two MinMaxBlocks of a record into a check result; with the
// grids of both the kernels with provenance.
template <class R>
int merge_minmax(R* src, NachweisResult* dst)
{
    if (!src || !dst) return 0;
    if (!src->filled) return 1;
    // Provenance is decided for the two blocks separately, and each needs the grid on both sides.
    // One block may go through the kernel with provenance while the other takes the plain one.
    const bool lf_info = src->lf_grid && dst->lf_grid;
    const bool nw_info = src->nw_grid && dst->nw_grid;
    // The first filled source has to be set, not enveloped: the target holds no result yet, and an
    // envelope against leftover zeros would keep 0 as the minimum of 3 and 5.
    if (!dst->filled) {
        if (lf_info)
            Superpose_Set_MinMax_Info(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0, src->lf_grid, dst->lf_grid);
        else
            Superpose_Set_MinMax(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0);
        // The flag words travel with the check block; the kernels for `lf` do not take them.
        if (nw_info)
            Superpose_Set_MinMax_Flags_Info(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags,
                                            src->nw_grid, dst->nw_grid);
        else
            Superpose_Set_MinMax_Flags(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags);
        dst->filled = 1;
    } else {
        if (lf_info)
            Superpose_Extr_MinMax_Info(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0, src->lf_grid, dst->lf_grid);
        else
            Superpose_Extr_MinMax(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0);
        if (nw_info)
            Superpose_Extr_MinMax_Flags_Info(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags,
                                             src->nw_grid, dst->nw_grid);
        else
            Superpose_Extr_MinMax_Flags(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags);
    }
    return 1;
}

// Makes a check the current one for a scope and puts the previous one back on leaving it,
// whichever return is taken. Nested scopes therefore fall back to the outer check.
struct StoreCheck {
    Nachweis* old;
    explicit StoreCheck(Nachweis* c) : old(g_store_check) { g_store_check = c; }
    ~StoreCheck() { g_store_check = old; }
};

}  // namespace

void Combine_Nachweis_Values(Nachweisdaten* nwdata, int32_t* flags, MinMaxBlock* b, Check_Combine_Row combine_row,
                             Check_Combine_Point combine_point)
{
    if (!flags || !b || !b->values) return;
    const int32_t n_nw = b->cols;
    for (int32_t i = 0; i < b->rows; ++i) {
        // A point the check does not apply to keeps its flag word and values as they are.
        if (!Nachweis_Punkt_Gilt(nwdata, i)) continue;
        if (combine_row && n_nw > 0) {
            // The handler gets the address of the flag word besides returning bits for it, so a
            // later row can see what the earlier rows have set. This makes the order of the rows,
            // minimum before maximum, part of the contract.
            for (int32_t j = 0; j < n_nw; ++j) flags[i] |= combine_row(nwdata, i, &flags[i], min_row(b, i, j));
            for (int32_t j = 0; j < n_nw; ++j) flags[i] |= combine_row(nwdata, i, &flags[i], max_row(b, i, j));
        }
        // Runs last, on rows that combine_row has already treated, and also when there are no
        // check values (n_nw 0).
        if (combine_point)
            flags[i] |= combine_point(nwdata, i, &flags[i], n_nw, min_row(b, i, 0), max_row(b, i, 0));
    }
}

// Works like merge_minmax, but the source blocks go through the kernels for plain values, which
// turn them into minimum and maximum of the target.
int Add_Lastkollektiv_Nachweis_Result(LastkollektivResult* src, NachweisResult* dst)
{
    if (!src || !dst) return 0;
    if (!src->filled) return 1;
    // This source has one grid for both of its blocks, whereas the target has one for each. Which
    // block gets provenance thus depends on the target's grids.
    const bool lf_info = src->grid && dst->lf_grid;
    const bool nw_info = src->grid && dst->nw_grid;
    if (!dst->filled) {
        if (lf_info)
            Superpose_Set_Values_MinMax_Grid(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0, src->grid,
                                             dst->lf_grid);
        else
            Superpose_Set_Values_MinMax(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0);
        if (nw_info)
            Superpose_Set_Values_MinMax_Flags_Info(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags,
                                                   src->grid, dst->nw_grid);
        else
            Superpose_Set_Values_MinMax_Flags(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags);
        dst->filled = 1;
    } else {
        if (lf_info)
            Superpose_Extr_Values_MinMax_Grid(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0, src->grid,
                                              dst->lf_grid);
        else
            Superpose_Extr_Values_MinMax(&src->lf, 0, src->lf.cols, &dst->lf, 0, 0, 1.0, 1.0);
        if (nw_info)
            Superpose_Extr_Values_MinMax_Flags_Info(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags,
                                                    src->grid, dst->nw_grid);
        else
            Superpose_Extr_Values_MinMax_Flags(&src->nw, 0, src->nw.cols, &dst->nw, 0, 0, src->flags, dst->flags);
    }
    return 1;
}

// The three record types merged through merge_minmax differ, but have the members it reads in
// common: filled, lf, nw, flags and the two grids.
int Add_Extremierung_Nachweis_Result(ExtremierungResult* src, NachweisResult* dst)
{
    return merge_minmax(src, dst);
}

int Add_LastkollektivGruppe_Nachweis_Result(LastkollektivgruppeResult* src, NachweisResult* dst)
{
    return merge_minmax(src, dst);
}

int Add_Nachweis_Nachweis_Result(NachweisResult* src, NachweisResult* dst)
{
    return merge_minmax(src, dst);
}

int Store_Nachweis_Result(Nachweisdaten* nwdata, Nachweis* check, NachweisResult* result, NachweisgruppeResult* batch,
                          Check_Store store)
{
    if (!batch || !nwdata || !nwdata->param || !result) return 0;
    // An unfilled result leaves batch->filled alone, so the next check stored can still be the
    // first one.
    if (!result->filled) return 1;
    // While this guard lives, a store handler that calls Copy_Extrinfo_Nachweis gets the entry of
    // this check put before the copied chain.
    StoreCheck keep(check);
    const int32_t n_nw = result->nw.cols;
    // The shorter of the two records sets the limit; further rows of the batch stay untouched.
    const int32_t rows = batch->rows < result->n_pnt ? batch->rows : result->n_pnt;
    for (int32_t i = 0; i < rows; ++i) {
        double* row = batch->values + static_cast<int64_t>(i) * batch->stride;
        if (store && Nachweis_Punkt_Gilt(nwdata, i)) {
            // Tells the handler whether the batch row already holds values. In an unfilled batch
            // with three check values the calls of a point get 0, 1, 1 for the minima and 1, 1, 1
            // for the maxima.
            int32_t first = batch->filled;
            int32_t flags = 0;
            // the source cells only when the batch keeps provenance
            ExtrInfoGrid* cells = batch->grid ? result->nw_grid : nullptr;
            for (int32_t j = 0; j < n_nw; ++j) {
                flags |= store(first, nwdata, i, min_row(&result->nw, i, j), row, Get_Extrinfo_Cell2(cells, i, j, 0),
                               batch->grid);
                first = 1;
            }
            // The last argument of the cell lookup picks the half: 0 for the minimum cells above,
            // 1 for the maximum cells here.
            for (int32_t j = 0; j < n_nw; ++j)
                flags |= store(1, nwdata, i, max_row(&result->nw, i, j), row, Get_Extrinfo_Cell2(cells, i, j, 1),
                               batch->grid);
            batch->flags[i] |= flags;
        }
        // The result's own flag word is or-ed in even where the point does not apply or no handler
        // is given.
        batch->flags[i] |= result->flags[i];
    }
    // Set after the loop, because each row takes its starting `first` from it. Setting it earlier
    // would make later rows compare with values never stored.
    batch->filled = 1;
    return 1;
}

Nachweis* Get_Nachweis_Store_Check()
{
    return g_store_check;
}

int Apply_NachweisGruppe_Result(NachweisgruppeResult* r, NachweisGruppe_Row_Fn fn, void* user)
{
    if (!r || !fn) return 0;
    // Without a current check, extra cells copied by fn are plain copies without a check entry.
    StoreCheck none(nullptr);
    for (int32_t i = 0; i < r->rows; ++i)
        r->flags[i] |= fn(r->filled, i, r->values + static_cast<int64_t>(i) * r->stride, r->grid, user);
    // Changed after the loop, so that on the first application the function gets filled = 0 for
    // every row, not just for row 0.
    r->filled = 1;
    return 1;
}

int Add_NachweisGruppe_Result_Block(NachweisgruppeResult* src, NachweisgruppeResult* dst, int32_t first,
                                    NachweisGruppe_Block_Fn fn)
{
    if (!src || !dst || !fn || first < 0) return 0;
    StoreCheck none(nullptr);
    // Rows that would run past the target are dropped: 10 source rows from first = 5 into 12
    // target rows give n = 7. With first at or beyond the end n is not positive, nothing is
    // merged, and the answer is still 1.
    const int32_t n = src->rows < dst->rows - first ? src->rows : dst->rows - first;
    // The function gets both grids or neither, so it need not handle a half-present pair.
    const bool grids = src->grid && dst->grid;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t t = first + i;
        dst->flags[t] |= fn(src->flags[i], dst->flags[t], i, t, src->values + static_cast<int64_t>(i) * src->stride,
                            dst->values + static_cast<int64_t>(t) * dst->stride, grids ? src->grid : nullptr,
                            grids ? dst->grid : nullptr);
    }
    if (n > 0) dst->filled = 1;
    return 1;
}

int Copy_Extrinfo_Nachweis(const ExtrInfoCell* source, ExtrInfoGrid* grid, int32_t row, int32_t column)
{
    ExtrInfoCell* target = Get_Extrinfo_Zusatzzelle(grid, row, column);
    if (!target || !source) return 0;
    if (g_store_check) {
        const ExtrInfoEntry e = {EXTRINFO_NACHWEIS, 1.0f, 1.0f, g_store_check, -1};
        // The check entry is set first and the chain appended behind it. The reverse order would
        // lose the chain, since setting replaces the cell. When setting fails, nothing is
        // appended.
        return Set_Extrinfo_Cell_Entry(&e, target) && Append_Extrinfo_Cell(source, target, 1.0f) ? 1 : 0;
    }
    return Set_Extrinfo_Cell_Copy(source, target, 1.0f);
}

int Is_Aussergewoehnliche_Situation(const NodeDataItem* item)
{
    if (!item || !item->object) return 0;
    // The object is read through its header, so it has to begin with an ObjectHeader. The
    // situation is one bit of the type word; the other bits do not matter.
    return (static_cast<const ObjectHeader*>(item->object)->type & NW_TYP_AUSSERGEWOEHNLICH) ? 1 : 0;
}

int Is_Erdbeben_Situation(const NodeDataItem* item)
{
    if (!item || !item->object) return 0;
    return (static_cast<const ObjectHeader*>(item->object)->type & NW_TYP_ERDBEBEN) ? 1 : 0;
}

namespace {
// All seven functions must be present, which lets the walks call them without a test. `user` may
// be null, as it is just handed through.
bool visitor_complete(const NachweisVisitor* v)
{
    return v && v->begin_check && v->extremierung && v->lastkollektiv && v->begin_group && v->group_lastkollektiv &&
           v->end_group && v->end_check;
}
}  // namespace

// A zero answer ends the walk at once, without end_group. A visitor must not count on end_group to
// release what begin_group took.
int Walk_LastkollektivGruppe(Nachweisgruppe* list, Nachweis* check, Lastkollektivgruppe* g, const NachweisVisitor* v)
{
    if (!check || !g || !visitor_complete(v)) return 0;
    if (!v->begin_group(list, check, g, v->user)) return 0;
    const int32_t n = Get_LastkollektivGruppe_Lk_Anzahl(g);
    for (int32_t k = 0; k < n; ++k) {
        Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(g, k);
        if (lk && !v->group_lastkollektiv(list, check, g, lk, v->user)) return 0;
    }
    return v->end_group(list, check, g, v->user) ? 1 : 0;
}

// Visits the extremes first, then the single load sets, then the groups. A zero answer from any of
// them, also from inside a group, ends the walk without end_check.
int Walk_Nachweis(Nachweisgruppe* list, Nachweis* check, const NachweisVisitor* v)
{
    if (!check || !visitor_complete(v)) return 0;
    if (!v->begin_check(list, check, v->user)) return 0;
    for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i) {
        Extremierung* e = Get_Extremierung(check, i);
        if (e && !v->extremierung(list, check, e, v->user)) return 0;
    }
    for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i) {
        Lastkollektiv* lk = Get_Lastkollektiv(check, i);
        if (lk && !v->lastkollektiv(list, check, lk, v->user)) return 0;
    }
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
        if (g && !Walk_LastkollektivGruppe(list, check, g, v)) return 0;
    }
    return v->end_check(list, check, v->user) ? 1 : 0;
}

int Walk_Nachweise(Nachweisgruppe* list, const NachweisVisitor* v, Nachweis_Filter filter, void* word)
{
    if (!list) return 0;
    for (int i = 0; i < Get_Nachweis_Anzahl(list); ++i) {
        Nachweis* check = Get_Nachweis(list, i);
        // A missing or filtered check is passed over and does not count as a stop; a list from
        // which nothing is selected gives 1.
        if (!check || (filter && !filter(check, word))) continue;
        if (!Walk_Nachweis(list, check, v)) return 0;
    }
    return 1;
}

int Resolve_Lastfallgruppe_Ref(Lastfallgruppe* group, int32_t*, void* user)
{
    const LastfallgruppeRefs* refs = static_cast<const LastfallgruppeRefs*>(user);
    if (!group || !group->action || !refs || !refs->refs) return 1;
    const int32_t j = group->header.key;
    // Running indices count from 1 and the array from 0: the group with key 3 reads refs[2]. An
    // entry of 0 or a key outside the array leaves the parent as it is.
    if (j >= 1 && j <= refs->count && refs->refs[j - 1] > 0)
        group->parent = Find_Lastfallgruppe_Index(group->action, refs->refs[j - 1]);
    return 1;
}

void Reset_Combine_State()
{
    g_store_check = nullptr;
}
