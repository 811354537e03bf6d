// Parametric thin-walled shapes: node and plate tables of welded and
// built-up sections from their dimensions.
#include "steel/paramshape.h"
#include "steel/profgeom.h"
#include "steel/secmodel.h"

#include <cmath>
#include <initializer_list>

namespace {

// A node is referred to by its position in the list handed to shape(), so reordering a node table
// means renumbering the plates beside it.
struct Node {
    double y, z;
};

// start and end are zero-based positions in the node list and are not checked against its length.
// A rise of 0 gives a straight plate; the round tube is the one shape here that passes another
// value.
struct Plate {
    int start, end;
    double t;
    double rise = 0.0;
};

// A model holding exactly the given nodes and straight or arc plates of
// constant thickness (no end-face angles, no radii).
SecModel* shape(std::initializer_list<Node> nodes, std::initializer_list<Plate> plates)
{
    SecModel* m = SecModel_New((int)nodes.size(), (int)plates.size());
    if (!m) return nullptr;
    int i = 0;
    for (const Node& n : nodes) SecModel_SetNode(m, i++, n.y, n.z);
    i = 0;
    for (const Plate& p : plates) SecModel_SetElement(m, i++, p.start, p.end, p.rise, p.t, p.t, 0, 0, 0, 0, 0, 0);
    return m;
}

// The negated comparison rejects NaN, and isfinite also stops infinity, which would pass x > 0. A
// single bad value refuses the whole shape before any model is allocated.
bool positive(std::initializer_list<double> v)
{
    for (double x : v)
        if (!(std::isfinite(x) && x > 0.0)) return false;
    return true;
}

// Used for insets, offsets and foot widths, where 0 is a valid input that selects a simpler model.
bool not_negative(std::initializer_list<double> v)
{
    for (double x : v)
        if (!(std::isfinite(x) && x >= 0.0)) return false;
    return true;
}

} // namespace

SecModel* ParamShape_Box(double h, double b, double t, double t_w, double e)
{
    if (!positive({h, b, t, t_w}) || !not_negative({e})) return nullptr;
    // Mid-lines lie half a thickness inside the faces: with h = 200 and t = 10 they are at z = 5
    // and 195, so the outer faces fall on 0 and 200.
    const double z0 = t / 2, z1 = h - t / 2;
    // The flanges are cut where the webs meet them, because plates join at nodes. With t_w = 10
    // and e = 20 the webs stand at y = 20 and b - 20; with e = 5 the strict test fails and the
    // four-node box below is taken.
    if (e > t_w / 2)
        return shape({{b, z0}, {b - e, z0}, {e, z0}, {0, z0}, {b, z1}, {b - e, z1}, {e, z1}, {0, z1}},
                     {{0, 1, t}, {1, 2, t}, {2, 3, t}, {1, 5, t_w}, {2, 6, t_w}, {4, 5, t}, {5, 6, t}, {6, 7, t}});
    return shape({{b, z0}, {0, z0}, {b, z1}, {0, z1}}, {{0, 1, t}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t}});
}

SecModel* ParamShape_I(double h, double b_1, double b_2, double t_1, double t_2, double t_w)
{
    if (!positive({h, b_1, b_2, t_1, t_2, t_w})) return nullptr;
    // c is the web line, which both flanges are centred on. With b_1 = 100 and b_2 = 200, c is
    // 100: the top flange runs from y = 150 to 50, the bottom one from 200 to 0.
    const double c = (b_1 > b_2 ? b_1 : b_2) / 2, z0 = t_1 / 2, z1 = h - t_2 / 2;
    return shape({{c + b_1 / 2, z0}, {c, z0}, {c - b_1 / 2, z0}, {c + b_2 / 2, z1}, {c, z1}, {c - b_2 / 2, z1}},
                 {{0, 1, t_1}, {1, 2, t_1}, {1, 4, t_w}, {3, 4, t_2}, {4, 5, t_2}});
}

SecModel* ParamShape_RHS(double h, double b, double t_f, double t_w)
{
    if (!positive({h, b, t_f, t_w})) return nullptr;
    // Here b is the outer width, so the webs also move in by half their thickness: b = 100 and t_w
    // = 8 give y = 96 and 4. ParamShape_Box without overhang puts them on 0 and b instead.
    const double y0 = b - t_w / 2, y1 = t_w / 2, z0 = t_f / 2, z1 = h - t_f / 2;
    return shape({{y0, z0}, {y1, z0}, {y0, z1}, {y1, z1}}, {{0, 1, t_f}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t_f}});
}

SecModel* ParamShape_Channel(double h, double b, double t_f, double t_w)
{
    if (!positive({h, b, t_f, t_w})) return nullptr;
    // The web's mid-line is y = 0, so its outer face lies at -t_w/2. Ending the flanges at b -
    // t_w/2 makes the overall width b.
    const double y0 = b - t_w / 2, z0 = t_f / 2, z1 = h - t_f / 2;
    return shape({{y0, z0}, {0, z0}, {y0, z1}, {0, z1}}, {{0, 1, t_f}, {0, 2, t_w}, {2, 3, t_f}});
}

SecModel* ParamShape_T(double h, double b, double t_f, double t_w)
{
    if (!positive({h, b, t_f, t_w})) return nullptr;
    // Only the flange needs a mid-line offset: the web starts on that line and ends free at z = h.
    const double z0 = t_f / 2;
    return shape({{b, z0}, {b / 2, z0}, {0, z0}, {b / 2, h}}, {{0, 1, t_f}, {1, 2, t_f}, {1, 3, t_w}});
}

SecModel* ParamShape_Angle(double h, double b, double t_h, double t_v)
{
    if (!positive({h, b, t_h, t_v})) return nullptr;
    // The upright leg has its outer face at y = b and a free end at z = 0. The other leg lies at
    // the bottom, its lower face at z = h.
    const double y0 = b - t_v / 2, z1 = h - t_h / 2;
    return shape({{y0, 0}, {y0, z1}, {0, z1}}, {{0, 1, t_v}, {1, 2, t_h}});
}

SecModel* ParamShape_Z(double h, double b, double t_f, double t_w)
{
    if (!positive({h, b, t_f, t_w})) return nullptr;
    // Each flange covers half of b, on opposite sides of the web at b/2.
    const double z0 = t_f / 2, z1 = h - t_f / 2;
    return shape({{b, z0}, {b / 2, z0}, {b / 2, z1}, {0, z1}}, {{0, 1, t_f}, {1, 2, t_w}, {2, 3, t_f}});
}

SecModel* ParamShape_Tube(double h, double b, double t)
{
    // A wall as thick as the section leaves no mid-line to bend into arcs.
    if (!positive({h, b, t}) || !(t < h && t < b)) return nullptr;
    // The comparison is exact, so the slightest difference between b and h leads to the elliptical
    // branch.
    if (b == h) {
        // The rise equals half the chord, which makes each arc a half circle: h = 100 and t = 10
        // give a chord of 90 and a rise of -45. Both arcs share the sign but run in opposite
        // directions, so they bulge to opposite sides and close the ring.
        const double rise = -(h - t) / 2;
        return shape({{b - t / 2, h / 2}, {t / 2, h / 2}}, {{0, 1, t, rise}, {1, 0, t, rise}});
    }
    SecModel* m = SecModel_New(4, 4);
    if (m) ProfGeom_SetEllipticHollow(m, h, b, t);
    return m;
}

SecModel* ParamShape_Flat(double h, double t)
{
    if (!positive({h, t})) return nullptr;
    return shape({{t / 2, 0}, {t / 2, h}}, {{0, 1, t}});
}

SecModel* ParamShape_BoxRaisedBottom(double h, double b, double t_1, double t_2, double t_w, double e, double g)
{
    if (!positive({h, b, t_1, t_2, t_w}) || !not_negative({e, g})) return nullptr;
    const bool overhang = e > t_w / 2, raised = g > t_2 / 2;
    // Without an overhang the webs' outer faces are flush with the flange edges, so their
    // mid-lines stand t_w/2 inside.
    const double yR = overhang ? b - e : b - t_w / 2, yL = overhang ? e : t_w / 2;
    // With h = 300, t_2 = 10 and g = 30 the plate's mid-line is at 270 and the webs go on to 300.
    // With g = 5 it is at 295, its lower face on 300, and no web stubs are needed.
    const double z0 = t_1 / 2, zb = raised ? h - g : h - t_2 / 2;
    if (overhang && raised)
        return shape({{b, z0}, {yR, z0}, {yL, z0}, {0, z0}, {yR, zb}, {yL, zb}, {yR, h}, {yL, h}},
                     {{0, 1, t_1}, {1, 2, t_1}, {2, 3, t_1}, {1, 4, t_w}, {2, 5, t_w}, {4, 5, t_2}, {4, 6, t_w},
                      {5, 7, t_w}});
    if (overhang)
        return shape({{b, z0}, {yR, z0}, {yL, z0}, {0, z0}, {yR, zb}, {yL, zb}},
                     {{0, 1, t_1}, {1, 2, t_1}, {2, 3, t_1}, {1, 4, t_w}, {2, 5, t_w}, {4, 5, t_2}});
    if (raised)
        return shape({{yR, z0}, {yL, z0}, {yR, zb}, {yL, zb}, {yR, h}, {yL, h}},
                     {{0, 1, t_1}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t_2}, {2, 4, t_w}, {3, 5, t_w}});
    return shape({{yR, z0}, {yL, z0}, {yR, zb}, {yL, zb}}, {{0, 1, t_1}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t_2}});
}

SecModel* ParamShape_PiSection(double h, double b, double t_1, double t_2, double t_w, double e, double g, double w)
{
    if (!positive({h, b, t_1, t_2, t_w}) || !not_negative({e, g, w})) return nullptr;
    const bool top = e > t_w / 2, outer = g > t_w / 2;
    // An inner part exists once the foot reaches past the web's inner face. With t_w = 10, g = 20
    // and w = 40 the limit is 25, so the right foot ends at yR - 20.
    const bool inner = outer ? w > g + t_w / 2 : w > t_w;
    const double yR = top ? b - e : b - t_w / 2, yL = top ? e : t_w / 2;
    const double z0 = t_1 / 2, z2 = h - t_2 / 2;
    // Without an outer part the foot's outer edge is the web's outer face:
    // the inner part ends w from there, as it does with the outer part.
    const double iR = outer ? yR + g - w : yR + t_w / 2 - w, iL = outer ? yL - g + w : yL - t_w / 2 + w;
    if (top) {
        const Node n0{b, z0}, n1{yR, z0}, n2{yL, z0}, n3{0, z0};
        const Plate f0{0, 1, t_1}, f1{1, 2, t_1}, f2{2, 3, t_1};
        if (outer && inner)
            return shape({n0, n1, n2, n3, {yR + g, z2}, {yR, z2}, {iR, z2}, {iL, z2}, {yL, z2}, {yL - g, z2}},
                         {f0, f1, f2, {1, 5, t_w}, {2, 8, t_w}, {4, 5, t_2}, {5, 6, t_2}, {7, 8, t_2}, {8, 9, t_2}});
        if (outer)
            return shape({n0, n1, n2, n3, {yR + g, z2}, {yR, z2}, {yL, z2}, {yL - g, z2}},
                         {f0, f1, f2, {1, 5, t_w}, {2, 6, t_w}, {4, 5, t_2}, {6, 7, t_2}});
        if (inner)
            return shape({n0, n1, n2, n3, {yR, z2}, {iR, z2}, {iL, z2}, {yL, z2}},
                         {f0, f1, f2, {1, 4, t_w}, {2, 7, t_w}, {4, 5, t_2}, {6, 7, t_2}});
        // Without any foot the webs run to the full height h, and t_2 is not used although it must
        // still be positive.
        return shape({n0, n1, n2, n3, {yR, h}, {yL, h}}, {f0, f1, f2, {1, 4, t_w}, {2, 5, t_w}});
    }
    const Node n0{yR, z0}, n1{yL, z0};
    const Plate f{0, 1, t_1};
    if (outer && inner)
        return shape({n0, n1, {yR + g, z2}, {yR, z2}, {iR, z2}, {iL, z2}, {yL, z2}, {yL - g, z2}},
                     {f, {0, 3, t_w}, {1, 6, t_w}, {2, 3, t_2}, {3, 4, t_2}, {5, 6, t_2}, {6, 7, t_2}});
    if (outer)
        return shape({n0, n1, {yR + g, z2}, {yR, z2}, {yL, z2}, {yL - g, z2}},
                     {f, {0, 3, t_w}, {1, 4, t_w}, {2, 3, t_2}, {4, 5, t_2}});
    if (inner)
        return shape({n0, n1, {yR, z2}, {iR, z2}, {iL, z2}, {yL, z2}},
                     {f, {0, 2, t_w}, {1, 5, t_w}, {2, 3, t_2}, {4, 5, t_2}});
    return shape({n0, n1, {yR, h}, {yL, h}}, {f, {0, 2, t_w}, {1, 3, t_w}});
}
