// Check engine (see engine.h): the run over the checks of a batch and the
// three steps of the item-by-item way.
#include "design/engine.h"

#include "design/errortable.h"
#include "design/kernels_info.h"

namespace {

// What every step takes from the check: its data, the type's record with
// hooks and descriptor, and the layout of the point set.
struct Ctx {
    Nachweisdaten* nwdata = nullptr;
    const CheckTypeRecord* rec = nullptr;
    CheckHooks* hooks = nullptr;
    CheckDescriptor* desc = nullptr;
    const LoadCaseLayout* layout = nullptr;
    void* user = nullptr;
};

bool context(Nachweis* check, int32_t set, Ctx* c)
{
    c->nwdata = Get_Nachweisdaten(check);
    c->rec = c->nwdata ? c->nwdata->param : nullptr;
    if (!c->rec) return false;
    c->hooks = c->rec->hooks;
    c->desc = c->rec->descriptor;
    c->layout = Get_Punktmenge_Layout(c->rec, set);
    c->user = c->hooks ? c->hooks->user : nullptr;
    return true;
}

int32_t nr(const void* object)
{
    return object ? static_cast<const ObjectHeader*>(object)->id : 0;
}

// Row j of a half of point i of a MinMaxBlock.
double* half_row(const MinMaxBlock* b, int32_t i, int32_t side, int32_t j)
{
    return b->values + static_cast<int64_t>(i) * b->stride + (side ? b->max_offset : b->min_offset) +
           static_cast<int64_t>(j) * b->cols;
}

// Check row of n_nw values enters point i of the check block: set while the
// point's flag word is 0, envelope update afterwards; with an entry and a
// grid the kernels with provenance.
void enter_check_row(double* row, int32_t n_nw, MinMaxBlock* nw, int32_t i, const int32_t* flags,
                     const ExtrInfoEntry* entry = nullptr, ExtrInfoGrid* grid = nullptr)
{
    ValueBlock src = {row, 1, n_nw, n_nw};
    if (entry && grid) {
        if (flags[i] == 0)
            Superpose_Set_Values_MinMax_Info(&src, 0, n_nw, nw, i, 0, 1.0, 1.0, entry, entry, grid);
        else
            Superpose_Extr_Values_MinMax_Info(&src, 0, n_nw, nw, i, 0, 1.0, 1.0, entry, entry, grid);
        return;
    }
    if (flags[i] == 0)
        Superpose_Set_Values_MinMax(&src, 0, n_nw, nw, i, 0, 1.0, 1.0);
    else
        Superpose_Extr_Values_MinMax(&src, 0, n_nw, nw, i, 0, 1.0, 1.0);
}

// Check values of the extreme rows of a MinMaxBlock of load-case values:
// `companion(i, side, j)` is the out row of the check values of row j.  The
// provenance item of a row names its cell, j, the side and the object of
// `base` (the extremization or the group).
template <class Companion>
void extreme_check_values(const Ctx& c, const MinMaxBlock* lf, MinMaxBlock* nw, int32_t* flags, void* object,
                          Companion companion, ExtrInfoGrid* lf_grid, ExtrInfoGrid* nw_grid, ExtrInfoItem base)
{
    const int32_t n_lf = lf->cols;
    const int32_t n_nw = nw->cols;
    for (int32_t i = 0; i < lf->rows; ++i) {
        if (!Nachweis_Punkt_Gilt(c.nwdata, i)) continue;
        for (int32_t j = 0; j < n_lf; ++j) {
            for (int32_t side = 0; side <= 1; ++side) {
                double* out = companion(i, side, j);
                ExtrInfoCell* cell = Get_Extrinfo_Cell(lf_grid, i, j, side);
                const int32_t f = c.desc->calc_extremierung(c.nwdata, i, j, side, half_row(lf, i, side, j), out,
                                                            static_cast<Extremierung*>(object), cell);
                if (f == 0) continue;
                ExtrInfoItem item = base;
                item.cell = cell;
                item.index1 = j;
                item.index2 = side;
                const ExtrInfoEntry e = {EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
                enter_check_row(out, n_nw, nw, i, flags, cell ? &e : nullptr, nw_grid);
                flags[i] |= f;
            }
        }
    }
}

// Every cell (i, j, side) of a load-case grid gets the item {j, side, base}
// in front of its chain.
void tag_cells(ExtrInfoGrid* grid, int32_t rows, int32_t cols, ExtrInfoItem base)
{
    if (!grid) return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j)
            for (int32_t side = 0; side <= 1; ++side) {
                ExtrInfoItem item = base;
                item.index1 = j;
                item.index2 = side;
                const ExtrInfoEntry e = {EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
                Add_Extrinfo_Entry(&e, Get_Extrinfo_Cell(grid, i, j, side));
            }
}

void combine(const Ctx& c, int32_t* flags, MinMaxBlock* nw)
{
    if (c.desc && (c.desc->combine_row || c.desc->combine_point))
        Combine_Nachweis_Values(c.nwdata, flags, nw, c.desc->combine_row, c.desc->combine_point);
}

// Points of one slice of the extremization step.
constexpr int32_t kSliceRows = 128;

struct Slice {
    const LoadCaseLayout* layout;
    int32_t first;
    int32_t rows;
};

// The rows of the slice of a block of all points.
template <class B>
int narrow(B* out, const Slice* s)
{
    if (!out->values || out->rows <= s->first) return 0;
    out->values += static_cast<int64_t>(s->first) * out->stride;
    out->rows = out->rows - s->first < s->rows ? out->rows - s->first : s->rows;
    return 1;
}

int slice_lastfall(Lastfall* lc, void* user, ValueBlock* out)
{
    const Slice* s = static_cast<const Slice*>(user);
    return Engine_Lastfall_Getter(lc, const_cast<LoadCaseLayout*>(s->layout), out) && narrow(out, s);
}

int slice_einwirkung(Einwirkung* a, void* user, MinMaxBlock* out)
{
    const Slice* s = static_cast<const Slice*>(user);
    return Engine_Einwirkung_Getter(a, const_cast<LoadCaseLayout*>(s->layout), out) && narrow(out, s);
}

}  // namespace

// ---- Getter adapters -----------------------------------------------------------

int Engine_Lastfall_Getter(Lastfall* lc, void* user, ValueBlock* out)
{
    const LoadCaseLayout* l = static_cast<const LoadCaseLayout*>(user);
    if (!lc || !l || !l->get_lastfall) return 0;
    return l->get_lastfall(lc->header.id, lc->header.key, l->user, out);
}

int Engine_Lastkollektiv_Getter(Lastkollektiv* lk, void* user, ValueBlock* out)
{
    const LoadCaseLayout* l = static_cast<const LoadCaseLayout*>(user);
    if (!lk || !l || !l->get_lastkollektiv) return 0;
    return l->get_lastkollektiv(lk->header.id, lk->header.key, l->user, out);
}

int Engine_Einwirkung_Getter(Einwirkung* a, void* user, MinMaxBlock* out)
{
    const LoadCaseLayout* l = static_cast<const LoadCaseLayout*>(user);
    if (!a || !l || !l->get_einwirkung || !out) return 0;
    ValueBlock v = {nullptr, 0, 0, 0};
    if (!l->get_einwirkung(a->header.id, a->header.key, l->user, &v)) return 0;
    *out = {v.values, v.rows, v.cols, v.stride, 0, v.cols * v.cols};
    return 1;
}

// ---- Extremizations -------------------------------------------------------------

int Calc_Extremierung_Result(Nachweis* check, Extremierung* node, NachweisResult* target, ExtremierungResult** out,
                             int32_t set)
{
    if (out) *out = nullptr;
    Ctx c;
    if (!node || !check || !context(check, set, &c)) return 0;
    if (c.hooks && c.hooks->Init_Extremierung && !c.hooks->Init_Extremierung(c.nwdata, check, node, c.user, set)) {
        Log_Nachweis_Fehler("Init_Extremierung: Nachweis %d, Extremierung %d", nr(check), nr(node));
        return 0;
    }
    ExtremierungResult* r = c.layout ? Create_Extremierung_Result(check, set) : nullptr;
    if (!r) {
        if (c.hooks && c.hooks->Exit_Extremierung &&
            !c.hooks->Exit_Extremierung(c.nwdata, check, node, nullptr, c.user, set))
            Log_Nachweis_Fehler("Exit_Extremierung: Nachweis %d, Extremierung %d", nr(check), nr(node));
        return 0;
    }
    // The points are evaluated in slices that stay in the cache while every
    // load case of every pass is folded in (the points are independent of
    // each other); with provenance in one slice of all points.
    ExtremierungEvalTarget t{};
    Slice slice = {c.layout, 0, 0};
    t.get_lastfall = c.layout->get_lastfall ? slice_lastfall : nullptr;
    t.get_einwirkung = c.layout->get_einwirkung ? slice_einwirkung : nullptr;
    t.user = &slice;
    t.grid = r->lf_grid;
    const int32_t step = t.grid ? (r->n_pnt > 0 ? r->n_pnt : 1) : kSliceRows;
    int result = 1;
    bool filled = false;
    for (int32_t first = 0; result && first < r->n_pnt; first += step) {
        slice.first = first;
        slice.rows = r->n_pnt - first < step ? r->n_pnt - first : step;
        t.filled = 0;
        t.block = r->lf;
        t.block.values += static_cast<int64_t>(first) * r->lf.stride;
        t.block.rows = slice.rows;
        result = Eval_Extremierung(node, &t);
        filled = filled || t.filled;
    }
    t.filled = filled ? 1 : 0;
    if (result && t.filled) {
        if (set == -1 && c.desc && c.desc->calc_extremierung) {
            const int32_t n_lf = r->n_lf;
            extreme_check_values(
                c, &r->lf, &r->nw, r->flags, node,
                [&](int32_t i, int32_t side, int32_t j) {
                    return r->companion.values + static_cast<int64_t>(i) * r->companion.stride +
                           static_cast<int64_t>(side ? n_lf + j : j) * r->n_nw;
                },
                r->lf_grid, r->nw_grid, ExtrInfoItem{nullptr, 0, 0, nullptr, node, nullptr, nullptr});
            combine(c, r->flags, &r->nw);
        }
        r->filled = 1;
    }
    if (c.hooks && c.hooks->Exit_Extremierung && !c.hooks->Exit_Extremierung(c.nwdata, check, node, r, c.user, set)) {
        Log_Nachweis_Fehler("Exit_Extremierung: Nachweis %d, Extremierung %d", nr(check), nr(node));
        result = 0;
    }
    if (target) {
        tag_cells(r->lf_grid, r->n_pnt, r->n_lf, ExtrInfoItem{nullptr, 0, 0, nullptr, node, nullptr, nullptr});
        Add_Extremierung_Nachweis_Result(r, target);
    }
    if (out)
        *out = r;
    else
        Free_Extremierung_Result(r);
    return result;
}

int Calc_Extremierung_Nachweis_Result(Nachweis* check, Extremierung* e, NachweisResult* result, int32_t set)
{
    Ctx c;
    if (!e || !check || !context(check, set, &c)) return 0;
    if (Get_Unterextremierung_Anzahl(e) == 0) {
        ExtremierungResult* r = nullptr;
        const int rc = Calc_Extremierung_Result(check, e, result, &r, set);
        Free_Extremierung_Result(r);
        return rc;
    }
    NachweisResult* total = Create_Nachweis_Result(check, set);
    if (c.hooks && c.hooks->Init_ExtremierungTotal &&
        !c.hooks->Init_ExtremierungTotal(c.nwdata, check, e, c.user, set)) {
        Log_Nachweis_Fehler("Init_ExtremierungTotal: Nachweis %d, Extremierung %d", nr(check), nr(e));
        Free_Nachweis_Result(total);
        return 0;
    }
    int rc = 0;
    for (int i = 0; i < Get_Unterextremierung_Anzahl(e); ++i) {
        Extremierung* sub = Get_Unterextremierung(e, i);
        if (!sub) continue;
        ExtremierungResult* r = nullptr;
        rc = Calc_Extremierung_Result(check, sub, total, &r, set);
        Free_Extremierung_Result(r);
        if (!rc) break;
    }
    if (c.hooks && c.hooks->Exit_ExtremierungTotal &&
        !c.hooks->Exit_ExtremierungTotal(c.nwdata, check, e, total, c.user, set)) {
        Log_Nachweis_Fehler("Exit_ExtremierungTotal: Nachweis %d, Extremierung %d", nr(check), nr(e));
        rc = 0;
    }
    if (result && total && total->filled) Add_Nachweis_Nachweis_Result(total, result);
    Free_Nachweis_Result(total);
    return rc;
}

// ---- Load collectives -----------------------------------------------------------

int Calc_Lastkollektiv_Nachweis_Result(Nachweis* check, Lastkollektiv* lk, NachweisResult* result, int32_t set)
{
    Ctx c;
    if (!lk || !check || !context(check, set, &c)) return 0;
    if (c.hooks && c.hooks->Init_Lastkollektiv && !c.hooks->Init_Lastkollektiv(c.nwdata, check, lk, c.user, set)) {
        Log_Nachweis_Fehler("Init_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nr(check), nr(lk));
        return 0;
    }
    LastkollektivResult* r = c.layout ? Create_Lastkollektiv_Result(check, set) : nullptr;
    if (!r) {
        if (c.hooks && c.hooks->Exit_Lastkollektiv &&
            !c.hooks->Exit_Lastkollektiv(c.nwdata, check, lk, nullptr, c.user, set))
            Log_Nachweis_Fehler("Exit_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nr(check), nr(lk));
        return 0;
    }
    LastkollektivEvalTarget t{};
    if (c.layout->get_lastkollektiv)
        t.get_lastkollektiv = Engine_Lastkollektiv_Getter;
    else if (c.layout->get_lastfall)
        t.get_lastfall = Engine_Lastfall_Getter;
    t.user = const_cast<LoadCaseLayout*>(c.layout);
    t.block = r->lf;
    t.grid = r->grid;
    int rc = Eval_Lastkollektiv(lk, &t) && t.filled ? 1 : 0;
    if (t.filled) {
        if (set == -1 && c.desc && c.desc->calc_lastkollektiv) {
            for (int32_t i = 0; i < r->n_pnt; ++i) {
                if (!Nachweis_Punkt_Gilt(c.nwdata, i)) continue;
                double* lf = r->lf.values + static_cast<int64_t>(i) * r->lf.stride;
                double* nw = r->nw.values + static_cast<int64_t>(i) * r->nw.stride;
                r->flags[i] |= c.desc->calc_lastkollektiv(c.nwdata, i, lf, nw, lk, Get_Extrinfo_Zusatzzelle(r->grid, i, 0));
                if (c.desc->combine_row) r->flags[i] |= c.desc->combine_row(c.nwdata, i, &r->flags[i], nw);
            }
        }
        // Only a collective that received values counts as a result: zeros
        // of an empty collective must not enter the check's envelope.
        r->filled = 1;
    }
    if (c.hooks && c.hooks->Exit_Lastkollektiv && !c.hooks->Exit_Lastkollektiv(c.nwdata, check, lk, r, c.user, set)) {
        Log_Nachweis_Fehler("Exit_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nr(check), nr(lk));
        rc = 0;
    }
    if (result) {
        if (r->grid && !c.layout->get_lastkollektiv) {
            const ExtrInfoEntry e = {EXTRINFO_LASTKOLLEKTIV, 1.0f, 1.0f, lk, -1};
            for (int32_t i = 0; i < r->n_pnt; ++i) Add_Extrinfo_Entry(&e, Get_Extrinfo_Zusatzzelle(r->grid, i, 0));
        }
        Add_Lastkollektiv_Nachweis_Result(r, result);
    }
    Free_Lastkollektiv_Result(r);
    return rc;
}

// ---- Load-collective groups -----------------------------------------------------

int Calc_LastkollektivGruppe_Nachweis_Result(Nachweis* check, Lastkollektivgruppe* g, NachweisResult* result,
                                             int32_t set)
{
    if (!g || !check) {
        if (check)
            Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: lgrp == NULL", nr(check));
        else
            Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: nachw == NULL");
        return 0;
    }
    Ctx c;
    if (!context(check, set, &c)) {
        if (!Get_Nachweisdaten(check))
            Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: nwdata == NULL", nr(check));
        else
            Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: nwdata->param == NULL",
                                nr(check));
        return 0;
    }
    CheckHooks* h = c.hooks;
    if (h && h->Init_LastkollektivGruppe && !h->Init_LastkollektivGruppe(c.nwdata, check, g, c.user, set)) {
        Log_Nachweis_Fehler("Init_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nr(check), nr(g));
        return 0;
    }
    LastkollektivgruppeResult* r = nullptr;
    if (!c.layout) {
        Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: get_result == NULL", nr(check));
    } else if (!(r = Create_LastkollektivGruppe_Result(g, set))) {
        Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Create_LastkollektivGruppe_Result == NULL");
    }
    if (!r) {
        if (h && h->Exit_LastkollektivGruppe && !h->Exit_LastkollektivGruppe(c.nwdata, check, g, nullptr, c.user, set))
            Log_Nachweis_Fehler("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nr(check), nr(g));
        return 0;
    }
    const int32_t n_lk = Get_LastkollektivGruppe_Lk_Anzahl(g);
    GruppeEvalTarget t{};
    t.flags = r->group_flags;
    if (c.layout->get_lastkollektiv) {
        t.get_lastkollektiv = Engine_Lastkollektiv_Getter;
    } else {
        if (c.layout->get_lastfall) t.get_lastfall = Engine_Lastfall_Getter;
        if (c.layout->get_einwirkung) t.get_einwirkung = Engine_Einwirkung_Getter;
    }
    t.user = const_cast<LoadCaseLayout*>(c.layout);
    t.lk = r->lk;
    t.block = r->lf;
    t.grid = r->lf_grid;
    int rc = 1;
    if (!Eval_LastkollektivGruppe(g, &t)) {
        Log_Nachweis_Fehler("Calc_LastkollektivGruppeResults: Nachweis %d, LastkollektivGruppe %d", nr(check), nr(g));
        rc = 0;
    } else if (set == -1 && c.desc) {
        const int32_t n_lf = r->n_lf;
        const int32_t n_nw = r->n_nw;
        if ((r->group_flags & LKGRUPPE_EINZELWERTE) && c.desc->calc_lastkollektiv) {
            const bool hook_mode = (r->group_flags & LKGRUPPE_LK_HOOKS) && h &&
                                   (h->Init_LastkollektivGruppenLastkollektiv ||
                                    h->Exit_LastkollektivGruppenLastkollektiv);
            LastkollektivResult* tmp = nullptr;
            ExtrInfoGrid* scratch = r->nw_grid ? New_Extrinfo(1, 0, 1) : nullptr;
            ExtrInfoCell* scell = Get_Extrinfo_Zusatzzelle(scratch, 0, 0);
            const ExtrInfoEntry from_scratch = {EXTRINFO_CELL, 1.0f, 1.0f, scell, -1};
            for (int32_t k = 0; k < n_lk && k < r->n_lk; ++k) {
                Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(g, k);
                if (!lk) continue;
                if (hook_mode && h->Exit_LastkollektivGruppenLastkollektiv) {
                    if (!tmp && !(tmp = Create_Lastkollektiv_Result(check, -1))) {
                        Log_Nachweis_Fehler("Create_Lastkollektiv_Result: Nachweis %d: lk_result == NULL", nr(check));
                        rc = 0;
                    }
                    if (tmp) {
                        Superpose_Set_Values(&r->lk, k * n_lf, n_lf, &tmp->lf, 0, 0, 1.0);
                        tmp->filled = 1;
                    }
                }
                if (scell) {
                    ExtrInfoItem item = {nullptr, k, -1, lk, nullptr, g, nullptr};
                    const ExtrInfoEntry e = {0x68000000, 1.0f, 1.0f, &item, -1};
                    Set_Extrinfo_Cell_Entry(&e, scell);
                }
                if (hook_mode && h->Init_LastkollektivGruppenLastkollektiv &&
                    !h->Init_LastkollektivGruppenLastkollektiv(c.nwdata, check, g, lk, c.user, -1))
                    continue;
                for (int32_t i = 0; i < r->n_pnt; ++i) {
                    if (!Nachweis_Punkt_Gilt(c.nwdata, i)) continue;
                    double* lf = r->lk.values + static_cast<int64_t>(i) * r->lk.stride + int64_t(k) * n_lf;
                    double* nw = r->lk_nw.values + static_cast<int64_t>(i) * r->lk_nw.stride + int64_t(k) * n_nw;
                    int32_t f = c.desc->calc_lastkollektiv(c.nwdata, i, lf, nw, lk, scell);
                    if (f != 0) {
                        enter_check_row(nw, n_nw, &r->nw, i, r->flags, scell ? &from_scratch : nullptr, r->nw_grid);
                        r->flags[i] |= f;
                    }
                    if (c.desc->combine_row) {
                        f |= c.desc->combine_row(c.nwdata, i, &r->flags[i], nw);
                        r->flags[i] |= f;
                    }
                    if (tmp) {
                        ValueBlock src = {nw, 1, n_nw, n_nw};
                        Superpose_Set_Values(&src, 0, n_nw, &tmp->nw, i, 0, 1.0);
                        tmp->flags[i] = f;
                        if (scell) Set_Extrinfo_Cell_Copy(scell, Get_Extrinfo_Zusatzzelle(tmp->grid, i, 0), 1.0f);
                    }
                }
                if (hook_mode && h->Exit_LastkollektivGruppenLastkollektiv &&
                    !h->Exit_LastkollektivGruppenLastkollektiv(c.nwdata, check, g, lk, tmp, c.user, -1)) {
                    Log_Nachweis_Fehler(
                        "Exit_LastkollektivGruppenLastkollektiv: Nachweis %d, LastkollektivGruppe %d, Lastkollektiv %d",
                        nr(check), nr(g), nr(lk));
                    rc = 0;
                }
            }
            Free_Lastkollektiv_Result(tmp);
            Free_Extrinfo(scratch);
        } else if (!(r->group_flags & LKGRUPPE_EINZELWERTE) && c.desc->calc_extremierung && t.filled) {
            extreme_check_values(
                c, &r->lf, &r->nw, r->flags, g->container,
                [&](int32_t i, int32_t side, int32_t j) {
                    return r->lk_nw.values + static_cast<int64_t>(i) * r->lk_nw.stride +
                           static_cast<int64_t>(side ? n_lf + j : j) * n_nw;
                },
                r->lf_grid, r->nw_grid, ExtrInfoItem{nullptr, 0, 0, nullptr, nullptr, g, nullptr});
            combine(c, r->flags, &r->nw);
        }
    }
    // As for a collective: only a group that received values is a result.
    if (t.filled) r->filled = 1;
    if (h && h->Exit_LastkollektivGruppe && !h->Exit_LastkollektivGruppe(c.nwdata, check, g, r, c.user, set)) {
        Log_Nachweis_Fehler("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nr(check), nr(g));
        rc = 0;
    }
    if (result) {
        if (!(r->group_flags & LKGRUPPE_EINZELWERTE))
            tag_cells(r->lf_grid, r->n_pnt, r->n_lf, ExtrInfoItem{nullptr, 0, 0, nullptr, nullptr, g, nullptr});
        Add_LastkollektivGruppe_Nachweis_Result(r, result);
    }
    Free_LastkollektivGruppe_Result(r);
    return rc;
}

// ---- Checks -----------------------------------------------------------------------

int _Calc_Nachweis_Result(Nachweis* check, NachweisgruppeResult* batch, int32_t set)
{
    if (!check) return 0;
    Ctx c;
    context(check, set, &c);
    CheckHooks* h = c.hooks;
    if (h && h->Init_Nachweis && !h->Init_Nachweis(c.nwdata, check, c.user, set)) {
        Log_Nachweis_Fehler("Init_Nachweis: Nachweis %d", nr(check));
        return 0;
    }
    int rc = 1;
    NachweisResult* result = nullptr;
    if (c.desc && c.desc->calc) {
        if (!Calc_Nachweis_Punktweise(check, &result, set)) {
            Log_Nachweis_Fehler("_Calc_Nachweis_Result_1: Nachweis %d", nr(check));
            rc = 0;
        }
    } else {
        bool failed = false;
        auto ensure = [&]() {
            if (!result) result = Create_Nachweis_Result(check, set);
        };
        for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i) {
            Extremierung* e = Get_Extremierung(check, i);
            if (!e) continue;
            ensure();
            if (!Calc_Extremierung_Nachweis_Result(check, e, result, set)) {
                Log_Nachweis_Fehler("Calc_Extremierung_Nachweis_Result: Nachweis %d, Extremierung %d", nr(check), nr(e));
                failed = true;
                break;
            }
        }
        for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i) {
            Lastkollektiv* lk = Get_Lastkollektiv(check, i);
            if (!lk) continue;
            ensure();
            if (!Calc_Lastkollektiv_Nachweis_Result(check, lk, result, set)) {
                Log_Nachweis_Fehler("Calc_Lastkollektiv_Nachweis_Result: Nachweis %d, Lastkollektiv %d", nr(check),
                                    nr(lk));
                failed = true;
                break;
            }
        }
        for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
            if (!g) continue;
            ensure();
            if (!Calc_LastkollektivGruppe_Nachweis_Result(check, g, result, set)) {
                Log_Nachweis_Fehler("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d, LastkollektivGruppe %d",
                                    nr(check), nr(g));
                failed = true;
                break;
            }
        }
        if (failed) {
            Log_Nachweis_Fehler("_Calc_Nachweis_Result_0: Nachweis %d", nr(check));
            rc = 0;
        }
    }
    if (!result) {
        if (h && h->Exit_Nachweis && !h->Exit_Nachweis(c.nwdata, check, nullptr, c.user, set)) {
            Log_Nachweis_Fehler("Exit_Nachweis: Nachweis %d", nr(check));
            rc = 0;
        }
        return rc;
    }
    combine(c, result->flags, &result->nw);
    if (h && h->Exit_Nachweis && !h->Exit_Nachweis(c.nwdata, check, result, c.user, set)) {
        Log_Nachweis_Fehler("Exit_Nachweis: Nachweis %d", nr(check));
        rc = 0;
    }
    if (batch) Store_Nachweis_Result(c.nwdata, check, result, batch, c.desc ? c.desc->store : nullptr);
    Free_Nachweis_Result(result);
    return rc;
}

int Calc_Nachweis_Result(Nachweisgruppe* list, NachweisgruppeResult* batch, int32_t set, Nachweis_Filter filter,
                         void* word)
{
    if (!list) return 0;
    for (int i = 0; i < Get_Nachweis_Anzahl(list); ++i) {
        Nachweis* check = Get_Nachweis(list, i);
        if (!check || (filter && !filter(check, word))) continue;
        if (!_Calc_Nachweis_Result(check, batch, set)) {
            Log_Nachweis_Fehler("Calc_Nachweis_Result: Nachweis %d", nr(check));
            return 0;
        }
    }
    return 1;
}
