// Hint lists: ten hint contexts that collect the messages of mode 2 of the
// message output (message.h) until a caller shows them together: on
// standard output (mode 1), in a scrollable hint window (mode 4, a one-page
// dialog, optionally with a checkbox), as a message box (any other mode), as
// a yes/no question, or as a framed text of an output document.
#pragma once

#include <cstdio>

const int HINT_CONTEXTS = 10;

// Lowest free context, opened empty and made current; -1 when all 10 are open.
int Open_Hint_Context();
// 0 done, 1 not open, 2 number outside 0..9.
int Select_Hint_Context(int number);
int Set_Hint_Context_Title(int number, const char* title);
// 0 for a number outside 0..9 or a context that is not open.
int Get_Hint_Count(int number);
int Get_Current_Hint_Count();
int Get_Current_Hint_Context();
// Capacity in entries (grows by 10); 0 when not open.
int Get_Hint_Capacity(int number);
// Entry i with its line feed; null outside.
const char* Get_Hint_Entry(int number, int i);
void Set_Hint_Context_Symbol(int number, int symbol);
// -1: the default (255, 245, 220).
void Set_Hint_Window_Colour(int colour);
// The given mode becomes MessageMode and stays so.
void Show_Hint_Context(int number, int mode);
void Show_Current_Hints(int mode);
// With "Diesen Hinweis nicht nochmal anzeigen": 1 when left unticked (or
// nothing could be shown), 0 when ticked.
int Show_Hints_Ask_Again();
// With the label: 1 when ticked, else 0.
int Show_Hints_With_Checkbox(const char* label);
int Ask_Hints_Default_Yes();
int Ask_Hints_Default_No();
// The entries as a framed text of text list 4 ("\xCE" "b" and the entry).
void Write_Hints_To_Document(FILE* file);
void Close_Hint_Context(int number);
// Content size of the last hint window (tests and callers that place it).
void Last_Hint_Window_Size(int* width, int* height);
// Installs the mode-2 hook of the message output (done by the first open).
void Install_Hint_Lists();
// All contexts closed, current 0, settings as at start (tests).
void Reset_Hint_Lists();
