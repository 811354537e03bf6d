// Tests of the check model: checks and their lists, walks and counts, the
// type-word accessors, extremization trees, load collectives and their copy,
// load-collective groups through a group type, the size limit of group
// results, the type tables, the check data and the applies rule, and the
// behaviour under failing allocations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "design/checktype.h"
#include "design/editorservices.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

// Fixture that turns each test into a leak check. SetUp resets the global state, notes the number
// of live blocks and builds one action with four load cases; the test body frees whatever it
// creates itself; TearDown frees the actions and compares the block count with the noted one.
class CheckModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        // The tables in force are global. Earlier tests put kFakeTable in force, while TypeTables
        // relies on type 7 being unknown to construction, so every test has to start from the
        // reset state.
        Reset_Checkmodel_State();
        // Empties the service slot, because the editor test leaves its own services installed and
        // also expects nullptr from its first call, made before it installs them.
        Set_Editor_Services(nullptr);
        // Taken after the resets and before the first allocation of the fixture, so the actions
        // count as blocks that TearDown has to give back before it compares.
        live = MemFail_Live();
        actions = New_Einwirkungsgruppe();
        Einwirkung* a = Create_Einwirkung(actions->actions, 0, 1, 1, 1, 1, "G", 0, nullptr);
        // Load case number k stands at lcs[k - 1]. The vector only borrows the pointers; the load
        // cases go with the actions in TearDown.
        for (int k = 1; k <= 4; ++k) lcs.push_back(Create_Lastfall(a, 1, k, k, "LF", 0, nullptr, nullptr));
    }
    void TearDown() override
    {
        Free_Einwirkungsgruppe(actions);
        Reset_Checkmodel_State();
        // Equality catches both directions: a block left behind raises the count, and one released
        // too often or from before the test lowers it.
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }

    long live = 0;
    Einwirkungsgruppe* actions = nullptr;
    std::vector<Lastfall*> lcs;
};

// ---- A group type of the tests: the data is a PtrArr of collectives --------

int g_freed = 0;
// Collects the objects handed to fake_remove. It outlives a single test, so a test that reads it
// has to clear it first.
std::vector<void*> g_removed;

// Gives a new group its data: an empty list, which fake_free later releases together with the
// collectives added to it.
void* fake_create(void*) { return PtrArr_New(0); }
// Counterpart of fake_create. The list is the only holder of its collectives, so they are freed
// before the list itself; g_freed then lets a test prove how often the entry ran.
void fake_free(void* data, const ParameterTyp*)
{
    auto* list = static_cast<PtrArr*>(data);
    for (int i = 0; i < list->count; ++i) Free_Lastkollektiv(static_cast<Lastkollektiv*>(list->items[i]));
    PtrArr_Delete(list);
    ++g_freed;
}
int32_t fake_count(Lastkollektivgruppe* g, const ParameterTyp*) { return static_cast<PtrArr*>(g->type_data)->count; }
// Passes the index on unchecked, which is how the request for item -1 in the size-limit test can
// reach the list.
Lastkollektiv* fake_item(Lastkollektivgruppe* g, int32_t i, const ParameterTyp*)
{
    return static_cast<Lastkollektiv*>(PtrArr_Get(static_cast<PtrArr*>(g->type_data), i));
}
// Answers with bit 0 set, which makes the size limit count the collectives that the group really
// has instead of assuming two slots per load case.
int32_t fake_flags_one(Lastkollektivgruppe*, const ParameterTyp*) { return 1; }
// Only records the object and leaves the group's data alone, so a test sees that the removal
// reached the group type and with which object.
void fake_remove(Lastkollektivgruppe*, void* object, const ParameterTyp*) { g_removed.push_back(object); }

// Group type 7 fills the create, free, remove, count, item and flags entries; the others stay null
// because no test here calls for them.
const ParameterTyp kFakeType = {7, fake_create, fake_free, nullptr, nullptr, fake_remove,
                                fake_count, fake_item, fake_flags_one, nullptr};
// Knows number 7 alone. Tests that need a group without type use 5, which stays unknown even while
// this table is in force.
const ParameterTyp* fake_lookup(int32_t n) { return n == 7 ? &kFakeType : nullptr; }
// Only the lookup of group types is filled. Checks are also created while this table is in force,
// so construction has to cope with the two empty slots.
const NachweistypTabelle kFakeTable = {nullptr, nullptr, fake_lookup};

// Appends a collective directly to the type's list, past the group's own functions. It needs
// type_data made by fake_create, and ownership passes to the list, so the caller must not free the
// collective.
void add_fake_lk(Lastkollektivgruppe* g, int number)
{
    Lastkollektiv* lk = New_Lastkollektiv(2, number, number, "gen");
    PtrArr* list = static_cast<PtrArr*>(g->type_data);
    PtrArr_Insert(list, list->count, lk);
}

// ---- Checks and lists --------------------------------------------------------

TEST_F(CheckModel, NewCheckCarriesTheGroupListBitAndThreeEmptyLists)
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(0, g->header.type);
    EXPECT_EQ(nullptr, g->header.name);
    EXPECT_EQ(nullptr, g->type);
    Nachweis* n = Create_Nachweis(g, 3, 12, 1, "Biegung", 31, nullptr);
    ASSERT_NE(nullptr, n);
    // The given type 3 comes back as 0x10000003: creation adds bit 0x10000000 to the word and
    // leaves the low bits alone.
    EXPECT_EQ(0x10000003, n->header.type);
    EXPECT_EQ(12, n->header.id);
    EXPECT_STREQ("Biegung", n->header.name);
    EXPECT_EQ(31, n->type_number);
    EXPECT_EQ(0, Get_Extremierung_Anzahl(n));
    EXPECT_EQ(0, Get_Nachweis_Typnummer(n));  // no check data
    // The three searches use different keys of the same check: number 12, running index 1 and the
    // name. Number 13 below shows that a miss gives nullptr.
    EXPECT_EQ(n, Find_Nachweis(g, 12));
    EXPECT_EQ(n, Find_Nachweis_Index(g, 1));
    EXPECT_EQ(n, Find_Nachweis_Name(g, "Biegung"));
    EXPECT_EQ(nullptr, Find_Nachweis(g, 13));
    // Frees the check along with its group, so n must not be used or freed after this.
    Free_Nachweisgruppe(g);
}

TEST_F(CheckModel, ListOperationsOfAllFourLists)
{
    Nachweis* n = New_Nachweis(0, 1, 1, nullptr, 0, nullptr);
    // The extremization with number 3 goes in first and gets index 1, the one with number 1 gets
    // index 2. The list is thus already in index order, and only a sort by number changes it.
    Extremierung* e3 = Create_Extremierung(n, 2, 3, 1, "drei");
    Extremierung* e1 = Create_Extremierung(n, 2, 1, 2, "eins");
    ASSERT_TRUE(e3 && e1);
    EXPECT_EQ(n, e3->check);
    Sort_Extremierungen(n);
    EXPECT_EQ(e1, Get_Extremierung(n, 0));
    EXPECT_EQ(1, Get_Extremierung_Position(n, e3));
    EXPECT_EQ(1, Swap_Nachweis_Extremierung(n, 0, 1));
    EXPECT_EQ(e3, Get_Extremierung(n, 0));
    // Remove takes the entry out of the list without freeing it: e3 is still valid and is inserted
    // again below. Delete, used further down, also frees.
    EXPECT_EQ(e3, Remove_Nachweis_Extremierung(n, 0));
    EXPECT_EQ(-1, Get_Extremierung_Position(n, e3));
    // With one entry left, position 5 is out of range: the insertion answers 0 and e3 stays with
    // the test, which then inserts it at the front.
    EXPECT_EQ(0, Insert_Nachweis_Extremierung(n, 5, e3));
    EXPECT_EQ(1, Insert_Nachweis_Extremierung(n, 0, e3));
    EXPECT_EQ(e3, Find_Extremierung_Name(n, "drei"));
    EXPECT_EQ(e1, Find_Extremierung_Index(n, 2));

    Lastkollektiv* lk = Create_Lastkollektiv(n, 2, 5, 1000001, "LK");
    Lastkollektivgruppe* lg = Create_Lastkollektivgruppe(n, 0, 9, 1000002, "LG", 0, nullptr);
    ASSERT_TRUE(lk && lg);
    EXPECT_EQ(n, lk->check);
    EXPECT_EQ(n, lg->check);
    EXPECT_EQ(lk, Find_Nachweis_Lastkollektiv(n, 5));
    EXPECT_EQ(lk, Find_Lastkollektiv_Index(n, 1000001));
    EXPECT_EQ(lg, Find_Nachweis_Lastkollektivgruppe(n, 9));
    EXPECT_EQ(lg, Find_Lastkollektivgruppe_Name(n, "LG"));
    EXPECT_EQ(1, Get_Lastkollektivgruppen_Anzahl(n));

    // A collective of another check is not touched.
    Nachweis* other = New_Nachweis(0, 2, 2, nullptr, 0, nullptr);
    // Has the same number 5 and the same name as lk, so a deletion that matched by number or name
    // instead of by pointer would take lk out of n.
    Lastkollektiv* foreign = Create_Lastkollektiv(other, 2, 5, 1, "LK");
    Delete_Nachweis_Lastkollektiv(n, foreign);
    EXPECT_EQ(1, Get_Lastkollektiv_Anzahl(n));
    EXPECT_EQ(1, Get_Lastkollektiv_Anzahl(other));
    Delete_Nachweis_Lastkollektiv(n, lk);
    EXPECT_EQ(0, Get_Lastkollektiv_Anzahl(n));
    Delete_Nachweis_Lastkollektivgruppe(n, lg);
    Delete_Nachweis_Extremierung(n, e1);
    // Only e3 is left, and Free_Nachweis(n) releases it with the check.
    EXPECT_EQ(1, Get_Extremierung_Anzahl(n));
    Free_Nachweis(other);
    Free_Nachweis(n);
}

// Queries on a null object answer 0, -1 or nullptr according to their return type, and the free
// and remove functions must simply return, so cleanup code can call them without testing first.
TEST_F(CheckModel, NullArgumentsGiveTheNeutralAnswers)
{
    EXPECT_EQ(0, Get_Nachweis_Anzahl(nullptr));
    EXPECT_EQ(-1, Get_Extremierung_Position(nullptr, nullptr));
    EXPECT_EQ(nullptr, Get_Lastkollektiv(nullptr, 0));
    EXPECT_EQ(0, Add_Nachweis_Lastkollektivgruppe(nullptr, nullptr));
    EXPECT_EQ(nullptr, Create_Extremierung(nullptr, 0, 1, 1, "x"));
    EXPECT_EQ(0, Count_Nachweis_Items(nullptr, 0xFFFF));
    EXPECT_EQ(0, ForEach_Nachweis(nullptr, nullptr, nullptr));
    EXPECT_EQ(0, Set_Aktiv(nullptr, 1));
    EXPECT_EQ(0, Is_Aktiv(nullptr));
    EXPECT_EQ(nullptr, Get_Nachweis_Typrecord(nullptr));
    Free_Nachweisgruppe(nullptr);
    Free_Nachweis(nullptr);
    Remove_Nachweisgruppe_Refs(nullptr, nullptr);
}

TEST_F(CheckModel, SetAktivReturnsThePreviousState)
{
    Lastkollektiv* lk = New_Lastkollektiv(2, 1, 1, nullptr);
    EXPECT_EQ(1, Is_Aktiv(lk));
    EXPECT_EQ(1, Set_Aktiv(lk, 0));
    // The bit 0x1000 marks the inactive state: 2 becomes 0x1002. Switching off a second time
    // returns 0 and leaves the word unchanged, so the bit is set, not toggled.
    EXPECT_EQ(0x1002, lk->header.type);
    EXPECT_EQ(0, Set_Aktiv(lk, 0));
    EXPECT_EQ(0x1002, lk->header.type);
    EXPECT_EQ(0, Set_Aktiv(lk, 1));
    EXPECT_EQ(2, lk->header.type);
    lk->header.type |= NW_TYP_AUSSERGEWOEHNLICH | NW_TYP_ERDBEBEN;
    // Compared with zero rather than with 1, so the accessors are free to return the masked bit
    // itself.
    EXPECT_NE(0, Is_Aussergewoehnlich(lk));
    EXPECT_NE(0, Is_Erdbeben(lk));
    Free_Lastkollektiv(lk);
}

// Each mask bit adds its own count. Here 0x1 gives 2 extremizations, 0x2 adds 1 collective, 0x4
// adds 1 group and 0x1000 adds 2, so 0x1007 gives 6; the second check's collective raises the
// whole group's count to 7.
TEST_F(CheckModel, CountsWithTheMaskBits)
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    Nachweis* n = Create_Nachweis(g, 0, 1, 1, nullptr, 0, nullptr);
    Extremierung* three = Create_Extremierung(n, 2, 1, 1, nullptr);
    for (int k = 1; k <= 3; ++k) Add_Unterextremierung(three, New_Extremierung(2, k, 1000000 + k, nullptr));
    Extremierung* one = Create_Extremierung(n, 2, 2, 2, nullptr);
    Add_Unterextremierung(one, New_Extremierung(2, 1, 1000004, nullptr));
    Create_Lastkollektiv(n, 2, 1, 1, nullptr);
    Create_Lastkollektivgruppe(n, 0, 1, 2, nullptr, 0, nullptr);
    EXPECT_EQ(2, Count_Nachweis_Items(n, 0x1000));
    EXPECT_EQ(2, Count_Nachweis_Varianten(n));
    EXPECT_EQ(2, Count_Nachweis_Items(n, 0x1));
    EXPECT_EQ(3, Count_Nachweis_Items(n, 0x3));
    EXPECT_EQ(6, Count_Nachweis_Items(n, 0x1007));
    Nachweis* n2 = Create_Nachweis(g, 0, 2, 2, nullptr, 0, nullptr);
    Create_Lastkollektiv(n2, 2, 1, 1, nullptr);
    EXPECT_EQ(7, Count_Nachweisgruppe_Items(g, 0x1007));
    EXPECT_EQ(0, Count_Nachweisgruppe_Gruppen_Lks(g));  // group without type
    Free_Nachweisgruppe(g);
}

// Callback for ForEach_Nachweis. The answer -1 tells the walk to take the current check out of the
// group and free it.
int remove_all(Nachweis*, int32_t*, void*) { return -1; }

TEST_F(CheckModel, ForEachAnsweringMinusOneEmptiesAndFrees)
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    for (int k = 1; k <= 3; ++k) {
        Nachweis* n = Create_Nachweis(g, 0, k, k, "N", 0, nullptr);
        Create_Extremierung(n, 2, 1, 1, "E");
    }
    // Three checks are needed here: after each removal the next one moves into the freed place,
    // and a walk that stepped on regardless would skip it. The return value is the callback's last
    // answer.
    EXPECT_EQ(-1, ForEach_Nachweis(g, remove_all, nullptr));
    EXPECT_EQ(0, Get_Nachweis_Anzahl(g));
    Free_Nachweisgruppe(g);  // the fixture checks that nothing is left
}

TEST_F(CheckModel, ForEachStopsAtZeroAndCanMoveTheIndex)
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    for (int k = 1; k <= 4; ++k) Create_Nachweis(g, 0, k, k, nullptr, 0, nullptr);
    std::vector<int> seen;
    // The callback is a plain function pointer, so the lambda cannot capture anything; the vector
    // travels through the user pointer instead.
    struct Ctx { std::vector<int>* seen; } ctx{&seen};
    auto fn = [](Nachweis* n, int32_t* i, void* u) -> int {
        static_cast<Ctx*>(u)->seen->push_back(n->header.id);
        // At check 1 the index is 0; the callback raises it to 1 and the walk's own step to 2,
        // which is check 3. That one answers 0, so check 4 is not visited.
        if (n->header.id == 1) ++*i;  // skips the second check
        return n->header.id == 3 ? 0 : 1;
    };
    EXPECT_EQ(0, ForEach_Nachweis(g, fn, &ctx));
    EXPECT_EQ((std::vector<int>{1, 3}), seen);
    EXPECT_EQ(4, Get_Nachweis_Anzahl(g));
    Free_Nachweisgruppe(g);
}

TEST_F(CheckModel, RemoveRefsReachesLinesSubsCollectivesAndGroupTypes)
{
    // Has to come before the group is created below, since a group gets its type at construction
    // and only a typed group can pass the removal on.
    Set_Nachweistyp_Tabelle_Aktiv(&kFakeTable);
    g_removed.clear();
    Nachweis* n = New_Nachweis(0, 1, 1, nullptr, 0, nullptr);
    Extremierung* e = Create_Extremierung(n, 2, 1, 1, nullptr);
    Add_Extremierung_Zeile(e, 2, lcs[0], 1, 1, 1, 1);
    Add_Extremierung_Zeile(e, 2, lcs[1], 1, 1, 1, 1);
    Extremierung* sub = New_Extremierung(2, 1, 1000001, nullptr);
    Add_Unterextremierung(e, sub);
    Add_Extremierung_Zeile(sub, 2, lcs[0], 1, 1, 1, 1);
    Extremierung* subsub = New_Extremierung(2, 1, 1000002, nullptr);
    Add_Unterextremierung(sub, subsub);
    Add_Extremierung_Zeile(subsub, 2, lcs[0], 1, 1, 1, 1);
    Lastkollektiv* lk = Create_Lastkollektiv(n, 2, 1, 1, nullptr);
    Add_Lastkollektiv_Zeile(lk, 2, lcs[0], 1, 1);
    Add_Lastkollektiv_Zeile(lk, 2, lcs[2], 1, 1);
    Create_Lastkollektivgruppe(n, 0, 1, 2, nullptr, 7, nullptr);
    // One call has to reach every holder of the load case: the lines of e and of its direct sub,
    // those of the collective, and the group through its type's remove entry. Lines naming other
    // load cases stay, so e and lk keep one line each.
    Remove_Nachweis_Refs(n, lcs[0]);
    EXPECT_EQ(1, Get_Extremierung_Zeilen_Anzahl(e));
    EXPECT_EQ(lcs[1], Get_Extremierung_Zeile(e, 0)->object);
    EXPECT_EQ(0, Get_Extremierung_Zeilen_Anzahl(sub));
    EXPECT_EQ(1, Get_Extremierung_Zeilen_Anzahl(subsub));  // not deeper
    EXPECT_EQ(1, Get_Lastkollektiv_Zeilen_Anzahl(lk));
    ASSERT_EQ(1u, g_removed.size());
    EXPECT_EQ(lcs[0], g_removed[0]);
    Free_Nachweis(n);
}

TEST_F(CheckModel, UpdateViaEditorGoesThroughTheServiceSlot)
{
    Nachweisgruppe* g = New_Nachweisgruppe();
    // With no services installed the call answers nullptr and leaves g alone, so a caller has to
    // be ready for no result.
    EXPECT_EQ(nullptr, Update_Nachweisgruppe_Via_Editor(g, actions));
    EditorServices s = {};
    // The service returns a new group that belongs to the caller, which is why both fresh and g
    // are freed below.
    s.update_nachweise = [](Nachweisgruppe*, Einwirkungsgruppe*) { return New_Nachweisgruppe(); };
    Set_Editor_Services(&s);
    Nachweisgruppe* fresh = Update_Nachweisgruppe_Via_Editor(g, actions);
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(g, fresh);
    Free_Nachweisgruppe(fresh);
    Free_Nachweisgruppe(g);
}

// ---- Extremizations ----------------------------------------------------------

TEST_F(CheckModel, ExtremizationLinesAndHierarchicalNumber)
{
    Extremierung* e = New_Extremierung(2, 12, 1, "E");
    EXPECT_EQ(10, e->options.nInt);
    EXPECT_EQ(10, e->options.nDouble);
    // A line without object is refused with 0 and not stored, so lines made through this function
    // always name something.
    EXPECT_EQ(0, Add_Extremierung_Zeile(e, 2, nullptr, 1, 1, 1, 1));
    EXPECT_EQ(0, Get_Extremierung_Zeilen_Anzahl(e));
    // Lines 1 and 3 of four name the same load case.
    Add_Extremierung_Zeile(e, 2, lcs[0], 1.0, 1.35, 0.7, 1.0);
    Add_Extremierung_Zeile(e, 2, lcs[1], 1.0, 1.5, 0.7, 1.0);
    Add_Extremierung_Zeile(e, 1, actions->actions->items[0], 1.0, 1.5, 0.7, 1.0);  // action and its load case mix
    Add_Extremierung_Zeile(e, 2, lcs[2], 1.0, 1.5, 0.7, 1.0);
    // Points the third line, which has kind 1, at a load case. The removal below must drop it too,
    // so it goes by the object pointer and not by the kind, and it must find matches that are not
    // neighbours.
    Get_Extremierung_Zeile(e, 2)->object = lcs[0];
    Remove_Extremierung_Zeilen_Objekt(e, lcs[0]);
    // The first and third line are gone; the survivors keep their order and close up to positions
    // 0 and 1.
    ASSERT_EQ(2, Get_Extremierung_Zeilen_Anzahl(e));
    EXPECT_EQ(lcs[1], Get_Extremierung_Zeile(e, 0)->object);
    EXPECT_EQ(lcs[2], Get_Extremierung_Zeile(e, 1)->object);
    EXPECT_EQ(e, Get_Extremierung_Zeile(e, 0)->owner);

    // Starts with old text to show that the function overwrites the buffer, also with an empty
    // string when the extremization is null.
    char buf[64] = "junk";
    Format_Extremierung_Nummer(buf, e);
    EXPECT_STREQ("12", buf);
    Extremierung* sub = New_Extremierung(2, 4, 1000001, nullptr);
    ASSERT_EQ(1, Add_Unterextremierung(e, sub));
    // Adding sets the parent pointer, and the formatted number follows it upwards: 2 under 4 under
    // 12 gives "12/4/2".
    EXPECT_EQ(e, sub->parent);
    Format_Extremierung_Nummer(buf, sub);
    EXPECT_STREQ("12/4", buf);
    Extremierung* subsub = New_Extremierung(2, 2, 1000002, nullptr);
    Add_Unterextremierung(sub, subsub);
    Add_Extremierung_Zeile(subsub, 2, lcs[3], 1, 1, 1, 1);
    Format_Extremierung_Nummer(buf, subsub);
    EXPECT_STREQ("12/4/2", buf);
    Format_Extremierung_Nummer(buf, nullptr);
    EXPECT_STREQ("", buf);

    // A line of another extremization is not removed.
    Remove_Extremierung_Zeile(e, Get_Extremierung_Zeile(subsub, 0));
    EXPECT_EQ(1, Get_Extremierung_Zeilen_Anzahl(subsub));
    Delete_Unterextremierung(e, subsub);  // not a direct sub: nothing happens
    EXPECT_EQ(1, Get_Unterextremierung_Anzahl(sub));
    Free_Extremierung(e);  // three levels: the fixture checks that all is freed
}

// ---- Load collectives --------------------------------------------------------

TEST_F(CheckModel, CopyOfACollectiveIsIndependent)
{
    Nachweis* n = New_Nachweis(0, 1, 1, nullptr, 0, nullptr);
    // Type word, index, name, options and lines all differ from the defaults, so a field that the
    // copy forgot would show.
    Lastkollektiv* lk = Create_Lastkollektiv(n, 0x100002, 5, 1000001, "LK 5");
    lk->options.ints[3] = 7;
    Add_Lastkollektiv_Zeile(lk, 2, lcs[0], 1.35, 1.0);
    Add_Lastkollektiv_Zeile(lk, 2, lcs[1], 1.5, 0.7);
    Add_Lastkollektiv_Zeile(lk, 1, actions->actions->items[0], 1.0, 1.0);
    Lastkollektiv* c = Copy_Lastkollektiv(lk);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(0x100002, c->header.type);
    EXPECT_EQ(5, c->header.id);
    EXPECT_EQ(1000001, c->header.key);
    EXPECT_STREQ("LK 5", c->header.name);
    // The texts are equal but the pointers differ: the copy has its own name, and the same holds
    // for its option arrays, so either collective can be freed first.
    EXPECT_NE(lk->header.name, c->header.name);
    EXPECT_EQ(n, c->check);
    EXPECT_EQ(7, c->options.ints[3]);
    EXPECT_NE(lk->options.ints, c->options.ints);
    ASSERT_EQ(3, Get_Lastkollektiv_Zeilen_Anzahl(c));
    for (int i = 0; i < 3; ++i) {
        LastkollektivZeile* a = Get_Lastkollektiv_Zeile(lk, i);
        LastkollektivZeile* b = Get_Lastkollektiv_Zeile(c, i);
        EXPECT_NE(a, b);
        // The lines are new blocks but point to the same load cases and actions, which stay owned
        // by the actions; freeing a collective must not touch them.
        EXPECT_EQ(a->object, b->object);
        EXPECT_EQ(a->kind, b->kind);
        EXPECT_EQ(a->factor1, b->factor1);
        EXPECT_EQ(a->factor2, b->factor2);
        EXPECT_EQ(c, b->owner);
    }
    // A line of the copy is not a line of the first collective.
    Remove_Lastkollektiv_Zeile(lk, Get_Lastkollektiv_Zeile(c, 0));
    EXPECT_EQ(3, Get_Lastkollektiv_Zeilen_Anzahl(lk));
    // The copy carries the check's pointer, yet the test frees it itself, while Free_Nachweis(n)
    // below releases only lk.
    Free_Lastkollektiv(c);
    EXPECT_EQ(3, Get_Lastkollektiv_Zeilen_Anzahl(lk));
    EXPECT_EQ(lcs[1], Get_Lastkollektiv_Zeile(lk, 1)->object);
    // A line without object makes the copy fail with nothing left behind.
    Get_Lastkollektiv_Zeile(lk, 2)->object = nullptr;
    // Adding refuses a null object, so the test had to write the field directly. The copy has
    // copied two lines by the time it meets the bad one and must release them along with
    // everything else.
    EXPECT_EQ(nullptr, Copy_Lastkollektiv(lk));
    Free_Nachweis(n);
}

// ---- Groups and types --------------------------------------------------------

TEST_F(CheckModel, GroupOfAnUnknownTypeHasNoTypeNoDataAndNoCollectives)
{
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(0, 4, 17, "LG", 5, nullptr);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(nullptr, g->type);
    EXPECT_EQ(nullptr, g->type_data);
    // The container exists even without a type; it carries the group's number, index and name,
    // marked by type word 0x40000.
    ASSERT_NE(nullptr, g->container);
    EXPECT_EQ(0x40000, g->container->header.type);
    EXPECT_EQ(4, g->container->header.id);
    EXPECT_EQ(17, g->container->header.key);
    EXPECT_STREQ("LG", g->container->header.name);
    EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(g));
    EXPECT_EQ(nullptr, Find_LastkollektivGruppe_Lk(g, 1));
    EXPECT_EQ(0, Get_LastkollektivGruppe_Flags(g));
    // Bit 0 clear, n_lf = 10, n_nw = 0: 2147483640 / (8 * 400 + 4).
    EXPECT_EQ(670250, Max_Punkte_LastkollektivGruppe(g, 10, 0));
    Free_Lastkollektivgruppe(g);
}

// The expected limits follow one pattern: a point needs n(a + b) + 2a² + 2b² values of 8 bytes
// plus 4 bytes, and 2147483640 is divided by that. With bit 0 set, n is the number of collectives;
// otherwise it is 2a. For n = 3, a = 6, b = 2 that is 24 + 72 + 8 = 104 values, or 836 bytes, and
// 2568760 points.
TEST_F(CheckModel, GroupThroughItsTypeAndSizeLimits)
{
    Set_Nachweistyp_Tabelle_Aktiv(&kFakeTable);
    // The counter is global and other tests also free groups of this type, so it starts anew here.
    g_freed = 0;
    Nachweis* n = New_Nachweis(4, 1, 1, nullptr, 0, nullptr);
    Lastkollektivgruppe* g = Create_Lastkollektivgruppe(n, 0, 3, 1000001, "LG", 7, nullptr);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(&kFakeType, g->type);
    ASSERT_NE(nullptr, g->type_data);  // made by the create entry
    // Gives the collectives the numbers 11, 12 and 13, so position 1 and number 12 cannot be mixed
    // up in the checks below.
    for (int k = 1; k <= 3; ++k) add_fake_lk(g, 10 + k);
    EXPECT_EQ(3, Get_LastkollektivGruppe_Lk_Anzahl(g));
    EXPECT_EQ(12, Get_LastkollektivGruppe_Lk(g, 1)->header.id);
    EXPECT_EQ(nullptr, Get_LastkollektivGruppe_Lk(g, -1));
    EXPECT_EQ(13, Find_LastkollektivGruppe_Lk(g, 13)->header.id);
    EXPECT_EQ(1, Get_LastkollektivGruppe_Flags(g));
    EXPECT_EQ(3, Count_Nachweis_Gruppen_Lks(n));
    // Bit 0 set: n = 3 collectives; a = 6, b = 2: 3 * 8 + 72 + 8 = 104 values.
    EXPECT_EQ(int32_t(2147483640u / (8 * 104 + 4)), Max_Punkte_LastkollektivGruppe(g, 6, 2));
    // The second group lowers the check's limit from 2568760 to 1520880 points, since 176 values
    // need 1412 bytes per point.
    Create_Lastkollektivgruppe(n, 0, 4, 1000004, "LG2", 5, nullptr);  // no type: 2a slots
    // a = 6, b = 2: 12 * 8 + 72 + 8 = 176 values; the smaller answer wins.
    EXPECT_EQ(int32_t(2147483640u / (8 * 176 + 4)), Max_Punkte_Nachweis(n, 6, 2));
    // Without a check nothing limits the size, so the answer is the full bound, which is neutral
    // when the smallest of several limits is taken.
    EXPECT_EQ(2147483640, Max_Punkte_Nachweis(nullptr, 6, 2));
    EXPECT_EQ(2147483640, Max_Punkte_Nachweisgruppe(nullptr, 6, 2));
    // Huge dimensions do not overflow: one point still fits less than the limit.
    EXPECT_EQ(0, Max_Punkte_LastkollektivGruppe(g, 200000, 200000));
    Free_Nachweis(n);
    // Freeing the check frees both groups, but only the one of type 7 has a free entry, so the
    // counter stands at exactly 1.
    EXPECT_EQ(1, g_freed);
}

TEST_F(CheckModel, GroupWithoutFreeEntryLeavesItsDataToTheCreator)
{
    // Static, so the lambda below can name it without a capture and still convert to a plain
    // function pointer.
    static const ParameterTyp kNoFree = {8, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr};
    const NachweistypTabelle t = {nullptr, nullptr, [](int32_t) { return &kNoFree; }};
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    // A local variable stands in for the creator's data. The group may keep the pointer but must
    // never free it, as the memory does not come from the heap.
    int data = 5;
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(0, 1, 1, nullptr, 8, &data);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(&data, g->type_data);
    Free_Lastkollektivgruppe(g);
    EXPECT_EQ(5, data);
}

// Two tables are kept apart: the settable one, which is only stored and read back, and the one in
// force, which construction asks. Setting the first to kFakeTable therefore leaves a new group of
// type 7 without type.
TEST_F(CheckModel, TypeTables)
{
    NachweistypTabelle t = {};
    Set_Nachweistyp_Tabelle(&kFakeTable);
    Get_Nachweistyp_Tabelle(&t);
    EXPECT_EQ(fake_lookup, t.lastkollektivgruppe);
    // The settable copy is not consulted by construction.
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(0, 1, 1, nullptr, 7, nullptr);
    EXPECT_EQ(nullptr, g->type);
    Free_Lastkollektivgruppe(g);
    Set_Nachweistyp_Tabelle(nullptr);
    Get_Nachweistyp_Tabelle(&t);
    EXPECT_EQ(Nachweisgruppe_Typ_Default, t.nachweisgruppe);
    EXPECT_EQ(Nachweis_Typ_Default, t.nachweis);
    EXPECT_EQ(LastkollektivGruppe_Typ_Default, t.lastkollektivgruppe);
    // The default lookups know no number, whether zero, positive or negative, so a model built
    // with them has no types.
    for (int32_t k : {0, 1, 100, -5}) {
        EXPECT_EQ(nullptr, t.nachweisgruppe(k));
        EXPECT_EQ(nullptr, t.nachweis(k));
        EXPECT_EQ(nullptr, t.lastkollektivgruppe(k));
    }
    EXPECT_EQ(nullptr, Get_Nachweistyp_Tabelle_Schreiben());
    // The setter returns the previous pointer: nullptr on the first call, &kFakeTable on the
    // second, which also leaves the slot empty again.
    EXPECT_EQ(nullptr, Set_Nachweistyp_Tabelle_Schreiben(&kFakeTable));
    EXPECT_EQ(&kFakeTable, Set_Nachweistyp_Tabelle_Schreiben(nullptr));
}

// ---- Check data and the applies rule -------------------------------------------

int32_t g_members[3] = {10, 20, 30};
// One entry per point, giving the position of its member in g_members. The last two, -1 and 7, lie
// outside the three members on either side, to test both ends of the range check.
int32_t g_index[5] = {0, 1, 2, -1, 7};
// Five points and three members. Not const, because a test takes the index array out for a moment.
CheckTypeRecord g_record = {5, g_index, 3, g_members, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
const CheckTypeRecord* record_lookup(int32_t t) { return t == 31 ? &g_record : nullptr; }

TEST_F(CheckModel, CheckDataWithoutLookup)
{
    // A negative count is treated as 0 and gives no reals array, while the two integers are
    // allocated and zeroed. Without a lookup there is no record, hence no object flags.
    Nachweisdaten* d = New_Nachweisdaten(31, -3, 2, nullptr);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0, d->n);
    EXPECT_EQ(nullptr, d->reals);
    EXPECT_EQ(2, d->m);
    ASSERT_NE(nullptr, d->ints);
    EXPECT_EQ(0, d->ints[0]);
    EXPECT_EQ(0, d->ints[1]);
    EXPECT_EQ(nullptr, d->object_flags);
    EXPECT_EQ(nullptr, d->param);
    // A check without check type keeps the given data; the creator frees it.
    Nachweis* n = New_Nachweis(0, 1, 1, nullptr, 31, d);
    EXPECT_EQ(d, Get_Nachweisdaten(n));
    EXPECT_EQ(31, Get_Nachweis_Typnummer(n));
    Free_Nachweis(n);
    // Reading d after the check is gone shows that the check did not free it; the test still owns
    // it and releases it next.
    EXPECT_EQ(31, d->type_number);
    Free_Nachweisdaten(d);
    Free_Nachweisdaten(nullptr);
}

TEST_F(CheckModel, CheckDataFlagsFollowTheRecordAndTheAppliesRule)
{
    Nachweisdaten* d = New_Nachweisdaten(31, 10, 10, record_lookup);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(&g_record, d->param);
    // The number of flags comes from the record's three members, not from its five points; several
    // points may share a member.
    EXPECT_EQ(3, d->object_count);
    ASSERT_NE(nullptr, d->object_flags);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(0.0, d->reals[k]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(0, d->object_flags[k]);
    // The three arrays follow each other in one block.
    EXPECT_EQ(static_cast<void*>(d->reals + 10), static_cast<void*>(d->ints));
    // Together with the line above this fixes the layout: 10 reals, then 10 integers, then the
    // flags, without gaps. Having the doubles in front keeps them aligned, and the arrays must not
    // be freed one by one.
    EXPECT_EQ(d->ints + 10, d->object_flags);
    // Selects member 20 alone. Point 1 leads to it and applies; points 0 and 2 lead to members
    // whose flag is 0 and do not.
    d->object_flags[1] = 1;
    EXPECT_EQ(0, Nachweis_Punkt_Gilt(d, 0));
    EXPECT_EQ(1, Nachweis_Punkt_Gilt(d, 1));
    EXPECT_EQ(0, Nachweis_Punkt_Gilt(d, 2));
    EXPECT_EQ(1, Nachweis_Punkt_Gilt(d, 3));  // negative member index
    EXPECT_EQ(1, Nachweis_Punkt_Gilt(d, 4));  // member index beyond the count
    // The data points to this very record, so the change takes effect at once. It is put back
    // below because other tests share the record.
    g_record.member_index = nullptr;
    EXPECT_EQ(1, Nachweis_Punkt_Gilt(d, 0));  // no index array: every point
    g_record.member_index = g_index;
    // No data at all means that the point does not apply, the opposite of the answer for a record
    // without index array.
    EXPECT_EQ(0, Nachweis_Punkt_Gilt(nullptr, 0));
    Free_Nachweisdaten(d);
    Nachweisdaten* none = New_Nachweisdaten(4, 1, 1, record_lookup);
    EXPECT_EQ(nullptr, none->param);
    EXPECT_EQ(nullptr, none->object_flags);
    Free_Nachweisdaten(none);
}

// ---- Failing allocations ---------------------------------------------------------

TEST_F(CheckModel, FailedAllocationsLeaveNothingBehind)
{
    // Each sweep takes a function that builds an object and one that frees it. The names passed
    // are not null, so the allocation of the text is among those that fail.
    Set_Nachweistyp_Tabelle_Aktiv(&kFakeTable);
    MemFail_Sweep([] { return New_Nachweisgruppe_Header(1, 2, 3, "G", 0, nullptr); }, Free_Nachweisgruppe);
    MemFail_Sweep([] { return New_Nachweis(1, 2, 3, "N", 0, nullptr); }, Free_Nachweis);
    MemFail_Sweep([] { return New_Extremierung(2, 1, 1, "E"); }, Free_Extremierung);
    // (A failing create entry of the type is not a failure of the group: it
    // then has no data; the type of the sweep has no create entry.)
    MemFail_Sweep([] { return New_Lastkollektivgruppe(0, 1, 1, "LG", 5, nullptr); }, Free_Lastkollektivgruppe);
    MemFail_Sweep([] { return New_Nachweisdaten(31, 10, 10, record_lookup); }, Free_Nachweisdaten);
    // Built before the sweep, so that only allocations of the copy can fail; two lines let a
    // failure fall between them as well.
    Lastkollektiv* lk = New_Lastkollektiv(2, 1, 1, "LK");
    Add_Lastkollektiv_Zeile(lk, 2, lcs[0], 1, 1);
    Add_Lastkollektiv_Zeile(lk, 2, lcs[1], 1, 1);
    MemFail_Sweep([lk] { return Copy_Lastkollektiv(lk); }, Free_Lastkollektiv);
    Free_Lastkollektiv(lk);
    Nachweisgruppe* g = New_Nachweisgruppe();
    Create_Nachweis(g, 0, 9, 9, nullptr, 0, nullptr);  // the list's slots exist
    // The group owns a check created in it, so the release first removes it from the list and then
    // frees it. Freeing it alone would leave a dangling pointer in g for the next round.
    MemFail_Sweep([g] { return Create_Nachweis(g, 0, 1, 1, "N", 0, nullptr); },
          [g](Nachweis* n) { Free_Nachweis(Remove_Nachweis(g, Get_Nachweis_Position(g, n))); });
    Free_Nachweisgruppe(g);
}

}  // namespace
