// Stress-strain line plot block (see lawplot.h).
#include "material/lawplot.h"

#include <algorithm>
#include <cmath>

#include "material/stripforce.h"

namespace {

// Writes a stress-strain line as a text block of an x-y plot. Plot_Spannungsdehnungslinie clips
// the wanted strains to the range of the law and runs over them twice with the same step: a first
// pass finds the extreme stresses and the number of segments, a second prints the segments. Line
// carries the law, the clipped range and the step for both passes; a concrete law takes precedence
// over a steel law.
struct Line {
    const ConcreteLaw* concrete;
    const SteelLaw* steel;
    double lo, hi, step;

    // Stress in kN/m² of the law (0 without one).
    double stress(double eps) const
    {
        if (concrete) return Calc_Betonspannung(concrete, eps);
        if (steel) return Calc_Stahlspannung(steel, nullptr, eps);
        return 0.0;
    }
    // The stress in MN/m² as printed: 0 beyond the law's range widened by a step.
    double printed(double eps) const
    {
        // The widening lets a segment that crosses the end of the law keep the law's own stress at
        // its outer point, up to one step outside.
        return eps < lo - step || eps > hi + step ? 0.0 : stress(eps) * 0.001;
    }
};

}  // namespace

int Plot_Spannungsdehnungslinie(FILE* stream, double x, double y, int, int, const ConcreteLaw* concrete,
                                const SteelLaw* steel, const char* name, double e_from, double e_to)
{
    if (!stream) return 0;
    double lawLo = -0.02, lawHi = 0.02;
    if (concrete) {
        lawLo = concrete->epsCu - concrete->preStrain;
        lawHi = concrete->epsTu - concrete->preStrain;
    } else if (steel) {
        lawLo = -steel->epsU;
        lawHi = steel->epsU;
    }
    Line line{concrete, steel, std::max(lawLo, e_from), std::min(lawHi, e_to), 0.0};
    // A hundredth of the clipped range: -0.0035 to 0 gives steps of 0.000035. The strains outside
    // the law are walked with this step too.
    line.step = line.hi - line.lo > 0.5 ? 0.005 : (line.hi - line.lo) * 0.01;
    // A step that does not advance (an empty or reversed range) visits the
    // first strain only, instead of scanning forever.
    const bool advances = line.step > 0.0 && std::isfinite(line.step);

    // Number of segments, one less than the strains visited; it stays -1 for a reversed range, and
    // the loops below then print nothing.
    int n = -1;
    double lo = 0.0, hi = 0.0;
    if (e_to >= e_from) {
        bool started = false;
        int visited = 0;
        for (double s = e_from; s <= e_to; s += line.step) {
            ++visited;
            if (s >= line.lo && s <= line.hi) {
                const double v = line.stress(s);
                if (started) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                } else if (s < line.lo + line.step) {
                    lo = hi = v;
                    started = true;
                }
            }
            if (!advances) break;
        }
        n = visited - 1;
    }
    lo *= 0.001;
    hi *= 0.001;

    bool ok = std::fprintf(stream, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", name ? name : "") >= 0 &&
              std::fprintf(stream, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, x, y, n, e_from * 1000.0,
                           e_to * 1000.0) >= 0;
    double s = e_from;
    for (int k = 0; ok && k < n; ++k, s += line.step)
        ok = std::fprintf(stream, "-1 %lf", s * 1000.0) >= 0 &&
             std::fprintf(stream, " -1 %lf\n", (s + line.step) * 1000.0) >= 0;
    ok = ok && std::fprintf(stream, "%d %d\n", 64, 1) >= 0 &&
         std::fprintf(stream,
                      "0 2 2\n \xCC in MN/m\xCE/2\xCEr\n \xBE in \x89\n min \xCC = %.1lf\n max \xCC = %.1lf\n", lo,
                      hi) >= 0 &&
         std::fprintf(stream, "%d %d %lf %lf\n", 61, 1, lo, hi) >= 0 && std::fputs("0 0 0\n0\n", stream) >= 0;
    // Starts again at e_from and adds the same step, so the stresses pair up with the strain
    // segments printed above.
    s = e_from;
    for (int k = 0; ok && k < n; ++k, s += line.step)
        ok = std::fprintf(stream, "%lf", line.printed(s)) >= 0 &&
             std::fprintf(stream, " %lf\n", line.printed(s + line.step)) >= 0;
    return ok ? 1 : 0;
}
