// Progress window of the design run: window geometry, bar scaling and
// clipping, shades drawn into the raster stand-in, status lines, the writing
// text switch and the Esc abort.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwerror.h"
#include "designrun/progress.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cstring>

using frametest::read_file;

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class Progress : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Progress();
        Reset_Nachweis_Error();
        Set_Project_Prefix("PG");
        // Looked up after the platform reset, so that the indices match the palette the test draws
        // with.
        WHITE_CI = Nearest_Color_Index(255, 255, 255);
        BLACK_CI = Nearest_Color_Index(0, 0, 0);
    }
    void TearDown() override
    {
        // Closing here covers tests that leave their window open.
        Close_Nachweis_Progress();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
};

TEST_F(Progress, DefaultWindowIsCentredWithThreeTitledBars)
{
    Open_Nachweis_Progress_Default();
    const NachweisProgress &p = Nachweis_Progress_State();
    // The width 431 is 316 pixels plus the default title width of 115; half of it, 215 in whole
    // pixels, lies left of the screen centre.
    EXPECT_EQ(p.window[0], NPIXEL_X / 2 - 431 / 2);
    EXPECT_EQ(p.window[2] - p.window[0] + 1, 431);
    EXPECT_EQ(p.window[1], NPIXEL_Y / 2 - 67);
    // Both bounds belong to the window, so 67 rows above the centre and 66 below make 134 rows.
    EXPECT_EQ(p.window[3], NPIXEL_Y / 2 + 66);
    EXPECT_STREQ(p.titles[1], "Teilnachweise");
    EXPECT_EQ(p.title_width, 115);
    EXPECT_EQ(p.bars[1].top - p.bars[0].top, 40);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 1);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "\"Nachweispunkte\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "Esc-Taste"), 0);
    Close_Nachweis_Progress();
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
    EXPECT_EQ(Nachweis_Progress_State().open, 0);
}

TEST_F(Progress, CallersTitlesOffsetsAndEscLine)
{
    // Behind the titles stand the title width 80, the shifts 20 to the right and 10 up, and 30
    // pixels of extra width.
    const ProgressSettings s = {PROGRESS_ESC_ABORT | PROGRESS_OWN_TITLES | PROGRESS_OWN_OFFSETS,
                                {"A", "B", "C"},
                                80,
                                20,
                                -10,
                                30};
    Open_Nachweis_Progress(&s);
    const NachweisProgress &p = Nachweis_Progress_State();
    const int width = 316 + 80 + 30;
    EXPECT_EQ(p.window[2] - p.window[0] + 1, width);
    EXPECT_EQ(p.window[0], NPIXEL_X / 2 + 20 - width / 2);
    // With the Esc line the window has 152 rows instead of 134, nine more on each side of its
    // centre.
    EXPECT_EQ(p.window[1], NPIXEL_Y / 2 - 10 - 76);
    EXPECT_EQ(p.window[3], NPIXEL_Y / 2 - 10 + 75);
    EXPECT_STREQ(p.titles[0], "A");
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "Esc-Taste  >>>>  Abbruch der Berechnung"), 1);
}

TEST_F(Progress, BarScaleAndClipping)
{
    Open_Nachweis_Progress_Default();
    NachweisProgress &p = Nachweis_Progress_State();
    // An empty range: no pixels per unit, the bar stays empty.
    Set_Progress_Range(1, 5.0f, 5.0f);
    EXPECT_EQ(p.bars[1].pixels_per_unit, 0.0f);
    Set_Progress_Value(1, 100.0f);
    // drawn is the last painted column, and a value of left means that nothing is painted yet.
    EXPECT_EQ(p.bars[1].drawn, p.bars[1].left);
    Set_Progress_Range(1, 5.0f, 2.0f);
    EXPECT_EQ(p.bars[1].pixels_per_unit, 0.0f);

    // Bar 10..109 over 0..50: 2 pixels per unit; 60 stops at 109.
    ProgressBar &b = p.bars[0];
    // The edges are overwritten before the range is set, because the scale is worked out there:
    // columns 10 to 109 are 100 pixels, over 50 units 2 each.
    b.left = 10;
    b.right = 109;
    Set_Progress_Range(0, 0.0f, 50.0f);
    EXPECT_EQ(b.pixels_per_unit, 2.0f);
    EXPECT_EQ(b.drawn, 10);
    Set_Progress_Value(0, 20.0f);
    // 10 + 20 * 2 = 50.
    EXPECT_EQ(b.drawn, 50);
    Set_Progress_Value(0, 10.0f);   // a bar never shrinks
    EXPECT_EQ(b.drawn, 50);
    // The value follows the call even where the painted part stays as it was.
    EXPECT_EQ(b.value, 10.0f);
    Set_Progress_Value(0, 60.0f);
    // 60 units would end at 10 + 120 = 130, so the bar is cut at its right edge.
    EXPECT_EQ(b.drawn, 109);
    // The edges in shade 0, the middle in a lighter shade.
    EXPECT_EQ(plat_pixel(100, b.top), plat_palette(p.shades[0]));
    EXPECT_EQ(plat_pixel(100, b.bottom), plat_palette(p.shades[0]));
    EXPECT_EQ(plat_pixel(100, (b.top + b.bottom) / 2), plat_palette(p.shades[6]));
    EXPECT_EQ(plat_palette(p.shades[0]), 0x1A1095u);
    // Steps: bar 2 to i + 1, then one more.
    Set_Progress_Range(2, 0.0f, 10.0f);
    // The argument counts from 0, so index 3 puts the bar at 4.
    Set_Progress_Nachweis(3);
    EXPECT_EQ(p.bars[2].value, 4.0f);
    Step_Progress_Nachweis();
    EXPECT_EQ(p.bars[2].value, 5.0f);
    Step_Progress(0);
    // Stepping adds 1 to the stored value 60, although the range ends at 50.
    EXPECT_EQ(b.value, 61.0f);
}

TEST_F(Progress, StatusLinesAndPhases)
{
    Open_Nachweis_Progress_Default();
    const NachweisProgress &p = Nachweis_Progress_State();
    Set_Progress_Text(2, "1 bis 4 von 10");
    EXPECT_STREQ(p.texts[2], "1 bis 4 von 10");
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "\"1 bis 4 von 10\""), 1);
    Show_Progress_Schreiben();
    EXPECT_STREQ(p.texts[1], "Die Ergebnisse werden geschrieben");
    Show_Progress_Knoten();
    EXPECT_STREQ(p.texts[1], "Die Knotenergebnisse werden berechnet");
    // A new phase replaces the heading, empties the two lines below it, which still hold text from
    // the calls above, and gives bar 2 a new range.
    Start_Progress_Einlesen(0.0f, 40.0f);
    EXPECT_STREQ(p.texts[0], "Einlesen der Lastfallergebnisse");
    EXPECT_STREQ(p.texts[1], "");
    EXPECT_STREQ(p.texts[2], "");
    EXPECT_EQ(p.bars[2].pixels_per_unit, float(p.bars[2].right - p.bars[2].left + 1) / 40.0f);
    Start_Progress_Berechnung(0.0f, 1.0f);
    EXPECT_STREQ(p.texts[0], "Berechnung der Lastfallergebnisse");
    Close_Nachweis_Progress();

    // Flag 2: no writing text.
    const ProgressSettings s = {PROGRESS_NO_SCHREIBEN, {nullptr, nullptr, nullptr}, 0, 0, 0, 0};
    // The flag suppresses the text of the call below, and the null titles are not used because the
    // flag for own titles is not set.
    Open_Nachweis_Progress(&s);
    Show_Progress_Schreiben();
    EXPECT_STREQ(Nachweis_Progress_State().texts[1], "");
    EXPECT_STREQ(Nachweis_Progress_State().titles[0], "Nachweise");
}

TEST_F(Progress, EscAbortOnlyWithTheFlag)
{
    Open_Nachweis_Progress_Default();
    plat_key_push(27);
    Set_Progress_Value(0, 1.0f);   // no polling: the key stays
    EXPECT_EQ(plat_events_pending(), 1u);
    Close_Nachweis_Progress();

    const ProgressSettings s = {PROGRESS_ESC_ABORT, {nullptr, nullptr, nullptr}, 0, 0, 0, 0};
    // An Esc typed before the window opened must not abort the run, so opening empties the key
    // queue.
    Open_Nachweis_Progress(&s);   // discards pending keys
    EXPECT_EQ(plat_events_pending(), 0u);
    plat_key_push(27);
    // Without a pushed answer the question counts as answered no, so the call returns.
    Set_Progress_Value(0, 1.0f);   // answered no: the run goes on
    EXPECT_EQ(plat_journal_find("ASK", "Soll die Berechnung abgebrochen werden ?"), 1);
    // The x in front of the Esc shows that the check reads on past other keys; the pushed answer
    // then confirms the abort.
    auto abort_run = [] {
        plat_key_push('x');
        plat_key_push(27);
        plat_answer_push(true);
        Check_Progress_Abbruch();
    };
    // The abort ends the process, so it runs in the child process of the death test; the protocol
    // it writes stays in the scratch folder for the check below.
    EXPECT_EXIT(abort_run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("PGnw.erf"), "\n#TX\n**** Abbruch der Berechnung durch Anwender ****\n");
}

} // namespace
