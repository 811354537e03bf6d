// Design data of the input file: the program version ("PROG-ID"), the design
// properties of the members ("BEAMBEM_PROPS") with their parameter blocks,
// the groups of members ("GROUPS"), the design points ("NACHWEISPUNKTE") and
// the action model, read before the analysis into the one process-wide
// DesignDataStore that the design bridge answers from.  A member here is a
// shell of the analysis handed to the design as a member.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/ptrarr.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"

struct BeamGroup;

// Parameter block of a member: counts, then the arrays, in one allocation
// owned by the block (strings are separate heap texts).
struct BeamBemParamBlock {
    int32_t nInt;
    int32_t nDouble;
    int32_t nString;
    int32_t* ints;
    double* doubles;
    char** strings;
    void* block;        // the one allocation behind the three arrays
};

struct BeamBemProps {
    double length;
    double group_position;   // chained groups: summed lengths of the members before it
    int32_t position;        // 1-based position in the member list
    int32_t design_order;
    int32_t number;
    int32_t value2;
    int32_t value3;
    int32_t design_kind;     // 1 or 2 select the parameter block; others give an empty one
    int32_t varies;          // end value != start value
    double start_value;
    double end_value;
    double reals[4];         // reals 4 to 7 of the member line
    BeamBemParamBlock params;
    BeamGroup* group;
    long file_pos;           // offset in the input file behind the member number (messages name its line)
};

struct BeamGroup {
    int32_t number;
    int32_t kind;            // 2 = chained
    int32_t member_count;    // as read
    char* name;
    PtrArr* members;         // BeamBemProps*, in the order listed
};

struct Nachweispunkt {
    int32_t kind;            // 1 to 4
    int32_t member;          // for kind 4 the node the point marks
    double values[3];
    int32_t place;           // running number within its kind (from 1)
    int32_t line;            // line in the input file (messages name it), 0 unknown
};

struct DesignDataStore {
    char prefix[20];
    int32_t loaded;
    float version;
    int32_t point_count;
    int32_t member_count;
    int32_t group_count;
    int32_t ungrouped_count;
    PtrArr* members;         // BeamBemProps*, records in member_block
    PtrArr* groups;          // BeamGroup*, records in group_block
    Nachweispunkt* points;
    int32_t* design_order;
    int32_t design_order_count;
    int32_t order_counter;
    Nachweisgruppe* checks;
    Einwirkungsgruppe* actions;
    BeamBemProps* member_block;
    BeamGroup* group_block;
    int32_t read_count;      // Read_Design_Data calls so far (the bridge's record
                             // is tied to the read it was built from)
};

// The process-wide store (zero counts, version 1.0 at start).
DesignDataStore* Get_Design_Data_Store();

// The check-type registry with which Read_Design_Data reads the check
// section: the design run fills this slot at start.  Empty, the checks carry
// no check-type record and their object lines are passed over.
void Set_Design_Nachweistyp_Registry(Nachweistyp_Registry registry);
Nachweistyp_Registry Get_Design_Nachweistyp_Registry();

// A check of the whole design data that the design run installs beside the
// registry: Read_Design_Data calls it after the checks are read; 0 (after its
// own message) fails the load.  Empty, nothing more is checked.
typedef int (*Design_Data_Check)(const DesignDataStore* store);
void Set_Design_Data_Check(Design_Data_Check check);

// Loads the store from <prefix>XXNX.EIN; prefix is a fixed-width field of len
// bytes.  Answers the loaded flag (1 on success).
int Read_Design_Data(const char* prefix, int len);
// Frees members, blocks, groups, points and the design order and clears the
// fields; the action and check models stay (the next read frees them).
void Free_Design_Data(DesignDataStore* store);
// Clears the counts and the list and block fields; 1, or 0 for null.
int Init_Design_Data_Store(DesignDataStore* store);
// Frees everything including the action and check models, empties the
// registry slot and restores the start state (version 1.0); tests and a
// fresh run.
void Reset_Design_Data_Store();

// Section bodies (the stream stands after the keyword line).
DesignDataStore* Read_BeamBem_Props(FILE* f, DesignDataStore* store);
int Read_BeamBem_Line(FILE* f, BeamBemProps* record, DesignDataStore* store);
DesignDataStore* Read_Groups(FILE* f, DesignDataStore* store);
int Read_Group(FILE* f, BeamGroup* group, DesignDataStore* store, int32_t* order_counter);
int Read_Nachweispunkte(FILE* f, DesignDataStore* store);
int Read_Nachweispunkt(FILE* f, Nachweispunkt* point, int32_t kind);

// Parameter blocks: a negative count means the text has no such part.
int Read_BeamBem_Param_Block(FILE* f, int nInt, int nDouble, int nString, BeamBemParamBlock* block);
int Init_BeamBem_Param_Block(BeamBemParamBlock* block, int nInt, int nDouble, int nString);
void Free_BeamBem_Param_Block(BeamBemParamBlock* block);

BeamBemProps* Find_BeamBem_Props(const PtrArr* list, int32_t number, int32_t* position);
BeamGroup* Find_BeamGroup(const PtrArr* list, int32_t number, int32_t* position);
void Sort_BeamBem_Props(PtrArr* list);
// 1 when the store's version + 0.05 is greater than x.
int Has_Prog_Version(float x);
