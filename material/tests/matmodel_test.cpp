// Tests of the material model life cycle and the class and type tables.
#include "material/matmodel.h"

#include <cmath>
#include <cstring>
#include <string>

#include "mattest.h"
#include "nad/nadec2.h"

// The flag is part of the key: class 2 yields 35.0 with flag 0 but 28.0 with flag 1. Class 30, the
// one named "frei", has no strength in the table and yields 0.0.
TEST(MaterialTables, ClassStrengths)
{
    struct Case {
        int equivalent, classNo;
        double fck;
    } cases[] = {{1, 29, 45.0}, {1, 30, 0.0}, {0, 2, 35.0}, {0, 7, 0.0}, {1, 2, 28.0},
                 {1, 9, 30.0},  {1, 24, 27.8}, {0, 4, 55.0}, {1, 19, 100.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Get_Class_Fck(c.equivalent, c.classNo), c.fck) << c.equivalent << " " << c.classNo;
}

TEST(MaterialTables, ReinforcementLookups)
{
    double epsUk = -1.0;
    // Type 4 raises the 500 passed in to a tensile strength of 540, a ratio of 1.08, while type 1
    // hands the 500 back unchanged. Both write the ultimate strain through the pointer.
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Duktilitaet(4, 500.0, &epsUk), 540.0);
    EXPECT_DOUBLE_EQ(epsUk, 50.0);
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Duktilitaet(1, 500.0, &epsUk), 500.0);
    EXPECT_DOUBLE_EQ(epsUk, 5.0);
    // Reset to a value no lookup yields, because the 5.0 left by type 1 would hide whether type 13
    // writes the strain. It must return the passed 480 and leave the strain alone.
    epsUk = -1.0;
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Duktilitaet(13, 480.0, &epsUk), 480.0);
    EXPECT_DOUBLE_EQ(epsUk, -1.0);
    // Type 5, the glass fibre bar, has a far lower modulus than steel. The free type 13 has no
    // modulus of its own and gives 0.
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Es(5), 60000.0);
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Es(1), 210000.0);
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Es(13), 0.0);
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Fyk(6), 420.0);
    EXPECT_DOUBLE_EQ(Get_Bewehrung_Fyk(13), 0.0);
    // The loop runs one step past both ends of the type range 0 to 13, so -1 and 14 must give 0.0
    // as well.
    for (int t = -1; t <= 14; ++t)
        EXPECT_DOUBLE_EQ(Is_Bewehrung_Hochduktil(t), t == 4 || t == 8 || t == 10 ? 1.0 : 0.0) << t;
}

TEST(MaterialTables, NamesAndBounds)
{
    EXPECT_STREQ(Get_Betonklasse_Name(30), "frei");
    EXPECT_STREQ(Get_Betonklasse_Name(9), " C30/37");
    EXPECT_STREQ(Get_Betonklasse_Name(0), " B15");
    // The umlaut is one byte of an 8-bit code page, not UTF-8. The hex escape ends at the hyphen;
    // a following hex digit would be absorbed into it.
    EXPECT_STREQ(Get_Betonklasse_Name(24), " \x99-C30/37");
    EXPECT_STREQ(Get_Betonklasse_Name(31), "");
    EXPECT_STREQ(Get_Betonklasse_Name(-1), "");
    // For the free type 13 the second argument selects between two texts.
    EXPECT_STREQ(Get_Bewehrung_Name(13, 1), "Biegebemessung");
    EXPECT_STREQ(Get_Bewehrung_Name(13, 0), "frei");
    EXPECT_STREQ(Get_Bewehrung_Name(4, 0), " B500B    ");
    EXPECT_STREQ(Get_Bewehrung_Name(6, 0), " Gittertr\x84ger");
    EXPECT_STREQ(Get_Bewehrung_Name(14, 1), "");
    const ConcreteClassTables& t = Concrete_Class_Tables;
    const int bounds[12] = {9, 13, 10, 25, 5, 3, 2, 4, 2, 4, 10, 3};
    EXPECT_EQ(std::memcmp(t.bounds, bounds, sizeof bounds), 0);
    EXPECT_STREQ(t.lightName[12], " LC80/88");
    EXPECT_DOUBLE_EQ(t.lightCube[12], 88.0);
    // The Austrian fck is 0.75 times the cube strength to one decimal.
    for (int i = 15; i < 25; ++i)
        EXPECT_NEAR(t.fck[i], std::round(7.5 * t.cube[i]) / 10.0, 1e-12) << i;
}

TEST_F(MaterialTest, AllocateClearCopyAndFree)
{
    EXPECT_EQ(model.concreteCount, 1);
    EXPECT_EQ(model.steelCount, 2);
    ASSERT_NE(model.ec2Block, nullptr);
    NAD_EC2 din{};
    Get_EC2_Parameters_For_Code(1, &din);
    EXPECT_DOUBLE_EQ(model.ec2Block->gamma_c[0], din.gamma_c[0]);

    // Non-default values are set in the model, its layers and a name, so that a field the copy
    // leaves out shows up as zero.
    din_model(9, 4);
    model.optionWord = 77;
    model.xiLim = 0.45;
    model.alphaFromAnnex = 1;
    std::strcpy(model.concrete[0].name, " C30/37");
    model.steel[1].fyd = 400.0;
    MaterialModel copy{};
    Copy_Material_Model(&model, &copy);
    // The copy needs layer arrays of its own; with shared ones, the clear and free below would
    // destroy the fixture's model.
    ASSERT_NE(copy.concrete, model.concrete);
    EXPECT_EQ(copy.optionWord, 77);
    EXPECT_DOUBLE_EQ(copy.xiLim, 0.45);
    EXPECT_EQ(copy.alphaFromAnnex, 1);
    EXPECT_EQ(copy.concrete[0].classNo, 9);
    EXPECT_STREQ(copy.concrete[0].name, " C30/37");
    EXPECT_DOUBLE_EQ(copy.steel[1].fyd, 400.0);

    Clear_Material_Model(&copy);
    EXPECT_EQ(copy.code, 0);
    EXPECT_EQ(copy.alphaFromAnnex, 0);
    EXPECT_EQ(copy.concrete[0].classNo, 0);
    EXPECT_EQ(copy.concrete[0].name[0], 0);
    // Clearing a name zeroes just its first byte: " C30/37" reads as empty, yet the rest is still
    // in the buffer. Counts and arrays survive a clear.
    EXPECT_STREQ(copy.concrete[0].name + 1, "C30/37");
    EXPECT_EQ(copy.concreteCount, 1);
    Free_Material_Layers(&copy);
    EXPECT_EQ(copy.concrete, nullptr);
    EXPECT_EQ(copy.steel, nullptr);
    EXPECT_EQ(copy.ec2Block, nullptr);

    // Null arguments do nothing.
    Clear_Material_Model(nullptr);
    Free_Material_Layers(nullptr);
    Copy_Material_Model(nullptr, &model);
    Copy_Material_Values(nullptr, model.steel);
    // A null model reports 1, the same result as a failed allocation.
    EXPECT_EQ(Alloc_Material_Layers(nullptr, 1, 1), 1);
}

TEST_F(MaterialTest, FailedAllocationKeepsCountsAndReleasesTheRest)
{
    // The negative count makes the concrete array fail, but the steel array is still allocated and
    // both counts are stored as passed. After a result of 1 the model therefore still has to be
    // freed, and its counts don't prove that the arrays exist.
    EXPECT_EQ(Alloc_Material_Layers(&model, -1, 2), 1);
    EXPECT_EQ(model.concreteCount, -1);
    EXPECT_EQ(model.steelCount, 2);
    EXPECT_EQ(model.concrete, nullptr);
    EXPECT_NE(model.steel, nullptr);
    Free_Material_Layers(&model);
    EXPECT_EQ(model.steel, nullptr);
    EXPECT_EQ(model.ec2Block, nullptr);
}

TEST_F(MaterialTest, SetLayerValues)
{
    // The two numbers after the model are the kind, 0 for concrete and 1 for steel, and the layer
    // index. The expected alphaCC is the quotient 25.5 / 30.0 = 0.85, and fcd stays 0 until the
    // set-up computes it.
    Set_Layer_Values(&model, 0, 0, 30.0, 25.5, -2.0, -3.5, 2.0, 33000.0, 2.9);
    const ConcreteLayer& c = model.concrete[0];
    EXPECT_DOUBLE_EQ(c.fck, 30.0);
    EXPECT_DOUBLE_EQ(c.alphaCC, 0.85);
    EXPECT_DOUBLE_EQ(c.epsC2, -2.0);
    EXPECT_DOUBLE_EQ(c.epsCu2, -3.5);
    EXPECT_DOUBLE_EQ(c.ecm, 33000.0);
    EXPECT_DOUBLE_EQ(c.fctm, 2.9);
    EXPECT_DOUBLE_EQ(c.fcd, 0.0);
    // For steel the 500 fills both fyk and fy2, and the 99.0 must not turn up in any field checked
    // below. Index 1 is the last of the two steel layers.
    Set_Layer_Values(&model, 1, 1, 500.0, 540.0, 99.0, 50.0, 200000.0, 0, 0);
    const SteelLayer& s = model.steel[1];
    EXPECT_DOUBLE_EQ(s.fyk, 500.0);
    EXPECT_DOUBLE_EQ(s.fy2, 500.0);
    EXPECT_DOUBLE_EQ(s.ftk, 540.0);
    EXPECT_DOUBLE_EQ(s.epsUk, 50.0);
    EXPECT_DOUBLE_EQ(s.es, 200000.0);
    // Out-of-range index and unknown kinds change nothing.
    Set_Layer_Values(&model, 1, 2, 1, 1, 1, 1, 1, 1, 1);
    Set_Layer_Values(&model, 2, 0, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(model.concrete[0].fck, 30.0);
    Set_Layer_Values(nullptr, 0, 0, 1, 1, 1, 1, 1, 1, 1);
}
