// Check-type definitions: the test data file, option entries, object kinds,
// the factor, the chapters "#COLORS" and "#STRUCTURE", the help file, a
// missing file and the type tree display.
#include "nchw_fixture.h"

#include "base/busyind.h"
#include "design/codedfields.h"
#include "design/sectionread.h"
#include "editors/nchw_block.h"
#include "editors/nchw_propview.h"
#include "forms/scrollarea.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace {

// The type list ends at a chapter (a file that ends behind a type is cut);
// the chapter "#STRUCTURE" closes the file (without it the file is cut).
const std::string kStructure = "#STRUCTURE\n#\n";
const std::string kChapter = "#COLORS\n" + kStructure;

// One check type of id 41 with the given option entries and object kinds.
std::string type_41(const std::string& options, const std::string& kinds = "0", const std::string& factor = "1.0")
{
    return "«»\n41 1 1 1 1 1 0 0 2 2 1 «Typ» «Text» «HILFE» 1 2 3\n" + options + "\n-1\n" + kinds + "\n" + factor +
           "\n";
}

std::string one_type(const std::string& options, const std::string& kinds = "0", const std::string& factor = "1.0")
{
    return type_41(options, kinds, factor) + kChapter;
}

class NchwDefTest : public NchwFileTest {};

TEST_F(NchwDefTest, TestDataFile)
{
    use_test_definitions();
    write("nachweis.val", "DIN1045_psi_0: 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    testing::internal::CaptureStdout();
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ChecksModel& m = Nchw_Model();
    EXPECT_EQ(m.types.count, 6);
    EXPECT_EQ(m.types_read, 1);
    EXPECT_EQ(m.structure_flag, 1);
    EXPECT_EQ(plat_journal_find("HELPFILE", (dir.string() + "\\hilfe.hlp").c_str()), 1);
    const CheckTypeDef* t = Nchw_FindCheckType(41);
    ASSERT_TRUE(t);
    EXPECT_EQ(std::string(t->name), "EC2 Biegung mit Längskraft" + std::string(50 - 26, ' '));
    EXPECT_STREQ(t->help_topic, "XNCHW_EC2_BIEGUNG");
    EXPECT_EQ(t->rule_mask, 2);
    EXPECT_EQ(t->analysis_mode, 1);
    EXPECT_EQ(t->list_colour[2], 255);
    ASSERT_EQ(t->option_count, 5);
    EXPECT_EQ(t->options[1].depends_on, 1);
    EXPECT_EQ(t->options[2].option_kind, 3);
    EXPECT_EQ(t->options[2].gap, 6);
    EXPECT_EQ(t->options[3].option_kind, 2);
    EXPECT_EQ(t->options[3].default_value, 1);
    EXPECT_EQ(t->options[3].group, 1);
    EXPECT_EQ(t->options[4].value_or_style, 2);
    ASSERT_EQ(t->object_kind_count, 2);
    EXPECT_EQ(t->object_kinds[1].catalogue, 1);
    EXPECT_EQ(t->object_kinds[1].default_mode, 2);
    EXPECT_STREQ(t->object_kinds[1].kind_name, "Schnitte");
    EXPECT_EQ(Nchw_FindCheckType(11)->characteristic_factor, static_cast<double>(1.3f));
    EXPECT_EQ(Nchw_FindCheckType(11)->characteristic_factor, 1.2999999523162842);
    EXPECT_EQ(Nchw_FindCheckType(121)->material, 4);
    EXPECT_EQ(Nchw_FindCheckType(531)->rule_mask, 32);
    // nachweis.val was read after the definitions.
    EXPECT_EQ(Comb_FactorRowByName("DIN1045_psi_0")->values[0], 0.5);
    // The palette and the tree.
    EXPECT_EQ(m.palette[2], Nearest_RGB_Color(0, 0, 128));
    const CheckTypeNode* beton = m.type_tree->first_child;
    ASSERT_TRUE(beton);
    EXPECT_STREQ(beton->node_name, "Beton");
    EXPECT_EQ(beton->text_style, 0x11000);
    EXPECT_EQ(beton->background_colour, m.palette[1]);
    EXPECT_EQ(beton->selected_background_colour, m.palette[2]);
    EXPECT_STREQ(beton->first_child->node_name, "EC2 Biegung mit Längskraft");
    EXPECT_EQ(beton->first_child->next_sibling->next_sibling->type_id, 11);
    EXPECT_STREQ(beton->next_sibling->next_sibling->next_sibling->node_name, "Brückenbau");

    // Read once: a second call answers 1 without reading.
    EXPECT_EQ(Nchw_ReadDefFile(), 1);
    EXPECT_EQ(plat_journal_find("HELPFILE", nullptr), 1);
}

TEST_F(NchwDefTest, OptionEntries)
{
    std::string out = read_def(one_type("3 L 1 # 10 «Text»\n4 L 0 (3 0) 20 «Text2»\n5 Y 12\n6 L 0 # 0 «X»"));
    EXPECT_EQ(out, "");
    const CheckTypeDef* t = Nchw_FindCheckType(41);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->option_count, 3);
    const CheckTypeOption& a = t->options[0];
    EXPECT_EQ(a.slot, 3);
    EXPECT_EQ(a.option_kind, 1);
    EXPECT_EQ(a.default_value, 1);
    EXPECT_EQ(a.depends_on, 0);
    EXPECT_EQ(a.indent, 10);
    EXPECT_STREQ(a.label, "Text");
    EXPECT_EQ(t->options[1].depends_on, 3);
    EXPECT_EQ(t->options[1].indent, 20);
    EXPECT_EQ(t->options[2].slot, 6);
    EXPECT_EQ(t->options[2].gap, 12);
    EXPECT_EQ(t->options[0].gap, 0);
    // Option sheet: 90 + 3 * 19 + gap 12 high; width the widest label +
    // indent + 20 + 50 (at least 170).
    EXPECT_EQ(t->options_height, 90 + 3 * 19 + 12);
    const int w2 = Text_Pixel_Width_Font("Text2", 0x1000) + 20 + 70;
    EXPECT_EQ(t->options_width, std::max(170, w2));

    // 21 completed entries store 19 and say so twice.
    std::string many;
    for (int i = 1; i <= 21; ++i)
        many += std::to_string(i) + " L 0 # 0 «O" + std::to_string(i) + "»\n";
    out = read_def(one_type(many));
    EXPECT_EQ(out, "maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n"
                   "maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n");
    t = Nchw_FindCheckType(41);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->option_count, 19);
    EXPECT_STREQ(t->options[18].label, "O19");
    EXPECT_EQ(t->characteristic_factor, 1.0);  // still in step with the file

    // An entry of an unknown letter is refused; an A entry reads group and value.
    out = read_def(one_type("1 Q 5 «Unbekannt»\n2 A 1 3 4 (1 7) 8 «Wahl»"));
    EXPECT_NE(out.find("Formatfehler in Nachweis.def"), std::string::npos);
    t = Nchw_FindCheckType(41);
    ASSERT_EQ(t->option_count, 1);
    EXPECT_EQ(t->options[0].group, 3);
    EXPECT_EQ(t->options[0].value_or_style, 4);
    EXPECT_EQ(t->options[0].depends_on, 1);
    EXPECT_EQ(t->options[0].depends_extra, 7);
}

TEST_F(NchwDefTest, ObjectKindsFactorAndIncompleteTypes)
{
    // Four kinds announced: three kept, the fourth read past (the factor
    // after it still read).
    std::string out = read_def(one_type("", "4 0 0 «A» 1 1 «B» 2 2 «C» 3 0 «D»", "1.5"));
    EXPECT_NE(out.find("maximal 3 Objekttypen"), std::string::npos);
    const CheckTypeDef* t = Nchw_FindCheckType(41);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->object_kind_count, 3);
    EXPECT_STREQ(t->object_kinds[2].kind_name, "C");
    EXPECT_EQ(t->characteristic_factor, 1.5);
    // A kind name longer than 39 bytes is cut.
    read_def(one_type("", "1 0 0 «" + std::string(45, 'n') + "»"));
    EXPECT_EQ(std::strlen(Nchw_FindCheckType(41)->object_kinds[0].kind_name), 39u);
    // A file whose types end at a chapter says nothing.
    out = read_def(type_41("") + "#COLORS\n5 255 0 0\n" + kStructure);
    EXPECT_EQ(out.find("Formatfehler"), std::string::npos) << out;
    EXPECT_EQ(Nchw_Model().types.count, 1);
    // "%i": octal and hexadecimal masks.
    read_def("«»\n43 010 0x10 1 1 1 0 0 2 2 1 «T» «T» «H» 1 2 3 -1 0 1.0\n" + kChapter);
    ASSERT_TRUE(Nchw_FindCheckType(43));
    EXPECT_EQ(Nchw_FindCheckType(43)->material, 8);
    EXPECT_EQ(Nchw_FindCheckType(43)->extremizations_allowed, 16);
    // Only the help text: no types, the chapters and nachweis.val still read.
    write("nachweis.val", "DIN1045_psi_0: 0.25 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    int r = 0;
    read_def("«»\n#COLORS\n5 255 0 0\n" + kStructure, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Nchw_Model().types.count, 0);
    EXPECT_EQ(Nchw_Model().palette[5], Nearest_RGB_Color(255, 0, 0));
    EXPECT_EQ(Comb_FactorRowByName("DIN1045_psi_0")->values[0], 0.25);
}

TEST_F(NchwDefTest, StructureChapter)
{
    const std::string types = "«»\n"
                              "41 1 1 1 1 1 0 0 2 2 1 «EC2» «T» «H» 1 2 3 -1 0 1.0\n"
                              "42 1 1 1 1 1 0 0 2 2 1 «EC2 b» «T» «H» 1 2 3 -1 0 1.0\n";
    std::string out = read_def(types + "#STRUCTURE\n* «Beton» (1 0 0 0 0) { + 41 (0 2 2 1 3) + 42 (0 2 2 1 3) } #\n");
    EXPECT_EQ(out, "");
    ChecksModel& m = Nchw_Model();
    EXPECT_EQ(m.structure_flag, 1);
    const CheckTypeNode* g = m.type_tree->first_child;
    ASSERT_TRUE(g);
    EXPECT_EQ(g->text_style, 0x11000);
    EXPECT_EQ(g->expanded, 0);
    EXPECT_EQ(m.type_tree->expanded, 1);
    EXPECT_STREQ(m.type_tree->node_name, "ROOT");
    EXPECT_EQ(g->next_sibling, nullptr);
    ASSERT_TRUE(g->first_child);
    EXPECT_EQ(g->first_child->type_id, 41);
    EXPECT_EQ(g->first_child->parent, g);
    EXPECT_EQ(g->first_child->next_sibling->type_id, 42);
    EXPECT_EQ(g->first_child->next_sibling->next_sibling, nullptr);
    EXPECT_STREQ(g->first_child->next_sibling->node_name, "EC2 b");

    // A damaged tree refuses the file as a whole (a run must not go on as
    // if the definitions were complete).
    int r = 1;
    out = read_def(types + "#STRUCTURE\n* «Beton» (1 0 0 0 0) { + 0 (0 2 2 1 3) } #\n", &r);
    EXPECT_EQ(out, "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m.types.count, 0);
    EXPECT_EQ(m.type_tree, nullptr);
    out = read_def(types + "#STRUCTURE\n* «Beton» (1 0 0 0 0) x #\n", &r);
    EXPECT_EQ(out, "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n");
    EXPECT_EQ(r, 0);
    // An unknown id, colour index above 32 (the tree names every type of the
    // file besides).
    out = read_def(types + "#STRUCTURE\n+ 41 (0 2 2 1 3) + 42 (0 2 2 1 3) + 99 (1 0 0 40 0) #\n");
    EXPECT_EQ(m.structure_flag, 1);
    ASSERT_TRUE(m.type_tree && m.type_tree->first_child && m.type_tree->first_child->next_sibling);
    const CheckTypeNode* unknown = m.type_tree->first_child->next_sibling->next_sibling;
    ASSERT_TRUE(unknown);
    EXPECT_STREQ(unknown->node_name, "????????");
    EXPECT_EQ(unknown->background_colour, Nearest_RGB_Color(255, 255, 255));
    read_def(types + "#COLORS\n", &r);  // no chapter STRUCTURE: the file is cut
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m.types.count, 0);
    EXPECT_EQ(m.type_tree, nullptr);
}

// A damaged definitions file is refused as a whole: no type is kept (a check
// of a type behind the damage must not read as "not defined"), and the
// message names the file, the line and what stands there, on the message
// output (standard error) and as the last read error of the design readers,
// which a run writes into its protocol. The shipped file with one damage
// each, the lines counted in it.
TEST_F(NchwDefTest, DamagedFileIsRefusedWithPlaceAndText)
{
    std::ifstream in(std::string(NOXA_SOURCE_DIR) + "/data/nachweis.def", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string def = buffer.str();
    const std::string head31 = "31 1 1 1 1 1 0 0 1 1 1";
    ASSERT_NE(def.find("\n" + head31 + "\n"), std::string::npos);
    auto line_of = [&](const std::string& text, const std::string& what) {
        const size_t at = text.find(what);
        return at == std::string::npos ? -1 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    };
    const int line31 = line_of(def, "\n" + head31) + 1;
    ASSERT_GT(line31, 1);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = def;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            t.replace(at, from.size(), to);
        return t;
    };
    const size_t end_31 = def.find("\n32 1 1 1");
    ASSERT_NE(end_31, std::string::npos);
    const size_t name_32 = def.find("«DIN 1045-1 Rissbreite»");
    // The items of type 31 behind its head: names, colours, the end of the
    // options, its object-kind line and its factor line.
    const std::string kinds31 = "\n1 0 2 «Stäbe»\n";
    const size_t at_kinds31 = def.find(kinds31, def.find(head31));
    ASSERT_NE(at_kinds31, std::string::npos);
    const int kinds31_line = 1 + static_cast<int>(std::count(def.begin(), def.begin() + at_kinds31, '\n')) + 1;
    auto replaced_at = [&](size_t at, size_t length, const std::string& to) {
        std::string t = def;
        t.replace(at, length, to);
        return t;
    };
    const std::string kind_lost = replaced_at(at_kinds31, kinds31.size() - 1, "");
    const std::string factor_word = replaced_at(at_kinds31 + kinds31.size(), 3, "1,0");
    std::string with_nul = def;
    with_nul[def.find(head31) + 7] = '\0';
    const struct {
        const char* what;
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {"word in the type line", replaced(head31, "31 1 1 x 1 1 0 0 1 1 1"), line31, "Nachweistyp: elf ganze Zahlen erwartet"},
        {"short type line", replaced(head31, "31 1 1 1 1 1 0 0 1 1"), line31, "Nachweistyp: elf ganze Zahlen erwartet"},
        {"type id beyond 32 bits", replaced(head31, "99999999999 1 1 1 1 1 0 0 1 1 1"), line31,
         "Nachweistyp: elf ganze Zahlen erwartet"},
        {"hexadecimal mask beyond 32 bits", replaced(head31, "31 1 1 1 1 1 0 0 0x100000001 1 1"), line31,
         "Nachweistyp: elf ganze Zahlen erwartet"},
        {"object-kind line lost", kind_lost, kinds31_line, "Objekttypen: Anzahl erwartet"},
        {"object kind without its name", replaced_at(at_kinds31 + 7, 7, ""), kinds31_line + 1,
         "Objekttyp: zwei ganze Zahlen und ein Name erwartet"},
        {"factor a word", factor_word, kinds31_line + 1, "Nachweistyp unvollständig"},
        {"colour beyond 32 bits", replaced("\n2 0 0 128\n", "\n2 0 0 4294967424\n"),
         line_of(def, "\n2 0 0 128\n") + 1, "Farbzeile erwartet (Index, Rot, Grün, Blau)"},
        {"chapter key misspelt", replaced("#COLORS", "#COLOURS"), line_of(def, "#COLORS"),
         "unbekanntes Kapitel (erwartet #COLORS oder #STRUCTURE)"},
        {"tree key misspelt", replaced("#STRUCTURE", "#STRUKTUR"), line_of(def, "#STRUCTURE"),
         "unbekanntes Kapitel (erwartet #COLORS oder #STRUCTURE)"},
        {"file cut before the tree", def.substr(0, def.find("#STRUCTURE")), line_of(def, "#STRUCTURE"),
         "Datei ohne das Kapitel #STRUCTURE (abgeschnitten?)"},
        {"word for a colour", replaced("192 224 255\n1 L", "192 x 255\n1 L"), line31 + 2, "Nachweistyp unvollständig"},
        {"unclosed name", replaced("«XNCHW_DIN1045_1_BIEGUNG»", "«XNCHW_DIN1045_1_BIEGUNG"), line31 + 1,
         "Name ohne schließendes »"},
        {"colour line", replaced("\n2 0 0 128\n", "\n2 0 128\n"), line_of(def, "\n2 0 0 128\n") + 1,
         "Farbzeile erwartet (Index, Rot, Grün, Blau)"},
        {"file cut inside a type", def.substr(0, name_32 + 5), line_of(def, "«DIN 1045-1 Rissbreite»"),
         "Name ohne schließendes »"},
        {"file cut behind a type", def.substr(0, end_31 + 1), line_of(def, "\n32 1 1 1") + 1,
         "Datei endet ohne die Kapitel #COLORS und #STRUCTURE (abgeschnitten?)"},
        {"NUL byte", with_nul, line31, "NUL-Byte in der Datei"},
        {"type id in the tree", replaced("+ 31 (", "+ x ("), line_of(def, "+ 31 ("),
         "Kapitel STRUCTURE: Nachweis-Id erwartet"},
        {"tree without its end", def.substr(0, def.rfind('#')), line_of(def, "+ 4 (") + 2,
         "Kapitel STRUCTURE endet ohne \"#\" (abgeschnitten?)"},
        {"colours of a tree node", replaced("+ 33 (0 0 0 1 2)", "+ 33 (0 0 1 2)"), line_of(def, "+ 33 ("),
         "Kapitel STRUCTURE: fünf Zahlen in Klammern erwartet"},
        // A brace lost: the entries behind it would hang under another group.
        {"opening brace lost", replaced("«Stahl» (1 0 0 1 2)\n{\n", "«Stahl» (1 0 0 1 2)\n"),
         line_of(def, "+ 211 (") + 0, "Kapitel STRUCTURE: \"}\" ohne \"{\""},
        {"closing brace lost", replaced("+ 211 (0 0 0 1 2)\n}\n", "+ 211 (0 0 0 1 2)\n"), line_of(def, "+ 4 (") + 1,
         "Kapitel STRUCTURE: \"{\" ohne \"}\" vor dem abschließenden \"#\""},
        {"tree entry lost", replaced("  + 211 (0 0 0 1 2)\n", ""), line_of(def, "\n211 ") + 1,
         "Nachweistyp 211 steht nicht im Baum des Kapitels STRUCTURE"},
        {"closing # doubled", def.substr(0, def.rfind('#')) + "#\n#\n", line_of(def, "+ 4 (") + 3,
         "Kapitel STRUCTURE: hinter dem abschließenden \"#\" steht noch etwas"},
        {"chapter key doubled", replaced("#COLORS\n", "#COLORS #COLORS\n"), line_of(def, "#COLORS"),
         "hinter dem Schlüssel des Kapitels steht noch etwas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat_journal_clear();
        Clear_Design_Read_Error();
        int r = 1;
        read_def(c.text, &r);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(Nchw_Model().types.count, 0);
        EXPECT_EQ(Nchw_Model().types_read, 0);
        // What stands in that line (its first 60 bytes, a NUL byte as '?').
        size_t from = 0;
        for (int k = 1; k < c.line && from != std::string::npos; ++k)
            from = c.text.find('\n', from) == std::string::npos ? std::string::npos : c.text.find('\n', from) + 1;
        ASSERT_NE(from, std::string::npos);
        std::string shown = c.text.substr(from, std::min<size_t>(60, c.text.find('\n', from) - from));
        std::replace(shown.begin(), shown.end(), '\0', '?');
        const std::string message = "Formatfehler in " + dir.string() + "/nachweis.def, Zeile " +
                                    std::to_string(c.line) + ": " + c.reason + ": \"" + shown + "\"";
        EXPECT_EQ(plat_journal_find("PRINT", message.c_str()), 1) << message;
        EXPECT_EQ(std::string(Last_Design_Read_Error()), message);
    }
    // The file whole reads as before.
    int r = 0;
    read_def(def, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Nchw_Model().types.count, 16);
    EXPECT_EQ(Nchw_Model().structure_flag, 1);
}

// Sets the package data folder (the variable DATA) for one test and
// restores it afterwards.
class PackageData {
public:
    explicit PackageData(const char* folder)
    {
        if (const char* old = std::getenv("DATA")) old_ = old, had_ = true;
        if (folder) setenv("DATA", folder, 1);
        else unsetenv("DATA");
    }
    ~PackageData()
    {
        if (had_) setenv("DATA", old_.c_str(), 1);
        else unsetenv("DATA");
    }

private:
    std::string old_;
    bool had_ = false;
};

TEST_F(NchwDefTest, MissingFileAndHelpFileNames)
{
    // Neither the private nor the package data folder holds the file: the box
    // names both paths as the platform spells them.
    const std::filesystem::path package = dir / "package";
    std::filesystem::create_directories(package);
    const PackageData data(package.c_str());
    EXPECT_EQ(Nchw_ReadDefFile(), 0);
    const std::string path = dir.string() + "/nachweis.def";
    EXPECT_EQ(plat_journal_find("MSGBOX", ("Dateieröffnungsfehler:|" + path + "|" + package.string() +
                                           "/nachweis.def").c_str()),
              1);
    EXPECT_EQ(Nchw_ReadDefFile(), 0);  // tried again, the box again
    EXPECT_EQ(plat_journal_find("MSGBOX", "Dateieröffnungsfehler:"), 2);
    write("NACHWEIS.DEF", one_type(""));  // found whatever its case
    EXPECT_EQ(Nchw_ReadDefFile(), 1);
    EXPECT_EQ(Nchw_Model().types.count, 1);

    for (const char* bad : {"..\\x.hlp", "\\\\server\\x.hlp", "C:\\x.hlp", "/etc/x.hlp"}) {
        plat_journal_clear();
        const std::string out = read_def("«" + std::string(bad) + "»\n" + kChapter);
        EXPECT_NE(out.find("Formatfehler in Nachweis.def"), std::string::npos) << bad;
        EXPECT_EQ(plat_journal_find("HELPFILE", nullptr), 0) << bad;
    }
    plat_journal_clear();
    read_def("«hilfe.hlp»\n" + kChapter);
    EXPECT_EQ(plat_journal_find("HELPFILE", (dir.string() + "\\hilfe.hlp").c_str()), 1);
    plat_journal_clear();
    read_def("«»\n" + kChapter);
    EXPECT_EQ(plat_journal_find("HELPFILE", nullptr), 0);
}

// Without the file in the private data folder the package data folder's is
// read (its help file from there too); a file of the private folder wins.
TEST_F(NchwDefTest, PackageDefinitionsWhenThePrivateFolderHasNone)
{
    const std::filesystem::path package = dir / "package";
    std::filesystem::create_directories(package);
    std::ofstream(package / "nachweis.def", std::ios::binary)
        << "«paket.hlp»\n4 63 1 1 3 1 7 1 15 2 3 «Paket» «» «» 1 2 3\n-1\n0\n1.0\n" << kChapter;
    const PackageData data(package.c_str());
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    ASSERT_NE(Nchw_FindCheckType(4), nullptr);
    EXPECT_EQ(std::string(Nchw_FindCheckType(4)->name).substr(0, 6), "Paket ");
    EXPECT_EQ(plat_journal_find("HELPFILE", (package.string() + "\\paket.hlp").c_str()), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);

    Nchw_FreeAllAndDefs();
    write("nachweis.def", one_type(""));
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    EXPECT_EQ(Nchw_FindCheckType(4), nullptr);
    EXPECT_NE(Nchw_FindCheckType(41), nullptr);
}

// The definitions the repository ships (found without DATA and without a
// private data folder): every check type the design run designs and the
// combination-only type 4, each with its norm's combination rule, the
// members as objects, the factor 1.0, and the type tree over all of them.
TEST_F(NchwDefTest, ShippedDefinitionsHoldEveryTypeOfTheRun)
{
    const PackageData data(nullptr);
    plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, "");
    testing::internal::CaptureStdout();
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);
    const ChecksModel& m = Nchw_Model();
    EXPECT_EQ(m.types.count, 16);
    EXPECT_EQ(m.structure_flag, 1);
    // Rule codes: 8 characteristic (global factors of DIN 1045 (1988)),
    // 1 DIN 1055-100, 2 Eurocode, 4 DIN 18800; type 4 lets the user choose.
    const struct {
        int id, material, rule, kind;
    } expected[] = {{1, 1, 8, 1},  {2, 1, 8, 2},  {3, 1, 8, 2},  {31, 1, 1, 1}, {32, 1, 1, 2}, {33, 1, 1, 2},
                    {34, 1, 1, 2}, {35, 1, 1, 2}, {41, 1, 2, 1}, {42, 1, 2, 2}, {43, 1, 2, 2}, {44, 1, 2, 2},
                    {45, 1, 2, 2}, {11, 2, 4, 1}, {211, 2, 2, 1}, {4, 63, 2, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const CheckTypeDef* t = Nchw_FindCheckType(e.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->material, e.material);
        EXPECT_EQ(t->rule_default, e.rule);
        EXPECT_EQ(t->check_kind_default, e.kind);
        EXPECT_EQ(t->extremizations_allowed & 1, 1);
        EXPECT_EQ(t->collectives_allowed & 1, 1);
        EXPECT_EQ(t->characteristic_factor, 1.0);
        ASSERT_EQ(t->object_kind_count, 1);
        EXPECT_STREQ(t->object_kinds[0].kind_name, "Stäbe");
        EXPECT_NE(t->analysis_mode, 2);  // linear analysis: no imperfections
    }
    EXPECT_EQ(Nchw_FindCheckType(4)->rule_mask, 15);  // adjustable
    int nodes = 0;
    for (const CheckTypeNode* g = m.type_tree->first_child; g; g = g->next_sibling)
        for (const CheckTypeNode* n = g->first_child; n; n = n->next_sibling, ++nodes)
            EXPECT_STRNE(n->node_name, "????????");
    EXPECT_EQ(nodes, 16);
}

// The shipped definitions give every whole number that the run reads of a
// check's data (w0 at slot 1, w1 at slot 2, ...) its option: a switch 0/1 a
// check box, a choice one button per value of the run's domain table, one
// group per number, its first button holding the value; a new check gets 0.
// Types whose numbers the run does not read have no option, nor has a
// number before the type's last one that the run does not read (w2 of type
// 1). Then random numbers of the allowed values go from the run's line to the
// option values (as a stored job comes into the editor) and back through the
// editor's line writer unchanged, up to the type's last number; a number the
// run does not read comes back as 0.
TEST_F(NchwDefTest, ShippedDefinitionsGiveEveryWholeNumberOfTheRunItsOption)
{
    const PackageData data(nullptr);
    plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, "");
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    const struct {
        int id;
        const char* prefix;  // the run's domain-table keys of the type's numbers; null: none read
    } types[] = {{1, "check.old"}, {2, "check.old2"}, {3, "check.old3"}, {4, nullptr},    {11, nullptr},
                 {31, "check.k1"}, {32, "check.k2"}, {33, "check.k3"}, {34, "check.k4"}, {35, "check.k5"},
                 {41, "check.k1"}, {42, "check.k2"}, {43, "check.k3"}, {44, "check.k4"}, {45, "check.k5"},
                 {211, "check.k211"}};
    std::srand(20461);
    for (const auto& e : types) {
        SCOPED_TRACE(e.id);
        const CheckTypeDef* t = Nchw_FindCheckType(e.id);
        ASSERT_NE(t, nullptr);
        // Per number w up to the last one the run reads, its values (none:
        // the run does not read it).
        std::vector<std::vector<int>> allowed;
        for (int w = 0; e.prefix && w < 7; ++w) {
            const CodedField* f = Find_Coded_Field((std::string(e.prefix) + ".w" + std::to_string(w)).c_str());
            std::vector<int> values;
            for (int k = 0; f && k < f->n_spans; ++k)
                for (int v = int(f->spans[k].lo); v <= int(f->spans[k].hi); ++v) values.push_back(v);
            allowed.push_back(values);
        }
        while (!allowed.empty() && allowed.back().empty()) allowed.pop_back();
        if (e.prefix) {
            EXPECT_FALSE(allowed.empty());
        }
        EXPECT_LE(t->option_count, 19);
        if (!e.prefix) {
            EXPECT_EQ(t->option_count, 0);
        }
        for (int j = 0; j < t->option_count; ++j) {
            const CheckTypeOption& o = t->options[j];
            EXPECT_EQ(o.default_value, 0) << j;
            if (o.option_kind == 1 || o.option_kind == 2) {
                EXPECT_TRUE(o.slot >= 1 && o.slot <= int(allowed.size()) && !allowed[size_t(o.slot - 1)].empty())
                    << j;
            }
        }
        for (int w = 0; w < int(allowed.size()); ++w) {
            SCOPED_TRACE(w);
            std::vector<int> boxes, buttons, groups;
            int first = -1;
            for (int j = 0; j < t->option_count; ++j) {
                const CheckTypeOption& o = t->options[j];
                if (o.slot != w + 1) continue;
                if (o.option_kind == 1) boxes.push_back(j);
                if (o.option_kind == 2) {
                    if (first < 0) first = j;
                    buttons.push_back(o.value_or_style);
                    groups.push_back(o.group);
                }
            }
            if (allowed[w].empty()) {
                EXPECT_TRUE(boxes.empty() && buttons.empty());
            } else if (boxes.size() == 1 && buttons.empty()) {
                EXPECT_EQ(allowed[w], (std::vector<int>{0, 1}));
            } else {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ(buttons, allowed[w]);
                ASSERT_FALSE(groups.empty());
                EXPECT_EQ(std::count(groups.begin(), groups.end(), groups[0]), long(groups.size()));
                EXPECT_EQ(Nchw_OptionGroupFirst(t, first), first);
                for (int j = 0; j < t->option_count; ++j) {  // the group's buttons have this number only
                    if (t->options[j].option_kind == 2 && t->options[j].group == groups[0]) {
                        EXPECT_EQ(t->options[j].slot, w + 1);
                    }
                }
            }
        }
        for (int draw = 0; draw < 40 && !allowed.empty(); ++draw) {
            int w[7] = {}, kept[7] = {};
            std::string line;
            for (size_t k = 0; k < allowed.size(); ++k) {
                w[k] = allowed[k].empty() ? 5 : allowed[k][size_t(std::rand()) % allowed[k].size()];
                kept[k] = allowed[k].empty() ? 0 : w[k];
                line += ' ' + std::to_string(kept[k]);
            }
            CheckEntry c;
            c.check_type = const_cast<CheckTypeDef*>(t);
            ASSERT_EQ(Nchw_MapIdsByDef(e.id, w, 7, c.option_value, NCHW_OPTION_VALUES), t->option_count);
            FILE* f = std::tmpfile();
            ASSERT_NE(f, nullptr);
            Nchw_WriteOptionLine(&c, f);
            std::string written;
            std::rewind(f);
            for (int ch; (ch = std::fgetc(f)) != EOF;) written += char(ch);
            std::fclose(f);
            EXPECT_EQ(written, line + " /\n");
            int back[7] = {};
            Nchw_MapObjectsByDef(e.id, c.option_value, NCHW_OPTION_VALUES, back, 7);
            EXPECT_TRUE(std::equal(kept, kept + 7, back)) << line;
        }
    }
}

TEST_F(NchwDefTest, TypeTreeDisplayAndClicks)
{
    use_test_definitions();
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    Install_Scroll_Area_Services();
    Define_Prop_Sheet(0, 0, 600, 500, 1, 0, "T", 10, 1);
    const int area = Define_Scroll_Area(10, 10, 400, 400, 0, 1);
    ASSERT_GE(area, 0);
    // Four collapsed groups under the root: four rows below the title.
    EXPECT_EQ(Nchw_DrawTypeTree(area, 0, nullptr), 32 + 4 * 14);
    CheckTypeNode* beton = Nchw_Model().type_tree->first_child;
    int selected = 0;
    EXPECT_EQ(Nchw_TypeTreeClick(beton, &selected), 0);
    EXPECT_EQ(beton->expanded, 1);
    Clear_Scroll_Area(area);
    EXPECT_EQ(Nchw_DrawTypeTree(area, 0, nullptr), 32 + 7 * 14);
    EXPECT_EQ(Nchw_TypeTreeClick(beton->first_child, &selected), 41);
    EXPECT_EQ(selected, 41);
    // A click on a row hands its node back through the scroll area.
    Clear_Scroll_Area(area);
    intptr_t clicked = 0;
    Nchw_DrawTypeTree(area, selected, &clicked);
    Show_Scroll_Area(area);
    plat_click_push(10 + 4 + 14 + 20, 10 + 32 + 14 - 4);  // second row: the first child of "Beton"
    Edit_Scroll_Area(area);
    EXPECT_EQ(clicked, reinterpret_cast<intptr_t>(beton->first_child));
    Undefine_Scroll_Area(area);
    Reset_Scroll_Areas();
    Undefine_Prop_Sheet();
}

}  // namespace
