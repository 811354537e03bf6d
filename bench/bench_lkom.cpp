// Benchmark of the load-collective generator against the load-case count:
// the quasi-permanent and the frequent rule (EN 1990 6.15b, 6.16b) of a
// structure of n load cases, two or three per action (one permanent
// action, the others variable of the categories A, wind, snow, temperature
// and "other", in turn), generated with the variants that cannot give a new collective
// left out. The reference is the full odometer over every variant of every
// load case on the same rule (up to 16 load cases; beyond it takes hours):
// `full_vs_pruned` = full time / pruned time, both giving the same
// collectives. `collectives` counts them, `full_cases` the combinations the
// full enumeration visits (variable actions x 2^n).
//
// `tied`: the fundamental combination (EN 1990 6.10) of a permanent G, a
// variable Q and a wind of k load cases tied by one grouping (they act
// alike), with each grouping decided once; the reference is the full
// odometer over the 2^k variants of the tied load cases (up to k = 16):
// `full_vs_tied` = full time / tied time, both giving the same collectives.
//
// `din18800`: the same tied wind under DIN 18800 (s1 = 2, w4 = 1: the main
// combinations and the secondary ones of each variable action), beside a
// permanent action of two load cases, Q of category A (two load cases),
// snow and a liquid pressure; k = 8 to 30. The grouping is decided once in
// every pass: in the wind's secondary combinations it is one digit, in
// those of another action its wind load cases relieve. Reference: the full
// odometer over every variant of every load case (up to k = 12,
// `full_vs_tied`, `full_collectives` the same count).
//
// `nested`, `nested_din18800`: G, a wind in a chain of d alternative
// folders (each holding two load cases and the next folder) and Q, under
// EN 1990 (6.10) and DIN 18800 (w4 = 1), d = 2 to 12. A member not chosen
// suppresses every folder below it, so each level is one choice and the
// collectives grow linearly (12 d + 4, 12 d + 6). Reference: the same wind
// load cases side by side in one folder, the same collectives
// (`nested_vs_flat`), and up to d = 6 the full odometer over every member
// of every level (`full_vs_nested`, `full_collectives`).
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

CheckTypeDef g_type;

// The rule lists of n load cases and the rule of the given combination
// (1 frequent, 2 quasi-permanent) loaded into the generator.
// An empty model with one Eurocode check (type 41) of the limit state
// (1 ultimate, 2 serviceability).
CheckEntry* fresh_check(int check_kind)
{
    Nchw_ResetModel();
    Comb_ResetLists();
    Lkom_ResetContext();
    Set_Lkom_Limits(3000, 3000, 2000, 100);
    g_type.id = 41;
    g_type.rule_default = 2;
    g_type.check_kind_default = check_kind;
    g_type.analysis_mode = 1;
    CheckEntry* check = Nchw_NewCheck();
    check->check_type = &g_type;
    return check;
}

// A Eurocode rule of the check, standard factors of the persistent
// situation, the leading action unfavourable.
GenRuleEntry* eurocode_rule(CheckEntry* check, int check_kind, int combination)
{
    GenRuleEntry* r = Nchw_AppendGenRule(check);
    r->number = 1;
    r->superposition_rule = 1;
    r->check_kind = check_kind;
    r->combination_type = combination;
    r->factor_definition = 1;
    r->factor_selector = 0;
    r->leading_unfavourable = 1;
    r->main_combinations = 1;
    return r;
}

void prepare(int n, int per_action, int combination)
{
    CheckEntry* check = fresh_check(2);
    const int actions = (n + per_action - 1) / per_action;
    const int categories[5] = {0, 7, 6, 8, 10};
    Comb_BeginActions(actions);
    for (int a = 0; a < actions; ++a)
        Comb_AddAction(a + 1, "A", a == 0 ? 1 : 2, a == 0 ? 0 : categories[(a - 1) % 5], 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(n);
    for (int i = 0; i < n; ++i)
        Comb_AddLoadCase(i + 1, "lc", i / per_action, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = eurocode_rule(check, 1, combination);
    Load_Gen_Rule(r);
    Init_Lkom_Factor_Rows();
    Load_Gen_Rule_Factors(r);
}

double generate(int pruning)
{
    Lkom_SetPruning(pruning);
    const auto t0 = std::chrono::steady_clock::now();
    Regenerate_Keeping_Action_Flags();
    const auto t1 = std::chrono::steady_clock::now();
    Lkom_SetPruning(1);
    return std::chrono::duration<double>(t1 - t0).count();
}

void run(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0)), per_action = static_cast<int>(state.range(1));
    const int combination = static_cast<int>(state.range(2));
    prepare(n, per_action, combination);
    double pruned = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        pruned += generate(1);
        ++rounds;
    }
    const int collectives = Lkom_GeneratedCount();
    Prepare_Lkom_Generation();
    state.counters["collectives"] = collectives;
    state.counters["full_cases"] = double((n + per_action - 1) / per_action - 1) * std::ldexp(1.0, n);
    if (n <= 16 && rounds > 0) {
        const double full = generate(0);
        state.counters["full_vs_pruned"] = full / (pruned / double(rounds));
        Prepare_Lkom_Generation();
    }
    Nchw_ResetModel();
}

// G (load case 1), Q of category A (load case 2) and the wind with k load
// cases 3 .. k + 2, all in grouping 1; EN 1990 (6.10).
void prepare_tied(int k)
{
    CheckEntry* check = fresh_check(1);
    Comb_BeginActions(3);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
    Comb_AddAction(3, "W", 2, 7, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(k + 2);
    for (int i = 0; i < k + 2; ++i)
        Comb_AddLoadCase(i + 1, "lc", std::min(i, 2), 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = eurocode_rule(check, 0, 0);
    for (int i = 3; i <= k + 2; ++i)
        r->lines.push_back({2, i, 3, 1});
    Load_Gen_Rule(r);
    Init_Lkom_Factor_Rows();
    Load_Gen_Rule_Factors(r);
}

// Times the generation of the rule that prepare(k) loads, tied groupings
// decided once; up to k = full_up_to the full odometer runs once beside it
// as the reference (its time ratio and its count of collectives).
void run_tied(benchmark::State& state, void (*prepare)(int), int full_up_to)
{
    const int k = static_cast<int>(state.range(0));
    prepare(k);
    double fast = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        fast += generate(1);
        ++rounds;
    }
    const int collectives = Lkom_GeneratedCount();
    Prepare_Lkom_Generation();
    state.counters["collectives"] = collectives;
    state.counters["seconds"] = rounds > 0 ? fast / double(rounds) : 0.0;
    if (k <= full_up_to && rounds > 0) {
        const double full = generate(0);
        state.counters["full_vs_tied"] = full / (fast / double(rounds));
        state.counters["full_collectives"] = Lkom_GeneratedCount();
        Prepare_Lkom_Generation();
    }
    Nchw_ResetModel();
}

void tied(benchmark::State& state) { run_tied(state, prepare_tied, 16); }

// G (load cases 1, 2), the wind W with k load cases 3 .. k + 2 all in
// grouping 1, Q of category A (k + 3, k + 4), snow (k + 5) and a liquid
// pressure (k + 6); DIN 18800 with the main combinations (w4 = 1).
void prepare_din18800(int k)
{
    CheckEntry* check = fresh_check(1);
    g_type.id = 11;
    Comb_BeginActions(5);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "W", 2, 7, 0, 0, 0);
    Comb_AddAction(3, "Q", 2, 0, 0, 0, 0);
    Comb_AddAction(4, "S", 2, 6, 0, 0, 0);
    Comb_AddAction(5, "L", 3, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(k + 6);
    int number = 1;
    for (int i = 0; i < 2; ++i)
        Comb_AddLoadCase(number++, "G", 0, 0);
    for (int i = 0; i < k; ++i)
        Comb_AddLoadCase(number++, "W", 1, 0);
    for (int i = 0; i < 2; ++i)
        Comb_AddLoadCase(number++, "Q", 2, 0);
    Comb_AddLoadCase(number++, "S", 3, 0);
    Comb_AddLoadCase(number++, "L", 4, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = eurocode_rule(check, 0, 0);
    r->superposition_rule = 2;
    for (int i = 3; i <= k + 2; ++i)
        r->lines.push_back({2, i, 3, 1});
    Load_Gen_Rule(r);
    Init_Lkom_Factor_Rows();
    Load_Gen_Rule_Factors(r);
}

void din18800(benchmark::State& state) { run_tied(state, prepare_din18800, 12); }

// G (load case 1), the wind W in a chain of `depth` alternative folders,
// each holding two load cases (2 .. 2 depth + 1, level by level) and the
// next folder (the deepest one only its two), and Q of category A (2 depth
// + 2); `flat`: the same wind load cases side by side in one alternative
// folder, which gives the same collectives. EN 1990 (6.10), or DIN 18800
// with the main combinations (w4 = 1).
void prepare_nested(int depth, bool flat, bool din18800)
{
    CheckEntry* check = fresh_check(1);
    if (din18800) g_type.id = 11;
    Comb_BeginActions(3);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "W", 2, 7, 0, 0, 0);
    Comb_AddAction(3, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(flat ? 1 : depth);
    for (int k = 1; k <= (flat ? 1 : depth); ++k)
        Comb_AddFolder("W", 1, k == 1 ? -1 : k - 1, 1, k);
    Comb_BeginLoadCases(2 * depth + 2);
    Comb_AddLoadCase(1, "G", 0, 0);
    for (int i = 0; i < 2 * depth; ++i)
        Comb_AddLoadCase(i + 2, "W", 1, flat ? -2 : -(i / 2 + 2));
    Comb_AddLoadCase(2 * depth + 2, "Q", 2, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = eurocode_rule(check, 0, 0);
    if (din18800) r->superposition_rule = 2;
    Load_Gen_Rule(r);
    Init_Lkom_Factor_Rows();
    Load_Gen_Rule_Factors(r);
}

// Times the generation of the chain of `depth` levels against the same load
// cases side by side in one folder (`nested_vs_flat`, `flat_collectives`),
// and up to depth full_up_to against the full odometer over every member of
// every level (`full_vs_nested`, `full_collectives`).
void run_nested(benchmark::State& state, bool din18800, int full_up_to)
{
    const int depth = static_cast<int>(state.range(0));
    prepare_nested(depth, false, din18800);
    double fast = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        fast += generate(1);
        ++rounds;
    }
    const int collectives = Lkom_GeneratedCount();
    Prepare_Lkom_Generation();
    state.counters["collectives"] = collectives;
    state.counters["seconds"] = rounds > 0 ? fast / double(rounds) : 0.0;
    if (rounds == 0) return;
    fast /= double(rounds);
    if (depth <= full_up_to) {
        const double full = generate(0);
        state.counters["full_vs_nested"] = full / fast;
        state.counters["full_collectives"] = Lkom_GeneratedCount();
        Prepare_Lkom_Generation();
    }
    prepare_nested(depth, true, din18800);
    double flat = 0;
    for (int64_t i = 0; i < rounds; ++i)
        flat += generate(1);
    state.counters["nested_vs_flat"] = fast / (flat / double(rounds));
    state.counters["flat_collectives"] = Lkom_GeneratedCount();
    Prepare_Lkom_Generation();
    Nchw_ResetModel();
}

void nested(benchmark::State& state) { run_nested(state, false, 6); }
void nested_din18800(benchmark::State& state) { run_nested(state, true, 6); }

} // namespace

BENCHMARK(din18800)
    ->ArgNames({"tied_load_cases"})
    ->DenseRange(8, 28, 4)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(nested)->ArgNames({"levels"})->DenseRange(2, 12, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(nested_din18800)->ArgNames({"levels"})->DenseRange(2, 12, 2)->Unit(benchmark::kMillisecond);

BENCHMARK(tied)->ArgNames({"tied_load_cases"})->Arg(12)->Arg(16)->Arg(24)->Arg(28)->Unit(benchmark::kMillisecond);

BENCHMARK(run)
    ->ArgNames({"load_cases", "per_action", "combination"})
    ->ArgsProduct({{8, 12, 16, 24, 30}, {2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
