// QV05: the system input. Nodes ("KOOR"), supports ("FEST"), shells with
// their element generation ("SYST"), the element records of the work file,
// the column heights of the skyline, and the load lists ("ABSC", "KNOT",
// "STUE") as load records. The element generation is the one the topology
// ran before (qvdst.h), so the nodes come out in the same order and the
// renumbering of the topology applies.
//
// Arc divisions (kind 3) are generated so that they end on the shell's end
// node, and an arc element takes thickness and bedding at the weight
// fraction of its mid-point along the arc; its own chord stands in the chord
// words of its record.
#include "analysis/qv05.h"

#include "analysis/blockline.h"
#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/qvdst.h"
#include "analysis/qvfel.h"
#include "analysis/qviknr.h"
#include "analysis/qvknl.h"
#include "design/designbridge.h"
#include "design/designdata.h"
#include "design/loadcase.h"

#include <algorithm>
#include <cfloat>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

std::string text_of(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string text_of(const char *format, ...)
{
    char buf[400];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    if (n >= (int)sizeof buf)
        n = (int)sizeof buf - 1;
    return std::string(buf, (size_t)n);
}

// The shell's number and name as a text: "Schale 3 'Wand'".
std::string shell_text(const ShellInput &in)
{
    int n = kShellNameLen;
    while (n > 0 && (in.name[n - 1] == ' ' || in.name[n - 1] == '\0'))
        --n;
    return "Schale " + std::to_string(in.number) + " '" + std::string(in.name, (size_t)n) + "'";
}

// One "#TX" line: the shell, then the formatted text.
template <typename... Args>
void shell_note(const ShellInput &in, const char *format, Args... args)
{
    char tail[200];
    int n = std::snprintf(tail, sizeof tail, format, args...);
    if (n < 0)
        n = 0;
    if (n >= (int)sizeof tail)
        n = (int)sizeof tail - 1;
    const std::string text = shell_text(in) + ": " + std::string(tail, (size_t)n);
    FEHTXT(text.data(), (int)text.size());
}

// A shell must have stiffness: E > 0, -1 < nu <= 0.5, no negative thickness,
// and where the thickness is 0 at both ends, bedding (the elements then work
// as a pure foundation). Without it the solver would take its free degrees
// of freedom for supported ones and the results would be quietly wrong:
// error 1511, "('#NO',3i7)" with the shell number, and a "#TX" line naming
// the shell and the value.
void check_stiffness(const ShellInput &in)
{
    const double e = in.e;
    const bool bedded = in.kua != 0.0 || in.kue != 0.0 || in.kwa != 0.0 || in.kwe != 0.0;
    int v[2] = {kErrShellStiffness, in.number};
    if (!(e > 0.0)) {
        FEHREC_3I7(v, 2);
        shell_note(in, "Elastizitätsmodul E = %g ist nicht größer als 0.", e);
    } else if (!(in.nu > -1.0 && in.nu <= 0.5)) {
        FEHREC_3I7(v, 2);
        shell_note(in, "Querdehnzahl nu = %g liegt nicht im Bereich -1 < nu <= 0.5.", in.nu);
    } else if (!(in.ta >= 0.0) || !(in.te >= 0.0)) {
        FEHREC_3I7(v, 2);
        const bool start = !(in.ta >= 0.0);
        shell_note(in, "Dicke am %s = %g ist negativ.", start ? "Anfang" : "Ende", start ? in.ta : in.te);
    } else if (in.ta == 0.0 && in.te == 0.0 && !bedded) {
        FEHREC_3I7(v, 2);
        shell_note(in, "Dicke 0 am Anfang und am Ende ohne Bettung: die Schale hat keine Steifigkeit.");
    } else {
        // A modulus far from any building material is mostly one typed in
        // another unit (MN/m2 gives temperature and settlement forces 1000
        // times too small): warned, as a pure foundation's E does not count.
        if ((in.ta != 0.0 || in.te != 0.0) && !(e >= kModulusLow && e <= kModulusHigh)) {
            int code = -kWarnModulusRange;
            FEHLE(code);
            int w[2] = {-kWarnModulusRange, in.number};
            FEHREC_3I7(w, 2);
            shell_note(in,
                       "Elastizitätsmodul E = %g kN/m² liegt außerhalb von %g bis %g kN/m² (Beton etwa 3e+07, "
                       "Stahl 2.1e+08): E wird in kN/m² angegeben.",
                       e, kModulusLow, kModulusHigh);
        }
        return;
    }
    int code = kErrShellStiffness;
    FEHLE(code);
}

// A division line with a count of 0 or below divides nothing and is ignored;
// so that a shell does not quietly become a coarser mesh (or, with no other
// line, one straight element from its start to its end node: a dome whose
// count was forgotten), each such line is warned about: warning 1512,
// "('#NO',3i7)" with the shell number and the count, and a "#TX" line
// naming the shell (for a count of 0 also the line and its text).
void warn_ignored_counts(const ShellInput &in)
{
    const bool divided = std::any_of(in.lines.begin(), in.lines.end(), [](const DivisionLine &d) { return d.n > 0; });
    for (const DivisionLine &d : in.lines) {
        if (d.n > 0)
            continue;
        int code = -kWarnNegativeCount;
        FEHLE(code);
        int v[3] = {-kWarnNegativeCount, in.number, d.n};
        FEHREC_3I7(v, 3);
        if (d.n < 0) {
            shell_note(in, "Teilungszeile mit negativer Elementanzahl %d wird ignoriert.", (int)d.n);
            continue;
        }
        const std::string text =
            "Block SYST, Zeile " + std::to_string(d.line) + ": " + shell_text(in) +
            ": Teilungszeile mit Elementanzahl 0 teilt nichts und wird ignoriert" +
            (divided ? "" : " (die Schale hat keine Teilungszeile mit Elementen und wird ein einziges gerades Element "
                            "vom Anfangs- zum Endknoten)") +
            ": \"" + d.text + "\"";
        FEHTXT(text.data(), (int)text.size());
    }
}

// One warning on a division line of the shell: the number, the record with
// the shell and the line number, and a "#TX" line naming the block, the line,
// the shell, why, and the line's text.
void division_note(int32_t number, const ShellInput &in, const DivisionLine &d, const std::string &why)
{
    int code = -number;
    FEHLE(code);
    int v[3] = {-number, in.number, (int)d.line};
    FEHREC_3I7(v, 3);
    const std::string text = "Block SYST, Zeile " + std::to_string(d.line) + ": " + shell_text(in) + ": " + why +
                             ": \"" + d.text + "\"";
    FEHTXT(text.data(), (int)text.size());
}

// Division lines that would divide otherwise than they read: an arc whose
// centre is not equally far from both end nodes of the shell turns into a
// spiral (warning 1535; a centre on an end node divides straight, as the
// input description says, and is not warned), and a centre given on a line
// of a straight kind is not read at all (warning 1536). Lines with n <= 0
// divide nothing and are left alone.
void warn_division_values(const ShellInput &in, const ShellChord &ch)
{
    char buf[400];
    for (const DivisionLine &d : in.lines) {
        if (d.n <= 0)
            continue;
        if (d.kind == 3) {
            const double rs = std::hypot(ch.zs - d.b, ch.xs - d.c), re = std::hypot(ch.ze - d.b, ch.xe - d.c);
            if (rs > 0.0 && re > 0.0 && std::fabs(rs - re) > kArcCentreTolerance * std::max(rs, re)) {
                std::snprintf(buf, sizeof buf,
                              "der Mittelpunkt (z, r) = (%g, %g) des Bogens (Art 3) liegt %g m vom Anfangsknoten "
                              "und %g m vom Endknoten entfernt: der Bogen wird zur Spirale (z und r vertauscht?)",
                              d.b, d.c, rs, re);
                division_note(kWarnArcCentre, in, d, buf);
            }
            continue;
        }
        std::string unread;
        if (d.given >= 4 && d.b != 0.0)
            unread += "b = " + text_of("%g", d.b);
        if (d.given >= 5 && d.c != 0.0)
            unread += (unread.empty() ? "" : " und ") + std::string("c = ") + text_of("%g", d.c);
        if (unread.empty())
            continue;
        std::snprintf(buf, sizeof buf,
                      "Art %d teilt gerade und liest keinen Mittelpunkt: %s %s nicht gelesen (ein Bogen um (z, r) = "
                      "(b, c) ist Art 3)",
                      (int)d.kind, unread.c_str(), unread.find(" und ") == std::string::npos ? "wird" : "werden");
        division_note(kWarnUnreadDivisionValue, in, d, buf);
    }
}

// A "FEST" line that gives a spring (a value above 0): its line, the node
// (position and number) and its three values per metre of ring, kept until
// the shells at the node are known.
struct SpringLine {
    long line = 0;
    std::string text;
    int32_t node = 0;
    int32_t number = 0;
    double v[3] = {0.0, 0.0, 0.0};
};
std::vector<SpringLine> g_springs;

// The walls that meet a "KOOR" node (by position): the largest E*t and
// E*t^3 of the elements at the node that have a thickness (t at the
// element's mid-point, as the analysis takes it), and how many shells they
// belong to.
struct WallAtNode {
    double et = 0.0, et3 = 0.0;
    int32_t shells = 0, last_shell = 0;
};
std::vector<WallAtNode> g_walls;

void note_wall(int32_t p, int32_t shell, double e, double t)
{
    if (p < 0 || (size_t)p >= g_walls.size() || !(t > 0.0))
        return;
    WallAtNode &w = g_walls[(size_t)p];
    w.et = std::max(w.et, e * t);
    w.et3 = std::max(w.et3, e * t * t * t);
    if (w.last_shell != shell) {
        w.last_shell = shell;
        ++w.shells;
    }
}

// The softest spring per metre of ring that still holds the wall at a node
// of radius r > 0 in degree of freedom i (0 along z, 1 along r, 2 the
// rotation): the wall's own ring stiffness over kSpringFloorPart. Along z
// and r that is E*t/r (kN/m2), the hoop stiffness of a strip of the wall as
// long as the radius against a radial displacement, taken as the wall's
// measure in both directions; for the rotation E*t^3/(12 r) (kNm/rad per
// m), the bending stiffness of the same strip's hoop against its rotation,
// the least a wall offers there (a cylinder's edge is stiffer by 2.6
// sqrt(r/t) and more, a plate's edge about as stiff). A spring below the
// floor holds the node hardly at all: a clamped base typed with 1 for
// "fixed" is a free one.
double spring_floor(int i, const WallAtNode &w, double r)
{
    return (i < 2 ? w.et / r : w.et3 / (12.0 * r)) / kSpringFloorPart;
}

// Warning 1539 for every "FEST" line whose springs hold their node hardly
// or not at all: a spring on the axis (r = 0, its ring has no length, so
// the node stays free there) and one below spring_floor. The springs act as
// given; the text says that a negative value fixes.
void warn_soft_springs()
{
    static const char *const kWhere[3] = {"in z", "in r", "der Verdrehung"};
    static const char *const kUnit[3] = {"kN/m²", "kN/m²", "kNm/rad je m"};
    for (const SpringLine &s : g_springs) {
        const double r = Node_X(s.node);
        if (r < 0.0)
            continue;
        const WallAtNode w = (size_t)s.node < g_walls.size() ? g_walls[(size_t)s.node] : WallAtNode();
        bool soft[3] = {false, false, false};
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            soft[i] = s.v[i] > 0.0 && (r == 0.0 || s.v[i] < spring_floor(i, w, r));
            count += soft[i];
        }
        if (count == 0)
            continue;
        std::string springs, walls;
        for (int i = 0, listed = 0; i < 3; ++i) {
            if (!soft[i])
                continue;
            ++listed;
            springs += (listed == 1 ? "" : listed == count ? " und " : ", ") + std::string(kWhere[i]) + " = " +
                       text_of("%g", s.v[i]) + " " + kUnit[i];
        }
        const bool plural = count > 1;
        const std::string node = "Knoten " + std::to_string(s.number);
        std::string why;
        if (r == 0.0) {
            why = node + " liegt auf der Achse (r = 0): " + (plural ? "die Federn " : "die Feder ") + springs +
                  (plural ? " wirken" : " wirkt") + " je m Ring auf einen Ring der Länge 0 und " +
                  (plural ? "halten" : "hält") + " nichts, der Knoten ist dort frei";
        } else {
            if (soft[0] || soft[1])
                walls = "E·t/r = " + text_of("%g", w.et / r) + " kN/m²";
            if (soft[2])
                walls += (walls.empty() ? "" : ", ") + std::string("E·t³/(12·r) = ") +
                         text_of("%g", w.et3 / (12.0 * r)) + " kNm/rad je m";
            why = node + ": " + (plural ? "die Federn " : "die Feder ") + springs + (plural ? " sind" : " ist") +
                  " weicher als 1/1000 der " + (w.shells > 1 ? "steifsten Schale" : "Schale") + " am Knoten (" +
                  walls + ") und " + (plural ? "halten" : "hält") + " ihn kaum; " +
                  (plural ? "sie wirken" : "sie wirkt") + " wie angegeben";
        }
        int code = -kWarnSoftSpring;
        FEHLE(code);
        int v[3] = {-kWarnSoftSpring, (int)s.line, (int)s.number};
        FEHREC_3I7(v, 3);
        const std::string text = "Block FEST, Zeile " + std::to_string(s.line) + ": " + why +
                                 " (ein negativer Wert, -1, hält fest; 0 lässt frei): \"" + s.text + "\"";
        FEHTXT(text.data(), (int)text.size());
    }
}

void read_supports()
{
    g_springs.clear();
    g_walls.assign((size_t)std::max(GLOB(17), 0), WallAtNode());
    const int32_t neq = GLOB(3);
    double *sup = WA_RP(FELD(25));
    for (int32_t j = 0; j < neq; ++j)
        sup[j] = 0.0;
    sup[neq] = -1.0;
    int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, optional = 0;
    IPRET(unit, unit2, result, optional, "FEST", 4);
    if (result <= 0)
        return;
    int n = 0;
    double v[3] = {0.0, 0.0, 0.0};
    // The first line gives every fixity: a value left out would free the
    // node there without a word.
    static const char *const kNames[] = {"Knotennummer", "Lagerung in z", "Lagerung in r", "Lagerung der Verdrehung"};
    BlkFields fields{"irrr", kNames};
    while (BLK_List_Line("FEST", "irrr", [&](fio::Reader &r) { r.i(n).reals(v, 3); }, &fields) == 0 && n >= 0) {
        int32_t number = n;
        const int32_t p = QVIKNR(number);
        const int32_t k = Node_New(p);
        sup[neq] = 0.0;
        const double c = 2.0 * M_PI * Node_X(p);
        for (int i = 0; i < 3; ++i) {
            const double s = v[i] > 0.0 ? v[i] * c : v[i];
            // The support values go to the system extract as single-precision
            // reals: a value beyond that range is a value too large for its
            // field.
            if (!(std::fabs(s) <= FLT_MAX))
                BLK_Value_Error("FEST");
            sup[3 * k + i] = s;
        }
        if (v[0] > 0.0 || v[1] > 0.0 || v[2] > 0.0) {
            SpringLine line;
            line.line = BLK_Last_Line_Number();
            line.text = BLK_Last_Line_Text();
            line.node = p;
            line.number = number;
            std::copy(v, v + 3, line.v);
            g_springs.push_back(line);
        }
    }
}

// The element record of one generated element, written as element `number`.
void write_element(const ShellInput &in, const ShellChord &ch, const GeneratedElement &el, int32_t number)
{
    const int32_t a = Node_New(el.pa), b = Node_New(el.pb);
    WA_I(FELD(2) + 2) = a;
    WA_I(FELD(2) + 3) = b;
    int32_t *lm = WA_IP(FELD(15));
    for (int i = 0; i < 3; ++i) {
        lm[i] = 3 * a + 1 + i;
        lm[3 + i] = 3 * b + 1 + i;
    }
    double *geo = WA_RP(FELD(3) + 4);
    geo[0] = el.za;
    geo[1] = el.xa;
    geo[2] = el.zb;
    geo[3] = el.xb;
    const double dx = el.xb - el.xa, dz = el.zb - el.za;
    const double len = std::sqrt(dx * dx + dz * dz);
    double angle = 0.0;
    STDRW(dx, dz, angle);
    // Chord words of the shell data: the shell's chord, for an arc step the
    // step's own chord.
    double *sd = WA_RP(FELD(5));
    if (el.arc) {
        sd[12] = dx;
        sd[13] = dz;
        sd[14] = len;
        sd[15] = angle;
    } else {
        sd[12] = ch.dx;
        sd[13] = ch.dz;
        sd[14] = ch.length;
        sd[15] = ch.angle;
    }
    const double xi = el.xi;
    const double t = in.ta + (in.te - in.ta) * xi;
    const double ku = in.kua + (in.kue - in.kua) * xi;
    const double kw = in.kwa + (in.kwe - in.kwa) * xi;
    double *ed = WA_RP(FELD(6));
    const double e = (double)in.e;
    const double vals[16] = {t, ku, kw, 0.1 * t, 0.1 * t, in.alpha, in.nu, (double)GLOB(11), (double)GLOB(50),
                             e, len, dx, dz, angle, 0.05, 0.05};
    for (int i = 0; i < 16; ++i)
        ed[i] = vals[i];
    double *blk = WA_RP(IOUT(53));
    for (int i = 0; i < kBlkWords; ++i)
        blk[i] = 0.0;
    blk[kBlkE - 1] = e;
    blk[kBlkNu - 1] = in.nu;
    blk[kBlkThick - 1] = t;
    blk[kBlkKu - 1] = ku;
    blk[kBlkKw - 1] = kw;
    blk[kBlkAlpha - 1] = in.alpha;
    const int32_t six = 6;
    COLHT(WA_IP(FELD(20)), six, lm);
    ELWRIT(FELD(1), FELD(8), number);
}

// What a load line needs to know of its shell to tell whether it loads it:
// the lowest point of the element chain, whether any element has a plan
// projection (a change of radius), the thickness, alpha_T and the chord.
struct ShellReach {
    double z_min = 0.0;
    bool projects = false;
    bool thick = false;
    double alpha = 0.0;
    double chord = 0.0;
};
std::vector<ShellReach> g_reach;   // by shell position from 1

// The element with the smallest ratio of length to thickness: the ratio,
// its length, thickness and shell number (ratio 1e300 when none).
struct ShortElement {
    double ratio = 1e300, length = 0.0, thickness = 0.0;
    int32_t shell = 0;
};
ShortElement g_short;

void read_shells()
{
    SystemTables &tab = System_Tables();
    const int32_t shells = GLOB(16);
    const int32_t capacity = FELD(41);
    int32_t nodes = GLOB(17);
    int32_t element = 0;
    int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, mandatory = 1;
    IPRET(unit, unit2, result, mandatory, "SYST", 4);
    ShellInput in;
    std::vector<GeneratedElement> gen;
    g_reach.assign((size_t)std::max(shells, 0) + 1, ShellReach());
    g_short = ShortElement();
    for (int32_t s = 1; s <= shells; ++s) {
        for (int32_t w = FELD(1); w <= FELD(8); ++w)
            WA_R(w) = 0.0;
        if (!SYS_Read_Shell(in))
            SYS_Count_Error("SYST", s - 1, shells, "Schalen");
        check_stiffness(in);
        warn_ignored_counts(in);
        WA_I(GLOB(37) - s) = in.number;
        ShellEntry &entry = tab.shell[s];
        std::memcpy(entry.name, in.name, kShellNameLen);
        const int32_t a = QVIKNR(in.start);
        const int32_t b = QVIKNR(in.end);
        ShellChord ch;
        SYS_Chord(a, b, ch);
        warn_division_values(in, ch);
        WA_I(FELD(2)) = a + 1;
        WA_I(FELD(2) + 1) = b + 1;
        double *sc = WA_RP(FELD(3));
        sc[0] = ch.zs;
        sc[1] = ch.xs;
        sc[2] = ch.ze;
        sc[3] = ch.xe;
        double *sd = WA_RP(FELD(5));
        const double shell_data[16] = {in.ta, in.te, in.alpha, in.kua, in.kue, in.kwa, in.kwe, in.nu,
                                       0.1 * in.ta, 0.1 * in.te, 0.1 * in.ta, 0.1 * in.te,
                                       ch.dx, ch.dz, ch.length, ch.angle};
        for (int i = 0; i < 16; ++i)
            sd[i] = shell_data[i];
        const bool ends = SYS_Generate(ch, in.lines, nodes, capacity, kNoNodeNumbers, gen);
        entry.first_element = element + 1;
        for (const GeneratedElement &el : gen) {
            ++element;
            write_element(in, ch, el, element);
        }
        entry.last_element = element;
        ShellReach &reach = g_reach[(size_t)s];
        reach.z_min = std::min(ch.zs, ch.ze);
        for (const GeneratedElement &el : gen) {
            reach.z_min = std::min(reach.z_min, std::min(el.za, el.zb));
            reach.projects = reach.projects || el.xa != el.xb;
            const double t = in.ta + (in.te - in.ta) * el.xi;
            note_wall(el.pa, s, (double)in.e, t);
            note_wall(el.pb, s, (double)in.e, t);
            const double len = std::hypot(el.zb - el.za, el.xb - el.xa);
            if (t > 0.0 && len / t < g_short.ratio)
                g_short = ShortElement{len / t, len, t, in.number};
        }
        reach.thick = in.ta != 0.0 || in.te != 0.0;
        reach.alpha = in.alpha;
        reach.chord = ch.length;
        entry.second_node = gen.front().pb + 1;
        entry.last_but_one_node = gen.back().pa + 1;
        if (!ends)
            SYS_Warn_1503(s, b);
        DisplayShell ds;
        ds.label = (float)(in.number + 0.1);
        ds.start = a + 1;
        ds.end = b + 1;
        ds.ta = (float)in.ta;
        ds.te = (float)in.te;
        ds.mz = (float)(-0.5 * (ch.zs + ch.ze));
        ds.mx = (float)(-0.5 * (ch.xs + ch.xe));
        tab.shells.push_back(ds);
    }
    FELD(42) = element;
    FELD(41) = nodes;
    GLOB(3) = 3 * nodes;
}

} // namespace

namespace {

// Load blocks the input file holds (bit 0 "ABSC", 1 "KNOT", 2 "STUE"), and
// for each load case that is not computed (its running index above the
// highest one a load names) why it has no results, by load-case number.
int g_load_blocks = 0;
std::map<int32_t, std::string> g_not_computed;
// By load-case index: 1 when a load line with a load on the structure that
// is not 0 names the case.
std::vector<char> g_effective;


void note_effective(int32_t lf)
{
    if (lf < 1)
        return;
    if ((size_t)lf >= g_effective.size())
        g_effective.resize((size_t)lf + 1, 0);
    g_effective[(size_t)lf] = 1;
}

// Warning 1531 for the load line the last BLKLIN call took.
void void_line(const char *key, const std::string &why)
{
    const long line = BLK_Last_Line_Number();
    int code = -kWarnVoidLoadLine;
    FEHLE(code);
    int v[2] = {-kWarnVoidLoadLine, (int)line};
    FEHREC_3I7(v, 2);
    const std::string text = std::string("Block ") + key + ", Zeile " + std::to_string(line) + ": " + why +
                             ": \"" + BLK_Last_Line_Text() + "\"";
    FEHTXT(text.data(), (int)text.size());
}

// Why the load case (number, name) at running index `index` above the
// highest computed one has no results.
std::string not_computed_text(int32_t number, const char *name)
{
    std::string text = "Lastfall " + std::to_string(number) + " '" + (name ? name : "") +
                       "' wurde nicht berechnet und hat keine Ergebnisse: ";
    std::vector<std::string> absent;
    const char *keys[3] = {"ABSC", "KNOT", "STUE"};
    for (int k = 0; k < 3; ++k)
        if (!(g_load_blocks & (1 << k)))
            absent.push_back(keys[k]);
    const size_t n_missing = absent.size();
    std::string missing;
    for (size_t k = 0; k < n_missing; ++k)
        missing += (k == 0 ? "" : (k + 1 == n_missing ? " und " : ", ")) + absent[k];
    if (n_missing == 3)
        return text + "die Eingabedatei hat vor SCHLUSS keinen der Lastblöcke ABSC, KNOT und STUE (ein falsch "
                      "geschriebener Blockschlüssel wird nicht gefunden), also keine Last.";
    text += "keine Zeile von ABSC, KNOT oder STUE nennt ihn oder einen späteren Lastfall (berechnet werden die "
            "Lastfälle bis zum höchsten belasteten, laufende Nummer " + std::to_string(GLOB(15)) + ")";
    if (n_missing > 0)
        text += std::string("; ") + (n_missing == 1 ? "der Block " : "die Blöcke ") + missing +
                (n_missing == 1 ? " fehlt" : " fehlen") + " in der Eingabedatei";
    return text + ".";
}

// A real in the fewest digits that read back to it ("%g" style): a figure
// that a message computes from it can then be followed from the text.
std::string exact_text(double v)
{
    char buf[40];
    for (int p = 6; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    return buf;
}

// The least loaded length of a partial load that is not a sliver: a
// thousandth of the shell.  It covers the round-off of the length as the
// messages print it ("%g", six significant digits: a b copied from there
// leaves up to half a unit of the sixth digit loaded, 5e-6 m of 4.66476 m).
double partial_load_sliver(double chord) { return 1e-3 * chord; }

} // namespace

void QV05_Check_Element_Load(int32_t shell_pos, int32_t lf, int type, const double v[4], char dir)
{
    const bool global = dir == 'G' || dir == 'S';
    bool valued = false;
    switch (type) {
    case 1: valued = v[0] != 0.0 || (!global && v[1] != 0.0); break;
    case 2:
    case 4: valued = v[0] != 0.0 || v[1] != 0.0; break;
    case 5: valued = v[0] != 0.0; break;
    case 11:
    case 12: valued = v[1] != 0.0 || v[3] != 0.0; break;
    default: valued = v[0] != 0.0 || v[1] != 0.0 || v[2] != 0.0 || v[3] != 0.0; break;
    }
    if (!valued || shell_pos < 1 || (size_t)shell_pos >= g_reach.size())
        return;
    const ShellReach &r = g_reach[(size_t)shell_pos];
    const int number = WA_I(GLOB(37) - shell_pos);
    const bool flat = dir == 'S' && !r.projects;
    const std::string no_plan = text_of("Schale %d hat keinen Grundriss (überall derselbe Radius): eine Last je m² "
                                        "Grundriss (Richtung S) entfällt", number);
    std::string why;
    bool sliver = false;  // the line loads a sliver: it is warned, but it loads
    switch (type) {
    case 1:
        if (flat)
            why = no_plan;
        break;
    case 2:
        if (r.alpha == 0.0)
            why = text_of("Temperaturlast auf Schale %d mit alpha_T = 0: die Temperatur bewirkt nichts", number);
        break;
    case 4:
        if (!(v[2] > r.z_min))
            why = text_of("Flüssigkeitsspiegel z = %g m liegt nicht über dem tiefsten Punkt der Schale %d (z = %g m): "
                          "die Schale erhält keinen Druck", v[2], number, r.z_min);
        break;
    case 5:
        if (!r.thick)
            why = text_of("Eigengewicht auf Schale %d der Dicke 0: die Last ist 0", number);
        break;
    case 11:
    case 12: {
        const double loaded = std::min(r.chord - v[2], r.chord) - std::max(v[0], 0.0);
        if (!(loaded > 0.0)) {
            why = text_of("Teillast von a = %g m hinter dem Anfangsknoten bis b = %g m vor dem Endknoten liegt "
                          "außerhalb der Schale %d der Länge %g m (a und b sind Abstände von den Endknoten, b ist "
                          "keine Länge)", v[0], v[2], number, r.chord);
        } else if (loaded < partial_load_sliver(r.chord)) {
            // A load over a sliver: b (or a) taken from the printed length
            // of the shell leaves its round-off loaded, and the load is in
            // effect lost.  It is applied as given; the warning says so.
            sliver = true;
            // a, b and the length in all the digits the load uses, so that
            // the loaded length follows from the figures the text shows.
            why = text_of("Teillast von a = %s m hinter dem Anfangsknoten bis b = %s m vor dem Endknoten belastet "
                          "nur %.3g m der Schale %d der Länge %s m (weniger als ein Tausendstel; a und b sind "
                          "Abstände von den Endknoten, b ist keine Länge)",
                          exact_text(v[0]).c_str(), exact_text(v[2]).c_str(), loaded, number,
                          exact_text(r.chord).c_str());
        } else if (flat) {
            why = no_plan;
        }
        break;
    }
    default:
        why = text_of("Lasttyp %d hat keine Wirkung (wirksam sind die Typen 1, 2, 4, 5, 11 und 12)", type);
        break;
    }
    if (why.empty() || sliver)
        note_effective(lf);
    if (!why.empty())
        void_line("ABSC", why);
}

void QV05_Check_Node_Load(const char *key, int32_t node_pos, int32_t lf, const double v[4])
{
    if (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0)
        return;
    // A node load is given per metre of ring: on the axis the ring has no
    // length and the load no effect. A prescribed displacement is no load
    // per ring length and holds there too.
    if (key[0] == 'K' && Node_X(node_pos) == 0.0) {
        int32_t index = lf;
        void_line(key, text_of("Knoten %d liegt auf der Achse (r = 0): die Last je m Ring in Lastfall %d wirkt auf "
                               "einen Ring der Länge 0 und entfällt",
                               Node_Number(node_pos), Get_LoadCase_Number(index)));
        return;
    }
    if (key[0] == 'S') {
        // A prescribed displacement acts where "FEST" holds the degree of
        // freedom (fixed or on a spring, whose foot it moves); at a free one
        // it has no effect.
        static const char *const kShifts[3] = {"dz", "dr", "Verdrehung"};
        const int32_t neq = GLOB(3);
        const double *sup = WA_RP(FELD(25));
        const int32_t k = Node_New(node_pos);
        std::string free;
        bool acts = false;
        for (int i = 0; i < 3; ++i) {
            if (v[i] == 0.0)
                continue;
            const int32_t dof = 3 * k + i;
            if (dof >= 0 && dof < neq && sup[dof] != 0.0) {
                acts = true;
                continue;
            }
            free += (free.empty() ? "" : ", ") + std::string(kShifts[i]) + " = " + text_of("%g", v[i]);
        }
        if (!free.empty())
            void_line(key, text_of("Knoten %d ist für %s nicht gelagert (FEST gibt dort 0, frei): die vorgegebene "
                                   "Verschiebung wirkt nicht%s",
                                   Node_Number(node_pos), free.c_str(), acts ? " (die übrigen Werte der Zeile wirken)"
                                                                            : ""));
        if (!acts)
            return;
    }
    note_effective(lf);
}

std::string QV05_Short_Element_Note()
{
    if (!(g_short.ratio < 0.1))
        return "";
    return text_of("; oder die Elemente sind viel kürzer als die Schale dick ist (Schale %d: Element %g m lang bei "
                   "Dicke %g m), was die Steifigkeit in der Rundung singulär macht: weniger, längere Elemente",
                   (int)g_short.shell, g_short.length, g_short.thickness);
}

std::string Load_Case_Not_Computed(int32_t number)
{
    const auto it = g_not_computed.find(number);
    return it == g_not_computed.end() ? std::string() : it->second;
}

void QV05_Check_Node_Points()
{
    const DesignDataStore *store = Get_Design_Data_Store();
    if (!store || !store->loaded || !store->points)
        return;
    std::unordered_set<int32_t> nodes;
    const int32_t n = GLOB(17);
    for (int32_t p = 0; p < n; ++p)
        nodes.insert(Node_Number(p));
    for (int32_t k = 0; k < store->point_count; ++k) {
        const Nachweispunkt &pt = store->points[k];
        if (pt.kind != 4 || nodes.count(pt.member))
            continue;
        FEHREC_I5_4I10(5001, nullptr, 0);
        const std::string why = text_of("Lesefehler: %d. Nachweispunkt der Art 4: Knoten %d existiert nicht (kein "
                                        "Knoten von KOOR). Abschnitt NACHWEISPUNKTE, Zeile %d.",
                                        (int)pt.place, (int)pt.member, (int)pt.line);
        FEHTXT(why.data(), (int)why.size());
        int e = 5001;
        FEHLE(e);
        return;
    }
}

// Every load case of "LOADCASES" that no load record names is said once
// (warning 1513: its results would be 0, or above the highest loaded case it
// is not computed at all), so also in a job that computes no load case.
void QV05_Warn_Unloaded_Cases()
{
    const std::vector<char> &loaded = System_Tables().loaded_cases;
    const DesignDataStore *store = Get_Design_Data_Store();
    const Einwirkungsgruppe *actions = store && store->loaded ? store->actions : nullptr;
    for (int i = 0; actions && actions->actions && i < actions->actions->count; ++i) {
        const auto *a = static_cast<const Einwirkung *>(actions->actions->items[i]);
        for (int k = 0; a && a->load_cases && k < a->load_cases->count; ++k) {
            const auto *lc = static_cast<const Lastfall *>(a->load_cases->items[k]);
            const int32_t index = lc ? lc->header.key : 0;
            if (lc && index > GLOB(15))
                g_not_computed[lc->header.id] = not_computed_text(lc->header.id, lc->header.name);
            if (index < 1 || index > actions->analysis_cases)
                continue;
            const bool named = (size_t)index < loaded.size() && loaded[(size_t)index];
            // Named by load lines, but their whole load is zero: the case's
            // results are 0 as if no line named it.
            if (named && (size_t)index < g_effective.size() && g_effective[(size_t)index])
                continue;
            const int number = named ? kWarnZeroLoadCase : kWarnUnloadedCase;
            int e = -number;
            FEHLE(e);
            int v[3] = {-number, lc->header.id, index};
            FEHREC_3I7(v, 3);
            const std::string text = "Lastfall " + std::to_string(lc->header.id) + " '" +
                                     (lc->header.name ? lc->header.name : "") +
                                     (named ? "': die Last aller Zeilen von ABSC, KNOT und STUE, die ihn nennen, ist "
                                              "0; seine Ergebnisse sind 0."
                                            : "' erhält keine Last aus ABSC, KNOT oder STUE.");
            FEHTXT(text.data(), (int)text.size());
        }
    }
    // A job that computes no load case at all has no result to show or to
    // design: said once (warning 1514), whether "LOADCASES" is empty or none
    // of its cases gets a load.
    if (GLOB(15) <= 0) {
        const int cases = actions ? (int)actions->analysis_cases : 0;
        int e = -kWarnNoLoadCase;
        FEHLE(e);
        int v[2] = {-kWarnNoLoadCase, cases};
        FEHREC_3I7(v, 2);
        const std::string text =
            cases == 0 ? std::string("Die Berechnung enthält keinen Lastfall: LOADCASES nennt keinen Lastfall.")
                       : "Die Berechnung enthält keinen Lastfall: keiner der Lastfälle von LOADCASES (Anzahl " +
                             std::to_string(cases) + ") erhält eine Last aus ABSC, KNOT oder STUE.";
        FEHTXT(text.data(), (int)text.size());
    }
}

namespace {

void read_load_lists()
{
    GLOB(15) = 0;
    g_load_blocks = 0;
    g_not_computed.clear();
    g_effective.clear();
    int32_t first = H1134(IOUT(5));
    int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, optional = 0;
    int32_t unused = 0;
    // Element loads.
    GLOB(23) = first;
    IPRET(unit, unit2, result, optional, "ABSC", 4);
    if (result > 0)
        g_load_blocks |= 1;
    QVFEL(unused, GLOB(15), GLOB(23), GLOB(20), result);
    // Node loads.
    GLOB(24) = GLOB(23) + GLOB(20);
    GLOB(21) = 0;
    IPRET(unit, unit2, result, optional, "KNOT", 4);
    if (result > 0)
        g_load_blocks |= 2;
    if (result > 0)
        QVKNL(GLOB(15), GLOB(24), GLOB(21));
    // Prescribed support displacements.
    GLOB(25) = GLOB(24) + GLOB(21);
    GLOB(22) = 0;
    IPRET(unit, unit2, result, optional, "STUE", 4);
    if (result > 0)
        g_load_blocks |= 4;
    if (result > 0)
        QVKNL(GLOB(15), GLOB(25), GLOB(22), "STUE");
}

} // namespace

void QV05()
{
    System_Tables_Reset();
    SystemTables &tab = System_Tables();
    // Nodes: the node table is rewritten as the topology wrote it.
    for (int64_t w = 0; w < 3 * (int64_t)FELD(41); ++w)
        WA_R(FELD(30) + (int32_t)w) = 0.0;
    SYS_Read_Koor(false);
    const int32_t allg = GLOB(17);
    tab.nodes.resize((size_t)allg);
    for (int32_t p = 0; p < allg; ++p) {
        DisplayNode &dn = tab.nodes[(size_t)p];
        dn.label = (float)(Node_Number(p) + 0.1);
        dn.mz = (float)(-Node_Z(p));
        dn.x = (float)Node_X(p);
    }
    // Supports.
    read_supports();
    // Shells and elements.
    const int32_t neq = GLOB(3);
    int32_t *mht = WA_IP(FELD(20));
    for (int32_t j = 0; j <= neq; ++j)
        mht[j] = 0;
    read_shells();
    warn_soft_springs();
    // Load lists.
    read_load_lists();
}
