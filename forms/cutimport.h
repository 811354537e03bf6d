// Import of internal forces chosen with the selection tool: the component is
// picked (or the remembered one reused), its data file handed to the tool,
// and the chosen sets read back from the tool's answer file in the temporary
// folder. Single selection: a version line, the results with their texts
// and an info block. Multiple selection: the exchange objects of the sets
// and the results of each set. The results stay in module state until the
// next import and are read through the accessors.
#pragma once

#include <cstdint>

#include "forms/toollaunch.h"

struct KBZExportObject;

struct CutResultRecord {
    int32_t number;
    float value;
    float* values;     // values per result, owned
    char* text1;       // owned copies or null
    char* text2;
    char* info[5];     // single import only
};

// At most this many sets in one multiple import.
const int32_t CUT_MAX_SETS = 10;

// Single selection: the number of results, 0 on any failure.
int32_t Import_Cut_Results(const ComponentRecord* component, int32_t a, int32_t b, int32_t c, int32_t d);
int32_t Import_Cut_Results_Ask(int32_t a, int32_t b, int32_t c, int32_t d);
// Multiple selection of sets (1 .. CUT_MAX_SETS) named by the set texts:
// the total number of results, 0 on any failure.
int32_t Import_BeamCutMultiResults0(const ComponentRecord* component, int32_t a, int32_t b, int32_t c,
                                    int32_t d, int32_t sets, const char* const* set_texts);
int32_t Import_Cut_Results_Multi_Ask(int32_t a, int32_t b, int32_t c, int32_t d, int32_t sets,
                                     const char* const* set_texts);

// Reads an answer file as the imports do (sets 0: single selection);
// the number of results, 0 on any failure. Used by the imports after the
// tool has run.
int32_t Read_Cut_Answer(const char* path, int32_t sets);

// Accessors; each checks the success flag and the index.
int Cut_Result_Values(int32_t index, float* out);
int32_t Cut_Result_Number(int32_t index);
float Cut_Result_Value(int32_t index);
// Kind 1 first text, 2 second text, 3 .. 7 info texts 1 .. 5.
const char* Cut_Result_Text(int32_t kind, int32_t index);
KBZExportObject* Cut_Set_Object(int32_t set);
int32_t Cut_Set_Count(int32_t set);
int32_t Cut_Values_Per_Result();
// The path of the remembered component, null when none.
const char* Cut_Component_Path();

void Free_Cut_Results();
// Results and exchange objects freed, counts and flag reset.
void Free_Cut_Import();
// Free_Cut_Import and the remembered component forgotten.
void Reset_Cut_Import();
