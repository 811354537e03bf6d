// The property view of the check panel and the check-type description box.
#include "editors/nchw_propview.h"

#include "base/textutil.h"
#include "editors/nchw_model.h"
#include "forms/scrollarea.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <string>

namespace {

// Turns the numeric codes of a check type into German texts and draws them in two places: a scroll
// area for the model's current check, and a sheet rectangle for a type picked by its position
// among the selectable ones. Both drawing routines go through the same text functions and differ
// mainly in asking for the long or the short wording. The scroll area also shows the options,
// judging each against the check's values through the dependency and group functions. The slot of
// that area is the only changing state kept here; while it is negative the property view draws
// nothing.
int g_area = -1;

const int NORMAL = 0x1000;
const int BOLD = 0x11000;

// Pictures of the option states: 11 x 11 pixel one-bit masks, two bytes a row.
const unsigned char kBoxOff[] = {0xFF, 0xE0, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80,
                                 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0x80, 0x20, 0xFF, 0xE0};
const unsigned char kBoxOn[] = {0xFF, 0xE0, 0x80, 0x20, 0xA0, 0xA0, 0x91, 0x20, 0x8A, 0x20, 0x84,
                                0x20, 0x8A, 0x20, 0x91, 0x20, 0xA0, 0xA0, 0x80, 0x20, 0xFF, 0xE0};
const unsigned char kRadioOff[] = {0x1F, 0x00, 0x60, 0xC0, 0x40, 0x40, 0x80, 0x20, 0x80, 0x20, 0x80,
                                   0x20, 0x80, 0x20, 0x80, 0x20, 0x40, 0x40, 0x60, 0xC0, 0x1F, 0x00};
const unsigned char kRadioOn[] = {0x1F, 0x00, 0x60, 0xC0, 0x40, 0x40, 0x8E, 0x20, 0x9F, 0x20, 0x9F,
                                  0x20, 0x9F, 0x20, 0x8E, 0x20, 0x40, 0x40, 0x60, 0xC0, 0x1F, 0x00};
// The sizes must agree with the tables above: 11 rows of 2 bytes are the 22 bytes each table
// holds.
const ScrollMask kMaskBoxOff = {11, 11, 2, kBoxOff};
const ScrollMask kMaskBoxOn = {11, 11, 2, kBoxOn};
const ScrollMask kMaskRadioOff = {11, 11, 2, kRadioOff};
const ScrollMask kMaskRadioOn = {11, 11, 2, kRadioOn};

int rgb(int r, int g, int b) { return Nearest_Color_Index(r, g, b); }

// The sheet's face colour as a palette index (greyed-out entries).
int face_colour() { return GetKBZColor(-1); }

const char* pick(int short_form, const char* long_text, const char* short_text)
{
    return short_form ? short_text : long_text;
}

} // namespace

// Codes 1, 2 and 4 add up to the mixtures 3, 5, 6 and 7, while 8, 16 and 32 stand alone. The whole
// value is compared, so a sum such as 17 matches no case and reads "alle Materialien".
const char* Nchw_MaterialText(int material)
{
    switch (material) {
    case 1: return "Stahlbeton";
    case 2: return "Stahl";
    case 3: return "Stahlbeton und Stahl";
    case 4: return "Holz";
    case 5: return "Stahlbeton und Holz";
    case 6: return "Stahl und Holz";
    case 7: return "Stahlbeton, Stahl und Holz";
    case 8: return "benutzerdefinierte Materialien";
    case 16: return "Stahlbeton (Brückenbau)";
    case 32: return "Aluminium";
    default: return "alle Materialien";
    }
}

// The short form changes only the last two texts; codes 1 and 2 read the same in both views.
const char* Nchw_CheckKindText(int mask, int short_form)
{
    switch (mask) {
    case 1: return "Tragfähigkeitsnachweis";
    case 2: return "Gebrauchstauglichkeitsnachweis";
    case 3: return pick(short_form, "Nachweistyp frei wählbar", "frei wählbar");
    default: return pick(short_form, "Nachweistyp irelevant", "irelevant");
    }
}

// The basic values 1 (rare), 2 (frequent) and 4 (quasi-permanent) add up in pairs, so 5 = 1 + 4
// reads "selten oder quasiständig". All three together, 7, have no case of their own and fall to
// the freely selectable text, as does 0.
const char* Nchw_CombinationText(int mask, int short_form)
{
    switch (mask) {
    case 1: return pick(short_form, "für seltene Kombinationen", "selten");
    case 2: return pick(short_form, "für häufige Kombinationen", "häufig");
    case 3: return pick(short_form, "für seltene oder häufige Kombinationen", "selten oder häufig");
    case 4: return pick(short_form, "für quasiständige Kombinationen", "quasiständig");
    case 5: return pick(short_form, "für seltene oder quasiständige Kombinationen", "selten oder quasiständig");
    case 6: return pick(short_form, "für häufige oder quasiständige Kombinationen", "häufig oder quasiständig");
    case 8: return pick(short_form, "für nicht-häufige Kombinationen", "nicht-häufig");
    default: return pick(short_form, "für frei wählbare Kombinationen", "frei wählbar");
    }
}

// Only a single rule is named. A mask with several bits, such as 3 = 1 + 2, matches no case and is
// shown as adjustable.
const char* Nchw_RuleText(int mask, int short_form)
{
    switch (mask) {
    case 1: return pick(short_form, "Kombinationsregel: DIN1055-100", "DIN1055-100");
    case 2: return pick(short_form, "Kombinationsregel: Eurocode", "Eurocode");
    case 4: return pick(short_form, "Kombinationsregel: DIN 18800", "DIN 18800");
    case 8: return pick(short_form, "Kombinationsregel: charakteristisch", "charakteristisch");
    case 16: return pick(short_form, "Kombinationsregel: DIN 1072", "DIN 1072");
    case 32: return pick(short_form, "Kombinationsregel: Brückenbau", "Brückenbau");
    default: return pick(short_form, "Kombinationsregel: einstellbar", "einstellbar");
    }
}

const char* Nchw_AnalysisModeText(int mode)
{
    switch (mode) {
    case 1: return "lineare Schnittgrößenberechnung";
    case 2: return "nichtlineare Schnittgrößenberechnung";
    default: return "keine Angaben";
    }
}

// The wording depends on both words: extremizations are called required when they are allowed and
// collectives are not, since they are then the only source of combinations. Nchw_CollectiveLine is
// the mirror image, so the two lines have to be changed together. With both low bits clear, both
// lines say "nicht möglich".
const char* Nchw_ExtremizationLine(const CheckTypeDef* t)
{
    if (!(t->extremizations_allowed & 1))
        return "Extremierungen nicht möglich";
    return (t->collectives_allowed & 1) ? "Extremierungen erlaubt" : "Extremierungen erforderlich";
}

const char* Nchw_CollectiveLine(const CheckTypeDef* t)
{
    if (!(t->collectives_allowed & 1))
        return "Lastkollektive nicht möglich";
    return (t->extremizations_allowed & 1) ? "Lastkollektive erlaubt" : "Lastkollektive erforderlich";
}

int Nchw_OptionEntryEnabled(const CheckTypeDef* t, const int* values, int i)
{
    // The second limit guards the value array: a type may announce more options than
    // NCHW_OPTION_VALUES, and entries beyond that have no value to test.
    if (!t || i < 0 || i >= t->option_count || i >= NCHW_OPTION_VALUES)
        return 0;
    const int dep = t->options[i].depends_on;
    if (dep < 1)
        return 1;
    // depends_on names a slot, not an index, so the entry has to be searched for, and its index
    // then selects the value. With depends_on 7 and slot 7 at index 2, values[2] decides. Only
    // this direct dependency is tested, not whether the entry found is itself enabled.
    for (int j = 0; j < t->option_count && j < NCHW_OPTION_VALUES; ++j)
        if (t->options[j].slot == dep)
            return values[j] != 0;
    return 1;  // names no entry: nothing can switch it off
}

// A group of A entries keeps its choice in the value of its first entry, so callers use this index
// to read it. With kind 2 entries of one group at indexes 3, 4 and 5, all three give 3. The
// members need not be adjacent, because each earlier entry is compared. The index is not checked
// against option_count; the caller has to keep it below that.
int Nchw_OptionGroupFirst(const CheckTypeDef* t, int i)
{
    if (!t || i < 0 || i >= NCHW_OPTION_VALUES || t->options[i].option_kind != 2)
        return i;
    for (int j = 0; j < i; ++j)
        if (t->options[j].option_kind == 2 && t->options[j].group == t->options[i].group)
            return j;
    return i;
}

void Nchw_SetPropertyViewArea(int slot) { g_area = slot; }
int Nchw_PropertyViewArea() { return g_area; }

void Nchw_DrawCheckProperties()
{
    const int area = g_area;
    if (area < 0)
        return;
    const int green = rgb(50, 170, 50), black = rgb(0, 0, 0), red = rgb(255, 0, 0);
    // Cleared before the type is looked up, so that without a current check no lines of the
    // previous one stay in the area.
    Clear_Scroll_Area(area);
    const CheckEntry* c = Nchw_Model().current_check;
    const CheckTypeDef* t = c ? c->check_type : nullptr;
    if (!t)
        return;
    auto text = [&](int x, int y, const char* s, int font, int colour) {
        Add_Text_to_Scroll_Area(area, x, y, s, font, colour, 0);
    };
    // The warning for a switched-off check takes the first line and moves everything below it down
    // by 20 pixels.
    const int d = (c->active & 1) ? 0 : 20;
    if (d)
        text(10, 20, "Der Nachweis ist deaktiviert!", BOLD, red);
    text(10, 20 + d, "NACHWEISTYP:", BOLD, green);
    text(25, 34 + d, Nchw_MaterialText(t->material), NORMAL, black);
    text(25, 46 + d, Trim_Blanks(t->text), BOLD, black);
    text(25, 61 + d, Nchw_CheckKindText(t->check_kind_mask, 0), NORMAL, black);
    // y is the baseline of the last line of the type section, and all later sections are placed
    // relative to it. For an active check it is 61, or 76 when the combination line is added,
    // which puts the next heading at 81 or 96.
    int y = 61 + d;
    if (t->check_kind_mask == 2) {
        text(25, 76 + d, Nchw_CombinationText(t->combination_mask, 0), NORMAL, black);
        y = 76 + d;
    }
    text(10, y + 20, "LASTKOMBINATIONEN:", BOLD, green);
    text(25, y + 34, Nchw_ExtremizationLine(t), NORMAL, black);
    text(25, y + 48, Nchw_CollectiveLine(t), NORMAL, black);
    text(25, y + 62, Nchw_RuleText(t->rule_mask, 0), NORMAL, black);
    text(10, y + 82, "RECHENMODUS:", BOLD, green);
    text(25, y + 96, Nchw_AnalysisModeText(t->analysis_mode), NORMAL, black);
    text(10, y + 116, "OPTIONALE EINSTELLUNGEN:", BOLD, green);
    int yo = y + 130;
    if (t->option_count == 0) {
        text(25, yo, "nicht vorhanden", NORMAL, black);
    } else {
        const int grey = face_colour();
        for (int i = 0; i < t->option_count && i < NCHW_OPTION_VALUES; ++i) {
            const CheckTypeOption& o = t->options[i];
            const bool enabled = Nchw_OptionEntryEnabled(t, c->option_value, i) != 0;
            const int colour = enabled ? black : grey;
            // The sheet spaces entries 19 pixels apart, the view 15.
            yo += o.gap * 15 / 19;
            if (o.option_kind == 1) {
                Add_Bitmap_to_Scroll_Area(area, o.indent + 15, yo - 9,
                                          c->option_value[i] ? &kMaskBoxOn : &kMaskBoxOff, colour);
                text(o.indent + 31, yo, o.label, NORMAL, colour);
            } else if (o.option_kind == 2) {
                // The value at the group's first index holds the value_or_style of the chosen
                // entry, not a yes or no for each entry.
                const bool chosen = o.value_or_style == c->option_value[Nchw_OptionGroupFirst(t, i)];
                Add_Bitmap_to_Scroll_Area(area, o.indent + 15, yo - 9, chosen ? &kMaskRadioOn : &kMaskRadioOff,
                                          colour);
                text(o.indent + 31, yo, o.label, NORMAL, colour);
            } else if (o.option_kind == 3) {
                // Plain text lines stay black even when their dependency is not met; only entries
                // with a picture turn grey.
                text(o.indent + 15, yo, o.label, NORMAL, black);
            }
            yo += 15;
        }
    }
    Set_Scroll_Position(area, 0.0, 0.0);
    Show_Scroll_Area(area);
    Set_Scroll_Area_Activity(area, 1);
}

void Nchw_DrawCheckTypeDescription(int x1, int y1, int x2, int y2, int n)
{
    const ChecksModel& m = Nchw_Model();
    const CheckTypeDef* t = nullptr;
    int k = 0;
    // k counts accepted types only, and without a filter each type is accepted. If the filter
    // takes the first, third and fourth type, n = 1 gives the third. The loop ends as soon as t is
    // set.
    for (const CheckTypeDef* p = m.types.head; p && !t; p = p->next)
        if (!m.type_filter || m.type_filter(p->id)) {
            if (k == n)
                t = p;
            ++k;
        }
    // The fallback ignores the filter. With an empty list t stays null, and the rectangle is drawn
    // without text.
    if (!t)
        t = m.types.head;
    // View and foreground colour belong to the sheet and are changed below, so both are saved here
    // and put back at the end; an early return in between would leave them changed.
    int vx1, vy1, vx2, vy2;
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    const int colour = pxQFgc();
    pxFgc(-1);
    pxRect(x1, y1, x2, y2);
    pxView(x1, y1, x2, y2);
    if (t) {
        auto label = [&](int dy, const char* s) { Draw_Funny_Text_to_PS(x1, y1 + dy, s, BOLD, 0); };
        auto value = [&](int dy, const char* s, int font = NORMAL) {
            Draw_Funny_Text_to_PS(x1 + 75, y1 + dy, s, font, 0);
        };
        label(15, "BEZEICHNUNG:");
        value(15, Trim_Blanks(t->name));
        value(27, Trim_Blanks(t->text), BOLD);
        char id[40];
        std::snprintf(id, sizeof id, "interne Nummer = %d", t->id);
        value(39, id, BOLD);
        label(57, "MATERIAL:");
        value(57, Nchw_MaterialText(t->material));
        label(75, "KOMBI-TYPEN:");
        value(75, Nchw_ExtremizationLine(t));
        value(89, Nchw_CollectiveLine(t));
        label(107, "NACHWEISTYP:");
        value(107, Nchw_CheckKindText(t->check_kind_mask, 1));
        // The combination line exists for kind 2 only and pushes the following lines down by 14.
        // The rule line then stands at 139 instead of 125, in both cases 18 pixels below the line
        // before it.
        const int e = t->check_kind_mask == 2 ? 14 : 0;
        if (e) {
            label(121, "KOMBINATION:");
            value(121, Nchw_CombinationText(t->combination_mask, 1));
        }
        label(125 + e, "KOMBI-REGEL:");
        value(125 + e, Nchw_RuleText(t->rule_mask, 1));
        label(143 + e, "OPTIONEN:");
        value(143 + e, t->option_count ? "einstellbar" : "keine");
        label(161 + e, "RECHENMODUS:");
        value(161 + e, Nchw_AnalysisModeText(t->analysis_mode));
    }
    pxView(vx1, vy1, vx2, vy2);
    pxFgc(colour);
}
