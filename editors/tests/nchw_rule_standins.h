// Stand-ins of the rule module's factor text of a generation rule (the
// counts line "load-case rows, action rows, definition, selector,
// imperfection rows", then the action, load-case and imperfection rows), for
// the block tests until the module that owns the text is wired in.
#pragma once

#include "editors/nchw_model.h"

#include <cstdio>

inline int standin_write_factors(FILE* f, const GenRuleEntry* r)
{
    std::fprintf(f, "%d %d %d %d %d\n", static_cast<int>(r->case_factors.size()),
                 static_cast<int>(r->action_factors.size()), r->factor_definition, r->factor_selector,
                 static_cast<int>(r->imperfection_factors.size()));
    for (const auto* rows : {&r->action_factors, &r->case_factors, &r->imperfection_factors})
        for (const GenRuleFactorRow& w : *rows)
            std::fprintf(f, " %d %d %f %f %f %f\n", w.number, w.defined, w.f[0], w.f[1], w.f[2], w.f[3]);
    return 1;
}

inline int standin_read_factors(FILE* f, GenRuleEntry* r)
{
    int n[5];
    for (int& x : n)
        if (std::fscanf(f, "%d", &x) != 1 || x < 0 || x > 100000)
            return 0;
    r->factor_definition = n[2];
    r->factor_selector = n[3];
    r->action_factors.resize(static_cast<size_t>(n[1]));
    r->case_factors.resize(static_cast<size_t>(n[0]));
    r->imperfection_factors.resize(static_cast<size_t>(n[4]));
    for (auto* rows : {&r->action_factors, &r->case_factors, &r->imperfection_factors})
        for (GenRuleFactorRow& w : *rows)
            if (std::fscanf(f, "%d%d%lf%lf%lf%lf", &w.number, &w.defined, &w.f[0], &w.f[1], &w.f[2], &w.f[3]) != 6)
                return 0;
    return 1;
}
