// Hint contexts, the hint window and the other ways of showing hints.
#include "forms/hintlists.h"

#include "forms/dialog.h"
#include "forms/fieldlabels.h"
#include "forms/fields.h"
#include "forms/message.h"
#include "forms/scrollarea.h"
#include "otools/olwa.h"
#include "otools/ooliwrt_lists.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Collects hint messages in numbered contexts and shows them together on standard output, in a
// dialog window, as a message box or question, or in a document. The message output hands each
// hint to hint_hook, which appends it to the current context if that is open. A context must
// therefore be opened, which also installs the hook and makes it current, before messages are
// collected. For the window, hint_window sizes the dialog and draw_window builds its page; the two
// share the module state g, as do the checkbox functions that read the answer afterwards.
struct Context {
    bool open = false;
    char title[200] = {};
    HintList list = {nullptr, 0, 0};
    int symbol = -1;
};

struct State {
    Context contexts[HINT_CONTEXTS];
    int current = 0;
    bool checkbox_mode = false;
    // Null means no label of the caller; an empty string still asks for a checkbox, just without
    // text.
    const char* custom_label = nullptr;
    int answer = 0;
    // Passed as the mode of the checkbox; it stays 1, so the box can always be ticked.
    int activity = 1;
    int colour = -1;
    int shown = 0;
    int window_width = 40, window_height = 0;
    bool page_ready = false;
    DialogPage page;
    bool hslider = false;
} g;

bool valid(int n) { return n >= 0 && n < HINT_CONTEXTS; }
Context* open_context(int n) { return valid(n) && g.contexts[n].open ? &g.contexts[n] : nullptr; }

// The entry without its line feed and its leading style pairs.
std::string plain_entry(const char* e)
{
    while (e[0] == '^') e += e[1] ? 2 : 1;
    // One line feed at the end is dropped, so "^bText\n" becomes "Text". Carets further inside the
    // text stay.
    std::string s(e);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Entries lie in one block at fixed steps of HINT_ENTRY_SIZE bytes. The index is not checked here;
// callers keep it below the count.
const char* entry(const Context& c, int i) { return c.list.entries + static_cast<size_t>(i) * HINT_ENTRY_SIZE; }

// A hint that arrives while the current context is closed is dropped.
void hint_hook(const char* text)
{
    if (Context* c = open_context(g.current)) Append_Hint_Entry(&c->list, text);
}

void fill_message_box(const Context& c)
{
    Init_Message();
    for (int i = 0; i < c.list.count; ++i) Fill_Message(plain_entry(entry(c, i)).c_str());
}

// The hint window's page: the entries as window lines and the checkbox.
void draw_window(int area, int)
{
    const Context* c = open_context(g.shown);
    if (!c) return;
    Select_Field_Area(area);
    // Has to follow Select_Field_Area, which sets the fill colour back to white and the text
    // colour to black.
    int bg = g.colour >= 0 ? g.colour : Nearest_RGB_Color(255, 245, 220);
    Set_Fill_Colour(bg);
    Set_Scroll_Area_Colour(area, bg);
    Set_Field_Colour(BLACK_CI);
    Reset_Message_Cursor();
    // The entry goes in as an argument, so a percent sign in it is not taken for a format. Its
    // style pairs are passed on here, unlike in the other ways of showing.
    for (int i = 0; i < c->list.count; ++i) Print_Message("%s", entry(*c, i));
    if (g.checkbox_mode || g.custom_label) {
        int x = 0, y = 0;
        // The cursor now stands behind the last entry, which puts the checkbox below the text
        // however many lines there were.
        Get_Message_Cursor(&x, &y);
        const char* label = g.custom_label;
        if (!label) {
            label = "Diesen Hinweis nicht nochmal anzeigen";
            Set_Field_Colour(Nearest_RGB_Color(130, 130, 130));
        }
        // Centres the 245 pixels reserved for the checkbox: a window of 285 gives 20.
        int cx = static_cast<int>(std::lround((g.window_width - 245) / 2.0));
        Add_Checkbox_Field(cx, y + 9, label, &g.answer, &g.activity);
        Set_Field_Colour(BLACK_CI);
    }
}

void hint_window(int number)
{
    Context& c = g.contexts[number];
    Reset_Message_Cursor();
    DialogDescriptor d;
    Init_Dialog_Descriptor(&d);
    Copy_String_N(d.title, c.title, sizeof d.title);
    bool box = g.checkbox_mode || g.custom_label;
    // 16 pixels for each entry plus a margin: five entries need 130, or 150 with the checkbox.
    d.content_height = 16 * c.list.count + (box ? 70 : 50);
    int widest = 0;
    for (int i = 0; i < c.list.count; ++i)
        widest = std::max(widest, Label_Width(plain_entry(entry(c, i)).c_str(), 0x1000));
    d.content_width = widest + 40;
    // The checkbox (245 pixels) must fit the window to be usable.
    if (box) d.content_width = std::max(d.content_width, 245 + 40);
    // Wider content is cut to 800 and reached by the horizontal slider.
    if (d.content_width > 800) {
        d.content_width = 800;
        g.hslider = true;  // kept for later windows
    }
    g.window_width = d.content_width;
    g.window_height = d.content_height;
    // The page structure is reused by later windows and initialised just once; the fields set
    // below are renewed for each window.
    if (!g.page_ready) {
        Init_Dialog_Pages(1, &g.page);
        g.page_ready = true;
    }
    g.page.vertical_slider = 1;
    g.page.horizontal_slider = g.hslider ? 1 : 0;
    g.page.build = draw_window;
    while (M_LEFT) Get_Mouse_Event();  // the click that led here stays out
    // draw_window finds its context through this number, so it must be set before the dialog runs.
    g.shown = number;
    Install_Field_Message_Hooks();
    Run_Register_Dialog(&d, 1, &g.page);
}

void show(int number, int mode)
{
    Context* c = open_context(number);
    if (!Messages_Are_On() || !c) return;
    // Set before any output, since the message routines work by the current mode.
    Set_Message_Mode(mode);
    if (mode == 1) {
        for (int i = 0; i < c->list.count; ++i) Print_Message("%s", plain_entry(entry(*c, i)).c_str());
    } else if (mode == 4) {
        hint_window(number);
    } else {
        fill_message_box(*c);
        if (c->symbol > 0) Set_Message_Symbol(c->symbol, 1, 0, 0);
        Draw_Message();
    }
}

int ask(int default_answer)
{
    Context* c = open_context(g.current);
    // Answers 0 without asking when messages are off, the context is closed or the mode is
    // standard output, even if the default is yes.
    if (!Messages_Are_On() || !c || MessageMode == 1) return 0;
    fill_message_box(*c);
    Set_Message_Symbol(0, 1, 0, 0);
    return Answer_is_Yes(default_answer);
}

}  // namespace

void Install_Hint_Lists() { Set_Message_Hint_Hook(hint_hook); }

int Open_Hint_Context()
{
    Install_Hint_Lists();
    for (int n = 0; n < HINT_CONTEXTS; ++n) {
        // Title and symbol of an earlier use do not carry over: closing empties the title, and
        // opening resets the symbol. When no context is free, the current one stays selected.
        Context& c = g.contexts[n];
        if (c.open) continue;
        Free_Hint_List(&c.list);
        c.open = true;
        c.symbol = -1;
        g.current = n;
        return n;
    }
    return -1;
}

int Select_Hint_Context(int number)
{
    if (!valid(number)) return 2;
    if (!g.contexts[number].open) return 1;
    g.current = number;
    return 0;
}

int Set_Hint_Context_Title(int number, const char* title)
{
    if (!valid(number)) return 2;
    if (!g.contexts[number].open) return 1;
    Copy_String_N(g.contexts[number].title, title ? title : "", sizeof g.contexts[number].title);
    return 0;
}

int Get_Hint_Count(int number)
{
    Context* c = open_context(number);
    return c ? c->list.count : 0;
}

int Get_Current_Hint_Count() { return Get_Hint_Count(g.current); }
int Get_Current_Hint_Context() { return g.current; }

int Get_Hint_Capacity(int number)
{
    Context* c = open_context(number);
    return c ? c->list.capacity : 0;
}

const char* Get_Hint_Entry(int number, int i)
{
    Context* c = open_context(number);
    // Points into the context's own list and is not a copy, so it must not be used after the
    // context is closed.
    return c && i >= 0 && i < c->list.count ? entry(*c, i) : nullptr;
}

void Set_Hint_Context_Symbol(int number, int symbol)
{
    if (Context* c = open_context(number)) c->symbol = symbol > 0 ? symbol : -1;
}

void Set_Hint_Window_Colour(int colour) { g.colour = colour; }
void Show_Hint_Context(int number, int mode) { show(number, mode); }
void Show_Current_Hints(int mode) { show(g.current, mode); }

int Show_Hints_Ask_Again()
{
    // Nothing shown counts as not ticked, so the caller goes on showing the hint.
    if (!Messages_Are_On() || !open_context(g.current)) return 1;
    // The flag is up only while the window runs; left on, it would give later hint windows a
    // checkbox too. The answer is cleared first so that an earlier tick does not count.
    g.checkbox_mode = true;
    g.answer = 0;
    show(g.current, 4);
    g.checkbox_mode = false;
    return g.answer ? 0 : 1;
}

int Show_Hints_With_Checkbox(const char* label)
{
    if (!Messages_Are_On() || !open_context(g.current)) return 0;
    // A null label becomes an empty one, because null would mean no checkbox. The caller's text is
    // used only until show returns.
    g.custom_label = label ? label : "";
    g.answer = 0;
    show(g.current, 4);
    g.custom_label = nullptr;
    return g.answer ? 1 : 0;
}

int Ask_Hints_Default_Yes() { return ask(1); }
int Ask_Hints_Default_No() { return ask(0); }

void Write_Hints_To_Document(FILE* file)
{
    Context* c = open_context(g.current);
    if (!c) return;
    Init_Dad_Textlist(4);
    // Written as two literals because the b would otherwise belong to the hex escape.
    for (int i = 0; i < c->list.count; ++i) Add_Dad_Textlist_Line(4, "\xCE" "b%s", plain_entry(entry(*c, i)).c_str());
    Write_Dad_Textlist_Framed(file, 4, -1);
}

// The number stays current if it was, so further hints are dropped until another context is opened
// or selected.
void Close_Hint_Context(int number)
{
    Context* c = open_context(number);
    if (!c) return;
    Free_Hint_List(&c->list);
    c->title[0] = '\0';
    c->open = false;
}

void Last_Hint_Window_Size(int* width, int* height)
{
    if (width) *width = g.window_width;
    if (height) *height = g.window_height;
}

void Reset_Hint_Lists()
{
    // Closing skips contexts that are not open, so a repeated reset does no harm.
    for (int n = 0; n < HINT_CONTEXTS; ++n) Close_Hint_Context(n);
    g.current = 0;
    g.checkbox_mode = false;
    g.custom_label = nullptr;
    g.answer = 0;
    g.activity = 1;
    g.colour = -1;
    g.hslider = false;
    g.page_ready = false;
    // Without the hook no hints are collected until Install_Hint_Lists runs again, which the next
    // open does.
    Set_Message_Hint_Hook(nullptr);
}
