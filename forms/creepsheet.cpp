// Creep and shrinkage calculator sheet. The sheet works on copies of the
// caller's values and writes them back only on a confirmation that passes
// the cross-section check; every change recomputes the results and the
// states of the fields. The label bytes 0xDA, 0xBE, 0xEC, 0xF3, 0x89 are the
// package's symbols phi, epsilon, infinity, less-or-equal and per mille.
#include "forms/creepsheet.h"

#include "material/creep.h"
#include "material/matstate.h"
#include "nad/nadec2.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>

namespace {

// Runs the modal sheet on a CreepSheet record whose members are bound directly to the input
// fields. Creep_Shrinkage_Sheet copies the caller's values in, build creates the elements, and
// refresh then computes the results and sets what can be edited. The event loop calls refresh
// again after each change of an input and ends on a cancel or an accepted confirmation, where only
// the latter writes to the caller's variables. The sheet centre is kept between calls in the
// variables below. build must run before refresh, which needs the element handles.
bool position_set = false;
int centre_x = 0, centre_y = 0;

const int LABEL_FONT = 0x1000;
const int SUBSCRIPT_FONT = 0x1002;
// In days, like t0. It serves as the end age for both creep and shrinkage and as the upper limit
// of the loading age.
const double INFINITE_AGE = 25550.0;

// Codes given to the elements in build and answered by Edit_Prop_Sheet. EV_PHI and EV_EPS have no
// case of their own in the event loop, as a typed result needs no recomputation.
enum Event {
    EV_CLASS = 59, EV_RH = 61, EV_U = 62, EV_T0 = 65, EV_CREEP = 66, EV_SHRINK = 68, EV_PHI = 70,
    EV_EPS = 73, EV_CANCEL = 74, EV_CONFIRM = 75, EV_FACTOR = 81, EV_A = 85, EV_H0 = 89,
    EV_CHOICE1 = 94, EV_CHOICE2 = 95,
};

// One label: position from the sheet's corner, text, font.
struct Label {
    // The sheet's displacement is added when the label is drawn, so these values stay relative to
    // the corner.
    int x, y;
    const char* text;
    int font;
};

// The labels are grouped by the condition that activates them, since refresh redraws each group as
// a whole. The runs of blanks inside texts leave space for the input fields that build places
// there.
const Label CLASS_LABELS[] = {{19, 117, "Zementfestigkeitsklasse", LABEL_FONT}};
const Label RH_LABELS[] = {{19, 142, "relative Luftfeuchte 40% \xF3             %  \xF3 100%", LABEL_FONT}};
const Label UA_LABELS[] = {
    {19, 167, "der Trocknung ausgesetzer", LABEL_FONT},  {35, 183, "Querschnittsumfang", LABEL_FONT},
    {158, 183, "u =                       cm", LABEL_FONT}, {35, 214, "Querschnittsfläche", LABEL_FONT},
    {153, 214, "A  =                       cm²", LABEL_FONT}, {163, 217, "c", SUBSCRIPT_FONT},
};
const Label H0_LABELS[] = {
    {83, 246, "h   = 2  A  / u =                       cm", LABEL_FONT},
    {91, 249, "0", SUBSCRIPT_FONT},
    {124, 242, ".", LABEL_FONT},
    {140, 249, "c", SUBSCRIPT_FONT},
};
const Label CREEP_LABELS[] = {
    {19, 277, "Belastungsbeginn", LABEL_FONT}, {148, 277, "t    =              d", LABEL_FONT},
    {154, 279, "0k", SUBSCRIPT_FONT},          {17, 305, "effektive Kriechzahl", LABEL_FONT},
    {140, 305, "\xDA     =", LABEL_FONT},      {150, 307, "eff", SUBSCRIPT_FONT},
    {237, 301, ".", LABEL_FONT},               {244, 305, "\xDA(\xEC,t   )", LABEL_FONT},
    {276, 307, "0k", SUBSCRIPT_FONT},
};
const Label PHI_LABELS[] = {{171, 55, "\xDA     =", LABEL_FONT}, {181, 57, "eff", SUBSCRIPT_FONT}};
const Label EPS_LABELS[] = {{177, 81, "\xBE    = -               \x89", LABEL_FONT},
                            {185, 83, "cs", SUBSCRIPT_FONT}};

// The order is that of the cement index passed to the creep and shrinkage routines, and the number
// of entries goes with the 0 to 5 check on the caller's class.
const char* const CEMENT_CLASSES[] = {"32.5 N         ", "32.5 R         ", "42.5 N         ",
                                      "42.5 R         ", "52.5 N         ", "52.5 R         "};

// build hands the addresses of members to the sheet's elements, so the record must stay in place
// until Undefine_Prop_Sheet.
struct CreepSheet {
    int32_t mode;
    double fcm, fck;
    // Working copies of the caller's values.
    double phi, eps, rh, area, perimeter, h0, t0, factor;
    // creep and shrinkage are the two check boxes. choice is 1 when h0 follows from A and u, and 2
    // when h0 is entered itself.
    int creep, shrinkage, cement, choice;
    // Kept states of u, A and h0: 1 available, -2 locked.
    int state_u, state_a, state_h0;
    int left = 0, top = 0, dx = 0, dy = 0;
    // Element handles.
    int f_phi = 0, f_eps = 0, l_class = 0, f_rh = 0, f_u = 0, f_a = 0, f_h0 = 0, f_t0 = 0, f_factor = 0,
        r_one = 0, r_two = 0;

    // The array length is deduced from the argument, so a label table can grow without a count to
    // maintain.
    template <size_t N>
    void labels(const Label (&list)[N], bool in_use) const
    {
        for (const Label& l : list)
            Draw_Funny_Text_to_PS(left + dx + l.x, top + dy + l.y, l.text, l.font, in_use ? 2 : 1);
    }

    // A lock outranks the current choice: kept -2 stays -2 even for the chosen group, while kept 1
    // becomes 1 or -1 depending on chosen.
    static int shown_state(int kept, bool chosen)
    {
        if (kept == -2) return -2;
        return chosen ? 1 : -1;
    }

    void refresh()
    {
        // A = 900 cm² and u = 120 cm give h0 = 15 cm, which the routines below receive as 150 mm.
        // A perimeter near zero gives h0 = 0 instead of a division by zero.
        if (choice == 1) h0 = perimeter > 0.001 ? 2.0 * area / perimeter : 0.0;
        // Negative ages and factors are corrected before they reach the
        // creep routine (a negative age has no creep coefficient).
        if (t0 < -0.001) t0 = 0.0;
        if (factor < -0.001) factor = 0.0;
        // The sheet computes by EN 1992-1-1: the EC2 rules of the creep
        // routines for this computation, whatever rules the program set.
        int32_t& code = Material_State().creepCode;
        // code refers to the program-wide setting, so its value is kept and put back right after
        // the two computations. A return added in between would leave the changed rules in force
        // for the rest of the program.
        const int32_t kept_code = code;
        if (!Eurocode_Norm_Code(code)) code = NORM_CODE_EC2;
        // Without the tick phi keeps the value typed or passed in. The loading age is capped only
        // for the call, so the t0 field still shows what was entered.
        if (creep)
            phi = factor * Calc_Kriechzahl(rh, cement, 10.0 * h0, std::min(t0, INFINITE_AGE), INFINITE_AGE, fcm,
                                           nullptr);
        // The sign is turned because the sheet holds shrinkage as a positive number; the label in
        // front of the field shows the minus.
        if (shrinkage)
            eps = h0 <= 0.0001 ? 0.0
                               : -Calc_Schwindmass(cement, nullptr, rh, 10.0 * h0, 0.0, INFINITE_AGE, fcm, fck);
        code = kept_code;

        labels(PHI_LABELS, mode != SHRINKAGE_ONLY);
        // A computed result is locked with -2, one that is not computed can be typed, and one the
        // mode leaves out gets -1. The shrinkage field follows the same rule.
        Change_Activity_PS(f_phi, mode == SHRINKAGE_ONLY ? -1 : creep ? -2 : 1);
        labels(EPS_LABELS, mode != CREEP_ONLY);
        Change_Activity_PS(f_eps, mode == CREEP_ONLY ? -1 : shrinkage ? -2 : 1);

        rh = std::clamp(rh, 40.0, 100.0);

        // Humidity, cement class and cross-section serve both computations, so they stay active as
        // long as one of them is ticked.
        bool any = creep || shrinkage;
        labels(CLASS_LABELS, any);
        labels(RH_LABELS, any);
        labels(UA_LABELS, any && choice == 1);
        labels(H0_LABELS, any && choice == 2);
        Change_Activity_PS(l_class, any ? 1 : -1);
        Change_Activity_PS(f_rh, any ? 1 : -1);
        Change_Activity_PS(r_one, any ? 1 : -1);
        Change_Activity_PS(r_two, any ? 1 : -1);
        Change_Activity_PS(f_u, shown_state(state_u, any && choice == 1));
        Change_Activity_PS(f_a, shown_state(state_a, any && choice == 1));
        Change_Activity_PS(f_h0, shown_state(state_h0, any && choice == 2));

        // Loading age and factor enter only the creep coefficient, so shrinkage alone leaves them
        // inactive.
        labels(CREEP_LABELS, creep != 0);
        Change_Activity_PS(f_t0, creep ? 1 : -1);
        Change_Activity_PS(f_factor, creep ? 1 : -1);
    }

    void build(const char* title)
    {
        int saved = pxBuff(-1);
        int x1 = centre_x - 155, y1 = centre_y - 180, x2 = centre_x + 155, y2 = centre_y + 179;
        // The corners are passed by address and may come back moved, for example for a centre near
        // the screen edge. The centre is therefore derived again from the returned corner: x1 = 0
        // gives 155.
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        centre_x = x1 + 155;
        centre_y = y1 + 180;
        left = x1;
        top = y1;
        Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 18, 1);
        Draw_Funny_Area_to_PS(1, x1 + 11, y1 + 98, x1 + 299, y1 + 318, 0);
        int cancel = Add_Single_Button_to_PS(18, 331, 0, EV_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
        Add_Help_to_PS(143, 331, 0, 0, 0, "CALC_MATERIAL");
        Add_Single_Button_to_PS(268, 331, 0, EV_CONFIRM, 0, SYMBOLIC_OK_RASTER, 0);
        // The check boxes can be operated only when both results are on offer; in the other modes
        // the mode itself fixes the choice.
        int box_state = mode == CREEP_AND_SHRINKAGE ? 1 : 0;
        int b_creep = Add_Logical_Button_to_PS(9, 45, box_state, CHBOX_BUTTON_LAYOUT, &creep, EV_CREEP);
        int b_shrink = Add_Logical_Button_to_PS(9, 71, box_state, CHBOX_BUTTON_LAYOUT, &shrinkage, EV_SHRINK);
        f_phi = Add_Float_to_PS(218, 43, 5, "%5.3f", 0, 0, &phi, EV_PHI);
        f_eps = Add_Float_to_PS(218, 69, 5, "%5.3f", 0, 0, &eps, EV_EPS);
        l_class = Add_Stringlist_to_PS(167, 104, 1, EV_CLASS, 5, 6, 6, &cement);
        for (const char* c : CEMENT_CLASSES) Fill_Stringlist_of_PS(l_class, BLACK_CI, c);
        f_rh = Add_Float_to_PS(183, 129, 3, "%3.0f", 0, 0, &rh, EV_RH);
        f_u = Add_Float_to_PS(183, 170, 8, "%8.1f", 0, 0, &perimeter, EV_U);
        f_a = Add_Float_to_PS(183, 201, 8, "%8.1f", 0, 0, &area, EV_A);
        f_h0 = Add_Float_to_PS(183, 233, 8, "%8.1f", 0, 0, &h0, EV_H0);
        f_t0 = Add_Float_to_PS(183, 264, 3, "%3.0f", 0, 0, &t0, EV_T0);
        f_factor = Add_Float_to_PS(183, 291, 4, "%4.2f", 0, 0, &factor, EV_FACTOR);
        // Both buttons share the choice variable, and their values 1 and 2 are the ones refresh
        // and the confirmation test for.
        r_one = Add_Alternativ_Button_to_PS(15, 189, 1, RADIO_BUTTON_LAYOUT, &choice, 1, EV_CHOICE1);
        r_two = Add_Alternativ_Button_to_PS(15, 235, 1, RADIO_BUTTON_LAYOUT, &choice, 2, EV_CHOICE2);
        Add_Aligned_Connected_Text_to_Button_of_PS(b_creep, "Kriechzahl berechnen", BLACK_CI, DGREY_CI, LABEL_FONT);
        Add_Aligned_Connected_Text_to_Button_of_PS(b_shrink, "Schwindmaß berechnen", BLACK_CI, DGREY_CI,
                                                   LABEL_FONT);
        // With a single result the captions speak of final values, and the caption of the result
        // left out is drawn in the inactive style.
        if (mode != CREEP_AND_SHRINKAGE) {
            Draw_Funny_Text_to_PS(left + 9, top + 56, "Endkriechzahl berechnen", LABEL_FONT,
                                  mode == CREEP_ONLY ? 2 : 1);
            Draw_Funny_Text_to_PS(left + 9, top + 82, "Endschwindmaß berechnen", LABEL_FONT,
                                  mode == SHRINKAGE_ONLY ? 2 : 1);
        }
        Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        Activate_Prop_Sheet();
        pxBuff(saved);
        Prop_Sheet_Displacement(&dx, &dy);
    }
};

}  // namespace

int Creep_Shrinkage_Sheet(int32_t mode, double* phi, double* eps, int32_t* creep_flag, int32_t* shrinkage_flag,
                          int32_t* cement_class, double* rh, double* area, double* perimeter, double* h0,
                          double* t0, double* factor, double fcm, double fck)
{
    if (!phi || !eps || !creep_flag || !shrinkage_flag || !cement_class || !rh || !area || !perimeter || !h0 ||
        !t0 || !factor)
        return 0;
    // Only the first call, or the first after Reset_Creep_Sheet_Position, starts at the screen
    // centre.
    if (!position_set) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        position_set = true;
    }
    CreepSheet s;
    s.mode = mode;
    s.fcm = fcm;
    s.fck = fck;
    s.phi = *phi;
    s.eps = *eps;
    s.creep = *creep_flag;
    s.shrinkage = *shrinkage_flag;
    // Clearing the flag of the excluded result keeps refresh from computing it; on confirmation
    // the caller's flag becomes 0 as well.
    if (mode == CREEP_ONLY) s.shrinkage = 0;
    if (mode == SHRINKAGE_ONLY) s.creep = 0;
    // An index outside the six classes would read past the routines' tables.
    s.cement = *cement_class >= 0 && *cement_class <= 5 ? *cement_class : 0;
    s.rh = *rh;
    s.t0 = *t0;
    s.factor = *factor;
    // Zero still counts as given. The -1 written back for a computed h0 falls below the limit, so
    // a following call with the same variables starts with A and u again.
    bool has_u = *perimeter >= -0.1, has_a = *area >= -0.1, has_h0 = *h0 >= -0.1;
    s.perimeter = has_u ? *perimeter : 0.0;
    s.area = has_a ? *area : 0.0;
    s.h0 = has_h0 ? *h0 : 0.0;
    // A given h0 takes precedence even when A and u are given too.
    s.choice = has_h0 ? 2 : 1;
    s.state_u = has_u ? 1 : -2;
    s.state_a = has_a ? 1 : -2;
    s.state_h0 = has_h0 ? 1 : -2;

    const char* title = mode == CREEP_ONLY       ? "Endkriechzahl"
                        : mode == SHRINKAGE_ONLY ? "Endschwindmaß"
                                                 : "Kriechzahl und Schwindmaß";
    s.build(title);
    s.refresh();

    int attempt = 0;   // h0 choice at the last refused confirmation
    int refused = 0;   // refused confirmations in a row
    int result = -1;
    while (result < 0) {
        int event = Edit_Prop_Sheet();
        bool confirm = false;
        switch (event) {
        case EV_CLASS: case EV_RH: case EV_U: case EV_T0: case EV_CREEP: case EV_SHRINK: case EV_FACTOR:
        case EV_A: case EV_H0:
            refused = 0;
            s.refresh();
            break;
        case EV_CHOICE1:
            refused = 0;
            // Choosing one way unlocks its inputs and locks those of the other, which replaces the
            // states derived from the caller's values. EV_CHOICE2 does the reverse.
            s.state_u = s.state_a = 1;
            s.state_h0 = -2;
            s.refresh();
            break;
        case EV_CHOICE2:
            refused = 0;
            s.state_u = s.state_a = -2;
            s.state_h0 = 1;
            s.refresh();
            break;
        case EV_CANCEL:
            // attempt is still 0 when no confirmation was refused, and the sheet closes without
            // data. After a refusal this button runs the confirmation again, until the refusals in
            // a row reach the limit and the sheet closes with 0.
            if (!attempt) {
                centre_x += s.dx;
                centre_y += s.dy;
                result = 0;
            } else if (refused >= CREEP_SHEET_REFUSAL_LIMIT) {
                result = 0;
            } else {
                confirm = true;
            }
            break;
        case EV_CONFIRM:
            centre_x += s.dx;
            centre_y += s.dy;
            confirm = true;
            break;
        default:
            break;
        }
        if (!confirm) continue;

        // With nothing ticked there is no cross-section to check, so typed results are accepted as
        // they are and the caller's other inputs stay untouched.
        if (!s.creep && !s.shrinkage) {
            *creep_flag = 0;
            *shrinkage_flag = 0;
            *phi = s.phi;
            *eps = s.eps;
            result = 1;
            break;
        }
        // Set ahead of the check, so that a refusal leaves it non-zero for the cancel branch.
        attempt = s.choice;
        bool computed_h0 = s.choice != 2;
        // Only a computed h0 depends on A and u, so an entered h0 skips this check. The refusal
        // comes before the first write, and the caller's values remain complete.
        if (computed_h0 && (s.perimeter < 0.001 || s.area < 0.001)) {
            PrintMessage("Querschnittsangaben überprüfen !");
            ++refused;
            continue;
        }
        *cement_class = s.cement;
        *rh = s.rh;
        *area = s.area;
        *perimeter = s.perimeter;
        *h0 = computed_h0 ? -1.0 : s.h0;
        // Shrinkage alone does not use these two, so the caller keeps its own values rather than
        // the sheet's corrected copies.
        if (s.creep) {
            *t0 = s.t0;
            *factor = s.factor;
        }
        *creep_flag = s.creep;
        *shrinkage_flag = s.shrinkage;
        *phi = s.phi;
        *eps = s.eps;
        result = 1;
    }
    // Both outcomes leave the loop to this point, so the sheet is released while the record bound
    // to its elements still exists.
    Undefine_Prop_Sheet();
    return result;
}

// The zeros are not used as a position: the cleared flag makes the next call take the screen
// centre.
void Reset_Creep_Sheet_Position()
{
    position_set = false;
    centre_x = centre_y = 0;
}
