// Keyboard and mouse of the dialog library: one scripted queue of events (keys
// and clicks) that tests fill. Nothing ever waits: an empty queue answers the
// way that ends a dialog without change (no key pending; getkey gives Esc).
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

int M_XPOS = -1000, M_YPOS = -1000, M_LEFT = 0, M_RIGHT = 0, M_SCROLL = 0;

namespace {

std::mutex input_mutex;
std::deque<PlatEvent> events;
bool script_read = false;

// Events of the file named by KBZ_UI_SCRIPT, read once at the first input
// call of a process: one event per line, "key N [after M]" (the key shows up
// after M polls of hitkey), "keys text", "click X Y", "code N"; other lines
// are ignored. Caller holds the mutex.
void read_script()
{
    if (script_read)
        return;
    script_read = true;
    const char *name = std::getenv("KBZ_UI_SCRIPT");
    FILE *f = name && *name ? std::fopen(name, "rb") : nullptr;
    if (!f)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int a = 0, b = 0;
        char text[500];
        if (std::sscanf(line, "key %d after %d", &a, &b) == 2)
            events.push_back({PlatEvent::Key, a, 0, 0, b});
        else if (std::sscanf(line, "key %d", &a) == 1)
            events.push_back({PlatEvent::Key, a, 0, 0, 0});
        else if (std::sscanf(line, "click %d %d", &a, &b) == 2)
            events.push_back({PlatEvent::Click, 0, a, b, 0});
        else if (std::sscanf(line, "code %d", &a) == 1)
            events.push_back({PlatEvent::Code, a, 0, 0, 0});
        else if (std::sscanf(line, "keys %499[^\n]", text) == 1)
            for (const char *p = text; *p; ++p)
                events.push_back({PlatEvent::Key, (unsigned char)*p, 0, 0, 0});
    }
    std::fclose(f);
}

} // namespace

int hitkey(void)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    if (events.empty() || events.front().kind != PlatEvent::Key)
        return -1;
    if (events.front().after > 0) {
        --events.front().after;
        return -1;
    }
    return events.front().value;
}

int getkey(void)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        read_script();
        if (!events.empty() && events.front().kind == PlatEvent::Key && events.front().after <= 0) {
            int k = events.front().value;
            events.pop_front();
            return k;
        }
    }
    plat_journal_add("SCRIPT-EMPTY", "getkey");
    return 27;
}

void Get_Mouse_Event(void)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    if (!events.empty() && events.front().kind == PlatEvent::Click) {
        M_XPOS = events.front().x;
        M_YPOS = events.front().y;
        M_LEFT = 1;
        events.pop_front();
        return;
    }
    M_LEFT = 0;
    M_RIGHT = 0;
    M_SCROLL = 0;
}

int GetKBZMessage(int mask, int *)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    if (events.empty())
        return mask & 0x40000000;
    const PlatEvent &e = events.front();
    if (e.kind == PlatEvent::Key)
        return mask & 0x10000;
    if (e.kind == PlatEvent::Click && (mask & 0x2)) {
        M_XPOS = e.x;
        M_YPOS = e.y;
        return 0x2;
    }
    return 0;
}

void Helpview(const char *topic) { plat_journal_add("HELP", topic ? topic : ""); }

// ---- Test interface and the sheet model's access -----------------------------------

void plat_event_push(const PlatEvent &e)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    events.push_back(e);
}

void plat_key_push(int key, int after) { plat_event_push({PlatEvent::Key, key, 0, 0, after}); }

void plat_keys_push(const char *text)
{
    for (; text && *text; ++text)
        plat_key_push((unsigned char)*text);
}

void plat_click_push(int x, int y) { plat_event_push({PlatEvent::Click, 0, x, y, 0}); }

void plat_code_push(int code) { plat_event_push({PlatEvent::Code, code, 0, 0, 0}); }

bool plat_event_peek(PlatEvent *e)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    if (events.empty())
        return false;
    if (e)
        *e = events.front();
    return true;
}

void plat_event_pop()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    if (!events.empty())
        events.pop_front();
}

size_t plat_events_pending()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    return events.size();
}

void plat_input_reset_internal()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    events.clear();
    script_read = true;  // a test's queue is its own: no script file
    M_XPOS = -1000;
    M_YPOS = -1000;
    M_LEFT = M_RIGHT = M_SCROLL = 0;
}
