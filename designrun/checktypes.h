// Check-type records of the design run and the adapter answers the engine
// asks: the CheckTypeRecord of a check type, the load-case classifier, the
// load-case getters of member stations and nodes over the current batch, the
// check filter, the output query, the point warnings, the design-point hook
// and the partial factors every check receives before it starts.
//
// Every record carries the batch view of the member stations (count and
// member-index column of the station window), the member tables of the
// system extract, the station layout of 10 values per point with its two
// getters, the run's copy of the check hooks and one shared node point set
// with the node layout of 6 values per point; the records differ by their
// check descriptor:
//   types 1, 2, 3                    reinforced concrete, 27, 17, 17 values
//   31/41, 32/42, 33/43, 34/44, 35/45 reinforced concrete, 34, 21, 32, 18, 14
//   11 and 211                       shell-section stresses, 7 values
//   any other type                   the default record, no check values (the
//                                    engine then only forms load combinations)
// Checks of the two types of a pair share one record.
#pragma once

#include <cstdint>

#include "design/checktype.h"

// The record of the check type; never null. The first call after
// Fill_Checktype_Records copies the default record into every dedicated
// record (each keeps its descriptor).
const CheckTypeRecord* Get_Nachweistyp_Param(int32_t type_number);

// The check descriptors of the reinforced-concrete records in the order 13,
// 27, 17, 17, 34, 21, 32, 18, 14 values per point; entries 1 to 8 belong to
// types 1, 2, 3, 31/41, 32/42, 33/43, 34/44 and 35/45, entry 0 to a record the
// registry never answers.
constexpr int CHECK_DESCRIPTOR_COUNT = 9;
struct CheckDescriptorTable {
    CheckDescriptor entry[CHECK_DESCRIPTOR_COUNT];
};
CheckDescriptorTable& Checktype_Descriptor_Table();
// Descriptor of the shell-section stress checks (types 11 and 211).
CheckDescriptor& Shell_Stress_Descriptor();

// The check hooks of the result documents, and the run's copy that the
// records carry: the copy's Init_Nachweis is Init_Nachweis_Teilsicherheiten,
// every other slot the document hook.
const CheckHooks& Default_Check_Hooks();
CheckHooks& Program_Check_Hooks();
// Init_Nachweis of the run: the partial factors into the check data
// (teilsicherheiten.h), then the document hook of the start of a check; its
// answer (1 when there is none).
int Init_Nachweis_Teilsicherheiten(Nachweisdaten* data, Nachweis* check, void* user, int32_t index);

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
// Back to the empty records and the program's hooks (tests and the end of a
// run).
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

// Point warning of a station (result-document slot 42): member number, the
// station's reals (the abscissa first), point code, check number, item name
// and number. Codes with bit 0x80 go first to the design's message
// (Report_Beton_Warnung), codes with bit 0x8000 to Report_Stahl_Warnung; a
// warning no message took is written as 6998 "%d %s %d %d %.2f %d" (check, item, item
// number, member, abscissa, class = bits 24 to 27 of the code). Answers 1.
int Report_Punkt_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item);
// Steel message: class 1 only, 6001 "%d %s %d %d %.2f"; 1 when written.
int Report_Stahl_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item);
// Numbered message of a batch station: slot 42 with the member number and the
// station's reals when the station lies in the window and its member index is
// valid; when that is not so, the slot is empty or answers 0, warning 6999
// "%d %s %d %d %d" (check id, name, value, batch station, flags without bit
// 0x10000000).
void Report_Station_Message(const Nachweis* check, int32_t station, int32_t flags, const char* name,
                            int32_t value);

// Design-point hook (slot 47): the design data of the batch station through
// the design-point table, with the global station index.
int Get_Nachweispunkt_Hook(int32_t station, void** out1, void** out2, void** out3);
// Asks slot 47 for the design data of a batch point; 0 when it is empty.
int Call_Nachweispunkt_Callback(int32_t point, void** out1, void** out2, void** out3);
// Check item test of the document hooks: 1 for mode 1; 0 without a check;
// else 1 when the check has more than one item (extremizations with their
// sub-extremizations, collectives, groups) or more than one collective over
// its groups.
int Nachweis_Mehrteilig(int32_t mode, int32_t row_mode, const Nachweis* check);
// An adapter answer no caller uses: 1.
int Nachweis_Adapter_Eins();
