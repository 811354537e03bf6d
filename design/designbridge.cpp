// Design bridge of the analysis core (see designbridge.h).  Besides the
// member parameter record and the member and station it was last built for,
// the bridge keeps no data: it answers from the design data store and its
// action model.
#include "design/designbridge.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "design/nwerror.h"
#include "design/nwpunkt.h"

namespace {

const double RAD_TO_DEG = 57.29577951308232;
// Two design points of a member no further apart than this count as one station.
const double MERGE_TOLERANCE = 0.0005;

// The one record shared by all members. Pointers handed out lead into it, so the next build for
// another member or station changes what they show.
MemberCheckParams g_rec = {};
// This pointer, the read count and the station together tell what g_rec holds. Null forces a full
// rebuild.
const BeamBemProps* g_last = nullptr;
// Needed besides the pointer: after the design data is read again, the same address may belong to
// different member data.
int32_t g_last_read = -1;
double g_last_station = -1.0;
// User word of a slot or point registered without a station: the address of
// this object, which no real user word can equal.
char g_no_station_marker = 0;

const BeamBemProps* member_at(const DesignDataStore* st, int32_t i)
{
    return (st && st->members) ? static_cast<const BeamBemProps*>(PtrArr_Get(st->members, i)) : nullptr;
}

// Gives null until the design data is loaded, so callers need one test for "no data".
DesignDataStore* loaded_store()
{
    DesignDataStore* s = Get_Design_Data_Store();
    return s->loaded ? s : nullptr;
}

// The record is an array of integer words, and reals stand in it as the bits of a float. The copy
// by memcpy avoids reading one type through a pointer to another; MCP_Float is the counterpart.
void set_float(int word, double v)
{
    float f = static_cast<float>(v);
    std::memcpy(&g_rec.w[word], &f, sizeof f);
}

// Text into the blank-padded field; answers the characters that stand in it.
// No text or an empty one gives one blank (a blank field), length 1.
int fill_field(const char* text, char* field, int field_len)
{
    if (!field || field_len <= 0) return 0;
    std::memset(field, ' ', static_cast<size_t>(field_len));
    size_t n = text ? std::strlen(text) : 0;
    if (n == 0) return 1;
    // A longer text is cut to the field, and no terminating zero is written. "Wind" in a field of
    // 10 gives four letters and six blanks, and the answer is 4.
    if (n > static_cast<size_t>(field_len)) n = static_cast<size_t>(field_len);
    std::memcpy(field, text, n);
    return static_cast<int>(n);
}

// A missing or short parameter block reads as 0 from its end on, so callers may ask for a fixed
// number of entries whatever the block holds.
int block_int(const BeamBemParamBlock& b, int k) { return (b.ints && k < b.nInt) ? b.ints[k] : 0; }
double block_double(const BeamBemParamBlock& b, int k) { return (b.doubles && k < b.nDouble) ? b.doubles[k] : 0.0; }

double angle_deg(double y, double x)
{
    // Without this test the result for two zeros would depend on their signs: atan2 gives 180
    // degrees for a negative zero in x.
    if (y == 0.0 && x == 0.0) return 0.0;
    return std::atan2(y, x) * RAD_TO_DEG;
}

// Whether the record of a member changes along the member although its
// section value does not: design kind 2 with an angle that follows the
// station (modes 1 and 3).
bool angles_follow_station(const BeamBemProps* m)
{
    if (m->design_kind != 2) return false;
    // The same entry that set_angles switches on. A further mode there that uses the station has
    // to be named here too, or Build_Member_Check_Params would hand out the angles of the previous
    // station.
    const int mode = block_int(m->params, 2);
    return mode == 1 || mode == 3;
}

void set_angles(const BeamBemProps* m, double s)
{
    const BeamBemParamBlock& b = m->params;
    // Position of the station counted along the group: group position 10, length 4 and s = 0.5
    // give 12.
    const double x = m->group_position + s * m->length;
    const double d5 = block_double(b, 4), d10 = block_double(b, 9), d11 = block_double(b, 10);
    double a1 = 0.0, a2 = 90.0;
    switch (block_int(b, 2)) {
    case 0: a1 = d5; break;
    // Direction from the station to the point (d10, d11). With x = 12, d10 = 15 and d11 = 3 this
    // is atan2(3, 3), or 45 degrees.
    case 1: a1 = angle_deg(d11, d10 - x); break;
    case 2: a1 = d5; a2 = block_double(b, 39); break;
    case 3: {
        a1 = d5;
        // The second angle is measured from the first and then folded: a negative one gains a full
        // turn, one above 180 loses half a turn. With d5 = 60 and a direction of 45 it goes from
        // -15 to 345 to 165.
        a2 = angle_deg(d11, d10 - x) - d5;
        if (a2 < 0.0) a2 += 360.0;
        if (a2 > 180.0) a2 -= 180.0;
        break;
    }
    // An unknown mode keeps the defaults 0 and 90 degrees.
    default: break;
    }
    // The pair of angles stands twice in the record, in words 101 and 102 and again in 103 and
    // 104.
    set_float(101, a1);
    set_float(103, a1);
    set_float(102, a2);
    set_float(104, a2);
}

}  // namespace

int32_t MCP_Int(const MemberCheckParams* rec, int word)
{
    // A null record or a word outside the record reads as 0, the same as a word never filled.
    return (rec && word >= 0 && word < MEMBER_CHECK_PARAMS_WORDS) ? rec->w[word] : 0;
}

float MCP_Float(const MemberCheckParams* rec, int word)
{
    float f = 0.0f;
    // Takes the bits of the word as a float and does not convert: a word filled with the integer 5
    // does not read as 5.0.
    if (rec && word >= 0 && word < MEMBER_CHECK_PARAMS_WORDS) std::memcpy(&f, &rec->w[word], sizeof f);
    return f;
}

// ---- Design points -----------------------------------------------------------

int Get_Member_Design_Points(int32_t& member, int32_t&, double* stations, int32_t& capacity)
{
    // Collects the stations by insertion, so the list is ascending and free of near duplicates
    // after each point. The order of the points in the store therefore matters just for which of
    // two close stations is kept: the first.
    DesignDataStore* st = loaded_store();
    if (!st || !stations || capacity <= 0 || st->point_count <= 0 ||
        !Find_BeamBem_Props(st->members, member, nullptr))
        return 0;
    int n = 0;
    for (int32_t p = 0; p < st->point_count; ++p) {
        const Nachweispunkt& pt = st->points[p];
        if (pt.kind != 2 || pt.member != member) continue;
        const double v = pt.values[0];
        int j = 0;
        bool placed = false;
        for (; j < n; ++j) {
            const double d = v - stations[j];
            // With stations 0 and 1, a new 0.5 passes 0, lies below 1 and goes in between. A new
            // 1.0003 is within the tolerance of 1 and is dropped.
            if (d > MERGE_TOLERANCE) continue;
            if (d < -MERGE_TOLERANCE) {
                // The ranges overlap, hence memmove. There is room for one more value because the
                // loop returns as soon as the array is full.
                std::memmove(&stations[j + 1], &stations[j], sizeof(double) * static_cast<size_t>(n - j));
                stations[j] = v;
                ++n;
            }
            placed = true;  // inserted, or a duplicate of stations[j]
            break;
        }
        if (!placed) stations[n++] = v;
        // Stops at a full array, which also means that the remaining points are not looked at.
        if (n >= capacity) return n;
    }
    return n;
}

// Answers yes or no and writes nothing back; `capacity` is just a gate, and a value of 0 or less
// gives 0.
int Has_Member_Kind4_Point(int32_t& member, int32_t&, int32_t&, int32_t& capacity)
{
    DesignDataStore* st = loaded_store();
    if (!st || capacity <= 0) return 0;
    for (int32_t p = 0; p < st->point_count; ++p)
        if (st->points[p].kind == 4 && st->points[p].member == member) return 1;
    return 0;
}

// ---- Design-point table ------------------------------------------------------

int Init_Design_Point_Table()
{
    // Registers a single kind with Get_Member_Check_Params as its callback. The table calls
    // further down pass 1 as their first argument to address it.
    NachweispunktArtDef kind = {1, 1, "NOXA-Staebe", Get_Member_Check_Params, nullptr};
    return Init_Nachweispunkt_Tabellen(1, &kind);
}

int Set_Member_Placement(int32_t& member, int32_t& slot, double& origin, double& scale)
{
    DesignDataStore* st = loaded_store();
    int32_t position = -1;
    // The table is given the position of the member in the store, not its number.
    // Get_Member_Station_Position and Get_Member_Check_Params get it back as the row and look the
    // member up by it.
    if (!st || !Find_BeamBem_Props(st->members, member, &position)) return 0;
    // An origin below -0.5 means "no station", and the marker tells the callback so. The limit is
    // not 0, so that a start of -0.0001 from rounding still counts as a station.
    return Set_Stab_Lage(1, slot, position, &origin, &scale, origin < -0.5 ? &g_no_station_marker : nullptr);
}

int Add_Member_Design_Point(int32_t& slot, int32_t& point, double& station)
{
    // The same convention as in Set_Member_Placement: a station of -1 registers the point with the
    // marker.
    return Add_Stab_Nachweispunkt(1, slot, point, &station, station < -0.5 ? &g_no_station_marker : nullptr);
}

namespace {

// A design thickness above this (m) is no wall: a value typed in mm or cm.
constexpr double kThicknessLimit = 5.0;
// Two thicknesses closer than this (m) are the same (0.3 and 0.30).
constexpr double kThicknessTolerance = 0.0005;
constexpr int32_t kWarnThickness = 5013;
constexpr int32_t kWarnThicknessDiffers = 5014;
constexpr int32_t kWarnLengthDiffers = 5020;
// Two lengths within this fraction are the same (a length rounded to cm in
// the member line of a long shell).
constexpr double kLengthTolerance = 0.01;

}  // namespace

void Check_Member_Thickness(int32_t member, double syst_start, double syst_end, double radius)
{
    DesignDataStore* st = loaded_store();
    const BeamBemProps* m = st ? Find_BeamBem_Props(st->members, member, nullptr) : nullptr;
    // Every member, with design data or without: a thickness typed in mm in
    // "SYST" or in the member line is the same slip for a shell whose
    // combinations are only handed on (its forces come from the analysis of
    // that thickness). A shell without a member line has nothing to compare
    // with (the system extract before this stops on it).
    if (!m) return;
    for (int k = 0; k < 2; ++k) {
        const double t = k == 0 ? m->start_value : m->end_value;
        const double shell = k == 0 ? syst_start : syst_end;
        const char* field = k == 0 ? "am Anfang" : "am Ende";
        const int place = k == 0 ? 6 : 7;   // field of the member line, from 1
        // A radius of 0 switches the curvature test off.
        const bool thick = t > kThicknessLimit, curved = radius > 0.0 && t > radius;
        // This test and the comparison with the shell below are independent. For t = 300, a shell
        // of 0.3 and a radius of 50 there is one warning naming both limits and a second one for
        // the difference.
        if (thick || curved) {
            char why[120];
            if (thick && curved)
                std::snprintf(why, sizeof why, "größer als 5 m und als der Krümmungsradius %.4g m der Schale", radius);
            else if (thick)
                std::snprintf(why, sizeof why, "größer als 5 m");
            else
                std::snprintf(why, sizeof why, "größer als der Krümmungsradius %.4g m der Schale", radius);
            Write_Nachweis_Error(kWarnThickness, NW_ERROR_WARNING,
                                 "Stab %d: Bemessungsdicke %s = %.6g m (Stelle %d der Stabzeile in BEAMBEM_PROPS) ist "
                                 "%s; die Dicke wird in m angegeben.",
                                 m->number, field, t, place, why);
        }
        if (std::fabs(t - shell) > kThicknessTolerance)
            Write_Nachweis_Error(kWarnThicknessDiffers, NW_ERROR_WARNING,
                                 "Stab %d: Bemessungsdicke %s = %.6g m (Stelle %d der Stabzeile in BEAMBEM_PROPS) "
                                 "weicht von der Dicke der Schale in SYST ab (%.6g m).",
                                 m->number, field, t, place, shell);
    }
}

void Check_Member_Length(int32_t member, double meridian)
{
    DesignDataStore* st = loaded_store();
    const BeamBemProps* m = st ? Find_BeamBem_Props(st->members, member, nullptr) : nullptr;
    // Written as a negation so that a NaN is turned away as well. It also keeps the percentage
    // below from dividing by zero.
    if (!m || !(meridian > 0.0)) return;
    // The tolerance grows with the shell: a meridian of 20 m allows 0.2 m. A member length of 19.7
    // m is outside and is reported with 1.5 %.
    if (std::fabs(m->length - meridian) <= kLengthTolerance * meridian) return;
    Write_Nachweis_Error(kWarnLengthDiffers, NW_ERROR_WARNING,
                         "Stab %d: Länge %.6g m (Stelle 5 der Stabzeile in BEAMBEM_PROPS) weicht um %.3g %% von der "
                         "Meridianlänge %.6g m der Schale %d in SYST ab; die Bemessung legt die Stabpunkte nach der "
                         "Länge des Stabes.",
                         m->number, m->length, 100.0 * std::fabs(m->length - meridian) / meridian, meridian,
                         m->number);
}

void Free_Design_Point_Table() { Free_Nachweispunkt_Tabellen(); }

// The answer tells how to read the outputs: 0 for a member number with a position along its group,
// 1000 for a row without a member, 2000 for a slot the table cannot place.
int Get_Member_Station_Position(int32_t& slot, double& station, int32_t& member, double& position)
{
    int32_t row = -1;
    double global = 0.0;
    void* user = nullptr;
    // The caller's slot is one higher than the one the table is asked for.
    if (!Get_Stab_Punktlage(1, slot - 1, &station, &row, &global, &user)) {
        member = -1;
        position = station;
        return 2000;
    }
    DesignDataStore* st = loaded_store();
    const BeamBemProps* m = member_at(st, row);
    if (!m) {
        // Here `member` carries the row and `position` the value from the table, not scaled by a
        // length.
        member = row;
        position = global;
        return 1000;
    }
    member = m->number;
    // The table's value is a fraction of the member length: 0.25 on a member of 8 m that starts at
    // 10 gives 12.
    position = global * m->length + m->group_position;
    return 0;
}

// ---- Load cases --------------------------------------------------------------

int Get_LoadCase_Index(int32_t& number)
{
    DesignDataStore* st = loaded_store();
    Lastfall* lc = st ? Find_Lastfall_Nummer(st->actions, number) : nullptr;
    // A load case has two numbers: header.id is the one looked up here, header.key the running
    // index that the other load-case functions take. 0 means not found.
    return lc ? lc->header.key : 0;
}

int Has_LoadCase(int32_t& index)
{
    DesignDataStore* st = loaded_store();
    return st && Find_Lastfall_Index(st->actions, index) ? 1 : 0;
}

int Get_LoadCase_Number(int32_t& index)
{
    DesignDataStore* st = loaded_store();
    Lastfall* lc = st ? Find_Lastfall_Index(st->actions, index) : nullptr;
    return lc ? lc->header.id : 0;
}

int Get_LoadCase_Name(int32_t& index, char* name, int32_t& len, int field_len)
{
    DesignDataStore* st = loaded_store();
    Lastfall* lc = st ? Find_Lastfall_Index(st->actions, index) : nullptr;
    // An unknown index still gives a blank field and length 1, so the length does not tell whether
    // the load case exists; Has_LoadCase does.
    len = fill_field(lc ? lc->header.name : nullptr, name, field_len);
    return len;
}

// ---- Counts, groups, members -------------------------------------------------

int Get_Design_Data_Counts(int32_t* counts)
{
    DesignDataStore* st = loaded_store();
    if (!st) return 0;
    if (counts) {
        counts[0] = st->member_count;
        counts[1] = st->group_count;
        counts[2] = st->point_count;
        counts[3] = st->ungrouped_count;
    }
    return st->loaded;
}

int Get_Group_Info(int32_t& group, int32_t* info, int32_t&, char* name, int32_t& len, int field_len)
{
    DesignDataStore* st = loaded_store();
    BeamGroup* g = st ? Find_BeamGroup(st->groups, group, nullptr) : nullptr;
    // For an unknown group the outputs keep what the caller had in them.
    if (!g) return 0;
    if (info) {
        info[0] = g->number;
        info[1] = g->kind;
        info[2] = PtrArr_Count(g->members);
    }
    len = fill_field(g->name, name, field_len);
    return 1;
}

int Get_Member_Props(int32_t& member, int32_t* ints, double* reals, char* name, int32_t& len, int field_len)
{
    DesignDataStore* st = loaded_store();
    BeamBemProps* m = st ? Find_BeamBem_Props(st->members, member, nullptr) : nullptr;
    if (!m) return 0;
    if (ints) {
        ints[0] = m->number;
        // -1 marks a member that belongs to no group.
        ints[1] = m->group ? m->group->number : -1;
        ints[2] = m->value2;
        ints[3] = m->value3;
        ints[4] = m->design_kind;
        ints[5] = m->varies;
    }
    if (reals) {
        reals[0] = m->length;
        reals[1] = m->group_position;
        reals[2] = m->start_value;
        reals[3] = m->end_value;
        for (int k = 0; k < 4; ++k) reals[4 + k] = m->reals[k];
    }
    // No name is passed for a member, so the field is filled with blanks and the length is 1.
    len = fill_field(nullptr, name, field_len);
    return 1;
}

int Get_Member_By_Order(int32_t& order)
{
    DesignDataStore* st = loaded_store();
    // The order list has a count of its own and is tested besides the member count, since it may
    // be shorter.
    if (!st || order < 1 || order > st->member_count || order > st->design_order_count) return -1;
    const int32_t position = st->design_order[order - 1];
    // The list holds positions from 0, and the answer counts from 1: an entry of 4 gives 5. This
    // is a position in the store, not a member number.
    return position >= 0 ? position + 1 : -1;
}

// ---- Member parameter record -------------------------------------------------

int32_t Member_Steel_Options(const BeamBemProps* m)
{
    const BeamBemParamBlock& b = m->params;
    int32_t option = 0;
    if (block_int(b, 1) != 0) option += 4;
    if (block_int(b, 2) != 0) option += 8;
    // Decides where the von Mises option comes from: entry 6 for versions above 1.95, otherwise
    // entry 3 along with 0x10. The two cases exclude each other, which matters because the bits
    // are added and a second addition would carry into another bit.
    const bool new_version = Get_Design_Data_Store()->version > 1.95f;
    if (block_int(b, 3) != 0) {
        option += 0x10;
        if (!new_version) option += STEEL_OPTION_VON_MISES;
    }
    if (new_version && block_int(b, 6) != 0) option += STEEL_OPTION_VON_MISES;
    return option;
}

// Answers the record size in bytes on each path. Without a member `out` is not written. The
// station s runs as a fraction from the start (0) to the end (1) of the member.
int Build_Member_Check_Params(const BeamBemProps* m, MemberCheckParams** out, double s)
{
    if (!m) return MEMBER_CHECK_PARAMS_BYTES;
    const DesignDataStore* st = Get_Design_Data_Store();
    const bool same = m == g_last && g_last_read == st->read_count;
    // The record can be reused at the same station, or at another one when neither the section
    // value nor the angles change along the member.
    if (same && (s == g_last_station || (m->varies == 0 && !angles_follow_station(m)))) {
        if (out) *out = &g_rec;
        return MEMBER_CHECK_PARAMS_BYTES;
    }
    if (!same) {
        // A new member starts from zeros, so no words of the previous one remain. For the same
        // member at another station the copied parameters stay, and just the station-dependent
        // words are written again.
        std::memset(&g_rec, 0, sizeof g_rec);
        // Stays -1 for a design kind other than 1 and 2.
        g_rec.w[0] = -1;
        g_rec.w[4] = m->varies;
    }
    g_rec.w[3] = 5;
    // Linear between the two ends and scaled by 100: 0.2 at the start and 0.4 at the end give 0.25
    // at s = 0.25, stored as 25.
    set_float(100, ((1.0 - s) * m->start_value + s * m->end_value) * 100.0);
    const BeamBemParamBlock& b = m->params;
    if (m->design_kind == 1) {
        g_rec.w[0] = 2;
        if (!same) {
            g_rec.w[10] = block_int(b, 0);
            g_rec.w[11] = Member_Steel_Options(m);
        }
    } else if (m->design_kind == 2) {
        g_rec.w[0] = 3;
        if (!same) {
            // The integers fill words 10 to 86 and the reals words 110 to 219. Both ranges keep
            // clear of words 100 to 104, which hold the section value and the angles.
            for (int k = 0; k < 77; ++k) g_rec.w[10 + k] = block_int(b, k);
            for (int k = 0; k < 110; ++k) set_float(110 + k, block_double(b, k));
        }
        set_angles(m, s);
    }
    g_last = m;
    g_last_read = st->read_count;
    // The key is updated together with the record; a build that left it out would let the next
    // call reuse the wrong station.
    g_last_station = s;
    if (out) *out = &g_rec;
    return MEMBER_CHECK_PARAMS_BYTES;
}

int Get_Member_Check_Params(int32_t, int32_t row, const float* station, void** out1, void** out2, void** out3,
                            void* user)
{
    // The three parts lead into the shared record, so their contents hold until the next build.
    if (out1) *out1 = &g_rec.w[0];
    if (out2) *out2 = &g_rec.w[100];
    if (out3) *out3 = &g_rec.w[230];
    if (user == &g_no_station_marker) {
        // The record is about to be cleared, so it no longer belongs to the last member. Without
        // this, the next call for that member could take the empty record for a finished one.
        g_last = nullptr;
        std::memset(&g_rec, 0, sizeof g_rec);
        g_rec.w[0] = -1;
        g_rec.w[3] = 5;
        return 1;
    }
    const DesignDataStore* st = Get_Design_Data_Store();
    const BeamBemProps* m = member_at(st, row);
    // A missing station pointer counts as the start of the member.
    if (m) Build_Member_Check_Params(m, nullptr, station ? *station : 0.0);
    return 1;
}

void Copy_Member_Check_Params(int32_t& member, double& station, void* target)
{
    if (!target) return;
    DesignDataStore* st = loaded_store();
    BeamBemProps* m = st ? Find_BeamBem_Props(st->members, member, nullptr) : nullptr;
    if (!m) {
        // An unknown member gives zeros throughout, so word 0 is 0 here and not the -1 of a point
        // without a station.
        std::memset(target, 0, MEMBER_CHECK_PARAMS_BYTES);
        return;
    }
    MemberCheckParams* rec = nullptr;
    Build_Member_Check_Params(m, &rec, station);
    // The caller gets a copy of its own, which later builds do not change.
    std::memcpy(target, rec, MEMBER_CHECK_PARAMS_BYTES);
}

// Clearing the key along with the record makes the next build start from nothing, whatever member
// it is for.
void Reset_Design_Bridge()
{
    std::memset(&g_rec, 0, sizeof g_rec);
    g_last = nullptr;
    g_last_read = -1;
    g_last_station = -1.0;
}
