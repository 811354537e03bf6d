// Drawing of a reinforced-concrete cross-section (see sectiondrawing.h).
// The graphic block and the table rows are first formatted into memory, every
// number checked to be finite on the way, and then written in a few pieces,
// so a section with an unusable value leaves only its caption behind.
#include "rcchecks/sectiondrawing.h"

#include <cmath>
#include <cstdarg>
#include <numbers>
#include <string>

#include "platform/dadovarevaz.h"
#include "rcdesign/beamoutline.h"
#include "section/sectobj.h"

// Measures a section, fits a grid to it and turns its groups into graphic records, then writes the
// caption, the graphic and, with numbering on, a table of points. Extent gathers the extremes
// first, because the offsets that mirror the points come from them. Drawing then converts nodes
// through xOf and vOf, which also note a value that is not finite. The group counts passed in
// decide which index holds which kind of group, so they must match the order in the section.
// Writer sends the finished text on and falls silent after a failure.
int Querschnitt_Nummerierung = 0;

// A nonzero argument is stored as 1; the drawing reads the switch once per call, so a change takes
// effect with the next drawing.
void Set_Querschnitt_Nummerierung(int on)
{
    Querschnitt_Nummerierung = on ? 1 : 0;
}

void Clear_Querschnitt_Nummerierung()
{
    Querschnitt_Nummerierung = 0;
}

namespace {

// Circles are drawn as 32-gons of the circle's area.
const int CIRCLE_CORNERS = 32;
// 2π / 32 is 0.19635, whose sine is 0.19509, so the radius factor below is the root of 1.00645,
// about 1.0032: the corners lie 0.3 % outside the true circle.
const double CIRCLE_STEP = 2.0 * std::numbers::pi / CIRCLE_CORNERS;
// Radius of the 32-gon of equal area per unit radius.
const double EQUAL_AREA_RADIUS = std::sqrt(CIRCLE_STEP / std::sin(CIRCLE_STEP));
// Size value of the graphic per grid cell: (600 / 2.54)² / 32.
const double SIZE_PER_CELL = 1743.7534875069746;
// Text codes of the point numbers: outline corners and recess or bar points.
const int CODE_CORNER = 210;
const int CODE_POINT = 65746;

// Appends printf-formatted text to a buffer.
void add(std::string& buf, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Tries a buffer of 256 bytes first. vsnprintf returns the full length without the final zero, so
// a result of 256 or more means the text was cut and has to be formatted again. A negative result,
// a formatting error, appends nothing.
void add(std::string& buf, const char* fmt, ...)
{
    char local[256];
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(local, sizeof local, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (n < (int)sizeof local) {
        buf.append(local, (size_t)n);
        return;
    }
    // One byte more than the text, for the zero that vsnprintf writes; the append below leaves it
    // out again. The argument list was used up by the first pass and must be restarted before the
    // second.
    std::string big((size_t)n + 1, '\0');
    va_start(ap, fmt);
    vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    buf.append(big.data(), (size_t)n);
}

// Passes null through, so that the result of a getter can be handed on without a test; callers
// skip a null node.
const Querschnittsknoten* edge_start(const Querschnittskante* e)
{
    return e ? e->start : nullptr;
}

// Null when the item, its edge or the edge's start node is missing, so one test at the caller
// covers the three cases.
const Querschnittsknoten* line_edge_start(const Querschnittsgruppe* g, int i)
{
    const LineItem* item = Get_Liniengruppe_Linie(g, i);
    return item ? edge_start(item->edge) : nullptr;
}

// End node of the last edge of a line group (null when there is none).
const Querschnittsknoten* line_group_end(const Querschnittsgruppe* g)
{
    const int n = Get_Liniengruppe_Anzahl(g);
    if (n <= 0) return nullptr;
    const LineItem* item = Get_Liniengruppe_Linie(g, n - 1);
    return item && item->edge ? item->edge->end : nullptr;
}

const Querschnittsknoten* bar_node(const Querschnittsgruppe* g, int i)
{
    const PointItem* item = Get_Punktgruppe_Punkt(g, i);
    return item ? item->node : nullptr;
}

// Extremes of 100·y and 100·z over the points that span the drawing.
struct Extent {
    bool any = false;
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    // The first point sets all four extremes, so the zeros they start with never count as a point.
    // After that fmin and fmax return the other operand when one is NaN, so a NaN coordinate need
    // not show in the extremes; the checks in xOf and vOf catch it when the point is drawn.
    void take(double y, double z)
    {
        y *= 100.0;
        z *= 100.0;
        if (!any) {
            y0 = y1 = y;
            z0 = z1 = z;
            any = true;
            return;
        }
        y0 = std::fmin(y0, y);
        y1 = std::fmax(y1, y);
        z0 = std::fmin(z0, z);
        z1 = std::fmax(z1, z);
    }
    void take(const Querschnittsknoten* n)
    {
        if (n) take(n->y, n->z);
    }
};

// Holds the drawing of one section while it is formatted. build() has to run first and return true
// before block() and rows() are used, since it fills both and may stop halfway. A bad value does
// not interrupt the formatting: it clears ok_, which is never set again, and build() returns that
// at the end.
class Drawing {
public:
    // The counts must not be negative, as they are added up to group indices; the caller turns
    // negative ones into 0.
    Drawing(Querschnitt* s, int nA, int nE, int nL, bool pointRecesses, bool numbering)
        : s_(s), nA_(nA), nE_(nE), nL_(nL), pointRecesses_(pointRecesses), numbering_(numbering)
    {
    }

    // Formats the block and the table rows; false when there is nothing to
    // draw or a value is not finite.
    bool build()
    {
        const Querschnittsgruppe* g0 = Get_Section_Part(s_, 0);
        if (!g0 || (g0->kind != QS_AREA && g0->kind != QS_CIRCLE)) return false;
        if (g0->kind == QS_CIRCLE && !g0->centre) return false;
        if (!extent(g0)) return false;

        // The grid cell is a sixteenth of the width or a fifth of the height, whichever is larger.
        // For 30 cm by 50 cm it is max(1.875, 10) = 10, which gives nx = 4 and ny = 6, a frame of
        // 40 by 60 and a size value of 41850.
        const double g = std::fmax((ext_.y1 - ext_.y0) / 16.0, (ext_.z1 - ext_.z0) * 0.2);
        // Written as a negation so that NaN is refused too. A zero cell means that the points all
        // coincide, and the divisions below would fail.
        if (!(g > 0.0) || !std::isfinite(g)) return false;
        const double nx = (ext_.y1 - ext_.y0) / g + 1.0;
        const double ny = (ext_.z1 - ext_.z0) / g + 1.0;
        // Half a cell of margin beyond the largest coordinate. With y from 0 to 30 and a cell of
        // 10 the offset is 35, so y = 30 lands at x = 5 and y = 0 at x = 35 in a frame 40 wide.
        xOff_ = ext_.y1 + g / 2.0;
        vOff_ = ext_.z1 + g / 2.0;
        check(nx * g);
        check(ny * g);
        check(xOff_);
        check(vOff_);
        // Must come before the size is converted to int, because that conversion is undefined for
        // a value that is not finite.
        if (!ok_) return false;
        // nx ≤ 17 and ny ≤ 6 by the choice of the grid: the size fits an int.
        add(block_, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n %d\n %.1f %.1f %.1f %.1f\n", (int)(nx * ny * SIZE_PER_CELL), 0.0,
            nx * g, 0.0, ny * g);
        block_ += " 6 0.02\n 20 20\n 21 1\n";

        outline(g0, false);
        if (nA_ > 0) {
            block_ += " 6 0.03\n 20 0\n 21 1\n";
            for (int j = 1; j <= nA_; ++j) outline(Get_Section_Part(s_, j), true);
        }
        if (pointRecesses_) {
            block_ += " 4 1\n 20 0\n";
            const Querschnittsgruppe* pr = Get_Section_Part(s_, pointRecessIndex());
            for (int i = 0; i < Get_Punktgruppe_Anzahl(pr); ++i) {
                const Querschnittsknoten* n = bar_node(pr, i);
                if (!n) continue;
                const double x = xOf(n), v = vOf(n);
                // The record spans 2 cm in each direction about the point, whatever the area of
                // the recess; the area itself appears in the table alone.
                add(block_, " 24 %.1f %.1f %.1f %.1f\xAF\n", x - 1.0, v - 1.0, x + 1.0, v + 1.0);
            }
        }
        for (int b = 0; b < nE_; ++b) {
            const Querschnittsgruppe* bg = Get_Section_Part(s_, nA_ + 1 + b);
            for (int i = 0; i < Get_Punktgruppe_Anzahl(bg); ++i) {
                const Querschnittsknoten* n = bar_node(bg, i);
                if (!n) continue;
                const double x = xOf(n), v = vOf(n);
                // A bar takes two records with the same end points, 0.6 cm apart, and opposite
                // signs in the last value. The size is fixed and does not follow the steel area.
                add(block_, " 19 %.1f %.1f %.1f %.1f %.1f\n", x - 0.3, v, x + 0.3, v, 0.3);
                add(block_, " 19 %.1f %.1f %.1f %.1f %.1f\n", x - 0.3, v, x + 0.3, v, -0.3);
            }
        }
        if (nL_ > 0) {
            block_ += " 6 0.05\n20 0\n 21 1\n";
            for (int l = 0; l < nL_; ++l) {
                const Querschnittsgruppe* lg = Get_Section_Part(s_, nA_ + nE_ + 1 + l);
                for (int i = 0; i < Get_Liniengruppe_Anzahl(lg); ++i) {
                    const LineItem* item = Get_Liniengruppe_Linie(lg, i);
                    // Both nodes are needed here, since xOf and vOf read them without a test; an
                    // incomplete edge is left out.
                    if (!item || !item->edge || !item->edge->start || !item->edge->end) continue;
                    add(block_, " 1 %.1f %.1f %.1f %.1f\n", xOf(item->edge->start), vOf(item->edge->start),
                        xOf(item->edge->end), vOf(item->edge->end));
                }
            }
        }
        // Comes after the shapes and before the closing -1. It may still clear ok_, so the result
        // is returned only after it.
        if (numbering_) numbers(g0);
        block_ += "-1\n";
        return ok_;
    }

    const std::string& block() const { return block_; }
    const std::string& rows() const { return rows_; }

private:
    Querschnitt* s_;
    int nA_, nE_, nL_;
    bool pointRecesses_, numbering_;
    bool ok_ = true;
    Extent ext_;
    double xOff_ = 0, vOff_ = 0;
    // Last number given out. It runs on through corners, recesses, bars and lines, so the drawing
    // and the table share one sequence starting at 1.
    int number_ = 0;
    std::string block_, rows_;

    // Point recesses come after all other groups: with 2 recesses, 1 bar group and 1 line group
    // they are group 5.
    int pointRecessIndex() const { return nA_ + nE_ + nL_ + 1; }

    void check(double value)
    {
        if (!std::isfinite(value)) ok_ = false;
    }
    // Mirrors y about the offset and gives centimetres. The node must not be null, and xOff_ must
    // already be set, which build() does once the extent is known.
    double xOf(const Querschnittsknoten* n)
    {
        const double x = xOff_ - 100.0 * n->y;
        check(x);
        return x;
    }
    double vOf(const Querschnittsknoten* n)
    {
        const double v = vOff_ - 100.0 * n->z;
        check(v);
        return v;
    }

    // The extremes of the concrete outline (a circle by its 32-gon), the bars
    // and the line reinforcement; false when no point spans them or one is not
    // finite.
    bool extent(const Querschnittsgruppe* g0)
    {
        if (g0->kind == QS_AREA) {
            for (int i = 0; i < Get_Querschnittsflaeche_Anzahl(g0); ++i)
                ext_.take(edge_start(Get_Querschnittsflaeche_Kante(g0, i)));
        } else {
            // Corners of the 32-gon lie exactly on both axes, as 32 is divisible by 4, so centre ±
            // r are its true extremes. A negative radius only swaps the two points.
            const double r = g0->radius * EQUAL_AREA_RADIUS;
            ext_.take(g0->centre->y - r, g0->centre->z - r);
            ext_.take(g0->centre->y + r, g0->centre->z + r);
        }
        for (int b = 0; b < nE_; ++b) {
            const Querschnittsgruppe* bg = Get_Section_Part(s_, nA_ + 1 + b);
            for (int i = 0; i < Get_Punktgruppe_Anzahl(bg); ++i) ext_.take(bar_node(bg, i));
        }
        for (int l = 0; l < nL_; ++l) {
            const Querschnittsgruppe* lg = Get_Section_Part(s_, nA_ + nE_ + 1 + l);
            // Takes the start node of each edge and then the end of the last one, which suits a
            // chain where an edge starts where the one before it ended.
            for (int i = 0; i < Get_Liniengruppe_Anzahl(lg); ++i) ext_.take(line_edge_start(lg, i));
            ext_.take(line_group_end(lg));
        }
        return ext_.any && std::isfinite(ext_.y0) && std::isfinite(ext_.y1) && std::isfinite(ext_.z0) &&
               std::isfinite(ext_.z1);
    }

    // An area as a polygon through the start nodes of its edges, a circle as
    // the 32-gon of equal area; a recess circle with a negative radius runs
    // the other way round.
    void outline(const Querschnittsgruppe* g, bool recess)
    {
        if (!g) return;
        if (g->kind == QS_AREA) {
            // The corners are collected apart because their number has to stand in front of them,
            // and it is known only after edges without a start node have been skipped.
            std::string corners;
            int count = 0;
            for (int i = 0; i < Get_Querschnittsflaeche_Anzahl(g); ++i) {
                const Querschnittsknoten* n = edge_start(Get_Querschnittsflaeche_Kante(g, i));
                if (!n) continue;
                add(corners, " %.1f %.1f\n", xOf(n), vOf(n));
                ++count;
            }
            add(block_, " 18 %d\n", count);
            block_ += corners;
        } else if (g->kind == QS_CIRCLE && g->centre) {
            double r = 100.0 * g->radius * EQUAL_AREA_RADIUS;
            double dir = 1.0;
            // The sign carries the direction: the radius is made positive and the angle then runs
            // 0, -11.25, -22.5 degrees and so on. The corners are the same as for a positive
            // radius but come in reverse order.
            if (recess && r < 0.0) {
                r = -r;
                dir = -1.0;
            }
            check(r);
            const double xc = xOf(g->centre), vc = vOf(g->centre);
            add(block_, " 18 %d", CIRCLE_CORNERS);
            for (int k = 0; k < CIRCLE_CORNERS; ++k) {
                const double a = dir * k * CIRCLE_STEP;
                add(block_, " %.1f %.1f\n", xc - r * std::cos(a), vc - r * std::sin(a));
            }
        }
    }

    // One numbered point: its text in the drawing and its row in the table
    // (coordinates not mirrored). The row format takes number, y and z first.
    void number(const Querschnittsknoten* n, int code)
    {
        add(block_, " 9 %.1f %.1f %.1f %.1f %d «%d»\n", xOf(n), vOf(n), xOf(n), vOf(n), code, ++number_);
        check(100.0 * n->y);
        check(100.0 * n->z);
    }

    void numbers(const Querschnittsgruppe* g0)
    {
        block_ += " 7 2\n4 1\n20 0\n21 1\n23 1 20\n";
        // Numbers corners of areas alone; circles have none and are passed over. The table row
        // ends in B for the concrete and in a letter for a recess: j = 1 gives a, j = 3 gives c. A
        // circle still uses up its letter, so an area after one circular recess gets b.
        for (int j = 0; j <= nA_; ++j) {
            const Querschnittsgruppe* g = j == 0 ? g0 : Get_Section_Part(s_, j);
            if (!g || g->kind != QS_AREA) continue;
            for (int i = 0; i < Get_Querschnittsflaeche_Anzahl(g); ++i) {
                const Querschnittsknoten* n = edge_start(Get_Querschnittsflaeche_Kante(g, i));
                if (!n) continue;
                number(n, CODE_CORNER);
                if (j == 0)
                    add(rows_, " %3d %6.1f %6.1f   ---- B\n", number_, 100.0 * n->y, 100.0 * n->z);
                else
                    add(rows_, " %3d %6.1f %6.1f   ---- A╬\\%c╬r\n", number_, 100.0 * n->y, 100.0 * n->z,
                        'a' + j - 1);
            }
        }
        if (pointRecesses_) {
            block_ += " 4 2\n";
            const Querschnittsgruppe* pr = Get_Section_Part(s_, pointRecessIndex());
            for (int i = 0; i < Get_Punktgruppe_Anzahl(pr); ++i) {
                const PointItem* item = Get_Punktgruppe_Punkt(pr, i);
                if (!item || !item->node) continue;
                // Areas of point recesses are stored negative in m²; -0.0012 is printed as 12.0
                // cm².
                const double area = -10000.0 * item->area;
                check(area);
                number(item->node, CODE_POINT);
                add(rows_, " %3d %6.1f %6.1f %5.1f  P\n", number_, 100.0 * item->node->y, 100.0 * item->node->z,
                    area);
            }
        }
        block_ += " 4 2\n";
        // Marks the first bar row, which opens with extra layout codes; it is cleared only when a
        // row has been written, so skipped bars do not lose the mark.
        bool first = true;
        for (int b = 0; b < nE_; ++b) {
            const Querschnittsgruppe* bg = Get_Section_Part(s_, nA_ + 1 + b);
            for (int i = 0; i < Get_Punktgruppe_Anzahl(bg); ++i) {
                const Querschnittsknoten* n = bar_node(bg, i);
                if (!n) continue;
                number(n, CODE_POINT);
                add(rows_, first ? " ╬{╬L}%3d %6.1f %6.1f %4d   E\n" : " %3d %6.1f %6.1f %4d   E\n", number_,
                    100.0 * n->y, 100.0 * n->z, b + 1);
                first = false;
            }
        }
        // Without bar groups the line rows open the reinforcement rows.
        first = nE_ == 0;
        for (int l = 0; l < nL_; ++l) {
            const Querschnittsgruppe* lg = Get_Section_Part(s_, nA_ + nE_ + 1 + l);
            const int count = Get_Liniengruppe_Anzahl(lg);
            // Runs one step past the edges, because a chain of 3 edges has 4 points: three start
            // nodes and the end of the last edge. An empty group passes once with a null node and
            // adds nothing. Group numbers continue after the bars, so with 2 bar groups the first
            // line group is 3.
            for (int i = 0; i <= count; ++i) {
                const Querschnittsknoten* n =
                    i < count ? line_edge_start(lg, i) : (count > 0 ? line_group_end(lg) : nullptr);
                if (!n) continue;
                number(n, CODE_POINT);
                add(rows_, first ? " ╬{╬L}%3d %6.1f %6.1f %4d   L\n" : " %3d %6.1f %6.1f %4d   L\n", number_,
                    100.0 * n->y, 100.0 * n->z, nE_ + l + 1);
                first = false;
            }
        }
    }
};

// Writes to the document stream until the first failed write.
class Writer {
public:
    explicit Writer(FILE* f) : f_(f) {}
    void put(const std::string& text) { put(text.data(), text.size()); }
    // A short count from fwrite ends the output for good. Empty text is not written and does not
    // count as a failure.
    void put(const char* text, size_t n)
    {
        if (ok_ && n > 0 && fwrite(text, 1, n, f_) != n) ok_ = false;
    }
    void text(const char* s) { put(s, std::char_traits<char>::length(s)); }
    // Layout calls write through the library's stream table into the same
    // stream; their answer is not used, the stream's error flag is.
    template <typename Call>
    void layout(Call call)
    {
        if (!ok_) return;
        call();
        // The error flag of a stream stays set until it is cleared, so an error from before this
        // call stops the output here too.
        if (ferror(f_)) ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    FILE* f_;
    bool ok_ = true;
};

const char* const TEXT_TABLE_HEAD = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
const char* const END_OF_TEXT = "#END_OF_TEXT\n";

}  // namespace

void Write_RC_Section_Drawing(FILE* stream, Querschnitt* section, int recessCount, int barGroupCount,
                              int lineGroupCount, int pointRecesses, const char* caption)
{
    if (!stream || !section) return;
    const bool numbering = Querschnitt_Nummerierung != 0;
    // Everything is formatted before the first byte is written, so the caption can go out alone
    // when build() returns false. The switch was read once above, so that the graphic and the
    // table agree on numbering.
    Drawing drawing(section, recessCount > 0 ? recessCount : 0, barGroupCount > 0 ? barGroupCount : 0,
                    lineGroupCount > 0 ? lineGroupCount : 0, pointRecesses != 0, numbering);
    const bool drawable = drawing.build();

    Writer w(stream);
    w.text(TEXT_TABLE_HEAD);
    w.text(" ");
    w.text(caption ? caption : "");
    w.text("\n");
    w.text(END_OF_TEXT);
    w.layout([&] { DAD_setYPositionCM(stream, 1, -0.8f); });
    if (!drawable) return;
    w.put(drawing.block());
    // Without numbering the output ends with the graphic; what follows serves the table and the
    // key to its letters.
    if (!numbering) return;

    w.layout([&] { DAD_setMarginsCM(stream, 1, 0.4f, 0.0f); });
    w.layout([&] { DAD_reserveSpaceCM(stream, 2.5f); });
    w.layout([&] { DAD_setYPositionCM(stream, 1, -0.5f); });
    w.layout([&] { DAD_setMarginsCM(stream, 1, 0.7f, 0.0f); });
    w.layout([&] { DAD_setFlags(stream, 640); });
    w.layout([&] { DAD_setLayout(stream, 4114); });
    w.text(TEXT_TABLE_HEAD);
    w.text(" ╬HPunktkoordinaten und Gruppenzuordnung╬r\n");
    w.text(END_OF_TEXT);
    w.text("#SHOWTABLE\n0 0 0\n1 1 -1 -1 2\n3.5 24.5\n");
    w.text(" Pkt     y      z   A╬\\p╬r/Nr\n");
    w.text("        cm     cm   cm╬/2╬r/-\n");
    w.put(drawing.rows());
    w.text(END_OF_TEXT);
    w.layout([&] { DAD_setYPositionCM(stream, 1, -0.5f); });
    w.text(TEXT_TABLE_HEAD);
    w.text(" A╬\\p╬r: Querschnittsfläche einer punktförmigen Aussparung,  Nr: Nummer der zugehörigen "
           "Bewehrungsgruppe (Betonstahl)\n");
    w.text(" B: ╬HB╬retonquerschnitt,  A╬\\c╬r: ╬HA╬russparung c,  P: ╬Hp╬runktförmige Aussparung,  "
           "E: ╬HE╬rinzelbewehrung,  L: ╬Hl╬rinienverteilte Bewehrung\n");
    w.text(END_OF_TEXT);
    w.layout([&] { DAD_setFlags(stream, 896); });
    w.layout([&] { DAD_setLayout(stream, 4113); });
    // Brings the margin from the 0.7 used for the table back to the 0.4 set before it.
    w.layout([&] { DAD_setMarginsCM(stream, 1, 0.4f, 0.0f); });
}

void Install_Section_Drawing()
{
    // The table is filled by position, so the clearer and the drawing must stand in the order of
    // the members of SectionDrawingCalls.
    const SectionDrawingCalls calls{Clear_Querschnitt_Nummerierung, Write_RC_Section_Drawing};
    Set_Section_Drawing_Calls(&calls);
}
