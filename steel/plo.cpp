// Plastic check of a thin-walled section on the general section of its
// outline with shear-reduced yield strengths.
#include "steel/plo.h"

#include "base/formula.h"
#include "base/memhelp.h"
#include "section/secteval.h"
#include "section/sectforce.h"
#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/sectplace.h"
#include "section/sectstate.h"
#include "steel/profsect.h"
#include "material/solve1d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

const char* const kPloUnit = "plo";

// One evaluation of f(lambda) with its engine result and out flags.
struct PloPoint {
    // The load factor assumed for the shear stresses; it sets how far each line's yield strength
    // is reduced.
    double lambda = 0.0;
    // The load factor the normal forces reach with those reduced strengths. The check looks for
    // the point where f equals lambda.
    double f = 0.0;
    LimitStateResult res{};
    int32_t flags = 0;
};

// The inputs that stay the same through all evaluations of one check. The pointers are borrowed,
// so the forces and partial forces they name must outlive the context.
struct PloContext {
    const SectionForceSet* forces;
    const double* steel;
    SolverOptions settings;
    int warping;
    const PartialForceSet* partials;
    double target;
    int engine_flags;
};

// Runs the load factor calculation at one lambda and fills p. On 0 the point is incomplete: lambda
// is set but f is not updated, so callers must not use it.
int evaluate(const PloContext& c, double lambda, PloPoint& p, const StrainPlane* start)
{
    p.lambda = lambda;
    p.res = LimitStateResult{};
    int flags = c.engine_flags;
    if (start) {
        // The start plane travels in the result record, and flag 1 is set only together with it.
        p.res.plane = *start;
        flags |= 1;
    }
    if (!Calc_DWQB_PLO_Load_Factor(c.forces, c.steel, &c.settings, lambda, c.warping, c.partials, c.target, &p.res,
                                   flags, &p.flags))
        return 0;
    p.f = p.res.lambda;
    return 1;
}

// Options with the model's axes, L 100.
PloOptions model_options(int32_t flags, double tolerance)
{
    // The axes come from the current section model, so that model must belong to the section being
    // checked.
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    PloOptions o{};
    o.flags = flags;
    o.alpha = v.alpha;
    o.y_S = v.y_s;
    o.z_S = v.z_s;
    o.y_M = v.y_M;
    o.z_M = v.z_M;
    o.tolerance = tolerance;
    o.L = 100.0;
    return o;
}

// One step of Brent's method inside the bracket [lo, hi] of the fixed
// point: g = lambda - f(lambda); a point strictly inside replaces the end of
// its sign. A failed evaluation stops the method (g 0 with the failed mark).
struct BrentState {
    // Shared between Calc_DWQB_PLO_Check and the callback. lo and hi point at the caller's
    // bracket, so progress made here remains usable even if the root finder ends without an
    // answer.
    const std::function<int(double, PloPoint&)>* evaluate;
    PloPoint* lo;
    PloPoint* hi;
    bool failed = false;
    bool have_last = false;
    PloPoint last;
};

// Callback of the root finder; returns g at x and keeps the full evaluation, since the strain
// plane and flags are needed later and not just the root.
double Brent_Step(double x, void* context)
{
    BrentState& st = *static_cast<BrentState*>(context);
    // After a failure every further call answers 0, which looks like a root and ends the search.
    // The caller must therefore test failed before it trusts the returned position.
    if (st.failed)
        return 0.0;
    PloPoint p;
    if (!(*st.evaluate)(x, p)) {
        st.failed = true;
        return 0.0;
    }
    const double g = p.lambda - p.f;
    // The strict test ignores points on or outside the ends. What replaces an end keeps its sign,
    // so lo stays at g <= 0 and hi at g > 0.
    if (x > st.lo->lambda && x < st.hi->lambda)
        (g <= 0.0 ? *st.lo : *st.hi) = p;
    st.last = p;
    st.have_last = true;
    return g;
}

}  // namespace

// Takes the plastic section for the steel values and rewrites the stress-strain law of each line
// that carries shear for the given lambda. The section is not freed here or by the check. Without
// partial forces the laws are left as they came.
Querschnitt* Get_DWQB_PLO_TSG_Querschnitt(const double* steel, const PartialForceSet* partials, double lambda)
{
    if (!steel)
        return nullptr;
    const PlasticSteelParams p{steel[1], steel[2], steel[3], steel[4], steel[5]};
    Querschnitt* s = Get_Plastic_Section(&p);
    if (!s)
        return nullptr;
    // A limit strain that is not positive falls back to 150 per mille.
    const double eps = p.eps_lim > 0.0 ? p.eps_lim : 150.0;
    for (int i = 0; partials && i < partials->count; ++i) {
        const PartialForceRecord& r = partials->items[i];
        Spannungsdehnungslinie* law = Find_Spannungsdehnungslinie_Id(s, r.line_number);
        if (!law) {
            std::fprintf(stderr, "*** Get_DWQB_PLO_TSG_Querschnitt: Linie %d nicht gefunden !!!\n", r.line_number);
            continue;
        }
        // lambda * U is the line's shear utilization under the scaled load. At 0.6 the root below
        // is 0.8, so 80 % of the yield strength remains for normal stress. The cap just under 1
        // leaves about a thousandth of it, so the law never drops to zero strength.
        const double h = std::clamp(lambda * r.U, 0.0, 0.9999995);
        double values[14] = {};
        // The factor 10 turns kN/cm² into MN/m². The last argument uses the unreduced yield
        // strength: f_y = 24, eps = 150 and ratio = 0.001 give 1.6 for every line, whatever its
        // shear.
        if (!Calc_Bilinear_Stahllinie(10.0 * p.E, std::sqrt(1.0 - h * h) * 10.0 * p.f_y, eps,
                                      p.ratio * (10.0 * p.f_y * 1000.0 / eps), values) ||
            !Set_Spannungsdehnungslinie_Werte(s, law, values))
            return s;
    }
    SectionSettings st{};
    if (Get_Section_Settings(s, &st)) {
        // The factor and its flag bit are written together, so a factor left from an earlier use
        // cannot stay active when sw is not positive.
        st.factor = p.sw;
        if (p.sw > 0.0)
            st.flags |= 0x1;
        else
            st.flags &= ~0x1;
        Set_Section_Settings(s, &st);
    }
    return s;
}

// Computes f(lambda): builds the section with the strengths reduced for lambda, then asks for the
// factor by which N, the moments and, if wanted, the warping moment can be raised. Shear enters
// only through the reduced strengths.
int Calc_DWQB_PLO_Load_Factor(const SectionForceSet* forces, const double* steel, const SolverOptions* settings,
                              double lambda, int warping, const PartialForceSet* partials, double target,
                              LimitStateResult* result, int engine_flags, int32_t* out_flags)
{
    if (out_flags)
        *out_flags = 0;
    Querschnitt* s = Get_DWQB_PLO_TSG_Querschnitt(steel, partials, lambda);
    if (!s || !forces || !result)
        return 0;
    // The engine works in kN and m, the forces come in kN and cm: 0.01 converts moments, 1e-4 the
    // warping moment. Without warping its entry is 0, so it cannot count as load.
    const double load[4] = {forces->N, 0.01 * forces->M_y, 0.01 * forces->M_z, warping ? 1e-4 * forces->M_w : 0.0};
    const double q = load[0] * load[0] + load[1] * load[1] + load[2] * load[2] + load[3] * load[3];
    // A non-finite load is no load the engine could carry: treated as none.
    if (!(q >= 1e-12) || !std::isfinite(q)) {
        *result = LimitStateResult{};
        // The tiny load is still reported as the result's forces, but a non-finite one is not, so
        // it cannot spread.
        if (std::isfinite(q))
            std::copy(load, load + 4, result->forces);
        // A huge factor stands for no limit from normal stresses. The call still succeeds, so
        // callers must read the flags or the size of the factor to recognise this case.
        result->lambda = 1e6;
        result->target = 1.0;
        if (out_flags)
            *out_flags = 0x1001001;
        return 1;
    }
    if (!Calc_Traglastfaktor(s, load, 1.0, settings, result, engine_flags, target))
        return 0;
    if (out_flags)
        *out_flags |= PLO_LOAD_FACTOR;
    return 1;
}

PloLineResult* Find_DWQB_PLO_Line_Result(const PloLineResultList* list, int32_t line_number, int* index)
{
    return Find_Line_Numbered(list, line_number, index);
}

// The items go first because the list record holds the only pointer to them. The caller's own
// pointer is not cleared here.
void Free_DWQB_PLO_Line_Results(PloLineResultList* list)
{
    if (!list)
        return;
    if (list->items)
        Mem_Free(kPloUnit, __LINE__, "PloLineResult", list->items);
    Mem_Free(kPloUnit, __LINE__, "PloLineResultList", list);
}

// Finds the load factor at which shear and normal stresses are exhausted together, as a fixed
// point lambda = f(lambda). It sets up shared section state, transforms the forces, solves for
// lambda and converts the limit state back to the caller's axes. On failure it returns 0 and frees
// and clears the caller's line list; on success that list is reused or created, and the caller
// frees it.
int Calc_DWQB_PLO_Check(const SectionForceSet* forces, const double* steel, const PloOptions* options,
                        PloResult* result, PloLineResultList** line_results)
{
    if (!result)
        return 0;
    *result = PloResult{};
    // A negative utilization marks a result that was not completed; it is replaced only after
    // lambda has been accepted.
    result->U = -1.0;
    PloLineResultList* old_list = line_results ? *line_results : nullptr;
    auto drop_old = [&] {
        if (line_results && *line_results) {
            Free_DWQB_PLO_Line_Results(*line_results);
            *line_results = nullptr;
        }
    };
    if (!forces || !steel) {
        drop_old();
        return 0;
    }
    const PlasticSteelParams params{steel[1], steel[2], steel[3], steel[4], steel[5]};
    Querschnitt* section = Get_Plastic_Section(&params);
    if (!section) {
        drop_old();
        return 0;
    }
    // The options, section settings and material factors are shared state that the calculation
    // changes. They are saved before the first change, and each exit from here on must go through
    // restore().
    const int32_t saved_options = Get_Querschnitt_Optionen();
    SectionSettings saved_settings{};
    Get_Section_Settings(section, &saved_settings);
    double saved_factors[4];
    // A null answer means that no factors were set, and restore() then passes null back instead of
    // the array.
    const double* factors_were = Get_Material_Faktoren(saved_factors);
    bool factors_changed = false;
    LineShareList* shares = nullptr;
    PartialForceSet* partials = nullptr;
    // The captures are by reference, so this also frees shares and partial forces that are
    // obtained further down.
    auto restore = [&] {
        Set_Querschnitt_Optionen(saved_options);
        Set_Section_Settings(section, &saved_settings);
        if (factors_changed)
            Set_Material_Faktoren(factors_were ? saved_factors : nullptr);
        Free_Line_Share_List(shares);
        Free_Partial_Forces(partials);
    };
    auto fail = [&] {
        restore();
        drop_old();
        return 0;
    };
    if (!Get_Line_Share_List(&shares, 0) || !shares)
        return fail();
    Sort_Line_Share_List(shares);
    result->flags |= PLO_EVALUATED;

    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    PloOptions opt = options ? *options : model_options(0, 0.001);
    int warping;
    // Bit 1 switches warping off and wins over bit 4, which forces it on. With neither, the
    // section values decide: I_T = 10 and L = 100 give about 0.042, and warping is counted if I_w
    // is larger.
    if (opt.flags & 0x1)
        warping = 0;
    else if (opt.flags & 0x4)
        warping = 1;
    else
        warping = v.I_T * opt.L * opt.L * 4.1666666666666667e-7 < v.I_w;
    SectionSettings work = saved_settings;
    if (warping) {
        work.flags |= 0x2000;
        Set_Querschnitt_Optionen(saved_options | 0x10000);
    } else {
        work.flags &= ~0x2000;
        Set_Querschnitt_Optionen(saved_options & ~0x10000);
        // The fourth factor is zero, which belongs to the warping part; the first three leave the
        // other parts unchanged.
        const double f1110[4] = {1, 1, 1, 0};
        Set_Material_Faktoren(f1110);
        factors_changed = true;
    }
    Set_Section_Settings(section, &work);

    // Forces into the section system: turned by alpha, N moved to the origin.
    SectionForceSet F = *forces;
    // Both values are needed even for alpha = 0, because the limit forces are turned back with
    // them at the end.
    const double ca = std::cos(opt.alpha), sa = std::sin(opt.alpha);
    if (opt.alpha != 0.0) {
        F.V_y = forces->V_y * ca - forces->V_z * sa;
        F.V_z = forces->V_z * ca + forces->V_y * sa;
        F.M_y = forces->M_y * ca - forces->M_z * sa;
        F.M_z = forces->M_z * ca + forces->M_y * sa;
    }
    // Moves N from the centroid to the origin: N = 100 kN at z_S = 5 cm adds 500 kNcm to M_y. The
    // limit moments are shifted back by the opposite terms below, so the two places must change
    // together.
    F.M_y += opt.z_S * F.N;
    F.M_z -= opt.y_S * F.N;
    // A non-finite force would spread NaN through every result: no load then.
    if (!Section_Forces_Finite(F))
        return fail();

    // The partial forces are taken once, for load factor 1. Each evaluation scales their
    // utilization by its own lambda instead of computing them again.
    if (!Calc_Partial_Forces(&F, shares, params.f_y, &partials, 0, 0) || !partials)
        return fail();
    const double U_max = partials->U_max > 0.0 ? partials->U_max : 0.0;
    double tol = std::max(opt.tolerance, 1e-6);
    // Serves both as the smallest utilization that counts as shear and as the position tolerance
    // of the root search. A tolerance of 0.001 gives 1e-5.
    const double e = 0.01 * tol;

    PloContext ctx{&F, steel, SolverOptions{1e-4, 100}, warping, partials, steel[6], warping ? 4 : 0};
    PloPoint acc;             // the accepted evaluation
    int32_t extra = 0;        // flags of the decision
    bool combined = false;
    bool decided = false;
    // Equals 1/e, so the limits for no shear and for no normal stress match: with tolerance 0.001
    // a load factor above 1e5 counts as no load of that kind.
    const double big = 100.0 / tol;

    // Option bit 2 asks for a single evaluation instead of the iteration. If its estimate does not
    // carry the full load, or the evaluation fails, the iteration below still decides.
    if (opt.flags & 0x2) {
        if (U_max >= e) {
            double l0 = 1.0 / U_max;
            // Pulls the estimate back towards 1 when shear has reserves: U_max = 0.25 gives l0 =
            // 4, which becomes 1 + (2 - 1) / 2 = 1.5. A larger lambda would weaken the lines more
            // than needed.
            if (l0 > 1.0)
                l0 = 1.0 + (std::sqrt(l0) - 1.0) / 2.0;
            PloPoint p;
            if (evaluate(ctx, l0, p, nullptr) && p.f >= 1.0) {
                acc = p;
                // Without normal stresses nothing interacts with the shear, so its own limit
                // 1/U_max is the answer and not the estimate.
                if (p.flags & PLO_NO_NORMAL)
                    acc.lambda = 1.0 / U_max;
                combined = decided = true;
            }
        } else {
            if (!evaluate(ctx, 0.0, acc, nullptr))
                return fail();
            extra |= PLO_NO_SHEAR;
            acc.lambda = big;
            decided = true;
        }
    }
    if (!decided) {
        // At lambda = 0 no line is weakened, so this is the load factor of the normal stresses
        // alone. It settles the cases with only one kind of stress and otherwise gives the lower
        // end of the bracket.
        PloPoint p0;
        if (!evaluate(ctx, 0.0, p0, nullptr))
            return fail();
        acc = p0;
        // A factor above big is treated like a missing load, since dividing by it would give a
        // utilization below e.
        if ((p0.flags & PLO_NO_NORMAL) || p0.f > big) {
            if (U_max >= e) {
                acc.lambda = 1.0 / U_max;
                extra |= PLO_NO_NORMAL;
            } else {
                extra |= PLO_NO_NORMAL | PLO_NO_SHEAR;
                acc.lambda = big;
            }
            decided = true;
        } else if (U_max < e) {
            extra |= PLO_NO_SHEAR;
            acc.lambda = big;
            decided = true;
        }
    }
    // From here both kinds of stress exist and U_max is at least e, so the division below cannot
    // fail.
    if (!decided) {
        // Fixed point lambda = f(lambda) below the shear limit 1/U_max.
        const double l_tau = 1.0 / U_max;
        const double f0 = acc.f;
        // Starts at the unreduced factor, but no higher than 90 % of the shear limit, where some
        // strength is still left in the most stressed line.
        double l = std::min(0.9 * l_tau, f0);
        // Above 1 the tolerance becomes relative: at l = 5 a tolerance of 0.001 turns into 0.005.
        // e and big keep the values set before.
        if (l > 1.0)
            tol *= l;
        PloPoint lo;          // lower bracket end (g <= 0)
        lo.lambda = 0.0;
        lo.f = f0;
        lo.res = acc.res;
        PloPoint hi;
        bool have_hi = false;
        bool accepted = false;
        // Searches upwards for a point with g > 0. Each step covers 90 % of the remaining way to
        // the shear limit: for l_tau = 2 and a start at 1.8 the next points are 1.98 and 1.998.
        for (int k = 0; k < 30 && !accepted; ++k) {
            PloPoint p;
            if (!evaluate(ctx, l, p, nullptr))
                return fail();
            const double g = p.lambda - p.f;
            if (std::fabs(g) <= tol) {
                acc = p;
                accepted = true;
            } else if (g < 0.0) {
                lo = p;
                const double D = l_tau - l;
                // So close to the shear limit with f still above lambda, shear governs and there
                // is no crossing left to look for.
                if (D <= tol) {
                    acc = p;
                    accepted = true;
                } else {
                    l += 0.9 * D;
                }
            } else {
                hi = p;
                have_hi = true;
                break;
            }
        }
        // Reached when the search ran out of steps without a hit or an upper end; there is no
        // bracket to refine then.
        if (!accepted && !have_hi)
            return fail();
        // Each evaluation inside the bracket starts from the strain plane
        // interpolated linearly between its ends (by the position of lambda).
        const std::function<int(double, PloPoint&)> eval_inside = [&](double x, PloPoint& p) -> int {
            // lo and hi are read anew on each call, so the weight follows the narrowing bracket.
            // For ends 0 and 1 and x = 0.25 it is 0.25; an empty bracket takes the middle to avoid
            // a division by zero.
            const double w = hi.lambda > lo.lambda ? (x - lo.lambda) / (hi.lambda - lo.lambda) : 0.5;
            // The planes are blended in Cartesian form because the angle of the polar form cannot
            // be averaged: the mean of two nearly equal directions on either side of a full turn
            // would point the opposite way.
            StrainPlaneCart a, b, c;
            StrainPlane start;
            Convert_Dehnungsebene_Kartesisch(&lo.res.plane, &a);
            Convert_Dehnungsebene_Kartesisch(&hi.res.plane, &b);
            c.eps0 = (1 - w) * a.eps0 + w * b.eps0;
            c.ky = (1 - w) * a.ky + w * b.ky;
            c.kz = (1 - w) * a.kz + w * b.kz;
            c.fourth = (1 - w) * a.fourth + w * b.fourth;
            Convert_Dehnungsebene_Polar(&c, &start);
            // A poor start plane must not fail the check, so the evaluation is repeated without
            // one before giving up.
            return evaluate(ctx, x, p, &start) || evaluate(ctx, x, p, nullptr);
        };
        // Brent's method on g (at most 30 steps): stops at |g| <= tol or when
        // the half bracket is within 2e-12 |b| + e/2.
        if (!accepted) {
            BrentState st{&eval_inside, &lo, &hi, false, false, PloPoint{}};
            int status = 0;
            const double b = Find_Root_Bracketed(lo.lambda, lo.lambda - lo.f, hi.lambda, hi.lambda - hi.f,
                                                 Brent_Step, 30, e, tol, &st, &status);
            // A failure inside the root finder is not final: the bracket is still valid, and the
            // bisection below carries on from it.
            if (!st.failed) {
                // The exact comparison is intended: b counts as evaluated only if it is the very
                // position of the last call. Otherwise a bracket end within e of b is taken,
                // because the result needs an evaluated strain plane and not just a number.
                if (status >= 1 && st.have_last && st.last.lambda == b) {
                    acc = st.last;
                    accepted = true;
                } else if (status >= 1 || status == -1) {
                    if (std::fabs(lo.lambda - b) <= e) {
                        acc = lo;
                        accepted = true;
                    } else if (std::fabs(hi.lambda - b) <= e) {
                        acc = hi;
                        accepted = true;
                    }
                }
            }
        }
        // Fallback when no evaluated point was accepted. Each halving keeps the signs of the ends:
        // a width of 1 shrinks below a tolerance of 0.001 after ten steps. An evaluation that
        // fails here ends the check.
        while (!accepted && hi.lambda - lo.lambda > tol) {
            const double mid = 0.5 * (lo.lambda + hi.lambda);
            PloPoint p;
            if (!eval_inside(mid, p))
                return fail();
            const double g = p.lambda - p.f;
            if (std::fabs(g) <= tol) {
                acc = p;
                accepted = true;
            } else if (g > 0.0) {
                hi = p;
            } else {
                lo = p;
            }
        }
        // The lower end has g <= 0, so f is at least lambda there and both kinds of stress reach
        // the reported factor; at the upper end the normal stresses would not.
        if (!accepted)
            acc = lo;
    }

    // Result for the accepted lambda.
    const double lambda = acc.lambda;
    Get_DWQB_PLO_TSG_Querschnitt(steel, partials, (extra & PLO_NO_SHEAR) ? 0.0 : lambda);
    result->flags = acc.flags | extra | PLO_EVALUATED | (warping ? 0 : PLO_NO_WARPING);
    result->f_tau = lambda;
    result->f_sigma = acc.f;
    // The smaller factor governs. After an iteration the two agree within the tolerance unless
    // shear limits alone or one kind of stress is absent.
    result->f = std::min(lambda, acc.f);
    // A load factor of 1.25 gives a utilization of 0.8. A factor that is not positive is reported
    // as 1e6 instead of dividing by it.
    result->U = result->f > 0.0 ? 1.0 / result->f : 1e6;
    // After a single evaluation lambda and f generally differ, so the utilization is put together
    // from both instead of from the smaller factor.
    if (combined) {
        result->flags |= PLO_NO_SHEAR_ITERATION;
        const double f = acc.f;
        if (lambda <= 0.0) {
            result->U = f > 0.0 ? std::max(1.0 / f, 1e6) : 1e6;
        } else if (f <= 0.0) {
            result->U = std::max(1.0 / lambda, 1e6);
        } else {
            const double ut = 1.0 / lambda, us = 1.0 / f;
            // Below full use of both, the normal part is mixed with the shear part: ut = 0.6 and
            // us = 0.5 give sqrt(0.36 + 0.64 * 0.25) = 0.72. With either at 1 or more the larger
            // of the two is reported.
            const double us2 = (ut < 1.0 && us < 1.0) ? std::sqrt(ut * ut + (1.0 - ut * ut) * us * us) : us;
            result->U = std::max(ut, us2);
        }
    }
    if (!(result->flags & PLO_NO_NORMAL)) {
        result->plane = acc.res.plane;
        double phi = 0.0, y0 = 0.0, z0 = 0.0;
        Get_Nullinie(&acc.res.plane, &phi, &y0, &z0);
        result->axis_angle = phi;
        // The engine's metres become centimetres, the unit of the model's coordinates.
        result->y_0 = 100.0 * y0;
        result->z_0 = 100.0 * z0;
        double R[4] = {acc.res.forces[0], acc.res.forces[1], acc.res.forces[2], acc.res.forces[3]};
        // The forces found without warping lack the warping moment. They are integrated again from
        // the same strain plane with warping switched on, so that the report can show the moment
        // left out of balance.
        if (result->flags & PLO_NO_WARPING) {
            Set_Querschnitt_Optionen(saved_options | 0x10000);
            SectionSettings on = work;
            on.flags |= 0x2000;
            Set_Section_Settings(section, &on);
            Set_Material_Faktoren(nullptr);
            Calc_Querschnitt_Schnittgroessen(section, &acc.res.plane, 1.0, R);
            // Returns to the working state of the check, not to the caller's; restore() does that
            // at the end.
            Set_Querschnitt_Optionen(saved_options & ~0x10000);
            Set_Section_Settings(section, &work);
            const double f1110[4] = {1, 1, 1, 0};
            Set_Material_Faktoren(f1110);
        }
        result->N = R[0];
        result->M_w = R[3] * 1e4;
        // Undoes the shift of N and changes to kNcm in one step; the next two lines turn the
        // moments back by alpha.
        const double My = 100.0 * R[1] - opt.z_S * R[0], Mz = opt.y_S * R[0] + 100.0 * R[2];
        result->M_y = My * ca + Mz * sa;
        result->M_z = Mz * ca - My * sa;
    }
    if (!(result->flags & PLO_NO_SHEAR)) {
        // The caller's own shear forces are scaled, not the turned ones in F, so no rotation back
        // is needed.
        result->V_y = lambda * forces->V_y;
        result->V_z = lambda * forces->V_z;
        result->T_t = lambda * forces->T_t;
        result->T_w = lambda * forces->T_w;
    }
    if (line_results) {
        const int n = partials->count;
        PloLineResultList* list = old_list;
        if (!list)
            list = static_cast<PloLineResultList*>(
                Mem_Calloc(kPloUnit, __LINE__, "PloLineResultList", 1, sizeof(PloLineResultList)));
        if (!list)
            return fail();
        // The storage only grows: a list with room for 20 lines is reused for 12, and count alone
        // tells how many entries are valid.
        if (n > list->capacity) {
            void* grown = Mem_Realloc(kPloUnit, __LINE__, "PloLineResult", list->items, n * int(sizeof(PloLineResult)));
            // The list, which may be new, is handed to the caller's pointer first, so that
            // drop_old() finds and frees it.
            if (!grown) {
                *line_results = list;
                return fail();
            }
            list->items = static_cast<PloLineResult*>(grown);
            list->capacity = n;
        }
        list->count = n;
        for (int i = 0; i < n; ++i) {
            PloLineResult& r = list->items[i];
            r = PloLineResult{};
            // The record is copied because restore() frees the partial forces. Its values belong
            // to load factor 1, so readers must multiply the shear stress by f_tau.
            r.forces = partials->items[i];
            r.line_number = r.forces.line_number;
            const DwqbLine* line = Find_DWQB_Line(r.line_number);
            r.kind = line ? Get_DWQB_Line_Kind(line) : 0;
            // A line without a stored area gets mean thickness times length, so 0.8 by 20 gives
            // 16. A line number missing from the model gets kind and area 0.
            r.area = line ? (line->area > 0.0 ? line->area : line->t_mean * line->length) : 0.0;
        }
        *line_results = list;
    }
    // Comes last, since the line results above still read the partial forces.
    restore();
    return 1;
}

// Adapter that takes the options from a stored method record. Entry 2 of the block is the
// tolerance, matching the order in which Set_DWQB_PLO_Method writes it; without a record the flags
// are 0 and the tolerance is 0.001.
int Calc_DWQB_PLO_Check_Method(const SectionForceSet* forces, const double* steel, const void* /*context*/,
                               const StahlNachweisRecord* record, int /*ignored*/, PloResult* result,
                               PloLineResultList** line_results)
{
    auto* rec = const_cast<StahlNachweisRecord*>(record);
    const float* block = rec ? Get_Stahl_Methodenblock(0, rec) : nullptr;
    const PloOptions opt = model_options(rec ? Get_Stahl_Methodencode(0, rec) : 0, block ? block[2] : 0.001);
    return Calc_DWQB_PLO_Check(forces, steel, &opt, result, line_results);
}

// Strain, normal, shear and equivalent stress of one node in the limit state. The section must
// still carry the laws of the accepted lambda, and the normal stress follows from the result's
// strain plane.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const TriNode* node, const Querschnitt* section,
                                                    const Querschnittsgruppe* group, const PloResult* result,
                                                    const PloLineResultList* line_results, double* strain,
                                                    double* stresses)
{
    double eps = 0.0, st[3] = {0.0, 0.0, 0.0};
    // Each exit passes through here, so the outputs are written on failure too, with zeros; either
    // pointer may be null.
    auto answer = [&](int ok) {
        if (strain)
            *strain = eps;
        if (stresses)
            std::copy(st, st + 3, stresses);
        return ok;
    };
    if (!node || !section || !group || !result)
        return answer(0);
    StrainPlane plane = result->plane;
    // The check ignored warping, so its strain share must not reach the stresses either. The plane
    // is a copy, and the result stays as it was.
    if (result->flags & PLO_NO_WARPING)
        plane.fourth = 0.0;
    double sigma = 0.0;
    if (!Calc_Punkt_Spannung(section, group, &plane, 0.01 * node->y, 0.01 * node->z, &eps, &sigma) ||
        !std::isfinite(eps) || !std::isfinite(sigma)) {
        // The strain may already hold a value from the failed call. Clearing it keeps the outputs
        // at zero; the stresses have not been filled yet.
        eps = 0.0;
        return answer(0);
    }
    const PloLineResult* line = Find_DWQB_PLO_Line_Result(line_results, node->line_number, nullptr);
    // Converts kN/m² to kN/cm²: 235000 becomes 23.5. The report multiplies by 10 to reach MN/m².
    st[0] = 1e-4 * sigma;
    // The shear stress is a single value per line, scaled from load factor 1 to the limit state; a
    // node whose line has no result gets none.
    st[1] = line ? result->f_tau * line->forces.tau : 0.0;
    // Von Mises stress: 12 and 5 give sqrt(144 + 75) = 14.8.
    st[2] = std::sqrt(st[0] * st[0] + 3.0 * st[1] * st[1]);
    return answer(1);
}

// Uses the cached plastic section, which the check leaves set up for its accepted lambda. A result
// from an earlier check with other forces or steel would be paired with the wrong laws. A null
// node ends in the failure answer of the function above.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_Cached(const TriNode* node, const PloResult* result,
                                                           const PloLineResultList* line_results, double* strain,
                                                           double* stresses)
{
    Querschnitt* section = Get_Plastic_Section_Cached();
    const Querschnittsgruppe* group = node ? Get_Plastic_Section_Item(section, node->line_number) : nullptr;
    return Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(node, section, group, result, line_results, strain,
                                                           stresses);
}

namespace {

// Extremes over the nodes that `take` selects: the first node's values, then
// minima and maxima; zeros without nodes. A node that cannot be evaluated is
// named (1-based number in the triangulation, its line and position in cm)
// when `say` is set; a caller that has already scanned the same nodes clears
// it, so that each failure is reported once.
template <class Take>
int Node_Extremes(const DwqbTriangulation* tri, Take take, const PloResult* result,
                  const PloLineResultList* line_results, double* e_min, double* e_max, double* s_min, double* s_max,
                  bool say = true)
{
    double lo_e = 0.0, hi_e = 0.0, lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
    // Becomes 0 as soon as one selected node fails, but the scan goes on, so the extremes still
    // cover the nodes that worked.
    int ok = tri && result;
    bool first = true;
    for (int i = 0; tri && result && i < tri->n_nodes; ++i) {
        const TriNode& n = tri->nodes[i];
        if (!take(n))
            continue;
        double e, st[3];
        if (!Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_Cached(&n, result, line_results, &e, st)) {
            if (say)
                std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result: Knoten %d, Linie %d "
                            "(y = %.2f cm, z = %.2f cm)\n",
                            i + 1, n.line_number, n.y, n.z);
            ok = 0;
            continue;
        }
        // Seeding from the first node keeps the initial zeros out: stresses of 12 and 20 give a
        // minimum of 12, not 0.
        if (first) {
            lo_e = hi_e = e;
            std::copy(st, st + 3, lo);
            std::copy(st, st + 3, hi);
            first = false;
            continue;
        }
        lo_e = std::min(lo_e, e);
        hi_e = std::max(hi_e, e);
        // Each component is compared on its own, so the smallest normal stress and the smallest
        // shear stress may belong to different nodes.
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], st[k]);
            hi[k] = std::max(hi[k], st[k]);
        }
    }
    if (e_min)
        *e_min = lo_e;
    if (e_max)
        *e_max = hi_e;
    if (s_min)
        std::copy(lo, lo + 3, s_min);
    if (s_max)
        std::copy(hi, hi + 3, s_max);
    return ok;
}

}  // namespace

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DwqbTriangulation* tri, const PloResult* result,
                                                           const PloLineResultList* line_results,
                                                           double* strain_min, double* strain_max,
                                                           double* stress_min, double* stress_max)
{
    return Node_Extremes(tri, [](const TriNode&) { return true; }, result, line_results, strain_min, strain_max,
                         stress_min, stress_max);
}

// Selects by the line's position, unlike the function below, which selects by its number. If no
// node matches, the answer is success with zeros.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const DwqbTriangulation* tri, int32_t line_position,
                                                           const PloResult* result,
                                                           const PloLineResultList* line_results,
                                                           double* strain_min, double* strain_max,
                                                           double* stress_min, double* stress_max)
{
    return Node_Extremes(tri, [&](const TriNode& n) { return n.line_position == line_position; }, result,
                         line_results, strain_min, strain_max, stress_min, stress_max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DwqbTriangulation* tri, int32_t line_number,
                                                              const PloResult* result,
                                                              const PloLineResultList* line_results,
                                                              double* strain_min, double* strain_max,
                                                              double* stress_min, double* stress_max)
{
    return Node_Extremes(tri, [&](const TriNode& n) { return n.line_number == line_number; }, result,
                         line_results, strain_min, strain_max, stress_min, stress_max);
}

int Is_DWQB_PLO_Applicable(const ProfileDescription* desc, const char* text)
{
    return Is_TSV_Ex_Applicable(desc, text);
}

// Stores the method in the record and returns 4, or 2 when there is no record or the check does
// not apply to the profile.
int Set_DWQB_PLO_Method(const PloMethod* method, const ProfileDescription* desc, StahlNachweisRecord* record,
                        const char* text)
{
    if (!record)
        return 2;
    float* block = Get_Stahl_Methodenblock(0, record);
    // The whole block is cleared before the test, so values of a previously stored method do not
    // survive, even when this one is refused.
    std::fill(block, block + sizeof record->method_block / sizeof *block, 0.0f);
    if (!Is_DWQB_PLO_Applicable(desc, text)) {
        Set_Stahl_Methodencode(0, record, 0);
        return 2;
    }
    const PloMethod m = method ? *method : PloMethod{0, 0.001, 150.0, 0.001, 1.0};
    // The order is the storage layout: Calc_DWQB_PLO_Check_Method reads the tolerance at position
    // 2, so entries must not be moved on one side alone.
    const double values[6] = {1.0, 1.0, m.tolerance, m.eps_lim, m.ratio, m.target};
    for (int i = 0; i < 6; ++i)
        block[i] = float(values[i]);
    // Only the low 20 bits of the flags are kept: 0x100002 is stored as 0x2, to which the block
    // mark is added.
    Set_Stahl_Methodencode(0, record, (m.flags & 0xFFFFF) | STAHL_METHOD_BLOCK);
    return 4;
}

namespace {

// Step of the report: limit strains and stresses at the nodes of the
// outline triangulation, overall and per line (stresses x 10: MN/m^2).
void Print_Node_Stresses(FILE* f, const char* in, const PloResult* r, const PloLineResultList* lines)
{
    const int32_t fl = r->flags;
    // Owned by this function and freed at its end, so an early return added in between would leak
    // it.
    DwqbTriangulation* tri = Calc_DWQB_Outline_Triangulation(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr);
    double e_min, e_max, s_min[3], s_max[3];
    // The arrays hold normal, shear and equivalent stress in this order. If a node fails, only the
    // overall figures are replaced by an error line; the lines below are still printed.
    if (Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, r, lines, &e_min, &e_max, s_min, s_max)) {
        if (!(fl & PLO_NO_NORMAL)) {
            std::fprintf(f, "%sGrenzdehnungen des Querschnitts (plast.):  %s\xCE\\min\xCEr = %.2f %s, %s\xCE\\max\xCEr = %.2f %s\n",
                         in, SYM_EPSILON, e_min, SYM_PROMILLE, SYM_EPSILON, e_max, SYM_PROMILLE);
            std::fprintf(f,
                         "%sGrenznormalspannungen des Querschnitts (plast.):  %s\xCE\\min\xCEr = %.2f MN/m\xCE/2\xCEr, "
                         "%s\xCE\\max\xCEr = %.2f MN/m\xCE/2\xCEr\n",
                         in, SYM_SIGMA, 10.0 * s_min[0], SYM_SIGMA, 10.0 * s_max[0]);
        }
        if (!(fl & PLO_NO_SHEAR))
            std::fprintf(f,
                         "%sGrenzschubspannungen des Querschnitts (plast.):  %s\xCE\\min\xCEr = %.2f MN/m\xCE/2\xCEr, "
                         "%s\xCE\\max\xCEr = %.2f MN/m\xCE/2\xCEr\n",
                         in, SYM_TAU, 10.0 * s_min[1], SYM_TAU, 10.0 * s_max[1]);
        std::fprintf(f,
                     "%sGrenzvergleichsspannungen des Querschnitts (plast.):  %s\xCE\\V,min\xCEr = %.2f MN/m\xCE/2\xCEr, "
                     "%s\xCE\\V,max\xCEr = %.2f MN/m\xCE/2\xCEr\n",
                     in, SYM_SIGMA, 10.0 * s_min[2], SYM_SIGMA, 10.0 * s_max[2]);
    } else {
        std::fprintf(f, "%sFehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n", in);
    }
    std::fprintf(f, "%sGrenzspannungen der Linien des Querschnitts (plast.) in MN/m\xCE/2\xCEr:\n", in);
    for (int i = 0; i < lines->count; ++i) {
        const PloLineResult& l = lines->items[i];
        // Lines of this kind get their shear stress straight from the partial forces, without a
        // scan of nodes.
        if (l.kind == 1) {
            std::fprintf(f, "%s%3d:  Schweissnaht:  %s = %.2f\n", in, l.line_number, SYM_TAU,
                         r->f_tau * 10.0 * l.forces.tau);
            continue;
        }
        // The scan of the whole section above has named every node that
        // fails; the lines' scans evaluate the same nodes again and stay quiet.
        const int32_t number = l.line_number;
        if (!Node_Extremes(tri, [&](const TriNode& n) { return n.line_number == number; }, r, lines, &e_min, &e_max,
                           s_min, s_max, false)) {
            std::fprintf(f, "%s%3d: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n", in,
                         l.line_number);
            continue;
        }
        // One shear value is enough, because all nodes of a line share the same one; the maximum
        // is as good as the minimum.
        std::fprintf(f,
                     "%s%3d:  %s\xCE\\min\xCEr = %.2f,  %s\xCE\\max\xCEr = %.2f,  %s = %.2f,  %s\xCE\\V,min\xCEr = %.2f,  "
                     "%s\xCE\\V,max\xCEr = %.2f\n",
                     in, l.line_number, SYM_SIGMA, 10.0 * s_min[0], SYM_SIGMA, 10.0 * s_max[0], SYM_TAU,
                     10.0 * s_max[1], SYM_SIGMA, 10.0 * s_min[2], SYM_SIGMA, 10.0 * s_max[2]);
    }
    Free_DWQB_Outline_Triangulation(tri);
}

}  // namespace

// Prints the limit state and, with line results, the node stresses, then the load factors and the
// utilization. The node stresses come from the cached section, so the report must follow the check
// whose result it is given.
int Print_DWQB_PLO_Check(FILE* f, int /*ignored*/, const char* in, const SectionForceSet* forces,
                         const PloResult* r, const PloLineResultList* line_results)
{
    if (!f || !r)
        return 0;
    if (!in)
        in = "";
    const char* const alpha = "\xE0";
    const char* const delta = "\xA3";
    const char* const twist = "\xB0";   // theta of the document font
    const int32_t fl = r->flags;
    if (fl & PLO_EVALUATED) {
        if (!(fl & PLO_NO_NORMAL))
            std::fprintf(f, "%sNulllinie der Grenzdehnungen (plast.):  y\xCE\\0\xCEr = %.2f cm, z\xCE\\0\xCEr = %.2f cm, %s = %.3f \xF8\n",
                         in, r->y_0, r->z_0, alpha, r->axis_angle * 57.29577951308232);
        // The derivative is stored per square metre and printed per square centimetre.
        if (!(fl & PLO_NO_WARPING))
            std::fprintf(f, "%sVerdrillungsableitung des Grenzzustands (plast.):  %s = %.3f %s/cm\xCE/2\xCEr\n", in, twist,
                         r->plane.fourth * 0.0001, SYM_PROMILLE);
    }
    if (line_results)
        Print_Node_Stresses(f, in, r, line_results);
    // Without this flag there are no load factors to report, and the output ends after the strains
    // and stresses.
    if ((fl & 0x1000000) == 0)
        return 1;
    if (fl & PLO_NO_SHEAR) {
        std::fprintf(f, "%sKeine Schubspannungen vorhanden.\n", in);
        if (fl & PLO_NO_NORMAL)
            std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", in);
        else
            std::fprintf(f, "%smax. Lastfaktor der Normalspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", in, SYM_SIGMA,
                         r->f_sigma);
    } else if (fl & PLO_NO_NORMAL) {
        std::fprintf(f, "%smax. Lastfaktor der Schubspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", in, SYM_TAU, r->f_tau);
        std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", in);
    } else {
        std::fprintf(f, "%sLastfaktor der Schubspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", in, SYM_TAU, r->f_tau);
        std::fprintf(f, "%smax. Lastfaktor der Normalspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", in, SYM_SIGMA,
                     r->f_sigma);
    }
    // The difference between the warping moment the load would need and the one the strain plane
    // yields. With M_w = 20000, f_sigma = 1.5 and 12000 in the result it is 18000 kNcm², printed
    // as 1.8 kNm².
    if (fl & PLO_NO_WARPING)
        std::fprintf(f, "%sVerw\x94lbungsungleichgewicht:  %sB = %.3f kNm\xCE/2\xCEr\n", in, delta,
                     ((forces ? forces->M_w : 0.0) * r->f_sigma - r->M_w) * 0.0001);
    std::fprintf(f, "%sAusnutzung", in);
    if (fl & (PLO_NO_WARPING | PLO_NO_SHEAR_ITERATION)) {
        std::fprintf(f, " (");
        if (fl & PLO_NO_WARPING)
            std::fprintf(f, "ohne Verw\x94lbungsgleichgewicht");
        // The comma is needed only when both remarks stand in the brackets.
        if ((fl & PLO_NO_WARPING) && (fl & PLO_NO_SHEAR_ITERATION))
            std::fprintf(f, ", ");
        if (fl & PLO_NO_SHEAR_ITERATION)
            std::fprintf(f, "ohne Iteration der Schubausnutzung");
        std::fprintf(f, ")");
    }
    std::fprintf(f, ":  U\xCE\\%s,pl\xCEr = %.3f\n", SYM_SIGMA, r->U);
    return 1;
}
