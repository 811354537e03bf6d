// Tests of the direct-access record layer and the work file: records of
// 8-byte reals with their tags, record numbers from 1, emptying, cutting and
// deleting, the error reports ("#TX" lines, error 1000) of failed opens,
// reads, writes and positionings, and a work file left behind by an aborted
// run. The tests work in a scratch folder of their own: the files of a run
// are named by its 4-character prefix without a folder.
#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/hio.h"
#include "analysis/progdr.h"
#include "analysis/recfile.h"
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using frametest::read_file;

// "#TX" and the report line of a routine, blank-padded to 78 characters.
std::string tx_line(const std::string &id6, const std::string &msg)
{
    std::string l = id6 + " ---> " + msg;
    l.resize(78, ' ');
    return "#TX\n" + l + "\n";
}

std::string tx_params(const std::vector<int> &v)
{
    std::string s = "#TX\nParameter:";
    char b[16];
    for (int x : v) {
        std::snprintf(b, sizeof b, "%11d", x);
        s += b;
    }
    return s + "\n";
}

class HioTest : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        ScratchDir::SetUp();
        frametest::reset_files();
        frametest::start_run_header("AB01");
        // As the main program fills it: 5 and 2 without a name, 10 the work file.
        frametest::set_unit_names("AB01");
        int open = 99;
        FEHLE(open);
    }
    void TearDown() override
    {
        frametest::reset_files();
        DATNM1_Reset();
        ScratchDir::TearDown();
    }
    std::string erf() const { return read_file(dir / "AB01.ERF"); }
    std::string rti() const { return read_file(dir / "AB01.RTI"); }
    static void open_work()
    {
        const int32_t f = 10, m = 2, mark = 0;
        H1131(f, m, mark);
    }
    static void put(int32_t n, const std::vector<double> &v, int32_t tag)
    {
        const int32_t f = 10, mark = 0, count = int32_t(v.size());
        H1125H(f, n, mark, v.data(), count, tag);
    }
    static int32_t get(int32_t n, std::vector<double> &v)
    {
        const int32_t f = 10, mark = 0, count = int32_t(v.size());
        int32_t tag = -1;
        H1124H(f, n, mark, v.data(), count, tag);
        return tag;
    }
    // Asserts an error stop and that the error file ends with `tail`.
    void expect_stop(const std::string &tail) const
    {
        const std::string e = erf();
        ASSERT_GE(e.size(), tail.size()) << e;
        EXPECT_EQ(e.substr(e.size() - tail.size()), tail);
        EXPECT_NE(rti().find("STAT 3"), std::string::npos);
    }
};

TEST_F(HioTest, WorkFileRecordsAndTags)
{
    open_work();
    EXPECT_TRUE(fs::exists(dir / "AB01XX10.DAT"));
    EXPECT_TRUE(fs::exists(dir / "AB01XX10.DIR"));
    const int32_t f = 10;
    EXPECT_EQ(H1134(f), 1);
    std::vector<double> a(100);
    for (int i = 0; i < 100; ++i) a[size_t(i)] = 0.5 * i - 3.0;
    put(1, a, 100);
    // The records live in memory; the pair on the disk receives them whole
    // when it is flushed (or closed).
    EXPECT_EQ(fs::file_size(dir / "AB01XX10.DAT"), 4u);
    ASSERT_EQ(DNFLSH(HIO_Slot(10)), 0);
    EXPECT_EQ(fs::file_size(dir / "AB01XX10.DAT"), 804u);   // magic + 800 bytes
    const std::string d = read_file(dir / "AB01XX10.DIR");
    int32_t tag_on_disk;
    std::memcpy(&tag_on_disk, d.data() + 20, 4);
    EXPECT_EQ(tag_on_disk, 100);
    put(2, std::vector<double>(16, 7.0), 200);
    EXPECT_EQ(H1134(f), 3);
    std::vector<double> b(100);
    EXPECT_EQ(get(1, b), 100);
    EXPECT_EQ(b, a);
    // A shorter read of a longer record is fine; the position follows the record.
    std::vector<double> c(10);
    EXPECT_EQ(get(1, c), 100);
    EXPECT_EQ(c[9], 1.5);
    EXPECT_EQ(H1134P(f), 2);
    EXPECT_EQ(H1135(f, 2), 1);
    // Close and delete removes both files.
    const int32_t del = 2;
    H1146(f, del);
    EXPECT_FALSE(fs::exists(dir / "AB01XX10.DAT"));
    EXPECT_FALSE(fs::exists(dir / "AB01XX10.DIR"));
    EXPECT_EQ(HIO_Slot(10), -1);
}

TEST_F(HioTest, CountingEmptyingAndCutting)
{
    open_work();
    const int32_t f = 10;
    for (int32_t n = 1; n <= 12; ++n) put(n, std::vector<double>(4, double(n)), n);
    EXPECT_EQ(H1134(f), 13);
    EXPECT_EQ(H1135T(f, 10), 3);   // records 10, 11, 12 removed
    EXPECT_EQ(H1134(f), 10);
    EXPECT_EQ(H1135(f, 5), 4);
    const int32_t cut = 3;
    H1146(f, cut);                 // behind the current record
    EXPECT_EQ(H1134(f), 5);
    EXPECT_EQ(H1132(f, -2), 2);
    const int32_t empty = 0;
    H1146(f, empty);
    EXPECT_EQ(H1134(f), 1);
    // Records written after emptying start again at the front of the data file.
    put(1, std::vector<double>(2, 1.0), 150);
    EXPECT_EQ(DNSIZE(HIO_Slot(10)), 4 + 16);
    const int32_t close = 1;
    H1146(f, close);
    EXPECT_TRUE(fs::exists(dir / "AB01XX10.DAT"));
    // Logical file 5 has no name: its pair is TAPE.
    const int32_t five = 5, create = 0, mark = 0;
    H1131(five, create, mark);
    EXPECT_TRUE(fs::exists(dir / "TAPE.DAT"));
    EXPECT_TRUE(fs::exists(dir / "TAPE.DIR"));
}

TEST_F(HioTest, SecondOpenStopsTheRun)
{
    open_work();
    EXPECT_EXIT(open_work(), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Datei ist bereits geoeffnet.") + tx_params({10, 2, 0}));
    EXPECT_NE(rti().find("HIST Berechnung abgebrochen"), std::string::npos);
}

TEST_F(HioTest, OpenFailures)
{
    const int32_t f = 10, create = 0, existing = 1, mark = 7, bad = 4, zero = 0, hundred = 100;
    EXPECT_EXIT(H1131(f, existing, mark), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Datei existiert nicht.") + tx_params({10, 1, 7}));
    EXPECT_EXIT(H1131(f, bad, mark), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Unzulaessiger Parameter.") + tx_params({10, 4, 7}));
    EXPECT_EXIT(H1131(zero, create, mark), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Unzulaessiger Parameter.") + tx_params({0, 0, 7}));
    EXPECT_EXIT(H1131(hundred, create, mark), ::testing::ExitedWithCode(3), "");
    H1131(f, create, mark);
    const int32_t close = 1;
    H1146(f, close);
    EXPECT_EXIT(H1131(f, create, mark), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Datei existiert bereits.") + tx_params({10, 0, 7}));
    // A pair that is not a record file (bad magic) cannot be opened.
    std::ofstream(dir / "AB01XX10.DAT", std::ios::binary | std::ios::trunc) << "JUNK";
    EXPECT_EXIT(H1131(f, existing, mark), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1131 ", "Datei kann nicht eroeffnet werden.") + tx_params({10, 1, 7}));
    // A logical file without an entry in the name table stops with 9998.
    const int32_t seven = 7;
    EXPECT_EXIT(H1131(seven, create, zero), ::testing::ExitedWithCode(3), "");
    EXPECT_NE(erf().find(" GIBT ES NICHT"), std::string::npos);
}

TEST_F(HioTest, ReadWriteAndPositionFailures)
{
    open_work();
    put(1, std::vector<double>(100, 1.0), 100);
    std::vector<double> b(101);
    // Longer than the record: read error with the count in 4-byte words.
    EXPECT_EXIT(get(1, b), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1124H", "Lesefehler.") + tx_params({10, 1, 0, 202}));
    // Record 3 of a file with one record: the count, then the positioning error.
    EXPECT_EXIT(put(3, b, 5), ::testing::ExitedWithCode(3), "");
    expect_stop("#TX\nAnzahl der Saetze:       1\n" + tx_line("H1135 ", "Datei kann nicht positioniert werden.")
                + tx_params({10, 3}));
    // A record behind which another follows cannot grow.
    put(2, std::vector<double>(16, 2.0), 200);
    EXPECT_EXIT(put(1, b, 100), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1125H", "Schreibfehler.") + tx_params({10, 1, 0, 202, 100, 4 + 800 + 128}));
    // Not open; negative count.
    const int32_t f = 10, nine = 9, mark = 0, neg = -1;
    int32_t tag = 0;
    EXPECT_EXIT(H1134(nine), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1134 ", "FEHLER=01134.") + tx_params({9}));
    EXPECT_EXIT(H1124H(f, 1, mark, b.data(), neg, tag), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1124H", "Unzulaessiger Parameter.") + tx_params({10, 1, 0, -2}));
    EXPECT_EXIT(H1135(nine, 1), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1135 ", "Datei ist nicht geoeffnet.") + tx_params({9, 1}));
}

// Records of 4-byte integers: 4 bytes per word on the disk, the tag, the
// count in 4-byte words in the reports; the rewind stands at record 1.
TEST_F(HioTest, IntegerRecordsAndRewind)
{
    open_work();
    const int32_t f = 10, mark = 0;
    const std::vector<int32_t> a = {7, -1, 65536, 2147483647, -2147483647 - 1};
    const int32_t count = int32_t(a.size());
    H1125H(f, 1, mark, a.data(), count, 300);
    put(2, std::vector<double>(2, 1.0), 200);
    ASSERT_EQ(DNFLSH(HIO_Slot(10)), 0);
    EXPECT_EQ(fs::file_size(dir / "AB01XX10.DAT"), 4u + 20u + 16u);
    EXPECT_EQ(H1135R(f), 0);
    EXPECT_EQ(H1134P(f), 1);
    std::vector<int32_t> b(a.size());
    int32_t tag = 0;
    H1124H(f, 1, mark, b.data(), count, tag);
    EXPECT_EQ(b, a);
    EXPECT_EQ(tag, 300);
    EXPECT_EQ(H1134P(f), 2);
    std::vector<int32_t> c(6);
    const int32_t six = 6;
    EXPECT_EXIT(H1124H(f, 1, mark, c.data(), six, tag), ::testing::ExitedWithCode(3), "");
    expect_stop(tx_line("H1124H", "Lesefehler.") + tx_params({10, 1, 0, 6}));
}

TEST_F(HioTest, MessageTexts)
{
    struct Case {
        int type;
        const char *text;
    } cases[] = {
        {1, "END OF FILE."},
        {2, "Lesefehler."},
        {3, "Schreibfehler."},
        {4, "Datei kann nicht erzeugt werden."},
        {5, "Datei kann nicht geloescht werden."},
        {6, "Datei kann nicht eroeffnet werden."},
        {7, "Datei kann nicht geschlossen werden."},
        {8, "Datei kann nicht positioniert werden."},
        {9, "Datei existiert bereits."},
        {10, "Datei existiert nicht."},
        {11, "Datei ist bereits geoeffnet."},
        {12, "Datei ist nicht geoeffnet."},
        {31, "Unzulaessiger Parameter."},
        {13, "FEHLER=00013."},
        {1134, "FEHLER=01134."},
        {99999, "FEHLER=99999."},
        {100000, "Undefinierter Fehler."},
        {0, "Undefinierter Fehler."},
        {-4, "Undefinierter Fehler."},
    };
    for (const Case &c : cases) EXPECT_STREQ(HIO_Message(c.type), c.text) << c.type;
}

// An aborted run leaves its work file behind, with the records of the
// elements and the matrix of its system.
void leave_stale_work_file()
{
    const int32_t f = 10, m = 2, mark = 0;
    H1131(f, m, mark);
    for (int32_t n = 1; n <= 3; ++n) {
        const std::vector<double> v(10, double(n));
        const int32_t count = 10, tag = 100;
        H1125H(f, n, mark, v.data(), count, tag);
    }
    HIO_Reset();   // the process ends without closing or deleting the pair
}

TEST_F(HioTest, StaleWorkFileDoesNotBreakTheNextRun)
{
    leave_stale_work_file();
    ASSERT_TRUE(fs::exists(dir / "AB01XX10.DAT"));
    const int32_t f = 10;
    WorkFile_Open(f);
    EXPECT_EQ(H1134(f), 1);   // the run starts with an empty work file
    // The new system has larger elements: record 1 takes 20 reals.
    put(1, std::vector<double>(20, 9.0), 100);
    put(2, std::vector<double>(20, 8.0), 100);
    std::vector<double> b(20);
    EXPECT_EQ(get(1, b), 100);
    EXPECT_EQ(b[19], 9.0);
    EXPECT_EQ(H1134(f), 3);
}

TEST_F(HioTest, StaleWorkFileOpenedInPlaceCannotGrow)
{
    // What opening over the stale records would do: the first larger
    // element record stops the run.
    leave_stale_work_file();
    open_work();
    const int32_t f = 10;
    EXPECT_EQ(H1134(f), 4);
    EXPECT_EXIT(put(1, std::vector<double>(20, 9.0), 100), ::testing::ExitedWithCode(3), "");
    EXPECT_NE(erf().find("H1125H ---> Schreibfehler."), std::string::npos);
}

TEST_F(HioTest, DamagedLeftoversAreReplaced)
{
    struct Case {
        const char *what;
        const char *dat;
        const char *dir;
    } cases[] = {
        {"data file only", "BSQF", nullptr},
        {"directory only", nullptr, "BSQF"},
        {"cut-off directory", "BSQF", "BSQ"},
        {"foreign content", "hello", "world"},
    };
    for (const Case &c : cases) {
        std::error_code ec;
        fs::remove(dir / "AB01XX10.DAT", ec);
        fs::remove(dir / "AB01XX10.DIR", ec);
        if (c.dat) std::ofstream(dir / "AB01XX10.DAT", std::ios::binary) << c.dat;
        if (c.dir) std::ofstream(dir / "AB01XX10.DIR", std::ios::binary) << c.dir;
        const int32_t f = 10, close = 1;
        WorkFile_Open(f);
        EXPECT_EQ(H1134(f), 1) << c.what;
        EXPECT_EQ(fs::file_size(dir / "AB01XX10.DIR"), 20u) << c.what;
        H1146(f, close);
    }
}

TEST_F(HioTest, WorkFileHeldByAnotherRunIsLeftAlone)
{
    open_work();
    put(1, std::vector<double>(4, 1.0), 100);
    // A second run of the same job in another process: its open is refused,
    // and the first run's records stay.
    EXPECT_EXIT(
        {
            HIO_Reset();   // the other process has no table of its own yet...
            const int32_t f = 10;
            WorkFile_Open(f);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_NE(erf().find("H1131  ---> Datei kann nicht eroeffnet werden."), std::string::npos);
    std::vector<double> b(4);
    EXPECT_EQ(get(1, b), 100);
}

#ifdef NOXA_EXE
// The sample job run after an aborted run that left its work file behind
// (written here byte by byte: three element records and a matrix record).
TEST_F(HioTest, SampleJobRunsOverALeftBehindWorkFile)
{
    const fs::path job = dir / "job";
    fs::create_directory(job);
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN", job / "TANKXXNX.EIN");
    auto le = [](int32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[size_t(i)] = char(uint32_t(v) >> (8 * i));
        return s;
    };
    std::string dat = "BSQF", dirf;
    std::vector<int32_t> starts;
    for (int k = 0; k < 4; ++k) {
        starts.push_back(int32_t(dat.size()));
        dat += std::string(k < 3 ? 203 * 8 : 500 * 8, char(k));
    }
    dirf = "BSQF" + le(4) + le(int32_t(dat.size())) + le(16);
    for (int k = 0; k < 4; ++k) dirf += le(starts[size_t(k)]) + le(k < 3 ? 100 : 150);
    dirf += le(int32_t(dat.size()));
    frametest::write_file(job / "TANKXX10.DAT", dat);
    frametest::write_file(job / "TANKXX10.DIR", dirf);

    EXPECT_EQ(frametest::run_in(job, NOXA_EXE, {"TANK"}), 0) << read_file(job / "out.txt");
    EXPECT_EQ(read_file(job / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_FALSE(fs::exists(job / "TANK.ERF"));
    EXPECT_FALSE(fs::exists(job / "TANKXX10.DAT"));   // deleted at the normal end
    EXPECT_FALSE(fs::exists(job / "TANKXX10.DIR"));
}
#endif

} // namespace
