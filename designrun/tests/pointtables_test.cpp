// Point tables of the design run: syst.xtr read into the station and node
// tables (distinct sorted numbers, marks, blobs), corrupt files, windows and
// batch lookups, and the second builder from a description.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwerror.h"
#include "designrun/pointtables.h"
#include "runfixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using frametest::write_file;

namespace {

// Builds file contents field by field; both appenders return the object itself, so a whole record
// can be written as one chain ending in .b.
struct Bytes {
    std::string b;
    // Appends the least significant byte first: 0x10000003 becomes 03 00 00 10. The shift works on
    // the unsigned value, so negative numbers come out as their two's complement bytes.
    Bytes &i32(int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b.push_back(char(uint32_t(v) >> (8 * k)));
        return *this;
    }
    // The float's bit pattern goes through i32, so reals get the same byte order as the integers;
    // memcpy avoids reading the float through an integer pointer.
    Bytes &f32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return i32(int32_t(u));
    }
};

// One record of either table. The length of reals fixes the record size (one real per station,
// five per node here), and blob reaches the file only with a blob flag above 0.
struct Point {
    int32_t number;
    std::vector<float> reals;
    std::string blob;
};

// syst.xtr: word 0 (with the blob bit when blobs >= 0), counts, records, marks.
std::string syst(int32_t members, const std::vector<Point> &stations, const std::vector<int32_t> &smarks,
                 int32_t node_numbers, const std::vector<Point> &nodes, const std::vector<int32_t> &nmarks,
                 int32_t blob_flag = -1)
{
    Bytes x;
    // The default -1 leaves the word out, so the counts start at byte 0; a flag of 0 writes the
    // word but no blobs, and a flag above 0 also adds a size and bytes to each record.
    if (blob_flag >= 0)
        x.i32(0x10000000 + blob_flag);
    // Without the blob word the station count stands at byte 4, the node count at 12 and the first
    // record at 16; with it everything moves back by 4. The corrupt-file cases patch bytes at
    // these offsets.
    x.i32(members).i32(int32_t(stations.size())).i32(node_numbers).i32(int32_t(nodes.size()));
    auto records = [&](const std::vector<Point> &ps, const std::vector<int32_t> &marks) {
        // An empty table contributes no bytes at all, not even its mark count.
        if (ps.empty())
            return;
        for (const Point &p : ps) {
            x.i32(p.number);
            for (float f : p.reals)
                x.f32(f);
            if (blob_flag > 0) {
                x.i32(int32_t(p.blob.size()));
                x.b += p.blob;
            }
        }
        // Marks are a flat list of pairs, point index then mark word, so the count is half the
        // list length: {0, 6, 0, 7} is written as 2 marks.
        x.i32(int32_t(marks.size() / 2));
        for (int32_t m : marks)
            x.i32(m);
    };
    records(stations, smarks);
    records(nodes, nmarks);
    return x.b;
}

// Each test writes an extract into the scratch folder, reads it through the real reader and looks
// at the shared tables behind Point_Tables().
class PointTablesTest : public frametest::ScratchDir {
protected:
    // The tables outlive a test because they belong to the program and not to the fixture; freeing
    // them here keeps one test's points out of the next.
    void TearDown() override
    {
        Free_Syst_Xtr();
        ScratchDir::TearDown();
    }
    // Returns the reader's own answer, 1 for read and 0 for refused. Binary mode keeps the bytes
    // unchanged, and the caller closes the file whatever the answer.
    int32_t read(const std::string &bytes)
    {
        write_file("syst.xtr", bytes);
        FILE *f = std::fopen("syst.xtr", "rb");
        const int32_t rc = Read_Syst_Xtr(f);
        std::fclose(f);
        return rc;
    }
};

std::vector<Point> stations_of(const std::vector<int32_t> &members)
{
    std::vector<Point> s;
    for (size_t k = 0; k < members.size(); ++k)
        s.push_back({members[k], {0.5f * float(k)}, {}});
    return s;
}

// The first two reals are the node number and its double, which ties a looked-up record to its
// node: node 30 must show 60 in reals[1].
std::vector<Point> nodes_of(const std::vector<int32_t> &numbers)
{
    std::vector<Point> n;
    for (int32_t k : numbers)
        n.push_back({k, {float(k), 2.0f * float(k), -1.0f, 0.0f, 0.0f}, {}});
    return n;
}

TEST_F(PointTablesTest, MembersSortedWithIndicesAndMarks)
{
    // Bit 0x10000000 in a mark word makes it an export mark, and the rest is its number:
    // 0x10000003 is export number 3, while a plain 5 is detail number 5.
    ASSERT_EQ(read(syst(2, stations_of({-7, 7, 7, -7, -8, 8, -8}), {2, 5, 2, 0x10000003, 99, 4, -1, 6}, 3,
                        nodes_of({30, 10, 20}), {1, 0x10000009, 2, 4}, -1)),
              1);
    const PointTable &s = Point_Tables().stations;
    EXPECT_EQ(s.number_count, 2);
    EXPECT_EQ(s.numbers, (std::vector<int32_t>{7, 8}));
    // An entry of order tells as which distinct number, in order of first appearance, the sorted
    // number came. Here 7 appeared before 8, so sorting moves nothing.
    EXPECT_EQ(s.order, (std::vector<int32_t>{0, 1}));
    // Both signs of a number share one index, since the sorted table holds magnitudes; the sign
    // survives in signed_number.
    EXPECT_EQ(s.index, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(s.signed_number, (std::vector<int32_t>{-7, 7, 7, -7, -8, 8, -8}));
    EXPECT_EQ(s.detail_number[2], 5);
    // The ordinal is the mark's position in the whole list, counted over detail and export marks
    // together: the detail mark of station 2 is entry 0, its export mark entry 1.
    EXPECT_EQ(s.detail_ordinal[2], 0);
    EXPECT_EQ(s.export_number[2], 3);
    EXPECT_EQ(s.export_ordinal[2], 1);
    // A point without a mark holds -1.
    EXPECT_EQ(s.detail_number[0], -1);
    EXPECT_EQ(s.detail_points, 1);   // marks at index 99 and -1 are ignored
    EXPECT_EQ(s.export_points, 1);
    EXPECT_FLOAT_EQ(s.reals[3], 1.5f);

    const PointTable &n = Point_Tables().nodes;
    EXPECT_EQ(n.numbers, (std::vector<int32_t>{10, 20, 30}));
    // The file brings 30, 10, 20 as records 0, 1, 2; sorted as 10, 20, 30 they come from records
    // 1, 2, 0. The index below is the inverse: record 0 (node 30) sits at sorted position 2.
    EXPECT_EQ(n.order, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(n.index, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(n.export_number[1], 9);
    EXPECT_EQ(n.detail_number[2], 4);
    EXPECT_EQ(n.detail_ordinal[2], 1);
    EXPECT_EQ(n.reals_per_point, 5);

    // Whole windows after the read; lookups by batch point.
    const PointWindow w = Station_Window();
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.count, 7);
    int32_t m = 0;
    const float *r = nullptr;
    ASSERT_EQ(Get_Batch_Station(5, &m, &r), 1);
    EXPECT_EQ(m, 8);
    EXPECT_FLOAT_EQ(r[0], 2.5f);
    // Batch points follow the file order and not the sorted numbers, so point 0 is node 30.
    ASSERT_EQ(Get_Batch_Node(0, &m, &r), 1);
    EXPECT_EQ(m, 30);
    EXPECT_FLOAT_EQ(r[1], 60.0f);
    EXPECT_EQ(Get_Batch_Node(3, &m, &r), 0);
}

// A member that comes back after another member is recorded once; with the
// header's count reached, a further member gets no index.
TEST_F(PointTablesTest, ReturningAndSurplusMembers)
{
    // The header allows three members. 3, 1 and 5 use them up in that order, so member 4 at the
    // end finds no place and its two stations get -1.
    ASSERT_EQ(read(syst(3, stations_of({-3, 3, -3, -1, -1, -3, 3, -3, -5, -5, -4, -4}), {}, 0, {}, {})), 1);
    const PointTable &s = Point_Tables().stations;
    EXPECT_EQ(s.numbers, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(s.order, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(s.index, (std::vector<int32_t>{1, 1, 1, 0, 0, 1, 1, 1, 2, 2, -1, -1}));
    // The window 10 to 11 lies inside the 12 stations, so it is not empty; both of its stations
    // have the index -1, and the lookup answers 0.
    Set_Station_Window(10, 2);
    EXPECT_EQ(Get_Batch_Station(0, nullptr, nullptr), 0);
    EXPECT_EQ(Point_Tables().nodes.total, 0);
}

TEST_F(PointTablesTest, LaterMarkWinsAndBlobsAreKept)
{
    std::vector<Point> st = stations_of({-1, -1});
    st[1].blob = "abc";
    std::vector<Point> nd = nodes_of({4});
    // The length is given explicitly because the blob starts with a zero byte, at which a plain C
    // string would end.
    nd[0].blob = std::string("\0\1", 2);
    // Station 0 gets detail marks 6 and 7, station 1 export marks 1 and 2. The later one replaces
    // number and ordinal, so entries 1 and 3 of the list remain.
    ASSERT_EQ(read(syst(1, st, {0, 6, 0, 7, 1, 0x10000001, 1, 0x10000002}, 1, nd, {}, 1)), 1);
    const PointTable &s = Point_Tables().stations;
    EXPECT_EQ(s.detail_number[0], 7);
    EXPECT_EQ(s.detail_ordinal[0], 1);
    EXPECT_EQ(s.export_number[1], 2);
    EXPECT_EQ(s.export_ordinal[1], 3);
    // Counts marked points and not marks: the two detail marks of station 0 give 1.
    EXPECT_EQ(s.detail_points, 1);
    EXPECT_EQ(s.export_points, 1);
    EXPECT_TRUE(s.blob[0].empty());
    EXPECT_EQ(std::string(s.blob[1].begin(), s.blob[1].end()), "abc");
    EXPECT_EQ(Point_Tables().nodes.blob[0].size(), 2u);
    // A blob flag of 0 in the second form: no blobs.
    ASSERT_EQ(read(syst(1, stations_of({-1, -1}), {}, 0, {}, {}, 0)), 1);
    EXPECT_EQ(Point_Tables().stations.total, 2);
}

TEST_F(PointTablesTest, EmptyExtractGivesEmptyWindows)
{
    // Four zero counts and nothing behind them, 16 bytes in all, are a valid extract: the read
    // answers 1 although there are no points.
    ASSERT_EQ(read(syst(0, {}, {}, 0, {}, {})), 1);
    EXPECT_EQ(Station_Window().count, 0);
    EXPECT_EQ(Node_Window().count, 0);
    EXPECT_EQ(Get_Batch_Station(0, nullptr, nullptr), 0);
    // This program's writer puts both mark counts into the file even without
    // stations: the nodes behind them are read.
    const std::string writer = Bytes().i32(0).i32(0).i32(1).i32(1).i32(0).i32(12).f32(1).f32(2).f32(0).f32(0).f32(0).i32(0).b;
    // The zero behind the four counts is the station mark count. Were it not skipped, it would be
    // taken for the first node's number and all later fields would shift by 4 bytes.
    ASSERT_EQ(read(writer), 1);
    EXPECT_EQ(Point_Tables().nodes.numbers, (std::vector<int32_t>{12}));
}

TEST_F(PointTablesTest, CorruptFilesAnswerZero)
{
    // The last 12 bytes are the node mark count and its single pair, so cutting them off ends the
    // file right behind the second node record.
    const std::string good = syst(1, stations_of({-1, 1, -1}), {0, 1}, 2, nodes_of({1, 2}), {1, 1});
    std::vector<Point> st = stations_of({-1, -1});
    st[0].blob = "xy";
    std::string big = syst(1, st, {}, 0, {}, {}, 1);
    // With the blob word the counts end at byte 20; the first station's number and real take 8
    // more, which puts its blob size at byte 28.
    big.replace(28, 4, std::string("\xff\xff\xff\x7f", 4));   // blob size 2^31 - 1
    // The replaced counts are little-endian as well: bytes 0 0 0 1 mean 16777216 stations. Byte 24
    // is the mark count behind 16 bytes of counts and one 8-byte station.
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"cut in the node records", good.substr(0, good.size() - 12)},
        {"cut in the header", good.substr(0, 10)},
        {"station count beyond the file", syst(1, {}, {}, 0, {}, {}).replace(4, 4, std::string("\0\0\0\1", 4))},
        {"negative station count", syst(1, {}, {}, 0, {}, {}).replace(4, 4, std::string("\xff\xff\xff\xff", 4))},
        {"mark count beyond the file", syst(1, stations_of({-1}), {}, 0, {}, {}).replace(24, 4, std::string("\0\0\0\2", 4))},
        {"oversized blob", big},
    };
    for (const Case &c : cases) {
        // A refused file must leave empty tables and an empty window, so that no caller works on a
        // half-read extract.
        EXPECT_EQ(read(c.bytes), 0) << c.what;
        EXPECT_EQ(Point_Tables().stations.total, 0) << c.what;
        EXPECT_EQ(Station_Window().count, 0) << c.what;
    }
    EXPECT_EQ(Read_Syst_Xtr(nullptr), 0);
    // A good read comes first so that the free below has filled tables to clear.
    ASSERT_EQ(read(good), 1);
    Free_Syst_Xtr_Extern();
    EXPECT_EQ(Point_Tables().stations.total, 0);
    EXPECT_EQ(Point_Tables().nodes.number_count, 0);
}

// A point number -2147483648 names no member or node (its magnitude does
// not fit 32 bits): the extract is refused, and the design run's protocol
// names the file, the byte of the number and the point; another fault names
// the byte where the counts run out of the file.
TEST_F(PointTablesTest, PointNumberWithoutMagnitudeIsNamed)
{
    std::vector<Point> blobbed = stations_of({-1, INT32_MIN});
    blobbed[0].blob = "xy";
    // In the last case 10 bytes hold two whole counts, and the third, starting at byte 8, is cut;
    // that is the byte its message names.
    struct Case {
        const char *what;
        std::string bytes;
        const char *message;
    } cases[] = {
        // 16 bytes of counts, 8 per station: the second station at 24
        {"station", syst(1, stations_of({-1, INT32_MIN, -1}), {}, 1, nodes_of({1}), {}),
         "Byte 24: die Stationsmarke -2147483648 der 2. Station nennt keinen Stab."},
        // two stations, their mark count, 24 bytes per node: node 2 at 60
        {"node", syst(1, stations_of({-1, -1}), {}, 2, nodes_of({1, INT32_MIN}), {}),
         "Byte 60: die Nummer -2147483648 des 2. Knotens nennt keinen Knoten."},
        // the blob word, then 4 + 4 + 4 + 2 bytes for the first station
        {"station with blobs", syst(1, blobbed, {}, 0, {}, {}, 1),
         "Byte 34: die Stationsmarke -2147483648 der 2. Station nennt keinen Stab."},
        {"cut in the header", syst(1, stations_of({-1}), {}, 0, {}, {}).substr(0, 10),
         "Byte 8: die Anzahlen der Datei passen nicht zu ihrer Länge (10 Byte)."},
    };
    // The prefix shows up in the protocol's name and in the file name inside the message, although
    // the test itself opens plain syst.xtr.
    Set_Project_Prefix("PT");
    for (const Case &c : cases) {
        // State and file are both cleared for each case, because the comparison below is against
        // the whole protocol and leftover text would break it.
        Reset_Nachweis_Error();
        std::remove("PTnw.erf");
        EXPECT_EQ(read(c.bytes), 0) << c.what;
        EXPECT_EQ(Point_Tables().stations.total, 0) << c.what;
        EXPECT_EQ(frametest::read_file("PTnw.erf"), std::string("\n#TX\nLesefehler: Datei PTsyst.xtr, ") + c.message + "\n")
            << c.what;
    }
    // Cleared once more so that the missing file further down proves that a successful read writes
    // no protocol.
    Reset_Nachweis_Error();
    std::remove("PTnw.erf");
    // The least number that has a magnitude reads.
    ASSERT_EQ(read(syst(1, stations_of({-INT32_MAX, INT32_MAX}), {}, 0, {}, {})), 1);
    // The two stations differ in sign alone, so they give one member.
    EXPECT_EQ(Point_Tables().stations.numbers, (std::vector<int32_t>{INT32_MAX}));
    std::FILE *none = std::fopen("PTnw.erf", "rb");
    EXPECT_EQ(none, nullptr);
    if (none)
        std::fclose(none);
    // The prefix is program-wide and TearDown does not touch it, so the test puts it back itself.
    Set_Project_Prefix("");
}

TEST_F(PointTablesTest, WindowsAreCutAtTheTable)
{
    ASSERT_EQ(read(syst(1, stations_of({-1, 1, 1, 1, 1, 1, 1, 1, 1, -1}), {}, 0, {}, {})), 1);
    // The window is the overlap of first to first + count with the ten stations: 8 and 5 leave
    // stations 8 and 9, -2 and 5 leave 0 to 2. Starts beyond the end move to 10, and a negative
    // count becomes 0.
    struct Case {
        int32_t first, count, want_first, want_count;
    } cases[] = {{2, 3, 2, 3}, {8, 5, 8, 2}, {10, 1, 10, 0}, {12, 3, 10, 0}, {-2, 5, 0, 3},
                 {-6, 5, 0, 0},  {3, -4, 3, 0}, {0, 10, 0, 10}};
    for (const Case &c : cases) {
        Set_Station_Window(c.first, c.count);
        const PointWindow w = Station_Window();
        EXPECT_EQ(w.first, c.want_first) << c.first << " " << c.count;
        EXPECT_EQ(w.count, c.want_count) << c.first << " " << c.count;
    }
    Set_Station_Window(4, 3);
    const PointWindow w = Station_Window();
    // Labels count from 1 over the whole table: window start 4 plus point 0 plus 1 gives 5.
    EXPECT_EQ(Get_Station_Label_Nummer(0), 5);
    EXPECT_EQ(Get_Station_Label_Nummer(2), 7);
    // The window's pointers start at its first station, so reals[1] belongs to station 5, with 0.5
    // * 5 = 2.5.
    EXPECT_FLOAT_EQ(w.reals[1], 2.5f);
    EXPECT_EQ(w.signed_number[0], 1);
    const float *r = nullptr;
    ASSERT_EQ(Get_Batch_Station(2, nullptr, &r), 1);
    EXPECT_FLOAT_EQ(*r, 3.0f);
    // Station 7 exists in the table, but batch points are limited by the window's count of 3.
    EXPECT_EQ(Get_Batch_Station(3, nullptr, &r), 0);
    EXPECT_EQ(Get_Batch_Station(-1, nullptr, &r), 0);
    Set_Node_Window(0, 5);
    EXPECT_EQ(Node_Window().count, 0);
    // The label is plain arithmetic on the window start, 0 + 1 + 1, and comes out even though the
    // node window is empty.
    EXPECT_EQ(Get_Node_Label_Nummer(1), 2);
}

// ---- Second builder -------------------------------------------------------------------

struct Desc {
    // Four stations of two members. Flag 0 turns a member number negative in the table and flag 1
    // leaves it positive, which gives -7, 7, -8, 7.
    std::vector<int32_t> members{7, 7, 8, 7};
    std::vector<int32_t> flags{0, 1, 0, 1};
    std::vector<int32_t> nodes{-5, 3};
    // These pairs hold the mark number first and the point index second, the reverse of the file's
    // order: {11, 1} is number 11 at station 1. Index 9 lies beyond the four stations.
    std::vector<std::pair<int32_t, int32_t>> sdetail{{11, 1}, {12, 9}}, sexport{{21, 3}};
    std::vector<std::pair<int32_t, int32_t>> ndetail{{31, 0}}, nexport{};
    int fail_at = -1;
};

// The builder hands the description's user pointer back as u. Answering 0 makes the build fail,
// which fail_at triggers for one chosen station.
int32_t station_cb(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    Desc &d = *static_cast<Desc *>(u);
    if (i == d.fail_at)
        return 0;
    *number = d.members[size_t(i)];
    *flags = d.flags[size_t(i)];
    reals[0] = float(i) + 0.5f;
    reals[1] = -1.0f;
    return 1;
}

int32_t node_cb(int32_t i, void *u, int32_t *number, int32_t *flags, float *reals)
{
    *number = static_cast<Desc *>(u)->nodes[size_t(i)];
    *flags = 0;
    reals[0] = 1.0f;
    return 1;
}

using runfixture::mark_cb;

// The counts are taken now, but the callbacks read d at build time. Changed values in d therefore
// reach the next build, a changed vector length does not, and d must outlive the description.
SystDescription describe(Desc &d)
{
    return SystDescription{5,
                           int32_t(d.members.size()),
                           2,
                           1,
                           int32_t(d.sdetail.size()),
                           int32_t(d.sexport.size()),
                           5,
                           int32_t(d.nodes.size()),
                           1,
                           2,
                           int32_t(d.ndetail.size()),
                           int32_t(d.nexport.size()),
                           station_cb,
                           mark_cb<&Desc::sdetail>,
                           mark_cb<&Desc::sexport>,
                           node_cb,
                           mark_cb<&Desc::ndetail>,
                           mark_cb<&Desc::nexport>,
                           &d};
}

TEST_F(PointTablesTest, SecondBuilderFromADescription)
{
    Desc d;
    SystDescription desc = describe(d);
    ASSERT_EQ(Build_Syst_Tables(&desc), 1);
    const PointTables &t = Point_Tables();
    EXPECT_EQ(t.constants.station_reals, 2);
    EXPECT_EQ(t.constants.node_coords, 2);
    EXPECT_EQ(t.constants.node_reals, 1);
    EXPECT_EQ(t.stations.signed_number, (std::vector<int32_t>{-7, 7, -8, 7}));
    EXPECT_EQ(t.stations.numbers, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(t.stations.index, (std::vector<int32_t>{0, 0, 1, 0}));
    // With two reals per station, entry 6 is the first real of station 3: 3 + 0.5.
    EXPECT_FLOAT_EQ(t.stations.reals[6], 3.5f);
    EXPECT_EQ(t.stations.detail_number[1], 11);
    EXPECT_EQ(t.stations.detail_ordinal[1], 0);
    EXPECT_EQ(t.stations.export_number[3], 21);
    EXPECT_EQ(t.stations.export_ordinal[3], 0);
    EXPECT_EQ(t.stations.detail_points, 1);   // index 9 ignored
    EXPECT_EQ(t.nodes.numbers, (std::vector<int32_t>{3, 5}));
    // Nodes carry no sign: the -5 of the description is stored as 5, unlike the station numbers
    // above.
    EXPECT_EQ(t.nodes.signed_number, (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(t.nodes.detail_number[0], 31);
    EXPECT_TRUE(t.stations.blob[0].empty());
    EXPECT_EQ(Station_Window().count, 4);
    EXPECT_EQ(Node_Window().count, 2);

    // A number -2147483648 names no member.
    d.members[1] = INT32_MIN;
    EXPECT_EQ(Build_Syst_Tables(&desc), 0);
    // The tables of the successful build before are gone too; a failed build does not fall back to
    // them.
    EXPECT_EQ(Point_Tables().stations.total, 0);
    d.members[1] = 7;
    d.fail_at = 2;
    EXPECT_EQ(Build_Syst_Tables(&desc), 0);
    EXPECT_EQ(Point_Tables().stations.total, 0);
    d.fail_at = -1;
    // One export mark is still announced, so a missing callback is refused; once the count is 0
    // the callback is not needed.
    desc.station_export = nullptr;
    EXPECT_EQ(Build_Syst_Tables(&desc), 0);
    desc.station_export_marks = 0;
    EXPECT_EQ(Build_Syst_Tables(&desc), 1);
    EXPECT_EQ(Build_Syst_Tables(nullptr), 0);
}

} // namespace
