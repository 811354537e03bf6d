// Tests of the pen-plot library: the graphic head with its mode and window
// lines, pen moves and the segment records, the full line buffer, moved
// origins and scale factors, texts, numbers, marker symbols of the stroke
// font, curves through arrays, the attribute records and the fatal stop.
#include "analysis/opltxx.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using frametest::read_file;

namespace {

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> r;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) r.push_back(l);
    return r;
}

class PenPlot : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        Pen_Plot_Reset();
        int32_t unit = 78;
        PLOPEN(unit, "plan.dad", 8);
    }
    void TearDown() override
    {
        PLCLOS();
        Pen_Plot_Reset();
        ScratchDir::TearDown();
    }
    // Head over the window 0..20 x 0..10 and start of drawing.
    static void head(const char *title = "", float x1 = 0, float x2 = 20, float y1 = 0, float y2 = 10)
    {
        float r = 0;
        int32_t c = 0;
        PLHEAD(x1, x2, y1, y2, r, r, c, nullptr, c, nullptr, title, (int)std::strlen(title));
    }
    static void move(float x, float y, int32_t pen) { PLMOVE(x, y, pen); }
    // The lines written after the head and the start records.
    std::vector<std::string> body()
    {
        PLCLOS();
        std::vector<std::string> all = lines_of(read_file("plan.dad"));
        size_t at = 0;
        while (at < all.size() && all[at] != " 5 0.023") ++at;
        return std::vector<std::string>(all.begin() + (long)(at < all.size() ? at + 1 : 0), all.end());
    }
    static int segments(const std::vector<std::string> &ls)
    {
        int n = 0;
        for (const auto &l : ls) n += l.rfind("1 ", 0) == 0;
        return n;
    }
};

}  // namespace

TEST_F(PenPlot, HeadWithModeAndWindowLines)
{
    head("Plan A  ");
    EXPECT_EQ(PLSTAT(), 1);
    head("   ");  // ends the first graphic
    PLCLOS();
    EXPECT_EQ(read_file("plan.dad"),
              " #SHOWGRAFIC\n 1 0 0\n Plan A  \n 0 0 0\n    348750\n    0.00    20.00     0.00    10.00 \n"
              " 0\n"
              " #SHOWGRAFIC\n 0 0 0\n 0 0 0\n    348750\n    0.00    20.00     0.00    10.00 \n");
}

TEST_F(PenPlot, HeadWithoutPlotUnitFails)
{
    PLCLOS();
    float a = 0, b = 1;
    int32_t c = 0;
    EXPECT_EQ(PLHEAD(a, b, a, b, a, a, c, nullptr, c, nullptr, "x", 1), -1);
    EXPECT_EQ(PLSTAT(), -1);
    PLSTRT();
    EXPECT_EQ(PLSTAT(), -1);
}

TEST_F(PenPlot, MovesWriteSegmentRecords)
{
    head();
    move(1, 1, 2);  // not drawing yet: nothing
    PLSTRT();
    EXPECT_EQ(PLSTAT(), 2);
    move(0, 0, 3);
    move(10, 0, 2);
    move(10, 5, 2);
    move(3, 3, 7);  // other codes do nothing
    PLENDG();
    EXPECT_EQ(PLSTAT(), 0);
    EXPECT_EQ(body(), (std::vector<std::string>{"1     0.00     0.00    10.00     0.00",
                                                "1    10.00     0.00    10.00     5.00", " 0"}));
}

TEST_F(PenPlot, StartRecordsAndSinglePointsAreDropped)
{
    head();
    PLSTRT();
    move(4, 4, 3);
    move(6, 6, 3);  // a single pending point is dropped
    PLENDG();
    PLCLOS();
    std::vector<std::string> all = lines_of(read_file("plan.dad"));
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[5], " 8 1");
    EXPECT_EQ(all[6], " 12 1");
    EXPECT_EQ(all[7], " 5 0.023");
    EXPECT_EQ(all[8], " 0");
}

TEST_F(PenPlot, SixtyPointsGiveFiftyNineSegments)
{
    head();
    PLSTRT();
    for (int i = 0; i < 60; ++i) move((float)i * 0.1f, (float)(i % 2), i == 0 ? 3 : 2);
    PLENDG();
    std::vector<std::string> b = body();
    EXPECT_EQ(segments(b), 59);
    // The 50th segment starts where the flushed line ended.
    EXPECT_EQ(b[48].substr(19), b[49].substr(1, 18));
    EXPECT_EQ(b[49], "1     4.90     1.00     5.00     0.00");
}

TEST_F(PenPlot, NegativeCodeMovesTheOrigin)
{
    head();
    PLSTRT();
    move(5, 5, -3);
    move(1, 1, 2);
    float f = 2;
    PLFACT(f);   // the origin keeps its place on the plot
    move(0, 0, 2);
    move(1, 0, 2);
    PLENDG();
    EXPECT_EQ(body(), (std::vector<std::string>{"1     5.00     5.00     6.00     6.00",
                                                "1     6.00     6.00     5.00     5.00",
                                                "1     5.00     5.00     7.00     5.00", " 0"}));
}

TEST_F(PenPlot, HeadOriginIsTheWindowCorner)
{
    head("", 10, 30, 5, 15);
    PLSTRT();
    move(10, 5, 3);
    move(12, 6, 2);
    PLENDG();
    EXPECT_EQ(body(), (std::vector<std::string>{"1     0.00     0.00     2.00     1.00", " 0"}));
}

TEST_F(PenPlot, TextsAndNumbers)
{
    head();
    PLSTRT();
    float x = 2, y = 3, h = 1, a = 0;
    int32_t n = 3;
    PLTEXT(x, y, h, "ABCDEF", 6, a, n);  // same height and angle: no 12/14 records
    h = 2.5f;
    a = 90;
    PLTEXT(x, y, h, "AB", 2, a, n);
    std::string longText(150, 'q');
    n = 150;
    PLTEXT(x, y, h, longText.c_str(), 150, a, n);
    float v = 0.5f;
    int32_t d = 1;
    PLNUMB(x, y, h, v, a, d);
    v = 0;
    d = 0;
    PLNUMB(x, y, h, v, a, d);
    v = -1.25f;
    d = 2;
    PLNUMB(x, y, h, v, a, d);
    PLENDG();
    EXPECT_EQ(body(), (std::vector<std::string>{
                          "3     2.00     3.00 \xAE" "ABC\xAF", "12     2.50", "14    90.00 0",
                          "3     2.00     3.00 \xAE" "AB\xAF",
                          "3     2.00     3.00 \xAE" + std::string(100, 'q') + "\xAF",
                          "3     2.00     3.00 \xAE.5\xAF", "3     2.00     3.00 \xAE\xAF",
                          "3     2.00     3.00 \xAE-1.25\xAF", " 0"}));
}

TEST_F(PenPlot, MarkerSymbolIsCentred)
{
    head();
    PLSTRT();
    float x = 10, y = 10, h = 7, a = 0;
    int32_t n = -1;
    PLTEXT(x, y, h, " 0", 2, a, n);  // symbol 0, the square, unit 1
    PLENDG();
    EXPECT_EQ(body(), (std::vector<std::string>{"12     7.00",
                                                "1     8.00     8.00    12.00     8.00",
                                                "1    12.00     8.00    12.00    12.00",
                                                "1    12.00    12.00     8.00    12.00",
                                                "1     8.00    12.00     8.00     8.00", " 0"}));
}

TEST_F(PenPlot, StrokeFontCoversEveryCode)
{
    head();
    PLSTRT();
    float x = 0, y = 0, h = 7, a = 0;
    int32_t pen = 1;
    std::vector<int> perCode;
    int before = 0;
    for (int32_t c = 0; c < 130; ++c) {
        int32_t code = c;
        PLSYMB(x, y, h, code, a, pen);
        PLENDG();
        head();
        PLSTRT();
    }
    PLENDG();
    std::vector<std::string> all = lines_of((PLCLOS(), read_file("plan.dad")));
    // Split the segment counts per symbol at the graphic ends.
    int count = 0;
    for (const auto &l : all) {
        if (l == " 0") {
            perCode.push_back(count - before);
            before = count;
        }
        if (l.rfind("1 ", 0) == 0) {
            ++count;
            EXPECT_EQ(l.find('*'), std::string::npos) << l;
            // Every point lies within the 8 x 8 grid of unit 1.
            float x1, y1, x2, y2;
            ASSERT_EQ(std::sscanf(l.c_str() + 1, "%f %f %f %f", &x1, &y1, &x2, &y2), 4);
            EXPECT_TRUE(x1 >= 0 && x1 <= 7 && y1 >= 0 && y1 <= 7 && x2 >= 0 && x2 <= 7 && y2 >= 0 && y2 <= 7);
        }
    }
    ASSERT_GE(perCode.size(), 130u);
    EXPECT_EQ(perCode[0], 4);     // square
    EXPECT_EQ(perCode[' '], 0);   // blank
    EXPECT_EQ(perCode[20], 0);    // no symbol: blank
    EXPECT_EQ(perCode[129], 0);   // beyond 127: blank
    EXPECT_EQ(perCode['H'], 3);
    EXPECT_EQ(perCode['h'], perCode['H']);
    for (int c = '!'; c <= '~'; ++c) EXPECT_GT(perCode[c], 0) << c;
}

TEST_F(PenPlot, CurveThroughArrays)
{
    head();
    PLSTRT();
    // Three points, start 0 and step 1 in x, start 0 and step 2 in y.
    float xs[] = {0, 1, 2, 0, 1}, ys[] = {0, 2, 4, 0, 2};
    int32_t n = 3, k = 1, j = 0, l = 0;
    PLLINE(xs, ys, n, k, j, l);
    // Reversed arrays: drawn from the point nearer the origin.
    float rx[] = {2, 1, 0, 0, 1}, ry[] = {4, 2, 0, 0, 2};
    PLLINE(rx, ry, n, k, j, l);
    PLENDG();
    std::vector<std::string> seg = {"1     0.00     0.00     1.00     1.00", "1     1.00     1.00     2.00     2.00"};
    EXPECT_EQ(body(), (std::vector<std::string>{seg[0], seg[1], seg[0], seg[1], " 0"}));
}

TEST_F(PenPlot, CurveWithSymbolsOnly)
{
    head();
    PLSTRT();
    float xs[] = {0, 1, 2, 0, 1}, ys[] = {0, 1, 2, 0, 1};
    int32_t n = 3, k = 1, j = -2, l = 15;  // small square at points 0 and 2
    PLLINE(xs, ys, n, k, j, l);
    PLENDG();
    EXPECT_EQ(segments(body()), 8);
}

TEST_F(PenPlot, CurveWithLineAndSymbols)
{
    head();
    PLSTRT();
    float xs[] = {0, 1, 2, 0, 1}, ys[] = {0, 1, 2, 0, 1};
    int32_t n = 3, k = 1, j = 1, l = 15;  // line and a symbol at every point
    PLLINE(xs, ys, n, k, j, l);
    PLENDG();
    EXPECT_EQ(segments(body()), 2 + 12);
}

TEST_F(PenPlot, AttributeRecords)
{
    head();
    PLSTRT();
    move(0, 0, 3);
    move(1, 0, 2);
    float w = 5;
    PLWIDE(w);  // written at once, the line stays pending
    int32_t pen = 2;
    PLPEN(pen);  // writes the pending line and goes on from its end
    move(1, 1, 2);
    int32_t flags = 3;
    PLFLAG(flags);
    PLPAGE();
    PLENDG();
    EXPECT_EQ(body(), (std::vector<std::string>{"5   0.500", "1     0.00     0.00     1.00     0.00", "",
                                                "#SETFLAGS", "         3", "", "#NEWPAGE",
                                                "1     1.00     0.00     1.00     1.00", " 0"}));
}

TEST_F(PenPlot, FailStopsTheRunWith89999)
{
    frametest::start_run_header("TEST");
    FEHLE_Reset();
    auto fail = [] {
        int open = 99;
        FEHLE(open);
        fio::open(6, "listing.dru", "UNKNOWN", "FORMATTED");
        float a = 0, b = 10;
        int32_t c = 0;
        PLHEAD(a, b, a, b, a, a, c, nullptr, c, nullptr, "", 0);
        PLSTRT();
        PLFAIL("QVPLOT", 6);
    };
    EXPECT_EXIT(fail(), ::testing::ExitedWithCode(3), "");
    EXPECT_NE(read_file("TEST.ERF").find(" Fehler in Programm QVPLOT\n"), std::string::npos);
    EXPECT_EQ(read_file("TEST.RTI").substr(0, 7), "STAT 3\n");
    EXPECT_NE(read_file("listing.dru").find("89999"), std::string::npos);
    std::string plan = read_file("plan.dad");
    EXPECT_EQ(plan.substr(plan.size() - 3), " 0\n");
    FEHLE_Reset();
}
