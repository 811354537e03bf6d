// Text form of a cross-section and readable dumps (see sectio.h): reference
// lines, the readers and writers of nodes, edges, laws, parts and whole
// sections, and the dumps of every object.
#include "section/sectio.h"

#include <cstdarg>
#include <cstring>

#include "base/streamio.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"

namespace {

// Reads and writes a cross-section as plain text words, and prints its objects for diagnosis. A
// section travels as its reference line followed by four counted lists; readers and writers must
// keep the same order of lists and of words within each item, since the stream holds no field
// names. Each object reader parses the reference line first, resolves the numbers of objects it
// points to through the section, builds the object, gives it the number from the file and then
// adds it. Failure passes upward as null or 0 without rewinding the stream.
const int NAME_MAX_BYTES = 99;
// Values a law block holds when its type word carries no count.
const int LAW_TEXT_DEFAULT_COUNT = 10;

// The format attribute stands on a separate declaration because GCC does not take it on a
// definition. With it the compiler checks each call: argument 2 is the format, the values start at
// argument 3.
bool put(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
bool put(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = std::vfprintf(f, fmt, ap);
    va_end(ap);
    // vfprintf answers a negative number on an error. Output is buffered, so a true here only says
    // that the stream took the text.
    return n >= 0;
}

// A count of a list: present and not negative.
bool read_count(FILE* f, int* n) { return std::fscanf(f, " %d", n) == 1 && *n >= 0; }

// «name» of at most 99 bytes after blanks and line ends; a longer or
// unclosed name fails.
bool read_name(FILE* f, char* buf)
{
    if (File_Skip_Blanks(f) != NAME_OPEN_BYTE) return false;
    int n = 0;
    for (;;) {
        // The byte stays an int: fgetc gives 0 to 255 for data, so EOF remains distinct from a
        // byte 0xFF, which a char could not guarantee.
        int c = std::fgetc(f);
        if (c == EOF) return false;
        if (c == NAME_CLOSE_BYTE) break;
        // Tested after the closing byte, so a name of exactly 99 bytes passes and the 100th byte
        // fails. The buffer therefore needs 100 bytes, the last for the terminator.
        if (n == NAME_MAX_BYTES) return false;
        buf[n++] = static_cast<char>(c);
    }
    buf[n] = '\0';
    return true;
}

// Objects refer to each other in the text by this number, which the readers look up again; the id
// is carried along but not used to find anything.
int number_of(const SectionObjectHeader& h) { return h.number; }

// A list of a section with its count line, each item by its writer; a null
// entry fails.
template <class T>
bool write_list(FILE* f, const PtrArr* list, int (*write)(FILE*, const T*))
{
    // The count goes out before the entries are looked at, because the reader needs it first. A
    // null entry found later ends the list with the earlier items already in the stream.
    int n = PtrArr_Count(list);
    if (!put(f, "%d\n", n)) return false;
    for (int k = 0; k < n; ++k) {
        const T* item = static_cast<const T*>(PtrArr_Get(list, k));
        if (!item || !write(f, item)) return false;
    }
    return true;
}

// A list of a section with its title line, each item by its dump.
template <class T>
bool dump_list(FILE* f, const PtrArr* list, const char* title, int (*dump)(FILE*, const T*))
{
    int n = PtrArr_Count(list);
    if (!put(f, " *** %d %s ***\n", n, title)) return false;
    for (int k = 0; k < n; ++k) {
        const T* item = static_cast<const T*>(PtrArr_Get(list, k));
        if (!item || !dump(f, item)) return false;
    }
    return true;
}

// The items of a point group, area or line group: a count, then per item a
// node or edge number (with the area or thickness).
bool read_points(FILE* f, Querschnitt* s, Querschnittsgruppe* p)
{
    int count = 0;
    if (!read_count(f, &count)) return false;
    for (int k = 0; k < count; ++k) {
        int node = 0;
        double area = 0.0;
        if (std::fscanf(f, " %d %lf", &node, &area) != 2) return false;
        // The node must already be in the section. On a failure the group keeps the items added so
        // far, and read_part_items releases it as a whole.
        Querschnittsknoten* n = Find_Querschnittsknoten_Nummer(s, node);
        if (!n || !Add_Punktgruppe_Punkt(p, n, area)) return false;
    }
    return true;
}

bool read_area(FILE* f, Querschnitt* s, Querschnittsgruppe* p)
{
    int count = 0;
    if (!read_count(f, &count)) return false;
    for (int k = 0; k < count; ++k) {
        int edge = 0;
        if (std::fscanf(f, " %d", &edge) != 1) return false;
        Querschnittskante* e = Find_Querschnittskante_Nummer(s, edge);
        // Only the answer 1 counts as added here; another nonzero answer also ends the read,
        // unlike the truth test in the two sibling readers.
        if (!e || Add_Querschnittsflaeche_Kante(p, e) != 1) return false;
    }
    return true;
}

// Works like read_points with edges in place of nodes: the words 2, 4 0.01, 5 0.02 give two lines,
// edge number 4 with thickness 0.01 and edge number 5 with 0.02.
bool read_lines(FILE* f, Querschnitt* s, Querschnittsgruppe* p)
{
    int count = 0;
    if (!read_count(f, &count)) return false;
    for (int k = 0; k < count; ++k) {
        int edge = 0;
        double thickness = 0.0;
        if (std::fscanf(f, " %d %lf", &edge, &thickness) != 2) return false;
        Querschnittskante* e = Find_Querschnittskante_Nummer(s, edge);
        if (!e || !Add_Liniengruppe_Linie(p, e, thickness)) return false;
    }
    return true;
}

// A part of the given kind with its items; null for another kind or a bad
// item (the part is then released).
Querschnittsgruppe* read_part_items(FILE* f, Querschnitt* s, int kind, int32_t id, Spannungsdehnungslinie* law)
{
    // The circle is handled apart because its constructor wants centre and radius at once, while
    // the other kinds start empty and are filled item by item. Nothing is allocated yet when the
    // centre is not found.
    if (kind == QS_CIRCLE) {
        int node = 0;
        double radius = 0.0;
        if (std::fscanf(f, " %d %lf", &node, &radius) != 2) return nullptr;
        Querschnittsknoten* centre = Find_Querschnittsknoten_Nummer(s, node);
        return centre ? New_Querschnittskreis(id, law, centre, radius) : nullptr;
    }
    Querschnittsgruppe* p = nullptr;
    bool ok = false;
    switch (kind) {
    case QS_POINTS:
        p = New_Querschnittspunktgruppe(id, law);
        ok = p && read_points(f, s, p);
        break;
    case QS_AREA:
        p = New_Querschnittsflaeche(id, law);
        ok = p && read_area(f, s, p);
        break;
    case QS_LINES:
        p = New_Querschnittsliniengruppe(id, law);
        ok = p && read_lines(f, s, p);
        break;
    // Leaves before the release below, since no part was made for an unknown kind.
    default: return nullptr;
    }
    if (ok) return p;
    Free_Querschnittsgruppe(p);
    return nullptr;
}

}  // namespace

// ---- reference lines ----

int Read_Material_Ref(FILE* f, const SectionObjectKind* kind, SectionObjectHeader* header)
{
    // The header is filled only after all three words are read and the letter fits, so a failed
    // call leaves it untouched.
    if (!f || !kind || !header) return 0;
    char letter[16];
    int id = 0, number = 0;
    // The width 15 leaves room for the terminator in the 16 bytes of the buffer; a longer word is
    // cut there, and its rest then fails as a number or is taken for one.
    if (std::fscanf(f, " %15s %d %d", letter, &id, &number) != 3) return 0;
    if (std::strcmp(letter, kind->letter) != 0) return 0;
    Init_Named_Ref(header, kind, id, 0);
    Set_Ref_Number(header, number);
    return 1;
}

// The letter comes from the header's own kind, so a header without a kind cannot be written. The
// three words mirror what Read_Material_Ref scans.
int Write_Material_Ref(FILE* f, const SectionObjectHeader* header)
{
    if (!f || !header || !header->kind) return 0;
    return put(f, "%s %d %d\n", header->kind->letter, header->id, header->number) ? 1 : 0;
}

// ---- readers ----

Querschnittsknoten* Read_Querschnittsknoten(FILE* f, Querschnitt* s)
{
    SectionObjectHeader h;
    if (!Read_Material_Ref(f, &SECTION_KIND_NODE, &h)) return nullptr;
    double y = 0.0, z = 0.0;
    if (std::fscanf(f, " %lf %lf", &y, &z) != 2) return nullptr;
    Querschnittsknoten* n = New_Querschnittsknoten(h.id, y, z);
    if (!n) return nullptr;
    // Set before the node is added, so that the section already receives it with the number from
    // the file, by which edges, point groups and circles will name it.
    Set_Ref_Number(&n->hdr, h.number);
    // Without a section the add is skipped and the caller gets a loose node. When the add fails
    // the node belongs to nobody yet and is released here.
    if (s && !Add_Querschnittsknoten(s, n)) {
        Free_Querschnittsknoten(n);
        return nullptr;
    }
    return n;
}

Querschnittskante* Read_Querschnittskante(FILE* f, Querschnitt* s)
{
    if (!s) return nullptr;
    SectionObjectHeader h;
    if (!Read_Material_Ref(f, &SECTION_KIND_EDGE, &h)) return nullptr;
    int type = 0, a = 0, b = 0;
    double rise = 0.0;
    // The type read is not kept: it follows from the rise.
    if (std::fscanf(f, " %d %d %d %lf", &type, &a, &b, &rise) != 4) return nullptr;
    // Both ends are looked up by internal number, not by id, and before the edge is made, so a
    // missing node leaves nothing to release.
    Querschnittsknoten* start = Find_Querschnittsknoten_Nummer(s, a);
    Querschnittsknoten* end = Find_Querschnittsknoten_Nummer(s, b);
    if (!start || !end) return nullptr;
    Querschnittskante* e = New_Querschnittskante(h.id, start, end, rise);
    if (!e) return nullptr;
    Set_Ref_Number(&e->hdr, h.number);
    if (!Add_Querschnittskante(s, e)) {
        Free_Querschnittskante(e);
        return nullptr;
    }
    return e;
}

Spannungsdehnungslinie* Read_Spannungsdehnungslinie(FILE* f, Querschnitt* s)
{
    SectionObjectHeader h;
    if (!Read_Material_Ref(f, &SECTION_KIND_LAW, &h)) return nullptr;
    int word = 0;
    char name[NAME_MAX_BYTES + 1];
    // The conversion %i takes the type word in decimal, as the writer puts it, or in hexadecimal
    // with 0x. A leading zero makes it octal.
    if (std::fscanf(f, " %i", &word) != 1 || !read_name(f, name)) return nullptr;
    uint32_t type = static_cast<uint32_t>(word);
    const bool counted = (type & LAW_TEXT_COUNT) != 0;
    const bool superposed = (type & LAW_TEXT_SUPERPOSED) != 0;
    // The two format bits describe only the text that follows. They are taken off here so that the
    // law's type keeps its own bits alone.
    type &= ~(LAW_TEXT_COUNT | LAW_TEXT_SUPERPOSED);

    double values[LAW_VALUES] = {};
    // This bit is decided before the count bit: the writer sets the count bit on extern laws too,
    // yet writes no values for them. Looking for a count here would swallow the words that follow.
    if (type & LAW_EXTERN) {
        const Spannungsdehnungslinie* builtin = Find_Material(name);
        if (!builtin) return nullptr;
        std::memcpy(values, builtin->values, sizeof values);
    } else {
        int count = LAW_TEXT_DEFAULT_COUNT;
        if (counted && std::fscanf(f, " %d", &count) != 1) return nullptr;
        for (int k = 0; k < count; ++k) {
            double v = 0.0;
            if (std::fscanf(f, " %lf", &v) != 1) return nullptr;
            // Values beyond LAW_VALUES are read and dropped, so that the next word stays in place.
            // With fewer values the remaining ones keep their zero.
            if (k < LAW_VALUES) values[k] = v;
        }
    }
    Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(h.id, type, name, values);
    if (!law) return nullptr;
    Set_Ref_Number(&law->hdr, h.number);
    if (superposed) {
        double weight = 0.0;
        int number = 0;
        Spannungsdehnungslinie* target = nullptr;
        bool ok = std::fscanf(f, " %lf %d", &weight, &number) == 2;
        // A number of 0 or below means no superposed law, and the target stays null. A positive
        // number must name a law already in the section, so reading without a section fails here.
        if (ok && number > 0) {
            target = s ? Find_Spannungsdehnungslinie_Nummer(s, number) : nullptr;
            ok = target != nullptr;
        }
        if (!ok) {
            Free_Spannungsdehnungslinie(law);
            return nullptr;
        }
        Set_Spannungsdehnungslinie_Zusatz(law, target, weight);
    }
    // Added only after the superposed law is resolved: during that lookup this law is not in the
    // section, so it cannot find itself by its own number.
    if (s && !Add_Spannungsdehnungslinie(s, law)) {
        Free_Spannungsdehnungslinie(law);
        return nullptr;
    }
    return law;
}

Querschnittsgruppe* Read_Querschnittsgruppe(FILE* f, Querschnitt* s)
{
    if (!s) return nullptr;
    SectionObjectHeader h;
    if (!Read_Material_Ref(f, &SECTION_KIND_PART, &h)) return nullptr;
    int kind = 0, lawNumber = 0;
    if (std::fscanf(f, " %d %d", &kind, &lawNumber) != 2) return nullptr;
    // Every part needs a law, found by number among those read earlier. It is resolved before the
    // items, because the constructors of all four kinds take it.
    Spannungsdehnungslinie* law = Find_Spannungsdehnungslinie_Nummer(s, lawNumber);
    if (!law) return nullptr;
    Querschnittsgruppe* p = read_part_items(f, s, kind, h.id, law);
    if (!p) return nullptr;
    Set_Ref_Number(&p->hdr, h.number);
    if (!Add_Section_Part(s, p)) {
        Free_Querschnittsgruppe(p);
        return nullptr;
    }
    return p;
}

Querschnitt* Read_Querschnitt(FILE* f)
{
    SectionObjectHeader h;
    if (!Read_Material_Ref(f, &SECTION_KIND_SECTION, &h)) return nullptr;
    Querschnitt* s = New_Querschnitt(h.id, 0);
    if (!s) return nullptr;
    Set_Ref_Number(&s->hdr, h.number);
    // Nodes, edges, laws and parts in this order: each block refers only to
    // objects of the blocks before it.
    auto block = [&](auto read) {
        // A block is one count and then that many objects. The object readers add to the section
        // themselves, so only success matters here and the returned pointer is dropped.
        int count = 0;
        if (!read_count(f, &count)) return false;
        for (int k = 0; k < count; ++k)
            if (!read(f, s)) return false;
        return true;
    };
    // The chain stops at the first block that fails, which leaves the stream in the middle of the
    // text.
    bool ok = block(Read_Querschnittsknoten) && block(Read_Querschnittskante) &&
              block(Read_Spannungsdehnungslinie) && block(Read_Querschnittsgruppe);
    if (ok) return s;
    // The objects read so far hang on the section and go with it; a section flagged QS_KEEP is
    // left alone.
    if (!(s->flags & QS_KEEP)) Free_Querschnitt(s);
    return nullptr;
}

// ---- writers ----

int Write_Querschnittsknoten(FILE* f, const Querschnittsknoten* n)
{
    if (!f || !n || !Write_Material_Ref(f, &n->hdr)) return 0;
    // Six significant digits are written, not six decimals: 1234.5678 becomes 1234.57, so a
    // coordinate read back can differ slightly from the one in memory.
    return put(f, "%.6g %.6g\n", n->y, n->z) ? 1 : 0;
}

int Write_Querschnittskante(FILE* f, const Querschnittskante* e)
{
    if (!f || !e || !e->start || !e->end || !Write_Material_Ref(f, &e->hdr)) return 0;
    // The type is written although Read_Querschnittskante drops it; that reader scans four words,
    // so leaving it out would shift the node numbers.
    return put(f, "%d %d %d %.6g\n", e->type, number_of(e->start->hdr), number_of(e->end->hdr), e->stich) ? 1 : 0;
}

int Write_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* law)
{
    if (!f || !law || !Write_Material_Ref(f, &law->hdr)) return 0;
    // The count bit is set for every law and the superposed bit only where one exists, whatever
    // the stored type held. A stored type 3 with a superposed law goes out as 12582915, that is
    // 0xC00003, which the reader splits again.
    uint32_t type = (law->type & ~(LAW_TEXT_COUNT | LAW_TEXT_SUPERPOSED)) | LAW_TEXT_COUNT;
    if (law->superposed) type |= LAW_TEXT_SUPERPOSED;
    if (!put(f, "%d ", static_cast<int>(type))) return 0;
    // File_Write_Quoted answers 0 on success, the reverse of put and of the writers here.
    if (File_Write_Quoted(f, law->name ? law->name : "???") != 0 || !put(f, "\n")) return 0;
    if (!(type & LAW_EXTERN)) {
        if (!put(f, " %d", LAW_VALUES)) return 0;
        for (double v : law->values)
            if (!put(f, " %.6g", v)) return 0;
        if (!put(f, "\n")) return 0;
    }
    // The law is named by number, so the text reads back only if that law stands earlier in the
    // list. The weight is written with six decimals, 0.5 as 0.500000.
    if (law->superposed && !put(f, " %lf %d\n", law->weight, number_of(law->superposed->hdr))) return 0;
    return 1;
}

int Write_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* p)
{
    // A part without a law is refused before any output, since Read_Querschnittsgruppe could not
    // resolve it.
    if (!f || !p || !p->law || !Write_Material_Ref(f, &p->hdr)) return 0;
    if (!put(f, "%d %d\n", p->kind, number_of(p->law->hdr))) return 0;
    switch (p->kind) {
    case QS_POINTS: {
        int n = Get_Punktgruppe_Anzahl(p);
        if (!put(f, "%d\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const PointItem* it = Get_Punktgruppe_Punkt(p, k);
            if (!it || !it->node || !put(f, "%d %.6g\n", number_of(it->node->hdr), it->area)) return 0;
        }
        return 1;
    }
    case QS_AREA: {
        int n = Get_Querschnittsflaeche_Anzahl(p);
        if (!put(f, "%d\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const Querschnittskante* e = Get_Querschnittsflaeche_Kante(p, k);
            if (!e || !put(f, "%d\n", number_of(e->hdr))) return 0;
        }
        return 1;
    }
    case QS_CIRCLE:
        // A circle has no count line: centre number and radius follow the kind line directly, as
        // read_part_items expects.
        if (!p->centre) return 0;
        return put(f, "%d %.6g\n", number_of(p->centre->hdr), p->radius) ? 1 : 0;
    case QS_LINES: {
        int n = Get_Liniengruppe_Anzahl(p);
        if (!put(f, "%d\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const LineItem* it = Get_Liniengruppe_Linie(p, k);
            if (!it || !it->edge || !put(f, "%d %.6g\n", number_of(it->edge->hdr), it->thickness)) return 0;
        }
        return 1;
    }
    default: return 0;
    }
}

int Write_Querschnitt(FILE* f, const Querschnitt* s)
{
    if (!f || !s || !Write_Material_Ref(f, &s->hdr)) return 0;
    // List order is fixed by the references: edges name nodes, parts name laws and nodes or edges.
    // Changing it here requires the same change in Read_Querschnitt.
    bool ok = write_list(f, s->nodes, Write_Querschnittsknoten) && write_list(f, s->edges, Write_Querschnittskante) &&
              write_list(f, s->laws, Write_Spannungsdehnungslinie) && write_list(f, s->parts, Write_Querschnittsgruppe);
    // The error flag of the stream is asked as well, so an error recorded earlier on the same
    // stream also makes the answer 0.
    return ok && !std::ferror(f) ? 1 : 0;
}

// ---- dumps ----

int Write_Material_Ref_Info(FILE* f, const SectionObjectHeader* header)
{
    if (!f || !header || !header->kind) return 0;
    return put(f, " %s %d (%d, R%d)\n", header->kind->name, header->id, header->number, header->references) ? 1 : 0;
}

int Dump_Querschnittsknoten(FILE* f, const Querschnittsknoten* n)
{
    // The stream is not tested here or in the other dumps, because this call refuses a null one
    // before anything is printed.
    if (!n || !Write_Material_Ref_Info(f, &n->hdr)) return 0;
    return put(f, "     y = %.6g, z = %.6g\n", n->y, n->z) ? 1 : 0;
}

int Dump_Querschnittskante(FILE* f, const Querschnittskante* e)
{
    if (!e || !Write_Material_Ref_Info(f, &e->hdr)) return 0;
    // The dump shows the ids of the nodes, the file their numbers.
    int start = e->start ? e->start->hdr.id : 0;
    // A missing end node is dumped as id 0, so an incomplete edge can still be looked at, whereas
    // Write_Querschnittskante refuses it.
    int end = e->end ? e->end->hdr.id : 0;
    return put(f, "     type = %d, anf = %d, end = %d, stich = %.6g\n", e->type, start, end, e->stich) ? 1 : 0;
}

int Dump_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* law)
{
    if (!law || !Write_Material_Ref_Info(f, &law->hdr)) return 0;
    static const char* const lines[8] = {
        "     betaD = %.6g (Druckfestigkeit in kN/m2)\n",
        "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n",
        "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n",
        "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n",
        "     epsu = %.6g (Grenzdehnung in mm/m)\n",
        "     epsV = %.6g (Vordehnung in mm/m)\n",
        "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n",
        "     steigung = %.6g (Steigung ftd/fyk)\n",
    };
    bool ok = put(f, "     typ = %d, fkt = %d (%s)\n", Get_Law_Material_Type(law), Get_Law_Family(law),
                  (law->type & LAW_EXTERN) ? "extern" : "intern") &&
              put(f, "     name = %s\n", law->name ? law->name : "???");
    // Line k of the table labels values[k], so both must keep the same order, and each format must
    // take exactly one double.
    for (int k = 0; k < 8 && ok; ++k) ok = std::fprintf(f, lines[k], law->values[k]) >= 0;
    return ok ? 1 : 0;
}

int Dump_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* p)
{
    if (!p || !Write_Material_Ref_Info(f, &p->hdr)) return 0;
    // A part without a law is still dumped, unlike in the writer; a law that is present must
    // print.
    if (p->law && !Write_Material_Ref_Info(f, &p->law->hdr)) return 0;
    switch (p->kind) {
    case QS_POINTS: {
        int n = Get_Punktgruppe_Anzahl(p);
        if (!put(f, " Querschnittspunktgruppe mit %d Punkten:\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const PointItem* it = Get_Punktgruppe_Punkt(p, k);
            // The text has no line end, because the reference line of the node completes it.
            if (!it || !it->node || !put(f, " Flaeche %.6g bei ", it->area) || !Write_Material_Ref_Info(f, &it->node->hdr))
                return 0;
        }
        return 1;
    }
    case QS_AREA: {
        int n = Get_Querschnittsflaeche_Anzahl(p);
        if (!put(f, " Querschnittsflaeche mit %d Kanten:\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const Querschnittskante* e = Get_Querschnittsflaeche_Kante(p, k);
            if (!e || !Write_Material_Ref_Info(f, &e->hdr)) return 0;
        }
        return 1;
    }
    case QS_CIRCLE:
        if (!p->centre || !put(f, " Querschnittskreis mit Radius %.6g und ", p->radius)) return 0;
        return Write_Material_Ref_Info(f, &p->centre->hdr);
    case QS_LINES: {
        int n = Get_Liniengruppe_Anzahl(p);
        if (!put(f, " Querschnittsliniengruppe mit %d Linien:\n", n)) return 0;
        for (int k = 0; k < n; ++k) {
            const LineItem* it = Get_Liniengruppe_Linie(p, k);
            if (!it || !it->edge || !put(f, " Dicke %.6g bei ", it->thickness) || !Write_Material_Ref_Info(f, &it->edge->hdr))
                return 0;
        }
        return 1;
    }
    // An unknown kind counts as success in the dump: its reference line is already printed, and
    // the rest of the section can still follow.
    default: return 1;
    }
}

int Dump_Querschnitt(FILE* f, const Querschnitt* s)
{
    if (!s || !Write_Material_Ref_Info(f, &s->hdr)) return 0;
    if (!put(f, " Groesste interne Elementnummer: %d\n", s->highest)) return 0;
    // The titles carry the count of each list. A null entry ends the whole dump, so later lists
    // are then not printed.
    bool ok = dump_list(f, s->nodes, "Querschnittsknoten", Dump_Querschnittsknoten) &&
              dump_list(f, s->edges, "Querschnittskanten", Dump_Querschnittskante) &&
              dump_list(f, s->laws, "Spannungsdehnungslinien", Dump_Spannungsdehnungslinie) &&
              dump_list(f, s->parts, "Querschnittsgruppen", Dump_Querschnittsgruppe);
    return ok ? 1 : 0;
}
