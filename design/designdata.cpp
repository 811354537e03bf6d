// Reader of the design data of the input file and the process-wide store
// (see designdata.h).  Design-order numbers run from 1 over the members of
// the groups in the order of "GROUPS", then over the members without a group
// in the order of "BEAMBEM_PROPS".  Counts of the file size an allocation only
// up to what the rest of the file can hold.
#include "design/designdata.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/memhelp.h"
#include "base/projfile.h"
#include "base/streamio.h"
#include "design/checkread.h"
#include "design/codedfields.h"
#include "design/detailline.h"
#include "design/jobkeys.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"
#include "base/wholefield.h"

namespace {

const char* const UNIT = "designdata";

DesignDataStore g_store = {};
bool g_store_ready = false;
Nachweistyp_Registry g_registry = nullptr;
Design_Data_Check g_data_check = nullptr;

const int MEMBER_LINE_MIN_BYTES = 20;  // eleven numbers and two counts
const int GROUP_LINE_MIN_BYTES = 7;    // three numbers and a name

// Number of values a design point of the kind carries.
int point_values(int32_t kind)
{
    switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 1;
    default: return 0;
    }
}

void free_members(DesignDataStore* s)
{
    if (s->member_block)
        for (int32_t i = 0; i < s->member_count; ++i) Free_BeamBem_Param_Block(&s->member_block[i].params);
    Mem_Free(UNIT, __LINE__, "members", s->member_block);
    s->member_block = nullptr;
    PtrArr_Delete(s->members);
    s->members = nullptr;
    s->member_count = 0;
}

void free_group_record(BeamGroup* g)
{
    Mem_Free(UNIT, __LINE__, "group name", g->name);
    g->name = nullptr;
    PtrArr_Delete(g->members);
    g->members = nullptr;
}

void free_groups(DesignDataStore* s)
{
    if (s->group_block)
        for (int32_t i = 0; i < s->group_count; ++i) free_group_record(&s->group_block[i]);
    Mem_Free(UNIT, __LINE__, "groups", s->group_block);
    s->group_block = nullptr;
    PtrArr_Delete(s->groups);
    s->groups = nullptr;
    s->group_count = 0;
}

void free_points(DesignDataStore* s)
{
    Mem_Free(UNIT, __LINE__, "points", s->points);
    s->points = nullptr;
    s->point_count = 0;
}

const char* const MEMBERS = "BEAMBEM_PROPS";
const char* const GROUPS = "GROUPS";
const char* const POINTS = "NACHWEISPUNKTE";

// One whole-number field (a 32-bit integer, checked before anything is
// computed with it) and one real field (finite: "nan", "inf" and overflows
// would reach the extracts); *field keeps a failed field for the message.
bool read_int(FILE* f, int* v, SectionField* field = nullptr) { return Read_Section_Int(f, v, field) != 0; }
bool read_real(FILE* f, double* v, SectionField* field = nullptr) { return Read_Section_Real(f, v, field) != 0; }

// 1-based position of a record in a block of records, 0 when it lies outside.
template <typename T>
int item_of(const T* record, const T* block, int32_t count)
{
    return block && record >= block && record < block + count ? int(record - block) + 1 : 0;
}

// Integer count of the parameter block of a member of the design kind.
int kind_int_count(const DesignDataStore* s, int32_t kind)
{
    if (kind == 1) return s->version > 1.95f ? 7 : 4;
    if (kind == 2) return 77;
    return 0;
}

int kind_double_count(int32_t kind) { return kind == 2 ? 110 : 0; }

// Numbers the members without a group after the grouped ones and builds the
// design-order array.
bool number_design_order(DesignDataStore* s)
{
    for (int32_t i = 0; i < s->member_count; ++i) {
        auto* m = static_cast<BeamBemProps*>(PtrArr_Get(s->members, i));
        if (m && m->design_order <= 0) {
            ++s->order_counter;
            ++s->ungrouped_count;
            m->design_order = s->order_counter;
        }
    }
    s->design_order = static_cast<int32_t*>(
        Mem_Malloc(UNIT, __LINE__, "design order", static_cast<int>(sizeof(int32_t)) * (s->member_count > 0 ? s->member_count : 1)));
    if (!s->design_order) return false;
    s->design_order_count = s->member_count;
    for (int32_t i = 0; i < s->member_count; ++i) s->design_order[i] = -1;
    for (int32_t i = 0; i < s->member_count; ++i) {
        auto* m = static_cast<BeamBemProps*>(PtrArr_Get(s->members, i));
        if (m && m->design_order >= 1 && m->design_order <= s->member_count) s->design_order[m->design_order - 1] = i;
    }
    return true;
}

}  // namespace

DesignDataStore* Get_Design_Data_Store()
{
    if (!g_store_ready) {
        std::memset(&g_store, 0, sizeof g_store);
        g_store.version = 1.0f;
        g_store_ready = true;
    }
    return &g_store;
}

int Init_Design_Data_Store(DesignDataStore* s)
{
    if (!s) return 0;
    s->point_count = s->member_count = s->group_count = s->ungrouped_count = 0;
    s->members = s->groups = nullptr;
    s->points = nullptr;
    s->design_order = nullptr;
    s->design_order_count = 0;
    s->order_counter = 0;
    s->member_block = nullptr;
    s->group_block = nullptr;
    return 1;
}

void Free_Design_Data(DesignDataStore* s)
{
    if (!s) return;
    free_members(s);
    free_groups(s);
    free_points(s);
    Mem_Free(UNIT, __LINE__, "design order", s->design_order);
    s->design_order = nullptr;
    s->design_order_count = 0;
    s->order_counter = 0;
    s->ungrouped_count = 0;
    s->loaded = 0;
}

void Set_Design_Nachweistyp_Registry(Nachweistyp_Registry registry) { g_registry = registry; }

Nachweistyp_Registry Get_Design_Nachweistyp_Registry() { return g_registry; }

void Set_Design_Data_Check(Design_Data_Check check) { g_data_check = check; }

namespace {

void free_models(DesignDataStore* s)
{
    Free_Nachweisdaten_All(s->checks);
    Free_Nachweisgruppe(s->checks);
    s->checks = nullptr;
    Free_Einwirkungsgruppe(s->actions);
    s->actions = nullptr;
}

}  // namespace

void Reset_Design_Data_Store()
{
    DesignDataStore* s = Get_Design_Data_Store();
    Free_Design_Data(s);
    free_models(s);
    g_registry = nullptr;
    g_data_check = nullptr;
    std::memset(s, 0, sizeof *s);
    s->version = 1.0f;
}

// ---- Parameter blocks --------------------------------------------------------

int Init_BeamBem_Param_Block(BeamBemParamBlock* b, int nInt, int nDouble, int nString)
{
    if (!b) return 0;
    std::memset(b, 0, sizeof *b);
    if (nInt < 0) nInt = 0;
    if (nDouble < 0) nDouble = 0;
    if (nString < 0) nString = 0;
    const int64_t bytes = int64_t(nDouble) * sizeof(double) + int64_t(nString) * sizeof(char*) +
                          int64_t(nInt) * sizeof(int32_t);
    if (bytes > INT_MAX) return 0;
    char* p = static_cast<char*>(Mem_Calloc(UNIT, __LINE__, "param block", 1, static_cast<int>(bytes)));
    if (!p) return 0;
    b->block = p;
    b->doubles = nDouble ? reinterpret_cast<double*>(p) : nullptr;
    p += nDouble * sizeof(double);
    b->strings = nString ? reinterpret_cast<char**>(p) : nullptr;
    p += nString * sizeof(char*);
    b->ints = nInt ? reinterpret_cast<int32_t*>(p) : nullptr;
    b->nInt = nInt;
    b->nDouble = nDouble;
    b->nString = nString;
    return 1;
}

void Free_BeamBem_Param_Block(BeamBemParamBlock* b)
{
    if (!b) return;
    for (int32_t i = 0; b->strings && i < b->nString; ++i) Mem_Free(UNIT, __LINE__, "param string", b->strings[i]);
    Mem_Free(UNIT, __LINE__, "param block", b->block);
    std::memset(b, 0, sizeof *b);
}

namespace {

// Reads a parameter block; *field keeps a failed number field.
int read_param_block(FILE* f, int nInt, int nDouble, int nString, BeamBemParamBlock* b, SectionField* field)
{
    if (!Init_BeamBem_Param_Block(b, nInt, nDouble, nString)) return 0;
    if (!f) return 0;
    int text_count[3] = {0, 0, 0};
    const int wanted[3] = {nInt, nDouble, nString};
    for (int part = 0; part < 3; ++part)
        if (wanted[part] >= 0 && (!read_int(f, &text_count[part], field) || text_count[part] < 0)) return 0;
    for (int i = 0; i < text_count[0]; ++i) {
        int v;
        if (!read_int(f, &v, field)) return 0;
        if (i < b->nInt) b->ints[i] = v;
    }
    for (int i = 0; i < text_count[1]; ++i) {
        double v;
        if (!read_real(f, &v, field)) return 0;
        // The reals a kind keeps go to the member's check record in single
        // precision.
        if (i < b->nDouble && !Check_Section_Single(v, 1.0, field)) return 0;
        if (i < b->nDouble) b->doubles[i] = v;
    }
    for (int i = 0; i < text_count[2]; ++i) {
        int c;
        do {
            c = std::fgetc(f);
        } while (c != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n'));
        if (c != NAME_OPEN_BYTE) return 0;
        std::ungetc(c, f);
        char buf[100];
        File_Read_Quoted(f, buf);
        if (i < b->nString && !(b->strings[i] = Mem_Strdup(UNIT, __LINE__, "param string", buf))) return 0;
    }
    return 1;
}

}  // namespace

int Read_BeamBem_Param_Block(FILE* f, int nInt, int nDouble, int nString, BeamBemParamBlock* b)
{
    return read_param_block(f, nInt, nDouble, nString, b, nullptr);
}

// ---- Members -----------------------------------------------------------------

int Read_BeamBem_Line(FILE* f, BeamBemProps* m, DesignDataStore* s)
{
    if (!f || !m || !s) return 0;
    // Every failure of a member line names the member in the design
    // protocol (5002) and says on the message output where it stands.
    const int item = item_of(m, s->member_block, s->member_count);
    SectionField field = {};
    auto protocol = [&] {
        Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d %d %d", m->number, m->value2, m->value3);
        return 0;
    };
    auto fail = [&](bool block) {
        if (block)
            Report_Section_Error(f, MEMBERS, &field, "Lesefehler: %d. Stab (Stab %d): Parameterblock.", item,
                                 m->number);
        else
            Report_Section_Error(f, MEMBERS, &field, "Lesefehler: %d. Stab.", item);
        return protocol();
    };
    double r[7];
    if (!read_int(f, &m->number, &field)) return fail(false);
    m->file_pos = std::ftell(f);
    if (!read_int(f, &m->value2, &field) || !read_int(f, &m->value3, &field) || !read_int(f, &m->design_kind, &field))
        return fail(false);
    char text[3][sizeof field.text];  // length, start and end value as read
    for (int k = 0; k < 7; ++k) {
        if (!read_real(f, &r[k], &field)) return fail(false);
        if (k < 3) std::memcpy(text[k], field.text, sizeof field.text);
        // The length places the stations, kept in single precision; the start
        // and end value (the design thickness in m) go to the check record of
        // every station in single precision, in cm.
        if (k <= 2 && !Check_Section_Single(r[k], k == 0 ? 1.0 : 100.0, &field)) return fail(false);
    }
    // The stations of the member lie along its length, kept in single
    // precision (the abscissas of the system extract): a length that is 0
    // there (1e-320) or below leaves no member, and every section value
    // along it would be divided by 0.  A thickness is never negative (0 is
    // the design step's to refuse where a check needs one).
    if (!(static_cast<float>(r[0]) > 0.0f)) {
        Report_Section_Error(f, MEMBERS, nullptr,
                             "Lesefehler: %d. Stab (Stab %d): Länge %s ist in einfacher Genauigkeit nicht größer als 0.",
                             item, m->number, text[0]);
        return protocol();
    }
    for (int k = 1; k <= 2; ++k)
        if (r[k] < 0.0) {
            Report_Section_Error(f, MEMBERS, nullptr, "Lesefehler: %d. Stab (Stab %d): Dicke am %s %s ist negativ.",
                                 item, m->number, k == 1 ? "Anfang" : "Ende", text[k]);
            return protocol();
        }
    m->length = r[0];
    m->start_value = r[1];
    m->end_value = r[2];
    for (int k = 0; k < 4; ++k) m->reals[k] = r[3 + k];
    m->varies = r[2] != r[1] ? 1 : 0;
    // Both counts are read for every design kind, so that a member of a kind
    // without a block of its own does not shift the following members.
    if (!read_param_block(f, kind_int_count(s, m->design_kind), kind_double_count(m->design_kind), -1, &m->params,
                          &field))
        return fail(true);
    return 1;
}

DesignDataStore* Read_BeamBem_Props(FILE* f, DesignDataStore* s)
{
    if (!f || !s) return nullptr;
    free_members(s);
    free_groups(s);
    free_points(s);
    int n = 0;
    SectionField field = {};
    bool ok = read_int(f, &n, &field);
    if (!ok) Report_Section_Error(f, MEMBERS, &field, "Lesefehler: Anzahl Stäbe.");
    if (ok && n > 0 && Section_Count_Bound(f, n, MEMBER_LINE_MIN_BYTES) < n) {
        Report_Section_Error(f, MEMBERS, nullptr, "Lesefehler: Anzahl Stäbe %d: so viele Stabzeilen folgen nicht.", n);
        ok = false;
    }
    if (ok) {
        s->members = PtrArr_New(n > 0 ? n : 0);
        ok = s->members != nullptr;
    }
    if (ok && n > 0) {
        s->member_block =
            static_cast<BeamBemProps*>(Mem_Calloc(UNIT, __LINE__, "members", n, sizeof(BeamBemProps)));
        ok = s->member_block != nullptr;
        if (ok) s->member_count = n;
    }
    for (int i = 0; ok && i < n; ++i) {
        BeamBemProps* m = &s->member_block[i];
        m->group_position = 0.0;
        m->position = -1;
        m->design_order = -1;
        m->group = nullptr;
        ok = Read_BeamBem_Line(f, m, s) && PtrArr_Insert(s->members, i, m) != nullptr;
        if (ok) m->position = i + 1;
    }
    // The section is read whole: a field left over before the next key line
    // is a count or a member line that does not match what follows (a lost
    // count line, a member line doubled or in the wrong place), which would
    // leave the rest of the section unread and a member without its block.
    if (ok && !Check_Section_End(f, &field)) {
        if (n > 0) {
            const BeamBemProps* last = &s->member_block[n - 1];
            Report_Section_Error(f, MEMBERS, &field, "Lesefehler: %d. Stab (Stab %d): Felder übrig.", n, last->number);
            Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d %d %d", last->number, last->value2, last->value3);
        } else
            Report_Section_Error(f, MEMBERS, &field, "Lesefehler: Anzahl Stäbe %d: Felder übrig.", n);
        ok = false;
    }
    if (!ok) {
        free_members(s);
        free_groups(s);
        free_points(s);
        return nullptr;
    }
    return s;
}

BeamBemProps* Find_BeamBem_Props(const PtrArr* list, int32_t number, int32_t* position)
{
    for (int i = 0; list && i < list->count; ++i) {
        auto* m = static_cast<BeamBemProps*>(list->items[i]);
        if (m && m->number == number) {
            if (position) *position = i;
            return m;
        }
    }
    return nullptr;
}

BeamGroup* Find_BeamGroup(const PtrArr* list, int32_t number, int32_t* position)
{
    for (int i = 0; list && i < list->count; ++i) {
        auto* g = static_cast<BeamGroup*>(list->items[i]);
        if (g && g->number == number) {
            if (position) *position = i;
            return g;
        }
    }
    return nullptr;
}

void Sort_BeamBem_Props(PtrArr* list)
{
    PtrArr_Sort(list, [](const void* a, const void* b) {
        const int32_t x = static_cast<const BeamBemProps*>(a)->number;
        const int32_t y = static_cast<const BeamBemProps*>(b)->number;
        return x < y ? -1 : (x > y ? 1 : 0);
    });
}

// ---- Groups ------------------------------------------------------------------

int Read_Group(FILE* f, BeamGroup* g, DesignDataStore* s, int32_t* order_counter)
{
    if (!f || !g || !s) return 0;
    char name[200];
    const int item = item_of(g, s->group_block, s->group_count);
    SectionField field = {};
    if (!read_int(f, &g->number, &field) || !read_int(f, &g->member_count, &field) || !read_int(f, &g->kind, &field)) {
        Report_Section_Error(f, GROUPS, &field, "Lesefehler: %d. Gruppe.", item);
        return 0;
    }
    const long head = std::ftell(f);
    if (Read_Section_Name(f, name, sizeof name) < 0) {
        // The search for the apostrophe passes over the line end: the
        // message names the group's own line.
        const long stop = std::ftell(f);
        if (head >= 0) std::fseek(f, head, SEEK_SET);
        Report_Section_Error(f, GROUPS, nullptr, "Lesefehler: %d. Gruppe (Gruppe %d): Name in Apostrophen fehlt.", item,
                             g->number);
        if (stop >= 0) std::fseek(f, stop, SEEK_SET);
        return 0;
    }
    if (g->member_count < 0 || Section_Count_Bound(f, g->member_count, 1) < g->member_count) {
        Report_Section_Error(f, GROUPS, nullptr, "Lesefehler: Gruppe %d: Anzahl Stäbe %d.", g->number,
                             g->member_count);
        return 0;
    }
    if (!Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, GROUPS, &field, "Lesefehler: %d. Gruppe (Gruppe %d).", item, g->number);
        return 0;
    }
    g->name = Mem_Strdup(UNIT, __LINE__, "group name", name);
    g->members = PtrArr_New(g->member_count);
    bool ok = g->name && g->members;
    double sum = 0.0;
    for (int k = 0; ok && k < g->member_count; ++k) {
        int number = 0;
        ok = read_int(f, &number, &field);
        if (!ok) {
            Report_Section_Error(f, GROUPS, &field, "Lesefehler: Gruppe %d: %d. Stab.", g->number, k + 1);
            break;
        }
        BeamBemProps* m = Find_BeamBem_Props(s->members, number, nullptr);
        if (!m)
            Report_Section_Error(f, GROUPS, nullptr, "Fehler: Gruppe %d: Stab %d existiert nicht.", g->number, number);
        else if (m->group)
            Report_Section_Error(f, GROUPS, nullptr, "Fehler: Gruppe %d: Stab %d gehört schon zu Gruppe %d.",
                                 g->number, number, m->group->number);
        else if (!Check_Section_Line_End(f, &field)) {
            // One member number per line: a second one would be dropped.
            Report_Section_Error(f, GROUPS, &field, "Lesefehler: Gruppe %d: %d. Stab (Stab %d).", g->number, k + 1,
                                 number);
            ok = false;
            break;
        }
        ok = m && !m->group && PtrArr_Insert(g->members, k, m) != nullptr;
        if (!ok) break;
        m->group = g;
        if (order_counter) m->design_order = ++*order_counter;
        m->group_position = sum;
        if (g->kind == 2) sum += m->length;
    }
    if (!ok) {
        // Members taken in before the failure forget the group again.
        for (int k = 0; g->members && k < g->members->count; ++k) {
            auto* m = static_cast<BeamBemProps*>(g->members->items[k]);
            if (m->group == g) m->group = nullptr;
        }
        free_group_record(g);
        return 0;
    }
    return 1;
}

DesignDataStore* Read_Groups(FILE* f, DesignDataStore* s)
{
    if (!f || !s) return nullptr;
    free_groups(s);
    s->order_counter = 0;
    int g = 0;
    SectionField field = {};
    bool ok = read_int(f, &g, &field) && Check_Section_Line_End(f, &field);
    if (!ok) Report_Section_Error(f, GROUPS, &field, "Lesefehler: Anzahl Gruppen.");
    if (ok && g > 0 && Section_Count_Bound(f, g, GROUP_LINE_MIN_BYTES) < g) {
        Report_Section_Error(f, GROUPS, nullptr, "Lesefehler: Anzahl Gruppen %d: so viele Gruppen folgen nicht.", g);
        ok = false;
    }
    if (ok) {
        s->groups = PtrArr_New(g > 0 ? g : 0);
        ok = s->groups != nullptr;
    }
    if (ok && g > 0) {
        s->group_block = static_cast<BeamGroup*>(Mem_Calloc(UNIT, __LINE__, "groups", g, sizeof(BeamGroup)));
        ok = s->group_block != nullptr;
        if (ok) s->group_count = g;
    }
    for (int j = 0; ok && j < g; ++j)
        ok = Read_Group(f, &s->group_block[j], s, &s->order_counter) &&
             PtrArr_Insert(s->groups, j, &s->group_block[j]) != nullptr;
    // The section is read whole: a field left over before the next key line
    // is a group or member line more than counted, or a count line doubled.
    if (ok && !Check_Section_End(f, &field)) {
        Report_Section_Error(f, GROUPS, &field, "Lesefehler: Anzahl Gruppen %d: Felder übrig.", g);
        ok = false;
    }
    if (!ok) {
        free_groups(s);
        return nullptr;
    }
    return s;
}

// ---- Design points -----------------------------------------------------------

namespace {

int read_point(FILE* f, Nachweispunkt* p, int32_t kind, SectionField* field)
{
    if (!f || !p || kind < 1 || kind > 4) return 0;
    std::memset(p, 0, sizeof *p);
    p->kind = kind;
    if (!read_int(f, &p->member, field)) return 0;
    for (int k = 0; k < point_values(kind); ++k)
        if (!read_real(f, &p->values[k], field)) return 0;
    return 1;
}

}  // namespace

int Read_Nachweispunkt(FILE* f, Nachweispunkt* p, int32_t kind) { return read_point(f, p, kind, nullptr); }

namespace {

// The line table of the file being read by Read_Design_Data (null outside
// it): line numbers of messages without counting from the start each time.
const JobKeyLines* g_lines = nullptr;

int line_at(FILE* f, long pos)
{
    if (g_lines && !g_lines->line_start.empty()) {
        const auto& v = g_lines->line_start;
        return int(std::upper_bound(v.begin(), v.end(), pos) - v.begin());
    }
    return Whole_Field_Line(f, pos);
}

// The members by number, for the look-up of the member a point names.
class MemberIndex {
public:
    explicit MemberIndex(const DesignDataStore* s)
    {
        for (int32_t i = 0; s && i < s->member_count; ++i) {
            const auto* m = static_cast<const BeamBemProps*>(PtrArr_Get(s->members, i));
            if (m) v_.emplace_back(m->number, m);
        }
        std::sort(v_.begin(), v_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const BeamBemProps* find(int32_t number) const
    {
        const auto it = std::lower_bound(v_.begin(), v_.end(), number,
                                         [](const auto& a, int32_t n) { return a.first < n; });
        return it != v_.end() && it->first == number ? it->second : nullptr;
    }

private:
    std::vector<std::pair<int32_t, const BeamBemProps*>> v_;
};

// Warning of a point whose abscissa lies outside its member: the design
// takes the station nearest to it, the member's start or end.
constexpr int32_t kWarnPointOutside = 5016;

void warn_outside(const BeamBemProps* m, const char* what, double s_value, const char* section, int line)
{
    const double tol = 1e-6 * (m->length > 1.0 ? m->length : 1.0);
    if (!(s_value < -tol || s_value > m->length + tol)) return;
    char text[400];
    std::snprintf(text, sizeof text,
                  "Stab %d: %s bei s = %g m liegt außerhalb des Stabes der Länge %g m; die Bemessung nimmt den "
                  "nächsten Stabpunkt, s = %g m. Abschnitt %s, Zeile %d.",
                  m->number, what, s_value, m->length, s_value < 0.0 ? 0.0 : m->length, section, line);
    Write_Nachweis_Error(kWarnPointOutside, NW_ERROR_WARNING, "%s", text);
}

}  // namespace

int Read_Nachweispunkte(FILE* f, DesignDataStore* s)
{
    if (!f || !s) return 0;
    free_points(s);
    const MemberIndex members(s);
    int capacity = 0;
    for (int32_t kind = 1; kind <= 4; ++kind) {
        int count = 0;
        SectionField field = {};
        // Each count and each point stands on a line of its own: a field
        // behind one would be taken as the next count or point.
        if (!read_int(f, &count, &field) || !Check_Section_Line_End(f, &field)) {
            Report_Section_Error(f, POINTS, &field, "Lesefehler: Anzahl Nachweispunkte der Art %d.", kind);
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (s->point_count == capacity) {
                // Grown while the points are read, so a count that the file
                // does not hold fails at its first missing point.
                const int64_t more = capacity < 64 ? 64 : int64_t(capacity) * 2;
                if (more * int64_t(sizeof(Nachweispunkt)) > INT_MAX) return 0;
                auto* p = static_cast<Nachweispunkt*>(Mem_Realloc(
                    UNIT, __LINE__, "points", s->points, static_cast<int>(more * sizeof(Nachweispunkt))));
                if (!p) return 0;
                s->points = p;
                capacity = static_cast<int>(more);
            }
            Nachweispunkt* p = &s->points[s->point_count];
            if (!read_point(f, p, kind, &field)) {
                Report_Section_Error(f, POINTS, &field, "Lesefehler: %d. Nachweispunkt der Art %d.", i + 1, kind);
                return 0;
            }
            p->place = i + 1;
            p->line = line_at(f, std::ftell(f));
            // A point of kinds 1 to 3 belongs to a member of "BEAMBEM_PROPS":
            // one on another number would be dropped by the design and shift
            // the numbering of the points behind it.  (The number of a kind-4
            // point is the node it marks in the system extract.)
            const BeamBemProps* m = kind < 4 ? members.find(p->member) : nullptr;
            if (kind < 4 && !m) {
                Report_Section_Error(f, POINTS, nullptr, "Lesefehler: %d. Nachweispunkt der Art %d: Stab %d existiert nicht.",
                                     i + 1, kind, p->member);
                return 0;
            }
            if (kind == 2) {
                char what[64];
                std::snprintf(what, sizeof what, "%d. Nachweispunkt der Art 2", i + 1);
                warn_outside(m, what, p->values[0], POINTS, p->line);
            }
            if (!Check_Section_Line_End(f, &field)) {
                Report_Section_Error(f, POINTS, &field, "Lesefehler: %d. Nachweispunkt der Art %d.", i + 1, kind);
                return 0;
            }
            ++s->point_count;
        }
    }
    // The four lists are read whole: a field left over before the next key
    // line is a count line doubled or a point more than counted, which has
    // shifted the lists (a point taken as one of another kind).
    SectionField field = {};
    if (!Check_Section_End(f, &field)) {
        Report_Section_Error(f, POINTS, &field, "Lesefehler: Anzahl Nachweispunkte: Felder übrig.");
        return 0;
    }
    return 1;
}

// ---- Detail points -----------------------------------------------------------
//
// "2DETAILPOINTS" (member lines) and "4DETAILPOINTS" (node lines) are read by
// the design step after the analysis.  Before it, their lines are parsed as
// the design step parses them (detailline.h), so that a line it could not
// read stops the run here, naming the line; and every member a member line
// names is looked up, its abscissa checked against the member, its switches
// against their values, and a field that the design step would pass over
// (behind the switches, a switch beyond the 18th) refused.

namespace {

// One section; false after a read error.
bool pass_detail_section(FILE* f, const char* key, int nreals, const MemberIndex* members)
{
    long from = -1;
    int32_t n = 0;
    const auto visit = [&](const DetailSectionStep& s) {
        from = s.body;
        const DetailLine& line = s.line;
        std::string why;
        if (s.missing)
            why = std::string("die Datei endet; erwartet: ") + Detail_Line_Name(s.kind);
        else if (!s.parsed)
            why = Detail_Line_Fault(line);
        else
            why = Detail_Line_Surplus(line, s.kind);
        // The 0 and the count, each alone on its line (a remark behind "/"
        // aside).
        if (s.kind != DETAIL_LINE_POINT) {
            n = line.value;
            if (why.empty()) return true;
            Report_Design_Read_Error("Lesefehler: Abschnitt %s, Zeile %d: %s.", key, int(s.line_no), why.c_str());
            return false;
        }
        const int32_t k = s.point;
        if (!why.empty()) {
            Report_Design_Read_Error("Lesefehler: %d. Detailpunkt: %s. Abschnitt %s, Zeile %d.", k, why.c_str(), key,
                                     int(s.line_no));
            return false;
        }
        // Each switch is on (1) or off (0), switch 14 keeps 0 to 2: another
        // value (-1, 10) would count as on.
        for (int32_t k2 = 0; k2 < line.count; ++k2) {
            const CodedField& sw = Coded_Field(k2 == 13 ? "detail.switch14" : "detail.switch");
            const int32_t value = line.switches[k2];
            if (Coded_Value_Allowed(sw, value)) continue;
            char place[32];
            std::snprintf(place, sizeof place, "Nummer %d", k2 + 1);
            Report_Design_Read_Error("Lesefehler: %d. Detailpunkt: %s. Abschnitt %s, Zeile %d.", k,
                                     Coded_Outside_Text(sw, value, k2 == 13 ? nullptr : place).c_str(), key,
                                     int(s.line_no));
            return false;
        }
        if (!members) return true;
        const BeamBemProps* member = members->find(line.number);
        if (!member) {
            Report_Design_Read_Error("Lesefehler: %d. Detailpunkt: Stab %d existiert nicht. Abschnitt %s, Zeile %d.", k,
                                     line.number, key, int(s.line_no));
            return false;
        }
        char what[64];
        std::snprintf(what, sizeof what, "%d. Detailpunkt", k);
        warn_outside(member, what, line.reals[0], key, int(s.line_no));
        return true;
    };
    const int walked = Walk_Detail_Section(f, key, nreals, visit);
    if (walked < 0) return true;
    if (walked == 0) return false;
    SectionField field = {};
    if (!Check_Section_End(f, &field)) {
        Report_Section_Error(f, key, &field, "Lesefehler: Anzahl Detailpunkte %d: Felder übrig.", n);
        return false;
    }
    Note_Section_Extent(f, from);
    return true;
}

}  // namespace

// ---- The whole read ----------------------------------------------------------

namespace {

// Finds a mandatory section; its absence is said on the message output.
bool find_section(FILE* f, const char* key)
{
    if (File_Find_Key_Line(f, key, 1)) return true;
    Report_Design_Read_Error("Fehler: Abschnitt %s fehlt in der Eingabedatei.", key);
    return false;
}

// Warning of a job whose members carry design data while no check section
// was read: nothing would be designed, which must not pass as success.
constexpr int32_t kWarnNoCheckSection = 5011;
constexpr const char* kCheckSection = "#NACHWEISE";

// "1 Einwirkung", "3 Lastfälle" and the like, joined by " und ", with the
// verb that fits; empty when both counts are 0.
std::string counted_items(int actions, int cases, const char** verb)
{
    std::string text;
    if (actions > 0) text = actions == 1 ? "1 Einwirkung" : std::to_string(actions) + " Einwirkungen";
    if (cases > 0) {
        if (!text.empty()) text += " und ";
        text += cases == 1 ? "1 Lastfall" : std::to_string(cases) + " Lastfälle";
    }
    *verb = (actions > 0 && cases > 0) || actions > 1 || cases > 1 ? "werden" : "wird";
    return text;
}

// After a read without the check section: when members carry design data
// (kind 1 or 2), the first key line that starts with '#' and that no section
// has read (a mistyped key such as "#NACHWIESE") is named with its line
// number, or the missing section is. Without design data, actions and load
// cases act only in a check: a file without such a key line (cut in front of
// the section, or ended there by a Ctrl-Z) is warned when it defines any (a
// mistyped key is warned as a line no section reads). Only key lines count:
// a title behind "AUFT" or the free text behind "PROG-ID" that begins with
// '#' is no section. Answers the line named (0 for none).
int warn_unread_check_section(FILE* f, const DesignDataStore* s, const JobKeyLines& lines)
{
    int members = 0;
    for (int32_t i = 0; i < s->member_count; ++i) {
        const auto* m = static_cast<const BeamBemProps*>(PtrArr_Get(s->members, i));
        if (m && (m->design_kind == 1 || m->design_kind == 2)) ++members;
    }
    std::string line;
    if (members == 0) {
        int actions = 0, cases = 0;
        const int n = s->actions ? PtrArr_Count(s->actions->actions) : 0;
        for (int i = 0; i < n; ++i) {
            const auto* a = static_cast<const Einwirkung*>(PtrArr_Get(s->actions->actions, i));
            if (!a) continue;
            ++actions;
            cases += PtrArr_Count(a->load_cases);
        }
        const char* verb = "";
        const std::string items = counted_items(actions, cases, &verb);
        if (items.empty() || First_Unread_Key_Line(f, lines, '#', &line) > 0) return 0;
        Write_Nachweis_Error(kWarnNoCheckSection, NW_ERROR_WARNING,
                             "Abschnitt %s fehlt in der Eingabedatei; %s %s in keinem Nachweis kombiniert.", kCheckSection,
                             items.c_str(), verb);
        return 0;
    }
    const char* what = members == 1 ? "1 Stab mit Bemessungsdaten wird" : nullptr;
    char count[64];
    if (!what) {
        std::snprintf(count, sizeof count, "%d Stäbe mit Bemessungsdaten werden", members);
        what = count;
    }
    const int number = First_Unread_Key_Line(f, lines, '#', &line);
    if (number > 0) {
        Write_Nachweis_Error(kWarnNoCheckSection, NW_ERROR_WARNING,
                             "Abschnitt %s nicht gelesen: Zeile %d \"%s\" ist kein bekannter Abschnitt (bekannt: "
                             "%s); %s nicht bemessen.",
                             kCheckSection, number, line.c_str(), kCheckSection, what);
        return number;
    }
    Write_Nachweis_Error(kWarnNoCheckSection, NW_ERROR_WARNING, "Abschnitt %s fehlt in der Eingabedatei; %s nicht bemessen.",
                         kCheckSection, what);
    return 0;
}

// Finds a section and notes where its body starts (-1 when it is absent).
long find_body(FILE* f, const char* key)
{
    return File_Find_Key_Line(f, key, 1) ? std::ftell(f) : -1;
}

// The whole read of an open file; true when the store is loaded.
bool read_job(FILE* f, DesignDataStore* s, const JobKeyLines& lines)
{
    long from = find_body(f, "PROG-ID");
    if (from >= 0) {
        File_Skip_Line(f);
        float v;
        SectionField field = {};
        if (Skip_To_Section_Field(f) && std::fscanf(f, " V%f", &v) == 1 && std::isfinite(v)) {
            s->version = v;
            // Nothing behind the version: "V2.00 1" or "V2.0O" is no version
            // that the line states whole.
            if (!Check_Section_Line_End(f, &field)) {
                Report_Section_Error(f, "PROG-ID", &field, "Lesefehler: Zeile der Version.");
                return false;
            }
        } else {
            // The section without its version line would pass as version
            // 1.0, which reads the members of design kind 1 otherwise.
            Report_Section_Error(f, "PROG-ID", nullptr,
                                 "Lesefehler: die Zeile der Version (V und die Version, z. B. \" V2.00\") fehlt oder "
                                 "ist keine.");
            return false;
        }
        Note_Section_Extent(f, from);
    }
    bool ok = find_section(f, MEMBERS);
    if (ok) {
        from = std::ftell(f);
        ok = Read_BeamBem_Props(f, s) != nullptr;
        if (ok) Note_Section_Extent(f, from);
    }
    ok = ok && find_section(f, GROUPS);
    if (ok) {
        from = std::ftell(f);
        ok = Read_Groups(f, s) != nullptr && number_design_order(s);
        if (ok) Note_Section_Extent(f, from);
    }
    if (ok && (from = find_body(f, POINTS)) >= 0) {
        ok = Read_Nachweispunkte(f, s) != 0;
        if (ok) Note_Section_Extent(f, from);
    }
    if (ok) {
        free_models(s);
        ok = Read_Einwirkungen(f, &s->actions) != 0;
    }
    if (ok) {
        // The validating read before the analysis: every object of a check
        // type applies, object lines of a member's kinds (-1, 0) select
        // objects, and what the design run only knows after the system
        // extract is passed over.
        static const int32_t kinds[2] = {-1, 0};
        ok = Read_Nachweise(f, s->actions, &s->checks, g_registry, "#NACHWEISE", kinds, 2, nullptr,
                            NW_LESEN_ALLE_OBJEKTE | NW_LESEN_VORAB) != 0;
    }
    if (ok) {
        const MemberIndex members(s);
        ok = pass_detail_section(f, "2DETAILPOINTS", 1, &members) && pass_detail_section(f, "4DETAILPOINTS", 3, nullptr);
    }
    if (ok && g_data_check) ok = g_data_check(s) != 0;
    if (ok) {
        int named = 0;
        if (!File_Find_Key_Line(f, kCheckSection, 1)) named = warn_unread_check_section(f, s, lines);
        Warn_Unread_Job_Lines(f, lines, named);
    }
    return ok;
}

}  // namespace

int Has_Prog_Version(float x) { return Get_Design_Data_Store()->version + 0.05f > x ? 1 : 0; }

int Read_Design_Data(const char* prefix, int len)
{
    DesignDataStore* s = Get_Design_Data_Store();
    // Also after a failed load: what it left behind goes now.
    Free_Design_Data(s);
    s->loaded = 0;
    ++s->read_count;
    Clear_Design_Read_Error();

    std::memset(s->prefix, 0, sizeof s->prefix);
    for (int i = 0; prefix && i < len && i < 19 && prefix[i] != '\0'; ++i) s->prefix[i] = prefix[i];
    Str_Trim(s->prefix, STR_TRIM_TRAILING);
    if (!Set_Project_Prefix(s->prefix)) return 0;
    FILE* f = Open_Project_Text_File("XXNX.EIN");
    if (!f) return 0;

    // Every key once; then the sections, each noting what it has read.
    Clear_Section_Extents();
    JobKeyLines lines;
    const bool ok = Check_Job_Key_Lines(f, &lines) != 0 && (g_lines = &lines, read_job(f, s, lines));
    g_lines = nullptr;
    if (ok) s->loaded = 1;
    else Free_Design_Data(s);
    std::fclose(f);
    return s->loaded;
}
