// Safety backups: the start-up offer of a temporary backup (asked only when
// it differs, files removed afterwards, one error line for an unreadable
// backup), the switch that turns everything off, and the byte comparison.
// The data set is a record of the versioned data file.
#include "otools/backup.h"

#include "base/projfile.h"
#include "base/trackmem.h"
#include "forms/message.h"
#include "otools/datafile.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The host's data set: one number, written as a versioned record.
double data_value = 1.5;
// Counts every call of a reader, refused ones included, so a test can tell a backup that was read
// from one that was only compared.
int reads = 0;
bool reader_fails = false;

// Writes the version first and the field second, the order in which read_data takes them back. A
// failure in either step comes back as a non-zero result.
int write_data(FILE* f)
{
    if (Write_Data_Version(f, 2.0) != 0) return 1;
    return Write_Versioned_Field(&data_value, 'd');
}

int read_data(FILE* f)
{
    ++reads;
    if (reader_fails) return 1;
    if (Read_Data_Version(f, 2.0) != 0) return 1;
    return Read_Versioned_Field(&data_value, 'd', 0.0, 0.0);
}

// The modules under test keep their state between calls, so each test starts from reset state and
// its own fresh directory, and leaves neither behind.
class Backups : public ::testing::Test {
protected:
    fs::path dir;
    std::string prefix;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Message_Output();
        Reset_Data_File_State();
        Reset_Backup_State();
        data_value = 1.5;
        reads = 0;
        reader_fails = false;
        char tmpl[] = "/tmp/otools_backup_XXXXXX";
        // mkdtemp overwrites the X characters in place, which is why the template is a local array
        // and not a string literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The trailing slash is needed because the directory and the name are joined as they
        // stand: prefix + "POS1.bak".
        prefix = dir.string() + "/";
        Init_Backup_Names_In_Dir(read_data, write_data, prefix.c_str(), "POS1", "POS1.dat", nullptr);
    }
    void TearDown() override
    {
        Reset_Backup_State();
        Reset_Data_File_State();
        // With an error code remove_all does not throw, so a failed clean-up cannot end the test
        // run.
        std::error_code ec;
        fs::remove_all(dir, ec);
        plat_test_reset();
    }
    fs::path file(const char* suffix) const { return dir / (std::string("POS1") + suffix); }
    static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string read(const fs::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Writes the three files from the current data_value, so a test that needs a difference
    // changes the value after this call. A failed ASSERT leaves only this helper, not the calling
    // test.
    void make_companions()
    {
        ASSERT_EQ(Write_Backup(), 0);
        ASSERT_EQ(Write_Calc_Backup(), 0);
        ASSERT_EQ(Data_Differs_From_Backup(), 0);  // leaves the comparison file
        ASSERT_TRUE(fs::exists(file(".bak")) && fs::exists(file(".clcbak")) && fs::exists(file(".cmp")));
    }
    // True only when all three files are missing; EXPECT_FALSE on it therefore proves no more than
    // that at least one is left.
    bool companions_gone() const
    {
        return !fs::exists(file(".bak")) && !fs::exists(file(".clcbak")) && !fs::exists(file(".cmp"));
    }
};

TEST_F(Backups, NamesAreBuiltFromDirectoryAndName)
{
    // Held by reference, so the checks after the second initialisation see the new paths through
    // the same s.
    const BackupState& s = Backup_State();
    EXPECT_EQ(s.backup_path, prefix + "POS1.bak");
    EXPECT_EQ(s.calc_backup_path, prefix + "POS1.clcbak");
    EXPECT_EQ(s.compare_path, prefix + "POS1.cmp");
    EXPECT_EQ(s.regular_path, prefix + "POS1.dat");
    EXPECT_EQ(s.calc_path, "");
    // Null paths keep the previous ones; a long directory is not cut.
    std::string deep = prefix + std::string(300, 'd') + "/";
    // Here "calc" is taken over as given, whereas the In_Dir variant in SetUp put the directory in
    // front of "POS1.dat".
    Init_Backup_Names(read_data, write_data, deep.c_str(), "X", nullptr, "calc");
    EXPECT_EQ(s.backup_path, deep + "X.bak");
    EXPECT_EQ(s.regular_path, prefix + "POS1.dat");
    EXPECT_EQ(s.calc_path, "calc");
}

TEST_F(Backups, StartWithoutBackupAsksNothing)
{
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 0);
}

TEST_F(Backups, EqualBackupIsRemovedWithoutQuestion)
{
    make_companions();
    // data_value is still the 1.5 that was just written, so the comparison finds no difference and
    // no answer has to be queued.
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 0);
    EXPECT_TRUE(companions_gone());
}

TEST_F(Backups, DifferingBackupIsOffered)
{
    const std::string question = "Es existiert noch eine temporäre Sicherung";
    // No: nothing read, the files removed.
    make_companions();
    data_value = 2.5;
    // The answer is queued before the call, since the question is asked inside it.
    plat_answer_push(false);
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(plat_journal_find("ASK", question.c_str()), 1);
    // Still 0 although the data were compared: the comparison does not go through the reader.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(companions_gone());

    // Yes: the backup's data are read.
    data_value = 1.5;
    make_companions();
    data_value = 2.5;
    plat_answer_push(true);
    EXPECT_EQ(Check_Temporary_Backup(), 0);
    EXPECT_EQ(reads, 1);
    // The 1.5 can only come from the backup, as memory held 2.5 before the call.
    EXPECT_EQ(data_value, 1.5);
    EXPECT_TRUE(companions_gone());

    // Yes and a failing reader: one error line, 1, the files removed.
    make_companions();
    data_value = 2.5;
    reader_fails = true;
    // Drops the entries of the two earlier rounds, so the searches below see only this one.
    plat_journal_clear();
    plat_answer_push(true);
    EXPECT_EQ(Check_Temporary_Backup(), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "FEHLER"), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "FEHLER: Datensatz der temporären Sicherung nicht lesbar!"), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "!!"), 0);
    EXPECT_TRUE(companions_gone());
}

TEST_F(Backups, SwitchedOffEverythingDiffersAndNothingIsDeleted)
{
    // Must come before Backups_Off, because Write_Backup answers 1 and writes nothing afterwards.
    make_companions();
    write(dir / "a", "same");
    write(dir / "b", "same");
    Backups_Off();
    // Both files hold the same bytes, so the 1 comes from the switch alone.
    EXPECT_EQ(Compare_Files((dir / "a").c_str(), (dir / "b").c_str()), 1);
    EXPECT_EQ(Data_Differs_From_Backup(), 1);
    EXPECT_EQ(Data_Differs_From_Saved(), 1);
    EXPECT_EQ(Data_Differs_From_Calc(), 1);
    EXPECT_EQ(Write_Backup(), 1);
    EXPECT_EQ(Write_Data_To((dir / "new").c_str()), 1);
    EXPECT_FALSE(fs::exists(dir / "new"));
    // Removal reports success although it leaves the files in place.
    EXPECT_EQ(Remove_All_Backups(), 0);
    EXPECT_EQ(Remove_Backup(), 0);
    EXPECT_FALSE(companions_gone());
    EXPECT_EQ(Open_Backup(), nullptr);
    // The backup is still offered; Yes finds it unreadable, nothing deleted.
    plat_answer_push(true);
    EXPECT_EQ(Check_Temporary_Backup(), 1);
    // The failure comes before the reader is called, in line with Open_Backup answering null.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(fs::exists(file(".bak")));
    // The read functions do not look at the switch.
    EXPECT_EQ(Read_Backup_With(read_data), 0);
    EXPECT_EQ(reads, 1);
}

TEST_F(Backups, CompareFilesByteForByte)
{
    // With this length the last two cases differ only at offset 200000, which a comparison of just
    // the first block would miss.
    const std::string big(200000, 'x');
    struct Case {
        std::string a, b;
        int expected;
    } cases[] = {
        {"", "", 0},          {"abc", "abc", 0}, {"abc", "abcd", 1}, {"abcd", "abc", 1},
        {"abc", "abd", 1},    {big, big, 0},     {big, big + "y", 1}, {big + "y", big + "z", 1},
    };
    for (const Case& c : cases) {
        write(dir / "a", c.a);
        write(dir / "b", c.b);
        // The printed size does not always single out a case: 3 stands for three of them and
        // 200000 for two.
        EXPECT_EQ(Compare_Files((dir / "a").c_str(), (dir / "b").c_str()), c.expected) << c.a.size();
    }
    // A missing file on either side counts as a difference, with no code of its own.
    EXPECT_EQ(Compare_Files((dir / "a").c_str(), (dir / "missing").c_str()), 1);
    EXPECT_EQ(Compare_Files((dir / "missing").c_str(), (dir / "a").c_str()), 1);
}

TEST_F(Backups, DataComparedWithSavedAndCalculationFiles)
{
    EXPECT_EQ(Data_Differs_From_Saved(), 1);  // no regular file yet
    ASSERT_EQ(Write_Data_To(Backup_State().regular_path.c_str()), 0);
    EXPECT_EQ(Data_Differs_From_Saved(), 0);
    data_value = 3.0;
    EXPECT_EQ(Data_Differs_From_Saved(), 1);

    // A named calculation file that is missing: different, nothing written.
    Init_Backup_Names_In_Dir(read_data, write_data, prefix.c_str(), "POS1", nullptr, "POS1.erg");
    ASSERT_EQ(Write_Calc_Backup(), 0);
    // Clears a comparison file left from the steps above; otherwise its absence below would prove
    // nothing.
    fs::remove(file(".cmp"));
    EXPECT_EQ(Data_Differs_From_Calc(), 1);
    EXPECT_FALSE(fs::exists(file(".cmp")));
    write(file(".erg"), "x");
    // The content "x" plays no part: the file has to exist, and the data (3.0) are compared with
    // the calculation backup.
    EXPECT_EQ(Data_Differs_From_Calc(), 0);
    EXPECT_EQ(Remove_Calc_Backup(), 0);
    // The calculation file is still there, so the missing backup alone makes the data count as
    // different.
    EXPECT_EQ(Data_Differs_From_Calc(), 1);
    EXPECT_EQ(Remove_Calc_Backup(), 0);  // missing: silent
}

// Unlike read_data, this reader closes the file itself. It answers 0 only for a non-empty path, so
// a 0 from Read_File_With shows that the path was handed on.
int file_reader_closes(FILE* f, const char* path)
{
    ++reads;
    std::fclose(f);
    return path && *path ? 0 : 1;
}

TEST_F(Backups, PlainFileFunctions)
{
    write(dir / "src.txt", "Zeile 1\nZeile 2\n");
    EXPECT_EQ(File_Exists((dir / "src.txt").c_str()), 1);
    EXPECT_EQ(File_Exists((dir / "none").c_str()), 0);
    // The destination comes first, the source second.
    EXPECT_EQ(Copy_Text_File((dir / "dst.txt").c_str(), (dir / "src.txt").c_str()), 0);
    EXPECT_EQ(read(dir / "dst.txt"), "Zeile 1\nZeile 2\n");
    EXPECT_EQ(Copy_Text_File((dir / "x.txt").c_str(), (dir / "none").c_str()), 1);
    // An unreadable source must not leave an empty destination behind.
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
    EXPECT_EQ(Copy_Text_File((dir / "no/dir/x").c_str(), (dir / "src.txt").c_str()), 1);
    // A copy onto itself keeps the file.
    EXPECT_EQ(Copy_Text_File((dir / "src.txt").c_str(), (dir / "src.txt").c_str()), 1);
    // Opening the destination for writing would have emptied the source, so the content is checked
    // as well as the code.
    EXPECT_EQ(read(dir / "src.txt"), "Zeile 1\nZeile 2\n");

    // The prefix goes straight in front of the name: "AB01" and "in.txt" give AB01in.txt.
    Set_Project_Prefix((dir / "AB01").c_str());
    write(dir / "AB01in.txt", "Projekt\n");
    EXPECT_EQ(Copy_Project_Text_File("out.txt", "in.txt"), 0);
    EXPECT_EQ(read(dir / "AB01out.txt"), "Projekt\n");
    EXPECT_EQ(Copy_Project_Text_File(std::string(300, 'n').c_str(), "in.txt"), 1);

    EXPECT_EQ(Read_File_With(file_reader_closes, (dir / "src.txt").c_str()), 0);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Read_File_With(file_reader_closes, (dir / "none").c_str()), 1);
    // No calculation backup was written in this test, so there is nothing to read.
    EXPECT_EQ(Read_Calc_Backup_With(read_data), 1);
    Set_Project_Prefix(nullptr);
    Reset_Backup_State();
    // Checked after the prefix and the backup state are reset, so that neither still has names set
    // when the blocks are counted.
    EXPECT_EQ(Get_Mem_Count(), 0);
}

}  // namespace
