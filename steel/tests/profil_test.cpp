// Profile file and catalogue: the lookup in a small PROFIL (quarter-step
// search, first and last record, a name between two names, the last-result
// cache counted by the opens of the stream table), the profile cache, the
// shape families of names, the catalogue (binary search, alternative names
// by the scan and then the cache, a short file, the host record), damaged
// records named by their number in both files, and the start of the profile
// manager with its arguments and its answer file.
#include "steel/profcat.h"
#include "steel/profil.h"
#include "catalogue_file.h"
#include "in_child.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] static const bool drawLog = plat_draw_log_enable(true);

namespace {

namespace fs = std::filesystem;

// Stream table that counts opens and 16-byte reads (the name probes).
int g_opens = 0;
int g_name_reads = 0;
FILE* counting_fopen(const char* path, const char* mode)
{
    ++g_opens;
    return std::fopen(path, mode);
}
size_t counting_fread(void* buf, size_t size, size_t n, FILE* f)
{
    if (size * n == 16) ++g_name_reads;
    return std::fread(buf, size, n, f);
}

// Section values of a profile row: value k = 100 * row + k (index 4 the area).
float value_of(int row, int k) { return (float)(100 * row + k); }

class ProfileFiles : public testing::Test {
protected:
    fs::path dir;
    StdioFctTable table{};

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        char tmpl[] = "/tmp/profil_testXXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "exec");
        fs::create_directories(dir / "temp");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
        table = *KBZ_STDIO_FCT;
        table.fopen = counting_fopen;
        table.fread = counting_fread;
        KBZSetStdioFctPtr(&table);
        g_opens = g_name_reads = 0;
    }
    void TearDown() override
    {
        KBZSetStdioFctPtr(nullptr);
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        plat_test_reset();
        fs::remove_all(dir);
    }

    // PROFIL of the given names (sorted), plus extra trailing bytes.
    void write_profil(const std::vector<std::string>& names, int extra = 0, const char* letters = nullptr)
    {
        std::string out;
        for (size_t i = 0; i < names.size(); ++i) {
            std::string name = names[i];
            name.resize(16, ' ');
            out += name;
            for (int k = 0; k < 35; ++k) put_float_le(out, value_of((int)i + 1, k));
            out += std::string("TG ") + (letters ? letters[i] : 'X');
        }
        out.append((size_t)extra, '\x7f');
        std::ofstream(dir / "data" / "PROFIL", std::ios::binary) << out;
    }
    void write_catalogue(const std::vector<CatRecord>& records, int cut = 0)
    {
        write_catalogue_file(dir / "data" / "ProfilData.bin", records, cut);
    }
    void make_program(const char* name)
    {
        fs::create_symlink("/bin/true", dir / "exec" / name);
    }
    // Link on with an installed profile manager.
    void install_manager()
    {
        plat_setenv_kbz("EXEC", (dir / "exec").c_str());
        make_program("Shapmgr.exe");
        Enable_Profile_Manager_Link();
        ASSERT_EQ(Shapmgr_IsAvailable(), 1);
    }
    // The link also switches the outline analysis of the thin-walled model
    // on for the rest of the process (nothing clears it), which would change
    // the section values of later tests: the body runs with the manager
    // installed in a child process.
    template <class Body>
    void with_manager_in_child(Body body)
    {
        expect_in_child([&] {
            install_manager();
            if (!HasFailure())
                body();
        });
    }
};

const std::vector<std::string> kNames = {"FL 20",   "HEA 200", "HEB 200", "HEB 220",   "HEM 100",   "IPE 100",
                                         "IPE 300", "L 50X5",  "QRO 100X5", "RO 60.3X3", "U 100", "Z 100"};

TEST_F(ProfileFiles, FindsEveryNameFirstLastAndLowerCaseWithBlanks)
{
    write_profil(kNames);
    float v[35];
    char tag[5];
    EXPECT_EQ(Read_Profile(" heb 200 ", v, tag), 3);
    EXPECT_EQ(v[4], value_of(3, 4));
    EXPECT_STREQ(tag, "TG X");
    // A name is not found by its first word: HEB 220 is its own record.
    EXPECT_EQ(Read_Profile("HEB 220", v, tag), 4);
    EXPECT_EQ(v[0], value_of(4, 0));
    for (size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(Read_Profile(kNames[i].c_str(), v, tag), (int)i + 1) << kNames[i];
}

TEST_F(ProfileFiles, NameBetweenTwoNamesFailsWithinElevenPasses)
{
    write_profil(kNames);
    float v[35];
    std::fill(v, v + 35, 7.0f);
    char tag[5];
    g_name_reads = 0;
    EXPECT_EQ(Read_Profile("HEB 210", v, tag), 0);
    EXPECT_STREQ(tag, "ERR");
    for (float x : v) EXPECT_EQ(x, 0.0f);
    // Each pass probes lo, hi, mid and one quarter point.
    EXPECT_LE(g_name_reads, 11 * 4);
    EXPECT_GT(g_name_reads, 0);

    // Directly on a stream: a 2364-record count as in the package file would
    // be wrong here, the file's own count is used by Read_Profile.
    FILE* f = std::fopen((dir / "data" / "PROFIL").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Is_Profile_Missing("IPE 310", f, (int)kNames.size(), v, tag), 1);
    EXPECT_EQ(Is_Profile_Missing("IPE 300", f, (int)kNames.size(), v, tag), 0);
    std::fclose(f);
}

TEST_F(ProfileFiles, LastResultCacheOpensTheFileOnceAndRetriesFailures)
{
    write_profil(kNames);
    float v[35];
    char tag[5];
    g_opens = 0;
    EXPECT_EQ(Read_Profile("IPE 300", v, tag), 7);
    EXPECT_EQ(g_opens, 1);
    std::fill(v, v + 35, -1.0f);
    EXPECT_EQ(Read_Profile("  IPE 300", v, tag), 7);
    EXPECT_EQ(g_opens, 1);
    EXPECT_EQ(v[13], value_of(7, 13));
    EXPECT_EQ(Read_Profile("IPE 330", v, tag), 0);
    EXPECT_EQ(Read_Profile("IPE 330", v, tag), 0);
    EXPECT_EQ(g_opens, 3);
}

TEST_F(ProfileFiles, TruncatedFileAndMissingFile)
{
    write_profil(kNames, 70);  // 70 bytes of a cut record at the end
    float v[35];
    char tag[5];
    EXPECT_EQ(Read_Profile("Z 100", v, tag), 12);
    EXPECT_EQ(Read_Profile("FL 20", v, tag), 1);

    fs::remove(dir / "data" / "PROFIL");
    std::fill(v, v + 35, 3.0f);
    EXPECT_EQ(Read_Profile("HEA 200", v, tag), 0);
    EXPECT_EQ(v[0], 3.0f);  // values untouched
    plat_unsetenv_kbz("DATA");
    EXPECT_EQ(Read_Profile("HEA 200", v, tag), 0);
    EXPECT_EQ(v[0], 3.0f);
}

TEST_F(ProfileFiles, ProfileCache)
{
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("HEA " + std::to_string(100 + 20 * i));
    write_profil(names);
    const int id = Add_Profile_To_Cache(" HEA 100 ");
    EXPECT_EQ(id, 0x20001);
    EXPECT_EQ(Add_Profile_To_Cache("HEA 100"), id);
    EXPECT_EQ(Add_Profile_To_Cache("HEA 990"), 0);

    float v[40];
    std::fill(v, v + 40, 9.0f);
    int shape = -1;
    EXPECT_EQ(Find_Cached_Profile("HEA 100", v, 40, &shape), id);
    for (int k = 0; k < 35; ++k) EXPECT_EQ(v[k], value_of(1, k));
    for (int k = 35; k < 40; ++k) EXPECT_EQ(v[k], 0.0f);
    EXPECT_EQ(shape, 1);

    // Eleven names in all: the array grows past its first ten entries.
    for (int i = 1; i < 11; ++i) EXPECT_EQ(Add_Profile_To_Cache(names[i].c_str()), 0x20001 + i);
    char name[8];
    EXPECT_EQ(Get_Cached_Profile(0x20001, name, sizeof name, v, 35, &shape), 0x20001);
    EXPECT_STREQ(name, "HEA 100");
    EXPECT_EQ(Get_Cached_Profile(0x2000B, name, 4, v, 2, nullptr), 0x2000B);
    EXPECT_STREQ(name, "HEA");
    EXPECT_EQ(v[1], value_of(11, 1));
    EXPECT_EQ(Get_Cached_Profile(0x2000C, name, sizeof name, v, 35, nullptr), 0);
    EXPECT_EQ(Get_Cached_Profile(11, name, sizeof name, v, 35, nullptr), 0);

    // Twins of the analysis core: blank-padded names.
    int out = -5, n = 35;
    Find_Cached_Profile_F(&out, v, &n, &shape, "HEA 120     ", 12);
    EXPECT_EQ(out, 0x20002);
    char padded[10];
    const int in = 0x20002;
    Get_Cached_Profile_F(&out, &in, v, &n, &shape, padded, 10);
    EXPECT_EQ(std::string(padded, 10), "HEA 120   ");
    Add_Profile_To_Cache_F(&out, "HEA 300   ", 10);
    EXPECT_EQ(out, 0x2000B);
    Read_Profile_F(&out, v, "HEA 120", 7);
    EXPECT_EQ(out, -1);  // only through the profile manager
}

TEST_F(ProfileFiles, ShapeTypesByName)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {{"QRO 100X5", 4}, {"Q100", 0}, {"RO 60", 7}, {"RR 100X50", 4}, {"HEB 200", 1},
                 {"\xABIPE 300", 2}, {"FL 20", 11}, {"upe 100", 3}, {"L 50X5", 5}, {"z 100", 6},
                 {"\x85x", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(Get_Profile_Shape_Type(c.name), c.code) << c.name;
    EXPECT_EQ(Get_Profile_Shape_Type(nullptr), 0);
}

std::vector<float> cat_values(float base)
{
    std::vector<float> v(39);
    for (int k = 0; k < 39; ++k) v[k] = base + (float)k;
    return v;
}

// Sorted by primary name ignoring case.
std::vector<CatRecord> catalogue()
{
    return {
        {0, "HE 200 A", "", 7, 0xC9, cat_values(100)},
        {0, "HEB 200", "HE 200 B", 8, 0, cat_values(200)},
        {0, "IPE 300", "I300", 1, 0, cat_values(300)},
        {3, "L 50x5", "", 30, 0, cat_values(400)},
        {9, "RD 20", "", 61, 0, cat_values(500)},
        {6, "Z 100", "ZED 100", 40, 0, cat_values(600)},
    };
}

TEST_F(ProfileFiles, CatalogueSearchScanAndCache)
{
    std::vector<CatRecord> recs = catalogue();
    recs[2].values[25] = -4.0f;
    write_catalogue(recs);
    for (const CatRecord& r : recs) {
        const ProfilDataRecord* p = Find_ProfilData_Record(r.name.c_str());
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_STREQ(p->name, r.name.c_str());
        Free_ProfilData_Record(const_cast<ProfilDataRecord*>(p));
    }
    EXPECT_EQ(Find_ProfilData_Record("IPE 270"), nullptr);

    const ProfilDataRecord* he = ProfCat_Find("he 200 a");
    ASSERT_NE(he, nullptr);
    EXPECT_EQ(he->type_letter, 'D');
    EXPECT_EQ(he->type_number, 7);
    EXPECT_EQ(he->flag7, 1);
    EXPECT_EQ(he->flag6, 1);
    EXPECT_EQ(he->flag_mid, 1);
    EXPECT_EQ(he->flag_low, 1);
    EXPECT_EQ(he->alt_name, nullptr);
    EXPECT_EQ(he->values[12], 112.0f * 0.1f);
    EXPECT_EQ(he->values[13], 113.0f * 0.1f);
    EXPECT_EQ(he->values[1], 101.0f);

    // Alternative name only: found by the scan, the second time by the cache.
    g_opens = 0;
    const ProfilDataRecord* zed = ProfCat_Find("ZED 100");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(g_opens, 1);
    EXPECT_STREQ(zed->name, "Z 100");
    EXPECT_EQ(zed->type_letter, 'Z');
    EXPECT_EQ(zed->values[1], 2.0f * 601.0f - 602.0f);
    EXPECT_EQ(ProfCat_Find("zed 100"), zed);
    EXPECT_EQ(ProfCat_Find("Z 100"), zed);
    EXPECT_EQ(g_opens, 1);

    ProfileManagerRecord host;
    ASSERT_EQ(Fill_Profile_Manager_Record("HE 200 A", &host), 1);
    EXPECT_STREQ(host.name, "neues Profil   ");
    EXPECT_EQ(host.values[8], 108.0f);
    EXPECT_EQ(host.values[9], 110.0f);
    EXPECT_EQ(host.values[26], 127.0f);
    ASSERT_EQ(Fill_Profile_Manager_Record("I300", &host), 1);
    EXPECT_STREQ(host.name, "I300");
    EXPECT_EQ(host.type_letter, 'D');
    EXPECT_EQ(Fill_Profile_Manager_Record("HEA 999", &host), 0);

    // With the profile manager installed the catalogue feeds Read_Profile.
    with_manager_in_child([&] {
        float v[35];
        char tag[5];
        ASSERT_EQ(Read_Profile("ipe 300", v, tag), 0x10000);
        EXPECT_STREQ(tag, "0   ");
        EXPECT_EQ(v[8], 308.0f);
        EXPECT_EQ(v[9], 310.0f);
        EXPECT_EQ(v[11], 312.0f * 0.1f);
        EXPECT_EQ(v[24], 0.0f);  // catalogue value 25 was negative
        EXPECT_EQ(v[26], 327.0f);
        EXPECT_EQ(v[27], 329.0f);
        EXPECT_EQ(v[28], 0.0f);
        EXPECT_EQ(v[32], 333.0f);
        EXPECT_EQ(v[33], 334.0f);
        EXPECT_EQ(v[34], 0.0f);
        EXPECT_EQ(Read_Profile("IPE 330", v, tag), 0);
        EXPECT_STREQ(tag, "ERR");
        // The catalogue letter decides the family; unknown names the name rule.
        EXPECT_EQ(Get_Profile_Shape_Type("RD 20"), 12);
        EXPECT_EQ(Get_Profile_Shape_Type("ZED 100"), 6);
        EXPECT_EQ(Get_Profile_Shape_Type("L 50x5"), 5);
        EXPECT_EQ(Get_Profile_Shape_Type("QRO 100X5"), 4);
        int result = 0;
        Read_Profile_F(&result, v, "HEB 200   ", 10);
        EXPECT_EQ(result, 0x10000);
        EXPECT_EQ(v[0], 200.0f);
    });
}

TEST_F(ProfileFiles, ShortAndSingleRecordCatalogues)
{
    std::vector<CatRecord> one = {catalogue()[2]};
    write_catalogue(one, 50);  // 150 bytes
    EXPECT_EQ(ProfCat_Find("IPE 300"), nullptr);
    EXPECT_EQ(ProfCat_Find("I300"), nullptr);
    write_catalogue(one);
    EXPECT_NE(ProfCat_Find("IPE 300"), nullptr);
    EXPECT_NE(ProfCat_Find("I300"), nullptr);
    EXPECT_EQ(ProfCat_Find("IPE 100"), nullptr);
    // Two whole records and a cut third: the whole ones are still found.
    std::vector<CatRecord> three = {catalogue()[0], catalogue()[2], catalogue()[5]};
    write_catalogue(three, 10);
    Reset_Profile_Catalogue();
    EXPECT_NE(ProfCat_Find("HE 200 A"), nullptr);
    EXPECT_NE(ProfCat_Find("IPE 300"), nullptr);
    EXPECT_EQ(ProfCat_Find("Z 100"), nullptr);
}

TEST_F(ProfileFiles, HostRecordWithoutTheManagerFromProfil)
{
    write_profil(kNames, 0, "WIHHHIIL?RUZ");
    const ProfileManagerRecord* r = Get_Profile_Manager_Record("  heb 2 ");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "HEB 2          ");
    EXPECT_EQ(r->type_letter, 'H');
    EXPECT_EQ(r->values[26], value_of(3, 26));
    EXPECT_EQ(Get_Profile_Manager_Record("   "), nullptr);
    EXPECT_EQ(Get_Profile_Manager_Record("XY"), nullptr);
    EXPECT_EQ(Get_Profile_Manager_Record(nullptr), nullptr);
}

// A damaged record (a value that is no number) is no profile; the message
// names the record by its place in the file, counted from 1, whichever way
// the lookup reached it: first or last record, the binary search, the scan
// of the alternative names; in PROFIL the sequential search.
TEST_F(ProfileFiles, DamagedRecordsAreNamedByTheirNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;  // looked up
        int record;        // 1-based place of the damaged record in catalogue()
        int value;         // 1-based value
        float bad;
    } catalogue_cases[] = {
        {"HE 200 A", 1, 1, nan},  // the first record
        {"Z 100", 6, 39, inf},    // the last record
        {"IPE 300", 3, 7, nan},   // the binary search's first probe
        {"L 50x5", 4, 13, -inf},  // its second probe (a value scaled on reading)
        {"I300", 3, 5, nan},      // an alternative name: the scan
    };
    for (const auto& c : catalogue_cases) {
        std::vector<CatRecord> recs = catalogue();
        recs[c.record - 1].values[c.value - 1] = c.bad;
        write_catalogue(recs);
        plat_journal_clear();
        EXPECT_EQ(Find_ProfilData_Record(c.name), nullptr) << c.name;
        const std::string message = "Lesefehler: ProfilData.bin, Datensatz " + std::to_string(c.record) + " (" +
                                    c.name + "): Wert " + std::to_string(c.value) + " ist keine Zahl.";
        EXPECT_EQ(plat_journal_find("PRINT", message.c_str()), 1) << c.name;
        EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 1) << c.name;
    }

    const struct {
        const char* name;  // looked up
        int record;        // 1-based place in kNames
        int value;         // 1-based value (27 are read)
    } profil_cases[] = {{"fl 20", 1, 1}, {"HEB 220", 4, 27}, {"Z 100", 12, 10}};
    for (const auto& c : profil_cases) {
        std::string file;
        for (size_t i = 0; i < kNames.size(); ++i) {
            std::map<int, float> values;
            for (int k = 0; k < 35; ++k) values[k] = value_of((int)i + 1, k);
            if ((int)i + 1 == c.record) values[c.value - 1] = nan;
            file += profil_record(kNames[i], values);
        }
        std::ofstream(dir / "data" / "PROFIL", std::ios::binary) << file;
        plat_journal_clear();
        EXPECT_EQ(Get_Profile_Manager_Record(c.name), nullptr) << c.name;
        const std::string message = "Lesefehler: PROFIL, Datensatz " + std::to_string(c.record) + " (" +
                                    kNames[c.record - 1] + "): Wert " + std::to_string(c.value) + " ist keine Zahl.";
        EXPECT_EQ(plat_journal_find("PRINT", message.c_str()), 1) << c.name;
        EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 1) << c.name;
    }
}

TEST_F(ProfileFiles, RunProfileManager)
{
    plat_virtual_clock(true, 0);
    EXPECT_EQ(Run_Profile_Manager(1), nullptr);  // no EXEC
    with_manager_in_child([&] {
        make_program("Shapmgr");
        plat_setenv_kbz("TEMP", (dir / "temp").c_str());
        Set_Profile_Manager_Default("HE 200 A");
        Set_Profile_Manager_Filter("IPE; HE*");
        std::ofstream(dir / "temp" / "PROFIL") << "  IPE 300";  // no line feed
        plat_journal_clear();
        const char* chosen = Run_Profile_Manager(1);
        ASSERT_NE(chosen, nullptr);
        EXPECT_STREQ(chosen, "IPE 300");
        EXPECT_FALSE(fs::exists(dir / "temp" / "PROFIL"));
        EXPECT_EQ(plat_journal_find("SPAWN", "\"TRANSFER\" \"DEFAULT=HE~200~A\" \"FILTER=IPE; HE*\""), 1);
        EXPECT_EQ(plat_journal_find("WINDOW-FIND", "\"KBZ - Profilmanager 2.0\" -> 0"), 32);
        EXPECT_EQ(plat_draw_log_find("pxText", "Warte auf Antwort"), 1);

        // An answer with a line end loses only the line end.
        std::ofstream(dir / "temp" / "PROFIL") << "HEB 200\r\n";
        EXPECT_STREQ(Run_Profile_Manager(1), "HEB 200");
        // Cancelled: no answer file.
        EXPECT_EQ(Run_Profile_Manager(1), nullptr);

        // The profile manager's window is open: message box, no start.
        plat_window_add("KBZ - Profilmanager 2.0");
        plat_journal_clear();
        EXPECT_EQ(Run_Profile_Manager(1), nullptr);
        EXPECT_EQ(plat_journal_find("MSGBOX", "Der Profilmanager ist bereits aktiv."), 1);
        EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);
        plat_window_remove("KBZ - Profilmanager 2.0");

        // Without transfer the older program starts with no arguments.
        make_program("Profile.exe");
        plat_journal_clear();
        EXPECT_EQ(Run_Profile_Manager(0), nullptr);
        EXPECT_EQ(plat_journal_find("SPAWN", "Profile.exe\""), 1);
        EXPECT_EQ(plat_journal_find("SPAWN", "TRANSFER"), 0);
    });
}

} // namespace
