// The raster stand-in: drawing into the frame within the view, the palette
// with its desktop colours and allocated entries, font metrics and the font
// stack, the screen-rectangle slots, the drawing log and the scripted keys.
#include "plat_fixture.h"
#include "platform/zudizarada.h"

#include <vector>

#include <zlib.h>

using PlatRaster = PlatTest;

TEST_F(PlatRaster, RectLineAndMaskDrawWithinTheView)
{
    EXPECT_EQ(NPIXEL_X, 1024);
    EXPECT_EQ(NPIXEL_Y, 768);
    pxSCR(6, 255, 0, 0);
    pxFgc(6);
    pxView(10, 10, 20, 20);
    pxRect(0, 0, 15, 15);
    EXPECT_EQ(plat_pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(plat_pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(plat_pixel(9, 10), 0u);   // outside the view
    EXPECT_EQ(plat_pixel(16, 15), 0u);  // outside the rectangle

    pxView(0, 0, 1023, 767);
    pxFgc(-2);  // desktop light edge: white
    pxLine(100, 100, 104, 100);
    for (int x = 100; x <= 104; ++x)
        EXPECT_EQ(plat_pixel(x, 100), 0xFFFFFFu);
    const unsigned char arrow[2] = {0x80, 0x01};  // one row: pixels 0 and 15
    pxMask(200, 50, 215, 50, arrow, 2);
    EXPECT_EQ(plat_pixel(200, 50), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(201, 50), 0u);
    EXPECT_EQ(plat_pixel(215, 50), 0xFFFFFFu);

    EXPECT_EQ(plat_draw_log_find("pxRect", "0 0 15 15 c=6 v=10,10,20,20"), 1);
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=241"), 1);
}

TEST_F(PlatRaster, FilledPolygonIncludesItsCorners)
{
    pxFgc(15);
    int xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10};
    pxFill(3, xs, ys);
    EXPECT_EQ(plat_pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(10, 0), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(0, 10), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(3, 3), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(8, 8), 0u);
}

TEST_F(PlatRaster, PaletteAllocationNeverTakesTheFixedEntries)
{
    int a = Nearest_Color_Index(255, 255, 255);
    EXPECT_GE(a, 16);
    EXPECT_LT(a, 240);
    EXPECT_EQ(Nearest_RGB_Color(255, 255, 255), a);
    EXPECT_NE(Nearest_Color_Index(255, 251, 240), a);
    EXPECT_EQ(GetKBZColor(-6), 245);
    EXPECT_EQ(GetKBZColor(7), 7);
    int r, g, b;
    pxQCR(a, &r, &g, &b);
    EXPECT_EQ(r + g + b, 765);
}

TEST_F(PlatRaster, FontMetricsAndStack)
{
    int s = -1, e = -1;
    Pop_RFont(4096);
    pxQTxX("abc", 3, &s, &e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 7 * 3 - 2);
    Pop_RFont(0 | 0x10000);  // frame flag: same metrics as font 0
    pxQTxX("abcd", 4, &s, &e);
    EXPECT_EQ(e, 8 * 4 - 3);
    EXPECT_EQ(RFONT_WIDTH + RFONT_SPACE, 8);
    Push_RFont();
    Push_RFont();
    EXPECT_EQ(plat_font_depth(), 0);
    pxQTxX("", 0, &s, &e);
    EXPECT_EQ(e, 0);
}

TEST_F(PlatRaster, ScreenSlotsGiveBackThePixels)
{
    pxFgc(15);
    pxRect(0, 0, 9, 9);
    EXPECT_EQ(Paste_Screen_Rectangle(), -1);  // nothing kept yet
    ASSERT_EQ(Copy_Screen_Rectangle(0, 0, 9, 9), 0);
    Save_Screen_Rectangle(0, 0, 4, 4);
    pxFgc(0);
    pxRect(0, 0, 9, 9);
    Restore_Screen_Rectangle();
    EXPECT_EQ(plat_pixel(4, 4), 0xFFFFFFu);
    EXPECT_EQ(plat_pixel(5, 5), 0u);
    EXPECT_EQ(Paste_Screen_Rectangle(), 0);
    EXPECT_EQ(plat_pixel(9, 9), 0xFFFFFFu);
}

TEST_F(PlatRaster, KeysComeFromTheQueueAndAnEmptyQueueAnswersEsc)
{
    EXPECT_EQ(hitkey(), -1);
    plat_key_push(3);
    plat_click_push(5, 6);
    EXPECT_EQ(hitkey(), 3);
    EXPECT_EQ(hitkey(), 3);  // not taken
    EXPECT_EQ(getkey(), 3);
    EXPECT_EQ(hitkey(), -1);  // a click is no key
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 1);
    EXPECT_EQ(M_XPOS, 5);
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(getkey(), 27);
    EXPECT_EQ(plat_journal_find("SCRIPT-EMPTY", nullptr), 1);

    plat_key_push(3, 2);  // pressed after two polls
    EXPECT_EQ(hitkey(), -1);
    EXPECT_EQ(hitkey(), -1);
    EXPECT_EQ(hitkey(), 3);
    EXPECT_EQ(getkey(), 3);
}

TEST_F(PlatRaster, FrameDumpIsAPpmImage)
{
    pxFgc(15);
    pxRect(0, 0, 0, 0);
    ASSERT_TRUE(plat_dump(path("f.ppm").c_str()));
    std::string img = read(path("f.ppm"));
    ASSERT_EQ(img.size(), std::string("P6\n1024 768\n255\n").size() + 1024u * 768u * 3u);
    EXPECT_EQ(img.substr(0, 15), "P6\n1024 768\n255");
    EXPECT_EQ((unsigned char)img[15 + 1], 0xFF);
}

TEST_F(PlatRaster, FrameDumpIsACompressedPngImage)
{
    pxFgc(15);
    pxRect(0, 0, 0, 0);
    ASSERT_TRUE(plat_dump_png(path("f.png").c_str()));
    std::string img = read(path("f.png"));
    EXPECT_EQ(img.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The empty IEND chunk ends the file with its well-known CRC AE 42 60 82.
    EXPECT_EQ(img.substr(img.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    // An almost empty frame of 2.36 MB raw shrinks to a few kB.
    EXPECT_LT(img.size(), 20000u);
    // The IDAT chunk inflates to the scan lines: filter byte 0 of line 0, then
    // the white pixel and the black one beside it.
    size_t idat = img.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const unsigned char *len = (const unsigned char *)img.data() + idat - 4;
    uLong zlen = (uLong)len[0] << 24 | len[1] << 16 | len[2] << 8 | len[3];
    std::vector<unsigned char> raw((1024u * 3u + 1u) * 768u);
    uLongf rawlen = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawlen, (const Bytef *)img.data() + idat + 4, zlen), Z_OK);
    EXPECT_EQ(rawlen, raw.size());
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[1], 0xFF);
    EXPECT_EQ(raw[4], 0x00);
    EXPECT_FALSE(plat_dump_png(nullptr));
}

// Texts are drawn in a real bitmap font: each character is its glyph of the
// 5 x 7 "fixed" font in a cell whose last row lies on the baseline. The rows
// below are copied from that font's glyphs (leftmost pixel = bit 7), among
// them an umlaut, a superscript and a symbol byte shown as a Greek letter.
TEST_F(PlatRaster, TextsAreDrawnInTheBitmapFont)
{
    struct Glyph {
        char ch;
        unsigned char rows[7];
    };
    const Glyph glyphs[] = {
        {'A', {0x60, 0x90, 0x90, 0xF0, 0x90, 0x90, 0x00}},
        {'\x84', {0x50, 0x00, 0x70, 0x90, 0xB0, 0x50, 0x00}},  // ä
        {'\xFD', {0x60, 0x20, 0x40, 0x60, 0x00, 0x00, 0x00}},  // ²
        {'\xE0', {0x00, 0x00, 0x70, 0x90, 0xB0, 0x50, 0x00}},  // α
    };
    pxFgc(15);
    pxRect(0, 0, 200, 100);
    pxSFnt(0x1000);  // advance 7 pixels
    pxFgc(0);
    const int x0 = 20, base = 50;
    pxText(x0, base, "A\x84\xFD\xE0", 4);
    for (int k = 0; k < 4; ++k)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col) {
                bool ink = col < 5 && (glyphs[k].rows[row] & (0x80 >> col));
                EXPECT_EQ(plat_pixel(x0 + 7 * k + col, base - 6 + row), ink ? plat_palette(0) : plat_palette(15))
                    << "character " << k << " row " << row << " column " << col;
            }
}
