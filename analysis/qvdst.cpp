// The tables of the structural system beside the work array, the reader of
// block "KOOR" and the element generation of a shell, shared by the topology
// (QVBOP) and the system input (QV05).
#include "analysis/qvdst.h"

#include "analysis/blockline.h"
#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/qv05.h"
#include "design/codedfields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

SystemTables g_tables;

// Node table entry p (3 reals: Z, X, 0.0).
double *node_at(int32_t p) { return WA_RP(FELD(30) + 3 * p); }

void append_node(int32_t &nodes, int32_t capacity, double z, double x)
{
    if (nodes >= capacity) {
        // The pre-run sized the node table for every node the divisions can
        // generate; this only guards the tables behind it.
        int v[2] = {nodes + 1, capacity};
        FEHREC_I5_4I12(9996, v, 2);
        int e = 9996;
        FEHLE(e);
        return;
    }
    double *w = node_at(nodes);
    w[0] = z;
    w[1] = x;
    w[2] = 0.0;
    ++nodes;
}

// Index of the node table for the matching of generated points: the
// positions sorted by Z and by X, so that the candidates of a point are the
// nodes in a band of the smaller of both; among them the exact test picks the
// first position, as a search of the whole table in order would. Nodes with
// coordinates that are no finite numbers are kept apart and always tested.
struct NodeIndex {
    int32_t count = 0; // positions 0..count-1 are indexed
    std::vector<std::pair<double, int32_t>> byz, byx;
    std::vector<int32_t> odd;
    void reset()
    {
        count = 0;
        byz.clear();
        byx.clear();
        odd.clear();
    }
    void add(int32_t p)
    {
        const double *w = node_at(p);
        if (std::isfinite(w[0]) && std::isfinite(w[1])) {
            const std::pair<double, int32_t> kz(w[0], p), kx(w[1], p);
            byz.insert(std::upper_bound(byz.begin(), byz.end(), kz), kz);
            byx.insert(std::upper_bound(byx.begin(), byx.end(), kx), kx);
        } else {
            odd.push_back(p);
        }
        ++count;
    }
};
NodeIndex g_index;

bool within(int32_t p, double z, double x, double tol)
{
    const double *w = node_at(p);
    return std::fabs(w[1] - x) <= tol && std::fabs(w[0] - z) <= tol;
}

using Band = std::pair<std::vector<std::pair<double, int32_t>>::const_iterator,
                       std::vector<std::pair<double, int32_t>>::const_iterator>;

// Entries whose key lies in [v - tol, v + tol], widened a little so that no
// node that passes the exact test is left out by the rounding of the bounds.
Band band(const std::vector<std::pair<double, int32_t>> &v, double c, double tol)
{
    const double wide = tol + 1e-12 * (std::fabs(c) + tol);
    auto lo = std::lower_bound(v.begin(), v.end(), std::pair<double, int32_t>(c - wide, INT32_MIN));
    auto hi = std::upper_bound(lo, v.end(), std::pair<double, int32_t>(c + wide, INT32_MAX));
    return Band(lo, hi);
}

} // namespace

int32_t SYS_Match_Node(int32_t nodes, double z, double x, double tol)
{
    if (g_index.count > nodes)
        g_index.reset();
    while (g_index.count < nodes)
        g_index.add(g_index.count);
    if (!(std::isfinite(z) && std::isfinite(x) && std::isfinite(tol)) || tol < 0.0) {
        for (int32_t p = 0; p < nodes; ++p)
            if (within(p, z, x, tol))
                return p;
        return -1;
    }
    int32_t best = -1;
    const Band bz = band(g_index.byz, z, tol), bx = band(g_index.byx, x, tol);
    const Band &b = (bz.second - bz.first) <= (bx.second - bx.first) ? bz : bx;
    for (auto it = b.first; it != b.second; ++it)
        if ((best < 0 || it->second < best) && within(it->second, z, x, tol))
            best = it->second;
    for (int32_t p : g_index.odd)
        if ((best < 0 || p < best) && within(p, z, x, tol))
            best = p;
    return best;
}

void SYS_Match_Reset() { g_index.reset(); }

SystemTables &System_Tables() { return g_tables; }

void System_Tables_Reset()
{
    for (auto &s : g_tables.shell) {
        std::memset(s.name, ' ', sizeof s.name);
        s.first_element = s.last_element = s.second_node = s.last_but_one_node = 0;
    }
    g_tables.nodes.clear();
    g_tables.loaded_cases.clear();
    g_tables.shells.clear();
}

int32_t Node_Number(int32_t p) { return WA_I(GLOB(37) + p); }
int32_t Node_New(int32_t p) { return WA_I(GLOB(38) + p); }
int32_t Node_Old(int32_t k) { return WA_I(GLOB(38) + FELD(41) + k); }
int32_t Shell_Number(int32_t s) { return WA_I(GLOB(37) - s); }
double Node_Z(int32_t p) { return node_at(p)[0]; }
double Node_X(int32_t p) { return node_at(p)[1]; }

void SYS_Count_Error(const char *key, int32_t found, int32_t announced, const char *what)
{
    int v[3] = {kErrAllgCount, found, announced};
    FEHREC_3I7(v, 3);
    char text[120];
    int len = std::snprintf(text, sizeof text, "Block %.4s enthält %d %s, Block ALLG kündigt %d %s an.", key,
                            (int)found, what, (int)announced, what);
    if (len < 0)
        len = 0;
    if (len >= (int)sizeof text)
        len = (int)sizeof text - 1;
    FEHTXT(text, len);
    int e = kErrAllgCount;
    FEHLE(e);
}

namespace {

// A node outside any physical range stops the run before anything is built
// on it: error 1515 with the node number, and the value on a #TX line.
void coordinate_error(int n, double z, double x)
{
    int v[2] = {kErrCoordinateRange, n};
    FEHREC_3I7(v, 2);
    const bool radius = !(std::fabs(x) <= kCoordinateLimit);
    char text[200];
    const int len = std::snprintf(text, sizeof text,
                                  "Knoten %d: %s = %g m liegt außerhalb jedes physikalischen Bereichs (Betrag "
                                  "höchstens %g m).",
                                  n, radius ? "Radius r" : "Koordinate z", radius ? x : z, kCoordinateLimit);
    FEHTXT(text, len < 0 ? 0 : (len < (int)sizeof text ? len : (int)sizeof text - 1));
    int e = kErrCoordinateRange;
    FEHLE(e);
}

// A node number given twice in "KOOR": the lookup of the number would find
// only the first line, and the node the count misses would be named later as
// unknown. Error 1505 with the number, and a #TX line naming both lines.
void doubled_node(int n, long first_line, const std::string &first_text)
{
    int v[2] = {1505, n};
    FEHREC_3I7(v, 2);
    const std::string text = "Block KOOR: Knoten " + std::to_string(n) + " steht zweimal: Zeile " +
                             std::to_string(first_line) + " \"" + first_text + "\" und Zeile " +
                             std::to_string(BLK_Last_Line_Number()) + " \"" + BLK_Last_Line_Text() +
                             "\"; jede Knotennummer nur einmal.";
    FEHTXT(text.data(), (int)text.size());
    int e = 1505;
    FEHLE(e);
}

} // namespace

int32_t SYS_Read_Koor(bool store_numbers)
{
    int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, mandatory = 1;
    IPRET(unit, unit2, result, mandatory, "KOOR", 4);
    SYS_Match_Reset();
    const int32_t allg = GLOB(17);
    int32_t count = 0, highest = 0;
    int n = 0;
    double z = 0.0, x = 0.0, dz = 0.0, dx = 0.0;
    std::unordered_map<int, std::pair<long, std::string>> seen;
    // dz and dr are 0 until a line gives them.
    static const char *const kNames[] = {"Knotennummer", "z", "r", "dz", "dr"};
    BlkFields fields{"irrrr", kNames, 3u << 3};
    while (BLK_List_Line("KOOR", "irrrr", [&](fio::Reader &r) { r.i(n).r(z).r(x).r(dz).r(dx); }, &fields) == 0 &&
           n >= 0) {
        if (!(std::fabs(z) <= kCoordinateLimit && std::fabs(x) <= kCoordinateLimit))
            coordinate_error(n, z, x);
        if (store_numbers) {
            const auto first = seen.emplace(n, std::make_pair(BLK_Last_Line_Number(), BLK_Last_Line_Text()));
            if (!first.second)
                doubled_node(n, first.first->second.first, first.first->second.second);
        }
        if (count < allg) {
            double *w = node_at(count);
            w[0] = z;
            w[1] = x;
            w[2] = 0.0;
            if (store_numbers)
                WA_I(GLOB(37) + count) = n;
            if (count == 0 || n > highest)
                highest = n;
        }
        ++count;
        z += dz;
        x += dx;
    }
    if (count != allg)
        SYS_Count_Error("KOOR", count, allg, "Knoten");
    return highest;
}

int SYS_Read_Division(DivisionLine &d)
{
    int given = 3;
    const int ios = BLK_List_Line("SYST", "iirrr", [&](fio::Reader &r) {
        r.i(d.kind).i(d.n).r(d.a).r(d.b).r(d.c);
        given = r.given();
    });
    if (ios == 0) {
        d.line = BLK_Last_Line_Number();
        d.given = given;
        d.text = BLK_Last_Line_Text();
    }
    // A division line gives its kind, count and length: cut short it would
    // repeat the line before without a word.
    if (ios == 0 && d.kind >= 0 && given < 3)
        BLK_Line_Error("SYST", "die Teilungszeile gibt nicht Art, Anzahl und Länge (kind n a)");
    // A kind beyond the known ones would divide straight without a word.
    const CodedField &kind = Coded_Field("syst.division");
    if (ios == 0 && d.kind >= 0 && !Coded_Value_Allowed(kind, d.kind))
        BLK_Line_Error("SYST", (Coded_Outside_Text(kind, d.kind) + " (eine negative Art beendet die Teilung)").c_str());
    return ios;
}

bool SYS_Read_Shell(ShellInput &in)
{
    if (BLKLIN("SYST", [&](fio::Reader &r) { r.i(in.number).a(in.name, kShellNameLen); }, &in.head) != 0)
        return false;
    if (BLKLIN("SYST", [&](fio::Reader &r) {
            r.i(in.start).i(in.end).r(in.ta).r(in.te).r(in.alpha).r(in.kua).r(in.kue).r(in.kwa).r(in.kwe);
        }, &in.geometry) != 0)
        return false;
    if (BLKLIN("SYST", [&](fio::Reader &r) { r.r(in.nu).r(in.e); }, &in.material) != 0)
        return false;
    in.lines.clear();
    DivisionLine d;
    while (SYS_Read_Division(d) == 0 && d.kind >= 0)
        in.lines.push_back(d);
    return true;
}

void SYS_Chord(int32_t start, int32_t end, ShellChord &ch)
{
    ch.start = start;
    ch.end = end;
    ch.zs = Node_Z(start);
    ch.xs = Node_X(start);
    ch.ze = Node_Z(end);
    ch.xe = Node_X(end);
    ch.dx = ch.xe - ch.xs;
    ch.dz = ch.ze - ch.zs;
    ch.length = std::sqrt(ch.dx * ch.dx + ch.dz * ch.dz);
    STDRW(ch.dx, ch.dz, ch.angle);
    if (ch.length > 0.0) {
        ch.cs = ch.dx / ch.length;
        ch.sn = ch.dz / ch.length;
    } else {
        ch.cs = 1.0;
        ch.sn = 0.0;
    }
}

bool SYS_Generate(const ShellChord &ch, const std::vector<DivisionLine> &lines_in, int32_t &nodes,
                  int32_t capacity, int32_t numbers_offset, std::vector<GeneratedElement> &out)
{
    out.clear();
    // Weight sum of the shell; a shell without division lines is one element
    // over its whole chord.
    std::vector<DivisionLine> lines;
    double S = 0.0;
    for (const DivisionLine &d : lines_in)
        if (d.n > 0) {
            lines.push_back(d);
            S += std::fabs(d.a) * d.n;
        }
    if (lines.empty()) {
        DivisionLine d;
        d.kind = 0;
        d.n = 1;
        d.a = ch.length;
        lines.push_back(d);
    }
    int32_t pa = ch.start;
    double pz = ch.zs, px = ch.xs;
    double t = 0.0; // weight fraction done so far
    for (const DivisionLine &d : lines) {
        int32_t kind = d.kind;
        if (kind == 1 || kind == 2)
            kind = 0;
        // Arc about (b, c): the steps turn the point about the centre so that
        // the steps of the whole shell, in the ratio of their weights, sum up
        // to the angle from the start node to the end node (the shorter way;
        // a half circle goes round the side of the larger radius X, and
        // clockwise in (Z, X) when both sides are alike); the distance from
        // the centre goes linearly from that of the start node to that of the
        // end node. A centre on one of the end nodes gives no angle: the line
        // is divided straight.
        double theta = 0.0, drho = 0.0;
        bool arc = false;
        if (kind == 3) {
            const double sz = ch.zs - d.b, sx = ch.xs - d.c;
            const double ez = ch.ze - d.b, ex = ch.xe - d.c;
            const double rs = std::sqrt(sz * sz + sx * sx), re = std::sqrt(ez * ez + ex * ex);
            if (rs > 0.0 && re > 0.0) {
                arc = true;
                const double cross = sz * ex - sx * ez, dot = sz * ez + sx * ex;
                if (cross == 0.0 && dot < 0.0)
                    theta = sz > 0.0 ? M_PI : -M_PI; // mid-point X = c + rho cos(start angle) for +pi
                else
                    theta = std::atan2(cross, dot);
                drho = re - rs;
            }
        }
        const double frac = S != 0.0 ? std::fabs(d.a) / S : 0.0;
        for (int32_t i = 0; i < d.n; ++i) {
            GeneratedElement el;
            double qz, qx, tol;
            if (arc) {
                const double vz = pz - d.b, vx = px - d.c;
                const double rho = std::sqrt(vz * vz + vx * vx) + drho * frac;
                const double ang = std::atan2(vx, vz) + theta * frac;
                qz = d.b + rho * std::cos(ang);
                qx = d.c + rho * std::sin(ang);
                tol = 0.00001;
                el.xi = t + 0.5 * frac;
            } else {
                const double step = S != 0.0 ? std::fabs(d.a) * ch.length / S : std::fabs(d.a);
                qz = pz + step * ch.sn;
                qx = px + step * ch.cs;
                tol = 0.1 * step;
                const double mz = 0.5 * (pz + qz) - ch.zs, mx = 0.5 * (px + qx) - ch.xs;
                el.xi = ch.length > 0.0 ? std::sqrt(mz * mz + mx * mx) / ch.length : 0.0;
            }
            t += frac;
            int32_t q = SYS_Match_Node(nodes, qz, qx, tol);
            if (q < 0) {
                q = nodes;
                append_node(nodes, capacity, qz, qx);
                if (numbers_offset != kNoNodeNumbers) {
                    const int64_t number = (int64_t)numbers_offset + q + 1;
                    WA_I(GLOB(37) + q) = (int32_t)std::min<int64_t>(number, INT32_MAX);
                }
            }
            qz = Node_Z(q);
            qx = Node_X(q);
            el.pa = pa;
            el.pb = q;
            el.za = pz;
            el.xa = px;
            el.zb = qz;
            el.xb = qx;
            el.arc = arc;
            double angle = 0.0;
            STDRW(el.xb - el.xa, el.zb - el.za, angle);
            out.push_back(el);
            pa = q;
            pz = qz;
            px = qx;
        }
    }
    return pa == ch.end;
}

void SYS_Note_Equation(int32_t equation)
{
    if (equation < 1 || equation > 3 * FELD(41))
        return;
    const int32_t k = (equation - 1) / 3;
    static const char *const direction[3] = {"z", "r", "Verdrehung"};
    const int32_t number = Node_Number(Node_Old(k));
    char text[600];
    const std::string short_elements = QV05_Short_Element_Note();
    int len = std::snprintf(text, sizeof text,
                            "Gleichung %d: Knoten %d, Richtung %s: das System ist hier nicht gehalten "
                            "(fehlt ein Lager?%s).",
                            (int)equation, (int)number, direction[(equation - 1) % 3], short_elements.c_str());
    if (len < 0)
        len = 0;
    if (len >= (int)sizeof text)
        len = (int)sizeof text - 1;
    FEHTXT(text, len);
}

void SYS_Warn_1503(int32_t s, int32_t end)
{
    int e = -1503;
    FEHLE(e);
    int v[3] = {-1503, s, end + 1};
    FEHREC_3I7(v, 3);
}
