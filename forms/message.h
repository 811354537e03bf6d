// Message output of the library components: one channel through which they
// tell the user something. A message is formatted printf-style (at most 500
// characters) and written by the current MessageMode:
//   1  standard output, the text and a newline ("^"-style pairs dropped);
//   2  the hint list of the current hint context (no duplicates);
//   3  dropped;
//   4  one line drawn into the hint window being built, at the window cursor;
//   any other (0 at start)  PrintMessage of the dialog library.
// Prefixed wrappers write "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s.".
// A global switch silences everything; an empty format writes nothing. A
// text formatted once is passed on unchanged: a "%" in it stays a "%".
//
// Modes 2 and 4 go through hooks that the hint lists and the field labels
// install. Without them mode 2 collects into one plain, always open hint list
// (message_hint_list) and mode 4 writes the line to standard output.
#pragma once

#include <cstdint>

extern int32_t MessageMode;

void Messages_Off();
void Messages_On();
// 1 while the switch is on.
int Messages_Are_On();
// Sets MessageMode; mode 4 also puts the window cursor at (15, 20). Answers
// the mode.
int32_t Set_Message_Mode(int32_t mode);
// With the flag set, a message that comes in mode 0 or 4 switches the mode to
// 1 for good.
void Set_Message_Console(int32_t flag);

void Print_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes one message with MessageMode set to mode, then sets the mode back.
void Print_Message_Mode(int32_t mode, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Writes one message in mode 2 (into the current hint list).
void Add_Hint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Print_Fehler(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Print_Warnung(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Print_Hinweis(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// As above; a mode below 0 writes in the current mode, any other with
// Print_Message_Mode semantics.
void Print_Fehler_Mode(int32_t mode, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Print_Warnung_Mode(int32_t mode, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Print_Hinweis_Mode(int32_t mode, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// ---- Window cursor of mode 4 ----------------------------------------------------
// Position of the next window line; the hint window puts it at (15, 20) when
// it starts drawing.
void Reset_Message_Cursor();
void Get_Message_Cursor(int32_t* x, int32_t* y);

// ---- Hint lists ------------------------------------------------------------------
// Size of one hint-list entry: the text, "\n" and the terminator.
const int32_t HINT_ENTRY_SIZE = 500;
// A list of fixed entries in one tracked block of capacity entries.
struct HintList {
    char* entries;     // entry i at entries + i * HINT_ENTRY_SIZE
    int32_t count;
    int32_t capacity;  // grows by 10 entries
};
// Adds the text and "\n" as the new last entry, unless the text is longer
// than 2 characters and an entry begins with it. A text that does not fit an
// entry is cut.
void Append_Hint_Entry(HintList* list, const char* text);
// Frees the entries; count and capacity become 0.
void Free_Hint_List(HintList* list);
// The plain hint list that mode 2 fills while no hint hook is installed.
const HintList* Message_Hint_List();

// ---- Hooks -----------------------------------------------------------------------
// Mode 2: takes one formatted text for the hint list of the current context.
// Null restores the plain list.
using HintListHook = void (*)(const char* text);
void Set_Message_Hint_Hook(HintListHook hook);
// Mode 4: the field primitives a window line is drawn with. Each label routine
// adds the text at (x, y) and answers the width it used.
struct MessageWindowHooks {
    void (*set_font)(int32_t font);                              // field font
    int32_t (*get_colour)();                                     // field colour
    void (*set_colour)(int32_t colour);
    int32_t (*label)(int32_t x, int32_t y, const char* text);         // plain label
    int32_t (*framed_label)(int32_t x, int32_t y, const char* text);  // framed label
};
// Null (or a table with a missing routine) restores the standard-output line.
void Set_Message_Window_Hooks(const MessageWindowHooks* hooks);

// Switch on, mode 0, console flag off, cursor (15, 20), no hooks, the plain
// hint list emptied.
void Reset_Message_Output();
