// Result records of the check engine (see results.h): creation with the
// dimensions of a point set, the size limit, release, and the point views.
#include "design/results.h"

#include <cstring>

#include "base/memhelp.h"
#include "design/checkmodel.h"
#include "design/errortable.h"
#include "design/provenance.h"

namespace {

const char* const UNIT = "results";

// Largest record: values and flag words together.
constexpr int64_t kMaxBytes = 2147483640;

// Zeroed values of max(1, n_pnt * stride) followed by n_pnt flag words, or
// null when that exceeds the limit or cannot be allocated.
double* alloc_rows(int64_t n_pnt, int64_t stride, int32_t** flags, const char* label)
{
    // At least one value is kept so that an empty point set still gets a non-null block. With
    // n_pnt 0 the request is 8 bytes, and `flags` then points just past them with no word to read.
    int64_t nvals = n_pnt * stride;
    if (nvals < 1) nvals = 1;
    const int64_t bytes = nvals * 8 + n_pnt * 4;
    // The limit lies below INT32_MAX, so the byte count that passes here fits the int taken by the
    // allocator.
    if (n_pnt < 0 || stride < 0 || bytes > kMaxBytes) return nullptr;
    double* d = static_cast<double*>(Mem_Calloc(UNIT, __LINE__, label, 1, static_cast<int>(bytes)));
    // The flag words sit behind the last double, which keeps them aligned. They belong to the same
    // allocation and must not be freed on their own.
    if (d) *flags = reinterpret_cast<int32_t*>(d + nvals);
    return d;
}

ValueBlock value_block(double* start, int32_t rows, int32_t cols, int32_t stride)
{
    return {start, rows, cols, stride};
}

// The last two numbers are offsets from the start of a point's row: minimum rows begin at 0,
// maximum rows cols * cols values later. For 3 components the minima take values 0 to 8 and the
// maxima 9 to 17.
MinMaxBlock minmax_block(double* start, int32_t rows, int32_t cols, int32_t stride)
{
    return {start, rows, cols, stride, 0, cols * cols};
}

template <class R>
R* new_record(const char* label)
{
    return static_cast<R*>(Mem_Calloc(UNIT, __LINE__, label, 1, static_cast<int>(sizeof(R))));
}

int32_t clamp0(int32_t v)
{
    return v > 0 ? v : 0;
}

// A grid when the provenance switch is on; `ok` turns false when one was
// wanted and could not be made.
ExtrInfoGrid* make_grid(int32_t rows, int32_t cols, int32_t extra, bool* ok)
{
    // A null answer with `ok` untouched means that no provenance is wanted. `ok` is only ever
    // lowered, so a caller sets it true once and can test it after several grids.
    if (!Is_Extrinfo_Aktiv()) return nullptr;
    ExtrInfoGrid* g = New_Extrinfo(rows, cols, extra);
    if (!g) *ok = false;
    return g;
}

}  // namespace

ValueBlock NachweisGruppe_Result_Block(const NachweisgruppeResult* r)
{
    if (!r) return {nullptr, 0, 0, 0};
    return {r->values, r->rows, r->cols, r->stride};
}

// Answers null both for an index that names no set and for a set without a layout; the caller
// cannot tell the two apart.
const LoadCaseLayout* Get_Punktmenge_Layout(const CheckTypeRecord* rec, int32_t set)
{
    if (!rec) return nullptr;
    if (set == -1) return rec->layout;
    if (set < 0 || set >= rec->n_sets || !rec->sets || !rec->sets[set]) return nullptr;
    return rec->sets[set]->layout;
}

// The outputs are written on every path, zeros included, and each pointer may be null when that
// number is not wanted. Negative counts come out as 0.
void Get_Punktmenge_Dimensionen(const CheckTypeRecord* rec, int32_t set, int32_t* n_pnt, int32_t* n_lf,
                                int32_t* n_nw)
{
    int32_t p = 0, lf = 0, nw = 0;
    if (rec && set == -1) {
        p = rec->n_pnt;
        lf = rec->layout ? rec->layout->count : 0;
        nw = rec->descriptor ? rec->descriptor->count : 0;
    } else if (rec && set >= 0 && set < rec->n_sets && rec->sets && rec->sets[set]) {
        p = rec->sets[set]->n_pnt;
        // The check count stays 0 here, so records of a secondary set get empty check blocks.
        lf = rec->sets[set]->layout ? rec->sets[set]->layout->count : 0;
    }
    if (n_pnt) *n_pnt = clamp0(p);
    if (n_lf) *n_lf = clamp0(lf);
    if (n_nw) *n_nw = clamp0(nw);
}

LastkollektivResult* Create_Lastkollektiv_Result(const Nachweis* check, int32_t set)
{
    const CheckTypeRecord* rec = Get_Nachweis_Typrecord(check);
    if (!rec) return nullptr;
    int32_t n, a, b;
    // An unknown set index gives zero points, not a failure: the caller then receives a valid
    // record without rows.
    Get_Punktmenge_Dimensionen(rec, set, &n, &a, &b);
    // Summed in 64 bits and tested before it is narrowed to the int32 stride of the blocks.
    const int64_t stride = int64_t(a) + b;
    if (stride > INT32_MAX) return nullptr;
    LastkollektivResult* r = new_record<LastkollektivResult>("LastkollektivResult");
    if (!r) return nullptr;
    r->data = alloc_rows(n, stride, &r->flags, "LastkollektivResult values");
    if (!r->data) {
        Mem_Free(UNIT, __LINE__, "LastkollektivResult", r);
        return nullptr;
    }
    const int32_t s = static_cast<int32_t>(stride);
    // Both blocks share the full row stride and differ only in where they start. With 3 load-case
    // and 2 check values the stride is 5, so the check values of point 1 begin at value 5 + 3 = 8.
    r->lf = value_block(r->data, n, a, s);
    r->nw = value_block(r->data + a, n, b, s);
    r->n_pnt = n, r->n_lf = a, r->n_nw = b;
    bool ok = true;
    // No min/max columns and one extra column: a single chain for each point.
    r->grid = make_grid(n, 0, 1, &ok);
    if (!ok) {
        Free_Lastkollektiv_Result(r);
        return nullptr;
    }
    return r;
}

ExtremierungResult* Create_Extremierung_Result(const Nachweis* check, int32_t set)
{
    const CheckTypeRecord* rec = Get_Nachweis_Typrecord(check);
    if (!rec) return nullptr;
    int32_t n, a, b;
    Get_Punktmenge_Dimensionen(rec, set, &n, &a, &b);
    // With a = 3 and b = 2 the stride is 2 * (9 + 6 + 4) = 38: load-case extremes at 0 to 17,
    // companion rows at 18 to 29, check extremes at 30 to 37. The block starts below must follow
    // the same order and sizes.
    const int64_t stride = 2 * (int64_t(a) * a + int64_t(a) * b + int64_t(b) * b);
    if (stride > INT32_MAX) return nullptr;
    ExtremierungResult* r = new_record<ExtremierungResult>("ExtremierungResult");
    if (!r) return nullptr;
    r->data = alloc_rows(n, stride, &r->flags, "ExtremierungResult values");
    if (!r->data) {
        Mem_Free(UNIT, __LINE__, "ExtremierungResult", r);
        return nullptr;
    }
    const int32_t s = static_cast<int32_t>(stride);
    r->lf = minmax_block(r->data, n, a, s);
    // The int32 offsets cannot overflow, as they are parts of the stride already tested against
    // INT32_MAX.
    r->companion = value_block(r->data + 2 * a * a, n, b, s);
    r->nw = minmax_block(r->data + 2 * a * a + 2 * a * b, n, b, s);
    r->n_pnt = n, r->n_lf = a, r->n_nw = b;
    bool ok = true;
    r->lf_grid = make_grid(n, a, 0, &ok);
    r->nw_grid = make_grid(n, b, 0, &ok);
    if (!ok) {
        // One grid may exist and the other not. The record came zeroed and its data is set, so the
        // ordinary release handles this half-built state.
        Free_Extremierung_Result(r);
        return nullptr;
    }
    return r;
}

NachweisResult* Create_Nachweis_Result(const Nachweis* check, int32_t set)
{
    const CheckTypeRecord* rec = Get_Nachweis_Typrecord(check);
    if (!rec) return nullptr;
    int32_t n, a, b;
    Get_Punktmenge_Dimensionen(rec, set, &n, &a, &b);
    // Same scheme without companion rows: a = 3 and b = 2 give 2 * (9 + 4) = 26, with the check
    // extremes from value 18 on.
    const int64_t stride = 2 * (int64_t(a) * a + int64_t(b) * b);
    if (stride > INT32_MAX) return nullptr;
    NachweisResult* r = new_record<NachweisResult>("NachweisResult");
    if (!r) return nullptr;
    r->data = alloc_rows(n, stride, &r->flags, "NachweisResult values");
    if (!r->data) {
        Mem_Free(UNIT, __LINE__, "NachweisResult", r);
        return nullptr;
    }
    const int32_t s = static_cast<int32_t>(stride);
    r->lf = minmax_block(r->data, n, a, s);
    r->nw = minmax_block(r->data + 2 * a * a, n, b, s);
    r->n_pnt = n, r->n_lf = a, r->n_nw = b;
    bool ok = true;
    r->lf_grid = make_grid(n, a, 0, &ok);
    r->nw_grid = make_grid(n, b, 0, &ok);
    if (!ok) {
        Free_Nachweis_Result(r);
        return nullptr;
    }
    return r;
}

// Unlike the other creators this one tests the size limit itself before allocating, so that it can
// log the dimensions of a refused record.
LastkollektivgruppeResult* Create_LastkollektivGruppe_Result(Lastkollektivgruppe* group, int32_t set)
{
    if (!group) return nullptr;
    const Nachweis* check = group->check;
    const CheckTypeRecord* rec = Get_Nachweis_Typrecord(check);
    if (!rec) return nullptr;
    int32_t n, a, b;
    Get_Punktmenge_Dimensionen(rec, set, &n, &a, &b);
    const int32_t gflags = Get_LastkollektivGruppe_Flags(group);
    // The slot count fixes the row layout. With single values it is the current number of
    // collectives, so the record does not grow if collectives are added later; otherwise there is
    // one slot for each minimum and each maximum.
    const int32_t n_lk = (gflags & LKGRUPPE_EINZELWERTE) ? clamp0(Get_LastkollektivGruppe_Lk_Anzahl(group)) : 2 * a;
    // With a = 3, b = 2 and no single values n_lk is 6 and the stride 18 + 30 + 8 = 56; with 4
    // collectives kept singly it is 18 + 20 + 8 = 46.
    const int64_t stride64 = 2 * int64_t(a) * a + (int64_t(a) + b) * n_lk + 2 * int64_t(b) * b;
    const int32_t nr = check->header.id;
    const int32_t gr = group->header.id;
    // The bytes of one point are its values and its flag word.
    if (stride64 > INT32_MAX || double(n) * double(8 * stride64 + 4) > double(kMaxBytes)) {
        // The value count is printed as a double because here it may exceed the int32 range.
        Log_Nachweis_Fehler(
            "Create_LastkollektivGruppe_Result: Nachweis %d, LastkollektivGruppe %d: KBZMalloc: n_pnt = %d, n = %.0f",
            nr, gr, n, double(stride64) * n);
        Log_Nachweis_Fehler("Create_LastkollektivGruppe_Result: n_lk = %d, n_lf = %d, n_nw = %d", n_lk, a, b);
        return nullptr;
    }
    const int32_t s = static_cast<int32_t>(stride64);
    LastkollektivgruppeResult* r = new_record<LastkollektivgruppeResult>("LastkollektivgruppeResult");
    if (r) r->data = alloc_rows(n, s, &r->flags, "LastkollektivgruppeResult values");
    if (!r || !r->data) {
        Mem_Free(UNIT, __LINE__, "LastkollektivgruppeResult", r);
        // Past the limit test s * n fits an int32, so this message can print it as one.
        Log_Nachweis_Fehler(
            "Create_LastkollektivGruppe_Result: Nachweis %d, LastkollektivGruppe %d: KBZMalloc: n_pnt = %d, n = %d",
            nr, gr, n, s * n);
        Log_Nachweis_Fehler("Create_LastkollektivGruppe_Result: n_lk = %d, n_lf = %d, n_nw = %d", n_lk, a, b);
        return nullptr;
    }
    // Kept with the record because n_lk, and with it the meaning of the slots, was chosen from
    // these flags.
    r->group_flags = gflags;
    // For a = 3, b = 2 and 6 slots the blocks start at 0, 18, 36 and 48 of each row. The
    // collective blocks carry n_lf or n_nw as their column count, not the slot count, which is in
    // n_lk.
    r->lk = value_block(r->data, n, a, s);
    r->lf = minmax_block(r->data + a * n_lk, n, a, s);
    r->lk_nw = value_block(r->data + a * n_lk + 2 * a * a, n, b, s);
    r->nw = minmax_block(r->data + a * n_lk + 2 * a * a + b * n_lk, n, b, s);
    r->n_pnt = n, r->n_lf = a, r->n_nw = b, r->n_lk = n_lk;
    bool ok = true;
    r->lf_grid = make_grid(n, a, 0, &ok);
    r->nw_grid = make_grid(n, b, 0, &ok);
    if (!ok) {
        Free_LastkollektivGruppe_Result(r);
        return nullptr;
    }
    return r;
}

NachweisgruppeResult* Create_NachweisGruppe_Result(int32_t points, int32_t values_per_point)
{
    const int32_t n = clamp0(points);
    const int32_t c = clamp0(values_per_point);
    NachweisgruppeResult* r = new_record<NachweisgruppeResult>("NachweisgruppeResult");
    if (!r) return nullptr;
    r->values = alloc_rows(n, c, &r->flags, "NachweisgruppeResult values");
    if (!r->values) {
        Mem_Free(UNIT, __LINE__, "NachweisgruppeResult", r);
        return nullptr;
    }
    r->rows = n, r->cols = c, r->stride = c;
    bool ok = true;
    // One extra column for each value, hence one chain per value and no minimum/maximum pairs.
    r->grid = make_grid(n, 0, c, &ok);
    if (!ok) {
        Free_NachweisGruppe_Result(r);
        return nullptr;
    }
    return r;
}

// The blocks and the flag pointer refer into `data` and die with it. The record goes last since
// the grid pointer is read from it; the grid is null when provenance was off, so Free_Extrinfo has
// to accept null.
void Free_Lastkollektiv_Result(LastkollektivResult* r)
{
    if (!r) return;
    Mem_Free(UNIT, __LINE__, "LastkollektivResult values", r->data);
    Free_Extrinfo(r->grid);
    Mem_Free(UNIT, __LINE__, "LastkollektivResult", r);
}

void Free_Extremierung_Result(ExtremierungResult* r)
{
    if (!r) return;
    Mem_Free(UNIT, __LINE__, "ExtremierungResult values", r->data);
    Free_Extrinfo(r->lf_grid);
    Free_Extrinfo(r->nw_grid);
    Mem_Free(UNIT, __LINE__, "ExtremierungResult", r);
}

void Free_LastkollektivGruppe_Result(LastkollektivgruppeResult* r)
{
    if (!r) return;
    Mem_Free(UNIT, __LINE__, "LastkollektivgruppeResult values", r->data);
    Free_Extrinfo(r->lf_grid);
    Free_Extrinfo(r->nw_grid);
    Mem_Free(UNIT, __LINE__, "LastkollektivgruppeResult", r);
}

void Free_Nachweis_Result(NachweisResult* r)
{
    if (!r) return;
    Mem_Free(UNIT, __LINE__, "NachweisResult values", r->data);
    Free_Extrinfo(r->lf_grid);
    Free_Extrinfo(r->nw_grid);
    Mem_Free(UNIT, __LINE__, "NachweisResult", r);
}

void Free_NachweisGruppe_Result(NachweisgruppeResult* r)
{
    if (!r) return;
    Mem_Free(UNIT, __LINE__, "NachweisgruppeResult values", r->values);
    Free_Extrinfo(r->grid);
    Mem_Free(UNIT, __LINE__, "NachweisgruppeResult", r);
}

int Get_Punkt_ValueBlock(LoadCase_Getter getter, int32_t number, int32_t index, int32_t point, void* user,
                         ValueBlock* out)
{
    if (!out) return 0;
    // The getter fills `out` directly, so its block is looked at only after it reports success.
    if (getter && getter(number, index, user, out) && out->values && point >= 0 && point < out->rows) {
        // Only the start moves; the stride stays that of the full block. Point 2 with stride 5
        // starts 10 values further on. The product is taken in 64 bits.
        out->values += static_cast<int64_t>(point) * out->stride;
        out->rows = 1;
        return 1;
    }
    *out = {nullptr, 0, 0, 0};
    // Reached also when the getter has already written a block, which is wiped so that no rows of
    // other points remain visible.
    return 0;
}

int Get_Punkt_MinMaxBlock(MinMaxBlock_Getter getter, int32_t number, int32_t index, int32_t point, void* user,
                          MinMaxBlock* out)
{
    if (!out) return 0;
    if (getter && getter(number, index, user, out) && out->values && point >= 0 && point < out->rows) {
        // The offsets of the minimum and maximum rows count from the row start, so they stay valid
        // for the moved block.
        out->values += static_cast<int64_t>(point) * out->stride;
        out->rows = 1;
        return 1;
    }
    *out = {nullptr, 0, 0, 0, 0, 0};
    return 0;
}
