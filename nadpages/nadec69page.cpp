// The EN 1996 and EN 1999 pages and prints: masonry partial factors, and the
// aluminium partial factors of members and connections with the constant C.
#include "nadpages/nadec69page.h"

#include "forms/scrollarea.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"
#include "nad/nadregistry.h"
#include "nadpages/nadpage.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// Builds and prints the parameter pages for masonry and aluminium. Each of the two has its own
// shared page state, whose row flags are recomputed at the start of both the page and the print,
// so neither depends on the other having run. The page functions then clear the area, add rows
// from top to bottom with the helper below and show the result; their fields receive pointers into
// the block passed in. The print functions take the active block and write the same groups of
// values as text, under the same flags.
NADPageState& ec6() { return NAD_Page_State(NAD_PAGE_EC6); }
NADPageState& ec9() { return NAD_Page_State(NAD_PAGE_EC9); }

// Texts and fields of form A pages.
struct Rows {
    // The struct is initialised by position as {s, area}, so the order of these two members
    // matters.
    NADPageState& s;
    int a;
    int row(int y, int h, const char* clause, const char* explanation = nullptr)
    {
        // One call takes one font for all its columns. The explanation is therefore added by a
        // second call in the small font, at the same line and with height 0, and the next line is
        // taken from the first call.
        int next = Add_NAD_Page_Row(NAD_ROW_A, s, a, y, h, clause, nullptr, nullptr, s.font_normal);
        if (explanation) Add_NAD_Page_Row(NAD_ROW_A, s, a, y, 0, nullptr, nullptr, explanation, s.font_small);
        return next;
    }
    void text(int x, int y, const char* t, bool small = false)
    {
        Add_Text_to_Scroll_Area(a, x, y, t, small ? s.font_small : s.font_normal, BLACK_CI, 0);
    }
    void field(int x, int y, double* v) { Add_Float_to_Scroll_Area(a, x, y, v, "%5.2f", s.font_normal, BLACK_CI, &s.editable); }
    // A gamma row of the EC9 page: the symbol at 67, its index at 75.
    int gamma(int y, const char* index, double* v, const char* explanation)
    {
        // Places symbol, index and value on line y, then adds the row and returns its next line,
        // so that calls can be chained through y. The index sits two pixels lower, like a
        // subscript.
        text(67, y, "└");
        text(75, y + 2, index, true);
        field(136, y, v);
        return row(y, 18, nullptr, explanation);
    }
};

}  // namespace

void Set_NAD_EC6_Row_Flags()
{
    int32_t* f = ec6().flags;
    // Clears the whole flag array, as the branches below set just the first two entries and old
    // values would otherwise remain.
    for (int i = 0; i < NAD_PAGE_FLAGS; ++i) f[i] = 0;
    Scan_Application_Registry();
    const int app = Find_Current_Application();
    // The registry filter counts when a current application was found and the filter mode is on;
    // otherwise the defaults below apply.
    if (app != 0 && App_NAD_Filter_Mode()) {
        f[0] = NAD_Row_Visible(6, 0);
        f[1] = NAD_Row_Visible(6, 1);
        return;
    }
    f[0] = 1;
    // By default the accidental and seismic situations are shown for applications 94 and 100
    // alone.
    f[1] = app == 94 || app == 100 ? 1 : 0;
}

void Set_NAD_EC9_Row_Flags()
{
    int32_t* f = ec9().flags;
    for (int i = 0; i < NAD_PAGE_FLAGS; ++i) f[i] = 0;
    int app = 0;
    // Without registry settings all three groups are shown. app is required by the call but has no
    // influence here.
    if (!NAD_Page_Registry_Flags(9, f, 3, &app))
        for (int k = 0; k < 3; ++k) f[k] = 1;
}

void Edit_NAD_EC6_Page(int area, NAD_EC6* block, int editable)
{
    NADPageState& s = ec6();
    Set_NAD_EC6_Row_Flags();
    NAD_Page_Begin(s, editable);
    Clear_Scroll_Area(area);
    // A null block leaves the cleared area empty, but it is still shown.
    if (block) {
        Rows r{s, area};
        int y = Add_NAD_Section_Heading(NAD_ROW_A, s, area, 20, "EN 1996-1-1 (Eurocode 6)", &s.expanded[0], 19);
        // The heading is added before this test, so a collapsed section can be opened again.
        if (s.expanded[0] && s.flags[0]) {
            r.row(y, 23, "2.4.3");
            r.text(206, y - 5, "Materialsicherheitsbeiwerte", true);
            r.text(206, y + 6, "im Grenzzustand der Tragfähigkeit", true);
            y = r.row(y + 23, 24, "(1)");
            // y has already moved past the row of height 24, so the negative offsets lead back
            // into it.
            r.text(127, y - 24, "└");
            r.text(135, y - 22, "M", true);
            r.text(206, y - 18, "Bemessungssituation:", true);
            Add_Line_to_Scroll_Area(area, 67, y - 17, 186, y - 17, s.line);
            static const char* const kSituations[3] = {"ständig und vorübergehend", "außergewöhnlich", "Erdbeben"};
            // gamma_m[0] to [2] are the persistent, accidental and seismic situations. Without
            // flag 1 the loop stops after the first.
            for (int i = 0; i < (s.flags[1] ? 3 : 1); ++i) {
                r.field(106, y, &block->gamma_m[i]);
                y = r.row(y, 18, nullptr, kSituations[i]);
            }
            y = r.row(y, 7, nullptr);
            r.text(206, y - 5, "Materialsicherheitsbeiwert", true);
            r.text(206, y + 6, "im Grenzzustand der Gebrauchstaugl.", true);
            // gamma_m[3] is the serviceability factor and is shown regardless of flag 1.
            r.field(106, y, &block->gamma_m[3]);
            y = r.row(y, 23, "2.4.4");
            r.row(y, 7, nullptr);
        }
    }
    Show_Scroll_Area(area);
}

void Edit_NAD_EC9_Page(int area, NAD_EC9* block, int editable)
{
    NADPageState& s = ec9();
    Set_NAD_EC9_Row_Flags();
    NAD_Page_Begin(s, editable);
    Clear_Scroll_Area(area);
    if (block) {
        const int32_t* k = s.flags;
        Rows r{s, area};
        r.row(24, 6, nullptr);
        Add_NAD_Page_Row(NAD_ROW_A, s, area, 30, 30, "Kapitel", "Parameter", "Erläuterung", s.font_heading);
        Add_Line_to_Scroll_Area(area, 4, 36, 382, 36, BLACK_CI);
        r.row(60, 23, "6.1.3", "Teilsicherheitsbeiwerte");
        // Line where clause 6.2 starts, 83 if the member factors are hidden. With them, two rows
        // of 18 lead from 105 to 141 and c becomes 144; the M2 row makes it 162. Everything below
        // is placed relative to c.
        int c = 83;
        if (k[0]) {
            r.row(83, 18, "(1)");
            r.text(206, 78, "Teilsicherheitsbeiwerte für", true);
            r.text(206, 89, "Querschnitte / Bauteile", true);
            int y = 105;
            y = r.gamma(y, "M0", &block->gamma_m0, "Querschnittsversagen");
            y = r.gamma(y, "M1", &block->gamma_m1, "Stabilitätsversagen");
            if (k[1]) y = r.gamma(y, "M2", &block->gamma_m2, "Bruchversagen infolge Zug");
            c = y + 3;
        }
        r.row(c, 23, "6.2", "Beanspruchbarkeit der Querschnitte");
        r.text(67, c + 23, "C");
        r.field(136, c + 23, &block->c);
        r.row(c + 23, 18, "(5)", "Konstante C, Gleichnung 6.15");
        // The connection factors need flag 0 as well as flag 2, and the print tests the same pair.
        if (k[0] && k[2]) {
            r.row(c + 41, 23, "8", "Bemessung von Anschlüssen");
            r.row(c + 64, 23, "8.1.1", "Einführung");
            r.row(c + 87, 18, "(2)", "Teilsicherheitsbeiwerte für");
            r.text(206, c + 99, "Anschlüsse", true);
            int y = c + 109;
            y = r.gamma(y, "Mp", &block->gamma_mp, "Bolzenverbindungen");
            y = r.gamma(y, "Mw", &block->gamma_mw, "Schweißverbindungen");
            y = r.gamma(y, "Ms,ser", &block->gamma_ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
            y = r.gamma(y, "Ms,ult", &block->gamma_ms_ult, "Gleitwiderstand im GZ d. Tragf.");
            y = r.gamma(y, "Ma", &block->gamma_ma, "Geklebte Verbindungen");
            r.gamma(y, "Mp,ser", &block->gamma_mp_ser, "Bolzen im GZ d. Gebrauchst.");
        }
    }
    Show_Scroll_Area(area);
}

void Print_NAD_EC6_Parameters(FILE* doc)
{
    if (!doc) return;
    const NAD_EC6* b = Get_Active_NAD_EC6();
    if (!b) return;
    Set_NAD_EC6_Row_Flags();
    const int32_t* m = ec6().flags;
    NAD_Print_Start(doc);
    NAD_Print_Title(doc, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    NAD_Print_Designation(doc, 22, 0);
    DAD_setMarginsCM(doc, 1, 0, 0);
    NAD_Print_Table_Begin(doc);
    if (m[0]) {
        Dad_Printf(doc, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n");
        Dad_Printf(doc, "                                            im Grenzzustand der Tragfähigkeit für die\n");
        // The value is left-aligned in five characters, so 1.5 is printed as "1.50" plus one blank
        // and the text behind it keeps its column.
        Dad_Printf(doc, "              └╬\\M╬r = %-5.2lf                    - ständige und vorübergehende Bemessungssituation\n", b->gamma_m[0]);
        if (m[1]) {
            Dad_Printf(doc, "              └╬\\M╬r = %-5.2lf                    - außergewöhnliche Bemessungssituation\n", b->gamma_m[1]);
            Dad_Printf(doc, "              └╬\\M╬r = %-5.2lf                    - Erdbeben-Bemessungssituation\n", b->gamma_m[2]);
        }
        Dad_Printf(doc, " 2.4.4        └╬\\M╬r = %-5.2lf                    im Grenzzustand der Gebrauchstauglichkeit\n", b->gamma_m[3]);
    }
    // Stands outside the flag test because the table was opened outside it too; even an empty
    // table has to be closed.
    NAD_Print_Table_End(doc);
}

void Print_NAD_EC9_Parameters(FILE* doc)
{
    if (!doc) return;
    const NAD_EC9* b = Get_Active_NAD_EC9();
    if (!b) return;
    Set_NAD_EC9_Row_Flags();
    const int32_t* k = ec9().flags;
    NAD_Print_Start(doc);
    NAD_Print_Designation(doc, 29, 0);
    NAD_Print_Table_Begin(doc);
    if (k[0]) {
        Dad_Printf(doc, " 6.1.3(1)     Teilsicherheitsbeiwerte für   Querschnitte / Bauteile \n");
        NAD_Print_Gamma_Line(doc, "M0", b->gamma_m0, "Querschnittsversagen");
        NAD_Print_Gamma_Line(doc, "M1", b->gamma_m1, "Stabilitätsversagen");
        if (k[1]) NAD_Print_Gamma_Line(doc, "M2", b->gamma_m2, "Bruchversagen infolge Zug");
    }
    // The constant C does not depend on a flag, so the table has content even if all groups are
    // hidden.
    Dad_Printf(doc, " 6.2.1(5)     Beanspruchbark. d. Querschn.\n");
    // %-7.7s both pads and cuts the symbol to seven characters, which keeps the equals sign in one
    // column.
    Dad_Printf(doc, "              %-7.7s = %-5.2lf               %-40s\n", "C", b->c, "Konstante, ANMERKUNG 2");
    if (k[0] && k[2]) {
        Dad_Printf(doc, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n");
        NAD_Print_Gamma_Line(doc, "Mp", b->gamma_mp, "Bolzenverbindungen");
        NAD_Print_Gamma_Line(doc, "Mw", b->gamma_mw, "Schweißverbindungen");
        NAD_Print_Gamma_Line(doc, "Ms,ser", b->gamma_ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
        NAD_Print_Gamma_Line(doc, "Ms,ult", b->gamma_ms_ult, "Gleitwiderstand im GZ d. Tragf.");
        NAD_Print_Gamma_Line(doc, "Ma", b->gamma_ma, "Geklebte Verbindungen");
        NAD_Print_Gamma_Line(doc, "Mp,ser", b->gamma_mp_ser, "Bolzen im GZ d. Gebrauchst.");
    }
    Dad_Printf(doc, "\n#END_OF_TEXT\n");
}
