// Stores of sections of the cross-section program: a store is read once
// while it is unchanged and a section is taken by its whole name, a
// rewritten store is read again, and the sections a store cannot hold are
// refused naming the store, the section and the line. The sections are
// rectangular boxes on centre lines, 40 x 20 cm, flanges t_f, webs t_w: A =
// 2 (40 t_f + 20 t_w), I_y = 2 (40 t_f 10² + t_w 20³ / 12) by hand.
#include "steel/dwqb.h"
#include "steel/profsect.h"
#include "steel/profstore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string box(const char* name, const char* t_f, const char* t_w)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s\n 1\n'%s'\n 4\n 1 0 0\n 2 40 0\n 3 40 20\n 4 0 20\n 4\n 1 1 2 %s\n 2 2 3 %s\n 3 3 4 %s\n"
                  " 4 4 1 %s\n",
                  name, name, t_f, t_w, t_f, t_w);
    return text;
}

double area(double t_f, double t_w) { return 2.0 * (40.0 * t_f + 20.0 * t_w); }
double inertia(double t_f, double t_w) { return 2.0 * (40.0 * t_f * 100.0 + t_w * 8000.0 / 12.0); }

std::string all_of(FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    return s;
}

class SectionStore : public ::testing::Test {
protected:
    fs::path dir;
    FILE* msgs = nullptr;
    void SetUp() override
    {
        Reset_Stored_Sections();
        Set_Stored_Section_Settle_Time(2.0);
        Invalidate_Profile_Request();
        char tmpl[] = "/tmp/profstore_testXXXXXX";
        dir = mkdtemp(tmpl);
        msgs = std::tmpfile();
    }
    void TearDown() override
    {
        std::fclose(msgs);
        Reset_Stored_Sections();
        Set_Stored_Section_Settle_Time(2.0);
        Invalidate_Profile_Request();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const char* file, const std::string& text)
    {
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The stored section of the name, built anew (every check asks the store).
    int section(FILE* store, const char* name)
    {
        Invalidate_Profile_Request();
        const ProfileDescription d{99, 0};
        std::string text = "    ";
        text += name;
        return Calc_Profile_Values(&d, text.c_str(), nullptr, 1, store, msgs);
    }
    const DwqbSectionValues& values() { return Get_DWQB_Model().section.values; }
};

// 300 sections Q1 ... Q300 (t_f 1.01 ... 4.00, t_w 0.6), the last, the first
// and one in the middle asked three times each: the store file is read once,
// each section has the values of its own plates by hand and exactly those
// of the same section alone in a store of its own. A name is the whole key
// line: KAST is not the KASTEN before it.
TEST_F(SectionStore, AStoreIsReadOnceWhileItIsUnchanged)
{
    Set_Stored_Section_Settle_Time(0.0);
    std::string text;
    char name[16], t_f[16];
    for (int k = 1; k <= 300; ++k) {
        std::snprintf(name, sizeof name, "Q%d", k);
        std::snprintf(t_f, sizeof t_f, "%.2f", 1.0 + 0.01 * k);
        text += box(name, t_f, "0.6");
    }
    text += box("KASTEN", "2.0", "1.0") + box("KAST", "1.0", "0.5");
    write("VIELE.QST", text);
    write("EINER.QST", box("Q150", "2.50", "0.6"));
    FILE* many = std::fopen((dir / "VIELE.QST").c_str(), "r");
    FILE* one = std::fopen((dir / "EINER.QST").c_str(), "r");
    ASSERT_TRUE(many && one);

    ASSERT_EQ(section(one, "Q150"), 0);
    const DwqbSectionValues alone = values();
    EXPECT_NEAR(alone.A, area(2.5, 0.6), 1e-4);
    EXPECT_NEAR(alone.I_y, inertia(2.5, 0.6), 1e-3);

    const long reads = Get_Stored_Section_Reads();
    for (int round = 0; round < 3; ++round)
        for (const int k : {300, 1, 150}) {
            std::snprintf(name, sizeof name, "Q%d", k);
            SCOPED_TRACE(name);
            ASSERT_EQ(section(many, name), 0);
            const double tf = 1.0 + 0.01 * k;
            EXPECT_NEAR(values().A, area(tf, 0.6), 1e-4);
            EXPECT_NEAR(values().I_y, inertia(tf, 0.6), 1e-3);
            if (k == 150) {
                EXPECT_EQ(values().A, alone.A);
                EXPECT_EQ(values().I_y, alone.I_y);
                EXPECT_EQ(values().I_z, alone.I_z);
                EXPECT_EQ(values().I_T, alone.I_T);
                EXPECT_EQ(values().I_w, alone.I_w);
            }
        }
    ASSERT_EQ(section(many, "KAST"), 0);
    EXPECT_NEAR(values().A, area(1.0, 0.5), 1e-4);
    EXPECT_EQ(Get_Stored_Section_Reads(), reads + 1);
    // The same section asked again is not built again.
    const int builds = Get_Profile_Build_Count();
    const ProfileDescription d{99, 0};
    EXPECT_EQ(Calc_Profile_Values(&d, "    KAST", nullptr, 1, many, msgs), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), builds);
    std::fclose(many);
    std::fclose(one);
}

// A store rewritten while it is open is read again: at once with the same
// size (t_f 1.0 -> 2.0, within the file system's time step the file's
// times may not change: a copy that young is compared with the file), and
// after the copy has settled with another size (t_f 2.50).
TEST_F(SectionStore, ARewrittenStoreIsReadAgain)
{
    write("R.QST", box("R", "1.0", "0.6"));
    FILE* store = std::fopen((dir / "R.QST").c_str(), "r");
    ASSERT_TRUE(store);
    ASSERT_EQ(section(store, "R"), 0);
    EXPECT_NEAR(values().A, area(1.0, 0.6), 1e-4);
    write("R.QST", box("R", "2.0", "0.6"));
    long reads = Get_Stored_Section_Reads();
    ASSERT_EQ(section(store, "R"), 0);
    EXPECT_NEAR(values().A, area(2.0, 0.6), 1e-4);
    EXPECT_EQ(Get_Stored_Section_Reads(), reads + 1);
    ASSERT_EQ(section(store, "R"), 0);
    EXPECT_EQ(Get_Stored_Section_Reads(), reads + 2);   // still young: compared with the file

    Set_Stored_Section_Settle_Time(0.0);
    ASSERT_EQ(section(store, "R"), 0);
    reads = Get_Stored_Section_Reads();
    ASSERT_EQ(section(store, "R"), 0);
    EXPECT_EQ(Get_Stored_Section_Reads(), reads);
    write("R.QST", box("R", "2.50", "0.6"));
    ASSERT_EQ(section(store, "R"), 0);
    EXPECT_NEAR(values().A, area(2.5, 0.6), 1e-4);
    EXPECT_EQ(Get_Stored_Section_Reads(), reads + 1);
    std::fclose(store);
}

// Sections a store cannot hold are refused (99) with the store's name, the
// section and the line of the store; the other sections of the store still
// read. A store with carriage returns reads as one without.
TEST_F(SectionStore, SectionsTheStoreCannotHoldAreRefusedNamingStoreSectionAndLine)
{
    const std::string good = box("B", "1.0", "0.6");
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"thickness 1e30", with(" 2 2 3 0.6", " 2 2 3 1e30"), ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 1e30\""},
        {"thickness 1e4 cm", with(" 2 2 3 0.6", " 2 2 3 1e4"), ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 1e4\""},
        {"negative thickness", with(" 2 2 3 0.6", " 2 2 3 -0.6"), ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 -0.6\""},
        {"node at 1e30", with(" 3 40 20", " 3 1e30 20"), ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 1e30 20\""},
        {"node at -2e5", with(" 3 40 20", " 3 40 -2e5"), ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 40 -2e5\""},
        {"name twice", good + box("C", "1.0", "0.6") + box("B", "2.0", "0.6"),
         ": das Profil 'B' steht zweimal darin (Zeile 1 und Zeile 27)"},
        {"more lines than counted", with(" 4\n 1 1 2", " 3\n 1 1 2"),
         ", 7W-BVOK-Profil 'B', Zeile 13: \" 4 4 1 0.6\": mehr Kanten, als die Anzahl 3 sagt"},
        {"more lines than counted, another section behind", with(" 4\n 1 1 2", " 3\n 1 1 2") + box("C", "1.0", "0.6"),
         ", 7W-BVOK-Profil 'B', Zeile 13: \" 4 4 1 0.6\": mehr Kanten, als die Anzahl 3 sagt"},
        {"fewer lines than counted", with(" 4\n 1 1 2", " 5\n 1 1 2") + box("C", "1.0", "0.6"),
         ", 7W-BVOK-Profil 'B', Zeile 14: \"C\""},
        // Fields read whole: a thickness of 0 (no plate), a decimal comma
        // (0 and 12 before), a letter O for a zero (1 before), a field behind
        // the values, a line longer than a line is read and a NUL byte (both
        // would lose what stands behind).
        {"thickness 0", with(" 2 2 3 0.6", " 2 2 3 0"), ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0\""},
        {"thickness with a decimal comma", with(" 2 2 3 0.6", " 2 2 3 0,6"),
         ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0,6\""},
        {"co-ordinate with a decimal comma", with(" 3 40 20", " 3 12,5 20"),
         ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 12,5 20\""},
        {"co-ordinate 1O.0", with(" 3 40 20", " 3 1O.0 20"), ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 1O.0 20\""},
        {"a field behind a node", with(" 3 40 20", " 3 40 20 5"), ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 40 20 5\""},
        {"a field behind the line count", with(" 4\n 1 1 2", " 4 0\n 1 1 2"), ", 7W-BVOK-Profil 'B', Zeile 9: \" 4 0\""},
        {"a line longer than 511 characters", with(" 3 40 20", " 3 40 " + std::string(600, ' ') + "20"),
         ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 40    "},
        {"a NUL byte", with(" 3 40 20", std::string(" 3 40\0 20", 9)), ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 40? 20\""},
        // Numbers given twice: the lines would find another node, the
        // stresses another line's thickness.
        {"line number twice", with(" 3 3 4 1.0", " 1 3 4 1.0"),
         ", 7W-BVOK-Profil 'B', Zeile 12: \" 1 3 4 1.0\": Kante 1 steht schon in Zeile 10"},
        {"node number twice", with(" 4 0 20", " 2 0 20"),
         ", 7W-BVOK-Profil 'B', Zeile 8: \" 2 0 20\": Knoten 2 steht schon in Zeile 6"},
        {"a name the store does not hold", box("C", "1.0", "0.6"), ": das Profil 'B' steht nicht darin"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char file[16];
        std::snprintf(file, sizeof file, "F%d.QST", ++n);
        write(file, c.text + box("D", "1.5", "0.6"));
        FILE* store = std::fopen((dir / file).c_str(), "r");
        ASSERT_TRUE(store);
        const long from = long(all_of(msgs).size());
        EXPECT_EQ(section(store, "B"), 99);
        const std::string got = all_of(msgs).substr(std::size_t(from));
        std::string expected = " Querschnittsspeicher ";
        expected += (dir / file).string();
        expected += c.message;
        EXPECT_NE(got.find(expected), std::string::npos) << got;
        ASSERT_EQ(section(store, "D"), 0);
        EXPECT_NEAR(values().A, area(1.5, 0.6), 1e-4);
        std::fclose(store);
    }
    // The bounds themselves, carriage returns and trailing blanks read.
    std::string crlf, text = with(" 3 40 20", " 3 40 20 ");
    text += "E  \n";
    text += box("X", "1.0", "1000").substr(2);
    for (const char ch : text) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    write("CRLF.QST", crlf);
    FILE* store = std::fopen((dir / "CRLF.QST").c_str(), "r");
    ASSERT_TRUE(store);
    ASSERT_EQ(section(store, "B"), 0) << all_of(msgs);
    EXPECT_NEAR(values().A, area(1.0, 0.6), 1e-4);
    ASSERT_EQ(section(store, "E"), 0) << all_of(msgs);
    EXPECT_NEAR(values().A, area(1.0, 1000.0), 1e-2);
    std::fclose(store);
}

}  // namespace

namespace {

// Every form in which stores and the package's writers give a section's
// numbers reads as written: a co-ordinate and a thickness printed as the
// exchange file's writer prints them ("%.6lg"), with fixed decimals ("%f",
// two decimals as a store writes them), in exponent form, with a sign or a
// bare point, between tabs and with carriage returns, each read back
// exactly as the single-precision number of its text; the kind line
// decimal, hexadecimal or octal with the extension switch. Seeded values
// over the store's whole range (+-1e5 cm, thickness up to 1000 cm).
TEST_F(SectionStore, EveryFormOfTheWritersReadsAsWritten)
{
    const char* const real_forms[] = {"%.6lg", "%f", "%.2f", "%g", "%e", "%+.4f", "%.10g"};
    const char* const kind_forms[] = {" 1", " 0x1 0", " 01", " 1 0", "\t1\t-1"};
    std::mt19937 rng(20261218u);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int round = 0; round < 200; ++round) {
        const char* form = real_forms[round % 7];
        char y[64], z[64], t[64], text[512];
        const double scale = round % 3 == 0 ? 1e5 : round % 3 == 1 ? 100.0 : 1.0;
        std::snprintf(y, sizeof y, form, uni(-scale, scale));
        std::snprintf(z, sizeof z, form, uni(-scale, scale));
        std::snprintf(t, sizeof t, form, uni(0.01, round % 5 == 0 ? 1000.0 : 5.0));
        if (std::strtod(t, nullptr) <= 0.0)
            continue;   // two decimals of a thin plate: no plate
        const char* sep = round % 4 == 0 ? "\t" : " ";
        const char* end = round % 6 == 0 ? " \r\n" : "\n";
        std::snprintf(text, sizeof text, "%s%s'R'%s 2%s 1%s%s%s%s%s 2%s0%s.0%s 1%s 7%s1%s2%s%s%s",
                      kind_forms[round % 5], end, end, end, sep, y, sep, z, end, sep, sep, end, end, sep, sep, sep, t,
                      end);
        SCOPED_TRACE(text);
        FILE* f = std::tmpfile();
        std::fputs(text, f);
        std::rewind(f);
        DwqbSectionRecord rec{};
        int32_t kinds[DWQB_SAVED];
        double geoms[9 * DWQB_SAVED];
        int32_t flags = 0;
        ASSERT_EQ(Read_Sibling_Profile_Record(f, msgs, &rec, kinds, geoms, &flags), 0) << all_of(msgs);
        std::fclose(f);
        EXPECT_EQ(rec.profile[0], 1);
        ASSERT_EQ(rec.n_saved_nodes, 2);
        ASSERT_EQ(rec.n_saved_lines, 1);
        EXPECT_EQ(rec.saved_node_y[0], std::strtof(y, nullptr));
        EXPECT_EQ(rec.saved_node_z[0], std::strtof(z, nullptr));
        EXPECT_EQ(rec.saved_node_y[1], 0.0f);
        EXPECT_EQ(rec.saved_line_number[0], 7);
        EXPECT_EQ(rec.saved_line_t[0], std::strtof(t, nullptr));
        EXPECT_EQ(geoms[0], double(std::strtof(t, nullptr)));
    }
}

}  // namespace
