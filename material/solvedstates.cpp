// Results of the strain-state searches kept for exact repeats.
#include "material/solvedstates.h"

#include <cstring>

namespace {

// Remembers answers of two kinds of search in two separate fixed-size stores. A lookup first maps
// the section context to a generation number, then walks one hash chain comparing the arguments
// bit for bit. After a miss the caller computes the answer and stores it under the generation the
// lookup returned. Both contexts and entries are replaced in ring order, and the stores are shared
// by all callers without locking.
SolvedStates g_strain{}, g_failure{};

// Comparing bits makes 0.0 and -0.0 differ, while a NaN matches an identical NaN.
bool same_bits(const void* a, const void* b, size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

void reset(SolvedStates& s)
{
    for (uint64_t& g : s.generation) g = 0;
    // Needs the old used count and bucket numbers, so it must run before used is cleared.
    // lastGeneration keeps counting, so numbers are not handed out again.
    for (int i = 0; i < s.used; ++i) s.heads[s.entries[i].bucket] = 0;  // only the chains in use
    s.lastContext = s.nextContext = s.used = s.next = 0;
}

uint64_t bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Chain of a call: its context, forces, law flag and layer areas (the
// depths rarely tell calls apart; the comparison sees them all).
uint32_t bucket_of(uint64_t context, const double* areas, int layers, double N, double M, int lawFlag)
{
    uint64_t h = mix(context, static_cast<uint64_t>(layers) << 8 | static_cast<uint32_t>(lawFlag));
    h = mix(h, bits(N));
    h = mix(h, bits(M));
    for (int k = 0; k < layers; ++k) h = mix(h, bits(areas[k]));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h % SOLVED_BUCKETS);
}

// Takes call i out of its chain (before its place is used again).
void unlink(SolvedStates& s, int i)
{
    // p points at the link that leads to call i, be it the chain head or a predecessor's link, so
    // one assignment removes either.
    int* p = &s.heads[s.entries[i].bucket];
    while (*p != 0 && *p != i + 1) p = &s.entries[*p - 1].link;
    if (*p == i + 1) *p = s.entries[i].link;
}

// The slot of the context, copied into the oldest slot when not kept.
int context_slot(SolvedStates& s, const SectionContext* ctx)
{
    if (s.generation[s.lastContext] != 0 && same_bits(&s.contexts[s.lastContext], ctx, sizeof *ctx))
        return s.lastContext;
    for (int k = 0; k < SOLVED_CONTEXTS; ++k)
        if (k != s.lastContext && s.generation[k] != 0 && same_bits(&s.contexts[k], ctx, sizeof *ctx))
            return s.lastContext = k;
    int k = s.nextContext;
    s.nextContext = (k + 1) % SOLVED_CONTEXTS;
    std::memcpy(&s.contexts[k], ctx, sizeof *ctx);
    // Starting empty, four contexts get generations 1 to 4; a fifth overwrites slot 0 as
    // generation 5, and entries marked 1 no longer match.
    s.generation[k] = ++s.lastGeneration;  // the entries of the context replaced go stale
    return s.lastContext = k;
}

}  // namespace

SolvedStates& Solved_Strain_States() { return g_strain; }
SolvedStates& Solved_Failure_States() { return g_failure; }

void Reset_Solved_States()
{
    reset(g_strain);
    reset(g_failure);
}

int Solved_Layer_Count(const double* areas, const double* depths, int count)
{
    if (!areas || !depths || count < 0) return 0;
    return count > SOLVED_LAYERS ? -1 : count;
}

const SolvedState* Find_Solved_State(SolvedStates& s, const SectionContext* ctx, const double* areas,
                                     const double* depths, int layers, double N, double M, int lawFlag,
                                     uint64_t* context)
{
    uint64_t g = s.generation[context_slot(s, ctx)];
    *context = g;
    size_t bytes = static_cast<size_t>(layers) * sizeof(double);
    // Links hold index + 1, hence the - 1 on access; 0 ends the chain. The pointer returned stays
    // meaningful until its entry is overwritten by a later Keep_Solved_State.
    for (int i = s.heads[bucket_of(g, areas, layers, N, M, lawFlag)]; i != 0; i = s.entries[i - 1].link) {
        const SolvedState& e = s.entries[i - 1];
        if (e.context == g && e.count == layers && e.lawFlag == lawFlag && same_bits(&e.N, &N, sizeof N) &&
            same_bits(&e.M, &M, sizeof M) &&
            (layers == 0 || (same_bits(e.areas, areas, bytes) && same_bits(e.depths, depths, bytes))))
            return &e;
    }
    return nullptr;
}

void Keep_Solved_State(SolvedStates& s, uint64_t context, const double* areas, const double* depths, int layers,
                       double N, double M, int lawFlag, int status, double v0, double v1, double v2)
{
    // Once the store is full, next is the oldest entry. It must leave its chain while its bucket
    // and link are still the old ones.
    if (s.used == SOLVED_ENTRIES) unlink(s, s.next);
    SolvedState& e = s.entries[s.next];
    e.context = context;
    e.count = layers;
    e.lawFlag = lawFlag;
    e.N = N;
    e.M = M;
    // Without layers the arrays may be null, and the lookup skips them as well.
    if (layers > 0) {
        std::memcpy(e.areas, areas, static_cast<size_t>(layers) * sizeof(double));
        std::memcpy(e.depths, depths, static_cast<size_t>(layers) * sizeof(double));
    }
    e.status = status;
    e.values[0] = v0;
    e.values[1] = v1;
    e.values[2] = v2;
    e.bucket = bucket_of(context, areas, layers, N, M, lawFlag);
    // The new call goes to the front of its chain; its link must take the old head before the head
    // changes.
    e.link = s.heads[e.bucket];
    s.heads[e.bucket] = s.next + 1;
    s.next = (s.next + 1) % SOLVED_ENTRIES;
    if (s.used < SOLVED_ENTRIES) ++s.used;
}
