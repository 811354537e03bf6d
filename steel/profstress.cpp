// Internal forces moved and turned between reference points and axes, the
// stresses at the stress points of the last profile, and the classification
// of its plate parts by their c/t ratios (EN 1993-1-1 Table 5.2, DIN 18800,
// EN 1999-1-1 Table 6.2).
#include "steel/profsect.h"

#include "steel/profil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

ProfilePointStresses g_stresses;

// Turns a pair (a, b) by c, s: a' = a c + b s, b' = b c - a s.
void turn(double& a, double& b, double c, double s)
{
    const double x = a * c + b * s, y = b * c - a * s;
    a = x;
    b = y;
}

// EN 1999-1-1 Table 6.2: beta_1/eps, beta_2/eps, beta_3/eps by buckling
// class (A, B), welds (without, with) and part (outstand, internal).
constexpr double kAluBeta[2][2][2][3] = {
    {{{3.0, 4.5, 6.0}, {11.0, 16.0, 22.0}},     // class A, without welds
     {{2.5, 4.0, 5.0}, {9.0, 13.0, 18.0}}},     // class A, with welds
    {{{3.5, 4.5, 5.0}, {13.0, 16.5, 18.0}},     // class B, without welds
     {{3.0, 3.5, 4.0}, {10.0, 13.5, 15.0}}},    // class B, with welds
};

// ---- Plates of a welded section ----------------------------------------------------------------
//
// The centre-line model takes a welded I with its web from flange axis to
// flange axis and without the flanges' own second moments: its stiffness
// exceeds that of the plates by up to a few per cent, and its stresses at
// the outer faces fall below the real section's. The plates are the walls
// as rectangles, each end that meets another wall lengthened by half that
// wall's thickness (so corners are filled), and their union is taken by
// inclusion and exclusion of the overlaps at the joints.

constexpr int kPolyMax = 40;
struct Poly {
    int n = 0;
    double y[kPolyMax], z[kPolyMax];
};
struct Moments {
    double A = 0.0, Sy = 0.0, Sz = 0.0, Iyy = 0.0, Izz = 0.0, Iyz = 0.0;   // ∫1, ∫y, ∫z, ∫y², ∫z², ∫yz
};

// Area moments of a simple polygon (either orientation).
Moments moments_of(const Poly& p)
{
    Moments m;
    for (int i = 0; i < p.n; ++i) {
        const int j = (i + 1) % p.n;
        const double y1 = p.y[i], z1 = p.z[i], y2 = p.y[j], z2 = p.z[j];
        const double c = y1 * z2 - y2 * z1;
        m.A += c / 2.0;
        m.Sy += (y1 + y2) * c / 6.0;
        m.Sz += (z1 + z2) * c / 6.0;
        m.Iyy += (y1 * y1 + y1 * y2 + y2 * y2) * c / 12.0;
        m.Izz += (z1 * z1 + z1 * z2 + z2 * z2) * c / 12.0;
        m.Iyz += (y1 * z2 + 2.0 * y1 * z1 + 2.0 * y2 * z2 + y2 * z1) * c / 24.0;
    }
    if (m.A < 0.0) {
        m.A = -m.A;
        m.Sy = -m.Sy;
        m.Sz = -m.Sz;
        m.Iyy = -m.Iyy;
        m.Izz = -m.Izz;
        m.Iyz = -m.Iyz;
    }
    return m;
}

// The part of the convex polygon in where side(y, z) >= 0, side linear.
template <class Side>
Poly clip_half(const Poly& in, Side side)
{
    Poly out;
    for (int i = 0; i < in.n; ++i) {
        const int j = (i + 1) % in.n;
        const double si = side(in.y[i], in.z[i]), sj = side(in.y[j], in.z[j]);
        if (si >= 0.0 && out.n < kPolyMax) {
            out.y[out.n] = in.y[i];
            out.z[out.n++] = in.z[i];
        }
        if (((si >= 0.0) != (sj >= 0.0)) && out.n < kPolyMax) {
            const double r = si / (si - sj);
            out.y[out.n] = in.y[i] + r * (in.y[j] - in.y[i]);
            out.z[out.n++] = in.z[i] + r * (in.z[j] - in.z[i]);
        }
    }
    return out;
}

// The part of the convex polygon a inside the convex, counter-clockwise
// polygon b.
Poly clip(const Poly& a, const Poly& b)
{
    Poly out = a;
    for (int e = 0; e < b.n && out.n > 0; ++e) {
        const double ay = b.y[e], az = b.z[e], by = b.y[(e + 1) % b.n], bz = b.z[(e + 1) % b.n];
        out = clip_half(out, [&](double y, double z) { return (by - ay) * (z - az) - (bz - az) * (y - ay); });
    }
    return out;
}

// The walls of the last profile: its centre lines as the profile line list
// of the section record holds them, t the line's thickness. Line i of the
// list is line i of the stress points; in the centre-line model its points
// lie on the wall, in the outline model on the outline (a web's centre
// chain there runs to the flanges' outer faces), so geometry is read from
// the walls and only the stresses from the points.
struct Wall {
    double y1, z1, y2, z2, t;
};
int profile_walls(Wall* w)
{
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const DwqbSectionRecord& rec = Get_DWQB_Model().section;
    const int n = std::min({P.n_lines, rec.n_saved_lines, DWQB_PROFILE_LINES});
    if (n <= 0 || P.n_points < 33 * n)
        return 0;
    for (int i = 0; i < n; ++i) {
        const int a = rec.saved_line_start[i], b = rec.saved_line_end[i];
        if (a < 0 || b < 0 || a >= rec.n_saved_nodes || b >= rec.n_saved_nodes)
            return 0;
        // As the centre-line stress points take them: start + (end - start) k / 10.
        const double y1 = rec.saved_node_y[a], z1 = rec.saved_node_z[a];
        const double Dy = rec.saved_node_y[b] - y1, Dz = rec.saved_node_z[b] - z1;
        w[i] = {y1, z1, y1 + Dy * 10 / 10.0, z1 + Dz * 10 / 10.0, rec.saved_line_t[i]};
    }
    return n;
}

// Station k (0 ... 10) of a wall, where its stress points of that station
// belong.
void wall_station(const Wall& w, int k, double* y, double* z)
{
    *y = w.y1 + (w.y2 - w.y1) * k / 10.0;
    *z = w.z1 + (w.z2 - w.z1) * k / 10.0;
}

// The place on the walls of stress point p (its line's station); false for
// a point outside the walls.
bool wall_point(const Wall* w, int n, int p, double* y, double* z)
{
    if (p < 0 || p >= 33 * n)
        return false;
    wall_station(w[p / 33], (p % 33) / 3, y, z);
    return true;
}

bool same_point(double y1, double z1, double y2, double z2) { return std::hypot(y1 - y2, z1 - z2) < 1e-4; }

// A wall walked from the point (y, z) at one of its ends: its start and end
// in that sense, its length and its unit direction (0, 0 for a wall of no
// length).
struct WalkedWall {
    double ys, zs, ye, ze, L, ly, lz;
};
WalkedWall walked(const Wall& a, double y, double z)
{
    const bool at_start = same_point(a.y1, a.z1, y, z);
    WalkedWall r{};
    r.ys = at_start ? a.y1 : a.y2;
    r.zs = at_start ? a.z1 : a.z2;
    r.ye = at_start ? a.y2 : a.y1;
    r.ze = at_start ? a.z2 : a.z1;
    r.L = std::hypot(r.ye - r.ys, r.ze - r.zs);
    r.ly = r.L > 0.0 ? (r.ye - r.ys) / r.L : 0.0;
    r.lz = r.L > 0.0 ? (r.ze - r.zs) / r.L : 0.0;
    return r;
}

// Largest thickness of the walls other than skip that end at (y, z); with a
// direction (uy, uz), each wall's thickness times min(1, 2 sin phi), phi
// its angle to that direction: a wall 30° and more from it counts whole, a
// wall along it (a continuation, sin phi = 0) not at all, and in between
// the share grows with sin phi, so that a clear length cut by half the
// joined thickness is continuous in the angle at which the plates meet.
// The thickness the wall a adds to a joint (its share seen in that
// direction; 0 for a wall of no length seen in a direction).
double joined_share(const Wall& a, double uy, double uz)
{
    double share = 1.0;
    if (uy != 0.0 || uz != 0.0) {
        const double dy = a.y2 - a.y1, dz = a.z2 - a.z1, L = std::hypot(dy, dz);
        if (L <= 0.0)
            return 0.0;
        share = std::min(1.0, 2.0 * std::fabs(uy * dz - uz * dy) / L);
    }
    return a.t * share;
}
double joined_thickness(const Wall* w, int n, int skip, double y, double z, double uy = 0.0, double uz = 0.0)
{
    double t = 0.0;
    for (int k = 0; k < n; ++k) {
        if (k == skip)
            continue;
        const bool at = same_point(w[k].y1, w[k].z1, y, z) || same_point(w[k].y2, w[k].z2, y, z);
        if (at)
            t = std::max(t, joined_share(w[k], uy, uz));
    }
    return t;
}

// The walls of the last profile and, at each end of each wall, the other
// walls that end at that point (the same test as joined_thickness): made
// once while a classification goes over every part of a section, whose
// ends are ends of walls, so that a part costs the walls at its ends and
// not every wall of the section (a run of n chains has n (n - 1) / 2
// pieces). Outside a classification the walls are read anew at each use.
struct WallIndex {
    bool active = false;
    int n = 0;
    Wall w[DWQB_PROFILE_LINES];
    int first[DWQB_PROFILE_LINES][2], count[DWQB_PROFILE_LINES][2];
    std::vector<int> at;
};
WallIndex g_walls;

void build_wall_index()
{
    WallIndex& x = g_walls;
    x.active = false;
    x.n = profile_walls(x.w);
    x.at.clear();
    struct End {
        double y, z;
        int k;
    };
    std::vector<End> ends;
    ends.reserve(2 * size_t(std::max(0, x.n)));
    for (int k = 0; k < x.n; ++k) {
        if (!std::isfinite(x.w[k].y1) || !std::isfinite(x.w[k].z1) || !std::isfinite(x.w[k].y2) ||
            !std::isfinite(x.w[k].z2))
            return;
        ends.push_back({x.w[k].y1, x.w[k].z1, k});
        ends.push_back({x.w[k].y2, x.w[k].z2, k});
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.y < b.y; });
    std::vector<int> found;
    for (int i = 0; i < x.n; ++i)
        for (int e = 0; e < 2; ++e) {
            const double y = e ? x.w[i].y2 : x.w[i].y1, z = e ? x.w[i].z2 : x.w[i].z1;
            // Points within 1e-4 of it lie within 1e-4 in y: looked for
            // within twice that, then tested as joined_thickness tests.
            auto it = std::lower_bound(ends.begin(), ends.end(), y - 2e-4,
                                       [](const End& a, double v) { return a.y < v; });
            found.clear();
            for (; it != ends.end() && it->y <= y + 2e-4; ++it)
                if (it->k != i && same_point(it->y, it->z, y, z))
                    found.push_back(it->k);
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            x.first[i][e] = int(x.at.size());
            x.count[i][e] = int(found.size());
            x.at.insert(x.at.end(), found.begin(), found.end());
        }
    x.active = x.n > 0;
}

// Keeps the index while a classification runs.
struct WallIndexScope {
    WallIndexScope() { build_wall_index(); }
    ~WallIndexScope() { g_walls.active = false; }
    WallIndexScope(const WallIndexScope&) = delete;
    WallIndexScope& operator=(const WallIndexScope&) = delete;
};

// The walls of the last profile: the index's while it is kept, else read
// into scratch.
int current_walls(Wall* scratch, const Wall** w)
{
    if (g_walls.active) {
        *w = g_walls.w;
        return g_walls.n;
    }
    *w = scratch;
    return profile_walls(scratch);
}

// joined_thickness at the stress point p of the walls w (n of them), at
// (y, z), the point's place, without p's own wall: from the index where p
// lies at an end of its wall.
double joined_at_point(const Wall* w, int n, int p, double y, double z, double uy, double uz)
{
    const int i = p / 33, station = (p % 33) / 3;
    if (g_walls.active && w == g_walls.w && p >= 0 && i < n && (station == 0 || station == 10)) {
        const int e = station == 0 ? 0 : 1;
        double t = 0.0;
        for (int k = 0; k < g_walls.count[i][e]; ++k)
            t = std::max(t, joined_share(w[g_walls.at[size_t(g_walls.first[i][e] + k)]], uy, uz));
        return t;
    }
    return joined_thickness(w, n, i, y, z, uy, uz);
}

// The plate section applies to welded and built-up shapes built from their
// dimensions (parametric types 1-6, 8-10, 13, 14); rolled profiles carry
// their table values, tubes (chords above the ring's stresses) and closed
// forms their own. The outline analysis has the plates' normal stresses of
// its own, but the shear flow of the centre lines.
bool plate_shapes()
{
    const int k = Get_Last_Profile_Request().kind;
    return (k >= 1 && k <= 6) || (k >= 8 && k <= 10) || k == 13 || k == 14;
}
bool outline_analysis()
{
    return (Get_DWQB_Model().section.flags & Flag_Outline_Analysis) || Get_DWQB_Extended_Section();
}

// The plates of the last profile as rectangles (counter-clockwise), each
// end that meets another wall lengthened by half that wall's thickness;
// *total the sum of their areas. 0 without walls or with a degenerate one.
int plate_rectangles(Poly* R, double* total)
{
    static Wall w[DWQB_PROFILE_LINES];
    const int n = profile_walls(w);
    if (n <= 0)
        return 0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const Wall& a = w[i];
        const double dy = a.y2 - a.y1, dz = a.z2 - a.z1, L = std::hypot(dy, dz);
        if (!(L > 0.0) || !(a.t > 0.0))
            return 0;
        const double uy = dy / L, uz = dz / L, ny = -uz * a.t / 2.0, nz = uy * a.t / 2.0;
        const double e1 = joined_thickness(w, n, i, a.y1, a.z1) / 2.0, e2 = joined_thickness(w, n, i, a.y2, a.z2) / 2.0;
        const double sy = a.y1 - e1 * uy, sz = a.z1 - e1 * uz, ey = a.y2 + e2 * uy, ez = a.z2 + e2 * uz;
        Poly& p = R[i];
        p.n = 4;
        // Counter-clockwise: start - n, end - n, end + n, start + n.
        p.y[0] = sy - ny; p.z[0] = sz - nz;
        p.y[1] = ey - ny; p.z[1] = ez - nz;
        p.y[2] = ey + ny; p.z[2] = ez + nz;
        p.y[3] = sy + ny; p.z[3] = sz + nz;
        if (moments_of(p).A <= 0.0)
            return 0;
        // moments_of turns the orientation; the clip needs it counter-clockwise.
        double c = 0.0;
        for (int k = 0; k < 4; ++k)
            c += p.y[k] * p.z[(k + 1) % 4] - p.y[(k + 1) % 4] * p.z[k];
        if (c < 0.0) {
            std::swap(p.y[1], p.y[3]);
            std::swap(p.z[1], p.z[3]);
        }
        sum += (L + e1 + e2) * a.t;
    }
    *total = sum;
    return n;
}

// The union of the plates as signed convex pieces: the plates (+1), their
// pairwise overlaps (-1), the overlaps of three (+1) and so on, so that a
// sum over the pieces of a quantity that adds over areas (area, first
// moment, area beyond a line) is that of the union.
struct SignedPoly {
    double sign;
    Poly p;
};
constexpr int kPlatePiecesMax = 8 * DWQB_PROFILE_LINES;
struct PlatePieces {
    int n = 0;
    double A = 0.0;   // area of the union
    bool overflow = false;
    SignedPoly piece[kPlatePiecesMax];
};

void collect_overlaps(const Poly* R, int n, const Poly& cur, int last, double sign, double eps, PlatePieces& out,
                      int depth)
{
    if (depth > 8)
        return;
    for (int j = last + 1; j < n; ++j) {
        const Poly x = clip(cur, R[j]);
        if (x.n < 3 || moments_of(x).A <= eps)
            continue;
        if (out.n >= kPlatePiecesMax) {
            out.overflow = true;
            return;
        }
        out.piece[out.n++] = {sign, x};
        collect_overlaps(R, n, x, j, -sign, eps, out, depth + 1);
    }
}

// The plate pieces of the last profile (rebuilt on each call); null without
// plates.
const PlatePieces* plate_pieces()
{
    static PlatePieces pieces;
    static Poly R[DWQB_PROFILE_LINES];
    pieces.n = 0;
    pieces.A = 0.0;
    pieces.overflow = false;
    double total = 0.0;
    const int n = plate_rectangles(R, &total);
    if (n <= 0)
        return nullptr;
    const double eps = 1e-9 * total;
    for (int i = 0; i < n && !pieces.overflow; ++i) {
        if (pieces.n >= kPlatePiecesMax) {
            pieces.overflow = true;
            break;
        }
        pieces.piece[pieces.n++] = {1.0, R[i]};
        collect_overlaps(R, n, R[i], i, -1.0, eps, pieces, 1);
    }
    for (int k = 0; k < pieces.n; ++k)
        pieces.A += pieces.piece[k].sign * moments_of(pieces.piece[k].p).A;
    if (pieces.overflow || !(pieces.A > 0.0))
        pieces.n = 0;
    return pieces.n > 0 ? &pieces : nullptr;
}

// Area moments of the plates of the last profile; false without walls.
bool plate_moments(Moments& sum)
{
    const PlatePieces* P = plate_pieces();
    if (!P)
        return false;
    sum = Moments{};
    for (int k = 0; k < P->n; ++k) {
        const Moments m = moments_of(P->piece[k].p);
        const double g = P->piece[k].sign;
        sum.A += g * m.A;
        sum.Sy += g * m.Sy;
        sum.Sz += g * m.Sz;
        sum.Iyy += g * m.Iyy;
        sum.Izz += g * m.Izz;
        sum.Iyz += g * m.Iyz;
    }
    return sum.A > 0.0;
}

// The part of the convex polygon a where d_y y + d_z z >= s.
Poly clip_beyond(const Poly& a, double dy, double dz, double s)
{
    return clip_half(a, [&](double y, double z) { return dy * y + dz * z - s; });
}

// Area and first moment (of d_y y + d_z z) of the plates beyond the line
// d_y y + d_z z = s.
void plates_beyond(const PlatePieces& P, double dy, double dz, double s, double* A, double* S)
{
    double a = 0.0, m = 0.0;
    for (int k = 0; k < P.n; ++k) {
        const Poly x = clip_beyond(P.piece[k].p, dy, dz, s);
        if (x.n < 3)
            continue;
        const Moments mo = moments_of(x);
        a += P.piece[k].sign * mo.A;
        m += P.piece[k].sign * (dy * mo.Sy + dz * mo.Sz);
    }
    *A = a;
    if (S)
        *S = m;
}

// Range of d_y y + d_z z over the plates.
void plates_range(const PlatePieces& P, double dy, double dz, double* lo, double* hi)
{
    bool first = true;
    for (int k = 0; k < P.n; ++k)
        for (int i = 0; i < P.piece[k].p.n; ++i) {
            const double p = dy * P.piece[k].p.y[i] + dz * P.piece[k].p.z[i];
            *lo = first ? p : std::min(*lo, p);
            *hi = first ? p : std::max(*hi, p);
            first = false;
        }
}

// The line d_y y + d_z z = s beyond which the plates have the area A_c
// (0 < A_c < A), by bisection.
double plates_split(const PlatePieces& P, double dy, double dz, double A_c)
{
    double lo = 0.0, hi = 0.0;
    plates_range(P, dy, dz, &lo, &hi);
    double s_lo = lo, s_hi = hi;
    for (int it = 0; it < 200 && s_hi - s_lo > 1e-12 * (1.0 + std::fabs(hi) + std::fabs(lo)); ++it) {
        const double mid = 0.5 * (s_lo + s_hi);
        double a = 0.0;
        plates_beyond(P, dy, dz, mid, &a, nullptr);
        if (a > A_c)
            s_lo = mid;
        else
            s_hi = mid;
    }
    return 0.5 * (s_lo + s_hi);
}

// A row of the part table: the plate chain of row j, (level 1) the plate
// of a folded chain or (level 2) the run of chains that row j's line leads:
// its kind, c/t of its model lengths, the stress points at its ends, the
// shares cut at them as in tension and its thickness (a chain of several
// lines its mean thickness, the line's own where they agree). False for no
// such part.
struct PartRow {
    int type;
    double c_t;
    int p[2];
    double cut[2];
    double t;
};
constexpr int kPartChain = 0, kPartPlate = 1, kPartRun = 2;
bool part_row(int j, int level, PartRow* out)
{
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    if (j < 0 || j >= R.n || j >= DWQB_PROFILE_LINES)
        return false;
    const DwqbSectionRecord& rec = Get_DWQB_Model().section;
    const double t_line = j < rec.n_saved_lines ? rec.saved_line_t[j] : 0.0;   // the thickness of its wall
    PartRow r{};
    if (level == kPartPlate) {
        r.type = R.plate_type[j];
        r.c_t = R.plate_c_t[j];
        r.p[0] = R.plate_points[j][0];
        r.p[1] = R.plate_points[j][1];
        r.t = R.plate_t[j];
    } else if (level == kPartRun) {
        r.type = R.run_type[j];
        r.c_t = R.run_c_t[j];
        r.p[0] = R.run_points[j][0];
        r.p[1] = R.run_points[j][1];
        r.cut[0] = R.run_cuts[j][0];
        r.cut[1] = R.run_cuts[j][1];
        r.t = R.run_t[j];
    } else {
        r.type = R.chain_type[j];
        r.c_t = R.c_t[j];
        r.p[0] = R.chain_points[j][0];
        r.p[1] = R.chain_points[j][1];
        r.cut[0] = R.chain_cuts[j][0];
        r.cut[1] = R.chain_cuts[j][1];
        r.t = r.p[0] / 33 == r.p[1] / 33 ? t_line : R.chain_t[j];
    }
    if (std::fabs(r.t - t_line) <= 1e-12 * t_line)
        r.t = t_line;
    *out = r;
    return r.type != -2;
}

// How far the clear width c of EN 1993-1-1 Table 5.2 (and of DIN 18800-1
// and EN 1999-1-1) lies inside the ends of a row of the part table: the
// chain of the model runs to the axes of the plates it joins, so each
// supported end that is not cut as in tension loses half the joined plate's
// thickness and, for a rolled profile, the root radius. cut[0], cut[1] in
// cm at the start and the end, *L the chain's length; false when the row
// has no such geometry (then no cut).
bool clear_cuts(const PartRow& row, double cut[2], double* L_out, double* t_out)
{
    cut[0] = cut[1] = 0.0;
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    static Wall scratch[DWQB_PROFILE_LINES];
    const Wall* w = nullptr;
    const int n = current_walls(scratch, &w);
    const int p0 = row.p[0], p1 = row.p[1];
    if (n <= 0 || p0 < 0 || p1 < 0 || p0 >= P.n_points || p1 >= P.n_points || !(row.t > 0.0))
        return false;
    double y[2], z[2];
    if (!wall_point(w, n, p0, &y[0], &z[0]) || !wall_point(w, n, p1, &y[1], &z[1]))
        return false;
    const double L = std::hypot(y[1] - y[0], z[1] - z[0]);
    if (!(L > 0.0))
        return false;
    const double uy = (y[1] - y[0]) / L, uz = (z[1] - z[0]) / L;
    const ProfileSectionRequest& q = Get_Last_Profile_Request();
    const double r = q.kind == 0 && q.named >= 1 ? std::max(0.0, double(q.values[25])) : 0.0;
    for (int e = 0; e < 2; ++e) {
        if (row.cut[e] != 0.0)
            continue;
        // The part's own line at that end is no joined plate (a bent
        // chain's end line lies across its chord).
        const double t_j = joined_at_point(w, n, row.p[e], y[e], z[e], uy, uz);
        if (t_j > 0.0)
            cut[e] = t_j / 2.0 + r;
    }
    *L_out = L;
    *t_out = row.t;
    return true;
}

// Shear stresses of the real plates (EN 1993-1-1 6.2.6(4): tau = V S / (I
// t) of the section as built): the model's shear stress from V along y
// (dir 0) or z (dir 1) is that of its centre lines, V S_m / (I_m t). Each
// point gets the factor (S_p / I_p) / (S_m / I_m): on a web (a wall within
// 30° of the shear force) S of the part beyond the cut normal to the force
// through the point, of the centre lines and of the plates (the cut held
// inside the plate's clear length); elsewhere S is the same in both (the
// plate's own area at its own axis) and the factor I_m / I_p. (p_c, I_p):
// the plates' centroid coordinate and second moment in that direction.
void plate_shear_factors(int dir, double p_c, double I_p, double* fac, int n_points)
{
    static Wall w[DWQB_PROFILE_LINES];
    const int n = profile_walls(w);
    for (int p = 0; p < n_points; ++p)
        fac[p] = 1.0;
    const PlatePieces* PP = plate_pieces();
    const DwqbStressPoints& SP = Get_DWQB_Stress_Points();
    const bool outline = outline_analysis();
    if (n <= 0 || !PP || !(I_p > 0.0))
        return;
    auto coord = [dir](double y, double z) { return dir == 0 ? y : z; };
    // Centre lines: area, centroid and second moment.
    double A = 0.0, S = 0.0;
    for (int i = 0; i < n; ++i) {
        const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
        A += L * w[i].t;
        S += L * w[i].t * 0.5 * (coord(w[i].y1, w[i].z1) + coord(w[i].y2, w[i].z2));
    }
    if (!(A > 0.0))
        return;
    const double m_c = S / A;
    double I_m = 0.0;
    for (int i = 0; i < n; ++i) {
        const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
        const double a = coord(w[i].y1, w[i].z1) - m_c, b = coord(w[i].y2, w[i].z2) - m_c;
        I_m += L * w[i].t * (a * a + a * b + b * b) / 3.0;
    }
    if (!(I_m > 0.0))
        return;
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < n; ++i)
        for (const double q : {coord(w[i].y1, w[i].z1), coord(w[i].y2, w[i].z2)}) {
            lo = i == 0 ? q : std::min(lo, q);
            hi = i == 0 ? q : std::max(hi, q);
        }
    const double tol = 1e-9 * (1.0 + hi - lo);
    // First moment about m_c of the centre lines on the outer side of the
    // level c (away from the centroid), walls on the level counted there.
    auto S_lines = [&](double c, double side) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
            const double a = side * coord(w[i].y1, w[i].z1), b = side * coord(w[i].y2, w[i].z2);
            const double cc = side * c - tol;
            double u0 = 0.0, u1 = 1.0;   // share of the wall at or beyond the level
            if (std::fabs(b - a) <= tol) {
                if (a < cc)
                    continue;
            } else {
                const double u = (cc - a) / (b - a);
                if (b > a)
                    u0 = std::clamp(u, 0.0, 1.0);
                else
                    u1 = std::clamp(u, 0.0, 1.0);
            }
            if (u1 <= u0)
                continue;
            const double m = side * (a + (b - a) * 0.5 * (u0 + u1));   // mean coordinate of the share
            sum += L * w[i].t * (u1 - u0) * (m - m_c);
        }
        return sum;
    };
    const double ratio_I = I_m / I_p;
    const int lines = std::min(n, n_points / 33);
    for (int i = 0; i < lines; ++i) {
        const double dy = w[i].y2 - w[i].y1, dz = w[i].z2 - w[i].z1, L = std::hypot(dy, dz);
        const double along = L > 0.0 ? std::fabs(dir == 0 ? dy : dz) / L : 0.0;
        const bool web = along >= 0.8660254037844386;
        // Clear length of a web: its ends inside the joined plates' faces.
        double c_lo = 0.0, c_hi = 0.0;
        if (web) {
            const double a = coord(w[i].y1, w[i].z1), b = coord(w[i].y2, w[i].z2);
            const double uy = dy / L, uz = dz / L;
            const double e1 = joined_thickness(w, n, i, w[i].y1, w[i].z1, uy, uz) / 2.0 * along;
            const double e2 = joined_thickness(w, n, i, w[i].y2, w[i].z2, uy, uz) / 2.0 * along;
            c_lo = a < b ? a + e1 : b + e2;
            c_hi = a < b ? b - e2 : a - e1;
        }
        for (int k = 0; k < 33; ++k) {
            const int p = 33 * i + k;
            fac[p] = ratio_I;
            if (!web)
                continue;
            // The model's shear stress of a station is that of the centre
            // line's station (also where the outline moves the point).
            double sy = 0.0, sz = 0.0;
            wall_station(w[i], k / 3, &sy, &sz);
            const double c = coord(sy, sz);
            const double side = c >= m_c ? 1.0 : -1.0;
            const double S_m = S_lines(c, side);
            if (!(std::fabs(S_m) > 1e-12 * A * (1.0 + hi - lo)))
                continue;
            double c_p = c_hi > c_lo ? std::clamp(c, c_lo, c_hi) : c;
            if (outline && c_hi > c_lo) {
                // The outline model runs a web's points from the joined
                // plates' outer faces: tau of the plates at the point's own
                // level. Beyond the clear web end the point lies in the
                // joined plate, whose whole width carries the shear (V S / (I
                // b), at most t_w / b of the web's value; 0 at the free face):
                // the web's shear stress does not act there. The inner
                // corners at the clear web end keep the web's tau.
                const double own = coord(SP.y[p], SP.z[p]), tol_c = 1e-6 * (1.0 + hi - lo);
                if (own > c_hi + tol_c || own < c_lo - tol_c) {
                    fac[p] = 0.0;
                    continue;
                }
                c_p = std::clamp(own, c_lo, c_hi);
            }
            double A_b = 0.0, S_b = 0.0;
            plates_beyond(*PP, dir == 0 ? side : 0.0, dir == 0 ? 0.0 : side, side * c_p, &A_b, &S_b);
            const double S_p = side * S_b - p_c * A_b;
            fac[p] = (S_p / I_p) / (S_m / I_m);
        }
    }
}

// c/t of a row of the part table with c the clear width; never below 0.
double clear_ct(const PartRow& row)
{
    const double ct = std::max(0.0, row.c_t);
    double cut[2], L = 0.0, t = 0.0;
    if (!clear_cuts(row, cut, &L, &t))
        return ct;
    return std::max(0.0, ct - (cut[0] + cut[1]) / t);
}

}  // namespace

int Transform_Section_Forces(double, double y_a, double z_a, double omega_a, double angle, double y1, double z1,
                             double y2, double z2, double& N, double& Vy, double& Vz, double& T1, double& My,
                             double& Mz, double& T2, double& B)
{
    (void)T1;
    const double dy1 = y1 - y_a, dz1 = z1 - z_a, dy2 = y2 - y_a, dz2 = z2 - z_a;
    const double c = std::cos(angle), s = std::sin(angle);
    const double Vy0 = Vy, Vz0 = Vz, My0 = My, Mz0 = Mz;
    T2 = T2 + Vy0 * dz2 - Vz0 * dy2;
    B = B + omega_a * N - dy2 * My0 - dz2 * Mz0;
    double my = My0 - dz1 * N, mz = Mz0 + dy1 * N;
    turn(my, mz, c, s);
    My = my;
    Mz = mz;
    turn(Vy, Vz, c, s);
    return 0;
}

int Transform_Section_Forces_Back(double, double y_a, double z_a, double omega_a, double angle, double y1,
                                  double z1, double y2, double z2, double& N, double& Vy, double& Vz, double& T1,
                                  double& My, double& Mz, double& T2, double& B)
{
    (void)T1;
    const double dy1 = y1 - y_a, dz1 = z1 - z_a, dy2 = y2 - y_a, dz2 = z2 - z_a;
    const double c = std::cos(angle), s = std::sin(angle);
    turn(Vy, Vz, c, -s);
    turn(My, Mz, c, -s);
    My += dz1 * N;
    Mz -= dy1 * N;
    T2 = T2 - Vy * dz2 + Vz * dy2;
    B = B - omega_a * N + dz2 * Mz + dy2 * My;
    return 0;
}

int Reduce_Section_Forces(double& N, double& Vy, double& Vz, double& T1, double& My, double& Mz, double& T2,
                          double& B, double angle, int variant)
{
    const double c = std::cos(angle), s = std::sin(angle);
    switch (variant) {
    case 1: case 3: case 4:
        break;
    case 2:
        turn(Vy, Vz, c, s);
        turn(My, Mz, c, s);
        break;
    case 5: case 6: case 7:
        Vz = std::hypot(Vy, Vz);
        Vy = 0.0;
        T1 = std::fabs(T1);
        if (variant == 6)
            turn(My, Mz, c, s);
        if (variant == 7) {
            My = std::hypot(My, Mz);
            Mz = 0.0;
        }
        break;
    default:
        N = Vy = Vz = T1 = My = Mz = T2 = B = 0.0;
        break;
    }
    return 1;
}

const ProfilePointStresses& Get_Profile_Point_Stresses() { return g_stresses; }

int Calc_Profile_Point_Stresses(double N, double Vy, double Vz, double T1, double My, double Mz, double T2,
                                double B)
{
    ProfilePointStresses& R = g_stresses;
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const int n = std::min(P.n_points, DWQB_PROFILE_LINES * 33);
    R.n_points = std::max(n, 0);
    for (int i = 0; i < 3; ++i) {
        R.min[i] = R.max[i] = R.abs_max[i] = 0.0;
        R.min_point[i] = R.max_point[i] = R.abs_point[i] = 0;
    }
    R.grad_y = R.grad_z = R.sigma_N = 0.0;
    R.plate_values = 0;
    if (n <= 0)
        return 0;

    int variant = Get_Profile_Variant();
    // A flat plate has no stiffness across it but its thickness: restrained
    // to the plane of the given axes, or taken as bent about axes of its own
    // numbered by their nearness to y, it would carry a tilted plate's moment
    // by the plate's width or drop it. The forces about the section's y and z
    // bend it about its own principal axes in any direction.
    if (Get_DWQB_Model().centre.flat && (variant == 1 || variant == 3 || variant == 4))
        variant = 2;
    const double c = P.cos_a, s = P.sin_a;
    if (variant == 4) {
        if (std::fabs(P.alpha) > 0.001) {
            const DwqbSectionValues& v = Get_DWQB_Model().section.values;
            const double k = v.I_y != 0.0 ? -v.I_yz / v.I_y : 0.0;
            const double my = My, vz = Vz;
            My = my * (c + k * s);
            Mz = my * (k * c - s);
            Vz = vz * (c + k * s);
            Vy = vz * (s - k * c);
        }
    } else if (variant == 2) {
        turn(My, Mz, c, s);
        turn(Vy, Vz, c, s);
    } else {
        // The angle of variant 6 is the stored principal angle.
        Reduce_Section_Forces(N, Vy, Vz, T1, My, Mz, T2, B, std::atan2(s, c), variant);
    }

    // Normal stress of the plates: sigma = N / A + a zeta' + b eta' with
    // (eta', zeta') the model's principal directions through the plates'
    // centroid, a and b from the plates' second moments in those directions
    // (M_1 = a I_zz + b I_yz, -M_2 = a I_yz + b I_yy); the bimoment as in
    // the model.
    Moments pm;
    const bool plate_values = plate_shapes() && plate_moments(pm);
    const bool plates = plate_values && !outline_analysis();
    double y0 = 0.0, z0 = 0.0, a = 0.0, b = 0.0, A_pl = 0.0;
    if (plates) {
        A_pl = pm.A;
        y0 = pm.Sy / pm.A;
        z0 = pm.Sz / pm.A;
        const double Iyy = pm.Iyy - pm.A * y0 * y0, Izz = pm.Izz - pm.A * z0 * z0, Iyz = pm.Iyz - pm.A * y0 * z0;
        const double I_zz = c * c * Izz - 2.0 * c * s * Iyz + s * s * Iyy;   // ∫zeta'²
        const double I_ee = c * c * Iyy + 2.0 * c * s * Iyz + s * s * Izz;   // ∫eta'²
        const double I_ez = (c * c - s * s) * Iyz + c * s * (Izz - Iyy);     // ∫eta' zeta'
        const double det = I_zz * I_ee - I_ez * I_ez;
        if (det > 0.0) {
            a = (My * I_ee + Mz * I_ez) / det;
            b = (-Mz * I_zz - My * I_ez) / det;
        }
        R.grad_y = -a * s + b * c;
        R.grad_z = a * c + b * s;
    } else {
        const DwqbSectionValues& v = Get_DWQB_Model().section.values;
        const double a1 = v.I_1 != 0.0 ? My / v.I_1 : 0.0, b2 = v.I_2 != 0.0 ? -Mz / v.I_2 : 0.0;
        R.grad_y = -a1 * s + b2 * c;
        R.grad_z = a1 * c + b2 * s;
    }
    R.plate_values = plates ? 1 : 0;
    R.sigma_N = plates ? N / A_pl : N * P.s_N[0];
    // Shear stresses of the plates where the axes are not turned (the
    // model's V_y, V_z then act along y and z).
    static double fac_y[DWQB_PROFILE_LINES * 33], fac_z[DWQB_PROFILE_LINES * 33];
    const bool plate_shear = plate_values && std::fabs(s) < 1e-12 && (Vy != 0.0 || Vz != 0.0);
    if (plate_shear) {
        const double yp = pm.Sy / pm.A, zp = pm.Sz / pm.A;
        if (Vy != 0.0)
            plate_shear_factors(0, yp, pm.Iyy - pm.A * yp * yp, fac_y, n);
        if (Vz != 0.0)
            plate_shear_factors(1, zp, pm.Izz - pm.A * zp * zp, fac_z, n);
    }
    for (int p = 0; p < n; ++p) {
        double sg = N * P.s_N[p] + My * P.s_1[p] + Mz * P.s_2[p] + B * P.s_B[p];
        if (plates) {
            const double dy = P.y[p] - y0, dz = P.z[p] - z0;
            sg = N / A_pl + a * (c * dz - s * dy) + b * (c * dy + s * dz) + B * P.s_B[p];
        }
        double tu = T1 * P.tau_T[p] + T2 * P.tau_Tw[p];
        if (plate_shear)
            tu += (Vy != 0.0 ? Vy * P.tau_V1[p] * fac_y[p] : 0.0) + (Vz != 0.0 ? Vz * P.tau_V2[p] * fac_z[p] : 0.0);
        else
            tu += Vy * P.tau_V1[p] + Vz * P.tau_V2[p];
        R.sigma[p] = sg;
        R.tau[p] = tu;
        R.sigma_v[p] = std::sqrt(sg * sg + 3.0 * tu * tu);
    }
    const double* q[3] = {R.sigma, R.tau, R.sigma_v};
    for (int i = 0; i < 3; ++i) {
        R.min[i] = R.max[i] = q[i][0];
        for (int p = 1; p < n; ++p) {
            if (q[i][p] < R.min[i]) {
                R.min[i] = q[i][p];
                R.min_point[i] = p;
            } else if (q[i][p] > R.max[i]) {
                R.max[i] = q[i][p];
                R.max_point[i] = p;
            }
        }
        const bool low = std::fabs(R.min[i]) > std::fabs(R.max[i]);
        R.abs_max[i] = low ? std::fabs(R.min[i]) : std::fabs(R.max[i]);
        R.abs_point[i] = low ? R.min_point[i] : R.max_point[i];
    }
    return 0;
}

int Calc_Profile_Point_Stresses_7(double N, double Vy, double Vz, double T1, double My, double Mz, double B)
{
    return Calc_Profile_Point_Stresses(N, Vy, Vz, T1, My, Mz, 0.0, B);
}

// ---- Classification -----------------------------------------------------------------------

namespace {

// The stresses (N/mm²) at the ends of the clear width of a row of the part
// table.
void part_stresses(const PartRow& row, double* sigma_start, double* sigma_end)
{
    const ProfilePointStresses& S = g_stresses;
    auto sigma_at = [&](int p) { return p >= 0 && p < S.n_points ? 10.0 * S.sigma[p] : 0.0; };
    const double s1 = sigma_at(row.p[0]), s2 = sigma_at(row.p[1]);
    double g = row.cut[0], h = row.cut[1];
    *sigma_start = s1;
    *sigma_end = s2;
    // psi of the part belongs to the ends of its clear width c: a supported
    // end is read inside by the cut of c (the stress is linear along a
    // straight wall; equal stresses at both ends stay equal to the last
    // digit, unequal ones are weighted as they always were, to the last
    // digit too).
    auto inside = [](double near, double far, double f) { return near == far ? near : near * (1.0 - f) + far * f; };
    double cut[2], L = 0.0, t = 0.0;
    if (clear_cuts(row, cut, &L, &t) && cut[0] + cut[1] < L) {
        // The outline model has the points of the part's ends on its outline,
        // placed by the sense of its lines (a web's at the flanges' outer
        // faces): the stress at an end of c on the centre line is that of
        // the end point moved along the normal stresses' gradient.
        static Wall scratch[DWQB_PROFILE_LINES];
        const Wall* w = nullptr;
        const int n = outline_analysis() ? current_walls(scratch, &w) : 0;
        const int p0 = row.p[0], p1 = row.p[1];
        double y[2], z[2];
        if (n > 0 && p0 < S.n_points && p1 < S.n_points && wall_point(w, n, p0, &y[0], &z[0]) &&
            wall_point(w, n, p1, &y[1], &z[1])) {
            const DwqbStressPoints& P = Get_DWQB_Stress_Points();
            const double uy = (y[1] - y[0]) / L, uz = (z[1] - z[0]) / L;
            auto moved = [&](int p, double ey, double ez) {
                return sigma_at(p) + 10.0 * (S.grad_y * (ey - P.y[p]) + S.grad_z * (ez - P.z[p]));
            };
            if (g == 0.0)
                *sigma_start = moved(p0, y[0] + cut[0] * uy, z[0] + cut[0] * uz);
            else
                *sigma_start = inside(s1, s2, g);
            if (h == 0.0)
                *sigma_end = moved(p1, y[1] - cut[1] * uy, z[1] - cut[1] * uz);
            else
                *sigma_end = inside(s2, s1, h);
            return;
        }
        if (g == 0.0)
            g = cut[0] / L;
        if (h == 0.0)
            h = cut[1] / L;
    }
    if (g != 0.0)
        *sigma_start = inside(s1, s2, g);
    if (h != 0.0)
        *sigma_end = inside(s2, s1, h);
}

}  // namespace

int Get_Profile_Part_Stresses(int part, double* c_t, double* sigma_start, double* sigma_end)
{
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    auto put = [](double* p, double v) {
        if (p)
            *p = v;
    };
    if (part < 0 || part >= R.n || part >= DWQB_PROFILE_LINES) {
        put(c_t, 0.0);
        put(sigma_start, 0.0);
        put(sigma_end, 0.0);
        return -2;
    }
    PartRow row{};
    part_row(part, kPartChain, &row);
    put(c_t, std::max(1.0, clear_ct(row)));
    double s1 = 0.0, s2 = 0.0;
    part_stresses(row, &s1, &s2);
    put(sigma_start, s1);
    put(sigma_end, s2);
    return R.chain_type[part];
}

int Classify_Section_Part(const PartClassInput* in, PartClassResult* out)
{
    if (!in)
        return 0;
    PartClassResult r{1.0, 1.0, 1.0, 1.0, 1.0, {0.0, 0.0, 0.0}};
    const int norm = in->norm & 0xFFFF, flags = in->flags & 0x3FFF;
    int kind = in->kind;
    if (kind == -2) {
        if (out)
            *out = r;
        return 1;
    }
    double c1 = -in->sigma_start, c2 = -in->sigma_end;
    // Equal stresses at both ends take the free edge at the start, whatever
    // the sense of the part's lines (k_sigma 0.43 of EN 1993-1-5 Table 4.2
    // for psi = 1).
    if (in->sigma_end < in->sigma_start || (in->sigma_end == in->sigma_start && kind == 1)) {
        std::swap(c1, c2);
        if (kind == 0 || kind == 1)
            kind = 1 - kind;
    }
    // A yield strength that is not positive: the default 235 (epsilon 1 to EN 1993).
    const double f_y = in->f_y > 0.0 ? in->f_y : 235.0;
    // The plastic resistance classifies by the plastic stresses (EN 1993-1-1
    // 5.5.2(3)): a part compressed under them gets its class-1/2 limits even
    // where the elastic stresses leave it in tension; the class-3 limit
    // stays with the elastic stresses.
    const bool plastic = in->plastic == 1 || in->plastic == 2;
    const bool elastic_compressed = c1 > 1e-5 * f_y;
    if (!elastic_compressed && !(plastic && in->alpha_pl > 0.0)) {
        r.alpha = 0.0;
        r.psi = -1000.0;
        if (out)
            *out = r;
        return 1;
    }
    const double base = norm == CLASS_DIN18800 ? 240.0 : norm == CLASS_EN1993 ? 235.0 : 250.0;
    double eps = std::sqrt(base / f_y);
    if (flags & CLASS_FACTOR)
        eps *= in->factor;
    if (in->E > 0.0)
        eps *= std::sqrt(in->E / (norm == CLASS_EN1999 ? 70000.0 : 210000.0));
    double eps_c = eps;
    const bool reference = norm == CLASS_DIN18800 || (norm == CLASS_EN1993 && (flags & CLASS_REFERENCE_STRESS));
    if (elastic_compressed && reference && in->reference_stress > c1)
        eps_c = eps * std::sqrt(in->reference_stress / c1);
    // Without elastic compression psi only shapes the class-3 limit, which
    // is then dropped: the uniform compression stands in (for EN 1999 the
    // smallest class-1/2 limits, eta = 1).
    // psi below -1 (more tension than compression at the ends): EN 1993-1-1
    // Table 5.2 has a row of its own for internal parts (psi <= -1) and EN
    // 1999-1-1 6.1.4.3 the form eta = 0.80 / (1 - psi); DIN 18800 and the
    // outstands of EN 1993-1-5 Table 4.2 stop at -1 (the smaller k_sigma, on
    // the safe side).
    const bool open_psi = norm == CLASS_EN1999 || (norm == CLASS_EN1993 && kind == 2);
    const double psi = !elastic_compressed ? 1.0 : open_psi ? c2 / c1 : std::max(-1.0, c2 / c1);
    double psi_reported = psi;
    double alpha = (psi < 0.0 && !(flags & CLASS_ALPHA_ONE)) ? 1.0 / (1.0 - psi) : 1.0;

    // Plastic resistance: alpha of the plastic neutral axis in the class-1
    // and class-2 limits (EN 1993-1-1 Table 5.2; DIN 18800-1 Tab. 15 and
    // 18); the free edge of an outstand lies on the side the plastic axis
    // gives it.
    double a12 = alpha;
    if (plastic) {
        a12 = std::clamp(in->alpha_pl, 0.0, 1.0);
        if (kind == 0 || kind == 1)
            kind = in->plastic == 1 ? 0 : 1;
    }

    double ks = 1.0;
    double* L = r.limit;
    if (kind == 2) {
        if (psi > 0.0) {
            ks = 8.2 / (1.05 + psi);
            if (norm == CLASS_DIN18800) {
                L[0] = 32.0 * eps;
                L[1] = 37.0 * eps;
                L[2] = 27.1367 * eps_c * std::sqrt(ks) * (1.0 - 0.278 * psi - 0.025 * psi * psi);
            } else {
                L[0] = 396.0 * eps / 12.0;
                L[1] = 456.0 * eps / 12.0;
                L[2] = 42.0 * eps_c / (0.67 + 0.33 * psi);
            }
        } else {
            ks = psi >= -1.0 ? 7.81 - 6.29 * psi + 9.78 * psi * psi : 5.98 * (1.0 - psi) * (1.0 - psi);
            if (norm == CLASS_DIN18800) {
                L[0] = 32.0 * eps / alpha;
                L[1] = 37.0 * eps / alpha;
                L[2] = 27.1367 * eps_c * std::sqrt(ks);
            } else {
                if (alpha > 0.5) {
                    L[0] = 396.0 * eps / (13.0 * alpha - 1.0);
                    L[1] = 456.0 * eps / (13.0 * alpha - 1.0);
                } else {
                    alpha = 0.5;
                    L[0] = 72.0 * eps;
                    L[1] = 83.0 * eps;
                }
                L[2] = psi >= -1.0 ? 42.0 * eps_c / (0.67 + 0.33 * psi)
                                  : 62.0 * eps_c * (1.0 - psi) * std::sqrt(-psi);
            }
        }
    } else if (kind == 0 || kind == 1) {
        double f1 = 1.0;   // divisor of the class 1 and 2 limits (EN 1993)
        if (kind == 0) {
            ks = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            f1 = alpha;
        } else if (psi >= 0.0) {
            ks = 0.578 / (psi + 0.34);
        } else {
            ks = 1.7 - 5.0 * psi + 17.1 * psi * psi;
            f1 = alpha * std::sqrt(alpha);
        }
        if (norm == CLASS_DIN18800) {
            L[0] = 9.0 * eps;
            L[1] = 11.0 * eps;
            L[2] = 19.6876 * eps_c * std::sqrt(ks);
        } else {
            L[0] = 9.0 * eps / f1;
            L[1] = 10.0 * eps / f1;
            L[2] = 21.0 * eps_c * std::sqrt(ks);
        }
    }
    if (plastic && (kind == 0 || kind == 1 || kind == 2)) {
        if (!(a12 > 0.0)) {
            // Not compressed under the plastic stresses: no class-1/2 limit.
            L[0] = L[1] = 0.0;
        } else if (kind == 2) {
            if (norm == CLASS_DIN18800) {
                L[0] = 32.0 * eps / std::max(a12, 0.5);
                L[1] = 37.0 * eps / std::max(a12, 0.5);
            } else if (a12 > 0.5) {
                L[0] = 396.0 * eps / (13.0 * a12 - 1.0);
                L[1] = 456.0 * eps / (13.0 * a12 - 1.0);
            } else {
                L[0] = 36.0 * eps / a12;
                L[1] = 41.5 * eps / a12;
            }
        } else if (norm != CLASS_DIN18800) {
            const double f1 = kind == 0 ? a12 : a12 * std::sqrt(a12);
            L[0] = 9.0 * eps / f1;
            L[1] = 10.0 * eps / f1;
        }
        alpha = a12;
    } else if (kind == -1) {
        ks = 1.0;
        L[0] = 50.0 * eps * eps;
        L[1] = 70.0 * eps * eps;
        L[2] = norm == CLASS_DIN18800 ? eps_c * eps_c * (90.0 - 10.0 * (1.0 + psi)) : 90.0 * eps_c * eps_c;
    }
    if (norm == CLASS_EN1999) {
        const int b = (flags & CLASS_ALU_B) ? 1 : 0, w = (flags & CLASS_ALU_WELDED) ? 1 : 0;
        const int internal = (kind == 2 || kind == -1) ? 1 : 0;
        const double* beta = kAluBeta[b][w][internal];
        const double eta = kind == 0 ? 1.0 : psi >= -1.0 ? 0.7 + 0.3 * psi : 0.8 / (1.0 - psi);
        for (int i = 0; i < 3; ++i)
            L[i] = kind == -1 ? (beta[i] * eps_c) * (beta[i] * eps_c) / 9.0 : beta[i] * eps_c / eta;
    }
    if (plastic && !(a12 > 0.0))
        L[0] = L[1] = 0.0;   // not compressed under the plastic stresses (also a tube wall)
    if (!elastic_compressed) {
        L[2] = 0.0;
        psi_reported = -1000.0;
    }
    r.eps = eps;
    r.eps_c = eps_c;
    r.alpha = alpha;
    r.psi = psi_reported;
    r.k_sigma = ks;
    if (out)
        *out = r;
    return 1;
}

int Get_Profile_Tube(double* D, double* t)
{
    const ProfileSectionRequest& q = Get_Last_Profile_Request();
    const bool tube = Get_DWQB_Chain_Rows().n > 0 &&
                      (q.kind == 7 || (q.kind == 0 && q.named >= 1 && Get_Profile_Shape_Type(q.name) == 7));
    // Parametric tube and the profile file: outer diameter in slot 0, wall
    // thickness in slot 2.
    const double d = q.values[0], w = q.values[2];
    if (!tube || !(d > 0.0) || !(w > 0.0) || 2.0 * w > d)
        return 0;
    if (D)
        *D = d;
    if (t)
        *t = w;
    return 1;
}

int Get_Profile_Angle(double* h, double* b, double* t)
{
    const ProfileSectionRequest& q = Get_Last_Profile_Request();
    const bool angle = Get_DWQB_Chain_Rows().n > 0 &&
                       (q.kind == 5 || (q.kind == 0 && q.named >= 1 && Get_Profile_Shape_Type(q.name) == 5));
    // Parametric angle and the profile file: legs in slots 0 and 1, the
    // thicknesses in slots 2 and 3 (the parametric angle takes slot 2 for
    // both when slot 3 is about 0).
    const double h0 = q.values[0], b0 = q.values[1], s = q.values[2];
    double t0 = q.values[3];
    if (std::fabs(t0) < 0.01)
        t0 = s;
    const double tt = std::min(s, t0);
    if (!angle || !(h0 > 0.0) || !(b0 > 0.0) || !(tt > 0.0))
        return 0;
    if (h)
        *h = std::max(h0, b0);
    if (b)
        *b = std::min(h0, b0);
    if (t)
        *t = tt;
    return 1;
}

int Calc_Profile_Plastic_Axis(double N, double f, double* d_y, double* d_z, double* s_out)
{
    static Wall w[DWQB_PROFILE_LINES];
    const int n = profile_walls(w);
    const ProfilePointStresses& S = g_stresses;
    const double g = std::hypot(S.grad_y, S.grad_z);
    // Compression where the stress falls: d = -grad / |grad|.
    const double dy = g > 0.0 ? -S.grad_y / g : 0.0, dz = g > 0.0 ? -S.grad_z / g : 0.0;
    if (d_y)
        *d_y = dy;
    if (d_z)
        *d_z = dz;
    if (s_out)
        *s_out = 0.0;
    double A = 0.0, lo = 0.0, hi = 0.0;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        A += std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1) * w[i].t;   // centre lines without plates
        for (const double p : {dy * w[i].y1 + dz * w[i].z1, dy * w[i].y2 + dz * w[i].z2}) {
            lo = first ? p : std::min(lo, p);
            hi = first ? p : std::max(hi, p);
            first = false;
        }
    }
    // The axis lies on the plates: a plate normal to the gradient (a
    // flange) is cut through its thickness, not counted whole or not at all.
    const PlatePieces* plates = plate_pieces();
    if (plates)
        A = plates->A;
    const double A_c = f > 0.0 ? 0.5 * (A - N / f) : (N < 0.0 ? A : 0.0);
    if (!(g > 0.0) || n <= 0)
        return N < 0.0 ? 0 : 2;
    if (A_c >= A)
        return 0;
    if (A_c <= 0.0)
        return 2;
    if (plates) {
        if (s_out)
            *s_out = plates_split(*plates, dy, dz, A_c);
        return 1;
    }
    // Compressed area beyond s, decreasing in s; bisection.
    auto compressed = [&](double sv) {
        double a = 0.0;
        for (int i = 0; i < n; ++i) {
            const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
            const double p1 = dy * w[i].y1 + dz * w[i].z1, p2 = dy * w[i].y2 + dz * w[i].z2;
            const double pmax = std::max(p1, p2), pmin = std::min(p1, p2);
            double share = 0.0;
            if (pmax - pmin > 1e-12)
                share = std::clamp((pmax - sv) / (pmax - pmin), 0.0, 1.0);
            else
                share = pmax > sv ? 1.0 : 0.0;
            a += share * L * w[i].t;
        }
        return a;
    };
    double s_lo = lo - 1.0, s_hi = hi + 1.0;
    for (int it = 0; it < 200 && s_hi - s_lo > 1e-12 * (1.0 + std::fabs(hi) + std::fabs(lo)); ++it) {
        const double mid = 0.5 * (s_lo + s_hi);
        if (compressed(mid) > A_c)
            s_lo = mid;
        else
            s_hi = mid;
    }
    if (s_out)
        *s_out = 0.5 * (s_lo + s_hi);
    return 1;
}

int Calc_Profile_Plastic_Moment(double d_y, double d_z, double N, double f, double* M)
{
    if (M)
        *M = 0.0;
    const PlatePieces* P = plate_pieces();
    const double g = std::hypot(d_y, d_z);
    if (!P || !(g > 0.0) || !(f > 0.0))
        return 0;
    const double dy = d_y / g, dz = d_z / g;
    const double A = P->A, A_c = 0.5 * (A - N / f);
    if (!(A_c > 0.0) || !(A_c < A))
        return 0;
    double lo = 0.0, hi = 0.0, S = 0.0, a = 0.0;
    plates_range(*P, dy, dz, &lo, &hi);
    plates_beyond(*P, dy, dz, lo - 1.0, &a, &S);   // the whole: A and its first moment
    const double p_c = S / A;
    const double s = plates_split(*P, dy, dz, A_c);
    double A_b = 0.0, S_b = 0.0;
    plates_beyond(*P, dy, dz, s, &A_b, &S_b);
    // Compression -f beyond s, tension +f before it; moment about the
    // centroid of the plates.
    const double m_c = S_b - p_c * A_b, m_t = (S - S_b) - p_c * (A - A_b);
    if (M)
        *M = f * std::fabs(m_t - m_c);
    return 1;
}

int Calc_Profile_Flanges(int axis, int rule, const WebShearBuckling* webs, double* A_f1, double* A_f2,
                         double* distance, double* chi_A_taken)
{
    *A_f1 = *A_f2 = *distance = 0.0;
    if (chi_A_taken)
        *chi_A_taken = 0.0;
    static Wall w[DWQB_PROFILE_LINES];
    const int n = profile_walls(w);
    double A = 0.0, S = 0.0;
    for (int i = 0; i < n; ++i) {
        const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
        A += L * w[i].t;
        S += L * w[i].t * 0.5 * (axis == 0 ? w[i].y1 + w[i].y2 : w[i].z1 + w[i].z2);
    }
    if (!(A > 0.0))
        return 0;
    const double p_c = S / A;
    double S1 = 0.0, S2 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double L = std::hypot(w[i].y2 - w[i].y1, w[i].z2 - w[i].z1);
        const double g = Get_Profile_Plate_Flange_Weight(axis, w[i].y2 - w[i].y1, w[i].z2 - w[i].z1, rule);
        if (!(L > 0.0) || !(g > 0.0))
            continue;   // a web, or an outstand along the shear force: not a flange
        // The share of a web taken for a flange carries no shear.
        if (chi_A_taken && webs)
            *chi_A_taken += g * webs->wall_chi_A[i];
        const double a = g == 1.0 ? L * w[i].t : L * w[i].t * g;
        const double p = 0.5 * (axis == 0 ? w[i].y1 + w[i].y2 : w[i].z1 + w[i].z2);
        if (p > p_c) {
            *A_f1 += a;
            S1 += a * p;
        } else if (p < p_c) {
            *A_f2 += a;
            S2 += a * p;
        }
    }
    if (*A_f1 > 0.0 && *A_f2 > 0.0)
        *distance = S1 / *A_f1 - S2 / *A_f2;
    return 1;
}

namespace {

// Ends of the plate part of row j of the part table, clear of the walls it
// joins (each supported end moved inwards by half the joined thickness),
// and which end is free (-1 none, 0 the first, 1 the second).
bool part_ends(const PartRow& row, const Wall* w, int n, double* y, double* z, int* free_end)
{
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const int p0 = row.p[0], p1 = row.p[1];
    if (p0 < 0 || p1 < 0 || p0 >= P.n_points || p1 >= P.n_points)
        return false;
    if (!wall_point(w, n, p0, &y[0], &z[0]) || !wall_point(w, n, p1, &y[1], &z[1]))
        return false;
    const double L = std::hypot(y[1] - y[0], z[1] - z[0]);
    if (!(L > 0.0))
        return false;
    const double uy = (y[1] - y[0]) / L, uz = (z[1] - z[0]) / L;
    double cut[2];
    for (int e = 0; e < 2; ++e)
        cut[e] = joined_at_point(w, n, row.p[e], y[e], z[e], uy, uz) / 2.0;
    *free_end = cut[0] == 0.0 ? 0 : cut[1] == 0.0 ? 1 : -1;
    if (cut[0] + cut[1] < L) {
        y[0] += cut[0] * uy;
        z[0] += cut[0] * uz;
        y[1] -= cut[1] * uy;
        z[1] -= cut[1] * uz;
    }
    return true;
}
bool part_ends(int j, const Wall* w, int n, double* y, double* z, int* free_end)
{
    PartRow row{};
    part_row(j, kPartChain, &row);
    return j >= 0 && j < Get_DWQB_Chain_Rows().n && part_ends(row, w, n, y, z, free_end);
}

}  // namespace

// The round-off of a store's co-ordinates tilts a flange by up to 0.06°
// (0.01 cm across 10 cm): cos theta 1e-3, the width of the first split's
// fade from flange to web.
constexpr double kRoundOffShare = 1e-3;

double Get_Profile_Plate_Shear_Share(int axis, int chain_type, double dy, double dz)
{
    const double L = std::hypot(dy, dz);
    const double c = L > 0.0 ? std::min(1.0, std::fabs(axis == 0 ? dy : dz) / L) : 0.0;
    return chain_type == 2 ? c : 0.0;
}

double Get_Profile_Plate_Flange_Weight(int axis, double dy, double dz, int rule)
{
    const double L = std::hypot(dy, dz);
    if (!(L > 0.0))
        return 0.0;
    const double c = std::min(1.0, std::fabs(axis == 0 ? dy : dz) / L);
    if (rule == 0)
        return std::max(0.0, 1.0 - c / kRoundOffShare);
    return std::max(0.0, 1.0 - 4.0 * c * c);
}

namespace {

// A fold of phi between two walls supports a web panel in shear from the
// fold at which the plate chains of the class break (DWQB_CHAIN_FOLD, 0.1
// rad): below it the panel runs on into the next wall as one plate (no
// clause lets a slight fold stiffen a web; EN 1993-1-5 5.3 presumes a
// stiffener), beyond it the support grows by (phi - 0.1) / kKinkSupport and
// holds the panel's edge from 0.15 rad (8.6°) on (a neighbour plate b wide
// standing out of the web's plane by b sin phi).
constexpr double kKinkSupport = 0.05;

// Shear buckling of web j of the part table whose chain is one straight
// line (or collinear lines of one thickness): its clear length between the
// chain's ends.
bool straight_web(int axis, int j, const Wall* w, int n, double k_lambda, double eta, WebShearBuckling* r)
{
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    double y[2], z[2];
    int free_end = -1;
    if (!part_ends(j, w, n, y, z, &free_end))
        return false;
    const double along = Get_Profile_Plate_Shear_Share(axis, R.chain_type[j], w[j].y2 - w[j].y1, w[j].z2 - w[j].z1);
    if (!(along > 0.0))
        return true;
    const double L = std::hypot(y[1] - y[0], z[1] - z[0]);
    const double t = w[j].t;
    if (!(t > 0.0))
        return true;
    const double lam = k_lambda * L / t;
    const double chi = lam < 0.83 / eta ? eta : 0.83 / lam;
    ++r->n_webs;
    // A web carries its resistance in its own plane: only the component
    // along the shear force, times cos theta, resists it.
    r->sum_chi_A += chi * L * t * along;
    r->wall_chi_A[j] += chi * L * t * along;
    if (L / t > r->hw_tw_max) {
        r->hw_tw_max = L / t;
        r->hw = L;
        r->tw = t;
        r->lambda_w = lam;
        r->chi_w = chi;
    }
    return true;
}

// The walls of the chain of row j in their order along it, from the chain's
// start node; false where the walk does not reach the chain's last line.
bool chain_walls(int j, const Wall* w, int n, int* order, int* count)
{
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const int p0 = R.chain_points[j][0], p1 = R.chain_points[j][1];
    if (p0 < 0 || p1 < 0 || p0 >= P.n_points || p1 >= P.n_points || p0 / 33 >= n || p1 / 33 >= n)
        return false;
    const int first = p0 / 33, last = p1 / 33;
    double y = 0.0, z = 0.0;
    if (!wall_point(w, n, p0, &y, &z))
        return false;
    int cur = first, m = 0;
    for (;;) {
        order[m++] = cur;
        // Leave the wall at its other end.
        const bool at_start = same_point(w[cur].y1, w[cur].z1, y, z);
        y = at_start ? w[cur].y2 : w[cur].y1;
        z = at_start ? w[cur].z2 : w[cur].z1;
        if (cur == last && m > 1)
            break;
        if (cur == last && first == last)
            break;
        if (m >= n)
            return false;
        int next = -1, seen = 0;
        for (int k = 0; k < n; ++k) {
            if (k == cur || !(same_point(w[k].y1, w[k].z1, y, z) || same_point(w[k].y2, w[k].z2, y, z)))
                continue;
            ++seen;
            next = k;
        }
        if (seen != 1)
            return false;
        cur = next;
    }
    *count = m;
    return true;
}

}  // namespace

namespace {

// The walls other than self with an end at (y, z): their number, *other
// the last of them.
int walls_at(const Wall* w, int n, int self, double y, double z, int* other)
{
    int seen = 0;
    for (int k = 0; k < n; ++k) {
        if (k == self || !(same_point(w[k].y1, w[k].z1, y, z) || same_point(w[k].y2, w[k].z2, y, z)))
            continue;
        ++seen;
        *other = k;
    }
    return seen;
}

// The path of wall i: every wall joined to it end to end at nodes where
// exactly two walls meet, in their order along it (order[0 ... *count - 1]);
// *closed where it runs all round a cell. (y0, z0): the point at which the
// path enters order[0].
void wall_path(int i, const Wall* w, int n, int* order, int* count, bool* closed, double* y0, double* z0)
{
    // Back to the path's start.
    int cur = i, start = i;
    double y = w[i].y1, z = w[i].z1;
    *closed = false;
    for (int steps = 0; steps < n; ++steps) {
        int next = -1;
        if (walls_at(w, n, cur, y, z, &next) != 1 || same_point(w[next].y1, w[next].z1, w[next].y2, w[next].z2))
            break;
        if (next == i) {
            *closed = true;
            cur = i;
            y = w[i].y1;
            z = w[i].z1;
            break;
        }
        const bool at_start = same_point(w[next].y1, w[next].z1, y, z);
        y = at_start ? w[next].y2 : w[next].y1;
        z = at_start ? w[next].z2 : w[next].z1;
        cur = next;
    }
    start = cur;
    *y0 = y;
    *z0 = z;
    // On along it.
    int m = 0;
    for (;;) {
        order[m++] = cur;
        const bool at_start = same_point(w[cur].y1, w[cur].z1, y, z);
        y = at_start ? w[cur].y2 : w[cur].y1;
        z = at_start ? w[cur].z2 : w[cur].z1;
        int next = -1;
        if (m >= n || walls_at(w, n, cur, y, z, &next) != 1 || next == start ||
            same_point(w[next].y1, w[next].z1, w[next].y2, w[next].z2))
            break;
        cur = next;
    }
    *count = m;
}

}  // namespace

int Calc_Profile_Web_Shear_Buckling(int axis, double k_lambda, double eta, WebShearBuckling* out)
{
    WebShearBuckling r{};
    static Wall w[DWQB_PROFILE_LINES];
    const int n = profile_walls(w);
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    static int order[DWQB_PROFILE_LINES];
    // The walls of the internal parts (the webs, whatever their
    // inclination) by the part table's row of their plate chain, and
    // whether that chain is one straight web (collinear lines of one
    // thickness).
    static int row_of[DWQB_PROFILE_LINES], row_lines[DWQB_PROFILE_LINES];
    static bool row_straight[DWQB_PROFILE_LINES], done[DWQB_PROFILE_LINES];
    for (int i = 0; i < n; ++i) {
        row_of[i] = -1;
        row_lines[i] = 0;
        row_straight[i] = false;
        done[i] = false;
    }
    for (int j = 0; j < std::min(R.n, n); ++j) {
        if (R.chain_type[j] != 2)
            continue;
        int m = 0;
        if (!chain_walls(j, w, n, order, &m) || m < 1) {
            straight_web(axis, j, w, n, k_lambda, eta, &r);
            continue;
        }
        // Straight: every line of the chain's thickness, every kink along
        // it nought (directions taken along the chain from its start).
        bool straight = true;
        double y = 0.0, z = 0.0, py = 0.0, pz = 0.0;
        wall_point(w, n, R.chain_points[j][0], &y, &z);
        for (int k = 0; k < m; ++k) {
            const Wall& a = w[order[k]];
            const WalkedWall e = walked(a, y, z);
            if (a.t != w[order[0]].t)
                straight = false;
            if (k > 0 && std::atan2(std::fabs(py * e.lz - pz * e.ly), py * e.ly + pz * e.lz) != 0.0)
                straight = false;
            py = e.ly;
            pz = e.lz;
            y = e.ye;
            z = e.ze;
        }
        for (int k = 0; k < m; ++k)
            row_of[order[k]] = j;
        row_lines[j] = m;
        row_straight[j] = straight;
    }
    // The webs are grouped by the walls joined end to end at nodes where
    // two walls meet (whatever the plate chains of the class made of them,
    // and in whatever order the list holds them): each wall is a panel of
    // its own clear length and thickness, running on across a fold below
    // 0.15 rad by that fold's share of the panels beyond, and the walls
    // that go along the force the same way carry one shear flow after
    // another, one web.
    for (int i0 = 0; i0 < n; ++i0) {
        if (done[i0] || row_of[i0] < 0)
            continue;
        int m = 0;
        bool closed = false;
        double y = 0.0, z = 0.0;
        wall_path(i0, w, n, order, &m, &closed, &y, &z);
        for (int k = 0; k < m; ++k)
            done[order[k]] = true;
        if (m < 3)
            closed = false;
        // Own direction along the path, clear length (the walls joined at
        // either end cut it by the common rule) and the share with which a
        // kink lets the panel run on into the next wall (on[k] between k and
        // k + 1, all round a closed path).
        double ly[DWQB_PROFILE_LINES], lz[DWQB_PROFILE_LINES], own[DWQB_PROFILE_LINES], on[DWQB_PROFILE_LINES];
        for (int k = 0; k < m; ++k) {
            const WalkedWall e = walked(w[order[k]], y, z);
            ly[k] = e.ly;
            lz[k] = e.lz;
            const double cut = joined_thickness(w, n, -1, e.ys, e.zs, ly[k], lz[k]) / 2.0 +
                               joined_thickness(w, n, -1, e.ye, e.ze, ly[k], lz[k]) / 2.0;
            own[k] = cut < e.L ? e.L - cut : 0.0;
            y = e.ye;
            z = e.ze;
        }
        for (int k = 0; k < m; ++k) {
            const int k1 = (k + 1) % m;
            if (k + 1 == m && !closed) {
                on[k] = 0.0;
                continue;
            }
            const double phi = std::atan2(std::fabs(ly[k] * lz[k1] - lz[k] * ly[k1]), ly[k] * ly[k1] + lz[k] * lz[k1]);
            on[k] = std::clamp(1.0 - (phi - DWQB_CHAIN_FOLD) / kKinkSupport, 0.0, 1.0);
        }
        // Each panel's length: its own and the shares of the panels beyond
        // its kinks on either side.
        double h[DWQB_PROFILE_LINES], qt[DWQB_PROFILE_LINES], proj[DWQB_PROFILE_LINES], c[DWQB_PROFILE_LINES];
        int sense[DWQB_PROFILE_LINES];
        for (int k = 0; k < m; ++k) {
            double sum = own[k], share = 1.0;
            for (int s = 1; s < m && share > 0.0; ++s) {   // back
                if (k - s < 0 && !closed)
                    break;
                const int b = ((k - s) % m + m) % m;
                share *= on[b];
                sum += share * own[b];
            }
            share = 1.0;
            for (int s = 1; s < m && share > 0.0; ++s) {   // ahead
                if (k + s >= m && !closed)
                    break;
                share *= on[(k + s - 1) % m];
                sum += share * own[(k + s) % m];
            }
            h[k] = sum;
            const int i = order[k];
            const double d = axis == 0 ? ly[k] : lz[k];
            sense[k] = d > 0.0 ? 1 : d < 0.0 ? -1 : 0;
            c[k] = row_of[i] >= 0 ? Get_Profile_Plate_Shear_Share(axis, 2, w[i].y2 - w[i].y1, w[i].z2 - w[i].z1) : 0.0;
            proj[k] = 0.0;
            qt[k] = 0.0;
            if (!(c[k] > 0.0) || !(w[i].t > 0.0) || !(own[k] > 0.0))
                continue;
            const double lam = k_lambda * h[k] / w[i].t;
            qt[k] = (lam < 0.83 / eta ? eta : 0.83 / lam) * w[i].t;
            proj[k] = own[k] * c[k];
        }
        // The end of the run of walls going along the force the same way
        // that begins at wall b (of m in the order from shift on).
        auto run_end = [&](int b, int shift) {
            int e = b, run_sense = 0;
            for (; e < m; ++e) {
                const int k = (shift + e) % m;
                if (sense[k] != 0 && run_sense != 0 && sense[k] != run_sense)
                    break;
                if (sense[k] != 0)
                    run_sense = sense[k];
            }
            return e;
        };
        // A closed path starts its runs where one ends, so that no run is
        // cut at the path's own start.
        const int shift = closed && run_end(0, 0) < m ? run_end(0, 0) : 0;
        for (int k0 = 0; k0 < m;) {
            const int k1 = run_end(k0, shift);
            // A run that is one straight chain whose panels end at its own
            // ends (held there by the folds) is that chain's web.
            int webs = 0, row = -1;
            bool one_chain = true;
            double c_max = 0.0;
            for (int e = k0; e < k1; ++e) {
                const int k = (shift + e) % m;
                if (!(proj[k] > 0.0))
                    continue;
                ++webs;
                if (h[k] != own[k])
                    one_chain = false;
                c_max = std::max(c_max, c[k]);
                if (row < 0)
                    row = row_of[order[k]];
                else if (row_of[order[k]] != row)
                    one_chain = false;
            }
            if (webs > 0 && one_chain && row >= 0 && row_straight[row] && row_lines[row] == webs) {
                straight_web(axis, row, w, n, k_lambda, eta, &r);
                k0 = k1;
                continue;
            }
            // The run's flow is held by its weakest panel, min chi_w t_w,
            // over the run's projection on the force (EN 1993-1-5 5.3, the
            // largest subpanel over the whole depth). A wall goes with the
            // run by the share s = min(1, 4 (cos theta / cos theta_max)²)
            // (the walls within 60° of the run's steepest one whole, a
            // flange beside its web, turned across the force, hardly),
            // holding the flow at chi_w t_w / s, and by the rest is a web of
            // its own.
            double q = -1.0;
            for (int e = k0; e < k1; ++e) {
                const int k = (shift + e) % m;
                if (!(proj[k] > 0.0))
                    continue;
                const double s = std::min(1.0, 4.0 * (c[k] / c_max) * (c[k] / c_max)), lim = qt[k] / s;
                q = q < 0.0 ? lim : std::min(q, lim);
            }
            for (int e = k0; e < k1; ++e) {
                const int k = (shift + e) % m, i = order[k];
                if (!(proj[k] > 0.0))
                    continue;
                const double s = std::min(1.0, 4.0 * (c[k] / c_max) * (c[k] / c_max));
                const double term = (s == 1.0 ? q : s * q + (1.0 - s) * qt[k]) * proj[k];
                r.sum_chi_A += term;
                r.wall_chi_A[i] += term;
                ++r.n_webs;
                const double t = w[i].t;
                if (h[k] / t > r.hw_tw_max) {
                    r.hw_tw_max = h[k] / t;
                    r.hw = h[k];
                    r.tw = t;
                    r.lambda_w = k_lambda * h[k] / t;
                    r.chi_w = qt[k] / t;
                }
            }
            k0 = k1;
        }
    }
    if (out)
        *out = r;
    return r.n_webs;
}

int Classify_Section(const SectionClassRequest* req, double* res)
{
    if (res)
        std::fill(res, res + 15, 0.0);
    if (!req || !res)
        return 0;
    PartClassInput in{};
    in.norm = req->norm;
    in.flags = req->flags;
    in.f_y = req->f_y;
    in.E = req->E;
    in.reference_stress = req->reference_stress;
    in.factor = req->factor;
    double D = 0.0, t = 0.0;
    if (!req->state && Get_Profile_Tube(&D, &t)) {
        // A circular hollow section is one tube wall, whatever chords model
        // it: d/t against the tube limits (EN 1993-1-1 Table 5.2 sheet 3,
        // DIN 18800-1, EN 1999-1-1 Table 6.2), under its largest compression
        // and, for DIN 18800, psi from the opposite fibre.
        const ProfilePointStresses& S = g_stresses;
        if (S.n_points <= 0)
            return 1;
        in.kind = -1;
        in.sigma_start = 10.0 * S.min[0];
        in.sigma_end = 10.0 * S.max[0];
        if (req->plastic) {
            // The tube wall is compressed under the plastic stresses unless
            // the plastic axis leaves the whole ring in tension.
            double pd_y = 0.0, pd_z = 0.0, ps = 0.0;
            const int axis = Calc_Profile_Plastic_Axis(req->N, 0.1 * req->f_plastic, &pd_y, &pd_z, &ps);
            in.plastic = 1;
            in.alpha_pl = axis == 2 ? 0.0 : 1.0;
        }
        PartClassResult r;
        Classify_Section_Part(&in, &r);
        for (int i = 0; i < 3; ++i) {
            if (!(r.limit[i] > 0.0))
                continue;
            res[3 + i] = res[6 + i] = D / t / r.limit[i];
            res[12 + i] = i < 2 ? r.eps : r.eps_c;
        }
        if ((req->flags & CLASS_REFERENCE_STRESS) && r.eps_c > 0.0 && res[5] * r.eps / r.eps_c > 1.0)
            res[11] = res[5] * res[5];
        return 1;
    }
    const DwqbChainRows& rows = req->state ? *req->state : Get_DWQB_Chain_Rows();
    const int n = std::min(Get_DWQB_Chain_Rows().n, DWQB_PROFILE_LINES);
    const WallIndexScope wall_index;
    // The plastic neutral axis for the class-1/2 limits.
    static Wall wall_scratch[DWQB_PROFILE_LINES];
    const Wall* walls = wall_scratch;
    const int n_walls = req->plastic ? current_walls(wall_scratch, &walls) : 0;
    double pd_y = 0.0, pd_z = 0.0, ps = 0.0;
    const int axis = req->plastic ? Calc_Profile_Plastic_Axis(req->N, 0.1 * req->f_plastic, &pd_y, &pd_z, &ps) : 0;
    // The plate chains, then the plates between the folds of folded chains
    // by their own stresses (a compression within a chain whose ends are in
    // tension is classified), then the runs of chains: every piece of a run
    // (two and more neighbouring chains) takes its weight (the product of
    // 1 - share of the folds inside it: a fold supports the plates' edges
    // only as far as it stiffens them) of its own ratio as one plate and the
    // rest of its chains' largest; the run's ratio is its pieces' largest.
    // chain_ratio: by chain row, its ratios.
    static double chain_ratio[DWQB_PROFILE_LINES][3];
    for (int j = 0; j < n; ++j)
        std::fill(chain_ratio[j], chain_ratio[j] + 3, 0.0);
    const DwqbRunPieces& pieces = Get_DWQB_Run_Pieces();
    // The class of a part row: its stresses, its plastic share, the result
    // and the c/t it is measured by (stored_c_t with a stored state).
    auto classify = [&](const PartRow& row, int j, double stored_c_t, PartClassResult* r) {
        in.kind = row.type;
        part_stresses(row, &in.sigma_start, &in.sigma_end);
        in.plastic = 0;
        in.alpha_pl = 0.0;
        double y[2], z[2];
        int free_end = -1;
        if (req->plastic && part_ends(row, walls, n_walls, y, z, &free_end)) {
            const double p0 = pd_y * y[0] + pd_z * z[0], p1 = pd_y * y[1] + pd_z * z[1];
            // A station of the plate is compressed when its face towards
            // the compression reaches beyond the axis: half the thickness
            // across the plate, seen in the direction of the gradient (a
            // flange cut by the axis through its thickness is compressed
            // over its whole width).
            const double L = std::hypot(y[1] - y[0], z[1] - z[0]);
            const double t_j = j < n_walls ? row.t : 0.0;
            const double h = L > 0.0 ? 0.5 * t_j * std::fabs(pd_y * (z[1] - z[0]) - pd_z * (y[1] - y[0])) / L : 0.0;
            double a = axis == 0 ? 1.0 : 0.0;
            if (axis == 1) {
                const double hi = std::max(p0, p1), lo = std::min(p0, p1);
                a = hi - lo > 1e-12 ? std::clamp((hi + h - ps) / (hi - lo), 0.0, 1.0) : (hi + h > ps ? 1.0 : 0.0);
            }
            const double p_free = free_end == 1 ? p1 : p0;
            const bool free_compressed = axis == 0 || (axis == 1 && p_free + h > ps);
            in.plastic = free_compressed ? 1 : 2;
            in.alpha_pl = a;
        }
        Classify_Section_Part(&in, r);
        return j < rows.n ? (req->state ? std::max(0.0, stored_c_t) : clear_ct(row)) : 0.0;
    };
    // The ratios (where has) of a part of the type into the results.
    auto add = [&](int type, const double* ratio, const bool* has, const PartClassResult& r) {
        const int group = (type == 0 || type == 1) ? 0 : 3;
        for (int i = 0; i < 3; ++i) {
            if (!has[i] || !(ratio[i] > res[group + i]))
                continue;
            res[group + i] = ratio[i];
            if (ratio[i] > res[6 + i]) {
                res[6 + i] = ratio[i];
                res[12 + i] = i < 2 ? r.eps : r.eps_c;
            }
        }
        if ((req->flags & CLASS_REFERENCE_STRESS) && r.eps_c > 0.0) {
            const double g3 = res[group + 2];
            if (g3 * r.eps / r.eps_c > 1.0)
                res[11] = std::max(res[11], g3 * g3);
        }
    };
    size_t next_piece = 0;
    for (int jj = 0; jj < 3 * n; ++jj) {
        const int j = jj % n;
        const int level = jj / n;
        PartRow row{};
        // A run free at both its ends is no part itself, but its pieces
        // between its folds are (a corrugated sheet's plates).
        const bool is_part = part_row(j, level, &row);
        if (!is_part && (level != kPartRun || j >= rows.n))
            continue;
        const double stored_c_t = level == kPartPlate ? rows.plate_c_t[j] : level == kPartRun ? rows.run_c_t[j]
                                                                                               : rows.c_t[j];
        double ratio[3] = {0.0, 0.0, 0.0};
        bool has[3] = {false, false, false};
        PartClassResult r;
        if (level != kPartRun) {
            const double e = classify(row, j, stored_c_t, &r);
            const int run = level == kPartChain && j < rows.n ? rows.chain_run[j] : -1;
            for (int i = 0; i < 3; ++i)
                if (r.limit[i] > 0.0) {
                    ratio[i] = e / r.limit[i];
                    has[i] = true;
                    if (run >= 0 && run < n)
                        chain_ratio[j][i] = ratio[i];
                }
            add(row.type, ratio, has, r);
            continue;
        }
        // The run's pieces (stored run by run in the order of their rows).
        while (next_piece < pieces.pieces.size() && pieces.pieces[next_piece].run < j)
            ++next_piece;
        // held: the largest ratios of the chains of the piece before, which
        // the next one extends by a chain when it starts alike.
        double held[3] = {0.0, 0.0, 0.0};
        const DwqbRunPiece* before = nullptr;
        for (; next_piece < pieces.pieces.size() && pieces.pieces[next_piece].run == j; ++next_piece) {
            const DwqbRunPiece& q = pieces.pieces[next_piece];
            const bool extends = before && before->chain_first == q.chain_first && before->chain_last + 1 == q.chain_last;
            for (int i = 0; i < 3; ++i)
                for (int32_t c = extends ? q.chain_last : q.chain_first; c <= q.chain_last; ++c) {
                    const int32_t cr = pieces.chain_rows[size_t(c)];
                    if (c == q.chain_first && !extends)
                        held[i] = 0.0;
                    if (cr >= 0 && cr < n)
                        held[i] = std::max(held[i], chain_ratio[cr][i]);
                }
            before = &q;
            PartRow pr = row;
            pr.type = Get_DWQB_Part_Type(q.support);
            if (pr.type == -2)
                continue;
            pr.c_t = q.t != 0.0 ? std::fabs(q.c / q.t) : 0.0;
            pr.t = q.t;
            pr.p[0] = 33 * q.first_pos + (q.start_free == 1 ? 30 : 0);
            pr.p[1] = 33 * q.last_pos + (q.end_free == 1 ? 30 : 0);
            pr.cut[0] = q.cut_start;
            pr.cut[1] = q.cut_end;
            const bool whole = is_part && pr.p[0] == row.p[0] && pr.p[1] == row.p[1];
            const double e = classify(pr, j, whole ? stored_c_t : pr.c_t, &r);
            for (int i = 0; i < 3; ++i) {
                has[i] = r.limit[i] > 0.0;
                if (!has[i])
                    continue;
                ratio[i] = q.weight * (e / r.limit[i]) + (1.0 - q.weight) * held[i];
            }
            add(pr.type, ratio, has, r);
        }
    }
    // Angles in compression (EN 1993-1-1 Table 5.2 sheet 3): beside the
    // legs as outstands, h / t <= 15 eps and (b + h) / (2 t) <= 11.5 eps for
    // class 3, with eps of the largest compression (raised like the other
    // class-3 limits).
    double h = 0.0, b = 0.0, t_l = 0.0;
    if ((req->norm & 0xFFFF) == CLASS_EN1993 && !req->state && Get_Profile_Angle(&h, &b, &t_l)) {
        const ProfilePointStresses& S = g_stresses;
        double s_min = 0.0;
        for (int p = 0; p < S.n_points; ++p)
            s_min = std::min(s_min, 10.0 * S.sigma[p]);
        const double f_y = in.f_y > 0.0 ? in.f_y : 235.0;
        // An angle in compression: a compressive normal force, the stress at
        // the centroid below 0 (under bending alone the legs are outstands).
        if (S.n_points > 0 && S.sigma_N < 0.0 && -s_min > 1e-5 * f_y) {
            PartClassInput a = in;
            a.kind = 2;
            a.sigma_start = a.sigma_end = s_min;
            a.plastic = 0;
            PartClassResult r;
            Classify_Section_Part(&a, &r);
            const double q = std::max(h / t_l / (15.0 * r.eps_c), (b + h) / (2.0 * t_l) / (11.5 * r.eps_c));
            if (q > res[2])
                res[2] = q;
            if (q > res[8]) {
                res[8] = q;
                res[14] = r.eps_c;
            }
        }
    }
    return 1;
}
