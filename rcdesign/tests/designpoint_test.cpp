// Tests of the design-point record: what the per-point clearing zeroes, sets
// to its defaults and leaves alone, the first use in a run, the layer orders
// and the release of everything at the reset.
#include "rcdesign/designpoint.h"

#include <cstring>
#include <memory>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "rctest.h"

namespace {

class DesignPoint : public RcTest {};

// A record whose every byte is 0x11 (ints 0x11111111, doubles about 2.6e-212
// and nonzero) but with null pointers, so nothing points nowhere.
std::unique_ptr<DesignPointRecord> patterned()
{
    // The allocation value-initializes the record, but the pattern then overwrites every byte, so
    // a field that reads 0 after a call was really zeroed by that call.
    auto r = std::make_unique<DesignPointRecord>();
    // This has to come before the pointer assignments, since it fills the pointers with 0x11 bytes
    // as well.
    std::memset(r.get(), 0x11, sizeof *r);
    r->material.concrete = nullptr;
    r->material.steel = nullptr;
    r->material.ec2Block = nullptr;
    // Only the two pointers of each vector are nulled. The counts keep the pattern, so a test can
    // tell a count that was reset from one that was left alone.
    for (CheckLoadVector* v : {&r->designLoads, &r->crackLoads, &r->fatigueLoads, &r->stressLoads,
                               &r->waterLoads, &r->fireLoads}) {
        v->out = nullptr;
        v->loads = nullptr;
    }
    r->combinations = nullptr;
    r->results.resultList[0] = r->results.resultList[1] = nullptr;
    r->results.resultBlock[0] = r->results.resultBlock[1] = nullptr;
    return r;
}

// Four bytes of 0x11 read as an int32_t, the value of every int field that no call has written
// since the fill.
const int32_t kIntPattern = 0x11111111;

} // namespace

TEST_F(DesignPoint, ClearZeroesInputsAndSetsDefaults)
{
    auto r = patterned();
    double pattern;
    // The expected double is built from the same bytes as the record, so an untouched field
    // matches bit for bit and EXPECT_EQ needs no tolerance.
    std::memset(&pattern, 0x11, sizeof pattern);
    Clear_Design_Point(r.get());
    // Every enable is off.
    for (int32_t e : {r->crackEnable, r->fatigueEnable, r->shearEnable, r->stressEnable, r->waterEnable,
                      r->fireEnable, r->tabulatedFireEnable})
        EXPECT_EQ(e, 0);
    // The four defaults.
    EXPECT_EQ(r->crackActive, 1);
    // A default of 1 differs from both 0 and the pattern, so neither plain zeroing nor a skipped
    // field would pass.
    EXPECT_EQ(r->fatigueActive, 1);
    EXPECT_EQ(r->stressActive, 1);
    EXPECT_EQ(r->waterMode, 1);
    // First and last fields of every cleared group.
    EXPECT_EQ(r->calcMode, 0);
    EXPECT_EQ(r->transformMethod, 0);
    EXPECT_EQ(r->thickness, 0.0);
    EXPECT_EQ(r->pole[3], 0.0);
    EXPECT_EQ(r->runMode, 0);
    EXPECT_EQ(r->baseReinforcement.bottom2, 0.0);
    EXPECT_EQ(r->fireWork, 0.0);
    EXPECT_EQ(r->crackSpare, 0.0);
    EXPECT_EQ(r->limitDiameters.v[LAYER_2O], 0.0);
    EXPECT_EQ(r->stressRangeShearAlt, 0.0);
    EXPECT_EQ(r->strutAngleCopy, 0.0);
    EXPECT_EQ(r->steel2Limit, 0.0);
    EXPECT_EQ(r->waterWork[1], 0);
    EXPECT_EQ(r->oldNormFlag, 0);
    EXPECT_EQ(r->layerAreas.v[LAYER_1U], 0.0);
    EXPECT_EQ(r->fatigueShearRange, 0.0);
    // Left as they were: the material model, all six load vectors, the
    // results and the message area.
    EXPECT_EQ(r->material.code, kIntPattern);
    EXPECT_EQ(r->material.xiLim, pattern);
    EXPECT_EQ(r->designLoads.outCount, kIntPattern);
    EXPECT_EQ(r->designLoads.count, kIntPattern);
    EXPECT_EQ(r->crackLoads.count, kIntPattern);
    EXPECT_EQ(r->fireLoads.outCount, kIntPattern);
    EXPECT_EQ(r->results.bendingWork[0], pattern);
    EXPECT_EQ(r->results.engineLast, pattern);
    EXPECT_EQ(r->messageArea.counts[0], kIntPattern);
    // The texts are bytes, so an untouched character is 0x11 and not the int pattern.
    EXPECT_EQ(r->messageArea.lastList[14][100], 0x11);
    // A null record must be accepted; the call passes by returning.
    Clear_Design_Point(nullptr);
}

TEST_F(DesignPoint, ClearKeepsHeapBlocksAndMaterial)
{
    // This test takes the run's shared record instead of a local one because the reset at the end
    // has to reach its blocks. The record is read again after the reset, so it must itself outlive
    // it.
    DesignPointRecord* r = Get_Design_Point_Record();
    Init_Design_Point(r);
    // ASSERT stops the test on a failed allocation, because concrete[0] is written right after.
    ASSERT_EQ(Alloc_Material_Layers(&r->material, 1, 2), 0);
    r->material.code = 1;
    r->material.concrete[0].classNo = 9;
    r->material.gammaC = 1.5;
    // The address is kept so that the check after the clearing also notices a block that was
    // replaced by another with equal contents.
    ConcreteLayer* concrete = r->material.concrete;
    // The blocks attached from here on belong to the record: the test never frees them, so each
    // one must be released by the reset.
    r->designLoads.out = static_cast<DesignForceRow*>(Mem_Calloc(__FILE__, __LINE__, "t", 4, sizeof(DesignForceRow)));
    r->designLoads.outCount = 4;
    r->crackLoads.loads =
        static_cast<CombinationForceRow*>(Mem_Calloc(__FILE__, __LINE__, "t", 1, sizeof(CombinationForceRow)));
    r->crackLoads.count = 1;
    r->combinations = static_cast<CombinationRecord*>(Mem_Calloc(__FILE__, __LINE__, "t", 4, sizeof(CombinationRecord)));
    // The enables are set to nonzero values first, so the zeros expected below can only come from
    // the clearing.
    r->crackEnable = 2;
    r->shearEnable = 1;
    r->results.requiredULS.v[LAYER_1U] = 3.5;
    Clear_Design_Point(r);
    EXPECT_EQ(r->crackEnable, 0);
    EXPECT_EQ(r->shearEnable, 0);
    EXPECT_EQ(r->material.concrete, concrete);
    EXPECT_EQ(r->material.concrete[0].classNo, 9);
    EXPECT_EQ(r->material.code, 1);
    EXPECT_DOUBLE_EQ(r->material.gammaC, 1.5);
    EXPECT_NE(r->designLoads.out, nullptr);
    EXPECT_EQ(r->designLoads.outCount, 4);
    EXPECT_NE(r->crackLoads.loads, nullptr);
    EXPECT_NE(r->combinations, nullptr);
    EXPECT_DOUBLE_EQ(r->results.requiredULS.v[LAYER_1U], 3.5);
    // The reset releases everything (the sanitizer sees the blocks go).
    Reset_Rcdesign_State();
    EXPECT_EQ(r->material.concrete, nullptr);
    EXPECT_EQ(r->designLoads.out, nullptr);
    EXPECT_EQ(r->crackLoads.loads, nullptr);
    EXPECT_EQ(r->combinations, nullptr);
    EXPECT_EQ(Rcdesign_State().errorFileNumber, -1);
}

TEST_F(DesignPoint, InitClearsCheckVectorsAndMessages)
{
    auto r = patterned();
    // One vector gets a real block while its outCount still holds the pattern, which does not
    // match the 2 rows. Nothing here frees the block, so an Init that only nulled the pointer
    // would leak it.
    r->fatigueLoads.out = static_cast<DesignForceRow*>(Mem_Calloc(__FILE__, __LINE__, "t", 2, sizeof(DesignForceRow)));
    Init_Design_Point(r.get());
    for (const CheckLoadVector* v : {&r->crackLoads, &r->fatigueLoads, &r->stressLoads, &r->waterLoads,
                                     &r->fireLoads}) {
        EXPECT_EQ(v->outCount, 0);
        EXPECT_EQ(v->count, 0);
        EXPECT_EQ(v->out, nullptr);
        EXPECT_EQ(v->loads, nullptr);
    }
    // A zero first byte makes a text an empty string; the bytes behind it are not checked.
    for (int l = 0; l < 3; ++l)
        for (int t = 0; t < MESSAGE_TEXTS; ++t) EXPECT_EQ(r->messageArea.lists[l][t][0], 0);
    for (int t = 0; t < MESSAGE_TEXTS; ++t) EXPECT_EQ(r->messageArea.lastList[t][0], 0);
    EXPECT_EQ(r->messageArea.counts[4], 0);
    // Followed by the per-point clearing; the design loads are not touched.
    EXPECT_EQ(r->crackActive, 1);
    EXPECT_EQ(r->thickness, 0.0);
    // The design loads are missing from the loop above for this reason: their count still has the
    // pattern, unlike those of the five check vectors.
    EXPECT_EQ(r->designLoads.count, kIntPattern);
    Init_Design_Point(nullptr);
}

TEST_F(DesignPoint, LayerOrders)
{
    // Four different values show up any swap. The element order puts top before bottom and the
    // engine order bottom before top, so {1, 2, 3, 4} becomes {2, 1, 4, 3}.
    const ElementLayerValues e{1.0, 2.0, 3.0, 4.0};    // top 1, bottom 1, top 2, bottom 2
    const LayerValues l = To_Engine_Order(e);
    EXPECT_DOUBLE_EQ(l.v[LAYER_1U], 2.0);
    EXPECT_DOUBLE_EQ(l.v[LAYER_1O], 1.0);
    EXPECT_DOUBLE_EQ(l.v[LAYER_2U], 4.0);
    EXPECT_DOUBLE_EQ(l.v[LAYER_2O], 3.0);
    // The first and last index are pinned because the layer names index the four-value arrays
    // directly.
    EXPECT_EQ(LAYER_1U, 0);
    EXPECT_EQ(LAYER_2O, 3);
}

TEST_F(DesignPoint, FreeCheckLoadVector)
{
    CheckLoadVector v{};
    v.outCount = 3;
    v.out = static_cast<DesignForceRow*>(Mem_Calloc(__FILE__, __LINE__, "t", 3, sizeof(DesignForceRow)));
    v.count = 1;
    v.loads = static_cast<CombinationForceRow*>(Mem_Calloc(__FILE__, __LINE__, "t", 1, sizeof(CombinationForceRow)));
    // The vector lives on the stack, so only its two blocks may be freed. Counts and pointers are
    // reset together, which leaves no count that promises rows behind a null pointer.
    Free_Check_Load_Vector(&v);
    EXPECT_EQ(v.outCount, 0);
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.out, nullptr);
    EXPECT_EQ(v.loads, nullptr);
    Free_Check_Load_Vector(nullptr);
}
