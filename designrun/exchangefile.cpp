// The exchange file of the design run (see exchangefile.h): its writers, the
// reader into a file state with the look-ups of objects and load
// combinations, the two sorts, and the queries of a record (values, names)
// and of a point object (placement, label).
#include "designrun/exchangefile.h"

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/textblock.h"
#include "design/actiontext.h"
#include "design/checkmodel.h"
#include "design/checktext.h"
#include "design/loadcase.h"
#include "platform/zudizarada.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int32_t kLabelSize = 100;
constexpr int32_t kKeyLineMax = 512;
const char kUnknown[] = "????";

// What outlives a call. The three texts are where the label and name queries put their answer when
// the caller hands in no buffer, one per query, so an answer stays valid until the same query runs
// again that way. The block end object is made once and reused; Reset_KBZExport_State releases it.
struct ModuleState {
    KBZExportObject* block_end = nullptr;
    char label[kLabelSize] = "";
    char owner[kLabelSize] = "";
    char item[kLabelSize] = "";
};
ModuleState g;

// ---- Type tables of the native text ----------------------------------------------
// The file carries the model without type data: every lookup answers null.

const EinwirkungTyp* no_action_type(int32_t) { return nullptr; }
const EinwirkungTypTabelle kActionTypes = {no_action_type, no_action_type, no_action_type, no_action_type};
const NachweistypTabelle kCheckTypesWrite = {Nachweistyp_Null_1, Nachweistyp_Null_2, Nachweistyp_Null_3};
const NachweistypTabelle kCheckTypesRead = {Nachweistyp_Null_4, Nachweistyp_Null_5, Nachweistyp_Null_6};

// ---- Value tables --------------------------------------------------------------------

const KBZExportValue kValuesLocal[KXP_VALUES] = {
    {"ul", "mm", 0},      {"um", "mm", 1},      {"un", "mm", 2},     {"vl", "\x89", 3},     {"vm", "\x89", 4},
    {"vn", "\x89", 5},    {"N", "kN", 6},       {"V\xC1", "kN", 7},  {"V\xD3", "kN", 8},    {"T", "kN/m", 9},
    {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11}, {"kmod", "-", 24}};
// The position in the table is the index of the number in a record's doubles, the third field the
// id a caller asks for. "APr" has id 18 and stands at position 6, so Get_KBZExportParam_Value
// reads double 6 for it. Reordering the lines changes which number is read.
const KBZExportValue kValuesGlobal[KXP_VALUES] = {
    {"ur", "mm", 12},      {"us", "mm", 13},      {"ut", "mm", 14},      {"vr", "\x89", 15},    {"vs", "\x89", 16},
    {"vt", "\x89", 17},    {"APr", "kN", 18},     {"APs", "kN", 19},     {"APt", "kN", 20},     {"AMr", "kN/m", 21},
    {"AMs", "kN/m", 22},   {"AMt", "kN/m", 23},   {"kmod", "-", 24}};

// ---- Kinds of load combination ------------------------------------------------------

struct KindText {
    // The first text opens the owner name, the second the item name. The flags are or-ed to those
    // of the caller, so an entry can add a flag that the caller left out but cannot take one away.
    const char* first;
    int32_t owner_flags;
    const char* second;
    int32_t item_flags;
    int32_t rank;
};
// Indexed by the kind in keys[3], so the order of the lines is part of the file format. The last
// number ranks the kinds when records are sorted: kind 10 has 1001 and kind 4 has 1002, which puts
// a sub-extremization before the extremization it belongs to.
const KindText kKinds[11] = {
    {"System", 3, "", 3, 1},
    {"Einwirkung", 0, "Lastfall", 0, 2},
    {"Einwirkung", 0, "Imperfektion", 0, 103},
    {"Einwirkung", 0, "Einwirkung", 6, 4},
    {"Nachweis", 0, "Extremierung", 4, 1002},
    {"Nachweis", 0, "Lastkollektiv", 0, 1003},
    {"Nachweis", 0, "Generierung", 4, 1011},
    {"Nachweis", 0, "Generierung", 6, 1012},
    {"Nachweis", 0, "Zusammenfassung Nachweis", 6, 2001},
    {"Zusammenfassung", 3, "", 7, 3001},
    {"Nachweis", 0, "Extremierung", 4, 1001},
};

// Guards the index into kKinds: the kind comes from the file and may be any number, also the -1 of
// a key that was absent.
bool known_kind(int32_t kind) { return kind >= 0 && kind <= 10; }

// Reads the start of an object as its ObjectHeader. The first and second pointers of a record are
// untyped, so whatever find_loadcomb puts there must begin with such a header.
const ObjectHeader* header_of(const void* object) { return static_cast<const ObjectHeader*>(object); }

// ---- Small helpers -------------------------------------------------------------------

bool put(FILE* f, bool ok) { return ok && !std::ferror(f); }

int32_t clamp_int(long long v) { return int32_t(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A null file or a failing fstat gives 0. counts_fit then finds fewer than no bytes left after the
// counts and refuses the parameter set, so reading fails instead of going on without a limit.
long file_size(FILE* f)
{
    struct stat st;
    return f && fstat(fileno(f), &st) == 0 ? long(st.st_size) : 0;
}

// The three counts of a parameter set ahead in the stream fit into the bytes
// the file still holds (at least one byte per number, two per string); the
// stream is put back where it stood.
bool counts_fit(FILE* f, long size)
{
    const long at = std::ftell(f);
    long long n[3];
    const bool read = at >= 0 && std::fscanf(f, " %lld %lld %lld", &n[0], &n[1], &n[2]) == 3;
    const long after = read ? std::ftell(f) : -1;
    // The seek comes before the test of what was read, so the stream goes back even when the three
    // counts could not be parsed. ParamSet_Read has to meet the counts again.
    if (at < 0 || std::fseek(f, at, SEEK_SET) != 0 || !read || after < 0)
        return false;
    // Counts of 3, 0 and 6 need 3 + 0 + 6 * 2 = 15 bytes. A negative count adds nothing, so it
    // cannot make up for an oversized one next to it, and the sum is kept in long long.
    const long long left = size - after;
    long long need = 0;
    for (int k = 0; k < 3; ++k)
        need += std::max(0LL, n[k]) * (k == 2 ? 2 : 1);
    return need <= left;
}

// The set is initialised before anything can fail and released again on failure. The counts are
// tested first, so a damaged count larger than the rest of the file is refused before
// ParamSet_Read acts on it.
bool read_param_set(FILE* f, long size, ParamSet* s)
{
    ParamSet_Init(s);
    if (!counts_fit(f, size) || !ParamSet_Read(f, 0, 0, 0, s, PARAMSET_READ_FILE_COUNTS)) {
        ParamSet_Free(s);
        return false;
    }
    return true;
}

// Kind data of kind 1: the flags, with bit 0 a parameter set whose counts
// must fit as well.
bool kind_data_fits(FILE* f, long size)
{
    const long at = std::ftell(f);
    int flags = 0;
    const bool read = at >= 0 && std::fscanf(f, " %d", &flags) == 1;
    const bool fits = read && (!(flags & 1) || counts_fit(f, size));
    // Back to the place before the flags, because the read function of the kind starts there and
    // takes the flags itself. When ftell failed, the seek to -1 fails too and the answer is false.
    return std::fseek(f, at, SEEK_SET) == 0 && fits;
}

KBZExportObject* read_object(FILE* f, long size)
{
    if (!f)
        return nullptr;
    KBZExportObject* o = ExpObj_New(0, 0, 0, nullptr, nullptr, nullptr);
    if (!o)
        return nullptr;
    // ExpObj_New has already set up a header; it is released here because ObjHeader_Read fills the
    // same one from the file.
    ObjHeader_Free(&o->header);
    int word = 0;
    bool ok = ObjHeader_Read(f, &o->header) && std::fscanf(f, " %d", &word) == 1;
    ok = ok && read_param_set(f, size, &o->params);
    if (ok && (word & EXPOBJ_HAS_COMMENT)) {
        o->comment = Read_Text_Block(f);
        File_Find_Key_Line(f, "#KXP_OBJECT_EOC", 0);
    }
    // The number after the header holds the kind together with the comment bit, so the bit is
    // masked out before the kind is compared. Left in, an object of kind 1 with a comment would
    // not be recognised and its data would be passed over.
    const int32_t kind = word & ~EXPOBJ_HAS_COMMENT;
    if (ok && kind == 1) {
        o->kind = ExpObj_Kind_Eins();
        ok = kind_data_fits(f, size) && (o->kind_data = o->kind->read(f)) != nullptr;
    }
    // A kind other than 0 and 1 is not an error: its data are skipped up to the end mark and the
    // object is kept without them. Kind 0 has no data and no mark is searched for; a search would
    // run on into the objects that follow.
    if (ok && kind != 0)
        ok = File_Find_Key_Line(f, "#KXP_OBJECT_EOD", 0) != 0;
    if (!ok) {
        ExpObj_Delete(o);
        return nullptr;
    }
    return o;
}

int count_of(const PtrArr* list) { return list ? PtrArr_Count(list) : 0; }
void* item_at(const PtrArr* list, int i) { return list ? PtrArr_Get(list, i) : nullptr; }

// The list is made on the first item, so an empty list may be null; count_of and item_at read null
// as empty. Success is tested by reading the place back. On false the item is not in the list and
// still belongs to the caller.
bool append(PtrArr*& list, void* item)
{
    if (!list && !(list = PtrArr_New(0)))
        return false;
    const int at = count_of(list);
    PtrArr_Set(list, at, item);
    return item_at(list, at) == item;
}

// Keys of a "<KXP" line: numbers joined by "|", at most seven kept.
void parse_keys(const char* line, int32_t keys[KXP_KEYS])
{
    for (int k = 0; k < KXP_KEYS; ++k)
        keys[k] = -1;
    // "12 | 3|7|4" gives 12, 3, 7, 4 and leaves the other keys at -1; blanks around the bar do no
    // harm. Parsing ends at the first place without a number: "1||3" gives 1 alone, and the 3 is
    // not taken over into a wrong place.
    const char* p = line;
    for (int k = 0; k < KXP_KEYS; ++k) {
        char* end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        if (end == p)
            break;
        keys[k] = clamp_int(v);
        p = end;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p != '|')
            break;
        ++p;
    }
}

// A filter entry of -1 lets every key pass at its place, other entries must be equal. A key
// missing in the line is -1 too, so it passes only where the filter sets no condition. A null
// filter accepts all records.
bool passes(const int32_t* filter, const int32_t keys[KXP_KEYS])
{
    if (!filter)
        return true;
    for (int k = 0; k < KXP_KEYS; ++k)
        if (filter[k] != -1 && filter[k] != keys[k])
            return false;
    return true;
}

void not_found(const char* who, int32_t type, int32_t id)
{
    KBZ_STDIO_FCT->fprintf(stderr, "%s: (type=%d, ID=%d) nicht gefunden\n", who, type, id);
}

// Objects by (type, key) for the records, first in list order among equals.
struct ObjectIndex {
    // Holds plain pointers into the object list and owns nothing, so it must be built after the
    // objects are read and is out of date once one of them is deleted. It spares read_params a
    // walk through the whole list for each record.
    struct Entry {
        int32_t type, key;
        KBZExportObject* object;
    };
    std::vector<Entry> entries;
    void build(const PtrArr* objects)
    {
        entries.clear();
        for (int i = 0; i < count_of(objects); ++i) {
            auto* o = static_cast<KBZExportObject*>(item_at(objects, i));
            if (o)
                entries.push_back({o->header.type, o->header.key, o});
        }
        // Stable, so that among objects of equal type and key the first of the list stays in
        // front. lower_bound in find lands on just that one, which is also the one
        // Find_KBZExportParam_Obj gives. Both comparisons must keep the same order.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.type != b.type ? a.type < b.type : a.key < b.key;
        });
    }
    KBZExportObject* find(int32_t type, int32_t key) const
    {
        const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair<int32_t, int32_t>{type, key},
                                         [](const Entry& e, const std::pair<int32_t, int32_t>& k) {
                                             return e.type != k.first ? e.type < k.first : e.key < k.second;
                                         });
        return it != entries.end() && it->type == type && it->key == key ? it->object : nullptr;
    }
};

// ---- Sorting -----------------------------------------------------------------------

int compare_objects(const KBZExportObject* a, const KBZExportObject* b)
{
    if (a->header.type != b->header.type)
        return a->header.type < b->header.type ? -1 : 1;
    if (a->header.id != b->header.id)
        return a->header.id < b->header.id ? -1 : 1;
    if (a->header.key != b->header.key)
        return a->header.key < b->header.key ? -1 : 1;
    return 0;
}

int32_t id_or_none(const void* object) { return object ? header_of(object)->id : -1; }

// The sort key of a record.
struct ParamOrder {
    int32_t type, object_id, owner_class, owner_id, family, parent, rank, item_id, key4, key5;
};

// Follows the pointers of the record to its object, owner and item, so these must still be alive
// when records are sorted. Missing ones give the id -1 and come first.
ParamOrder order_of(const KBZExportParam* p)
{
    const int32_t kind = p->keys[3];
    ParamOrder o{};
    o.type = p->keys[1];
    o.object_id = p->object ? p->object->header.id : -1;
    // Puts the owners into groups: 0 for the system and unknown kinds, 1 for actions (kinds 1 to
    // 3), 2 for single checks, 3 for the summary over all checks (kind 9). Without it, action 2
    // and check 2 would mix, since their ids are counted separately.
    o.owner_class = !known_kind(kind) || kind == 0 ? 0 : kind <= 3 ? 1 : kind == 9 ? 3 : 2;
    o.owner_id = id_or_none(p->first);
    o.rank = known_kind(kind) ? kKinds[kind].rank : 0;
    o.item_id = id_or_none(p->second);
    if (kind == 4 || kind == 10) {
        const auto* e = static_cast<const Extremierung*>(p->second);
        o.family = 1;
        // For extremization 2 with sub-extremization 1, both records get family 1 and parent 2.
        // The rank then decides, 1001 before 1002, so the sub-extremization stands directly with
        // its extremization even though its own id is 1.
        o.parent = kind == 4 ? id_or_none(e) : id_or_none(e ? e->parent : nullptr);
    } else if (kind == 6 || kind == 7) {
        o.family = 2;
        if (kind == 7) {
            o.parent = id_or_none(p->second);
        } else {
            const auto* lk = static_cast<const Lastkollektiv*>(p->second);
            // A generated collective without a group goes behind those that have one. The others
            // share the parent id with the record of their group (kind 7) and precede it by rank,
            // 1011 before 1012.
            o.parent = lk && lk->group ? lk->group->header.id : INT_MAX;
        }
    }
    if (kind == 5 || kind == 6) {
        const auto* lk = static_cast<const Lastkollektiv*>(p->second);
        // The collective counts under the id of its group, the same id that
        // Get_KBZExportParam_Item_Name shows. Collectives of one group are therefore equal here
        // and are told apart by keys 4 and 5.
        if (lk && lk->group)
            o.item_id = lk->group->header.id;
    }
    o.key4 = p->keys[4];
    o.key5 = p->keys[5];
    return o;
}

bool param_before(const ParamOrder& a, const ParamOrder& b)
{
    if (a.type != b.type)
        return a.type < b.type;
    if (a.object_id != b.object_id)
        return a.object_id < b.object_id;
    if (a.owner_class != b.owner_class)
        return a.owner_class < b.owner_class;
    if (a.owner_id != b.owner_id)
        return a.owner_id < b.owner_id;
    // Items of one family: first by the extremization or group they stand
    // under, so a sub-extremization meets its extremization and a generated
    // collective its group.
    if (a.family != 0 && a.family == b.family && a.parent != b.parent)
        return a.parent < b.parent;
    // Comparing the parent within one family only still gives a consistent order because the ranks
    // of the families do not overlap: 1001 and 1002 for extremizations, 1003 for own collectives,
    // 1011 and 1012 for groups, 2001 for the check summary. A new kind must keep to this, or
    // std::stable_sort loses its precondition.
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.item_id != b.item_id)
        return a.item_id < b.item_id;
    if (a.key4 != b.key4)
        return a.key4 < b.key4;
    return a.key5 < b.key5;
}

// ---- Names ---------------------------------------------------------------------------

char* target(char* buffer, int size, char* own, int& cap)
{
    // Chooses where a text goes and how long it may get. Without a usable buffer it is the
    // module's own one of kLabelSize characters; in both cases snprintf cuts a longer text off at
    // cap.
    if (buffer && size > 0) {
        cap = size;
        return buffer;
    }
    cap = kLabelSize;
    return own;
}

} // namespace

// ---- Writing -------------------------------------------------------------------------

int ExpFile_WriteTag(FILE* f, int32_t index)
{
    static const char* const kTags[4] = {"#KXP_HEADER", "#KXP_EINWNCHW", "#KXP_OBJECTS", "#KXP_PARAM"};
    if (!f)
        return 0;
    // The index counts from 1, so 2 writes "#KXP_EINWNCHW". An index outside 1 to 4 writes a tag
    // that the reader does not look for, and the call still reports success.
    const char* tag = index >= 1 && index <= 4 ? kTags[index - 1] : "#KXP_??????";
    return put(f, std::fprintf(f, "\n%s\n", tag) >= 0) ? 1 : 0;
}

// Builds three integers and six strings, the shape to which read_front also brings a header it has
// read. The caller owns the object.
KBZExportObject* ExpFile_NewHeader()
{
    KBZExportObject* o = ExpObj_New(KXP_TYPE_HEADER, 1, 0, "KBZExportObject_Header", nullptr, nullptr);
    if (!o || !ParamSet_Resize(&o->params, 3, 0, 6)) {
        ExpObj_Delete(o);
        return nullptr;
    }
    o->params.ints[0] = 1;
    o->params.ints[1] = CurOb_Application_Number();
    o->params.ints[2] = CurOb_Object_Id();
    const char* texts[6] = {CurOb_Filername(),    CurOb_Basicname(),      CurOb_Suffixname(),
                            CurOb_Programname(), CurOb_Programstring(), CurOb_Versionstring()};
    // A missing text is stored as an empty string, so none of the six places is null in a finished
    // header. The strings are copies, released together with the object.
    for (int k = 0; k < 6; ++k)
        if (!(o->params.strings[k] = Mem_Strdup(__FILE__, __LINE__, "KBZExportObject", texts[k] ? texts[k] : ""))) {
            ExpObj_Delete(o);
            return nullptr;
        }
    return o;
}

int ExpFile_WriteHeader(FILE* f, const KBZExportObject* header)
{
    if (!f)
        return 0;
    if (header)
        return ExpObj_Write(f, header);
    KBZExportObject* own = ExpFile_NewHeader();
    // Only the header made here is deleted; one that was handed in stays with the caller.
    const int ok = own ? ExpObj_Write(f, own) : 0;
    ExpObj_Delete(own);
    return ok;
}

int ExpFile_WriteBlockEnd(FILE* f, int32_t block)
{
    if (!f)
        return 0;
    if (!g.block_end
        && !(g.block_end = ExpObj_New(KXP_TYPE_BLOCK_END, block, -1, "End_Of_KBZExportBlock", nullptr, nullptr)))
        return 0;
    // The object is shared by all blocks, so the number is set anew before each write. read_front
    // recognises the end by its type and does not look at this number.
    g.block_end->header.id = block;
    return ExpObj_Write(f, g.block_end);
}

int ExpFile_WriteEinwNchw(FILE* f, const Einwirkungsgruppe* actions, Nachweisgruppe* checks)
{
    if (!f)
        return 0;
    // A missing group is written as an empty one, because read_front wants both parts and gives up
    // on a file that lacks one. The substitutes are released below whether or not the writing
    // succeeded.
    Einwirkungsgruppe* no_actions = actions ? nullptr : New_Einwirkungsgruppe();
    Nachweisgruppe* no_checks = checks ? nullptr : New_Nachweisgruppe();
    bool ok = (actions || no_actions) && (checks || no_checks);
    ok = ok && Write_Einwirkungsgruppe(f, actions ? actions : no_actions, &kActionTypes);
    ok = ok && Write_Nachweisgruppe_Typ(f, checks ? checks : no_checks, &kCheckTypesWrite);
    Free_Nachweisgruppe(no_checks);
    Free_Einwirkungsgruppe(no_actions);
    return put(f, ok) ? 1 : 0;
}

KBZExportParam* ExpParam_New()
{
    auto* p = static_cast<KBZExportParam*>(
        Mem_Calloc(__FILE__, __LINE__, "KBZExportParam", 1, int(sizeof(KBZExportParam))));
    if (!p)
        return nullptr;
    // The keys start at -1 because 0 is a valid value: it would stand for the kind "System" in
    // keys[3] and for a value layout in keys[6].
    for (int k = 0; k < KXP_KEYS; ++k)
        p->keys[k] = -1;
    ParamSet_Init(&p->params);
    return p;
}

// Releases the record and its parameters. The object, owner, item and value table are borrowed
// from the file state or from constants and are left alone.
void ExpParam_Delete(KBZExportParam* p)
{
    if (!p)
        return;
    ParamSet_Free(&p->params);
    Mem_Free(__FILE__, __LINE__, "KBZExportParam", p);
}

int ExpFile_WriteParam(FILE* f, const int32_t keys[KXP_KEYS], const ParamSet* params)
{
    if (!f || !keys || !params)
        return 0;
    // The tag gets a line of its own and the keys the next one, as read_params expects: it
    // searches for the tag, then reads one line and parses it. Seven keys may come out as
    // "12|3|7|4|-1|-1|2".
    bool ok = std::fprintf(f, "\n%s\n", "<KXP") >= 0;
    for (int k = 0; ok && k < KXP_KEYS; ++k)
        ok = std::fprintf(f, k ? "|%d" : "%d", keys[k]) >= 0;
    ok = ok && std::fputc('\n', f) != EOF && ParamSet_Write(f, params);
    return put(f, ok) ? 1 : 0;
}

int ExpParam_Write(FILE* f, const KBZExportParam* p) { return p ? ExpFile_WriteParam(f, p->keys, &p->params) : 0; }

// ---- Reading -------------------------------------------------------------------------

void KBZExportFile_Init(KBZExportFile* file)
{
    if (!file)
        return;
    // Releases nothing, so it is meant for fresh memory; on a filled state it would lose the lists
    // and groups. KBZExportFile_Free is the way to empty one.
    file->path[0] = '\0';
    file->header = nullptr;
    file->actions = nullptr;
    file->checks = nullptr;
    file->objects = nullptr;
    file->params = nullptr;
}

void KBZExportFile_Free(KBZExportFile* file)
{
    if (!file)
        return;
    // The checks go before the actions they were read against. The records only borrow the objects
    // and are not followed here, so the order of the two lists does not matter. The final Init
    // makes a second call harmless.
    ExpObj_Delete(file->header);
    Free_Nachweisgruppe(file->checks);
    Free_Einwirkungsgruppe(file->actions);
    for (int i = 0; i < count_of(file->objects); ++i)
        ExpObj_Delete(static_cast<KBZExportObject*>(item_at(file->objects, i)));
    for (int i = 0; i < count_of(file->params); ++i)
        ExpParam_Delete(static_cast<KBZExportParam*>(item_at(file->params, i)));
    if (file->objects)
        PtrArr_Delete(file->objects);
    if (file->params)
        PtrArr_Delete(file->params);
    KBZExportFile_Init(file);
}

KBZExportObject* ExpObj_Read(FILE* f) { return read_object(f, file_size(f)); }

namespace {

// The blocks 1 to 3 into the state; false when one is missing or damaged.
bool read_front(FILE* f, long size, KBZExportFile* file)
{
    if (!File_Find_Key_Line(f, "#KXP_HEADER", 1))
        return false;
    file->header = read_object(f, size);
    // The header is brought to three integers and six strings, so that code using it can rely on
    // these places whatever the file held. A failure here or below leaves a partly filled state,
    // which Read_KBZExport_File empties.
    if (!file->header || file->header->header.type != KXP_TYPE_HEADER
        || !ParamSet_Resize(&file->header->params, 3, 0, 6))
        return false;
    if (!File_Find_Key_Line(f, "#KXP_EINWNCHW", 0))
        return false;
    // The actions come first because the reader of the checks is given them.
    if (!(file->actions = Read_Einwirkungsgruppe(f, &kActionTypes)))
        return false;
    if (!(file->checks = Read_Nachweisgruppe_Typ(f, file->actions, &kCheckTypesRead)))
        return false;
    if (!File_Find_Key_Line(f, "#KXP_OBJECTS", 0))
        return false;
    for (;;) {
        KBZExportObject* o = read_object(f, size);
        // The loop ends well only at the block end object. A file that stops before it, or an
        // object that cannot be read, makes the whole reading fail.
        if (!o)
            return false;
        if (o->header.type == KXP_TYPE_BLOCK_END) {
            ExpObj_Delete(o);
            break;
        }
        if (!append(file->objects, o)) {
            ExpObj_Delete(o);
            return false;
        }
    }
    Sort_KBZExport_Objects(file->objects);
    return File_Find_Key_Line(f, "#KXP_PARAM", 0) != 0;
}

// The records of block 4; false only when the list cannot grow.
bool read_params(FILE* f, long size, const int32_t* filter, KBZExportFile* file, KBZExportAccept accept, void* user)
{
    ObjectIndex index;
    index.build(file->objects);
    char line[kKeyLineMax];
    while (File_Find_Key_Line(f, "<KXP", 0)) {
        int32_t keys[KXP_KEYS];
        File_Read_Line(f, line, int(sizeof line));
        parse_keys(line, keys);
        // The parameters of a filtered record are not read at all; the next search for the tag
        // passes over them. A narrow filter thus saves most of the work in a large file.
        if (!passes(filter, keys))
            continue;
        KBZExportParam* p = ExpParam_New();
        if (!p)
            return false;
        std::memcpy(p->keys, keys, sizeof keys);
        // Each step runs only if the ones before it succeeded, so accept sees a record with
        // parameters, object, load combination and value table in place. A record that fails one
        // step is dropped and reading goes on with the next tag; it does not spoil the file.
        bool keep = read_param_set(f, size, &p->params);
        if (keep && !(p->object = index.find(keys[1], keys[0]))) {
            not_found("Find_KBZExportParam_Obj", keys[1], keys[0]);
            keep = false;
        }
        keep = keep && Find_KBZExportParam_Loadcomb(keys, file, &p->first, &p->second);
        keep = keep && (p->table = Get_KBZExport_Value_Table(keys[6])) != nullptr;
        keep = keep && (!accept || accept(p, user));
        if (!keep) {
            // A refused record is deleted at once, so accept must not keep its pointer after
            // answering 0.
            ExpParam_Delete(p);
            continue;
        }
        if (!append(file->params, p)) {
            ExpParam_Delete(p);
            return false;
        }
    }
    Sort_KBZExport_Params(file->params);
    return true;
}

} // namespace

int Read_KBZExport_File(const char* path, const int32_t* filter, KBZExportFile* file, KBZExportAccept accept,
                        void* user)
{
    if (!file)
        return 0;
    // The old content is released first, so the state must have been initialised before its first
    // use here. After a refused path the state is empty, not unchanged.
    KBZExportFile_Free(file);
    if (!path || !path[0] || std::strlen(path) > size_t(KXP_PATH_MAX))
        return 0;
    std::error_code ec;
    const std::string full = std::filesystem::absolute(std::filesystem::path(path), ec).string();
    if (ec || full.size() > size_t(KXP_PATH_MAX))
        return 0;
    // Copies the closing zero as well. The length was tested again after the path became absolute,
    // since a short relative path can grow beyond the limit.
    std::memcpy(file->path, full.c_str(), full.size() + 1);
    FILE* f = std::fopen(file->path, "r");
    if (!f) {
        KBZExportFile_Free(file);
        return 0;
    }
    const long size = file_size(f);
    const bool ok = read_front(f, size, file) && read_params(f, size, filter, file, accept, user);
    std::fclose(f);
    if (!ok) {
        KBZExportFile_Free(file);
        return 0;
    }
    return 1;
}

KBZExportObject* Find_KBZExportParam_Obj(const int32_t* keys, const KBZExportFile* file)
{
    if (!keys)
        return nullptr;
    for (int i = 0; file && i < count_of(file->objects); ++i) {
        auto* o = static_cast<KBZExportObject*>(item_at(file->objects, i));
        if (o && o->header.key == keys[0] && o->header.type == keys[1])
            return o;
    }
    not_found("Find_KBZExportParam_Obj", keys[1], keys[0]);
    return nullptr;
}

namespace {

// The first check (in list order) that holds an item of the id, with it.
template <class Find>
bool first_check_with(const Nachweisgruppe* checks, Find find, void** first, void** second)
{
    // Item ids are searched across the checks in list order, as the keys name the item and not its
    // check. If two checks hold an item with the same id, the earlier one is taken.
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        Nachweis* check = Get_Nachweis(checks, i);
        if (void* item = check ? find(check) : nullptr) {
            *first = check;
            *second = item;
            return true;
        }
    }
    return false;
}

// For kinds 3, 8 and 9 owner and item are the same object. Kind 9 ignores the id, as it means all
// checks together. Kind 0 and unknown kinds answer false, so read_params drops records of these
// kinds.
bool find_loadcomb(int32_t kind, int32_t id, const KBZExportFile* file, void** first, void** second)
{
    const Nachweisgruppe* checks = file->checks;
    switch (kind) {
    case 1:
    case 2: {
        Lastfall* lc = Find_Lastfall_Nummer(file->actions, id);
        if (!lc)
            return false;
        *first = lc->action;
        *second = lc;
        return lc->action != nullptr;
    }
    case 3: {
        Einwirkung* a = Find_Einwirkung_Nummer(file->actions, id);
        *first = *second = a;
        return a != nullptr;
    }
    case 4:
        return first_check_with(checks, [id](Nachweis* c) -> void* { return Find_Nachweis_Extremierung(c, id); },
                                first, second);
    case 5:
        return first_check_with(checks, [id](Nachweis* c) -> void* { return Find_Nachweis_Lastkollektiv(c, id); },
                                first, second);
    case 6:
        return first_check_with(checks,
                                [id](Nachweis* c) -> void* {
                                    // Looks into the groups only. Collectives that a check holds
                                    // itself belong to kind 5, so the same id can mean two
                                    // different collectives depending on the kind.
                                    for (int k = 0; k < Get_Lastkollektivgruppen_Anzahl(c); ++k)
                                        if (Lastkollektiv* lk = Find_LastkollektivGruppe_Lk(Get_Lastkollektivgruppe(c, k), id))
                                            return lk;
                                    return nullptr;
                                },
                                first, second);
    case 7:
        return first_check_with(
            checks, [id](Nachweis* c) -> void* { return Find_Nachweis_Lastkollektivgruppe(c, id); }, first, second);
    case 8: {
        Nachweis* c = Find_Nachweis(checks, id);
        *first = *second = c;
        return c != nullptr;
    }
    case 9:
        *first = *second = const_cast<Nachweisgruppe*>(checks);
        return checks != nullptr;
    case 10:
        return first_check_with(checks,
                                [id](Nachweis* c) -> void* {
                                    for (int k = 0; k < Get_Extremierung_Anzahl(c); ++k) {
                                        const Extremierung* e = Get_Extremierung(c, k);
                                        for (int s = 0; s < Get_Unterextremierung_Anzahl(e); ++s) {
                                            Extremierung* sub = Get_Unterextremierung(e, s);
                                            if (sub && sub->header.id == id)
                                                return sub;
                                        }
                                    }
                                    return nullptr;
                                },
                                first, second);
    default:
        return false;
    }
}

} // namespace

int Find_KBZExportParam_Loadcomb(const int32_t* keys, const KBZExportFile* file, void** first, void** second)
{
    void* a = nullptr;
    void* b = nullptr;
    // Works on local pointers because find_loadcomb may have set one of them before it answers
    // false. The caller gets both pointers or two nulls, not one of each.
    const bool found = keys && file && find_loadcomb(keys[3], keys[2], file, &a, &b) && a && b;
    if (first)
        *first = found ? a : nullptr;
    if (second)
        *second = found ? b : nullptr;
    if (!found && keys)
        not_found("Find_KBZExportParam_Loadcomb", keys[3], keys[2]);
    return found ? 1 : 0;
}

void Sort_KBZExport_Objects(PtrArr* objects)
{
    if (!objects || objects->count < 2)
        return;
    // Null entries go to the end and count as equal among themselves, which the sort needs for a
    // consistent order.
    std::stable_sort(objects->items, objects->items + objects->count, [](const void* a, const void* b) {
        if (!a || !b)
            return a && !b;
        return compare_objects(static_cast<const KBZExportObject*>(a), static_cast<const KBZExportObject*>(b)) < 0;
    });
}

void Sort_KBZExport_Params(PtrArr* params)
{
    if (!params || params->count < 2)
        return;
    std::vector<std::pair<ParamOrder, void*>> order;
    order.reserve(size_t(params->count));
    std::vector<void*> missing;
    for (int i = 0; i < params->count; ++i) {
        // The sort key is worked out once per record, since order_of follows several pointers and
        // would otherwise run twice in each comparison. Null entries are set aside and put back
        // behind the records, so the count of the list stays the same.
        if (auto* p = static_cast<const KBZExportParam*>(params->items[i]))
            order.emplace_back(order_of(p), params->items[i]);
        else
            missing.push_back(nullptr);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return param_before(a.first, b.first); });
    int at = 0;
    for (const auto& e : order)
        params->items[at++] = e.second;
    for (void* m : missing)
        params->items[at++] = m;
}

// ---- Values, placement, labels, names -----------------------------------------------

const KBZExportValue* Get_KBZExport_Value_Table(int32_t layout)
{
    // The layout is keys[6]. 0 and 2 hold the local values, 1 and 3 the global ones; 2 and 3 also
    // carry the record name and the kmod integer that the two queries below read.
    if (layout == 0 || layout == 2)
        return kValuesLocal;
    if (layout == 1 || layout == 3)
        return kValuesGlobal;
    return nullptr;
}

double Get_KBZExportParam_Value(const KBZExportParam* p, int32_t value_id)
{
    // A record that did not come from the reader has no table yet, so it is chosen by its layout.
    // An id that the layout does not know, such as 18 in a local record, gives 0.0, which cannot
    // be told from a stored zero.
    const KBZExportValue* table = p ? (p->table ? p->table : Get_KBZExport_Value_Table(p->keys[6])) : nullptr;
    if (!table)
        return 0.0;
    for (int k = 0; k < KXP_VALUES; ++k)
        if (table[k].id == value_id)
            return ParamSet_Get_Double(&p->params, k);
    return 0.0;
}

const char* Get_KBZExportParam_Name(const KBZExportParam* p)
{
    if (!p || (p->keys[6] != 2 && p->keys[6] != 3))
        return nullptr;
    return ParamSet_Get_String(&p->params, 1);
}

int32_t Get_KBZExportParam_Kmod(const KBZExportParam* p)
{
    if (!p || (p->keys[6] != 2 && p->keys[6] != 3))
        return 0;
    return ParamSet_Get_Int(&p->params, 0);
}

// Origin zero and unit axes are written first, so the results are defined also when the answer is
// 0 for an object that is no station or point. Both arrays must be there; they are written without
// a test.
int Get_KBZExportObj_Placement(const KBZExportObject* o, int32_t mode, int transpose, double origin[3],
                               double axes[3][3])
{
    for (int i = 0; i < 3; ++i) {
        origin[i] = 0.0;
        for (int j = 0; j < 3; ++j)
            axes[i][j] = i == j ? 1.0 : 0.0;
    }
    const int32_t type = o ? o->header.type : 0;
    if (type != KXP_TYPE_STATION && type != KXP_TYPE_POINT)
        return 0;
    const ParamSet* s = &o->params;
    // A station holds its position along the member in double 0, the origin in 1 to 3, the axes in
    // 4 to 12 and the angle in 13. A point starts with the origin in 0 to 2, followed by the axes
    // in 3 to 11.
    const int first_axis = type == KXP_TYPE_STATION ? 4 : 3;
    for (int i = 0; i < 3; ++i)
        origin[i] = ParamSet_Get_Double(s, (type == KXP_TYPE_STATION ? 1 : 0) + i);
    const double angle = type == KXP_TYPE_STATION ? ParamSet_Get_Double(s, 13) : 0.0;
    const bool turned = std::fabs(angle) > 1e-10;
    const double c = std::cos(angle), sn = std::sin(angle);
    if (type == KXP_TYPE_STATION && mode == KXP_PLACE_ANGLE_AXES && turned) {
        const double r[3][3] = {{1, 0, 0}, {0, c, sn}, {0, -sn, c}};
        std::memcpy(axes, r, sizeof r);
    } else if (s->nDouble >= first_axis + 9) {
        // Reached only if the set is long enough, 13 doubles for a station or 12 for a point; with
        // fewer the unit axes stay.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                axes[i][j] = s->doubles[first_axis + 3 * i + j];
        if (type == KXP_TYPE_STATION && mode == KXP_PLACE_ROTATE && turned)
            for (int i = 0; i < 3; ++i) {
                // Both old values are kept because the second result needs the y that the first
                // one overwrites. With a quarter turn (c = 0, sn = 1) unit axes become the rows
                // (1, 0, 0), (0, 0, 1), (0, -1, 0), the same as the matrix built from the angle
                // above.
                const double y = axes[i][1], z = axes[i][2];
                axes[i][1] = c * y - sn * z;
                axes[i][2] = sn * y + c * z;
            }
    }
    if (transpose)
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                std::swap(axes[i][j], axes[j][i]);
    return 1;
}

const char* Get_KBZExportObj_Label(const KBZExportObject* o, char* buffer, int size)
{
    int cap = 0;
    char* out = target(buffer, size, g.label, cap);
    const int32_t type = o ? o->header.type : 0;
    const ParamSet* s = o ? &o->params : nullptr;
    // A stored name goes before the generated text. Without one, a station with id 4, member 12
    // and position 1.5 gives "Schnitt 4: Stab 12 bei s = 1.50 m".
    if ((type == KXP_TYPE_STATION || type == KXP_TYPE_POINT) && o->header.name && o->header.name[0]) {
        std::snprintf(out, size_t(cap), "%s", o->header.name);
    } else if (type == KXP_TYPE_STATION) {
        std::snprintf(out, size_t(cap), "Schnitt %d: Stab %d bei s = %.2f m", o->header.id, ParamSet_Get_Int(s, 0),
                      ParamSet_Get_Double(s, 0));
    } else if (type == KXP_TYPE_POINT) {
        // The second integer says how many coordinates are shown; with 0 or less the text ends
        // after the id.
        const int32_t n = ParamSet_Get_Int(s, 1);
        const double x = ParamSet_Get_Double(s, 0), y = ParamSet_Get_Double(s, 1), z = ParamSet_Get_Double(s, 2);
        if (n >= 3)
            std::snprintf(out, size_t(cap), "Punkt %d bei x = %.2f m, y = %.2f m, z = %.2f m", o->header.id, x, y, z);
        else if (n == 2)
            std::snprintf(out, size_t(cap), "Punkt %d bei x = %.2f m, y = %.2f m", o->header.id, x, y);
        else if (n == 1)
            std::snprintf(out, size_t(cap), "Punkt %d bei x = %.2f m", o->header.id, x);
        else
            std::snprintf(out, size_t(cap), "Punkt %d", o->header.id);
    } else {
        std::snprintf(out, size_t(cap), "%s", kUnknown);
    }
    return out;
}

const char* Get_KBZExportParam_Owner_Name(const KBZExportParam* p, int32_t flags, char* buffer, int size)
{
    int cap = 0;
    char* out = target(buffer, size, g.owner, cap);
    const int32_t kind = p ? p->keys[3] : -1;
    if (!p || !known_kind(kind) || !p->first) {
        std::snprintf(out, size_t(cap), "%s", kUnknown);
        return out;
    }
    const KindText& t = kKinds[kind];
    const int32_t fl = flags | t.owner_flags;
    const ObjectHeader* h = header_of(p->first);
    char id[16] = "";
    // Ids of 0 and below are left out as if the object had no number. Check 1 with the name "Dach"
    // gives "Nachweis 1: Dach" when no flag suppresses a part.
    if (!(fl & KXP_NAME_NO_ID) && h->id > 0)
        std::snprintf(id, sizeof id, " %d", h->id);
    const bool named = !(fl & KXP_NAME_NO_NAME) && h->name && h->name[0];
    std::snprintf(out, size_t(cap), "%s%s%s%s%s", t.first, id, "", named ? ": " : "", named ? h->name : "");
    return out;
}

const char* Get_KBZExportParam_Item_Name(const KBZExportParam* p, int32_t flags, char* buffer, int size)
{
    int cap = 0;
    char* out = target(buffer, size, g.item, cap);
    if (!p) {
        std::snprintf(out, size_t(cap), "%s", kUnknown);
        return out;
    }
    const int32_t kind = p->keys[3];
    const int32_t fl = flags | (known_kind(kind) ? kKinds[kind].item_flags : 0);
    const char* record_name = p->keys[4] >= 0 ? Get_KBZExportParam_Name(p) : nullptr;
    const bool bracket = (fl & KXP_NAME_BRACKET) && record_name && record_name[0];
    const char* open = bracket ? " [" : "";
    const char* close = bracket ? "]" : "";
    const char* shown = bracket ? record_name : "";
    // Stands before the test of the item, because the system has none: the answer is the record
    // name in brackets or an empty text, not the unknown mark.
    if (!known_kind(kind) || kind == 0) {
        std::snprintf(out, size_t(cap), "%s%s%s", open, shown, close);
        return out;
    }
    if (!p->second) {
        std::snprintf(out, size_t(cap), "%s", kUnknown);
        return out;
    }
    const ObjectHeader* h = header_of(p->second);
    // A collective from a group is shown with the id and name of the group, so several records can
    // carry the same item name; the record name in brackets can tell them apart.
    if (kind == 5 || kind == 6) {
        const auto* lk = static_cast<const Lastkollektiv*>(p->second);
        if (lk->group)
            h = &lk->group->header;
    }
    char id[32] = "";
    if (!(fl & KXP_NAME_NO_ID) && h->id > 0) {
        const auto* parent = kind == 10 ? static_cast<const Extremierung*>(p->second)->parent : nullptr;
        // A sub-extremization is numbered together with its parent: 1 under extremization 2 gives
        // "Extremierung 2/1". Without a parent the first number is 0.
        if (kind == 10)
            std::snprintf(id, sizeof id, " %d/%d", parent ? parent->header.id : 0, h->id);
        else
            std::snprintf(id, sizeof id, " %d", h->id);
    }
    const bool named = !(fl & KXP_NAME_NO_NAME) && h->name && h->name[0];
    std::snprintf(out, size_t(cap), "%s%s%s%s%s%s%s", kKinds[kind].second, id, open, shown, close,
                  named ? ": " : "", named ? h->name : "");
    return out;
}

// ---- List operations -------------------------------------------------------------------

namespace {

// Answers the index of the new entry. On -1 (null item or no memory) the list has not taken the
// item over and the caller must still release it.
int list_append(PtrArr*& list, void* item)
{
    if (!item || !append(list, item))
        return -1;
    return count_of(list) - 1;
}

int list_index(const PtrArr* list, const void* item)
{
    for (int i = 0; item && i < count_of(list); ++i)
        if (item_at(list, i) == item)
            return i;
    return -1;
}

} // namespace

// After success the file state owns the object and KBZExportFile_Free deletes it. It goes to the
// end of the list; the order is restored by Sort_KBZExport_Objects.
int KBZExport_Append_Object(KBZExportFile* file, KBZExportObject* object)
{
    return file ? list_append(file->objects, object) : -1;
}
// The object passes to the caller, who has to delete it. Records that refer to it keep their
// pointer, and sorting reads its id through it, so they must be removed or relinked before the
// object is deleted.
KBZExportObject* KBZExport_Remove_Object(KBZExportFile* file, int index)
{
    return file && file->objects ? static_cast<KBZExportObject*>(PtrArr_Remove(file->objects, index)) : nullptr;
}
int KBZExport_Object_Count(const KBZExportFile* file) { return file ? count_of(file->objects) : 0; }
int KBZExport_Object_Index(const KBZExportFile* file, const KBZExportObject* object)
{
    return file ? list_index(file->objects, object) : -1;
}
KBZExportObject* KBZExport_Object(const KBZExportFile* file, int index)
{
    return file ? static_cast<KBZExportObject*>(item_at(file->objects, index)) : nullptr;
}
int KBZExport_Append_Param(KBZExportFile* file, KBZExportParam* param)
{
    return file ? list_append(file->params, param) : -1;
}
KBZExportParam* KBZExport_Remove_Param(KBZExportFile* file, int index)
{
    return file && file->params ? static_cast<KBZExportParam*>(PtrArr_Remove(file->params, index)) : nullptr;
}
int KBZExport_Param_Count(const KBZExportFile* file) { return file ? count_of(file->params) : 0; }
int KBZExport_Param_Index(const KBZExportFile* file, const KBZExportParam* param)
{
    return file ? list_index(file->params, param) : -1;
}
KBZExportParam* KBZExport_Param(const KBZExportFile* file, int index)
{
    return file ? static_cast<KBZExportParam*>(item_at(file->params, index)) : nullptr;
}

void Reset_KBZExport_State()
{
    // The object is released before the state is overwritten, as the assignment would lose its
    // pointer. The next block end makes a new one. Texts returned earlier from the module's own
    // buffers become empty.
    ExpObj_Delete(g.block_end);
    g = ModuleState{};
}
