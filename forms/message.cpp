// Message output: formatting, the output modes, the prefixed wrappers, the
// window line of mode 4 with its style pairs and inline markup, and the
// plain hint list behind mode 2.
//
// Messages are formatted into fixed buffers of 501 bytes, never the heap, so
// the memory stop can report through this channel without allocating.
#include "forms/message.h"

#include "base/trackmem.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

int32_t MessageMode = 0;

namespace {

const int kTextSize = 501;  // 500 characters and the terminator
// A prefixed wrapper's result: the caller's text (up to 500 characters) and
// the longest prefix around it ("^bWARNUNG: " and the closing "!"), so the
// prefix never cuts the end of the text.
const int kPrefixRoom = 16;
const int kResultSize = kTextSize + kPrefixRoom;
const char kMarkup = '\xCE';

struct MessageState {
    bool on = true;
    int32_t console = 0;
    int32_t cursor_x = 15;
    int32_t cursor_y = 20;
    HintListHook hint_hook = nullptr;
    bool window_hooked = false;
    MessageWindowHooks window = {};
    HintList plain = {nullptr, 0, 0};
    char mode_text[kTextSize] = {};     // kept buffer of Print_Message_Mode
    char hint_text[kTextSize] = {};     // kept buffer of Add_Hint
    char wrap_text[kTextSize] = {};     // the prefixed wrappers' caller text
    char wrap_result[kResultSize] = {};  // and their result
};
MessageState g;

// The text behind its leading "^"-style pairs.
const char* skip_styles(const char* t)
{
    while (t[0] == '^') t += t[1] ? 2 : 1;
    return t;
}

// One window line of mode 4 at the cursor: the style pairs set font and line
// step; plain runs become labels, 0xCE sections are read as markup.
void window_line(const char* text)
{
    char line[kResultSize];
    std::snprintf(line, sizeof line, "%s", text);
    size_t len = std::strlen(line);
    if (len && line[len - 1] == '\n') line[len - 1] = '\0';
    int32_t font = 0x1000, step = 16;
    const char* p = line;
    while (p[0] == '^') {
        if (p[1] == 'b')
            font |= 0x10000;
        else if (p[1] == 'p')
            font ^= 0x1000;
        else if (p[1] == '2')
            step = 8;
        p += p[1] ? 2 : 1;
    }
    if (!g.window_hooked) {
        std::printf("%s\n", p);
        g.cursor_y += step;
        return;
    }
    const MessageWindowHooks& h = g.window;
    h.set_font(font);
    int32_t x = g.cursor_x, y = g.cursor_y;
    char piece[kResultSize];
    for (;;) {
        const char* q = std::strchr(p, kMarkup);
        size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
        if (n) {
            std::memcpy(piece, p, n);
            piece[n] = '\0';
            x += h.label(x, y, piece);
        }
        if (!q) break;
        const char* r = std::strchr(q + 1, kMarkup);
        if (!r) break;  // an unclosed section ends the line
        char code = q + 1 < r ? q[1] : '\0';
        size_t cn = q + 2 < r ? static_cast<size_t>(r - (q + 2)) : 0;
        std::memcpy(piece, q + 2, cn);
        piece[cn] = '\0';
        if (code == 'C' || code == 'c') {
            int32_t before = h.get_colour();
            int colour;
            if (std::sscanf(piece, "%d", &colour) == 1) h.set_colour(colour);
            const char* blank = std::strchr(piece, ' ');
            if (blank && blank[1]) x += h.label(x, y, blank + 1);
            h.set_colour(before);
        } else if ((code == 'B' || code == 'b') && piece[0]) {
            x += h.framed_label(x, y, piece);
        }
        // One character behind the closing byte belongs to the markup.
        if (!r[1] || !r[2]) break;
        p = r + 2;
    }
    g.cursor_y += step;
}

// Writes a finished text by the current mode (steps 3 and 4 of a message).
void write_text(const char* text)
{
    if (g.console && (MessageMode == 0 || MessageMode == 4)) MessageMode = 1;
    switch (MessageMode) {
    case 1:
        std::printf("%s\n", skip_styles(text));
        break;
    case 2:
        if (g.hint_hook)
            g.hint_hook(text);
        else
            Append_Hint_Entry(&g.plain, text);
        break;
    case 3:
        break;
    case 4:
        window_line(text);
        break;
    default:
        PrintMessage("%s", skip_styles(text));
        break;
    }
}

// Writes a finished text with the mode set for this one message.
void write_in_mode(int32_t mode, const char* text)
{
    int32_t saved = MessageMode;
    Set_Message_Mode(mode);
    write_text(text);
    Set_Message_Mode(saved);
}

bool usable(const char* fmt) { return g.on && fmt && fmt[0]; }

// The prefixed wrappers: caller text, then the prefix around it.
void wrap(int32_t mode, const char* prefix, const char* fmt, va_list ap)
{
    std::vsnprintf(g.wrap_text, kTextSize, fmt, ap);
    std::snprintf(g.wrap_result, sizeof g.wrap_result, prefix, g.wrap_text);
    if (mode < 0)
        write_text(g.wrap_result);
    else
        write_in_mode(mode, g.wrap_result);
}

}  // namespace

void Messages_Off() { g.on = false; }
void Messages_On() { g.on = true; }
int Messages_Are_On() { return g.on ? 1 : 0; }

int32_t Set_Message_Mode(int32_t mode)
{
    MessageMode = mode;
    if (mode == 4) Reset_Message_Cursor();
    return mode;
}

void Set_Message_Console(int32_t flag) { g.console = flag; }

void Print_Message(const char* fmt, ...)
{
    if (!usable(fmt)) return;
    char text[kTextSize];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    write_text(text);
}

void Print_Message_Mode(int32_t mode, const char* fmt, ...)
{
    if (!usable(fmt)) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(g.mode_text, kTextSize, fmt, ap);
    va_end(ap);
    write_in_mode(mode, g.mode_text);
}

void Add_Hint(const char* fmt, ...)
{
    if (!usable(fmt)) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(g.hint_text, kTextSize, fmt, ap);
    va_end(ap);
    write_in_mode(2, g.hint_text);
}

#define NOXA_WRAPPER(name, mode, prefix)   \
    do {                                   \
        if (!usable(fmt)) return;          \
        va_list ap;                        \
        va_start(ap, fmt);                 \
        wrap(mode, prefix, fmt, ap);       \
        va_end(ap);                        \
    } while (0)

void Print_Fehler(const char* fmt, ...) { NOXA_WRAPPER(Print_Fehler, -1, "^bFEHLER: %s!"); }
void Print_Warnung(const char* fmt, ...) { NOXA_WRAPPER(Print_Warnung, -1, "^bWARNUNG: %s!"); }
void Print_Hinweis(const char* fmt, ...) { NOXA_WRAPPER(Print_Hinweis, -1, "^bHINWEIS: %s."); }
void Print_Fehler_Mode(int32_t mode, const char* fmt, ...) { NOXA_WRAPPER(Print_Fehler_Mode, mode, "^bFEHLER: %s!"); }
void Print_Warnung_Mode(int32_t mode, const char* fmt, ...)
{
    NOXA_WRAPPER(Print_Warnung_Mode, mode, "^bWARNUNG: %s!");
}
void Print_Hinweis_Mode(int32_t mode, const char* fmt, ...)
{
    NOXA_WRAPPER(Print_Hinweis_Mode, mode, "^bHINWEIS: %s.");
}

#undef NOXA_WRAPPER

void Reset_Message_Cursor()
{
    g.cursor_x = 15;
    g.cursor_y = 20;
}

void Get_Message_Cursor(int32_t* x, int32_t* y)
{
    if (x) *x = g.cursor_x;
    if (y) *y = g.cursor_y;
}

void Append_Hint_Entry(HintList* list, const char* text)
{
    if (!list || !text) return;
    // The text as it fits an entry with its line feed and terminator.
    size_t n = std::min(std::strlen(text), static_cast<size_t>(HINT_ENTRY_SIZE - 2));
    if (n > 2)
        for (int32_t i = 0; i < list->count; ++i)
            if (std::strncmp(list->entries + static_cast<size_t>(i) * HINT_ENTRY_SIZE, text, n) == 0) return;
    if (list->count >= list->capacity) {
        int32_t capacity = list->capacity + 10;
        list->entries = static_cast<char*>(Realloc_Mem(list->entries, capacity * HINT_ENTRY_SIZE, 0));
        list->capacity = capacity;
    }
    char* e = list->entries + static_cast<size_t>(list->count) * HINT_ENTRY_SIZE;
    std::memcpy(e, text, n);
    e[n] = '\n';
    e[n + 1] = '\0';
    ++list->count;
}

void Free_Hint_List(HintList* list)
{
    if (!list) return;
    void* block = list->entries;
    Free_Mem(&block);
    *list = HintList{nullptr, 0, 0};
}

const HintList* Message_Hint_List() { return &g.plain; }

void Set_Message_Hint_Hook(HintListHook hook) { g.hint_hook = hook; }

void Set_Message_Window_Hooks(const MessageWindowHooks* hooks)
{
    g.window_hooked = hooks && hooks->set_font && hooks->get_colour && hooks->set_colour && hooks->label &&
                      hooks->framed_label;
    g.window = g.window_hooked ? *hooks : MessageWindowHooks{};
}

void Reset_Message_Output()
{
    Free_Hint_List(&g.plain);
    g = MessageState();
    MessageMode = 0;
}
