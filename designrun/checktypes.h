// Check-type records of the design run and the adapter answers the engine
// asks: the CheckTypeRecord of a check type, the load-case classifier, the
// load-case getters of member stations and nodes over the current batch, the
// check filter and the output query.
//
// Until the check types of the program exist every check type answers the
// run's default record: the batch view of the member stations (count and
// member-index column of the station window), the member tables of the system
// extract, the station layout of 10 values per point with its two getters,
// the default descriptor without check values (the engine then only forms
// load-combination results), the run's check hooks, and one shared node point
// set with the node layout of 6 values per point.
#pragma once

#include <cstdint>

#include "design/checktype.h"

// The record of the check type; never null.
const CheckTypeRecord* Get_Nachweistyp_Param(int32_t type_number);

// The run's default record and its shared node point set.
CheckTypeRecord& Default_Checktype_Record();
CheckPointSet& Checktype_Node_Set();

// Member count, sorted member numbers and their order from the point tables,
// the station layout, descriptor, hooks and node set (start of a run).
void Fill_Checktype_Records();
// Per batch: the batch's station count and member-index view into every
// record (member-station batches), the node count into the node set.
void Set_Checktype_Batch_Stations(int32_t count, const int32_t* member_index);
void Set_Checktype_Batch_Nodes(int32_t count);
// Back to the empty records (tests and the end of a run).
void Reset_Checktype_Records();

// Load-case classifier of the run: 30 for an object whose type code is 30,
// otherwise 1. `object` is a model object (its ObjectHeader first).
int Classify_Lastfall(void* object, void* context);

// Getters of the layouts (the user word is not read).
int Get_Stab_Lastfall_Block(int32_t number, int32_t index, void* user, ValueBlock* out);
int Get_Knoten_Lastfall_Block(int32_t number, int32_t index, void* user, ValueBlock* out);
int Get_Stab_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, void* user, ValueBlock* out);
int Get_Knoten_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, void* user, ValueBlock* out);

// Check filter of the batches: every check runs.
int Accept_Nachweis(Nachweis* check, void* word);
// Output query of the viewer files: nothing is skipped.
int32_t Skip_Ausgabe(void* object, int32_t output_class, int32_t unused);
