// Tests of the superposition kernels: the worked cases of the factor pair
// (set with equal products, the pair rule with a negative factor), strict
// envelope updates that keep the earlier row, the one-sided add of a zero
// second factor, the flagged kernels, row and column offsets, the row
// accessors and the arguments that must change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "design/kernels.h"

namespace {

// A MinMaxBlock of `rows` points with d components, halves packed [min][max].
struct MM {
    std::vector<double> v;
    MinMaxBlock b;
    MM(int rows, int d, double fill = 0.0) : v(static_cast<size_t>(rows) * 2 * d * d + 1, fill)
    {
        b = {v.data(), rows, d, 2 * d * d, 0, d * d};
    }
    double* mn(int r, int i) { return v.data() + r * b.stride + i * b.cols; }
    double* mx(int r, int i) { return v.data() + r * b.stride + b.max_offset + i * b.cols; }
    std::vector<double> min_row(int r, int i) { return std::vector<double>(mn(r, i), mn(r, i) + b.cols); }
    std::vector<double> max_row(int r, int i) { return std::vector<double>(mx(r, i), mx(r, i) + b.cols); }
};

struct VB {
    std::vector<double> v;
    ValueBlock b;
    VB(int rows, int cols, std::vector<double> init = {}) : v(init)
    {
        v.resize(static_cast<size_t>(rows) * cols + 1, 0.0);
        b = {v.data(), rows, cols, cols};
    }
};

using Row = std::vector<double>;

TEST(Kernels, SetValuesMinMaxEqualProductsMaxTakesFirstFactor)
{
    VB src(1, 2, {0, 5});
    MM dst(1, 2);
    Superpose_Set_Values_MinMax(&src.b, 0, 2, &dst.b, 0, 0, 1.35, 1.0);
    EXPECT_EQ(Row({0, 6.75}), dst.max_row(0, 0));
    EXPECT_EQ(Row({0, 5}), dst.min_row(0, 0));
    EXPECT_EQ(Row({0, 6.75}), dst.max_row(0, 1));
    EXPECT_EQ(Row({0, 5}), dst.min_row(0, 1));
}

TEST(Kernels, SetValuesMinMaxNegativeComponentSwapsFactors)
{
    VB src(1, 2, {-2, 4});
    MM dst(1, 2);
    Superpose_Set_Values_MinMax(&src.b, 0, 2, &dst.b, 0, 0, 1.35, 1.0);
    // component 0: 1.35*-2 < 1.0*-2, so the maximum takes f2, the minimum f1
    EXPECT_EQ(Row({-2, 4}), dst.max_row(0, 0));
    EXPECT_EQ(Row({-2.7, 1.35 * 4}), dst.min_row(0, 0));
    EXPECT_EQ(Row({1.35 * -2, 1.35 * 4}), dst.max_row(0, 1));
    EXPECT_EQ(Row({-2, 4}), dst.min_row(0, 1));
}

TEST(Kernels, ChoosePairRule)
{
    struct Case {
        double f1, f2, m, M;
        double fmax;
        int32_t hmax;
        double fmin;
        int32_t hmin;
    };
    const Case cases[] = {
        {1.5, -1.0, -2, 4, 1.5, BLOCK_HALF_MAX, -1.0, BLOCK_HALF_MAX},  // 6, -3, -4, 2
        {1.0, 1.0, -1, 3, 1.0, BLOCK_HALF_MAX, 1.0, BLOCK_HALF_MIN},    // ties: f1 up, f2 down
        {-1.0, -1.0, -1, 3, -1.0, BLOCK_HALF_MIN, -1.0, BLOCK_HALF_MAX},
        {0.0, 1.35, -2, 5, 1.35, BLOCK_HALF_MAX, 1.35, BLOCK_HALF_MIN},  // 0, 0, 6.75, -2.7
        {0.0, 1.35, 1, 5, 1.35, BLOCK_HALF_MAX, 0.0, BLOCK_HALF_MIN},    // min 0 < 1.35
        {1.35, 1.0, 0, 0, 1.35, BLOCK_HALF_MAX, 1.0, BLOCK_HALF_MIN},
    };
    for (const Case& c : cases) {
        double fmax = 0, fmin = 0;
        int32_t hmax = -1, hmin = -1;
        Choose_Pair_Extremes(c.f1, c.f2, c.m, c.M, &fmax, &hmax, &fmin, &hmin);
        EXPECT_EQ(c.fmax, fmax) << c.f1 << " " << c.f2 << " " << c.m << " " << c.M;
        EXPECT_EQ(c.hmax, hmax) << c.f1 << " " << c.f2 << " " << c.m << " " << c.M;
        EXPECT_EQ(c.fmin, fmin) << c.f1 << " " << c.f2 << " " << c.m << " " << c.M;
        EXPECT_EQ(c.hmin, hmin) << c.f1 << " " << c.f2 << " " << c.m << " " << c.M;
    }
}

TEST(Kernels, SetMinMaxPairRuleScalesWholeRows)
{
    MM src(1, 2);
    // component 0: m = -2 with companion 10, M = 4 with companion 20
    src.mn(0, 0)[0] = -2, src.mn(0, 0)[1] = 10;
    src.mx(0, 0)[0] = 4, src.mx(0, 0)[1] = 20;
    src.mn(0, 1)[0] = 1, src.mn(0, 1)[1] = 1;
    src.mx(0, 1)[0] = 1, src.mx(0, 1)[1] = 1;
    MM dst(1, 2);
    Superpose_Set_MinMax(&src.b, 0, 2, &dst.b, 0, 0, 1.5, -1.0);
    EXPECT_EQ(Row({6, 30}), dst.max_row(0, 0));
    EXPECT_EQ(Row({-4, -20}), dst.min_row(0, 0));
}

TEST(Kernels, SetMinMaxFactorOneCopiesBothHalves)
{
    MM src(2, 2);
    for (size_t k = 0; k < src.v.size(); ++k) src.v[k] = 0.5 * k;
    MM dst(3, 2, -7);
    Superpose_Set_MinMax(&src.b, 0, 2, &dst.b, 1, 0, 1.0, 1.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Row({-7, -7}), dst.min_row(0, i));
        EXPECT_EQ(src.min_row(0, i), dst.min_row(1, i));
        EXPECT_EQ(src.max_row(1, i), dst.max_row(2, i));
    }
}

TEST(Kernels, AddValuesMinMaxZeroSecondFactorAddsToOneHalf)
{
    MM dst(1, 2, 1.0);
    VB zero_first(1, 2, {0, 3});
    Superpose_Add_Values_MinMax(&zero_first.b, 0, 2, &dst.b, 0, 0, 1.5, 0.0);
    EXPECT_EQ(Row({1, 5.5}), dst.max_row(0, 0));  // 1.5*0 >= 0: maximum
    EXPECT_EQ(Row({1, 1}), dst.min_row(0, 0));
    EXPECT_EQ(Row({1, 5.5}), dst.max_row(0, 1));

    MM neg(1, 2, 1.0);
    VB v(1, 2, {-2, 4});
    Superpose_Add_Values_MinMax(&v.b, 0, 2, &neg.b, 0, 0, 1.5, 0.0);
    EXPECT_EQ(Row({-2, 7}), neg.min_row(0, 0));  // negative product: minimum only
    EXPECT_EQ(Row({1, 1}), neg.max_row(0, 0));
    EXPECT_EQ(Row({-2, 7}), neg.max_row(0, 1));  // component 1 positive: maximum only
    EXPECT_EQ(Row({1, 1}), neg.min_row(0, 1));
}

TEST(Kernels, AddValuesMinMaxOrdersTheProducts)
{
    MM dst(1, 1, 10.0);
    VB v(1, 1, {-2});
    Superpose_Add_Values_MinMax(&v.b, 0, 1, &dst.b, 0, 0, 1.35, 1.0);
    EXPECT_DOUBLE_EQ(10 - 2.7, dst.mn(0, 0)[0]);
    EXPECT_DOUBLE_EQ(8.0, dst.mx(0, 0)[0]);
}

TEST(Kernels, ExtrValuesMinMaxStrictComparisons)
{
    MM dst(1, 2);
    VB first(1, 2, {5, 1});
    Superpose_Set_Values_MinMax(&first.b, 0, 2, &dst.b, 0, 0, 1.0, 1.0);
    VB equal(1, 2, {5, 99});  // same extreme of component 0: keeps the old row
    Superpose_Extr_Values_MinMax(&equal.b, 0, 2, &dst.b, 0, 0, 1.0, 1.0);
    EXPECT_EQ(Row({5, 1}), dst.max_row(0, 0));
    EXPECT_EQ(Row({5, 1}), dst.min_row(0, 0));
    EXPECT_EQ(Row({5, 99}), dst.max_row(0, 1));  // 99 > 1
    VB both(1, 2, {7, -3});
    Superpose_Extr_Values_MinMax(&both.b, 0, 2, &dst.b, 0, 0, 1.0, 1.0);
    EXPECT_EQ(Row({7, -3}), dst.max_row(0, 0));
    EXPECT_EQ(Row({7, -3}), dst.min_row(0, 1));
    EXPECT_EQ(Row({5, 1}), dst.min_row(0, 0));
}

TEST(Kernels, ExtrValuesMinMaxWithFactorPair)
{
    MM dst(1, 1);
    VB a(1, 1, {2});
    Superpose_Set_Values_MinMax(&a.b, 0, 1, &dst.b, 0, 0, 1.35, 1.0);  // max 2.7 min 2
    VB b(1, 1, {-1});
    Superpose_Extr_Values_MinMax(&b.b, 0, 1, &dst.b, 0, 0, 1.35, 1.0);  // a=-1.35 < b=-1
    EXPECT_DOUBLE_EQ(2.7, dst.mx(0, 0)[0]);
    EXPECT_DOUBLE_EQ(-1.35, dst.mn(0, 0)[0]);
    VB c(1, 1, {3});
    Superpose_Extr_Values_MinMax(&c.b, 0, 1, &dst.b, 0, 0, 0.0, 1.5);  // a=0 < b=4.5
    EXPECT_DOUBLE_EQ(4.5, dst.mx(0, 0)[0]);
    EXPECT_DOUBLE_EQ(-1.35, dst.mn(0, 0)[0]);
}

TEST(Kernels, ExtrMinMaxKeepsEqualAndTakesBetter)
{
    MM dst(1, 1);
    dst.mn(0, 0)[0] = -1;
    dst.mx(0, 0)[0] = 4;
    MM src(1, 1);
    src.mn(0, 0)[0] = -1;
    src.mx(0, 0)[0] = 4;
    Superpose_Extr_MinMax(&src.b, 0, 1, &dst.b, 0, 0, 1.0, 1.0);
    EXPECT_EQ(-1, dst.mn(0, 0)[0]);
    EXPECT_EQ(4, dst.mx(0, 0)[0]);
    // factors 1.5, -1: candidates 6, -1.5, -4, 1 -> max 6, min -4
    Superpose_Extr_MinMax(&src.b, 0, 1, &dst.b, 0, 0, 1.5, -1.0);
    EXPECT_EQ(6, dst.mx(0, 0)[0]);
    EXPECT_EQ(-4, dst.mn(0, 0)[0]);
}

TEST(Kernels, AddMinMaxFollowsThePairRule)
{
    MM src(1, 2);
    src.mn(0, 0)[0] = -2, src.mn(0, 0)[1] = 1;
    src.mx(0, 0)[0] = 4, src.mx(0, 0)[1] = 2;
    src.mn(0, 1)[0] = 0, src.mn(0, 1)[1] = 3;
    src.mx(0, 1)[0] = 0, src.mx(0, 1)[1] = 5;
    MM dst(1, 2, 1.0);
    Superpose_Add_MinMax(&src.b, 0, 2, &dst.b, 0, 0, -1.0, -1.0);
    EXPECT_EQ(Row({3, 0}), dst.max_row(0, 0));   // 1 + -1 * min row (-2, 1)
    EXPECT_EQ(Row({-3, -1}), dst.min_row(0, 0));  // 1 + -1 * max row (4, 2)
    EXPECT_EQ(Row({1, -2}), dst.max_row(0, 1));   // -1 * min row (0, 3)
    EXPECT_EQ(Row({1, -4}), dst.min_row(0, 1));
}

TEST(Kernels, ValueKernelsWithOffsetsAndExactOneCopy)
{
    VB src(2, 3, {1, 2, 3, 4, 5, 6});
    VB dst(3, 4);
    Superpose_Set_Values(&src.b, 1, 2, &dst.b, 1, 2, 1.0);
    EXPECT_EQ(Row({0, 0, 2, 3}), Row(dst.v.begin() + 4, dst.v.begin() + 8));
    EXPECT_EQ(Row({0, 0, 5, 6}), Row(dst.v.begin() + 8, dst.v.begin() + 12));
    Superpose_Add_Values(&src.b, 0, 2, &dst.b, 1, 2, 0.5);
    EXPECT_EQ(Row({0, 0, 2.5, 4}), Row(dst.v.begin() + 4, dst.v.begin() + 8));
    Superpose_Set_Values(&src.b, 0, 1, &dst.b, 1, 0, -2.0);
    EXPECT_EQ(-2, dst.v[4]);
    EXPECT_EQ(-8, dst.v[8]);
    EXPECT_EQ(Row({0, 0, 0, 0}), Row(dst.v.begin(), dst.v.begin() + 4));
}

TEST(Kernels, FlaggedUpdateIntoUnflaggedPointCopies)
{
    MM dst(2, 1);
    dst.mn(0, 0)[0] = -100;  // stale values of an earlier batch
    dst.mx(0, 0)[0] = 100;
    dst.mn(1, 0)[0] = -100;
    dst.mx(1, 0)[0] = 100;
    VB src(2, 1, {5, 6});
    const int32_t sflags[2] = {4, 0};
    int32_t dflags[2] = {0, 0};
    Superpose_Extr_Values_MinMax_Flags(&src.b, 0, 1, &dst.b, 0, 0, sflags, dflags);
    EXPECT_EQ(5, dst.mn(0, 0)[0]);
    EXPECT_EQ(5, dst.mx(0, 0)[0]);
    EXPECT_EQ(4, dflags[0]);
    EXPECT_EQ(-100, dst.mn(1, 0)[0]);  // source flag 0: untouched
    EXPECT_EQ(0, dflags[1]);
    VB next(2, 1, {3, 0});
    const int32_t s2[2] = {2, 0};
    Superpose_Extr_Values_MinMax_Flags(&next.b, 0, 1, &dst.b, 0, 0, s2, dflags);
    EXPECT_EQ(3, dst.mn(0, 0)[0]);
    EXPECT_EQ(5, dst.mx(0, 0)[0]);
    EXPECT_EQ(6, dflags[0]);
    // without destination flags: always an update
    Superpose_Extr_Values_MinMax_Flags(&src.b, 0, 1, &dst.b, 0, 0, sflags, nullptr);
    EXPECT_EQ(3, dst.mn(0, 0)[0]);
}

TEST(Kernels, FlaggedMinMaxKernels)
{
    MM src(2, 1);
    src.mn(0, 0)[0] = -1, src.mx(0, 0)[0] = 1;
    src.mn(1, 0)[0] = -9, src.mx(1, 0)[0] = 9;
    MM dst(2, 1, 50);
    const int32_t sflags[2] = {1, 0};
    int32_t dflags[2] = {7, 7};
    Superpose_Set_MinMax_Flags(&src.b, 0, 1, &dst.b, 0, 0, sflags, dflags);
    EXPECT_EQ(-1, dst.mn(0, 0)[0]);
    EXPECT_EQ(1, dst.mx(0, 0)[0]);
    EXPECT_EQ(1, dflags[0]);  // set: destination flag := source flag
    EXPECT_EQ(50, dst.mn(1, 0)[0]);
    EXPECT_EQ(7, dflags[1]);

    const int32_t s2[2] = {2, 8};
    int32_t d2[2] = {1, 0};
    MM upd(2, 1);
    upd.mn(0, 0)[0] = -5, upd.mx(0, 0)[0] = 0.5;
    upd.mn(1, 0)[0] = 70, upd.mx(1, 0)[0] = 80;  // stale
    Superpose_Extr_MinMax_Flags(&src.b, 0, 1, &upd.b, 0, 0, s2, d2);
    EXPECT_EQ(-5, upd.mn(0, 0)[0]);
    EXPECT_EQ(1, upd.mx(0, 0)[0]);
    EXPECT_EQ(3, d2[0]);
    EXPECT_EQ(-9, upd.mn(1, 0)[0]);  // flag 0 in the destination: copied
    EXPECT_EQ(9, upd.mx(1, 0)[0]);
    EXPECT_EQ(8, d2[1]);

    VB v(1, 1, {4});
    const int32_t s3[1] = {16};
    int32_t d3[1] = {0};
    MM set(1, 1, -3);
    Superpose_Set_Values_MinMax_Flags(&v.b, 0, 1, &set.b, 0, 0, s3, d3);
    EXPECT_EQ(4, set.mn(0, 0)[0]);
    EXPECT_EQ(4, set.mx(0, 0)[0]);
    EXPECT_EQ(16, d3[0]);
}

TEST(Kernels, RowAccessors)
{
    MM m(3, 2);
    VB v(3, 4);
    EXPECT_EQ(nullptr, Get_Block_Row(&v.b, -1));
    EXPECT_EQ(nullptr, Get_Block_Row(&v.b, 3));
    EXPECT_EQ(v.v.data() + 8, Get_Block_Row(&v.b, 2));
    EXPECT_EQ(nullptr, Get_Block_Row(nullptr, 0));
    EXPECT_EQ(nullptr, Get_Block_Min_Row(&m.b, -1));
    EXPECT_EQ(nullptr, Get_Block_Max_Row(&m.b, 3));
    EXPECT_EQ(m.mn(1, 0), Get_Block_Min_Row(&m.b, 1));
    EXPECT_EQ(m.mx(2, 0), Get_Block_Max_Row(&m.b, 2));
    MinMaxBlock empty = {nullptr, 3, 2, 8, 0, 4};
    EXPECT_EQ(nullptr, Get_Block_Max_Row(&empty, 0));
}

TEST(Kernels, NothingChangesWithoutRowsOrComponents)
{
    VB src(1, 2, {3, 4});
    MM dst(1, 2, 9);
    const std::vector<double> before = dst.v;
    for (int d : {0, -1}) {
        Superpose_Set_Values_MinMax(&src.b, 0, d, &dst.b, 0, 0, 1.0, 1.0);
        Superpose_Add_Values_MinMax(&src.b, 0, d, &dst.b, 0, 0, 1.0, 1.0);
        Superpose_Set_MinMax(&dst.b, 0, d, &dst.b, 0, 0, 2.0, 1.0);
    }
    ValueBlock none = src.b;
    none.rows = 0;
    Superpose_Set_Values_MinMax(&none, 0, 2, &dst.b, 0, 0, 1.0, 1.0);
    Superpose_Extr_Values_MinMax(&src.b, 0, 2, &dst.b, 1, 0, 1.0, 1.0);  // no room from row 1 on
    Superpose_Set_Values_MinMax(nullptr, 0, 2, &dst.b, 0, 0, 1.0, 1.0);
    Superpose_Set_Values_MinMax(&src.b, 0, 2, nullptr, 0, 0, 1.0, 1.0);
    EXPECT_EQ(before, dst.v);
}

}  // namespace

// A component within round-off of its row's largest value is decided as 0:
// the line of a temperature load (n_s = +-1.7e-10 kN/m beside m_s = 10
// kNm/m) joins the largest n_s at the unfavourable factor whatever the sign
// of its round-off, as an exact 0 does (the tie: maximum f1, minimum f2);
// the sums keep the values as they are.  A small value above round-off
// (1e-6 of the row) still decides by its sign.
TEST(Kernels, ComponentWithinRoundOffDecidesAsZero)
{
    struct Case {
        double ns;            // component 0 of the line
        bool max_takes_line;  // the maximum of component 0 gets the line at f1 = 1.5
    };
    const Case cases[] = {{1.7e-10, true}, {-1.7e-10, true}, {0.0, true}, {-1e-5, false}, {1e-5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ns);
        // add kernel with f2 = 0 (a variable action: 1.5 unfavourable, left out favourable)
        VB src(1, 2, {c.ns, 10.0});
        MM add(1, 2);
        Superpose_Add_Values_MinMax(&src.b, 0, 2, &add.b, 0, 0, 1.5, 0.0);
        EXPECT_EQ(c.max_takes_line ? Row({1.5 * c.ns, 15.0}) : Row({0, 0}), add.max_row(0, 0));
        EXPECT_EQ(c.max_takes_line ? Row({0, 0}) : Row({1.5 * c.ns, 15.0}), add.min_row(0, 0));
        // add kernel with both factors above 0 and the set kernel: the same choice
        MM add2(1, 2);
        Superpose_Add_Values_MinMax(&src.b, 0, 2, &add2.b, 0, 0, 1.5, 0.5);
        EXPECT_EQ(c.max_takes_line ? Row({1.5 * c.ns, 15.0}) : Row({0.5 * c.ns, 5.0}), add2.max_row(0, 0));
        MM set(1, 2);
        Superpose_Set_Values_MinMax(&src.b, 0, 2, &set.b, 0, 0, 1.5, 0.5);
        EXPECT_EQ(add2.max_row(0, 0), set.max_row(0, 0));
        EXPECT_EQ(add2.min_row(0, 0), set.min_row(0, 0));
        // envelope kernel (exclusive load cases): the factor of the candidate
        MM ex(1, 2, -1.0);
        Superpose_Extr_Values_MinMax(&src.b, 0, 2, &ex.b, 0, 0, 1.5, 0.5);
        EXPECT_EQ(c.max_takes_line ? Row({1.5 * c.ns, 15.0}) : Row({0.5 * c.ns, 5.0}), ex.max_row(0, 0));
    }
}
