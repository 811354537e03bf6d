// Texts, labels, colours, fills and line types of the graphics writer:
// alignment codes by the selector table, text points and boxes by
// trigonometry, colours against the HSL model worked by hand.
#include "otools/ooliplot.h"

#include "base/projfile.h"
#include "otools/tests/plot_fixture.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// Numbers of every line that starts with the head.
std::vector<std::vector<double>> rows_of(const std::string& text, const std::string& head)
{
    std::vector<std::vector<double>> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        // rfind with start 0 can match only at the beginning of the line, so a head found further
        // inside a line does not count.
        if (l.rfind(head, 0) != 0) continue;
        std::istringstream nums(l.substr(head.size()));
        std::vector<double> v;
        double d;
        while (nums >> d) v.push_back(d);
        // Extraction stops at the first thing that is not a number, so a text line yields its
        // coordinates and code and drops the caption. A line with no numbers still adds an empty
        // row, which keeps the row count equal to the number of matching lines.
        out.push_back(v);
    }
    return out;
}

size_t count_of(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search moves on by one character after a hit, so hits that overlap would be counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Adds a window of fixed width to the shared plot fixture. The tests compare body() and
// plan_body(), which leave out the headers, so the expected strings begin with the first
// primitive.
class PlotTexts : public PlotFixture {
protected:
    // Window x 0 .. 10, y y1 .. y2.
    void open(double phi = 0, double scale = 1, double y1 = 0, double y2 = 10)
    {
        // The helper takes angle and scale first because they vary most, while open_window wants
        // corners first. Passing y1 = 10 and y2 = 0 gives a window with y running down.
        open_window(0, y1, 10, y2, scale, phi);
    }
};

TEST_F(PlotTexts, AlignmentCodesFollowTheSelectorTable)
{
    // The codes are a row base plus a column part: v 0, 4, 2 give 200, 208, 224 and h 3, 4, 1 add
    // 1, 2, 4, so (4, 1) is 212. An unknown v falls back to 224 and an unknown h to 1. The plan
    // side numbers the nine known pairs 1 to 9 and answers 5 as soon as either selector is
    // unknown.
    struct Case { int v, h, code, plan; } cases[] = {
        {0, 3, 201, 1}, {0, 4, 202, 2}, {0, 1, 204, 3}, {4, 3, 209, 4}, {4, 4, 210, 5},
        {4, 1, 212, 6}, {2, 3, 225, 7}, {2, 4, 226, 8}, {2, 1, 228, 9}, {7, 7, 225, 5},
        {0, 9, 201, 5}, {9, 1, 228, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plot_Text_Code(c.v, c.h), c.code) << c.v << " " << c.h;
        EXPECT_EQ(Plot_Text_Plan_Alignment(c.v, c.h), c.plan) << c.v << " " << c.h;
    }
    open();
    open_plan();
    // Both selectors are unknown, so the drawing gets 225 and the plan 5. The plan length of 4 is
    // the three characters of N=3 plus the terminator.
    Plot_Printf(1, 2, 7, 7, "N=%d", 3);
    EXPECT_EQ(body(), " 9 1.000000 2.000000 1.000000 2.000000 225 \xAEN=3\xAF\n");
    EXPECT_EQ(plan_body(), "-text / 1 4 0 2 1 5 1.000000 2.000000 0.000000 1.2 0. 0.\n    \xAEN=3\xAF\n");
}

TEST_F(PlotTexts, TextAngleIsBroughtIntoOneTurn)
{
    open();
    // Whole turns are taken off only above 2 pi: 13.0 loses two turns and becomes 0.4336, exactly
    // 2 pi stays as it is, and a small negative angle keeps its sign.
    struct Case { double in, out; } cases[] = {
        {13.0, 13.0 - 4 * kPi}, {2 * kPi, 2 * kPi}, {-1.0, -1.0}, {7.0, 7.0 - 2 * kPi}, {0.5, 0.5},
    };
    for (const Case& c : cases) {
        Set_Plot_Text_Angle(c.in);
        EXPECT_NEAR(Get_Plot_Text_Angle(), c.out, 1e-12) << c.in;
    }
    EXPECT_NEAR(Get_Plot_Text_Angle(), 0.5, 0);
    // NaN is ignored, so the 0.5 of the last loop case is still there.
    Set_Plot_Text_Angle(NAN);
    EXPECT_EQ(Get_Plot_Text_Angle(), 0.5);
    Set_Plot_Text_Angle(1e300);  // far off: still one turn at most, no endless loop
    EXPECT_GT(Get_Plot_Text_Angle(), 0);
    EXPECT_LE(Get_Plot_Text_Angle(), 2 * kPi);
    // A window with y running down has the orientation sign -1.
    open(0, 1, 10, 0);
    // The angle is stored multiplied by the orientation sign, so reading it back in this window
    // gives the opposite sign.
    Set_Plot_Text_Angle(1.0);
    EXPECT_EQ(Get_Plot_Text_Angle(), -1.0);
}

TEST_F(PlotTexts, TextsAtTheTextAngleRotateThePoint)
{
    open(0.5, 2);
    open_plan();
    Set_Plot_Text_Angle(0.5);
    Plot_Text_Rotated(2, 1, "abc");
    Plot_Text_Angle(2, 1, "d");
    const std::string b = body();
    EXPECT_EQ(b.substr(0, b.find('\n') + 1), " 14 0.000000 0\n");
    // (2, 1) rotated by 0.5: x' = 2 cos + sin, y' = cos - 2 sin; scale 2.
    const double xr = 2 * std::cos(0.5) + std::sin(0.5), yr = std::cos(0.5) - 2 * std::sin(0.5);
    auto r10 = rows_of(b, " 10 ");
    ASSERT_EQ(r10.size(), 1u);
    // A 10 line repeats the point and ends with the alignment code, which makes five numbers
    // before the caption stops the parsing.
    ASSERT_EQ(r10[0].size(), 5u);
    EXPECT_NEAR(r10[0][0], 2 * xr, 1e-6);
    EXPECT_NEAR(r10[0][1], 2 * yr, 1e-6);
    EXPECT_NEAR(r10[0][2], 2 * xr, 1e-6);
    EXPECT_NEAR(r10[0][3], 2 * yr, 1e-6);
    EXPECT_EQ(r10[0][4], 210);
    EXPECT_NE(b.find("210 \xAE" "abc\xAF\n"), std::string::npos);
    auto r3 = rows_of(b, " 3 ");
    ASSERT_EQ(r3.size(), 1u);
    EXPECT_NEAR(r3[0][0], 2 * xr, 1e-6);
    // Plan: length counts the terminator, alignment 5 and 7, angle 57.295780.
    const std::string p = plan_body();
    // After the head, index 1 is the length, index 5 the alignment and indices 6 and 7 the point.
    // The plan point is rotated like the drawing's but does not take the drawing's scale of 2.
    auto t = rows_of(p, "-text / ");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0][1], 4);  // "abc"
    EXPECT_EQ(t[1][1], 2);  // "d"
    EXPECT_EQ(t[0][5], 5);
    EXPECT_EQ(t[1][5], 7);
    EXPECT_NEAR(t[0][6], xr, 1e-6);
    EXPECT_NEAR(t[0][7], yr, 1e-6);
    // 57.295780 degrees is one radian, while the text angle and the window angle are 0.5 each.
    EXPECT_NE(p.find(" 57.295780 1.2 0. 0.\n    \xAE" "abc\xAF\n"), std::string::npos);
    // Texts do not grow the bounds.
    double x0;
    Get_Plot_Bounds(&x0, nullptr, nullptr, nullptr);
    EXPECT_EQ(x0, 1e100);
}

TEST_F(PlotTexts, HorizontalTextsKeepThePointAndMirrorThePlan)
{
    // The point (1, 3) is drawn at (2, 6), so scale applies but no mirroring. The codes match the
    // selector table: 212 right, 210 centred, 226 above, 202 below. The vertical form is 210 + 256
    // = 466 and gets 90 degrees in the plan. Plot_Text writes a plain 2 line without a code.
    struct Case { void (*fn)(double, double, const char*); const char* doc; const char* plan; } cases[] = {
        {Plot_Text, " 2 2.000000 6.000000 \xAEx\xAF\n", "7 1.000000 7.000000 0. "},
        {Plot_Text_Right, " 9 2.000000 6.000000 2.000000 6.000000 212 \xAEx\xAF\n", "6 1.000000 7.000000 0. "},
        {Plot_Text_Centred, " 9 2.000000 6.000000 2.000000 6.000000 210 \xAEx\xAF\n", "5 1.000000 7.000000 0. "},
        {Plot_Text_Centred_Vertical, " 9 2.000000 6.000000 2.000000 6.000000 466 \xAEx\xAF\n",
         "5 1.000000 7.000000 90. "},
        {Plot_Text_Centred_Above, " 9 2.000000 6.000000 2.000000 6.000000 226 \xAEx\xAF\n",
         "8 1.000000 7.000000 0. "},
        {Plot_Text_Centred_Below, " 9 2.000000 6.000000 2.000000 6.000000 202 \xAEx\xAF\n",
         "2 1.000000 7.000000 0. "},
    };
    for (const Case& c : cases) {
        MemStream d, p;
        // phi 0.0004 (window kept) is not applied to these texts although it
        // would move x by 1.2e-3; scale 2; y running down: plan y = 10 - 3.
        Open_Plot_Graphic(d.f, 0, 10, 10, 0, 2, 0.0004, nullptr);
        Open_PixView_Entities_Colour(p.f, 0, 0, 10, 10, 1, 0, "t");
        // Both header lengths are taken before the call, so the comparison covers just what the
        // text function wrote.
        const size_t h = d.text().size(), ph = p.text().size();
        c.fn(1, 3, "x");
        EXPECT_EQ(d.text().substr(h), c.doc);
        EXPECT_EQ(p.text().substr(ph), std::string("-text / 1 2 0 2 1 ") + c.plan + "1.2 0. 0.\n    \xAEx\xAF\n");
        // p ends with this round of the loop, so the state has to let go of its stream before
        // then.
        Plot_State().plan = nullptr;
    }
}

TEST_F(PlotTexts, FormattedTextsAreWrittenLiterallyAndCut)
{
    open();
    // The finished text contains percent signs of its own. If it were used as a format again, %d
    // and %s would read arguments that were never passed.
    Plot_Printf(0, 0, 0, 3, "%s", "50% %d");
    Plot_Printf_Rotated(0, 0, 4, 1, "%s", "a%sb");
    EXPECT_NE(body().find("201 \xAE" "50% %d\xAF\n"), std::string::npos);
    EXPECT_NE(body().find("212 \xAE" "a%sb\xAF\n"), std::string::npos);
    const std::string longer(300, 'q');
    Plot_Printf(0, 0, 0, 3, "%s", longer.c_str());
    // The text is cut to 255 characters and the closing mark still follows; the next check makes
    // sure that no 256th character got through.
    EXPECT_NE(body().find("\xAE" + std::string(255, 'q') + "\xAF"), std::string::npos);
    EXPECT_EQ(body().find(std::string(256, 'q')), std::string::npos);
    // Null texts and formats write nothing.
    const std::string before = body();
    Plot_Text(0, 0, nullptr);
    Plot_Text_Rotated(0, 0, nullptr);
    Plot_Text_Centred(0, 0, nullptr);
    Plot_Printf(0, 0, 0, 0, nullptr);
    Plot_Boxed_Label(nullptr, 0, 0, 1, 1);
    Plot_Boxed_Label_Style(0, 0, 1, 1, nullptr);
    Plot_Circled_Label(0, 0, 1, 1, nullptr);
    // Label sizes come from h / s, so a zero s has no usable size, and the label is dropped
    // together with its group lines.
    Plot_Boxed_Label_Style(0, 0, 1, 0, "a");  // scale 0: no box at all
    EXPECT_EQ(body(), before);
}

TEST_F(PlotTexts, BoxedLabelSizes)
{
    // h 0.5, s 0.25: e = 1.6; one letter: a square of side 1.6 h / s = 3.2.
    struct Case { const char* text; double width; } cases[] = {{"A", 3.2}, {"ABCDEFGHIJ", 12.8 * 2}, {"", 0}};
    for (const Case& c : cases) {
        MemStream d;
        Open_Plot_Graphic(d.f, 0, 0, 100, 100, 1, 0, nullptr);
        // Switching the fill off does not remove the box: the rectangle is written with fill 0 and
        // the frame is still drawn.
        Set_Plot_Fill_Enabled(0);
        Plot_Boxed_Label(c.text, 20, 10, 0.5, 0.25);
        const std::string t = d.text();
        EXPECT_NE(t.find(" 30\n 52\n 20  0\n 24  "), std::string::npos) << c.text;
        auto rect = rows_of(t, " 24  ");
        ASSERT_EQ(rect.size(), 1u);
        EXPECT_NEAR(rect[0][2] - rect[0][0], c.width, 1e-6) << c.text;
        // The height stays 3.2 whatever the text. The absolute value keeps the check independent
        // of which corner is written first.
        EXPECT_NEAR(std::fabs(rect[0][3] - rect[0][1]), 3.2, 1e-6);
        EXPECT_NEAR((rect[0][0] + rect[0][2]) / 2, 20, 1e-6);
        auto frame = rows_of(t, " 1  ");
        ASSERT_EQ(frame.size(), 4u);
        EXPECT_NEAR(frame[1][2] - frame[1][0], c.width, 1e-6);  // the top side
        // The text is the last thing in the group, after rectangle and frame, and the group end
        // follows it directly.
        EXPECT_NE(t.find("210 \xAE" + std::string(c.text) + "\xAF\n 31\n 53\n"), std::string::npos);
    }
    // The height form writes " 13 h" and takes the block's y scale.
    open(0, 2);
    // The label is the number 7 as text, one letter, so the box is a square. Its world side is 1.6
    // * 0.4 / 2 = 0.32, which the scale of 2 turns into 0.64 on paper.
    Plot_Boxed_Number(5, 5, 0.4, 7);
    auto rect = rows_of(body(), " 24  ");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(body().rfind(" 13 0.400000\n 30\n", 0), 0u);
    EXPECT_NEAR(rect[0][2] - rect[0][0], 1.6 * 0.4 / 2 * 2, 1e-6);  // side 1.6 h / sy, in paper units
}

TEST_F(PlotTexts, CircledLabelDiameters)
{
    open();
    Plot_Circled_Label(3, 4, 0.5, 1, "");
    std::string t = body();
    EXPECT_EQ(t.rfind(" 30\n 52\n 38 0   0\n 20  0\n 4 2\n 18 32", 0), 0u);
    auto poly = rows_of(t, " 18 ");
    ASSERT_EQ(poly.size(), 1u);
    // Index 0 holds the point count of 32, so the coordinates start at 1 and run in x, y pairs.
    for (size_t k = 1; k < poly[0].size(); k += 2) {  // every point at the centre: diameter 0
        EXPECT_NEAR(poly[0][k], 3, 1e-9);
        EXPECT_NEAR(poly[0][k + 1], 4, 1e-9);
    }
    // Three letters: d = 3 (h / s) 1.52; one letter 1.52 (h / s) 1.5.
    struct Case { const char* text; double d; } cases[] = {{"abc", 3 * 0.5 * 1.52}, {"a", 1.52 * 0.5 * 1.5}};
    for (const Case& c : cases) {
        MemStream d;
        Open_Plot_Graphic(d.f, 0, 0, 10, 10, 1, 0, nullptr);
        Plot_Circled_Number(3, 4, 0.5, 1, 0);  // "0": one letter
        Plot_Circled_Label_Printf(3, 4, 0.5, 1, "%s", c.text);
        auto p = rows_of(d.text(), " 18 ");
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NEAR(p[0][1] - 3, 1.52 * 0.5 * 1.5 / 2, 1e-6);
        EXPECT_NEAR(p[1][1] - 3, c.d / 2, 1e-6) << c.text;  // first point at angle 0
        EXPECT_EQ(rows_of(d.text(), " 1  ").size(), 2u * 32 + 2u);  // two full circles of 32 chords and end
    }
}

// ---- Colours, fills, line types ---------------------------------------------------------

TEST_F(PlotTexts, LightnessChangeInTheHslModel)
{
    open();
    // L is multiplied by 1 + p / 100 with hue and S kept, and a result above 255 is written as it
    // is. For 200 100 50 at 10 % the new L is 0.539, the chroma 0.553 and the lowest component
    // 0.263, hence 208 114 67. The cases with p = 0 put the largest component in each position,
    // since the hue formula depends on which one it is.
    struct Case { int r, g, b; double p; const char* out; } cases[] = {
        {255, 255, 255, 20, "50 306 306 306\n"},   // L 1 -> 1.2
        {255, 0, 0, 20, "50 255 51 51\n"},         // hue 0, L 0.6, S 1: (1, 0.2, 0.2)
        {0, 0, 255, 20, "50 51 51 255\n"},         // the same for blue
        {0, 255, 0, 20, "50 51 255 51\n"},
        {128, 128, 128, -50, "50 64 64 64\n"},      // grey: L halved
        {200, 100, 50, 10, "50 208 114 67\n"},      // hue 20 deg, S 0.6, L 0.49 -> 0.539
        {0, 0, 0, 20, "50 0 0 0\n"},
        {255, 0, 0, 0, "50 255 0 0\n"},
        {200, 100, 50, 0, "50 200 100 50\n"},
        {10, 200, 90, 0, "50 10 200 90\n"},
        {90, 10, 200, 0, "50 90 10 200\n"},
        {255, 255, 255, 150, "50 510 510 510\n"},   // held to +100 %
        {255, 255, 255, -150, "50 0 0 0\n"},        // held to -100 %
    };
    for (const Case& c : cases) {
        Set_Plot_Colour_RGB(c.r, c.g, c.b);
        // Setting the colour writes a line of its own, which must not count towards the output of
        // the lightness call.
        const size_t after_colour = doc.text().size();
        Set_Plot_Lightness(c.p);
        EXPECT_EQ(doc.text().substr(after_colour), c.out) << c.r << " " << c.g << " " << c.b << " " << c.p;
        // Lightness persists in the state. Without this the next case would set its colour under
        // the change of the previous one.
        Set_Plot_Lightness(0);
    }
}

TEST_F(PlotTexts, ColourModeSecondColourAndPacking)
{
    open();
    Set_Plot_Colour_Mode(0);
    Set_Plot_Colour(Pack_RGB(255, 255, 255));
    Set_Plot_Colour2_RGB(1, 2, 3);
    Begin_Plot_Line_Attributes();
    // In colour mode 0 the setters write nothing but still keep the components, which is why the
    // lightness call after switching back on works on white.
    EXPECT_EQ(body(), "");
    EXPECT_EQ(Get_Plot_Colour_Mode(), 0);
    EXPECT_EQ(Plot_State().red, 255);
    Set_Plot_Colour_Mode(1);
    Set_Plot_Lightness(20);
    EXPECT_EQ(body(), "50 306 306 306\n");

    // Second colour with its own change; using it copies the components.
    Set_Plot_Colour2(Pack_RGB(0, 0, 255));
    // The 50 line is blue under the lightness of 20 that is still in force, the same 51 51 255 as
    // in the model table. The -100 is stored in lightness2 and does not change the written colour.
    Use_Plot_Colour2(-100);
    EXPECT_EQ(body(), "50 306 306 306\n51 0 0 255\n50 51 51 255\n");
    EXPECT_EQ(Plot_State().lightness2, -100);

    // Components are held to 0..255 before packing, with red in the lowest byte: 0 + 65280 +
    // 8388608.
    EXPECT_EQ(Pack_RGB(-5, 300, 128), 8453888);  // 0 + 255 * 256 + 128 * 65536
    int r = -1, b = -1;
    // A null output pointer is passed over, so a caller can ask for just the components it needs.
    Unpack_RGB(8453888, &r, nullptr, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 128);
}

TEST_F(PlotTexts, ScreenColoursAreThePaletteEntriesOfTheChangedColour)
{
    // Red sits in the low byte, so 0x0000FF is red. Darkening white by 20 % gives 255 * 0.8 = 204,
    // and grey 128 by 50 % gives 64.
    struct Case { int packed; double p; bool lighten; int r, g, b; } cases[] = {
        {0x0000FF, 20, true, 255, 51, 51},
        {0xFFFFFF, 20, false, 204, 204, 204},
        {0xFFFFFF, 20, true, 255, 255, 255},  // 306 held to what the display has
        {0x808080, 50, false, 64, 64, 64},
    };
    for (const Case& c : cases) {
        const int index = c.lighten ? Lighten_Colour_Nearest(c.packed, c.p) : Darken_Colour_Nearest(c.packed, c.p);
        int r, g, b;
        // The functions return a palette index, so the colour has to be read back from the display
        // to be compared.
        pxQCR(index, &r, &g, &b);
        EXPECT_EQ(r, c.r) << c.packed;
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    EXPECT_EQ(doc.text(), "");
}

TEST_F(PlotTexts, FillsAttributePartsAndLineTypes)
{
    open();
    Set_Plot_Fill(5);
    Set_Plot_Fill_Attributes(3, 9);
    Begin_Plot_Fill_Attributes();
    End_Plot_Attributes();
    Set_Plot_Fill_Enabled(0);
    Set_Plot_Fill(5);
    Set_Plot_Fill_Attributes(4, 9);
    // After the fill is switched off, the requested 5 and 9 no longer reach the text and zeros
    // stand in their place.
    EXPECT_EQ(body(), " 20  5\n61\n62 3\n59\n 20  9\n60\n59\n60\n 20  0\n20 0\n");
    EXPECT_EQ(Plot_State().last_fill_attribute, 4);
    Set_Plot_Colour_Mode(0);
    const std::string before = body();
    Set_Plot_Fill_Attributes(8, 1);
    Begin_Plot_Line_Attributes();
    End_Plot_Attributes();
    EXPECT_EQ(body(), before);
    // The two switches differ here: with the fill off the attribute 4 was still remembered, while
    // in colour mode 0 the 8 is neither written nor remembered.
    EXPECT_EQ(Plot_State().last_fill_attribute, 4);

    // After 38 comes the number of dash and gap lengths, then the lengths, then 0. Types outside
    // the table, such as 7 and -1, fall back to the solid line with no lengths.
    struct Case { int type; const char* out; } cases[] = {
        {0, " 38 0   0\n"}, {1, " 38 2 0.1 0.1 0\n"}, {2, " 38 2 0.03 0.05 0\n"},
        {3, " 38 4 0.28 0.05 0.04 0.05 0\n"}, {4, " 38 2 0.01 0.28 0\n"}, {7, " 38 0   0\n"}, {-1, " 38 0   0\n"},
    };
    for (const Case& c : cases) {
        const size_t at = doc.text().size();
        Set_Plot_Line_Type(c.type);
        EXPECT_EQ(doc.text().substr(at), c.out) << c.type;
    }
}

TEST_F(PlotTexts, FillPatternSheet)
{
    // Writer version 334 gets the heading as a table block; the project file test below checks the
    // paragraph form of version 338.
    Set_Dad_Writer_Version(334);
    Write_Fill_Pattern_Sheet(doc.f);
    const std::string t = doc.text();
    EXPECT_EQ(t.rfind("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n \xCE" "bAuswahl an F\x81llmustern zur "
                      "Schichtdarstelllung im Ausdruck:\n#END_OF_TEXT\n", 0), 0u);
    EXPECT_NE(t.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n"), std::string::npos);
    // 65 patterns with two rectangles each make 130, and four frame sides for each of them make
    // 260 lines.
    EXPECT_EQ(count_of(t, "\n 24  "), 130u);
    EXPECT_EQ(count_of(t, "\n 1  "), 260u);
    // Pattern i sits in row i / 6 and column i % 6; its number centred at
    // (2.5 col + 1.25, 2 row + 1): 64 -> (11.25, 21).
    auto texts = rows_of(t, " 9 ");
    ASSERT_EQ(texts.size(), 65u);
    for (int i = 0; i < 65; ++i) {
        EXPECT_NEAR(texts[i][0], 2.5 * (i % 6) + 1.25, 1e-9) << i;
        EXPECT_NEAR(texts[i][1], 2.0 * (i / 6) + 1, 1e-9) << i;
    }
    // The fill number stands directly before its rectangle, so the last pattern is really drawn
    // with fill 64 and not just labelled so.
    EXPECT_NE(t.find(" 20  64\n 24  "), std::string::npos);
    EXPECT_NE(t.find("210 \xAE" "64\xAF\n -1\n"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 4), " -1\n");
}

TEST_F(PlotTexts, FillPatternSheetIsShownFromTheProjectFile)
{
    // mkdtemp replaces the six X in place, so this has to be a writable array and not a pointer to
    // a literal.
    char dir[] = "/tmp/sheetXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string prefix = std::string(dir) + "/job";
    Set_Project_Prefix(prefix.c_str());
    Show_Fill_Pattern_Sheet();
    EXPECT_EQ(plat_journal_find("DADVIEW", (prefix + ".TMP").c_str()), 1);
    FILE* f = std::fopen((prefix + ".TMP").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string content;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) content.append(buf, n);
    std::fclose(f);
    // Writer version 338: the heading as a text paragraph before the drawing.
    const size_t para = content.find("#SHOWPARA"), heading = content.find("Schichtdarstelllung im Ausdruck:\n");
    const size_t drawing = content.find("#SHOWGRAFIC\n");
    EXPECT_LT(para, heading);
    EXPECT_LT(heading, drawing);
    // The comparison above would also pass if the drawing were absent, because npos is larger than
    // any position. A missing paragraph or heading already fails one of the two comparisons.
    EXPECT_NE(drawing, std::string::npos);
    EXPECT_EQ(content.substr(content.size() - 4), " -1\n");
    // rmdir below removes only an empty folder, so the file has to go first.
    std::remove((prefix + ".TMP").c_str());
    // No folder: nothing opened, nothing shown.
    Set_Project_Prefix((std::string(dir) + "/none/job").c_str());
    Show_Fill_Pattern_Sheet();
    // A null text counts every DADVIEW entry, so 1 means that the second call added none to the
    // one from the first.
    EXPECT_EQ(plat_journal_find("DADVIEW", nullptr), 1);
    rmdir(dir);
    // The project prefix outlives the test, so it is put back before other tests could build file
    // names in the removed folder.
    Set_Project_Prefix(nullptr);
    Plot_State().document = nullptr;
}

}  // namespace
