// Transient temperature field of a concrete section exposed to fire.
//
// Preparation: the grid extent and cell sizes by section type (rectangles keep
// the cell aspect within 1 : 2; a rectangle with neither z-face exposed runs
// as a strip of three rows; T and I flanges close to the web width are
// widened so that no step of less than a cell arises), the inside test, the
// boundary classes of the cells and the marks that steer the heat exchange.
// Each inside cell's stencil (neighbours, link weights, face length exposed to
// the gas, scale of its heat balance) is fixed before the time loop, so the
// loop works on flat arrays only and allocates nothing.
//
// Time integration: each step advances every inside cell from the start
// field; a cell iterates its own temperature against its material properties
// (at most 1000 passes).  A cell whose stable step is shorter than the step in
// force, or whose iteration moves away, shortens the step and the step starts
// again.  The field is that of the duration: the loop ends with the first step
// that reaches it.
#include "rcchecks/heat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/busyind.h"
#include "base/formula.h"
#include "base/memhelp.h"
#include "platform/zudizarada.h"
#include "rcchecks/firecurve.h"
#include "rcchecks/firestate.h"

namespace {

const double kSigma = 5.6704e-08;
const double kStableFactor = 2.0833333333333333e-07;  // 1 / 4 800 000
const double kMinStep = 0.0001;
const int kMaxPasses = 1000;
const int kEsc = 27;
const char* const kAbortQuestion = "Soll die Temperaturermittlung abgebrochen werden?";

const uint32_t kYFlags = CELL_NO_SMALLER_Y | CELL_NO_LARGER_Y;
const uint32_t kZFlags = CELL_NO_LARGER_Z | CELL_NO_SMALLER_Z;
const uint32_t kSideFlags = kYFlags | kZFlags;

enum GasKind : int32_t { GAS_NONE = 0, GAS_FIRE = 1, GAS_AMBIENT = 2 };

// Heat balance of one inside cell:
// θnew = θ0 - scale Δt (linkFactor S + (q_c + q_r) face) / (dy dz ρc),
// S = Σ weight · conductance · (θ0 - θn).
struct Stencil {
    int32_t links;
    int32_t neighbour[4];
    double weight[4];
    double scale;
    double linkFactor;
    double face;   // cm of boundary exposed to the gas; 0 for none
    int32_t gas;   // GAS_FIRE, GAS_AMBIENT (ring void)
};

struct Grid {
    double Y = 0, Z = 0, dy = 0, dz = 0;
    int32_t ny = 0, nz = 0, count = 0;
    bool strip = false;
};

// Working data of one calculation; released on every path.
struct Work {
    TemperatureCell* cells = nullptr;
    double* start = nullptr;  // field at the start of the step (also read for the neighbours)
    double* next = nullptr;   // field being computed
    double* rc0 = nullptr;    // ρc at the start value
    double* lam0 = nullptr;   // conductivity at the start value
    Stencil* stencil = nullptr;
    int32_t* inside = nullptr;  // indices of the inside cells, ascending
    int32_t insideCount = 0;

    void release(bool withCells)
    {
        if (withCells && cells) Mem_Free(__FILE__, __LINE__, "TemperatureCell", cells);
        for (void* p : {static_cast<void*>(start), static_cast<void*>(next), static_cast<void*>(rc0),
                        static_cast<void*>(lam0), static_cast<void*>(stencil), static_cast<void*>(inside)})
            if (p) Mem_Free(__FILE__, __LINE__, "heat work", p);
        *this = Work{};
    }
};

template <typename T>
T* alloc(int32_t n, const char* label)
{
    return static_cast<T*>(Mem_Calloc(__FILE__, __LINE__, label, n, static_cast<int>(sizeof(T))));
}

bool finite_inputs(const HeatRecord& r)
{
    const double v[] = {r.width1,     r.height1,  r.width2,    r.height2,        r.width3,
                        r.height3,    r.moisture, r.duration,  r.initialTemperature, r.density,
                        r.convection, r.emissivity, r.conductivityFactor};
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// True when w lies strictly between the web width less half a cell and the
// web width plus a cell.
bool near_width(double w, double web, double dy) { return w > web - dy / 2.0 && w < web + dy; }

bool in_band(double y, double Y, double w, double dy) { return (Y - w - dy) / 2.0 < y && y < (Y + w + dy) / 2.0; }

// Extent and cell sizes; false for an unknown type or cells below 0.01 cm.
bool grid_extent(HeatRecord& r, Grid& g)
{
    const int32_t cols = r.columns, rows = r.rows;
    const int32_t e = r.exposedSides;
    switch (r.sectionType) {
    case 0:
        g.Y = r.width1;
        g.Z = r.height1;
        g.dy = g.Y / cols;
        g.dz = g.Z / rows;
        if (!(g.dy >= 0.01 && g.dz >= 0.01)) return false;  // halving only shrinks them
        g.strip = (e & 12) == 0;
        if (g.strip) {
            while (g.dy > 2.0 * g.dz) g.dy /= 2.0;
        } else if (g.dz > 2.0 * g.dy) {
            while (g.dz > 2.0 * g.dy) g.dz /= 2.0;
        } else {
            while (g.dy > 2.0 * g.dz) g.dy /= 2.0;
        }
        break;
    case 2:
        g.Y = std::max(r.width1, r.width2);
        g.Z = r.height1 + r.height2;
        g.dy = g.Y / cols;
        g.dz = g.Z / rows;
        if (near_width(r.width2, r.width1, g.dy)) {
            r.width2 = r.width1 + 2.0 * g.dy;
        } else if (near_width(r.width1, r.width2, g.dy)) {
            r.width1 = r.width2 + 2.0 * g.dy;
        } else {
            break;
        }
        g.Y = std::max(r.width1, r.width2);
        g.dy = g.Y / cols;
        break;
    case 3:
        g.Y = std::max({r.width1, r.width2, r.width3});
        g.Z = r.height1 + r.height2 + r.height3;
        g.dy = g.Y / cols;
        g.dz = g.Z / rows;
        if (near_width(r.width2, r.width1, g.dy)) r.width2 = r.width1 + 2.0 * g.dy;
        if (near_width(r.width3, r.width1, g.dy)) r.width3 = r.width1 + 2.0 * g.dy;
        g.Y = std::max({r.width1, r.width2, r.width3});
        g.dy = g.Y / cols;
        break;
    case 1:
        g.Y = g.Z = r.width1;
        g.dy = g.dz = r.width1 / cols;
        break;
    default:
        return false;
    }
    return g.dy >= 0.01 && g.dz >= 0.01;
}

// Node counts; false when the cell count does not fit.
bool grid_counts(Grid& g)
{
    const double limit = static_cast<double>(std::numeric_limits<int32_t>::max());
    double ny = std::floor((g.Y + 0.001) / g.dy) + 1.0;
    double nz = std::floor((g.Z + 0.001) / g.dz) + 1.0;
    if (!(ny >= 1.0 && nz >= 1.0 && ny <= limit && nz <= limit)) return false;
    int64_t count = static_cast<int64_t>(ny) * static_cast<int64_t>(nz);
    if (count > std::numeric_limits<int32_t>::max()) return false;
    g.ny = static_cast<int32_t>(ny);
    g.nz = static_cast<int32_t>(nz);
    g.count = static_cast<int32_t>(count);
    return true;
}

void init_cells(TemperatureCell* c, const Grid& g)
{
    for (int32_t row = 0, i = 0; row < g.nz; ++row) {
        for (int32_t col = 0; col < g.ny; ++col, ++i) {
            TemperatureCell& x = c[i];
            x.number = i + 1;
            x.flags = 0;
            x.kind = CELL_OUTSIDE;
            x.y = col * g.dy;
            x.z = row * g.dz;
            x.temperature = 0.0;
            x.left = col > 0 ? i - 1 : -1;
            x.right = col < g.ny - 1 ? i + 1 : -1;
            x.up = row < g.nz - 1 ? i + g.ny : -1;
            x.down = row > 0 ? i - g.ny : -1;
        }
    }
}

void mark_inside(TemperatureCell* c, const Grid& g, const HeatRecord& r)
{
    const double h = g.dy / 2.0;
    switch (r.sectionType) {
    case 0:
        for (int32_t i = 0; i < g.count; ++i) c[i].kind = CELL_INSIDE;
        break;
    case 1: {
        const double ro = r.width1 / 2.0, ri = r.height1 / 2.0;
        for (int32_t i = 0; i < g.count; ++i) {
            double d = std::hypot(c[i].y - ro, c[i].z - ro);
            if (ri - h <= d && d <= ro + h) c[i].kind = CELL_INSIDE;
        }
        break;
    }
    case 2:
        for (int32_t i = 0; i < g.count; ++i) {
            const TemperatureCell& x = c[i];
            if ((x.z > r.height1 - h && in_band(x.y, g.Y, r.width2, g.dy)) ||
                (x.z < r.height1 + h && in_band(x.y, g.Y, r.width1, g.dy)))
                c[i].kind = CELL_INSIDE;
        }
        break;
    case 3: {
        const double zw = r.height3 + r.height1;
        for (int32_t i = 0; i < g.count; ++i) {
            const TemperatureCell& x = c[i];
            if ((x.z > zw - h && in_band(x.y, g.Y, r.width2, g.dy)) ||
                (x.z < r.height3 + h && in_band(x.y, g.Y, r.width3, g.dy)) ||
                (r.height3 - h < x.z && x.z < zw + h && in_band(x.y, g.Y, r.width1, g.dy)))
                c[i].kind = CELL_INSIDE;
        }
        break;
    }
    default:
        break;
    }
}

bool is_in(const TemperatureCell* c, int32_t i) { return i >= 0 && c[i].kind != CELL_OUTSIDE; }

// A ring keeps a cell only with an inside neighbour along each axis (judged
// on the kinds before any cell drops out).
void drop_isolated(TemperatureCell* c, const Grid& g, int32_t* snapshot)
{
    for (int32_t i = 0; i < g.count; ++i) snapshot[i] = c[i].kind;
    auto in = [&](int32_t j) { return j >= 0 && snapshot[j] != CELL_OUTSIDE; };
    for (int32_t i = 0; i < g.count; ++i)
        if (snapshot[i] != CELL_OUTSIDE && !((in(c[i].left) || in(c[i].right)) && (in(c[i].up) || in(c[i].down))))
            c[i].kind = CELL_OUTSIDE;
}

void classify(TemperatureCell* c, const Grid& g)
{
    for (int32_t i = 0; i < g.count; ++i) {
        TemperatureCell& x = c[i];
        if (x.kind == CELL_OUTSIDE) continue;
        uint32_t f = 0;
        if (!is_in(c, x.down)) f |= CELL_NO_SMALLER_Z;
        if (!is_in(c, x.up)) f |= CELL_NO_LARGER_Z;
        if (!is_in(c, x.left)) f |= CELL_NO_SMALLER_Y;
        if (!is_in(c, x.right)) f |= CELL_NO_LARGER_Y;
        if (f == 0) {
            // All four direct neighbours inside: look for a missing diagonal.
            const TemperatureCell &l = c[x.left], &r = c[x.right], &u = c[x.up], &d = c[x.down];
            if (!is_in(c, l.up) || !is_in(c, r.up)) f |= CELL_NO_LARGER_Z;
            if (!is_in(c, l.down) || !is_in(c, r.down)) f |= CELL_NO_SMALLER_Z;
            if (!is_in(c, u.left) || !is_in(c, d.left)) f |= CELL_NO_SMALLER_Y;
            if (!is_in(c, u.right) || !is_in(c, d.right)) f |= CELL_NO_LARGER_Y;
        }
        if ((f & kYFlags) == kYFlags && (f & kZFlags)) f &= ~kYFlags;
        if ((f & kZFlags) == kZFlags && (f & kYFlags)) f &= ~kZFlags;
        if ((f & kYFlags) && (f & kZFlags)) {
            bool missing = !is_in(c, x.left) || !is_in(c, x.right) || !is_in(c, x.up) || !is_in(c, x.down);
            f |= missing ? CELL_OUTER_CORNER : CELL_INNER_CORNER;
        }
        x.flags = f;
    }
}

void mark_by_type(TemperatureCell* c, const Grid& g, HeatRecord& r)
{
    const int32_t e = r.exposedSides;
    switch (r.sectionType) {
    case 1: {
        const double ro = r.width1 / 2.0, ri = r.height1 / 2.0;
        for (int32_t i = 0; i < g.count; ++i)
            if (c[i].kind != CELL_OUTSIDE && (c[i].flags & kSideFlags) &&
                std::hypot(c[i].y - ro, c[i].z - ro) < (ro + ri) / 2.0)
                c[i].flags |= CELL_RING_VOID;
        break;
    }
    case 0:
        if (!g.strip) break;
        for (int32_t i = 0; i < g.count; ++i) {
            TemperatureCell& x = c[i];
            if (x.z > 2.5 * g.dz) {
                x.kind = CELL_OUTSIDE;
            } else if (x.z > 1.5 * g.dz) {
                // Only a cell with a y-flag becomes a corner: with two rows of
                // divisions this is the top row, whose inner cells stay edges.
                if (x.flags & kYFlags)
                    x.flags |= CELL_NO_LARGER_Z | CELL_OUTER_CORNER;
                else
                    x.flags = CELL_NO_LARGER_Z;
            }
        }
        break;
    case 2: {
        const bool all = (e & 15) == 15;
        const double lo = all ? g.dy / 2.0 : (g.dy + g.Y - r.width2) / 2.0;
        const double hi = all ? g.Y - g.dy / 2.0 : (r.width2 + g.Y - g.dy) / 2.0;
        for (int32_t i = 0; i < g.count; ++i) {
            TemperatureCell& x = c[i];
            if (x.kind == CELL_OUTSIDE || !(x.flags & kSideFlags) || !(x.y < lo || x.y > hi)) continue;
            if (!all && (e & 8) && (x.flags & kZFlags) == kZFlags && (e & 4)) continue;
            x.flags |= CELL_NOT_EXPOSED;
        }
        break;
    }
    case 3: {
        if ((e & 15) == 15) break;
        const bool yFace = (e & 3) != 0;
        const double webBottom = r.height3 + g.dz / 2.0;
        const double webTop = r.height3 + r.height1 - g.dz / 2.0;
        for (int32_t i = 0; i < g.count; ++i) {
            TemperatureCell& x = c[i];
            if (x.kind == CELL_OUTSIDE) continue;
            if (x.flags & CELL_NO_LARGER_Z) {
                if (x.z >= webBottom ? (!(e & 4) && yFace) : (e & 7) == 4) x.flags |= CELL_NOT_EXPOSED;
            }
            if (x.flags & CELL_NO_SMALLER_Z) {
                if (x.z <= webTop ? (!(e & 8) && yFace) : (e & 11) == 8) x.flags |= CELL_NOT_EXPOSED;
            }
        }
        if (yFace) r.exposedSides = 15;
        break;
    }
    default:
        break;
    }
}

// Stencils of the inside cells; false when a cell's class lacks a neighbour.
bool build_stencils(Work& w, const Grid& g, const HeatRecord& r)
{
    const TemperatureCell* c = w.cells;
    const int32_t e = r.exposedSides;
    const double wy = g.dz / g.dy, wz = g.dy / g.dz;
    w.insideCount = 0;
    for (int32_t i = 0; i < g.count; ++i) {
        const TemperatureCell& x = c[i];
        if (x.kind == CELL_OUTSIDE) continue;
        Stencil& s = w.stencil[i];
        const bool L = is_in(c, x.left), R = is_in(c, x.right), U = is_in(c, x.up), D = is_in(c, x.down);
        const uint32_t f = x.flags;
        auto link = [&](int32_t n, double weight) {
            s.neighbour[s.links] = n;
            s.weight[s.links] = weight;
            ++s.links;
        };
        s.links = 0;
        s.face = 0.0;
        s.linkFactor = 100.0;
        const bool yf = (f & kYFlags) != 0, zf = (f & kZFlags) != 0;
        if (f & CELL_OUTER_CORNER) {
            if (!(L || R) || !(U || D)) return false;
            link(L ? x.left : x.right, wy);
            link(U ? x.up : x.down, wz);
            s.scale = 24000.0;
            s.linkFactor = 50.0;
            if ((L && (e & 2)) || (!L && (e & 1))) s.face += g.dz / 2.0;
            if ((U && (e & 8)) || (!U && (e & 4))) s.face += g.dy / 2.0;
        } else if (f & CELL_INNER_CORNER) {
            if (!(L && R && U && D)) return false;
            link(x.left, (f & CELL_NO_SMALLER_Y) ? 0.5 * wy : wy);
            link(x.right, (f & CELL_NO_LARGER_Y) ? 0.5 * wy : wy);
            link(x.up, (f & CELL_NO_LARGER_Z) ? 0.5 * wz : wz);
            link(x.down, (f & CELL_NO_SMALLER_Z) ? 0.5 * wz : wz);
            s.scale = 4.0 / 3.0 * 6000.0;
            if (f & kYFlags & static_cast<uint32_t>(e)) s.face += g.dz / 2.0;
            if (f & kZFlags & static_cast<uint32_t>(e)) s.face += g.dy / 2.0;
        } else if (yf && !zf) {
            if (!(L || R) || !(U && D)) return false;
            link(L ? x.left : x.right, wy);
            link(x.up, 0.5 * wz);
            link(x.down, 0.5 * wz);
            s.scale = 12000.0;
            if ((L && (e & 2)) || (!L && (e & 1))) s.face = g.dz;
        } else if (zf && !yf) {
            if (!(U || D) || !(L && R)) return false;
            link(U ? x.up : x.down, wz);
            link(x.left, 0.5 * wy);
            link(x.right, 0.5 * wy);
            s.scale = 12000.0;
            if ((U && (e & 8)) || (!U && (e & 4))) s.face = g.dy;
        } else {
            if (!(L && R && U && D)) return false;
            link(x.left, wy);
            link(x.right, wy);
            link(x.up, wz);
            link(x.down, wz);
            s.scale = 6000.0;
        }
        if (f & CELL_NOT_EXPOSED) s.face = 0.0;
        s.gas = (f & CELL_RING_VOID) ? GAS_AMBIENT : GAS_FIRE;
        w.inside[w.insideCount++] = i;
    }
    return true;
}

// Material laws of the record.
struct Material {
    int32_t aggregate, limit, variant, mode;
    double factor, moisture, rho20;

    double density(double theta) const
    {
        double t = std::min(theta, 1200.0);
        if (t <= 115.0 || variant > 0) return rho20;
        if (t <= 200.0) return rho20 * (1.0 - 0.02 * (t - 115.0) / 85.0);
        if (t <= 400.0) return rho20 * (0.98 - 0.03 * (t - 200.0) / 200.0);
        return rho20 * (0.95 - 0.07 * (t - 400.0) / 800.0);
    }
    double rho_c(double theta) const
    {
        return density(theta) * Get_Concrete_Specific_Heat(aggregate, variant, theta, moisture);
    }
    double lambda(double theta) const
    {
        return Get_Concrete_Conductivity(aggregate, limit, variant, theta, theta, mode, factor);
    }
};

double pow4(double x)
{
    double x2 = x * x;
    return x2 * x2;
}

enum CellOutcome { CELL_OK, CELL_SHORTER_STEP };

// The time integration over the prepared grid.
class Integrator {
public:
    Integrator(Work& w, const Grid& g, const HeatRecord& r, double alpha)
        : w_(w), g_(g), r_(r), alpha_(alpha),
          m_{r.aggregate, r.conductivityLimit, r.variant, r.conductivityMode, r.conductivityFactor, r.moisture,
             r.density},
          minSq_(std::min(g.dy * g.dy, g.dz * g.dz)), area_(g.dy * g.dz),
          ambient_(Get_Fire_Gas_Temperature(r.fireCurve, r.initialTemperature, 0.0))
    {
    }

    // 1 done, 0 step collapsed, -1 aborted.
    int32_t run(double& lastStep)
    {
        const double t0 = r_.initialTemperature;
        for (int32_t i = 0; i < g_.count; ++i) w_.start[i] = w_.next[i] = t0;
        double t = 0.0, dt = 1.0, mark = 1.0;
        int64_t& steps = Fire_State().heatSteps;
        steps = 0;
        progress(0.0);
        if (r_.duration > -0.001) {
            for (;;) {
                cache_start_properties();
                double tNew = t + dt;
                if (!step(tNew, t, dt)) return 0;
                std::swap(w_.start, w_.next);
                ++steps;
                if (tNew >= r_.duration - 0.001) break;
                t = tNew;
                if (tNew > mark) {
                    progress(tNew);
                    mark += 1.0;
                    if (Ask_On_Key(kAbortQuestion, kEsc) == 1) return -1;
                }
            }
        }
        lastStep = dt;
        return 1;
    }

private:
    Work& w_;
    const Grid& g_;
    const HeatRecord& r_;
    double alpha_;
    Material m_;
    double minSq_, area_, ambient_;
    double fire_ = 0.0;

    static void progress(double t)
    {
        char text[64];
        std::snprintf(text, sizeof text, "Temperaturprofil .. %.0f min", t);
        Show_Heat_Progress(text);
    }

    void cache_start_properties()
    {
        for (int32_t k = 0; k < w_.insideCount; ++k) {
            int32_t i = w_.inside[k];
            w_.rc0[i] = m_.rho_c(w_.start[i]);
            w_.lam0[i] = m_.lambda(w_.start[i]);
        }
    }

    // One step to tNew = t + dt over all inside cells, restarting with a
    // shorter step where a cell asks for it; false when the step collapses.
    bool step(double& tNew, double t, double& dt)
    {
        fire_ = Get_Fire_Gas_Temperature(r_.fireCurve, r_.initialTemperature, tNew);
        for (int32_t k = 0; k < w_.insideCount; ++k) {
            if (iterate(w_.inside[k], dt) == CELL_OK) continue;
            if (dt < kMinStep) return false;
            tNew = t + dt;
            fire_ = Get_Fire_Gas_Temperature(r_.fireCurve, r_.initialTemperature, tNew);
            k = -1;
        }
        return true;
    }

    CellOutcome iterate(int32_t i, double& dt)
    {
        const Stencil& s = w_.stencil[i];
        const double th0 = w_.start[i];
        const double gas = s.gas == GAS_AMBIENT ? ambient_ : fire_;
        double th = th0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            double rc = w_.rc0[i], lam = w_.lam0[i];
            if (th != th0) {
                rc = (rc + m_.rho_c(th)) / 2.0;
                lam = (lam + m_.lambda(th)) / 2.0;
            }
            double stable = minSq_ * kStableFactor * rc / lam;
            if (stable + kMinStep < dt) {
                dt = stable;
                return CELL_SHORTER_STEP;
            }
            double flux = 0.0;
            if (s.face > 0.0) {
                double qc = alpha_ * (th - gas);
                double qr = r_.emissivity * kSigma * (pow4(th + 273.15) - pow4(gas + 273.15));
                flux = (qc + qr) * s.face;
            }
            double sum = 0.0;
            for (int32_t l = 0; l < s.links; ++l) {
                int32_t n = s.neighbour[l];
                double ln = w_.lam0[n];
                sum += s.weight[l] * (2.0 * lam * ln / (lam + ln)) * (th0 - w_.start[n]);
            }
            double thNew = th0 - s.scale * dt * (s.linkFactor * sum + flux) / (area_ * rc);
            w_.next[i] = thNew;
            if (thNew < 0.0 || std::fabs(thNew - th) < 1e-6) break;
            if (std::fabs(thNew - th0) < std::fabs(thNew - th)) {
                dt *= 0.9;
                return CELL_SHORTER_STEP;
            }
            th = thNew;
        }
        return CELL_OK;
    }
};

// Strip mode: every row above the computed strip takes the temperatures of
// its top computed row; only the top row keeps the upper-face flag.
void extend_strip(TemperatureCell* c, const Grid& g)
{
    for (int32_t col = 0; col < g.ny; ++col) {
        for (int32_t row = 1; row < g.nz - 1; ++row) {
            TemperatureCell& x = c[row * g.ny + col];
            if (!(x.flags & CELL_NO_LARGER_Z)) continue;
            TemperatureCell& above = c[x.up];
            above.temperature = x.temperature;
            above.kind = x.kind;
            above.flags |= x.flags & (CELL_NO_LARGER_Z | CELL_OUTER_CORNER);
            x.flags &= ~(CELL_NO_LARGER_Z | CELL_OUTER_CORNER);
        }
    }
}

int32_t fail(Work& w, int32_t result)
{
    w.release(true);
    Close_Heat_Wait_Box();
    return result;
}

}  // namespace

void Open_Heat_Wait_Box()
{
    FireModuleState& s = Fire_State();
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    Init_Message();
    Set_Message_Position(cx - 165, cy - 50);
    Set_Message_Font(4096);
    Set_Message_Symbol(4, 1, 0, 0);
    Fill_Message("  Bitte      ");
    Fill_Message("  etwas      ");
    Fill_Message("  Geduld ....");
    Show_Message();
    Init_Sand_Clock(cx - 150, cy - 45, -1);
    pxFlsh();
    Step_Sand_Clock();
    s.progressX1 = cx - 149;
    s.progressY1 = cy + 20;
    s.progressX2 = cx - 19;
    s.progressY2 = cy + 32;
    s.anchorX = cx - 22;
    s.anchorY = cy + 28;
    s.waitBoxOpen = true;
}

void Show_Heat_Progress(const char* text)
{
    const FireModuleState& s = Fire_State();
    if (text) {
        pxFgc(GetKBZColor(-1));
        pxRect(s.progressX1, s.progressY1, s.progressX2, s.progressY2);
        pxFgc(BLACK_CI);
        pxSFnt(4098);
        pxBTxt(s.anchorX, s.anchorY, s.anchorX, s.anchorY, text, static_cast<int>(std::strlen(text)), 68);
    }
    pxFlsh();
    Step_Sand_Clock();
}

void Close_Heat_Wait_Box()
{
    Quit_Message();
    pxFlsh();
    Fire_State().waitBoxOpen = false;
}

int32_t Calc_Temperaturprofil(HeatRecord* record)
{
    if (!record) return 0;
    HeatRecord& r = *record;
    const double alpha = Get_Convection_Coefficient(r.convection, r.fireCurve);
    Clear_Temperature_Profile(&r.profile);
    if (r.columns == 0 || r.rows == 0) return 0;
    if (!finite_inputs(r)) return 0;
    Open_Heat_Wait_Box();

    Work w;
    Grid g;
    if (!grid_extent(r, g) || !grid_counts(g)) return fail(w, 0);
    w.cells = alloc<TemperatureCell>(g.count, "TemperatureCell");
    w.start = alloc<double>(g.count, "heat start");
    w.next = alloc<double>(g.count, "heat next");
    w.rc0 = alloc<double>(g.count, "heat rho c");
    w.lam0 = alloc<double>(g.count, "heat lambda");
    w.stencil = alloc<Stencil>(g.count, "heat stencil");
    w.inside = alloc<int32_t>(g.count, "heat inside");
    if (!w.cells || !w.start || !w.next || !w.rc0 || !w.lam0 || !w.stencil || !w.inside) return fail(w, 0);

    init_cells(w.cells, g);
    mark_inside(w.cells, g, r);
    if (r.sectionType == 1) drop_isolated(w.cells, g, w.inside);
    classify(w.cells, g);
    mark_by_type(w.cells, g, r);
    if (!build_stencils(w, g, r)) return fail(w, 0);

    double lastStep = 1.0;
    int32_t result = Integrator(w, g, r, alpha).run(lastStep);
    if (result != 1) return fail(w, result);

    Show_Heat_Progress("Temperaturprofil fertig");
    for (int32_t i = 0; i < g.count; ++i) {
        w.cells[i].temperature = w.start[i];
        if (!std::isfinite(w.start[i])) return fail(w, 0);
    }
    if (r.sectionType == 0 && g.strip) extend_strip(w.cells, g);

    TemperatureProfile& p = r.profile;
    p.key = 3;
    p.count = g.count;
    p.cells = w.cells;
    p.cellWidth = g.dy;
    p.cellHeight = g.dz;
    p.lastStep = lastStep;
    w.cells = nullptr;
    w.release(false);
    Close_Heat_Wait_Box();
    return 1;
}
