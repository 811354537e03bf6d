// The extended partial-force check through the external plastic hook: no
// hook table, one handle per yield strength, the warping decision handed to
// the hook, and the two reports.
#include "steel/tsv_ex.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Passed as the hooks' user pointer, so the callbacks note what they received in the fixture's own
// instance and the tests read it from there. U_pl is the answer to give and may be set to a value
// that is not a number.
struct FakeHook {
    int builds = 0, releases = 0, evaluations = 0;
    double last_key = 0.0;
    int32_t option_flags = 0;
    SectionForceSet forces{};
    double f_y = 0.0;
    double U_pl = 0.5;   // utilisation the fake answers
};

// Handles count up from 1001, so each build yields a new nonzero handle. The key is copied out
// because the tests compare it with the yield strength after the call.
intptr_t fake_build(const double* key, void* user)
{
    auto* h = static_cast<FakeHook*>(user);
    ++h->builds;
    h->last_key = *key;
    return 1000 + h->builds;
}

// Counts only: the handle is a plain number and owns nothing that would have to be freed.
void fake_release(intptr_t, void* user) { ++static_cast<FakeHook*>(user)->releases; }

// Fills two records: line 7 whole, line 12 segment 0 (a weld seam).
int fake_evaluate(intptr_t, void* options, void* forces, void* steel, void* result, void* lines, void* user)
{
    auto* h = static_cast<FakeHook*>(user);
    ++h->evaluations;
    // These flags carry the warping decision of the caller; the tests expect 0x1 for warping off.
    h->option_flags = static_cast<TsvExOptions*>(options)->flags;
    h->forces = *static_cast<SectionForceSet*>(forces);
    h->f_y = static_cast<double*>(steel)[1];
    auto* r = static_cast<TsvExResult*>(result);
    // Added with OR, so bits already in the record survive; the handle test expects the evaluated
    // bit beside this one.
    r->flags |= TSV_EX_LOAD_FACTOR;
    r->f_pl = 2.0;
    r->U_pl = h->U_pl;
    // The caller may pass no list at all; then the scalar results are still filled and the call
    // succeeds.
    auto** list = static_cast<TsvExLineList**>(lines);
    if (list) {
        *list = Grow_TSV_Ex_Line_List(*list, 2);
        if (!*list)
            return 0;
        (*list)->count = 2;
        TsvExLine& a = (*list)->items[0];
        a.line_number = 7;
        a.segment = -1;
        a.y_s = 1.0;
        a.t = 0.5;
        a.angle = 1.5707963267948966;
        a.N = 100.0;
        a.M_y = 250.0;
        a.U_sigma = 0.25;
        a.U_tau = 0.125;
        a.U = 0.3;
        TsvExLine& b = (*list)->items[1];
        b.line_number = 12;
        // Kind 1 makes the result report put "Schweissnaht" behind the line number and leave out N
        // and the bending moments.
        b.kind = 1;
        b.segment = 0;
        b.V_z = 3.0;
        b.U = 0.75;
    }
    return 1;
}

// The hook table holds the address of fake, a member of the same fixture. Both therefore live
// through one test, and every test starts with counters at zero.
class TsvExCheck : public DwqbOutlineModelTest {
protected:
    FakeHook fake;
    DwqbPlasticHooks hooks{fake_build, fake_evaluate, fake_release, &fake};
    void TearDown() override
    {
        // The table is withdrawn first, while the fake still exists; a table left registered would
        // point into a destroyed fixture when the next test runs.
        Set_DWQB_Plastic_Hooks(nullptr);
        DwqbOutlineModelTest::TearDown();
    }
};

TEST_F(TsvExCheck, WithoutHookTableNothingIsEvaluated)
{
    SectionForceSet F{};
    F.N = 100.0;
    const double steel[7] = {0, 23.5, 21000, 150, 0.001, 1, 1};
    TsvExResult r{};
    // Preset to nonzero bits so that the check below shows the call clearing them, not merely
    // leaving them alone.
    r.flags = 0x7;
    TsvExLineList* list = nullptr;
    EXPECT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 0);
    EXPECT_EQ(r.U_pl, -1.0);
    EXPECT_EQ(r.flags, 0);   // cleared, no 0x10
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Calc_TSV_Ex(&F, nullptr, nullptr, &r, &list), 0);
    EXPECT_EQ(Print_TSV_Ex_Lines(stdout, 0, ""), 0);
}

TEST_F(TsvExCheck, NoNumberNoResult)
{
    // Forces that are not numbers never reach the external check; an answer
    // that is not a number is a failure, not a utilisation.
    Set_DWQB_Plastic_Hooks(&hooks);
    const double steel[7] = {0, 23.5, 21000, 150, 0.001, 1, 1};
    TsvExResult r{};
    TsvExLineList* list = nullptr;
    SectionForceSet F{};
    F.M_y = std::nan("");
    EXPECT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 0);
    EXPECT_EQ(fake.evaluations, 0);
    EXPECT_EQ(r.U_pl, -1.0);
    F.M_y = 100.0;
    // This time the forces are valid and the answer is not, so the evaluation counter goes to 1
    // while U_pl still ends at -1.
    fake.U_pl = std::nan("");
    EXPECT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 0);
    EXPECT_EQ(fake.evaluations, 1);
    EXPECT_EQ(r.U_pl, -1.0);
    Free_TSV_Ex_Line_List(list);
}

TEST_F(TsvExCheck, OneHandlePerYieldStrengthAndTheWarpingDecision)
{
    Set_DWQB_Plastic_Hooks(&hooks);
    SectionForceSet F{};
    F.N = 50.0;
    F.M_w = 7.0;
    double steel[7] = {0, 23.5, 21000, 150, 0.001, 1, 1};
    TsvExResult r{};
    TsvExLineList* list = nullptr;
    // Two calls with the same yield strength: one build serves both, with no release between them.
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 1);
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 1);
    EXPECT_EQ(fake.builds, 1);
    EXPECT_EQ(fake.releases, 0);
    EXPECT_EQ(fake.evaluations, 2);
    EXPECT_EQ(fake.last_key, 23.5);
    EXPECT_EQ(r.flags, TSV_EX_EVALUATED | TSV_EX_LOAD_FACTOR);
    EXPECT_EQ(fake.forces.N, 50.0);
    EXPECT_EQ(fake.forces.M_w, 7.0);
    // No section values: I_T L^2 / 2 400 000 = 0 >= I_w = 0, warping off.
    EXPECT_EQ(fake.option_flags, 0x1);
    // I_T 10, L 100: 10 * 1e4 / 2.4e6 = 0.04167 against I_w 0.05 -> on; 0.04 -> off.
    m.section.values.I_T = 10.0;
    m.section.values.I_w = 0.05;
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 1);
    EXPECT_EQ(fake.option_flags, 0);
    m.section.values.I_w = 0.04;
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 1);
    EXPECT_EQ(fake.option_flags, 0x1);
    // Options given by the caller reach the hook unchanged. With I_T 10, L 100 and I_w 0.04 the
    // decision above was 0x1, yet 0x4 has to arrive here.
    TsvExOptions opt{};
    opt.flags = 0x4;
    opt.L = 100.0;
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, &opt, &r, &list), 1);
    EXPECT_EQ(fake.option_flags, 0x4);
    // Another yield strength releases the handle and builds a new one.
    steel[1] = 35.5;
    ASSERT_EQ(Calc_TSV_Ex(&F, steel, nullptr, &r, &list), 1);
    EXPECT_EQ(fake.builds, 2);
    EXPECT_EQ(fake.releases, 1);
    EXPECT_EQ(fake.last_key, 35.5);
    int index = -1;
    EXPECT_EQ(Find_TSV_Ex_Line(list, 12, &index), &list->items[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Find_TSV_Ex_Line(list, 99, &index), nullptr);
    // A line that is not found leaves the index at the number of records, here 2.
    EXPECT_EQ(index, 2);
    Free_TSV_Ex_Line_List(list);
}

TEST_F(TsvExCheck, ReportsOfTheLinesAndTheResult)
{
    Set_DWQB_Plastic_Hooks(&hooks);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Print_TSV_Ex_Lines(stdout, 0, "  "), 1);
    std::fflush(stdout);
    const std::string lines = testing::internal::GetCapturedStdout();
    // The line report takes no forces from its caller and evaluates with its own: N = 100 and a
    // yield strength of 23.5.
    EXPECT_EQ(fake.forces.N, 100.0);
    EXPECT_EQ(fake.forces.V_z, 0.0);
    EXPECT_EQ(fake.f_y, 23.5);
    EXPECT_EQ(lines.rfind("   Linien des Querschnitts:\n", 0), 0u) << lines;
    EXPECT_NE(lines.find("     7:   y\xCE\\s\xCEr = 1.00 cm,  z\xCE\\s\xCEr = 0.00 cm,  w\xCE\\s\xCEr = 0.00 cm"
                         "\xCE/2\xCEr,  t = 0.50 cm,  b = 0.00 cm,  \xE0 = 90.00 \xF8\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("    12a:  y"), std::string::npos) << lines;

    SectionForceSet F{};
    F.M_w = 30000.0;
    TsvExResult r{};
    r.flags = TSV_EX_EVALUATED | TSV_EX_LOAD_FACTOR | TSV_EX_NO_WARPING;
    r.f_pl = 2.0;
    r.U_pl = 0.5;
    r.M_w = 20000.0;
    r.M_y = 1234.0;
    TsvExLineList* list = nullptr;
    double steel[7] = {0, 23.5};
    TsvExOptions opt{};
    // The fake is called directly just to fill the list. Two steel values are enough, since it
    // reads index 1 alone, and the handle 0 is ignored.
    ASSERT_EQ(fake_evaluate(0, &opt, &F, steel, &r, &list, &fake), 1);
    r.flags = TSV_EX_EVALUATED | TSV_EX_LOAD_FACTOR | TSV_EX_NO_WARPING;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Print_TSV_Ex_Result(stdout, 0, "", &F, &r, list), 1);
    std::fflush(stdout);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("My = 12.34,"), std::string::npos) << text;
    EXPECT_NE(text.find("  7:   N = 100.00,  My = 2.50,  Mz = 0.00,  Vy = 0.00,  Vz = 0.00,  T = 0.00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" 12a:  Schweissnaht:  Vy = 0.00,  Vz = 3.00,  T = 0.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 12a:  Schweissnaht:  U\xCE\\\xD6\xCEr = U = 0.750\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  7:   U\xCE\\\xCC\xCEr = 0.250,  U\xCE\\\xD6\xCEr = 0.125,  U = 0.300\n"), std::string::npos)
        << text;
    // (30000 * 2 - 20000) * 0.0001 = 4.000 kNm^2.
    EXPECT_NE(text.find("\xA3" "B = 4.000 kNm"), std::string::npos) << text;
    EXPECT_NE(text.find("Ausnutzung (ohne Verw\x94lbungsgleichgewicht):  U\xCE\\pl\xCEr = 0.500\n"), std::string::npos)
        << text;
    Free_TSV_Ex_Line_List(list);
    EXPECT_EQ(Print_TSV_Ex_Result(nullptr, 0, "", &F, &r, nullptr), 0);
}

}  // namespace
