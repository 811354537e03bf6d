// P6660: connection table of the nodes from the element node list.
#include "analysis/p6660.h"

#include "analysis/fehle1.h"

namespace {

// Both callers return straight after this call, so a bad node number never indexes the table.
void out_of_range(int nr, int32_t node, int32_t nn)
{
    int v[3] = {node, nn, node};
    FEHREC_I5_4I10(nr, v, 3);
    int e = nr;
    FEHLE(e);
}

} // namespace

void P6660(const int32_t &NN, const int32_t *list, const int32_t &nel, const int32_t &nen,
           int32_t *table, int32_t &maxdeg)
{
    const int64_t nn = NN;
    // A positive maxdeg keeps the existing degrees, so a further call adds its elements to the
    // same table. Clearing column 0 is enough, since neighbour entries beyond a row's degree are
    // never read.
    if (maxdeg < 1) {
        for (int64_t k = 0; k < nn; ++k)
            table[k] = 0;
        maxdeg = 0;
    }
    for (int32_t e = 0; e < nel; ++e) {
        const int32_t *el = list + (int64_t)e * nen;
        for (int32_t a = 0; a < nen; ++a)
            for (int32_t b = a + 1; b < nen; ++b) {
                const int32_t i = el[a], j = el[b];
                if (i < 0 || i >= NN) {
                    out_of_range(6660, i, NN);
                    return;
                }
                if (j < 0 || j >= NN) {
                    out_of_range(6661, j, NN);
                    return;
                }
                if (i == j)
                    continue; // a node is no neighbour of itself
                const int32_t di = table[i];
                bool known = false;
                // Searching row i alone suffices because each new edge is entered in both rows; a
                // table carried over from an earlier call must be symmetric too.
                for (int32_t k = 1; k <= di && !known; ++k)
                    known = table[(int64_t)k * nn + i] == j;
                if (known)
                    continue;
                // Column di + 1 is the first free one: with nn = 5, i = 2, di = 1, j goes to
                // table[12].
                table[(int64_t)(di + 1) * nn + i] = j;
                table[i] = di + 1;
                const int32_t dj = table[j];
                table[(int64_t)(dj + 1) * nn + j] = i;
                table[j] = dj + 1;
                if (table[i] > maxdeg)
                    maxdeg = table[i];
                if (table[j] > maxdeg)
                    maxdeg = table[j];
            }
    }
}
