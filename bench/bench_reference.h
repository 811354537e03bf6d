// The reference of the section benchmarks: seconds of one resultant
// evaluation (Calc_Schnittgroessen_Dehnung) of a section with two layers of
// the given area at its layer depths, over 16 strain states from the
// ultimate compression strain to tension.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "material/stripforce.h"

inline double Bench_Resultant_Seconds(const SectionContext& c, double area, int rounds)
{
    double areas[2] = {area, area}, depths[2] = {c.layerDepthUpper, c.layerDepthLower};
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 16; ++k) {
            double n, m;
            Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, -0.0035 + 0.0001 * k, 0.002 + 0.001 * k, 0, &n, &m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (rounds * 16.0);
}
