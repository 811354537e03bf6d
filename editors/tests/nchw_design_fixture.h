// Design-model fixture of the check-block tests: two actions with their load
// cases and an imperfection in the text of the design model, the check data
// of the tests (objects 10, 20, 30 and a coefficient table), a check with
// one entry of every kind, and the test class that makes them the current
// models (with the checks editor's definitions read).
#pragma once

#include "base/textblock.h"
#include "design/checkread.h"
#include "design/checktype.h"
#include "design/lkregel.h"
#include "design/loadnchw.h"
#include "base/tests/scratch_stream.h"
#include "design/editorservices.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_block.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_genrule.h"
#include "nchw_fixture.h"

#include <cstring>
#include <string>

namespace nchwtest {

// Action G (permanent) with load case 1 and imperfection 1, action Q with
// load case 2.
inline const std::string kActions = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n"
                                    "LOADCASES\n 3\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n 50001 0 1 0 'Imperfektion 1'\n";

// Check data of the tests: objects 10, 20, 30 and a coefficient table.
inline int32_t g_members[3] = {10, 20, 30};
inline CheckTypeRecord g_record = {0, nullptr, 3, g_members, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
inline const CheckTypeRecord* registry(int32_t) { return &g_record; }
inline void* create_data(void* owner)
{
    Nachweisdaten* d = New_Nachweisdaten(static_cast<Nachweis*>(owner)->type_number, 10, 10, registry);
    if (d)
        Coef_Attach_Table(d, Coef_New_Table());
    return d;
}
inline void free_data(void* d, const ParameterTyp*) { Free_Nachweisdaten(static_cast<Nachweisdaten*>(d)); }
inline const ParameterTyp kDataType = {0, create_data, free_data, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
inline const ParameterTyp* data_type(int32_t) { return &kDataType; }

// Check 3 (type 41, objects 10 and 30) with extremization 1 on the
// load-case basis (load cases 1, 2 and imperfection 1), collective 5
// (line flags 0 and 1), rule 7 and a remark; every editor value in the
// coefficient table.
inline Nachweis* build_design_check(Nachweisgruppe* group, Einwirkungsgruppe* actions)
{
    auto lc = [actions](int n) { return Find_Lastfall_Nummer(actions, n); };
    Nachweis* c = Create_Nachweis(group, 7, 3, 1, "Biegung", 41, nullptr);
    auto* d = static_cast<Nachweisdaten*>(create_data(c));
    c->data = d;
    d->object_flags[0] = d->object_flags[2] = 1;
    const int ints[5] = {1, 1, 0, 0, 1};
    std::memcpy(d->ints, ints, sizeof ints);
    CoefficientTable* t = Coef_Table_Of(d);
    const int e_item[12] = {1, -1, 2, 2, 1, 0, 1, 1, 0, 0, 7, 8};
    const int c_item[12] = {5, -1, 2, 2, 3, 4, 1, 1, 0, 0, 5, 6};
    std::memcpy(Coef_Item(t, 0)->v, e_item, sizeof e_item);
    std::memcpy(Coef_Item(t, 1)->v, c_item, sizeof c_item);
    CoefficientPair* p = Coef_Item_Pairs(t, 1, 2);
    p[0] = {1, 0};
    p[1] = {2, 1};
    Extremierung* e = Create_Extremierung(c, ZEILE_LASTFALL, 1, 1, "Benutzer");
    // Factors in the model's order: gamma_inf, gamma_sup, psi_sub, psi_dom.
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, lc(1), 1.0, 1.35, 1.0, 1.0);
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, lc(2), 0.0, 1.5, 0.7, 1.0);
    Add_Extremierung_Zeile(e, ZEILE_LASTFALL, lc(50001), 0.0, 1.0, 1.0, 1.0);
    Lastkollektiv* k = Create_Lastkollektiv(c, ZEILE_LASTFALL, 5, 1000001, "LK");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, lc(1), 1.35, 1.0);  // gamma, psi
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, lc(2), 1.5, 0.7);
    Lastkollektivgruppe* g = Create_LastkollektivGruppe_Regel(c, 0, 7, 1000002, "Regel", 0, nullptr);
    LastkollektivGenerierung* r = Get_LastkollektivGenerierung(g);
    Resize_LastkollektivGenerierung(r, 2, 1, 1, 0);
    const int32_t settings[3] = {2, 1, 0}, switches[5] = {1, 0, 1, 1, 0};
    std::memcpy(r->settings, settings, sizeof settings);
    std::memcpy(r->switches, switches, sizeof switches);
    const int32_t items[2][4] = {{2, 1, 3, 0}, {2, 2, 3, 1}};
    std::memcpy(r->rule_items, items, sizeof items);
    r->value1 = 2;
    r->value2 = 1;
    r->items[0] = {1, 1, {1.5f, 1.0f, 1.35f, 1.0f}};
    r->items[1] = {2, 1, {1.5f, 0.7f, 1.5f, 0.0f}};
    ObjHeader_Set_Comment(Dup_String_N("Bemerkung", 9), &c->header);
    return c;
}

}  // namespace nchwtest

class NchwDesignBlockTest : public NchwFileTest {
protected:
    Einwirkungsgruppe* actions = nullptr;
    NachweistypTabelle saved{};
    void SetUp() override
    {
        NchwFileTest::SetUp();
        use_test_definitions();
        ASSERT_EQ(1, Nchw_ReadDefFile());
        Reset_Checkmodel_State();
        Set_Editor_Services(nullptr);
        Nchw_SetDesignSettingsWord(0);
        basetest::Scratch s;
        s.put(nchwtest::kActions);
        ASSERT_EQ(1, Read_Einwirkungen(s.f, &actions));
        Set_Aktuelle_Modelle(actions, New_Nachweisgruppe());
        Get_Nachweistyp_Tabelle(&saved);
        const NachweistypTabelle t = {nullptr, nchwtest::data_type, Coef_Group_Type};
        Set_Nachweistyp_Tabelle(&t);
    }
    void TearDown() override
    {
        Set_Nachweistyp_Tabelle(&saved);
        Nachweisgruppe* g = Get_Aktuelle_Nachweisgruppe();
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Nachweisdaten_All(g);
        Free_Nachweisgruppe(g);
        Free_Einwirkungsgruppe(actions);
        Prepare_Lkom_Generation();
        Free_Grouping_Lists();
        Comb_ResetLists();
        Lkom_ResetContext();
        Set_Editor_Services(nullptr);
        Reset_Checkmodel_State();
        NchwFileTest::TearDown();
    }
    Nachweisgruppe* group() { return Get_Aktuelle_Nachweisgruppe(); }
    Lastfall* lc(int n) { return Find_Lastfall_Nummer(actions, n); }

    // The fixture's check 3 in the current group.
    Nachweis* build_check() { return nchwtest::build_design_check(group(), actions); }
};
