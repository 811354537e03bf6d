// Shared between the source files of the platform stand-in only: the journal
// writer and the reset hooks that plat_test_reset calls. Not for other folders.
#pragma once

#include <string>

// Appends "KIND text" to the journal (and to the KBZ_UI_JOURNAL file when set).
void plat_journal_add(const char *kind, const std::string &text);

// The scripted queue's waits (plat_input.cpp): a wait that took no event
// counts; the 1000th in a row ends the process with the diagnostic
// "<who>: 1000 answers on an empty script, the dialog never ends".
void plat_wait_nothing(const char *who);
// Takes a short-edit answer (text and go-on flag) or a menu choice ("" =
// cancelled) at the head of the queue; false, counted as a wait that took
// nothing, when the head holds none.
bool plat_take_edit(const char *who, std::string *text, int *next);
bool plat_take_menu(const char *who, std::string *choice);
// A finite number filling the whole text (blanks after it allowed).
bool plat_parse_number(const std::string &text, double *value);

// The sheets (plat_sheet.cpp): one idle tick (the routine of
// Define_Call_Allways_Function when it is on); a single button of the open
// sheet (its handle, -1 without a sheet) and its centre.
void plat_sheet_idle();
int plat_sheet_add_button(int x, int y, int code, const void *raster);
bool plat_sheet_button_centre(int handle, int *x, int *y);

// One line in the drawing log (plat_raster.cpp), with the colour and view
// as every drawing call leaves them.
void plat_draw_log_add(const std::string &line);

// Unicode code points of the code page 850 bytes 0x80..0xFF (plat_text.cpp).
extern const unsigned short plat_cp850_high[128];

void plat_env_reset_internal();
void plat_clock_reset_internal();
void plat_message_reset_internal();
void plat_desktop_reset_internal();
void plat_raster_reset_internal();
void plat_input_reset_internal();
void plat_sheet_reset_internal();
void plat_button_reset_internal();
void plat_lineal_reset_internal();
void plat_text_reset_internal();
