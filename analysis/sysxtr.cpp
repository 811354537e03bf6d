// SYSXTR: the system extract syst.xtr and the system viewer file syst.rvw,
// with the nearest-station search STNEAR for the design points.
#include "analysis/sysxtr.h"

#include "analysis/element.h"
#include "analysis/extract.h"
#include "analysis/filehnd.h"
#include "analysis/qvxtr.h"
#include "analysis/rvwfile.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kBridgeError = 5100;

// The design points of the member being written (module state of STNEAR).
struct CurrentPoints {
    const double *points = nullptr;
    int32_t *nearest = nullptr;
    double *best = nullptr;
    int32_t n = 0;
};
// The pointers lead into vectors local to SYSXTR, so they hold only while its member loop runs.
// The default n = 0 makes the short form of STNEAR do nothing outside that loop.
CurrentPoints g_cur;

// Little-endian byte image of the parts of syst.xtr behind the header.
struct Bytes {
    std::vector<unsigned char> b;
    void i32(int32_t v)
    {
        const uint32_t u = uint32_t(v);
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    }
    void f32(double v)
    {
        const float f = static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<unsigned char>(u >> (8 * k)));
    }
};

// Called twice by SYSXTR: with zeros to reserve the first 16 bytes, and at the end with the
// counts. Once ok is false the short circuit skips both seek and write, so an earlier failure is
// kept.
void write_header(int slot, const int32_t *w, bool &ok)
{
    Bytes h;
    for (int k = 0; k < 4; ++k)
        h.i32(w[k]);
    ok = ok && Seek_File_Handle(slot, 0, 0) == 0 && Write_File_Handle(slot, h.b.data(), 16) == 16;
}

// Name field of the bridge as text (its length clamped to the field).
std::string_view field_text(const char *field, int32_t len, int size)
{
    // A length outside 1..size gives a single blank, not a cut name, so the viewer line always
    // holds a character between its name marks.
    if (len < 1 || len > size)
        return std::string_view(" ", 1);
    return std::string_view(field, size_t(len));
}

} // namespace

void STNEAR(const int32_t &station, const double &s, const double *points, int32_t *nearest,
            double *best, const int32_t &n)
{
    for (int32_t i = 0; i < n; ++i) {
        const double d = std::fabs(points[i] - s);
        // The test for a negative index comes first, so the first station is taken whatever best
        // holds. Example: for a point at 0.3 and stations 0, 1, 2 at 0, 0.25 and 0.5 the distances
        // are 0.3, 0.05 and 0.2, and station 1 stays.
        if (nearest[i] < 0 || best[i] > d) {
            nearest[i] = station;
            best[i] = d;
        }
    }
}

void STNEAR(const int32_t &station, const double &s)
{
    STNEAR(station, s, g_cur.points, g_cur.nearest, g_cur.best, g_cur.n);
}

void SYSXTR()
{
    // 1. Counts of the design data; the members must be the shells.
    int32_t counts[4] = {0, 0, 0, 0};
    if (Get_Design_Data_Counts(counts) == 0)
        Xtr_Stop(kBridgeError, {}, "Die Bemessungsdaten (BEAMBEM_PROPS) sind nicht geladen.");
    const std::vector<int32_t> order = Xtr_Design_Order(kBridgeError);
    const int32_t design_points = counts[2] > 0 ? counts[2] : 0;
    const int32_t nn = Xtr_Node_Count();

    // 2. Both files.
    const std::string xname = Xtr_Job_File("syst.xtr");
    const std::string rname = Xtr_Job_File("syst.rvw");
    Delete_File(xname.c_str());
    const int slot = Create_File_Handle(xname.c_str());
    if (slot < 0)
        Xtr_File_Error("SYSXTR", xname, 0);
    bool ok = true;
    const int32_t zeros[4] = {0, 0, 0, 0};
    write_header(slot, zeros, ok);
    RvwFile v;
    if (!v.open(rname)) {
        Close_File_Handle(slot);
        Xtr_File_Error("SYSXTR", rname, 0);
    }
    // A value the file cannot hold (a member length that single precision
    // makes 0 divides the section values by 0) stops the run (5121).
    v.guard(true);
    v.line("RESVIEWR 200");
    v.name("NOXA2DView");
    v.name(" ");
    v.name(" ");
    v.ints({(long long)nn + counts[1] + counts[3]});

    // 3. Design points of the members: stations, best distances, nearest.
    std::vector<double> pts(size_t(design_points) + 1, 0.0);
    std::vector<double> best(size_t(design_points) + 1, 1e30);
    std::vector<int32_t> nearest(size_t(design_points) + 1, -1);
    int32_t taken = 0;

    // 4. Nodes of the viewer file.
    for (int32_t l = 0; l < nn; ++l) {
        const double r = Xtr_Node_R(l), z = Xtr_Node_Z(l);
        const double sz = Xtr_Node_Support(l, 0), sr = Xtr_Node_Support(l, 1),
                     sb = Xtr_Node_Support(l, 2);
        const bool constraint = sz != 0.0 || sr != 0.0 || sb != 0.0;
        v.name(constraint ? "NOXA2DConstraintNode" : "NOXA2DNode");
        v.fields("", {Xtr_Node_Number(l), l, r, 0.0, z});
        v.text(" 0");
        v.text(" 0 0 0 0");
        if (constraint) {
            // Node supports are totals over the ring and go to the viewer per unit of
            // circumference: at r = 5 the divisor is 31.416, so 314.16 becomes 10. On the axis the
            // factor is 0, which avoids the division and writes zeros.
            const double ring = 2.0 * kPi * r;
            const double f = ring != 0.0 ? 1.0 / ring : 0.0;
            v.fields("1 ", {sr * f, 0.0, sz * f, 0.0, sb * f, 0.0});
        }
    }

    // 5. Members in design order with their stations.
    Bytes body;
    // Runs on across members and is never reset. A member of n elements takes n + 1 stations:
    // members of 20 and 10 elements get 0..20 and 21..31.
    int32_t station = 0;
    int32_t written = 0;              // elements written so far (rows of syst.rvw)
    int32_t previous_group = INT32_MIN;
    for (int32_t pos : order) {
        const XtrShell sh = Xtr_Shell(pos);
        const int32_t nel = sh.elements();
        // A shell without elements is skipped before anything is written or counted, so it takes
        // no station, no design points and does not change the current group.
        if (nel == 0)
            continue;
        int32_t m = sh.number;
        int32_t ints[6] = {0, 0, 0, 0, 0, 0};
        double reals[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        char name[100];
        int32_t len = 0;
        const std::string no_line = "Stab " + std::to_string(m) + ": keine Stabzeile in BEAMBEM_PROPS.";
        if (Get_Member_Props(m, ints, reals, name, len, int(sizeof name)) == 0)
            Xtr_Stop(kBridgeError, {m}, no_line);
        const int32_t group = ints[1];
        // A heading is written at each change of group, so the order 1, 1, 2, 1 gives three. A
        // group below 1 gets no heading but is still remembered as the previous one.
        if (group != previous_group && group >= 1) {
            int32_t g = group, info[3] = {0, 0, 0}, unused = 0;
            char gname[100];
            int32_t glen = 0;
            if (Get_Group_Info(g, info, unused, gname, glen, int(sizeof gname)) == 0)
                Xtr_Stop(kBridgeError, {m, group},
                         "Stab " + std::to_string(m) + " gehört zu Gruppe " + std::to_string(group) +
                             ", die GROUPS nicht enthält.");
            v.name(info[1] == 2 ? "NOXA2DBeamGroup" : "NOXA2DBeamFreeGroup");
            v.fmt("(a,i5,a)", {"\xAE", group, "\xAF"});
            v.name(field_text(gname, glen, int(sizeof gname)));
            v.ints({info[2]});
            if (Get_Member_Props(m, ints, reals, name, len, int(sizeof name)) == 0)
                Xtr_Stop(kBridgeError, {m}, no_line);
        }
        previous_group = group;
        // Design points of the member, at most as many as are left.
        int32_t unused = 0, capacity = design_points - taken;
        int32_t got = 0;
        if (capacity > 0) {
            got = Get_Member_Design_Points(m, unused, pts.data() + taken, capacity);
            // A count outside the capacity is treated as no points, so the slices below stay
            // inside the vectors.
            if (got < 0 || got > capacity)
                got = 0;
        }
        for (int32_t i = taken; i < taken + got; ++i) {
            nearest[size_t(i)] = -1;
            best[size_t(i)] = 1e30;
        }
        // Must be set before taken advances: the slices start at this member's first point, while
        // the vectors go on collecting the points of all members.
        g_cur = {pts.data() + taken, nearest.data() + taken, best.data() + taken, got};
        taken += got;

        const int32_t value2 = ints[2], value3 = ints[3], kind = ints[4];
        const double length = reals[0], gpos = reals[1];
        // With length 0 the factor is 0 and the interpolations below return their start values.
        const double fl = length != 0.0 ? 1.0 / length : 0.0;
        // Linear between the values at both ends: 0.3 and 0.5 over a length of 5 give 0.3 + 2.5 *
        // 0.2 * 0.2 = 0.4 at s = 2.5.
        auto p1 = [&](double s) { return reals[2] + s * fl * (reals[3] - reals[2]); };
        auto p2 = [&](double s) { return reals[4] + s * fl * (reals[5] - reals[4]); };
        auto p3 = [&](double s) { return reals[6] + s * fl * (reals[7] - reals[6]); };
        v.name("NOXA2DBeam");
        v.fmt("(a,i5,a)", {"\xAE", m, "\xAF"});
        v.name(std::string_view(sh.name, sizeof sh.name));
        v.ints({value2, value3, 0, kind, -1, 0});
        v.fmt("(20e13.5)", {reals[0], reals[1], reals[2], reals[3], reals[4], reals[5], reals[6], reals[7]});
        v.ints({nel});

        double s = 0.0;
        body.i32(-m);
        body.f32(gpos);
        // The distance goes in without gpos, because design points are measured from the member's
        // start; only the abscissa in the file is shifted.
        STNEAR(station, s);
        ++station;
        for (int32_t e = sh.first, k = 1; e <= sh.last; ++e, ++k) {
            const double *w = Xtr_Read_Element(e);
            const double *geo = w + kElGeometry - 1;   // z_a, r_a, z_b, r_b
            const double sa = s;
            const bool first = e == sh.first, last = e == sh.last;
            v.ints({k});
            // Two rows per element, one for each end. The first number runs through the whole
            // file, the second restarts per member: the third element of a member that follows 10
            // elements has rows 25 and 26, locally 5 and 6.
            v.fields("",
                  {2 * written + 1, 2 * k - 1, geo[1], 0.0, geo[0], sa + gpos, first ? value2 : -1,
                   p1(sa), 1.0, p2(sa), p3(sa)});
            // Advanced between the two rows: the row above uses the start sa, while the station
            // and the row below use the element's end.
            s += w[kElLength - 1];
            body.i32(last ? -m : m);
            body.f32(s + gpos);
            STNEAR(station, s);
            ++station;
            v.fields("",
                  {2 * written + 2, 2 * k, geo[3], 0.0, geo[2], s + gpos, last ? value3 : -1, p1(s), 1.0,
                   p2(s), p3(s)});
            ++written;
        }
    }
    // Drops the pointers before the vectors they lead into go out of scope.
    g_cur = CurrentPoints{};

    // 6. Design points: nearest station and running number.
    body.i32(taken);
    for (int32_t i = 0; i < taken; ++i) {
        // Never -1 here: each member offers its start station to its points before any element is
        // read.
        body.i32(nearest[size_t(i)]);
        body.i32(i + 1);
    }
    // 7. Nodes and the nodes named by a design point of kind 4.
    std::vector<int32_t> kind4;
    for (int32_t l = 0; l < nn; ++l) {
        body.i32(Xtr_Node_Number(l));
        body.f32(Xtr_Node_R(l));
        body.f32(Xtr_Node_Z(l));
        // The file order is r, z, rotation, whereas support index 0 is z and 1 is r.
        body.f32(Xtr_Node_Support(l, 1));
        body.f32(Xtr_Node_Support(l, 0));
        body.f32(Xtr_Node_Support(l, 2));
        int32_t number = Xtr_Node_Number(l), u1 = 0, u2 = 0, cap = 1;
        if (Has_Member_Kind4_Point(number, u1, u2, cap) > 0)
            kind4.push_back(l);
    }
    body.i32(int32_t(kind4.size()));
    for (size_t q = 0; q < kind4.size(); ++q) {
        body.i32(kind4[q]);
        body.i32(int32_t(q) + 1);
    }
    // 8. Body, then the header with the counts.
    ok = ok && Seek_File_Handle(slot, 16, 0) == 16
        && Write_File_Handle(slot, body.b.data(), int64_t(body.b.size())) == int64_t(body.b.size());
    // The station count is known only now, which is why the header is rewritten last.
    const int32_t head[4] = {counts[0], station, nn, nn};
    write_header(slot, head, ok);
    // Closed even after a failed write, and a failing close also counts as a failure of the
    // extract.
    if (Close_File_Handle(slot) != 0)
        ok = false;
    if (!ok) {
        v.close();
        Xtr_File_Error("SYSXTR", xname, 0);
    }
    v.ints({nn});
    if (!v.close())
        Xtr_File_Error("SYSXTR", rname, 0);
    // 9. The empty load-case extracts.
    const int32_t stations = station;
    XTRHDR(stations, nn);
}
