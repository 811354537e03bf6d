// Benchmark of the check engine on a batch of 10,000 design points: 200 load
// cases of 10 values (a permanent action and five variable actions, the load
// cases of the last one forming one exclusive group of code 30), 10 checks of
// a simple check type of five values, each with one extremization over all
// actions and two load collectives.  The checks run item by item and, with a
// `calc` handler, pointwise (through temp.xtr in a temporary folder).
// The same with the provenance switch on, on 1,000 points.
// Counters: seconds per check of each way; the reference is the time of one
// pass that reads every load-case block once (copy), as a ratio; for the
// pointwise way the records read back from temp.xtr per load case and the
// bytes read per byte written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/projfile.h"
#include "design/engine.h"
#include "design/nodedata.h"
#include "design/errortable.h"
#include "design/provenance.h"

namespace {

int kPoints = 10000;  // points of the batch (the benchmark's argument)
constexpr int kCases = 200;
constexpr int kValues = 10;
constexpr int kChecks = 10;
constexpr int kCheckValues = 5;

std::vector<double> g_values;  // case-major: case c, point p, value v

int get_case(int32_t number, int32_t, void*, ValueBlock* out)
{
    if (number < 1 || number > kCases) return 0;
    *out = {g_values.data() + int64_t(number - 1) * kPoints * kValues, kPoints, kValues, kValues};
    return 1;
}
int get_case_point(int32_t number, int32_t, int32_t point, void*, ValueBlock* out)
{
    if (number < 1 || number > kCases || point < 0 || point >= kPoints) return 0;
    *out = {g_values.data() + (int64_t(number - 1) * kPoints + point) * kValues, 1, kValues, kValues};
    return 1;
}

int32_t calc_ex(Nachweisdaten*, int32_t, int32_t, int32_t, const double* lf, double* nw, Extremierung*, ExtrInfoCell*)
{
    for (int q = 0; q < kCheckValues; ++q) nw[q] = lf[q] * lf[q] + lf[q + 5];
    return 1;
}
int32_t calc_lk(Nachweisdaten* d, int32_t i, const double* lf, double* nw, Lastkollektiv*, ExtrInfoCell* c)
{
    return calc_ex(d, i, 0, 0, lf, nw, nullptr, c);
}
int calc_point(Nachweisdaten*, int32_t, NachweisNodeData* node)
{
    for (int32_t k = 0; k < node->n_items; ++k) {
        NodeDataItem& it = node->items[k];
        if (!it.flags[0]) continue;
        calc_ex(nullptr, 0, 0, 0, it.lf, it.nw, nullptr, nullptr);
        it.flags[1] = 1;
    }
    return 1;
}
int32_t store(int32_t first, Nachweisdaten*, int32_t, const double* src, double* dst, ExtrInfoCell*, ExtrInfoGrid*)
{
    for (int q = 0; q < kCheckValues; ++q)
        if (!first || src[q] > dst[q]) dst[q] = src[q];
    return 1;
}

struct Job {
    Einwirkungsgruppe* actions = New_Einwirkungsgruppe();
    Nachweisgruppe* checks = New_Nachweisgruppe();
    LoadCaseLayout layout{};
    CheckDescriptor desc{};
    CheckHooks hooks{};
    CheckTypeRecord rec{};
    std::vector<Nachweisdaten*> data;
    static inline const CheckTypeRecord* s_rec = nullptr;
    static const CheckTypeRecord* lookup(int32_t) { return s_rec; }

    explicit Job(bool pointwise)
    {
        std::vector<Einwirkung*> a;
        for (int k = 0; k < 6; ++k)
            a.push_back(Create_Einwirkung(actions->actions, k == 0 ? EINWIRKUNG_STAENDIG : EINWIRKUNG_VERAENDERLICH,
                                          1, 0, k + 1, k + 1, "E", 0, nullptr));
        Lastfallgruppe* excl = Create_Lastfallgruppe(a[5], 30, 0, 1, 1, "excl", 0, nullptr, nullptr);
        for (int c = 1; c <= kCases; ++c) {
            const int k = c <= 40 ? 0 : 1 + (c - 41) / 32;
            Create_Lastfall(a[k], 1, c, c, "LF", 0, nullptr, k == 5 ? excl : nullptr);
        }
        layout = {kValues, get_case, nullptr, nullptr, get_case_point, nullptr, nullptr, nullptr};
        desc = {kCheckValues, pointwise ? calc_point : nullptr, calc_ex, calc_lk, store, nullptr, nullptr};
        rec.n_pnt = kPoints;
        rec.layout = &layout;
        rec.descriptor = &desc;
        rec.hooks = &hooks;
        s_rec = &rec;
        for (int n = 1; n <= kChecks; ++n) {
            Nachweisdaten* d = New_Nachweisdaten(1, 0, 0, lookup);
            data.push_back(d);
            Nachweis* chk = Create_Nachweis(checks, 3, n, n, "N", 1, d);
            Extremierung* e = Create_Extremierung(chk, 1, 1, 1, "Ex");
            Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, a[0], 1.0, 1.35, 1.0, 1.0);
            for (int k = 1; k < 6; ++k) Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, a[k], 0.0, 1.5, 0.6 + 0.05 * k, 1.0);
            for (int l = 1; l <= 2; ++l) {
                Lastkollektiv* lk = Create_Lastkollektiv(chk, 2, l, l, "LK");
                for (int c = l; c <= kCases; c += 7) Add_Lastkollektiv_Zeile(lk, ZEILE_LASTFALL, Find_Lastfall_Nummer(actions, c), 1.35, 1.0);
            }
        }
    }
    ~Job()
    {
        for (Nachweisdaten* d : data) Free_Nachweisdaten(d);
        for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) Get_Nachweis(checks, i)->data = nullptr;
        Free_Nachweisgruppe(checks);
        Free_Einwirkungsgruppe(actions);
    }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void run(benchmark::State& state, bool pointwise, bool provenance)
{
    if (kPoints != state.range(0)) {
        kPoints = static_cast<int>(state.range(0));
        g_values.clear();
    }
    if (g_values.empty()) {
        g_values.resize(size_t(kCases) * kPoints * kValues);
        unsigned s = 12345;
        for (double& v : g_values) {
            s = s * 1103515245u + 12345u;
            v = double(int(s >> 8) % 2001 - 1000) / 10.0;
        }
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "noxa_bench_engine").string();
    std::filesystem::create_directories(dir);
    Set_Project_Prefix((dir + "/").c_str());
    Set_Extrinfo_Aktiv(provenance ? 1 : 0);
    Job job(pointwise);
    NachweisgruppeResult* batch = Create_NachweisGruppe_Result(kPoints, kCheckValues);
    double t_engine = 0, t_copy = 0;
    std::vector<double> sink(size_t(kPoints) * kValues);
    const NodeDataScratchStats before = Get_Node_Data_Scratch_Stats();
    for (auto _ : state) {
        batch->filled = 0;
        auto t0 = std::chrono::steady_clock::now();
        const int ok = Calc_Nachweis_Result(job.checks, batch, -1, nullptr, nullptr);
        auto t1 = std::chrono::steady_clock::now();
        for (int c = 0; c < kCases; ++c)
            std::memcpy(sink.data(), g_values.data() + size_t(c) * kPoints * kValues, sink.size() * sizeof(double));
        benchmark::DoNotOptimize(sink.data());
        auto t2 = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("engine failed");
        t_engine += seconds(t0, t1);
        t_copy += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["s_per_check"] = t_engine / state.iterations() / kChecks;
    state.counters["s_total"] = t_engine / state.iterations();
    state.counters["ratio_to_read_once"] = t_copy > 0 ? t_engine / t_copy : 0.0;
    if (pointwise) {
        // What the pointwise path took back from temp.xtr: record reads per
        // load case and bytes read per byte written.
        const NodeDataScratchStats after = Get_Node_Data_Scratch_Stats();
        const double it = double(state.iterations());
        state.counters["scratch_reads_per_lc"] = double(after.records_read - before.records_read) / it / kCases;
        const double written = double(after.bytes_written - before.bytes_written);
        state.counters["scratch_read_per_written"] =
            written > 0 ? double(after.bytes_read - before.bytes_read) / written : 0.0;
    }
    Free_NachweisGruppe_Result(batch);
    Set_Extrinfo_Aktiv(0);
    std::filesystem::remove_all(dir);
}

void BM_Engine_Itemwise(benchmark::State& s) { run(s, false, false); }
void BM_Engine_Pointwise(benchmark::State& s) { run(s, true, false); }
void BM_Engine_Itemwise_Provenance(benchmark::State& s) { run(s, false, true); }
void BM_Engine_Pointwise_Provenance(benchmark::State& s) { run(s, true, true); }

}  // namespace

BENCHMARK(BM_Engine_Itemwise)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Pointwise)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// With provenance every extreme keeps the chain of its load cases (about a
// hundred entries per cell here): 1,000 points keep the grids at a few
// hundred MB; the runs without provenance of the same size are the reference.
BENCHMARK(BM_Engine_Itemwise)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Itemwise_Provenance)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Pointwise)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Pointwise_Provenance)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
