// Services of the reinforced-concrete design of plane elements that the
// design run's reinforced-concrete check handlers call. The design lies
// above the design run, so the main program fills this table; an empty slot
// means that the service is not there: no design, no base reinforcement, no
// element thickness, no report lines.
#pragma once

#include <cstdint>

#include "design/checktype.h"

struct NachweisNodeData;

// Report lines of the design in the detail texts of a point.
// Section input of a member point's element (frame "Querschnittsbeschreibung").
typedef int (*Rc_Print_Querschnitt)(int32_t point);
// Check parameters in force at a point (frame of a check): the point, the
// check data, and the check and two words of the frame, which the design
// does not read.
typedef int (*Rc_Print_Parameter)(int32_t point, Nachweisdaten* data, Nachweis* check, int32_t word1,
                                  int32_t word2);
// Summary of one designed result of a check into the current detail stream:
// the point, the section object, the provenance grid of the check values
// (table object), two words the design does not read, the point's status
// word, the count of load-case values + 1 and the minimum and maximum
// load-case rows (not read), the stride s (count of check values + 1), the
// minimum and maximum check-value rows (value k at k * s) and the switch of
// the factorisation table.
typedef int (*Rc_Print_Bewehrung)(int32_t point, const void* section, const ExtrInfoGrid* table, int32_t word1,
                                  int32_t word2, int32_t status, int32_t n_lf1, const double* min_lf,
                                  const double* max_lf, int32_t stride, const double* min_row, const double* row,
                                  int32_t table_switch);
// The same summary from the point's 16 summary values of the batch (layers
// 0 to 3, ratio 4, shear 5, compression 6 to 9, direction 11) into the detail
// file: the point, its status word, the row and the provenance (table object).
typedef int (*Rc_Print_Bewehrung_Liste)(int32_t point, int32_t status, const double* row, const void* table);

// Receives a warning about a member's design data: its number and a German
// text (without a full stop) that names the field and its value.
typedef void (*Rc_Member_Warning)(int32_t number, const char* text, void* user);

// A reinforced-concrete check of the job that designs a member: its type and
// its whole numbers w0 to w6.
struct RcMemberCheck {
    int32_t code;
    const int32_t* options;
    int32_t n_options;
};

struct RcDesignServices {
    // Designs one point for every entry of the design result list and writes
    // the design values into the entries' check rows.
    int (*calc_stbmrt_nachweis)(Nachweisdaten* data, int32_t point, NachweisNodeData* list);
    // 0 when the point is no plane element. Otherwise out[0] is the thickness
    // in m and request 2 to 6 add one value each: the base reinforcements
    // a_s01o, a_s02o, a_s01u, a_s02u (request 5 fills out[0..4]) and a_sq0.
    int (*get_element_grundbewehrung)(int32_t point, double* out, int32_t request);
    // The combine steps of the reinforced-concrete descriptors.
    Check_Combine_Row init_extrem_result;
    Check_Combine_Point calc_bewehrungsgrad;
    // The report lines (see the typedefs above).
    Rc_Print_Querschnitt print_nachweis_querschnitt;
    Rc_Print_Parameter print_nachweis_parameter;
    Rc_Print_Bewehrung print_result_bewehrung;
    Rc_Print_Bewehrung_Liste print_result_bewehrung_liste;
    // Numbered check message of a station (member number, abscissa, second
    // value 0, point code, check number, item name and number); non-zero when
    // it wrote one.
    int (*write_nachweis_message)(int32_t member, double s, double second, int32_t code, int32_t check,
                                  const char* name, int32_t item);
    // Design data of a member (section words and values of its point
    // record) against a check code and the check's whole numbers w0 to w6
    // before the design, among the reinforced-concrete checks of the job
    // that design the member (others, n_others; the check itself may be one
    // of them): 1 when they serve it, else 0 with the field that does not in
    // why; warnings (a switch of the check that is 0, an implausible value)
    // go to warn.
    int (*check_member_data)(int32_t code, const int32_t* options, int32_t n_options, const RcMemberCheck* others,
                             int n_others, const int32_t* words, const float* values, Rc_Member_Warning warn,
                             void* user, char* why, int size);
};

RcDesignServices& Rc_Design_Services();
// Empties every slot.
void Reset_Rc_Design_Services();
