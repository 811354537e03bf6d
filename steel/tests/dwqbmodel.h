// Small models for the thin-walled tests: nodes {number, y, z} and straight
// lines {number, start, end} of thickness 1, and a fixture on a fresh model.
#pragma once

#include "steel/dwqb.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

inline std::vector<DwqbLine*> build_dwqb_model(const std::vector<std::tuple<int, double, double>>& nodes,
                                               const std::vector<std::tuple<int, int, int>>& lines)
{
    for (auto [n, y, z] : nodes)
        Add_DWQB_Node(n, y, z);
    std::vector<DwqbLine*> out;
    for (auto [n, s, e] : lines)
        out.push_back(Add_DWQB_Line_Const(n, s, e, 1.0));
    return out;
}

class DwqbModelTest : public ::testing::Test {
protected:
    DwqbModel& m = Get_DWQB_Model();
    void SetUp() override { Init_DWQB_Section_Record(); }
    void TearDown() override { Reset_DWQB_Model(); }

    static std::vector<DwqbLine*> build(const std::vector<std::tuple<int, double, double>>& nodes,
                                        const std::vector<std::tuple<int, int, int>>& lines)
    {
        return build_dwqb_model(nodes, lines);
    }
};
