// Class tables of concretes and reinforcing steels for the material dialogs:
// DIN 1045 (7.88) (legacy classes B15..B55, BSt 220/340, 420 S, 500 S),
// DIN 1045-1 and EC2 (C12/15..C100/115, LC12/13..LC60/66, BSt 500 (A)/(B),
// B500A/B). Fills class records, converts legacy classes, computes moduli and
// lightweight factors, copies the partial factors of the active national
// annex and stores the records in the versioned data file.
//
// Strengths, stresses and moduli in kN/m², strains negative for compression,
// densities in kg/m³.
#pragma once

#include <cstdint>

struct ConcreteClassRecord {
    char name[56];
    double fck;
    double alpha;
    double eps_c1;
    double eps_c1u;
    double eps_c2;
    double eps_c2u;
    double n;
    int32_t lightweight;
    double density;
    int32_t ecm_automatic;
    double ecm;
};

struct SteelClassRecord {
    char name[56];
    double fyk;
    double ftk;
    double eps_uk;
    double es;
};

struct LegacyConcreteClassRecord {
    char name[24];
    double beta_wn;
    double beta_r;
    double tau011;
    double tau012;
    double tau02;
    double tau1_good;
    double tau1_poor;
    double e;
};

struct LegacySteelClassRecord {
    char name[24];
    double beta_s;
    double eps_limit;
    double factor;
    double e;
};

// Partial factors of the EC2 block of the active national annex. gamma_c by
// design situation in the block's order: 0 persistent and transient,
// 1 fatigue, 2 earthquake, 3 accidental, 4 accidental again. factors: 0..4
// gamma_s in the same order, 5 gamma_c serviceability, 6 gamma_s
// serviceability, 7 alpha_cc, 8 alpha_lct.
struct NADSafetyFactors {
    int32_t leading;
    double gamma_c[5];
    double factors[9];
};

constexpr int32_t CONCRETE_CLASS_COUNT = 15;
constexpr int32_t LIGHTWEIGHT_CLASS_COUNT = 11;
constexpr int32_t STEEL_CLASS_COUNT = 2;
constexpr int32_t LEGACY_CONCRETE_COUNT = 5;
constexpr int32_t LEGACY_STEEL_COUNT = 3;

// ---- DIN 1045 (7.88) ------------------------------------------------------------
// Indices out of range are clamped.
void Init_Legacy_Concrete_Class(LegacyConcreteClassRecord* record, int32_t index);
void Init_Legacy_Steel_Class(LegacySteelClassRecord* record, int32_t index);
// No free definition in the old standard: a notice on standard output, the
// record of B25 / BSt 500 S, result 1.
int Free_Legacy_Concrete_Class(LegacyConcreteClassRecord* record);
int Free_Legacy_Steel_Class(LegacySteelClassRecord* record);
int Legacy_Concrete_Unavailable();
int Legacy_Steel_Unavailable();

// Class names of the tables (the material selectors list them): "" for an
// index out of range (a lightweight index beyond LIGHTWEIGHT_CLASS_COUNT too).
const char* Legacy_Concrete_Name(int32_t index);
const char* Legacy_Steel_Name(int32_t index);
const char* Concrete_Class_Name(int32_t index, int32_t lightweight);
// ec2 0: "BSt 500 (A)", "BSt 500 (B)"; else "B500A", "B500B".
const char* Steel_Class_Name(int32_t index, int32_t ec2);

// ---- Current records -----------------------------------------------------------
// Lightweight flag and density (2200 for normal-weight) are always stored; an
// index outside 0..14 leaves the other fields unchanged.
void Init_Concrete_Class_DIN(ConcreteClassRecord* record, int32_t index, int32_t lightweight,
                             double density);
void Init_Concrete_Class_EC2(ConcreteClassRecord* record, int32_t index, int32_t lightweight,
                             double density);
// An index outside 0..1 leaves the record unchanged.
void Init_Steel_Class_DIN(SteelClassRecord* record, int32_t index);
void Init_Steel_Class_EC2(SteelClassRecord* record, int32_t index);
// All fields; the name with at most 49 characters.
void Copy_Concrete_Class(ConcreteClassRecord* destination, const ConcreteClassRecord* source);
// Current records of a legacy class (index clamped), named
// "<old name> (nicht mehr genormt!)".
void Convert_Legacy_Concrete(ConcreteClassRecord* record, int32_t legacy_index);
void Convert_Legacy_Steel(SteelClassRecord* record, int32_t legacy_index);

// Records in the versioned data file (concrete structure 1.2, steel 1.0);
// 0 for success, 1 at the first failed field. A lightweight concrete whose
// density lies outside 500 to 2200 kg/m³ (the density field's bound) is
// refused with the field's line and text.
int Write_Concrete_Class(const ConcreteClassRecord* record);
int Read_Concrete_Class(ConcreteClassRecord* record);
int Write_Steel_Class(const SteelClassRecord* record);
int Read_Steel_Class(SteelClassRecord* record);

// ---- Formulas ----------------------------------------------------------------------
double Eci_DIN(double fck);
double Ecm_DIN(double fck);
double Ecm_EC2(double fck);
double Eta1_Lightweight(double density);
double Fctm_Lightweight(double fck, double density);
double Fctk_Lightweight(double fck, double density);
// Strength development with the age in days; cement type 1, 2, 3 or other.
double Beta_CC(double age_days, int32_t cement_type);
// Situation 1 and 4 have their own base factors (1.3, 1.0), any other 1.5.
double Gamma_C_DIN(double fck, int32_t situation);
double Gamma_S_DIN(int32_t situation);
// -k * fcm / modulus; 0 for a modulus below 1e-5 in magnitude.
double Peak_Strain_LC(double k, double fcm, double modulus);
void Interpolate_Peak_Strains(double* eps_c1, double* eps_c1u, double fck);

// ---- National-annex factors ------------------------------------------------------
void Load_NAD_Partial_Factors();
const NADSafetyFactors* NAD_Partial_Factors();
int32_t NAD_EC2_Leading_Int();
// value * alpha_cc / gamma_c[situation]; 0 for a situation outside 0..4 or
// a gamma_c that is not positive.
double Design_Strength(double value, int32_t situation);
// Entries as last loaded (0 before the first load or out of range).
double NAD_Gamma_C(int32_t index);
double NAD_Factor(int32_t index);
