// The EC3 block of a national annex: the steel parameters in two parts, EC3-1
// (general rules and fire) and EC3-8 (joints, plated elements, fatigue, crane
// runways), with defaults, the German annex values, copy, comparison and the
// "#EC3" section rows; the reader also takes the older layouts of the annex
// list file.
#pragma once

#include <cstdint>
#include <cstdio>

struct NAD_EC3_1 {
    int32_t version;
    double gamma_m0, gamma_m1, gamma_m2;              // persistent and transient
    double gamma_m0_acc, gamma_m1_acc, gamma_m2_acc;  // accidental
    int32_t f_chi_lt;           // 1 = modify chi_LT by the factor f
    double gamma_m_fi;
    double lambda_lt0;
    double beta;
    int32_t f_given;            // 1 = f given, 0 = computed
    double f;
    int32_t kc_source;          // 1 = kc from table 6.6, 0 = kc given
    double kc;
    double e0_elastic[5];       // denominators of e0/L, buckling curves a0 ... d
    double e0_plastic[5];
};

struct NAD_EC3_8 {
    int32_t version;
    double gamma_m3, gamma_m4, gamma_m5, gamma_m6_ser, gamma_m7, gamma_m3_ser;
    int32_t shear_lag_note;     // note 2 or 3
    double eta;
    double gamma_mf[4];
    double gamma_m_ser;
    double gamma_mu;
};

struct NAD_EC3 {
    int32_t mode_flag;
    NAD_EC3_1 part1;
    NAD_EC3_8 part8;
};

void Init_NAD_EC3(NAD_EC3* block);
void Init_NAD_EC3_NA_DE(NAD_EC3* block);
void Init_NAD_EC3_1(NAD_EC3_1* part);
void Init_NAD_EC3_8(NAD_EC3_8* part);
// The section rows; 1 when written, 0 for null arguments or a write error.
int Write_NAD_EC3(FILE* f, const NAD_EC3* block);
// layout 1: the "#EC3" section of an annex file; layout 0: the older list
// file. 1 when the EC3-1 part was read.
int Read_NAD_EC3(FILE* f, NAD_EC3* block, int layout);
// 0 when the part was read, 1 when a value was missing.
int Read_NAD_EC3_1(FILE* f, NAD_EC3_1* part);
int Read_NAD_EC3_8(FILE* f, NAD_EC3_8* part);
// 1 when the blocks differ (reals by more than 1e-4; see the source).
int Compare_NAD_EC3(const NAD_EC3* a, const NAD_EC3* b);
// Both parts except their versions; the mode flag stays.
void Copy_NAD_EC3(NAD_EC3* destination, const NAD_EC3* source);
