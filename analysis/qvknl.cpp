// QVKNL: node loads ("KNOT") and prescribed support displacements ("STUE")
// -> load records.
#include "analysis/qvknl.h"

#include "analysis/blockline.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/qv05.h"
#include "analysis/qvdst.h"
#include "analysis/qviknr.h"
#include "analysis/qvilnr.h"

#include <cmath>

void QVKNL(int32_t &N, int32_t &first, int32_t &count, const char *key)
{
    count = 0;
    int32_t record = first;
    // Declared outside the loop so that a field left out on one line keeps the value the line
    // before gave it.
    int node = 0, lc = 0;
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    const bool loads = key[0] == 'K';
    // The three values a line carries (v4 is read and not used).
    static const char *const kLoadNames[] = {"Knoten", "Lastfall", "Fz", "Fr", "M", "v4"};
    static const char *const kShiftNames[] = {"Knoten", "Lastfall", "dz", "dr", "Verdrehung", "v4"};
    // Bit i marks field i, counted from 0, as optional; 1u << 5 frees only v4, the sixth field.
    BlkFields fields{"iirrrr", loads ? kLoadNames : kShiftNames, 1u << 5};
    while (BLK_List_Line(key, "iirrrr", [&](fio::Reader &r) { r.i(node).i(lc).reals(v, 4); }, &fields) == 0 &&
           node >= 0) {
        static const char *const kLoads[3] = {"Fz", "Fr", "M"}, *const kShifts[3] = {"dz", "dr", "Verdrehung"};
        for (int i = 0; i < 3; ++i)
            BLK_Check_Load_Value(key, loads ? kLoads[i] : kShifts[i], v[i]);
        // Copies go to the look-ups, which take references: node and lc must stay as read for the
        // next line.
        int32_t n = node, l = lc;
        const int32_t p = QVIKNR(n);
        LoadRecord rec;
        rec.I2 = QVILNR(l, key);
        // Circumference of the circle through the node, so X = 5 gives about 31.42; Node_X takes
        // the input position p, while the record stores the renumbered node.
        rec.D1 = 2.0 * M_PI * Node_X(p);
        rec.I1 = Node_New(p);
        rec.I3 = 0;
        for (int i = 0; i < 4; ++i)
            rec.V1[i] = v[i];
        rec.D2 = 0.0;
        const int32_t write = -1;
        LASTIO(record, rec, write);
        QV05_Check_Node_Load(key, p, rec.I2, v);
        // N is only raised: a caller's 3 stays 3 when the highest index here is 2.
        if (rec.I2 > N)
            N = rec.I2;
        ++count;
        ++record;
    }
}
