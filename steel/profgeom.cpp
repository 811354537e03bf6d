// Rolled-profile outlines by type letter and the shear areas of catalogue
// profiles. Coordinates run from y = 0 to the width and from z = 0 at the
// top face to the depth, in the catalogue's length unit.
#include "steel/profgeom.h"
#include "steel/profcat.h"
#include "steel/secmodel.h"
#include "steel/secregion.h"

#include <cmath>

namespace {

// Turns the raw value array of a catalogue record into a model of nodes and plate elements.
// dims_of picks out the dimensions, sloped_flange works out the tapered flanges of D, T and U, and
// Builder numbers the plates in the order of the line calls. The outline routine switches twice on
// the type letter, first to size the model and then to fill it, so both switches must agree. The
// shear areas use no model: they are chosen by type number and computed straight from the record.
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kTwoOverPi = 0.6366197723677421;

struct Dims {
    double h, b, tw, tf, A, r1, r2, r3, sf, sw;
};

Dims dims_of(const ProfilDataRecord* r)
{
    const float* v = r->values;
    // A radius that is negative or not a number becomes 0. The two slopes stay as stored because
    // their users test them for > 0.
    auto positive = [](float x) { return x > 0.0f ? (double)x : 0.0; };
    return {v[0], v[1], v[2], v[3], v[4], positive(v[26]), positive(v[27]), positive(v[28]), v[37], v[38]};
}

// Mid-line of a sloped flange passing through z = t_f / 2 at distance d_tip
// from the tip and d_web from the web: heights and thicknesses at both ends.
struct Flange {
    double z_tip, z_web, t_tip, t_web, phi_deg;
};

// The outer face stays level, so the mid-line tilts by half the slope angle; thickness is measured
// square to it, hence the division by the cosine. With tf 10, slope 8 and both distances 50, phi
// is 2.287 degrees, the heights are 3.003 and 6.997 and the thicknesses 6.011 and 14.005.
Flange sloped_flange(double tf, double slope, double d_tip, double d_web)
{
    if (!(slope > 0.0)) return {tf / 2.0, tf / 2.0, tf, tf, 0.0};
    const double phi = 0.5 * std::atan(slope / 100.0);
    const double z_tip = tf / 2.0 - d_tip * std::tan(phi);
    const double z_web = tf / 2.0 + d_web * std::tan(phi);
    return {z_tip, z_web, 2.0 * z_tip / std::cos(phi), 2.0 * z_web / std::cos(phi), phi * kRadToDeg};
}

struct Builder {
    SecModel* m;
    int element = 0;
    void node(int i, double y, double z) { SecModel_SetNode(m, i, y, z); }
    // start, end, thicknesses, end-face angles, radii SL EL SR ER, arc height
    void line(int s, int e, double ts, double te, double as, double ae, double sl, double el, double sr, double er,
              double rise = 0.0)
    {
        SecModel_SetElement(m, element++, s, e, rise, ts, te, as, ae, sl, el, sr, er);
    }
};

} // namespace

void ProfGeom_SetEllipticHollow(SecModel* m, double h, double b, double t)
{
    const double A = (h - t) / 2.0, B = (b - t) / 2.0;
    double c, o;
    Solve_Four_Arc_Ellipse(A, B, &c, &o, nullptr, nullptr);
    Builder g{m};
    g.node(0, b / 2 + c, h / 2 + o);
    g.node(1, b / 2 - c, h / 2 + o);
    g.node(2, b / 2 - c, h / 2 - o);
    g.node(3, b / 2 + c, h / 2 - o);
    // Each arc rises from its chord to the extreme point of the mid-line. The nodes run round the
    // section in one sense, so all four rises take the same sign.
    g.line(0, 1, t, t, 0, 0, 0, 0, 0, 0, -(A - o));
    g.line(1, 2, t, t, 0, 0, 0, 0, 0, 0, -(B - c));
    g.line(2, 3, t, t, 0, 0, 0, 0, 0, 0, -(A - o));
    g.line(3, 0, t, t, 0, 0, 0, 0, 0, 0, -(B - c));
}

SecModel* ProfGeom_BuildOutline(const ProfilDataRecord* record)
{
    if (!record) return nullptr;
    const Dims d = dims_of(record);
    int nodes = 0, elements = 0;
    switch (record->type_letter) {
    case 'D': nodes = 6, elements = 5; break;
    case 'E': nodes = 4, elements = 4; break;
    case 'F': nodes = 2, elements = 1; break;
    case 'K': nodes = 2, elements = 2; break;
    case 'L': nodes = 3, elements = 2; break;
    case 'R': nodes = 4, elements = 4; break;
    case 'T': nodes = 4, elements = 3; break;
    case 'U': nodes = 4, elements = 3; break;
    case 'Z': nodes = 4, elements = 3; break;
    default: return nullptr;
    }
    SecModel* m = SecModel_New(nodes, elements);
    if (!m) return nullptr;
    Builder g{m};
    const double h = d.h, b = d.b, tw = d.tw, tf = d.tf, r1 = d.r1, r2 = d.r2, r3 = d.r3;
    switch (record->type_letter) {
    case 'D': {
        // tf applies at a quarter of the width, which is the middle of each half flange.
        const Flange f = sloped_flange(tf, d.sf, b / 4.0, b / 4.0);
        g.node(0, b, f.z_tip);
        g.node(1, b / 2.0, f.z_web);
        g.node(2, 0.0, f.z_tip);
        g.node(3, b, h - f.z_tip);
        g.node(4, b / 2.0, h - f.z_web);
        g.node(5, 0.0, h - f.z_tip);
        // This half runs towards smaller y, so its inner face lies on the right and takes toe
        // radius r2 and root radius r1 there. The next half runs the other way and has them on the
        // left.
        g.line(0, 1, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
        g.line(2, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1, 0, 0);
        g.line(1, 4, tw, tw, 0, 0, r1, r1, r1, r1);
        g.line(3, 4, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1, 0, 0);
        g.line(5, 4, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
        break;
    }
    case 'E':
        ProfGeom_SetEllipticHollow(m, h, b, tf);
        break;
    case 'F':
        g.node(0, 0.0, h / 2);
        g.node(1, b, h / 2);
        g.line(0, 1, h, h, 0, 0, 0, 0, 0, 0);
        break;
    case 'K':
        g.node(0, h - tw / 2, h / 2);
        g.node(1, tw / 2, h / 2);
        // A rise equal to the mid-line radius makes a half circle: h 100 and tw 10 put the nodes
        // at 95 and 5, with 45 as the rise.
        g.line(0, 1, tw, tw, 0, 0, 0, 0, 0, 0, -(h - tw) / 2);
        g.line(1, 0, tw, tw, 0, 0, 0, 0, 0, 0, -(h - tw) / 2);
        break;
    case 'L': {
        const bool t60 = record->type_number == 60;
        g.node(0, b - tw / 2, 0.0);
        g.node(1, b - tw / 2, h - tw / 2);
        g.node(2, 0.0, h - tw / 2);
        g.line(0, 1, tw, tw, 0, 0, r2, r1, t60 ? r2 : 0, t60 ? r3 : 0);
        g.line(1, 2, tw, tw, 0, 0, r1, r2, t60 ? r3 : 0, t60 ? r2 : 0);
        break;
    }
    case 'R':
        g.node(0, b - tw / 2, tw / 2);
        g.node(1, tw / 2, tw / 2);
        g.node(2, b - tw / 2, h - tw / 2);
        g.node(3, tw / 2, h - tw / 2);
        // r1 rounds the outer corners, r2 the inner ones. The outside is on the right of the first
        // two walls but on the left of the last two, so the pairs swap.
        g.line(1, 0, tw, tw, 0, 0, r2, r2, r1, r1);
        g.line(0, 2, tw, tw, 0, 0, r2, r2, r1, r1);
        g.line(1, 3, tw, tw, 0, 0, r1, r1, r2, r2);
        g.line(3, 2, tw, tw, 0, 0, r1, r1, r2, r2);
        break;
    case 'T': {
        const Flange f = sloped_flange(tf, d.sf, b / 4.0, b / 4.0);
        // Each web face slopes by sw percent, with tw at mid-length. For sw 2 and a length of 95,
        // delta is 1.9, so tw 10 becomes 11.9 at the flange and 8.1 at the foot.
        const double delta = d.sw > 0.0 ? d.sw / 100.0 * (h - f.z_web) : 0.0;
        g.node(0, b, f.z_tip);
        g.node(1, b / 2.0, f.z_web);
        g.node(2, 0.0, f.z_tip);
        g.node(3, b / 2.0, h);
        g.line(0, 1, f.t_tip, f.t_web, f.phi_deg, 0, 0, 0, r2, r1);
        g.line(2, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1, 0, 0);
        g.line(1, 3, tw + delta, tw - delta, 0, 0, r1, r3, r1, r3);
        break;
    }
    case 'U': {
        const double lf = b - tw / 2.0;
        const int type = record->type_number;
        // rho is the share of the flange length, counted from the tip, at which tf applies.
        // Normally that is b / 2: b 100 and tw 10 give lf 95 and distances 50 and 45. The types
        // tested next use the middle of lf, 47.5 each way; a depth of exactly 300 does not switch
        // types 15 and 54.
        double rho = lf != 0.0 ? (b / 2.0) / lf : 0.5;
        if (type == 16 || ((type == 15 || type == 54) && h > 300.0)) rho = 0.5;
        const Flange f = sloped_flange(tf, d.sf, rho * lf, (1.0 - rho) * lf);
        g.node(0, 0.0, f.z_tip);
        g.node(1, lf, f.z_web);
        g.node(2, lf, h - f.z_web);
        g.node(3, 0.0, h - f.z_tip);
        g.line(0, 1, f.t_tip, f.t_web, -f.phi_deg, 0, r2, r1, 0, 0);
        g.line(1, 2, tw, tw, 0, 0, r1, r1, 0, 0);
        g.line(2, 3, f.t_web, f.t_tip, 0, f.phi_deg, r1, r2, 0, 0);
        break;
    }
    case 'Z':
        g.node(0, b, tf / 2);
        g.node(1, b / 2, tf / 2);
        g.node(2, b / 2, h - tf / 2);
        g.node(3, 0.0, h - tf / 2);
        g.line(0, 1, tf, tf, 0, 0, 0, 0, r2, r1);
        g.line(1, 2, tw, tw, 0, 0, 0, r1, r1, 0);
        g.line(2, 3, tf, tf, 0, 0, r1, r2, 0, 0);
        break;
    }
    return m;
}

int ProfGeom_ShearAreas(const ProfilDataRecord* record, double* web, double* along_y, double* along_z)
{
    double w = 0.0, y = 0.0, z = 0.0;
    int known = 0;
    if (record) {
        const float* v = record->values;
        const double h = v[0], b = v[1], tw = v[2], tf = v[3], A = v[4], r = v[26];
        known = 1;
        switch (record->type_number) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        case 13: case 14: case 35: case 36: case 37: case 38: case 39: case 40: case 45: case 46: case 47:
        case 53: case 58:  // rolled I and H
            // z drops both flanges from the area and adds back the part beside the web and its two
            // fillets. h 200, b 100, tw 6, tf 8, r 12 and A 2850 give 1104, 1600 and 1490.
            w = tw * (h - 2 * tf), y = 2 * b * tf, z = A - 2 * b * tf + (tw + 2 * r) * tf;
            break;
        case 15: case 16: case 17: case 18: case 34: case 54: case 55: case 59:  // rolled channels
            w = tw * (h - 2 * tf), y = 2 * b * tf, z = A - 2 * b * tf + (tw + r) * tf;
            break;
        case 19: case 20: case 21: case 22: case 23: case 48: case 49: case 50:  // rolled T
            w = tw * (h - tf), y = b * tf, z = A - b * tf + (tw + 2 * r) * tf / 2;
            break;
        case 24: case 25: case 41: case 44:  // circular hollow
            y = z = kTwoOverPi * A;
            break;
        case 26: case 27: case 28: case 29: case 31: case 42: case 43:  // rectangular hollow
            // The area is shared in proportion to the sides: b 100, h 200 and A 3000 give 1000 and
            // 2000.
            if (b + h != 0.0) y = A * b / (b + h), z = A * h / (b + h);
            break;
        case 32: case 33: case 51: case 52: case 60:  // angles: one leg each
            y = tf * b, z = tf * h;
            break;
        // These types count as known although all three areas stay 0, so a result of 1 does not
        // promise a usable area.
        case 30: case 56: case 57:
            break;
        default:
            known = 0;
            break;
        }
    }
    if (web) *web = w;
    if (along_y) *along_y = y;
    if (along_z) *along_z = z;
    return known;
}
