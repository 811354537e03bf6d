// Native text of the check model (see checktext.h).  An extremization or a
// collective announces a flags line by the type-word bit 0x80000 of the
// header it writes (1: an option set follows, 2: sub-extremizations follow);
// a check whose header carries 0x10000000 has the list of its groups.
#include "design/checktext.h"

#include <cstring>

#include "base/memhelp.h"
#include "base/streamio.h"

// Writes a check group as text and reads it back through mirrored function pairs that nest from
// group to check to extremizations, collectives and collective groups. Each writer emits a count
// before its children and each reader loops on that count, so the order of fields in a pair must
// stay identical on both sides. Type words in the headers tell the reader which optional parts
// follow. Type-specific data goes through handlers looked up by type number, in the write table or
// the active table, which the _Typ variants switch for one call. A reader that fails frees the
// object it was building.
#define CT_UNIT "design/checktext.cpp"

namespace {

// With a write table set, that table alone decides: a table without the lookup entry gives null,
// and the stored type is not used as a fallback. Callers then write no type data.
const ParameterTyp* write_type(ParameterTyp_Lookup NachweistypTabelle::*lookup, int32_t number,
                               const ParameterTyp* stored)
{
    const NachweistypTabelle* t = Get_Nachweistyp_Tabelle_Schreiben();
    if (!t) return stored;
    ParameterTyp_Lookup fn = t->*lookup;
    return fn ? fn(number) : nullptr;
}

// Null means the type is unknown to the active table. The callers then keep the type number but
// read no type data, so the stream stays directly behind that number.
const ParameterTyp* read_type(ParameterTyp_Lookup NachweistypTabelle::*lookup, int32_t number)
{
    const NachweistypTabelle t = Get_Nachweistyp_Tabelle_Aktiv();
    ParameterTyp_Lookup fn = t.*lookup;
    return fn ? fn(number) : nullptr;
}

// The header with another type word; the object keeps its own.
int write_header(FILE* f, const ObjectHeader* h, int32_t type)
{
    // Only this local copy gets the changed type word, so writing leaves the model as it was. The
    // copy is not released here; its contents belong to the original header.
    ObjectHeader copy = *h;
    copy.type = type;
    return ObjHeader_Write(f, &copy);
}

// The cast relies on actions and load cases both starting with their ObjectHeader.
int32_t line_number(const void* object) { return static_cast<const ObjectHeader*>(object)->id; }

// The results of the single fprintf calls are not tested. The error indicator of a stream stays
// set once raised, so one query at the end of a writer covers them together.
bool ok_stream(FILE* f) { return !std::ferror(f); }

// The blank in the format skips line ends too, so a number may stand on a later line. What follows
// the number on its line stays unread, which read_group_body depends on.
bool read_int(FILE* f, int32_t* v) { return std::fscanf(f, " %d", v) == 1; }

// Reads the header into a freshly made object's header.
bool read_header(FILE* f, ObjectHeader* h)
{
    // The New_ functions have already filled this header, so its contents are released before the
    // read overwrites them.
    ObjHeader_Free(h);
    return ObjHeader_Read(f, h) != 0;
}

bool read_options(FILE* f, ParamSet* options)
{
    // The set is read into a scratch set and copied only after a complete read, so a failed read
    // leaves the target options untouched. The scratch set is freed on both paths.
    ParamSet scratch;
    const bool ok = ParamSet_Read(f, 10, 10, 0, &scratch, 0) && ParamSet_Copy(options, &scratch);
    ParamSet_Free(&scratch);
    return ok;
}

// The object a line names; null for another kind or an unknown number.
void* line_object(Einwirkungsgruppe* actions, int32_t kind, int32_t number, bool* bad_kind)
{
    *bad_kind = false;
    if (kind == ZEILE_EINWIRKUNG) return Find_Einwirkung_Nummer(actions, number);
    if (kind == ZEILE_LASTFALL) return Find_Lastfall_Nummer(actions, number);
    *bad_kind = true;
    // Null alone is not an error: with bad_kind false it means a valid kind whose number is
    // unknown, and the readers drop just that line. With bad_kind true they give up.
    return nullptr;
}

// Drops a type (and the data its create entry made) from a fresh object:
// the text decides both.
void drop_type(const ParameterTyp** type, void** data)
{
    // The free handler is reached through the type, so it has to run before the type pointer is
    // cleared.
    if (*type && (*type)->free && *data) (*type)->free(*data, *type);
    *type = nullptr;
    *data = nullptr;
}

// read_group_body overwrites type and type_data without freeing them, so anything the constructor
// attached has to go first.
Nachweisgruppe* fresh_group()
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    if (g) drop_type(&g->type, &g->type_data);
    return g;
}

// Steps 2 to 5 of reading a check group into g; `into`: the header is
// dropped and type data released at once.
bool read_group_body(FILE* f, Einwirkungsgruppe* actions, Nachweisgruppe* g, bool into)
{
    int32_t n;
    if (!read_int(f, &n)) return false;
    char rest[100];
    // The rest of the count line decides the form of the text. After "3 100" the rest holds 100,
    // so a header and type data follow; after a bare "3" the checks start at once.
    File_Read_Line(f, rest, sizeof rest);
    int32_t type_number;
    if (std::sscanf(rest, "%d", &type_number) == 1) {
        ObjectHeader h;
        if (!ObjHeader_Read(f, &h)) {
            ObjHeader_Free(&h);
            return false;
        }
        const ParameterTyp* t = read_type(&NachweistypTabelle::nachweisgruppe, type_number);
        // The data is read even when the group only receives checks, because the handler is what
        // moves the stream past it to the first check.
        void* data = t && t->read ? t->read(f, g, nullptr) : nullptr;
        if (into) {
            ObjHeader_Free(&h);
            if (t && t->free && data) t->free(data, t);
        } else {
            ObjHeader_Free(&g->header);
            // The group takes over the contents of h, so h is not freed on this path.
            g->header = h;
            g->type_number = type_number;
            g->type = t;
            g->type_data = data;
        }
    } else if (!into) {
        // Without a type number the text has no type data either, so type 0 is looked up and its
        // create entry supplies the data. When appending, the group keeps its own type.
        const ParameterTyp* t = read_type(&NachweistypTabelle::nachweisgruppe, 0);
        g->type = t;
        if (t && t->create) g->type_data = t->create(g);
    }
    if (!g->checks && !(g->checks = PtrArr_New(0))) return false;
    for (int32_t i = 0; i < n; ++i) {
        Nachweis* check = Read_Nachweis(f, actions);
        if (!check) return false;
        if (!Add_Nachweis(g, check)) {
            // A check that could not be appended is still owned here. Checks appended earlier stay
            // in g, and the caller decides what happens to them.
            Free_Nachweis(check);
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Writing -------------------------------------------------------------------

int Write_Extremierung(FILE* f, const Extremierung* e)
{
    if (!f || !e) return 0;
    const int subs = Get_Unterextremierung_Anzahl(e);
    // Both parts add up: options together with sub-extremizations give 3, sub-extremizations alone
    // give 2.
    const int flags = (ParamSet_Has_Values(&e->options) ? 1 : 0) + (subs > 0 ? 2 : 0);
    // The bit is cleared as well as set, since a stale bit would make the reader take the line
    // count for the flags. With flags 2, type word 0x1 is written as 0x80001; with flags 0,
    // 0x80001 is written as 0x1.
    const int32_t type = flags ? (e->header.type | NW_TYP_FLAGZEILE) : (e->header.type & ~NW_TYP_FLAGZEILE);
    if (!write_header(f, &e->header, type)) return 0;
    if (flags) std::fprintf(f, "%d\n", flags);
    if ((flags & 1) && !ParamSet_Write(f, &e->options)) return 0;
    const int n = Get_Extremierung_Zeilen_Anzahl(e);
    std::fprintf(f, "%d\n", n);
    for (int i = 0; i < n; ++i) {
        const ExtremierungZeile* z = Get_Extremierung_Zeile(e, i);
        // A line without an object has no number to write, so the writer stops with 0. The text
        // written up to then remains in the stream.
        if (!z || !z->object || (z->kind != ZEILE_EINWIRKUNG && z->kind != ZEILE_LASTFALL)) return 0;
        std::fprintf(f, "%d %d\n%f %f %f %f\n", z->kind, line_number(z->object), z->factor1, z->factor2,
                     z->accompanying, z->leading);
    }
    if (flags & 2) {
        std::fprintf(f, "%d\n", subs);
        for (int i = 0; i < subs; ++i) {
            const Extremierung* sub = Get_Unterextremierung(e, i);
            // Sub-extremizations use the full format again, so they can carry options and subs of
            // their own.
            if (!sub || !Write_Extremierung(f, sub)) return 0;
        }
    }
    return ok_stream(f) ? 1 : 0;
}

int Write_Lastkollektiv(FILE* f, const Lastkollektiv* lk)
{
    if (!f || !lk) return 0;
    // Collectives have no sub-objects, so bit 1 is the only flag in use.
    const int flags = ParamSet_Has_Values(&lk->options) ? 1 : 0;
    const int32_t type = flags ? (lk->header.type | NW_TYP_FLAGZEILE) : (lk->header.type & ~NW_TYP_FLAGZEILE);
    if (!write_header(f, &lk->header, type)) return 0;
    if (flags) {
        std::fprintf(f, "%d\n", flags);
        if (!ParamSet_Write(f, &lk->options)) return 0;
    }
    const int n = Get_Lastkollektiv_Zeilen_Anzahl(lk);
    std::fprintf(f, "%d\n", n);
    for (int i = 0; i < n; ++i) {
        const LastkollektivZeile* z = Get_Lastkollektiv_Zeile(lk, i);
        if (!z || !z->object || (z->kind != ZEILE_EINWIRKUNG && z->kind != ZEILE_LASTFALL)) return 0;
        std::fprintf(f, "%d %d\n%f %f\n", z->kind, line_number(z->object), z->factor1, z->factor2);
    }
    return ok_stream(f) ? 1 : 0;
}

int Write_Lastkollektivgruppe(FILE* f, Lastkollektivgruppe* g)
{
    if (!f || !g) return 0;
    if (!ObjHeader_Write(f, &g->header)) return 0;
    std::fprintf(f, "%d\n", g->type_number);
    const ParameterTyp* t = write_type(&NachweistypTabelle::lastkollektivgruppe, g->type_number, g->type);
    // A type without a write handler adds nothing after the number; a handler that answers 0
    // aborts the writing.
    if (t && t->write && !t->write(f, g, g->type_data, t)) return 0;
    return ok_stream(f) ? 1 : 0;
}

int Write_Nachweis(FILE* f, Nachweis* n)
{
    if (!f || !n) return 0;
    // The bit is set unconditionally because the group count below is written even when it is 0.
    if (!write_header(f, &n->header, n->header.type | NW_TYP_MIT_GRUPPENLISTE)) return 0;
    std::fprintf(f, "%d\n", n->type_number);
    const ParameterTyp* t = write_type(&NachweistypTabelle::nachweis, n->type_number, n->type);
    if (t && t->write && !t->write(f, n, n->data, t)) return 0;
    const int ne = Get_Extremierung_Anzahl(n);
    std::fprintf(f, "%d\n", ne);
    for (int i = 0; i < ne; ++i)
        if (!Write_Extremierung(f, Get_Extremierung(n, i))) return 0;
    const int nl = Get_Lastkollektiv_Anzahl(n);
    std::fprintf(f, "%d\n", nl);
    for (int i = 0; i < nl; ++i)
        if (!Write_Lastkollektiv(f, Get_Lastkollektiv(n, i))) return 0;
    const int ng = Get_Lastkollektivgruppen_Anzahl(n);
    std::fprintf(f, "%d\n", ng);
    for (int i = 0; i < ng; ++i)
        if (!Write_Lastkollektivgruppe(f, Get_Lastkollektivgruppe(n, i))) return 0;
    return ok_stream(f) ? 1 : 0;
}

int Write_Nachweisgruppe(FILE* f, Nachweisgruppe* g)
{
    if (!f || !g) return 0;
    const int n = Get_Nachweis_Anzahl(g);
    // Count and type number must share one line: the reader looks for the type number only in the
    // rest of the count line.
    std::fprintf(f, "%d %d\n", n, g->type_number);
    if (!ObjHeader_Write(f, &g->header)) return 0;
    const ParameterTyp* t = write_type(&NachweistypTabelle::nachweisgruppe, g->type_number, g->type);
    if (t && t->write && !t->write(f, g, g->type_data, t)) return 0;
    for (int i = 0; i < n; ++i) {
        Nachweis* check = Get_Nachweis(g, i);
        if (!check || !Write_Nachweis(f, check)) return 0;
    }
    return ok_stream(f) ? 1 : 0;
}

int Write_Nachweisgruppe_Typ(FILE* f, Nachweisgruppe* g, const NachweistypTabelle* table)
{
    const NachweistypTabelle* previous = Set_Nachweistyp_Tabelle_Schreiben(table);
    const int r = Write_Nachweisgruppe(f, g);
    // The previous write table is restored whether or not the writing succeeded.
    Set_Nachweistyp_Tabelle_Schreiben(previous);
    return r;
}

// ---- Reading -------------------------------------------------------------------

Extremierung* Read_Extremierung(FILE* f, Einwirkungsgruppe* actions)
{
    if (!f) return nullptr;
    Extremierung* e = New_Extremierung(0, 0, 0, nullptr);
    if (!e) return nullptr;
    bool ok = read_header(f, &e->header);
    int32_t flags = 0;
    // Without the type-word bit there is no flags line; flags stays 0 and the next number is the
    // line count.
    if (ok && (e->header.type & NW_TYP_FLAGZEILE)) ok = read_int(f, &flags);
    if (ok && (flags & 1)) ok = read_options(f, &e->options);
    int32_t n = 0;
    ok = ok && read_int(f, &n);
    for (int32_t i = 0; ok && i < n; ++i) {
        int32_t kind, number;
        float v[4];
        ok = std::fscanf(f, " %d %d", &kind, &number) == 2;
        bool bad_kind = false;
        void* object = ok ? line_object(actions, kind, number, &bad_kind) : nullptr;
        // The four values are read even when the object is unknown, so that the next line starts
        // at its kind. A line naming an absent load case 7 is thus consumed and left out, and the
        // reading goes on.
        ok = ok && !bad_kind && std::fscanf(f, " %f %f %f %f", &v[0], &v[1], &v[2], &v[3]) == 4;
        if (ok && object) ok = Add_Extremierung_Zeile(e, kind, object, v[0], v[1], v[2], v[3]) != 0;
    }
    if (ok && (flags & 2)) {
        int32_t subs = 0;
        ok = read_int(f, &subs);
        for (int32_t i = 0; ok && i < subs; ++i) {
            // The recursion mirrors the writer; a failure at any depth makes each enclosing level
            // free its own object and return null.
            Extremierung* sub = Read_Extremierung(f, actions);
            ok = sub && Add_Unterextremierung(e, sub);  // a failed append frees the sub
        }
    }
    if (!ok) {
        Free_Extremierung(e);
        return nullptr;
    }
    return e;
}

Lastkollektiv* Read_Lastkollektiv(FILE* f, Einwirkungsgruppe* actions)
{
    if (!f) return nullptr;
    Lastkollektiv* lk = New_Lastkollektiv(0, 0, 0, nullptr);
    if (!lk) return nullptr;
    bool ok = read_header(f, &lk->header);
    int32_t flags = 0;
    if (ok && (lk->header.type & NW_TYP_FLAGZEILE)) ok = read_int(f, &flags);
    if (ok && (flags & 1)) ok = read_options(f, &lk->options);
    int32_t n = 0;
    ok = ok && read_int(f, &n);
    for (int32_t i = 0; ok && i < n; ++i) {
        int32_t kind, number;
        float v[2];
        ok = std::fscanf(f, " %d %d", &kind, &number) == 2;
        bool bad_kind = false;
        void* object = ok ? line_object(actions, kind, number, &bad_kind) : nullptr;
        ok = ok && !bad_kind && std::fscanf(f, " %f %f", &v[0], &v[1]) == 2;
        if (ok && object) ok = Add_Lastkollektiv_Zeile(lk, kind, object, v[0], v[1]) != 0;
    }
    if (!ok) {
        Free_Lastkollektiv(lk);
        return nullptr;
    }
    return lk;
}

Lastkollektivgruppe* Read_Lastkollektivgruppe(FILE* f, Einwirkungsgruppe* actions)
{
    if (!f) return nullptr;
    // The memory is zeroed, so there is no earlier header to release before reading, and a failure
    // below can hand the partly filled group to its free function.
    auto* g = static_cast<Lastkollektivgruppe*>(
        Mem_Calloc(CT_UNIT, __LINE__, "Lastkollektivgruppe", 1, sizeof(Lastkollektivgruppe)));
    if (!g) return nullptr;
    bool ok = ObjHeader_Read(f, &g->header) != 0;
    // The container is not part of the text; it is rebuilt with its own type word and the id, key
    // and name of the group just read.
    if (ok) ok = (g->container = New_Extremierung(NW_TYP_GRUPPENCONTAINER, g->header.id, g->header.key,
                                                  g->header.name)) != nullptr;
    ok = ok && read_int(f, &g->type_number);
    if (!ok) {
        Free_Lastkollektivgruppe(g);
        return nullptr;
    }
    g->type = read_type(&NachweistypTabelle::lastkollektivgruppe, g->type_number);
    // This handler receives the action group, whereas the handlers of checks and check groups are
    // given null in its place.
    if (g->type && g->type->read) g->type_data = g->type->read(f, g, actions);
    return g;
}

Nachweis* Read_Nachweis(FILE* f, Einwirkungsgruppe* actions)
{
    if (!f) return nullptr;
    Nachweis* n = New_Nachweis(0, 0, 0, nullptr, 0, nullptr);
    if (!n) return nullptr;
    // The constructor was called with type number 0; whatever it attached is dropped before the
    // number in the text picks the type.
    drop_type(&n->type, &n->data);
    bool ok = read_header(f, &n->header) && read_int(f, &n->type_number);
    if (ok) {
        n->type = read_type(&NachweistypTabelle::nachweis, n->type_number);
        if (n->type && n->type->read) n->data = n->type->read(f, n, nullptr);
    }
    int32_t count = 0;
    ok = ok && read_int(f, &count);
    for (int32_t i = 0; ok && i < count; ++i) {
        Extremierung* e = Read_Extremierung(f, actions);
        ok = e && Add_Nachweis_Extremierung(n, e);
        // The back reference is set only once the check has accepted the extremization; otherwise
        // it is freed and the loop ends.
        if (ok) e->check = n;
        else Free_Extremierung(e);
    }
    ok = ok && read_int(f, &count);
    for (int32_t i = 0; ok && i < count; ++i) {
        Lastkollektiv* lk = Read_Lastkollektiv(f, actions);
        ok = lk && Add_Nachweis_Lastkollektiv(n, lk);
        if (ok) lk->check = n;
        else Free_Lastkollektiv(lk);
    }
    // A header without the bit means the text of this check ends after its collectives. Reading a
    // count here would swallow the start of what follows. The bit is then set in the object,
    // matching what Write_Nachweis writes.
    if (ok && !(n->header.type & NW_TYP_MIT_GRUPPENLISTE)) {
        n->header.type |= NW_TYP_MIT_GRUPPENLISTE;
        return n;
    }
    ok = ok && read_int(f, &count);
    for (int32_t i = 0; ok && i < count; ++i) {
        Lastkollektivgruppe* g = Read_Lastkollektivgruppe(f, actions);
        ok = g && Add_Nachweis_Lastkollektivgruppe(n, g);
        if (ok) g->check = n;
        else Free_Lastkollektivgruppe(g);
    }
    if (!ok) {
        Free_Nachweis(n);
        return nullptr;
    }
    return n;
}

Nachweisgruppe* Read_Nachweisgruppe(FILE* f, Einwirkungsgruppe* actions)
{
    if (!f) return nullptr;
    Nachweisgruppe* g = fresh_group();
    if (!g) return nullptr;
    if (!read_group_body(f, actions, g, false)) {
        Free_Nachweisgruppe(g);
        return nullptr;
    }
    return g;
}

Nachweisgruppe* Read_Nachweisgruppe_Typ(FILE* f, Einwirkungsgruppe* actions, const NachweistypTabelle* table)
{
    // The active table is saved by value before the switch, so its contents can be put back
    // afterwards. In between, lookups for the group, its checks and their collective groups all
    // use the given table.
    const NachweistypTabelle saved = Get_Nachweistyp_Tabelle_Aktiv();
    Set_Nachweistyp_Tabelle_Aktiv(table);  // null: the default table
    Nachweisgruppe* g = Read_Nachweisgruppe(f, actions);
    Set_Nachweistyp_Tabelle_Aktiv(&saved);
    return g;
}

Nachweisgruppe* Read_Nachweisgruppe_Into(FILE* f, Einwirkungsgruppe* actions, Nachweisgruppe* g)
{
    if (!g) return Read_Nachweisgruppe(f, actions);
    if (!f) return nullptr;
    // On failure the group is not freed, as it belongs to the caller, who must keep its own
    // pointer because null is returned.
    return read_group_body(f, actions, g, true) ? g : nullptr;
}
