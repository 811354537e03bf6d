// The detail text NWDP.TMP of the design run and the node-result texts of a
// check.  The detail document is assembled in NWDP.TMP because its texts
// arrive batch by batch and check by check while the document shows them
// point by point: every writer files its text under a bookmark key
// (element, part, point) between the lines "#{eeeeee-pp-nnnn" and
// "#}eeeeee-pp-nnnn"; at the end the exit writer copies all text of one key
// after the other into the document. The per-check text NWND.TMP is marked
// through the same open-section record and appended to NWDP.TMP when the
// check ends; its export twin EXND.TMP is marked through the record of
// NWEP.TMP. At most one section is open in NWDP.TMP and NWND.TMP together,
// independent of NWEP.TMP and EXND.TMP.
#pragma once

#include <cstdint>
#include <cstdio>

struct NachweisNodeData;
struct NodeDataItem;

// Bits of the detail-side option word of the run (NachweisLaufState).
enum : int32_t {
    DOC_KEEP_NWDP = 0x10,    // NWDP.TMP is not deleted when it is closed
    DOC_APPEND_NWDP = 0x20   // NWDP.TMP is opened with "a+" instead of "w+"
};

// The open file positioned at its end; else opens the project file NWDP.TMP
// with the mode (null: "w+", or "a+" with DOC_APPEND_NWDP) and clears the
// open section. Null when it cannot be opened.
FILE* Open_NWDP_File(const char* mode);
FILE* Get_NWDP_File();
// 1 when the open file was flushed, else 0.
int32_t Flush_NWDP_File();
// Switches the open section to (element, part, point) in the stream: nothing
// is written when that very section is open; the section open before is
// closed in the stream that holds it. 1 on success; 0 for a null stream, a
// negative part (nothing is open then) or a write error.
int32_t Mark_Detail_Section(FILE* f, int32_t element, int32_t part, int32_t point);
// The same in NWDP.TMP; 0 when it is not open.
int32_t Mark_NWDP_Section(int32_t element, int32_t part, int32_t point);
// Closes the open section wherever it is open: 1 when nothing was open or the
// closing mark was written, 0 for a null stream or a write error.
int32_t Close_Detail_Section_Mark(FILE* f);
// The same, only when NWDP.TMP is open (else 0).
int32_t Close_NWDP_Section_Mark();
// Copies every line of the text (from its start) to the end of NWDP.TMP,
// each led by the prefix; 1 when NWDP.TMP shows no write error afterwards,
// 0 when a stream is missing.
int32_t Append_File_To_NWDP(FILE* text, const char* prefix);
// Copies the text of every section with the key, in file order and without
// the mark lines, from the source to the destination: 1 at the end of the
// source, 0 on a read or write error or a missing stream.
int32_t Copy_Detail_Sections(FILE* src, FILE* dst, int32_t element, int32_t part, int32_t point);
// The same out of NWDP.TMP (0 when it is not open); writing into NWDP.TMP
// goes on at its end afterwards.
int32_t Copy_NWDP_Section(FILE* dst, int32_t element, int32_t part, int32_t point);
// Closes the open section (in its stream), closes NWDP.TMP and deletes it
// unless DOC_KEEP_NWDP is set: 0 when it was not open, else the result of the
// removal (0 removed), 1 when kept.
int32_t Close_NWDP_File();
// The same without any closing mark (a section open in NWDP.TMP is
// forgotten).
int32_t Drop_NWDP_File();
// Key text in a module buffer: form 0 the element "%6.6d", 1 the opening
// mark, 2 the closing mark, any other the "#?" mark.
const char* Format_Detail_Key(int32_t element, int32_t part, int32_t point, int32_t form);

// Status words of the items of a point's result list. The set function gives
// an item's new status word; the test function chooses the items.
typedef int32_t (*Item_Status_Set)(void* word1, void* word2, NodeDataItem* item, int32_t value, void* user);
typedef int32_t (*Item_Status_Test)(void* word1, void* word2, NodeDataItem* item, void* user);
// For every active item (first flag word non-zero) that passes the test (all
// of them without a test), the status word (second flag word) becomes the
// set function's answer, or the value without a set function. 1, or 0
// without a list.
int32_t Set_Item_Status(void* word1, void* word2, NachweisNodeData* list, Item_Status_Set set, Item_Status_Test test,
                        int32_t value, void* user);

// The node-result text NWND.TMP of the running check, marked like NWDP.TMP,
// and its export twin EXND.TMP, marked like NWEP.TMP. Opening deletes a text
// left from the previous check and creates the file empty ("w+"); closing
// forgets a section open in it, closes and deletes it: 0 when it was not
// open, else the result of the removal (0 removed).
FILE* Open_NWND_File();
FILE* Get_NWND_File();
int32_t Close_NWND_File();
FILE* Open_EXND_File();
FILE* Get_EXND_File();
int32_t Close_EXND_File();

// Closes NWDP.TMP, NWND.TMP and EXND.TMP without deleting them and clears the
// open section (tests).
void Reset_NWDP_State();
