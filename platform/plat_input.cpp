// Keyboard and mouse of the dialog library: one scripted queue of events that
// tests fill (or the file named by KBZ_UI_SCRIPT): keys, clicks, moves, button
// releases, wheel steps, sheet codes and the answers of the small modal
// editors (short edits, menus, special characters). Nothing ever waits: an
// empty queue answers every wait with the event that changes nothing (no key,
// button up, mouse outside, Esc, cancel), and a loop that asks it 1000 times
// in a row without taking an event ends with a diagnostic instead of hanging.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Input calls look at the head of one shared queue and take it when its kind suits them, so events
// come out in script order and an unsuitable head stays until a fitting call arrives. Push
// functions append at the tail; the script file is read on the first reading call, behind whatever
// was pushed before. Mouse calls turn events into the M_ globals, which keep their values between
// calls until an event, a setter or the resting state changes them. One non-recursive mutex guards
// all this, so the sheet's idle routine and the sleep run after it is released.
int M_XPOS = -1000, M_YPOS = -1000, M_LEFT = 0, M_RIGHT = 0, M_SCROLL = 0;

namespace {

std::mutex input_mutex;
std::deque<PlatEvent> events;
// Also set by the test reset, which thereby keeps the script file out of a test.
bool script_read = false;
int idle_asks = 0;          // waits in a row that took no event
int mouse_shape = 0;        // setMouseCursor
bool mouse_saved = false;   // Save_Mouse_Position
int saved_x = 0, saved_y = 0;
std::vector<PlatMouseArea> mouse_areas;  // Pop_Mouse_Move_Restriction
int text_scroll_length = 0;              // Set_Short_Edit_Text_Scrollmode, for the next text edit

// Where the mouse goes when nothing happens: outside every sheet and area.
const int parked = -1000;

// The delay field is not among the arguments and keeps its default; key events that need one set
// it afterwards.
PlatEvent event(PlatEvent::Kind kind, int value = 0, int x = 0, int y = 0, const std::string &text = {})
{
    PlatEvent e;
    e.kind = kind;
    e.value = value;
    e.x = x;
    e.y = y;
    e.text = text;
    return e;
}

// One token of a script line: a quoted text (no escapes) or a word. Answers
// false at the end of the line.
bool token(const char *&p, std::string &out)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    if (!*p)
        return false;
    out.clear();
    // Quotes keep blanks inside one token: edit "12 5" next gives the tokens edit, 12 5 and next.
    // An empty pair of quotes is a valid, empty token.
    if (*p == '"') {
        const char *end = std::strchr(p + 1, '"');
        if (!end)
            return false;
        out.assign(p + 1, end);
        p = end + 1;
        return true;
    }
    while (*p && *p != ' ' && *p != '\t')
        out += *p++;
    return true;
}

bool integer(const std::string &s, int *v)
{
    char *end = nullptr;
    // The whole text must be a decimal number, so 12x fails on *end. The limit of a billion either
    // way keeps the cast to int exact and also catches overflow, where strtol answers the largest
    // or smallest long. *v is written on success only.
    long r = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || r < -1000000000L || r > 1000000000L)
        return false;
    *v = (int)r;
    return true;
}

// One line of the script file into events; false for a line that is no event.
bool parse_line(const char *line, std::vector<PlatEvent> &out)
{
    const char *p = line;
    std::string cmd, a, b, c, d;
    if (!token(p, cmd))
        return true;  // blank line
    if (cmd[0] == '#')
        return true;  // comment
    // Handled before the line is split, because the rest counts byte for byte: "keys a b" gives
    // three events, a, blank and b, and quotes are keys too.
    if (cmd == "keys") {
        while (*p == ' ' || *p == '\t')
            ++p;
        // The cast keeps bytes above 127 positive, as key codes 128 to 255.
        for (; *p; ++p)
            out.push_back(event(PlatEvent::Key, (unsigned char)*p));
        return true;
    }
    // The flags form a chain: has_c implies has_b and has_a, so testing the last word needed is
    // enough, and testing the next one rejects surplus words.
    const bool has_a = token(p, a), has_b = has_a && token(p, b), has_c = has_b && token(p, c);
    const bool has_d = has_c && token(p, d);
    int x = 0, y = 0;
    // "key 13 after 3" gives a key event of value 13 with after 3: hitkey answers -1 three times
    // and 13 on the fourth call.
    if (cmd == "key" && has_a && integer(a, &x)) {
        PlatEvent e = event(PlatEvent::Key, x);
        if (has_b && !(b == "after" && has_c && integer(c, &e.after) && !has_d))
            return false;
        out.push_back(e);
        // A negative delay is refused after the event went into out. That is harmless because both
        // callers drop the events of a line that answers false.
        return !has_b || e.after >= 0;
    }
    if (has_d)
        return false;
    auto point = [&](PlatEvent::Kind k) {
        if (!has_b || has_c || !integer(a, &x) || !integer(b, &y))
            return false;
        out.push_back(event(k, 0, x, y));
        return true;
    };
    auto number = [&](PlatEvent::Kind k) {
        if (!has_a || has_b || !integer(a, &x))
            return false;
        out.push_back(event(k, x));
        return true;
    };
    if (cmd == "click") return point(PlatEvent::Click);
    if (cmd == "rclick") return point(PlatEvent::RightClick);
    if (cmd == "move") return point(PlatEvent::Move);
    if (cmd == "drag") return point(PlatEvent::Drag);
    if (cmd == "code") return number(PlatEvent::Code);
    if (cmd == "wheel") return number(PlatEvent::Wheel);
    if (cmd == "tab") return number(PlatEvent::Tab);
    // number must run first, since it fills the x that the range test reads. A value such as 256
    // is refused with its event already in out, which the callers drop.
    if (cmd == "char") return number(PlatEvent::Char) && x >= 0 && x <= 255;
    if (cmd == "up" && !has_a) {
        out.push_back(event(PlatEvent::Release));
        return true;
    }
    if (cmd == "idle") {
        int n = 1;
        // A bare "idle" is one tick; the upper bound keeps a single line from flooding the queue.
        if ((has_a && (!integer(a, &n) || n < 1 || n > 100000)) || has_b)
            return false;
        for (int i = 0; i < n; ++i)
            out.push_back(event(PlatEvent::Idle));
        return true;
    }
    // The go-on flag travels in value, 1 with "next" and 0 without; the text stays a string, and
    // the edit that takes it decides whether it must be a number.
    if (cmd == "edit" && has_a && !has_c && (!has_b || b == "next")) {
        out.push_back(event(PlatEvent::Edit, has_b ? 1 : 0, 0, 0, a));
        return true;
    }
    // The first word is the handle and must be an integer; the second stays text, so a number and
    // a string go the same way.
    if (cmd == "value" && has_b && !has_c && integer(a, &x)) {
        out.push_back(event(PlatEvent::Value, x, 0, 0, b));
        return true;
    }
    // Without a name the choice is empty, which Menue_Manager treats as cancelled.
    if (cmd == "menu" && !has_b) {
        out.push_back(event(PlatEvent::Menu, 0, 0, 0, has_a ? a : std::string()));
        return true;
    }
    return false;
}

// Events of the file named by KBZ_UI_SCRIPT, read once at the first input
// call of a process. A line that is no event is journalled "SCRIPT-BAD" with
// its number and text and skipped. Caller holds the mutex.
void read_script()
{
    if (script_read)
        return;
    // Set before the file is opened, so a missing variable or an unreadable file is not tried
    // again at the next call.
    script_read = true;
    const char *name = std::getenv("KBZ_UI_SCRIPT");
    FILE *f = name && *name ? std::fopen(name, "rb") : nullptr;
    if (!f)
        return;
    char line[512];
    std::vector<std::string> bad;
    for (int number = 1; std::fgets(line, sizeof line, f); ++number) {
        // The file is opened in binary mode, so a carriage return may come before the newline;
        // both are cut off here.
        line[std::strcspn(line, "\r\n")] = '\0';
        // A fresh list per line keeps the events of a line that fails halfway out of the queue.
        std::vector<PlatEvent> parsed;
        if (parse_line(line, parsed))
            events.insert(events.end(), parsed.begin(), parsed.end());
        else
            bad.push_back(std::to_string(number) + ": " + line);
    }
    std::fclose(f);
    // The journal takes its own mutex while the input mutex is held. Journal code must therefore
    // not call input functions, or the two locks could block each other.
    for (auto &b : bad)
        plat_journal_add("SCRIPT-BAD", b);
}

// The state of nothing happening: buttons up, no wheel, the mouse outside.
// Caller holds the mutex.
void rest_mouse()
{
    M_LEFT = M_RIGHT = M_SCROLL = 0;
    M_XPOS = parked;
    M_YPOS = parked;
}

// Takes the head event (caller holds the mutex).
void take()
{
    // The queue must not be empty here; callers check the head first.
    events.pop_front();
    idle_asks = 0;
}

// A wait that took no event; the 1000th in a row ends the process.
void count_idle_ask(const char *who)
{
    // The count is shared by all waits, so a loop that alternates between getkey and GetKBZMessage
    // is caught as well. Any taken event starts it again at zero.
    if (++idle_asks >= 1000) {
        std::fprintf(stderr, "%s: 1000 answers on an empty script, the dialog never ends\n", who);
        std::abort();
    }
}

// Caller holds the mutex. An empty queue answers false, so no separate check is needed before
// front().
bool head(PlatEvent::Kind kind) { return !events.empty() && events.front().kind == kind; }

std::string pos(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

} // namespace

// ---- Keys and mouse ------------------------------------------------------------

int hitkey(void)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    // This is a poll, not a wait: it neither takes an event nor adds to the idle count.
    if (!head(PlatEvent::Key))
        return -1;
    // One poll uses up one step of the delay. At zero the key is reported on repeated calls until
    // getkey takes it.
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
        // A key with a delay still running counts as no key here and stays queued with its delay
        // unchanged, since hitkey alone counts it down.
        if (head(PlatEvent::Key) && events.front().after <= 0) {
            int k = events.front().value;
            take();
            return k;
        }
        count_idle_ask("getkey");
    }
    // Written after the lock scope has closed; the result is Esc, so a dialog that waits for a key
    // gets its cancel.
    plat_journal_add("SCRIPT-EMPTY", "getkey");
    return 27;
}

void Get_Mouse_Event(void)
{
    // Only an idle tick leads to another round; the other cases return.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(input_mutex);
            read_script();
            if (events.empty()) {
                count_idle_ask("Get_Mouse_Event");
                rest_mouse();
                return;
            }
            // A copy, because take() removes the head while its fields may still be needed.
            const PlatEvent e = events.front();
            switch (e.kind) {
            case PlatEvent::Click:
            // A click sets its button and then shares the position code of a move. The button
            // stays down until a release, the resting state or a setter clears it.
            case PlatEvent::RightClick:
                (e.kind == PlatEvent::Click ? M_LEFT : M_RIGHT) = 1;
                [[fallthrough]];
            case PlatEvent::Move:
                M_XPOS = e.x;
                M_YPOS = e.y;
                take();
                return;
            // Affects the left button alone; the right one and the position stay as they were.
            case PlatEvent::Release:
                M_LEFT = 0;
                take();
                return;
            // The step count stays in M_SCROLL after this call, so a following move still shows
            // it.
            case PlatEvent::Wheel:
                M_SCROLL = e.value;
                take();
                return;
            case PlatEvent::Idle:
                take();
                break;  // the idle routine runs, then the next event
            default:
                // Not a mouse event: the buttons are up, the event stays.
                count_idle_ask("Get_Mouse_Event");
                // Unlike on an empty queue, the mouse position is kept: the script goes on, just
                // not with a mouse event.
                M_LEFT = M_RIGHT = M_SCROLL = 0;
                return;
            }
        }
        // Outside the lock scope, because the idle routine may call input functions, which would
        // lock the same mutex again.
        plat_sheet_idle();
    }
}

// Answers with the bit of the delivered event: 0x1 release, 0x2 left press, 0x8 right click, 0x20
// move, 0x4000 wheel, 0x10000 key, 0x40000000 timeout. The mask says which of them the caller
// wants. The decision is made under the lock, and the idle routine or the sleep follows after it.
int GetKBZMessage(int mask, int *msg)
{
    // The timeout is read from word 6, and only when the mask has the timeout bit, so a message
    // array passed with that bit must hold at least seven words.
    const int timeout = msg && (mask & 0x40000000) ? msg[6] : 0;
    for (;;) {
        // Answer returns the event, Again moves on to the next one, Tick runs the idle routine,
        // and Rest means that the head has nothing for this mask.
        enum { Answer, Again, Tick, Rest } what = Answer;
        int answer = 0;
        {
            std::lock_guard<std::mutex> lock(input_mutex);
            read_script();
            const PlatEvent e = events.empty() ? PlatEvent() : events.front();
            if (events.empty()) {
                what = Rest;
            } else if (e.kind == PlatEvent::Key) {
                // The key is announced, not taken: repeated calls give 0x10000 until getkey
                // fetches it. A caller that did not ask for keys gets the resting answer, and the
                // key waits.
                if (mask & 0x10000)
                    answer = 0x10000;  // taken by getkey
                else
                    what = Rest;
            } else if (e.kind == PlatEvent::Click && (mask & 0x3)) {
                M_XPOS = e.x;
                M_YPOS = e.y;
                // A wanted press wins over a wanted release. With mask 0x3, a click answers 0x2
                // and stays queued, so the same click is reported again until someone takes it;
                // with mask 0x1 it answers 0x1 and is gone.
                if (mask & 0x2) {
                    M_LEFT = 1;  // pressed; taken by Get_Mouse_Event or the sheet
                    answer = 0x2;
                } else {
                    M_LEFT = 0;  // a wait for the release takes the whole click
                    answer = 0x1;
                    take();
                }
            } else if (e.kind == PlatEvent::RightClick && (mask & 0x8)) {
                // Taken at once, unlike a left press, so no later call sees this right click.
                M_XPOS = e.x;
                M_YPOS = e.y;
                M_RIGHT = 1;
                answer = 0x8;
                take();
            } else if (e.kind == PlatEvent::Release) {
                // Releases, moves and wheel steps change the globals and leave the queue even when
                // the mask does not want them; they are then passed over and the next event is
                // examined. Unwanted keys and clicks stay and block instead.
                M_LEFT = 0;
                take();
                answer = 0x1;
                what = (mask & 0x1) ? Answer : Again;
            } else if (e.kind == PlatEvent::Move) {
                M_XPOS = e.x;
                M_YPOS = e.y;
                take();
                answer = 0x20;
                what = (mask & 0x20) ? Answer : Again;
            } else if (e.kind == PlatEvent::Wheel) {
                M_SCROLL = e.value;
                take();
                answer = 0x4000;
                what = (mask & 0x4000) ? Answer : Again;
            } else if (e.kind == PlatEvent::Idle) {
                take();
                what = Tick;
            } else {
                what = Rest;  // an event this wait does not deliver stays queued
            }
            if (what == Rest) {
                count_idle_ask("GetKBZMessage");
                rest_mouse();
                // Timeout goes before release and release before move: mask 0x40000001 answers
                // 0x40000000, mask 0x21 answers 0x1, and mask 0x10000 alone answers 0, meaning no
                // event.
                answer = (mask & 0x40000000) ? 0x40000000 : (mask & 0x1) ? 0x1 : (mask & 0x20) ? 0x20 : 0;
            }
        }
        if (what == Again)
            continue;
        if (what == Tick) {
            plat_sheet_idle();
            // For a caller with a timeout, a tick counts as the time having run out, and it
            // answers without sleeping. Others run the idle routine and look at the next event.
            if (!(mask & 0x40000000))
                continue;
            answer = 0x40000000;
        }
        // The sleep is for a timeout that found nothing to deliver. It happens unlocked, so other
        // threads can push events meanwhile.
        if (what == Rest && answer == 0x40000000)
            KBZSleep(timeout);
        // Words 0 to 2 are written; the rest, with the timeout in word 6, stay valid for the next
        // call.
        if (msg) {
            msg[0] = answer;
            msg[1] = M_XPOS;
            msg[2] = M_YPOS;
        }
        return answer;
    }
}

void InitKBZMessage(int *msg)
{
    // The array must hold KBZ_MESSAGE_WORDS ints, as all of them are cleared.
    if (msg)
        std::memset(msg, 0, sizeof(int) * KBZ_MESSAGE_WORDS);
}

int getkeymask(void) { return 0; }

void Helpview(const char *topic) { plat_journal_add("HELP", topic ? topic : ""); }

// ---- Mouse cursor ---------------------------------------------------------------

void setMouseCursor(int shape)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        mouse_shape = shape;
    }
    plat_journal_add("MOUSE", "cursor " + std::to_string(shape));
}

void msStCu(int x, int y)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        // Moves the reported position at once without queuing a move event, so no wait delivers
        // it.
        M_XPOS = x;
        M_YPOS = y;
    }
    plat_journal_add("MOUSE", "set " + pos(x, y));
}

void msStat(int *x, int *y, int *buttons)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    if (x) *x = M_XPOS;
    if (y) *y = M_YPOS;
    // Left is bit 1 and right is bit 2, so both buttons down give 3. The call reads the current
    // state and takes no event.
    if (buttons) *buttons = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
}

void Save_Mouse_Position(void)
{
    int x, y;
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        mouse_saved = true;
        // There is one slot, not a stack: a second save replaces the first.
        x = saved_x = M_XPOS;
        y = saved_y = M_YPOS;
    }
    plat_journal_add("MOUSE", "save " + pos(x, y));
}

void Restore_Mouse_Position(void)
{
    int x, y;
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        // A restore without a save changes nothing and leaves no journal line. The save is used
        // up, so a second restore does nothing either.
        if (!mouse_saved)
            return;
        mouse_saved = false;
        x = M_XPOS = saved_x;
        y = M_YPOS = saved_y;
    }
    plat_journal_add("MOUSE", "restore " + pos(x, y));
}

// Adds an area, while Push_Mouse_Move_Restriction removes the newest one: the list is a stack
// worked the other way round from the names. Areas are recorded for tests, and no position is
// clipped to them here.
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        mouse_areas.push_back({x1, y1, x2, y2});
    }
    plat_journal_add("MOUSE", "confine " + pos(x1, y1) + " " + pos(x2, y2));
}

void Push_Mouse_Move_Restriction(void)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        // A release without an area leaves no journal line, so the journal shows only those that
        // took effect.
        if (mouse_areas.empty())
            return;
        mouse_areas.pop_back();
    }
    plat_journal_add("MOUSE", "release");
}

// ---- Small modal editors ----------------------------------------------------------

bool plat_take_edit(const char *who, std::string *text, int *next)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    // Another kind of event at the head stays queued and counts as an idle ask; text and next are
    // then left untouched. Either pointer may be null.
    if (!head(PlatEvent::Edit)) {
        count_idle_ask(who);
        return false;
    }
    if (text) *text = events.front().text;
    if (next) *next = events.front().value;
    take();
    return true;
}

bool plat_take_menu(const char *who, std::string *choice)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    read_script();
    if (!head(PlatEvent::Menu)) {
        count_idle_ask(who);
        return false;
    }
    // An empty choice still answers true; the caller has to treat it as a cancel.
    if (choice) *choice = events.front().text;
    take();
    return true;
}

bool plat_parse_number(const std::string &text, double *value)
{
    const char *s = text.c_str();
    char *end = nullptr;
    double v = std::strtod(s, &end);
    // No number at the start, as with an empty text or "abc".
    if (end == s)
        return false;
    while (*end == ' ')
        ++end;
    // "12.5  " passes, while "12.5 mm" fails on the m. strtod also reads inf and nan and turns
    // 1e999 into infinity; isfinite refuses these. *value changes on success only.
    if (*end || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

int Short_Edit_Float(int x, int y, const char *format, double *value)
{
    std::string text;
    int next = 0;
    const std::string where = pos(x, y) + " \"" + (format ? format : "") + "\"";
    double v = 0;
    // The edit is taken first, so a text that is no number is used up and ends as cancelled, with
    // *value unchanged.
    if (!plat_take_edit("Short_Edit_Float", &text, &next) || !value || !plat_parse_number(text, &v)) {
        plat_journal_add("SHORTEDIT", "float " + where + " -> cancelled");
        return 0;
    }
    *value = v;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.15g", v);
    plat_journal_add("SHORTEDIT", "float " + where + " -> " + shown + (next ? " next" : ""));
    // This is the go-on flag, not a success flag: 0 comes from a cancel and also from an accepted
    // edit without next.
    return next;
}

void Set_Short_Edit_Text_Scrollmode(int max_length)
{
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        text_scroll_length = max_length;
    }
    plat_journal_add("SHORTEDIT", "scroll " + std::to_string(max_length));
}

int Short_Edit_Text(int x, int y, char *buffer, int visible, int)
{
    int limit;
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        // A positive scroll length replaces the visible width for this edit. With scroll 40 and
        // visible 10, a text of 25 bytes stays whole; the next edit cuts it to 10. The length is
        // used up even when the edit is cancelled.
        limit = text_scroll_length > 0 ? text_scroll_length : visible;
        text_scroll_length = 0;  // for one edit only
    }
    std::string text;
    int next = 0;
    if (!plat_take_edit("Short_Edit_Text", &text, &next) || !buffer || limit < 0) {
        plat_journal_add("SHORTEDIT", "text " + pos(x, y) + " -> cancelled");
        return 0;
    }
    if (text.size() > (size_t)limit)
        text.resize((size_t)limit);
    // The terminator is copied too, so the buffer must hold one byte more than the limit, which
    // can be the scroll length rather than the visible width.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    plat_journal_add("SHORTEDIT", "text " + pos(x, y) + " -> \"" + text + "\"" + (next ? " next" : ""));
    return next;
}

namespace {

// The entry whose text or identifier is the choice, depth first.
const MenueEntry *find_entry(const Menue *menu, const std::string &choice, int depth = 0)
{
    // The depth limit ends the search in a menu that contains itself; levels 0 to 8 are searched.
    if (!menu || !menu->entries || depth > 8)
        return nullptr;
    for (int i = 0; i < menu->count; ++i) {
        const MenueEntry &e = menu->entries[i];
        if ((e.text && choice == e.text) || (e.identifier && choice == e.identifier))
            return &e;
        // Submenus are searched before the next entry, so a match inside an earlier submenu wins
        // over a later entry of the same name.
        if (const MenueEntry *sub = find_entry(e.submenu, choice, depth + 1))
            return sub;
    }
    return nullptr;
}

} // namespace

int Menue_Manager(const Menue *menu)
{
    std::string choice;
    const bool answered = plat_take_menu("Menue_Manager", &choice);
    // An empty choice is not looked up, as it could match an entry with an empty text.
    const MenueEntry *e = answered && !choice.empty() ? find_entry(menu, choice) : nullptr;
    // A disabled entry or one that merely opens a submenu cannot be chosen and ends as cancelled.
    const bool chosen = e && e->enabled && !e->submenu;
    // Journalled before the action runs, so lines written by the action follow the choice that
    // caused them.
    plat_journal_add("MENU", chosen ? "\"" + choice + "\"" : "cancelled");
    if (!chosen)
        return 0;
    if (e->action)
        e->action(e->a, e->b);
    return 1;
}

int Get_UserSelected_SpecialCharacter(int a, int b)
{
    // Stays -1 when no character event is at the head.
    int c = -1;
    {
        std::lock_guard<std::mutex> lock(input_mutex);
        read_script();
        if (head(PlatEvent::Char)) {
            c = events.front().value;
            take();
        } else {
            count_idle_ask("Get_UserSelected_SpecialCharacter");
        }
    }
    plat_journal_add("SPECIALCHAR", std::to_string(a) + " " + std::to_string(b) + " -> " + std::to_string(c));
    return c;
}

// ---- Test interface and the sheet model's access -----------------------------------

void plat_event_push(const PlatEvent &e)
{
    // Does not read the script file, so events pushed before the first reading call come ahead of
    // the file's.
    std::lock_guard<std::mutex> lock(input_mutex);
    events.push_back(e);
}

void plat_key_push(int key, int after)
{
    PlatEvent e = event(PlatEvent::Key, key);
    e.after = after;
    plat_event_push(e);
}

void plat_keys_push(const char *text)
{
    for (; text && *text; ++text)
        plat_key_push((unsigned char)*text);
}

void plat_click_push(int x, int y) { plat_event_push(event(PlatEvent::Click, 0, x, y)); }
void plat_rclick_push(int x, int y) { plat_event_push(event(PlatEvent::RightClick, 0, x, y)); }
void plat_move_push(int x, int y) { plat_event_push(event(PlatEvent::Move, 0, x, y)); }
void plat_release_push() { plat_event_push(event(PlatEvent::Release)); }
void plat_wheel_push(int steps) { plat_event_push(event(PlatEvent::Wheel, steps)); }
void plat_code_push(int code) { plat_event_push(event(PlatEvent::Code, code)); }
void plat_edit_push(const char *text, bool next) { plat_event_push(event(PlatEvent::Edit, next, 0, 0, text ? text : "")); }

void plat_edit_push(double value, bool next)
{
    char text[64];
    // 17 significant digits bring a double back unchanged when the text is parsed again.
    std::snprintf(text, sizeof text, "%.17g", value);
    plat_edit_push(text, next);
}

void plat_menu_push(const char *choice) { plat_event_push(event(PlatEvent::Menu, 0, 0, 0, choice ? choice : "")); }
// Keeps the low byte: 300 becomes 44, and -1 becomes 255 rather than "nothing chosen".
void plat_char_push(int c) { plat_event_push(event(PlatEvent::Char, c & 0xFF)); }
void plat_register_push(int member) { plat_event_push(event(PlatEvent::Tab, member)); }
void plat_drag_push(int dx, int dy) { plat_event_push(event(PlatEvent::Drag, 0, dx, dy)); }
void plat_value_push(int handle, const char *text) { plat_event_push(event(PlatEvent::Value, handle, 0, 0, text ? text : "")); }

void plat_value_push(int handle, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    plat_value_push(handle, text);
}

void plat_idle_push(int ticks)
{
    for (int i = 0; i < ticks; ++i)
        plat_event_push(event(PlatEvent::Idle));
}

// Gives a copy of the head and leaves it queued; plat_event_pop removes it once it has been
// handled. Looking does not count as an idle ask.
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
        take();
}

size_t plat_events_pending()
{
    // Counts what is queued now without reading the script file, so the file's events are missing
    // until another call has loaded them.
    std::lock_guard<std::mutex> lock(input_mutex);
    return events.size();
}

void plat_wait_nothing(const char *who)
{
    std::lock_guard<std::mutex> lock(input_mutex);
    count_idle_ask(who);
}

int plat_mouse_cursor()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    return mouse_shape;
}

std::vector<PlatMouseArea> plat_mouse_areas()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    return mouse_areas;
}

void plat_input_reset_internal()
{
    std::lock_guard<std::mutex> lock(input_mutex);
    events.clear();
    script_read = true;  // a test's queue is its own: no script file
    idle_asks = 0;
    mouse_shape = 0;
    mouse_saved = false;
    saved_x = saved_y = 0;
    mouse_areas.clear();
    text_scroll_length = 0;
    M_XPOS = parked;
    M_YPOS = parked;
    M_LEFT = M_RIGHT = M_SCROLL = 0;
}

std::vector<PlatEvent> plat_script_parse(const char *line)
{
    std::vector<PlatEvent> out;
    // An empty result can mean a bad line as well as a blank line or a comment. Nothing reaches
    // the queue.
    if (!line || !parse_line(line, out))
        out.clear();
    return out;
}
