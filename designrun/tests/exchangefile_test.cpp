// The exchange file: the writers byte for byte, a file written with them
// read back into a file state, the look-ups of objects and load
// combinations, the order of the records, damaged files, and the queries of
// a record and of a point object (values, names, labels, placement).
#include "analysis/tests/frame_testutil.h"
#include "base/memhelp.h"
#include "base/textblock.h"
#include "design/checkmodel.h"
#include "design/lkgenerated.h"
#include "design/loadcase.h"
#include "designrun/exchangefile.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "streamtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

// ---- A small model ----------------------------------------------------------------
// Action 1 "Eigengewicht" with load case 1; action 2 "Schiefstellung" with
// imperfection 50001. Check 1 "Biegung": extremizations 1 "Wind" and 2
// "Schnee" (with sub-extremization 1 "Teil"), collective 1 "Volle Füllung",
// group 3 "Gruppe" of generated collective 9 "Gen". Check 2 "Zweiter":
// extremizations 2 and 5.
struct Model {
    // The two groups are the roots of the model and the only members the destructor releases. The
    // other pointers refer to items hung into these two trees, so a test must not delete them on
    // its own.
    Einwirkungsgruppe *actions = nullptr;
    Nachweisgruppe *checks = nullptr;
    Einwirkung *a1 = nullptr, *a2 = nullptr;
    Lastfall *lc1 = nullptr, *imp = nullptr;
    Nachweis *c1 = nullptr, *c2 = nullptr;
    Extremierung *e1 = nullptr, *e2 = nullptr, *sub = nullptr, *e2b = nullptr, *e5 = nullptr;
    Lastkollektiv *lk1 = nullptr, *gen = nullptr;
    Lastkollektivgruppe *group = nullptr;

    Model()
    {
        actions = New_Einwirkungsgruppe();
        a1 = Create_Einwirkung(actions->actions, 0, 1, 0, 1, 1, "Eigengewicht", 0, nullptr);
        lc1 = Create_Lastfall(a1, 0, 1, 1, "Eigenlast", 0, nullptr, nullptr);
        a2 = Create_Einwirkung(actions->actions, 1, 2, 0, 2, 2, "Schiefstellung", 0, nullptr);
        imp = Create_Lastfall(a2, 0, 50001, 2, "Imperfektion 1", 0, nullptr, nullptr);
        checks = New_Nachweisgruppe();
        c1 = Create_Nachweis(checks, 0, 1, 1, "Biegung", 0, nullptr);
        e1 = Create_Extremierung(c1, 0, 1, 1, "Wind");
        e2 = Create_Extremierung(c1, 0, 2, 2, "Schnee");
        // This item is made loose and then hung below extremization 2. It shares the id 1 with
        // extremization 1, so only the kind in a record tells them apart: kind 4 with id 1 means
        // "Wind", kind 10 with id 1 means "Teil".
        sub = New_Extremierung(0, 1, 3, "Teil");
        Add_Unterextremierung(e2, sub);
        // In the DOS code page the byte 0x81 is the letter ü. The expected names after reading
        // hold the same byte, so the text must pass through writer and reader unconverted.
        lk1 = Create_Lastkollektiv(c1, 0, 1, 1, "Volle F\x81llung");
        group = Create_Lastkollektivgruppe(c1, 0, 3, 3, "Gruppe", 0, nullptr);
        // A plain group becomes a generated one by setting its type and type data by hand; then
        // collective 9 is hung into it. After that kind 6 with id 9 finds the collective and kind
        // 7 with id 3 finds the group.
        group->type = Get_LastkollektivGruppe_Generiert_Typ();
        group->type_data = New_LastkollektivGruppe_Data(group);
        gen = New_Lastkollektiv(0, 9, 9, "Gen");
        Add_LastkollektivGruppe_Lk(group, gen);
        c2 = Create_Nachweis(checks, 0, 2, 2, "Zweiter", 0, nullptr);
        // Id 2 now exists in both checks, and the look-up of kind 4 with id 2 is expected to
        // answer the one in check 1. Id 5 below exists only here, so finding it needs a search
        // that goes on past check 1.
        e2b = Create_Extremierung(c2, 0, 2, 4, "Andere");
        e5 = Create_Extremierung(c2, 0, 5, 5, "F\x81nf");
    }
    ~Model()
    {
        Free_Nachweisgruppe(checks);
        Free_Einwirkungsgruppe(actions);
    }
};

// Makes a record from its key line. The keys are, in order: key of the point object, its type, id
// of the load combination, its kind, two further numbers, and the value table. The list may hold
// at most KXP_KEYS numbers. The object pointer is not set here, and the record belongs to the
// caller until it is appended to a file state.
KBZExportParam *record(std::initializer_list<int32_t> keys, void *first, void *second)
{
    KBZExportParam *p = ExpParam_New();
    int k = 0;
    for (int32_t v : keys)
        p->keys[k++] = v;
    p->first = first;
    p->second = second;
    return p;
}

// ---- Writers ----------------------------------------------------------------------

TEST(ExchangeWriters, TagsBlockEndsAndRecords)
{
    // A number outside 1 to 4 is no failure for the writer: it still answers 1 and writes a tag of
    // question marks.
    const std::vector<std::pair<int32_t, std::string>> tags = {
        {1, "\n#KXP_HEADER\n"}, {2, "\n#KXP_EINWNCHW\n"}, {3, "\n#KXP_OBJECTS\n"},
        {4, "\n#KXP_PARAM\n"},  {5, "\n#KXP_??????\n"},   {0, "\n#KXP_??????\n"}};
    for (const auto &t : tags) {
        FILE *f = std::tmpfile();
        EXPECT_EQ(ExpFile_WriteTag(f, t.first), 1);
        EXPECT_EQ(all_of(f), t.second) << t.first;
        std::fclose(f);
    }
    FILE *f = std::tmpfile();
    EXPECT_EQ(ExpFile_WriteBlockEnd(f, 2), 1);
    // The literal is split behind the 0xAE because the next letter, E, is a hex digit and would
    // otherwise be read as part of the escape. The same holds below before "Filer" and "1.0",
    // while "TANK" needs no split. The last line gives the counts of integers, doubles and
    // strings, here none.
    EXPECT_EQ(all_of(f), "\n0x1 2 \xAE" "End_Of_KBZExportBlock\xAF -1 0\n0\n0 0 0\n");
    EXPECT_EQ(ExpFile_WriteBlockEnd(f, 3), 1);   // the same object with the next number
    // The stream was read in between, yet the second write continues behind the first text, so the
    // expected string holds both block ends.
    EXPECT_EQ(all_of(f), "\n0x1 2 \xAE" "End_Of_KBZExportBlock\xAF -1 0\n0\n0 0 0\n"
                         "\n0x1 3 \xAE" "End_Of_KBZExportBlock\xAF -1 0\n0\n0 0 0\n");
    std::fclose(f);

    ParamSet s;
    ParamSet_Init(&s);
    // The sizes are given as integers, doubles, strings and reappear in this order as the line "1
    // 2 1" in front of the values.
    ASSERT_EQ(ParamSet_Resize(&s, 1, 2, 1), 1);
    s.ints[0] = 7;
    s.doubles[0] = 2.5;
    s.doubles[1] = -1e-3;
    s.strings[0] = Mem_Strdup(__FILE__, __LINE__, "test", "max m");
    const int32_t keys[KXP_KEYS] = {12, 3, 4, 5, -1, -1, 0};
    f = std::tmpfile();
    EXPECT_EQ(ExpFile_WriteParam(f, keys, &s), 1);
    // Doubles are written with six decimals in exponent form, so about seven digits survive a
    // file. The tests that compare values exactly after reading therefore use numbers such as
    // 0.25, 1.5 or 101.
    EXPECT_EQ(all_of(f), "\n<KXP\n12|3|4|5|-1|-1|0\n1 2 1\n 7\n 2.500000e+00 -1.000000e-03\n\xAEmax m\xAF\n");
    std::fclose(f);
    ParamSet_Free(&s);

    // No stream, or a stream that cannot be written: 0.
    EXPECT_EQ(ExpFile_WriteTag(nullptr, 1), 0);
    EXPECT_EQ(ExpFile_WriteBlockEnd(nullptr, 1), 0);
    // A stream opened only for reading makes the write itself fail, so this reaches the failure
    // answer behind the check for a missing stream.
    FILE *ro = std::fopen("/dev/null", "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ExpFile_WriteTag(ro, 1), 0);
    EXPECT_EQ(ExpFile_WriteParam(ro, keys, &s), 0);
    std::fclose(ro);
    // Drops what the exchange file code keeps between calls, so that the next test does not start
    // with it.
    Reset_KBZExport_State();
}

TEST(ExchangeWriters, HeaderOfTheCurrentJob)
{
    // The current job is state of the whole process: it is emptied before filling, so that no text
    // of another test shows up in the header, and again at the end.
    plat_curob_reset();
    plat_curob_set_application_number(103);
    plat_curob_set_object_id(7);
    plat_curob_set_text(PLAT_CUROB_FILERNAME, "Filer");
    plat_curob_set_text(PLAT_CUROB_BASICNAME, "TANK");
    plat_curob_set_text(PLAT_CUROB_SUFFIXNAME, "NX");
    plat_curob_set_text(PLAT_CUROB_PROGRAMNAME, "NOXA");
    plat_curob_set_text(PLAT_CUROB_PROGRAMSTRING, nullptr);   // missing: written empty
    plat_curob_set_text(PLAT_CUROB_VERSIONSTRING, "1.0");
    FILE *f = std::tmpfile();
    EXPECT_EQ(ExpFile_WriteHeader(f, nullptr), 1);
    // The three integers end with the application number 103 and the object id 7. The six strings
    // follow in the order in which the texts were set above, and the missing one keeps its place
    // as an empty pair of marks, so the version stays the sixth.
    EXPECT_EQ(all_of(f), "\n0x2 1 \xAEKBZExportObject_Header\xAF 0 0\n0\n3 0 6\n 1 103 7\n"
                         "\xAE" "Filer\xAF\n\xAETANK\xAF\n\xAENX\xAF\n\xAENOXA\xAF\n\xAE\xAF\n\xAE" "1.0\xAF\n");
    std::fclose(f);
    plat_curob_reset();
}

TEST(ExchangeWriters, ObjectCommentSetsTheKindBitAndReadsBack)
{
    KBZExportObject *o = ExpObj_New(3, 5, 6, "P", ExpObj_Kind_Eins(), nullptr);
    ASSERT_NE(o, nullptr);
    // The cast holds because the object was made with the kind Eins, whose data is of this type;
    // the read object is cast the same way only after its kind has been compared.
    auto *data = static_cast<KBZExportKindData *>(o->kind_data);
    data->flags = 1;
    // Of the five integers and eight doubles only the last ones get a value, index 4 and index 7.
    // If the reader lost or shifted a single number, these two would no longer match.
    ASSERT_EQ(ParamSet_Resize(&data->params, 5, 8, 1), 1);
    data->params.ints[4] = 44;
    data->params.doubles[7] = 0.25;
    ASSERT_EQ(ParamSet_Resize(&o->params, 1, 1, 0), 1);
    o->params.ints[0] = 9;
    o->params.doubles[0] = 1.5;
    // The comment contains a line break on purpose: the reader has to take both lines as one text
    // and still find the values that follow.
    o->comment = Mem_Strdup(__FILE__, __LINE__, "test", "Zeile 1\nZeile 2");
    FILE *f = std::tmpfile();
    ASSERT_EQ(ExpObj_Write(f, o), 1);
    const std::string text = all_of(f);
    EXPECT_NE(text.find("\n268435457\n"), std::string::npos) << text;   // 0x10000000 + kind 1
    // ExpObj_Read starts where the stream stands, so it has to go back to the start before the
    // object just written can be read.
    std::rewind(f);
    KBZExportObject *back = ExpObj_Read(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->header.type, 3);
    EXPECT_EQ(back->header.id, 5);
    EXPECT_EQ(back->header.key, 6);
    EXPECT_STREQ(back->header.name, "P");
    ASSERT_NE(back->comment, nullptr);
    EXPECT_STREQ(back->comment, "Zeile 1\nZeile 2");
    EXPECT_EQ(back->params.ints[0], 9);
    EXPECT_EQ(back->params.doubles[0], 1.5);
    // The kind is compared by address: the reader must answer the same shared kind entry that the
    // object was made with, not a copy.
    ASSERT_EQ(back->kind, ExpObj_Kind_Eins());
    auto *d = static_cast<KBZExportKindData *>(back->kind_data);
    EXPECT_EQ(d->flags, 1);
    ASSERT_EQ(d->params.nInt, 5);
    EXPECT_EQ(d->params.ints[4], 44);
    EXPECT_EQ(d->params.doubles[7], 0.25);
    EXPECT_EQ(ExpObj_Read(f), nullptr);   // end of the stream
    std::fclose(f);
    ExpObj_Delete(back);
    ExpObj_Delete(o);
}

// ---- Reading ------------------------------------------------------------------------

class ExchangeRead : public frametest::ScratchDir {
protected:
    // The model supplies the items that good_file writes. One look-up test also lends its trees to
    // the state, which it must take back before the state is freed.
    Model m;
    KBZExportFile st;
    void SetUp() override
    {
        // The scratch directory has to be entered first, since the tests write and read their
        // files by bare names.
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        // The state has to be initialized before the first read and before the release in
        // TearDown, which also runs for tests that read nothing.
        KBZExportFile_Init(&st);
    }
    void TearDown() override
    {
        // Objects and records that a test has appended and not removed are released here together
        // with the state.
        KBZExportFile_Free(&st);
        Reset_KBZExport_State();
        ScratchDir::TearDown();
    }

    // One record: keys, 13 values k0 + 1 .. k0 + 13, the record name.
    static void param(FILE *f, std::initializer_list<int32_t> keys, double k0, const char *name)
    {
        // Object and items stay null because the file carries only the keys; the reader finds the
        // pointers again from them. The record is needed just for the writing and is deleted right
        // after it.
        KBZExportParam *p = record(keys, nullptr, nullptr);
        ParamSet_Resize(&p->params, 1, 13, 2);
        p->params.ints[0] = 3;
        // With k0 = 100 the values are 101 to 113. As k0 differs from record to record, the first
        // value alone tells later which record is meant.
        for (int k = 0; k < 13; ++k)
            p->params.doubles[k] = k0 + k + 1;
        // The name sits in the second of the two strings; this is the one shown for a record of
        // value table 2.
        p->params.strings[1] = Mem_Strdup(__FILE__, __LINE__, "test", name);
        ExpParam_Write(f, p);
        ExpParam_Delete(p);
    }

    // Header, model, a member-station point (id 5, key 12, member 7 at
    // s = 0.5 m) and a point (id 2, key 13, x 1, y 2), then the records.
    std::string good_file()
    {
        plat_curob_reset();
        plat_curob_set_application_number(103);
        plat_curob_set_object_id(7);
        plat_curob_set_text(PLAT_CUROB_BASICNAME, "TANK");
        FILE *f = std::tmpfile();
        // The reader expects the blocks in this order. The first three each have a tag, their
        // content and a block end with the number of the block, while the records behind tag 4
        // simply run to the end of the file.
        ExpFile_WriteTag(f, 1);
        ExpFile_WriteHeader(f, nullptr);
        ExpFile_WriteBlockEnd(f, 1);
        ExpFile_WriteTag(f, 2);
        EXPECT_EQ(ExpFile_WriteEinwNchw(f, m.actions, m.checks), 1);
        ExpFile_WriteBlockEnd(f, 2);
        ExpFile_WriteTag(f, 3);
        KBZExportObject *s = ExpObj_New(3, 5, 12, nullptr, nullptr, nullptr);
        ParamSet_Resize(&s->params, 3, 16, 0);
        // The damage tests look for written pieces of this text, such as "3 16 0" for these sizes
        // or "1 13 2" for those of a record. Changing the sizes here means changing the searched
        // pieces there too.
        s->params.ints[0] = 7;
        s->params.doubles[0] = 0.5;
        ExpObj_Write(f, s);
        KBZExportObject *n = ExpObj_New(4, 2, 13, nullptr, nullptr, nullptr);
        ParamSet_Resize(&n->params, 3, 12, 0);
        n->params.ints[0] = 20;
        n->params.ints[1] = 2;
        n->params.doubles[0] = 1.0;
        n->params.doubles[1] = 2.0;
        ExpObj_Write(f, n);
        ExpObj_Delete(s);
        ExpObj_Delete(n);
        ExpFile_WriteBlockEnd(f, 3);
        ExpFile_WriteTag(f, 4);
        param(f, {12, 3, 1, 4, 0, 0, 2}, 0, "max m");     // r1: extremization 1 of check 1
        // The id in the keys is only that of the sub-extremization, 1. That it lies below
        // extremization 2 is not in the record and comes from the model.
        param(f, {13, 4, 1, 10, 0, 0, 1}, 100, "min n");  // r2: sub-extremization 2/1
        param(f, {12, 3, 2, 4, 0, 0, 0}, 200, "");        // r3: extremization 2 of check 1
        param(f, {12, 3, 1, 1, 0, 0, 0}, 300, "");        // r4: load case 1
        param(f, {12, 3, 0, 9, 0, 0, 0}, 400, "");        // r5: summary of all checks
        param(f, {12, 3, 1, 5, 0, 0, 0}, 500, "");        // r6: collective 1 (key line below)
        param(f, {99, 3, 1, 4, 0, 0, 0}, 600, "");        // no object with key 99
        param(f, {12, 3, 1, 4, 0, 0, 7}, 700, "");        // no value table 7
        std::string text = all_of(f);
        std::fclose(f);
        plat_curob_reset();
        // r6 with a key line of nine numbers: the first seven count.
        const std::string six = "\n<KXP\n12|3|1|5|0|0|0\n";
        // The writer puts out just seven keys, so the longer line has to be patched into the
        // finished text. The search text includes the start of the record and the whole key line,
        // which only r6 has.
        text.replace(text.find(six), six.size(), "\n<KXP\n12|3|1|5|0|0|0|77|88\n");
        return text;
    }

    std::vector<double> first_values()
    {
        // Names the kept records in their sorted order by their first value, which is k0 + 1: 301
        // stands for r4, 101 for r2.
        std::vector<double> v;
        for (int i = 0; i < KBZExport_Param_Count(&st); ++i)
            v.push_back(KBZExport_Param(&st, i)->params.doubles[0]);
        return v;
    }
};

TEST_F(ExchangeRead, WrittenFileReadsBackInDocumentOrder)
{
    write_file("R.EX2", good_file());
    testing::internal::CaptureStderr();
    ASSERT_EQ(Read_KBZExport_File("R.EX2", nullptr, &st, nullptr, nullptr), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    // Two of the eight records are dropped, but only the one without an object is reported. The
    // one with the unknown value table 7 goes without a message, so the comparison is with the
    // whole text.
    EXPECT_EQ(err, "Find_KBZExportParam_Obj: (type=3, ID=99) nicht gefunden\n");
    EXPECT_EQ(std::string(st.path), (dir / "R.EX2").string());

    ASSERT_NE(st.header, nullptr);
    EXPECT_STREQ(st.header->header.name, "KBZExportObject_Header");
    ASSERT_EQ(st.header->params.nInt, 3);
    EXPECT_EQ(st.header->params.ints[1], 103);
    EXPECT_EQ(st.header->params.ints[2], 7);
    EXPECT_STREQ(ParamSet_Get_String(&st.header->params, 1), "TANK");

    // The model: both actions with their load cases, both checks with their items.
    ASSERT_EQ(Get_Einwirkung_Anzahl(st.actions), 2);
    EXPECT_STREQ(Find_Lastfall_Nummer(st.actions, 50001)->header.name, "Imperfektion 1");
    ASSERT_EQ(Get_Nachweis_Anzahl(st.checks), 2);
    const Nachweis *c1 = Get_Nachweis(st.checks, 0);
    EXPECT_STREQ(c1->header.name, "Biegung");
    EXPECT_EQ(Get_Extremierung_Anzahl(c1), 2);
    EXPECT_EQ(Get_Unterextremierung_Anzahl(Get_Extremierung(c1, 1)), 1);
    EXPECT_STREQ(Get_Lastkollektiv(c1, 0)->header.name, "Volle F\x81llung");

    // Objects sorted by type: the station point, then the point.
    ASSERT_EQ(KBZExport_Object_Count(&st), 2);
    const KBZExportObject *s = KBZExport_Object(&st, 0);
    EXPECT_EQ(s->header.type, 3);
    EXPECT_EQ(s->header.id, 5);
    EXPECT_EQ(s->header.key, 12);
    EXPECT_EQ(s->params.ints[0], 7);
    EXPECT_EQ(s->params.doubles[0], 0.5);
    EXPECT_EQ(KBZExport_Object(&st, 1)->params.doubles[1], 2.0);

    // Six records kept: load case, extremizations 1 and 2, collective and the
    // summary on the station point, then the sub-extremization on the point.
    EXPECT_EQ(first_values(), (std::vector<double>{301, 1, 201, 501, 401, 101}));
    // The index is the place after sorting, not the place in the file: r1 is at 1, r6 at 3 and r2
    // at 5.
    const KBZExportParam *r1 = KBZExport_Param(&st, 1);
    EXPECT_EQ(r1->object, s);
    EXPECT_EQ(r1->first, c1);
    EXPECT_EQ(r1->second, Get_Extremierung(c1, 0));
    // The key line of nine numbers kept seven.
    const KBZExportParam *r6 = KBZExport_Param(&st, 3);
    EXPECT_EQ(std::vector<int32_t>(r6->keys, r6->keys + 7), (std::vector<int32_t>{12, 3, 1, 5, 0, 0, 0}));
    // Values by value id: layout 2 takes the first table ("kmod" is id 24,
    // the 13th value), layout 1 the second ("ur" is id 12, the first value).
    EXPECT_EQ(Get_KBZExportParam_Value(r1, 24), 13.0);
    // Id 7 is the eighth value of this table, 0 + 7 + 1 = 8. Id 12 does not belong to table 2 and
    // answers 0.0, which a caller cannot tell from a stored zero.
    EXPECT_EQ(Get_KBZExportParam_Value(r1, 7), 8.0);
    EXPECT_EQ(Get_KBZExportParam_Value(r1, 12), 0.0);
    EXPECT_STREQ(Get_KBZExportParam_Name(r1), "max m");
    EXPECT_EQ(Get_KBZExportParam_Kmod(r1), 3);
    const KBZExportParam *r2 = KBZExport_Param(&st, 5);
    EXPECT_EQ(Get_KBZExportParam_Value(r2, 12), 101.0);
    // In table 1 the ids start at 12, so id 23 is at index 11: 100 + 11 + 1 = 112. Id 0 is outside
    // this table and gives 0.0.
    EXPECT_EQ(Get_KBZExportParam_Value(r2, 23), 112.0);
    EXPECT_EQ(Get_KBZExportParam_Value(r2, 0), 0.0);
    // The file does hold "min n" for this record, but with value table 1 no name is answered.
    EXPECT_EQ(Get_KBZExportParam_Name(r2), nullptr);
}

int refuse_summary(KBZExportParam *p, void *user)
{
    // The user pointer is the counter of the test. An answer of 0 drops the record, here the one
    // of kind 9, the summary.
    ++*static_cast<int *>(user);
    return p->keys[3] != 9;
}

TEST_F(ExchangeRead, FiltersAndAcceptCallback)
{
    write_file("R.EX2", good_file());
    testing::internal::CaptureStderr();
    // A key of -1 in the filter matches every value, so this filter keeps the same six records as
    // no filter at all.
    const int32_t all[KXP_KEYS] = {-1, -1, -1, -1, -1, -1, -1};
    ASSERT_EQ(Read_KBZExport_File("R.EX2", all, &st, nullptr, nullptr), 1);
    EXPECT_EQ(KBZExport_Param_Count(&st), 6);
    // The kind is compared exactly: 4 takes both extremizations but not the sub-extremization,
    // which has kind 10. Each read replaces the content of the state, so nothing of the six
    // records before is left.
    const int32_t extremizations[KXP_KEYS] = {-1, -1, -1, 4, -1, -1, -1};
    ASSERT_EQ(Read_KBZExport_File("R.EX2", extremizations, &st, nullptr, nullptr), 1);
    EXPECT_EQ(first_values(), (std::vector<double>{1, 201}));
    const int32_t point[KXP_KEYS] = {13, 4, -1, -1, -1, -1, -1};
    ASSERT_EQ(Read_KBZExport_File("R.EX2", point, &st, nullptr, nullptr), 1);
    EXPECT_EQ(first_values(), (std::vector<double>{101}));
    int asked = 0;
    ASSERT_EQ(Read_KBZExport_File("R.EX2", nullptr, &st, refuse_summary, &asked), 1);
    EXPECT_EQ(asked, 6);   // only resolved records with a value table are asked
    EXPECT_EQ(first_values(), (std::vector<double>{301, 1, 201, 501, 101}));
    testing::internal::GetCapturedStderr();
}

TEST_F(ExchangeRead, DamagedFilesEmptyTheStateAndAnswerZero)
{
    const std::string good = good_file();
    auto without = [&](const std::string &piece) {
        std::string t = good;
        const size_t at = t.find(piece);
        // Fails the case when the piece is no longer in the written text, for then the file would
        // be tested undamaged.
        EXPECT_NE(at, std::string::npos) << piece;
        return at == std::string::npos ? t : t.erase(at, piece.size());
    };
    auto replaced = [&](const std::string &piece, const std::string &by) {
        std::string t = good;
        const size_t at = t.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        return at == std::string::npos ? t : t.replace(at, piece.size(), by);
    };
    const std::string end3 = "\n0x1 3 \xAE" "End_Of_KBZExportBlock\xAF -1 0\n0\n0 0 0\n";
    // Each file is damaged in one place or is no exchange file at all. The last one passes its
    // length of 9 explicitly, because its first byte is zero and would end a plain C string at
    // once.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no header tag", without("#KXP_HEADER\n")},
        {"header of another type", replaced("0x2 1", "0x5 1")},
        {"no tag of the model", without("#KXP_EINWNCHW\n")},
        {"no block end of the objects", without(end3)},
        {"no tag of the records", without("#KXP_PARAM\n")},
        {"ends inside the objects", good.substr(0, good.find("0x4 2"))},
        {"object count beyond the file", replaced("3 16 0\n", "3 999999 0\n")},
        {"empty file", ""},
        {"binary bytes", std::string("\x00\xff\x01#KXP\n\xAE", 9)},
    };
    write_file("R.EX2", good);
    testing::internal::CaptureStderr();
    for (const auto &c : cases) {
        write_file("D.EX2", c.second);
        ASSERT_EQ(Read_KBZExport_File("R.EX2", nullptr, &st, nullptr, nullptr), 1);   // a full state first
        EXPECT_EQ(Read_KBZExport_File("D.EX2", nullptr, &st, nullptr, nullptr), 0) << c.first;
        EXPECT_EQ(st.header, nullptr) << c.first;
        EXPECT_EQ(st.actions, nullptr) << c.first;
        EXPECT_EQ(st.objects, nullptr) << c.first;
        EXPECT_EQ(st.params, nullptr) << c.first;
        EXPECT_EQ(st.path[0], '\0') << c.first;
    }
    EXPECT_EQ(Read_KBZExport_File("missing.EX2", nullptr, &st, nullptr, nullptr), 0);
    // Cut anywhere: the reader answers without a crash, and before the
    // records block it answers 0.
    const size_t records = good.find("#KXP_PARAM\n");
    // Steps of 13 bytes sample the cuts at changing places within lines, numbers and names without
    // reading the file once for each byte. Behind the start of the records tag the answer is left
    // open, because a shortened list of records can still be a readable file.
    for (size_t n = 0; n < good.size(); n += 13) {
        write_file("T.EX2", good.substr(0, n));
        const int r = Read_KBZExport_File("T.EX2", nullptr, &st, nullptr, nullptr);
        if (n < records) {
            EXPECT_EQ(r, 0) << n;
        }
    }
    EXPECT_EQ(Read_KBZExport_File(std::string(261, 'a').c_str(), nullptr, &st, nullptr, nullptr), 0);
    EXPECT_EQ(Read_KBZExport_File(nullptr, nullptr, &st, nullptr, nullptr), 0);

    // A record whose count lies beyond the file is dropped, the others stay.
    write_file("C.EX2", replaced("1 13 2\n 3\n 1.0", "1 99999 2\n 3\n 1.0"));
    // The search hits the first record, r1, whose values begin with 1.0. Only its value 1 is
    // missing from the result, so the reader has found its way to the next record despite the
    // false count.
    EXPECT_EQ(Read_KBZExport_File("C.EX2", nullptr, &st, nullptr, nullptr), 1);
    EXPECT_EQ(first_values(), (std::vector<double>{301, 201, 501, 401, 101}));
    // A name of 250 characters is cut to the 199 of the reader's buffer; the
    // object after it reads on.
    write_file("N.EX2", replaced("0x4 2 \xAE\xAF", "0x4 2 \xAE" + std::string(250, 'N') + "\xAF"));
    EXPECT_EQ(Read_KBZExport_File("N.EX2", nullptr, &st, nullptr, nullptr), 1);
    ASSERT_EQ(KBZExport_Object_Count(&st), 2);
    EXPECT_EQ(std::string(KBZExport_Object(&st, 1)->header.name), std::string(199, 'N'));
    // The key stands behind the name, so a correct 13 shows that the 51 characters beyond the
    // buffer were skipped and not read as the next fields.
    EXPECT_EQ(KBZExport_Object(&st, 1)->header.key, 13);
    testing::internal::GetCapturedStderr();
}

// ---- Look-ups and order ---------------------------------------------------------------

TEST_F(ExchangeRead, LoadCombinationsOfEveryKind)
{
    // The trees are only lent: they still belong to the model.
    st.actions = m.actions;
    st.checks = m.checks;
    struct Case {
        int32_t kind, id;
        void *first, *second;
    };
    // Kind and id are followed by the expected owner and item. For a whole action, a whole check
    // and the summary both are the same pointer. The summary ignores its id, here 123, and a
    // sub-extremization answers the check as owner, not the extremization above it.
    const std::vector<Case> cases = {
        {1, 1, m.a1, m.lc1},        {2, 50001, m.a2, m.imp},   {3, 2, m.a2, m.a2},
        {4, 2, m.c1, m.e2},         {4, 5, m.c2, m.e5},        {5, 1, m.c1, m.lk1},
        {6, 9, m.c1, m.gen},        {7, 3, m.c1, m.group},     {8, 2, m.c2, m.c2},
        {9, 123, m.checks, m.checks}, {10, 1, m.c1, m.sub},
    };
    for (const Case &c : cases) {
        const int32_t keys[KXP_KEYS] = {0, 3, c.id, c.kind, -1, -1, 0};
        void *first = nullptr, *second = nullptr;
        EXPECT_EQ(Find_KBZExportParam_Loadcomb(keys, &st, &first, &second), 1) << c.kind;
        EXPECT_EQ(first, c.first) << c.kind;
        EXPECT_EQ(second, c.second) << c.kind;
    }
    testing::internal::CaptureStderr();
    // The pairs are kind and id: the kinds just below and above the valid 1 to 10, then two ids
    // that do not exist for a valid kind.
    for (const auto &miss : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {11, 1}, {4, 99}, {1, 50001 + 1}}) {
        const int32_t keys[KXP_KEYS] = {0, 3, miss.second, miss.first, -1, -1, 0};
        // Both start with a valid address so that the test notices if a failed look-up leaves them
        // as they were.
        void *first = m.a1, *second = m.a1;
        EXPECT_EQ(Find_KBZExportParam_Loadcomb(keys, &st, &first, &second), 0);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Find_KBZExportParam_Loadcomb: (type=0, ID=1) nicht gefunden\n"
              "Find_KBZExportParam_Loadcomb: (type=11, ID=1) nicht gefunden\n"
              "Find_KBZExportParam_Loadcomb: (type=4, ID=99) nicht gefunden\n"
              "Find_KBZExportParam_Loadcomb: (type=1, ID=50002) nicht gefunden\n");
    // Takes the trees back before TearDown frees the state; otherwise they would be released there
    // and a second time by the model.
    st.actions = nullptr;
    st.checks = nullptr;
}

TEST_F(ExchangeRead, ObjectLookupAndListOperations)
{
    KBZExportObject *a = ExpObj_New(3, 5, 12, nullptr, nullptr, nullptr);
    KBZExportObject *b = ExpObj_New(4, 2, 12, nullptr, nullptr, nullptr);
    // Appending answers the index of the new entry.
    EXPECT_EQ(KBZExport_Append_Object(&st, a), 0);
    EXPECT_EQ(KBZExport_Append_Object(&st, b), 1);
    EXPECT_EQ(KBZExport_Object_Index(&st, b), 1);
    const int32_t keys4[KXP_KEYS] = {12, 4, -1, -1, -1, -1, -1};
    EXPECT_EQ(Find_KBZExportParam_Obj(keys4, &st), b);   // the key and the type must both match
    testing::internal::CaptureStderr();
    const int32_t keys3[KXP_KEYS] = {13, 3, -1, -1, -1, -1, -1};
    EXPECT_EQ(Find_KBZExportParam_Obj(keys3, &st), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Find_KBZExportParam_Obj: (type=3, ID=13) nicht gefunden\n");
    // Removing hands the object back without deleting it, so the test has to do that itself; b
    // stays in the list and goes with the state.
    EXPECT_EQ(KBZExport_Remove_Object(&st, 0), a);
    EXPECT_EQ(KBZExport_Object_Count(&st), 1);
    EXPECT_EQ(KBZExport_Object_Index(&st, a), -1);
    ExpObj_Delete(a);
    KBZExportParam *p = ExpParam_New();
    EXPECT_EQ(KBZExport_Append_Param(&st, p), 0);
    EXPECT_EQ(KBZExport_Param(&st, 0), p);
    EXPECT_EQ(KBZExport_Param_Count(&st), 1);
    // An index behind the end answers null, and the one record stays in the list.
    EXPECT_EQ(KBZExport_Remove_Param(&st, 5), nullptr);
}

TEST_F(ExchangeRead, SubExtremizationBeforeItsExtremizationGeneratedCollectiveBeforeItsGroup)
{
    // Id and key run against each other: the point with id 3 has the larger key 2. As its record
    // is expected first, the order follows the id and not the key.
    KBZExportObject *o5 = ExpObj_New(3, 5, 1, nullptr, nullptr, nullptr);
    KBZExportObject *o3 = ExpObj_New(3, 3, 2, nullptr, nullptr, nullptr);
    Lastkollektiv *loose = New_Lastkollektiv(0, 4, 4, "Ohne Gruppe");   // generated, without a group
    struct Named {
        const char *name;
        KBZExportParam *p;
    };
    // The records are entered in exactly the reverse of the expected order, so a sort that leaves
    // any neighbours as they are is noticed.
    std::vector<Named> in = {
        {"summary", record({1, 3, 0, 9, 0, 0, 0}, m.checks, m.checks)},
        {"check", record({1, 3, 1, 8, 0, 0, 0}, m.c1, m.c1)},
        {"loose", record({1, 3, 4, 6, 0, 0, 0}, m.c1, loose)},
        {"group", record({1, 3, 3, 7, 0, 0, 0}, m.c1, m.group)},
        {"generated", record({1, 3, 9, 6, 0, 0, 0}, m.c1, m.gen)},
        {"collective", record({1, 3, 1, 5, 0, 0, 0}, m.c1, m.lk1)},
        {"extremization 2", record({1, 3, 2, 4, 0, 0, 0}, m.c1, m.e2)},
        {"sub 2/1", record({1, 3, 1, 10, 0, 0, 0}, m.c1, m.sub)},
        {"extremization 1", record({1, 3, 1, 4, 0, 0, 0}, m.c1, m.e1)},
        {"load case", record({1, 3, 1, 1, 0, 0, 0}, m.a1, m.lc1)},
        {"other point", record({2, 3, 2, 4, 0, 0, 0}, m.c1, m.e2)},
    };
    for (Named &n : in) {
        // The reader would set the object from the keys; here it is done by hand, with key 1 for
        // the point with id 5 and key 2 for the other.
        n.p->object = n.p->keys[0] == 1 ? o5 : o3;
        KBZExport_Append_Param(&st, n.p);
    }
    Sort_KBZExport_Params(st.params);
    std::vector<std::string> order;
    for (int i = 0; i < KBZExport_Param_Count(&st); ++i)
        for (const Named &n : in)
            if (n.p == KBZExport_Param(&st, i))
                order.push_back(n.name);
    // Sorting by the kind number alone would not give this: the sub-extremization of kind 10 would
    // land behind the summary of kind 9, and the loose collective of kind 6 before the group of
    // kind 7.
    EXPECT_EQ(order, (std::vector<std::string>{"other point", "load case", "extremization 1", "sub 2/1",
                                               "extremization 2", "collective", "generated", "group", "loose",
                                               "check", "summary"}));
    // The records in the state only point to these three, and they were never put into its lists
    // or into the model, so the test has to delete them.
    ExpObj_Delete(o5);
    ExpObj_Delete(o3);
    Free_Lastkollektiv(loose);
}

// ---- Labels, names, placement -----------------------------------------------------------

TEST(ExchangeQueries, LabelsOfPointObjects)
{
    KBZExportObject *s = ExpObj_New(3, 5, 0, nullptr, nullptr, nullptr);
    ParamSet_Resize(&s->params, 1, 14, 0);
    s->params.ints[0] = 7;
    s->params.doubles[0] = 0.5;
    EXPECT_STREQ(Get_KBZExportObj_Label(s, nullptr, 0), "Schnitt 5: Stab 7 bei s = 0.50 m");
    // Once the object has a name, the label is that name alone, without number, member or
    // position.
    ObjHeader_Set(3, 5, 0, "Wandfu\xE1", &s->header);
    EXPECT_STREQ(Get_KBZExportObj_Label(s, nullptr, 0), "Wandfu\xE1");

    KBZExportObject *p = ExpObj_New(4, 2, 0, nullptr, nullptr, nullptr);
    ParamSet_Resize(&p->params, 2, 12, 0);
    p->params.ints[0] = 20;
    p->params.doubles[0] = 1.0;
    p->params.doubles[1] = 2.0;
    // This value is exact in binary and lies halfway between two results with two decimals; it is
    // rounded to the even digit, giving -3.12 and not -3.13.
    p->params.doubles[2] = -3.125;
    const std::vector<std::pair<int32_t, std::string>> coords = {
        {0, "Punkt 2"},
        {1, "Punkt 2 bei x = 1.00 m"},
        {2, "Punkt 2 bei x = 1.00 m, y = 2.00 m"},
        {3, "Punkt 2 bei x = 1.00 m, y = 2.00 m, z = -3.12 m"},
    };
    for (const auto &c : coords) {
        // The second integer tells how many coordinates the label shows; the values of the others
        // stay stored but are not printed.
        p->params.ints[1] = c.first;
        char buf[64];
        EXPECT_EQ(std::string(Get_KBZExportObj_Label(p, buf, int(sizeof buf))), c.second);
    }
    // Eight bytes hold seven characters and the closing zero. The loop has left three coordinates
    // switched on, so the full label would be much longer.
    char small[8];
    EXPECT_STREQ(Get_KBZExportObj_Label(p, small, int(sizeof small)), "Punkt 2");   // cut to the buffer
    // This object has a name, yet its label is the question marks: the name is used only for
    // station points and points, types 3 and 4.
    KBZExportObject *h = ExpObj_New(2, 1, 0, "KBZExportObject_Header", nullptr, nullptr);
    EXPECT_STREQ(Get_KBZExportObj_Label(h, nullptr, 0), "????");
    EXPECT_STREQ(Get_KBZExportObj_Label(nullptr, nullptr, 0), "????");
    ExpObj_Delete(s);
    ExpObj_Delete(p);
    ExpObj_Delete(h);
}

TEST(ExchangeQueries, NamesOfOwnerAndItemUnderTheFlags)
{
    Model m;
    // Value table 2 is what makes the name "max m" available for the brackets; under table 0, as
    // in the records for the generated collective and the action, there is none.
    KBZExportParam *e = record({0, 3, 1, 4, 0, 0, 2}, m.c1, m.e1);
    ParamSet_Resize(&e->params, 1, 13, 2);
    e->params.strings[1] = Mem_Strdup(__FILE__, __LINE__, "test", "max m");
    KBZExportParam *lc = record({0, 3, 1, 1, 0, 0, 2}, m.a1, m.lc1);
    // Each record gets its own copy of the values, since all of them are deleted one by one at the
    // end.
    ParamSet_Copy(&lc->params, &e->params);
    KBZExportParam *sub = record({0, 3, 1, 10, -1, 0, 2}, m.c1, m.sub);
    ParamSet_Copy(&sub->params, &e->params);
    KBZExportParam *gen = record({0, 3, 9, 6, 0, 0, 0}, m.c1, m.gen);
    KBZExportParam *all = record({0, 3, 0, 9, 0, 0, 2}, m.checks, m.checks);
    ParamSet_Copy(&all->params, &e->params);
    KBZExportParam *action = record({0, 3, 2, 3, 0, 0, 0}, m.a2, m.a2);
    struct Case {
        const char *what;
        std::string got, want;
    };
    // All calls write into this one buffer. That works because each result is turned into a string
    // of its own before the next call overwrites it.
    char b[100];
    // The flags are bits: 1 leaves out the number, 2 leaves out the name, 4 adds the bracket to a
    // load case, which an extremization has without it. A negative fifth key takes the bracket
    // away again, and a sub-extremization is numbered as parent/own, here 2/1.
    const std::vector<Case> cases = {
        {"owner", Get_KBZExportParam_Owner_Name(e, 0, b, 100), "Nachweis 1: Biegung"},
        {"owner, no id", Get_KBZExportParam_Owner_Name(e, 1, b, 100), "Nachweis: Biegung"},
        {"owner, no name", Get_KBZExportParam_Owner_Name(e, 2, b, 100), "Nachweis 1"},
        {"owner of a load case", Get_KBZExportParam_Owner_Name(lc, 0, b, 100), "Einwirkung 1: Eigengewicht"},
        {"owner of the summary", Get_KBZExportParam_Owner_Name(all, 0, b, 100), "Zusammenfassung"},
        {"extremization", Get_KBZExportParam_Item_Name(e, 0, b, 100), "Extremierung 1 [max m]: Wind"},
        {"extremization, no id", Get_KBZExportParam_Item_Name(e, 1, b, 100), "Extremierung [max m]: Wind"},
        {"extremization, no name", Get_KBZExportParam_Item_Name(e, 2, b, 100), "Extremierung 1 [max m]"},
        {"load case", Get_KBZExportParam_Item_Name(lc, 0, b, 100), "Lastfall 1: Eigenlast"},
        {"load case, bracket", Get_KBZExportParam_Item_Name(lc, 4, b, 100), "Lastfall 1 [max m]: Eigenlast"},
        {"sub-extremization, key 4 below 0", Get_KBZExportParam_Item_Name(sub, 0, b, 100), "Extremierung 2/1: Teil"},
        {"generated collective names its group", Get_KBZExportParam_Item_Name(gen, 0, b, 100),
         "Generierung 3: Gruppe"},
        {"summary", Get_KBZExportParam_Item_Name(all, 0, b, 100), " [max m]"},
        {"action", Get_KBZExportParam_Item_Name(action, 0, b, 100), "Einwirkung 2"},
        {"no record", Get_KBZExportParam_Item_Name(nullptr, 0, b, 100), "????"},
        {"no owner record", Get_KBZExportParam_Owner_Name(nullptr, 0, nullptr, 0), "????"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // Without an item there is nothing to name, even though owner and keys are still valid. The
    // kind 12 set next is outside 1 to 10 and makes the owner unknown in the same way.
    e->second = nullptr;
    EXPECT_STREQ(Get_KBZExportParam_Item_Name(e, 0, nullptr, 0), "????");
    e->keys[3] = 12;
    EXPECT_STREQ(Get_KBZExportParam_Owner_Name(e, 0, nullptr, 0), "????");
    for (KBZExportParam *p : {e, lc, sub, gen, all, action})
        ExpParam_Delete(p);
}

TEST(ExchangeQueries, PlacementOfPointObjects)
{
    // Station point at (1, 2, 3), stored axes e1, -e3, e2 (a quarter turn
    // about x), angle 30 degrees: cos = 0.8660254037844386, sin = 0.5.
    KBZExportObject *s = ExpObj_New(3, 1, 0, nullptr, nullptr, nullptr);
    ParamSet_Resize(&s->params, 1, 14, 0);
    // The values are the position s, the origin (1, 2, 3), the three axes row by row from index 4
    // to 12, and the angle in radians at index 13.
    const double d[14] = {0.5, 1, 2, 3, 1, 0, 0, 0, 0, -1, 0, 1, 0, M_PI / 6};
    std::memcpy(s->params.doubles, d, sizeof d);
    const double c = 0.8660254037844386, sn = 0.5;
    struct Case {
        int32_t mode;
        int transpose;
        double axes[3][3];
    };
    // Mode 0 gives the stored axes, mode 2 only the turn by the angle as if the stored axes were
    // the unit ones, and mode 1 both together. The last case is the second one with rows and
    // columns exchanged, so the signs of the two sines swap.
    const std::vector<Case> cases = {
        {0, 0, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {2, 0, {{1, 0, 0}, {0, c, sn}, {0, -sn, c}}},
        // mode 1: (y, z) of every stored axis turned by 30 degrees:
        // (0, -1) -> (sn, -c), (1, 0) -> (c, sn).
        {1, 0, {{1, 0, 0}, {0, sn, -c}, {0, c, sn}}},
        {2, 1, {{1, 0, 0}, {0, c, -sn}, {0, sn, c}}},
    };
    for (const Case &k : cases) {
        double o[3], a[3][3];
        ASSERT_EQ(Get_KBZExportObj_Placement(s, k.mode, k.transpose, o, a), 1);
        EXPECT_EQ(o[0], 1.0);
        EXPECT_EQ(o[2], 3.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(a[i][j], k.axes[i][j], 1e-15) << k.mode << " " << i << j;
    }
    // Point: origin from doubles 0 to 2, axes from 3 to 11.
    KBZExportObject *p = ExpObj_New(4, 1, 0, nullptr, nullptr, nullptr);
    ParamSet_Resize(&p->params, 2, 12, 0);
    const double q[12] = {4, 5, 6, 0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::memcpy(p->params.doubles, q, sizeof q);
    double o[3], a[3][3];
    // Mode 2 is used on purpose: a point has no angle, so it still answers its stored axes. The
    // first row is (0, 1, 0) and the second (-1, 0, 0).
    ASSERT_EQ(Get_KBZExportObj_Placement(p, 2, 0, o, a), 1);
    EXPECT_EQ(o[1], 5.0);
    EXPECT_EQ(a[0][1], 1.0);
    EXPECT_EQ(a[1][0], -1.0);
    // Another object: origin 0 and the unit axes.
    KBZExportObject *h = ExpObj_New(2, 1, 0, nullptr, nullptr, nullptr);
    // The answer is 0, but origin and axes are filled all the same. They still held the values of
    // the point, 4 for the origin and 1 for a[0][1], so the zeros below show that they were
    // overwritten.
    EXPECT_EQ(Get_KBZExportObj_Placement(h, 0, 0, o, a), 0);
    EXPECT_EQ(o[0], 0.0);
    EXPECT_EQ(a[1][1], 1.0);
    EXPECT_EQ(a[0][1], 0.0);
    ExpObj_Delete(s);
    ExpObj_Delete(p);
    ExpObj_Delete(h);
}

} // namespace
