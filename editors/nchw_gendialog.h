// The sheet "Generierung von Lastkollektiven" of the checks editor: the
// check, superposition rule and combination of a generation, the actions
// that may lead, the imperfection switches, the groupings and the prescribed
// states (moved between windows by drag and drop), the factors; OK runs the
// generator and the sub-sheet "Übernahmemodus" decides whether the
// collectives go into the check now or the rule is stored.
#pragma once

#include <vector>

#include "editors/comb_lkom.h"
#include "editors/nchw_model.h"

// The choice of the sub-sheet for n generated collectives.
struct GenTakeover {
    int over_stop = 0;    // n exceeds the stop limit: "über %d Lastkollektive."
    int shown_count = 0;  // the number of the count text (the stop limit when over it)
    int now_red = 0;      // "Generierung jetzt durchführen" red
    int store_shown = 0;  // "Generierungsvorschrift speichern" offered
    int store_red = 0;
    int store = 0;        // initial choice: 1 store the rule, 0 generate now
    int blocked = 0;      // neither way can take n: only cancel remains
};
GenTakeover GenDialog_Takeover(int n, int editing, int storing_allowed);

// Entries of a window are sorted by kind (groupings, load cases,
// imperfections) and within a kind by list order.
void GenDialog_SortEntries(std::vector<GroupingEntry>& list);
// Moves entry `index` of `from` to the end of `to` and sorts `to`; nothing
// for the same list or an index outside `from`.
void GenDialog_MoveEntry(std::vector<GroupingEntry>& from, int index, std::vector<GroupingEntry>& to);
// Grouping pair (0-based first grouping 0..7) of a slider position 0..4000.
int GenDialog_SliderPair(int position);

// Screen geometry of the next (or open) sheet, for scripted input: sheet
// rectangle; window w (0..2) of the grouping and state registers; the point
// on entry i of window w (scrolled as the open sheet shows it); a point inside an item of the main sheet or the
// sub-sheet (for the action list and the factor area their top-left
// corner, the origin of their content).
enum GenDialogItem {
    GD_CHECK_LIST, GD_RULE_LIST, GD_KIND_LIST, GD_COMB_LIST, GD_ACTIONS, GD_FACTOR_AREA, GD_OK, GD_CANCEL,
    GD_SUB_PREVIEW, GD_SUB_DELETE, GD_SUB_CHOICE, GD_SUB_OK, GD_SUB_CANCEL
};
void GenDialog_SheetRect(int* x1, int* y1, int* x2, int* y2);
void GenDialog_WindowRect(int w, int* x1, int* y1, int* x2, int* y2);
void GenDialog_EntryPoint(int w, int i, int* x, int* y);
void GenDialog_ItemPoint(int item, int* x, int* y);

// Register ids of the main sheet (a scripted register selection answers them).
enum { GD_TAB_GENERAL = 0, GD_TAB_FACTORS = 1, GD_TAB_GROUPINGS = 2, GD_TAB_STATES = 3 };

// The last sub-sheet's end (tests): the count, whether it was confirmed, the
// choice and the delete option at that moment.
struct GenDialogOutcome {
    int shown = 0;
    int confirmed = 0;
    int n = 0;
    int store = 0;
    int delete_existing = 0;
    int interrupted = 0;  // the generation was ended by Esc (no sub-sheet)
};
GenDialogOutcome GenDialog_LastOutcome();
// Remembered places and outcome back to the start (tests).
void GenDialog_Reset();

// The dialog for a new generation (rule null) or an existing rule.
void Edit_Lkom_Generation(GenRuleEntry* rule);
