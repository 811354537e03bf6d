// Status words of the result slots (see slotstatus.h).
#include "rcdesign/slotstatus.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "base/ctools.h"
#include "design/checkmodel.h"
#include "design/nwerror.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/pointtables.h"
#include "platform/zudizarada.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/rcstate.h"

namespace {

const int32_t SELECT_1 = 0x1, SELECT_2 = 0x2, SELECT_4 = 0x4, SELECT_8 = 0x8;
const double TOL = 0.001;

bool active(const ResultSlot& s) { return s.status && s.status[0] != 0; }
int32_t bits(const ResultSlot& s) { return s.status ? s.status[1] : 0; }
void set_bits(ResultSlot& s, int32_t b)
{
    if (s.status)
        s.status[1] |= b;
}
// Marks a failure of the slot's reinforcement: a fatigue check's
// reinforcement no longer stands beside its failed links.
void set_failed(ResultSlot& s, int32_t pattern)
{
    if (s.status)
        s.status[1] = (s.status[1] | pattern) & ~SLOT_FATIGUE_STEEL_DESIGNED;
}

// Section words and values of the point; false when it is no plane element.
bool plane_element(int32_t point, const int32_t** words, const float** values)
{
    void *a = nullptr, *b = nullptr, *c = nullptr;
    if (!Call_Nachweispunkt_Callback(point, &a, &b, &c) || !a || !b)
        return false;
    *words = static_cast<const int32_t*>(a);
    *values = static_cast<const float*>(b);
    return (*words)[0] == 3;
}

// Status bit that shows a slot was processed by the kind (design kind: 0x1).
int32_t processed_bit(int32_t kind)
{
    switch (kind) {
    case CHECK_KIND_DESIGN: return SLOT_BENDING;
    case CHECK_KIND_CRACK: return SLOT_CRACK;
    case CHECK_KIND_FATIGUE: return SLOT_FATIGUE;
    case CHECK_KIND_STRESS: return SLOT_STRESS;
    case CHECK_KIND_WATER: return SLOT_WATER;
    default: return 0;
    }
}

// Marks one slot for an exceeded reinforcement ratio.
void mark_ratio(ResultSlot& s, int32_t kind)
{
    const int32_t b = bits(s);
    if (kind == CHECK_KIND_DESIGN) {
        set_failed(s, (b & SLOT_BENDING) ? SLOT_MSG_RATIO : SLOT_MSG_ABORT);
        return;
    }
    set_failed(s, SLOT_MSG_ABORT);
    if (kind == CHECK_KIND_CRACK && (b & SLOT_CRACK)) set_bits(s, SLOT_MSG_CRACK_RATIO);
    if (kind == CHECK_KIND_FATIGUE && (b & SLOT_FATIGUE)) set_bits(s, SLOT_MSG_FATIGUE_RATIO);
    if (kind == CHECK_KIND_STRESS && (b & SLOT_STRESS)) set_bits(s, SLOT_MSG_STRESS_RATIO);
    if (kind == CHECK_KIND_WATER && (b & SLOT_WATER)) set_bits(s, SLOT_MSG_WATER_RATIO);
}

// Rounds the reinforcement as the result shows it (Result_Area).
void round_value(double& v) { v = Result_Area(v); }

bool takes_part(const ResultSlot& s, int32_t kind)
{
    return active(s) && s.values && Is_Slot_Of_Check(&s, kind) && (bits(s) & processed_bit(kind)) != 0;
}

// Ratio check of the group maxima of a finished group: marks every active
// designable slot of its item.
void check_group(ResultSlotList* list, int32_t kind, const void* item, const double* maxima, double h,
                 double maxRatio)
{
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
        if (maxima[k] < 0.0)
            return;
        sum += maxima[k];
    }
    if (!Above_Largest_Ratio(maxRatio, sum / h))
        return;
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (s.item == item && active(s) && Is_Slot_Of_Check(&s, kind))
            mark_ratio(s, kind);
    }
}

void ratio_checks(ResultSlotList* list, int32_t kind, double h, double maxRatio)
{
    const void* item = nullptr;
    bool open = false;
    double maxima[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (!takes_part(s, kind))
            continue;
        if (!open || s.item != item) {
            if (open)
                check_group(list, kind, item, maxima, h, maxRatio);
            open = true;
            item = s.item;
            for (double& m : maxima) m = 0.0;
        }
        double* v = s.values;
        for (int k = 0; k < 4; ++k)
            if (maxima[k] >= 0.0 && (v[k] < 0.0 || v[k] > maxima[k]))
                maxima[k] = v[k];
        if (v[0] >= 0.0 && v[1] >= 0.0 && v[2] >= 0.0 && v[3] >= 0.0 && v[4] >= 0.0) {
            const double r = (v[0] + v[1] + v[2] + v[3]) / h;
            if (v[4] < r) {
                v[4] = r;
                if (Above_Largest_Ratio(maxRatio, r))
                    mark_ratio(s, kind);
            }
        }
    }
    if (open)
        check_group(list, kind, item, maxima, h, maxRatio);
}

bool shear_pair(const ResultSlot& s)
{
    return s.values && (bits(s) & (SLOT_BENDING | SLOT_SHEAR)) == (SLOT_BENDING | SLOT_SHEAR);
}

// Gives the slots of one combination item with equal shear reinforcement the
// values of the one with the largest design shear force.
void harmonise_shear(ResultSlotList* list)
{
    for (int32_t i = 0; i < list->count; ++i) {
        const ResultSlot& s = list->slots[i];
        if (!shear_pair(s))
            continue;
        const double asq = s.values[21];
        const bool open = asq < -TOL;
        const ResultSlot* donor = nullptr;
        const double largest = s.values[23];
        for (int32_t j = 0; j < list->count && !donor; ++j) {
            const ResultSlot& c = list->slots[j];
            if (c.item == s.item && shear_pair(c) && std::fabs(c.values[21] - asq) <= TOL &&
                c.values[23] > largest)
                donor = &c;
        }
        if (!donor && !open)
            continue;
        if (!donor)
            donor = &s;
        // The donor's values are taken before any slot is written: the donor
        // may be one of the slots written.
        double from[SLOT_VALUES];
        for (int k = 0; k < SLOT_VALUES; ++k) from[k] = donor->values[k];
        const bool separate = (bits(*donor) & SLOT_SHEAR_SEPARATE) != 0;
        for (int32_t j = 0; j < list->count; ++j) {
            ResultSlot& t = list->slots[j];
            if (t.item != s.item || !shear_pair(t) || (!open && std::fabs(t.values[21] - asq) > TOL))
                continue;
            t.values[21] = asq;
            for (int k = 22; k <= 26; ++k) t.values[k] = from[k];
            t.values[29] = from[29];
            t.values[27] = separate ? from[27] : 0.0;
            t.values[28] = separate ? from[28] : 0.0;
        }
    }
}

// Numbers of the check messages by selector (see Write_Nachweis_Message;
// "8 alone" gives 6112, so the number 6111 of "8 without 1, 2, 4" never
// comes up), named by what they report: selector 8 with the bits of a
// check's failure pattern (crack 4, fatigue 2, stress 2 and 4, water 1), or
// without 8 the design's failed bending (2), failed shear (4) and exceeded
// ratio (1).
constexpr int32_t kWarnAbort = 6112;
constexpr int32_t kWarnCrackFailed = 6113;
constexpr int32_t kWarnFatigueFailed = 6114;
constexpr int32_t kWarnNoSelector = 6115;
constexpr int32_t kWarnWaterFailed = 6116;
constexpr int32_t kWarnBendingFailed = 6117;
constexpr int32_t kWarnShearFailed = 6118;
constexpr int32_t kWarnRatioExceeded = 6119;
constexpr int32_t kWarnStressFailed = 6120;
constexpr int32_t kWarnShearFailed103 = 6124;

// What failed, behind the numbers of the messages that say it; a fatigue
// check names its failing part by the cause bits of the status (none: its
// reinforcement).
const struct {
    int32_t number;
    int32_t cause;      // status bits that select the text (0: the text without them)
    const char* what;
} kFailed[] = {
    {kWarnBendingFailed, 0,
     "die Biegebemessung findet keinen Dehnungszustand, der die Schnittgrößen trägt (die Schnittgrößen übersteigen die "
     "Tragfähigkeit des Querschnitts, oder seine Baustoffwerte sind unbrauchbar: Dicke, Achsabstände, Beton und "
     "Betonstahl prüfen); die Stelle ist für diese Kombination nicht bemessen."},
    {kWarnCrackFailed, 0,
     "der Rissnachweis ist nicht geführt: die Bewehrung, die er verlangt, übersteigt den größten Bewehrungsgrad (Stelle "
     "46 der Gleitkommazahlen, in % der Dicke), oder die Biegebemessung vor dem Nachweis (w1 = 1) findet keinen "
     "Dehnungszustand (Rissbreite, Grenzdurchmesser, Dicke und Lasten prüfen); die Stelle ist für diese Kombination "
     "nicht nachgewiesen."},
    {kWarnFatigueFailed, 0,
     "der Ermüdungsnachweis ist nicht geführt: die Bewehrung, die er für die Spannungsschwingbreite verlangt, übersteigt "
     "den größten Bewehrungsgrad (Stelle 46 der Gleitkommazahlen, in % der Dicke), oder die Biegebemessung vor dem "
     "Nachweis (w0 = 1) findet keinen Dehnungszustand (Delta sigma_Rsk, Dicke und Lasten prüfen); die Stelle ist für "
     "diese Kombination nicht nachgewiesen."},
    {kWarnFatigueFailed, SLOT_FATIGUE_CONCRETE_FAILED,
     "der Ermüdungsnachweis des Betons ist nicht erfüllt: der Ermüdungswert U_c der Betondruckspannungen übersteigt 1 "
     "(Dicke, Beton, Zeitpunkt der Erstbelastung t_0 und Lasten prüfen); die Stelle ist für diese Kombination nicht "
     "nachgewiesen."},
    {kWarnFatigueFailed, SLOT_FATIGUE_LINKS_NO_LEVER_ARM,
     "der Ermüdungsnachweis der Querkraftbewehrung ist nicht geführt: die Querkraftbemessung eines Zustands findet "
     "keinen Hebelarm, der innere Hebelarm z = d - c_v,D - min(c_v,D; 3 cm), höchstens h - d1 - d2, ist nicht positiv "
     "(Dicke, Achsabstände und Betondeckung c_v,D prüfen); die Stelle ist für diese Kombination nicht nachgewiesen."},
    {kWarnFatigueFailed, SLOT_FATIGUE_LINKS_FAILED,
     "der Ermüdungsnachweis der Querkraftbewehrung ist nicht geführt: die Querkraftbemessung eines Zustands findet "
     "kein Fachwerk, v_Ed übersteigt v_Rd,max (Dicke, Beton und Lasten prüfen); die Stelle ist für diese Kombination "
     "nicht nachgewiesen."},
};

// The text of a message: the one of its cause bits that the status carries
// (the fatigue's concrete before its links, a missing lever arm before a
// missing truss), else the one without.
const char* failed_text(int32_t number, int32_t status)
{
    const char* plain = nullptr;
    for (const auto& f : kFailed) {
        if (f.number != number) continue;
        if (f.cause == 0) plain = f.what;
        else if (status & f.cause) return f.what;
    }
    return plain;
}

void message(int32_t number, int32_t status, int32_t point, double value, double second, int32_t check,
             const char* name, int32_t item)
{
    // A message of a failed design or check says what failed behind the
    // numbers (the member and the abscissa s stand as the point and the
    // value).
    if (const char* what = failed_text(number, status)) {
        Write_Nachweis_Error(number, NW_ERROR_WARNING,
                             "%d %s %d %d %.2f %.2f: Nachweis %d, %s %d, Stab %d bei s = %.2f m: %s", check,
                             name ? name : "", item, point, value, second, check, name ? name : "", item, point, value,
                             what);
        return;
    }
    Write_Nachweis_Error(number, NW_ERROR_WARNING, "%d %s %d %d %.2f %.2f", check, name ? name : "", item, point,
                         value, second);
}

// Compression reinforcement needed (status 0x40): said once per run, with
// the station (member and abscissa of the batch point) and the largest
// compression reinforcement of its row (values 17 to 20): on a shell it
// mostly means forces far beyond the section, such as a factor typed 15 for
// 1.5 or a liquid level in mm.
void message_6121(int32_t status, int32_t point, const double* row)
{
    if (!(status & SLOT_COMPRESSION))
        return;
    int32_t& written = Rcdesign_State().message6121Written;
    if (written)
        return;
    written = 1;
    double most = 0.0;
    for (int k = 17; k <= 20; ++k)
        if (row[k] > most) most = row[k];
    char where[80];
    int32_t member = 0;
    const float* reals = nullptr;
    if (Get_Batch_Station(point, &member, &reals) && reals)
        std::snprintf(where, sizeof where, "Stab %d bei s = %.2f m", member, double(reals[0]));
    else
        std::snprintf(where, sizeof where, "Punkt %d", Get_Station_Label_Nummer(point));
    Write_Nachweis_Error(6121, NW_ERROR_WARNING,
                         "%s: Druckbewehrung erforderlich (bis %.2f cm²/m); so große Schnittgrößen kommen meist von "
                         "einem Eingabefehler (Faktor 15 statt 1.5, Flüssigkeitsspiegel in mm): Faktoren und Lasten "
                         "prüfen. Nur die erste solche Stelle wird gemeldet.",
                         where, most);
}

void fill(double* row, int from, int to, double v)
{
    for (int k = from; k <= to; ++k) row[k] = v;
}

// Shear values of a row without a shear result.
void void_shear(double* row, bool old, bool current, int32_t st)
{
    if (CurOb_Application_Number() == 103) {
        fill(row, 0, 8, -1.0);
        return;
    }
    if (old) {
        for (int k : {21, 23, 24, 26}) row[k] = -1.0;
    } else if (current) {
        for (int k : {24, 26, 29, 21, 32, 33}) row[k] = -1.0;
        if (st & SLOT_SHEAR_SEPARATE)
            row[27] = row[28] = -1.0;
    }
}

} // namespace

FILE* Write_Slot_Heading(int32_t point, const ResultSlot& slot)
{
    if (slot.kind < 0)
        Write_Lastkollektiv_Heading(point, static_cast<const Lastkollektiv*>(slot.item));
    else
        Write_Extremierung_Heading(point, slot.kind, slot.subIndex, static_cast<const Extremierung*>(slot.item));
    return CurrentDetailStream;
}

int Is_Slot_Of_Check(const ResultSlot* slot, int32_t kind)
{
    if (!slot)
        return 0;
    const int32_t k = slot->kind;
    if (k == -1 || (k >= 6 && k <= 11))
        return 1;
    if (kind >= 2 && kind <= 5)
        return 0;
    if (k == 12 || k == 13)
        return 1;
    return k == 15 && kind == CHECK_KIND_DESIGN && slot->subIndex > 0 ? 1 : 0;
}

void Mark_Slot_Kind(ResultSlot* slot, int32_t kind, int32_t shearSwitch, int32_t extraFlag)
{
    if (!slot)
        return;
    int32_t b = 0;
    switch (kind) {
    case CHECK_KIND_DESIGN:
        b = shearSwitch ? (SLOT_BENDING | SLOT_SHEAR) : SLOT_BENDING;
        if (extraFlag)
            b |= SLOT_NO_FORCE;
        break;
    case CHECK_KIND_CRACK: b = SLOT_CRACK; break;
    case CHECK_KIND_STRESS: b = SLOT_STRESS; break;
    case CHECK_KIND_WATER: b = SLOT_WATER; break;
    default: break;
    }
    set_bits(*slot, b);
}

int Mark_Slots_Failed(int32_t failureClass, ResultSlotList* list, int32_t kind)
{
    if (!list || !list->slots || list->count <= 0)
        return failureClass;
    int32_t pattern = SLOT_MSG_ABORT_INPUT;
    switch (failureClass) {
    case 3: pattern = SLOT_MSG_STRESS; break;
    case 4: pattern = SLOT_MSG_CRACK; break;
    case 5: pattern = SLOT_MSG_FATIGUE; break;
    case 6: pattern = SLOT_MSG_ABORT_MEMORY; break;
    case 7: pattern = SLOT_MSG_WATER; break;
    default: break;
    }
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (active(s) && Is_Slot_Of_Check(&s, kind))
            set_failed(s, pattern);
    }
    return failureClass;
}

void Finish_Nachweis_Result(const Nachweisdaten* data, int32_t point, ResultSlotList* list)
{
    if (!list || !list->slots || list->count <= 0)
        return;
    const CheckCodeInfo info = Decode_Check_Info(data ? data->type_number : 0);
    const int32_t kind = info.kind == 9 ? CHECK_KIND_DESIGN : info.kind;
    const bool current = info.result == 1;
    const int32_t* words = nullptr;
    const float* values = nullptr;
    const bool plane = plane_element(point, &words, &values);
    const double maxRatio = plane ? Given_Largest_Ratio(values[55], current, words[13]) : 0.0;
    const double h = plane ? values[0] : 0.0;

    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (!active(s) || !s.values || !Is_Slot_Of_Check(&s, kind))
            continue;
        for (int k = 0; k < 4; ++k) round_value(s.values[k]);
        if (bits(s) & SLOT_SHEAR)
            round_value(s.values[21]);
    }
    // Without a thickness there is no ratio (and nothing to divide by).
    if (h > 0.0 && std::isfinite(h))
        ratio_checks(list, kind, h, maxRatio);
    if (kind == CHECK_KIND_DESIGN && current && CurOb_Application_Number() != 103)
        harmonise_shear(list);
}

int Write_Nachweis_Message(int32_t point, double value, double second, int32_t selector, int32_t check,
                           const char* name, int32_t item, int32_t status)
{
    const int32_t sel = selector & 0xF;
    const int32_t shearFailed = CurOb_Application_Number() == 103 ? kWarnShearFailed103 : kWarnShearFailed;
    auto write = [&](int32_t number) { message(number, status, point, value, second, check, name, item); };
    if (sel == 0) {
        write(kWarnNoSelector);
    } else if (sel & SELECT_8) {
        if (sel == SELECT_8)
            write(kWarnAbort);
        else if (sel & SELECT_1)
            write(kWarnWaterFailed);
        else if ((sel & (SELECT_2 | SELECT_4)) == (SELECT_2 | SELECT_4))
            write(kWarnStressFailed);
        else if (sel & SELECT_4)
            write(kWarnCrackFailed);
        else
            write(kWarnFatigueFailed);
    } else if (sel & SELECT_2) {
        write(kWarnBendingFailed);
        if (sel & SELECT_4) write(shearFailed);
        if (sel & SELECT_1) write(kWarnRatioExceeded);
    } else if (sel & SELECT_4) {
        write(shearFailed);
        if (sel & SELECT_1) write(kWarnRatioExceeded);
    } else {
        write(kWarnRatioExceeded);
    }
    return 1;
}

int32_t Init_Extrem_Result(int32_t code, int32_t point, const int32_t* status, double* row)
{
    if (!status || !row)
        return 0;
    const int32_t st = *status;
    const CheckCodeInfo info = Decode_Check_Info(code);
    const bool old = code <= 30;
    const bool current = !old && info.result == 1;
    const bool both = (st & (SLOT_BENDING | SLOT_SHEAR)) == (SLOT_BENDING | SLOT_SHEAR);
    const int32_t sel = (st >> 24) & 0xF;

    if (!(st & SLOT_MESSAGE)) {
        if (!both) {
            if (st & SLOT_COMPRESSION)
                message_6121(st, point, row);
            return 0;
        }
        if (old && row[23] < 0.002) row[23] = 1.0;
        if (!old && row[26] < 0.002) row[26] = 1.0;
        message_6121(st, point, row);
        return 0;
    }
    if (!(sel & (SELECT_1 | SELECT_2 | SELECT_4))) {
        fill(row, 0, 8, -1.0);
        if (both) {
            row[21] = -1.0;
            if (current) {
                row[32] = -1.0;
                if (st & SLOT_SHEAR_SEPARATE)
                    row[27] = row[28] = -1.0;
            }
        }
    }
    if (sel & SELECT_8) {
        // A fatigue check whose links or concrete failed, not its
        // reinforcement, keeps its designed reinforcement and stresses: only
        // failed links are not determinable; the concrete shows its value.
        if ((st & SLOT_FATIGUE) && current && (st & SLOT_FATIGUE_STEEL_DESIGNED) && sel == (SELECT_8 | SELECT_2)) {
            if (st & SLOT_FATIGUE_LINKS_FAILED)
                row[30] = row[31] = -1.0;
            message_6121(st, point, row);
            return 0;
        }
        fill(row, 0, 8, -1.0);
        if ((st & SLOT_STRESS) && (sel & SELECT_2) && (sel & SELECT_4)) {
            if (st & SLOT_SUB_200) fill(row, 13, 16, 0.0);
            if (st & SLOT_SUB_400) row[17] = 0.0;
        }
        if ((st & SLOT_FATIGUE) && (sel & SELECT_2)) {
            if (old) {
                fill(row, 13, 16, -1.0);
            } else if (current && (st & SLOT_SUB_200)) {
                fill(row, 13, 16, -1.0);
                fill(row, 18, 21, 0.0);
                fill(row, 23, 26, 0.0);
                if (st & SLOT_SHEAR)
                    row[30] = row[31] = -1.0;
            }
        }
        if ((st & SLOT_WATER) && (sel & SELECT_1))
            row[13] = -1.0;
        if ((st & SLOT_CRACK) && (sel & SELECT_4)) {
            if (st & SLOT_SUB_200) fill(row, 13, 16, -1.0);
            if (current && (st & SLOT_SUB_400)) fill(row, 17, 20, -1.0);
        }
        message_6121(st, point, row);
        return 0;
    }
    if (sel & SELECT_1) {
        fill(row, 0, 8, -1.0);
        if (sel & SELECT_4)
            void_shear(row, old, current, st);
        message_6121(st, point, row);
        return 0;
    }
    if (sel & SELECT_2) {
        fill(row, 0, 8, -1.0);
        fill(row, 13, 20, -1.0);
        if (both) {
            row[23] = -1.0;
            if (old) {
                for (int k : {21, 24, 25, 26}) row[k] = -1.0;
            } else if (current) {
                for (int k : {24, 25, 26, 29, 21, 31, 32, 33}) row[k] = -1.0;
                if (st & SLOT_SHEAR_SEPARATE)
                    row[27] = row[28] = -1.0;
            }
        }
        if (sel & SELECT_4)
            void_shear(row, old, current, st);
        return 0;
    }
    if (sel & SELECT_4)
        void_shear(row, old, current, st);
    return 0;
}

int32_t Calc_Bewehrungsgrad(Nachweisdaten*, int32_t point, int32_t* status, int32_t n, double* minRow,
                            double* maxRow)
{
    if ((status && (*status & SLOT_MESSAGE)) || n < 0)
        return 0;
    const int32_t* words = nullptr;
    const float* values = nullptr;
    if (!plane_element(point, &words, &values))
        return 0;
    const double h = values[0] * 0.01;
    if (!(h > 0.0))
        return 0;
    const std::size_t s = std::size_t(n) + 1;
    for (double* row : {maxRow, minRow})
        if (row)
            row[4 * s] = (row[0] + row[s] + row[2 * s] + row[3 * s]) * 0.01 / h;
    return 0;
}

const DetailMaskRecord* Get_Controlpoint_Output(int32_t point)
{
    // The switches 11, 12, 13 and 18 of the point's record and the value of
    // switch 14, refreshed when another point is asked for.
    return Get_Detail_Mask_Record(point);
}
