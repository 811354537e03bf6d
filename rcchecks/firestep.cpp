// Fire design step of one section.
//
// The heat model: the section and its exposed faces are reduced to a model
// whose exposed faces have fixed places (the field is turned by its angle
// within the real section), a rectangle heated from one side being computed
// over its full width with M at the far face (the symmetric models).  The
// grid has columns = 4 ((c + 1) div 2) divisions with
// c = int((m / w) n k + 0.9), k = 2 (r + 1), so that each of the n evaluation
// intervals of the zone spans about k cells.
//
// Zone method (EN 1992-1-2 B.2): the zone of width w from the exposed face to
// M is cut into n intervals; the mean temperature of the cells of the
// evaluation row in each interval gives k_c(θ_i), their mean with the factor
// (1 - 0.2/n) of B.11 gives k_c,m, and a_z = w (1 - k_c,m / k_c(θ_M)) for
// member kind 0 (beams and slabs, B.12), w (1 - (k_c,m / k_c(θ_M))^(4/3))
// for the other kinds (columns and walls: B.13 has the power 1.3; 4/3 gives
// the slightly thicker zone, on the safe side).
// Isotherm method: the depth of the critical isotherm along M's row and
// column, interpolated between the deepest cell above it and its inward
// neighbour.
#include "rcchecks/firestep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/memhelp.h"
#include "rcchecks/firecurve.h"
#include "rcchecks/firefield.h"
#include "rcchecks/firemat.h"
#include "rcchecks/firestate.h"
#include "rcchecks/heat.h"
#include "rcchecks/profilecache.h"

namespace {

const double kRoundUp = 0.5555555555555556;  // rounds up from 0.444... of a cell
const double kMaxInt = static_cast<double>(std::numeric_limits<int32_t>::max());

enum : int32_t { FACE_SMALL_Y = 1, FACE_LARGE_Y = 2, FACE_LARGE_Z = 4, FACE_SMALL_Z = 8 };

// Working values of one call.
struct Model {
    int32_t type = 0;         // 0 rectangle, 1 ring, 2 T, 3 I
    double width[3] = {};     // outline of the heat record: parts 1, 2, 3
    double height[3] = {};
    int32_t exposure = 0;     // S'
    int32_t angle = 0;
    double w = 0.0;           // zone width
    double zM = 0.0;          // ordinate of M
    double hz = 0.0;          // half model height
    bool symmetric = false;
    int32_t R = 1;            // row factor
    double m = 0.0;           // largest half width of the model's parts
};

// One row of the rectangle models; `turned` puts h along y.
void rectangle_row(Model& md, double b, double h, int32_t exposure, int32_t angle, bool turned, double w, double zM,
                   double hz, bool symmetric, int32_t R)
{
    md.type = 0;
    md.width[0] = turned ? h : b;
    md.height[0] = turned ? b : h;
    md.exposure = exposure;
    md.angle = angle;
    md.w = w;
    md.zM = zM;
    md.hz = hz;
    md.symmetric = symmetric;
    md.R = R;
    md.m = md.width[0] / 2.0;
}

void rectangle_model(Model& md, int32_t S, double b, double h)
{
    switch (S) {
    case 15:
        if (b > h)
            rectangle_row(md, b, h, 15, 90, true, h / 2, b / 2, b / 2, false, 2);
        else
            rectangle_row(md, b, h, 15, 0, false, b / 2, h / 2, h / 2, false, 2);
        break;
    case 1 | 2: rectangle_row(md, b, h, 3, 0, false, b / 2, h / 2, h / 2, false, 1); break;
    case 1 | 2 | 8:
        if (b / 2 <= h)
            rectangle_row(md, b, h, 11, 0, false, b / 2, h, h / 2, false, 2);
        else
            rectangle_row(md, b, h, 13, 90, true, h, b / 2, b / 2, true, 2);
        break;
    case 1 | 2 | 4:
        if (b / 2 <= h)
            rectangle_row(md, b, h, 11, 180, false, b / 2, h, h / 2, false, 2);
        else
            rectangle_row(md, b, h, 13, 270, true, h, b / 2, b / 2, true, 2);
        break;
    case 4 | 8: rectangle_row(md, b, h, 3, 90, true, h / 2, b / 2, b / 2, false, 1); break;
    case 4 | 8 | 1:
        if (b < h / 2)
            rectangle_row(md, b, h, 13, 0, false, b, h / 2, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 11, 270, true, h / 2, b, b / 2, false, 2);
        break;
    case 4 | 8 | 2:
        if (b < h / 2)
            rectangle_row(md, b, h, 13, 180, false, b, h / 2, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 11, 90, true, h / 2, b, b / 2, false, 2);
        break;
    case 1: rectangle_row(md, b, h, 1, 0, false, b, h / 2, h / 2, true, 1); break;
    case 2: rectangle_row(md, b, h, 1, 180, false, b, h / 2, h / 2, true, 1); break;
    case 8: rectangle_row(md, b, h, 1, 90, true, h, b / 2, b / 2, true, 1); break;
    case 4: rectangle_row(md, b, h, 1, 270, true, h, b / 2, b / 2, true, 1); break;
    case 1 | 4:
        if (b > h)
            rectangle_row(md, b, h, 5, 0, false, b, 0, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 9, 270, true, h, b, b / 2, true, 2);
        break;
    case 1 | 8:
        if (b > h)
            rectangle_row(md, b, h, 9, 0, false, b, h, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 5, 90, true, h, 0, b / 2, true, 2);
        break;
    case 2 | 4:
        if (b > h)
            rectangle_row(md, b, h, 9, 180, false, b, h, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 5, 270, true, h, 0, b / 2, true, 2);
        break;
    case 2 | 8:
        if (b > h)
            rectangle_row(md, b, h, 5, 180, false, b, 0, h / 2, true, 2);
        else
            rectangle_row(md, b, h, 9, 90, true, h, b, b / 2, true, 2);
        break;
    default: rectangle_row(md, b, h, 0, 0, false, b, h / 2, h / 2, true, 1); break;
    }
}

// Stem below, wider part above, both centred.
void t_model(Model& md, double lowerW, double lowerH, double upperW, double upperH, int32_t exposure, int32_t angle,
             double w, double zM)
{
    md.type = 2;
    md.width[0] = lowerW;
    md.height[0] = lowerH;
    md.width[1] = upperW;
    md.height[1] = upperH;
    md.exposure = exposure;
    md.angle = angle;
    md.w = w;
    md.zM = md.hz = zM;
    md.symmetric = false;
    md.R = 2;
    md.m = std::max(lowerW, upperW) / 2.0;
}

// False when the section has no model (no modelled face, unknown type).
bool build_model(FireRecord& r, Model& md)
{
    const int32_t S = r.exposedSides;
    const double* d = r.dimension;
    const int32_t zFaces = S & (FACE_LARGE_Z | FACE_SMALL_Z);
    switch (r.sectionType) {
    case 0:
        rectangle_model(md, S, d[0], d[1]);
        return true;
    case 1:
        md.type = 1;
        md.width[0] = 2.0 * d[1];
        md.height[0] = 2.0 * d[0];
        md.exposure = S ? 15 : 0;
        md.angle = 0;
        md.w = d[1] - d[0];
        md.zM = md.hz = d[1];
        md.symmetric = true;
        md.R = 2;
        md.m = d[1];
        return true;
    case 2: {
        const double bw = d[0], H = d[1], bf = d[2], hf = d[3];
        if (zFaces == 0) return false;
        const bool both = zFaces == (FACE_LARGE_Z | FACE_SMALL_Z), bottom = zFaces == FACE_SMALL_Z;
        if (bf > bw + 0.001) {
            t_model(md, bw, H - hf, bf, hf, both ? 15 : bottom ? 11 : 4, 0, bw / 2, H - 0.8 * hf);
        } else if (bf < bw - 0.001) {
            t_model(md, bf, hf, bw, H - hf, both ? 15 : bottom ? 4 : 11, 180, bf / 2, H - 0.8 * (H - hf));
        } else {
            // Flange as wide as the web: the rectangle of the T's exposure
            // (the z-faces decide, the web's sides going with the bottom).
            r.sectionType = 0;
            rectangle_model(md, both ? 15 : bottom ? 11 : 4, bw, H);
        }
        return true;
    }
    case 3: {
        const double bw = d[0], H = d[1], bt = d[2], ht = d[3], bb = d[4], hb = d[5];
        const bool lateral = (S & (FACE_SMALL_Y | FACE_LARGE_Y)) != 0;
        int32_t exposure = 0;
        double zM = 0.0;
        if (lateral) {
            switch (zFaces) {
            case FACE_LARGE_Z | FACE_SMALL_Z: exposure = 15; zM = (H + hb - ht) / 2; break;
            case 0: exposure = 3; zM = (H + hb - ht) / 2; break;
            case FACE_LARGE_Z: exposure = 7; zM = 0.0; break;
            default: exposure = 11; zM = H; break;
            }
        } else if (S & FACE_SMALL_Z) {
            exposure = 8;
            zM = hb;
        } else if (S & FACE_LARGE_Z) {
            exposure = 4;
            zM = H - ht;
        } else {
            return false;
        }
        md.type = 3;
        md.width[0] = bw;
        md.height[0] = H - ht - hb;
        md.width[1] = bt;
        md.height[1] = ht;
        md.width[2] = bb;
        md.height[2] = hb;
        md.exposure = exposure;
        md.angle = 0;
        md.w = bw / 2;
        md.zM = md.hz = zM;
        md.symmetric = false;
        md.R = 2;
        md.m = std::max({bw, bt, bb}) / 2.0;
        return true;
    }
    default:
        return false;
    }
}

// Minimum width (mm) of a section for the reduced-section methods at the
// fire duration (min), after EN 1992-1-2 Table B.1: R 60 90, R 90 120,
// R 120 160, R 180 200, R 240 280 mm; a duration between two classes takes
// the longer one, up to 30 min the table sets none. Beyond 240 min the
// table ends: false.
bool minimum_width(int32_t duration, double& width)
{
    static const struct {
        int32_t duration;
        double width;
    } table[] = {{30, 0.0}, {60, 90.0}, {90, 120.0}, {120, 160.0}, {180, 200.0}, {240, 280.0}};
    for (const auto& row : table)
        if (duration <= row.duration) {
            width = row.width;
            return true;
        }
    return false;
}

// The width (cm) that heats through like the section: for a rectangle per
// direction the side between two exposed faces, twice the side heated from
// one face (its far face lies in the middle of a section twice as wide);
// the smaller of the two directions. The other models: twice the zone width
// (web or stem of a T or I, the diameter of a solid circle, twice the wall
// of a ring heated outside). Infinite when nothing is exposed.
double heated_width(const Model& md)
{
    const double none = std::numeric_limits<double>::infinity();
    if (md.type != 0) return md.exposure != 0 ? 2.0 * md.w : none;
    auto across = [&](double side, int32_t faceA, int32_t faceB) {
        const bool a = (md.exposure & faceA) != 0, b = (md.exposure & faceB) != 0;
        return a && b ? side : a || b ? 2.0 * side : none;
    };
    return std::min(across(md.width[0], FACE_SMALL_Y, FACE_LARGE_Y), across(md.height[0], FACE_LARGE_Z, FACE_SMALL_Z));
}

// Divisions of the grid; false when they do not fit 32 bits.
bool grid_divisions(const Model& md, int32_t n, int32_t refinement, int32_t& columns, int32_t& rows)
{
    const double k = 2.0 * (static_cast<double>(refinement) + 1.0);
    const double c = std::trunc(md.m / md.w * n * k + 0.9);
    if (!(std::fabs(c) < kMaxInt)) return false;
    const int64_t cols = 4 * ((static_cast<int64_t>(c) + 1) / 2);
    // ((r + 1) R columns) div k, with k = 2 (r + 1): the same as R columns div 2.
    const int64_t rws = md.R * cols / 2;
    if (cols > INT32_MAX || cols < INT32_MIN || rws > INT32_MAX || rws < INT32_MIN) return false;
    columns = static_cast<int32_t>(cols);
    rows = static_cast<int32_t>(rws);
    return true;
}

// The grid ordinate at z, rounding up from 0.444... of a cell.
double grid_ordinate(double z, double dz)
{
    const double s = z < 0.0 ? -1.0 : 1.0;
    return s * std::floor(std::fabs(z / dz) + kRoundUp) * dz;
}

int32_t compute_field(FireRecord& r, const Model& md, int32_t columns, int32_t rows)
{
    HeatRecord& h = Fire_State().brandHeat;
    Init_Heat_Record(&h);
    h.sectionType = md.type;
    h.width1 = md.width[0];
    h.height1 = md.height[0];
    h.width2 = md.width[1];
    h.height2 = md.height[1];
    h.width3 = md.width[2];
    h.height3 = md.height[2];
    h.columns = columns;
    h.rows = rows;
    h.exposedSides = md.exposure;
    h.conductivityLimit = r.conductivityLimit;
    h.aggregate = r.aggregate;
    h.variant = r.lawSet;
    h.moisture = r.moisture;
    h.duration = r.duration;
    h.initialTemperature = 20.0;
    h.density = r.density;
    h.convection = r.convection;
    h.emissivity = r.emissivity;
    h.fireCurve = r.fireCurve;
    h.reserved = r.reserved2;
    h.conductivityMode = r.conductivityMode;
    h.conductivityFactor = r.conductivityFactor;
    const int32_t result = Calc_Temperaturprofil(&h);
    r.profile.cellWidth = h.profile.cellWidth;
    r.profile.cellHeight = h.profile.cellHeight;
    r.profile.lastStep = h.profile.lastStep;
    if (result < 1) return result;
    Move_Temperature_Profile(&r.profile, &h.profile);
    r.profile.angle = md.angle;
    Store_Temperature_Profile(&r);
    return 1;
}

double strength(const FireRecord& r, double theta)
{
    return Get_Beton_Festigkeitsfaktor(r.aggregate, r.strengthClass, r.lawSet, theta);
}

// The temperature at which the record's strength law gives k.
double temperature_of_factor(const FireRecord& r, double k)
{
    const bool calcareous = r.aggregate == AGGREGATE_CALCAREOUS;
    if (r.lawSet <= 0) return Get_Table_Temperature(calcareous ? Fire_Kc_Calcareous_1 : Fire_Kc_Siliceous_1, k);
    if (r.lawSet == 2) {
        if (k >= 1.0) return 20.0;
        if (k >= 0.8) return 1600.0 - 1500.0 * k;
        if (k >= 0.0) return 900.0 - 625.0 * k;
        return 20.0;
    }
    return Get_Table_Temperature(calcareous ? Fire_Kc_Calcareous_2 : Fire_Kc_Siliceous_2, k);
}

void point_m(FireRecord& r)
{
    r.temperatureM = Get_Temperatur_Punkt(r.pointM_y, r.pointM_z, r.profile.count, r.profile.cells);
    r.factorM = strength(r, r.temperatureM);
}

template <typename T>
T* alloc(int32_t n, const char* label)
{
    return static_cast<T*>(Mem_Calloc(__FILE__, __LINE__, label, n, static_cast<int>(sizeof(T))));
}

void release(void* block, const char* label)
{
    if (block) Mem_Free(__FILE__, __LINE__, label, block);
}

// Zone method; false when the arrays cannot be allocated or no evaluation
// point is heated.
bool zone_method(FireRecord& r, const Model& md)
{
    const int32_t n = r.depthPoints;
    double* temps = alloc<double>(n, "pointTemperatures");
    double* factors = alloc<double>(n, "pointFactors");
    int32_t* counts = alloc<int32_t>(n, "zone counts");
    if (!temps || !factors || !counts) {
        release(temps, "pointTemperatures");
        release(factors, "pointFactors");
        release(counts, "zone counts");
        return false;
    }
    const double zE = grid_ordinate(md.hz, r.profile.cellHeight);
    const double y0 = r.pointM_y - md.w;
    const double width = md.w / n;
    auto low = [&](int32_t i) { return y0 + i * md.w / n - 0.01; };
    auto high = [&](int32_t i) { return y0 + (i + 1) * md.w / n + 0.01; };
    for (int32_t c = 0; c < r.profile.count; ++c) {
        const TemperatureCell& cell = r.profile.cells[c];
        if (cell.kind == CELL_OUTSIDE || std::fabs(cell.z - zE) > 0.01) continue;
        // The intervals that can hold the cell, each then tested as written.
        const double first = std::floor((cell.y - y0 - 0.01) / width) - 1.0;
        const double last = std::floor((cell.y - y0 + 0.01) / width) + 1.0;
        if (!(last >= 0.0 && first <= n - 1.0)) continue;
        const int32_t i0 = static_cast<int32_t>(std::max(first, 0.0));
        const int32_t i1 = static_cast<int32_t>(std::min(last, n - 1.0));
        for (int32_t i = i0; i <= i1; ++i) {
            if (low(i) <= cell.y && cell.y <= high(i)) {
                temps[i] += cell.temperature;
                ++counts[i];
            }
        }
    }
    double sum = 0.0, hottest = 20.0;
    int32_t summed = 0;
    for (int32_t i = 0; i < n; ++i) {
        temps[i] = counts[i] > 0 ? temps[i] / counts[i] : 0.0;
        hottest = std::max(hottest, temps[i]);
        if (temps[i] > 19.999) {
            factors[i] = strength(r, temps[i]);
            sum += factors[i];
            ++summed;
        }
    }
    release(counts, "zone counts");
    if (summed == 0) {
        release(temps, "pointTemperatures");
        release(factors, "pointFactors");
        return false;
    }
    if (hottest < 100.0) {
        r.meanTemperature = 20.0;
    } else {
        const double km = (1.0 - 0.2 / n) * sum / summed;
        r.meanTemperature = temperature_of_factor(r, km);
    }
    r.meanFactor = strength(r, r.meanTemperature);
    point_m(r);
    const double ratio = r.meanFactor / r.factorM;
    r.damagedDepth = r.memberKind == 0 ? md.w * (1.0 - ratio) : md.w * (1.0 - ratio * std::cbrt(ratio));
    release(r.pointTemperatures, "pointTemperatures");
    release(r.pointFactors, "pointFactors");
    r.pointTemperatures = temps;
    r.pointFactors = factors;
    return true;
}

// Isotherm method; false when cells on M's row or column are hotter than the
// critical temperature but the isotherm does not cross between a cell and its
// inward neighbour (the whole line is hotter).
bool isotherm_method(FireRecord& r, const Model& md)
{
    const double critical = r.criticalTemperature;
    const TemperatureCell* cells = r.profile.cells;
    const int32_t count = r.profile.count;
    const double yM = r.pointM_y, zM = r.pointM_z;
    bool found = false;
    double best = 0.0, thetaA = 0.0, thetaB = 0.0, distB = 0.0;
    auto consider = [&](const TemperatureCell& c, double dist, int32_t inward, double inwardDist) {
        if (!(c.temperature > critical + 0.001) || (found && !(dist > best + 0.001))) return;
        found = true;
        best = dist;
        thetaA = c.temperature;
        if (inward >= 0 && cells[inward].kind != CELL_OUTSIDE) {
            thetaB = cells[inward].temperature;
            distB = inwardDist;
        } else {
            thetaB = thetaA;
            distB = dist;
        }
    };
    const double span = 2.0 * md.m, height = 2.0 * md.hz;
    for (int32_t i = 0; i < count; ++i) {
        const TemperatureCell& c = cells[i];
        if (c.kind == CELL_OUTSIDE || std::fabs(c.z - zM) > 0.001) continue;
        if (c.y >= yM)
            consider(c, span - c.y, c.left, c.left >= 0 ? span - cells[c.left].y : 0.0);
        else
            consider(c, c.y, c.right, c.right >= 0 ? cells[c.right].y : 0.0);
    }
    for (int32_t i = 0; i < count; ++i) {
        const TemperatureCell& c = cells[i];
        if (c.kind == CELL_OUTSIDE || std::fabs(c.y - yM) > 0.001) continue;
        if (c.z >= zM)
            consider(c, height - c.z, c.down, c.down >= 0 ? height - cells[c.down].z : 0.0);
        else
            consider(c, c.z, c.up, c.up >= 0 ? cells[c.up].z : 0.0);
    }
    if (found) {
        if (!(thetaB <= critical && critical <= thetaA)) return false;
        r.damagedDepth = best + (critical - thetaA) * (distB - best) / (thetaB - thetaA);
        if (r.strengthClass >= 1 && r.strengthClass <= 3) r.damagedDepth *= r.highStrengthFactor;
    }
    point_m(r);
    return true;
}

bool outside_band(double y, double centre, double half, double a)
{
    return y < centre - half + a || y > centre + half - a;
}

// Inside cells within the damaged depth of an exposed model face get kind 2.
void mark_damaged(FireRecord& r, const Model& md)
{
    const double a = r.damagedDepth, yM = r.pointM_y;
    const int32_t S = md.exposure;
    const bool f1 = S & FACE_SMALL_Y, f2 = S & FACE_LARGE_Y, f4 = S & FACE_LARGE_Z, f8 = S & FACE_SMALL_Z;
    const double hw = md.width[0] / 2.0;
    for (int32_t i = 0; i < r.profile.count; ++i) {
        TemperatureCell& c = r.profile.cells[i];
        if (c.kind == CELL_OUTSIDE) continue;
        const double y = c.y, z = c.z;
        bool damaged = false;
        switch (md.type) {
        case 0:
            damaged = (f1 && y <= a) || (f2 && y >= md.width[0] - a) || (f8 && z <= a) ||
                      (f4 && z >= md.height[0] - a);
            break;
        case 1: {
            const double ro = md.width[0] / 2.0;
            damaged = S != 0 && std::hypot(y - ro, z - ro) >= ro - a;
            break;
        }
        case 2: {
            const double H = md.height[0] + md.height[1];
            if (z >= md.height[0]) {
                damaged = (f4 && z >= H - a) || (f8 && z <= md.height[0] + a && outside_band(y, yM, hw, a)) ||
                          (f1 && S == 15 && (y <= a || y >= md.width[1] - a));
            } else {
                damaged = (f1 && y <= yM - hw + a) || (f2 && y >= yM + hw - a) || (f8 && z <= a);
            }
            break;
        }
        case 3: {
            const double H = md.height[0] + md.height[1] + md.height[2];
            if (z >= H - md.height[1]) {
                damaged = (f4 && z >= H - a) || (f1 && S == 15 && outside_band(y, yM, md.width[1] / 2.0, a));
            } else if (z <= md.height[2]) {
                damaged = (f8 && z <= a) || (f1 && S == 15 && outside_band(y, yM, md.width[2] / 2.0, a));
            } else {
                damaged = (f1 && y <= yM - hw + a) || (f2 && y >= yM + hw - a);
            }
            break;
        }
        default:
            break;
        }
        if (damaged) c.kind = CELL_DAMAGED;
    }
}

void representative(FireRecord& r)
{
    double theta;
    switch (r.resultMode) {
    case 2:
        theta = std::max(r.temperatureM, r.lawSet != 0 ? 100.0 : 75.0);
        break;
    case 3:
        theta = std::max(r.temperatureM, 100.0);
        break;
    default:
        if (r.resultMode == 0 && r.temperatureMode < 0) {
            r.representativeTemperature = r.meanTemperature;
            r.representativeFactor = r.meanFactor;
            return;
        }
        if (r.temperatureMode == 0) {
            const TemperatureCell* c = r.profile.cells;
            double yMin = c[0].y, yMax = c[0].y, zMin = c[0].z, zMax = c[0].z;
            for (int32_t i = 1; i < r.profile.count; ++i) {
                yMin = std::min(yMin, c[i].y);
                yMax = std::max(yMax, c[i].y);
                zMin = std::min(zMin, c[i].z);
                zMax = std::max(zMax, c[i].z);
            }
            theta = Calc_Aequivalente_Temperatur(r.profile.count, c, r.aggregate, yMin - 0.01, zMin - 0.01,
                                                 yMax + 0.01, zMax + 0.01, nullptr);
        } else {
            r.representativeTemperature = r.temperatureM;
            r.representativeFactor = r.factorM;
            return;
        }
        break;
    }
    r.representativeTemperature = theta;
    r.representativeFactor = strength(r, theta);
}

bool finite_results(const FireRecord& r)
{
    for (double v : {r.damagedDepth, r.meanFactor, r.meanTemperature, r.pointM_y, r.pointM_z, r.temperatureM,
                     r.factorM, r.representativeTemperature, r.representativeFactor})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

int32_t Calc_Brand(FireRecord* record)
{
    if (!record) return 0;
    FireRecord& r = *record;
    if (r.depthPoints < 3) r.depthPoints = 3;
    Model md;
    if (!build_model(r, md)) return 0;
    // The zone and isotherm methods hold from the minimum widths of their
    // range on; a narrower section heats through and is not designed.
    double minimum = 0.0;
    if (!minimum_width(r.duration, minimum) || heated_width(md) * 10.0 < minimum - 0.001)
        return CALC_BRAND_OUTSIDE_RANGE;
    int32_t columns = 0, rows = 0;
    if (r.gridRefinement < 0 || !(md.w >= 0.01) || !grid_divisions(md, r.depthPoints, r.gridRefinement, columns, rows))
        return 0;

    if (!Find_Temperature_Profile(&r)) {
        const int32_t result = compute_field(r, md, columns, rows);
        if (result < 1) return result;
    }
    const double dz = r.profile.cellHeight;
    if (r.profile.count < 1 || !r.profile.cells || !(dz > 0.0) || !std::isfinite(dz)) return 0;

    r.pointM_y = md.symmetric ? md.w : md.m;
    r.pointM_z = grid_ordinate(md.zM, dz);
    if (r.resultMode < 0 || r.resultMode > 3) return 0;
    const bool done = r.resultMode == 1 ? isotherm_method(r, md) : zone_method(r, md);
    if (!done) return 0;
    mark_damaged(r, md);
    representative(r);
    return finite_results(r) ? 1 : 0;
}
