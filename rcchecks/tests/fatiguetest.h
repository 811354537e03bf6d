// Fixtures of the fatigue tests: the check on a plate strip of C30/37 with a
// linear law and B500B under EN 1992-1-1 with the default annex block, and
// the driver on a design point that carries a copy of that model.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "material/matmodel.h"
#include "rcchecks/fatigue.h"
#include "rcchecks/tests/cracktest.h"
#include "rcdesign/designpoint.h"

class FatigueTest : public CrackTest {
protected:
    FatigueCheckRecord fat{};
    double N[4] = {};
    double M[4] = {};

    void SetUp() override
    {
        CrackTest::SetUp();
        Reset_Fatigue_State();
        Init_NAD_EC2(model.ec2Block);
        c30_linear();
        Init_Ermuedung_Data(&fat);
    }
    void TearDown() override
    {
        Reset_Fatigue_State();
        CrackTest::TearDown();
    }
    // EN 1992-1-1, C30/37 as a linear law without tension (E_cm 32837,
    // alpha_e 6.09), B500B, default annex block.
    void c30_linear()
    {
        model.code = 2;
        model.ec2Code = 1;
        ConcreteLayer& c = model.concrete[0];
        c.ecm = 32837.0;
        c.fcd = 32837.0 * 0.0035;
        c.alphaCC = 1.0;
        c.eta1 = 1.0;
        model.steel[0].fyd = model.steel[1].fyd = 434.8;
    }
    // Plate strip h 30, b 100, axis distances 5 cm, 5 cm² in both layers,
    // the given moments (kNm/m), steel and concrete fatigue, range 175/1.15.
    void plate_states(std::initializer_list<double> moments)
    {
        int n = 0;
        for (double m : moments) M[n++] = m;
        fat.stateCount = n;
        fat.normalForces = N;
        fat.moments = M;
        fat.sectionType = 5;
        fat.width = 100.0;
        fat.depth = 30.0;
        fat.axisTop = fat.axisBottom = 5.0;
        fat.material = &model;
        fat.steelRange = 175.0 / 1.15;
        fat.fcdFat = Fatigue_Design_Strength(30.0, 1.5, 1.0, 0.85, 28);
        fat.steelFatigue = fat.concreteFatigue = 1;
        fat.increaseMode = 1;
        fat.as1 = fat.as2 = 5.0;
    }
};

// The driver on a design point that carries a copy of the fixture's model.
class FatigueDriverTest : public FatigueTest {
protected:
    std::unique_ptr<DesignPointRecord> point = std::make_unique<DesignPointRecord>();
    std::vector<DesignForceRow> rows;
    double slots[4] = {5.0, 5.0, 5.0, 5.0};

    void SetUp() override
    {
        FatigueTest::SetUp();
        *point = DesignPointRecord{};
        Reset_Material_Model(&point->material);
        Copy_Material_Model(&model, &point->material);
        point->material.gammaC = 1.5;
        point->material.gammaS = 1.15;
        Set_Plate_Strip(*point);
        point->fatigueEnable = 1;
        point->fatigueSteel = point->fatigueConcrete = 1;
        point->fatigueActive = 1;
        point->gammaCFat = 1.5;
        point->gammaSFat = 1.15;
        point->fatigueRange = 175.0;
        point->fatigueStartAge = 28;
    }
    void TearDown() override
    {
        Free_Material_Layers(&point->material);
        FatigueTest::TearDown();
    }
    void set_rows(std::initializer_list<double> moments)
    {
        rows.clear();
        for (double m : moments) {
            DesignForceRow r{};
            r.w[2] = m;
            rows.push_back(r);
        }
        point->designLoads.out = rows.data();
        point->designLoads.outCount = static_cast<int>(rows.size());
    }
    // Rows of (M, V): moment in kNm/m, shear force in kN/m.
    void set_rows(std::initializer_list<std::pair<double, double>> forces)
    {
        rows.clear();
        for (const auto& [m, v] : forces) {
            DesignForceRow r{};
            r.w[2] = m;
            r.w[7] = v;
            rows.push_back(r);
        }
        point->designLoads.out = rows.data();
        point->designLoads.outCount = static_cast<int>(rows.size());
    }
    int run(int rpc, int layers)
    {
        return Calc_NW_Ermuedung(point.get(), &point->fatigueLoads, 30.0, rpc, layers, slots, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
    }
};

