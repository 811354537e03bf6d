// The EN 1992 page: row flags by application, the building, fire and bridge
// sections with their mode selectors (a constant value or the norm's function
// of x), and the formula pictures of the package.
#include "nadpages/nadec2page.h"

#include "forms/scrollarea.h"
#include "nad/nadec2.h"
#include "nadpages/nadpage.h"
#include "platform/zudizarada.h"

namespace {

// The one page state shared by Set_NAD_EC2_Row_Flags(), which fills its flags, and the page, which
// reads them.
NADPageState& state() { return NAD_Page_State(NAD_PAGE_EC2); }

// Further flags without flag strings, by application number.
struct AppFlags {
    // Two applications may share one list; 0 fills the second place where there is just one.
    int apps[2];
    // The longest list, that of 50 and 54, takes 22 of the 24 places including its -1. A longer
    // one must still leave room for the end mark, on which the loop in Set_NAD_EC2_Row_Flags()
    // stops.
    int flags[24];  // terminated by -1
};

// These flags come on top of 0, 2 and 30, which are set for every application beforehand, so the
// lists leave those out. The list of 50 and 54 adds 31 and so shows building and bridge values
// together, whereas 114 and 115 have 30 exchanged for 31.
const AppFlags kAppFlags[] = {
    {{32, 0}, {1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29, -1}},
    {{33, 84}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28, -1}},
    {{50, 54}, {1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31, -1}},
    {{56, 0}, {1, 3, 4, 10, 14, 18, 24, 26, -1}},
    {{58, 0}, {3, 4, 6, 10, 14, 18, 21, 24, -1}},
    {{94, 0}, {1, 3, 4, 8, 18, 25, 26, -1}},
    {{103, 0}, {1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26, -1}},
    {{104, 0}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, -1}},
    {{105, 0}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26, -1}},
    {{114, 0}, {1, 3, 10, 11, 17, 18, 21, 24, -1}},
    {{115, 0}, {1, 3, 10, 11, 17, 18, 21, 24, 25, 26, -1}},
    {{121, 0}, {1, 3, 4, 10, 14, 17, 18, 21, 24, -1}},
    {{220, 0}, {1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25, -1}},
    {{242, 0}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, -1}},
};

// A parameter edited with a mode selector: mode 1 the value itself, mode 2
// the norm's function with the value as x.
struct Selector {
    // Points into the block. Both radio options write here, and selector() reads it to decide
    // which of the two lines gets the number field.
    int32_t* mode;
    // One number serves both modes, so switching the mode keeps the number and changes its meaning
    // from the result to the x of the function.
    double* value;
    const char* symbol;          // at x 55, with its leading blanks
    // Must not be null, because selector() looks at its first character; a parameter without an
    // index passes an empty text.
    const char* index;           // at x 75, 2 pixels lower
    const char* format_constant;
    const char* format_function;
    // Moved left to 121 where a text such as a divisor has to fit behind the field, at 171.
    int x_constant = 136;
    int x_function = 136;
    // Texts after the field: constant line / function line (symbol, index and
    // their x); null for none.
    const char* after_constant = nullptr;
    // Drawn in the small font 2 pixels lower, independently of after_constant, at its own x.
    const char* after_constant_index = nullptr;
    int after_constant_x = 0, after_constant_ix = 0;
    const char* after_function = nullptr;
    const char* after_function_index = nullptr;
    int after_function_x = 0, after_function_ix = 0;
    // Takes effect only when the block's mode flag is set and the mode is not 1; a chosen constant
    // stays editable.
    bool na_de = false;          // the row offers "s. NA-DE"
    // Used where two rows share one mode variable: the second row shows the choice but leaves
    // changing it to the first. The number field is not affected.
    bool fixed = false;          // radio options never editable
};

// Lays the page out from top to bottom. The section methods take the y at which they start and
// answer the y below them, so a row left out closes its gap by itself. Like the EN 1990 page, the
// object hands out pointers into the block and the state and is not needed after build().
class Ec2Page {
public:
    Ec2Page(int area, NAD_EC2* block) : s(state()), a(area), b(block) {}

    int build();

private:
    NADPageState& s;
    int a;
    NAD_EC2* b;

    int32_t* flag(int k) { return &s.flags[k]; }
    // Row flag n as last set by Set_NAD_EC2_Row_Flags(), which must therefore have run before the
    // page is built.
    bool k(int n) const { return s.flags[n] != 0; }
    // The block's mode flag, which replaces some functions and values by a reference to the German
    // annex.
    bool na_de() const { return b->mode_flag != 0; }

    void text(int x, int y, const char* t, bool small = false)
    {
        Add_Text_to_Scroll_Area(a, x, y, t, small ? s.font_small : s.font_normal, BLACK_CI, 0);
    }
    // A symbol with its index in the small font 2 pixels lower; the index
    // text carries its own leading blanks.
    void symbol(int x, int y, const char* sym, const char* index)
    {
        text(x, y, sym);
        if (index) text(x, y + 2, index, true);
    }
    // A read-only field points to s.never instead of s.editable, so it stays locked while the rest
    // of the page can be edited.
    void field(int x, int y, double* v, const char* format = "%5.2f", bool read_only = false)
    {
        Add_Float_to_Scroll_Area(a, x, y, v, format, s.font_normal, BLACK_CI, read_only ? &s.never : &s.editable);
    }
    // Options with the same target form one group; value is what the target holds when this option
    // is chosen.
    void radio(int x, int y, const char* t, int value, int32_t* target, bool fixed = false)
    {
        Add_Radio_to_Scroll_Area(a, x, y, t, s.font_normal, BLACK_CI, value, target, fixed ? &s.never : &s.editable);
    }
    void picture(const char* name, int x1, int y1, int x2, int y2)
    {
        Add_Picture_to_Scroll_Area(a, NAD_Page_Picture(name), x1, y1, x2, y2, WHITE_CI);
    }
    void line(int x1, int y, int x2) { Add_Line_to_Scroll_Area(a, x1, y, x2, y, s.line); }
    // A row: the clause and up to three explanation lines (12 pixels apart,
    // small font). Answers the next y.
    int row(int y, int h, const char* clause, const char* e1 = nullptr, const char* e2 = nullptr,
            const char* e3 = nullptr)
    {
        // Only this call passes the height and the clause, so it alone determines the next y. The
        // explanation lines are added with height 0 and do not move anything; h must leave room
        // for them, that is up to 24 pixels below y for the third.
        int next = Add_NAD_Page_Row(NAD_ROW_A, s, a, y, h, clause, nullptr, nullptr, s.font_normal);
        const char* e[3] = {e1, e2, e3};
        for (int i = 0; i < 3; ++i)
            if (e[i]) Add_NAD_Page_Row(NAD_ROW_A, s, a, y + 12 * i, 0, nullptr, nullptr, e[i], s.font_small);
        return next;
    }
    void selector(int y, const Selector& d);

    int partial_factors(int y, bool bridges);
    int building(int y);
    int fire(int y);
    int bridge(int y);
    int shear_623(int y, double* cot_min, double* cot_max, double* alpha_cw, const char* clause3, int32_t* mode,
                  double* nu1, bool with_picture);
    int columns_952(int y, int32_t* mode, double* factor, double* min_factor);
    int strengths_316(int y, double* alpha_cc, double* alpha_ct, const char* clause_cc, const char* clause_ct);
    int shear_622(int y, const char* clause, double* c_rd_c, int32_t* mode, double* v_min, double* k1);
    int fatigue_687(int y, const char* clause, double* k1);
    // A lightweight-concrete selector whose constant is followed by eta1
    // (nu_l for shear or torsion, the torsion row's options fixed; nu_1l).
    void nu_light(int y, int32_t* mode, double* value, const char* index, bool fixed);
};

void Ec2Page::selector(int y, const Selector& d)
{
    // The options have blank labels, because symbol, index and field are drawn separately over the
    // same line.
    radio(55, y, "    ", 1, d.mode, d.fixed);
    radio(55, y + 18, "    ", 2, d.mode, d.fixed);
    symbol(55, y, d.symbol, nullptr);
    if (*d.index) text(75, y + 2, d.index, true);
    // Constant: the field stands in the first line, and the second says that the function is
    // ignored.
    if (*d.mode == 1) {
        field(d.x_constant, y, d.value, d.format_constant);
        if (d.after_constant) symbol(d.after_constant_x, y, d.after_constant, nullptr);
        if (d.after_constant_index) text(d.after_constant_ix, y + 2, d.after_constant_index, true);
        text(55, y + 18, "   x    ");
        text(82, y + 18, "(Funktion wird ignoriert)", true);
    } else if (d.na_de && na_de()) {
        // With the annex reference there is no number field at all; the value in the block stays
        // as it is and simply cannot be reached from this row.
        text(105, y, "(Fkt. wird ignoriert)", true);
        symbol(55, y + 18, d.symbol, nullptr);
        if (*d.index) text(75, y + 20, d.index, true);
        text(105, y + 18, "s. NA-DE");
    } else {
        // Reached by every mode other than 1, not just by 2, so an unset mode is shown as the
        // function. The field with x stands in the second line.
        text(87, y, "= Funktion von x");
        text(55, y + 18, "   mit x =");
        field(d.x_function, y + 18, d.value, d.format_function);
        if (d.after_function) symbol(d.after_function_x, y + 18, d.after_function, nullptr);
        if (d.after_function_index) text(d.after_function_ix, y + 20, d.after_function_index, true);
    }
}

// 2.4.2.4 partial factors; the bridges add 5.10.9 instead of the
// serviceability row.
int Ec2Page::partial_factors(int y, bool bridges)
{
    // The order of the factor arrays. It differs from the EN 1990 page, where the accidental
    // situation comes second and the earthquake third.
    static const char* const kSituations[4] = {"ständig und vorübergehend", "Ermüdung", "Erdbeben",
                                               "außergewöhnlich"};
    // Buildings and bridges keep separate factors; the rows below are the same for both.
    double* gc = bridges ? b->gamma_c_bridges : b->gamma_c;
    double* gs = bridges ? b->gamma_s_bridges : b->gamma_s;
    y = row(y, 23, "2.4.2.4", "Teilsicherheitsbeiwerte für",
            bridges ? "Beton und Betonstahl nach Tab. 2.1DE" : "Beton und Betonstahl");
    // row() moves y on, so the y of the heading line is kept to write the column symbols and the
    // rule into it. The same pattern returns in the other tables.
    int head = y;
    y = row(y, 24, "(1)", "im Grenzzustand der Tragfähigkeit", "Bemessungssituation:");
    symbol(97, head, "└", nullptr);
    text(105, head + 2, "c", true);
    symbol(156, head, "└", nullptr);
    text(164, head + 2, "s", true);
    line(67, head + 4, 186);
    // Without flag 1 only the persistent and transient factors, index 0, are offered; the other
    // three stay in the block unseen.
    for (int i = 0; i < (k(1) ? 4 : 1); ++i) {
        // Adds just the background of the line; its answer is dropped and y is advanced by the
        // same 18 pixels below, after the fields.
        row(y, 18, nullptr);
        field(76, y, &gc[i]);
        field(136, y, &gs[i]);
        text(206, y, kSituations[i], true);
        y += 18;
    }
    y = row(y, 7, nullptr);
    // The serviceability factors belong to buildings only, and the method ends here for them; the
    // bridges go on with the scatter of the prestressing force.
    if (!bridges) {
        int r = y;
        y = row(y, 24, "(2)", "im Grenzzustand der", "Gebrauchstauglichkeit");
        field(76, r, &b->gamma_c_sls);
        field(136, r, &b->gamma_s_sls);
        return row(y, 7, nullptr);
    }
    y = row(y, 23, "5.10.9", "Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit");
    head = y;
    y = row(y, 24, "(1)P", "und der Ermüdung");
    symbol(97, head, "r", nullptr);
    text(105, head + 2, "sup", true);
    symbol(156, head, "r", nullptr);
    text(164, head + 2, "inf", true);
    line(67, head + 4, 186);
    row(y, 18, nullptr);
    field(76, y, &b->r_sup_immediate);
    field(136, y, &b->r_inf_immediate);
    text(206, y, "sofortiger oder ohne Verbund", true);
    y += 18;
    // Flag 1 also decides about this second line: without it just the factors for immediate or no
    // bond appear.
    if (k(1)) {
        row(y, 18, nullptr);
        field(76, y, &b->r_sup_post);
        field(136, y, &b->r_inf_post);
        text(206, y, "Nachträglicher Verbund", true);
        y += 18;
    }
    return row(y, 7, nullptr);
}

// 6.2.3 struts and the strength reduction nu1 (buildings and bridges).
int Ec2Page::shear_623(int y, double* cot_min, double* cot_max, double* alpha_cw, const char* clause3,
                       int32_t* mode, double* nu1, bool with_picture)
{
    // Controls are placed at the current y before the row() call that describes them, so that the
    // explanation stands beside them and y then moves on. Turning the two round would put the
    // field one row too low.
    y = row(y, 23, "6.2.3", "Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung");
    y = row(y, 20, "(2)", "Grenzen für die Druckstrebenneigung");
    text(63, y, "min  cot ░");
    field(142, y, cot_min);
    y = row(y, 21, nullptr, "untere Grenze");
    text(63, y, "max cot ░");
    field(142, y, cot_max);
    y = row(y, 30, nullptr, "obere Grenze");
    // The clause number is a parameter because the bridge standard counts it as (103) where the
    // building standard has (3).
    y = row(y, 25, clause3, "Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit");
    symbol(67, y, "Ó", "   cw");
    field(136, y, alpha_cw);
    y = row(y, 25, nullptr, "Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt");
    y = row(y, 21, nullptr, "Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton");
    Selector nu{mode, nu1, "   Ã", "1", "%5.3f", "%5.3f"};
    selector(y, nu);
    // The selector does not advance y, so the picture can be placed from the same y; the row after
    // it then makes room for both. The bridge section passes false and goes without the picture.
    if (with_picture) picture("NAD_Func7a.bmp", 206, y + 8, 382, y + 40);
    return row(y, 50, nullptr);
}

// 9.5.2 minimum reinforcement of columns (buildings and bridges).
int Ec2Page::columns_952(int y, int32_t* mode, double* factor, double* min_factor)
{
    // Reference for the picture and for the answer. The rows add up to 5 + 23 + 60 = 88 pixels,
    // which is the distance added at the end; changing a height here means changing that sum.
    int start = y;
    y = row(y + 5, 23, "9.5.2", "Mindestbewehrung für Stützen [cm²]");
    Selector as{mode, factor, "   A     ", "s,min", "%5.2f", "%5.3f"};
    selector(y, as);
    // Third line, 36 pixels down, below the two lines of the selector: the lower limit as a share
    // of the concrete area, which applies beside either mode.
    symbol(55, y + 36, "   min A", nullptr);
    text(111, y + 38, "s,min", true);
    field(136, y + 36, min_factor, "%5.3f");
    symbol(188, y + 36, "A", nullptr);
    text(196, y + 38, "c", true);
    picture("NAD_Func3a.bmp", 206, start + 18, 382, start + 68);
    row(y, 60, "(2)");
    return start + 88;
}

// 3.1.6 design strengths: alpha_cc (k2) and alpha_ct (k3).
int Ec2Page::strengths_316(int y, double* alpha_cc, double* alpha_ct, const char* clause_cc, const char* clause_ct)
{
    // With both rows off, the heading must not appear either, so y goes back unchanged.
    if (!k(2) && !k(3)) return y;
    y = row(y, 23, "3.1.6", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
    if (k(2)) {
        symbol(67, y, "Ó", "   cc");
        field(136, y, alpha_cc);
        y = row(y, 34, clause_cc, "Abminderungsbeiwert für die", "Betondruckfestigkeit");
    }
    if (k(3)) {
        symbol(67, y, "Ó", "   ct");
        field(136, y, alpha_ct);
        // 50 instead of 34 pixels, as this row closes the block and needs the distance to the next
        // clause.
        y = row(y, 50, clause_ct, "Abminderungsbeiwert für die", "Betonzugfestigkeit");
    }
    return y;
}

// 6.2.2 resistance without shear reinforcement: CRd,c, v_min and k1.
int Ec2Page::shear_622(int y, const char* clause, double* c_rd_c, int32_t* mode, double* v_min, double* k1)
{
    // The picture is placed from the start of the clause, since y has moved past the heading rows
    // by the time it is added.
    const int start = y;
    y = row(y, 23, "6.2.2", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
    symbol(67, y, "C", "   Rd,c");
    // The field stands at 121 rather than 136, which leaves space for the division by gamma c
    // drawn behind it.
    field(121, y, c_rd_c);
    symbol(171, y, "/└", nullptr);
    text(186, y + 2, "c", true);
    y = row(y, 23, clause, "Beiwerte zur Ermittlung des", "Querkraftwiderstandes");
    // Only the function line gets the divisor and the field moved left; as a constant, v min is
    // entered directly and keeps the standard place.
    Selector vmin{mode, v_min, "   Ã", "min", "%5.3f", "%6.4f"};
    vmin.x_function = 121;
    vmin.after_function = "/└";
    vmin.after_function_x = 171;
    vmin.after_function_index = "c";
    vmin.after_function_ix = 186;
    selector(y, vmin);
    picture("NAD_Func2a.bmp", 206, start + 36, 382, start + 56);
    y = row(y, 41, nullptr);
    symbol(67, y, "k", "   1");
    field(136, y, k1);
    return row(y, 24, nullptr);
}

// 6.8.7 fatigue of concrete: k1.
int Ec2Page::fatigue_687(int y, const char* clause, double* k1)
{
    // This first row holds three explanation lines and is 36 pixels high for that reason; the
    // field belongs to the row with the clause.
    y = row(y, 36, "6.8.7", "Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung");
    symbol(67, y, "k", "   1");
    field(136, y, k1);
    return row(y, 30, clause, "Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons");
}

void Ec2Page::nu_light(int y, int32_t* mode, double* value, const char* index, bool fixed)
{
    // Here the constant line gets the extra text, so its field moves to 121, while the function
    // line keeps the default place. Compare shear_622(), where it is the other way round.
    Selector nl{mode, value, "   Ã", index, "%5.3f", "%5.3f"};
    nl.x_constant = 121;
    nl.after_constant = " ┴";
    nl.after_constant_x = 171;
    nl.after_constant_index = "1";
    nl.after_constant_ix = 183;
    nl.fixed = fixed;
    selector(y, nl);
}

int Ec2Page::building(int y)
{
    // Rows follow the order in which they appear on the page, not the order of their flags. Each
    // block is independent unless it is nested in another.
    if (k(0)) y = partial_factors(y, false);
    // Flag 30 stands for the general building values. Without it the strengths, the shear
    // resistances, the fatigue factor and the columns are left to bridge(), which edits its own
    // copies of them.
    if (k(30)) y = strengths_316(y, &b->alpha_cc, &b->alpha_ct, "(1)P", "(2)P");
    if (k(4)) {
        y = row(y, 23, "11.3.5", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
        symbol(67, y, "Ó", "   lcc");
        field(136, y, &b->alpha_lcc);
        y = row(y, 34, "(1)", "Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "Leichtbeton");
        symbol(67, y, "Ó", "   lct");
        field(136, y, &b->alpha_lct);
        y = row(y, 38, "(2)", "Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "Leichtbeton");
    }
    if (k(5)) {
        y = row(y, 23, "12.3.1", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
        symbol(67, y, "Ó", "   cc,pl");
        field(136, y, &b->alpha_cc_pl);
        y = row(y, 34, "(1)", "Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "unbewehrtem Beton");
        symbol(67, y, "Ó", "   ct,pl");
        field(136, y, &b->alpha_ct_pl);
        y = row(y, 38, nullptr, "Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "unbewehrtem Beton");
    }
    if (k(6)) {
        int start = y;
        y = row(y, 24, "4.4.1.2", "Mindestbetondeckung");
        int head = y;
        // The notes on the table in the standard are shown only while the page cannot be edited,
        // as edited values need no longer agree with it.
        const bool ro = !s.editable;
        y = row(y, 24, "(5)", "Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]",
                ro ? "für die Anforderungsklasse S4" : nullptr);
        // A fourth explanation line: row() takes three, at 0, 12 and 24 pixels, so this one is
        // added by hand at 36 with height 0.
        if (ro) row(head + 36, 0, nullptr, "(vgl. Tabelle 4.4N)");
        text(59, head, "Exp.");
        symbol(94, head, "C", nullptr);
        text(100, head + 2, "min,dur", true);
        symbol(150, head, "úc", "     dur,└");
        line(59, head + 4, 197);
        // Twelve exposure classes of 18 pixels each, 216 pixels in all; exposure_class, c_min_dur
        // and dc_dur_gamma share the index.
        for (int i = 0; i < 12; ++i) {
            text(59, y, b->exposure_class[i]);
            field(94, y, &b->c_min_dur[i]);
            field(150, y, &b->dc_dur_gamma[i]);
            y += 18;
        }
        // Clause (6) explains the right column and is written beside the running table, so its y
        // counts from the start of the block and its answer is not used. 78 pixels is 54 below the
        // head line, clear of the fourth line at 36.
        row(start + 78, 0, "(6)", "Mindestbetondeckung: additives", "Sicherheitselement [cm]");
        y = row(y, 7, nullptr);
        symbol(67, y, "úc", "     dur,st");
        field(136, y, &b->dc_dur_st);
        y = row(y, 30, "(7)", "Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]");
        symbol(67, y, "úc", "     dur,add");
        field(136, y, &b->dc_dur_add);
        y = row(y, 30, "(8)", "Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]");
        y = row(y, 24, "4.4.1.3", "Vorhaltemaß");
        symbol(67, y, "úc", "     dev");
        field(136, y, &b->dc_dev);
        y = row(y, 30, "(1)P", "Vorhaltemaß für die", "Betondeckung [cm]");
    }
    if (k(32)) {
        y = row(y, 24, "5.2", "Imperfektionen");
        symbol(67, y, "░", "   0");
        text(121, y, "1/");
        // The block holds the denominator: for an inclination of 1/200 the field contains 200,
        // shown without decimals behind the fixed "1/".
        field(141, y, &b->theta0_denominator, "%5.0f");
        y = row(y, 23, "(5)", "Grundwert der Schiefstellung");
    }
    if (k(7)) {
        y = row(y, 24, "5.5", "Linear-elastische Berechnung mit", "begrenzter Umlagerung");
        symbol(67, y, "k", "   1");
        field(136, y, &b->k1);
        y = row(y, 22, "(4)", "Linear-elastische Berechnung mit", "begrenzter Umlagerung: Beiwerte");
        symbol(67, y, "k", "   3");
        field(136, y, &b->k3);
        y = row(y, 22, nullptr, "zur Ermittlung des erlaubten", "Umlagerungsverhältnisses");
        symbol(67, y, "k", "   5");
        field(136, y, &b->k5);
        y = row(y, 22, nullptr);
        symbol(67, y, "k", "   6");
        field(136, y, &b->k6);
        y = row(y, 24, nullptr);
        // One picture shows both functions, so it can be added only when the second selector is
        // placed and y gives its lower edge.
        int top = y;
        // k2 and k4 each have a mode of their own, so one can be a constant while the other is a
        // function.
        Selector k2{&b->sel_k2, &b->k2_x, "   k", "2", "%5.2f", "%5.2f"};
        selector(y, k2);
        y = row(y, 40, nullptr);
        Selector k4{&b->sel_k4, &b->k4_x, "   k", "4", "%5.2f", "%5.2f"};
        selector(y, k4);
        y = row(y, 50, nullptr);
        picture("NAD_Func1.bmp", 206, top - 5, 382, y);
    }
    if (k(8)) {
        y = row(y, 23, "5.8.3.1", "Grenzwerte der Schlankheit für", "Einzeldruckglieder");
        // Here the annex reference replaces the whole selector, whatever the mode is. selector()
        // with na_de would still let a constant be entered.
        if (na_de()) {
            symbol(67, y, "┼", "   lim");
            text(97, y, "s. NA-DE");
        } else {
            Selector lim{&b->sel_lambda_lim, &b->lambda_lim_x, "   ┼", "lim", "%5.2f", "%5.2f"};
            selector(y, lim);
        }
        picture("NAD_Func8.bmp", 206, y + 13, 382, y + 28);
        y = row(y, 50, "(1)");
    }
    if (k(9)) {
        y = row(y, 23, "5.8.6", "Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)");
        symbol(67, y, "└", "   cE");
        field(136, y, &b->gamma_ce);
        y = row(y, 40, "(3)", "Sicherheitsbeiwert für den E-Modul", "zur Berechnung von Formänderungen");
    }
    // Flag 10 encloses the rows 11 to 16: switched on without it, they do not appear.
    if (k(10)) {
        // Clause (6) below needs the heading of 6.2.2 in either case. shear_622() writes it
        // itself; without flag 30 it is written here alone.
        if (k(30))
            y = shear_622(y, "(1)", &b->c_rd_c, &b->sel_v_min, &b->v_min_x, &b->k1_shear);
        else
            y = row(y, 23, "6.2.2", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
        y = row(y, 23, "(6)", "Festigkeitsabminderungsbeiwert", "für Querkraft");
        Selector nu{&b->sel_nu, &b->nu_x, "   Ã", "", "%5.3f", "%5.3f"};
        selector(y, nu);
        picture("NAD_Func2b.bmp", 206, y + 8, 382, y + 40);
        y = row(y, 50, nullptr);
        if (k(11)) {
            y = row(y, 23, "6.3.2(4)", "Festigkeitsabminderungsbeiwert", "für Torsion");
            // Torsion has its own value but shares the mode with the shear row above. Its options
            // are therefore fixed and follow the choice made there.
            Selector nt{&b->sel_nu, &b->nu_torsion_x, "   Ã", "", "%5.3f", "%5.3f"};
            nt.fixed = true;
            selector(y, nt);
            picture("NAD_Func2b.bmp", 206, y + 8, 382, y + 40);
            y = row(y, 50, nullptr);
        }
        // Flag 14 is tested again further down: its second part, 11.6.2, has to follow the strut
        // inclination of 6.2.3.
        if (k(14)) {
            // Start of the clause for the picture, as in shear_622(), whose row heights are
            // repeated here.
            int g = y;
            y = row(y, 23, "11.6.1", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
            symbol(67, y, "C", "   lRd,c");
            field(121, y, &b->c_lrd_c);
            symbol(171, y, "/└", nullptr);
            text(186, y + 2, "c", true);
            y = row(y, 23, "(1)", "Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton");
            Selector vl{&b->sel_vl_min, &b->vl_min_x, "   Ã", "l,min", "%5.3f", "%6.4f"};
            selector(y, vl);
            picture("NAD_Func2c.bmp", 206, g + 36, 382, g + 56);
            y = row(y, 41, nullptr);
            symbol(67, y, "k", "   l1");
            field(136, y, &b->k1_light);
            y = row(y, 24, nullptr);
            y = row(y, 23, "(2)", "Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft");
            // This mode is also used by the torsion row under flag 12, where the options are fixed
            // for the same reason as for normal concrete.
            nu_light(y, &b->sel_nu1_light, &b->nu1_light_shear_x, "l", false);
            picture("NAD_Func2d.bmp", 206, y + 8, 382, y + 40);
            y = row(y, 50, nullptr);
        }
        if (k(12)) {
            y = row(y, 23, nullptr, "Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion");
            nu_light(y, &b->sel_nu1_light, &b->nu1_light_torsion_x, "l", true);
            picture("NAD_Func2d.bmp", 206, y + 8, 382, y + 40);
            y = row(y, 50, nullptr);
        }
        if (k(13)) {
            y = row(y, 23, "12.6.3", "Querkraftbemesung, Bauteile aus", "unbewehrtem Beton");
            symbol(67, y, "k", "   p");
            // With the mode flag set there is no field for kp, and the value in the block remains
            // unchanged.
            if (na_de())
                text(87, y, "s. NA-DE");
            else
                field(121, y, &b->kp);
            y = row(y, 30, "(2)", "Beiwert für die Bemessungs-", "spannung");
        }
        // The last two arguments separate the sections: the value pointers here are those of the
        // buildings, and the picture is wanted.
        if (k(30))
            y = shear_623(y, &b->min_cot_theta, &b->max_cot_theta, &b->alpha_cw, "(3)", &b->sel_nu1, &b->nu1_x,
                          true);
        if (k(14)) {
            y = row(y, 23, "11.6.2", "Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung");
            y = row(y, 21, "(1)", "Festigkeitsabminderungsbeiwert für", "unter Querkraft geriss. Leichtbeton");
            nu_light(y, &b->sel_nu1_light_1162, &b->nu1_light_x, "1l", false);
            picture("NAD_Func7b.bmp", 206, y + 8, 382, y + 40);
            y = row(y, 50, nullptr);
        }
        if (k(15)) {
            y = row(y, 23, "6.2.4", "Schubkräfte zwischen Balkensteg", "und Gurten (Plattenbalken, Doppel-T)");
            symbol(67, y, "cot ░", nullptr);
            text(97, y + 2, "fz", true);
            field(136, y, &b->cot_theta_f_tension);
            y = row(y, 21, "(4)", "Druckstrebenneigung für Zuggurte");
            symbol(67, y, "cot ░", nullptr);
            text(97, y + 2, "fd", true);
            field(136, y, &b->cot_theta_f_compression);
            y = row(y, 21, nullptr, "Druckstrebenneigung für Druckgurte");
            symbol(67, y, "k", nullptr);
            field(136, y, &b->k_flanges);
            y = row(y, 30, "(6)", "Beiwert für die aufnehmbare Zug-", "spannung ohne Anschlussbewehrung");
        }
        if (k(16)) {
            y = row(y, 24, "6.2.5", "Schubkraftübertragung in Fugen");
            int head = y;
            // One high row is reserved for the whole table, and the fields are placed from head.
            // The last of the four lines is at 40 + 3 x 18 = 94, within the 117 pixels.
            y = row(y, 117, "(1)", "Rauhigkeitsbeiwerte c, ã und Ã", "in Abhängigkeit von der",
                    "Oberflächenkategorie");
            text(67, head + 22, "c");
            text(115, head + 22, "ã");
            text(163, head + 22, "Ã");
            line(62, head + 26, 197);
            for (int i = 0; i < 4; ++i) {
                int r = head + 40 + 18 * i;
                field(62, r, &b->c_joint[i], "%4.2f");
                field(110, r, &b->mu_joint[i], "%4.2f");
                field(158, r, &b->nu_joint[i], "%4.2f");
                text(206, r, b->surface_category[i], true);
            }
        }
    }
    if (k(17)) {
        y = row(y, 25, "6.8.4", "Nachweis gegen Ermüdung für", "Beton- und Spannstahl");
        symbol(67, y, "└", "   F,fat");
        field(136, y, &b->gamma_f_fat);
        y = row(y, 30, "(1)", "Sicherheitsbeiwert für die", "Einwirkungen");
        // Nested in flag 17: buildings show 6.8.7 only together with 6.8.4, while bridge() shows
        // it without 6.8.4.
        if (k(30)) y = fatigue_687(y, "(1)", &b->k1_fatigue);
    }
    if (k(18)) {
        y = row(y, 21, "7.3.4", "Berechnung der Rissbreite");
        symbol(67, y, "k", "   3");
        field(136, y, &b->k3_cracks, "%5.2f");
        // Second line placed by hand at 18 pixels; the single row of 51 pixels below covers both
        // factors.
        symbol(67, y + 18, "k", "   4");
        field(136, y + 18, &b->k4_cracks, "%5.3f");
        y = row(y, 51, "(3)", "Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem",
                "Rissbild");
    }
    if (k(19)) {
        static const char* const kSystems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"};
        // Pointers, because the fifth system is not part of slenderness_k but the separate
        // coeff_b; the loop can then treat all five alike.
        double* K[5] = {&b->slenderness_k[0], &b->slenderness_k[1], &b->slenderness_k[2], &b->slenderness_k[3],
                        &b->coeff_b};
        y = row(y, 24, "7.4.2", "Begrenzung der Verformungen", "ohne direkte Berechnung");
        int head = y;
        y = row(y, 95, "(2)", "Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems");
        if (!s.editable) text(301, head + 36, "(vgl. Tabelle 7.4N)", true);
        for (int i = 0; i < 5; ++i) {
            text(67, head + 18 * i, "K");
            text(76, head + 18 * i + 2, kSystems[i], true);
            field(141, head + 18 * i, K[i]);
        }
    }
    if (k(20)) {
        y = row(y, 21, "8.2", "Stababstände von Betonstählen");
        symbol(67, y, "k", "   1");
        field(136, y, &b->k1_bar_spacing);
        y = row(y, 30, "(2)", "Beiwert für den lichten Abstand zw.", "parellelen Einzelstählen od. Stahllagen");
    }
    if (k(21)) {
        y = row(y, 23, "9.2.1.1");
        Selector as{&b->sel_as_min_beams, &b->as_min_beams_x, "   A     ", "s,min", "%5.2f", "%5.2f"};
        // One of three rows, with the shear reinforcement and the walls, whose function gives way
        // to the annex reference when the mode flag is set.
        as.na_de = true;
        selector(y, as);
        picture("NAD_Func5.bmp", 206, y + 5, 382, y + 53);
        y = row(y, 50, "(1)", "Mindestbewehrung für Balken [cm²]");
    }
    if (k(22)) {
        y = row(y, 23, "9.2.1.2", "Mindeststützmomente", "an gelenkigen Endauflagern");
        symbol(67, y, "╗", "   1");
        field(136, y, &b->beta1, "%5.3f");
        y = row(y, 30, "(1)", "Anteil des größten Feldmoments", "am Stützmoment");
    }
    if (k(23)) {
        y = row(y, 23, "9.2.1.4", "Verankerung der unteren", "Bewehrung an Endauflagern");
        symbol(67, y, "╗", "   2");
        field(136, y, &b->beta2, "%5.3f");
        y = row(y, 30, "(1)", "Mindestanteil der Feldbewehrung", "an der unteren Bewehrung");
    }
    if (k(24)) {
        // The picture spans the rows of both the heading and the selector, so it is placed from
        // the start of the clause.
        int start = y;
        y = row(y, 20, "9.2.2", "Querkraftbewehrung");
        y = row(y, 20, "(5)", "Mindestbewehrungsgrad der", "Querkraftbewehrung");
        Selector rho{&b->sel_rho_w_min, &b->rho_w_min_x, "   ╦", "w,min", "%5.3f", "%5.3f"};
        rho.na_de = true;
        selector(y, rho);
        picture("NAD_Func6.bmp", 206, start + 27, 382, start + 67);
        y = row(y, 50, nullptr);
    }
    // Needs both flags, since flag 25 also switches the column row of the bridge section, which
    // has its own values.
    if (k(25) && k(30)) y = columns_952(y, &b->sel_as_min_columns, &b->as_min_columns_x, &b->min_as_min_columns);
    if (k(26)) {
        y = row(y, 23, "9.6.2", "Vertikale Mindestbewehrung", "für Wände [cm²]");
        Selector av{&b->sel_as_vmin_walls, &b->as_vmin_walls_x, "   A     ", "s,vmin", "%5.2f", "%5.3f"};
        av.na_de = true;
        selector(y, av);
        picture("NAD_Func3b.bmp", 206, y + 13, 382, y + 33);
        y = row(y, 30, "(1)");
    }
    return y;
}

// These rows have no flag of their own except the last two; the whole section depends on flag 27,
// tested in build().
int Ec2Page::fire(int y)
{
    y = row(y, 21, "2.3", "Bemessungswerte der", "Materialeigenschaften");
    symbol(67, y, "└", "   M,fi");
    // Shown but locked, even on an editable page.
    field(136, y, &b->gamma_m_fi, "%5.2f", true);
    y = row(y, 30, "(2)", "Materialsicherheitsbeiwert");
    y = row(y, 21, "3.2.3", "Betonstahl");
    text(67, y, "Klasse");
    // The steel class counts from 0, the class of high-strength concrete below from 1.
    radio(132, y, "N", 0, &b->steel_class_fire);
    radio(182, y, "X", 1, &b->steel_class_fire);
    y = row(y, 30, "(5)", "Betonstahl-Klasse");
    y = row(y, 23, "3.3.3", "thermische Leitfähigkeit des Betons");
    // Written out instead of calling selector(), because mode 1 means the limit curve of the
    // standard and has no number to enter.
    radio(55, y, "    ", 1, &b->sel_lambda_c);
    radio(55, y + 18, "    ", 2, &b->sel_lambda_c);
    symbol(55, y, "   ┼", nullptr);
    text(75, y + 2, "c", true);
    // As in selector(), any mode but 1 shows the function. lambda_c_x keeps its value while the
    // limit is chosen.
    if (b->sel_lambda_c == 1) {
        text(87, y, "=  Grenzwert");
    } else {
        text(87, y, "= Funktion von x");
        text(55, y + 18, "   mit x =");
        field(136, y + 18, &b->lambda_c_x, "%5.3f");
    }
    picture("NAD_Func4.bmp", 206, y + 8, 382, y + 40);
    y = row(y, 50, "(1)");
    y = row(y, 21, "6.1", "Hochfester Beton");
    text(62, y, "Klasse");
    radio(127, y, "1", 1, &b->hs_class_fire);
    radio(157, y, "2", 2, &b->hs_class_fire);
    radio(187, y, "3", 3, &b->hs_class_fire);
    y = row(y, 30, "(5)", "Beton-Klasse für hochfesten Beton");
    if (k(28)) {
        y = row(y, 21, "6.4.2.1", "Stützen und Wände");
        symbol(55, y, "   k     ", nullptr);
        // Locked when the mode flag is set, because Edit_NAD_EC2_Page() then puts 1.0 into this
        // factor and the next one.
        field(136, y, &b->k_high_strength, "%5.3f", na_de());
        y = row(y, 30, "(3)", "Beiwert für die Querschnittsreduktion", "bei hochfestem Beton");
    }
    if (k(29)) {
        y = row(y, 21, "6.4.2.2", "Balken und Platten");
        symbol(55, y, "   k     ", nullptr);
        text(75, y + 2, "m", true);
        field(136, y, &b->km_high_strength, "%5.3f", na_de());
        y = row(y, 30, "(2)", "Beiwert für die Momententragfähigkeit", "bei hochfestem Beton");
    }
    return y;
}

// Uses the same row flags and helper methods as building(), but with the bridge members of the
// block and the clause numbers of EN 1992-2. A change to a helper shows in both sections.
int Ec2Page::bridge(int y)
{
    if (k(0)) y = partial_factors(y, true);
    // Not tied to flag 30 as in building(): only flags 2 and 3 inside the method decide.
    y = strengths_316(y, &b->alpha_cc_bridges, &b->alpha_ct_bridges, "(101)P", "(102)P");
    if (k(10)) {
        y = shear_622(y, "(101)", &b->c_rd_c_bridges, &b->sel_v_min_bridges, &b->v_min_x_bridges, &b->k1_bridges);
        y = shear_623(y, &b->min_cot_theta_bridges, &b->max_cot_theta_bridges, &b->alpha_cw_bridges, "(103)",
                      &b->sel_nu1_bridges, &b->nu1_x_bridges, false);
    }
    if (k(17)) y = fatigue_687(y, "(101)", &b->k1_fatigue_bridges);
    // Flag 2 has a second use here: besides alpha cc it also shows the stress limits k1 to k5.
    if (k(2)) {
        // The three text tables and k_stresses run in parallel, one entry for each of the five
        // factors; a null second line is simply left out by row().
        static const char* const kClauses[5] = {"(102)", "(3)", "(5)", "(5)", "(5)"};
        static const char* const kIndex[5] = {"   1", "   2", "   3", "   4", "   5"};
        static const char* const kText[5][2] = {{"Faktor für zulässige", "Betondruckspannung"},
                                               {"Faktor fü Betondruckspannung", "(lineares Kriechen)"},
                                               {"Faktor fü Stahlspannung", nullptr},
                                               {"Faktor fü Stahlspannung", "(infolge indirekter Einwirkung)"},
                                               {"Faktor fü Spannstahlspannung", nullptr}};
        y = row(y, 23, "7.2", "Begrenzung der Spannungen");
        for (int i = 0; i < 5; ++i) {
            symbol(67, y, "k", kIndex[i]);
            field(136, y, &b->k_stresses[i]);
            y = row(y, 34, kClauses[i], kText[i][0], kText[i][1]);
        }
    }
    if (k(25))
        y = columns_952(y, &b->sel_as_min_columns_bridges, &b->as_min_columns_x_bridges,
                        &b->min_as_min_columns_bridges);
    return y;
}

int Ec2Page::build()
{
    // The building heading always appears, even for applications that have only the bridge flag;
    // the other two depend on flags 27 and 31.
    int y = Add_NAD_Section_Heading(NAD_ROW_A, s, a, 20, "EN 1992-1-1 (Eurocode 2, Hochbau)", &s.expanded[0], 19);
    int base = s.expanded[0] ? building(y) : y;
    // base is the lower end of what has been drawn. A hidden section leaves it alone, so the next
    // heading moves up; a folded one sets it to its own heading line, and the next stands 30
    // pixels below that.
    if (k(27)) {
        int h = base + 30;
        y = Add_NAD_Section_Heading(NAD_ROW_A, s, a, h, "EN 1992-1-2 (Eurocode 2, Brandfall)", &s.expanded[1], 19);
        base = s.expanded[1] ? fire(y) : h;
    }
    // expanded[2] belongs to the bridges even when the fire section is hidden, so each section
    // keeps its own folded state.
    if (k(31)) {
        int h = base + 30;
        y = Add_NAD_Section_Heading(NAD_ROW_A, s, a, h, "EN 1992-2 (Eurocode 2, Betonbrücken)", &s.expanded[2], 19);
        base = s.expanded[2] ? bridge(y) : h;
    }
    return base;
}

}  // namespace

// Must run before the page is built, since the flags alone decide which rows exist. Flags from the
// registry take precedence; the table by application number is the fallback.
void Set_NAD_EC2_Row_Flags()
{
    int32_t* f = state().flags;
    // Cleared first, so that nothing remains from another application; the code below only
    // switches flags on, apart from flag 30 for 114 and 115.
    for (int i = 0; i < NAD_PAGE_FLAGS; ++i) f[i] = 0;
    int app = 0;
    // Also delivers the application number in app, which both branches need. When it succeeds, the
    // flags are taken as they are and the table is not used.
    if (NAD_Page_Registry_Flags(2, f, NAD_EC2_ROW_FLAGS, &app)) {
        // Without one of these two the general values would appear in neither section, so the
        // missing choice is made from the application: bridges for 114 and 115, buildings for the
        // rest.
        if (!f[30] && !f[31]) {
            if (app == 114 || app == 115)
                f[31] = 1;
            else
                f[30] = 1;
        }
        return;
    }
    // The basis for every application without registry flags: the building values with partial
    // factors and alpha cc. An application missing from the table keeps just these three.
    f[30] = 1;
    f[0] = 1;
    f[2] = 1;
    // The loop runs on after a match, so if an application stood in two entries their flags would
    // add up.
    for (const AppFlags& e : kAppFlags) {
        if (e.apps[0] != app && e.apps[1] != app) continue;
        for (const int* k = e.flags; *k >= 0; ++k) f[*k] = 1;
        // For these two the building basis set above is taken back; flags 0 and 2 stay and then
        // serve the bridge section.
        if (app == 114 || app == 115) {
            f[30] = 0;
            f[31] = 1;
        }
    }
}

// The order matters: flags first, then the page state, then the cleared area. With a null block
// the area is shown empty.
void Edit_NAD_EC2_Page(int area, NAD_EC2* block, int editable)
{
    NADPageState& s = state();
    Set_NAD_EC2_Row_Flags();
    NAD_Page_Begin(s, editable);
    Clear_Scroll_Area(area);
    if (block) {
        Ec2Page(area, block).build();
        // Changes the caller's block, also on a read-only page and when rows 28 and 29 are hidden.
        // The fields hold the addresses of these factors, and the assignment comes after building
        // but before the area is shown.
        if (block->mode_flag) {
            block->k_high_strength = 1.0;
            block->km_high_strength = 1.0;
        }
    }
    Show_Scroll_Area(area);
}
