// Fixture of the plane-element design tests: fresh platform, annex store and
// design state, a temporary job folder with the project prefix in it, and
// DATA and VDAT pointed at empty folders so that the annex store starts from
// its built-in defaults.
#pragma once

#include <gtest/gtest.h>

// GCC 12 warns inside its own <regex> (a false "may be used uninitialized").
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "base/projfile.h"
#include "designrun/dochooks.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "material/mattypes.h"
#include "nad/nadec2.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"
#include "rcdesign/engine.h"
#include "rcdesign/rcstate.h"

// Section words and values of the design point that the tests hand out
// through the design-point hook (Test_Point_Hook).
struct TestPointData {
    int32_t words[128];
    float values[256];
};
inline TestPointData& Test_Point_Data()
{
    static TestPointData data;
    return data;
}
// Zeroes the words and values.
inline void Clear_Test_Point_Data() { Test_Point_Data() = TestPointData{}; }
inline int Test_Point_Hook(int32_t, void** words, void** values, void** user)
{
    *words = Test_Point_Data().words;
    *values = Test_Point_Data().values;
    *user = nullptr;
    return 1;
}

// C30/37 and B500B of DIN 1045-1 (or EN 1992-1-1 with the recommended
// values) in a model with one concrete and two steel layers, derived by the
// material set-up (f_cd 17.0, f_yd 434.78, f_td 456.52): 0 when derived.
inline int Set_Test_Material_C30_B500(MaterialModel& m, bool eurocode)
{
    m.code = 1;
    m.situation = 2;
    m.gammaC = 1.5;
    m.gammaS = 1.15;
    m.ec2Code = eurocode ? 1 : 0;
    Get_EC2_Parameters_For_Code(eurocode ? 4 : 1, m.ec2Block);
    m.ec2Block->mode_flag = eurocode ? 0 : 1;
    m.concrete[0].classNo = 9;
    m.concrete[0].density = 2200.0;
    m.concrete[0].alphaCC = 0.85;
    for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 4;
    return Setup_Stress_Strain(&m, 0);
}

// The design point most tests use, handed out through the design-point hook
// of freshly reset document hooks: a plate ("Platte") 20 cm thick with its
// layers at 0 and 90 degrees, axis distances 3 cm, C25/30 and BSt 500 of
// DIN 1045-1.
inline void Use_Test_Plate_Point()
{
    Reset_Result_Document_Hooks();
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
    Clear_Test_Point_Data();
    int32_t* words = Test_Point_Data().words;
    float* values = Test_Point_Data().values;
    words[0] = 3;
    words[3] = 0;
    words[11] = 1;
    words[27] = 9;
    words[28] = 2;
    values[0] = 20.0f;
    values[2] = 90.0f;
    for (int k = 10; k <= 13; ++k) values[k] = 3.0f;
}

// The design-point record of the engine tests in r: initialised, with one
// concrete and two steel layers.
inline void Init_Test_Design_Point(DesignPointRecord*& r)
{
    r = Get_Design_Point_Record();
    Init_Design_Point(r);
    ASSERT_EQ(Alloc_Material_Layers(&r->material, 1, 2), 0);
}

// The strip of the engine tests in the design-point record: calculation
// mode calcMode, h cm thick, 100 cm wide, both layers at the top face at the
// axis distance top and both at the bottom face at bottom (cm).
inline void Set_Test_Strip(DesignPointRecord& r, int32_t calcMode, double h, double top, double bottom)
{
    r.calcMode = calcMode;
    r.thickness = h;
    r.thicknessM = h / 100.0;
    r.stripWidth = 100.0;
    r.axisTop1 = r.axisTop2 = top;
    r.axisBottom1 = r.axisBottom2 = bottom;
}

class RcTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        Reset_Rcdesign_State();
        char tmpl[] = "/tmp/rcd_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "vdat");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
        plat_setenv_kbz("VDAT", (dir / "vdat").c_str());
        ASSERT_NE(Set_Project_Prefix((dir / "AB01").c_str()), nullptr);
    }
    void TearDown() override
    {
        Reset_Rcdesign_State();
        Reset_NAD_State();
        plat_test_reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const
    {
        std::ifstream f(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Numbers of the warnings written to the design protocol, in order.
    std::vector<int> warning_numbers() const
    {
        const std::string text = read("AB01nw.erf");
        std::vector<int> out;
        const std::regex re("#NO -([0-9]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back(std::stoi((*it)[1]));
        return out;
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
};

// Fixture of the section-design engine tests: the engine state emptied
// before and after each test, the design-point record r (set up by the test,
// e.g. with Init_Test_Design_Point) and a section context.
class EngineTest : public RcTest {
protected:
    DesignPointRecord* r = nullptr;
    SectionContext ctx{};

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Engine_State();
    }
    void TearDown() override
    {
        Reset_Engine_State();
        RcTest::TearDown();
    }
};
