// Accidental and seismic actions that no check designs. Such an action
// (EINWIRK kind 99 or 100) acts only in the collectives of its own design
// situation; a job whose checks give it no collective (a rule group of the
// persistent situation, "0 0 1 0 0", gives it the factor 0; an
// extremization or a collective that does not name it) designs the
// structure as if the explosion or the earthquake did not exist. Each such
// action is a warning of the design protocol ("STAT 2").
#pragma once

#include <cstdint>

struct Einwirkungsgruppe;
struct Nachweisgruppe;

constexpr int32_t SPECIAL_ACTION_WARNING = 5022;

// Once the checks are read and their rule groups generated: every action of
// kind 99 or 100 with load cases that takes part in no combination of any
// check (no line of an extremization, of a sub-extremization, of a load
// collective or of a collective of a load-collective group, generated or
// given, names the action or one of its load cases with factors that let
// it act) is warned, naming the action. Nothing is said for a job without
// checks (`had_checks` false: the job asks for no design). Answers how many
// actions were warned.
int Report_Special_Actions_Designed_Nowhere(const Einwirkungsgruppe* actions, const Nachweisgruppe* checks,
                                            bool had_checks);
