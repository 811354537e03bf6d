// Strain-plane equilibrium of a cross-section and its limit strain states:
// the strain plane whose resultants equal given forces, and the ultimate
// strain plane whose resultant points in the direction of given forces, on
// the strain plane itself or on the strain-domain parameters.  Every solve is
// Powell's hybrid method with the caller's Jacobian on scaled residuals; the
// residual functions read one solver context per solve, which the solve keeps
// on its own stack.
#pragma once

#include <cstdint>

#include "section/secttypes.h"

// Tolerance of the scaled residual and evaluation limit of the engine's
// solvers; a null options pointer stands for {1e-4, 100}.
struct SolverOptions {
    double tol;
    int32_t maxfev;
};

// Status of a solve: 0 the residual test ended it (success); otherwise the
// driver's result plus 1 (1 bad input, 2 x tolerance met but not the residual
// test, 3 evaluation limit, 4 tolerance too small, 5 no progress).
struct EquilibriumResult {
    StrainPlane plane;
    double residual;  // norm of the final scaled residual vector
    int32_t iterations;
    int32_t status;
};

// Limit strain plane of the strain-plane formulation (also the record of the
// ultimate load factor search).
struct LimitStateResult {
    StrainPlane plane;
    double forces[4];  // N, My, Mz, R4 of the plane about the section origin
    double residual;
    int32_t iterations;
    double lambda;  // (S.R) / (S.S)
    double target;  // utilisation aimed at
    int32_t status;
};

// Limit state on the strain-domain parameters.
struct DomainLimitResult {
    double angle;  // [0, 2 pi)
    double d;      // strain-domain parameter 0 .. 33
    double forces[4];
    double residual;
    int32_t iterations;
    double lambda;
    int32_t status;
};

// What the residual functions read during one solve.
struct SolverContext {
    Querschnitt* section = nullptr;
    double steel_factor = 1.0;
    const double* target = nullptr;  // scaled target of the equilibrium
    double y_r = 0.0, z_r = 0.0;     // reference point
    double scales[4] = {1.0, 1.0, 1.0, 1.0};
    double tol2 = 1e-8;
    // Limit states: the direction S' about the reference point, its basis of
    // the complement (built at the first residual evaluation) and the
    // utilisation aimed at.
    double direction[4] = {0.0, 0.0, 0.0, 0.0};
    double basis[3][4] = {};
    int32_t basis_ready = 0;
    double utilisation_target = 1.0;
    // The point that passed the residual test and its residuals: the driver
    // keeps x at its last accepted point when the function stops it.
    int32_t stopped = 0;
    double stop_x[4] = {0.0, 0.0, 0.0, 0.0};
    double stop_f[4] = {0.0, 0.0, 0.0, 0.0};
};

// Equilibrium for the target forces (N, My, Mz, R4).  flags 1: the plane in
// result is the start plane.  1 exactly when status is 0.
int Calc_Dehnungsebene(Querschnitt* s, const double* target, const SolverOptions* options, double steel_factor,
                       EquilibriumResult* result, int flags);
// Component scales for a target: the scaled target has unit length.
void Set_Gleichgewicht_Skalierung(Querschnitt* s, const double* target, double* scales);
// Start plane from the elastic section values (the target's size does not enter).
void Get_Gleichgewicht_Startebene(Querschnitt* s, const double* target, StrainPlane* start);
// Residual (flag 1) and Jacobian (flag 2) functions of the driver; the
// problem is a SolverContext.  Flag 3 is left without effect.
int Gleichgewicht_Residuum_3(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac,
                             int iflag);
int Gleichgewicht_Residuum_4(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac,
                             int iflag);

// Counters of residual and Jacobian evaluations of the solvers, for
// diagnosis: counted only while counting is on (off by default).
void Set_Gleichgewicht_Zaehlung(int on);
void Reset_Gleichgewicht_Zaehler();
void Get_Gleichgewicht_Zaehler(int32_t* functions, int32_t* jacobians);

// Direction basis b1, b2, b3 of the complement of the context's direction.
void Set_Richtungsbasis(SolverContext* c);
// Capacity scales of the components and the reference point for S.
void Get_Grenz_Bezugspunkt(Querschnitt* s, const double* S, double steel_factor, double* scales, double* y_r,
                           double* z_r);
// Start (angle, d) of the limit-state solvers for S.
void Get_Grenz_Startbereich(Querschnitt* s, const double* S, double steel_factor, double y_r, double z_r,
                            double* angle, double* d);
// Factor k that brings S up to 0.001 of the capacity scales (1 .. 1e6).
double Get_Grenz_Normierung(const double* scales, const double* S);
// Limit strain plane in the direction of S at the given utilisation.
// flags 1: the plane in result is the start plane.
int Calc_Grenzdehnungsebene(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                            const double* scales, double y_r, double z_r, LimitStateResult* result, int flags,
                            double target);
// Limit state on the domain parameters; flags 1: angle and d in result are the start.
int Calc_Grenzbereich(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                      const double* scales, double y_r, double z_r, DomainLimitResult* result, int flags);
// The same for S brought to a workable size first; lambda is for S itself.
int Calc_Grenzbereich_Normiert(Querschnitt* s, const double* S, const SolverOptions* options, double steel_factor,
                               DomainLimitResult* result, int flags);
int Grenz_Residuum_3(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
int Grenz_Residuum_4(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
// x = (d, angle); flag 3 bounds the proposed step.
int Bereich_Residuum(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag);
