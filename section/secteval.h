// Evaluation record of the section evaluation operations and the pieces they
// share: the neutral axis of a strain plane, the strain of a plane at a point
// and the stresses and strains at the evaluation points of a section.
#pragma once

#include <cstdint>

#include "section/secttypes.h"

constexpr int EVAL_POINTS = 256;

// Record of one evaluation; mode 5 uses the first fields for the tension and
// compression resultants (see the field comments).
struct SectionEvaluationResult {
    double given[3];        // N, My, Mz of the input
    double state[3];        // N, My, Mz about the concrete centroid; mode 5: N_t, y_t, z_t
    double lambda;          // load factor; mode 5: N_c
    double mode5_y_c;       // mode 5: y of N_c
    double plane_angle;     // degrees; mode 5: z of N_c
    double na_angle;        // degrees; mode 5: lever arm
    double na_y;            // foot point of the neutral axis; mode 5: depth of the compression zone
    double na_z;            // mode 5: effective depth
    double eps0;
    double scratch;
    double steel_min;       // strain extremes, per mille
    double concrete_min;
    double concrete_max;
    double steel_max;
    double steel_factor;
    double unused1;
    double y_c, z_c;        // centroid of the concrete parts
    double stresses[EVAL_POINTS];
    double strains[EVAL_POINTS];
    double unused2;
};

// Neutral axis of a plane: its angle (plane angle + pi/2) and the foot point
// at distance -eps0/kappa along the plane's direction, +-1e10 for a plane
// without curvature.
void Get_Nullinie(const StrainPlane* plane, double* angle, double* y, double* z);
// eps0 + kappa (y cos a + z sin a).
double Get_Punktdehnung(const StrainPlane* plane, double y, double z);
// Stresses and strains at the evaluation points, in the order of the parts:
// 32 points of a circle, the nodes of a point group, the start nodes of an
// area's edges, both end nodes of each line; at most EVAL_POINTS are stored.
// Returns the number of points the section has.
int Fill_Punktwerte(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result);

// Most compressed concrete point (area edges' start nodes, circle points)
// and most stretched reinforcement point (point-group nodes, line ends) of a
// plane, with their strains; 1e10 / -1e10 where the section has none.
void Get_Randpunkte(Querschnitt* s, const StrainPlane* plane, double* p1, double* e1, double* p2, double* e2);
// Tension-only resultant N_t and compression-only resultant N_c of a plane
// with their points of action (y = -Mz/N, z = My/N; 0 for a zero resultant).
// The laws are rebuilt in full afterwards.
int Calc_Zug_Druck_Resultierende(Querschnitt* s, const StrainPlane* plane, double* tension, double* compression);

// The operations of the evaluation modes; forces are N, My, Mz about the
// centroid of the concrete parts.  1 on success, 0 on failure (the record is
// then incomplete: the dispatcher clears it).
int Eval_Dehnungsebene(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result);
int Eval_Schnittgroessen(Querschnitt* s, const double* forces, SectionEvaluationResult* result);
int Eval_Traglast(Querschnitt* s, const double* forces, SectionEvaluationResult* result);
// limits {f_start, f_max, A_s, gamma}; gamma below 1e-4 takes the safety
// factor from the steel strain.
int Eval_Bewehrung(Querschnitt* s, const double* forces, const double* limits, SectionEvaluationResult* result);
int Eval_Zug_Druck(Querschnitt* s, const StrainPlane* plane, SectionEvaluationResult* result);
// The equilibrium plane with its fallback for forces about the concrete centroid.
int Eval_Dehnungsebene_Rueckfall(Querschnitt* s, const double* forces, StrainPlane* plane);
// The start-factor branch of mode 4 with the given centroid (y_c, z_c).
int Eval_Bewehrung_Min(Querschnitt* s, const double* forces, const double* limits, double y_c, double z_c,
                       SectionEvaluationResult* result);

// Input of the evaluation dispatcher; by mode: 1 and 5 {angle in degrees,
// strain at the most compressed concrete fibre, strain at the second fibre,
// 1.0: the second fibre is the most stretched concrete fibre, else steel};
// 2 and 3 {N, My, Mz}; 4 {N, My, Mz, gamma, start reinforcement ratio in
// per cent, factor of the upper steel-factor limit}.
struct SectionEvaluationInput {
    double v[6];
};

// Makes the section current (release: the current one is dropped first; a
// null section then returns 0).  Mode 1 takes given forces about the
// concrete centroid, any other mode about the origin.
int Set_Current_Querschnitt(Querschnitt* s, int mode, int release);
// The same with the two names and the word the design passes along; there
// mode 3 switches the centroid shift off.
int Set_Current_Querschnitt(const char* name, const char* label, int reserved, Querschnitt* s, int mode,
                            int release);
// 1 when a section was current.
int Release_Current_Querschnitt();
// Evaluates the current section in mode 1 to 5 into the cleared record;
// always 1: a failed evaluation or another mode leaves the record cleared.
int Calc_Querschnitt_Auswertung(int mode, const SectionEvaluationInput* input, SectionEvaluationResult* result);
// The same evaluation telling the outcome: 1 when the mode succeeded, 0 when
// it failed or nothing could be evaluated (the record is then cleared).
int Eval_Current_Querschnitt(int mode, const SectionEvaluationInput* input, SectionEvaluationResult* result);
