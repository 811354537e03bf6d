// Point-level texts of the design run: the lookups of a batch point, the
// contents entries with remarks in NWDP.TMP, the headings in NWND.TMP with the
// detail mask and the row names, their export twins, and the export-point
// objects in NWEP.TMP, compared byte for byte.
#include "analysis/tests/frame_testutil.h"
#include "base/memhelp.h"
#include "base/projfile.h"
#include "base/textblock.h"
#include "base/usercomment.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "design/nwepmark.h"
#include "design/nwerror.h"
#include "designrun/batchloop.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/kbzexport.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/runstate.h"
#include "platform/plat_test.h"
#include "runfixture.h"
#include "streamtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

using frametest::write_file;

namespace {

// Members 5 (stations 0..9 at s = 0.1 i) and 7 (stations 10, 11 at s = 0
// and 0.5); station 11 is detail point 3 and export point 3. Nodes 20 (x 1.5,
// z 2.25) and 30; node 20 is detail point 4 and export point 6.
runfixture::ListedSyst syst()
{
    // Station index is the position in the lists. The window set in SetUp starts at station 10, so
    // batch index 0 is the unmarked station 10 and batch index 1 the marked station 11.
    runfixture::ListedSyst y;
    y.members = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7, 7};
    for (int i = 0; i < 12; ++i)
        y.s.push_back(i < 10 ? 0.1f * float(i) : 0.5f * float(i - 10));
    y.nodes = {20, 30};
    // The texts print the first two reals as x and y. The -1 in the third real of node 30 is there
    // for the lookup test to find.
    y.node_reals = {{{1.5f, 2.25f, 0, 0, 0}}, {{4.0f, 5.0f, -1, 0, 0}}};
    y.sdetail = {{3, 11}};
    y.sexport = {{3, 11}};
    // Node 20 has different detail and export numbers, 4 and 6, so a lookup in the wrong column
    // shows up.
    y.ndetail = {{4, 0}};
    y.nexport = {{6, 0}};
    return y;
}

// The member row names of the value table, as the result tables give them.
const char *row_name(int32_t v)
{
    static const char *const names[10] = {"u", "w", "┌", "n╬\\l╬r", "n╬\\m╬r", "m╬\\l╬r", "m╬\\m╬r", "q╬\\l╬r",
                                          "Õ╬\\bl╬r", "Õ╬\\bm╬r"};
    // A null name for an index outside the table is what makes a heading fall away, so the bounds
    // check is part of the behaviour tested.
    return v >= 0 && v < 10 ? names[v] : nullptr;
}
int32_t mask_of(int32_t i) { return Get_Detail_Mask_Record(i)->mask; }
// The three numbers written are batch index, point number and member number; for batch point 1
// this gives 1/3/7.
void own_label(char *text, int32_t size, int32_t i, int32_t number, int32_t owner, const float *)
{
    std::snprintf(text, size_t(size), "Eigener Punkt %d/%d/%d", i, number, owner);
}
void empty_label(char *text, int32_t, int32_t, int32_t, int32_t, const float *) { text[0] = '\0'; }

// The texts depend on module-wide state: hooks, open section marks, run lists and detail records.
// SetUp and TearDown both reset it, so that neither a test before nor one after can change the
// expected bytes.
class DetailText : public frametest::ScratchDir {
protected:
    runfixture::ListedSyst y = syst();
    Einwirkungsgruppe *actions = nullptr;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Detailpoints();
        Reset_Detail_Texts();
        Reset_NWDP_State();
        Reset_NWEP_State();
        Reset_Nachweis_Lauf();
        Reset_Result_Document_Hooks();
        Set_Project_Prefix("DT");
        // The tables must exist before the windows are set, since the windows count in station and
        // node indices of these tables.
        SystDescription d = runfixture::describe(y);
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
        Set_Station_Window(10, 2);
        Set_Node_Window(0, 2);
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        Reset_Detail_Texts();
        Reset_NWDP_State();
        Reset_NWEP_State();
        Reset_Nachweis_Lauf();
        Reset_Detailpoints();
        Free_Syst_Xtr();
        // The run state holds a plain pointer to the actions, so it is cleared before the group is
        // freed.
        Design_Run_State().actions = nullptr;
        Free_Einwirkungsgruppe(actions);
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
    // Detail records from the sections of the input file; the remark and the
    // further integer of a record come with the newer section form, which
    // locates no point, so the tests put them into the records read here.
    void detailpoints(const std::string &text)
    {
        write_file("DTXXNX.EIN", text);
        FILE *f = Open_Project_File("XXNX.EIN", "r");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(Read_Detailpoints(f, "2DETAILPOINTS", 1, nullptr, "4DETAILPOINTS", 3, nullptr), 1);
        std::fclose(f);
    }
    // The lists are handed out as const; the cast lets a test fill fields that the old section
    // form cannot give. The reference is good until the next read, and at() throws if the record
    // was not read.
    static DetailpointRecord &member_record(size_t k)
    {
        return const_cast<DetailpointRecord &>(Detailpoint_Lists().members.at(k));
    }
    static DetailpointRecord &node_record(size_t k)
    {
        return const_cast<DetailpointRecord &>(Detailpoint_Lists().nodes.at(k));
    }
    // Gives the contents of the section e-p-n of a result file without its mark lines. An open
    // section has to be closed first.
    static std::string section(FILE *src, int32_t e, int32_t p, int32_t n)
    {
        FILE *out = std::tmpfile();
        Copy_Detail_Sections(src, out, e, p, n);
        std::string s = all_of(out);
        std::fclose(out);
        // Copying moves the read position; back at the end, later output is appended and does not
        // overwrite what is there.
        std::fseek(src, 0, SEEK_END);
        return s;
    }
    // No source stream is passed: the copy works on the export file that the module itself holds
    // open.
    static std::string nwep_section(int32_t e, int32_t p, int32_t n)
    {
        FILE *out = std::tmpfile();
        Copy_NWEP_Section(out, e, p, n);
        std::string s = all_of(out);
        std::fclose(out);
        return s;
    }
};

TEST_F(DetailText, LookupsOfTheBatchPoints)
{
    EXPECT_EQ(Get_Stab_Detailnummer(1), 3);
    EXPECT_EQ(Get_Stab_Exportnummer(1), 3);
    EXPECT_EQ(Get_Stab_Detailnummer(0), -1);
    // The window has two points, so -1 and 2 are the first indices outside on either side. Numbers
    // then come back as -1 and pointers as null.
    for (int32_t outside : {-1, 2}) {
        EXPECT_EQ(Get_Stab_Detailnummer(outside), -1);
        EXPECT_EQ(Get_Stab_Exportnummer(outside), -1);
        EXPECT_EQ(Get_Stab_Werte(outside), nullptr);
        EXPECT_EQ(Get_Stab_Blob(outside), nullptr);
        EXPECT_EQ(Get_Stab_Detail_Ordinal(outside), -1);
    }
    EXPECT_EQ(Get_Knoten_Detailnummer(0), 4);
    EXPECT_EQ(Get_Knoten_Exportnummer(0), 6);
    EXPECT_EQ(Get_Knoten_Exportnummer(1), -1);
    ASSERT_NE(Get_Stab_Werte(1), nullptr);
    EXPECT_EQ(Get_Stab_Werte(1)[0], 0.5f);
    ASSERT_NE(Get_Knoten_Werte(1), nullptr);
    EXPECT_EQ(Get_Knoten_Werte(1)[2], -1.0f);
    EXPECT_EQ(Get_Knoten_Blob(0), nullptr);
    // Counts the stations of the whole table, not the two of the window.
    EXPECT_EQ(Get_Stationszahl(), 12);

    // Running indices from the point lists of the run.
    NachweisLaufState &l = Nachweis_Lauf_State();
    // Each pair is point number and running index. Station 11 has detail number 3, so the pair {3,
    // 2} gives 2, and its export number 3 gives 4 through the export list.
    l.detail_stations = {{1, 1}, {3, 2}};
    l.detail_nodes = {{4, 3}};
    l.export_stations = {{3, 4}};
    l.export_nodes = {{2, 5}};
    EXPECT_EQ(Get_Stab_Detail_Ordinal(1), 2);
    EXPECT_EQ(Get_Stab_Detail_Ordinal(0), -1);
    EXPECT_EQ(Get_Knoten_Detail_Ordinal(0), 3);
    EXPECT_EQ(Get_Stab_Export_Ordinal(1), 4);
    EXPECT_EQ(Get_Knoten_Export_Ordinal(0), -1);   // 6 is not listed

    // Stations and nodes by number.
    const float s = 0.4f;
    // The answer is the table index 11, not the batch index 1. Member 5 has a station at just this
    // s, but no mark, so it gives -1.
    EXPECT_EQ(Find_Stab_Detailpunkt(7, &s), 11);
    EXPECT_EQ(Find_Stab_Exportpunkt(7, &s), 11);
    EXPECT_EQ(Find_Stab_Detail_Oder_Exportpunkt(7, &s), 11);
    EXPECT_EQ(Find_Stab_Detailpunkt(5, &s), -1);
    EXPECT_EQ(Find_Knoten_Detailpunkt(20), 0);
    EXPECT_EQ(Find_Knoten_Exportpunkt(20), 0);
    EXPECT_EQ(Find_Knoten_Detail_Oder_Exportpunkt(20), 0);
    EXPECT_EQ(Find_Knoten_Detail_Oder_Exportpunkt(30), -1);
}

TEST_F(DetailText, LoadCaseAndActionText)
{
    actions = New_Einwirkungsgruppe();
    // The 5 among these arguments is the number that the text shows for load case 12, set right in
    // three columns.
    Einwirkung *a = Create_Einwirkung(actions->actions, 1, 2, 1, 5, 1, "Wind", 0, nullptr);
    ASSERT_NE(Create_Lastfall(a, 1, 12, 1, "LF12", 0, nullptr, nullptr), nullptr);
    Design_Run_State().actions = actions;
    ASSERT_NE(Find_Lastfall(12), nullptr);
    EXPECT_EQ(Find_Lastfall(13), nullptr);
    EXPECT_STREQ(Get_Einwirkung_Text(12), "  5");
    const char *none = Get_Einwirkung_Text(13);
    // Four bytes are compared, so the closing zero is checked too. An unknown load case and a run
    // without actions both give this text.
    EXPECT_EQ(std::memcmp(none, "\x20\x2D\x2D\x00", 4), 0);
    Design_Run_State().actions = nullptr;
    EXPECT_STREQ(Get_Einwirkung_Text(12), " --");
}

TEST_F(DetailText, ContentsEntriesOfMemberAndNodePoints)
{
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    Write_Detailpunkt_Eintrag(0);   // no detail number: nothing
    Write_Detailpunkt_Eintrag(1);
    Write_Detailknoten_Eintrag(0);
    Write_Detailknoten_Eintrag(1);
    // The last section stays open until this call; section() can pick it out only after that.
    Close_NWDP_Section_Mark();
    // A section is named by the point number, 0, and 100 for members or 101 for nodes. The member
    // entry ends with a blank line, the node entry does not.
    EXPECT_EQ(section(nwdp, 3, 0, 100), "\n#CONTENTS\n Detailnachweispunkt 3:  Stab 7 bei s = 0.50 m\n\n");
    EXPECT_EQ(section(nwdp, 4, 0, 101), "\n#CONTENTS\n Detailnachweisknoten 20 bei x = 1.50 m, y = 2.25 m\n");
    // In the file the mark carries the same three numbers padded with zeros: 3, 0 and 100 become
    // 000003-00-0100.
    EXPECT_EQ(all_of(nwdp).find("#{000003-00-0100"), 0u);
}

TEST_F(DetailText, RemarkFollowsTheEntryAndHooksNameThePoint)
{
    // A switch count of 0 is enough to get a record for station 11, which then carries the remark.
    detailpoints("2DETAILPOINTS\n 0\n 1\n 7 0.5 0\n");
    ASSERT_EQ(Find_Controlpoint(1), &member_record(0));
    member_record(0).text = Dup_String_N("Bemerkung", 9);
    FILE *nwdp = Open_NWDP_File(nullptr);
    Write_Detailpunkt_Eintrag(1);
    Close_NWDP_Section_Mark();
    FILE *remark = std::tmpfile();
    // The expected remark comes from the same writer as the real one, so this test fixes its place
    // after the entry and not its layout. The check for the word below keeps an empty remark from
    // passing.
    Write_User_Comment(remark, "Bemerkung");
    const std::string expected =
        "\n#CONTENTS\n Detailnachweispunkt 3:  Stab 7 bei s = 0.50 m\n\n" + all_of(remark);
    std::fclose(remark);
    EXPECT_NE(expected.find("Bemerkung"), std::string::npos);
    EXPECT_EQ(section(nwdp, 3, 0, 100), expected);

    // The label hooks fill the text; an empty text writes no entry.
    Set_Doc_Hook<DocHook_Label>(DOC_STATION_LABEL, own_label);
    Set_Doc_Hook<DocHook_Label>(DOC_NODE_LABEL, empty_label);
    // Starting a new file keeps the entry written above out of section 3-0-100, which would
    // otherwise hold both.
    Drop_NWDP_File();
    nwdp = Open_NWDP_File(nullptr);
    Write_Detailpunkt_Eintrag(1);
    Write_Detailknoten_Eintrag(0);
    Close_NWDP_Section_Mark();
    const std::string own = section(nwdp, 3, 0, 100);
    // The 32 characters are the contents line and the own label with its line end. The remark
    // still follows a label that a hook has written.
    EXPECT_EQ(own.substr(0, 32), "\n#CONTENTS\n Eigener Punkt 1/3/7\n");
    EXPECT_NE(own.find("Bemerkung"), std::string::npos);
    EXPECT_EQ(section(nwdp, 4, 0, 101), "");
}

// Station 11 is the point written to, with a small set of extremizations and load collectives.
// Everything derived here relies on the base SetUp having run first, because that clears the
// hooks.
class DetailHeadings : public DetailText {
protected:
    FILE *nwnd = nullptr;
    Nachweis *check = nullptr;
    Extremierung *e2 = nullptr, *sub = nullptr;
    Lastkollektivgruppe *group = nullptr;
    Lastkollektiv *grouped = nullptr, *single = nullptr;
    void SetUp() override
    {
        DetailText::SetUp();
        nwnd = Open_NWND_File();
        ASSERT_NE(nwnd, nullptr);
        Set_Doc_Hook<DocHook_Mask>(DOC_DETAIL_MASK, mask_of);
        Set_Doc_Hook<DocHook_Name>(DOC_DETAIL_VALUE_NAME, row_name);
        e2 = New_Extremierung(0, 2, 1, "E2");
        sub = New_Extremierung(0, 1, 1, "U1");
        // After this call sub belongs to e2, and TearDown frees e2 alone; freeing sub as well
        // would release it twice.
        ASSERT_EQ(Add_Unterextremierung(e2, sub), 1);
        group = New_Lastkollektivgruppe(0, 2, 1, "Gruppe Wind", 0, nullptr);
        grouped = New_Lastkollektiv(0, 4, 1, "aus Gruppe");
        // The collective only points to its group. Both are freed one by one, the collectives
        // before the group they refer to.
        grouped->group = group;
        single = New_Lastkollektiv(0, 5, 2, "Eigenlast");
    }
    void TearDown() override
    {
        Free_Lastkollektiv(single);
        Free_Lastkollektiv(grouped);
        Free_Lastkollektivgruppe(group);
        Free_Extremierung(e2);
        DetailText::TearDown();
    }
    // Section 3-0-100 belongs to detail number 3 of station 11. The mark is closed first so that
    // the section is complete when it is copied.
    std::string text()
    {
        Close_Detail_Section_Mark(nwnd);
        return section(nwnd, 3, 0, 100);
    }
};

TEST_F(DetailHeadings, HeadingsOfCollectivesExtremizationsAndFreeText)
{
    // No records are read here, so the default switches 11, 12 and 13 give 1 + 2 + 4 = 7. Batch
    // point 0 gets 0 despite the same default, because it has no detail number.
    EXPECT_EQ(Get_Detailausgabe_Flags(1), 7);
    EXPECT_EQ(Get_Detailausgabe_Flags(0), 0);
    // Value index 3 picks the row name, and the 1 after it means max, 0 min. The number is the
    // path from the outermost extremization down, here 2/1.
    Write_Extremierung_Heading(1, 3, 1, sub);
    EXPECT_EQ(CurrentDetailStream, nwnd);
    // For a collective from a group the heading shows the text of the group, not its own "aus
    // Gruppe".
    Write_Lastkollektiv_Heading(1, grouped);
    Write_Lastkollektiv_Heading(1, single);
    Write_Extremierung_Heading(1, 5, 0, e2);
    // The extremization held in a group is headed as the group and with the number of the group.
    Write_Extremierung_Heading(1, 0, 0, group->container);
    Write_Detail_Heading(1, "Biegung");
    // A null text writes no line but still selects the stream, as the next check shows.
    Write_Detail_Heading(1, nullptr);
    EXPECT_EQ(CurrentDetailStream, nwnd);
    // The literals are split after \xCE because a hex escape takes in every hex digit that
    // follows, and the b of the mark would be one.
    EXPECT_EQ(text(), "  \xCE" "bExtremierung 2/1:\xCE" "r max n\xCE\\l\xCE" "r\n"
                      "  ╬bLastkollektiv 4, Lastkollektivgruppe 2:╬r Gruppe Wind\n"
                      "  ╬bLastkollektiv 5:╬r Eigenlast\n"
                      "  ╬bExtremierung 2:╬r min m╬\\l╬r\n"
                      "  ╬bLastkollektivgruppe 2:╬r min u\n"
                      "  ╬bBiegung╬r\n");
}

// However deep the input nests the extremizations, the number is written whole.
TEST_F(DetailHeadings, DeeplyNestedExtremizationNumber)
{
    // INT32_MIN is the longest 32-bit number, 11 characters and 12 with the slash. Sixty levels
    // make a number of 1 + 60 x 12 = 721 characters, which must arrive uncut.
    Extremierung *deepest = e2;
    std::string number = "2";
    for (int k = 0; k < 60; ++k) {
        Extremierung *next = New_Extremierung(0, INT32_MIN, k, "tief");
        ASSERT_EQ(Add_Unterextremierung(deepest, next), 1);
        deepest = next;
        number += "/-2147483648";
    }
    Write_Extremierung_Heading(1, 4, 0, deepest);
    EXPECT_EQ(text(), "  ╬bExtremierung " + number + ":╬r min n╬\\m╬r\n");
}

// A heading that is not written must also set the current stream to null; otherwise the detail
// lines that follow would land under the heading before. The first call selects the stream so that
// this change can be seen.
TEST_F(DetailHeadings, NoHeadingWithoutRowNameOrForAPointWithoutDetailNumber)
{
    Write_Detail_Heading(1, "x");
    ASSERT_EQ(CurrentDetailStream, nwnd);
    Write_Extremierung_Heading(1, 10, 1, e2);   // value index 10 has no row name
    EXPECT_EQ(CurrentDetailStream, nullptr);
    Write_Lastkollektiv_Heading(0, single);     // station without detail number
    EXPECT_EQ(CurrentDetailStream, nullptr);
    Set_Doc_Hook<DocHook_Name>(DOC_DETAIL_VALUE_NAME, nullptr);
    Write_Extremierung_Heading(1, 3, 1, e2);    // no name hook: no name
    EXPECT_EQ(CurrentDetailStream, nullptr);
    EXPECT_EQ(text(), "  ╬bx╬r\n");
    // Without NWND.TMP nothing is written and the mask is 0.
    Close_NWND_File();
    // The mask hook is still set here, so the 0 comes from the closed file alone.
    EXPECT_EQ(Get_Detailausgabe_Flags(1), 0);
    Write_Detail_Heading(1, "x");
    EXPECT_EQ(CurrentDetailStream, nullptr);
    // Without the mask hook every point shows everything.
    nwnd = Open_NWND_File();
    Set_Doc_Hook<DocHook_Mask>(DOC_DETAIL_MASK, nullptr);
    EXPECT_EQ(Get_Detailausgabe_Flags(1), DETAIL_MASK_ALL);
}

TEST_F(DetailHeadings, SwitchTwelveOffWritesNoHeading)
{
    // Switches 1..12 given, switch 12 off: mask 1 + 4.
    detailpoints("2DETAILPOINTS\n 0\n 1\n 7 0.5 12 1 1 1 1 1 1 1 1 0 1 1 0\n");
    EXPECT_EQ(Get_Detailausgabe_Flags(1), 5);
    // All three kinds of heading hang on mask bit 2, so each is tried on its own.
    Write_Lastkollektiv_Heading(1, single);
    EXPECT_EQ(CurrentDetailStream, nullptr);
    Write_Extremierung_Heading(1, 3, 1, sub);
    EXPECT_EQ(CurrentDetailStream, nullptr);
    Write_Detail_Heading(1, "Biegung");
    EXPECT_EQ(CurrentDetailStream, nullptr);
    EXPECT_EQ(text(), "");
    // The summary bit 4 still selects the stream.
    EXPECT_EQ(Select_Detail_Stream(1, 4 | 8), 4);
    EXPECT_EQ(CurrentDetailStream, nwnd);
    EXPECT_EQ(Select_Detail_Stream(1, 2), 0);
    EXPECT_EQ(CurrentDetailStream, nullptr);
    // Selecting the stream was enough to write the opening mark, even though no text came after
    // it.
    EXPECT_EQ(all_of(nwnd), "#{000003-00-0100\n");
}

TEST_F(DetailHeadings, ExportTwinsWriteIntoEXND)
{
    FILE *exnd = Open_EXND_File();
    ASSERT_NE(exnd, nullptr);
    // The hooks set in SetUp serve the detail side. Without a mask hook of its own, the export
    // side shows everything for a point that has an export number.
    EXPECT_EQ(Get_Export_Flags(1), DETAIL_MASK_ALL);
    EXPECT_EQ(Get_Export_Flags(0), 0);
    Write_Export_Lastkollektiv_Heading(1, single);
    EXPECT_EQ(CurrentExportStream, exnd);
    Write_Export_Extremierung_Heading(1, 3, 1, e2);   // no name hook on the export side
    EXPECT_EQ(CurrentExportStream, nullptr);
    Write_Export_Heading(1, "Export");
    EXPECT_EQ(Select_Export_Stream(1, 0x40), 0x40);
    EXPECT_EQ(CurrentExportStream, exnd);
    // The detail side keeps its own section open meanwhile.
    Write_Detail_Heading(1, "Detail");
    Close_Section_Mark(exnd);
    EXPECT_EQ(section(exnd, 3, 0, 100), "  ╬bLastkollektiv 5:╬r Eigenlast\n  ╬bExport╬r\n");
    EXPECT_EQ(text(), "  ╬bDetail╬r\n");
}

TEST_F(DetailText, ExportObjectsOfStationsAndNodes)
{
    detailpoints("4DETAILPOINTS\n 0\n 1\n 20 0 0 0 0\n");
    ASSERT_EQ(Find_Detailpoint(0), &node_record(0));
    // This word comes out as the last of the three integers in the node object, "20 2 9".
    node_record(0).w[22] = 9;
    Write_Export_Stabpunkt(1);   // NWEP.TMP not open: nothing
    ASSERT_NE(Open_NWEP_File(nullptr), nullptr);
    Write_Export_Stabpunkt(0);   // no export number
    Write_Export_Stabpunkt(1);
    Write_Export_Knoten(0);
    Write_Export_Knoten(1);
    Close_NWEP_Section_Mark();
    std::string zeros;
    for (int k = 0; k < 15; ++k)
        zeros += " 0.000000e+00";
    // The 12 after the title is station index 11 plus 1; for the node, index 0 gives 1. The line
    // "3 16 0" announces 3 integers and 16 reals: s and the 15 zeros.
    const std::string station =
        "\n0x3 3 \xAEPunkt 3: Stab 7 bei s = 0.50 m\xAF 12 0\n0\n3 16 0\n 7 0 0\n 5.000000e-01" + zeros + "\n";
    EXPECT_EQ(nwep_section(-3, 0, 100), station);
    // The -3 is the same for stations and nodes and is no point number; 100 and 101 tell them
    // apart. The node has 12 reals, x, y and ten zeros of 13 characters each.
    EXPECT_EQ(nwep_section(-3, 0, 101), "\n0x4 6 «Knoten 20 bei x = 1.50 m, y = 2.25 m» 1 0\n0\n3 12 0\n 20 2 9\n"
                                        " 1.500000e+00 2.250000e+00" + zeros.substr(0, 13 * 10) + "\n");
    // The kept object is filled anew for the next point.
    Write_Export_Stabpunkt(1);
    Close_NWEP_Section_Mark();
    // The same point written twice gives the same bytes twice: nothing of the node written in
    // between is left in the object, and the second section is added to the first.
    EXPECT_EQ(nwep_section(-3, 0, 100), station + station);
}

TEST(KBZExportObject, TextWithCommentsAndKindData)
{
    KBZExportObject *o = ExpObj_New(3, 5, 6, "P", ExpObj_Kind_Eins(), nullptr);
    ASSERT_NE(o, nullptr);
    auto *data = static_cast<KBZExportKindData *>(o->kind_data);
    ASSERT_NE(data, nullptr);
    data->flags = 1;
    // One integer, no other values: this gives the counts "1 0 0" and then the 2 in the output.
    ASSERT_EQ(ParamSet_Resize(&data->params, 1, 0, 0), 1);
    data->params.ints[0] = 2;
    // Both comments are handed over as heap copies and not freed by the test; the object is
    // released as a whole by ExpObj_Delete. TXB5 and TXB4 in the output carry their lengths in
    // bytes.
    o->comment = Mem_Strdup(__FILE__, __LINE__, "test", "Notiz");
    ASSERT_EQ(ObjHeader_Set_Comment(Mem_Strdup(__FILE__, __LINE__, "test", "Kopf"), &o->header), 1);
    FILE *f = std::tmpfile();
    EXPECT_EQ(ExpObj_Write(f, o), 1);
    EXPECT_EQ(all_of(f), "\n0x3 5 «P» 6 1\nTXB4\n«Kopf»\n#EOC\n268435457\n0 0 0\nTXB5\n«Notiz»\n#KXP_OBJECT_EOC\n"
                         "1\n1 0 0\n 2\n\n#KXP_OBJECT_EOD\n");
    std::fclose(f);
    // A missing stream or a missing object is answered with 0, and deleting a null object
    // likewise.
    EXPECT_EQ(ExpObj_Write(nullptr, o), 0);
    EXPECT_EQ(ExpObj_Write(stdout, nullptr), 0);
    EXPECT_EQ(ExpObj_Delete(o), 1);
    EXPECT_EQ(ExpObj_Delete(nullptr), 0);

    // Kind 0: no kind data and no end line; a failed write answers 0.
    KBZExportObject *plain = ExpObj_New(4, 1, 2, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    f = std::tmpfile();
    EXPECT_EQ(ExpObj_Write(f, plain), 1);
    EXPECT_EQ(all_of(f), "\n0x4 1 «» 2 0\n0\n0 0 0\n");
    std::fclose(f);
    {
        // The device is opened for reading, so writing to the stream fails, and the function has
        // to report that.
        FILE *ro = std::fopen("/dev/null", "r");
        ASSERT_NE(ro, nullptr);
        EXPECT_EQ(ExpObj_Write(ro, plain), 0);
        std::fclose(ro);
    }
    ExpObj_Delete(plain);
}

} // namespace
