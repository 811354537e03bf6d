// The dialog "Allgemeine Nachweiseinstellungen": a sheet of 360 x 500 pixels
// whose body is a scroll area with one collapsible section per bit of the
// section word. The dialog works on a copy of the settings; the standard
// values are set again at every rebuild, so a changed service class shows
// its kmod and kdef at once. The byte 0xC0 is the gamma of the package fonts.
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"

#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The sections in their order: bit and header.
struct Section {
    int bit;
    const char* header;
};
// Bit 0x10 stands here twice, so it switches on both timber sections. The position in this table
// is the section number that g_open, the switch in layout, Item::section and Work::toggled use, so
// a new or moved row needs these changed with it. A section word of 31 shows rows 1 to 6; row 0
// stays out because 31 lacks 0x20.
const Section kSections[7] = {{0x20, "Tragfähigkeitsnachweise nach Eurocode"},
                              {0x01, "Höhe über NN:"},
                              {0x10, "Holzbau"},
                              {0x02, "DIN 18800 (Stahlbau):"},
                              {0x04, "DIN 1045-1 (Stahlbeton):"},
                              {0x10, "DIN 1052:2008 (Holzbau)"},
                              {0x08, "DIN 1055-100"}};
// Indexed like kSections. A click on an expander changes the flag at once and not on OK, so a
// cancelled dialog still keeps its sections as they were left. Nchw_ResetSettingsDialog repeats
// these start values; change both together.
int g_open[7] = {1, 1, 1, 0, 0, 0, 0};  // survives between calls
SheetPlace g_place;

const int SHEET_W = 360, SHEET_H = 500;
const int AREA_TOP = 30, AREA_BOTTOM = 440;

// The dialog's working state: the copy and the bound ints of the boxes.
struct Work {
    ChecksGlobalSettings s;
    // Checkboxes bind to whole ints, so the situations are unpacked here: entry b stands for bit 1
    // << b of auto_situations, entry 3 for the value 8.
    int auto_bits[4] = {0, 0, 0, 0};
    // Starts at 0 in each dialog, so the stored concrete factors appear unchanged and editable
    // until the box is ticked.
    int concrete_std = 0;
    int editable_concrete = 1, editable_gamma = 1, editable_kmod = 1, editable_defl = 1;
    intptr_t toggled = -1;  // the expander clicked last
};

// One item of the layout: what it is, where (content pixels) and its key.
struct Item {
    enum Kind { Header, Text, Grey, Check, Radio, Float } kind;
    int x, y;
    std::string text;
    std::string key;
    // Points into the Work handed to layout, as number and most enable pointers do. That Work must
    // stay at its address until the scroll area is gone.
    int* value = nullptr;
    int option = 0;
    double* number = nullptr;
    const char* format = nullptr;
    int* enable = nullptr;
    int section = -1;
};

std::vector<Item> layout(Work& w)
{
    std::vector<Item> items;
    // Running text line, moved on by the lambdas below. With section word 31 and the start flags
    // the snow header stands at 16, its texts at 38, 52 and 66, its options at 80 and 96; y is
    // then 112, and the closing gap of 8 puts the next header at 120.
    int y = 16;
    auto text = [&](int x, const char* t, bool grey = false) {
        items.push_back({grey ? Item::Grey : Item::Text, x, y, t, ""});
        y += 14;
    };
    auto check = [&](int x, const char* t, int* v, const char* key, int* enable = nullptr) {
        Item it{Item::Check, x, y, t, key};
        it.value = v;
        it.enable = enable;
        items.push_back(it);
        y += 16;
    };
    // advance = false leaves y where it is, so the next option lands in the same row.
    auto radio = [&](int x, const char* t, int* v, int option, const char* key, bool advance = true) {
        Item it{Item::Radio, x, y, t, key};
        it.value = v;
        it.option = option;
        items.push_back(it);
        if (advance)
            y += 16;
    };
    // Leaves y alone: a number field is added before the text of its row, and that text then moves
    // on to the next row.
    auto number = [&](int x, double* v, const char* format, int* enable) {
        Item it{Item::Float, x, y, "", ""};
        it.number = v;
        it.format = format;
        it.enable = enable;
        items.push_back(it);
    };
    for (int s = 0; s < 7; ++s) {
        if (!(w.s.section_word & kSections[s].bit))
            continue;
        // The key carries the index in kSections and not the bit; with bit 0x10 used twice only
        // the index tells the two timber headers apart.
        Item h{Item::Header, 4, y, kSections[s].header, "section" + std::to_string(s)};
        h.section = s;
        items.push_back(h);
        y += 22;
        // A closed section takes just the 22 pixels of its header; the gap of 8 after the switch
        // is skipped as well.
        if (!g_open[s])
            continue;
        switch (s) {
        case 0:
            text(10, "automatische Einrichtung von Extremalbildungs-");
            text(10, "vorschriften bei linearer Schnittgrößenermittlung:");
            check(30, "ständige und vorübergeh. Bemessungssituation", &w.auto_bits[0], "auto1");
            text(30, "Standardnachweis, unverzichtbarer Normalfall,", true);
            text(30, "Sonderlasten bleiben unberücksichtigt", true);
            check(30, "außergewöhnliche Bemessungssituation", &w.auto_bits[1], "auto2");
            text(30, "nur relevant (dann aber unverzichtbar) wenn Lastfälle", true);
            text(30, "vom Typ Sonderlast definiert sind. Diese werden mit", true);
            text(30, "abgeminderten Sicherheitsfaktoren nachgewiesen.", true);
            check(30, "Sonderfall: Norddeutsche Tiefebene", &w.auto_bits[2], "auto4");
            text(30, "außergewöhnliche Bemessungssituation für Orte der", true);
            text(30, "Norddeutschen Tiefebene mit 2,3-fachen Schneelasten", true);
            text(30, "und abgeminderten Sicherheitsfaktoren.", true);
            check(30, "Erdbeben", &w.auto_bits[3], "auto8");
            text(30, "nur relevant (dann aber unverzichtbar) wenn Lastfälle", true);
            text(30, "vom Typ Erdbeben definiert sind.", true);
            break;
        case 1:
            text(10, "Zur Festlegung der Kombinationsbeiwerte für");
            text(10, "Schneeeinwirkungen nach DIN 1055-100.");
            text(10, "Das Bauwerk wird erstellt");
            radio(30, "über NN + 1000m", &w.s.snow_above_1000, 1, "snow1");
            radio(30, "bis  NN + 1000m", &w.s.snow_above_1000, 0, "snow0");
            break;
        case 2:
            text(10, "Nutzungsklasse des Bauwerks:");
            for (int c = 0; c < 3; ++c) {
                const std::string label = std::to_string(c + 1);
                // Classes 1, 2, 3 are stored as 0, 1, 2 and stand side by side at x = 50, 100 and
                // 150; only the last one moves y on.
                radio(50 + 50 * c, label.c_str(), &w.s.service_class, c, ("class" + std::to_string(c)).c_str(),
                      c == 2);
            }
            break;
        case 3:
            text(10, "Bei Nachweisen nach DIN 18800 werden die");
            text(10, "Schnittgrößen kombiniert nach den Regeln");
            // The option numbers 4 and 1 are the stored values of steel_rule themselves, not
            // positions in the list.
            radio(30, "gemäß DIN 18800", &w.s.steel_rule, 4, "steel4");
            text(30, "Prinzip: Haupt- und Nebenkombinationen", true);
            radio(30, "gemäß DIN 1055-100", &w.s.steel_rule, 1, "steel1");
            text(30, "Prinzip: führende und nichtführ. Einwirkungen", true);
            break;
        case 4: {
            text(10, "Für Tragfähigkeitsnachweise nach DIN 1045-1");
            check(30, "standard", &w.concrete_std, "concrete_std");
            // The literal is split after \xC0 because a hex escape takes in all hex digits that
            // follow: unsplit, the c would become part of the number.
            text(10, "Bemessungssituation          \xC0" "c       \xC0" "s");
            // Rows in the dialog's order; pairs persistent, accidental, fatigue, seismic.
            const struct {
                const char* label;
                int pair;
            } rows[4] = {{"ständig u. vorübergehend", 0}, {"Ermüdungsnachweis", 2}, {"Erdbeben", 3},
                         {"außergewöhnlich", 1}};
            for (const auto& r : rows) {
                // The array holds gc and gs of a pair next to each other. The accidental row is
                // drawn last but has pair 1, so it edits entries 2 and 3, by default 1.30 and
                // 1.00.
                number(200, &w.s.concrete_factors[2 * r.pair], "%5.2f", &w.editable_concrete);
                number(260, &w.s.concrete_factors[2 * r.pair + 1], "%5.2f", &w.editable_concrete);
                text(10, r.label);
            }
            break;
        }
        case 5: {
            text(10, "Materialsicherheitsbeiwerte:");
            check(30, "standard", &w.s.timber_gamma_std, "timber_std");
            text(10, "Bemessungssituation          \xC0" "M");
            const char* gm[3] = {"ständig u. vorübergehend", "Erdbeben", "außergewöhnlich"};
            for (int i = 0; i < 3; ++i) {
                // The labels in gm must keep the order of gamma_m, since the index alone joins a
                // label to its value.
                number(200, &w.s.gamma_m[i], "%5.2f", &w.editable_gamma);
                text(10, gm[i]);
            }
            text(10, "Modifikationsbeiwerte:");
            check(30, "standard", &w.s.kmod_std, "kmod_std");
            text(10, "Lasteinwirkungsdauer         kmod");
            const char* km[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
            for (int i = 0; i < 5; ++i) {
                number(200, &w.s.kmod[i], "%5.2f", &w.editable_kmod);
                text(10, km[i]);
            }
            // kdef shares the switch of the kmod values: ticking "kmod_std" locks it and sets it
            // from the service class too.
            number(200, &w.s.kdef, "%5.2f", &w.editable_kmod);
            text(10, "Verform.-beiwert:");
            text(10, "Grenzwerte für Gebrauchstauglichkeitsnachweise:");
            check(30, "nach Norm empfohlene Richtwerte verwenden", &w.s.deflection_std, "defl_std");
            const char* rows[3] = {"wQ,inst <= l /", "wfin - wG,inst <= l /", "wfin - w0 <= l /"};
            for (int i = 0; i < 3; ++i) {
                if (i == 0)
                    text(10, "für seltene Bemessungssituation:");
                if (i == 2)
                    text(10, "für quasiständige Bemessungssituation:");
                // Two limits per row, span and cantilever: row 1 edits entries 2 and 3, by default
                // 200 and 100.
                number(150, &w.s.deflection_limit[2 * i], "%3.0f", &w.editable_defl);
                number(290, &w.s.deflection_limit[2 * i + 1], "%3.0f", &w.editable_defl);
                // Pushed directly and not through text(), which would move y on before the row's
                // own label is placed.
                items.push_back({Item::Text, 190, y, "Kragarm: l  /", ""});
                text(10, rows[i]);
            }
            break;
        }
        case 6:
            text(10, "Teilsicherheitsbeiwerte \xC0" "G");
            text(10, "für die Standardkombination nach DIN 1055-100");
            text(60, "G,sup   G,inf");
            radio(30, "1.35 / 1.00", &w.s.gamma_g_choice, 1, "gg1");
            radio(30, "1.10 / 0.90", &w.s.gamma_g_choice, 2, "gg2");
            radio(30, "1.05 / 0.95", &w.s.gamma_g_choice, 3, "gg3");
            break;
        }
        y += 8;
    }
    return items;
}

// Sets the standard values and the activity of the fields they govern.
void refresh(Work& w)
{
    // The boxes decide what is overwritten: values whose box is off keep what was typed. The flags
    // below must be set from the same boxes, so that a field is locked exactly while its standard
    // value is enforced.
    Nchw_ApplyStandardValues(w.s, w.concrete_std);
    w.editable_concrete = !w.concrete_std;
    w.editable_gamma = !w.s.timber_gamma_std;
    w.editable_kmod = !w.s.kmod_std;
    w.editable_defl = !w.s.deflection_std;
}

void build(int area, Work& w)
{
    Clear_Scroll_Area(area);
    // Must come before the items are drawn, so that the fields show the standard values and the
    // right activity for the boxes just changed.
    refresh(w);
    const int black = Nearest_RGB_Color(0, 0, 0), grey = Nearest_RGB_Color(144, 144, 144);
    const int blue = Nearest_RGB_Color(40, 70, 150), white = Nearest_RGB_Color(255, 255, 255);
    for (const Item& it : layout(w)) {
        switch (it.kind) {
        case Item::Header:
            Add_Filled_Rect_to_Scroll_Area(area, 2, it.y - 13, SHEET_W - 40, it.y + 4, blue);
            Add_Text_to_Scroll_Area(area, 24, it.y, it.text.c_str(), 0x11000, white, 0);
            Add_Text_to_Scroll_Area(area, 8, it.y, g_open[it.section] ? "-" : "+", 0x11000, white, 0);
            // A click stores the section index in toggled; the dialog loop flips the flag and
            // rebuilds, as opening a section shifts everything below it.
            Add_Choice_Region_to_Scroll_Area(area, 4, it.y - 12, 18, it.y + 3, it.section, &w.toggled);
            break;
        case Item::Text:
        case Item::Grey:
            Add_Text_to_Scroll_Area(area, it.x, it.y, it.text.c_str(), 0x1000, it.kind == Item::Grey ? grey : black,
                                    0);
            break;
        case Item::Check:
            Add_Checkbox_to_Scroll_Area(area, it.x, it.y, it.text.c_str(), 0x1000, black, it.value, it.enable);
            break;
        case Item::Radio:
            Add_Radio_to_Scroll_Area(area, it.x, it.y, it.text.c_str(), 0x1000, black, it.option, it.value, nullptr);
            break;
        case Item::Float:
            Add_Float_to_Scroll_Area(area, it.x, it.y, it.number, it.format, 0x1000, black, it.enable);
            break;
        }
    }
    Show_Scroll_Area(area);
}

}  // namespace

void Nchw_ResetSettingsDialog()
{
    const int start[7] = {1, 1, 1, 0, 0, 0, 0};
    std::memcpy(g_open, start, sizeof g_open);
    g_place = SheetPlace();
}

int Nchw_SettingsItemPosition(const char* key, int* x, int* y)
{
    Work w;
    w.s = Nchw_Settings();
    int x1, y1, x2, y2;
    // Same rectangle and same layout as the dialog, so the points agree with what it would draw.
    // The refresh is left out because standard values move no item. A header at content (4, 16)
    // gives x1 + 20 and y1 + 42, inside its expander region; a box gives the point 15 pixels left
    // of its text. Scrolling is not taken into account.
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    for (const Item& it : layout(w)) {
        if (it.key != key)
            continue;
        // The point a click hits: the glyph of a box or option (left of its
        // text), the expander of a header.
        const int ax = x1 + 10, ay = y1 + AREA_TOP;
        *x = it.kind == Item::Header ? ax + 10 : ax + it.x - 15;
        *y = it.kind == Item::Header ? ay + it.y - 4 : ay + it.y - 4;
        return 1;
    }
    return 0;
}

int Nchw_GlobalSettingsDialog()
{
    ChecksGlobalSettings& settings = Nchw_Settings();
    // Without sections there is nothing to show, and the settings stay untouched.
    if (settings.section_word == 0)
        return 0;
    // An empty model gets the proposal of the persistent, accidental and
    // seismic situations; it stays even when the dialog is cancelled.
    if ((settings.section_word & 0x20) && Nchw_CountChecks() == 0)
        settings.auto_situations = 0xb;
    Work w;
    // Copied only after the proposal above, so the boxes show it: 0xb gives the bits 1, 1, 0, 1.
    // From here on the dialog changes only the copy until OK.
    w.s = settings;
    for (int b = 0; b < 4; ++b)
        w.auto_bits[b] = (settings.auto_situations >> b) & 1;

    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Allgemeine Nachweiseinstellungen", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Add_Single_Button_to_PS(x1 + 16, y2 - 40, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 145, y2 - 40, 0, 0, 0, Nchw_Model().help_topic);
    Add_Single_Button_to_PS(x2 - 96, y2 - 40, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scroll_Area(x1 + 10, y1 + AREA_TOP, x2 - 10, y1 + AREA_BOTTOM, 0, 1);
    // Covers the same rectangle as the scroll area: the sheet then returns code 10, and the loop
    // hands control to the area.
    Add_Escape_Area_to_PS(x1 + 10, y1 + AREA_TOP, x2 - 10, y1 + AREA_BOTTOM, 0, 10);
    if (area >= 0)
        build(area, w);
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        // Code 10 is the only one that goes on. If the area could not be defined, 10 ends the loop
        // too, and since it is not 1 the dialog returns 0.
        if (code != 10 || area < 0)
            break;
        // Cleared before the edit, so that an expander clicked in an earlier round is not flipped
        // again.
        w.toggled = -1;
        Edit_Scroll_Area(area);
        if (w.toggled >= 0 && w.toggled < 7)
            g_open[w.toggled] = !g_open[w.toggled];
        // Rebuilt after each edit and not only after an expander click: a ticked "standard" box or
        // another service class changes values and locks as well.
        build(area, w);
    }
    if (area >= 0)
        Undefine_Scroll_Area(area);
    // Done before the result is tested, so a moved sheet keeps its new place after a cancel too.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    if (code != 1)
        return 0;
    // Once more before storing: if the area failed, build never ran and this is the first time the
    // standard values are set.
    refresh(w);
    // The whole struct is overwritten next; the section word is saved first, so the dialog cannot
    // change which sections are offered.
    const int section_word = settings.section_word;
    settings = w.s;
    settings.section_word = section_word;
    // Anything but 1 is stored as 0, which turns a stored -1 into 0. In the same way any steel
    // rule but 4 becomes 1.
    settings.snow_above_1000 = w.s.snow_above_1000 == 1 ? 1 : 0;
    settings.steel_rule = w.s.steel_rule == 4 ? 4 : 1;
    // Packs the boxes back into bits: 1, 0, 0, 1 gives 1 + 8 = 9. Without bit 0x20 the boxes were
    // not offered and the result is 0.
    settings.auto_situations = 0;
    if (section_word & 0x20)
        for (int b = 0; b < 4; ++b)
            settings.auto_situations |= w.auto_bits[b] ? 1 << b : 0;
    // Needs the settings already stored; the redraw comes second so that it shows the re-derived
    // extremization.
    Nchw_ApplyFactors();
    Nchw_RedrawCurrentExtr();
    return 1;
}
