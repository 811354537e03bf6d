// Tests of the older annex list: the one-time conversion into single annex
// files (done completely or not at all, and tried again after a failure),
// and the load-factor records with the project's own annex.
#include "nad/nadmigrate.h"

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nad/nadec0.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nadtest.h"

namespace {

// Values of one record of the older list.
struct OldAnnex {
    int id;
    std::string name;
    double gamma_c;       // EC2: gamma_c of the persistent situation
    double gamma_m1;      // EC3-1: gamma_M1
    double gamma_m_clt;   // EC5
    double gamma_sup;     // load factors: gamma_sup of the permanent actions
    int ec2_mode = 0;
};

template <class Block>
std::string rows(int (*write)(FILE*, const Block*), const Block& b)
{
    TextStream s;
    write(s.f, &b);
    return s.all();
}

// The blocks of an annex in the older layout, as the list file and the
// project file hold them.
std::string old_blocks(const OldAnnex& a, int lf_version = 1)
{
    // Cleared first: Init_NAD_EC2 keeps r_inf_post as it was, so a block left
    // uninitialised would write whatever the stack held there (a text that
    // differs from call to call).
    NAD_EC2 ec2;
    std::memset(&ec2, 0, sizeof ec2);
    Init_NAD_EC2(&ec2);
    ec2.gamma_c[0] = a.gamma_c;
    ec2.mode_flag = a.ec2_mode;
    NAD_EC3 ec3;
    std::memset(&ec3, 0, sizeof ec3);
    Init_NAD_EC3(&ec3);
    ec3.part1.gamma_m1 = a.gamma_m1;
    NAD_EC5 ec5;
    std::memset(&ec5, 0, sizeof ec5);
    Init_NAD_EC5(&ec5);
    ec5.gamma_m_clt = a.gamma_m_clt;
    NAD_EC0 ec0;
    std::memset(&ec0, 0, sizeof ec0);
    Init_NAD_EC0(&ec0);
    ec0.building_gamma[0][0][0] = a.gamma_sup;
    std::string lf = rows(Write_NAD_EC0, ec0);
    std::vector<std::string> l = lines_of(lf);
    std::string factors = lf_version > 0 ? join_lines(l, 0, 40) : join_lines(l, 0, 7) + join_lines(l, 28, 40);
    return rows(Write_NAD_EC2, ec2) + " EC3 Parameter\n 0\n" + rows(Write_NAD_EC3, ec3) + " EC5 Parameter\n" +
           rows(Write_NAD_EC5, ec5) + " Lastfaktoren " + std::to_string(lf_version) + "\n" + factors;
}

std::string old_record(const OldAnnex& a)
{
    return "#NAD\n " + std::to_string(a.id) + " \xAE" + a.name + "\xAF\n" + old_blocks(a);
}

const OldAnnex kAnnexes[] = {
    {3, "Testland", 1.45, 1.05, 1.35, 1.40},
    {18, "Deutschland", 1.50, 1.10, 1.30, 1.35, 1},
    {7, "Ein sehr langer Anhangname mit Zusatz", 1.60, 1.15, 1.25, 1.30},
};

std::string old_list()
{
    std::string text = "Benutzerdefinierte Anhänge\n";
    for (const OldAnnex& a : kAnnexes) text += old_record(a);
    return text;
}

// Writes of this process beyond n bytes per file fail (as on a full disk),
// whoever runs the test.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t n)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit l = old;
        l.rlim_cur = n;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

class MigrateTest : public NadTest {
protected:
    void SetUp() override
    {
        NadTest::SetUp();
        std::filesystem::remove_all(dir / "vdat" / "NADS");
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(dir / rel); }
    // Runs the conversion; what it printed.
    std::string convert()
    {
        testing::internal::CaptureStdout();
        Safeguard_Proper_Version();
        return testing::internal::GetCapturedStdout();
    }
};

}  // namespace

TEST_F(MigrateTest, ListBecomesSingleAnnexFiles)
{
    write("vdat/NADs-EC2.DEF", old_list());
    EXPECT_EQ(convert(), "");
    ASSERT_TRUE(exists("vdat/NADS/3.NAD"));
    EXPECT_FALSE(exists("vdat/NADS/4.NAD"));
    EXPECT_FALSE(exists("vdat/NADS.TMP"));
    EXPECT_EQ(read("vdat/NADs-EC2.DEF"), old_list());  // the list stays

    NAD_EC0 d0;
    Init_NAD_EC0(&d0);
    NAD_EC6 d6;
    Init_NAD_EC6(&d6);
    NAD_EC9 d9;
    Init_NAD_EC9(&d9);
    for (int k = 1; k <= 3; ++k) {
        const OldAnnex& a = kAnnexes[k - 1];
        NADRecord r;
        std::memset(&r, 0, sizeof r);
        Reset_NAD_Record(&r);
        r.ec6.gamma_m[0] = 9;  // the file's sections count
        ASSERT_EQ(Load_NAD_File(k, nullptr, &r), 1) << k;
        EXPECT_EQ(r.id, a.id);
        EXPECT_EQ(std::string(r.name), a.name.substr(0, 27));
        EXPECT_EQ(r.mode_flag, 0);
        EXPECT_EQ(r.ec2.gamma_c[0], a.gamma_c);
        EXPECT_EQ(r.ec3.part1.gamma_m1, a.gamma_m1);
        EXPECT_EQ(r.ec5.gamma_m_clt, a.gamma_m_clt);
        EXPECT_EQ(r.ec0.building_gamma[0][0][0], a.gamma_sup);
        EXPECT_EQ(std::memcmp(r.ec0.bridge_gamma, d0.bridge_gamma, sizeof d0.bridge_gamma), 0);
        EXPECT_EQ(std::memcmp(r.ec0.road_psi, d0.road_psi, sizeof(double) * (42 + 21 + 93 + 3)), 0);
        EXPECT_EQ(Equal_NAD_EC6(&r.ec6, &d6), 1);
        EXPECT_EQ(Equal_NAD_EC9(&r.ec9, &d9), 1);
    }

    // Once NADS exists nothing is converted again.
    std::filesystem::remove(dir / "vdat" / "NADS" / "2.NAD");
    EXPECT_EQ(convert(), "");
    EXPECT_FALSE(exists("vdat/NADS/2.NAD"));
}

TEST_F(MigrateTest, ExistingFolderMeansNothingToDo)
{
    write("vdat/NADs-EC2.DEF", old_list());
    std::filesystem::create_directories(dir / "vdat" / "nads");
    EXPECT_EQ(convert(), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "vdat" / "nads"));
}

TEST_F(MigrateTest, FailedWriteConvertsNothingAndIsTriedAgain)
{
    write("vdat/NADs-EC2.DEF", old_list());
    std::string out;
    {
        FileSizeLimit limit(2000);
        out = convert();
    }
    EXPECT_EQ(out, "Safeguard_Proper_Version: ERROR 4\n");
    EXPECT_FALSE(exists("vdat/NADS"));
    EXPECT_FALSE(exists("vdat/NADS.TMP"));
    EXPECT_TRUE(exists("vdat/NADs-EC2.DEF"));

    // The next first use of the annex list converts.
    Reset_NAD_State();
    testing::internal::CaptureStdout();
    Read_NAD_List();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(NAD_List_Count(), 5);
    EXPECT_STREQ(NAD_List_Entry(2)->name, "Testland");
    EXPECT_EQ(NAD_List_Entry(4)->id, 7);
    EXPECT_EQ(std::string(NAD_List_Entry(4)->name), std::string(kAnnexes[2].name).substr(0, 27));
}

TEST_F(MigrateTest, FolderThatCannotBeMade)
{
    write("vdat/NADs-EC2.DEF", old_list());
    write("vdat/NADS.TMP", "keine Mappe");  // a file where the scratch folder goes
    EXPECT_EQ(convert(), "Safeguard_Proper_Version: ERROR 2\n");
    EXPECT_FALSE(exists("vdat/NADS"));
    EXPECT_EQ(read("vdat/NADS.TMP"), "keine Mappe");
    std::filesystem::remove(dir / "vdat" / "NADS.TMP");

    if (geteuid() != 0) {  // a read-only VDAT (root writes anyway)
        chmod(path("vdat").c_str(), 0555);
        EXPECT_EQ(convert(), "Safeguard_Proper_Version: ERROR 2\n");
        chmod(path("vdat").c_str(), 0755);
        EXPECT_FALSE(exists("vdat/NADS"));
    }
    EXPECT_EQ(convert(), "");
    EXPECT_TRUE(exists("vdat/NADS/3.NAD"));
}

TEST_F(MigrateTest, LeftoverScratchFolderNoListAndNoVdat)
{
    write("vdat/NADs-EC2.DEF", old_list());
    write("vdat/NADS.TMP/9.NAD", "alt");
    write("vdat/NADS.TMP/1.NAD", "alt");
    EXPECT_EQ(convert(), "");
    EXPECT_FALSE(exists("vdat/NADS/9.NAD"));
    EXPECT_NE(read("vdat/NADS/1.NAD"), "alt");

    // Without a list the folder is made, so that user annexes can be saved.
    std::filesystem::remove_all(dir / "vdat" / "NADS");
    std::filesystem::remove(dir / "vdat" / "NADs-EC2.DEF");
    EXPECT_EQ(convert(), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "vdat" / "NADS"));

    plat_unsetenv_kbz("VDAT");
    EXPECT_EQ(convert(), "Safeguard_Proper_Version: ERROR 1\n");
}

// ---- Load-factor records ---------------------------------------------------------

TEST_F(MigrateTest, LoadFactorListFromTheOlderList)
{
    write("vdat/NADs-EC2.DEF", old_list());
    const LoadFactorRecord* current = Read_NADs_EC2_File();
    const LoadFactorList* l = Get_Load_Factor_List();
    ASSERT_EQ(l->count, 4);
    EXPECT_EQ(l->loaded, 1);
    const LoadFactorRecord* r = l->head;
    EXPECT_EQ(r->id, 19);
    EXPECT_EQ(r->user_flag, 0);
    EXPECT_STREQ(r->name, "EC-Standardparameter");
    EXPECT_EQ(r->load_factors[0], 1.35);
    EXPECT_EQ(r->load_factors[56], 0.70);  // psi0 of "Wohn-, Büroräume"
    EXPECT_EQ(r->load_factors[91], 0.50);  // psi2 of "sonstige Einwirkungen"
    r = r->next;
    EXPECT_EQ(r->id, 3);
    EXPECT_EQ(r->user_flag, 1);
    EXPECT_EQ(r->ec2.gamma_c[0], 1.45);
    EXPECT_EQ(r->ec3.part1.gamma_m1, 1.05);
    EXPECT_EQ(r->ec5.gamma_m_clt, 1.35);
    EXPECT_EQ(r->load_factors[0], 1.40);
    EXPECT_EQ(r->load_factors[14], 1.00);  // the accidental situation
    EXPECT_EQ(r->previous, l->head);
    EXPECT_EQ(current, r->next);
    EXPECT_STREQ(current->name, "Deutschland");
    EXPECT_EQ(std::string(l->tail->name), kAnnexes[2].name.substr(0, 25));
    EXPECT_STREQ(Get_Project_NAD_Name(), "Deutschland");

    // Rebuilding starts over; without the list only the built-in record.
    std::filesystem::remove(dir / "vdat" / "NADs-EC2.DEF");
    current = Read_NADs_EC2_File();
    EXPECT_EQ(l->count, 1);
    EXPECT_STREQ(current->name, "EC-Standardparameter");
    Free_Load_Factor_List();
    EXPECT_EQ(l->count, 0);
    EXPECT_EQ(l->loaded, 0);
}

TEST_F(MigrateTest, ProjectRecordFindsItsEqual)
{
    write("vdat/NADs-EC2.DEF", old_list());
    {
        TextStream p("PROJEKT\nACTIV_NADNAME\n\xAE" "Deutschland\xAF\n");
        EXPECT_EQ(Read_Project_NAD_EC2(p.f), 0);  // builds the list first
        EXPECT_EQ(Get_Load_Factor_List()->count, 4);
        EXPECT_STREQ(Get_Project_NAD_Name(), "Deutschland");
    }
    // The record of "Testland" made current by hand stays when the key is missing.
    LoadFactorList* l = &Nad_State().load_factors;
    l->current = l->head->next;
    {
        TextStream p("PROJEKT\n");
        EXPECT_EQ(Load_Project_NAD_EC2(p.f), 0);
        EXPECT_STREQ(Get_Project_NAD_Name(), "Testland");
    }
    // Equal to "Deutschland": the list keeps its length.
    {
        TextStream p("PROJEKT\nACTIV_NAD_EC2\n" + old_blocks(kAnnexes[1]));
        EXPECT_EQ(Read_Project_NAD_EC2(p.f), 1);
        EXPECT_EQ(l->count, 4);
        EXPECT_STREQ(Get_Project_NAD_Name(), "Deutschland");
        EXPECT_EQ(l->tail->id, 7);
    }
    // One load factor apart, though both carry the mode flag: the project
    // keeps its own record.
    {
        OldAnnex own = kAnnexes[1];
        own.gamma_sup = 1.2;
        TextStream p("ACTIV_NAD_EC2\n" + old_blocks(own));
        EXPECT_EQ(Read_Project_NAD_EC2(p.f), 1);
        EXPECT_EQ(l->count, 5);
        const LoadFactorRecord* r = l->current;
        EXPECT_EQ(r, l->tail);
        EXPECT_STREQ(Get_Project_NAD_Name(), "lokale Definitionen");
        EXPECT_EQ(r->id, 17);
        EXPECT_EQ(r->user_flag, 2);
        EXPECT_EQ(r->load_factors[0], 1.2);
        EXPECT_EQ(r->ec2.mode_flag, 1);
    }
}

TEST_F(MigrateTest, LoadFactorsByVersion)
{
    LoadFactorRecord* r = New_Load_Factor_Record();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Get_Load_Factor_List()->current, r);
    std::string blocks = old_blocks({1, "x", 1.5, 1.0, 1.3, 1.25}, 0);
    std::string lf = blocks.substr(blocks.find(" Lastfaktoren"));
    {
        TextStream s(" EC5 Parameter\n" + lf);
        Read_Load_Factors(s.f, r);  // another word: nothing read, nothing moved
        EXPECT_EQ(std::ftell(s.f), 0);
        EXPECT_EQ(r->load_factors[0], 1.35);
    }
    {
        TextStream s(lf);
        Read_Load_Factors(s.f, r);
        EXPECT_EQ(r->load_factors[0], 1.25);
        EXPECT_EQ(r->load_factors[14], 1.00);   // accidental pair kept
        EXPECT_EQ(r->load_factors[56], 0.70);
    }
    {
        // "Lastfaktoren" alone: version 1, all four situations.
        TextStream s("Lastfaktoren\r\n 1.10 1.00\n 1.60 0.00\n" + std::string(26, ' ') + "\n");
        Read_Load_Factors(s.f, r);
        EXPECT_EQ(r->load_factors[0], 1.10);
        EXPECT_EQ(r->load_factors[2], 1.60);
        EXPECT_EQ(r->load_factors[4], 1.35);  // unreadable from here on: kept
    }
}
