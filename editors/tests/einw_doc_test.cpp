// Documentation of the load structure: the document text of small trees,
// written by hand from the strip rules (indent 45 per level, connector at
// x - 20, line stack), compared byte for byte.
#include "editors/einw_doc.h"
#include "editors/einw_kinds.h"
#include "editors/tests/einw_fixture.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class EinwDocTest : public EinwTest {
protected:
    static std::string write()
    {
        FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(Einw_WriteDocumentation(f), 1);
        std::string s;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += char(c);
        std::fclose(f);
        return s;
    }
    // What follows the legend strip.
    static std::string strips(const std::string& doc)
    {
        const std::string end = " 1 0 15 2200 15\n0\n";
        const size_t p = doc.find(end);
        EXPECT_NE(p, std::string::npos);
        return p == std::string::npos ? "" : doc.substr(p + end.size());
    }
};

const char* const kHead = "#STRIPEGRAFIC\n1 0 4\n Beschreibung der Belastungsstruktur\n \n"
                          " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfälle";

TEST_F(EinwDocTest, TreeWithNestedBridgeFolder)
{
    ActionEntry* a = action(1, 1, 2, 11);
    Einw_SetName(a->name, EINW_ACTION_NAME, "Verkehr");
    FolderEntry* spuren = folder("Spuren", a, nullptr, 1);
    FolderEntry* haupt = folder("Hauptspur 1", a, spuren, 2);
    haupt->bridge_type = 15;
    load_case(1, 1, a, haupt, "LM1 Feld 1");
    LoadCaseEntry* bremsen = load_case(2, 2, a, nullptr, "Bremsen");
    bremsen->type = 2;
    bremsen->alt_group = 3;
    load_case(3, 3, nullptr, nullptr, "frei");

    const std::string doc = write();
    EXPECT_EQ(doc.rfind(kHead, 0), 0u) << "without named groups the graphic comes first";
    EXPECT_NE(doc.find("27 500 89 %FONT%\\EINWIRKUNG.OCM\n"), std::string::npos);
    const std::string type = Einw_ActionTypeName(2, 11);
    const std::string expected =
        // the action
        "65 260\n27 0 59 %FONT%\\EINWIRKUNG.OCM\n7 4\n 2 90 16 «1: Verkehr»\n 2 92 16 «1: Verkehr»\n"
        " 2 900 16 «" + type + "»\n 2 902 16 «" + type + "»\n0\n"
        // "Spuren" at 45, not the action's last element: the stack's 25 and its
        // own connector at 25 (two blanks before the 0)
        "58 58\n27 45 53 %FONT%\\LCSEFOLDER.OCM\n7 4\n 2 135 16 «Spuren»\n 2 136 16 «Spuren»\n"
        " 2 900 16 «additiv»\n 2 901 16 «additiv»\n 1 25 0 25 58\n 1 25  0 25 58\n 1 25 30 45 30\n0\n"
        // "Hauptspur 1" at 90, last in "Spuren": the entry 70 is cleared; it
        // shows how it combines in "Spuren"
        "58 58\n27 90 53 %FONT%\\LCSEFOLDER.OCM\n7 4\n 2 180 16 «Hauptspur 1»\n 2 181 16 «Hauptspur 1»\n"
        " 2 900 16 «allgemein alternativ»\n 2 901 16 «allgemein alternativ»\n 1 25 0 25 58\n"
        " 1 70 30 70 58\n 1 70 30 90 30\n0\n"
        // its load case at 135 with the folder's own text
        "58 58\n27 135 53 %FONT%\\LOADCASE.OCM\n7 4\n 2 225 16 «1: LM1 Feld 1»\n 2 900 16 «Brückenbau: Hauptspur»\n"
        " 1 25 0 25 58\n 1 115 30 115 58\n 1 115 30 135 30\n0\n"
        // the action's own load case, its last element
        "58 58\n27 45 53 %FONT%\\LOADCASE.OCM\n7 4\n 2 135 16 «2: Bremsen»\n2 900 16 «alternativ in Gruppe C»\n"
        " 1 25 30 25 58\n 1 25 30 45 30\n0\n"
        // without action
        "58 58\n27 0 53 %FONT%\\LOADCASE.OCM\n7 4\n 2 90 16 «3: frei»\n"
        "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n0\n";
    EXPECT_EQ(strips(doc), expected);
}

TEST_F(EinwDocTest, GroupTableImperfectionsAndTexts)
{
    Einw_SetAltGroupName(1, "  Schneefelder ");
    ImperfectionEntry* i1 = Einw_NewImperfection();
    i1->number = 1;
    Einw_SetName(i1->name, EINW_LOAD_CASE_NAME, "Schiefstellung");
    ImperfectionEntry* i2 = Einw_NewImperfection();
    i2->number = 2;
    Einw_SetName(i2->name, EINW_LOAD_CASE_NAME, "Eigenform");
    const std::string doc = write();
    EXPECT_EQ(doc.rfind("#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n"
                        " Gruppe  Bezeichnung\n    B    Schneefelder\n#END_OF_TEXT\n\n#STRIPEGRAFIC\n",
                        0),
              0u);
    EXPECT_EQ(strips(doc), "58 58\n27 0 53 %FONT%\\IMPRFOLDER.OCM\n7 4\n 2 90 16 «Imperfektionsfälle»\n"
                           " 2 92 16 «Imperfektionsfälle»\n0\n"
                           "58 58\n27 45 53 %FONT%\\IMPERFEKTION.OCM\n7 4\n 2 135 16 «1: Schiefstellung»\n"
                           " 1 25  0 25 58\n 1 25 30 45 30\n0\n"
                           "58 58\n27 45 53 %FONT%\\IMPERFEKTION.OCM\n7 4\n 2 135 16 «2: Eigenform»\n"
                           " 1 25 30 25 58\n 1 25 30 45 30\n0\n");

    const struct {
        int kind, bridge;
        const char* text;
    } cases[] = {{0, 0, "allgemein additiv"},
                 {1, 0, "allgemein alternativ"},
                 {999, 0, "additiv (abschnittsweise aufzuteilen)"},
                 {2, 0, "Brückenbau: Eigengewicht G1"},
                 {2, 26, "Brückenbau: externe Vorspannung"},
                 {2, 27, "Brückenbau:  ??? "},
                 {2, -1, "Brückenbau:  ??? "},
                 {5, 0, "?????"}};
    FolderEntry* f = folder("F", nullptr);
    for (const auto& c : cases) {
        f->kind = c.kind;
        f->bridge_type = c.bridge;
        EXPECT_STREQ(Einw_SuperpositionText(f), c.text) << c.kind << " " << c.bridge;
    }
    EXPECT_STREQ(Einw_SuperpositionText(nullptr), "additiv");

    // A stream that takes no writes: the writer says so.
    FILE* ro = std::fopen("/dev/null", "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Einw_WriteDocumentation(ro), 0);
    std::fclose(ro);
}

// Folders nested 35 deep, each with a load case after its sub-folder, and a
// load case of the action's own, so no stack entry is cleared: a folder at depth d <= 29 draws d stack lines; the
// stack is full from there on, and the deeper strips draw none.
TEST_F(EinwDocTest, NestingDeeperThanTheLineStack)
{
    ActionEntry* a = action(1, 1);
    FolderEntry* parent = nullptr;
    std::vector<FolderEntry*> chain;
    for (int d = 1; d <= 35; ++d) {
        const std::string number = std::to_string(d);
        parent = folder(("F" + number).c_str(), a, parent);
        chain.push_back(parent);
    }
    for (int d = 1; d <= 35; ++d)
        load_case(d, d, a, chain[d - 1]);
    load_case(36, 36, a);  // the action's last element: its entry 25 stays
    const std::string doc = strips(write());
    std::istringstream in(doc);
    std::string line, name;
    int stack_lines = 0;
    std::vector<int> per_folder(36, -1);
    int current = 0;
    while (std::getline(in, line)) {
        int v = 0, w = 0, x = 0, f = 0, n = 0;
        if (line == "58 58" || line == "65 260") {
            current = 0;
            stack_lines = 0;
        } else if (std::sscanf(line.c_str(), " 2 %d 16 «F%d»%n", &x, &f, &n) == 2 && n == int(line.size())) {
            current = f;
        } else if (std::sscanf(line.c_str(), " 1 %d 0 %d 58%n", &v, &w, &n) == 2 && v == w &&
                   n == int(line.size()) && line.find("  ") == std::string::npos) {
            ++stack_lines;
        } else if (line == "0" && current) {
            per_folder[current] = stack_lines;
        }
    }
    for (int d = 1; d <= 35; ++d)
        EXPECT_EQ(per_folder[d], d <= 29 ? d : 0) << "F" << d;
}

} // namespace
