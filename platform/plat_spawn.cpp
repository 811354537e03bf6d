// Starting a package tool: posix_spawn over an argument vector, never a shell,
// so blanks, quotes and ';' in arguments reach the program unchanged. Every
// start is journalled. CheckKBZProcess tells whether a started process has
// ended (reaping it).
#include "platform/plat_internal.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <csignal>
#include <sys/wait.h>
#include <vector>

// Starts programs for the rest of the code and reports how they end. Both start functions funnel
// into one routine that resolves the program path, builds the argument vector, spawns and then
// acts on the mode: 0 waits for the exit status, 1 detaches, 2 returns the process id. Detached
// children sit in a mutex-guarded list that is swept at the next start, while the caller of mode 2
// polls the returned id with CheckKBZProcess.
extern char **environ;

namespace {

std::mutex spawn_mutex;
std::vector<pid_t> detached; // mode-1 children, reaped when they have ended

void reap_detached()
{
    std::lock_guard<std::mutex> lock(spawn_mutex);
    for (size_t i = 0; i < detached.size();) {
        int status;
        pid_t r = ::waitpid(detached[i], &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so the entry is dropped too;
        // otherwise it would stay in the list for good.
        if (r == detached[i] || (r < 0 && errno == ECHILD))
            detached.erase(detached.begin() + (long)i);
        else
            ++i;
    }
}

// The executable for a program path of the system: as given, then without
// ".exe", each with the case-insensitive fallback. "" when none exists.
std::string find_program(const char *path)
{
    char buf[4096];
    int r = plat_resolve(path, buf, sizeof buf);
    if (r == 1)
        return buf;
    if (r < 0)
        return "";
    std::string p = buf;
    // The length test keeps a bare ".exe" from shrinking to an empty path; "zip.EXE" is retried as
    // "zip".
    if (p.size() > 4 && ::strcasecmp(p.c_str() + p.size() - 4, ".exe") == 0) {
        p.resize(p.size() - 4);
        if (plat_resolve(p.c_str(), buf, sizeof buf) == 1)
            return buf;
    }
    return "";
}

// Journal text of a start: mode 0, path "zip" and arguments zip, -r, "a b" give 0 "zip" "-r" "a
// b". argv[0] is left out because the path stands for it.
std::string describe(int mode, const char *path, const char *const *argv)
{
    std::string t = std::to_string(mode) + " \"" + (path ? path : "") + "\"";
    for (size_t i = 1; argv && argv[i]; ++i)
        t += std::string(" \"") + argv[i] + "\"";
    return t;
}

} // namespace

namespace {

int spawn_impl(int mode, const char *path, const char *const *argv, int out_fd)
{
    if (!path && argv)
        path = argv[0];
    std::string text = describe(mode, path, argv);
    if (!path || (mode != 0 && mode != 1 && mode != 2)) {
        plat_journal_add("SPAWN-FAIL", text);
        return -1;
    }
    reap_detached();
    std::string program = find_program(path);
    if (program.empty()) {
        plat_journal_add("SPAWN-FAIL", text);
        return -1;
    }
    std::vector<char *> args;
    // The resolved path replaces the caller's argv[0]. The vector only borrows pointers, so
    // program and argv must stay unchanged until the spawn returns.
    args.push_back(program.data());
    for (size_t i = 1; argv && argv[i]; ++i)
        args.push_back(const_cast<char *>(argv[i]));
    args.push_back(nullptr);

    std::fflush(nullptr); // buffered output must not be duplicated in the child
    pid_t pid;
    int err;
    if (out_fd >= 0) {
        posix_spawn_file_actions_t actions;
        err = ::posix_spawn_file_actions_init(&actions);
        if (err == 0) {
            // Standard output and standard error of the child both go to out_fd; the parent's own
            // descriptors are untouched.
            err = ::posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
            if (err == 0)
                err = ::posix_spawn_file_actions_adddup2(&actions, out_fd, 2);
            if (err == 0)
                err = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
            ::posix_spawn_file_actions_destroy(&actions);
        }
    } else {
        err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ);
    }
    if (err != 0) {
        plat_journal_add("SPAWN-FAIL", text);
        return -1;
    }
    plat_journal_add("SPAWN", text);
    if (mode == 1) {
        std::lock_guard<std::mutex> lock(spawn_mutex);
        detached.push_back(pid);
        return 0;
    }
    if (mode == 2)
        return (int)pid;
    int status = 0;
    // A signal handler installed without SA_RESTART can interrupt the wait, so EINTR waits again
    // instead of losing the exit status.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // Death by signal is folded into the result as a shell does: signal 9 gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

int KBZSpawnv(int mode, const char *path, const char *const *argv)
{
    return spawn_impl(mode, path, argv, -1);
}

int plat_spawn_output(int mode, const char *path, const char *const *argv, int fd)
{
    // spawn_impl reads a negative descriptor as "no redirection", so it is refused here rather
    // than letting the output go elsewhere.
    if (fd < 0) {
        plat_journal_add("SPAWN-FAIL", describe(mode, path ? path : argv ? argv[0] : nullptr, argv));
        return -1;
    }
    return spawn_impl(mode, path, argv, fd);
}

int CheckKBZProcess(int pid)
{
    int ended = 1;
    // Zero and negative ids address process groups in waitpid and kill, so they are answered as
    // ended without asking the system.
    if (pid > 0) {
        int status = 0;
        pid_t r;
        do
            r = ::waitpid(pid, &status, WNOHANG);
        while (r < 0 && errno == EINTR);
        if (r == 0)
            ended = 0;                     // our child, still running
        else if (r < 0)                    // not our child: does it exist?
            ended = ::kill(pid, 0) == 0 || errno == EPERM ? 0 : 1;
    }
    plat_journal_add("PROCESS-CHECK", std::to_string(pid) + (ended ? " -> ended" : " -> running"));
    return ended;
}

void ShowKBZProcessWindow(int pid, int mode)
{
    plat_journal_add("PROCESS-SHOW", std::to_string(pid) + " " + std::to_string(mode));
}
