// Result-viewer tables: the column sets by table kind and check type, the
// table type numbers, the entry groups of a check's index file and the copy
// of a collective's sections out of lkex.xtr.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "designrun/viewertables.h"

#include "streamtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int32_t type_number(int32_t cls, int32_t type)
{
    Nachweisdaten d = {};
    d.type_number = type;
    return Get_Tabellen_Typ(cls, &d);
}

TEST(ViewerTableTypes, NumbersByCheckTypeAndClass)
{
    // Classes 1 extremization, 2 collective, 3 check summary, 4 group.
    const struct {
        int32_t type;
        int32_t ex, lk, summary, group;
    } cases[] = {
        {1, 10107, 10111, 10115, 10107},         {2, 20107, 20111, 20115, 20107},
        {3, 30007, 30011, 30115, 30007},         {11, 110207, 110211, 110215, 110207},
        {211, 110207, 110211, 110215, 110207},   {31, 310507, 310511, 310515, 310507},
        {41, 410507, 410511, 410515, 410507},    {35, 350507, 350511, 350515, 350507},
        {33, 330007, 330011, 330515, 330007},    {43, 430007, 430011, 430515, 430007},
        {999, 9990007, 9990011, 9990015, 9990007}, {4, 7, 11, 15, 7},
        {0, 7, 11, 15, 7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(type_number(1, c.type), c.ex) << c.type;
        EXPECT_EQ(type_number(2, c.type), c.lk) << c.type;
        EXPECT_EQ(type_number(3, c.type), c.summary) << c.type;
        EXPECT_EQ(type_number(4, c.type), c.group) << c.type;
        EXPECT_EQ(type_number(0, c.type), 5) << c.type;
        EXPECT_EQ(type_number(5, c.type), 0) << c.type;
    }
    EXPECT_EQ(Get_Tabellen_Typ(1, nullptr), 0);
    EXPECT_EQ(Get_Tabellen_Typ(-1, nullptr), 0);
}

std::vector<ViewerColumn> stab(int32_t kind, int32_t type)
{
    int32_t n = -1;
    const ViewerColumn *list = nullptr;
    EXPECT_EQ(Get_Stab_Spalten(kind, type, &n, &list), 1);
    return list ? std::vector<ViewerColumn>(list, list + n) : std::vector<ViewerColumn>(size_t(n < 0 ? 0 : n));
}

std::vector<ViewerColumn> knoten(int32_t kind, int32_t type)
{
    int32_t n = -1;
    const ViewerColumn *list = nullptr;
    EXPECT_EQ(Get_Knoten_Spalten(kind, type, &n, &list), 1);
    return list ? std::vector<ViewerColumn>(list, list + n) : std::vector<ViewerColumn>(size_t(n < 0 ? 0 : n));
}

bool same(const ViewerColumn &a, const ViewerColumn &b) { return a.kind == b.kind && a.index == b.index; }

TEST(ViewerColumns, CountsOfEveryKindAndType)
{
    const struct {
        int32_t kind, type;
        size_t count;
    } cases[] = {
        {6, 4, 10},  {6, 1, 36},  {6, 2, 27},  {6, 3, 10},  {6, 11, 17}, {6, 211, 17}, {6, 31, 39}, {6, 41, 39},
        {6, 32, 31}, {6, 42, 31}, {6, 33, 10}, {6, 34, 28}, {6, 44, 28}, {6, 35, 24},  {6, 45, 24},
        {7, 4, 20},  {7, 1, 46},  {7, 2, 37},  {7, 3, 20},  {7, 11, 27}, {7, 211, 27}, {7, 31, 49}, {7, 41, 49},
        {7, 32, 41}, {7, 33, 20}, {7, 43, 20}, {7, 34, 43}, {7, 35, 34},
        {14, 1, 46}, {14, 3, 20}, {14, 33, 20}, {14, 45, 34},
        {15, 3, 37}, {15, 33, 52}, {15, 43, 52}, {15, 1, 46}, {15, 999, 20},
        {8, 1, 16},  {8, 999, 16}, {0, 1, 0},  {9, 41, 0},  {16, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stab(c.kind, c.type).size(), c.count) << c.kind << " " << c.type;
    // Nodes: six values; extremes in kinds 7 and 15; none in 14 and the rest.
    EXPECT_EQ(knoten(6, 1).size(), 6u);
    EXPECT_EQ(knoten(7, 33).size(), 12u);
    EXPECT_EQ(knoten(15, 3).size(), 12u);
    EXPECT_EQ(knoten(14, 1).size(), 0u);
    EXPECT_EQ(knoten(8, 1).size(), 0u);
    int32_t n = 5;
    const ViewerColumn *list = reinterpret_cast<const ViewerColumn *>(&n);
    Get_Knoten_Spalten(14, 11, &n, &list);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(list, nullptr);
}

TEST(ViewerColumns, LayoutOfTheShellStressAndDesignSets)
{
    // Type 11: 20 load-case extremes, the minimum of check value 0, the maxima
    // of 1 to 5 and check value 6 where value 5 is maximal.
    const std::vector<ViewerColumn> s = stab(7, 11);
    ASSERT_EQ(s.size(), 27u);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(same(s[size_t(i)], {2, i}));
        EXPECT_TRUE(same(s[size_t(10 + i)], {3, i}));
    }
    EXPECT_TRUE(same(s[20], {4, 0}));
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_TRUE(same(s[size_t(20 + i)], {5, i}));
    EXPECT_TRUE(same(s[26], {12, (6 << 16) | 5}));

    // Type 41: CM 0-21, CMx(22..25, 21), CM 26, CMx(27, 21), CMx(28, 21).
    const std::vector<ViewerColumn> d = stab(7, 41);
    EXPECT_TRUE(same(d[41], {5, 21}));
    EXPECT_TRUE(same(d[42], {12, (22 << 16) | 21}));
    EXPECT_TRUE(same(d[45], {12, (25 << 16) | 21}));
    EXPECT_TRUE(same(d[46], {5, 26}));
    EXPECT_TRUE(same(d[48], {12, (28 << 16) | 21}));
    // Summary of types 33, 43: behind the maxima 23 to 27 the maxima of the
    // link values 28 to 31.
    const std::vector<ViewerColumn> t = stab(15, 43);
    EXPECT_TRUE(same(t[47], {5, 27}));
    for (int32_t i = 28; i <= 31; ++i)
        EXPECT_TRUE(same(t[size_t(20 + i)], {5, i}));
    // Type 34: the check values 13 to 17 as minimum and then as maximum.
    const std::vector<ViewerColumn> f = stab(14, 34);
    EXPECT_TRUE(same(f[33], {4, 13}));
    EXPECT_TRUE(same(f[38], {5, 13}));
    EXPECT_TRUE(same(f[42], {5, 17}));
    // Collective rows: the ten load-case values, then the check values.
    const std::vector<ViewerColumn> k = stab(6, 11);
    EXPECT_TRUE(same(k[9], {0, 9}));
    EXPECT_TRUE(same(k[16], {1, 6}));
    // Batch summary: the 16 summary values.
    const std::vector<ViewerColumn> b = stab(8, 0);
    EXPECT_TRUE(same(b[0], {1, 0}));
    EXPECT_TRUE(same(b[15], {1, 15}));
}

TEST(ViewerIndexFile, GroupsOpenOnceAndCloseBeforeAnother)
{
    Reset_Viewer_Tables();
    FILE *f = std::tmpfile();
    Viewer_Index_State().file = f;
    Add_Viewer_Index_Eintrag(0, 110207, "X000.RVW");
    Add_Viewer_Index_Eintrag(0, 110207, "X001.RVW");
    Add_Viewer_Index_Eintrag(1, 110211, "N000.RVW");
    Add_Viewer_Index_Eintrag(2, 110207, "G000.RVW");
    Add_Viewer_Index_Eintrag(0, 110207, "X002.RVW");
    Close_Viewer_Index_Gruppen();
    Close_Viewer_Index_Gruppen();   // nothing left open
    EXPECT_EQ(all_of(f), "1\n110207 «Extremierung»\n0 «X000.RVW»\n0 «X001.RVW»\n-1\n"
                         "1\n110211 «Lastkollektiv»\n0 «N000.RVW»\n-1\n"
                         "1\n110207 «Lastkollektivgruppe»\n0 «G000.RVW»\n-1\n"
                         "1\n110207 «Extremierung»\n0 «X002.RVW»\n-1\n");
    Viewer_Index_State().file = nullptr;
    std::fclose(f);
    // Without an index file nothing is written and nothing opens.
    Add_Viewer_Index_Eintrag(0, 7, "X");
    EXPECT_EQ(Viewer_Index_State().open[0], 0);
}

std::string copy_of(const std::string &lkex, int32_t key, int32_t *rc = nullptr)
{
    FILE *src = std::tmpfile();
    std::fputs(lkex.c_str(), src);
    std::fseek(src, 0, SEEK_END);
    FILE *dst = std::tmpfile();
    std::fputs("rows\n", dst);
    const int32_t r = Copy_Lkex_Sections(src, dst, key);
    if (rc)
        *rc = r;
    EXPECT_EQ(std::ferror(src), 0);
    std::fclose(src);
    const std::string out = all_of(dst);
    std::fclose(dst);
    return out;
}

TEST(ViewerLkex, SectionsOfTheKeyWithoutMarksInPieces)
{
    const std::string long_line = std::string(450, 'a') + "\n";
    const std::string lkex = "#{0000000007 Kopf\nerste\n#}0000000007\n"
                             "#{0000000008\nandere\n#}0000000008\n"
                             "#{0000000007\n" + long_line + "#{0000000007 in einer langen Zeile\n#}0000000007\n";
    int32_t rc = 0;
    EXPECT_EQ(copy_of(lkex, 7, &rc), "rows\nerste\n" + long_line);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(copy_of(lkex, 8), "rows\nandere\n");
    EXPECT_EQ(copy_of(lkex, 9), "rows\n");
    EXPECT_EQ(copy_of(lkex, -1), "rows\n");
    // A mark text inside a long line (after 199 characters) is no mark.
    const std::string inner = "#{0000000003\n" + std::string(199, 'b') + "#}0000000003\nweiter\n#}0000000003\n";
    EXPECT_EQ(copy_of(inner, 3), "rows\n" + std::string(199, 'b') + "#}0000000003\nweiter\n");
    // A truncated file copies what is there.
    EXPECT_EQ(copy_of("#{0000000005\neins\nzw", 5), "rows\neins\nzw");
    EXPECT_EQ(Copy_Lkex_Sections(nullptr, nullptr, 1), 0);
}

// The collective texts saved as "UTF-8 with BOM" and ended by a Ctrl-Z,
// opened as the design run opens them (the project's text file): the
// section is copied in code page 850 ("ü" 0x81, the name delimiters 0xAE
// and 0xAF), and a section behind the end mark is not read.
TEST(ViewerLkex, FileSavedAsUtf8WithTheEndMarkCopiesItsCodePage850Text)
{
    const std::filesystem::path dir = frametest::make_temp_dir("lkex-");
    ASSERT_FALSE(dir.empty());
    ASSERT_NE(Set_Project_Prefix((dir / "VT").string().c_str()), nullptr);
    frametest::write_file(dir / "VTlkex.xtr", "\xEF\xBB\xBF#{0000000007\r\nWasserf\xC3\xBCllung \xC2\xAB" "voll\xC2\xBB\r\n"
                                             "#}0000000007\r\n\x1A#{0000000007\nhinter der Marke\n#}0000000007\n");
    FILE *lkex = Open_Project_Text_File("lkex.xtr");
    ASSERT_NE(lkex, nullptr);
    FILE *dst = std::tmpfile();
    EXPECT_EQ(Copy_Lkex_Sections(lkex, dst, 7), 1);
    EXPECT_EQ(all_of(dst), "Wasserf\x81llung \xAEvoll\xAF\r\n");
    std::fclose(dst);
    std::fclose(lkex);
    Set_Project_Prefix(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
