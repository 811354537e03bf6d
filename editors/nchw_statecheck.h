// State check of the checks: four tests that look, before a calculation,
// for states of the checks model that make the run fail or give unexpected
// results (deactivated checks, checks without rules, empty or dangling
// tables, missing permanent load cases, load cases listed twice, several
// members of one alternative group, objects that no longer exist), written
// line by line into a scroll area, and the sheet that shows them. Nothing
// here changes the model.
#pragma once

// Typefaces of the report lines (font words of the scroll area).
const int NCHW_REPORT_BOLD = 0x11000;    // critical, inadmissible state
const int NCHW_REPORT_NORMAL = 0x1000;   // unusual state
const int NCHW_REPORT_PALE = 4098;       // hint how to repair

// Each test walks the checks in list order, writes its lines into the scroll
// area from *y on (advanced past them) and answers its number of findings.
// A negative area writes nothing (silent run); the deactivated check and the
// table that differs from the standard then do not count.
int Nchw_StateCheckChecks(int area, int* y);
int Nchw_StateCheckExtremizations(int area, int* y);
int Nchw_StateCheckCollectives(int area, int* y);
int Nchw_StateCheckObjects(int area, int* y);
// The four tests in order, then the collective-limit warning; the total.
int Nchw_StateCheck(int area, int* y);
// The sheet "Überpüfung des aktuellen Zustandes"; answers the findings.
int Nchw_StateCheckDialog();
