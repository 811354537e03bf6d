// Lines at every node of the thin-walled model, for the walks of the
// topology and of the part tree: one table built in a single pass.
#pragma once

#include "steel/dwqb.h"

#include "base/memhelp.h"

#include <cstring>

namespace dwqb_detail {

// Lines of every node in list order (a line from a node to itself once):
// offsets per node index (node mark) into one array.
struct Incidence {
    int n_nodes = 0;
    int* start = nullptr;     // n_nodes + 1 offsets
    DwqbLine** lines = nullptr;
    DwqbLine** stack = nullptr;   // work list of the part walk, one slot per line

    ~Incidence()
    {
        Mem_Free("dwqb", __LINE__, "null", start);
        Mem_Free("dwqb", __LINE__, "null", lines);
        Mem_Free("dwqb", __LINE__, "null", stack);
    }
    // Numbers the nodes through their mark; false when memory fails.
    bool build(DwqbModel& m)
    {
        n_nodes = 0;
        for (DwqbNode* n = m.first_node; n; n = n->next)
            n->mark = n_nodes++;
        int ends = 0;
        for (const DwqbLine* l = m.first_line; l; l = l->next)
            ends += 2;
        start = static_cast<int*>(Mem_Calloc("dwqb", __LINE__, "null", n_nodes + 1, int(sizeof(int))));
        lines = static_cast<DwqbLine**>(Mem_Calloc("dwqb", __LINE__, "null", ends + 1, int(sizeof(DwqbLine*))));
        stack = static_cast<DwqbLine**>(Mem_Calloc("dwqb", __LINE__, "null", ends / 2 + 1, int(sizeof(DwqbLine*))));
        if (!start || !lines || !stack)
            return false;
        auto each_end = [&](auto f) {
            for (DwqbLine* l = m.first_line; l; l = l->next) {
                if (l->start_node)
                    f(l->start_node->mark, l);
                if (l->end_node && l->end_node != l->start_node)
                    f(l->end_node->mark, l);
            }
        };
        each_end([&](int i, DwqbLine*) { ++start[i + 1]; });
        for (int i = 0; i < n_nodes; ++i)
            start[i + 1] += start[i];
        int* fill = static_cast<int*>(Mem_Calloc("dwqb", __LINE__, "null", n_nodes + 1, int(sizeof(int))));
        if (!fill)
            return false;
        std::memcpy(fill, start, sizeof(int) * size_t(n_nodes + 1));
        each_end([&](int i, DwqbLine* l) { lines[fill[i]++] = l; });
        Mem_Free("dwqb", __LINE__, "null", fill);
        return true;
    }
    int count(const DwqbNode* n) const { return start[n->mark + 1] - start[n->mark]; }
    DwqbLine** of(const DwqbNode* n) const { return lines + start[n->mark]; }
};

} // namespace dwqb_detail
