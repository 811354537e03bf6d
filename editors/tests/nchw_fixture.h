// Test fixture of the checks editor: the editors' fixture with an empty
// checks model, the default factor table and a private data folder of its
// own (removed afterwards) into which definition files are written.
#pragma once

#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_model.h"
#include "einw_fixture.h"
#include "platform/plat_os.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        Comb_BeginActions(2);
        Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
        Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(2);
        Comb_AddLoadCase(1, "g", 0, 0);
        Comb_AddLoadCase(2, "q", 1, 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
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
