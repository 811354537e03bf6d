// Tests of the native text of the action model: the exact lines of load
// cases and groups, parameter modes, round trips of an action group read from
// the input (groups, parents, load-case groups) and of an action of flags 0,
// descriptor output through the writer's table and the construction table,
// and reading failures.
#include <gtest/gtest.h>

#include <string>

#include "design/actiontext.h"
#include "design/loadnchw.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

class ActionText : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        live = MemFail_Live();
    }
    void TearDown() override
    {
        Free_Einwirkungsgruppe(group);
        Free_Einwirkungsgruppe(back);
        Reset_Loadcase_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    std::string write(const Einwirkungsgruppe* g, const EinwirkungTypTabelle* table = nullptr, int expect = 1)
    {
        FILE* f = std::tmpfile();
        EXPECT_EQ(expect, Write_Einwirkungsgruppe(f, g, table));
        std::string s = stream_text(f);
        std::fclose(f);
        return s;
    }
    Einwirkungsgruppe* read(const std::string& text, const EinwirkungTypTabelle* table = nullptr)
    {
        FILE* f = text_stream(text);
        Einwirkungsgruppe* g = Read_Einwirkungsgruppe(f, table);
        std::fclose(f);
        return g;
    }

    long live = 0;
    Einwirkungsgruppe* group = nullptr;
    Einwirkungsgruppe* back = nullptr;
};

TEST_F(ActionText, EmptyGroupIsTheLineZero)
{
    group = New_Einwirkungsgruppe();
    EXPECT_EQ("0\n", write(group));
    back = read("0\n");
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(0, Get_Einwirkung_Anzahl(back));
    EXPECT_EQ(0, Write_Einwirkungsgruppe(nullptr, group, nullptr));
}

TEST_F(ActionText, LinesOfALoadCase)
{
    group = New_Einwirkungsgruppe();
    Einwirkung* a = Create_Einwirkung(group->actions, 1, 2, 1, 5, 1, "Wind", 0, nullptr);
    Lastfall* l0 = Create_Lastfall(a, 1, 11, 1, "ohne", 0, nullptr, nullptr);
    Lastfall* l1 = Create_Lastfall(a, 1, 12, 2, "Modus 1", 0, nullptr, nullptr);
    Set_Lastfall_Parameter(l1, 1, nullptr);
    (void)l0;
    EXPECT_EQ("1\n"
              "0x1 5 \xAEWind\xAF 1 0\n"
              "0 2 1 1 0\n"
              "0\n"
              "2\n"
              "0x1 11 \xAEohne\xAF 1 0\n"
              "-1\n"
              "0\n"
              "0\n"
              "0x1 12 \xAEModus 1\xAF 2 0\n"
              "-1\n"
              "0 1\n"
              "0\n",
              write(group));
    // Mode 2 needs a parameter set.
    Lastfall* l2 = Create_Lastfall(a, 1, 13, 3, "Modus 2", 0, nullptr, nullptr);
    l2->param_mode = 2;
    write(group, nullptr, 0);
    ParamSet p;
    ParamSet_Init(&p);
    ParamSet_Resize(&p, 2, 1, 0);
    p.ints[1] = 7;
    p.doubles[0] = 2.5;
    ASSERT_EQ(1, Set_Lastfall_Parameter(l2, 2, &p));
    ParamSet_Free(&p);
    back = read(write(group));
    ASSERT_NE(nullptr, back);
    Lastfall* r2 = Find_Lastfall_Nummer(back, 13);
    ASSERT_NE(nullptr, r2);
    EXPECT_EQ(2, r2->param_mode);
    ASSERT_NE(nullptr, r2->params);
    EXPECT_EQ(7, r2->params->ints[1]);
    EXPECT_EQ(2.5, r2->params->doubles[0]);
    EXPECT_EQ(1, Find_Lastfall_Nummer(back, 12)->param_mode);
}

TEST_F(ActionText, ActionsOfTheInputRoundTripWithGroupsAndParents)
{
    FILE* f = text_stream("EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Verkehr' 1 4 2 3 0\n"
                          "LOADBOXES\n 3\n 1 5 2 0 'Alternativ'\n 0 0 2 1 'Innen'\n 2 0 2 0 'Sonst'\n"
                          "LOADCASES\n 3\n 1 0 1 0 'g' 0\n 2 0 2 0 'q1' 2\n 3 0 2 0 'q2' 1\n");
    ASSERT_EQ(1, Read_Einwirkungen(f, &group));
    std::fclose(f);
    Einwirkung* q = Find_Einwirkung_Nummer(group, 2);
    ASSERT_EQ(0, q->flags);  // the input's action extension cleared bit 0
    const std::string text = write(group);
    back = read(text);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(text, write(back));
    Einwirkung* rq = Find_Einwirkung_Nummer(back, 2);
    ASSERT_NE(nullptr, rq);
    EXPECT_EQ(4, rq->kind);
    EXPECT_EQ(2, rq->code);
    EXPECT_EQ(3, rq->options);
    EXPECT_EQ(1, rq->flags);  // written with bit 0
    ASSERT_EQ(3, Get_Lastfallgruppe_Anzahl(rq));
    Lastfallgruppe* inner = Find_Lastfallgruppe_Index(rq, 2);
    EXPECT_STREQ("Innen", inner->header.name);
    EXPECT_EQ(Find_Lastfallgruppe_Index(rq, 1), inner->parent);
    EXPECT_EQ(30, Find_Lastfallgruppe_Index(rq, 1)->header.type);
    EXPECT_EQ(5, Find_Lastfallgruppe_Index(rq, 1)->attribute);
    EXPECT_EQ(inner, Find_Lastfall_Nummer(back, 2)->group);
    EXPECT_EQ(Find_Lastfallgruppe_Index(rq, 1), Find_Lastfall_Nummer(back, 3)->group);
    EXPECT_EQ(nullptr, Find_Lastfall_Nummer(back, 1)->group);
    EXPECT_EQ(rq, Find_Lastfall_Nummer(back, 3)->action);
    EXPECT_EQ(3, Find_Lastfall_Nummer(back, 3)->header.key);
}

// A descriptor of the tests that writes and reads one number.
void* num_read(FILE* f, void*)
{
    int v = 0;
    if (std::fscanf(f, " %d", &v) != 1) return nullptr;
    return new int(v);
}
int num_write(FILE* f, void* data, const EinwirkungTyp*) { return std::fprintf(f, "%d\n", *static_cast<int*>(data)) > 0; }
int num_write_fails(FILE*, void*, const EinwirkungTyp*) { return 0; }
void num_free(void* data, const EinwirkungTyp*) { delete static_cast<int*>(data); }
const EinwirkungTyp kNum = {8, nullptr, num_free, num_read, num_write, nullptr, nullptr};
const EinwirkungTyp kNumFails = {9, nullptr, num_free, num_read, num_write_fails, nullptr, nullptr};

TEST_F(ActionText, DescriptorsThroughTheWritersAndTheConstructionTable)
{
    const EinwirkungTypTabelle t = {[](int32_t id) { return id == 8 ? &kNum : nullptr; }, nullptr, nullptr, nullptr};
    Set_Einwirkung_Typ_Tabelle_Aktiv(&t);
    group = New_Einwirkungsgruppe();
    Einwirkung* a = Create_Einwirkung(group->actions, 0, 1, 1, 1, 1, "G", 8, new int(42));
    ASSERT_EQ(&kNum, a->type);
    Set_Einwirkung_Typ_Tabelle_Aktiv(nullptr);
    const std::string text = write(group);
    EXPECT_NE(std::string::npos, text.find("8 1 1 1 0\n42\n0\n0\n")) << text;
    // Read under the default table: the id names no descriptor, so the
    // descriptor's output stays in the stream and the reading fails.
    EXPECT_EQ(nullptr, read(text));
    back = read(text, &t);
    ASSERT_NE(nullptr, back);
    Einwirkung* r = Get_Einwirkung(back, 0);
    ASSERT_EQ(&kNum, r->type);
    EXPECT_EQ(42, *static_cast<int*>(r->type_data));
    // The writer's table maps the descriptor: an empty lookup writes id 0 ...
    const EinwirkungTypTabelle none = {nullptr, nullptr, nullptr, nullptr};
    EXPECT_NE(std::string::npos, write(group, &none).find("0 1 1 1 0\n0\n0\n"));
    // ... and a failing write entry fails the writing.
    const EinwirkungTypTabelle failing = {[](int32_t) { return &kNumFails; }, nullptr, nullptr, nullptr};
    write(group, &failing, 0);
}

TEST_F(ActionText, ReadingFailuresLeaveNothing)
{
    // No line after the descriptor id: the defaults, then the missing count fails.
    EXPECT_EQ(nullptr, read("1\n0x1 1 \xAE" "A\xAF 1 0\n0"));
    // A load case naming a group that is not there.
    EXPECT_EQ(nullptr, read("1\n0x0 1 \xAE" "A\xAF 1 0\n0 1 1 1 0\n0\n1\n0x1 1 \xAEL\xAF 1 0\n4\n0\n0\n"));
    // A parent that is not there.
    EXPECT_EQ(nullptr, read("1\n0x0 1 \xAE" "A\xAF 1 0\n0 1 1 1 0\n1\n0x1 1 \xAEG\xAF 1 0\n3\n0 0\n0\n"));
    // A parameter mode of 3.
    EXPECT_EQ(nullptr, read("1\n0x0 1 \xAE" "A\xAF 1 0\n0 1 1 1 0\n0\n1\n0x1 1 \xAEL\xAF 1 0\n-1\n0 3\n0\n"));
    back = read("1\n0x0 1 \xAE" "A\xAF 1 0\n0 1 1 1 0\n0\n1\n0x1 1 \xAEL\xAF 1 0\n-1\n0 1\n0\n");
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(1, Get_Lastfall_Anzahl_Gesamt(back));
}

TEST_F(ActionText, FailedAllocationsLeaveNothingBehind)
{
    FILE* f = text_stream("EINWIRK\n 1\n 2 1 0 0 'Q'\nLOADBOXES\n 2\n 1 5 2 0 'A'\n 0 0 2 1 'B'\n"
                          "LOADCASES\n 2\n 1 0 2 0 'q1' 2\n 2 0 2 0 'q2' 0\n");
    ASSERT_EQ(1, Read_Einwirkungen(f, &group));
    std::fclose(f);
    const std::string text = write(group);
    MemFail_Sweep([&] { return read(text); }, Free_Einwirkungsgruppe);
}

}  // namespace
