// Load collectives of the checks that hold no line: every line of such a
// collective named a negative load case (passed over when the check section
// is read) or it had none. Designed, it would show check values 0 and no
// reinforcement as if its loads had been checked; it is taken out of its
// check with a warning of the design protocol instead.
#pragma once

struct Nachweisgruppe;

// Removes every collective without a line from the checks of the design run
// (their own collectives; those of load-collective groups stay); each one is
// a warning naming check and collective ("STAT 2"). Answers how many went.
int Drop_Empty_Lastkollektive(Nachweisgruppe* checks);
