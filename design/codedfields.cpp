// The domain table of the job file (see codedfields.h).
#include "design/codedfields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr CodedPositions kNone = {0, 0, 0};
constexpr double kOpen = CODED_OPEN;

// Check kinds of the reinforced-concrete checks (bit k: kind k).
constexpr int kDesign = 1 << 1;
constexpr int kCrack = 1 << 2;
constexpr int kFatigue = 1 << 3;
constexpr int kStress = 1 << 4;
constexpr int kWater = 1 << 5;
constexpr int kEchoed = CODED_READ_BY_NONE;  // read by no check, echoed only

// The rows.  A member-block field names its positions per norm family; the
// other fields are found by their key.
const CodedField kFields[] = {
    // ---- Analysis part ------------------------------------------------------------
    {"syst.division", "Art der Teilungszeile", CODED_ANALYSIS, true, {{0, 3}}, 1, kNone, 0, CODED_DOC_INLINE,
     "**Division lines** `kind n a b c`, the kind"},

    // ---- Actions (EINWIRK) --------------------------------------------------------
    {"action.kind", "Art", CODED_DESIGN, true, {{1, 5}, {99, 99}, {100, 100}}, 3, kNone, 0, CODED_DOC_INLINE,
     "the kind of the action"},
    {"action.code", "Kategorie", CODED_DESIGN, true, {{1, 11}}, 1, kNone, 0, CODED_DOC_INLINE,
     "the category of a variable action"},

    // ---- Object lines of a check (#NACHWEISE): a member is -1 or 0 ---------------
    {"check.object_kind", "Objektart", CODED_DESIGN, true, {{-1, 0}}, 1, kNone, 0, CODED_DOC_INLINE,
     "member number and its object kind"},

    // ---- Check data (#NACHWEISE): the whole numbers w0 to w6 by check kind ------
    {"check.k1.w0", "w0 (Querkraftbemessung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 1 (31, 41) |", 2},
    {"check.k1.w1", "w1 (Mindestbewehrung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 1 (31, 41) |", 3},
    {"check.k1.w2", "w2 (Hebelarm)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 1 (31, 41) |", 4},
    {"check.k1.w3", "w3 (Mindestwert von v_Rd,ct)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 1 (31, 41) |", 5},
    {"check.k1.w4", "w4 (Ausgabe der DIN 1045-1)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 1 (31, 41) |", 6},
    {"check.k2.w0", "w0 (Rissverfahren)", CODED_DESIGN, true, {{0, 4}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 2 (32, 42) |", 2},
    {"check.k2.w1", "w1 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of kind 2 (32, 42) |", 3},
    {"check.k2.w2", "w2 (Mindestbewehrung für Zwang)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 2 (32, 42) |", 4},
    {"check.k2.w3", "w3 (Rissbreite unter den Lasten)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 2 (32, 42) |", 5},
    {"check.k2.w4", "w4 (Spannungs-Dehnungs-Linie)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 2 (32, 42) |", 6},
    {"check.k2.w5", "w5 (Ausgabe der DIN 1045-1)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 2 (32, 42) |", 7},
    {"check.k3.w0", "w0 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of kind 3 (33, 43) |", 2},
    {"check.k3.w1", "w1 (Ermüdung der Bewehrung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 3 (33, 43) |", 3},
    {"check.k3.w2", "w2 (Ermüdung des Betons)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 3 (33, 43) |", 4},
    {"check.k3.w3", "w3 (Spannungs-Dehnungs-Linie)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 3 (33, 43) |", 5},
    {"check.k3.w4", "w4 (Ausgabe der DIN 1045-1)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 3 (33, 43) |", 6},
    {"check.k4.w0", "w0 (Nachweis der Betonspannung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 4 (34, 44) |", 2},
    {"check.k4.w1", "w1 (Nachweis der Stahlspannung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 4 (34, 44) |", 3},
    {"check.k4.w2", "w2 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of kind 4 (34, 44) |", 4},
    {"check.k4.w3", "w3 (Spannungs-Dehnungs-Linie)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 4 (34, 44) |", 5},
    {"check.k5.w0", "w0 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of kind 5 (35, 45) |", 2},
    {"check.k5.w1", "w1 (Spannungs-Dehnungs-Linie)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 5 (35, 45) |", 3},
    {"check.k5.w2", "w2 (durchgehender Riss)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of kind 5 (35, 45) |", 4},
    {"check.old.w0", "w0 (Querkraftbemessung)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of old DIN 1045 (1) |", 2},
    {"check.old.w1", "w1 (Bezug des Nachweises der schiefen Hauptdruckspannung)", CODED_DESIGN, true, {{0, 1}}, 1,
     kNone, 0, CODED_DOC_CELL, "| values of old DIN 1045 (1) |", 3},
    // Old DIN 1045: the lever arm of type 1's shear design (w3, read with w0);
    // the crack check (type 2) reads the method and the bending design before
    // it, the fatigue check (type 3) the bending design before it.
    {"check.old.w3", "w3 (Bezugshöhe der Druckzone in der Schubbemessung)", CODED_DESIGN, true, {{0, 1}}, 1,
     kNone, 0, CODED_DOC_CELL, "| values of old DIN 1045 (1) |", 5},
    {"check.old2.w0", "w0 (Rissverfahren)", CODED_DESIGN, true, {{0, 4}}, 1, kNone, 0, CODED_DOC_CELL,
     "| values of old DIN 1045 (2) |", 2},
    {"check.old2.w1", "w1 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of old DIN 1045 (2) |", 3},
    {"check.old3.w0", "w0 (Biegebemessung vor dem Nachweis)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_CELL, "| values of old DIN 1045 (3) |", 2},
    {"check.k211.w0", "w0 (Teilsicherheitsbeiwert gamma_M0 oder gamma_M1)", CODED_DESIGN, true, {{0, 1}}, 1, kNone,
     0, CODED_DOC_CELL, "| values of type 211 |", 2},

    // ---- Load-collective groups and their generation rule ------------------------
    {"group.type", "Gruppentyp", CODED_DESIGN, true, {{0, 0}, {100, 100}}, 2, kNone, 0, CODED_DOC_INLINE,
     "group number, a whole number not used, group type"},
    {"rule.lines", "Anzahl der Regelzeilen nr", CODED_DESIGN, true, {{0, kOpen}}, 1, kNone, 0, CODED_DOC_INLINE,
     "the number nr of rule lines"},
    {"rule.w3", "Schalter w3 (die führende Einwirkung wirkt ungünstig)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_INLINE, "| w3"},
    {"rule.w4", "Schalter w4 (auch die Kombinationen mit psi_acc)", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_INLINE, "| w4"},
    {"rule.action_setting", "Einstellung der Einwirkung", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_INLINE, "`1 number setting 0` | action: setting"},
    {"rule.case_setting", "Einstellung des Lastfalls", CODED_DESIGN, true, {{1, 3}}, 1, kNone, 0, CODED_DOC_INLINE,
     "`2 number setting grouping` | load case: setting"},
    {"rule.grouping", "Gruppierung", CODED_DESIGN, true, {{0, 9}}, 1, kNone, 0, CODED_DOC_INLINE,
     "; grouping"},
    {"rule.imperfection_setting", "Einstellung der Imperfektion", CODED_DESIGN, true, {{1, 3}}, 1, kNone, 0,
     CODED_DOC_INLINE, "`3 number setting grouping` | imperfection: setting"},
    {"rule.definition", "Faktordefinition d", CODED_DESIGN, true, {{1, 2}}, 1, kNone, 0, CODED_DOC_INLINE,
     "d the factor definition"},
    {"rule.situation", "Bemessungssituation e (bei d = 1)", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0,
     CODED_DOC_INLINE, "e with d = 1 the design situation whose factors are taken"},
    {"rule.rows", "Zeilen der Lastfälle e (bei d = 2)", CODED_DESIGN, true, {{1, 2}}, 1, kNone, 0, CODED_DOC_INLINE,
     "with d = 2 the rows the load cases take"},
    {"rule.row_defined", "Schalter der eigenen Faktoren", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0,
     CODED_DOC_INLINE, "; defined"},

    // ---- Detail points (2DETAILPOINTS, 4DETAILPOINTS) -----------------------------
    {"detail.switch", "Schalter", CODED_DESIGN, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_INLINE,
     "every switch but 14"},
    {"detail.switch14", "Schalter 14", CODED_DESIGN, true, {{0, 2}}, 1, kNone, 0, CODED_DOC_INLINE, "switch 14"},

    // ---- Member block of a steel shell section (design kind 1) -------------------
    {"steel.switch", "Schalter", CODED_MEMBER, true, {{0, 1}}, 1, kNone, 0, CODED_DOC_INLINE,
     "the switches of positions 2 to 4 and 7"},

    // ---- Member block of a reinforced-concrete shell section (design kind 2) -----
    {"rc.arrangement", "Bewehrungsanordnung", CODED_MEMBER, true, {{0, 2}}, 1, {1, 1, 1}, 0, CODED_DOC_CELL,
     "| 1 | reinforcement arrangement"},
    {"rc.design_switch", "Bemessungsschalter", CODED_MEMBER, true, {{0, 1}}, 1, {2, 2, 2}, 0, CODED_DOC_CELL,
     "| 2 | design switch of the member"},
    {"rc.concrete", "Betonklasse", CODED_MEMBER, true, {{6, 20}, {22, 32}, {34, kOpen}}, 3, {18, 37, 0}, 0,
     CODED_DOC_CELL, "| concrete choice (below"},
    {"rc.concrete_bridge", "Betonklasse", CODED_MEMBER, true, {{6, 20}, {22, kOpen}}, 2, {18, 37, 0}, 0,
     CODED_DOC_INLINE, "DIN-Fachbericht 102 and EN 1992-2 read the concrete codes"},
    {"rc.steel", "Betonstahl", CODED_MEMBER, true, {{2, 13}}, 1, {19, 38, 0}, 0, CODED_DOC_CELL,
     "| steel of the bending reinforcement (below"},
    // Old DIN 1045: the options of the member read at their own places.
    {"rc.old_shear_steel", "Stahl der Schubbewehrung", CODED_MEMBER, true, {{0, 2}}, 1, {0, 0, 6}, 0,
     CODED_DOC_CELL, "| 6 | old DIN 1045: steel of the shear reinforcement"},
    {"rc.old_staggered", "gestaffelte Feldbewehrung", CODED_MEMBER, true, {{0, 1}}, 1, {0, 0, 8}, 0, CODED_DOC_CELL,
     "| 8 | old DIN 1045: staggered field reinforcement"},
    {"rc.old_coverage", "Schubdeckung", CODED_MEMBER, true, {{0, 2}}, 1, {0, 0, 9}, 0, CODED_DOC_CELL,
     "| 9 | old DIN 1045: shear coverage"},
    // The shear range limit k: 0, the default of a block, is taken as 1.
    {"rc.old_range_limit", "Grenze der Schubbereiche", CODED_MEMBER, true, {{0, 3}}, 1, {0, 0, 10}, 0,
     CODED_DOC_CELL, "| 10 | old DIN 1045: shear range limit"},
    {"rc.old_precast", "Fertigteil mit Ortbetonergänzung", CODED_MEMBER, true, {{0, 1}}, 1, {0, 0, 12}, 0,
     CODED_DOC_CELL, "| 12 | old DIN 1045: precast element"},
    {"rc.old_compression", "Druckglied", CODED_MEMBER, true, {{0, 0}, {2, 2}}, 2, {0, 0, 28}, 0, CODED_DOC_CELL,
     "| 28 | old DIN 1045: 2 = compression member"},
    {"rc.shear_allowed", "Schalter der Querkraftbemessung", CODED_MEMBER, true, {{0, 1}}, 1, {21, 40, 7}, 0,
     CODED_DOC_CELL, "| shear design allowed", 0, nullptr, false, kDesign},
    {"rc.crack_allowed", "Schalter des Rissnachweises", CODED_MEMBER, true, {{0, 1}}, 1, {22, 41, 13}, 0,
     CODED_DOC_CELL, "| crack check allowed", 0, nullptr, false, kCrack},
    {"rc.fatigue_allowed", "Schalter des Ermüdungsnachweises", CODED_MEMBER, true, {{0, 1}}, 1, {23, 42, 14}, 0,
     CODED_DOC_CELL, "| fatigue check allowed", 0, nullptr, false, kFatigue},
    {"rc.stress_allowed", "Schalter des Spannungsnachweises", CODED_MEMBER, true, {{0, 1}}, 1, {24, 43, 0}, 0,
     CODED_DOC_CELL, "| stress check allowed", 0, nullptr, false, kStress},
    {"rc.restraint", "Zwang der Mindestbewehrung", CODED_MEMBER, true, {{1, 3}, {11, 13}}, 2, {25, 44, 17}, kCrack,
     CODED_DOC_CELL, "| restraint for the minimum crack reinforcement"},
    {"rc.width_class", "Anforderungsklasse der Rissbreite", CODED_MEMBER, true, {{-1, 5}}, 1, {0, 0, 15}, 0,
     CODED_DOC_CELL, "| crack-width requirement"},
    {"rc.bond", "Verbund", CODED_MEMBER, true, {{0, 1}}, 1, {27, 45, 16}, 0, CODED_DOC_CELL, "| bond of the bars", 0,
     nullptr, false, kCrack},
    {"rc.minimum", "Mindestbewehrung der Biegebemessung", CODED_MEMBER, true, {{-1, 3}}, 1, {29, 47, 0}, 0,
     CODED_DOC_CELL, "| minimum reinforcement of the bending design", 0, nullptr, false, kDesign},
    {"rc.minimum_shear", "Mindestquerkraftbewehrung", CODED_MEMBER, true, {{0, 1}}, 1, {31, 48, 0}, 0,
     CODED_DOC_CELL, "| minimum shear reinforcement", 0, nullptr, false, kDesign},
    {"rc.minimum_direction", "Richtung der Mindestbewehrung", CODED_MEMBER, true, {{0, 2}}, 1, {33, 50, 0}, 0,
     CODED_DOC_CELL, "| direction of the minimum reinforcement", 0, nullptr, false, kDesign},
    {"rc.raise", "Erhöhung der Längsbewehrung", CODED_MEMBER, true, {{0, 1}}, 1, {34, 51, 0}, 0, CODED_DOC_CELL,
     "| raise the longitudinal reinforcement", 0, nullptr, false, kDesign},
    {"rc.joint", "Nachweis der Arbeitsfuge", CODED_MEMBER, true, {{0, 1}}, 1, {35, 52, 0}, 0, CODED_DOC_CELL,
     "| check of a concreting joint", 0, nullptr, false, kDesign},
    {"rc.joint_surface", "Oberfläche der Fuge", CODED_MEMBER, true, {{0, 3}}, 1, {36, 53, 0}, 0, CODED_DOC_CELL,
     "| surface of the joint", 0, nullptr, false, kDesign},
    // The fatigue check of the links designs them as the shear design does:
    // it reads the simplified strut angle and the links' angle too.
    {"rc.strut_simplified", "vereinfachte Annahme des Druckstrebenwinkels", CODED_MEMBER, true, {{0, 1}}, 1,
     {54, 55, 0}, 0, CODED_DOC_CELL, "| simplified assumption of the strut angle", 0, nullptr, false,
     kDesign | kFatigue},
    {"rc.joint_tension", "Fuge unter Zug", CODED_MEMBER, true, {{0, 1}}, 1, {56, 57, 0}, 0, CODED_DOC_CELL,
     "| joint in tension", 0, nullptr, false, kDesign},
    {"rc.short_term", "Kurzzeitbelastung", CODED_MEMBER, true, {{0, 1}}, 1, {58, 59, 0}, 0, CODED_DOC_CELL,
     "| short-term loading", 0, nullptr, false, kCrack},
    {"rc.creep_given", "Kriechen und Schwinden gegeben", CODED_MEMBER, true, {{0, 1}}, 1, {71, 72, 0}, 0,
     CODED_DOC_CELL, "| creep and shrinkage given", 0, nullptr, false, kEchoed},
    {"rc.water_allowed", "Schalter des Dichtigkeitsnachweises", CODED_MEMBER, true, {{0, 1}}, 1, {75, 74, 0}, 0,
     CODED_DOC_CELL, "| water-tightness check allowed", 0, nullptr, false, kWater},
    {"rc.slow_hardening", "langsam erhärtender Beton", CODED_MEMBER, true, {{0, 1}}, 1, {76, 77, 0}, 0,
     CODED_DOC_CELL, "| slowly hardening concrete", 0, nullptr, false, kCrack},
    // Reals of the block.
    {"rc.k_zt", "Betonalterfaktor k_z,t", CODED_MEMBER, false, {{0, 1}}, 1, {42, 71, 41}, kCrack, CODED_DOC_INLINE,
     "crack check: concrete-age factor k_z,t"},
    {"rc.k_zt0", "Betonalterfaktor k_z,t0", CODED_MEMBER, false, {{0, 1}}, 1, {76, 77, 0}, kCrack, CODED_DOC_INLINE,
     "crack check: k_z,t0"},
    {"rc.x_d", "Grenze der Druckzonenhöhe x/d", CODED_MEMBER, false, {{0, 1}}, 1, {0, 86, 0}, 0, CODED_DOC_CELL,
     "| 86 | EN 1992: limit of the compression-zone depth x/d"},
    {"rc.fatigue_range", "Spannungsschwingbreite Delta sigma_Rsk in MN/m²", CODED_MEMBER, false, {{35, 195}}, 1,
     {19, 50, 17}, kFatigue, CODED_DOC_INLINE, "the characteristic stress range of the reinforcement"},
    {"rc.bar_1o", "Grenzdurchmesser d_s1o in mm", CODED_MEMBER, false, {{4, 50}}, 1, {23, 54, 12}, kCrack,
     CODED_DOC_INLINE, "limit bar diameters d_s of layers 1o, 2o, 1u, 2u"},
    {"rc.bar_2o", "Grenzdurchmesser d_s2o in mm", CODED_MEMBER, false, {{4, 50}}, 1, {24, 55, 13}, kCrack,
     CODED_DOC_INLINE, "limit bar diameters d_s of layers 1o, 2o, 1u, 2u"},
    {"rc.bar_1u", "Grenzdurchmesser d_s1u in mm", CODED_MEMBER, false, {{4, 50}}, 1, {25, 56, 14}, kCrack,
     CODED_DOC_INLINE, "limit bar diameters d_s of layers 1o, 2o, 1u, 2u"},
    {"rc.bar_2u", "Grenzdurchmesser d_s2u in mm", CODED_MEMBER, false, {{4, 50}}, 1, {26, 57, 15}, kCrack,
     CODED_DOC_INLINE, "limit bar diameters d_s of layers 1o, 2o, 1u, 2u"},
    // The crack widths w_k of the u and o faces in mm: the crack check
    // warns a width outside 0.01 to 1.0 mm and refuses a missing w_ku
    // (its own rule); the rows give their places.
    {"rc.w_ku", "Rissbreite w_ku in mm", CODED_MEMBER, false, {{0.01, 1}}, 1, {22, 53, 16}, kCrack, CODED_DOC_INLINE,
     "crack width w_k of the `u` faces", 0, nullptr, true},
    {"rc.w_ko", "Rissbreite w_ko in mm", CODED_MEMBER, false, {{0, 0}, {0.01, 1}}, 2, {79, 80, 0}, kCrack,
     CODED_DOC_INLINE, "crack width w_k of the `o` faces", 0, nullptr, true},
    {"rc.transverse", "Querbewehrung als Anteil der Hauptbewehrung", CODED_MEMBER, false, {{0, 1}}, 1, {45, 73, 44},
     kDesign, CODED_DOC_INLINE, "transverse reinforcement as a ratio of the main reinforcement"},
    // The least depth of the compression zone: 0 takes the default of the
    // check's norm family and annex (the member check puts it before the
    // note); a depth below 10 mm is mostly one typed in cm (5 for 50 mm) or
    // in m.
    {"rc.x_min", "Mindesthöhe der Druckzone x_min in mm", CODED_MEMBER, false, {{0, 0}, {10, kOpen}}, 2, {106, 110, 0},
     kWater, CODED_DOC_INLINE, "water-tightness: least depth of the compression zone x_min", 0,
     "5 cm oder 0.05 m sind 50 mm"},
    {"rc.alpha", "Betonfaktor alpha", CODED_MEMBER, false, {{0, 1}}, 1, {28, 0, 0}, 0, CODED_DOC_INLINE,
     "concrete factor"},
    // The other reals with a unit: each range holds every value of a real
    // structure and no value typed in the next unit (mm/cm/m,
    // MN/m²/kN/cm²/GPa, degrees/radians, per mille/1); 0 is "not given" (the
    // default, or a value refused where the check needs it).
    // The largest reinforcement ratio in per cent (0: the norm's 8 or 9):
    // 0.08 would be a ratio typed as a fraction.
    {"rc.max_ratio", "größter Bewehrungsgrad in Prozent", CODED_MEMBER, false, {{0, 0}, {0.2, 20}}, 2, {46, 46, 46}, 0,
     CODED_DOC_CELL, "| 46 | largest (computational) reinforcement ratio", 0, "0.08 als Anteil sind 8 Prozent"},
    // The base reinforcement of the four layers and of the links, present
    // anyway (every check; the design adds to it).
    {"rc.base_1o", "Grundbewehrung a_s01o in cm²/m", CODED_MEMBER, false, {{0, 10000}}, 1, {6, 6, 6}, 0,
     CODED_DOC_CELL, "| 6, 7, 8, 9 | base reinforcement"},
    {"rc.base_2o", "Grundbewehrung a_s02o in cm²/m", CODED_MEMBER, false, {{0, 10000}}, 1, {7, 7, 7}, 0,
     CODED_DOC_CELL, "| 6, 7, 8, 9 | base reinforcement"},
    {"rc.base_1u", "Grundbewehrung a_s01u in cm²/m", CODED_MEMBER, false, {{0, 10000}}, 1, {8, 8, 8}, 0,
     CODED_DOC_CELL, "| 6, 7, 8, 9 | base reinforcement"},
    {"rc.base_2u", "Grundbewehrung a_s02u in cm²/m", CODED_MEMBER, false, {{0, 10000}}, 1, {9, 9, 9}, 0,
     CODED_DOC_CELL, "| 6, 7, 8, 9 | base reinforcement"},
    {"rc.base_shear", "Grundbewehrung a_sq0 in cm²/m²", CODED_MEMBER, false, {{0, 10000}}, 1, {78, 78, 78}, 0,
     CODED_DOC_CELL, "| 78 | base shear reinforcement"},
    // The cover c_v,D of the shear lever arm (0 takes 3 cm): a cover holds
    // at least 1 cm of concrete; 0.03 is 3 cm typed in m.
    {"rc.cover_vd", "Betondeckung c_v,D des Hebelarms der Querkraft in cm", CODED_MEMBER, false, {{0, 0}, {1, 100}}, 2,
     {99, 98, 0}, 0, CODED_DOC_INLINE, "the cover c_v,D in cm", 0, "0.03 m sind 3 cm", false, kDesign | kFatigue},
    // The strut angle: cot theta from 3.0 (18.4 degrees) to 0.58 (60
    // degrees); radians (0.7) and angles beyond 60 degrees are no strut.
    {"rc.theta", "Druckstrebenwinkel theta in Grad", CODED_MEMBER, false, {{0, 0}, {18.4, 60}}, 2, {43, 72, 0},
     kDesign | kFatigue, CODED_DOC_INLINE, "strut angle of the shear design", 0, "0.7 rad sind 40 Grad"},
    {"rc.alpha_shear", "Neigung alpha der Schubbewehrung in Grad", CODED_MEMBER, false, {{0, 0}, {45, 90}}, 2,
     {48, 75, 0}, kDesign, CODED_DOC_INLINE, "angle of the shear reinforcement", 0, nullptr, false,
     kDesign | kFatigue},
    {"rc.fatigue_range_v", "Spannungsschwingbreite Delta sigma_Rsk,V der Bügel in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {35, 195}}, 2, {100, 101, 0}, kFatigue, CODED_DOC_INLINE, "the links' stress range"},
    // The concrete's age at first loading for the fatigue of the concrete
    // (0 takes 28 days): a fatigue loading may start on a structure at the
    // end of a service life of 100 years (36,525 days).
    {"rc.loading_age", "Zeitpunkt der Erstbelastung t_0 in Tagen", CODED_MEMBER, true, {{0, 36525}}, 1, {32, 49, 0},
     kFatigue, CODED_DOC_CELL, "| age at first loading t_0 for the concrete fatigue"},
    // Creep and shrinkage: phi(inf, t_0) and the shrinkage strain, a
    // shortening in per mille. phi reaches some 16.6 at the ends of the
    // creep model (EN 1992-1-1 Annex B, DIN 1045-1: RH 40 %, h_0 50 mm,
    // C12/15, loaded at half a day; times 1.25 for the non-linear creep at
    // 0.6 f_ck and 1.3 for a lightweight concrete up to LC16/18); the
    // least shrinkage is C12/15 under water, eps_cd,0 = 0 and eps_ca =
    // 2.5 (12 - 10) 1e-6 = 0.005 per mille (EN 1992-1-1 Table 3.2, (3.12)),
    // the most some 1.4 per mille (RH 40 %, cement class R, lightweight
    // 1.5 times).
    {"rc.phi", "Kriechzahl phi", CODED_MEMBER, false, {{0, 20}}, 1, {102, 104, 0}, 0, CODED_DOC_INLINE,
     "creep coefficient", 0, nullptr, false, kEchoed},
    {"rc.eps_cs", "Schwinddehnung eps_cs in Promille", CODED_MEMBER, false, {{-2, -0.005}, {0, 0}}, 2, {103, 105, 0}, 0,
     CODED_DOC_INLINE, "shrinkage strain", 0, "Schwinden verkürzt: negativ; -0.0004 sind -0.4 Promille", false,
     kEchoed},
    // Materials of the user's values, read with such a material only. The
    // density of a concrete of the user's values: lightweight from 800
    // kg/m³, normal from 2200, heavy up to 6000.
    {"rc.density", "Rohdichte in kg/m³", CODED_MEMBER, false, {{0, 0}, {800, 6000}}, 2, {18, 49, 0}, 0,
     CODED_DOC_INLINE, "density of a concrete of the user's values", 0, "2.4 t/m³ sind 2400 kg/m³"},
    // The density of a lightweight class at the same place: a lightweight
    // concrete has an oven-dry density of 800 to 2000 kg/m³ (EN 206, DIN
    // 1045-1), at most 2200 (EN 1992-1-1 11.1.1); a class at a normal
    // density would take the lightweight rules with E_cm (rho/2200)² above
    // that of a normal concrete.
    {"rc.density_light", "Rohdichte des Leichtbetons in kg/m³", CODED_MEMBER, false, {{800, 2200}}, 1, {18, 49, 0}, 0,
     CODED_DOC_INLINE, "density of a lightweight class", 0, "Leichtbeton: 800 bis 2200 kg/m³; 1.8 t/m³ sind 1800 kg/m³"},
    {"rc.f_ck", "Festigkeit f_ck des Betons mit eigenen Werten in MN/m²", CODED_MEMBER, false, {{0, 0}, {5, 200}}, 2,
     {27, 58, 0}, 0, CODED_DOC_INLINE, "user concrete: strength f_ck"},
    {"rc.eps_c2", "Stauchung eps_c2 des Betons mit eigenen Werten in Promille", CODED_MEMBER, false,
     {{-10, -1}, {0, 0}}, 2, {29, 60, 0}, 0, CODED_DOC_INLINE, "user concrete: strain at the peak stress"},
    {"rc.eps_cu2", "Bruchstauchung eps_cu2 des Betons mit eigenen Werten in Promille", CODED_MEMBER, false,
     {{-10, -1}, {0, 0}}, 2, {30, 61, 0}, 0, CODED_DOC_INLINE, "user concrete: ultimate strain"},
    {"rc.n", "Exponent n des Betons mit eigenen Werten", CODED_MEMBER, false, {{0, 0}, {1, 5}}, 2, {31, 62, 0}, 0,
     CODED_DOC_INLINE, "user concrete: exponent of the parabola"},
    // E_c of a normal concrete (density 2200 kg/m³ or more): E_cm from
    // 21,800 (DIN 1045-1 C12/15) to 45,200 (DIN 1045-1 C100/115), 30 %
    // less with sandstone and 20 % more with basalt; of a lightweight one
    // E_cm (rho/2200)² under each norm's own E_cm: at 800 kg/m³ for
    // LC12/13 some 2,883 under DIN 1045-1 (21,800 of Table 9) and 3,582
    // under EN 1992-1-1 (22 (20/10)^0.3 GPa); up to LC80/88 at 2200 kg/m³,
    // 42,240.
    {"rc.e_c", "Elastizitätsmodul E_c des Betons mit eigenen Werten in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {15000, 60000}}, 2, {47, 74, 0}, 0, CODED_DOC_INLINE, "user concrete: modulus E_c", 0,
     "33 GPa sind 33000 MN/m²"},
    {"rc.e_c_light", "Elastizitätsmodul E_c des Leichtbetons mit eigenen Werten in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {2800, 45000}}, 2, {47, 74, 0}, 0, CODED_DOC_INLINE, "lightweight user concrete: modulus E_c"},
    {"rc.f_ctm", "Zugfestigkeit f_ctm des Betons mit eigenen Werten in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {0.5, 10}}, 2, {107, 108, 0}, 0, CODED_DOC_INLINE, "user concrete: tensile strength f_ctm"},
    {"rc.f_yk", "Streckgrenze f_yk des Stahls mit eigenen Werten in MN/m²", CODED_MEMBER, false, {{0, 0}, {100, 2000}},
     2, {32, 63, 0}, 0, CODED_DOC_INLINE, "user steel: yield strength f_yk"},
    {"rc.f_tk", "Zugfestigkeit f_tk des Stahls mit eigenen Werten in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {100, 2500}}, 2, {33, 64, 0}, 0, CODED_DOC_INLINE, "user steel: tensile strength f_tk"},
    {"rc.eps_su", "Bruchdehnung eps_su des Stahls mit eigenen Werten in Promille", CODED_MEMBER, false,
     {{0, 0}, {2, 200}}, 2, {34, 65, 0}, 0, CODED_DOC_INLINE, "user steel: ultimate strain"},
    {"rc.e_s", "Elastizitätsmodul E_s des Stahls mit eigenen Werten in MN/m²", CODED_MEMBER, false,
     {{0, 0}, {30000, 250000}}, 2, {35, 66, 0}, 0, CODED_DOC_INLINE, "user steel: modulus E_s", 0,
     "200 GPa sind 200000 MN/m²"},
};

constexpr int kCount = int(sizeof kFields / sizeof kFields[0]);

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// The spans joined: a span of one value as the value, of two whole values
// as both, of more as "lo<to>hi", an open span as "lo<above>".
std::string spans_text(const CodedField& f, const char* to, const char* above)
{
    std::string s;
    for (int k = 0; k < f.n_spans; ++k) {
        const CodedSpan& p = f.spans[k];
        if (!s.empty()) s += ", ";
        if (p.hi >= kOpen) s += number(p.lo) + above;
        else if (p.lo == p.hi) s += number(p.lo);
        else if (f.integer && p.hi - p.lo == 1.0) s += number(p.lo) + ", " + number(p.hi);
        else s += number(p.lo) + to + number(p.hi);
    }
    return s;
}

}  // namespace

int Coded_Field_Count() { return kCount; }

const CodedField& Coded_Field_At(int i) { return kFields[i < 0 ? 0 : i >= kCount ? kCount - 1 : i]; }

const CodedField* Find_Coded_Field(const char* id)
{
    for (const CodedField& f : kFields)
        if (id && std::strcmp(f.id, id) == 0) return &f;
    return nullptr;
}

const CodedField& Coded_Field(const char* id)
{
    if (const CodedField* f = Find_Coded_Field(id)) return *f;
    std::fprintf(stderr, "Interner Fehler: Feld %s fehlt in der Wertetabelle.\n", id ? id : "(null)");
    std::abort();
}

bool Coded_Value_Allowed(const CodedField& f, double v)
{
    if (!std::isfinite(v)) return false;
    for (int k = 0; k < f.n_spans; ++k) {
        double lo = f.spans[k].lo, hi = f.spans[k].hi;
        // The member block keeps its reals in single precision: a bound
        // typed as it stands (18.4, -0.01) passes in its rounding.
        if (!f.integer) {
            lo = std::min(lo, double(float(lo)));
            if (hi < kOpen) hi = std::max(hi, double(float(hi)));
        }
        if (v >= lo && v <= hi) return true;
    }
    return false;
}

std::string Coded_Allowed_Text(const CodedField& f) { return spans_text(f, " bis ", " und mehr"); }

std::string Coded_Allowed_Doc(const CodedField& f) { return spans_text(f, "..", " and above"); }

std::string Coded_Outside_Text(const CodedField& f, double v, const char* place)
{
    char value[40];
    std::snprintf(value, sizeof value, f.integer ? "%.10g" : "%.6g", v);
    std::string s = f.name;
    if (place && *place) s += std::string(" (") + place + ")";
    s += std::string(" = ") + value + " liegt nicht in den erlaubten Werten " + Coded_Allowed_Text(f);
    if (f.note && *f.note) s += std::string(" (") + f.note + ")";
    return s;
}

int Coded_Position(const CodedField& f, int family)
{
    switch (family) {
    case 0: return f.at.din;
    case 1: return f.at.en;
    case 2: return f.at.old;
    default: return 0;
    }
}
