// Helpers shared by the two ways of the check engine (engine.cpp, item by
// item; nodedata.cpp, pointwise).  Only these units include this header.
#pragma once

#include <cstdint>

#include "design/combine.h"
#include "design/kernels_info.h"

namespace engine_impl {

// The user-visible number of a model object (its ObjectHeader id).
inline int32_t object_number(const void* object)
{
    return object ? static_cast<const ObjectHeader*>(object)->id : 0;
}

// A row of n values enters point i of a MinMaxBlock: set (every minimum and
// maximum row) or envelope update; with an entry and a grid the kernels with
// provenance.
inline void enter_values_row(const double* row, int32_t n, MinMaxBlock* b, int32_t i, bool set,
                             const ExtrInfoEntry* entry, ExtrInfoGrid* grid)
{
    ValueBlock src = {const_cast<double*>(row), 1, n, n};
    if (entry && grid) {
        if (set)
            Superpose_Set_Values_MinMax_Info(&src, 0, n, b, i, 0, 1.0, 1.0, entry, entry, grid);
        else
            Superpose_Extr_Values_MinMax_Info(&src, 0, n, b, i, 0, 1.0, 1.0, entry, entry, grid);
    } else if (set) {
        Superpose_Set_Values_MinMax(&src, 0, n, b, i, 0, 1.0, 1.0);
    } else {
        Superpose_Extr_Values_MinMax(&src, 0, n, b, i, 0, 1.0, 1.0);
    }
}

// A check row enters point i of the check block: set while the point's flag
// word is 0, envelope update afterwards.
inline void enter_check_row(const double* row, int32_t n_nw, MinMaxBlock* nw, int32_t i, const int32_t* flags,
                            const ExtrInfoEntry* entry = nullptr, ExtrInfoGrid* grid = nullptr)
{
    enter_values_row(row, n_nw, nw, i, flags[i] == 0, entry, grid);
}

// Combination of a record's check values when the descriptor has a handler.
inline void combine_record(Nachweisdaten* nwdata, const CheckDescriptor* desc, int32_t* flags, MinMaxBlock* nw)
{
    if (desc && (desc->combine_row || desc->combine_point))
        Combine_Nachweis_Values(nwdata, flags, nw, desc->combine_row, desc->combine_point);
}

// An action's block as the MinMaxBlock of its envelope (minimum half at 0,
// maximum half at cols^2).
inline MinMaxBlock as_envelope(const ValueBlock& v)
{
    return {v.values, v.rows, v.cols, v.stride, 0, v.cols * v.cols};
}

}  // namespace engine_impl
