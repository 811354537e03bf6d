// The EN 1995 page and print: material factors, modification and deformation
// factors, deflection limits, the crack factor, torsion, the third
// serviceability check, lateral-torsional buckling and the clause section
// with the switches of the German annex.
#include "nadpages/nadec5page.h"

#include "forms/scrollarea.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"
#include "nadpages/nadpage.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// Builds the timber page in a scroll area and prints the same kind of parameter block as text
// tables. Both paths first recompute the row flags in the shared page state, and these flags
// decide which sections appear. On the page the sections are stacked downwards: each picture
// section returns the line where the next one starts, and its expanded entry decides between full
// content and the heading bar alone. The page's fields are given pointers into the block passed
// in, so that block must stay alive while the page is shown; the print reads the active block
// instead.
NADPageState& state() { return NAD_Page_State(NAD_PAGE_EC5); }

// The block shown last (for the crack-factor callback), the page-local check
// box that mirrors the crack-factor mode and the enable flag of the kcr fields.
NAD_EC5* g_shown = nullptr;
// The check box works on an int32_t through its address, while the block stores the mode as 1 or
// 2. This variable bridges the two: clause_section() loads it from kcr_choice, and the change
// callback carries a click back to the block.
int32_t g_crack_box = 1;
// Computed in build() before the fields are added: 1 if the page is editable and kcr_choice is 1,
// otherwise 0.
int32_t g_kcr_enable = 0;

// Size of one sub-picture and its first pixel row in the common bitmap. No column is stored
// because each sub-picture starts at column 0.
struct SubPicture {
    int width, height, row;
};
// Sub-picture n is entry n - 1, so the order is part of the interface between picture() and
// Draw_EC5_Table_Picture(). Picture 3, for example, is entry 2 and covers the 60 rows 244 to 303.
// A new bitmap layout must be matched here.
const SubPicture kPictures[9] = {{368, 130, 0},   {368, 95, 142},  {368, 60, 244},  {368, 105, 310}, {368, 123, 418},
                                 {376, 157, 540}, {376, 129, 700}, {376, 112, 832}, {376, 109, 940}};

// Caption of spaces for the check box on picture 5: it gives the label a width without visible
// wording.
const char kBlanks35[] = "                                   ";

// Short-lived builder for one pass over the page. It hands the scroll area pointers into the block
// and the page state but none to its own members, so a temporary object is enough.
class Ec5Page {
public:
    // The block must not be null, since build() dereferences it at once; Edit_NAD_EC5_Page()
    // checks this before creating the object.
    Ec5Page(int area, NAD_EC5* block) : s(state()), a(area), b(block) {}
    void build();

private:
    // A reference, not a copy: the addresses of editable and expanded passed to the items must
    // point to the lasting page state, not to this temporary.
    NADPageState& s;
    int a;
    NAD_EC5* b;

    void text(int x, int y, const char* t, int font) { Add_Text_to_Scroll_Area(a, x, y, t, font, BLACK_CI, 0); }
    // Reserves a rectangle of the sub-picture's size and lets the draw callback fill it. n must be
    // 1 to 9, because the table is indexed here without a check.
    void picture(int n, int x, int y)
    {
        const SubPicture& p = kPictures[n - 1];
        // The picture number itself travels in the user pointer, so no storage has to be kept
        // alive for the callback, which casts it back to an integer.
        Add_Custom_Item_to_Scroll_Area(a, x, y, x + p.width, y + p.height,
                                       reinterpret_cast<void*>(static_cast<intptr_t>(n)), Draw_EC5_Table_Picture);
    }
    // Without an enable argument the field follows the page's editable state. The crack factors of
    // section 5 pass their own flag, because they also depend on the selected mode.
    void field(int x, int y, double* v, const char* format, int32_t* enable = nullptr)
    {
        Add_Float_to_Scroll_Area(a, x, y, v, format, s.font_normal, BLACK_CI, enable ? enable : &s.editable);
    }
    // Buttons with the same target form one choice, and value is the number the button stands for:
    // in section 5 the two buttons stand for kcr_choice 1 and 2.
    void radio(int x, int y, const char* t, int value, int32_t* target)
    {
        Add_Radio_to_Scroll_Area(a, x, y, t, s.font_normal, BLACK_CI, value, target, &s.editable);
    }
    // A clause row of form B at line y (height 18 unless given).
    void row(int y, const char* clause, const char* explanation, int h = 18)
    {
        // The symbol column is passed as null because callers place symbols and fields themselves
        // at fixed x positions. The returned next line is dropped, as the clause section works
        // with fixed offsets from its start.
        Add_NAD_Page_Row(NAD_ROW_B, s, a, y, h, clause, nullptr, explanation, s.font_normal);
    }
    // A switch row: the check box at x 62 and its label in the symbol column.
    void toggle(int y, const char* clause, int32_t* value, const char* label, const char* explanation = nullptr)
    {
        row(y, clause, explanation);
        Add_Checkbox_to_Scroll_Area(a, 62, y, "", s.font_small, BLACK_CI, value, &s.editable);
        text(67, y, label, s.font_small);
    }
    // Composes the symbol from two texts, with the index M two pixels lower and in the small font,
    // and puts the value at x 136. A null clause leaves the first column empty for the later rows
    // of a group.
    void gamma(int y, const char* clause, double* v, const char* material)
    {
        row(y, clause, material);
        text(67, y, "└", s.font_normal);
        text(75, y + 2, "M", s.font_small);
        field(136, y, v, "%5.2f");
    }
    // k is used in three places at once: as index of the expanded entry, as case of the content
    // switch and, in build(), as index of the row flag. Changing a number means changing all
    // three. next is the height of the expanded section.
    int section(int Y, int k, const char* title, int next);
    void clause_section(int A);
};

// One picture section: heading bar; the content when expanded; the next line.
int Ec5Page::section(int Y, int k, const char* title, int next)
{
    // The bar is added before the expanded test, so a collapsed section keeps the control that
    // opens it again.
    Add_NAD_Section_Bar(s, a, Y, title, &s.expanded[k]);
    // A collapsed section takes 25 lines. With its heading at 45, section 1 puts the next heading
    // at 70 when collapsed and at 45 + 263 = 308 when expanded.
    if (!s.expanded[k]) return Y + 25;
    const int small_note = 0x41006;
    switch (k) {
    case 1:
        // All positions are relative to the heading line, and the fields lie over the drawn table,
        // so a moved picture needs its fields moved by the same amount.
        picture(1, 16, Y + 13);
        field(201, Y + 49, &b->gamma_m_solid, "%4.2f");
        field(201, Y + 71, &b->gamma_m_glulam, "%4.2f");
        field(201, Y + 125, &b->gamma_m_accidental, "%4.2f");
        // This second picture is 112 high and ends at Y + 260, just inside the section height of
        // 263 given in build().
        picture(8, 17, Y + 148);
        field(201, Y + 183, &b->further_factor, "%4.2f");  // gamma_M of the fire situation
        break;
    case 2:
        text(16, Y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):", small_note);
        picture(2, 16, Y + 35);
        // i is the load duration from permanent to very short, j the service class 1 to 3. Rows
        // are 18 apart and columns 54, so kmod[4][2] lands at x 202 and Y + 158. The print uses
        // the same index order.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 3; ++j) field(94 + 54 * j, Y + 86 + 18 * i, &b->kmod[i][j], "%4.2f");
        text(16, Y + 185, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):", small_note);
        picture(5, 16, Y + 195);
        Add_Checkbox_to_Scroll_Area(a, 38, Y + 208, kBlanks35, s.font_normal, BLACK_CI, &b->na1_index_b,
                                    &s.editable);
        break;
    case 3:
        text(16, Y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):", small_note);
        picture(3, 16, Y + 35);
        for (int i = 0; i < 3; ++i) field(92 + 54 * i, Y + 87, &b->kdef[i], "%4.2f");
        break;
    case 4:
        text(16, Y + 25, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:", small_note);
        picture(4, 16, Y + 35);
        // Rows are the instantaneous, final and net final deflection; column 0 is the normal span
        // and column 1 the cantilever. The value is the divisor of the span length: an entry of
        // 300 is printed as l/300.
        for (int i = 0; i < 3; ++i) {
            field(106, Y + 90 + 21 * i, &b->deflection[i][0], "%3.0f");
            field(170, Y + 90 + 21 * i, &b->deflection[i][1], "%3.0f");
        }
        break;
    case 5:
        picture(6, 16, Y + 10);
        // Mode 1 stands for constant crack factors, mode 2 for factors derived from the shear
        // strength, as crack_table() words them.
        radio(114, Y + 73, "        ", 1, &b->kcr_choice);
        radio(114, Y + 116, "        ", 2, &b->kcr_choice);
        // Both values are tied to g_kcr_enable, so they accept input when the page is editable and
        // mode 1 was set at the time of the build.
        field(187, Y + 72, &b->kcr_solid, "%4.2f", &g_kcr_enable);
        field(187, Y + 90, &b->kcr_other, "%4.2f", &g_kcr_enable);
        break;
    case 8:
        picture(9, 16, Y + 10);
        // The two numbers belong to 1 + coefficient * h/b and its upper limit, the form in which
        // the print shows them.
        field(290, Y + 90, &b->kshape_coefficient, "%5.2f");
        field(290, Y + 108, &b->kshape_bound, "%5.2f");
        break;
    case 6:
        picture(7, 16, Y + 10);
        // Choice 1 takes the instantaneous deflection from the characteristic combination, choice
        // 2 from the quasi-permanent one.
        radio(160, Y + 94, "                  ", 1, &b->sls_check3);
        radio(160, Y + 115, "                  ", 2, &b->sls_check3);
        break;
    case 0:
        text(16, Y + 25, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)", small_note);
        // The run of blanks inside the text leaves room for the field that is placed at x 76 on
        // the same line.
        text(16, Y + 45, "Faktor                   (nur für Brettschichtholz)", 4096);
        field(76, Y + 45, &b->ltb_factor_glulam, "%5.2f");
        break;
    default:
        break;
    }
    return Y + next;
}

// Lays out the clause table at fixed offsets from A and returns no next line, so it has to stay
// the last section of the page. Inserting a row means shifting the offsets of all rows below it in
// the same branch.
void Ec5Page::clause_section(int A)
{
    Add_NAD_Section_Heading(NAD_ROW_B, s, a, A + 15, "EN 1995-1-1 (Eurocode 5, Grundnorm)", &s.expanded[7], 19);
    if (!s.expanded[7]) return;
    row(A + 75, "2.3.1.2", "Zuordnung von Einwirkungen zu", 23);
    toggle(A + 98, "(2)P", &b->na1, "Tabelle NA.1 anwenden", "Klassen der Lasteinwirkungsdauer");
    row(A + 121, "2.4.1", "Teilsicherheitsbeiwerte", 23);
    // Pointers, not values, because the fields edit the block. The list runs parallel to kNames by
    // index: entry 3 is gamma_m_material[0] with the name "LVL, Sperrholz, OSB", placed at A + 144
    // + 54 = A + 198.
    double* materials[12] = {&b->gamma_m_solid,       &b->gamma_m_glulam,      &b->gamma_m_clt,
                             &b->gamma_m_material[0], &b->gamma_m_material[1], &b->gamma_m_material[2],
                             &b->gamma_m_material[3], &b->gamma_m_material[4], &b->gamma_m_material[5],
                             &b->gamma_m_material[6], &b->gamma_m_material[7], &b->gamma_m_accidental};
    static const char* const kNames[12] = {"Vollholz",           "Brettschichtholz",   "Brettsperrholz",
                                           "LVL, Sperrholz, OSB", "Spanplatten",        "Harte Faserplatten",
                                           "Mittelharte Faserplatten", "MDF-Faserplatten", "Weiche Faserplatten",
                                           "Verbindungen",       "Nagelplatten",       "Außergewöhnliche Kombinationen"};
    // The twelfth row stands at A + 342 and is 18 high, so both branches below continue at A +
    // 360. Only the first row carries the table reference.
    for (int i = 0; i < 12; ++i) gamma(A + 144 + 18 * i, i == 0 ? "Tab. 2.3" : nullptr, materials[i], kNames[i]);
    // A non-zero mode_flag brings two further materials and the switches of the German annex; zero
    // brings the two crack factors as plain numbers. clause_table() splits the print by the same
    // flag.
    if (b->mode_flag) {
        // Reloaded on each build before the box is added, since kcr_choice may have been changed
        // by the radio buttons or belong to another block.
        g_crack_box = b->kcr_choice == 2 ? 1 : 0;
        gamma(A + 360, nullptr, &b->gamma_m_material[8], "Stahl in Verbindungen");
        gamma(A + 378, nullptr, &b->gamma_m_material[9], "Gipskarton, etc.");
        row(A + 396, "3.1.3", "Modifikationsbeiwerte", 23);
        toggle(A + 419, nullptr, &b->na4, "Tabelle NA.4 anwenden");
        row(A + 437, "8.3.2", "fax, fhead für profilierte Nägel", 23);
        toggle(A + 460, nullptr, &b->na15, "Tabelle NA.15 anwenden");
        row(A + 478, "8.3.1.2", "Holz-Holz-Nagelverbindungen", 23);
        toggle(A + 501, "(2)P", &b->na11, "NA.11 anwenden", "Einschlagtiefen > 4 d");
        row(A + 524, "6.1.7", "GZT: Schub", 23);
        row(A + 547, "(2)", nullptr);
        Add_Checkbox_to_Scroll_Area(a, 62, A + 547, "", s.font_small, BLACK_CI, &g_crack_box, &s.editable);
        // The call names the area but no item, so keep it directly behind the check box it is
        // meant for. Without the callback a click would change g_crack_box and leave the block's
        // mode as it was.
        Set_Item_Change_Callback(a, static_cast<ScrollIntCallback>(Set_EC5_Crack_Factor_Mode));
        text(67, A + 545, "k", s.font_normal);
        text(67, A + 547, "   cr nach NA-DE anwenden", s.font_small);
        row(A + 565, "8.5.3", "Gewindestangen zulassen", 23);
        toggle(A + 588, "(2)", &b->threaded_rods, "Gewindestangen nach NA-DE");
        row(A + 606, "6.3.3", "Biegedrillknicknachweis", 23);
        toggle(A + 629, "(7)", &b->ltb, "Biegedrillknicken nach NA-DE");
        row(A + 647, "8.2.4", "Verbindungsmittel", 23);
        toggle(A + 670, "(1)", &b->simplified, "Vereinfachtes Verfahren nach NA-DE");
        row(A + 688, "9.2.4.2", "Wandscheiben Verfahren A", 23);
        toggle(A + 711, nullptr, &b->na20, "NA.20 anwenden", "Abminderung d. Tragfähigkeit");
        toggle(A + 734, nullptr, &b->na21, "NA.21 anwenden", "Erhöhung d. Tragfähigkeit");
        toggle(A + 757, nullptr, &b->na816, "NA.8.1.6 anwenden", "Zugverbindungen");
        toggle(A + 780, nullptr, &b->na86, "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil");
    } else {
        row(A + 360, "8.3.1.2", "Holz-Holz-Nagelverbindungen", 23);
        row(A + 383, "(2)", "Voll- und Brettschichtholz");
        text(67, A + 383, "k", s.font_normal);
        text(75, A + 385, "cr", s.font_small);
        // The same kcr_solid that section 5 edits, but here the field follows the page's editable
        // state and not the crack-factor mode. The same holds for kcr_other below.
        field(136, A + 383, &b->kcr_solid, "%5.2f");
        row(A + 401, nullptr, "Andere");
        text(67, A + 401, "k", s.font_normal);
        text(75, A + 403, "cr", s.font_small);
        field(136, A + 401, &b->kcr_other, "%5.2f");
    }
}

// Walks down the page with Y as the running line. The block, the row flags and the page state must
// be set up before, which Edit_NAD_EC5_Page() does.
void Ec5Page::build()
{
    const int32_t* k = s.flags;
    // Must be set before the sections are added, because the crack factor fields receive its
    // address.
    g_kcr_enable = s.editable && b->kcr_choice == 1 ? 1 : 0;
    int Y = 20;
    // Flag 0 has two effects: it adds this general heading, moving the first section from 20 to
    // 45, and it shows the lateral-torsional buckling section at the end of the list.
    if (k[0]) {
        text(6, 20, "Parameter für alle zavu-Stabwerksprogramme", 0x21004);
        Y += 25;
    }
    // flag is passed on to section() as k, and next is the distance to the following heading when
    // the section is expanded.
    struct Sec {
        int flag;
        const char* title;
        int next;
    };
    // The array order is the order on the page and differs from the flag numbers: torsion (8)
    // comes before the serviceability check (6), and 0 comes last.
    static const Sec kSections[8] = {
        {1, "Materialsicherheitsbeiwerte", 263},
        {2, "Modifikationsbeiwerte", 310},
        {3, "Verformungsbeiwerte", 120},
        {4, "Verformungsgrenzwerte", 165},
        {5, "Tragfähigkeit: Rissfaktor", 185},
        {8, "Tragfähigkeit: Nachweis der Torsionsspannungen", 140},
        {6, "Gebrauchstauglichkeit: 3. Teilnachweis", 160},
        {0, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit", 65},
    };
    // A hidden section leaves Y unchanged, so no gap appears. With all flags set and everything
    // collapsed, Y runs from 45 in eight steps of 25 to 245, and the clause heading follows at
    // 260.
    for (const Sec& sec : kSections)
        if (k[sec.flag]) Y = section(Y, sec.flag, sec.title, sec.next);
    if (k[7]) clause_section(Y);
}

// ---- Print ------------------------------------------------------------------------

void crack_table(FILE* doc, bool constant, bool lead)
{
    // constant selects the fixed factors, otherwise the rules depending on timber type and shear
    // strength are printed. lead puts a blank before the two constant lines; the other lines have
    // it in their text already.
    Dad_Printf(doc, "#SHOWTABLE\n0 1 2\n Rissfaktor\n");
    Dad_Printf(doc, " Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n");
    Dad_Printf(doc, " bei der Ermittlung der Schubspannungen aus Querkraft\n0 0 -1 -1 0\n");
    if (constant) {
        Dad_Printf(doc, "%sk╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n", lead ? " " : "");
        Dad_Printf(doc, "%sk╬\\cr╬r = 1.00   sonst                         \n", lead ? " " : "");
    } else {
        Dad_Printf(doc, " k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n");
        Dad_Printf(doc, " k╬\\cr╬r = 0.67       für Laubholz\n");
        Dad_Printf(doc, " k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n");
        Dad_Printf(doc, " k╬\\cr╬r = 1.0        sonst\n");
    }
    Dad_Printf(doc, "#END_OF_TEXT\n");
}

// Head of the tables by service class (modification and deformation factors).
void service_class_head(FILE* doc, const char* title)
{
    // Leaves the table open: the caller adds its rows and the closing line. title must bring its
    // own leading blank and line break, because the column settings follow it directly.
    Dad_Printf(doc, "#SHOWTABLE\n0 1 0\n%s2 0 -1 -1 1\n 10\n", title);
    Dad_Printf(doc, "            Nutzungsklasse\n KLED        1     2     3\n");
}

// first fills the clause column and must be padded to the same width in each call, otherwise the
// symbols no longer line up.
void gamma_m_line(FILE* doc, const char* first, double v, const char* name)
{
    Dad_Printf(doc, "%s└╬\\M╬r = %.2lf                     %s\n", first, v, name);
}

// format must contain exactly one %s and no other conversion, since one argument is passed. Where
// a further column follows, the two texts are padded with blanks so that it starts at the same
// place for either state.
void switch_line(FILE* doc, const char* format, int32_t on, const char* yes, const char* no)
{
    Dad_Printf(doc, format, on ? yes : no);
}

// Prints the clause section from the same fields as the page. crack_printed tells whether the
// crack factor table has already been printed as a section of its own; it matters in the branch
// with the annex switches.
void clause_table(FILE* doc, const NAD_EC5* b, bool crack_printed)
{
    Dad_Printf(doc, "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
    Dad_Printf(doc, " Kapitel      Wert                          Bedeutung\n");
    switch_line(doc, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n", b->na1,
                "Tabelle NA.1 anwenden        ", "Tabelle NA.1 nicht anwenden  ");
    Dad_Printf(doc, "\n");
    Dad_Printf(doc, " 2.4.1                                      Teilsicherheitsbeiwerte\n");
    gamma_m_line(doc, " Tab. 2.3     ", b->gamma_m_solid, "Vollholz");
    // Parallel to kNames by index, in the order of the page. Solid timber is printed before the
    // loop because its line alone carries the table reference.
    const double v[10] = {b->gamma_m_glulam,      b->gamma_m_clt,         b->gamma_m_material[0],
                          b->gamma_m_material[1], b->gamma_m_material[2], b->gamma_m_material[3],
                          b->gamma_m_material[4], b->gamma_m_material[5], b->gamma_m_material[6],
                          b->gamma_m_material[7]};
    static const char* const kNames[10] = {"Brettschichtholz",   "Brettsperrholz",          "LVL, Sperrholz, OSB",
                                           "Spanplatten",        "Harte Faserplatten",      "Mittelharte Faserplatten",
                                           "MDF-Faserplatten",   "Weiche Faserplatten",     "Verbindungen",
                                           "Nagelplatten"};
    for (int i = 0; i < 10; ++i) gamma_m_line(doc, "              ", v[i], kNames[i]);
    if (b->mode_flag) {
        gamma_m_line(doc, "              ", b->gamma_m_material[8], "Stahl in Verbindungen");
        gamma_m_line(doc, "              ", b->gamma_m_material[9], "Gipskarton, etc.");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 3.1.3        %s Modifikationsbeiwerte\n", b->na4, "Tabelle NA.4 anwenden        ",
                    "Tabelle NA.4 nicht anwenden  ");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 8.3.2        %s f╬\\ax╬r, f╬\\head╬r für profilierte Nägel\n", b->na15,
                    "Tabelle NA.15 anwenden       ", "Tabelle NA.15 nicht anwenden ");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 8.3.1.2      %s Einschlagtiefen > 4 d\n", b->na11, "NA.11 anwenden               ",
                    "NA.11 nicht anwenden         ");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 8.5.3 (2)    %s Gewindestangen zulassen\n", b->threaded_rods,
                    "Gewindestangen nach NAD      ", "keine Gewindestangen         ");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 6.3.3 (7)    %s Biegedrillknicknachweis\n", b->ltb, "Biegedrillknicken nach NAD   ",
                    "Biegedrillknicken nach EC 5  ");
        Dad_Printf(doc, "\n");
        switch_line(doc, " 8.2.4 (1)    %s Verbindungsmittel\n", b->simplified, "vereinfachtes Verf. nach NAD ",
                    "Verfahren nach EC 5          ");
        Dad_Printf(doc, "\n");
        // From here on the chosen text fills the rest of the line, so the format ends after %s and
        // the annex reference is printed on a line of its own.
        switch_line(doc, " 9.2.4.2      %s\n", b->na20, "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln",
                    "Keine Abminderung der Tragf.");
        Dad_Printf(doc, " (NA.20)  \n");
        switch_line(doc, " 9.2.4.2      %s\n", b->na21, "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%",
                    "Keine Erhöhung der char. Tragf.");
        Dad_Printf(doc, " (NA.21)  \n");
        switch_line(doc, " 6.1          %s\n", b->na816,
                    "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen.",
                    "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen.");
        Dad_Printf(doc, " (NA.8.1.6)  \n");
        switch_line(doc, " 8.6          %s\n", b->na86, "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen",
                    "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen");
        Dad_Printf(doc, " (NA.7)  \n");
        Dad_Printf(doc, "\n#END_OF_TEXT\n");
        // The crack factors are a table with its own opening line, so the clause table is closed
        // first. Skipping it when section 5 was printed keeps it from appearing twice.
        if (!crack_printed) crack_table(doc, false, true);
        Dad_Printf(doc, "\n");
    } else {
        Dad_Printf(doc, "\n\n#END_OF_TEXT\n");
        crack_table(doc, true, true);
        Dad_Printf(doc, "\n");
    }
    Dad_Printf(doc, "\n#END_OF_TEXT\n");
}

}  // namespace

// Registry settings take precedence. Without them, the flags follow from the number of the current
// application.
void Set_NAD_EC5_Row_Flags()
{
    int32_t* f = state().flags;
    int app = 0;
    // On success the flags are already filled in and the defaults below must not overwrite them.
    // Otherwise app is used to choose the defaults.
    if (NAD_Page_Registry_Flags(5, f, NAD_EC5_ROW_FLAGS, &app)) return;
    for (int k = 0; k < NAD_EC5_ROW_FLAGS; ++k) f[k] = 1;
    // Both applications drop the clause section. 220 gets sections 0 to 6, and 242 gets torsion
    // (8) in addition.
    if (app == 220 || app == 242) {
        f[7] = 0;
        f[8] = app == 242 ? 1 : 0;
    } else if (app >= 73 && app <= 76) {
        // Applications 73 to 76 get the clause section alone, so their print starts without the
        // title block.
        for (int k = 0; k < NAD_EC5_ROW_FLAGS; ++k) f[k] = k == 7 ? 1 : 0;
    }
}

void Draw_EC5_Table_Picture(int x1, int y1, int, int, void* user)
{
    const intptr_t n = reinterpret_cast<intptr_t>(user);
    // Checked before the table is indexed, as the number comes from an untyped pointer.
    if (n < 1 || n > 9) return;
    const SubPicture& p = kPictures[n - 1];
    // Corners are inclusive, hence the - 1: picture 2 covers columns 0 to 367 and rows 142 to 236.
    // The target size comes from the table and not from the item's rectangle, so the picture is
    // copied unscaled.
    pxDrawPartialTransparentDIB(NAD_Page_Picture("EC5TamplNads.bmp"), 0, p.row, p.width - 1, p.row + p.height - 1,
                                x1, y1, x1 + p.width - 1, y1 + p.height - 1, 201, -1, 255, 251, 240);
}

void Set_EC5_Crack_Factor_Mode(int value)
{
    // Before a page with a block has been built there is nothing to write to. The mode is all that
    // changes here; g_kcr_enable follows with the next build.
    if (g_shown) g_shown->kcr_choice = value ? 2 : 1;
}

// Flags and page state have to be ready before build(), which reads the flags, the fonts and the
// editable state while adding items.
void Edit_NAD_EC5_Page(int area, NAD_EC5* block, int editable)
{
    NADPageState& s = state();
    Set_NAD_EC5_Row_Flags();
    NAD_Page_Begin(s, editable);
    // Set before the items exist, so that the callback finds the right block. A null block clears
    // the pointer too, and a late callback cannot write to the block shown earlier.
    g_shown = block;
    Clear_Scroll_Area(area);
    if (block) Ec5Page(area, block).build();
    Show_Scroll_Area(area);
}

void Print_NAD_EC5_Parameters(FILE* doc)
{
    if (!doc) return;
    const NAD_EC5* b = Get_Active_NAD_EC5();
    if (!b) return;
    // The print may run without the page having been opened, so it cannot rely on flags left by an
    // earlier build.
    Set_NAD_EC5_Row_Flags();
    const int32_t* k = state().flags;
    DAD_setFlags(doc, 896);
    DAD_setMarginsCM(doc, 1, 0, 0);
    DAD_reserveSpaceCM(doc, 6.0);
    // The title block belongs to the picture tables (k0 .. k6): a print of
    // the clause table alone starts without it.
    bool any = false;
    for (int i = 0; i <= 6; ++i) any = any || k[i];
    if (any) {
        // The name may be null, and passing null for %s would be undefined; an empty name is
        // printed instead.
        const char* name = Get_Active_NAD_Name();
        Dad_Printf(doc, "#SHOWTABLE\n1 3 0\n Ausgewählte Nachweisparameter des nationalen Anhangs\n");
        Dad_Printf(doc, " %s\n \n DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n0 0 0 0 0\n", name ? name : "");
        DAD_setYPositionCM(doc, 1, -0.5);
        // Slot 4 remembers the height below the title, so that the tables after the material
        // factors can start there again in a second column.
        if (k[0]) DAD_storeYPosition(doc, 4);
    }
    if (k[1]) {
        Dad_Printf(doc, "#SHOWTABLE\n0 1 0\n Materialsicherheitsbeiwerte\n1 0 -1 -1 2\n 27 45\n");
        Dad_Printf(doc, " Bemessungssituation         Holzart            Wert\n");
        Dad_Printf(doc, " ständig und vorübergehend   Vollholz           %.2f\n", b->gamma_m_solid);
        Dad_Printf(doc, "                             Brettschichtholz   %.2f\n", b->gamma_m_glulam);
        Dad_Printf(doc, " außergewöhnlich             alle Arten         %.2f\n", b->gamma_m_accidental);
        Dad_Printf(doc, " Brandschutz                 alle Arten         %.2f\n", b->further_factor);
        Dad_Printf(doc, "#END_OF_TEXT\n");
        // Returns to the remembered height and moves the margin to 11 cm, which puts the following
        // tables beside the material factors instead of below them.
        if (k[0]) {
            DAD_restoreYPosition(doc, 4);
            DAD_setMarginsCM(doc, 1, 11.0, 0);
        }
    }
    if (k[2]) {
        static const char* const kRows[5] = {" ständig    %.2f  %.2f  %.2f\n", " lange      %.2f  %.2f  %.2f\n",
                                             " mittel     %.2f  %.2f  %.2f\n", " kurz       %.2f  %.2f  %.2f\n",
                                             " sehr kurz  %.2f  %.2f  %.2f\n"};
        service_class_head(doc, " Modifikationsbeiwerte\n");
        for (int i = 0; i < 5; ++i) Dad_Printf(doc, kRows[i], b->kmod[i][0], b->kmod[i][1], b->kmod[i][2]);
        Dad_Printf(doc, "#END_OF_TEXT\n");
    }
    if (k[3]) {
        service_class_head(doc, " Verformungsbeiwerte\n");
        Dad_Printf(doc, " k╬\\def╬r =     %.2f  %.2f  %.2f\n", b->kdef[0], b->kdef[1], b->kdef[2]);
        Dad_Printf(doc, "#END_OF_TEXT\n");
    }
    if (k[4]) {
        // Pointer to rows of two values, so that d[i][0] is the normal span and d[i][1] the
        // cantilever.
        const double (*d)[2] = b->deflection;
        Dad_Printf(doc, "#SHOWTABLE\n0 1 1\n Verformungsgrenzwerte\n gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n");
        Dad_Printf(doc, "1 0 -1 -1 1\n 10\n Nachweis     normal    Kragarm\n");
        Dad_Printf(doc, " w╬\\inst╬r         l/%3.0f    l/%3.0f\n", d[0][0], d[0][1]);
        Dad_Printf(doc, " w╬\\fin╬r          l/%3.0f    l/%3.0f\n", d[1][0], d[1][1]);
        Dad_Printf(doc, " w╬\\net,fin╬r      l/%3.0f    l/%3.0f\n", d[2][0], d[2][1]);
        Dad_Printf(doc, "#END_OF_TEXT\n");
        // Ends the second column: the margin goes back to 0 for the tables that use the full
        // width.
        if (k[0]) {
            DAD_setMarginsCM(doc, 1, 0, 0);
            DAD_setYPositionCM(doc, 1, -6.2);
        }
    }
    if (k[5]) crack_table(doc, b->kcr_choice == 1, false);
    if (k[8]) {
        // With a coefficient of 0.15 and a bound of 2.0, h/b = 4 would give 1.6, while h/b = 10
        // would give 2.5 and be limited to 2.0. The print shows the rule, not a result.
        Dad_Printf(doc, "#SHOWTABLE\n0 2 0\n Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n");
        Dad_Printf(doc, " k╬\\shape╬r = 1 + %.2f h/b, jedoch maximal %.2f\n0 0 0 0 0\n", b->kshape_coefficient,
                   b->kshape_bound);
    }
    if (k[6]) {
        Dad_Printf(doc, "#SHOWTABLE\n0 3 1\n Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n");
        Dad_Printf(doc, " w╬\\net,fin╬r = w╬\\inst╬r + w╬\\creep╬r - w╬\\c╬r   mit w╬\\inst╬r aus\n");
        // Any value other than 1 is printed as the quasi-permanent combination.
        if (b->sls_check3 == 1)
            Dad_Printf(doc, " charakteristischer Kombination\n gemäß EC5 (7.2) (2.2)...(2.5)\n");
        else
            Dad_Printf(doc, " quasiständiger Kombination\n gemäß NAD Deutschland Änderung A1, (NA.A1)\n");
        Dad_Printf(doc, "0 0 0 0 0\n");
    }
    if (k[0]) {
        Dad_Printf(doc, "#SHOWTABLE\n0 2 0\n Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis "
                        "(nur für Brettschichtholz):\n");
        Dad_Printf(doc, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n0 0 0 0 0\n", b->ltb_factor_glulam);
    }
    // Printed last, as on the page; k[5] tells it whether the crack factor table has already been
    // output above.
    if (k[7]) clause_table(doc, b, k[5] != 0);
}
