// Application registry: the scan of %EXEC%\<folder>\APP<nnnn>.DEF, the
// current application, the row filter and the display-options sheet.
#include "nad/nadregistry.h"

#include <cstdio>
#include <cstring>

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "nad/nadio.h"
#include "nad/nadsheet.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

// Fills a table of entries from the APP<nnnn>.DEF files below EXEC and picks the one that belongs
// to the running application, so that callers can ask which pages and rows to show. Control runs
// from the scan through the folders to one reader call per file, which appends a complete entry or
// none. The shared state is Nad_State().registry; set_current writes its filter fields together,
// and the queries rely on a valid current_index while filter is 1. They do not start the scan
// themselves and answer as without a filter until it has run. The options sheet works on local
// copies until "ok".
const char kUnit[] = "nadregistry";

AppRegistryState& reg() { return Nad_State().registry; }

// Upper case of a code-page-850 text: ASCII letters and the umlauts.
void to_upper(char* text)
{
    // The bytes are read as unsigned, since code-page values from 0x80 up would be negative in a
    // signed char and miss the umlaut comparisons. Other bytes stay as they are, and the length
    // does not change.
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<unsigned char>(*p - 'a' + 'A');
        else if (*p == 0x84)
            *p = 0x8E;  // ä
        else if (*p == 0x94)
            *p = 0x99;  // ö
        else if (*p == 0x81)
            *p = 0x9A;  // ü
    }
}

void free_entry(AppRegistryEntry& e)
{
    Mem_Free(kUnit, __LINE__, "registry name", e.name);
    Mem_Free(kUnit, __LINE__, "registry service", e.service);
    for (char*& flags : e.row_flags) Mem_Free(kUnit, __LINE__, "registry row flags", flags);
    // Leaves null pointers behind, so a second release of the same entry cannot free a text twice.
    e = AppRegistryEntry{};
}

// The «text» after a key, on its line or below; empty when the key or the
// text is missing.
void quoted_after_key(FILE* f, const char* key, char* out, int size)
{
    out[0] = '\0';
    if (Seek_Key_in_File(key, f)) File_Read_Delimited(f, out, size, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
}

// One registry file: an entry when "#NADS" carries a non-zero number.
void read_registry_file(const char* path, const char* folder, int32_t number)
{
    FILE* f = plat_fopen(path, "r");
    if (!f) return;
    int32_t nads = 0;
    NadValueReader in(f);
    // The sign of the number selects the format. A positive one is the page mask itself: 5 sets
    // bits 0 and 2, so EC0 and EC2 are used and, without row flags, show all their rows. A
    // negative one announces one word per page.
    if (!Seek_Key_in_File("#NADS", f) || !in.integer(nads) || nads == 0) {
        std::fclose(f);
        return;
    }
    AppRegistryEntry e{};
    e.app_number = number;
    if (nads > 0) {
        e.page_bits = nads;
    } else {
        // Ten words follow the number, on its line or below.
        e.explicit_flags = 1;
        char word[1024];
        for (int page = 0; page < APP_REGISTRY_PAGES && in.word(word, sizeof word); ++page) {
            // The word's position is its page, so a skipped word still uses up its page. "0"
            // leaves the page without bit and flags; "1101" as third word sets bit 2 (value 4) and
            // shows rows 0, 1 and 3 of that page; "1" shows row 0 alone.
            if (std::strlen(word) <= 1 && std::strcmp(word, "1") != 0) continue;
            e.row_flags[page] = Mem_Strdup(kUnit, __LINE__, "registry row flags", word);
            e.page_bits |= 1 << page;
        }
    }
    char text[256];
    quoted_after_key(f, "#NAME", text, sizeof text);
    // Copied at once, because the next read reuses the text buffer.
    e.name = Mem_Strdup(kUnit, __LINE__, "registry name", text[0] ? text : folder);
    quoted_after_key(f, "#SERVICE", text, sizeof text);
    // "#GROUP": the rest of its line is skipped, the next «text» replaces the service.
    char group[256] = "";
    if (Seek_Key_in_File("#GROUP", f)) {
        File_Skip_Line(f);
        File_Read_Delimited(f, group, sizeof group, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
    }
    // A "#GROUP" text wins over "#SERVICE"; "Bauteil" stands in when both are empty, so the
    // service shown on the options sheet has a text.
    const char* service = group[0] ? group : text[0] ? text : "Bauteil";
    e.service = Mem_Strdup(kUnit, __LINE__, "registry service", service);
    std::fclose(f);
    // When a copy failed, the row flags collected so far are released as well and the table stays
    // unchanged.
    if (!e.name || !e.service) {
        free_entry(e);
        return;
    }
    to_upper(e.name);
    AppRegistryState& r = reg();
    // The table takes over the owned texts, so e is not freed here. The bound is kept by the
    // caller: scan_folder goes on only while count is below APP_REGISTRY_MAX, and one call adds at
    // most one entry.
    r.entries[r.count++] = e;
}

// The registry files of one program folder.
void scan_folder(const char* exec, const char* folder)
{
    char pattern[800];
    int len = std::snprintf(pattern, sizeof pattern, "%s\\%s\\APP*.DEF", exec, folder);
    if (len <= 0 || len >= (int)sizeof pattern) return;
    DOSFindRecord file;
    DOSFindHandle h = DOSFindFirstFile(pattern, &file);
    for (bool more = h != 0; more && reg().count < APP_REGISTRY_MAX; more = DOSFindNext(h, &file) != 0) {
        int number = 0;
        // Skips the three letters "APP" that the search pattern guarantees and reads up to four
        // digits: "APP0042.DEF" gives 42. Names without a number above 0 are passed over.
        if (std::sscanf(file.name + 3, "%4d", &number) != 1 || number <= 0) continue;
        char path[800];
        len = std::snprintf(path, sizeof path, "%s\\%s\\%s", exec, folder, file.name);
        if (len <= 0 || len >= (int)sizeof path) continue;
        read_registry_file(path, folder, number);
    }
    if (h) DOSFindClose(h);
}

// An index outside the table, such as -1, switches the filter off. The decision counts as known in
// that case too, so an application without an entry is not looked up again.
void set_current(AppRegistryState& r, int index)
{
    r.current_known = 1;
    if (index >= 0 && index < r.count) {
        r.filter = 1;
        r.current_index = index;
        r.current_number = r.entries[index].app_number;
        r.page_bits = r.entries[index].page_bits;
    } else {
        r.filter = 0;
        r.current_index = 0;
        r.current_number = 0;
        r.page_bits = NAD_ALL_PAGES;
    }
}

}  // namespace

void Free_Application_Registry(AppRegistryState& registry)
{
    for (int i = 0; i < registry.count; ++i) free_entry(registry.entries[i]);
    // Only the entries are given back here; scanned, current_known and filter keep their values,
    // so a new scan needs scanned cleared by the caller.
    registry.count = 0;
}

void Scan_Application_Registry()
{
    AppRegistryState& r = reg();
    if (r.scanned) return;
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return;
    char pattern[600];
    int len = std::snprintf(pattern, sizeof pattern, "%s\\*.*", exec);
    if (len > 0 && len < (int)sizeof pattern) {
        DOSFindRecord dir;
        DOSFindHandle h = DOSFindFirstDirectory(pattern, &dir);
        for (bool more = h != 0; more && r.count < APP_REGISTRY_MAX; more = DOSFindNext(h, &dir) != 0)
            scan_folder(exec, dir.name);
        if (h) DOSFindClose(h);
    }
    // An earlier lookup may have decided on a still empty table. Clearing the mark makes
    // Find_Current_Application search again, which must happen after the entries are in.
    r.current_known = 0;
    Find_Current_Application();
    r.scanned = 1;
}

int Find_Current_Application()
{
    AppRegistryState& r = reg();
    if (r.current_known) return r.current_number;
    int app = CurOb_Application_Number();
    int found = -1;
    // Number 0 matches nothing, and the search ends at the first hit, so with duplicate numbers
    // the entry read first wins.
    for (int i = 0; app != 0 && i < r.count && found < 0; ++i)
        if (r.entries[i].app_number == app) found = i;
    set_current(r, found);
    return r.current_number;
}

int NAD_Row_Visible(int page, int row)
{
    const AppRegistryState& r = reg();
    if (!r.filter || page < 0 || page >= APP_REGISTRY_PAGES) return 1;
    const char* flags = r.entries[r.current_index].row_flags[page];
    if (!flags) return 1;
    // Rows beyond the end of the string are hidden: with "101" rows 0 and 2 are shown, row 1 and
    // all rows from 3 on are not.
    return row >= 0 && (size_t)row < std::strlen(flags) && flags[row] != '0' ? 1 : 0;
}

int App_NAD_Filter_Mode()
{
    const AppRegistryState& r = reg();
    return r.filter ? r.entries[r.current_index].explicit_flags : 1;
}

// Without a filter the answer is 623 = 1 + 2 + 4 + 8 + 32 + 64 + 512, that is bits 0, 1, 2, 3, 5,
// 6 and 9.
int App_NAD_Page_Bits() { return reg().filter ? reg().page_bits : NAD_ALL_PAGES; }
int App_NAD_Print_Header() { return reg().filter ? 0 : 1; }
int App_Registry_Count() { return reg().count; }

const AppRegistryEntry* App_Registry_Entry(int index)
{
    const AppRegistryState& r = reg();
    return index >= 0 && index < r.count ? &r.entries[index] : nullptr;
}

// ---- Sheet "Darstellungsoptionen" ---------------------------------------------

int NAD_Display_Options_Sheet()
{
    Scan_Application_Registry();
    AppRegistryState& r = reg();
    // Each entry takes 18 pixels: 20 entries need 490. The same sum is compared with the height
    // below and exceeds it only when the screen limit has cut the sheet.
    int height = 130 + 18 * r.count;
    if (height > NPIXEL_Y - 9) height = NPIXEL_Y - 9;
    NadSheet sheet;
    if (!Nad_Open_Sheet(sheet, r.options_place, "Darstellungsoptionen", 320, height)) return 0;
    const ScrollAreaServices& svc = *sheet.svc;
    int slot = Nad_Sheet_Area(sheet, 5, 34, 315, height - 5, 130 + 18 * r.count > height, NAD_SHEET_AREA);
    Nad_Show_Sheet();

    int any = r.count > 0 ? 1 : 0, one = 1, pressed = 0;
    // Working copies that the radio buttons change through their pointers, so leaving the sheet by
    // any way but "ok" keeps the registry as it was. With no filter so far, chosen starts at 0,
    // and switching the filter on without picking an entry selects the first one.
    int filter = any ? r.filter : 0;
    int chosen = r.filter ? r.current_index : 0;
    char buttons[600];
    const char* bitmap = Nad_Bitmap_Path("Buttons.bmp", buttons, sizeof buttons) ? buttons : "";
    int grey = Nearest_Color_Index(128, 128, 128);
    if (slot >= 0) {
        svc.set_colour(slot, Nearest_Color_Index(255, 251, 240));
        svc.add_radio(slot, 30, 20, "alle Regeln darstellen", 0x1000, BLACK_CI, 0, &filter, &one);
        svc.add_radio(slot, 30, 40, "Darstellung optimieren für", 0x1000, BLACK_CI, 1, &filter, &any);
        int y = 60;
        for (int i = 0; i < r.count; ++i, y += 18) {
            const AppRegistryEntry& e = r.entries[i];
            svc.add_radio(slot, 50, y, e.name, 0x1000, BLACK_CI, i, &chosen, &filter);
            char service[300];
            std::snprintf(service, sizeof service, "(%s)", e.service);
            svc.add_text(slot, 58 + Nad_Text_Width(e.name, 0x1000), y, service, 0x1000, grey, 0);
        }
        svc.add_button(slot, 120, y, 80, 24, bitmap, 0, WHITE_CI, 0, "abbrechen", NAD_BUTTON_CANCEL, &pressed,
                       &one);
        svc.add_button(slot, 210, y, 80, 24, bitmap, 24, WHITE_CI, 0, "ok", NAD_BUTTON_OK, &pressed, &one);
        svc.show(slot);
    }

    int result = 0;
    // Without an area there is nothing to edit, so the loop is skipped and the sheet is closed
    // with result 0.
    while (slot >= 0) {
        int code = Edit_Prop_Sheet();
        if (code == NAD_SHEET_BREAK) break;
        if (code != NAD_SHEET_AREA || !svc.edit(slot)) continue;
        if (pressed == NAD_BUTTON_CANCEL) break;
        if (pressed == NAD_BUTTON_OK) {
            // The index -1 stands for "alle Regeln darstellen" and makes set_current drop the
            // filter.
            set_current(r, filter && any ? chosen : -1);
            result = 1;
            break;
        }
        pressed = 0;
    }
    Nad_Close_Sheet(sheet, slot, -1);
    return result;
}
