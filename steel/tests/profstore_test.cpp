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
#include <vector>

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

// The text with the first place of `from` in it replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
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

// Sections a store cannot hold are refused (99; a section read whole that
// the calculation refuses, with its code) with the store's name, the
// section and the line of the store; the other sections of the store still
// read. A store with carriage returns reads as one without.
TEST_F(SectionStore, SectionsTheStoreCannotHoldAreRefusedNamingStoreSectionAndLine)
{
    const std::string good = box("B", "1.0", "0.6");
    auto with = [&](const std::string& from, const std::string& to) { return replaced(good, from, to); };
    const struct {
        const char* what;
        std::string text;
        std::string message;
        int code = 99;   // the read refuses it; else the calculation's code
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
        // A damaged kind line: the section is named by its key line (its
        // name line is not read yet); too many nodes or lines with the line.
        {"damaged kind line", with("B\n 1\n", "B\n 1x\n"), ", 7W-BVOK-Profil 'B', Zeile 2: \" 1x\""},
        {"damaged kind and name line", with("B\n 1\n'B'", "B\n ?\nB'"), ", 7W-BVOK-Profil 'B', Zeile 2: \" ?\""},
        {"too many nodes", with(" 4\n 1 0 0", " 101\n 1 0 0"),
         ", 7W-BVOK-Profil 'B', Zeile 4: \" 101\": Es sind zuviele Knoten im 7W-BVOK-Profil vorhanden."},
        {"too many lines", with(" 4\n 1 1 2", " 101\n 1 1 2"),
         ", 7W-BVOK-Profil 'B', Zeile 9: \" 101\": Es sind zuviele Kanten im 7W-BVOK-Profil vorhanden."},
        // Sections read whole that the calculation refuses: the line that
        // holds the cause.
        {"two nodes of a line at one point", with(" 3 40 20", " 3 40 0"),
         ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0.6\": Kante 2 hat die L\x84nge 0 (Knoten 2 und 3 in einem Punkt)",
         2},
        {"a node at the point of another",
         "B\n 1\n'B'\n 5\n 1 0 0\n 2 20 0\n 3 20 10\n 4 0 0\n 5 0 5\n 3\n 1 1 2 1.0\n 2 2 3 1.0\n 3 4 5 1.0\n",
         ", 7W-BVOK-Profil 'B', Zeile 8: \" 4 0 0\": Knoten 4 liegt im Punkt des Knotens 1 (Zeile 5)", 4},
        {"a web through a flange",
         "B\n 1\n'B'\n 4\n 1 0 0\n 2 20 0\n 3 10 -10\n 4 10 10\n 2\n 1 1 2 1.0\n 2 3 4 0.6\n",
         ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 3 4 0.6\": Kante 2 kreuzt Kante 1 (Zeile 10) ohne gemeinsamen Knoten", 4},
        {"a node at no line", with(" 4 0 20\n", " 4 0 20\n 5 20 10\n").replace(10, 1, "5"),
         ", 7W-BVOK-Profil 'B', Zeile 9: \" 5 20 10\": Knoten 5 liegt an keiner Kante", 4},
        {"lines not joined", with(" 4\n 1 1 2 1.0\n 2 2 3 0.6\n 3 3 4 1.0\n 4 4 1 0.6\n", " 2\n 1 1 2 1.0\n 3 3 4 1.0\n"),
         ", 7W-BVOK-Profil 'B', Zeile 11: \" 3 3 4 1.0\": Kante 3 h\x84ngt nicht mit Kante 1 (Zeile 10) zusammen", 4},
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
        EXPECT_EQ(section(store, "B"), c.code);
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

// A request holds the first 35 characters of a name and a key line is
// found by them: names of 34, 35 and 36 characters alike in their first 34
// and differing in the 35th are four sections (t_f 1.0, 1.5, 2.0, 2.5); a
// name of 36 characters is found by its first 35 (another 36th: the same
// section); a 35-character name the store does not hold is refused, also
// beside a store whose only section differs from it in the 35th character.
TEST_F(SectionStore, NamesAreTheirFirst35Characters)
{
    const std::string n34 = "HOHLKASTEN-SCHWEISSPROFIL-2026-Q12";
    ASSERT_EQ(n34.size(), 34u);
    write("LANG.QST", box(n34.c_str(), "1.0", "0.6") + box((n34 + "A").c_str(), "1.5", "0.6") +
                          box((n34 + "B").c_str(), "2.0", "0.6") + box((n34 + "CD").c_str(), "2.5", "0.6"));
    write("EINS.QST", box((n34 + "A").c_str(), "1.5", "0.6"));
    FILE* store = std::fopen((dir / "LANG.QST").c_str(), "r");
    FILE* one = std::fopen((dir / "EINS.QST").c_str(), "r");
    ASSERT_TRUE(store && one);
    const struct {
        std::string name;
        double t_f;
    } found[] = {{n34, 1.0}, {n34 + "A", 1.5}, {n34 + "B", 2.0}, {n34 + "C", 2.5}, {n34 + "CD", 2.5},
                 {n34 + "CE", 2.5}};
    for (const auto& c : found) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(section(store, c.name.c_str()), 0) << all_of(msgs);
        EXPECT_NEAR(values().A, area(c.t_f, 0.6), 1e-4);
        EXPECT_NEAR(values().I_y, inertia(c.t_f, 0.6), 1e-3);
    }
    EXPECT_EQ(all_of(msgs), "");
    ASSERT_EQ(section(one, (n34 + "A").c_str()), 0);
    EXPECT_NEAR(values().A, area(1.5, 0.6), 1e-4);
    for (FILE* f : {store, one}) {
        const long from = long(all_of(msgs).size());
        EXPECT_EQ(section(f, (n34 + "E").c_str()), 99);
        EXPECT_NE(all_of(msgs).find(": das Profil '" + n34 + "E' steht nicht darin", std::size_t(from)),
                  std::string::npos)
            << all_of(msgs);
    }
    std::fclose(store);
    std::fclose(one);
}

// A section refused is said at every call, not only the first: the same
// name refused by two stores one after the other (a read error, then a
// line of no length the calculation refuses), and the same store asked
// again without another section between; an intact store of the name then
// gives the section by hand.
TEST_F(SectionStore, EveryRefusalIsSaidAgain)
{
    const std::string good = box("B", "1.0", "0.6");
    auto with = [&](const std::string& from, const std::string& to) { return replaced(good, from, to); };
    write("LESE.QST", with(" 2 2 3 0.6", " 2 2 3 0,6"));
    write("NULL.QST", with(" 3 40 20", " 3 40 0"));
    write("GUT.QST", good);
    FILE* read_error = std::fopen((dir / "LESE.QST").c_str(), "r");
    FILE* no_length = std::fopen((dir / "NULL.QST").c_str(), "r");
    FILE* intact = std::fopen((dir / "GUT.QST").c_str(), "r");
    ASSERT_TRUE(read_error && no_length && intact);
    const ProfileDescription d{99, 0};
    const struct {
        FILE* store;
        const char* file;
        const char* message;
    } calls[] = {
        {read_error, "LESE.QST", ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0,6\""},
        {read_error, "LESE.QST", ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0,6\""},
        {no_length, "NULL.QST", ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0.6\": Kante 2 hat die L\x84nge 0"},
        {no_length, "NULL.QST", ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0.6\": Kante 2 hat die L\x84nge 0"},
        {read_error, "LESE.QST", ", 7W-BVOK-Profil 'B', Zeile 11: \" 2 2 3 0,6\""},
    };
    int k = 0;
    for (const auto& c : calls) {
        SCOPED_TRACE(++k);
        const long from = long(all_of(msgs).size());
        EXPECT_NE(Calc_Profile_Values(&d, "    B", nullptr, 1, c.store, msgs), 0);
        const std::string got = all_of(msgs).substr(std::size_t(from));
        EXPECT_NE(got.find(" Querschnittsspeicher " + (dir / c.file).string() + c.message), std::string::npos) << got;
    }
    ASSERT_EQ(Calc_Profile_Values(&d, "    B", nullptr, 1, intact, msgs), 0);
    EXPECT_NEAR(values().A, area(1.0, 0.6), 1e-4);
    EXPECT_NEAR(values().I_y, inertia(1.0, 0.6), 1e-3);
    for (FILE* f : {read_error, no_length, intact})
        std::fclose(f);
}

// A line of 511 characters reads with LF and with CR LF ends (the carriage
// return is the line end's, not the line's); one of 512 is refused with
// either.
TEST_F(SectionStore, ALineOf511CharactersReadsWithEitherLineEnd)
{
    for (const char* end : {"\n", "\r\n"})
        for (const std::size_t length : {std::size_t(511), std::size_t(512)}) {
            SCOPED_TRACE(std::to_string(length) + (end[0] == '\r' ? " CR LF" : " LF"));
            std::string node = " 3 40 " + std::string(length - 8, ' ') + "20";
            ASSERT_EQ(node.size(), length);
            std::string text = box("B", "1.0", "0.6");
            text.replace(text.find(" 3 40 20"), 8, node);
            std::string ended;
            for (const char ch : text)
                ended += ch == '\n' ? std::string(end) : std::string(1, ch);
            const std::string file = "L" + std::to_string(length) + (end[0] == '\r' ? "CR" : "") + ".QST";
            write(file.c_str(), ended);
            FILE* store = std::fopen((dir / file).c_str(), "r");
            ASSERT_TRUE(store);
            const long from = long(all_of(msgs).size());
            if (length == 511) {
                ASSERT_EQ(section(store, "B"), 0) << all_of(msgs);
                EXPECT_NEAR(values().A, area(1.0, 0.6), 1e-4);
            } else {
                EXPECT_EQ(section(store, "B"), 99);
                EXPECT_NE(all_of(msgs).find(" Lesefehler im Querschnittsspeicher " + (dir / file).string() +
                                                ", 7W-BVOK-Profil 'B', Zeile 7: \" 3 40 ",
                                            std::size_t(from)),
                          std::string::npos)
                    << all_of(msgs);
            }
            std::fclose(store);
        }
}

// Seeded mutants of stored sections (a box, an I, a trapezoid with
// outstands; one field of a line replaced by another field's number, 0,
// 1e-30, a number far off, a letter, or a field dropped; a line dropped,
// doubled or moved; a node moved onto another): every mutant the check
// refuses (once read, and again at the next call) says so on the message
// stream naming the store, the section by its key line and a line of the
// section.
TEST_F(SectionStore, EveryRefusedMutantNamesStoreSectionAndLine)
{
    const std::string sections[] = {
        box("M", "1.0", "0.6"),
        "M\n 1\n'M'\n 6\n 1 -10 0\n 2 0 0\n 3 10 0\n 4 -10 30\n 5 0 30\n 6 10 30\n 5\n 1 1 2 1.2\n 2 2 3 1.2\n"
        " 3 2 5 0.8\n 4 4 5 1.2\n 5 5 6 1.2\n",
        "M\n 1\n'M'\n 6\n 1 -30 0\n 2 -20 0\n 3 -10 15\n 4 10 15\n 5 20 0\n 6 30 0\n 5\n 1 1 2 1.0\n"
        " 2 2 3 0.5\n 3 3 4 1.0\n 4 4 5 0.5\n 5 5 6 1.0\n",
    };
    std::mt19937 rng(20261219u);
    auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
    auto lines_of = [](const std::string& t) {
        std::vector<std::string> l;
        std::size_t at = 0;
        for (std::size_t e; (e = t.find('\n', at)) != std::string::npos; at = e + 1)
            l.push_back(t.substr(at, e - at));
        return l;
    };
    auto fields_of = [](const std::string& line) {
        std::vector<std::string> f;
        std::size_t at = 0;
        while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
            const std::size_t e = std::min(line.find(' ', at), line.size());
            f.push_back(line.substr(at, e - at));
            at = e;
        }
        return f;
    };
    const ProfileDescription d{99, 0};
    int refused = 0, n_mutants = 0;
    for (int round = 0; round < 1000; ++round) {
        std::vector<std::string> lines = lines_of(sections[round % 3]);
        const int n_nodes = std::atoi(lines[3].c_str());
        // Line 0 is the key line: mutate the block behind it.
        const std::size_t at = 1 + pick(lines.size() - 1);
        std::vector<std::string> f = fields_of(lines[at]);
        const unsigned what = unsigned(rng() % 8);
        switch (what) {
        case 0:
        case 1: {   // a field replaced
            const char* const numbers[] = {"0", "1e-30", "-1", "1e30", "99999", "x", "0.6", "2", "7", "-40", "3.5"};
            if (!f.empty())
                f[pick(f.size())] = numbers[pick(11)];
            break;
        }
        case 2: {   // a field replaced by another line's field
            const std::vector<std::string> g = fields_of(lines[1 + pick(lines.size() - 1)]);
            if (!f.empty() && !g.empty())
                f[pick(f.size())] = g[pick(g.size())];
            break;
        }
        case 3:   // a field dropped or doubled
            if (!f.empty()) {
                const std::size_t k = pick(f.size());
                if (rng() % 2)
                    f.erase(f.begin() + long(k));
                else
                    f.insert(f.begin() + long(k), f[k]);
            }
            break;
        case 4: {   // a node moved onto another
            const int a = 4 + int(pick(std::size_t(n_nodes))), b = 4 + int(pick(std::size_t(n_nodes)));
            const std::vector<std::string> g = fields_of(lines[std::size_t(b)]);
            f = fields_of(lines[std::size_t(a)]);
            f[1] = g[1];
            f[2] = g[2];
            lines[std::size_t(a)].clear();
            for (const std::string& x : f)
                lines[std::size_t(a)] += " " + x;
            break;
        }
        default:
            break;
        }
        if (what < 4) {
            std::string l;
            for (const std::string& x : f)
                l += " " + x;
            lines[at] = l;
        }
        const unsigned op = unsigned(rng() % 8);
        if (op == 5)
            lines.erase(lines.begin() + long(at));
        else if (op == 6)
            lines.insert(lines.begin() + long(at), lines[at]);
        else if (op == 7 && at + 1 < lines.size())
            std::swap(lines[at], lines[at + 1]);
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        const std::string file = "M" + std::to_string(round) + ".QST";
        write(file.c_str(), text + box("D", "1.5", "0.6"));
        FILE* store = std::fopen((dir / file).c_str(), "r");
        ASSERT_TRUE(store);
        ++n_mutants;
        const int total_lines = int(lines.size()) + 14;
        for (int call = 0; call < 2; ++call) {
            const long from = long(all_of(msgs).size());
            const int rc = Calc_Profile_Values(&d, "    M", nullptr, 1, store, msgs);
            const std::string got = all_of(msgs).substr(std::size_t(from));
            if (rc == 0)
                break;
            refused += call == 0 ? 1 : 0;
            const std::string head = " Querschnittsspeicher " + (dir / file).string();
            const std::size_t h = got.find(head);
            const std::size_t z = got.find("Zeile ", h == std::string::npos ? 0 : h);
            const bool named = h != std::string::npos &&
                               (got.find(", 7W-BVOK-Profil 'M', Zeile ", h) != std::string::npos ||
                                got.find(": das Profil 'M' steht zweimal darin (Zeile ", h) != std::string::npos);
            const int line = z == std::string::npos ? 0 : std::atoi(got.c_str() + z + 6);
            EXPECT_TRUE(named && line >= 1 && line <= total_lines)
                << "call " << call << ", code " << rc << ":\n" << text << "--\n" << got;
            if (::testing::Test::HasFailure())
                break;
        }
        std::fclose(store);
        if (::testing::Test::HasFailure())
            break;
    }
    std::printf("%d mutants, %d refused\n", n_mutants, refused);
    EXPECT_GT(refused, 300);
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
