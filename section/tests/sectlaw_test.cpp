// Tests of the stress-strain laws and the law builder against hand values:
// the built-in table, the segments of concrete and steel, the power law of
// high-strength concrete, the rigid-plastic law, the residual slope, the
// tension families 8 and 9, the steel arc of family 5, the bilinear steel
// values, one-sided laws, the modifiers and degenerate values.
#include <cmath>
#include <cstring>

#include "section/sectlimits.h"
#include "section/tests/secttest.h"

using namespace secttest;

namespace {

// Each case takes a law, changes some of its values, builds its segments and then samples stress
// and slope at chosen strains. The values are the input and the segments are derived from them, so
// a changed value shows only after a rebuild. Some cases build a single law directly, while others
// build through the section, whose flags tell whether its laws are current. The modifiers are
// engine state and act during evaluation, so they need no rebuild. Laws made with New_ or Copy_
// are freed by the case itself; those added to a section are not.
class SectLaw : public SectionTest {
protected:
    // Built copy of a built-in material with changed values.
    Spannungsdehnungslinie* law_of(const char* name, uint32_t family = 0)
    {
        Spannungsdehnungslinie* law = add_material(s, name);
        // The family sits from bit 24 of the type upward. OR can only set bits, so this relies on
        // the built-in type having none set there. The segments are left to the caller, who
        // changes the values first and builds afterwards.
        law->type |= family << 24;
        return law;
    }
    static double stress(const Spannungsdehnungslinie* law, double e)
    {
        // The start value matters: Eval_Linie leaves its output untouched for a strain beyond the
        // last segment, and such a strain must read as stress 0 here.
        double v = 0.0;
        Eval_Linie(law, 1.0, e, &v, nullptr);
        return v;
    }
    static double slope(const Spannungsdehnungslinie* law, double e)
    {
        double d = 0.0;
        Eval_Linie(law, 1.0, e, nullptr, &d);
        return d;
    }
};

TEST_F(SectLaw, BuiltInTableInOrder)
{
    ASSERT_EQ(Get_Material_Count(), 25);
    EXPECT_STREQ(Get_Material(0)->name, "BSt 500 SB");
    EXPECT_STREQ(Get_Material(12)->name, "C30/37");
    EXPECT_STREQ(Get_Material(17)->name, "BSt 500 S");
    EXPECT_STREQ(Get_Material(24)->name, "B15");
    // A name has to match in full; the beginning of "C30/37" finds nothing.
    EXPECT_EQ(Find_Material("C30"), nullptr);
    const Spannungsdehnungslinie* c30 = Find_Material("C30/37");
    ASSERT_NE(c30, nullptr);
    EXPECT_EQ(c30->values[LV_BETA_D], 30000.0);
    EXPECT_EQ(c30->type, 1u | 0x8000u);
    EXPECT_EQ(Find_Material("B35")->values[LV_BETA_D], 23000.0);
    EXPECT_EQ(Find_Material("C70/85")->values[LV_EXPONENT], 1.45);
}

TEST_F(SectLaw, ConcreteAndSteelBuildThreeSegments)
{
    // b0 and b1 are the upper bounds of the first two segments, so the middle one covers b0 to b1.
    // The last segment is open and ends at SECTION_LARGE.
    struct Case {
        const char* name;
        double b0, b1;
    } cases[] = {{"C30/37", -2.0, 0.0}, {"BSt 500 S", -2.381, 2.381}, {"BSt 500 SB", -2.5, 2.5}};
    for (const Case& c : cases) {
        Spannungsdehnungslinie* law = law_of(c.name);
        ASSERT_EQ(Build_Stress_Strain_Law(law, nullptr), 1);
        ASSERT_EQ(law->segment_count, 3) << c.name;
        EXPECT_DOUBLE_EQ(law->segments[0].upper, c.b0) << c.name;
        EXPECT_DOUBLE_EQ(law->segments[1].upper, c.b1) << c.name;
        EXPECT_EQ(law->segments[2].upper, SECTION_LARGE) << c.name;
    }
    Spannungsdehnungslinie* c30 = law_of("C30/37");
    Build_Stress_Strain_Law(c30, nullptr);
    EXPECT_EQ(c30->segments[0].shape, 0);
    EXPECT_EQ(c30->segments[0].offset, -30000.0);
    EXPECT_EQ(c30->segments[1].shape, 2);
    EXPECT_EQ(c30->segments[1].amplitude, -30000.0);
    // The scale 1 / -2.0 maps the strains -2.0 to 0 onto 1 to 0. At -1.0 the shape gets 0.5 and
    // returns 0.75, and the negative amplitude turns that into -22500.
    EXPECT_EQ(c30->segments[1].scale, -0.5);
    EXPECT_EQ(c30->segments[2].shape, -1);
    // Parabola: -30000 (1 - (1 - 0.5)^2) at -1.0; constant beyond the limit.
    EXPECT_DOUBLE_EQ(stress(c30, -1.0), -22500.0);
    EXPECT_DOUBLE_EQ(slope(c30, -1.0), 15000.0);  // 30000 * 2 * 0.5 / 2
    EXPECT_DOUBLE_EQ(stress(c30, -5.0), -30000.0);
    EXPECT_DOUBLE_EQ(stress(c30, 1.0), 0.0);

    Spannungsdehnungslinie* st = law_of("BSt 500 S");
    Build_Stress_Strain_Law(st, nullptr);
    // The elastic piece runs through zero with the slope 500000 / 2.381, about 209996, so one line
    // serves both signs.
    EXPECT_NEAR(stress(st, 1.0), 500000.0 / 2.381, 1e-6);
    EXPECT_NEAR(stress(st, -1.0), -500000.0 / 2.381, 1e-6);
    EXPECT_DOUBLE_EQ(stress(st, 10.0), 500000.0);
    EXPECT_DOUBLE_EQ(stress(st, -10.0), -500000.0);
}

TEST_F(SectLaw, PowerLawOfHighStrengthConcrete)
{
    Spannungsdehnungslinie* law = law_of("C100/115");
    Build_Stress_Strain_Law(law, nullptr);
    EXPECT_EQ(law->segments[1].shape, 3);
    // -100000 (1 - 0.5^1.4) = -62107.0858
    EXPECT_NEAR(stress(law, -1.3), -62107.09, 0.005);
    // The curve ends at -2.6, where the scaled strain is 1, and -3.0 lies on the plateau. Equal
    // values at both show that the pieces meet without a step.
    EXPECT_NEAR(stress(law, -2.6), -100000.0, 1e-9);
    EXPECT_NEAR(stress(law, -3.0), -100000.0, 1e-9);
}

TEST_F(SectLaw, RigidPlasticLaw)
{
    Spannungsdehnungslinie* steel = law_of("BSt 500 S");
    // An exponent this large selects the rigid-plastic form: the elastic piece disappears and two
    // constant segments meet at strain 0. The samples therefore lie just beside zero, where the
    // sign alone decides the stress.
    steel->values[LV_EXPONENT] = 10000.0;
    Build_Stress_Strain_Law(steel, nullptr);
    ASSERT_EQ(steel->segment_count, 2);
    EXPECT_EQ(steel->segments[0].upper, 0.0);
    EXPECT_EQ(stress(steel, -0.001), -500000.0);
    EXPECT_EQ(stress(steel, 0.001), 500000.0);
    // The step at the bound, 500000 - (-500000), is stored with the segment below it.
    EXPECT_EQ(steel->segments[0].stress_jump, 1000000.0);
    Spannungsdehnungslinie* concrete = law_of("C30/37");
    concrete->values[LV_EXPONENT] = 12000.0;
    Build_Stress_Strain_Law(concrete, nullptr);
    ASSERT_EQ(concrete->segment_count, 2);
    EXPECT_EQ(stress(concrete, -0.1), -30000.0);
    EXPECT_EQ(stress(concrete, 0.1), 0.0);
}

TEST_F(SectLaw, ResidualSlopeBeyondTheLimits)
{
    Spannungsdehnungslinie* law = law_of("BSt 500 S");
    SectionSettings st{QS_SET_RESIDUAL, 0, 0.01};
    Build_Stress_Strain_Law(law, &st);
    // The slope is the stress difference of the two plateaus times the factor, over the elastic
    // range 2 * 2.381 = 4.762. That is one percent of the elastic slope.
    const double R = 1000000.0 * 0.01 / 4.762;  // 2099.958
    EXPECT_EQ(law->segments[0].shape, 1);
    // The slope starts at the strain limits of -5 and 5, not at yield. So -6.0 lies one unit
    // beyond and adds R once, 7.0 lies two units beyond and adds it twice, and 4.0 is still on the
    // plateau.
    EXPECT_EQ(law->segments[0].upper, -5.0);
    EXPECT_NEAR(slope(law, -6.0), 2099.96, 0.005);
    EXPECT_NEAR(stress(law, -6.0), -500000.0 - R, 1e-6);
    EXPECT_NEAR(stress(law, 7.0), 500000.0 + 2.0 * R, 1e-6);
    EXPECT_DOUBLE_EQ(stress(law, 4.0), 500000.0);
    // The flag of the class switches it off again.
    SectionSettings off{QS_SET_RESIDUAL | QS_SET_NO_RESIDUAL_2, 0, 0.01};
    // The same record is built again: the new segments replace the old ones, so the count returns
    // to 3. The class flag wins although QS_SET_RESIDUAL and the factor are still given.
    Build_Stress_Strain_Law(law, &off);
    EXPECT_EQ(law->segment_count, 3);
    EXPECT_EQ(stress(law, -6.0), -500000.0);
}

TEST_F(SectLaw, TensionSofteningAndPlateauFamilies)
{
    Spannungsdehnungslinie* f8 = law_of("C30/37", 8);
    f8->values[LV_BETA_Z] = 3000.0;
    f8->values[LV_EPS_Z] = 0.1;
    f8->values[LV_RESIDUAL] = 0.5;
    // Tension rises to 3000 at 0.1, then falls over a strain of 2.0 * 0.1 = 0.2 to the residual
    // 0.5 * 3000 = 1500 at 0.3. Halfway down, at 0.2, it is 2250; beyond 0.3 it stays at 1500.
    f8->values[LV_SOFTENING] = 2.0;
    Build_Stress_Strain_Law(f8, nullptr);
    EXPECT_NEAR(stress(f8, 0.05), 1500.0, 1e-9);
    EXPECT_NEAR(stress(f8, 0.1), 3000.0, 1e-9);
    EXPECT_NEAR(stress(f8, 0.2), 2250.0, 1e-9);
    EXPECT_NEAR(stress(f8, 0.3), 1500.0, 1e-9);
    EXPECT_NEAR(stress(f8, 5.0), 1500.0, 1e-9);
    // The tension values leave the compression parabola as it was.
    EXPECT_DOUBLE_EQ(stress(f8, -1.0), -22500.0);

    Spannungsdehnungslinie* f9 = law_of("C30/37", 9);
    f9->values[LV_BETA_Z] = 3000.0;
    f9->values[LV_EPS_Z] = 0.1;
    Build_Stress_Strain_Law(f9, nullptr);
    EXPECT_NEAR(stress(f9, 0.1), 3000.0, 1e-9);
    EXPECT_NEAR(stress(f9, 50.0), 3000.0, 1e-9);

    // Family 0 drops the tension stress after epsZ.
    Spannungsdehnungslinie* f0 = law_of("C30/37");
    f0->values[LV_BETA_Z] = 3000.0;
    f0->values[LV_EPS_Z] = 0.1;
    Build_Stress_Strain_Law(f0, nullptr);
    EXPECT_NEAR(stress(f0, 0.1), 3000.0, 1e-9);
    EXPECT_EQ(stress(f0, 0.11), 0.0);
}

TEST_F(SectLaw, SteelArcOfFamilyFive)
{
    Spannungsdehnungslinie* law = law_of("BSt 500 S", 5);
    double* v = law->values;
    // In this family LV_BETA_Z is the stress where the elastic line ends and LV_BETA_D the
    // plateau, for both signs of strain. LV_EPS_D is the positive strain at which the arc reaches
    // the plateau, also used mirrored in compression.
    v[LV_BETA_Z] = 400000.0;
    v[LV_BETA_D] = 500000.0;
    v[LV_STEIGUNG] = 200000.0;
    v[LV_EPS_D] = 20.0;
    v[LV_EPS_Z] = 150.0;
    v[LV_EPS_U] = 200.0;
    v[LV_EXPONENT] = 0.0;
    Build_Stress_Strain_Law(law, nullptr);
    // Proportional limit 400000 / 200000 = 2.0; arc parameter
    // max((20 - 2) 200000 / 100000, 2.01) = 36.
    int arc = Find_Law_Segment(law, 10.0);
    EXPECT_EQ(law->segments[arc].shape, 6);
    EXPECT_DOUBLE_EQ(law->segments[arc].parameter, 36.0);
    EXPECT_NEAR(stress(law, 1.0), 200000.0, 1e-6);
    EXPECT_NEAR(stress(law, 2.0), 400000.0, 1e-6);
    EXPECT_NEAR(slope(law, 2.0 + 1e-9), 200000.0, 0.1);  // the arc leaves with the modulus
    EXPECT_NEAR(stress(law, 20.0), 500000.0, 1e-6);
    EXPECT_NEAR(slope(law, 20.0), 0.0, 1e-9);
    EXPECT_NEAR(stress(law, 100.0), 500000.0, 1e-9);
    EXPECT_NEAR(stress(law, 500.0), 500000.0, 1e-9);
    EXPECT_NEAR(stress(law, -2.0), -400000.0, 1e-6);
    EXPECT_NEAR(stress(law, -20.0), -500000.0, 1e-6);
    EXPECT_NEAR(stress(law, -180.0), -500000.0, 1e-9);
    // Arc midway: the scaled arc x = 9 sqrt(1224) / 630 and
    // 500000 - 100000 (35/34) (1 - sqrt(1 - x^2)).
    const double x = 9.0 * std::sqrt(1224.0) / 630.0;
    EXPECT_NEAR(stress(law, 11.0), 500000.0 - 100000.0 * 35.0 / 34.0 * (1.0 - std::sqrt(1.0 - x * x)), 1e-6);
    // Constant pieces on each side and the two elastic pieces merge:
    // plateau, arc, elastic, arc, plateau.
    EXPECT_EQ(law->segment_count, 5);
    for (int i = 0; i < law->segment_count; ++i) {
        const LawSegment& g = law->segments[i];
        for (double f : {g.x0, g.upper, g.offset, g.amplitude, g.scale, g.parameter, g.slope_jump})
            EXPECT_TRUE(std::isfinite(f));
    }
}

TEST_F(SectLaw, DegenerateValuesNeverGiveNonFiniteSegments)
{
    struct Case {
        uint32_t family;
        double fc, ft, ec, et, eu, n, s;
    } cases[] = {
        {5, 500000, 400000, 20, 150, 200, -1000, 0},     // E <= 0, negative exponent
        {6, 500000, 400000, 20, 150, 150, 0, 200000},    // epsZ = epsu
        {3, 30000, 0, 0, 0, -3.5, 2, 0},                 // epsD = 0 with a lower branch
        {4, 30000, 0, -3.5, 0, -3.5, 2, 0},              // zero-width descent
        {8, 30000, 3000, -2, 0.1, -3.5, 2, 0},           // no softening length
        {0, 0, 0, 0, 0, 0, 0, 0},                        // all zero
    };
    for (const Case& c : cases) {
        // The list is positional, so the fields of a case must land on the matching LV_ indices.
        // Slots without a field are the same for each case, which is why even the last case keeps
        // the 0.5.
        double v[LAW_VALUES] = {c.fc, c.ft, c.ec, c.et, c.eu, 0, c.n, c.s, 0, 0, 0.5, 0, 0, 0};
        Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(1, (c.family << 24) | 2u, nullptr, v);
        ASSERT_EQ(Build_Stress_Strain_Law(law, nullptr), 1);
        EXPECT_LE(law->segment_count, LAW_MAX_SEGMENTS);
        for (int i = 0; i < law->segment_count; ++i) {
            const LawSegment& g = law->segments[i];
            for (double f : {g.x0, g.upper, g.offset, g.amplitude, g.scale, g.parameter, g.slope_jump, g.stress_jump})
                EXPECT_TRUE(std::isfinite(f)) << "family " << c.family << " segment " << i;
        }
        // The strains take in zero itself, 0.05 inside the short tension branch and 300 beyond the
        // largest limit of 200. Both outputs start at 0 because a strain past the last segment
        // leaves them unset.
        for (double e : {-300.0, -10.0, -1.0, 0.0, 0.05, 1.0, 10.0, 300.0}) {
            double sig = 0.0, d = 0.0;
            Eval_Linie(law, 1.0, e, &sig, &d);
            EXPECT_TRUE(std::isfinite(sig) && std::isfinite(d)) << "family " << c.family << " at " << e;
        }
        Free_Spannungsdehnungslinie(law);
    }
}

TEST_F(SectLaw, BilinearSteelValues)
{
    double v[LAW_VALUES];
    ASSERT_EQ(Calc_Bilinear_Stahllinie(200000, 550, 25, 2000, v), 1);
    // Yield is where the elastic line meets the hardening line through (25, 550000). That line has
    // the value 500000 at strain 0, and the slopes differ by 198000. The strength is passed in
    // thousandths of the stress unit of the law.
    const double ey = (550000.0 - 25.0 * 2000.0) / (200000.0 - 2000.0);  // 2.52525
    EXPECT_NEAR(v[LV_EPS_Z], 2.52525, 5e-6);
    EXPECT_DOUBLE_EQ(v[LV_EPS_Z], ey);
    EXPECT_DOUBLE_EQ(v[LV_EPS_D], -ey);
    EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 200000.0 * ey);
    EXPECT_EQ(v[LV_STEIGUNG], 2000.0);
    EXPECT_EQ(v[LV_EPS_U], 25.0);
    Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(1, 2, "bilinear", v);
    Build_Stress_Strain_Law(law, nullptr);
    // Yield stress plus hardening gives back the input strength: 505050.5 + 2000 * (25 - 2.52525)
    // = 550000.
    EXPECT_NEAR(stress(law, 25.0), 550000.0, 1e-6);
    EXPECT_NEAR(stress(law, -25.0), -550000.0, 1e-6);
    Free_Spannungsdehnungslinie(law);

    // A limit strain of 0 is replaced by 150, and without hardening yield is simply 500000 /
    // 200000.
    Calc_Bilinear_Stahllinie(200000, 500, 0, 0, v);
    EXPECT_EQ(v[LV_EPS_U], 150.0);
    EXPECT_DOUBLE_EQ(v[LV_EPS_Z], 2.5);
    EXPECT_DOUBLE_EQ(v[LV_BETA_Z], 500000.0);
    // A strength beyond E eu raises the modulus; hardening is capped.
    Calc_Bilinear_Stahllinie(1000, 500, 10, 60000, v);
    // The modulus becomes 500000 / 10 = 50000, and the hardening 60000 is cut to 49995. The cap
    // keeps the modulus above the hardening, since the yield strain divides by their difference.
    EXPECT_DOUBLE_EQ(v[LV_STEIGUNG], 0.9999 * 50000.0);
    EXPECT_EQ(Calc_Bilinear_Stahllinie(1, 1, 1, 1, nullptr), 0);
}

TEST_F(SectLaw, OneSidedLawsAndRebuild)
{
    Spannungsdehnungslinie* st = add_material(s, "BSt 500 S");
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    // Side 2 keeps compression and side 1 tension.
    ASSERT_EQ(Build_Section_Laws_Side(s, 2), 1);
    EXPECT_EQ(stress(st, -3.0), -500000.0);
    EXPECT_EQ(stress(st, -1.0), 0.0);  // the elastic piece reaches into tension: emptied
    double sentinel = 7.0;
    Eval_Linie(st, 1.0, 1.0, &sentinel, nullptr);  // beyond the last segment: unchanged
    EXPECT_EQ(sentinel, 7.0);
    // The parabola ends at strain 0 and does not reach into tension, so it survives whole.
    EXPECT_EQ(stress(c, -1.0), -22500.0);
    // Each build starts from the values, not from the trimmed segments, so the elastic piece
    // emptied above is back. For this side it is cut at zero: -1.0 gives nothing while 1.0 gives
    // the full elastic stress.
    ASSERT_EQ(Build_Section_Laws_Side(s, 1), 1);
    EXPECT_EQ(stress(st, -3.0), 0.0);
    EXPECT_EQ(stress(st, -1.0), 0.0);
    EXPECT_NEAR(stress(st, 1.0), 500000.0 / 2.381, 1e-6);
    EXPECT_EQ(stress(c, -1.0), 0.0);
    ASSERT_EQ(Build_Section_Laws(s), 1);
    EXPECT_EQ(stress(c, -1.0), -22500.0);
    EXPECT_TRUE(s->flags & QS_LAWS);

    // Equal settings keep the laws built; changed settings clear the flag.
    SectionSettings same{0, 0, 0.0};
    Set_Section_Settings(s, &same);
    EXPECT_TRUE(s->flags & QS_LAWS);
    SectionSettings other{QS_SET_RESIDUAL, 0, 0.01};
    Set_Section_Settings(s, &other);
    EXPECT_FALSE(s->flags & QS_LAWS);
    SectionSettings out{};
    Get_Section_Settings(s, &out);
    EXPECT_EQ(out.factor, 0.01);
    Build_Section_Laws(s);
    double v[LAW_VALUES];
    std::memcpy(v, st->values, sizeof(v));
    // Writing back identical values still clears the flag, unlike equal settings, which are
    // compared. The build before it is needed so that there is a flag to clear.
    Set_Spannungsdehnungslinie_Werte(s, st, v);
    EXPECT_FALSE(s->flags & QS_LAWS);
}

TEST_F(SectLaw, PrestrainPlaneFromTheValues)
{
    Spannungsdehnungslinie* law = add_material(s, "C30/37");
    law->values[LV_EPS_V] = -0.3;
    law->values[LV_PRE_KAPPA] = 0.2;
    law->values[LV_PRE_ANGLE] = 1.0;
    Build_Section_Laws(s);
    EXPECT_EQ(law->prestrain.eps0, -0.3);
    EXPECT_EQ(law->prestrain.kappa, 0.2);
    EXPECT_EQ(law->prestrain.angle, 1.0);
    EXPECT_TRUE(s->flags & QS_LAW_PRESTRAIN);
    SectionSettings clear{QS_SET_NO_PRESTRAIN, 0, 0.0};
    // The values still hold the pre-strain; the setting only stops the next build from taking it
    // over. The plane and the section flag therefore change with the rebuild, not with this call.
    Set_Section_Settings(s, &clear);
    Build_Section_Laws(s);
    EXPECT_EQ(law->prestrain.eps0, 0.0);
    EXPECT_FALSE(s->flags & QS_LAW_PRESTRAIN);
}

TEST_F(SectLaw, ModifiersChangeStrainStressAndSlope)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    Build_Section_Laws(s);
    // The second to fourth numbers are the factors for strain, stress and slope in compression,
    // the next three those for tension. The strain factor applies before the law is read, the
    // other two to its result.
    LawModifiers m{0.0, 2.0, 0.5, 3.0, 1.0, 1.0, 1.0, 0x1, 0};
    Set_Law_Modifiers(&m);
    double fs, fd;
    // The sign of the strain chooses the set of factors; the strain factor is the return value.
    EXPECT_EQ(Get_Law_Modifier_Factors(-1.0, &fs, &fd), 2.0);
    EXPECT_EQ(fs, 0.5);
    EXPECT_EQ(fd, 3.0);
    EXPECT_EQ(Get_Law_Modifier_Factors(1.0, &fs, &fd), 1.0);
    EXPECT_EQ(fs, 1.0);
    // -1.0 becomes -2.0: -30000, times 0.5.
    EXPECT_DOUBLE_EQ(stress(c, -1.0), -15000.0);
    // -0.5 becomes -1.0: slope 15000, times 3.
    EXPECT_DOUBLE_EQ(slope(c, -0.5), 45000.0);
    LawModifiers out{};
    Get_Law_Modifiers(&out);
    EXPECT_EQ(out.flags, 0x1);
    // The law is not rebuilt here, yet it gives its plain stress again, because the factors never
    // enter the segments.
    Reset_Section_Engine();
    EXPECT_DOUBLE_EQ(stress(c, -1.0), -22500.0);
}

TEST_F(SectLaw, ShapeFunctions)
{
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(2, 0.5, 0), 0.75);
    // An argument beyond 1 is held at 1; the bare parabola would fall back to 0.75 at 1.5.
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(3, 1.5, 2), 1.0);
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(4, 0.5, 2.0), 0.75);  // b = 2 is the parabola
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(5, 1.0, 0), 1.0);
    // The values fit 3x / (2 + x^3): 1.5 / 2.125 at 0.5, 1 at 1, and a slope of 1.5 at 0.
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(5, 0.5, 0), 1.5 / 2.125);
    // Shape 6 is the arc 1 - sqrt(1 - x^2): 1 - 0.8 = 0.2 at 0.6, with the slope 0.6 / 0.8.
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Law(6, 0.6, 0), 0.2);
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Slope(6, 0.6, 0), 0.75);
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Slope(4, 0.5, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(Eval_Stress_Strain_Slope(5, 0.0, 0), 1.5);
    EXPECT_EQ(Eval_Stress_Strain_Law(-1, 0.5, 0), 0.0);
    // A constant segment has shape 0 and carries its stress in the offset, so the shape itself
    // adds nothing.
    EXPECT_EQ(Eval_Stress_Strain_Law(0, 0.5, 0), 0.0);
}

TEST_F(SectLaw, RecordOperations)
{
    Spannungsdehnungslinie* c = Copy_Spannungsdehnungslinie(Find_Material("C30/37"));
    ASSERT_NE(c, nullptr);
    // The copy owns its own name string, so either record can be freed without harming the other.
    EXPECT_NE(c->name, Find_Material("C30/37")->name);
    EXPECT_STREQ(c->name, "C30/37");
    Spannungsdehnungslinie* t = New_Spannungsdehnungslinie(4, 2, nullptr, Find_Material("B25")->values);
    EXPECT_EQ(t->name, nullptr);
    EXPECT_EQ(t->weight, -1.0);
    // Attaching a superposed law takes a reference on it, as do copying and assigning a law that
    // has one; freeing the holder gives it back.
    Set_Spannungsdehnungslinie_Zusatz(c, t, -1.0);
    EXPECT_EQ(Get_Ref_Count(&t->hdr), 1);
    Spannungsdehnungslinie* d = Copy_Spannungsdehnungslinie(c);
    EXPECT_EQ(Get_Ref_Count(&t->hdr), 2);
    Spannungsdehnungslinie* e = New_Spannungsdehnungslinie(5, 1, "e", Find_Material("B15")->values);
    ASSERT_EQ(Assign_Spannungsdehnungslinie(e, c), 1);
    EXPECT_STREQ(e->name, "C30/37");
    EXPECT_EQ(e->values[LV_BETA_D], 30000.0);
    EXPECT_EQ(e->superposed, t);
    EXPECT_EQ(Get_Ref_Count(&t->hdr), 3);
    EXPECT_EQ(e->hdr.id, 5);  // the header stays
    Free_Spannungsdehnungslinie(e);
    Free_Spannungsdehnungslinie(d);
    Free_Spannungsdehnungslinie(c);
    // At count 0 the record still exists: giving back the last reference does not free it, so the
    // case must do so itself.
    EXPECT_EQ(Get_Ref_Count(&t->hdr), 0);
    Free_Spannungsdehnungslinie(t);
    EXPECT_EQ(New_Spannungsdehnungslinie(1, 1, "x", nullptr), nullptr);
}

TEST_F(SectLaw, StrainLimitsAndEnvelope)
{
    double lo, hi;
    // The result 1 means a limit in compression only, with the upper one open; 2 means limits on
    // both sides, and 0 no law. These records are never built here: the limits come from the
    // values.
    EXPECT_EQ(Get_Law_Strain_Limits(Find_Material("C30/37"), &lo, &hi), 1);
    EXPECT_EQ(lo, -3.5);
    EXPECT_EQ(hi, SECTION_LARGE);
    EXPECT_EQ(Get_Law_Strain_Limits(Find_Material("BSt 500 S"), &lo, &hi), 2);
    EXPECT_EQ(lo, -5.0);
    EXPECT_EQ(hi, 5.0);
    EXPECT_EQ(Get_Law_Strain_Limits(nullptr, &lo, &hi), 0);
    // Other material types: the sign of epsu decides.
    double v[LAW_VALUES] = {1, 1, -1, 1, -4, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    Spannungsdehnungslinie* other = New_Spannungsdehnungslinie(1, 7, nullptr, v);
    EXPECT_EQ(Get_Law_Strain_Limits(other, &lo, &hi), 1);
    other->values[LV_EPS_U] = 4;
    EXPECT_EQ(Get_Law_Strain_Limits(other, &lo, &hi), 2);
    Free_Spannungsdehnungslinie(other);

    add_material(s, "C30/37");
    Calc_Section_Envelope(s);
    EXPECT_EQ(s->envelope.e_cu, -3.5);
    EXPECT_EQ(s->envelope.e_c2, -2.0);
    EXPECT_EQ(s->envelope.e_smin, -3.5);  // concrete only: the class-1 values
    EXPECT_EQ(s->envelope.e_su, -2.0);
    add_material(s, "BSt 500 S");
    add_material(s, "C100/115");
    Calc_Section_Envelope(s);
    EXPECT_EQ(s->envelope.e_cu, -3.5);
    // C100/115, whose curve ends at -2.6, leaves this at the -2.0 of C30/37.
    EXPECT_EQ(s->envelope.e_c2, -2.0);
    EXPECT_EQ(s->envelope.e_smin, -5.0);
    EXPECT_EQ(s->envelope.e_su, 5.0);
    EXPECT_TRUE(s->flags & QS_ENVELOPE);

    Querschnitt* empty = New_Querschnitt(2, 0);
    Calc_Section_Envelope(empty);
    EXPECT_EQ(empty->envelope.e_cu, 0.0);
    EXPECT_EQ(empty->envelope.e_su, 0.0);
    Free_Querschnitt(empty);
    Querschnitt* steel = New_Querschnitt(3, 0);
    add_material(steel, "BSt 500 SB");
    Calc_Section_Envelope(steel);
    // Without concrete the steel limits stand in for the class-1 values, the reverse of the case
    // above. e_c2 is then positive, so its sign cannot be relied on.
    EXPECT_EQ(steel->envelope.e_cu, -25.0);
    EXPECT_EQ(steel->envelope.e_c2, 25.0);
    Free_Querschnitt(steel);
}

}  // namespace
