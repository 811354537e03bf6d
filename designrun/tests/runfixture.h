// System tables built in memory for the design-run tests: the callbacks that
// hand the table builder the stations, nodes and marks of a system the test
// holds (the user word points to it), and the descriptions of the two
// systems the tests use: one listed point by point, and the ten stations on
// two members of the batch-loop tests.
#pragma once

#include "designrun/pointtables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace runfixture {

// Marks as (value, index) pairs: the detail or export number and the index
// of the station or node it marks.
using MarkList = std::vector<std::pair<int32_t, int32_t>>;

template <class T> struct MemberOwner;
template <class C, class M> struct MemberOwner<M C::*> {
    using type = C;
};

// Mark callback over the list `list` (a pointer to a MarkList member) of the
// system the user word points to.
template <auto list> int32_t mark_cb(int32_t i, void *u, int32_t *value, int32_t *index)
{
    using Owner = typename MemberOwner<decltype(list)>::type;
    const MarkList &l = static_cast<Owner *>(u)->*list;
    *value = l[size_t(i)].first;
    *index = l[size_t(i)].second;
    return 1;
}

// ---- A system listed point by point ---------------------------------------------------
// Each station has its member number and position s (flag 1), each node its
// number and five reals (flag 0).
struct ListedSyst {
    std::vector<int32_t> members;
    std::vector<float> s;
    std::vector<int32_t> nodes;
    std::vector<std::array<float, 5>> node_reals;
    MarkList sdetail, sexport, ndetail, nexport;
};

inline int32_t listed_station(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    const ListedSyst &y = *static_cast<ListedSyst *>(u);
    *number = y.members[size_t(i)];
    *flags = 1;
    reals[0] = y.s[size_t(i)];
    return 1;
}
inline int32_t listed_node(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    const ListedSyst &y = *static_cast<ListedSyst *>(u);
    *number = y.nodes[size_t(i)];
    *flags = 0;
    for (int k = 0; k < 5; ++k)
        reals[k] = y.node_reals[size_t(i)][size_t(k)];
    return 1;
}

// Room for 10 members and 10 nodes, one real and one coordinate a station,
// five reals and two coordinates a node, every mark list at its size.
inline SystDescription describe(ListedSyst &y)
{
    return SystDescription{10,
                           int32_t(y.members.size()),
                           1,
                           1,
                           int32_t(y.sdetail.size()),
                           int32_t(y.sexport.size()),
                           10,
                           int32_t(y.nodes.size()),
                           5,
                           2,
                           int32_t(y.ndetail.size()),
                           int32_t(y.nexport.size()),
                           listed_station,
                           mark_cb<&ListedSyst::sdetail>,
                           mark_cb<&ListedSyst::sexport>,
                           listed_node,
                           mark_cb<&ListedSyst::ndetail>,
                           mark_cb<&ListedSyst::nexport>,
                           &y};
}

// ---- Ten stations on two members ------------------------------------------------------
// Stations 0 to 5 on member 1 and 6 to 9 on member 2 at s = index; nodes
// numbered 100 + index.
struct TwoMemberSyst {
    // Station flags: 1 at every station, or 0 at the members' ends (stations
    // 0, 5, 6, 9), where the stored member number is then negative.
    bool ends_negative = false;
    // Node reals: all 0, or k + i for real k of node i.
    bool graded_node_reals = false;
    MarkList sdetail, sexport, ndetail, nexport;
};

inline int32_t two_member_station(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    const TwoMemberSyst &y = *static_cast<TwoMemberSyst *>(u);
    *number = i < 6 ? 1 : 2;
    *flags = y.ends_negative && (i == 0 || i == 5 || i == 6 || i == 9) ? 0 : 1;
    reals[0] = float(i);
    return 1;
}
inline int32_t two_member_node(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    const TwoMemberSyst &y = *static_cast<TwoMemberSyst *>(u);
    *number = 100 + i;
    *flags = 0;
    for (int k = 0; k < 5; ++k)
        reals[k] = y.graded_node_reals ? float(k + i) : 0.0f;
    return 1;
}

// The first `stations` stations (at most 10) and `nodes` nodes: room for 5
// members and 5 nodes, one real and one coordinate a station, five reals and
// two coordinates a node, every mark list at its size.
inline SystDescription describe(TwoMemberSyst &y, int32_t stations, int32_t nodes)
{
    return SystDescription{5,
                           stations,
                           1,
                           1,
                           int32_t(y.sdetail.size()),
                           int32_t(y.sexport.size()),
                           5,
                           nodes,
                           5,
                           2,
                           int32_t(y.ndetail.size()),
                           int32_t(y.nexport.size()),
                           two_member_station,
                           mark_cb<&TwoMemberSyst::sdetail>,
                           mark_cb<&TwoMemberSyst::sexport>,
                           two_member_node,
                           mark_cb<&TwoMemberSyst::ndetail>,
                           mark_cb<&TwoMemberSyst::nexport>,
                           &y};
}

}   // namespace runfixture
