// Detail points: the two section forms, the lookups by batch point and by
// number, the provenance flags and the detail-mask record (detailpoints.h).
#include "designrun/detailpoints.h"

#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "design/checkread.h"
#include "design/detailline.h"
#include "design/nwerror.h"
#include "designrun/pointtables.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The switches occupy w[1] to w[18] of a record. w[0] is the table index of the point, and
// Read_Controlpoints uses w[19] to w[23] for further data.
constexpr int kSwitches = 18;

// All switches start at 1 except 9 and 18, which are off, and 14, which is 2. Nodes also have 16
// and 17 off. The -1 in w[0] means that the record belongs to no point yet.
DetailpointRecord make_default(bool node)
{
    DetailpointRecord r{};
    r.w[0] = -1;
    for (int s = 1; s <= kSwitches; ++s)
        r.w[s] = 1;
    r.w[9] = 0;
    r.w[14] = 2;
    r.w[18] = 0;
    if (node) {
        r.w[16] = 0;
        r.w[17] = 0;
    }
    r.text = nullptr;
    return r;
}

const DetailpointRecord kMemberDefault = make_default(false);
const DetailpointRecord kNodeDefault = make_default(true);

struct State {
    DetailpointLists lists;
    // Record of each station / node of the full tables (-1: default).
    std::vector<int32_t> station_record;
    std::vector<int32_t> node_record;
    // Last answer of Get_Detail_Mask_Record; station -1 means that nothing is stored.
    DetailMaskRecord mask{-1, 0, 0, 0};
    // Lookups built from the point tables of one generation.
    uint32_t generation = 0;
    // The lookups hold only while this is set and the generation still equals that of the point
    // tables.
    bool lookups_built = false;
    std::vector<int32_t> member_start;     // stations of member index k: member_stations[start[k] .. start[k+1])
    std::vector<int32_t> member_stations;
    // node number -> first detail node, first export node, first of either
    struct MarkedNode {
        // Indices into the full node table, -1 where the node has no such point.
        int32_t detail = -1, exported = -1, either = -1;
    };
    std::unordered_map<int32_t, MarkedNode> marked_node;
};

// The one state behind all functions here. Pointers they answer into it, such as those of
// Find_Controlpoint, end with the next read or reset.
State g;

// The records own their texts through a plain pointer, so emptying the vector alone would leak
// them.
void free_texts(std::vector<DetailpointRecord> &list)
{
    for (DetailpointRecord &r : list)
        r.text = Free_String(r.text);
    list.clear();
}

void clear_lists()
{
    free_texts(g.lists.members);
    free_texts(g.lists.nodes);
    g.station_record.clear();
    g.node_record.clear();
    // The stored mask was derived from the records just removed and must go with them. Defaults,
    // provenance flags and lookups are left alone.
    g.mask = DetailMaskRecord{-1, 0, 0, 0};
}

// Called before every lookup, and does nothing while the table generation is unchanged. Otherwise
// it sorts the stations by member and indexes the marked nodes.
void build_lookups()
{
    const PointTables &t = Point_Tables();
    if (g.lookups_built && g.generation == Point_Tables_Generation())
        return;
    g.generation = Point_Tables_Generation();
    g.lookups_built = true;
    const PointTable &s = t.stations;
    // Stations by member index, in table order (one counting pass).
    g.member_start.assign(size_t(s.number_count) + 1, 0);
    // The count of member m goes into slot m + 1, so that the running sum below yields start
    // positions. Members with 2, 0 and 3 stations give 0, 2, 0, 3 and then 0, 2, 2, 5: the third
    // member owns positions 2 to 4, and the last entry is the total.
    for (int32_t k = 0; k < s.total; ++k)
        if (s.index[size_t(k)] >= 0 && s.index[size_t(k)] < s.number_count)
            ++g.member_start[size_t(s.index[size_t(k)]) + 1];
    for (size_t m = 1; m < g.member_start.size(); ++m)
        g.member_start[m] += g.member_start[m - 1];
    g.member_stations.assign(size_t(g.member_start.back()), 0);
    // A separate copy of the starts serves as write positions, because member_start itself must
    // stay intact for the lookups. Stations with an index outside the member table are left out,
    // here as in the count.
    std::vector<int32_t> fill(g.member_start.begin(), g.member_start.end() - 1);
    for (int32_t k = 0; k < s.total; ++k) {
        const int32_t x = s.index[size_t(k)];
        if (x >= 0 && x < s.number_count)
            g.member_stations[size_t(fill[size_t(x)]++)] = k;
    }
    const PointTable &n = t.nodes;
    g.marked_node.clear();
    for (int32_t k = 0; k < n.total; ++k) {
        const int32_t x = n.index[size_t(k)];
        const bool detail = n.detail_number[size_t(k)] >= 0, exported = n.export_number[size_t(k)] >= 0;
        if (!(detail || exported) || x < 0 || x >= n.number_count)
            continue;
        // A node number can occur in several table rows. The rows are visited in ascending order
        // and set fields are not overwritten, so the first matching row wins for each of the three
        // fields.
        State::MarkedNode &m = g.marked_node[n.numbers[size_t(x)]];
        if (detail && m.detail < 0)
            m.detail = k;
        if (exported && m.exported < 0)
            m.exported = k;
        if (m.either < 0)
            m.either = k;
    }
}

// ---- The sections ------------------------------------------------------------------

// Warning: a detail line whose member (node) has no design point of kind 2
// (4), so that it shows nothing.
constexpr int32_t kWarnDetailWithoutPoint = 5018;

// Up to n characters of a line for a message, control bytes shown as '?'.
std::string shown_line(const std::string &line, size_t n)
{
    std::string shown = line.substr(0, n);
    // Without the cast, bytes from 0x80 upwards, such as umlauts, would be negative where char is
    // signed and would be replaced too.
    for (char &c : shown)
        if ((unsigned char)c < 0x20)
            c = '?';
    return shown;
}

// One section by the walk the check before the analysis takes too
// (detailline.h): each point line starts from the default record; `locate`
// gives the point's table index (-1: the line is dropped) and `provenance`
// whether the kept record switches the flag on. -1 when the file has no
// such section, 0 after a line it cannot read (said once), 1 when read.
template <typename Locate, typename Provenance>
int read_section(FILE *f, const char *key, int32_t nreals, const DetailpointRecord &def,
                 std::vector<DetailpointRecord> &list, int32_t &flag, Locate locate, Provenance provenance)
{
    const auto visit = [&](const DetailSectionStep &s) {
        if (s.missing || !s.parsed) {
            const std::string why = s.missing ? std::string("die Datei endet; erwartet: ") + Detail_Line_Name(s.kind)
                                              : Detail_Line_Fault(s.line);
            Write_Nachweis_Error(0, NW_ERROR_WARNING,
                                 "Fehler beim Lesen der Detailpunkte: Abschnitt %s, Zeile %d \"%s\": %s.", key,
                                 int(s.line_no), shown_line(s.text, 80).c_str(), why.c_str());
            return false;
        }
        // The announced count only sizes the first allocation and is capped, so a huge number in
        // the file does not reserve memory. A longer list still grows.
        if (s.kind == DETAIL_LINE_COUNT)
            list.reserve(size_t(s.line.value < 10000 ? s.line.value : 10000));
        if (s.kind != DETAIL_LINE_POINT)
            return true;
        // Switches the line does not give keep the default: a line with 3 switches sets w[1] to
        // w[3] and leaves w[4] to w[18] as they were.
        DetailpointRecord rec = def;
        rec.text = nullptr;
        // More than 18 switches: the rest of the line is not read.
        for (int32_t sw = 1; sw <= s.line.count && sw <= kSwitches; ++sw)
            rec.w[sw] = s.line.switches[sw - 1];
        rec.w[0] = locate(s.line.number, s.line.reals[0]);
        if (rec.w[0] < 0) {
            // No design point to show: the detail text the line asks for
            // would be missing without a word.
            const bool member = nreals == 1;
            Write_Nachweis_Error(kWarnDetailWithoutPoint, NW_ERROR_WARNING,
                                 "Abschnitt %s, Zeile %d \"%s\": %s %d hat keinen Nachweispunkt der Art %d in "
                                 "NACHWEISPUNKTE; die Zeile gibt keinen Detailtext.",
                                 key, int(s.line_no), shown_line(s.text, 60).c_str(), member ? "Stab" : "Knoten",
                                 int(s.line.number), member ? 2 : 4);
            // A line without a design point is dropped with the warning, but the section goes on
            // and does not count as failed.
            return true;
        }
        list.push_back(rec);
        // The flag is only ever switched on here, so a 1 that start_read derived from export
        // points survives.
        if (provenance(rec))
            flag = 1;
        return true;
    };
    return Walk_Detail_Section(f, key, int(nreals), visit);
}

int read_node_section(FILE *f, const char *key, int32_t nreals)
{
    return read_section(
        f, key, nreals, g.lists.node_default, g.lists.nodes, g.lists.node_provenance,
        [](int32_t number, double) { return Find_Knoten_Detailpunkt(number); },
        [](const DetailpointRecord &rec) { return rec.w[9] || rec.w[18]; });
}

int read_member_section(FILE *f, const char *key, int32_t nreals)
{
    const int32_t *marked = Point_Tables().stations.detail_number.data();
    return read_section(
        f, key, nreals, g.lists.member_default, g.lists.members, g.lists.member_provenance,
        [marked](int32_t number, double s) {
            const float coords[1] = {float(s)};
            // The search has no distance limit: a line takes the nearest station with a detail
            // number, however far away it lies. It is dropped only when the member is unknown or
            // has no such station.
            return Find_Nearest_Designpoint(number, coords, marked, nullptr);
        },
        [](const DetailpointRecord &rec) { return rec.w[9] != 0; });
}

// Station and node record maps after a read (first record of a point wins).
void map_records()
{
    const PointTables &t = Point_Tables();
    g.station_record.assign(size_t(t.stations.total), -1);
    g.node_record.assign(size_t(t.nodes.total), -1);
    auto map = [](std::vector<int32_t> &to, const std::vector<DetailpointRecord> &list) {
        for (size_t k = 0; k < list.size(); ++k) {
            const int32_t p = list[k].w[0];
            // When two lines name the same point, both records stay in the list, but lookups
            // answer the first. Records with a negative w[0] are not entered.
            if (p >= 0 && size_t(p) < to.size() && to[size_t(p)] < 0)
                to[size_t(p)] = int32_t(k);
        }
    };
    map(g.station_record, g.lists.members);
    map(g.node_record, g.lists.nodes);
}

// Common start of both readers. The old lists are freed first, then the provenance flags start at
// 1 if the tables hold export points, and the defaults are taken from the caller or from the
// constants.
void start_read(const DetailpointRecord *member_default, const DetailpointRecord *node_default)
{
    clear_lists();
    const PointTables &t = Point_Tables();
    g.lists.member_provenance = t.stations.export_points > 0 ? 1 : 0;
    g.lists.node_provenance = t.nodes.export_points > 0 ? 1 : 0;
    g.lists.member_default = member_default ? *member_default : kMemberDefault;
    g.lists.node_default = node_default ? *node_default : kNodeDefault;
    // The defaults are copied into many records. Clearing the text pointer keeps those copies from
    // sharing, and later freeing, a text the caller owns.
    g.lists.member_default.text = nullptr;
    g.lists.node_default.text = nullptr;
    build_lookups();
}

const DetailpointRecord *record_at(const std::vector<int32_t> &map, const std::vector<DetailpointRecord> &list,
                                   int32_t point, const DetailpointRecord &fallback)
{
    // A point outside the map, or one without a record of its own, gets the fallback, so the
    // answer is never null.
    if (point >= 0 && size_t(point) < map.size() && map[size_t(point)] >= 0)
        return &list[size_t(map[size_t(point)])];
    return &fallback;
}

} // namespace

const DetailpointRecord &Member_Detail_Default() { return kMemberDefault; }
const DetailpointRecord &Node_Detail_Default() { return kNodeDefault; }
const DetailpointLists &Detailpoint_Lists() { return g.lists; }

void Reset_Detailpoints()
{
    clear_lists();
    g.lists.member_default = kMemberDefault;
    g.lists.node_default = kNodeDefault;
    g.lists.member_provenance = 0;
    g.lists.node_provenance = 0;
    // Forces a rebuild at the next lookup even if the table generation has the same number.
    g.lookups_built = false;
}

int32_t Read_Detailpoints(FILE *stream, const char *member_key, int32_t member_reals,
                          const DetailpointRecord *member_default, const char *node_key, int32_t node_reals,
                          const DetailpointRecord *node_default)
{
    start_read(member_default, node_default);
    // Each section on its own: a member-only job keeps its switches.
    const int node = stream && node_key ? read_node_section(stream, node_key, node_reals) : -1;
    // Without a section the default applies to the nodes, so its switches decide the flag. When
    // the section was read, its own records have done so.
    if (node < 0 && (g.lists.node_default.w[9] || g.lists.node_default.w[18]))
        g.lists.node_provenance = 1;
    bool ok = node != 0;
    // If both keys are the same, the section has already been read as the node section and is not
    // read again for members.
    const bool own_member_key = member_key && (!node_key || std::strcmp(member_key, node_key) != 0);
    // After a failed node section the member section is skipped and its default does not touch the
    // flag.
    const int member = ok && stream && own_member_key ? read_member_section(stream, member_key, member_reals) : -1;
    if (ok && member < 0 && g.lists.member_default.w[9])
        g.lists.member_provenance = 1;
    ok = ok && member != 0;
    // The maps are built even after a failure, so records read before the bad line stay usable
    // although the answer is 0.
    map_records();
    return ok ? 1 : 0;
}

int32_t Read_Controlpoints(FILE *stream, const char *key, int32_t member_kind,
                           const DetailpointRecord *member_default, int32_t node_kind,
                           const DetailpointRecord *node_default)
{
    start_read(member_default, node_default);
    // A missing section is no error: the maps are filled with -1 and every point uses the
    // defaults.
    if (!stream || !Find_Key_in_File(key ? key : "CONTROLPOINTS", stream, nullptr)) {
        map_records();
        return 1;
    }
    bool ok = true;
    int version = 0;
    // The section starts with a version of at most 1. Blocks of kind, count and points follow, and
    // a kind of zero or less ends the list.
    ok = std::fscanf(stream, " %d", &version) == 1 && version <= 1;
    while (ok) {
        int kind = 0, count = 0;
        if (std::fscanf(stream, " %d", &kind) != 1) {
            ok = false;
            break;
        }
        if (kind <= 0)
            break;
        if (std::fscanf(stream, " %d", &count) != 1 || count < 0) {
            ok = false;
            break;
        }
        const bool member = kind == member_kind, node = kind == node_kind;
        for (int k = 0; ok && k < count; ++k) {
            // Points of an unknown kind are read like the others and then dropped, since their
            // data must be consumed to reach the next block. If both kinds have the same number,
            // the member kind wins.
            DetailpointRecord rec = node && !member ? g.lists.node_default : g.lists.member_default;
            int number = 0, flag1 = 0, flag2 = 0, further = 0, m = 0;
            float s = 0.0f;
            ok = std::fscanf(stream, " %d%d%d%d", &number, &flag1, &flag2, &further) == 4
                && std::fscanf(stream, " %f", &s) == 1 && std::isfinite(s);
            if (!ok)
                break;
            rec.w[19] = kind;
            rec.w[20] = number;
            // The two flags are packed into bits: the first alone gives 1, the second alone 2,
            // both 3.
            rec.w[21] = (flag1 ? 1 : 0) + (flag2 ? 2 : 0);
            rec.w[22] = further;
            // The bit pattern of the float is stored in an integer slot, not its rounded value.
            // 1.0 is kept as 0x3F800000, and a reader must copy the bits back the same way.
            std::memcpy(&rec.w[23], &s, 4);
            rec.text = Read_Text_Block(stream);
            ok = std::fscanf(stream, " %d", &m) == 1 && m >= 0;
            if (m > kSwitches)
                m = kSwitches;
            for (int sw = 1; ok && sw <= m; ++sw)
                ok = std::fscanf(stream, " %d", &rec.w[sw]) == 1;
            // From here the list owns the text. In the last branch, for an unknown kind or a
            // failed read, no list takes the record, so its text is freed at once.
            if (ok && member)
                g.lists.members.push_back(rec);
            else if (ok && node)
                g.lists.nodes.push_back(rec);
            else
                rec.text = Free_String(rec.text);
        }
    }
    map_records();
    return ok ? 1 : 0;
}

const DetailpointRecord *Find_Controlpoint(int32_t i)
{
    const PointTable &s = Point_Tables().stations;
    // The batch index becomes an index into the full table. Outside the window it is -1, which
    // makes record_at answer the default.
    const int32_t p = i >= 0 && i < s.window_count ? s.window_first + i : -1;
    return record_at(g.station_record, g.lists.members, p, g.lists.member_default);
}

const DetailpointRecord *Find_Detailpoint(int32_t i)
{
    const PointTable &n = Point_Tables().nodes;
    const int32_t p = i >= 0 && i < n.window_count ? n.window_first + i : -1;
    return record_at(g.node_record, g.lists.nodes, p, g.lists.node_default);
}

int32_t Find_Nearest_Designpoint(int32_t member, const float *reals, const int32_t *column_a,
                                 const int32_t *column_b)
{
    build_lookups();
    const PointTables &t = Point_Tables();
    const PointTable &s = t.stations;
    // The member number is looked up in the number table; its position there is also the index
    // into member_start.
    const int32_t x = Find_Nummer_Index(member, s.numbers.data(), s.number_count);
    if (x < 0 || !reals)
        return -1;
    const int32_t nc = std::min(t.constants.member_coords, s.reals_per_point);
    int32_t best = -1;
    double best_d = 0.0;
    for (int32_t j = g.member_start[size_t(x)]; j < g.member_start[size_t(x) + 1]; ++j) {
        const int32_t k = g.member_stations[size_t(j)];
        // A station qualifies when one of the given columns holds a number of 0 or more for it. A
        // null column drops that condition, and with both null no station qualifies and the answer
        // is -1.
        if (!((column_a && column_a[k] >= 0) || (column_b && column_b[k] >= 0)))
            continue;
        double d = 0.0;
        for (int32_t c = 0; c < nc; ++c) {
            const double e = double(s.reals[size_t(k) * size_t(s.reals_per_point) + size_t(c)]) - double(reals[c]);
            d += e * e;
        }
        // The squared distance is enough for comparing. The strict comparison keeps the earlier
        // station on a tie: with stations at 0.0 and 2.0 and a target of 1.0, the one first in the
        // table is taken.
        if (best < 0 || d < best_d) {
            best = k;
            best_d = d;
        }
    }
    return best;
}

namespace {
// The answer points into the map and holds until the lookups are rebuilt.
const State::MarkedNode *marked_node(int32_t number)
{
    build_lookups();
    const auto it = g.marked_node.find(number);
    return it == g.marked_node.end() ? nullptr : &it->second;
}
} // namespace

int32_t Find_Knoten_Detailpunkt(int32_t number)
{
    const State::MarkedNode *m = marked_node(number);
    return m ? m->detail : -1;
}

int32_t Find_Knoten_Exportpunkt(int32_t number)
{
    const State::MarkedNode *m = marked_node(number);
    return m ? m->exported : -1;
}

int32_t Find_Knoten_Detail_Oder_Exportpunkt(int32_t number)
{
    const State::MarkedNode *m = marked_node(number);
    return m ? m->either : -1;
}

int32_t Find_Stab_Detailpunkt(int32_t member, const float *reals)
{
    return Find_Nearest_Designpoint(member, reals, Point_Tables().stations.detail_number.data(), nullptr);
}

int32_t Find_Stab_Exportpunkt(int32_t member, const float *reals)
{
    return Find_Nearest_Designpoint(member, reals, nullptr, Point_Tables().stations.export_number.data());
}

int32_t Find_Stab_Detail_Oder_Exportpunkt(int32_t member, const float *reals)
{
    const PointTable &s = Point_Tables().stations;
    return Find_Nearest_Designpoint(member, reals, s.detail_number.data(), s.export_number.data());
}

const DetailMaskRecord *Get_Detail_Mask_Record(int32_t i)
{
    const PointTable &s = Point_Tables().stations;
    const int32_t p = i >= 0 && i < s.window_count ? s.window_first + i : -1;
    // The record is computed again only when the station changes. A point outside the window gives
    // -1, the same value as the empty store, so it is always computed again.
    if (p != g.mask.station || p < 0) {
        const DetailpointRecord *r = Find_Controlpoint(i);
        g.mask.station = p;
        // Switch 11 governs the others: if it is off, the mask is 0. If it is on, bit 1 is set,
        // switch 12 adds 2 and switch 13 adds 4, so 11 and 13 without 12 give 5.
        g.mask.mask = r->w[11] ? 1 + (r->w[12] ? 2 : 0) + (r->w[13] ? 4 : 0) : 0;
        g.mask.switch18 = r->w[11] && r->w[18] ? 0x10000 : 0;
        g.mask.switch14 = r->w[14];
    }
    // One shared record is answered, and a call for another station overwrites it. Copy the values
    // if two stations are needed together.
    return &g.mask;
}

int32_t Get_Detail_Mask_Switch14(int32_t i)
{
    const DetailMaskRecord *m = Get_Detail_Mask_Record(i);
    // Switch 14 is stored even when the mask is 0; this getter hides it in that case.
    return m->mask != 0 ? m->switch14 : 0;
}

void Build_Stab_Tabellen_Zustand(const DetailpointRecord *record, int32_t point, MemberTableState *state)
{
    if (!state)
        return;
    *state = MemberTableState{point, 0, 0, 10, 10, 0, 0};
    if (!record)
        return;
    const int32_t *w = record->w;
    // Switch 6 governs the three column groups; if it is off, switches 7 to 9 have no effect and
    // the starting layout remains.
    if (w[6]) {
        if (w[7]) {
            state->groups |= 1;
            state->right_edge = 34;
        }
        if (w[8]) {
            state->groups |= 2;
            // The second group ends at 73 on its own and 24 further right, at 97, when the first
            // group precedes it.
            state->right_edge = (state->groups & 1) ? 97 : 73;
        }
        if (w[9]) {
            state->groups |= 4;
            // The start must be computed before the right edge is replaced, because it depends on
            // the groups already placed: 128 - 97 = 31 after both, 128 - 34 = 94 after the first
            // alone.
            state->start_column = 128 - state->right_edge;
            state->right_edge = 130;
            state->width = 116;
        }
    }
    // The row mode is taken over even when switch 6 is off.
    state->row_mode = w[10];
}

// Values other than 2, including 0 and negative ones, become 1.
int32_t Map_Zeilenmodus(int32_t value) { return value == 2 ? 2 : 1; }
