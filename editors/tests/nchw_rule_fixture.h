// Fixture of the tests of the derived rules of the checks (generation rules,
// timber writers, automatic extremizations, collective tables): the editors'
// fixture with an empty checks model, default settings, factor table, rule
// lists and generator context, one check of a Eurocode ultimate type (id 41)
// and helpers to publish actions with one load case each and to read what a
// writer put into a stream.
#pragma once

#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/loadcase.h"
#include "design/loadnchw.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "platform/plat_test.h"

#include <cstdio>
#include <initializer_list>
#include <string>

class NchwRuleTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Nchw_ResetSettings();
        Comb_ResetLists();
        Comb_ResetFactorTable();
        Lkom_ResetContext();
        Set_Lkom_Limits(3000, 3000, 2000, 100);
        type_.id = 41;
        type_.rule_default = 2;
        type_.check_kind_default = 1;
        type_.analysis_mode = 1;
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
    void TearDown() override
    {
        Prepare_Lkom_Generation();  // frees the collectives of the pseudo-check
        Free_Grouping_Lists();
        Nchw_ResetModel();
        Comb_ResetLists();
        Lkom_ResetContext();
        // Tests lower the limits; the next program's tests expect the defaults.
        const LkomLimits defaults;
        Set_Lkom_Limits(defaults.rule_save, defaults.stop, defaults.second, defaults.explicit_limit);
        EinwTest::TearDown();
    }
    struct Act {
        int number, kind, category;
        int kled_class = 0, kled_auto = 0;
    };
    // The actions with one selected load case each (number = action number +
    // offset) and the selected imperfections 1..imperfections.
    static void publish(std::initializer_list<Act> acts, int offset = 0, int imperfections = 0)
    {
        Comb_BeginActions(static_cast<int>(acts.size()));
        for (const Act& a : acts)
            Comb_AddAction(a.number, "A", a.kind, a.category, 0, a.kled_class, a.kled_auto);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(static_cast<int>(acts.size()));
        int row = 0;
        for (const Act& a : acts)
            Comb_AddLoadCase(a.number + offset, "lc", row++, 0);
        Comb_BeginImperfections(imperfections);
        for (int i = 1; i <= imperfections; ++i)
            Comb_AddImperfection(i, "imp");
        Comb_FinishLists();
        for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            lc.selected = 1;
        for (RuleImperfectionRow& r : Comb_Lists().imperfections.rows)
            r.selected = 1;
    }
    // Reads the actions and the "#NACHWEISE" section the test wrote into the
    // stream as the run's reader does (fresh reader state, no message
    // printed) and closes the stream.
    static void read_back(FILE* f, Einwirkungsgruppe** actions, Nachweisgruppe** checks)
    {
        std::rewind(f);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        ASSERT_EQ(Read_Einwirkungen(f, actions), 1);
        std::rewind(f);
        plat_journal_clear();
        EXPECT_EQ(Read_Nachweise(f, *actions, checks, nullptr, "#NACHWEISE", nullptr, 0, nullptr, 0), 1);
        EXPECT_EQ(plat_journal_find("PRINT", nullptr), 0);
        std::fclose(f);
    }
    // Everything in the stream from its start.
    static std::string text_of(FILE* f)
    {
        std::rewind(f);
        std::string s;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        return s;
    }

    CheckTypeDef type_;
    CheckEntry* check_ = nullptr;
};
