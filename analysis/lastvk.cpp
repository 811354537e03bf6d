// Load records and the load vector of a load case: the record transfer
// LASTIO and LASTVK, which builds the element load terms, the node loads and
// the prescribed support displacements of one load case.
#include "analysis/lastvk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/element.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/qvdst.h"
#include "analysis/vecops.h"

void LoadRecord_Pack(const LoadRecord &rec, double *w)
{
    unsigned char *b = reinterpret_cast<unsigned char *>(w);
    std::memset(b, 0, 16);
    std::memcpy(b, &rec.I1, 4);
    std::memcpy(b + 4, &rec.I2, 4);
    std::memcpy(b + 8, &rec.I3, 4);
    w[2] = rec.D1;
    for (int i = 0; i < 4; ++i) {
        w[3 + i] = rec.V1[i];
        w[7 + i] = rec.V2[i];
        w[12 + i] = rec.V3[i];
    }
    w[11] = rec.D2;
}

void LoadRecord_Unpack(const double *w, LoadRecord &rec)
{
    const unsigned char *b = reinterpret_cast<const unsigned char *>(w);
    std::memcpy(&rec.I1, b, 4);
    std::memcpy(&rec.I2, b + 4, 4);
    std::memcpy(&rec.I3, b + 8, 4);
    rec.D1 = w[2];
    for (int i = 0; i < 4; ++i) {
        rec.V1[i] = w[3 + i];
        rec.V2[i] = w[7 + i];
        rec.V3[i] = w[12 + i];
    }
    rec.D2 = w[11];
}

namespace {

// Bumped by every write of a load record: the buckets of LASTVK are made
// anew after any change of the records.
uint64_t g_load_generation = 0;

} // namespace

void LASTIO(const int32_t &record, LoadRecord &rec, const int32_t &mode)
{
    if (mode < 0)
        ++g_load_generation;
    double buf[kLoadRecWords];
    const int32_t file = IOUT(4);
    const int32_t mark = 0;
    if (mode > 0) {
        int32_t tag = 0;
        H1124H(file, record, mark, buf, kLoadRecWords, tag);
        LoadRecord_Unpack(buf, rec);
    } else if (mode < 0) {
        LoadRecord_Pack(rec, buf);
        H1125H(file, record, mark, buf, kLoadRecWords, kLoadRecTag);
        // The load cases that get a load (a case without one is reported
        // after the load lists are read).
        std::vector<char> &loaded = System_Tables().loaded_cases;
        if (rec.I2 > 0) {
            if ((size_t)rec.I2 >= loaded.size())
                loaded.resize((size_t)rec.I2 + 1, 0);
            loaded[(size_t)rec.I2] = 1;
        }
    }
}

void LASTIO(const int32_t &record, int32_t &I1, int32_t &I2, int32_t &I3, double &D1, double *V1,
            double *V2, double &D2, double *V3, const int32_t &mode)
{
    if (mode == 0) return;
    LoadRecord rec;
    if (mode < 0) {
        rec.I1 = I1; rec.I2 = I2; rec.I3 = I3; rec.D1 = D1; rec.D2 = D2;
        for (int i = 0; i < 4; ++i) { rec.V1[i] = V1[i]; rec.V2[i] = V2[i]; rec.V3[i] = V3[i]; }
        LASTIO(record, rec, mode);
        return;
    }
    LASTIO(record, rec, mode);
    I1 = rec.I1; I2 = rec.I2; I3 = rec.I3; D1 = rec.D1; D2 = rec.D2;
    for (int i = 0; i < 4; ++i) { V1[i] = rec.V1[i]; V2[i] = rec.V2[i]; V3[i] = rec.V3[i]; }
}

void Shell_Element_Range(int32_t s, int32_t &first, int32_t &last)
{
    first = 0;
    last = -1;
    if (s < 1 || s > kMaxShells) return;
    const ShellEntry &e = System_Tables().shell[s];
    first = e.first_element;
    last = e.last_element;
}

namespace {

// The element record being loaded (in place, or the element window).
double *g_rec = nullptr;
// Word k (1-based) of the element record.
double &rec(int k) { return g_rec[k - 1]; }
// Word k (1-based) of the element's material and load block.
double &blk(int k) { return g_rec[kElBlock - 1 + k - 1]; }

double dist(double z1, double r1, double z2, double r2)
{
    return std::sqrt((z2 - z1) * (z2 - z1) + (r2 - r1) * (r2 - r1));
}

// Adds a linear load (values qa at node a, qb at node b, both along the load
// direction) to the load terms of the element in the window. dir 1 with
// normal = true: against the local w direction; dir 1 otherwise: along u;
// dir 2: along +z per meridian length; dir 3: along +z per length projected
// on a plane normal to the axis.
void add_linear(int dir, bool normal, double qa, double qb, double c, double s)
{
    if (dir == 1) {
        if (normal) {
            blk(kBlkLoadA + 1) -= qa;
            blk(kBlkLoadB + 1) -= qb;
        } else {
            blk(kBlkLoadA) += qa;
            blk(kBlkLoadB) += qb;
        }
        return;
    }
    const double f = (dir == 3) ? std::fabs(s) : 1.0;
    blk(kBlkLoadA) += qa * c * f;
    blk(kBlkLoadA + 1) -= qa * s * f;
    blk(kBlkLoadB) += qb * c * f;
    blk(kBlkLoadB + 1) -= qb * s * f;
}

// The linear load over the whole element that has the resultant and the
// moment about the element centre of a linear load from qs to qe on the
// fraction [alpha, 1 - beta] of the element.
void equivalent_linear(double alpha, double beta, double qs, double qe, double &qa, double &qb)
{
    const double c = 1.0 - (alpha + beta);
    const double qm = 0.5 * (qs + qe);
    const double R = c * qm;
    const double M = 0.5 * c * (6.0 * (alpha - beta) * qm + (qe - qs) * c);
    qa = R - M;
    qb = R + M;
}

// Liquid pressure on the element in the window. Below the level the
// pressure grows with the depth; above it the pressure is zero (a liquid
// never pulls). Both ends at or below the level (within 1e-5: a node
// computed by the division may lie a rounding above a typed level): the
// depth law. An element that crosses the level, whichever way it is drawn,
// gets the statically equivalent linear load of its wet part instead, so
// neither the dry part pulls nor the wet part goes unloaded.
void liquid(const LoadRecord &L)
{
    const double level = L.V1[2];
    const double za = rec(kElGeometry), zb = rec(kElGeometry + 2);
    const bool a_wet = za <= level + 1e-5, b_wet = zb <= level + 1e-5;
    if (a_wet && b_wet) {
        blk(kBlkGradient) += L.V1[0];
        blk(kBlkGradient + 1) -= L.V1[1];
        blk(kBlkZref) = level;
        return;
    }
    double qa = 0.0, qb = 0.0;
    if (b_wet) {
        // Drawn downward through the level: dry from node a down to the
        // level, wet from there to node b.
        const double depth_b = level - zb;
        if (!(depth_b > 0.0) || !(za > level)) return;
        equivalent_linear((za - level) / (za - zb), 0.0, 0.0, depth_b, qa, qb);
    } else if (a_wet) {
        // Drawn upward through the level: wet from node a up to the level.
        const double depth_a = level - za;
        if (!(depth_a > 0.0) || !(zb > level)) return;
        equivalent_linear(0.0, (zb - level) / (zb - za), depth_a, 0.0, qa, qb);
    } else {
        return;
    }
    // Pressure law per unit depth: p_u = -V1(1) * depth, p_w = V1(2) * depth.
    blk(kBlkLoadA) -= L.V1[0] * qa;
    blk(kBlkLoadB) -= L.V1[0] * qb;
    blk(kBlkLoadA + 1) += L.V1[1] * qa;
    blk(kBlkLoadB + 1) += L.V1[1] * qb;
}

// Partial linear load (types 11 normal, 12 tangential) on the element in the
// window; false when the element lies outside the loaded length.
bool partial(const LoadRecord &L, int dir, double c, double s)
{
    const double a = L.V1[0], pa = L.V1[1], b = L.V1[2], pb = L.V1[3];
    const double Ls = dist(rec(kElCoordShell), rec(kElCoordShell + 1), rec(kElCoordShell + 2),
                           rec(kElCoordShell + 3));
    const double za = rec(kElGeometry), ra = rec(kElGeometry + 1);
    const double zb = rec(kElGeometry + 2), rb = rec(kElGeometry + 3);
    const double Le = dist(za, ra, zb, rb);
    const double Lp = Ls - (a + b);
    if (Lp <= 0.0) return false;
    const double da = dist(rec(kElCoordShell), rec(kElCoordShell + 1), za, ra) - a;
    if (Lp <= da) return false;
    const double db = dist(zb, rb, rec(kElCoordShell + 2), rec(kElCoordShell + 3)) - b;
    if (Lp <= db) return false;
    const double m = (pb - pa) / Lp;
    double qa = pa + m * da, qb = pb - m * db;
    if ((da < 0.0 || db < 0.0) && Le > 0.0) {
        double alpha = 0.0, beta = 0.0, qs = qa, qe = qb;
        if (da < 0.0) { alpha = -da / Le; qs = pa; }
        if (db < 0.0) { beta = -db / Le; qe = pb; }
        equivalent_linear(alpha, beta, qs, qe, qa, qb);
    }
    add_linear(dir, L.I3 == 11, qa, qb, c, s);
    return true;
}

// Applies element load L to the element in the window; false when nothing
// changed (the record need not be written back).
bool apply(const LoadRecord &L, int dir)
{
    const double len = rec(kElDirLength);
    const double c = len != 0.0 ? rec(kElDirDz) / len : 1.0;
    const double s = len != 0.0 ? rec(kElDirDr) / len : 0.0;
    switch (L.I3) {
    case 1:
        if (dir == 1) {
            add_linear(1, false, L.V1[0], L.V1[0], c, s);
            add_linear(1, true, L.V1[1], L.V1[1], c, s);
        } else {
            add_linear(dir, false, L.V1[0], L.V1[0], c, s);
        }
        return true;
    case 2:
        blk(kBlkTemp) += 0.5 * (L.V1[0] + L.V1[1]);
        blk(kBlkDTemp) -= 0.5 * (L.V1[1] - L.V1[0]);
        return true;
    case 3:
        return true;
    case 4:
        liquid(L);
        return true;
    case 5: {
        const double v = L.V1[0] * rec(kElThickness);
        add_linear(2, false, v, v, c, s);
        return true;
    }
    case 11:
    case 12:
        return partial(L, dir, c, s);
    default:
        return false;
    }
}

// The load records of the three lists (element loads, node loads, support
// displacements) bucketed by load case once, in record order within a case:
// every load case then reads only its own records.
struct LoadBuckets {
    uint64_t generation = ~uint64_t(0);
    int32_t first[3] = {0, 0, 0}, count[3] = {0, 0, 0};
    std::vector<std::pair<int32_t, LoadRecord>> list[3];
};
LoadBuckets g_buckets;

// The records of list l for load case lf as [begin, end).
std::pair<const std::pair<int32_t, LoadRecord> *, const std::pair<int32_t, LoadRecord> *> bucket(int l, int32_t lf)
{
    const int32_t first[3] = {GLOB(23), GLOB(24), GLOB(25)};
    const int32_t count[3] = {GLOB(20), GLOB(21), GLOB(22)};
    LoadBuckets &b = g_buckets;
    bool same = b.generation == g_load_generation;
    for (int k = 0; k < 3; ++k)
        same = same && b.first[k] == first[k] && b.count[k] == count[k];
    if (!same) {
        const int32_t read = 1;
        for (int k = 0; k < 3; ++k) {
            b.first[k] = first[k];
            b.count[k] = count[k];
            b.list[k].clear();
            for (int32_t i = 0; i < count[k]; ++i) {
                LoadRecord L;
                LASTIO(first[k] + i, L, read);
                b.list[k].emplace_back(L.I2 == 0 ? 1 : L.I2, L);
            }
            std::stable_sort(b.list[k].begin(), b.list[k].end(),
                             [](const auto &x, const auto &y) { return x.first < y.first; });
        }
        b.generation = g_load_generation;
    }
    const auto &v = b.list[l];
    const auto lo = std::lower_bound(v.begin(), v.end(), lf, [](const auto &x, int32_t c) { return x.first < c; });
    auto hi = lo;
    while (hi != v.end() && hi->first == lf)
        ++hi;
    return {v.data() + (lo - v.begin()), v.data() + (hi - v.begin())};
}

} // namespace

void LASTVK(int32_t &lf)
{
    const int32_t neq = GLOB(3);
    const int32_t nodes = neq / 3;
    const int32_t one = 1;
    const double zero = 0.0;
    double *F = WA_RP(FELD(28));
    double *vp = WA_RP(FELD(29));
    // 1. Load vector.
    RFILL(F, one, neq, zero);
    // 2. Element loads: the load terms of every element are rebuilt from
    // scratch, then the records of this load case are applied shell by shell.
    const int32_t nel = GLOB(20);
    if (nel > 0) {
        const int32_t nelem = FELD(42);
        for (int32_t e = 1; e <= nelem; ++e) {
            double *r = ELGET(e);
            double *b = r + (kElBlock - 1);
            // Words already +0 (most elements carry no load in a load case)
            // are left as they are: the record's memory stays unchanged.
            uint64_t any = 0;
            for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) {
                uint64_t bits;
                std::memcpy(&bits, b + (k - 1), 8);
                any |= bits;
            }
            if (any != 0)
                for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) b[k - 1] = 0.0;
            ELPUT(e, r);
        }
        const int32_t nshells = GLOB(16);
        const auto range = bucket(0, lf);
        for (auto it = range.first; it != range.second; ++it) {
            const LoadRecord &L = it->second;
            if (L.I1 < 1 || L.I1 > nshells) continue;
            // Direction code: 1.1, 2.1, 3.1 from the reader; anything out of
            // range counts as local.
            int dir = (L.D2 > 0.0 && L.D2 < 4.0) ? static_cast<int>(L.D2 + 0.2) : 1;
            if (dir < 1 || dir > 3) dir = 1;
            int32_t e0 = 0, e1 = -1;
            Shell_Element_Range(L.I1, e0, e1);
            if (e0 < 1) e0 = 1;
            if (e1 > nelem) e1 = nelem;
            for (int32_t e = e0; e <= e1; ++e) {
                g_rec = ELGET(e);
                if (apply(L, dir)) ELPUT(e, g_rec);
            }
        }
    }
    // 3. Node loads: per unit ring length times 2 pi r of the node.
    const auto nodal = bucket(1, lf);
    for (auto it = nodal.first; it != nodal.second; ++it) {
        const LoadRecord &L = it->second;
        if (L.I1 < 0 || L.I1 >= nodes) continue;
        for (int j = 0; j < 3; ++j) F[3 * L.I1 + j] += L.D1 * L.V1[j];
    }
    // 4. Prescribed support displacements (no factor).
    RFILL(vp, one, neq, zero);
    const auto support = bucket(2, lf);
    for (auto it = support.first; it != support.second; ++it) {
        const LoadRecord &L = it->second;
        if (L.I1 < 0 || L.I1 >= nodes) continue;
        for (int j = 0; j < 3; ++j) vp[3 * L.I1 + j] += L.V1[j];
    }
}
