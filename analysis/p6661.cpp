// P6661: node renumbering by Cuthill-McKee trials with the profile or band
// criterion.
#include "analysis/p6661.h"

#include "analysis/fortio.h"
#include "analysis/sighnd.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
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
    //    ascending degree, the nodes without neighbours behind them. The
    //    selection (the first of the smallest degree among the later
    //    positions swapped in; a node without neighbours exchanged with the
    //    last position not yet so filled) is followed exactly, but the
    //    smallest (degree, position) is taken from an ordered set, so the
    //    reordering costs n log n instead of n^2.
    std::set<std::pair<int32_t, int64_t>> later;   // (degree, position) of the nodes with neighbours
    for (int64_t r = 0; r < nn; ++r)
        if (T.at(r, 0) > 0)
            later.insert({T.at(r, 0), r});
    int64_t last = nn - 1, pos = 0;
    while (pos <= last) {
        if (T.at(pos, 0) == 0) {
            // The node from the last position moves to pos.
            if (T.at(last, 0) > 0 && last != pos) {
                later.erase({T.at(last, 0), last});
                later.insert({T.at(last, 0), pos});
            }
            T.swap_rows(pos, last);
            --last;
            continue;
        }
        const auto smallest = *later.begin();
        const int64_t m = smallest.second;
        later.erase(later.begin());
        if (m != pos) {
            // The node at pos moves to m.
            later.erase({T.at(pos, 0), pos});
            later.insert({T.at(pos, 0), m});
        }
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
    //    Whether the nodes with neighbours form one connected structure does
    //    not depend on the start: when they do not, the first trial stops the
    //    search before anything is measured, so no trial is made.
    std::vector<int64_t> num((size_t)nn, -1), queue;
    queue.reserve((size_t)nn);
    // A breadth-first numbering from start; with dist also each node's
    // distance from start.
    auto number_from = [&](int64_t start, std::vector<int64_t> *dist = nullptr) {
        queue.clear();
        num[(size_t)start] = 0;
        queue.push_back(start);
        if (dist)
            (*dist)[(size_t)start] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int64_t node = queue[head];
            for (int64_t k = first[(size_t)node]; k < first[(size_t)node + 1]; ++k) {
                const int32_t nb = adj[(size_t)k];
                if (num[(size_t)nb] < 0) {
                    num[(size_t)nb] = (int64_t)queue.size();
                    queue.push_back(nb);
                    if (dist)
                        (*dist)[(size_t)nb] = (*dist)[(size_t)node] + 1;
                }
            }
        }
    };
    auto forget = [&]() {
        for (const int64_t node : queue)
            num[(size_t)node] = -1;
        queue.clear();
    };
    bool connected = false;
    if (nprime > 0) {
        number_from(T.at(0, own));
        connected = (int64_t)queue.size() >= nprime;
        forget();
    }
    // A trial that cannot beat the best numbering is abandoned as soon as
    // that is certain (only when nothing is printed, since the table shows
    // every trial's measures). Lower bounds of the final measures while the
    // numbering grows: every node numbered after the start has h >= 2 (its
    // smallest neighbour, the one that numbered it, stands before it); in a
    // tree a node of d >= 2 neighbours numbers at least d - 1 of them, all
    // after it, so g >= d (the start numbers all d); otherwise g >= 1.
    int64_t edges2 = 0;
    for (int64_t node = 0; node < nn; ++node)
        edges2 += first[(size_t)node + 1] - first[(size_t)node];
    const bool tree = edges2 / 2 == nprime - 1;
    auto g_bound = [&](int64_t node) -> int64_t {
        const int64_t d = first[(size_t)node + 1] - first[(size_t)node];
        return tree && d >= 2 ? d : 1;
    };
    int64_t g_bound_all = 0;
    for (int64_t node = 0; node < nn; ++node)
        if (first[(size_t)node + 1] > first[(size_t)node])
            g_bound_all += g_bound(node);
    const bool prune = print <= 0;

    // In a tree, nodes on one level below a branching node z (in different
    // subtrees of z) are numbered one after another: for two subtrees of
    // heights a and b, min(a, b) + 1 levels hold a node of each, and each such
    // pair puts one node between the later node and its parent (h one more
    // than 2). The subtrees keep the order of z's neighbour list on every
    // level. Where a node of the earlier subtree (height a) has children and
    // the later one (height b) has a node on its level, that node stands
    // between the earlier node and its last child (min(a, b + 1) levels);
    // where the later subtree's node has children and the earlier one has a
    // node on the next level, that node stands before the later node's last
    // child (min(a, b) levels): g one more for each, besides the node's own
    // children. The subtrees of z are those away from the neighbour that
    // numbers z, which depends on the start: the smallest value over the
    // neighbours serves.
    std::vector<int64_t> pairs_h, pairs_g;
    int64_t pairs_h_all = 0, pairs_g_all = 0;
    if (prune && tree && connected) {
        pairs_h.assign((size_t)nn, 0);
        pairs_g.assign((size_t)nn, 0);
        // Heights of the subtrees seen along each edge, by rerooting: down[v]
        // away from v's parent in a tree rooted at r0, up[v] from v towards
        // its parent.
        const int64_t r0 = T.at(0, own);
        std::vector<int64_t> parent((size_t)nn, -1), order, down((size_t)nn, 0), up((size_t)nn, 0);
        order.reserve((size_t)nprime);
        parent[(size_t)r0] = r0;
        order.push_back(r0);
        for (size_t i = 0; i < order.size(); ++i) {
            const int64_t v = order[i];
            for (int64_t e = first[(size_t)v]; e < first[(size_t)v + 1]; ++e) {
                const int64_t c = adj[(size_t)e];
                if (parent[(size_t)c] < 0) {
                    parent[(size_t)c] = v;
                    order.push_back(c);
                }
            }
        }
        for (size_t i = order.size(); i-- > 1;) {
            const int64_t v = order[i], p = parent[(size_t)v];
            down[(size_t)p] = std::max(down[(size_t)p], down[(size_t)v] + 1);
        }
        for (const int64_t p : order) {
            // The two largest heights of p's children (plus one), for the
            // height of p seen from each child.
            int64_t best1 = -1, best2 = -1, who = -1;
            for (int64_t e = first[(size_t)p]; e < first[(size_t)p + 1]; ++e) {
                const int64_t c = adj[(size_t)e];
                if (c == p || parent[(size_t)c] != p || c == r0) continue;
                const int64_t hc = down[(size_t)c] + 1;
                if (hc > best1) { best2 = best1; best1 = hc; who = c; }
                else if (hc > best2) best2 = hc;
            }
            for (int64_t e = first[(size_t)p]; e < first[(size_t)p + 1]; ++e) {
                const int64_t c = adj[(size_t)e];
                if (c == p || parent[(size_t)c] != p || c == r0) continue;
                int64_t h = p != r0 ? up[(size_t)p] + 1 : 0;
                h = std::max(h, c == who ? best2 : best1);
                up[(size_t)c] = std::max<int64_t>(h, 0);
            }
        }
        std::vector<int64_t> hs;
        for (const int64_t z : order) {
            hs.clear();
            for (int64_t e = first[(size_t)z]; e < first[(size_t)z + 1]; ++e) {
                const int64_t c = adj[(size_t)e];
                hs.push_back(c == parent[(size_t)z] && z != r0 ? up[(size_t)z] : down[(size_t)c]);
            }
            const size_t k = hs.size();
            if (k < 3 || k > 16) continue;   // two neighbours: at most one subtree below
            int64_t least_h = -1, least_g = -1;
            for (size_t t = 0; t < k; ++t) {   // neighbour t numbers z
                int64_t ph = 0, pg = 0;
                for (size_t i = 0; i < k; ++i)
                    for (size_t j = i + 1; j < k; ++j)
                        if (i != t && j != t) {
                            const int64_t m = std::min(hs[i], hs[j]);
                            ph += 2 * m + 1;
                            pg += 2 * m + (hs[i] > hs[j] ? 1 : 0);
                        }
                least_h = least_h < 0 ? ph : std::min(least_h, ph);
                least_g = least_g < 0 ? pg : std::min(least_g, pg);
            }
            pairs_h[(size_t)z] = least_h;
            pairs_g[(size_t)z] = least_g;
            pairs_h_all += least_h;
            pairs_g_all += least_g;
        }
    }

    // Screening of the starts (tree, profile criterion, silent). Only the
    // final choice matters when nothing is printed: the first start in the
    // node list whose measure min(LAENGE(S), LAENGE(SR)) is the least of all
    // starts (when that beats the input numbering). So a start may be passed
    // over when a lower bound of its measure exceeds the measure of any start
    // already known (upper), or reaches the best value of the trials so far.
    // upper comes from two starts at the ends of a longest path (found by
    // breadth-first sweeps) when every node is tried; the bound of a start s comes from its number of
    // levels, the eccentricity ecc(s), which in a tree is the larger distance
    // to the two ends of a longest path.
    //
    // The bound: with level widths w_L and c_L nodes of level L that number
    // nodes of level L + 1 (the parents), the nodes of level L + 1 stand at
    // least C(w_(L+1), 2) + C(c_L, 2) + w_(L+1) places after their parents in
    // total, and the parents stand at least c_L^2 + w_(L+1) - c_L places
    // before their last child. Summed over the levels:
    //   LAENGE(S)  >= 2 n' - 1 + sum C(w, 2) + sum C(c, 2)
    //   LAENGE(SR) >= 2 n' - 1 + 2 sum C(c, 2)
    // The sums are least when the n' - 1 nodes and the parents spread evenly
    // over the ecc(s) levels; in a tree every node of two or more neighbours
    // is a parent, and the start as well.
    std::vector<int64_t> lower;
    int64_t upper_next = INT64_MAX;   // one more than a measure some start reaches
    if (prune && tree && connected && criterion >= 1 && nprime >= 2 && nstart > 1) {
        std::vector<int64_t> da((size_t)nn, 0), db((size_t)nn, 0);
        auto sweep = [&](int64_t from, std::vector<int64_t> &dist) {
            number_from(from, &dist);
            const int64_t far = queue.back();
            forget();
            return far;
        };
        // p: a farthest node from the node list's first; q: a farthest from
        // p. db: the distances from p, da: those from q.
        const int64_t p = sweep(T.at(0, own), da);
        const int64_t q = sweep(p, db);
        sweep(q, da);
        // The two ends count only when they are among the starts tried.
        for (const int64_t end : {p, q}) {
            if (nstart < nprime)
                break;
            number_from(end);
            const Measure m = measure(num);
            upper_next = std::min(upper_next, std::min(m.prof, m.rprof) + 1);
            forget();
        }
        int64_t inner = 0;
        for (int64_t node = 0; node < nn; ++node)
            if (first[(size_t)node + 1] - first[(size_t)node] >= 2)
                ++inner;
        auto spread = [](int64_t items, int64_t levels) {
            const int64_t q = items / levels, r = items % levels;
            return r * (q + 1) * q / 2 + (levels - r) * q * (q - 1) / 2;
        };
        lower.assign((size_t)nn, 0);
        for (int64_t node = 0; node < nn; ++node) {
            if (first[(size_t)node + 1] == first[(size_t)node])
                continue;
            const int64_t ecc = std::max(da[(size_t)node], db[(size_t)node]);
            const int64_t parents = inner + (first[(size_t)node + 1] - first[(size_t)node] == 1 ? 1 : 0);
            const int64_t c = spread(parents, ecc);
            lower[(size_t)node] = 2 * nprime - 1 + std::min(spread(nprime - 1, ecc) + c, 2 * c);
        }
    }

    const int64_t trials = connected ? std::min<int64_t>(nstart, nprime) : 0;
    for (int64_t k = 0; k < trials; ++k) {
        // A break request ends the run here as at every other poll (also
        // before a start that is passed over: the poll reads a flag).
        SIGPOL();
        const int32_t start = T.at(k, own);
        const int64_t limit = std::min(best_value, upper_next);
        if (!lower.empty() && lower[(size_t)start] >= limit)
            continue;
        // Cuthill-McKee numbering with the running sums of h (at numbering)
        // and g (once a node has numbered its neighbours).
        int64_t hsum = 1, gsum = 0, width = 1, g_left = g_bound_all;
        int64_t ph_left = pairs_h_all, pg_left = pairs_g_all;
        num[(size_t)start] = 0;
        queue.push_back(start);
        bool abandoned = false;
        for (size_t head = 0; head < queue.size() && !abandoned; ++head) {
            const int64_t node = queue[head];
            const int64_t nv = (int64_t)head;
            int64_t g = 1;
            for (int64_t e = first[(size_t)node]; e < first[(size_t)node + 1]; ++e) {
                const int32_t nb = adj[(size_t)e];
                if (num[(size_t)nb] < 0) {
                    const int64_t n = (int64_t)queue.size();
                    num[(size_t)nb] = n;
                    queue.push_back(nb);
                    const int64_t h = n - nv + 1;
                    hsum += h;
                    width = std::max(width, h);
                }
                g = std::max(g, num[(size_t)nb] - nv + 1);
            }
            gsum += g;
            g_left -= g_bound(node);
            if (!pairs_h.empty()) {
                ph_left -= pairs_h[(size_t)node];
                pg_left -= pairs_g[(size_t)node];
            }
            if (prune) {
                const int64_t unnumbered = nprime - (int64_t)queue.size();
                if (criterion < 1)
                    abandoned = width >= best_width;
                else
                    abandoned = hsum + 2 * unnumbered + ph_left >= limit && gsum + g_left + pg_left >= limit;
            }
        }
        if (abandoned) {
            forget();
            continue;
        }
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
        forget();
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
