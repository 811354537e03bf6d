// Records, building and queries of the thin-walled section model (see dwqb.h).
#include "steel/dwqb.h"

#include "base/memhelp.h"

#include <cstring>

namespace {

// Keeps the one thin-walled section model of the process: nodes and lines in linked lists, a
// fixed-size record for saving, and the helpers of the profile request. Nodes have to be added
// before the lines that name them, since a line looks up its ends when it is added. Reset puts the
// records on free lists, from which the next model takes them again, so a pointer to a node or
// line is stale after a reset. Running out of memory or a missing node is kept in the status of
// the model, which has to be read after building.
DwqbModel g_model = {};

const char* const kUnit = "dwqb";

// Puts a whole list in front of a free list (linked through next).
template <class Record>
void to_free_list(Record*& first, Record*& last, Record*& free_list)
{
    if (first) {
        // With a known last record the move takes constant time; otherwise the list is walked to
        // its end. The old free list is then hung behind that end.
        Record* tail = last;
        if (!tail)
            for (tail = first; tail->next; tail = tail->next) {
            }
        tail->next = free_list;
        free_list = first;
    }
    first = last = nullptr;
}

// A released record, else a new one; null when none can be had.
template <class Record>
Record* take(Record*& free_list)
{
    // Hands out the record with its old contents, so the caller has to clear it before use.
    Record* r = free_list;
    if (r) {
        free_list = r->next;
        return r;
    }
    return static_cast<Record*>(Mem_Malloc(kUnit, __LINE__, "null", int(sizeof(Record))));
}

// Keeps the order of adding, on which the saved indices and the choice among equal line numbers
// depend.
template <class Record>
void append(Record* r, Record*& first, Record*& last)
{
    r->prev = last;
    r->next = nullptr;
    if (last)
        last->next = r;
    else
        first = r;
    last = r;
}

// Compares two fields of the same size by their bytes.
int compare_field(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size); }

} // namespace

DwqbModel& Get_DWQB_Model() { return g_model; }

// Empties the model but leaves the section record alone; Init_DWQB_Section_Record clears that as
// well.
void Reset_DWQB_Model()
{
    DwqbModel& m = g_model;
    m.status = 0;
    to_free_list(m.first_line, m.last_line, m.free_lines);
    to_free_list(m.first_node, m.last_node, m.free_nodes);
    // The cached line has just gone to the free list. Left in place, Find_DWQB_Line would answer
    // with a released record.
    m.cache_number = 0;
    m.cache_line = nullptr;
    // The part tree refers to the released lines: it goes with them.
    m.result.root = nullptr;
    m.result.all_lines = nullptr;
    m.centre.flat = 0;
    m.centre.normal_y = m.centre.normal_z = 0.0;
    Release_DWQB_Plastic_State();
}

void Init_DWQB_Section_Record()
{
    Reset_DWQB_Model();
    DwqbSectionRecord& s = g_model.section;
    std::memset(s.name, 0, sizeof s.name);
    s.name[0] = ' ';
    s.values = DwqbSectionValues{};
    // Index 0 could be a real profile, so -1 marks an unused entry.
    for (int32_t& p : s.profile)
        p = -1;
    s.flags = 0;
    s.n_saved_lines = 0;
    s.n_saved_nodes = 0;
}

// Numbers are not checked for duplicates; a second node of the same number is appended too.
DwqbNode* Add_DWQB_Node(int32_t number, double y, double z)
{
    DwqbModel& m = g_model;
    DwqbNode* n = take(m.free_nodes);
    if (!n) {
        // A lost node would leave its lines without an end: refuse the model.
        if (m.status == 0)
            m.status = DWQB_STATUS_NO_MEMORY;
        return nullptr;
    }
    // Every scratch value of an earlier use goes, flow_w included.
    *n = DwqbNode{};
    n->number = number;
    n->y = y;
    n->z = z;
    append(n, m.first_node, m.last_node);
    return n;
}

// Takes nine values in fixed order: thickness at start and end, one value passed on to the
// geometry, two rotations, four radii. A null pointer means nine zeros.
DwqbLine* Add_DWQB_Line(int32_t number, int32_t kind, int32_t start, int32_t end, const double* values)
{
    DwqbModel& m = g_model;
    DwqbLine* l = take(m.free_lines);
    if (!l) {
        // No caller tests the answer: a lost line would give a silently
        // incomplete section, so the model is refused.
        if (m.status == 0)
            m.status = DWQB_STATUS_NO_MEMORY;
        return nullptr;
    }
    *l = DwqbLine{};
    // These defaults remain when an end node is missing: a direction with cosine 1 and the
    // tolerance 0.001.
    l->geometry.cos_a = 1.0;
    l->geometry.tol = 0.001;
    for (DwqbOutlinePiece& p : l->outline)
        p.flags = DWQB_PIECE_EMPTY;
    double v[9] = {};
    if (values)
        std::memcpy(v, values, sizeof v);
    l->number = number;
    l->kind = kind;
    l->t_start = v[0];
    l->t_end = v[1];
    l->rot_start = v[3];
    l->rot_end = v[4];
    l->r_start_left = v[5];
    l->r_start_right = v[6];
    l->r_end_left = v[7];
    l->r_end_right = v[8];
    // Thicknesses 0.8 and 1.2 give 1.0.
    l->t_mean = (v[0] + v[1]) * 0.5;
    // Every node of the number counts the line end; the last one found is kept.
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        // Two separate tests, so a line from a node to itself raises its degree by 2.
        if (n->number == start) {
            l->start_node = n;
            ++n->degree;
        }
        if (n->number == end) {
            l->end_node = n;
            ++n->degree;
        }
    }
    // Without both nodes the geometry block stays cleared.
    if (l->start_node && l->end_node)
        Calc_Line_Geometry(l->start_node->y, l->start_node->z, l->end_node->y, l->end_node->z, v[2], v[0], v[1],
                           0.001, &l->geometry);
    else
        m.status = DWQB_STATUS_MISSING_NODE;
    append(l, m.first_line, m.last_line);
    return l;
}

// Equal thickness at both ends, hence t_mean = t, and zeros for the other seven values.
DwqbLine* Add_DWQB_Line_Const(int32_t number, int32_t start, int32_t end, double t)
{
    const double v[9] = {t, t, 0, 0, 0, 0, 0, 0, 0};
    return Add_DWQB_Line(number, DWQB_WALL, start, end, v);
}

// Returns the first line of the number and remembers it. Adding a line need not clear the cache:
// new lines go to the end, so the cached one stays first. A miss is not remembered.
DwqbLine* Find_DWQB_Line(int32_t number)
{
    DwqbModel& m = g_model;
    if (m.cache_line && m.cache_number == number)
        return m.cache_line;
    for (DwqbLine* l = m.first_line; l; l = l->next)
        if (l->number == number) {
            m.cache_line = l;
            m.cache_number = number;
            return l;
        }
    return nullptr;
}

// The pointer leads into the line record itself and holds only until the model is reset.
DwqbOutlinePiece* Get_DWQB_Line_Outline(int32_t number)
{
    DwqbLine* l = Find_DWQB_Line(number);
    return l ? &l->outline[0] : nullptr;
}

// Searches without touching the cache. Either output may be null, and both stay unchanged when the
// number is unknown.
int Get_DWQB_Line_Omega(int32_t number, double* omega_start, double* omega_end)
{
    for (const DwqbLine* l = g_model.first_line; l; l = l->next)
        if (l->number == number) {
            if (omega_start)
                *omega_start = l->omega_start;
            if (omega_end)
                *omega_end = l->omega_end;
            return 1;
        }
    return 0;
}

int32_t Get_DWQB_Line_Kind(const DwqbLine* line) { return line ? line->kind : 0; }

// Copies the model into fixed arrays, coordinates and thickness as float. Returns 1 when something
// did not fit; with too many nodes no line is saved at all.
int Save_DWQB_Model_Arrays()
{
    DwqbSectionRecord& s = g_model.section;
    s.n_saved_lines = 0;
    s.n_saved_nodes = 0;
    int i = 0;
    for (DwqbNode* n = g_model.first_node; n; n = n->next, ++i) {
        // The mark is the index in the saved arrays, and the line loop below needs it: a line
        // starting at the third node stores 2, whatever that node's number.
        n->mark = i;
        if (i == DWQB_SAVED)
            return 1;
        s.saved_node_number[i] = n->number;
        s.saved_node_y[i] = float(n->y);
        s.saved_node_z[i] = float(n->z);
        s.n_saved_nodes = i + 1;
    }
    int j = 0;
    for (const DwqbLine* l = g_model.first_line; l; l = l->next, ++j) {
        if (j == DWQB_SAVED) {
            s.n_saved_lines = DWQB_SAVED;
            return 1;
        }
        s.saved_line_number[j] = l->number;
        s.saved_line_start[j] = l->start_node ? l->start_node->mark : -1;
        s.saved_line_end[j] = l->end_node ? l->end_node->mark : -1;
        s.saved_line_t[j] = float(l->t_mean);
    }
    s.n_saved_lines = j;
    return 0;
}

// ---- Profile section request ------------------------------------------------

int Compare_Profile_Request(const ProfileSectionRequest* a, const ProfileSectionRequest* b)
{
    // A null request sorts before a given one, and two nulls are equal.
    if (!a || !b)
        return a ? 1 : b ? -1 : 0;
    const struct {
        const void *x, *y;
        size_t size;
    } fields[] = {
        {&a->kind, &b->kind, sizeof a->kind},
        {&a->named, &b->named, sizeof a->named},
        {&a->placed, &b->placed, sizeof a->placed},
        {a->values, b->values, sizeof a->values},
        {a->placement, b->placement, sizeof a->placement},
        {a->name, b->name, sizeof a->name},
        {&a->axis, &b->axis, sizeof a->axis},
        {&a->data_length, &b->data_length, sizeof a->data_length},
    };
    // Bytes are compared, not numbers: on a little-endian machine 1 sorts after 256. The order is
    // consistent but not numeric, and 0.0 differs from -0.0. Comparing field by field keeps
    // padding out.
    for (const auto& f : fields)
        if (const int c = compare_field(f.x, f.y, f.size))
            return c;
    if (a->data_length <= 0)
        return 0;
    if (!a->data || !b->data)
        return a->data ? 1 : b->data ? -1 : 0;
    // Both lengths are equal here, since data_length was among the fields.
    return std::memcmp(a->data, b->data, size_t(a->data_length));
}

// Makes a deep copy and reuses the target's buffer when it is large enough. On failure the fixed
// fields are already copied, but the data length is 0.
int Copy_Profile_Request(ProfileSectionRequest* target, const ProfileSectionRequest* source)
{
    if (!target || !source)
        return 0;
    // Source and target being the same needs no work, and memcpy must not be given overlapping
    // ranges.
    if (target == source)
        return 1;
    target->kind = source->kind;
    target->named = source->named;
    target->placed = source->placed;
    std::memcpy(target->values, source->values, sizeof target->values);
    std::memcpy(target->placement, source->placement, sizeof target->placement);
    std::memcpy(target->name, source->name, sizeof target->name);
    target->axis = source->axis;
    target->data_length = source->data_length;
    const int32_t n = source->data_length;
    if (n <= 0)
        return 1;
    if (!source->data) {
        target->data_length = 0;
        return 0;
    }
    // A capacity of 64 serves 40 bytes without a new allocation; the buffer never shrinks here.
    if (target->data_capacity < n || !target->data) {
        void* grown = Mem_Realloc(kUnit, __LINE__, "null", target->data, n);
        if (!grown) {
            target->data_length = 0;
            return 0;
        }
        target->data = static_cast<unsigned char*>(grown);
        target->data_capacity = n;
    }
    std::memcpy(target->data, source->data, size_t(n));
    return 1;
}

void Free_Profile_Request(ProfileSectionRequest* request)
{
    if (!request || !request->data)
        return;
    Mem_Free(kUnit, __LINE__, "null", request->data);
    // Cleared pointer and capacity make a second call harmless and let a later copy allocate
    // afresh.
    request->data = nullptr;
    request->data_capacity = 0;
    request->data_length = 0;
}
