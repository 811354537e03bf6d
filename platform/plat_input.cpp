// Keyboard and mouse of the dialog library: one scripted queue of events (keys
// and clicks) that tests fill. Nothing ever waits: an empty queue answers the
// way that ends a dialog without change (no key pending; getkey gives Esc).
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <deque>
#include <mutex>
#include <string>

int M_XPOS = -1000, M_YPOS = -1000, M_LEFT = 0, M_RIGHT = 0, M_SCROLL = 0;

namespace {

std::mutex input_mutex;
std::deque<PlatEvent> events;

} // namespace

int hitkey(void)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    if (events.empty() || events.front().kind != PlatEvent::Key)
        return -1;
    return events.front().value;
}

int getkey(void)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        if (!events.empty() && events.front().kind == PlatEvent::Key) {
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

void Helpview(const char *topic) { plat_journal_add("HELP", topic ? topic : ""); }

// ---- Test interface and the sheet model's access -----------------------------------

void plat_event_push(const PlatEvent &e)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    events.push_back(e);
}

void plat_key_push(int key) { plat_event_push({PlatEvent::Key, key, 0, 0}); }

void plat_keys_push(const char *text)
{
    for (; text && *text; ++text)
        plat_key_push((unsigned char)*text);
}

void plat_click_push(int x, int y) { plat_event_push({PlatEvent::Click, 0, x, y}); }

void plat_code_push(int code) { plat_event_push({PlatEvent::Code, code, 0, 0}); }

bool plat_event_peek(PlatEvent *e)
{
    std::lock_guard<std::mutex> lock(input_mutex);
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
    M_XPOS = -1000;
    M_YPOS = -1000;
    M_LEFT = M_RIGHT = M_SCROLL = 0;
}
