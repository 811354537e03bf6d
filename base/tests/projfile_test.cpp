// Tests of the project-prefix files and temporary files: directory of the
// prefix, the 260-character limit without touching the file system, the file
// operations in a temporary job folder, the literal prefix of
// Delete_Project_Files and the five temporary-file slots.
#include "base/projfile.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool file_exists(const std::string& p)
{
    struct stat st;
    // Any stat failure reads as absent, and a folder counts as existing just like a plain file.
    return ::stat(p.c_str(), &st) == 0;
}

void touch(const std::string& p, const char* text = "x")
{
    FILE* f = std::fopen(p.c_str(), "w");
    // ASSERT_NE returns from this helper alone, which is why it must be void; the calling test
    // records the failure and goes on.
    ASSERT_NE(f, nullptr) << p;
    std::fputs(text, f);
    std::fclose(f);
}

// A file that cannot be opened gives the same empty string as an empty file, so compare the result
// with non-empty text.
std::string slurp(const std::string& p)
{
    std::string r;
    if (FILE* f = std::fopen(p.c_str(), "r")) {
        // An int keeps EOF apart from a byte of value 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF) r += static_cast<char>(c);
        std::fclose(f);
    }
    return r;
}

// Gives each test its own new folder, so file counts and wildcard deletes see nothing but what
// that test created.
class ProjectFiles : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/base_projXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The prefix outlives the test; left set, it would point the next one into the deleted
        // folder.
        Set_Project_Prefix(nullptr);
        plat_env_reset();
    }
};

}  // namespace

TEST(ProjectPrefix, DirectoryOfThePrefix)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    struct Case { const char* prefix; const char* dir; };
    // The cut is at the last backslash, slash or colon, whichever comes last. A slash or backslash
    // is dropped, a drive colon stays ("D:AB01" gives "D:"), and a prefix without any of them
    // yields the current directory.
    const Case cases[] = {
        {"C:\\JOBS\\AB01", "C:\\JOBS"},
        {"D:AB01", "D:"},
        {"AB01", cwd},
        {"jobs/AB01", "jobs"},
        {"C:\\JOBS/sub\\AB01", "C:\\JOBS/sub"},
    };
    for (const Case& c : cases) {
        ASSERT_STREQ(Set_Project_Prefix(c.prefix), c.prefix);
        EXPECT_STREQ(Get_Project_Prefix(), c.prefix);
        EXPECT_STREQ(Get_Project_Directory(), c.dir) << c.prefix;
    }
    Set_Project_Prefix("AB01");
    // Prefix and name are joined with no separator between them.
    EXPECT_STREQ(Get_Project_Path("XXNX.EIN"), "AB01XXNX.EIN");
    EXPECT_STREQ(Get_Project_Path(nullptr), "AB01");

    char buf[8];
    // The 12 characters and terminator do not fit in 8 bytes: the result is null, yet the buffer
    // holds the first 7 characters, terminated.
    EXPECT_EQ(Make_Project_Path(buf, "XXNX.EIN", 8), nullptr);
    EXPECT_STREQ(buf, "AB01XXN");
    char ok[13];
    EXPECT_EQ(Make_Project_Path(ok, "XXNX.EIN", 13), ok);  // 12 characters fit
    EXPECT_STREQ(ok, "AB01XXNX.EIN");
    EXPECT_EQ(Make_Project_Path(nullptr, "X", 8), nullptr);

    // A longer prefix keeps its first 260 characters; null stores "".
    std::string longPrefix(300, 'p');
    EXPECT_EQ(std::strlen(Set_Project_Prefix(longPrefix.c_str())), 260u);
    EXPECT_STREQ(Set_Project_Prefix(nullptr), "");
}

TEST(ProjectPrefix, WildcardPrefixIsRefused)
{
    // A valid prefix is set first, so that a refusal can be told apart from a call that clears the
    // prefix.
    Set_Project_Prefix("jobs/AB01");
    EXPECT_EQ(Set_Project_Prefix("AB*"), nullptr);
    EXPECT_EQ(Set_Project_Prefix("jobs/A?01"), nullptr);
    EXPECT_STREQ(Get_Project_Prefix(), "jobs/AB01");  // old prefix stays
    EXPECT_STREQ(Get_Project_Directory(), "jobs");
}

TEST_F(ProjectFiles, PathsOfExactly260AcceptedAnd261Refused)
{
    // Nested folders keep every path component short; the prefix has 250
    // characters.
    std::string d1 = dir + "/" + std::string(100, 'd');
    std::string d2 = d1 + "/" + std::string(100, 'e');
    ASSERT_EQ(mkdir(d1.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(d2.c_str(), 0700), 0);
    // With a 20-character dir, d1 has 121 characters and d2 has 222, so 27 letters J after the
    // slash make 250.
    std::string prefix = d2 + "/" + std::string(250 - d2.size() - 1, 'J');
    ASSERT_EQ(prefix.size(), 250u);
    Set_Project_Prefix(prefix.c_str());

    const char* name10 = "0123456789";
    const char* name11 = "0123456789A";
    ASSERT_NE(Get_Project_Path(name10), nullptr);
    EXPECT_EQ(std::strlen(Get_Project_Path(name10)), 260u);
    EXPECT_EQ(Get_Project_Path(name11), nullptr);

    FILE* f = Open_Project_File(name11, "w");
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(file_exists(prefix + name11));  // nothing created
    EXPECT_EQ(Exists_Project_File(name11), 0);
    // An over-long name gives the same 1 as a missing file, while Delete_Project_Files answers -1,
    // distinct from 0 for no match.
    EXPECT_EQ(Remove_Project_File(name11), 1);
    EXPECT_EQ(Delete_Project_Files("*.TMP012345"), -1);  // 261 characters

    // The same folder and prefix work at 260 characters, which shows that the refusals above come
    // from the length alone.
    f = Open_Project_File(name10, "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(file_exists(prefix + name10));
    EXPECT_EQ(Exists_Project_File(name10), 1);
    // Copy and rename refuse an over-long target and leave the source alone.
    EXPECT_EQ(Copy_Project_File(name10, name11, 0), 0);
    EXPECT_EQ(Rename_Project_File(name10, name11), 0);
    EXPECT_TRUE(file_exists(prefix + name10));
    EXPECT_FALSE(file_exists(prefix + name11));
    // Remove_Project_File reports success as 0, the reverse of the copy, rename and exists calls,
    // which answer 1.
    EXPECT_EQ(Remove_Project_File(name10), 0);
    EXPECT_FALSE(file_exists(prefix + name10));
}

TEST_F(ProjectFiles, CopyRenameRemove)
{
    Set_Project_Prefix((dir + "/AB01").c_str());
    touch(dir + "/AB01XXNX.EIN", "KNOT\r\n");
    EXPECT_EQ(Exists_Project_File("XXNX.EIN"), 1);
    EXPECT_EQ(Copy_Project_File("XXNX.EIN", "COPY.EIN", 1), 1);
    // Comparing the CR LF text shows that the copy keeps line ends byte for byte.
    EXPECT_EQ(slurp(dir + "/AB01COPY.EIN"), "KNOT\r\n");
    EXPECT_EQ(Rename_Project_File("COPY.EIN", "MOVED.EIN"), 1);
    EXPECT_FALSE(file_exists(dir + "/AB01COPY.EIN"));
    EXPECT_EQ(slurp(dir + "/AB01MOVED.EIN"), "KNOT\r\n");
    EXPECT_EQ(Rename_Project_File("COPY.EIN", "OTHER.EIN"), 0);  // missing source
    EXPECT_EQ(Copy_Project_File("MISSING", "X", 0), 0);
    EXPECT_EQ(Remove_Project_File("MOVED.EIN"), 0);
    EXPECT_EQ(Remove_Project_File("MOVED.EIN"), 1);  // missing file
    FILE* f = Open_Project_File("XXNX.EIN", "r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(Open_Project_File("NONE.EIN", "r"), nullptr);
}

TEST_F(ProjectFiles, DeleteProjectFilesMatchesThePrefixLiterally)
{
    // Only A and B qualify: C differs in case, D has the prefix but not at its start, E has
    // another extension and F another prefix.
    for (const char* n : {"AB01A.TMP", "AB01B.TMP", "ab01C.TMP", "XAB01D.TMP", "AB01E.DAT", "AB02F.TMP"})
        touch(dir + "/" + n);
    Set_Project_Prefix((dir + "/AB01").c_str());
    EXPECT_EQ(Delete_Project_Files("*.TMP"), 2);
    EXPECT_FALSE(file_exists(dir + "/AB01A.TMP"));
    EXPECT_FALSE(file_exists(dir + "/AB01B.TMP"));
    for (const char* n : {"ab01C.TMP", "XAB01D.TMP", "AB01E.DAT", "AB02F.TMP"})
        EXPECT_TRUE(file_exists(dir + "/" + n)) << n;
    EXPECT_EQ(Delete_Project_Files("*.TMP"), 0);

    // A pattern with its own folder: the prefix is part of the directory.
    ASSERT_EQ(mkdir((dir + "/AB01sub").c_str(), 0700), 0);
    touch(dir + "/AB01sub/X.TMP");
    touch(dir + "/AB01sub/Y.DAT");
    EXPECT_EQ(Delete_Project_Files("sub/*.TMP"), 1);
    EXPECT_FALSE(file_exists(dir + "/AB01sub/X.TMP"));
    EXPECT_TRUE(file_exists(dir + "/AB01sub/Y.DAT"));
}

TEST_F(ProjectFiles, TemporaryFilesAreCreatedInTempAndFreedOnClose)
{
    // Pointing TEMP at the test folder lets the file count below see every temporary file, and
    // TearDown removes leftovers.
    plat_setenv_kbz("TEMP", dir.c_str());
    char name[261];
    ASSERT_EQ(Make_Temp_File_Name(name), name);
    std::string n = name;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check.
    EXPECT_EQ(n.rfind(dir + "/KBZ", 0), 0u) << n;
    EXPECT_TRUE(file_exists(n));  // created exclusively, the caller owns it
    char second[261];
    ASSERT_EQ(Make_Temp_File_Name(second), second);
    // The first file still exists, so its name cannot be handed out again.
    EXPECT_STRNE(name, second);
    EXPECT_EQ(Make_Temp_File_Name(nullptr), nullptr);

    FILE* open[5];
    for (FILE*& f : open) {
        f = Open_Temp_File("w+");
        ASSERT_NE(f, nullptr);
    }
    EXPECT_EQ(Open_Temp_File("w+"), nullptr);  // all five slots in use

    FILE* foreign = std::tmpfile();
    ASSERT_NE(foreign, nullptr);
    // A stream that did not come from Open_Temp_File is answered with 0 and left open, so its
    // owner must still close it.
    EXPECT_EQ(Close_Temp_File(foreign), 0);
    EXPECT_GE(std::fputs("still open", foreign), 0);  // not closed
    std::fclose(foreign);
    EXPECT_EQ(Close_Temp_File(nullptr), 0);

    for (FILE* f : open) EXPECT_EQ(Close_Temp_File(f), 1);
    // Only the two names made directly are left; the slot files are removed.
    std::string cmd = "test $(ls '" + dir + "' | wc -l) -eq 2";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    // A closed slot can be used again; this comes after the count so that its file does not
    // disturb it.
    FILE* again = Open_Temp_File("w");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Close_Temp_File(again), 1);
}
