// Tests of the kept results of the strain-state searches: a repeated call
// answers bit for bit what the search gives without searching again, and a
// context or layer changed in place (same pointers) is searched anew.  The
// section is the default rectangle (b 1.0, h 0.20) with two layers.
#include "material/solvedstates.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "material/failstate.h"
#include "material/strainstate.h"
#include "material/stripforce.h"

namespace {

struct Answer {
    int status;
    double v[3];
};

bool same(const Answer& a, const Answer& b)
{
    return a.status == b.status && std::memcmp(a.v, b.v, sizeof a.v) == 0;
}

struct Case {
    double N, M;
    int count;
};
const Case kCases[] = {{0.0, 100.0, 2}, {0.0, 50.0, 1}, {-300.0, 20.0, 2}, {0.0, 120.0, 1}, {-4000.0, 0.0, 0},
                       {500.0, 10.0, 2}};

struct Fixture {
    SectionContext c{};
    double areas[2] = {1.633333e-3, 0.8e-3}, depths[2] = {0.16, 0.04};
    Fixture() { Init_Querschnitt_Context(&c); }
};

// The two searches with their kept results, and their answer from scratch.
Answer strain_state(Fixture& f, const Case& k, bool kept)
{
    Answer a{-9, {-9.0, -9.0, 0.0}};
    a.status = kept ? Calc_Dehnungszustand(&f.c, f.areas, f.depths, k.count, k.N, k.M, 0, &a.v[0], &a.v[1])
                    : Calc_Dehnungszustand_Loeser(Powell_Solve_Differences, &f.c, f.areas, f.depths, k.count, k.N,
                                                  k.M, 0, &a.v[0], &a.v[1]);
    return a;
}

// From scratch: the kept results set aside, forgotten, and put back.
Answer failure_state(Fixture& f, const Case& k, bool kept)
{
    std::unique_ptr<SolvedStates> saved;
    if (!kept) {
        saved = std::make_unique<SolvedStates>(Solved_Failure_States());
        Reset_Solved_States();
    }
    Answer a{-9, {-9.0, -9.0, -9.0}};
    a.status = Iterate_Dehnungszustand(&f.c, f.areas, f.depths, k.count, k.N, k.M, 0, &a.v[0], &a.v[1], &a.v[2]);
    if (saved) Solved_Failure_States() = *saved;
    return a;
}

using Search = Answer (*)(Fixture&, const Case&, bool);

// The search of k with its kept results against the search from scratch;
// repeat: no resultant evaluated.
void check(Search search, Fixture& f, const Case& k, bool repeat)
{
    SCOPED_TRACE(testing::Message() << k.N << " " << k.M << " " << k.count << (repeat ? " repeat" : " first"));
    Answer ref = search(f, k, false);
    const long long before = Strip_Resultant_Evaluations();
    Answer a = search(f, k, true);
    const long long used = Strip_Resultant_Evaluations() - before;
    EXPECT_TRUE(same(a, ref)) << a.v[0] << " " << ref.v[0];
    if (repeat) EXPECT_EQ(used, 0);
    else EXPECT_GT(used, 0);
}

}  // namespace

TEST(SolvedStates, RepeatsAnswerTheSearchBitForBit)
{
    for (Search search : {strain_state, failure_state}) {
        Reset_Solved_States();
        Fixture f;
        for (const Case& k : kCases) {
            check(search, f, k, false);
            check(search, f, k, true);
        }
        for (const Case& k : kCases) check(search, f, k, true);  // all kept
        f.c.concreteLaw.strength = 20000.0;  // the context changed in place
        check(search, f, kCases[0], false);
        check(search, f, kCases[0], true);
        f.areas[1] = 0.6e-3;  // a layer changed in place
        check(search, f, kCases[0], false);
        check(search, f, Case{-0.0, 100.0, 2}, false);  // -0 is another argument than 0
        // NaN and infinite forces are kept by their bits like any other.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (double N : {nan, -nan, HUGE_VAL}) {
            check(search, f, Case{N, 100.0, 2}, false);
            check(search, f, Case{N, 100.0, 2}, true);
        }
        check(search, f, Case{0.0, 100.0, -1}, false);  // no layers: count 0
        check(search, f, Case{0.0, 100.0, 0}, true);
    }
}

// More contexts than kept: the oldest goes, with its calls; the others stay.
TEST(SolvedStates, ContextsBeyondTheKeptOnesAreSearchedAnew)
{
    Reset_Solved_States();
    Fixture f[SOLVED_CONTEXTS + 1];
    for (int i = 0; i <= SOLVED_CONTEXTS; ++i) f[i].c.height = 0.2 + 0.01 * i;
    for (int i = 0; i < SOLVED_CONTEXTS; ++i) check(strain_state, f[i], kCases[0], false);
    for (int i = 0; i < SOLVED_CONTEXTS; ++i) check(strain_state, f[i], kCases[0], true);
    check(strain_state, f[SOLVED_CONTEXTS], kCases[0], false);
    check(strain_state, f[0], kCases[0], false);
    check(strain_state, f[SOLVED_CONTEXTS], kCases[0], true);
}

// A check of a point runs through hundreds of states before it repeats one:
// every kept call answers until SOLVED_ENTRIES newer ones have come; then the
// oldest goes first, and the calls beside it in the table stay right.
TEST(SolvedStates, CallsStayKeptUntilTheTableIsFull)
{
    Reset_Solved_States();
    Fixture f;
    auto nth = [](int i) { return Case{-2.0 * i, 40.0 + 0.01 * i, 2}; };
    for (int i = 0; i < SOLVED_ENTRIES; ++i) {
        double top, bottom;
        const Case k = nth(i);
        Calc_Dehnungszustand(&f.c, f.areas, f.depths, k.count, k.N, k.M, 0, &top, &bottom);
    }
    for (int i = 0; i < SOLVED_ENTRIES; i += 97) check(strain_state, f, nth(i), true);
    check(strain_state, f, nth(SOLVED_ENTRIES), false);  // takes the place of call 0
    check(strain_state, f, nth(1), true);
    check(strain_state, f, nth(0), false);  // takes the place of call 1
    check(strain_state, f, nth(1), false);  // takes the place of call 2
    check(strain_state, f, nth(2), false);  // takes the place of call 3
    for (int i = 4; i <= SOLVED_ENTRIES; i += 61) check(strain_state, f, nth(i), true);
    for (int i = 0; i < 3; ++i) check(strain_state, f, nth(i), true);
}
