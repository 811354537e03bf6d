// Shared pieces of the result-viewer files: names, index entries, value rows
// in their four forms, the column settings and the progress texts of the
// check items.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/checktype.h"
#include "designrun/dochooks.h"
#include "designrun/progress.h"
#include "designrun/viewerfiles.h"
#include "platform/plat_test.h"

#include "streamtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ViewerFiles : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Viewer_Files();
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Progress();
        f = std::tmpfile();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        std::fclose(f);
        Reset_Viewer_Files();
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Progress();
        ScratchDir::TearDown();
    }
    std::string text() { return all_of(f); }
    FILE *f = nullptr;
};

std::vector<ViewerColumn> columns(int32_t kind, int32_t count)
{
    std::vector<ViewerColumn> c;
    for (int32_t i = 0; i < count; ++i)
        c.push_back({kind, i});
    return c;
}

// Number of values on each line of the text.
std::vector<int> values_per_line(const std::string &s)
{
    std::vector<int> out;
    size_t at = 0;
    while (at < s.size()) {
        const size_t end = s.find('\n', at);
        const std::string line = s.substr(at, end - at);
        int n = 0;
        for (size_t k = 0; k < line.size(); ++k)
            if (line[k] == ' ')
                ++n;
        out.push_back(n);
        at = end == std::string::npos ? s.size() : end + 1;
    }
    return out;
}

TEST(ViewerNames, BaseThirtySixDigitsAndTheDecimalForm)
{
    const struct {
        int32_t n;
        const char *name;
    } cases[] = {{0, "X000.RVW"},         {5, "X005.RVW"},      {35, "X00Z.RVW"}, {36, "X010.RVW"},
                 {1296, "X100.RVW"},      {46655, "XZZZ.RVW"},  {46656, "X_46656.RVW"},
                 {2147483647, "X_2147483647.RVW"},              {-1, "X"}};
    for (const auto &c : cases) {
        char name[VIEWER_NAME_SIZE];
        Make_Result_Viewer_Name(name, "X", c.n);
        EXPECT_STREQ(name, c.name) << c.n;
    }
}

TEST_F(ViewerFiles, GroupedRowsBreakAfterTenValuesAndCleanTheValues)
{
    std::vector<double> a(23);
    for (int i = 0; i < 23; ++i)
        a[size_t(i)] = i + 1.0;
    const std::vector<ViewerColumn> c = columns(2, 23);
    Write_Viewer_Zeile_Gruppiert(f, c.data(), 23, a.data(), 1, nullptr, 0);
    EXPECT_EQ(values_per_line(text()), (std::vector<int>{10, 10, 3}));

    // Cleaning: tiny values are 0, huge ones clamped; a negative index writes
    // " 0" and does not count for the breaks; kind 3 reads the second array
    // with its stride, other kinds write 0.
    std::rewind(f);
    const double first[] = {2.5e-31, 3e31, -3e31, -2.5e-31, 1.25};
    const double second[] = {7.0, 0.0, 8.0};
    std::vector<ViewerColumn> d = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {6, 0}, {2, -1}};
    for (int i = 0; i < 3; ++i)
        d.push_back({2, 4});
    FILE *g = std::tmpfile();
    Write_Viewer_Zeile_Gruppiert(g, d.data(), int32_t(d.size()), first, 1, second, 2);
    EXPECT_EQ(all_of(g), " 0.00000e+00 1.00000e+30 -1.00000e+30 0.00000e+00 1.25000e+00 8.00000e+00 0.00000e+00"
                         " 0 1.25000e+00 1.25000e+00 1.25000e+00\n");
    std::fclose(g);
    // No columns: nothing, not even a line end.
    FILE *h = std::tmpfile();
    Write_Viewer_Zeile_Gruppiert(h, nullptr, 0, first, 1, second, 1);
    EXPECT_EQ(all_of(h), "");
    std::fclose(h);
}

TEST_F(ViewerFiles, HeaderSwitchesOfThePlainAndTwoArrayRows)
{
    const double a0[] = {1.0, 2.0};
    const double a1[] = {10.0, 20.0};
    const std::vector<ViewerColumn> c = {{1, 1}, {0, 0}, {5, 0}, {0, -3}};
    // Default switches 6: first and second number, then the values.
    EXPECT_EQ(Viewer_Row_Header(), 6);
    Write_Viewer_Zeile2(f, 7, 0x40, c.data(), 4, a0, a1);
    EXPECT_EQ(text(), " 7 64\n 2.00000e+01 1.00000e+00 0.00000e+00 0\n");

    const struct {
        int32_t sw;
        const char *two;
        const char *plain;
    } cases[] = {
        {0, " 2.00000e+01 1.00000e+00 0.00000e+00 0\n", " 2.00000e+00 1.00000e+00 1.00000e+00 0\n"},
        {1, " 4\n 2.00000e+01 1.00000e+00 0.00000e+00 0\n", " 4\n 2.00000e+00 1.00000e+00 1.00000e+00 0\n"},
        {7 | VIEWER_ROW_FLAT, " 4 7 64 2.00000e+01 1.00000e+00 0.00000e+00 0\n",
         " 4 7 64 2.00000e+00 1.00000e+00 1.00000e+00 0\n"},
    };
    for (const auto &k : cases) {
        Viewer_Row_Header() = k.sw;
        FILE *g = std::tmpfile();
        Write_Viewer_Zeile2(g, 7, 64, c.data(), 4, a0, a1);
        EXPECT_EQ(all_of(g), k.two) << k.sw;
        std::fclose(g);
        // The plain form reads one array at the index, whatever the kind.
        const double plain[] = {1.0, 2.0};
        g = std::tmpfile();
        Write_Viewer_Zeile(g, 7, 64, c.data(), 4, plain);
        EXPECT_EQ(all_of(g), k.plain) << k.sw;
        std::fclose(g);
    }
    // The flat switch keeps all of a long row on one line.
    Viewer_Row_Header() = VIEWER_ROW_FLAT;
    const std::vector<ViewerColumn> many = columns(0, 12);
    const double v[12] = {};
    FILE *g = std::tmpfile();
    Write_Viewer_Zeile2(g, 1, 2, many.data(), 12, v, nullptr);
    EXPECT_EQ(values_per_line(all_of(g)), (std::vector<int>{12}));
    std::fclose(g);
}

// Rows of the same values as the row before (a station written twice)
// come out whole again, under their own header; a change of one value, of a
// column without index or of the line-break form is written as it is, and
// equal neighbours in a row each get their field.
TEST_F(ViewerFiles, RepeatedRowsAndValuesAreWrittenWhole)
{
    auto e5 = [](std::initializer_list<double> vs) {
        std::string s;
        char b[40];
        for (double v : vs) {
            std::snprintf(b, sizeof b, " %.5e", v);
            s += b;
        }
        return s;
    };
    const double a0[] = {1.5, 1.5, -1.5, 0.0, 1.5, 2.25e-7};
    const double a0b[] = {1.5, 1.5, -1.5, 0.0, 1.5, 2.26e-7};
    const std::vector<ViewerColumn> c = columns(0, 6);
    std::vector<ViewerColumn> gap = c;
    gap[3].index = -1;
    const std::string row = e5({1.5, 1.5, -1.5, 0.0, 1.5, 2.25e-7}) + "\n";
    Write_Viewer_Zeile2(f, 1, 0, c.data(), 6, a0, nullptr);
    Write_Viewer_Zeile2(f, 2, 0, c.data(), 6, a0, nullptr);
    Write_Viewer_Zeile2(f, 3, 0, gap.data(), 6, a0, nullptr);
    Write_Viewer_Zeile2(f, 4, 0, c.data(), 6, a0b, nullptr);
    Write_Viewer_Zeile2(f, 5, 0, c.data(), 6, a0b, nullptr);
    const std::string expected = " 1 0\n" + row + " 2 0\n" + row + " 3 0\n" + e5({1.5, 1.5, -1.5}) + " 0" +
                                 e5({1.5, 2.25e-7}) + "\n 4 0\n" + e5({1.5, 1.5, -1.5, 0.0, 1.5, 2.26e-7}) +
                                 "\n 5 0\n" + e5({1.5, 1.5, -1.5, 0.0, 1.5, 2.26e-7}) + "\n";
    EXPECT_EQ(text(), expected);

    // The same twelve values in the flat form and in the form with breaks.
    const std::vector<ViewerColumn> many = columns(0, 12);
    const double v[12] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    FILE *g = std::tmpfile();
    Viewer_Row_Header() = VIEWER_ROW_FLAT;
    Write_Viewer_Zeile2(g, 1, 2, many.data(), 12, v, nullptr);
    Viewer_Row_Header() = 0;
    Write_Viewer_Zeile2(g, 1, 2, many.data(), 12, v, nullptr);
    Viewer_Row_Header() = VIEWER_ROW_FLAT;
    Write_Viewer_Zeile2(g, 1, 2, many.data(), 12, v, nullptr);
    EXPECT_EQ(values_per_line(all_of(g)), (std::vector<int>{12, 10, 2, 12}));
    std::fclose(g);
}

TEST_F(ViewerFiles, FourArrayRowsPickExtremesAndCompanions)
{
    // One point of a block with three load-case values: row i of a half is the
    // combination of the extreme of value i; entry i of row i is the extreme.
    // Minimum rows 1x, maximum rows 2x, check rows 3x / 4x (two values).
    const double lf_min[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    const double lf_max[9] = {20, 21, 22, 23, 24, 25, 26, 27, 28};
    const double nw_min[4] = {30, 31, 32, 33};
    const double nw_max[4] = {40, 41, 42, 43};
    const double *const arrays[4] = {lf_min, lf_max, nw_min, nw_max};
    const int32_t strides[4] = {4, 4, 3, 3};
    const std::vector<ViewerColumn> c = {
        {2, 0}, {2, 2}, {3, 1}, {4, 1}, {5, 0},
        {9, (2 << 16) | 1},   // value 2 of the row where value 1 is minimal: lf_min[1*3+2] = 15
        {10, (0 << 16) | 2},  // value 0 of the row where value 2 is maximal: lf_max[2*3+0] = 26
        {11, (0 << 16) | 1},  // check value 0 where check value 1 is minimal: nw_min[1*2+0] = 32
        {12, (1 << 16) | 0},  // check value 1 where check value 0 is maximal: nw_max[0*2+1] = 41
        {7, 0}};
    Write_Viewer_Zeile4(f, 3, 0, c.data(), int32_t(c.size()), arrays, strides);
    EXPECT_EQ(text(), " 3 0\n 1.00000e+01 1.80000e+01 2.40000e+01 3.30000e+01 4.00000e+01 1.50000e+01"
                      " 2.60000e+01 3.20000e+01 4.10000e+01 0.00000e+00\n");
}

// A check with an id and a name, as the default provider reads it.
Nachweis *make_check(int32_t id, const char *name)
{
    return New_Nachweis(0, id, 1, name, 11, nullptr);
}

int g_slot45_kind = -1;
int slot45(void *, int32_t kind, int32_t *number, const char **text, const char **second)
{
    g_slot45_kind = kind;
    *number = 77;
    *text = "";
    *second = nullptr;
    return 1;
}

TEST_F(ViewerFiles, IndexEntriesByKind)
{
    Nachweis *check = make_check(4, "");
    EXPECT_EQ(Write_Result_Viewer_Index(f, check, VIEWER_CHECK), 0);
    EXPECT_EQ(text(), "RESVIEWR 200\n«4»\n«Nachweis 4»\n« »\n");
    Free_Nachweis(check);

    Nachweis *named = make_check(12, "Risse");
    Extremierung *e = New_Extremierung(0, 3, 1, "Max M");
    const struct {
        void *object;
        int32_t kind;
        const char *entry;
    } cases[] = {
        {named, VIEWER_CHECK, "RESVIEWR 200\n«12»\n«Nachweis 12»\n«Risse»\n"},
        {nullptr, VIEWER_SUMMARY, "RESVIEWR 200\n«0»\n«Zusammenfassung»\n« »\n"},
        {named, VIEWER_CHECK_SUMMARY, "RESVIEWR 200\n«0»\n«Zusammenfassung»\n« »\n"},
        {e, VIEWER_EXTREMIERUNG, "RESVIEWR 200\n«3»\n«Max M»\n« »\n"},
        {nullptr, VIEWER_EXTREMIERUNG, ""},   // missing object
        {nullptr, VIEWER_CHECK_SUMMARY, ""},
        {named, 6, ""},                        // kind above 5
    };
    for (const auto &k : cases) {
        FILE *g = std::tmpfile();
        EXPECT_EQ(Write_Result_Viewer_Index(g, k.object, k.kind), 0);
        EXPECT_EQ(all_of(g), k.entry) << k.kind;
        std::fclose(g);
    }
    // Slot 45 replaces the provider; without a second text no fourth line.
    Set_Doc_Hook<Viewer_Index_Provider>(DOC_VIEWER_INDEX, slot45);
    FILE *g = std::tmpfile();
    Write_Result_Viewer_Index(g, named, VIEWER_GRUPPE);
    EXPECT_EQ(all_of(g), "RESVIEWR 200\n«77»\n« »\n");
    EXPECT_EQ(g_slot45_kind, VIEWER_GRUPPE);
    std::fclose(g);
    EXPECT_EQ(Write_Result_Viewer_Index(nullptr, named, VIEWER_CHECK), 0);
    Free_Extremierung(e);
    Free_Nachweis(named);
}

TEST_F(ViewerFiles, ColumnSettingsByLevelKeepTheLargestAndRestorePerBatch)
{
    ViewerColumnRecord r = {3, 0, {5, 9, 100, 100, 100}};
    Set_Viewer_Column_Settings(&r);   // level 3: the first two
    const ViewerColumnSettings &s = Viewer_Column_Settings();
    EXPECT_EQ(s.value[0], 5);
    EXPECT_EQ(s.value[1], 9);
    EXPECT_EQ(s.value[2], 0);
    r = {9, 1, {2, 1, 4, 6, 8}};      // beyond 5: all five
    Set_Viewer_Column_Settings(&r);
    EXPECT_EQ(s.value[0], 2);
    EXPECT_EQ(s.append, 1);
    r = {1, 0, {50, 50, 50, 50, 50}}; // level 1: none
    Set_Viewer_Column_Settings(&r);
    EXPECT_EQ(s.value[0], 2);
    ViewerColumnRecord out = {};
    Get_Viewer_Column_Settings(&out);
    EXPECT_EQ(std::vector<int32_t>(out.value, out.value + 5), (std::vector<int32_t>{5, 9, 4, 6, 8}));

    // The counters of a run: every batch starts again at the saved values, so
    // a check's files keep their names; a used number beyond the set ones is
    // the largest.
    Reset_Viewer_Files();
    Save_Viewer_Column_Settings();
    for (int batch = 0; batch < 2; ++batch) {
        Restore_Viewer_Column_Settings();
        EXPECT_EQ(Next_Viewer_Nummer(VIEWER_X), 0);
        EXPECT_EQ(Next_Viewer_Nummer(VIEWER_X), 1);
        EXPECT_EQ(Next_Viewer_Nummer(VIEWER_N), 0);
    }
    Get_Viewer_Column_Settings(&out);
    EXPECT_EQ(out.value[VIEWER_X], 1);
    EXPECT_EQ(out.value[VIEWER_A], 0);
}

TEST_F(ViewerFiles, ProgressTextsOfTheItems)
{
    Nachweis *check = make_check(1, "N");
    Extremierung *e = Create_Extremierung(check, 0, 4, 1, "Max N");
    Extremierung *sub = New_Extremierung(0, 2, 1, "");
    Add_Unterextremierung(e, sub);
    Lastkollektiv *lk = Create_Lastkollektiv(check, 0, 6, 1, "");
    Lastkollektivgruppe *g = Create_Lastkollektivgruppe(check, 0, 8, 1, "Gruppe", 0, nullptr);
    const char *line = Nachweis_Progress_State().texts[1];
    const struct {
        std::function<int()> call;
        const char *text;
    } cases[] = {
        {[&] { return Init_Extremierung_Dokument(nullptr, check, e, nullptr, -1); }, "Extremierung 4: Max N"},
        {[&] { return Init_Extremierung_Dokument(nullptr, check, sub, nullptr, -1); }, "Extremierung 4: Max N"},
        {[&] { return Init_ExtremierungTotal_Dokument(nullptr, check, sub, nullptr, -1); }, "Extremierung 2"},
        {[&] { return Init_Lastkollektiv_Dokument(nullptr, check, lk, nullptr, -1); }, "Lastkollektiv 6"},
        {[&] { return Init_Lastkollektiv_Dokument(nullptr, check, nullptr, nullptr, -1); }, ""},
        {[&] { return Init_LastkollektivGruppenLastkollektiv_Dokument(nullptr, check, g, lk, nullptr, -1); },
         "Lastkollektivgruppe 8: Gruppe, Lk 6"},
        {[&] { return Init_LastkollektivGruppe_Dokument(nullptr, check, g, nullptr, -1); },
         "Lastkollektivgruppe 8: Gruppe, Lk 6"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.call(), 1);
        EXPECT_STREQ(line, c.text);
    }
    Free_Nachweis(check);
}

} // namespace
