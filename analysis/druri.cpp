// Work-array block dump DRURI (see druri.h).
#include "analysis/druri.h"

#include "analysis/fortio.h"
#include "analysis/j0050.h"

#include <vector>

namespace {

// Prints a labelled header and then a block of the work array, as integers or reals depending on
// kind. The empty test and the range test both come before the first value is read, so a rejected
// block still leaves its header in the listing.
constexpr int LISTING = 6;

// True when words start .. start + n - 1 of the view lie in the work array
// (the integer view has two words per real word).
bool inside(int64_t start, int64_t n, bool integers)
{
    const WorkArray &w = Work_Array();
    if (!w.base || start < 1) return false;
    const int64_t words = int64_t(w.mem.capacity) * (integers ? 2 : 1);
    // With a capacity of 100 reals the integer view has 200 words: 10 words from 191 end at 200
    // and fit, from 192 they do not.
    return start + n - 1 <= words;
}

} // namespace

void DRURI(const char *label, const int32_t &start, const int32_t &rows, const int32_t &columns,
           const int32_t &kind, int labellen)
{
    fio::Writer(LISTING, "(/1X,A4,' Index',i8,' Zeilen',i8,' Spalten',i8)")
        .a(label ? label : "", label ? (labellen < 4 ? labellen : 4) : 0)
        .i(start)
        .i(rows)
        .i(columns)
        .done();
    if (rows <= 0 || columns <= 0) {
        fio::Writer(LISTING, "(1X,'BLOCK *****  LEER  ********')").done();
        return;
    }
    const bool integers = kind == 0;
    // Widened before multiplying, since 70000 x 70000 would overflow 32 bits.
    const int64_t n = int64_t(rows) * columns;
    if (!inside(start, n, integers)) return;

    if (integers) {
        const int32_t *v = WA_IP(start);
        if (columns == 1) {
            fio::Writer w(LISTING, "(10I10)");
            for (int i = 0; i < rows; ++i) w.i(v[i]);
            w.done();
            return;
        }
        for (int i = 0; i < rows; ++i) {
            fio::Writer w(LISTING, "(10I10)");
            // With 3 rows, i = 1 and j = 2 give offset 2 * 3 + 1 = 7.
            for (int j = 0; j < columns; ++j) w.i(v[int64_t(j) * rows + i]);
            w.done();
        }
        return;
    }
    const double *v = WA_RP(start);
    if (columns == 1) {
        fio::Writer(LISTING, "(1X,6G12.5)").reals(v, rows).done();
        return;
    }
    const char *fmt = columns <= 6 ? "(1X,6G12.5)" : "(1X,12G10.2)";
    std::vector<double> row(static_cast<size_t>(columns));
    for (int i = 0; i < rows; ++i) {
        // A row's values lie rows words apart, so they are gathered into one contiguous run for
        // reals.
        for (int j = 0; j < columns; ++j) row[size_t(j)] = v[int64_t(j) * rows + i];
        fio::Writer(LISTING, fmt).reals(row.data(), columns).done();
    }
}
