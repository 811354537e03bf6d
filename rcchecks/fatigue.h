// Fatigue check of the longitudinal reinforcement and of the compressed
// concrete of one section under a list of load states: the stress ranges of
// the two reinforcement layers against the permissible range, the growth of
// the reinforcement until the ranges comply, and the fatigue ratio of the
// concrete. Units as in the fatigue record: cm, cm², kN, kNm, MN/m².
#pragma once

#include "rcchecks/checkrecords.h"

const int FATIGUE_TRACKERS = 64;    // bars and strips the trackers hold

// Module state of the check: largest and smallest stress per bar and per
// strip edge, reset in every iteration.
struct FatigueState {
    double barMax[FATIGUE_TRACKERS] = {};
    double barMin[FATIGUE_TRACKERS] = {};
    double barDepth[FATIGUE_TRACKERS] = {};
    double barArea[FATIGUE_TRACKERS] = {};
    double topMax[FATIGUE_TRACKERS] = {};     // concrete at the top of a strip
    double topMin[FATIGUE_TRACKERS] = {};
    double bottomMax[FATIGUE_TRACKERS] = {};  // and at its bottom
    double bottomMin[FATIGUE_TRACKERS] = {};
    int iterations = 0;                       // of the last call
};
FatigueState& Fatigue_State();
void Reset_Fatigue_State();

// Fatigue design strength of the concrete (MN/m²):
// k1 * beta_cc(t0) * (alpha_cc * fck / gamma_c,fat) * (1 - 0.004 fck); t0 in
// days (28 below 1), cement class index 0. 0 for gamma_c,fat not above 0.
double Fatigue_Design_Strength(double fck, double gammaCFat, double alphaCC, double k1, int startAge);

// Allowed value of the simplified concrete fatigue rules for the ratio of the
// lower stress (or shear force) to its strength: 0.5 + 0.45 ratio, at most 0.9
// (0.8 for f_ck from 55 MN/m²).
double Fatigue_Allowed_Ratio(double lowerRatio, double fck);

// Concrete fatigue over edges: s_min[i] and s_max[i] are the magnitudes of
// the least and of the greatest compression of edge i. Fills concreteRatio,
// concreteTerm, concreteAllowed, concreteLeast and concreteGreatest of the
// record from fcdFat, simplified and the given fck.
void Fatigue_Concrete_Ratio(FatigueCheckRecord* record, const double* sMin, const double* sMax, int count,
                            double fck);

// Stress factor of the check: 1.0 with the simplified method, else the
// fatigue load factor of the annex block (1.0 without a block).
double Fatigue_Stress_Factor(const FatigueCheckRecord* record);

struct NAD_EC2;
// The EC2 block of the model, or the default block when the model has none.
const NAD_EC2* Fatigue_Annex_Block(const MaterialModel* model);

// Gross values of the checked section: area (cm²), second moment (cm^4) and
// centroid depth below the top face (cm).
struct FatigueSection {
    double area;
    double secondMoment;
    double centroid;
    // Depth of the compression zone of every state (cm from the compressed
    // face; the thickness when compressed throughout, 0 when in tension
    // throughout, below 0 not known), from the strain state with the
    // reinforcement the check ends with; null where none is known.
    const double* zoneDepth = nullptr;
};

// Shear part of the check for the current families, run at its end: the
// shear design of every state, then the stirrup stresses with their growth
// (asw grows by the ratio of range to shearSteelRange) and the fatigue of
// the strut, or without stirrups the fatigue of the concrete under cyclic
// shear. Skipped for membranes (type 6), a failed longitudinal part or a
// failed asw; with the shear switch off only the closing applies. 1 when
// asw ends below -0.1 (stirrup stresses 0), else 0.
int Fatigue_Shear_Part(int code, FatigueCheckRecord* record, const FatigueSection& section);

// The check: code is the material code word (0 old DIN 1045, else current
// families). 1 when as1 ends below -0.1 or the shear part failed, else 0;
// results in the record.
// Null record: 1.
int Calc_Ermuedungsnachweis(int code, FatigueCheckRecord* record);

struct DesignPointRecord;
struct CheckLoadVector;
struct SectionEvaluationResult;

// The fatigue driver of a design point: fatigue design strength with the
// fatigue partial factors (restored on every return), the design pass per
// block of rows and the concrete pass with the designed reinforcement; the
// governing values per slot and direction go to the record's results. slots
// holds layerCount areas (in: given, out: fatigue design). The depth, the
// limit arrays and the work blocks are not used. 1 when slot 0 ends below
// -0.1, else 0; -3.0 in slot 0 for too few rows or no row list.
int Calc_NW_Ermuedung(DesignPointRecord* record, CheckLoadVector* loads, double depth, int rowsPerCombination,
                      int layerCount, double* slots, double* limitDiameters, double* minimum,
                      double* loadReinforcement, double* sectionInput, double* strainLimitBlock,
                      SectionEvaluationResult* evaluation);
