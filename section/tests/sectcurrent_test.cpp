// The named form of Set_Current_Querschnitt that the section design calls:
// its mode 3 takes the forces as given, without centroid shift.
#include "section/tests/secttest.h"

using namespace secttest;

namespace {

class CurrentSection : public SectionTest {
protected:
    void TearDown() override
    {
        Release_Current_Querschnitt();
        SectionTest::TearDown();
    }
};

TEST_F(CurrentSection, NamedModeThreeKeepsTheForces)
{
    // Concrete centroid (0.2, 0.1); N = -10 about the origin is (-10, 1, -2)
    // about the centroid.
    add_rect(s, add_material(s, "C30/37"), -0.3, 0.0, 0.7, 0.2);
    add_bars(s, add_material(s, "BSt 500 S"), {{-0.2, 0.0}, {0.2, 0.0}}, 0.001);
    const SectionEvaluationInput in{{-10.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    SectionEvaluationResult r{};
    ASSERT_EQ(Set_Current_Querschnitt("Brand", "Querschnitt", 0, s, 3, 1), 1);
    EXPECT_EQ(Calc_Querschnitt_Auswertung(2, &in, &r), 1);
    EXPECT_EQ(r.given[0], -10.0);
    EXPECT_EQ(r.given[1], 0.0);
    EXPECT_EQ(r.given[2], 0.0);
    EXPECT_NEAR(r.state[0], -10.0, 1e-3);
    // Mode 3 of the plain form shifts.
    ASSERT_EQ(Set_Current_Querschnitt(s, 3, 1), 1);
    EXPECT_EQ(Calc_Querschnitt_Auswertung(2, &in, &r), 1);
    EXPECT_NEAR(r.given[1], 1.0, 1e-12);
    EXPECT_NEAR(r.given[2], -2.0, 1e-12);
    // Other modes of the named form as in the plain form.
    ASSERT_EQ(Set_Current_Querschnitt("Brand", "Querschnitt", 0, s, 0, 1), 1);
    EXPECT_EQ(Calc_Querschnitt_Auswertung(2, &in, &r), 1);
    EXPECT_NEAR(r.given[1], 1.0, 1e-12);
    // Release with nothing to make current.
    EXPECT_EQ(Set_Current_Querschnitt("Brand", "Querschnitt", 0, nullptr, 3, 1), 0);
}

}  // namespace
