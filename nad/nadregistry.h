// Application registry of the package's programs: every program installed in
// a subfolder of EXEC may carry files APP<nnnn>.DEF that tell which Eurocode
// pages of the national annex it uses and which rows of them it shows. The
// store reads them once per run (the first getter of the active annex starts
// the scan), finds the entry of the current application and answers, for the
// editor pages and print tables, whether a page row is shown. The sheet
// "Darstellungsoptionen" lets the user switch the filter and pick the entry.
#pragma once

#include <cstdint>

#include "nad/nadsheet.h"

const int APP_REGISTRY_MAX = 300;
const int APP_REGISTRY_PAGES = 10;
// Pages EC0, EC1, EC2, EC3, EC5, EC6 and EC9: in force while no application
// filters.
const int32_t NAD_ALL_PAGES = 623;

struct AppRegistryEntry {
    char* name;                              // owned; "#NAME", else the folder; upper case
    char* service;                           // owned; "#SERVICE" or "#GROUP", else "Bauteil"
    char* row_flags[APP_REGISTRY_PAGES];     // owned or null; per Eurocode 0..9, '0' hides a row
    int32_t page_bits;                       // bit i: the program uses the Eurocode page i
    int32_t app_number;                      // from the file name, above 0
    int32_t explicit_flags;                  // 1 when the file lists row flags
};

// The registry's part of the store's module state (nadstate.h). All zero is
// the start: nothing scanned, the current application still to be found, no
// filter.
struct AppRegistryState {
    AppRegistryEntry entries[APP_REGISTRY_MAX];
    int32_t count;
    int32_t scanned;
    int32_t current_known;   // 0 until Find_Current_Application has decided
    int32_t current_number;
    int32_t current_index;
    int32_t filter;          // 1 when an entry is current
    int32_t page_bits;       // pages of the current entry (meaningful while filter is 1)
    NadSheetPlace options_place;  // where the options sheet was last shown
};

// Releases the owned texts of the entries (the store's reset).
void Free_Application_Registry(AppRegistryState& registry);

// Reads the registry files once per run; with EXEC unset nothing is read and
// the next call tries again. At most APP_REGISTRY_MAX entries are kept; the
// scan stops there.
void Scan_Application_Registry();
// The current application's number (its entry becomes current), or 0 when the
// job's application has no entry; decided once per scan.
int Find_Current_Application();
// 1 when the row of the Eurocode page is shown: always without a filter, for
// pages above 9 and for pages the current entry gives no row flags; else when
// the flag string is longer than the row index and its character there is not
// '0'.
int NAD_Row_Visible(int page, int row);
// The current entry's explicit-flags value, or 1 without a filter.
int App_NAD_Filter_Mode();
// The page bits in force (NAD_ALL_PAGES without a filter) and the header
// switch of the print tables (1 when no application filters the pages).
int App_NAD_Page_Bits();
int App_NAD_Print_Header();
int App_Registry_Count();
const AppRegistryEntry* App_Registry_Entry(int index);

// The sheet "Darstellungsoptionen": all rules, or the display optimised for
// one registry entry. 1 after "ok" (the choice is then in force), 0 otherwise.
int NAD_Display_Options_Sheet();
