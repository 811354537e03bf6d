// Summary lines of a designed result, the factorisation tables of a control
// point, the echo forwarders and the section echo of a design point.
#include "rcdesign/resulttexts.h"

#include <string>
#include <vector>

#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "rcdesign/sectionecho.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/streamtext.h"

namespace {

// As the tests use them, word 0 is the element type, word 3 the kind of plane element, word 10 the
// reinforcement arrangement and word 12 the net.
int32_t g_words[64];
// Value 0 is the thickness in cm, 1 and 2 are the layer angles, 10 to 13 the axis distances, 19
// and 20 the centre x0, y0, and 55 the maximum ratio.
float g_values[100];
bool g_has_section = true;

// Hands out pointers to the arrays above, not copies, so a test can change an entry after SetUp
// and the next print sees it. With g_has_section false it returns 0 and leaves the caller's three
// pointers untouched.
int point_data(int32_t, void** a, void** b, void** c)
{
    if (!g_has_section)
        return 0;
    *a = g_words;
    *b = g_values;
    *c = nullptr;
    return 1;
}

// What the factorisation writer was handed.
struct Recorded {
    int calls = 0;
    int32_t point = -1;
    FaktorTable table{};
    std::vector<std::string> formats;
};
Recorded g_rec;

// Writes a fixed marker line in place of a real table, so the stream comparisons also show where
// the table stands relative to the other lines.
int recorder(FILE* f, int32_t point, const FaktorTable* t)
{
    ++g_rec.calls;
    g_rec.point = point;
    g_rec.table = *t;
    // The formats are copied into strings so that the checks made after the print do not depend on
    // how long the writer's format pointers stay valid.
    for (int k = 0; k < t->count; ++k) g_rec.formats.push_back(t->columns[k].format);
    return Rc_Print(f, "<table>\n");
}


// The same strided row of 34 values, value k at k * stride.
struct StridedRow {
    int32_t stride;
    std::vector<double> v;
    // The gaps between the values stay 0.0, so a reader that ignored the stride would pick up
    // zeros. With stride 3, value 21 lies at v[63] of 102 elements.
    explicit StridedRow(int32_t s) : stride(s), v(size_t(34 * s), 0.0) {}
    // k must stay below 34: there is no range check, and the last valid element is v[33 * stride].
    double& operator[](int k) { return v[size_t(k * stride)]; }
};

} // namespace

// Gives each test two empty outputs: a temporary file reached through CurrentDetailStream for the
// detail text, and the NWDP file for the list text. The section data comes from point_data through
// the design point hook, so tests steer the printed lines by the shared arrays, the row and the
// status bits.
class ResultTexts : public RcTest {
protected:
    FILE* detail = nullptr;
    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Result_Document_Hooks();
        Reset_Detailpoints();
        // The arrays live at file scope and keep what the previous test wrote, so they are cleared
        // before the defaults go in.
        for (int32_t& w : g_words) w = 0;
        for (float& v : g_values) v = 0.0f;
        g_has_section = true;
        g_words[0] = 3;  // plane element
        g_values[0] = 25.0f;
        g_rec = Recorded{};
        // Must follow Reset_Result_Document_Hooks, which would otherwise take the hook out again.
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, point_data);
        detail = std::tmpfile();
        ASSERT_NE(detail, nullptr);
        CurrentDetailStream = detail;
        ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
    }
    void TearDown() override
    {
        // The global stream pointer is cleared before the file behind it is closed, so it never
        // refers to a closed stream.
        CurrentDetailStream = nullptr;
        std::fclose(detail);
        Drop_NWDP_File();
        Reset_Detailpoints();
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
    std::string list_text() { return Stream_Text(Get_NWDP_File()); }
    // Control points (by default record) with switches 11 and 18: they ask
    // for the factorisation table.
    void control_point_asks_for_table()
    {
        DetailpointRecord member = Member_Detail_Default();
        member.w[11] = 1;
        member.w[18] = 1;
        member.text = nullptr;
        DetailpointRecord node = Node_Detail_Default();
        node.text = nullptr;
        // A failed ASSERT leaves only this helper, not the calling test, so the recorder below
        // would then not be installed.
        ASSERT_EQ(Read_Detailpoints(nullptr, nullptr, 0, &member, nullptr, 0, &node), 1);
        Set_Faktorisierung_Table_Writer(recorder);
    }
    // Prints the row for design point 0 with its own stride. The table switch is off by default,
    // which gives the plain summary lines even when a table writer is installed.
    int print(int32_t status, StridedRow& r, int32_t table_switch = 0)
    {
        return Print_Result_Bewehrung(0, g_values, nullptr, 0, 0, status, 0, nullptr, nullptr, r.stride, nullptr,
                                      r.v.data(), table_switch);
    }
};

TEST_F(ResultTexts, UndeterminedLayerGivesOnlyTheNotDeterminableLine)
{
    struct Case {
        int32_t status;
        const char* expected;
    } cases[] = {
        {0x40, "   Gesamtbewehrung nicht ermittelbar !\n"},
        {0x1000000, "   Gesamtbewehrung nicht ermittelbar (max. Bewehrungsgrad erreicht) !\n"},
    };
    for (const Case& c : cases) {
        // Reopening with mode w+ empties the file but keeps the same FILE object, so
        // CurrentDetailStream stays valid and each case compares only its own output.
        std::freopen(nullptr, "w+", detail);
        StridedRow r(2);
        // Values 0 to 3 belong to the layers 1o, 2o, 1u, 2u in that order. The single -1.0 at 1u
        // is enough to replace the whole totals line, and the valid ratio 0.3 must not produce a
        // line either.
        r[0] = 2.0, r[1] = 1.0, r[2] = -1.0, r[3] = 3.0, r[4] = 0.3;
        // All four compression values are positive, so their line would be due if the undetermined
        // total did not suppress it.
        r[17] = r[18] = r[19] = r[20] = 1.0;
        EXPECT_EQ(print(c.status, r), 1);
        EXPECT_EQ(Stream_Text(detail), c.expected);
    }
    // The list row: the same line with the list prefix, nothing more.
    const double row[16] = {2.0, 1.0, -1.0, 3.0, 0.3};
    // The list text drops the bracketed reason that the detail text gives for the same status
    // 0x1000000.
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0x1000000, row, nullptr), 1);
    EXPECT_EQ(list_text(), "  Gesamtbewehrung nicht ermittelbar !\n");
}

TEST_F(ResultTexts, SummaryLinesInTheDetailTextByteForByte)
{
    StridedRow r(3);
    // The four totals differ so that the storage order shows: 1.5, 2.5, 3.5, 4.5 are printed as 1o
    // = 1.50, 1u = 3.50, 2o = 2.50, 2u = 4.50.
    r[0] = 1.5, r[1] = 2.5, r[2] = 3.5, r[3] = 4.5, r[4] = 0.48;
    r[17] = 0.5, r[18] = 0.0, r[19] = 0.5, r[20] = 0.5;  // one compression value at 0: no line
    // Value 21 is the shear reinforcement, 22 the strut angle, 24 and 25 the two resistances at
    // the end of the shear line.
    r[21] = 2.25, r[22] = 38.5, r[24] = 120.0, r[25] = 950.5;
    EXPECT_EQ(print(0x43, r), 1);
    EXPECT_EQ(Stream_Text(detail),
              "   Gesamtbewehrung:  a\xCE\\s1o\xCEr = 1.50 cm\xCE/2\xCEr/m,  a\xCE\\s1u\xCEr = 3.50 cm\xCE/2\xCEr/m,  "
              "a\xCE\\s2o\xCEr = 2.50 cm\xCE/2\xCEr/m,  a\xCE\\s2u\xCEr = 4.50 cm\xCE/2\xCEr/m\n"
              "   Schubbewehrung:   a\xCE\\sq\xCEr = 2.25 cm\xCE/2\xCEr/m\xCE/2\xCEr,  \xBA\xCE\\q\xCEr = 38.50\xF8,  "
              "v\xCE\\Rdct\xCEr = 120.00 kN/m,  v\xCE\\Rdmax\xCEr = 950.50 kN/m\n"
              "   Bewehrungsgrad:   \xC6\xCE\\s\xCEr = 0.48%\n");

    // All four compression values above 0.001: the line in the order 1o, 1u, 2o, 2u.
    std::freopen(nullptr, "w+", detail);
    // The odd value 0.25 at index 18 must appear under 2o, which proves that the values 17, 18,
    // 19, 20 are printed in the order 17, 19, 18, 20.
    r[18] = 0.25;
    // A negative shear value with status bit 0x2 set means asked for but not determined, so a
    // message replaces the shear line.
    r[21] = -1.0;
    EXPECT_EQ(print(0x42, r), 1);
    const std::string text = Stream_Text(detail);
    EXPECT_NE(text.find("   davon Druckbewehrung:  a\xCE\\sd1o\xCEr = 0.50 cm\xCE/2\xCEr/m,  a\xCE\\sd1u\xCEr = 0.50 "
                        "cm\xCE/2\xCEr/m,  a\xCE\\sd2o\xCEr = 0.25 cm\xCE/2\xCEr/m,  a\xCE\\sd2u\xCEr = 0.50 "
                        "cm\xCE/2\xCEr/m\n   Schubbewehrung nicht ermittelbar !\n"),
              std::string::npos)
        << text;
}

// A fatigue check's row holds steel stresses at 18 to 26 and the links that
// the fatigue of the links requires at 31 (status 0x20a): the shear line
// shows value 31; a fatigue check without the links (0x208, 0x8) says that
// they are not checked; the line of a design check (0x3) stays at value 21.
TEST_F(ResultTexts, FatigueCheckShowsTheLinksItRequires)
{
    const std::string totals = "   Gesamtbewehrung:  a\xCE\\s1o\xCEr = 1.00 cm\xCE/2\xCEr/m,  a\xCE\\s1u\xCEr = 1.00 "
                               "cm\xCE/2\xCEr/m,  a\xCE\\s2o\xCEr = 1.00 cm\xCE/2\xCEr/m,  a\xCE\\s2u\xCEr = 1.00 "
                               "cm\xCE/2\xCEr/m\n";
    // The literal is split after \x81 because the following d is a hex digit and would otherwise
    // be read as part of the escape.
    const std::string unchecked = "   Schubbewehrung:   Erm\x81" "dungsnachweis nicht gef\x81hrt\n";
    struct Case {
        int32_t status;
        double links;
        std::string expected;
    } cases[] = {
        {0x20a, 57.21, "   Schubbewehrung:   a\xCE\\sq\xCEr = 57.21 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"},
        {0x20a, -1.0, "   Schubbewehrung nicht ermittelbar !\n"},
        {0x208, 0.0, unchecked},
        {0x8, 0.0, unchecked},
        {0x2, 57.21, "   Schubbewehrung:   a\xCE\\sq\xCEr = 16.35 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        std::freopen(nullptr, "w+", detail);
        StridedRow r(2);
        r[0] = r[1] = r[2] = r[3] = 1.0, r[4] = -1.0;  // no ratio line
        // Acts as a decoy under status 0x20a, where 57.21 from value 31 must be shown, and is the
        // expected figure under 0x2.
        r[21] = 16.35;                                  // the least stress of layer 2u
        r[31] = c.links;
        EXPECT_EQ(print(c.status, r), 1);
        EXPECT_EQ(Stream_Text(detail), totals + c.expected);
    }
    // With the factorisation table the fatigue check without links says so
    // after the table.
    control_point_asks_for_table();
    std::freopen(nullptr, "w+", detail);
    StridedRow r(2);
    r[0] = r[1] = r[2] = r[3] = 1.0, r[4] = -1.0;
    EXPECT_EQ(print(0x208, r, 1), 1);
    EXPECT_EQ(Stream_Text(detail), "<table>\n" + unchecked);
}

TEST_F(ResultTexts, MembraneShowsThePrincipalCompressionCheck)
{
    // With kind 1 value 21 is read as the outcome of a check instead of an amount of links: 0.0
    // counts as fulfilled, -1.0 as not fulfilled.
    g_words[3] = 1;
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "   Nachweis der Hauptdruckspannungen erf\x81llt !\n"},
        {-1.0, "   Nachweis der Hauptdruckspannungen \xCE" "bnicht\xCEr erf\x81llt !\n"},
    };
    for (const Case& c : cases) {
        std::freopen(nullptr, "w+", detail);
        StridedRow r(1);
        r[0] = r[1] = r[2] = r[3] = 1.0, r[4] = -1.0;  // no ratio line
        r[21] = c.value;
        EXPECT_EQ(print(0x2, r), 1);
        const std::string text = Stream_Text(detail);
        // Cuts off the first line, the totals, so only the check's line is compared.
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.expected);
    }
}

TEST_F(ResultTexts, ListRowUsesItsOwnLayoutAndRatioSymbol)
{
    // The list row is dense, without a stride: totals at 0 to 3, ratio at 4, shear at 5,
    // compression at 6 to 9 and the angle at 11.
    double row[16] = {1.0, 2.0, 3.0, 4.0, 0.4, 1.75, 0.5, 0.5, 0.5, 0.5, 0.0, 45.0};
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0x42, row, nullptr), 1);
    EXPECT_EQ(list_text(),
              "  Gesamtbewehrung:  a\xCE\\s1o\xCEr = 1.00 cm\xCE/2\xCEr/m,  a\xCE\\s1u\xCEr = 3.00 cm\xCE/2\xCEr/m,  "
              "a\xCE\\s2o\xCEr = 2.00 cm\xCE/2\xCEr/m,  a\xCE\\s2u\xCEr = 4.00 cm\xCE/2\xCEr/m\n"
              "  davon Druckbewehrung:  a\xCE\\sd1o\xCEr = 0.50 cm\xCE/2\xCEr/m,  a\xCE\\sd1u\xCEr = 0.50 "
              "cm\xCE/2\xCEr/m,  a\xCE\\sd2o\xCEr = 0.50 cm\xCE/2\xCEr/m,  a\xCE\\sd2u\xCEr = 0.50 cm\xCE/2\xCEr/m\n"
              "  Schubbewehrung:   a\xCE\\sq\xCEr = 1.75 cm\xCE/2\xCEr/m\xCE/2\xCEr,  \xBA\xCE\\q\xCEr = 45.00\xF8\n"
              "  Bewehrungsgrad:   \xCB\xCE\\s\xCEr = 0.40%\n");
    // Status bit 0x8 leaves out the angle.
    Drop_NWDP_File();
    // Dropping and opening the list again starts it empty, so the search below cannot hit text
    // from the first print.
    ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0xA, row, nullptr), 1);
    // The line break directly after the unit shows that no angle follows, although row[11] still
    // holds 45.0.
    EXPECT_NE(list_text().find("cm\xCE/2\xCEr/m\xCE/2\xCEr\n  Bewehrungsgrad"), std::string::npos);
}

TEST_F(ResultTexts, ControlPointAsksForTheFactorisationTable)
{
    control_point_asks_for_table();
    struct Case {
        int32_t status;
        double shear21, shear31;
        int count;
        int32_t shearIndex;
        bool undeterminedLine;
    } cases[] = {
        {0x0, 1.0, 2.0, 4, -1, false},     // no shear asked for
        {0x2, 1.0, 2.0, 5, 21, false},
        {0x202, 1.0, 2.0, 5, 31, false},   // the other shear value
        {0x2, -1.0, 2.0, 4, -1, true},     // asked for, not determined
    };
    for (const Case& c : cases) {
        std::freopen(nullptr, "w+", detail);
        // Emptying the stream does not touch the recorder, so it is reset too; otherwise the call
        // count and formats of earlier cases would add up.
        g_rec = Recorded{};
        StridedRow r(2);
        r[0] = 1.0, r[1] = 2.0, r[2] = 3.0, r[3] = 4.0, r[4] = 0.4;
        r[21] = c.shear21, r[31] = c.shear31;
        EXPECT_EQ(print(c.status, r, 1), 1);
        ASSERT_EQ(g_rec.calls, 1);
        const FaktorTable& t = g_rec.table;
        EXPECT_EQ(t.words[0], 7);
        EXPECT_EQ(t.words[1], 8);
        EXPECT_EQ(t.words[2], -1);
        EXPECT_EQ(t.words[3], 81);
        EXPECT_EQ(t.prefixLength, 3);
        EXPECT_EQ(t.stride, 2);
        // The table refers to the caller's row itself, and the writer must apply the stride to
        // find value k.
        EXPECT_EQ(t.values, r.v.data());
        ASSERT_EQ(t.count, c.count);
        // Columns follow the printed order 1o, 1u, 2o, 2u, which are the stored values 0, 2, 1, 3.
        const int32_t order[4] = {0, 2, 1, 3};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.columns[k].block, 5);
            EXPECT_EQ(t.columns[k].value, order[k]);
        }
        EXPECT_EQ(g_rec.formats[1], "a╬\\s1u╬r = %.2f cm╬/2╬r/m");
        if (c.count == 5) {
            EXPECT_EQ(t.columns[4].value, c.shearIndex);
            // The format arrives with its %.2f unfilled; the number is named separately by the
            // column's value index.
            EXPECT_EQ(g_rec.formats[4], "a\xCE\\sq\xCEr = %.2f cm\xCE/2\xCEr/m\xCE/2\xCEr");
        }
        const std::string tail = c.undeterminedLine ? "   Schubbewehrung nicht ermittelbar !\n" : "";
        EXPECT_EQ(Stream_Text(detail), "<table>\n" + tail + "   Bewehrungsgrad:   \xC6\xCE\\s\xCEr = 0.40%\n");
    }
    // Without the table switch, or without a writer, the lines are written as usual.
    for (int variant = 0; variant < 2; ++variant) {
        std::freopen(nullptr, "w+", detail);
        g_rec = Recorded{};
        StridedRow r(1);
        r[0] = r[1] = r[2] = r[3] = 1.0;
        // Variant 0 has a writer but the switch at 0, variant 1 has the switch at 1 but no writer.
        // Both conditions are needed for a table.
        if (variant == 1)
            Set_Faktorisierung_Table_Writer(nullptr);
        EXPECT_EQ(print(0, r, variant), 1);
        EXPECT_EQ(g_rec.calls, 0);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(Stream_Text(detail).rfind("   Gesamtbewehrung:", 0), 0u);
    }
}

TEST_F(ResultTexts, DesignRunsWriterShowsOneLinePerLayer)
{
    // The writer the design run installs: one line per layer in the order
    // 1o, 1u, 2o, 2u (values 0, 2, 1, 3 at k * stride); without a provenance
    // grid no combination follows, then the ratio line.
    control_point_asks_for_table();
    // Replaces the recorder installed by the helper. The similarly named
    // Write_Faktorisierung_Table is a different function, which returns 0 while no writer is
    // installed.
    Set_Faktorisierung_Table_Writer(Write_Faktorisierung_Tabelle);
    StridedRow r(3);
    r[0] = 1.0, r[1] = 2.0, r[2] = 3.0, r[3] = 4.0, r[4] = 0.4;
    EXPECT_EQ(print(0, r, 1), 1);
    EXPECT_EQ(Stream_Text(detail), "   a\xCE\\s1o\xCEr = 1.00 cm\xCE/2\xCEr/m\n"
                                   "   a\xCE\\s1u\xCEr = 3.00 cm\xCE/2\xCEr/m\n"
                                   "   a\xCE\\s2o\xCEr = 2.00 cm\xCE/2\xCEr/m\n"
                                   "   a\xCE\\s2u\xCEr = 4.00 cm\xCE/2\xCEr/m\n"
                                   "   Bewehrungsgrad:   \xC6\xCE\\s\xCEr = 0.40%\n");
}

TEST_F(ResultTexts, ListFactorisationTableUsesTheListRow)
{
    control_point_asks_for_table();
    double row[16] = {1.0, 2.0, 3.0, 4.0, 0.4, 1.5};
    // Only the address matters: the check below expects the same pointer to reach the writer.
    int table_object = 0;
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0x2, row, &table_object), 1);
    ASSERT_EQ(g_rec.calls, 1);
    const FaktorTable& t = g_rec.table;
    ASSERT_EQ(t.count, 5);
    // The fifth column is value 5, the shear position of the dense list row, where the detail row
    // uses 21 or 31.
    const int32_t order[5] = {0, 2, 1, 3, 5};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(t.columns[k].block, 1);
        EXPECT_EQ(t.columns[k].value, order[k]);
    }
    EXPECT_EQ(t.prefixLength, 2);
    EXPECT_EQ(t.table, &table_object);
    EXPECT_EQ(list_text(), "<table>\n  Bewehrungsgrad:   \xCB\xCE\\s\xCEr = 0.40%\n");
}

TEST_F(ResultTexts, MissingStreamRowOrPlaneElementWritesNothing)
{
    StridedRow r(1);
    r[0] = r[1] = r[2] = r[3] = 1.0;
    EXPECT_EQ(Print_Result_Bewehrung(0, nullptr, nullptr, 0, 0, 0, 0, nullptr, nullptr, 1, nullptr, nullptr, 0), 0);
    g_words[0] = 2;  // not a plane element
    EXPECT_EQ(print(0, r), 0);
    g_has_section = false;
    EXPECT_EQ(print(0, r), 0);
    EXPECT_EQ(Stream_Text(detail), "");
    CurrentDetailStream = nullptr;
    // The section and element type are made valid again, so the missing stream alone must cause
    // the next 0.
    g_has_section = true;
    g_words[0] = 3;
    EXPECT_EQ(print(0, r), 0);
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Print_Result_Faktorisierung(nullptr, 0, nullptr, nullptr, 0, 0, 1, nullptr, r.v.data(), 1), 0);
    EXPECT_EQ(Print_Result_Faktorisierung_Liste(detail, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(list_text(), "");
    Drop_NWDP_File();
    EXPECT_EQ(Print_Result_Bewehrung_Liste(0, 0, r.v.data(), nullptr), 0);
    EXPECT_EQ(Print_Section_Echo(0), 0);
    // Puts back the open list that SetUp provided and TearDown drops.
    ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
    // Without an installed writer the table is left out.
    FaktorTable t{};
    EXPECT_EQ(Write_Faktorisierung_Table(detail, 0, &t), 0);
}

TEST_F(ResultTexts, FormattingRoutinesAndSymbols)
{
    char buf[8];
    // The return value is the full length, as with snprintf, not the length stored: ten characters
    // are due, but eight bytes hold seven and the terminator.
    EXPECT_EQ(Rc_Format(buf, sizeof buf, "%s = %.2f", "as", 12.345), 10);
    EXPECT_STREQ(buf, "as = 12");
    // Flags the lean writer leaves to the C library: the same cut and length.
    EXPECT_EQ(Rc_Format(buf, sizeof buf, "%05.1f|%g", 2.5, 0.5), 9);
    EXPECT_STREQ(buf, "002.5|0");
    EXPECT_EQ(Rc_Format(buf, sizeof buf, "%d", -42), 3);
    EXPECT_STREQ(buf, "-42");
    EXPECT_EQ(Rc_Format(nullptr, 4, "x"), -1);
    EXPECT_EQ(Rc_Print(nullptr, "x"), 0);
    // The two known symbol codes come back as one-character strings, while another code such as
    // 0x41 gives an empty string, not a null pointer.
    EXPECT_STREQ(Rc_Symbol(0xCB), "\xCB");
    EXPECT_STREQ(Rc_Symbol(0xC6), "\xC6");
    EXPECT_STREQ(Rc_Symbol(0x41), "");
}

// ---- Section echo -----------------------------------------------------------------------

class SectionEcho : public ResultTexts {
protected:
    void SetUp() override
    {
        // Must run first, since the base SetUp zeroes both arrays and would wipe the section
        // entries set below.
        ResultTexts::SetUp();
        g_words[3] = 0;    // plate
        g_words[10] = 1;   // symmetric
        g_words[12] = 0;   // orthogonal
        g_values[0] = 25.0f;
        g_values[1] = 0.0f;
        g_values[2] = 90.0f;
        // The order is 1o, 2o, 1u, 2u, the same as in the printed line of axis distances.
        g_values[10] = 3.0f, g_values[11] = 4.0f, g_values[12] = 3.5f, g_values[13] = 4.5f;
    }
};

// These two lines do not depend on kind, arrangement, net or maximum ratio, so the tests below
// share them.
const char* const kAngleAndAxisLines =
    "   Winkel der Bewehrungslagen (oben = unten):  \xBA = 0.00\xF8,  \xBB = 90.00\xF8\n"
    "   Achsabst\x84nde:  h\xCE\\1o\xCEr = 3.0 cm,  h\xCE\\2o\xCEr = 4.0 cm,  h\xCE\\1u\xCEr = 3.5 cm,  "
    "h\xCE\\2u\xCEr = 4.5 cm\n";

TEST_F(SectionEcho, SymmetricOrthogonalPlateWritesFourLines)
{
    EXPECT_EQ(Print_Nachweis_Querschnitt(0), 1);
    EXPECT_EQ(list_text(), std::string("   Platte:  Dicke = 25.0 cm\n"
                                       "   Symmetrische Bewehrung:  orthogonal\n") +
                               kAngleAndAxisLines);
}

// The case 0.1f fixes the precision of the comparison: widened to double it is about 0.1000000015,
// which exceeds the double 0.1 and would wrongly bring the line.
TEST_F(SectionEcho, RatioLineOnlyAboveOneTenthInSinglePrecision)
{
    struct Case {
        float ratio;
        const char* line;
    } cases[] = {
        {0.1f, ""},
        {0.2f, "   Maximaler (rechnerischer) Bewehrungsgrad:  max \xCB\xCE\\0\xCEr = 0.2 %\n"},
        {4.0f, "   Maximaler (rechnerischer) Bewehrungsgrad:  max \xCB\xCE\\0\xCEr = 4.0 %\n"},
    };
    for (const Case& c : cases) {
        Drop_NWDP_File();
        ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
        g_values[55] = c.ratio;
        EXPECT_EQ(Print_Section_Echo(0), 1);
        const std::string text = list_text();
        EXPECT_EQ(text, "   Platte:  Dicke = 25.0 cm\n   Symmetrische Bewehrung:  orthogonal\n" +
                            std::string(kAngleAndAxisLines) + c.line);
    }
}

// Kinds 3 and 4 and net 9 have no name and print question marks. Arrangement 0 and 1 have their
// own wording, while 2 and 7 share the general one.
TEST_F(SectionEcho, KindsArrangementsAndNets)
{
    // The centre is set for all cases, but only the radial net 1 and the fanned net 3 may print
    // it.
    g_values[19] = 1.5f;
    g_values[20] = -2.25f;
    struct Case {
        int32_t kind, arrangement, net;
        const char* first;
        const char* second;
    } cases[] = {
        {3, 1, 0, "   ?????:  Dicke = 25.0 cm\n", "   Symmetrische Bewehrung:  orthogonal\n"},
        {5, 0, 1, "   Schale:  Dicke = 25.0 cm\n",
         "   Zugewehrung:  radialsymmetrisch  mit  x\xCE\\0\xCEr = 1.50 m,  y\xCE\\0\xCEr = -2.25 m\n"},
        {1, 2, 2, "   Scheibe:  Dicke = 25.0 cm\n", "   Bewehrung:  schiefwinklig\n"},
        {2, 7, 3, "   Faltwerk:  Dicke = 25.0 cm\n",
         "   Bewehrung:  aufgef\x84" "chert  mit  x\xCE\\0\xCEr = 1.50 m,  y\xCE\\0\xCEr = -2.25 m\n"},
        {4, 1, 9, "   ?????:  Dicke = 25.0 cm\n", "   Symmetrische Bewehrung:  ?????\n"},
    };
    for (const Case& c : cases) {
        Drop_NWDP_File();
        ASSERT_NE(Open_NWDP_File(nullptr), nullptr);
        g_words[3] = c.kind, g_words[10] = c.arrangement, g_words[12] = c.net;
        EXPECT_EQ(Print_Section_Echo(0), 1);
        EXPECT_EQ(list_text(), std::string(c.first) + c.second + kAngleAndAxisLines);
    }
}

TEST_F(SectionEcho, ParameterEchoWithoutCheckDataWritesNothing)
{
    Nachweisdaten* data = nullptr;
    EXPECT_EQ(Print_Nachweis_Parameter(0, data, nullptr, 1, 2), 0);
    EXPECT_EQ(list_text(), "");
}
