// The check-type definitions nachweis.def: the help file, the check types
// with their option entries and object kinds, the palette chapter "#COLORS"
// and the type tree of the chapter "#STRUCTURE"; the option-sheet size and
// the display of the type tree in a scroll area.
#include "editors/nchw_deffile.h"

#include "base/busyind.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "editors/comb_factors.h"
#include "editors/nchw_model.h"
#include "nad/nadio.h"
#include "forms/scrollarea.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kStructureError = "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n";
const char* const kIdError = "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n";

// Copies at most size - 1 bytes, terminated.
void copy_cut(char* dst, size_t size, const char* src)
{
    const size_t n = std::min(std::strlen(src), size - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

// A help-file name that stays inside the private data folder: no absolute
// path, no drive, no parent step.
bool plain_name(const char* s)
{
    if (s[0] == '\\' || s[0] == '/' || std::strchr(s, ':'))
        return false;
    return std::strstr(s, "..") == nullptr;
}

// Reads one option entry's dependency: "#" none, "(a b)" slot and extra.
void read_dependency(FILE* f, CheckTypeOption& o)
{
    const int c = Skip_Blanks(f);
    if (c == '(') {
        if (std::fscanf(f, "%d%d", &o.depends_on, &o.depends_extra) != 2)
            o.depends_on = o.depends_extra = 0;
        Skip_Blanks(f);
    }
}

// The option entries of a type, up to the end mark; 19 are stored.
void read_options(FILE* f, CheckTypeDef& t)
{
    CheckTypeOption o;
    char text[256];
    int completed = 0;
    for (;;) {
        int slot = 0;
        if (std::fscanf(f, "%d", &slot) != 1 || slot < 0)
            return;
        o.slot = slot;
        const int letter = Skip_Blanks(f);
        bool known = true;
        switch (letter) {
        case 'L':
            if (std::fscanf(f, "%d", &o.default_value) != 1)
                o.default_value = 0;
            o.option_kind = 1;
            read_dependency(f, o);
            break;
        case 'A':
            if (std::fscanf(f, "%d", &o.default_value) != 1)
                o.default_value = 0;
            o.option_kind = 2;
            if (std::fscanf(f, "%d%d", &o.group, &o.value_or_style) != 2)
                o.group = o.value_or_style = 0;
            read_dependency(f, o);
            break;
        case 'T':
            o.option_kind = 3;
            if (std::fscanf(f, "%d%d", &o.gap, &o.value_or_style) != 2)
                o.gap = o.value_or_style = 0;
            break;
        case 'Y':
            if (std::fscanf(f, "%d", &o.gap) != 1)
                o.gap = 0;
            continue;  // not completed: the next entry keeps the gap
        default:
            known = false;  // read on, but refused
            break;
        }
        if (std::fscanf(f, "%d", &o.indent) != 1 || Read_Guillemet_String(f, text) < 0)
            return;
        copy_cut(o.label, sizeof o.label, text);
        if (!known) {
            std::printf("Formatfehler in Nachweis.def; unbekannte Option %d '%c' bei Nachweis-Id %d\n", o.slot,
                         letter > ' ' ? letter : '?', t.id);
        } else if (++completed > NCHW_MAX_OPTIONS) {
            std::printf("maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n");
        } else {
            t.options[t.option_count++] = o;
        }
        o = CheckTypeOption();
    }
}

// The announced object kinds; three are stored, further ones are read past.
void read_object_kinds(FILE* f, CheckTypeDef& t)
{
    int announced = 0;
    if (std::fscanf(f, "%d", &announced) != 1)
        announced = 0;
    char text[256];
    for (int i = 0; i < announced; ++i) {
        ObjectKind k;
        if (std::fscanf(f, "%d%d", &k.catalogue, &k.default_mode) != 2 || Read_Guillemet_String(f, text) <= 0)
            return;
        copy_cut(k.kind_name, sizeof k.kind_name, text);
        if (t.object_kind_count < NCHW_MAX_OBJECT_KINDS)
            t.object_kinds[t.object_kind_count++] = k;
        else if (t.object_kind_count == i)
            std::printf("Formatfehler in Nachweis.def; maximal %d Objekttypen bei Nachweis-Id %d\n",
                         NCHW_MAX_OBJECT_KINDS, t.id);
    }
}

CheckTypeDef* read_type_entry(FILE* f);

// A type entry that ends before its last item: the message names the line
// in which the reading stopped and its text, so that the types dropped
// behind it can be found.
void report_damaged_type(FILE* f)
{
    const long stop = std::ftell(f);
    int line = 1;
    char text[61] = "";
    if (stop >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        long line_start = 0;
        for (long k = 0; k < stop; ++k) {
            const int ch = std::fgetc(f);
            if (ch == EOF)
                break;
            if (ch == '\n') {
                ++line;
                line_start = k + 1;
            }
        }
        std::fseek(f, line_start, SEEK_SET);
        int n = 0, ch = 0;
        while (n < int(sizeof text) - 1 && (ch = std::fgetc(f)) != EOF && ch != '\n' && ch != '\r')
            text[n++] = ch == 0 ? '?' : char(ch);
        text[n] = 0;
        std::fseek(f, stop, SEEK_SET);
    }
    std::printf("Formatfehler in Nachweis.def; Zeile %d: Nachweistyp unvollständig: \"%s\"\n", line, text);
}

// One check type; null when an item is missing (the list ends there). The
// list ends quietly where the next chapter ("#") or the end of the file
// begins; a type entry that stops in the middle is reported with its line.
CheckTypeDef* read_type(FILE* f)
{
    const int first = Skip_Blanks(f);
    if (first == EOF || first == '#') {
        if (first != EOF)
            std::ungetc(first, f);
        return nullptr;
    }
    std::ungetc(first, f);
    CheckTypeDef* t = read_type_entry(f);
    if (!t)
        report_damaged_type(f);
    return t;
}

// The entry's items in their order; null when one is missing.
CheckTypeDef* read_type_entry(FILE* f)
{
    CheckTypeDef t;
    if (std::fscanf(f, "%d%i%i%i%i%i%i%i%i%i%i", &t.id, &t.material, &t.extremizations_allowed,
                    &t.collectives_allowed, &t.check_kind_mask, &t.check_kind_default, &t.combination_mask,
                    &t.combination_default, &t.rule_mask, &t.rule_default, &t.analysis_mode) != 11)
        return nullptr;
    char text[256];
    char* fields[3] = {t.name, t.text, t.help_topic};
    const size_t sizes[3] = {sizeof t.name, sizeof t.text, sizeof t.help_topic};
    for (int i = 0; i < 3; ++i) {
        if (Read_Guillemet_String(f, text) < 0)
            return nullptr;
        copy_cut(fields[i], sizes[i], text);
    }
    std::snprintf(t.name, sizeof t.name, "%-*.*s", NCHW_TYPE_NAME, NCHW_TYPE_NAME, std::string(t.name).c_str());
    if (std::fscanf(f, "%d%d%d", &t.list_colour[0], &t.list_colour[1], &t.list_colour[2]) != 3)
        return nullptr;
    read_options(f, t);
    read_object_kinds(f, t);
    float factor = 0.0f;
    if (std::fscanf(f, "%f", &factor) != 1)
        return nullptr;
    t.characteristic_factor = factor;
    Nchw_OptionSheetSize(t);
    CheckTypeDef* r = new CheckTypeDef(t);
    r->prev = r->next = nullptr;
    return r;
}

void read_colours(FILE* f, int* palette)
{
    if (!File_Find_Key_Line(f, "#COLORS", 1))
        return;
    char line[201];
    while (File_Read_Line(f, line, sizeof line) > 0) {
        int i = 0, r = 0, g = 0, b = 0;
        if (std::sscanf(line, "%d%d%d%d", &i, &r, &g, &b) != 4 || i < 0)
            return;
        if (i < NCHW_PALETTE)
            palette[i] = Nearest_RGB_Color(r, g, b);
    }
}

int black() { return Nearest_RGB_Color(0, 0, 0); }
int white() { return Nearest_RGB_Color(255, 255, 255); }

void default_colours(CheckTypeNode* n)
{
    n->text_colour = n->marker_colour = n->selected_background_colour = black();
    n->background_colour = white();
}

}  // namespace

void Nchw_OptionSheetSize(CheckTypeDef& t)
{
    if (t.option_count < 1)
        return;
    // Summed wide: gaps and indents of a damaged file must not overflow.
    long long h = 90, w = 170;
    for (int i = 0; i < t.option_count; ++i) {
        const CheckTypeOption& o = t.options[i];
        h += 19;
        if (o.option_kind < 1 || o.option_kind > 3)
            continue;
        h += o.gap;
        const int label = Text_Pixel_Width_Font(Trim_Blanks(o.label), 0x1000);
        w = std::max(w, 0LL + label + o.indent + 20 + (o.option_kind == 3 ? 30 : 50));
    }
    t.options_height = static_cast<int>(std::clamp<long long>(h, INT_MIN, INT_MAX));
    t.options_width = static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
}

CheckTypeNode* Nchw_ReadStructureNode(FILE* f, int kind)
{
    CheckTypeNode* n = new CheckTypeNode();
    default_colours(n);
    if (kind == 1) {
        char text[256];
        if (Read_Guillemet_String(f, text) < 0)
            text[0] = 0;
        copy_cut(n->node_name, sizeof n->node_name, text);
    } else {
        if (std::fscanf(f, "%d", &n->type_id) != 1 || n->type_id <= 0) {
            std::printf("%s", kIdError);
            delete n;
            return nullptr;
        }
        const CheckTypeDef* t = Nchw_FindCheckType(n->type_id);
        copy_cut(n->node_name, sizeof n->node_name, t ? Trim_Blanks(t->name) : "????????");
    }
    Skip_Blanks(f);
    int bold = 0, c[4] = {0, 0, 0, 0};
    if (std::fscanf(f, "%d%d%d%d%d", &bold, &c[0], &c[1], &c[2], &c[3]) == 5) {
        const int* palette = Nchw_Model().palette;
        auto pick = [&](int index, int fallback) {
            return index >= 0 && index < NCHW_PALETTE ? palette[index] : fallback;
        };
        n->text_style = bold ? 0x11000 : 0x1000;
        n->text_colour = pick(c[0], black());
        n->marker_colour = pick(c[1], black());
        n->background_colour = pick(c[2], white());
        n->selected_background_colour = pick(c[3], black());
    }
    Skip_Blanks(f);
    return n;
}

int Nchw_ReadDefStructure(FILE* f)
{
    ChecksModel& m = Nchw_Model();
    if (!m.type_tree) {
        m.type_tree = new CheckTypeNode();
        copy_cut(m.type_tree->node_name, sizeof m.type_tree->node_name, "ROOT");
        m.type_tree->expanded = 1;
        default_colours(m.type_tree);
    }
    CheckTypeNode* parent = m.type_tree;
    CheckTypeNode* last = nullptr;  // the node read last under parent
    for (;;) {
        const int c = Skip_Blanks(f);
        if (c == '#')
            return 1;
        if (c == '{') {
            if (last) {
                parent = last;
                last = nullptr;
                for (CheckTypeNode* k = parent->first_child; k; k = k->next_sibling)
                    last = k;
            }
            continue;
        }
        if (c == '}') {
            if (parent->parent) {
                last = parent;
                parent = parent->parent;
            }
            continue;
        }
        if (c != '*' && c != '+') {
            std::printf("%s", kStructureError);
            return 0;
        }
        CheckTypeNode* n = Nchw_ReadStructureNode(f, c == '*' ? 1 : 2);
        if (!n)
            return 0;
        n->parent = parent;
        if (last)
            last->next_sibling = n;
        else
            parent->first_child = n;
        last = n;
    }
}

int Nchw_ReadDefFile()
{
    ChecksModel& m = Nchw_Model();
    if (m.types_read)
        return 1;
    // The job's private data folder, and without the file there the package
    // data folder (as the national annexes): a run without set-up finds the
    // package's definitions.
    std::string dir, tried[2];
    int n_tried = 0;
    FILE* f = nullptr;
    const char* const folders[2] = {CurOb_Privat_Datapath(), Nad_Data_Folder()};
    for (const char* folder : folders) {
        if (f || !folder || !*folder) continue;
        dir = folder;
        tried[n_tried] = dir + "\\" + m.def_file;
        f = plat_fopen(tried[n_tried++].c_str(), "r");
    }
    if (!f) {
        Init_Message();
        Fill_Message("Dateieröffnungsfehler:");
        if (n_tried == 0) Fill_Message(m.def_file);
        for (int i = 0; i < n_tried; ++i) {
            char shown[1024];
            Fill_Message(plat_path(tried[i].c_str(), shown, sizeof shown) ? shown : tried[i].c_str());
        }
        Draw_Message();
        return 0;
    }
    char text[256];
    if (Read_Guillemet_String(f, text) >= 0 && text[0]) {
        if (plain_name(text))
            Append_Helpfile((dir + "\\" + text).c_str());
        else
            std::printf("Formatfehler in Nachweis.def; Hilfedatei \"%s\" liegt nicht im Datenverzeichnis\n", text);
    }
    while (CheckTypeDef* t = read_type(f))
        Nchw_AppendCheckType(t);
    read_colours(f, m.palette);
    m.structure_flag = 0;
    if (File_Find_Key_Line(f, "#STRUCTURE", 1))
        m.structure_flag = Nchw_ReadDefStructure(f);
    std::fclose(f);
    m.types_read = 1;
    Read_Nachweis_Val();
    return 1;
}

// ---- Display of the type tree ----------------------------------------------------------

int Nchw_DrawTypeTreeLevel(int area, const CheckTypeNode* node, int level, int y, int selected_id, intptr_t* clicked)
{
    for (; node; node = node->next_sibling) {
        const int x = 4 + 14 * level;
        const bool chosen = node->type_id > 0 && node->type_id == selected_id;
        const int background = chosen ? node->selected_background_colour : node->background_colour;
        const int fore = chosen ? white() : node->text_colour;
        Add_Filled_Rect_to_Scroll_Area(area, x, y - 11, x + 300, y + 2, background);
        if (node->type_id == 0) {
            // Expander box with a plus or minus sign.
            Add_Line_to_Scroll_Area(area, x, y - 8, x + 8, y - 8, fore);
            Add_Line_to_Scroll_Area(area, x + 8, y - 8, x + 8, y, fore);
            Add_Line_to_Scroll_Area(area, x + 8, y, x, y, fore);
            Add_Line_to_Scroll_Area(area, x, y, x, y - 8, fore);
            Add_Line_to_Scroll_Area(area, x + 2, y - 4, x + 6, y - 4, fore);
            if (!node->expanded)
                Add_Line_to_Scroll_Area(area, x + 4, y - 6, x + 4, y - 2, fore);
        } else {
            Add_Filled_Rect_to_Scroll_Area(area, x + 2, y - 6, x + 6, y - 2, chosen ? white() : node->marker_colour);
        }
        Add_Text_to_Scroll_Area(area, x + 14, y, node->node_name, node->text_style, fore, 0);
        if (clicked)
            Add_Choice_Region_to_Scroll_Area(area, x, y - 11, x + 300, y + 2, reinterpret_cast<intptr_t>(node),
                                             clicked);
        y += 14;
        if (node->type_id == 0 && node->expanded)
            y = Nchw_DrawTypeTreeLevel(area, node->first_child, level + 1, y, selected_id, clicked);
    }
    return y;
}

int Nchw_DrawTypeTree(int area, int selected_id, intptr_t* clicked)
{
    const CheckTypeNode* root = Nchw_Model().type_tree;
    Add_Text_to_Scroll_Area(area, 4, 14, "Auswahl der Nachweistypen", 0x1000, black(), 0);
    const int w = Text_Pixel_Width_Font("Auswahl der Nachweistypen", 0x1000);
    Add_Line_to_Scroll_Area(area, 4, 16, 4 + w, 16, black());
    if (!root)
        return 32;
    return Nchw_DrawTypeTreeLevel(area, root->first_child, 0, 32, selected_id, clicked);
}

int Nchw_TypeTreeClick(CheckTypeNode* node, int* selected_id)
{
    if (!node)
        return 0;
    if (node->type_id == 0) {
        node->expanded = !node->expanded;
        return 0;
    }
    if (selected_id)
        *selected_id = node->type_id;
    return node->type_id;
}
