// Timber and deflection checks: the modification factor kmod of an action,
// of a load collective and of the groups into which an extremization's lines
// fall by kmod; the documentation tables of their extremizations; and their
// entries in the "#NACHWEISE" section of the calculation input, with the
// material factor of the design situation (timber) or the partial checks
// with creep-modified combination factors (deflection). The ids 121, 122,
// 123 and 125 take kmod, gamma_M and kdef from the global check settings,
// the ids 221, 222, 224 and 225 from the EC5 block of the national annex.
//
// Every writer answers 1 when the stream showed no error, else 0.
#pragma once

#include <cstdio>
#include <vector>

#include "editors/nchw_model.h"

struct RuleActionRow;

// kmod of a load-duration class 0..4 from the settings, else 0.
double Nchw_TimberKmodOfClass(int kled_class);
// kmod of an action from the annex's EC5 table by the settings' service
// class; the mean of "kurz" and "sehr kurz" for an automatic wind action when
// the annex says so; 0 for no action or a class outside 0..4.
double Nchw_NadKmodOfAction(const RuleActionRow* action);
// Largest kmod over the lines of a collective whose load case and action are
// known; 0 without such lines.
double Nchw_LkomMaxKmod(int line_count, const CollectiveLine* lines);
double Nchw_LkomMaxNadKmod(int line_count, const CollectiveLine* lines);
// 1 when a line of the collective names a load case of an action of kind
// code 99 (special load), resp. 100 (earthquake); imperfections never match.
int Nchw_LkomHasSpecialLoad(const CollectiveEntry* collective);
int Nchw_LkomHasEarthquake(const CollectiveEntry* collective);

// The kmod groups of an extremization: group k (1..count, at most 6) holds
// every line whose group number (group[i]) is 1..k; kmod[k - 1] is its kmod
// and size[k - 1] its line count. nad: kmod from the annex, else from the
// settings. Lines of an unknown action count 0.01; lines whose kmod is 0 or
// less (a class outside 0..4) join group 1, and lines beyond the sixth kmod
// join group 6, so that every line stays in the check.
const int NCHW_KMOD_GROUPS = 6;
struct KmodGroups {
    int count = 0;
    double kmod[NCHW_KMOD_GROUPS] = {};
    int size[NCHW_KMOD_GROUPS] = {};
    std::vector<int> group;
};
KmodGroups Nchw_KmodGrouping(const ExtremizationEntry* extr, int nad);

// ---- Documentation tables ------------------------------------------------------------
int Nchw_DocKmodGroups(FILE* doc, const ExtremizationEntry* extr);
int Nchw_DocNadKmodGroups(FILE* doc, const ExtremizationEntry* extr);
int Nchw_DocDeflectionParts(FILE* doc, const ExtremizationEntry* extr, int check_number);
int Nchw_DocDeflectionCreep(FILE* doc, const ExtremizationEntry* extr, int check_number);
// options: the check's option values; entries 1, 2, 3 switch the partial
// checks A, B and C.
int Nchw_DocNadDeflection(FILE* doc, const ExtremizationEntry* extr, int check_number, const int* options);

// ---- "#NACHWEISE" entries ------------------------------------------------------------
int Nchw_WriteTimberExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteNadTimberExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteDeflectionExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteCreepExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteNadDeflectionExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteFireExtr(FILE* f, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteTimberLkom(FILE* f, const CheckEntry* check, const CollectiveEntry* coll, int flags);
int Nchw_WriteNadTimberLkom(FILE* f, const CheckEntry* check, const CollectiveEntry* coll, int flags);
int Nchw_WriteFireLkom(FILE* f, const CheckEntry* check, const CollectiveEntry* coll, int flags);
