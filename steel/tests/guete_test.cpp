// Steel and aluminium grade tables: yield strengths by thickness after EN
// 10025 (EN 1993-1-1 table 3.1) and the older DIN 18800 values, design
// strengths by hand, the rules that bind the table columns (heat-affected
// zone factors f_haz / f after EN 1999-1-1), the user grade lists (replacing,
// growth, removal, a stale search hint) and the selection-list helpers.
#include "designrun/stahlservices.h"
#include "platform/plat_test.h"
#include "steel/alguete.h"
#include "steel/stguete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t EN = STAHLGUETE_EN1993;

TEST(SteelGrades, YieldStrengthAndNameByThickness)
{
    struct Fall {
        int32_t id;
        double t_mm, fy;
        const char* name;
    } cases[] = {
        {EN | 0, 40.0, 235, "S235JR (St37-2)"},   // t = t1 still takes f_y,1
        {EN | 0, 40.5, 215, "S235JR (St37-2)"},
        {EN | 0, 150.0, 215, "S235JR (St37-2)"},  // above t_max: still f_y,2
        {0, 40.0, 240, "S235JR (St37-2)"},        // DIN 18800: 240 up to 40 mm
        {0, 40.5, 215, "S235JR (St37-2)"},
        {EN | 5, 16.0, 235, "S235"},
        {5, 16.0, 240, "S235 (St37)"},
        {6, 16.0, 275, "S275 (St44)"},
        {EN | 7, 20.0, 355, "S355"},
        {7, 20.0, 360, "S355 (St52)"},
        {EN | 10, 60.0, 335, "S355 N/NL"},
        // EN 1993-1-1 Table 3.1, EN 10025-4: S355 M/ML 355 up to 40 mm, 320
        // from 40 to 80 mm (not the 335 of the normalised grades).
        {EN | 11, 40.0, 355, "S355 M/ML"},
        {EN | 11, 60.0, 320, "S355 M/ML"},
        {EN | 7, 60.0, 335, "S355"},
        // DIN 18800-1 Table 1: St 52-3 and the fine-grain StE 355 are 360 up
        // to 40 mm and 325 from 40 to 80 mm; St 37 240 and 215.
        {4, 60.0, 325, "S355J0 (St52-3)"},
        {7, 60.0, 325, "S355 (St52)"},
        {10, 60.0, 325, "S355 N/NL"},
        {11, 60.0, 320, "S355 M/ML"},
        {EN | 4, 60.0, 335, "S355J0 (St52-3)"},
        {12, 300.0, 430, "S460 N/NL"},            // EN 10025-3: 430 above 40 mm
        {EN | 28, 100.0, 900, "FK 10.9"},         // bolt class: f_y = 0.9 * 1000
        {EN | 22, 10.0, 180, "FK 3.6"},           // 0.6 * 300
        {EN | 29, 10.0, 240, "S235 (1052)"},      // 240 in both tables
        {31, 10.0, 360, "S355 (1052)"},
        {EN | 43, 10.0, 550, "S550GD"},
        {EN | 44, 10.0, 235, "?????"},            // no row: the norm's default record
        {44, 10.0, 240, "?????"},
        {0x8003, 10.0, 240, "?????"},             // no user grades
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Get_Stahlguete_fy(c.id, c.t_mm), c.fy);
        EXPECT_STREQ(Get_Stahlguete_Name(c.id), c.name);
    }
    // EN 1993-1-1 Table 3.1 (EN 10025-3): S460 N/NL has f_u 540 MN/m² up to
    // 40 mm, in both tables.
    EXPECT_EQ(Get_Stahlguete(EN | 12)->fu, 540.0);
    EXPECT_EQ(Get_Stahlguete(12)->fu, 540.0);
    EXPECT_EQ(Get_Stahlguete(EN | 13)->fu, 530.0);   // S460 M/ML
    double g = 0.0;
    EXPECT_EQ(Get_Stahlguete_Moduli(EN | 12, &g), 210000.0);
    EXPECT_EQ(g, 81000.0);
    EXPECT_EQ(Get_Stahlguete_Moduli(44, nullptr), 210000.0);
    EXPECT_EQ(Get_Default_Stahlguete(1)->fy1, 235.0);
    EXPECT_EQ(Get_Default_Stahlguete(0)->fy1, 240.0);
    EXPECT_EQ(Get_Default_Stahlguete(7)->id, 44);
}

TEST(SteelGrades, TheTwoTablesDifferOnlyInTheOlderValues)
{
    // DIN 18800 took 240 / 360 for the S235 and S355 grades up to 40 mm and
    // 325 above 40 mm for St 52-3 and StE 355 (rows 4, 7 and 10).
    for (int32_t row = 0; row < STAHLGUETE_ZEILEN; ++row) {
        SCOPED_TRACE(row);
        const SteelGradeRecord& en = *Get_Stahlguete(EN | row);
        const SteelGradeRecord& din = *Get_Stahlguete(row);
        EXPECT_EQ(en.id, row);
        EXPECT_EQ(din.id, row);
        double fy1 = en.fy1;
        if (row <= 3 || row == 5)
            fy1 = 240;
        else if (row == 4 || row == 7 || row == 10 || row == 11)
            fy1 = 360;
        EXPECT_EQ(din.fy1, fy1);
        if (row < 5 || row > 7) {
            EXPECT_STREQ(din.name, en.name);
        }
        for (const SteelGradeRecord* r : {&en, &din}) {
            EXPECT_EQ(r->E, 210000.0);
            EXPECT_EQ(r->G, 81000.0);
            EXPECT_EQ(r->nu, 0.3);
            EXPECT_EQ(r->alpha_T, 1.2e-5);
            EXPECT_LE(r->fy2, r->fy1);
            EXPECT_LT(r->fy1, r->fu);
            EXPECT_GE(r->t_max, r->t1);
        }
        EXPECT_EQ(din.fy2, row == 4 || row == 7 || row == 10 ? 325.0 : en.fy2);
        EXPECT_EQ(en.fu, din.fu);
        EXPECT_EQ(en.faktor, din.faktor);
    }
}

TEST(SteelGrades, DesignStrengths)
{
    StahlBemessungswerte b = {};
    // S355, 20 mm, gamma 1.1: 355 / 1.1 = 322.7273; shear 322.7273 / sqrt(3) = 186.3267
    ASSERT_EQ(Get_Stahlguete_Bemessungswerte(EN | 7, 20.0, 1.1, &b), 1);
    EXPECT_NEAR(b.druck, 322.7273, 5e-5);
    EXPECT_NEAR(b.zug, 322.7273, 5e-5);
    EXPECT_NEAR(b.vergleich, 322.7273, 5e-5);
    EXPECT_NEAR(b.schub, 186.3267, 5e-5);
    ASSERT_EQ(Get_Stahlguete_Bemessungswerte(EN | 7, 20.0, 0.0, &b), 1);
    EXPECT_EQ(b.druck, 0.0);
    EXPECT_EQ(b.zug, 0.0);
    EXPECT_EQ(b.schub, 0.0);
    EXPECT_EQ(b.vergleich, 0.0);
    // No such row: the default values are written, the answer is 0.
    EXPECT_EQ(Get_Stahlguete_Bemessungswerte(0x1002C, 10.0, 1.1, &b), 0);
    EXPECT_DOUBLE_EQ(b.druck, 235.0 / 1.1);
    EXPECT_DOUBLE_EQ(b.schub, 235.0 / 1.1 / std::sqrt(3.0));
    // A user grade that is not in the list is no grade either.
    EXPECT_EQ(Get_Stahlguete_Bemessungswerte(0x8009, 10.0, 1.0, &b), 0);
    EXPECT_EQ(b.druck, 240.0);
    EXPECT_EQ(Get_Stahlguete_Bemessungswerte(EN | 7, 20.0, 1.1, nullptr), 0);
}

SteelGradeRecord user_grade(int32_t id, const char* name, double fy)
{
    SteelGradeRecord r = *Get_Stahlguete(EN | 0);
    r.id = id;
    r.name = name;
    r.fy1 = r.fy2 = fy;
    return r;
}

class UserGrades : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clear_User_Stahlgueten();
        Clear_User_Alu_Grades();
    }
    void TearDown() override
    {
        Clear_User_Stahlgueten();
        Clear_User_Alu_Grades();
    }
};

TEST_F(UserGrades, SteelStoreFindReplaceAndRemove)
{
    const SteelGradeRecord t = user_grade(0x10003, "Eigene Güte", 300);
    EXPECT_EQ(Set_User_Stahlguete(&t), 0x8003);
    EXPECT_EQ(Get_User_Stahlguete_Count(), 1);
    EXPECT_EQ(Get_User_Stahlguete_At(0)->id, 0x8003);
    EXPECT_NE(Get_User_Stahlguete_At(0)->name, t.name);   // a copy of its own
    for (int32_t id : {0x8003, 0x18003}) {   // found from either norm
        SCOPED_TRACE(id);
        EXPECT_STREQ(Get_Stahlguete_Name(id), "Eigene Güte");
        EXPECT_EQ(Get_Stahlguete_fy(id, 60.0), 300.0);
        StahlBemessungswerte b = {};
        EXPECT_EQ(Get_Stahlguete_Bemessungswerte(id, 10.0, 1.0, &b), 1);
        EXPECT_EQ(b.druck, 300.0);
    }
    // Replacing from the stored record itself, and a null name.
    EXPECT_EQ(Set_User_Stahlguete(Get_User_Stahlguete_At(0)), 0x8003);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8003), "Eigene Güte");
    SteelGradeRecord ohne = user_grade(3, nullptr, 310);
    EXPECT_EQ(Set_User_Stahlguete(&ohne), 0x8003);
    EXPECT_EQ(Get_User_Stahlguete_Count(), 1);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8003), "?????");
    EXPECT_EQ(Get_Stahlguete_fy(0x8003, 10.0), 310.0);
    EXPECT_EQ(Set_User_Stahlguete(nullptr), 0);
    // Out of range positions give the EN default record.
    EXPECT_EQ(Get_User_Stahlguete_At(1)->id, 44);
    EXPECT_EQ(Get_User_Stahlguete_At(-1)->fy1, 235.0);

    EXPECT_EQ(Delete_User_Stahlguete(0x8003), 1);
    EXPECT_EQ(Get_User_Stahlguete_Count(), 0);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8003), "?????");
    StahlBemessungswerte b = {};
    EXPECT_EQ(Get_Stahlguete_Bemessungswerte(0x8003, 10.0, 1.0, &b), 0);
    EXPECT_EQ(Delete_User_Stahlguete(0x8003), 0);
}

TEST_F(UserGrades, SteelListGrowsAndARemovalLeavesNoStaleHit)
{
    // 25 grades: the list grows three times by 10 and keeps every record.
    std::vector<std::string> names;
    for (int k = 0; k < 25; ++k)
        names.push_back('U' + std::to_string(k));
    for (int k = 0; k < 25; ++k) {
        const SteelGradeRecord t = user_grade(k, names[k].c_str(), 200 + k);
        ASSERT_EQ(Set_User_Stahlguete(&t), 0x8000 | k);
    }
    ASSERT_EQ(Get_User_Stahlguete_Count(), 25);
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(Get_Stahlguete_fy(0x8000 | k, 10.0), 200.0 + k);
    // The last grade was the last hit; removing it leaves its old record
    // past the end of the list, which a lookup must not take.
    EXPECT_STREQ(Get_Stahlguete_Name(0x8018), "U24");
    EXPECT_EQ(Delete_User_Stahlguete(0x8018), 1);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8018), "?????");
    // Removing one in the middle moves the rest down.
    EXPECT_EQ(Delete_User_Stahlguete(0x8005), 1);
    EXPECT_EQ(Get_User_Stahlguete_At(5)->id, 0x8006);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8017), "U23");
    Clear_User_Stahlgueten();
    EXPECT_EQ(Get_User_Stahlguete_Count(), 0);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8000), "?????");
    const SteelGradeRecord t = user_grade(1, "neu", 250);
    EXPECT_EQ(Set_User_Stahlguete(&t), 0x8001);
    EXPECT_STREQ(Get_Stahlguete_Name(0x8001), "neu");
}

TEST(SteelGrades, SelectionListHelpers)
{
    plat_test_reset();
    const int32_t ids[] = {0x10000, 0x10007, 0x10007};
    EXPECT_EQ(Fill_Stahlguete_Stringlist(9, ids, 3, 0x10007), 2);   // the last equal id
    EXPECT_EQ(plat_stringlist(9), (std::vector<std::string>{"S235JR (St37-2)", "S355", "S355"}));
    const int32_t din[] = {5, 44, 0x8001};
    EXPECT_EQ(Fill_Stahlguete_Stringlist(10, din, 3, 7), 0);   // none selected
    EXPECT_EQ(plat_stringlist(10), (std::vector<std::string>{"S235 (St37)", "?????", "?????"}));
    EXPECT_EQ(Fill_Stahlguete_Stringlist(11, nullptr, 3, 5), 0);
    EXPECT_EQ(Fill_Stahlguete_Stringlist(11, ids, 0, 0x10000), 0);
    EXPECT_TRUE(plat_stringlist(11).empty());

    const int32_t five[] = {1, 2, 3, 4, 0x10006};
    EXPECT_EQ(Get_Stahlguete_Id_At(7, five, 5), 5);
    EXPECT_EQ(Get_Stahlguete_Id_At(5, five, 5), 5);
    EXPECT_EQ(Get_Stahlguete_Id_At(-1, five, 5), 5);
    EXPECT_EQ(Get_Stahlguete_Id_At(4, five, 5), 0x10006);
    EXPECT_EQ(Get_Stahlguete_Id_At(0, nullptr, 5), 5);

    EXPECT_EQ(Make_Stahlguete_Id(1, 7), 0x10007);
    EXPECT_EQ(Make_Stahlguete_Id(0, 7), 7);
    EXPECT_EQ(Make_Stahlguete_Id(2, 42), 42);
    EXPECT_EQ(Make_Stahlguete_Id(0x10001, 0x20007), 0x10007);   // both taken as 16 bits
}

// ---- Aluminium ---------------------------------------------------------------

TEST(AluGrades, RowsAndTheDefaultRecord)
{
    EXPECT_STREQ(Get_Alu_Grade_Name(96), "6082 T6 (T)");
    EXPECT_EQ(Get_Alu_Proof_Strength(96), 250.0);
    EXPECT_EQ(Get_Alu_Tensile_Strength(96), 290.0);
    EXPECT_STREQ(Get_Alu_Temper_Name(96), "T6, transversal");
    EXPECT_STREQ(Get_Alu_Grade_Name(42), "6082 T6/T651 \xF3 6");
    EXPECT_STREQ(Get_Alu_Temper_Name(42), "T6/T651, t \xF3 6 mm");
    EXPECT_EQ(Get_Alu_Proof_Strength(42), 260.0);
    EXPECT_STREQ(Get_Alu_Temper_Name(92), "H112, l\x84ngs");
    EXPECT_STREQ(Get_Alu_Alloy_Name(13), "5005/5005A");
    EXPECT_EQ(Get_Alu_Thickness_Min(31), 50.001);
    EXPECT_EQ(Get_Alu_Thickness_Max(31), 80.0);
    EXPECT_EQ(Get_Alu_Proof_Strength(0x10000 | 42), 260.0);   // only the low 16 bits count
    EXPECT_EQ(Is_Alu_Buckling_Class_B(0), 1);
    EXPECT_EQ(Is_Alu_Buckling_Class_B(42), 0);

    for (int32_t id : {97, 0x7FFF, 0x8001}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Get_Alu_Grade(id), Get_Default_Alu_Grade());
        EXPECT_EQ(Get_Alu_Proof_Strength(id), 180.0);
        EXPECT_EQ(Get_Alu_Tensile_Strength(id), 220.0);
        EXPECT_EQ(Get_Alu_Thickness_Min(id), 0.0);
        EXPECT_EQ(Get_Alu_Thickness_Max(id), 10.0);
        EXPECT_STREQ(Get_Alu_Grade_Name(id), "?????");
        EXPECT_STREQ(Get_Alu_Alloy_Name(id), "?????");
        EXPECT_STREQ(Get_Alu_Temper_Name(id), "?????");
        EXPECT_EQ(Is_Alu_Buckling_Class_B(id), 0);
    }
    double g = 0.0;
    EXPECT_EQ(Get_Alu_Elastic_Moduli(5, &g), 70000.0);
    EXPECT_EQ(g, 27000.0);
    EXPECT_EQ(Get_Alu_Elastic_Moduli(97, nullptr), 70000.0);
}

TEST(AluGrades, ColumnsOfEveryRowAgree)
{
    for (int32_t id = 0; id < ALUGUETE_ZEILEN; ++id) {
        SCOPED_TRACE(id);
        const AluGradeRecord& r = *Get_Alu_Grade(id);
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.E, 70000.0);
        EXPECT_EQ(r.G, 27000.0);
        EXPECT_EQ(r.alpha_T, 2.3e-5);
        EXPECT_LT(r.t_min, r.t_max);
        EXPECT_LE(r.f_o, r.f_u);
        EXPECT_LE(r.f_o_haz, r.f_o);
        EXPECT_LE(r.f_u_haz, r.f_u);
        EXPECT_EQ(std::string(r.name).rfind(std::string(r.alloy).substr(0, 4), 0), 0u);
        EXPECT_TRUE(std::string(r.knickklasse) == "A" || std::string(r.knickklasse) == "B");
        // rho_haz = f_haz / f, given to two places (rows 92 to 96 carry none)
        if (id < 92) {
            EXPECT_NEAR(r.rho_o_haz, r.f_o_haz / r.f_o, 0.0051);
            EXPECT_NEAR(r.rho_u_haz, r.f_u_haz / r.f_u, 0.0051);
        }
    }
}

TEST_F(UserGrades, AluminiumClassNamesAndRemoval)
{
    struct Fall {
        int32_t id;
        const char* klasse;
        int b;
    } cases[] = {{1, "b", 1}, {2, "B", 1}, {3, "X", 0}, {4, nullptr, 0}, {0x10005, "Bx", 0}};
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.id);
        AluGradeRecord t = *Get_Alu_Grade(42);
        t.id = c.id;
        t.knickklasse = c.klasse;
        const int32_t id = Set_User_Alu_Grade(&t);
        EXPECT_EQ(id, (c.id & 0x7FFF) | 0x8000);
        EXPECT_EQ(Is_Alu_Buckling_Class_B(id), c.b);
        EXPECT_STREQ(Get_Alu_Grade_Name(id), "6082 T6/T651 \xF3 6");
        EXPECT_EQ(Get_Alu_Proof_Strength(id), 260.0);
    }
    EXPECT_EQ(Get_User_Alu_Grade_Count(), 5);
    // Null texts; replacing from the stored record itself keeps the texts.
    AluGradeRecord ohne = *Get_Alu_Grade(0);
    ohne.id = 2;
    ohne.name = ohne.alloy = ohne.temper = nullptr;
    EXPECT_EQ(Set_User_Alu_Grade(&ohne), 0x8002);
    EXPECT_STREQ(Get_Alu_Grade_Name(0x8002), "?????");
    EXPECT_STREQ(Get_Alu_Alloy_Name(0x8002), "?????");
    EXPECT_STREQ(Get_Alu_Temper_Name(0x8002), "?????");
    EXPECT_EQ(Set_User_Alu_Grade(Get_User_Alu_Grade_At(0)), 0x8001);
    EXPECT_STREQ(Get_Alu_Temper_Name(0x8001), "T6/T651, t \xF3 6 mm");
    EXPECT_EQ(Get_User_Alu_Grade_Count(), 5);
    EXPECT_EQ(Set_User_Alu_Grade(nullptr), 0);
    EXPECT_EQ(Get_User_Alu_Grade_At(5), Get_Default_Alu_Grade());
    // The last hit removed: no stale record is taken.
    EXPECT_EQ(Get_Alu_Proof_Strength(0x8005), 260.0);
    EXPECT_EQ(Delete_User_Alu_Grade(0x8005), 1);
    EXPECT_STREQ(Get_Alu_Grade_Name(0x8005), "?????");
    EXPECT_EQ(Delete_User_Alu_Grade(0x8005), 0);
    EXPECT_EQ(Get_User_Alu_Grade_Count(), 4);
    Clear_User_Alu_Grades();
    EXPECT_EQ(Get_User_Alu_Grade_Count(), 0);
    EXPECT_EQ(Get_Alu_Proof_Strength(0x8001), 180.0);
}

TEST(AluGrades, CopySign)
{
    EXPECT_EQ(Copy_Sign(-3.0, 0.0), 3.0);
    EXPECT_EQ(Copy_Sign(-3.0, -0.0), 3.0);   // -0.0 counts as not negative
    EXPECT_EQ(Copy_Sign(3.0, -0.5), -3.0);
    EXPECT_EQ(Copy_Sign(-3.0, -0.5), -3.0);
    EXPECT_EQ(Copy_Sign(2.5, 7.0), 2.5);
}

} // namespace
