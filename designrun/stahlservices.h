// Services of the steel check core that the shell-section stress texts of the
// design run call: the stresses of a shell section, its utilisation, the
// design strengths of a steel grade, the two report lines and the section
// flags of a check. The steel sections lie above the design run, so the main
// program fills this table; an empty slot means that the service is not
// there: a grade then counts as unknown, no stresses are formed and no report
// line is written.
//
// Units: thickness in cm, forces in kN/m and kNm/m, stresses and strengths in
// MN/m², angles in degrees.
#pragma once

#include <cstdint>

struct Nachweisdaten;

// Internal forces of a shell section per unit width.
struct SchalenSchnittgroessen {
    double n_l, n_m, n_lm;   // normal and in-plane shear forces
    double q_l, q_m;         // transverse shear forces
    double m_l, m_m, m_lm;   // bending and twisting moments
};

// Stresses of a shell section. The top face is the one where a positive
// moment gives compression; a position is -1 (top), +1 (bottom), 0 (mid-plane)
// or the relative coordinate through the thickness.
enum : int {
    SP_LL_O = 0, SP_MM_O, SP_LM_O,          // edge stresses, top
    SP_1_O, SP_2_O, SP_12_O, SP_WINKEL_O,   // principal stresses, Mohr radius, angle, top
    SP_LL_U, SP_MM_U, SP_LM_U,              // the same at the bottom
    SP_1_U, SP_2_U, SP_12_U, SP_WINKEL_U,
    SP_XZ, SP_YZ,                           // transverse shear at the mid-plane
    SP_MAX_1,                               // largest principal stress of both faces
    SP_MIN_2,                               // smallest principal stress of both faces
    SP_SCHUB,                               // governing shear stress
    SP_VERGLEICH,                           // governing von Mises stress
    SP_MASSGEBEND,                          // largest absolute principal stress
    SP_LAGE_MAX_1, SP_LAGE_MIN_2, SP_LAGE_SCHUB, SP_LAGE_VERGLEICH, SP_LAGE_MASSGEBEND,
    SP_ANZAHL
};
struct SchalenSpannungen {
    double s[SP_ANZAHL];
};

// Design strengths of a grade: compression, tension, shear, von Mises.
struct StahlBemessungswerte {
    double druck, zug, schub, vergleich;
};

// Ratios of a shell section: compression, tension, shear, von Mises, the
// utilisation U (the largest), the larger of compression and tension and the
// position of the stress that gives U.
struct SchalenAusnutzung {
    double druck, zug, schub, vergleich, u, druck_zug, lage;
};

// Input record of a shell section; the stress evaluation reads the thickness.
struct Schalenquerschnitt {
    int32_t art;
    double dicke;        // cm
    int32_t optionen;
    int32_t guete;
    double gamma;
};

// Section-family flags of a steel or aluminium check: the low word holds the
// norm kind in bits 0-15 (1 EN 1993 steel, 2 EN 1999 aluminium, 0 any other)
// and the three option switches in 0x10000, 0x20000, 0x40000.
struct QuerschnittFlags {
    int32_t low;
    int32_t high;
};

// Grade-number bit of the EN 1993 table.
constexpr int32_t STAHLGUETE_EN1993 = 0x10000;

struct StahlServices {
    // Stresses of the section for the forces; 0 on failure or a missing argument.
    int (*calc_plastische_ausnutzung)(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                                      SchalenSpannungen* out);
    // Ratios for the option half of the check; 0 only for a missing argument.
    int (*calc_elastische_ausnutzung)(const int32_t* options, const StahlBemessungswerte* limits,
                                      const SchalenSpannungen* stresses, SchalenAusnutzung* out);
    // Design strengths of the grade (with STAHLGUETE_EN1993 for the EN
    // table) for the thickness in mm and the partial factor; 0 for a grade
    // the tables do not hold.
    int (*get_stahlguete_bemessungswerte)(int32_t grade, double t_mm, double gamma, StahlBemessungswerte* out);
    // Material line of a design point into the detail text file.
    void (*print_stahl_material)(const QuerschnittFlags* flags, int32_t point);
    // Check description line of a design point into the detail text file.
    void (*print_elastischer_nachweis)(int32_t point, const Nachweisdaten* data);
    // Section-family flags of a check (both words 0 without check data).
    QuerschnittFlags (*get_stahl_querschnitt_flags)(const Nachweisdaten* data);
};

StahlServices& Stahl_Services();
// Empties every slot.
void Reset_Stahl_Services();
