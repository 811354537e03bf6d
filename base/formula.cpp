// Formula symbols, relation signs, markup and code-page filters, the table
// viewer of table documents, text files and texts, and the key query.
#include "base/formula.h"

#include "base/projfile.h"
#include "platform/dadovarevaz.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Supplies one-byte symbol texts, cleans texts in place and displays tables in a sheet. Text files
// and strings share one path: their lines become rows of a temporary table document, which
// Show_Table_File reads back and displays before the file is removed. The short-text buffer and
// the window settings are module state that outlives a call, so a formatted text must be used or
// copied before the next one is formatted.
const char FormulaSymbols[FORMULA_SYMBOL_COUNT][2] = {
    "\xDF", "\xF3", "\xF2", "\x89", "\x88", "\x87", "\x86", "\xDA", "\xD9", "\xD8", "\xD7", "\xD6",
    "\xD5", "\xD4", "\xD3", "\xD2", "\xD1", "\xD0", "\xCF", "\xCC", "\xCB", "\xCA", "\xC9", "\xC8",
    "\xC7", "\xC6", "\xC5", "\xC2", "\xC1", "\xC0", "\xBF", "\xBE", "\xBD", "\xBC", "\xBB", "\xBA",
    "\xB9", "\xB8", "\xB7", "\xB6", "\xB5", "\xB3", "\xB2", "\xB1", "\xB0", "\xAF", "\xAE", "\xAD",
    "\xAA", "\xA9", "\xA8", "\xA7", "\xA6", "\xA5", "\xA4", "\xA3", "\xA2", "\xA1", "\xA0",
};
// These names point into the table by position, counted from 0, so entry 1 is the byte 0xF3.
// Inserting or reordering entries above silently changes what they show.
const char* const SYM_LE = FormulaSymbols[1];
const char* const SYM_GE = FormulaSymbols[2];
const char* const SYM_PROMILLE = FormulaSymbols[3];
const char* const SYM_SIGMA = FormulaSymbols[19];
const char* const SYM_EPSILON = FormulaSymbols[31];
const char* const SYM_GAMMA = FormulaSymbols[29];
const char* const SYM_PSI = FormulaSymbols[37];
const char* const SYM_TAU = FormulaSymbols[11];

namespace {

// Code page 850 to Windows code page 1252: the same character where both
// have it; box drawing as "¦", "+" and "-", shades and blocks as "_".
const unsigned char cp850_to_1252[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0xA4,
    0x10, 0x11, 0x12, 0x13, 0xB6, 0xA7, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x5F, 0x5F, 0x5F, 0xA6, 0xA6, 0xC1, 0xC2, 0xC0, 0xA9, 0xA6, 0xA6, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,
    0x2B, 0x2D, 0x2D, 0x2B, 0x2D, 0x2B, 0xE3, 0xC3, 0x2B, 0x2B, 0x2D, 0x2D, 0xA6, 0x2D, 0x2B, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x69, 0xCD, 0xCE, 0xCF, 0x2B, 0x2B, 0x5F, 0x5F, 0xA6, 0xCC, 0xB7,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, 0x5F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x5F, 0x20,};

char g_short_text[100];
// Filled once by the first Show_Table_File call and passed to the sheet again on later calls.
int g_table_window[13];
bool g_table_window_set = false;

// Writes the rows of a table without columns into a new temporary file and
// shows it; false when the file could not be made or written.
template <class WriteRows>
bool show_rows(const char* title, WriteRows write_rows)
{
    char temp[PROJECT_PATH_MAX + 1];
    if (!Make_Temp_File_Name(temp)) return false;
    FILE* f = plat_fopen(temp, "wb");
    // The chain stops at the first failure, so the row writer is never called with a null file.
    bool ok = f && std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f) >= 0 && write_rows(f) &&
              std::fputs("#END_OF_TEXT\n", f) >= 0;
    // Buffered output may fail only when it is flushed here, so a failed close counts as a write
    // error. The file must also be closed before Show_Table_File opens it by name.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) Show_Table_File(temp, title);
    plat_remove(temp);
    // Tells only whether the document was written; Show_Table_File reports its own failures, so
    // callers do not print a second message for them.
    return ok;
}

}  // namespace

const char* Relation_Sign_Le(float a, float b)
{
    if (a < b) return "<";
    if (a > b) return ">";
    return SYM_LE;
}

const char* Relation_Sign_Ge(float a, float b)
{
    if (a > b) return ">";
    if (a < b) return "<";
    return SYM_GE;
}

const char* Format_Short_Text(const char* fmt, ...)
{
    // The buffer is emptied before formatting, so an earlier result of this function must not be
    // passed as an argument.
    g_short_text[0] = '\0';
    if (!fmt) return g_short_text;
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(g_short_text, sizeof g_short_text, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length the whole text needs: 99 characters fit with the terminator,
    // while 100 give n = 100 and the cut text is discarded.
    if (n < 0 || n >= (int)sizeof g_short_text) g_short_text[0] = '\0';
    return g_short_text;
}

char* Strip_Markup(char* text, int markup, int codepage)
{
    if (!text) return text;
    if (markup) {
        // Writing into the same buffer works because the output only shrinks, so out never
        // overtakes p. For example "a", 0xCE, "{b}c" becomes "ac".
        unsigned char* out = reinterpret_cast<unsigned char*>(text);
        const unsigned char* p = out;
        while (*p) {
            if (*p != 0xCE) {
                *out++ = *p++;
                continue;
            }
            ++p;
            if (*p == '{') {
                while (*p && *p != '}' && *p != '\n') ++p;
                // Only the closing brace is swallowed; an unclosed group ends at the line feed,
                // which is then copied, so the line structure survives.
                if (*p == '}') ++p;
            } else if (*p) {
                ++p;
            }
        }
        *out = '\0';
    }
    // Runs after the markup pass, because the conversion may replace the 0xCE bytes which that
    // pass looks for.
    if (codepage)
        for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) *p = cp850_to_1252[*p];
    return text;
}

void Show_Table_File(const char* path, const char* title)
{
    if (!g_table_window_set) {
        const int w[13] = {768, 20, 20, NPIXEL_X - 21, NPIXEL_Y - 21, (NPIXEL_X - 1) / 2, (NPIXEL_Y - 1) / 2,
                           0, 0, 1, 0, 0, 0};
        std::memcpy(g_table_window, w, sizeof w);
        g_table_window_set = true;
    }
    // A null path, a failed open and an unreadable table all end in the same null table and one
    // message.
    FILE* f = path ? plat_fopen(path, "rb") : nullptr;
    DADTable* table = f ? readDADTableFromFILE(f) : nullptr;
    if (f) std::fclose(f);
    if (!table) {
        PrintMessage("Fehler beim Anzeigen der Tabelle \"%s\"", title ? title : "");
        return;
    }
    DADTablePropSheet(title, 0, table, g_table_window);
    // The sheet works on the table in memory, so it is released only after the sheet call returns.
    deleteDADTable(table);
}

void Show_Text_File(const char* path, const char* title)
{
    FILE* in = path ? plat_fopen(path, "rb") : nullptr;
    bool ok = in && show_rows(title, [in](FILE* out) {
        // A line of 250 characters comes in pieces of 199 and 51 characters and so fills two rows.
        char piece[200];
        while (std::fgets(piece, sizeof piece, in)) {
            size_t n = std::strlen(piece);
            // A piece without its line feed (a long line or the last one)
            // still makes a row of its own.
            if (std::fprintf(out, " %s%s", piece, n && piece[n - 1] == '\n' ? "" : "\n") < 0) return false;
        }
        // fgets gives null at the end of the file and on a read error alike; only the end counts
        // as success.
        return !std::ferror(in);
    });
    if (in) std::fclose(in);
    if (!ok) PrintMessage("Fehler beim Anzeigen der Datei %s", path ? path : "");
}

void Show_Text_String(const char* text, const char* title)
{
    bool ok = show_rows(title, [text](FILE* out) {
        const char* p = text ? text : "";
        while (*p) {
            const char* lf = std::strchr(p, '\n');
            size_t n = lf ? (size_t)(lf - p) : std::strlen(p);
            if (std::fprintf(out, " %.*s\n", (int)n, p) < 0) return false;
            // Steps over the line feed if there was one: "a\n\nb" gives the rows "a", "" and "b",
            // and a final line feed adds no empty row.
            p += n + (lf ? 1 : 0);
        }
        return true;
    });
    if (!ok) PrintMessage("Fehler beim Anzeigen des Textes \"%s\"", title ? title : "");
}

int Ask_On_Key(const char* question, int key)
{
    int answer = -1;
    while (hitkey() != -1) {
        // Other pending keys are taken from the queue and lost. The loop goes on after a match, so
        // a key pressed twice asks twice and the last answer counts.
        if (getkey() != key) continue;
        Init_Message();
        Fill_Message(question ? question : "");
        answer = Answer_is_Yes(0) ? 1 : 0;
    }
    return answer;
}
