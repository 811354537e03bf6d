// The check-type definitions nachweis.def: the help file, the check types
// with their option entries and object kinds, the palette chapter "#COLORS"
// and the type tree of the chapter "#STRUCTURE"; the option-sheet size and
// the display of the type tree in a scroll area.
#include "editors/nchw_deffile.h"

#include "base/busyind.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "design/sectionread.h"
#include "editors/comb_factors.h"
#include "editors/nchw_model.h"
#include "nad/nadio.h"
#include "forms/scrollarea.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const char* const kStructureError = "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n";
const char* const kIdError = "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n";

// The first damage found while reading the file: where the reading stopped
// (offset) and what is wrong there. A damaged file is refused as a whole: the
// types read before the damage would otherwise stand for the whole file (a
// check of a type behind the damage would read as "not defined").
struct DefDamage {
    bool found = false;
    long offset = 0;
    std::string reason;
};
DefDamage g_damage;

// Where each check type's entry begins (id, offset), for a damage that
// names the entry.
std::vector<std::pair<int, long>> g_type_at;

void damage_at(long offset, const char* reason)
{
    if (g_damage.found)
        return;
    g_damage.found = true;
    g_damage.offset = offset;
    g_damage.reason = reason;
}

void damage(FILE* f, const char* reason) { damage_at(f ? std::ftell(f) : 0, reason); }

// The next character other than a blank or a tab, consumed; a line end or
// the end of the file is left unread (so that a damage found there names
// its own line).
int next_on_line(FILE* f)
{
    int c;
    do
        c = std::fgetc(f);
    while (c == ' ' || c == '\t');
    if (c == '\n' || c == '\r' || c == EOF) {
        if (c != EOF)
            std::ungetc(c, f);
        return EOF;
    }
    return c;
}

// A text between the bytes 0xAE and 0xAF, which stand on one line; at most
// 255 bytes are kept (the rest of a longer text up to its closing byte is
// passed over). -1 without the opening byte (nothing noted), -2 when the
// line or the file ends before the closing byte (noted as damage).
int read_name(FILE* f, char* buf)
{
    buf[0] = 0;
    const int open = Skip_Blanks(f);
    if (open != 0xAE) {
        if (open != EOF)
            std::ungetc(open, f);
        return -1;
    }
    int n = 0;
    for (;;) {
        const int c = std::fgetc(f);
        if (c == 0xAF)
            break;
        if (c == EOF || c == '\n' || c == '\r') {
            if (c != EOF)
                std::ungetc(c, f);  // the damage stands in this line
            damage(f, "Name ohne schließendes \xAF");
            buf[n] = 0;
            return -2;
        }
        if (n < 255)
            buf[n++] = static_cast<char>(c);
    }
    buf[n] = 0;
    return n;
}

// One number as a whole field of the text at p (blanks before it passed
// over): the field runs up to a blank, a line end, a bracket, a name byte or
// the end, and must be a whole number of 32 bits, written as "%d" reads it
// (with any_base as "%i": 0x and 0 prefixes). A field that is no such number
// (a word, "1.0", 99999999999) is refused instead of being read in part or
// wrapped. On success p stands behind the field.
bool parse_int_field(const char*& p, int* v, bool any_base)
{
    const char* b = p;
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')
        ++b;
    const char* e = b;
    while (*e && !std::isspace(static_cast<unsigned char>(*e)) && *e != '(' && *e != ')' &&
           static_cast<unsigned char>(*e) != 0xAE)
        ++e;
    if (e == b || e - b > 40)
        return false;
    const std::string field(b, e);
    char* end = nullptr;
    errno = 0;
    const long long x = std::strtoll(field.c_str(), &end, any_base ? 0 : 10);
    if (errno == ERANGE || *end != 0 || x < INT_MIN || x > INT_MAX)
        return false;
    *v = static_cast<int>(x);
    p = e;
    return true;
}

// The next field of the stream: blanks and line ends before it are passed
// over; it runs up to a blank, a line end, a name byte (with brackets: a
// bracket) or the end. `fits` is false for a field longer than the text.
struct StreamField {
    char text[48] = "";
    long start = 0;  // where the field begins (where the reading stopped at the end)
    int next = EOF;  // the byte behind it, read
    bool fits = true;
};

StreamField read_stream_field(FILE* f, bool brackets_end)
{
    StreamField field;
    field.start = std::ftell(f);
    int c;
    do
        c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (c != EOF)
        field.start = std::ftell(f) - 1;
    size_t n = 0;
    while (c != EOF && !std::isspace(c) && c != 0xAE && !(brackets_end && (c == '(' || c == ')'))) {
        if (n + 1 >= sizeof field.text) {
            field.fits = false;
            break;
        }
        field.text[n++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    field.text[n] = 0;
    field.next = c;
    return field;
}

// Ends the reading of a field: a number leaves the stream behind it, a
// field that is no number at its start (so that a damage noted there names
// its line).
bool field_done(FILE* f, const StreamField& field, bool number)
{
    if (!number) {
        std::fseek(f, field.start, SEEK_SET);
        return false;
    }
    if (field.next != EOF)
        std::ungetc(field.next, f);
    return true;
}

// The next field of the stream as a whole number of 32 bits (see
// parse_int_field).
bool scan_int(FILE* f, int* v, bool any_base = false)
{
    const StreamField field = read_stream_field(f, true);
    const char* p = field.text;
    return field_done(f, field, field.fits && parse_int_field(p, v, any_base));
}

// A real as a whole field ("1.0", "1.5e0"), finite in single precision.
bool scan_float(FILE* f, float* v)
{
    const StreamField field = read_stream_field(f, false);
    char* end = nullptr;
    errno = 0;
    const float x = field.fits && field.text[0] ? std::strtof(field.text, &end) : 0.0f;
    const bool number = field.fits && field.text[0] && errno != ERANGE && *end == 0 && std::isfinite(x);
    if (number)
        *v = x;
    return field_done(f, field, number);
}

// A chapter key line ("#COLORS", "#STRUCTURE") at the stream's position,
// which stands on its '#'; the stream is left there. A line of another key
// (a misspelt one) is damage: its chapter would be missed unseen.
bool known_chapter(FILE* f)
{
    const long start = std::ftell(f);
    char key[32];
    size_t n = 0;
    for (int c; n + 1 < sizeof key && (c = std::fgetc(f)) != EOF && !std::isspace(c);)
        key[n++] = static_cast<char>(c);
    key[n] = 0;
    std::fseek(f, start, SEEK_SET);
    if (std::strcmp(key, "#COLORS") != 0 && std::strcmp(key, "#STRUCTURE") != 0) {
        damage(f, "unbekanntes Kapitel (erwartet #COLORS oder #STRUCTURE)");
        return false;
    }
    // The key stands alone on its line ("#COLORS #COLORS" is no key line a
    // chapter search would take as written).
    std::fseek(f, start + static_cast<long>(n), SEEK_SET);
    if (next_on_line(f) != EOF) {
        std::fseek(f, start, SEEK_SET);
        damage(f, "hinter dem Schlüssel des Kapitels steht noch etwas");
        return false;
    }
    std::fseek(f, start, SEEK_SET);
    return true;
}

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
        if (!scan_int(f, &o.depends_on) || !scan_int(f, &o.depends_extra))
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
        if (!scan_int(f, &slot) || slot < 0)
            return;
        o.slot = slot;
        const int letter = Skip_Blanks(f);
        bool known = true;
        switch (letter) {
        case 'L':
            if (!scan_int(f, &o.default_value))
                o.default_value = 0;
            o.option_kind = 1;
            read_dependency(f, o);
            break;
        case 'A':
            if (!scan_int(f, &o.default_value))
                o.default_value = 0;
            o.option_kind = 2;
            if (!scan_int(f, &o.group) || !scan_int(f, &o.value_or_style))
                o.group = o.value_or_style = 0;
            read_dependency(f, o);
            break;
        case 'T':
            o.option_kind = 3;
            if (!scan_int(f, &o.gap) || !scan_int(f, &o.value_or_style))
                o.gap = o.value_or_style = 0;
            break;
        case 'Y':
            if (!scan_int(f, &o.gap))
                o.gap = 0;
            continue;  // not completed: the next entry keeps the gap
        default:
            known = false;  // read on, but refused
            break;
        }
        if (!scan_int(f, &o.indent) || read_name(f, text) < 0)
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
// The count and each kind's two numbers and name must be there: a type whose
// kind line is lost would read its factor line as the count (no kinds, the
// factor 0), so a missing or partial item is damage. An empty name ends the
// kinds early.
bool read_object_kinds(FILE* f, CheckTypeDef& t)
{
    int announced = 0;
    if (!scan_int(f, &announced)) {
        damage(f, "Objekttypen: Anzahl erwartet");
        return false;
    }
    char text[256];
    for (int i = 0; i < announced; ++i) {
        ObjectKind k;
        int got = -1;
        if (!scan_int(f, &k.catalogue) || !scan_int(f, &k.default_mode) || (got = read_name(f, text)) < 0) {
            damage(f, "Objekttyp: zwei ganze Zahlen und ein Name erwartet");
            return false;
        }
        if (got == 0)
            return true;
        copy_cut(k.kind_name, sizeof k.kind_name, text);
        if (t.object_kind_count < NCHW_MAX_OBJECT_KINDS)
            t.object_kinds[t.object_kind_count++] = k;
        else if (t.object_kind_count == i)
            std::printf("Formatfehler in Nachweis.def; maximal %d Objekttypen bei Nachweis-Id %d\n",
                         NCHW_MAX_OBJECT_KINDS, t.id);
    }
    return true;
}

CheckTypeDef* read_type_entry(FILE* f, bool* head_failed);

// The line in which the reading stopped at `offset` (1-based) and its text
// (at most 60 bytes, a NUL byte shown as '?'); the stream is left at its end.
int line_at(FILE* f, long offset, char* text, size_t size)
{
    int line = 1;
    long line_start = 0;
    text[0] = 0;
    if (std::fseek(f, 0, SEEK_SET) != 0)
        return line;
    long k = 0;
    for (int ch; k < offset && (ch = std::fgetc(f)) != EOF; ++k)
        if (ch == '\n') {
            ++line;
            line_start = k + 1;
        }
    // Reading stopped behind a line feed (a missing item is looked for on
    // the next line): the damage stands in the line the item was looked for.
    std::fseek(f, line_start, SEEK_SET);
    size_t n = 0;
    int ch = 0;
    while (n + 1 < size && (ch = std::fgetc(f)) != EOF && ch != '\n' && ch != '\r')
        text[n++] = ch == 0 ? '?' : char(ch);
    text[n] = 0;
    return line;
}

// One check type; null at the end of the list. The list ends where the
// next chapter ("#") begins; the end of the file there means the file was
// cut behind a type, and an entry that stops in the middle is damaged: both
// are noted.
CheckTypeDef* read_type(FILE* f)
{
    const int first = Skip_Blanks(f);
    if (first == EOF) {
        damage(f, "Datei endet ohne die Kapitel #COLORS und #STRUCTURE (abgeschnitten?)");
        return nullptr;
    }
    if (first == '#') {
        std::ungetc(first, f);
        known_chapter(f);
        return nullptr;
    }
    std::ungetc(first, f);
    const long start = std::ftell(f);
    bool head = false;
    CheckTypeDef* t = read_type_entry(f, &head);
    if (t)
        g_type_at.emplace_back(t->id, start);
    if (!t && head)
        damage_at(start, "Nachweistyp: elf ganze Zahlen erwartet");
    else if (!t)
        damage(f, "Nachweistyp unvollständig");
    return t;
}

// The entry's items in their order; null when one is missing.
CheckTypeDef* read_type_entry(FILE* f, bool* head_failed)
{
    CheckTypeDef t;
    // The eleven numbers stand on the entry's first line.
    char head[512];
    if (!std::fgets(head, sizeof head, f) || !std::strchr(head, '\n')) {
        *head_failed = true;
        return nullptr;
    }
    int* const values[11] = {&t.id, &t.material, &t.extremizations_allowed, &t.collectives_allowed,
                             &t.check_kind_mask, &t.check_kind_default, &t.combination_mask,
                             &t.combination_default, &t.rule_mask, &t.rule_default, &t.analysis_mode};
    const char* p = head;
    for (int i = 0; i < 11; ++i)
        if (!parse_int_field(p, values[i], i > 0)) {
            *head_failed = true;
            return nullptr;
        }
    const int used = static_cast<int>(p - head);
    // The rest of the line belongs to the entry's next items.
    if (std::fseek(f, -static_cast<long>(std::strlen(head) - static_cast<size_t>(used)), SEEK_CUR) != 0) {
        *head_failed = true;
        return nullptr;
    }
    char text[256];
    char* fields[3] = {t.name, t.text, t.help_topic};
    const size_t sizes[3] = {sizeof t.name, sizeof t.text, sizeof t.help_topic};
    for (int i = 0; i < 3; ++i) {
        if (read_name(f, text) < 0)
            return nullptr;
        copy_cut(fields[i], sizes[i], text);
    }
    std::snprintf(t.name, sizeof t.name, "%-*.*s", NCHW_TYPE_NAME, NCHW_TYPE_NAME, std::string(t.name).c_str());
    if (!scan_int(f, &t.list_colour[0]) || !scan_int(f, &t.list_colour[1]) || !scan_int(f, &t.list_colour[2]))
        return nullptr;
    read_options(f, t);
    if (!read_object_kinds(f, t))
        return nullptr;
    float factor = 0.0f;
    if (!scan_float(f, &factor))
        return nullptr;
    t.characteristic_factor = factor;
    Nchw_OptionSheetSize(t);
    CheckTypeDef* r = new CheckTypeDef(t);
    r->prev = r->next = nullptr;
    return r;
}

// The colour lines up to the next chapter ("#") or the end of the file;
// empty lines are passed over. A line that is not four whole numbers with an
// index from 0 is damage.
void read_colours(FILE* f, int* palette)
{
    if (!File_Find_Key_Line(f, "#COLORS", 1))
        return;
    char line[201];
    for (;;) {
        const long start = std::ftell(f);
        // The reader answers an empty line at the end of the file too.
        if (File_Read_Line(f, line, sizeof line) <= 0 || (line[0] == 0 && std::feof(f)))
            return;
        const char* p = line;
        while (*p == ' ' || *p == '\t' || *p == '\r')
            ++p;
        if (*p == 0)
            continue;
        if (*p == '#') {
            std::fseek(f, start + (p - line), SEEK_SET);
            known_chapter(f);
            return;
        }
        int i = 0, r = 0, g = 0, b = 0;
        const char* q = p;
        if (!parse_int_field(q, &i, false) || !parse_int_field(q, &r, false) || !parse_int_field(q, &g, false) ||
            !parse_int_field(q, &b, false) || i < 0 || q[std::strspn(q, " \t\r")] != 0) {
            std::fseek(f, start, SEEK_SET);
            Skip_Blanks(f);
            damage(f, "Farbzeile erwartet (Index, Rot, Grün, Blau)");
            return;
        }
        if (i < NCHW_PALETTE)
            palette[i] = Nearest_RGB_Color(r, g, b);
    }
}

// A tree that names check types names every type of the file: a type whose
// entry was lost could not be chosen, and the tree would stand for the file
// as if it were whole. Noted as damage at the type's entry. (A tree without
// any type entry leaves the choice to the type list.)
void check_tree_complete(const CheckTypeNode* root, const EinwList<CheckTypeDef>& types)
{
    std::unordered_set<int> named;
    std::vector<const CheckTypeNode*> open;
    if (root)
        open.push_back(root->first_child);
    while (!open.empty()) {
        const CheckTypeNode* n = open.back();
        open.pop_back();
        for (; n; n = n->next_sibling) {
            if (n->type_id > 0)
                named.insert(n->type_id);
            if (n->first_child)
                open.push_back(n->first_child);
        }
    }
    if (named.empty())
        return;
    for (const CheckTypeDef* t = types.head; t; t = t->next) {
        if (named.count(t->id))
            continue;
        long at = 0;
        for (const auto& e : g_type_at)
            if (e.first == t->id)
                at = e.second;
        const std::string reason = "Nachweistyp " + std::to_string(t->id) + " steht nicht im Baum des Kapitels STRUCTURE";
        damage_at(at, reason.c_str());
        return;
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
        if (read_name(f, text) < 0) {
            damage(f, "Kapitel STRUCTURE: Gruppenname erwartet");
            delete n;
            return nullptr;
        }
        copy_cut(n->node_name, sizeof n->node_name, text);
    } else {
        if (!scan_int(f, &n->type_id) || n->type_id <= 0) {
            std::printf("%s", kIdError);
            damage(f, "Kapitel STRUCTURE: Nachweis-Id erwartet");
            delete n;
            return nullptr;
        }
        const CheckTypeDef* t = Nchw_FindCheckType(n->type_id);
        copy_cut(n->node_name, sizeof n->node_name, t ? Trim_Blanks(t->name) : "????????");
    }
    if (next_on_line(f) != '(') {
        damage(f, "Kapitel STRUCTURE: \"(\" mit fünf Zahlen erwartet");
        delete n;
        return nullptr;
    }
    int bold = 0, c[4] = {0, 0, 0, 0};
    if (!scan_int(f, &bold) || !scan_int(f, &c[0]) || !scan_int(f, &c[1]) || !scan_int(f, &c[2]) ||
        !scan_int(f, &c[3])) {
        damage(f, "Kapitel STRUCTURE: fünf Zahlen in Klammern erwartet");
        delete n;
        return nullptr;
    }
    {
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
    if (next_on_line(f) != ')') {
        damage(f, "Kapitel STRUCTURE: \")\" erwartet");
        delete n;
        return nullptr;
    }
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
    // A "{" opens the group whose head stands right before it: one behind a
    // "}" (its group's head line deleted) would hang its entries under the
    // group closed before.
    bool behind_head = false;
    // A brace lost or doubled would hang the entries behind it under another
    // group, a "#" doubled or anything behind the closing one is a damage
    // no tree entry explains: the chapter is refused, naming the place.
    for (;;) {
        const int c = Skip_Blanks(f);
        if (c == '#') {
            std::ungetc(c, f);
            if (parent != m.type_tree) {
                damage(f, "Kapitel STRUCTURE: \"{\" ohne \"}\" vor dem abschließenden \"#\"");
                return 0;
            }
            std::fgetc(f);
            const int behind = Skip_Blanks(f);
            if (behind != EOF) {
                std::ungetc(behind, f);
                damage(f, "Kapitel STRUCTURE: hinter dem abschließenden \"#\" steht noch etwas");
                return 0;
            }
            return 1;
        }
        if (c == '{') {
            if (!last || last->type_id != 0 || !behind_head) {
                std::ungetc(c, f);
                damage(f, "Kapitel STRUCTURE: \"{\" ohne Gruppe (* \xAEName\xAF) davor");
                return 0;
            }
            parent = last;
            last = nullptr;
            behind_head = false;
            for (CheckTypeNode* k = parent->first_child; k; k = k->next_sibling)
                last = k;
            continue;
        }
        if (c == '}') {
            if (!parent->parent) {
                std::ungetc(c, f);
                damage(f, "Kapitel STRUCTURE: \"}\" ohne \"{\"");
                return 0;
            }
            last = parent;
            parent = parent->parent;
            behind_head = false;
            continue;
        }
        if (c != '*' && c != '+') {
            std::printf("%s", kStructureError);
            if (c == EOF)
                damage(f, "Kapitel STRUCTURE endet ohne \"#\" (abgeschnitten?)");
            else
                damage(f, "Kapitel STRUCTURE: erwarte * + { } #");
            return 0;
        }
        CheckTypeNode* n = Nchw_ReadStructureNode(f, c == '*' ? 1 : 2);
        if (!n)
            return 0;
        behind_head = c == '*';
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
        f = plat_fopen_text(tried[n_tried++].c_str());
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
    g_damage = DefDamage();
    g_type_at.clear();
    // NUL bytes are no part of a text file (a text or a number would end
    // at one unseen).
    {
        long offset = 0;
        for (int ch; (ch = std::fgetc(f)) != EOF; ++offset)
            if (ch == 0) {
                damage_at(offset, "NUL-Byte in der Datei");
                break;
            }
        std::rewind(f);
    }
    char text[256];
    std::string help;
    if (!g_damage.found) {
        const int n = read_name(f, text);
        if (n == -1)
            damage(f, "Name der Hilfedatei erwartet (\xAE\xAF, wenn keine)");
        else if (n > 0)
            help = text;
    }
    while (!g_damage.found)
        if (CheckTypeDef* t = read_type(f))
            Nchw_AppendCheckType(t);
        else
            break;
    if (!g_damage.found)
        read_colours(f, m.palette);
    m.structure_flag = 0;
    // The chapter "#STRUCTURE" closes the file: without it the file was cut
    // (or its key misspelt), whatever the part before it held.
    if (!g_damage.found) {
        if (File_Find_Key_Line(f, "#STRUCTURE", 1)) {
            m.structure_flag = Nchw_ReadDefStructure(f);
            if (m.structure_flag == 1)
                check_tree_complete(m.type_tree, m.types);
        } else {
            std::fseek(f, 0, SEEK_END);
            damage(f, "Datei ohne das Kapitel #STRUCTURE (abgeschnitten?)");
        }
    }
    if (g_damage.found) {
        // Refused as a whole, with the place of the damage; the next call
        // reads the file again.
        char line_text[61];
        const int line = line_at(f, g_damage.offset, line_text, sizeof line_text);
        std::fclose(f);
        char shown[1024];
        const std::string& path = tried[n_tried - 1];
        char message[1536];  // room for the longest path shown and the line text
        std::snprintf(message, sizeof message, "Formatfehler in %s, Zeile %d: %s: \"%s\"",
                      plat_path(path.c_str(), shown, sizeof shown) ? shown : path.c_str(), line,
                      g_damage.reason.c_str(), line_text);
        // Said once while it stands as the last read error (the block
        // writer and the block reader of one exchange both ask for the file).
        if (std::strcmp(message, Last_Design_Read_Error()) != 0)
            Report_Design_Read_Error("%s", message);
        Nchw_FreeDefs();
        return 0;
    }
    std::fclose(f);
    if (!help.empty()) {
        if (plain_name(help.c_str()))
            Append_Helpfile((dir + "\\" + help).c_str());
        else
            std::printf("Formatfehler in Nachweis.def; Hilfedatei \"%s\" liegt nicht im Datenverzeichnis\n",
                        help.c_str());
    }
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
