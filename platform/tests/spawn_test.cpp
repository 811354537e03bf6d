// Starting tools: an argument vector reaches the program unchanged (no shell
// ever sees it), Windows program paths are translated, and the modes wait,
// detach or hand back the process number.
#include "plat_fixture.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using PlatSpawn = PlatTest;

namespace {

// Runs KBZSpawnv with the child's standard output going to a file; returns
// the result and fills out with what the child printed.
int spawn_capture(const std::string &file, int mode, const char *path, const char *const *argv,
                  std::string &out)
{
    fflush(stdout);
    int saved = dup(1);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);
    int r = KBZSpawnv(mode, path, argv);
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::ifstream f(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(f), {});
    return r;
}

} // namespace

TEST_F(PlatSpawn, ArgumentsReachTheChildUnchanged)
{
    if (access("/usr/bin/printf", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/printf";
    const char *args[] = {"/usr/bin/printf", "[%s]\\n", "a b  c", "x;rm -rf /nonexistent;",
                          "\"quoted\" 'single'", "C:\\JOBS\\AB01", "$HOME `id` *", "\x81\xAE", "", nullptr};
    std::string out;
    EXPECT_EQ(spawn_capture(path("out.txt"), 0, args[0], args, out), 0);
    EXPECT_EQ(out, "[a b  c]\n[x;rm -rf /nonexistent;]\n[\"quoted\" 'single']\n[C:\\JOBS\\AB01]\n"
                   "[$HOME `id` *]\n[\x81\xAE]\n[]\n");
    EXPECT_EQ(plat_journal_find("SPAWN", "\"x;rm -rf /nonexistent;\""), 1);
}

TEST_F(PlatSpawn, ProgramPathsAreTranslated)
{
    if (access("/usr/bin/printf", X_OK) != 0)
        GTEST_SKIP() << "no /usr/bin/printf";
    // Drive, backslashes, ".exe" and the case of a Windows program path.
    const char *progs[] = {"C:\\usr\\bin\\printf.exe", "\\USR\\BIN\\PRINTF.EXE", "/usr/bin/printf"};
    for (auto p : progs) {
        const char *args[] = {p, "ok", nullptr};
        std::string out;
        EXPECT_EQ(spawn_capture(path("out.txt"), 0, p, args, out), 0) << p;
        EXPECT_EQ(out, "ok") << p;
    }
}

TEST_F(PlatSpawn, ModesAndFailures)
{
    if (access("/usr/bin/false", X_OK) != 0 || access("/usr/bin/true", X_OK) != 0)
        GTEST_SKIP();
    const char *f[] = {"/usr/bin/false", nullptr};
    const char *t[] = {"/usr/bin/true", nullptr};
    EXPECT_EQ(KBZSpawnv(0, f[0], f), 1);  // waits and returns the exit status
    EXPECT_EQ(KBZSpawnv(0, t[0], t), 0);
    EXPECT_EQ(KBZSpawnv(1, t[0], t), 0);  // returns at once
    int pid = KBZSpawnv(2, f[0], f);      // returns the process number
    ASSERT_GT(pid, 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);

    write(path("data.txt"), "not a program");
    const char *bad[] = {"", nullptr};
    for (std::string p : {path("missing.exe"), path("data.txt"), dir.string()}) {
        bad[0] = p.c_str();
        EXPECT_EQ(KBZSpawnv(0, p.c_str(), bad), -1) << p;
    }
    EXPECT_EQ(KBZSpawnv(3, t[0], t), -1);
    EXPECT_EQ(plat_journal_find("SPAWN-FAIL", nullptr), 4);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 4);
}

TEST_F(PlatSpawn, OutputVariantSendsBothStreamsToTheDescriptor)
{
    if (access("/bin/sh", X_OK) != 0)
        GTEST_SKIP() << "no /bin/sh";
    write(path("tool"), "#!/bin/sh\necho out \"$1\"\necho err >&2\nexit 3\n");
    std::filesystem::permissions(path("tool"), std::filesystem::perms::owner_all);
    int fd = open(path("log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const char *args[] = {"tool", "a;b", nullptr};
    std::string tool = path("tool");
    EXPECT_EQ(plat_spawn_output(0, tool.c_str(), args, fd), 3);
    close(fd);
    EXPECT_EQ(read(path("log.txt")), "out a;b\nerr\n");
    EXPECT_EQ(plat_spawn_output(0, tool.c_str(), args, -1), -1);
    EXPECT_EQ(plat_journal_find("SPAWN-FAIL", nullptr), 1);
}
