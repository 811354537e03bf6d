// Object catalogues and the dialog "Auswahl der %s": selection by lists,
// columns, clicks and drags, the menu buttons, OK and Abbruch.
#include "editors/nchw_objsel.h"
#include "einw_fixture.h"

#include "base/busyind.h"
#include "forms/scrollarea.h"

namespace {

class ObjSelTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        ObjSel_ResetAll();
        Install_Scroll_Area_Services();
    }
    void TearDown() override
    {
        ObjSel_ResetAll();
        Reset_Scroll_Areas();
        EinwTest::TearDown();
    }
    static void fill(int k, int n)
    {
        ObjSel_CreateCatalogue(k, n);
        for (int i = 1; i <= n; ++i)
            ObjSel_AddEntry(k, i, "Bereich");
    }
    // Screen point on the label of entry i of slot k in the dialog's area.
    static void point(int k, int i, int* x, int* y)
    {
        int ax1, ay1, ax2, ay2;
        ObjSel_AreaRect(&ax1, &ay1, &ax2, &ay2);
        ObjSel_EntryPosition(k, i, x, y);
        *x += ax1 + 2;
        *y += ay1 - 4;
    }
};

TEST_F(ObjSelTest, CataloguesAndSelectionLists)
{
    fill(3, 5);
    ObjSel_AddEntry(3, 6, "zu viel");  // full
    EXPECT_EQ(ObjSel_Catalogue(3)->entries.size(), 5u);
    EXPECT_STREQ(ObjSel_Catalogue(3)->entries[0].label, "1: Bereich");
    EXPECT_EQ(ObjSel_HasObject(5, 3), 1);
    EXPECT_EQ(ObjSel_HasObject(6, 3), 0);
    EXPECT_EQ(ObjSel_HasObject(1, 9), 0);
    EXPECT_EQ(ObjSel_Catalogue(9), nullptr);
    ObjSel_CreateCatalogue(9, 3);  // ignored
    ObjSel_AddEntry(9, 1, "x");
    EXPECT_EQ(ObjSel_ApplySelection({4, 9, 2}, 3), (std::vector<int>{2, 4}));
    EXPECT_EQ(ObjSel_SelectedList(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ObjSel_ApplySelection({9}, 3).empty());
    EXPECT_TRUE(ObjSel_ApplySelection({1}, 9).empty());
    ObjSel_AddEntry(4, 1, "ohne Slot");  // no entries array yet
    EXPECT_EQ(ObjSel_HasObject(1, 4), 0);

    fill(0, 40);
    EXPECT_EQ(ObjSel_ColumnCount(0), 2);
    fill(0, 41);
    EXPECT_EQ(ObjSel_ColumnCount(0), 3);
    const int width = Text_Pixel_Width_Font("41: Bereich", 0x1000) + 30;
    int x, y;
    ObjSel_EntryPosition(0, 40, &x, &y);
    EXPECT_EQ(x, 30 + 2 * width);
    EXPECT_EQ(y, 16);
    ObjSel_EntryPosition(0, 19, &x, &y);
    EXPECT_EQ(y, 16 + 19 * 16);
}

TEST_F(ObjSelTest, DialogWithoutObjectsAndOutsideTheSlots)
{
    ObjSel_CreateCatalogue(2, 4);
    EXPECT_TRUE(ObjSel_Dialog(2, "Schnitte", {1, 2}).empty());
    EXPECT_EQ(plat_journal_find("MSGBOX", "Es existieren aktuell keine|Nachweisobjekte vom Typ|Schnitte"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
    EXPECT_TRUE(ObjSel_Dialog(10, "Schnitte", {1}).empty());
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
}

TEST_F(ObjSelTest, DialogButtonsClicksAndDrags)
{
    fill(1, 30);
    const std::vector<int> given = {2, 5};
    // Abbruch after "alle abwählen": the list unchanged.
    plat_code_push(12);
    plat_code_push(2);
    EXPECT_EQ(ObjSel_Dialog(1, "Schalenbereiche", given), given);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Auswahl der Schalenbereiche"), 1);
    // OK after it: none.
    plat_code_push(12);
    plat_code_push(1);
    EXPECT_TRUE(ObjSel_Dialog(1, "Schalenbereiche", given).empty());
    // "invertieren" then OK: all but the given ones.
    plat_code_push(13);
    plat_code_push(1);
    EXPECT_EQ(ObjSel_Dialog(1, "Schalenbereiche", given).size(), 28u);

    // A click without movement inverts exactly the entry under the pointer.
    int x, y;
    point(1, 6, &x, &y);
    plat_click_push(x, y);
    plat_release_push();
    plat_code_push(1);
    EXPECT_EQ(ObjSel_Dialog(1, "Schalenbereiche", given), (std::vector<int>{2, 5, 7}));
    // A drag over two columns: from the label of entry 2 (column 0, row 1)
    // to the label of entry 23 (column 1, row 2) inverts rows 1 and 2 of
    // both columns: numbers 2, 3, 22, 23.
    int x2, y2;
    point(1, 1, &x, &y);
    point(1, 22, &x2, &y2);
    plat_click_push(x, y);
    plat_move_push(x2, y2);
    plat_release_push();
    plat_code_push(1);
    EXPECT_EQ(ObjSel_Dialog(1, "Schalenbereiche", {}), (std::vector<int>{2, 3, 22, 23}));
}

}  // namespace
