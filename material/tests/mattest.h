// Fixture of the material tests: fresh platform, annex store, paragraph
// writer and material state, and a model of one concrete and two steel layers
// that the test releases at its end.
#pragma once

#include <gtest/gtest.h>

#include "base/docwriter.h"
#include "material/matmodel.h"
#include "material/matstate.h"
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
