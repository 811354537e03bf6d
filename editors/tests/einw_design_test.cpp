// The "EINWIRK-2003" block of the design model: a design group that goes
// through the editor and back unchanged, the merge by key with the removal
// of what the block no longer names (and its references in the checks), and
// the skipping rules of the design reader.
#include "base/kbzparam.h"
#include "base/textblock.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "editors/einw_block.h"
#include "editors/einw_design.h"
#include "base/tests/scratch_stream.h"
#include "einw_fixture.h"
#include "platform/plat_test.h"

#include <cstdio>
#include <cstring>
#include <string>

class EinwDesignTest : public EinwTest {
protected:
    Einwirkungsgruppe* group = nullptr;
    Nachweisgruppe* checks = nullptr;
    void SetUp() override
    {
        EinwTest::SetUp();
        group = New_Einwirkungsgruppe();
        checks = New_Nachweisgruppe();
        Set_Aktuelle_Modelle(group, checks);
        Einw_SetDesignNormType(0);
    }
    void TearDown() override
    {
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Einwirkungsgruppe(group);
        Free_Nachweisgruppe(checks);
        EinwTest::TearDown();
    }
    // Action A (key 5, number 1) with G1 (type 30) holding G2 (type 1) with L
    // (key 7, number 3), an empty G3 (type 1000, attribute 15), a remark on
    // A, and a container with one eigenvalue imperfection of two pairs.
    void build()
    {
        Einwirkung* a = Create_Einwirkung(group->actions, EINWIRKUNG_STAENDIG, 1, 1, 1, 5, "Eigengewicht", 0, nullptr);
        ASSERT_NE(a, nullptr);
        a->options = 0 | (1 << 24);
        a->flags |= EINWIRKUNG_FLAG_BIT16;
        ObjHeader_Set_Comment(Dup_String_N("Bemerkung A", 11), &a->header);
        Lastfallgruppe* g1 = Create_Lastfallgruppe(a, 30, 0, 1, 1, "G1", 0, nullptr, nullptr);
        Lastfallgruppe* g2 = Create_Lastfallgruppe(a, 1, 0, 2, 2, "G2", 0, nullptr, g1);
        Lastfallgruppe* g3 = Create_Lastfallgruppe(a, 1000, 15, 3, 3, "G3", 0, nullptr, nullptr);
        ASSERT_TRUE(g1 && g2 && g3);
        ASSERT_NE(Create_Lastfall(a, 1, 3, 7, "L", 0, nullptr, g2), nullptr);
        Einwirkung* c = Create_Einwirkung(group->actions, EINWIRKUNG_VERAENDERLICH, 0, 0, 9999999, 9999999,
                                          "Imperfektionen", 0, nullptr);
        ASSERT_NE(c, nullptr);
        c->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
        Lastfall* im = Create_Lastfall(c, 1, 50001, 50001, "Vorkrümmung", 0, nullptr, nullptr);
        ASSERT_NE(im, nullptr);
        ParamSet set;
        ParamSet_Init(&set);
        ASSERT_TRUE(ParamSet_Resize(&set, 7, 4, 0));
        const int ints[7] = {2, 1, 3, 5, 2, 3, 4};
        const double reals[4] = {0.02, 2.5, 1.35, 0.5};
        std::memcpy(set.ints, ints, sizeof ints);
        std::memcpy(set.doubles, reals, sizeof reals);
        ASSERT_TRUE(Set_Lastfall_Parameter(im, 2, &set));
        ParamSet_Free(&set);
    }
    Einwirkung* regular(int i)
    {
        int k = 0;
        for (int p = 0; p < Get_Einwirkung_Anzahl(group); ++p) {
            Einwirkung* a = Get_Einwirkung(group, p);
            if (!(a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) && k++ == i)
                return a;
        }
        return nullptr;
    }
    Einwirkung* container()
    {
        for (int p = 0; p < Get_Einwirkung_Anzahl(group); ++p)
            if (Get_Einwirkung(group, p)->flags & EINWIRKUNG_FLAG_IMPERFEKTION)
                return Get_Einwirkung(group, p);
        return nullptr;
    }
};

TEST_F(EinwDesignTest, DesignModelSurvivesTheEditorUnchanged)
{
    build();
    Einwirkung* a = regular(0);
    Lastfall* l = Get_Lastfall(a, 0);
    Lastfall* im = Get_Lastfall(container(), 0);

    basetest::Scratch s1;
    ASSERT_EQ(Write_Einwirk2003_Block(s1.f), 1);
    std::rewind(s1.f);
    Einw_ReadBlock(s1.f);
    ASSERT_EQ(model().actions.count, 1);
    EXPECT_EQ(model().actions.head->id, 5);
    EXPECT_EQ(model().folders.count, 3);
    EXPECT_EQ(model().imperfections.count, 1);
    basetest::Scratch s2;
    ASSERT_EQ(Einw_WriteBlock(s2.f), 1);
    std::rewind(s2.f);
    ASSERT_EQ(Read_Einwirk2003_Block(s2.f), 1);

    // The same objects, keys and numbers.
    ASSERT_EQ(regular(0), a);
    EXPECT_EQ(regular(1), nullptr);
    EXPECT_EQ(a->header.key, 5);
    EXPECT_EQ(a->header.id, 1);
    EXPECT_EQ(a->kind, 1);
    EXPECT_EQ(a->flags & EINWIRKUNG_FLAG_BIT16, EINWIRKUNG_FLAG_BIT16);
    EXPECT_EQ((a->options >> 24) & 1, 1);
    EXPECT_STREQ(a->header.comment, "Bemerkung A");
    ASSERT_EQ(Get_Lastfall_Anzahl(a), 1);
    EXPECT_EQ(Get_Lastfall(a, 0), l);
    EXPECT_EQ(l->header.key, 7);
    EXPECT_EQ(l->header.id, 3);
    EXPECT_EQ(l->header.type, 1);
    // The groups: G2 in G1, L in G2, G3 with its attribute.
    ASSERT_EQ(Get_Lastfallgruppe_Anzahl(a), 3);
    Lastfallgruppe* g1 = Get_Lastfallgruppe(a, 0);
    Lastfallgruppe* g2 = Get_Lastfallgruppe(a, 1);
    Lastfallgruppe* g3 = Get_Lastfallgruppe(a, 2);
    EXPECT_STREQ(g1->header.name, "G1");
    EXPECT_EQ(g1->header.type, 30);
    EXPECT_EQ(g2->header.type, 1);
    EXPECT_EQ(g2->parent, g1);
    EXPECT_EQ(l->group, g2);
    EXPECT_EQ(g3->header.type, 1000);
    EXPECT_EQ(g3->attribute, 15);
    EXPECT_EQ(g3->parent, nullptr);
    // The imperfection with its parameter set.
    ASSERT_NE(container(), nullptr);
    ASSERT_EQ(Get_Lastfall_Anzahl(container()), 1);
    EXPECT_EQ(Get_Lastfall(container(), 0), im);
    EXPECT_EQ(im->header.key, 50001);
    EXPECT_EQ(im->param_mode, 2);
    ASSERT_NE(im->params, nullptr);
    ASSERT_EQ(im->params->nInt, 7);
    ASSERT_EQ(im->params->nDouble, 4);
    const int ints[7] = {2, 1, 3, 5, 2, 3, 4};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(im->params->ints[k], ints[k]) << k;
    EXPECT_DOUBLE_EQ(im->params->doubles[0], 0.02);
    EXPECT_DOUBLE_EQ(im->params->doubles[1], 2.5);
    EXPECT_DOUBLE_EQ(im->params->doubles[2], 1.35);
    EXPECT_DOUBLE_EQ(im->params->doubles[3], 0.5);
}

TEST_F(EinwDesignTest, MergeRemovesWhatTheBlockNoLongerNames)
{
    build();
    Einwirkung* a = regular(0);
    Lastfall* l = Get_Lastfall(a, 0);
    Nachweis* check = New_Nachweis(1, 1, 1, "N1", 1, nullptr);
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(Add_Nachweis(checks, check));
    Extremierung* e = New_Extremierung(2, 1, 1, "E1");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Add_Nachweis_Extremierung(check, e));
    ASSERT_TRUE(Add_Extremierung_Zeile(e, ZEILE_LASTFALL, l, 1.0, 1.35, 0.7, 1.0));
    ASSERT_TRUE(Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, a, 1.0, 1.35, 0.7, 1.0));

    // The same action, a new load case of key 8; L (key 7) is gone.
    basetest::Scratch s;
    s.put("\nEINWIRK-2003 7\n 1 5 1 8 0 0 0 0\n 5 1 1 1 1 0 1 2 \xAE" "Eigengewicht\xAF\n -1\n -1\n"
          " 8 4 2 3 0 0 \xAE" "Neu\xAF\n -1\n -1\n -1\n -1\n");
    ASSERT_EQ(Read_Einwirk2003_Block(s.f), 1);
    ASSERT_EQ(regular(0), a);
    ASSERT_EQ(Get_Lastfall_Anzahl(a), 1);
    Lastfall* n = Get_Lastfall(a, 0);
    EXPECT_EQ(n->header.key, 8);
    EXPECT_EQ(n->header.type, 3 + 29);
    EXPECT_EQ(Get_Lastfallgruppe_Anzahl(a), 0);
    EXPECT_EQ(container(), nullptr);  // no imperfections announced
    ASSERT_EQ(Get_Extremierung_Zeilen_Anzahl(e), 1);
    EXPECT_EQ(Get_Extremierung_Zeile(e, 0)->object, a);
    EXPECT_EQ(a->header.comment, nullptr);  // the block carries every remark
}

TEST_F(EinwDesignTest, SkippedLinesAndFailedReads)
{
    build();
    Einwirkung* a = regular(0);
    // A load case of kind 3 is skipped; a folder of kind 999 comes back as 0.
    basetest::Scratch s;
    s.put("\nEINWIRK-2003 7\n 1 5 2 9 0 0 1 3\n 5 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n"
          " 999 0 0 0 0 0 2 \xAE" "split\xAF\n -1\n"
          " 7 3 3 1 0 0 \xAEK3\xAF\n 9 4 999 1 0 1 \xAE" "S\xAF\n -1\n -1\n 0 \xAE\xAF\n -1\n -1\n");
    ASSERT_EQ(Read_Einwirk2003_Block(s.f), 1);
    EXPECT_EQ(Einw_DesignNormType(), 3);
    ASSERT_EQ(Get_Lastfall_Anzahl(a), 1);
    EXPECT_EQ(Get_Lastfall(a, 0)->header.key, 9);
    EXPECT_EQ(Get_Lastfall(a, 0)->header.type, 0);
    EXPECT_EQ(Get_Lastfall(a, 0)->group, Get_Lastfallgruppe(a, 0));
    EXPECT_EQ(Get_Lastfallgruppe(a, 0)->header.type, 0);
    basetest::Scratch out;
    Write_Einwirk2003_Block(out.f);
    std::rewind(out.f);
    char line[200];
    bool zero_kind = false;
    while (std::fgets(line, sizeof line, out.f))
        zero_kind |= std::strstr(line, " 0 0 0 0 0 0 2 \xAEsplit") == line;
    EXPECT_TRUE(zero_kind);

    // A block that breaks off, a version outside 3..7 and a huge pair count
    // fail the read and keep the group as it was.
    const std::string cases[] = {
        "\nEINWIRK-2003 7\n 1 5 0 0 0 0 0 0\n 5 1 1 1 1 0 1 2 \xAE" "A\xAF\n",
        "\nEINWIRK-2003 2\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n",
        "\nEINWIRK-2003 7\n 0 0 0 0 1 1 0 0\n -1\n -1\n -1\n 1 1 2 2000000000 1 1 0.0 2.5 \xAEI\xAF\n 1 1.0\n -1\n",
        "kein Block",
    };
    for (const std::string& c : cases) {
        basetest::Scratch b;
        b.put(c);
        EXPECT_EQ(Read_Einwirk2003_Block(b.f), 0) << c;
        EXPECT_EQ(regular(0), a);
        EXPECT_EQ(Get_Lastfall_Anzahl(a), 1);
    }
    EXPECT_EQ(Read_Einwirk2003_Block(nullptr), 0);
    EXPECT_EQ(Write_Einwirk2003_Block(nullptr), 0);
}

// A damaged block names the block, the line of the file (the key line is
// line 2) and its text; the group stays as it was.
TEST_F(EinwDesignTest, DamagedBlockIsReportedWithLineAndText)
{
    build();
    Einwirkung* a = regular(0);
    // One action, one folder, one load case; lines 1 to 12.
    const std::string sound = "\nEINWIRK-2003 7\n 1 5 1 9 0 0 1 0\n 5 1 1 1 0 0 0 2 \xAE" "A\xAF\n -1\n"
                              " 0 0 0 0 0 0 2 \xAE" "F\xAF\n -1\n 9 1 1 1 0 1 \xAEL\xAF\n -1\n -1\n -1\n -1\n";
    const auto with = [&sound](const std::string& from, const std::string& to) {
        std::string s = sound;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // a field of the load case is not a number
        {with(" 9 1 1 1", " 9 1 x 1"), "Lesefehler in Block EINWIRK-2003, Zeile 8: \" 9 1 x 1 0 1 \xAEL\xAF\""},
        // the block breaks off after the load case
        {sound.substr(0, sound.find(" -1\n -1\n -1\n -1\n")),
         "Lesefehler in Block EINWIRK-2003, Zeile 9: unerwartetes Dateiende."},
        // the end of the actions is missing: the folder line is one action too many
        {with(" -1\n 0 0", " 0 0"), "Lesefehler in Block EINWIRK-2003, Zeile 5: \" 0 0 0 0 0 0 2 \xAE" "F\xAF\""},
        // the folder names a third action the block does not hold
        {with(" 0 0 2 \xAE" "F", " 0 2 2 \xAE" "F"), "Lesefehler in Block EINWIRK-2003, Zeile 6: \" 0 0 0 0 0 2 2 \xAE" "F\xAF\""},
        // a version outside 3..7 names the key line
        {with("2003 7", "2003 8"), "Lesefehler in Block EINWIRK-2003, Zeile 2: \"EINWIRK-2003 8\""},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        basetest::Scratch b;
        b.put(c.text);
        EXPECT_EQ(Read_Einwirk2003_Block(b.f), 0) << c.text;
        EXPECT_EQ(plat_journal_find("PRINT", c.message), 1) << c.text;
        EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 1) << c.text;
        // Nothing of the group changed: its name, folders and load case.
        EXPECT_EQ(regular(0), a);
        EXPECT_STREQ(a->header.name, "Eigengewicht");
        EXPECT_EQ(Get_Lastfallgruppe_Anzahl(a), 3);
        EXPECT_EQ(Get_Lastfall_Anzahl(a), 1);
    }
    // The sound block reads without a message.
    plat_journal_clear();
    basetest::Scratch b;
    b.put(sound);
    EXPECT_EQ(Read_Einwirk2003_Block(b.f), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 0);
}

TEST_F(EinwDesignTest, LoadCasesMoveBetweenActionsAndFollowTheRuns)
{
    Einwirkung* a = Create_Einwirkung(group->actions, EINWIRKUNG_STAENDIG, 1, 1, 1, 1, "A", 0, nullptr);
    Einwirkung* b = Create_Einwirkung(group->actions, EINWIRKUNG_VERAENDERLICH, 2, 1, 2, 2, "B", 0, nullptr);
    ASSERT_TRUE(a && b);
    Lastfall* k = Create_Lastfall(a, 1, 1, 7, "K", 0, nullptr, nullptr);
    ASSERT_NE(k, nullptr);
    // K goes to B; the group is tidied by number at the end (B is number 1
    // now), so the order of the lists is the order of the numbers.
    basetest::Scratch s;
    s.put("\nEINWIRK-2003 7\n 2 2 3 9 0 0 0 0\n 2 1 2 1 0 2 1 2 \xAE" "B\xAF\n 1 2 1 1 0 0 0 2 \xAE" "A\xAF\n -1\n -1\n"
          " 8 3 1 1 1 0 \xAEx1\xAF\n 7 1 1 1 0 0 \xAEK\xAF\n 9 2 1 1 1 0 \xAEx2\xAF\n -1\n -1\n -1\n -1\n");
    ASSERT_EQ(Read_Einwirk2003_Block(s.f), 1);
    ASSERT_EQ(regular(0), b);
    ASSERT_EQ(regular(1), a);
    ASSERT_EQ(Get_Lastfall_Anzahl(b), 1);
    EXPECT_EQ(Get_Lastfall(b, 0), k);
    EXPECT_EQ(k->action, b);
    ASSERT_EQ(Get_Lastfall_Anzahl(a), 2);
    EXPECT_EQ(Get_Lastfall(a, 0)->header.key, 9);
    EXPECT_EQ(Get_Lastfall(a, 1)->header.key, 8);
    EXPECT_EQ(Get_Lastfall(a, 0)->action, a);
    EXPECT_EQ((b->options & 0xF) + ((b->options >> 24) & 1), 2 + 1);
}
