// Echo of the check parameters of a design point in the detail-point list,
// byte for byte: a DIN 1045-1 plate design with shear, a crack check with
// the width it designs for, a stress check without limits, a kind that writes
// nothing; the open choices of the restraint kinds and the old-code shear
// reference; the edition switch restored.
#include "rcdesign/paramecho.h"

#include <string>

#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "nad/nadnorm.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/checkparam.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/streamtext.h"

namespace {

class ParamEcho : public RcTest {
protected:
    double reals[10] = {1.0, 1.75, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {0, 0, 0, 0, 0, 0, 0};
    Nachweisdaten data{};
    TestPointData& p = Test_Point_Data();

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Result_Document_Hooks();
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
        Clear_Test_Point_Data();
        // A plate 20 cm thick of DIN 1045-1 (parameter set 1: the key is the
        // position), C30/37 and B500A for bending and shear.
        p.words[0] = 3;
        p.words[3] = 0;
        p.words[11] = 1;
        p.words[27] = Unmap_Concrete_Class(9, RULE_FAMILY_CURRENT, 0);
        p.words[28] = Unmap_Steel_Type(3, RULE_FAMILY_CURRENT);
        p.words[29] = p.words[28];
        p.words[30] = 1;
        p.values[0] = 20.0f;
        p.values[52] = 40.0f;
        p.values[57] = 90.0f;
        data.type_number = 31;
        data.n = 10;
        data.reals = reals;
        data.m = 7;
        data.ints = ints;
        ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
        Set_DIN1045_Edition(1);
    }
    void TearDown() override
    {
        Drop_NWDP_File();
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
    std::string echo()
    {
        Drop_NWDP_File();
        EXPECT_NE(Open_NWDP_File(nullptr), nullptr);
        EXPECT_EQ(Print_Nachweis_Parameter(0, &data, nullptr, 0, 0), 0);
        return Stream_Text(Get_NWDP_File());
    }
};

// DIN 1045-1, table 9: C30/37 f_ck 30, eps_c2 -2.0, eps_c2u -3.5, n 2.0,
// f_ctm 0.30 * 30^(2/3) = 2.90, E_cm = (0.8 + 0.2 * 38 / 88) * 9500 * 38^(1/3)
// = 0.88636 * 31938.8 = 28309.4 (the table's 28300); DIN 488 B500A:
// f_yk 500, f_tk 1.05 * 500 = 525, eps_uk 25 per mille, E_s 200000.
const char* const kMaterialLine = "   Material: C30/37, B500A    ";
const char* const kMaterialValues =
    "    Beton: f\xCE\\ck\xCEr = 30.0 MN/m\xCE/2\xCEr, \xBE\xCE\\c2\xCEr = -2.00\x89, \xBE\xCE\\c2u\xCEr = -3.50\x89, "
    "n\xCE\\c\xCEr = 2.00, E\xCE\\cm\xCEr = 28309.4 MN/m\xCE/2\xCEr, f\xCE\\ctm\xCEr = 2.90 MN/m\xCE/2\xCEr\n"
    "    Betonstahl: f\xCE\\yk\xCEr = 500.0 MN/m\xCE/2\xCEr, f\xCE\\tk\xCEr = 525.0 MN/m\xCE/2\xCEr, "
    "\xBE\xCE\\su\xCEr = 25.00\x89, E\xCE\\s\xCEr = 200000.0 MN/m\xCE/2\xCEr\n";

std::string norm_line(int set) { return std::string("   ") + Build_Norm_Designation(set, 1, 0) + "\n"; }

TEST_F(ParamEcho, PlateDesignWithShearByteForByte)
{
    ints[0] = 1;    // shear design
    const std::string expect =
        norm_line(PARAM_SET_DIN1045_1) + kMaterialLine + " (Biegung+Schub)\n" + kMaterialValues +
        "   Biegebemessung:\n"
        "   Grundbewehrung in cm\xCE/2\xCEr/m: a\xCE\\s01o\xCEr = 0.00,  a\xCE\\s01u\xCEr = 0.00,  "
        "a\xCE\\s02o\xCEr = 0.00,  a\xCE\\s02u\xCEr = 0.00\n"
        "   Schubbemessung: ohne Mindestbewehrung, gew\x84hlter Druckstrebenwinkel \xB0 = 40\xF8\n"
        "    Innerer Hebelarm z aus Biegebemessung,\n"
        "    Der Mindestwert von V\xCE\\Rdct\xCEr soll eingehalten werden.\n"
        "    Bemessung in den Bewehrungsrichtungen,  Winkel der Querkraftbewehrung \xBA\xCE\\q\xCEr = 90.0\xF8\n"
        "    Bei angeh\x84ngten Lasten ist die Aufh\x84ngebewehrung separat zu ermitteln.\n";
    // The August 2008 edition: its minimum of V_Rd,ct is named.
    const std::string line2001 = norm_line(PARAM_SET_DIN1045_1);
    Set_DIN1045_Edition(0);
    const std::string line2008 = norm_line(PARAM_SET_DIN1045_1);
    Set_DIN1045_Edition(1);
    ints[5] = 2;
    EXPECT_EQ(echo(), line2008 + expect.substr(line2001.size()));
    // The July 2001 edition has no minimum of V_Rd,ct: the line is left out,
    // whatever the option word asks.
    ints[5] = 0;
    const std::string minimum = "    Der Mindestwert von V\xCE\\Rdct\xCEr soll eingehalten werden.\n";
    std::string without = expect;
    without.erase(without.find(minimum), minimum.size());
    EXPECT_EQ(echo(), without);
    // The edition switch is back.
    EXPECT_EQ(Get_DIN1045_Edition(), 1);

    // The lever-arm option names the cap the design applies, z <= max(d - 2
    // c_v,D, d - c_v,D - 3 cm) (it used to print d - 2 c_v,D alone).
    ints[2] = 1;
    const std::string bending = "    Innerer Hebelarm z aus Biegebemessung,\n";
    const std::string capped = "    Innerer Hebelarm z = 0.9 d \xF3 max(d - 2 c\xCE\\v,D\xCEr, d - c\xCE\\v,D\xCEr - 3 cm), ";
    std::string option = without;
    option.replace(option.find(bending), bending.size(),
                   capped + "Annahme: c\xCE\\v,D\xCEr = h\xCE\\s,D\xCEr - 1 cm \xF3 3 cm\n");
    EXPECT_EQ(echo(), option);
    p.values[108] = 2.5f;
    option = without;
    option.replace(option.find(bending), bending.size(), capped + "Annahme: c\xCE\\v,D\xCEr = 2.5 cm\n");
    EXPECT_EQ(echo(), option);
}

const char* const kInputAndClosing =
    "   Grundbewehrung in cm\xCE/2\xCEr/m: a\xCE\\s01o\xCEr = 0.00,  a\xCE\\s01u\xCEr = 0.00,  "
    "a\xCE\\s02o\xCEr = 0.00,  a\xCE\\s02u\xCEr = 0.00\n"
    "   Die Spannungsdehnungslinie des Betons wird nach 9.1.6 angenommen.\n"
    "   Der Nachweis wird extremierungsweise gef\x81hrt; die Teilergebnisse werden anschlie\xE1\x65nd extremiert.\n";

// The exposure class (row 1: w_k 0.40 mm) is not read by the DIN 1045-1
// check, which designs for the width of the reals (0.30 mm): the echo names
// that width, not the class's (it used to print the class and 0.40 mm).
TEST_F(ParamEcho, CrackCheckNamesTheWidthItUsesNotTheExposureClass)
{
    data.type_number = 32;
    ints[0] = 1;        // method without direct calculation
    p.words[31] = 1;
    p.words[35] = 0;    // exposure row 1
    p.values[31] = 0.3f;
    p.values[51] = 0.5f;
    p.values[85] = 1.0f;
    p.values[32] = 10.0f, p.values[33] = 12.0f, p.values[34] = 14.0f, p.values[35] = 16.0f;
    const std::string expect =
        norm_line(PARAM_SET_DIN1045_1) + kMaterialLine + "\n" + kMaterialValues +
        "   Verfahren nach DIN 1045-1, 11.2 (ohne direkte Berechnung), Rissbreite 0.30 mm\n"
        "   Faktoren zur Ber\x81\x63ksichtigung des Betonalters k\xCE\\z,t\xCEr = 0.50 (Zwang), "
        "k\xCE\\z,t0\xCEr = 1.00 (Last)\n"
        "   Grenzdurchmesser d\xCE\\sr1o\xCEr = 10 mm,  d\xCE\\sr1u\xCEr = 14 mm,  d\xCE\\sr2o\xCEr = 12 mm,  "
        "d\xCE\\sr2u\xCEr = 16 mm\n"
        "   Hinweis: keine Ermittlung der Mindestbewehrung infolge Zwang !\n" +
        std::string(kInputAndClosing);
    EXPECT_EQ(echo(), expect);
}

TEST_F(ParamEcho, StressCheckWithoutLimits)
{
    data.type_number = 34;
    p.words[33] = 1;
    const std::string expect = norm_line(PARAM_SET_DIN1045_1) + kMaterialLine + "\n" + kMaterialValues + "   nicht gef\x81hrt !\n" +
                               std::string(kInputAndClosing);
    EXPECT_EQ(echo(), expect);
}

TEST_F(ParamEcho, NothingForKindsWithoutDesignOrOtherElements)
{
    struct Case {
        int32_t code, element;
    } cases[] = {{37, 0}, {37, 5}, {38, 1}, {39, 2}, {31, 3}, {31, 4}};
    for (const Case& c : cases) {
        data.type_number = c.code;
        p.words[3] = c.element;
        EXPECT_EQ(echo(), "") << c.code << " " << c.element;
    }
}

TEST_F(ParamEcho, RestraintKindsOfTheCrackCheck)
{
    data.type_number = 32;
    ints[0] = 0;
    ints[2] = 1;    // minimum reinforcement for restraint
    p.words[31] = 1;
    struct Case {
        int32_t t;
        const char* line;
    } cases[] = {
        {1, "   Erstrissbildung aus Zugzwang (selbst induz.)\n"},
        {12, "   Erstrissbildung aus Biegezwang (au\xE1\x65rhalb induz.)\n"},
        {13, "   Erstrissbildung ohne Zwang\n"},
        {5, ""},    // no restraint kind of its own: no line
        {0, "   Hinweis: keine Ermittlung der Mindestbewehrung infolge Zwang !\n"},
    };
    for (const Case& c : cases) {
        p.words[34] = c.t;
        const std::string text = echo();
        const size_t from = text.find("d\xCE\\sr2u");
        ASSERT_NE(from, std::string::npos);
        const size_t lineEnd = text.find('\n', from) + 1;
        const size_t next = text.find("   Grundbewehrung", lineEnd);
        EXPECT_EQ(text.substr(lineEnd, next - lineEnd), c.line) << c.t;
    }
}

TEST_F(ParamEcho, CrackCheckShowsTheAgeFactorsItUses)
{
    // An empty k_z,t counts as 1.0 and k_z,t0 is at least k_z,t: the echo
    // states the factors the crack check works with.
    data.type_number = 32;
    ints[0] = 4;
    p.words[31] = 1;
    struct Case {
        float kzt, kzt0;
        const char* values;
    } cases[] = {
        {0.0f, 0.0f, "1.00 (Zwang), k\xCE\\z,t0\xCEr = 1.00 (Last)\n"},
        {0.5f, 0.0f, "0.50 (Zwang), k\xCE\\z,t0\xCEr = 0.50 (Last)\n"},
        {0.0f, 0.8f, "1.00 (Zwang), k\xCE\\z,t0\xCEr = 1.00 (Last)\n"},
        {0.6f, 0.8f, "0.60 (Zwang), k\xCE\\z,t0\xCEr = 0.80 (Last)\n"},
    };
    for (const Case& c : cases) {
        p.values[51] = c.kzt;
        p.values[85] = c.kzt0;
        const std::string head = "   Faktoren zur Ber\x81\x63ksichtigung des Betonalters k\xCE\\z,t\xCEr = ";
        const std::string text = echo();
        const size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.substr(at + head.size(), text.find('\n', at) + 1 - at - head.size()), c.values)
            << c.kzt << " " << c.kzt0;
    }
}

TEST_F(ParamEcho, OldCodeShearCitesTheChosenReference)
{
    data.type_number = 1;   // old DIN 1045, design
    p.words[13] = 1;        // B25
    p.words[14] = 2;        // BSt 500
    p.words[15] = 2;
    p.words[16] = 1;        // shear design
    p.words[18] = 1;
    p.words[19] = 2;
    for (int32_t w1 : {0, 1}) {
        ints[0] = 1;
        ints[1] = w1;
        const std::string text = echo();
        EXPECT_EQ(text.rfind("   Material: B25, BSt 500 (Biegung), BSt 500 (Schub)\n", 0), 0u) << text;
        const std::string last = w1 == 1 ? "ggf. Nachweis der Hauptdrucksp. nach Heft 320, DAfStb\n"
                                         : "ggf. Nachweis der Hauptdrucksp. nach Heft 400, DAfStb\n";
        EXPECT_NE(text.find("   Biegebemessung (\xC0\xCE\\b\xCEr = 1.00):"), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - last.size()), last) << text;
    }
}

}  // namespace
