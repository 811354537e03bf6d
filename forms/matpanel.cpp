// Concrete and steel parameter panels, the free-definition sheets and the
// material selector entries.
#include "forms/matpanel.h"

#include "forms/dialog.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/fields.h"
#include "forms/scrollarea.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Raster-font characters of the symbols and units.
const char ALPHA[] = "\xBA";
const char EPSILON[] = "\xBE";
const char PER_MILLE[] = "\x89";
const char KG_PER_M3[] = "kg/m\xFA";
const char MN_PER_M2[] = "MN/m\xFD";

const int VALUE_COLUMN = 75;
const int CONCRETE_PANEL_HEIGHT = 183;
const int STEEL_PANEL_HEIGHT = 107;
const int ROW = 23;

// Enable flags of the panels and selectors: always on in this library.
int g_panel_enable = 1;
int g_selector_enable = 1;
int g_link_mode = 0;

// A link text stores the address of its value in the target when clicked;
// the next build of the page finds it there and opens the sheet.
struct Link {
    int value = 0;
    intptr_t target = 0;
    bool clicked() const { return target == reinterpret_cast<intptr_t>(&value); }
};
Link g_concrete_link, g_steel_link;

// The record the open sheet edits and the user's record as it was when the
// sheet opened.
template <class Record>
struct Sheet {
    bool initialised = false;
    DialogDescriptor dialog;
    DialogPage page;
    Record* edited = nullptr;
    Record saved{};
};
Sheet<ConcreteClassRecord> g_concrete_sheet;
Sheet<SteelClassRecord> g_steel_sheet;

void clamp_density(double* p) { Clamp_Bounded_Float(p); }

// A panel picture of the package's tools folder: found under DATA whatever
// the case of its name, else the name relative to the package.
const char* tools_picture(const char* name, char* out, size_t size)
{
    std::snprintf(out, size, "tools\\%s", name);
    const char* data = KBZGetEnv("DATA");
    if (!data || !*data) return out;
    char path[1024], found[1024];
    int n = std::snprintf(path, sizeof path, "%s\\tools\\%s", data, name);
    if (n > 0 && static_cast<size_t>(n) < sizeof path && plat_resolve(path, found, sizeof found) == 1 &&
        std::strlen(found) < size)
        std::snprintf(out, size, "%s", found);
    return out;
}

void add_picture(const char* name, int x1, int y1, int x2, int y2)
{
    char file[1024];
    Add_Picture_to_Scroll_Area(Get_Field_Area(), tools_picture(name, file, sizeof file), x1, y1, x2, y2,
                               Nearest_RGB_Color(239, 253, 238));
}

// Symbol at x, the scaled %8.df field in the value column, the unit 3
// pixels behind it; answers the x behind the row.
int value_row(int x, int y, const char* symbol, const char* index, double* p, double factor, int d,
              const char* unit, const int* mode)
{
    Add_Symbol_Label(x, y, symbol, index, &g_panel_enable);
    int end = x + VALUE_COLUMN + Add_Scaled_Float_Field(x + VALUE_COLUMN, y, p, factor, 8, d, mode);
    if (unit) end += 3 + Add_Label(end + 3, y, unit, g_panel_enable);
    return end;
}

// A strain shown positive with a minus sign before its field.
void strain_row(int x, int y, const char* index, double* p)
{
    Add_Label(x + 65, y, "-", g_panel_enable);
    Add_Label(x + 68, y, "-", g_panel_enable);
    value_row(x, y, EPSILON, index, p, -1000, 3, PER_MILLE, &g_panel_enable);
}

void alpha_row(int x, int y, ConcreteClassRecord* rec)
{
    value_row(x, y, ALPHA, "c", &rec->alpha, 1, 3, nullptr, &g_panel_enable);
}

// Factor by which the value at p is shown on the innermost level (1: none).
double shown_factor(const double* p)
{
    double f = Scaled_Binding_Factor(Dialog_Depth(), p);
    return f != 0 ? f : 1.0;
}

// Field context of the page being built, kept over a nested sheet (which
// selects its own area).
struct FieldContext {
    int area = Get_Field_Area(), font = Get_Field_Font(), colour = Get_Field_Colour(), fill = Get_Fill_Colour();
    void restore() const
    {
        Select_Field_Area(area);
        Set_Field_Font(font);
        Set_Field_Colour(colour);
        Set_Fill_Colour(fill);
    }
};

int link_text(int x, int y, const char* text, Link& link)
{
    Set_Field_Colour(Nearest_Color_Index(0, 0, 255));
    Add_Link_Label(x, y, text, reinterpret_cast<intptr_t>(&link.value), &link.target, &g_selector_enable);
    Set_Field_Colour(BLACK_CI);
    return ROW;
}

template <class Record>
void open_clicked_sheet(Link& link, Record* rec, int (*edit)(Record*))
{
    if (!link.clicked()) return;
    link.target = 0;
    if (!rec) return;
    FieldContext page;
    edit(rec);
    page.restore();
}

void concrete_sheet_page(int area, int)
{
    Add_Concrete_Parameter_Panel(area, 20, 0, g_concrete_sheet.edited);
}

void steel_sheet_page(int area, int)
{
    Add_Steel_Parameter_Panel(area, 20, 15, g_steel_sheet.edited);
}

// Steps of both sheets: the user's record kept, the default class set,
// the sheet run; cancel gives the kept record back.
template <class Record>
int run_sheet(Sheet<Record>& s, Record* rec, void (*reset)(Record*), const char* tab, const char* title,
              int width, int height, DialogBuildFct build)
{
    if (!rec) return 0;
    if (!s.initialised) {
        Init_Dialog_Descriptor(&s.dialog);
        Init_Dialog_Pages(1, &s.page);
        s.initialised = true;
    }
    std::snprintf(s.page.tab_line2, sizeof s.page.tab_line2, "%s", tab);
    s.page.horizontal_slider = s.page.vertical_slider = 0;
    s.page.build = build;
    std::snprintf(s.dialog.title, sizeof s.dialog.title, "%s", title);
    s.dialog.content_width = width;
    s.dialog.content_height = height;
    s.dialog.type = 0;

    Record* outer_edited = s.edited;
    Record outer_saved = s.saved;
    s.saved = *rec;
    reset(rec);
    s.edited = rec;
    int result = Run_Dialog(&s.dialog, &s.page);
    if (result == 0) *rec = s.saved;
    s.edited = outer_edited;
    s.saved = outer_saved;
    return result;
}

void reset_concrete(ConcreteClassRecord* rec) { Init_Concrete_Class_DIN(rec, 3, 0, 2200); }
void reset_steel(SteelClassRecord* rec) { Init_Steel_Class_DIN(rec, 0); }

}  // namespace

int Add_Density_Field(int x, int y, double* p, const int* enable)
{
    int width = Add_Float_Field(x, y, p, 8, 1, enable);
    if (width <= 0) return 0;
    Bind_Bounded_Double(p, 500, 2200);
    Set_Item_Change_Callback(Get_Field_Area(), clamp_density);
    return width;
}

int Add_Concrete_Parameter_Panel(int, int x, int y, ConcreteClassRecord* rec)
{
    if (!rec) return 0;
    add_picture("bemop_fcd.bmp", x + 200, y, x + 420, y + 192);

    int row = y + 57;
    Add_Label(x, row, "Rohdichte", g_panel_enable);
    int w = Add_Density_Field(x + VALUE_COLUMN, row, &rec->density, &g_panel_enable);
    Add_Label(x + VALUE_COLUMN + w + 3, row, KG_PER_M3, g_panel_enable);

    alpha_row(x, y + 80, rec);
    value_row(x, y + 103, "f", "ck", &rec->fck, 0.001, 2, MN_PER_M2, &g_panel_enable);
    strain_row(x, y + 126, "c2", &rec->eps_c2);
    strain_row(x, y + 149, "c2u", &rec->eps_c2u);
    value_row(x, y + 172, "n", "c", &rec->n, 1, 2, nullptr, &g_panel_enable);

    row = y + 207;
    int read_only = -1;
    const int* mode = rec->ecm_automatic ? &read_only : &g_panel_enable;
    int end = value_row(x, row, "E", "cm", &rec->ecm, 0.001, 1, MN_PER_M2, mode);
    if (rec->ecm_automatic) {
        // Each value in the unit it is shown in: fck back to kN/m² for the
        // formula, Ecm into the unit of its field.
        rec->ecm = Ecm_DIN(rec->fck / shown_factor(&rec->fck)) * shown_factor(&rec->ecm);
    }
    Add_Checkbox_Field(end + 10, row, "E-Modul automatisch ermitteln", &rec->ecm_automatic, &g_panel_enable);
    return CONCRETE_PANEL_HEIGHT;
}

int Add_Steel_Parameter_Panel(int, int x, int y, SteelClassRecord* rec)
{
    if (!rec) return 0;
    add_picture("bemop_fyk.bmp", x + 220, y, x + 436, y + 141);
    value_row(x, y + 23, "f", "yk", &rec->fyk, 0.001, 2, MN_PER_M2, &g_panel_enable);
    value_row(x, y + 46, "f", "tk", &rec->ftk, 0.001, 2, MN_PER_M2, &g_panel_enable);
    value_row(x, y + 69, EPSILON, "su", &rec->eps_uk, 1000, 3, PER_MILLE, &g_panel_enable);
    value_row(x, y + 92, "E", "s", &rec->es, 0.001, 1, MN_PER_M2, &g_panel_enable);
    return STEEL_PANEL_HEIGHT;
}

int Edit_Concrete_Parameters(ConcreteClassRecord* rec)
{
    return run_sheet(g_concrete_sheet, rec, reset_concrete, "Betonparameter", "Freie Definition des Betons", 440,
                     220, concrete_sheet_page);
}

int Edit_Steel_Parameters(SteelClassRecord* rec)
{
    return run_sheet(g_steel_sheet, rec, reset_steel, "Stahlparameter", "Freie Definition des Stahls", 470, 170,
                     steel_sheet_page);
}

void Set_Material_Link_Mode(int flag) { g_link_mode = flag; }

int Add_Concrete_Entry(int area, int x, int y, ConcreteClassRecord* rec, const ChoiceList* list, int* index)
{
    Set_Field_Colour(BLACK_CI);
    Add_Framed_Label(x, y, "Betong\x81te", &g_selector_enable);
    return Add_Concrete_Selection(area, x + VALUE_COLUMN, y, rec, list, index);
}

int Add_Concrete_Selection(int area, int x, int y, ConcreteClassRecord* rec, const ChoiceList* list, int* index)
{
    open_clicked_sheet(g_concrete_link, rec, Edit_Concrete_Parameters);
    if (!list || !index) return 0;
    Add_Choice_List_Field(x, y, list, index, &g_selector_enable);
    int id = -1, kinds = 0;
    Get_Choice_Id(list, *index, &id, &kinds);
    if (id < 0 || !rec) return 0;
    if (id == FREE_CONCRETE_ID) {
        if (!g_link_mode) return Add_Concrete_Parameter_Panel(area, x - VALUE_COLUMN, y - 34, rec);
        return link_text(x - VALUE_COLUMN, y + ROW, "-> Betonparameter definieren", g_concrete_link);
    }
    int height = 0;
    if (kinds & CHOICE_LIGHTWEIGHT) {
        height += ROW;
        Add_Label(x - VALUE_COLUMN, y + height, "Rohdichte", g_panel_enable);
        int w = Add_Density_Field(x, y + height, &rec->density, &g_panel_enable);
        Add_Label(x + w + 3, y + height, KG_PER_M3, g_panel_enable);
    }
    if (list->show_alpha) {
        height += ROW;
        alpha_row(x - VALUE_COLUMN, y + height, rec);
    }
    return height;
}

int Add_Steel_Entry(int area, int x, int y, SteelClassRecord* rec, const ChoiceList* list, int* index)
{
    open_clicked_sheet(g_steel_link, rec, Edit_Steel_Parameters);
    Set_Field_Colour(BLACK_CI);
    Add_Framed_Label(x, y, "Stahlg\x81te", &g_selector_enable);
    if (!list || !index) return 0;
    Add_Choice_List_Field(x + VALUE_COLUMN, y, list, index, &g_selector_enable);
    int id = -1;
    Get_Choice_Id(list, *index, &id, nullptr);
    if (id != FREE_STEEL_ID || !rec) return 0;
    if (!g_link_mode) return Add_Steel_Parameter_Panel(area, x, y, rec);
    return link_text(x, y + ROW, "-> Stahlparameter definieren", g_steel_link);
}

void Reset_Material_Panels()
{
    g_link_mode = 0;
    g_concrete_link = Link();
    g_steel_link = Link();
    g_concrete_sheet = Sheet<ConcreteClassRecord>();
    g_steel_sheet = Sheet<SteelClassRecord>();
}
