// The design run's stress check of steel shell sections with this check core
// installed: the evaluation loop over the result items of a member point
// (texts byte for byte, seven stored values, status words) against hand
// calculations, the partial factor by design situation, the failures, the
// store handler and the steel contents of the detail document.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "design/nodedata.h"
#include "design/nwerror.h"
#include "design/provenance.h"
#include "designrun/runstate.h"
#include "designrun/stahlservices.h"
#include "designrun/stahltexte.h"
#include "designrun/tests/einstab.h"
#include "designrun/tests/streamtext.h"
#include "platform/plat_test.h"
#include "steel/stahlbericht.h"
#include "steel/tests/punktdaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using stahltest::punkt_daten;
// One result item with its flag pair and value rows.
struct Item {
    int32_t flags[2] = {1, 0};
    double lf[10] = {};
    double nw[7] = {};
};

class SteelStress : public frametest::ScratchDir {
protected:
    Lastkollektiv lk{};
    char lk_name[4] = "LK";
    std::vector<Item> items;
    std::vector<NodeDataItem> node_items;
    NachweisNodeData list{};
    double reals[2] = {1.1, 1.0};
    Nachweisdaten data{};

    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        einstab::reset();
        Reset_Stahl_Services();
        Install_Stahl_Services();
        Set_Project_Prefix("SS");
        ASSERT_EQ(einstab::build(), 1);
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, punkt_daten);
        stahltest::rec[0] = 2;
        stahltest::rec[10] = 0;
        stahltest::rec[11] = 0x4 << 16;
        stahltest::dicke = 1.0f;
        lk.header.id = 1;
        lk.header.name = lk_name;
        data.type_number = 211;
        data.n = 2;
        data.reals = reals;
        ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
        ASSERT_NE(Open_NWND_File(), nullptr);
    }
    void TearDown() override
    {
        einstab::reset();
        Reset_Stahl_Services();
        Free_Syst_Xtr();
        ScratchDir::TearDown();
    }
    // A collective item with n_l, n_m, m_l, m_m, q_l.
    Item& add(double n_l, double n_m, double m_l, double m_m = 0, double q_l = 0)
    {
        Item it;
        it.lf[3] = n_l;
        it.lf[4] = n_m;
        it.lf[5] = m_l;
        it.lf[6] = m_m;
        it.lf[7] = q_l;
        items.push_back(it);
        return items.back();
    }
    NachweisNodeData* build(int32_t j = -1)
    {
        node_items.clear();
        for (Item& it : items)
            node_items.push_back(NodeDataItem{j, j < 0 ? -1 : 1, 1, 0, it.flags, it.lf, it.nw, &lk, nullptr});
        list = NachweisNodeData{};
        list.point = 1;
        list.n_items = int32_t(node_items.size());
        list.items = node_items.data();
        list.n_lf = 10;
        list.n_nw = 7;
        return &list;
    }
    static std::string section(FILE* src)
    {
        Close_Detail_Section_Mark(src);
        FILE* out = std::tmpfile();
        Copy_Detail_Sections(src, out, 3, 0, 100);
        std::string s = all_of(out);
        std::fclose(out);
        std::fseek(src, 0, SEEK_END);
        return s;
    }
};

TEST_F(SteelStress, HandCalculationOfOneCollective)
{
    // t = 1 cm, n_l = 100 kN/m, m_l = 0.5 kNm/m: sigma_ll = 10 -/+ 30 MN/m^2;
    // S235JR to EN 1993 with gamma 1.1: f_d = 235 / 1.1 = 213.6 MN/m^2.
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 1, build());
    const Item& it = items[0];
    EXPECT_EQ(it.flags[1], 0x2900);
    const double expected[7] = {-20, 40, 40, 20, 40, 40 * 1.1 / 235, 1};
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(it.nw[k], expected[k], 1e-12) << k;
    EXPECT_NEAR(it.nw[5], 0.1872, 5e-5);
    EXPECT_EQ(section(Get_NWND_File()),
              "  ╬bLastkollektiv 1:╬r LK\n"
              "   Normalkräfte:  n╬\\l╬r = 100.00 kN/m,  n╬\\m╬r = 0.00 kN/m\n"
              "   Momente, Querkraft:  m╬\\l╬r = 0.50 kNm/m,  m╬\\m╬r = 0.00 kNm/m,  q╬\\l╬r = 0.00 kN/m\n"
              "   Randspannungen (oben):  \xCC╬\\llo╬r = -20.00 MN/m╬/2╬r,  \xCC╬\\mmo╬r = 0.00 MN/m╬/2╬r,  "
              "\xD6╬\\lmo╬r = 0.00 MN/m╬/2╬r\n"
              "   Hauptspannungen (oben):  \xCC╬\\1o╬r = 0.00 MN/m╬/2╬r,  \xCC╬\\2o╬r = -20.00 MN/m╬/2╬r,  "
              "\xD6╬\\12o╬r = 10.00 MN/m╬/2╬r,  \xBA╬\\o╬r = 90.00 °\n"
              "   Randspannungen (unten):  \xCC╬\\llu╬r = 40.00 MN/m╬/2╬r,  \xCC╬\\mmu╬r = 0.00 MN/m╬/2╬r,  "
              "\xD6╬\\lmu╬r = 0.00 MN/m╬/2╬r\n"
              "   Hauptspannungen (unten):  \xCC╬\\1u╬r = 40.00 MN/m╬/2╬r,  \xCC╬\\2u╬r = 0.00 MN/m╬/2╬r,  "
              "\xD6╬\\12u╬r = 20.00 MN/m╬/2╬r,  \xBA╬\\u╬r = 0.00 °\n"
              "   Schubspannungen (mittig):  \xD6╬\\xz╬r = 0.00 MN/m╬/2╬r,  \xD6╬\\yz╬r = 0.00 MN/m╬/2╬r,  "
              "\xD6╬\\1z╬r = 0.00 MN/m╬/2╬r\n"
              "   Nachweisspannungen:  \xCC = 40.00 MN/m╬/2╬r\n"
              "   \xCC/\xCC╬\\R,d╬r = 40.0/213.6 = 0.187\n"
              "   Max. Ausnutzung:  U = 0.187  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
}

TEST_F(SteelStress, OptionWordZeroPrintsStressesOnly)
{
    stahltest::rec[11] = 0x1C;   // the DIN half: not read by a type-211 check
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], 0x100);
    EXPECT_EQ(items[0].nw[1], 40.0);
    EXPECT_EQ(items[0].nw[5], 0.0);
    const std::string s = section(Get_NWND_File());
    EXPECT_NE(s.find("Hauptspannungen (unten)"), std::string::npos);
    EXPECT_EQ(s.find("Nachweisspannungen"), std::string::npos);
}

TEST_F(SteelStress, StatusWordsOfTheOptions)
{
    const struct {
        int32_t options, status;
    } cases[] = {{0, 0x100},     {0x4, 0x2900},  {0x8, 0xb00},   {0x10, 0xd00},
                 {0xC, 0x2b00},  {0x14, 0x2d00}, {0x18, 0xf00},  {0x1C, 0x2f00}};
    for (const auto& c : cases)
        EXPECT_EQ(Stahl_Status(c.options), c.status) << c.options;
    EXPECT_EQ(Stahl_Optionen(211, 0x14 << 16 | 0x8), 0x14);
    EXPECT_EQ(Stahl_Optionen(213, 0x14 << 16 | 0x8), 0x14);
    EXPECT_EQ(Stahl_Optionen(11, 0x14 << 16 | 0x8), 0x8);
    // Through the loop: a type-11 check reads the low half.
    data.type_number = 11;
    stahltest::rec[11] = 0x1C | 0x4 << 16;
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], 0x2f00);
}

TEST_F(SteelStress, CompressionAndTensionLinesShowZeroForTheWrongSign)
{
    // n_l = 100, n_m = 50 on 1 cm: sigma 10 and 5 at both faces, no
    // compression; tau 2.5; von Mises sqrt(100 + 25 - 50).
    stahltest::rec[11] = 0x318 << 16;
    reals[0] = 1.0;
    add(100, 50, 0);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], 0xf00);
    const std::string s = section(Get_NWND_File());
    const std::string lines =
        "   Nachweisspannungen:  \xCC╬\\D╬r = 0.00 MN/m╬/2╬r,  \xCC╬\\Z╬r = 10.00 MN/m╬/2╬r,  \xD6 = 2.50 MN/m╬/2╬r,  "
        "\xCC╬\\v╬r = 8.66 MN/m╬/2╬r\n"
        "   \xCC╬\\D╬r/\xCC╬\\DR,d╬r = 0.0/235.0 = 0.000,  \xCC╬\\Z╬r/\xCC╬\\ZR,d╬r = 10.0/235.0 = 0.043,  "
        "\xD6/\xD6╬\\R,d╬r = 2.5/135.7 = 0.018\n"
        "   \xCC╬\\v╬r/\xCC╬\\vR,d╬r = 8.7/235.0 = 0.037\n";
    EXPECT_NE(s.find(lines), std::string::npos) << s;
    // All compressive: the tension line shows 0.00.
    items.clear();
    add(-100, -50, 0);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_NE(section(Get_NWND_File()).find("\xCC╬\\D╬r = -10.00 MN/m╬/2╬r,  \xCC╬\\Z╬r = 0.00 MN/m╬/2╬r"),
              std::string::npos);
}

TEST_F(SteelStress, PartialFactorBySituation)
{
    // Tension 40 MN/m^2 (as above) against S235JR to DIN 18800, f_y = 240.
    data.type_number = 11;
    stahltest::rec[11] = 0x4;
    const struct {
        int32_t type;
        double second;
        double u;
    } cases[] = {
        {0, 1.0, 40 * 1.1 / 240},                          // persistent: first factor
        {NW_TYP_AUSSERGEWOEHNLICH, 1.0, 40 * 1.0 / 240},   // accidental: second factor
        {NW_TYP_ERDBEBEN, 1.05, 40 * 1.05 / 240},          // seismic: second factor
        {NW_TYP_AUSSERGEWOEHNLICH, 0.0, 40 * 1.1 / 240},   // second factor 0: first
    };
    for (const auto& c : cases) {
        items.clear();
        lk.header.type = c.type;
        reals[1] = c.second;
        add(100, 0, 0.5);
        Check_Schalenspannungen(&data, 1, build());
        EXPECT_NEAR(items[0].nw[5], c.u, 1e-12) << c.type << " " << c.second;
    }
}

TEST_F(SteelStress, UnknownGradeMarksEveryEligibleItemAndWritesNothing)
{
    stahltest::rec[10] = 44;   // a row the tables do not hold
    add(100, 0, 0.5);
    add(50, 0, 0);
    Item& inactive = add(1, 0, 0);
    inactive.flags[0] = 0;
    add(1, 0, 0);
    build();
    node_items[3].j = 0;   // the displacement u: not evaluated
    Check_Schalenspannungen(&data, 1, &list);
    EXPECT_EQ(items[0].flags[1], STAHL_STATUS_FEHLER);
    EXPECT_EQ(items[1].flags[1], STAHL_STATUS_FEHLER);
    EXPECT_EQ(items[2].flags[1], 0);
    EXPECT_EQ(items[3].flags[1], 0);
    EXPECT_EQ(section(Get_NWND_File()), "");
}

TEST_F(SteelStress, FailingEvaluationMarksOnlyItsItem)
{
    add(NAN, 0, 0.5);
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], STAHL_STATUS_FEHLER);
    EXPECT_EQ(items[1].flags[1], 0x2900);
    EXPECT_NEAR(items[1].nw[5], 40 * 1.1 / 235, 1e-12);
    // A partial factor that is not positive cannot give a design strength.
    items.clear();
    reals[0] = 0.0;
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], STAHL_STATUS_FEHLER);
}

TEST_F(SteelStress, WithoutDetailStreamResultsAreStoredAndNothingWritten)
{
    add(100, 0, 0.5);
    Check_Schalenspannungen(&data, 0, build());   // station 0: no detail point
    EXPECT_EQ(CurrentDetailStream, nullptr);
    EXPECT_EQ(items[0].flags[1], 0x2900);
    EXPECT_NEAR(items[0].nw[5], 40 * 1.1 / 235, 1e-12);
    EXPECT_EQ(all_of(Get_NWND_File()), "");
    // Not a steel point: nothing happens.
    stahltest::rec[0] = 3;
    items[0].flags[1] = 0;
    Check_Schalenspannungen(&data, 1, build());
    EXPECT_EQ(items[0].flags[1], 0);
}

TEST_F(SteelStress, MaxAusnutzungLine)
{
    const struct {
        double u;
        const char* text;
    } cases[] = {
        {1.0004, "   Max. Ausnutzung:  U = 1.000  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n"},
        {1.0005, "   Max. Ausnutzung:  U = 1.000  >  1   \x88   ╬bNachweis nicht erfüllt╬r\n"},
        {0.25, "   Max. Ausnutzung:  U = 0.250  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n"},
    };
    for (const auto& c : cases) {
        FILE* f = std::tmpfile();
        ASSERT_EQ(Write_Max_Ausnutzung(f, "   ", c.u), 1);
        EXPECT_EQ(all_of(f), c.text);
        std::fclose(f);
    }
    EXPECT_EQ(Write_Max_Ausnutzung(nullptr, "   ", 1.0), 0);
    EXPECT_EQ(Write_Max_Ausnutzung_Punkt(0, 1.0), 0);   // no detail number
    EXPECT_EQ(Write_Max_Ausnutzung_Punkt(1, 2.0), 1);
    EXPECT_EQ(section(Get_NWND_File()), "   Max. Ausnutzung:  U = 2.000  >  1   \x88   ╬bNachweis nicht erfüllt╬r\n");
}

// A check that fails at some station is said once, after the stations, with
// its largest U, the member and abscissa of its station and the collective
// that gave it, and how many of its stations fail; a check whose largest U
// stays below 1.0005 (the documents' "Nachweis erfüllt") is not. Member 7
// with its stations at s = 0 and 0.5 m; two collectives per station, n_l
// only: sigma = n_l / t = n_l / 10 MN/m^2 (t = 1 cm), S235JR to EN 1993
// with gamma_M 1.1, so U = (n_l / 10) * 1.1 / 235 and n_l = U * 2350 / 1.1.
TEST_F(SteelStress, FailedCheckIsSaidOnceWithItsLargestUtilisation)
{
    Lastkollektiv lk2{};
    char name2[] = "Wind";
    lk2.header.id = 2;
    lk2.header.name = name2;
    Nachweisgruppe* checks = New_Nachweisgruppe();
    ASSERT_NE(checks, nullptr);
    ASSERT_NE(Create_Nachweis(checks, 0, 4, 0, "Beton", 31, nullptr), nullptr);
    ASSERT_NE(Create_Nachweis(checks, 0, 5, 1, "Stahl", 211, nullptr), nullptr);
    const std::string tail = " ist größer als 1, der Spannungsnachweis ist nicht erfüllt (die größte Ausnutzung des "
                             "Nachweises; U > 1 an ";
    const struct {
        double u[2][2];     // per station: U of collective 1 and of collective 2
        const char* said;   // the record up to the U's text, or "" for none
        const char* rest;   // its U, then the stations
    } cases[] = {
        {{{0.5, 0.9}, {1.0004, 0.2}}, "", ""},
        {{{1.0006, 0.3}, {0.2, 0.1}}, "Stab 7 bei s = 0.00 m, Lastkollektiv 1 (LK): die Ausnutzung U = ",
         "1.001|1 von 2"},
        {{{1.1, 1.3}, {1.2, 0.4}}, "Stab 7 bei s = 0.00 m, Lastkollektiv 2 (Wind): die Ausnutzung U = ",
         "1.300|2 von 2"},
        // Equal U at one station: the first collective of the station.
        {{{0.9, 0.8}, {1.05, 1.05}}, "Stab 7 bei s = 0.50 m, Lastkollektiv 1 (LK): die Ausnutzung U = ",
         "1.050|1 von 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Reset_Nachweis_Error();
        std::remove("SSnw.erf");
        Reset_Stahl_Ausnutzung();
        for (int32_t station = 0; station < 2; ++station) {
            items.clear();
            add(c.u[station][0] * 2350 / 1.1, 0, 0);
            add(c.u[station][1] * 2350 / 1.1, 0, 0);
            build();
            node_items[1].object = &lk2;
            list.check = 5;
            Check_Schalenspannungen(&data, station, &list);
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(items[size_t(k)].nw[5], c.u[station][k], 1e-9) << station << " " << k;
        }
        Report_Stahl_Ausnutzung(checks);
        const int32_t status = Get_Nachweis_Error_Status();
        Reset_Nachweis_Error();
        const std::string erf = frametest::read_file("SSnw.erf");
        if (!c.said[0]) {
            EXPECT_EQ(erf, "");
            EXPECT_EQ(status, 0);
            continue;
        }
        const std::string rest = c.rest;
        const std::string u = rest.substr(0, rest.find('|')), counted = rest.substr(rest.find('|') + 1);
        EXPECT_EQ(erf, "\n#NO -6002  Nachweis 5 (Typ 211), " + std::string(c.said) + u + tail + counted +
                           " Stellen). Dicke, Stahlgüte und Lasten prüfen.\n");
        EXPECT_EQ(status, 1);   // STAT 2
    }
    // The notes are gone once said: a second report says nothing.
    Reset_Nachweis_Error();
    std::remove("SSnw.erf");
    Report_Stahl_Ausnutzung(checks);
    Reset_Nachweis_Error();
    EXPECT_EQ(frametest::read_file("SSnw.erf"), "");
    Free_Nachweisgruppe(checks);
}

// The combination of a result item as the messages name it.
TEST(SteelCombinationName, CollectivesExtremizationsAndGroups)
{
    char wasser[] = "Wasser";
    Lastkollektivgruppe g{};
    g.header.id = 7;
    Lastkollektiv alone{}, named{}, in_group{};
    alone.header.id = 1;
    named.header.id = 2;
    named.header.name = wasser;
    in_group.header.id = 3;
    in_group.group = &g;
    Extremierung e{}, sub{}, container{};
    e.header.id = 2;
    sub.header.id = 1;
    sub.parent = &e;
    container.header.id = 7;
    container.header.type = NW_TYP_GRUPPENCONTAINER;
    const struct {
        int32_t j, side;
        void* object;
        const char* name;
    } cases[] = {
        {-1, -1, &alone, "Lastkollektiv 1"},
        {-1, -1, &named, "Lastkollektiv 2 (Wasser)"},
        {-1, -1, &in_group, "Lastkollektivgruppe 7, Lastkollektiv 3"},
        {4, 1, &e, "Extremierung 2 (max n_m)"},
        {5, 0, &sub, "Extremierung 2/1 (min m_l)"},
        {3, 1, &container, "Lastkollektivgruppe 7 (max n_l)"},
        {7, 0, &e, "Extremierung 2 (min q_l)"},
    };
    for (const auto& c : cases) {
        const NodeDataItem it{c.j, c.side, -1, -1, nullptr, nullptr, nullptr, c.object, nullptr};
        EXPECT_EQ(Stahl_Kombination_Name(it), c.name);
    }
}

TEST_F(SteelStress, SummaryKeepsTheLargestUtilisation)
{
    double stored[16] = {};
    stored[10] = 7.0;
    const double a[7] = {0, 0, 0, 0, 0, 0.4, 0}, b[7] = {0, 0, 0, 0, 0, 0.9, 0}, c[7] = {0, 0, 0, 0, 0, 0.6, 0};
    EXPECT_EQ(Store_Schalenspannungen_Result(0, &data, 1, a, stored, nullptr, nullptr), 256);
    EXPECT_EQ(stored[10], 0.4);   // first call: taken whatever was there
    Store_Schalenspannungen_Result(1, &data, 1, b, stored, nullptr, nullptr);
    Store_Schalenspannungen_Result(1, &data, 1, c, stored, nullptr, nullptr);   // a second check, smaller
    EXPECT_EQ(stored[10], 0.9);
    EXPECT_EQ(Store_Default_Result(0, &data, 1, a, stored, nullptr, nullptr), 0);

    // Summary over all checks into NWDP.TMP.
    ASSERT_EQ(Mark_NWDP_Section(3, 0, 100), 1);
    Write_Stahl_Zusammenfassung_Alle(1, 1, stored, nullptr);
    EXPECT_EQ(section(Get_NWDP_File()), "  Max. Ausnutzung:  U = 0.900  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
}

TEST_F(SteelStress, PerCheckSummaryAndUtilisationLines)
{
    // Rows of 7 values with stride 8: value k of the row in which k is extreme.
    double min_rows[8 * 7] = {}, max_rows[8 * 7] = {};
    min_rows[0] = -20;
    max_rows[1 * 8 + 1] = 40;
    max_rows[2 * 8 + 2] = 40;
    max_rows[5 * 8 + 5] = 0.187;
    FILE* f = std::tmpfile();
    CurrentDetailStream = f;
    Write_Stahl_Zusammenfassung(1, &data, nullptr, 0x2900, nullptr, 8, min_rows, max_rows, nullptr);
    EXPECT_EQ(all_of(f), "   Max. Ausnutzung:  U = 0.187  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
    CurrentDetailStream = nullptr;
    std::fclose(f);
    // The lines themselves: printed widths 18, 19, 13 and 9; W = 19, each
    // text left-justified in 19 bytes (texts with markup are longer).
    f = std::tmpfile();
    ASSERT_EQ(Write_Ausnutzung_Tabelle(f, 1, &data, nullptr, 0x2900, 8, min_rows, max_rows, nullptr), 1);
    EXPECT_EQ(all_of(f), "   Õ╬\\max╬r = 40.00 MN/m╬/2╬r\n"
                         "   Õ╬\\min╬r = -20.00 MN/m╬/2╬r\n"
                         "   Õ = 40.00 MN/m╬/2╬r\n"
                         "   U = 0.187          \n");
    std::fclose(f);
}

// ---- Section description of a job's steel checks ------------------------------------

class SteelSection : public SteelStress {
protected:
    Nachweisgruppe* group = nullptr;
    std::vector<Nachweisdaten*> owned;
    void TearDown() override
    {
        Design_Run_State().checks = nullptr;
        Free_Nachweisgruppe(group);
        for (Nachweisdaten* d : owned)
            Free_Nachweisdaten(d);
        SteelStress::TearDown();
    }
    void job(std::initializer_list<int32_t> types)
    {
        group = New_Nachweisgruppe();
        int32_t n = 0;
        for (int32_t t : types) {
            Nachweisdaten* d = New_Nachweisdaten(t, 2, 1, nullptr);
            owned.push_back(d);
            ++n;
            ASSERT_NE(Create_Nachweis(group, 0, n, n, "N", t, d), nullptr);
        }
        Design_Run_State().checks = group;
        ASSERT_EQ(Mark_NWDP_Section(3, 0, 100), 1);
    }
};

TEST_F(SteelSection, OnlyType211ChecksShowTheirFirstMaterialLine)
{
    stahltest::rec[10] = 7;
    stahltest::dicke = 1.2f;
    job({4, 211, 211});
    Write_Stahl_Querschnitt(1);
    EXPECT_EQ(section(Get_NWDP_File()),
              "   Material (EN 1993):  Stahl S355,  d = 12.0 mm,  f╬\\y,k╬r = 355 MN/m╬/2╬r\n");
}

TEST_F(SteelSection, BothFamiliesAndNone)
{
    stahltest::rec[10] = 0;
    job({211, 12, 11});
    Write_Stahl_Querschnitt(1);
    EXPECT_EQ(section(Get_NWDP_File()),
              "   Material (DIN 18800):  Stahl S235JR (St37-2),  d = 10.0 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n"
              "   Material (EN 1993):  Stahl S235JR (St37-2),  d = 10.0 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n");
}

TEST_F(SteelSection, NoSteelCheckGivesTheLineWithoutCheckData)
{
    job({4});
    Write_Stahl_Querschnitt(1);
    EXPECT_EQ(section(Get_NWDP_File()),
              "   Material (EN 1993):  Stahl ?????,  d = 10.0 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n");
}

} // namespace

namespace {

// Provenance of the utilisation lines and of the summary over all checks.
class SteelProvenance : public SteelStress {
protected:
    Lastfall lf1{}, lf2{};
    ExtrInfoGrid* check_grid = nullptr;
    ExtrInfoGrid* batch_grid = nullptr;
    void SetUp() override
    {
        SteelStress::SetUp();
        lf1.header.id = 1;
        lf2.header.id = 2;
        check_grid = New_Extrinfo(2, 7, 0);
        batch_grid = New_Extrinfo(2, 0, 16);
        ASSERT_NE(check_grid, nullptr);
        ASSERT_NE(batch_grid, nullptr);
        // Switches 11 and 18 of the detail point.
        DetailpointRecord& r = const_cast<DetailpointRecord&>(Detailpoint_Lists().member_default);
        r.w[11] = r.w[18] = 1;
    }
    void TearDown() override
    {
        Free_Extrinfo(check_grid);
        Free_Extrinfo(batch_grid);
        DetailpointRecord& r = const_cast<DetailpointRecord&>(Detailpoint_Lists().member_default);
        r.w[18] = 0;
        SteelStress::TearDown();
    }
    // 1.35 Lf1 + Lf2 into the cell.
    void kombination(ExtrInfoCell* cell)
    {
        const ExtrInfoEntry a = {EXTRINFO_LASTFALL, 1.35f, 1.0f, &lf1, -1};
        const ExtrInfoEntry b = {EXTRINFO_LASTFALL, 1.0f, 1.0f, &lf2, -1};
        ASSERT_EQ(Append_Extrinfo_Entry(&a, cell), 1);
        ASSERT_EQ(Append_Extrinfo_Entry(&b, cell), 1);
    }
};

TEST_F(SteelProvenance, UtilisationLinesNameTheCombination)
{
    double min_rows[8 * 7] = {}, max_rows[8 * 7] = {};
    min_rows[0] = -20;
    max_rows[1 * 8 + 1] = 40;
    max_rows[5 * 8 + 5] = 0.187;
    kombination(Get_Extrinfo_Cell(check_grid, 1, 1, 1));
    FILE* f = std::tmpfile();
    CurrentDetailStream = f;
    Write_Stahl_Zusammenfassung(1, &data, nullptr, 0x800, nullptr, 8, min_rows, max_rows, check_grid);
    CurrentDetailStream = nullptr;
    EXPECT_EQ(all_of(f), "   Õ╬\\max╬r = 40.00 MN/m╬/2╬r   1.35*Lf1+Lf2\n"
                         "   Õ╬\\min╬r = -20.00 MN/m╬/2╬r\n"
                         "   U = 0.187          \n"
                         "   Max. Ausnutzung:  U = 0.187  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
    std::fclose(f);
}

TEST_F(SteelProvenance, SummaryOverAllChecksNamesTheCombinationOfTheLargestU)
{
    ExtrInfoCell* cell = Get_Extrinfo_Cell(check_grid, 1, 5, 1);
    kombination(cell);
    double stored[16] = {};
    const double row[7] = {0, 0, 0, 0, 0, 0.3, 0};
    Store_Schalenspannungen_Result(0, &data, 1, row, stored, cell, batch_grid);
    ASSERT_EQ(Mark_NWDP_Section(3, 0, 100), 1);
    Write_Stahl_Zusammenfassung_Alle(1, 1, stored, batch_grid);
    EXPECT_EQ(section(Get_NWDP_File()), "  Lastkombination Ausnutzung: 1.35*Lf1+Lf2\n"
                                        "  Max. Ausnutzung:  U = 0.300  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
}

} // namespace
