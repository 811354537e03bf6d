// Start of the built program `noxa TANK` as a child process in a job folder,
// with the faults the run-status tests inject (file-size and address-space
// limits, a standard output without reader), and the wait for its exit code.
// Needs NOXA_EXE, which the program's build defines for the tests that run it.
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace frametest {

// How the child is started.
struct Start {
    rlim_t max_file_size = RLIM_INFINITY;     // files cannot grow beyond it
    bool file_size_signal = false;            // beyond it: SIGXFSZ at its default, else the write fails
    rlim_t max_address_space = RLIM_INFINITY; // RLIMIT_AS of the child
    bool stdout_closed_pipe = false;          // standard output a pipe without reader
    std::vector<std::pair<std::string, std::string>> env; // variables set in the child
};

// Starts noxa TANK in dir (standard output and error to `out_file`, by default
// dir/out.txt; with the pipe asked for, standard error only); returns the pid.
inline pid_t spawn(const std::filesystem::path &dir, const Start &how = {}, std::filesystem::path out_file = {})
{
    if (out_file.empty())
        out_file = dir / "out.txt";
    int fds[2] = {-1, -1};
    if (how.stdout_closed_pipe && pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0)
            _exit(127);
        if (how.stdout_closed_pipe) {
            close(fds[0]); // no reader
            dup2(fds[1], 1);
            close(fds[1]);
        } else {
            dup2(out, 1);
        }
        dup2(out, 2);
        if (how.max_file_size != RLIM_INFINITY) {
            signal(SIGXFSZ, how.file_size_signal ? SIG_DFL : SIG_IGN);
            struct rlimit r = {how.max_file_size, how.max_file_size};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (how.max_address_space != RLIM_INFINITY) {
            struct rlimit r = {how.max_address_space, how.max_address_space};
            setrlimit(RLIMIT_AS, &r);
        }
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        for (const auto &v : how.env)
            setenv(v.first.c_str(), v.second.c_str(), 1);
        execl(NOXA_EXE, NOXA_EXE, "TANK", (char *)nullptr);
        _exit(127);
    }
    if (how.stdout_closed_pipe) {
        close(fds[0]);
        close(fds[1]);
    }
    return pid;
}

// Exit code of the child (-1 when it did not exit normally); a child that
// has not ended after two minutes is killed (-2).
inline int wait_exit(pid_t pid)
{
    int status = 0;
    for (int k = 0; k < 2400; ++k) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// Sends `sig` to the child and waits for its end: the seconds it took and its
// wait status.
struct Stopped {
    double seconds = 0.0;
    int status = 0;
};
inline Stopped stop_child(pid_t pid, int sig)
{
    Stopped r;
    const auto t0 = std::chrono::steady_clock::now();
    kill(pid, sig);
    while (waitpid(pid, &r.status, WNOHANG) != pid)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

} // namespace frametest
