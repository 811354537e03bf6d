// Saved load schemes (Einwirk.def): index, save, load, rename, delete.
#include "editors/einw_schemes.h"

#include "base/textutil.h"
#include "editors/einw_block.h"
#include "editors/einw_dialog.h"
#include "editors/einw_model.h"
#include "editors/einw_panels.h"
#include "platform/dadovarevaz.h"
#include "platform/plat_os.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SchemeIndexEntry g_index[EINW_SCHEME_INDEX_MAX];
int g_count = 0;

const char* const kMessageTitle = "Belastungsschema";

void message(const char* line1, const char* line2 = nullptr)
{
    Init_Message();
    Set_Message_Title(kMessageTitle);
    Fill_Message(line1);
    if (line2)
        Fill_Message(line2);
    Draw_Message();
}

// The folder of the scheme file; false (nothing built) without VDAT.
bool scheme_paths(std::string* file, std::string* work)
{
    const char* dir = KBZGetEnv("VDAT");
    if (!dir || !*dir)
        return false;
    *file = std::string(dir) + "\\Einwirk.def";
    *work = std::string(dir) + "\\Einwirk.de#";
    return true;
}

// The name field: cut or blank padded to 28 characters.
std::string name_field(const char* name)
{
    std::string s(name ? name : "");
    if (s.size() > (size_t)EINW_SCHEME_NAME_FIELD)
        s.resize(EINW_SCHEME_NAME_FIELD);
    s.resize(EINW_SCHEME_NAME_FIELD, ' ');
    // The guillemets delimit the name in its header and a line end would end
    // the header: such bytes become blanks, so every saved entry is found.
    for (char& c : s)
        if ((unsigned char)c < 0x20 || (unsigned char)c == 0xAE || (unsigned char)c == 0xAF)
            c = ' ';
    return s;
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

// Parses one header line (the text behind "#", line end cut). False when the
// index ends at it.
bool parse_header(const std::string& line, SchemeIndexEntry* e)
{
    const char* p = line.c_str();
    char* end = nullptr;
    long n = strtol(p, &end, 10);
    if (end == p)
        return false;
    e->number = (int)n;
    p = end;
    long v = strtol(p, &end, 10);
    if (end == p) {
        e->version = 1;
    } else {
        e->version = (int)v;
        p = end;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if ((unsigned char)*p != 0xAE)
        return false;
    ++p;
    size_t len = 0;
    while (p[len] && (unsigned char)p[len] != 0xAF)
        ++len;
    if (len == 0)
        return false;
    if (len > sizeof e->name - 1)
        len = sizeof e->name - 1;
    memcpy(e->name, p, len);
    e->name[len] = 0;
    return true;
}

// Reads up to the line feed (not stored; a CR before it is dropped).
bool read_line(FILE* f, std::string* line)
{
    line->clear();
    int c;
    while ((c = getc(f)) != EOF && c != '\n')
        line->push_back((char)c);
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return c != EOF || !line->empty();
}

// Copies bytes [from, to) of src into dst (to < 0: up to the end).
bool copy_range(FILE* src, FILE* dst, long from, long to)
{
    if (fseek(src, from, SEEK_SET) != 0)
        return false;
    char buf[8192];
    long left = to < 0 ? -1 : to - from;
    while (left != 0) {
        size_t want = left < 0 || left > (long)sizeof buf ? sizeof buf : (size_t)left;
        size_t got = fread(buf, 1, want, src);
        if (got == 0)
            break;
        if (fwrite(buf, 1, got, dst) != got)
            return false;
        if (left > 0)
            left -= (long)got;
    }
    return !ferror(src) && (to < 0 || left == 0);
}

// Opens the work file exclusively; null with a message when it exists or
// cannot be created.
FILE* open_work(const std::string& work)
{
    FILE* f = plat_fopen(work.c_str(), "wbx");
    if (!f)
        message("Die Arbeitsdatei kann nicht angelegt werden:", work.c_str());
    return f;
}

// The scheme file for reading and the work file; false (neither open) when
// one of them cannot be opened.
bool open_pair(const std::string& file, const std::string& work, FILE** in, FILE** out)
{
    *in = plat_fopen(file.c_str(), "rb");
    if (!*in)
        return false;
    *out = open_work(work);
    if (!*out) {
        fclose(*in);
        return false;
    }
    return true;
}

// Closes the work file and puts it over the scheme file; on any failure the
// work file is removed and the scheme file stays as it was.
bool finish_work(FILE* out, bool ok, const std::string& work, const std::string& file)
{
    if (fflush(out) != 0 || ferror(out))
        ok = false;
    if (fclose(out) != 0)
        ok = false;
    if (ok && plat_replace(work.c_str(), file.c_str()) != 0)
        ok = false;
    if (!ok) {
        plat_remove(work.c_str());
        message("Die Datei der Belastungsschemata kann nicht geschrieben werden:", file.c_str());
    }
    return ok;
}

// Position of the "#" of the first entry header after position pos in the
// file (the line beginning at or after pos); -1 when none.
long next_header(FILE* f, long pos)
{
    if (fseek(f, pos, SEEK_SET) != 0)
        return -1;
    int c;
    // pos is just behind a "#": skip the rest of that header line.
    while ((c = getc(f)) != EOF && c != '\n') {
    }
    while (c != EOF) {
        long at = ftell(f);
        c = getc(f);
        if (c == '#')
            return at;
        while (c != EOF && c != '\n')
            c = getc(f);
    }
    return -1;
}

}  // namespace

int Einw_ReadSchemeIndex()
{
    g_count = 0;
    std::string file, work;
    if (!scheme_paths(&file, &work))
        return 0;
    FILE* f = plat_fopen(file.c_str(), "rb");
    if (!f)
        return 0;
    std::string line;
    for (;;) {
        int c = getc(f);
        if (c == EOF)
            break;
        if (c == '#') {
            SchemeIndexEntry e{};
            e.position = ftell(f);
            read_line(f, &line);
            if (!parse_header(line, &e))
                break;
            g_index[g_count++] = e;
            if (g_count == EINW_SCHEME_INDEX_MAX)
                break;
        } else if (c != '\n') {
            while ((c = getc(f)) != EOF && c != '\n') {
            }
        }
    }
    fclose(f);
    return g_count;
}

const SchemeIndexEntry* Einw_SchemeIndex(int* count)
{
    if (count)
        *count = g_count;
    return g_index;
}

int Einw_SaveScheme(const char* name)
{
    const std::string field = name_field(name);
    if (blank(field)) {
        message("Bitte wählen Sie eine lesbare Bezeichnung.");
        return 0;
    }
    std::string file, work;
    if (!scheme_paths(&file, &work)) {
        message("Die Umgebungsvariable VDAT ist nicht gesetzt.");
        return 0;
    }
    const int number = Einw_ReadSchemeIndex();
    FILE* out = open_work(work);
    if (!out)
        return 0;
    bool ok = true;
    if (FILE* in = plat_fopen(file.c_str(), "rb")) {
        ok = copy_range(in, out, 0, -1);
        fclose(in);
    }
    if (ok)
        ok = fprintf(out, "\n#%d %d \xAE%s\xAF\n", number, EINW_BLOCK_VERSION, field.c_str()) > 0;
    if (ok) {
        Einw_SetEmbedded(1, EINW_BLOCK_VERSION);
        ok = Einw_WriteBlock(out) == 1;
        Einw_SetEmbedded(0, EINW_BLOCK_VERSION);
    }
    return finish_work(out, ok, work, file) ? 1 : 0;
}

int Einw_LoadScheme(int i)
{
    std::string file, work;
    if (i < 0 || i >= g_count || !scheme_paths(&file, &work))
        return 0;
    FILE* f = plat_fopen(file.c_str(), "rb");
    if (!f)
        return 0;
    std::string line;
    if (fseek(f, g_index[i].position, SEEK_SET) != 0 || !read_line(f, &line)) {
        fclose(f);
        return 0;
    }
    Einw_FreeAll();
    Einw_SetEmbedded(1, g_index[i].version);
    Einw_ReadBlock(f);
    Einw_SetEmbedded(0, EINW_BLOCK_VERSION);
    fclose(f);
    LoadStructure& m = Einw_Model();
    for (ImperfectionEntry* im = m.imperfections.head; im;) {
        ImperfectionEntry* next = im->next;
        if ((im->type == 1 && !(m.imperfection_types & 1)) || (im->type == 2 && !(m.imperfection_types & 2))) {
            Einw_Unlink(m.imperfections, im);
            Einw_FreeImperfection(im);
        }
        im = next;
    }
    return 1;
}

int Einw_RenameScheme(int i, const char* name)
{
    const std::string field = name_field(name);
    std::string file, work;
    if (i < 0 || i >= g_count || blank(field) || !scheme_paths(&file, &work))
        return 0;
    SchemeIndexEntry& e = g_index[i];
    char header[80];
    snprintf(header, sizeof header, "%d %d \xAE%s\xAF", e.number, e.version, field.c_str());
    FILE* f = plat_fopen(file.c_str(), "r+b");
    if (!f)
        return 0;
    std::string old;
    bool ok = fseek(f, e.position, SEEK_SET) == 0 && read_line(f, &old);
    if (ok && old.size() != strlen(header)) {
        // A stored header of another length (not saved by this sheet): the
        // file is written anew with the new header in its place; its line
        // end and everything after it stay as they were.
        fclose(f);
        FILE *in, *out;
        if (!open_pair(file, work, &in, &out))
            return 0;
        ok = copy_range(in, out, 0, e.position) && fputs(header, out) >= 0 &&
             copy_range(in, out, e.position + (long)old.size(), -1);
        fclose(in);
        ok = finish_work(out, ok, work, file);
        Einw_ReadSchemeIndex();  // the entries behind it moved
        return ok ? 1 : 0;
    }
    // Same length (always so for entries this sheet saved): in place.
    if (ok)
        ok = fseek(f, e.position, SEEK_SET) == 0 && fputs(header, f) >= 0;
    if (fclose(f) != 0)
        ok = false;
    if (!ok)
        return 0;
    snprintf(e.name, sizeof e.name, "%s", field.c_str());
    return 1;
}

int Einw_DeleteScheme(int i)
{
    std::string file, work;
    if (i < 0 || i >= g_count || !scheme_paths(&file, &work))
        return 0;
    FILE *in, *out;
    if (!open_pair(file, work, &in, &out))
        return 0;
    const long hash = g_index[i].position - 1;
    // The next entry is looked up in the file, not in the index: the index
    // ends at 33 entries while the file may hold more.
    const long next = next_header(in, g_index[i].position);
    bool ok = copy_range(in, out, 0, hash);
    if (ok && next >= 0)
        ok = copy_range(in, out, next, -1);
    fclose(in);
    ok = finish_work(out, ok, work, file);
    Einw_ReadSchemeIndex();
    return ok ? 1 : 0;
}

// ---- The sheet "Import / Export" -------------------------------------------------------

namespace {

const int SHEET_W = 310, SHEET_H = 256;
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
SheetPlace g_sheet_place;
int g_tab = 0;  // the tab chosen last in the run

// Places of the elements from the sheet's top-left corner; the tabs are
// 70 pixels wide, 72 apart, on the strip from y 28 to 50.
struct ItemPlace {
    const char* key;
    int x, y;
};
const ItemPlace kItems[] = {{"save_field", 20, 142},  {"load_list", 20, 142},   {"rename_list", 20, 142},
                            {"delete_list", 20, 142}, {"rename_field", 20, 186}, {"save_ok", 210, 216},
                            {"load_ok", 210, 216},    {"delete_ok", 210, 216}};
const int TAB_X = 10, TAB_STEP = 72, TAB_W = 70, TAB_Y = 28, TAB_BOTTOM = 50;

const ItemPlace& place_of(const char* key)
{
    for (const ItemPlace& p : kItems)
        if (std::strcmp(p.key, key) == 0)
            return p;
    return kItems[0];
}

// A text line of the sheet with one word drawn bold at its place (drawn a
// second time one pixel to the right).
void line_with_bold(int x, int y, const char* line, const char* word)
{
    Draw_Funny_Text_to_PS(x, y, line, 0x1000, 0);
    const char* at = word ? std::strstr(line, word) : nullptr;
    if (!at)
        return;
    // The word starts where the prefix and the word together end less the
    // word's own extent.
    int s = 0, both = 0, alone = 0;
    Pop_RFont(0x1000);
    pxQTxX(line, int(at - line) + int(std::strlen(word)), &s, &both);
    pxQTxX(word, int(std::strlen(word)), &s, &alone);
    Push_RFont();
    Draw_Funny_Text_to_PS(x + both - alone + 1, y, word, 0x1000, 0);
}

struct TabText {
    const char* lines[3];
    const char* bold;
};
const TabText kTabTexts[4] = {
    {{"Sie können die aktuellen Defintionen", "von Einwirkungen und Lastfällen", "schreibtischbezogen speichern."},
     "speichern"},
    {{"Sie können bereits gespeicherte", "Defintionen laden. Hierdurch werden",
      "die aktuellen Definitionen überschrieben."},
     "laden"},
    {{"Sie können bereits gespeicherte", "Defintionen umbenennen.", nullptr}, "umbenennen"},
    {{"Sie können gespeicherte Definitionen", "löschen, wenn Sie sie nicht mehr benötigen.", nullptr}, "löschen"}};

class SchemeSheet {
public:
    void run();

private:
    void open();
    void fill_lists();
    void draw_tab();
    void set_activities();
    void copy_name(char* field, int i) const;
    bool any() const { return vdat_ && count_ > 0; }
    int clamp(int i) const { return i < 0 ? 0 : i >= count_ ? (count_ > 0 ? count_ - 1 : 0) : i; }
    // Returns true when the sheet closes.
    bool save();
    bool load();
    void rename();
    void remove();

    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, dx_ = 0, dy_ = 0;
    int count_ = 0;
    bool vdat_ = false;
    int reg_ = -1;
    char save_name_[EINW_SCHEME_NAME_FIELD + 1] = {};
    char rename_name_[EINW_SCHEME_NAME_FIELD + 1] = {};
    int load_index_ = 0, rename_index_ = 0, delete_index_ = 0;
    int save_field_ = -1, save_ok_ = -1, load_list_ = -1, load_ok_ = -1, rename_list_ = -1, rename_field_ = -1,
        delete_list_ = -1, delete_ok_ = -1;
};

void SchemeSheet::copy_name(char* field, int i) const
{
    const std::string name = name_field(i >= 0 && i < count_ ? g_index[i].name : "");
    std::memcpy(field, name.c_str(), EINW_SCHEME_NAME_FIELD + 1);
}

void SchemeSheet::open()
{
    std::string file, work;
    vdat_ = scheme_paths(&file, &work);
    count_ = Einw_ReadSchemeIndex();
    if (!g_sheet_place.placed)
        g_sheet_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    x1_ = g_sheet_place.cx - SHEET_W / 2, y1_ = g_sheet_place.cy - SHEET_H / 2;
    x2_ = x1_ + SHEET_W - 1, y2_ = y1_ + SHEET_H - 1;
    Check_Prop_Sheet_Frames(&x1_, &y1_, &x2_, &y2_);
    g_sheet_place.cx = x1_ + SHEET_W / 2;
    g_sheet_place.cy = y1_ + SHEET_H / 2;
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 0, 0, "Import / Export", 0, 0);
    Prop_Sheet_Displacement(&dx_, &dy_);
    Set_Windows_Break_Button(EINW_SCHEME_CLOSE);
    Activate_Prop_Sheet();
    pxDrawTransparentDIB("copysave.bmp", x1_ + 20, y2_ - 50, x1_ + 68, y2_ - 14, 0, 0, 192, 192, 192);
    reg_ = Add_Register_to_PS(x1_ + TAB_X, y1_ + TAB_Y, x2_ - 10, y2_ - 10, y1_ + TAB_BOTTOM);
    for (int k = 0; k < 4; ++k) {
        const int x = x1_ + TAB_X + k * TAB_STEP;
        Add_Member_to_Register(reg_, x, x + TAB_W, EINW_SCHEME_TAB_FIRST + k, 1);
    }
    Set_Selected_Register_Member(reg_, g_tab);

    std::memset(save_name_, ' ', EINW_SCHEME_NAME_FIELD);
    copy_name(rename_name_, 0);
    auto at = [&](const char* key, int* x, int* y) {
        const ItemPlace& p = place_of(key);
        *x = x1_ + p.x;
        *y = y1_ + p.y;
    };
    int x, y;
    at("save_field", &x, &y);
    save_field_ = Add_Text_Field_to_PS(x, y, EINW_SCHEME_NAME_FIELD, save_name_, sizeof save_name_, 100);
    at("save_ok", &x, &y);
    save_ok_ = Add_Single_Button_to_PS(x, y, 0, EINW_SCHEME_SAVE, 0, SYMBOLIC_OK_RASTER, 0);
    at("load_list", &x, &y);
    load_list_ = Add_Stringlist_to_PS(x, y, 1, 200, 23, 5, 0, &load_index_);
    at("load_ok", &x, &y);
    load_ok_ = Add_Single_Button_to_PS(x, y, 0, EINW_SCHEME_LOAD, 0, SYMBOLIC_OK_RASTER, 0);
    at("rename_list", &x, &y);
    rename_list_ = Add_Stringlist_to_PS(x, y, 1, EINW_SCHEME_RENAME_LIST, 24, 5, 0, &rename_index_);
    at("rename_field", &x, &y);
    rename_field_ =
        Add_Text_Field_to_PS(x, y, EINW_SCHEME_NAME_FIELD, rename_name_, sizeof rename_name_, EINW_SCHEME_RENAME_FIELD);
    at("delete_list", &x, &y);
    delete_list_ = Add_Stringlist_to_PS(x, y, 1, 400, 23, 5, 0, &delete_index_);
    at("delete_ok", &x, &y);
    delete_ok_ = Add_Single_Button_to_PS(x, y, 0, EINW_SCHEME_DELETE, 0, nullptr, 0);
    Set_Comment_to_Button_PS(delete_ok_, "entfernen");
    fill_lists();
    msStCu(g_sheet_place.cx, g_sheet_place.cy);
    if (!vdat_)
        message("Die Umgebungsvariable VDAT ist nicht gesetzt.",
                "Belastungsschemata können nicht gespeichert oder geladen werden.");
}

// The three lists hold the index names in file order.
void SchemeSheet::fill_lists()
{
    for (int list : {load_list_, rename_list_, delete_list_}) {
        Truncate_Stringlist_of_PS(list, 0);
        for (int i = 0; i < count_; ++i)
            Fill_Stringlist_of_PS(list, BLACK_CI, Trim_Blanks(g_index[i].name));
    }
    load_index_ = clamp(load_index_);
    rename_index_ = clamp(rename_index_);
    delete_index_ = clamp(delete_index_);
}

void SchemeSheet::set_activities()
{
    auto state = [&](int handle, int tab, bool active) {
        Change_Activity_PS(handle, g_tab != tab ? 0 : active ? 1 : -1);
    };
    state(save_field_, 0, vdat_);
    state(save_ok_, 0, vdat_);
    state(load_list_, 1, any());
    state(load_ok_, 1, any());
    state(rename_list_, 2, any());
    state(rename_field_, 2, any());
    state(delete_list_, 3, any());
    state(delete_ok_, 3, any());
}

void SchemeSheet::draw_tab()
{
    // The texts of the tab shown before go first.
    pxFgc(GetKBZColor(-1));
    pxRect(x1_ + 12, y1_ + TAB_BOTTOM + 4, x2_ - 12, y1_ + 138);
    pxRect(x1_ + 12, y1_ + 168, x2_ - 12, y1_ + 184);
    const TabText& t = kTabTexts[g_tab];
    for (int i = 0; i < 3 && t.lines[i]; ++i)
        line_with_bold(x1_ + 20, y1_ + 76 + 16 * i, t.lines[i], t.bold);
    if (g_tab == 0)
        Draw_Funny_Text_to_PS(x1_ + 20, y1_ + 136, "Bezeichnung", 0x1000, 0);
    if (g_tab == 2) {
        Draw_Funny_Text_to_PS(x1_ + 20, y1_ + 136, "Auswahl", 0x1000, 0);
        Draw_Funny_Text_to_PS(x1_ + 20, y1_ + 180, "aktuelle Bezeichnung", 0x1000, 0);
    }
    set_activities();
}

bool SchemeSheet::save()
{
    return vdat_ && Einw_SaveScheme(save_name_) == 1;
}

bool SchemeSheet::load()
{
    if (!any())
        return false;
    const LoadStructure& m = Einw_Model();
    if (m.actions.count > 0 || m.load_cases.count > 0) {
        Init_Message();
        Set_Message_Title("Warnung");
        for (const char* l : {"Es sind bereits Einwirkungen und/oder Lastfälle",
                              "definiert! Das gespeicherte Belastungsschema",
                              "wird die aktuellen Definitionen überschreiben!", " ",
                              "Wenn bereits Lastbilder definiert sind, werden",
                              "diese entweder gelöscht oder falsch zugeordnet.", " ", "Wollen Sie das wirklich?"})
            Fill_Message(l);
        if (!Answer_is_Yes(0))
            return false;
    }
    // The tree's items name the records the load frees: they go first, and
    // the tree is built again whether the load succeeded or not.
    TreeView* tree = Einw_Tree();
    if (tree)
        Einw_ClearTree(0);
    const int ok = Einw_LoadScheme(load_index_);
    if (tree) {
        Einw_SortActionsByNumber();
        Einw_BuildTree(0);
    }
    return ok == 1;
}

void SchemeSheet::rename()
{
    if (!blank(rename_name_) && any())
        Einw_RenameScheme(rename_index_, rename_name_);
    fill_lists();
    Change_Activity_PS(rename_list_, any() ? 1 : -1);
    copy_name(rename_name_, rename_index_);
}

void SchemeSheet::remove()
{
    if (!any())
        return;
    Init_Message();
    Fill_Message("Eintrag wirklich löschen?");
    if (!Answer_is_Yes(0))
        return;
    Einw_DeleteScheme(delete_index_);
    count_ = Einw_ReadSchemeIndex();
    fill_lists();
    copy_name(rename_name_, rename_index_);
    set_activities();
}

void SchemeSheet::run()
{
    open();
    int shown = -1;
    bool loaded = false;
    for (;;) {
        if (shown != g_tab) {
            draw_tab();
            shown = g_tab;
        }
        const int code = Edit_Prop_Sheet();
        if (code == EINW_SCHEME_CLOSE)
            break;
        if (code >= EINW_SCHEME_TAB_FIRST && code < EINW_SCHEME_TAB_FIRST + 4) {
            g_tab = code - EINW_SCHEME_TAB_FIRST;
            Set_Selected_Register_Member(reg_, g_tab);
            continue;
        }
        if (code == EINW_SCHEME_SAVE && save())
            break;
        if (code == EINW_SCHEME_LOAD && load()) {
            loaded = true;
            break;
        }
        if (code == EINW_SCHEME_RENAME_LIST && any()) {
            copy_name(rename_name_, rename_index_);
            Change_Activity_PS(rename_field_, 1);
        }
        if (code == EINW_SCHEME_RENAME_FIELD)
            rename();
        if (code == EINW_SCHEME_DELETE)
            remove();
    }
    g_sheet_place.cx += dx_;
    g_sheet_place.cy += dy_;
    Undefine_Prop_Sheet();
    if (loaded && Einw_Tree()) {
        redrawTreeView(Einw_Tree());
        Einw_ShowStartPanel();
    }
}

}  // namespace

void Einw_SchemeDialog()
{
    SchemeSheet sheet;
    sheet.run();
}

int Einw_SchemeItemPosition(const char* key, int* x, int* y)
{
    if (!key)
        return 0;
    const int x1 = (g_sheet_place.placed ? g_sheet_place.cx : NPIXEL_X / 2) - SHEET_W / 2;
    const int y1 = (g_sheet_place.placed ? g_sheet_place.cy : NPIXEL_Y / 2) - SHEET_H / 2;
    if (std::strncmp(key, "tab", 3) == 0 && key[3] >= '0' && key[3] <= '3' && !key[4]) {
        *x = x1 + TAB_X + (key[3] - '0') * TAB_STEP + TAB_W / 2;
        *y = y1 + (TAB_Y + TAB_BOTTOM) / 2;
        return 1;
    }
    for (const ItemPlace& p : kItems)
        if (std::strcmp(p.key, key) == 0) {
            *x = x1 + p.x + 4;
            *y = y1 + p.y + 4;
            return 1;
        }
    return 0;
}

void Einw_ResetSchemeDialog()
{
    g_sheet_place = SheetPlace();
    g_tab = 0;
}
