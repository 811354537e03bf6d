// The EN 1993 page and print: imperfections, partial factors and lateral-
// torsional buckling of EN 1993-1-1, the fire factor of EN 1993-1-2, the
// connection factors of EN 1993-1-8, shear lag and eta of EN 1993-1-5, the
// fatigue factors of EN 1993-1-9 and the crane-runway factor of EN 1993-6.
#include "nadpages/nadec3page.h"

#include <cstring>

#include "forms/scrollarea.h"
#include "nad/nadec3.h"
#include "nad/nadrecord.h"
#include "nadpages/nadpage.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// Both page states are reached through these accessors, and no function keeps a copy. state1 holds
// the row flags that the print functions read through flags(), while state8 gets its own copy of
// the same flags for the second half of the page.
NADPageState& state1() { return NAD_Page_State(NAD_PAGE_EC3_1); }
NADPageState& state8() { return NAD_Page_State(NAD_PAGE_EC3_8); }
const int32_t* flags() { return state1().flags; }

// Texts of a page; explanation lines 12 pixels apart in the small font.
class Ec3Rows {
public:
    Ec3Rows(NADPageState& state, int area, NADRowForm form) : s(state), a(area), f(form) {}

    // The clause and up to two explanation lines share one row. Only the first call carries the
    // height h, and its result is the next y. The explanation calls pass height 0 and their
    // results are dropped, so a second line at y + 12 does not lengthen the row. Symbols and
    // fields belonging to the row must therefore be placed with the old y, before the caller
    // overwrites it with the result.
    int row(int y, int h, const char* clause, const char* e1 = nullptr, const char* e2 = nullptr)
    {
        int next = Add_NAD_Page_Row(f, s, a, y, h, clause, nullptr, nullptr, s.font_normal);
        if (e1) Add_NAD_Page_Row(f, s, a, y, 0, nullptr, nullptr, e1, s.font_small);
        if (e2) Add_NAD_Page_Row(f, s, a, y + 12, 0, nullptr, nullptr, e2, s.font_small);
        return next;
    }
    // A negative colour selects black, so callers name a colour only when they need another one,
    // as the greyed index of k does.
    void text(int x, int y, const char* t, bool small = false, int colour = -1)
    {
        Add_Text_to_Scroll_Area(a, x, y, t, small ? s.font_small : s.font_normal, colour < 0 ? BLACK_CI : colour, 0);
    }
    // A symbol at x with its index at ix, 2 pixels lower in the small font.
    void symbol(int x, int ix, int y, const char* sym, const char* index)
    {
        text(x, y, sym);
        if (index) text(ix, y + 2, index, true);
    }
    // The scroll area is given the addresses of the value and of its enable flag, not their
    // contents. Without a flag of its own, a field follows the page-wide s.editable.
    void field(int x, int y, double* v, const char* format = "%5.2f", int32_t* enable = nullptr)
    {
        Add_Float_to_Scroll_Area(a, x, y, v, format, s.font_normal, BLACK_CI, enable ? enable : &s.editable);
    }
    // A gamma row: the symbol with its index at x 67/75 and the field at 136.
    int gamma(int y, const char* index, double* v, const char* explanation)
    {
        symbol(67, 75, y, "└", index);
        field(136, y, v);
        return row(y, 18, nullptr, explanation);
    }

    NADPageState& s;
    int a;
    NADRowForm f;
};

// Every group starts at the current y and moves it on, so skipped groups leave no gap. y is a
// reference because the total height depends on the flags, and the caller continues below the last
// row from it. A field has to be added before the row call that advances y.
void ec3_1_groups(Ec3Rows& r, int& y, NAD_EC3_1* p, int grey)
{
    NADPageState& s = r.s;
    const int32_t* k = s.flags;
    if (k[10]) {
        static const char* const kCurves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c",
                                               "Knicklinie d"};
        y = r.row(y, 23, "5.3.2", "Imperfektionen für die", "Tragwerksberechnung");
        r.text(67, y, " elastisch   plastisch");
        y = r.row(y, 18, "(3)b)", "eingeprägte Vorkrümmung von", "Bauteilen");
        // The blanks inside the text leave room for the index 0, which symbol draws separately 8
        // pixels to the right and 2 pixels lower.
        r.symbol(87, 95, y, "e  /L", "0");
        r.symbol(146, 154, y, "e  /L", "0");
        y = r.row(y, 18, nullptr);
        for (int i = 0; i < 5; ++i) {
            // The arrays hold the denominators, not the ratios: a stored 250 is shown as 1/250.
            // Index i follows the order of kCurves, a0 to d, and the print uses the same order.
            r.field(76, y, &p->e0_elastic[i], "1/%-3.0f");
            r.field(136, y, &p->e0_plastic[i], "1/%-3.0f");
            y = r.row(y, 18, nullptr, kCurves[i]);
        }
    }
    // The heading is shared by the partial factors and the buckling group, so it appears once if
    // either of them is present.
    if (k[0] || k[5]) y = r.row(y, 23, "6.1", "Allgemeines");
    if (k[0]) {
        // The caption for the persistent and transient situation is left out when flag 2 is set;
        // the printed table makes the same distinction.
        if (!k[2]) {
            r.text(67, y, "ständige und vorüber-", true);
            r.text(67, y + 12, "gehende Situation", true);
        }
        y = r.row(y, 18, "(1)", "Teilsicherheitsbeiwerte für", "Baustahl");
        y = r.gamma(y, "M0", &p->gamma_m0, "Querschnittsversagen");
        y = r.gamma(y, "M1", &p->gamma_m1, "Stabilitätsversagen");
        if (k[1]) {
            y = r.gamma(y, "M2", &p->gamma_m2, "Bruchversagen infolge Zug");
            if (k[2]) {
                // The explanation of M2 continues on two further rows without clause or field, 18
                // pixels each, instead of using the second small line at y + 12.
                y = r.row(y, 18, nullptr, "Beanspruchbarkeit von Schraube,");
                y = r.row(y, 18, nullptr, "Schweißnaht, Blech auf Lochleibung");
            }
        }
        // The accidental factors are nested under flag 0, so flag 4 alone shows nothing. M2 again
        // depends on flag 1: an application with flags 0 and 4 gets only M0 and M1 in both
        // situations.
        if (k[4]) {
            r.text(67, y, "außergewöhnliche", true);
            r.text(67, y + 12, "Situation", true);
            y = r.row(y, 18, nullptr);
            y = r.gamma(y, "M0", &p->gamma_m0_acc, "Querschnittsversagen");
            y = r.gamma(y, "M1", &p->gamma_m1_acc, "Stabilitätsversagen");
            if (k[1]) y = r.gamma(y, "M2", &p->gamma_m2_acc, "Bruchversagen infolge Zug");
        }
    }
    if (k[5]) {
        y = r.row(y, 18, "6.3.2.2", "Biegedrillknicken");
        Add_Checkbox_to_Scroll_Area(r.a, 62, y, "", s.font_normal, BLACK_CI, &p->f_chi_lt, &s.editable);
        r.text(75, y, "Faktor f zur Modifizierung", true);
        r.text(75, y + 12, "von ╝      ansetzen", true);
        // The index goes into the gap left in the line above it: that line is at y + 12, and 2
        // pixels lower gives y + 14.
        r.text(103, y + 14, "LT", true);
        y = r.row(y, 23, "(2)", "Allgemeiner Fall");

        y = r.row(y, 18, "6.3.2.3", "Biegedrillknicken gewalzter oder", "gleichartig geschweißter Querschnitte");
        r.symbol(67, 75, y, "┼", "LT,0");
        r.field(136, y, &p->lambda_lt0);
        y = r.row(y, 18, "(1)", "Schlankheitsgrad Gl. (6.57)");
        r.symbol(67, 75, y, "╗", nullptr);
        r.field(136, y, &p->beta);
        y = r.row(y, 18, nullptr, "Korrekturfaktor Gl. (6.57)");
        Add_Checkbox_to_Scroll_Area(r.a, 67, y, "Faktor f vorgeben", s.font_normal, BLACK_CI, &p->f_given,
                                    &s.editable);
        y = r.row(y, 18, "(2)");
        // f while it is given; the kc choice and kc while it is not.
        s.enables[0] = s.editable && p->f_given;
        s.enables[1] = s.editable && !p->f_given;
        s.enables[2] = s.editable && !p->f_given && p->kc_source == 0;
        r.symbol(67, 75, y, "f", nullptr);
        r.field(136, y, &p->f, "%5.3f", &s.enables[0]);
        y = r.row(y, 18, nullptr, "Abminderungsfaktor ╝");
        // y has already moved on by 18 here, so y - 16 is 2 pixels below the row just added, the
        // usual offset of an index. The leading blanks push LT behind the symbol at the end of the
        // explanation.
        r.text(206, y - 16, "                                    LT", true);
        // The two buttons share kc_source: 1 takes kc from the table, 0 uses the entered value.
        // The print tests for the same 1.
        Add_Radio_to_Scroll_Area(r.a, 67, y, "aus Tabelle 6.6", s.font_normal, BLACK_CI, 1, &p->kc_source,
                                 &s.enables[1]);
        Add_Radio_to_Scroll_Area(r.a, 67, y + 18, "k   vorgeben", s.font_normal, BLACK_CI, 0, &p->kc_source,
                                 &s.enables[1]);
        // The index of k is a separate text and does not follow the enable flag of its radio
        // button, so its colour is chosen here to match.
        r.text(75, y + 20, "c", true, s.enables[1] ? BLACK_CI : grey);
        y = r.row(y, 36, "(2)", "Abminderungsfaktor ╝", "Korrekturbeiwert k");
        r.symbol(67, 75, y, "k", "c");
        r.field(136, y, &p->kc, "%5.3f", &s.enables[2]);
        y = r.row(y, 18, nullptr);
    }
}

// One section of the EC3-8 part: heading, rows when expanded, the next y.
template <class Rows>
int section(Ec3Rows& r, int y, const char* title, int32_t* expanded, int advance, Rows rows)
{
    // The heading is added in either state, since it carries the expanded switch; a collapsed
    // section takes 30 pixels. When expanded, the rows start at the y returned by the heading, but
    // the section height is the fixed advance, not what the rows used. Adding a row to a section
    // therefore means raising its advance too. The fatigue rows, for example, take 23 + 25 + 18 +
    // 18 = 84 of 174 pixels.
    int first = Add_NAD_Section_Heading(r.f, r.s, r.a, y, title, expanded, 24);
    if (!*expanded) return y + 30;
    rows(first);
    return y + advance;
}

// Designation (with the annex name), and the head of the value table.
void table_head(FILE* doc, int norm)
{
    NAD_Print_Designation(doc, norm, 1);
    NAD_Print_Table_Begin(doc);
}

}  // namespace

// Flags are rebuilt from zero on each call, so nothing remains from an earlier application. The
// registry is asked first, and the built-in table is used only when it reports no result. Page and
// print functions call this before they read a flag, which keeps both in step with the current
// application.
void Set_NAD_EC3_Row_Flags()
{
    int32_t* f = state1().flags;
    for (int i = 0; i < NAD_PAGE_FLAGS; ++i) f[i] = 0;
    int app = 0;
    if (!NAD_Page_Registry_Flags(3, f, NAD_EC3_ROW_FLAGS, &app)) {
        // Each list ends at -1, so five places hold at most four flags. An application number not
        // listed adds no flags. Number 154, for instance, sets 0, 1, 2 and 6, which gives the
        // steel factors and the EN 1993-1-5 section but not the connection section, which also
        // needs flag 3. Flags 7 to 10 do not occur in the table.
        static const struct {
            int app;
            int flags[5];
        } kTable[] = {{150, {0, 1, 2, 3, -1}}, {151, {0, 1, 4, 5, -1}}, {152, {0, 1, 2, -1}},
                      {153, {0, 1, 2, -1}},    {154, {0, 1, 2, 6, -1}}, {34, {0, 4, -1}},
                      {242, {0, 4, -1}}};
        for (const auto& e : kTable)
            if (e.app == app)
                for (const int* k = e.flags; *k >= 0; ++k) f[*k] = 1;
    }
    // The second page state gets the finished flags, so this copy has to come after both the
    // registry and the table.
    std::memcpy(state8().flags, f, sizeof state8().flags);
}

// Adds the sections from *y downwards and stores the y below them for the next caller. With a null
// y or part nothing is added and *y stays as it was. The flags are set first because they decide
// which rows appear.
void Add_NAD_EC3_1_Sections(int area, int* y, NAD_EC3_1* part, int editable)
{
    if (!y || !part) return;
    Set_NAD_EC3_Row_Flags();
    NADPageState& s = state1();
    NAD_Page_Begin(s, editable);
    const int grey = Nearest_RGB_Color(192, 192, 192);
    Ec3Rows r(s, area, NAD_ROW_C);
    int h = *y;
    int g = Add_NAD_Section_Heading(NAD_ROW_C, s, area, h, "EN 1993-1-1 (Eurocode 3, Grundnorm)", &s.expanded[0], 24);
    if (s.expanded[0]) {
        ec3_1_groups(r, g, part, grey);
        // The rows vary with the flags, so the next section starts 30 pixels below the y that
        // ec3_1_groups reached, not at a fixed distance.
        h = g + 30;
    } else {
        h += 30;
    }
    if (s.flags[9]) {
        Add_NAD_Section_Heading(NAD_ROW_C, s, area, h, "EN 1993-1-2 (Eurocode 3, Brandfall)", &s.expanded[1], 19);
        if (s.expanded[1]) {
            // The fire rows use fixed offsets from h instead of the y returned by the heading.
            // They end at h + 60 + 18 + 18 = h + 96, and the usual gap of 30 gives the 126 added
            // below. Symbol and field share h + 78 with the clause row that follows them.
            r.row(h + 60, 18, "2.3", "Mechanisches Verhalten");
            r.symbol(67, 75, h + 78, "└", "M,fi");
            r.field(136, h + 78, &part->gamma_m_fi);
            r.row(h + 78, 18, "(1)", "Materialsicherheit (Brandfall)");
            h += 126;
        } else {
            h += 30;
        }
    }
    *y = h;
}

// Works on the second page state, with its own expanded switches, and continues at the *y left by
// the first part. Each section is tied to its flags and passes its end y on through h, so an
// absent section takes no space.
void Add_NAD_EC3_8_Sections(int area, int* y, NAD_EC3_8* part, int editable)
{
    if (!y || !part) return;
    Set_NAD_EC3_Row_Flags();
    NADPageState& s = state8();
    NAD_Page_Begin(s, editable);
    const int32_t* k = s.flags;
    Ec3Rows r(s, area, NAD_ROW_B);
    int h = *y;
    if (k[0] && k[2] && k[3])
        h = section(r, h, "EN 1993-1-8 (Eurocode 3, Anschlüsse)", &s.expanded[0], 269, [&](int g) {
            g = r.row(g, 23, "2.2", "Allgemeine Anforderungen");
            g = r.row(g, 18, "(2)", "Teilsicherheitsbeiwerte für", "Anschlüsse");
            char m6[16];
            std::snprintf(m6, sizeof m6, "M%d,ser", 6);
            g = r.gamma(g, "M3", &part->gamma_m3, "Gleitfestigkeit (Kat.C, GZT)");
            g = r.gamma(g, "M3,ser", &part->gamma_m3_ser, "Gleitfestigkeit (Kat.B, GZG)");
            g = r.gamma(g, "M4", &part->gamma_m4, "Injektionsschrauben");
            g = r.gamma(g, m6, &part->gamma_m6_ser, "Bolzen (GZG)");
            g = r.gamma(g, "M7", &part->gamma_m7, "Vorspannung hochfester Schrauben");
            g = r.gamma(g, "M5", &part->gamma_m5, "Hohlprofile in Fachwerken");
            g = r.gamma(g, "Mu", &part->gamma_mu, "Verankerung");
            r.row(g, 7, nullptr);
        });
    if (k[6])
        h = section(r, h, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &s.expanded[1], 174, [&](int g) {
            g = r.row(g, 18, "3.3", "Schubverzerrungen");
            r.text(67, g, "Anmerk.");
            // The buttons store the note number itself, 2 or 3, in shear_lag_note, and the print
            // writes that number out unchanged.
            Add_Radio_to_Scroll_Area(area, 142, g, "2", s.font_normal, BLACK_CI, 2, &part->shear_lag_note,
                                     &s.editable);
            Add_Radio_to_Scroll_Area(area, 182, g, "3", s.font_normal, BLACK_CI, 3, &part->shear_lag_note,
                                     &s.editable);
            g = r.row(g, 30, "(1)", "Anmerkungen");
            g = r.row(g, 18, "5.1", "Schubbeulen");
            r.symbol(67, 75, g, "┴", nullptr);
            r.field(136, g, &part->eta);
            r.row(g, 18, "(2)", "Beiwert");
        });
    if (k[7])
        h = section(r, h, "EN 1993-1-9 (Eurocode 3, Ermüdung)", &s.expanded[2], 174, [&](int g) {
            g = r.row(g, 23, "3", "Bemessungskonzepte");
            r.text(67, g, "     Schadensfolgen       ", true);
            r.text(67, g + 12, "  niedrig             hoch", true);
            g = r.row(g, 25, "(7)", "Teilsicherheitsbeiwerte für", "die Ermüdungsfestigkeit");
            // gamma_mf is stored by column: 0 and 1 are the low consequence, 2 and 3 the high one,
            // with damage tolerance first in each pair. A screen row therefore shows the indices 0
            // and 2, then 1 and 3.
            r.field(67, g, &part->gamma_mf[0]);
            r.field(136, g, &part->gamma_mf[2]);
            // One symbol serves both rows: they lie 18 pixels apart, so g + 9 is halfway between
            // them.
            r.symbol(37, 45, g + 9, "└", "Mf");
            g = r.row(g, 18, nullptr, "Schadenstoleranz");
            r.field(67, g, &part->gamma_mf[1]);
            r.field(136, g, &part->gamma_mf[3]);
            r.row(g, 18, nullptr, "Versagen ohne Vorankündigung");
        });
    if (k[8])
        h = section(r, h, "EN 1993-6 (Eurocode 3, Kranbahnen)", &s.expanded[3], 126, [&](int g) {
            g = r.row(g, 18, "7.5", "Elastisches Verhalten");
            r.gamma(g, "M,ser", &part->gamma_m_ser, "Materialsicherheit (GZG)");
            // gamma passes no clause to its row, so the clause number is added as plain text. g
            // has not been advanced, which keeps it on the same line as the factor.
            r.text(10, g, "(1)");
        });
    *y = h;
}

// Rebuilds the whole area: clear, add both parts with one running y starting at 20, then show. A
// null block leaves an empty area that is still shown.
void Edit_NAD_EC3_Page(int area, NAD_EC3* block, int editable)
{
    int y = 20;
    Clear_Scroll_Area(area);
    if (block) {
        Add_NAD_EC3_1_Sections(area, &y, &block->part1, editable);
        Add_NAD_EC3_8_Sections(area, &y, &block->part8, editable);
    }
    Show_Scroll_Area(area);
}

// ---- Print ------------------------------------------------------------------------

void Print_NAD_EC3_Parameters(FILE* doc)
{
    if (!doc || !Get_Active_NAD_EC3()) return;
    DAD_setFlags(doc, 896);
    DAD_setMarginsCM(doc, 1, 0, 0);
    DAD_reserveSpaceCM(doc, 6.0);
    NAD_Print_Title(doc, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    Print_NAD_EC3_1_Table(doc);
    Print_NAD_EC3_8_Table(doc);
    Print_NAD_EC3_5_Table(doc);
    Print_NAD_EC3_9_Table(doc);
    Print_NAD_EC3_6_Table(doc);
}

// Prints the active annex, not a block passed in, with the same flag conditions as the page. The
// head is written before any flag is tested, and the fire factor gets a separate table after this
// one is closed.
void Print_NAD_EC3_1_Table(FILE* doc)
{
    const NAD_EC3* b = Get_Active_NAD_EC3();
    if (!doc || !b) return;
    Set_NAD_EC3_Row_Flags();
    const int32_t* k = flags();
    const NAD_EC3_1& p = b->part1;
    table_head(doc, 12);
    if (k[10]) {
        static const char* const kCurves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c",
                                               "Knicklinie d"};
        Dad_Printf(doc, " 5.3.2(3)b)   elastisch     plastisch       eingeprägte Vorkrümmung von Bauteilen\n");
        for (int i = 0; i < 5; ++i)
            Dad_Printf(doc, "              e╬\\0╬r/L = 1/%-3.0lf  e╬\\0╬r/L = 1/%-3.0lf    %-40s\n", p.e0_elastic[i],
                       p.e0_plastic[i], kCurves[i]);
    }
    if (k[0]) {
        if (k[2])
            Dad_Printf(doc, " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n");
        else
            Dad_Printf(doc, " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n");
        NAD_Print_Gamma_Line(doc, "M0", p.gamma_m0, "Querschnittsversagen");
        NAD_Print_Gamma_Line(doc, "M1", p.gamma_m1, "Stabilitätsversagen");
        if (k[1]) {
            NAD_Print_Gamma_Line(doc, "M2", p.gamma_m2, "Bruchversagen infolge Zug");
            if (k[2]) {
                Dad_Printf(doc, "                                            bzw. Beanspruchbarkeit von Schrauben,\n");
                Dad_Printf(doc, "                                            Schweißnähten, Blechen auf Lochleibung\n");
            }
        }
    }
    if (k[0] && k[4]) {
        Dad_Printf(doc, "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n");
        NAD_Print_Gamma_Line(doc, "M0", p.gamma_m0_acc, "Querschnittsversagen");
        NAD_Print_Gamma_Line(doc, "M1", p.gamma_m1_acc, "Stabilitätsversagen");
        if (k[1]) NAD_Print_Gamma_Line(doc, "M2", p.gamma_m2_acc, "Bruchversagen infolge Zug");
    }
    if (k[5]) {
        Dad_Printf(doc, " 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n");
        if (p.f_chi_lt)
            Dad_Printf(doc, "              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n");
        else
            Dad_Printf(doc, "              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n");
        Dad_Printf(doc, " 6.3.2.3(1)   ┼╬\\LT,0╬r = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n", p.lambda_lt0);
        Dad_Printf(doc, "              ╗ = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n", p.beta);
        // The order matches the enabling on the page: a given f wins, then the table, then the
        // entered kc. With f_given 0 and kc_source 0, a kc of 0.94 prints as 0.940; a kc still
        // stored while another choice applies is not printed.
        if (p.f_given)
            Dad_Printf(doc, " 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n", p.f);
        else if (p.kc_source == 1)
            Dad_Printf(doc, " 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n");
        else
            Dad_Printf(doc, " 6.3.2.3(2)   Beiwert k╬\\c╬r = %-5.3lf            Berechnung des Abminderungsfaktor ╝╬\\LT╬r\n", p.kc);
    }
    NAD_Print_Table_End(doc);
    // The fire table needs its own designation, so it opens a second table once the first has been
    // ended.
    if (k[9]) {
        table_head(doc, 31);
        Dad_Printf(doc, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n");
        NAD_Print_Gamma_Line(doc, "M,fi", p.gamma_m_fi, "mechanisches Versagen");
        NAD_Print_Table_End(doc);
    }
}

// The flags are refreshed and tested before the table head, so a return cannot leave a table open.
// The values come from part8, although the flags are read from the first page state; both states
// hold the same flags.
void Print_NAD_EC3_8_Table(FILE* doc)
{
    const NAD_EC3* b = Get_Active_NAD_EC3();
    if (!doc || !b) return;
    Set_NAD_EC3_Row_Flags();
    if (!flags()[0] || !flags()[3]) return;
    const NAD_EC3_8& p = b->part8;
    char m6[16];
    std::snprintf(m6, sizeof m6, "M%d,ser", 6);
    table_head(doc, 13);
    Dad_Printf(doc, " 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n");
    NAD_Print_Gamma_Line(doc, "M3", p.gamma_m3, "Gleitfestigkeit (Kat.C, GZT)");
    NAD_Print_Gamma_Line(doc, "M3,ser", p.gamma_m3_ser, "Gleitfestigkeit (Kat.B, GZG)");
    NAD_Print_Gamma_Line(doc, "M4", p.gamma_m4, "Injektionsschrauben");
    NAD_Print_Gamma_Line(doc, m6, p.gamma_m6_ser, "Bolzen (GZG)");
    NAD_Print_Gamma_Line(doc, "M7", p.gamma_m7, "Vorspannung hochfester Schrauben");
    NAD_Print_Gamma_Line(doc, "M5", p.gamma_m5, "Hohlprofile in Fachwerken");
    NAD_Print_Table_End(doc);
}

// Needs flag 6, like the section on the page, and returns before the head if it is not set.
void Print_NAD_EC3_5_Table(FILE* doc)
{
    const NAD_EC3* b = Get_Active_NAD_EC3();
    if (!doc || !b) return;
    Set_NAD_EC3_Row_Flags();
    if (!flags()[6]) return;
    table_head(doc, 24);
    Dad_Printf(doc, " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n",
               b->part8.shear_lag_note);
    Dad_Printf(doc, " 5.1(2)       ┴ = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n", b->part8.eta);
    NAD_Print_Table_End(doc);
}

void Print_NAD_EC3_9_Table(FILE* doc)
{
    const NAD_EC3* b = Get_Active_NAD_EC3();
    if (!doc || !b) return;
    Set_NAD_EC3_Row_Flags();
    if (!flags()[7]) return;
    // The pointer shortens the column-wise access: each printed line takes g[i] for low and g[i +
    // 2] for high consequence. The second value starts at column 29, below the word hoch.
    const double* g = b->part8.gamma_mf;
    table_head(doc, 26);
    Dad_Printf(doc, " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n");
    Dad_Printf(doc, "              niedrig        hoch           \n");
    Dad_Printf(doc, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Schadenstoleranz\n", g[0], g[2]);
    Dad_Printf(doc, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Versagen ohne Vorankündigung\n", g[1], g[3]);
    NAD_Print_Table_End(doc);
}

// Depends on flag 8 alone. The line is written directly because it holds clause, factor and
// explanation together, where the other tables give the clause a line of its own above the
// factors.
void Print_NAD_EC3_6_Table(FILE* doc)
{
    const NAD_EC3* b = Get_Active_NAD_EC3();
    if (!doc || !b) return;
    Set_NAD_EC3_Row_Flags();
    if (!flags()[8]) return;
    table_head(doc, 27);
    Dad_Printf(doc, " 7.5(1)       └╬\\M,ser╬r  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n", b->part8.gamma_m_ser);
    NAD_Print_Table_End(doc);
}
