// Tests of the annex files: the frame as written, the format line, sections in
// any order and missing sections, names longer than the name field, files with
// CR LF line ends, loading of built-in and user annexes and user annex files.
#include "nad/nadfile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "nad/nadec0.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"
#include "nadtest.h"

namespace {

NADRecord fresh_record()
{
    NADRecord r;
    std::memset(&r, 0, sizeof r);
    Reset_NAD_Record(&r);
    return r;
}

std::string file_of(const NADRecord& r)
{
    TextStream s;
    EXPECT_EQ(Write_NAD_File(s.f, &r), 1);
    return s.all();
}

// A record with non-default EC2 and EC3 values.
NADRecord sample_record()
{
    NADRecord r = fresh_record();
    r.id = 3;
    r.mode_flag = 1;
    std::strcpy(r.name, "Testland");
    r.ec2.gamma_c[0] = 1.45;
    r.ec2.mode_flag = 1;
    r.ec2.k_high_strength = 1.0;  // what the German mode reads back
    r.ec2.km_high_strength = 1.0;
    r.ec3.part1.gamma_m1 = 1.1;
    r.ec3.part8.gamma_mu = 1.2;
    r.ec0.rail_a[2] = 0.55;
    r.ec5.gamma_m_clt = 1.4;
    r.ec5.mode_flag = 1;
    r.ec6.gamma_m[3] = 1.1;
    r.ec9.c = 1.3;
    return r;
}

// Header, then the sections of the text in the given order.
std::string reorder(const std::string& text, bool reverse)
{
    size_t ec2 = text.find("#EC2"), ec3 = text.find("#EC3");
    std::string head = text.substr(0, ec2), s2 = text.substr(ec2, ec3 - ec2), s3 = text.substr(ec3);
    return reverse ? head + s3 + "\n" + s2 : head + s2 + s3;
}

}  // namespace

class NadFileTest : public NadTest {};

TEST_F(NadFileTest, FrameAsWrittenAndReadBack)
{
    NADRecord r = sample_record();
    std::string text = file_of(r);
    EXPECT_EQ(text.rfind("NAD/Version 1\n\n 3 \xAETestland\xAF 1\n\n\n#EC0\n 1.35 1.00\n", 0), 0u);
    EXPECT_NE(text.find(" 0.50\n\n#EC2\n 2 2"), std::string::npos);  // the EC0 rows end without line feed
    EXPECT_NE(text.find("\n\n\n#EC3\n EC3-1 Parameter\n"), std::string::npos);
    // Every block in file order.
    size_t at = 0;
    for (const char* key : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        size_t next = text.find(std::string("\n\n") + key + "\n", at);
        EXPECT_NE(next, std::string::npos) << key;
        at = next;
    }

    NADRecord back = fresh_record();
    TextStream s(text);
    EXPECT_EQ(Read_NAD_File(s.f, &back), 1);
    EXPECT_EQ(back.id, 3);
    EXPECT_STREQ(back.name, "Testland");
    EXPECT_EQ(back.mode_flag, 1);
    EXPECT_EQ(back.ec2.gamma_c[0], 1.45);
    EXPECT_EQ(back.ec2.mode_flag, 1);   // from the section's own row
    EXPECT_EQ(back.ec3.mode_flag, 0);   // the EC3 section carries none
    EXPECT_EQ(back.ec3.part1.gamma_m1, 1.1);
    EXPECT_EQ(back.ec3.part8.gamma_mu, 1.2);
    EXPECT_EQ(Compare_NAD_EC2(&back.ec2, &r.ec2), 0);
    EXPECT_EQ(Compare_NAD_EC0(&back.ec0, &r.ec0), 0);
    EXPECT_EQ(back.ec0.version, 5);
    EXPECT_EQ(back.ec5.mode_flag, 1);
    EXPECT_EQ(Compare_NAD_EC5(&back.ec5, &r.ec5), 0);
    EXPECT_EQ(back.ec5.gamma_m_clt, 1.4);
    EXPECT_EQ(Equal_NAD_EC6(&back.ec6, &r.ec6), 1);
    EXPECT_EQ(Equal_NAD_EC9(&back.ec9, &r.ec9), 1);
    EXPECT_EQ(back.ec9.c, 1.3);
}

TEST_F(NadFileTest, FormatLineDecides)
{
    std::string text = file_of(sample_record());
    NADRecord r = fresh_record();
    {
        TextStream s("\n" + text);  // a blank line first: rejected, record unchanged
        EXPECT_EQ(Read_NAD_File(s.f, &r), 0);
        EXPECT_EQ(r.id, 19);
        EXPECT_STREQ(r.name, "EC-Standard");
        EXPECT_EQ(r.ec2.gamma_c[0], 1.5);
    }
    {
        TextStream s("NAD/Version 7" + text.substr(13));
        EXPECT_EQ(Read_NAD_File(s.f, &r), 1);
        EXPECT_EQ(r.ec2.gamma_c[0], 1.45);
    }
    TextStream s("NAD-Version 1\n");
    EXPECT_EQ(Read_NAD_File(s.f, &r), 0);
    TextStream e("");
    EXPECT_EQ(Read_NAD_File(e.f, &r), 0);
}

// A damaged file fails whole (no section is taken in part) and keeps the
// first field it could not take: the line (counted here in the text), the
// section and the text read.
TEST_F(NadFileTest, DamagedFilesFailAndNameTheField)
{
    const std::string text = file_of(sample_record());
    const size_t ec2 = text.find("#EC2");
    const size_t ec3 = text.find("#EC3");
    struct Case {
        size_t at;           // first byte replaced
        size_t length;       // bytes replaced
        std::string by;
        int fault;
        const char* section;
        const char* field;
    };
    const size_t first = text.find_first_not_of(" \n", ec2 + 4);    // first value of #EC2
    const size_t real = text.find(' ', text.find('.', first));        // behind the first real of #EC2
    const size_t part8 = text.find_first_not_of(" \n", text.find("EC3-8", ec3) + 15);
    const Case cases[] = {
        {first, 1, "1O", NAD_FIELD_NOT_WHOLE, "#EC2", "1O"},
        {real, 0, ".5", NAD_FIELD_NOT_NUMBER, "#EC2", nullptr},         // "1.45.5"-like field
        {first, 1, std::string("1\0", 2), NAD_FIELD_NOT_WHOLE, "#EC2", "1?"},
        {real, 0, "e999", NAD_FIELD_NOT_FINITE, "#EC2", nullptr},
        {first, 1, "2147483648", NAD_FIELD_NOT_WHOLE, "#EC2", "2147483648"},
        {part8, 1, "x", NAD_FIELD_NOT_WHOLE, "#EC3", "x"},
        {ec3 - 40, text.size() - ec3 + 40, "", NAD_FIELD_END, "#EC2", ""},  // cut inside #EC2
        {0, 13, "NAD/Version x", NAD_FIELD_NOT_WHOLE, "", "x"},
        {0, 3, "NAX", NAD_FIELD_HEADER, "", ""},
        {ec3 - 1, 0, " 7", NAD_FIELD_EXTRA, "#EC2", "7"},  // a value behind the section's values
        {text.find("#EC0") - 1, 0, " 7", NAD_FIELD_EXTRA, "", "7"},      // between header and first section
        {text.find("\n EC3-8"), 0, " 7", NAD_FIELD_EXTRA, "#EC3", "7"},  // behind the EC3-1 values
        {text.find("1.450000"), 8, "0", NAD_FIELD_NOT_FACTOR, "#EC2", "0"},  // gamma_c of the persistent situation
        // An indented key is none: the key search would pass over its section.
        {ec3, 0, "  ", NAD_FIELD_NO_SECTION, "#EC2", "#EC3"},
    };
    for (const Case& c : cases) {
        std::string t = text;
        t.replace(c.at, c.length, c.by);
        SCOPED_TRACE(t.substr(c.at > 20 ? c.at - 20 : 0, 50));
        // The field's line: every line feed before the edited place, plus one
        // (a field cut at the end of the file stands behind the last one).
        const size_t place = c.fault == NAD_FIELD_END && c.section[0] ? t.size() : c.at;
        const int line = 1 + int(std::count(t.begin(), t.begin() + long(place), '\n'));
        NADRecord r = fresh_record();
        TextStream s(t);
        EXPECT_EQ(Read_NAD_File(s.f, &r), 0);
        const NadReadError& e = Nad_Last_Read_Error();
        EXPECT_EQ(e.fault, c.fault);
        EXPECT_STREQ(e.section, c.section);
        EXPECT_EQ(e.line, line);
        if (c.field) {
            EXPECT_STREQ(e.text, c.field);
        }
    }
    // Lines that end in CR alone: no key stands at a line start, and the
    // text behind the header is no annex without sections.
    {
        std::string cr = text;
        std::replace(cr.begin(), cr.end(), '\n', '\r');
        TextStream s(cr);
        NADRecord r = fresh_record();
        EXPECT_EQ(Read_NAD_File(s.f, &r), 0);
        EXPECT_EQ(Nad_Last_Read_Error().fault, NAD_FIELD_NO_SECTION);
        EXPECT_STREQ(Nad_Last_Read_Error().text, "#EC0");
        EXPECT_EQ(Nad_Last_Read_Error().line, 1);
    }
    // The message of the last failure.
    TextStream s(text.substr(0, ec3 - 40));
    NADRecord r = fresh_record();
    ASSERT_EQ(Read_NAD_File(s.f, &r), 0);
    char message[200];
    Nad_Format_Read_Error("T_EC2.NAD", message, sizeof message);
    const std::string cut = text.substr(0, ec3 - 40);
    EXPECT_EQ(std::string(message), "Lesefehler: Datei T_EC2.NAD, Abschnitt #EC2, Zeile " +
                                         std::to_string(1 + std::count(cut.begin(), cut.end(), '\n')) +
                                         ": Dateiende statt einer Zahl.");
}

// Values a stored file may hold and the run keeps, but that their row cannot
// mean, are warnings naming the section, the line and the value; values
// beyond single precision are read errors.
TEST_F(NadFileTest, WarningsNameSectionLineAndValue)
{
    NADRecord bad = sample_record();
    bad.ec2.sel_nu = 3;                   // a two-way selector: 1 or 2
    bad.ec0.building_gamma[0][0][1] = 0.9;   // favourable: valid
    bad.ec2.mode_flag = 0;                // the header says 1
    bad.ec2.alpha_cc = 10.0;              // EN 1992-1-1 3.1.6 (1): 0.8 to 1.0
    bad.ec2.gamma_s[0] = 0.9;             // a material factor below 1
    std::string text = file_of(bad) + "\n\n#EC7\n 1 2 3\n";
    NADRecord r = fresh_record();
    {
        TextStream s(text);
        ASSERT_EQ(Read_NAD_File(s.f, &r), 1);
    }
    // The values are kept (a stored file keeps running as before).
    EXPECT_EQ(r.ec2.sel_nu, 3);
    EXPECT_DOUBLE_EQ(r.ec0.building_gamma[0][0][1], 0.9);
    const auto line_of = [&text](size_t at) { return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n')); };
    struct Expected {
        int kind;
        const char* section;
        const char* value;
        int line;  // 0: not checked
    };
    const Expected expected[] = {
        {NAD_WARN_SELECTOR, "#EC2", "3", line_of(text.find("\n 2 2 2 2 3 ") + 1)},  // the fifth selector
        {NAD_WARN_RANGE, "#EC2", "10.000000", line_of(text.find("\n 10.000000 ") + 1)},  // row 13
        {NAD_WARN_MATERIAL, "#EC2", "0.900000", line_of(text.find("\n 1.450000 0.900000") + 1)},  // row 16
        {NAD_WARN_MODE, "#EC2", "0", line_of(text.find("\n 1.450000 0.900000") + 1) + 1},  // row 17
        {NAD_WARN_SECTION, "#EC7", "#EC7", line_of(text.find("#EC7"))},
    };
    ASSERT_EQ(Nad_Warning_Count(), int(std::size(expected)));
    for (int i = 0; i < Nad_Warning_Count(); ++i) {
        const NadWarning& w = *Nad_Warning(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(w.kind, expected[i].kind);
        EXPECT_STREQ(w.section, expected[i].section);
        EXPECT_STREQ(w.text, expected[i].value);
        if (expected[i].line) {
            EXPECT_EQ(w.line, expected[i].line);
        }
    }
    char message[300];
    Nad_Format_Warning(*Nad_Warning(1), "T_EC2.NAD", message, sizeof message);
    EXPECT_EQ(std::string(message), "Nationaler Anhang: Datei T_EC2.NAD, Abschnitt #EC2, Zeile " +
                                         std::to_string(expected[1].line) +
                                         ": Beiwert alpha_cc \"10.000000\" liegt nicht zwischen 0.8 und 1 "
                                         "(EN 1992-1-1 3.1.6 (1)).");
    Nad_Format_Warning(*Nad_Warning(2), "T_EC2.NAD", message, sizeof message);
    EXPECT_NE(std::string(message).find("Teilsicherheitsbeiwert \"0.900000\" eines Baustoffs liegt unter 1"),
              std::string::npos);
    Nad_Format_Warning(*Nad_Warning(0), "T_EC2.NAD", message, sizeof message);
    EXPECT_NE(std::string(message).find("Wahlschalter \"3\" ist weder 1 noch 2 (wirkt wie 2)."), std::string::npos);

    // A real beyond single precision is refused.
    std::string huge = file_of(sample_record());
    huge.replace(huge.find("1.450000"), 8, "1e39");
    TextStream s(huge);
    NADRecord h = fresh_record();
    EXPECT_EQ(Read_NAD_File(s.f, &h), 0);
    EXPECT_EQ(Nad_Last_Read_Error().fault, NAD_FIELD_NOT_SINGLE);
    EXPECT_STREQ(Nad_Last_Read_Error().text, "1e39");

    // The sound files give no warning: the written record, the package's
    // annex and the sample job's file of recommended values.
    {
        TextStream t(file_of(sample_record()));
        NADRecord k = fresh_record();
        ASSERT_EQ(Read_NAD_File(t.f, &k), 1);
        EXPECT_EQ(Nad_Warning_Count(), 0);
    }
    for (const char* shipped : {"/data/NAD/Deutschland.NAD", "/examples/tankec/TANK_EC2.NAD"}) {
        FILE* f = std::fopen((std::string(NOXA_SOURCE_DIR) + shipped).c_str(), "r");
        ASSERT_NE(f, nullptr) << shipped;
        NADRecord k = fresh_record();
        EXPECT_EQ(Read_NAD_File(f, &k), 1) << shipped;
        EXPECT_EQ(Nad_Warning_Count(), 0) << shipped;
        std::fclose(f);
        // Written again by the package's writer, it reads back whole.
        const std::string again = file_of(k);
        TextStream t(again);
        NADRecord back = fresh_record();
        Nad_Clear_Read_Error();
        EXPECT_EQ(Read_NAD_File(t.f, &back), 1) << shipped;
        EXPECT_EQ(Nad_Last_Read_Error().fault, NAD_FIELD_OK) << shipped;
        EXPECT_EQ(Nad_Warning_Count(), 0) << shipped;
        EXPECT_EQ(Compare_NAD_EC0(&k.ec0, &back.ec0), 0) << shipped;
    }
}

// A factor outside its range in a file the package's writer wrote is
// refused, naming the section, the line, the factor with its row and the
// value: a partial factor of an action above 3 (13.5 for 1.35 would act
// tenfold) or below 0, a combination factor outside 0 to 1, a partial
// factor of a material above 3. The bounds themselves read.
TEST_F(NadFileTest, FactorsOutsideTheirRangeAreRefused)
{
    struct Case {
        void (*edit)(NADRecord&);
        const char* section;
        const char* find;  // the written text that starts the value's line (after its line feed)
        const char* value;
        const char* what;
    };
    const Case cases[] = {
        {[](NADRecord& r) { r.ec0.building_gamma[0][0][0] = 13.5; }, "#EC0", "\n 13.50 1.00\n", "13.50",
         "ist gamma_sup von \"ständige Lasten\" (Hochbau, ständige und vorübergehende Bemessungssituation) und "
         "liegt nicht zwischen 0 und 3 (ein Teilsicherheitsbeiwert einer Einwirkung)."},
        {[](NADRecord& r) { r.ec0.bridge_gamma[1][6][1] = -0.5; }, "#EC0", "\n 1.00 -0.50\n", "-0.50",
         "ist gamma_inf von \"Straßenverkehr\" (Brücken, außergewöhnliche Bemessungssituation) und liegt nicht "
         "zwischen 0 und 3 (ein Teilsicherheitsbeiwert einer Einwirkung)."},
        {[](NADRecord& r) { r.ec0.building_psi[8][0] = 1.5; }, "#EC0", "\n 1.50 0.20 0.00\n", "1.50",
         "ist psi0 von \"Wind\" (Hochbau) und liegt nicht zwischen 0 und 1 (ein Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec0.road_psi[0][1] = 7.5; }, "#EC0", "\n 0.75 7.50 0.00\n", "7.50",
         "ist psi1 von \"gr1a Doppelachse\" (Straßenbrücken) und liegt nicht zwischen 0 und 1 (ein "
         "Kombinationsbeiwert)."},
        // The rows are named as the annex's page prints them (one table):
        // road rows 5 and 8 as the page has them, a footbridge row without
        // the subscript markup of the print.
        {[](NADRecord& r) { r.ec0.road_psi[4][0] = 4.5; r.ec0.road_psi[4][1] = r.ec0.road_psi[4][2] = 0.33; },
         "#EC0", "\n 4.50 0.33 0.33\n", "4.50",
         "ist psi0 von \"gr2 (Horizontalkräfte\" (Straßenbrücken) und liegt nicht zwischen 0 und 1 (ein "
         "Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec0.road_psi[7][0] = 0.11; r.ec0.road_psi[7][1] = 0.12; r.ec0.road_psi[7][2] = 2.5; },
         "#EC0", "\n 0.11 0.12 2.50\n", "2.50",
         "ist psi2 von \"gr5 (LM5 - Spezialfahrzeuge)\" (Straßenbrücken) und liegt nicht zwischen 0 und 1 (ein "
         "Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec0.foot_psi[0][0] = 1.25; r.ec0.foot_psi[0][1] = 0.41; r.ec0.foot_psi[0][2] = 0.01; },
         "#EC0", "\n 1.25 0.41 0.01\n", "1.25",
         "ist psi0 von \"gr1\" (Fußgängerbrücken) und liegt nicht zwischen 0 und 1 (ein Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec0.foot_psi[5][0] = 0.13; r.ec0.foot_psi[5][1] = 1.75; r.ec0.foot_psi[5][2] = 0.02; },
         "#EC0", "\n 0.13 1.75 0.02\n", "1.75",
         "ist psi1 von \"QSn,k\" (Fußgängerbrücken) und liegt nicht zwischen 0 und 1 (ein Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec0.building_psi[11][3] = 5.0; }, "#EC0", "\n 0.30 0.60 0.80 0.60", "5.00",
         "ist psi2 (Erdbeben) von \"sonstige Einwirkungen\" (Hochbau) und liegt nicht zwischen 0 und 1 (ein "
         "Kombinationsbeiwert)."},
        {[](NADRecord& r) { r.ec2.gamma_s[3] = 10.0; }, "#EC2", " 1.200000 10.000000", "10.000000",
         "ist gamma_s der außergewöhnlichen Bemessungssituation und liegt nicht zwischen 0 und 3 (ein "
         "Teilsicherheitsbeiwert eines Baustoffs)."},
        {[](NADRecord& r) { r.ec3.part1.gamma_m1 = 11.0; }, "#EC3", "\n 5 1.000000 11.000000", "11.000000",
         "ist gamma_M1 der ständigen und vorübergehenden Bemessungssituation und liegt nicht zwischen 0 und 3 (ein "
         "Teilsicherheitsbeiwert eines Baustoffs)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        NADRecord bad = fresh_record();
        c.edit(bad);
        const std::string text = file_of(bad);
        const size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << text;
        const size_t value_at = at + (c.find[0] == '\n' ? 1 : 0);
        const int line = 1 + int(std::count(text.begin(), text.begin() + long(value_at), '\n'));
        TextStream t(text);
        NADRecord r = fresh_record();
        Nad_Clear_Read_Error();
        EXPECT_EQ(Read_NAD_File(t.f, &r), 0);
        EXPECT_EQ(Nad_Last_Read_Error().fault, NAD_FIELD_RANGE);
        char message[600];
        Nad_Format_Read_Error("T_EC2.NAD", message, sizeof message);
        EXPECT_EQ(std::string(message), std::string("Lesefehler: Datei T_EC2.NAD, Abschnitt ") + c.section +
                                            ", Zeile " + std::to_string(line) + ": \"" + c.value + "\" " + c.what);
    }
    // The bounds read: gamma 0 and 3, psi 0 and 1, a material factor of 3.
    NADRecord edge = fresh_record();
    edge.ec0.building_gamma[0][1][0] = 3.0;
    edge.ec0.building_psi[0][0] = 1.0;
    edge.ec0.building_psi[0][1] = 0.0;
    edge.ec2.gamma_c[0] = 3.0;
    TextStream t(file_of(edge));
    NADRecord r = fresh_record();
    Nad_Clear_Read_Error();
    EXPECT_EQ(Read_NAD_File(t.f, &r), 1);
    EXPECT_EQ(Nad_Last_Read_Error().fault, NAD_FIELD_OK);
    EXPECT_DOUBLE_EQ(r.ec0.building_gamma[0][1][0], 3.0);
    EXPECT_DOUBLE_EQ(r.ec2.gamma_c[0], 3.0);
}

// A package annex that is there but damaged leaves none of its values: the
// recommended ones, under their own name, and the message for the run.
TEST_F(NadFileTest, ADamagedPackageAnnexGivesTheRecommendedValues)
{
    const std::string text = file_of(sample_record());
    write("data/NAD/Deutschland.NAD", text.substr(0, text.find("#EC3") - 40));
    Reset_NAD_State();
    plat_setenv_kbz("DATA", path("data").c_str());
    const NAD_EC2* e = Get_Active_NAD_EC2();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");
    EXPECT_DOUBLE_EQ(e->gamma_c[0], 1.5);  // the sample's 1.45 is not taken
    EXPECT_DOUBLE_EQ(e->alpha_cc, 1.0);
    const std::string why = Get_Active_NAD_Load_Error();
    EXPECT_EQ(0u, why.rfind("Lesefehler: Datei " + path("data") + "/NAD/Deutschland.NAD, Abschnitt #EC2, Zeile ", 0)) << why;
    // Damaged is not missing: the run stops on the read error instead.
    EXPECT_EQ(Get_Active_NAD_Missing(nullptr), nullptr);
    EXPECT_EQ(Get_Active_NAD_File(), nullptr);
    // A missing file is no read error: the annex asked for and the path
    // looked for are kept for the run's warning.
    std::filesystem::remove(path("data") + "/NAD/Deutschland.NAD");
    Reset_NAD_State();
    EXPECT_STREQ(Get_Active_NAD_Load_Error(), "");
    EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");
    const char* tried = nullptr;
    EXPECT_STREQ(Get_Active_NAD_Missing(&tried), "Deutschland");
    EXPECT_EQ(std::string(tried), path("data") + "/NAD/Deutschland.NAD");
    EXPECT_EQ(Get_Active_NAD_File(), nullptr);
    // Found, the file is named and nothing is missing.
    write("data/NAD/Deutschland.NAD", text);
    Reset_NAD_State();
    EXPECT_EQ(Get_Active_NAD_Missing(nullptr), nullptr);
    ASSERT_NE(Get_Active_NAD_File(), nullptr);
    EXPECT_EQ(std::string(Get_Active_NAD_File()), path("data") + "/NAD/Deutschland.NAD");
}

// The sections a file holds are known to the caller, so that a file cut at
// a section boundary (a whole file up to it) is told from a whole one.
TEST_F(NadFileTest, TheSectionsReadAreReported)
{
    const std::string text = file_of(sample_record());
    struct Case {
        std::string file;
        int sections;
    };
    const Case cases[] = {
        {text, NAD_SECTION_EC0 | NAD_SECTION_EC2 | NAD_SECTION_EC3 | NAD_SECTION_EC5 | NAD_SECTION_EC6 |
                   NAD_SECTION_EC9},
        {text.substr(0, text.find("\n#EC2") + 1), NAD_SECTION_EC0},
        {text.substr(0, text.find("\n#EC3") + 1), NAD_SECTION_EC0 | NAD_SECTION_EC2},
        {text.substr(0, text.find("\n#EC0") + 1), 0},
    };
    for (const Case& c : cases) {
        NADRecord r = fresh_record();
        TextStream s(c.file);
        ASSERT_EQ(Read_NAD_File(s.f, &r), 1);
        EXPECT_EQ(Nad_Last_File_Sections(), c.sections);
        EXPECT_STREQ(r.name, "Testland");
    }
}

TEST_F(NadFileTest, SectionsInAnyOrderAndWithWindowsLineEnds)
{
    std::string text = file_of(sample_record());
    for (std::string variant : {reorder(text, true), text}) {
        std::string crlf;
        for (char c : variant) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        for (const std::string& t : {variant, crlf}) {
            NADRecord r = fresh_record();
            TextStream s(t);
            ASSERT_EQ(Read_NAD_File(s.f, &r), 1);
            EXPECT_STREQ(r.name, "Testland");
            EXPECT_EQ(r.mode_flag, 1);
            EXPECT_EQ(r.ec2.gamma_c[0], 1.45);
            EXPECT_EQ(r.ec2.version, 20);
            EXPECT_EQ(r.ec3.part8.gamma_mu, 1.2);
        }
    }
}

TEST_F(NadFileTest, LongNamesAreCutToTheNameField)
{
    std::string name(120, 'n');
    TextStream s("NAD/Version 1\n\n 4 \xAE" + name + "\xAF 1\n");
    NADRecord r = fresh_record();
    EXPECT_EQ(Read_NAD_File(s.f, &r), 1);
    EXPECT_EQ(std::string(r.name), std::string(27, 'n'));
    EXPECT_EQ(r.mode_flag, 1);  // read behind the long name
}

TEST_F(NadFileTest, LoadingFillsMissingBlocksWithDefaults)
{
    NADRecord sample = sample_record();
    std::string text = file_of(sample);
    std::string only_ec2 = text.substr(0, text.find("\n\n\n#EC3")) + "\n";
    write("data/NAD/Deutschland.NAD", only_ec2);
    NADRecord r = fresh_record();
    r.ec3.part1.gamma_m0 = 7;
    Reset_NAD_Record(&r);
    ASSERT_EQ(Load_NAD_File(0, "Deutschland", &r), 1);
    EXPECT_EQ(r.user_flag, 0);
    EXPECT_EQ(r.id, 3);
    EXPECT_EQ(r.ec2.gamma_c[0], 1.45);
    EXPECT_EQ(r.ec3.part1.gamma_m0, 1.0);
    EXPECT_EQ(r.ec3.part1.version, 5);
    // The header's mode flag goes into every block.
    EXPECT_EQ(r.ec3.mode_flag, 1);
    EXPECT_EQ(r.ec5.mode_flag, 1);
    EXPECT_EQ(r.ec6.mode_flag, 1);
    EXPECT_EQ(r.ec9.mode_flag, 1);

    // User annex n, found whatever the case of the folder's name.
    std::filesystem::rename(dir / "vdat" / "NADS", dir / "vdat" / "nads");
    write("vdat/nads/2.NAD", text);
    NADRecord u = fresh_record();
    ASSERT_EQ(Load_NAD_File(2, nullptr, &u), 1);
    EXPECT_EQ(u.user_flag, 1);
    EXPECT_EQ(u.ec3.part8.gamma_mu, 1.2);

    EXPECT_EQ(Load_NAD_File(3, nullptr, &u), 0);
    EXPECT_EQ(Load_NAD_File(0, "Standard", &u), 0);
    write("data/NAD/Bad.NAD", "\n" + text);
    EXPECT_EQ(Load_NAD_File(0, "Bad", &u), 0);
    // Without DATA the package's own data folder is used.
    plat_unsetenv_kbz("DATA");
    EXPECT_EQ(Load_NAD_File(0, "Deutschland", &u), 1);
    EXPECT_STREQ(u.name, "Deutschland");
    EXPECT_EQ(Load_NAD_File(0, "Bad", &u), 0);
}

TEST_F(NadFileTest, ThePackageAnnexHoldsTheGermanValues)
{
    // A run without set-up: the package's "Deutschland" with the values of
    // the German national annex, against the recommended values of the
    // Eurocodes that a record holds without its file.
    struct Case {
        bool package;
        const char* name;
        const char* record;
        int mode;
        double alphaCC, cRdc, k1, maxCot, columns, gammaCAccidental, gammaM1;
    };
    const Case cases[] = {
        {true, "Deutschland", "Deutschland", 1, 0.85, 0.15, 0.12, 3.0, 0.15, 1.3, 1.1},
        {false, "EC-Standardparameter", "EC-Standard", 0, 1.0, 0.18, 0.15, 2.5, 0.10, 1.2, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Reset_NAD_State();
        if (k.package)
            plat_unsetenv_kbz("DATA");
        else
            plat_setenv_kbz("DATA", path("data").c_str());
        const NAD_EC2* e = Get_Active_NAD_EC2();
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(Get_Active_NAD_Name(), k.name);
        EXPECT_STREQ(Get_Active_NAD_Record_Name(), k.record);
        EXPECT_EQ(Get_Active_NAD_Mode(), k.mode);
        EXPECT_EQ(e->mode_flag, k.mode);
        EXPECT_DOUBLE_EQ(e->alpha_cc, k.alphaCC);
        EXPECT_DOUBLE_EQ(e->c_rd_c, k.cRdc);
        EXPECT_DOUBLE_EQ(e->k1_shear, k.k1);
        EXPECT_DOUBLE_EQ(e->max_cot_theta, k.maxCot);
        EXPECT_DOUBLE_EQ(e->as_min_columns_x, k.columns);
        EXPECT_DOUBLE_EQ(e->gamma_c[3], k.gammaCAccidental);
        EXPECT_DOUBLE_EQ(e->gamma_c[0], 1.5);
        EXPECT_DOUBLE_EQ(e->gamma_s[0], 1.15);
        EXPECT_DOUBLE_EQ(Get_Active_NAD_EC3()->part1.gamma_m1, k.gammaM1);
    }
}

TEST_F(NadFileTest, UserAnnexFilesAreWrittenAndDeleted)
{
    NADRecord r = sample_record();
    EXPECT_EQ(Write_User_NAD(5, &r), 1);
    EXPECT_EQ(read("vdat/NADS/5.NAD"), file_of(r));
    EXPECT_EQ(Write_User_NAD(5, nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "vdat" / "NADS" / "5.NAD"));
    EXPECT_EQ(Write_User_NAD(5, nullptr), 0);
    std::filesystem::remove_all(dir / "vdat" / "NADS");
    EXPECT_EQ(Write_User_NAD(1, &r), 0);
    plat_unsetenv_kbz("VDAT");
    EXPECT_EQ(Write_User_NAD(1, &r), 0);
}

TEST_F(NadFileTest, ThePackageAnnexAgainstTheGermanNationalAnnex)
{
    // Every parameter of DIN EN 1992-1-1/NA that the design of a shell section
    // reads, from the shipped file "Deutschland" (found without DATA).
    plat_unsetenv_kbz("DATA");
    Reset_NAD_State();
    const NAD_EC2* e = Get_Active_NAD_EC2();
    ASSERT_NE(e, nullptr);
    ASSERT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    EXPECT_EQ(e->mode_flag, 1);
    // 2.4.2.4: gamma_c 1.5 and gamma_s 1.15 in the persistent, fatigue and
    // seismic situations, 1.3 and 1.0 in the accidental one.
    const double gc[4] = {1.5, 1.5, 1.5, 1.3}, gs[4] = {1.15, 1.15, 1.15, 1.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(e->gamma_c[i], gc[i]) << i;
        EXPECT_DOUBLE_EQ(e->gamma_s[i], gs[i]) << i;
    }
    // 3.1.6: alpha_cc = alpha_ct = 0.85; 12.3.1: plain concrete 0.70 both.
    EXPECT_DOUBLE_EQ(e->alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(e->alpha_ct, 0.85);
    EXPECT_DOUBLE_EQ(e->alpha_cc_pl, 0.70);
    EXPECT_DOUBLE_EQ(e->alpha_ct_pl, 0.70);
    // 6.2.2(1): C_Rd,c = 0.15 / gamma_c, k1 = 0.12, v_min = kappa_1 / gamma_c
    // k^1.5 f_ck^0.5 with kappa_1 = 0.0525 (formula selector 2).
    EXPECT_DOUBLE_EQ(e->c_rd_c, 0.15);
    EXPECT_DOUBLE_EQ(e->k1_shear, 0.12);
    EXPECT_DOUBLE_EQ(e->v_min_x, 0.0525);
    EXPECT_EQ(e->sel_v_min, 2);
    // 6.2.2(6): nu = 0.675 (times nu_2 only above C50/60), 6.2.3(3): nu_1 =
    // 0.75 nu_2, alpha_cw = 1.0, 6.3.2(4): nu = 0.525 for torsion.
    EXPECT_DOUBLE_EQ(e->nu_x, 0.675);
    EXPECT_EQ(e->sel_nu, 1);
    EXPECT_DOUBLE_EQ(e->nu1_x, 0.75);
    EXPECT_EQ(e->sel_nu1, 1);
    EXPECT_DOUBLE_EQ(e->alpha_cw, 1.0);
    EXPECT_DOUBLE_EQ(e->nu_torsion_x, 0.525);
    // 6.2.3(2), (6.7aDE): 1.0 <= cot theta <= 3.0 (0.58 only for inclined
    // links, which the design sets itself).
    EXPECT_DOUBLE_EQ(e->min_cot_theta, 1.0);
    EXPECT_DOUBLE_EQ(e->max_cot_theta, 3.0);
    // 6.2.4(4): cot theta_f 1.0 in tension flanges, 1.2 in compression flanges.
    EXPECT_DOUBLE_EQ(e->cot_theta_f_tension, 1.0);
    EXPECT_DOUBLE_EQ(e->cot_theta_f_compression, 1.2);
    // 6.2.5(2): c, mu and nu of the joints verzahnt, rau, glatt, sehr glatt.
    const double c[4] = {0.5, 0.4, 0.2, 0.0}, mu[4] = {0.9, 0.7, 0.6, 0.5}, nu[4] = {0.7, 0.5, 0.2, 0.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(e->c_joint[i], c[i]) << i;
        EXPECT_DOUBLE_EQ(e->mu_joint[i], mu[i]) << i;
        EXPECT_DOUBLE_EQ(e->nu_joint[i], nu[i]) << i;
    }
    // 6.8.7(1): k1 = 1.0 (f_cd,fat with alpha_cc 0.85); 6.8.4: gamma_F,fat 1.0.
    EXPECT_DOUBLE_EQ(e->k1_fatigue, 1.0);
    EXPECT_DOUBLE_EQ(e->gamma_f_fat, 1.0);
    // 7.3.4(3): s_r,max = phi / (3.6 rho_p,eff): k3 = 0, k4 = 1 / 3.6.
    EXPECT_DOUBLE_EQ(e->k3_cracks, 0.0);
    EXPECT_NEAR(e->k4_cracks, 1.0 / 3.6, 1e-6);
    // 9.2.2(5): rho_w,min = 0.16 f_ctm / f_yk; 9.5.2(2): A_s,min = 0.15
    // N_Ed / f_yd without a ratio of A_c; 9.6.2(1): walls 0.0015 A_c.
    EXPECT_DOUBLE_EQ(e->rho_w_min_x, 0.16);
    EXPECT_DOUBLE_EQ(e->as_min_columns_x, 0.15);
    EXPECT_EQ(e->sel_as_min_columns, 2);
    EXPECT_DOUBLE_EQ(e->min_as_min_columns, 0.0);
    EXPECT_DOUBLE_EQ(e->as_vmin_walls_x, 0.0015);
    EXPECT_EQ(e->sel_as_vmin_walls, 2);
    // 7.4.2(2), Table 7.4N kept by the annex: K = 1.0 simply supported, 1.3
    // end span, 1.5 interior span, 1.2 flat slab, 0.4 cantilever.
    const double K[4] = {1.0, 1.3, 1.5, 1.2};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(e->slenderness_k[i], K[i]) << i;
    EXPECT_DOUBLE_EQ(e->coeff_b, 0.4);
    // 11.3.5: lightweight concrete alpha_lcc = 0.75, alpha_lct = 0.85.
    EXPECT_DOUBLE_EQ(e->alpha_lcc, 0.75);
    EXPECT_DOUBLE_EQ(e->alpha_lct, 0.85);
}


// Each section once, as each block of the job file: a section appended
// behind a whole file (a corrected #EC2 with gamma_c 1.8) would never be
// read, so the file fails, naming both key lines.  Every section key, and a
// package file as a job file.  What the package's writer produces, from the
// defaults, from a record of other values and from the package's annex
// loaded, reads back whole.
TEST_F(NadTest, SectionTwiceFailsTheFileNamingBothLines)
{
    const std::string text = file_of(fresh_record());
    auto line_of = [](const std::string& t, size_t at) { return 1 + int(std::count(t.begin(), t.begin() + long(at), '\n')); };
    for (const char* key : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        SCOPED_TRACE(key);
        const size_t first = text.find(std::string("\n") + key + "\n") + 1;
        const size_t end = text.find("\n#EC", first + 1);
        const std::string section = text.substr(first, end == std::string::npos ? std::string::npos : end - first);
        const std::string doubled = text + "\n\n" + section;
        NADRecord r = fresh_record();
        TextStream s(doubled);
        EXPECT_EQ(Read_NAD_File(s.f, &r), 0);
        const NadReadError& e = Nad_Last_Read_Error();
        EXPECT_EQ(e.fault, NAD_FIELD_TWICE);
        EXPECT_STREQ(e.section, key);
        const int a = line_of(doubled, first), b = line_of(doubled, text.size() + 2);
        EXPECT_EQ(e.first_line, a);
        EXPECT_EQ(e.line, b);
        char out[600];
        Nad_Format_Read_Error("TANK_EC2.NAD", out, sizeof out);
        EXPECT_EQ(std::string(out), std::string("Fehler: Abschnitt ") + key + " steht zweimal in der Datei TANK_EC2.NAD: Zeile " +
                                        std::to_string(a) + " \"" + key + "\" und Zeile " + std::to_string(b) + " \"" +
                                        key + "\"; nur der erste würde gelesen.");
    }
    // The writer's files read back.
    NADRecord loaded = fresh_record();
    const bool have_package = Load_NAD_File(0, "Deutschland", &loaded) == 1;
    std::vector<NADRecord> records = {fresh_record(), sample_record()};
    if (have_package) records.push_back(loaded);
    for (const NADRecord& w : records) {
        const std::string t = file_of(w);
        NADRecord r = fresh_record();
        TextStream s(t);
        EXPECT_EQ(Read_NAD_File(s.f, &r), 1) << Nad_Last_Read_Error().fault << " line " << Nad_Last_Read_Error().line;
        EXPECT_EQ(Compare_NAD_EC0(&r.ec0, &w.ec0), 0);
    }
    Free_WUSL_Tables(&loaded.ec1);
}
