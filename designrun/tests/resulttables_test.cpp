// Result tables of the detail document: tab stops of both table kinds for
// every flag set, heading blocks, table states, load-case and combination
// rows with their underline ranges, the support data and the small hooks,
// compared byte for byte.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/kernels.h"
#include "design/loadcase.h"
#include "design/nodedata.h"
#include "design/provenance.h"
#include "design/nwpunkt.h"
#include "design/results.h"
#include "design/nwerror.h"
#include "designrun/batchloop.h"
#include "designrun/betonnachweis.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/rcservices.h"
#include "designrun/resulttables.h"
#include "designrun/xtrreader.h"
#include "designrun/runstate.h"
#include "platform/plat_test.h"
#include "runfixture.h"
#include "streamtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using frametest::write_file;

namespace {

// Formats the first t.n stops as " %.2f", so a whole set compares as one string, for example "
// 5.00 23.50 50.50" for three stops. Entries behind t.n are not read; the tests compare the count
// on its own.
std::string stops_text(const TabStops &t)
{
    std::string s;
    char b[32];
    for (int32_t k = 0; k < t.n; ++k) {
        std::snprintf(b, sizeof b, " %.2f", double(t.stop[k]));
        s += b;
    }
    return s;
}

// Runs f on a fresh temporary stream and returns everything it wrote, so a writer can be compared
// with a literal byte for byte. The return value of f is dropped here; a test that needs it checks
// it inside the lambda. The stream is closed on return, so f must not keep it.
template <typename F>
std::string written(F f)
{
    FILE *s = std::tmpfile();
    f(s);
    std::string r = all_of(s);
    std::fclose(s);
    return r;
}

// One expected set of tab stops. In flags, bit 1 stands for the displacement columns, bit 2 for
// the force columns and bit 4 for the closing text column (name or factorisation). The stops
// string has the format of stops_text, with a blank before each number.
struct StopCase {
    int32_t flags;
    int32_t n, width_class;
    const char *stops;
};

TEST(ResultTables, LoadCaseStopsOfEveryFlagSet)
{
    // The columns close up when a group is missing. Forces alone start at 5.00 with further stops
    // at 23.50 and 50.50. Behind the displacements they start at 29.50, and the next stops are 18
    // and 27 further on, at 47.50 and 74.50. The name column follows 18.50 behind the last force
    // stop: 50.50 gives 69.00, 74.50 gives 93.00.
    const StopCase member[] = {{1, 1, 1, " 5.00"},
                               {2, 3, 1, " 5.00 23.50 50.50"},
                               {3, 4, 1, " 5.00 29.50 47.50 74.50"},
                               {4, 1, 1, " 5.50"},
                               {5, 2, 1, " 5.00 30.00"},
                               {6, 4, 1, " 5.00 23.50 50.50 69.00"},
                               {7, 5, 2, " 5.00 29.50 47.50 74.50 93.00"}};
    // At a node the forces take one stop instead of three, so the full set has three stops: 5.00,
    // 29.50 and 57.00.
    const StopCase node[] = {{1, 1, 1, " 5.00"},         {2, 1, 1, " 5.00"},
                             {3, 2, 1, " 5.00 29.50"},   {4, 1, 1, " 5.50"},
                             {5, 2, 1, " 5.00 30.00"},   {6, 2, 1, " 5.00 33.00"},
                             {7, 3, 1, " 5.00 29.50 57.00"}};
    for (int32_t is_node : {0, 1})
        for (const StopCase &c : is_node ? node : member) {
            SCOPED_TRACE(testing::Message() << "node " << is_node << " flags " << c.flags);
            const TabStops t = Lastfall_Tabstops(is_node, c.flags);
            EXPECT_EQ(t.n, c.n);
            EXPECT_EQ(t.width_class, c.width_class);
            EXPECT_EQ(stops_text(t), c.stops);
        }
    // In the table line the 5 is the number of stops and the closing 2 the width class, the same
    // pair as in the member list above for flags 7. The stops follow on the next line, then the
    // names and the units of the columns.
    EXPECT_EQ(written([](FILE *f) { Write_Lastfall_Kopf(f, 0, 7); }),
              "\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n1 1 -1 -1 5 0 0 0 0 0 0 0 2\n"
              " 5.00 29.50 47.50 74.50 93.00\n   Nr "
              "    u       w       ┌   "
              "     n╬\\l╬r       n╬\\m╬r       m╬\\l╬r       m╬\\m╬r       q╬\\l╬r       Õ╬\\bl╬r      Õ╬\\bn╬r "
              "  Bezeichnung\n      "
              "    mm      mm      ë   "
              "     kN/m     kN/m    kNm/m    kNm/m     kN/m    kN/m╬/2╬r    kN/m╬/2╬r\n");
    EXPECT_EQ(written([](FILE *f) { Write_Lastfall_Kopf(f, 1, 4); }),
              "\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n1 1 -1 -1 1 0 0 0 0 0 0 0 1\n 5.50\n   Nr "
              "  Bezeichnung\n      \n");
    EXPECT_EQ(written([](FILE *f) { Write_Lastfall_Kopf(f, 1, 3); }),
              "\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n1 1 -1 -1 2 0 0 0 0 0 0 0 1\n 5.00 29.50\n   Nr "
              "    u╬\\x╬r      u╬\\z╬r      ┌   "
              "     ap╬\\x╬r      ap╬\\z╬r      am╬\\y╬r \n      "
              "    mm      mm      ë   "
              "     kN/m     kN/m    kNm/m\n");
    // No flag: no table.
    EXPECT_EQ(written([](FILE *f) { EXPECT_EQ(Write_Lastfall_Kopf(f, 0, 0), 0); }), "");
}

TEST(ResultTables, CombinationStopsOfEveryGroupSet)
{
    // These are the load-case stops moved right by 4.00, since the type column is wider than the
    // number column: 5.00 becomes 9.00, 93.00 becomes 97.00. The width class differs too: here it
    // is 2 as soon as bit 4 is set, while a load-case table has 2 for the full member set alone.
    const StopCase member[] = {{1, 1, 1, " 9.00"},
                               {2, 3, 1, " 9.00 27.50 54.50"},
                               {3, 4, 1, " 9.00 33.50 51.50 78.50"},
                               {4, 1, 2, " 9.50"},
                               {5, 2, 2, " 9.00 34.00"},
                               {6, 4, 2, " 9.00 27.50 54.50 73.00"},
                               {7, 5, 2, " 9.00 33.50 51.50 78.50 97.00"}};
    const StopCase node[] = {{1, 1, 1, " 9.00"},         {2, 1, 1, " 9.00"},
                             {3, 2, 1, " 9.00 33.50"},   {4, 1, 2, " 9.50"},
                             {5, 2, 2, " 9.00 34.00"},   {6, 2, 2, " 9.00 37.00"},
                             {7, 3, 2, " 9.00 33.50 61.00"}};
    DetailpointRecord r{};
    for (int32_t is_node : {0, 1})
        for (const StopCase &c : is_node ? node : member) {
            SCOPED_TRACE(testing::Message() << "node " << is_node << " flags " << c.flags);
            // Switch 6 turns the combination tables on; without it the state has no groups.
            // Switches 7, 8 and 9 then give the bits 1, 2 and 4, so flags 5 sets switches 7 and 9.
            r.w[6] = 1;
            r.w[7] = c.flags & 1;
            r.w[8] = (c.flags >> 1) & 1;
            r.w[9] = (c.flags >> 2) & 1;
            // The node state is built with the support argument 1, because a node without support
            // loses the force bit and the sets 2, 3, 6 and 7 could not arise.
            MemberTableState s{};
            if (is_node)
                Build_Knoten_Tabellen_Zustand(&r, 0, 1, &s);
            else
                Build_Stab_Tabellen_Zustand(&r, 0, &s);
            // The stops below are computed from s.groups and not from c.flags, so a wrong state
            // would make their comparison meaningless; the test stops here instead.
            ASSERT_EQ(s.groups, c.flags);
            const TabStops t = Kombination_Tabstops(is_node, s.groups, s.first_edge, s.right_edge);
            EXPECT_EQ(t.n, c.n);
            EXPECT_EQ(t.width_class, c.width_class);
            EXPECT_EQ(stops_text(t), c.stops);
        }
}

TEST(ResultTables, CombinationHeaders)
{
    // The values go in by position: point, group bits, row mode, first edge, right edge, start
    // column, width. With groups 7 the header has all five stops of the combination table.
    MemberTableState s{0, 7, 1, 10, 130, 31, 116};
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Kombination_Kopf(f, &s); }),
              "\n#SHOWTABLE\n0 1 0\n ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 5 0 0 0 0 0 0 0 2\n"
              " 9.00 33.50 51.50 78.50 97.00\n   ╬bTyp╬r    "
              "    u       w       ┌   "
              "     n╬\\l╬r       n╬\\m╬r       m╬\\l╬r       m╬\\m╬r       q╬\\l╬r       Õ╬\\bl╬r      Õ╬\\bn╬r "
              "  Faktorisierung\n         "
              "    mm      mm      ë   "
              "     kN/m     kN/m    kNm/m    kNm/m     kN/m     kN/m╬/2╬r    kN/m╬/2╬r\n");
    // Groups 2 at a node leaves the three reaction columns and a single stop. Unlike the member
    // header, the node header also carries the check's number and name as a title.
    MemberTableState n{0, 2, 1, 10, 37, 0, 0};
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Kombination_Kopf(f, &n, 3, "Tragfähigkeit"); }),
              "\n#SHOWTABLE\n1 2 0\n Nachweis 3:  Tragfähigkeit\n \n ╬b╬_Ergebnisse der Lastkombinationen╬r\n"
              "1 1 -1 -1 1 0 0 0 0 0 0 0 1\n 9.00\n   ╬bTyp╬r    "
              "     ap╬\\x╬r      ap╬\\z╬r      am╬\\y╬r \n          "
              "     kN/m     kN/m    kNm/m\n");
    // Switch 6 off: no group, no header.
    DetailpointRecord r{};
    // The three group switches are on but switch 6 is still 0, so the groups come out as 0 and the
    // header writer returns 0 without writing.
    r.w[7] = r.w[8] = r.w[9] = 1;
    Build_Stab_Tabellen_Zustand(&r, 0, &s);
    EXPECT_EQ(s.groups, 0);
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Kombination_Kopf(f, &s), 0); }), "");
}

TEST(ResultTables, TableStatesAndLoadCaseFlags)
{
    DetailpointRecord r{};
    // Switch 10 is not a group: it is taken over as the row mode, which later decides whether a
    // table gets the rows of the single items, the extremes over all items, or neither.
    r.w[6] = r.w[7] = r.w[8] = r.w[9] = 1;
    r.w[10] = 2;
    MemberTableState s{};
    Build_Knoten_Tabellen_Zustand(&r, 4, 1, &s);
    EXPECT_EQ(s.groups, 7);
    // The subtracted 61 is the stop of the factorisation column for the full node set (61.00 in
    // the combination list above), so 129 - 61 = 68 characters remain for its first line. Without
    // the reactions that column moves to 34.00, and 129 - 34 = 95 characters remain.
    EXPECT_EQ(s.start_column, 129 - 61);
    EXPECT_EQ(s.width, 117);
    EXPECT_EQ(s.right_edge, 131);
    EXPECT_EQ(s.row_mode, 2);
    EXPECT_EQ(s.point, 4);
    // A node without support shows no reactions.
    Build_Knoten_Tabellen_Zustand(&r, 4, 0, &s);
    // The state asks for 7, but the support argument 0 takes out bit 2: 7 - 2 = 5.
    EXPECT_EQ(s.groups, 5);
    EXPECT_EQ(s.start_column, 129 - 34);

    // Load-case flags: switches 3, 4, 5; switch 4 at a node needs a support.
    r.w[3] = r.w[4] = r.w[5] = 0;
    // The second argument says whether there is a support, the third whether the point is a node.
    // At a member the support does not matter: with all switches on, (0, 0) still gives 7, while
    // the node (0, 1) drops to 5.
    EXPECT_EQ(Lastfall_Tabellen_Flags(&r, 1, 0), 0);
    r.w[5] = 1;
    EXPECT_EQ(Lastfall_Tabellen_Flags(&r, 1, 0), 4);
    r.w[3] = r.w[4] = 1;
    EXPECT_EQ(Lastfall_Tabellen_Flags(&r, 0, 0), 7);
    EXPECT_EQ(Lastfall_Tabellen_Flags(&r, 0, 1), 5);
    EXPECT_EQ(Lastfall_Tabellen_Flags(&r, 1, 1), 7);
    // The first two values are the node's coordinates and do not count. One nonzero entry among
    // the last three makes a support, here the 3 for the rotation.
    const float free_node[5] = {1, 2, 0, 0, 0};
    const float spring[5] = {1, 2, 0, 0, 3};
    EXPECT_EQ(Knoten_Hat_Lager(free_node), 0);
    EXPECT_EQ(Knoten_Hat_Lager(spring), 1);
}

TEST(ResultTables, LoadCaseRows)
{
    // One value set serves both table kinds. The first three are displacements; behind them a
    // member row takes seven values and a node row three. The 0.001 shows that small values are
    // rounded to two decimals and print as 0.00.
    const float v[10] = {1.234f, -2.5f, 0.001f, 10, 20, 30, 40, 50, 60, 70};
    // Flags 1 has no name column, so "Eigengewicht" must not appear in the row even though it is
    // passed.
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Lastfall_Zeile(f, 1, 3, v, "Eigengewicht"), 1); }),
              "    3     1.23   -2.50    0.00\n");
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Lastfall_Zeile(f, 4, 2, v, "Imperfektion"); }),
              "    2   Imperfektion\n");
    // Flags 6 asks for the name column, but an empty name adds nothing, not even the separating
    // blanks.
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Lastfall_Zeile(f, 6, 12, v, ""); }),
              "   12     10.00    20.00    30.00    40.00    50.00    60.00    70.00\n");
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Lastfall_Zeile(f, 3, 1, v, "G"); }),
              "    1     1.23   -2.50    0.00    10.00    20.00    30.00\n");
}

TEST(ResultTables, CombinationRowsAndUnderlineRanges)
{
    float a = 0, b = 0;
    // The arguments are node or member, group bits and value index. Displacements are 8 apart from
    // 9.7 on, so value 1 has 17.7 to 25.3. Forces are 9 apart and also start at 9.7 when they
    // stand alone: value 4 is the second force, 9.7 + 9 = 18.7.
    ASSERT_EQ(Unterstreichung(0, 2, 4, &a, &b), 1);
    EXPECT_FLOAT_EQ(a, 18.7f);
    EXPECT_FLOAT_EQ(b, 27.3f);
    // With the displacements in front the forces move right by 24, so value 4 goes from 18.7 to
    // 42.7. Value 9 is five columns further: 42.7 + 5 x 9 = 87.7.
    Unterstreichung(0, 3, 4, &a, &b);
    EXPECT_FLOAT_EQ(a, 42.7f);
    EXPECT_FLOAT_EQ(b, 51.3f);
    Unterstreichung(0, 3, 9, &a, &b);
    EXPECT_FLOAT_EQ(a, 87.7f);
    EXPECT_FLOAT_EQ(b, 96.3f);
    Unterstreichung(1, 3, 2, &a, &b);
    EXPECT_FLOAT_EQ(a, 25.7f);
    EXPECT_FLOAT_EQ(b, 33.3f);
    Unterstreichung(1, 2, 5, &a, &b);
    EXPECT_FLOAT_EQ(a, 27.7f);
    EXPECT_FLOAT_EQ(b, 36.3f);
    // A node has the values 0 to 5, so 6 gives no range.
    EXPECT_EQ(Unterstreichung(1, 3, 6, &a, &b), 0);

    const float v[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Groups 2 prints the seven forces and skips the three displacements, which is why the row
    // begins with v[3] = 4.00. The underline range in the row is the one computed above for groups
    // 2 and value 4.
    const MemberTableState forces{0, 2, 1, 10, 73, 0, 0};
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Kombination_Zeile(f, &forces, 4, 1, v, nullptr), 1); }),
              "  ╬{U18.7 27.3}max n╬\\m╬r       4.00     5.00     6.00     7.00     8.00     9.00    10.00\n");
    // A displacement index is not shown without its group; a plain row is.
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Kombination_Zeile(f, &forces, 0, 0, v, nullptr), 0); }),
              "");
    // The index -1 marks a row that belongs to no extreme value. It gets "----" in place of min or
    // max and has no underline range.
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Kombination_Zeile(f, &forces, -1, 0, v, nullptr); }),
              "   ----       4.00     5.00     6.00     7.00     8.00     9.00    10.00\n");
    const MemberTableState node{0, 1, 1, 10, 34, 0, 0};
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Kombination_Zeile(f, &node, 1, 0, v, nullptr); }),
              "  ╬{U17.7 25.3}min u╬\\z╬r      1.00    2.00    3.00\n");
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Kombination_Zeile(f, &node, 2, 1, v, nullptr); }),
              "  ╬{U25.7 33.3}max ┌       1.00    2.00    3.00\n");
    // Two kinds of unusable index behave differently: 3 is a valid node value whose group is off,
    // so the row is left out, while 7 is no node value at all and gives a plain row.
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Kombination_Zeile(f, &node, 3, 1, v, nullptr); }), "");
    EXPECT_EQ(written([&](FILE *f) { Write_Knoten_Kombination_Zeile(f, &node, 7, 1, v, nullptr); }),
              "   ----       1.00    2.00    3.00\n");
    // Empty state: nothing.
    const MemberTableState none{0, 0, 1, 10, 10, 0, 0};
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Kombination_Zeile(f, &none, -1, 0, v, nullptr), 0); }),
              "");
}

// With the factorisation group a row ends with the provenance of its value,
// wrapped before a "+" at the state's start column (the line padded with
// '.') and continued behind the layout group of its table kind.
TEST(ResultTables, FactorisationColumnWrapsTheProvenance)
{
    // The numbers in the expected text come from here: action 5 gives "Ew5", load cases 3 and 4
    // give "Lf3" and "Lf4", and the check's id 2 gives "Nw2".
    Einwirkungsgruppe *actions = New_Einwirkungsgruppe();
    Einwirkung *a = Create_Einwirkung(actions->actions, 1, 1, 1, 5, 1, "", 0, nullptr);
    Lastfall *lf3 = Create_Lastfall(a, 1, 3, 1, "", 0, nullptr, nullptr);
    Lastfall *lf4 = Create_Lastfall(a, 1, 4, 2, "", 0, nullptr, nullptr);
    ASSERT_NE(lf4, nullptr);
    Nachweis check{};
    check.header.id = 2;
    ExtrInfoGrid *grid = New_Extrinfo(1, 10, 0);
    ASSERT_NE(grid, nullptr);
    ExtrInfoCell *cell = Get_Extrinfo_Cell(grid, 0, 4, 1);
    // The entries become one expression in this order. The check opens it as "Nw2:", and the two
    // neighbouring load cases with the same factor 1.35 share a bracket, giving 1.35*(Lf3+Lf4).
    const ExtrInfoEntry entries[] = {{EXTRINFO_NACHWEIS, 1.0f, 1.0f, &check, -1},
                                     {EXTRINFO_LASTFALL, 1.35f, 1.0f, lf3, -1},
                                     {EXTRINFO_LASTFALL, 1.35f, 1.0f, lf4, -1},
                                     {EXTRINFO_EINWIRKUNG, 1.5f, 1.0f, a, -1}};
    for (const ExtrInfoEntry &e : entries)
        ASSERT_EQ(Append_Extrinfo_Entry(&e, cell), 1);
    // "Nw2:1.35*(Lf3+Lf4)+1.5*Ew5": the last "+" within 16 characters ends
    // the first line.
    const float v[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The 16 is the start column. "Nw2:1.35*(Lf3" has 13 characters and the next "+" is the 14th,
    // which fits; the following "+" is the 19th and does not. The line therefore breaks after 13
    // characters, and three dots fill it to 16. The rest starts with "..." and keeps its "+".
    const MemberTableState member{0, 5, 1, 10, 130, 16, 116};
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Stab_Kombination_Zeile(f, &member, 1, 1, v, cell), 1); }),
              "  ╬{U17.7 25.3}max w       1.00    2.00    3.00  Nw2:1.35*(Lf3...\n"
              " ╬{╬R0 8.5}         ...+Lf4)+1.5*Ew5\n");
    // The same provenance behind a node row breaks at the same place; only the layout group and
    // the indent of the second line differ. The node's right edge and width are each one larger
    // than the member's.
    const MemberTableState node{0, 5, 1, 10, 131, 16, 117};
    EXPECT_EQ(written([&](FILE *f) { EXPECT_EQ(Write_Knoten_Kombination_Zeile(f, &node, 0, 0, v, cell), 1); }),
              "  ╬{U9.7 17.3}min u╬\\x╬r      1.00    2.00    3.00  Nw2:1.35*(Lf3...\n"
              " ╬{╬R0 9.5}          ...+Lf4)+1.5*Ew5\n");
    // Without the group, or without a cell, no factorisation.
    const MemberTableState plain{0, 1, 1, 10, 34, 0, 0};
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Kombination_Zeile(f, &plain, 1, 1, v, cell); }),
              "  ╬{U17.7 25.3}max w       1.00    2.00    3.00\n");
    EXPECT_EQ(written([&](FILE *f) { Write_Stab_Kombination_Zeile(f, &member, 1, 1, v, nullptr); }),
              "  ╬{U17.7 25.3}max w       1.00    2.00    3.00\n");
    Free_Extrinfo(grid);
    Free_Einwirkungsgruppe(actions);
}

TEST(ResultTables, ValueNames)
{
    // A member row has ten values, 0 to 9, and a node row six, 0 to 5. Outside these ranges both
    // functions return a null pointer, so a caller must check the result before printing it.
    EXPECT_STREQ(Get_Wert_Name(0), "u");
    EXPECT_STREQ(Get_Wert_Name(2), "┌");
    EXPECT_STREQ(Get_Wert_Name(9), "Õ╬\\bm╬r");
    EXPECT_EQ(Get_Wert_Name(10), nullptr);
    EXPECT_EQ(Get_Wert_Name(-1), nullptr);
    EXPECT_STREQ(Get_Knoten_Wert_Name(4), "ap╬\\z╬r");
    EXPECT_EQ(Get_Knoten_Wert_Name(6), nullptr);
    // The texts are written in a single-byte character set: "┌" is 0xDA, as in the DOS code pages
    // 437 and 850. Compiled as UTF-8 the name would start with 0xE2, and all byte comparisons of
    // the tables would shift.
    EXPECT_EQ(static_cast<unsigned char>(Get_Wert_Name(2)[0]), 0xDA);
}

// Member 7 with stations 0 and 1 (s = 0 and 0.5), station 1 detail point 3;
// nodes 20 (fixed in x, spring 1000 in z, free rotation) and 30 (no
// support), detail points 4 and 5; no export points.
runfixture::ListedSyst syst()
{
    runfixture::ListedSyst y;
    y.members = {7, 7};
    y.s = {0.0f, 0.5f};
    y.nodes = {20, 30};
    // Each node has its two coordinates and then the supports in x, in z and against rotation: -1
    // is fixed, 0 is free and a positive value is a spring stiffness.
    y.node_reals = {{{1.5f, 2.25f, -1, 1000, 0}}, {{4.0f, 5.0f, 0, 0, 0}}};
    y.sdetail = {{3, 1}};
    y.ndetail = {{4, 0}, {5, 1}};
    return y;
}

// Gives each test the small structure of syst() and freshly reset global state. Tests address
// stations and nodes by their index in the batch, 0 or 1, but read the output back by detail
// number: 3 for station 1, 4 and 5 for the nodes.
class ResultTablePoints : public frametest::ScratchDir {
protected:
    runfixture::ListedSyst y = syst();
    void SetUp() override
    {
        // The scratch directory is made first and given up last in TearDown, so the resets in
        // between run while it exists.
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Detailpoints();
        Reset_Detail_Texts();
        Reset_NWDP_State();
        Reset_Nachweis_Lauf();
        Reset_Result_Document_Hooks();
        Reset_Result_Tables();
        Set_Project_Prefix("RT");
        SystDescription d = runfixture::describe(y);
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
        // Both windows hold the indices 0 and 1. The tests use 2 as the first index outside the
        // batch, so widening a window would change what those refusals mean.
        Set_Station_Window(0, 2);
        Set_Node_Window(0, 2);
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        Reset_Detail_Texts();
        Reset_NWDP_State();
        Reset_Nachweis_Lauf();
        Reset_Detailpoints();
        Free_Syst_Xtr();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
    // Returns the text of one section of NWDP.TMP. The key is the detail number e, a second number
    // p and the section number n, which is 100 for the member tables and 101 for the node tables
    // in these tests. A section without text gives an empty string.
    static std::string section(FILE *src, int32_t e, int32_t p, int32_t n)
    {
        FILE *out = std::tmpfile();
        Copy_Detail_Sections(src, out, e, p, n);
        std::string s = all_of(out);
        std::fclose(out);
        // Copying moves the read position of the shared stream. Going back to the end keeps later
        // writes behind the existing text, and C also demands a positioning call between reading
        // and writing on one stream.
        std::fseek(src, 0, SEEK_END);
        return s;
    }
};

TEST_F(ResultTablePoints, SupportData)
{
    EXPECT_EQ(Write_Lagerangaben(0), 0);   // NWDP.TMP not open
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Write_Lagerangaben(1), 0);   // no support
    EXPECT_EQ(Write_Lagerangaben(2), 0);   // outside the batch
    EXPECT_EQ(Write_Lagerangaben(-1), 0);
    // Node 0 shows all three support kinds in one line: -1 in x prints "fest", 1000 in z prints
    // the spring value, and 0 for the rotation prints "----". The refused calls wrote nothing, so
    // section 5 of node 1 stays empty.
    EXPECT_EQ(Write_Lagerangaben(0), 1);
    Close_NWDP_Section_Mark();
    EXPECT_EQ(section(nwdp, 4, 0, 101),
              "\n#SHOWTABLE\n1 0 0\n Lagerangaben\n0 0 -1 -1\n   x-Verschiebung: fest,  z-Verschiebung: "
              "C╬\\u,z╬r = 1000.00 kN/m╬/2╬r,  Verdrehung: ----\n#END_OF_TEXT\n");
    EXPECT_EQ(section(nwdp, 5, 0, 101), "");
}

TEST_F(ResultTablePoints, DetailMaskHook)
{
    // The lists are handed out as const, so the test changes the default record in place. This
    // affects every point without a record of its own, which is how one assignment reaches the
    // station under test.
    DetailpointRecord &r = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    r.w[11] = r.w[12] = r.w[13] = 1;
    r.w[18] = 0;
    Install_Result_Table_Hooks();
    ASSERT_EQ(Doc_Hook<DocHook_Mask>(DOC_DETAIL_MASK), &Get_Detail_Maske);
    ASSERT_EQ(Doc_Hook<DocHook_Name>(DOC_DETAIL_VALUE_NAME), &Get_Wert_Name);
    // Switches 11, 12 and 13 give the bits 1, 2 and 4, together 7. Switch 18 is kept apart from
    // the mask in the record, as 0 or 0x10000.
    EXPECT_EQ(Get_Detail_Maske(1), 7);
    EXPECT_EQ(Get_Detail_Mask_Record(1)->switch18, 0);
    r.w[11] = 0;
    // The mask of the last point is kept, so a changed switch shows only after another point was
    // asked for. Station 0 serves for that; it has no detail number and gives 0, although switches
    // 12 and 13 are still on.
    EXPECT_EQ(Get_Detail_Maske(0), 0);   // another point: recomputed
    r.w[11] = 1;
    r.w[12] = r.w[13] = 0;
    r.w[18] = 1;
    EXPECT_EQ(Get_Detail_Maske(1), 1);
    EXPECT_EQ(Get_Detail_Mask_Record(1)->switch18, 0x10000);
}

TEST_F(ResultTablePoints, CombinationTablesOpenPerPoint)
{
    Nachweis check{};
    check.header.id = 2;
    char name[] = "Biegung";
    check.header.name = name;
    EXPECT_EQ(Open_Stab_Kombination_Tabelle(1, nullptr, &check), 0);   // NWDP.TMP not open
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Open_Stab_Kombination_Tabelle(0, nullptr, &check), 0);   // no detail number
    EXPECT_EQ(Open_Stab_Kombination_Tabelle(2, nullptr, &check), 0);   // outside the batch
    // Leftovers of an earlier table are set on purpose. Opening a table must clear them to null
    // and -1; otherwise the first row of the new table could be taken for a continuation and lose
    // its heading.
    Result_Table_State().last_object = &check;
    Result_Table_State().last_point = 1;
    // The section is marked before the table is opened, and the header lands in it, as the
    // comparison of section 3 below shows.
    ASSERT_EQ(Mark_NWDP_Section(3, 0, 100), 1);
    EXPECT_EQ(Open_Stab_Kombination_Tabelle(1, nullptr, &check), 1);
    EXPECT_EQ(Result_Table_State().stab.point, 1);
    EXPECT_EQ(Result_Table_State().stab.groups, 3);
    EXPECT_EQ(Result_Table_State().last_object, nullptr);
    EXPECT_EQ(Result_Table_State().last_point, -1);

    // The node without support: displacements only; the block names the check.
    ASSERT_EQ(Mark_NWDP_Section(5, 0, 101), 1);
    // The same switches that gave the station groups 3 give 1 here, because node 1 has no support
    // and the reactions drop out.
    EXPECT_EQ(Open_Knoten_Kombination_Tabelle(1, nullptr, &check), 1);
    EXPECT_EQ(Result_Table_State().knoten.groups, 1);

    // Switch 6 off: the state is rebuilt empty and no header is written.
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    d.w[6] = 0;
    // A second key of 1 keeps this attempt apart from the first table. The section is marked and
    // yet stays empty, which shows that the refused header left nothing behind.
    ASSERT_EQ(Mark_NWDP_Section(3, 1, 100), 1);
    EXPECT_EQ(Open_Stab_Kombination_Tabelle(1, nullptr, &check), 0);
    EXPECT_EQ(Result_Table_State().stab.groups, 0);
    Close_NWDP_Section_Mark();

    EXPECT_EQ(section(nwdp, 3, 0, 100),
              "\n#SHOWTABLE\n0 1 0\n ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 4 0 0 0 0 0 0 0 1\n"
              " 9.00 33.50 51.50 78.50\n   ╬bTyp╬r    "
              "    u       w       ┌   "
              "     n╬\\l╬r       n╬\\m╬r       m╬\\l╬r       m╬\\m╬r       q╬\\l╬r       Õ╬\\bl╬r      Õ╬\\bn╬r "
              "\n         "
              "    mm      mm      ë   "
              "     kN/m     kN/m    kNm/m    kNm/m     kN/m     kN/m╬/2╬r    kN/m╬/2╬r\n");
    EXPECT_EQ(section(nwdp, 5, 0, 101),
              "\n#SHOWTABLE\n1 2 0\n Nachweis 2:  Biegung\n \n ╬b╬_Ergebnisse der Lastkombinationen╬r\n"
              "1 1 -1 -1 1 0 0 0 0 0 0 0 1\n 9.00\n   ╬bTyp╬r        u╬\\x╬r      u╬\\z╬r      ┌   \n          "
              "    mm      mm      ë   \n");
    EXPECT_EQ(section(nwdp, 3, 1, 100), "");
}

// Stands in for reading the extract: it fills v with 1 to 10 whatever is asked. A return value of
// 0 means that the load case has no values here, and the table then skips its row.
int32_t fake_values(int32_t number, int32_t, int32_t, ExtractFileReader *, float *v)
{
    for (int k = 0; k < 10; ++k)
        v[k] = float(k + 1);
    return number != 4;   // load case 4 has no values at the point
}
int rows_left = 0;
// Lets rows_left rows through to the real writer and then fails. The counter goes down with each
// call and is never reset here, so a test must set it before use.
int failing_row(FILE *f, int32_t flags, int32_t number, const float *values, const char *name)
{
    return rows_left-- > 0 ? Write_Stab_Lastfall_Zeile(f, flags, number, values, name) : 0;
}

TEST_F(ResultTablePoints, LoadCaseTableGroupedByAction)
{
    // The cases cover the headings: action 1 has a name, action 5 has none and shows its number
    // alone, and the action of load case 50002 is headed "Imperfektionen", with neither its number
    // 9 nor its name "Schief".
    Einwirkungsgruppe *actions = New_Einwirkungsgruppe();
    Einwirkung *g = Create_Einwirkung(actions->actions, 1, 1, 1, 1, 1, "Ständig", 0, nullptr);
    Einwirkung *w = Create_Einwirkung(actions->actions, 1, 2, 1, 5, 2, "", 0, nullptr);
    Einwirkung *i = Create_Einwirkung(actions->actions, 1, 2, 1, 9, 3, "Schief", 0, nullptr);
    ASSERT_NE(Create_Lastfall(g, 1, 3, 1, "LF3", 0, nullptr, nullptr), nullptr);
    ASSERT_NE(Create_Lastfall(g, 1, 4, 2, "LF4", 0, nullptr, nullptr), nullptr);
    ASSERT_NE(Create_Lastfall(w, 1, 12, 3, "LF12", 0, nullptr, nullptr), nullptr);
    ASSERT_NE(Create_Lastfall(i, 1, 50002, 4, "Vorverformung", 0, nullptr, nullptr), nullptr);
    Design_Run_State().actions = actions;
    int32_t numbers[5] = {3, 12, 50002, 4, 99};   // 99: no load case, no action
    ExtractFileReader reader{};
    reader.numbers = numbers;
    reader.codes = 5;
    // The second value holds the column bits: 5 is displacements and name, so the forces in v are
    // not printed.
    const LastfallTabellenFlags flags{1, 5};
    const std::string head = "\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n1 1 -1 -1 2 0 0 0 0 0 0 0 1\n 5.00 30.00\n"
                             "   Nr     u       w       ┌     Bezeichnung\n          mm      mm      ë   \n";
    EXPECT_EQ(written([&](FILE *f) {
                  EXPECT_EQ(Write_Lastfall_Tabelle(f, 0, &reader, Write_Lastfall_Kopf, Write_Stab_Lastfall_Zeile,
                                                   fake_values, &flags),
                            1);
              }),
              head + " ╬{╬R0xf00} ╬bEinwirkung 1: Ständig╬r\n"
                     "    3     1.00    2.00    3.00  LF3\n"
                     " ╬{╬R0xf00} ╬bEinwirkung 5╬r\n"
                     "   12     1.00    2.00    3.00  LF12\n"
                     " ╬{╬R0xf00} ╬bImperfektionen╬r\n"
                     "    2     1.00    2.00    3.00  Vorverformung\n"
                     " ╬{╬R0xf00} ╬b?????╬r\n"
                     "   99     1.00    2.00    3.00\n"
                     "#END_OF_TEXT\n");
    // A failing row ends the table at once.
    rows_left = 1;
    EXPECT_EQ(written([&](FILE *f) {
                  EXPECT_EQ(Write_Lastfall_Tabelle(f, 0, &reader, Write_Lastfall_Kopf, failing_row, fake_values,
                                                   &flags),
                            0);
              }),
              head + " ╬{╬R0xf00} ╬bEinwirkung 1: Ständig╬r\n"
                     "    3     1.00    2.00    3.00  LF3\n"
                     " ╬{╬R0xf00} ╬bEinwirkung 5╬r\n"
                     "#END_OF_TEXT\n");
    // Switches 3, 4 and 5 all 0: no table.
    const LastfallTabellenFlags empty{1, 0};
    EXPECT_EQ(written([&](FILE *f) {
                  EXPECT_EQ(Write_Lastfall_Tabelle(f, 0, &reader, Write_Lastfall_Kopf, Write_Stab_Lastfall_Zeile,
                                                   fake_values, &empty),
                            0);
              }),
              "");
    // The run state still points to the group, so the pointer is cleared before the group is
    // freed.
    Design_Run_State().actions = nullptr;
    Free_Einwirkungsgruppe(actions);
}

TEST_F(ResultTablePoints, SectionDescriptionFrame)
{
    EXPECT_EQ(Write_Querschnittsbeschreibung(1), 0);   // NWDP.TMP not open
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Write_Querschnittsbeschreibung(0), 0);   // no detail number
    // No design-point data: the frame stays empty.
    EXPECT_EQ(Write_Querschnittsbeschreibung(1), 1);
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    d.w[1] = 0;
    EXPECT_EQ(Write_Querschnittsbeschreibung(1), 0);
    // No load case in the extract: no load-case table.
    EXPECT_EQ(Write_Stab_Lastfallergebnisse(1), 0);
    EXPECT_EQ(Write_Knoten_Lastfallergebnisse(0), 0);
    Close_NWDP_Section_Mark();
    EXPECT_EQ(section(nwdp, 3, 0, 100), "\n#SHOWTABLE\n1 0 0\n Querschnittsbeschreibung\n0 0 -1 -1\n#END_OF_TEXT\n");
}

TEST_F(ResultTablePoints, TitledNodeRowsFollowTheSupport)
{
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    ASSERT_EQ(Mark_NWDP_Section(4, 0, 101), 1);
    Nachweis check{};
    check.header.id = 1;
    ASSERT_EQ(Open_Knoten_Kombination_Tabelle(0, nullptr, &check), 1);
    ASSERT_EQ(Result_Table_State().knoten.groups, 3);
    // The expected header is produced from the state that the opening just built, with the check's
    // number 1 and no name. This test is about the rows; the header's own text is compared in
    // CombinationHeaders.
    const std::string header =
        written([](FILE *f) { Write_Knoten_Kombination_Kopf(f, &Result_Table_State().knoten, 1, ""); });
    const float v[6] = {1, 2, 3, 4, 5, 6};
    // A row appears only where the value can differ from zero. A fixed direction has a reaction
    // but no displacement, a free one a displacement but no reaction, and the spring in z has
    // both, so values 1 and 4 are written.
    EXPECT_EQ(Write_Knoten_Kombination_Titelzeile(0, 0, 1, v, "T", nullptr), 0);   // x fixed: no u_x row
    EXPECT_EQ(Write_Knoten_Kombination_Titelzeile(0, 3, 1, v, "T", nullptr), 1);   // but an ap_x row
    EXPECT_EQ(Write_Knoten_Kombination_Titelzeile(0, 5, 0, v, "T", nullptr), 0);   // free rotation: no am_y
    // A null title and an empty one both give a row without a heading. The heading "T" therefore
    // appears once, in front of the ap_x row.
    EXPECT_EQ(Write_Knoten_Kombination_Titelzeile(0, 1, 0, v, nullptr, nullptr), 1);
    EXPECT_EQ(Write_Knoten_Kombination_Titelzeile(0, 4, 0, v, "", nullptr), 1);
    Close_NWDP_Section_Mark();
    const std::string values = "    1.00    2.00    3.00     4.00     5.00     6.00\n";
    EXPECT_EQ(section(nwdp, 4, 0, 101), header + " ╬{╬R0xf00} ╬bT╬r\n  ╬{U33.7 42.3}max ap╬\\x╬r " + values +
                                             "  ╬{U17.7 25.3}min u╬\\z╬r  " + values +
                                             "  ╬{U42.7 51.3}min ap╬\\z╬r " + values);
}

TEST_F(ResultTablePoints, ProgramHooksTakeTheWriters)
{
    Install_Result_Document_Hooks();
    for (int k : {24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40})
        EXPECT_NE(Result_Document_Hooks().slot[k], nullptr) << "slot " << k;
    // The installed hook must be the real name function and not just some non-null pointer, so its
    // result is compared with a direct call.
    EXPECT_EQ(Doc_Hook<DocHook_Name>(DOC_DETAIL_VALUE_NAME)(3), Get_Wert_Name(3));
}

TEST_F(ResultTablePoints, NodeRowsByRowMode)
{
    Nachweis one{};
    Nachweis *check = &one;
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().node_default);
    d.w[10] = 3;   // no rows of collectives and extremizations
    Lastkollektiv lk{};
    lk.header.id = 4;
    // The collective is filled by hand. Its id gives "Lastkollektiv 4", and the check must be set
    // as well, because the row mode can depend on the number of items in the check.
    lk.header.key = 1;
    lk.check = check;
    const float v[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Write_Knoten_Lastkollektiv_Zeilen(1, v, &lk, nullptr), 0);
    d.w[10] = 1;
    // The table state is kept per point, so the changed switch 10 would not be seen. An invalid
    // point number forces it to be built again.
    Result_Table_State().knoten.point = -1;
    EXPECT_EQ(Write_Knoten_Lastkollektiv_Zeilen(1, v, &lk, nullptr), 1);
    EXPECT_EQ(Write_Knoten_Lastkollektiv_Zeilen(1, v, &lk, nullptr), 1);   // same heading: not again
    Close_NWDP_Section_Mark();
    EXPECT_EQ(section(nwdp, 5, 0, 101), " ╬{╬R0xf00} ╬bLastkollektiv 4╬r\n"
                                        "   ----       1.00    2.00    3.00\n"
                                        "   ----       1.00    2.00    3.00\n");
}

TEST_F(ResultTablePoints, RowModeTwoAtANode)
{
    Nachweis *one = New_Nachweis(0, 1, 1, "A", 0, nullptr);
    Nachweis *two = New_Nachweis(0, 2, 2, "B", 0, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Check one gets a single collective, check two gets two. Row mode 2 turns on this number:
    // with one item its rows say everything, with more the extremes over all items replace them.
    Lastkollektiv *lk1 = Create_Lastkollektiv(one, 0, 1, 1, "LK1");
    Lastkollektiv *lk2 = Create_Lastkollektiv(two, 0, 2, 2, "");
    ASSERT_NE(lk1, nullptr);
    ASSERT_NE(lk2, nullptr);
    ASSERT_NE(Create_Lastkollektiv(two, 0, 3, 3, ""), nullptr);
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().node_default);
    d.w[10] = 2;
    // 144 = 2 points x 2 halves x 6 rows x 6 values. The block below says the same: 2 points, 6
    // values, 72 doubles per point, minimum half at 0, maximum half at 36.
    std::vector<double> values(144, 1.0);
    const MinMaxBlock block{values.data(), 2, 6, 72, 0, 36};
    const float v[6] = {1, 1, 1, 1, 1, 1};
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    // One collective: its rows, no extremes over all items.
    EXPECT_EQ(Write_Knoten_Lastkollektiv_Zeilen(1, v, lk1, nullptr), 1);
    EXPECT_EQ(Write_Knoten_Extremierung_Gesamt(1, &block, one, nullptr), 0);
    // Two items: only the extremes over all items.
    EXPECT_EQ(Write_Knoten_Lastkollektiv_Zeilen(1, v, lk2, nullptr), 0);
    EXPECT_EQ(Write_Knoten_Extremierung_Gesamt(1, &block, two, nullptr), 1);
    Close_NWDP_Section_Mark();
    const std::string row = "    1.00    1.00    1.00\n";
    EXPECT_EQ(section(nwdp, 5, 0, 101), " ╬{╬R0xf00} ╬bLastkollektiv 1: LK1╬r\n   ----   " + row +
                                            " ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n"
                                            "  ╬{U9.7 17.3}min u╬\\x╬r  " + row +
                                            "  ╬{U9.7 17.3}max u╬\\x╬r  " + row +
                                            "  ╬{U17.7 25.3}min u╬\\z╬r  " + row +
                                            "  ╬{U17.7 25.3}max u╬\\z╬r  " + row +
                                            "  ╬{U25.7 33.3}min ┌   " + row +
                                            "  ╬{U25.7 33.3}max ┌   " + row);
    Free_Nachweis(one);
    Free_Nachweis(two);
}

// Each half of a point's block row holds, per value j, the full row of the
// combination that gave the extreme of j, starting j rows of the block's
// width into the half. Element (point p, half h, row j, column k) holds
// 1000 p + 100 h + 10 j + k, so every printed number names its place.
TEST_F(ResultTablePoints, ExtremesOverAllItemsReadTheRowOfEachValue)
{
    Nachweis *check = New_Nachweis(0, 1, 1, "A", 0, nullptr);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(Create_Lastkollektiv(check, 0, 1, 1, ""), nullptr);
    ASSERT_NE(Create_Lastkollektiv(check, 0, 2, 2, ""), nullptr);
    // Fills both points and both halves of a block with rows of n values. For n = 6 that is 144
    // numbers, for n = 10 it is 400. Because every element encodes its own place, a wrong stride
    // or offset shows directly in the printed digits.
    auto fill = [](int32_t n) {
        std::vector<double> v(size_t(2 * 2 * n * n));
        for (int32_t p = 0; p < 2; ++p)
            for (int32_t h = 0; h < 2; ++h)
                for (int32_t j = 0; j < n; ++j)
                    for (int32_t k = 0; k < n; ++k)
                        v[size_t(p * 2 * n * n + h * n * n + j * n + k)] = 1000 * p + 100 * h + 10 * j + k;
        return v;
    };
    std::vector<double> nv = fill(6), mv = fill(10);
    const MinMaxBlock nodes{nv.data(), 2, 6, 72, 0, 36};
    const MinMaxBlock members{mv.data(), 2, 10, 200, 0, 100};
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Write_Knoten_Extremierung_Gesamt(1, &nodes, check, nullptr), 1);
    EXPECT_EQ(Write_Stab_Extremierung_Gesamt(1, &members, check, nullptr), 1);
    Close_NWDP_Section_Mark();
    // Node 1 without support: the three displacement rows of each side.
    EXPECT_EQ(section(nwdp, 5, 0, 101), " ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n"
                                        "  ╬{U9.7 17.3}min u╬\\x╬r   1000.00 1001.00 1002.00\n"
                                        "  ╬{U9.7 17.3}max u╬\\x╬r   1100.00 1101.00 1102.00\n"
                                        "  ╬{U17.7 25.3}min u╬\\z╬r   1010.00 1011.00 1012.00\n"
                                        "  ╬{U17.7 25.3}max u╬\\z╬r   1110.00 1111.00 1112.00\n"
                                        "  ╬{U25.7 33.3}min ┌    1020.00 1021.00 1022.00\n"
                                        "  ╬{U25.7 33.3}max ┌    1120.00 1121.00 1122.00\n");
    // Station 1: twenty rows; the maximum of n_m is row 4 of the maximum half.
    const std::string m = section(nwdp, 3, 0, 100);
    // Point 1, maximum half, row 4, column 0: 1000 + 100 + 40 + 0 = 1140. The row then counts up
    // to 1149 over the ten member values.
    EXPECT_NE(m.find("  ╬{U42.7 51.3}max n╬\\m╬r   1140.00 1141.00 1142.00  1143.00  1144.00  1145.00  1146.00  "
                     "1147.00  1148.00  1149.00\n"),
              std::string::npos)
        << m;
    // The last value of a member is 9, so its minimum row starts at 1000 + 0 + 90 = 1090.
    EXPECT_NE(m.find("  ╬{U87.7 96.3}min Õ╬\\bm╬r  1090.00 1091.00"), std::string::npos) << m;
    Free_Nachweis(check);
}

namespace {

// The section kind of both stations: 3 is reinforced concrete, 2 is steel. Tests change it between
// calls to switch the section without building the tables again.
int32_t g_kind = 3;
// Hands out the address of g_kind as the section data of any point asked for. The tables keep
// seeing the current value, and a test can compare the passed section pointer with &g_kind.
int kind_params(int32_t, int32_t, const float *, void **o1, void **, void **, void *)
{
    *o1 = &g_kind;
    return 1;
}

// What the summary lines of the design were handed.
struct Summary {
    int calls = 0;
    int32_t point = -1, status = 0, n_lf1 = 0, stride = 0, table_switch = -1;
    const void *section = nullptr, *table = nullptr;
    std::vector<double> max_values, min_values, lf_max;
};
Summary g_summary;

// Takes the place of the concrete summary and records its arguments. It reads value k at k x
// stride, as the real lines would, so the recorded numbers show whether the caller passed the
// right start and step. Values are appended, so a second call would lengthen the lists; SetUp
// empties them before each test.
int summary_lines(int32_t point, const void *section, const ExtrInfoGrid *table, int32_t, int32_t, int32_t status,
                  int32_t n_lf1, const double *, const double *max_lf, int32_t stride, const double *min_row,
                  const double *row, int32_t table_switch)
{
    Summary &s = g_summary;
    ++s.calls;
    s.point = point;
    s.section = section;
    s.table = table;
    s.status = status;
    s.n_lf1 = n_lf1;
    s.stride = stride;
    s.table_switch = table_switch;
    for (int32_t k = 0; k < 4; ++k) {
        s.max_values.push_back(row[k * stride]);
        s.min_values.push_back(min_row[k * stride]);
    }
    for (int32_t k = 0; k < 3; ++k)
        s.lf_max.push_back(max_lf[k * n_lf1]);
    // The mark goes to the current detail stream, which shows the place of these lines relative to
    // the "Zusammenfassung:" heading.
    std::fputs("LINES\n", CurrentDetailStream);
    return 1;
}

// The counterpart for the summary over all checks. Here the 16 values lie side by side without a
// step, and the mark goes to NWDP.TMP instead of the detail stream.
int list_lines(int32_t point, int32_t status, const double *row, const void *table)
{
    ++g_summary.calls;
    g_summary.point = point;
    g_summary.status = status;
    g_summary.table = table;
    g_summary.max_values.assign(row, row + 16);
    std::fputs("LIST\n", Get_NWDP_File());
    return 1;
}

}   // namespace

// Both stations are reinforced-concrete design points (section kind 3).
class ResultTableConcrete : public ResultTablePoints {
protected:
    void SetUp() override
    {
        ResultTablePoints::SetUp();
        const NachweispunktArtDef kind = {1, 1, "NOXA-Staebe", kind_params, nullptr};
        ASSERT_EQ(Init_Nachweispunkt_Tabellen(1, &kind), 1);
        Set_Nachweispunkt_Aktuelle_Art(1);
        const double o[1] = {0}, sc[1] = {1};
        ASSERT_EQ(Set_Stab_Lage(1, 0, 0, o, sc, nullptr), 1);
        for (int32_t p = 0; p < 2; ++p)
            ASSERT_EQ(Add_Stab_Nachweispunkt(1, 0, p, o, nullptr), 1);
        Install_Result_Document_Hooks();
        // The services are reset first and then replaced, since a reset afterwards would throw the
        // two recording functions out again. The section kind and the record are restored too,
        // because other tests leave them changed.
        Reset_Rc_Design_Services();
        Rc_Design_Services().print_result_bewehrung = summary_lines;
        Rc_Design_Services().print_result_bewehrung_liste = list_lines;
        g_kind = 3;
        g_summary = Summary{};
    }
    void TearDown() override
    {
        // The tests close this stream themselves, so the global pointer is cleared here and no
        // later test can write to a closed stream.
        CurrentDetailStream = nullptr;
        Free_Beton_Scratch();
        Reset_Rc_Design_Services();
        Free_Nachweispunkt_Tabellen();
        Set_Nachweispunkt_Aktuelle_Art(0);
        ResultTablePoints::TearDown();
    }
};

// Before the design texts of a detail station its items get their rows in
// the member table: a collective under "Lastkollektiv", each extremized
// value under its "Extremierung", an object's rows following each other
// under one heading; items without values are left out. A collective and an extremization with the
// same running index both get their heading.
TEST_F(ResultTableConcrete, DesignPointItemsGetTheirHeadingsAndRows)
{
    Nachweis *check = New_Nachweis(0, 6, 1, "Biegung", 1, nullptr);
    ASSERT_NE(check, nullptr);
    Lastkollektiv *lk = Create_Lastkollektiv(check, 0, 4, 1, "");
    Extremierung *e = Create_Extremierung(check, 0, 3, 1, "Wind");
    ASSERT_NE(lk, nullptr);
    ASSERT_NE(e, nullptr);
    std::vector<double> lf(40);
    for (size_t k = 0; k < lf.size(); ++k)
        lf[k] = double(k % 10 + 1) + 0.25;
    // Two flags per item; the first says whether the item has values. The fourth item starts at
    // flags[6] = 0 and is left out, so no "min w" row appears although its numbers are filled in.
    std::vector<int32_t> flags = {1, 0, 1, 0, 1, 0, 0, 0};
    // The first two entries are value index and side: -1 and -1 give a plain row, 0 and 0 give
    // "min u", 4 and 1 give "max n_m". The last three items share one extremization, so its
    // heading is written once.
    std::vector<NodeDataItem> items = {{-1, -1, 4, 1, &flags[0], &lf[0], nullptr, lk, nullptr},
                                       {0, 0, -1, -1, &flags[2], &lf[10], nullptr, e, nullptr},
                                       {4, 1, -1, -1, &flags[4], &lf[20], nullptr, e, nullptr},
                                       {1, 0, -1, -1, &flags[6], &lf[30], nullptr, e, nullptr}};
    NachweisNodeData node{};
    node.point = 1;
    node.n_items = 4;
    node.items = items.data();
    node.n_lf = 10;
    node.check = 6;
    Nachweisdaten data{1, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Calc_Betonnachweis_Punkt(&data, 1, &node), 1);
    // Row mode 2 with a check of two items: no rows.
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    d.w[10] = 2;
    // Forces the table state to be rebuilt with the new row mode. The second run still succeeds
    // but adds no rows, so the section below holds the rows of the first run alone.
    Result_Table_State().stab.point = -1;
    EXPECT_EQ(Calc_Betonnachweis_Punkt(&data, 1, &node), 1);
    Close_NWDP_Section_Mark();
    const std::string values = "    1.25    2.25    3.25     4.25     5.25     6.25     7.25     8.25     9.25    "
                               "10.25\n";
    EXPECT_EQ(section(nwdp, 3, 0, 100), " ╬{╬R0xf00} ╬bLastkollektiv 4╬r\n   ----  " + values +
                                            " ╬{╬R0xf00} ╬bExtremierung 3: Wind╬r\n  ╬{U9.7 17.3}min u   " +
                                            values + "  ╬{U42.7 51.3}max n╬\\m╬r  " + values);
    Free_Nachweis(check);
}

// A filled check result of two stations over the given blocks: per station
// a minimum and a maximum half with a full row per value.
NachweisResult zwei_punkte(std::vector<double> &lf, std::vector<double> &nw, std::vector<int32_t> &status,
                           int32_t n_lf, int32_t n_nw)
{
    NachweisResult r{};
    r.filled = 1;
    r.lf = MinMaxBlock{lf.data(), 2, n_lf, 2 * n_lf * n_lf, 0, n_lf * n_lf};
    r.nw = MinMaxBlock{nw.data(), 2, n_nw, 2 * n_nw * n_nw, 0, n_nw * n_nw};
    r.flags = status.data();
    r.n_pnt = 2;
    r.n_lf = n_lf;
    r.n_nw = n_nw;
    return r;
}

// "Zusammenfassung:" goes into the current detail stream with the point's
// status word; the lines read value k at k x (count + 1) of a half, which is
// value k of the row in which k is extreme.
TEST_F(ResultTableConcrete, PerCheckSummary)
{
    const int32_t n_lf = 10, n_nw = 4;
    // The -7.0 fills every place off the diagonal, so one wrong step in reading brings a -7 into
    // the recorded values.
    std::vector<double> lf(size_t(2 * 2 * n_lf * n_lf), 0.0), nw(size_t(2 * 2 * n_nw * n_nw), -7.0);
    // Station 1: diagonal of the check-value halves 1.5 + k (minimum) and
    // 20.5 + k (maximum); load-case maximum diagonal 300 + k.
    for (int32_t k = 0; k < n_nw; ++k) {
        // Station 1 starts at 2 x 16 = 32 and its maximum half at 48. Value k lies at k x 4 + k =
        // 5 k from there, so the four maxima are at 48, 53, 58 and 63.
        nw[size_t(2 * n_nw * n_nw + k * n_nw + k)] = 1.5 + k;
        nw[size_t(2 * n_nw * n_nw + n_nw * n_nw + k * n_nw + k)] = 20.5 + k;
    }
    for (int32_t k = 0; k < n_lf; ++k)
        lf[size_t(2 * n_lf * n_lf + n_lf * n_lf + k * n_lf + k)] = 300 + k;
    std::vector<int32_t> status = {0, 0x42};
    NachweisResult r = zwei_punkte(lf, nw, status, n_lf, n_nw);
    Nachweisdaten data{1, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    Nachweis check{};
    auto hook = Doc_Hook<DocHook_Nachweis_Zusammenfassung>(34);
    ASSERT_EQ(hook, &Write_Nachweis_Zusammenfassung);
    EXPECT_EQ(hook(1, &data, &check, &r), 0);   // no current detail stream
    CurrentDetailStream = std::tmpfile();
    ASSERT_NE(CurrentDetailStream, nullptr);
    EXPECT_EQ(hook(0, &data, &check, &r), 0);   // no detail number
    EXPECT_EQ(hook(2, &data, &check, &r), 0);   // outside the batch
    EXPECT_EQ(hook(1, &data, &check, &r), 1);
    EXPECT_EQ(all_of(CurrentDetailStream), "  ╬bZusammenfassung:╬r\nLINES\n");
    const Summary &s = g_summary;
    EXPECT_EQ(s.point, 1);
    EXPECT_EQ(s.section, &g_kind);
    EXPECT_EQ(s.status, 0x42);
    // Both steps are the value count plus one, 10 + 1 and 4 + 1, which walks down the diagonal of
    // the half.
    EXPECT_EQ(s.n_lf1, 11);
    EXPECT_EQ(s.stride, 5);
    EXPECT_EQ(s.table_switch, 0);   // no provenance grid
    EXPECT_EQ(s.max_values, (std::vector<double>{20.5, 21.5, 22.5, 23.5}));
    EXPECT_EQ(s.min_values, (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(s.lf_max, (std::vector<double>{300, 301, 302}));

    // Nothing without the status word or without switch 13; a steel section
    // gets the steel summary instead of the concrete lines (none for four
    // check values).
    status[1] = 0;
    EXPECT_EQ(hook(1, &data, &check, &r), 0);
    // The status is made nonzero again, so that the next refusal can come from switch 13 alone.
    status[1] = 1;
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    d.w[13] = 0;
    Get_Detail_Maske(0);   // another point refreshes the cached mask
    EXPECT_EQ(hook(1, &data, &check, &r), 0);
    d.w[13] = 1;
    Get_Detail_Maske(0);
    g_kind = 2;
    EXPECT_EQ(hook(1, &data, &check, &r), 1);
    // The steel call returned 1 and yet the count is still the one from the concrete call, so the
    // concrete lines were not used.
    EXPECT_EQ(g_summary.calls, 1);
    std::fclose(CurrentDetailStream);
}

// A steel station's summaries are the steel texts: per check the largest U,
// the entry of check value 5 in the maximum row of value 5 (row 5, column 5
// of the half with rows of seven values); over all checks summary value 10.
TEST_F(ResultTableConcrete, SteelStationSummaries)
{
    g_kind = 2;
    const int32_t n_lf = 10, n_nw = 7;
    std::vector<double> lf(size_t(2 * 2 * n_lf * n_lf), 0.0), nw(size_t(2 * 2 * n_nw * n_nw), 0.0);
    const size_t max_half = size_t(2 * n_nw * n_nw + n_nw * n_nw);   // station 1
    // Row 5, column 5 with seven values per row is element 40 of the half. The 0.999 sits at
    // element 45, which is row 6, column 3, so a reader assuming eight values per row would print
    // 0.999 instead of 0.187.
    nw[max_half + 5 * 7 + 5] = 0.187;
    nw[max_half + 5 * 8 + 5] = 0.999;   // a row of eight values would put U here
    std::vector<int32_t> status = {0, 0x2900};
    NachweisResult r = zwei_punkte(lf, nw, status, n_lf, n_nw);
    Nachweisdaten data{11, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    Nachweis check{};
    CurrentDetailStream = std::tmpfile();
    ASSERT_NE(CurrentDetailStream, nullptr);
    EXPECT_EQ(Doc_Hook<DocHook_Nachweis_Zusammenfassung>(34)(1, &data, &check, &r), 1);
    EXPECT_EQ(all_of(CurrentDetailStream),
              "  ╬bZusammenfassung:╬r\n   Max. Ausnutzung:  U = 0.187  \xF3  1   \x88   ╬bNachweis erfüllt╬r\n");
    std::fclose(CurrentDetailStream);

    // The summary over all checks takes a plain row of 16 values. A use of 1.25 lies above 1 and
    // gives the negative verdict, while 0.187 above gave the positive one.
    double values[16] = {};
    values[10] = 1.25;
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Doc_Hook<DocHook_Zusammenfassung_Alle>(33)(1, 1, values, nullptr), 1);
    Close_NWDP_Section_Mark();
    EXPECT_EQ(section(nwdp, 3, 0, 100), "\n#SHOWTABLE\n1 0 0\n Zusammenfassung aller Nachweise\n0 0 -1 -1\n"
                                        "  Max. Ausnutzung:  U = 1.250  >  1   \x88   ╬bNachweis nicht erfüllt╬r\n"
                                        "#END_OF_TEXT\n");
    EXPECT_EQ(g_summary.calls, 0);   // no concrete lines
}

// "Zusammenfassung aller Nachweise" in the station's section of NWDP.TMP
// with its 16 values, flag word and the batch result's provenance.
TEST_F(ResultTableConcrete, SummaryOverAllChecks)
{
    double values[16];
    for (int k = 0; k < 16; ++k)
        values[k] = 0.5 * k;
    // The batch result's grid: the concrete lines only pass it on.
    ExtrInfoGrid grid{};
    ExtrInfoGrid *const provenance = &grid;
    auto hook = Doc_Hook<DocHook_Zusammenfassung_Alle>(33);
    ASSERT_EQ(hook, &Write_Zusammenfassung_Alle_Nachweise);
    EXPECT_EQ(hook(1, 3, values, provenance), 0);   // NWDP.TMP not open
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(hook(1, 0, values, provenance), 0);   // flag word 0
    EXPECT_EQ(hook(0, 3, values, provenance), 0);   // no detail number
    EXPECT_EQ(hook(1, 3, values, provenance), 1);
    EXPECT_EQ(g_summary.point, 1);
    EXPECT_EQ(g_summary.status, 3);
    EXPECT_EQ(g_summary.table, provenance);
    // The last of the 16 values, 0.5 x 15 = 7.5, shows that the whole row arrives.
    EXPECT_EQ(g_summary.max_values[15], 7.5);
    DetailpointRecord &d = const_cast<DetailpointRecord &>(Detailpoint_Lists().member_default);
    // Switch 15 controls this summary. The section holds one frame and the count stays at 1, so
    // neither this call nor the earlier refusals reached the concrete lines.
    d.w[15] = 0;
    EXPECT_EQ(hook(1, 3, values, provenance), 0);
    Close_NWDP_Section_Mark();
    EXPECT_EQ(section(nwdp, 3, 0, 100),
              "\n#SHOWTABLE\n1 0 0\n Zusammenfassung aller Nachweise\n0 0 -1 -1\nLIST\n#END_OF_TEXT\n");
    EXPECT_EQ(g_summary.calls, 1);
}

// A reinforced-concrete station's description frame holds the design's
// section input; a steel station's frame holds the steel material lines
// (none without the steel core).
TEST_F(ResultTableConcrete, SectionDescriptionOfAConcreteStation)
{
    // Replaces the design's section output by one short line with the point number, so the
    // comparison shows what stands inside the frame and for which point.
    Rc_Design_Services().print_nachweis_querschnitt = [](int32_t point) {
        return std::fprintf(Get_NWDP_File(), "Platte %d\n", point) > 0 ? 1 : 0;
    };
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    EXPECT_EQ(Write_Querschnittsbeschreibung(1), 1);
    // Both frames go into the same section one after the other, so the second, empty frame shows
    // that a steel station does not call the concrete output.
    g_kind = 2;
    EXPECT_EQ(Write_Querschnittsbeschreibung(1), 1);
    Close_NWDP_Section_Mark();
    const std::string frame = "\n#SHOWTABLE\n1 0 0\n Querschnittsbeschreibung\n0 0 -1 -1\n";
    EXPECT_EQ(section(nwdp, 3, 0, 100), frame + "Platte 1\n#END_OF_TEXT\n" + frame + "#END_OF_TEXT\n");
}

}   // namespace
