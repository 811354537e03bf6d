// Test fixture of the checks editor: the editors' fixture with an empty
// checks model, the default factor table and a private data folder of its
// own (removed afterwards) into which definition files are written.
#pragma once

#include "editors/comb_factors.h"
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
