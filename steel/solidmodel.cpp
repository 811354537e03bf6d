// Member solid model file.
#include "steel/solidmodel.h"
#include "steel/secregion.h"

#include "platform/plat_os.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Appends a prism of the current section regions to a text model file: one four-cornered side face
// per polygon segment, then for each region an end face at S and one at E. SecModel_WriteModelFile
// fills the process-wide region list, or takes it as it stands when the model is null, copies its
// points through corners_of, and empties it on each path out. Writer collects the complete text in
// memory, so the file is opened only once the faces are formatted.
constexpr double kRootHalf = 0.70710678118654752;  // cos 45 degrees

struct Vec {
    double x, y, z;
};

struct Corner {
    double y, z;
    double ny, nz;   // unit right-hand normal of the segment to the next point
    bool segment;    // that segment has a length
};

struct Writer {
    std::string text;
    const double* S;
    const double* E;
    const double (*M)[3];

    // Fixed notation with five decimals; to_chars ignores the locale, so the decimal separator
    // stays a point. A value too long for buf adds nothing.
    void num(double v)
    {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
        text.append(buf, r.ec == std::errc() ? r.ptr : buf);
    }
    void vec(const Vec& v) { num(v.x), text += ' ', num(v.y), text += ' ', num(v.z); }
    // 0.01 (a row0 + b row1 + c row2)
    Vec turn(double a, double b, double c) const
    {
        // The factor also scales normals: with orthonormal rows in M a unit direction comes out
        // 0.01 long.
        return {0.01 * (a * M[0][0] + b * M[1][0] + c * M[2][0]), 0.01 * (a * M[0][1] + b * M[1][1] + c * M[2][1]),
                0.01 * (a * M[0][2] + b * M[1][2] + c * M[2][2])};
    }
    Vec at(bool end, double y, double z) const
    {
        const double* O = end ? E : S;
        const Vec d = turn(0.0, y, z);
        return {O[0] + d.x, O[1] + d.y, O[2] + d.z};
    }
    void corner(int flag, const Vec& p, const Vec& n)
    {
        text += ' ', text += std::to_string(flag), text += ' ';
        vec(p), text += ' ', vec(n), text += '\n';
    }
    // End-face corner standing for polygon point c: the normal leans 45
    // degrees from the face normal towards the side face of its segment.
    void end_corner(int flag, bool end, const Corner& c)
    {
        const double s = end ? 1.0 : -1.0;
        // Both parts weigh cos 45 degrees, so the length before scaling stays 1 (0.5 + 0.5 under
        // the root). Without a segment there is no side direction to lean towards.
        const Vec n = c.segment ? turn(s * kRootHalf, kRootHalf * c.ny, kRootHalf * c.nz) : turn(s, 0.0, 0.0);
        corner(flag, at(end, c.y, c.z), n);
    }
    void repeat(int flag, bool end, const Corner& c) { corner(flag, at(end, c.y, c.z), Vec{0, 0, 0}); }
};

// The points of a polygon (its segment count, the repeated first point left
// out) with the normals of the segments to their successors.
std::vector<Corner> corners_of(const RegionPolygon* poly)
{
    std::vector<Corner> out;
    const RegionPoint* p = poly->first;
    // Arc heights are not copied, so a segment still held as an arc becomes its chord.
    for (int k = 0; k < poly->seg_count && p; ++k, p = p->next) out.push_back({p->y, p->z, 0.0, 0.0, false});
    const size_t n = out.size();
    for (size_t k = 0; k < n; ++k) {
        Corner& a = out[k];
        const Corner& b = out[(k + 1) % n];
        // The segment direction turned by -90 degrees: (0, 0) to (2, 0) gives (0, -1). Outer
        // polygons run counter-clockwise and holes clockwise, so in both the normal points out of
        // the material.
        const double ny = b.z - a.z, nz = a.y - b.y, len = std::hypot(ny, nz);
        a.segment = len > 0.0;
        a.ny = a.segment ? ny / len : ny;
        a.nz = a.segment ? nz / len : nz;
    }
    return out;
}

bool finite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

} // namespace

int SecModel_WriteModelFile(SecModel* model, const char* path, int face, int arc_mode, const double S[3],
                            const double E[3], const double M[3][3])
{
    if (model) {
        Region_Clear();
        // A model without regions leaves the list empty; with valid arguments the call then
        // answers 1 and leaves the file untouched.
        if (SecModel_ToRegions(model, arc_mode) == 0) Region_Clear();
    }
    if (!path || !S || !E || !M || !finite(S, 3) || !finite(E, 3) || !finite(&M[0][0], 9)) {
        Region_Clear();
        return 0;
    }
    const SectionRegionList& L = Get_Section_Region_List();
    // Per region its polygons (outer first), each as its corners.
    std::vector<std::vector<std::vector<Corner>>> regions;
    // The corners are copies because Region_Clear below frees the points and polygons that the
    // regions refer to.
    for (const SectionRegion& r : L.regions) {
        regions.emplace_back();
        for (const RegionPolygon* poly = r.polygons; poly; poly = poly->next) regions.back().push_back(corners_of(poly));
    }
    Region_Clear();
    if (regions.empty()) return 1;

    Writer w{{}, S, E, M};
    const std::string face_text = std::to_string(face);
    for (const auto& region : regions)
        for (const auto& poly : region)
            for (size_t k = 0; k < poly.size(); ++k) {
                const Corner& a = poly[k];
                const Corner& b = poly[(k + 1) % poly.size()];
                w.text += "4 " + face_text + " 1\n";
                w.vec(w.turn(0.0, a.ny, a.nz)), w.text += '\n';
                const Vec zero{0, 0, 0};
                w.corner(0, w.at(false, a.y, a.z), zero);
                w.corner(0, w.at(false, b.y, b.z), zero);
                w.corner(0, w.at(true, b.y, b.z), zero);
                w.corner(0, w.at(true, a.y, a.z), zero);
            }
    for (int end = 0; end < 2; ++end)
        for (const auto& region : regions) {
            const auto& outer = region.front();
            const size_t holes = region.size() - 1;
            size_t K = 0;
            for (const auto& poly : region) K += poly.size();
            // Each hole adds two corners, its own first point repeated and the return to the outer
            // start; the 1 is the repeated outer start. A square with a square hole: 8 + 2 + 1 =
            // 11.
            const size_t N = holes ? K + 2 * holes + 1 : K;
            w.text += std::to_string(N) + ' ' + face_text + " 0\n";
            w.vec(w.turn(end ? 1.0 : -1.0, 0.0, 0.0)), w.text += '\n';
            for (const Corner& c : outer) w.end_corner(1, end, c);
            if (!holes || outer.empty()) continue;
            w.repeat(0, end, outer.front());
            for (size_t j = 1; j < region.size(); ++j) {
                const auto& hole = region[j];
                if (hole.empty()) continue;
                // For that square in a square the flags run 1 1 1 1 0, then 999 1 1 1 0, then 999.
                for (size_t k = 0; k < hole.size(); ++k) w.end_corner(k ? 1 : 999, end, hole[k]);
                w.repeat(0, end, hole.front());
                w.end_corner(999, end, outer.front());
            }
        }

    // Append mode keeps what the file already holds, so successive members add up.
    FILE* f = plat_fopen(path, "a");
    if (!f) return 0;
    const bool written = std::fwrite(w.text.data(), 1, w.text.size(), f) == w.text.size();
    // Buffered text may reach the disk only here, so a failed close counts as a failed write.
    const bool closed = std::fclose(f) == 0;
    return written && closed ? 1 : 0;
}
