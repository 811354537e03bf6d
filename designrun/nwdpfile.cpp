// The detail text NWDP.TMP and the node-result texts NWND.TMP and EXND.TMP
// (see nwdpfile.h). NWDP.TMP and NWND.TMP are one family of marked texts with
// an open-section record of their own; the marking, copying and appending are
// those of NWEP.TMP.
#include "designrun/nwdpfile.h"

#include "base/projfile.h"
#include "design/nodedata.h"
#include "design/nwepmark.h"
#include "designrun/batchloop.h"
#include "designrun/outputcheck.h"

#include <cerrno>

namespace {

// Holds the temporary detail and node-result texts open and passes marking, copying and appending
// on to the shared section functions. NWDP.TMP and NWND.TMP share the open-section record in g,
// while EXND.TMP is tied to the record from NWEP_Section_State. Both node-result texts are opened
// and closed through open_text and close_text. Set_Item_Status stands apart and works on a result
// list in memory.
struct NwdpState {
    SectionMarkState marks{"NWDP.TMP", 0};
    FILE* nwnd = nullptr;
    FILE* exnd = nullptr;
};
NwdpState g;

const char kNwnd[] = "NWND.TMP";
const char kExnd[] = "EXND.TMP";

int32_t options() { return Nachweis_Lauf_State().detail_options; }

// Closes and deletes a node-result text, forgetting a section open in it.
int32_t close_text(FILE*& f, SectionMarkState& marks, const char* name)
{
    if (!f)
        return 0;
    // Must come before fclose, so that the record does not keep a stream that is already closed.
    Section_Forget_Stream(marks, f);
    // A text that lost a write is incomplete: the run stops naming it.
    const bool clean = !std::ferror(f);
    // Saved now because fclose and the removal may overwrite errno.
    const int err = errno;
    std::fclose(f);
    f = nullptr;
    const int32_t rc = Remove_Project_File(name);
    // Comes last because the stop does not return: by now the stream is closed and f is null.
    if (!clean)
        Design_Output_Stop("NACHW", name, err);
    return rc;
}

FILE* open_text(FILE*& f, SectionMarkState& marks, const char* name)
{
    close_text(f, marks, name);
    // A failed open stops the run here, so the two node-result open functions do not return null.
    f = Checked_Design_Output(Open_Project_File(name, "w+"), "NACHW", name);
    return f;
}

} // namespace

FILE* Open_NWDP_File(const char* mode)
{
    // A default is chosen only when the file is not open yet; DOC_APPEND_NWDP then keeps the
    // existing content.
    if (!mode && !g.marks.file)
        mode = (options() & DOC_APPEND_NWDP) ? "a+" : "w+";
    return Section_File_Open(g.marks, mode);
}

FILE* Get_NWDP_File() { return g.marks.file; }

int32_t Flush_NWDP_File() { return Section_File_Flush(g.marks); }

int32_t Mark_Detail_Section(FILE* f, int32_t element, int32_t part, int32_t point)
{
    return Section_Mark(g.marks, f, element, part, point);
}

int32_t Mark_NWDP_Section(int32_t element, int32_t part, int32_t point)
{
    if (!g.marks.file)
        return 0;
    return Section_Mark(g.marks, g.marks.file, element, part, point);
}

int32_t Close_Detail_Section_Mark(FILE* f) { return Section_Close_Mark(g.marks, f); }

int32_t Close_NWDP_Section_Mark()
{
    if (!g.marks.file)
        return 0;
    return Section_Close_Mark(g.marks, g.marks.file);
}

int32_t Append_File_To_NWDP(FILE* text, const char* prefix) { return Section_Append(g.marks, text, prefix); }

int32_t Copy_Detail_Sections(FILE* src, FILE* dst, int32_t element, int32_t part, int32_t point)
{
    return Section_Copy(g.marks, src, dst, element, part, point);
}

int32_t Copy_NWDP_Section(FILE* dst, int32_t element, int32_t part, int32_t point)
{
    return Section_Copy_Own(g.marks, dst, element, part, point);
}

// The first flag asks for a closing mark, the second for deletion. Drop_NWDP_File differs only in
// the first.
int32_t Close_NWDP_File() { return Section_File_Close(g.marks, true, !(options() & DOC_KEEP_NWDP)); }

int32_t Drop_NWDP_File() { return Section_File_Close(g.marks, false, !(options() & DOC_KEEP_NWDP)); }

const char* Format_Detail_Key(int32_t element, int32_t part, int32_t point, int32_t form)
{
    return Section_Mark_Text(g.marks, element, part, point, form);
}

int32_t Set_Item_Status(void* word1, void* word2, NachweisNodeData* list, Item_Status_Set set, Item_Status_Test test,
                        int32_t value, void* user)
{
    if (!list)
        return 0;
    for (int32_t k = 0; k < list->n_items; ++k) {
        NodeDataItem* item = list->items + k;
        if (!item->flags || item->flags[0] == 0)
            continue;
        // The test still sees the old status word, because it runs before the assignment.
        if (test && !test(word1, word2, item, user))
            continue;
        // Without a set function and with value 2, items whose first flags are 1, 0, 1 get status
        // 2, unchanged, 2.
        item->flags[1] = set ? set(word1, word2, item, value, user) : value;
    }
    return 1;
}

FILE* Open_NWND_File() { return open_text(g.nwnd, g.marks, kNwnd); }
FILE* Get_NWND_File() { return g.nwnd; }
int32_t Close_NWND_File() { return close_text(g.nwnd, g.marks, kNwnd); }
FILE* Open_EXND_File() { return open_text(g.exnd, NWEP_Section_State(), kExnd); }
FILE* Get_EXND_File() { return g.exnd; }
int32_t Close_EXND_File() { return close_text(g.exnd, NWEP_Section_State(), kExnd); }

void Reset_NWDP_State()
{
    Section_Reset(g.marks);
    if (g.nwnd)
        std::fclose(g.nwnd);
    if (g.exnd) {
        // The record of NWEP.TMP is not reset here, so it has to forget this stream explicitly;
        // NWND.TMP is covered by the reset of g.marks.
        Section_Forget_Stream(NWEP_Section_State(), g.exnd);
        std::fclose(g.exnd);
    }
    g.nwnd = g.exnd = nullptr;
}
