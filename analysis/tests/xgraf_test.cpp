// Screen graphics layer, busy buttons and the progress panel, drawn into the
// platform's in-memory frame: window table, clamping, misuse (silent, or in
// the message bar with ZAVUDBG), polygon limit, palette from the environment,
// world-to-pixel mapping, status and title lines, busy scales on the virtual
// clock, the timed wait, and the break poll of the drawing calls.
#include "analysis/ablauf.h"
#include "analysis/qvdst.h"
#include "analysis/sighnd.h"
#include "analysis/xbusy.h"
#include "analysis/xgraf.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class Graphics : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Graphics_Reset();
        BB_Reset_All();
        Panel_Reset();
        SIG_Reset();
        System_Tables_Reset();
    }
    void TearDown() override
    {
        Graphics_Reset();
        Panel_Reset();
        System_Tables_Reset();
        plat_test_reset();
    }
    void init()
    {
        int32_t w = 0, h = 0;
        XINITS(w, h);
        ASSERT_EQ(w, 1024);
        ASSERT_EQ(h, 768);
    }
    static void window(int32_t n, int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour = 9,
                       int32_t save = 0)
    {
        XINITW(n, type, x1, y1, x2, y2, colour, save);
    }
    static uint32_t rgb(int r, int g, int b) { return (uint32_t)(r << 16 | g << 8 | b); }
};

TEST_F(Graphics, WindowsAreOrderedClampedAndDefinedOnce)
{
    init();
    window(3, 2, 500, 400, 10, 20);
    const XWindow &w = Graphics_State().win[3];
    EXPECT_EQ(w.x0, 10);
    EXPECT_EQ(w.y0, 20);
    EXPECT_EQ(w.x1, 500);
    EXPECT_EQ(w.y1, 400);
    EXPECT_EQ(plat_pixel(200, 200), plat_palette(9));  // filled in its colour
    window(3, 1, 0, 0, 5000, 5000);                       // already defined: nothing changes
    EXPECT_EQ(w.x1, 500);
    window(4, 3, 5000, 0, 600, 9999);
    EXPECT_EQ(Graphics_State().win[4].x1, 1022);
    EXPECT_EQ(Graphics_State().win[4].y0, 1);
    EXPECT_EQ(Graphics_State().win[4].y1, 766);
    // Type 1: light edge above and left, dark edge below and right.
    window(5, 1, 600, 600, 700, 700);
    EXPECT_EQ(plat_pixel(599, 599), plat_palette(-2));
    EXPECT_EQ(plat_pixel(701, 701), plat_palette(-3));
    EXPECT_EQ(plat_pixel(650, 650), plat_palette(-1));
}

TEST_F(Graphics, MisuseDrawsNothingAndIsShownOnlyWithDebug)
{
    int32_t win = 21, font = 0, colour = 6, x = 5, y = 5;
    XTEXT(win, font, colour, x, y, "vorher", 6);  // before XINITS
    init();
    plat_draw_log_clear();
    XTEXT(win, font, colour, x, y, "x", 1);
    win = 7;  // not defined
    XTEXT(win, font, colour, x, y, "x", 1);
    EXPECT_EQ(plat_draw_log_find("pxText", nullptr), 0);
    EXPECT_EQ(plat_journal_find("SCRIPT-EMPTY", nullptr), 0);  // no bar, no key wait

    Graphics_Reset();
    plat_setenv_kbz("ZAVUDBG", "");
    init();
    plat_draw_log_clear();
    win = 21;
    XTEXT(win, font, colour, x, y, "x", 1);
    win = 7;
    XCLW(win, font);
    win = 0;
    font = 3;
    XTEXT(win, font, colour, x, y, "x", 1);
    int32_t entry = 10, r = 1, g = 2, b = 3;
    XCOLOR(entry, r, g, b);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XTEXT: Window_Index (21) - Out of Range\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XCLW: Uninitialized Window: 7\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XTEXT: unknown Font-Number\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XCOLOR: Color-Index out of Range (<1 or >10)\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "20 386 \"XTEXT"), 2);  // the bar's text position
    EXPECT_EQ(plat_journal_find("SCRIPT-EMPTY", nullptr), 4);      // each waits for a key
    int32_t w = 0, h = 0;
    XINITS(w, h);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XINITS: Grafic-System ist bereits initialisiert\""), 1);
}

TEST_F(Graphics, PolygonKeepsAtMost500Points)
{
    init();
    int32_t x = 0, y = 0;
    XBGPLY(x, y);
    for (int i = 1; i < 600; ++i) {
        x = i;
        XDFPLY(x, y);
    }
    EXPECT_EQ(Graphics_State().poly_n, 500);
    EXPECT_EQ(Graphics_State().poly_x[499], 499);
    // Filled in window coordinates: a triangle in window 2 at (100, 100).
    window(2, 3, 100, 100, 300, 300);
    int32_t px[3] = {0, 10, 0}, py[3] = {0, 0, 10};
    XBGPLY(px[0], py[0]);
    XDFPLY(px[1], py[1]);
    XDFPLY(px[2], py[2]);
    int32_t win = 2, colour = 15;
    XFIPLY(win, colour);
    EXPECT_EQ(plat_pixel(102, 102), plat_palette(15));
    EXPECT_EQ(Graphics_State().poly_x[1], 10);  // shifted back after drawing
}

TEST_F(Graphics, PaletteFromTheEnvironment)
{
    plat_setenv_kbz("BUTTON.CI", "10 20 30");
    plat_setenv_kbz("MENUE.CI", "10,20");
    init();
    EXPECT_EQ(plat_palette(10), rgb(10, 20, 30));
    EXPECT_EQ(plat_palette(11), rgb(148, 116, 79));
    EXPECT_EQ(plat_palette(12), rgb(97, 76, 52));
    EXPECT_EQ(plat_palette(15), rgb(230, 230, 0));
    EXPECT_EQ(BUTTON_CI, 10);
    EXPECT_EQ(YELLOW_CI, 15);
    Graphics_Reset();
    plat_setenv_kbz("BUTTON.CI", "10,20");
    init();
    EXPECT_EQ(plat_palette(10), rgb(177, 139, 95));
    SETCOL();
    EXPECT_EQ(plat_palette(9), rgb(255, 251, 240));
    EXPECT_EQ(plat_palette(6), rgb(255, 0, 0));
    int32_t e = 3, r = -5, g = 300, b = 7;
    XCOLOR(e, r, g, b);
    EXPECT_EQ(plat_palette(3), rgb(0, 255, 7));
}

TEST_F(Graphics, WorldMappingKeepsTheAspectRatio)
{
    WorldMap &m = World_Map();
    m.x_min = 0;
    m.x_max = 10;
    m.y_min = 5;
    m.y_max = 5;  // zero height
    m.width[1] = 200;
    m.height[1] = 100;
    m.x_off[1] = 7;
    m.y_off[1] = 3;
    int32_t k = 1;
    WSCALE(k);
    EXPECT_DOUBLE_EQ(m.scale, 20.0);
    EXPECT_DOUBLE_EQ(m.h_offset, 7.0);  // the drawing fills the width: nothing to centre
    float x = 2.5f, y = 5.0f;
    int32_t px = 0, py = 0;
    WTOPIX(x, y, px, py);
    EXPECT_EQ(px, 57);
    EXPECT_EQ(py, 103);
    // A higher than wide world: the height decides and the drawing is centred.
    m.y_max = 15;
    WSCALE(k);
    EXPECT_DOUBLE_EQ(m.scale, 10.0);
    EXPECT_DOUBLE_EQ(m.h_offset, 57.0);
    x = std::numeric_limits<float>::quiet_NaN();
    y = 1e30f;
    WTOPIX(x, y, px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, -1000000);
}

TEST_F(Graphics, StatusLineShowsFortyCharactersAndErasesTheLastOne)
{
    init();
    window(2, 2, 190, 70, 1014, 758);
    plat_draw_log_clear();
    std::string sixty(60, 'a');
    STATLN(sixty.c_str(), 60);
    STATLN("Lf", 2);
    auto log = plat_draw_log();
    ASSERT_EQ(plat_draw_log_find("pxText", nullptr), 3);
    EXPECT_EQ(plat_draw_log_find("pxText", ("195 85 \"" + std::string(40, 'a') + "\" f=4097 c=0").c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", ('"' + std::string(40, 'a') + "\" f=4097 c=9").c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", ("\"Lf" + std::string(38, ' ') + "\" f=4097 c=0").c_str()), 1);
}

TEST_F(Graphics, SymbolsAreSevenPixelMasksCentredOnThePoint)
{
    init();
    window(2, 3, 100, 100, 300, 300);
    int32_t win = 2, colour = 15, sym = 0, x = 20, y = 30;
    XSYMB(win, colour, sym, x, y);
    EXPECT_EQ(plat_pixel(120, 130), plat_palette(15));
    EXPECT_EQ(plat_pixel(121, 130), plat_palette(-6));  // the screen's background
    sym = 8;  // full square
    x = 50;
    XSYMB(win, colour, sym, x, y);
    EXPECT_EQ(plat_pixel(147, 127), plat_palette(15));
    EXPECT_EQ(plat_pixel(153, 133), plat_palette(15));
    sym = 32;
    XSYMB(win, colour, sym, x, y);
    EXPECT_EQ(plat_draw_log_find("pxMask", nullptr), 2);
}

// ---- Busy buttons and scales ----------------------------------------------------------

class BusyButtons : public Graphics {
protected:
    void SetUp() override
    {
        Graphics::SetUp();
        plat_virtual_clock(true, 1000);
        init();
        window(1, 1, 10, 10, 400, 400);
        int32_t win = 1, b = 4, x = 125, y = 10;
        XDEFBB(win, b, x, y);
        int32_t s = 3, xa = 10, ya = 300, xb = 210, yb = 310;  // 200 pixels wide
        XDEFBS(win, s, xa, ya, xb, yb);
    }
    // Filled width of scale 3 read back from the frame: pixels in colour -6.
    int filled()
    {
        int n = 0;
        for (int x = 20; x <= 220; ++x)
            if (plat_pixel(x, 315) == plat_palette(-6)) ++n;
        return n;
    }
};

TEST_F(BusyButtons, ScaleFillsAtMostOncePerPeriodAndCapsTheStep)
{
    EXPECT_EQ(Busy_State().button[4].x, 10 + 125 + 10);
    EXPECT_EQ(plat_pixel(Busy_State().button[4].x - 8 + 6, Busy_State().button[4].y - 8),
              plat_palette(14));  // layer 2 of the icon
    int32_t b = 4, n = 10, s = 3;
    XINIBB(b, n, s);
    for (int32_t step = 1; step <= 3; ++step) XSHWBB(b, step);
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(Busy_State().scale[3].filled, 0);
    plat_clock_advance(200);
    int32_t step = 5;
    XSHWBB(b, step);
    EXPECT_EQ(Busy_State().scale[3].filled, 100);
    EXPECT_EQ(filled(), 101);  // columns x0 .. x0 + 100
    plat_clock_advance(200);
    step = 15;
    XSHWBB(b, step);
    EXPECT_EQ(Busy_State().scale[3].filled, 200);
    XEXIBB(b);
    EXPECT_EQ(Busy_State().scale[3].state, 1);
    EXPECT_EQ(filled(), 0);  // the scale is emptied
}

TEST_F(BusyButtons, MisuseOfButtonStates)
{
    plat_setenv_kbz("ZAVUDBG", "1");
    Graphics_State().debug = true;
    int32_t b = 4, step = 1;
    XSHWBB(b, step);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XSHWBB: Busy-Button (4) ist nicht initialisiert\""), 1);
    b = 5;
    XSHWBB(b, step);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XSHWBB: Busy-Button (5) ist nicht definiert0\""), 1);
    b = 4;
    int32_t n = 0, s = 0;
    XINIBB(b, n, s);
    XEXIBB(b);
    XEXIBB(b);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XEXIBB: wrong Busy-Button Status\""), 1);
    b = 20;
    XINIBB(b, n, s);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"XINIBB: Busy-Button-Number out of Range (<0 or >19)\""), 1);
}

TEST_F(BusyButtons, AScaleNeverDefinedLeavesTheButtonWithoutScale)
{
    int32_t b = 4, n = 10, s = 7;
    XINIBB(b, n, s);
    EXPECT_EQ(Busy_State().button[4].n, 0);
    EXPECT_EQ(Busy_State().button[4].scale, -1);
    EXPECT_EQ(Busy_State().button[4].state, 2);
    plat_clock_advance(500);
    int32_t step = 5;
    XSHWBB(b, step);  // no scale: only the animation moves
    EXPECT_EQ(Busy_State().button[4].anim, 1);
}

TEST_F(BusyButtons, WaitTakesItsHundredthsAndTicksRunningButtons)
{
    int32_t b = 4, n = 0, s = 0;
    XINIBB(b, n, s);
    const int64_t t0 = plat_clock_ms();
    int32_t h = 50;
    XWAIT(h);
    const int64_t took = plat_clock_ms() - t0;
    EXPECT_GE(took, 500);
    EXPECT_LE(took, 505);
    EXPECT_EQ(Busy_State().button[4].anim, 2);  // ticks after 200 and 400 ms
    h = 0;
    const int64_t t1 = plat_clock_ms();
    XWAIT(h);
    EXPECT_LE(plat_clock_ms() - t1, 2);
}

void start_button_4()
{
    int32_t b = 4, n = 0, s = 0;
    XINIBB(b, n, s);
}

void clear_window_1()
{
    int32_t win = 1, hatch = 0;
    XCLW(win, hatch);
}

TEST_F(BusyButtons, CtrlCWhileAButtonIsDrawnEndsTheRun)
{
    plat_key_push('x');
    plat_key_push(3);
    EXPECT_EXIT(start_button_4(), ::testing::ExitedWithCode(3), "");
    plat_event_pop();
    plat_event_pop();
    // A counted break request ends the run at the next drawing call.
    EXPECT_EXIT((Break_Handler(2), clear_window_1()), ::testing::ExitedWithCode(3), "");
    plat_key_push('x');
    int32_t b = 4, n = 0, s = 0;
    XINIBB(b, n, s);
    EXPECT_EQ(hitkey(), -1);  // other keys are read and dropped
}

// ---- Progress panel ------------------------------------------------------------------

// Shells of a small structure in the display tables: nodes (x, -z).
void structure(std::initializer_list<std::pair<float, float>> nodes, std::initializer_list<std::pair<int, int>> shells)
{
    SystemTables &t = System_Tables();
    float k = 1;
    for (auto &n : nodes) t.nodes.push_back(DisplayNode{k++ + 0.1f, n.second, n.first});
    k = 1;
    for (auto &s : shells) t.shells.push_back(DisplayShell{k++ + 0.1f, s.first, s.second, 0.3f, 0.3f, 0, 0});
}

TEST_F(Graphics, PanelStatusLineOfALoadCase)
{
    int32_t k = 0;
    ABLAUF(k);
    Panel_Set_Load_Case(3, "Eigengewicht", 12);
    k = 18;
    ABLAUF(k);
    k = 3;
    ABLAUF(k);
    // 28 characters ("Lf", the index in 4 columns, ": ", the 20-character
    // name) in the 40 of the status line.
    const std::string line = "Lf   3: Eigengewicht" + std::string(8, ' ');
    ASSERT_EQ(line.size(), 28u);
    EXPECT_EQ(plat_draw_log_find("pxText", ("\"" + line + std::string(12, ' ') + "\" f=4097 c=0").c_str()), 1);
    // An index of more than four digits (an imperfection, 50000 + its
    // number; the largest index) widens the line: the name keeps all its 20
    // characters in the 40 of the status line.
    const struct {
        int32_t lf;
        const char* name;
        std::string shown;
    } wide[] = {{50001, "Vorverformung Mantel", "Lf50001: Vorverformung Mantel" + std::string(11, ' ')},
                {2147483647, "Vorverformung Mantel", "Lf2147483647: Vorverformung Mantel" + std::string(6, ' ')}};
    for (const auto& c : wide) {
        SCOPED_TRACE(c.lf);
        ASSERT_EQ(c.shown.size(), 40u);
        Panel_Set_Load_Case(c.lf, c.name, 20);
        k = 3;
        ABLAUF(k);
        EXPECT_EQ(plat_draw_log_find("pxText", ("\"" + c.shown + "\" f=4097 c=0").c_str()), 1);
    }
    EXPECT_EQ(Busy_State().button[3].state, 2);
    EXPECT_EQ(Busy_State().run_button, 3);
    k = -3;
    ABLAUF(k);
    EXPECT_EQ(Busy_State().button[3].state, 0);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"BERECHNUNG\""), 1);
    k = 999;
    ABLAUF(k);
    EXPECT_FALSE(Graphics_State().initialised);
}

TEST_F(Graphics, BlankTitleErasesTheTitleLine)
{
    int32_t k = 0;
    ABLAUF(k);
    plat_draw_log_clear();
    int32_t len = 3;
    STATIT("abc", len, 3);
    len = 1;
    STATIT(" ", len, 1);
    const std::string abc = "\"abc" + std::string(27, ' ') + "\" f=2";
    EXPECT_EQ(plat_draw_log_find("pxText", (abc + " c=0").c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", (abc + " c=9").c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", ("\"" + std::string(30, ' ') + "\" f=2 c=0").c_str()), 1);
}

TEST_F(Graphics, StructureIsMirroredAndANegativeXWidensIt)
{
    structure({{2.0f, 0.0f}, {2.0f, -4.0f}}, {{1, 2}});
    int32_t mode = 0, win = 2;
    DRSYST(mode, win);
    EXPECT_FLOAT_EQ(World_Map().x_min, -2.0f);
    EXPECT_FLOAT_EQ(World_Map().x_max, 2.0f);
    EXPECT_FLOAT_EQ(World_Map().y_min, -4.0f);
    EXPECT_FLOAT_EQ(World_Map().y_max, 0.0f);

    System_Tables_Reset();
    structure({{2.0f, 0.0f}, {-5.0f, -4.0f}}, {{1, 2}});
    DRSYST(mode, win);
    EXPECT_FLOAT_EQ(World_Map().x_min, -5.0f);
    EXPECT_FLOAT_EQ(World_Map().x_max, 5.0f);

    int32_t k = 0;
    ABLAUF(k);
    plat_draw_log_clear();
    mode = 1;
    DRSYST(mode, win);
    EXPECT_EQ(plat_draw_log_find("pxFill", "c=4"), 1);  // the shell's quadrilateral
    EXPECT_EQ(plat_draw_log_find("pxFill", "c=7"), 2);  // the band and its mirror image
    EXPECT_GT(plat_draw_log_find("pxFill", "c=2"), 5);  // the dashed axis
    EXPECT_EQ(Panel_State().saved_window, 2);
    plat_draw_log_clear();
    DRSYST(mode, win);  // the saved picture comes back
    EXPECT_EQ(plat_draw_log_find("Paste_Screen_Rectangle", nullptr), 1);
    EXPECT_EQ(plat_draw_log_find("pxFill", nullptr), 0);
}

}  // namespace
