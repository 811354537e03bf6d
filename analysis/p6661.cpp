// P6661: node renumbering by Cuthill-McKee trials with the profile or band
// criterion.
#include "analysis/p6661.h"

#include "analysis/fortio.h"
#include "analysis/sighnd.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Measure {
    int64_t width = 0;   // BREITE
    int64_t band = 0;    // LAENGE(B)
    int64_t prof = 0;    // LAENGE(S)
    int64_t rprof = 0;   // LAENGE(SR)
};

class Table {
public:
    Table(int32_t *t, int64_t nn, int32_t cols) : t_(t), nn_(nn), cols_(cols) {}
    int32_t &at(int64_t row, int32_t col) { return t_[(int64_t)col * nn_ + row]; }
    void swap_rows(int64_t a, int64_t b)
    {
        if (a == b)
            return;
        for (int32_t c = 0; c < cols_; ++c)
            std::swap(at(a, c), at(b, c));
    }

private:
    int32_t *t_;
    int64_t nn_;
    int32_t cols_;
};

void print_trial(int32_t k, int32_t start, const Measure &m, bool opt)
{
    if (k >= 0)
        fio::write(6, "(' istart...',I6)", {k});
    fio::Writer(6, "(1X,I6,I7,2I10,I11,A)")
        .i(start).i(m.width).i(m.band).i(m.prof).i(m.rprof).a(opt ? "* OPT" : "")
        .done();
}

void print_array(const char *title, const std::vector<int32_t> &a)
{
    fio::write_line(6, title);
    for (size_t i = 0; i < a.size(); i += 10) {
        const int n = (int)std::min<size_t>(10, a.size() - i);
        fio::Writer(6, "(1X,I5,1H),1X,10I8)").i((long long)i).ints(a.data() + i, n).done();
    }
}

} // namespace

void P6661(int32_t *table, const int32_t &maxdeg, const int32_t &NN, const int32_t &nstart,
           const int32_t &criterion, const int32_t &print)
{
    if (NN < 1)
        return;
    const int64_t nn = NN;
    const int32_t md = maxdeg < 0 ? 0 : maxdeg;
    const int32_t own = md + 1; // column of the node's own number
    Table T(table, nn, md + 2);

    // 1. Neighbour lists in ascending degree of the neighbours (selection:
    //    only a strictly smaller degree moves a neighbour forward); free slots
    //    -1; the own number into the further column.
    for (int64_t i = 0; i < nn; ++i) {
        const int32_t d = std::min(T.at(i, 0), md);
        for (int32_t p = 1; p <= d; ++p) {
            int32_t m = p;
            for (int32_t q = p + 1; q <= d; ++q)
                if (T.at(T.at(i, q), 0) < T.at(T.at(i, m), 0))
                    m = q;
            if (m != p)
                std::swap(T.at(i, p), T.at(i, m));
        }
        for (int32_t p = d + 1; p <= md; ++p)
            T.at(i, p) = -1;
        T.at(i, own) = (int32_t)i;
    }

    // 2. Node list: rows reordered so that the nodes with neighbours stand in
    //    ascending degree, the nodes without neighbours behind them.
    int64_t last = nn - 1, pos = 0;
    while (pos <= last) {
        if (T.at(pos, 0) == 0) {
            T.swap_rows(pos, last);
            --last;
            continue;
        }
        int64_t m = pos;
        for (int64_t j = pos + 1; j <= last; ++j)
            if (T.at(j, 0) > 0 && T.at(j, 0) < T.at(m, 0))
                m = j;
        T.swap_rows(pos, m);
        ++pos;
    }
    const int64_t nprime = pos;
    std::vector<int64_t> row_of((size_t)nn);
    for (int64_t r = 0; r < nn; ++r)
        row_of[(size_t)T.at(r, own)] = r;
    // The sorted neighbour lists once more by node, one after another, for
    // the trials (the table's rows lie apart by the leading dimension).
    std::vector<int64_t> first((size_t)nn + 1, 0);
    std::vector<int32_t> adj;
    for (int64_t node = 0; node < nn; ++node) {
        const int64_t r = row_of[(size_t)node];
        const int32_t d = std::min(T.at(r, 0), md);
        for (int32_t p = 1; p <= d; ++p)
            adj.push_back(T.at(r, p));
        first[(size_t)node + 1] = (int64_t)adj.size();
    }

    // 3. Connection table print.
    if (print > 1) {
        fio::write(6, "(/' VERBINDUNGSTABELLE P6661 (ALT)'/1X,I6,' NULLKNOTEN')", {(long long)(nn - nprime)});
        fio::write_line(6, " KNOTEN  GRAD  NACHBARKNOTENLISTE");
        for (int64_t node = 0; node < nn; ++node) {
            const int64_t r = row_of[(size_t)node];
            const int32_t d = std::min(T.at(r, 0), md);
            std::vector<int32_t> nb;
            for (int32_t p = 1; p <= d; ++p)
                nb.push_back(T.at(r, p));
            fio::Writer(6, "(1X,I6,1X,I5,2X,10I7/(15X,10I7))").i(node).i(d).ints(nb.data(), (int)nb.size()).done();
        }
        if (print == 2) {
            fio::write_line(6, " OPTIMIERUNG");
            fio::write_line(6, "  START BREITE LAENGE(B) LAENGE(S) LAENGE(SR)");
        }
    }

    // 4. Measures of a numbering num (by node) over the nodes with neighbours.
    auto measure = [&](const std::vector<int64_t> &num) {
        Measure m;
        for (int64_t node = 0; node < nn; ++node) {
            const int64_t b = first[(size_t)node], e = first[(size_t)node + 1];
            if (b == e)
                continue; // only the nodes with neighbours are measured
            const int64_t nv = num[(size_t)node];
            int64_t h = 1, g = 1;
            for (int64_t k = b; k < e; ++k) {
                const int64_t nb = num[(size_t)adj[(size_t)k]];
                h = std::max(h, nv - nb + 1);
                g = std::max(g, nb - nv + 1);
            }
            m.width = std::max(m.width, h);
            m.prof += h;
            m.rprof += g;
        }
        m.band = nprime * m.width - m.width * (m.width - 1) / 2;
        return m;
    };

    // 5. Reference: the input numbering.
    std::vector<int64_t> best((size_t)nn);
    for (int64_t i = 0; i < nn; ++i)
        best[(size_t)i] = i;
    bool input_best = true;
    const Measure ref = measure(best);
    int64_t best_value = criterion >= 1 ? ref.prof : ref.band;
    int64_t best_width = ref.width;
    if (print > 0)
        print_trial(-1, -1, ref, false);

    // 6. Cuthill-McKee trials from the nodes in the order of the node list.
    std::vector<int64_t> num((size_t)nn), queue;
    queue.reserve((size_t)nn);
    const int64_t trials = nprime > 0 ? std::min<int64_t>(nstart, nn) : 0;
    for (int64_t k = 0; k < trials; ++k) {
        SIGPOL(); // a break request ends a long renumbering between two trials
        const int32_t start = T.at(k, own);
        std::fill(num.begin(), num.end(), -1);
        queue.clear();
        num[(size_t)start] = 0;
        queue.push_back(start);
        int64_t count = 1;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int64_t node = queue[head];
            for (int64_t k = first[(size_t)node]; k < first[(size_t)node + 1]; ++k) {
                const int32_t nb = adj[(size_t)k];
                if (num[(size_t)nb] < 0) {
                    num[(size_t)nb] = count++;
                    queue.push_back(nb);
                }
            }
        }
        if (count < nprime)
            break; // not connected: the best numbering so far stands
        const Measure m = measure(num);
        bool taken = false;
        if (criterion < 1) {
            if (m.width < best_width) {
                best = num;
                best_width = m.width;
                best_value = m.band;
                taken = true;
            }
        } else if (m.rprof < m.prof) {
            if (m.rprof < best_value) {
                for (int64_t i = 0; i < nn; ++i)
                    if (num[(size_t)i] >= 0)
                        best[(size_t)i] = nprime - 1 - num[(size_t)i];
                best_value = m.rprof;
                best_width = m.width;
                taken = true;
            }
        } else if (m.prof < best_value) {
            best = num;
            best_value = m.prof;
            best_width = m.width;
            taken = true;
        }
        if (taken)
            input_best = false;
        if (print > 0)
            print_trial((int32_t)k, start, m, taken);
    }

    // 7. Result arrays over the start of the table.
    std::vector<int32_t> newnum((size_t)nn), oldnum((size_t)nn);
    if (input_best) {
        for (int64_t i = 0; i < nn; ++i)
            newnum[(size_t)i] = (int32_t)i;
    } else {
        for (int64_t r = 0; r < nprime; ++r) {
            const int32_t node = T.at(r, own);
            newnum[(size_t)node] = (int32_t)best[(size_t)node];
        }
        for (int64_t r = nprime; r < nn; ++r)
            newnum[(size_t)T.at(r, own)] = (int32_t)r;
    }
    for (int64_t i = 0; i < nn; ++i)
        oldnum[(size_t)newnum[(size_t)i]] = (int32_t)i;
    for (int64_t i = 0; i < nn; ++i) {
        table[i] = newnum[(size_t)i];
        table[nn + i] = oldnum[(size_t)i];
    }
    if (print != 0) {
        print_array(" NEUE KNOTENNUMMERN IN ALTER REIHENFOLGE", newnum);
        print_array(" ALTE KNOTENNUMMERN IN NEUER REIHENFOLGE", oldnum);
    }
}
