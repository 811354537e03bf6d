// The property view of a check and the check-type description: the texts by
// code, their places (read from the view's scroll-area items and from the
// drawing log), and that showing a type never changes it.
#include "editors/nchw_model.h"
#include "editors/nchw_propview.h"
#include "editors/tests/einw_fixture.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/zudizarada.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Initialising this constant switches the drawing log on before the first test body runs; the
// value itself is of no interest. The description box tests find their texts only in that log, so
// without this line each of their lookups would come back empty.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

// One text item of the property view, flattened so that tests can compare plain values. Font
// 0x1000 drawn in bold, for instance, is held as 0x11000.
struct Text {
    int x, y, font, colour;  // font with 0x10000 for bold
    std::string text;
};
// One picture item of the view. The field bits counts the set pixels of its mask, which is enough
// to tell a filled box or radio from an empty one without fixing its exact shape.
struct Pic {
    int x, y, colour, bits;
};

// Builds a type and appends it to the model. Name and text are derived from the id, so id 7 gives
// "Typ 7" and "Beschreibung 7", which the tests then search for. The order of calls matters,
// because the description box addresses types by their position in the model. Callers keep the
// pointer for reading and do not delete it.
CheckTypeDef* make_type(int id, int material, int kind, int comb, int rule, int mode)
{
    CheckTypeDef* t = new CheckTypeDef();
    t->id = id;
    std::snprintf(t->name, sizeof t->name, "Typ %d", id);
    std::snprintf(t->text, sizeof t->text, "Beschreibung %d", id);
    t->material = material;
    t->check_kind_mask = kind;
    t->combination_mask = comb;
    t->rule_mask = rule;
    t->analysis_mode = mode;
    t->extremizations_allowed = 1;
    t->collectives_allowed = 1;
    Nchw_AppendCheckType(t);
    return t;
}

// Appends an entry at the current end of the type's option list and raises the count, so entries
// are laid out in call order. Slots count from 1 while a check's option_value array counts from 0:
// slot 4 is stored in option_value[3]. The argument depends names such a slot, with 0 for no
// dependence.
void option(CheckTypeDef* t, int slot, int kind, int group, int value, int depends, int indent, int gap,
            const char* label)
{
    CheckTypeOption& o = t->options[t->option_count++];
    o.slot = slot;
    o.option_kind = kind;
    o.group = group;
    o.value_or_style = value;
    o.depends_on = depends;
    o.indent = indent;
    o.gap = gap;
    std::snprintf(o.label, sizeof o.label, "%s", label);
}

// Gives each test an empty model and a fresh scroll area that the property view draws into. Tests
// call the drawing code and then read the area's item list back through texts() and pictures().
class NchwPropViewTest : public EinwTest {
protected:
    int area = -1;
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Install_Scroll_Area_Services();
        Define_Prop_Sheet(0, 0, 700, 500, 1, 0, "T", 10, 1);
        area = Define_Scroll_Area(355, 195, 650, 410, 0, 1);
        ASSERT_GE(area, 0);
        // Nchw_DrawCheckProperties takes no area argument, so the view has to be told its target
        // before the first draw.
        Nchw_SetPropertyViewArea(area);
    }
    void TearDown() override
    {
        // The view is detached first, so that it never holds the number of an area that has
        // already been undefined. The rest undoes SetUp in reverse, with the base fixture last.
        Nchw_SetPropertyViewArea(-1);
        Undefine_Scroll_Area(area);
        Reset_Scroll_Areas();
        Undefine_Prop_Sheet();
        Nchw_ResetModel();
        EinwTest::TearDown();
    }
    // Makes a new check of the given type current and draws it. The check is returned so that a
    // test can alter it and draw again.
    CheckEntry* show(CheckTypeDef* t, int active = 1)
    {
        CheckEntry* c = Nchw_NewCheck();
        c->check_type = t;
        c->active = active;
        Nchw_Model().current_check = c;
        Nchw_DrawCheckProperties();
        return c;
    }
    std::vector<Text> texts() const
    {
        std::vector<Text> v;
        // Items come in list order, which the layout test relies on when it compares by index. For
        // a text item x2 is not a coordinate here: the value 1 marks bold and becomes the 0x10000
        // bit.
        for (const auto& it : Scroll_Area_Of(area)->items)
            if (it->type == SCROLL_TEXT)
                v.push_back({it->x1, it->y1, it->font | (it->x2 == 1 ? 0x10000 : 0), it->colour, it->text});
        return v;
    }
    std::vector<Pic> pictures() const
    {
        std::vector<Pic> v;
        for (const auto& it : Scroll_Area_Of(area)->items)
            if (it->type == SCROLL_MASK) {
                int bits = 0;
                for (int i = 0; i < it->mask->height * it->mask->row_bytes; ++i)
                    bits += __builtin_popcount(it->mask->rows[i]);
                v.push_back({it->x1, it->y1, it->colour, bits});
            }
        return v;
    }
    // Returns the first text item that matches exactly, or null. The result points into a static
    // vector that each call refills, so it must be used before the next find().
    const Text* find(const std::string& s) const
    {
        static std::vector<Text> keep;
        keep = texts();
        for (const Text& t : keep)
            if (t.text == s)
                return &t;
        return nullptr;
    }
    static int green() { return Nearest_Color_Index(50, 170, 50); }
    static int black() { return Nearest_Color_Index(0, 0, 0); }
};

// The catch-all codes are shown by their texts and the type keeps them.
TEST_F(NchwPropViewTest, UnknownCodesShowCatchAllTextsAndTheTypeKeepsThem)
{
    // The four expected texts stand for material, kind, combination and mode in the first two
    // rows. In row two the third text comes from combination code 9, while in rows one and three
    // it comes from the rule: 3 gives "einstellbar" and 32 gives "Brückenbau".
    struct Case {
        int material, kind, comb, rule, mode;
        const char* expected[4];
    } cases[] = {
        {5, 5, 0, 3, 3, {"Stahlbeton und Holz", "Nachweistyp irelevant", "Kombinationsregel: einstellbar", "keine Angaben"}},
        {9, 2, 9, 2, 1,
         {"alle Materialien", "Gebrauchstauglichkeitsnachweis", "für frei wählbare Kombinationen",
          "lineare Schnittgrößenberechnung"}},
        {16, 3, 4, 32, 2,
         {"Stahlbeton (Brückenbau)", "Nachweistyp frei wählbar", "Kombinationsregel: Brückenbau",
          "nichtlineare Schnittgrößenberechnung"}},
    };
    int id = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(id);
        CheckTypeDef* t = make_type(id++, k.material, k.kind, k.comb, k.rule, k.mode);
        show(t);
        for (const char* e : k.expected)
            EXPECT_NE(find(e), nullptr) << e;
        EXPECT_EQ(t->material, k.material);
        EXPECT_EQ(t->check_kind_mask, k.kind);
        EXPECT_EQ(t->combination_mask, k.comb);
    }
}

// Layout of a serviceability type: combination line at 76, then the
// sections 20 pixels further on; an inactive check moves every line down by
// 20 below the red notice.
TEST_F(NchwPropViewTest, InactiveCheckMovesEveryLineTwentyPixelsDown)
{
    // From 20 the first lines step by 14, 12, 15 and 15 down to 76. After that a heading follows
    // 20 below the previous line and its entries follow 14 apart: 96, 110, 124, 138, then 158,
    // 172, then 192, 206.
    CheckTypeDef* t = make_type(7, 1, 2, 4, 2, 1);
    show(t, 1);
    const std::vector<Text> on = texts();
    struct Want {
        const char* text;
        int x, y;
        bool heading;
    } want[] = {{"NACHWEISTYP:", 10, 20, true},
                {"Stahlbeton", 25, 34, false},
                {"Beschreibung 7", 25, 46, false},
                {"Gebrauchstauglichkeitsnachweis", 25, 61, false},
                {"für quasiständige Kombinationen", 25, 76, false},
                {"LASTKOMBINATIONEN:", 10, 96, true},
                {"Extremierungen erlaubt", 25, 110, false},
                {"Lastkollektive erlaubt", 25, 124, false},
                {"Kombinationsregel: Eurocode", 25, 138, false},
                {"RECHENMODUS:", 10, 158, true},
                {"lineare Schnittgrößenberechnung", 25, 172, false},
                {"OPTIONALE EINSTELLUNGEN:", 10, 192, true},
                {"nicht vorhanden", 25, 206, false}};
    // The sizes must agree before the loop, since it indexes both lists with the same i.
    ASSERT_EQ(on.size(), std::size(want));
    for (size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(on[i].text, want[i].text);
        EXPECT_EQ(on[i].x, want[i].x) << want[i].text;
        EXPECT_EQ(on[i].y, want[i].y) << want[i].text;
        if (want[i].heading) {
            EXPECT_EQ(on[i].colour, green());
            EXPECT_EQ(on[i].font, 0x11000);
        }
    }
    EXPECT_EQ(find("Beschreibung 7")->font, 0x11000);
    EXPECT_EQ(find("Der Nachweis ist deaktiviert!"), nullptr);

    // The same check is redrawn with only its flag changed, so any difference between the two
    // lists comes from that flag. The notice is inserted at index 0, which is why line i is
    // compared with off[i + 1].
    Nchw_Model().current_check->active = 0;
    Nchw_DrawCheckProperties();
    const std::vector<Text> off = texts();
    ASSERT_EQ(off.size(), on.size() + 1);
    EXPECT_EQ(off[0].text, "Der Nachweis ist deaktiviert!");
    EXPECT_EQ(off[0].x, 10);
    EXPECT_EQ(off[0].y, 20);
    EXPECT_EQ(off[0].colour, Nearest_Color_Index(255, 0, 0));
    EXPECT_EQ(off[0].font, 0x11000);
    for (size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(off[i + 1].text, on[i].text);
        EXPECT_EQ(off[i + 1].y, on[i].y + 20) << on[i].text;
    }
}

TEST_F(NchwPropViewTest, ExtremizationAndCollectiveLinesFollowTheAllowedBits)
{
    // Each line depends on both values: own bit clear gives "nicht möglich", own bit set with the
    // other clear gives "erforderlich", both set give "erlaubt". Just the lowest bit counts, so 2
    // acts as 0 and 3 as 1, and the last row repeats the texts of the row before it.
    struct Case {
        int extr, coll;
        const char* e;
        const char* c;
    } cases[] = {{1, 1, "Extremierungen erlaubt", "Lastkollektive erlaubt"},
                 {1, 0, "Extremierungen erforderlich", "Lastkollektive nicht möglich"},
                 {0, 1, "Extremierungen nicht möglich", "Lastkollektive erforderlich"},
                 {2, 3, "Extremierungen nicht möglich", "Lastkollektive erforderlich"}};
    for (const Case& k : cases) {
        CheckTypeDef t;
        t.extremizations_allowed = k.extr;
        t.collectives_allowed = k.coll;
        EXPECT_STREQ(Nchw_ExtremizationLine(&t), k.e);
        EXPECT_STREQ(Nchw_CollectiveLine(&t), k.c);
    }
}

// Options: a gap of 19 moves the next entry 15 pixels in the view; an A
// entry is chosen by the value stored for the first entry of its group; an
// entry whose slot is switched off is greyed out.
TEST_F(NchwPropViewTest, OptionEntriesPlacedChosenAndGreyed)
{
    CheckTypeDef* t = make_type(3, 1, 1, 0, 2, 1);
    option(t, 1, 1, 0, 0, 0, 10, 0, "Mindestbewehrung");
    option(t, 2, 1, 0, 0, 1, 20, 19, "Robustheitsbewehrung");  // depends on slot 1
    option(t, 3, 3, 0, 6, 0, 0, 0, "Bewehrungsanordnung");
    option(t, 4, 2, 1, 1, 0, 10, 0, "symmetrisch");
    option(t, 5, 2, 1, 2, 0, 10, 0, "unsymmetrisch");
    CheckEntry* c = Nchw_NewCheck();
    c->check_type = t;
    c->active = 1;
    c->option_value[0] = 0;  // slot 1 off: entry 2 greyed
    // Entry 2 stays set although the slot it depends on is off. Greying changes its colour but not
    // its stored value, so its picture is still the filled box.
    c->option_value[1] = 1;
    // Slot 4 belongs to the first entry of group 1 and holds the choice for the whole group. The
    // value 2 matches the fifth entry, whose own slot value of 0 plays no part.
    c->option_value[3] = 2;  // the group's value: "unsymmetrisch"
    c->option_value[4] = 0;
    Nchw_Model().current_check = c;
    Nchw_DrawCheckProperties();
    // The serviceability layout has its combination line at 76 and its first option text at 206,
    // which is 130 further down. Kind 1 has no combination line, so the same distance starts from
    // 61 and gives 191.
    const int y0 = 61 + 130;  // kind 1: y = 61
    const int grey = GetKBZColor(-1);
    struct Want {
        const char* label;
        int x, y, colour;
    } want[] = {{"Mindestbewehrung", 41, y0, black()},
                {"Robustheitsbewehrung", 51, y0 + 15 + 15, grey},
                {"Bewehrungsanordnung", 15, y0 + 45, black()},
                {"symmetrisch", 41, y0 + 60, black()},
                {"unsymmetrisch", 41, y0 + 75, black()}};
    // Labels of kinds 1 and 2 start at indent + 31, leaving room for the picture, so indent 10
    // gives 41. The kind 3 caption has no picture and starts at 15. Entries are 15 apart, and the
    // gap before the second adds another 15, giving 191, 221, 236, 251 and 266.
    for (const Want& w : want) {
        const Text* x = find(w.label);
        ASSERT_NE(x, nullptr) << w.label;
        EXPECT_EQ(x->x, w.x) << w.label;
        EXPECT_EQ(x->y, w.y) << w.label;
        EXPECT_EQ(x->colour, w.colour) << w.label;
    }
    const std::vector<Pic> p = pictures();
    // Four pictures for five entries, as the caption has none. From the third on, picture indexes
    // therefore lag one behind the entry indexes.
    ASSERT_EQ(p.size(), 4u);
    // Pictures at (indent + 15, y - 9); the set box and the chosen radio
    // carry more pixels than their clear forms.
    EXPECT_EQ(p[0].x, 25);
    EXPECT_EQ(p[0].y, y0 - 9);
    EXPECT_EQ(p[1].y, y0 + 30 - 9);
    EXPECT_EQ(p[1].colour, grey);
    EXPECT_LT(p[0].bits, p[1].bits);  // clear box, set box
    EXPECT_LT(p[2].bits, p[3].bits);  // "symmetrisch" clear, "unsymmetrisch" chosen

    // Slot 1 switched on: entry 2 is drawn black.
    c->option_value[0] = 1;
    // The changed value shows up in the item list only after another draw.
    Nchw_DrawCheckProperties();
    EXPECT_EQ(find("Robustheitsbewehrung")->colour, black());
    EXPECT_EQ(pictures()[1].colour, black());
}

// The view is filled before each of the two cases, so an empty list afterwards proves that drawing
// removed the old items and did not merely add none.
TEST_F(NchwPropViewTest, NoCurrentCheckOrTypeLeavesTheViewEmpty)
{
    show(make_type(1, 1, 1, 0, 2, 1));
    ASSERT_FALSE(texts().empty());
    Nchw_Model().current_check->check_type = nullptr;
    Nchw_DrawCheckProperties();
    EXPECT_TRUE(texts().empty());
    show(make_type(2, 1, 1, 0, 2, 1));
    Nchw_Model().current_check = nullptr;
    Nchw_DrawCheckProperties();
    EXPECT_TRUE(texts().empty());
}

// ---- Description box ------------------------------------------------------------

int only_odd(int id) { return id % 2; }

// Picks the text lines from the drawing log. Searching backwards from position 0 can match only at
// the start of a line, so this is a prefix test.
std::vector<std::string> drawn_texts()
{
    std::vector<std::string> v;
    for (const std::string& l : plat_draw_log())
        if (l.rfind("pxText ", 0) == 0)
            v.push_back(l);
    return v;
}

// The head includes the closing quote, so looking for "Typ 4" does not match "Typ 41". Whatever
// follows it, such as the font word, is ignored.
bool drawn(int x, int y, const std::string& text)
{
    const std::string head = "pxText " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
    for (const std::string& l : drawn_texts())
        if (l.rfind(head, 0) == 0)
            return true;
    return false;
}

TEST_F(NchwPropViewTest, DescriptionPlacesLabelsAndValues)
{
    CheckTypeDef* t = make_type(41, 7, 2, 9, 8, 3);
    option(t, 1, 1, 0, 0, 0, 0, 0, "x");
    plat_draw_log_clear();
    Nchw_DrawCheckTypeDescription(100, 200, 400, 400, 0);
    // Labels sit on the left edge of the box and values 75 to the right of it; the first row is 15
    // below the top edge.
    const int x = 100, v = 175;
    EXPECT_TRUE(drawn(x, 215, "BEZEICHNUNG:"));
    EXPECT_TRUE(drawn(v, 215, "Typ 41"));
    EXPECT_TRUE(drawn(v, 227, "Beschreibung 41"));
    EXPECT_TRUE(drawn(v, 239, "interne Nummer = 41"));
    EXPECT_TRUE(drawn(x, 257, "MATERIAL:"));
    EXPECT_TRUE(drawn(v, 257, "Stahlbeton, Stahl und Holz"));
    EXPECT_TRUE(drawn(v, 275, "Extremierungen erlaubt"));
    EXPECT_TRUE(drawn(v, 289, "Lastkollektive erlaubt"));
    EXPECT_TRUE(drawn(v, 307, "Gebrauchstauglichkeitsnachweis"));
    EXPECT_TRUE(drawn(x, 321, "KOMBINATION:"));
    EXPECT_TRUE(drawn(v, 321, "frei wählbar"));
    EXPECT_TRUE(drawn(x, 339, "KOMBI-REGEL:"));
    EXPECT_TRUE(drawn(v, 339, "charakteristisch"));
    // This type has one option and shows "einstellbar" here; the second type below has none and
    // shows "keine" in the same row.
    EXPECT_TRUE(drawn(v, 357, "einstellbar"));
    EXPECT_TRUE(drawn(v, 375, "keine Angaben"));
    EXPECT_EQ(t->combination_mask, 9);
    // Labels bold, values normal (the font word of the log line).
    EXPECT_EQ(plat_draw_log_find("pxText", "\"BEZEICHNUNG:\" f=69632"), 1);
    // The log prints the font word in decimal: 69632 is 0x11000, bold, and 4096 is 0x1000, normal.
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Typ 41\" f=4096"), 1);

    // Check kind 5: "irelevant", no combination line, the rows 14 higher.
    CheckTypeDef* u = make_type(42, 1, 5, 0, 1, 1);
    // The first drawing contains "KOMBINATION:", so the log must be emptied for the later count of
    // 0 to hold.
    plat_draw_log_clear();
    Nchw_DrawCheckTypeDescription(0, 0, 300, 200, 1);
    // The box now starts at 0, so this row is 307 - 200 = 107. The next is 339 - 200 = 139, less
    // the 14 of the dropped combination line, which gives 125.
    EXPECT_TRUE(drawn(75, 107, "irelevant"));
    EXPECT_TRUE(drawn(0, 125, "KOMBI-REGEL:"));
    EXPECT_TRUE(drawn(75, 143, "keine"));
    EXPECT_EQ(plat_draw_log_find("pxText", "KOMBINATION:"), 0);
    EXPECT_EQ(u->check_kind_mask, 5);
}

// The number passed in is a zero-based position among the admitted types, not an id. With 1, 3 and
// 5 admitted, position 1 is "Typ 3"; positions past the end, such as 3 and 40, fall back to the
// first admitted type.
TEST_F(NchwPropViewTest, DescriptionCountsOnlyFilteredTypes)
{
    for (int id = 1; id <= 5; ++id)
        make_type(id, 1, 1, 0, 2, 1);
    Nchw_SetTypeFilter(only_odd);  // admits 1, 3, 5
    struct Case {
        int n;
        const char* name;
    } cases[] = {{0, "Typ 1"}, {1, "Typ 3"}, {2, "Typ 5"}, {3, "Typ 1"}, {40, "Typ 1"}};
    for (const Case& k : cases) {
        plat_draw_log_clear();
        Nchw_DrawCheckTypeDescription(0, 0, 300, 200, k.n);
        EXPECT_TRUE(drawn(75, 15, k.name)) << k.n;
    }
    // With the filter removed, position 1 counts over all types again and gives "Typ 2" instead of
    // "Typ 3".
    Nchw_SetTypeFilter(nullptr);
    plat_draw_log_clear();
    Nchw_DrawCheckTypeDescription(0, 0, 300, 200, 1);
    EXPECT_TRUE(drawn(75, 15, "Typ 2"));
}

// The box is cleared in the face colour and the clip rectangle put back.
TEST_F(NchwPropViewTest, DescriptionClipsAndRestoresTheView)
{
    make_type(1, 1, 1, 0, 2, 1);
    // Sets a known clip rectangle, different from the box, so that the values read back at the end
    // show whether it was restored.
    pxView(0, 0, 1023, 767);
    plat_draw_log_clear();
    Nchw_DrawCheckTypeDescription(10, 20, 200, 150, 0);
    EXPECT_EQ(plat_draw_log_find("pxRect", "10 20 200 150"), 1);
    EXPECT_EQ(plat_draw_log_find("pxView", "10 20 200 150"), 1);
    int x0, y0, x1, y1;
    pxQVwp(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, 1023);
    EXPECT_EQ(y1, 767);
}

} // namespace
