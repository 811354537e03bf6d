// The fields of the active annex that the actions and checks editors read:
// the order of the EC0 tables (hand values of the Eurocode's recommended
// factors, EN 1990 tables A1.1 and A1.2(B)), the two leading-action switches
// of the EC1 block, the four prestress scatter factors of EC2 as consecutive
// doubles, and the EC5 defaults of timber.
#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"
#include "nadtest.h"

#include <cstddef>

class EditorFields : public NadTest {};

TEST_F(EditorFields, EurocodeTablesInTheOrderTheEditorsReadThem)
{
    NAD_EC0* ec0 = Get_Active_NAD_EC0();
    ASSERT_NE(ec0, nullptr);
    const double* v = NAD_EC0_Values(ec0);
    // Persistent situation: ständige Lasten 1.35 / 1.0, veränderliche 1.5 / 0.
    EXPECT_DOUBLE_EQ(v[0], 1.35);
    EXPECT_DOUBLE_EQ(v[1], 1.0);
    EXPECT_DOUBLE_EQ(v[2], 1.5);
    EXPECT_DOUBLE_EQ(v[3], 0.0);
    // After the four building tables of 7 x 2: the psi rows, Wohn-, Büroräume
    // 0.7 0.5 0.3 first.
    const double* psi = v + 4 * 7 * 2;
    EXPECT_EQ(psi, &ec0->building_psi[0][0]);
    EXPECT_DOUBLE_EQ(psi[0], 0.7);
    EXPECT_DOUBLE_EQ(psi[1], 0.5);
    EXPECT_DOUBLE_EQ(psi[2], 0.3);
    // Then the four bridge tables of 15 x 2, the road (14), foot (7) and
    // railway (31) psi rows of three, and the three track factors last.
    EXPECT_EQ(&ec0->bridge_gamma[0][0][0], psi + 12 * 4);
    EXPECT_EQ(&ec0->road_psi[0][0], &ec0->bridge_gamma[0][0][0] + 4 * 15 * 2);
    EXPECT_EQ(&ec0->foot_psi[0][0], &ec0->road_psi[0][0] + 14 * 3);
    EXPECT_EQ(&ec0->rail_psi[0][0], &ec0->foot_psi[0][0] + 7 * 3);
    EXPECT_EQ(&ec0->rail_a[0], &ec0->rail_psi[0][0] + 31 * 3);
    EXPECT_EQ(&ec0->rail_a[2], v + NAD_EC0_REALS - 1);
}

TEST_F(EditorFields, LeadingActionSwitchesAndPrestressFactors)
{
    WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
    ASSERT_NE(ec1, nullptr);
    EXPECT_EQ(ec1->data[0], 2);  // accidental and earthquake: all but wind
    EXPECT_EQ(ec1->data[1], 2);  // wind

    NAD_EC2* ec2 = Get_Active_NAD_EC2();
    ASSERT_NE(ec2, nullptr);
    EXPECT_EQ(ec2->mode_flag, 0);
    EXPECT_EQ(offsetof(NAD_EC2, r_sup_post), offsetof(NAD_EC2, r_sup_immediate) + sizeof(double));
    EXPECT_EQ(offsetof(NAD_EC2, r_inf_immediate), offsetof(NAD_EC2, r_sup_immediate) + 2 * sizeof(double));
    EXPECT_EQ(offsetof(NAD_EC2, r_inf_post), offsetof(NAD_EC2, r_sup_immediate) + 3 * sizeof(double));
}

TEST_F(EditorFields, TimberDefaults)
{
    const NAD_EC5* ec5 = Get_Active_NAD_EC5();
    ASSERT_NE(ec5, nullptr);
    EXPECT_DOUBLE_EQ(ec5->gamma_m_solid, 1.3);
    EXPECT_DOUBLE_EQ(ec5->gamma_m_glulam, 1.3);
    EXPECT_DOUBLE_EQ(ec5->gamma_m_accidental, 1.0);
    EXPECT_DOUBLE_EQ(NAD_EC5_Gamma_M_Fire(ec5), 1.0);
    const double kmod[5][3] = {
        {0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 3; ++s)
            EXPECT_DOUBLE_EQ(ec5->kmod[d][s], kmod[d][s]) << d << " " << s;
    EXPECT_DOUBLE_EQ(ec5->kdef[0], 0.6);
    EXPECT_DOUBLE_EQ(ec5->kdef[1], 0.8);
    EXPECT_DOUBLE_EQ(ec5->kdef[2], 2.0);
    EXPECT_EQ(NAD_EC5_Wind_Kmod_Mean(ec5), 0);
    EXPECT_EQ(NAD_EC5_Net_Deflection_Characteristic(ec5), 1);
}
