// Desktop calls of the dialog library that have no screen to act on here:
// the frame title and size and the document viewer are journalled, the
// mouse-wheel setting kept for tests, the user settings come from a table that
// tests fill, the windows of other programs are fakes that tests add and
// remove, and the clipboard is one text in memory. The critical-error set-up
// does nothing.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Keeps desktop state in process memory and journals calls such as title changes, window look-ups
// and clipboard access. One mutex guards settings, windows and clipboard, while the wheel setting
// is an atomic of its own. Calls copy what they need under the lock and write the journal after
// releasing it, so the mutex is never held during plat_journal_add.
std::atomic<int> wheel{0};

struct Window {
    std::string title;
    int polls;  // matching look-ups left; negative: until removed
};

std::mutex desktop_mutex;
std::map<std::string, std::string> user_strings;
// Kept in the order of adding; titles may repeat, and a look-up takes the first that matches.
std::vector<Window> windows;
std::string clipboard;

std::string quoted(const std::string &t) { return "\"" + t + "\""; }

} // namespace

void KBZSetFrameTitle(const char *title) { plat_journal_add("FRAMETITLE", title ? title : ""); }

void KBZSetMinMaxSize(int min_width, int min_height, int max_width, int max_height)
{
    plat_journal_add("MINMAXSIZE", std::to_string(min_width) + " " + std::to_string(min_height) + " " +
                                       std::to_string(max_width) + " " + std::to_string(max_height));
}

void Set_MouseWheel_Activity(int on) { wheel.store(on); }
void initDOSCritErr(void) {}
void Quick_DAD_View(const char *, const char *path) { plat_journal_add("DADVIEW", path ? path : ""); }
int plat_mouse_wheel() { return wheel.load(); }

// Returns 1 only when the key is known and the buffer has room for at least the terminator. A long
// value is cut and still counts as found: "abcdef" with size 4 gives "abc". An unknown or null key
// leaves an empty text.
int KBZGetUserString(const char *key, char *buf, int size)
{
    std::string value;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(desktop_mutex);
        if (key) {
            const auto it = user_strings.find(key);
            found = it != user_strings.end();
            if (found)
                value = it->second;
        }
    }
    if (buf && size > 0) {
        const size_t n = std::min(value.size(), (size_t)size - 1);
        std::memcpy(buf, value.data(), n);
        buf[n] = '\0';
    }
    plat_journal_add("USERSTRING", std::string(key ? key : "") + (found ? " -> found" : " -> none"));
    return found && buf && size > 0 ? 1 : 0;
}

int FindKBZWindow(const char *title, int len)
{
    if (!title)
        return 0;
    // A positive len limits how much of the title is compared; otherwise all of it is.
    const size_t n = len > 0 ? (size_t)len : std::strlen(title);
    // strnlen stops at the terminator when len is larger than the title.
    const std::string prefix(title, strnlen(title, n));
    int found = 0;
    {
        std::lock_guard<std::mutex> lock(desktop_mutex);
        for (size_t i = 0; i < windows.size(); ++i) {
            // A prefix match: "Edit" finds "Editor". An empty prefix matches the first window.
            if (windows[i].title.compare(0, prefix.size(), prefix) != 0)
                continue;
            found = 1;
            // Only positive counts run down: a window added with 2 is found twice and is gone at
            // the third look-up. The break right after the erase means the shifted positions are
            // never used.
            if (windows[i].polls > 0 && --windows[i].polls == 0)
                windows.erase(windows.begin() + (long)i);
            break;
        }
    }
    plat_journal_add("WINDOW-FIND", quoted(prefix) + " -> " + std::to_string(found));
    return found;
}

// Returns the number of bytes copied without the terminator, so a text of 5 bytes read with size 4
// gives 3.
int KBZGetClipboardText(char *buf, int size)
{
    if (!buf || size <= 0)
        return 0;
    size_t n;
    {
        std::lock_guard<std::mutex> lock(desktop_mutex);
        n = std::min(clipboard.size(), (size_t)size - 1);
        std::memcpy(buf, clipboard.data(), n);
        buf[n] = '\0';
    }
    plat_journal_add("CLIPBOARD", "get " + std::to_string(n));
    return (int)n;
}

int KBZSetClipboardText(const char *text)
{
    size_t n;
    {
        std::lock_guard<std::mutex> lock(desktop_mutex);
        clipboard = text ? text : "";
        // Taken under the lock, so the journalled length belongs to this call's text.
        n = clipboard.size();
    }
    plat_journal_add("CLIPBOARD", "set " + std::to_string(n));
    return 1;
}

// ---- Test interface ------------------------------------------------------------------

void plat_user_string_set(const char *key, const char *value)
{
    if (!key)
        return;
    std::lock_guard<std::mutex> lock(desktop_mutex);
    // A null value removes the key, while an empty value keeps it as found.
    if (value)
        user_strings[key] = value;
    else
        user_strings.erase(key);
}

void plat_window_add(const char *title, int polls)
{
    // A count of 0 is refused because the countdown acts on positive counts only and would leave
    // such a window in place.
    if (!title || polls == 0)
        return;
    std::lock_guard<std::mutex> lock(desktop_mutex);
    windows.push_back({title, polls});
}

void plat_window_remove(const char *title)
{
    if (!title)
        return;
    std::lock_guard<std::mutex> lock(desktop_mutex);
    // Removes each window with exactly this title, where FindKBZWindow is content with a prefix.
    windows.erase(std::remove_if(windows.begin(), windows.end(), [&](const Window &w) { return w.title == title; }),
                  windows.end());
}

std::string plat_clipboard()
{
    std::lock_guard<std::mutex> lock(desktop_mutex);
    return clipboard;
}

void plat_desktop_reset_internal()
{
    wheel.store(0);
    std::lock_guard<std::mutex> lock(desktop_mutex);
    user_strings.clear();
    windows.clear();
    clipboard.clear();
}
