// Fixture of the material tests: fresh platform, annex store, paragraph
// writer and material state, and a model of one concrete and two steel layers
// that the test releases at its end.
#pragma once

#include <gtest/gtest.h>

#include "base/docwriter.h"
#include "material/matmodel.h"
#include "material/matstate.h"
#include "material/stripctx.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"

class MaterialTest : public ::testing::Test {
protected:
    MaterialModel model{};

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        Reset_Text_Para();
        Reset_Material_State();
        Reset_Material_Model(&model);
        ASSERT_EQ(Alloc_Material_Layers(&model, 1, 2), 0);
    }
    void TearDown() override
    {
        Free_Material_Layers(&model);
        Reset_Material_State();
        Reset_NAD_State();
        plat_test_reset();
    }
    // A DIN 1045-1 model (code 1) of normal concrete of the class and steel
    // of the type in both layers, persistent situation with its factors.
    void din_model(int concreteClass, int steelType)
    {
        model.code = 1;
        model.gammaC = 1.5;
        model.gammaS = 1.15;
        model.concrete[0].classNo = concreteClass;
        model.concrete[0].density = 2200.0;
        for (int i = 0; i < 2; ++i) model.steel[i].typeNo = steelType;
    }
};

// b 1.0, h 0.50, d1 0.05, d2 0.45, zRef 0.25, fcd 17000, parabola-rectangle
// -2 / -3.5 per mille, in four strips; all four steel laws fy with Es 2e8,
// k 1, epsU 0.025 and the given limit strain.
inline SectionContext Deep_Rectangle(double fy, double epsLim)
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.height = 0.5;
    c.stripCount = 4;
    for (int i = 0; i < 4; ++i) {
        c.zTop[i] = 0.125 * i;
        c.zBottom[i] = 0.125 * (i + 1);
        c.widthTop[i] = c.widthBottom[i] = 1.0;
        Set_Streifen_Breitengesetz(&c, i);
    }
    c.zRef = 0.25;
    c.layerDepthUpper = 0.05;
    c.layerDepthLower = 0.45;
    c.concreteLaw = {17000.0, -0.0035, -0.002, 2.0, 0.0, 0.0, 0.0, 0.0, 0};
    SteelLaw s = {fy, 1.0, 0.025, epsLim, 2e8, fy, 1.0, 0.025, 2e8, 0};
    c.upperLayerLaw = c.lowerLayerLaw = c.commonLayerLaw = c.barLaw = s;
    return c;
}
