// The EN 1990 page and print: partial factors of the actions per design
// situation and the combination coefficients of buildings, road, foot and
// railway bridges.
#include "nadpages/nadec0page.h"

#include "forms/scrollarea.h"
#include "nad/nadec0.h"
#include "nad/nadrecord.h"
#include "nad/nadregistry.h"
#include "nadpages/nadpage.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// Runs parallel to building_psi and NAD_EC0_Category_Names, all read with the same index. The
// blanks inside the single letters centre them in the five-character column of print_building().
const char* const kCategoryLetters[NAD_EC0_BUILDING_ACTIONS] = {"A, B", "C, D", "  E ", "  F ", "  G ", "  H ",
                                                                "", "", "", "", "", ""};
// Railway rows 2 .. 24 printed as plain triples (row 8, the earth pressure,
// has its own form).
const char* const kRailRows[NAD_EC0_RAIL_ROWS] = {
    "LM 71", "SW/0", "SW/2", "Unbeladener Zug", "HSLM", "Seitenstoß", "Lasten auf Dienstwege",
    "Betriebslastenzug", "Horizontaler Erddruck infolge", "Aerodynamische Einwirkungen", "gr11 (LM 71 + SW/0)",
    "gr12 (LM 71 + SW/0)", "gr13 (Bremsen/Anfahren)", "gr14 (Zentrifugalkraft/Seitenstoß)",
    "gr15 (unbeladener Zug)", "gr16 (SW/2)", "gr17 (SW/2)", "gr21 (LM 71 +SW/0)", "gr22 (LM 71 +SW/0)",
    "gr23 (Bremsen/Anfahren)", "gr24 (Zentrifugalkraft/Seitenstoß)", "gr26 (SW/2)", "gr27 (SW/2)",
    "gr31 (LM 71 +SW/0)", "Aerodynamische Einwirkungen", "Allgemeine Lasten aus", "F╬\\wk╬r   ",
    "F╬\\W╬/**   ╬r", "T╬\\k╬r   ", "Q╬\\Sn,k╬r (Bauausführung)   ", "Q╬\\c╬r   "};

// Building actions of each situation (persistent, accidental, earthquake,
// serviceability): the earthquake situation skips the accidental actions.
const int kBuildingActionsOf[NAD_EC0_SITUATIONS][7] = {
    {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, 5, -1}, {0, 1, 2, 3, 4, 6, -1}, {0, 1, 2, 3, 4, -1}};

// Same situation order as kBuildingActionsOf and as the first index of the building_gamma and
// bridge_gamma arrays. The bridge print takes its titles from here too, so a new wording changes
// both parts.
const char* const kSituationTitles[NAD_EC0_SITUATIONS] = {
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"};

// Number of blanks in the checkbox label of heading(). The array there has one place more for the
// terminating zero.
const int kBlanks25 = 25;

// Scans the registry and looks up the application again on each call, so page and print follow the
// application that is current at that moment. Part 0 is the buildings, part 1 the bridges.
bool part_shown(int part)
{
    Scan_Application_Registry();
    Find_Current_Application();
    return NAD_Row_Visible(0, part) != 0;
}

// Lives only while the page is being built. The controls get pointers into the block and the page
// state, never to members of this object, so a temporary is enough, but the block must outlive the
// shown page.
class Ec0Page {
public:
    // The block is not tested here; Edit_NAD_EC0_Page() makes the object only for a block that is
    // not null.
    Ec0Page(int area, NAD_EC0* block) : s(NAD_Page_State(NAD_PAGE_EC0)), a(area), b(block) {}
    void build();

private:
    NADPageState& s;
    int a;
    NAD_EC0* b;
    int colour = 0;

    // The field works on the number inside the block through its address, and gets the address of
    // s.editable, not a copy of the flag.
    void field(int x, int y, double* v, const char* format)
    {
        Add_Float_to_Scroll_Area(a, x, y, v, format, s.font_normal, BLACK_CI, &s.editable);
    }
    // p[0] is the superior and p[1] the inferior factor, in the order in which gamma_table()
    // prints them.
    void pair(int y, double* p)
    {
        field(262, y, &p[0], "%5.2f");
        field(321, y, &p[1], "%5.2f");
    }
    // Each table adds its picture before its fields, since the fields belong on top of the printed
    // cells.
    void picture(const char* name, int x1, int y1, int x2, int y2)
    {
        Add_Picture_to_Scroll_Area(a, NAD_Page_Picture(name), x1, y1, x2, y2, WHITE_CI);
    }
    // Colour bar, checkbox and title share one line. The checkbox has a blank label and stores its
    // state in *expanded, which build() tests on the next construction. It is governed by
    // heading_enable rather than editable, so folding is separate from the right to change values.
    void heading(int y, const char* title, int32_t* expanded)
    {
        static const char blanks[kBlanks25 + 1] = "                         ";
        Add_Filled_Rect_to_Scroll_Area(a, 10, y - 15, 350, y + 4, colour);
        Add_Checkbox_to_Scroll_Area(a, 35, y - 1, blanks, 0, BLACK_CI, expanded, &s.heading_enable);
        Add_Text_to_Scroll_Area(a, 35, y, title, 0x11004, BLACK_CI, 0);
    }
    void building();
    void bridges(int B);
};

// Uses fixed coordinates, unlike bridges(), because this part stands first on the page whenever it
// is shown. Moving the picture means moving the numbers below with it.
void Ec0Page::building()
{
    picture("NAD-Kbws.bmp", 0, 30, 519, 1530);
    // The y of action 0 in each situation's table; action j stands 22 pixels times j lower. Action
    // 5 of the accidental situation comes to 369 + 110 = 479.
    const int first[NAD_EC0_SITUATIONS] = {124, 369, 613, 861};
    for (int sit = 0; sit < NAD_EC0_SITUATIONS; ++sit)
        for (int i = 0; kBuildingActionsOf[sit][i] >= 0; ++i) {
            // j chooses both the pair and the line. The earthquake list has no 5, so that line of
            // the picture stays without fields, and the fixed 745 for action 6 equals 613 + 22 x
            // 6.
            int j = kBuildingActionsOf[sit][i];
            // The earthquake action stands one line below the accidental one's place.
            int y = j == 6 ? 745 : first[sit] + 22 * j;
            pair(y, b->building_gamma[sit][j]);
        }
    for (int c = 0; c < NAD_EC0_BUILDING_ACTIONS; ++c) {
        // Number of empty lines passed so far: the picture has a gap before category 3 and another
        // before category 6. Category 3 lands at 1113 + 22 x 4 = 1201, category 6 at 1113 + 22 x 8
        // = 1289.
        int g = c <= 2 ? 0 : c <= 5 ? 1 : 2;
        int y = 1113 + 22 * (c + g);
        // Columns psi0, psi1, psi2 and the psi2 of the earthquake situation, in the order of the
        // second index of building_psi.
        const int x[4] = {231, 281, 331, 381};
        for (int k = 0; k < 4; ++k) field(x[k], y, &b->building_psi[c][k], "%4.2f");
    }
}

// B is the y of the bridge heading, and every coordinate here is relative to it, because the part
// moves up when the building part is folded or hidden.
void Ec0Page::bridges(int B)
{
    // top, bottom and first (the line of action 0) are offsets from B. The extras are pairs
    // outside the run 0 to 10, each with its own offset; -1 marks an unused place.
    struct Sit {
        const char* picture;
        int top, bottom, first;
        int extra_j[2], extra_y[2];
    };
    // Pair 12 stands in all four tables, 13 only in the accidental and 14 only in the earthquake
    // one. The offsets are written out because 14 takes the thirteenth step there: 888 + 22 x 13 =
    // 1174.
    const Sit sits[NAD_EC0_SITUATIONS] = {{"NAD_bridge_str_b.bmp", 0, 375, 94, {12, -1}, {358, 0}},
                                          {"NAD_bridge_ausser.bmp", 386, 786, 480, {12, 13}, {744, 766}},
                                          {"NAD_bridge_erdbeben.bmp", 794, 1194, 888, {12, 14}, {1152, 1174}},
                                          {"NAD_bridge_gebrauch.bmp", 1202, 1577, 1296, {12, -1}, {1560, 0}}};
    for (int sit = 0; sit < NAD_EC0_SITUATIONS; ++sit) {
        const Sit& t = sits[sit];
        picture(t.picture, 0, B + t.top, 381, B + t.bottom);
        for (int j = 0; j <= 10; ++j) pair(B + t.first + 22 * j, b->bridge_gamma[sit][j]);
        for (int e = 0; e < 2; ++e)
            if (t.extra_j[e] >= 0) pair(B + t.extra_y[e], b->bridge_gamma[sit][t.extra_j[e]]);
    }
    // Columns psi0, psi1 and psi2, shared by the road, foot and railway tables.
    const int x[3] = {231, 281, 331};
    picture("NAD_bridge_str_psi.bmp", 0, B + 1588, 381, B + 1988);
    for (int r = 0; r < NAD_EC0_ROAD_ROWS; ++r)
        for (int k = 0; k < 3; ++k) field(x[k], B + 1663 + 22 * r, &b->road_psi[r][k], "%4.2f");
    picture("NAD_bridge_fuss_psi.bmp", 0, B + 1976, 381, B + 2217);
    for (int r = 0; r < NAD_EC0_FOOT_ROWS; ++r)
        for (int k = 0; k < 3; ++k) field(x[k], B + 2051 + 22 * r, &b->foot_psi[r][k], "%4.2f");
    picture("NAD_bridge_bahn_psi.bmp", 0, B + 2210, 381, B + 3074);
    // LM 71 and SW/0: psi0 and psi2 (their psi1 is the factor a of the note).
    for (int r = 0; r < 2; ++r) {
        field(231, B + 2285 + 22 * r, &b->rail_psi[r][0], "%4.2f");
        field(331, B + 2285 + 22 * r, &b->rail_psi[r][2], "%4.2f");
    }
    // Continues the same 22-pixel grid: 2329 is 2285 + 2 x 22, and row 8 follows at 2329 + 6 x 22
    // = 2461.
    for (int r = 2; r <= 7; ++r)
        for (int k = 0; k < 3; ++k) field(x[k], B + 2329 + 22 * (r - 2), &b->rail_psi[r][k], "%4.2f");
    field(231, B + 2461, &b->rail_psi[8][0], "%4.2f");
    field(331, B + 2461, &b->rail_psi[8][2], "%4.2f");
    // Row 9 begins 40 instead of 22 pixels below row 8. The print has a line of text between these
    // two rows as well.
    for (int r = 9; r < NAD_EC0_RAIL_ROWS; ++r)
        for (int k = 0; k < 3; ++k) field(x[k], B + 2501 + 22 * (r - 9), &b->rail_psi[r][k], "%4.2f");
    // The three values of the factor a, for one, two and three or more loaded tracks; they replace
    // the psi1 of rows 0, 1 and 8.
    for (int i = 0; i < 3; ++i) field(281, B + 3015 + 22 * i, &b->rail_a[i], "%4.2f");
}

void Ec0Page::build()
{
    // Must be set before the first heading() call, which fills its bar with it.
    colour = Nearest_RGB_Color(83, 217, 190);
    const bool with_building = part_shown(0), with_bridges = part_shown(1);
    // y of the next heading. Without the building part the bridge heading takes the top place at
    // 29; below a folded building heading it stands at 59, below an open one at 1570, which is 40
    // pixels under the picture's end at 1530.
    int B = 29;
    if (with_building) {
        heading(29, "Faktoren für den Hochbau", &s.expanded[0]);
        if (s.expanded[0]) building();
        B = s.expanded[0] ? 1570 : 59;
    }
    if (with_bridges) {
        heading(B, "Faktoren für den Brückenbau", &s.expanded[1]);
        if (s.expanded[1]) bridges(B);
    }
}

// ---- Print ------------------------------------------------------------------------

void gamma_table(FILE* doc, int situation, int width, const double (*pairs)[2], const int* actions,
                 const char* const* labels)
{
    // actions ends with -1 and holds indices into pairs, while labels runs with the loop position.
    // With the bridge list, position 11 has label 11 but pair 12.
    Dad_Printf(doc, "#SHOWTABLE\n0 1 1\n%s", kSituationTitles[situation]);
    // The column stops follow from the row format: one blank plus 33 label characters gives 34,
    // and a blank and five digits more give 40. Width 37 gives 38 and 44 in the same way, so a
    // third width would need its own line.
    Dad_Printf(doc, "%s", width == 33 ? "1 0 -1 -1 2\n 34 40\n" : "1 0 -1 -1 2\n 38 44\n");
    Dad_Printf(doc, " %-*s  └╬\\Fsup╬r └╬\\Finf╬r\n", width, "Einwirkungsart");
    for (int i = 0; actions[i] >= 0; ++i) {
        int j = actions[i];
        Dad_Printf(doc, " %-*s %5.2lf %5.2lf\n", width, labels[i], pairs[j][0], pairs[j][1]);
    }
    Dad_Printf(doc, "#END_OF_TEXT\n");
}

void building_gamma_table(FILE* doc, const NAD_EC0* b, int sit)
{
    // Seven places suffice: the longest list has six actions before its -1.
    const char* labels[7];
    for (int i = 0; kBuildingActionsOf[sit][i] >= 0; ++i) labels[i] = NAD_EC0_Building_Kind_Names[kBuildingActionsOf[sit][i]];
    gamma_table(doc, sit, 33, b->building_gamma[sit], kBuildingActionsOf[sit], labels);
}

void bridge_gamma_table(FILE* doc, const NAD_EC0* b, int sit)
{
    // Actions 0 .. 10 and "Temperatur" (pair 12).
    static const int actions[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, -1};
    // Twelve labels for the twelve actions before the -1; each situation prints this same
    // selection.
    const char* labels[12];
    for (int i = 0; i < 12; ++i) labels[i] = NAD_EC0_Bridge_Kind_Names[actions[i]];
    gamma_table(doc, sit, 37, b->bridge_gamma[sit], actions, labels);
}

// Four partial-factor tables, two side by side twice; the right ones start at
// the given left margin.
void gamma_tables(FILE* doc, const NAD_EC0* b, double right, void (*table)(FILE*, const NAD_EC0*, int))
{
    // Position slot 4 keeps the height at which a pair of tables starts. The left table moves the
    // height down, and restoring the slot puts the right table beside it. The second pair stores a
    // new height in the same slot.
    DAD_storeYPosition(doc, 4);
    DAD_setMarginsCM(doc, 1, 0, 0);
    table(doc, b, 0);
    DAD_restoreYPosition(doc, 4);
    DAD_setMarginsCM(doc, 0x10001, right, 0);
    table(doc, b, 1);
    DAD_setYPositionCM(doc, 4, 0);
    DAD_setMarginsCM(doc, 1, 0, 0);
    DAD_reserveSpaceCM(doc, 5.0);
    DAD_storeYPosition(doc, 4);
    table(doc, b, 2);
    DAD_restoreYPosition(doc, 4);
    DAD_setMarginsCM(doc, 0x10001, right, 0);
    table(doc, b, 3);
    DAD_setYPositionCM(doc, 4, 0);
    DAD_setMarginsCM(doc, 1, 0, 0);
}

void print_building(FILE* doc, const NAD_EC0* b)
{
    NAD_Print_Start(doc);
    NAD_Print_Title(doc, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
    // 9.5 cm is the left edge of the right-hand tables; the wider labels of the bridge tables go
    // with 9.0 cm.
    gamma_tables(doc, b, 9.5, building_gamma_table);
    DAD_reserveSpaceCM(doc, 8.0);
    Dad_Printf(doc, "#SHOWTABLE\n0 1 1\n ╬HKombinationsbeiwerte\n");
    Dad_Printf(doc, " Die Werte in der ©╬\\2E╬r-Spalte sind die ©╬\\2╬r-Werte für die Erdbebenbemessungssituation\n");
    Dad_Printf(doc, "1 0 -1 -1 4\n 30 41 47 53\n");
    Dad_Printf(doc, " %-30s %-10s  ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r    ©╬\\2E╬r \n", "Einwirkung", "Kategorie");
    for (int c = 0; c < NAD_EC0_BUILDING_ACTIONS; ++c) {
        const double* p = b->building_psi[c];
        // The label fields and blanks add up to the stops 41, 47 and 53 set above: 1 + 30 + 3 + 5
        // + 3 puts the first number at 42. Change format and stops together.
        Dad_Printf(doc, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", NAD_EC0_Category_Names[c], kCategoryLetters[c], p[0],
                   p[1], p[2], p[3]);
    }
    Dad_Printf(doc, "#END_OF_TEXT\n");
    Dad_Printf(doc, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
    Dad_Printf(doc, " ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n");
    Dad_Printf(doc, "            sind nicht Teil der EN 1990 (Eurocode).\n");
    Dad_Printf(doc, "#END_OF_TEXT\n");
    DAD_resetMaxMargin(doc);
}

void psi_rows(FILE* doc, int width, const double (*rows)[3], const char* const* labels, int n)
{
    // rows and labels are advanced in step, so a caller printing part of a table must shift both
    // by the same number.
    for (int r = 0; r < n; ++r)
        Dad_Printf(doc, " %-*s %5.2lf %5.2lf %5.2lf\n", width, labels[r], rows[r][0], rows[r][1], rows[r][2]);
}

void print_bridges(FILE* doc, const NAD_EC0* b)
{
    NAD_Print_Start(doc);
    if (Find_Current_Application() != 0)
        Dad_Printf(doc, "#SHOWTABLE\n1 0 0\n Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n#END_OF_TEXT\n");
    NAD_Print_Title(doc, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n");
    gamma_tables(doc, b, 9.0, bridge_gamma_table);

    // Slot 4 is free again after gamma_tables(). It now holds the height of the road table, to
    // which the railway table returns in the right half.
    DAD_storeYPosition(doc, 4);
    DAD_reserveSpaceCM(doc, 11.0);
    const char* head = " %-33s   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r \n";
    Dad_Printf(doc, "#SHOWTABLE\n0 1 0\n ╬HKombinationsbeiwerte Straßenbrücken\n1 0 -1 -1 3\n 34 40 46\n");
    Dad_Printf(doc, head, "Einwirkung");
    psi_rows(doc, 33, b->road_psi, NAD_EC0_Road_Row_Names, NAD_EC0_ROAD_ROWS);
    Dad_Printf(doc, "#END_OF_TEXT\n");
    Dad_Printf(doc, "#SHOWTABLE\n0 1 0\n ╬HKombinationsbeiwerte Fußgängerbrücken\n1 0 -1 -1 3\n 34 40 46\n");
    Dad_Printf(doc, head, "Einwirkung");
    psi_rows(doc, 37, b->foot_psi, NAD_EC0_Foot_Row_Names, NAD_EC0_FOOT_ROWS);
    Dad_Printf(doc, "#END_OF_TEXT\n");
    DAD_restoreYPosition(doc, 4);
    DAD_setMarginsCM(doc, 0x10001, 9.0, 0);

    DAD_reserveSpaceCM(doc, 12.0);
    const double (*rail)[3] = b->rail_psi;
    Dad_Printf(doc, "#SHOWTABLE\n0 1 0\n ╬HKombinationsbeiwerte Eisenbahnbrücken\n1 0 -1 -1 3\n 35 41 47\n");
    Dad_Printf(doc, " %-34s   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r \n", "Einwirkung");
    // Rows 0, 1 and 8 print the letter a in place of psi1; the note at the end gives its three
    // values.
    for (int r = 0; r < 2; ++r) Dad_Printf(doc, " %-34s %5.2lf   a   %5.2lf\n", kRailRows[r], rail[r][0], rail[r][2]);
    psi_rows(doc, 34, rail + 2, kRailRows + 2, 6);
    Dad_Printf(doc, " %-34s %5.2lf   a   %5.2lf\n", kRailRows[8], rail[8][0], rail[8][2]);
    Dad_Printf(doc, " %-34s\n", "Überschreitung der Verkehrslasten");
    psi_rows(doc, 34, rail + 9, kRailRows + 9, 17);  // rows 9 .. 25
    Dad_Printf(doc, " %-34s\n", "Instandhaltung für Dienstgehwege");
    // The ╬ codes in these labels count towards the padding width: two codes of two characters
    // make 34 + 4 = 38, the three of row 27 make 40.
    psi_rows(doc, 38, rail + 26, kRailRows + 26, 1);
    psi_rows(doc, 40, rail + 27, kRailRows + 27, 1);
    psi_rows(doc, 38, rail + 28, kRailRows + 28, 3);
    Dad_Printf(doc, "#END_OF_TEXT\n");

    Dad_Printf(doc, "#SHOWTABLE\n0 0 0\n");
    Dad_Printf(doc, " ╬Ha ╬r %4.2lf wenn nur 1 Gleis belastet wird\n", b->rail_a[0]);
    Dad_Printf(doc, "    %4.2lf wenn 2 Gleise gleichzeitig belastet werden\n", b->rail_a[1]);
    Dad_Printf(doc, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", b->rail_a[2]);
    Dad_Printf(doc, "    belastet werden\n");
    Dad_Printf(doc, "#END_OF_TEXT\n");
    DAD_setMarginsCM(doc, 1, 0, 0);
    DAD_resetMaxMargin(doc);
}

}  // namespace

// The state is prepared and the area cleared before building, and the area is shown last, also
// when a null block leaves it empty.
void Edit_NAD_EC0_Page(int area, NAD_EC0* block, int editable)
{
    NADPageState& s = NAD_Page_State(NAD_PAGE_EC0);
    NAD_Page_Begin(s, editable);
    Clear_Scroll_Area(area);
    if (block) Ec0Page(area, block).build();
    Show_Scroll_Area(area);
}

// Answers 1 as soon as there is a document and a block, even if the application shows neither part
// and nothing is printed.
int Print_NAD_EC0_Load_Factors(FILE* doc)
{
    if (!doc) return 0;
    const NAD_EC0* b = Get_Active_NAD_EC0();
    if (!b) return 0;
    if (part_shown(0)) print_building(doc, b);
    if (part_shown(1)) print_bridges(doc, b);
    return 1;
}
