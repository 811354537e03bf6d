// Imported sections in the result document: the drawing of a square and of
// a wide section (size rule, margin with 1.5 W H, titles by flag 4, a line of
// zero length), the thick-walled values (absolute moduli, only the area),
// the values of a thin-walled section in mm and cm, refused sections, the
// marked sections, and the sketch on screen.
#include "steel/qimport.h"
#include "steel/qimport_output.h"
#include "steel/qimport_query.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Section {
    std::string text;
    ImportedSection rec{};
    Section(int kind, const std::string& blocks, const std::string& name = "Test")
    {
        const std::string name24 = (name + std::string(24, ' ')).substr(0, 24);
        text = "\nOBJECT\n" + std::to_string(kind) + " 1000 1001\n\xAE" + name24 + "\xAF\n" + blocks;
        rec.kind = kind;
        rec.text = text.data();
        rec.text_length = (int)text.size() + 1;
        std::snprintf(rec.name, sizeof rec.name, "%s", name24.c_str());
    }
    const ImportedSection* operator&() const { return &rec; }
};

// What a writer put into a memory stream.
template <typename F>
std::string capture(F write, int* result = nullptr)
{
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    const int r = write(f);
    std::fclose(f);
    std::string s(buf, len);
    std::free(buf);
    if (result) *result = r;
    return s;
}

int count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

const std::string kSquare = "NODES 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n\n"
                            "LINES 5\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 4 1 1\n5 2 2 1\n";

class ImportedOutput : public testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Imported_Section_Queries();
        Set_Import_Drawing_Scale(1710);
    }
    void TearDown() override
    {
        Reset_Imported_Section_Queries();
        plat_test_reset();
    }
};

TEST_F(ImportedOutput, SquareDrawing)
{
    Section s(1, kSquare);
    int r = 0;
    const std::string doc = capture([&](FILE* f) { return Write_Imported_Thinwalled_Drawing(f, &s, 0); }, &r);
    EXPECT_EQ(r, 1);
    // W = H = 11 before the margin: ratio 1 > 7/9, width 7, height 7, size
    // number 1710 x 49, table margin 8.5. u = (sqrt(22^2/4 + 60.5) - 11).
    const double u = std::sqrt(121.0 + 60.5) - 11.0, half = (11.0 + u) / 2 * 10;
    char frame[128];
    std::snprintf(frame, sizeof frame, "%f %f %f %f", 50 + half, 50 - half, 50 + half, 50 - half);
    const std::string head = "#SETFLAGS\n 4295\n#SETYPOS\n768 1\n#SHOWGRAFIC\n1 0 1\n Sonderquerschnitt: Test" +
                             std::string(20, ' ') +
                             "\n importiert aus dem Programm \xCEH\xCE_7W-BVOK\xCEr,  Typ: d\x81nnwandig\n0 0 0\n"
                             "83790\n" + frame + "\n20 11\n";
    EXPECT_EQ(doc.substr(0, head.size()), head);
    EXPECT_NEAR((11 + u) * (11 + u), 1.5 * 121, 1e-9);
    // Line 5 has no length: 4 plates, 4 outlines, 4 labels, but 5 table rows.
    EXPECT_EQ(count(doc, "\n18 4\n"), 4);
    EXPECT_EQ(count(doc, " 4 1\n"), 4);
    EXPECT_EQ(count(doc, "\n \xCE" "b"), 4 + 5);
    EXPECT_NE(doc.find("\n \xCE" "b   5\xCEr     2    2   10.0\n"), std::string::npos);
    EXPECT_NE(doc.find("\n \xCE" "b   3\xCEr    100.0   100.0\n"), std::string::npos);
    // Plate 1: (0,0) -> (10,0), t 1 -> corners (x 10) left, right, ...
    EXPECT_NE(doc.find("18 4\n0.00 5.00  0.00 -5.00  100.00 -5.00  100.00 5.00\n"), std::string::npos);
    EXPECT_NE(doc.find("-1\n\n#SETMARGINS\n257 8.500000 0\n#SETYPOS\n1024 1\n#SETYPOS\n256 1.0\n#SHOWTABLE\n"),
              std::string::npos);
    const std::string tail = "#END_OF_TEXT\n#SETMARGINS\n257 0 0\n#SETYPOS\n4 0\n";
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
    EXPECT_EQ(count(doc, "Global_Node_Mask"), 4);  // no centroid values: no axes

    // Flag 4: no title lines, "0 0 0" twice, no third SETYPOS.
    const std::string quiet = capture([&](FILE* f) { return Write_Imported_Thinwalled_Drawing(f, &s, 4); });
    EXPECT_NE(quiet.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n83790\n"), std::string::npos);
    EXPECT_EQ(quiet.find("Sonderquerschnitt"), std::string::npos);
    EXPECT_EQ(quiet.find("256 1.0"), std::string::npos);
}

TEST_F(ImportedOutput, WideDrawingWithAxes)
{
    // Nodes (0,5), (20,5), t 10: W 30, H 10; with the margin the ratio
    // stays above 7/9: width 7, height 7 H'/W'.
    Section s(1, "VALUES\n.EY_ 10\n.EZ_ 5\n\nNODES 2\n1 0 5\n2 20 5\n\nLINES 1\n1 1 2 10\n");
    const std::string doc = capture([&](FILE* f) { return Write_Imported_Thinwalled_Drawing(f, &s, 4); });
    const double W = 30, H = 10, u = std::sqrt((W + H) * (W + H) / 4 + W * H / 2) - (W + H) / 2;
    const int v = (int)std::lround(1710 * 7 * 7 * (H + u) / (W + u));
    EXPECT_NE(doc.find('\n' + std::to_string(v) + "\n"), std::string::npos) << v;
    // Axis arrows: from the centroid (100, 50) to +y and +z, half the way to
    // the nearest frame side (frame 5 - (H+u)/2 .. : distance (H+u)/2).
    const double A = (H + u) / 4;
    char shaft[128];
    std::snprintf(shaft, sizeof shaft, " 6 0.04\n 1 %f %f %f %f\n", 100.0, 50.0, 100 + 10 * A, 50.0);
    EXPECT_NE(doc.find(shaft), std::string::npos) << doc;
    EXPECT_EQ(count(doc, "\xAEm\xAF"), 1);
    EXPECT_EQ(count(doc, "\xAEn\xAF"), 1);
    EXPECT_EQ(count(doc, "\xAES\xAF"), 1);

    // Refused: a line to an unknown node, or no LINES: nothing written.
    Section bad(1, "NODES 1\n1 0 0\nLINES 1\n1 1 2 1\n");
    int r = 1;
    EXPECT_EQ(capture([&](FILE* f) { return Write_Imported_Thinwalled_Drawing(f, &bad, 0); }, &r), "");
    EXPECT_EQ(r, 0);
    Section none(1, "NODES 1\n1 0 0\n");
    EXPECT_EQ(capture([&](FILE* f) { return Write_Imported_Section_Drawing(f, &none); }), "");
}

TEST_F(ImportedOutput, ThickWalledValues)
{
    Section only(2, "VALUES\n.A__ 12.5\n");
    EXPECT_EQ(capture([&](FILE* f) { return Write_Imported_Thickwalled_Values(f, &only); }),
              "#SHOWTABLE\n1 0 1\n Sonderquerschnitt: Test" + std::string(20, ' ') +
                  "\n importiert aus dem Programm \xCEH\xCE_7W-BVOK\xCEr,  Typ: dickwandig (ohne Abbildung)\n"
                  " 1 0 -1 -1 0\n Kennwerte\n     Querschnittsfl\x84" "che         A   =        12.50 cm\xCE/2\xCEr\n"
                  "#END_OF_TEXT\n");
    Section w(2, "VALUES\n.W1- -33.333\n.ALF 12\n");
    const std::string doc = capture([&](FILE* f) { return Write_Imported_Thickwalled_Values(f, &w); });
    EXPECT_NE(doc.find("     Widerstandsmoment          W\xC1- =        33.33 cm\xCE/3\xCEr\n"), std::string::npos);
    EXPECT_NE(doc.find("     Hauptachsenwinkel          \xBA   =        12.00 \xF8\n"), std::string::npos);
}

TEST_F(ImportedOutput, ThinWalledValuesAndMarkedSections)
{
    // One plate 20 x 2 (centroid at its middle), values in the VALUES block.
    const std::string blocks = "VALUES\n.A__ 40\n.W1- -133.3\n.EY_ 10\n.EZ_ 0\n.YM_ 10.5\n.ZM_ 0\n.ALF 0.5\n"
                               ".CM_ 7\n.YMN -10\n.YMX 10\n.ZMN -1\n.ZMX 1\n\n"
                               "NODES 2\n1 0 0\n2 20 0\n\nLINES 1\n1 1 2 2\n\n"
                               "NEWLINES\n1 1 2 0 0 2 2 0 0 0 0 0 0 1 0 0 0\n -1\n";
    Section s(1, blocks);
    const std::string mm = capture([&](FILE* f) { return Write_Imported_Section_Values(f, &s, 1 | 2 | 8); });
    EXPECT_NE(mm.find(" Querschnittsabmessungen:  y\xCE\\min\xCEr = -100.0 mm, y\xCE\\max\xCEr = 100.0 mm, "
                      "z\xCE\\min\xCEr = -10.0 mm, z\xCE\\max\xCEr = 10.0 mm\n"),
              std::string::npos)
        << mm;
    EXPECT_NE(mm.find(" Querschnittsbreite/h\x94he:  b = 200.0 mm, h = 20.0 mm\n"), std::string::npos);
    EXPECT_NE(mm.find(" Schwerpunkt, Hauptachsendrehwinkel:  e\xCE\\y\xCEr = 100.0 mm, e\xCE\\z\xCEr = 0.0 mm, \xBA = 28.65 \xF8\n"),
              std::string::npos);
    EXPECT_NE(mm.find(" Abstand Schubmittelpunkt vom Schwerpunkt:  y\xCE\\SM\xCEr = 5.0 mm, z\xCE\\SM\xCEr = 0.0 mm\n"),
              std::string::npos);
    // b / h = 10 > 4/3: picture 6 x 0.6.
    EXPECT_NE(mm.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.000000 6.000000 0.000000 0.600000\n"), std::string::npos);
    EXPECT_NE(mm.find(" Widerstandsmoment          W\xC1- =       133.30 cm\xCE/3\xCEr\n"), std::string::npos);
    EXPECT_NE(mm.find(" W\x94lbtr\x84gheitsmoment        I\xCE\\\xD1\xCEr  =         7.00 cm\xCE/6\xCEr\n"),
              std::string::npos);
    EXPECT_EQ(mm.find(".I11"), std::string::npos);
    const std::string cm = capture([&](FILE* f) { return Write_Imported_Section_Values(f, &s, 1); });
    EXPECT_NE(cm.find(" Querschnittsbreite/h\x94he:  b = 20.00 cm, h = 2.00 cm\n"), std::string::npos);
    EXPECT_EQ(cm.find("Schubmittelpunkt"), std::string::npos);
    EXPECT_EQ(cm.find("W\x94lbtr"), std::string::npos);

    // No NEWLINES: the drawing instead.
    Section plain(1, "NODES 2\n1 0 0\n2 20 0\n\nLINES 1\n1 1 2 2\n");
    const std::string fallback = capture([&](FILE* f) { return Write_Imported_Section(f, &plain, 1); });
    EXPECT_EQ(fallback.rfind("#SETFLAGS\n 4295\n", 0), 0u);

    // Marked sections of the list: thin-walled as drawing, others thick-walled.
    Section thick(2, "VALUES\n.A__ 3\n");
    ImportedSection* a = Add_Imported_Section_Copy(&s);
    ImportedSection* b = Add_Imported_Section_Copy(&thick);
    ImportedSection* c = Add_Imported_Section_Copy(&s);
    ASSERT_TRUE(a && b && c);
    Clear_Imported_Section_Marks();
    Mark_Imported_Section(a);
    Mark_Imported_Section(b);
    const std::string marked = capture([&](FILE* f) { return Write_Marked_Imported_Drawings(f); });
    EXPECT_EQ(count(marked, "#SETFLAGS\n 4295\n"), 1);
    EXPECT_EQ(count(marked, " Kennwerte\n"), 1);
    Delete_Imported_Section(a);
    Delete_Imported_Section(b);
    Delete_Imported_Section(c);
}

TEST_F(ImportedOutput, PictureOnScreen)
{
    Init_Grafik_Mode();
    BLACK_CI = Nearest_Color_Index(0, 0, 0);
    // Kind 2: a square area with a square hole, picture units -0.5 .. 0.5.
    Section s(2, "PICTURE 1\n4\n-0.4 -0.4\n0.4 -0.4\n0.4 0.4\n-0.4 0.4\n4\n-0.1 -0.1\n0.1 -0.1\n0.1 0.1\n-0.1 0.1\n");
    Draw_Imported_Picture(&s, 100, 100, 300, 300, 0, 3);
    const uint32_t bg = plat_palette(Nearest_Color_Index(255, 251, 240));
    const uint32_t area = plat_palette(Nearest_Color_Index(200, 200, 170));
    EXPECT_EQ(plat_pixel(200, 200), bg);   // in the hole
    EXPECT_EQ(plat_pixel(140, 200), area); // in the area
    EXPECT_EQ(plat_pixel(110, 110), bg);   // outside
    EXPECT_EQ(plat_draw_log_find("pxLine", nullptr), 8);

    // Another kind filter: only the background.
    plat_draw_log_clear();
    Draw_Imported_Picture(&s, 100, 100, 300, 300, 0, 1);
    EXPECT_EQ(plat_draw_log_find("pxFill", nullptr), 0);
    EXPECT_EQ(plat_draw_log_find("pxRect", nullptr), 1);
    Exit_Grafik_Mode();
}

} // namespace
