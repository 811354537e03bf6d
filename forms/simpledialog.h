// The simple register dialog: content size, title, pages, status line and
// help topic passed directly; always cancel, help and confirm; no vetoes. It
// shares the dialog stack, the page records and the value bindings of the
// dialog engine (dialog.h) but keeps its own dialog centre.
#pragma once

#include "forms/dialog.h"

// 1 confirmed, 0 cancelled (also for n < 1 or no pages, without a sheet).
// A page without build callback has no area. A build that changes page
// states is followed by another round (tab activity and texts brought in
// line, the page built again) at most n + 1 times per cycle.
int Run_Simple_Register_Dialog(int content_height, int content_width, const char* title, int n, DialogPage* pages,
                               DialogStatusFct status_text, const char* help_topic);
void Inquire_Simple_Dialog_Centre(int* x, int* y);
// Centre and remembered page forgotten (tests).
void Reset_Simple_Register_Dialog();
