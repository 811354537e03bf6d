// Shared between the source files of the platform stand-in only: the journal
// writer and the reset hooks that plat_test_reset calls. Not for other folders.
#pragma once

#include <string>

// Appends "KIND text" to the journal (and to the KBZ_UI_JOURNAL file when set).
void plat_journal_add(const char *kind, const std::string &text);

void plat_env_reset_internal();
void plat_clock_reset_internal();
void plat_message_reset_internal();
void plat_desktop_reset_internal();
void plat_raster_reset_internal();
void plat_input_reset_internal();
void plat_sheet_reset_internal();
void plat_button_reset_internal();
