// Benchmark of the whole calculation of a large generated job (genjob.h):
// 500 shells of 20 elements each (a cylinder of radius 5 m stacked along the
// axis, clamped at the base) with 100 load cases of every kind of load.
//
// One iteration runs the analysis in-process in the order of the main
// program, in a scratch folder (runjob.h): the input (design data, run
// initialisation, pre-run with topology and renumbering, system input,
// skyline addresses), the solution of every load case and the writing of the
// extracts and viewer files. The design run is not part of it.
//
// Counters: the time of each phase in ms, the bytes of the extract and viewer
// files, and the ratios of the whole run and of the extract writing to
// copying those files (reading them and writing them anew with one plain
// write per file), the reference measured in the same iteration.
//
// A second benchmark times the node renumbering alone on generated meshes of
// 2,500 to 40,000 nodes (a stacked meridian with branches every 50 nodes);
// its counter ns_per_node shows how the time grows with the nodes.
#include "analysis/p6660.h"
#include "analysis/p6661.h"
#include "analysis/tests/genjob.h"
#include "analysis/tests/runjob.h"
#include "bench/copyref.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads every extract and viewer file and writes it anew, one plain write per
// file: the reference of the run.
double copy_ms(const fs::path &dir, int64_t &bytes)
{
    return copyref::copy_files_ms(
        dir, [](const std::string &name) { return name.ends_with(".xtr") || name.ends_with(".rvw"); }, bytes);
}

void BM_WholeRun(benchmark::State &state)
{
    char tmpl[] = "/tmp/noxa-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path dir = tmpl, old = fs::current_path();
    fs::current_path(dir);
    {
        std::ofstream f(dir / "BNCHXXNX.EIN", std::ios::binary);
        f << genjob::job({500, 20, 100, false});
    }
    std::vector<double> memory(size_t(8) << 20);   // 8 M words (64 MB)
    runjob::Times sum;
    double copy = 0.0;
    int64_t bytes = 0;
    int runs = 0;
    for (auto _ : state) {
        const runjob::Times t = runjob::run("BNCH", memory);
        if (!t.ok) {
            state.SkipWithError("the run stopped before the load cases");
            break;
        }
        sum.input += t.input;
        sum.solution += t.solution;
        sum.extract += t.extract;
        copy += copy_ms(dir, bytes);
        ++runs;
    }
    if (runs > 0) {
        const double whole = sum.input + sum.solution + sum.extract;
        state.counters["input_ms"] = sum.input / runs;
        state.counters["solution_ms"] = sum.solution / runs;
        state.counters["extract_ms"] = sum.extract / runs;
        state.counters["copy_ms"] = copy / runs;
        state.counters["output_bytes"] = double(bytes);
        state.counters["run_vs_copy"] = copy > 0.0 ? whole / copy : 0.0;
        state.counters["extract_vs_copy"] = copy > 0.0 ? sum.extract / copy : 0.0;
    }
    fs::current_path(old);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Node renumbering of a meridian of n nodes numbered along it, with a branch
// of 10 nodes hung on every 50th node (all nodes tried as starts, profile
// criterion, silent: the settings of the topology).
void BM_Renumbering(benchmark::State &state)
{
    const int32_t main_nodes = int32_t(state.range(0));
    std::vector<int32_t> pairs;
    int32_t nn = main_nodes;
    for (int32_t i = 1; i < main_nodes; ++i) {
        pairs.push_back(i - 1);
        pairs.push_back(i);
    }
    for (int32_t at = 25; at < main_nodes; at += 50)
        for (int32_t k = 0; k < 10; ++k) {
            pairs.push_back(k == 0 ? at : nn - 1);
            pairs.push_back(nn++);
        }
    const int32_t nel = int32_t(pairs.size() / 2), nen = 2, criterion = 1, print = 0;
    std::vector<int32_t> table;
    double renumber_s = 1e30;   // fastest of the iterations (a loaded machine)
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        table.assign(size_t(nn) * 8 + 2 * size_t(nn), 0);
        int32_t maxdeg = 0;
        P6660(nn, pairs.data(), nel, nen, table.data(), maxdeg);
        P6661(table.data(), maxdeg, nn, nn, criterion, print);
        benchmark::DoNotOptimize(table.data());
        renumber_s = std::min(renumber_s, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["nodes"] = nn;
    state.counters["ns_per_node"] = benchmark::Counter(double(nn) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Reference in the same run: one breadth-first numbering of the mesh
    // (the work of a single trial). passes = renumbering time over that
    // (fastest runs of each); it
    // stays flat over the sizes when the renumbering is linear.
    std::vector<int32_t> first(size_t(nn) + 1, 0), adj(pairs.size()), fill, order;
    for (size_t i = 0; i < pairs.size(); ++i)
        ++first[size_t(pairs[i]) + 1];
    for (int32_t i = 0; i < nn; ++i)
        first[size_t(i) + 1] += first[size_t(i)];
    fill.assign(first.begin(), first.end() - 1);
    for (size_t i = 0; i < pairs.size(); i += 2) {
        adj[size_t(fill[size_t(pairs[i])]++)] = pairs[i + 1];
        adj[size_t(fill[size_t(pairs[i + 1])]++)] = pairs[i];
    }
    std::vector<int32_t> num(size_t(nn), -1);
    double pass = 1e30;   // fastest of 50 passes
    for (int r = 0; r < 50; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        std::fill(num.begin(), num.end(), -1);
        order.clear();
        num[0] = 0;
        order.push_back(0);
        for (size_t head = 0; head < order.size(); ++head)
            for (int32_t e = first[size_t(order[head])]; e < first[size_t(order[head]) + 1]; ++e)
                if (num[size_t(adj[size_t(e)])] < 0) {
                    num[size_t(adj[size_t(e)])] = int32_t(order.size());
                    order.push_back(adj[size_t(e)]);
                }
        benchmark::DoNotOptimize(order.data());
        pass = std::min(pass, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["passes"] = pass > 0.0 ? renumber_s / pass : 0.0;
}

BENCHMARK(BM_Renumbering)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
