// Strain-plane equilibrium for given forces and the limit strain states of a
// load direction (see sectequil.h).  The solves run Powell's hybrid method
// with the caller's Jacobian; the unknowns are x = (-eps0, ky, kz[, fourth])
// for the strain-plane forms and (d, angle) for the domain form.  Work arrays
// live on the stack (at most four unknowns).
#include "section/sectequil.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "section/powell.h"
#include "section/sectforce.h"
#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectlimits.h"
#include "section/sectplace.h"
#include "section/sectstate.h"
#include "section/sectvalues.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr int kMaxWork = 34;  // n (n + 13) / 2 for four unknowns

// Without options a solve runs with tolerance 1e-4 and at most 100 function evaluations.
SolverOptions options_or_default(const SolverOptions* o) { return o ? *o : SolverOptions{1e-4, 100}; }

// The counters live in the shared engine state, so they add up over successive solves until they
// are reset, and they move only while counting is switched on.
void count_function()
{
    SectionEngineState& e = Section_Engine();
    if (e.solver_counting) ++e.solver_functions;
}

void count_jacobian()
{
    SectionEngineState& e = Section_Engine();
    if (e.solver_counting) ++e.solver_jacobians;
}

double dot(const double* a, const double* b, int m)
{
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += a[i] * b[i];
    return s;
}

double norm(const double* a, int m) { return std::sqrt(dot(a, a, m)); }

// The polar plane of the unknowns (-eps0, ky, kz[, fourth]).
StrainPlane plane_from_x(int n, const double* x)
{
    // The first unknown is the negated eps0. With n = 3 the fourth variable is set to 0 and x[3]
    // is not read, which lets the steel factor solve keep ln f in that place.
    StrainPlaneCart c{-x[0], x[1], x[2], n == 4 ? x[3] : 0.0};
    StrainPlane p{};
    Convert_Dehnungsebene_Polar(&c, &p);
    return p;
}

// Inverse of plane_from_x. With n = 3 the fourth variable of the plane is dropped, so it does not
// survive the round trip.
void x_from_plane(const StrainPlane& p, int n, double* x)
{
    StrainPlaneCart c{};
    Convert_Dehnungsebene_Kartesisch(&p, &c);
    x[0] = -c.eps0;
    x[1] = c.ky;
    x[2] = c.kz;
    if (n == 4) x[3] = c.fourth;
}

// Forces taken about the reference point: (N, My - z_r N, Mz + y_r N, R4).
void about(const double* f, double y_r, double z_r, double* out)
{
    // With N = -100, My = 5 and z_r = 0.2 the moment about the reference point is 5 + 20 = 25. The
    // map is linear, so the residuals use it for forces and the Jacobians use it for derivative
    // columns.
    out[0] = f[0];
    out[1] = f[1] - z_r * f[0];
    out[2] = f[2] + y_r * f[0];
    out[3] = f[3];
}

// Residual test of a solve: the point is kept, the driver is stopped.
int passes(SolverContext* c, int n, const double* x, const double* fvec, int iflag)
{
    // Compares squares, so tolerance 1e-4 means a limit of 1e-8 on the sum. The answer -1 ends the
    // driver with info -1, which the solves turn into status 0; this is how they recognise
    // success.
    if (dot(fvec, fvec, n) > c->tol2) return iflag;
    c->stopped = 1;
    for (int i = 0; i < n; ++i) {
        c->stop_x[i] = x[i];
        c->stop_f[i] = fvec[i];
    }
    return -1;
}

// x and fvec of the end of a solve: the point that passed the residual test
// when the function stopped the driver there.
void take_stop_point(const SolverContext& c, int n, double* x, double* fvec)
{
    // Needed because the driver keeps trial points in its own work array: when it is stopped, its
    // x still holds the last accepted point, not the one that passed.
    if (!c.stopped) return;
    for (int i = 0; i < n; ++i) {
        x[i] = c.stop_x[i];
        fvec[i] = c.stop_f[i];
    }
}

// lambda = (S.R) / (S.S), 1e10 where that quotient reaches 1e10 (also 0/0).
double load_factor(const double* S, const double* R, int m)
{
    const double ss = dot(S, S, m), sr = dot(S, R, m);
    // Compares products instead of dividing, so a zero S is settled before the quotient. S = (2,
    // 0, 0) and R = (6, 1, 0) give 12 / 4 = 3.
    if (std::fabs(sr) >= 1e10 * ss) return 1e10;
    return sr / ss;
}

// The caller chooses what a plane without a utilisation counts as: the residuals pass their own
// target, which makes the utilisation row zero, while the searches pass 0.
double utilisation_of(Querschnitt* s, const StrainPlane& p, double fallback)
{
    SectionUtilisation u{};
    if (!Calc_Querschnitt_Ausnutzung(s, &p, &u)) return fallback;
    return u.utilisation;
}

// The angle is kept and the three magnitudes are scaled, so a negative factor turns the curvature
// round through the sign of kappa.
StrainPlane scaled_plane(const StrainPlane& p, double f)
{
    return StrainPlane{p.angle, p.eps0 * f, p.kappa * f, p.fourth * f};
}

// Force vector of the ultimate plane (angle, d); 0 when it has none.
int ultimate_forces(Querschnitt* s, double angle, double d, double steel_factor, double* f)
{
    // Takes the angle before d, the reverse of the order of the unknowns in Bereich_Residuum.
    DomainInput in{angle, d};
    return Calc_Dehnungsbereich_Kraefte(s, &in, steel_factor, f);
}

// -------------------------------------------------------------------------
// Equilibrium

int equilibrium_residual(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    SolverContext* c = static_cast<SolverContext*>(problem);
    const double* sc = c->scales;
    const double* t = c->target;
    // The plane is rebuilt from x for each call, and an iflag other than 1 or 2 falls through
    // unchanged, so the proposed step of iflag 3 is not limited in this form.
    const StrainPlane p = plane_from_x(n, x);
    if (iflag == 1) {
        count_function();
        double f[4];
        // A plane without forces gives zero residuals but does not go through passes. The driver
        // can then end with its own info 1, which becomes status 2 and so still counts as failed.
        if (!Calc_Querschnitt_Kraefte(c->section, &p, c->steel_factor, f)) {
            for (int i = 0; i < n; ++i) fvec[i] = 0.0;
            return iflag;
        }
        double a[4];
        about(f, c->y_r, c->z_r, a);
        // The target was moved to the reference point and scaled before the solve, so only the
        // computed forces are treated here.
        for (int i = 0; i < n; ++i) fvec[i] = a[i] * sc[i] - t[i];
        return passes(c, n, x, fvec, iflag);
    }
    if (iflag == 2) {
        count_jacobian();
        SectionResultants r{};
        const bool ok = Calc_Querschnitt_Steifigkeit(c->section, &p, c->steel_factor, &r);
        for (int j = 0; j < n; ++j) {
            double d[4], a[4];
            const double sign = j == 0 ? -1.0 : 1.0;  // x0 = -eps0
            // All four components are filled even for three unknowns, because about reads and
            // writes four.
            for (int i = 0; i < 4; ++i) d[i] = sign * r.v[Res_Tangent(i, j)];
            about(d, c->y_r, c->z_r, a);
            for (int i = 0; i < n; ++i) fjac[i + j * ldfjac] = ok ? a[i] * sc[i] : 0.0;
        }
    }
    return iflag;
}

// -------------------------------------------------------------------------
// Limit states

// Direction S' about the reference point; R4 only where it is solved for.
void set_direction(SolverContext& c, const double* S, bool with_r4)
{
    // Moves S to the reference point, so y_r and z_r must be set in the context before. Clearing
    // the flag makes the next residual call build a new basis for the new direction.
    const double s4[4] = {S[0], S[1], S[2], with_r4 ? S[3] : 0.0};
    about(s4, c.y_r, c.z_r, c.direction);
    c.basis_ready = 0;
}

void ensure_basis(SolverContext* c)
{
    if (!c->basis_ready) Set_Richtungsbasis(c);
}

// Normalised resultant about the reference point over m components; a zero
// resultant points along -N for a compressing plane, else along +N.
double unit_resultant(const double* f, const SolverContext& c, int m, bool compressing, double* rhat)
{
    double a[4];
    // With m = 3 the fourth component neither counts in the length nor appears in rhat. A
    // resultant of (3, 4, 0) gives (0.6, 0.8, 0) and the length 5.
    about(f, c.y_r, c.z_r, a);
    const double len = norm(a, m);
    for (int i = 0; i < 4; ++i) rhat[i] = 0.0;
    // The unit vector still gets a direction here, but the length 0 is returned so that the
    // Jacobian can tell that it must not divide by it.
    if (len == 0.0) {
        rhat[0] = compressing ? -1.0 : 1.0;
        return 0.0;
    }
    for (int i = 0; i < m; ++i) rhat[i] = a[i] / len;
    return len;
}

// Residual of the strain-plane form with n unknowns (3 or 4): the projections
// of R^ on the first n - 1 basis vectors and target - utilisation.
int limit_residual(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    SolverContext* c = static_cast<SolverContext*>(problem);
    const int m = n == 4 ? 4 : 3;
    const double target = c->utilisation_target;
    Querschnitt* s = c->section;
    ensure_basis(c);
    if (iflag == 1) {
        count_function();
        const StrainPlane p = plane_from_x(n, x);
        const double u = utilisation_of(s, p, target);
        double f[4];
        if (!Calc_Querschnitt_Kraefte(s, &p, c->steel_factor, f)) {
            for (int i = 0; i < n; ++i) fvec[i] = 0.0;
            return iflag;
        }
        double rhat[4];
        unit_resultant(f, *c, m, p.eps0 < 0.0, rhat);
        // The projections vanish when the resultant is parallel to S, but also when it points the
        // opposite way. A converged solve can therefore have a negative load factor, which
        // Calc_Traglastfaktor checks for.
        for (int k = 0; k < n - 1; ++k) fvec[k] = dot(c->basis[k], rhat, m);
        fvec[n - 1] = target - u;
        return passes(c, n, x, fvec, iflag);
    }
    if (iflag == 2) {
        count_jacobian();
        const StrainPlane p = plane_from_x(n, x);
        SectionResultants r{};
        double rhat[4];
        const bool ok = Calc_Querschnitt_Steifigkeit(s, &p, c->steel_factor, &r) != 0;
        const double len = ok ? unit_resultant(r.v, *c, m, p.eps0 < 0.0, rhat) : 0.0;
        // A zero resultant has no defined direction and no derivative of one, so the whole matrix
        // is zeroed.
        if (!ok || len == 0.0) {
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) fjac[i + j * ldfjac] = 0.0;
            return iflag;
        }
        for (int j = 0; j < n; ++j) {
            double d[4], dR[4];
            const double sign = j == 0 ? -1.0 : 1.0;  // x0 = -eps0
            for (int i = 0; i < 4; ++i) d[i] = sign * r.v[Res_Tangent(i, j)];
            about(d, c->y_r, c->z_r, dR);
            // rd is the part of dR along the resultant. It changes only the length, so it is taken
            // out before dividing by len; what remains is the derivative of the unit vector.
            const double rd = dot(rhat, dR, m);
            for (int k = 0; k < n - 1; ++k)
                fjac[k + j * ldfjac] = (dot(c->basis[k], dR, m) - dot(c->basis[k], rhat, m) * rd) / len;
            // Utilisation row by central differences.
            double xp[4], xm[4];
            for (int i = 0; i < n; ++i) xp[i] = xm[i] = x[i];
            xp[j] += 0.001;
            xm[j] -= 0.001;
            const double up = utilisation_of(s, plane_from_x(n, xp), target);
            const double um = utilisation_of(s, plane_from_x(n, xm), target);
            // The difference spans 0.002, hence the factor 500, and the target cancels out. With
            // up = 0.52 and um = 0.50 the entry is -10.
            fjac[(n - 1) + j * ldfjac] = ((target - up) - (target - um)) * 500.0;
        }
    }
    return iflag;
}

// The two projections of the normalised ultimate resultant of (d, angle).
bool domain_projections(SolverContext* c, double d, double angle, double* out)
{
    double f[4];
    if (!ultimate_forces(c->section, angle, d, c->steel_factor, f)) return false;
    double rhat[4];
    // d below 16 counts as the compressing side and decides the direction given to a zero
    // resultant.
    unit_resultant(f, *c, 3, d < 16.0, rhat);
    out[0] = dot(c->basis[0], rhat, 3);
    out[1] = dot(c->basis[1], rhat, 3);
    return true;
}

// Step bound in d near the ends of the domain range.
double domain_step_bound(double d)
{
    // dd is the distance to the nearer end of the range 0 to 33. d = 3 gives a bound of 1.5 and d
    // = 31 gives 1; closer than 1 to an end the bound stays at 0.5, so the step can never be cut
    // to nothing.
    double dd;
    if (d <= 3.0)
        dd = d;
    else if (d >= 30.0)
        dd = 33.0 - d;
    else
        return 2.0;
    const double a = std::fabs(dd);
    if (a < 1.0) return 0.5;
    if (a < 4.0) return a / 2.0;
    return 2.0;
}

// Cosine between (N, My, Mz) of S and of the ultimate resultant of (angle,
// d), both about the section origin; 0 for a zero vector.
double direction_cosine(Querschnitt* s, const double* S, double steel_factor, double angle, double d)
{
    // A plane without forces counts as cosine 0, so the walk over d in Get_Grenz_Startbereich does
    // not prefer it to one that points towards S.
    double f[4];
    if (!ultimate_forces(s, angle, d, steel_factor, f)) return 0.0;
    const double a = norm(S, 3), b = norm(f, 3);
    if (a == 0.0 || b == 0.0) return 0.0;
    return dot(S, f, 3) / (a * b);
}

// Secant stiffness of a probe: moments about the reference point of the
// ultimate plane (angle, d) divided by its curvature component.
bool probe(Querschnitt* s, double angle, double d, double steel_factor, double y_r, double z_r, bool by_cos,
           double* a1, double* a2)
{
    DomainInput in{angle, d};
    StrainPlane p{angle, 0.0, 0.0, 0.0};
    // A plane without curvature has no secant stiffness. The outputs are written only on success,
    // so the caller's defaults survive a false answer.
    if (!Calc_Dehnungsbereich_Ebene(s, &in, &p) || p.kappa == 0.0) return false;
    double f[4], r[4];
    if (!Calc_Querschnitt_Kraefte(s, &p, steel_factor, f)) return false;
    about(f, y_r, z_r, r);
    // The callers pass 0 or pi with the cosine and plus or minus pi/2 with the sine. The other
    // curvature component is then practically zero, and the two quotients form one column of the
    // stiffness.
    const double k = p.kappa * (by_cos ? std::cos(angle) : std::sin(angle));
    if (k == 0.0) return false;
    *a1 = r[1] / k;
    *a2 = r[2] / k;
    return true;
}

}  // namespace

// -------------------------------------------------------------------------
// Counters

void Set_Gleichgewicht_Zaehlung(int on) { Section_Engine().solver_counting = on ? 1 : 0; }

// Only the counts are cleared; the on/off switch keeps its state.
void Reset_Gleichgewicht_Zaehler()
{
    Section_Engine().solver_functions = 0;
    Section_Engine().solver_jacobians = 0;
}

// Either pointer may be null when only one count is wanted.
void Get_Gleichgewicht_Zaehler(int32_t* functions, int32_t* jacobians)
{
    if (functions) *functions = Section_Engine().solver_functions;
    if (jacobians) *jacobians = Section_Engine().solver_jacobians;
}

// -------------------------------------------------------------------------
// Equilibrium

int Gleichgewicht_Residuum_3(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac,
                             int iflag)
{
    (void)n;
    // The number of unknowns is fixed by the function, not by the argument, so the driver must be
    // started with n = 3 for this one and n = 4 for the next.
    return equilibrium_residual(problem, 3, x, fvec, fjac, ldfjac, iflag);
}

int Gleichgewicht_Residuum_4(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac,
                             int iflag)
{
    (void)n;
    return equilibrium_residual(problem, 4, x, fvec, fjac, ldfjac, iflag);
}

// Weights each force by an inverse section value and divides by their common size D, so that the
// scaled target about (y_c, z_c) has length 1 and the solver tolerance becomes relative. With A =
// 4 and N = -10 alone, D is 25, the first scale is 0.1 and the scaled force is -1.
void Set_Gleichgewicht_Skalierung(Querschnitt* s, const double* target, double* scales)
{
    for (int i = 0; i < 4; ++i) scales[i] = 1.0;
    if (!s || !target) return;
    SectionValues v{};
    Calc_Querschnittswerte(s, QS_SELECT_ALL, 3, &v);
    const double aN = v.A > 0.0 ? 1.0 / v.A : 1.0;
    const double q = std::sqrt(v.I1 * v.I1 + v.I2 * v.I2);
    const double aM = q != 0.0 ? 1.0 / q : 1.0;
    const double a4 = v.V4 > 0.0 ? 1.0 / v.V4 : 1.0;
    const double N = target[0], R4 = target[3];
    const double My = target[1] - v.z_c * N, Mz = target[2] + v.y_c * N;
    const double D = R4 * R4 * a4 + (My * My + Mz * Mz) * aM + N * N * aN;
    // A zero target leaves all scales at 1, so the residual is then measured in plain force units.
    if (!(D > 0.0)) return;
    scales[0] = std::sqrt(aN / D);
    scales[1] = scales[2] = std::sqrt(aM / D);
    scales[3] = std::sqrt(a4 / D);
}

void Get_Gleichgewicht_Startebene(Querschnitt* s, const double* target, StrainPlane* start)
{
    // The uniform plane of -1e-4 is written before the other inputs are checked, so a missing
    // section or target still leaves a usable start.
    if (!start) return;
    *start = StrainPlane{0.0, -1e-4, 0.0, 0.0};
    if (!s || !target) return;
    SectionValues v{};
    Calc_Querschnittswerte(s, QS_SELECT_ALL, 2, &v);
    // Mean of the least and largest own pre-strain of the concrete and steel laws.
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!part || !part->law) continue;
        const int type = Get_Law_Material_Type(part->law);
        if (type != 1 && type != 2) continue;
        const double e = part->law->prestrain.eps0;
        // The first law found replaces the initial zeros. A single pre-strain of 5 therefore gives
        // the mean 5, not 2.5.
        lo = any ? std::fmin(lo, e) : e;
        hi = any ? std::fmax(hi, e) : e;
        any = true;
    }
    const double m = any ? 0.5 * (lo + hi) : 0.0;
    start->eps0 = -1e-4 - m;
    const double N = target[0];
    const double My = target[1] - v.z_c * N, Mz = target[2] + v.y_c * N;
    const double c = std::cos(v.theta), sn = std::sin(v.theta);
    const double I1 = v.I1 > 0.0 ? v.I1 : 1.0, I2 = v.I2 > 0.0 ? v.I2 : 1.0;
    const double u = (c * My + sn * Mz) / I1, w = (c * Mz - sn * My) / I2;
    // Without moments the start plane stays uniform, with only the mean pre-strain taken off.
    if (u == 0.0 && w == 0.0) return;
    start->angle = std::atan2(w, u) + v.theta;
    const double r = std::sqrt(v.I1 * v.I1 + v.I2 * v.I2) * (v.A > 0.0 ? 1.0 / v.A : 1.0);
    // The curvature depends on the size of the section, not on that of the moment: I / A = 0.04
    // gives 0.01 / 0.2 = 0.05. The fixed value 1 avoids dividing by a vanishing r.
    start->kappa = r >= 9.999999999999999e-05 ? 0.01 / std::sqrt(r) : 1.0;
    // Takes back what the curvature would add at (y_c, z_c), so that the strain there remains
    // -1e-4 - m. It needs the final angle and kappa.
    start->eps0 = -1e-4 - m - start->kappa * (std::cos(start->angle) * v.y_c + std::sin(start->angle) * v.z_c);
}

// Scales the target, picks a start plane unless flag 1 says that result->plane already is one, and
// lets the driver run until passes stops it. Returns 1 only for that stop; convergence by the
// driver's own test gives status 2 and the answer 0, with the last plane still stored.
int Calc_Dehnungsebene(Querschnitt* s, const double* target, const SolverOptions* options, double steel_factor,
                       EquilibriumResult* result, int flags)
{
    if (!s || !target || !result) return 0;
    const SolverOptions o = options_or_default(options);
    Update_Section(s, 0);
    const int n = Is_Vierte_Komponente_Aktiv(s) ? 4 : 3;
    SolverContext c;
    c.section = s;
    c.steel_factor = steel_factor;
    c.tol2 = o.tol * o.tol;
    SectionValues v{};
    Calc_Querschnittswerte(s, QS_SELECT_ALL, 1, &v);
    c.y_r = v.y_c;
    c.z_r = v.z_c;
    // Without the fourth variable R4 cannot be met: it neither enters the
    // residuals nor the scaling of the others.
    const double t[4] = {target[0], target[1], target[2], n == 4 ? target[3] : 0.0};
    Set_Gleichgewicht_Skalierung(s, t, c.scales);
    double scaled[4];
    about(t, c.y_r, c.z_r, scaled);
    for (int i = 0; i < 4; ++i) scaled[i] *= c.scales[i];
    // The context keeps a pointer to this local array, so the array has to live until the solve
    // has ended.
    c.target = scaled;
    if (!(flags & 1)) Get_Gleichgewicht_Startebene(s, t, &result->plane);

    double x[4] = {}, fvec[4] = {}, fjac[16] = {}, work[kMaxWork];
    x_from_plane(result->plane, n, x);
    int iterations = 0;
    // The driver gets a step tolerance a thousand times finer than the residual tolerance, so that
    // normally the residual test ends the solve first.
    const int info = Powell_Solve_Jacobian(n == 4 ? Gleichgewicht_Residuum_4 : Gleichgewicht_Residuum_3, &c, n, x,
                                           fvec, fjac, n, o.tol * 0.001, o.maxfev, work,
                                           Powell_Work_Length(n), &iterations, nullptr, nullptr);
    // Must come before the results are read; otherwise plane and residual would belong to the last
    // accepted point.
    take_stop_point(c, n, x, fvec);
    result->plane = plane_from_x(n, x);
    result->residual = norm(fvec, n);
    result->iterations = iterations;
    // -1 from passes becomes 0, improper input becomes 1 and the driver's own endings become 2 to
    // 5.
    result->status = info + 1;
    return result->status == 0 ? 1 : 0;
}

// -------------------------------------------------------------------------
// Limit states

void Set_Richtungsbasis(SolverContext* c)
{
    // Builds three orthonormal vectors perpendicular to the direction by projecting the unit axes.
    // If the direction has no R4, axis 4 comes last and yields the third vector; the first two
    // then lie in (N, My, Mz), which the three-component projections rely on.
    if (!c) return;
    double e[4];
    const double len = norm(c->direction, 4);
    // A zero direction is replaced by the N axis, so the basis is defined in this case too.
    for (int i = 0; i < 4; ++i) e[i] = len > 0.0 ? c->direction[i] / len : (i == 0 ? 1.0 : 0.0);
    // The axis most parallel to e is left out: axis 3 first, axis 4 on
    // equality, axes 2 and 1 only when strictly closer.
    auto off = [&](int k) { return std::fabs(1.0 - e[k] * e[k]); };
    // For e = (0.6, 0.8, 0, 0) the distances are 0.64, 0.36, 1 and 1, so axis 2 is left out.
    // Leaving out the axis nearest to e keeps the projections of the others well away from zero.
    int skip = 2;
    if (off(3) <= off(skip)) skip = 3;
    if (off(1) < off(skip)) skip = 1;
    if (off(0) < off(skip)) skip = 0;
    bool used[4] = {false, false, false, false};
    // Projects the unit vector of axis k onto the complement of e and of the
    // vectors found so far; false when nothing is left of it.
    auto orthonormal = [&](int k, int count, double* b) {
        for (int i = 0; i < 4; ++i) b[i] = (i == k ? 1.0 : 0.0) - e[i] * e[k];
        // The second pass removes what rounding left over from the first, which matters when
        // little remains of the vector.
        for (int pass = 0; pass < 2; ++pass)
            for (int q = 0; q < count; ++q) {
                const double p = dot(c->basis[q], b, 4);
                for (int i = 0; i < 4; ++i) b[i] -= p * c->basis[q][i];
            }
        const double l = norm(b, 4);
        // Checked before the division, so a vector made only of rounding error is not blown up to
        // unit length.
        if (l < 1e-12) return false;
        for (int i = 0; i < 4; ++i) b[i] /= l;
        return true;
    };
    int count = 0;
    for (int k = 0; k < 4 && count < 3; ++k) {
        if (k == skip) continue;
        used[k] = true;
        if (orthonormal(k, count, c->basis[count])) {
            ++count;
            continue;
        }
        // A vanishing vector: the unit vector of an axis not yet used.
        bool found = false;
        for (int a = 0; a < 4 && !found; ++a) {
            if (used[a]) continue;
            used[a] = true;
            found = orthonormal(a, count, c->basis[count]);
        }
        if (found) ++count;
    }
    // From here on ensure_basis does nothing until set_direction clears the flag.
    c->basis_ready = 1;
}

// Finds the reference point first, then for each component takes the larger of the load and the
// capacity found from a few ultimate planes. The outputs may be null; without a section or S they
// are all zero.
void Get_Grenz_Bezugspunkt(Querschnitt* s, const double* S, double steel_factor, double* scales, double* y_r,
                           double* z_r)
{
    double sc[4] = {0.0, 0.0, 0.0, 0.0}, yr = 0.0, zr = 0.0;
    if (s && S) {
        Update_Section(s, 0);
        sc[0] = std::fabs(S[0]);
        sc[3] = std::fabs(S[3]);
        // Point of action of the uniform ultimate resultant of S's sign of N.
        double R[4];
        if (ultimate_forces(s, 0.0, S[0] > 0.0 ? 33.0 : 0.0, steel_factor, R)) {
            // Where N is negligible beside the moments, the quotients would put the point far
            // outside, so it stays at the origin.
            if (std::fabs(R[0]) > 1e-6 * std::sqrt(R[1] * R[1] + R[2] * R[2])) {
                // This is the point about which both moments of R vanish. R = (-1000, -50, 20)
                // gives y_r = 0.02 and z_r = 0.05.
                yr = -R[2] / R[0];
                zr = R[1] / R[0];
            }
            sc[0] = std::fmax(sc[0], std::fabs(R[0]));
            sc[3] = std::fmax(sc[3], std::fabs(R[3]));
        }
        if (Is_Vierte_Komponente_Aktiv(s)) {
            StrainPlane p{0.0, 0.0, 0.0, S[3] < 0.0 ? 10.0 : -10.0};
            const double u = utilisation_of(s, p, 0.0);
            // Scales the trial plane to utilisation 1 on the assumption of proportional growth: a
            // utilisation of 4 turns 10 into 2.5.
            if (u > 0.0) p.fourth /= u;
            if (Calc_Querschnitt_Kraefte(s, &p, steel_factor, R)) sc[3] = std::fmax(sc[3], std::fabs(R[3]));
        }
        // Needs the reference point found above, because the signs of these moments choose the
        // planes used for the bending capacities.
        const double My = S[1] - zr * S[0], Mz = S[2] + yr * S[0];
        sc[1] = std::fabs(My);
        sc[2] = std::fabs(Mz);
        if (ultimate_forces(s, My < 0.0 ? -kPi / 2 : kPi / 2, 12.0, steel_factor, R))
            sc[1] = std::fmax(sc[1], std::fabs(R[1] - zr * R[0]));
        if (ultimate_forces(s, Mz >= 0.0 ? kPi : 0.0, 12.0, steel_factor, R))
            sc[2] = std::fmax(sc[2], std::fabs(R[2] + yr * R[0]));
    }
    if (scales)
        for (int i = 0; i < 4; ++i) scales[i] = sc[i];
    if (y_r) *y_r = yr;
    if (z_r) *z_r = zr;
}

// Estimates d from the ratio of N to the moment and the angle from a secant stiffness, then
// corrects d if the resultant is far from S. It yields only a start: with null input or no load it
// gives angle 0 and d = 16.
void Get_Grenz_Startbereich(Querschnitt* s, const double* S, double steel_factor, double y_r, double z_r,
                            double* angle_out, double* d_out)
{
    double angle = 0.0, d0 = 16.0;
    if (s && S) {
        Update_Section(s, 0);
        const double N = S[0], My = S[1] - z_r * N, Mz = S[2] + y_r * N;
        const double M = std::sqrt(My * My + Mz * Mz);
        if (N != 0.0 || M != 0.0) {
            const double t = std::atan2(N, M);
            // Maps the load angle linearly: pure compression gives 16 - 15 = 1, N = -M gives 8.5
            // and pure bending 16. At the limit of 24 degrees the line reaches 20, so the cap
            // joins without a jump.
            d0 = t > 0.41887902047863906 ? 20.0 : 16.0 + 9.549296585513721 * t;
        }
        // Two probes give a secant stiffness of the moments by (ky, kz).
        double a11 = 1.0, a21 = 0.0, a12 = 0.0, a22 = 1.0;
        // If a probe fails, its column falls back to that of the unit matrix, so the system below
        // can still be solved.
        if (!probe(s, Mz >= 0.0 ? kPi : 0.0, d0, steel_factor, y_r, z_r, true, &a11, &a21)) {
            a11 = 1.0;
            a21 = 0.0;
        }
        if (!probe(s, My < 0.0 ? -kPi / 2 : kPi / 2, d0, steel_factor, y_r, z_r, false, &a12, &a22)) {
            a12 = 0.0;
            a22 = 1.0;
        }
        const double det = a11 * a22 - a21 * a12;
        if (det == 0.0) {
            // A singular stiffness gives no curvature, so the angle is taken a quarter turn from
            // the direction of the moment vector.
            if (My != 0.0 || Mz != 0.0) angle = std::atan2(Mz, My) + kPi / 2;
        } else {
            // Cramer's rule for the two equations a11 ky + a12 kz = My and a21 ky + a22 kz = Mz.
            // Only the direction of the result is used, not its size.
            const double ky = (a22 * My - a12 * Mz) / det, kz = (a11 * Mz - a21 * My) / det;
            if (ky != 0.0 || kz != 0.0) angle = std::atan2(kz, ky);
        }
        // Walk in d while the resultant turns towards S.
        const double c0 = direction_cosine(s, S, steel_factor, angle, d0);
        // The walk runs only when the resultant is more than 60 degrees away from S.
        if (c0 < 0.5) {
            auto inside = [](double d) { return d >= 0.0 && d <= 33.0; };
            // The first try goes towards larger d for tension and smaller d otherwise; the reverse
            // replaces it only if its cosine is strictly better.
            double step = N > 0.0 ? 0.5 : -0.5;
            const bool in1 = inside(d0 + step), in2 = inside(d0 - step);
            const double c1 = in1 ? direction_cosine(s, S, steel_factor, angle, d0 + step) : 0.0;
            double best = in1 ? c1 : c0;
            if (in2) {
                const double c2 = direction_cosine(s, S, steel_factor, angle, d0 - step);
                if (c2 > best) {
                    step = -step;
                    best = c2;
                }
            }
            if ((in1 || in2) && best > c0 && inside(d0 + step)) {
                double d = d0 + step, c = best;
                // Goes on in steps of 0.5 and stops at the first step that brings no gain or would
                // leave 0 to 33, so it finds the nearest maximum along d.
                while (inside(d + step)) {
                    const double next = direction_cosine(s, S, steel_factor, angle, d + step);
                    if (!(next > c)) break;
                    d += step;
                    c = next;
                }
                d0 = d;
            }
        }
    }
    if (angle_out) *angle_out = angle;
    if (d_out) *d_out = d0;
}

double Get_Grenz_Normierung(const double* scales, const double* S)
{
    if (!scales || !S) return 1.0;
    // Lifts a very small load to a thousandth of the section's capacity. With a scale norm of 1000
    // and a load norm of 0.01 the factor is 1 / 0.01 = 100.
    const double m = 0.001 * norm(scales, 4), size = norm(S, 4);
    if (m <= size) return 1.0;
    // Written without dividing first, so a zero load gets the cap 1e6. The caller must multiply
    // the load factor it finds by the same number.
    return m < 1e6 * size ? m / size : 1e6;
}

int Grenz_Residuum_3(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    (void)n;
    return limit_residual(problem, 3, x, fvec, fjac, ldfjac, iflag);
}

int Grenz_Residuum_4(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    (void)n;
    return limit_residual(problem, 4, x, fvec, fjac, ldfjac, iflag);
}

int Bereich_Residuum(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    (void)n;
    SolverContext* c = static_cast<SolverContext*>(problem);
    ensure_basis(c);
    // The order of the unknowns is d first, then the angle; the Jacobian columns and the step in
    // fvec follow it.
    const double d = x[0], angle = x[1];
    if (iflag == 1) {
        count_function();
        if (!domain_projections(c, d, angle, fvec)) {
            fvec[0] = fvec[1] = 0.0;
            return iflag;
        }
        return passes(c, 2, x, fvec, iflag);
    }
    if (iflag == 2) {
        count_jacobian();
        double f0[2], fd[2], fp[2], fm[2];
        const bool ok = domain_projections(c, d, angle, f0) && domain_projections(c, d - 0.001, angle, fd) &&
                        domain_projections(c, d, angle + 0.001, fp) && domain_projections(c, d, angle - 0.001, fm);
        for (int i = 0; i < 2; ++i) {
            // The column for d uses a backward difference over 0.001, the one for the angle a
            // central difference over 0.002, hence the factors 1000 and 500.
            fjac[i] = ok ? (f0[i] - fd[i]) * 1000.0 : 0.0;
            fjac[i + ldfjac] = ok ? (fp[i] - fm[i]) * 500.0 : 0.0;
        }
        return iflag;
    }
    if (iflag == 3) {
        // The proposed step (in fvec) stays inside the ellipse of the bounds.
        const double bd = domain_step_bound(d), ba = 0.35;
        // Measures the step against half-axes bd and 0.35 rad. With bd = 2 the step (4, 0) gives q
        // = 4 and is halved to (2, 0). Both parts are divided alike, so the direction of the step
        // is kept.
        const double q = (fvec[0] / bd) * (fvec[0] / bd) + (fvec[1] / ba) * (fvec[1] / ba);
        if (q > 1.0000000000000002) {
            const double r = std::sqrt(q);
            fvec[0] /= r;
            fvec[1] /= r;
        }
    }
    return iflag;
}

namespace {

// Context of a limit-state solve for S.
void limit_context(SolverContext& c, Querschnitt* s, const double* S, const SolverOptions& o, double steel_factor,
                   const double* scales, double y_r, double z_r, bool with_r4)
{
    c.section = s;
    c.steel_factor = steel_factor;
    c.tol2 = o.tol * o.tol;
    c.y_r = y_r;
    c.z_r = z_r;
    if (scales)
        for (int i = 0; i < 4; ++i) c.scales[i] = scales[i];
    // Comes last because it uses the reference point set just above.
    set_direction(c, S, with_r4);
}

// Fixes the fourth variable before the solve: the plane is moved towards the
// least-squares mix of the pure fourth plane and its own limit plane that
// best reproduces S.
void fourth_pre_iteration(Querschnitt* s, const double* S, double steel_factor, double target, StrainPlane& plane)
{
    // The trial value has the opposite sign to S[3] and is then scaled to the target utilisation.
    StrainPlane pa{0.0, 0.0, 0.0, S[3] < 0.0 ? 10.0 : -10.0};
    const double ua = utilisation_of(s, pa, 0.0);
    if (ua > 0.0) pa = scaled_plane(pa, target / ua);
    double ra[4];
    if (!Calc_Querschnitt_Kraefte(s, &pa, steel_factor, ra)) return;
    StrainPlane p = plane;
    for (int cycle = 0; cycle < 10; ++cycle) {
        SectionUtilisation u{};
        // A plane without a positive utilisation cannot be scaled to the target; the loop then
        // ends with the mix reached so far.
        if (!Calc_Querschnitt_Ausnutzung(s, &p, &u) || u.utilisation <= 0.0) break;
        const StrainPlane b = scaled_plane(p, target / u.utilisation);
        double rb[4];
        if (!Calc_Querschnitt_Kraefte(s, &b, steel_factor, rb)) break;
        const double aa = dot(ra, ra, 4), ab = dot(ra, rb, 4), bb = dot(rb, rb, 4);
        const double det = aa * bb - ab * ab;
        // Parallel resultants leave the mix undetermined, so the plane of the previous cycle is
        // kept.
        if (det == 0.0) break;
        const double sa = dot(ra, S, 4), sb = dot(rb, S, 4);
        // Solves the normal equations for alpha ra + beta rb closest to S. For ra = (0, 0, 0, 2),
        // rb = (4, 0, 0, 0) and S = (8, 0, 0, 1) they give alpha = 0.5 and beta = 2, which meets S
        // exactly.
        const double alpha = (sa * bb - sb * ab) / det, beta = (aa * sb - ab * sa) / det;
        const StrainPlane ma = scaled_plane(pa, alpha), mb = scaled_plane(b, beta);
        Add_Dehnungsebenen_Polar(&ma, &mb, &p);
        // From the second cycle on the mix is made from the last two limit planes, no longer from
        // the pure fourth plane.
        pa = b;
        for (int i = 0; i < 4; ++i) ra[i] = rb[i];
    }
    plane = p;
}

}  // namespace

// Solves for a plane whose resultant is parallel to S and whose utilisation equals target; the
// load factor follows afterwards by projection. Flag 1 starts from result->plane instead of the
// estimate. As a converged resultant may point against S, a caller has to look at the sign of
// lambda as well.
int Calc_Grenzdehnungsebene(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                            const double* scales, double y_r, double z_r, LimitStateResult* result, int flags,
                            double target)
{
    if (!result) return 0;
    // Set before the inputs are checked, so a rejected call cannot leave an earlier success in the
    // result.
    result->status = 1;
    if (!s || !S) return 0;
    const SolverOptions o = options_or_default(options);
    Update_Section(s, 0);
    const int n = Is_Vierte_Komponente_Aktiv(s) ? 4 : 3;
    // The three-variable form cannot meet R4: S is taken without it.
    const double Sv[4] = {S[0], S[1], S[2], n == 4 ? S[3] : 0.0};
    SolverContext c;
    limit_context(c, s, Sv, o, steel_factor, scales, y_r, z_r, n == 4);
    c.utilisation_target = target;
    if (!(flags & 1)) {
        // Clears the result only when no start plane was handed in, since the plane would be lost
        // otherwise.
        std::memset(result, 0, sizeof(*result));
        result->status = 1;
        double angle = 0.0, d = 16.0;
        Get_Grenz_Startbereich(s, Sv, steel_factor, y_r, z_r, &angle, &d);
        DomainInput in{angle, d};
        StrainPlane p{angle, 0.0, 0.0, 0.0};
        Calc_Dehnungsbereich_Ebene(s, &in, &p);
        p.fourth = 0.0;
        result->plane = p;
    }
    if (n == 4 && S[3] != 0.0) fourth_pre_iteration(s, Sv, steel_factor, target, result->plane);

    double x[4] = {}, fvec[4] = {}, fjac[16] = {}, work[kMaxWork];
    x_from_plane(result->plane, n, x);
    int iterations = 0;
    const int info = Powell_Solve_Jacobian(n == 4 ? Grenz_Residuum_4 : Grenz_Residuum_3, &c, n, x, fvec, fjac, n,
                                           o.tol * 0.001, o.maxfev, work, Powell_Work_Length(n), &iterations,
                                           nullptr, nullptr);
    take_stop_point(c, n, x, fvec);
    result->plane = plane_from_x(n, x);
    Calc_Querschnitt_Kraefte(s, &result->plane, steel_factor, result->forces);
    // Sv has no fourth part when only three unknowns are solved, so R4 does not influence the
    // factor there.
    result->lambda = load_factor(Sv, result->forces, 4);
    result->residual = norm(fvec, n);
    result->iterations = iterations;
    result->status = info + 1;
    result->target = target;
    return result->status == 0 ? 1 : 0;
}

// The same search on the ultimate planes themselves, with only d and the angle as unknowns. R4 is
// left out of the direction and of the load factor, though the stored forces include it.
int Calc_Grenzbereich(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                      const double* scales, double y_r, double z_r, DomainLimitResult* result, int flags)
{
    if (!result) return 0;
    result->status = 1;
    if (!s || !S) return 0;
    const SolverOptions o = options_or_default(options);
    Update_Section(s, 0);
    SolverContext c;
    limit_context(c, s, S, o, steel_factor, scales, y_r, z_r, false);
    if (!(flags & 1)) Get_Grenz_Startbereich(s, S, steel_factor, y_r, z_r, &result->angle, &result->d);

    double x[2] = {result->d, result->angle}, fvec[2] = {}, fjac[4] = {}, work[kMaxWork];
    int iterations = 0;
    const int info = Powell_Solve_Jacobian(Bereich_Residuum, &c, 2, x, fvec, fjac, 2, o.tol * 0.001, o.maxfev, work,
                                           Powell_Work_Length(2), &iterations, nullptr, nullptr);
    take_stop_point(c, 2, x, fvec);
    // Brings the angle into 0 up to but not including two pi: -0.5 becomes about 5.78. The last
    // test catches a tiny negative angle whose sum rounds to two pi itself.
    double angle = std::fmod(x[1], kTwoPi);
    if (angle < 0.0) angle += kTwoPi;
    if (angle >= kTwoPi) angle = 0.0;
    result->angle = angle;
    result->d = x[0];
    ultimate_forces(s, angle, x[0], steel_factor, result->forces);
    result->lambda = load_factor(S, result->forces, 3);
    result->residual = norm(fvec, 2);
    result->iterations = iterations;
    result->status = info + 1;
    return result->status == 0 ? 1 : 0;
}

int Calc_Grenzbereich_Normiert(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                               DomainLimitResult* result, int flags)
{
    if (!result) return 0;
    result->status = 1;
    if (!s || !S) return 0;
    double scales[4], y_r, z_r;
    Get_Grenz_Bezugspunkt(s, S, steel_factor, scales, &y_r, &z_r);
    const double k = Get_Grenz_Normierung(scales, S);
    const double Sw[4] = {k * S[0], k * S[1], k * S[2], k * S[3]};
    const int ok = Calc_Grenzbereich(s, Sw, options, steel_factor, scales, y_r, z_r, result, flags);
    // The solve ran for k S, so its resultant is lambda k S; with k = 100 and a factor of 3 the
    // factor for S is 300.
    result->lambda *= k;
    return ok;
}

// -------------------------------------------------------------------------
// Ultimate load factor

namespace {

// One side of the bracketing over the load multiplier.
struct Bracket {
    // A negative multiplier marks a side for which no point has been found yet.
    double lambda = -1.0;
    double utilisation = -1.0;
    double residual = 0.0;
    StrainPlane plane{};
    bool set() const { return lambda >= 0.0; }
};

// Linear mix of two planes in cartesian form: a + w (b - a).
StrainPlane mixed_plane(const StrainPlane& a, const StrainPlane& b, double w)
{
    // The mix is made in cartesian form because angles do not average: equal curvatures at 0 and
    // pi cancel at w = 0.5, while a mean angle would keep the full curvature at pi/2.
    StrainPlaneCart ca{}, cb{};
    Convert_Dehnungsebene_Kartesisch(&a, &ca);
    Convert_Dehnungsebene_Kartesisch(&b, &cb);
    StrainPlaneCart m{ca.eps0 + w * (cb.eps0 - ca.eps0), ca.ky + w * (cb.ky - ca.ky), ca.kz + w * (cb.kz - ca.kz),
                      ca.fourth + w * (cb.fourth - ca.fourth)};
    StrainPlane p{};
    Convert_Dehnungsebene_Polar(&m, &p);
    return p;
}

// Start plane of a bracketing cycle at multiplier mu; false for none.
bool bracket_start(const Bracket& lo, const Bracket& hi, double mu, StrainPlane* start)
{
    // With both sides known the plane is interpolated at mu. Equal multipliers are left out
    // because they would divide by zero.
    if (lo.set() && hi.set() && hi.lambda != lo.lambda) {
        *start = mixed_plane(lo.plane, hi.plane, (mu - lo.lambda) / (hi.lambda - lo.lambda));
        return true;
    }
    // A multiplier of 0 cannot be scaled up, so only a positive one serves. From lambda = 2 to mu
    // = 3 the plane grows by 1.5.
    const Bracket* b = lo.lambda > 0.0 ? &lo : (hi.lambda > 0.0 ? &hi : nullptr);
    if (!b) return false;
    *start = scaled_plane(b->plane, mu / b->lambda);
    return true;
}

}  // namespace

// Tries three ways in turn: the direct limit solve, the domain solve, and a bracketing of
// equilibrium solves over the multiplier. Flag 1 passes a start plane in result, flag 2 allows
// only the direct solve, and flag 4 leaves out the domain solve.
int Calc_Traglastfaktor(Querschnitt* s, const double* S, double steel_factor, const SolverOptions* options,
                        LimitStateResult* result, int flags, double target)
{
    if (!s || !S || !result) return 0;
    result->lambda = -1.0;
    double scales[4], y_r = 0.0, z_r = 0.0;
    Get_Grenz_Bezugspunkt(s, S, steel_factor, scales, &y_r, &z_r);
    const double k = Get_Grenz_Normierung(scales, S);
    const double Sw[4] = {k * S[0], k * S[1], k * S[2], k * S[3]};
    // Every lambda of the solves below is for S_w.
    auto finish = [&](int ok) {
        // Turns the factor for S_w into one for S. Each path may pass through here only once, or k
        // would be applied twice.
        result->lambda *= k;
        return ok;
    };

    // Direct solve.
    int ok = Calc_Grenzdehnungsebene(s, Sw, options, steel_factor, scales, y_r, z_r, result, flags & 1, target);
    if (ok && result->lambda >= 0.0) return finish(1);
    int iterations = result->iterations;
    double q = 1.0, eps = 0.1;
    // A near miss is still useful: half its factor becomes the first multiplier of the bracketing,
    // and its residual is the mark the domain solve has to beat.
    if (!ok && result->lambda > 0.0 && result->residual < 0.1) {
        q = result->lambda / 2;
        eps = result->residual;
    }
    if (ok) result->lambda = -1.0;  // a negative factor is no answer

    // Domain solve.
    if (!(flags & 6)) {
        DomainLimitResult dr{};
        const int dok = Calc_Grenzbereich(s, Sw, options, steel_factor, scales, y_r, z_r, &dr, 0);
        iterations += dr.iterations;
        if (!dok && dr.lambda > 0.0 && dr.residual < eps) q = dr.lambda / 2;
        if (dok && dr.lambda >= 0.0) {
            DomainInput in{dr.angle, dr.d};
            StrainPlane p{};
            SectionUtilisation u{};
            // Domain planes lie at utilisation 1: taken only when that is
            // the target.
            if (Calc_Dehnungsbereich_Ebene(s, &in, &p) && Calc_Querschnitt_Ausnutzung(s, &p, &u) &&
                std::fabs(u.utilisation - target) <= 0.001) {
                result->plane = p;
                for (int i = 0; i < 4; ++i) result->forces[i] = dr.forces[i];
                result->residual = dr.residual;
                result->status = dr.status;
                result->lambda = dr.lambda;
                result->target = u.utilisation;
                result->iterations = iterations;
                return finish(1);
            }
        }
    }
    if (flags & 2) {
        // No factor was found: the failed solve's multiplier is no answer.
        result->lambda = -1.0;
        result->iterations = iterations;
        return finish(0);
    }

    // Bracketing over the load multiplier.
    Bracket lo, hi;
    bool solved_once = false, near = false;
    double mu = q;
    for (int cycle = 0; cycle < 100; ++cycle) {
        const double F[4] = {mu * Sw[0], mu * Sw[1], mu * Sw[2], mu * Sw[3]};
        EquilibriumResult er{};
        int eflags = 0;
        // Planes from earlier cycles are used only after one equilibrium solve has succeeded;
        // until then each cycle takes the default start plane.
        if (solved_once && bracket_start(lo, hi, mu, &er.plane)) eflags = 1;
        const int eok = Calc_Dehnungsebene(s, F, options, steel_factor, &er, eflags);
        iterations += er.iterations;
        if (!eok) {
            // A load without equilibrium pulls mu back. With lo at 1 and mu = 2 the next value is
            // 1.25; with no lower side it drops to a quarter.
            mu = lo.set() ? 0.75 * lo.lambda + 0.25 * mu : 0.25 * mu;
            continue;
        }
        solved_once = true;
        const double u = utilisation_of(s, er.plane, 0.0);
        // Utilisations up to four times the target count as near. The flag stays set, so the
        // direct solve is retried in each later cycle that finds equilibrium.
        if (std::fabs(target - u) <= 3.0 * target) near = true;
        // A utilisation equal to the target goes to lo, so lo never exceeds the target and can
        // serve as the answer at the end.
        Bracket& b = u <= target ? lo : hi;
        b.lambda = mu;
        b.utilisation = u;
        b.residual = er.residual;
        b.plane = er.plane;
        if (near) {
            // Works on a copy, so a retry that fails leaves the result as it was.
            LimitStateResult dr = *result;
            dr.plane = er.plane;
            const int dok = Calc_Grenzdehnungsebene(s, Sw, options, steel_factor, scales, y_r, z_r, &dr,
                                                    flags | 1, target);
            iterations += dr.iterations;
            if (dok && dr.lambda >= 0.0) {
                *result = dr;
                result->iterations = iterations;
                return finish(1);
            }
        }
        if (!hi.set()) {
            if (!lo.set()) {
                mu *= 2.0;
            } else {
                // Extrapolates in proportion: utilisation 0.5 at factor 2 suggests 4 for a target
                // of 1. If that does not move upwards, mu grows by a quarter.
                const double next = lo.utilisation > 0.0 ? lo.lambda * target / lo.utilisation : mu;
                mu = next > mu ? next : 1.25 * mu;
            }
        } else if (!lo.set()) {
            // The mirrored case: mu has to fall, by proportion or at least to three quarters,
            // until a lower side is found.
            const double next = hi.lambda * target / hi.utilisation;
            mu = next < mu ? next : 0.75 * mu;
        } else {
            // Ends when the multipliers lie within one percent of each other or the lower
            // utilisation is within one percent of the target.
            if (hi.lambda - lo.lambda < 0.01 * lo.lambda || target - lo.utilisation < 0.01 * target) break;
            const double w = (target - lo.utilisation) / (hi.utilisation - lo.utilisation);
            mu = w * hi.lambda + (1.0 - w) * lo.lambda;
        }
    }
    result->iterations = iterations;
    if (!lo.set()) {
        result->lambda = -1.0;
        // The direct solve may have ended with status 0 but a negative factor, and a failed search
        // must not report that status.
        if (result->status == 0) result->status = 1;
        return finish(0);
    }
    result->plane = lo.plane;
    Calc_Querschnitt_Kraefte(s, &lo.plane, steel_factor, result->forces);
    const double ss = dot(Sw, Sw, 4);
    result->lambda = ss > 0.0 ? dot(Sw, result->forces, 4) / ss : 0.0;
    // The lower side is reported as a success even if the cycles ran out; the utilisation stored
    // in target shows how close it came.
    result->status = 0;
    result->residual = lo.residual;
    result->target = lo.utilisation;
    return finish(1);
}

int Calc_Traglast(Querschnitt* s, const double* S, double steel_factor, const SolverOptions* options,
                  LimitStateResult* result, int flags)
{
    return Calc_Traglastfaktor(s, S, steel_factor, options, result, flags, 1.0);
}

// If the plain solve fails, finds the limit plane of the load and uses it, scaled down, as a new
// start. Flag 1 hands in a start plane for the first attempt, flag 2 forbids the fallback. The
// reported iterations cover all attempts.
int Calc_Dehnungsebene_Mit_Rueckfall(Querschnitt* s, const double* target, const SolverOptions* options,
                                     double steel_factor, EquilibriumResult* result, int flags)
{
    if (!result) return 0;
    result->status = 1;
    if (!s || !target) return 0;
    int ok = Calc_Dehnungsebene(s, target, options, steel_factor, result, flags & 1);
    if (ok || (flags & 2)) return ok;
    int iterations = result->iterations;
    LimitStateResult lr{};
    const int lok = Calc_Traglast(s, target, steel_factor, options, &lr, 0);
    iterations += lr.iterations;
    // A factor of 0 gives no plane to scale from: the failed plane stays.
    if (!lok || lr.lambda == 0.0) {
        result->iterations = iterations;
        return 0;
    }
    for (const double t : {8.0, 4.0, 2.0, 1.0}) {
        // The limit plane belongs to lambda times the load, so 1 / lambda scales it to the load
        // itself. The divisors begin with smaller planes: lambda = 0.5 gives the factors 0.25,
        // 0.5, 1 and 2.
        const double f = 1.0 / (lr.lambda * t);
        const double previous = Set_Vordehnung_Faktor(f);
        result->plane = scaled_plane(lr.plane, f);
        ok = Calc_Dehnungsebene(s, target, options, steel_factor, result, 1);
        // The pre-strain factor outlasts the call, so it is put back right after each attempt and
        // before the loop can be left.
        Set_Vordehnung_Faktor(previous);
        iterations += result->iterations;
        if (ok) break;
    }
    result->iterations = iterations;
    return ok;
}

// -------------------------------------------------------------------------
// Required steel factor

namespace {

double gamma_of_steel_strain(double eps_s)
{
    if (eps_s > 3.000000000000001) return 1.75;
    // Falls linearly from 2.1 at strain 0 to 1.75 at strain 3; strain 1.5 gives 1.925.
    const double g = 2.1 - 0.11666666666666665 * eps_s;
    // A compressed reinforcement (negative strain) stays at 2.1.
    return g > 2.1 || eps_s < 0.0 ? 2.1 : g;
}

// Clamps the logarithm before taking the exponential, so the forces are never asked for at a
// factor outside the limits, whatever value the solver tries.
double bounded_factor(const SolverContext& c, double y) { return std::exp(std::fmin(std::fmax(y, c.y_min), c.y_max)); }

}  // namespace

double Get_Sicherheitsbeiwert(Querschnitt* s, const StrainPlane* plane, double gamma, StrainExtremes* extremes)
{
    // A given positive factor is returned at once, and extremes stays untouched in that case.
    if (gamma > 0.0) return gamma;
    StrainExtremes e{};
    // Without strains the largest value 2.1 is used.
    if (!s || !plane || !Calc_Dehnungsextrema(s, plane, &e)) return 2.1;
    if (extremes) *extremes = e;
    return gamma_of_steel_strain(e.max2);
}

int Stahlfaktor_Residuum(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    (void)n;
    SolverContext* c = static_cast<SolverContext*>(problem);
    Querschnitt* s = c->section;
    // Three unknowns are passed on purpose, because x[3] holds ln f and not the fourth variable of
    // the plane.
    const StrainPlane p = plane_from_x(3, x);
    const double f = bounded_factor(*c, x[3]);
    if (iflag == 1) {
        count_function();
        const double g = Get_Sicherheitsbeiwert(s, &p, c->gamma, nullptr);
        const double u = utilisation_of(s, p, 1.0);
        double R[4], a[4];
        if (!Calc_Querschnitt_Kraefte(s, &p, f, R)) {
            for (int i = 0; i < 4; ++i) fvec[i] = 0.0;
            return iflag;
        }
        about(R, c->y_r, c->z_r, a);
        // Asks for g times the load, where g itself depends on the strain of the plane unless a
        // fixed value was given. Together with the last row this means the factored load is met
        // exactly at utilisation 1.
        for (int i = 0; i < 3; ++i) fvec[i] = c->scales[i] * a[i] - g * c->target[i];
        fvec[3] = 1.0 - u;
        return passes(c, 4, x, fvec, iflag);
    }
    if (iflag == 2) {
        count_jacobian();
        SectionResultants r{};
        double R1[4] = {}, a0[4], a1[4];
        const bool ok = Calc_Querschnitt_Steifigkeit(s, &p, f, &r) && Calc_Querschnitt_Kraefte(s, &p, 1.1 * f, R1);
        if (!ok) {
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) fjac[i + j * ldfjac] = 0.0;
            return iflag;
        }
        about(r.v, c->y_r, c->z_r, a0);
        about(R1, c->y_r, c->z_r, a1);
        for (int j = 0; j < 3; ++j) {
            double d[4], a[4];
            const double sign = j == 0 ? -1.0 : 1.0;  // x0 = -eps0
            for (int i = 0; i < 4; ++i) d[i] = sign * r.v[Res_Tangent(i, j)];
            about(d, c->y_r, c->z_r, a);
            for (int i = 0; i < 3; ++i) fjac[i + j * ldfjac] = a[i] * c->scales[i];
            double xp[4], xm[4];
            for (int i = 0; i < 4; ++i) xp[i] = xm[i] = x[i];
            xp[j] += 0.001;
            xm[j] -= 0.001;
            const double up = utilisation_of(s, plane_from_x(3, xp), 1.0);
            const double um = utilisation_of(s, plane_from_x(3, xm), 1.0);
            fjac[3 + j * ldfjac] = (um - up) * 500.0;
        }
        // dR/d(ln f) = f dR/df by the forward difference over 0.1 f.
        for (int i = 0; i < 3; ++i) fjac[i + 3 * ldfjac] = (a1[i] - a0[i]) * 10.0 * c->scales[i];
        // The utilisation is computed without the steel factor, so it does not change with ln f.
        fjac[3 + 3 * ldfjac] = 0.0;
    }
    return iflag;
}

namespace {

// One point of the regula falsi over the steel factor.
struct FactorPoint {
    double f;
    // Load factor over required safety, minus 1: a factor of 2.5 against 2.0 gives 0.25, so a
    // positive value means more steel than needed.
    double g;
    LimitStateResult r;
};

// Load factor search at factor f from a start plane (then without start).
int load_factor_at(Querschnitt* s, const double* S, double f, const SolverOptions* options, const StrainPlane* start,
                   LimitStateResult* r, int32_t* iterations)
{
    // Flag 1 makes the search start from the given plane. If that fails, the search is repeated
    // from its own start, and the iterations of both runs are counted.
    if (start) {
        r->plane = *start;
        const int ok = Calc_Traglastfaktor(s, S, f, options, r, 1, 1.0);
        *iterations += r->iterations;
        if (ok) return 1;
    }
    const int ok = Calc_Traglastfaktor(s, S, f, options, r, 0, 1.0);
    *iterations += r->iterations;
    return ok;
}

}  // namespace

// Looks for the steel factor at which the load factor just equals the required safety, by regula
// falsi with a direct solve tried in between. Outcome 0 is a factor found, 1 means the lower limit
// is reached, 2 that even the upper limit falls short, and 4096 that a solve failed or the cycles
// ran out.
int Calc_Stahlfaktor(Querschnitt* s, const double* S, const SteelFactorLimits* limits, const SolverOptions* options,
                     SteelFactorResult* result)
{
    if (!result) return 0;
    result->limit.status = 1;
    if (!s || !S || !limits) return 0;
    // Negative limits are raised to 0, and an upper limit below the lower one is raised to it.
    const double f_min = std::fmax(limits->f_min, 0.0), f_max = std::fmax(f_min, limits->f_max);
    const double given = limits->gamma;
    int32_t iterations = 0;
    auto finish = [&](const LimitStateResult& r, double factor, int outcome) {
        result->limit = r;
        result->limit.iterations = iterations;
        result->factor = factor;
        result->outcome = outcome;
        // A search that gave up may hold a point with status 0, which would otherwise be read as a
        // success.
        if (outcome == 4096 && result->limit.status == 0) result->limit.status = 1;
        return result->limit.status == 0 ? 1 : 0;
    };

    FactorPoint a{f_max, 0.0, {}};
    if (!load_factor_at(s, S, f_max, options, nullptr, &a.r, &iterations)) return finish(a.r, f_max, 4096);
    a.g = a.r.lambda / Get_Sicherheitsbeiwert(s, &a.r.plane, given, nullptr) - 1.0;
    if (a.g < -0.001) return finish(a.r, f_max, 2);
    if (std::fabs(a.g) <= 0.001) return finish(a.r, f_max, 0);

    // The lower end is not solved: factor 0 is taken to carry no load, hence g = -1, with the
    // plane of the upper point stripped of eps0 and curvature.
    FactorPoint b{0.0, -1.0, a.r};
    b.r.plane.eps0 = 0.0;
    b.r.plane.kappa = 0.0;
    double g_prev = -1.0, threshold = 3.0;
    const SolverOptions o = options_or_default(options);
    // The regula falsi converges long before; the bound only keeps a
    // section with erratic load factors from looping on.
    for (int cycle = 0; cycle < 100; ++cycle) {
        // a is the newest point and b the opposite one, in no fixed order of f. The references are
        // used only before a and b change at the end of the cycle.
        const FactorPoint& low = a.f <= b.f ? a : b;
        const FactorPoint& high = a.f <= b.f ? b : a;
        const double tol = (low.f + 1.0) * 0.001;
        if (high.f - low.f <= tol) return finish(high.r, high.f, 0);
        if (high.f <= f_min + tol) {
            // If the needed factor lies clearly below the lower limit, the state is solved again
            // at that limit; if this fails, the upper point is reported instead.
            if (high.f < f_min - tol) {
                LimitStateResult r{};
                if (load_factor_at(s, S, f_min, options, &high.r.plane, &r, &iterations))
                    return finish(r, f_min, 1);
            }
            return finish(high.r, high.f, 1);
        }
        // The zero of the straight line between the points: f = 8 with g = 0.6 and f = 0 with g =
        // -1 give w = 0.375 and a new factor of 5.
        const double w = a.g / (a.g - b.g);
        const double f_new = a.f * (1.0 - w) + b.f * w;
        StrainPlane start = mixed_plane(a.r.plane, b.r.plane, w);
        start.fourth = 0.0;

        // The direct solve is tried only once g has settled enough, and each failure halves the
        // threshold, so it does not cost a full solve in each cycle.
        if (std::fabs(a.g - g_prev) < threshold) {
            // Direct solve on the plane and ln f.
            SolverContext c;
            c.section = s;
            c.tol2 = o.tol * o.tol;
            c.gamma = given;
            // The floor of 1e-10 keeps the logarithm finite when a limit is 0.
            c.y_min = std::log(std::fmax(f_min, 1e-10));
            c.y_max = std::log(std::fmax(f_max, 1e-10));
            SectionValues v{};
            Calc_Querschnittswerte(s, QS_SELECT_ALL, 1, &v);
            c.y_r = v.y_c;
            c.z_r = v.z_c;
            const double t[4] = {S[0], S[1], S[2], 0.0};
            Set_Gleichgewicht_Skalierung(s, t, c.scales);
            double scaled[4];
            about(t, c.y_r, c.z_r, scaled);
            for (int i = 0; i < 4; ++i) scaled[i] *= c.scales[i];
            c.target = scaled;
            double x[4], fvec[4] = {}, fjac[16] = {}, work[kMaxWork];
            x_from_plane(start, 3, x);
            x[3] = std::log(std::fmax(f_new, 1e-10));
            int it = 0;
            const int info = Powell_Solve_Jacobian(Stahlfaktor_Residuum, &c, 4, x, fvec, fjac, 4, o.tol * 0.001,
                                                   o.maxfev, work, Powell_Work_Length(4), &it, nullptr, nullptr);
            take_stop_point(c, 4, x, fvec);
            iterations += it;
            if (info + 1 == 0) {
                LimitStateResult r = a.r;
                const double f = bounded_factor(c, x[3]);
                r.plane = plane_from_x(3, x);
                Calc_Querschnitt_Kraefte(s, &r.plane, f, r.forces);
                r.lambda = load_factor(S, r.forces, 3);
                r.residual = norm(fvec, 4);
                r.status = 0;
                r.target = 1.0;
                return finish(r, f, 0);
            }
            threshold /= 2.0;
        }

        FactorPoint n{f_new, 0.0, {}};
        if (!load_factor_at(s, S, f_new, options, &start, &n.r, &iterations)) return finish(n.r, f_new, 4096);
        n.g = n.r.lambda / Get_Sicherheitsbeiwert(s, &n.r.plane, given, nullptr) - 1.0;
        if (std::fabs(n.g) <= 0.001) return finish(n.r, f_new, 0);
        // On a change of sign the old point becomes the other end of the bracket.
        if ((a.g < 0.0) != (n.g < 0.0)) {
            b = a;
            g_prev = a.g;
        } else {
            const double q = n.g / a.g;
            // Otherwise b stays, but its g is reduced so that the next line leans towards it and
            // the search does not stall on one side. With a.g = 0.4 and n.g = 0.1 it is multiplied
            // by 0.75.
            b.g *= q >= 1.0 ? 0.5 : 1.0 - q;
        }
        a = n;
    }
    return finish(a.r, a.f, 4096);
}
