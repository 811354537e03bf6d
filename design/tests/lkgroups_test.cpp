// Tests of the load-collective group types: the text of generated
// collectives (design situations, imperfections, the order of the factors,
// messages), the generated type and its variants, the generation rule (text
// versions, resizing, mapping of the editor's rule), the file exchange with
// the editors through LGRP.TMP, and the partial-factor check type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/projfile.h"
#include "base/streamio.h"
#include "design/editorservices.h"
#include "design/lkgenerated.h"
#include "design/lkregel.h"
#include "design/loadnchw.h"
#include "design/teilsicherheit.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

const std::string kActions = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n"
                             "LOADCASES\n 3\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n 50003 0 1 0 'Imperfektion 3'\n";

class LkGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        Set_Editor_Services(nullptr);
        live = MemFail_Live();
        FILE* f = text_stream(kActions);
        ASSERT_EQ(1, Read_Einwirkungen(f, &actions));
        std::fclose(f);
        check = New_Nachweis(4, 7, 1, "N", 0, nullptr);
    }
    void TearDown() override
    {
        Free_Nachweis(check);
        Free_Einwirkungsgruppe(actions);
        Set_Editor_Services(nullptr);
        Reset_Checkmodel_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }

    // A group of the generated type (the variant of the lookup) in the check.
    Lastkollektivgruppe* generated_group(int number = 3, int key = 11)
    {
        const NachweistypTabelle t = {nullptr, nullptr, Get_LastkollektivGruppe_Typ};
        Set_Nachweistyp_Tabelle_Aktiv(&t);
        Lastkollektivgruppe* g = Create_Lastkollektivgruppe(check, 0, number, key, "G", 0, nullptr);
        Set_Nachweistyp_Tabelle_Aktiv(nullptr);
        return g;
    }
    LastkollektivGruppeDaten* read_data(Lastkollektivgruppe* g, const std::string& text)
    {
        FILE* f = text_stream(text);
        LastkollektivGruppeDaten* d = Read_LastkollektivGruppe_Data(f, g, actions);
        std::fclose(f);
        return d;
    }
    std::string message()
    {
        std::string m;
        for (const std::string& line : plat_journal())
            if (line.rfind("PRINT ", 0) == 0) m = line.substr(6);
        return m;
    }

    long live = 0;
    Einwirkungsgruppe* actions = nullptr;
    Nachweis* check = nullptr;
};

// ---- Generated groups ----------------------------------------------------------

TEST_F(LkGroups, TypesAndVariants)
{
    const ParameterTyp* a = Get_LastkollektivGruppe_Typ(0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, Get_LastkollektivGruppe_Typ(0));
    EXPECT_EQ(0x10000001, a->flags(nullptr, a));
    const ParameterTyp* plain = Get_LastkollektivGruppe_Generiert_Typ();
    EXPECT_EQ(0, plain->flags(nullptr, plain));
    EXPECT_EQ(plain->count, a->count);  // a copy with only the flags replaced
    EXPECT_EQ(plain->read, a->read);
    const ParameterTyp* e = Get_Gruppentyp_Einzelwerte(55);
    EXPECT_EQ(1, e->flags(nullptr, e));
    EXPECT_EQ(e, Get_Gruppentyp_Einzelwerte_2(0));
    EXPECT_EQ(Get_LastkollektivGruppe_Regel_Typ(), Get_LastkollektivGruppe_Typ(100));
    EXPECT_EQ(nullptr, Get_LastkollektivGruppe_Typ(1));
    EXPECT_EQ(Get_Gruppentyp_Einzelwerte, Get_Nachweistyp_Tabelle_Einzelwerte()->lastkollektivgruppe);
    EXPECT_EQ(nullptr, Get_Nachweistyp_Tabelle_Einzelwerte()->nachweis(0));
    EXPECT_EQ(nullptr, Get_Nachweistyp_Tabelle_Leer()->lastkollektivgruppe(0));
}

TEST_F(LkGroups, ReadingTheTextOfGeneratedCollectives)
{
    Lastkollektivgruppe* g = generated_group();
    ASSERT_NE(nullptr, g);
    ASSERT_NE(nullptr, g->type_data);  // the create entry made empty data
    const std::string text = " 2 /\n"
                             "1 769 2 'Aussergewoehnlich Erdbeben  ' /\n"   // 0x301
                             "1 1.000000 1.000000 /\n"
                             "2 1.500000 0.000000 /\n"
                             "4 0 1 'Imperfektion' /\n"
                             "-3 1.5 1.0 /\n";
    // Without an accidental and a seismic action in the job the collective
    // is one of the persistent situation.
    LastkollektivGruppeDaten* d = read_data(g, text);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0x1, Get_LastkollektivGruppe_Data_Lk(d, 0)->header.type);
    Free_LastkollektivGruppe_Data(d);
    // With them its situations hold.
    Free_Einwirkungsgruppe(actions);
    actions = nullptr;
    FILE* with = text_stream("EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n 3 1 0 0 'A' 1 99 1 0 0\n"
                             " 4 1 0 0 'E' 1 100 1 0 0\n" + kActions.substr(kActions.find("LOADCASES")));
    ASSERT_EQ(1, Read_Einwirkungen(with, &actions));
    std::fclose(with);
    d = read_data(g, text);
    ASSERT_NE(nullptr, d);
    ASSERT_EQ(2, Get_LastkollektivGruppe_Data_Anzahl(d));
    Lastkollektiv* a = Get_LastkollektivGruppe_Data_Lk(d, 0);
    EXPECT_EQ(0x300001, a->header.type);
    EXPECT_NE(0, Is_Aussergewoehnlich(a));
    EXPECT_NE(0, Is_Erdbeben(a));
    EXPECT_STREQ("Aussergewoehnlich Erdbeben", a->header.name);
    EXPECT_EQ(11, a->header.key);
    EXPECT_EQ(check, a->check);
    EXPECT_EQ(g, a->group);
    EXPECT_EQ(ZEILE_EINWIRKUNG, Get_Lastkollektiv_Zeile(a, 1)->kind);
    EXPECT_EQ(Find_Einwirkung_Nummer(actions, 2), Get_Lastkollektiv_Zeile(a, 1)->object);
    Lastkollektiv* b = Get_LastkollektivGruppe_Data_Lk(d, 1);
    EXPECT_EQ(12, b->header.key);
    LastkollektivZeile* z = Get_Lastkollektiv_Zeile(b, 0);
    EXPECT_EQ(Find_Lastfall_Nummer(actions, 50003), z->object);
    EXPECT_EQ(1.0, z->factor1);
    EXPECT_EQ(1.5, z->factor2);

    // Written again through the group: the imperfection carries its own number.
    g->type->free(g->type_data, g->type);
    g->type_data = d;
    FILE* f = std::tmpfile();
    ASSERT_EQ(1, Write_LastkollektivGruppe_Data(f, g));
    EXPECT_EQ("2 /\n"
              "1 769 2 'Aussergewoehnlich Erdbeben' /\n"
              "1 1.000000 1.000000 /\n"
              "2 1.500000 0.000000 /\n"
              "4 0 1 'Imperfektion' /\n"
              "50003 1.500000 1.000000 /\n",
              stream_text(f));
    // ... and reads back the same.
    std::rewind(f);
    LastkollektivGruppeDaten* again = Read_LastkollektivGruppe_Data(f, g, actions);
    std::fclose(f);
    ASSERT_NE(nullptr, again);
    Lastkollektiv* c = Get_LastkollektivGruppe_Data_Lk(again, 1);
    EXPECT_EQ(Find_Lastfall_Nummer(actions, 50003), Get_Lastkollektiv_Zeile(c, 0)->object);
    EXPECT_EQ(1.5, Get_Lastkollektiv_Zeile(c, 0)->factor2);
    EXPECT_EQ(0x300001, Get_LastkollektivGruppe_Data_Lk(again, 0)->header.type);
    Free_LastkollektivGruppe_Data(again);
}

TEST_F(LkGroups, CountZeroAndMessagesOfAFailedRead)
{
    Lastkollektivgruppe* g = generated_group(3, 11);
    LastkollektivGruppeDaten* d = read_data(g, " 0 /\n");
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0, Get_LastkollektivGruppe_Data_Anzahl(d));
    Free_LastkollektivGruppe_Data(d);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {" 1 /\n5 1 1 'A' /\n9 1.0 1.0 /\n", "Fehler: Lastkollektivgruppe 3: Lastkollektiv 5: Einwirkung 9 existiert nicht."},
        {" 1 /\n5 0 1 'A' /\n9 1.0 1.0 /\n", "Fehler: Nachweis 7: Lastkollektiv 5: Lastfall 9 existiert nicht."},
        // An imperfection the job lacks (the check before the analysis does
        // not look it up): the group and the line named.
        {" 1 /\n5 0 2 'A' /\n1 1.0 1.0 /\n-4 1.0 1.0 /\n",
         "Fehler: Nachweis 7: Lastkollektivgruppe 3, Lastkollektiv 5, 2. Zeile: Imperfektion -4 existiert nicht. "
         "Zeile 4."},
        {" 2 /\n5 0 0 'A' /\n6 0\n",
         "Lesefehler: Lastkollektivgruppe 3: 2. Lastkollektiv. Zeile 4: Dateiende statt einer Zahl."},
        {" 1 /\n5 0 2 'A' /\n1 1.0 1.0 /\n2 1.0\n",
         "Lesefehler: Lastkollektivgruppe 3: Lastkollektiv 5. Zeile 5: Dateiende statt einer Zahl."},
        // Every number is one field as a whole, also the last of a line and
        // the option behind the name; the message names line and text.
        {" 1O /\n5 0 1 'A' /\n1 1.0 1.0 /\n",
         "Lesefehler: Lastkollektivgruppe 3: Anzahl Lastkollektive. Zeile 1: \"1O\" ist keine ganze Zahl."},
        {" 1 /\n5 0 1 'A' /\n1 1.0 1.5O /\n",
         "Lesefehler: Lastkollektivgruppe 3: Lastkollektiv 5. Zeile 3: \"1.5O\" ist keine Zahl."},
        {" 1 /\n5 0 1 'A' x\n1 1.0 1.0 /\n",
         "Lesefehler: Lastkollektivgruppe 3: 1. Lastkollektiv. Zeile 2: \"x\" ist keine ganze Zahl."},
        {" 1 /\n5 0 1 A /\n1 1.0 1.0 /\n",
         "Lesefehler: Lastkollektivgruppe 3: 1. Lastkollektiv: Name in Apostrophen fehlt. Zeile 2."},
        // The name missing at the line end: still the collective's line.
        {" 1 /\n5 0 1\n1 1.0 1.0 /\n",
         "Lesefehler: Lastkollektivgruppe 3: 1. Lastkollektiv: Name in Apostrophen fehlt. Zeile 2."},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        EXPECT_EQ(nullptr, read_data(g, c.text)) << c.text;
        EXPECT_EQ(c.message, message()) << c.text;
    }
    EXPECT_EQ(nullptr, Read_LastkollektivGruppe_Data(nullptr, g, actions));
}

TEST_F(LkGroups, FreeEntryOfAnotherTypeIdFreesOnlyTheRecord)
{
    const ParameterTyp* t = Get_LastkollektivGruppe_Generiert_Typ();
    LastkollektivGruppeDaten* d = New_LastkollektivGruppe_Data_Kap(4);
    Lastkollektiv* lk = New_Lastkollektiv(2, 1, 1, "L");
    PtrArr* list = d->lks;
    PtrArr_Insert(list, 0, lk);
    d->type_id = 5;
    t->free(d, t);  // the record goes, the list and its collective stay
    EXPECT_EQ(lk, PtrArr_Get(list, 0));
    Free_Lastkollektiv(lk);
    PtrArr_Delete(list);
    // Add to a group of the generated type; a group without type refuses.
    Lastkollektivgruppe* g = generated_group();
    Lastkollektiv* added = New_Lastkollektiv(2, 9, 9, "L");
    ASSERT_EQ(1, Add_LastkollektivGruppe_Lk(g, added));
    EXPECT_EQ(check, added->check);
    EXPECT_EQ(1, Get_LastkollektivGruppe_Lk_Anzahl(g));
    Lastkollektivgruppe* plain = New_Lastkollektivgruppe(0, 1, 1, nullptr, 0, nullptr);
    EXPECT_EQ(0, Add_LastkollektivGruppe_Lk(plain, added));
    Free_Lastkollektivgruppe(plain);
}

// ---- Generation rules ----------------------------------------------------------

TEST_F(LkGroups, RuleMappingOfTheEditorsRule)
{
    LastkollektivGenerierung* r = New_LastkollektivGenerierung(0, 0, 0, 0);
    EXPECT_EQ(100, r->type_id);
    EXPECT_EQ(4, r->version);
    EXPECT_EQ(-1, r->settings[0]);
    EXPECT_EQ(1, r->switches[3]);
    LkGenRegel rule = {0x1B, 0x14, 6, 4, 0, 0, 0, 2, 3, nullptr, nullptr, nullptr, 0, nullptr};
    Apply_LkGenRegel(r, &rule);
    EXPECT_EQ(2, r->settings[0]);
    EXPECT_EQ(1, r->settings[1]);
    EXPECT_EQ(2, r->settings[2]);
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 1, 0}), std::vector<int32_t>(r->switches, r->switches + 5));
    EXPECT_EQ(2, r->value1);
    rule.variant = 6;
    Apply_LkGenRegel(r, &rule);
    EXPECT_EQ(1, r->settings[2]);
    rule.variant = 0;
    Apply_LkGenRegel(r, &rule);
    EXPECT_EQ(1, r->settings[2]);
    Apply_LkGenRegel(r, nullptr);  // built-in rule
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), std::vector<int32_t>(r->settings, r->settings + 3));
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 1, 1}), std::vector<int32_t>(r->switches, r->switches + 5));
    Free_LastkollektivGenerierung(r);
}

TEST_F(LkGroups, ResizeKeepsTheLeadingItemsOfEachList)
{
    LastkollektivGenerierung* r = New_LastkollektivGenerierung(2, 2, 1, 1);
    for (int i = 0; i < 4; ++i) r->items[i].i1 = 10 + i;  // list 1: 10, 11; list 2: 12; list 3: 13
    r->rule_items[1][2] = 42;
    ASSERT_EQ(1, Resize_LastkollektivGenerierung(r, 1, 1, 2, 0));
    EXPECT_EQ(1, r->n_rule_items);
    EXPECT_EQ(1, r->len_a);
    EXPECT_EQ(2, r->len_b);
    EXPECT_EQ(0, r->len_c);
    EXPECT_EQ(10, r->items[0].i1);
    EXPECT_EQ(12, r->items[1].i1);
    EXPECT_EQ(0, r->items[2].i1);
    ASSERT_EQ(1, Resize_LastkollektivGenerierung(r, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, r->items);
    EXPECT_EQ(nullptr, r->rule_items);
    Free_LastkollektivGenerierung(r);
}

TEST_F(LkGroups, RuleTextVersions)
{
    Lastkollektivgruppe* g = Create_LastkollektivGruppe_Regel(check, 0, 4, 20, "R", 0, nullptr);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(check, g->check);
    EXPECT_EQ(Get_LastkollektivGruppe_Regel_Typ(), g->type);  // also under the default table
    LastkollektivGenerierung* rec = Get_LastkollektivGenerierung(g);
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(0, rec->settings[0]);  // the built-in rule
    // Version 1: ten integers and the rule items.
    FILE* f = text_stream("1 5 1 0 1 2 1 0 1 1\n 7 8 9 10\n");
    LastkollektivGenerierung* r = Read_LastkollektivGenerierung(f, g, actions);
    std::fclose(f);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0, r->switches[4]);
    EXPECT_EQ(1, r->switches[3]);
    EXPECT_EQ(0, r->len_a + r->len_b + r->len_c);
    EXPECT_EQ(0, r->flags);
    EXPECT_EQ(9, r->rule_items[0][2]);
    f = std::tmpfile();
    ASSERT_EQ(1, Write_LastkollektivGenerierung(f, g, r, Get_LastkollektivGruppe_Regel_Typ()));
    EXPECT_EQ("4 5 1 0 1 2 1 0 1 1 0\n7 8 9 10\n0 0 1 1 0\n", stream_text(f));
    std::fclose(f);
    Free_LastkollektivGenerierung(r);
    // Version 5 is refused, and so is every number that is no number of its
    // kind as a whole: a letter O at the end of a line, a real among the
    // integers, a factor beyond single precision.
    for (const char* text : {"5 0 0 0 0 0 0 0 0 0 0\n0 0 1 1 0\n", "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0O\n",
                             "4 0 1.5 1 0 0 0 0 1 1 0\n0 0 1 0 0\n",
                             "4 0 0 1 0 0 0 0 1 1 0\n1 0 1 0 0\n1 1 1.35 1e39 1.0 0.0\n"}) {
        f = text_stream(text);
        EXPECT_EQ(nullptr, Read_LastkollektivGenerierung(f, g, actions)) << text;
        std::fclose(f);
    }
    // The first line holds on its one line the values its version says, as
    // the check before the analysis reads it (the one reader of both): a
    // line that does not match is refused naming the count, a version
    // outside 1 to 4 and a field behind w5 too; a remark behind "/" stands
    // behind the values of every version.
    const struct {
        const char* text;
        const char* fault;
    } heads[] = {
        {"4 0 0 1 0 0 0 0 1 1\n0\n0 0 1 1 0\n",
         "die erste Zeile der Regel hat 10 Werte, Version 4 hat 11 (Version, Anzahl, nr, s1 bis s3, w1 bis w5)"},
        {"3 0 0 1 0 0 0 0 1 1 0\n0 0 1 1 0\n",
         "die erste Zeile der Regel hat 11 Werte, Version 3 hat 10 (Version, Anzahl, nr, s1 bis s3, w1 bis w4)"},
        {"0 0 0 1 0 0 0 0 1 1\n", "Version 0 der Regel ist keine der Versionen 1 bis 4"},
        {"4 0 0 1 0 0 0 0 1 1 0 7\n0 0 1 1 0\n", "erste Zeile der Regel, hinter w5"},
        {"4 0 0 1 0 0 0 x 1 1 0\n0 0 1 1 0\n", "erste Zeile der Regel, w2"},
    };
    for (const auto& h : heads) {
        f = text_stream(h.text);
        EXPECT_EQ(nullptr, Read_LastkollektivGenerierung(f, g, actions)) << h.text;
        std::fclose(f);
        const char* fault = Last_Rule_Read_Fault(nullptr);
        EXPECT_STREQ(h.fault, fault ? fault : "") << h.text;
    }
    f = text_stream("3 0 0 1 0 0 0 0 1 1 / Version 3\n0 0 1 1 0\n");
    r = Read_LastkollektivGenerierung(f, g, actions);
    std::fclose(f);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0, r->switches[4]);
    EXPECT_EQ(1, r->value1);
    Free_LastkollektivGenerierung(r);
    // Three line items in lists of 2, 0 and 1 go and come back in order.
    r = New_LastkollektivGenerierung(0, 2, 0, 1);
    for (int i = 0; i < 3; ++i) r->items[i] = {i + 1, 2 * i, {0.5f, 1.25f, 1.0f, float(i)}};
    f = std::tmpfile();
    ASSERT_EQ(1, Write_LastkollektivGenerierung(f, g, r, Get_LastkollektivGruppe_Regel_Typ()));
    EXPECT_EQ(0, Write_LastkollektivGenerierung(f, g, r, Get_LastkollektivGruppe_Generiert_Typ()));
    std::rewind(f);
    LastkollektivGenerierung* back = Read_LastkollektivGenerierung(f, g, actions);
    std::fclose(f);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(2, back->len_a);
    ASSERT_EQ(1, back->len_c);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i + 1, back->items[i].i1);
        EXPECT_EQ(1.25f, back->items[i].v[1]);
        EXPECT_EQ(float(i), back->items[i].v[3]);
    }
    Free_LastkollektivGenerierung(back);
    Free_LastkollektivGenerierung(r);
}

// ---- File exchange -------------------------------------------------------------

struct FakeEditors {
    std::vector<std::pair<int, int>> generated;  // (check, rule) asked for
    int blocks_read = 0;
};
FakeEditors g_fake;

const EditorServices kFakes = {
    [](FILE* f) { return std::fprintf(f, "\nEINWIRK-2003 7\n") > 0 ? 1 : 0; },
    [](FILE* f) {
        char line[64];
        File_Read_Line(f, line, sizeof line);
        ++g_fake.blocks_read;
        return 1;
    },
    [](int) { return 1; },
    [](FILE* f) { return std::fprintf(f, "\nNACHWEISE-2003 1\n") > 0 ? 1 : 0; },
    nullptr,
    [](int, int, FILE* f) {
        char line[64];
        File_Read_Line(f, line, sizeof line);
        ++g_fake.blocks_read;
        return 1;
    },
    [] { return 1; },
    [](int n, int k, FILE* f) {
        g_fake.generated.push_back({n, k});
        std::fprintf(f, " 2 /\n    1 0 1 'A' /\n        1 1.350000 1.000000 /\n"
                        "    2 0 1 'B' /\n        2 1.500000 1.000000 /\n");
        return 2;
    },
    nullptr,
    nullptr,
};

TEST_F(LkGroups, FileExchangeWithTheEditors)
{
    JobDir job;
    ASSERT_NE(nullptr, Set_Project_Prefix((job.dir + "/T").c_str()));
    Nachweisgruppe* checks = New_Nachweisgruppe();
    Add_Nachweis(checks, check);
    Nachweis* second = Create_Nachweis(checks, 4, 8, 2, "M", 0, nullptr);
    Create_Lastkollektivgruppe(second, 0, 1, 1, "leer", 5, nullptr);
    Lastkollektivgruppe* q = Create_LastkollektivGruppe_Regel(check, 0, 4, 20, "R", 0, nullptr);
    Lastkollektivgruppe* other = Create_LastkollektivGruppe_Regel(second, 0, 6, 30, "S", 0, nullptr);
    Set_Aktuelle_Modelle(actions, checks);

    // Without editors: no collectives, said once per group.
    EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(q));
    EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(q));
    EXPECT_EQ(1, plat_journal_find("PRINT", "Nachweis 7: Lastkollektivgruppe 4: "));
    EXPECT_EQ(0, Get_LastkollektivGenerierung(q)->flags & 1);

    g_fake = FakeEditors{};
    Set_Editor_Services(&kFakes);
    EXPECT_EQ(2, Get_LastkollektivGruppe_Lk_Anzahl(q));
    EXPECT_FALSE(std::filesystem::exists(job.path("TLGRP.TMP")));
    EXPECT_EQ(2, g_fake.blocks_read);
    ASSERT_EQ(2u, g_fake.generated.size());
    EXPECT_EQ(std::make_pair(0, 0), g_fake.generated[0]);  // check 0, rule 0
    // The other rule in the same pass: check 1, and rule 0 among that
    // check's rule groups (the group "leer" before it is no rule).
    EXPECT_EQ(std::make_pair(1, 0), g_fake.generated[1]);
    Lastkollektiv* a = Get_LastkollektivGruppe_Lk(q, 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(20, a->header.key);
    EXPECT_EQ(1.0, Get_Lastkollektiv_Zeile(a, 0)->factor1);
    EXPECT_EQ(1.35, Get_Lastkollektiv_Zeile(a, 0)->factor2);
    EXPECT_EQ(q, a->group);
    EXPECT_EQ(2, Get_LastkollektivGruppe_Lk_Anzahl(other));  // already generated
    EXPECT_EQ(2u, g_fake.generated.size());
    EXPECT_EQ(0x10000001, Get_LastkollektivGruppe_Flags(q));

    Remove_Nachweis(checks, 0);  // the fixture frees the first check
    Free_Nachweisgruppe(checks);
    EXPECT_EQ(nullptr, Get_Aktuelle_Nachweisgruppe());
}

// A failed exchange (the checks editor reads nothing, e.g. without its
// check-type definitions; or a read-back that fails) leaves the group without
// collectives and not generated, says so once for the group, deletes the file
// and is not tried again by the group's questions.
TEST_F(LkGroups, FailedExchangeIsSaidOncePerGroup)
{
    JobDir job;
    ASSERT_NE(nullptr, Set_Project_Prefix((job.dir + "/T").c_str()));
    Nachweisgruppe* checks = New_Nachweisgruppe();
    Add_Nachweis(checks, check);
    Lastkollektivgruppe* q = Create_LastkollektivGruppe_Regel(check, 0, 4, 20, "R", 0, nullptr);
    Set_Aktuelle_Modelle(actions, checks);
    const char* exchange = "Nachweis 7: Lastkollektivgruppe 4: Die Lastkollektive der Generierungsregel können "
                           "nicht erzeugt werden (Austausch mit den Editoren über LGRP.TMP fehlgeschlagen).";
    const char* undefined = "Nachweis 7: Lastkollektivgruppe 4: Die Lastkollektive der Generierungsregel können "
                            "nicht erzeugt werden (Nachweistyp 0 ist in nachweis.def nicht definiert).";
    const char* missing = "Nachweis 7: Lastkollektivgruppe 4: Die Lastkollektive der Generierungsregel können "
                          "nicht erzeugt werden (die Generierungsregel ist nach dem Einlesen in den "
                          "Nachweiseditor nicht vorhanden).";

    struct Case {
        const char* what;
        EditorServices services;
        const char* said;
    };
    EditorServices refused = kFakes;
    refused.nchw_read_block = [](int, int, FILE*) { return 0; };
    EditorServices unreadable = kFakes;
    unreadable.nchw_generate_rule_to_file = [](int n, int k, FILE* f) {
        g_fake.generated.push_back({n, k});
        std::fprintf(f, " 2 /\n    1 0 1 'A' /\n        x\n");
        return 2;
    };
    // The generator's negative answers: the check was dropped for its type,
    // or the rule is missing in the editor otherwise.
    EditorServices dropped = kFakes;
    dropped.nchw_generate_rule_to_file = [](int n, int k, FILE*) {
        g_fake.generated.push_back({n, k});
        return RULE_GEN_TYPE_UNDEFINED;
    };
    EditorServices absent = kFakes;
    absent.nchw_generate_rule_to_file = [](int n, int k, FILE*) {
        g_fake.generated.push_back({n, k});
        return RULE_GEN_RULE_MISSING;
    };
    for (const Case& c : {Case{"checks block refused", refused, exchange}, Case{"read-back fails", unreadable, exchange},
                          Case{"check type undefined", dropped, undefined},
                          Case{"rule missing in the editor", absent, missing}}) {
        plat_test_reset();
        g_fake = FakeEditors{};
        LastkollektivGenerierung* rec = Get_LastkollektivGenerierung(q);
        rec->reported = 0;
        Set_Editor_Services(&c.services);
        EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(q)) << c.what;
        EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(q)) << c.what;
        EXPECT_EQ(1, plat_journal_find("PRINT", c.said)) << c.what;
        EXPECT_EQ(0, rec->flags & 1) << c.what;
        EXPECT_EQ(nullptr, rec->generated_data) << c.what;
        EXPECT_LE(g_fake.generated.size(), 1u) << c.what;  // one try, not one per question
        EXPECT_FALSE(std::filesystem::exists(job.path("TLGRP.TMP"))) << c.what;
    }
    Set_Editor_Services(nullptr);

    Remove_Nachweis(checks, 0);  // the fixture frees the first check
    Free_Nachweisgruppe(checks);
}

// ---- Partial factors -------------------------------------------------------------

TEST_F(LkGroups, PartialFactorCheckType)
{
    const ParameterTyp* t = Get_Teilsicherheitsparameter_Typ();
    EXPECT_EQ(100, t->id);
    FILE* f = std::tmpfile();
    ASSERT_EQ(1, Write_Teilsicherheitsparameter(f, nullptr));
    const std::string text = stream_text(f);
    EXPECT_EQ(" 2\n 0\n 4 1 1.500 1.150 1.300 1.000 1.500 1.150 1.500 1.15\n"
              " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100\n"
              " 1 300.000 150.000 200.000 100.000 200.000 100.000\n",
              text);
    std::fclose(f);
    // Version 1: the first eleven values, the rest keeps the defaults.
    f = text_stream(" 1\n 3\n 5 2 1.35 1.1 1.2 1.05 1.6 1.2 1.7 1.25\n");
    auto* p = static_cast<Teilsicherheitsparameter*>(t->read(f, nullptr, nullptr));
    std::fclose(f);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(3, p->k1);
    EXPECT_EQ(2, p->k3);
    EXPECT_EQ(1.6, p->r[6]);   // r7 before r5
    EXPECT_EQ(1.7, p->r[4]);
    EXPECT_EQ(1.25, p->r[5]);
    EXPECT_EQ(0.6, p->s[3]);
    EXPECT_EQ(300.0, p->u[0]);
    t->free(p, t);
    f = text_stream(" 3\n 3\n");
    EXPECT_EQ(nullptr, Read_Teilsicherheitsparameter(f));
    std::fclose(f);
    // Written and read back in version 2.
    Teilsicherheitsparameter* q = New_Teilsicherheitsparameter(nullptr);
    q->u[5] = 125.0;
    q->t[2] = 0.75;
    f = std::tmpfile();
    ASSERT_EQ(1, t->write(f, nullptr, q, t));
    std::rewind(f);
    Teilsicherheitsparameter* back = Read_Teilsicherheitsparameter(f);
    std::fclose(f);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(125.0, back->u[5]);
    EXPECT_EQ(0.75, back->t[2]);
    Free_Teilsicherheitsparameter(back);
    Free_Teilsicherheitsparameter(q);
}

}  // namespace
