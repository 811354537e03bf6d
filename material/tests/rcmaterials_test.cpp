// Laws of the general cross-section from a material model, their assignment,
// displaced concrete and the reinforcement design on the general section.
#include "material/rcmaterials.h"

#include <cmath>
#include <cstring>

#include "material/matsetup.h"
#include "material/tests/mattest.h"
#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double* values(const Querschnittsgruppe* p) { return p->law->values; }

// Rectangle 1.0 x 0.2 (y in [-0.5, 0.5], z in [0, 0.2]) and a bar group at
// (0, 0.16) with the placeholder area 0.0001 (1 cm2 per bar).
struct DesignSection {
    Querschnittsgruppe* concrete;
    Querschnittsgruppe* bar;
};

}  // namespace

class RcMaterialsTest : public MaterialTest {
protected:
    Querschnitt* s = nullptr;

    void SetUp() override
    {
        MaterialTest::SetUp();
        Reset_Section_Engine();
        s = New_Querschnitt(1, 0);
        ASSERT_NE(s, nullptr);
    }
    void TearDown() override
    {
        Release_Current_Querschnitt();
        Free_Querschnitt(s);
        Reset_Section_Engine();
        MaterialTest::TearDown();
    }
    // Concrete fcd 17 MN/m2 parabola-rectangle -2 / -3.5; steel layers fyk
    // 500, Es 200000, epsUk 25 (yield strain 2.5 per mille).
    void hand_model()
    {
        model.code = 1;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = 9;
        c.fcd = 17.0;
        c.epsC2 = -2.0;
        c.epsCu2 = -3.5;
        c.n = 2.0;
        for (int i = 0; i < 2; ++i) {
            SteelLayer& st = model.steel[i];
            st.typeNo = 3;
            st.fyk = st.fy2 = 500.0;
            st.es = 200000.0;
            st.epsUk = 25.0;
        }
    }
    DesignSection design_section()
    {
        DesignSection d{};
        d.concrete = add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
        d.bar = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0001);
        hand_model();
        EXPECT_EQ(Set_Gruppen_Materialien(&model, s, 0, 0), 2);
        EXPECT_EQ(Set_Current_Querschnitt(s, 3, 1), 1);
        return d;
    }
};

TEST_F(RcMaterialsTest, SteelLawFromTypeAndValues)
{
    // Type above 4: "BSt 500 S" with the given values; steigung
    // 1000 (577.5 - 550) / (25 - 2.75) = 27500 / 22.25.
    Spannungsdehnungslinie* law = New_Stahl_Linie(1, 7, 550.0, 577.5, 25.0, 0.0, 200000.0, 5);
    ASSERT_NE(law, nullptr);
    EXPECT_STREQ(law->name, "BSt 500 S");
    EXPECT_EQ(Get_Law_Material_Type(law), 2);
    EXPECT_EQ(Get_Law_Family(law), 5);
    EXPECT_EQ(law->type & LAW_EXTERN, 0u);  // values of its own, not the built-in's
    EXPECT_DOUBLE_EQ(law->values[LV_BETA_D], 550000.0);
    EXPECT_DOUBLE_EQ(law->values[LV_BETA_Z], 550000.0);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_D], -2.75);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_Z], 2.75);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_U], 25.0);
    EXPECT_NEAR(law->values[LV_STEIGUNG], 1235.955, 0.001);
    Free_Spannungsdehnungslinie(law);

    // The pre-strain enters above type 4 only; types 3 and 4 take the
    // values with exponent 1; 0..2 keep the built-in values without model
    // values.
    law = New_Stahl_Linie(0, -1, 500.0, 500.0, 5.0, 0.4, 200000.0, 0);
    ASSERT_NE(law, nullptr);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_V], 0.4);
    EXPECT_DOUBLE_EQ(law->values[LV_STEIGUNG], 0.0);
    Free_Spannungsdehnungslinie(law);
    law = New_Stahl_Linie(0, 4, 550.0, 594.0, 50.0, 0.4, 200000.0, 0);
    ASSERT_NE(law, nullptr);
    EXPECT_STREQ(law->name, "BSt 500 SB");
    EXPECT_DOUBLE_EQ(law->values[LV_BETA_D], 550000.0);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_V], 0.0);
    EXPECT_DOUBLE_EQ(law->values[LV_EXPONENT], 1.0);
    EXPECT_NEAR(law->values[LV_STEIGUNG], 44000.0 / 47.25, 1e-9);
    Free_Spannungsdehnungslinie(law);
    law = New_Stahl_Linie(0, 1, 550.0, 594.0, 50.0, 0.4, 200000.0, 3);
    ASSERT_NE(law, nullptr);
    EXPECT_STREQ(law->name, "BSt 420 S");
    EXPECT_DOUBLE_EQ(law->values[LV_BETA_D], 420000.0);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_D], -2.0);
    EXPECT_EQ(Get_Law_Family(law), 3);
    Free_Spannungsdehnungslinie(law);
    law = New_Stahl_Linie(1, 1, 420.0, 420.0, 5.0, 0.0, 210000.0, 0);
    ASSERT_NE(law, nullptr);
    EXPECT_DOUBLE_EQ(law->values[LV_EPS_D], -2.0);
    EXPECT_DOUBLE_EQ(law->values[LV_STEIGUNG], 0.0);
    Free_Spannungsdehnungslinie(law);

    // A modulus of 0 would give infinite strains: no law.
    EXPECT_EQ(New_Stahl_Linie(1, 7, 550.0, 577.5, 25.0, 0.0, 0.0, 0), nullptr);
    // A span epsu + epsD of 0 gives no hardening slope.
    law = New_Stahl_Linie(1, 7, 500.0, 550.0, 2.5, 0.0, 200000.0, 0);
    ASSERT_NE(law, nullptr);
    EXPECT_DOUBLE_EQ(law->values[LV_STEIGUNG], 0.0);
    Free_Spannungsdehnungslinie(law);
}

TEST_F(RcMaterialsTest, ConcreteLawFromClassAndValues)
{
    struct Case {
        int use, classNo;
        const char* name;
        double betaD, epsD, epsu, epsV, exponent, kappa, angle;
    };
    const Case cases[] = {
        // Class 20 and above: "B35" with the given values, also without the
        // model switch, pre-strain plane included.
        {0, 25, "B35", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.5, 0.3},
        {1, 30, "B35", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.5, 0.3},
        {0, -1, "B35", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.5, 0.3},
        // Old classes keep the built-in values unless the switch is set.
        {0, 3, "B45", 27000.0, -2.0, -3.5, 0.0, 2.0, 0.0, 0.0},
        {1, 3, "B45", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.0, 0.0},
        // Classes above 4 always take the values; no pre-strain plane.
        {0, 9, "C30/37", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.0, 0.0},
        {0, 19, "C100/115", 20000.0, -2.2, -3.4, 0.1, 1.8, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classNo);
        Spannungsdehnungslinie* law = New_Beton_Linie(c.use, c.classNo, 20.0, -2.2, -3.4, 0.1, 1.8, 0.5, 0.3, 2);
        ASSERT_NE(law, nullptr);
        const double* v = law->values;
        EXPECT_STREQ(law->name, c.name);
        EXPECT_EQ(Get_Law_Material_Type(law), 1);
        EXPECT_EQ(Get_Law_Family(law), 2);
        EXPECT_EQ(law->type & LAW_EXTERN, 0u);
        EXPECT_DOUBLE_EQ(v[LV_BETA_D], c.betaD);
        EXPECT_DOUBLE_EQ(v[LV_EPS_D], c.epsD);
        EXPECT_DOUBLE_EQ(v[LV_EPS_U], c.epsu);
        EXPECT_DOUBLE_EQ(v[LV_EPS_V], c.epsV);
        EXPECT_DOUBLE_EQ(v[LV_EXPONENT], c.exponent);
        EXPECT_DOUBLE_EQ(v[LV_PRE_KAPPA], c.kappa);
        EXPECT_DOUBLE_EQ(v[LV_PRE_ANGLE], c.angle);
        EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 0.0);
        EXPECT_DOUBLE_EQ(v[LV_EPS_Z], 0.0);
        EXPECT_DOUBLE_EQ(v[LV_STEIGUNG], 0.0);
        Free_Spannungsdehnungslinie(law);
    }
    // The built-in record itself is untouched.
    EXPECT_DOUBLE_EQ(Find_Material("B35")->values[LV_BETA_D], 23000.0);
    EXPECT_NE(Find_Material("B35")->type & LAW_EXTERN, 0u);
}

TEST_F(RcMaterialsTest, GroupMaterialsFromTheModel)
{
    Querschnittsgruppe* concrete = add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    Querschnittsgruppe* bottom = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0001);
    Querschnittsgruppe* top = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.04}}, 0.0001);
    Querschnittsgruppe* third = add_bars(s, add_material(s, "BSt 500 S"), {{0.1, 0.04}}, 0.0001);
    const double other_values[LAW_VALUES] = {1.0, 2.0, 3.0};
    Spannungsdehnungslinie* other_law = New_Spannungsdehnungslinie(9, 3, "other", other_values);
    Add_Spannungsdehnungslinie(s, other_law);
    Querschnittsgruppe* other = add_bars(s, other_law, {{0.2, 0.1}}, 0.0001);
    concrete->law->values[LV_STEIGUNG] = 7.0;  // stays
    concrete->law->values[LV_BETA_Z] = 2900.0;  // cleared

    ConcreteLayer& c = model.concrete[0];
    c.fcd = 17.0;
    c.epsC2 = -2.2;
    c.epsCu2 = -3.1;
    c.preStrain = 0.2;
    c.n = 1.75;
    c.preCurvature = 0.01;
    c.preAngle = 0.5;
    const double fyk[2] = {500.0, 420.0};
    for (int i = 0; i < 2; ++i) {
        SteelLayer& st = model.steel[i];
        st.fyk = fyk[i];
        st.fy2 = 0.9 * fyk[i];
        st.es = 200000.0;
        st.epsUk = 25.0 + i;
        st.epsLim = 2.0 + i;
        st.steelPreStrain = 0.1 * (i + 1);
        st.auxStress = 300.0 + i;
    }
    Update_Section(s, 0);
    ASSERT_NE(s->flags & QS_LAWS, 0u);

    EXPECT_EQ(Set_Gruppen_Materialien(&model, s, 1, 0), 3);
    EXPECT_EQ(s->flags & QS_LAWS, 0u);
    const double* v = values(concrete);
    EXPECT_DOUBLE_EQ(v[LV_BETA_D], 17000.0);
    EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 0.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_D], -2.2);
    EXPECT_DOUBLE_EQ(v[LV_EPS_Z], 0.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_U], -3.1);
    EXPECT_DOUBLE_EQ(v[LV_EPS_V], 0.2);
    EXPECT_DOUBLE_EQ(v[LV_EXPONENT], 1.75);
    EXPECT_DOUBLE_EQ(v[LV_STEIGUNG], 7.0);
    EXPECT_DOUBLE_EQ(v[LV_PRE_KAPPA], 0.01);
    EXPECT_DOUBLE_EQ(v[LV_PRE_ANGLE], 0.5);
    EXPECT_EQ(Get_Law_Family(concrete->law), 1);
    // Reinforcement parts take the layers in order; family = mode.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        v = values(i == 0 ? bottom : top);
        EXPECT_DOUBLE_EQ(v[LV_BETA_D], 1000.0 * fyk[i]);
        EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 1000.0 * fyk[i]);
        EXPECT_DOUBLE_EQ(v[LV_EPS_D], -1000.0 * fyk[i] / 200000.0);
        EXPECT_DOUBLE_EQ(v[LV_EPS_Z], 1000.0 * fyk[i] / 200000.0);
        EXPECT_DOUBLE_EQ(v[LV_EPS_U], 25.0 + i);
        EXPECT_DOUBLE_EQ(v[LV_EPS_V], 0.1 * (i + 1));
        EXPECT_DOUBLE_EQ(v[LV_EXPONENT], 1.0);
        EXPECT_DOUBLE_EQ(v[LV_STEIGUNG], 0.0);
        EXPECT_EQ(Get_Law_Family((i == 0 ? bottom : top)->law), 0);
    }
    // No layer left for the third group; other material types stay.
    EXPECT_DOUBLE_EQ(values(third)[LV_BETA_D], 500000.0);
    EXPECT_DOUBLE_EQ(values(third)[LV_EPS_D], -2.381);
    EXPECT_DOUBLE_EQ(values(other)[LV_BETA_D], 1.0);
    EXPECT_DOUBLE_EQ(values(other)[LV_EPS_D], 3.0);

    // Fire mode 5, section first: the steel law with the curved transition.
    EXPECT_EQ(Set_Gruppen_Materialien(s, &model, 4, 5), 3);
    EXPECT_EQ(Get_Law_Family(concrete->law), 4);
    v = values(top);
    EXPECT_DOUBLE_EQ(v[LV_BETA_D], 420000.0);
    EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 378000.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_D], 20.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_Z], 3.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_U], 26.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_V], 0.2);
    EXPECT_DOUBLE_EQ(v[LV_EXPONENT], 301000.0);
    EXPECT_DOUBLE_EQ(v[LV_STEIGUNG], 200000.0);
    EXPECT_EQ(Get_Law_Family(top->law), 5);
    EXPECT_EQ(Get_Law_Family(bottom->law), 5);
    // The section builds the changed laws.
    EXPECT_EQ(Update_Section(s, 0), 1);
    EXPECT_NE(s->flags & QS_LAWS, 0u);

    EXPECT_EQ(Set_Gruppen_Materialien(nullptr, s, 0, 0), 0);
    EXPECT_EQ(Set_Gruppen_Materialien(&model, nullptr, 0, 0), 0);
}

TEST_F(RcMaterialsTest, ReinforcementWithoutForcesEvaluatesNothing)
{
    DesignSection d = design_section();
    SectionEvaluationResult r;
    for (double& x : reinterpret_cast<double(&)[sizeof(r) / sizeof(double)]>(r)) x = 9.0;
    double areas[1] = {5.0};
    const SectionEvaluationInput in{{0.0009, -0.0009, 0.0, 1.0, 0.0, 1.0}};
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(areas, s, &in, &r), RC_NO_FORCES);
    EXPECT_DOUBLE_EQ(r.plane_angle, 0.0);
    EXPECT_DOUBLE_EQ(r.concrete_min, 0.0);
    EXPECT_DOUBLE_EQ(r.concrete_max, 0.0);
    EXPECT_DOUBLE_EQ(r.steel_max, 0.0);
    EXPECT_DOUBLE_EQ(r.steel_min, 9.0);
    EXPECT_DOUBLE_EQ(r.lambda, 9.0);
    EXPECT_DOUBLE_EQ(r.steel_factor, 9.0);
    EXPECT_DOUBLE_EQ(areas[0], 5.0);
    const PartScaling block = Get_Gruppe_Skalierung(d.bar);
    EXPECT_EQ(block.mode, 0);
    EXPECT_DOUBLE_EQ(block.factor, 1.0);
}

TEST_F(RcMaterialsTest, ReinforcementScaledToTheRequiredFactor)
{
    // Hand calculation, parabola-rectangle block: alpha = 1 - 2/10.5 =
    // 0.809524, centroid at 0.415967 x.  10 cm2 at fyd 500: F = 500 kN,
    // x = 500 / (0.809524 * 17000) = 0.0363333, steel strain at the limit
    // 3.5 (0.16 - x) / x = 11.9 (yielding, below 25):
    // M_u = 500 (0.16 - 0.415967 x) = 72.4432.
    const double x = 500.0 / (17.0 / 21.0 * 17000.0);
    const double Mu = 500.0 * (0.16 - 0.415967 * x);
    ASSERT_NEAR(Mu, 72.4432, 1e-3);
    DesignSection d = design_section();
    SectionEvaluationResult r{};
    double areas[1] = {5.0};
    // gamma 1, no start ratio, upper limit Ac 100 * 1 = 20.
    const SectionEvaluationInput in{{0.0, Mu, 0.0, 1.0, 0.0, 1.0}};
    ASSERT_EQ(Calc_Querschnitt_Bewehrung(areas, s, &in, &r), RC_AREAS_SCALED);
    EXPECT_NEAR(areas[0], 10.0, 0.05);
    EXPECT_NEAR(r.steel_factor, 2.0, 0.01);
    EXPECT_NEAR(r.lambda, 1.0, 0.002);
    EXPECT_NEAR(r.concrete_min, -3.5, 0.01);
    const PartScaling block = Get_Gruppe_Skalierung(d.bar);
    EXPECT_EQ(block.mode, 1);
    EXPECT_DOUBLE_EQ(block.factor, 5.0);

    // Upper limit Ac 100 * 0.05 = 1: the 5 cm2 carry M_u(5 cm2) / M only:
    // F = 250, x/2, M = 250 (0.16 - 0.415967 x / 2) = 38.111, lambda 0.526
    // (the steel reaches 25 per mille first, the concrete about -3.26: the
    // lever arm moves by less than 0.1 mm).
    areas[0] = 5.0;
    const SectionEvaluationInput low{{0.0, Mu, 0.0, 1.0, 0.0, 0.05}};
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(areas, s, &low, &r), RC_LOAD_FACTOR_LOW);
    EXPECT_NEAR(r.lambda, 250.0 * (0.16 - 0.415967 * x / 2.0) / Mu, 0.002);
    EXPECT_DOUBLE_EQ(areas[0], 5.0);

    // A tension far beyond the fixed 1 cm2 bar (50 kN): lambda 5e-9.
    areas[0] = 0.0;
    const SectionEvaluationInput pull{{1e10, 0.0, 0.0, 1.0, 0.0, 1.0}};
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(areas, s, &pull, &r), RC_NO_LOAD_FACTOR);
    EXPECT_DOUBLE_EQ(areas[0], 0.0);
}

TEST_F(RcMaterialsTest, ReinforcementFailures)
{
    // Plain concrete under tension has no ultimate state.
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    ASSERT_EQ(Set_Current_Querschnitt(s, 3, 1), 1);
    SectionEvaluationResult r{};
    const SectionEvaluationInput pull{{100.0, 0.0, 0.0, 1.0, 0.0, 1.0}};
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(nullptr, s, &pull, &r), RC_EVALUATION_FAILED);
    EXPECT_DOUBLE_EQ(r.lambda, 0.0);

    // Distribution over the reinforcement parts in order; a section that is
    // not the current one is not evaluated.
    Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
    Querschnittsgruppe* pair = add_bars(s, steel, {{-0.1, 0.16}, {0.1, 0.16}}, 0.0001);
    Querschnittsgruppe* tiny = add_bars(s, steel, {{0.0, 0.04}}, 0.0001);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(20, steel);
    Add_Section_Part(s, lines);
    for (int k = 0; k < 4; ++k)
        Add_Liniengruppe_Linie(lines, add_edge(s, add_node(s, 0.1 * k, 0.1), add_node(s, 0.1 * k + 0.05, 0.1)), 0.01);
    Querschnittsgruppe* plate = add_rect(s, steel, 0.3, 0.05, 0.4, 0.06);
    const PartScaling before{1, 7.0};
    Swap_Gruppe_Skalierung(plate, &before);
    Querschnitt* other = New_Querschnitt(2, 0);
    ASSERT_NE(other, nullptr);
    Set_Current_Querschnitt(other, 3, 1);
    double areas[4] = {6.0, 0.00005, 2.0, 3.0};
    const SectionEvaluationInput bend{{0.0, 50.0, 0.0, 1.0, 0.0, 1.0}};
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(areas, s, &bend, &r), RC_EVALUATION_FAILED);
    const struct {
        const Querschnittsgruppe* part;
        int mode;
        double factor;
    } expected[] = {{pair, 1, 3.0}, {tiny, 0, 1.0}, {lines, 1, 0.5}, {plate, 0, 1.0}};
    for (const auto& e : expected) {
        const PartScaling b = Get_Gruppe_Skalierung(e.part);
        EXPECT_EQ(b.mode, e.mode);
        EXPECT_DOUBLE_EQ(b.factor, e.factor);
    }
    EXPECT_DOUBLE_EQ(areas[0], 6.0);
    Release_Current_Querschnitt();
    Free_Querschnitt(other);
    EXPECT_EQ(Calc_Querschnitt_Bewehrung(areas, nullptr, &bend, &r), RC_EVALUATION_FAILED);
}

TEST_F(RcMaterialsTest, SectionMaterialsFromTheDesignValues)
{
    din_model(9, 3);
    model.steel[1].typeNo = 7;
    model.steel[1].steelPreStrain = 0.4;
    ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
    Querschnittsgruppe* concrete = add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    Querschnittsgruppe* bottom = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0001);
    Querschnittsgruppe* top = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.04}}, 0.0001);
    Querschnittsgruppe* spare = add_bars(s, add_material(s, "BSt 500 S"), {{0.1, 0.04}}, 0.0001);
    const Spannungsdehnungslinie* spare_law = spare->law;
    const int laws = Get_Spannungsdehnungslinien_Anzahl(s);

    // Three steel parts in the range, two layers: the third keeps its law.
    EXPECT_EQ(Set_Querschnitt_Materialien(&model, s, 0, 0, 1, 1, 3), 3);
    EXPECT_EQ(Get_Spannungsdehnungslinien_Anzahl(s), laws + 3);
    EXPECT_EQ(spare->law, spare_law);
    // C30/37: fcd = 0.85 * 30 / 1.5 = 17, fctm = 0.3 * 30^(2/3) = 2.896468
    // as tensile strength.
    const double* v = values(concrete);
    EXPECT_STREQ(concrete->law->name, "C30/37");
    EXPECT_NEAR(v[LV_BETA_D], 17000.0, 1e-9);
    EXPECT_NEAR(v[LV_BETA_Z], 2896.468, 1e-3);
    EXPECT_DOUBLE_EQ(v[LV_EPS_Z], model.concrete[0].epsCt);
    EXPECT_DOUBLE_EQ(v[LV_EPS_D], -2.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_U], -3.5);
    EXPECT_EQ(Get_Ref_Count(&concrete->law->hdr), 1);
    // B500A: fyd 500 / 1.15 = 434.783, ftd 525 / 1.15 = 456.522,
    // steigung 1000 * 21.739 / (25 - 2.1739) = 952.381.
    v = values(bottom);
    EXPECT_STREQ(bottom->law->name, "BSt 500 SA");
    EXPECT_NEAR(v[LV_BETA_D], 434782.6087, 1e-3);
    EXPECT_NEAR(v[LV_EPS_D], -2.173913, 1e-6);
    EXPECT_NEAR(v[LV_STEIGUNG], 952.381, 1e-3);
    // Type 7 carries its pre-strain here.
    EXPECT_DOUBLE_EQ(values(top)[LV_EPS_V], 0.4);
    EXPECT_NEAR(values(top)[LV_BETA_D], 1000.0 * 550.0 / 1.15, 1e-6);

    // Push: partial factors 1.0 and alpha 1.0; fcd 30, fyd 500; B500A keeps
    // ftk 525 and epsUk 25: steigung 25000 / 22.5.  The pre-strain of type 7
    // stays out (user types only).
    ASSERT_EQ(Set_Materialien_Push(&model, s, 0, 0, 1, 1, 2), 3);
    EXPECT_DOUBLE_EQ(model.gammaC, 1.0);
    EXPECT_NEAR(values(concrete)[LV_BETA_D], 30000.0, 1e-9);
    EXPECT_NEAR(values(bottom)[LV_BETA_D], 500000.0, 1e-9);
    EXPECT_NEAR(values(bottom)[LV_STEIGUNG], 25000.0 / 22.5, 1e-9);
    EXPECT_DOUBLE_EQ(values(top)[LV_EPS_V], 0.0);
    EXPECT_EQ(Set_Materialien_Push(&model, s, 0, 0, 1, 1, 2), 0);  // one push at a time
    ASSERT_EQ(Set_Materialien_Pop(&model, s, 0, 0, 1, 1, 2), 3);
    EXPECT_DOUBLE_EQ(model.gammaC, 1.5);
    EXPECT_NEAR(values(concrete)[LV_BETA_D], 17000.0, 1e-9);
    EXPECT_NEAR(values(bottom)[LV_BETA_D], 434782.6087, 1e-3);
    EXPECT_EQ(Set_Materialien_Pop(&model, s, 0, 0, 1, 1, 2), 0);

    // A user type carries the pre-strain also under the push.
    model.steel[1].typeNo = 13;
    model.steel[1].fyk = 500.0;
    model.steel[1].steelPreStrain = 0.4;
    ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
    ASSERT_EQ(Set_Materialien_Push(&model, s, 0, 0, 1, 1, 2), 3);
    EXPECT_DOUBLE_EQ(values(top)[LV_EPS_V], 0.4);
    ASSERT_EQ(Set_Materialien_Pop(&model, s, 0, 0, 1, 1, 2), 3);

    // Only a model of exactly one concrete layer.
    MaterialModel two{};
    ASSERT_EQ(Alloc_Material_Layers(&two, 2, 2), 0);
    EXPECT_EQ(Set_Querschnitt_Materialien(&two, s, 0, 0, 1, 1, 2), 0);
    Free_Material_Layers(&two);
    // The section builds and frees all the laws it was given.
    EXPECT_EQ(Update_Section(s, 0), 1);
}

TEST_F(RcMaterialsTest, DisplacedConcreteAndConcreteDeduction)
{
    add_rc_rectangle(s);
    Querschnittsgruppe* concrete = Get_Section_Part(s, 0);
    Querschnittsgruppe* bar = Get_Section_Part(s, 1);
    Spannungsdehnungslinie* steel = bar->law;
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(3, steel);
    Add_Section_Part(s, lines);
    Querschnittskante* edge = add_edge(s, add_node(s, -0.2, 0.05), add_node(s, 0.2, 0.05));
    Add_Liniengruppe_Linie(lines, edge, 0.001);

    // Uniform -1 per mille: concrete -30000 (1 - 0.5^2) = -22500, steel
    // -500000 / 2.381 = -209995.8; areas 0.2, 0.0032 and 0.0004.
    const StrainPlane plane{0.0, -1.0, 0.0, 0.0};
    const double sc = -22500.0, ss = -500000.0 / 2.381, As = 0.0032 + 0.0004;
    double F[4] = {};
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &plane, 1.0, F), 1);
    EXPECT_NEAR(F[0], sc * 0.2 + ss * As, 1e-6);

    ASSERT_EQ(Add_Verdraengter_Beton(s), 2);
    ASSERT_EQ(Get_Section_Part_Count(s), 5);
    const Querschnittsgruppe* dp = Get_Section_Part(s, 3);
    EXPECT_EQ(dp->kind, QS_POINTS);
    EXPECT_EQ(dp->law, concrete->law);
    EXPECT_EQ(Get_Punktgruppe_Punkt(dp, 0)->node, Get_Punktgruppe_Punkt(bar, 0)->node);
    EXPECT_DOUBLE_EQ(Get_Punktgruppe_Punkt(dp, 0)->area, -0.0032);
    const PartScaling block = Get_Gruppe_Skalierung(dp);
    EXPECT_EQ(block.mode, 0);
    EXPECT_DOUBLE_EQ(block.factor, 1.0);
    const Querschnittsgruppe* dl = Get_Section_Part(s, 4);
    EXPECT_EQ(dl->kind, QS_LINES);
    EXPECT_EQ(Get_Liniengruppe_Linie(dl, 0)->edge, edge);
    EXPECT_DOUBLE_EQ(Get_Liniengruppe_Linie(dl, 0)->thickness, -0.001);
    double D[4] = {};
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &plane, 1.0, D), 1);
    EXPECT_NEAR(D[0], sc * (0.2 - As) + ss * As, 1e-6);

    EXPECT_EQ(Remove_Verdraengter_Beton(s), 2);
    EXPECT_EQ(Get_Section_Part_Count(s), 3);
    EXPECT_EQ(Remove_Verdraengter_Beton(s), 0);
    double G[4] = {};
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &plane, 1.0, G), 1);
    EXPECT_NEAR(G[0], F[0], 1e-9);

    // The same deduction through the superposed concrete law.
    EXPECT_EQ(Set_Stahl_Betonabzug(s), 2);
    EXPECT_EQ(steel->superposed, concrete->law);
    EXPECT_DOUBLE_EQ(steel->weight, -1.0);
    double S[4] = {};
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &plane, 1.0, S), 1);
    EXPECT_NEAR(S[0], D[0], 1e-6);
    EXPECT_EQ(Clear_Stahl_Betonabzug(s), 2);
    EXPECT_EQ(steel->superposed, nullptr);
    double C[4] = {};
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &plane, 1.0, C), 1);
    EXPECT_NEAR(C[0], F[0], 1e-9);

    // Without a concrete part there is nothing to displace or deduct.
    Querschnitt* bare = New_Querschnitt(2, 0);
    ASSERT_NE(bare, nullptr);
    add_bars(bare, add_material(bare, "BSt 500 S"), {{0.0, 0.0}}, 0.001);
    EXPECT_EQ(Add_Verdraengter_Beton(bare), 0);
    EXPECT_EQ(Set_Stahl_Betonabzug(bare), 0);
    EXPECT_EQ(Get_Section_Part_Count(bare), 1);
    Free_Querschnitt(bare);
}
