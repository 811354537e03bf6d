// Tests of the EC0 block: the section rows of the defaults against the annex
// tables, round trips, the older section versions (no foot-traffic pairs, no
// psi2 of the earthquake situation), the load factors of the older annex list,
// comparison and copy.
#include "nad/nadec0.h"
#include "nad/nadio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "nadtest.h"

namespace {

NAD_EC0 defaults()
{
    NAD_EC0 b;
    std::memset(&b, 0x5A, sizeof b);
    Init_NAD_EC0(&b);
    return b;
}

// A block whose every value differs from its neighbours and prints exactly
// with two decimals.  Its factors keep their range (the reader refuses a
// psi outside 0 to 1, a gamma outside 0 to 3, a gamma_sup below gamma_inf
// or below 1): the values run 0.01 to 0.97 and again, and each gamma_sup
// is 1 above the value of its place.
NAD_EC0 distinct_block()
{
    NAD_EC0 b = defaults();
    double* v = NAD_EC0_Values(&b);
    for (int i = 0; i < NAD_EC0_REALS; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", (i % 97 + 1) * 0.01);
        v[i] = std::strtod(text, nullptr);
    }
    auto raise = [](double& x) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", x + 1.0);
        x = std::strtod(text, nullptr);
    };
    for (auto& situation : b.building_gamma)
        for (auto& pair : situation) raise(pair[0]);
    for (auto& situation : b.bridge_gamma)
        for (auto& pair : situation) raise(pair[0]);
    return b;
}

std::string section_of(const NAD_EC0& b)
{
    TextStream s;
    EXPECT_EQ(Write_NAD_EC0(s.f, &b), 1);
    return s.all();
}

int read_into(const std::string& text, NAD_EC0* b, int layout)
{
    TextStream s(text);
    return Read_NAD_EC0(s.f, b, layout);
}

std::string pairs(const double* v, int n)
{
    std::string out;
    char buf[40];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, " %.2f %.2f\n", v[2 * i], v[2 * i + 1]);
        out += buf;
    }
    return out;
}

}  // namespace

class NadEc0Test : public NadTest {};

TEST_F(NadEc0Test, DefaultRowsFollowTheAnnexTables)
{
    std::string text = section_of(defaults());
    ASSERT_NE(text.back(), '\n');  // the last line has no line feed
    std::vector<std::string> l = lines_of(text);
    ASSERT_EQ(l.size(), 155u);
    struct Row {
        size_t line;
        const char* text;
    };
    const Row rows[] = {
        {1, " 1.35 1.00"},    // buildings, persistent: ständige Lasten
        {2, " 1.50 0.00"},    // veränderliche Lasten
        {3, " 1.35 0.00"},    // Flüssigkeitsdruck/Maschinenlasten
        {6, " 0.00 0.00"},    // außergewöhnliche Einwirkungen, persistent
        {13, " 1.00 1.00"},   // außergewöhnliche Einwirkungen, accidental
        {21, " 1.00 1.00"},   // Erdbeben, earthquake
        {28, " 0.00 0.00"},   // Erdbeben, serviceability
        {29, " 0.70 0.50 0.30"},
        {31, " 1.00 0.90 0.80"},  // Lagerräume
        {36, " 0.70 0.50 0.20"},  // Schnee/Eis über 1000 m
        {40, " 0.80 0.70 0.50"},  // sonstige Einwirkungen
        {41, " 5"},
        {42, " 1.35 1.00"},   // bridges, persistent: ständige Lasten
        {45, " 1.20 1.00"},   // Vorspannung lokal
        {50, " 1.45 0.00"},   // Schienenverkehr Lastgruppe 11 bis 31
        {57, " 1.00 1.00"},   // bridges, accidental: ständige Lasten
        {48, " 1.50 0.00"},   // persistent: Straßenverkehr
        {59, " 1.00 1.00"},   // accidental: Vorspannung nichtlinear
        {101, " 0.00 0.00"},  // serviceability: Erdbeben
        {102, " 0.75 0.75 0.00"},  // road: gr1a Doppelachse
        {115, " 1.00 0.00 1.00"},  // road: Lasten aus Bauausführung
        {116, " 0.40 0.40 0.00"},  // foot: gr1
        {119, " 0.30 0.20 0.00"},  // foot: Fwk
        {123, " 0.80 -0.10 0.00"},  // rail: LM 71
        {131, " 0.80 -0.20 0.00"},  // rail: horizontal earth pressure
        {146, " 0.80 0.60 0.00"},   // rail: gr31
        {153, " 1.00 0.00 1.00"},   // rail: Qc
        {154, " 0.80 0.70 0.60"},   // factor a
        {155, " 0.30 0.60 0.80 0.60 0.30 0.00 0.50 0.50 0.00 0.00 1.00 0.50"},
    };
    for (const Row& r : rows) EXPECT_EQ(l[r.line - 1], r.text) << "line " << r.line;
}

TEST_F(NadEc0Test, SectionsReadBackAndVersionIsTheWrittenOne)
{
    for (const NAD_EC0& b : {defaults(), distinct_block()}) {
        NAD_EC0 back = defaults();
        if (Compare_NAD_EC0(&b, &back) == 0) NAD_EC0_Values(&back)[17] = 9.0;  // something to overwrite
        EXPECT_EQ(read_into(section_of(b), &back, 1), 1);
        EXPECT_EQ(back.version, 5);
        EXPECT_EQ(std::memcmp(NAD_EC0_Values(&back), NAD_EC0_Values(&b), NAD_EC0_REALS * sizeof(double)), 0);
        EXPECT_EQ(Compare_NAD_EC0(&back, &b), 0);
    }
    // The file frame: the section behind its key, sections after it.
    TextStream s;
    NAD_EC0 b = distinct_block();
    std::fprintf(s.f, "#EC0\n");
    Write_NAD_EC0(s.f, &b);
    std::fprintf(s.f, "\n\n#EC2\n 2 2\n");
    std::string all = s.all();
    TextStream in(all);
    char line[20];
    ASSERT_TRUE(std::fgets(line, sizeof line, in.f));
    NAD_EC0 back = defaults();
    Read_NAD_EC0(in.f, &back, 1);
    EXPECT_EQ(Compare_NAD_EC0(&back, &b), 0);
}

TEST_F(NadEc0Test, Version3SectionsLackFootTrafficAndEarthquakePsi)
{
    NAD_EC0 src = distinct_block();
    // 28 pairs, 12 triples, the version, 14 pairs a situation, 53 triples.
    std::string text = pairs(&src.building_gamma[0][0][0], 28);
    for (const auto& row : src.building_psi) {
        char buf[60];
        std::snprintf(buf, sizeof buf, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
        text += buf;
    }
    text += " 3\n";
    for (const auto& situation : src.bridge_gamma)
        for (int k = 0; k < NAD_EC0_BRIDGE_KINDS; ++k)
            if (k != NAD_EC0_FOOT_TRAFFIC) text += pairs(situation[k], 1);
    std::string full = section_of(src);
    std::vector<std::string> l = lines_of(full);
    text += join_lines(l, 101, 154);

    NAD_EC0 b = defaults();
    EXPECT_EQ(read_into(text, &b, 1), 1);
    EXPECT_EQ(b.version, 3);
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(b.bridge_gamma[s][NAD_EC0_FOOT_TRAFFIC][j], src.bridge_gamma[s][NAD_EC0_ROAD_TRAFFIC][j]);
            EXPECT_EQ(b.bridge_gamma[s][NAD_EC0_ROAD_TRAFFIC][j], src.bridge_gamma[s][NAD_EC0_ROAD_TRAFFIC][j]);
            EXPECT_EQ(b.bridge_gamma[s][NAD_EC0_FOOT_TRAFFIC + 1][j], src.bridge_gamma[s][NAD_EC0_FOOT_TRAFFIC + 1][j]);
            EXPECT_EQ(b.bridge_gamma[s][14][j], src.bridge_gamma[s][14][j]);
        }
    }
    EXPECT_EQ(std::memcmp(b.road_psi, src.road_psi, sizeof(double) * (42 + 21 + 93 + 3)), 0);
    const NAD_EC0 d = defaults();
    for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a) {
        EXPECT_EQ(b.building_psi[a][2], src.building_psi[a][2]);
        EXPECT_EQ(b.building_psi[a][3], d.building_psi[a][3]);  // psi2E kept
    }
}

TEST_F(NadEc0Test, OlderListLoadFactors)
{
    NAD_EC0 src = distinct_block();
    std::string psi;
    for (const auto& row : src.building_psi) {
        char buf[60];
        std::snprintf(buf, sizeof buf, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
        psi += buf;
    }
    const NAD_EC0 d = defaults();
    // Version 0: the persistent pairs only, then the psi triples; the other
    // situations keep their values and the stream stops at the next annex.
    {
        std::string text = " EC5 Parameter\n 3 0\n Lastfaktoren 0\n" + pairs(&src.building_gamma[0][0][0], 7) +
                           psi + "#NAD\n 2 \xAEZwei\xAF\n";
        TextStream s(text);
        NAD_EC0 b = defaults();
        EXPECT_EQ(Read_NAD_EC0(s.f, &b, 0), 1);
        EXPECT_EQ(std::memcmp(b.building_gamma[0], src.building_gamma[0], sizeof b.building_gamma[0]), 0);
        for (int sit = 1; sit < NAD_EC0_SITUATIONS; ++sit)
            EXPECT_EQ(std::memcmp(b.building_gamma[sit], d.building_gamma[sit], sizeof b.building_gamma[sit]), 0);
        EXPECT_EQ(b.building_psi[11][2], src.building_psi[11][2]);
        EXPECT_EQ(b.building_psi[11][3], d.building_psi[11][3]);
        EXPECT_EQ(b.version, 2);  // no version behind the load factors
        EXPECT_EQ(std::memcmp(b.bridge_gamma, d.bridge_gamma, sizeof b.bridge_gamma), 0);
        char line[40];
        ASSERT_TRUE(std::fgets(line, sizeof line, s.f));
        EXPECT_STREQ(line, "#NAD\n");
    }
    // Without a number the list version is 1: all four situations.
    {
        std::string text = " Lastfaktoren\r\n" + pairs(&src.building_gamma[0][0][0], 28) + psi;
        NAD_EC0 b = defaults();
        EXPECT_EQ(read_into(text, &b, 0), 1);
        EXPECT_EQ(std::memcmp(b.building_gamma, src.building_gamma, sizeof b.building_gamma), 0);
        EXPECT_EQ(std::memcmp(b.building_psi[11], src.building_psi[11], 3 * sizeof(double)), 0);
    }
    // The key behind the next annex does not count: nothing read, the stream
    // where it was.
    {
        std::string text = " EC5 Parameter\n#NAD\n Lastfaktoren 1\n 7.00 7.00\n";
        TextStream s(text);
        std::fgetc(s.f);
        NAD_EC0 b = defaults();
        EXPECT_EQ(Read_NAD_EC0(s.f, &b, 0), 0);
        EXPECT_EQ(std::ftell(s.f), 1);
        EXPECT_EQ(std::memcmp(&b, &d, sizeof b), 0);
    }
}

TEST_F(NadEc0Test, UnreadableValueKeepsWhatWasRead)
{
    NAD_EC0 b = defaults();
    EXPECT_EQ(read_into(" 3.00 2.00\n 2.50 x 5.00\n", &b, 1), 1);
    EXPECT_EQ(b.building_gamma[0][0][0], 3.0);
    EXPECT_EQ(b.building_gamma[0][0][1], 2.0);
    EXPECT_EQ(b.building_gamma[0][1][0], 2.5);
    EXPECT_EQ(b.building_gamma[0][1][1], 0.0);  // default kept
    EXPECT_EQ(b.building_gamma[0][2][0], 1.35);
    EXPECT_EQ(b.version, 0);
}

TEST_F(NadEc0Test, CompareAndCopyIgnoreTheVersion)
{
    NAD_EC0 a = defaults();
    NAD_EC0 b = distinct_block();
    b.version = 5;
    EXPECT_EQ(Compare_NAD_EC0(&a, &b), 1);
    Copy_NAD_EC0(&a, &b);
    EXPECT_EQ(a.version, 0);
    EXPECT_EQ(Compare_NAD_EC0(&a, &b), 0);
    EXPECT_EQ(std::memcmp(NAD_EC0_Values(&a), NAD_EC0_Values(&b), NAD_EC0_REALS * sizeof(double)), 0);
    double* v = NAD_EC0_Values(&a);
    v[382] += 5e-5;
    EXPECT_EQ(Compare_NAD_EC0(&a, &b), 0);
    v[382] += 1.5e-4;
    EXPECT_EQ(Compare_NAD_EC0(&a, &b), 1);
    Copy_NAD_EC0(nullptr, &b);
    Copy_NAD_EC0(&a, nullptr);
    EXPECT_EQ(Write_NAD_EC0(nullptr, &a), 0);
}

// A pair of partial factors outside its range is refused with the row and
// the value: gamma_sup below gamma_inf (a gamma_sup of 0 of the permanent
// loads would take them at 1.0 where they act unfavourably), and a
// gamma_sup below 1 where the action acts in the situation, and above 3.
// The rows whose action does not act there (0.00 0.00) and favourable
// factors of 0 read.
TEST_F(NadEc0Test, GammaPairsOutsideTheirRangeAreRefused)
{
    struct Case {
        int line;          // line of the section (from 1) to replace
        const char* text;  // the new line
        bool refused;
        const char* what;  // the end of the message
    };
    const Case cases[] = {
        {1, " 0.00 1.00", true,
         "\"0.00\" ist gamma_sup von \"ständige Lasten\" (Hochbau, ständige und vorübergehende "
         "Bemessungssituation) und kleiner als gamma_inf = 1 (der Beiwert der ungünstigen Wirkung ist mindestens "
         "der der günstigen)."},
        {2, " 0.90 0.00", true,
         "\"0.90\" ist gamma_sup von \"veränderliche Lasten\" (Hochbau, ständige und vorübergehende "
         "Bemessungssituation) und kleiner als 1 (eine ungünstig wirkende Einwirkung zählt mindestens einfach)."},
        {42, " 1.00 1.20", true,
         "\"1.00\" ist gamma_sup von \"ständige Lasten\" (Brücken, ständige und vorübergehende "
         "Bemessungssituation) und kleiner als gamma_inf = 1.2 (der Beiwert der ungünstigen Wirkung ist "
         "mindestens der der günstigen)."},
        {6, " 0.00 0.00", false, ""},   // accidental actions in the persistent situation
        {2, " 1.50 0.00", false, ""},   // a favourable 0
        {1, " 1.35 1.35", false, ""},   // equal factors
        {1, " 3.50 1.00", true,
         "\"3.50\" ist gamma_sup von \"ständige Lasten\" (Hochbau, ständige und vorübergehende "
         "Bemessungssituation) und liegt nicht zwischen 0 und 3 (ein Teilsicherheitsbeiwert einer Einwirkung)."},
        // The rows whose recommended gamma_sup is exactly 1.0, where the
        // action acts: the constraint in the persistent situation and the
        // variable actions in the accidental one.
        {4, " 0.50 0.00", true,
         "\"0.50\" ist gamma_sup von \"Zwang\" (Hochbau, ständige und vorübergehende Bemessungssituation) und "
         "kleiner als 1 (eine ungünstig wirkende Einwirkung zählt mindestens einfach)."},
        {9, " 0.50 0.00", true,
         "\"0.50\" ist gamma_sup von \"veränderliche Lasten\" (Hochbau, außergewöhnliche Bemessungssituation) "
         "und kleiner als 1 (eine ungünstig wirkende Einwirkung zählt mindestens einfach)."},
        {4, " 1.00 0.00", false, ""},   // the recommended value itself
        {1, " 3.00 1.00", false, ""},   // the bound itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> l = lines_of(section_of(defaults()));
        l[size_t(c.line - 1)] = c.text;
        std::string text;
        for (const std::string& x : l) text += x + "\n";
        Nad_Clear_Read_Error();
        NAD_EC0 b = defaults();
        read_into(text, &b, 1);
        const NadReadError& e = Nad_Last_Read_Error();
        if (!c.refused) {
            EXPECT_EQ(e.fault, NAD_FIELD_OK);
            continue;
        }
        EXPECT_EQ(e.fault, NAD_FIELD_RANGE);
        EXPECT_EQ(e.line, c.line);
        Nad_Set_Read_Error_Section("#EC0");
        char out[600];
        Nad_Format_Read_Error("TANK_EC2.NAD", out, sizeof out);
        EXPECT_EQ(std::string(out), "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC0, Zeile " +
                                        std::to_string(c.line) + ": " + c.what);
    }
}

// Every named row of the section is named by the reader with its own name:
// a factor outside its range in one row at a time (gamma_sup 3.50 of a pair,
// psi0 8.00 of a triple, psi2 of the earthquake situation 8.00 of a
// category) is refused naming that row as the annex tables list it, so a
// name table with two names swapped names the wrong row. The names and the
// order of the rows are the annex's own, written here.
TEST_F(NadEc0Test, EachRowIsNamedByTheReaderAsTheAnnexListsIt)
{
    static const char* const kBuilding[7] = {"ständige Lasten", "veränderliche Lasten",
                                             "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
                                             "außergewöhnliche Einwirkungen", "Erdbeben"};
    static const char* const kCategory[12] = {"Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume",
                                              "Fahrzeuge bis 30 kN", "Fahrzeuge bis 160 kN", "Dächer",
                                              "Schnee/Eis bis 1000 m ü.NN", "Schnee/Eis über 1000 m ü.NN", "Wind",
                                              "Temperatur", "Baugrundsetzungen", "sonstige Einwirkungen"};
    static const char* const kBridge[15] = {"ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear",
                                            "Vorspannung lokal", "Setzung linear", "Setzung nichtlinear",
                                            "Straßenverkehr", "Fußgängerverkehr",
                                            "Schienenverkehr Lastgruppe 11 bis 31",
                                            "Schienenverkehr Lastgr. 16, 17, SW/2", "veränderliche Lasten",
                                            "Bauausführung", "Temperatur", "außergewöhnliche Einwirkungen",
                                            "Erdbeben"};
    static const char* const kRoad[14] = {"gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last",
                                          "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)",
                                          "gr2 (Horizontalkräfte", "gr3 (Gehwegbelastung)",
                                          "gr4 (LM4 - Menschengedränge)", "gr5 (LM5 - Spezialfahrzeuge)",
                                          "Wind ständige Bemessungssituation", "Temperatur", "Baugrundsetzungen",
                                          "Temperaturlasten", "Schneelasten (Bauzeit)", "Lasten aus Bauausführung"};
    static const char* const kFoot[7] = {"gr1", "Qfwk", "gr2", "Fwk", "Tk", "QSn,k", "Qc"};
    static const char* const kSituation[4] = {"ständige und vorübergehende Bemessungssituation",
                                              "außergewöhnliche Bemessungssituation", "Erdbeben",
                                              "Gebrauchstauglichkeit und Ermüdung"};
    struct Row {
        int line;           // line of the section (from 1)
        std::string text;   // the line put there
        std::string named;  // what the message says of the value
    };
    std::vector<Row> rows;
    // Section lines: 1..28 the building pairs (situation by situation, seven
    // kinds each), 29..40 the categories, 41 the version, 42..101 the bridge
    // pairs, 102..115 the road rows, 116..122 the footbridge rows, 155 the
    // psi2 of the earthquake situation of the twelve categories.
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 7; ++k)
            rows.push_back({1 + 7 * s + k, " 3.50 0.00",
                            "\"3.50\" ist gamma_sup von \"" + std::string(kBuilding[k]) + "\" (Hochbau, " +
                                kSituation[s] + ") und liegt nicht zwischen 0 und 3"});
    for (int c = 0; c < 12; ++c)
        rows.push_back({29 + c, " 8.00 0.00 0.00",
                        "\"8.00\" ist psi0 von \"" + std::string(kCategory[c]) + "\" (Hochbau) und liegt nicht"});
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 15; ++k)
            rows.push_back({42 + 15 * s + k, " 3.50 0.00",
                            "\"3.50\" ist gamma_sup von \"" + std::string(kBridge[k]) + "\" (Brücken, " +
                                kSituation[s] + ") und liegt nicht zwischen 0 und 3"});
    for (int i = 0; i < 14; ++i)
        rows.push_back({102 + i, " 8.00 0.00 0.00",
                        "\"8.00\" ist psi0 von \"" + std::string(kRoad[i]) + "\" (Straßenbrücken) und liegt nicht"});
    for (int i = 0; i < 7; ++i)
        rows.push_back({116 + i, " 8.00 0.00 0.00",
                        "\"8.00\" ist psi0 von \"" + std::string(kFoot[i]) + "\" (Fußgängerbrücken) und liegt nicht"});
    for (int c = 0; c < 12; ++c) {
        std::string line;
        for (int j = 0; j < 12; ++j) line += j == c ? " 8.00" : " 0.30";
        rows.push_back({155, line,
                        "\"8.00\" ist psi2 (Erdbeben) von \"" + std::string(kCategory[c]) + "\" (Hochbau) und liegt"});
    }
    const std::vector<std::string> intact = lines_of(section_of(defaults()));
    ASSERT_EQ(intact.size(), 155u);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.line) + ":" + row.text);
        std::vector<std::string> l = intact;
        l[size_t(row.line - 1)] = row.text;
        std::string text;
        for (const std::string& x : l) text += x + "\n";
        Nad_Clear_Read_Error();
        NAD_EC0 b = defaults();
        read_into(text, &b, 1);
        const NadReadError& e = Nad_Last_Read_Error();
        EXPECT_EQ(e.fault, NAD_FIELD_RANGE);
        EXPECT_EQ(e.line, row.line);
        Nad_Set_Read_Error_Section("#EC0");
        char out[600];
        Nad_Format_Read_Error("TANK_EC2.NAD", out, sizeof out);
        const std::string head =
            "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC0, Zeile " + std::to_string(row.line) + ": ";
        EXPECT_EQ(std::string(out).substr(0, head.size() + row.named.size()), head + row.named);
    }
}
