// Superposition kernels with provenance: each does exactly the arithmetic of
// its plain twin (kernels.h) and, beside every row that it sets, adds to or
// replaces, records in an ExtrInfoGrid where the new value came from.
// Cells lie parallel to the destination: component i of destination row
// r0 + p has the cells (r0 + p, k0 + i, side) of a MinMaxBlock destination;
// a ValueBlock destination row has extra cell 0.  A MinMaxBlock source with
// a grid offers the cells (p, c0 + i, side), a ValueBlock source extra cell
// 0 of point p.  A null grid (or, for the entry kernels, a null entry) does
// the arithmetic alone; results of the provenance operations are ignored.
#pragma once

#include "design/kernels.h"
#include "design/provenance.h"

void Superpose_Set_Values_Info(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                               double f, const ExtrInfoEntry* entry, ExtrInfoGrid* grid);
void Superpose_Add_Values_Info(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                               double f, const ExtrInfoEntry* entry, ExtrInfoGrid* grid);

// entry1 goes with the rows that got f1 values, entry2 with those of f2.
void Superpose_Set_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, const ExtrInfoEntry* entry1,
                                      const ExtrInfoEntry* entry2, ExtrInfoGrid* grid);
void Superpose_Add_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, const ExtrInfoEntry* entry1,
                                      const ExtrInfoEntry* entry2, ExtrInfoGrid* grid);
void Superpose_Extr_Values_MinMax_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                       int32_t k0, double f1, double f2, const ExtrInfoEntry* entry1,
                                       const ExtrInfoEntry* entry2, ExtrInfoGrid* grid);

// The source point's extra cell 0 copied, scaled by the factor of the row.
void Superpose_Set_Values_MinMax_Grid(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, double f1, double f2, ExtrInfoGrid* src_grid,
                                      ExtrInfoGrid* dst_grid);
void Superpose_Extr_Values_MinMax_Grid(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                       int32_t k0, double f1, double f2, ExtrInfoGrid* src_grid,
                                       ExtrInfoGrid* dst_grid);

// The source cell of the chosen half, scaled by the chosen factor.
void Superpose_Set_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                               int32_t k0, double f1, double f2, ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);
void Superpose_Add_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                               int32_t k0, double f1, double f2, ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);
void Superpose_Extr_MinMax_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                int32_t k0, double f1, double f2, ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);

// Flagged kernels: copies (factor 1) for every row that is set or replaced.
void Superpose_Set_Values_MinMax_Flags_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                            int32_t r0, int32_t k0, const int32_t* src_flags, int32_t* dst_flags,
                                            ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);
void Superpose_Extr_Values_MinMax_Flags_Info(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                             int32_t r0, int32_t k0, const int32_t* src_flags, int32_t* dst_flags,
                                             ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);
void Superpose_Set_MinMax_Flags_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                     int32_t k0, const int32_t* src_flags, int32_t* dst_flags, ExtrInfoGrid* src_grid,
                                     ExtrInfoGrid* dst_grid);
void Superpose_Extr_MinMax_Flags_Info(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                      int32_t k0, const int32_t* src_flags, int32_t* dst_flags,
                                      ExtrInfoGrid* src_grid, ExtrInfoGrid* dst_grid);
