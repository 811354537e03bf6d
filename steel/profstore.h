// Stores of sections of the cross-section program: a store file is read
// once while it is unchanged (the same file, size and modification and
// change times), its sections are kept by name, and a section's block is
// read from that copy. A check of a stored section then costs one look at
// the file's status, whatever the size of the store.
#pragma once

#include "steel/dwqb.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A section of a store as found by its name: valid until the next call of
// Find_Stored_Section.
struct StoredSection {
    int32_t found = 0;                     // 1 when the store holds the name
    const unsigned char* data = nullptr;   // what the section holds, packed field by field
    int32_t data_length = 0;               // 0 when the section cannot be read
    const void* entry = nullptr;           // the store's copy and the section in it
};

// How many leading characters of a section's name a profile request holds:
// a key line is found by them (a longer name by its first ones).
constexpr std::size_t kStoredNameLength = sizeof(ProfileSectionRequest::name) - 1;

// Finds the section of the name in the store (the line that holds the name
// alone; trailing blanks are not part of it; a name longer than
// kStoredNameLength by those first characters) and what it holds: its kind,
// name, nodes, lines with their thicknesses, kinds and geometries and the
// values it gives. A section the store cannot hold (a read error of its
// block, the name on two key lines, more line records than the block's line
// count) gets no data. 0 when the store or the name is null or the store
// does not hold the name (Read_Stored_Section then names both).
int Find_Stored_Section(FILE* store, const char* name, StoredSection* out);
// Reads the section found into the record (as Read_Sibling_Profile does)
// with its kinds, geometries and flags; messages (may be null) get the
// reason why it cannot be read, naming the store, the section and the line
// (a section not in the store: the store and the section). 0 on success, 1
// when the section cannot be read or was not found.
int Read_Stored_Section(const StoredSection& s, FILE* messages, DwqbSectionRecord* target, int32_t* kinds,
                        double* geoms, int32_t* flags);

// Names on messages (may be null) why the section found and read into rec
// cannot be calculated (code: the calculation's result): the line of the
// store that holds the cause the calculation found in the model built from
// rec (Find_DWQB_Shape_Fault), as a read error names its line (a line of no
// length, a node at the point of another, a line that crosses another off
// their nodes, a plate lying on another, a node at no line, a line not
// joined with the first; else the section's key line with the code).
void Say_Stored_Section_Unusable(const StoredSection& s, FILE* messages, const DwqbSectionRecord& rec, int code);

// Test and benchmark hooks: how many times a store file has been read whole
// since the start, and the time a store must have stood unchanged before its
// copy is trusted without reading the file again (seconds; 2 by default: a
// file rewritten within its file system's time step keeps its times).
long Get_Stored_Section_Reads();
void Set_Stored_Section_Settle_Time(double seconds);
// Forgets every store copy.
void Reset_Stored_Sections();
