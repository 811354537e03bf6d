// Dialog engine: a modal property sheet built from a dialog descriptor and an
// array of page descriptors, run until the user confirms (1) or cancels (0).
// Each page owns a scroll area that its build callback fills with fields (the
// field builders of the forms) in every cycle, optionally a row table, and a
// validate callback. Dialogs nest up to 10 levels; the value bindings
// (dialogbind.h) belong to the level that was innermost when they were made.
#pragma once

#include "forms/rowtable.h"

const int MAX_DIALOG_LEVELS = 10;

// Results of the sheet's standard buttons.
enum { DIALOG_CANCEL = 100, DIALOG_CONFIRM = 200, DIALOG_PAGE_MEMBER = 1000, DIALOG_PAGE_AREA = 2000 };

typedef void (*DialogStatusFct)(char* buffer);  // buffer of DIALOG_STATUS_SIZE bytes
typedef void (*DialogSheetBuiltFct)(int x1, int y1, int x2, int y2);
typedef int (*DialogButtonFct)(int result);     // non-zero: handled
typedef int (*DialogVetoFct)();                 // non-zero: stay open
typedef int (*DialogPageLeaveFct)(int shown, int requested);
typedef void (*DialogPageFct)(int requested);
typedef void (*DialogClosingFct)();
typedef void (*DialogRowsReadyFct)(int row_table);
typedef void (*DialogBuildFct)(int area, int row_table);
typedef int (*DialogValidateFct)(int row_table);  // non-zero: refused

const int DIALOG_STATUS_SIZE = 200;

// Types: 0 cancel/help/confirm (default cancel), 1 "Weiter" ends as cancel,
// 2 no buttons, 3 "Weiter" ends as confirm, 4 full screen without buttons,
// 5 as 0 with confirm as default, 6 confirm only, 7 cancel and help,
// 8 full screen with "Weiter" (confirm), 9 help and confirm.
struct DialogDescriptor {
    int type;
    int extra_elements;
    char title[100];
    int content_height, content_width;
    int margin_top, margin_bottom, margin_left, margin_right;
    int register_height;  // below 1: 30
    int tab_width;        // below 1: computed
    char register_picture[100];
    char help_topic[52];  // empty: no help button
    DialogStatusFct status_text;
    DialogSheetBuiltFct sheet_built;
    DialogButtonFct button_pressed;
    DialogVetoFct confirm_veto;
    DialogVetoFct cancel_veto;
    DialogPageLeaveFct page_leave_veto;
    DialogPageFct page_requested;
    DialogClosingFct closing;
    int page;           // in: first page of a register dialog; out: the page shown last
    int preset_result;  // >= 0: the result of the next cycle, used once
};

struct DialogPage {
    int state;  // 1 normal, 0 disabled tab, -2 absent
    char tab_line1[50], tab_line2[50];
    int tab_colour, disabled_tab_colour;
    int area_x, area_y, area_width, area_height;
    int horizontal_slider, vertical_slider;
    // Scroll position kept between openings as fractions 0..1 of the
    // scrollable range (negative: none).
    double scroll_x, scroll_y;
    int row_size, row_width, row_x, row_y;
    RowDrawFct row_draw;
    DialogRowsReadyFct rows_ready;
    DialogBuildFct build;  // none: the page has no area
    DialogValidateFct validate;
};

DialogDescriptor* Init_Dialog_Descriptor(DialogDescriptor* d);
void Init_Dialog_Pages(int n, DialogPage* pages);
// 1 confirmed, 0 cancelled (also for a null descriptor, no pages, a full
// stack).
int Run_Dialog(DialogDescriptor* d, DialogPage* pages);
int Run_Register_Dialog(DialogDescriptor* d, int n, DialogPage* pages);

int Get_Current_Page();
void Select_Dialog_Page(int page);
void Set_Page_State(int page, int state);
int Get_Page_State(int page);
void Set_Page_Row_Table_Flag(int page, int flag);
void Inquire_Dialog_Origin(int* x, int* y);
void Request_Dialog_Cancel();
void Request_Dialog_Confirm();
void Request_Page_Rebuild();
void Set_Mouse_To_Default_Button(int flag);
void Mouse_To_Default_Button_On();
void Mouse_To_Default_Button_Off();
// Commits the innermost level's bindings (int shadows kept) and asks the
// validate callback of every page of every open level, innermost first: the
// first non-zero answer, else 0.
int Validate_Open_Dialogs();
// Writes the level's bindings back, then asks its pages' validate callbacks
// in page order: the first non-zero answer, else 0.
int Commit_Dialog_Level(int level);
// Number of open dialogs (0: none); bindings are made for this level.
int Dialog_Depth();
// The dialog centre (half the screen at first use).
void Inquire_Dialog_Centre(int* x, int* y);

// ---- Shared by the simple register dialog --------------------------------------------
// A stack level for the descriptor and pages (false when 10 are open: a
// message, nothing pushed); the level's handles are -1.
bool Push_Dialog_Level(DialogDescriptor* d, DialogPage* pages, int n);
// Writes back and releases the innermost level's bindings, pops the level.
void Pop_Dialog_Level();
// Per-page handles of the innermost level (for the simple register dialog).
struct DialogPageHandles {
    int escape = -1, area = -1, row_table = -1, row_in_use = 0, hovered = 0, member = -1;
};
DialogPageHandles* Dialog_Page_Handles(int page);
void Set_Dialog_Current_Page(int page);
// The page's escape area (2000 + index), scroll area over the region narrowed
// by the page's area fields, hover area (when hover) and row table; nothing
// but the row-table flag for a page without build callback.
void Create_Dialog_Page_Area(DialogPage& page, DialogPageHandles& h, int index, int rx1, int ry1, int rx2, int ry2,
                             const int* dx, const int* dy, bool hover);
// Clear, select, build, row table, kept scroll position, show, escape area on.
void Build_Dialog_Page_Once(DialogPage& page, DialogPageHandles& h);
// Scroll position kept (fractions), row table, scroll and hover area released.
void Release_Dialog_Page_Area(DialogPage& page, DialogPageHandles& h);
// A result 2000 + k: the row table of page k, else its scroll area, takes the event.
void Dialog_Page_Event(int result, DialogPageHandles* pages, int n);
// The request flags; Take_ answers a flag and clears it.
int Take_Rebuild_Request();
int Cancel_Requested();
int Confirm_Requested();
void Clear_Dialog_Requests();

// Every level dropped, centre and settings as at start (tests).
void Reset_Dialogs();
