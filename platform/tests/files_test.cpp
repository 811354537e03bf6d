// Paths and files: translation of the system's Windows path forms, the
// case-insensitive lookup of existing files, rename that refuses to replace,
// exclusive temporary files and the byte-exact file copy.
#include "plat_fixture.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <cstring>
#include <set>

using namespace std::string_literals;

// A leading letter and colon are dropped and each backslash becomes one slash. "D:AB01" therefore
// turns into a relative path, "1:x" stays because 1 is no letter, and doubled backslashes stay
// doubled.
TEST(PlatPath, TranslatesWindowsForms)
{
    struct { const char *in, *out; } cases[] = {
        {"C:\\JOBS\\AB01", "/JOBS/AB01"},
        {"D:AB01", "AB01"},
        {"/data/pkg\\NADS\\12.NAD", "/data/pkg/NADS/12.NAD"},
        {"rel\\Sub\\File.Dat", "rel/Sub/File.Dat"},
        {"\\\\7W-BVOK\\\\Q.EXE", "//7W-BVOK//Q.EXE"},
        {"/already/linux", "/already/linux"},
        {"1:x", "1:x"},
        {"", ""},
    };
    for (auto &c : cases) {
        char buf[64];
        // Ends the test on failure, so buf is not compared without having been filled.
        ASSERT_NE(plat_path(c.in, buf, sizeof buf), nullptr) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
    }
    // "/JOB" needs exactly five bytes with its terminator and fits; "/JOBS" needs six and must
    // give null, not a shortened path.
    char small[5];
    EXPECT_EQ(plat_path("C:\\JOBS", small, sizeof small), nullptr);
    EXPECT_NE(plat_path("C:\\JOB", small, sizeof small), nullptr);
    EXPECT_EQ(plat_path(nullptr, small, sizeof small), nullptr);
}

using PlatFiles = PlatTest;

// Needs a case-sensitive file system, because a.txt and A.TXT have to exist side by side for the
// exact spelling to be told from a mere match.
TEST_F(PlatFiles, ExistingFilesAreFoundWhateverTheCase)
{
    write(path("Pkg/NADS/File.Dat"), "package");
    write(path("Pkg/NADS/a.txt"), "lower");
    write(path("Pkg/NADS/A.TXT"), "upper");
    // The folders are given in lower case with backslashes although they were created as Pkg/NADS,
    // so every lookup below has to match the folders as well as the file name.
    std::string win = dir.string() + "\\pkg\\nads\\";

    struct { std::string name; const char *content; } reads[] = {
        {"FILE.DAT", "package"}, {"file.dat", "package"}, {"File.Dat", "package"},
        {"a.txt", "lower"}, {"A.TXT", "upper"},  // the exact spelling wins
    };
    for (auto &r : reads) {
        FILE *f = plat_fopen((win + r.name).c_str(), "rb");
        ASSERT_NE(f, nullptr) << r.name;
        char buf[32] = {};
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        EXPECT_EQ(std::string(buf, n), r.content) << r.name;
        EXPECT_EQ(plat_exists((win + r.name).c_str()), 1) << r.name;
    }
    EXPECT_EQ(plat_exists((win + "missing.dat").c_str()), 0);
    EXPECT_EQ(plat_fopen((win + "missing.dat").c_str(), "r"), nullptr);
    struct stat st;
    EXPECT_EQ(plat_stat((win + "FILE.DAT").c_str(), &st), 0);
    // Seven bytes, the length of "package", shows that the status belongs to File.Dat.
    EXPECT_EQ(st.st_size, 7);
    EXPECT_EQ(plat_access((win + "FILE.DAT").c_str(), 0), 0);

    char out[512];
    // The resolved path carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(plat_resolve((win + "FILE.DAT").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), path("Pkg/NADS/File.Dat"));

    // New files keep the given spelling, inside the existing folder.
    FILE *f = plat_fopen((win + "New.Txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::exists(path("Pkg/NADS/New.Txt")));

    // Remove finds the file whatever the case.
    EXPECT_EQ(plat_remove((win + "NEW.TXT").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path("Pkg/NADS/New.Txt")));
    // The first call already removed the file, so a second one reports failure.
    EXPECT_NE(plat_remove((win + "NEW.TXT").c_str()), 0);
}

TEST_F(PlatFiles, MkdirMakesNewFoldersOnly)
{
    write(path("Pkg/file.dat"), "x");
    // The parent is matched whatever its case; the new name keeps its own.
    EXPECT_EQ(plat_mkdir((path("PKG") + "\\Neu.TMP").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path("Pkg/Neu.TMP")));
    // Cleared first, so the EEXIST below can only come from the call under test.
    errno = 0;
    // NEU.tmp differs from Neu.TMP only in case. A plain mkdir on a case-sensitive file system
    // would create it, so the clash has to be found by the lookup.
    EXPECT_EQ(plat_mkdir((path("Pkg") + "\\NEU.tmp").c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    // A file of that name blocks the folder just as another folder does.
    EXPECT_EQ(plat_mkdir((path("Pkg") + "\\FILE.DAT").c_str()), -1);
    // Only the last part of the path is created; a missing parent is a failure.
    EXPECT_EQ(plat_mkdir((path("none") + "\\sub").c_str()), -1);
    // remove takes an empty folder.
    EXPECT_EQ(plat_remove((path("Pkg") + "\\neu.tmp").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path("Pkg/Neu.TMP")));
}

// POSIX rename silently replaces an existing target and takes names differing in case as different
// files. This wrapper must do neither, and a refusal has to leave both files as they were.
TEST_F(PlatFiles, RenameNeverReplacesAnExistingFile)
{
    write(path("Old.DAT"), "old");
    write(path("target.dat"), "keep");
    errno = 0;
    EXPECT_EQ(plat_rename(path("old.dat").c_str(), path("TARGET.DAT").c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read(path("target.dat")), "keep");
    EXPECT_EQ(read(path("Old.DAT")), "old");

    EXPECT_EQ(plat_rename(path("OLD.dat").c_str(), path("Fresh.dat").c_str()), 0);
    EXPECT_EQ(read(path("Fresh.dat")), "old");
    EXPECT_FALSE(std::filesystem::exists(path("Old.DAT")));

    // A new case for the same file is allowed, as on Windows.
    EXPECT_EQ(plat_rename(path("Fresh.dat").c_str(), path("FRESH.DAT").c_str()), 0);
    EXPECT_EQ(read(path("FRESH.DAT")), "old");
    EXPECT_EQ(plat_rename(path("nothing").c_str(), path("other").c_str()), -1);
}

// The counterpart to plat_rename for when the target is meant to be overwritten. The new content
// goes under the existing name Data.TXT, so no second file data.txt appears beside it.
TEST_F(PlatFiles, ReplaceRenamesOverTheTargetKeepingItsSpelling)
{
    write(path("Work.tmp"), "new");
    write(path("Data.TXT"), "old");
    EXPECT_EQ(plat_replace(path("work.TMP").c_str(), path("data.txt").c_str()), 0);
    EXPECT_EQ(read(path("Data.TXT")), "new");
    EXPECT_FALSE(std::filesystem::exists(path("data.txt")));
    EXPECT_FALSE(std::filesystem::exists(path("Work.tmp")));
    write(path("a"), "a");
    EXPECT_EQ(plat_replace(path("a").c_str(), path("Neu").c_str()), 0);  // no target: a plain rename
    EXPECT_EQ(read(path("Neu")), "a");
    // With no source the call fails before the target is touched, so Neu keeps its content.
    EXPECT_EQ(plat_replace(path("nothing").c_str(), path("Neu").c_str()), -1);
    EXPECT_EQ(read(path("Neu")), "a");
    EXPECT_EQ(plat_replace(nullptr, path("Neu").c_str()), -1);
}

TEST_F(PlatFiles, TemporaryFilesAreCreatedExclusively)
{
    std::set<std::string> names;
    std::string win_dir = dir.string();
    // Turns the folder into backslash form, so the call has to translate it before it can create
    // anything.
    for (char &c : win_dir)
        if (c == '/')
            c = '\\';
    for (int i = 0; i < 20; ++i) {
        char name[261];
        // On success the result is the caller's own buffer; the two pointers are compared here,
        // not the texts.
        ASSERT_EQ(plat_temp_file(win_dir.c_str(), nullptr, name, sizeof name), name);
        std::filesystem::path p(name);
        EXPECT_EQ(p.parent_path(), dir);
        // A null prefix falls back to "KBZ". Searching backwards from position 0 can match only at
        // the start of the name.
        EXPECT_EQ(p.filename().string().rfind("KBZ", 0), 0u) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(p)) << name;  // exists, nobody else can take it
        EXPECT_EQ(std::filesystem::file_size(p), 0u);
        names.insert(name);
    }
    // The set drops duplicates, so twenty entries mean that no name was given out twice while the
    // earlier files still existed.
    EXPECT_EQ(names.size(), 20u);

    // Without a folder: TMPDIR.
    const char *old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("TMPDIR", dir.c_str(), 1);
    char name[261];
    ASSERT_NE(plat_temp_file(nullptr, "KBZ_", name, sizeof name), nullptr);
    EXPECT_EQ(std::filesystem::path(name).parent_path(), dir);
    // The environment belongs to the whole process, so the old value is put back for later tests,
    // or the variable is removed if it was not set.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    char tiny[8];
    // The folder's path alone does not fit in eight bytes, so null is returned.
    EXPECT_EQ(plat_temp_file(dir.c_str(), nullptr, tiny, sizeof tiny), nullptr);
    EXPECT_EQ(plat_temp_file(path("no/such/dir").c_str(), nullptr, name, sizeof name), nullptr);
}

TEST_F(PlatFiles, CopyIsByteExact)
{
    std::string bytes;
    // Since 7 is odd, any 256 steps within one block run through all byte values. Adding i / 256
    // shifts each block by one: i = 0 gives 0 and i = 256 gives 1, so a copy that repeats or swaps
    // blocks would show.
    for (int i = 0; i < 200000; ++i)  // several copy buffers, every byte value, CR LF, ^Z, NUL
        bytes += (char)((i * 7 + i / 256) & 0xFF);
    // The s suffix makes a std::string of all six bytes; as a plain literal the text would end at
    // the NUL.
    bytes += "\r\n\x1a\x00\xAE\xAF"s;
    write(path("src.bin"), bytes);
    write(path("dst.bin"), "a longer previous content that must go entirely away");

    // KBZCopyFile returns nonzero for success, the reverse of the plat_ calls and of KBZRemoveFile
    // below, where 0 is success.
    EXPECT_NE(KBZCopyFile(path("SRC.BIN").c_str(), path("dst.bin").c_str(), 0), 0);
    EXPECT_EQ(read(path("dst.bin")), bytes);
    EXPECT_NE(KBZCopyFile(path("src.bin").c_str(), path("new.bin").c_str(), 1), 0);
    EXPECT_EQ(read(path("new.bin")), bytes);

    // Failures: missing source (no target made), onto itself (left intact).
    EXPECT_EQ(KBZCopyFile(path("missing").c_str(), path("t.bin").c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(path("t.bin")));
    // SRC.bin resolves to the source itself. Opening it for writing would empty it before it was
    // read, so the copy has to be refused first.
    EXPECT_EQ(KBZCopyFile(path("src.bin").c_str(), path("SRC.bin").c_str(), 0), 0);
    EXPECT_EQ(read(path("src.bin")), bytes);
    EXPECT_EQ(KBZCopyFile(path("src.bin").c_str(), path("no/dir/t.bin").c_str(), 0), 0);

    EXPECT_EQ(KBZRemoveFile(path("NEW.BIN").c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(path("new.bin")));
}

// Translation comes before normalising: the drive is dropped, "." disappears and "b\.." cancels
// out, leaving /a/c.dat. A relative path is placed under the current directory.
TEST_F(PlatFiles, FullPathIsAbsoluteAndNormalised)
{
    char out[512];
    ASSERT_NE(plat_fullpath(out, "C:\\a\\.\\b\\..\\c.dat", sizeof out), nullptr);
    EXPECT_STREQ(out, "/a/c.dat");
    ASSERT_NE(plat_fullpath(out, "x\\y", sizeof out), nullptr);
    EXPECT_EQ(std::string(out), (std::filesystem::current_path() / "x/y").string());
}
