// Files of a job that a run makes and must not leave behind in a state that
// misleads: the results of an earlier run of the job are removed before the
// run writes anything, and the temporary files of the design step are
// removed on every way out (also by the stop of an exhausted memory, so the
// names are kept in fixed fields and removing them allocates nothing).
#pragma once

#include <string>

// Keeps the names of the temporary files of the job `prefix` (the job
// prefix as the project files use it). Called once at the start of the run.
void Run_Files_Init(const std::string &prefix);

// True when `rest` (a file name behind the job prefix) is a result the run
// writes: the extracts (syst, last, klst, lkom, klkm, temp .xtr), the viewer
// files syst.rvw and L001.rvw ..., the design tables A001.RVW ... (letters
// A, X, N, G, T; also A_47000.RVW), BEMS.RVW, NWLB.DAD, .EX2, the design
// protocol nw.erf/nw.rti, the documents _er1.dad and plan.dad and the
// temporary design texts.
bool Is_Run_Result_Name(const char *rest);

// Removes in the current folder every plain file of the prefix whose rest
// is a run result (one pass over the folder). Answers the number removed.
int Remove_Stale_Results(const std::string &prefix);

// Removes the work file (XX10.DAT/.DIR) and the temporary files of the
// design step (NWDP.TMP, NWND.TMP, NWEP.TMP, EXND.TMP, temp.xtr); allocates
// nothing.
void Remove_Temporary_Files();
