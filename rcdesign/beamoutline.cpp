// Outline builder of the beam sections (see beamoutline.h).
#include "rcdesign/beamoutline.h"

#include <cmath>
#include <numbers>

#include "material/rcmaterials.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/sectrc.h"

// Builds the cross-section object of a beam or circular member, with concrete outline and bar
// groups, from a design point, its material model and the edge reductions given by the caller.
// New_Stb_Querschnitt checks the input, makes the section and its concrete law, then hands over to
// the polygon or the ring builder; a failure in either discards the whole section. Record lengths
// are scaled to metres on the way in. The share table, drawing stream and drawing calls are
// file-wide state: a later build overwrites the shares, so read them before building again, and
// only up to the returned group count.
double Stahlgruppen_Anteil[STEEL_GROUP_SHARE_CAPACITY];
FILE* Querschnitt_Grafik_Stream = nullptr;

namespace {

SectionDrawingCalls drawing_calls{};

// Reductions below this (cm) leave one bar per layer.
const double DOUBLING_LIMIT = 0.001;
// Inner radius (cm) from which a ring carries an inner bar ring.
const double INNER_RING_LIMIT = 0.1;

// A law owned by the section; null when it cannot be made or added.
Spannungsdehnungslinie* add_law(Querschnitt* s, Spannungsdehnungslinie* law)
{
    // Passing null through lets callers nest the New_ call directly and test only the final
    // result.
    if (!law) return nullptr;
    if (!Add_Spannungsdehnungslinie(s, law)) {
        // A rejected law has no owner yet, so it is freed here; after a successful add the caller
        // must not free it.
        Free_Spannungsdehnungslinie(law);
        return nullptr;
    }
    return law;
}

// Makes a new law on every call, so ring bars sharing a steel layer still get separate laws.
Spannungsdehnungslinie* steel_law(Querschnitt* s, const MaterialModel* m, int layer, int steelCode)
{
    const SteelLayer& st = m->steel[layer];
    return add_law(s, New_Stahl_Linie(m->code, st.typeNo, st.fyd, st.ftd, st.epsUk, st.steelPreStrain, st.es,
                                      steelCode));
}

Querschnittsgruppe* add_part(Querschnitt* s, Querschnittsgruppe* part)
{
    if (part && !Add_Section_Part(s, part)) {
        Free_Querschnittsgruppe(part);
        return nullptr;
    }
    return part;
}

// A point group of one law with bars of the placeholder area.
bool add_bar_group(Querschnitt* s, int32_t groupId, Spannungsdehnungslinie* law, int32_t& nodeId, int barCount,
                   const double* y, const double* z)
{
    Querschnittsgruppe* group = add_part(s, New_Querschnittspunktgruppe(groupId, law));
    if (!group) return false;
    for (int i = 0; i < barCount; ++i) {
        Querschnittsknoten* node = Add_Stahlbeton_Knoten(s, nodeId++, y[i], z[i]);
        if (!node || !Add_Punktgruppe_Punkt(group, node, 0.0001)) return false;
    }
    return true;
}

// Types 0, 1, 2: outline and the bottom and top bar groups (metres).
bool build_polygon(Querschnitt* s, const DesignPointRecord* r, const MaterialModel* m, Spannungsdehnungslinie* concrete,
                   double dTop, double dBottom, double dSide, int steelCode)
{
    const int type = r->calcMode;
    const double h = 0.01 * r->thickness, to = 0.01 * r->beamDims1[0], tu = 0.01 * r->beamDims1[1];
    // 0.005 halves and converts in one step: a stripWidth of 30 gives bw = 0.15, and the outline
    // runs from -0.15 to 0.15.
    const double bw = 0.005 * r->stripWidth, bo = 0.005 * r->beamDims2[0], bu = 0.005 * r->beamDims2[1];
    const double Do = 0.01 * dTop, Du = 0.01 * dBottom, Ds = 0.01 * dSide;
    // The last branch fills all 12 places; a shape with more corners needs larger arrays.
    double y[12], z[12];
    int n = 0;
    auto node = [&](double yy, double zz) {
        y[n] = yy;
        z[n] = zz;
        ++n;
    };
    // Type 0 has its origin at mid-height, the other types at the unreduced top edge; z grows
    // downwards in both cases.
    if (type == 0) {
        node(bw - Ds, h / 2 - Du);
        node(Ds - bw, h / 2 - Du);
        node(Ds - bw, Do - h / 2);
        node(bw - Ds, Do - h / 2);
    } else if (type == 1 && bw <= bo) {
        // The web sides and the underside of the flange burn, the flange ends do not.
        node(bo, Do);
        node(bo, to - Ds);
        node(bw - Ds, to - Ds);
        node(bw - Ds, h - Du);
        node(Ds - bw, h - Du);
        node(Ds - bw, to - Ds);
        node(-bo, to - Ds);
        node(-bo, Do);
    } else if (type == 1) {
        // Web wider than the flange: the flange sides burn, the web sides do not.
        node(bo - Ds, Do);
        node(bo - Ds, to + Ds);
        node(bw, to + Ds);
        node(bw, h - Du);
        node(-bw, h - Du);
        node(-bw, to + Ds);
        node(Ds - bo, to + Ds);
        node(Ds - bo, Do);
    } else {
        node(bo - Ds, Do);
        node(bo - Ds, to - Ds);
        node(bw - Ds, to - Ds);
        // The upper face of the bottom flange moves down by Ds while the underside of the top
        // flange moves up, so the web between them gets longer as the flanges get thinner.
        node(bw - Ds, h - tu + Ds);
        node(bu - Ds, h - tu + Ds);
        node(bu - Ds, h - Du);
        node(Ds - bu, h - Du);
        node(Ds - bu, h - tu + Ds);
        node(Ds - bw, h - tu + Ds);
        node(Ds - bw, to - Ds);
        node(Ds - bo, to - Ds);
        node(Ds - bo, Do);
    }
    if (!Add_Stahlbeton_Umriss(s, n, y, z, concrete)) return false;

    // For type 1 the narrower of web and flange sets the bar positions, so that neither layer lies
    // outside the part it sits in.
    const double w = type == 1 ? std::fmin(bw, bo) : bw;
    const double ds = 0.01 * r->beamDim3;
    // Bars keep their place from the unreduced dimensions. With thickness 50 and axisBottom1 4, zu
    // is 0.21 for type 0 and 0.46 for types 1 and 2, whatever dBottom is.
    const double zu = type == 0 ? h / 2 - 0.01 * r->axisBottom1 : h - 0.01 * r->axisBottom1;
    const double zo = type == 0 ? 0.01 * r->axisTop1 - h / 2 : 0.01 * r->axisTop1;
    // Only the top and bottom reductions decide this; dSide alone leaves single bars.
    const bool doubling = dTop > DOUBLING_LIMIT || dBottom > DOUBLING_LIMIT;
    const int bars = doubling ? 2 : 1;
    // Numbers 1 to n are left to the outline corners.
    int32_t nodeId = n + 1;
    // A single bar uses entry 0 only, which puts the bottom bar at positive y and the top bar at
    // negative y when w exceeds ds.
    const double bottomY[2] = {w - ds, ds - w}, bottomZ[2] = {zu, zu};
    const double topY[2] = {ds - w, w - ds}, topZ[2] = {zo, zo};
    Spannungsdehnungslinie* bottomLaw = steel_law(s, m, 0, steelCode);
    if (!bottomLaw || !add_bar_group(s, 2, bottomLaw, nodeId, bars, bottomY, bottomZ)) return false;
    Spannungsdehnungslinie* topLaw = steel_law(s, m, 1, steelCode);
    if (!topLaw || !add_bar_group(s, 3, topLaw, nodeId, bars, topY, topZ)) return false;
    Stahlgruppen_Anteil[0] = 1.0;
    Stahlgruppen_Anteil[1] = 1.0;
    return true;
}

// Type 3: concrete circle (with the hole of a ring) and one group per bar.
int build_ring(Querschnitt* s, const DesignPointRecord* r, const MaterialModel* m, Spannungsdehnungslinie* concrete,
               double dBottom, int steelCode)
{
    const int N = Anzahl_Ringstaebe;
    const double ra = r->thickness, ri = r->beamDims1[0];
    Querschnittsknoten* centre = Add_Stahlbeton_Knoten(s, 1, 0.0, 0.0);
    if (!centre) return 0;
    if (!add_part(s, New_Querschnittskreis(1, concrete, centre, 0.01 * (ra - dBottom)))) return 0;
    const bool hole = ri > 0.0;
    // The negative radius marks the circle as a hole. An inner radius of 0.05 cm still cuts a hole
    // but gets no inner bars, because the bar limit is 0.1.
    if (hole && !add_part(s, New_Querschnittskreis(2, concrete, centre, -0.01 * ri))) return 0;
    const int groups = ri > INNER_RING_LIMIT ? 2 * N : N;
    const double R1 = 0.01 * (ra - r->axisBottom1), R2 = 0.01 * (ri + r->axisTop1);
    // Group numbers 1 and, with a hole, 2 are taken by the circles.
    int32_t groupId = hole ? 3 : 2;
    for (int k = 0; k < groups; ++k) {
        const double R = k < N ? R1 : R2;
        // Steps of pi/16 make a full turn in 32 bars; k = 8 lies at y = 0, z = R.
        const double angle = k * std::numbers::pi / 16.0;
        const double y = R * std::cos(angle), z = R * std::sin(angle);
        // Node 1 is the centre, so bar k gets node k + 2.
        int32_t nodeId = k + 2;
        Spannungsdehnungslinie* law = steel_law(s, m, Ring_Stab_Stahllage(k, m->steelCount), steelCode);
        if (!law || !add_bar_group(s, groupId++, law, nodeId, 1, &y, &z)) return 0;
        // Each bar ring adds up to 1 on its own, so a section with two rings totals 2.
        Stahlgruppen_Anteil[k] = 1.0 / N;
    }
    return groups;
}

}  // namespace

// Maps bar k to a steel layer: one layer per bar when there are enough, otherwise shared ones.
// With two layers, and more than two bars per ring, outer bars take layer 0 and inner bars layer
// 1.
int Ring_Stab_Stahllage(int k, int layerCount)
{
    const int N = Anzahl_Ringstaebe;
    if (layerCount >= 2 * N) return k;
    if (k < N) return layerCount >= N ? k : 0;
    return layerCount < N ? 1 : N - 1;
}

void Set_Section_Drawing_Calls(const SectionDrawingCalls* table)
{
    // The table is copied, so the caller's may go out of scope; null clears all calls.
    drawing_calls = table ? *table : SectionDrawingCalls{};
}

const SectionDrawingCalls& Get_Section_Drawing_Calls()
{
    return drawing_calls;
}

// Drops the stream pointer without closing the file.
void Reset_Beam_Outline_State()
{
    for (double& share : Stahlgruppen_Anteil) share = 0.0;
    Querschnitt_Grafik_Stream = nullptr;
    drawing_calls = SectionDrawingCalls{};
}

Querschnitt* New_Stb_Querschnitt(const DesignPointRecord* record, const MaterialModel* model, int concreteCode,
                                 double dTop, double dBottom, double dSide, int steelCode, int* groupCount,
                                 int drawing)
{
    static_assert(2 * Anzahl_Ringstaebe <= STEEL_GROUP_SHARE_CAPACITY - 1, "shares of a ring section");
    if (!record || !model || model->concreteCount != 1 || !model->concrete) return nullptr;
    // Both bar layers are read: a model without a top layer has no section here.
    if (model->steelCount < 2 || !model->steel) return nullptr;
    const int type = record->calcMode;
    if (type < 0 || type > 3) return nullptr;

    Querschnitt* s = New_Querschnitt(1, 0);
    if (!s) return nullptr;
    const ConcreteLayer& c = model->concrete[0];
    Spannungsdehnungslinie* concrete =
        add_law(s, New_Beton_Linie(model->code, c.classNo, c.fcd, c.epsC2, c.epsCu2, c.preStrain, c.n,
                                   c.preCurvature, c.preAngle, concreteCode));
    int groups = 0;
    if (concrete && type <= 2) {
        // A count of 0 signals failure from both builders; 2 stands for the bottom and top groups.
        groups = build_polygon(s, record, model, concrete, dTop, dBottom, dSide, steelCode) ? 2 : 0;
    } else if (concrete) {
        groups = build_ring(s, record, model, concrete, dBottom, steelCode);
    }
    if (groups == 0) {
        Free_Querschnitt(s);
        return nullptr;
    }
    // Written only on success; after a null return the caller's value is unchanged.
    if (groupCount) *groupCount = groups;

    // Bit 0 of drawing requests the plot. The stream serves one section: it is closed and cleared
    // even if no draw call is set, so it must be set again before the next plot.
    if ((drawing & 1) && Querschnitt_Grafik_Stream) {
        const bool ring = type == 3 && record->beamDims1[0] > 0.0;
        if (drawing_calls.clearNumbering) drawing_calls.clearNumbering();
        if (drawing_calls.draw)
            drawing_calls.draw(Querschnitt_Grafik_Stream, s, ring ? 1 : 0, groups, 0, 0, "'heißer' Querschnitt:");
        fclose(Querschnitt_Grafik_Stream);
        Querschnitt_Grafik_Stream = nullptr;
    }
    return s;
}
