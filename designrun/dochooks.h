// Result-document hooks of the design run: 48 slots through which the
// result-document layer lets the program replace or add output. An empty slot
// means that the caller uses its built-in writer or skips that output. Each
// slot is stored as a plain function pointer and called through the type its
// caller states (the typedefs below name those of the batch loop).
#pragma once

#include <cstdint>

struct NachweisgruppeResult;
struct Nachweis;

constexpr int DOC_HOOK_SLOTS = 48;

typedef void (*DocHookSlot)();
// Slots 0 and 1: label text of a node / member station: fills the text buffer
// (its size) for the batch point with its detail or export number, the node
// or member number and the point's reals.
typedef void (*DocHook_Label)(char* text, int32_t size, int32_t i, int32_t number, int32_t owner, const float* reals);
// Slots 7 and 24: detail mask of a batch station (no output).
typedef int32_t (*DocHook_Mask)(int32_t i);
// Slots 15 and 32: row name of a value index, or null.
typedef const char* (*DocHook_Name)(int32_t value);
// Slots 2 and 3: before and after a batch, with the batch result.
typedef void (*DocHook_Batch)(NachweisgruppeResult* result);
// Slots 6, 13, 14, 22, 23, 30, 31, 39, 40: a batch point (station or node).
typedef void (*DocHook_Point)(int32_t i);
// Slot 44: the check filter; non-zero runs the check.
typedef int (*DocHook_Filter)(Nachweis* check, void* word);
// Slot 46: option query of a viewer file by table kind.
typedef int32_t (*DocHook_Option)(void* object, int32_t output_class, int32_t unused);
// Slot 42: numbered check message of a station (member number, the station's
// reals, flags, check number, name, value); non-zero when it took the message.
typedef int (*DocHook_Message)(int32_t member, const float* reals, int32_t flags, int32_t check, const char* name,
                               int32_t value);
// Slot 47: design data of a batch point into three record pointers.
typedef int (*DocHook_Designpoint)(int32_t point, void** out1, void** out2, void** out3);

enum : int {
    DOC_NODE_LABEL = 0,
    DOC_STATION_LABEL = 1,
    DOC_BATCH_START = 2,
    DOC_BATCH_END = 3,
    DOC_EXPORT_LABEL = 6,
    DOC_EXPORT_MASK = 7,
    DOC_EXPORT_NODE_RESULTS = 13,
    DOC_EXPORT_NODE_SECTION = 14,
    DOC_EXPORT_VALUE_NAME = 15,
    DOC_EXPORT_STATION_RESULTS = 22,
    DOC_EXPORT_STATION_SECTION = 23,
    DOC_DETAIL_MASK = 24,
    DOC_DETAIL_NODE_RESULTS = 30,
    DOC_DETAIL_NODE_SECTION = 31,
    DOC_DETAIL_VALUE_NAME = 32,
    DOC_DETAIL_STATION_RESULTS = 39,
    DOC_DETAIL_STATION_SECTION = 40,
    DOC_NODE_COLUMNS = 4,
    DOC_STATION_COLUMNS = 5,
    DOC_LK_INDEX = 41,
    DOC_STATION_MESSAGE = 42,
    DOC_TABLE_TYPE = 43,
    DOC_CHECK_FILTER = 44,
    DOC_VIEWER_INDEX = 45,
    DOC_OUTPUT_OPTION = 46,
    DOC_DESIGN_POINT = 47
};

struct ResultDocumentHooks {
    DocHookSlot slot[DOC_HOOK_SLOTS];
};

ResultDocumentHooks& Result_Document_Hooks();
// Empties every slot but 16 and 33.
void Reset_Result_Document_Hooks();
// The program's hooks: the column sets of the viewer tables (slots 4 and 5),
// the collective key (41), the point warning (42), the table type numbers
// (43), the check filter (44), the output query (46), the design-point hook
// (47) and the hooks of the detail tables.
void Install_Result_Document_Hooks();

template <typename F>
F Doc_Hook(int k)
{
    return k >= 0 && k < DOC_HOOK_SLOTS ? reinterpret_cast<F>(Result_Document_Hooks().slot[k]) : nullptr;
}
template <typename F>
void Set_Doc_Hook(int k, F f)
{
    if (k >= 0 && k < DOC_HOOK_SLOTS)
        Result_Document_Hooks().slot[k] = reinterpret_cast<DocHookSlot>(f);
}
