// Test fixture of the checks' state check and documentation: an empty
// checks model, empty rule lists, default settings and factor table, and
// helpers that make check types, checks, extremizations, collectives and
// the rule lists of a small load structure.
#pragma once

#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_model.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_settings.h"
#include "einw_fixture.h"
#include "nchw_fixture.h"

#include <cstring>
#include <initializer_list>

// Brings the editor's global state (model, settings, factor table, rule lists and object
// selection) to its reset state before each test and again after it, so nothing one test leaves
// behind reaches the next. The static helpers then fill that shared state. A check type comes
// first, since a check is made with a pointer to it, and extremizations and collectives are
// appended to an existing check. The load structure is set up separately, in one call that
// replaces the rule lists.
class NchwChecksTest : public EinwTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the resets and torn down after them, so they run while
        // it is in place.
        EinwTest::SetUp();
        Nchw_ResetModel();
        Nchw_ResetSettings();
        Comb_ResetFactorTable();
        Comb_ResetLists();
        ObjSel_ResetAll();
    }
    void TearDown() override
    {
        // Undoes the set-up in exactly the reverse order.
        ObjSel_ResetAll();
        Comb_ResetLists();
        Comb_ResetFactorTable();
        Nchw_ResetSettings();
        Nchw_ResetModel();
        EinwTest::TearDown();
    }
    static CheckTypeDef* type(int id, const char* name = "Typ", const char* text = "Text")
    {
        CheckTypeDef* t = new CheckTypeDef();
        t->id = id;
        // Mode 1 is linear: the section writer leaves out checks of such a type when the linear
        // run is off.
        t->analysis_mode = 1;
        std::strncpy(t->name, name, NCHW_TYPE_NAME);
        std::strncpy(t->text, text, NCHW_TYPE_TEXT);
        Nchw_AppendCheckType(t);
        return t;
    }
    static void add_kind(CheckTypeDef* t, int catalogue, const char* name)
    {
        // The old count is the index of the new slot: the first call fills slot 0 and leaves the
        // count at 1.
        ObjectKind& k = t->object_kinds[t->object_kind_count++];
        k.catalogue = catalogue;
        std::strncpy(k.kind_name, name, NCHW_KIND_NAME);
    }
    static CheckEntry* check(int number, CheckTypeDef* t, const char* name = "Nachweis", int active = 1)
    {
        return Test_NewCheck(number, t, name, active);
    }
    static ExtremizationEntry* extremization(CheckEntry* c, int number, int kind, int rule, int basis,
                                             std::initializer_list<ExtremizationLine> lines, const char* name = "Ex")
    {
        ExtremizationEntry* e = Nchw_AppendExtremization(c);
        e->number = number;
        e->kind = kind;
        e->rule = rule;
        e->basis = basis;
        // Copies the lines, so a braced list in the call may be temporary.
        e->lines.assign(lines.begin(), lines.end());
        Einw_SetName(e->name, NCHW_EXTR_NAME, name);
        return e;
    }
    // Lines of (load case, psi, gamma); the product is psi * gamma.
    struct CL {
        int lc;
        double psi, gamma;
    };
    static CollectiveEntry* collective(CheckEntry* c, int number, int rule, std::initializer_list<CL> lines,
                                       const char* name = "LK")
    {
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = number;
        k->rule = rule;
        for (const CL& l : lines) {
            CollectiveLine cl;
            cl.load_case = l.lc;
            cl.psi = l.psi;
            cl.gamma = l.gamma;
            // Derived here so that it cannot disagree with its factors: psi 0.7 and gamma 1.5 give
            // 1.05.
            cl.product = l.psi * l.gamma;
            k->lines.push_back(cl);
        }
        Einw_SetName(k->name, NCHW_COLL_NAME, name);
        return k;
    }
    // Rule lists: actions (number, kind code), load cases (number, action
    // row index, alternative group) and imperfection numbers.
    struct A {
        int number, kind;
    };
    // action_row counts from 0 in the order the actions were added and is not an action number:
    // with actions 2, 3 and 4, row 2 means action 4.
    struct L {
        int number, action_row, group;
    };
    static void lists(std::initializer_list<A> actions, std::initializer_list<L> cases,
                      std::initializer_list<int> imperfections = {})
    {
        // Each list is announced with its size before its entries are added; actions precede the
        // load cases that refer to their rows.
        Comb_BeginActions(static_cast<int>(actions.size()));
        for (const A& a : actions)
            Comb_AddAction(a.number, "Einwirkung", a.kind, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(static_cast<int>(cases.size()));
        for (const L& l : cases)
            Comb_AddLoadCase(l.number, "Lastfall", l.action_row, l.group);
        Comb_BeginImperfections(static_cast<int>(imperfections.size()));
        for (int n : imperfections)
            Comb_AddImperfection(n, "Imperfektion");
        Comb_FinishLists();
    }
};
