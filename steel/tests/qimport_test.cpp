// Section import: the exchange file as written byte for byte, the readers of
// its head and blocks, the list operations, the import store (round trip,
// distrusted lengths, a failed save that keeps the old store), the numbered
// stores and the start of a fake cross-section program.
#include "steel/qimport.h"
#include "steel/dwqb.h"

#include "base/projfile.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string blanks(int n) { return std::string(size_t(n), ' '); }

// A prepared exchange text of the cross-section program.
std::string exchange_text(int kind, const std::string& name24, const std::string& blocks = "")
{
    return "\nOBJECT\n" + std::to_string(kind) + " 1000 1001\n\xAE" + name24 + "\xAF\n" + blocks;
}

class QImport : public ::testing::Test {
protected:
    std::string dir;   // project folder, with its separator
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        char tmpl[] = "/tmp/qimportXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        chmod(tmpl, 0755);
        dir = std::string(tmpl) + "/";
        ASSERT_NE(Set_Project_Prefix((dir + "AB01").c_str()), nullptr);
        Set_Exchange_File_Name("XPRT.TMP");
        Set_Import_Store_Extension(".TMQ");
        Set_Import_Caller_Id("7W-TZAL");
    }
    void TearDown() override
    {
        while (Get_Imported_Section(1))
            Delete_Imported_Section(Get_Imported_Section(1));
        Set_Project_Prefix("");
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        plat_test_reset();
    }
};

const SectionExportNode kNodes[2] = {{1, 0.0, -10.0}, {2, 0.0, 10.0}};
const SectionExportLine kLine = {7, 1, 2, 0, {1.0, 2.0, 0.5, 10.0, 20.0, 1.0, 2.0, 3.0, 4.0}};

TEST_F(QImport, ExchangeFileAsWritten)
{
    SectionExportExtras extras{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    SectionExportData d{"X", 0, 2, 1, kNodes, &kLine, &extras};
    ImportedSection* s = Export_Section_To_Exchange_File(&d);
    ASSERT_NE(s, nullptr);
    const std::string file = slurp(dir + "AB01XPRT.TMP");
    const std::string head = "\nOBJECT\n1 1000 1001\n\xAEX" + blanks(23) + "\xAF\n\nNODES ";
    EXPECT_EQ(file.compare(0, head.size(), head), 0) << file;
    const std::string rest = "NODES 2\n1 0 -10\n2 0 10\n\nLINES 1\n7 1 2 1.5\n\nNEWLINES\n"
                             "7 1 2 0 0 1 2 0.5 0 1 2 3 4 1 10 20 0\n -1\n10 1 2 3 4 5 6 7 8 9 10\n";   // at most ten values
    EXPECT_EQ(file.substr(head.size() - 6), rest);
    // The record holds the whole file.
    EXPECT_EQ(s->kind, 1);
    EXPECT_STREQ(s->name, ("X" + blanks(23)).c_str());
    EXPECT_EQ(s->text_length, int(file.size()) + 1);
    EXPECT_EQ(std::string(s->text), file);
    EXPECT_EQ(Get_Imported_Section_Index(s), 1);
    // The readers take the blocks back.
    std::vector<ExchangeNewLine> lines;
    ASSERT_EQ(Read_Exchange_Newlines(s->text, lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].r_sl, 1.0);
    EXPECT_EQ(lines[0].r_er, 4.0);
    EXPECT_EQ(lines[0].angle_end, 20.0);
    std::vector<ExchangeLine> plain;
    ASSERT_EQ(Read_Exchange_Lines(s->text, plain), 1);
    EXPECT_EQ(plain[0].t, 1.5);

    // A negative identifier gives the same OBJECT numbers; the simple writer
    // has no NEWLINES block.
    struct Simple {
        static int node(int i, int32_t* n, double* y, double* z, void*)
        {
            *n = kNodes[i].number;
            *y = kNodes[i].y;
            *z = kNodes[i].z;
            return 1;
        }
        static int line(int, int32_t* n, int32_t* a, int32_t* b, double* t, void*)
        {
            *n = 7;
            *a = 1;
            *b = 2;
            *t = 0.8;
            return 1;
        }
        static int refuse(int, int32_t*, int32_t*, int32_t*, double*, void*) { return 0; }
    };
    SectionExportSimpleCallbacks cb{"Y", -5, 2, 1, Simple::node, Simple::line, nullptr};
    ASSERT_NE(Write_Exchange_File_Simple(&cb), nullptr);
    const std::string simple = slurp(dir + "AB01XPRT.TMP");
    EXPECT_EQ(simple, "\nOBJECT\n1 1000 1001\n\xAEY" + blanks(23) + "\xAF\n\nNODES 2\n1 0 -10\n2 0 10\n\nLINES 1\n7 1 2 0.8\n");
    cb.line = Simple::refuse;
    EXPECT_EQ(Write_Exchange_File_Simple(&cb), nullptr);
    cb.n_nodes = 0;
    EXPECT_EQ(Write_Exchange_File_Simple(&cb), nullptr);
    EXPECT_EQ(Count_Imported_Sections(), 2);
}

TEST_F(QImport, ReadersOfTheHeadAndBlocks)
{
    int32_t kind = 0;
    char name[25];
    EXPECT_EQ(Read_Exchange_Head(exchange_text(2, "Q" + blanks(23)).c_str(), &kind, name), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Read_Exchange_Head(exchange_text(2, blanks(23)).c_str(), &kind, name), 0);
    EXPECT_EQ(Read_Exchange_Head(exchange_text(2, blanks(25)).c_str(), &kind, name), 0);
    EXPECT_EQ(Read_Exchange_Head("\nOBJECT\n1 2\n\xAE", &kind, name), 0);
    // A file with a 25-character name: the record is emptied.
    spit(dir + "AB01XPRT.TMP", exchange_text(1, blanks(25)));
    ImportedSection* s = New_Imported_Section();
    Read_Exchange_File(s);
    EXPECT_EQ(s->kind, 0);
    EXPECT_EQ(s->text, nullptr);
    EXPECT_EQ(s->text_length, 0);
    EXPECT_STREQ(s->name, "");

    // VALUES: a key found in the block, one only later outside it, one absent,
    // one without a number.
    const std::string values = exchange_text(2, blanks(24),
                                             "VALUES\n.A__ 12.5\n.I11   300\n.IT_ x\n\nNODES 0\n.EY_ -1.25\n");
    double v = 0;
    EXPECT_EQ(Get_Exchange_Value(values.c_str(), ".A__", &v), 1);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(Get_Exchange_Value(values.c_str(), ".I11", &v), 1);
    EXPECT_EQ(v, 300.0);
    EXPECT_EQ(Get_Exchange_Value(values.c_str(), ".EY_", &v), 1);
    EXPECT_EQ(v, -1.25);
    EXPECT_EQ(Get_Exchange_Value(values.c_str(), ".IT_", &v), 0);
    EXPECT_EQ(Get_Exchange_Value(values.c_str(), ".CM_", &v), 0);
    EXPECT_STREQ(kExchangeValueKeys[21], ".rom");

    // POLYS: 0 is one polygon, -1 none, 250 reads 100.
    auto polys = [](int p, int present) {
        std::string t = exchange_text(2, blanks(24), "POLYS " + std::to_string(p) + "\n");
        for (int i = 0; i < present; ++i)
            t += "2\n1 0 0 0\n2 1 0 0.5\n";
        return t;
    };
    std::vector<ExchangePolygon> out;
    ASSERT_EQ(Read_Exchange_Polys(polys(0, 1).c_str(), out), 1);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points[1].arc, 0.5);
    ASSERT_EQ(Read_Exchange_Polys(polys(-1, 0).c_str(), out), 1);
    EXPECT_EQ(out.size(), 0u);
    ASSERT_EQ(Read_Exchange_Polys(polys(250, 120).c_str(), out), 1);
    EXPECT_EQ(out.size(), 100u);
    EXPECT_EQ(Read_Exchange_Polys(polys(3, 2).c_str(), out), 0);   // a counted polygon is missing
    EXPECT_EQ(out.size(), 0u);
    // NEWPOLYS: only the terminator gives none; flags give the orientation.
    ASSERT_EQ(Read_Exchange_Newpolys(exchange_text(2, blanks(24), "NEWPOLYS\n-1\n").c_str(), out), 1);
    EXPECT_EQ(out.size(), 0u);
    ASSERT_EQ(Read_Exchange_Newpolys(
                  exchange_text(2, blanks(24), "NEWPOLYS\n1 1\n1 0 0 0\n0 2\n1 0 0 0\n2 1 1 0\n-1\n").c_str(), out),
              1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].orientation, 1);
    EXPECT_EQ(out[1].orientation, -1);
    EXPECT_EQ(out[1].points.size(), 2u);
    // PICTURE: sketch lines of a thin-walled section, polygons of kind 2.
    std::vector<ExchangeSketchLine> sketch;
    ASSERT_EQ(Read_Exchange_Picture(exchange_text(1, blanks(24), "PICTURE 1\n0 0 1 0 0.1\n").c_str(), 1, sketch, out), 1);
    ASSERT_EQ(sketch.size(), 1u);
    EXPECT_EQ(sketch[0].t, 0.1);
    ASSERT_EQ(Read_Exchange_Picture(exchange_text(2, blanks(24), "PICTURE 1\n1\n0 0\n2\n1 1\n2 2\n").c_str(), 2, sketch,
                                    out),
              1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].points[1].z, 2.0);
    EXPECT_EQ(Read_Exchange_Picture(exchange_text(3, blanks(24), "PICTURE 1\n1\n0 0\n").c_str(), 3, sketch, out), 0);
    // LINES whose node is not among the nodes.
    std::vector<ExchangeLine> lines;
    EXPECT_EQ(Read_Exchange_Lines(exchange_text(1, blanks(24), "NODES 1\n1 0 0\nLINES 1\n1 1 2 0.5\n").c_str(), lines), 0);
    std::vector<ExchangeNode> nodes;
    EXPECT_EQ(Read_Exchange_Nodes(exchange_text(1, blanks(24), "NODES 1000000000\n1 0 0\n").c_str(), nodes), 0);
}

// Every number of a block is a field of its own and a number as a whole, a
// line holds exactly its fields, a counted block ends after its count and a
// node or line number stands once: a damaged one refuses the whole block
// with a message naming the section, the block, the line of the text (line
// 5 is the first line behind the head) and the field.
TEST_F(QImport, DamagedFieldsRefuseTheBlock)
{
    const std::string name = "Q" + blanks(23);
    struct Case {
        const char* blocks;
        int (*read)(const char* text);
        const char* message;
    };
    static auto nodes = [](const char* t) {
        std::vector<ExchangeNode> out;
        const int r = Read_Exchange_Nodes(t, out);
        return r + (out.empty() ? 0 : 10);
    };
    static auto lines = [](const char* t) {
        std::vector<ExchangeLine> out;
        const int r = Read_Exchange_Lines(t, out);
        return r + (out.empty() ? 0 : 10);
    };
    static auto newlines = [](const char* t) {
        std::vector<ExchangeNewLine> out;
        const int r = Read_Exchange_Newlines(t, out);
        return r + (out.empty() ? 0 : 10);
    };
    static auto polys = [](const char* t) {
        std::vector<ExchangePolygon> out;
        const int r = Read_Exchange_Polys(t, out);
        return r + (out.empty() ? 0 : 10);
    };
    static auto newpolys = [](const char* t) {
        std::vector<ExchangePolygon> out;
        const int r = Read_Exchange_Newpolys(t, out);
        return r + (out.empty() ? 0 : 10);
    };
    static auto picture = [](const char* t) {
        std::vector<ExchangeSketchLine> l;
        std::vector<ExchangePolygon> p;
        const int r = Read_Exchange_Picture(t, 1, l, p);
        return r + (l.empty() ? 0 : 10);
    };
    static auto picture2 = [](const char* t) {
        std::vector<ExchangeSketchLine> l;
        std::vector<ExchangePolygon> p;
        const int r = Read_Exchange_Picture(t, 2, l, p);
        return r + (p.empty() ? 0 : 10);
    };
    static auto value = [](const char* t) {
        double v = 7.0;
        const int r = Get_Exchange_Value(t, ".A__", &v);
        return r + (v == 7.0 ? 0 : 10);
    };
    static auto head = [](const char* t) {
        int32_t kind = 7;
        char n[25];
        const int r = Read_Exchange_Head(t, &kind, n);
        return r + (kind == 7 ? 0 : 10);
    };
    const Case cases[] = {
        {"NODES 2\n1 0 0\n2 nan 0\n", nodes, "Block NODES, Zeile 7: \"nan\" ist keine endliche Zahl."},
        {"NODES 1\n1 inf 0\n", nodes, "Block NODES, Zeile 6: \"inf\" ist keine endliche Zahl."},
        {"NODES 1\n1 1e999 0\n", nodes, "Block NODES, Zeile 6: \"1e999\" ist keine endliche Zahl."},
        {"NODES 1\n1 1.5x 0\n", nodes, "Block NODES, Zeile 6: \"1.5x\" ist keine Zahl."},
        {"NODES 1\n1 0 0 4\n", nodes, "Block NODES, Zeile 6: \"4\" steht hinter den Werten der Zeile."},
        {"NODES 1\n99999999999 0 0\n", nodes, "Block NODES, Zeile 6: \"99999999999\" ist keine ganze Zahl."},
        {"NODES 99999999999\n1 0 0\n", nodes, "Block NODES, Zeile 5: \"99999999999\" ist keine ganze Zahl."},
        {"NODES 1\n1 0\n", nodes, "Block NODES, Zeile 6: die Zeile hat zu wenige Werte."},
        {"NODES 2\n1 0 0\n", nodes, "Block NODES, Zeile 7: der Text endet vor der letzten Zeile des Blocks."},
        {"NODES 2\n1 0 0\n2 1 0\nLINES 1\n1 1 2 0.5 9\n", lines, "Block LINES, Zeile 9: \"9\" steht"},
        {"NODES 2\n1 0 0\n2 1 0\nLINES 1\n1 1 0x2 0.5\n", lines, "Block LINES, Zeile 9: \"0x2\" ist keine ganze Zahl."},
        // A line's node that is not among the nodes, at its start or its end.
        {"NODES 2\n1 0 0\n2 1 0\nLINES 2\n1 1 2 0.5\n2 4 2 0.5\n", lines,
         "Block LINES, Zeile 10: Knoten \"4\" fehlt im Block NODES."},
        {"NODES 2\n1 0 0\n2 1 0\nLINES 1\n1 1 3 0.5\n", lines, "Block LINES, Zeile 9: Knoten \"3\" fehlt im Block NODES."},
        {"NEWLINES\n1 1 2 0 0 0.5 0.5 nan 0 0 0 0 0 1 0 0 0\n -1\n", newlines,
         "Block NEWLINES, Zeile 6: \"nan\" ist keine endliche Zahl."},
        {"NEWLINES\n1 1 2 0 0 0.5 0.5 0 0 0 0 0 0 1 0 0 0 5\n -1\n", newlines, "Block NEWLINES, Zeile 6: \"5\" steht"},
        {"POLYS 0\n1\n1 0 inf 0\n", polys, "Block POLYS, Zeile 7: \"inf\" ist keine endliche Zahl."},
        // A polygon's count of points below 0.
        {"POLYS 1\n1\n1 0 0 0\n-1\n", polys, "Block POLYS, Zeile 8: Anzahl der Punkte \"-1\" ist negativ."},
        {"NEWPOLYS\n1 -2\n-1\n", newpolys, "Block NEWPOLYS, Zeile 6: Anzahl der Punkte \"-2\" ist negativ."},
        {"PICTURE 0\n-1\n", picture2, "Block PICTURE, Zeile 6: Anzahl der Punkte \"-1\" ist negativ."},
        {"NEWPOLYS\n1 1\n1 0 0 1e999\n-1\n", newpolys, "Block NEWPOLYS, Zeile 7: \"1e999\" ist keine endliche Zahl."},
        {"NEWPOLYS\n1 1 3\n1 0 0 0\n-1\n", newpolys, "Block NEWPOLYS, Zeile 6: \"3\" steht"},
        {"PICTURE 1\n0 0 1 0 0.1 0\n", picture, "Block PICTURE, Zeile 6: \"0\" steht"},
        {"PICTURE 1\n0 0 1.5x 0 0.1\n", picture, "Block PICTURE, Zeile 6: \"1.5x\" ist keine Zahl."},
        {"VALUES\n.A__ 1e999\n", value, "Block VALUES, Zeile 6: \"1e999\" ist keine endliche Zahl."},
        {"VALUES\n.A__ 12.5 3\n", value, "Block VALUES, Zeile 6: \"3\" steht"},
        // A line behind the counted ones that begins with a number: an entry
        // the count leaves out.
        {"NODES 2\n1 0 0\n2 1 0\n3 2 0\n\nLINES 0\n", nodes,
         "Block NODES, Zeile 8: \"3 2 0\" steht hinter dem Ende des Blocks (2 Zeilen)."},
        {"NODES 2\n1 0 0\n2 1 0\nLINES 1\n1 1 2 0.5\n-2 2 1 0.5\n", lines,
         "Block LINES, Zeile 10: \"-2 2 1 0.5\" steht hinter dem Ende des Blocks (1 Zeile)."},
        {"NODES 0\n 1 0 0\n", nodes, "Block NODES, Zeile 6: \" 1 0 0\" steht hinter dem Ende des Blocks (0 Zeilen)."},
        {"POLYS 0\n1\n1 0 0 0\n1\n2 0 0 0\n", polys,
         "Block POLYS, Zeile 8: \"1\" steht hinter dem Ende des Blocks (1 Polygon)."},
        {"POLYS -1\n1\n1 0 0 0\n", polys, "Block POLYS, Zeile 6: \"1\" steht hinter dem Ende des Blocks (0 Polygone)."},
        {"PICTURE 1\n0 0 1 0 0.1\n.5 1 2 2 0.1\n", picture,
         "Block PICTURE, Zeile 7: \".5 1 2 2 0.1\" steht hinter dem Ende des Blocks (1 Zeile)."},
        {"PICTURE 0\n1\n0 0\n2\n0 0\n1 1\n", picture2,
         "Block PICTURE, Zeile 8: \"2\" steht hinter dem Ende des Blocks (1 Polygon)."},
        // A node or line number given twice.
        {"NODES 3\n1 0 0\n2 1 0\n1 5 5\n", nodes, "Block NODES, Zeile 8: Knoten \"1\" steht schon in Zeile 6."},
        {"NODES 2\n1 0 0\n2 1 0\nLINES 2\n4 1 2 0.5\n4 2 1 0.5\n", lines,
         "Block LINES, Zeile 10: Linie \"4\" steht schon in Zeile 9."},
        {"NEWLINES\n1 1 2 0 0 0.5 0.5 0 0 0 0 0 0 1 0 0 0\n1 2 1 0 0 0.5 0.5 0 0 0 0 0 0 1 0 0 0\n -1\n", newlines,
         "Block NEWLINES, Zeile 7: Linie \"1\" steht schon in Zeile 6."},
    };
    for (const Case& k : cases) {
        const std::string text = exchange_text(1, name, k.blocks);
        plat_journal_clear();
        Clear_Exchange_Read_Error();
        EXPECT_EQ(k.read(text.c_str()), 0) << k.blocks;
        const std::string expected = std::string("Lesefehler: Querschnitt \xAEQ\xAF, ") + k.message;
        EXPECT_NE(std::string(Last_Exchange_Read_Error()).find(expected), std::string::npos)
            << k.blocks << " -> " << Last_Exchange_Read_Error();
        EXPECT_EQ(plat_journal_find("PRINT", expected.c_str()), 1) << k.blocks;
    }
    // The head: identifiers that do not fit 32 bits, a kind in hexadecimal.
    for (const char* numbers : {"1 99999999999 1001", "0x1 1000 1001", "1 1000 1001 5"}) {
        const std::string text = "\nOBJECT\n" + std::string(numbers) + "\n\xAE" + name + "\xAF\n";
        Clear_Exchange_Read_Error();
        EXPECT_EQ(head(text.c_str()), 0) << numbers;
        EXPECT_NE(std::string(Last_Exchange_Read_Error()).find("Block OBJECT, Zeile 3"), std::string::npos)
            << Last_Exchange_Read_Error();
    }
    // The sound forms still read: the unread 17th field of NEWLINES, the
    // terminator with blanks, CR LF line ends.
    std::vector<ExchangeNewLine> nl;
    ASSERT_EQ(Read_Exchange_Newlines(
                  exchange_text(1, name, "NEWLINES\n1 1 2 0 0 0.5 0.5 0 0 0 0 0 0 1 0 0 0\r\n -1\r\n").c_str(), nl),
              1);
    ASSERT_EQ(nl.size(), 1u);
    EXPECT_EQ(nl[0].t_end, 0.5);
    std::vector<ExchangeNode> nodes_out;
    ASSERT_EQ(Read_Exchange_Nodes(exchange_text(1, name, "NODES 1\r\n 7  -1.25e1\t3 \r\n").c_str(), nodes_out), 1);
    EXPECT_EQ(nodes_out[0].number, 7);
    EXPECT_EQ(nodes_out[0].y, -12.5);
    // A counted block ends at the end of the text, an empty line (also one of
    // blanks and a CR), a keyword or a VALUES key.
    for (const char* tail : {"", "\n1 0 0\n", " \r\n2 0 0\n", "LINES 0\n", ".EY_ 3\n"}) {
        const std::string t = exchange_text(1, name, std::string("NODES 2\n1 0 0\n2 1 0\n") + tail);
        EXPECT_EQ(Read_Exchange_Nodes(t.c_str(), nodes_out), 1) << tail;
        EXPECT_EQ(nodes_out.size(), 2u) << tail;
    }
    // A file whose node is damaged is not taken as the section's model: the
    // record keeps the text, and every reader of it refuses.
    spit(dir + "AB01XPRT.TMP", exchange_text(1, name, "NODES 1\n1 nan 0\nLINES 0\n"));
    ImportedSection* s = New_Imported_Section();
    Read_Exchange_File(s);
    ASSERT_NE(s->text, nullptr);
    std::vector<ExchangeLine> lines_out;
    EXPECT_EQ(Read_Exchange_Lines(s->text, lines_out), 0);
}

TEST_F(QImport, ListRenameAndMerge)
{
    const std::string text = exchange_text(1, "Old" + blanks(21), "NODES 0\n");
    spit(dir + "AB01XPRT.TMP", text);
    ImportedSection* a = New_Imported_Section();
    Read_Exchange_File(a);
    ASSERT_EQ(a->kind, 1);
    ImportedSection* b = Add_Imported_Section_Copy(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Compare_Imported_Section(a, b), 0);
    Add_Imported_Section_Uses(a, 2);
    Add_Imported_Section_Uses(b, 3);
    EXPECT_EQ(Merge_Imported_Section_Duplicate(b), a);
    EXPECT_EQ(Count_Imported_Sections(), 1);
    EXPECT_EQ(a->uses, 5);

    ASSERT_EQ(Rename_Imported_Section(a, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"), 1);
    EXPECT_STREQ(a->name, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_NE(std::strstr(a->text, "\xAE" "ABCDEFGHIJKLMNOPQRSTUVWX\xAF"), nullptr);
    ASSERT_EQ(Rename_Imported_Section(a, "AB"), 1);
    EXPECT_STREQ(a->name, ("AB" + blanks(22)).c_str());
    EXPECT_EQ(std::string(a->text), exchange_text(1, "AB" + blanks(22), "NODES 0\n"));
    EXPECT_EQ(a->text_length, int(text.size()) + 1);
    // A record without text keeps the new name and answers 0.
    ImportedSection* c = New_Imported_Section();
    EXPECT_EQ(Rename_Imported_Section(c, "C"), 0);
    EXPECT_STREQ(c->name, ("C" + blanks(23)).c_str());
    EXPECT_EQ(Get_Imported_Section(2), c);
    EXPECT_EQ(Get_Imported_Section(3), nullptr);
    EXPECT_EQ(Get_Imported_Section(0), nullptr);
    Mark_Imported_Section(c);
    EXPECT_EQ(c->output_mark, 1u);
    Clear_Imported_Section_Marks();
    EXPECT_EQ(c->output_mark, 0u);
    Drop_Unreferenced_Imported_Sections();   // c has no use
    EXPECT_EQ(Count_Imported_Sections(), 1);
    EXPECT_EQ(Get_Imported_Section_Index(c), 0);
    EXPECT_EQ(Get_Imported_Section_Type(nullptr), 0);

    // Settings: no path reaches outside the project folder.
    EXPECT_EQ(Set_Exchange_File_Name("../XPRT.TMP"), nullptr);
    EXPECT_EQ(Set_Import_Store_Extension("/x"), nullptr);
    EXPECT_EQ(Set_Import_Caller_Id(nullptr), nullptr);
    EXPECT_EQ(std::string(Get_Exchange_File_Path()), dir + "AB01XPRT.TMP");
    EXPECT_EQ(std::strlen(Set_Import_Caller_Id(std::string(150, 'c').c_str())), 100u);
}

TEST_F(QImport, StoreRoundTripAndDistrustedLengths)
{
    const std::string store = dir + "AB01.TMQ";
    spit(store, "old");
    EXPECT_EQ(Save_Imported_Sections(-1), 1);   // empty list: the store goes
    EXPECT_FALSE(fs::exists(store));
    EXPECT_EQ(Load_Imported_Sections(-1), 0);
    EXPECT_EQ(Count_Imported_Sections(), 0);

    spit(dir + "AB01XPRT.TMP", exchange_text(1, "First" + blanks(19), "NODES 0\n"));
    Read_Exchange_File(New_Imported_Section());
    spit(dir + "AB01XPRT.TMP", exchange_text(4, "Second" + blanks(18), "POLYS 0\n1\n1 0 0 0\n"));
    Read_Exchange_File(New_Imported_Section());
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    const std::string saved = slurp(store);
    EXPECT_EQ(saved.compare(0, 31, "TAMPL-QUER-ConversionFile V.1\n\n"), 0);
    const std::string t1 = Get_Imported_Section(1)->text, t2 = Get_Imported_Section(2)->text;
    EXPECT_EQ(saved, "TAMPL-QUER-ConversionFile V.1\n\n@SYNC1@\n1 " + std::to_string(t1.size() + 1) + " \xAE" "First" +
                         blanks(19) + "\xAF" + t1 + "\n\n@SYNC2@\n4 " + std::to_string(t2.size() + 1) + " \xAE" +
                         "Second" + blanks(18) + "\xAF" + t2 + "\n");
    ASSERT_EQ(Load_Imported_Sections(-1), 2);
    EXPECT_EQ(Get_Imported_Section(1)->kind, 1);
    EXPECT_EQ(std::string(Get_Imported_Section(2)->text), t2);
    EXPECT_EQ(Get_Imported_Section(2)->uses, 0);
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    EXPECT_EQ(slurp(store), saved);   // byte-equal

    // A text length of -1 or 10^9 in the second record: the first loads, then it stops.
    for (const char* bad : {"-1", "1000000000"}) {
        std::string broken = saved;
        const size_t at = broken.find("@SYNC2@\n4 ") + 10;
        broken.replace(at, std::to_string(t2.size() + 1).size(), bad);
        spit(store, broken);
        EXPECT_EQ(Load_Imported_Sections(-1), 1) << bad;
        EXPECT_EQ(Count_Imported_Sections(), 1);
    }
    spit(store, "TAMPL-QUER-ConversionFile V.2\n" + saved.substr(30));
    EXPECT_EQ(Load_Imported_Sections(-1), 0);
}

// A damaged head of a stored section ends the load with a message naming the
// store, the section's key, the head's line and the text found; the sections
// before it stay loaded.
TEST_F(QImport, DamagedStoreHeadsAreNamed)
{
    const std::string store = dir + "AB01.TMQ";
    spit(dir + "AB01XPRT.TMP", exchange_text(1, "First" + blanks(19), "NODES 0\n"));
    Read_Exchange_File(New_Imported_Section());
    spit(dir + "AB01XPRT.TMP", exchange_text(4, "Second" + blanks(18), "POLYS 0\n1\n1 0 0 0\n"));
    Read_Exchange_File(New_Imported_Section());
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    const std::string saved = slurp(store);
    plat_journal_clear();
    ASSERT_EQ(Load_Imported_Sections(-1), 2);
    EXPECT_EQ(plat_journal_find("PRINT", ""), 0);

    // The second head as saved: kind, length, name; and its line.
    const size_t at = saved.find("@SYNC2@\n") + 8;
    const size_t name_end = saved.find('\xAF', at) + 1;
    const std::string length = saved.substr(at + 2, saved.find(' ', at + 2) - at - 2);
    const std::string name = "\xAE" "Second" + blanks(18) + "\xAF";
    ASSERT_EQ(saved.substr(at, name_end - at), "4 " + length + " " + name);
    const int line = int(std::count(saved.begin(), saved.begin() + long(at), '\n')) + 1;
    struct Case {
        std::string head;
        std::string why;
    };
    const Case cases[] = {
        {"0x4 " + length + " " + name, "\"0x4\" ist keine ganze Zahl."},
        {"4 " + length + "x " + name, "\"" + length + "x\" ist keine ganze Zahl."},
        {"4 -1 " + name, "L\x84nge \"-1\" ist negativ."},
        {"4 1000000000 " + name, "L\x84nge \"1000000000\" reicht \x81" "ber das Dateiende hinaus."},
        {"4 " + length + " 9 " + name, "\"9\" steht hinter den Werten der Zeile."},
        {"4 " + name, "die Zeile hat zu wenige Werte."},
        {"4 " + length + " \xAE" "Second\xAF", "\"\xAE" "Second\xAF\" ist kein Name von 24 Zeichen in \xAE\xAF."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        spit(store, saved.substr(0, at) + k.head + saved.substr(name_end));
        plat_journal_clear();
        EXPECT_EQ(Load_Imported_Sections(-1), 1);
        EXPECT_EQ(Count_Imported_Sections(), 1);
        EXPECT_EQ(plat_journal_find("PRINT", ""), 1);
        const std::string expected = "Lesefehler: Datei " + store + ", Abschnitt @SYNC2@, Zeile " + std::to_string(line) +
                                     ": " + k.why + " Die Querschnitte ab hier werden nicht geladen.";
        EXPECT_EQ(plat_journal_find("PRINT", expected.c_str()), 1) << expected;
    }
    // A head without a name at the end of the store.
    spit(store, saved.substr(0, at) + "4 12 Second\n");
    plat_journal_clear();
    EXPECT_EQ(Load_Imported_Sections(-1), 1);
    EXPECT_EQ(plat_journal_find("PRINT", ("Lesefehler: Datei " + store + ", Abschnitt @SYNC2@, Zeile " +
                                          std::to_string(line) + ": \"4 12 Second\" hat keinen Namen in \xAE\xAF.")
                                             .c_str()),
              1);
    // The store ends behind the key: the end stands in the key's line.
    spit(store, saved.substr(0, at - 1));
    plat_journal_clear();
    EXPECT_EQ(Load_Imported_Sections(-1), 1);
    EXPECT_EQ(plat_journal_find("PRINT", ("Lesefehler: Datei " + store + ", Abschnitt @SYNC2@, Zeile " +
                                          std::to_string(line - 1) + ": Dateiende statt der Kopfzeile.")
                                             .c_str()),
              1);
}

TEST_F(QImport, FailedSaveKeepsTheOldStore)
{
    spit(dir + "AB01XPRT.TMP", exchange_text(1, "First" + blanks(19), "NODES 0\n"));
    Read_Exchange_File(New_Imported_Section());
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    const std::string before = slurp(dir + "AB01.TMQ");
    Rename_Imported_Section(Get_Imported_Section(1), "Changed");
    // A folder the process cannot write to (as an unprivileged user when the
    // test runs as root, who may write anywhere).
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        plat_journal_clear();
        const int r = Save_Imported_Sections(-1);
        const bool box = plat_journal_find("MSGBOX", "Dateier\xF6" "ffnungsfehler:|Die aus 7W-BVOK importierten|"
                                                     "Querschnitte k\xF6nnen nicht|gesichert werden!") == 1;
        _exit(r == 0 && box ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(dir.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(dir + "AB01.TMQ"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);   // no work file left
}

TEST_F(QImport, NumberedStores)
{
    spit(dir + "AB01XPRT.TMP", exchange_text(1, "First" + blanks(19), "NODES 0\n"));
    Read_Exchange_File(New_Imported_Section());
    ASSERT_EQ(Save_Imported_Sections(3), 1);
    EXPECT_TRUE(fs::exists(dir + "AB013.TMQ"));
    EXPECT_NE(Commit_Numbered_Import_Store(4), 0);   // absent
    spit(dir + "AB01.TMQ", "old");
    EXPECT_EQ(Commit_Numbered_Import_Store(3), 0);
    EXPECT_FALSE(fs::exists(dir + "AB013.TMQ"));
    EXPECT_EQ(Load_Imported_Sections(-1), 1);

    for (const char* f : {"AB011.TMQ", "AB0122.TMQ", "AB01x.TMQ", "AB011.TMX"})
        spit(dir + f, "x");
    EXPECT_EQ(Delete_Numbered_Import_Stores(), 2);
    EXPECT_TRUE(fs::exists(dir + "AB01.TMQ"));
    EXPECT_TRUE(fs::exists(dir + "AB01x.TMQ"));
    EXPECT_TRUE(fs::exists(dir + "AB011.TMX"));
    // Wildcard characters in a job prefix are compared as they are.
    spit(dir + "A*B?1.TMQ", "x");
    spit(dir + "AXBY1.TMQ", "x");
    EXPECT_EQ(Delete_Numbered_Import_Stores_In(dir.c_str(), "A*B?"), 1);
    EXPECT_FALSE(fs::exists(dir + "A*B?1.TMQ"));
    EXPECT_TRUE(fs::exists(dir + "AXBY1.TMQ"));
}

TEST_F(QImport, LaunchOfTheCrossSectionProgram)
{
    plat_unsetenv_kbz("EXEC");
    EXPECT_EQ(Run_Section_Import(1, nullptr), nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "INSTALLATIONSFEHLER ?|\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"
                                          "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF|Das Programm 7W-BVOK|ist nicht verf\x81gbar."),
              1);
    EXPECT_EQ(Count_Imported_Sections(), 0);

    // The fake program in a folder whose name a shell would take apart; the
    // folder of the program is spelled in lower case on disk.
    const std::string exec = dir + "EXEC a;b $(x)";
    const std::string tool = exec + "/7w-bvok";
    fs::create_directories(tool);
    spit(tool + "/answer.txt", exchange_text(2, "FAKE" + blanks(20), "POLYS 0\n1\n1 0 0 0\n"));
    spit(tool + "/Q.EXE", "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.txt\"\n"
                          "if [ -f \"$2\" ]; then cp \"$2\" \"$d/input.txt\"; fi\ncp \"$d/answer.txt\" \"$2\"\n");
    chmod((tool + "/Q.EXE").c_str(), 0755);
    plat_setenv_kbz("EXEC", exec.c_str());
    EXPECT_EQ(Is_Section_Modeller_Installed(), 0);   // no modeller beside it
    EXPECT_EQ(Section_Modeller_Available(), 0);      // link off

    ImportedSection* s = Run_Section_Import(3, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, 2);
    EXPECT_STREQ(s->name, ("FAKE" + blanks(20)).c_str());
    EXPECT_EQ(std::string(s->text), slurp(tool + "/answer.txt"));
    EXPECT_EQ(slurp(tool + "/args.txt"), "3\n" + dir + "AB01XPRT.TMP\n7W-TZAL\n0\n");
    EXPECT_FALSE(fs::exists(tool + "/input.txt"));
    EXPECT_EQ(plat_journal_find("MSGSHOW", "    Warte auf|    7W-BVOK| "), 1);
    EXPECT_EQ(plat_journal_find("MSGQUIT", ""), 1);

    // A given section whose kind shares a bit with the mask goes to the program.
    ImportedSection* given = Run_Section_Import(2, s);
    EXPECT_EQ(given, s);
    EXPECT_EQ(slurp(tool + "/input.txt"), slurp(tool + "/answer.txt"));
    // The program wrote nothing (cancelled): the record stays as it was.
    spit(tool + "/Q.EXE", "#!/bin/sh\nexit 0\n");
    const std::string kept = s->text;
    EXPECT_EQ(Run_Section_Import(2, s), s);
    EXPECT_EQ(std::string(s->text), kept);
    EXPECT_EQ(Run_Section_Import(2, nullptr), nullptr);

    spit(tool + "/Sektmodel.exe", "#!/bin/sh\n");
    chmod((tool + "/Sektmodel.exe").c_str(), 0755);
    EXPECT_EQ(Is_Section_Modeller_Installed(), 1);
    // The link also switches the plastic services of the thin-walled model
    // on, for good: seen in a child process only.
    EXPECT_EXIT(
        {
            Enable_Section_Modeller_Link();
            std::_Exit(Section_Modeller_Available() == 1 && Get_DWQB_Extended_Section() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
