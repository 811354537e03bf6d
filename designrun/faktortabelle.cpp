// Lines of load-case factors of summary values (see faktortabelle.h).
#include "designrun/faktortabelle.h"

#include <algorithm>
#include <string>

#include "design/provenance.h"
#include "platform/dadovarevaz.h"

namespace {

// Bounds the stack arrays of the table writer; a table with more columns is refused, not cut.
const int kMaxColumns = 5;

} // namespace

// Pads all texts to the longest one so that the factor texts start in one column. A line without a
// cell is just its padded text, and the first failed write ends the loop with 0.
int Write_Faktor_Zeilen(FILE* f, const char* indent, int width, const FaktorZeile* lines, int n)
{
    if (!f || !lines || n < 0)
        return 0;
    if (!indent)
        indent = "";
    int w = 0;
    for (int k = 0; k < n; ++k)
        w = std::max(w, MT_String_Length(lines[k].text ? lines[k].text : ""));
    const int lead = int(std::char_traits<char>::length(indent));
    // The line grows when the texts are wide: with no indent and width 81, w = 10 keeps 81 and
    // leaves first = 68, while w = 60 gives 90 and first = 27.
    const int line = w + 29 >= width ? w + 30 : width;
    const int first = line - (lead + w + 3);
    // Continuation lines are indented past text and gap; their three dots are why they get first -
    // 3.
    const std::string next = std::string(size_t(lead + w + 3), ' ') + "...";
    bool ok = true;
    for (int k = 0; k < n && ok; ++k) {
        ok = std::fprintf(f, "%s%*s", indent, -w, lines[k].text ? lines[k].text : "") >= 0;
        if (ok && lines[k].cell)
            ok = Write_Extrinfo_Text(f, lines[k].cell, 0, "   ", first, next.c_str(), first - 3, '.', nullptr) != 0;
        ok = ok && std::fputs("\n", f) >= 0;
    }
    return ok ? 1 : 0;
}

// Nothing is written until every column is resolved, so an unknown block answers 0 with the stream
// untouched.
int Write_Faktorisierung_Tabelle(FILE* f, int32_t point, const FaktorTable* t)
{
    if (!f || !t || !t->values || t->count < 0 || t->count > kMaxColumns)
        return 0;
    ExtrInfoGrid* grid = static_cast<ExtrInfoGrid*>(const_cast<void*>(t->table));
    char text[kMaxColumns][64];
    FaktorZeile lines[kMaxColumns];
    for (int32_t k = 0; k < t->count; ++k) {
        const FaktorColumn& c = t->columns[k];
        double v = 0.0;
        const ExtrInfoCell* cell = nullptr;
        if (c.block == 5 && t->stride >= 1) {
            // Block 5 steps by the stride: value 2 with stride 3 reads values[6], whereas block 1
            // would read values[2].
            v = t->values[int64_t(c.value) * t->stride];
            cell = grid ? Get_Extrinfo_Cell(grid, point, c.value, 1) : nullptr;
        } else if (c.block == 1) {
            v = t->values[c.value];
            cell = grid ? Get_Extrinfo_Zusatzzelle2(grid, point, c.value) : nullptr;
        } else {
            return 0;
        }
        std::snprintf(text[k], sizeof text[k], c.format ? c.format : "%.2f", v);
        // The line only points into text, which must outlive the call below.
        lines[k] = FaktorZeile{text[k], cell};
    }
    return Write_Faktor_Zeilen(f, t->prefix ? t->prefix : "", t->words[3] > 0 ? t->words[3] : 81, lines, t->count);
}
