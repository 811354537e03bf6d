// The "NACHWEISE-2003" block of the design model's current check group (see
// nchw_block.h). What the design model has no field for comes from, and
// goes into, the coefficient table of each check's data; without a table the
// writer gives fixed values. The reader builds a complete new group and
// swaps it in only on success.
#include "editors/nchw_block.h"

#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "base/wholefield.h"
#include "design/checkread.h"
#include "design/lkregel.h"
#include "design/checktype.h"
#include "design/sectionread.h"
#include "editors/block_scan.h"
#include "editors/block_stop.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_types.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

int g_settings_word = 0;

const char* const BLOCK = "NACHWEISE-2003";

const int32_t COLLECTIVE_INDEX_BASE = 1000000;

bool is_rule_group(const Lastkollektivgruppe* g)
{
    return g && g->type_number == GRUPPENTYP_REGEL_ID && g->type_data;
}

int rule_group_count(const Nachweis* c)
{
    int n = 0;
    for (int k = 0; k < Get_Lastkollektivgruppen_Anzahl(c); ++k)
        n += is_rule_group(Get_Lastkollektivgruppe(c, k)) ? 1 : 0;
    return n;
}

// The reference of a line: a load case by number, an imperfection negated,
// an action by number.
int line_reference(int32_t kind, const void* object)
{
    if (!object)
        return 0;
    const ObjectHeader* h = static_cast<const ObjectHeader*>(object);
    if (kind == ZEILE_LASTFALL && Is_Imperfection(object))
        return -Get_Imperfection_Number(object);
    return h->id;
}

const char* name_of(const ObjectHeader& h) { return h.name && h.name[0] ? h.name : " "; }

// The objects the check applies to when its data has an object record:
// mode 2 with the flagged numbers, mode 0 when every object is flagged.
void object_selection(const Nachweisdaten* d, int* mode, std::vector<int>* list)
{
    *mode = 0;
    list->clear();
    if (!d || !d->param || !d->param->member_numbers || d->object_count <= 0 || !d->object_flags)
        return;
    const int n = std::min(d->object_count, d->param->member_count);
    for (int i = 0; i < n; ++i)
        if (d->object_flags[i] & 1)
            list->push_back(d->param->member_numbers[i]);
    if (static_cast<int>(list->size()) == d->object_count)
        list->clear();
    else
        *mode = 2;
}

// The check data as check data of the run; null when a check type owns data
// of another kind.
Nachweisdaten* check_data(const Nachweis* c)
{
    return !c->type || c->type == Coef_Check_Data_Type() ? Get_Nachweisdaten(c) : nullptr;
}

void write_check(FILE* f, const Nachweis* c)
{
    const Nachweisdaten* d = check_data(c);
    const CoefficientTable* t = Coef_Table_Of(d);
    const int nE = Get_Extremierung_Anzahl(c), nL = Get_Lastkollektiv_Anzahl(c);
    int mode = 0;
    std::vector<int> selected;
    object_selection(d, &mode, &selected);
    std::fprintf(f, " %d %d %d %d %d %d %d 0 0 \xAE%s\xAF\n", c->header.id, c->type_number,
                 (c->header.type & NW_TYP_AUS) ? 0 : 1, nE, nL, rule_group_count(c), mode,
                 editors_scan::block_name(name_of(c->header)).c_str());
    if (mode == 2) {
        std::fprintf(f, " %d", static_cast<int>(selected.size()));
        for (int n : selected)
            std::fprintf(f, " %d", n);
        std::fputs("\n 0 0\n", f);
    } else {
        std::fputs(" 0 0 0\n", f);
    }

    int options[NCHW_OPTION_VALUES];
    const int m = d ? Nchw_MapIdsByDef(d->type_number, d->ints, d->m, options, NCHW_OPTION_VALUES) : 0;
    std::fprintf(f, "%d\n", m);
    for (int i = 0; i < m; ++i)
        std::fprintf(f, "%d\n", options[i]);

    for (int k = 0; k < nE; ++k) {
        const Extremierung* e = Get_Extremierung(c, k);
        if (!e)
            continue;
        const int32_t type = e->header.type;
        const CoefficientItem* item = Coef_Get_Item(t, k);
        int v[10] = {(type & 0x10000) ? 4 : -1, -1, (type & 2) ? 1 : 0, 0, -1, -1, -1, -1, 0, 0};
        if (t && item->v[0] == e->header.id)
            std::copy(item->v + 2, item->v + 12, v);
        const int lines = Get_Extremierung_Zeilen_Anzahl(e);
        std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", e->header.id, lines,
                     (type & 0x20000) ? 1 : 2, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                     editors_scan::block_name(name_of(e->header)).c_str());
        for (int z = 0; z < lines; ++z) {
            const ExtremierungZeile* l = Get_Extremierung_Zeile(e, z);
            if (!l) {
                std::fputs(" 0 0 0 0 0\n", f);
                continue;
            }
            std::fprintf(f, "          %d %f %f %f %f\n", line_reference(l->kind, l->object), l->leading,
                         l->accompanying, l->factor2, l->factor1);
        }
    }

    for (int j = 0; j < nL; ++j) {
        const Lastkollektiv* lk = Get_Lastkollektiv(c, j);
        if (!lk)
            continue;
        const CoefficientItem* item = Coef_Get_Item(t, nE + j);
        int v[10] = {-1, -1, 0, 0, -1, -1, -1, -1, 0, 0};
        const CoefficientPair* pairs = nullptr;
        int pair_room = 0;
        if (t && item->v[0] == lk->header.id) {
            std::copy(item->v + 2, item->v + 12, v);
            pairs = Coef_Get_Pairs(t, nE + j);
            pair_room = pairs ? t->used_pairs - item->v[1] : 0;
        }
        const int lines = Get_Lastkollektiv_Zeilen_Anzahl(lk);
        std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", lk->header.id, lines, v[0], v[1], v[2],
                     v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                     editors_scan::block_name(name_of(lk->header)).c_str());
        for (int z = 0; z < lines; ++z) {
            const LastkollektivZeile* l = Get_Lastkollektiv_Zeile(lk, z);
            if (!l) {
                std::fputs(" 0 0 0 0\n", f);
                continue;
            }
            const int ref = line_reference(l->kind, l->object);
            const int flag = pairs && z < pair_room && pairs[z].ref == ref ? pairs[z].line_flag : 1;
            std::fprintf(f, "          %d %d %f %f\n", ref, flag, l->factor2, l->factor1);
        }
    }

    for (int k = 0; k < Get_Lastkollektivgruppen_Anzahl(c); ++k) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(c, k);
        if (!is_rule_group(g))
            continue;
        const LastkollektivGenerierung* r = static_cast<const LastkollektivGenerierung*>(g->type_data);
        std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", g->header.id, r->generated, r->n_rule_items,
                     r->settings[0], r->settings[1], r->settings[2], r->switches[0], r->switches[1], r->switches[2],
                     r->switches[3], r->switches[4], editors_scan::block_name(name_of(g->header)).c_str());
        for (int i = 0; i < r->n_rule_items; ++i)
            std::fprintf(f, "%d %d %d %d\n", r->rule_items[i][0], r->rule_items[i][1], r->rule_items[i][2],
                         r->rule_items[i][3]);
        std::fprintf(f, "%d %d %d %d %d\n", r->len_a, r->len_b, r->value1, r->value2, r->len_c);
        const int64_t rows = int64_t(r->len_a) + r->len_b + r->len_c;
        for (int64_t i = 0; r->items && i < rows; ++i) {
            const LkGenZeile& z = r->items[i];
            std::fprintf(f, "%d %d %.4f %.4f %.4f %.4f\n", z.i1, z.i2, z.v[0], z.v[1], z.v[2], z.v[3]);
        }
    }
    Write_Text_Block(f, c->header.comment);
}

// ---- Reading ----------------------------------------------------------------------

struct Reader {
    FILE* f;
    Einwirkungsgruppe* actions;
    NachweistypTabelle types;  // the settable table: the check-data type
    int version;
    int32_t check_index = 0;
    int32_t extr_index = 0;
    int32_t coll_index = COLLECTIVE_INDEX_BASE;
};

// Number fields of the block, each one white-space separated field and a
// number as a whole: an integer a decimal 32-bit whole number (a value
// beyond 32 bits is refused, not wrapped), a real a finite number. A field
// that fails leaves the stream behind it, on its line, where the message
// names it.
bool read_int(FILE* f, int* v)
{
    char text[48];
    long start = 0;
    return Read_Whole_Int(f, v, text, sizeof text, &start) == WHOLE_FIELD_OK;
}

bool read_ints(FILE* f, int* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!read_int(f, &v[i]))
            return false;
    return true;
}

bool read_real(FILE* f, double* v)
{
    char text[48];
    long start = 0;
    return Read_Whole_Real(f, v, text, sizeof text, &start) == WHOLE_FIELD_OK;
}

bool read_float(FILE* f, float* v)
{
    char text[48];
    long start = 0;
    return Read_Whole_Float(f, v, text, sizeof text, &start) == WHOLE_FIELD_OK;
}

// A name in guillemets, trailing blanks cut; false when it is empty or holds
// a NUL byte (which would cut it short, down to nothing).
bool rd_name(FILE* f, char* buf)
{
    const int bytes = File_Read_Quoted(f, buf);
    if (bytes <= 0 || std::memchr(buf, 0, static_cast<size_t>(bytes)))
        return false;
    size_t n = std::strlen(buf);
    while (n > 0 && buf[n - 1] == ' ')
        buf[--n] = 0;
    return true;
}

// The three object lists; the first sets the object flags of a check data
// with an object record (mode 2 the listed ones, mode 0 all).
bool read_objects(Reader& r, Nachweisdaten* d, const int* modes)
{
    for (int k = 0; k < NCHW_MAX_OBJECT_KINDS; ++k) {
        int n = 0;
        if (!read_int(r.f, &n) || (n > 0 && !Nchw_Count_Fits(r.f, n)))
            return false;
        std::vector<int> list(static_cast<size_t>(std::max(n, 0)));
        for (int& x : list)
            if (!read_int(r.f, &x))
                return false;
        if (k != 0 || !d || !d->param || !d->object_flags || d->object_count <= 0)
            continue;
        for (int i = 0; i < d->object_count; ++i)
            d->object_flags[i] = modes[0] == 2 ? (d->object_flags[i] & ~1) : (d->object_flags[i] | 1);
        if (modes[0] != 2)
            continue;
        for (int x : list) {
            const int i = Find_Nummer_Index(x, d->param->member_numbers, d->param->member_count);
            if (i >= 0 && i < d->object_count)
                d->object_flags[i] |= 1;
        }
    }
    return true;
}

void* line_object(const Reader& r, bool load_cases, int ref)
{
    if (!load_cases)
        return Find_Einwirkung_Nummer(r.actions, ref);
    // The least int has no imperfection number to negate into.
    if (ref == INT_MIN)
        return nullptr;
    return Find_Lastfall_Nummer(r.actions, ref < 0 ? Make_Imperfection_Number(-ref) : ref);
}

bool read_extremization(Reader& r, Nachweis* c, CoefficientTable* t, int k)
{
    int v[13];
    char name[100];
    if (!read_ints(r.f, v, 13) || !rd_name(r.f, name))
        return false;
    if (CoefficientItem* item = Coef_Item(t, k)) {
        item->v[0] = v[0];
        item->v[1] = -1;
        std::copy(v + 3, v + 13, item->v + 2);
    }
    const bool load_cases = v[5] == 1;
    int32_t type = load_cases ? 2 : 1;
    if (v[2] == 1)
        type |= 0x20000;
    if (v[3] == 4)
        type |= 0x10000;
    Extremierung* e = Create_Extremierung(c, type, v[0], ++r.extr_index, name);
    if (!e || (v[1] > 0 && !Nchw_Count_Fits(r.f, 5LL * v[1])))
        return false;
    for (int z = 0; z < v[1]; ++z) {
        int ref = 0;
        double x[4];
        if (!read_int(r.f, &ref) || !read_real(r.f, &x[0]) || !read_real(r.f, &x[1]) || !read_real(r.f, &x[2]) ||
            !read_real(r.f, &x[3]))
            return false;
        void* object = line_object(r, load_cases, ref);
        if (!object || !Add_Extremierung_Zeile(e, load_cases ? ZEILE_LASTFALL : ZEILE_EINWIRKUNG, object, x[3], x[2],
                                               x[1], x[0]))
            return false;
    }
    return true;
}

bool read_collective(Reader& r, Nachweis* c, CoefficientTable* t, int k)
{
    int v[12];
    char name[100];
    if (!read_ints(r.f, v, 12) || !rd_name(r.f, name))
        return false;
    if (v[1] > 0 && !Nchw_Count_Fits(r.f, 4LL * v[1]))
        return false;
    CoefficientPair* pairs = nullptr;
    if (CoefficientItem* item = Coef_Item(t, k)) {
        item->v[0] = v[0];
        item->v[1] = -1;
        std::copy(v + 2, v + 12, item->v + 2);
        if (v[1] > 0)
            pairs = Coef_Item_Pairs(t, k, v[1]);
    }
    if (r.coll_index >= INT_MAX - 1)
        return false;
    Lastkollektiv* lk = Create_Lastkollektiv(c, ZEILE_LASTFALL, v[0], ++r.coll_index, name);
    if (!lk)
        return false;
    for (int z = 0; z < v[1]; ++z) {
        int ref = 0, flag = 0;
        double psi = 0.0, gamma = 0.0;
        if (!read_int(r.f, &ref) || !read_int(r.f, &flag) || !read_real(r.f, &psi) || !read_real(r.f, &gamma))
            return false;
        if (pairs) {
            pairs[z].ref = ref;
            pairs[z].line_flag = flag;
        }
        void* object = line_object(r, true, ref);
        if (!object || !Add_Lastkollektiv_Zeile(lk, ZEILE_LASTFALL, object, gamma, psi))
            return false;
    }
    return true;
}

bool read_rule(Reader& r, Nachweis* c)
{
    int v[11] = {};
    char name[100];
    if (!read_ints(r.f, v, 10) || (r.version >= 4 && !read_int(r.f, &v[10])) || !rd_name(r.f, name))
        return false;
    if (v[2] < 0 || !Nchw_Count_Fits(r.f, 4LL * v[2]))
        return false;
    if (r.coll_index >= INT_MAX - 1)
        return false;
    Lastkollektivgruppe* g = Create_LastkollektivGruppe_Regel(c, 0, v[0], r.coll_index + 1, name, 0, nullptr);
    LastkollektivGenerierung* rec = Get_LastkollektivGenerierung(g);
    if (!rec || !Resize_LastkollektivGenerierung(rec, v[2], 0, 0, 0))
        return false;
    // The group's collectives take the indices behind it; a generated count
    // that runs the indices out of range is no count of this block.
    const int64_t next =
        int64_t(r.coll_index) + 1 + std::max({v[1], 0, static_cast<int>(Get_LastkollektivGruppe_Lk_Anzahl(g))});
    if (next >= INT_MAX)
        return false;
    r.coll_index = static_cast<int32_t>(next);
    rec->generated = v[1];
    std::copy(v + 3, v + 6, rec->settings);
    std::copy(v + 6, v + 11, rec->switches);
    for (int i = 0; i < v[2]; ++i)
        if (!read_ints(r.f, rec->rule_items[i], 4))
            return false;
    int counts[5];
    if (!read_ints(r.f, counts, 5) || counts[0] < 0 || counts[1] < 0 || counts[4] < 0 ||
        !Nchw_Count_Fits(r.f, 6LL * (int64_t(counts[0]) + counts[1] + counts[4])) ||
        !Resize_LastkollektivGenerierung(rec, v[2], counts[0], counts[1], counts[4]))
        return false;
    rec->value1 = counts[2];
    rec->value2 = counts[3];
    const int64_t rows = int64_t(rec->len_a) + rec->len_b + rec->len_c;
    for (int64_t i = 0; i < rows; ++i) {
        LkGenZeile& z = rec->items[i];
        if (!read_int(r.f, &z.i1) || !read_int(r.f, &z.i2))
            return false;
        for (float& x : z.v)
            if (!read_float(r.f, &x))
                return false;
    }
    return true;
}

// Passes white space; true when the bytes of word follow (left unread),
// else false with the stream on the first byte that differs.
bool next_is(FILE* f, const char* word)
{
    int ch;
    do
        ch = std::fgetc(f);
    while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r');
    if (ch == EOF)
        return false;
    std::ungetc(ch, f);
    const long at = std::ftell(f);
    for (const char* w = word; *w; ++w)
        if (std::fgetc(f) != static_cast<unsigned char>(*w)) {
            std::fseek(f, at, SEEK_SET);
            return false;
        }
    std::fseek(f, at, SEEK_SET);
    return true;
}

bool read_check(Reader& r, Nachweisgruppe* group)
{
    int v[9];
    char name[100];
    if (!read_ints(r.f, v, 9) || !rd_name(r.f, name))
        return false;
    // The content bits tell what the check announced, as the calculation's
    // reader sets them, so that a group passed through the editor keeps its
    // header.
    const int32_t content = (v[3] > 0 ? NACHWEIS_HAT_EXTREMIERUNGEN : 0) | (v[4] > 0 ? NACHWEIS_HAT_LASTKOLLEKTIVE : 0) |
                            (v[5] > 0 ? NACHWEIS_HAT_GRUPPEN : 0) | (v[2] == 0 ? NW_TYP_AUS : 0);
    Nachweis* c = New_Nachweis(content, v[0], ++r.check_index, name, v[1], nullptr);
    if (!c)
        return false;
    if (!Add_Nachweis(group, c)) {
        Free_Nachweis(c);
        return false;
    }
    if (!c->data && r.types.nachweis)
        if (const ParameterTyp* t = r.types.nachweis(v[1]))
            if (t->create)
                c->data = t->create(c);
    Nachweisdaten* d = check_data(c);
    if (!read_objects(r, d, v + 6))
        return false;
    int m = 0;
    if (!read_int(r.f, &m) || (m > 0 && !Nchw_Count_Fits(r.f, m)))
        return false;
    int options[NCHW_OPTION_VALUES] = {};
    for (int i = 0; i < m; ++i) {
        int x = 0;
        if (!read_int(r.f, &x))
            return false;
        if (i < NCHW_OPTION_VALUES)
            options[i] = x;
    }
    if (d)
        Nchw_MapObjectsByDef(v[1], options, std::min(std::max(m, 0), NCHW_OPTION_VALUES), d->ints, d->m);
    // Every entry takes a dozen numbers at least: counts the rest of the
    // stream cannot hold are refused before the table grows.
    if (v[3] < 0 || v[4] < 0 || v[5] < 0 || !Nchw_Count_Fits(r.f, 12LL * (int64_t(v[3]) + v[4] + v[5])))
        return false;
    CoefficientTable* t = Coef_Table_Of(d);
    if (t)
        Coef_Reserve_Items(t, v[3] + v[4]);
    for (int k = 0; k < v[3]; ++k)
        if (!read_extremization(r, c, t, k))
            return false;
    for (int k = 0; k < v[4]; ++k)
        if (!read_collective(r, c, t, v[3] + k))
            return false;
    for (int k = 0; k < v[5]; ++k)
        if (!read_rule(r, c))
            return false;
    if (r.version >= 5) {
        // The remark closes the check: a block cut before it or inside it,
        // or a remark cut by a NUL byte, is no whole block.
        char* text = nullptr;
        const bool whole = next_is(r.f, "TXB") && editors_scan::read_whole_text_block(r.f, &text);
        ObjHeader_Set_Comment(text, &c->header);
        if (!whole)
            return false;
    }
    return true;
}

// The rest of the key line: one whole number of 0 or more and nothing else;
// the stream then stands at the start of the next line.
bool read_key_count(FILE* f, int* count)
{
    char line[64];
    if (!std::fgets(line, sizeof line, f))
        return false;
    const size_t n = std::strlen(line);
    if (n == sizeof line - 1 && line[n - 1] != '\n')
        return false;  // a key line this long holds more than a count
    char* b = line;
    while (*b == ' ' || *b == '\t')
        ++b;
    char* e = b + std::strlen(b);
    while (e > b && (e[-1] == '\n' || e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t'))
        *--e = 0;
    int32_t v = 0;
    if (Parse_Whole_Int(b, &v) != WHOLE_FIELD_OK || v < 0)
        return false;
    *count = v;
    return true;
}

// The check data of the group's checks whose data no type owns, then the group.
void free_group(Nachweisgruppe* g)
{
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i) {
        Nachweis* c = Get_Nachweis(g, i);
        if (c && !c->type) {
            Free_Nachweisdaten(static_cast<Nachweisdaten*>(c->data));
            c->data = nullptr;
        }
    }
    Free_Nachweisgruppe(g);
}

}  // namespace

int Nchw_DesignSettingsWord() { return g_settings_word; }
void Nchw_SetDesignSettingsWord(int word) { g_settings_word = word; }

int Write_Nachweise2003_Block(FILE* f)
{
    if (!f)
        return 0;
    const Nachweisgruppe* g = Get_Aktuelle_Nachweisgruppe();
    int count = 0;
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i)
        count += Get_Nachweis(g, i) ? 1 : 0;
    std::fprintf(f, "\n%s %d\n%d\n", BLOCK, count, NCHW_BLOCK_VERSION);
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i)
        if (const Nachweis* c = Get_Nachweis(g, i))
            write_check(f, c);
    std::fprintf(f, "Snow: %d\n", (g_settings_word & 4) ? 1 : 0);
    return std::ferror(f) ? 0 : 1;
}

int Read_Nachweise2003_Block(FILE* f)
{
    if (!f)
        return 0;
    Nachweisgruppe* old = Get_Aktuelle_Nachweisgruppe();
    Einwirkungsgruppe* actions = Get_Aktuelle_Einwirkungsgruppe();
    int count = 0;
    Reader r{f, actions, {}, 0};
    Get_Nachweistyp_Tabelle(&r.types);
    if (!Seek_Key_in_File(BLOCK, f))
        return 0;
    // The check count is the one field behind the key, a whole number of 0
    // or more; else the key line is named. A version outside 3..5 names its
    // own line.
    const long key_line = std::ftell(f);
    if (!read_key_count(f, &count)) {
        Editors_ReportBlockStop(f, key_line, BLOCK);
        return 0;
    }
    if (!read_int(f, &r.version) || r.version < 3 || r.version > 5) {
        Editors_ReportBlockStop(f, std::max(std::ftell(f), 0L), BLOCK);
        return 0;
    }
    Nachweisgruppe* group = New_Nachweisgruppe();
    if (!group)
        return 0;
    Set_Aktuelle_Modelle(actions, group);
    bool ok = true;
    for (int i = 0; ok && i < count; ++i)
        ok = read_check(r, group);
    // The settings trailer ends the block: a block cut before it, or with a
    // trailer value that is no whole number, is refused like a cut check.
    int32_t snow = 0;
    if (ok) {
        char text[48];
        long start = 0;
        ok = next_is(f, "Snow:") && std::fseek(f, 5, SEEK_CUR) == 0 &&
             Read_Whole_Int(f, &snow, text, sizeof text, &start) == WHOLE_FIELD_OK;
        if (!ok && start > 0)
            std::fseek(f, start, SEEK_SET);
    }
    if (!ok) {
        // Every reader returns where it failed: the stream stands on the
        // damaged line.
        Editors_ReportBlockStop(f, std::max(std::ftell(f), 0L), BLOCK);
        Set_Aktuelle_Modelle(actions, old);
        free_group(group);
        return 0;
    }
    g_settings_word = snow ? (g_settings_word | 4) : (g_settings_word & ~4);
    if (old)
        free_group(old);
    return 1;
}
