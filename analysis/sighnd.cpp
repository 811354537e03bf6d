// Signal handling of the run: break requests counted and acted on at the next
// poll, fatal signals ending the run through the abort path of FEHLE.
#include "analysis/sighnd.h"

#include "analysis/fehle1.h"
#include "platform/plat_os.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Process-wide signal state.
struct SignalState {
    char tag[5] = {0, 0, 0, 0, 0};
    bool installed = false;
    volatile std::sig_atomic_t breaks = 0;
    volatile std::sig_atomic_t entered = 0;
    bool done = false;  // the final status is being written: polls do nothing
};

SignalState g_sig;

} // namespace

void SIGHND(const char *tag, int len)
{
    if (g_sig.installed)
        return;
    g_sig.installed = true;
    const int n = len < 4 ? (len < 0 ? 0 : len) : 4;
    std::memset(g_sig.tag, 0, sizeof g_sig.tag);
    if (tag)
        std::memcpy(g_sig.tag, tag, (size_t)n);
    // Installed before the first write, so that a closed standard output
    // (SIGPIPE ignored) cannot end the run at its first line.
    plat_install_signal_handlers(Break_Handler, Signal_Handler);
    std::printf("SIGHND(%s)\n", g_sig.tag);
    std::fflush(stdout);
}

void Break_Handler(int)
{
    // sigaction keeps the handler installed; only the count changes here.
    g_sig.breaks = g_sig.breaks + 1;
}

int Signal_Error_Number(int sig, int code)
{
    if (sig == 8) {
        switch (code) {
        case 0x81: return -4;
        case 0x82: return -5;
        case 0x83: return -6;
        case 0x84: return -7;
        case 0x85: return -8;
        case 0x86: return -9;
        case 0x87: return -10;
        case 0x88: return -11;
        case 0x8a: return -12;
        case 0x8b: return -13;
        case 0x8c: return -14;
        default: return -15;
        }
    }
    switch (sig) {
    case 22: return -1;
    case 21: return -2;
    case 2: return -3;
    default: return 0;
    }
}

void Signal_Handler(int sig, int code)
{
    if (g_sig.entered)
        return;
    g_sig.entered = 1;
    plat_ignore_signals();
    std::printf("Signal_Handler %#x %#x\n", (unsigned)sig, (unsigned)code);
    std::fflush(stdout);
    if (!g_sig.installed)
        std::_Exit(3);
    int number = Signal_Error_Number(sig, code);
    FEHLAB(number);
}

void SIGPOL()
{
    if (g_sig.breaks != 0 && !g_sig.done)
        Signal_Handler(2, 0);
}

void SIGEND()
{
    SIGPOL();
    g_sig.done = true;
    plat_ignore_signals();
}

int SIG_Break_Count() { return (int)g_sig.breaks; }

void SIG_Reset()
{
    g_sig.installed = false;
    g_sig.breaks = 0;
    g_sig.entered = 0;
    g_sig.done = false;
    std::memset(g_sig.tag, 0, sizeof g_sig.tag);
}
