// Superposition kernels with provenance (see kernels_info.h): the templates
// of kernels_impl.h with policies that write the cells, so that the numbers
// and the decisions are those of the plain kernels.
#include "design/kernels_info.h"

#include "design/kernels_impl.h"

using namespace kernels_impl;

namespace {

// Cells from two entries (first factor: entry1, second: entry2).
struct EntryProv {
    static constexpr bool active = true;
    // Either entry may be null. cell then skips the cells that belong to that factor, while the
    // other entry still writes its own.
    const ExtrInfoEntry* e1;
    const ExtrInfoEntry* e2;
    ExtrInfoGrid* grid;
    // Destination offsets of the kernel call. The initialisers further down fill the members by
    // position and both offsets are int32_t, so a swapped pair would compile without notice.
    int32_t r0, k0;
    // Only the grid counts here. A missing entry is dealt with cell by cell, because the other
    // entry may still be present.
    bool on() const { return grid != nullptr; }
    // Turns positions within the run into grid positions: with r0 = 4 and k0 = 2, p = 1 and i = 3
    // address the cell (5, 5, side). The factor and the source side stay unnamed because an entry
    // is recorded without them; which alone picks the entry, 0 for e1 and any other value for e2.
    void cell(int32_t p, int32_t i, int32_t side, int32_t which, double, int32_t, bool append) const
    {
        ExtrInfoCell* c = Get_Extrinfo_Cell(grid, r0 + p, k0 + i, side);
        const ExtrInfoEntry* e = which == 0 ? e1 : e2;
        if (!c || !e) return;
        // Appending is for a value that contributes to what the row already holds; setting is for
        // a value that takes its place.
        if (append)
            Append_Extrinfo_Entry(e, c);
        else
            Set_Extrinfo_Cell_Entry(e, c);
    }
};

// Cells from a source grid: extra cell 0 of a ValueBlock source point, or
// the cell of the source half of a MinMaxBlock source; scaled by the factor
// (factor 1 for the flagged kernels).
struct GridProv {
    static constexpr bool active = true;
    ExtrInfoGrid* src;
    ExtrInfoGrid* dst;
    // c0 shifts the source column only, r0 and k0 the destination only. Source rows are taken as
    // p, without an offset.
    int32_t c0, r0, k0;
    bool unit;  // flagged kernels copy with factor 1
    // A copy needs both ends, so one missing grid is enough to switch the recording off.
    bool on() const { return src && dst; }
    // With c0 = 1, r0 = 4, k0 = 2, p = 1 and i = 3 the target is (5, 5, side) and a two-sided
    // source gives (1, 4, src_side). A negative src_side stands for a source without halves: its
    // one extra cell per point then serves every component i.
    void cell(int32_t p, int32_t i, int32_t side, int32_t, double f, int32_t src_side, bool append) const
    {
        ExtrInfoCell* to = Get_Extrinfo_Cell(dst, r0 + p, k0 + i, side);
        const ExtrInfoCell* from =
            src_side < 0 ? Get_Extrinfo_Zusatzzelle(src, p, 0) : Get_Extrinfo_Cell(src, p, c0 + i, src_side);
        // Either lookup can come back empty. The pair is then passed over and the target keeps
        // what it had.
        if (!to || !from) return;
        // The copy operations take a float, so the double factor is narrowed here, after the
        // arithmetic has used it in full precision. With unit set, the f handed in is ignored.
        const float factor = unit ? 1.0f : static_cast<float>(f);
        if (append)
            Append_Extrinfo_Cell(from, to, factor);
        else
            Set_Extrinfo_Cell_Copy(from, to, factor);
    }
};

// Records one entry for n consecutive destination rows starting at r0. A ValueBlock row has a
// single extra cell for all its components, so neither the width d nor the column k0 plays a part.
void value_cells(int32_t n, ExtrInfoGrid* grid, int32_t r0, const ExtrInfoEntry* entry, bool append)
{
    if (!grid || !entry) return;
    for (int32_t p = 0; p < n; ++p) {
        ExtrInfoCell* c = Get_Extrinfo_Zusatzzelle(grid, r0 + p, 0);
        if (!c) continue;
        if (append)
            Append_Extrinfo_Entry(entry, c);
        else
            Set_Extrinfo_Cell_Entry(entry, c);
    }
}

}  // namespace

void Superpose_Set_Values_Info(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                               double f, const ExtrInfoEntry* entry, ExtrInfoGrid* grid)
{
    // The plain kernel does the arithmetic, and the cells follow in a second pass over the row
    // count that run_rows gives for the same arguments. Both calls must get the same blocks, d and
    // r0, or cells and values would cover different rows.
    Superpose_Set_Values(src, c0, d, dst, r0, k0, f);
    value_cells(run_rows(src, d, dst, r0), grid, r0, entry, false);
}

void Superpose_Add_Values_Info(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                               double f, const ExtrInfoEntry* entry, ExtrInfoGrid* grid)
{
    Superpose_Add_Values(src, c0, d, dst, r0, k0, f);
    // Append mode: the sum still contains the earlier contributions, so their entries have to stay
    // beside the new one.
    value_cells(run_rows(src, d, dst, r0), grid, r0, entry, true);
}

void Superpose_Set_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, const ExtrInfoEntry* e1,
                                      const ExtrInfoEntry* e2, ExtrInfoGrid* grid)
{
    // The two-sided kernels hand the policy to the template instead of running a second pass,
    // because the entry to record depends on which factor supplied the row.
    set_values_minmax(src, c0, d, dst, r0, k0, f1, f2, EntryProv{e1, e2, grid, r0, k0});
}

void Superpose_Add_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, const ExtrInfoEntry* e1,
                                      const ExtrInfoEntry* e2, ExtrInfoGrid* grid)
{
    add_values_minmax(src, c0, d, dst, r0, k0, f1, f2, EntryProv{e1, e2, grid, r0, k0});
}

void Superpose_Extr_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                       int32_t k0, double f1, double f2, const ExtrInfoEntry* e1,
                                       const ExtrInfoEntry* e2, ExtrInfoGrid* grid)
{
    // Whether a row is replaced is settled inside the template; the policy only records the
    // outcome.
    extr_values_minmax(src, c0, d, dst, r0, k0, f1, f2, EntryProv{e1, e2, grid, r0, k0});
}

void Superpose_Set_Values_MinMax_Grid(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    // The last initialiser is unit. With false the copied cells carry the factor that the template
    // reports for the row.
    set_values_minmax(src, c0, d, dst, r0, k0, f1, f2, GridProv{sg, dg, c0, r0, k0, false});
}

void Superpose_Extr_Values_MinMax_Grid(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                       int32_t k0, double f1, double f2, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    extr_values_minmax(src, c0, d, dst, r0, k0, f1, f2, GridProv{sg, dg, c0, r0, k0, false});
}

void Superpose_Set_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                               int32_t k0, double f1, double f2, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    // A MinMaxBlock source has cells per half, so the template's src_side decides which of them is
    // copied.
    set_minmax(src, c0, d, dst, r0, k0, f1, f2, GridProv{sg, dg, c0, r0, k0, false});
}

void Superpose_Add_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                               int32_t k0, double f1, double f2, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    add_minmax(src, c0, d, dst, r0, k0, f1, f2, GridProv{sg, dg, c0, r0, k0, false});
}

void Superpose_Extr_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                int32_t k0, double f1, double f2, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    extr_minmax(src, c0, d, dst, r0, k0, f1, f2, GridProv{sg, dg, c0, r0, k0, false});
}

void Superpose_Set_Values_MinMax_Flags_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                            int32_t r0, int32_t k0, const int32_t* sf, int32_t* df, ExtrInfoGrid* sg,
                                            ExtrInfoGrid* dg)
{
    // No factors are passed to the flagged kernels, so unit is true and the cells are copied with
    // 1.
    set_values_minmax_flags(src, c0, d, dst, r0, k0, sf, df, GridProv{sg, dg, c0, r0, k0, true});
}

void Superpose_Extr_Values_MinMax_Flags_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                             int32_t r0, int32_t k0, const int32_t* sf, int32_t* df, ExtrInfoGrid* sg,
                                             ExtrInfoGrid* dg)
{
    extr_values_minmax_flags(src, c0, d, dst, r0, k0, sf, df, GridProv{sg, dg, c0, r0, k0, true});
}

void Superpose_Set_MinMax_Flags_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                     int32_t k0, const int32_t* sf, int32_t* df, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    set_minmax_flags(src, c0, d, dst, r0, k0, sf, df, GridProv{sg, dg, c0, r0, k0, true});
}

void Superpose_Extr_MinMax_Flags_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, const int32_t* sf, int32_t* df, ExtrInfoGrid* sg, ExtrInfoGrid* dg)
{
    // sf and df go to the template alone; the policy never sees the flags.
    extr_minmax_flags(src, c0, d, dst, r0, k0, sf, df, GridProv{sg, dg, c0, r0, k0, true});
}
