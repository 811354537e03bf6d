// Consistency check of the load structure: five tests that report, line by
// line into a scroll area, numbering gaps, actions without load cases, load
// cases without action or load pictures, faulty alternative groups and
// eigenvalue imperfections with a missing or wrong load collective; the
// state-check and load-case overview sheets of the editor and the warning
// about the host's load-case limit. Nothing here changes the model.
#pragma once

// Line classes of the report (font words of the scroll area).
const int EINW_REPORT_BOLD = 0x11000;
const int EINW_REPORT_NORMAL = 0x1000;
const int EINW_REPORT_PALE = 0x1002;

// Each test writes into the scroll area from *y on (advanced past its
// lines) and answers its number of findings (messages and warnings; hints
// and status lines do not count).
int Einw_CheckNumbering(int area, int* y);
int Einw_CheckActionsWithoutLoadCases(int area, int* y);
int Einw_CheckUnassignedLoadCases(int area, int* y);
int Einw_CheckAltGroups(int area, int* y);
int Einw_CheckImperfections(int area, int* y);
// For the host: refreshes the picture counts (when a hook is installed),
// runs the five tests into the caller's area, then the load-case limit
// warning; answers the total of findings.
int Einw_CheckState(int area, int* y);
// The box "Warnung" when the load cases exceed the host's limit (a limit
// below 0 never warns); 1 when it was shown.
int Einw_WarnLoadCaseLimit();
// The sheet "Überpüfung des aktuellen Zustandes"; answers the findings.
int Einw_StateCheckDialog();
// The sheet "Übersicht über alle definierten Lastfälle".
void Einw_LoadCaseOverview();
