// Tests of the section text format and the dumps: a written section reads
// back with the same structure, numbers and values; the law block with its
// format bits, built-in names, value counts and superposed laws; the read
// failures; the dump lines; and the reinforced-concrete builder from arrays.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

// A stream holding the text, positioned at its start.
FILE* stream_of(const std::string& text)
{
    // tmpfile gives an update stream in binary mode, so the UTF-8 quotes around names are stored
    // byte for byte. A null result is passed on for the caller to assert. Switching from writing
    // to reading needs the rewind in between, and the caller closes the stream.
    FILE* f = std::tmpfile();
    if (!f) return nullptr;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// Rewinds first, so the whole file comes back wherever the stream stood, and leaves the stream at
// its end: a caller that wants to parse it afterwards must rewind again. The character is held in
// an int so that a 0xFF byte is not taken for EOF. The stream stays open.
std::string contents(FILE* f)
{
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    return out;
}

// The tests share the section s of the base fixture. build() fills it with one part of each kind,
// so a single round trip passes through every part branch of the writer and the reader.
class SectIo : public SectionTest {
protected:
    // Rectangle of C30/37 with two bars of BSt 500 S, an own law with a
    // superposed law, a circle and a line group with a curved edge.
    void build()
    {
        // The order of the calls in build() is what the round-trip test indexes by: laws 0 to 2
        // are concrete, steel and the own law, parts 0 to 3 are area, points, circle and lines.
        add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
        add_bars(s, add_material(s, "BSt 500 S"), {{-0.4, 0.16}, {0.4, 0.16}}, 0.0032);
        // The fourteen values differ from each other, so a swapped or shifted value shows.
        // 12345.678 needs more than six digits: written as 12345.7 it is off by 0.022, inside the
        // 0.062 that same6 allows.
        double v[LAW_VALUES] = {12345.678, 2.5, -2.0, 0.1, -3.5, 0.25, 2.0, 0.05, 1e-3, 0.7, 0.3, 4.0, 13.0, 14.0};
        // Bits 24 and 25 of the type lie just above the two text format bits 0x400000 and
        // 0x800000. They check that the reader strips the format bits without touching their
        // neighbours. The name contains a space, so it also depends on the quotes.
        own = New_Spannungsdehnungslinie(21, 1 | (3u << 24), "Eigenes Gesetz", v);
        // The superposed law must stand before this one in the section, because the reader looks
        // its number up among the laws already read.
        Set_Spannungsdehnungslinie_Zusatz(own, Get_Spannungsdehnungslinie(s, 0), 0.5);
        Add_Spannungsdehnungslinie(s, own);
        // One node serves as centre of the circle and as end of the curved edge, so the reader has
        // to resolve the same number from two kinds of element.
        Querschnittsknoten* centre = add_node(s, 0.0, 0.1);
        Add_Section_Part(s, New_Querschnittskreis(31, own, centre, 0.05));
        Querschnittskante* curved = New_Querschnittskante(41, Get_Querschnittsknoten(s, 0), centre, 0.25);
        Add_Querschnittskante(s, curved);
        Querschnittsgruppe* lines = New_Querschnittsliniengruppe(51, own);
        Add_Section_Part(s, lines);
        Add_Liniengruppe_Linie(lines, curved, 0.012);
    }
    // Null until build() runs. The law is then reached through the section, as law 2, and the
    // tests do not free it themselves.
    Spannungsdehnungslinie* own = nullptr;
};

// Equal to the 6 significant digits of the text form.
bool same6(double a, double b) { return std::fabs(a - b) <= 5e-6 * std::fabs(a); }

// Compares field by field first, which tells where a difference lies, and then writes the section
// read once more: equal text also covers whatever the writer puts out that no single check looks
// at.
TEST_F(SectIo, WrittenSectionReadsBackWithTheSameStructure)
{
    build();
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Write_Querschnitt(f, s), 1);
    std::string first = contents(f);
    // contents() left the stream at its end; without this the reader would meet EOF at once.
    std::rewind(f);
    Querschnitt* back = Read_Querschnitt(f);
    std::fclose(f);
    ASSERT_NE(back, nullptr);

    EXPECT_EQ(back->hdr.id, s->hdr.id);
    // The highest number has no field of its own in the text, so the reader has to recover it from
    // the numbers of the elements.
    EXPECT_EQ(back->highest, s->highest);
    ASSERT_EQ(Get_Querschnittsknoten_Anzahl(back), Get_Querschnittsknoten_Anzahl(s));
    for (int i = 0; i < Get_Querschnittsknoten_Anzahl(s); ++i) {
        const Querschnittsknoten* a = Get_Querschnittsknoten(s, i);
        const Querschnittsknoten* b = Get_Querschnittsknoten(back, i);
        EXPECT_EQ(b->hdr.id, a->hdr.id);
        EXPECT_EQ(b->hdr.number, a->hdr.number);
        // The tolerance is relative to the original value, so a coordinate of 0 must come back as
        // exactly 0.
        EXPECT_TRUE(same6(b->y, a->y) && same6(b->z, a->z)) << i;
    }
    ASSERT_EQ(Get_Querschnittskanten_Anzahl(back), Get_Querschnittskanten_Anzahl(s));
    for (int i = 0; i < Get_Querschnittskanten_Anzahl(s); ++i) {
        const Querschnittskante* a = Get_Querschnittskante(s, i);
        const Querschnittskante* b = Get_Querschnittskante(back, i);
        EXPECT_EQ(b->hdr.number, a->hdr.number);
        // The two sections hold different node objects, so the ends are compared by number and not
        // by pointer.
        EXPECT_EQ(b->start->hdr.number, a->start->hdr.number);
        EXPECT_EQ(b->end->hdr.number, a->end->hdr.number);
        EXPECT_EQ(b->type, a->type);
        EXPECT_DOUBLE_EQ(b->stich, a->stich);
    }
    ASSERT_EQ(Get_Spannungsdehnungslinien_Anzahl(back), 3);
    for (int i = 0; i < 3; ++i) {
        const Spannungsdehnungslinie* a = Get_Spannungsdehnungslinie(s, i);
        const Spannungsdehnungslinie* b = Get_Spannungsdehnungslinie(back, i);
        EXPECT_EQ(b->hdr.number, a->hdr.number);
        EXPECT_EQ(b->type, a->type);
        EXPECT_STREQ(b->name, a->name);
        for (int k = 0; k < LAW_VALUES; ++k) EXPECT_TRUE(same6(b->values[k], a->values[k])) << i << " " << k;
    }
    const Spannungsdehnungslinie* ownBack = Get_Spannungsdehnungslinie(back, 2);
    ASSERT_NE(ownBack->superposed, nullptr);
    // Pointer equality shows that the link leads to the law in the section read, not to a second
    // copy of it.
    EXPECT_EQ(ownBack->superposed, Get_Spannungsdehnungslinie(back, 0));
    EXPECT_DOUBLE_EQ(ownBack->weight, 0.5);
    EXPECT_EQ(ownBack->superposed->hdr.references, 2);   // the area part and the superposing law
    // A law with nothing superposed keeps the default weight of -1.
    EXPECT_DOUBLE_EQ(Get_Spannungsdehnungslinie(back, 0)->weight, -1.0);

    ASSERT_EQ(Get_Section_Part_Count(back), 4);
    const int kinds[4] = {QS_AREA, QS_POINTS, QS_CIRCLE, QS_LINES};
    // Four outline edges, two bars and one line. The 0 for the circle is a placeholder that is not
    // compared, since a circle is described by its node and radius instead of a list.
    const int items[4] = {4, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        const Querschnittsgruppe* a = Get_Section_Part(s, i);
        const Querschnittsgruppe* b = Get_Section_Part(back, i);
        EXPECT_EQ(b->kind, kinds[i]);
        EXPECT_EQ(b->hdr.id, a->hdr.id);
        EXPECT_EQ(b->hdr.number, a->hdr.number);
        EXPECT_EQ(b->law->hdr.number, a->law->hdr.number);
        if (kinds[i] != QS_CIRCLE) {
            EXPECT_EQ(PtrArr_Count(b->items), items[i]);
        }
        // Scaling is not part of the text, so a part that has been read starts with mode 0 and
        // factor 1, whatever the written part had.
        EXPECT_EQ(b->scaling.mode, 0);
        EXPECT_DOUBLE_EQ(b->scaling.factor, 1.0);
    }
    EXPECT_DOUBLE_EQ(Get_Punktgruppe_Punkt(Get_Section_Part(back, 1), 1)->area, 0.0032);
    EXPECT_DOUBLE_EQ(Get_Section_Part(back, 2)->radius, 0.05);
    EXPECT_DOUBLE_EQ(Get_Liniengruppe_Linie(Get_Section_Part(back, 3), 0)->thickness, 0.012);
    // Reference counts rebuilt by the reader: the first corner is used by two
    // outline edges and the curved edge.
    EXPECT_EQ(Get_Querschnittsknoten(back, 0)->hdr.references, 3);

    // Writing the section read gives the same text.
    FILE* g = std::tmpfile();
    ASSERT_EQ(Write_Querschnitt(g, back), 1);
    EXPECT_EQ(contents(g), first);
    std::fclose(g);
    // The section read belongs to the caller of Read_Querschnitt.
    Free_Querschnitt(back);
}

// Each case is judged twice: by the law that results and by the next word left in the stream. The
// second check shows how many values were consumed, which matters because the next record of a
// section file starts right there.
TEST_F(SectIo, LawBlockFormatBitsAndValueCounts)
{
    // For a case with ok false the numbers and the rest are not looked at.
    struct Case {
        const char* text;
        bool ok;
        double betaD, tenth, eleventh;  // values 1, 10 and 11 of the law read
        const char* rest;               // next field left in the stream
    };
    const std::string longName(100, 'x');
    const std::string maxName(99, 'x');
    // The cases keep only c_str() pointers, so these strings must be named variables that outlive
    // the table; a temporary would leave a dangling pointer.
    const std::string longText = "M 1 1\n1 «" + longName + "»\n";
    // 1 | 0x400000 is 4194305, law type 1 with the count bit. The count 0 after the name means
    // that no values follow, so the record is complete with the name at its greatest length.
    const std::string maxText = "M 1 1\n" + std::to_string(1 | 0x400000) + " «" + maxName + "» 0\n";
    // The first number of the second line carries the law type and the format bits: 32768 marks a
    // built-in name, 4194305 is type 1 plus the count bit, and 0x400001 is the same number in
    // hexadecimal, which the reader accepts too. With the count 16, all sixteen values are
    // consumed and END is next; without the bit, reading stops after 10 and leaves 11.
    const Case cases[] = {
        // Built-in material by name: no values follow.
        {"M 1 1\n32768 «C30/37»\nEND", true, 30000.0, 0.0, 0.0, "END"},
        {"M 1 1\n32768 «C30»\n", false, 0, 0, 0, ""},
        // Without the count bit exactly ten values.
        {"M 1 1\n1 «a»\n 1 2 3 4 5 6 7 8 9 10 11 12", true, 1.0, 10.0, 0.0, "11"},
        // With it the count read; values past the 14th are read and dropped.
        {"M 1 1\n4194305 «a»\n 16 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 END", true, 1.0, 10.0, 11.0, "END"},
        {"M 1 1\n4194305 «a»\n 0 END", true, 0.0, 0.0, 0.0, "END"},
        {"M 1 1\n0x400001 «a»\n 1 7.5 END", true, 7.5, 0.0, 0.0, "END"},
        {"M 1 1\n4194305 «a»\n 3 1 2", false, 0, 0, 0, ""},       // short read
        {"N 1 1\n1 «a»\n 0", false, 0, 0, 0, ""},                  // wrong letter
        {"M 1 1\n1 a\n 0", false, 0, 0, 0, ""},                    // no name
        {longText.c_str(), false, 0, 0, 0, ""},
        {maxText.c_str(), true, 0.0, 0.0, 0.0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        FILE* f = stream_of(k.text);
        ASSERT_NE(f, nullptr);
        // No section is needed here, because none of the cases names a superposed law that would
        // have to be looked up.
        Spannungsdehnungslinie* law = Read_Spannungsdehnungslinie(f, nullptr);
        EXPECT_EQ(law != nullptr, k.ok);
        if (law) {
            // The format bits describe the text alone and must not remain in the law.
            EXPECT_EQ(law->type & (LAW_TEXT_COUNT | LAW_TEXT_SUPERPOSED), 0u);
            EXPECT_DOUBLE_EQ(law->values[0], k.betaD);
            EXPECT_DOUBLE_EQ(law->values[9], k.tenth);
            EXPECT_DOUBLE_EQ(law->values[10], k.eleventh);
            EXPECT_EQ(law->superposed, nullptr);
            EXPECT_DOUBLE_EQ(law->weight, -1.0);
            char rest[16] = "";
            // Reads at most 15 characters, leaving room for the terminator. At the end of the
            // stream nothing is converted and the rest is compared as an empty string.
            if (std::fscanf(f, " %15s", rest) != 1) rest[0] = '\0';
            EXPECT_STREQ(rest, k.rest);
            Free_Spannungsdehnungslinie(law);
        }
        std::fclose(f);
    }
    // Read a second time because the table does not check names: all 99 characters must arrive,
    // none cut off.
    FILE* f = stream_of(maxText);
    Spannungsdehnungslinie* law = Read_Spannungsdehnungslinie(f, nullptr);
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(std::strlen(law->name), 99u);
    Free_Spannungsdehnungslinie(law);
    std::fclose(f);
}

// A law without a name is written as "???" and read back with that name; a
// superposed law is found by its number among the laws read before.
TEST_F(SectIo, NamesAndSuperposedLaws)
{
    // The first value is 1 and the others are zero-initialised, which gives the row of zeros in
    // the expected text.
    double v[LAW_VALUES] = {1.0};
    Spannungsdehnungslinie* unnamed = New_Spannungsdehnungslinie(3, 2, nullptr, v);
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Spannungsdehnungslinie(f, unnamed), 1);
    // The second number is 0 because the law was not added to a section. 4194306 is type 2 plus
    // the count bit 0x400000, and the 14 that follows is the count of values.
    EXPECT_EQ(contents(f), "M 3 0\n4194306 «???»\n 14 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    std::rewind(f);
    Spannungsdehnungslinie* back = Read_Spannungsdehnungslinie(f, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name, "???");
    Free_Spannungsdehnungslinie(back);
    Free_Spannungsdehnungslinie(unnamed);
    std::fclose(f);

    add_material(s, "B35");  // number 1
    struct Case {
        const char* tail;
        bool ok;
        bool superposed;
        double weight;
    };
    // Each tail holds the weight and then the number of the superposed law, where 0 stands for
    // none.
    const Case cases[] = {
        {" 0.250000 1\n", true, true, 0.25},
        {" 0.250000 0\n", true, false, 0.25},   // no law named: the weight stays
        {" 0.250000 9\n", false, false, 0.0},   // not read before
        {" 0.250000\n", false, false, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tail);
        // 0xC00000 sets both the count bit and the superposed bit. The 0 after the name is the
        // count, so the tail follows without any values.
        std::string text = "M 4 5\n" + std::to_string(1 | 0xC00000) + " «z»\n 0\n" + k.tail;
        FILE* g = stream_of(text);
        Spannungsdehnungslinie* law = Read_Spannungsdehnungslinie(g, s);
        std::fclose(g);
        EXPECT_EQ(law != nullptr, k.ok);
        if (!law) {
            // A failed read must leave the section as it was, with B35 as its single law.
            EXPECT_EQ(Get_Spannungsdehnungslinien_Anzahl(s), 1);
            continue;
        }
        EXPECT_EQ(law->superposed != nullptr, k.superposed);
        EXPECT_DOUBLE_EQ(law->weight, k.weight);
        EXPECT_EQ(law->type, 1u);
        // Given a section, the reader adds the law to it, here at index 1. Taking it out and
        // freeing it lets the next case start from B35 alone.
        Free_Spannungsdehnungslinie(Remove_Spannungsdehnungslinie(s, 1));
    }
    // The first case superposed B35 and so counted a reference on it; removing and freeing that
    // law must have given the reference back.
    EXPECT_EQ(Get_Spannungsdehnungslinie(s, 0)->hdr.references, 0);
}

TEST_F(SectIo, BadSectionFilesReadAsNull)
{
    // Each record starts with its letter, id and number, and each list with its count. References
    // go by number, not by id: the part's "0 4" is kind 0 with the law numbered 4, whose id is 7,
    // and "1 0.01" is a bar of area 0.01 at node 1.
    const std::string good =
        "Q 1 0\n2\nN 1 1\n0 0\nN 2 2\n1 0\n1\nE 1 3\n0 1 2 0\n1\nM 7 4\n32768 «B25»\n1\nG 1 5\n0 4\n1\n1 0.01\n";
    FILE* f = stream_of(good);
    Querschnitt* ok = Read_Querschnitt(f);
    std::fclose(f);
    ASSERT_NE(ok, nullptr);
    // Numbers 1 to 5 are taken by two nodes, an edge, a law and a part, so the highest is 5.
    EXPECT_EQ(ok->highest, 5);
    EXPECT_EQ(Get_Section_Part_Count(ok), 1);
    Free_Querschnitt(ok);

    // Changes the first occurrence in a fresh copy of the good text. The searched piece must occur
    // in it: otherwise find returns npos and replace throws.
    auto replaced = [&](const char* from, const char* to) {
        std::string t = good;
        t.replace(t.find(from), std::strlen(from), to);
        return t;
    };
    // Each text breaks one thing in a file that otherwise reads, so a null result can be put down
    // to that change. The last one drops the six characters " 0.01" and newline: the bar still
    // names its node but has no area.
    const std::string bad[] = {
        replaced("Q 1 0", "S 1 0"),                 // wrong section letter
        replaced("Q 1 0\n2", "Q 1 0\n-2"),          // bad count
        replaced("0 1 2 0", "0 1 9 0"),             // edge to a node not read
        replaced("G 1 5\n0 4", "G 1 5\n0 8"),       // part naming a law not read
        replaced("G 1 5\n0 4", "G 1 5\n7 4"),       // unknown part kind
        replaced("1 0.01", "3 0.01"),               // point at a node not read
        replaced("«B25»", "«B 25»"),                // unknown built-in material
        replaced("M 7 4", "N 7 4"),                 // wrong law letter
        good.substr(0, good.size() - 6),            // cut short
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        FILE* g = stream_of(text);
        EXPECT_EQ(Read_Querschnitt(g), nullptr);
        std::fclose(g);
    }
    // Edges and parts need the section to find what they refer to.
    FILE* g = stream_of("E 1 3\n0 1 2 0\n");
    // The record itself is well formed, so the null result comes from the section being absent.
    EXPECT_EQ(Read_Querschnittskante(g, nullptr), nullptr);
    std::fclose(g);
}

// The ids 10, 20, 5 and 8 are chosen to differ from the numbers 2 to 5, so that a mix-up of the
// two shows in the text.
TEST_F(SectIo, DumpsShowIdsAndTheFileShowsNumbers)
{
    Spannungsdehnungslinie* concrete = add_material(s, "C30/37");               // number 1
    Querschnittsknoten* a = New_Querschnittsknoten(10, 0.0, 0.0);
    Querschnittsknoten* b = New_Querschnittsknoten(20, 1.5, -0.25);
    Add_Querschnittsknoten(s, a);                                               // number 2
    Add_Querschnittsknoten(s, b);                                               // number 3
    Querschnittskante* e = New_Querschnittskante(5, a, b, 0.125);
    Add_Querschnittskante(s, e);                                                // number 4
    Querschnittsgruppe* bars = New_Querschnittspunktgruppe(8, concrete);
    Add_Section_Part(s, bars);                                                  // number 5
    Add_Punktgruppe_Punkt(bars, b, 0.002);

    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Querschnittskante(f, e), 1);
    // The ends appear as numbers 2 and 3 here, while the dump below names the same nodes by their
    // ids 10 and 20. The leading 1 is the edge type.
    EXPECT_EQ(contents(f), "E 5 4\n1 2 3 0.125\n");
    std::fclose(f);

    f = std::tmpfile();
    ASSERT_EQ(Dump_Querschnitt(f, s), 1);
    // The brackets hold the number and the reference count. Node 20 has R2, from the edge and the
    // bar, while node 10 has R1 from the edge alone; the law has R1 from the one part using it.
    EXPECT_EQ(contents(f),
              " Querschnitt 1 (0, R0)\n"
              " Groesste interne Elementnummer: 5\n"
              " *** 2 Querschnittsknoten ***\n"
              " Querschnittsknoten 10 (2, R1)\n"
              "     y = 0, z = 0\n"
              " Querschnittsknoten 20 (3, R2)\n"
              "     y = 1.5, z = -0.25\n"
              " *** 1 Querschnittskanten ***\n"
              " Querschnittskante 5 (4, R0)\n"
              "     type = 1, anf = 10, end = 20, stich = 0.125\n"
              " *** 1 Spannungsdehnungslinien ***\n"
              " Spannungsdehnungslinie 0 (1, R1)\n"
              "     typ = 1, fkt = 0 (extern)\n"
              "     name = C30/37\n"
              "     betaD = 30000 (Druckfestigkeit in kN/m2)\n"
              "     betaZ = 0 (Zugfestigkeit in kN/m2)\n"
              "     epsD = -2 (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n"
              "     epsZ = 0 (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n"
              "     epsu = -3.5 (Grenzdehnung in mm/m)\n"
              "     epsV = 0 (Vordehnung in mm/m)\n"
              "     exponent = 2 (Exponent bis zum Erreichen der Rechenfestigkeit)\n"
              "     steigung = 0 (Steigung ftd/fyk)\n"
              " *** 1 Querschnittsgruppen ***\n"
              " Querschnittsgruppe 8 (5, R0)\n"
              " Spannungsdehnungslinie 0 (1, R1)\n"
              " Querschnittspunktgruppe mit 1 Punkten:\n"
              " Flaeche 0.002 bei  Querschnittsknoten 20 (3, R2)\n");
    std::fclose(f);

    // The other part kinds.
    Querschnittsgruppe* area = New_Querschnittsflaeche(2, concrete);
    // These three parts are not added to the section, yet they count references on its elements.
    // The edge ends at R2, from the area and the line group, and node 10 at R2, from the edge and
    // the circle. All are built before the first dump, so the expected counts include them all.
    Add_Querschnittsflaeche_Kante(area, e);
    Querschnittsgruppe* circle = New_Querschnittskreis(3, concrete, a, 0.5);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(4, concrete);
    Add_Liniengruppe_Linie(lines, e, 0.01);
    const std::pair<Querschnittsgruppe*, const char*> parts[] = {
        {area, " Querschnittsflaeche mit 1 Kanten:\n Querschnittskante 5 (4, R2)\n"},
        {circle, " Querschnittskreis mit Radius 0.5 und  Querschnittsknoten 10 (2, R2)\n"},
        {lines, " Querschnittsliniengruppe mit 1 Linien:\n Dicke 0.01 bei  Querschnittskante 5 (4, R2)\n"},
    };
    for (const auto& [part, tail] : parts) {
        f = std::tmpfile();
        ASSERT_EQ(Dump_Querschnittsgruppe(f, part), 1);
        std::string text = contents(f);
        std::fclose(f);
        // Skips the part's own line and the law line by cutting after the newline that follows the
        // law's name; what remains is the text specific to the kind.
        EXPECT_EQ(text.substr(text.find("\n", text.find("Spannungsdehnungslinie")) + 1), tail);
    }
    // Outside the section nobody else frees them, and it must happen while the law, edge and nodes
    // they refer to still exist.
    for (Querschnittsgruppe* p : {area, circle, lines}) Free_Querschnittsgruppe(p);
}

// ---- reinforced-concrete builder ----

TEST_F(SectIo, BuilderWithoutOutlineAndBarsHasTheDefaultLaws)
{
    // With both counts 0 the arrays may be null, and so may the laws: the section then gets the
    // default ones.
    Querschnitt* q = New_Stahlbeton_Querschnitt(7, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->hdr.id, 7);
    ASSERT_EQ(Get_Spannungsdehnungslinien_Anzahl(q), 2);
    EXPECT_STREQ(Get_Spannungsdehnungslinie(q, 0)->name, "B25");
    EXPECT_STREQ(Get_Spannungsdehnungslinie(q, 1)->name, "BSt 500 SA");
    // Were this the entry of the material table itself, freeing the section would destroy it for
    // later users.
    EXPECT_NE(Get_Spannungsdehnungslinie(q, 0), Find_Material("B25"));   // the section's own copy
    EXPECT_DOUBLE_EQ(Get_Spannungsdehnungslinie(q, 0)->values[LV_BETA_D], 17500.0);
    EXPECT_EQ(Get_Section_Part_Count(q), 0);
    EXPECT_EQ(Get_Querschnittsknoten_Anzahl(q), 0);
    Free_Querschnitt(q);
}

TEST_F(SectIo, BuilderTriangleWithTwoBars)
{
    const double y[3] = {0.0, 1.0, 0.0}, z[3] = {0.0, 0.0, 1.0};
    const double by[2] = {0.1, 0.2}, bz[2] = {0.1, 0.3}, ba[2] = {0.001, 0.002};
    // Laws of another section, numbered there.
    Spannungsdehnungslinie* concrete = add_material(s, "C30/37");
    Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
    ASSERT_EQ(steel->hdr.number, 2);
    Querschnitt* q = New_Stahlbeton_Querschnitt(1, 3, y, z, 2, by, bz, ba, concrete, steel);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Get_Querschnittsknoten_Anzahl(q), 5);
    ASSERT_EQ(Get_Querschnittskanten_Anzahl(q), 3);
    // The ids of the bar nodes start again at 1, so an id does not identify a node within the
    // section; nodes 3 and 4 by index are the bars.
    const int nodeIds[5] = {1, 2, 3, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Get_Querschnittsknoten(q, i)->hdr.id, nodeIds[i]);
    for (int i = 0; i < 3; ++i) {
        const Querschnittskante* e = Get_Querschnittskante(q, i);
        EXPECT_EQ(e->hdr.id, i + 1);
        EXPECT_EQ(e->start, Get_Querschnittsknoten(q, i));
        EXPECT_EQ(e->end, Get_Querschnittsknoten(q, (i + 1) % 3));   // the last one closes the outline
        EXPECT_DOUBLE_EQ(e->stich, 0.0);
    }
    ASSERT_EQ(Get_Section_Part_Count(q), 3);
    const Querschnittsgruppe* area = Get_Section_Part(q, 0);
    EXPECT_EQ(area->hdr.id, 1);
    EXPECT_EQ(area->kind, QS_AREA);
    EXPECT_EQ(Get_Querschnittsflaeche_Anzahl(area), 3);
    EXPECT_EQ(area->law, Get_Spannungsdehnungslinie(q, 0));
    // Each bar becomes a point group of its own with one point, and the ids 2 and 3 continue after
    // the area's 1.
    for (int k = 0; k < 2; ++k) {
        const Querschnittsgruppe* bar = Get_Section_Part(q, k + 1);
        EXPECT_EQ(bar->hdr.id, k + 2);
        EXPECT_EQ(bar->kind, QS_POINTS);
        EXPECT_EQ(bar->law, Get_Spannungsdehnungslinie(q, 1));
        ASSERT_EQ(Get_Punktgruppe_Anzahl(bar), 1);
        EXPECT_EQ(Get_Punktgruppe_Punkt(bar, 0)->node, Get_Querschnittsknoten(q, 3 + k));
        EXPECT_DOUBLE_EQ(Get_Punktgruppe_Punkt(bar, 0)->area, ba[k]);
    }
    // The copies are numbered in the new section and counted by its parts.
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 0)->hdr.number, 1);
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 1)->hdr.number, 2);
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 0)->hdr.references, 1);
    // One reference for each bar part, while the concrete copy has one from the area.
    EXPECT_EQ(Get_Spannungsdehnungslinie(q, 1)->hdr.references, 2);
    // The caller's law stays uncounted, so the new section does not hold on to it.
    EXPECT_EQ(concrete->hdr.references, 0);
    // Written and read back, the steel parts keep the steel law.
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Querschnitt(f, q), 1);
    std::rewind(f);
    Querschnitt* back = Read_Querschnitt(f);
    std::fclose(f);
    ASSERT_NE(back, nullptr);
    // Part 2 is the second bar; the reader finds its law by number, so this fails if the copies
    // were written under wrong numbers.
    EXPECT_STREQ(Get_Section_Part(back, 2)->law->name, "BSt 500 S");
    Free_Querschnitt(back);
    Free_Querschnitt(q);
}

// A concrete law with a superposed law: the section gets its own copy of
// both, so it outlives the caller's section.
TEST_F(SectIo, BuilderCopiesASuperposedLawToo)
{
    Spannungsdehnungslinie* base = add_material(s, "B35");
    Spannungsdehnungslinie* concrete = add_material(s, "C30/37");
    Set_Spannungsdehnungslinie_Zusatz(concrete, base, 0.5);
    const double y[3] = {0.0, 1.0, 0.0}, z[3] = {0.0, 0.0, 1.0};
    Querschnitt* q = New_Stahlbeton_Querschnitt(1, 3, y, z, 0, nullptr, nullptr, nullptr, concrete, nullptr);
    // Freed before the new section is examined, so a pointer still leading to the caller's laws
    // would be dangling in the checks below. Clearing s keeps the freed section from being used
    // again.
    Free_Querschnitt(s);
    s = nullptr;
    ASSERT_NE(q, nullptr);
    // Three laws: the copy of B35, the copy of C30/37, and a steel law although none was given and
    // there are no bars.
    ASSERT_EQ(Get_Spannungsdehnungslinien_Anzahl(q), 3);
    const Spannungsdehnungslinie* copy = Get_Section_Part(q, 0)->law;
    EXPECT_STREQ(copy->name, "C30/37");
    // The superposed law comes first, the order that reading the section back from a file relies
    // on.
    ASSERT_EQ(copy->superposed, Get_Spannungsdehnungslinie(q, 0));
    EXPECT_STREQ(copy->superposed->name, "B35");
    EXPECT_DOUBLE_EQ(copy->weight, 0.5);
    // The stored number has to follow the copy's number in the new section, since numbers given in
    // the caller's section mean nothing here.
    EXPECT_EQ(copy->superposed_number, copy->superposed->hdr.number);
    Free_Querschnitt(q);
}

// Each call lacks one thing that its counts require. A null law is accepted while nothing uses it,
// but refused with an outline for the concrete or with bars for the steel.
TEST_F(SectIo, BuilderRefusesMissingArrays)
{
    const double y[3] = {0.0, 1.0, 0.0}, z[3] = {0.0, 0.0, 1.0};
    const double* none = nullptr;
    const Spannungsdehnungslinie* steel = Find_Material("BSt 500 S");
    // One bar without its z array; the missing concrete law is no reason to refuse, as the outline
    // count is 0.
    EXPECT_EQ(New_Stahlbeton_Querschnitt(1, 0, y, z, 1, y, none, z, nullptr, steel), nullptr);
    EXPECT_EQ(New_Stahlbeton_Querschnitt(1, 0, y, z, 1, y, z, z, nullptr, nullptr), nullptr);
    EXPECT_EQ(New_Stahlbeton_Querschnitt(1, 3, y, z, 0, none, none, none, nullptr, steel), nullptr);
    EXPECT_EQ(New_Stahlbeton_Querschnitt(1, 3, none, z, 0, none, none, none, Find_Material("B25"), steel), nullptr);
}

}  // namespace
