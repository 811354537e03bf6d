// Tests of the section-design entry: the completion and validation of the
// input with every message byte for byte, the force transformation it runs,
// the pseudo-rows of the minimum reinforcement, creep and shrinkage inputs,
// the layer areas and the mapping of the engine's answer. The engine is
// replaced by a recorder that answers a chosen value (one test runs the
// engine itself).
#include "rcdesign/designentry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/memhelp.h"
#include "material/creep.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/forcetr.h"
#include "rctest.h"

namespace {

// Absolute tolerance for values that come out of the force transformation. Values the entry merely
// assigns are compared exactly.
const double EPS = 1e-9;

// What the engine saw on its last call.
struct EngineCall {
    // The -1 defaults of unused and outCount differ from the 0 that tests expect there, so a 0
    // proves that the engine was really called.
    int calls = 0;
    int answer = 0;
    int unused = -1;
    int rows = 0;
    int layers = 0;
    int outCount = -1;
    double height = 0.0;
    double depthTop = 0.0;
    double depthBottom = 0.0;
};
// The hook is a plain function without a user argument, so recorder and tests share this object.
// SetUp resets it, and the call count then runs on through all calls of one test.
EngineCall engine;

// Copies the numbers while the call runs instead of keeping the context pointer, so the tests do
// not depend on how long the entry keeps the context.
int recording_engine(DesignPointRecord* record, int unused, SectionContext* context, int rows, int layers)
{
    ++engine.calls;
    engine.unused = unused;
    engine.rows = rows;
    engine.layers = layers;
    // Taken during the call, so it includes the pseudo-rows of the minimum reinforcement as the
    // engine sees them.
    engine.outCount = record->designLoads.outCount;
    engine.height = context->height;
    engine.depthTop = context->layerDepthUpper;
    engine.depthBottom = context->layerDepthLower;
    return engine.answer;
}

// n and m hold the values of direction 1, direction 2 and the mixed term in this order; n = {30,
// -10, 5} means n1 = 30, n2 = -10 and n12 = 5.
struct Load {
    double n[3];
    double m[3];
    double v[2];
};

// A test calls section(), then loads(), then changes single fields and calls run(). The record
// keeps whatever a run writes into it, so a second run in the same test starts from completed
// values and used enable flags, which have to be set again where they matter.
class Entry : public RcTest {
protected:
    DesignPointRecord& rec = *Get_Design_Point_Record();
    char* buffer = nullptr;
    size_t size = 0;
    FILE* messages = nullptr;

    void SetUp() override
    {
        RcTest::SetUp();
        engine = EngineCall{};
        // Set for each test, so a test that clears the hook to reach the real engine does not
        // affect the next one.
        Rcdesign_State().engineHook = recording_engine;
        Init_Design_Point(&rec);
        // One concrete and two steel layers must exist before section() writes to them. This
        // function reports success with 0, whereas Alloc_Load_Records and
        // Alloc_Combination_Records report it with -1.
        ASSERT_EQ(0, Alloc_Material_Layers(&rec.material, 1, 2));
        messages = open_memstream(&buffer, &size);
        ASSERT_NE(messages, nullptr);
    }
    void TearDown() override
    {
        // The stream has to be closed before its buffer is freed, since it may still write to the
        // buffer until then. It is null if SetUp could not open it, and free accepts a null
        // buffer.
        if (messages) std::fclose(messages);
        std::free(buffer);
        RcTest::TearDown();
    }

    // A 20 cm plate of C30/37 and B500 after DIN 1045-1 (or old DIN 1045
    // B 25 / BSt 500 with code 0), axis distances 3 cm, orthogonal net.
    void section(int calcMode, int method, int code = 1)
    {
        // Only the fields named here are set. Enable flags, load vectors and the minimum
        // reinforcement of an earlier step in the same test stay as they are, and some tests build
        // on that.
        rec.calcMode = calcMode;
        rec.thickness = 20.0;
        // The same thickness as above, in metres instead of centimetres; both have to be changed
        // together.
        rec.thicknessM = 0.20;
        rec.stripWidth = 100.0;
        rec.axisTop1 = rec.axisBottom1 = rec.axisTop2 = rec.axisBottom2 = 3.0;
        rec.angle1 = 0.0;
        rec.angle2 = 90.0;
        rec.transformMethod = method;
        rec.designMode = 1;
        rec.maxRatio = 8.0;
        // With 1 the maximum ratio is read as percent, with 0 as a steel area in cm²/m.
        rec.maxRatioInPercent = 1;
        MaterialModel& m = rec.material;
        m.code = code;
        // Situation 2 means that the partial factors below are handed over as final; with 0 the
        // entry forms them itself.
        m.situation = code ? 2 : 0;
        m.gammaC = code ? 1.5 : 1.0;
        m.gammaS = code ? 1.15 : 1.0;
        m.concrete[0].classNo = code ? 9 : 2;
        m.concrete[0].density = 2200.0;
        m.steel[0].typeNo = m.steel[1].typeNo = code ? 3 : 2;
        // Has to follow the class and type numbers, because the strengths are derived from them.
        // Tests that change a class afterwards call it again.
        ASSERT_EQ(0, Setup_Stress_Strain(&m, 0));
    }
    // Load rows with factors 1.0 in words 0 and 7.
    void loads(const std::vector<Load>& rows, CheckLoadVector* v = nullptr)
    {
        // Without a target the rows go to the design loads; crack, stress, water, fire and fatigue
        // loads are named explicitly.
        if (!v) v = &rec.designLoads;
        // The old rows are released first, so loads() can be called again on the same vector
        // within a test.
        Free_Check_Load_Vector(v);
        v->count = static_cast<int>(rows.size());
        ASSERT_EQ(-1, Alloc_Load_Records(&v->loads, v->count));
        for (size_t i = 0; i < rows.size(); ++i) {
            double* w = v->loads[i].w;
            w[0] = 1.0;
            w[7] = 1.0;
            // Normal forces go to words 1 to 3 and moments to words 4 to 6, between the two
            // factors; the shear forces follow in words 8 and 9.
            for (int k = 0; k < 3; ++k) w[1 + k] = rows[i].n[k], w[4 + k] = rows[i].m[k];
            w[8] = rows[i].v[0];
            w[9] = rows[i].v[1];
        }
    }
    void plate_loads() { loads({{{0, 0, 0}, {50, 40, 10}, {0, 0}}}); }
    // Messages are appended to those of earlier runs until clear() is called, so an expected text
    // may cover several runs.
    int run() { return Calc_Nachweis_Punkt(&rec, messages); }
    // A fresh, empty message stream.
    void clear()
    {
        std::fclose(messages);
        std::free(buffer);
        buffer = nullptr;
        size = 0;
        messages = open_memstream(&buffer, &size);
        ASSERT_NE(messages, nullptr);
    }
    std::string text()
    {
        // A memory stream updates buffer and size only on a flush or close; without it the string
        // could be stale or the buffer still null.
        std::fflush(messages);
        return std::string(buffer, size);
    }
    const DesignForceRow& row(int i) const { return rec.designLoads.out[i]; }
};

TEST_F(Entry, ShellWithMethod1RunsAfterThuerlimann)
{
    section(7, TRANSFORM_PLUS_MINUS_ORTHO);
    loads({{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    EXPECT_EQ(ENTRY_OK, run());
    // The replacement is written back to the record, so a further run would find the new method
    // and have nothing to replace.
    EXPECT_EQ(TRANSFORM_THUERLIMANN, rec.transformMethod);
    EXPECT_EQ(" Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n", text());
    // Direction 1: n1 ± |n12| = 35 / 25, m1 ± |m12| = 60 / 40; direction 2: -5 / -15, -30 / -50.
    ASSERT_EQ(8, rec.designLoads.outCount);
    // The normal force alternates fastest, then the moment, then the direction: each direction
    // gives 2 x 2 = 4 rows, and one combination of a shell gives 8.
    const double n[8] = {35, 25, 35, 25, -5, -15, -5, -15};
    const double m[8] = {60, 60, 40, 40, -30, -30, -50, -50};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(n[i], row(i).w[1], EPS) << i;
        EXPECT_NEAR(m[i], row(i).w[2], EPS) << i;
    }
    EXPECT_EQ(1, engine.calls);
    EXPECT_EQ(ROWS_SHELL, engine.rows);
}

TEST_F(Entry, PlateMethod1NeedsAnOrthogonalNet)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    // A net with two straight directions is set to 90 degrees with a message and the run goes on;
    // only the fanned net of the next test makes the same message an error.
    rec.angle2 = 85.0;
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(90.0, rec.angle2);
    EXPECT_EQ(" Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n", text());
    // Face rule by hand: bottom 50 + 10 = 60 and 40 + 10 = 50, top faces free.
    ASSERT_EQ(4, rec.designLoads.outCount);
    // The rows are bottom and top of direction 1, then bottom and top of direction 2. For the top
    // of direction 1 even 50 - 10 = 40 stays positive, so its row carries 0.
    EXPECT_NEAR(60.0, row(0).w[2], EPS);
    EXPECT_NEAR(0.0, row(1).w[2], EPS);
    EXPECT_NEAR(50.0, row(2).w[2], EPS);
    EXPECT_NEAR(90.0, row(0).w[5], EPS);
}

TEST_F(Entry, FannedNetWithMethod1FailsAtOnce)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    // Net shape 2 cannot be corrected by changing an angle, so the run ends here before the engine
    // is reached.
    rec.netShape = 2;
    rec.angle2 = 0.0;
    plate_loads();
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(" Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n", text());
    EXPECT_EQ(0, engine.calls);
    EXPECT_EQ(0.0, rec.angle2);     // left before the angle is completed
}

TEST_F(Entry, TinyAngle2BecomesOneThousandth)
{
    section(6, TRANSFORM_COMPONENTS);
    // The limit applies to the magnitude: a slightly negative angle also becomes +0.001, and no
    // message is written.
    rec.angle2 = -0.0005;
    loads({{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.001, rec.angle2);
    EXPECT_EQ("", text());
}

TEST_F(Entry, MessagesNeedAStreamButTheStateChangesAnyway)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    rec.angle2 = 85.0;
    plate_loads();
    // A null stream only suppresses the text; angle and status are the same as with a stream.
    EXPECT_EQ(ENTRY_OK, Calc_Nachweis_Punkt(&rec, nullptr));
    EXPECT_EQ(90.0, rec.angle2);
    EXPECT_EQ("", text());
}

TEST_F(Entry, CrackLoadsOfZeroForcesDependOnTheRestraint)
{
    struct Case {
        // With restraint 0 or 1 the check stays on at 1 although all forces are zero; with 2 it
        // has nothing to work on and is switched off.
        int restraint;
        int enable;
        const char* message;
    };
    const Case cases[] = {
        {0, 1, ""},
        {1, 1, ""},
        {2, 0, " Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restraint);
        clear();
        section(5, TRANSFORM_PLUS_MINUS_ORTHO);
        plate_loads();
        loads({{{0, 0, 0}, {0, 0, 0}, {0, 0}}}, &rec.crackLoads);
        // Set again in each pass, because the run replaces it: 0 for switched off, 2 for loads
        // with forces.
        rec.crackEnable = 1;
        rec.crackMethod = 1;
        rec.crackWidthBottom = 0.3;
        rec.restraintMode = c.restraint;
        EXPECT_EQ(ENTRY_OK, run());
        EXPECT_EQ(c.enable, rec.crackEnable);
        // Compares only the beginning, since further messages may follow. An empty expectation
        // therefore says nothing about the text.
        EXPECT_EQ(c.message, text().substr(0, std::string(c.message).size()));
        EXPECT_EQ(0.3, rec.crackWidthTop);      // taken from the bottom width
        EXPECT_EQ(-1, rec.crackClass);
    }
    // Crack loads with forces: enable 2.
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.crackLoads);
    rec.crackEnable = 1;
    // Restraint 2 is still set from the last case, so it is the force of 10 alone that now keeps
    // the check alive.
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(2, rec.crackEnable);
}

TEST_F(Entry, CrackWidthsOfTheCurrentFamilies)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.crackLoads);
    rec.crackEnable = 1;
    rec.crackMethod = 4;
    rec.crackWidthTop = 0.2;
    // The top width of 0.2 does not help: with a bottom width of 0 the run fails before the engine
    // is called.
    rec.crackWidthBottom = 0.0;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(" Rissnachweis: Rissbreite ?\n", text());
    EXPECT_EQ(0, engine.calls);

    // Method 0: the permissible strain stands in the first limit diameter.
    rec.crackEnable = 1;
    rec.crackMethod = 0;
    rec.limitDiameters.v[0] = 0.0;
    EXPECT_EQ(ENTRY_FAILED, run());
    // The text holds the messages of both runs. The second one added only the strain message, so
    // method 0 does not ask for the width, which is still 0.
    EXPECT_EQ(" Rissnachweis: Rissbreite ?\n Rissnachweis: zul. Dehnung ?\n", text());
}

TEST_F(Entry, OldDinCrackWidthsByClass)
{
    struct Case {
        int crackClass;
        int method;
        // Bottom width before the run. It counts for a class below 0 and for method 2, as in the
        // last case, where 0.22 stays although class 2 would give 0.25.
        double given;
        double width;
        int status;
    };
    // Class 0: 0.40 mm, 1 to 3: 0.25, 4: 0.20, above: 0.15; class below 0:
    // the given bottom width for both faces, failing only below 0.001.
    const Case cases[] = {
        {2, 1, 0.0, 0.25, ENTRY_OK}, {0, 4, 0.0, 0.40, ENTRY_OK},  {3, 1, 0.0, 0.25, ENTRY_OK},
        {4, 1, 0.0, 0.20, ENTRY_OK}, {7, 4, 0.0, 0.15, ENTRY_OK},  {-1, 1, 0.3, 0.3, ENTRY_OK},
        {-1, 4, 0.0, 0.0, ENTRY_FAILED}, {2, 2, 0.22, 0.22, ENTRY_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crackClass << " " << c.method);
        section(5, TRANSFORM_PLUS_MINUS_ORTHO, 0);
        plate_loads();
        loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.crackLoads);
        rec.crackEnable = 1;
        rec.crackMethod = c.method;
        rec.crackClass = c.crackClass;
        // Differs from every expected width, which shows that the top value is overwritten in each
        // case, even in the failing one.
        rec.crackWidthTop = 0.5;
        rec.crackWidthBottom = c.given;
        EXPECT_EQ(c.status, run());
        EXPECT_EQ(c.width, rec.crackWidthTop);
        EXPECT_EQ(c.width, rec.crackWidthBottom);
        EXPECT_EQ(1, rec.oldNormFlag);
    }
    // The stream is not cleared between the cases, so exactly one message in all means that only
    // the failing case wrote one.
    EXPECT_EQ(" Rissnachweis: Rissbreite ?\n", text());
}

TEST_F(Entry, FatigueNeedsTwoDesignRows)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    // No combination gives no design rows, so the limit of two is missed.
    loads({});
    rec.runMode = 4;
    loads({{{0, 0, 0}, {0, 0, 0}, {0, 0}}}, &rec.fatigueLoads);
    rec.fatigueEnable = 1;
    rec.stressRangeRsk = 175.0;
    rec.fatigueSteel = 1;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(0, rec.designLoads.outCount);
    // The literal has to hold the single byte F2, as the check below confirms. Converting this
    // source to another character encoding would change the expected bytes.
    const std::string message = " Schwingnachweis: Anzahl Lastfälle ‗ 2 !\n";
    EXPECT_EQ(message, text().substr(0, message.size()));
    EXPECT_NE(std::string::npos, message.find('\xF2'));     // the document font's "greater or equal"
    EXPECT_EQ(0, engine.calls);

    // One plate combination gives four rows: the count holds, and the
    // fatigue check without fatigue forces is switched off.
    clear();
    plate_loads();
    // The enable flag is set again before the second run so that the result shows what this run
    // decides.
    rec.fatigueEnable = 1;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0, rec.fatigueEnable);
    EXPECT_EQ(175.0, rec.fatigueRange);
    // The fatigue factors were not given, so they take over the factors of the section, 1.15 and
    // 1.5. A given value is kept, as the next test shows with 1.1.
    EXPECT_EQ(1.15, rec.gammaSFat);     // gamma_s of the pass
    EXPECT_EQ(1.5, rec.gammaCFat);
}

TEST_F(Entry, FatigueRanges)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}, {{0, 0, 0}, {20, 0, 0}, {0, 0}}}, &rec.fatigueLoads);
    rec.fatigueEnable = 1;
    rec.fatigueSteel = 1;
    rec.fatigueShearSteel = 1;
    rec.gammaSFat = 1.1;
    EXPECT_EQ(ENTRY_FAILED, run());
    // Both missing ranges are reported in one run; the first does not end the validation.
    EXPECT_EQ(" Schwingnachweis: Schwingbreite ?\n Ermüdungsnachweis: Schwingbreite für Querkraft ?\n", text());
    // The flag already tells that loads with forces were found, although the run failed.
    EXPECT_EQ(2, rec.fatigueEnable);
    EXPECT_EQ(1.1, rec.gammaSFat);

    // Old DIN 1045: its own range, gamma_s,fat 1.0, no shear fatigue.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO, 0);
    // The two fatigue combinations from above are still in the record, since section() leaves the
    // load vectors alone. Only the norm and the inputs set here have changed.
    rec.fatigueEnable = 1;
    rec.fatigueShearSteel = 1;
    rec.gammaSFat = 0.0;
    rec.stressRangeOld = 140.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(140.0, rec.fatigueRange);
    EXPECT_EQ(1.0, rec.gammaSFat);
    EXPECT_EQ(0, rec.fatigueShearSteel);
}

TEST_F(Entry, GlassFibreSteel)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    // Type 5 in both layers is what brings in the restrictions below, which change the input with
    // a message instead of failing.
    rec.material.steel[0].typeNo = rec.material.steel[1].typeNo = 5;
    plate_loads();
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.crackLoads);
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}, {{0, 0, 0}, {20, 0, 0}, {0, 0}}}, &rec.fatigueLoads);
    rec.crackEnable = 1;
    rec.crackMethod = 1;
    rec.crackWidthLimit = 1;
    rec.crackWidthBottom = 0.2;
    rec.restraintMode = 0;
    // The diameters are brought into the range 8 to 32: 6 rises to 8, 40 drops to 32, and 12
    // stays.
    rec.limitDiameters = LayerValues{{6.0, 40.0, 12.0, 8.0}};
    rec.fatigueEnable = 1;
    rec.stressRangeRsk = 175.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(4, rec.crackMethod);
    EXPECT_EQ(2, rec.restraintMode);
    // Switched off although the loads and a stress range are given; the steel type decides.
    EXPECT_EQ(0, rec.fatigueEnable);
    EXPECT_EQ(2, rec.crackEnable);
    EXPECT_EQ(8.0, rec.limitDiameters.v[0]);
    EXPECT_EQ(32.0, rec.limitDiameters.v[1]);
    EXPECT_EQ(12.0, rec.limitDiameters.v[2]);
    EXPECT_EQ(" Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig  ê  "
              "deaktiviert !\n"
              " Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig  ê  Wird "
              "geändert !\n"
              " Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n",
              text());
}

TEST_F(Entry, MinimumReinforcementPseudoRows)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.minReinforcement = 2.0;
    EXPECT_EQ(ENTRY_OK, run());
    // A plate is raised by 0.1. Membranes below behave alike with 3.0 to 3.1, while the 1.0 of a
    // shell stays.
    EXPECT_EQ(2.1, rec.minReinforcement);
    EXPECT_EQ(1.0, rec.minRatioSwitch);
    // Four rows of the plate combination plus four pseudo-rows, already in place when the engine
    // runs.
    EXPECT_EQ(8, engine.outCount);
    ASSERT_EQ(8, rec.designLoads.outCount);
    EXPECT_NEAR(60.0, row(0).w[2], EPS);        // the real rows are kept
    for (int i = 4; i < 8; ++i) {
        // A pseudo-row has the factor 1.0 in word 0 and no forces; it follows the real rows, so
        // their indices do not shift.
        EXPECT_EQ(1.0, row(i).w[0]);
        for (int k = 1; k < 9; ++k) EXPECT_EQ(0.0, row(i).w[k]);
    }
    // The records have grown with the rows: the last pseudo-row has its own, starting at the
    // not-determined value -1.
    EXPECT_EQ(-1.0, rec.combinations[7].fireUtilisation);
    EXPECT_EQ(8.0, rec.maxRatioPercent);

    // A failing point drops them again.
    rec.minReinforcement = 2.0;
    // The first run left 2.1 in the minimum reinforcement, hence the reset above. With both layer
    // 1 axes at 0 the point fails, and the count must return from 8 to 4.
    rec.axisTop1 = rec.axisBottom1 = 0.0;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(4, rec.designLoads.outCount);
    EXPECT_EQ(" Bemessung: Eingabeparameter überprüfen !\n", text());
}

TEST_F(Entry, MinimumReinforcementByElementAndAnnex)
{
    // Membranes: 3.1, no pseudo-rows.
    section(6, TRANSFORM_COMPONENTS);
    loads({{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
    rec.minReinforcement = 3.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(3.1, rec.minReinforcement);
    EXPECT_EQ(2, rec.designLoads.outCount);
    // The switch is on even though no rows were added, so it must not be read as a sign that
    // pseudo-rows exist.
    EXPECT_EQ(1.0, rec.minRatioSwitch);

    // Shells keep theirs; option 1 adds four rows to the eight of a combination.
    section(7, TRANSFORM_THUERLIMANN);
    loads({{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    rec.minReinforcement = 1.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(1.0, rec.minReinforcement);
    // Eight rows of the shell combination plus four pseudo-rows.
    EXPECT_EQ(12, rec.designLoads.outCount);

    // EC2 with an annex whose first word is 0: no rows.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    rec.material.ec2Code = 1;
    rec.xdLimit = 0.45;
    plate_loads();
    rec.minReinforcement = 2.0;
    EXPECT_EQ(ENTRY_OK, run());
    ASSERT_NE(nullptr, rec.material.ec2Block);
    // The run itself sets up the annex block; with its mode flag at 0 the four plate rows remain
    // alone.
    EXPECT_EQ(0, rec.material.ec2Block->mode_flag);
    EXPECT_EQ(4, rec.designLoads.outCount);
    // The given x/d limit is passed on to the material.
    EXPECT_EQ(0.45, rec.material.xiLim);

    // At most 0.001: none.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.minReinforcement = 0.0005;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.0, rec.minReinforcement);
    EXPECT_EQ(0.0, rec.minRatioSwitch);
    EXPECT_EQ(4, rec.designLoads.outCount);
}

TEST_F(Entry, MaximumRatioAsAnArea)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.maxRatioInPercent = 0;
    rec.maxRatio = 40.0;    // cm²/m in a 20 cm plate: 40e-4 / 0.2 = 2 %
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_NEAR(2.0, rec.maxRatioPercent, 1e-12);
    // 5000e-4 / 0.2 would be 250 %, so the result is cut at 100 %.
    rec.maxRatio = 5000.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(100.0, rec.maxRatioPercent);
}

TEST_F(Entry, OldDinMinimumAndSwitchOffs)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO, 0);
    plate_loads();
    // With the minimum allowed, the value itself goes into the switch here; the current norms
    // above put 1.0 there.
    rec.minReinforcement = 0.8;
    rec.minReinforcementAllowed = 1;
    rec.stressEnable = 1;
    rec.waterEnable = 1;
    rec.fireEnable = 1;
    rec.tabulatedFireEnable = 1;
    rec.shearSteelType = 5;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.8, rec.minRatioSwitch);
    EXPECT_EQ(0, rec.stressEnable);
    EXPECT_EQ(0, rec.waterEnable);
    EXPECT_EQ(0, rec.fireEnable);
    EXPECT_EQ(0, rec.tabulatedFireEnable);
    EXPECT_EQ(2, rec.shearSteelType);
    // All four checks were requested and switched off, but only the stress check says so.
    EXPECT_EQ(" DIN 1045: Spannungsnachweis nicht erforderlich !\n", text());

    // Plain concrete is not possible after the old norm.
    rec.designMode = 4;
    EXPECT_EQ(ENTRY_FAILED, run());
    // The flag is set before the run is refused, so it stays 1 after this failure.
    EXPECT_EQ(1, Rcdesign_State().plainConcrete);
}

TEST_F(Entry, PlainConcreteValues)
{
    // DIN 1045-1: gamma_c = 1.2 x 1.5 = 1.8 for plain concrete, the same in
    // every call of the point (bending, then shear). Situation kind 0: the
    // entry forms the factors itself. Kind 2: the driver hands them over
    // final, the plain-concrete factor included (1.8); the entry keeps them.
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        section(5, TRANSFORM_THUERLIMANN);
        plate_loads();
        rec.designMode = 4;
        rec.netShape = 3;
        rec.material.situation = kind;
        // 1.2 x 1.5 = 1.8 is handed in as final. Multiplying it once more would give 2.16.
        if (kind == 2) rec.material.gammaC = 1.2 * 1.5;
        // Repeated calls on the same record show that the factor is not applied to its own result.
        for (int call = 0; call < 3; ++call) {
            SCOPED_TRACE(call);
            // The run clears this flag for plain concrete, so it is set again before each call.
            rec.shearInDirections = 1;
            EXPECT_EQ(ENTRY_OK, run());
            EXPECT_NEAR(1.8, rec.material.gammaC, 1e-12);
            EXPECT_EQ(1, Rcdesign_State().plainConcrete);
            EXPECT_EQ(0, rec.shearInDirections);
            // f_cd = 0.85 x 30 / 1.8
            EXPECT_NEAR(0.85 * 30.0 / 1.8, rec.material.concrete[0].fcd, 1e-9);
        }
    }

    // EC2: alpha_cc,pl of the annex (0.8 by default), gamma_c unchanged.
    section(5, TRANSFORM_THUERLIMANN);
    rec.material.ec2Code = 1;
    rec.designMode = 4;
    EXPECT_EQ(ENTRY_OK, run());
    ASSERT_NE(nullptr, rec.material.ec2Block);
    EXPECT_EQ(rec.material.ec2Block->alpha_cc_pl, rec.material.concrete[0].alphaCC);
    EXPECT_NEAR(1.5, rec.material.gammaC, 1e-12);
    // EC2 lowers the strength through alpha_cc instead of the partial factor: with 0.8 this is 0.8
    // x 30 / 1.5 = 16.
    EXPECT_NEAR(rec.material.ec2Block->alpha_cc_pl * 30.0 / 1.5, rec.material.concrete[0].fcd, 1e-9);
}

TEST_F(Entry, EngineResultsMapToTheStatus)
{
    struct Case {
        // Answers 1 to 6 and negative ones fail, 10 is a cancellation, and the other listed ones,
        // such as 7 and 25, count as success without a message required here.
        int engine;
        int status;
        const char* messages;
    };
    const Case cases[] = {
        {0, ENTRY_OK, ""},
        {1, ENTRY_FAILED, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n"},
        {2, ENTRY_FAILED, " Fehler beim Querschnitterstellen !\n !!! Programmabbruch !!!\n"},
        {3, ENTRY_FAILED, " Fehler beim Sicherheitsnachweis !\n !!! Programmabbruch !!!\n"},
        {4, ENTRY_FAILED, " Fehler beim Dehnungszustand !\n !!! Programmabbruch !!!\n"},
        {5, ENTRY_FAILED, " Fehler bei der Berechnung der Spannungsresultierenden !\n !!! Programmabbruch !!!\n"},
        {6, ENTRY_FAILED, " Fehler bei der Bemessung !\n !!! Programmabbruch !!!\n"},
        {7, ENTRY_OK, ""},
        {8, ENTRY_OK, ""},
        {9, ENTRY_OK, ""},
        {10, ENTRY_CANCELLED, " Programmabbruch durch den Anwender !\n"},
        {11, ENTRY_OK, ""},
        {25, ENTRY_OK, ""},
        {-3, ENTRY_FAILED, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n"},
    };
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        clear();
        engine.answer = c.engine;
        EXPECT_EQ(c.status, run());
        EXPECT_EQ(c.messages, text().substr(0, std::string(c.messages).size()));
        // The prefix comparison would not notice an extra line after the cancel message, so the
        // abort line is ruled out separately.
        if (c.engine == 10) {
            EXPECT_EQ(std::string::npos, text().find("Programmabbruch !!!"));
        }
    }
}

TEST_F(Entry, EngineGetsTheStripModel)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    rec.axisTop1 = 4.0;
    rec.axisBottom1 = 5.0;
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(1, engine.calls);
    EXPECT_EQ(0, engine.unused);
    EXPECT_EQ(ROWS_PLATE, engine.rows);
    EXPECT_EQ(ENTRY_LAYERS, engine.layers);
    EXPECT_NEAR(0.20, engine.height, 1e-12);
    EXPECT_NEAR(0.04, engine.depthTop, 1e-12);
    // Both depths are measured from the top face: the lower layer lies at 0.20 - 0.05 = 0.15 m,
    // not at its axis distance of 0.05.
    EXPECT_NEAR(0.15, engine.depthBottom, 1e-12);

    // Without steel layers the section cannot be built.
    rec.material.steelCount = 1;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(" Fehler beim Querschnitterstellen !\n !!! Programmabbruch !!!\n", text());
    // Still the one call from above. The section fails before the engine, with the same text that
    // engine answer 2 produces.
    EXPECT_EQ(1, engine.calls);
}

TEST_F(Entry, WithoutHookTheEngineDesignsThePoint)
{
    Rcdesign_State().engineHook = nullptr;
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    // Only the order of magnitude is checked, which is enough to show that a real design ran for
    // the bottom layer that carries the moment of 60.
    EXPECT_GT(rec.results.requiredULS.v[LAYER_1U], 1.0);
    EXPECT_EQ(rec.combinations[0].mainLayer, 0);
}

TEST_F(Entry, LayerAreasAndFixedMinimum)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.baseReinforcement = ElementLayerValues{1.0, 2.0, 3.0, 4.0};    // 1o, 1u, 2o, 2u
    rec.baseShearReinforcement = 5.0;
    // An axis distance of 0 takes the layer out of the start areas, while its base reinforcement
    // of 3.0 is still carried into the fixed minimum.
    rec.axisTop2 = 0.0;
    EXPECT_EQ(ENTRY_OK, run());
    const LayerValues& fixed = Rcdesign_State().fixedMinimum;
    // The input lists the top face before the bottom face, so the values change places within each
    // direction: the second input value belongs to LAYER_1U.
    EXPECT_EQ(2.0, fixed.v[LAYER_1U]);
    EXPECT_EQ(1.0, fixed.v[LAYER_1O]);
    EXPECT_EQ(4.0, fixed.v[LAYER_2U]);
    EXPECT_EQ(3.0, fixed.v[LAYER_2O]);
    EXPECT_EQ(5.0, rec.baseShearArea);
    EXPECT_EQ(0.0001, rec.layerAreas.v[LAYER_1U]);
    EXPECT_EQ(0.0001, rec.layerAreas.v[LAYER_1O]);
    EXPECT_EQ(0.0001, rec.layerAreas.v[LAYER_2U]);
    EXPECT_EQ(0.0, rec.layerAreas.v[LAYER_2O]);

    // No base reinforcement at all is no input error.
    rec.baseReinforcement = ElementLayerValues{};
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.0, Rcdesign_State().fixedMinimum.v[LAYER_1U]);

    // One layer-1 axis suffices; both missing fail a design pass, not a
    // serviceability pass. Old DIN 1045 gets the same start areas.
    rec.axisTop1 = 0.0;
    EXPECT_EQ(ENTRY_OK, run());
    rec.axisBottom1 = 0.0;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(" Bemessung: Eingabeparameter überprüfen !\n", text());
    // Restores the axis distances that were set to 0 above and changes to the old norm in one
    // step.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO, 0);
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.0001, rec.layerAreas.v[LAYER_1U]);
}

TEST_F(Entry, ServiceabilityPassNeedsACheck)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.runMode = 4;
    rec.waterEnable = 1;
    // The tightness check is enabled, but with mode 0 it does not count as a check, so the pass
    // has nothing to do.
    rec.waterMode = 0;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(" Kein Nachweis im Gebrauchszustand definiert !\n", text());
    EXPECT_EQ(0, engine.calls);

    clear();
    rec.stressEnable = 1;
    // Absolute limits are given and the run derives the relative ones. Further down the flags are
    // 0 and the derivation goes the other way.
    rec.limitsAbsolute = rec.steelLimitsAbsolute = 1;
    rec.concreteLimit = 18.0;
    rec.steelLimit = 400.0;
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.stressLoads);
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(2, rec.stressEnable);
    // C30/37 and B500: 18 / 30 and 400 / 500.
    EXPECT_NEAR(0.6, rec.concreteLimitRel, 1e-12);
    EXPECT_NEAR(0.8, rec.steelLimitRel, 1e-12);
    // No absolute limit was given for the second steel, so its relative limit is 0.
    EXPECT_EQ(0.0, rec.steel2LimitRel);

    rec.limitsAbsolute = rec.steelLimitsAbsolute = 0;
    rec.concreteLimitRel = 0.45;
    rec.steel2LimitRel = 0.8;
    // stressEnable enters as 2 from the previous run and still counts as enabled. The limits are
    // now 0.45 x 30 = 13.5 and 0.8 x 500 = 400.
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_NEAR(13.5, rec.concreteLimit, 1e-12);
    EXPECT_NEAR(400.0, rec.steel2Limit, 1e-9);
}

TEST_F(Entry, ChecksWithoutLoadsAreSwitchedOff)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    loads({{{0, 0, 0}, {0, 0, 0}, {0, 0}}}, &rec.stressLoads);
    loads({{{0, 0, 0}, {0, 0, 0}, {0, 0}}}, &rec.waterLoads);
    // The fire loads do have forces; this check is dropped because no cross-section type is given.
    loads({{{0, 0, 0}, {10, 0, 0}, {0, 0}}}, &rec.fireLoads);
    rec.stressEnable = 1;
    rec.waterEnable = 1;
    rec.waterMode = 1;
    rec.fireEnable = 1;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0, rec.stressEnable);
    EXPECT_EQ(0, rec.waterEnable);
    EXPECT_EQ(0, rec.fireEnable);
    // The minimum compression zone gets its value even though the tightness check itself is
    // switched off.
    EXPECT_EQ(30.0, rec.minCompressionZone);
    EXPECT_EQ(" Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"
              " Dichtigkeitsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"
              " Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n",
              text());
}

TEST_F(Entry, ShearInput)
{
    struct Case {
        int mode;
        int type;
        // Type number of the first steel layer. It matters for membranes: shear type 13 is kept
        // with layer type 3 but becomes 3 with layer type 6.
        int layer0;
        int expected;
    };
    const Case cases[] = {
        {5, 14, 3, 6}, {5, 20, 3, 13}, {5, 11, 3, 13}, {5, 12, 3, 13}, {7, 4, 3, 4},
        {6, 6, 3, 3},  {6, 13, 6, 3},  {6, 13, 3, 13}, {6, 11, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.type);
        section(c.mode, c.mode == 5 ? TRANSFORM_PLUS_MINUS_ORTHO : TRANSFORM_THUERLIMANN);
        rec.material.steel[0].typeNo = c.layer0;
        // Repeated because the steel type was changed after section() had derived the material
        // values.
        Setup_Stress_Strain(&rec.material, 0);
        if (c.mode == 6)
            loads({{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
        else
            loads({{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
        rec.shearEnable = 1;
        rec.shearSteelType = c.type;
        rec.shearAlpha = 0.0;
        rec.membraneShearFactor = 0.0;
        // Comes back as 1.0, while the zero angle and the zero membrane factor above are replaced
        // by 90 degrees and 1.0.
        rec.transverseRatio = 1.5;
        EXPECT_EQ(ENTRY_OK, run());
        EXPECT_EQ(c.expected, rec.shearSteelType);
        EXPECT_EQ(90.0, rec.shearAlpha);
        EXPECT_EQ(1.0, rec.membraneShearFactor);
        EXPECT_EQ(100.0, rec.engineRatio);
        EXPECT_EQ(1.0, rec.transverseRatio);
    }
    // A joint with lattice girders.
    rec.shearEnable = 1;
    // The last case of the loop was a membrane, so the record is turned back into a plate by hand.
    rec.calcMode = 5;
    rec.shearSteelType = 14;
    rec.shearJoint = 1;
    rec.shearBridgeFlag = 1;
    rec.jointFactor = 0.01;
    rec.shearFactor = 0.0;
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    // With a joint the bridge flag is dropped. A shear factor of 0 becomes 1, and the small joint
    // factor of 0.01 becomes 0.
    EXPECT_EQ(0, rec.shearBridgeFlag);
    EXPECT_EQ(1.0, rec.shearFactor);
    EXPECT_EQ(0.0, rec.jointFactor);
}

TEST_F(Entry, NotionalSizeAndHumidity)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    ConcreteLayer& c = rec.material.concrete[0];
    c.creepOn = c.shrinkOn = 1;
    c.relHumidity = 30.0;
    c.cementClass = 2;
    c.loadAge = 28.0;
    c.creepFactor = 1.0;
    EXPECT_EQ(ENTRY_OK, run());
    // h0 = 2 (0.20 x 10^4 cm²) / (2 x 100 cm) = 20 cm = 200 mm; RH 30 % counts as 40 %.
    EXPECT_EQ(40.0, c.relHumidity);
    // The expected values come from the creep functions themselves, so the test checks which
    // arguments the entry passes, not the formula. The code has to be selected before they are
    // called.
    Set_Creep_Code(1);
    const double phi = Calc_Kriechzahl(40.0, 2, 200.0, 28.0, 25550.0, c.fcm, nullptr);
    // Rules out that the comparison below holds merely because both sides are 0.
    EXPECT_GT(phi, 0.5);
    EXPECT_NEAR(phi, c.creepCoeff, 1e-12);
    // Another notional size must give another coefficient; otherwise the match above would not
    // prove that 200 mm was used.
    EXPECT_NE(Calc_Kriechzahl(40.0, 2, 150.0, 28.0, 25550.0, c.fcm, nullptr), c.creepCoeff);
    EXPECT_NEAR(Calc_Schwindmass_Wert(40.0, 2, 200.0, 0.0, 25550.0, c.fcm, c.fck, nullptr), c.shrinkStrain, 1e-12);

    // Negative h0: a given area (1500 cm²) with the missing perimeter
    // derived (200 cm) gives 15 cm; a creep factor scales the coefficient;
    // a loading age above 70 years counts as 25550 days.
    c.notionalSize = -1.0;
    // 2 x 1500 cm² / 200 cm = 15 cm, which is the 150 mm in the comparison below.
    c.dryingArea = 1500.0;
    c.dryingPerimeter = 0.0;
    c.creepFactor = 0.5;
    c.loadAge = 30000.0;
    c.relHumidity = 120.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(200.0, c.dryingPerimeter);
    EXPECT_EQ(100.0, c.relHumidity);
    EXPECT_NEAR(0.5 * Calc_Kriechzahl(100.0, 2, 150.0, 25550.0, 25550.0, c.fcm, nullptr), c.creepCoeff, 1e-12);

    // A given h0 of 30 cm is used as it stands.
    c.notionalSize = 30.0;
    c.creepFactor = 1.0;
    c.loadAge = 28.0;
    EXPECT_EQ(ENTRY_OK, run());
    // 30 cm are passed as 300 mm although area and perimeter are still filled from the previous
    // step. The humidity is 100 because the entry wrote the limited value back.
    EXPECT_NEAR(Calc_Kriechzahl(100.0, 2, 300.0, 28.0, 25550.0, c.fcm, nullptr), c.creepCoeff, 1e-12);
}

TEST_F(Entry, MaterialOfTheCurrentFamilies)
{
    // Membranes without a given x/d: 0.45 below f_ck 54.9, else 0.35.
    section(6, TRANSFORM_COMPONENTS);
    loads({{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.45, rec.material.xiLim);
    // f_ck = 55 lies just above the limit of 54.9. The 0.45 stored by the first run must not be
    // taken for a given value.
    rec.material.concrete[0].classNo = 14;     // C55/67
    Setup_Stress_Strain(&rec.material, 0);
    EXPECT_EQ(55.0, rec.material.concrete[0].fck);
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.35, rec.material.xiLim);

    // Partial factors after DIN 1045-1 for situation 2 from the given pair.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    rec.material.gammaC = 1.3;
    rec.material.gammaS = 1.0;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_NEAR(1.3, rec.material.gammaC, 1e-12);
    EXPECT_NEAR(0.85 * 30.0 / 1.3, rec.material.concrete[0].fcd, 1e-9);

    // C70/85: the driver hands over gamma_c = 1.5 gamma_c' = 1.5 / (1.1 -
    // 70 / 500) = 1.5625 (5.3.3 (9)); every call of the point (bending, then
    // shear) keeps it, so f_cd = 0.85 x 70 / 1.5625 = 38.08 in each.
    rec.material.concrete[0].classNo = 16;
    rec.material.gammaC = 1.5 / 0.96;
    // Handed over with gamma_c in the same final form and expected back unchanged.
    rec.material.gammaS = 1.15;
    ASSERT_EQ(0, Setup_Stress_Strain(&rec.material, 0));
    ASSERT_EQ(70.0, rec.material.concrete[0].fck);
    // Dividing by 0.96 again in the second call would give about 1.628 and lower f_cd.
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(ENTRY_OK, run());
        EXPECT_NEAR(1.5625, rec.material.gammaC, 1e-12);
        EXPECT_NEAR(1.15, rec.material.gammaS, 1e-12);
        EXPECT_NEAR(38.08, rec.material.concrete[0].fcd, 1e-9);
    }
}

TEST_F(Entry, ResetOfTheResults)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    // The first run creates the records of the four plate rows, so that combinations[3] exists and
    // can be filled with traces below.
    EXPECT_EQ(ENTRY_OK, run());
    DesignPointResults& res = rec.results;
    res.requiredULS.v[2] = 7.0;
    res.totalSum = 3.0;
    res.waterGoverning.v[1] = 5;
    res.crackGoverning.v[0] = 2;
    res.stressGoverning.v[3] = 1;
    res.crackWidthCalc.v[0] = 0.2;
    res.crackBarSpacing.v[3] = 15.0;
    res.crackTensionArea.v[1] = 0.06;
    res.crackMinArea.v[0] = 4.0;
    res.engineInt = 9;
    res.engineInts[0] = 4;
    // Stands for a list left by an earlier pass; after the next run the record must no longer
    // point to it.
    res.resultList[0] = Mem_Calloc(__FILE__, __LINE__, "test", 1, 16);
    rec.combinations[3].area[0] = 2.5;
    rec.combinations[3].fireUtilisation = 0.5;
    EXPECT_EQ(ENTRY_OK, run());
    EXPECT_EQ(0.0, res.requiredULS.v[2]);
    EXPECT_EQ(0.0, res.totalSum);
    EXPECT_EQ(0.0, res.crackMinArea.v[0]);
    EXPECT_EQ(0, res.engineInts[0]);
    EXPECT_EQ(nullptr, res.resultList[0]);
    for (int j = 0; j < LAYER_COUNT; ++j) {
        // The governing entries return to -1, unlike the areas and sums, which return to 0.
        EXPECT_EQ(-1, res.crackGoverning.v[j]);
        EXPECT_EQ(-1, res.stressGoverning.v[j]);
    }
    // From here to engineInt the values survive the reset on purpose of the check: the water
    // entry, calculated width, bar spacing, tension area and the single engineInt, although the
    // engineInts array is cleared.
    EXPECT_EQ(5, res.waterGoverning.v[1]);
    EXPECT_EQ(0.2, res.crackWidthCalc.v[0]);
    EXPECT_EQ(15.0, res.crackBarSpacing.v[3]);
    EXPECT_EQ(0.06, res.crackTensionArea.v[1]);
    EXPECT_EQ(9, res.engineInt);
    EXPECT_EQ(0.0, rec.combinations[3].area[0]);
    EXPECT_EQ(-1.0, rec.combinations[3].fireUtilisation);
}

TEST_F(Entry, RecordsOfTheLastCallAreClearedWithoutNewRows)
{
    // A call whose transformation makes no new rows (no load combination,
    // or a failed transformation) still finds the records of the last call
    // cleared.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    ASSERT_EQ(4, rec.designLoads.outCount);
    // Fills one value that resets to 0 and one that resets to -1, so that both kinds of reset are
    // seen.
    auto dirty = [&] {
        for (int i = 0; i < 4; ++i) {
            rec.combinations[i].area[1] = 3.5;
            rec.combinations[i].fireArea[0] = 2.0;
        }
    };
    auto cleared = [&] {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(0.0, rec.combinations[i].area[1]) << i;
            EXPECT_EQ(-1.0, rec.combinations[i].fireArea[0]) << i;
        }
    };
    dirty();
    // A plate needs four rows per combination, here 2147483644 in all, so the allocation is
    // refused before any load row is read.
    rec.designLoads.count = 0x7fffffff / 4;     // the transformation fails
    EXPECT_EQ(ENTRY_FAILED, run());
    cleared();
    dirty();
    rec.designLoads.count = 0;                  // no combination
    EXPECT_EQ(ENTRY_OK, run());
    cleared();
    // Matches the single load row that the vector still holds.
    rec.designLoads.count = 1;
}

TEST_F(Entry, ArraysOfAPointAreClearedWhereTheyAreKept)
{
    // A request for fewer rows than an array holds gets them cleared as a
    // new array would be: records zero with the three not-determined
    // values -1, rows zero; a larger request gets a new array of that size.
    CombinationRecord* records = nullptr;
    ASSERT_EQ(-1, Alloc_Combination_Records(&records, 8));
    for (int i = 0; i < 8; ++i) {
        records[i].status = 7;
        records[i].xi = 0.4;
        records[i].fireUtilisation = 0.9;
        records[i].fireArea[1] = 2.0;
    }
    // The counter is compared with its earlier value because other calls may already have raised
    // it.
    const long long before = Combination_Records_Cleared();
    ASSERT_EQ(-1, Alloc_Combination_Records(&records, 5));
    // Exactly one more: the request for 5 fits the array of 8, which is kept and cleared.
    EXPECT_EQ(before + 1, Combination_Records_Cleared());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(0, records[i].status) << i;
        EXPECT_EQ(0.0, records[i].xi) << i;
        EXPECT_EQ(-1.0, records[i].fireUtilisation) << i;
        EXPECT_EQ(-1.0, records[i].fireArea[0]) << i;
        EXPECT_EQ(-1.0, records[i].fireArea[1]) << i;
    }
    // Goes beyond the 8 records, so the pointer is replaced, and every one of the 40 records must
    // carry the -1 values.
    ASSERT_EQ(-1, Alloc_Combination_Records(&records, 40));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(-1.0, records[i].fireArea[1]) << i;
    Free_Combination_Records(&records);

    CombinationForceRow* rows = nullptr;
    ASSERT_EQ(-1, Alloc_Load_Records(&rows, 6));
    for (int i = 0; i < 6; ++i)
        for (double& w : rows[i].w) w = 1.5;
    // Load rows follow the same rule, but without special values: all words of the kept rows
    // become 0.
    ASSERT_EQ(-1, Alloc_Load_Records(&rows, 3));
    for (int i = 0; i < 3; ++i)
        for (double w : rows[i].w) EXPECT_EQ(0.0, w) << i;
    Free_Load_Records(&rows);
}

TEST_F(Entry, DesignLoadsWithoutCombination)
{
    // Rows of an earlier point are not designed again.
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    Free_Load_Records(&rec.designLoads.loads);
    rec.designLoads.count = 0;
    EXPECT_EQ(ENTRY_OK, run());
    // The recorder held 4 after the first run, so the 0 shows that the engine was called again and
    // saw no rows.
    EXPECT_EQ(0, engine.outCount);
    EXPECT_EQ(0, rec.designLoads.outCount);
}

TEST_F(Entry, FailedTransformationFailsAtOnce)
{
    section(5, TRANSFORM_PLUS_MINUS_ORTHO);
    plate_loads();
    EXPECT_EQ(ENTRY_OK, run());
    // Kept to show that the failed transformation neither frees nor replaces the rows of the
    // previous run.
    DesignForceRow* rows = rec.designLoads.out;
    // A row count beyond the heap wrappers' size: -1, the vector unchanged.
    rec.designLoads.count = 0x7fffffff / 4;
    EXPECT_EQ(ENTRY_FAILED, run());
    EXPECT_EQ(rows, rec.designLoads.out);
    EXPECT_EQ(4, rec.designLoads.outCount);
    // The one call belongs to the first run; the failure ends the second before the engine.
    EXPECT_EQ(1, engine.calls);
    rec.designLoads.count = 1;
}

} // namespace
