// Law builder: turns the 14 values of a stress-strain law into at most 10
// segments of increasing upper bound (parabola-rectangle and power laws,
// Sargin- and fire-type branches, tension branches with drop, plateau or
// softening, steel with a curved transition, the rigid-plastic law), records
// the stress and slope jumps between them and merges segments that continue
// each other.  Also the values of a bilinear steel law.
#include "section/sectlaw.h"

#include <cmath>
#include <cstring>

namespace {

// Appends segments to law->segments in call order, with n as the count so far. Nothing sorts them,
// so callers must add them by increasing upper bound. The lower bound of a segment is the upper
// bound of its predecessor.
struct Builder {
    Spannungsdehnungslinie* law;
    int n = 0;

    // Appends a segment; a segment whose numbers are not all finite (a
    // degenerate branch, e.g. a zero width) is left out, like a branch whose
    // condition fails.
    void add(double upper, int shape, double x0, double offset, double amplitude, double scale, double parameter,
             double stress_jump = 0.0)
    {
        if (n >= LAW_MAX_SEGMENTS) return;
        if (!std::isfinite(upper) || !std::isfinite(x0) || !std::isfinite(offset) || !std::isfinite(amplitude) ||
            !std::isfinite(scale) || !std::isfinite(parameter) || !std::isfinite(stress_jump))
            return;
        LawSegment& s = law->segments[n++];
        // The slope jump stays 0 here because it depends on the next segment; record_slope_jumps
        // fills it in once all are added.
        s = LawSegment{x0, upper, stress_jump, 0.0, offset, amplitude, scale, parameter, shape};
    }
    void constant(double upper, double value, double stress_jump = 0.0)
    {
        // A zero value becomes shape -1, the same as none(), so neighbouring stress-free ranges
        // can merge.
        add(upper, value != 0.0 ? 0 : -1, 0.0, value, 0.0, 1.0, 0.0, stress_jump);
    }
    void none(double upper) { add(upper, -1, 0.0, 0.0, 0.0, 1.0, 0.0); }
    // Linear: offset at x0, then slope.
    void linear(double upper, double x0, double offset, double slope, double stress_jump = 0.0)
    {
        add(upper, 1, x0, offset, slope, 1.0, 1.0, stress_jump);
    }
};

double slope_at(const LawSegment& s, double strain)
{
    // Chain rule: the shape function takes the scaled strain (strain - x0) * scale, so its
    // derivative is multiplied by scale as well as by amplitude.
    return s.amplitude * s.scale * Eval_Stress_Strain_Slope(s.shape, (strain - s.x0) * s.scale, s.parameter);
}

// Shape of an ascending branch by family and exponent (-1: no stress).
int branch_shape(int family, double n)
{
    // Tested before the family, so exponent 0 removes the branch for all of them.
    if (n == 0.0) return -1;
    if (family == 1 || family == 3) return 4;
    if (family == 2 || family == 4) return 5;
    if (n == 2.0) return 2;
    if (n == 1.0) return 1;
    return 3;
}

// Two constants meeting at strain 0, with the step between them stored as a stress jump. With fc =
// 20 and ft = 0 the law is -20 below zero, stress-free above, and the jump is 20.
void build_rigid_plastic(Builder& b, double fc, double ft)
{
    b.constant(0.0, fc > 0.0 ? -fc : 0.0, fc + ft);
    b.constant(SECTION_LARGE, ft > 0.0 ? ft : 0.0);
}

// Steel with a curved transition between proportional limit and strength.
void build_steel_arc(Builder& b, int family, const double* v, bool resid, double R)
{
    const double fc = v[LV_BETA_D], ft = v[LV_BETA_Z], ec = v[LV_EPS_D], et = v[LV_EPS_Z], eu = v[LV_EPS_U];
    const double n = v[LV_EXPONENT], E = v[LV_STEIGUNG];
    const double L = SECTION_LARGE;
    const double ey = E > 0.0 ? ft / E : 0.0;
    // The curve runs from yield strain ey to e2, where it reaches f2. If e2 equals ey, both curved
    // segments are skipped.
    double e2, p, f2;
    if (fc <= ft) {
        e2 = ey;
        p = 2.01;
        f2 = ft;
    } else {
        f2 = fc;
        if (ec <= ey) {
            e2 = ey;
            p = 2.01;
        } else {
            // Ratio of the elastic slope to the mean slope of the transition: with ey = 2, ec =
            // 10, E = 200, ft = 400 and fc = 500 it is 8 * 200 / 100 = 16. The floor of 2.01 keeps
            // p - 2 positive, which the divisions and square roots below need.
            p = std::fmax((ec - ey) * E / (fc - ft), 2.01);
            e2 = ec;
        }
    }
    double fyc = ft, fuc = f2, Ec = E;
    // A negative exponent value lowers the compression stresses while ey stays put, so the modulus
    // drops too. With ft = 400, f2 = 500, ey = 2 and n = -100, fyc is 300, fuc is 400 and Ec is
    // 150.
    if (n < 0.0) {
        if (f2 + n <= 0.0) {
            fyc = fuc = Ec = 0.0;
        } else {
            fyc = std::fmax(ft + n, 0.0);
            fuc = f2 + n;
            Ec = ey > 0.0 ? fyc / ey : 0.0;
        }
    }
    const bool f6 = family == 6;
    // From here the upper bounds run -eu, -et, -e2, -ey, 0, ey, e2, et, eu, L. With every branch
    // present that makes ten segments, so there is no room for another.
    if (eu < L) {
        double value = f6 ? 0.0 : -fuc;
        if (resid)
            b.add(-eu, 1, -eu, value, R, 1.0, 1.0);
        else
            b.constant(-eu, value);
    }
    if (et < eu) {
        // Family 6 falls linearly to zero at the strain limit: the line is 0 at -eu and reaches
        // -fuc at -et. Family 5 holds the stress up to the limit.
        if (f6)
            b.add(-et, 1, -eu, 0.0, fuc / (et - eu), 1.0, 1.0);
        else
            b.constant(-et, -fuc);
    }
    if (e2 < et) b.constant(-e2, -fuc);
    if (ey < e2) {
        double amp = (fuc - fyc) * (p - 1.0) / (p - 2.0);
        // The curve is anchored at its flat end -e2. At -ey the scaled strain is sqrt(p(p - 2)) /
        // (p - 1), which stays below 1 for p above 2.
        double scale = std::sqrt(p * (p - 2.0)) / ((e2 - ey) * (p - 1.0));
        b.add(-ey, 6, -e2, -fuc, amp, scale, p);
    }
    if (ey > 0.0) {
        // Split at zero because compression may have the reduced modulus Ec. When Ec equals E,
        // merge_segments can join the two lines again.
        b.linear(0.0, 0.0, 0.0, Ec);
        b.linear(ey, 0.0, 0.0, E);
    }
    if (ey < e2) {
        double amp = (ft - f2) * (p - 1.0) / (p - 2.0);
        // ey - e2 is negative, so the scaled strain is positive to the left of e2; the negative
        // amplitude then lowers the stress from f2 towards ft.
        double scale = std::sqrt(p * (p - 2.0)) / ((ey - e2) * (p - 1.0));
        b.add(e2, 6, e2, f2, amp, scale, p);
    }
    if (e2 < et) b.constant(et, f2);
    if (et < eu) {
        if (f6)
            b.add(eu, 1, eu, 0.0, f2 / (et - eu), 1.0, 1.0);
        else
            b.constant(eu, f2);
    }
    if (eu < L) {
        double value = f6 ? 0.0 : f2;
        if (resid)
            b.add(L, 1, eu, value, R, 1.0, 1.0);
        else
            b.constant(L, value);
    }
}

// Families 0 to 4 and 7 to 9.
void build_general(Builder& b, int family, int cls, const double* v, bool resid, double R)
{
    const double fc = v[LV_BETA_D], ec = v[LV_EPS_D], et = v[LV_EPS_Z], eu = v[LV_EPS_U];
    const double n = v[LV_EXPONENT], s = v[LV_STEIGUNG];
    double ft = v[LV_BETA_Z];
    const double L = SECTION_LARGE;
    const double lo = -std::fabs(eu);
    // Class 1 has no upper strain limit, so step 7 does not apply to it.
    const double hi = cls == 1 ? L : std::fabs(eu);

    // 1. below the lower limit
    if (lo > -L) {
        // Stress that the line of slope s through (ec, -fc) has at lo, so this range joins the
        // linear branch of step 2. Family 4 has already fallen to zero there.
        double offset = family == 4 ? 0.0 : (lo - ec) * s - fc;
        if (resid)
            b.add(lo, 1, lo, offset, R, 1.0, 1.0);
        else
            b.constant(lo, offset);
    }
    // 2. from the lower limit up to the strength
    if (lo < ec) {
        if (family == 3 || family == 4) {
            if (n == 0.0)
                b.none(ec);
            else if (family == 4)
                b.add(ec, 1, ec, -fc, fc / (lo - ec), 1.0, 1.0);
            else
                b.add(ec, 4, 0.0, 0.0, -fc, 1.0 / ec, n);
        } else if (s == 0.0) {
            b.constant(ec, -fc);
        } else {
            b.linear(ec, ec, -fc, s);
        }
    }
    // 3. ascending compression branch
    bool ascending = false;
    double slope0 = 0.0;
    if (ec < 0.0) {
        int shape = branch_shape(family, n);
        if (shape < 0) {
            b.none(0.0);
        } else {
            // Dividing by the negative ec maps the branch to 0 at the origin and 1 at ec; with ec
            // = -2, a strain of -1 gives 0.5.
            b.add(0.0, shape, 0.0, 0.0, -fc, 1.0 / ec, n);
            ascending = true;
            slope0 = -fc / ec * Eval_Stress_Strain_Slope(shape, 0.0, n);
        }
    }
    // 4. no tension branch
    if (et <= 0.0) {
        if (cls == 1) {
            if (s != 0.0)
                b.linear(L, et, 0.0, s);
            else
                b.none(L);
            return;
        }
        if (et < hi) {
            if (s == 0.0)
                b.constant(hi, ft);
            else
                b.linear(hi, et, ft, s);
        }
    } else {
        // 5. tension branch up to et
        if (cls == 1) {
            if (ft == 0.0) {
                b.none(et);
            } else if (family == 9) {
                b.add(et, 1, 0.0, 0.0, ft, 1.0 / et, 1.0);
            } else if (family == 7 && ascending) {
                double ratio = ft / et;
                // The exponent is the compression slope at the origin divided by the tension
                // secant: slope0 = 30, ft = 3 and et = 0.2 give 30 / 15 = 2. Without an ascending
                // compression branch, family 7 takes the last case below instead.
                double param = ratio != 0.0 ? std::fmax(slope0 / ratio, 0.0) : 0.0;
                b.add(et, 3, 0.0, 0.0, ft, 1.0 / et, param);
            } else if (family == 8) {
                const double r = v[LV_RESIDUAL], soft = v[LV_SOFTENING];
                // With ft = 2, r = 0.4, et = 0.1 and soft = 0 the stress drops by 1.2 at et. With
                // soft = 2 it falls linearly from 2 to 0.8 between 0.1 and 0.3.
                if (soft <= 0.0) {
                    b.add(et, 1, 0.0, 0.0, ft, 1.0 / et, 1.0, r * ft - ft);
                } else {
                    b.add(et, 1, 0.0, 0.0, ft, 1.0 / et, 1.0);
                    b.add((1.0 + soft) * et, 1, et, ft, (r - 1.0) * ft, 1.0 / (soft * et), 1.0);
                }
                // Steps 6 and 7 read ft as the stress after cracking, so it must be reduced here,
                // after the segments above have used the full value.
                ft = r * ft;
            } else {
                b.add(et, 1, 0.0, 0.0, ft, 1.0 / et, 1.0, -ft);
                ft = 0.0;
            }
        } else {
            int shape = branch_shape(family, n);
            if (shape < 0)
                b.none(et);
            else
                b.add(et, shape, 0.0, 0.0, ft, 1.0 / et, n);
        }
        // 6. plateau
        if (et < hi) {
            if (s == 0.0)
                b.constant(hi, ft);
            else
                b.linear(hi, et, ft, s);
        }
    }
    // 7. beyond the upper limit
    if (hi < L) {
        // Stress that the plateau of step 6 reaches at hi: ft = 500, et = 2, hi = 25 and s = 1
        // give 523.
        double offset = ft + (hi - et) * s;
        if (resid)
            b.add(L, 1, hi, offset, R, 1.0, 1.0);
        else
            b.constant(L, offset);
    }
}

// Slope jumps: a non-constant segment records minus its slope at its upper
// bound, and a following non-constant segment adds its own slope there.
void record_slope_jumps(Spannungsdehnungslinie* law, int count)
{
    for (int i = 0; i < count; ++i) {
        LawSegment& s = law->segments[i];
        if (s.shape <= 0 || s.upper >= SECTION_LARGE) continue;
        // A line of slope 200 followed by one of slope 1 records -199; followed by a constant it
        // records -200.
        s.slope_jump = -slope_at(s, s.upper);
        if (i + 1 < count && law->segments[i + 1].shape > 0) s.slope_jump += slope_at(law->segments[i + 1], s.upper);
        if (!std::isfinite(s.slope_jump)) s.slope_jump = 0.0;
    }
}

// Stress of a segment at a strain (no modifiers, no factor).
double stress_at(const LawSegment& s, double strain)
{
    double v = 0.0;
    Eval_Segment_Raw(&s, 1.0, strain, &v, nullptr);
    return v;
}

// Compacts the segments in place and returns the new count. It relies on the jumps from
// record_slope_jumps, so it has to run after it.
int merge_segments(Spannungsdehnungslinie* law, int count, double fc, double ft, double ec, double et)
{
    const double tol = (std::fabs(fc) + std::fabs(ft)) * 1e-10;
    // Multiplying slopes by this strain width turns them into stresses, so one tolerance serves
    // both. If both strengths are zero the tolerance is 0 and nothing merges.
    const double w = std::fabs(et) + std::fabs(ec);
    if (count == 0) return 0;
    int kept = 0;
    for (int i = 1; i < count; ++i) {
        LawSegment& k = law->segments[kept];
        const LawSegment& s = law->segments[i];
        // Two stress-free segments need no further test. Constants must also agree in offset, and
        // lines in slope and in stress at the shared bound, since their x0 may differ. Curved
        // shapes stay separate.
        bool merge = k.shape == s.shape && std::fabs(k.stress_jump) + std::fabs(k.slope_jump) * w < tol;
        if (merge) {
            if (s.shape == 0)
                merge = std::fabs(s.offset - k.offset) < tol;
            else if (s.shape == 1)
                merge = std::fabs(s.amplitude * s.scale - k.amplitude * k.scale) * w < tol &&
                        std::fabs(stress_at(s, k.upper) - stress_at(k, k.upper)) < tol;
            else
                merge = false;
        }
        if (merge)
            law->segments[kept] = s;
        else
            law->segments[++kept] = s;
    }
    return kept + 1;
}

}  // namespace

int Build_Stress_Strain_Law(Spannungsdehnungslinie* law, const SectionSettings* settings)
{
    if (!law) return 0;
    // Without settings, no flags are set and the factor is 0, so prestrain is taken from the
    // values and no residual slope applies.
    const SectionSettings st = settings ? *settings : SectionSettings{0, 0, 0.0};
    const double* v = law->values;
    const double fc = v[LV_BETA_D], ft = v[LV_BETA_Z], ec = v[LV_EPS_D], et = v[LV_EPS_Z];
    const int family = Get_Law_Family(law);
    const int cls = Get_Law_Class(law);
    law->built_type = law->type;
    std::memcpy(law->built_values, law->values, sizeof(law->built_values));

    if (st.flags & QS_SET_NO_PRESTRAIN) {
        law->prestrain = StrainPlane{0.0, 0.0, 0.0, 0.0};
    } else {
        law->prestrain.angle = v[LV_PRE_ANGLE];
        law->prestrain.eps0 = v[LV_EPS_V];
        law->prestrain.kappa = v[LV_PRE_KAPPA];
    }

    bool resid = false;
    double R = 0.0;
    if ((st.flags & QS_SET_RESIDUAL) && st.factor > 0.0 &&
        !(st.flags & (cls == 1 ? QS_SET_NO_RESIDUAL_1 : QS_SET_NO_RESIDUAL_2))) {
        double den = std::fabs(et) + std::fabs(ec);
        if (den > 0.0) {
            // Residual slope beyond the strain limits: fc = ft = 500, ec = -2, et = 2 and a factor
            // of 0.01 give 1000 * 0.01 / 4 = 2.5.
            R = (std::fabs(fc) + std::fabs(ft)) * st.factor / den;
            resid = std::isfinite(R);
        }
    }

    for (LawSegment& seg : law->segments) seg = LawSegment{0, 0, 0, 0, 0, 0, 1.0, 0, -1};
    Builder b{law};
    // Such a large exponent selects the rigid-plastic law whatever the family, and returns before
    // slope jumps and merging.
    if (v[LV_EXPONENT] >= 10000.0) {
        build_rigid_plastic(b, fc, ft);
        law->segment_count = b.n;
        return 1;
    }
    if (family == 5 || family == 6)
        build_steel_arc(b, family, v, resid, R);
    else
        build_general(b, family, cls, v, resid, R);
    record_slope_jumps(law, b.n);
    law->segment_count = merge_segments(law, b.n, fc, ft, ec, et);
    // Merging leaves old entries behind the new count, so they are reset to stress-free.
    for (int i = law->segment_count; i < LAW_MAX_SEGMENTS; ++i) law->segments[i] = LawSegment{0, 0, 0, 0, 0, 0, 1.0, 0, -1};
    return 1;
}

// Fills the values with a symmetric law that rises with E to yield, then with slope h to F at
// strain eu. Returns 0 if values is null.
int Calc_Bilinear_Stahllinie(double E, double fu, double eu, double Eh, double* values)
{
    if (!values) return 0;
    std::memset(values, 0, sizeof(double) * LAW_VALUES);
    if (eu <= 0.0) eu = 150.0;
    const double F = 1000.0 * fu;
    // Raises E where the elastic line would not reach F by eu; yield then falls exactly at eu.
    if (F > E * eu) E = F / eu;
    double h;
    if (Eh >= 0.0 && Eh < 0.9999 * E)
        h = Eh;
    else if (Eh < 0.0)
        h = 0.0;
    else
        h = 0.9999 * E;
    // Intersection of the elastic line with the hardening line through (eu, F). E = 200000, F =
    // 500000, eu = 25 and h = 0 give 2.5. Keeping h below E, for positive E, keeps the divisor
    // positive.
    const double ey = (F - eu * h) / (E - h);
    values[LV_BETA_D] = values[LV_BETA_Z] = E * ey;
    values[LV_EPS_D] = -ey;
    values[LV_EPS_Z] = ey;
    values[LV_EPS_U] = eu;
    values[LV_EXPONENT] = 1.0;
    values[LV_STEIGUNG] = h;
    return 1;
}
