// Stress resultants and tangent of a cross-section (see sectforce.h).  All
// records live on the stack; the section is turned by storing a placement
// with a changed angle and restored afterwards.
#include "section/sectforce.h"

#include <cmath>
#include <cstring>

#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectlimits.h"
#include "section/sectplace.h"
#include "section/sectstate.h"

namespace {

// Integrates the stresses of a section under a strain plane into four resultants and, on request,
// their 4 x 4 tangent, and moves forces and planes between coordinate frames. The section is
// turned into the direction of the plane, the parts are summed in that frame, and the sum is
// turned back before it is added to the caller's record. The turning works on the section's own
// placement and the plane is passed through the law object, so a section or law in use cannot
// serve two calculations at once. The record functions accumulate, whereas the stiffness and force
// wrappers clear their output first.
constexpr double kPi = 3.14159265358979323846;

// Turns a record back by `angle`: the moment pair of the forces and, with the
// tangent, the rows (dMy, dMz) of every column and the columns (by ky, by kz)
// of every row; the R4 row and the x4 column only with the fourth component.
void turn_back(double* r, double angle, bool tangent, bool fourth)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // Rotates a pair by +angle from the turned frame to the original one; at 90 degrees (1, 0)
    // becomes (0, 1). Both values are copied first because a is overwritten before b is computed.
    auto rot = [c, s](double& a, double& b) {
        const double x = a, y = b;
        a = c * x - s * y;
        b = s * x + c * y;
    };
    rot(r[RES_MY], r[RES_MZ]);
    if (!tangent) return;
    const int n = fourth ? 4 : 3;
    // Rows first, then columns: together they form R K R^T, as both the moments and the curvatures
    // change frame.
    for (int j = 0; j < n; ++j) rot(r[Res_Tangent(RES_MY, j)], r[Res_Tangent(RES_MZ, j)]);
    for (int i = 0; i < n; ++i) rot(r[Res_Tangent(i, 1)], r[Res_Tangent(i, 2)]);
}

void add_record(double* out, const double* r)
{
    // The 20 values are 4 resultants and 16 tangent entries. They are added, so out must hold
    // zeros or a partial sum.
    for (int i = 0; i < 20; ++i) out[i] += r[i];
}

// Component factors: resultant i times f_i, tangent (i, j) times f_i f_p(j)
// with the resultant p(j) paired with variable j; a diagonal entry whose
// factor is 0 becomes 1e-6.
void apply_component_factors(double* r, bool tangent)
{
    const SectionEngineState& eng = Section_Engine();
    if (!eng.component_factors_on) return;
    const double* f = eng.component_factors;
    // Maps the variables eps0, ky, kz, x4 to their resultants. Curvature along y belongs to Mz and
    // curvature along z to My, so the paired entries of the middle block lie off the matrix
    // diagonal.
    const int pair[4] = {RES_N, RES_MZ, RES_MY, RES_R4};
    for (int i = 0; i < 4; ++i) r[i] *= f[i];
    if (!tangent) return;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double g = f[i] * f[pair[j]];
            double& t = r[Res_Tangent(i, j)];
            // The small value keeps the matrix from becoming singular when a component is switched
            // off. A factor of 0 for Mz clears its row and the ky column except for their common
            // entry, which becomes 1e-6.
            t = (i == pair[j] && g == 0.0) ? 1e-6 : t * g;
        }
}

// One part under one law with the plane given in the current frame (angle
// 0); `turn` is how far the sum turned the section for the plane, so that the
// law's own pre-strain plane keeps its direction in the section's frame.
int part_resultants(Querschnitt* s, Spannungsdehnungslinie* law, const StrainPlane& plane, double turn,
                    const Querschnittsgruppe* part, double factor, double* out, int flags)
{
    if (!s || !law || !part || !out) return 0;
    // A factor of 0 is a success that adds nothing, and it is tested before the part's kind.
    if (factor == 0.0) return 1;
    if (part->kind < QS_POINTS || part->kind > QS_LINES) return 0;
    const bool tangent = flags & RESULTANTS_TANGENT;
    const StrainPlane& pre = law->prestrain;
    const bool law_pre = pre.eps0 != 0.0 || pre.kappa != 0.0;
    const PartPrestrain& pp = part->prestrain;
    // The part's own pre-strain counts only when the section works with the fourth component,
    // which scales it.
    const bool dist = (s->settings.flags & QS_SET_FOURTH) && Is_Gruppe_Vordehnung_Aktiv(&pp);
    StrainPlaneCart c{0.0, 0.0, 0.0, 0.0};
    if (dist) {
        StrainPlaneCart own{pp.eps0, pp.ky, pp.kz, 0.0};
        // Brings the part's pre-strain plane into the current, already turned frame, where the
        // sums below take place.
        Transform_Ebene_Lage(&own, s->placement.y0, s->placement.z0, s->placement.angle, &c);
    }
    StrainPlane work{0.0, plane.eps0, plane.kappa, 0.0};
    double extra = 0.0;
    if (law_pre || dist) {
        // Planes with different directions cannot be added by angle and curvature, so the sum is
        // formed in eps0, ky, kz.
        StrainPlaneCart w{plane.eps0, plane.kappa, 0.0, 0.0};
        if (law_pre) {
            const double f = Get_Vordehnung_Faktor();
            // The law's angle refers to the unturned section: a pre-strain at 90 degrees lies at
            // 30 degrees once the section is turned by 60.
            const double ap = pre.angle - turn;
            w.eps0 += f * pre.eps0;
            w.ky += f * pre.kappa * std::cos(ap);
            w.kz += f * pre.kappa * std::sin(ap);
        }
        if (dist) {
            // The part's pre-strain is subtracted in proportion to the fourth component of the
            // plane.
            w.eps0 -= plane.fourth * c.eps0;
            w.ky -= plane.fourth * c.ky;
            w.kz -= plane.fourth * c.kz;
        }
        const double kappa = std::sqrt(w.ky * w.ky + w.kz * w.kz);
        // Back to a curvature and a direction: ky = 3 and kz = 4 give a curvature of 5 at about
        // 53.13 degrees. That angle becomes a further turn of the section, because the kernel is
        // given a plane with angle 0. Without curvature there is no direction to turn to.
        const double angle = kappa == 0.0 ? 0.0 : std::atan2(w.kz, w.ky);
        work = StrainPlane{0.0, w.eps0, kappa, 0.0};
        if (kappa != 0.0 && std::fabs(angle) > 1e-10) extra = angle;
    }
    // Holds the frame set up by the caller, including its turn, so restoring it undoes only the
    // extra turn.
    const SectionPlacement saved = s->placement;
    if (extra != 0.0) {
        Turn_Querschnitt(s, extra);
        const double ce = std::cos(extra), se = std::sin(extra);
        // The pre-strain vector is expressed in the newly turned frame; the copies are needed
        // since c.ky is overwritten first.
        const double c1 = c.ky, c2 = c.kz;
        c.ky = ce * c1 + se * c2;
        c.kz = ce * c2 - se * c1;
    }
    // Kernel_Part has no plane argument and works from the law, so this must be set immediately
    // before the call. Parts sharing a law overwrite each other's value here.
    law->working = work;
    // out may already hold other parts. Anything that still needs a fourth component or a turn is
    // gathered in local, so that those sums are not altered a second time.
    const bool separate = dist || extra != 0.0;
    double local[20] = {};
    double* dst = separate ? local : out;
    const int ok = Kernel_Part(law, part, factor, nullptr, dst, tangent ? KERNEL_TANGENT : 0);
    // Runs before the turn back because c is given in the extra turned frame and the fourth row
    // and column have to be turned along with the rest.
    if (dist) Add_Vierte_Komponente(local, c.eps0, c.ky, c.kz, tangent ? KERNEL_TANGENT : 0);
    if (extra != 0.0) {
        turn_back(local, extra, tangent, dist);
        Copy_Querschnitt_Lage(s, &saved, 0);
        Refresh_Querschnitt_Lage(s);
    }
    if (separate) add_record(out, local);
    return ok;
}

}  // namespace

// One part under the law passed in, which need not be the part's own. The result is added to the
// record without superposed law or component factors, and a null plane counts as zero strain.
int Calc_Querschnittsgruppe_Schnittgroessen(Querschnitt* s, Spannungsdehnungslinie* law, const StrainPlane* plane,
                                            const Querschnittsgruppe* part, double factor, SectionResultants* result,
                                            int flags)
{
    if (!s || !result) return 0;
    StrainPlane p = plane ? *plane : StrainPlane{0.0, 0.0, 0.0, 0.0};
    // A curvature of -2 at angle 0 becomes 2 at pi, which gives the same strains.
    if (p.kappa < 0.0) {
        p.kappa = -p.kappa;
        p.angle += kPi;
    }
    if (p.angle == 0.0) return part_resultants(s, law, p, 0.0, part, factor, result->v, flags);
    // A plane with a direction: integrate in the frame turned by it.
    const SectionPlacement saved = s->placement;
    Turn_Querschnitt(s, p.angle);
    double local[20] = {};
    // The plane goes in with angle 0 because the section now carries the turn; the angle is passed
    // separately for the law's pre-strain.
    const int ok = part_resultants(s, law, StrainPlane{0.0, p.eps0, p.kappa, p.fourth}, p.angle, part, factor,
                                   local, flags);
    turn_back(local, p.angle, flags & RESULTANTS_TANGENT, s->settings.flags & QS_SET_FOURTH);
    Copy_Querschnitt_Lage(s, &saved, 0);
    Refresh_Querschnitt_Lage(s);
    add_record(result->v, local);
    return ok;
}

int Calc_Querschnitt_Schnittgroessen(Querschnitt* s, const StrainPlane* plane, double steel_factor,
                                     SectionResultants* result, int flags)
{
    if (!s || !result) return 0;
    StrainPlane p = plane ? *plane : StrainPlane{0.0, 0.0, 0.0, 0.0};
    // The kernels integrate along increasing strain: a negative curvature is
    // the same plane turned by half a turn.
    if (p.kappa < 0.0) {
        p.kappa = -p.kappa;
        p.angle += kPi;
    }
    const bool tangent = flags & RESULTANTS_TANGENT;
    // Saved before the turn, so the section leaves with the placement it came with.
    const SectionPlacement saved = s->placement;
    const double a = p.angle;
    if (a != 0.0) Turn_Querschnitt(s, a);
    Update_Section(s, 0);
    const StrainPlane flat{0.0, p.eps0, p.kappa, p.fourth};
    double local[20] = {};
    int ok = 1;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!part || !part->law) continue;
        Spannungsdehnungslinie* law = part->law;
        // The steel factor reaches only parts whose law has material type 2 and whose scaling mode
        // is not 0. With a steel factor of 1.5 and a part factor of 2 such a part counts 3 times,
        // any other part with that factor twice.
        const bool steel = Get_Law_Material_Type(law) == 2 && part->scaling.mode != 0;
        const double pf = (steel ? steel_factor : 1.0) * part->scaling.factor;
        // A failed part does not stop the loop: the sum goes on and the failure shows only in the
        // return value.
        ok &= part_resultants(s, law, flat, a, part, pf, local, flags);
        Spannungsdehnungslinie* sup = law->superposed;
        // The superposed law adds its weighted share on top of the full main law. A law pointing
        // to itself is not counted twice, and the superposed law's own superposition is not
        // followed.
        if (sup && sup != law && law->weight != 0.0) {
            double extra[20] = {};
            ok &= part_resultants(s, sup, flat, a, part, pf * law->weight, extra, flags);
            add_record(local, extra);
        }
    }
    if (a != 0.0) turn_back(local, a, tangent, s->settings.flags & QS_SET_FOURTH);
    Copy_Querschnitt_Lage(s, &saved, 0);
    // Applied after the turn back, since the factors refer to My and Mz of the section's axes, and
    // to local, so that earlier content of the caller's record is not scaled.
    apply_component_factors(local, tangent);
    add_record(result->v, local);
    return ok ? 1 : 0;
}

int Calc_Querschnitt_Schnittgroessen(Querschnitt* s, const StrainPlane* plane, double steel_factor, double* forces)
{
    // Unlike the record overload, this one overwrites forces instead of adding to them.
    return Calc_Querschnitt_Kraefte(s, plane, steel_factor, forces);
}

int Calc_Querschnitt_Steifigkeit(Querschnitt* s, const StrainPlane* plane, double steel_factor,
                                 SectionResultants* result)
{
    if (!result) return 0;
    // Cleared because the summation only adds; the record is therefore zero when the section or
    // the plane is missing.
    std::memset(result->v, 0, sizeof(result->v));
    if (!s || !plane) return 0;
    return Calc_Querschnitt_Schnittgroessen(s, plane, steel_factor, result, RESULTANTS_TANGENT);
}

int Calc_Querschnitt_Kraefte(Querschnitt* s, const StrainPlane* plane, double steel_factor, double* forces)
{
    if (!forces) return 0;
    for (int i = 0; i < 4; ++i) forces[i] = 0.0;
    if (!s || !plane) return 0;
    SectionResultants r{};
    const int ok = Calc_Querschnitt_Schnittgroessen(s, plane, steel_factor, &r, 0);
    // Copied even when a part failed, so forces then holds the sum of what could be computed.
    for (int i = 0; i < 4; ++i) forces[i] = r.v[i];
    return ok;
}

int Calc_Dehnungsbereich_Kraefte(Querschnitt* s, const DomainInput* in, double steel_factor, double* forces)
{
    if (!forces) return 0;
    for (int i = 0; i < 4; ++i) forces[i] = 0.0;
    if (!s || !in) return 0;
    // Only the angle is known at first; the limit strains of the input supply the rest. If no
    // plane is found the forces stay zero.
    StrainPlane plane{in->angle, 0.0, 0.0, 0.0};
    if (!Calc_Dehnungsbereich_Ebene(s, in, &plane)) return 0;
    return Calc_Querschnitt_Kraefte(s, &plane, steel_factor, forces);
}

int Add_Schnittgroessen(const SectionResultants* a, const SectionResultants* b, SectionResultants* out)
{
    if (!out) return 0;
    // A null operand counts as zero, and out may be the same record as a or b.
    for (int i = 0; i < 20; ++i) out->v[i] = (a ? a->v[i] : 0.0) + (b ? b->v[i] : 0.0);
    return 1;
}

int Add_Kraefte(const double* a, const double* b, double* out)
{
    if (!out) return 0;
    for (int i = 0; i < 4; ++i) out[i] = (a ? a[i] : 0.0) + (b ? b[i] : 0.0);
    return 1;
}

void Add_Dehnungsebenen(const StrainPlane* a, const StrainPlane* b, StrainPlane* out)
{
    if (out) Add_Dehnungsebenen_Polar(a, b, out);
}

int Transform_Kraefte(const double* in, double* out, const SectionPlacement* placement, int invert)
{
    if (!in || !out || !placement) return 0;
    const SectionPlacement p = invert ? Invert_Lage(*placement) : *placement;
    const double N = in[RES_N];
    // Shift first, then turn. N = 100 without moments, moved to y0 = 0.2 and z0 = 0.5, gives My =
    // -50 and Mz = 20; a placement angle of 90 degrees then gives 20 and 50.
    const double my = in[RES_MY] - p.z0 * N, mz = in[RES_MZ] + p.y0 * N;
    out[RES_N] = N;
    out[RES_R4] = in[RES_R4];
    if (p.angle == 0.0) {
        out[RES_MY] = my;
        out[RES_MZ] = mz;
    } else {
        const double c = std::cos(p.angle), s = std::sin(p.angle);
        out[RES_MY] = c * my + s * mz;
        out[RES_MZ] = c * mz - s * my;
    }
    return 1;
}

int Transform_Kraefte(const double* in, double* out, double y0, double z0, double angle, int invert)
{
    const SectionPlacement p{y0, z0, angle};
    return Transform_Kraefte(in, out, &p, invert);
}

int Transform_Kraefte_Zurueck(const double* in, double* out, const SectionPlacement* placement)
{
    if (!in || !out || !placement) return 0;
    const SectionPlacement p = *placement;
    const double N = in[RES_N];
    double my = in[RES_MY], mz = in[RES_MZ];
    // The reverse order of Transform_Kraefte, turn first and then shift: 20 and 50 at 90 degrees
    // become -50 and 20, and adding the moments of N = 100 brings both to 0.
    if (p.angle != 0.0) {
        const double c = std::cos(p.angle), s = std::sin(p.angle);
        const double a = my, b = mz;
        my = c * a - s * b;
        mz = c * b + s * a;
    }
    out[RES_N] = N;
    out[RES_MY] = my + p.z0 * N;
    out[RES_MZ] = mz - p.y0 * N;
    out[RES_R4] = in[RES_R4];
    return 1;
}

int Transform_Dehnungsebene(const StrainPlane* in, const SectionPlacement* placement, StrainPlane* out)
{
    if (!in || !placement || !out) return 0;
    // Copies let out be the same object as in. The new eps0 is the strain at the new origin: eps0
    // = -1, kappa = 4 and angle 0 with y0 = 0.25 give 0. The curvature does not depend on the
    // frame, and the angle is not reduced to a fixed range.
    const StrainPlane p = *in;
    const SectionPlacement q = *placement;
    *out = StrainPlane{p.angle - q.angle, p.eps0 + p.kappa * (std::cos(p.angle) * q.y0 + std::sin(p.angle) * q.z0),
                       p.kappa, p.fourth};
    return 1;
}
