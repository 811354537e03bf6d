// Scheme generators of the wizard: the structures of the building, steel and
// bridge pages, counts and bad input, the factors and load models the
// generated actions and folders stand for, failed creation, and the block
// round trip of a generated model.
#include "base/tests/scratch_stream.h"
#include "editors/comb_factors.h"
#include "editors/einw_block.h"
#include "editors/einw_generate.h"
#include "editors/einw_kinds.h"
#include "einw_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Fills a page struct, runs a wizard generator on the global model and compares the resulting
// records with the expected names, numbers, types and links. Names are stored padded with blanks,
// so trim cuts the trailing ones before names are compared. The model is one structure shared by
// the helpers and the generators, so independent runs are separated by a reset, and pointers taken
// before it are not used afterwards. The round-trip test turns the whole model into text instead,
// because the records get new addresses when they are read back.
std::string trim(const char* s)
{
    std::string t(s);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

} // namespace

// Looks up, counts and dumps records of the current model. The helpers walk the linked lists at
// the time of the call, so their results describe the model as it stands then, not as it was
// before a reset or a second generation.
class EinwGenerateTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        // The factor test compares table values with those of the norm, so the table has to start
        // from its defaults.
        Comb_ResetFactorTable();
    }
    // Returns the first match in list order, or null. Where two generations on the same model
    // produce the same name, the older action is found.
    static ActionEntry* action_named(const std::string& name)
    {
        for (ActionEntry* a = model().actions.head; a; a = a->next)
            if (trim(a->name) == name)
                return a;
        return nullptr;
    }
    // Folder names need not be unique: lanes for both vehicle classes can give a "Spur 1" under
    // each of the two actions, and the first one is returned.
    static FolderEntry* folder_named(const std::string& name)
    {
        for (FolderEntry* f = model().folders.head; f; f = f->next)
            if (trim(f->name) == name)
                return f;
        return nullptr;
    }
    static LoadCaseEntry* case_named(const std::string& name)
    {
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            if (trim(lc->name) == name)
                return lc;
        return nullptr;
    }
    // Comparing the whole vector checks the order and also rules out additional actions.
    static std::vector<std::string> action_names()
    {
        std::vector<std::string> v;
        for (ActionEntry* a = model().actions.head; a; a = a->next)
            v.push_back(trim(a->name));
        return v;
    }
    // Adds each comparison as 0 or 1. Load cases in nested folders count as well, since they name
    // the action themselves; null counts those without an action.
    static int cases_of(const ActionEntry* a)
    {
        int n = 0;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            n += lc->action == a;
        return n;
    }
    // Counts direct members, so a lane whose load cases lie in subfolders gives 0. Null counts the
    // load cases outside folders, which means that a folder name that is not found need not give
    // 0.
    static int cases_in(const FolderEntry* f)
    {
        int n = 0;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            n += lc->folder == f;
        return n;
    }
    // The top-level folders of an action, in list order.
    static std::vector<std::string> top_folders(const ActionEntry* a)
    {
        std::vector<std::string> v;
        // Subfolders are left out by their parent link even if they name the same action.
        for (FolderEntry* f = model().folders.head; f; f = f->next)
            if (f->action == a && !f->parent)
                v.push_back(trim(f->name));
        return v;
    }
    // Every generated id equals its number (on an empty model).
    static void expect_ids_equal_numbers()
    {
        // The expected numbers run 1, 2, 3 along the list, so gaps and a wrong list order fail
        // here too.
        int n = 0;
        for (ActionEntry* a = model().actions.head; a; a = a->next) {
            EXPECT_EQ(a->number, ++n);
            EXPECT_EQ(a->id, a->number);
        }
        // Load cases are numbered independently of the actions, so the count starts again.
        n = 0;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next) {
            EXPECT_EQ(lc->number, ++n);
            EXPECT_EQ(lc->id, lc->number);
        }
    }
    // Everything the block carries, one line per record.
    static std::string snapshot()
    {
        const LoadStructure& m = model();
        // Links are written as list positions, since addresses differ after reading back. The
        // first action and the first folder both get 1; this stays unambiguous because folder and
        // action links are written in separate columns.
        std::map<const void*, int> pos;
        int i = 0;
        for (const ActionEntry* a = m.actions.head; a; a = a->next)
            pos[a] = ++i;
        i = 0;
        for (const FolderEntry* f = m.folders.head; f; f = f->next)
            pos[f] = ++i;
        // Null gives 0. So does a pointer to a record in neither list, because operator[] inserts
        // a zero for an unknown key.
        auto at = [&](const void* p) { return p ? pos[p] : 0; };
        std::string s;
        // snprintf cuts a line after 299 characters. Two long lines that differ only behind the
        // cut would compare equal, so added fields have to fit.
        char line[300];
        std::snprintf(line, sizeof line, "%d %d %d %d\n", m.action_ids, m.load_case_ids, m.imperfection_ids,
                      m.norm_type);
        s += line;
        for (const ActionEntry* a = m.actions.head; a; a = a->next) {
            std::snprintf(line, sizeof line, "A %d %d %d %d %d %d %d %d %s\n", a->id, a->number, a->kind, a->type,
                          a->fatigue_relevant, a->kled_auto, a->kled_class, a->tree_state, a->name);
            s += line;
        }
        for (const FolderEntry* f = m.folders.head; f; f = f->next) {
            std::snprintf(line, sizeof line, "F %d %d %d %d %d %s\n", f->kind, f->bridge_type, at(f->parent),
                          at(f->action), f->tree_state, f->name);
            s += line;
        }
        for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
            std::snprintf(line, sizeof line, "L %d %d %d %d %d %d %s\n", lc->id, lc->number, lc->type, lc->alt_group,
                          at(lc->action), at(lc->folder), lc->name);
            s += line;
        }
        for (const ImperfectionEntry* im = m.imperfections.head; im; im = im->next) {
            // %g keeps six significant digits, enough for the generated 0 and 2.5. Of the pairs
            // just the count is written, not their contents.
            std::snprintf(line, sizeof line, "I %d %d %d %d %d %d %g %g %s\n", im->id, im->number, im->type,
                          im->pair_count, im->mode_parameter, im->eigenform, im->eccentricity, im->creep_coefficient,
                          im->name);
            s += line;
        }
        for (const auto& g : m.alt_group_names)
            s += std::string(g) + "\n";
        return s;
    }
};

// Two permanent, one residential and two snow load cases give three actions and 2 + 1 + 2 = 5 load
// cases, none of them in a folder.
TEST_F(EinwGenerateTest, BuildingPageMakesItsActionsInOrder)
{
    EinwBuildingPage p;
    p.permanent = 2;
    p.residential = 1;
    p.snow = 2;  // "alternativ" is set by default
    ASSERT_EQ(Einw_GenerateBuildings(p), 1);

    const LoadStructure& m = model();
    EXPECT_EQ(m.norm_type, 0);
    // ASSERT rather than EXPECT: the loops below advance one record per table row without a null
    // check, so a wrong count has to end the test here.
    ASSERT_EQ(m.actions.count, 3);
    ASSERT_EQ(m.load_cases.count, 5);
    EXPECT_EQ(m.folders.count, 0);
    EXPECT_EQ(m.imperfections.count, 0);
    expect_ids_equal_numbers();
    EXPECT_EQ(m.action_ids, 3);
    EXPECT_EQ(m.load_case_ids, 5);

    struct A {
        const char* name;
        int kind, type;
    } actions[] = {{"ständige Lasten", 1, 1}, {"Nutzlasten (1)", 2, 1}, {"Schneelasten", 2, 7}};
    const ActionEntry* a = m.actions.head;
    for (const A& e : actions) {
        EXPECT_EQ(trim(a->name), e.name);
        EXPECT_EQ(a->kind, e.kind);
        EXPECT_EQ(a->type, e.type);
        EXPECT_EQ(a->tree_state, 2);
        a = a->next;
    }
    // The format "Nutzlasten (%d) " ends in a blank that the padding absorbs.
    EXPECT_EQ(std::string(m.actions.head->next->name), std::string("Nutzlasten (1) ") + std::string(9, ' '));

    // The action column holds the number of the owning action. Snow has type 2 because its switch
    // is set; the other load cases have type 1 and keep group 1 all the same.
    struct L {
        const char* name;
        int action, type, group;
    } cases[] = {{"Eigengewicht (1)", 1, 1, 1},
                 {"Eigengewicht (2)", 1, 1, 1},
                 {"Nutzlasten (1/1)", 2, 1, 1},
                 {"Schneelast (1)", 3, 2, 1},
                 {"Schneelast (2)", 3, 2, 1}};
    const LoadCaseEntry* lc = m.load_cases.head;
    for (const L& e : cases) {
        EXPECT_EQ(trim(lc->name), e.name);
        ASSERT_NE(lc->action, nullptr);
        EXPECT_EQ(lc->action->number, e.action);
        EXPECT_EQ(lc->type, e.type);
        EXPECT_EQ(lc->alt_group, e.group);
        EXPECT_EQ(lc->folder, nullptr);
        lc = lc->next;
    }
    // The raw entry begins with the group letter, a colon and a blank, three characters before the
    // name. Einw_GetAltGroupName, used further down, returns the name without them.
    std::string group_a = "A: unterschiedliche Schneefelder";
    group_a.resize(3 + EINW_ALT_GROUP_NAME, ' ');  // the name part blank padded to 41
    EXPECT_EQ(std::string(m.alt_group_names[0]), group_a);
    // A group without a name holds the prefix alone, without padding.
    EXPECT_STREQ(m.alt_group_names[1], "B: ");
    // The label joins number and name, so it has to be made after the number is assigned.
    EXPECT_STREQ(m.load_cases.tail->label_text, "5: Schneelast (2)");
}

// The lane count decides how many folders are made; the arrays decide for each lane how its folder
// combines and how many load cases it holds.
TEST_F(EinwGenerateTest, LanesMakeOneFolderPerLaneAndAtMostNine)
{
    EinwBuildingPage p;
    p.lanes30 = 2;
    // Lane 1 gets two alternative positions and lane 2 none. The folder of lane 2 is made all the
    // same and stays empty.
    p.lane30_count[0] = 2;
    p.lane30_alternative[0] = 1;
    p.lane30_count[1] = 0;
    p.lane30_alternative[1] = 0;
    ASSERT_EQ(Einw_GenerateBuildings(p), 1);
    ASSERT_EQ(action_names(), std::vector<std::string>{"Verkehr 30 kN Fahrzeuge"});
    const ActionEntry* a = model().actions.head;
    EXPECT_EQ(a->kind, 2);
    EXPECT_EQ(a->type, 4);
    ASSERT_EQ(top_folders(a), (std::vector<std::string>{"Spur 1", "Spur 2"}));
    const FolderEntry* s1 = folder_named("Spur 1");
    const FolderEntry* s2 = folder_named("Spur 2");
    // Kind 1 combines the contents alternatively, kind 0 additively. It follows the switch of the
    // lane itself, not one switch for the page.
    EXPECT_EQ(s1->kind, 1);
    EXPECT_EQ(s2->kind, 0);
    EXPECT_EQ(s1->bridge_type, 0);
    EXPECT_EQ(cases_in(s2), 0);
    ASSERT_EQ(cases_in(s1), 2);
    // The name gives the lane and the position within it, while the number runs over the whole
    // model.
    EXPECT_EQ(case_named("30 kN Fahrzeug (1/1)")->number, 1);
    EXPECT_EQ(case_named("30 kN Fahrzeug (1/2)")->number, 2);
    EXPECT_EQ(case_named("30 kN Fahrzeug (1/2)")->type, 1);

    // Lane numbers above the page's nine entries: nine lanes, nothing read
    // beyond the arrays (the load-case numbers run on through the lanes).
    Einw_ResetModel();
    EinwBuildingPage q;
    q.lanes160 = 12;
    for (double& c : q.lane160_count)
        c = 1;
    ASSERT_EQ(Einw_GenerateBuildings(q), 1);
    EXPECT_EQ(model().folders.count, 9);
    EXPECT_EQ(model().load_cases.count, 9);
    EXPECT_EQ(trim(model().folders.tail->name), "Spur 9");
    EXPECT_EQ(trim(model().load_cases.tail->name), "160 kN Fahrzeug (9/1)");
    EXPECT_EQ(model().load_cases.tail->number, 9);
    EXPECT_EQ(model().actions.head->type, 5);
}

// A runway without positions is left out, but the following ones keep their number in the names:
// the third runway becomes action number 2 and is still called "Kranbahn 3".
TEST_F(EinwGenerateTest, SteelRunwaysKeepTheirOwnNumbers)
{
    EinwSteelPage p;
    p.runways = 3;
    p.runway_positions[0] = 10;
    p.runway_positions[1] = 0;
    p.runway_positions[2] = 4;
    ASSERT_EQ(Einw_GenerateSteel(p), 1);
    EXPECT_EQ(model().norm_type, 2);
    ASSERT_EQ(action_names(), (std::vector<std::string>{"Kranbahn 1", "Kranbahn 3"}));
    const ActionEntry* k3 = action_named("Kranbahn 3");
    EXPECT_EQ(k3->number, 2);
    EXPECT_EQ(k3->kind, 2);
    EXPECT_EQ(k3->type, 11);
    EXPECT_EQ(cases_of(action_named("Kranbahn 1")), 10);
    EXPECT_EQ(cases_of(k3), 4);
    const FolderEntry* f = folder_named("alt. Stellungen Kranbahn 3");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, 1);
    EXPECT_EQ(f->action, k3);
    EXPECT_EQ(cases_in(f), 4);
    // Runway 1 uses the numbers 1 to 10 and runway 2 none, so the fourth position of runway 3 gets
    // 10 + 4 = 14.
    EXPECT_EQ(case_named("Kranbahn (3/4)")->number, 14);
    EXPECT_EQ(case_named("Kranbahn (3/4)")->folder, f);
    expect_ids_equal_numbers();

    Einw_ResetModel();
    EinwSteelPage q;
    q.runways = 12;  // the page keeps nine runways (default 10 positions each)
    ASSERT_EQ(Einw_GenerateSteel(q), 1);
    EXPECT_EQ(model().actions.count, 9);
    EXPECT_EQ(model().load_cases.count, 90);
    EXPECT_EQ(trim(model().actions.tail->name), "Kranbahn 9");
}

// Groups are opened one after another while the loads are made: roof, snow, wind, special,
// earthquake. The first three need a positive count and their switch, the last two just a count.
// The letter a load gets therefore depends on which groups were opened before it.
TEST_F(EinwGenerateTest, AlternativeGroupsOpenInTheSchemeOrder)
{
    struct Case {
        const char* what;
        double roof, snow, wind;
        int alternative;
        std::vector<std::string> groups;  // A, B, ...
    } cases[] = {
        {"special and earthquake only", 0, 0, 0, 1,
         {"unterschiedliche Sonderlasten", "unterschiedliche Erdbebenlasten"}},
        {"every switch set", 1, 1, 1, 1,
         {"Dachlast-Stellungen", "unterschiedliche Schneefelder", "unterschiedliche Windrichtungen",
          "unterschiedliche Sonderlasten", "unterschiedliche Erdbebenlasten"}},
        {"switches clear", 1, 1, 1, 0, {"unterschiedliche Sonderlasten", "unterschiedliche Erdbebenlasten"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Einw_ResetModel();
        // Set after the reset, which clears the names. Index 9 lies beyond the five groups these
        // pages can open, so a generator that wiped the whole table would be noticed.
        Einw_SetAltGroupName(9, "vom Benutzer");
        EinwBuildingPage p;
        p.roof = c.roof;
        p.snow = c.snow;
        p.wind = c.wind;
        p.roof_alternative = p.snow_alternative = p.wind_alternative = c.alternative;
        p.special = 1;
        p.earthquake = 1;
        ASSERT_EQ(Einw_GenerateBuildings(p), 1);
        // The getter counts from 0 while alt_group counts from 1: with two groups, the earthquake
        // load has alt_group 2 and its name is at index 1.
        for (size_t g = 0; g < c.groups.size(); ++g)
            EXPECT_EQ(trim(Einw_GetAltGroupName((int)g)), c.groups[g]);
        // The entry behind the last opened group has to be empty. In the third case this also
        // shows that nothing is left of the five groups of the second.
        EXPECT_STREQ(Einw_GetAltGroupName((int)c.groups.size()), "");
        EXPECT_STREQ(Einw_GetAltGroupName(9), "vom Benutzer");  // untouched entries keep their text
        const LoadCaseEntry* special = case_named("Sonderlast (1)");
        const LoadCaseEntry* quake = case_named("Erdbebenlast (1)");
        EXPECT_EQ(special->type, 2);
        EXPECT_EQ(quake->type, 2);
        // Earthquake takes the last group and special loads the one before it: 4 and 5 with the
        // switches set, 1 and 2 in the other two cases.
        EXPECT_EQ(special->alt_group, (int)c.groups.size() - 1);
        EXPECT_EQ(quake->alt_group, (int)c.groups.size());
        if (c.roof > 0) {
            const LoadCaseEntry* roof = case_named("Dachlast (1)");
            EXPECT_EQ(roof->type, c.alternative ? 2 : 1);
            EXPECT_EQ(roof->alt_group, 1);
            // After roof and snow, wind opens the third group; with its switch clear it keeps
            // group 1.
            EXPECT_EQ(case_named("Windlast (1)")->alt_group, c.alternative ? 3 : 1);
        }
    }
}

// A count is rounded up, negative values and NaN count as 0, and the result stops at 999. Infinity
// and 1e12 therefore give 999 load cases instead of overflowing an int.
TEST_F(EinwGenerateTest, CountsRoundUpAndBadCountsMakeNothing)
{
    // NaN makes each ordered comparison false, so a check for negative counts alone would not
    // catch it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double count;
        int made;
    } cases[] = {{2.5, 3}, {0.1, 1}, {3, 3}, {0, 0}, {-1, 0}, {-0.5, 0}, {nan, 0}, {-inf, 0}, {inf, 999},
                 {1e12, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Einw_ResetModel();
        EinwBuildingPage p;
        p.permanent = c.count;
        p.lanes30 = c.count;  // lanes: at most nine, one empty folder each
        ASSERT_EQ(Einw_GenerateBuildings(p), 1);
        EXPECT_EQ(model().load_cases.count, c.made);
        // Two actions as soon as something is made: the permanent loads and the traffic action
        // that holds the lanes.
        EXPECT_EQ(model().actions.count, c.made > 0 ? 2 : 0);
        // A count of 2.5 gives three lanes and three load cases; with 1e12 the load cases stop at
        // 999 and the lanes at nine.
        EXPECT_EQ(model().folders.count, std::min(c.made, 9));
        if (c.made > 0) {
            EXPECT_EQ(trim(model().load_cases.tail->name), "Eigengewicht (" + std::to_string(c.made) + ")");
        }
    }

    // A page with every count 0 (and every switch set) leaves the model empty.
    Einw_ResetModel();
    EinwBuildingPage zero;
    EinwSteelPage steel;
    for (double& r : steel.runway_positions)
        r = -3;
    steel.runways = 5;  // runways without positions make nothing either
    EXPECT_EQ(Einw_GenerateBuildings(zero), 1);
    EXPECT_EQ(Einw_GenerateSteel(steel), 1);
    // Starting at -1 shows a count that the call does not write. Since real counts are not
    // negative, the sum below is 0 only if each of them is 0.
    int actions = -1, load_cases = -1, imperfections = -1;
    Einw_GetCounts(&actions, &load_cases, &imperfections);
    EXPECT_EQ(actions + load_cases + imperfections + model().folders.count, 0);
    // A set switch opens no group by itself; it takes a load of that sort as well.
    EXPECT_STREQ(Einw_GetAltGroupName(0), "");
}

TEST_F(EinwGenerateTest, ImperfectionsNumberFromOneWithIdsAfterTheCounter)
{
    model().imperfection_ids = 5;  // not reset by the generators
    model().action_ids = 7;        // reset: the action list is empty
    model().load_case_ids = 4;     // reset: the load-case list is empty
    EinwSteelPage p;
    p.permanent = 1;
    // 1.5 rounds up to two imperfections. Their ids continue the counter as 6 and 7, while their
    // numbers start at 1 because the list is empty.
    p.imperfections = 1.5;
    ASSERT_EQ(Einw_GenerateSteel(p), 1);
    EXPECT_EQ(model().actions.head->id, 1);
    EXPECT_EQ(model().load_cases.head->id, 1);
    ASSERT_EQ(model().imperfections.count, 2);
    int n = 0;
    for (const ImperfectionEntry* im = model().imperfections.head; im; im = im->next) {
        ++n;
        EXPECT_EQ(im->number, n);
        EXPECT_EQ(im->id, 5 + n);
        EXPECT_EQ(trim(im->name), "Imperfektion (" + std::to_string(n) + ")");
        EXPECT_EQ(im->type, 1);
        EXPECT_EQ(im->pair_count, 0);
        EXPECT_EQ(im->pairs, nullptr);
        EXPECT_EQ(im->mode_parameter, 1);
        EXPECT_EQ(im->eigenform, 1);
        // The doubles are stored defaults and not results of arithmetic, so they can be compared
        // exactly.
        EXPECT_EQ(im->eccentricity, 0.0);
        EXPECT_EQ(im->creep_coefficient, 2.5);
    }
    EXPECT_EQ(model().imperfection_ids, 7);
}

TEST_F(EinwGenerateTest, RecordsAlreadyThereKeepTheirIdsAndNumbers)
{
    // A load case left without action (its action was deleted) and an
    // imperfection: the wizard runs since the action list is empty.
    load_case(4, 7, nullptr, nullptr, "alt");
    ImperfectionEntry* old = Einw_NewImperfection();
    old->id = 3;
    old->number = 2;
    // The fixture has no builder for imperfections, so the counter is raised by hand to match id
    // 3; the generated record then gets 4.
    model().imperfection_ids = 3;
    EinwBuildingPage p;
    p.permanent = 2;
    p.imperfections = 1;
    ASSERT_EQ(Einw_GenerateBuildings(p), 1);
    ASSERT_EQ(model().load_cases.count, 3);
    const LoadCaseEntry* lc = model().load_cases.head;
    EXPECT_EQ(lc->id, 4);
    EXPECT_EQ(lc->number, 7);
    lc = lc->next;
    // Ids and numbers are two separate series. The ids continue the counter, which the fixture
    // raised to 4, and the numbers continue from the 7 in the list, giving 5 and 8, then 6 and 9.
    EXPECT_EQ(lc->id, 5);
    EXPECT_EQ(lc->number, 8);
    // The figure in the name counts within one generation and starts at 1, whatever number the
    // record itself gets.
    EXPECT_EQ(trim(lc->name), "Eigengewicht (1)");
    EXPECT_EQ(lc->next->id, 6);
    EXPECT_EQ(lc->next->number, 9);
    const ImperfectionEntry* im = model().imperfections.tail;
    EXPECT_EQ(im->id, 4);
    EXPECT_EQ(im->number, 3);
    EXPECT_EQ(trim(im->name), "Imperfektion (1)");

    // A second generation on top: action ids and numbers go on as well.
    EinwSteelPage s;
    s.permanent = 1;
    ASSERT_EQ(Einw_GenerateSteel(s), 1);
    // The first generation made action 1, so this one is 2. Its load case follows the last one, id
    // 6 and number 9, with 7 and 10.
    EXPECT_EQ(model().actions.tail->id, 2);
    EXPECT_EQ(model().actions.tail->number, 2);
    EXPECT_EQ(model().load_cases.tail->id, 7);
    EXPECT_EQ(model().load_cases.tail->number, 10);
}

// Each row lets one more allocation succeed before the failure. The generator stops there and
// returns 0, and the records made up to that point stay in the model.
TEST_F(EinwGenerateTest, FailedCreationStopsWithoutTouchingAMissingRecord)
{
    struct Case {
        int after;  // allocations that succeed before the failure
        int actions, folders, load_cases;
    } cases[] = {
        {0, 0, 0, 0},  // the first action
        {1, 1, 0, 0},  // its folder "G1"
        {2, 1, 1, 0},  // the load case of G1
        {3, 1, 1, 1},  // folder G2: nothing further, not even the traffic action
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Einw_ResetModel();
        // Removes the box of the previous row, so that the count of one below belongs to this run
        // alone.
        plat_journal_clear();
        Einw_FailAllocations(1, c.after);
        EXPECT_EQ(Einw_GenerateRoadEC(EinwBridgePage()), 0);
        EXPECT_EQ(model().actions.count, c.actions);
        EXPECT_EQ(model().folders.count, c.folders);
        EXPECT_EQ(model().load_cases.count, c.load_cases);
        // The norm is set before the first record is made, so it is there even in the row where no
        // allocation succeeds.
        EXPECT_EQ(model().norm_type, 5);
        EXPECT_EQ(plat_journal_find("MSGBOX", "[Speicherallokierungsfehler]"), 1);  // one box, not one per object
        // Has something to check in the last row alone, where the one load case must be linked to
        // G1, the first folder.
        for (const LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            EXPECT_EQ(lc->folder, model().folders.head);
    }
}

// The action kinds and types the building and steel schemes give select the
// columns of the combination-factor table. Independent transcription:
// EN 1990 Table A1.1 (psi, snow at sites up to 1000 m) and Table A1.2(B)
// (gamma_G 1.35 / 1.00, gamma_Q 1.50 / 0), EN 1992-1-1 2.4.2.2 (gamma_P 1.0),
// DIN 18800-1 element 710 (gamma_F 1.35 permanent, 1.5 variable, psi 0.9
// for several variable actions).
TEST_F(EinwGenerateTest, GeneratedActionsCarryTheFactorsOfTheNorm)
{
    // One of each load, so that each action looked up below exists.
    EinwBuildingPage p;
    p.permanent = p.residential = p.assembly = p.storage = 1;
    p.lanes30 = p.lanes160 = 1;
    p.roof = p.snow = p.wind = p.temperature = p.settlement = p.prestress = 1;
    ASSERT_EQ(Einw_GenerateBuildings(p), 1);

    // The category text catches a wrong type even where two columns hold equal factors:
    // residential loads and 160 kN vehicles both have 0.7, 0.5 and 0.3.
    struct Psi {
        const char* action;
        const char* category;  // the long type name under DIN 1055-100 / Eurocode
        double psi0, psi1, psi2;
    } psi[] = {
        {"Nutzlasten (1)", "veränderliche Nutzlasten in Wohn-, Büroräumen", 0.7, 0.5, 0.3},            // A, B
        {"Nutzlasten (2)", "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen", 0.7, 0.7, 0.6}, // C, D
        {"Nutzlasten (3)", "veränderliche Nutzlasten in Lagerräumen", 1.0, 0.9, 0.8},                   // E
        {"Verkehr 30 kN Fahrzeuge", "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN", 0.7, 0.7, 0.6}, // F
        {"Verkehr 160 kN Fahrzeuge", "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN", 0.7, 0.5, 0.3}, // G
        {"Dachlasten", "veränderliche Dachlasten", 0.0, 0.0, 0.0},                                       // H
        {"Schneelasten", "veränderliche Schneelasten", 0.5, 0.2, 0.0},
        {"Windlasten", "veränderliche Windlasten", 0.6, 0.2, 0.0},
        {"Temperaturlasten", "veränderliche Temperaturlasten", 0.6, 0.5, 0.0},
        {"Baugrundsetzungen", "veränderliche Baugrundsetzungen", 1.0, 1.0, 1.0},
    };
    const CombFactorRow* psi0 = Comb_FactorRowByName("Eurocode_psi_0");
    const CombFactorRow* psi1 = Comb_FactorRowByName("Eurocode_psi_1");
    const CombFactorRow* psi2 = Comb_FactorRowByName("Eurocode_psi_2");
    for (const Psi& e : psi) {
        SCOPED_TRACE(e.action);
        const ActionEntry* a = action_named(e.action);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->kind, 2);  // variable: psi of the category column type - 1
        // The type serves as an index below, so a value outside 1 to 11 has to end the test before
        // the table is read.
        ASSERT_GE(a->type, 1);
        ASSERT_LE(a->type, 11);
        EXPECT_STREQ(Einw_ActionTypeName(a->kind, a->type), e.category);
        // Types count from 1 and columns from 0: snow has type 7, so column 6 must hold 0.5, 0.2
        // and 0.0. The fixture sets snow below 1000 m, the case these values belong to.
        EXPECT_DOUBLE_EQ(psi0->values[a->type - 1], e.psi0);
        EXPECT_DOUBLE_EQ(psi1->values[a->type - 1], e.psi1);
        EXPECT_DOUBLE_EQ(psi2->values[a->type - 1], e.psi2);
    }

    // Partial factors are selected by the kind and not by the type: permanent loads of kind 1 read
    // column 0, wind of kind 2 reads column 1.
    struct Gamma {
        const char* action;
        const char* sup;
        const char* inf;
        double gamma_sup, gamma_inf;
    } gamma[] = {
        {"ständige Lasten", "Eurocode_gamma_sup1_norm", "Eurocode_gamma_inf1_norm", 1.35, 1.0},
        {"Windlasten", "Eurocode_gamma_sup1_norm", "Eurocode_gamma_inf1_norm", 1.5, 0.0},
        {"Vorspannung", "Eurocode_gamma_sup1_norm", "Eurocode_gamma_inf1_norm", 1.0, 1.0},
    };
    for (const Gamma& e : gamma) {
        SCOPED_TRACE(e.action);
        const ActionEntry* a = action_named(e.action);
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(Comb_FactorRowByName(e.sup)->values[a->kind - 1], e.gamma_sup);  // column kind - 1
        EXPECT_DOUBLE_EQ(Comb_FactorRowByName(e.inf)->values[a->kind - 1], e.gamma_inf);
    }

    // Both schemes make an action "ständige Lasten". Without the reset, action_named would return
    // the one of the building page.
    Einw_ResetModel();
    EinwSteelPage s;
    s.permanent = s.traffic = s.runways = 1;
    ASSERT_EQ(Einw_GenerateSteel(s), 1);
    const CombFactorRow* sup = Comb_FactorRowByName("DIN18800_gamma_sup1_norm");
    EXPECT_DOUBLE_EQ(sup->values[action_named("ständige Lasten")->kind - 1], 1.35);
    EXPECT_DOUBLE_EQ(sup->values[action_named("allg. Verkehrslasten")->kind - 1], 1.5);
    // The runway is used with both indices: kind 2 selects column 1 for the partial factor, type
    // 11 selects column 10 for psi.
    const ActionEntry* runway = action_named("Kranbahn 1");
    EXPECT_DOUBLE_EQ(sup->values[runway->kind - 1], 1.5);
    EXPECT_DOUBLE_EQ(Comb_FactorRowByName("DIN18800_psi_H")->values[runway->type - 1], 0.9);
}

TEST_F(EinwGenerateTest, RoadBridgeEurocodeWithThePageDefaults)
{
    // The expected figures rest on the defaults of EinwBridgePage, so changing a default there
    // changes the tables here.
    ASSERT_EQ(Einw_GenerateRoadEC(EinwBridgePage()), 1);
    const LoadStructure& m = model();
    EXPECT_EQ(m.norm_type, 5);
    ASSERT_EQ(action_names(), (std::vector<std::string>{"ständige Lasten", "Vorspannung", "Stützensenkung",
                                                        "Temperaturlasten", "Verkehrslasten"}));
    // In the last row, four residual and four footway load cases join two lanes of 2 overloads, 20
    // tandem and 20 LM3 positions: 4 + 4 + 2 * 42 = 92. With the 3 + 1 + 3 + 4 of the rows above,
    // the model holds 103.
    struct A {
        int kind, type, cases;
        std::vector<std::string> folders;
    } actions[] = {{1, 1, 3, {"G1", "G2"}},
                   {5, 10, 1, {"mit nachträglichem Verbund"}},
                   {2, 10, 3, {"wahrsch. Stützensenkung"}},
                   {2, 9, 4, {"gleichmäßige Temperatur", "ungleichmäßige Temperatur"}},
                   {2, 5, 4 + 4 + 2 * (2 + 20 + 20),
                    {"Restflächenlasten (2.5 kN/m2)", "Gehwegflächenlasten (5.0 kN/m2)", "alternative Spuren"}}};
    const ActionEntry* a = m.actions.head;
    for (const A& e : actions) {
        SCOPED_TRACE(trim(a->name));
        EXPECT_EQ(a->kind, e.kind);
        EXPECT_EQ(a->type, e.type);
        EXPECT_EQ(cases_of(a), e.cases);
        // The lanes do not appear here because they lie below "alternative Spuren", although their
        // load cases are included in the count above.
        EXPECT_EQ(top_folders(a), e.folders);
        a = a->next;
    }
    EXPECT_EQ(m.load_cases.count, 103);
    EXPECT_EQ(action_named("außergewöhnliche Lasten"), nullptr);
    expect_ids_equal_numbers();
    EXPECT_STREQ(Einw_GetAltGroupName(0), "");  // bridges open no group
    EXPECT_EQ(m.imperfections.count, 0);

    // Every folder is bridge-specific; the lane tree and the numbering order
    // inside a lane (overloads, tandem, LM3, then the next lane).
    for (const FolderEntry* f = m.folders.head; f; f = f->next)
        EXPECT_EQ(f->kind, 2) << trim(f->name);
    EXPECT_EQ(case_named("Eg Hauptträger")->folder, folder_named("G1"));
    EXPECT_EQ(case_named("Eg Kappen")->number, 2);
    EXPECT_EQ(case_named("Eg Belag")->number, 3);
    EXPECT_EQ(case_named("Vorsp.m.ntr.Verbund 1")->number, 4);
    // Numbers follow the order of creation. The first four actions use 1 to 11, the residual loads
    // 12 to 15, the footways 16 to 19, lane 1 takes 20 to 61 and lane 2 takes 62 to 103.
    EXPECT_EQ(case_named("p=2.5 HT1, Feld1, links")->number, 12);
    EXPECT_EQ(case_named("p=2.5 HT1, Feld2, rechts")->number, 15);
    EXPECT_EQ(case_named("Gehweg (Feld 2, rechts)")->number, 19);
    EXPECT_EQ(case_named("Überlast HS1 (Feld 1)")->number, 20);
    // The two overloads have 20 and 21, so the tandem positions run from 22 to 41 and LM3 from 42
    // to 61.
    EXPECT_EQ(case_named("HS1 (Tandem 1)")->number, 22);
    EXPECT_EQ(case_named("HS1 (LM3 20)")->number, 61);
    EXPECT_EQ(case_named("Überlast HS2 (Feld 1)")->number, 62);
    EXPECT_EQ(case_named("HS2 (LM3 20)")->number, 103);
    // The second lane is the telling one: its subfolders must hang on their own lane and not on
    // the first one made.
    const FolderEntry* lane2 = folder_named("Hauptspur 2");
    EXPECT_EQ(lane2->parent, folder_named("alternative Spuren"));
    for (const char* inside : {"Flächenüberlasten HS2", "Tandem-Laststellungen HS2", "LM3-Laststellungen HS2"})
        EXPECT_EQ(folder_named(inside)->parent, lane2) << inside;
    EXPECT_EQ(case_named("HS2 (Tandem 7)")->folder, folder_named("Tandem-Laststellungen HS2"));
}

// Folder types of the bridge trees against the load models of EN 1991-2:
// LM1 (uniformly distributed load of the lane, tandem system, remaining area
// q_rk = 2.5 kN/m2, Table 4.2), LM3 special vehicles, footways q_fk = 5 kN/m2
// (5.3.2.1), railway LM71 (UIC71) and SW/0, SW/2; DIN 1072: remaining area
// 3.0 kN/m2 beside the main lane, SLW vehicles. The rules address a folder by
// its kind code 101 + bridge type.
TEST_F(EinwGenerateTest, BridgeFoldersCarryTheLoadModelsOfTheNorm)
{
    const double q_rk_en = 2.5, q_fk = 5.0, q_remaining_din = 3.0;
    // Builds the folder name from the value of the norm. The fixed decimal matters: 5 has to print
    // as "5.0" to match "Gehwegflächenlasten (5.0 kN/m2)".
    auto kn = [](const char* prefix, double q) {
        char t[64];
        std::snprintf(t, sizeof t, "%s (%.1f kN/m2)", prefix, q);
        return std::string(t);
    };
    // In the kinds map a pair {0, 0} states that the scheme makes no such folder. Folders with 0
    // load cases, such as type 15 for road lanes or 21 for tracks, hold nothing but subfolders.
    struct Case {
        int (*generate)(const EinwBridgePage&);
        const char* what;
        // The actions before the traffic contribute 11. A track with three load models of 20
        // positions adds 60, so the railway Eurocode page gives 11 + 4 + 4 + 120 = 139; a DIN 1072
        // road lane has 2 overloads and 20 vehicles, which gives 11 + 4 + 44 = 59.
        int total;  // load cases with the page defaults
        std::vector<std::string> traffic;
        std::map<int, std::pair<int, int>> kinds;  // bridge type -> folders, load cases in them
    } cases[] = {
        {Einw_GenerateRoadEC, "road EC1", 103,
         {kn("Restflächenlasten", q_rk_en), kn("Gehwegflächenlasten", q_fk), "alternative Spuren"},
         {{12, {1, 4}}, {13, {1, 4}}, {14, {1, 0}}, {15, {2, 0}}, {16, {2, 4}}, {17, {2, 40}}, {20, {2, 40}}}},
        {Einw_GenerateRailEC, "railway EC1", 11 + 4 + 4 + 2 * 60,
         {kn("Restflächenlasten", q_remaining_din), kn("Gehwegflächenlasten", q_fk), "Gleis 1", "Gleis 2"},
         {{12, {1, 4}}, {13, {1, 4}}, {21, {2, 0}}, {22, {2, 40}}, {23, {2, 40}}, {24, {2, 40}}}},
        {Einw_GenerateRoadDIN, "road DIN 1072", 11 + 4 + 2 * 22,
         {kn("Restflächenlasten", q_remaining_din), "alternative Spuren"},
         {{12, {1, 4}}, {13, {0, 0}}, {14, {1, 0}}, {16, {2, 4}}, {17, {2, 40}}, {20, {0, 0}}}},
        {Einw_GenerateFootDIN, "footbridge DIN 1072", 11 + 4, {kn("Gehwegflächenlasten", q_fk)},
         {{12, {0, 0}}, {13, {1, 4}}, {14, {0, 0}}}},
        {Einw_GenerateFootEC, "footbridge EC1", 11 + 4, {kn("Gehwegflächenlasten", q_fk)},
         {{12, {0, 0}}, {13, {1, 4}}, {14, {0, 0}}}},
        {Einw_GenerateRailDIN, "railway DIN 1072", 11 + 4 + 2 * 60,
         {kn("Restflächenlasten", q_remaining_din), "Gleis 1", "Gleis 2"},
         {{12, {1, 4}}, {13, {0, 0}}, {21, {2, 0}}, {22, {2, 40}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also a precondition of expect_ids_equal_numbers below, which expects the numbering to
        // start at 1.
        Einw_ResetModel();
        ASSERT_EQ(c.generate(EinwBridgePage()), 1);
        EXPECT_EQ(model().load_cases.count, c.total);
        EXPECT_EQ(top_folders(action_named("Verkehrslasten")), c.traffic);
        for (const auto& [type, expected] : c.kinds) {
            // Bridge type 12, for instance, is asked for as kind code 113. A load case counts for
            // the folder it lies in directly, so the subfolders of a lane add nothing to type 15.
            EXPECT_EQ(Einw_CountFoldersOfKind(101 + type), expected.first) << type;
            EXPECT_EQ(Einw_CountLoadCasesOfKind(101 + type), expected.second) << type;
        }
        expect_ids_equal_numbers();
    }
    // The residual loads of the load-model folders.
    Einw_ResetModel();
    // The result is not checked here; a failed generation would show as a missing name.
    Einw_GenerateRoadDIN(EinwBridgePage());
    EXPECT_NE(case_named("p=3.0 HT1, Feld2, rechts"), nullptr);
    EXPECT_NE(case_named("HS2 (SLW 20)"), nullptr);
    Einw_ResetModel();
    Einw_GenerateRailDIN(EinwBridgePage());
    EXPECT_NE(case_named("p=3.0 (Feld 2, links)"), nullptr);
    EXPECT_NE(case_named("Gleis 2: SW/2 (20)"), nullptr);
}

// One page that sets more rows than the DIN schemes have goes through all six. Rows a scheme does
// not have must leave no trace, although the page holds values for them.
TEST_F(EinwGenerateTest, BridgeVariantsReadOnlyTheRowsOfTheirPage)
{
    EinwBridgePage p;
    // Two girders show just where the scheme splits the dead load by girder: the road and
    // footbridge pages of DIN 1072 make two load cases in G1, the others one.
    p.main_girders = 2;
    p.g3 = 1;
    p.earth_pressure = 1;
    p.prestress_immediate = p.prestress_unbonded = p.prestress_external = 1;
    p.prestress_cases = 2;
    p.settlement_possible = p.bearing_change = 1;
    p.earthquake_cases = 2;
    p.special_cases = 0;
    p.footway = 0;

    struct Case {
        int (*generate)(const EinwBridgePage&);
        const char* what;
        std::vector<std::string> g1;
        // The three flags go together: true for the Eurocode schemes, false for the DIN ones.
        bool earth, four_prestress, quake;
    } cases[] = {
        {Einw_GenerateRoadEC, "road EC1", {"Eg Hauptträger"}, true, true, true},
        {Einw_GenerateRailEC, "railway EC1", {"Eg Hauptträger"}, true, true, true},
        {Einw_GenerateRoadDIN, "road DIN 1072", {"Eg (HT 1)", "Eg (HT 2)"}, false, false, false},
        {Einw_GenerateFootDIN, "footbridge DIN 1072", {"Eg (HT 1)", "Eg (HT 2)"}, false, false, false},
        {Einw_GenerateFootEC, "footbridge EC1", {"Eg Hauptträger"}, true, true, true},
        {Einw_GenerateRailDIN, "railway DIN 1072", {"Eg (HT)"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Einw_ResetModel();
        ASSERT_EQ(c.generate(p), 1);
        // Collected by folder and not by expected name, so an additional load case in G1 fails as
        // well.
        std::vector<std::string> g1;
        for (const LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            if (lc->folder == folder_named("G1"))
                g1.push_back(trim(lc->name));
        EXPECT_EQ(g1, c.g1);
        EXPECT_EQ(case_named("Eg Lärmschutzwand")->folder, folder_named("G3"));
        // Checks both directions: present for Eurocode, absent for DIN, with the same switch set
        // in both.
        EXPECT_EQ(folder_named("horizontaler Erddruck") != nullptr, c.earth);
        // The folder for subsequent bond comes from a page default, since prestress_subsequent is
        // not set above.
        const std::vector<std::string> prestress =
            c.four_prestress ? std::vector<std::string>{"mit sofortigem Verbund", "mit nachträglichem Verbund",
                                                        "ohne Verbund", "Extern"}
                             : std::vector<std::string>{"mit sofortigem Verbund", "mit nachträglichem Verbund"};
        EXPECT_EQ(top_folders(action_named("Vorspannung")), prestress);
        EXPECT_EQ(cases_in(folder_named("mit sofortigem Verbund")), 2);  // V serves every switch
        if (c.earth) {
            EXPECT_EQ(case_named("aus EG Boden + Auflast")->folder, folder_named("horizontaler Erddruck"));
        }
        EXPECT_EQ(top_folders(action_named("Stützensenkung")),
                  (std::vector<std::string>{"wahrsch. Stützensenkung", "mögliche Stützensenkung", "Lagerwechsel"}));
        EXPECT_EQ(cases_in(folder_named("Lagerwechsel")), 3);
        // Earthquakes only for the Eurocode schemes, and with X = 0 the DIN
        // schemes have no accidental action at all.
        const ActionEntry* acc = action_named("außergewöhnliche Lasten");
        EXPECT_EQ(acc != nullptr, c.quake);
        // EXPECT does not end the test, and for the DIN schemes acc is null as intended, so the
        // reads need this guard.
        if (acc) {
            EXPECT_EQ(acc->kind, 6);
            EXPECT_EQ(acc->type, 11);
            EXPECT_EQ(top_folders(acc), std::vector<std::string>{"Lasten aus Erdbeben"});
            // The accidental action is made after the traffic, so its last earthquake ends the
            // load-case list.
            EXPECT_EQ(trim(model().load_cases.tail->name), "Erdbeben (2)");
            EXPECT_EQ(folder_named("Lasten aus Erdbeben")->bridge_type, 18);
        }
    }

    // Footbridge without footway loads: the traffic action stays, empty.
    Einw_ResetModel();
    // p still has footway 0 from above, and footways are the one source of traffic loads in this
    // scheme.
    ASSERT_EQ(Einw_GenerateFootDIN(p), 1);
    EXPECT_TRUE(top_folders(action_named("Verkehrslasten")).empty());
    EXPECT_EQ(cases_of(action_named("Verkehrslasten")), 0);
    // Road DIN 1072 with X = 2: one folder "Sonderlasten", no earthquakes.
    Einw_ResetModel();
    // earthquake_cases is still 2, so the single folder found below also shows that this scheme
    // does not read it.
    p.special_cases = 2;
    ASSERT_EQ(Einw_GenerateRoadDIN(p), 1);
    const ActionEntry* acc = action_named("außergewöhnliche Lasten");
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(top_folders(acc), std::vector<std::string>{"Sonderlasten"});
    EXPECT_EQ(cases_of(acc), 2);
    EXPECT_EQ(folder_named("Sonderlasten")->bridge_type, 19);
    EXPECT_EQ(trim(model().load_cases.tail->name), "Sonderlast (2)");
    // Every switch clear: the traffic action alone.
    Einw_ResetModel();
    EinwBridgePage none;
    // These switches are on by default and have to be cleared one by one; the other switches start
    // clear.
    none.g1 = none.g2 = none.prestress_subsequent = none.settlement_probable = none.temperature = none.footway = 0;
    ASSERT_EQ(Einw_GenerateFootEC(none), 1);
    EXPECT_EQ(action_names(), std::vector<std::string>{"Verkehrslasten"});
}

TEST_F(EinwGenerateTest, RailwayTrackFoldersByTheirPositions)
{
    EinwBridgePage p;
    p.tracks = 1;
    // The three rows cover the three outcomes: 0 makes no folder, a negative number makes an empty
    // folder, and 3 makes a folder with three positions.
    p.uic71[0] = 0;
    p.sw0[0] = -1;
    p.sw2[0] = 3;
    p.uic71[1] = 5;  // beyond the track count: not read
    ASSERT_EQ(Einw_GenerateRailEC(p), 1);
    const FolderEntry* track = folder_named("Gleis 1");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->bridge_type, 21);
    // Tracks lie directly below the action, whereas road lanes share the parent "alternative
    // Spuren".
    EXPECT_EQ(track->parent, nullptr);
    EXPECT_EQ(folder_named("UIC71-Laststellungen Gleis 1"), nullptr);
    const FolderEntry* sw0 = folder_named("SW/0-Laststellungen Gleis 1");
    const FolderEntry* sw2 = folder_named("SW/2-Laststellungen Gleis 1");
    ASSERT_NE(sw0, nullptr);
    ASSERT_NE(sw2, nullptr);
    EXPECT_EQ(sw0->parent, track);
    EXPECT_EQ(sw0->bridge_type, 23);
    EXPECT_EQ(cases_in(sw0), 0);
    EXPECT_EQ(sw2->bridge_type, 24);
    EXPECT_EQ(cases_in(sw2), 3);
    EXPECT_EQ(trim(model().load_cases.tail->name), "Gleis 1: SW/2 (3)");
    EXPECT_EQ(folder_named("Gleis 2"), nullptr);
    // The railway Eurocode scheme's residual folder keeps its names.
    EXPECT_EQ(case_named("p=2.5 HT1, Feld1, links")->folder, folder_named("Restflächenlasten (3.0 kN/m2)"));

    // More than nine tracks: nine.
    Einw_ResetModel();
    EinwBridgePage q;
    q.tracks = 40;
    ASSERT_EQ(Einw_GenerateRailDIN(q), 1);
    EXPECT_EQ(Einw_CountFoldersOfKind(101 + 21), 9);
}

// Collects the load cases of type 2 over the whole scheme, so one that became alternative by
// mistake appears in the list. The group is 1 in all of them, because the bridge schemes open
// none.
TEST_F(EinwGenerateTest, OnlyTemperatureAndWindCasesAreAlternative)
{
    EinwBridgePage p;
    p.wind = 1;
    ASSERT_EQ(Einw_GenerateRoadEC(p), 1);
    const ActionEntry* wind = action_named("Windlasten");
    ASSERT_NE(wind, nullptr);
    // Wind comes between temperature and traffic, so it takes number 5 and the traffic moves from
    // 5 to 6.
    EXPECT_EQ(wind->number, 5);
    EXPECT_EQ(wind->kind, 2);
    EXPECT_EQ(wind->type, 8);
    EXPECT_EQ(folder_named("alternative Windlasten")->bridge_type, 11);
    EXPECT_EQ(action_named("Verkehrslasten")->number, 6);
    std::vector<std::string> alternative;
    for (const LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next) {
        EXPECT_EQ(lc->alt_group, 1);
        if (lc->type == 2)
            alternative.push_back(trim(lc->name));
        else
            EXPECT_EQ(lc->type, 1);
    }
    // "ú" is the byte 0xA3 of code page 850 in the stored names.
    EXPECT_EQ(alternative, (std::vector<std::string>{"Temperatur T+", "Temperatur T-", "Temperatur \xA3T+",
                                                     "Temperatur \xA3T-", "Wind von links", "Wind von rechts"}));
    EXPECT_EQ(trim(case_named("wahrsch. \xA3s (Achse 3)")->name), "wahrsch. \xA3s (Achse 3)");
    // A hex escape takes in all hex digits that follow it. The letters behind the escapes here lie
    // outside a to f; another name may need the literal split at that point.
    EXPECT_EQ(folder_named("gleichm\x84\xE1ige Temperatur")->bridge_type, 9);
    // Compares the 15 bytes before the padding. The count holds because the umlaut is a single
    // byte in code page 850; in UTF-8 it would take two.
    EXPECT_EQ(std::string(model().actions.head->name, 15), "st\x84ndige Lasten");
}

// Writes a generated model, empties the structure, reads it back and compares the two snapshots.
// The building page brings alternative groups and imperfections, the bridge page nested folders.
TEST_F(EinwGenerateTest, GeneratedModelSurvivesTheBlock)
{
    auto building = [] {
        EinwBuildingPage p;
        p.permanent = 2;
        p.residential = 1;
        p.snow = 2;
        p.lanes30 = 2;
        // Lane 1 gets two load cases and lane 2 none, so an empty folder goes through the block
        // too.
        p.lane30_count[0] = 2;
        p.lane30_alternative[1] = 0;
        // Special loads open a second group after snow, so more than one group name has to
        // survive.
        p.special = 1;
        p.imperfections = 2;
        return Einw_GenerateBuildings(p);
    };
    auto bridge = [] { return Einw_GenerateRoadEC(EinwBridgePage()); };
    // The two lambdas have different types. The unary plus turns each into a plain function
    // pointer, which gives the list one element type; this works as long as neither captures
    // anything.
    for (auto generate : {+building, +bridge}) {
        Einw_ResetModel();
        ASSERT_EQ(generate(), 1);
        basetest::Scratch s;
        ASSERT_EQ(Einw_WriteBlock(s.f), 1);
        // Must be taken before the reset, which removes the records; the string holds copies and
        // no pointers into the model.
        const std::string before = snapshot();
        // Without this reset the comparison could pass on records that were never read back.
        Einw_ResetModel();
        // Returns to the start of the block. C also requires a positioning call between writing to
        // a stream and reading from it.
        std::rewind(s.f);
        Einw_ReadBlock(s.f);
        EXPECT_EQ(snapshot(), before);
    }
}
