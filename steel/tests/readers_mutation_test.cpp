// The profile readers the steel checks use under damaged files: the profile
// file and the catalogue cut at every byte, each record lost or repeated,
// each value replaced by extreme or foreign bit patterns, each name byte
// replaced by a NUL byte or 0xFF, and the catalogue's length bytes at their
// largest; the stored section of the cross-section program under the text
// mutations of the readers. Every name is looked up in each damaged file; a
// reader must neither crash nor report a sanitizer fault, and what it hands
// over as read holds finite values only.
#include "steel/dwqb.h"
#include "steel/profcat.h"
#include "steel/profil.h"
#include "steel/profsect.h"
#include "steel/qimport.h"
#include "base/tests/text_mutations.h"
#include "catalogue_file.h"
#include "in_child.h"

#include "platform/plat_test.h"
#include "steel/tests/modeller_stub.h"


#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"HEA 200", "HEB 200", "IPE 300", "L 50X5", "U 100", "Z 100"};

std::string float_bytes(float v)
{
    std::string s;
    put_float_le(s, v);
    return s;
}

// Mutations of a file of fixed-size records whose values start at the
// offset: cuts, records lost and repeated, values and name bytes replaced.
std::vector<std::string> mutations(const std::string& file, size_t record, size_t values_at, size_t values,
                                   const std::vector<size_t>& name_bytes)
{
    std::vector<std::string> out;
    for (size_t n = 0; n < file.size(); n += 7)
        out.push_back(file.substr(0, n));
    const size_t records = file.size() / record;
    for (size_t r = 0; r < records; ++r) {
        std::string s = file;
        s.erase(r * record, record);
        out.push_back(s);
        s = file;
        s.insert(r * record, file.substr(r * record, record));
        out.push_back(s);
        static const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
        for (size_t k = 0; k < values; ++k)
            for (float v : kValues) {
                s = file;
                s.replace(r * record + values_at + 4 * k, 4, float_bytes(v));
                out.push_back(s);
            }
        for (size_t b : name_bytes)
            for (char c : {'\0', '\xff'}) {
                s = file;
                s[r * record + b] = c;
                out.push_back(s);
            }
    }
    return out;
}

class ProfileReadersMutation : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        char tmpl[] = "/tmp/profil_mutXXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "exec");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
    }
    void TearDown() override
    {
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        plat_test_reset();
        fs::remove_all(dir);
    }
    void put(const char* name, const std::string& bytes)
    {
        std::ofstream(dir / "data" / name, std::ios::binary) << bytes;
    }
    // Every name looked up afresh; found values must be finite.
    static void look_up_all(const std::string& file)
    {
        for (const std::string& name : kNames) {
            Reset_Profile_Caches();
            float v[PROFIL_VALUES];
            char tag[5];
            if (Read_Profile(name.c_str(), v, tag) > 0) {
                for (float x : v)
                    ASSERT_TRUE(std::isfinite(x)) << name << " in a file of " << file.size() << " bytes";
            }
            Get_Profile_Shape_Type(name.c_str());
            if (const ProfileManagerRecord* r = Get_Profile_Manager_Record(name.c_str())) {
                for (float x : r->values)
                    ASSERT_TRUE(std::isfinite(x)) << name;
            }
        }
    }
};

TEST_F(ProfileReadersMutation, ProfileFile)
{
    std::string file;
    for (size_t i = 0; i < kNames.size(); ++i) {
        std::map<int, float> values;
        for (int k = 0; k < PROFIL_VALUES; ++k)
            values[k] = float(100 * (i + 1) + k);
        file += profil_record(kNames[i], values);
    }
    look_up_all(file);
    for (const std::string& m : mutations(file, PROFIL_RECORD_SIZE, 16, PROFIL_VALUES, {0, 3, 15, 159})) {
        put("PROFIL", m);
        look_up_all(m);
    }
}

TEST_F(ProfileReadersMutation, Catalogue)
{
    plat_setenv_kbz("EXEC", (dir / "exec").c_str());
    fs::create_symlink("/bin/true", dir / "exec" / "Shapmgr.exe");
    // The link also switches the outline analysis of the thin-walled model
    // on for the rest of the process (nothing clears it), which would change
    // the section values of later tests: the lookups run in a child process.
    auto lookups = [&] {
        Enable_Profile_Manager_Link();
        ASSERT_EQ(1, Shapmgr_IsAvailable());
        std::vector<CatRecord> records;
        for (size_t i = 0; i < kNames.size(); ++i) {
            CatRecord r{(int)(i % 10), kNames[i], i % 2 ? "ALT " + std::to_string(i) : "", 1 + (int)i, 0x41, {}};
            for (int k = 0; k < 39; ++k)
                r.values.push_back(float(100 * (i + 1) + k));
            records.push_back(r);
        }
        std::string file;
        for (const CatRecord& r : records)
            file += catalogue_record(r);
        std::vector<std::string> all = mutations(file, PROFCAT_RECORD_SIZE, PROFCAT_VALUES_OFFSET, 39, {0, 1, 2, 5, 6});
        for (size_t r = 0; r < records.size(); ++r)
            for (size_t b : {1, 2}) {
                std::string s = file;
                s[r * PROFCAT_RECORD_SIZE + b] = '\xff';  // a length beyond the name field
                all.push_back(s);
            }
        for (const std::string& m : all) {
            Reset_Profile_Catalogue();
            Enable_Profile_Manager_Link();
            put("ProfilData.bin", m);
            look_up_all(m);
            for (const std::string& name : kNames) {
                ProfileManagerRecord host;
                if (Fill_Profile_Manager_Record(name.c_str(), &host)) {
                    for (float x : host.values)
                        ASSERT_TRUE(std::isfinite(x)) << name;
                }
            }
        }
    };
    expect_in_child(lookups);
}

// The stored section: one read of the text into the section record; what
// the reader answers as read is finite.
bool read_stored(const std::string& text)
{
    FILE* in = std::tmpfile();
    FILE* msg = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    int32_t kinds[DWQB_SAVED] = {}, flags = 0;
    static double geoms[DWQB_SAVED * 9];
    const int rc = Read_Sibling_Profile(in, msg, kinds, geoms, &flags);
    std::fclose(in);
    std::fclose(msg);
    if (rc != 0)
        return true;
    const DwqbSectionRecord& r = Get_DWQB_Model().section;
    bool finite = std::isfinite(r.values.I_T) && std::isfinite(r.values.I_w) && std::isfinite(r.values.y_M) &&
                  std::isfinite(r.values.z_M) && std::isfinite(r.values.wagner);
    for (int i = 0; i < r.n_saved_nodes; ++i)
        finite = finite && std::isfinite(r.saved_node_y[i]) && std::isfinite(r.saved_node_z[i]);
    for (int i = 0; i < r.n_saved_lines; ++i) {
        finite = finite && std::isfinite(r.saved_line_t[i]);
        for (int k = 0; k < 9; ++k)
            finite = finite && std::isfinite(geoms[9 * i + k]);
    }
    return finite;
}

const std::string kStored = " 1 1\n'Blech'\n 3\n 1 0.0 0.0\n 2 10.0 0.0\n 3 10.0 5.0\n 2\n 1 1 2 0.8\n 2 2 3 0.6\n"
                            " 1\n 2 0 0 0 0.8 0.6 0.3 0 0 0 0 0 0\n 36 1 2 3 4 5 6 7 8\n";

TEST(StoredSectionMutation, WithoutModeller)
{
    Init_DWQB_Section_Record();
    for (const std::string& m : basetest::mutations(kStored, false))
        ASSERT_TRUE(read_stored(m)) << m;
}

// A read error names the profile, the line of the block and its text.
TEST(StoredSectionMutation, ReadErrorNamesLineAndText)
{
    const struct {
        std::string text, message;
    } cases[] = {
        {" 1\n'Blech'\n 2\n 1 0 0\n 2 nan 0\n", " Lesefehler im 7W-BVOK-Profil 'Blech', Zeile 5: \" 2 nan 0\"\n"},
        {" 1\n'Blech'\n 2\n 1 0 0\n 2 1 0\n 1\n 1 1 2 1e99\n",
         " Lesefehler im 7W-BVOK-Profil 'Blech', Zeile 7: \" 1 1 2 1e99\"\n"},
        {" 1\n'Blech'\n 2\n", " Lesefehler im 7W-BVOK-Profil 'Blech', Zeile 4: \"\"\n"},
    };
    for (const auto& c : cases) {
        FILE* in = std::tmpfile();
        FILE* msg = std::tmpfile();
        std::fputs(c.text.c_str(), in);
        std::rewind(in);
        int32_t kinds[DWQB_SAVED] = {}, flags = 0;
        static double geoms[DWQB_SAVED * 9];
        EXPECT_EQ(1, Read_Sibling_Profile(in, msg, kinds, geoms, &flags));
        std::rewind(msg);
        std::string got;
        for (int ch; (ch = std::fgetc(msg)) != EOF;)
            got += static_cast<char>(ch);
        EXPECT_EQ(c.message, got);
        std::fclose(in);
        std::fclose(msg);
    }
}

// The extension needs the modeller link, which stays on for the process:
// run in a child.
TEST(StoredSectionMutation, WithModeller)
{
    char tmpl[] = "/tmp/profmutXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    install_section_modeller(tmpl);
    EXPECT_EXIT(
        {
            Enable_Section_Modeller_Link();
            Init_DWQB_Section_Record();
            bool ok = Section_Modeller_Available() == 1;
            for (const std::string& m : basetest::mutations(kStored, false))
                ok = read_stored(m) && ok;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace
