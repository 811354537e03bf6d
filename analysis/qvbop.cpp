// QVBOP: topology of the meridian. Reads the nodes of block "KOOR" and the
// shells of block "SYST", generates the elements of every shell (the same
// generation as the system input), keeps the external numbers of all nodes
// and renumbers the nodes for a small profile of the stiffness matrix.
//
// Integer tables from GLOBAL-PARAMETER word 37 (T): the external node numbers
// at T + p; the connection table of the renumbering from T + nodes (its
// result, new numbers and their inverse, stays there); the element table
// (start and end position of every element) behind the room of the
// connection table, at T + (shells + 3) x node estimate or further when the
// largest possible degree needs more room. Every end is checked against the
// capacity of the work array (J0050, error 9996).
#include "analysis/qvbop.h"

#include "analysis/druri.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/p6660.h"
#include "analysis/p6661.h"
#include "analysis/qviknr.h"
#include "analysis/qvdst.h"

#include <algorithm>
#include <vector>

namespace {

// Capacity check of an integer area [start, start + n).
void check_ints(int64_t start, int64_t n)
{
    int32_t s = (int32_t)std::min<int64_t>(start, INT32_MAX);
    int32_t len = (int32_t)std::min<int64_t>(n, INT32_MAX);
    int32_t kind = 3;
    J0050(s, len, kind);
}

} // namespace

void QVBOP()
{
    const int32_t T = GLOB(37);
    const int32_t estimate = FELD(41);
    const int32_t shells = GLOB(16);
    const int32_t allg = GLOB(17);
    // The external numbers of all nodes (up to the estimate) below the room of
    // the renumbering.
    check_ints(T, std::max(estimate, 1));

    // 1. Nodes of "KOOR" (clearing the node table first).
    for (int64_t w = 0; w < 3 * (int64_t)estimate; ++w)
        WA_R(FELD(30) + (int32_t)w) = 0.0;
    const int32_t highest = SYS_Read_Koor(true);
    // 2. Generated nodes are numbered after the highest "KOOR" number.
    int32_t nodes = allg;
    const int32_t offset = highest - allg;
    if (Core().debug[3] != 0) {
        int32_t rows = 3, cols = allg, kind = 1;
        DRURI("KOOR", FELD(30), rows, cols, kind);
    }

    // 3.-5. Shells and their elements.
    int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, mandatory = 1;
    IPRET(unit, unit2, result, mandatory, "SYST", 4);
    std::vector<int32_t> elements; // start and end position of every element
    ShellInput in;
    std::vector<GeneratedElement> gen;
    for (int32_t s = 1; s <= shells; ++s) {
        if (!SYS_Read_Shell(in))
            SYS_Count_Error("SYST", s - 1, shells, "Schalen");
        const int32_t a = QVIKNR(in.start);
        const int32_t b = QVIKNR(in.end);
        ShellChord ch;
        SYS_Chord(a, b, ch);
        const bool ends = SYS_Generate(ch, in.lines, nodes, estimate, offset, gen);
        for (const GeneratedElement &el : gen) {
            elements.push_back(el.pa);
            elements.push_back(el.pb);
        }
        if (!ends)
            SYS_Warn_1503(s, b);
    }

    // 6. Counts.
    FELD(41) = nodes;
    GLOB(3) = 3 * nodes;
    GLOB(38) = T + nodes;

    // 7. Connection table and renumbering. The largest degree a node can get
    //    is the number of element ends at it; the table needs that many
    //    neighbour columns, the degree column and the column P6661 adds.
    const int32_t nel = (int32_t)(elements.size() / 2);
    std::vector<int32_t> ends_at((size_t)std::max(nodes, 1), 0);
    for (int32_t p : elements)
        ++ends_at[(size_t)p];
    const int32_t bound = nodes > 0 ? *std::max_element(ends_at.begin(), ends_at.end()) : 0;
    const int64_t conn = GLOB(38);
    const int64_t conn_len = std::max<int64_t>((int64_t)nodes * (bound + 2), 2 * (int64_t)nodes);
    const int64_t elem = std::max<int64_t>((int64_t)T + (int64_t)(shells + 3) * estimate, conn + conn_len);
    check_ints(conn, conn_len);
    check_ints(elem, std::max<int64_t>(2 * (int64_t)nel, 1));
    for (int32_t i = 0; i < 2 * nel; ++i)
        WA_I((int32_t)elem + i) = elements[(size_t)i];
    if (Core().debug[3] != 0) {
        int32_t one = 1, two = 2, kind0 = 0;
        DRURI("INKN", T, nodes, one, kind0);
        DRURI("IELE", (int32_t)elem, two, nel, kind0);
    }
    if (nodes < 1)
        return;
    int32_t maxdeg = 0;
    const int32_t nen = 2;
    P6660(nodes, WA_IP((int32_t)elem), nel, nen, WA_IP((int32_t)conn), maxdeg);
    if (Core().debug[3] != 0) {
        int32_t cols = maxdeg + 1, kind0 = 0;
        DRURI("KONN", (int32_t)conn, nodes, cols, kind0);
    }
    const int32_t criterion = 1, print = 0;
    P6661(WA_IP((int32_t)conn), maxdeg, nodes, nodes, criterion, print);
    if (Core().debug[3] != 0) {
        int32_t two = 2, kind0 = 0;
        DRURI("KON1", (int32_t)conn, nodes, two, kind0);
    }
}
