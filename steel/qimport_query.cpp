// Queries of an imported section's text.
#include "steel/qimport_query.h"
#include "steel/qimport.h"
#include "steel/secmodel.h"
#include "steel/secregion.h"
#include "steel/solidmodel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One over the square root of two: the sum of two unit vectors at right angles has length sqrt(2),
// and this factor brings it back to 1.
constexpr double kRootHalf = 0.7071067811865475;

// Start of the next line to hand out, inside the section's own text, or null at the end. There is
// one cursor for all callers: a new successful block search ends the previous walk, and the text
// must stay in place during a walk.
const char* g_cursor = nullptr;

struct Centroid {
    double y = 0.0, z = 0.0;
};

// Subtracted from all coordinates by the loaders and builders below, so that model, plate lines
// and polygons share the centroid as their origin.
Centroid centroid_of(const char* text)
{
    Centroid c;
    Get_Exchange_Value(text, ".EY_", &c.y);
    Get_Exchange_Value(text, ".EZ_", &c.z);
    return c;
}

// A cache belongs to a section record and to the text it held when loaded:
// a record at a reused address, or a text replaced since, is loaded afresh.
struct CacheKey {
    const ImportedSection* section = nullptr;
    // A copy, not the pointer, so that a text changed in place is noticed too. The price is a
    // comparison of the whole text at each query.
    std::string text;
    bool valid = false;
    bool holds(const ImportedSection* s) const { return valid && s == section && s && s->text && text == s->text; }
    // Needs a section with a text. The loaders call it last, after everything has been read, so a
    // partly filled cache is never taken as valid.
    void set(const ImportedSection* s)
    {
        section = s, text = s->text, valid = true;
    }
    void clear() { section = nullptr, text.clear(), valid = false; }
};

struct LineCache {
    CacheKey key;
    struct Node {
        int32_t number;
        double y, z;
    };
    struct Line {
        int32_t number;
        double t;
        // Positions in the vector, not the node numbers of the file, so the queries need no
        // lookup.
        int start, end;   // indexes into nodes
    };
    std::vector<Node> nodes;
    std::vector<Line> lines;
    void clear() { key.clear(), nodes.clear(), lines.clear(); }
} g_lines;

struct PolygonCache {
    CacheKey key;
    // Points relative to the centroid, with arcs already divided; point indexes in the queries
    // count these points and not those of the file.
    std::vector<std::vector<ExchangePoint>> polygons;
    void clear() { key.clear(), polygons.clear(); }
} g_polygons;

const char* text_of(const ImportedSection* s) { return s && s->text ? s->text : nullptr; }

// Node numbers to indexes (the reader of NODES refuses a number given twice).
template <typename N>
std::unordered_map<int32_t, int> index_of(const std::vector<N>& nodes)
{
    std::unordered_map<int32_t, int> map;
    for (size_t i = 0; i < nodes.size(); ++i) map[nodes[i].number] = (int)i;
    return map;
}

// The plate line of the cache: start A, unit direction u, length L.
bool line_frame(const ImportedSection* s, int i, double& ay, double& az, double& by, double& bz, double& uy,
                double& uz, double& t)
{
    // Does not load anything: the lines of this very section must have been loaded before,
    // otherwise the queries built on it answer 0.
    if (!g_lines.key.holds(s) || i < 0 || i >= (int)g_lines.lines.size()) return false;
    const LineCache::Line& l = g_lines.lines[(size_t)i];
    const LineCache::Node& a = g_lines.nodes[(size_t)l.start];
    const LineCache::Node& b = g_lines.nodes[(size_t)l.end];
    const double L = std::hypot(b.y - a.y, b.z - a.z);
    // A line of zero length has no direction, so its normals and corners are refused although the
    // side count still says 4.
    if (!(L > 0.0)) return false;
    ay = a.y, az = a.z, by = b.y, bz = b.z, uy = (b.y - a.y) / L, uz = (b.z - a.z) / L, t = l.t;
    return true;
}

void put(ImportedSectionPoint* out, double y, double z)
{
    // Callers may pass null for a result they do not want.
    if (out) *out = ImportedSectionPoint{0, y, z};
}

// Arcs of a polygon replaced by points on the circle: a point with arc value
// w and chord L to its successor has the rise h = w L (at least 1e-5 L, to
// the left, when smaller), positive to the left of the chord.
void divide_arcs(std::vector<ExchangePoint>& in)
{
    std::vector<ExchangePoint> out;
    out.reserve(in.size());
    const size_t n = in.size();
    for (size_t k = 0; k < n; ++k) {
        const ExchangePoint& P = in[k];
        // Taken from the untouched input, with the last point followed by the first, which is why
        // the result is collected in a second vector.
        const ExchangePoint& Q = in[(k + 1) % n];
        out.push_back(P);
        const double L = std::hypot(Q.y - P.y, Q.z - P.z);
        if (P.arc == 0.0 || !(L > 0.0)) continue;
        double h = P.arc * L;
        if (std::fabs(h) < 1e-5 * L) h = 1e-5 * L;
        const double a = std::fabs(h);
        // Radius from rise and chord. L = 10 with w = 0.5 gives a = 5 and R = 2.5 + 100 / 40 = 5,
        // a half circle whose centre lies on the chord.
        const double R = a / 2.0 + L * L / (8.0 * a);
        const double uy = (Q.y - P.y) / L, uz = (Q.z - P.z) / L;
        const double ly = -uz, lz = uy;   // left normal of the chord
        const double off = h > 0.0 ? h - R : h + R;   // centre from the chord's middle along the left normal
        const double cy = 0.5 * (P.y + Q.y) + off * ly, cz = 0.5 * (P.z + Q.z) + off * lz;
        // Opening angle of the arc. R - a turns negative beyond a half circle, and atan2 then
        // gives an angle above pi where a plain quotient would fail.
        const double alpha = 2.0 * std::atan2(L, 2.0 * (R - a));
        // About five points per radian, at least three. The half circle, with alpha = 3.14, gets
        // 16 points and thus 17 pieces.
        const int m = std::max(3, (int)std::lround(alpha * 5.0));
        // An arc to the left of its chord runs clockwise from P to Q, hence the minus. Step m + 1
        // would fall on Q, which is added by its own pass of the outer loop.
        const double step = (h > 0.0 ? -alpha : alpha) / (m + 1);
        const double dy = P.y - cy, dz = P.z - cz;
        for (int i = 1; i <= m; ++i) {
            const double c = std::cos(i * step), s = std::sin(i * step);
            out.push_back(ExchangePoint{0, cy + dy * c - dz * s, cz + dy * s + dz * c, 0.0});
        }
    }
    in.swap(out);
}

// The pointer leads into the cache and is good until the polygons are loaded for another text or
// reset.
const std::vector<ExchangePoint>* polygon_of(const ImportedSection* s, int i)
{
    if (!g_polygons.key.holds(s) || i < 0 || i >= (int)g_polygons.polygons.size()) return nullptr;
    return &g_polygons.polygons[(size_t)i];
}

} // namespace

int Get_Imported_Section_Value(const ImportedSection* section, const char* key, double* value)
{
    const char* text = text_of(section);
    return text && key ? Get_Exchange_Value(text, key, value) : 0;
}

int Find_Imported_Section_Block(const ImportedSection* section, const char* keyword, int* number)
{
    const char* text = text_of(section);
    if (!text || !keyword) return 0;
    const char* p = Find_Exchange_Block(text, keyword, number);
    if (!p) return 0;
    // A failed search returns earlier and leaves the cursor as it was; a block with nothing after
    // it leaves no line to fetch.
    g_cursor = *p ? p : nullptr;
    return 1;
}

const char* Next_Imported_Section_Line()
{
    const char* line = g_cursor;
    if (!line || !*line) {
        g_cursor = nullptr;
        return nullptr;
    }
    const char* lf = std::strchr(line, '\n');
    // The returned line is not cut off: it runs on to the end of the text, and the caller has to
    // stop at the line feed. A final line feed does not yield an extra empty line, so "a\nb\n"
    // gives two lines and then null.
    g_cursor = lf && lf[1] ? lf + 1 : nullptr;
    return line;
}

// The model passes to the caller, who releases it with SecModel_Free.
SecModel* Build_Imported_Section_Model(const ImportedSection* section)
{
    const char* text = text_of(section);
    std::vector<ExchangeNewLine> records;
    std::vector<ExchangeNode> nodes;
    if (!text || !Read_Exchange_Newlines(text, records) || !Read_Exchange_Nodes(text, nodes)) return nullptr;
    const Centroid c = centroid_of(text);
    const std::unordered_map<int32_t, int> index = index_of(nodes);
    int elements = 0;
    for (const ExchangeNewLine& r : records) {
        // Both passes must skip the same records, because the model is created with the number
        // counted here and filled with j in the second pass. Checking the nodes before the model
        // exists also means that nothing has to be freed on refusal.
        if (r.kind != 0) continue;
        // A line to a node that is not there would be drawn to node 0: the
        // section is refused instead.
        if (!index.count(r.start) || !index.count(r.end)) return nullptr;
        ++elements;
    }
    SecModel* m = SecModel_New((int)nodes.size(), elements);
    if (!m) return nullptr;
    // Model nodes are numbered by their position in the vector, the same numbering that index_of
    // gives to the elements.
    for (size_t i = 0; i < nodes.size(); ++i) SecModel_SetNode(m, (int)i, nodes[i].y - c.y, nodes[i].z - c.z);
    int j = 0;
    for (const ExchangeNewLine& r : records) {
        if (r.kind != 0) continue;
        // The exchange file gives the radii SL SR EL ER, the model takes SL EL SR ER.
        SecModel_SetElement(m, j++, index.at(r.start), index.at(r.end), r.arc, r.t_start, r.t_end, r.angle_start,
                            r.angle_end, r.r_sl, r.r_el, r.r_sr, r.r_er);
    }
    return m;
}

int Load_Imported_Section_Lines(const ImportedSection* section)
{
    // The answer is the same count whether loaded now or earlier. A 0 stands both for an
    // unreadable section and for one without lines.
    if (g_lines.key.holds(section)) return (int)g_lines.lines.size();
    g_lines.clear();
    const char* text = text_of(section);
    std::vector<ExchangeNode> nodes;
    std::vector<ExchangeLine> lines;
    if (!text || !Read_Exchange_Nodes(text, nodes) || !Read_Exchange_Lines(text, lines)) return 0;
    const Centroid c = centroid_of(text);
    const std::unordered_map<int32_t, int> index = index_of(nodes);
    for (const ExchangeNode& n : nodes) g_lines.nodes.push_back({n.number, n.y - c.y, n.z - c.z});
    for (const ExchangeLine& l : lines) {
        const auto a = index.find(l.start), b = index.find(l.end);
        if (a == index.end() || b == index.end()) {
            // Lines already stored are dropped, so that a refused section leaves nothing behind.
            g_lines.clear();
            return 0;
        }
        g_lines.lines.push_back({l.number, l.t, a->second, b->second});
    }
    g_lines.key.set(section);
    return (int)g_lines.lines.size();
}

int Get_Imported_Line_Side_Count(const ImportedSection* section, int line)
{
    return g_lines.key.holds(section) && line >= 0 && line < (int)g_lines.lines.size() ? 4 : 0;
}

int Get_Imported_Line_Side_Normal(const ImportedSection* section, int line, int side, int, ImportedSectionPoint* out)
{
    double ay, az, by, bz, uy, uz, t;
    if (side < 0 || side > 4 || !line_frame(section, line, ay, az, by, bz, uy, uz, t)) return 0;
    // For a line running along +y the sides 1, 2 and 3 give (1, 0), (0, 1) and (-1, 0), and 0 or 4
    // gives (0, -1): end, left, start, right. All normals point out of the plate.
    switch (side) {
    case 1: put(out, uy, uz); break;
    case 2: put(out, -uz, uy); break;
    case 3: put(out, -uy, -uz); break;
    default: put(out, uz, -uy); break;   // 0 and 4: right
    }
    return 1;
}

int Get_Imported_Line_Corner(const ImportedSection* section, int line, int corner, int, int* flag,
                             ImportedSectionPoint* point, ImportedSectionPoint* bisector)
{
    double ay, az, by, bz, uy, uz, t;
    if (corner < 0 || corner > 4 || !line_frame(section, line, ay, az, by, bz, uy, uz, t)) return 0;
    const double ry = uz, rz = -uy;   // right normal; the left one is its negative
    const double h = t / 2.0;
    if (flag) *flag = 1;
    // Corner i lies between sides i - 1 and i, and 4 repeats 0 to close the round. From A = (0, 0)
    // to B = (10, 0) with t = 2, corner 1 is (10, -1) with bisector (0.707, -0.707), pointing
    // outwards.
    switch (corner) {
    case 1:
        put(point, by + ry * h, bz + rz * h), put(bisector, (uy + ry) * kRootHalf, (uz + rz) * kRootHalf);
        break;
    case 2:
        put(point, by - ry * h, bz - rz * h), put(bisector, (uy - ry) * kRootHalf, (uz - rz) * kRootHalf);
        break;
    case 3:
        put(point, ay - ry * h, az - rz * h), put(bisector, (-uy - ry) * kRootHalf, (-uz - rz) * kRootHalf);
        break;
    default:   // 0 and 4
        put(point, ay + ry * h, az + rz * h), put(bisector, (-uy + ry) * kRootHalf, (-uz + rz) * kRootHalf);
        break;
    }
    return 1;
}

int Load_Imported_Section_Polygons(const ImportedSection* section)
{
    if (g_polygons.key.holds(section)) return (int)g_polygons.polygons.size();
    g_polygons.clear();
    const char* text = text_of(section);
    std::vector<ExchangePolygon> polys;
    if (!text || !Read_Exchange_Polys(text, polys)) return 0;
    const Centroid c = centroid_of(text);
    for (ExchangePolygon& p : polys) {
        // Moving the points does not disturb the arcs, since the arc value is relative to the
        // chord. The division has to follow while those values are still there.
        for (ExchangePoint& pt : p.points) pt.y -= c.y, pt.z -= c.z;
        divide_arcs(p.points);
        g_polygons.polygons.push_back(std::move(p.points));
    }
    g_polygons.key.set(section);
    return (int)g_polygons.polygons.size();
}

int Get_Imported_Polygon_Point_Count(const ImportedSection* section, int polygon)
{
    const std::vector<ExchangePoint>* p = polygon_of(section, polygon);
    return p ? (int)p->size() : 0;
}

int Get_Imported_Polygon_Edge_Normal(const ImportedSection* section, int polygon, int point, int,
                                     ImportedSectionPoint* out)
{
    const std::vector<ExchangePoint>* p = polygon_of(section, polygon);
    if (!p || point < 0 || point >= (int)p->size()) return 0;
    const ExchangePoint& a = (*p)[(size_t)point];
    // The last point's edge leads back to the first. The normal is the one to the right of the
    // edge's direction.
    const ExchangePoint& b = (*p)[((size_t)point + 1) % p->size()];
    const double dy = b.y - a.y, dz = b.z - a.z, L = std::hypot(dy, dz);
    if (!(L > 0.0)) return 0;
    put(out, dz / L, -dy / L);
    return 1;
}

int Get_Imported_Polygon_Corner(const ImportedSection* section, int polygon, int point, int, int* turn,
                                ImportedSectionPoint* point_out, ImportedSectionPoint* bisector)
{
    const std::vector<ExchangePoint>* p = polygon_of(section, polygon);
    // point may equal the number of points and then means the first one again, which the edge
    // query does not accept.
    if (!p || p->empty() || point < 0 || point > (int)p->size()) return 0;
    const size_t n = p->size(), k = (size_t)point % n;
    // n is added before 1 is taken off because the index is unsigned and would wrap round at k =
    // 0.
    const ExchangePoint& S = (*p)[(k + n - 1) % n];
    const ExchangePoint& P = (*p)[k];
    const ExchangePoint& N = (*p)[(k + 1) % n];
    put(point_out, P.y, P.z);
    const double ls = std::hypot(P.y - S.y, P.z - S.z), vs = std::hypot(P.y - N.y, P.z - N.z);
    int sign = 0;
    // With a neighbour at the same place there is no angle: turn is 0, the bisector is not
    // written, and the call still answers 1.
    if (ls > 0.0 && vs > 0.0) {
        const double ly = (P.y - S.y) / ls, lz = (P.z - S.z) / ls;
        const double vy = (P.y - N.y) / vs, vz = (P.z - N.z) / vs;
        const double Ay = ly + vy, Az = lz + vz, A2 = Ay * Ay + Az * Az;
        // 1 for a turn to the left, -1 to the right. (0, 0), (10, 0), (10, 10) gives A = (1, -1)
        // and sign 1, so the bisector is (0.707, -0.707). Dividing by the sign keeps the bisector
        // on the right of the path for both turns, the side of the edge normals.
        sign = Az * (ly - vy) - Ay * (lz - vz) > 0.0 ? -1 : 1;
        // A2 is 4 sin²(turn/2), so the limit lies at a turn of about 11.5 degrees. Flatter corners
        // count as straight and return the short sum unscaled. The steps of divide_arcs stay below
        // 0.2 radians, so points inside a divided arc fall under this.
        if (A2 > 0.04) {
            const double s = sign * std::sqrt(A2);
            put(bisector, Ay / s, Az / s);
        } else {
            sign = 0;
            put(bisector, Ay, Az);
        }
    }
    if (turn) *turn = sign;
    return 1;
}

int Write_Imported_Section_Model_File(const char* path, const ImportedSection* section, int face, int arc_mode,
                                      const double S[3], const double E[3], const double M[3][3])
{
    const char* text = text_of(section);
    if (!text) return 0;
    // Kind 1 goes through a section model; the others fill the region list, and the writer then
    // gets a null model.
    if (section->kind == 1) {
        SecModel* m = Build_Imported_Section_Model(section);
        if (!m) return 0;
        const int r = SecModel_WriteModelFile(m, path, face, arc_mode, S, E, M);
        SecModel_Free(m);
        return r;
    }
    std::vector<ExchangePolygon> polys;
    // Uses the exchange function directly, which leaves the cursor of a running line walk alone.
    if (!Find_Exchange_Block(text, "NEWPOLYS", nullptr)) {
        // No polygons: nothing of this section to write (a region list left
        // by someone else is not this section's).
        Region_Clear();
        return SecModel_WriteModelFile(nullptr, path, face, arc_mode, S, E, M);
    }
    // The list is started only once the polygons have been read. After that the order is fixed:
    // next polygon, its points, close, and one finish before writing.
    if (!Read_Exchange_Newpolys(text, polys) || !PolyList_New((int)polys.size(), arc_mode)) {
        Region_Clear();
        return 0;
    }
    const Centroid c = centroid_of(text);
    for (const ExchangePolygon& poly : polys) {
        PolyList_NextPolygon();
        const size_t n = poly.points.size();
        for (size_t k = 0; k < n; ++k) {
            const ExchangePoint& P = poly.points[k];
            const ExchangePoint& Q = poly.points[(k + 1) % n];
            // The region list takes the rise as a length, so the arc value is multiplied by the
            // chord: 0.5 on a chord of 10 becomes 5.
            PolyList_AddPoint(P.y - c.y, P.z - c.z, P.arc * std::hypot(Q.y - P.y, Q.z - P.z));
        }
        PolyList_ClosePolygon(poly.orientation);
    }
    PolyList_Finish();
    return SecModel_WriteModelFile(nullptr, path, face, arc_mode, S, E, M);
}

// The caches hold copies of the text, but the cursor points into it, so after the text is released
// a walk may not go on without this reset or a new search.
void Reset_Imported_Section_Queries()
{
    g_lines.clear();
    g_polygons.clear();
    g_cursor = nullptr;
}
