// Field context and labels, view drawing and the colour and picture-choice
// routines: widths of texts with raster markup (stand-in metrics: font
// 0x1000 7n - 2, 0x1002 6n - 1, fonts 0..2 8n - 3), the items the builders
// add to the selected area, the view transform, and mode 4 of the message
// output drawn through the labels.
#include "forms/fieldlabels.h"
#include "forms/message.h"
#include "forms/picchoice.h"
#include "forms/viewdraw.h"

#include "areatest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class FieldView : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Reset_Field_Context();
        Reset_View_Drawing();
        Reset_Message_Output();
        Reset_Picture_Choice();
    }
    void TearDown() override
    {
        Reset_Message_Output();
        AreaTest::TearDown();
    }
    const std::vector<std::unique_ptr<ScrollAreaItem>>& items() { return Scroll_Area_Of(n)->items; }
};

const std::string M = "\xCE";

TEST_F(FieldView, MarkupRunsCountTheirVisibleTextOnly)
{
    Pop_RFont(0x1000);
    struct Case {
        std::string text;
        int width;
    } cases[] = {
        {"ab" + M + "Bcd" + M + "x", 12 + 12},          // B: the content after the letter
        {M + "C4 rot" + M + "x", 19},                   // C: the text after the first blank
        {M + "c4 rot" + M + "xyz", 19 + 12},            // lower case; "yz" follows the skipped x
        {"ab" + M + "Xcd" + M + "xyz", 12 + 12},        // other letters count nothing
        {"ab" + M + "Bcd", 12},                         // unclosed: stops
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Markup_Text_Width(c.text.c_str()), c.width) << c.text;
    EXPECT_EQ(Markup_Text_Width(nullptr), 0);
    Push_RFont();
}

TEST_F(FieldView, LabelWidthsAndTheIfAreaBuilders)
{
    EXPECT_EQ(Label_Width("", 0x1000), 0);
    EXPECT_EQ(Label_Width("", 0x21000), 2);
    EXPECT_EQ(Label_Width(nullptr, 0x1000), 0);
    EXPECT_EQ(Label_Width("abc", 0x1000), 19 + 3);
    EXPECT_EQ(Label_Width("abc", 0x11000), 19 + 3 + 2);
    EXPECT_EQ(Choice_List_Width(nullptr, 16, 0, 0x1000), 33);
    const char texts[2][16] = {"abc", "abcdefgh"};
    EXPECT_EQ(Choice_List_Width(texts[0], 16, 2, 0x1000), (54 + 3) / 8 * 8 + 33);

    // No area selected: the _If_Area builders add nothing; Add_Label measures.
    EXPECT_EQ(Add_Label_If_Area(10, 20, "abc", nullptr), 0);
    EXPECT_EQ(Add_Symbol_Label_If_Area(10, 20, "a", "b", nullptr), 0);
    EXPECT_EQ(Add_Label(10, 20, "abc", 1), 22);
    EXPECT_TRUE(items().empty());

    Select_Field_Area(n);
    int off = 0;
    EXPECT_EQ(Add_Label_If_Area(10, 20, "abc", &off), 22);
    EXPECT_EQ(items().back()->colour, Nearest_RGB_Color(198, 195, 198));
    EXPECT_EQ(Add_Framed_Label(10, 40, "", nullptr), 2);
    EXPECT_EQ(items().back()->x2, 2);  // frame bit 0x20000: strong shadow
    EXPECT_EQ(Add_Small_Label(10, 60, "abc", nullptr), 17 + 3);
    EXPECT_EQ(items().back()->font, 0x1002);
    EXPECT_EQ(Add_Aligned_Label(100, 80, "abc", 0, 1, nullptr), 22);
    EXPECT_EQ(items().back()->x1, 78);
    EXPECT_EQ(items().back()->y1, 89);
    // Symbol 7n - 2 + 3 = 8 wide, its index one pixel behind and one lower.
    EXPECT_EQ(Add_Symbol_Label(10, 100, "a", "cd", nullptr), 8 + 11 + 4);
    EXPECT_EQ(items().back()->x1, 19);
    EXPECT_EQ(items().back()->y1, 101);
    EXPECT_EQ(Add_Symbol_Label(10, 120, "a", "", nullptr), 8 + 1);
    intptr_t target = 0;
    Add_Link_Label(10, 140, "abc", 7, &target, nullptr);
    EXPECT_EQ(items().back()->type, SCROLL_CHOICE_REGION);
    EXPECT_EQ(items().back()->aux_a, 18);
    EXPECT_EQ(Add_Underlined_Label(10, 160, "abc", nullptr), 19 + 9 - 2);
    EXPECT_EQ(items()[items().size() - 2]->type, SCROLL_LINE);
}

TEST_F(FieldView, ViewTransformAndDrawModes)
{
    double x = 3, y = 4;
    Model_To_View(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    Set_View_Transform(0, 0, M_PI / 2, 1);
    x = 1;
    y = 0;
    Model_To_View(&x, &y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, -1, 1e-12);
    Set_View_Transform(10, -5, 0.3, 2);
    x = 7;
    y = -2;
    Model_To_View(&x, &y);
    View_To_Model(&x, &y);
    EXPECT_NEAR(x, 7, 1e-12);
    EXPECT_NEAR(y, -2, 1e-12);
    EXPECT_NEAR(View_Distance(0, 0, 3, 4), 10, 1e-12);

    Set_View_Transform(0, 0, 0, 1);
    Select_Field_Area(n);
    Set_View_Draw_Mode(0);
    double xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10};
    Add_View_Line(0, 0, 10, 10);
    Add_View_Circle(50, 50, 10);
    Add_View_Arc(50, 50, 10, 0, 1);
    Add_View_Polygon(3, xs, ys);
    EXPECT_TRUE(items().empty());
    Add_View_Fill_Rect(0, 0, 5, 5);
    Add_View_Disc(50, 50, 5);
    Add_View_Polygon_Fill(3, xs, ys);
    Add_View_Dimension(2, 0, 0, 100, 0, 20);
    EXPECT_EQ(items().size(), 1u + 16u + 1u + 3u);
    Set_View_Draw_Mode(1);
    renew_area();
    Select_Field_Area(n);
    Add_View_Circle(50, 50, 10);
    EXPECT_EQ(items().size(), 72u);
    EXPECT_EQ(items()[0]->x1, 60);
    EXPECT_EQ(items()[71]->x2, 60);  // closed
}

TEST_F(FieldView, DiscStepsAndDimensionLines)
{
    Select_Field_Area(n);
    struct Case {
        double r;
        size_t rects;
    } cases[] = {{5, 16}, {50, 32}, {100, 64}};
    for (const Case& c : cases) {
        size_t before = items().size();
        Add_View_Disc(200, 200, c.r);
        EXPECT_EQ(items().size() - before, c.rects) << c.r;
        // The first rectangle is the vertical diameter.
        const ScrollAreaItem& first = *items()[before];
        EXPECT_EQ(first.x1, 200);
        EXPECT_EQ(first.x2, 200);
        EXPECT_EQ(first.y2 - first.y1, static_cast<int>(2 * c.r));
    }
    // A horizontal dimension: the line extended by 5 at both ends, the
    // extension lines from 5 below to the offset.
    renew_area();
    Select_Field_Area(n);
    Add_View_Dimension(2, 10, 50, 110, 50, 20);
    ASSERT_EQ(items().size(), 3u);
    int expect[3][4] = {{5, 50, 115, 50}, {10, 45, 10, 70}, {110, 45, 110, 70}};
    for (int i = 0; i < 3; ++i) {
        const ScrollAreaItem& l = *items()[static_cast<size_t>(i)];
        EXPECT_EQ(l.x1, expect[i][0]);
        EXPECT_EQ(l.y1, expect[i][1]);
        EXPECT_EQ(l.x2, expect[i][2]);
        EXPECT_EQ(l.y2, expect[i][3]);
    }
}

// Dimensions in all four axis directions keep their extension-line sides
// (pages place their texts by them); slanted ones lie along their points
// with the extension lines at right angles (hand values: direction d, normal
// n, A = P1 - 5 d, B = P2 + 5 d, extension lines from P - 5 n to P + 20 n).
TEST_F(FieldView, DimensionsLieAlongTheirPoints)
{
    struct Case {
        double scale, x1, y1, x2, y2;
        int lines[3][4];
    } cases[] = {
        {1, 10, 50, 110, 50, {{5, 50, 115, 50}, {10, 45, 10, 70}, {110, 45, 110, 70}}},
        {1, 110, 50, 10, 50, {{115, 50, 5, 50}, {110, 55, 110, 30}, {10, 55, 10, 30}}},
        {1, 50, 10, 50, 110, {{50, 5, 50, 115}, {45, 10, 70, 10}, {45, 110, 70, 110}}},
        {1, 50, 110, 50, 10, {{50, 115, 50, 5}, {55, 110, 30, 110}, {55, 10, 30, 10}}},
        // (0, 0) - (3, 4) at 20 pixels per unit: d = (0.6, 0.8), n = (0.8, -0.6)
        {20, 0, 0, 3, 4, {{-3, -4, 63, 84}, {-4, 3, 16, -12}, {56, 83, 76, 68}}},
        // (0, 0) - (4, 3): nearer the horizontal, d = (0.8, 0.6), n = (-0.6, 0.8)
        {20, 0, 0, 4, 3, {{-4, -3, 84, 63}, {3, -4, -12, 16}, {83, 56, 68, 76}}},
    };
    for (const Case& c : cases) {
        renew_area();
        Select_Field_Area(n);
        Set_View_Transform(0, 0, 0, c.scale);
        Add_View_Dimension(2, c.x1, c.y1, c.x2, c.y2, 20);
        ASSERT_EQ(items().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ScrollAreaItem& l = *items()[static_cast<size_t>(i)];
            EXPECT_EQ(l.x1, c.lines[i][0]) << c.x2 << "," << c.y2 << " line " << i;
            EXPECT_EQ(l.y1, c.lines[i][1]) << c.x2 << "," << c.y2 << " line " << i;
            EXPECT_EQ(l.x2, c.lines[i][2]) << c.x2 << "," << c.y2 << " line " << i;
            EXPECT_EQ(l.y2, c.lines[i][3]) << c.x2 << "," << c.y2 << " line " << i;
        }
    }
}

TEST_F(FieldView, ASecondPolygonFillReplacesTheFirstsPoints)
{
    Select_Field_Area(n);
    double xs1[3] = {0, 20, 0}, ys1[3] = {0, 0, 20};
    double xs2[4] = {30, 60, 60, 30}, ys2[4] = {30, 30, 60, 60};
    Add_View_Polygon_Fill(3, xs1, ys1);
    Add_View_Polygon_Fill(4, xs2, ys2);
    plat_draw_log_clear();
    Show_Scroll_Area(n);
    EXPECT_EQ(plat_draw_log_find("pxFill", "4 130,130 160,130 160,160 130,160"), 2);
    EXPECT_EQ(plat_draw_log_find("pxFill", "3 "), 0);
}

TEST_F(FieldView, MessageModeFourDrawsThroughTheLabels)
{
    Select_Field_Area(n);
    Install_Field_Message_Hooks();
    Set_Message_Mode(4);
    int black = Get_Field_Colour();
    Print_Message("%s", ("Wert " + M + "C4 rot" + M + " Ende").c_str());
    ASSERT_EQ(items().size(), 3u);
    EXPECT_EQ(items()[0]->text, "Wert ");
    EXPECT_EQ(items()[0]->colour, black);
    EXPECT_EQ(items()[1]->text, "rot");
    EXPECT_EQ(items()[1]->colour, 4);
    EXPECT_EQ(items()[2]->text, "Ende");
    EXPECT_EQ(items()[2]->colour, black);
    // "Wert " is 7 * 5 - 2 + 3 = 36 wide, "rot" 19 + 3.
    EXPECT_EQ(items()[1]->x1, 15 + 36);
    EXPECT_EQ(items()[2]->x1, 15 + 36 + 22);
    int x, y;
    Get_Message_Cursor(&x, &y);
    EXPECT_EQ(y, 36);
    Print_Message("^b^2Titel");
    EXPECT_EQ(items().back()->text, "Titel");
    EXPECT_EQ(items().back()->x2, 1);  // bold
    Get_Message_Cursor(&x, &y);
    EXPECT_EQ(y, 44);
}

TEST_F(FieldView, ZoomLeavesTheScreenAndShadingKeepsHue)
{
    pxFgc(Nearest_Color_Index(10, 200, 30));
    pxRect(0, 0, 200, 200);
    pxFgc(3);
    pxRect(40, 40, 120, 90);
    std::vector<uint32_t> before;
    for (int y = 0; y <= 210; ++y)
        for (int x = 0; x <= 210; ++x) before.push_back(plat_pixel(x, y));
    Zoom_Rectangle(10, 10, 30, 30, 5, 20, 190, 180);
    std::vector<uint32_t> after;
    for (int y = 0; y <= 210; ++y)
        for (int x = 0; x <= 210; ++x) after.push_back(plat_pixel(x, y));
    EXPECT_TRUE(before == after);
    EXPECT_EQ(plat_draw_log_find("pxLine", nullptr), 7 * 8);

    int c = Nearest_Color_Index(200, 100, 50);
    EXPECT_EQ(Shade_Colour(c, 0), c);
    EXPECT_EQ(Shade_Colour(c, -100), Nearest_RGB_Color(0, 0, 0));
    // (200, 100, 50): L = 0.4902, S = 0.6; 20 % lighter: L = 0.5882,
    // H = 1/18, q = 0.83529, p = 0.34118 -> (213.0, 129.0, 87.0) by hand.
    int r = 200, g = 100, b = 50;
    Shade_RGB(&r, &g, &b, 20);
    EXPECT_EQ(r, 213);
    EXPECT_EQ(g, 129);
    EXPECT_EQ(b, 87);
}

TEST_F(FieldView, PictureChoiceAnswersThePartOr99)
{
    Undefine_Prop_Sheet();
    const char* comments[3] = {"eins", "zwei", "drei"};
    PictureChoice c = {500, 300, 200, 200, "Wahl", 80, 40, 3, comments, "wahl.bmp"};
    struct Case {
        int x, y, code;
        int answer;
    } cases[] = {
        {0, 0, 4, -1},                                // the code n + 1
        {5, 5, 0, 99},                                // outside the sheet
        {200 + 7 + 85 + 40, 200 + 13 + 12 + 10, 0, 2},  // on the second part
    };
    for (const Case& k : cases) {
        if (k.code)
            plat_code_push(k.code);
        else
            plat_click_push(k.x, k.y);
        EXPECT_EQ(Show_Picture_Choice(c), k.answer) << k.x << "," << k.y;
    }
    EXPECT_EQ(plat_journal_find("BUTTON", "zwei"), 3);
    EXPECT_EQ(plat_draw_log_find("pxDrawTransparentDIB", "\"wahl.bmp\""), 3);
    plat_code_push(2);
    EXPECT_EQ(Show_Picture_Choice_List(c), 2);
}

}  // namespace
