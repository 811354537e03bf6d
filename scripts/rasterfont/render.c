// Renders the glyphs of a bitmap font for the code points given on stdin
// (one decimal number per line) as rows of bits, one glyph per output line.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>
int main(int argc, char **argv)
{
    FT_Library lib; FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) return 1;
    FT_Select_Size(face, 0);
    int asc = face->size->metrics.ascender >> 6;
    fprintf(stderr, "ascender %d height %d\n", asc, (int)(face->size->metrics.height >> 6));
    unsigned long cp;
    while (scanf("%lu", &cp) == 1) {
        unsigned rows[16] = {0};
        int ok = 0;
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (gi && !FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
            FT_GlyphSlot g = face->glyph;
            ok = 1;
            for (unsigned r = 0; r < g->bitmap.rows; ++r) {
                int y = asc - g->bitmap_top + r;
                for (unsigned c = 0; c < g->bitmap.width; ++c) {
                    int x = g->bitmap_left + c;
                    if (g->bitmap.buffer[r * g->bitmap.pitch + c / 8] & (0x80 >> (c % 8)))
                        if (y >= 0 && y < 16 && x >= 0 && x < 8) rows[y] |= 1u << (7 - x);
                }
            }
        }
        printf("%lu %d", cp, ok);
        for (int r = 0; r < 7; ++r) printf(" %u", rows[r]);
        printf("\n");
    }
    return 0;
}
