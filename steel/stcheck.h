// Full section check of a steel or aluminium member section for one set of
// section forces (DIN 18800, EN 1993, EN 1999): section values, elastic
// stresses at the stress points, the plastic check chosen for the section
// (interaction of a standard shape, partial internal forces, extended partial
// internal forces or strain iteration), the elastic check with its
// relaxations, the cross-section classification and flexural buckling. Every
// step is written as text lines into the current detail stream of the design
// run (nothing while it is null; the results are formed all the same).
//
// Units: forces kN, moments kNm, bimoment kNm², stresses MN/m²; section
// values of the builder in cm.
#pragma once

#include "steel/plo.h"
#include "steel/stahloptionen.h"
#include "steel/tsg.h"
#include "steel/tsv_ex.h"

#include <cstdint>
#include <cstdio>

struct ProfileDescription;
struct QuerschnittFlags;

// Status bits of the check.
constexpr int32_t STAHL_ST_GENERAL = 0x100;          // normal stresses of general values
constexpr int32_t STAHL_ST_GENERAL_CHECK = 0x2900;   // elastic check of general values
constexpr int32_t STAHL_ST_STRESSES = 0x700;         // stresses of the section
constexpr int32_t STAHL_ST_INTERACTION = 0x4F00;     // interaction of a standard shape
constexpr int32_t STAHL_ST_PLASTIC = 0x4800;         // a plastic method gave its utilisation
constexpr int32_t STAHL_ST_ELASTIC = 0x800;          // elastic check
constexpr int32_t STAHL_ST_EQUIVALENT = 0x2000;      // U times f_d stored
constexpr int32_t STAHL_ST_CLASSIFIED = 0x1000;
constexpr int32_t STAHL_ST_CLASS4 = 0x80000;        // a part beyond its class-3 limit: not verified
constexpr int32_t STAHL_ST_SHEAR_BUCKLING = 0x40000; // a slender web: shear buckling checked (EN) or flagged (DIN)
constexpr int32_t STAHL_ST_PLASTIC_CLASS3 = 0x100000;  // beyond the class-2 limits: the plastic U replaced by the elastic one
constexpr int32_t STAHL_ST_BUCKLING_IN = 0x10000;
constexpr int32_t STAHL_ST_BUCKLING_OUT = 0x20000;
constexpr int32_t STAHL_ST_FAIL_INTERACTION = 0x11008700;
constexpr int32_t STAHL_ST_FAIL_METHOD = 0x11008000;
constexpr int32_t STAHL_ST_FAIL_SECTION = 0x1F008000;

// Utilisation of a section that cannot be checked (failed section values,
// forces that are not numbers, a force on a missing value).
constexpr double STAHL_U_UNBESTIMMT = 1000000.0;

// One extreme stress point: coordinates from the centroid (cm), stresses MN/m².
struct StahlSpannungspunkt {
    double y, z, sigma, tau, sigma_v;
};

// Optional result record of the check.
struct StahlNachweisErgebnis {
    int32_t flags_low, flags_high;   // QuerschnittFlags of the check
    int32_t options;                 // StahlNachweisOptionen after the check
    int32_t status;
    int32_t klasse;                  // class - 1 after the classification (3: class 4), -1 before
    int32_t unused;
    PloResult plo;                   // strain iteration
    TsvExResult tsv_ex;              // extended partial internal forces
    TsvResult tsv;                   // partial internal forces
    // sigma min, sigma max, largest |sigma|, largest |tau|, largest sigma_v
    StahlSpannungspunkt punkte[5];
    double f_d, tau_d, sigma_v_d;    // design strengths times 0.1 (kN/cm²)
    double r_sigma, r_tau, r_v, r_plastic, r_max;   // ratios of the elastic check
    double c_t_oo, c_t_o, c_t_max;   // classification ratios (two-sided, one-sided)
    double U, U_b, U_max;            // section, buckling, largest
};

// The per-line result lists of the plastic methods, kept while the per-line
// result switch is on (else null).
struct StahlLinienergebnisse {
    PloLineResultList* plo;
    TsvExLineList* tsv_ex;
};
StahlLinienergebnisse* Get_Stahl_Linienergebnisse();
// Frees the kept lists.
void Reset_Stahl_Linienergebnisse();

// The check. forces: N, V_y, V_z, T_t, M_y, M_z, T_w, M_w; results: ten
// values (0 on entry): (1), (2) the extreme normal stresses ordered by the
// sign of M_y, (3) largest shear stress, (4) largest sigma_v, (5) governing
// stress, (6) reduced moment (kNm), (7), (8) classification ratios of
// two-sided and one-sided parts, (9) section utilisation, (10) buckling
// utilisation. options bit 0x4: a utilisation above 0.999 marks the section
// fully plastic. Answers the status word.
int32_t Calc_Stahl_Querschnitt_Nachweis(const QuerschnittFlags* flags, const double* forces,
                                        const ProfileDescription* desc, const char* text,
                                        StahlNachweisRecord* record, double gamma_M0, double gamma_M1,
                                        double* results, int32_t options, int32_t spatial, FILE* store,
                                        FILE* messages, StahlNachweisErgebnis* out);

// Entries (one partial factor for both).
int32_t Calc_Stahl_Nachweis_Ohne_Tw(const QuerschnittFlags* flags, const ProfileDescription* desc, const char* text,
                                    StahlNachweisRecord* record, double N, double V_y, double V_z, double T_t,
                                    double M_y, double M_z, double M_w, double gamma, double* results,
                                    int32_t options, int32_t spatial, FILE* store, FILE* messages);
int32_t Calc_Stahl_Nachweis(const QuerschnittFlags* flags, const ProfileDescription* desc, const char* text,
                            StahlNachweisRecord* record, const double* forces, double gamma, double* results,
                            int32_t options, int32_t spatial, FILE* store, FILE* messages);
int32_t Calc_Stahl_Nachweis_Ergebnis(const QuerschnittFlags* flags, const ProfileDescription* desc,
                                     const char* text, StahlNachweisRecord* record, const double* forces,
                                     double gamma, double* results, int32_t options, int32_t spatial, FILE* store,
                                     FILE* messages, StahlNachweisErgebnis* out);

// Line prefix of the steel texts ("  ").
extern const char* const STAHL_EINZUG;
