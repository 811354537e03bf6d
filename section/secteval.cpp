// Evaluation points and neutral axis of the section evaluation (see
// secteval.h).
#include "section/secteval.h"

#include <cmath>

#include "section/sectequil.h"
#include "section/sectforce.h"
#include "section/sectlaw.h"
#include "section/sectplace.h"
#include "section/sectstate.h"
#include "section/sectlimits.h"
#include "section/sectvalues.h"

namespace {

// Reduces a strain plane or a set of forces to one evaluation record: plane, neutral axis, strain
// extremes, state forces, and strain and stress at the section's points. A caller makes a section
// current in the shared engine state, then the dispatcher clears the record, moves the forces to
// the concrete centroid and runs one of five modes. Modes 2 to 4 move the forces back to the
// section origin, where the solvers work, and find a plane. Modes 1 to 4 end in the same tail that
// fills the record from the final plane, while mode 5 reuses the fields for tension and
// compression resultants.
constexpr double kPi = 3.14159265358979323846;
// Radius factor of the 32-gon with the area of its circle: sqrt((pi/16) / sin(pi/16)).
constexpr double kCircleFactor = 1.0032220804984129;
// Degrees per radian (180 / pi); the planes carry radians, the record degrees.
constexpr double kDeg = 57.29577951308232;
constexpr SolverOptions kEvalOptions{1e-6, 100};

// Calls f(part, y, z) for every evaluation point of the section.
template <class F>
void walk_points(Querschnitt* s, F f)
{
    // The visiting order fixes the slot a point gets in the record. Skipped null entries leave no
    // gap, and a node shared by two lines is visited twice. s and s->parts are dereferenced
    // unchecked, so callers test them first.
    for (int i = 0; i < s->parts->count; ++i) {
        const auto* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!part) continue;
        if (part->kind == QS_CIRCLE) {
            if (!part->centre) continue;
            // The points lie about 0.3 per cent outside the true circle, so an edge strain read
            // here is slightly larger in magnitude than on the circle itself.
            const double r = part->radius * kCircleFactor;
            for (int k = 0; k < 32; ++k)
                f(part, part->centre->y + r * std::cos(k * kPi / 16), part->centre->z + r * std::sin(k * kPi / 16));
            continue;
        }
        if (!part->items) continue;
        for (int k = 0; k < part->items->count; ++k) {
            void* item = part->items->items[k];
            if (!item) continue;
            if (part->kind == QS_POINTS) {
                const auto* p = static_cast<const PointItem*>(item);
                if (p->node) f(part, p->node->y, p->node->z);
            } else if (part->kind == QS_AREA) {
                // Only the start node is taken: in a closed chain of edges the end node is the
                // start of the next edge and would be visited twice.
                const auto* e = static_cast<const Querschnittskante*>(item);
                if (e->start) f(part, e->start->y, e->start->z);
            } else if (part->kind == QS_LINES) {
                const auto* l = static_cast<const LineItem*>(item);
                if (l->edge && l->edge->start && l->edge->end) {
                    f(part, l->edge->start->y, l->edge->start->z);
                    f(part, l->edge->end->y, l->edge->end->z);
                }
            }
        }
    }
}

// Centroid of the concrete parts (area level).
void concrete_centroid(Querschnitt* s, double* y_c, double* z_c)
{
    SectionValues v{};
    Calc_Querschnittswerte(s, QS_SELECT_CONCRETE, 1, &v);
    *y_c = v.y_c;
    *z_c = v.z_c;
}

// Forces about the concrete centroid moved to the section origin.
void to_origin(const double* f, double y_c, double z_c, double* out)
{
    out[0] = f[0];
    // Moving N to the origin adds its moment: N = -100, My = 20 and z_c = 0.5 give 20 - 50 = -30.
    // set_state applies the opposite signs.
    out[1] = f[1] + z_c * f[0];
    out[2] = f[2] - y_c * f[0];
    out[3] = 0.0;
}

// State forces of the record: a force vector about the centroid, divided by d.
void set_state(SectionEvaluationResult* r, const double* f, double d)
{
    // Undoes to_origin with the centroid stored in the record, so y_c and z_c must be set before
    // this runs.
    const double a[3] = {f[0], f[1] - r->z_c * f[0], f[2] + r->y_c * f[0]};
    // Dividing by the load factor brings limit forces back to the level of the applied ones: 250
    // at lambda 2.5 becomes 100. A zero divisor yields zeros instead of infinities.
    for (int i = 0; i < 3; ++i) r->state[i] = d != 0.0 ? a[i] / d : 0.0;
}

// The fields every mode 1 to 4 fills for its final plane.
void common_tail(Querschnitt* s, const StrainPlane& p, SectionEvaluationResult* r)
{
    // Needs only the plane, not the state forces, so a mode may call it as its last step once the
    // plane is final.
    r->plane_angle = p.angle * kDeg;
    r->eps0 = p.eps0;
    StrainExtremes e{};
    Get_Dehnungsextrema(s, &p, &e);
    r->steel_min = e.min2;
    r->concrete_min = e.min1;
    r->concrete_max = e.max1;
    r->steel_max = e.max2;
    double a = 0.0;
    Get_Nullinie(&p, &a, &r->na_y, &r->na_z);
    r->na_angle = a * kDeg;
    Fill_Punktwerte(s, &p, r);
}

// Start of a mode with input forces: centroid into the record, forces to the origin.
void prepare(Querschnitt* s, const double* forces, SectionEvaluationResult* r, double* F)
{
    // The section is updated before its centroid is taken, and the centroid is stored before the
    // forces are moved, because both to_origin and set_state rely on it.
    Update_Section(s, 0);
    concrete_centroid(s, &r->y_c, &r->z_c);
    to_origin(forces, r->y_c, r->z_c, F);
}

// First branch of mode 4: the start factor scaled down by gamma / lambda.
int reinforcement_from_start(Querschnitt* s, const double* F, const double* limits, SectionEvaluationResult* r)
{
    // A gamma below 1e-4 is passed on as 0, which stands for no given safety factor.
    const double f_start = limits[0], A_s = limits[2], given = limits[3] >= 1e-4 ? limits[3] : 0.0;
    SectionValues v{};
    Calc_Querschnittswerte(s, QS_SELECT_CONCRETE, 1, &v);
    // Written as a negated condition so that a NaN also leaves the branch. The record is not
    // touched until both load runs have succeeded, so a caller can go on to another method after a
    // 0.
    if (!(f_start >= 1e-4 && A_s > 0.0 && v.A >= 1e-4)) return 0;
    LimitStateResult lr{};
    if (!Calc_Traglast(s, F, f_start, &kEvalOptions, &lr, 0)) return 0;
    const double g = Get_Sicherheitsbeiwert(s, &lr.plane, given, nullptr);
    // Only a start factor with capacity to spare is scaled down; otherwise the branch gives up and
    // returns 0.
    if (!(lr.lambda / g > 1.0)) return 0;
    // With f_start = 1, lambda = 2 and g = 1.5 the new factor is 0.75. Capacity is not
    // proportional to steel, so the load run is repeated with f and the record takes lambda,
    // forces and plane from that second run.
    const double f = f_start * g / lr.lambda;
    if (!Calc_Traglast(s, F, f, &kEvalOptions, &lr, 0)) return 0;
    r->lambda = lr.lambda;
    r->steel_factor = f;
    set_state(r, lr.forces, lr.lambda);
    common_tail(s, lr.plane, r);
    return 1;
}

}  // namespace

// Each output pointer may be null; a null plane leaves all outputs unwritten.
void Get_Nullinie(const StrainPlane* plane, double* angle, double* y, double* z)
{
    if (!plane) return;
    double a = plane->angle + kPi / 2;
    // Adds a full turn to the usual quarter turn, so plane angles from -pi to pi give an axis
    // angle from 0 up to below 2 pi: -3 pi/4 becomes 7 pi/4 instead of -pi/4.
    if (plane->angle < -kPi / 2) a = plane->angle + 5 * kPi / 2;
    // Signed distance from the origin to the axis along the plane's direction: eps0 = -1 and kappa
    // = 4 give 0.25. The test below also keeps a zero kappa out of the division and holds the
    // magnitude of d to 1e10.
    double d;
    // A plane without curvature (also the zero plane) has its axis far away.
    if (std::fabs(plane->kappa) * 1e10 <= std::fabs(plane->eps0))
        d = plane->eps0 * plane->kappa > 0.0 ? -1e10 : 1e10;
    else
        d = -plane->eps0 / plane->kappa;
    if (angle) *angle = a;
    if (y) *y = d * std::cos(plane->angle);
    if (z) *z = d * std::sin(plane->angle);
}

double Get_Punktdehnung(const StrainPlane* plane, double y, double z)
{
    // A null plane counts as unstrained. For example eps0 = -1, kappa = 4, angle 0 and y = 0.5
    // give a strain of 1.
    if (!plane) return 0.0;
    return plane->eps0 + plane->kappa * (y * std::cos(plane->angle) + z * std::sin(plane->angle));
}

int Fill_Punktwerte(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result)
{
    // A missing argument returns 0, the same value as a section without points.
    if (!s || !plane || !result || !s->parts) return 0;
    int count = 0;
    walk_points(s, [&](const Querschnittsgruppe* part, double y, double z) {
        // The record has EVAL_POINTS slots: further points are counted only.
        if (count < EVAL_POINTS) {
            const double e = Get_Punktdehnung(plane, y, z);
            // Preset so that the slot holds a defined stress even if the law call writes none.
            double sigma = 0.0;
            Get_Linie_Spannung(part->law, e, &sigma);
            result->strains[count] = e;
            result->stresses[count] = sigma;
        }
        ++count;
    });
    return count;
}

void Get_Randpunkte(Querschnitt* s, const StrainPlane* plane, double* p1, double* e1, double* p2, double* e2)
{
    // The start values lie outside any real strain, so the first point of a kind replaces them;
    // left in place they tell the caller that the section has no such point.
    double lo = 1e10, hi = -1e10, y1 = 1e10, z1 = 1e10, y2 = 1e10, z2 = 1e10;
    if (s && plane && s->parts)
        walk_points(s, [&](const Querschnittsgruppe* part, double y, double z) {
            const double e = Get_Punktdehnung(plane, y, z);
            if (part->kind == QS_AREA || part->kind == QS_CIRCLE) {
                // The strict comparison keeps the first point visited when several share the
                // extreme strain, as under a plane without curvature.
                if (e < lo) {
                    lo = e;
                    y1 = y;
                    z1 = z;
                }
            } else if (e > hi) {
                hi = e;
                y2 = y;
                z2 = z;
            }
        });
    if (p1) {
        p1[0] = y1;
        p1[1] = z1;
    }
    if (p2) {
        p2[0] = y2;
        p2[1] = z2;
    }
    if (e1) *e1 = lo;
    if (e2) *e2 = hi;
}

int Calc_Zug_Druck_Resultierende(Querschnitt* s, const StrainPlane* plane, double* tension, double* compression)
{
    if (!s || !plane || !tension || !compression) return 0;
    Update_Section(s, 0);
    double* out[2] = {tension, compression};
    int ok = 1;
    // Side 1 builds the tension laws and side 2 the compression laws, matching the order of out.
    // This changes the laws of the section itself, not a copy.
    for (int side = 1; side <= 2; ++side) {
        double f[4] = {};
        // ok stands last so that the second side is still computed after the first has failed.
        ok = Build_Section_Laws_Side(s, side) && Calc_Querschnitt_Kraefte(s, plane, 1.0, f) && ok;
        double* o = out[side - 1];
        // The point of action follows from the moments: N = 100, My = 20 and Mz = -10 act at y =
        // 0.1, z = 0.2.
        o[0] = f[0];
        o[1] = f[0] != 0.0 ? -f[2] / f[0] : 0.0;
        o[2] = f[0] != 0.0 ? f[1] / f[0] : 0.0;
    }
    // The rebuild is called before ok is tested, so the full laws come back even after a failed
    // side; without it later calculations would see compression only.
    ok = Build_Section_Laws(s) && ok;
    return ok;
}

int Eval_Dehnungsebene(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result)
{
    if (!s || !plane || !result) return 0;
    Update_Section(s, 0);
    concrete_centroid(s, &result->y_c, &result->z_c);
    double f[4];
    if (!Calc_Querschnitt_Kraefte(s, plane, 1.0, f)) return 0;
    // The forces belong to the plane itself, so there is no load factor to divide out.
    set_state(result, f, 1.0);
    common_tail(s, *plane, result);
    return 1;
}

int Eval_Schnittgroessen(Querschnitt* s, const double* forces, SectionEvaluationResult* result)
{
    if (!s || !forces || !result) return 0;
    double F[4];
    prepare(s, forces, result, F);
    EquilibriumResult er{};
    // This first solution is kept as long as its utilisation does not exceed 1.
    if (!Calc_Dehnungsebene_Mit_Rueckfall(s, F, &kEvalOptions, 1.0, &er, 0)) return 0;
    StrainPlane p = er.plane;
    SectionUtilisation u{};
    if (!Calc_Querschnitt_Ausnutzung(s, &p, &u)) return 0;
    if (u.utilisation > 1.0) {
        // A small overshoot gets a second chance through the limit state. Utilisation 1.1 with
        // lambda 0.998 is accepted on the limit plane, lambda 0.99 is rejected, and from 1.2 on no
        // second run is tried.
        if (u.utilisation >= 1.2) return 0;
        LimitStateResult lr{};
        if (!Calc_Traglast(s, F, 1.0, &kEvalOptions, &lr, 0) || !(lr.lambda > 0.995)) return 0;
        p = lr.plane;
    }
    double f[4];
    // Forces are integrated anew from the chosen plane, so state can differ slightly from the
    // input forces when the limit plane was taken.
    if (!Calc_Querschnitt_Kraefte(s, &p, 1.0, f)) return 0;
    set_state(result, f, 1.0);
    common_tail(s, p, result);
    return 1;
}

int Eval_Traglast(Querschnitt* s, const double* forces, SectionEvaluationResult* result)
{
    if (!s || !forces || !result) return 0;
    double F[4];
    prepare(s, forces, result, F);
    LimitStateResult lr{};
    if (!Calc_Traglast(s, F, 1.0, &kEvalOptions, &lr, 0)) return 0;
    result->lambda = lr.lambda;
    // The limit forces are divided by lambda, which makes state comparable with the given forces
    // while lambda holds the reserve.
    set_state(result, lr.forces, lr.lambda);
    common_tail(s, lr.plane, result);
    return 1;
}

int Eval_Bewehrung(Querschnitt* s, const double* forces, const double* limits, SectionEvaluationResult* result)
{
    if (!s || !forces || !limits || !result) return 0;
    double F[4];
    prepare(s, forces, result, F);
    // The scaled start factor is tried first; the steel factor search runs only if that gives no
    // result.
    if (reinforcement_from_start(s, F, limits, result)) return 1;
    const SteelFactorLimits lim{limits[0], limits[1], limits[2], limits[3] >= 1e-4 ? limits[3] : 0.0};
    SteelFactorResult sr{};
    // Outcome 4096 counts as a failure even when the call itself reports success.
    if (!Calc_Stahlfaktor(s, F, &lim, &kEvalOptions, &sr) || sr.outcome == 4096) return 0;
    result->lambda = sr.limit.lambda;
    result->steel_factor = sr.factor;
    set_state(result, sr.limit.forces, sr.limit.lambda);
    common_tail(s, sr.limit.plane, result);
    return 1;
}

int Eval_Bewehrung_Min(Querschnitt* s, const double* forces, const double* limits, double y_c, double z_c,
                       SectionEvaluationResult* result)
{
    if (!s || !forces || !limits || !result) return 0;
    Update_Section(s, 0);
    // The caller's centroid replaces the computed one, both for moving the forces and for the
    // state forces written later. There is no fallback to the steel factor search here.
    result->y_c = y_c;
    result->z_c = z_c;
    double F[4];
    to_origin(forces, y_c, z_c, F);
    return reinforcement_from_start(s, F, limits, result);
}

int Eval_Dehnungsebene_Rueckfall(Querschnitt* s, const double* forces, StrainPlane* plane)
{
    if (!s || !forces || !plane) return 0;
    Update_Section(s, 0);
    double y_c, z_c, F[4];
    concrete_centroid(s, &y_c, &z_c);
    to_origin(forces, y_c, z_c, F);
    EquilibriumResult er{};
    // The plane is handed out whatever the outcome, so the caller has to look at the return value
    // before using it.
    const int ok = Calc_Dehnungsebene_Mit_Rueckfall(s, F, &kEvalOptions, 1.0, &er, 0);
    *plane = er.plane;
    return ok;
}

int Eval_Zug_Druck(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result)
{
    if (!s || !plane || !result) return 0;
    double t[3], c[3];
    if (!Calc_Zug_Druck_Resultierende(s, plane, t, c)) return 0;
    result->state[0] = t[0];
    result->state[1] = t[1];
    result->state[2] = t[2];
    result->lambda = c[0];
    result->mode5_y_c = c[1];
    result->plane_angle = c[2];
    // Lever arm as the distance between the two points of action; it is 0 unless both resultants
    // exist.
    result->na_angle = t[0] != 0.0 && c[0] != 0.0 ? std::hypot(t[1] - c[1], t[2] - c[2]) : 0.0;
    // An unstressed section is a valid result with zero depths.
    if (t[0] == 0.0 && c[0] == 0.0) return 1;
    double a, y_na, z_na;
    Get_Nullinie(plane, &a, &y_na, &z_na);
    double p1[2], p2[2], e1, e2;
    Get_Randpunkte(s, plane, p1, &e1, p2, &e2);
    // With compressed concrete and stretched reinforcement both points stay as found. If the
    // reinforcement is all compressed its point moves to the origin, and likewise the concrete
    // point if the concrete is all stretched.
    if (e1 < 0.0 && e2 > 0.0) {
    } else if (e2 < 0.0) {
        p2[0] = p2[1] = 0.0;
    } else if (e1 > 0.0) {
        p1[0] = p1[1] = 0.0;
    } else {
        return 0;
    }
    // A section without concrete or reinforcement points keeps P1 at 1e10.
    if (p1[0] == 1e10 && p2[0] == 1e10) return 0;
    // The axis angle is the plane angle plus pi/2, so (sin a, -cos a) is the plane's own direction
    // and both depths are projections on it from P1. With angle 0, P1 at y = 0, the axis at 0.25
    // and P2 at 0.45 the depths are 0.25 and 0.45.
    const double sn = std::sin(a), cs = std::cos(a);
    result->na_y = (y_na - p1[0]) * sn - (z_na - p1[1]) * cs;
    result->na_z = (p2[0] - p1[0]) * sn - (p2[1] - p1[1]) * cs;
    return 1;
}

int Set_Current_Querschnitt(Querschnitt* s, int mode, int release)
{
    SectionEngineState& e = Section_Engine();
    if (e.current_set && release) {
        e.current = nullptr;
        e.current_set = 0;
        if (!s) return 0;
    }
    // Only the pointer is kept, so the section must outlive its time as the current one.
    e.current = s;
    e.current_set = 1;
    e.shift_off = mode == 1 ? 1 : 0;
    return 1;
}

int Set_Current_Querschnitt(const char* name, const char* label, int reserved, Querschnitt* s, int mode,
                            int release)
{
    (void)name;
    (void)label;
    (void)reserved;
    // The design's mode 3 takes its forces as given, about the concrete
    // centroid: no centroid shift.
    return Set_Current_Querschnitt(s, mode == 3 ? 1 : mode, release);
}

int Release_Current_Querschnitt()
{
    // shift_off stays as it was; the next successful set writes it again, and the evaluation does
    // not read it while no section is current.
    SectionEngineState& e = Section_Engine();
    const int was = e.current_set;
    e.current = nullptr;
    e.current_set = 0;
    return was;
}

int Calc_Querschnitt_Auswertung(int mode, const SectionEvaluationInput* input, SectionEvaluationResult* result)
{
    Eval_Current_Querschnitt(mode, input, result);
    return 1;
}

int Eval_Current_Querschnitt(int mode, const SectionEvaluationInput* input, SectionEvaluationResult* result)
{
    if (!result) return 0;
    *result = SectionEvaluationResult{};
    SectionEngineState& e = Section_Engine();
    Querschnitt* s = e.current_set ? e.current : nullptr;
    if (!input || !s) return 0;
    // Clears bits 0 to 2 and bit 16 and leaves the other flags alone, before any calculation of
    // this evaluation.
    s->flags &= ~0x10007u;
    const double* I = input->v;
    double F[4] = {I[0], I[1], I[2], 0.0};
    // Input about the origin is moved to the centroid because the mode functions expect it there:
    // N = -100, My = -30 and zs = 0.5 give 20. Modes 1 and 5 read strains from the input and do
    // not use F.
    if (!e.shift_off) {
        Update_Section(s, 0);
        double ys, zs;
        concrete_centroid(s, &ys, &zs);
        F[1] = I[1] - I[0] * zs;
        F[2] = I[2] + I[0] * ys;
    }
    int ok = 0;
    if (mode == 1 || mode == 5) {
        // The angle is converted from degrees to radians; the two strains pass through unchanged.
        const ExtremeStrainInput in{I[0] * 0.017453292519943295, I[1], I[2]};
        StrainPlane p{};
        Update_Section(s, 0);
        if (Calc_Dehnungsebene_Extremwerte(s, &in, I[3] == 1.0 ? 16 : 32, &p))
            ok = mode == 1 ? Eval_Dehnungsebene(s, &p, result) : Eval_Zug_Druck(s, &p, result);
    } else if (mode >= 2 && mode <= 4) {
        // Stores the forces after the shift, so given and state refer to the same point.
        for (int i = 0; i < 3; ++i) result->given[i] = F[i];
        if (mode == 2) {
            ok = Eval_Schnittgroessen(s, F, result);
        } else if (mode == 3) {
            ok = Eval_Traglast(s, F, result);
        } else {
            Update_Section(s, 0);
            SectionValues c{}, v{};
            Calc_Querschnittswerte(s, QS_SELECT_CONCRETE, 1, &c);
            Calc_Querschnittswerte(s, QS_SELECT_STEEL_VARIABLE, 1, &v);
            // The start ratio in per cent of the concrete area becomes a factor on the variable
            // steel: areas 0.25 and 0.0025 with 1 per cent give 1.0. Without variable steel the
            // start factor is 0, which makes the start branch decline.
            const double limits[4] = {v.A > 0.0 ? c.A / v.A * 0.01 * I[4] : 0.0, c.A * 100.0 * I[5], v.A, I[3]};
            ok = Eval_Bewehrung(s, F, limits, result);
        }
    }
    // A mode can fail after writing some fields, so the whole record is cleared again, including
    // given.
    if (!ok) *result = SectionEvaluationResult{};
    return ok;
}
