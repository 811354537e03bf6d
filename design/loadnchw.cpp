// Reader of the action sections of the input file (see loadnchw.h).  The
// running index of a load case is its position among the lines of
// "LOADCASES" followed by "ADDLOADS": lines whose action number is 0 count
// without creating a load case, lines with a negative action number do not
// count.  The analysis core numbers its load cases the same way.
#include "design/loadnchw.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/wholefield.h"
#include "design/codedfields.h"
#include "design/combine.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"

namespace {

const char* const UNIT = "loadnchw";
const int NAME_SIZE = 100;  // at most 99 characters of a name are kept

// Reads n whole-number fields; false at the first one that is missing or
// not a 32-bit whole number as a whole (*field then names it).
bool read_fields(FILE* f, int* v, int n, SectionField* field)
{
    for (int i = 0; i < n; ++i)
        if (!Read_Section_Int(f, &v[i], field)) return false;
    return true;
}

// Reads the rest of the current line as up to n whole numbers (missing ones
// 0); every field the line holds up to the n-th must be a whole number. A
// "/" ends the numbers as the line end does: a remark follows, which the
// check of the line's end passes over. False with *field naming the field
// that is not a whole number.
bool read_int_rest(FILE* f, int* v, int n, SectionField* field)
{
    for (int i = 0; i < n; ++i) v[i] = 0;
    for (int i = 0; i < n; ++i) {
        int c;
        do {
            c = std::fgetc(f);
        } while (c == ' ' || c == '\t' || c == '\r');
        if (c == EOF || c == '\n' || c == '/') {
            if (c != EOF) std::ungetc(c, f);
            return true;
        }
        std::ungetc(c, f);
        if (!Read_Section_Int(f, &v[i], field)) return false;
    }
    return true;
}

// Reads the name in apostrophes of an item line; when none follows, the
// message names the item's own line: the search for the apostrophe passes
// over the line end, so the stream may already stand on a later line.
bool read_item_name(FILE* f, const char* section, char* name, const char* what, int i)
{
    const long at = std::ftell(f);
    const int got = Read_Section_Name(f, name, NAME_SIZE);
    if (got >= 0) return true;
    const long stop = std::ftell(f);
    if (at >= 0) std::fseek(f, at, SEEK_SET);
    if (got == -2)
        Report_Section_Error(f, section, nullptr,
                             "Lesefehler: %d. %s: die Datei endet im Namen, vor seinem schließenden Apostroph (sie ist "
                             "abgeschnitten).",
                             i, what);
    else
        Report_Section_Error(f, section, nullptr, "Lesefehler: %d. %s: Name in Apostrophen fehlt.", i, what);
    if (stop >= 0) std::fseek(f, stop, SEEK_SET);
    return false;
}

// The end of a counted section: only white space may stand behind its last
// line up to the next key line.  A field there means that the count does not
// match the lines that follow (a line more than counted, a count line
// doubled): the lines behind the count would be left unread.  The part read
// is noted for the check of unread lines.  False after a message.
bool section_end(FILE* f, const char* section, const char* what, int count, long from)
{
    SectionField field;
    if (!Check_Section_End(f, &field)) {
        Report_Section_Error(f, section, &field, "Lesefehler: %s %d: Felder übrig.", what, count);
        return false;
    }
    Note_Section_Extent(f, from);
    return true;
}

// Reads the actions; false after a message.
bool read_actions(FILE* f, Einwirkungsgruppe* g)
{
    if (!File_Find_Key_Line(f, "EINWIRK", 1)) return true;
    const long from = std::ftell(f);
    int count = 0;
    SectionField field;
    if (!Read_Section_Int(f, &count, &field) || !Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, "EINWIRK", &field, "Lesefehler: Anzahl Einwirkungen.");
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        int v[4];
        char name[NAME_SIZE];
        if (!read_fields(f, v, 4, &field)) {
            Report_Section_Error(f, "EINWIRK", &field, "Lesefehler: %d. Einwirkung.", i);
            return false;
        }
        if (!read_item_name(f, "EINWIRK", name, "Einwirkung", i)) return false;
        const int variable = v[1] != 0 ? 1 : 0;
        Einwirkung* a = Create_Einwirkung(g->actions, variable, variable + 1, 1, v[0], i, name, variable,
                                          nullptr);
        if (!a) {
            Report_Design_Read_Error("Interner Fehler: %d. Einwirkung.", i);
            return false;
        }
        int ext[5];
        if (!read_int_rest(f, ext, 5, &field)) {
            Report_Section_Error(f, "EINWIRK", &field, "Lesefehler: %d. Einwirkung: Erweiterung.", i);
            return false;
        }
        if (ext[0] == 1) {
            // The kind chooses the partial factors, the category of a
            // variable action (kinds 2 and 4) its combination factors: a
            // value outside their lists would be taken as another one.
            const CodedField& kind = Coded_Field("action.kind");
            const CodedField& code = Coded_Field("action.code");
            std::string outside;
            if (!Coded_Value_Allowed(kind, ext[1])) outside = Coded_Outside_Text(kind, ext[1]);
            else if ((ext[1] == 2 || ext[1] == 4) && !Coded_Value_Allowed(code, ext[2]))
                outside = Coded_Outside_Text(code, ext[2]);
            if (!outside.empty()) {
                Report_Section_Error(f, "EINWIRK", nullptr, "Lesefehler: %d. Einwirkung (Nummer %d): %s.", i, v[0],
                                     outside.c_str());
                return false;
            }
            // The second value says permanent (0) or not, the kind says it
            // again: an extremization reads the one, a rule group the other,
            // so a line where they differ would be one action of two kinds.
            if ((v[1] == 0) != (ext[1] == 1)) {
                Report_Section_Error(f, "EINWIRK", nullptr,
                                     "Lesefehler: %d. Einwirkung (Nummer %d): Art %d (%s) widerspricht dem zweiten Wert "
                                     "%d (%s) der Zeile; ständig ist nur die Art 1.",
                                     i, v[0], ext[1], ext[1] == 1 ? "ständig" : "nicht ständig", v[1],
                                     v[1] == 0 ? "ständig" : "nicht ständig");
                return false;
            }
        }
        // Behind the five numbers the line ends: a sixth would be dropped.
        if (!Check_Section_Line_End(f, &field)) {
            Report_Section_Error(f, "EINWIRK", &field, "Lesefehler: %d. Einwirkung (Nummer %d).", i, v[0]);
            return false;
        }
        if (ext[0] == 1) {
            a->kind = ext[1];
            a->code = ext[2];
            a->options = ext[3];
            a->flags = ext[4];
        }
    }
    return section_end(f, "EINWIRK", "Anzahl Einwirkungen", count, from);
}

// Reads the load-case groups; *count is the section's count (-1 when the
// section is missing).  False after a message.
bool read_groups(FILE* f, Einwirkungsgruppe* g, int* count)
{
    *count = -1;
    if (!File_Find_Key_Line(f, "LOADBOXES", 1)) return true;
    const long from = std::ftell(f);
    SectionField field;
    if (!Read_Section_Int(f, count, &field) || !Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, "LOADBOXES", &field, "Lesefehler: Anzahl Lastfallgruppen.");
        return false;
    }
    if (*count < 1) return section_end(f, "LOADBOXES", "Anzahl Lastfallgruppen", *count, from);
    // One parent index per line; a count beyond what the file can hold is
    // cut, and the reading then fails at the first missing line.
    const int capacity = Section_Count_Bound(f, *count, 2);
    auto* parent = static_cast<int*>(Mem_Calloc(UNIT, __LINE__, "parents", capacity, sizeof(int)));
    if (!parent) {
        Report_Design_Read_Error("Lesefehler: Speicher Lastfallgruppen.");
        return false;
    }
    bool ok = true;
    for (int j = 1; ok && j <= *count; ++j) {
        int v[4];
        char name[NAME_SIZE];
        if (j > capacity || !read_fields(f, v, 4, &field)) {
            Report_Section_Error(f, "LOADBOXES", j > capacity ? nullptr : &field, "Lesefehler: %d. Lastfallgruppe.", j);
            ok = false;
            break;
        }
        if (!read_item_name(f, "LOADBOXES", name, "Lastfallgruppe", j)) {
            ok = false;
            break;
        }
        Einwirkung* a = Find_Einwirkung_Nummer(g, v[2]);
        if (!a) {
            Report_Design_Read_Error("Fehler: %d. Lastfallgruppe: Einwirkung %d existiert nicht.", j, v[2]);
            ok = false;
            break;
        }
        const int code = v[0] == 1 ? 30 : (v[0] == 2 ? 1000 : 1);
        if (!Create_Lastfallgruppe(a, code, v[1], j, j, name, code, nullptr, nullptr)) {
            Report_Design_Read_Error("Interner Fehler: %d. Lastfallgruppe.", j);
            ok = false;
            break;
        }
        parent[j - 1] = v[3];
        if (!Check_Section_Line_End(f, &field)) {
            Report_Section_Error(f, "LOADBOXES", &field, "Lesefehler: %d. Lastfallgruppe.", j);
            ok = false;
            break;
        }
    }
    if (ok) {
        LastfallgruppeRefs refs = {parent, capacity};
        ForEach_Lastfallgruppe(g, Resolve_Lastfallgruppe_Ref, &refs);
    }
    Mem_Free(UNIT, __LINE__, "parents", parent);
    return ok && section_end(f, "LOADBOXES", "Anzahl Lastfallgruppen", *count, from);
}

// Reads `count` load-case lines of `section` ("LOADCASES" or "ADDLOADS");
// *r is the running count.  False after a message.
bool read_load_case_lines(FILE* f, const char* section, Einwirkungsgruppe* g, int count, bool with_group, int* r)
{
    for (int k = 1; k <= count; ++k) {
        int field[4];
        char name[NAME_SIZE];
        SectionField bad;
        // The fields are range-checked before anything is computed with
        // them: a kind outside 0..27 is a read error of its line.
        if (!read_fields(f, field, 4, &bad)) {
            Report_Section_Error(f, section, &bad, "Lesefehler: %d. Lastfall.", k);
            return false;
        }
        if (field[1] < 0 || field[1] > 27) {
            Report_Section_Error(f, section, nullptr, "Lesefehler: %d. Lastfall: Art %d liegt nicht in 0 bis 27.",
                                 k, field[1]);
            return false;
        }
        if (!read_item_name(f, section, name, "Lastfall", k)) return false;
        int gi = 0;
        if (with_group && !Read_Section_Int(f, &gi, &bad)) {
            Report_Section_Error(f, section, &bad, "Lesefehler: %d. Lastfall: Lastfallgruppe.", k);
            return false;
        }
        // Without load-case groups a group number behind the name is passed
        // over (there is no group it could name); anything else behind the
        // line's values would be dropped unseen.
        const long behind_name = std::ftell(f);
        if (!Check_Section_Line_End(f, &bad)) {
            int32_t unused = 0;
            const bool group_number = !with_group && Parse_Whole_Int(bad.text, &unused) == WHOLE_FIELD_OK;
            if (!group_number || !Check_Section_Line_End(f, &bad)) {
                Report_Section_Error(f, section, &bad, "Lesefehler: %d. Lastfall (Nummer %d).", k, field[0]);
                return false;
            }
        }
        const long line_end = std::ftell(f);
        // The messages below name the load case's own line.
        if (behind_name >= 0) std::fseek(f, behind_name, SEEK_SET);
        const int action = field[2];
        if (action == 0) {
            ++*r;
        } else if (action > 0) {
            Einwirkung* a = Find_Einwirkung_Nummer(g, action);
            if (!a) {
                Report_Design_Read_Error("Fehler: %d. Lastfall: Einwirkung %d existiert nicht%s.", k, action,
                                         (g->actions && g->actions->count > 0) ? "" : Section_Missing_Note(f, "EINWIRK").c_str());
                return false;
            }
            Lastfallgruppe* lg = nullptr;
            if (gi > 0 && !(lg = Find_Lastfallgruppe_Index(a, gi))) {
                Report_Design_Read_Error("Fehler: %d. Lastfall: %d. Lastfallgruppe in Einwirkung %d existiert nicht.", k, gi,
                             action);
                return false;
            }
            ++*r;
            const int code = field[1] == 0 ? 1 : 29 + field[1];
            if (!Create_Lastfall(a, code, field[0], *r, name, code, nullptr, lg)) {
                Report_Design_Read_Error("Interner Fehler: %d. Lastfall.", k);
                return false;
            }
        }
        if (line_end >= 0) std::fseek(f, line_end, SEEK_SET);
    }
    return true;
}

bool read_load_cases(FILE* f, Einwirkungsgruppe* g, bool with_group)
{
    if (!File_Find_Key_Line(f, "LOADCASES", 1)) return true;
    long from = std::ftell(f);
    int count = 0;
    SectionField field;
    if (!Read_Section_Int(f, &count, &field) || !Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, "LOADCASES", &field, "Lesefehler: Anzahl Lastfälle.");
        return false;
    }
    int r = 0;
    if (!read_load_case_lines(f, "LOADCASES", g, count, with_group, &r) ||
        !section_end(f, "LOADCASES", "Anzahl Lastfälle", count, from))
        return false;
    g->analysis_cases = r;
    if (!File_Find_Key_Line(f, "ADDLOADS", 1)) return true;
    from = std::ftell(f);
    int more = 0;
    if (!Read_Section_Int(f, &more, &field) || !Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, "ADDLOADS", &field, "Lesefehler: %d. Lastfall: %s.", count + 1, "ADDLOADS");
        return false;
    }
    return read_load_case_lines(f, "ADDLOADS", g, more, with_group, &r) &&
           section_end(f, "ADDLOADS", "Anzahl Lastfälle", more, from);
}

}  // namespace

int Read_Einwirkungen(FILE* stream, Einwirkungsgruppe** group)
{
    if (!group) return 0;
    Free_Einwirkungsgruppe(*group);
    *group = nullptr;
    if (!stream) return 0;
    Einwirkungsgruppe* g = New_Einwirkungsgruppe();
    if (!g) {
        Report_Design_Read_Error("Fehler beim Erzeugen der Einwirkungsgruppe");
        return 0;
    }
    int group_count = -1;
    if (!read_actions(stream, g) || !read_groups(stream, g, &group_count) ||
        !read_load_cases(stream, g, group_count >= 1)) {
        Free_Einwirkungsgruppe(g);
        return 0;
    }
    *group = g;
    return 1;
}
