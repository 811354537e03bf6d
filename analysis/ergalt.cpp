// Printed result tables. Reactions are per unit ring length: the residual
// K*v - p at a supported degree of freedom divided by 2*pi*r of its node; a
// node on the axis has no ring length and prints 0, as the node extract does.
// The reaction lines follow the equation order of the nodes. Local
// displacements use the direction of the element's shell; soil pressures are
// the bedding moduli times the local displacements in metres.
#include "analysis/ergalt.h"

#include "analysis/ablauf.h"
#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns finished results into document tables by way of a scratch unit. ERGALT collects the rows
// of one table through scratch(), which also counts them; ERGDRU then writes the matching heading
// to the document, copies the rows below it and empties the count for the next table. Heading data
// for shell tables travels in the file-wide state g, so the shell has to be set before ERGDRU
// runs. Axis_Support_Forces stands apart: it gathers its rows in memory, writes its table directly
// and raises a warning per loaded axis support.
constexpr double kPi = 3.14159265358979323846;
constexpr int kDoc = 21;
constexpr int kScratch = 22;

// The name is a blank-padded field of 20 characters without a terminator, so it must be handed on
// with its length and not as a C string.
struct ErgebnisState {
    int32_t shellNumber = 0;
    char shellName[20] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                          ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
ErgebnisState g;

// Rows have to go through here: ERGDRU decides by the counter, not by the unit's contents, whether
// there is a table to print.
void scratch(std::string_view fmt, std::initializer_list<fio::Item> items)
{
    fio::write(kScratch, fmt, items);
    ++Scratch_Line_Count();
}

// A line of column names or units: each text right-aligned in its width.
std::string columns(const std::vector<int> &widths, const std::vector<std::string> &texts)
{
    std::string l;
    for (size_t i = 0; i < widths.size() && i < texts.size(); ++i) {
        // A text as wide as its column or wider still gets one blank, which keeps neighbours apart
        // but shifts the rest of the line. "nl" in width 12 gets 10 blanks.
        int pad = widths[i] - (int)texts[i].size();
        l += std::string(pad > 0 ? (size_t)pad : 1u, ' ') + texts[i];
    }
    return l;
}

void shell_head(const char *layout)
{
    fio::write(kDoc, "(1X,'Schale',I3,': ',A)", {g.shellNumber, fio::text(g.shellName, 20)});
    fio::write_line(kDoc, layout);
}

// Global displacements (U along z, W along r, rotation) of equation base eq.
void global_disp(const double *v, int32_t eq, double d[3])
{
    // Equation numbers count from 1: base 7 reads v[6], v[7] and v[8]. A base of 0 or less yields
    // zeros instead of an access before the array.
    for (int j = 0; j < 3; ++j) d[j] = eq > 0 ? v[eq - 1 + j] : 0.0;
}

} // namespace

int32_t &Scratch_Line_Count()
{
    static int32_t lines = 0;
    return lines;
}

// Names over 20 characters are cut, shorter ones padded; a null name leaves the field blank.
void Ergebnis_Set_Shell(int32_t number, const char *name)
{
    g.shellNumber = number;
    std::memset(g.shellName, ' ', sizeof g.shellName);
    if (name) {
        size_t n = std::strlen(name);
        std::memcpy(g.shellName, name, n < 20 ? n : 20);
    }
}

void Ergebnis_Reset()
{
    g = ErgebnisState();
    Scratch_Line_Count() = 0;
}

void ERGDRU(int32_t &kind)
{
    // Without rows not even a heading appears, so a shell without elements leaves no trace in the
    // document.
    if (Scratch_Line_Count() < 1)
        return;
    fio::rewind(kScratch);
    fio::write_line(kDoc, "");
    fio::write_line(kDoc, "");
    fio::write_line(kDoc, "#SHOWTABLE");
    fio::write_line(kDoc, " 1 0 0");
    if (kind == 1) {
        fio::write_line(kDoc, " Auflagerreaktionen");
        fio::write_line(kDoc, " 1 1 -1  -1  -1  -1  -1");
        fio::write_line(kDoc, " Knonr     Kraft-Z     Kraft-R      Moment");
        fio::write_line(kDoc, " -         kN/m        kN/m        kNm/m");
    } else if (kind == 2) {
        shell_head(" 2 1 -1  -1");
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // "e" would otherwise become part of it.
        fio::write_line(kDoc, " Schalenschnittgr\x94\xE1" "en (gemittelt)");
        const std::vector<int> w = {8, 12, 12, 12, 12, 12, 12};
        fio::write_line(kDoc, columns(w, {"s", "nl", "ml", "nm", "mm", "ql", "qm"}));
        fio::write_line(kDoc, columns(w, {"m", "kN/m", "kNm/m", "kN/m", "kNm/m", "kN/m", "kN/m"}));
    } else {
        shell_head(" 2 1 -1  -1");
        fio::write_line(kDoc, " Verformungen");
        fio::write_line(kDoc, columns({24, 24, 32}, {"global", "lokal", "Bodenpressungen"}));
        const std::vector<int> w = {8, 8, 8, 8, 8, 8, 8, 8};
        fio::write_line(kDoc, columns(w, {"s", "U", "W", "u", "w", "phi", "\xE5-u", "\xE5-w"}));
        fio::write_line(kDoc, columns(w, {"m", "mm", "mm", "mm", "mm", "prom.", "kN/m^2", "kN/m^2"}));
    }
    std::string line;
    while (fio::read_line(kScratch, line) == 0) {
        // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased; it is then written as a single blank.
        line.erase(line.find_last_not_of(' ') + 1);
        fio::write_line(kDoc, line.empty() ? std::string(" ") : line);
    }
    fio::write_line(kDoc, "#END_OF_TEXT");
    fio::rewind(kScratch);
    Scratch_Line_Count() = 0;
}

void ERGALT()
{
    const int32_t neq = GLOB(3);
    const double *S = WA_RP(FELD(25));
    const double *V = WA_RP(FELD(28));

    // 1.-2. Support reactions, when the system has supports.
    fio::rewind(kScratch);
    Scratch_Line_Count() = 0;
    if (S[neq] >= 0.0) {
        const int32_t nn = Xtr_Node_Count();
        // Sorted by the renumbered node index, while the rows show the number from
        // Xtr_Node_Number.
        std::vector<int32_t> order((size_t)nn);
        for (int32_t p = 0; p < nn; ++p) order[(size_t)p] = p;
        std::sort(order.begin(), order.end(),
                  [](int32_t a, int32_t b) { return Xtr_Node_New(a) < Xtr_Node_New(b); });
        for (int32_t p : order) {
            if (Xtr_Node_Support(p, 0) == 0.0 && Xtr_Node_Support(p, 1) == 0.0 && Xtr_Node_Support(p, 2) == 0.0)
                continue;
            // At r = 2 the ring measures 12.566, so a residual of 100 prints as 7.958.
            const double ring = 2.0 * kPi * Xtr_Node_R(p);
            const double f = ring != 0.0 ? 1.0 / ring : 0.0;
            scratch("(1X,I4,1X,4F12.3)", {Xtr_Node_Number(p), Xtr_Node_Residual(p, 0) * f,
                                           Xtr_Node_Residual(p, 1) * f, Xtr_Node_Residual(p, 2) * f});
        }
        int32_t kind = 1;
        ERGDRU(kind);
    }

    const int32_t shells = Xtr_Shell_Count();
    // 3. Section values per shell, 4. deformations and soil pressures.
    for (int32_t table = 2; table <= 3; ++table) {
        for (int32_t pos = 1; pos <= shells; ++pos) {
            const XtrShell sh = Xtr_Shell(pos);
            fio::rewind(kScratch);
            Scratch_Line_Count() = 0;
            Ergebnis_Set_Shell(sh.number, nullptr);
            // Copied as a fixed field after the null name above has blanked it, so no terminator
            // is needed in sh.name.
            std::memcpy(g.shellName, sh.name, 20);
            double s = 0.0;
            for (int32_t e = sh.first; sh.elements() > 0 && e <= sh.last; ++e) {
                const double *w = Xtr_Read_Element(e);
                if (table == 2) {
                    // Progress mark at the element's start point, as the
                    // result evaluation sets it.
                    float r = (float)w[kElGeometry], z = (float)w[kElGeometry - 1];
                    int32_t symbol = 2;
                    DRSYMB(r, z, symbol);
                }
                for (int end = 0; end < 2; ++end) {
                    // End a is printed for the first element only, since later elements start
                    // where the previous one ended. Two elements of length 0.5 give three rows at
                    // s = 0, 0.5 and 1.0; an inner row shows the values stored for end b of the
                    // element before it.
                    if (end == 0 && e != sh.first)
                        continue;
                    if (end == 1)
                        s += w[kElLength - 1];
                    if (table == 2) {
                        const double *q = w + (end == 0 ? kElSectionA : kElSectionB) - 1;
                        scratch("(1X,F7.3,10F12.3)", {s, q[0], q[1], q[2], q[3], q[4], q[5]});
                        continue;
                    }
                    double d[3];
                    global_disp(V, ElRec_Int(w, kElIntEquations + 3 * end), d);
                    const double len = w[kElDirLength - 1];
                    // A shell direction of zero length falls back to the z axis, avoiding a
                    // division by zero. With dz = 3, dr = 4, length 5 and d = (1, 0.5), c = 0.6
                    // and sn = 0.8 give u = 1.0 and wl = -0.5.
                    const double c = len != 0.0 ? w[kElDirDz - 1] / len : 1.0;
                    const double sn = len != 0.0 ? w[kElDirDr - 1] / len : 0.0;
                    const double u = d[0] * c + d[1] * sn, wl = d[1] * c - d[0] * sn;
                    // Only the printed displacements are scaled by 1000; the pressures need the
                    // unscaled values. A modulus of 10000 and u = 0.002 m give 20 kN/m^2.
                    scratch("(1X,F7.3,5F8.3,2F8.2)",
                            {s, 1000.0 * d[0], 1000.0 * d[1], 1000.0 * u, 1000.0 * wl, 1000.0 * d[2],
                             w[kElKu - 1] * u, w[kElKw - 1] * wl});
                }
            }
            ERGDRU(table);
        }
    }
}

void Axis_Support_Forces(int32_t lf)
{
    const int32_t neq = GLOB(3);
    if (!(WA_R(FELD(25) + neq) >= 0.0))
        return;
    const int32_t nn = Xtr_Node_Count();
    std::vector<std::string> rows;
    int32_t index = lf;
    const int number = Get_LoadCase_Number(index);
    for (int32_t p = 0; p < nn; ++p) {
        // Only nodes exactly on the axis with a support in z qualify, the ones whose reaction
        // ERGALT prints as 0.
        if (Xtr_Node_R(p) != 0.0 || Xtr_Node_Support(p, 0) == 0.0)
            continue;
        // The residual K*v - p of the node's z equation: the whole force of
        // the support on the structure, upward positive.
        const double f = Xtr_Node_Residual(p, 0);
        const int node = Xtr_Node_Number(p);
        char line[80];
        std::snprintf(line, sizeof line, " %4d %12.3f", node, f);
        rows.push_back(line);
        // Half a unit of the third decimal: a smaller force prints as 0.000, so its row stays in
        // the table but no warning is raised.
        if (!(std::fabs(f) >= 0.0005))
            continue;
        int code = -kWarnAxisSupportForce;
        FEHLE(code);
        int v[3] = {-kWarnAxisSupportForce, node, number};
        FEHREC_3I7(v, 3);
        char text[400];
        int n = std::snprintf(text, sizeof text,
                              "Lastfall %d: Knoten %d liegt auf der Achse (r = 0): sein Lager nimmt die ganze Kraft "
                              "Fz = %.3f kN auf (%s auf das Tragwerk); die Auflagerkräfte je m Ring zeigen dort 0.",
                              number, node, f, f > 0.0 ? "nach oben" : "nach unten");
        if (n < 0)
            n = 0;
        // snprintf returns the length the full text would have had, so a cut text must be limited
        // to the 399 characters really stored.
        if (n >= (int)sizeof text)
            n = (int)sizeof text - 1;
        FEHTXT(text, n);
    }
    if (rows.empty())
        return;
    const int unit = Core().unit_doc > 0 ? Core().unit_doc : kDoc;
    fio::write_line(unit, "");
    fio::write_line(unit, "");
    fio::write_line(unit, "#SHOWTABLE");
    fio::write_line(unit, " 1 0 0");
    fio::write_line(unit, " Auflagerkr\x84" "fte auf der Achse (r = 0), ganze Kraft auf das Tragwerk");
    fio::write_line(unit, " 1 1 -1  -1");
    fio::write_line(unit, " Knonr     Kraft-Z");
    fio::write_line(unit, " -         kN");
    for (const std::string &r : rows)
        fio::write_line(unit, r);
    fio::write_line(unit, "#END_OF_TEXT");
}
