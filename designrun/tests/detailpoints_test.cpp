// Detail points: the two sections read each on its own, switches beyond 18,
// the nearest marked station, dropped lines, provenance flags, read errors,
// lookups by batch point, the detail-mask record and the table state.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwerror.h"
#include "designrun/detailpoints.h"
#include "designrun/pointtables.h"
#include "platform/plat_test.h"
#include "runfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

// Member 7: stations 0..3 at s = 0, 0.5, 1.0, 1.5; member 8: stations 4, 5.
// Detail marks at stations 1 and 3, an export mark at station 0; nodes 10
// (reals 0) and 20 (reals 1), node 20 a detail node.
runfixture::ListedSyst syst()
{
    // The lists members and s run parallel, and the position in them is the station index that
    // w[0] of a record and the window functions use later.
    runfixture::ListedSyst y;
    y.members = {7, 7, 7, 7, 8, 8};
    y.s = {0.0f, 0.5f, 1.0f, 1.5f, 0.0f, 1.0f};
    // The number of the mark comes first, the station index second: detail point 2 sits at station
    // 3, s = 1.5 of member 7. The node list below has the same order.
    y.sdetail = {{1, 1}, {2, 3}};
    y.sexport = {{5, 0}};
    y.nodes = {10, 20};
    y.node_reals = {{{0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1}}};
    y.ndetail = {{3, 1}};
    return y;
}

// Detail point lists, tables and error state outlive a test, so they are reset both before and
// after it.
class Detailpoints : public frametest::ScratchDir {
protected:
    runfixture::ListedSyst y = syst();
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Detailpoints();
        // The prefix DP makes Open_Project_File("XXNX.EIN") find the DPXXNX.EIN that read()
        // writes; the two names must be changed together.
        Set_Project_Prefix("DP");
        build();
    }
    void TearDown() override
    {
        Reset_Detailpoints();
        Free_Syst_Xtr();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
    void build()
    {
        SystDescription d = runfixture::describe(y);
        // A fatal failure here counts for SetUp as well, so googletest then skips the test body
        // instead of running it on missing tables.
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
    }
    // Replaces the input file with the given text and reads both sections with the built-in
    // defaults. The answer is 1 on success and 0 after a read error; the caller keeps ownership of
    // the stream, so it is closed here.
    int32_t read(const std::string &text)
    {
        write_file("DPXXNX.EIN", text);
        FILE *f = Open_Project_File("XXNX.EIN", "r");
        const int32_t rc = Read_Detailpoints(f, "2DETAILPOINTS", 1, &Member_Detail_Default(), "4DETAILPOINTS", 3,
                                             &Node_Detail_Default());
        std::fclose(f);
        return rc;
    }
};

TEST_F(Detailpoints, DefaultRecords)
{
    // w[0] is the point index, -1 as long as the record belongs to no point, and w[k] is switch k.
    // Member and node defaults differ in switches 16 and 17 alone.
    const DetailpointRecord &m = Member_Detail_Default();
    const DetailpointRecord &n = Node_Detail_Default();
    const int32_t want_m[19] = {-1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 2, 1, 1, 1, 0};
    const int32_t want_n[19] = {-1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 2, 1, 0, 0, 0};
    for (int k = 0; k < 19; ++k) {
        EXPECT_EQ(m.w[k], want_m[k]) << k;
        EXPECT_EQ(n.w[k], want_n[k]) << k;
    }
    for (int k = 19; k < 25; ++k)
        EXPECT_EQ(m.w[k], 0);
    EXPECT_EQ(m.text, nullptr);
}

TEST_F(Detailpoints, BothSectionsSwitchesAndNearestStation)
{
    // The node section stands first here although read() names the member section first. A node
    // line gives number, three reals, the switch count and the switches; a member line gives
    // number, s, count and switches. Position 1.4 goes to station 3, since 1.5 is 0.1 away and 0.5
    // is 0.9 away.
    ASSERT_EQ(read("AUFT\n x\n4DETAILPOINTS\n 0\n 2\n 20 1.0 2.0 3.0 2 0 0\n 99 0 0 0 1 5\n"
                   "2DETAILPOINTS\n 0\n 4\n"
                   " 7 1.0 25 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35\n"
                   " 7 1.4 1 0\n"
                   " 8 0.0 1 0\n"
                   " 9 0.0 1 0\n"),
              1);
    const DetailpointLists &l = Detailpoint_Lists();
    ASSERT_EQ(l.nodes.size(), 1u);   // node 99 is no detail node
    // w[0] holds the index in the node table (node 20 is entry 1), neither the node number nor its
    // detail number 3.
    EXPECT_EQ(l.nodes[0].w[0], 1);
    EXPECT_EQ(l.nodes[0].w[1], 0);
    EXPECT_EQ(l.nodes[0].w[2], 0);
    EXPECT_EQ(l.nodes[0].w[3], 1);   // default beyond m
    ASSERT_EQ(l.members.size(), 2u); // members 8 (no marked station) and 9 dropped
    // m = 25 reads 18 switches; s = 1.0 lies as near to 0.5 as to 1.5: the first.
    EXPECT_EQ(l.members[0].w[0], 1);
    // The line counts up from 11, so switch 1 is 11 and switch 18 is 28; the seven values 29 to 35
    // are read past.
    for (int sw = 1; sw <= 18; ++sw)
        EXPECT_EQ(l.members[0].w[sw], 10 + sw) << sw;
    EXPECT_EQ(l.members[1].w[0], 3);
    EXPECT_EQ(l.members[1].w[1], 0);
    // Export station: member provenance on; switch 9 of the first line too.
    EXPECT_EQ(l.member_provenance, 1);
    // No node carries an export mark, and node 20 keeps the default 0 in switches 9 and 18.
    EXPECT_EQ(l.node_provenance, 0);
    // Lookups through the window.
    Set_Station_Window(1, 3);
    // Batch index i means station 1 + i: index 0 is station 1, index 2 is station 3. Station 2 has
    // no record and index 3 lies past the window; both get the address of the default, not a null
    // pointer.
    EXPECT_EQ(Find_Controlpoint(0)->w[0], 1);
    EXPECT_EQ(Find_Controlpoint(1), &l.member_default);
    EXPECT_EQ(Find_Controlpoint(2)->w[0], 3);
    EXPECT_EQ(Find_Controlpoint(3), &l.member_default);
    Set_Node_Window(1, 1);
    EXPECT_EQ(Find_Detailpoint(0)->w[0], 1);
    Set_Node_Window(0, 1);
    EXPECT_EQ(Find_Detailpoint(0), &l.node_default);
}

// Without "4DETAILPOINTS" the member section is read all the same.
TEST_F(Detailpoints, MemberOnlySectionIsRead)
{
    ASSERT_EQ(read("2DETAILPOINTS\n 0\n 1\n 7 1.5 3 0 0 0\n"), 1);
    ASSERT_EQ(Detailpoint_Lists().members.size(), 1u);
    EXPECT_EQ(Detailpoint_Lists().members[0].w[0], 3);
    EXPECT_EQ(Detailpoint_Lists().members[0].w[3], 0);
    // No sections at all: defaults, flags from the export marks alone.
    ASSERT_EQ(read("AUFT\n x\n"), 1);
    // A new read replaces the lists, so the record of the first read is gone.
    EXPECT_TRUE(Detailpoint_Lists().members.empty());
    EXPECT_EQ(Detailpoint_Lists().member_provenance, 1);
    EXPECT_EQ(Detailpoint_Lists().node_provenance, 0);
}

TEST_F(Detailpoints, ProvenanceFromNodeSwitches)
{
    // The 18 switches repeat the node defaults except for the last one, so switch 18 alone turns
    // the node provenance on.
    ASSERT_EQ(read("4DETAILPOINTS\n 0\n 1\n 20 0 0 0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 0 0 1\n"), 1);
    EXPECT_EQ(Detailpoint_Lists().node_provenance, 1);
    DetailpointRecord d = Node_Detail_Default();
    // The same switch set in the default handed over has the same effect, even when the input has
    // no section and thus no record.
    d.w[18] = 1;
    write_file("DPXXNX.EIN", "AUFT\n");
    FILE *f = Open_Project_File("XXNX.EIN", "r");
    ASSERT_EQ(Read_Detailpoints(f, "2DETAILPOINTS", 1, nullptr, "4DETAILPOINTS", 3, &d), 1);
    std::fclose(f);
    EXPECT_EQ(Detailpoint_Lists().node_provenance, 1);
    EXPECT_EQ(Detailpoint_Lists().node_default.w[18], 1);
}

// An error ends the reading with answer 0, but complete records read before it stay in the list. A
// record that breaks off, as with one switch given of two, is not kept.
TEST_F(Detailpoints, ReadErrorsKeepWhatWasReadAndWarn)
{
    struct Case {
        const char *text;
        const char *message;
        size_t members;
    } cases[] = {
        {"2DETAILPOINTS\n 1\n 1\n 7 1.5 0\n",
         "Abschnitt 2DETAILPOINTS, Zeile 2 \" 1\": erwartet: die 0 am Anfang des Abschnitts, gefunden: 1.", 0},
        {"AUFT\n\n2DETAILPOINTS\n 0\n 2\n 7 0.5 0\n 7 x 0\n",
         "Abschnitt 2DETAILPOINTS, Zeile 7 \" 7 x 0\": erwartet: die Stelle s des Detailpunktes in m (eine endliche "
         "Zahl), gefunden: \"x\".",
         1},
        {"2DETAILPOINTS\n 0\n 2\n 7 0.5 0\n",
         "Abschnitt 2DETAILPOINTS, Zeile 5 \"\": die Datei endet; erwartet: eine Zeile des Detailpunktes.", 1},
        {"2DETAILPOINTS\n 0\n -1\n",
         "Zeile 3 \" -1\": erwartet: die Anzahl der Detailpunkte (0 oder mehr), gefunden: -1.", 0},
        {"2DETAILPOINTS\n 0\n 1\n 7 0.5 2 1\n",
         "Zeile 4 \" 7 0.5 2 1\": erwartet: der Schalter 2 von 2 (eine ganze Zahl), gefunden: das Zeilenende.", 0},
        {"4DETAILPOINTS\n 0\n 1\n 20 1 2 nan 0\n",
         "Abschnitt 4DETAILPOINTS, Zeile 4 \" 20 1 2 nan 0\": erwartet: ein Wert des Detailpunktes (eine endliche "
         "Zahl), gefunden: \"nan\".",
         0},
    };
    for (const Case &c : cases) {
        // The error state and the old error file must go before each case, or a message of the
        // case before could satisfy the search.
        Reset_Nachweis_Error();
        std::filesystem::remove("DPnw.erf");
        EXPECT_EQ(read(c.text), 0) << c.text;
        EXPECT_EQ(Detailpoint_Lists().members.size(), c.members) << c.text;
        const std::string erf = read_file("DPnw.erf");
        EXPECT_NE(erf.find("Fehler beim Lesen der Detailpunkte: "), std::string::npos) << erf;
        EXPECT_NE(erf.find(c.message), std::string::npos) << erf;
        EXPECT_EQ(read_file("DPnw.rti"), "STAT 2\n");
    }
}

TEST_F(Detailpoints, NearestDesignpointOverTwoColumns)
{
    const PointTable &s = Point_Tables().stations;
    const float at[1] = {0.1f};
    // From 0.1 the nearest detail mark is station 1, 0.4 away. With the export column added,
    // station 0 at 0.1 wins. A member without marks or missing from the table gives -1.
    EXPECT_EQ(Find_Nearest_Designpoint(7, at, s.detail_number.data(), nullptr), 1);
    EXPECT_EQ(Find_Nearest_Designpoint(7, at, s.detail_number.data(), s.export_number.data()), 0);
    EXPECT_EQ(Find_Nearest_Designpoint(8, at, s.detail_number.data(), s.export_number.data()), -1);
    EXPECT_EQ(Find_Nearest_Designpoint(6, at, s.detail_number.data(), nullptr), -1);
    EXPECT_EQ(Find_Knoten_Detailpunkt(20), 1);
    EXPECT_EQ(Find_Knoten_Detailpunkt(10), -1);
}

// The mask cache belongs to the station, not to the batch index: the same
// index in the next batch names another station.
TEST_F(Detailpoints, DetailMaskRecordFollowsTheStation)
{
    // Switches 11, 12 and 13 give the mask bits 1, 2 and 4. The first record has 11 and 12 on, 13
    // off, 14 at 7 and 18 on; the second has 11 off, 12 and 13 on.
    ASSERT_EQ(read("2DETAILPOINTS\n 0\n 2\n 7 0.5 18 0 0 0 0 0 0 0 0 0 0 1 1 0 7 0 0 0 1\n"
                   " 7 1.5 13 0 0 0 0 0 0 0 0 0 0 0 1 1\n"),
              1);
    Set_Station_Window(0, 2);
    const DetailMaskRecord *m = Get_Detail_Mask_Record(1);
    EXPECT_EQ(m->station, 1);
    EXPECT_EQ(m->mask, 1 + 2);
    EXPECT_EQ(m->switch18, 0x10000);
    EXPECT_EQ(m->switch14, 7);
    EXPECT_EQ(Get_Detail_Mask_Switch14(1), 7);
    Set_Station_Window(2, 2);
    m = Get_Detail_Mask_Record(1);   // station 3: switch 11 off
    EXPECT_EQ(m->station, 3);
    EXPECT_EQ(m->mask, 0);
    EXPECT_EQ(m->switch18, 0);
    // Switch 14 was not given for station 3 and so keeps its default 2, yet 0 comes back: with
    // switch 11 off the whole record counts as off.
    EXPECT_EQ(Get_Detail_Mask_Switch14(1), 0);
    m = Get_Detail_Mask_Record(0);   // station 2: the default (11, 12, 13 on)
    EXPECT_EQ(m->mask, 7);
    EXPECT_EQ(m->switch14, 2);
}

// Switch 6 off empties the table whatever the others say. Otherwise switches 7, 8 and 9 add 1, 2
// and 4 to groups. Without switch 9 the right edge is 10 + 24 (switch 7) + 63 (switch 8), so both
// give 97. With it the edge is 130 and the start column is 118 less the same widths, 118 - 24 - 63
// = 31.
TEST_F(Detailpoints, MemberTableStateFromSwitches)
{
    struct Case {
        int s6, s7, s8, s9, groups, right, start, width;
    } cases[] = {{0, 1, 1, 1, 0, 10, 0, 0},   {1, 0, 0, 0, 0, 10, 0, 0},   {1, 1, 0, 0, 1, 34, 0, 0},
                 {1, 0, 1, 0, 2, 73, 0, 0},   {1, 1, 1, 0, 3, 97, 0, 0},   {1, 0, 0, 1, 4, 130, 118, 116},
                 {1, 1, 0, 1, 5, 130, 94, 116}, {1, 0, 1, 1, 6, 130, 55, 116}, {1, 1, 1, 1, 7, 130, 31, 116}};
    for (const Case &c : cases) {
        DetailpointRecord r = Member_Detail_Default();
        r.w[6] = c.s6;
        r.w[7] = c.s7;
        r.w[8] = c.s8;
        r.w[9] = c.s9;
        // The default is 1, so a row mode of 2 can come from this record alone.
        r.w[10] = 2;
        MemberTableState st{};
        Build_Stab_Tabellen_Zustand(&r, 4, &st);
        EXPECT_EQ(st.point, 4);
        EXPECT_EQ(st.groups, c.groups) << c.s6 << c.s7 << c.s8 << c.s9;
        EXPECT_EQ(st.right_edge, c.right) << c.s6 << c.s7 << c.s8 << c.s9;
        EXPECT_EQ(st.start_column, c.start) << c.s6 << c.s7 << c.s8 << c.s9;
        EXPECT_EQ(st.width, c.width);
        EXPECT_EQ(st.first_edge, 10);
        EXPECT_EQ(st.row_mode, 2);
    }
    EXPECT_EQ(Map_Zeilenmodus(2), 2);
    EXPECT_EQ(Map_Zeilenmodus(0), 1);
    EXPECT_EQ(Map_Zeilenmodus(3), 1);
}

TEST_F(Detailpoints, ControlpointSection)
{
    // After version 1 come blocks of kind and count, ended by 0. Kinds 2 and 4 are asked for
    // below, so the block of kind 3 must be read over without losing the place. TXB4 announces a
    // text of four bytes on the next line, TXB0 none; then follow the switch count and the
    // switches.
    write_file("DPXXNX.EIN", "CONTROLPOINTS\n 1\n 2 2\n 5 1 0 9 0.75 TXB4\n\xAEText\xAF\n 2 0 1\n"
                             " 6 0 1 0 1.5 TXB0\n 0\n 3 1\n 1 1 1 0 0 TXB0\n 0\n 4 1\n 8 0 0 0 0 TXB0\n 1 0\n 0\n");
    FILE *f = Open_Project_File("XXNX.EIN", "r");
    ASSERT_EQ(Read_Controlpoints(f, nullptr, 2, nullptr, 4, nullptr), 1);
    std::fclose(f);
    const DetailpointLists &l = Detailpoint_Lists();
    ASSERT_EQ(l.members.size(), 2u);
    ASSERT_EQ(l.nodes.size(), 1u);
    EXPECT_EQ(l.members[0].w[19], 2);
    EXPECT_EQ(l.members[0].w[20], 5);
    // The second and third numbers of a line are packed into one word: "1 0" gives 1, and "0 1" of
    // the second record gives 2.
    EXPECT_EQ(l.members[0].w[21], 1);
    EXPECT_EQ(l.members[0].w[22], 9);
    float s = 0;
    // The real 0.75 is stored bit for bit in an integer word, so it is copied out and not
    // converted.
    std::memcpy(&s, &l.members[0].w[23], 4);
    EXPECT_EQ(s, 0.75f);
    ASSERT_NE(l.members[0].text, nullptr);
    EXPECT_STREQ(l.members[0].text, "Text");
    EXPECT_EQ(l.members[0].w[1], 0);
    EXPECT_EQ(l.members[0].w[2], 1);
    EXPECT_EQ(l.members[1].w[21], 2);
    EXPECT_EQ(l.nodes[0].w[20], 8);
    // Only switch 1 is given, so 16 comes from the default; 0 shows the node default, as the
    // member default has 1 there.
    EXPECT_EQ(l.nodes[0].w[16], 0);   // the node default
    // A version above 1 fails.
    write_file("DPXXNX.EIN", "CONTROLPOINTS\n 2\n 0\n");
    f = Open_Project_File("XXNX.EIN", "r");
    EXPECT_EQ(Read_Controlpoints(f, nullptr, 2, nullptr, 4, nullptr), 0);
    std::fclose(f);
}

} // namespace
