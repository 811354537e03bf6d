// Native text of the action model (see actiontext.h).
#include "design/actiontext.h"

#include "base/memhelp.h"
#include "base/streamio.h"

namespace {

// The writer's table, set only for the duration of Write_Einwirkungsgruppe.
const EinwirkungTypTabelle* g_writer_table = nullptr;

// The descriptor written for an object whose own descriptor is `own`.
const EinwirkungTyp* writer_desc(EinwirkungTyp_Lookup EinwirkungTypTabelle::*kind, const EinwirkungTyp* own)
{
    // Without a table the object's own descriptor is written. With one, its id is looked up there,
    // and a missing entry or result gives null, which the callers write as id 0.
    if (!g_writer_table) return own;
    EinwirkungTyp_Lookup fn = g_writer_table->*kind;
    return fn ? fn(own ? own->id : 0) : nullptr;
}

// Writes the descriptor's output for the type data; false when it fails.
bool write_data(FILE* f, const EinwirkungTyp* desc, void* data)
{
    // A type without a descriptor or without a write entry has no data to write and counts as
    // success.
    return !desc || !desc->write || desc->write(f, data, desc) != 0;
}

// Looks in the table that is active at the moment of reading, which Read_Einwirkungsgruppe may
// have exchanged. Null means the object stays without a type.
const EinwirkungTyp* construction_desc(EinwirkungTyp_Lookup EinwirkungTypTabelle::*kind, int32_t id)
{
    const EinwirkungTypTabelle t = Get_Einwirkung_Typ_Tabelle_Aktiv();
    EinwirkungTyp_Lookup fn = t.*kind;
    return fn ? fn(id) : nullptr;
}

// A fresh object keeps neither the descriptor nor the data its create entry
// made: the text decides both.
void drop_type(const EinwirkungTyp** type, void** data)
{
    // The data must be released through the descriptor that made it, so this comes before both
    // pointers are cleared.
    if (*type && (*type)->free && *data) (*type)->free(*data, *type);
    *type = nullptr;
    *data = nullptr;
}

bool read_int(FILE* f, int32_t* v) { return std::fscanf(f, " %d", v) == 1; }

bool read_header(FILE* f, ObjectHeader* h)
{
    // The constructor has already filled the header, so its contents are released before the text
    // is read into it.
    ObjHeader_Free(h);
    return ObjHeader_Read(f, h) != 0;
}

// One load-case group with the running index of its parent (not resolved).
Lastfallgruppe* read_group(FILE* f, Einwirkung* a, int32_t* parent_index)
{
    Lastfallgruppe* g = New_Lastfallgruppe(1, 0, 0, 0, nullptr, 0, nullptr, a, nullptr);
    if (!g) return nullptr;
    drop_type(&g->type, &g->type_data);
    int32_t id = 0;
    bool ok = read_header(f, &g->header);
    *parent_index = -1;
    // The parent index is in the text only if the action carries the group flag; otherwise the
    // caller gets -1, no parent.
    if (ok && (a->flags & EINWIRKUNG_FLAG_GRUPPEN)) ok = read_int(f, parent_index);
    ok = ok && std::fscanf(f, " %d%d", &id, &g->attribute) == 2;
    if (ok) {
        g->type = construction_desc(&EinwirkungTypTabelle::lastfallgruppe, id);
        // The descriptor reads its own data straight after the id line, where write_data put it. A
        // null result leaves the group without data and does not end the reading.
        if (g->type && g->type->read) g->type_data = g->type->read(f, g);
    }
    if (!ok) {
        Free_Lastfallgruppe(g);
        return nullptr;
    }
    return g;
}

}  // namespace

// ---- Writing -------------------------------------------------------------------

int Write_Lastfall_Zusatz(FILE* f, const Lastfallzusatz* z)
{
    // Writes the id on its own line, then the type data. The results of fprintf are not tested one
    // by one; ferror reports them together at the end, as in the other writers.
    if (!f || !z) return 0;
    const EinwirkungTyp* d = writer_desc(&EinwirkungTypTabelle::zusatz, z->type);
    std::fprintf(f, "%d\n", d ? d->id : 0);
    if (!write_data(f, d, z->type_data)) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_Lastfall(FILE* f, const Lastfall* lc)
{
    if (!f || !lc) return 0;
    // Checked before the first output, so a load case with an unknown mode, or with mode 2 and no
    // parameters, leaves nothing half written.
    if (lc->param_mode < 0 || lc->param_mode > 2 || (lc->param_mode == 2 && !lc->params)) return 0;
    if (!ObjHeader_Write(f, &lc->header)) return 0;
    // -1 stands for no group; Read_Lastfall resolves only values from 0 on.
    std::fprintf(f, "%d\n", lc->group ? lc->group->header.key : -1);
    const EinwirkungTyp* d = writer_desc(&EinwirkungTypTabelle::lastfall, lc->type);
    std::fprintf(f, "%d", d ? d->id : 0);
    // Mode 0 is left out, so the line then holds the id alone; Read_Lastfall starts from 0 for
    // that reason.
    if (lc->param_mode != 0) std::fprintf(f, " %d", lc->param_mode);
    std::fprintf(f, "\n");
    if (!write_data(f, d, lc->type_data)) return 0;
    if (lc->param_mode == 2 && !ParamSet_Write(f, lc->params)) return 0;
    const int n = Get_Lastfall_Zusatz_Anzahl(lc);
    std::fprintf(f, "%d\n", n);
    for (int i = 0; i < n; ++i)
        if (!Write_Lastfall_Zusatz(f, Get_Lastfall_Zusatz(lc, i))) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_Lastfallgruppe(FILE* f, const Lastfallgruppe* g)
{
    if (!f || !g) return 0;
    if (!ObjHeader_Write(f, &g->header)) return 0;
    // The parent is named by a number rather than nested, so groups can be written in list order
    // whatever their hierarchy.
    std::fprintf(f, "%d\n", g->parent ? g->parent->header.key : -1);
    const EinwirkungTyp* d = writer_desc(&EinwirkungTypTabelle::lastfallgruppe, g->type);
    std::fprintf(f, "%d %d\n", d ? d->id : 0, g->attribute);
    if (!write_data(f, d, g->type_data)) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_Einwirkung(FILE* f, const Einwirkung* a)
{
    if (!f || !a) return 0;
    if (!ObjHeader_Write(f, &a->header)) return 0;
    const EinwirkungTyp* d = writer_desc(&EinwirkungTypTabelle::einwirkung, a->type);
    // The flag is set in the text whatever the object holds, because the group section and the
    // group references always follow; the reader decides by it whether to expect them.
    std::fprintf(f, "%d %d %d %d %d\n", d ? d->id : 0, a->kind, a->code, a->flags | EINWIRKUNG_FLAG_GRUPPEN,
                 a->options);
    if (!write_data(f, d, a->type_data)) return 0;
    // Groups go before the load cases, since Read_Lastfall looks up its group among those already
    // added to the action.
    const int ng = Get_Lastfallgruppe_Anzahl(a);
    std::fprintf(f, "%d\n", ng);
    for (int i = 0; i < ng; ++i)
        if (!Write_Lastfallgruppe(f, Get_Lastfallgruppe(a, i))) return 0;
    const int nl = Get_Lastfall_Anzahl(a);
    std::fprintf(f, "%d\n", nl);
    for (int i = 0; i < nl; ++i)
        if (!Write_Lastfall(f, Get_Lastfall(a, i))) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_Einwirkungen(FILE* f, const PtrArr* actions)
{
    if (!f || !actions) return 0;
    const int n = Get_Liste_Anzahl(actions);
    std::fprintf(f, "%d\n", n);
    for (int i = 0; i < n; ++i)
        if (!Write_Einwirkung(f, static_cast<const Einwirkung*>(Get_Liste_Element(actions, i)))) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_Einwirkungsgruppe(FILE* f, const Einwirkungsgruppe* g, const EinwirkungTypTabelle* table)
{
    if (!f || !g) return 0;
    // The former table is put back after writing, also when it failed, so later calls of the
    // single writers use their own descriptors again. A null table leaves the one in force.
    const EinwirkungTypTabelle* previous = g_writer_table;
    if (table) g_writer_table = table;
    const int r = Write_Einwirkungen(f, g->actions);
    g_writer_table = previous;
    return r;
}

// ---- Reading -------------------------------------------------------------------

Lastfallzusatz* Read_Lastfall_Zusatz(FILE* f, Lastfall* owner)
{
    // The result is not yet in the owner's list: adding it, or freeing it if that fails, is up to
    // the caller.
    if (!f) return nullptr;
    int32_t id;
    if (!read_int(f, &id)) return nullptr;
    Lastfallzusatz* z = New_Lastfall_Zusatz(0, nullptr, owner);
    if (!z) return nullptr;
    drop_type(&z->type, &z->type_data);
    z->type = construction_desc(&EinwirkungTypTabelle::zusatz, id);
    if (z->type && z->type->read) z->type_data = z->type->read(f, z);
    return z;
}

// Follows the order of Write_Lastfall: header, group, id and mode, type data, parameters,
// additions. The groups must already be in the action. Once a step fails, ok skips the remaining
// ones and the load case is freed at the end.
Lastfall* Read_Lastfall(FILE* f, Einwirkung* a)
{
    if (!f || !a) return nullptr;
    Lastfall* lc = New_Lastfall(1, 0, 0, nullptr, 0, nullptr, a, nullptr);
    if (!lc) return nullptr;
    drop_type(&lc->type, &lc->type_data);
    bool ok = read_header(f, &lc->header);
    if (ok && (a->flags & EINWIRKUNG_FLAG_GRUPPEN)) {
        int32_t index;
        ok = read_int(f, &index);
        // A negative index means no group; an index that is not found makes the whole load case
        // fail.
        if (ok && index >= 0) ok = (lc->group = Find_Lastfallgruppe_Index(a, index)) != nullptr;
    }
    int32_t id = 0;
    ok = ok && read_int(f, &id);
    int mode = 0;
    if (ok) {
        Read_Int_Line(f, &mode, 1);
        lc->type = construction_desc(&EinwirkungTypTabelle::lastfall, id);
        if (lc->type && lc->type->read) lc->type_data = lc->type->read(f, lc);
        // The mode is judged only after the type data, which stand before the parameters in the
        // text.
        ok = mode >= 0 && mode <= 2;
    }
    if (ok && mode == 2) {
        ParamSet scratch;
        // The parameters are read into a temporary set first, which is released whether or not the
        // load case accepted them.
        ok = ParamSet_Read(f, 0, 0, 0, &scratch, PARAMSET_READ_FILE_COUNTS) && Set_Lastfall_Parameter(lc, 2, &scratch);
        ParamSet_Free(&scratch);
    } else if (ok) {
        lc->param_mode = mode;
    }
    int32_t n = 0;
    ok = ok && read_int(f, &n);
    // A count of 0 or below reads nothing and is no error.
    for (int32_t i = 0; ok && i < n; ++i) {
        Lastfallzusatz* z = Read_Lastfall_Zusatz(f, lc);
        ok = z && Add_Lastfall_Zusatz(lc, z);
        if (!ok) Free_Lastfall_Zusatz(z);
    }
    if (!ok) {
        Free_Lastfall(lc);
        return nullptr;
    }
    return lc;
}

// For a single group: its parent must already be in the action. Read_Einwirkung resolves parents
// later and therefore calls read_group directly.
Lastfallgruppe* Read_Lastfallgruppe(FILE* f, Einwirkung* a)
{
    if (!f || !a) return nullptr;
    int32_t parent = -1;
    Lastfallgruppe* g = read_group(f, a, &parent);
    if (g && parent >= 0 && !(g->parent = Find_Lastfallgruppe_Index(a, parent))) {
        Free_Lastfallgruppe(g);
        return nullptr;
    }
    return g;
}

// Reads header, type line, type data, groups and load cases in the order Write_Einwirkung wrote
// them. Any failure frees the action and gives null.
Einwirkung* Read_Einwirkung(FILE* f)
{
    if (!f) return nullptr;
    Einwirkung* a = New_Einwirkung(0, 1, 1, 0, 0, nullptr, 0, nullptr);
    if (!a) return nullptr;
    drop_type(&a->type, &a->type_data);
    bool ok = read_header(f, &a->header);
    int32_t id = 0;
    ok = ok && read_int(f, &id);
    if (ok) {
        int v[4];
        if (Read_Int_Line(f, v, 4)) {
            a->kind = v[0];
            a->code = v[1];
            a->flags = v[2];
            a->options = v[3];
        } else {
            // If the four numbers are not found, the kind follows from the header's type and the
            // flags are 0, so neither a group section nor group references are expected below.
            a->kind = a->header.type != 0 ? 2 : 1;
            a->code = 1;
            a->flags = 0;
            a->options = 0;
        }
        a->type = construction_desc(&EinwirkungTypTabelle::einwirkung, id);
        if (a->type && a->type->read) a->type_data = a->type->read(f, a);
    }
    if (ok && (a->flags & EINWIRKUNG_FLAG_GRUPPEN)) {
        int32_t n = 0;
        ok = read_int(f, &n);
        // Parents may stand after their sub-groups: they are resolved after
        // the last group, from the remembered running indices.
        int32_t* parents = nullptr;
        // Without groups no array is needed, and parents stays null because both loops are
        // skipped.
        if (ok && n > 0) {
            ok = (parents = static_cast<int32_t*>(Mem_Calloc("design/actiontext.cpp", __LINE__, "parents", n,
                                                             sizeof(int32_t)))) != nullptr;
        }
        for (int32_t i = 0; ok && i < n; ++i) {
            Lastfallgruppe* g = read_group(f, a, &parents[i]);
            ok = g && Add_Lastfallgruppe(a, g);
            if (!ok) Free_Lastfallgruppe(g);
        }
        // If group 0 names parent 2, that group does not exist while group 0 is read, but it does
        // here. An unknown index makes the action fail.
        for (int32_t i = 0; ok && i < n; ++i) {
            if (parents[i] < 0) continue;
            Lastfallgruppe* g = Get_Lastfallgruppe(a, i);
            ok = (g->parent = Find_Lastfallgruppe_Index(a, parents[i])) != nullptr;
        }
        // Reached on success and failure alike, as the loops above end through ok instead of
        // returning.
        Mem_Free("design/actiontext.cpp", __LINE__, "parents", parents);
    }
    int32_t n = 0;
    ok = ok && read_int(f, &n);
    for (int32_t i = 0; ok && i < n; ++i) {
        Lastfall* lc = Read_Lastfall(f, a);
        ok = lc && Add_Lastfall(a, lc);
        if (ok) lc->action = a;
        else Free_Lastfall(lc);
    }
    if (!ok) {
        Free_Einwirkung(a);
        return nullptr;
    }
    // Set only at the end: until here the flag describes the text, and setting it earlier would
    // make Read_Lastfall expect a group index that may not be there. From now on the object counts
    // as one with groups.
    a->flags |= EINWIRKUNG_FLAG_GRUPPEN;
    return a;
}

Einwirkungsgruppe* Read_Einwirkungsgruppe(FILE* f, const EinwirkungTypTabelle* table)
{
    if (!f) return nullptr;
    // Kept as a copy, so the table that was active before can be restored after another one is
    // set.
    const EinwirkungTypTabelle saved = Get_Einwirkung_Typ_Tabelle_Aktiv();
    if (table) Set_Einwirkung_Typ_Tabelle_Aktiv(table);
    Einwirkungsgruppe* g = New_Einwirkungsgruppe();
    int32_t n = 0;
    bool ok = g && read_int(f, &n);
    for (int32_t i = 0; ok && i < n; ++i) {
        Einwirkung* a = Read_Einwirkung(f);
        ok = a && Add_Einwirkung(g, a);
        if (!ok) Free_Einwirkung(a);
    }
    // Stands before the check of ok, so the former table is active again on both ways out.
    Set_Einwirkung_Typ_Tabelle_Aktiv(&saved);
    if (!ok) {
        Free_Einwirkungsgruppe(g);
        return nullptr;
    }
    return g;
}
