// Fixtures of the engine tests: a small action model whose load cases carry
// fixed values at every point (the G/A/B model of the hand calculations), a
// check-type record with its layout, descriptor and hooks, and a check whose
// check data points at that record.  Load-case values live in a map from the
// load-case number to the rows of all points.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "design/checktype.h"
#include "design/combine.h"
#include "design/errortable.h"
#include "design/evaluation.h"
#include "design/loadcase.h"
#include "design/provenance.h"
#include "design/results.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace enginefix {

// The module state of the platform stand-in and of the design engine as a
// fresh run has it; no armed allocation failure.
inline void reset_engine_state()
{
    plat_test_reset();
    plat_echo(false);
    Reset_Loadcase_State();
    Reset_Checkmodel_State();
    Reset_Fehlertabelle();
    Reset_Combine_State();
    Reset_Extrinfo_State();
    MemFail_Arm(0);
}

// A test that starts from a fresh engine state and leaves no block behind.
class FreshEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_engine_state();
        live = MemFail_Live();
    }
    void TearDown() override
    {
        Reset_Checkmodel_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    long live = 0;
};

// Values of the load cases: number -> n_pnt rows of `cols` values.
struct LoadValues {
    int32_t rows = 1;
    int32_t cols = 2;
    std::map<int32_t, std::vector<double>> values;
    // Every point gets the same row.
    void set(int32_t number, std::vector<double> row)
    {
        std::vector<double>& v = values[number];
        v.clear();
        for (int32_t p = 0; p < rows; ++p) v.insert(v.end(), row.begin(), row.end());
    }
    int get(int32_t number, ValueBlock* out)
    {
        auto it = values.find(number);
        if (it == values.end()) return 0;
        *out = {it->second.data(), rows, cols, cols};
        return 1;
    }
};

// Getter of the evaluation targets: the user word is the LoadValues.
inline int lastfall_getter(Lastfall* lc, void* user, ValueBlock* out)
{
    return static_cast<LoadValues*>(user)->get(lc->header.id, out);
}

// Getter of a LoadCaseLayout: its user word is the LoadValues.
inline int layout_getter(int32_t number, int32_t, void* user, ValueBlock* out)
{
    return static_cast<LoadValues*>(user)->get(number, out);
}
// The same for one point (one row).
inline int layout_point_getter(int32_t number, int32_t, int32_t point, void* user, ValueBlock* out)
{
    LoadValues* v = static_cast<LoadValues*>(user);
    if (!v->get(number, out) || point < 0 || point >= out->rows) return 0;
    out->values += static_cast<int64_t>(point) * out->stride;
    out->rows = 1;
    return 1;
}

// Actions G (permanent), A and B (variable) with load cases 1, 2 and 3.
struct GabModel {
    Einwirkungsgruppe* actions = nullptr;
    Einwirkung *G = nullptr, *A = nullptr, *B = nullptr;
    Lastfall *lf1 = nullptr, *lf2 = nullptr, *lf3 = nullptr;
    GabModel()
    {
        actions = New_Einwirkungsgruppe();
        G = Create_Einwirkung(actions->actions, EINWIRKUNG_STAENDIG, 1, 0, 1, 1, "G", 0, nullptr);
        A = Create_Einwirkung(actions->actions, EINWIRKUNG_VERAENDERLICH, 2, 0, 2, 2, "A", 0, nullptr);
        B = Create_Einwirkung(actions->actions, EINWIRKUNG_VERAENDERLICH, 2, 0, 3, 3, "B", 0, nullptr);
        lf1 = Create_Lastfall(G, 1, 1, 1, "LF1", 0, nullptr, nullptr);
        lf2 = Create_Lastfall(A, 1, 2, 2, "LF2", 0, nullptr, nullptr);
        lf3 = Create_Lastfall(B, 1, 3, 3, "LF3", 0, nullptr, nullptr);
    }
    ~GabModel() { Free_Einwirkungsgruppe(actions); }
    // The extremization of the hand calculation: G (1.0 / 1.35, 1 / 1),
    // A and B (0 / 1.5) with the accompanying coefficients 0.7 and 0.6.
    void add_gab_lines(Extremierung* e)
    {
        Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, G, 1.0, 1.35, 1.0, 1.0);
        Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, A, 0.0, 1.5, 0.7, 1.0);
        Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, B, 0.0, 1.5, 0.6, 1.0);
    }
};

// A check-type record over the LoadValues with its own layout, descriptor
// and hooks, and a check whose check data refers to it.
struct CheckFixture {
    LoadCaseLayout layout{};
    CheckDescriptor descriptor{};
    CheckHooks hooks{};
    CheckTypeRecord record{};
    Nachweisdaten* data = nullptr;
    Nachweis* check = nullptr;

    static inline const CheckTypeRecord* s_record = nullptr;
    static const CheckTypeRecord* lookup(int32_t) { return s_record; }

    CheckFixture(LoadValues* values, int32_t n_lf, int32_t n_nw)
    {
        layout.count = n_lf;
        layout.get_lastfall = layout_getter;
        layout.get_lastfall_punkt = layout_point_getter;
        layout.user = values;
        descriptor.count = n_nw;
        record.n_pnt = values->rows;
        record.layout = &layout;
        record.descriptor = &descriptor;
        record.hooks = &hooks;
        s_record = &record;
        data = New_Nachweisdaten(11, 0, 0, lookup);
        check = New_Nachweis(NACHWEIS_HAT_EXTREMIERUNGEN, 1, 1, "N1", 11, data);
    }
    // Points lie on members (index per point); members with bit 0 in the
    // check data's object flags take part in the check values.
    std::vector<int32_t> members;
    void set_members(std::vector<int32_t> index, int32_t count, std::vector<int32_t> applying)
    {
        members = index;
        record.member_index = members.data();
        record.member_count = count;
        s_record = &record;
        Nachweisdaten* fresh = New_Nachweisdaten(11, 0, 0, lookup);
        for (int32_t m : applying) fresh->object_flags[m] |= 1;
        check->data = fresh;
        Free_Nachweisdaten(data);
        data = fresh;
    }
    ~CheckFixture()
    {
        Free_Nachweis(check);
        Free_Nachweisdaten(data);
    }
};

}  // namespace enginefix
