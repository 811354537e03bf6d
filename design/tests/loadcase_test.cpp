// Tests of the action model: construction with type descriptors, lookups,
// insertion and sorting, whole-model positions, the classifier, iteration
// with removal, deletion, the deep copy, tidying and imperfection numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/memhelp.h"
#include "design/indexlist.h"
#include "design/loadcase.h"
#include "design/tests/memfail.h"

namespace {

// ---------------------------------------------------------------------------
// A test type table: type id 7 has a descriptor whose data is a heap int.
// Creation and release are counted so leaks and double frees show up.
// ---------------------------------------------------------------------------

int g_created = 0;
int g_freed = 0;
int g_live_ints = 0;  // type data blocks alive (made by create, hooks or int_data)
std::vector<std::pair<int, int>> g_merged;  // (attachment value, target number)

// Stands in as the descriptor's create step. The value 100 marks data the descriptor made itself,
// so a test can tell it from a block passed in through int_data, which carries its own value.
void* td_create(void*)
{
    ++g_created;
    ++g_live_ints;
    return new int(100);
}
// Lowers g_live_ints by one for each block released, whichever helper made it. g_freed counts only
// these descriptor releases, so a block deleted by another route would show as a mismatch between
// the two counters.
void td_free(void* data, const EinwirkungTyp*)
{
    ++g_freed;
    --g_live_ints;
    delete static_cast<int*>(data);
}
// Records the merge before judging it, so g_merged also lists the attempt that fails. A value of 0
// or more answers success. A negative value or missing type data answers failure, and missing data
// is recorded as -1.
int td_merge(Lastfallzusatz* z, Lastfall* target)
{
    g_merged.push_back({z->type_data ? *static_cast<int*>(z->type_data) : -1, target->header.id});
    return z->type_data && *static_cast<int*>(z->type_data) >= 0;
}

// The descriptor fills the create, free and merge slots and leaves the others null. The last slot
// is the expansion step, which kExpandDesc uses further down.
const EinwirkungTyp kDesc = {7, td_create, td_free, nullptr, nullptr, td_merge, nullptr};
const EinwirkungTyp* td_lookup(int32_t id) { return id == 7 ? &kDesc : nullptr; }
// Permanent sum: it is created with type id 0, so id 0 finds the merging descriptor.
const EinwirkungTyp* td_lookup_sum(int32_t id) { return id == 0 || id == 7 ? &kDesc : nullptr; }
// One lookup per kind of object. The third slot serves load cases, as the expansion test shows by
// filling that slot alone. All four lookups know id 7 only, so objects made with id 0 get no
// descriptor and no type data.
const EinwirkungTypTabelle kTable = {td_lookup, td_lookup, td_lookup, td_lookup};

// Copy hook for type data. Null stays null, so an object without data has a copy without data. A
// real block becomes a second heap int and is counted alive, because td_free will later count the
// copy down as well.
void* copy_int(void* data, const EinwirkungTyp*, const EinwirkungTyp*)
{
    if (!data) return nullptr;
    ++g_live_ints;
    return new int(*static_cast<int*>(data));
}
const EinwirkungKopieHooks kCopyHooks = {copy_int, copy_int, copy_int, copy_int};

// Makes type data to hand over to a constructor. It raises g_live_ints but not g_created, so
// g_created keeps telling how often the descriptor had to create data itself.
int* int_data(int v)
{
    ++g_live_ints;
    return new int(v);
}

// Gives each test an empty action model and fresh module-wide state. The active type table and the
// classifier callbacks live outside the group, so they are reset both before and after a test;
// otherwise one test's table would decide how the next one creates objects.
class ActionModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Loadcase_State();
        // g_live_ints is not reset here. The allocation sweep compares it with a value taken just
        // before, so only its change matters.
        g_created = g_freed = 0;
        g_merged.clear();
        group = New_Einwirkungsgruppe();
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override
    {
        // A test that frees the group itself must set the pointer to null, or this call would free
        // it a second time. Null is accepted.
        Free_Einwirkungsgruppe(group);
        Reset_Loadcase_State();
    }
    // Appends an action with type id 0 and no type data. The kind follows from the type: type 0,
    // the permanent actions, gets kind 1 and other types get kind 2.
    Einwirkung* action(int type, int number, int index, const char* name)
    {
        return Create_Einwirkung(group->actions, type, type == 0 ? 1 : 2, 1, number, index, name, 0, nullptr);
    }
    // Appends a load case with type id 0 and no data to the action. The code ends up in
    // header.type, the number in header.id and the index in header.key.
    static Lastfall* lc(Einwirkung* a, int code, int number, int index, const char* name = nullptr,
                        Lastfallgruppe* g = nullptr)
    {
        return Create_Lastfall(a, code, number, index, name, 0, nullptr, g);
    }
    // Flattens a list to its numbers so order and gaps can be compared in one expectation; an
    // empty slot reads as -1. The cast from the raw element to ObjectHeader holds only while the
    // header is the first member of the listed types.
    static std::vector<int> numbers(const PtrArr* list)
    {
        std::vector<int> v;
        for (int i = 0; i < Get_Liste_Anzahl(list); ++i) {
            auto* h = static_cast<const ObjectHeader*>(Get_Liste_Element(list, i));
            v.push_back(h ? h->id : -1);
        }
        return v;
    }
    Einwirkungsgruppe* group = nullptr;
};

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TEST_F(ActionModel, NewEinwirkungSetsTheDocumentedDefaults)
{
    // The arguments are type, kind, code, number, index, name, type id and type data. Type id 0
    // finds no descriptor, which is why type and type_data are expected to be null below.
    Einwirkung* a = New_Einwirkung(1, 2, 1, 7, 3, "Wind", 0, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->header.type, 1);
    EXPECT_EQ(a->header.id, 7);
    EXPECT_EQ(a->header.key, 3);
    EXPECT_STREQ(a->header.name, "Wind");
    EXPECT_EQ(a->flags, 1);
    EXPECT_EQ(a->kind, 2);
    EXPECT_EQ(a->code, 1);
    EXPECT_EQ(a->options, 0);
    EXPECT_EQ(a->type, nullptr);
    EXPECT_EQ(a->type_data, nullptr);
    EXPECT_EQ(Get_Lastfall_Anzahl(a), 0);
    EXPECT_EQ(Get_Lastfallgruppe_Anzahl(a), 0);
    Free_Einwirkung(a);

    // The release functions accept null, so cleanup code can call them without a check.
    Free_Einwirkungsgruppe(nullptr);
    Free_Einwirkung(nullptr);
    Free_Lastfall(nullptr);
    Free_Lastfallgruppe(nullptr);
    Free_Lastfall_Zusatz(nullptr);
}

TEST_F(ActionModel, DescriptorCreatesAndFreesTypeDataOfEveryKind)
{
    Set_Einwirkung_Typ_Tabelle_Aktiv(&kTable);
    // Type id 7 with no data makes the descriptor create a block. This happens for the action, the
    // group, the load case and the first attachment, which gives the four creations expected
    // below.
    Einwirkung* a = Create_Einwirkung(group->actions, 1, 2, 1, 1, 1, "A", 7, nullptr);
    Lastfallgruppe* g = Create_Lastfallgruppe(a, 30, 0, 1, 1, "G", 7, nullptr, nullptr);
    Lastfall* l = Create_Lastfall(a, 1, 1, 1, "L", 7, nullptr, g);
    Lastfallzusatz* z = Create_Lastfall_Zusatz(l, 7, nullptr);
    Lastfallzusatz* given = Create_Lastfall_Zusatz(l, 7, int_data(5));  // given data: no create
    Lastfall* plain = Create_Lastfall(a, 1, 2, 2, "P", 3, nullptr, nullptr);  // unknown id
    ASSERT_TRUE(a && g && l && z && given && plain);
    EXPECT_EQ(a->type, &kDesc);
    EXPECT_EQ(*static_cast<int*>(l->type_data), 100);
    EXPECT_EQ(*static_cast<int*>(given->type_data), 5);
    EXPECT_EQ(plain->type, nullptr);
    EXPECT_EQ(plain->type_data, nullptr);
    EXPECT_EQ(z->owner, l);
    EXPECT_EQ(g_created, 4);
    // From here on new objects get no descriptor, while the objects made earlier keep theirs.
    Set_Einwirkung_Typ_Tabelle_Aktiv(nullptr);  // default again: no descriptor
    Einwirkung* b = Create_Einwirkung(group->actions, 1, 2, 1, 2, 2, "B", 7, nullptr);
    EXPECT_EQ(b->type, nullptr);
    Free_Einwirkungsgruppe(group);
    group = nullptr;
    // Four created blocks plus the one given with value 5. The default table is in force during
    // the release, so td_free must be reached through the descriptor stored in each object and not
    // through a new lookup.
    EXPECT_EQ(g_freed, 5);
}

TEST_F(ActionModel, ParameterSetIsAnIndependentCopyAndCanBeDropped)
{
    Einwirkung* a = action(1, 1, 1, "A");
    Lastfall* l = lc(a, 1, 1, 1);
    ParamSet s;
    Init_Param_Set(&s);
    // Makes room for two integers, one double and one string.
    ASSERT_TRUE(Resize_Param_Set(&s, 2, 1, 1));
    s.ints[1] = 42;
    s.doubles[0] = 1.5;
    char text[] = "x";
    s.strings[0] = text;  // borrowed for the copy only
    EXPECT_EQ(Set_Lastfall_Parameter(l, 2, &s), 1);
    // Takes the stack array out of the set before Free_Param_Set runs, since it is not heap
    // memory. Clearing ints[1] as well shows that the 42 checked below lives in the load case's
    // own copy.
    s.strings[0] = nullptr;
    s.ints[1] = 0;
    ASSERT_NE(l->params, nullptr);
    EXPECT_EQ(l->param_mode, 2);
    EXPECT_EQ(l->params->ints[1], 42);
    EXPECT_EQ(l->params->doubles[0], 1.5);
    EXPECT_STREQ(l->params->strings[0], "x");
    EXPECT_NE(l->params->strings[0], text);
    Free_Param_Set(&s);
    // Passing the load case its own set is the aliasing case: releasing the old set before copying
    // would read freed memory. The string must survive the call.
    EXPECT_EQ(Set_Lastfall_Parameter(l, 2, l->params), 1);  // its own set: unchanged
    EXPECT_STREQ(l->params->strings[0], "x");
    // Mode 0 with a null set releases the stored parameters and leaves the pointer null.
    EXPECT_EQ(Set_Lastfall_Parameter(l, 0, nullptr), 1);
    EXPECT_EQ(l->param_mode, 0);
    EXPECT_EQ(l->params, nullptr);
    // A null load case counts as success here, unlike many other calls in this module that answer
    // 0 or -1 for null.
    EXPECT_EQ(Set_Lastfall_Parameter(nullptr, 2, nullptr), 1);
}

// ---------------------------------------------------------------------------
// Lookups, insertion, sorting
// ---------------------------------------------------------------------------

TEST_F(ActionModel, LookupsReturnTheFirstMatchInListOrder)
{
    Einwirkung* a1 = action(0, 1, 1, "Eigengewicht");
    Einwirkung* a2 = action(1, 2, 2, "Wind");
    // Number 12 exists in both actions. The search over the group takes the actions in list order
    // and so returns the one in a1, while the search limited to a2 returns the other.
    Lastfall* first = lc(a1, 1, 12, 1, "LF12a");
    Lastfall* second = lc(a2, 1, 12, 2, "LF12b");
    lc(a2, 1, 13, 3, "LF13");
    // A load case of the permanent sum with the same number and index is never found.
    group->permanent_sum = New_Einwirkung(0, 1, 1, 0, 0, "Summe ständige Lasten", 0, nullptr);
    // Number 14 and index 4 occur nowhere else, so a lookup that also searched the permanent sum
    // would return this load case instead of null.
    Lastfall* hidden = lc(group->permanent_sum, 98, 14, 4, "S");
    ASSERT_TRUE(first && second && hidden);

    EXPECT_EQ(Find_Lastfall_Nummer(group, 12), first);
    EXPECT_EQ(Find_Lastfall_Index(group, 2), second);
    EXPECT_EQ(Find_Lastfall_Nummer(group, 14), nullptr);
    EXPECT_EQ(Find_Lastfall_Index(group, 4), nullptr);
    EXPECT_EQ(Find_Lastfall_Nummer(nullptr, 12), nullptr);
    EXPECT_EQ(Find_Lastfall_Nummer_In(a2, 12), second);
    EXPECT_EQ(Find_Lastfall_Name_In(a2, "LF13"), Get_Lastfall(a2, 1));
    EXPECT_EQ(Find_Einwirkung_Name(group, "Wind"), a2);
    EXPECT_EQ(Find_Einwirkung_Name(group, "wind"), nullptr);  // byte-wise
    EXPECT_EQ(Find_Einwirkung_Nummer(group, 2), a2);
    EXPECT_EQ(Find_Einwirkung_Index(group, 1), a1);
    // An element without a name never matches, not even the empty name.
    lc(a1, 1, 20, 5, nullptr);
    EXPECT_EQ(Find_Lastfall_Name_In(a1, ""), nullptr);
}

TEST_F(ActionModel, InsertAtCountAppendsAndBeyondFails)
{
    Einwirkung* a = action(1, 1, 1, "A");
    lc(a, 1, 1, 1);
    lc(a, 1, 2, 2);
    // New_Lastfall takes the action as owner but does not enter the load case in its list; the
    // count is still 2 after the two failed inserts. Until an insert succeeds, the test remains
    // responsible for the object.
    Lastfall* extra = New_Lastfall(1, 3, 3, nullptr, 0, nullptr, a, nullptr);
    Lastfall* front = New_Lastfall(1, 0, 0, nullptr, 0, nullptr, a, nullptr);
    EXPECT_EQ(Insert_Lastfall(a, 3, extra), 0);   // count + 1
    EXPECT_EQ(Insert_Lastfall(a, -1, extra), 0);
    EXPECT_EQ(Get_Lastfall_Anzahl(a), 2);
    EXPECT_EQ(Insert_Lastfall(a, 2, extra), 1);   // count: appends
    // Inserting at 0 pushes the others up by one, so extra, appended at position 2, is found at
    // position 3 afterwards.
    EXPECT_EQ(Insert_Lastfall(a, 0, front), 1);
    EXPECT_EQ(numbers(a->load_cases), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Get_Lastfall_Position(a, extra), 3);

    EXPECT_EQ(Swap_Lastfall(a, 1, 1), 1);         // equal positions: nothing changes
    EXPECT_EQ(numbers(a->load_cases), (std::vector<int>{0, 1, 2, 3}));
    // Exchanges the two ends, which puts extra at position 0, where the removal below picks it up.
    EXPECT_EQ(Swap_Lastfall(a, 0, 3), 1);
    EXPECT_EQ(numbers(a->load_cases), (std::vector<int>{3, 1, 2, 0}));
    // With four entries the last valid position is 3. Swapping, unlike inserting, does not accept
    // the count itself as a position.
    EXPECT_EQ(Swap_Lastfall(a, 0, 4), 0);
    EXPECT_EQ(Remove_Lastfall(a, 4), nullptr);
    Lastfall* removed = Remove_Lastfall(a, 0);    // handed back, not freed
    EXPECT_EQ(removed, extra);
    EXPECT_EQ(Get_Lastfall_Position(a, extra), -1);
    // Remove_Lastfall took the object out of the list, so freeing the group in TearDown would no
    // longer reach it.
    Free_Lastfall(removed);
}

TEST_F(ActionModel, SortingIsByNumberStableAndPutsGapsLast)
{
    action(1, 5, 1, "A");
    action(1, 2, 2, "B");
    action(1, 9, 3, "C");
    Sort_Einwirkungen(group);
    EXPECT_EQ(numbers(group->actions), (std::vector<int>{2, 5, 9}));

    // The load cases get the numbers 4, 1, 4 at positions 0 to 2. Writing to positions 4 and 5
    // extends the list to six slots and leaves position 3 empty too, so the sorted result ends in
    // two gaps.
    Einwirkung* a = action(1, 10, 4, "D");
    lc(a, 1, 4, 1, "first 4");
    lc(a, 1, 1, 2);
    lc(a, 1, 4, 3, "second 4");
    PtrArr_Set(a->load_cases, 4, nullptr);  // a gap in the middle of the used range
    PtrArr_Set(a->load_cases, 5, New_Lastfall(1, 3, 4, nullptr, 0, nullptr, a, nullptr));
    Sort_Lastfaelle(a);
    EXPECT_EQ(numbers(a->load_cases), (std::vector<int>{1, 3, 4, 4, -1, -1}));
    // Both load cases carry number 4. The names show that the one entered first stays first, which
    // is what makes the sort stable.
    EXPECT_STREQ(Get_Lastfall(a, 2)->header.name, "first 4");
    EXPECT_STREQ(Get_Lastfall(a, 3)->header.name, "second 4");
    // Sorting by index reads header.key instead. Keys 1, 2, 3, 4 belong to the numbers 4, 1, 4, 3,
    // and the two gaps stay at the end.
    Sort_Liste_Index(a->load_cases);
    EXPECT_EQ(numbers(a->load_cases), (std::vector<int>{4, 1, 4, 3, -1, -1}));
}

TEST_F(ActionModel, WholeModelPositionsLayTheListsEndToEnd)
{
    Einwirkung* a1 = action(1, 1, 1, "A");
    Einwirkung* a2 = action(1, 2, 2, "B");
    lc(a1, 1, 1, 1);
    lc(a1, 1, 2, 2);
    lc(a2, 1, 3, 3);
    Lastfall* target = lc(a2, 1, 4, 4);
    lc(a2, 1, 5, 5);
    EXPECT_EQ(Get_Lastfall_Anzahl_Gesamt(group), 5);
    // The first action holds two load cases and covers positions 0 and 1, so the second action
    // starts at 2 and its load case at position 1 has the whole-model position 2 + 1 = 3.
    EXPECT_EQ(Get_Lastfall_Gesamt(group, 3), target);  // second load case of the second action
    EXPECT_EQ(Get_Lastfall_Gesamt(group, 0), Get_Lastfall(a1, 0));
    EXPECT_EQ(Get_Lastfall_Gesamt(group, 5), nullptr);
    EXPECT_EQ(Get_Lastfall_Gesamt(group, -1), nullptr);
    EXPECT_EQ(Get_Lastfall_Gesamtposition(group, target), 3);
    // This load case has no owner and is in no list, so the search must run through the model and
    // answer -1.
    Lastfall* outside = New_Lastfall(1, 9, 9, nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(Get_Lastfall_Gesamtposition(group, outside), -1);
    Free_Lastfall(outside);
}

// ---------------------------------------------------------------------------
// Classification
// ---------------------------------------------------------------------------

int design_run_classifier(void* object, void*) { return static_cast<ObjectHeader*>(object)->type == 30 ? 30 : 1; }

void* g_seen_context = nullptr;
// Keeps the context it was handed, so the test can see what Classify_Lastfall passes on, and
// leaves the answer to the plain classifier.
int recording_classifier(void* object, void* context)
{
    g_seen_context = context;
    return design_run_classifier(object, context);
}

TEST_F(ActionModel, ClassifierKindsWithAndWithoutTheCallback)
{
    Einwirkung* a = action(1, 1, 1, "A");
    Lastfallgruppe* g30 = Create_Lastfallgruppe(a, 30, 0, 1, 1, "ex", 0, nullptr, nullptr);
    Lastfallgruppe* g1000 = Create_Lastfallgruppe(a, 1000, 0, 2, 2, "k2", 0, nullptr, nullptr);
    Lastfallgruppe* g0 = Create_Lastfallgruppe(a, 0, 0, 3, 3, "exp", 0, nullptr, nullptr);
    // The subgroup has code 1 itself and lies in g30. It exists to show that the parent decides
    // the answer of Classify_Lastfallgruppe_Parent.
    Lastfallgruppe* sub = Create_Lastfallgruppe(a, 1, 0, 4, 4, "sub", 0, nullptr, g30);
    Lastfall* in30 = lc(a, 1, 1, 1, nullptr, g30);
    Lastfall* in1000 = lc(a, 1, 2, 2, nullptr, g1000);
    Lastfall* in0 = lc(a, 1, 3, 3, nullptr, g0);
    // No group here, so the load case's own code 35 is the answer. It stays 35 with the callback
    // installed, although that callback would answer 1 for an object of type 35.
    Lastfall* alone35 = lc(a, 35, 4, 4);

    struct Case { const Lastfall* l; int without; int with; };
    // Each row holds the expected kind without and with the callback. A group of code 30 gives 56
    // both times. Code 1000 gives 1 both times. A group of code 0 gives 0 by itself, but 1 once
    // the classifier has answered for it. A null load case counts as kind 1.
    const Case cases[] = {{in30, 56, 56}, {in1000, 1, 1}, {in0, 0, 1}, {alone35, 35, 35}, {nullptr, 1, 1}};
    for (const Case& c : cases) {
        // Without a callback the two functions must agree; they differ only once a classifier is
        // installed, as in0 shows below.
        EXPECT_EQ(Get_Lastfall_Kind(c.l), c.without);
        EXPECT_EQ(Classify_Lastfall(c.l, nullptr), c.without);
    }
    EXPECT_EQ(Classify_Lastfallgruppe(g30, nullptr), 30);
    EXPECT_EQ(Classify_Lastfallgruppe(g1000, nullptr), 1);
    EXPECT_EQ(Classify_Lastfallgruppe(nullptr, nullptr), 1);
    // The parent has code 30, and being inside such a group gives 56, the same kind a load case in
    // that group gets. A group without a parent gives 1.
    EXPECT_EQ(Classify_Lastfallgruppe_Parent(sub), 56);
    EXPECT_EQ(Classify_Lastfallgruppe_Parent(g30), 1);

    // The setter returns the callback that was installed before, here null. This lets a caller put
    // the earlier one back.
    EXPECT_EQ(Set_Lastfall_Kind_Callback(design_run_classifier), nullptr);
    EXPECT_EQ(Get_Lastfall_Kind_Callback(), design_run_classifier);
    for (const Case& c : cases) EXPECT_EQ(Classify_Lastfall(c.l, nullptr), c.with);
    EXPECT_EQ(Get_Lastfall_Kind(in0), 0);  // never consults the classifier
    EXPECT_EQ(Classify_Lastfallgruppe(g30, nullptr), 30);
    EXPECT_EQ(Classify_Lastfallgruppe(g1000, nullptr), 1);
    EXPECT_EQ(Classify_Lastfallgruppe_Parent(sub), 56);

    // The classifier is handed the check that owns the extremization line.
    static int check = 0;
    int line = 0;
    Set_Lastfall_Kind_Callback(recording_classifier);
    Classify_Lastfall(in30, &line);
    EXPECT_EQ(g_seen_context, nullptr);  // no line-to-check step installed
    // The step that turns a line into its check is a plain function pointer, so the lambda must
    // not capture. It can still name check because that variable is static.
    Set_Lastfall_Kontext_Nachweis([](const void*) -> void* { return &check; });
    // Cleared so that the pointer compared below can only come from the next call.
    g_seen_context = nullptr;
    Classify_Lastfall(in30, &line);
    EXPECT_EQ(g_seen_context, &check);
    EXPECT_EQ(Set_Lastfall_Kind_Callback(nullptr), recording_classifier);
}

// ---------------------------------------------------------------------------
// Iteration and deletion
// ---------------------------------------------------------------------------

TEST_F(ActionModel, IterationCallbackRemovesItems)
{
    Einwirkung* a1 = action(1, 1, 1, "A");
    Einwirkung* a2 = action(1, 2, 2, "B");
    for (int i = 1; i <= 4; ++i) lc(a1, 1, i, i);
    for (int i = 5; i <= 6; ++i) lc(a2, 1, i, i);

    // Remove the even numbers; every odd one is still visited exactly once.
    std::vector<int> seen;
    struct Ctx { std::vector<int>* seen; } ctx = {&seen};
    // pos[0] is the position of the action and pos[1] that of the load case within it. An answer
    // of -1 removes the current load case and 1 goes on. The lambda captures nothing, so the state
    // travels through the user pointer.
    int r = ForEach_Lastfall(group, [](Lastfall* l, int32_t* pos, void* u) {
        static_cast<Ctx*>(u)->seen->push_back(l->header.id * 100 + pos[0] * 10 + pos[1]);
        return l->header.id % 2 == 0 ? -1 : 1;
    }, &ctx);
    EXPECT_EQ(r, -1);  // the last callback (load case 6) answered -1
    // id*100 + action position*10 + load-case position: 3 moved up into position 1.
    EXPECT_EQ(seen, (std::vector<int>{100, 201, 301, 402, 510, 611}));
    EXPECT_EQ(numbers(a1->load_cases), (std::vector<int>{1, 3}));
    EXPECT_EQ(numbers(a2->load_cases), (std::vector<int>{5}));

    // A callback that answers 0 stops at once.
    int calls = 0;
    // The load cases 1, 3 and 5 are left at this point. The second call answers 0, so the walk
    // ends at number 3 without touching the second action, and 0 becomes the result.
    EXPECT_EQ(ForEach_Lastfall(group, [](Lastfall*, int32_t*, void* u) { return ++*static_cast<int*>(u) == 2 ? 0 : 1; },
                               &calls), 0);
    EXPECT_EQ(calls, 2);

    // Removing everything empties every action and answers -1.
    EXPECT_EQ(ForEach_Lastfall(group, [](Lastfall*, int32_t*, void*) { return -1; }, nullptr), -1);
    EXPECT_EQ(Get_Lastfall_Anzahl_Gesamt(group), 0);
    // With no load case left the callback does not run, and the result is 0. A caller therefore
    // cannot tell an empty model from a walk stopped by an answer of 0.
    EXPECT_EQ(ForEach_Lastfall(group, [](Lastfall*, int32_t*, void*) { return 1; }, nullptr), 0);  // never called
    EXPECT_EQ(ForEach_Lastfall(nullptr, [](Lastfall*, int32_t*, void*) { return 1; }, nullptr), 0);

    // Remove-once removes exactly its target, then stops.
    Einwirkung* a3 = action(1, 3, 3, "C");
    // The structure holds the target and a flag that is set once the target has been removed. The
    // action after it is then answered with 0, which ends the walk; that is why the result is 0
    // here.
    RemoveOnce once = {a2, 0};
    EXPECT_EQ(ForEach_Einwirkung(group, Remove_Einwirkung_Once, &once), 0);
    EXPECT_EQ(once.done, 1);
    EXPECT_EQ(numbers(group->actions), (std::vector<int>{1, 3}));
    RemoveOnce last = {a3, 0};
    // Nothing follows the target this time, so the walk ends on the -1 that removed it. Callers
    // should look at done and not at the result to learn whether the removal took place.
    EXPECT_EQ(ForEach_Einwirkung(group, Remove_Einwirkung_Once, &last), -1);  // target was the last one
    EXPECT_EQ(numbers(group->actions), (std::vector<int>{1}));
}

TEST_F(ActionModel, RemovingAGroupLeavesNoReferenceToIt)
{
    Einwirkung* a = action(1, 1, 1, "A");
    Lastfallgruppe* outer = Create_Lastfallgruppe(a, 30, 0, 1, 1, "outer", 0, nullptr, nullptr);
    Lastfallgruppe* inner = Create_Lastfallgruppe(a, 1, 0, 2, 2, "inner", 0, nullptr, outer);
    Lastfallgruppe* other = Create_Lastfallgruppe(a, 1, 0, 3, 3, "other", 0, nullptr, nullptr);
    // One load case refers to the outer group and one to the inner, and the inner group refers to
    // the outer as parent. Removing a group must clear both kinds of reference, or they would
    // point to freed memory.
    Lastfall* l1 = lc(a, 1, 1, 1, nullptr, outer);
    Lastfall* l2 = lc(a, 1, 2, 2, nullptr, inner);
    RemoveOnce once = {outer, 0};
    EXPECT_EQ(ForEach_Lastfallgruppe(group, Remove_Lastfallgruppe_Once, &once), 0);
    EXPECT_EQ(Get_Lastfallgruppe_Anzahl(a), 2);
    EXPECT_EQ(l1->group, nullptr);
    EXPECT_EQ(inner->parent, nullptr);
    EXPECT_EQ(Delete_Lastfallgruppe(group, inner), 1);
    // Deleting through Delete_Lastfallgruppe clears the reference in the load case just as the
    // removal during iteration did. The load case itself stays in the action.
    EXPECT_EQ(l2->group, nullptr);
    EXPECT_EQ(Delete_Lastfallgruppe(group, inner), 0);  // already gone
    EXPECT_EQ(Get_Lastfallgruppe(a, 0), other);
}

TEST_F(ActionModel, DeletionRemovesAndFrees)
{
    Set_Einwirkung_Typ_Tabelle_Aktiv(&kTable);
    Einwirkung* a1 = action(1, 1, 1, "A");
    Einwirkung* a2 = action(1, 2, 2, "B");
    // The actions and the load case carry type id 0 and thus no descriptor. Only the attachment
    // has type data, so g_freed rises to exactly 1 when it is deleted.
    Lastfall* l = lc(a2, 1, 1, 1);
    Lastfallzusatz* z = Create_Lastfall_Zusatz(l, 7, nullptr);
    EXPECT_EQ(Delete_Lastfall_Zusatz(z), 1);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(l), 0);
    EXPECT_EQ(g_freed, 1);
    EXPECT_EQ(Delete_Lastfall(group, l), 1);
    EXPECT_EQ(Get_Lastfall_Anzahl(a2), 0);
    EXPECT_EQ(Delete_Einwirkung(group, a1), 1);
    // The removal closes the gap: the second action moves up to position 0.
    EXPECT_EQ(Get_Einwirkung(group, 0), a2);
    Einwirkung* stray = New_Einwirkung(1, 2, 1, 9, 9, "X", 0, nullptr);
    EXPECT_EQ(Delete_Einwirkung(group, stray), 0);  // not in the list: left alone
    // A failed delete leaves the object with the caller, who still has to free it.
    Free_Einwirkung(stray);
    EXPECT_EQ(Delete_Einwirkung(group, nullptr), 0);
}

TEST_F(ActionModel, AttachmentIterationFollowsItsFlags)
{
    Set_Einwirkung_Typ_Tabelle_Aktiv(&kTable);
    Einwirkung* perm = action(0, 1, 1, "G");
    Einwirkung* var = action(1, 2, 2, "Q");
    Lastfall* lp = lc(perm, 1, 1, 1);
    Lastfall* lv = lc(var, 1, 2, 2);
    // The values 1 to 4 mark where each attachment hangs: the permanent load case, the variable
    // one, its expansion and the permanent sum. An attachment without type data is read as 0.
    Create_Lastfall_Zusatz(lp, 7, int_data(1));
    Create_Lastfall_Zusatz(lv, 7, int_data(2));
    Create_Lastfall_Zusatz(lv, 0, nullptr);  // no type data
    // An expansion of lv with one attachment of its own.
    lv->expansion = New_Einwirkung(1, 2, 1, 0, 0, "exp", 0, nullptr);
    Create_Lastfall_Zusatz(lc(lv->expansion, 1, 0, 0), 7, int_data(3));
    group->permanent_sum = New_Einwirkung(0, 1, 1, 0, 0, "Summe ständige Lasten", 0, nullptr);
    Create_Lastfall_Zusatz(lc(group->permanent_sum, 98, 0, 0, "S"), 7, int_data(4));

    // Each visited attachment becomes its value plus ten times the action position. The permanent
    // action is at 0 and the variable one at 1, so value 2 reads as 12 and the attachment without
    // data as 10.
    auto collect = [&](int32_t flags) {
        std::vector<int> v;
        ForEach_Lastfall_Zusatz(group, [](Lastfallzusatz* z, int32_t* pos, void* u) {
            static_cast<std::vector<int>*>(u)->push_back((z->type_data ? *static_cast<int*>(z->type_data) : 0) +
                                                         10 * *pos);
            return 1;
        }, &v, flags);
        return v;
    };
    EXPECT_EQ(collect(0), (std::vector<int>{1, 12, 10}));
    // Flag 8 visits the permanent sum first and skips the permanent actions. Value 4 at position
    // -1 gives 4 - 10 = -6. Flag 4 added to it brings the permanent actions back, after the sum.
    EXPECT_EQ(collect(8), (std::vector<int>{-6, 12, 10}));        // sum (position -1) stands for G
    EXPECT_EQ(collect(8 | 4), (std::vector<int>{-6, 1, 12, 10}));
    // Flag 2 goes to the expansion where a load case has one, giving 3 + 10 = 13; the permanent
    // load case has none and still shows its own attachment. Flag 1 added to it visits the load
    // case's own attachments after those of the expansion.
    EXPECT_EQ(collect(2), (std::vector<int>{1, 13}));             // the expansion instead of lv's own
    EXPECT_EQ(collect(2 | 1), (std::vector<int>{1, 13, 12, 10}));

    // Check_Zusatz_Daten drops the attachment without type data (visited last: -1).
    EXPECT_EQ(ForEach_Lastfall_Zusatz(group, Check_Zusatz_Daten, nullptr, 0), -1);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(lv), 1);
    // Limited to one action: the variable load case loses its remaining attachment while the
    // permanent one keeps its own.
    EXPECT_EQ(Remove_Zusaetze_Einwirkung(group, var, 0), -1);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(lv), 0);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(lp), 1);
    Remove_Zusaetze_Lastfall(group, lp, 0);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(lp), 0);
    // Flag 8 is needed to reach the permanent sum and flag 2 to reach the expansion; a walk with
    // flags 0 passes both by.
    Remove_Zusaetze_Alle(group, 8 | 2);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(Get_Lastfall(group->permanent_sum, 0)), 0);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(Get_Lastfall(lv->expansion, 0)), 0);
    EXPECT_EQ(g_freed, 4);  // the four attachments that had type data
}

// ---------------------------------------------------------------------------
// Copy and tidying
// ---------------------------------------------------------------------------

void expect_same_header(const ObjectHeader& a, const ObjectHeader& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.key, b.key);
    // Compares presence first, so a name missing on one side fails without passing null to the
    // string comparison. Equal names must also lie at different addresses, because source and copy
    // each release their own.
    EXPECT_EQ(a.name == nullptr, b.name == nullptr);
    if (a.name && b.name) {
        EXPECT_STREQ(a.name, b.name);
        EXPECT_NE(a.name, b.name);
    }
    EXPECT_EQ(a.comment == nullptr, b.comment == nullptr);
    if (a.comment && b.comment) {
        EXPECT_STREQ(a.comment, b.comment);
    }
}

// Builds a model that exercises the copy: nested groups, load cases with and without a group,
// parameters, type data and an imperfection action. In total there are 2 actions, 2 groups, 3 load
// cases and 2 attachments, the numbers the flag table further down starts from.
class CopyTest : public ActionModel {
protected:
    void SetUp() override
    {
        ActionModel::SetUp();
        Set_Einwirkung_Typ_Tabelle_Aktiv(&kTable);
        Einwirkung* g = Create_Einwirkung(group->actions, 0, 1, 3, 1, 1, "Eigengewicht", 7, int_data(11));
        g->flags = 1 | 0x10000;
        g->options = 5;
        char* comment = strdup_mem("zwei\nZeilen");
        Set_Object_Comment(comment, &g->header);
        Lastfallgruppe* outer = Create_Lastfallgruppe(g, 30, 4, 1, 1, "aussen", 7, int_data(21), nullptr);
        // Nested in the outer group and without a descriptor, so the copy has to handle both a
        // parent reference and an object whose type is null.
        Lastfallgruppe* inner = Create_Lastfallgruppe(g, 1000, 5, 2, 2, "innen", 0, nullptr, outer);
        Lastfall* l1 = Create_Lastfall(g, 1, 10, 1, "LF10", 7, int_data(31), inner);
        Lastfall* l2 = Create_Lastfall(g, 35, 11, 2, "LF11", 0, nullptr, nullptr);
        ParamSet s;
        Init_Param_Set(&s);
        Resize_Param_Set(&s, 1, 2, 0);
        s.ints[0] = 3;
        s.doubles[1] = -2.5;
        Set_Lastfall_Parameter(l1, 2, &s);
        Free_Param_Set(&s);
        Create_Lastfall_Zusatz(l1, 7, int_data(41));
        Create_Lastfall_Zusatz(l2, 0, nullptr);
        Einwirkung* imp = Create_Einwirkung(group->actions, 1, 2, 1, 2, 2, "Imperfektion", 0, nullptr);
        imp->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
        // The helpers add the offset, so this load case has number and index 50001.
        Create_Lastfall(imp, 1, Make_Imperfection_Number(1), Make_Imperfection_Index(1), "I1", 0, nullptr, nullptr);
        // Back to the default table, so a later copy can find descriptors only through the table
        // passed to it.
        Set_Einwirkung_Typ_Tabelle_Aktiv(nullptr);
    }
    static char* strdup_mem(const char* s) { return Mem_Strdup(__FILE__, __LINE__, "null", s); }
};

TEST_F(CopyTest, DeepCopyMatchesItsSourceFieldByField)
{
    // SetUp handed in finished type data throughout, so no creation should be added by the copy
    // either. A rise would mean that the descriptor made a default block that the hook's data then
    // had to replace.
    int created_before = g_created;
    Einwirkungsgruppe* copy = Copy_Einwirkungsgruppe(group, &kTable, &kCopyHooks, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(g_created, created_before);  // hook data given: descriptors create nothing
    ASSERT_EQ(Get_Einwirkung_Anzahl(copy), Get_Einwirkung_Anzahl(group));
    EXPECT_EQ(copy->permanent_sum, nullptr);
    for (int i = 0; i < Get_Einwirkung_Anzahl(group); ++i) {
        const Einwirkung* s = Get_Einwirkung(group, i);
        const Einwirkung* c = Get_Einwirkung(copy, i);
        ASSERT_NE(s, c);
        expect_same_header(s->header, c->header);
        EXPECT_EQ(s->flags, c->flags);
        EXPECT_EQ(s->kind, c->kind);
        EXPECT_EQ(s->code, c->code);
        EXPECT_EQ(s->options, c->options);
        EXPECT_EQ(s->type, c->type);
        EXPECT_EQ(s->type_data == nullptr, c->type_data == nullptr);
        if (s->type_data) {
            // A shared block would be freed twice, once with the source and once with the copy.
            EXPECT_NE(s->type_data, c->type_data);
            EXPECT_EQ(*static_cast<int*>(s->type_data), *static_cast<int*>(c->type_data));
        }
        ASSERT_EQ(Get_Lastfallgruppe_Anzahl(s), Get_Lastfallgruppe_Anzahl(c));
        for (int k = 0; k < Get_Lastfallgruppe_Anzahl(s); ++k) {
            const Lastfallgruppe* sg = Get_Lastfallgruppe(s, k);
            const Lastfallgruppe* cg = Get_Lastfallgruppe(c, k);
            expect_same_header(sg->header, cg->header);
            EXPECT_EQ(sg->attribute, cg->attribute);
            EXPECT_EQ(cg->action, c);
            // The parents are different objects, so they are compared by position. The inner
            // group's parent is at 0 in both lists. If the copy still pointed into the source, its
            // parent would not be found in the copied action and the positions would differ.
            EXPECT_EQ(Get_Lastfallgruppe_Position(s, sg->parent), Get_Lastfallgruppe_Position(c, cg->parent));
            EXPECT_EQ(sg->type, cg->type);
        }
        ASSERT_EQ(Get_Lastfall_Anzahl(s), Get_Lastfall_Anzahl(c));
        for (int k = 0; k < Get_Lastfall_Anzahl(s); ++k) {
            const Lastfall* sl = Get_Lastfall(s, k);
            const Lastfall* cl = Get_Lastfall(c, k);
            expect_same_header(sl->header, cl->header);
            EXPECT_EQ(cl->action, c);
            // The group reference follows the same rule. Load case 10 lies in the inner group,
            // which is at position 1 on both sides.
            EXPECT_EQ(Get_Lastfallgruppe_Position(s, sl->group), Get_Lastfallgruppe_Position(c, cl->group));
            EXPECT_EQ(sl->param_mode, cl->param_mode);
            EXPECT_EQ(sl->params == nullptr, cl->params == nullptr);
            if (sl->params) {
                EXPECT_NE(sl->params, cl->params);
                EXPECT_EQ(cl->params->nInt, 1);
                EXPECT_EQ(cl->params->ints[0], 3);
                EXPECT_EQ(cl->params->nDouble, 2);
                EXPECT_EQ(cl->params->doubles[1], -2.5);
            }
            ASSERT_EQ(Get_Lastfall_Zusatz_Anzahl(sl), Get_Lastfall_Zusatz_Anzahl(cl));
            for (int z = 0; z < Get_Lastfall_Zusatz_Anzahl(sl); ++z) {
                const Lastfallzusatz* sz = Get_Lastfall_Zusatz(sl, z);
                const Lastfallzusatz* cz = Get_Lastfall_Zusatz(cl, z);
                EXPECT_EQ(cz->owner, cl);
                EXPECT_EQ(sz->type, cz->type);
                if (sz->type_data) {
                    EXPECT_EQ(*static_cast<int*>(sz->type_data), *static_cast<int*>(cz->type_data));
                } else {
                    EXPECT_EQ(cz->type_data, nullptr);
                }
            }
        }
    }
    // The table in force is restored after the copy.
    EXPECT_EQ(Get_Einwirkung_Typ_Tabelle_Aktiv().einwirkung, nullptr);
    Free_Einwirkungsgruppe(copy);
}

TEST_F(CopyTest, CopyFlagsSelectWhatIsCopied)
{
    struct Case { int32_t flags; int actions; int groups; int cases; int attachments; };
    // Columns are the flags, then the expected numbers of actions, groups, load cases and
    // attachments. Flag 0x8 drops the attachments and keeps the rest. Flag 0x100 drops the second
    // action with its one load case, which had no group and no attachment, so 3 load cases become
    // 2.
    const Case cases[] = {
        {0x1, 0, 0, 0, 0},      // empty group
        {0x4, 2, 2, 0, 0},      // actions and groups without load cases
        {0x2 | 0x4, 2, 0, 0, 0},
        {0x2, 2, 0, 3, 2},      // load cases without groups
        {0x8, 2, 2, 3, 0},
        {0x100, 1, 2, 2, 2},    // imperfection action left out
    };
    for (const Case& c : cases) {
        Einwirkungsgruppe* copy = Copy_Einwirkungsgruppe(group, nullptr, nullptr, c.flags);
        ASSERT_NE(copy, nullptr);
        int groups = 0, attachments = 0;
        for (int i = 0; i < Get_Einwirkung_Anzahl(copy); ++i) {
            groups += Get_Lastfallgruppe_Anzahl(Get_Einwirkung(copy, i));
            for (int k = 0; k < Get_Lastfall_Anzahl(Get_Einwirkung(copy, i)); ++k) {
                const Lastfall* l = Get_Lastfall(Get_Einwirkung(copy, i), k);
                attachments += Get_Lastfall_Zusatz_Anzahl(l);
                // When groups are not copied the reference has to be null, since the only group it
                // could name belongs to the source.
                if (c.flags & 0x2) {
                    EXPECT_EQ(l->group, nullptr);
                }
            }
        }
        EXPECT_EQ(Get_Einwirkung_Anzahl(copy), c.actions) << c.flags;
        EXPECT_EQ(groups, c.groups) << c.flags;
        EXPECT_EQ(Get_Lastfall_Anzahl_Gesamt(copy), c.cases) << c.flags;
        EXPECT_EQ(attachments, c.attachments) << c.flags;
        Free_Einwirkungsgruppe(copy);
    }
    // A null source gives an empty group, not null, so null remains the sign of a failed copy.
    Einwirkungsgruppe* empty = Copy_Einwirkungsgruppe(nullptr, nullptr, nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Get_Einwirkung_Anzahl(empty), 0);
    Free_Einwirkungsgruppe(empty);
}

TEST_F(CopyTest, PermanentSumIsCopiedFirstAndStandsForThePermanentActions)
{
    group->permanent_sum = New_Einwirkung(0, 1, 1, 0, 0, "Summe ständige Lasten", 0, nullptr);
    Create_Lastfall(group->permanent_sum, 98, 0, 0, "S", 0, nullptr, nullptr);
    Einwirkungsgruppe* copy = Copy_Einwirkungsgruppe(group, nullptr, nullptr, 0x80);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->permanent_sum, nullptr);
    EXPECT_STREQ(Get_Lastfall(copy->permanent_sum, 0)->header.name, "S");
    // The copied load case must name the copied sum as its action, not the sum of the source.
    EXPECT_EQ(Get_Lastfall(copy->permanent_sum, 0)->action, copy->permanent_sum);
    EXPECT_EQ(numbers(copy->actions), (std::vector<int>{2}));  // the permanent action 1 is left out
    Free_Einwirkungsgruppe(copy);
    // Flag 0x40 keeps the permanent actions even though the sum is copied along with them.
    copy = Copy_Einwirkungsgruppe(group, nullptr, nullptr, 0x80 | 0x40);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(numbers(copy->actions), (std::vector<int>{1, 2}));
    Free_Einwirkungsgruppe(copy);
}

// Fails the 1st, 2nd, ... allocation of `make` until it runs through; every
// failure must answer null (or 0) and leave no block and no type data behind.
template <typename Make, typename Release>
void sweep_allocation_failures(Make make, Release release)
{
    // Round k lets the k-th allocation fail. If make needs three allocations, rounds 1 to 3 fail
    // and round 4 runs through and ends the sweep. The limit of 1000 only stops a sweep that would
    // otherwise not end.
    for (int k = 1; k < 1000; ++k) {
        long blocks = MemFail_Live();
        int ints = g_live_ints;
        MemFail_Arm(k);
        auto result = make();
        // Whether the failure took place is read before the next line switches the injection off.
        // Switching it off comes before the release and the checks, so those run with normal
        // allocations.
        bool hit = MemFail_Hit();
        MemFail_Arm(0);
        if (hit) {
            EXPECT_FALSE(result) << "allocation " << k;
        }
        // A successful result is released too, so the same balance check covers the failing rounds
        // and the final one.
        if (result) release(result);
        EXPECT_EQ(MemFail_Live(), blocks) << "allocation " << k;
        EXPECT_EQ(g_live_ints, ints) << "allocation " << k;
        if (!hit) {
            // If even the first round meets no failure, the sweep has tested nothing and would
            // pass by accident.
            EXPECT_GT(k, 1) << "no allocation was seen: are the Mem_* helpers wrapped?";
            return;
        }
    }
    ADD_FAILURE() << "never ran through";
}

TEST_F(CopyTest, FailedAllocationsLeaveNothingBehind)
{
    Set_Einwirkung_Typ_Tabelle_Aktiv(&kTable);
    sweep_allocation_failures([] { return New_Einwirkungsgruppe(); }, Free_Einwirkungsgruppe);
    // The int made by int_data is passed in before anything fails. The count of live blocks must
    // still return to its old value, so the constructor takes over the data and has to free it on
    // failure as well.
    sweep_allocation_failures([] { return New_Einwirkung(1, 2, 1, 1, 1, "A", 7, int_data(1)); }, Free_Einwirkung);
    // No data is given here, so the descriptor creates it. A failure after that step must release
    // the new block through the descriptor.
    sweep_allocation_failures([] { return New_Lastfallgruppe(30, 0, 1, 1, "G", 7, nullptr, nullptr, nullptr); },
                              Free_Lastfallgruppe);
    sweep_allocation_failures([] { return New_Lastfall(1, 1, 1, "L", 7, int_data(2), nullptr, nullptr); },
                              Free_Lastfall);
    Lastfall* l = Find_Lastfall_Nummer(group, 11);
    int before = Get_Lastfall_Zusatz_Anzahl(l);
    // A created attachment is already in the load case's list, so the release has to be the delete
    // that also takes it out. The count after the sweep confirms that neither failed nor
    // successful rounds left an entry.
    sweep_allocation_failures([&] { return Create_Lastfall_Zusatz(l, 7, int_data(3)); },
                              [](Lastfallzusatz* z) { Delete_Lastfall_Zusatz(z); });
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(l), before);
    // The longest sweep: each allocation of a full deep copy fails once, so a half-built model has
    // to be taken apart from every stage.
    sweep_allocation_failures([&] { return Copy_Einwirkungsgruppe(group, &kTable, &kCopyHooks, 0); },
                              Free_Einwirkungsgruppe);

    EinwirkungTypTabelle t = kTable;
    // The sum is created with type id 0, which the normal lookup does not know. Without this
    // change the build would stop for lack of a merging descriptor and not for lack of memory.
    t.einwirkung = td_lookup_sum;
    Set_Einwirkung_Typ_Tabelle_Aktiv(&t);
    // Build_Summe_Staendige_Lasten answers a number, while the sweep needs a value it can test and
    // release. The group pointer stands for success, and the release then frees only the sum.
    sweep_allocation_failures([&] { return Build_Summe_Staendige_Lasten(group) ? group : nullptr; },
                              Free_Summe_Staendige_Lasten);
}

TEST_F(CopyTest, CleanDropsEmptyAttachmentsAndOptionallyEmptyObjects)
{
    // Without removal flags nothing but the attachment without data goes.
    EXPECT_EQ(Clean_Einwirkungsgruppe(group, 0), 2);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(Find_Lastfall_Nummer(group, 11)), 0);
    EXPECT_EQ(Get_Lastfall_Zusatz_Anzahl(Find_Lastfall_Nummer(group, 10)), 1);
    // Flag 2 removes load cases left without attachments, flag 1 the actions left empty.
    EXPECT_EQ(Clean_Einwirkungsgruppe(group, 3), 1);
    EXPECT_EQ(Get_Lastfall_Anzahl_Gesamt(group), 1);
    EXPECT_EQ(Find_Lastfall_Nummer(group, 10)->action, Get_Einwirkung(group, 0));
    // Null answers -1, which stays distinct from 0, the answer for a model where nothing is left.
    EXPECT_EQ(Clean_Einwirkungsgruppe(nullptr, 3), -1);
    EXPECT_EQ(Clean_Einwirkung(nullptr, 3), -1);
    EXPECT_EQ(Clean_Lastfall(nullptr), -1);
}

TEST_F(ActionModel, CleanWithoutAttachmentsRemovesEverything)
{
    Einwirkung* b = action(1, 9, 1, "B");
    Einwirkung* a = action(1, 3, 2, "A");
    lc(a, 1, 2, 1);
    lc(b, 1, 1, 2);
    // Flag 1 alone removes actions without load cases, and both have one. The number 2 is what
    // remains, and the list comes back in the order 3, 9 although it was filled as 9, 3.
    EXPECT_EQ(Clean_Einwirkungsgruppe(group, 1), 2);  // kept: sorted by number
    EXPECT_EQ(numbers(group->actions), (std::vector<int>{3, 9}));
    // Adding flag 2 removes both load cases, since neither has an attachment, and the actions that
    // this empties follow in the same call.
    EXPECT_EQ(Clean_Einwirkungsgruppe(group, 3), 0);
    EXPECT_EQ(Get_Einwirkung_Anzahl(group), 0);
}

// ---------------------------------------------------------------------------
// Permanent sum and expansion
// ---------------------------------------------------------------------------

TEST_F(ActionModel, PermanentSumNeedsAMergingDescriptor)
{
    Einwirkung* g = action(0, 1, 1, "G");
    Lastfallzusatz* z = Create_Lastfall_Zusatz(lc(g, 1, 1, 1), 0, nullptr);
    ASSERT_NE(z, nullptr);
    // The load case and its attachment are there, so the only thing lacking is a descriptor for
    // type id 0 that can merge. The build answers 0 and leaves no half-made sum.
    EXPECT_EQ(Build_Summe_Staendige_Lasten(group), 0);  // default table
    EXPECT_EQ(group->permanent_sum, nullptr);
}

TEST_F(ActionModel, PermanentSumCollectsThePermanentLoadCases)
{
    EinwirkungTypTabelle t = kTable;
    t.einwirkung = td_lookup_sum;
    Set_Einwirkung_Typ_Tabelle_Aktiv(&t);
    // The descriptor is available now, but an empty model gives nothing to sum up and also answers
    // 0.
    EXPECT_EQ(Build_Summe_Staendige_Lasten(group), 0) << "no load case at all";
    Einwirkung* g = action(0, 1, 1, "G");
    Einwirkung* q = action(1, 2, 2, "Q");
    Lastfallgruppe* ex = Create_Lastfallgruppe(g, 30, 0, 1, 1, "ex", 0, nullptr, nullptr);
    Create_Lastfall_Zusatz(lc(g, 1, 1, 1), 7, int_data(1));          // ordinary: into "S"
    Create_Lastfall_Zusatz(lc(g, 40, 2, 2), 7, int_data(2));         // exclusive kind: own copy, code 40
    Create_Lastfall_Zusatz(lc(g, 1, 3, 3, nullptr, ex), 7, int_data(3));  // group of code 30: copy, code 56
    Create_Lastfall_Zusatz(lc(q, 1, 4, 4), 7, int_data(4));          // variable action: skipped
    ASSERT_EQ(Build_Summe_Staendige_Lasten(group), 1);
    Einwirkung* sum = group->permanent_sum;
    ASSERT_NE(sum, nullptr);
    EXPECT_STREQ(sum->header.name, "Summe ständige Lasten");
    EXPECT_EQ(sum->header.type, 0);
    ASSERT_EQ(Get_Lastfall_Anzahl(sum), 3);
    EXPECT_STREQ(Get_Lastfall(sum, 0)->header.name, "S");
    EXPECT_EQ(Get_Lastfall(sum, 0)->header.type, 98);
    // A load case of code 40 is not merged into "S" but gets a load case of its own in the sum,
    // which keeps its code and its number 2.
    EXPECT_EQ(Get_Lastfall(sum, 1)->header.type, 40);
    EXPECT_EQ(Get_Lastfall(sum, 1)->header.id, 2);
    // The load case came from a group of code 30, and its copy carries the kind 56 that the
    // classifier gives such members as its own code.
    EXPECT_EQ(Get_Lastfall(sum, 2)->header.type, 56);
    EXPECT_EQ(Get_Lastfall(sum, 2)->action, sum);
    // Each pair is an attachment value and the number of the load case it was merged into. Value 1
    // went into "S", which has number 0; values 2 and 3 went into the copies numbered 2 and 3.
    // Value 4 is absent because its action is variable.
    EXPECT_EQ(g_merged, (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 3}}));

    // A failing merge leaves no permanent sum.
    Create_Lastfall_Zusatz(lc(g, 1, 5, 5), 7, int_data(-1));
    // The value -1 makes td_merge answer 0. The sum from the successful build above is gone as
    // well, so a failed rebuild does not leave the older result in place.
    EXPECT_EQ(Build_Summe_Staendige_Lasten(group), 0);
    EXPECT_EQ(group->permanent_sum, nullptr);
}

// ---------------------------------------------------------------------------
// Imperfections and maxima
// ---------------------------------------------------------------------------

TEST(Imperfection, NumbersAtTheOffsetBoundary)
{
    struct Case { int32_t id, key; int is; int32_t number, index; };
    // The number alone decides, and it must be greater than 50000: 50000 itself gives 0 and -1,
    // 50001 gives 1. In the last row the index falls below the 32-bit range and wraps by 2^32 to
    // 2147433648; the expected value is computed in 64 bits because signed overflow is undefined.
    const Case cases[] = {
        {50000, 50000, 0, -1, -1},
        {50001, 50003, 1, 1, 3},
        {50002, 12, 1, 2, 12 - 50000},   // the key is not checked
        {1, 50005, 0, -1, -1},
        {INT32_MAX, INT32_MIN, 1, INT32_MAX - 50000, static_cast<int32_t>(static_cast<int64_t>(INT32_MIN) - 50000 + (int64_t{1} << 32))},
    };
    for (const Case& c : cases) {
        ObjectHeader h = {};
        h.id = c.id;
        h.key = c.key;
        EXPECT_EQ(Is_Imperfection(&h), c.is) << c.id;
        EXPECT_EQ(Get_Imperfection_Number(&h), c.number) << c.id;
        EXPECT_EQ(Get_Imperfection_Index(&h), c.index) << c.id;
    }
    EXPECT_EQ(Is_Imperfection(nullptr), 0);
    EXPECT_EQ(Get_Imperfection_Number(nullptr), -1);
    EXPECT_EQ(Get_Imperfection_Index(nullptr), -1);
    EXPECT_EQ(Make_Imperfection_Number(3), 50003);
    // Index 0 maps to the offset itself. The same value used as a number would not count as an
    // imperfection, so numbering has to start at 1.
    EXPECT_EQ(Make_Imperfection_Index(0), 50000);
    EXPECT_EQ(IMPERFECTION_OFFSET, 50000);
}

TEST_F(ActionModel, MaximaLeaveImperfectionsOut)
{
    Einwirkung* a = action(1, 4, 2, "A");
    Einwirkung* imp = action(1, 99, 7, "Imperfektionen");
    // The flag, not the name or the number, marks the action as an imperfection action. Its number
    // 99 and index 7 are therefore missing from the action maxima below.
    imp->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
    lc(a, 1, 17, 3);
    lc(a, 1, Make_Imperfection_Number(2), Make_Imperfection_Index(2));
    lc(imp, 1, Make_Imperfection_Number(1), Make_Imperfection_Index(1));
    lc(imp, 1, 30, 9);  // an ordinary load case inside an imperfection action
    EXPECT_EQ(Get_Max_Einwirkung_Nummer(group), 4);
    EXPECT_EQ(Get_Max_Einwirkung_Index(group), 2);
    // The second load case has number 50002 and is passed over, so 17 and 3 are the largest
    // ordinary values in this action.
    EXPECT_EQ(Get_Max_Lastfall_Nummer(a), 17);
    EXPECT_EQ(Get_Max_Lastfall_Index(a), 3);
    // The two whole-model maxima cover different ranges. Number 30 is found because imperfection
    // actions are searched for numbers too. Index 9 of the same load case is ignored because those
    // actions are skipped for indices, so 3 remains.
    EXPECT_EQ(Get_Max_Lastfall_Nummer_Gesamt(group), 30);  // all actions
    EXPECT_EQ(Get_Max_Lastfall_Index_Gesamt(group), 3);    // not the imperfection action
    EXPECT_EQ(Get_Max_Lastfall_Nummer(nullptr), 0);
    EXPECT_EQ(Get_Objekt_Typ_Basis(a), 1);
    // The answer is not the header's raw type: a group of code 30 gives 14, while an action of
    // type 1 gives 1. A null object gives 0.
    EXPECT_EQ(Get_Objekt_Typ_Basis(Create_Lastfallgruppe(a, 30, 0, 1, 1, "g", 0, nullptr, nullptr)), 14);
    EXPECT_EQ(Get_Objekt_Typ_Basis(nullptr), 0);
}

// ---------------------------------------------------------------------------
// Expansion, parameter-set reading, index lists
// ---------------------------------------------------------------------------

int g_expanded = 0;
// Overwrites the expansion pointer without looking at its old value, so the caller has to free an
// earlier expansion first. The counter shows how often a rebuild really got this far.
int td_expand(Lastfall* l)
{
    ++g_expanded;
    l->expansion = New_Einwirkung(1, 2, 1, 0, 0, "expansion", 0, nullptr);
    return l->expansion != nullptr;
}
// There is no create or free step, so load cases of this type carry no type data and the test
// depends on the expansion step alone.
const EinwirkungTyp kExpandDesc = {9, nullptr, nullptr, nullptr, nullptr, nullptr, td_expand};
const EinwirkungTyp* expand_lookup(int32_t id) { return id == 9 ? &kExpandDesc : nullptr; }

TEST_F(ActionModel, ExpansionIsRebuiltOnlyForKindZero)
{
    // Only the load case slot is filled. The action and the group below are created while their
    // lookups are null, so creation has to cope with a missing lookup.
    EinwirkungTypTabelle t = {nullptr, nullptr, expand_lookup, nullptr};
    Set_Einwirkung_Typ_Tabelle_Aktiv(&t);
    Einwirkung* a = action(1, 1, 1, "A");
    Lastfallgruppe* g0 = Create_Lastfallgruppe(a, 0, 0, 1, 1, "g0", 0, nullptr, nullptr);
    Lastfall* own0 = Create_Lastfall(a, 0, 1, 1, nullptr, 9, nullptr, nullptr);
    Lastfall* grouped = Create_Lastfall(a, 1, 2, 2, nullptr, 9, nullptr, g0);   // the group's code decides
    Lastfall* ordinary = Create_Lastfall(a, 1, 3, 3, nullptr, 9, nullptr, nullptr);
    EXPECT_EQ(Rebuild_Lastfall_Expansion(own0), 1);
    EXPECT_EQ(Rebuild_Lastfall_Expansion(grouped), 1);
    EXPECT_EQ(g_expanded, 2);
    EXPECT_NE(grouped->expansion, nullptr);
    EXPECT_EQ(Rebuild_Lastfall_Expansion(own0), 1);  // the old expansion is freed first
    EXPECT_EQ(g_expanded, 3);
    // An expansion left over on a load case that is not of kind 0 is removed and no new one is
    // made: the counter stays at 3, and the call still answers 1.
    ordinary->expansion = New_Einwirkung(1, 2, 1, 0, 0, "old", 0, nullptr);
    EXPECT_EQ(Rebuild_Lastfall_Expansion(ordinary), 1);
    EXPECT_EQ(ordinary->expansion, nullptr);
    EXPECT_EQ(g_expanded, 3);
    EXPECT_EQ(Rebuild_Lastfall_Expansion(nullptr), 0);
}

TEST(ParamSetForwarders, ReadKeepsTheExpectedCounts)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // The file announces three integers, no doubles and no strings, followed by the values. The
    // reader asks for one integer, so it keeps 7 and drops 8 and 9.
    std::fputs("3 0 0\n 7 8 9\n", f);
    // Moves back to the start, because the read would otherwise begin behind the text just
    // written.
    std::rewind(f);
    ParamSet s;
    Init_Param_Set(&s);
    EXPECT_EQ(Read_Param_Set(f, 1, 0, 0, &s), 1);
    EXPECT_EQ(s.nInt, 1);
    EXPECT_EQ(s.ints[0], 7);
    Free_Param_Set(&s);
    std::fclose(f);
}

TEST(IndexLists, AscendingNumbering)
{
    int32_t* list = nullptr;
    ASSERT_EQ(Init_Index_List(&list, 4), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i], i);
    Free_Index_List(&list);
    EXPECT_EQ(list, nullptr);
    // A negative count fails and leaves the pointer null, so it can go to the free function or be
    // tested without a further check.
    EXPECT_EQ(Init_Index_List(&list, -1), 0);
    EXPECT_EQ(list, nullptr);

    IndexLists r;
    // The first count sizes the marks, which start at 0. The second sizes both number lists, which
    // start ascending. Using 3 and 5 would expose a mix-up of the two.
    ASSERT_EQ(Init_Index_Lists(3, 5, &r), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.marks[i], 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.first[i], i);
        EXPECT_EQ(r.second[i], i);
    }
    Free_Index_Lists(&r);
    EXPECT_EQ(r.marks, nullptr);
    // One bad count is enough to fail the whole call. The lists of length 5 would be possible, yet
    // first is null afterwards, so no partly filled result is handed back.
    EXPECT_EQ(Init_Index_Lists(-2, 5, &r), 0);
    EXPECT_EQ(r.first, nullptr);
}

}  // namespace
