// Material tables of a material model: the exponent column, the concrete
// and reinforcement tables of both code generations with their legends and
// notes, and the layout calls around them, compared byte for byte.
#include "material/mattables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "mattest.h"

namespace {

// The fixture writes a small model through Write_Material_Tabellen into a temporary stream and
// hands the bytes back as a string. steel() and concrete() overwrite single layers of the
// inherited model, so a test can change one layer and write again; what they don't set stays from
// the previous step. Code, lightweight flag and Austrian switch are therefore set by hand in each
// test, and a test that writes twice has to undo what the second table must not show.
class MaterialTableDoc : public MaterialTest {
protected:
    // Returns the complete output of one call. The writer's return value goes to result only if
    // the caller passes a pointer, so tests that look at the text alone can leave it out.
    std::string written(int shearType, int designed, int nonlinear, int legends, int* result = nullptr)
    {
        // tmpfile opens in binary update mode, so line feeds come back unchanged on every platform
        // and the file vanishes when it is closed.
        FILE* f = std::tmpfile();
        const int r = Write_Material_Tabellen(f, &model, shearType, designed, nonlinear, legends, 2.0, 3.0);
        if (result) *result = r;
        std::string s;
        // An update stream needs a positioning call between writing and reading; this one also
        // moves back to the first byte.
        std::rewind(f);
        // c has to be an int: the texts hold bytes above 0x7F, and in a char the byte 0xFF could
        // not be told from EOF.
        for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
        std::fclose(f);
        return s;
    }
    // Fills one steel layer; strengths and modulus are in MN/m², epsUk in per mille. A type of 0
    // or above counts as present, and MissingLayers uses -1 for an absent layer.
    void steel(int layer, int type, const char* name, double fyk, double ftk, double epsUk, double es)
    {
        SteelLayer& l = model.steel[layer];
        l.typeNo = type;
        std::snprintf(l.name, sizeof l.name, "%s", name);
        // Design and characteristic strength are set equal, so no partial factor enters the
        // expected rows.
        l.fyk = l.fyd = fyk;
        l.ftk = ftk;
        l.epsUk = epsUk;
        l.es = es;
    }
    // Fills the only concrete layer. The argument second is the value of the table's second number
    // column, whose meaning changes with the code and the law: 17.5 as calculation strength in the
    // old code, 0.85 as alpha in the current one, 33.0 as mean strength in the nonlinear table.
    void concrete(int classNo, const char* name, double fck, double second, double epsC2, double epsCu2,
                  double n, double ecm, double fctm)
    {
        ConcreteLayer& c = model.concrete[0];
        c.classNo = classNo;
        std::snprintf(c.name, sizeof c.name, "%s", name);
        c.fck = fck;
        // One value goes into all three fields, so the caller need not know which of them the
        // chosen table prints.
        c.alphaCC = c.fcd = c.fcm = second;
        c.epsC2 = epsC2;
        c.epsCu2 = epsCu2;
        c.n = n;
        c.ecm = ecm;
        c.fctm = fctm;
        // Each call puts the density back to 2200, so a lightweight density must be assigned after
        // concrete(). The lightweight flag is not touched here.
        c.density = 2200;
    }
};

// The three layout blocks are compared as whole strings: kOpen starts every output, kBeside stands
// between the concrete and the steel table, and kBack follows the steel table when both were
// written.
const std::string kOpen = "\n#DAD_MARGINSCHAR\n 1 2 3 0 3\n\n#DAD_RESETMAXMARGIN\n\n#DAD_RESERVE\n 3.5\n";
const std::string kBeside = "\n#DAD_RESTOREYPOS\n 8\n\n#DAD_MARGINSCHAR\n 524289 1.5 7 0 7\n";
const std::string kBack = "\n#DAD_MARGINSCHAR\n 1 2 3 0 3\n\n#SETYPOS\n 4 0\n";

}  // namespace

TEST(MaterialTableTexts, ExponentColumn)
{
    // Each text is six characters wide, which keeps the column aligned. A negative exponent gives
    // dashes, 100 and 150 give the word for a stress block, and 0 is still printed as a number.
    const struct {
        double n;
        const char* text;
    } cases[] = {{-1, "  --- "}, {150, " Block"}, {100, " Block"}, {2, "  2.00"}, {0, "  0.00"}, {1.55, "  1.55"}};
    for (const auto& c : cases) EXPECT_STREQ(Format_Exponent(c.n), c.text) << c.n;
}

// Old DIN 1045: B25 and BSt 420 with legends.
TEST_F(MaterialTableDoc, OldCodeTables)
{
    model.code = 0;
    concrete(1, " B25", 25.0, 17.5, -2.0, -3.5, 2.0, 30000.0, 0.0);
    steel(0, 1, " BSt 420", 420, 420, 5, 210000);
    // The same type in both layers gives a single row in the table below.
    steel(1, 1, " BSt 420", 420, 420, 5, 210000);
    int result = 0;
    // Shear type -1 adds no row. With legends on, each table is followed by its explanation, and
    // the full comparison also fixes the order of all blocks.
    EXPECT_EQ(written(-1, 0, 0, 1, &result),
              kOpen + "\n#DAD_STOREYPOS\n 8\n#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n"
                      " Beton   \xBB╬\\WN╬r    \xBB╬\\R╬r    \xBE╬\\b1╬r     n       E╬\\b╬r\n"
                      "        MN/m╬/2╬r  MN/m╬/2╬r   \x89      -      MN/m╬/2╬r\n"
                      "  B25   25.0   17.5 -2.00    2.00  30000.0\n"
                      "#END_OF_TEXT\n#SHOWTABLE\n0 0 3\n"
                      "  Würfeldruckfestigkeit \xBB╬\\WN╬r,  Rechenwert der Betondruckfestigkeit \xBB╬\\R╬r\n"
                      "  Dehnung beim Erreichen der Festigkeitsgrenze \xBE╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n"
                      "  Betonspannungen \xCC╬\\b╬r = \xBB╬\\R╬r (1-(1-\xBE╬\\b╬r/\xBE╬\\b1╬r)╬/n╬r) für 0\xF2\xBE╬\\b╬r>"
                      "\xBE╬\\b1╬r  und  \xCC╬\\b╬r = \xBB╬\\R╬r für \xBE╬\\b1╬r\xF2\xBE╬\\b╬r>\xBE╬\\b1u╬r\n"
                      "0 0 -1 -1\n#END_OF_TEXT\n" +
                  kBeside +
                  "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n"
                  " Bewehrung      \xBB╬\\S╬r      E╬\\s╬r\n"
                  "               MN/m╬/2╬r   MN/m╬/2╬r\n"
                  " BSt 420       420.0 210000.0\n"
                  "#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n#SHOWTABLE\n0 0 2\n"
                  " Streckgrenze der Bewehrung \xBB╬\\S╬r\n Elastizitätsmodul E╬\\s╬r\n0 0 -1 -1\n#END_OF_TEXT\n" +
                  kBack);
    EXPECT_EQ(result, 1);
    // A second layer of another type and BSt 500 for the shear: both listed.
    steel(1, 0, " BSt 220/340", 220, 220, 5, 210000);
    // The rows come in the order layer 0, layer 1, shear type. Type 2 is in neither layer, so its
    // name and its values 500 and 210000 come from the type alone.
    const std::string two = written(2, 0, 0, 0);
    EXPECT_NE(two.find(" BSt 420       420.0 210000.0\n BSt 220/340   220.0 210000.0\n BSt 500       500.0 210000.0\n"),
              std::string::npos)
        << two;
}

// Current codes: C30/37, B500B in both layers, lattice girders as shear
// reinforcement (its row and its note), legends.
TEST_F(MaterialTableDoc, CurrentCodeTablesWithShearReinforcementAndNote)
{
    model.code = 1;
    concrete(9, " C30/37", 30.0, 0.85, -2.0, -3.5, 2.0, 28300.0, 2.9);
    steel(0, 4, " B500B    ", 500, 540, 50, 200000);
    steel(1, 4, " B500B    ", 500, 540, 50, 200000);
    // Shear type 6 differs from type 4 of the layers and so gets a row of its own. Its note comes
    // after kBack, below both tables and not inside the steel column.
    EXPECT_EQ(written(6, 0, 0, 1),
              kOpen + "\n#DAD_STOREYPOS\n 8\n#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n"
                      " Beton     f╬\\ck╬r   ║    \xBE╬\\c2╬r   \xBE╬\\c2u╬r   n╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r \n"
                      "          MN/m╬/2╬r  -     \x89     \x89     -     MN/m╬/2╬r  MN/m╬/2╬r\n"
                      " C30/37   30.0 0.850 -2.00 -3.50  2.00  28300.0 2.900\n"
                      "#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n#SHOWTABLE\n0 0 4\n"
                      " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = ║╬\\c╬r f╬\\ck╬r / \xC0╬\\c╬r\n"
                      " Dehnung beim Erreichen der Festigkeitsgrenze \xBE╬\\c2╬r,  Bruchdehnung \xBE╬\\c2u╬r\n"
                      " Betonspannungen \xCC╬\\c╬r = f╬\\cd╬r (1-(1-\xBE╬\\c╬r/\xBE╬\\c2╬r)╬/n╬r) für 0\xF2\xBE╬\\c╬r>"
                      "\xBE╬\\c2╬r  und  \xCC╬\\c╬r = f╬\\cd╬r für \xBE╬\\c2╬r\xF2\xBE╬\\c╬r>\xBE╬\\c2u╬r\n"
                      " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r\n0 0 -1 -1\n"
                      "#END_OF_TEXT\n" +
                  kBeside +
                  "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n"
                  " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   \xBE╬\\su╬r     E╬\\s╬r\n"
                  "              MN/m╬/2╬r  MN/m╬/2╬r   \x89     MN/m╬/2╬r\n"
                  " B500B        500.0  540.0 50.00 200000.0\n"
                  " Gitterträger 420.0  420.0 25.00 200000.0\n"
                  "#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n#SHOWTABLE\n0 0 3\n"
                  " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / \xC0╬\\s╬r\n"
                  " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / \xC0╬\\s╬r\n"
                  " Stahlbruchdehnung \xBE╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n0 0 -1 -1\n#END_OF_TEXT\n" +
                  kBack +
                  "\n#SETYPOS\n 1 -0.6\n#SHOWTABLE\n0 0 1\n Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 "
                  "N/mm╬/2╬r (weitere Informationen s. Handbuch)\n0 0 -1 -1\n#END_OF_TEXT\n");
}

// Designed reinforcement (type 13) in both layers: named by position; the
// shear row of an old type carries fyk twice, 5 per mille and 210000; a
// glass-fibre layer brings its note.
TEST_F(MaterialTableDoc, DesignedLayersShearRowsAndNotes)
{
    model.code = 1;
    concrete(9, " C30/37", 30.0, 0.85, -2.0, -3.5, 2.0, 28300.0, 2.9);
    steel(0, 13, "Biegebemessung", 500, 525, 25, 200000);
    steel(1, 13, "Biegebemessung", 500, 525, 25, 200000);
    // Both layers have the same type and values, yet both rows appear because the designed switch
    // is 1. The searched text starts at a line break and runs to the end mark, so an additional
    // row in between would make the search fail.
    const std::string s = written(1, 1, 0, 0);
    EXPECT_NE(s.find("\nBiegebemessung ╬T(unten)╬r 500.0  525.0 25.00 200000.0\n"
                     "Biegebemessung ╬T(oben)╬r  500.0  525.0 25.00 200000.0\n"
                     " BSt 420      420.0  420.0  5.00 210000.0\n#END_OF_TEXT\n"),
              std::string::npos)
        << s;
    // Not designed: layer 0 alone; its own type as shear type adds no row.
    steel(0, 5, " ComBAR GFK", 580, 580, 6.1, 60000);
    // Layer 1 still holds type 13 from above. With the designed switch at 0 it gets no row
    // although its type differs from layer 0.
    const std::string g = written(5, 0, 0, 0);
    EXPECT_NE(g.find("\n ComBAR GFK   580.0  580.0  6.10  60000.0\n#END_OF_TEXT\n"), std::string::npos) << g;
    // The note appears with legends switched off, so it depends on the material and not on that
    // switch.
    EXPECT_NE(g.find("\n#SETYPOS\n 1 -0.6\n#SHOWTABLE\n0 0 1\n ComBAR GFK: Bewehrung aus glasfaserverstärktem "
                     "Kunststoff von Schöck Bauteile GmbH (Zulassung Z-1.6-238 vom 8.7.2019)\n0 0 -1 -1\n"
                     "#END_OF_TEXT\n"),
              std::string::npos)
        << g;
}

// Nonlinear law, lightweight class: the lightweight name and the density
// column; Austrian code: the shear coefficient of the class in place of alpha.
TEST_F(MaterialTableDoc, NonlinearLightweightAndAustrianRows)
{
    model.code = 1;
    concrete(8, " C25/30", 25.0, 33.0, -2.2, -3.5, 2.0, 26700.0, 2.6);
    // Flag and density follow concrete(), which would otherwise set 1800 back to 2200.
    model.concrete[0].lightweight = 1;
    model.concrete[0].density = 1800;
    steel(0, 4, " B500B    ", 500, 540, 50, 200000);
    const std::string s = written(-1, 0, 1, 0);
    // The layer is named C25/30 but the row reads LC25/28, so the printed name does not come from
    // the layer's name field. The mean strength 33.0 stands where the linear table has alpha.
    EXPECT_NE(s.find(" Beton     f╬\\ck╬r   f╬\\cm╬r  \xBE╬\\c1╬r   \xBE╬\\c1u╬r   n╬\\c╬r   \xCB╬\\c╬r     E╬\\cm╬r   "
                     "f╬\\ctm╬r \n          MN/m╬/2╬r MN/m╬/2╬r  \x89     \x89     -   kg/m╬/3╬r  MN/m╬/2╬r  MN/m╬/2╬r\n"
                     " LC25/28  25.0  33.0 -2.20 -3.50  2.00 1800  26700.0 2.600\n"),
              std::string::npos)
        << s;
    // concrete() leaves this flag alone; without the reset the Austrian row would be written for
    // lightweight concrete.
    model.concrete[0].lightweight = 0;
    model.austrianCode = 1;
    concrete(22, " Ö-B25", 18.8, 0.85, -2.0, -3.5, 2.0, 29000.0, 2.2);
    const std::string a = written(-1, 0, 0, 0);
    // The layer carries alpha 0.85, but the row shows 0.240 in that column.
    EXPECT_NE(a.find(" Ö-B25    18.8 0.240 -2.00 -3.50  2.00  29000.0 2.200\n"), std::string::npos) << a;
}

// No concrete class and no steel type: only the opening layout calls; no
// concrete class: the steel table alone, without the side-by-side layout;
// no document or model: nothing.
TEST_F(MaterialTableDoc, MissingLayers)
{
    model.code = 1;
    model.concrete[0].classNo = -1;
    model.steel[0].typeNo = -1;
    // Equality with kOpen also proves that neither kBeside nor kBack is written when both tables
    // are missing.
    EXPECT_EQ(written(-1, 0, 0, 0), kOpen);
    steel(0, 4, " B500B    ", 500, 540, 50, 200000);
    const std::string s = written(-1, 0, 0, 0);
    // Position 0 means the output begins with this text: the steel table follows the opening
    // directly, with no stored position before it.
    EXPECT_EQ(s.find(kOpen + "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n"), 0u) << s;
    EXPECT_EQ(s.find("DAD_RESTOREYPOS"), std::string::npos);
    EXPECT_EQ(Write_Material_Tabellen(nullptr, &model, 0, 0, 0, 0, 1, 1), 0);
    // A real stream makes the missing model the only reason for the result 0.
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Material_Tabellen(f, nullptr, 0, 0, 0, 0, 1, 1), 0);
    std::fclose(f);
}
