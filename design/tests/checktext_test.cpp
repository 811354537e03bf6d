// Tests of the native text of the check model: the flags line of
// extremizations and collectives, option sets and sub-extremizations, lines
// of unknown objects and of a bad kind, the older forms (checks without the
// group list, groups without header), single-precision reals, group types
// through the write table and the active table, and appending into a group.
#include <gtest/gtest.h>

#include <string>

#include "design/checktext.h"
#include "design/lkgenerated.h"
#include "design/loadnchw.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

// Load case 7 exists so that one test can delete it. The other entries looked up by number are
// action 2 and load cases 1 and 2.
const std::string kActions = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n"
                             "LOADCASES\n 3\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n 7 0 2 0 'w'\n";

class CheckText : public ::testing::Test {
protected:
    // The count of live blocks is taken after both resets and before the actions are read. State
    // left by an earlier test therefore stays out of the baseline, while the actions themselves
    // must be freed again for the count to match.
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        live = MemFail_Live();
        FILE* f = text_stream(kActions);
        ASSERT_EQ(1, Read_Einwirkungen(f, &actions));
        std::fclose(f);
    }
    // Lines of a check group point to load cases and actions, so the groups go before the actions.
    // Tests that use only local objects leave both group pointers null, and these are passed on as
    // they are. The count is compared last, after the model state is reset.
    void TearDown() override
    {
        Free_Nachweisgruppe(group);
        Free_Nachweisgruppe(back);
        Free_Einwirkungsgruppe(actions);
        Reset_Checkmodel_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    // The callback must return 1. The text is fetched before the stream is closed, because closing
    // a tmpfile deletes it. A failed write is recorded but the text is still returned, so the
    // comparison in the test shows what was written.
    template <typename Fn>
    std::string written(Fn fn)
    {
        FILE* f = std::tmpfile();
        EXPECT_EQ(1, fn(f));
        std::string s = stream_text(f);
        std::fclose(f);
        return s;
    }
    // The caller owns the result, which is null when the text can't be read. Object numbers are
    // resolved against the current actions, so deleting a load case before the call changes what
    // is found.
    Nachweisgruppe* read(const std::string& text)
    {
        FILE* f = text_stream(text);
        Nachweisgruppe* g = Read_Nachweisgruppe(f, actions);
        std::fclose(f);
        return g;
    }
    Lastfall* lc(int n) { return Find_Lastfall_Nummer(actions, n); }

    long live = 0;
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* group = nullptr;
    Nachweisgruppe* back = nullptr;
};

TEST_F(CheckText, ExtremizationWithoutOptionsOrSubsHasNoFlagsLine)
{
    // 0x80002 is 0x80000 + 2. With no options set and no subs there is no flags line to announce,
    // so the text carries 0x2.
    Extremierung* e = New_Extremierung(0x80002, 3, 1, "E");  // the bit is cleared on writing
    Add_Extremierung_Zeile(e, 2, lc(2), 1.0, 1.5, 0.7, 1.0);
    // The literal is split after \xAE because E is a hex digit and would otherwise be taken into
    // the escape. Names starting with N, G or L need no split.
    EXPECT_EQ("0x2 3 \xAE" "E\xAF 1 0\n"
              "1\n"
              "2 2\n"
              "1.000000 1.500000 0.700000 1.000000\n",
              written([&](FILE* f) { return Write_Extremierung(f, e); }));
    EXPECT_EQ(0x80002, e->header.type);  // the object keeps its type word
    Free_Extremierung(e);
}

TEST_F(CheckText, OptionsAndTwoSubsGiveFlags3AndReadBack)
{
    Extremierung* e = New_Extremierung(2, 3, 1, "E");
    e->options.ints[2] = 5;
    e->options.doubles[0] = 0.25;
    Add_Extremierung_Zeile(e, 2, lc(1), 1.0, 1.35, 1.0, 1.0);
    for (int k = 1; k <= 2; ++k) {
        Extremierung* sub = New_Extremierung(2, k, 1000000 + k, "U");
        // Kind 1 goes with an action as the object, kind 2 with a load case.
        Add_Extremierung_Zeile(sub, 1, Find_Einwirkung_Nummer(actions, 2), 0.0, 1.5, 0.7, 1.0);
        // The sub now belongs to e. Freeing e at the end releases both subs, and the block count
        // in TearDown would show it if they were left over.
        Add_Unterextremierung(e, sub);
    }
    const std::string text = written([&](FILE* f) { return Write_Extremierung(f, e); });
    // Flags 3 is 1 for options plus 2 for sub-extremizations. Type 2 gains 0x80000 to announce
    // that line.
    EXPECT_EQ(0u, text.find("0x80002 3 \xAE" "E\xAF 1 0\n3\n10 10 0\n")) << text;
    FILE* f = text_stream(text);
    Extremierung* r = Read_Extremierung(f, actions);
    std::fclose(f);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0x80002, r->header.type);  // the reader leaves the bit set
    EXPECT_EQ(5, r->options.ints[2]);
    EXPECT_EQ(0.25, r->options.doubles[0]);
    ASSERT_EQ(2, Get_Unterextremierung_Anzahl(r));
    Extremierung* sub = Get_Unterextremierung(r, 1);
    EXPECT_EQ(r, sub->parent);
    EXPECT_EQ(1000002, sub->header.key);
    EXPECT_EQ(Find_Einwirkung_Nummer(actions, 2), Get_Extremierung_Zeile(sub, 0)->object);
    // Reals are read as single-precision values.
    EXPECT_EQ(double(1.35f), Get_Extremierung_Zeile(r, 0)->factor2);
    EXPECT_EQ(double(0.7f), Get_Extremierung_Zeile(sub, 0)->accompanying);
    Free_Extremierung(r);
    Free_Extremierung(e);
}

TEST_F(CheckText, WholeGroupRoundTripAndUnknownObjects)
{
    group = New_Nachweisgruppe();
    Nachweis* n = Create_Nachweis(group, 3, 12, 1, "Biegung", 31, nullptr);
    Extremierung* e = Create_Extremierung(n, 0x100002, 1, 1, "E");
    Add_Extremierung_Zeile(e, 2, lc(2), 1.0, 1.5, 0.7, 1.0);
    Lastkollektiv* lk = Create_Lastkollektiv(n, 2, 4, 1000001, "LK");
    // One option that is not zero is enough to bring in the flags line: type 2 is written as
    // 0x80002, followed by flags 1.
    lk->options.ints[0] = 1;
    Add_Lastkollektiv_Zeile(lk, 2, lc(1), 1.35, 1.0);
    Add_Lastkollektiv_Zeile(lk, 2, lc(7), 1.5, 1.0);
    Add_Lastkollektiv_Zeile(lk, 2, lc(2), 1.5, 0.7);
    const std::string text = written([&](FILE* f) { return Write_Nachweisgruppe(f, group); });
    EXPECT_EQ(0u, text.find("1 0\n0x0 0 \xAE\xAF 0 0\n0x10000003 12 \xAE" "Biegung\xAF 1 0\n31\n1\n")) << text;
    EXPECT_NE(std::string::npos, text.find("0x80002 4 \xAELK\xAF 1000001 0\n1\n")) << text;

    // Load case 7 deleted: its line is dropped, the collective keeps the others.
    ASSERT_EQ(1, Delete_Lastfall(actions, lc(7)));
    back = read(text);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(1, Get_Nachweis_Anzahl(back));
    Nachweis* r = Get_Nachweis(back, 0);
    EXPECT_EQ(0x10000003, r->header.type);
    EXPECT_EQ(31, r->type_number);
    Lastkollektiv* rlk = Get_Lastkollektiv(r, 0);
    EXPECT_EQ(r, rlk->check);
    EXPECT_EQ(r, Get_Extremierung(r, 0)->check);
    EXPECT_EQ(1, rlk->options.ints[0]);
    ASSERT_EQ(2, Get_Lastkollektiv_Zeilen_Anzahl(rlk));
    EXPECT_EQ(lc(2), Get_Lastkollektiv_Zeile(rlk, 1)->object);
    EXPECT_EQ(double(0.7f), Get_Lastkollektiv_Zeile(rlk, 1)->factor2);
    // Type bits other than 0x80000 pass through unchanged, and without options or subs that one is
    // not added.
    EXPECT_EQ(0x100002, Get_Extremierung(r, 0)->header.type);

    // A line of kind 3 makes the whole group unreadable.
    std::string bad = text;
    const std::string line = "2 1\n1.350000 1.000000\n";
    // The search must succeed first, since replace throws when given npos. Only the kind digit
    // changes, so the rest of the text stays well formed and the kind alone causes the failure.
    ASSERT_NE(std::string::npos, bad.find(line));
    bad.replace(bad.find(line), line.size(), "3 1\n1.350000 1.000000\n");
    EXPECT_EQ(nullptr, read(bad));
}

TEST_F(CheckText, OlderFormsWithoutGroupListOrGroupHeader)
{
    // A check group line with only the count: no header; a check header
    // without 0x10000000: no group list, the bit is set afterwards.
    back = read("1\n0x1 5 \xAEN\xAF 1 0\n4\n0\n0\n");
    ASSERT_NE(nullptr, back);
    Nachweis* n = Get_Nachweis(back, 0);
    ASSERT_NE(nullptr, n);
    EXPECT_EQ(0x10000001, n->header.type);
    EXPECT_EQ(4, n->type_number);
    const std::string again = written([&](FILE* f) { return Write_Nachweis(f, n); });
    // Writing gives the current form: 0x1 plus 0x10000000 is 0x10000001, and a third zero stands
    // for the empty group list.
    EXPECT_EQ("0x10000001 5 \xAEN\xAF 1 0\n4\n0\n0\n0\n", again);
}

TEST_F(CheckText, GroupsThroughTheTablesAndAppending)
{
    const NachweistypTabelle t = {nullptr, nullptr, Get_LastkollektivGruppe_Typ};
    group = New_Nachweisgruppe();
    Nachweis* n = Create_Nachweis(group, 4, 1, 1, "N", 0, nullptr);
    // The table must be active while the group is created, so that the group gets the data that
    // collectives are added to. It is a local object, so it is deactivated again right after.
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    Lastkollektivgruppe* g = Create_Lastkollektivgruppe(n, 0, 2, 5, "G", 0, nullptr);
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    Lastkollektiv* lk = New_Lastkollektiv(2, 9, 5, "L");
    Add_Lastkollektiv_Zeile(lk, 2, lc(2), 1.0, 1.5);
    // The group takes over the collective, which is why the test doesn't free it.
    ASSERT_EQ(1, Add_LastkollektivGruppe_Lk(g, lk));
    const std::string text = written([&](FILE* f) { return Write_Nachweisgruppe(f, group); });
    // The group data writes factor2 first: the line added with 1.0 and 1.5 appears as 1.500000
    // 1.000000.
    EXPECT_NE(std::string::npos, text.find("0x0 2 \xAEG\xAF 5 0\n0\n1 /\n9 0 1 'L' /\n2 1.500000 1.000000 /\n")) << text;
    // The empty write table writes no group data.
    const std::string plain = written([&](FILE* f) { return Write_Nachweisgruppe_Typ(f, group, Get_Nachweistyp_Tabelle_Leer()); });
    EXPECT_NE(std::string::npos, plain.find("0x0 2 \xAEG\xAF 5 0\n0\n")) << plain;
    EXPECT_EQ(std::string::npos, plain.find("1 /"));
    // A table passed to the writing call applies to that call only; afterwards no write table is
    // set.
    EXPECT_EQ(nullptr, Get_Nachweistyp_Tabelle_Schreiben());
    // Read with the table: the group's collectives come back.
    FILE* f = text_stream(text);
    back = Read_Nachweisgruppe_Typ(f, actions, &t);
    std::fclose(f);
    ASSERT_NE(nullptr, back);
    // Reading with a table likewise leaves the default entry active again.
    EXPECT_EQ(LastkollektivGruppe_Typ_Default, Get_Nachweistyp_Tabelle_Aktiv().lastkollektivgruppe);
    Lastkollektivgruppe* rg = Get_Lastkollektivgruppe(Get_Nachweis(back, 0), 0);
    ASSERT_NE(nullptr, rg);
    EXPECT_EQ(0x40000, rg->container->header.type);
    EXPECT_EQ(2, rg->container->header.id);
    ASSERT_EQ(1, Get_LastkollektivGruppe_Lk_Anzahl(rg));
    EXPECT_EQ(1.5, Get_Lastkollektiv_Zeile(Get_LastkollektivGruppe_Lk(rg, 0), 0)->factor2);
    // Without the table the group stays without data.
    Nachweisgruppe* plain_back = read(plain);
    ASSERT_NE(nullptr, plain_back);
    EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(Get_Lastkollektivgruppe(Get_Nachweis(plain_back, 0), 0)));
    // Appending into an existing group.
    f = text_stream(plain);
    // On success the call returns the group it was given. The text holds one check, so the count
    // goes from 1 to 2.
    ASSERT_EQ(plain_back, Read_Nachweisgruppe_Into(f, actions, plain_back));
    std::fclose(f);
    EXPECT_EQ(2, Get_Nachweis_Anzahl(plain_back));
    Free_Nachweisgruppe(plain_back);
}

TEST_F(CheckText, FailedAllocationsLeaveNothingBehind)
{
    group = New_Nachweisgruppe();
    Nachweis* n = Create_Nachweis(group, 3, 12, 1, "Biegung", 31, nullptr);
    Extremierung* e = Create_Extremierung(n, 2, 1, 1, "E");
    // The option, the sub-extremization, the collective and the group each add a nested part, so
    // the text leads the reader through all of these branches.
    e->options.ints[0] = 1;
    Add_Extremierung_Zeile(e, 2, lc(2), 1.0, 1.5, 0.7, 1.0);
    Extremierung* sub = New_Extremierung(2, 1, 2, "U");
    Add_Extremierung_Zeile(sub, 2, lc(1), 1.0, 1.5, 0.7, 1.0);
    Add_Unterextremierung(e, sub);
    Lastkollektiv* lk = Create_Lastkollektiv(n, 2, 4, 1000001, "LK");
    Add_Lastkollektiv_Zeile(lk, 2, lc(1), 1.35, 1.0);
    Create_Lastkollektivgruppe(n, 0, 2, 3, "G", 5, nullptr);
    // The text is made before the sweep, so only reading runs inside it. The second argument tells
    // the sweep how to release a group that was read.
    const std::string text = written([&](FILE* f) { return Write_Nachweisgruppe(f, group); });
    MemFail_Sweep([&] { return read(text); }, Free_Nachweisgruppe);
}

}  // namespace
