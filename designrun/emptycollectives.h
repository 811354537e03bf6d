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

// Removes every rule-based load-collective group whose rule gives no
// collective (the generation said why: the collectives cannot be generated,
// or the rule gives none), so that it writes no table of zeros as if its
// loads had been checked. Answers how many went.
int Drop_Empty_Rule_Groups(Nachweisgruppe* checks);

// The checks that would show zeros or nothing as a result, each taken out
// of the design run with a warning of the design protocol naming check and
// item ("STAT 2"), so that no table looks like a result:
// - an extremization without a line (neither its own nor one of a
//   sub-extremization): "Nachweis 1: Extremierung 2 hat keine Zeile: sie
//   wird nicht bemessen und erhält keine Ergebniszeilen.";
// - a check without any extremization, load collective or load-collective
//   group (also after the steps above): "Nachweis 1 hat weder Extremierung
//   noch Lastkollektiv noch Lastkollektivgruppe: er wird nicht bemessen und
//   erhält keine Ergebnistabelle.";
// - a check of a type the program designs (Is_Designed_Nachweistyp) that
//   names no member (no object line): "Nachweis 1 nennt keinen Stab (keine
//   Objektzeile): er wird nicht bemessen und erhält keine Ergebnistabelle.".
//   A check of any other type forms its load combinations without members
//   too (its node and viewer results) and stays.
// Answers how many items and checks went.
int Drop_Empty_Checks(Nachweisgruppe* checks);
