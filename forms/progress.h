// Progress box (a small sheet with up to five rows, each a label, an optional
// text, a counter "%d von %d" and a bar) and wait box (a message box with
// "... Bitte etwas Geduld ...", the busy animation and one status line).
#pragma once

#include <cstdint>

const int PROGRESS_ROWS = 5;

struct ProgressRow {
    char label[200];
    int32_t maximum;  // <= 0: no bar
    int32_t form;     // 1: "%d von maximal %d", else "%d von %d"
};

struct ProgressBoxDescriptor {
    char title[100];
    char text[100];   // not shown
    int32_t width;    // inner width (at least 200 is used); -1: the sheet's
    int32_t rows;     // 1..5
    ProgressRow row[PROGRESS_ROWS];
};

void Enable_Progress_Box();
void Disable_Progress_Box();
void Init_Progress_Box_Descriptor(ProgressBoxDescriptor* d, int rows);
int Progress_Box_Is_Open();
void Open_Progress_Box(ProgressBoxDescriptor* d);
// Rows outside 0..4 are ignored by every setter.
void Set_Progress_Box_Text(int row, const char* text);
void Set_Progress_Box_Max(int row, int maximum);
void Step_Progress_Box(int row);
void Step_Progress_Box_Text(int row, const char* text);
void Set_Progress_Box_Count(int row, int count);
// -1 for a row outside 0..4.
int Get_Progress_Box_Count(int row);
void Clear_Progress_Box_Row(int row);
void Close_Progress_Box();
// Inner width and height of the open box (0 when none), its scroll area.
void Progress_Box_Inner_Size(int* width, int* height);
int Progress_Box_Area();

void Show_Wait_Box(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Update_Wait_Box(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Wait_Box_Is_Shown();
void Close_Wait_Box();

// Both boxes closed, centre forgotten, enabled (tests).
void Reset_Progress_Boxes();
