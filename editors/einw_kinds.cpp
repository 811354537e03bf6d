// Kinds, types and load-duration classes of actions (see the header).
#include "editors/einw_kinds.h"

#include "editors/einw_model.h"
#include "editors/nchw_settings.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Turns an action's kind and type numbers into captions, a long name and a load-duration class,
// and builds the rows of the action and load-case panels. Kinds run from 1 to 7 and types from 1
// to 11, while the tables start at 0. Texts depend on the norm type in Einw_Model(), so that must
// be set before they are asked for. The Add functions bind sheet elements to two static panel
// records; the change handlers then store a new value in the action and, for kind, type and KLED
// switch, derive the class again if it is automatic.
const char* const kKindNames[7] = {"ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten",
                                   "Zwang", "Vorspannung", "Sonderlast", "Erdbeben"};
// Norm types under which a kind's caption is shown (bit n = norm type n).
const int kKindNorms[7] = {0x3F, 0x3F, 0x01, 0x09, 0x21, 0x27, 0x01};

const char* const kTypeCaptions0[11] = {
    "Nutzlast: Wohn-, Büroräume", "Nutzlast: Versammlungs-, Verkaufsräume", "Nutzlast: Lagerräume",
    "Verkehrslast: Fahrzeug bis 30 kN", "Verkehrslast: Fahrzeug bis 160 kN", "Verkehrslast: Dachlasten",
    "Schneelast", "Windlast", "Temperatur", "Baugrundsetzung", "sonstige Einwirkungen"};
// The entries " " stand for types 4, 5, 6, 9 and 10, which norm type 1 does not offer; long_name
// gives them the same name as type 11.
const char* const kTypeCaptions1[11] = {
    "- Wohn-, Büroräume", "- Versammlungs-, Verkaufsräume", "- Lagerräume", " ", " ", " ",
    "Schneelasten", "Windlasten", " ", " ", "sonstige Einwirkungen"};

// Indexed by type - 1, so the order must stay that of kTypeCaptions0: snow is type 7, index 6, in
// both tables.
const char* const kVariableNames[11] = {
    "veränderliche Nutzlasten in Wohn-, Büroräumen",
    "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen",
    "veränderliche Nutzlasten in Lagerräumen",
    "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN",
    "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN",
    "veränderliche Dachlasten",
    "veränderliche Schneelasten",
    "veränderliche Windlasten",
    "veränderliche Temperaturlasten",
    "veränderliche Baugrundsetzungen",
    "sonstige veränderliche Einwirkungen"};

const char* const kUnknown = "????????";

char g_name[120];
// A null text in the first entry means the table has not been built yet; static storage starts
// zeroed, and the caption getters test for this.
EinwCaption g_kind_captions[7];
EinwCaption g_type_captions[11];
bool g_show_fatigue = true;
bool g_show_kled = true;
// Sheet elements are given addresses of fields in the two panel records, so these must stay in
// place as long as the sheet uses them.
EinwActionPanel g_action_panel;
EinwLoadCasePanel g_load_case_panel;

// The order of the tests matters. Kind 6 has its own name under norm types 0 to 2; under 3 and 4
// it reaches the switch and comes out as a variable load. Kind 4 with type 9 gives "Zwang aus
// Temperatur" under 0, "Zwangslasten" under 3 and "veränderliche Lasten" under 2 and 4.
const char* long_name(int norm, int kind, int type)
{
    if (norm == 5)
        return "";
    if (kind == 1 && norm >= 0 && norm <= 4)
        return "ständige Lasten";
    if (kind == 6 && norm >= 0 && norm <= 2)
        return "Sonderlast für außergewöhnliche Bemessungssituation";
    switch (norm) {
    case 0:
        if (kind == 2 && type >= 1 && type <= 11)
            return kVariableNames[type - 1];
        if (kind == 3)
            return "Flüssigkeitsdruck/Maschinenlasten (\xC0=1.35)";
        if (kind == 4 && type == 9)
            return "Zwang aus Temperatur";
        if (kind == 4 && type == 10)
            return "Zwang aus Baugrundsetzungen";
        if (kind == 4 && type == 11)
            return "Zwang aus sonstigen Einwirkungen";
        if (kind == 5)
            return "Vorspannung";
        if (kind == 7)
            return "Erdbebenlast";
        return kUnknown;
    case 1:
        // Kinds 2 to 5 share one set of names, chosen by type. A type outside 1 to 11 matches
        // neither test and ends at kUnknown, which also keeps type - 1 inside the table.
        if (kind >= 2 && kind <= 5) {
            if (type == 1 || type == 2 || type == 3 || type == 7 || type == 8)
                return kVariableNames[type - 1];
            if (type == 4 || type == 5 || type == 6 || type == 9 || type == 10 || type == 11)
                return "sonstige veränderliche Einwirkungen";
        }
        return kUnknown;
    case 2:
        return kind >= 2 && kind <= 5 ? "veränderliche Lasten" : kUnknown;
    case 3:
        if (kind == 2 || kind == 3 || kind == 5 || kind == 6)
            return "veränderliche Lasten";
        return kind == 4 ? "Zwangslasten" : kUnknown;
    case 4:
        return kind >= 2 && kind <= 6 ? "veränderliche Lasten" : kUnknown;
    default:
        return kUnknown;
    }
}

void box(const char* title, std::initializer_list<const char*> lines)
{
    Init_Message();
    if (title)
        Set_Message_Title(title);
    for (const char* l : lines)
        Fill_Message(l);
    Draw_Message();
}

// The KLED list of the panel follows the action: inactive while derived.
void show_kled(const ActionEntry* a)
{
    EinwActionPanel& p = g_action_panel;
    p.kled_class = a->kled_class;
    p.kled_auto = a->kled_auto;
    // State 0 means hidden, and a hidden list stays hidden: a visible one is switched to -1
    // (inactive) while the class is derived and to 1 when it is chosen by hand. Before the rows
    // exist the handle is -1 and nothing is touched.
    if (p.kled_list > 0 && ActivState_of_Button_PS(p.kled_list) != 0)
        Change_Activity_PS(p.kled_list, a->kled_auto ? -1 : 1);
}

} // namespace

const char* Einw_ActionTypeName(int kind, int type)
{
    std::snprintf(g_name, sizeof g_name, "%s", long_name(Einw_Model().norm_type, kind, type));
    return g_name;
}

// Results 0 to 4 are positions in the panel's KLED list, from "ständig" to "sehr kurz". The norm
// type plays no part. For kind 2 the type decides, and types without a case of their own, like
// unknown kinds, get the middle class 2.
int Einw_KledRule(int kind, int type)
{
    switch (kind) {
    case 1:
    case 3:
    case 5:
        return 0;
    case 2:
        if (type == 3)
            return 1;
        if (type == 6 || type == 8)
            return 3;
        // Snow depends on a setting outside the action. Stored classes do not follow a change of
        // that setting until the rule runs again, for instance through Einw_DeriveKledClasses.
        if (type == 7)
            return Nchw_SnowAbove1000() ? 2 : 3;
        if (type == 10)
            return 0;
        return 2;
    case 4:
        return type == 10 ? 0 : 2;
    case 6:
    case 7:
        return 4;
    default:
        return 2;
    }
}

void Einw_DeriveKledClasses()
{
    for (ActionEntry* a = Einw_Model().actions.head; a; a = a->next)
        if (a->kled_auto)
            a->kled_class = Einw_KledRule(a->kind, a->type);
}

// The two switches are just stored and read back here, any nonzero value counting as on;
// Einw_AddActionRows creates its rows whatever they say.
void Einw_ShowFatigueOption(int on) { g_show_fatigue = on != 0; }
void Einw_ShowKledOption(int on) { g_show_kled = on != 0; }
int Einw_FatigueOptionShown() { return g_show_fatigue; }
int Einw_KledOptionShown() { return g_show_kled; }

// Rebuilds both tables in full. It has to run again after a change of norm type, because the
// getters below call it only while a table is still empty.
void Einw_KindTypeCaptions(int with_buttons)
{
    const int norm = Einw_Model().norm_type;
    const bool known = norm >= 0 && norm <= 5;
    for (int k = 0; k < 7; ++k) {
        // Testing known first keeps the shift count within 0 to 5. Under norm type 3, "Zwang" has
        // 0x09 >> 3 = 1, lowest bit set, and is shown; "Vorspannung" has 0x21 >> 3 = 4, lowest bit
        // clear, and gets " ".
        const bool shown = known && (kKindNorms[k] >> norm & 1);
        g_kind_captions[k] = {shown ? kKindNames[k] : " ", 0, 0, 0};
        // Index 5 is kind 6, in red, and index 6 is kind 7, in blue: the two kinds for which
        // Einw_OnActionKindChanged can show a warning.
        if (k == 5)
            g_kind_captions[k].r = 200;
        if (k == 6)
            g_kind_captions[k].b = 200;
    }
    for (int t = 0; t < 11; ++t)
        g_type_captions[t] = {norm == 0 ? kTypeCaptions0[t] : norm == 1 ? kTypeCaptions1[t] : " ", 0, 0, 0};
    if (!with_buttons)
        return;
    const EinwActionPanel& p = g_action_panel;
    for (int k = 0; k < 7; ++k)
        if (p.kind_options[k] > 0)
            Add_Aligned_Connected_Text_to_Button_of_PS(
                p.kind_options[k], g_kind_captions[k].text,
                Nearest_Color_Index(g_kind_captions[k].r, g_kind_captions[k].g, g_kind_captions[k].b), 0, 0x1000);
    for (int t = 0; t < 11; ++t)
        if (p.type_options[t] > 0)
            Add_Aligned_Connected_Text_to_Button_of_PS(p.type_options[t], g_type_captions[t].text,
                                                       Nearest_Color_Index(0, 0, 0), 0, 0x1000);
}

// A kind outside 1 to 7 yields null. The pointer leads into the static table, so a later rebuild
// changes the caption behind it.
const EinwCaption* Einw_KindCaption(int kind)
{
    if (!g_kind_captions[0].text)
        Einw_KindTypeCaptions(0);
    return kind >= 1 && kind <= 7 ? &g_kind_captions[kind - 1] : nullptr;
}

const EinwCaption* Einw_TypeCaption(int type)
{
    if (!g_type_captions[0].text)
        Einw_KindTypeCaptions(0);
    return type >= 1 && type <= 11 ? &g_type_captions[type - 1] : nullptr;
}

EinwActionPanel& Einw_ActionPanel() { return g_action_panel; }
EinwLoadCasePanel& Einw_LoadCasePanel() { return g_load_case_panel; }

void Einw_AddActionRows(int x, int y)
{
    EinwActionPanel& p = g_action_panel;
    // The reset must precede the first Add call, since it would otherwise wipe the handles just
    // stored.
    p = EinwActionPanel();
    p.number_field = Add_Float_to_PS(x + 120, y, 4, "%3.0f", 0, 0, &p.number, EINW_EV_ACTION_NUMBER);
    p.name_field = Add_Text_Field_to_PS(x + 120, y + 24, 24, p.name, sizeof p.name, EINW_EV_ACTION_NAME);
    for (int k = 0; k < 7; ++k)
        p.kind_options[k] = Add_Alternativ_Button_to_PS(x, y + 56 + 20 * k, 0, RADIO_BUTTON_LAYOUT, &p.kind, k + 1,
                                                        EINW_EV_ACTION_KIND);
    for (int t = 0; t < 11; ++t)
        p.type_options[t] = Add_Alternativ_Button_to_PS(x + 300, y + 56 + 20 * t, 0, RADIO_BUTTON_LAYOUT, &p.type,
                                                        t + 1, EINW_EV_ACTION_TYPE);
    // The eleven type rows form the taller column, so the lower block starts at y + 56 + 220 + 8 =
    // y + 284.
    const int yb = y + 56 + 20 * 11 + 8;
    p.fatigue_box = Add_Logical_Button_to_PS(x, yb, 0, CHBOX_BUTTON_LAYOUT, &p.fatigue, EINW_EV_FATIGUE);
    p.fatigue_help = Add_Single_Button_to_PS(x + 260, yb, 0, EINW_EV_FATIGUE_HELP, 0, nullptr, 0);
    p.kled_auto_box = Add_Logical_Button_to_PS(x, yb + 28, 0, CHBOX_BUTTON_LAYOUT, &p.kled_auto, EINW_EV_KLED_AUTO);
    p.kled_list = Add_Stringlist_to_PS(x + 60, yb + 28, 0, EINW_EV_KLED_CLASS, 0, 0, 0, &p.kled_class);
    // The position in this list is the kled_class value, so the order must match Einw_KledRule.
    for (const char* c : {"ständig", "lang", "mittel", "kurz", "sehr kurz"})
        Fill_Stringlist_of_PS(p.kled_list, 0, c);
    p.kled_help = Add_Single_Button_to_PS(x + 260, yb + 28, 0, EINW_EV_KLED_HELP, 0, nullptr, 0);
    for (int h : {p.fatigue_help, p.kled_list, p.kled_help})
        Change_Activity_PS(h, 0);
    // Needs the option handles stored above, hence the place at the end.
    Einw_KindTypeCaptions(1);
}

void Einw_AddLoadCaseRows(int x, int y)
{
    EinwLoadCasePanel& p = g_load_case_panel;
    p = EinwLoadCasePanel();
    const LoadStructure& m = Einw_Model();
    p.number_field = Add_Float_to_PS(x + 120, y, 4, "%4.0f", 0, 0, &p.number, EINW_EV_LC_NUMBER);
    p.name_field = Add_Text_Field_to_PS(x + 120, y + 24, 24, p.name, sizeof p.name, EINW_EV_LC_NAME);
    p.action_list = Add_Stringlist_to_PS(x + 120, y + 48, 0, EINW_EV_LC_ACTION, 0, 0, 0, &p.action_index);
    p.no_action_box = Add_Logical_Button_to_PS(x + 400, y + 48, 0, CHBOX_BUTTON_LAYOUT, &p.no_action,
                                               EINW_EV_LC_NO_ACTION);
    p.folder_list = Add_Stringlist_to_PS(x + 120, y + 72, 0, EINW_EV_LC_FOLDER, 0, 0, 0, &p.folder_index);
    p.type_list = Add_Stringlist_to_PS(x + 120, y + 96, 0, EINW_EV_LC_TYPE, 0, 0, 0, &p.type_index);
    // The bound type_index is a position in this list, not a type code: with 1 and 999 offered,
    // position 1 stands for 999.
    for (int i = 0; i < m.offered_load_case_type_count; ++i) {
        const int t = m.offered_load_case_types[i];
        Fill_Stringlist_of_PS(p.type_list, 0, t == 1 ? "additiv" : t == 2 ? "alternativ" : t == 999 ? "aufteilen"
                                                                                                     : "?????");
    }
    for (int g = 0; g < EINW_ALT_GROUPS; ++g) {
        p.group_options[g] = Add_Alternativ_Button_to_PS(x, y + 128 + 20 * g, 0, RADIO_BUTTON_LAYOUT, &p.group, g + 1,
                                                         EINW_EV_LC_GROUP);
        Add_Aligned_Connected_Text_to_Button_of_PS(p.group_options[g], m.alt_group_names[g], Nearest_Color_Index(0, 0, 0),
                                                   0, 0x1000);
    }
    for (int h : {p.number_field, p.name_field, p.action_list, p.no_action_box, p.folder_list, p.type_list})
        Change_Activity_PS(h, 0);
}

// The kind is stored before the rule runs because the rule is given the action's new values: with
// type 7, going from kind 2 to kind 6 ends at class 4. The warning boxes inform and do not stop
// the change.
int Einw_OnActionKindChanged(ActionEntry* a, int kind)
{
    if (!a || kind == a->kind)
        return 0;
    a->kind = kind;
    const int norm = Einw_Model().norm_type;
    if (norm >= 0 && norm <= 2 && kind == 6)
        box(nullptr, {"Sonderlasten sind der Untersuchung", "von Katastrophenzuständen vorbehalten!", " ",
                      "Werden Sonderlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
                      "geführt, so bewirken sie bei Anwendung", "der neuen Normen automatisch eine",
                      "außergewöhnliche Bemessungssituation!"});
    if (norm >= 0 && norm <= 2 && kind == 7)
        box(nullptr, {"Erdbebenlasten sind der Untersuchung", "von Erdbeben vorbehalten!", " ",
                      "Werden Erdbebenlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
                      "geführt, so bewirken sie bei Anwendung", "der neuen Normen automatisch eine",
                      "Erdbebenbemessungssituation!"});
    if (a->kled_auto)
        a->kled_class = Einw_KledRule(a->kind, a->type);
    g_action_panel.kind = a->kind;
    show_kled(a);
    return 1;
}

int Einw_OnActionTypeChanged(ActionEntry* a, int type)
{
    if (!a || type == a->type)
        return 0;
    a->type = type;
    // Einw_UserNewAction takes this as the type of the next new action.
    Einw_Model().last_action_type = type;
    if (a->kled_auto)
        a->kled_class = Einw_KledRule(a->kind, a->type);
    g_action_panel.type = a->type;
    show_kled(a);
    return 1;
}

int Einw_OnFatigueChanged(ActionEntry* a, int on)
{
    // Both sides are reduced to truth values, so a stored 1 and an on of 5 count as equal.
    if (!a || (on != 0) == (a->fatigue_relevant != 0))
        return 0;
    a->fatigue_relevant = on ? 1 : 0;
    return 1;
}

int Einw_OnKledAutoChanged(ActionEntry* a, int on)
{
    if (!a)
        return 0;
    // Switching to automatic can change the class too, so both old values go into the answer.
    // Switching off keeps the last class as the starting point for a choice by hand.
    const int before_auto = a->kled_auto, before_class = a->kled_class;
    a->kled_auto = on ? 1 : 0;
    if (a->kled_auto)
        a->kled_class = Einw_KledRule(a->kind, a->type);
    show_kled(a);
    return before_auto != a->kled_auto || before_class != a->kled_class;
}

int Einw_OnKledClassChanged(ActionEntry* a, int kled)
{
    // Refuses numbers outside the five classes. kled_auto is not tested: a class stored while it
    // is on lasts until the rule next runs.
    if (!a || kled < 0 || kled > 4 || kled == a->kled_class)
        return 0;
    a->kled_class = kled;
    return 1;
}

void Einw_FatigueHint()
{
    box("Ermüdungsrelevanz nach Eurocode 2",
        {"Die Festlegung ist nur für den Ermüdungsnachweis", "nach Eurocode 2 (EN 1992-1) relevant!", " ",
         "Aktivieren Sie das Kontrollkästchen, wenn die", "aktuell ausgewählte Einwirkung zu den zyklischen,",
         "zur Ermüdung führenden Einwirkungen gehört."});
}

void Einw_KledHint()
{
    box("Klasse der Lasteinwirkungsdauer",
        {"Die Festlegung ist nur für den Tragfähigkeitsnachweis", "nach EC5 bzw. DIN 1052:2008-12 (Holzbau) relevant!",
         " ", "Ordnen Sie der aktuell ausgewählten Einwirkung die", "Klasse der Lasteinwirkungsdauer (KLED) zu."});
}
