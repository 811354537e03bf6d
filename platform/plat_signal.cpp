// Signal adapter: POSIX signals delivered to the program's break and fatal
// handlers under the Windows signal numbers the program prints (2 interrupt,
// 21 break, 8 floating-point error with its Windows subcode, 22 abort).
#include "platform/plat_os.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

void (*volatile break_handler)(int) = nullptr;
void (*volatile fatal_handler)(int, int) = nullptr;

void on_signal(int signo, siginfo_t *info, void *)
{
    switch (signo) {
    case SIGINT:
        if (break_handler)
            break_handler(2);
        break;
    case SIGQUIT:
    case SIGTERM:
    case SIGHUP:
        if (break_handler)
            break_handler(21);
        break;
    case SIGFPE:
        if (fatal_handler)
            fatal_handler(8, plat_fpe_subcode(info ? info->si_code : 0));
        // Returning from a real arithmetic fault would re-run the faulting
        // instruction forever: end the process as the fatal path does.
        if (info && info->si_code > 0)
            _exit(3);
        break;
    case SIGABRT:
        if (fatal_handler)
            fatal_handler(22, 0);
        break;
    }
}

void install(int signo)
{
    struct sigaction sa = {};
    sa.sa_sigaction = on_signal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(signo, &sa, nullptr);
}

} // namespace

int plat_fpe_subcode(int si_code)
{
    if (si_code <= 0)
        return 0x8c; // raised with raise() or kill()
    switch (si_code) {
    case FPE_FLTINV: return 0x81;
    case FPE_FLTDIV:
    case FPE_INTDIV: return 0x83;
    case FPE_FLTOVF:
    case FPE_INTOVF: return 0x84;
    case FPE_FLTUND: return 0x85;
    case FPE_FLTRES: return 0x86;
    default: return 0;
    }
}

void plat_install_signal_handlers(void (*brk)(int sig), void (*fatal)(int sig, int code))
{
    if (brk) {
        break_handler = brk;
        install(SIGINT);
        install(SIGQUIT);
        install(SIGTERM);
        install(SIGHUP);
    }
    // A reader of standard output that went away must not end the run: a
    // failed write is reported by the write itself.
    signal(SIGPIPE, SIG_IGN);
    // Nor a file that reaches the size limit of the process: the write
    // fails (EFBIG) and ends the run as a failed write does.
    signal(SIGXFSZ, SIG_IGN);
    if (fatal) {
        fatal_handler = fatal;
        install(SIGFPE);
        install(SIGABRT);
    }
}

void plat_ignore_signals(void)
{
    for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGFPE, SIGABRT})
        signal(s, SIG_IGN);
}
