// Test fixture of the checks editor: the editors' fixture with an empty
// checks model, the default factor table and a private data folder of its
// own (removed afterwards) into which definition files are written.
// Also the helpers and small fixtures the checks-editor tests share: rule
// lists of one permanent and one variable action, a new check, collective
// lines, a scroll area on an open sheet and the reset fixtures of the rule
// lists and of the editor's sheets.
#pragma once

#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_model.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_settings.h"
#include "einw_fixture.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

// Rule lists of permanent action 1 "G" with load case 1 "g" and variable
// action 2 "Q" (category A) with load case 2 "q"; nothing selected yet.
inline void Test_PublishGAndQLists()
{
    Comb_BeginActions(2);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(2);
    Comb_AddLoadCase(1, "g", 0, 0);
    Comb_AddLoadCase(2, "q", 1, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
}

// A new check of the given number, type and name in the checks model.
inline CheckEntry* Test_NewCheck(int number, CheckTypeDef* t, const char* name = "Nachweis", int active = 1)
{
    CheckEntry* c = Nchw_NewCheck();
    c->number = number;
    c->active = active;
    c->check_type = t;
    Einw_SetName(c->name, NCHW_CHECK_NAME, name);
    return c;
}

// Appends lines of (load case, gamma) with psi 1 to the collective.
inline void Test_AddGammaLines(CollectiveEntry* c, const std::vector<std::pair<int, double>>& lines)
{
    for (const auto& p : lines) {
        CollectiveLine l;
        l.load_case = p.first;
        l.psi = 1.0;
        l.gamma = p.second;
        l.product = p.second;
        c->lines.push_back(l);
    }
}

// A fixture on top of Base with an open sheet and a scroll area filling it,
// into which the code under test writes its items.
template <class Base>
class ScrollAreaTest : public Base {
protected:
    int area = -1;
    void SetUp() override
    {
        Base::SetUp();
        Install_Scroll_Area_Services();
        Define_Prop_Sheet(0, 0, 900, 700, 1, 0, "T", 10, 1);
        area = Define_Scroll_Area(10, 10, 880, 680, 1, 1);
        ASSERT_GE(area, 0);
    }
    void TearDown() override
    {
        Undefine_Scroll_Area(area);
        Reset_Scroll_Areas();
        Undefine_Prop_Sheet();
        Base::TearDown();
    }
};

// The editors' fixture with default settings, factor table and empty rule
// lists, the combination messages shown and no forced accidental situation.
class CombStateTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetSettings();
        Comb_ResetFactorTable();
        Comb_ResetLists();
        Comb_SetMessagesMuted(0);
        Comb_SetForceAccidental(0);
    }
    void TearDown() override
    {
        Comb_ResetLists();
        Comb_ResetFactorTable();
        Nchw_ResetSettings();
        EinwTest::TearDown();
    }
};

// The editors' fixture for the sheets of the checks editor: an empty checks
// model, fresh panels, default settings and factor table, empty rule lists
// and the scroll-area services installed.
class NchwSheetTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Nchw_ResetPanels();
        Nchw_ResetSettings();
        Comb_ResetFactorTable();
        Comb_ResetLists();
        Install_Scroll_Area_Services();
    }
    void TearDown() override
    {
        Nchw_ResetModel();
        Nchw_ResetPanels();
        Reset_Scroll_Areas();
        Comb_ResetLists();
        Comb_ResetFactorTable();
        Nchw_ResetSettings();
        EinwTest::TearDown();
    }
};

class NchwFileTest : public EinwTest {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Comb_ResetFactorTable();
        char tmpl[] = "/tmp/nchw_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, dir.c_str());
    }
    void TearDown() override
    {
        Nchw_ResetModel();
        Comb_ResetFactorTable();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        EinwTest::TearDown();
    }
    // Writes the file into the private data folder (CP850 bytes: the
    // literals are compiled to CP850).
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Publishes permanent action 1 with load case 1 and variable action 2
    // (category A) with load case 2 to the rule lists, load cases selected,
    // as the actions editor does before the rules and the generator run.
    static void publish_g_and_q()
    {
        Test_PublishGAndQLists();
        for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            lc.selected = 1;
    }
    // The definitions of the editors' test data.
    void use_test_definitions()
    {
        std::ifstream in(std::string(NOXA_SOURCE_DIR) + "/editors/tests/data/nachweis.def", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        write("nachweis.def", s.str());
    }
    // Reads the definition text; answers what went to standard output.
    std::string read_def(const std::string& text, int* result = nullptr)
    {
        write("nachweis.def", text);
        Nchw_FreeAllAndDefs();
        testing::internal::CaptureStdout();
        const int r = Nchw_ReadDefFile();
        if (result)
            *result = r;
        return testing::internal::GetCapturedStdout();
    }
};
