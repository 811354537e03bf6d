// Creep and shrinkage calculator sheet: a modal property sheet that works out
// the effective creep coefficient and the final shrinkage strain of concrete
// by EN 1992-1-1 through the materials routines (Calc_Kriechzahl,
// Calc_Schwindmass) after every change, and hands the inputs and results back
// to the caller on confirmation.
#pragma once

#include <cstdint>

// Modes of the sheet.
const int32_t CREEP_AND_SHRINKAGE = 0;
const int32_t CREEP_ONLY = 1;
const int32_t SHRINKAGE_ONLY = 2;

// Refused confirmations in a row after which a cancel closes the sheet
// without data (an unattended sheet must end).
const int32_t CREEP_SHEET_REFUSAL_LIMIT = 100;

// The caller's values (units: RH %, A cm², u cm, h0 cm, t0 days, eps per
// mille as a positive number; A, u, h0 below -0.1: not given). Read at the
// start, written back only on confirmation; h0 comes back as -1 when it was
// computed from A and u. fcm, fck in N/mm². 1 when confirmed, 0 when
// cancelled (also for a null address).
int Creep_Shrinkage_Sheet(int32_t mode, double* phi, double* eps, int32_t* creep_flag, int32_t* shrinkage_flag,
                          int32_t* cement_class, double* rh, double* area, double* perimeter, double* h0,
                          double* t0, double* factor, double fcm, double fck);

// The kept sheet centre back to the screen centre.
void Reset_Creep_Sheet_Position();
