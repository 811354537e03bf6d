// Process clock in milliseconds and sleeping, with the virtual clock that
// makes timed waits end at once and deterministically in tests
// (KBZ_VIRTUAL_CLOCK=1 or plat_virtual_clock).
#include "platform/plat_internal.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using steady = std::chrono::steady_clock;
// Serves time and sleeps from one of two sources, picked at each call by an atomic flag: the
// steady clock measured from program start, or a plain counter. With the counter, a sleep adds its
// length and returns, so later readings look as if the wait had taken place.
const steady::time_point process_start = steady::now();

bool virtual_from_env()
{
    const char *v = std::getenv("KBZ_VIRTUAL_CLOCK");
    return v && std::strcmp(v, "1") == 0;
}

std::atomic<bool> virtual_on{virtual_from_env()};
std::atomic<int64_t> virtual_now{0};

} // namespace

int64_t plat_clock_ms(void)
{
    // Reading the counter also moves it on by 1, so a loop that polls for a deadline ends without
    // sleeping: 100, 101, 102.
    if (virtual_on.load())
        return virtual_now.fetch_add(1);
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - process_start).count();
}

void plat_sleep_ms(int ms)
{
    if (ms <= 0)
        return;
    if (virtual_on.load()) {
        virtual_now.fetch_add(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void KBZSleep(int ms) { plat_sleep_ms(ms); }

void plat_virtual_clock(bool on, int64_t start_ms)
{
    // Stored before the flag, so a reader that sees the switch to virtual time finds the new start
    // value.
    virtual_now.store(start_ms);
    virtual_on.store(on);
}

void plat_clock_advance(int64_t ms)
{
    if (ms > 0)
        virtual_now.fetch_add(ms);
}

void plat_clock_reset_internal() { plat_virtual_clock(virtual_from_env(), 0); }
