// Benchmark of the reinforced-concrete design step on a generated job: 1,000
// design points of a plate (h 0.20 m, axis distances 3 cm, C30/37 and B500B
// of DIN 1045-1), each with 50 load cases in five combination items of ten
// rows, from pure bending over eccentric tension to compression.
//
// Per point the design driver (Calc_Stbmrt_Nachweis) runs as the design run
// calls it, with the real section design engine and the serviceability checks
// installed: bending with shear (code 31), stress limits (34), crack control
// (32, w_k 0.2 mm, restraint of tension) and fatigue (33, steel and
// concrete). The point's section data come from memory through the
// design-point hook, as the design run serves them from its tables.
//
// The reference, measured in the same iteration on the same points and
// loads, is the design without any check: bending alone (code 31, no shear).
// Counters: ms per point of each check and of the reference, the ratio of
// each check and of the whole step (the four checks) to the reference, the
// step in µs per point, load case and check (`step_us_point_lc_check`), the
// points whose design did not end with status 0, and per serviceability check
// the section-design calls that reached the engine with the check still
// switched on (the entry switches off a check without loads of its own, so a
// count of 0 means the time is that of the switch-off, not of the check).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/projfile.h"
#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "material/bending.h"
#include "material/solvedstates.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"
#include "rcchecks/checktable.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/driver.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/slotstatus.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const int kPoints = 1000;
const int kCases = 50;
const int kItemRows = 10;
const int kItems = kCases / kItemRows;

// Section words and values of the plate, shared by every point.
int32_t g_words[128];
float g_values[256];

// Section-design calls of the serviceability pass that still had their check
// switched on when the engine was reached (the entry switches off a check
// without loads of its own before that).
long g_checkRuns = 0;

int counting_engine(DesignPointRecord* r, int unused, SectionContext* ctx, int dirs, int layers)
{
    if (r->runMode == 4 && (r->crackEnable || r->fatigueEnable || r->stressEnable || r->waterEnable)) ++g_checkRuns;
    return Calc_Bemessungspunkt(r, unused, ctx, dirs, layers);
}

int point_hook(int32_t, void** words, void** values, void** user)
{
    *words = g_words;
    *values = g_values;
    *user = nullptr;
    return 1;
}

void set_up_point()
{
    g_words[0] = 3;         // plane element with section data
    g_words[3] = 5;         // shell
    g_words[11] = 1;        // design switch
    g_words[27] = 9;        // C30/37
    g_words[28] = 2;        // BSt 500 (design line of B500B)
    g_words[30] = 1;        // shear
    g_words[31] = 1;        // crack control
    g_words[34] = 1;        // restraint of tension
    g_words[32] = 1;        // fatigue
    g_words[33] = 1;        // stress limits
    g_values[0] = 20.0f;    // h (cm)
    g_values[2] = 90.0f;    // angle of the second layer
    for (int k = 10; k <= 13; ++k) g_values[k] = 3.0f;
    for (int k = 15; k <= 18; ++k) g_values[k] = 3.93f;   // input reinforcement
    g_values[28] = 175.0f;  // steel stress range (fatigue)
    g_values[29] = 18.0f;   // concrete stress limit
    g_values[30] = 400.0f;  // steel stress limit
    g_values[31] = 0.2f;    // w_k (mm)
}

// The 50 load cases of point p, slot forces n_x, n_y, n_xy, m_x, m_y, m_xy,
// v_x, v_y (kN/m, kNm/m): case c runs from bending to compression.
void load_case(int p, int c, double* f)
{
    const double s = 0.5 + 0.1 * (p % 11);
    const double t = (c % kItemRows) / double(kItemRows - 1);
    const double m = s * (30.0 - 20.0 * t) * (1.0 + 0.02 * (c / kItemRows));
    const double n = (c % kItemRows) == 0 ? 0.0 : s * (100.0 - 700.0 * t);
    f[0] = n;
    f[1] = 0.4 * n;
    f[2] = 0.1 * n;
    f[3] = m;
    f[4] = -0.5 * m;
    f[5] = 0.1 * m * ((c % 3) - 1);
    f[6] = 0.8 * m;
    f[7] = 0.3 * m;
}

// The slots of all points: forces generated once, status and values reset
// before every call.
struct Job {
    std::vector<double> forces, values;
    std::vector<int32_t> status;
    std::vector<ResultSlot> slots;
    int items[kItems] = {};
    Job()
        : forces(size_t(kPoints) * kCases * SLOT_FORCES, 0.0), values(size_t(kCases) * SLOT_VALUES),
          status(size_t(kCases) * 2), slots(kCases)
    {
        for (int p = 0; p < kPoints; ++p)
            for (int c = 0; c < kCases; ++c) load_case(p, c, &forces[(size_t(p) * kCases + c) * SLOT_FORCES + 6]);
    }
    // Design of point p under the check of `data`; 0 when it ended well.
    // The loads repeat every eleven points: the bending designs and the
    // strain states kept for repeats are forgotten before each point, so that
    // a point is measured with the repeats of its own rows only.
    int design(Nachweisdaten& data, int p)
    {
        Reset_Bending_Memo();
        Reset_Solved_States();
        for (int c = 0; c < kCases; ++c) {
            ResultSlot& s = slots[size_t(c)];
            s = ResultSlot{};
            s.kind = -1;
            s.status = &status[size_t(c) * 2];
            s.status[0] = 1;
            s.status[1] = 0;
            s.forces = &forces[(size_t(p) * kCases + c) * SLOT_FORCES];
            s.values = &values[size_t(c) * SLOT_VALUES];
            std::fill(s.values, s.values + SLOT_VALUES, 0.0);
            s.item = &items[c / kItemRows];
        }
        ResultSlotList list{0, kCases, slots.data()};
        return Calc_Stbmrt_Nachweis(&data, p, &list);
    }
};

struct Check {
    const char* name;
    int32_t code;
    int32_t ints[7];
};

// The reference first, then the four checks of the step. Crack control runs
// with restraint of tension (its minimum reinforcement from the design rows).
const Check kChecks[] = {
    {"design", 31, {0, 0, 0, 0, 0, 0, 0}},
    {"shear", 31, {1, 0, 0, 0, 0, 0, 0}},
    {"stress", 34, {1, 1, 0, 0, 0, 0, 0}},
    {"crack", 32, {1, 0, 1, 0, 0, 0, 0}},
    {"fatigue", 33, {0, 1, 1, 0, 0, 0, 0}},
};
const int kChecksN = int(sizeof kChecks / sizeof kChecks[0]);

void BM_DesignStep(benchmark::State& state)
{
    char tmpl[] = "/tmp/noxa-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path dir = tmpl;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "vdat");
    plat_test_reset();
    plat_echo(false);
    plat_setenv_kbz("DATA", (dir / "data").c_str());
    plat_setenv_kbz("VDAT", (dir / "vdat").c_str());
    Set_Project_Prefix((dir / "BNCH").c_str());
    Reset_NAD_State();
    Reset_Rcdesign_State();
    Install_Serviceability_Checks();
    Rcdesign_State().engineHook = counting_engine;
    Reset_Result_Document_Hooks();
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, point_hook);
    set_up_point();

    Job job;
    double reals[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    double seconds[kChecksN] = {};
    int failed[kChecksN] = {};
    long runs[kChecksN] = {};
    for (auto _ : state) {
        double total = 0.0;
        for (int k = 0; k < kChecksN; ++k) {
            int32_t ints[7];
            std::copy(kChecks[k].ints, kChecks[k].ints + 7, ints);
            Nachweisdaten data{};
            data.type_number = kChecks[k].code;
            data.n = 10;
            data.reals = reals;
            data.m = 7;
            data.ints = ints;
            failed[k] = 0;
            g_checkRuns = 0;
            const auto t0 = Clock::now();
            for (int p = 0; p < kPoints; ++p) failed[k] += job.design(data, p) != 0;
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            seconds[k] += s;
            runs[k] = g_checkRuns;
            if (k > 0) total += s;
        }
        state.SetIterationTime(total);
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    const double ref = seconds[0] / n;
    double step = 0.0;
    for (int k = 0; k < kChecksN; ++k) {
        const double per = seconds[k] / n;
        state.counters[std::string(kChecks[k].name) + "_ms_point"] = 1e3 * per / kPoints;
        state.counters[std::string(kChecks[k].name) + "_us_point_lc"] = 1e6 * per / (double(kPoints) * kCases);
        if (k > 0) {
            state.counters[std::string(kChecks[k].name) + "_ratio"] = ref > 0 ? per / ref : 0.0;
            step += per;
        }
        state.counters[std::string(kChecks[k].name) + "_failed"] = failed[k];
        if (k > 1) state.counters[std::string(kChecks[k].name) + "_runs"] = double(runs[k]);
    }
    state.counters["step_ms_point"] = 1e3 * step / kPoints;
    state.counters["step_ratio"] = ref > 0 ? step / ref : 0.0;
    // The design step per point, load case and check (the four checks).
    state.counters["step_us_point_lc_check"] = 1e6 * step / (double(kPoints) * kCases * (kChecksN - 1));

    Reset_Result_Document_Hooks();
    Reset_Rcdesign_State();
    Reset_NAD_State();
    plat_test_reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_DesignStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
