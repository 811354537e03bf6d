// Benchmark of the batch reads of the load-case extracts against a plain read
// of the same bytes: a generated last.xtr of 100 load cases over 20,000
// member stations of 10 values (16 MB of values), read in every batch window
// of 2,000 stations (10 windows, each one read per load case), with 10 values
// per point (the stored layout) and with 12 (every point padded). The plain
// read takes the whole value part of the file with one fread. Counter
// `read_fraction` = plain time / batch time (1.0 = as fast as the plain read).
#include "analysis/extract.h"
#include "base/projfile.h"
#include "designrun/xtrreader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kLoadCases = 100;
constexpr int32_t kStations = 20000;
constexpr int32_t kBatch = 2000;

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The extract in a fresh folder through the analysis core's writer; answers
// the project prefix.
std::string make_extract()
{
    static std::string prefix;
    if (!prefix.empty())
        return prefix;
    char tmpl[] = "/tmp/bench-xtr-XXXXXX";
    if (!mkdtemp(tmpl))
        return {};
    prefix = std::string(tmpl) + "/BX";
    const std::string name = prefix + "last.xtr";
    Extract_Create(name, kStations, XTR_STATION_VALUES, kLoadCases);
    std::vector<double> block(size_t(kStations) * XTR_STATION_VALUES);
    for (int32_t lf = 1; lf <= kLoadCases; ++lf) {
        for (size_t k = 0; k < block.size(); ++k)
            block[k] = double(lf) + 1e-6 * double(k);
        Extract_Append(name, lf, block.data(), int64_t(block.size()));
    }
    return prefix;
}

void run(benchmark::State &state)
{
    const int32_t per_point = int32_t(state.range(0));
    const std::string prefix = make_extract();
    Set_Project_Prefix(prefix.c_str());
    ExtractFileReader r{};
    if (Open_Lastfall_Extrakt("last.xtr", &r) != 1 || r.codes != kLoadCases) {
        state.SkipWithError("extract not written");
        return;
    }
    const int64_t bytes = 8 * int64_t(kLoadCases) * kStations * XTR_STATION_VALUES;
    std::vector<double> plain(size_t(bytes / 8));
    double tb = 0, tp = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int32_t first = 0; first < kStations; first += kBatch) {
            if (Read_Lastfall_Batch(per_point, first, kBatch, &r, nullptr) != 1)
                state.SkipWithError("batch read failed");
            benchmark::DoNotOptimize(r.values);
        }
        auto t1 = std::chrono::steady_clock::now();
        FILE *f = std::fopen((prefix + "last.xtr").c_str(), "rb");
        const bool ok = f && std::fseek(f, r.block0, SEEK_SET) == 0
            && std::fread(plain.data(), 1, size_t(bytes), f) == size_t(bytes);
        if (f)
            std::fclose(f);
        if (!ok)
            state.SkipWithError("plain read failed");
        benchmark::DoNotOptimize(plain.data());
        auto t2 = std::chrono::steady_clock::now();
        tb += seconds(t0, t1);
        tp += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    Close_Lastfall_Extrakt(&r);
    state.counters["batch_ms"] = 1e3 * tb / double(state.iterations());
    state.counters["plain_ms"] = 1e3 * tp / double(state.iterations());
    state.counters["read_fraction"] = tb > 0 ? tp / tb : 0.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_Read_Lastfall_Batch(benchmark::State &s) { run(s); }

} // namespace

BENCHMARK(BM_Read_Lastfall_Batch)->Arg(10)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string prefix = make_extract();
    if (!prefix.empty())
        std::filesystem::remove_all(std::filesystem::path(prefix).parent_path());
    return 0;
}
