// Tests of the evaluation of extremizations, collectives and groups against
// hand sums: the G/A/B extremization with each variable action leading (and
// with bit 0x10000 the passes of the leading action alone plus the pass
// without a leading action), exclusive load cases, load-case groups of code
// 30 and of other codes, sub-extremizations, collectives naming actions and
// load cases, and load-collective groups with and without their own slots.
#include <gtest/gtest.h>

#include <vector>

#include "base/memhelp.h"
#include "base/ptrarr.h"
#include "design/tests/enginefix.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

using namespace enginefix;

namespace {

// Gives each test a check, the G/A/B actions with load cases 1 to 3, and a value table that the
// engine reads through lastfall_getter. A test adds items to the check, evaluates them into a
// target and reads the envelope back through mx and mn. TearDown frees the check, the result block
// and the model, then requires the count of live blocks to be what SetUp recorded. A test that
// evaluates into a further target therefore has to free that block itself.
class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_engine_state();
        // Taken after the reset and before the model and the check exist, so the baseline holds
        // neither of them and both must be gone again in TearDown.
        live = MemFail_Live();
        model = new GabModel;
        values.rows = 2;
        values.cols = 2;
        // component 0 is the value of the hand calculation, component 1 a
        // companion that tells the combinations apart
        values.set(1, {10, 1});
        values.set(2, {4, 2});
        values.set(3, {-2, 3});
        check = New_Nachweis(NACHWEIS_HAT_EXTREMIERUNGEN, 1, 1, "N1", 0, nullptr);
        target = make_target();
    }
    void TearDown() override
    {
        // The check goes before the model because its lines were given pointers to the model's
        // actions and load cases.
        Free_Nachweis(check);
        // The pointer is still null when a test used only its own targets or when nothing was
        // evaluated into this one.
        if (target.block.values) Mem_Free("test", __LINE__, "block", target.block.values);
        delete model;
        Reset_Checkmodel_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    ExtremierungEvalTarget make_target()
    {
        ExtremierungEvalTarget t{};
        t.get_lastfall = lastfall_getter;
        t.user = &values;
        // Only the size is given here: one row per point and two components. Storage, stride and
        // offsets start at zero and are read back from the block after the evaluation.
        t.block = {nullptr, values.rows, 2, 0, 0, 0};
        return t;
    }
    Extremierung* extremierung(int32_t type = 2)
    {
        return Create_Extremierung(check, type, 1, 1, "Ex1");
    }
    // Row r holds a vector for each component i that was maximized, and j picks the component read
    // from it. With i == j this is the extreme itself, otherwise the companion from the same
    // combination: mx(0, 1, 0) reads max_offset + 2, which is component 0 where component 1 is
    // largest.
    double mx(int r, int i, int j) { return target.block.values[r * target.block.stride + target.block.max_offset + i * 2 + j]; }
    double mn(int r, int i, int j) { return target.block.values[r * target.block.stride + target.block.min_offset + i * 2 + j]; }

    long live = 0;
    LoadValues values;
    Nachweis* check = nullptr;
    GabModel* model = nullptr;
    ExtremierungEvalTarget target{};
};

TEST_F(Evaluation, EachVariableActionLeadsOnce)
{
    Extremierung* e = extremierung();
    model->add_gab_lines(e);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    ASSERT_EQ(1, target.filled);
    for (int r = 0; r < 2; ++r) {
        // pass A leading: max 1.35*10 + 1.5*4 = 19.5 (companion 1.35 + 3),
        //                 min 10 + 0.6*1.5*(-2) = 8.2
        // pass B leading: max 13.5 + 0.7*1.5*4 = 17.7, min 10 - 1.5*2 = 7.0
        //                 (companion 1 + 1.5*3)
        EXPECT_NEAR(19.5, mx(r, 0, 0), 1e-12);
        // B is missing from this companion because its component 0 is -2: the maximum takes its
        // factor 0, and that drops its component 1 as well. What remains is 1.35*1 + 1.5*2 = 4.35.
        EXPECT_NEAR(4.35, mx(r, 0, 1), 1e-12);
        EXPECT_NEAR(7.0, mn(r, 0, 0), 1e-12);
        EXPECT_NEAR(5.5, mn(r, 0, 1), 1e-12);
        // component 1: pass A 1.35 + 3 + 0.9*3 = 7.05, pass B 1.35 + 2.1 + 4.5
        // = 7.95 with component 0 at 13.5 + 4.2 - 3 = 14.7; the minimum 1 of
        // the permanent load alone stays from the first pass
        EXPECT_NEAR(7.95, mx(r, 1, 1), 1e-12);
        EXPECT_NEAR(14.7, mx(r, 1, 0), 1e-12);
        EXPECT_NEAR(1.0, mn(r, 1, 1), 1e-12);
        EXPECT_NEAR(10.0, mn(r, 1, 0), 1e-12);
    }
}

TEST_F(Evaluation, LeadingActionAloneAddsThePassWithoutLeader)
{
    Extremierung* e = extremierung(2 | NW_TYP_NUR_LEITEINWIRKUNG);
    model->add_gab_lines(e);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    // G+A: 19.5 / 10; G+B: 13.5 / 7.0; G+0.7A+0.6B: 17.7 / 8.2
    EXPECT_NEAR(19.5, mx(0, 0, 0), 1e-12);
    EXPECT_NEAR(7.0, mn(0, 0, 0), 1e-12);
    // component 1: G+A 1.35 + 3 = 4.35; G+B 1.35 + 4.5 = 5.85;
    // without leader 1.35 + 2.1 + 2.7 = 6.15 with component 0 = 13.5 + 4.2 - 1.8
    EXPECT_NEAR(6.15, mx(0, 1, 1), 1e-12);
    EXPECT_NEAR(15.9, mx(0, 1, 0), 1e-12);

    // Every pass on its own, by the step of the leading action.
    ExtremierungEvalTarget t = make_target();
    ASSERT_EQ(1, Eval_Extremierung_Leitend(e, &t, model->A));
    EXPECT_NEAR(19.5, t.block.values[t.block.max_offset], 1e-12);
    EXPECT_NEAR(10.0, t.block.values[t.block.min_offset], 1e-12);
    // The same target is used again without clearing. The maximum must fall from 19.5 to 17.7, so
    // a call has to start a new envelope and not merge into the block left by the previous one.
    ASSERT_EQ(1, Eval_Extremierung_Leitend(e, &t, nullptr));
    EXPECT_NEAR(17.7, t.block.values[t.block.max_offset], 1e-12);
    EXPECT_NEAR(8.2, t.block.values[t.block.min_offset], 1e-12);
    Mem_Free("test", __LINE__, "block", t.block.values);
}

TEST_F(Evaluation, EqualCoefficientsAddThePassWithoutLeader)
{
    Extremierung* e = extremierung();
    // The four numbers are factor1, factor2, the accompanying psi and the leading psi. A permanent
    // action does not lead, so the equal psi values of G do not matter here.
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, model->G, 1.0, 1.0, 1.0, 1.0);
    // A has unequal psi values and therefore leads once: 1.5*1.0*4 = 6 when leading, 1.5*0.5*4 = 3
    // when accompanying.
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, model->A, 0.0, 1.5, 0.5, 1.0);
    // Equal psi values on a variable action mean that B never leads, and they call for the
    // additional pass without a leader.
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, model->B, 0.0, 1.0, 1.0, 1.0);
    // A leads: 10 + 6 (B -2 to the minimum): max 16, min 8;
    // without leader: 10 + 0.75*4 = 13, min 8
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    EXPECT_NEAR(16.0, mx(0, 0, 0), 1e-12);
    EXPECT_NEAR(8.0, mn(0, 0, 0), 1e-12);

    // Only the pass without leader runs when no variable action has
    // unequal coefficients: B would add -2 only to the minimum.
    Extremierung* f = Create_Extremierung(check, 2, 2, 2, "Ex2");
    Add_Extremierung_Zeile(f, ZEILE_EINWIRKUNG, model->G, 1.0, 1.0, 1.0, 1.0);
    Add_Extremierung_Zeile(f, ZEILE_LASTFALL, model->lf3, 0.0, 1.0, 1.0, 1.0);
    ExtremierungEvalTarget t = make_target();
    ASSERT_EQ(1, Eval_Extremierung(f, &t));
    // The load case has the factors 0 and 1, so the maximum leaves it out (10 + 0*(-2) = 10) and
    // the minimum takes it in full (10 - 2 = 8).
    EXPECT_NEAR(10.0, t.block.values[t.block.max_offset], 1e-12);
    EXPECT_NEAR(8.0, t.block.values[t.block.min_offset], 1e-12);
    Mem_Free("test", __LINE__, "block", t.block.values);
}

TEST_F(Evaluation, ExclusiveLoadCasesAddOnlyTheirUnfavourableOne)
{
    Einwirkung* X = Create_Einwirkung(model->actions->actions, EINWIRKUNG_STAENDIG, 1, 0, 9, 9, "X", 0, nullptr);
    // Both load cases carry the same exclusive code 31, so exactly one of them acts. Adding both
    // would give 10 + 5 - 5 = 10 on either side instead of 15 and 5.
    Create_Lastfall(X, 31, 91, 91, "plus", 0, nullptr, nullptr);
    Create_Lastfall(X, 31, 92, 92, "minus", 0, nullptr, nullptr);
    values.set(91, {5, 0});
    values.set(92, {-5, 0});
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, model->G, 1.0, 1.0, 1.0, 1.0);
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, X, 1.0, 1.0, 1.0, 1.0);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    EXPECT_NEAR(15.0, mx(1, 0, 0), 1e-12);
    EXPECT_NEAR(5.0, mn(1, 0, 0), 1e-12);
}

// Borrowed pointers into the action tree; the groups hang on H and H on the model's actions, so
// nothing is freed through this struct.
struct GroupModel {
    Einwirkung* H;
    Lastfallgruppe *top, *s1, *s2;
};

// Builds one top group that holds a load case of its own (1) and two sub-groups with one load case
// each (3 and -4). Only the code of the top group varies, so the same tree shows both ways of
// combining the parts.
GroupModel add_groups(GabModel* m, LoadValues* v, int32_t code)
{
    GroupModel g{};
    g.H = Create_Einwirkung(m->actions->actions, EINWIRKUNG_STAENDIG, 1, 0, 8, 8, "H", 0, nullptr);
    g.top = Create_Lastfallgruppe(g.H, code, 0, 1, 1, "top", 0, nullptr, nullptr);
    g.s1 = Create_Lastfallgruppe(g.H, 1000, 0, 2, 2, "s1", 0, nullptr, g.top);
    g.s2 = Create_Lastfallgruppe(g.H, 1000, 0, 3, 3, "s2", 0, nullptr, g.top);
    // The first argument names the action and the last one the group in which the load case
    // stands; null there would make it a free load case of H.
    Create_Lastfall(g.H, 1, 80, 80, "in top", 0, nullptr, g.top);
    Create_Lastfall(g.H, 1, 81, 81, "in s1", 0, nullptr, g.s1);
    Create_Lastfall(g.H, 1, 82, 82, "in s2", 0, nullptr, g.s2);
    v->set(80, {1, 0});
    v->set(81, {3, 0});
    v->set(82, {-4, 0});
    return g;
}

TEST_F(Evaluation, GroupOfCode30IsTheEnvelopeOfItsParts)
{
    GroupModel g = add_groups(model, &values, 30);
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, g.H, 1.0, 1.0, 1.0, 1.0);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    // The parts 1, 3 and -4 are alternatives, so the extremes are the largest and the smallest of
    // them; their sum would be 0.
    EXPECT_NEAR(3.0, mx(0, 0, 0), 1e-12);
    EXPECT_NEAR(-4.0, mn(0, 0, 0), 1e-12);
}

TEST_F(Evaluation, GroupOfOtherCodeIsTheSumOfItsParts)
{
    GroupModel g = add_groups(model, &values, 1);
    Extremierung* e = extremierung();
    // The factors must differ for this test: with 1.0 for both, the parts would add up to 1 + 3 -
    // 4 = 0 for the maximum and the minimum alike.
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, g.H, 1.0, 1.35, 1.0, 1.0);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    // each part with the factor of its sign: 1.35 (1 + 3) - 4 = 1.4 and
    // 1 + 3 - 1.35*4 = -1.4
    EXPECT_NEAR(1.4, mx(0, 0, 0), 1e-12);
    EXPECT_NEAR(-1.4, mn(0, 0, 0), 1e-12);
}

TEST_F(Evaluation, LoadCaseOfAGroupCountsOnlyInsideTheGroup)
{
    Einwirkung* H = Create_Einwirkung(model->actions->actions, EINWIRKUNG_STAENDIG, 1, 0, 8, 8, "H", 0, nullptr);
    Lastfallgruppe* q = Create_Lastfallgruppe(H, 1, 0, 1, 1, "q", 0, nullptr, nullptr);
    Create_Lastfall(H, 1, 70, 70, "free", 0, nullptr, nullptr);
    Lastfall* in = Create_Lastfall(H, 1, 71, 71, "in q", 0, nullptr, q);
    values.set(70, {2, 0});
    values.set(71, {5, 0});
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, H, 1.0, 1.0, 1.0, 1.0);
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, in, 1.0, 1.0, 1.0, 1.0);
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    // 2 + 5 from the action, + 5 from the line of the load case, both only
    // within the evaluation of the group
    EXPECT_NEAR(12.0, mx(0, 0, 0), 1e-12);

    ExtremierungEvalTarget t = make_target();
    // The direct evaluation with two null arguments yields only the free load case 70, hence 2.
    // Both contributions of load case 71 are absent, although one of the lines names it
    // explicitly.
    ASSERT_EQ(1, Eval_Extremierung_Direkt(e, &t, nullptr, nullptr));
    EXPECT_NEAR(2.0, t.block.values[t.block.max_offset], 1e-12);
    Mem_Free("test", __LINE__, "block", t.block.values);
}

TEST_F(Evaluation, SubExtremizationsAreAlternativesAndOwnLinesTakeNoPart)
{
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, model->G, 1.0, 1.0, 1.0, 1.0);  // ignored
    Extremierung* s1 = New_Extremierung(2, 1, 1, "s1");
    Add_Extremierung_Zeile(s1, ZEILE_LASTFALL, model->lf2, 1.0, 1.0, 1.0, 1.0);
    Extremierung* s2 = New_Extremierung(2, 2, 2, "s2");
    Add_Extremierung_Zeile(s2, ZEILE_LASTFALL, model->lf3, 1.0, 1.0, 1.0, 1.0);
    // The sub-extremizations are created detached; once added they belong to the parent, and the
    // test does not free them itself.
    ASSERT_EQ(1, Add_Unterextremierung(e, s1));
    ASSERT_EQ(1, Add_Unterextremierung(e, s2));
    ASSERT_EQ(1, Eval_Extremierung(e, &target));
    // The envelope runs over s1 with (4, 2) and s2 with (-2, 3). They are not added, which would
    // give 2, and the line of G would have shifted the values by 10.
    EXPECT_NEAR(4.0, mx(0, 0, 0), 1e-12);
    EXPECT_NEAR(-2.0, mn(0, 0, 0), 1e-12);
    EXPECT_NEAR(3.0, mx(0, 1, 1), 1e-12);
}

TEST_F(Evaluation, NothingContributedLeavesTheTargetUnfilled)
{
    values.values.erase(2);
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, model->lf2, 1.0, 1.0, 1.0, 1.0);
    // Having no values to add is no failure: the call returns 1 and only filled stays 0. A caller
    // has to check both before it reads the block. Null arguments below return 0 instead.
    EXPECT_EQ(1, Eval_Extremierung(e, &target));
    EXPECT_EQ(0, target.filled);
    EXPECT_EQ(0, Eval_Extremierung(nullptr, &target));
    EXPECT_EQ(0, Eval_Extremierung(e, nullptr));
}

TEST_F(Evaluation, FailedAllocationFailsTheEvaluationAndLeavesNothing)
{
    Extremierung* e = extremierung();
    model->add_gab_lines(e);
    // Each round lets a later allocation fail. Only the first must make the evaluation return 0;
    // for 2 and 3 the result is left open, and the block count in TearDown still has to match.
    for (int k = 1; k <= 3; ++k) {
        ExtremierungEvalTarget t = make_target();
        MemFail_Arm(k);
        const int r = Eval_Extremierung(e, &t);
        // Switched off at once so that the armed failure cannot hit an allocation outside the
        // evaluation.
        MemFail_Arm(0);
        if (k == 1) {
            EXPECT_EQ(0, r);
        }
        // A target can hold a block even after a failure, so it is released whatever the call
        // returned.
        if (t.block.values) Mem_Free("test", __LINE__, "block", t.block.values);
    }
}

// ---- Collectives -----------------------------------------------------------

LastkollektivEvalTarget lk_target(LoadValues* v)
{
    // A collective is a single sum and not an envelope, so its block has no offsets for maximum
    // and minimum.
    LastkollektivEvalTarget t{};
    t.get_lastfall = lastfall_getter;
    t.user = v;
    t.block = {nullptr, v->rows, 2, 0};
    return t;
}

TEST_F(Evaluation, CollectiveSumsItsLoadCasesTimesBothFactors)
{
    // A second load case in A makes its line a real sum: 4 + 6 = 10 in component 0 and 2 + 1 = 3
    // in component 1.
    Create_Lastfall(model->A, 1, 4, 4, "LF4", 0, nullptr, nullptr);
    values.set(4, {6, 1});
    Lastkollektiv* k = Create_Lastkollektiv(check, 1, 1, 1, "LK1");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, model->lf1, 1.35, 1.0);
    Add_Lastkollektiv_Zeile(k, ZEILE_EINWIRKUNG, model->A, 1.5, 0.7);
    LastkollektivEvalTarget t = lk_target(&values);
    ASSERT_EQ(1, Eval_Lastkollektiv(k, &t));
    ASSERT_EQ(1, t.filled);
    for (int r = 0; r < 2; ++r) {
        // The line of A counts with 1.5*0.7 = 1.05, which gives 13.5 + 10.5 = 24 here and 1.35 +
        // 3.15 = 4.5 for the companion. The rows are two values wide, so point r starts at r * 2.
        EXPECT_NEAR(13.5 + 1.05 * 10, t.block.values[r * 2], 1e-12);
        EXPECT_NEAR(1.35 + 1.05 * 3, t.block.values[r * 2 + 1], 1e-12);
    }
    Mem_Free("test", __LINE__, "block", t.block.values);

    Lastkollektiv* empty = Create_Lastkollektiv(check, 1, 2, 2, "LK2");
    // The target is built anew because its old block has just been freed; a stale pointer or the
    // old filled value would spoil the next check.
    t = lk_target(&values);
    EXPECT_EQ(1, Eval_Lastkollektiv(empty, &t));
    EXPECT_EQ(0, t.filled);
}

// A batch without points: the getter answers success with a block of no
// rows and no values. That is a delivered block, so the items count as
// filled (with no rows) and a check does not fail for want of values.
int empty_batch_getter(Lastfall*, void*, ValueBlock* out)
{
    *out = {nullptr, 0, 0, 0};
    return 1;
}

TEST_F(Evaluation, EmptyBatchBlockCountsAsDelivered)
{
    Lastkollektiv* k = Create_Lastkollektiv(check, 1, 1, 1, "LK1");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, model->lf1, 1.35, 1.0);
    LastkollektivEvalTarget t{};
    t.get_lastfall = empty_batch_getter;
    t.block = {nullptr, 0, 2, 0};
    ASSERT_EQ(1, Eval_Lastkollektiv(k, &t));
    EXPECT_EQ(1, t.filled);
    Mem_Free("test", __LINE__, "block", t.block.values);

    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, model->lf1, 1.0, 1.0, 1.0, 1.0);
    ExtremierungEvalTarget x{};
    x.get_lastfall = empty_batch_getter;
    x.block = {nullptr, 0, 2, 0, 0, 0};
    ASSERT_EQ(1, Eval_Extremierung(e, &x));
    EXPECT_EQ(1, x.filled);
    if (x.block.values) Mem_Free("test", __LINE__, "block", x.block.values);
}

int collective_getter(Lastkollektiv* lk, void* user, ValueBlock* out)
{
    // Collectives are stored from 1000 upwards in the table that also serves the load cases, so
    // collective 7 is found at 1007 and does not collide with load case 7.
    return static_cast<LoadValues*>(user)->get(1000 + lk->header.id, out);
}

TEST_F(Evaluation, CollectiveFromTheCollectiveGetter)
{
    values.set(1007, {8, 9});
    // The collective has no lines and the load-case getter is null, so the values can come only
    // from the collective getter.
    Lastkollektiv* k = Create_Lastkollektiv(check, 1, 7, 7, "LK7");
    LastkollektivEvalTarget t = lk_target(&values);
    t.get_lastfall = nullptr;
    t.get_lastkollektiv = collective_getter;
    ASSERT_EQ(1, Eval_Lastkollektiv(k, &t));
    EXPECT_EQ(1, t.filled);
    // Index 3 is point 1, component 1, at a row width of two.
    EXPECT_EQ(9, t.block.values[3]);
    Mem_Free("test", __LINE__, "block", t.block.values);
}

// ---- Load-collective groups ------------------------------------------------

int32_t g_flags = 0;
// This and the next two callbacks make the group take its collectives from the PtrArr in
// type_data, which must therefore be set as long as the type is attached.
int32_t type_count(Lastkollektivgruppe* g, const ParameterTyp*) { return static_cast<PtrArr*>(g->type_data)->count; }
Lastkollektiv* type_item(Lastkollektivgruppe* g, int32_t i, const ParameterTyp*)
{
    return static_cast<Lastkollektiv*>(PtrArr_Get(static_cast<PtrArr*>(g->type_data), i));
}
// The callback receives no user pointer, so the flags travel through a global that the test sets
// to the same value as the flags of its target.
int32_t type_flags(Lastkollektivgruppe*, const ParameterTyp*) { return g_flags; }

// Owns the collectives it generates, while the list only refers to them. It is destroyed at the
// end of the test body, before TearDown counts the live blocks.
struct GroupData {
    PtrArr* list = PtrArr_New(0);
    std::vector<Lastkollektiv*> owned;
    ~GroupData()
    {
        for (Lastkollektiv* k : owned) Free_Lastkollektiv(k);
        PtrArr_Delete(list);
    }
    Lastkollektiv* add(int32_t number, Lastfall* lc, double f)
    {
        Lastkollektiv* k = New_Lastkollektiv(2, number, number, "gen");
        Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, lc, f, 1.0);
        owned.push_back(k);
        // Inserting at the current count appends, so the order of the add calls is the order of
        // the slots checked later.
        PtrArr_Insert(list, list->count, k);
        return k;
    }
};

TEST_F(Evaluation, GroupEnvelopeAndItsSlots)
{
    const ParameterTyp type = {3, nullptr, nullptr, nullptr, nullptr, nullptr, type_count, type_item, type_flags,
                               nullptr};
    GroupData data;
    data.add(1, model->lf1, 1.0);  // (10, 1)
    data.add(2, model->lf2, 1.0);  // (4, 2)
    data.add(3, model->lf3, 1.0);  // (-2, 3)
    Lastkollektivgruppe* q = New_Lastkollektivgruppe(0, 1, 1, "LG", 3, data.list);
    q->type = &type;

    // Runs once with bit 1, where each collective also gets a slot of its own in lk, and once
    // without it; the envelope must be the same both times.
    for (int32_t flags : {1, 0}) {
        g_flags = flags;
        GruppeEvalTarget t{};
        t.flags = flags;
        t.get_lastfall = lastfall_getter;
        t.user = &values;
        t.lk = {nullptr, values.rows, 2, 0};
        t.block = {nullptr, values.rows, 2, 0, 0, 0};
        ASSERT_EQ(1, Eval_LastkollektivGruppe(q, &t));
        ASSERT_EQ(1, t.filled);
        const double* row = t.block.values + t.block.stride;  // point 1
        EXPECT_EQ(10, row[t.block.max_offset]);
        EXPECT_EQ(1, row[t.block.max_offset + 1]);
        EXPECT_EQ(-2, row[t.block.min_offset]);
        EXPECT_EQ(3, row[t.block.min_offset + 1]);
        // Offset 3 is component 1 of the vector that belongs to component 1 (1*2 + 1), the extreme
        // itself and not a companion.
        EXPECT_EQ(3, row[t.block.max_offset + 3]);  // component 1 largest: collective 3
        EXPECT_EQ(1, row[t.block.min_offset + 3]);
        if (flags & 1) {
            ASSERT_NE(nullptr, t.lk.values);
            // Three collectives with two components each make a row of 6 values, so point 1
            // occupies the values 6 to 11.
            EXPECT_EQ(6, t.lk.stride);
            EXPECT_EQ(std::vector<double>({10, 1, 4, 2, -2, 3}),
                      std::vector<double>(t.lk.values + 6, t.lk.values + 12));
        } else {
            EXPECT_EQ(nullptr, t.lk.values);
        }
        // Without bit 1 this pointer is null, as asserted above, so the call relies on Mem_Free
        // accepting null.
        Mem_Free("test", __LINE__, "block", t.lk.values);
        Mem_Free("test", __LINE__, "block", t.block.values);
    }
    // Detaches the local type and the list owned by data before the group is freed, so that
    // freeing it cannot reach objects that it does not own.
    q->type = nullptr;
    q->type_data = nullptr;
    Free_Lastkollektivgruppe(q);
}

TEST_F(Evaluation, CheckEnvelopeOfAllItems)
{
    Extremierung* e = extremierung();
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, model->lf2, 1.0, 1.0, 1.0, 1.0);
    Lastkollektiv* k = Create_Lastkollektiv(check, 1, 1, 1, "LK1");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, model->lf1, 1.0, 1.0);
    Lastkollektiv* k2 = Create_Lastkollektiv(check, 1, 2, 2, "LK2");
    Add_Lastkollektiv_Zeile(k2, ZEILE_LASTFALL, model->lf3, 2.0, 1.0);
    // Bit 1 takes in the extremizations and bit 2 the collectives. The envelope then covers (4,
    // 2), (10, 1) and 2*(-2, 3) = (-4, 6).
    ASSERT_EQ(1, Eval_Nachweis(check, &target, 1 | 2));
    EXPECT_EQ(10, mx(0, 0, 0));
    EXPECT_EQ(-4, mn(0, 0, 0));
    EXPECT_EQ(6, mx(0, 1, 1));
    // With bit 1 alone only the extremization counts, so both extremes are 4. The target still
    // holds the wider envelope from before, and none of it may survive.
    ASSERT_EQ(1, Eval_Nachweis(check, &target, 1));
    EXPECT_EQ(4, mx(0, 0, 0));
    EXPECT_EQ(4, mn(0, 0, 0));
}

}  // namespace
