// The coefficient table of a check's data and its check-data type (see the
// header). Counts read from a text are bounded by the bytes left in the
// stream before anything is allocated.
#include "editors/nchw_coef.h"

#include "design/sectionread.h"
#include "editors/block_scan.h"

#include <cstdlib>
#include <cstring>

namespace {

// Keeps a growable table of integer items and reference pairs attached to a check's data, and
// creates, frees, reads and writes both together. An item holds the offset of its first pair in
// the shared pair array, not a pointer, so that array may move when it grows. Editing goes through
// Coef_Item and Coef_Item_Pairs, which enlarge the table and raise the used marks, while the
// Coef_Get functions just look up. The callback that frees the table also marks the attachment as
// a table of this kind.
const CoefficientItem kNewItem = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0}};
const CoefficientPair kNewPair = {-1, 1};

void free_table_cb(void* p) { Coef_Free_Table(static_cast<CoefficientTable*>(p)); }

void* type_create(void* owner) { return Coef_Create_Check_Data(static_cast<Nachweis*>(owner)); }
void type_free(void* data, const ParameterTyp*) { Coef_Free_Check_Data(static_cast<Nachweisdaten*>(data)); }
void* type_read(FILE* f, void* owner, Einwirkungsgruppe*)
{
    return Coef_Read_Check_Data(f, static_cast<Nachweis*>(owner));
}
int type_write(FILE* f, void*, void* data, const ParameterTyp*)
{
    return Coef_Write_Check_Data(f, static_cast<const Nachweisdaten*>(data));
}

const ParameterTyp kCheckDataType = {0, type_create, type_free, type_read, type_write,
                                     nullptr, nullptr, nullptr, nullptr, nullptr};

// Grows the array to exactly n entries filled with the fill value; false
// when memory is short (the array stays as it was).
template <class T>
bool grow(T*& array, int& allocated, int n, const T& fill)
{
    // Never shrinks; a request for 0 entries succeeds and may leave the array null.
    if (n <= allocated)
        return true;
    // The result goes to p first because a failed realloc leaves the old block allocated. A
    // successful one may move it, so entry pointers fetched earlier must not be used after
    // growing.
    T* p = static_cast<T*>(std::realloc(array, sizeof(T) * static_cast<size_t>(n)));
    if (!p)
        return false;
    for (int i = allocated; i < n; ++i)
        p[i] = fill;
    array = p;
    allocated = n;
    return true;
}

using editors_scan::read_int;
using editors_scan::read_real;

// "n m", then n rows of m values, each stored through keep(row, k, value);
// *used counts the complete rows. False at the first failure.
template <class Reserve, class Keep>
bool read_rows(FILE* f, int* used, Reserve reserve, Keep keep)
{
    int n = 0, m = 0;
    // Rows of no values still take room: the row count alone is bounded too.
    if (!read_int(f, &n) || !read_int(f, &m) || m < 0 || !Nchw_Count_Fits(f, n) ||
        !Nchw_Count_Fits(f, static_cast<long long>(n) * m) || !reserve(n))
        return false;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < m; ++k) {
            int v = 0;
            if (!read_int(f, &v))
                return false;
            // Values beyond the known columns also reach keep, which drops them; with fewer
            // columns the remaining values keep the fill.
            keep(i, k, v);
        }
        *used = i + 1;
    }
    return true;
}

}  // namespace

bool Nchw_Count_Fits(FILE* f, long long count)
{
    // The added 1 allows for a last number without a separator: with the 5 bytes "1 2 3" left, 3
    // passes (6 <= 6) and 4 does not (8 > 6).
    return count >= 0 && count * 2 <= static_cast<long long>(Section_Bytes_Left(f)) + 1;
}

const ParameterTyp* Coef_Check_Data_Type() { return &kCheckDataType; }

const ParameterTyp* Coef_Group_Type(int32_t type_id) { return Get_LastkollektivGruppe_Typ(type_id); }

const ParameterTyp* Coef_Check_Type_Lookup(int32_t) { return &kCheckDataType; }

CoefficientTable* Coef_Table_Of(const Nachweisdaten* d)
{
    // Comparing the callback identifies the attachment; data attached with another free function
    // yields null instead of a wrong cast.
    return d && d->attached && d->attached_free == free_table_cb ? static_cast<CoefficientTable*>(d->attached)
                                                                 : nullptr;
}

void Coef_Attach_Table(Nachweisdaten* d, CoefficientTable* t)
{
    if (!d)
        return;
    // Attaching the same table again must not free it; attaching null releases the old one.
    if (d->attached && d->attached_free && d->attached != t)
        d->attached_free(d->attached);
    d->attached = t;
    d->attached_free = t ? free_table_cb : nullptr;
}

Nachweisdaten* Coef_Create_Check_Data(Nachweis* check)
{
    Nachweisdaten* d = New_Nachweisdaten(check ? check->type_number : 0, 10, 10, nullptr);
    if (d)
        Coef_Attach_Table(d, Coef_New_Table());
    return d;
}

void Coef_Free_Check_Data(Nachweisdaten* d) { Free_Nachweisdaten(d); }

Nachweisdaten* Coef_Read_Check_Data(FILE* f, Nachweis* check)
{
    Nachweisdaten* d = New_Nachweisdaten(check ? check->type_number : 0, 10, 10, nullptr);
    if (!d)
        return nullptr;
    // The old data goes once the new allocation has succeeded, so a shortage of memory leaves the
    // check unchanged. Pointers into the old data or its table end here. Without a check the
    // caller holds the sole reference to the result.
    if (check && check->data != d) {
        Free_Nachweisdaten(static_cast<Nachweisdaten*>(check->data));
        check->data = d;
    }
    if (!f)
        return d;
    int n = 0;
    if (!read_int(f, &n) || !Nchw_Count_Fits(f, n))
        return d;
    for (int i = 0; i < n; ++i) {
        int v = 0;
        if (!read_int(f, &v))
            return d;
        // Surplus integers are still consumed, so the stream stands at the real count afterwards.
        if (i < d->m)
            d->ints[i] = v;
    }
    if (!read_int(f, &n) || !Nchw_Count_Fits(f, n))
        return d;
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        if (!read_real(f, &v))
            return d;
        if (i < d->n)
            d->reals[i] = v;
    }
    CoefficientTable* t = Coef_New_Table();
    if (!t)
        return d;
    // Attached before the rows are read, so a table filled in part already belongs to d when
    // reading stops.
    Coef_Attach_Table(d, t);
    // The pairs follow the items in the stream, so they are read just when every item row
    // succeeded.
    read_rows(f, &t->used_items, [t](int n) { return Coef_Reserve_Items(t, n); },
              [t](int i, int k, int v) {
                  if (k < COEF_ITEM_VALUES)
                      t->items[i].v[k] = v;
              }) &&
        read_rows(f, &t->used_pairs, [t](int n) { return Coef_Reserve_Pairs(t, n); },
                  [t](int i, int k, int v) {
                      if (k == 0)
                          t->pairs[i].ref = v;
                      else if (k == 1)
                          t->pairs[i].line_flag = v;
                  });
    return d;
}

int Coef_Write_Check_Data(FILE* f, const Nachweisdaten* d)
{
    if (!f)
        return 0;
    auto ok = [f](int r) { return r >= 0 && !std::ferror(f); };
    const int m = d ? d->m : 0, n = d ? d->n : 0;
    if (!ok(std::fprintf(f, "%d", m)))
        return 0;
    for (int i = 0; i < m; ++i)
        if (!ok(std::fprintf(f, " %d", d->ints[i])))
            return 0;
    if (!ok(std::fprintf(f, "\n%d", n)))
        return 0;
    for (int i = 0; i < n; ++i)
        if (!ok(std::fprintf(f, " %lf", d->reals[i])))
            return 0;
    if (!ok(std::fputs("\n", f)))
        return 0;
    const CoefficientTable* t = Coef_Table_Of(d);
    if (!t)
        return ok(std::fputs("0 0\n0 0\n", f)) ? 1 : 0;
    if (!ok(std::fprintf(f, "%d %d", t->used_items, COEF_ITEM_VALUES)))
        return 0;
    for (int i = 0; i < t->used_items; ++i)
        for (int k = 0; k < COEF_ITEM_VALUES; ++k)
            if (!ok(std::fprintf(f, "%c%d", k == 0 ? '\n' : ' ', t->items[i].v[k])))
                return 0;
    if (!ok(std::fprintf(f, "\n%d %d", t->used_pairs, COEF_PAIR_VALUES)))
        return 0;
    for (int i = 0; i < t->used_pairs; ++i)
        if (!ok(std::fprintf(f, "\n%d %d", t->pairs[i].ref, t->pairs[i].line_flag)))
            return 0;
    return ok(std::fputs("\n", f)) ? 1 : 0;
}

CoefficientTable* Coef_New_Table()
{
    // Zeroed counts and null arrays are the empty state grow starts from, since realloc of null
    // allocates.
    return static_cast<CoefficientTable*>(std::calloc(1, sizeof(CoefficientTable)));
}

void Coef_Free_Table(CoefficientTable* t)
{
    if (!t)
        return;
    std::free(t->items);
    std::free(t->pairs);
    std::free(t);
}

int Coef_Reserve_Items(CoefficientTable* t, int n)
{
    return t && grow(t->items, t->allocated_items, n, kNewItem) ? 1 : 0;
}

int Coef_Reserve_Pairs(CoefficientTable* t, int n)
{
    return t && grow(t->pairs, t->allocated_pairs, n, kNewPair) ? 1 : 0;
}

CoefficientItem* Coef_Item(CoefficientTable* t, int i)
{
    // The upper limit keeps i + 10 within int.
    if (!t || i < 0 || i > 0x7fffffff - 10)
        return nullptr;
    if (i >= t->allocated_items && !Coef_Reserve_Items(t, i + 10))
        return nullptr;
    // The count is only raised: fetching item 2 of 6 leaves it at 6, while fetching item 8 makes
    // it 9 and includes the skipped items.
    if (t->used_items < i + 1)
        t->used_items = i + 1;
    return &t->items[i];
}

CoefficientPair* Coef_Item_Pairs(CoefficientTable* t, int i, int n)
{
    CoefficientItem* item = Coef_Item(t, i);
    if (!item || n < 0)
        return nullptr;
    // The offset is assigned once; for an item that has one, n no longer changes anything, so the
    // first call must ask for the full number of pairs.
    if (item->v[1] < 0) {
        const long long need = static_cast<long long>(t->used_pairs) + n;
        if (need > 0x7fffffff - 20)
            return nullptr;
        // With mark 5, n 3 and nothing allocated, need is 8 and 28 pairs are allocated; the item
        // gets offset 5 and the mark moves to 8. Growing the pairs does not move the items, so
        // item stays valid.
        if (need > t->allocated_pairs && !Coef_Reserve_Pairs(t, static_cast<int>(need) + 20))
            return nullptr;
        item->v[1] = t->used_pairs;
        t->used_pairs += n;
    }
    // Covers an offset read from a text that lies past the array, and n = 0 with the mark at its
    // end, where no pair exists to point to.
    if (item->v[1] >= t->allocated_pairs)
        return nullptr;
    return &t->pairs[item->v[1]];
}

const CoefficientItem* Coef_Get_Item(const CoefficientTable* t, int i)
{
    if (t && i >= 0 && i < t->used_items)
        return &t->items[i];
    return &kNewItem;
}

const CoefficientPair* Coef_Get_Pairs(const CoefficientTable* t, int i)
{
    const CoefficientItem* item = Coef_Get_Item(t, i);
    // Tested against the used pairs, not the allocated ones, so spare entries are not handed out.
    if (!t || item->v[1] < 0 || item->v[1] >= t->used_pairs)
        return nullptr;
    return &t->pairs[item->v[1]];
}
