// Design forces in the reinforcement directions. Per load row: principal
// values, the chosen transformation method, the shear force per direction
// and the limiting concrete forces; the design rows replace the vector's old
// ones only once the new array exists.
#include "rcdesign/forcetr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "rcdesign/designalloc.h"

namespace {

const double PI = 3.14159265358979323846;
const double DEG = PI / 180.0;
// Below this magnitude a force or moment counts as zero. It cleans the design rows and concrete
// values, detects load rows of pure shear and decides in Transform_Method0 whether any steel force
// is left.
const double TINY = 0.001;
const double ZERO_SHEAR = 0.002;    // the driver's stand-in for a zero shear force
const double FLT_MAX_RADICAND = 3.4028235e38;

// Load row words.
const int W_FACTOR = 0, W_N = 1, W_M = 4, W_FACTOR2 = 7, W_V = 8;
// The principal values take three consecutive words each (larger, smaller, angle), so words 10 to
// 12 and 13 to 15 are filled by one call of principal() each and must stay contiguous.
const int W_NPRINC = 10, W_MPRINC = 13, W_V0 = 16, W_PHI0 = 17, W_C1 = 18, W_C2 = 19;
// Design row words.
const int R_FACTOR = 0, R_N = 1, R_M = 2, R_ALPHA = 4, R_DELTA = 5, R_FACTOR2 = 6, R_V = 7;

double zero_small(double v)
{
    return std::fabs(v) < TINY ? 0.0 : v;
}

// Larger, smaller principal value and the angle of the larger (degrees).
void principal(double x, double y, double xy, double out[3])
{
    // Mohr's circle: x = 30, y = 10, xy = 10 gives half 10, mean 20 and root 14.14, so the values
    // 34.14 and 5.86 with the larger one at 22.5 degrees.
    double half = (x - y) / 2.0;
    double mean = (x + y) / 2.0;
    double radicand = half * half + xy * xy;
    // Beyond single-precision range the root is replaced by the larger leg, which is at most a
    // factor of sqrt(2) too small.
    double root = radicand >= FLT_MAX_RADICAND ? std::max(std::fabs(half), std::fabs(xy)) : std::sqrt(radicand);
    out[0] = mean + root;
    out[1] = mean - root;
    // With equal normal components and no xy every direction is principal; the angle is then fixed
    // at 0.
    out[2] = (xy == 0.0 && x - y == 0.0) ? 0.0 : 0.5 * std::atan2(xy, half) / DEG;
}

// Face rule of the plus-minus methods for one face.
void face(double t1, double t2, double t12, double s, double* s1, double* s2, double* c)
{
    double cc = std::fabs(t12);
    double a1 = t1 + cc, a2 = t2 + cc;
    // With T1 = -20, T2 = 30, T12 = 10 the sums are -10 and 40, so direction 1 gets 0 and
    // direction 2 gets 30 + 100/20 = 35. The divisions in the mixed cases cannot meet zero: a
    // negative sum means that T of that direction lies below -|T12|.
    if (a1 >= 0.0 && a2 >= 0.0) {
        *s1 = a1;
        *s2 = a2;
    } else if (a1 < 0.0 && a2 < 0.0) {
        *s1 = 0.0;
        *s2 = 0.0;
    } else if (a1 < 0.0) {
        *s1 = 0.0;
        *s2 = std::max(0.0, t2 - t12 * t12 / t1);
    } else {
        *s2 = 0.0;
        *s1 = std::max(0.0, t1 - t12 * t12 / t2);
    }
    *c = s - (*s1 + *s2);
}

// Signed T1, T2, T12 of the components in the skew system.
void apply_signed(const DirectionMatrix& d, double x, double y, double xy, double* t1, double* t2, double* t12)
{
    *t1 = d.c[0][0] * x + d.c[0][1] * y + d.c[0][2] * xy;
    *t2 = d.c[1][0] * x + d.c[1][1] * y + d.c[1][2] * xy;
    *t12 = d.c[2][0] * x + d.c[2][1] * y + d.c[2][2] * xy;
}

void transform(double alphaDeg, double betaDeg, double x, double y, double xy, double* t1, double* t2,
               double* t12)
{
    // Takes degrees and converts them here, because the matrix function works in radians; T12
    // keeps its sign.
    apply_signed(Skew_Direction_Matrix(alphaDeg * DEG, betaDeg * DEG), x, y, xy, t1, t2, t12);
}

// Membrane state in the skew system with the plus-minus sums A = T + |T12|.
struct SkewState {
    double t1, t2, t12, cc, a1, a2;
};

SkewState skew_state(double x, double y, double xy, double alphaDeg, double betaDeg)
{
    SkewState k{};
    transform(alphaDeg, betaDeg, x, y, xy, &k.t1, &k.t2, &k.t12);
    k.cc = std::fabs(k.t12);
    k.a1 = k.t1 + k.cc;
    k.a2 = k.t2 + k.cc;
    return k;
}

FaceValues plate_faces(double x, double y, double xy, double alphaDeg, double betaDeg)
{
    double t1, t2, t12;
    transform(alphaDeg, betaDeg, x, y, xy, &t1, &t2, &t12);
    FaceValues f{};
    face(t1, t2, t12, x + y, &f.s1Bottom, &f.s2Bottom, &f.cBottom);
    // The top face sees the same bending with reversed sign, so T1, T2 and their sum are negated.
    // T12 needs no reversal, since face() uses only its magnitude and its square.
    face(-t1, -t2, t12, -(x + y), &f.s1Top, &f.s2Top, &f.cTop);
    return f;
}

double min3(double a, double b, double c)
{
    return std::min(a, std::min(b, c));
}

} // namespace

namespace {

// Compares the bit patterns, stricter than ==: 0.0 and -0.0 count as different angles and merely
// cause a new computation, while a NaN matches an identical NaN.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The matrix of the last pair of angles: a design point transforms every
// load case in the same net, so the sines and cosines are formed once.
struct LastMatrix {
    bool set = false;
    double alpha = 0.0, beta = 0.0;
    DirectionMatrix d{};
};
// Holds one pair of angles only, so calls that alternate between two nets recompute the matrix
// each time.
LastMatrix g_lastMatrix;

DirectionMatrix skew_direction_matrix(double alpha, double beta);

}  // namespace

// Returns a copy, so a matrix a caller holds does not change when a later call with other angles
// replaces the stored one.
DirectionMatrix Skew_Direction_Matrix(double alpha, double beta)
{
    LastMatrix& last = g_lastMatrix;
    if (last.set && same_bits(last.alpha, alpha) && same_bits(last.beta, beta)) return last.d;
    last.d = skew_direction_matrix(alpha, beta);
    last.alpha = alpha;
    last.beta = beta;
    last.set = true;
    return last.d;
}

namespace {

DirectionMatrix skew_direction_matrix(double alpha, double beta)
{
    DirectionMatrix d{};
    double s = std::sin(beta - alpha);
    // Coinciding directions cannot carry a general state, and k would divide by zero. The zero
    // matrix makes T1, T2 and T12 all 0 for the callers.
    if (s == 0.0) return d;
    // For alpha = 0 and beta = 90 degrees k is 1 and the matrix reduces, up to rounding, to T1 =
    // x, T2 = y, T12 = xy. The flatter the angle between the directions, the larger k and so the
    // forces.
    double k = 1.0 / (s * s);
    double sa = std::sin(alpha), ca = std::cos(alpha), sb = std::sin(beta), cb = std::cos(beta);
    d.c[0][0] = k * sb * sb;
    d.c[0][1] = k * cb * cb;
    d.c[0][2] = -k * std::sin(2.0 * beta);
    d.c[1][0] = k * sa * sa;
    d.c[1][1] = k * ca * ca;
    d.c[1][2] = -k * std::sin(2.0 * alpha);
    d.c[2][0] = -k * sa * sb;
    d.c[2][1] = -k * ca * cb;
    d.c[2][2] = k * std::sin(alpha + beta);
    return d;
}

}  // namespace

void Apply_Direction_Matrix(const DirectionMatrix& d, double x, double y, double xy, double* t1, double* t2,
                            double* t12abs)
{
    double a, b, c;
    apply_signed(d, x, y, xy, &a, &b, &c);
    // Each output may be null when the caller does not need it. The sign of T12 is lost here; code
    // that needs it uses apply_signed.
    if (t1) *t1 = a;
    if (t2) *t2 = b;
    if (t12abs) *t12abs = std::fabs(c);
}

FaceValues Transform_Method1(double x, double y, double xy, double alphaDeg, double betaDeg, int plate)
{
    if (plate) return plate_faces(x, y, xy, alphaDeg, betaDeg);
    SkewState k = skew_state(x, y, xy, alphaDeg, betaDeg);
    FaceValues f{};
    // A direction whose plus sum is negative stays in compression and reports T - |T12| instead.
    // For x = 10, y = -30, xy = 5 in an orthogonal net this gives 15 and -35; the concrete value
    // is still formed from the plus sums: -20 - (15 - 25) = -10.
    f.s1Bottom = k.a1 >= 0.0 ? k.a1 : k.t1 - k.cc;
    f.s2Bottom = k.a2 >= 0.0 ? k.a2 : k.t2 - k.cc;
    f.cBottom = (x + y) - (k.a1 + k.a2);
    return f;
}

FaceValues Transform_Method0(double x, double y, double xy, double alphaDeg, double betaDeg, int plate)
{
    if (plate) return plate_faces(x, y, xy, alphaDeg, betaDeg);
    SkewState k = skew_state(x, y, xy, alphaDeg, betaDeg);
    double t1 = k.t1, t2 = k.t2, t12 = k.t12;
    // With both plus sums non-negative Method1 takes only its plus branches, so the two methods
    // agree there.
    if (k.a1 >= 0.0 && k.a2 >= 0.0) return Transform_Method1(x, y, xy, alphaDeg, betaDeg, 0);
    // One direction compressed: the other direction's steel takes F, the
    // concrete the rest of the state with its smaller principal force.
    bool first = k.a1 < 0.0;
    // The steel lies in the direction that is not compressed. If both plus sums are negative,
    // direction 1 counts as the compressed one, f comes out as 0 below, and both directions
    // receive the concrete force p.
    double steelAngle = (first ? betaDeg : alphaDeg) * DEG;
    double f = first ? std::max(0.0, t2 + t12 * t12 / std::fabs(t1))
                     : std::max(0.0, t1 + t12 * t12 / std::fabs(t2));
    double c = std::cos(steelAngle), s = std::sin(steelAngle);
    // Subtracts the steel force, a uniaxial force f at steelAngle, from the state. Example in an
    // orthogonal net: x = -40, y = 30, xy = 10 gives f = 30 + 100/40 = 32.5 and the rest -40,
    // -2.5, 10, whose smaller principal force p is -42.5. The result is s1 = -42.5, s2 = 32.5.
    double xr = x - c * c * f, yr = y - s * s * f, xyr = xy - c * s * f;
    double p = (xr + yr) / 2.0 - std::sqrt(xyr * xyr + (xr - yr) * (xr - yr) / 4.0);
    double steel = f >= TINY ? f : p;
    FaceValues out{};
    out.s1Bottom = first ? p : steel;
    out.s2Bottom = first ? steel : p;
    out.cBottom = p;
    return out;
}

ThuerlimannValues Thuerlimann_Pairs(double n1, double n2, double nc, double m1, double m2, double mc)
{
    ThuerlimannValues v{};
    double nn[2] = {n1, n2}, mm[2] = {m1, m2};
    for (int i = 0; i < 2; ++i) {
        // Only the magnitudes of nc and mc enter, so signed and absolute values give the same
        // pairs, and each plus value is at least its minus value.
        v.nPlus[i] = nn[i] + std::fabs(nc);
        v.nMinus[i] = nn[i] - std::fabs(nc);
        v.mPlus[i] = mm[i] + std::fabs(mc);
        v.mMinus[i] = mm[i] - std::fabs(mc);
    }
    return v;
}

ThuerlimannValues Transform_Thuerlimann(const double n[3], const double m[3], double alphaDeg, double betaDeg)
{
    // Forces and moments share the net, so one matrix serves both.
    DirectionMatrix d = Skew_Direction_Matrix(alphaDeg * DEG, betaDeg * DEG);
    double n1, n2, nc, m1, m2, mc;
    Apply_Direction_Matrix(d, n[0], n[1], n[2], &n1, &n2, &nc);
    Apply_Direction_Matrix(d, m[0], m[1], m[2], &m1, &m2, &mc);
    return Thuerlimann_Pairs(n1, n2, nc, m1, m2, mc);
}

// Works load row by load row: principal values and shear first, then the net angles, then the
// method's N and M in the local arrays nv and mv, and last the copy into that row's block of dirs
// design rows. Words 10 to 19 of the load rows are overwritten in place.
int Calc_Richtungsschnittgroessen(DesignPointRecord* record, CheckLoadVector* vector, int dirs, int kind)
{
    if (!record || !vector || vector->count < 1 || !vector->loads || dirs < 2) return 0;
    long long total = static_cast<long long>(vector->count) * dirs;
    // Keeps the byte size within int, which also makes the later casts of total to int and int32_t
    // exact. It returns before the vector is touched.
    if (total * static_cast<long long>(sizeof(DesignForceRow)) > INT_MAX) return -1;
    // The rows of the last call are zeroed and kept when they hold the new
    // ones (a design point transforms its load cases one after the other).
    DesignForceRow* rows = vector->out;
    if (!Zero_Kept_Rows(rows, total * static_cast<long long>(sizeof(DesignForceRow)))) {
        rows = static_cast<DesignForceRow*>(
            Mem_Calloc(__FILE__, __LINE__, "design rows", static_cast<int>(total), sizeof(DesignForceRow)));
        if (!rows) return -1;
        // The old array is freed only after the new one exists, so a failed allocation leaves the
        // vector with its previous rows.
        Mem_Free(__FILE__, __LINE__, "design rows", vector->out);
        vector->out = rows;
    }
    vector->outCount = static_cast<int32_t>(total);

    const int mode = record->calcMode;
    const bool plate = mode == 5, membrane = mode == 6, shell = !plate && !membrane;
    // A value other than the four named methods ends in the last branch below, which designs for
    // the magnitude of the components.
    int method = record->transformMethod;
    // Shells are always designed by the method after Thürlimann.
    if (shell && (method == TRANSFORM_PLUS_MINUS || method == TRANSFORM_PLUS_MINUS_ORTHO))
        method = TRANSFORM_THUERLIMANN;

    double alphaNet = record->angle1;
    // The second angle is measured from the first direction, not from the x axis: beta is alpha +
    // delta. Net shapes 1 to 3 replace this delta.
    double deltaNet = method == TRANSFORM_PLUS_MINUS_ORTHO ? 90.0 : record->angle2;
    double dx = record->pole[2] - record->pole[0], dy = record->pole[3] - record->pole[1];
    bool atPole = dx == 0.0 && dy == 0.0;
    if (record->netShape == 1) {
        // Net shape 1 lays direction 1 along the line between the two pole points and direction 2
        // at right angles to it. Without a distance between the points there is no such line and
        // the angle is 0.
        alphaNet = atPole ? 0.0 : std::atan2(dy, dx) / DEG;
        deltaNet = 90.0;
    } else if (record->netShape == 2) {
        // Here direction 2 follows that line while direction 1 keeps angle1: a line at 70 degrees
        // and angle1 = 10 give delta = 60, hence beta = 70.
        deltaNet = (atPole ? 0.0 : std::atan2(dy, dx) / DEG) - alphaNet;
    }

    // Rows per reinforcement direction; each block holds those of direction 1 first, then those of
    // direction 2.
    const int half = dirs / 2;
    const bool withShear = kind != FORCE_KIND_CHECK;
    int result = 0;
    for (int r = 0; r < vector->count; ++r) {
        double* w = vector->loads[r].w;
        DesignForceRow* block = rows + static_cast<long long>(r) * dirs;
        principal(w[W_N], w[W_N + 1], w[W_N + 2], &w[W_NPRINC]);
        principal(w[W_M], w[W_M + 1], w[W_M + 2], &w[W_MPRINC]);
        // The shear force, its direction and its parts in the two
        // directions serve the rows with shear only.
        double v0 = 0.0, phi0 = 0.0;
        if (withShear) {
            double vx = w[W_V], vy = w[W_V + 1];
            v0 = std::sqrt(vx * vx + vy * vy);
            phi0 = (vx == 0.0 && vy == 0.0) ? 0.0 : std::atan2(vy, vx) / DEG;
        }
        w[W_V0] = v0;
        w[W_PHI0] = phi0;
        // Cleared before the branches, because a load row of pure shear leaves the loop early and
        // would otherwise keep the concrete values of an earlier call.
        w[W_C1] = 0.0;
        w[W_C2] = 0.0;

        double alpha = alphaNet, delta = deltaNet;
        if (record->netShape == 3) {
            // Net shape 3 follows the larger principal moment, so each load row has its own net.
            // The angle was written by the second principal() call above, which must therefore run
            // first.
            alpha = w[W_MPRINC + 2];
            delta = 90.0;
        }
        double beta = alpha + delta;
        double v1 = 0.0, v2 = 0.0;
        if (withShear) {
            double sinAB = std::sin((beta - alpha) * DEG);
            if (sinAB != 0.0) {
                // Resolves the shear force into skew components along the two directions. With
                // alpha = 0, beta = 90, v0 = 100 at 30 degrees, v1 is 86.6 and v2 is 50.
                // Coinciding directions leave both at 0.
                v1 = v0 * std::sin((beta - phi0) * DEG) / sinAB;
                v2 = v0 * std::sin((phi0 - alpha) * DEG) / sinAB;
            }
        }
        for (int j = 0; j < dirs; ++j) {
            // Factor and angles are set before the pure shear test, so rows without N and M carry
            // them too.
            block[j].w[R_FACTOR] = w[W_FACTOR];
            block[j].w[R_ALPHA] = alpha;
            block[j].w[R_DELTA] = delta;
            if (withShear) block[j].w[R_FACTOR2] = w[W_FACTOR2];
        }

        bool pureShear = std::fabs(w[W_NPRINC]) < TINY && std::fabs(w[W_NPRINC + 1]) < TINY &&
                         std::fabs(w[W_MPRINC]) < TINY && std::fabs(w[W_MPRINC + 1]) < TINY;
        if (pureShear) {
            if (withShear)
                for (int j = 0; j < dirs; ++j) block[j].w[R_V] = j < half ? v1 : v2;
            // The result is not raised here: a vector whose load rows are all pure shear returns 0
            // even though its rows hold V.
            continue;
        }

        // N and M per row, direction 1 first.
        double nv[8] = {}, mv[8] = {};
        const double* n = &w[W_N];
        const double* m = &w[W_M];
        double c18 = 0.0, c19 = 0.0;
        if (method == TRANSFORM_PLUS_MINUS || method == TRANSFORM_PLUS_MINUS_ORTHO) {
            // Both methods read the moment words, which hold the membrane forces for a membrane
            // and the moments for a plate. Shells never get here, as their method was changed
            // above.
            FaceValues f = method == TRANSFORM_PLUS_MINUS ? Transform_Method0(m[0], m[1], m[2], alpha, beta, plate)
                                                          : Transform_Method1(m[0], m[1], m[2], alpha, beta, plate);
            if (plate) {
                mv[0] = f.s1Bottom;
                // The face rule returns top face values as positive magnitudes; the minus sign
                // makes them negative moments, so bottom and top rows differ by sign.
                mv[1] = -f.s1Top;
                mv[2] = f.s2Bottom;
                mv[3] = -f.s2Top;
                c19 = std::min(zero_small(f.cBottom), zero_small(f.cTop));
            } else {
                nv[0] = f.s1Bottom;
                nv[1] = f.s2Bottom;
                c18 = min3(zero_small(f.cBottom), zero_small(w[W_MPRINC]), zero_small(w[W_MPRINC + 1]));
            }
        } else if (method == TRANSFORM_THUERLIMANN) {
            ThuerlimannValues t = Transform_Thuerlimann(n, m, alpha, beta);
            double sm = m[0] + m[1];
            // The first term belongs to the bottom face, the second to the top face. In an
            // orthogonal net both come to -2 |m12|, so twisting alone already compresses the
            // concrete.
            double plateC = std::min(zero_small(sm - (t.mPlus[0] + t.mPlus[1])),
                                     zero_small(-sm + (t.mMinus[0] + t.mMinus[1])));
            if (shell) {
                // Every pairing of N plus or minus with M plus or minus becomes a row, four per
                // direction, since the unfavourable pairing is not known before the section
                // design.
                for (int i = 0; i < 2; ++i) {
                    double* nn = nv + 4 * i;
                    double* mm = mv + 4 * i;
                    nn[0] = t.nPlus[i], mm[0] = t.mPlus[i];
                    nn[1] = t.nMinus[i], mm[1] = t.mPlus[i];
                    nn[2] = t.nPlus[i], mm[2] = t.mMinus[i];
                    nn[3] = t.nMinus[i], mm[3] = t.mMinus[i];
                }
                double sn = n[0] + n[1];
                double cPlus = zero_small(sn - (t.nPlus[0] + t.nPlus[1]));
                double cMinus = zero_small(sn - (t.nMinus[0] + t.nMinus[1]));
                double minPlus = std::min(zero_small(t.nPlus[0]), zero_small(t.nPlus[1]));
                // A sum that shows no compression is replaced by the smaller plus force. For n =
                // 100, -40, 10 in an orthogonal net, cPlus is -20, cMinus is 20 and minPlus is
                // -30, so c18 is min(-20, -30) = -30.
                c18 = std::min(cPlus < 0.0 ? cPlus : minPlus, cMinus < 0.0 ? cMinus : minPlus);
                c19 = plateC;
            } else if (plate) {
                mv[0] = t.mPlus[0], mv[1] = t.mMinus[0];
                mv[2] = t.mPlus[1], mv[3] = t.mMinus[1];
                c19 = plateC;
            } else {
                // Membrane forces stand in the moment words.
                for (int i = 0; i < 2; ++i) nv[i] = t.mPlus[i] >= 0.0 ? t.mPlus[i] : t.mMinus[i];
                double s = m[0] + m[1];
                c18 = min3(zero_small(s - (t.mPlus[0] + t.mPlus[1])), zero_small(w[W_MPRINC]),
                           zero_small(w[W_MPRINC + 1]));
            }
        } else if (method == TRANSFORM_COMPONENTS) {
            if (plate) {
                // This method takes the x and y components directly for directions 1 and 2; xy and
                // the net angles do not enter N and M.
                mv[0] = m[0];
                mv[2] = m[1];
                c19 = min3(0.0, zero_small(m[0]), zero_small(m[1]));
            } else if (membrane) {
                nv[0] = m[0];
                nv[1] = m[1];
                c18 = std::min(std::min(zero_small(m[0]), zero_small(m[1])),
                               std::min(zero_small(w[W_MPRINC]), zero_small(w[W_MPRINC + 1])));
            } else {
                nv[0] = nv[1] = n[0], mv[0] = mv[1] = m[0];
                nv[4] = nv[5] = n[1], mv[4] = mv[5] = m[1];
                c18 = min3(0.0, zero_small(n[0]), zero_small(n[1]));
                c19 = min3(0.0, zero_small(m[0]), zero_small(m[1]));
            }
        } else {
            // The root of the squared components is the same for both directions. It has no sign,
            // so for plates and shells the moment is entered with both signs.
            double nAbs = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            double mAbs = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
            if (plate) {
                mv[0] = mv[2] = mAbs;
                mv[1] = mv[3] = -mAbs;
            } else if (membrane) {
                nv[0] = nv[1] = mAbs;   // membrane forces in the moment words
                c18 = min3(0.0, zero_small(w[W_MPRINC]), zero_small(w[W_MPRINC + 1]));
            } else {
                for (int i = 0; i < 8; ++i) {
                    nv[i] = nAbs;
                    mv[i] = (i % 4) < 2 ? mAbs : -mAbs;
                }
                c18 = zero_small(nAbs);
            }
        }

        // nv, mv hold the element kind's own rows per direction; a caller
        // with fewer rows per direction gets the leading ones.
        const int ownHalf = plate ? 2 : membrane ? 1 : 4;
        for (int i = 0; i < 2; ++i) {
            // In a membrane both directions are given v1; only plates and shells use v2 for
            // direction 2.
            const double vi = (membrane || i == 0) ? v1 : v2;
            bool loaded = false;
            for (int k = 0; k < half && k < ownHalf; ++k) {
                // Read with the element kind's stride, written with the caller's. Rows beyond
                // ownHalf stay zero, and small values are cleaned first so that rounding residue
                // does not count as a load.
                double nj = zero_small(nv[i * ownHalf + k]), mj = zero_small(mv[i * ownHalf + k]);
                DesignForceRow& row = block[i * half + k];
                row.w[R_N] = nj;
                row.w[R_M] = mj;
                if (nj != 0.0 || mj != 0.0) {
                    result = 1;
                    loaded = true;
                    if (withShear) row.w[R_V] = vi;
                }
            }
            // A direction without normal force and moment (a wall where its
            // bending moment changes sign) still carries its share of the
            // shear force: its rows, all alike, are designed for it, as in
            // a combination of pure shear. A share no larger than the
            // driver's stand-in for zero is none.
            if (withShear && !loaded && std::fabs(vi) > ZERO_SHEAR + 1e-9)
                for (int k = 0; k < half && k < ownHalf; ++k) block[i * half + k].w[R_V] = vi;
        }
        w[W_C1] = c18;
        w[W_C2] = c19;
    }

    // Only ultimate-limit-state loads have combination records, one count per design row. On
    // failure the array stays with the vector, where the next call can use it again.
    if (kind == FORCE_KIND_DESIGN && Alloc_Combination_Records(&record->combinations, vector->outCount) != -1) {
        // New rows without their combination records: no row is usable.
        vector->outCount = 0;
        return -1;
    }
    return result;
}
