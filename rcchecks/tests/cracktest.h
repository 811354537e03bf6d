// Fixture of the crack-check tests: fresh platform, annex store, material
// and crack state, and a material model of one concrete and two steel
// layers that the test releases at its end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "material/matmodel.h"
#include "material/matstate.h"
#include "nad/nadec2.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"
#include "rcchecks/checkrecords.h"
#include "rcchecks/crackcheck.h"
#include "rcdesign/designpoint.h"

class CrackTest : public ::testing::Test {
protected:
    MaterialModel model{};
    CrackCheckRecord rec{};

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        Reset_Material_State();
        Reset_Crack_State();
        Reset_Material_Model(&model);
        ASSERT_EQ(Alloc_Material_Layers(&model, 1, 2), 0);
        din_c30();
        Init_Riss_Data(&rec);
    }
    void TearDown() override
    {
        Free_Material_Layers(&model);
        Reset_Material_State();
        Reset_Crack_State();
        Reset_NAD_State();
        plat_test_reset();
    }

    // DIN 1045-1 (code 1), C30/37 with f_ctm 2.90 and E_cm 28309 as a linear
    // law without tension (slope E_cm up to -3.5 per mille), B500B in both
    // layers with E_s 200000 and the serviceability factors 1.0.
    void din_c30()
    {
        model.code = 1;
        model.ec2Code = model.ec2BridgeCode = 0;
        model.gammaC = model.gammaS = 1.0;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = 9;
        c.fck = 30.0;
        c.fctm = 2.90;
        c.ecm = 28309.0;
        c.epsC2 = -3.5;
        c.epsCu2 = -3.5;
        c.n = 1.0;
        c.fcd = 28309.0 * 0.0035;
        c.epsCt = c.epsCtu = 0.0;
        for (int i = 0; i < 2; ++i) {
            SteelLayer& s = model.steel[i];
            s.typeNo = 4;
            s.fyk = s.fyd = 500.0;
            s.ftk = s.ftd = 525.0;
            s.es = 200000.0;
            s.epsUk = s.epsLim = 25.0;
        }
    }
    // EN 1992-1-1 with or without the German annex values in the block.
    void ec2(bool annex)
    {
        model.ec2Code = 1;
        model.ec2Block->mode_flag = annex ? 1 : 0;
        model.ec2Block->k3_cracks = annex ? 0.0 : 3.4;
        model.ec2Block->k4_cracks = annex ? 1.0 / 3.6 : 0.425;
    }
    // Plate strip h 30, b 100, axis distances 5 cm, the given reinforcement,
    // bar diameters and crack widths, long-term, k_z,t0 1, no restraint.
    void plate(double M, double as1, double as2, int method, double phi, double w)
    {
        rec.sectionType = 5;
        rec.width = 100.0;
        rec.height = 30.0;
        rec.axisBottom = rec.axisTop = 5.0;
        rec.coverBottom = rec.coverTop = 3.0;
        rec.material = &model;
        rec.moment = M;
        rec.steelBottom = as1;
        rec.steelTop = as2;
        rec.method = method;
        rec.minMethod = method == 4 ? 1 : method;
        rec.barBottom = rec.barTop = phi;
        rec.crackWidthBottom = rec.crackWidthTop = w;
        rec.ageFactorLoad = 1.0;
        rec.restraintKind = 2;
        rec.slabFlag = 1;
    }
};

// The plate strip of the checks' hand values as a design point: h 30 cm,
// b 100 cm, axis distances 5 cm in both directions, calculation mode 5.
inline void Set_Plate_Strip(DesignPointRecord& p)
{
    p.calcMode = 5;
    p.thickness = 30.0;
    p.stripWidth = 100.0;
    p.axisTop1 = p.axisBottom1 = p.axisTop2 = p.axisBottom2 = 5.0;
}

// The water-tightness record of that strip for one combination: b 100, h
// 30 cm, axis distances 5 cm, the material `model`, x_min 50 mm, design flag
// `design`.
inline void Set_Water_Strip(WaterTightnessRecord& r, MaterialModel& model, int design)
{
    Init_Dichtigkeit_Data(&r);
    r.width = 100.0;
    r.thickness = 30.0;
    r.axisTop = r.axisBottom = 5.0;
    r.material = &model;
    r.designFlag = design;
    r.requiredZone = 50.0;
}

// Appends the row (N, M) and points the check's load vector at the rows.
inline void Add_Load_Row(std::vector<DesignForceRow>& rows, CheckLoadVector& loads, double N, double M)
{
    DesignForceRow r{};
    r.w[1] = N;
    r.w[2] = M;
    rows.push_back(r);
    loads = CheckLoadVector{static_cast<int32_t>(rows.size()), rows.data(), 0, nullptr};
}

