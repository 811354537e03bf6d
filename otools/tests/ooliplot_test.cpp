// Graphics writer state: block header and window orientation, captions, the
// scale check and its message, groups and redirection, bounds and paper
// points; the plan file's headers, setters and entity ids.
#include "otools/ooliplot.h"

#include "forms/message.h"
#include "otools/tests/memstream.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const double kPi = 3.14159265358979323846;

// The writer keeps its state in one global object that Plot_State() hands out, so a test would
// inherit scales, streams and entity ids from the test before it. The fixture resets that state on
// both sides of a test. gtest runs TearDown before it destroys the fixture, so the second reset
// happens while doc still exists.
class PlotWriter : public ::testing::Test {
protected:
    MemStream doc;
    void SetUp() override
    {
        plat_test_reset();
        Reset_Plot_State();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to write
        // through a null doc.f.
        ASSERT_NE(doc.f, nullptr);
    }
    void TearDown() override
    {
        Reset_Plot_State();
        // MessageMode is a separate global. ScaleCheck ends with it at 3, and the next test would
        // start in that mode without this line.
        MessageMode = 0;
        plat_test_reset();
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(PlotWriter, HeaderWindowAndOrientation)
{
    // The arguments are stream, x1, y1, x2, y2, scale, angle and captions. The last header line
    // gives the window in paper units in the order x1 x2 y1 y2, so 10 and 5 at scale 2 become 20
    // and 10.
    Open_Plot_Graphic(doc.f, 0, 0, 10, 5, 2, 0, nullptr);
    EXPECT_EQ(doc.text(), "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 20.000000 0.000000 10.000000\n");
    // This is a reference to the live state, so the checks in the loop below see what the latest
    // opening set without fetching it again.
    const PlotState& s = Plot_State();
    EXPECT_EQ(s.mirror_mode, 0);
    EXPECT_EQ(s.y_down, 0);
    EXPECT_EQ(s.x_direction, 1);
    EXPECT_EQ(s.orientation, 1.0);
    // The sum of the two window y values before scaling: 0 + 5, not 0 + 10.
    EXPECT_EQ(s.mirror_sum, 5.0);

    // The sign is the product of the two axis directions: one reversed axis gives -1, two reversed
    // axes cancel to 1. mirror follows y alone (2 when it runs down, else 0), and xdir follows x
    // alone (1 forward, 3 reversed).
    struct Case { double x1, y1, x2, y2; int mirror, down, xdir; double sign; } cases[] = {
        {0, 5, 10, 0, 2, 1, 1, -1},   // y running down
        {0, 5, 10, 5, 2, 1, 1, -1},   // y1 = y2 counts as running down
        {10, 5, 0, 0, 2, 1, 3, 1},    // both axes reversed
        {10, 0, 0, 5, 0, 0, 3, -1},
    };
    for (auto c : cases) {
        // With a null stream the opening still computes the whole window state, which lets these
        // cases run without any output to compare.
        Open_Plot_Graphic(nullptr, c.x1, c.y1, c.x2, c.y2, 1, 0, nullptr);
        EXPECT_EQ(s.mirror_mode, c.mirror) << c.x1 << " " << c.y1;
        EXPECT_EQ(s.y_down, c.down) << c.x1 << " " << c.y1;
        EXPECT_EQ(s.x_direction, c.xdir) << c.x1 << " " << c.y1;
        EXPECT_EQ(s.orientation, c.sign) << c.x1 << " " << c.y1;
    }

    // |phi| = 0.0004 rounds to 0 at three decimals: the window stays, the
    // primitives still rotate by the exact angle.
    MemStream small;
    Open_Plot_Graphic(small.f, 0, 0, 10, 5, 1, -0.0004, nullptr);
    EXPECT_TRUE(contains(small.text(), "-1\n0.000000 10.000000 0.000000 5.000000\n"));
    EXPECT_EQ(s.phi, -0.0004);

    // A quarter turn: corners (0,0) (10,0) (10,5) (0,5) go to x' = y,
    // y' = -x: x in 0..5, y in -10..0, axes keep their direction.
    MemStream turned;
    // The Ex form takes separate x and y scales. They apply after the rotation: x' 0..5 times 2
    // gives 0..10, and y' -10..0 times 3 gives -30..0.
    Open_Plot_Graphic_Ex(turned.f, 0, 0, 10, 5, 2, 3, kPi / 2, nullptr);
    EXPECT_TRUE(contains(turned.text(), "-1\n0.000000 10.000000 -30.000000 0.000000\n"));
    EXPECT_EQ(s.smaller_scale, 2);
    EXPECT_EQ(s.larger_scale, 3);
    // The sum uses the rotated but unscaled y values, -10 + 0. The tolerance is needed because
    // cos(kPi / 2) is not exactly zero in floating point.
    EXPECT_NEAR(s.mirror_sum, -10, 1e-12);
    // Reversed x axis: the new x1 is the largest rotated x.
    MemStream reversed;
    Open_Plot_Graphic(reversed.f, 10, 0, 0, 5, 1, kPi / 2, nullptr);
    EXPECT_TRUE(contains(reversed.text(), "-1\n5.000000 0.000000 -10.000000 0.000000\n"));
}

TEST_F(PlotWriter, Captions)
{
    // The braces zero all six captions, so the one set below is the only one present. The header
    // writes three presence flags, then the texts whose flag is 1, and repeats this for the second
    // three.
    PlotCaptions c{};
    std::strcpy(c.lines[1], "abc");
    Open_Plot_Graphic(doc.f, 0, 0, 1, 1, 1, 0, &c);
    EXPECT_EQ(doc.text(), "#SHOWGRAFIC\n 0 1 0\n abc\n 0 0 0\n-1\n0.000000 1.000000 0.000000 1.000000\n");

    MemStream all;
    PlotCaptions full;
    // Filling the whole struct leaves no terminator in any caption, so the writer has to stop at
    // the field width itself. A plain string read would run on into the next caption.
    std::memset(&full, 'x', sizeof full);  // not terminated: 80 characters each
    std::strcpy(full.lines[3], "Schnitt «A»");
    Open_Plot_Graphic(all.f, 0, 0, 1, 1, 1, 0, &full);
    const std::string x80(80, 'x');
    // The literal is split after \xAE because a hex escape takes in every hex digit that follows,
    // and the A would become part of it. Caption 3 is the first of the second group, so its text
    // comes after the second row of flags.
    EXPECT_EQ(all.text(), "#SHOWGRAFIC\n 1 1 1\n " + x80 + "\n " + x80 + "\n " + x80 + "\n 1 1 1\n Schnitt \xAE" "A\xAF\n " +
                              x80 + "\n " + x80 + "\n-1\n0.000000 1.000000 0.000000 1.000000\n");
}

TEST_F(PlotWriter, BadScalesWriteNothing)
{
    // A valid opening first puts a stream and a scale into the state, so the checks below can tell
    // what a refused opening clears and what it keeps.
    Open_Plot_Graphic(doc.f, 0, 0, 10, 5, 2, 0, nullptr);
    const std::string before = doc.text();
    const double nan = std::nan("");
    Open_Plot_Graphic(doc.f, 0, 0, 10, 5, 0, 0, nullptr);
    EXPECT_EQ(Plot_State().document, nullptr);  // no primitive writes into a block without header
    // The refused opening drops the stream but leaves the earlier scale of 2 in place.
    EXPECT_EQ(Plot_State().sx, 2);
    // The bad value sits in a different argument in each of these three calls: the y scale, then
    // x2, then the angle. One non-finite argument is enough to refuse the opening.
    Open_Plot_Graphic_Ex(doc.f, 0, 0, 10, 5, 1, nan, 0, nullptr);
    Open_Plot_Graphic_Ex(doc.f, 0, 0, INFINITY, 5, 1, 1, 0, nullptr);
    Open_Plot_Graphic(doc.f, 0, 0, 10, 5, 1, nan, nullptr);
    EXPECT_EQ(doc.text(), before);
}

TEST_F(PlotWriter, ScaleCheck)
{
    // The list holds scale denominators, and the check returns the index of the first one whose
    // 1/s is strictly below q, not the denominator itself.
    const double s[3] = {100, 200, 500};
    EXPECT_EQ(Check_Plot_Scale(20, 10, 100, 50, 3, s), 0);  // q = min(10/50, 20/100) = 0.2 > 0.01
    // q = 1/100 exactly: 1:100 does not fit, 1:200 does.
    EXPECT_EQ(Check_Plot_Scale(1, 1, 100, 100, 3, s), 1);
    // q = 0.004 (height decides: 0.4/100): only 1:500 (0.002).
    EXPECT_EQ(Check_Plot_Scale(10, 0.4, 100, 100, 3, s), 2);
    // Compared as it stands, 1 / -100 would be below q = 0.004 and would win at index 0. The entry
    // is passed over but still counts, so 500 is reported as index 1.
    const double odd[2] = {-100, 500};  // a negative denominator is no scale
    EXPECT_EQ(Check_Plot_Scale(10, 0.4, 100, 100, 2, odd), 1);
    // The successful checks so far must not have printed anything.
    EXPECT_EQ(plat_journal_find("PRINT", nullptr), 0);

    Set_Message_Mode(3);
    // Even the smallest scale, 1/500 = 0.002, is larger than q, so the result is -1 and the
    // message goes to the print journal.
    EXPECT_EQ(Check_Plot_Scale(1, 1, 1000, 1000, 3, s), -1);  // q = 0.001
    EXPECT_EQ(MessageMode, 3);                                // the caller's mode back
    EXPECT_EQ(plat_journal_find("PRINT", "Benötigter Maßstab für Darstellung in der Druckliste zu klein!|"
                                         "  -> Geometriedaten überprüfen und korrigieren."),
              1);
    // An empty list and a null list count as no fitting scale and print the same message, which
    // brings the total to 1 + 2 = 3.
    EXPECT_EQ(Check_Plot_Scale(1, 1, 1, 1, 0, s), -1);
    EXPECT_EQ(Check_Plot_Scale(1, 1, 1, 1, 3, nullptr), -1);
    EXPECT_EQ(plat_journal_find("PRINT", "zu klein"), 3);
}

TEST_F(PlotWriter, GroupsRedirectionVersionAndBounds)
{
    PlotState& s = Plot_State();
    EXPECT_EQ(Get_Dad_Writer_Version(), 338);
    Set_Dad_Writer_Version(334);
    EXPECT_EQ(Get_Dad_Writer_Version(), 334);
    EXPECT_EQ(s.axis_cross, 1);
    Set_Axis_Cross_Enabled(0);
    EXPECT_EQ(s.axis_cross, 0);
    EXPECT_EQ(s.chart, 1);
    EXPECT_EQ(s.fill, 1);

    Open_Plot_Graphic(doc.f, 0, 0, 10, 5, 1, 0.5, nullptr);
    // Remembers the header length, so the check of the group lines can cut off what the opening
    // wrote.
    const size_t header = doc.text().size();
    s.text_angle = 0.1;
    Begin_Plot_Group();  // outer
    s.text_angle = 0.2;
    s.phi = 0.7;
    Begin_Plot_Group();  // inner: overwrites the one slot
    s.text_angle = 0.3;
    s.phi = 0.9;
    // The single slot holds the pair saved by the inner begin, text angle 0.2 and phi 0.7. The
    // outer pair of 0.1 and 0.5 is gone by now.
    End_Plot_Group();
    EXPECT_EQ(s.text_angle, 0.2);
    // Changing the angle again shows that the second end really restores from the slot and does
    // not just leave the value of the first end standing.
    s.text_angle = 0.4;
    End_Plot_Group();  // restores the state of the inner begin
    EXPECT_EQ(s.text_angle, 0.2);
    EXPECT_EQ(s.phi, 0.7);
    s.colour_mode = 0;
    Begin_Plot_Group();
    End_Plot_Group();
    // Begin writes 30 and 52, end writes 31 and 53. With colour mode 0 the second line of each
    // pair is left out, so the last group shows as a bare 30 and 31.
    EXPECT_EQ(doc.text().substr(header), " 30\n 52\n 30\n 52\n 31\n 53\n 31\n 53\n 30\n 31\n");

    MemStream other, third;
    Restore_Plot_Output();  // nothing kept: null
    EXPECT_EQ(s.document, nullptr);
    // The restore above replaced the stream with null, so doc has to be set again before the
    // redirections.
    s.document = doc.f;
    Redirect_Plot_Output(other.f);
    Redirect_Plot_Output(third.f);  // keeps only the second previous stream
    EXPECT_EQ(s.document, third.f);
    Restore_Plot_Output();
    EXPECT_EQ(s.document, other.f);

    // Bounds survive openings until reset; non-finite points are skipped.
    double a, b, c, d;
    // The order is smallest x, smallest y, largest x, largest y. Empty bounds hold 1e100 as
    // minimum and -1e100 as maximum, so the first point replaces all four.
    Get_Plot_Bounds(&a, &b, &c, &d);
    EXPECT_EQ(a, 1e100);
    EXPECT_EQ(d, -1e100);
    Extend_Plot_Bounds(1, 2);
    Open_Plot_Graphic(nullptr, 0, 0, 1, 1, 1, 0, nullptr);
    Extend_Plot_Bounds(-3, 5);
    // The point is dropped as a whole: its finite y of 100 does not reach the bounds, and the
    // largest y stays 5.
    Extend_Plot_Bounds(NAN, 100);
    Get_Plot_Bounds(&a, &b, &c, &d);
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 5);
    // Each output pointer may be null, here all of them at once.
    Get_Plot_Bounds(nullptr, nullptr, nullptr, nullptr);
    Reset_Plot_Bounds();
    Get_Plot_Bounds(&a, &b, &c, &d);
    EXPECT_EQ(a, 1e100);
    EXPECT_EQ(b, 1e100);
    EXPECT_EQ(c, -1e100);
    EXPECT_EQ(d, -1e100);
}

TEST_F(PlotWriter, LengthsAndPaperPoints)
{
    Open_Plot_Graphic_Ex(nullptr, 0, 0, 10, 10, 2, 4, kPi / 6, nullptr);
    double x, y;
    // A paper length is divided by each scale, 3 / 2 and 3 / 4. The 30 degree window angle plays
    // no part in it.
    Plot_Length_To_World(3, &x, &y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 0.75);
    // (2, 1) at 30 degrees: x' = 2 cos + 1 sin = sqrt(3) + 0.5, y' = cos - 2 sin = sqrt(3)/2 - 1.
    Plot_Point_To_Paper(2, 1, &x, &y);
    // In numbers: x' = 2.2321 times 2 is 4.4641, and y' = -0.1340 times 4 is -0.5359. Each axis
    // takes its own scale after the rotation.
    EXPECT_NEAR(x, 2 * (std::sqrt(3.0) + 0.5), 1e-12);
    EXPECT_NEAR(y, 4 * (std::sqrt(3.0) / 2 - 1), 1e-12);
    Plot_Point_To_Paper(2, 1, nullptr, &y);
    EXPECT_NEAR(y, 4 * (std::sqrt(3.0) / 2 - 1), 1e-12);
}

// ---- Plan file ----------------------------------------------------------------------

TEST_F(PlotWriter, PlanColourHeaderAndSetters)
{
    MemStream plan;
    // The title is a printf format with its arguments. The sheet size line is the window extent
    // times the scale: (8 + 2) * 2 = 20 and (4 + 1) * 2 = 10.
    Open_PixView_Entities_Colour(plan.f, -2, -1, 8, 4, 2, 0, "Plan %d", 7);
    const std::string t = plan.text();
    const std::string head = "zavu-PixView (1.0)A\nPlan 7\n20.000000 10.000000\n0\n\n*TABLES\n-colors";
    EXPECT_EQ(t.compare(0, head.size(), head), 0);
    EXPECT_TRUE(contains(t, "-colors 5\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n-pens 42\n"
                            " 0  0.180000 0\n 1  0.200000 0\n"));
    EXPECT_TRUE(contains(t, " 40  1.000000 5\n 41  0.020000 5\n-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n"
                            " 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n-fonts 12\n"));
    const char* fonts[12] = {
        " 0 « 0.18  normal  » 0 0 1.800000 0.700000 3.000000 0.000000 1",
        " 1 « 0.18  kursiv  » 0 0 1.800000 0.700000 3.000000 15.000000 1",
        " 2 « 0.20  normal  » 0 0 2.000000 0.700000 3.000000 0.000000 1",
        " 3 « 0.20  kursiv  » 0 0 2.000000 0.700000 3.000000 15.000000 1",
        " 4 « 0.35  normal  » 0 1 3.500000 0.700000 3.000000 0.000000 1",
        " 5 « 0.35  kursiv  » 0 1 3.500000 0.700000 3.000000 15.000000 1",
        " 6 « 0.50  normal  » 0 0 5.000000 0.700000 3.000000 0.000000 1",
        " 7 « 0.50  kursiv  » 0 0 5.000000 0.700000 3.000000 15.000000 1",
        " 8 « 0.70  normal  » 0 1 7.000000 0.700000 3.000000 0.000000 1",
        " 9 « 0.70  kursiv  » 0 1 7.000000 0.700000 3.000000 15.000000 1",
        " 10 « 1.0   normal  » 0 1 10.000000 0.700000 3.000000 0.000000 1",
        " 11 « 1.0   kursiv  » 0 1 10.000000 0.700000 3.000000 15.000000 1",
    };
    // The table is joined with its head line and the start of the fillings table, so an extra,
    // missing or reordered font row breaks the match.
    std::string table = "-fonts 12\n";
    for (const char* f : fonts) table += std::string(f) + "\n";
    EXPECT_TRUE(contains(t, table + "-fillings 18\n 0 -45.000000 1   0 1.000000 6 0\n"
                                    " 1 45.000000 2   0 1.000000 6 0    1 1.000000 6 1 \n"
                                    " 2 0.000000 1   0 0.010000 0 0\n 3 -45.000000 1   0 1.000000 13 0\n"));
    // Plan scale 2: name 1:50, factor 50, origin (2, 1) times 2.
    EXPECT_TRUE(contains(t, " 17 0.000000 1   0 0.010000 35 0\n-coordinates 1\n"
                            " 0 «1:50» 50 0 4.000000 2.000000 0 0.0 0.0 0 0.0 0.0\n-layers 5\n"
                            " 0 «Folie 1» 1 1 «Schnitt»\n 1 «Folie 2» 1 1 «Bewehrung»\n"
                            " 2 «Folie 3» 1 1 «Vermaßung»\n 3 «Folie 4» 1 1 «Schraffur»\n"
                            " 4 «Folie 5» 1 1 «Texte»\n*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"));
    EXPECT_EQ(t.substr(t.size() - 12), "-setlayer 0\n");

    PlotState& s = Plot_State();
    // Opening selects the last pen of 42 and the last filling of 18, but the first line type and
    // the first font.
    EXPECT_EQ(s.pen, 41);
    EXPECT_EQ(s.filling, 17);
    EXPECT_EQ(s.line_type, 0);
    EXPECT_EQ(s.font, 0);
    Set_PixView_Pen(100);
    EXPECT_EQ(s.pen, 41);
    Set_PixView_Pen(-3);
    EXPECT_EQ(s.pen, 0);
    // A filling below the range is held to -1, not to 0 as a pen is. The setter returns the value
    // it settled on.
    EXPECT_EQ(Set_PixView_Filling(-5), -1);
    EXPECT_EQ(Set_PixView_Filling(40), 17);
    EXPECT_EQ(Set_PixView_Filling(4), 4);
    Set_PixView_Line_Type(4);
    EXPECT_EQ(s.line_type, 3);
    Set_PixView_Line_Type(-1);
    EXPECT_EQ(s.line_type, 0);
    Set_PixView_Font(12);
    EXPECT_EQ(s.font, 11);
    Set_PixView_Layer(7);
    Set_PixView_Layer(-1);
    // Of these setters only the layer calls write to the plan, with 7 held to the last of five
    // layers. Pen, filling, line type and font just change the state for later entities.
    EXPECT_EQ(plan.text().substr(t.size()), "-setlayer 4\n-setlayer 0\n");
}

TEST_F(PlotWriter, PlanGreyHeader)
{
    MemStream plan;
    // A quarter turn of (0,0)-(4,2): x' in 0..2, y' in -4..0; origin (0, 4).
    Open_PixView_Entities_Grey(plan.f, 0, 0, 4, 2, 1, kPi / 2, "%s", "Grau");
    const std::string t = plan.text();
    EXPECT_TRUE(contains(t, "Grau\n2.000000 4.000000\n0\n\n*TABLES\n-colors 5\n 1 100 100 100\n 2 133 133 133\n"
                            " 3 165 165 165\n 4  198 198 198\n 5  230 230 230\n-pens 43\n 0  0.180000 0\n"));
    EXPECT_TRUE(contains(t, " 41  0.020000 5\n 42  0.0001 5\n\n-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n"
                            "2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n-fonts 12\n"
                            "  0 « 0.18  normal  » 0 0  1.800000 0.700000 3.000000 0.000000 1\n"));
    EXPECT_TRUE(contains(t, " 10 « 1.0   normal  » 0 1 10.000000 0.700000 3.000000 0.000000 1\n"
                            " 11 « 1.00  kursiv  » 0 1 10.000000 0.700000 3.000000 15.000000 1\n"
                            "-fillings 8\n 0 00.0 1 0 0.20000 2 0\n"));
    EXPECT_TRUE(contains(t, " 5 00.0 1 0 0.20000 37 0\n 6 0.000000 1   0 1.000000 1 0\n"
                            " 7 0.000000 1   0 10000.000000 1 4\n-coordinates 1\n"
                            " 0 «1:100» 100 0 0.000000 4.000000 0 0.0 0.0 0 0.0 0.0\n"));
    // The grey file has eight fillings: the default and the clamp stay in it.
    EXPECT_EQ(Plot_State().pen, 41);
    EXPECT_EQ(Plot_State().filling, 7);
    EXPECT_EQ(Set_PixView_Filling(17), 7);
    // The line type is held to 3 here as well, although the grey header lists a type 4.
    Set_PixView_Line_Type(4);
    EXPECT_EQ(Plot_State().line_type, 3);
}

TEST_F(PlotWriter, PlanEntityIdsAndClose)
{
    MemStream plan;
    Open_PixView_Entities(plan.f, 0, 0, 10, 10, 1, 0, "T", Write_PixView_Header);
    const size_t start = plan.text().size();
    Write_Plan_Line(0, 0, 1, 2);
    const double x[3] = {0, 4, 0}, y[3] = {0, 0, 3};
    Write_Plan_Area(0);
    // The two segment kinds apply to the first corner and to the remaining ones. Segment ids and
    // point ids run in separate counters across all entities: the line used @1 with points 1 and
    // 2, so this ring starts at segment @2 and point @3, and its last segment points back to #3.
    Write_Plan_Ring(3, x, y, PlanSegment::Polygon, PlanSegment::Polygon, 0, false);
    Open_Plan_Group();
    const double rx[2] = {1, 1}, ry[2] = {2, 0};
    Write_Plan_Area(1);
    // For an arc the radius argument, 1 here, becomes the last number of the segment; the polygon
    // ring above ends in 0.0 there.
    Write_Plan_Ring(2, rx, ry, PlanSegment::Arc, PlanSegment::Arc, 1, false);
    Write_Plan_Ring(2, x, y, PlanSegment::Plain, PlanSegment::FourDecimals, 0, false);
    Close_Plan_Group();
    // With a null angle text the number is written with six decimals; the next call passes "0."
    // and gets it literally. The length field counts the terminator: 3 for "ab", 1 for the empty
    // text.
    Write_Plan_Text(5, 1, 2, 90, nullptr, "ab");
    Write_Plan_Text(1, 1, 2, 0, "0.", "");
    EXPECT_EQ(plan.text().substr(start),
              "-line @1 ( @1 0.000000 0.000000 ) #2 41 0 1 0.0\n"
              "-point @2 1.000000 2.000000\n"
              "-area / 0 17\n"
              " 3 0 ( @2 ( @3 0.000000 0.000000 ) #4 41 0 1 0.0 )\n"
              " 0 ( @3 ( @4 4.000000 0.000000 ) #5 41 0 1 0.0 )\n"
              " 0 ( @4 ( @5 0.000000 3.000000 ) #3 41 0 1 0.0 )\n"
              "-opengroup\n"
              "-area / 1 17\n"
              " 2 0 ( @5 ( @6 1.000000 2.000000 ) #7 41 0 0 1.000000 )\n"
              " 0 ( @6 ( @7 1.000000 0.000000 ) #6 41 0 0 1.000000 )\n"
              " 2 0 ( @7 ( @8 0.000000 0.000000 ) #9 41 0 0 0.0 )\n"
              " 0 ( @8 ( @9 4.0000 0.0000 ) #8 41 0 0 0.0 )\n"
              "-closegroup\n"
              "-text / 1 3 0 2 1 5 1.000000 2.000000 90.000000 1.2 0. 0.\n"
              "    «ab»\n"
              "-text / 1 1 0 2 1 1 1.000000 2.000000 0. 1.2 0. 0.\n"
              "    «»\n");
    // A new header starts the ids again.
    Open_PixView_Entities(plan.f, 0, 0, 10, 10, 1, 0, "T", Write_PixView_Header);
    Write_Plan_Line(0, 0, 1, 1);
    EXPECT_TRUE(contains(plan.text(), "-setlayer 0\n-line @1 ( @1 "));

    // The test's stream object gives up the FILE first, because Close_PixView closes it and a
    // second close of the same FILE is undefined. The buffer is read afterwards through buf and
    // size.
    plan.release();  // closed by the writer
    EXPECT_EQ(Close_PixView(), 0);
    EXPECT_EQ(Plot_State().plan, nullptr);
    std::string closed(plan.buf, plan.size);
    EXPECT_EQ(closed.substr(closed.size() - 15), "1.000000\n*EOI\n\n");
    EXPECT_EQ(Close_PixView(), 0);  // nothing open
}

TEST_F(PlotWriter, PlanBadInputAndFailedWrites)
{
    MemStream plan;
    Open_PixView_Entities_Colour(plan.f, 0, 0, 10, 10, 0, 0, "x");
    // A zero scale and a non-finite corner are both refused before any byte is written, and no
    // plan is left open.
    Open_PixView_Entities_Colour(plan.f, 0, 0, NAN, 10, 1, 0, "x");
    EXPECT_EQ(plan.text(), "");
    EXPECT_EQ(Plot_State().plan, nullptr);
    Write_Plan_Line(0, 0, 1, 1);  // no plan: nothing, ids unchanged
    EXPECT_EQ(Plot_State().next_point, 1);

    // Null stream: the scale is still set, nothing written.
    Open_PixView_Entities_Colour(nullptr, 0, 0, 10, 10, 4, 0, "x");
    EXPECT_EQ(Plot_State().plan_scale, 4);
    EXPECT_EQ(Close_PixView(), 0);

    // Every write of a read-only stream fails: the close reports it.
    FILE* ro = std::fopen("/dev/null", "r");
    ASSERT_NE(ro, nullptr);
    // The test does not close ro itself, since Close_PixView closes the plan stream even when it
    // reports an error.
    Open_PixView_Entities_Colour(ro, 0, 0, 10, 10, 1, 0, "x");
    EXPECT_EQ(Close_PixView(), EOF);
    EXPECT_EQ(Plot_State().plan, nullptr);
}

}  // namespace
