// Design values of a material model: partial safety factors by norm and
// design situation, correction of the model, derivation of every design value
// and law parameter, and the push and pop of other factors and concrete laws
// around a serviceability evaluation.
#pragma once

#include "material/mattypes.h"

struct NAD_EC2;

// Norm code 0 old DIN 1045, 1 DIN 1045-1, 2 DIN-Fb 102, 3 ONORM, 4 EC2,
// 21 EN 1992-2.  gammaC is read for situation 2; the block may be null.
void Get_Partial_Factors(int normCode, double fck, int situation, double* gammaC,
                         double* gammaS, const NAD_EC2* block);
double Get_Gamma_Concrete(int caseNo, double fck, double given);
// Law code of the value functions for the model's norm switches.
int Get_Material_Law_Code(const MaterialModel* model);
int Check_Material_Model(MaterialModel* model);
// 0, or 1 when a limit strain was cut to its epsUk by more than 0.001.
int Setup_Stress_Strain(MaterialModel* model, int readAnnex);
// The norm's alpha of the design strength for the layer: under EC2 the EC2
// block's alpha_cc, or alpha_lcc for lightweight concrete, under EN 1992-2
// the bridges' alpha_cc (0.85 without a block); a lightweight layer under
// DIN 1045-1 DIN_LIGHTWEIGHT_ALPHA_PARABOLA; otherwise 0.85.
double Annex_Alpha_CC(const MaterialModel* model, const ConcreteLayer* layer);
// The alpha a layer takes: the given one where given (0.001 and above),
// else the norm's (Annex_Alpha_CC).
double Given_Or_Norm_Alpha_CC(const MaterialModel* model, const ConcreteLayer* layer, double given);
// A lightweight layer under DIN 1045-1 (a current code that is neither
// EC2, EN 1992-2, the bridges' DIN-Fb 102 nor the Austrian rules; a class
// of the old DIN 1045 is normal concrete).
bool Din_Lightweight_Layer(const MaterialModel* model, const ConcreteLayer* layer);
// DIN 1045-1 9.1.6 (2): alpha of lightweight concrete with the
// parabola-rectangle line, the line of every ultimate section analysis of
// the design (the strip model's law 0; the nonlinear procedure keeps that
// line and changes only its strains). The norm's 0.80 belongs to the
// bilinear line and the stress block, which the design does not use: the
// bilinear line serves only the serviceability laws, at alpha 1.0.
constexpr double DIN_LIGHTWEIGHT_ALPHA_PARABOLA = 0.75;
// 1, or 0 when the save area cannot be had (also while a push is open).
int Push_Material_Factors(MaterialModel* model, double gammaC, double gammaS, int mode);
// 1, or 0 without an open push.
int Pop_Material_Factors(MaterialModel* model);
