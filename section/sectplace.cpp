// Placement, strain-plane forms and the lazy update of a section (see
// sectplace.h).  The update compares the placement bit for bit, so repeated
// evaluations at one angle cost no trigonometry.
#include "section/sectplace.h"

#include <cmath>
#include <cstring>

#include "section/sectlaw.h"
#include "section/sectlimits.h"
#include "section/sectstate.h"

namespace {

// Added to negative atan2 results, so that the converted angles run from 0 to 2 pi instead of from
// -pi to pi.
constexpr double kTwoPi = 6.283185307179586;

// A bitwise test is stricter than ==: 0.0 and -0.0 count as different, which costs one extra
// recalculation but never keeps outdated coordinates.
bool same_bits(const SectionPlacement& a, const SectionPlacement& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

// Nodes are placed by subtracting the origin and then rotating, so the inverse origin is the
// negated origin after that rotation. Example: {1, 0, pi/2} gives {0, 1, -pi/2}; the point (1, 0)
// is placed at (0, 0), and placing that with the inverse leads back to (1, 0).
SectionPlacement Invert_Lage(const SectionPlacement& p)
{
    // A pure rotation only changes the sign of its angle, so the sine and cosine are not needed.
    if (p.y0 == 0.0 && p.z0 == 0.0) return SectionPlacement{p.y0, p.z0, -p.angle};
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    return SectionPlacement{-(p.y0 * c + p.z0 * s), p.y0 * s - p.z0 * c, -p.angle};
}

int Set_Querschnitt_Lage(Querschnitt* s, double y0, double z0, double angle, int option)
{
    if (!s) return 0;
    SectionPlacement p{y0, z0, angle};
    // Only the placement is stored here. The node coordinates follow at the next
    // Refresh_Querschnitt_Lage, which finds it different from the recorded one.
    s->placement = (option & 1) ? Invert_Lage(p) : p;
    return 1;
}

int Copy_Querschnitt_Lage(Querschnitt* s, const SectionPlacement* placement, int option)
{
    if (!s || !placement) return 0;
    if (option == 0) {
        s->placement = *placement;
        return 1;
    }
    // The caller may pass the section's own placement; with option bit 1 it is then inverted in
    // place.
    if (placement != &s->placement) s->placement = *placement;
    if (option & 1) s->placement = Invert_Lage(s->placement);
    return 1;
}

int Copy_Lage(const SectionPlacement* source, SectionPlacement* target, int option)
{
    if (!source || !target) return 0;
    *target = *source;
    if (option & 1) *target = Invert_Lage(*target);
    return 1;
}

// Works from y and z, never from the previous yp and zp, so repeated placements do not accumulate
// rounding. Example: origin (1, 0), angle pi/2 and node (1, 2) give dy = 0, dz = 2 and thus yp =
// 2, zp = 0.
int Calc_Querschnittsknoten_Lage(Querschnitt* s)
{
    if (!s) return 0;
    const SectionPlacement p = s->placement;
    const double c = std::cos(p.angle), sn = std::sin(p.angle);
    for (int k = 0; k < s->nodes->count; ++k) {
        Querschnittsknoten* n = static_cast<Querschnittsknoten*>(s->nodes->items[k]);
        if (!n) continue;
        const double dy = n->y - p.y0, dz = n->z - p.z0;
        n->yp = c * dy + sn * dz;
        n->zp = c * dz - sn * dy;
    }
    // Recorded together with the flag: Refresh_Querschnitt_Lage skips the work only if both the
    // flag is set and this copy matches the placement.
    s->placed = p;
    s->flags |= QS_PLACED;
    return 1;
}

int Refresh_Querschnitt_Lage(Querschnitt* s)
{
    if (!s) return 0;
    if (!(s->flags & QS_PLACED) || !same_bits(s->placement, s->placed)) return Calc_Querschnittsknoten_Lage(s);
    return 1;
}

// The angle accumulates over calls. Turning back by -delta can leave a rounding difference,
// whereas restoring a saved placement brings back the exact bits.
int Turn_Querschnitt(Querschnitt* s, double delta)
{
    if (!s) return 0;
    s->placement.angle += delta;
    return Calc_Querschnittsknoten_Lage(s);
}

int Transform_Ebene_Lage(const StrainPlaneCart* plane, double y0, double z0, double angle, StrainPlaneCart* out)
{
    if (!out) return 0;
    if (!plane) {
        *out = StrainPlaneCart{0.0, 0.0, 0.0, 0.0};
        return 0;
    }
    const double c = std::cos(angle), s = std::sin(angle);
    // The copy lets out be the same object as plane.
    const StrainPlaneCart in = *plane;
    // The new constant term is the strain at the new origin, and the curvatures rotate like the
    // coordinates, so each point keeps its strain. Example: eps0 = 1, ky = 2, kz = 3 with origin
    // (1, 1) and angle pi/2 becomes 6, 3, -2; the node (1, 2) is placed at (1, 0) and has strain 9
    // in both frames.
    out->eps0 = in.eps0 + y0 * in.ky + z0 * in.kz;
    out->ky = c * in.ky + s * in.kz;
    out->kz = c * in.kz - s * in.ky;
    out->fourth = in.fourth;
    return 1;
}

int Convert_Dehnungsebene_Polar(const StrainPlaneCart* cart, StrainPlane* polar)
{
    if (!cart || !polar) return 0;
    const StrainPlaneCart in = *cart;
    polar->eps0 = in.eps0;
    polar->fourth = in.fourth;
    polar->kappa = std::sqrt(in.ky * in.ky + in.kz * in.kz);
    // Without curvature the direction is arbitrary; a fixed 0 avoids the pi that atan2 can return
    // for signed zeros.
    if (polar->kappa == 0.0) {
        polar->angle = 0.0;
    } else {
        double a = std::atan2(in.kz, in.ky);
        if (a < 0.0) a += kTwoPi;
        polar->angle = a;
    }
    return 1;
}

int Convert_Dehnungsebene_Kartesisch(const StrainPlane* polar, StrainPlaneCart* cart)
{
    if (!polar || !cart) return 0;
    const StrainPlane in = *polar;
    *cart = StrainPlaneCart{in.eps0, in.kappa * std::cos(in.angle), in.kappa * std::sin(in.angle), in.fourth};
    return 1;
}

// Example: x = 0.5, eps0 = 2, ky = 0, kz = 4 gives eps0 = -1, kappa = 2 and the angle 3 pi/2,
// shifted up from -pi/2.
int Convert_Vordehnung_Polar(const PartPrestrain* plane, double x, StrainPlane* out)
{
    if (!plane || !out) return 0;
    const double c0 = -x * plane->eps0, c1 = -x * plane->ky, c2 = -x * plane->kz;
    out->eps0 = c0;
    out->kappa = std::sqrt(c1 * c1 + c2 * c2);
    double a = std::atan2(c2, c1);
    if (a < 0.0) a += kTwoPi;
    out->angle = a;
    out->fourth = 0.0;
    return 1;
}

// Curvatures with different directions cannot be added as lengths, so the sum is formed in
// cartesian terms: kappa 1 at angle 0 plus kappa 1 at pi/2 gives sqrt(2) at pi/4. Both operands
// are read before out is written, so out may be one of them.
int Add_Dehnungsebenen_Polar(const StrainPlane* a, const StrainPlane* b, StrainPlane* out)
{
    if (!out) return 0;
    StrainPlaneCart ca{0, 0, 0, 0}, cb{0, 0, 0, 0};
    if (a) Convert_Dehnungsebene_Kartesisch(a, &ca);
    if (b) Convert_Dehnungsebene_Kartesisch(b, &cb);
    const double ky = ca.ky + cb.ky, kz = ca.kz + cb.kz;
    out->eps0 = ca.eps0 + cb.eps0;
    out->fourth = ca.fourth + cb.fourth;
    out->kappa = std::sqrt(ky * ky + kz * kz);
    out->angle = out->kappa == 0.0 ? 0.0 : std::atan2(kz, ky);
    return 1;
}

int Is_Gruppe_Vordehnung_Aktiv(const PartPrestrain* plane)
{
    if (!plane) return 0;
    return (Get_Querschnitt_Optionen() & QS_OPT_PART_PRESTRAIN) && (plane->flags & QS_OPT_PART_PRESTRAIN) &&
                   (plane->eps0 != 0.0 || plane->ky != 0.0 || plane->kz != 0.0)
               ? 1
               : 0;
}

// Relies on the section flag left by the last Check_Gruppen_Vordehnung, combined with the option
// as it is now.
int Is_Vierte_Komponente_Aktiv(const Querschnitt* s)
{
    if (!s) return 0;
    return (Get_Querschnitt_Optionen() & QS_OPT_PART_PRESTRAIN) && (s->flags & QS_PART_PRESTRAIN) ? 1 : 0;
}

int Check_Gruppen_Vordehnung(Querschnitt* s)
{
    if (!s) return 0;
    s->flags &= ~QS_PART_PRESTRAIN;
    const int32_t saved = Get_Querschnitt_Optionen();
    // The option is switched on for the scan, so the section flag depends on the parts alone and
    // switching the option later needs no new scan. The saved options must be put back on every
    // way out, hence the break instead of a return in the loop.
    Set_Querschnitt_Optionen(QS_OPT_PART_PRESTRAIN);
    for (int k = 0; k < s->parts->count; ++k) {
        const Querschnittsgruppe* p = static_cast<const Querschnittsgruppe*>(s->parts->items[k]);
        if (p && Is_Gruppe_Vordehnung_Aktiv(&p->prestrain)) {
            s->flags |= QS_PART_PRESTRAIN;
            break;
        }
    }
    Set_Querschnitt_Optionen(saved);
    s->flags |= QS_PART_CHECKED;
    return 1;
}

int Reset_Querschnitt_Flags(Querschnitt* s, uint32_t mask)
{
    if (!s) return 0;
    // Bits outside 0x10007 are ignored, so a caller passing a wide mask cannot clear other state.
    s->flags &= ~(mask & 0x10007u);
    return 1;
}

// A failed step does not stop the later ones; the result is 0 if one of them failed. Since ok is
// combined bitwise, a step has to report success as 1.
int Update_Section(Querschnitt* s, uint32_t mask)
{
    if (!s) return 0;
    int ok = 1;
    Reset_Querschnitt_Flags(s, mask);
    ok &= Refresh_Querschnitt_Lage(s);
    if (!(s->flags & QS_ENVELOPE)) ok &= Calc_Section_Envelope(s);
    // A set flag is not enough: laws may have changed since they were built, so stale ones are
    // sent through the rebuild below.
    if ((s->flags & QS_LAWS) && Section_Laws_Stale(s)) s->flags &= ~QS_LAWS;
    if (!(s->flags & QS_LAWS)) {
        // Dropped before the rebuild, so that a hull belonging to the previous laws is not taken
        // as current.
        s->flags &= ~QS_HULL;
        ok &= Build_Section_Laws(s);
    }
    if (!(s->flags & QS_PART_CHECKED)) ok &= Check_Gruppen_Vordehnung(s);
    return ok ? 1 : 0;
}
