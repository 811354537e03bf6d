// Checks of the design input before the design (see checkinput.h).
#include "designrun/checkinput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/codedfields.h"
#include "design/designedtypes.h"
#include "design/designbridge.h"
#include "design/designdata.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "designrun/rcservices.h"
#include "designrun/stahlservices.h"
#include "designrun/teilsicherheiten.h"

namespace {

constexpr int32_t kSteelKind = 1;    // design kind of a member with a steel block
constexpr int32_t kShellKind = 2;    // design kind of a reinforced-concrete shell element
constexpr int kSectionValues = 100;  // word of section value 0 in the point record
constexpr double kGradeThicknessMm = 10.0;
constexpr int32_t kWarnSteelSwitchOff = 5012;   // a steel check whose switches are all 0 at the member
constexpr int kListedMembers = 10;               // members named in a message, then "..."


int block_int(const BeamBemParamBlock& b, int k) { return (b.ints && k < b.nInt) ? b.ints[k] : 0; }

[[noreturn]] void refuse(const Nachweis* check, const BeamBemProps* m, const char* why)
{
    char text[600];
    std::snprintf(text, sizeof text, "Fehler: Nachweis %d (Typ %d), Stab %d: %s.", check->header.id,
                  Get_Nachweis_Typnummer(check), m->number, why);
    Report_Design_Read_Error("%s", text);
    Write_Nachweis_Error(MEMBER_DATA_ERROR, NW_ERROR_FATAL, "%s", text);
    std::exit(3);  // not reached: the fatal entry ends the run
}

// A warning about the member's data for the check, into the design protocol.
struct WarnTarget {
    const Nachweis* check;
    const BeamBemProps* member;
};

void warn_member(int32_t number, const char* text, void* user)
{
    const auto* t = static_cast<const WarnTarget*>(user);
    Write_Nachweis_Error(number, NW_ERROR_WARNING, "Nachweis %d (Typ %d), Stab %d: %s.", t->check->header.id,
                         Get_Nachweis_Typnummer(t->check), t->member->number, text);
}

// Reinforced concrete: a member without the block of a reinforced-concrete
// shell element has nothing the check could design; otherwise the point
// record at both ends of the member (the thickness varies linearly between
// them). The options of the check and the switches of the member are asked
// at the start only (they do not vary along the member), so each warning
// is said once.
void check_rc(const Nachweis* check, const Nachweisdaten* data, const BeamBemProps* m,
              const std::vector<RcMemberCheck>& others)
{
    const auto service = Rc_Design_Services().check_member_data;
    if (!service) return;
    if (m->design_kind != kShellKind) {
        char why[200];
        std::snprintf(why, sizeof why,
                      "keine Stahlbetondaten (Bemessungsart %d; ein Stahlbetonnachweis braucht Bemessungsart %d)",
                      m->design_kind, kShellKind);
        refuse(check, m, why);
    }
    for (double s : {0.0, 1.0}) {
        MemberCheckParams* rec = nullptr;
        Build_Member_Check_Params(m, &rec, s);
        if (!rec) return;
        MemberCheckParams copy = *rec;
        float values[MEMBER_CHECK_PARAMS_WORDS - kSectionValues];
        std::memcpy(values, &copy.w[kSectionValues], sizeof values);
        char why[400];
        WarnTarget target = {check, m};
        const int32_t n_options = data && data->ints ? data->m : 0;
        if (!service(Get_Nachweis_Typnummer(check), data ? data->ints : nullptr, n_options, others.data(),
                     int(others.size()), copy.w, values, s == 0.0 ? warn_member : nullptr, &target, why, sizeof why))
            refuse(check, m, why);
    }
}

void check_steel(const Nachweis* check, const BeamBemProps* m)
{
    if (m->design_kind != kSteelKind) {
        char why[200];
        std::snprintf(why, sizeof why, "keine Stahlgüte (Bemessungsart %d; ein Stahlnachweis braucht Bemessungsart %d)",
                      m->design_kind, kSteelKind);
        refuse(check, m, why);
    }
    const auto grade_values = Stahl_Services().get_stahlguete_bemessungswerte;
    if (!grade_values) return;
    const int32_t grade =
        (block_int(m->params, 0) & 0xFFFF) | (Get_Nachweis_Typnummer(check) == 211 ? STAHLGUETE_EN1993 : 0);
    StahlBemessungswerte values;
    if (!grade_values(grade, kGradeThicknessMm, 1.0, &values)) {
        char why[200];
        std::snprintf(why, sizeof why, "Stahlgüte %d (Stelle 1 der ganzen Zahlen) liegt nicht in der Tabelle",
                      block_int(m->params, 0));
        refuse(check, m, why);
    }
    // The switches of the block are on (1) or off (0): another value (-1,
    // 10) would count as on without a word.
    const CodedField& onoff = Coded_Field("steel.switch");
    const int n_switches = Get_Design_Data_Store()->version > 1.95f ? 7 : 4;
    for (int place : {2, 3, 4, 7}) {
        if (place > n_switches || Coded_Value_Allowed(onoff, block_int(m->params, place - 1))) continue;
        char where[48];
        std::snprintf(where, sizeof where, "Stelle %d der ganzen Zahlen", place);
        refuse(check, m, Coded_Outside_Text(onoff, block_int(m->params, place - 1), where).c_str());
    }
    // The switches the check reads: type 211 the von Mises switch (integer 7,
    // integer 4 up to version 1.95), type 11 the three stress switches
    // (integers 2 to 4). All of them 0 leave the member's table empty.
    WarnTarget target = {check, m};
    const int32_t options = Member_Steel_Options(m);
    if (Get_Nachweis_Typnummer(check) == 211) {
        if (!(options & STEEL_OPTION_VON_MISES)) {
            const int place = Get_Design_Data_Store()->version > 1.95f ? 7 : 4;
            char text[160];
            std::snprintf(text, sizeof text,
                          "der Schalter der Vergleichsspannung an Stelle %d der ganzen Zahlen ist 0; der Nachweis "
                          "bemisst den Stab nicht",
                          place);
            warn_member(kWarnSteelSwitchOff, text, &target);
        }
    } else if (!(options & STEEL_OPTION_STRESSES)) {
        warn_member(kWarnSteelSwitchOff,
                    "die Schalter der Spannungen an Stelle 2 bis 4 der ganzen Zahlen sind 0; der Nachweis bemisst "
                    "den Stab nicht",
                    &target);
    }
}

}  // namespace

int Is_Designed_Nachweistyp(int32_t type) { return Is_Designed_Check_Type(type) ? 1 : 0; }

int Check_Design_Data_Input(const DesignDataStore* store) { return Check_Teilsicherheiten_Files(store); }

void Check_Member_Design_Data(Nachweisgruppe* checks)
{
    const DesignDataStore* store = Get_Design_Data_Store();
    if (!store || !store->loaded) return;
    // The reinforced-concrete checks of the job by member: a field that one
    // norm family keeps 0 at its place may be read by a check of the other
    // family at its place (a job that checks the member under both).
    std::unordered_map<int32_t, std::vector<RcMemberCheck>> rc_checks;
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* check = Get_Nachweis(checks, i);
        const Nachweisdaten* d = check ? Get_Nachweisdaten(check) : nullptr;
        const CheckTypeRecord* rec = d ? d->param : nullptr;
        if (!rec || !d->object_flags || !Is_Rc_Check_Type(Get_Nachweis_Typnummer(check))) continue;
        const RcMemberCheck one = {Get_Nachweis_Typnummer(check), d->ints, d->ints ? d->m : 0};
        for (int32_t k = 0; k < d->object_count && k < rec->member_count; ++k)
            if (d->object_flags[k] & 1) rc_checks[rec->member_numbers[k]].push_back(one);
    }
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* check = Get_Nachweis(checks, i);
        const Nachweisdaten* d = check ? Get_Nachweisdaten(check) : nullptr;
        const CheckTypeRecord* rec = d ? d->param : nullptr;
        if (!rec || !d->object_flags) continue;
        const int32_t t = Get_Nachweis_Typnummer(check);
        for (int32_t k = 0; k < d->object_count && k < rec->member_count; ++k) {
            if (!(d->object_flags[k] & 1)) continue;
            const BeamBemProps* m = Find_BeamBem_Props(store->members, rec->member_numbers[k], nullptr);
            if (!m) continue;
            if (Is_Rc_Check_Type(t)) check_rc(check, d, m, rc_checks[m->number]);
            else if (Is_Steel_Check_Type(t)) check_steel(check, m);
        }
    }
}

void Report_Combination_Only_Checks(const Nachweisgruppe* checks)
{
    const DesignDataStore* store = Get_Design_Data_Store();
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* check = Get_Nachweis(checks, i);
        if (!check || Is_Designed_Nachweistyp(Get_Nachweis_Typnummer(check))) continue;
        char text[COMBINATION_ONLY_TEXT_SIZE];
        Combination_Only_Text(check->header.id, Get_Nachweis_Typnummer(check), text, sizeof text);
        Write_Nachweis_Text("%s", text);
        // Members of the check that carry design data (a steel or a
        // reinforced-concrete block): the type is most likely mistyped (13
        // for 31), and its members stay without the design they were
        // prepared for. Once per check, a warning.
        const Nachweisdaten* d = Get_Nachweisdaten(check);
        const CheckTypeRecord* rec = d ? d->param : nullptr;
        if (!store || !store->loaded || !rec || !d->object_flags) continue;
        std::string members;
        int count = 0;
        for (int32_t k = 0; k < d->object_count && k < rec->member_count; ++k) {
            if (!(d->object_flags[k] & 1)) continue;
            const BeamBemProps* m = Find_BeamBem_Props(store->members, rec->member_numbers[k], nullptr);
            if (!m || (m->design_kind != kSteelKind && m->design_kind != kShellKind)) continue;
            if (++count <= kListedMembers)
                members += (count > 1 ? ", " : "") + std::to_string(m->number);
        }
        if (count == 0) continue;
        if (count > kListedMembers) members += ", ...";
        Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", Design_Data_Unused_Text(check->header.id,
                             Get_Nachweis_Typnummer(check), count, members.c_str()).c_str());
    }
}

std::string Design_Data_Unused_Text(int32_t check_number, int32_t type, int members, const char* numbers)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "Nachweis %d: Nachweistyp %d hat keine Bemessung; die Bemessungsdaten %s %s werden nicht "
                  "verwendet.",
                  check_number, type, members == 1 ? "des Stabes" : "der Stäbe", numbers);
    return text;
}

void Combination_Only_Text(int32_t check_number, int32_t type, char* text, size_t size)
{
    std::snprintf(text, size,
                  "Nachweis %d (Typ %d): Für diesen Nachweistyp gibt es in diesem Programm keine Bemessung; "
                  "der Nachweis liefert nur seine Lastkombinationen.",
                  check_number, type);
}
