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
// alpha_cc of the model's EC2 block for the layer: under EC2 alpha_cc, or
// alpha_lcc for lightweight concrete, under EN 1992-2 the bridges' alpha_cc;
// 0.85 without a block or under the other norms.
double Annex_Alpha_CC(const MaterialModel* model, const ConcreteLayer* layer);
// 1, or 0 when the save area cannot be had (also while a push is open).
int Push_Material_Factors(MaterialModel* model, double gammaC, double gammaS, int mode);
// 1, or 0 without an open push.
int Pop_Material_Factors(MaterialModel* model);
