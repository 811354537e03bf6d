// Tests of the provenance grid: the texts of chains (factor groups, factor
// order, zero terms, imperfections, brackets with names, group slots, a text
// cut to the buffer), the line breaking of the written text, chains added in
// front, pool growth and reset, copies within one growing grid, the kernels
// with provenance, and the scratch form with objects that cannot be resolved.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "design/kernels_info.h"
#include "design/provenance.h"
#include "design/tests/enginefix.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

using namespace enginefix;

namespace {

// Chains of entries are built in grid cells and checked through their formatted text, their counts
// and their pool indices. A 2 by 3 min/max grid, two load cases and a check are set up for each
// test on top of the model; term() fills a cell, text() formats it and objects() lists the objects
// in chain order. Entries hold plain pointers to model objects, so the grid is freed before the
// check and the model. The live block count taken before these allocations must be reached again
// at the end, so a grid made inside a test has to be freed there.
class Provenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        Reset_Extrinfo_State();
        MemFail_Arm(0);
        // Taken after the resets and before the first allocation below, so the comparison in
        // TearDown counts just what the fixture and the test allocate.
        live = MemFail_Live();
        model = new GabModel;
        lf4 = Create_Lastfall(model->A, 1, 4, 4, "LF4", 0, nullptr, nullptr);
        imp = Create_Lastfall(model->B, 1, IMPERFECTION_OFFSET + 3, 5, "Imp", 0, nullptr, nullptr);
        check = New_Nachweis(1, 3, 3, "N3", 0, nullptr);
        grid = New_Extrinfo(2, 3, 1);
    }
    void TearDown() override
    {
        Free_Extrinfo(grid);
        Free_Nachweis(check);
        delete model;
        Reset_Extrinfo_State();
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
    }
    std::string text(const ExtrInfoCell* c, int32_t options = 0, const char* const* names = nullptr, int size = 200)
    {
        // Filled with 'x' instead of zeros, so the string built below ends where the formatter
        // wrote its terminator and not at a zero that was there before.
        std::vector<char> b(size_t(size) + 8, 'x');
        const int n = Format_Extrinfo_Text(b.data(), size, c, options, names);
        last_length = n;
        return n < 0 ? "<error>" : std::string(b.data());
    }
    void term(ExtrInfoCell* c, int32_t kind, float f1, float f2, void* object)
    {
        // The last member is the index of the next entry in the pool; -1 stands for no successor.
        // A failing ASSERT here leaves only this helper, and the calling test goes on.
        const ExtrInfoEntry e = {kind, f1, f2, object, -1};
        ASSERT_EQ(1, Append_Extrinfo_Entry(&e, c));
    }
    std::vector<void*> objects(const ExtrInfoCell* c)
    {
        // Walks the chain by pool index and stops after count entries, without looking for an end
        // mark in next.
        std::vector<void*> out;
        int32_t i = c->first;
        for (int32_t k = 0; k < c->count; ++k) {
            out.push_back(c->owner->pool[i].object);
            i = c->owner->pool[i].next;
        }
        return out;
    }

    long live = 0;
    GabModel* model = nullptr;
    Lastfall* lf4 = nullptr;
    Lastfall* imp = nullptr;
    Nachweis* check = nullptr;
    ExtrInfoGrid* grid = nullptr;
    int last_length = 0;
};

TEST_F(Provenance, TextsOfTerms)
{
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 0, 0, 1);
    term(c, EXTRINFO_LASTFALL, 1.35f, 1.0f, model->lf1);
    term(c, 0x2001, 1.35f, 1.0f, model->lf2);
    term(c, 0x2003, 1.35f, 1.0f, model->lf3);
    Einwirkung* ew4 = Create_Einwirkung(model->actions->actions, 1, 2, 0, 4, 4, "E4", 0, nullptr);
    term(c, EXTRINFO_EINWIRKUNG, 1.0f, 1.0f, ew4);
    // The three load cases share the factor 1.35, so it is written once before a bracket. The
    // action has both factors 1 and stands alone: a factor of 1 is not printed.
    EXPECT_EQ("1.35*(Lf1+Lf2+Lf3)+Ew4", text(c));

    ExtrInfoCell* d = Get_Extrinfo_Cell(grid, 0, 0, 0);
    term(d, EXTRINFO_LASTFALL, 1.5f, 0.7f, model->lf2);
    // factor2 is written before factor1: the entry (1.5, 0.7) gives "0.7*1.5*".
    EXPECT_EQ("0.7*1.5*Lf2", text(d));
    term(d, EXTRINFO_LASTFALL, 0.0f, 1.5f, model->lf3);  // zero factor: left out, no "+"
    term(d, EXTRINFO_LASTFALL, 1.0f, 1.0f, imp);
    // The number IMPERFECTION_OFFSET + 3 is printed as "Ip3": the prefix changes and the offset is
    // taken off.
    EXPECT_EQ("0.7*1.5*Lf2+Ip3", text(d));
    // An empty chain gives an empty text of length 0, which differs from the -1 of an error.
    EXPECT_EQ(0, text(Get_Extrinfo_Cell(grid, 1, 0, 0)).size());
    EXPECT_EQ(0, last_length);
}

TEST_F(Provenance, TextsOfHeaders)
{
    Extremierung* e5 = Create_Extremierung(check, 2, 5, 5, "Ex5");
    Extremierung* sub = New_Extremierung(2, 2, 1, "sub");
    Add_Unterextremierung(e5, sub);
    Lastkollektivgruppe* g2 = Create_Lastkollektivgruppe(check, 0, 2, 2, "G2", 0, nullptr);
    Lastkollektiv* lk7 = Create_Lastkollektiv(check, 2, 7, 7, "LK7");
    const char* names[] = {"N", "M", "Q"};
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 1, 2, 1);
    term(c, EXTRINFO_EXTREMIERUNG, 2.0f, 1.0f, e5);
    // For this kind the factors select a result instead of scaling: factor1 = 2 is the index of
    // "Q" in names, factor2 = 1 means max. No factor is printed.
    EXPECT_EQ("Ex5[max Q]:", text(c, EXTRINFO_MIT_NAMEN, names));
    EXPECT_EQ("Ex5:", text(c, EXTRINFO_MIT_NAMEN, nullptr));  // no names: no bracket

    ExtrInfoCell* g = Get_Extrinfo_Cell(grid, 1, 1, 1);
    // A zero factor1 does not drop a header, unlike a load-case term; the pair 0, -1 is printed as
    // slot [1].
    term(g, EXTRINFO_GRUPPE, 0.0f, -1.0f, g2);
    EXPECT_EQ("Gr2[1]:", text(g, EXTRINFO_MIT_NAMEN, names));
    term(g, EXTRINFO_NACHWEIS, 1.0f, 1.0f, check);
    term(g, EXTRINFO_EXTREMIERUNG, 0.0f, 0.0f, sub);
    term(g, EXTRINFO_LASTKOLLEKTIV, 1.0f, 1.0f, lk7);
    term(g, EXTRINFO_TERM_LK, 1.0f, 2.0f, lk7);
    // The bracket follows the entry and not the cell: this cell is the maximum of column 1, yet
    // the factors 0, 0 of the sub-entry give "min N". "Ex5/2" is number 2 below its parent 5. The
    // same collective appears as header "Lk7:" and, with factor2 = 2, as term "2*Lk7".
    EXPECT_EQ("Gr2[1]:Nw3:Ex5/2[min N]:Lk7:2*Lk7", text(g, EXTRINFO_MIT_NAMEN, names));
    // The two options drop the headers of the check and the collective but keep the collective as
    // a term. Without EXTRINFO_MIT_NAMEN the bracket of the extremum goes too, while the group
    // slot stays.
    EXPECT_EQ("Gr2[1]:Ex5/2:2*Lk7", text(g, EXTRINFO_OHNE_NACHWEIS | EXTRINFO_OHNE_LASTKOLLEKTIV));
}

TEST_F(Provenance, TextLongerThanTheBufferEndsInDots)
{
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 0, 1, 0);
    for (Lastfall* lc : {model->lf1, model->lf2, model->lf3, lf4}) term(c, EXTRINFO_LASTFALL, 1.0f, 1.0f, lc);
    EXPECT_EQ("Lf1+Lf2+Lf3+Lf4", text(c));
    // The full text has 15 characters. A size of 12 leaves 11 beside the terminator: 8 of text and
    // 3 dots. The returned length is that of the cut text.
    const std::string cut = text(c, 0, nullptr, 12);
    EXPECT_EQ(11, last_length);
    EXPECT_EQ(11u, cut.size());
    EXPECT_EQ("...", cut.substr(8));
    EXPECT_EQ("Lf1+Lf2+", cut.substr(0, 8));
    char b[4];
    // A buffer of size 0 and a missing cell are errors, and b is not read afterwards.
    EXPECT_EQ(-1, Format_Extrinfo_Text(b, 0, c, 0, nullptr));
    EXPECT_EQ(-1, Format_Extrinfo_Text(b, 4, nullptr, 0, nullptr));
}

TEST_F(Provenance, WriteBreaksBeforeAPlusAndPads)
{
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 0, 1, 0);
    term(c, EXTRINFO_NACHWEIS, 1.0f, 1.0f, check);
    for (Lastfall* lc : {model->lf1, model->lf2, model->lf3, lf4}) term(c, EXTRINFO_LASTFALL, 1.35f, 1.5f, lc);
    // "Nw3:1.5*1.35*(Lf1+Lf2+Lf3+Lf4)" is 30 characters
    FILE* f = std::tmpfile();
    ASSERT_EQ(1, Write_Extrinfo_Text(f, c, 0, "> ", 20, "  ", 20, '.', nullptr));
    std::rewind(f);
    char buf[200] = {0};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // The width of 20 does not include the prefix. "Nw3:1.5*1.35*(Lf1" has 17 characters and
    // "+Lf2" would make 21, so the line breaks before the plus and is padded with 3 dots. The
    // remaining 13 characters form the last line, which gets neither padding nor a newline.
    EXPECT_EQ("> Nw3:1.5*1.35*(Lf1...\n  +Lf2+Lf3+Lf4)", std::string(buf, n));
}

TEST_F(Provenance, AddInFrontAndPoolGrowthAndReset)
{
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 0, 0, 0);
    term(c, EXTRINFO_LASTFALL, 1, 1, model->lf1);  // A
    term(c, EXTRINFO_LASTFALL, 1, 1, model->lf2);  // B
    // The grid has 2 rows, so the first block of the pool holds 104 entries.
    EXPECT_EQ(2 * 2 + 100, grid->pool_size);
    ExtrInfoCell* tmp = Get_Extrinfo_Cell(grid, 1, 0, 0);
    term(tmp, EXTRINFO_LASTFALL, 1, 1, model->lf3);  // C
    term(tmp, EXTRINFO_LASTFALL, 1, 1, lf4);         // D
    // An entry of kind EXTRINFO_CELL carries another cell as its object; its whole chain goes in
    // front in its own order, so A B becomes C D A B.
    const ExtrInfoEntry item = {EXTRINFO_CELL, 1.0f, 1.0f, tmp, -1};
    ASSERT_EQ(1, Add_Extrinfo_Entry(&item, c));
    EXPECT_EQ(std::vector<void*>({model->lf3, lf4, model->lf1, model->lf2}), objects(c));
    EXPECT_EQ(4, grid->longest);

    // exhaust the pool: it grows by 2 x rows + 100
    ExtrInfoCell* big = Get_Extrinfo_Cell(grid, 1, 2, 1);
    while (grid->header->count > 0) term(big, EXTRINFO_LASTFALL, 1, 1, model->lf1);
    // header->count is the number of free entries. Using up the last one does not enlarge the pool
    // yet; the next append does, from 104 to 208.
    EXPECT_EQ(104, grid->pool_size);
    term(big, EXTRINFO_LASTFALL, 1, 1, model->lf1);
    EXPECT_EQ(208, grid->pool_size);
    ASSERT_EQ(1, Reset_Extrinfo(grid));
    // Reset gives back the entries but keeps the grown pool, so all 208 are free.
    EXPECT_EQ(208, grid->header->count);
    EXPECT_EQ(0, c->count);
    EXPECT_EQ(0, grid->longest);

    // a cleared chain goes back to the free list at once
    term(c, EXTRINFO_LASTFALL, 1, 1, model->lf1);
    term(c, EXTRINFO_LASTFALL, 1, 1, model->lf2);
    ASSERT_EQ(1, Clear_Extrinfo_Cell(c));
    EXPECT_EQ(208, grid->header->count);
}

TEST_F(Provenance, CopyWithinOneGridWhileItGrows)
{
    ExtrInfoCell* src = Get_Extrinfo_Cell(grid, 0, 0, 1);
    for (int k = 0; k < 60; ++k) term(src, EXTRINFO_LASTFALL, 2.0f, 1.0f, model->lf1);
    ExtrInfoCell* dst = Get_Extrinfo_Cell(grid, 1, 1, 0);
    ASSERT_EQ(1, Append_Extrinfo_Cell(src, dst, -0.5f));  // 120 entries: the pool grows on the way
    EXPECT_EQ(60, dst->count);
    // The factor of the copy multiplies factor1: 2.0 * -0.5 = -1.0. With 60 entries in the source
    // and 104 in the pool, the growth falls in the middle of this copy.
    EXPECT_EQ(-1.0f, grid->pool[dst->first].factor1);
    // Source and target are one chain that gets longer during the walk. The count must be taken at
    // the start, 60 here, or the copy would follow its own new entries.
    ASSERT_EQ(1, Append_Extrinfo_Cell(dst, dst, 1.0f));  // onto itself: the walk stops at its count
    EXPECT_EQ(120, dst->count);
    EXPECT_EQ(0, Append_Extrinfo_Cell(nullptr, dst, 1.0f));
}

TEST_F(Provenance, ItemsExpandIntoEntries)
{
    Extremierung* e = Create_Extremierung(check, 2, 1, 1, "Ex1");
    Lastkollektiv* lk = Create_Lastkollektiv(check, 2, 4, 4, "LK4");
    Add_Lastkollektiv_Zeile(lk, ZEILE_LASTFALL, model->lf1, 1.35, 1.0);
    Add_Lastkollektiv_Zeile(lk, ZEILE_EINWIRKUNG, model->A, 1.5, 1.0);
    Lastkollektivgruppe* g = Create_Lastkollektivgruppe(check, 0, 2, 2, "G2", 0, nullptr);
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 0, 2, 0);
    ASSERT_EQ(1, Add_Extrinfo_Combination(check, e, nullptr, nullptr, 1, 1, 0, 1.0f, 1.0f, c));
    EXPECT_EQ("Nw3:Ex1:", text(c));
    ExtrInfoItem item = {nullptr, 0, -1, lk, nullptr, g, nullptr};
    const ExtrInfoEntry it = {0x68000000, 1.0f, 1.0f, &item, -1};
    ExtrInfoCell* d = Get_Extrinfo_Cell(grid, 1, 2, 0);
    ASSERT_EQ(1, Set_Extrinfo_Cell_Entry(&it, d));
    // The item is expanded into the rows of its collective, each with its own factor; this kind
    // writes no headers.
    EXPECT_EQ("1.35*Lf1+1.5*Ew2", text(d));
    const ExtrInfoEntry it2 = {0x60000000, 1.0f, 1.0f, &item, -1};
    ASSERT_EQ(1, Set_Extrinfo_Cell_Entry(&it2, d));
    // The other kind puts group and collective in front. Setting replaces the chain, so nothing of
    // the previous text is left.
    EXPECT_EQ("Gr2[1]:Lk4:1.35*Lf1+1.5*Ew2", text(d));
}

TEST_F(Provenance, KernelsRecordTheFactorOfEachRow)
{
    ExtrInfoGrid* g = New_Extrinfo(1, 1, 0);
    double v[1] = {4};
    ValueBlock src = {v, 1, 1, 1};
    double out[2] = {0, 0};
    // One value pair: out[0] is the minimum and out[1] the maximum.
    MinMaxBlock dst = {out, 1, 1, 2, 0, 1};
    const ExtrInfoEntry e1 = {0x2001, 1.35f, 1.0f, model->lf1, -1};
    const ExtrInfoEntry e2 = {0x2000, 1.0f, 1.0f, model->lf1, -1};
    // The first factor and entry belong to the maximum, the second to the minimum: 4 * 1.35 with
    // e1 and 4 * 1.0 with e2.
    Superpose_Set_Values_MinMax_Info(&src, 0, 1, &dst, 0, 0, 1.35, 1.0, &e1, &e2, g);
    EXPECT_EQ("1.35*Lf1", text(Get_Extrinfo_Cell(g, 0, 0, 1)));
    EXPECT_EQ("Lf1", text(Get_Extrinfo_Cell(g, 0, 0, 0)));
    // a second set replaces both chains; three adds leave three entries
    const ExtrInfoEntry a1 = {0x2001, 1.5f, 1.0f, model->lf2, -1};
    const ExtrInfoEntry a2 = {0x2000, 0.0f, 1.0f, model->lf2, -1};
    Superpose_Set_Values_MinMax_Info(&src, 0, 1, &dst, 0, 0, 1.0, 1.0, &e2, &e2, g);
    for (int k = 0; k < 3; ++k) Superpose_Add_Values_MinMax_Info(&src, 0, 1, &dst, 0, 0, 1.5, 0.0, &a1, &a2, g);
    EXPECT_EQ(4, Get_Extrinfo_Cell(g, 0, 0, 1)->count);
    // Equal terms are not merged: Lf2 stays three times, grouped under the common factor.
    EXPECT_EQ("Lf1+1.5*(Lf2+Lf2+Lf2)", text(Get_Extrinfo_Cell(g, 0, 0, 1)));
    EXPECT_EQ("Lf1", text(Get_Extrinfo_Cell(g, 0, 0, 0)));  // f2 = 0: only the maximum
    // The maximum starts at 4 and gains 1.5 * 4 = 6 in each of three adds.
    EXPECT_EQ(4 + 18, out[1]);

    // Superpose_Set_MinMax_Info with -1, -1: the maximum cell is the source
    // minimum cell with factor1 negated
    ExtrInfoGrid* h = New_Extrinfo(1, 1, 0);
    double o2[2] = {0, 0};
    MinMaxBlock dst2 = {o2, 1, 1, 2, 0, 1};
    Superpose_Set_MinMax_Info(&dst, 0, 1, &dst2, 0, 0, -1.0, -1.0, g, h);
    // Negation swaps the ends: the source minimum 4 becomes the maximum -4.
    EXPECT_EQ(-4, o2[1]);
    EXPECT_EQ("-1*Lf1", text(Get_Extrinfo_Cell(h, 0, 0, 1)));
    // an equal value keeps the old cell
    Superpose_Extr_MinMax_Info(&dst2, 0, 1, &dst2, 0, 0, 1.0, 1.0, h, h);
    EXPECT_EQ("-1*Lf1", text(Get_Extrinfo_Cell(h, 0, 0, 1)));
    // a null grid or entry touches no cell
    Superpose_Set_Values_Info(&src, 0, 1, &src, 0, 0, 1.0, nullptr, g);
    // The values are still computed without a grid: 2.0 * 4 = 8, while the chain in g keeps its 4
    // entries.
    Superpose_Set_Values_MinMax_Info(&src, 0, 1, &dst, 0, 0, 2.0, 2.0, &e1, &e2, nullptr);
    EXPECT_EQ(8, out[1]);
    EXPECT_EQ(4, Get_Extrinfo_Cell(g, 0, 0, 1)->count);
    Free_Extrinfo(h);
    Free_Extrinfo(g);
}

TEST_F(Provenance, ScratchFormRoundTripAndBrokenRecords)
{
    // This cell has the index 1 * 7 + 3 + 2 = 12: 7 cells per row, the maxima 3 behind the minima.
    // The load check below looks at the same cell.
    ExtrInfoCell* c = Get_Extrinfo_Cell(grid, 1, 2, 1);
    term(c, EXTRINFO_NACHWEIS, 1, 1, check);
    term(c, EXTRINFO_LASTFALL, 1.35f, 1.0f, model->lf1);
    term(c, EXTRINFO_EINWIRKUNG, 1.0f, 1.0f, model->A);
    const std::string before = text(c);
    for (bool hex : {false, true}) {
        FILE* f = std::tmpfile();
        ASSERT_EQ(1, hex ? Save_Extrinfo_Hex(f, grid) : Save_Extrinfo(f, grid));
        std::rewind(f);
        ExtrInfoGrid* back = New_Extrinfo(2, 3, 1);
        ASSERT_EQ(1, hex ? Load_Extrinfo_Hex(f, back) : Load_Extrinfo(f, back)) << hex;
        EXPECT_EQ(before, text(Get_Extrinfo_Cell(back, 1, 2, 1))) << hex;
        term(Get_Extrinfo_Cell(back, 0, 0, 0), EXTRINFO_LASTFALL, 1, 1, model->lf2);  // the free list works
        Free_Extrinfo(back);
        std::fclose(f);
    }

    // the bytes of the saved grid: n, cells, m, entries
    FILE* f = std::tmpfile();
    Save_Extrinfo(f, grid);
    const long size = std::ftell(f);
    std::vector<unsigned char> bytes(size_t(size), 0);
    std::rewind(f);
    ASSERT_EQ(size_t(size), std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    const size_t n = 2 * 7 + 1;
    // The entries start behind the cell count, 15 cells of 16 bytes and the entry count: 4 + 240 +
    // 4 = 248. An entry takes 20 bytes, with its object index at byte 12 and its next index at
    // byte 16.
    const size_t entries = 4 + n * 16 + 4;
    auto load = [&](std::vector<unsigned char> b) {
        FILE* t = std::tmpfile();
        std::fwrite(b.data(), 1, b.size(), t);
        std::rewind(t);
        ExtrInfoGrid* g = New_Extrinfo(2, 3, 1);
        const int r = Load_Extrinfo(t, g);
        const int32_t cells_used = g->cells[1 * 7 + 3 + 2].count;
        Free_Extrinfo(g);
        std::fclose(t);
        // A damaged record must be refused and also leave the target cell empty, so that no
        // half-loaded chain stays in the grid.
        return r == 0 && cells_used == 0;
    };
    std::vector<unsigned char> b = bytes;
    b[entries + 20 + 12] = 99;  // object index of the second entry out of the table
    EXPECT_TRUE(load(b));
    b = bytes;
    b[entries + 16] = 0x7F;  // next index of the first entry beyond the pool
    EXPECT_TRUE(load(b));
    b = bytes;
    // The cut falls in the last entry, so the failure comes only after the cells have been read.
    b.resize(bytes.size() - 3);  // short read
    EXPECT_TRUE(load(b));
    b = bytes;
    b[0] = 3;  // another grid shape
    EXPECT_TRUE(load(b));
}

}  // namespace
