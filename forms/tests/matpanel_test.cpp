// Material class choice lists, the concrete and steel parameter panels, the
// free-definition sheets and the selector entries, driven headless through
// the stand-in: the lists' entries against the class names of the norms,
// the panels' items in their area, typed values through dialog runs, moduli
// against hand values of DIN 1045-1 (Ecm = 9500 fcm^(1/3) (0.8 + fcm/440)
// MN/m², fcm = fck + 8; Table 9 gives 26700, 28300, 31400 for C25/30,
// C30/37, C40/50).
#include "forms/choicelist.h"
#include "forms/dialog.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/matclass.h"
#include "forms/matpanel.h"

#include "base/trackmem.h"

#include "dialogtest.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The texts lie in one block of equally wide slots, each closed by a zero inside its slot. A width
// of 9 fits C100/115 with its 8 characters and the zero.
const char* text_at(const ChoiceList* list, int i) { return list->texts + i * list->item_width; }

// The items of an area that are of the type (and bound to p when given).
std::vector<const ScrollAreaItem*> items_of(int area, int type, const void* p = nullptr)
{
    std::vector<const ScrollAreaItem*> found;
    const ScrollArea* a = Scroll_Area_Of(area);
    if (!a) return found;
    for (const auto& it : a->items) {
        if (it->type != type) continue;
        if (p && it->number != p && static_cast<const void*>(it->value) != p) continue;
        found.push_back(it.get());
    }
    return found;
}

const ScrollAreaItem* text_item(int area, const char* text)
{
    for (const ScrollAreaItem* it : items_of(area, SCROLL_TEXT))
        if (it->text == text) return it;
    return nullptr;
}

// Finds a field by the address of the variable it edits and not by position. When several fields
// are bound to the same variable, the one added last is returned.
const ScrollAreaItem* number_item(int area, const double* p)
{
    auto found = items_of(area, SCROLL_NUMBER, p);
    return found.empty() ? nullptr : found.back();
}

// ---- Choice lists --------------------------------------------------------------------

class ChoiceLists : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Reset_Field_Context();
        Reset_Mem_Count();
    }
    void TearDown() override
    {
        for (ChoiceList* l : lists) Free_Choice_List(l);
        EXPECT_EQ(Get_Mem_Count(), 0);  // every block of the lists given back
        AreaTest::TearDown();
    }
    // Hands the list to the fixture for freeing. The order of registration matters, since a test
    // reaches back to earlier lists by their index.
    ChoiceList* keep(ChoiceList* l)
    {
        lists.push_back(l);
        return l;
    }
    std::vector<ChoiceList*> lists;
};

TEST_F(ChoiceLists, ConcreteListHoldsTheFamiliesInOrder)
{
    const char* normal[] = {"C12/15", "C16/20", "C20/25",  "C25/30",  "C30/37",  "C35/45",  "C40/50",  "C45/55",
                            "C50/60", "C55/67", "C60/75",  "C70/85",  "C80/95",  "C90/105", "C100/115"};
    const char* light[] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33", "LC35/38",
                           "LC40/44", "LC45/50", "LC50/55", "LC55/60", "LC60/66"};
    const char* legacy[] = {"B15", "B25", "B35", "B45", "B55"};
    // Flag 1 adds the old classes, 2 the lightweight ones and 4 the free definition; the first
    // argument admits the current classes. The count is 5 + 15 + 11 + 1 entries and 3 separators
    // between the groups, 35 in all.
    ChoiceList* l = keep(Make_Concrete_Choice_List(1, 7));
    ASSERT_EQ(l->count, 35);
    EXPECT_EQ(l->item_width, 9);
    EXPECT_EQ(l->show_alpha, 0);
    int green = Nearest_Color_Index(0, 164, 0), brown = Nearest_Color_Index(155, 126, 66);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(text_at(l, i), legacy[i]);
        EXPECT_EQ(l->ids[i], i);
        EXPECT_EQ(l->kinds[i], 1);
        EXPECT_EQ(l->colours[i], green);
    }
    // Separators are entries of their own in every array. Their id of -1 and their own kind keep
    // them from being taken for a class.
    for (int s : {5, 21, 33}) {
        EXPECT_STREQ(text_at(l, s), "-------") << s;
        EXPECT_EQ(l->ids[s], -1);
        EXPECT_EQ(l->kinds[s], CHOICE_SEPARATOR);
        EXPECT_EQ(l->colours[s], Nearest_Color_Index(234, 164, 0));
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_STREQ(text_at(l, 6 + i), normal[i]);
        EXPECT_EQ(l->ids[6 + i], 5 + i);
        EXPECT_EQ(l->kinds[6 + i], 0);
        EXPECT_EQ(l->colours[6 + i], BLACK_CI);
    }
    // Ids repeat between normal and lightweight classes: 5 stands for C12/15 and for LC12/13. The
    // kind, 0 or 2, is what tells them apart.
    for (int i = 0; i < 11; ++i) {
        EXPECT_STREQ(text_at(l, 22 + i), light[i]);
        EXPECT_EQ(l->ids[22 + i], 5 + i);  // the normal class in the same position
        EXPECT_EQ(l->kinds[22 + i], 2);
        EXPECT_EQ(l->colours[22 + i], brown);
    }
    EXPECT_STREQ(text_at(l, 34), "frei");
    // The 5 old and 15 normal classes use up ids 0 to 19, so the free definition follows with 20.
    EXPECT_EQ(l->ids[34], 20);
    EXPECT_EQ(l->kinds[34], 4);
    EXPECT_EQ(l->colours[34], Nearest_Color_Index(0, 0, 255));

    // Without legacy classes the list starts with C12/15; other selections.
    struct Case {
        // With extended 0 only the old classes can appear: flags 1 gives five, flags 6 nothing.
        // With extended 1 and flag 2 the count is 15 + 1 separator + 11 = 27. Flag 8 adds no entry
        // and only sets show_alpha.
        int extended, flags, count;
        const char* first;
        int first_id, show_alpha;
    } cases[] = {{1, 0, 15, "C12/15", 5, 0}, {1, 8, 15, "C12/15", 5, 1}, {1, 2, 27, "C12/15", 5, 0},
                 {0, 1, 5, "B15", 0, 0},      {0, 6, 0, nullptr, 0, 0},  {0, 0, 0, nullptr, 0, 0}};
    for (const Case& c : cases) {
        ChoiceList* k = keep(Make_Concrete_Choice_List(c.extended, c.flags));
        EXPECT_EQ(k->count, c.count) << c.extended << " " << c.flags;
        EXPECT_EQ(k->show_alpha, c.show_alpha);
        if (!c.first) continue;
        EXPECT_STREQ(text_at(k, 0), c.first);
        EXPECT_EQ(k->ids[0], c.first_id);
    }
    EXPECT_STREQ(text_at(lists.back(), 0), "");  // an empty list still has its arrays
    // Index 3 is the list of the third case, since the full list was registered first. Without old
    // classes the separator moves up to position 15 and the last lightweight class to 26.
    EXPECT_STREQ(text_at(lists[3], 15), "-------");
    EXPECT_STREQ(text_at(lists[3], 26), "LC60/66");
}

TEST_F(ChoiceLists, SteelListsByKind)
{
    // The argument picks the standard: 0 gives the old steels alone, 1 adds the DIN 1045-1 classes
    // and 2 the EC2 classes, each of the latter two with the free definition at the end.
    ChoiceList* old = keep(Make_Steel_Choice_List(0));
    ASSERT_EQ(old->count, 3);
    EXPECT_EQ(old->item_width, 13);
    const char* din[] = {"BSt 220/340", "BSt 420 S", "BSt 500 S", "-------", "BSt 500 (A)", "BSt 500 (B)", "-------",
                         "frei"};
    // Ids run on across the groups and leave the separators out, so id 3 is found at position 4
    // and the free definition, id 5, at position 7.
    const int ids[] = {0, 1, 2, -1, 3, 4, -1, 5};
    const int kinds[] = {0x10, 0x10, 0x10, CHOICE_SEPARATOR, 0, 0, CHOICE_SEPARATOR, 32};
    ChoiceList* l = keep(Make_Steel_Choice_List(1));
    ASSERT_EQ(l->count, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(text_at(l, i), din[i]) << i;
        EXPECT_EQ(l->ids[i], ids[i]) << i;
        EXPECT_EQ(l->kinds[i], kinds[i]) << i;
    }
    EXPECT_EQ(l->colours[0], Nearest_Color_Index(0, 164, 0));
    EXPECT_EQ(l->colours[4], BLACK_CI);
    EXPECT_EQ(l->colours[7], Nearest_Color_Index(0, 0, 255));
    ChoiceList* ec2 = keep(Make_Steel_Choice_List(2));
    EXPECT_STREQ(text_at(ec2, 4), "B500A");
    EXPECT_STREQ(text_at(ec2, 5), "B500B");
    EXPECT_STREQ(text_at(ec2, 0), "BSt 220/340");
}

TEST_F(ChoiceLists, LookupsBetweenPositionsAndIds)
{
    ChoiceList* l = keep(Make_Concrete_Choice_List(1, 7));
    // A mask of 0 sets no condition on the kind: id 0 finds the old B15, id 5 the first entry with
    // that id, C12/15 at 6. Mask 2 asks for a lightweight class, which exists for ids 5 to 15, so
    // 19 and 0 fail with it. Looking for -1 does not hit a separator.
    struct Find {
        int id, mask, index;
    } finds[] = {{5, 2, 22}, {5, 0, 6}, {0, 0, 0}, {20, 4, 34}, {15, 2, 32}, {19, 2, -1},
                 {0, 2, -1}, {99, 0, -1}, {-1, 0, -1}};
    for (const Find& f : finds) EXPECT_EQ(Find_Choice_Index(l, f.id, f.mask), f.index) << f.id << " " << f.mask;
    EXPECT_STREQ(text_at(l, Find_Choice_Index(l, 5, 2)), "LC12/13");
    EXPECT_STREQ(text_at(l, Find_Choice_Index(l, 5, 0)), "C12/15");
    EXPECT_EQ(Find_Choice_Index(nullptr, 5, 0), -1);
    ChoiceList* steel = keep(Make_Steel_Choice_List(2));
    EXPECT_STREQ(text_at(steel, Find_Choice_Index(steel, 3, 0)), "B500A");
    EXPECT_EQ(Find_Choice_Index(steel, 5, 32), 7);

    // A separator gives the entry before it; outside the list -1 and 0.
    struct Get {
        int index, id, kinds;
    } gets[] = {{21, 19, 0}, {33, 15, 2}, {5, 4, 1}, {34, 20, 4}, {6, 5, 0}, {35, -1, 0}, {-1, -1, 0}};
    for (const Get& g : gets) {
        // Both results start with a value no entry has, so the cases outside the list show that -1
        // and 0 are really written and not just left over.
        int id = 77, kinds = 77;
        Get_Choice_Id(l, g.index, &id, &kinds);
        EXPECT_EQ(id, g.id) << g.index;
        EXPECT_EQ(kinds, g.kinds) << g.index;
    }
    int id = 77;
    // The kinds are optional: a null pointer is accepted when only the id is wanted. A null list
    // is treated like a position outside the list.
    Get_Choice_Id(l, 21, &id, nullptr);
    EXPECT_EQ(id, 19);
    Get_Choice_Id(nullptr, 0, &id, nullptr);
    EXPECT_EQ(id, -1);
    Free_Choice_List(nullptr);
}

TEST_F(ChoiceLists, SelectorFieldsMoveOffSeparators)
{
    ChoiceList* l = keep(Make_Concrete_Choice_List(1, 7));
    Select_Field_Area(n);
    // Position 21 is the separator behind C100/115. Adding the field corrects the caller's
    // variable to 20 at once, so the selection cannot rest on a line that is no class.
    int index = 21;
    EXPECT_EQ(Add_Concrete_Choice(n, 10, 40, 0, l, &index), 0);
    EXPECT_EQ(index, 20);
    const ScrollAreaItem* label = text_item(n, "Betong\x81te");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x1, 10);
    auto lists_added = items_of(n, SCROLL_STRING_LIST);
    ASSERT_EQ(lists_added.size(), 1u);
    // The label column is 75 wide with a gap of 7 behind it; the panels place their number fields
    // by the same sum.
    EXPECT_EQ(lists_added[0]->x1, 10 + 75 + 7);
    EXPECT_STREQ(lists_added[0]->entries[34].text, "frei");

    ChoiceList* steel = keep(Make_Steel_Choice_List(1));
    index = 6;
    EXPECT_EQ(Add_Steel_Choice(n, 10, 70, 0, steel, &index), 0);
    EXPECT_EQ(index, 5);
    EXPECT_NE(text_item(n, "Stahlg\x81te"), nullptr);

    // Without a current area no label and no field.
    Reset_Field_Context();
    // The return value is 0 with and without a field, so only the unchanged number of items shows
    // that nothing was added.
    size_t before = Scroll_Area_Of(n)->items.size();
    EXPECT_EQ(Add_Concrete_Choice(n, 10, 100, 0, l, &index), 0);
    EXPECT_EQ(Scroll_Area_Of(n)->items.size(), before);
}

// ---- Panels, sheets and selectors in dialogs -------------------------------------------

class MaterialPanels : public DialogTest {
protected:
    DialogDescriptor d;
    DialogPage page;
    void SetUp() override
    {
        DialogTest::SetUp();
        Reset_Material_Panels();
        Init_Dialog_Descriptor(&d);
        Init_Dialog_Pages(1, &page);
        d.content_width = 640;
        d.content_height = 320;
        page.build = build_page;
        builds = 0;
        on_build = nullptr;
    }
    void TearDown() override
    {
        Reset_Material_Panels();
        // The function refers to local variables of the test body, which are gone by now, so it
        // must not outlive the test.
        on_build = nullptr;
        DialogTest::TearDown();
    }
    // The count restarts with each run because the tests queue their input only when builds is 1.
    // Without this a second run would queue nothing, and input queued at every rebuild would not
    // come to an end.
    int run()
    {
        builds = 0;
        return Run_Dialog(&d, &page);
    }

public:
    // Static because the page takes a plain function for building, which has no access to the
    // fixture object. Both members are shared by all tests of the class and are reset in SetUp.
    static int builds;
    static std::function<void(int area)> on_build;
    static void build_page(int area, int)
    {
        ++builds;
        if (on_build) on_build(area);
    }
    // A click onto the item as a person would make it.
    static void click_item(int area, const ScrollAreaItem* it, int dx = 5, int dy = -3)
    {
        // Item positions count from the origin of the area's content, so the scroll offset is
        // taken off and the window corner added. The default offsets move the point slightly into
        // the item from its x1 and y1.
        const ScrollArea* a = Scroll_Area_Of(area);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(it, nullptr);
        int X1, Y1, X2, Y2;
        Scroll_Window(*a, &X1, &Y1, &X2, &Y2);
        plat_click_push(X1 + it->x1 - a->ox + dx, Y1 + it->y1 - a->oy + dy);
    }
    static void type_into(int area, const double* p, double value)
    {
        // The click has to be queued before the value: it opens the field that then receives the
        // number. The value is in the unit shown, for instance 40 for an fck of 40000 kN/m².
        click_item(area, number_item(area, p));
        plat_edit_push(value);
    }
};
int MaterialPanels::builds = 0;
std::function<void(int area)> MaterialPanels::on_build;

TEST_F(MaterialPanels, DensityIsClampedWhenTheFieldIsLeft)
{
    struct Case {
        // Values beyond either bound end on the bound, 3000 on 2200 and 100 on 500; a value inside
        // and the upper bound itself pass unchanged.
        double typed, stored;
    } cases[] = {{3000, 2200}, {100, 500}, {1800, 1800}, {2200, 2200}};
    for (const Case& c : cases) {
        double density = 2000;
        int on = 1, width = 0;
        on_build = [&](int area) {
            width = Add_Density_Field(20, 40, &density, &on);
            if (builds == 1) {
                type_into(area, &density, c.typed);
                plat_code_push(DIALOG_CONFIRM);
            }
        };
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(width, 79);
        EXPECT_DOUBLE_EQ(density, c.stored) << c.typed;
    }
    // Bounds once per level, and none without a field.
    Reset_Field_Context();
    // Without a current area the function adds nothing and returns a width of 0, and no bound is
    // registered, so this 5000 has nothing that would clamp it.
    double p = 5000;
    EXPECT_EQ(Add_Density_Field(20, 40, &p, nullptr), 0);
    EXPECT_EQ(Bounded_Binding_Count(0), 0);
}

TEST_F(MaterialPanels, EcmAutomaticFollowsFckAndCannotBeEdited)
{
    ConcreteClassRecord rec{};
    Init_Concrete_Class_DIN(&rec, 4, 0, 2200);  // C30/37
    ASSERT_EQ(rec.ecm_automatic, 1);
    // One value is appended per build: the first shows the class as it was handed in, the last the
    // state after the input was taken over.
    std::vector<double> shown_ecm, shown_fck;
    bool ecm_enabled = true, grey_box = false;
    on_build = [&](int area) {
        EXPECT_EQ(Add_Concrete_Parameter_Panel(area, 20, 0, &rec), 183);
        const ScrollAreaItem* ecm = number_item(area, &rec.ecm);
        ASSERT_NE(ecm, nullptr);
        shown_ecm.push_back(*ecm->number);
        shown_fck.push_back(*number_item(area, &rec.fck)->number);
        ecm_enabled = ecm->enabled();
        // Looks for the grey background behind the modulus, which marks the field as locked. The
        // result is collected over all builds, so one build that draws it is enough.
        for (const ScrollAreaItem* box : items_of(area, SCROLL_FILLED))
            grey_box |= box->y1 == 207 - 13 && box->colour == Nearest_RGB_Color(220, 220, 220);
        if (builds == 1) {
            type_into(area, &rec.fck, 40.0);
            plat_code_push(DIALOG_CONFIRM);
        }
    };
    EXPECT_EQ(run(), 1);
    // The typed fck must cause a rebuild, since the new modulus is worked out when the panel is
    // built again.
    ASSERT_GE(shown_ecm.size(), 2u);
    EXPECT_DOUBLE_EQ(shown_fck.front(), 30.0);
    // 9500 * 38^(1/3) * (0.8 + 38/440) = 28309.36 MN/m²
    EXPECT_NEAR(shown_ecm.front(), 28309.36, 0.005);
    // fck typed as 40: 9500 * 48^(1/3) * (0.8 + 48/440) = 31386.63 MN/m²
    EXPECT_NEAR(shown_ecm.back(), 31386.63, 0.005);
    EXPECT_FALSE(ecm_enabled);
    EXPECT_TRUE(grey_box);
    EXPECT_DOUBLE_EQ(rec.fck, 40000.0);
    EXPECT_NEAR(rec.ecm, 31386628.4, 0.5);  // stored in kN/m²

    // Set by hand: the field takes the typed modulus and keeps it.
    rec.ecm_automatic = 0;
    // With the flag off the same panel leaves the modulus open for input. It is typed in MN/m² and
    // stored in kN/m², 30000 becoming 30000000, and fck keeps the value of the run before.
    on_build = [&](int area) {
        Add_Concrete_Parameter_Panel(area, 20, 0, &rec);
        ecm_enabled = number_item(area, &rec.ecm)->enabled();
        if (builds == 1) {
            type_into(area, &rec.ecm, 30000.0);
            plat_code_push(DIALOG_CONFIRM);
        }
    };
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(ecm_enabled);
    EXPECT_DOUBLE_EQ(rec.ecm, 30000000.0);
    EXPECT_DOUBLE_EQ(rec.fck, 40000.0);

    // Built where no field can be added (values not scaled): the modulus
    // still from fck in kN/m², 9500 * 33^(1/3) * (0.8 + 33/440) MN/m².
    Reset_Field_Context();
    Init_Concrete_Class_DIN(&rec, 3, 0, 2200);
    // A value that cannot be right, so the check below proves that the modulus was computed by
    // this call and not left from the initialiser.
    rec.ecm = 1;
    EXPECT_EQ(Add_Concrete_Parameter_Panel(-1, 20, 0, &rec), 183);
    EXPECT_DOUBLE_EQ(rec.fck, 25000.0);
    EXPECT_NEAR(rec.ecm, 26662629.1, 0.5);
    EXPECT_EQ(Add_Concrete_Parameter_Panel(-1, 20, 0, nullptr), 0);
}

TEST_F(MaterialPanels, PanelsShowTheirRowsInDisplayUnits)
{
    ConcreteClassRecord rec{};
    Init_Concrete_Class_DIN(&rec, 3, 0, 2200);
    SteelClassRecord steel{};
    Init_Steel_Class_DIN(&steel, 1);
    struct Row {
        const double* p;
        int y;
        const char* format;
        double shown;
    };
    // Concrete rows are 23 apart from 57 on, steel rows 23 apart below the panel's top at 15.
    // Stresses are shown in N/mm² (25000 becomes 25) and strains in per mille; the compressive
    // strains lose their sign, -0.0035 being shown as 3.5.
    std::vector<Row> rows = {{&rec.density, 57, "%8.1f", 2200}, {&rec.alpha, 80, "%8.3f", 0.85},
                             {&rec.fck, 103, "%8.2f", 25},      {&rec.eps_c2, 126, "%8.3f", 2.0},
                             {&rec.eps_c2u, 149, "%8.3f", 3.5}, {&rec.n, 172, "%8.2f", 2.0},
                             {&steel.fyk, 15 + 23, "%8.2f", 500}, {&steel.ftk, 15 + 46, "%8.2f", 525},
                             {&steel.eps_uk, 15 + 69, "%8.3f", 25}, {&steel.es, 15 + 92, "%8.1f", 200000}};
    int heights[2] = {0, 0};
    on_build = [&](int area) {
        heights[0] = Add_Concrete_Parameter_Panel(area, 20, 0, &rec);
        heights[1] = Add_Steel_Parameter_Panel(area, 300, 15, &steel);
        for (const Row& r : rows) {
            const ScrollAreaItem* it = number_item(area, r.p);
            ASSERT_NE(it, nullptr) << r.y;
            EXPECT_EQ(it->y1, r.y);
            EXPECT_EQ(it->text, r.format);
            EXPECT_NEAR(*it->number, r.shown, 1e-9) << r.y;
        }
        EXPECT_EQ(number_item(area, &rec.fck)->x1, 20 + 75 + 7);
        EXPECT_EQ(number_item(area, &steel.fyk)->x1, 300 + 75 + 7);
        // Both minus signs before each strain field.
        int minus = 0;
        // Two signs for each of the two concrete strains. The steel strain is stored as a positive
        // value and has none.
        for (const ScrollAreaItem* t : items_of(area, SCROLL_TEXT)) minus += t->text == "-";
        EXPECT_EQ(minus, 4);
        EXPECT_NE(text_item(area, "MN/m\xFD"), nullptr);
        EXPECT_NE(text_item(area, "kg/m\xFA"), nullptr);
        auto boxes = items_of(area, SCROLL_CHECKBOX, &rec.ecm_automatic);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->text, "E-Modul automatisch ermitteln");
        auto pictures = items_of(area, SCROLL_PICTURE);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[0]->text, "tools\\bemop_fcd.bmp");
        EXPECT_EQ(pictures[0]->x1, 220);
        EXPECT_EQ(pictures[0]->y2, 192);
        EXPECT_EQ(pictures[1]->text, "tools\\bemop_fyk.bmp");
        EXPECT_EQ(pictures[1]->x1, 520);
        EXPECT_EQ(pictures[1]->y2, 15 + 141);
    };
    // Ends the dialog as confirmed without any queued input, so a difference afterwards could come
    // only from scaling the values to display units and back.
    d.preset_result = DIALOG_CONFIRM;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(heights[0], 183);
    EXPECT_EQ(heights[1], 107);
    // Confirmed unchanged: every value back in its stored unit.
    EXPECT_DOUBLE_EQ(rec.fck, 25000.0);
    // The sign taken off for display has to be restored along with the per mille factor, or the
    // record would leave the dialog with a positive strain.
    EXPECT_DOUBLE_EQ(rec.eps_c2u, -0.0035);
    EXPECT_DOUBLE_EQ(steel.es, 200000000.0);
    EXPECT_DOUBLE_EQ(steel.eps_uk, 0.025);
}

TEST_F(MaterialPanels, PicturesComeFromThePackageToolsFolderWhateverTheCase)
{
    std::string dir = std::string(NOXA_BINARY_DIR) + "/matpanel_data";
    // A folder left by a run that was broken off is removed first; otherwise a stray file could
    // change which pictures are found.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/Tools");
    // An empty file is enough, since only the name is looked up. It is written in capitals while
    // the panel's own name for the picture is in small letters.
    FILE* f = fopen((dir + "/Tools/BEMOP_FYK.BMP").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    plat_setenv_kbz("DATA", dir.c_str());
    SteelClassRecord steel{};
    Init_Steel_Class_DIN(&steel, 0);
    ConcreteClassRecord rec{};
    Init_Concrete_Class_DIN(&rec, 0, 0, 2200);
    std::string steel_picture, concrete_picture;
    on_build = [&](int area) {
        Add_Steel_Parameter_Panel(area, 0, 0, &steel);
        Add_Concrete_Parameter_Panel(area, 0, 200, &rec);
        auto pictures = items_of(area, SCROLL_PICTURE);
        ASSERT_EQ(pictures.size(), 2u);
        steel_picture = pictures[0]->text;
        concrete_picture = pictures[1]->text;
    };
    d.preset_result = DIALOG_CANCEL;
    run();
    // The item holds the path with the spelling found in the folder, so it also opens on a file
    // system that tells capitals from small letters.
    EXPECT_EQ(steel_picture, dir + "/Tools/BEMOP_FYK.BMP");
    EXPECT_EQ(concrete_picture, "tools\\bemop_fcd.bmp");  // not in the folder: left to the library
    std::filesystem::remove_all(dir);
}

TEST_F(MaterialPanels, FreeDefinitionSheetsStartFromTheDefaultClassAndCancelKeepsTheUsersValues)
{
    ConcreteClassRecord rec{};
    std::strcpy(rec.name, "mein Beton");
    // Values that differ from the default class C25/30, so the two outcomes can be told apart:
    // cancelling must bring all of them back, confirming must replace them.
    rec.fck = 42000;
    rec.alpha = 0.8;
    rec.eps_c2 = -0.0021;
    rec.eps_c2u = -0.0032;
    rec.n = 1.8;
    rec.lightweight = 1;
    rec.density = 1900;
    rec.ecm_automatic = 0;
    rec.ecm = 30500000;
    const ConcreteClassRecord before = rec;
    std::vector<double> shown_fck;
    // The sheet runs its own dialog inside the call, so the code that closes it has to be queued
    // beforehand.
    plat_code_push(DIALOG_CANCEL);
    EXPECT_EQ(Edit_Concrete_Parameters(&rec), 0);
    // Compares the whole record byte by byte, which also covers fields not set above and the rest
    // of the name buffer.
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_DOUBLE_EQ(rec.fck, 42000.0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Freie Definition des Betons\""), 1);

    // Confirmed: C25/30, normal weight, 2200 kg/m³ and its modulus
    // 9500 * 33^(1/3) * (0.8 + 33/440) = 26662.63 MN/m².
    plat_code_push(DIALOG_CONFIRM);
    // Nothing is typed, and still the record changes: the sheet starts from the default class, so
    // confirming it unchanged discards the user's earlier values, name included.
    EXPECT_EQ(Edit_Concrete_Parameters(&rec), 1);
    EXPECT_STREQ(rec.name, "C25/30");
    EXPECT_DOUBLE_EQ(rec.fck, 25000.0);
    EXPECT_EQ(rec.lightweight, 0);
    EXPECT_DOUBLE_EQ(rec.density, 2200.0);
    EXPECT_DOUBLE_EQ(rec.alpha, 0.85);
    EXPECT_NEAR(rec.ecm, 26662629.1, 0.5);

    SteelClassRecord steel{};
    std::strcpy(steel.name, "mein Stahl");
    steel.fyk = 550000;
    steel.ftk = 600000;
    steel.eps_uk = 0.05;
    steel.es = 205000000;
    const SteelClassRecord steel_before = steel;
    plat_code_push(DIALOG_CANCEL);
    EXPECT_EQ(Edit_Steel_Parameters(&steel), 0);
    EXPECT_EQ(std::memcmp(&steel, &steel_before, sizeof steel), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Freie Definition des Stahls\""), 1);
    plat_code_push(DIALOG_CONFIRM);
    EXPECT_EQ(Edit_Steel_Parameters(&steel), 1);
    EXPECT_STREQ(steel.name, "BSt 500 (A)");
    EXPECT_DOUBLE_EQ(steel.fyk, 500000.0);
    EXPECT_DOUBLE_EQ(steel.ftk, 525000.0);
    EXPECT_DOUBLE_EQ(steel.eps_uk, 0.025);
    EXPECT_DOUBLE_EQ(steel.es, 200000000.0);
    EXPECT_EQ(Edit_Steel_Parameters(nullptr), 0);
}

TEST_F(MaterialPanels, SelectorsShowPanelDensityAndAlphaRowsByTheChosenClass)
{
    ChoiceList* concrete = Make_Concrete_Choice_List(1, 7);
    ChoiceList* with_alpha = Make_Concrete_Choice_List(1, 7 | 8);
    ChoiceList* steel_list = Make_Steel_Choice_List(1);
    ConcreteClassRecord rec{};
    Init_Concrete_Class_DIN(&rec, 2, 1, 1600);
    SteelClassRecord steel{};
    Init_Steel_Class_DIN(&steel, 0);
    struct Case {
        // The height is what the entry adds below the selector: 183 for the full panel of the free
        // definition, 23 for each single row. A lightweight class gets a density row, flag 8 adds
        // an alpha row, so LC12/13 has 46 with both. The separator at 21 counts as C100/115 and
        // adds nothing.
        const ChoiceList* list;
        int index, height;
        bool density, alpha, panel;
    } cases[] = {{concrete, 34, 183, true, true, true},   {concrete, 21, 0, false, false, false},
                 {concrete, 22, 23, true, false, false},  {with_alpha, 22, 46, true, true, false},
                 {with_alpha, 8, 23, false, true, false}, {concrete, 8, 0, false, false, false}};
    for (const Case& c : cases) {
        // A copy for each case, because the entry may move the position off a separator.
        int index = c.index, height = -1;
        bool density = false, alpha = false, panel = false;
        int density_y = 0;
        on_build = [&](int area) {
            height = Add_Concrete_Entry(area, 20, 60, &rec, c.list, &index);
            const ScrollAreaItem* d_item = number_item(area, &rec.density);
            density = d_item != nullptr;
            density_y = d_item ? d_item->y1 : 0;
            alpha = number_item(area, &rec.alpha) != nullptr;
            panel = number_item(area, &rec.fck) != nullptr;
        };
        d.preset_result = DIALOG_CONFIRM;
        run();
        EXPECT_EQ(height, c.height) << c.index;
        EXPECT_EQ(density, c.density) << c.index;
        EXPECT_EQ(alpha, c.alpha) << c.index;
        EXPECT_EQ(panel, c.panel) << c.index;
        if (c.density) {
            // Both ways lead to 83: the panel is placed 34 above the selector's 60 and has its
            // density row at 57, while the single row stands 23 below the selector. The field thus
            // keeps its place when the choice changes.
            EXPECT_EQ(density_y, c.panel ? 60 - 34 + 57 : 60 + 23) << c.index;
        }
    }
    EXPECT_DOUBLE_EQ(rec.fck, 20000.0);  // the panel's scaling undone at the end
    EXPECT_DOUBLE_EQ(rec.density, 1600.0);

    // Position 7 is the free definition and brings the panel, its first row 23 below the selector.
    // Position 4, BSt 500 (A), is a fixed class and adds no height.
    int index = 7, height = -1;
    bool panel = false;
    on_build = [&](int area) {
        height = Add_Steel_Entry(area, 20, 60, &steel, steel_list, &index);
        panel = number_item(area, &steel.fyk) != nullptr && number_item(area, &steel.fyk)->y1 == 83;
    };
    d.preset_result = DIALOG_CONFIRM;
    run();
    EXPECT_EQ(height, 107);
    EXPECT_TRUE(panel);
    index = 4;
    d.preset_result = DIALOG_CONFIRM;
    run();
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(panel);
    // This fixture does not collect lists, so the test frees them itself, after the last run that
    // uses them.
    Free_Choice_List(concrete);
    Free_Choice_List(with_alpha);
    Free_Choice_List(steel_list);
}

TEST_F(MaterialPanels, LinkModeOpensTheSheetAtTheNextBuild)
{
    ChoiceList* list = Make_Concrete_Choice_List(1, 7);
    // In this mode the free definition shows a link under the selector in place of the panel, and
    // the parameters are edited in the separate sheet.
    Set_Material_Link_Mode(1);
    ConcreteClassRecord rec{};
    Init_Concrete_Class_DIN(&rec, 6, 0, 2200);
    // Differs from C40/50 and from the sheet's default C25/30, so the record shows whether the
    // sheet was cancelled or confirmed.
    rec.fck = 42000;
    const ConcreteClassRecord before = rec;
    int index = 34, height = -1;
    std::vector<int> sheets_seen;
    int link_x = -1, link_y = -1, link_colour = -1, colour_after = -1;
    bool fields = true;
    on_build = [&](int area) {
        height = Add_Concrete_Entry(area, 20, 60, &rec, list, &index);
        colour_after = Get_Field_Colour();
        // The journal is read after the entry was added, so a sheet opened by this very build is
        // already counted.
        sheets_seen.push_back(plat_journal_find("SHEET-DEFINE", "\"Freie Definition des Betons\""));
        const ScrollAreaItem* link = text_item(area, "-> Betonparameter definieren");
        ASSERT_NE(link, nullptr);
        link_x = link->x1;
        link_y = link->y1;
        link_colour = link->colour;
        fields = !items_of(area, SCROLL_NUMBER).empty();
        if (builds == 1) {
            click_item(area, link, 5, -4);
            // The order of the two codes matters: the sheet runs inside the page's next build and
            // takes the first one, and the page gets the second when the sheet is closed.
            plat_code_push(DIALOG_CANCEL);   // the sheet opened by the link
            plat_code_push(DIALOG_CONFIRM);  // the page
        }
    };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(height, 23);
    EXPECT_EQ(link_x, 20);
    EXPECT_EQ(link_y, 60 + 23);
    EXPECT_EQ(link_colour, Nearest_Color_Index(0, 0, 255));
    // The link is drawn in blue, and the entry has to set the colour back, or the fields added
    // after it would turn blue as well.
    EXPECT_EQ(colour_after, BLACK_CI);
    EXPECT_FALSE(fields);  // only the link under the selector
    ASSERT_GE(sheets_seen.size(), 2u);
    EXPECT_EQ(sheets_seen[0], 0);  // the click itself opens nothing
    EXPECT_EQ(sheets_seen[1], 1);  // the next build does, once
    EXPECT_EQ(sheets_seen.back(), 1);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);  // cancelled

    // Confirmed in the sheet: the record holds the sheet's values.
    sheets_seen.clear();
    // The record is still the one from before, as the first run was cancelled. The build count
    // starts again with the new run, so click and codes are queued once more.
    on_build = [&](int area) {
        height = Add_Concrete_Entry(area, 20, 60, &rec, list, &index);
        if (builds == 1) {
            click_item(area, text_item(area, "-> Betonparameter definieren"), 5, -4);
            plat_code_push(DIALOG_CONFIRM);
            plat_code_push(DIALOG_CONFIRM);
        }
    };
    EXPECT_EQ(run(), 1);
    EXPECT_DOUBLE_EQ(rec.fck, 25000.0);
    EXPECT_STREQ(rec.name, "C25/30");
    Free_Choice_List(list);
}

}  // namespace
