// Tests of the check engine: the order of the hooks, failures that stop a
// check but keep what was formed, filters and a missing batch result, the
// store and combine handlers, the G/A/B extremization through both ways
// (item by item and pointwise) against the hand values, and the scratch file
// of the pointwise way with records that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/projfile.h"
#include "design/engine.h"
#include "design/provenance.h"
#include "design/errortable.h"
#include "design/tests/dsgtest.h"
#include "design/tests/enginefix.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

using namespace enginefix;

namespace {

// Names of the hooks in the order they ran. Tests compare the whole list, so a missing, extra or
// swapped call shows up as a mismatch.
std::vector<std::string> g_log;
std::set<std::string> g_fail;  // hooks that answer 0

// Shared body of the logging hooks. The name is logged before the answer is chosen, so a hook set
// to fail still appears in g_log.
int hook(const std::string& name)
{
    g_log.push_back(name);
    return g_fail.count(name) ? 0 : 1;
}
// Builds names such as "Init_Ex11" from a prefix and the object's id. It reads an ObjectHeader at
// the address given, so it works only for types that begin with that header.
std::string id(const char* what, const void* o)
{
    return std::string(what) + std::to_string(static_cast<const ObjectHeader*>(o)->id);
}

int Init_Nachweis(Nachweisdaten*, Nachweis*, void*, int32_t) { return hook("Init_Nachweis"); }
int Init_Extremierung(Nachweisdaten*, Nachweis*, Extremierung* e, void*, int32_t) { return hook(id("Init_Ex", e)); }
int Exit_Extremierung(Nachweisdaten*, Nachweis*, Extremierung* e, ExtremierungResult*, void*, int32_t)
{
    return hook(id("Exit_Ex", e));
}
int Init_Lastkollektiv(Nachweisdaten*, Nachweis*, Lastkollektiv* k, void*, int32_t) { return hook(id("Init_Lk", k)); }
// Adds "(leer)" when the result is null or unfilled, so the log tells a collective that delivered
// values from one that did not.
int Exit_Lastkollektiv(Nachweisdaten*, Nachweis*, Lastkollektiv* k, LastkollektivResult* r, void*, int32_t)
{
    return hook(id("Exit_Lk", k) + (r && r->filled ? "" : "(leer)"));
}
int Init_Gruppe(Nachweisdaten*, Nachweis*, Lastkollektivgruppe* g, void*, int32_t) { return hook(id("Init_Gr", g)); }
int Init_GruppeLk(Nachweisdaten*, Nachweis*, Lastkollektivgruppe*, Lastkollektiv* k, void*, int32_t)
{
    return hook(id("Init_GrLk", k));
}
int Exit_GruppeLk(Nachweisdaten*, Nachweis*, Lastkollektivgruppe*, Lastkollektiv* k, LastkollektivResult*, void*,
                  int32_t)
{
    return hook(id("Exit_GrLk", k));
}
int Exit_Gruppe(Nachweisdaten*, Nachweis*, Lastkollektivgruppe* g, LastkollektivgruppeResult*, void*, int32_t)
{
    return hook(id("Exit_Gr", g));
}
// A null result gets a name of its own, because the two ways of calculating differ here for a
// check without items: item by item hands over null, pointwise an unfilled result.
int Exit_Nachweis(Nachweisdaten*, Nachweis*, NachweisResult* r, void*, int32_t)
{
    return hook(r ? "Exit_Nachweis" : "Exit_Nachweis(null)");
}
int Init_Total(Nachweisdaten*, Nachweis*, Extremierung* e, void*, int32_t) { return hook(id("Init_Total", e)); }
int Exit_Total(Nachweisdaten*, Nachweis*, Extremierung* e, NachweisResult*, void*, int32_t)
{
    return hook(id("Exit_Total", e));
}

// Check type of the tests: one check value, twice the first load-case value.
int32_t calc_ex(Nachweisdaten*, int32_t, int32_t, int32_t, const double* lf, double* nw, Extremierung*, ExtrInfoCell*)
{
    nw[0] = 2 * lf[0];
    return 1;
}
int32_t calc_lk(Nachweisdaten*, int32_t, const double* lf, double* nw, Lastkollektiv*, ExtrInfoCell*)
{
    nw[0] = 2 * lf[0];
    return 2;
}
// Pointwise counterpart of calc_ex and calc_lk, handling all items of one point in one call. It
// must give the same values and flags as those two, since GabExtremizationBothWays holds both ways
// against one set of expectations.
int calc_point(Nachweisdaten*, int32_t, NachweisNodeData* node)
{
    for (int32_t k = 0; k < node->n_items; ++k) {
        NodeDataItem& it = node->items[k];
        // Items with flags[0] at 0 are left untouched, so a point that does not apply keeps its
        // check values at 0.
        if (!it.flags[0]) continue;
        it.nw[0] = 2 * it.lf[0];
        // A negative j gets 2, the answer of calc_lk; other items get 1, the answer of calc_ex.
        it.flags[1] = it.j < 0 ? 2 : 1;
    }
    return 1;
}

std::vector<std::string> g_store;
// Keeps the largest value per point. With first at 0 the target holds nothing yet, so the source
// is taken without comparing; otherwise a negative first value would lose against the 0 of a fresh
// batch. The call is logged as "point:first".
int32_t store(int32_t first, Nachweisdaten*, int32_t point, const double* src, double* dst, ExtrInfoCell*,
              ExtrInfoGrid*)
{
    g_store.push_back(std::to_string(point) + ":" + std::to_string(first));
    if (!first || src[0] > dst[0]) dst[0] = src[0];
    return 0x100;
}
std::vector<std::string> g_combine;
// Leaves the row as it is and only logs it as "point:value". std::to_string writes six decimals,
// hence texts like "0:14.000000" in the expectations.
int32_t combine_row(Nachweisdaten*, int32_t point, int32_t*, double* row)
{
    g_combine.push_back(std::to_string(point) + ":" + std::to_string(row[0]));
    return 0x10;
}

// Group type: the data is a PtrArr of collectives, flags as set.
int32_t g_group_flags = 0x10000001;
int32_t type_count(Lastkollektivgruppe* g, const ParameterTyp*) { return static_cast<PtrArr*>(g->type_data)->count; }
Lastkollektiv* type_item(Lastkollektivgruppe* g, int32_t i, const ParameterTyp*)
{
    return static_cast<Lastkollektiv*>(PtrArr_Get(static_cast<PtrArr*>(g->type_data), i));
}
int32_t type_flags(Lastkollektivgruppe*, const ParameterTyp*) { return g_group_flags; }
// The group's data owns its collectives, so they are freed one by one before the list that holds
// their pointers.
void type_free(void* data, const ParameterTyp*)
{
    PtrArr* list = static_cast<PtrArr*>(data);
    for (int i = 0; i < list->count; ++i) Free_Lastkollektiv(static_cast<Lastkollektiv*>(list->items[i]));
    PtrArr_Delete(list);
}
void* type_create(void*) { return PtrArr_New(0); }
// The leading 3 is the type number that make_group passes on creation. The entries left null are
// ones these tests do without.
const ParameterTyp kType = {3, type_create, type_free, nullptr, nullptr, nullptr, type_count, type_item, type_flags,
                            nullptr};
// Answers with kType for every number, so the lookup itself cannot fail in these tests.
const ParameterTyp* lookup(int32_t) { return &kType; }
const NachweistypTabelle kTable = {nullptr, nullptr, lookup};

// Common ground of the tests: one group with one check over three points, two load-case values and
// one check value per point, every hook logging. TearDown compares the count of live blocks with
// the one taken in SetUp, so a test has to free each batch and result it creates. An ASSERT that
// leaves a test early skips those calls and can report leftover blocks as well.
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_engine_state();
        // The prefix needs the closing slash, because file names are appended to it directly. The
        // pointwise way then writes temp.xtr into this test's own folder.
        Set_Project_Prefix((job.dir + "/").c_str());
        g_log.clear();
        g_fail.clear();
        g_store.clear();
        g_combine.clear();
        g_group_flags = 0x10000001;
        // Taken after the reset and before the first allocation of the fixture, so that everything
        // created below counts as left behind unless TearDown frees it.
        live = MemFail_Live();
        model = new GabModel;
        // The number of rows comes before set(), which repeats the row once per point, and before
        // CheckFixture, which copies it as the record's point count.
        values.rows = 3;
        values.cols = 2;
        values.set(1, {10, 1});
        values.set(2, {4, 2});
        values.set(3, {-2, 3});
        fix = new CheckFixture(&values, 2, 1);
        CheckHooks& h = fix->hooks;
        // The null entry is the one hook without a logging function. Assigning the whole struct
        // also clears the user pointer.
        h = {Init_Nachweis, Init_Extremierung, Exit_Extremierung, Init_Lastkollektiv, Exit_Lastkollektiv,
             Init_Gruppe,   Init_GruppeLk,     Exit_GruppeLk,     Exit_Gruppe,        Exit_Nachweis,
             nullptr,       Init_Total,        Exit_Total};
        // descriptor.calc stays null here, which selects the item-by-item way. A test switches to
        // the pointwise way by setting it.
        fix->descriptor.calc_extremierung = calc_ex;
        fix->descriptor.calc_lastkollektiv = calc_lk;
        group = New_Nachweisgruppe();
        Add_Nachweis(group, fix->check);
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        lines = testing::internal::GetCapturedStderr();
        // The check belongs to CheckFixture, whose destructor frees it. It has to leave the group
        // first, or group and fixture would both lay claim to it.
        Remove_Nachweis(group, 0);
        Free_Nachweisgruppe(group);
        // The fixture goes before the model, since the lines of its check point to actions and
        // load cases that the model owns.
        delete fix;
        delete model;
        Reset_Checkmodel_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    std::string stderr_lines()
    {
        // Reading ends the capture, so a new one starts at once: TearDown reads the capture again
        // and needs one running. Each call therefore returns only what was written since the last
        // one.
        lines = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        return lines;
    }
    Lastkollektivgruppe* make_group(int number)
    {
        // The type table is active only while the group is created. The calculations run later
        // without it, so the group has to manage with what it picked up here.
        Set_Nachweistyp_Tabelle_Aktiv(&kTable);
        Lastkollektivgruppe* g = Create_Lastkollektivgruppe(fix->check, 0, number, number, "LG", 3, nullptr);
        Set_Nachweistyp_Tabelle_Aktiv(nullptr);
        return g;
    }
    // Appends a collective with one load case at factor 1.0 to the group's list. The list takes
    // ownership and type_free releases the collective, so tests must not free it.
    Lastkollektiv* add_group_lk(Lastkollektivgruppe* g, int number, Lastfall* lc)
    {
        Lastkollektiv* k = New_Lastkollektiv(2, number, number, "gen");
        Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, lc, 1.0, 1.0);
        PtrArr* list = static_cast<PtrArr*>(g->type_data);
        PtrArr_Insert(list, list->count, k);
        return k;
    }
    Extremierung* gab_extremierung()
    {
        Extremierung* e = Create_Extremierung(fix->check, 2, 1, 1, "Ex1");
        model->add_gab_lines(e);
        return e;
    }

    JobDir job;
    long live = 0;
    GabModel* model = nullptr;
    LoadValues values;
    CheckFixture* fix = nullptr;
    Nachweisgruppe* group = nullptr;
    std::string lines;
};

TEST_F(Engine, HookOrderOfAllItemKinds)
{
    // With sub-extremizations the outer one logs only the Total pair, and each part logs its own
    // Init and Exit between the two: Total1, Ex11, Ex12, Total1.
    Extremierung* e = Create_Extremierung(fix->check, 2, 1, 1, "Ex1");
    Extremierung* s1 = New_Extremierung(2, 11, 1, "s1");
    Add_Extremierung_Zeile(s1, ZEILE_LASTFALL, model->lf1, 1.0, 1.0, 1.0, 1.0);
    Extremierung* s2 = New_Extremierung(2, 12, 2, "s2");
    Add_Extremierung_Zeile(s2, ZEILE_LASTFALL, model->lf2, 1.0, 1.0, 1.0, 1.0);
    Add_Unterextremierung(e, s1);
    Add_Unterextremierung(e, s2);
    Lastkollektiv* k = Create_Lastkollektiv(fix->check, 2, 5, 1, "LK5");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, model->lf3, 1.0, 1.0);
    Lastkollektivgruppe* g = make_group(7);
    add_group_lk(g, 71, model->lf1);
    add_group_lk(g, 72, model->lf2);
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    fix->descriptor.store = store;

    ASSERT_EQ(1, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>({"Init_Nachweis", "Init_Total1", "Init_Ex11", "Exit_Ex11", "Init_Ex12",
                                        "Exit_Ex12", "Exit_Total1", "Init_Lk5", "Exit_Lk5", "Init_Gr7", "Init_GrLk71",
                                        "Exit_GrLk71", "Init_GrLk72", "Exit_GrLk72", "Exit_Gr7", "Exit_Nachweis"}),
              g_log);
    EXPECT_EQ(6u, g_store.size());  // per point the minimum and the maximum row
    EXPECT_EQ(1, batch->filled);
    // largest check value: 2 x 10 (load case 1)
    EXPECT_EQ(20, batch->values[0]);
    Free_NachweisGruppe_Result(batch);
}

TEST_F(Engine, CheckWithoutItemsStoresNothing)
{
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    fix->descriptor.store = store;
    ASSERT_EQ(1, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>({"Init_Nachweis", "Exit_Nachweis(null)"}), g_log);
    EXPECT_EQ(0, batch->filled);
    EXPECT_TRUE(g_store.empty());
    Free_NachweisGruppe_Result(batch);
}

TEST_F(Engine, FailingCollectiveKeepsTheGroupAndStopsTheList)
{
    Lastkollektiv* k = Create_Lastkollektiv(fix->check, 2, 5, 1, "LK5");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, model->lf3, 1.0, 1.0);
    // LoadValues::get answers 0 for a number it does not hold, which makes collective 5 fail while
    // load case 1 of the group still delivers.
    values.values.erase(3);  // its only load case delivers nothing
    Lastkollektivgruppe* g = make_group(7);
    add_group_lk(g, 71, model->lf1);
    CheckFixture second(&values, 2, 1);
    // The second check gets the same logging hooks, so a run of it would add entries to g_log and
    // break the comparison.
    second.hooks = fix->hooks;
    Add_Nachweis(group, second.check);
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    fix->descriptor.store = store;

    EXPECT_EQ(0, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
    // Taken out before `second` leaves its scope, because its destructor frees the check and the
    // group would keep a dangling pointer.
    Remove_Nachweis(group, 1);
    EXPECT_EQ(std::vector<std::string>({"Init_Nachweis", "Init_Lk5", "Exit_Lk5(leer)", "Init_Gr7", "Init_GrLk71",
                                        "Exit_GrLk71", "Exit_Gr7", "Exit_Nachweis"}),
              g_log);  // the second check is not run
    EXPECT_EQ(1, batch->filled);
    EXPECT_EQ(20, batch->values[2]);  // the group's collective was stored
    // Each level adds its line on the way out, from the collective through the check to the group
    // run, so the order of the lines shows the path of the failure.
    EXPECT_EQ("Calc_Lastkollektiv_Nachweis_Result: Nachweis 1, Lastkollektiv 5\n"
              "_Calc_Nachweis_Result_0: Nachweis 1\n"
              "Calc_Nachweis_Result: Nachweis 1\n",
              stderr_lines());
    Free_NachweisGruppe_Result(batch);
}

int reject_all(Nachweis*, void*) { return 0; }

TEST_F(Engine, FilterSkipsAndNullBatchStoresNothing)
{
    gab_extremierung();
    // A filter answering 0 skips the check before any hook runs. Skipping is no failure, so the
    // run still answers 1.
    EXPECT_EQ(1, Calc_Nachweis_Result(group, nullptr, -1, reject_all, nullptr));
    EXPECT_TRUE(g_log.empty());
    fix->descriptor.store = store;
    // Without a batch the check is calculated in full, up to Exit_Nachweis, and only the store
    // handler is left out.
    EXPECT_EQ(1, Calc_Nachweis_Result(group, nullptr, -1, nullptr, nullptr));
    EXPECT_EQ("Exit_Nachweis", g_log.back());
    EXPECT_TRUE(g_store.empty());
    EXPECT_EQ(0, Calc_Nachweis_Result(nullptr, nullptr, -1, nullptr, nullptr));
}

TEST_F(Engine, FailingInitStoresNothing)
{
    gab_extremierung();
    g_fail.insert("Init_Nachweis");
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    // Called below the group level, so only the hook's own line reaches stderr. After the failed
    // Init no further hook runs, not even Exit_Nachweis.
    EXPECT_EQ(0, _Calc_Nachweis_Result(fix->check, batch, -1));
    EXPECT_EQ(std::vector<std::string>({"Init_Nachweis"}), g_log);
    EXPECT_EQ(0, batch->filled);
    EXPECT_EQ("Init_Nachweis: Nachweis 1\n", stderr_lines());
    Free_NachweisGruppe_Result(batch);
}

// The G/A/B extremization at three points, point 1 not applying.
struct GabOutcome {
    std::vector<double> lf_max, lf_min, nw_max, nw_min;
    // Holds six entries after run_gab: 0 to 2 are the flags of the check result, 3 to 5 those of
    // the batch.
    std::vector<int32_t> flags;
    std::vector<std::string> store, combine;
};

// Copies the first load value's and the check value's extremes while the result is at hand. Rows
// are found by stride and the extremes by their offsets, so the code does not depend on how a row
// is laid out.
int Capture_Exit(Nachweisdaten*, Nachweis*, NachweisResult* r, void* user, int32_t)
{
    GabOutcome* o = static_cast<GabOutcome*>(user);
    for (int32_t i = 0; r && i < r->n_pnt; ++i) {
        const double* row = r->lf.values + i * r->lf.stride;
        o->lf_max.push_back(row[r->lf.max_offset]);
        o->lf_min.push_back(row[r->lf.min_offset]);
        const double* c = r->nw.values + i * r->nw.stride;
        o->nw_max.push_back(c[r->nw.max_offset]);
        o->nw_min.push_back(c[r->nw.min_offset]);
        o->flags.push_back(r->flags[i]);
    }
    return 1;
}

// Runs the check once in the chosen way and returns what the hook, the handlers and the batch saw.
// It replaces hooks, handlers and check data, so nothing from an earlier run carries over.
GabOutcome run_gab(CheckFixture* fix, Nachweisgruppe* group, bool pointwise)
{
    GabOutcome o;
    fix->hooks = {};
    fix->hooks.Exit_Nachweis = Capture_Exit;
    fix->hooks.user = &o;
    fix->descriptor.calc = pointwise ? calc_point : nullptr;
    fix->descriptor.store = store;
    fix->descriptor.combine_row = combine_row;
    // Points 0 and 2 lie on member 0, point 1 on member 1. Only member 0 is marked as applying,
    // which leaves point 1 without check values.
    fix->set_members({0, 1, 0}, 2, {0});
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    batch->flags[1] = 0;
    g_store.clear();
    g_combine.clear();
    EXPECT_EQ(1, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
    o.store = g_store;
    o.combine = g_combine;
    for (int i = 0; i < 3; ++i) o.flags.push_back(batch->flags[i]);
    Free_NachweisGruppe_Result(batch);
    return o;
}

TEST_F(Engine, GabExtremizationBothWays)
{
    gab_extremierung();
    for (bool pointwise : {false, true}) {
        // Hand values for the first load value: the maximum is 1.35 x 10 + 1.5 x 4 = 19.5, leaving
        // out B because -2 would lower it. The minimum is 1.0 x 10 + 1.5 x -2 = 7.0, leaving out
        // A. Doubled, they give 39 and 14.
        GabOutcome o = run_gab(fix, group, pointwise);
        ASSERT_EQ(3u, o.lf_max.size()) << pointwise;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(19.5, o.lf_max[i], 1e-12) << pointwise << " point " << i;
            EXPECT_NEAR(7.0, o.lf_min[i], 1e-12) << pointwise << " point " << i;
        }
        EXPECT_NEAR(39.0, o.nw_max[0], 1e-12) << pointwise;
        EXPECT_NEAR(14.0, o.nw_min[0], 1e-12) << pointwise;
        EXPECT_NEAR(39.0, o.nw_max[2], 1e-12) << pointwise;
        EXPECT_EQ(0, o.nw_max[1]) << pointwise;  // not applying: no check values
        EXPECT_EQ(0, o.nw_min[1]) << pointwise;
        EXPECT_EQ(0x10 | 1, o.flags[0]) << pointwise;  // check flags and combine_row
        EXPECT_EQ(0, o.flags[1]) << pointwise;
        // combine_row: 2 x n_nw rows per applying point, minima first; the
        // check result's combination runs after the extremization's own
        EXPECT_EQ(std::vector<std::string>({"0:14.000000", "0:39.000000", "2:14.000000", "2:39.000000",
                                            "0:14.000000", "0:39.000000", "2:14.000000", "2:39.000000"}),
                  o.combine)
            << pointwise;
        // store: first = 0 once per applying point of the fresh batch
        EXPECT_EQ(std::vector<std::string>({"0:0", "0:1", "2:0", "2:1"}), o.store) << pointwise;
        // the batch: store flags where the point applies, the check's flags
        // or-ed in everywhere
        EXPECT_EQ(0x100 | 0x10 | 1, o.flags[3 + 0]) << pointwise;
        EXPECT_EQ(0, o.flags[3 + 1]) << pointwise;
    }
    EXPECT_NE("<missing>", job.read("temp.xtr"));  // the scratch file stays
}

TEST_F(Engine, PointwiseScratchRecordsThatDoNotFit)
{
    gab_extremierung();
    fix->descriptor.calc = calc_point;
    NachweisNodeData node{};
    ASSERT_EQ(1, Fill_Nachweis_Node_Data(fix->check, &node));
    EXPECT_EQ(4, node.n_items);
    // Each of the 4 items has 2 load-case values and 1 check value, 12 numbers in all. Filling
    // them with their own index makes a shifted read visible.
    EXPECT_EQ(4 * 3, node.n_values);
    for (int k = 0; k < node.n_values; ++k) node.buffer[k] = k;
    node.point = 2;

    FILE* f = std::tmpfile();
    ASSERT_EQ(1, Write_Nachweis_Node_Data(f, &node));
    std::rewind(f);
    NachweisNodeData back{};
    // The reading side is laid out for the check first, since a record is read into buffers that
    // must already have the right size.
    ASSERT_EQ(1, Fill_Nachweis_Node_Data(fix->check, &back));
    ASSERT_EQ(1, Read_Nachweis_Node_Data(f, &back));
    EXPECT_EQ(2, back.point);
    EXPECT_EQ(11, back.buffer[11]);
    EXPECT_EQ(0, Read_Nachweis_Node_Data(f, &back));  // end of the file
    std::fclose(f);

    // a truncated record
    f = std::tmpfile();
    Write_Nachweis_Node_Data(f, &node);
    // The first file only serves to measure a whole record. The second is cut 5 bytes short, so
    // the record starts properly but ends too early.
    const long size = std::ftell(f);
    std::fclose(f);
    f = std::tmpfile();
    Write_Nachweis_Node_Data(f, &node);
    // Flushed before cutting, because bytes still in the stdio buffer would be written by the
    // rewind and make the record whole again.
    std::fflush(f);
    ASSERT_EQ(0, ftruncate(fileno(f), size - 5));
    std::rewind(f);
    EXPECT_EQ(0, Read_Nachweis_Node_Data(f, &back));
    std::fclose(f);

    // a record of another check with the same layout
    CheckFixture other(&values, 2, 1);
    Extremierung* e2 = Create_Extremierung(other.check, 2, 1, 1, "Ex");
    model->add_gab_lines(e2);
    // The id is all that sets this check apart from the first, and it is changed before Fill so
    // that the record carries it. The sizes match, so reading must fail on the id.
    other.check->header.id = 2;
    NachweisNodeData foreign{};
    ASSERT_EQ(1, Fill_Nachweis_Node_Data(other.check, &foreign));
    f = std::tmpfile();
    Write_Nachweis_Node_Data(f, &foreign);
    std::rewind(f);
    EXPECT_EQ(0, Read_Nachweis_Node_Data(f, &back));
    std::fclose(f);
    Free_Nachweis_Node_Data(&foreign);
    Free_Nachweis_Node_Data(&node);
    Free_Nachweis_Node_Data(&back);
}

// A calc handler that spoils the scratch file while phase 1 writes it.
int calc_spoil(Nachweisdaten* d, int32_t p, NachweisNodeData* node)
{
    calc_point(d, p, node);
    // Only the last of the three points is spoiled, after its values are calculated, so the
    // failure arises when the record is read back and not in the calculation.
    if (p == 2) node->n_flags = 0;  // this record is written too short
    return 1;
}

TEST_F(Engine, PointwiseCheckFailsOnAForeignRecord)
{
    gab_extremierung();
    fix->descriptor.calc = calc_spoil;
    NachweisResult* result = nullptr;
    // A failed run still hands back the result formed so far, and the caller has to free it.
    EXPECT_EQ(0, Calc_Nachweis_Punktweise(fix->check, &result, -1));
    ASSERT_NE(nullptr, result);
    EXPECT_EQ("Read_Nachweis_Node_Data: Nachweis 1\n", stderr_lines());
    Free_Nachweis_Result(result);
}

// Phase 2 takes each item's part of the scratch records and nothing else: with
// an extremization, ten collectives and a group of two collectives the bytes
// read back stay within the bytes written (reading the whole file once per
// item would read it twelve times).
TEST_F(Engine, PointwiseReadsTheScratchFileAboutOnce)
{
    gab_extremierung();
    for (int n = 0; n < 10; ++n) {
        Lastkollektiv* k = Create_Lastkollektiv(fix->check, 2, 20 + n, 1, "LK");
        Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, n % 2 ? model->lf1 : model->lf2, 1.0 + n, 1.0);
    }
    Lastkollektivgruppe* g = make_group(7);
    add_group_lk(g, 71, model->lf1);
    add_group_lk(g, 72, model->lf2);
    fix->descriptor.calc = calc_point;
    // The counters keep running across calculations, so the test works with differences between
    // two snapshots.
    const NodeDataScratchStats before = Get_Node_Data_Scratch_Stats();
    NachweisResult* result = nullptr;
    EXPECT_EQ(1, Calc_Nachweis_Punktweise(fix->check, &result, -1));
    const NodeDataScratchStats after = Get_Node_Data_Scratch_Stats();
    const int64_t written = after.bytes_written - before.bytes_written;
    EXPECT_EQ(3, after.records_written - before.records_written);  // one record per point
    EXPECT_GT(written, 0);
    EXPECT_LE(after.bytes_read - before.bytes_read, written);
    // The lower bound matters too: a run that read nothing back would meet the upper limit without
    // proving anything.
    EXPECT_GT(after.bytes_read - before.bytes_read, 0);
    Free_Nachweis_Result(result);
}

TEST_F(Engine, CheckWithoutItemsPointwiseHandsBackAnUnfilledResult)
{
    fix->descriptor.calc = calc_point;
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
    fix->descriptor.store = store;
    EXPECT_EQ(1, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>({"Init_Nachweis", "Exit_Nachweis"}), g_log);
    EXPECT_EQ(0, batch->filled);
    // An empty text means the file was created and holds no record; a file never created would
    // read as "<missing>".
    EXPECT_EQ("", job.read("temp.xtr"));
    Free_NachweisGruppe_Result(batch);
}

// ---- Walks and situation tests ----------------------------------------------

std::vector<std::string> g_walk;
// push_back returns nothing, so the comma operator supplies the answer: 1 to go on. Only w_end
// answers 0.
int w_begin(Nachweisgruppe*, Nachweis* c, void*) { return g_walk.push_back(id("N", c)), 1; }
int w_ex(Nachweisgruppe*, Nachweis*, Extremierung* e, void*) { return g_walk.push_back(id("E", e)), 1; }
int w_lk(Nachweisgruppe*, Nachweis*, Lastkollektiv* k, void*) { return g_walk.push_back(id("L", k)), 1; }
int w_gb(Nachweisgruppe*, Nachweis*, Lastkollektivgruppe* g, void*) { return g_walk.push_back(id("G", g)), 1; }
int w_glk(Nachweisgruppe*, Nachweis*, Lastkollektivgruppe*, Lastkollektiv* k, void*)
{
    return g_walk.push_back(id("GL", k)), 1;
}
int w_ge(Nachweisgruppe*, Nachweis*, Lastkollektivgruppe* g, void*) { return g_walk.push_back(id("/G", g)), 1; }
int w_end(Nachweisgruppe*, Nachweis* c, void*) { return g_walk.push_back(id("/N", c)), 0; }

TEST_F(Engine, WalkVisitsEveryItemAndTheEndDecides)
{
    g_walk.clear();
    gab_extremierung();
    Create_Lastkollektiv(fix->check, 2, 5, 1, "LK5");
    Lastkollektivgruppe* g = make_group(7);
    add_group_lk(g, 71, model->lf1);
    NachweisVisitor v = {w_begin, w_ex, w_lk, w_gb, w_glk, w_ge, w_end, nullptr};
    // The 0 comes from w_end, although every visit before it answered 1. The log is compared
    // before the next walk adds to it.
    EXPECT_EQ(0, Walk_Nachweise(group, &v, nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>({"N1", "E1", "L5", "G7", "GL71", "/G7", "/N1"}), g_walk);
    v.end_check = nullptr;
    // Without an end_check the walk over a check answers 0 as well, while a group with no checks
    // answers 1.
    EXPECT_EQ(0, Walk_Nachweis(group, fix->check, &v));
    Nachweisgruppe* empty = New_Nachweisgruppe();
    EXPECT_EQ(1, Walk_Nachweise(empty, &v, nullptr, nullptr));
    Free_Nachweisgruppe(empty);

    // Both situation bits are set, so both tests must answer 1. Created after the walks, this
    // collective does not disturb their log.
    Lastkollektiv* k = Create_Lastkollektiv(fix->check, 0x100000 | 0x200000, 6, 2, "LK6");
    NodeDataItem item{};
    EXPECT_EQ(0, Is_Aussergewoehnliche_Situation(&item));
    item.object = k;
    EXPECT_EQ(1, Is_Aussergewoehnliche_Situation(&item));
    EXPECT_EQ(1, Is_Erdbeben_Situation(&item));
    item.object = Get_Extremierung(fix->check, 0);
    EXPECT_EQ(0, Is_Erdbeben_Situation(&item));
}

}  // namespace

namespace {

std::vector<double> g_maxima;
int Keep_Maxima(Nachweisdaten*, Nachweis*, NachweisResult* r, void*, int32_t)
{
    for (int32_t i = 0; r && i < r->n_pnt; ++i) g_maxima.push_back(r->lf.values[i * r->lf.stride + r->lf.max_offset]);
    return 1;
}

TEST_F(Engine, ManyPointsGiveEachPointItsOwnExtremes)
{
    // More points than one slice of the extremization step: point p has
    // 10 + p in load case 1, so its maximum is 1.35 (10 + p) + 1.5 * 4.
    const int32_t n = 300;
    // rows changes before set() is called for load cases 2 and 3, so they get 300 rows too. The
    // record copied the old count of 3 when it was built and is updated separately below.
    values.rows = n;
    std::vector<double>& lf1 = values.values[1];
    lf1.clear();
    for (int32_t p = 0; p < n; ++p) lf1.insert(lf1.end(), {10.0 + p, 1.0});
    values.set(2, {4, 2});
    values.set(3, {-2, 3});
    fix->record.n_pnt = n;
    fix->hooks = {};
    fix->hooks.Exit_Nachweis = Keep_Maxima;
    g_maxima.clear();
    gab_extremierung();
    ASSERT_EQ(1, Calc_Nachweis_Result(group, nullptr, -1, nullptr, nullptr));
    ASSERT_EQ(size_t(n), g_maxima.size());
    // Neighbouring maxima differ by 1.35, far above the tolerance, so a point that got another's
    // value is noticed. Point 0 gives 19.5 and point 299 gives 1.35 x 309 + 6 = 423.15.
    for (int32_t p = 0; p < n; ++p) EXPECT_NEAR(1.35 * (10 + p) + 6.0, g_maxima[p], 1e-9) << p;
}

}  // namespace

namespace {

std::vector<std::string> g_texts;
// A negative return of the formatter becomes "<error>", which is also what a missing cell gives
// when provenance is switched off.
std::string cell_text(const ExtrInfoCell* c)
{
    char b[300];
    return Format_Extrinfo_Text(b, sizeof b, c, 0, nullptr) >= 0 ? std::string(b) : "<error>";
}
// Stores the maximum's text first and the minimum's second, then copies all load values and the
// first two check values to the user vector, so that two runs can be compared after their results
// are gone.
int Texts_Exit(Nachweisdaten*, Nachweis*, NachweisResult* r, void* user, int32_t)
{
    g_texts.clear();
    g_texts.push_back(cell_text(Get_Extrinfo_Cell(r->lf_grid, 0, 0, 1)));
    g_texts.push_back(cell_text(Get_Extrinfo_Cell(r->lf_grid, 0, 0, 0)));
    auto* numbers = static_cast<std::vector<double>*>(user);
    numbers->assign(r->data, r->data + r->n_pnt * r->lf.stride);
    numbers->insert(numbers->end(), r->nw.values, r->nw.values + 2);
    return 1;
}
// Copies the provenance without comparing values, so the row stored last decides. The maximum row
// follows the minimum row, so the text belongs to the value that store keeps.
int32_t store_copy(int32_t first, Nachweisdaten* d, int32_t i, const double* src, double* dst, ExtrInfoCell* cell,
                   ExtrInfoGrid* grid)
{
    if (cell && grid) Copy_Extrinfo_Nachweis(cell, grid, i, 0);
    return store(first, d, i, src, dst, cell, grid);
}

TEST_F(Engine, GabProvenanceTextsAndSameNumbers)
{
    gab_extremierung();
    for (bool pointwise : {false, true}) {
        fix->hooks = {};
        fix->hooks.Exit_Nachweis = Texts_Exit;
        fix->descriptor.store = store_copy;
        fix->descriptor.calc = pointwise ? calc_point : nullptr;
        std::vector<double> off, on;
        fix->hooks.user = &off;
        Set_Extrinfo_Aktiv(0);
        ASSERT_EQ(1, Calc_Nachweis_Result(group, nullptr, -1, nullptr, nullptr));
        EXPECT_EQ("<error>", g_texts[0]);  // switch off: no grids at all

        // Switched on before the batch is created, because the batch gets its grid on creation.
        Set_Extrinfo_Aktiv(1);
        fix->hooks.user = &on;
        NachweisgruppeResult* batch = Create_NachweisGruppe_Result(3, 1);
        ASSERT_NE(nullptr, batch->grid);
        ASSERT_EQ(1, Calc_Nachweis_Result(group, batch, -1, nullptr, nullptr));
        // The texts mirror the hand calculation: 1.35 x 10 + 1.5 x 4 and 10 + 1.5 x -2. A factor
        // of 1 is not written, and an action that adds nothing is left out.
        EXPECT_EQ("Ex1:1.35*Lf1+1.5*Lf2", g_texts[0]) << pointwise;
        EXPECT_EQ("Ex1:Lf1+1.5*Lf3", g_texts[1]) << pointwise;
        ASSERT_EQ(off.size(), on.size());
        EXPECT_EQ(0, std::memcmp(off.data(), on.data(), off.size() * sizeof(double))) << pointwise;  // bit for bit
        EXPECT_EQ("Nw1:Ex1:1.35*Lf1+1.5*Lf2", cell_text(Get_Extrinfo_Zusatzzelle(batch->grid, 2, 0))) << pointwise;
        Free_NachweisGruppe_Result(batch);
    }
    // TearDown does not reset the provenance switch, so the test puts it back itself.
    Reset_Extrinfo_State();
}

}  // namespace

namespace {

int32_t g_seen_filled = -1;
// Adds step times row, so with a step of 2.0 the rows 0, 1 and 2 get 0, 2 and 4. The returned flag
// tells whether a check was being stored during the call.
int32_t row_fn(int32_t filled, int32_t row, double* values, ExtrInfoGrid*, void* user)
{
    g_seen_filled = filled;
    values[0] += *static_cast<double*>(user) * row;
    return Get_Nachweis_Store_Check() ? 0x40 : 0x20;
}
// Copies one value and joins the flags of both rows with 0x80, so the target shows which rows were
// handed over.
int32_t block_fn(int32_t sf, int32_t tf, int32_t, int32_t, double* source, double* target, ExtrInfoGrid*,
                 ExtrInfoGrid*)
{
    target[0] = source[0];
    return sf | tf | 0x80;
}

TEST_F(Engine, BatchResultsAppliedAndCopiedInBlocks)
{
    NachweisgruppeResult* a = Create_NachweisGruppe_Result(3, 1);
    double step = 2.0;
    ASSERT_EQ(1, Apply_NachweisGruppe_Result(a, row_fn, &step));
    // filled is set only after the last row; otherwise later rows would take the result for one
    // that already holds values.
    EXPECT_EQ(0, g_seen_filled);  // the last row still saw the fresh result
    EXPECT_EQ(1, a->filled);
    EXPECT_EQ(4.0, a->values[2]);
    EXPECT_EQ(0x20, a->flags[2]);  // no check is being stored meanwhile
    a->flags[0] = 1;

    NachweisgruppeResult* b = Create_NachweisGruppe_Result(4, 1);
    // Offset 2 puts rows 0 and 1 of a on rows 2 and 3 of b; row 2 of a would land on row 4, past
    // the end. So b's flags[2] is 1 | 0x80 and its values[3] is the 2.0 of a's row 1.
    ASSERT_EQ(1, Add_NachweisGruppe_Result_Block(a, b, 2, block_fn));  // rows 2 and 3 only
    EXPECT_EQ(1, b->filled);
    EXPECT_EQ(0x81, b->flags[2]);
    EXPECT_EQ(2.0, b->values[3]);
    EXPECT_EQ(0, b->flags[1]);
    EXPECT_EQ(0, Add_NachweisGruppe_Result_Block(a, b, -1, block_fn));
    NachweisgruppeResult* c = Create_NachweisGruppe_Result(2, 1);
    // The target has only 2 rows, so offset 2 starts past its end. That counts as success, but the
    // target stays unfilled; only the negative offset above is refused.
    ASSERT_EQ(1, Add_NachweisGruppe_Result_Block(a, c, 2, block_fn));  // no row handed
    EXPECT_EQ(0, c->filled);
    EXPECT_EQ(0, Apply_NachweisGruppe_Result(nullptr, row_fn, nullptr));
    Free_NachweisGruppe_Result(a);
    Free_NachweisGruppe_Result(b);
    Free_NachweisGruppe_Result(c);
}

}  // namespace
