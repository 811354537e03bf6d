// Plastic interface of the thin-walled model: the cached sections and the
// external handle by their keys, the default steel and the plastic limits
// of an I section against W_pl f_yd and A f_yd, the fit of the pre-strain
// planes, the line share records of arcs and the share list of an I.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include "section/sectequil.h"
#include "section/sectlaw.h"
#include "section/sectforce.h"
#include "section/sectobj.h"
#include "section/sectplace.h"
#include "section/sectstate.h"
#include "section/sectvalues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

class DwqbPlasticSection : public DwqbModelTest {
protected:
    void SetUp() override
    {
        DwqbModelTest::SetUp();
        m.section.flags = Flag_Outline_Analysis;
    }
    void TearDown() override
    {
        Set_DWQB_Plastic_Hooks(nullptr);
        DwqbModelTest::TearDown();
        m.section.flags = 0;
    }
    void calc()
    {
        testing::internal::CaptureStdout();
        ASSERT_EQ(Calc_DWQB_Result(), 0);
        testing::internal::GetCapturedStdout();
    }
};

int32_t section_id(Querschnitt* s) { return s ? Get_Ref_Id(&s->hdr) : -1; }

TEST_F(DwqbPlasticSection, SectionCacheByKey)
{
    build_dwqb_i_section();
    calc();
    PlasticSteelParams p{24.0, 21000.0, 150.0, 1e-4, 0.0};
    Querschnitt* s1 = Get_Plastic_Section(&p);
    ASSERT_NE(s1, nullptr);
    const int32_t id1 = section_id(s1);
    p.f_y += 1e-9;
    EXPECT_EQ(Get_Plastic_Section(&p), s1);
    EXPECT_EQ(section_id(Get_Plastic_Section(&p)), id1);
    p.f_y += 2e-8;
    Querschnitt* s2 = Get_Plastic_Section(&p);
    ASSERT_NE(s2, nullptr);
    EXPECT_NE(section_id(s2), id1);   // rebuilt
    EXPECT_EQ(Get_Plastic_Section_Cached(), s2);
    EXPECT_NE(Get_Plastic_Section_Item(s2, 5), nullptr);   // the group of line 5
    EXPECT_EQ(Get_Plastic_Section_Item(nullptr, 5), nullptr);
    Reset_DWQB_Model();   // frees the cached sections
    EXPECT_EQ(Get_Plastic_Section_Cached(), nullptr);
}

int g_builds = 0;
intptr_t failing_build(const double*, void*)
{
    ++g_builds;
    return 0;
}

TEST_F(DwqbPlasticSection, FailedHandleIsNotRetriedForTheSameKey)
{
    build_dwqb_i_section();
    DwqbPlasticHooks hooks{failing_build, nullptr, nullptr, nullptr};
    Set_DWQB_Plastic_Hooks(&hooks);
    g_builds = 0;
    double k = 23.5;
    EXPECT_EQ(Get_DWQB_Plastic_Handle(&k), 0);
    EXPECT_EQ(Get_DWQB_Plastic_Handle(&k), 0);
    EXPECT_EQ(g_builds, 1);
    k = 24.0;
    EXPECT_EQ(Get_DWQB_Plastic_Handle(&k), 0);
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(Get_DWQB_Plastic_Handle(nullptr), 0);
    EXPECT_EQ(Calc_DWQB_Plastic_Hook(0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);   // no evaluate entry
}

TEST_F(DwqbPlasticSection, ISectionWithTheDefaultSteel)
{
    build_dwqb_i_section();
    calc();
    double out[8][11];
    ASSERT_EQ(Calc_Plastic_Limits_At_Angles(out), 1);
    const double angles[4] = {0.0, kPi / 2, 0.0, kPi / 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i][2], angles[i], 1e-15) << i;
    Querschnitt* s = Get_Default_Plastic_Section();
    ASSERT_NE(s, nullptr);
    SectionValues sv{};
    ASSERT_NE(Calc_Querschnittswerte(s, QS_SELECT_ALL, 1, &sv), 0);
    EXPECT_NEAR(sv.A, 56.8e-4, 1e-12);
    // DIN 18800 row 5: f_y 240 (t <= 40 mm), f_yd = 240 / 1.1 = 218.18 MN/m^2.
    const double fyd = 240.0 / 1.1;
    const double N_pl = 56.8e-4 * fyd * 1000.0;           // kN: 1239.3
    const double M_pl = 697.6e-6 * fyd * 1000.0;           // kNm: W_pl 580 + 117.6 cm^3
    const double N[4] = {1.0, 0.0, 0.0, 0.0}, M[4] = {0.0, 1.0, 0.0, 0.0};
    LimitStateResult rn{}, rm{};
    ASSERT_EQ(Calc_Traglast(s, N, 1.0, nullptr, &rn, 0), 1);
    ASSERT_EQ(Calc_Traglast(s, M, 1.0, nullptr, &rm, 0), 1);
    EXPECT_NEAR(rn.lambda, N_pl, 0.005 * N_pl);
    EXPECT_NEAR(std::fabs(rm.lambda), M_pl, 0.005 * M_pl);
    EXPECT_NEAR(std::fabs(rm.lambda / rn.lambda) * 100, 697.6 / 56.8, 0.005 * 12.282);
    // The records of the limits at the angles: moment (mode 0) and normal force (mode 1).
    EXPECT_NEAR(std::fabs(out[0][3]), M_pl * 1e3, 0.005 * M_pl * 1e3);
    EXPECT_NEAR(std::fabs(out[4][3]), N_pl * 1e3, 0.005 * N_pl * 1e3);

    double y = 9, z = 9;
    EXPECT_EQ(Transform_DWQB_Point(3, 1.5, 2.5, &y, &z), 0);
    EXPECT_EQ(y, 1.5);
    EXPECT_EQ(z, 2.5);
    EXPECT_EQ(Transform_DWQB_Point(0, 1.5, 2.5, &y, nullptr), 1);
}

TEST_F(DwqbPlasticSection, FittedPreStrainsHaveNoResultants)
{
    build_dwqb_channel();
    calc();
    ASSERT_EQ(Make_Plastic_Section_From_DWQB(nullptr), 1);
    Querschnitt* s = Get_Default_Plastic_Section();
    ASSERT_NE(s, nullptr);
    // int p dA, int p y dA, int p z dA of the planes over the line outlines (cm).
    double R[3] = {0, 0, 0}, scale = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        Querschnittsgruppe* g = Find_Section_Part_Id(s, l->number);
        ASSERT_NE(g, nullptr);
        const double e0 = g->prestrain.eps0 * 1e4, ky = g->prestrain.ky * 100, kz = g->prestrain.kz * 100;
        const double* q = l->result->values + DWQB_SLOT_OUTLINE;
        R[0] += e0 * q[0] + ky * q[1] + kz * q[2];
        R[1] += e0 * q[1] + ky * q[3] + kz * q[4];
        R[2] += e0 * q[2] + ky * q[4] + kz * q[5];
        scale += std::fabs(e0 * q[0]) + std::fabs(ky * q[1]) + std::fabs(kz * q[2]);
    }
    EXPECT_GT(scale, 0.0);
    for (double r : R)
        EXPECT_NEAR(r, 0.0, 1e-9 * scale);
    // The engine: the zero strain plane with the group pre-strains.
    const int32_t options = Get_Querschnitt_Optionen();
    Set_Querschnitt_Optionen(options | 0x10000);
    SectionSettings st{};
    ASSERT_NE(Get_Section_Settings(s, &st), 0);
    const SectionSettings saved = st;
    st.flags |= 0x2000;   // the fourth strain variable scales the group pre-strains
    Set_Section_Settings(s, &st);
    Update_Section(s, 0);
    double F[4] = {0, 0, 0, 0}, G[4] = {0, 0, 0, 0};
    const StrainPlane warp{0, 0, 0, 1.0}, uniform{0, 0.01, 0, 0};
    ASSERT_NE(Calc_Querschnitt_Schnittgroessen(s, &warp, 1.0, F), 0);
    ASSERT_NE(Calc_Querschnitt_Schnittgroessen(s, &uniform, 1.0, G), 0);
    // N, M_y, M_z vanish (against 7.14 kN of a uniform 0.01 per mille); the bimoment does not.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(F[k], 0.0, 1e-9) << k;
    EXPECT_GT(std::fabs(F[3]), 1e-4);
    EXPECT_GT(G[0], 1.0);
    Set_Section_Settings(s, &saved);
    Set_Querschnitt_Optionen(options);
}

TEST_F(DwqbPlasticSection, MissingGradeGivesAnEmptyLawAndBadTreesFail)
{
    build_dwqb_i_section();
    calc();
    const DwqbGradeLookup old = Set_DWQB_Grade_Lookup([](int32_t) -> const SteelGradeRecord* { return nullptr; });
    Make_Plastic_Section_From_DWQB(nullptr);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Get_DWQB_Default_Law()[i], 0.0) << i;
    Set_DWQB_Grade_Lookup(old);
    // A root that is not a group.
    m.result.root->kind = DWQB_PART_LINE;
    EXPECT_EQ(Make_Plastic_Section_From_DWQB(nullptr), 0);
    EXPECT_EQ(Get_Default_Plastic_Section(), nullptr);
    double out[8][11];
    EXPECT_EQ(Calc_Plastic_Limits_At_Angles(out), 0);   // error flag: no new attempt
    EXPECT_EQ(out[0][3], -1.0);
    m.result.root->kind = DWQB_PART_GROUP;
    // A model without lines: no section, no crash.
    Reset_DWQB_Model();
    m.section.flags = Flag_Outline_Analysis;
    PlasticSteelParams p{24.0, 21000.0, 150.0, 1e-4, 0.0};
    EXPECT_EQ(Get_Plastic_Section(&p), nullptr);
}

TEST_F(DwqbPlasticSection, ArcShareRecordsAndTheShareListOfAnI)
{
    // Arc of chord 10 with half angle pi/4 (rise 5 tan(pi/8)), and pi/40.
    for (double phi : {kPi / 4, kPi / 40}) {
        Reset_DWQB_Model();
        m.section.flags = Flag_Outline_Analysis;
        Add_DWQB_Node(1, 0, 0);
        Add_DWQB_Node(2, 10, 0);
        const double v[9] = {1, 1, 5 * std::tan(phi / 2), 0, 0, 0, 0, 0, 0};
        Add_DWQB_Line(1, 0, 1, 2, v);
        calc();
        LineShareRecord r;
        ASSERT_EQ(Get_Line_Share_Record(m.first_line, &r), 1);
        if (phi > 0.5) {
            ASSERT_NE(r.sub, nullptr);
            EXPECT_EQ(r.sub->count, 4);
            double w = 0;
            for (int i = 0; i < 4; ++i)
                w += r.sub->items[i].weight;
            EXPECT_NEAR(w, r.weight, 1e-12);
        } else {
            EXPECT_EQ(r.sub, nullptr);
        }
        Free_Line_Share_Segments(&r);
    }
    Reset_DWQB_Model();
    m.section.flags = Flag_Outline_Analysis;
    build_dwqb_i_section();
    calc();
    LineShareList* list = nullptr;
    ASSERT_EQ(Get_Line_Share_List(&list, 0), 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 5);
    // The unit flows already carry (1, 0, 0, 1): no correction, and the
    // open section carries the primary torsion by its strips alone.
    EXPECT_NEAR(list->sums[0], 1.0, 1e-9);
    EXPECT_NEAR(list->sums[5], 1.0, 1e-9);
    EXPECT_NEAR(list->sums[1], 0.0, 1e-9);
    EXPECT_NEAR(list->sums[4], 0.0, 1e-9);
    EXPECT_NEAR(list->sums[15], 1.0, 1e-9);
    EXPECT_EQ(Sort_Line_Share_List(list), 5);
    for (int i = 1; i < list->count; ++i)
        EXPECT_LT(list->items[i - 1].line_number, list->items[i].line_number);
    Free_Line_Share_List(list);
}

}  // namespace
