// Section values of the beam sections (see beamvalues.h).
#include "rcdesign/beamvalues.h"

#include <cmath>
#include <numbers>

#include "rcdesign/beamoutline.h"

namespace {

// Computes second moment and centroid of beam sections by summing stacked rectangles or by the
// closed circle formulas, and places the bars of a ring section. Calc_Balken_Querschnittswerte
// turns the record's dimensions into rectangles listed from the bottom face, stacked adds them up,
// and the centroid height is then converted into a depth from the top. Ring_Stab_Anordnung works
// separately, from its arguments alone. Nothing is kept between calls.
const double ONE_TWELFTH = 0.08333333333333333;

// Rectangles stacked from the bottom: width and height of each; I about the
// common centroid and the centroid height above the bottom (cm⁴, cm).
bool stacked(const double* width, const double* height, int count, double& inertia, double& fromBottom)
{
    double area = 0.0, moment = 0.0, base = 0.0;
    // Room for three parts, so count must stay within 1 to 3.
    double centre[3];
    for (int i = 0; i < count; ++i) {
        const double a = width[i] * height[i];
        // The negated comparison also rejects NaN, which a plain a <= 0 would let through.
        if (!(a > 0.0) || !std::isfinite(a)) return false;
        centre[i] = base + height[i] / 2.0;
        area += a;
        moment += a * centre[i];
        base += height[i];
    }
    fromBottom = moment / area;
    inertia = 0.0;
    for (int i = 0; i < count; ++i) {
        const double d = centre[i] - fromBottom;
        // Own inertia of the part plus area times squared distance to the common centroid. Widths
        // 30 and 100 with heights 40 and 20 give centres 20 and 50 and a centroid at 124000 / 3200
        // = 38.75.
        inertia += width[i] * height[i] * height[i] * height[i] * ONE_TWELFTH + width[i] * height[i] * d * d;
    }
    return std::isfinite(inertia) && std::isfinite(fromBottom);
}

}  // namespace

int Calc_Balken_Querschnittswerte(const DesignPointRecord* record, double* inertia, double* centroidDepth)
{
    if (!record || !inertia || !centroidDepth) return 0;
    const DesignPointRecord& r = *record;
    const double h = r.thickness, b = r.stripWidth;
    double I = 0.0, y = 0.0;
    bool ok = false;
    switch (r.calcMode) {
    case 0: {
        ok = stacked(&b, &h, 1, I, y);
        break;
    }
    case 1: {
        // Bottom to top: web first, then the flange. The web height is what the flange leaves of
        // h, so a flange as thick as h fails in stacked.
        const double width[2] = {b, r.beamDims2[0]};
        const double height[2] = {h - r.beamDims1[0], r.beamDims1[0]};
        ok = stacked(width, height, 2, I, y);
        break;
    }
    case 2: {
        const double width[3] = {r.beamDims2[1], b, r.beamDims2[0]};
        const double height[3] = {r.beamDims1[1], h - r.beamDims1[0] - r.beamDims1[1], r.beamDims1[0]};
        ok = stacked(width, height, 3, I, y);
        break;
    }
    case 3: {
        // For this type the thickness field holds the outer radius, not a height.
        const double ra = h, ri = r.beamDims1[0];
        const double pi = std::numbers::pi;
        if (ri < 0.001) {
            I = ra * ra * ra * ra * pi / 4.0;
        } else {
            const double D = 2.0 * ra, d = 2.0 * ri;
            I = (D * D * D * D - d * d * d * d) * pi / 64.0;
        }
        y = ra;
        ok = std::isfinite(I) && I > 0.0;
        break;
    }
    default:
        return 0;
    }
    // The answer stays 1 here because the type is known; a caller has to look at the inertia to
    // notice an unusable section.
    if (!ok) {
        *inertia = 0.0;
        *centroidDepth = 0.0;
        return 1;
    }
    *inertia = I * 1e-4;
    // The stacked parts give the height above the bottom face.
    *centroidDepth = r.calcMode == 3 ? y : h - y;
    return 1;
}

int Ring_Stab_Anordnung(double centreDepth, double outerRadius, double innerRadius, double outerArea,
                        double innerArea, double* depth, double* area, int capacity)
{
    const int N = Anzahl_Ringstaebe;
    const double step = 0.19634954084936207;  // pi / 16
    int inner = 0;
    if (innerArea > 0.00001 && innerArea <= outerArea + 0.001) {
        // A small inner area rounds to no bar at all; it still needs one to
        // carry it.
        const double share = outerArea > 0.0 ? N * innerArea / outerArea : N;
        // Outer area 40 and inner area 10 give 32 * 10 / 40 = 8 inner bars of 1.25 each.
        inner = share >= N ? N : (int)std::lround(share);
        if (inner < 1) inner = 1;
    }
    // Checked before the first write, so a short buffer stays untouched.
    if (!depth || !area || capacity < N + inner) return 0;
    int count = 0;
    const double innerStep = inner == N ? step : 2.0 * std::numbers::pi / (inner > 0 ? inner : 1);
    for (int k = 0; k < inner; ++k) {
        depth[count] = centreDepth + innerRadius * std::sin(k * innerStep);
        area[count++] = innerArea / inner;
    }
    for (int k = 0; k < N; ++k) {
        // Bar 0 lies at the centre depth, bar 8 at the greatest depth and bar 24 at the smallest.
        depth[count] = centreDepth + outerRadius * std::sin(k * step);
        area[count++] = outerArea / N;
    }
    return count;
}
