// Message boxes and the journal: every message call leaves one line in an
// in-memory journal (mirrored to the file named by KBZ_UI_JOURNAL), with the
// text's raw CP850 bytes; PrintMessage and Draw_Message also echo to stderr as
// UTF-8. Yes/no questions answer from a queue that tests fill, else with the
// caller's default, so nothing ever waits for a person.
#include "platform/plat_internal.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// Init, fill, title and symbol calls build up one shared pending box; Draw_Message, Show_Message
// and Answer_is_Yes turn it into a journal line without clearing it, so a new box has to begin
// with Init_Message. One non-recursive mutex guards the box, the journal and the answers. Callers
// therefore compose their text under the lock and release it before plat_journal_add, which takes
// it again.
std::mutex message_mutex;
std::vector<std::string> journal;
std::deque<bool> answers;
// Atomic because echo reads it without the mutex.
std::atomic<bool> echo_on{true};

struct MessageBox {
    std::string title;
    int symbol = 0;
    std::vector<std::string> lines;
};
MessageBox box;
// Last Set_Message_Position and Set_Message_Font of any box (-1 before one).
int last_x = -1, last_y = -1, last_font = -1;

std::string to_utf8(const char *s)
{
    std::string out;
    for (; *s; ++s) {
        // Without the cast, a signed char above 127 would be negative and pass as plain ASCII.
        unsigned char c = (unsigned char)*s;
        if (c < 0x80) {
            out += (char)c;
            continue;
        }
        unsigned cp = plat_cp850_high[c - 0x80];
        // Two bytes below 0x800, three from there on. Byte 0x81 is U+00FC and becomes C3 BC; the
        // line character 0xC4 is U+2500 and becomes E2 94 80. No code point of this page needs
        // four.
        if (cp < 0x800) {
            out += (char)(0xC0 | (cp >> 6));
        } else {
            out += (char)(0xE0 | (cp >> 12));
            out += (char)(0x80 | ((cp >> 6) & 0x3F));
        }
        out += (char)(0x80 | (cp & 0x3F));
    }
    return out;
}

void echo(const std::string &text)
{
    if (!echo_on.load())
        return;
    std::string t = text;
    if (t.empty() || t.back() != '\n')
        t += '\n';
    plat_fputs_utf8(t.c_str(), stderr);
    std::fflush(stderr);
}

// "[title] symbol: line1|line2" of the pending box (caller holds the mutex).
std::string box_text()
{
    // A box titled Save with symbol 2 and lines a and b gives "[Save] 2: a|b"; without lines the
    // text ends at the colon.
    std::string t = "[" + box.title + "] " + std::to_string(box.symbol) + ":";
    for (size_t i = 0; i < box.lines.size(); ++i)
        t += (i ? "|" : " ") + box.lines[i];
    return t;
}

std::string box_echo_text()
{
    std::string t;
    if (!box.title.empty())
        t = box.title + "\n";
    for (auto &l : box.lines)
        t += l + "\n";
    return t;
}

} // namespace

// ---- Journal -------------------------------------------------------------------

void plat_journal_add(const char *kind, const std::string &text)
{
    std::string line = std::string(kind) + (text.empty() ? "" : " ") + text;
    std::lock_guard<std::mutex> lock(message_mutex);
    journal.push_back(line);
    // The variable is read anew for each line, so the mirror can be switched while running.
    // Opening and closing the file per line keeps earlier lines if the process aborts, and doing
    // so under the lock keeps the file in journal order.
    const char *mirror = std::getenv("KBZ_UI_JOURNAL");
    if (mirror && *mirror) {
        if (FILE *f = std::fopen(mirror, "ab")) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
}

std::vector<std::string> plat_journal()
{
    std::lock_guard<std::mutex> lock(message_mutex);
    return journal;
}

void plat_journal_clear()
{
    std::lock_guard<std::mutex> lock(message_mutex);
    journal.clear();
}

int plat_journal_find(const char *kind, const char *substring)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    int n = 0;
    for (auto &line : journal) {
        if (kind && *kind) {
            size_t k = std::strlen(kind);
            // The kind must match the whole first word: MSG does not find a MSGBOX line, because
            // the next character is not a blank.
            if (line.compare(0, k, kind) != 0 || (line.size() > k && line[k] != ' '))
                continue;
        }
        // Searches the whole line, kind included.
        if (substring && *substring && line.find(substring) == std::string::npos)
            continue;
        ++n;
    }
    return n;
}

void plat_answer_push(bool yes)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    answers.push_back(yes);
}

void plat_answer_clear()
{
    std::lock_guard<std::mutex> lock(message_mutex);
    answers.clear();
}

void plat_echo(bool on) { echo_on.store(on); }

void plat_message_reset_internal()
{
    {
        std::lock_guard<std::mutex> lock(message_mutex);
        journal.clear();
        answers.clear();
        box = MessageBox();
        last_x = last_y = last_font = -1;
    }
    echo_on.store(true);
}

void plat_test_reset()
{
    plat_message_reset_internal();
    plat_env_reset_internal();
    plat_clock_reset_internal();
    plat_desktop_reset_internal();
    plat_raster_reset_internal();
    plat_input_reset_internal();
    plat_sheet_reset_internal();
    plat_button_reset_internal();
    plat_lineal_reset_internal();
    plat_text_reset_internal();
    KBZSetStdioFctPtr(nullptr);
}

int plat_fputs_utf8(const char *cp850, FILE *f)
{
    if (!cp850 || !f)
        return -1;
    std::string t = to_utf8(cp850);
    // Answers the number of UTF-8 bytes, not of characters, so one umlaut gives 2; a short write
    // gives -1.
    return std::fwrite(t.data(), 1, t.size(), f) == t.size() ? (int)t.size() : -1;
}

// ---- Message boxes ---------------------------------------------------------------

void Init_Message(void)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    // The last position and font live outside the box and survive this; the test reset clears
    // them.
    box = MessageBox();
}

void Fill_Message(const char *line)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    // A null line becomes an empty line and keeps its place in the box.
    box.lines.push_back(line ? line : "");
}

void Set_Message_Title(const char *title)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    box.title = title ? title : "";
}

void Set_Message_Symbol(int symbol, int, int, int)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    box.symbol = symbol;
}

void Set_Message_Font(int font)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    last_font = font;
}

void Set_Message_Position(int x, int y)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    last_x = x;
    last_y = y;
}

void plat_message_placement(int *x, int *y, int *font)
{
    std::lock_guard<std::mutex> lock(message_mutex);
    if (x) *x = last_x;
    if (y) *y = last_y;
    if (font) *font = last_font;
}

void Draw_Message(void)
{
    std::string text, shown;
    {
        std::lock_guard<std::mutex> lock(message_mutex);
        // Both texts are made under one lock, so the journal and the echo show the same box.
        text = box_text();
        shown = box_echo_text();
    }
    plat_journal_add("MSGBOX", text);
    echo(shown);
}

void Show_Message(void)
{
    std::string text;
    {
        std::lock_guard<std::mutex> lock(message_mutex);
        text = box_text();
    }
    plat_journal_add("MSGSHOW", text);
}

void Quit_Message(void) { plat_journal_add("MSGQUIT", ""); }

int Answer_is_Yes(int default_answer)
{
    bool yes = default_answer != 0;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(message_mutex);
        // A queued answer overrules the default, oldest first, one per question.
        if (!answers.empty()) {
            yes = answers.front();
            answers.pop_front();
        }
        text = box_text();
    }
    plat_journal_add("ASK", text + (yes ? " -> yes" : " -> no"));
    return yes ? 1 : 0;
}

void PrintMessage(const char *fmt, ...)
{
    if (!fmt)
        return;
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The first vsnprintf uses up ap while measuring the length, so the real formatting needs its
    // own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text;
    // A format error gives a negative length; the text then stays empty, and the call is still
    // journalled.
    if (n > 0) {
        std::vector<char> buf((size_t)n + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
        text.assign(buf.data(), (size_t)n);
    }
    va_end(ap2);
    // One journal line: the message's lines joined with '|'.
    std::string line = text;
    // Trailing newlines go first, so "a\nb\n" becomes "a|b" without a bar at the end.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    for (char &c : line)
        if (c == '\n')
            c = '|';
    plat_journal_add("PRINT", line);
    // The echo gets the text with its real line breaks, not the joined line.
    echo(text);
}
