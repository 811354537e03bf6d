// The EC5, EC6 and EC9 blocks of a national annex (timber, masonry,
// aluminium): their fields and defaults, the values of the German annex, the
// "#EC5", "#EC6" and "#EC9" section rows with readers of every older section
// version, comparison and copy. Each block starts with the copy of the
// annex's mode flag (1 = German national annex).
#pragma once

#include <cstdint>
#include <cstdio>

struct NAD_EC5 {
    int32_t mode_flag;
    int32_t version;             // layout version, 17
    int32_t na1;                 // "Tabelle NA.1 anwenden" (classes of load duration)
    int32_t na11;                // "NA.11 anwenden" (penetration depths above 4 d)
    // "LVL, Sperrholz, OSB", "Spanplatten", "Harte Faserplatten",
    // "Mittelharte Faserplatten", "MDF-Faserplatten", "Weiche Faserplatten",
    // "Verbindungen", "Nagelplatten", "Stahl in Verbindungen", "Gipskarton, etc."
    double gamma_m_material[10];
    int32_t na4;                 // "Tabelle NA.4 anwenden" (modification factors)
    int32_t na15;                // "Tabelle NA.15 anwenden" (profiled nails)
    int32_t threaded_rods;       // "Gewindestangen nach NA-DE"
    int32_t ltb;                 // "Biegedrillknicken nach NA-DE"
    int32_t simplified;          // "Vereinfachtes Verfahren nach NA-DE"
    int32_t na1_index_b;         // index (b) of table NA.1 for the modification factors (wind: kmod mean)
    int32_t further_int;         // written and read with further_factor
    double gamma_m_solid;        // "Vollholz"
    double gamma_m_glulam;       // "Brettschichtholz"
    double gamma_m_accidental;
    double further_factor;       // gamma_M of fire design
    // [load-duration class: permanent ... instantaneous][service class 1 ... 3]
    double kmod[5][3];
    double kdef[3];              // by service class
    // Three deflection limits, each as the denominator x of L/x for a beam and
    // for a cantilever.
    double deflection[3][2];
    int32_t kcr_choice;          // 1 = the two values below, 2 = rule of the German annex
    int32_t sls_check3;          // "Gebrauchstauglichkeit: 3. Teilnachweis": w_net,fin from the
                                 // characteristic (1) or quasi-permanent (2) combination
    double kcr_solid;            // "Voll- und Brettschichtholz"
    double kcr_other;            // "Andere"
    int32_t na20;                // "NA.20 anwenden"
    int32_t na21;                // "NA.21 anwenden"
    int32_t na816;               // "NA.8.1.6 anwenden"
    int32_t na86;                // "NA.8.6 (NA.7) anwenden"
    double kshape_coefficient;   // kshape = min(1 + x h/b, bound)
    double kshape_bound;
    double ltb_factor_glulam;
    double gamma_m_clt;          // "Brettsperrholz"
};

// The fields of the timber checks under the names those checks use.
inline double NAD_EC5_Gamma_M_Fire(const NAD_EC5* b) { return b->further_factor; }
inline int NAD_EC5_Wind_Kmod_Mean(const NAD_EC5* b) { return b->na1_index_b; }
inline int NAD_EC5_Net_Deflection_Characteristic(const NAD_EC5* b) { return b->sls_check3 == 1; }

struct NAD_EC6 {
    int32_t mode_flag;
    // Persistent and transient, accidental, earthquake, serviceability.
    double gamma_m[4];
};

struct NAD_EC9 {
    int32_t mode_flag;
    int32_t version;             // layout version, 5
    double gamma_m0;
    double gamma_m1;
    double gamma_m2;
    double gamma_mp;             // pinned joints ("Bolzenverbindungen")
    double gamma_mw;             // welded joints
    double gamma_ms_ser;         // sliding resistance, serviceability
    double gamma_ms_ult;         // sliding resistance, ultimate limit state
    double gamma_ma;             // adhesive joints
    double gamma_mp_ser;         // pins in serviceability
    double c;                    // constant C of the interaction equation
};

// Defaults (mode flag 0); nothing for a null block.
void Init_NAD_EC5(NAD_EC5* block);
void Init_NAD_EC6(NAD_EC6* block);
void Init_NAD_EC9(NAD_EC9* block);
// Values of the German national annex (mode flag 1).
void Init_NAD_EC6_NA_DE(NAD_EC6* block);
void Init_NAD_EC9_NA_DE(NAD_EC9* block);

// The section rows; 1 when written, 0 for null arguments or a stream error.
int Write_NAD_EC5(FILE* f, const NAD_EC5* block);
int Write_NAD_EC6(FILE* f, const NAD_EC6* block);
int Write_NAD_EC9(FILE* f, const NAD_EC9* block);

// Readers by the version the section carries; values an older version lacks
// keep their defaults, an unreadable value ends the reading and keeps what
// was read. Read_NAD_EC5: layout 1 the "#EC5" section, layout 0 the part of
// the older annex list behind " EC5 Parameter" (before the next "#NAD").
// 1 when the section was found, 0 otherwise (EC5 layout 0 then leaves the
// block and the stream as they were).
int Read_NAD_EC5(FILE* f, NAD_EC5* block, int layout);
int Read_NAD_EC6(FILE* f, NAD_EC6* block);
int Read_NAD_EC9(FILE* f, NAD_EC9* block);

// 1 when the blocks differ, compared exactly (no tolerance); the version, the
// further integer and the further factor are left out, and blocks of version
// 9 or less count as equal.
int Compare_NAD_EC5(const NAD_EC5* a, const NAD_EC5* b);
// 1 when both exist and mode flag and every real agree within 1e-4.
int Equal_NAD_EC6(const NAD_EC6* a, const NAD_EC6* b);
int Equal_NAD_EC9(const NAD_EC9* a, const NAD_EC9* b);
// EC5 and EC9: every field but the version; EC6: the whole block. Nothing
// when either is null.
void Copy_NAD_EC5(NAD_EC5* destination, const NAD_EC5* source);
void Copy_NAD_EC6(NAD_EC6* destination, const NAD_EC6* source);
void Copy_NAD_EC9(NAD_EC9* destination, const NAD_EC9* source);
