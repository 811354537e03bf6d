// Adding a check: the add sheet with its type list, number and name fields,
// the defaults of the type, the first rules, and the type-tree sheet.
#include "editors/nchw_addcheck.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_settings.h"
#include "nchw_fixture.h"
#include "platform/zudizarada.h"

namespace {

class NchwAddTest : public NchwFileTest {
protected:
    void SetUp() override
    {
        NchwFileTest::SetUp();
        Nchw_ResetSettings();
        Comb_ResetLists();
        Lkom_ResetContext();
        use_test_definitions();
        ASSERT_EQ(Nchw_ReadDefFile(), 1);
    }
    void TearDown() override
    {
        Prepare_Lkom_Generation();
        Free_Grouping_Lists();
        Lkom_ResetContext();
        Comb_ResetLists();
        Nchw_ResetSettings();
        NchwFileTest::TearDown();
    }
    static void click(const char* key)
    {
        int x = 0, y = 0;
        ASSERT_EQ(Nchw_AddCheckItemPosition(key, &x, &y), 1) << key;
        plat_click_push(x, y);
    }
};

TEST_F(NchwAddTest, SheetGivesTheCheckTheDefaultsOfItsType)
{
    Nchw_Model().structure_flag = 0;  // no tree: the add sheet
    publish_g_and_q();
    click("types");
    plat_menu_push("EC2 Biegung mit Längskraft");
    click("number");
    plat_edit_push(0.0);
    plat_code_push(1);
    CheckEntry* c = Nchw_AddCheckDialog();
    ASSERT_TRUE(c);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "einen neuen Nachweis hinzufügen"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Nachweisnummer muß|größer als 0 sein!"), 1);
    EXPECT_EQ(c->number, 1);
    EXPECT_EQ(std::string(c->name), "EC2 Biegung mit Längskraft" + std::string(24, ' '));  // whole type name
    EXPECT_EQ(c->check_type, Nchw_FindCheckType(41));
    EXPECT_EQ(c->active, 1);
    EXPECT_EQ(c->option_value[0], 1);
    EXPECT_EQ(c->option_value[1], 0);
    EXPECT_EQ(c->option_value[3], 1);
    EXPECT_EQ(c->object_mode[0], 0);
    EXPECT_EQ(c->object_mode[1], 2);
    EXPECT_EQ(c->object_mode[2], 0);
    EXPECT_EQ(c->tree_state, 2);
    ASSERT_EQ(c->extremization_count(), 1);
    const ExtremizationEntry* e = c->extremizations.head;
    EXPECT_EQ(std::string(e->name), "Standardkombination" + std::string(11, ' '));
    EXPECT_EQ(e->number, 1);
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->rule, 2);
    EXPECT_EQ(e->rule_default, 2);
    EXPECT_EQ(e->check_kind, 1);
    // Its lines are the standard ones of EN 1990 Table A1.2(B) on the
    // actions: G 1.35 / 1.00, Q (category A) 1.50 / 0 with psi0 0.7.
    ASSERT_EQ(e->line_count(), 2);
    EXPECT_EQ(e->basis, 0);
    EXPECT_EQ(e->lines[0].reference, 1);
    EXPECT_DOUBLE_EQ(e->lines[0].gamma_sup, 1.35);
    EXPECT_DOUBLE_EQ(e->lines[0].gamma_inf, 1.0);
    EXPECT_EQ(e->lines[1].reference, 2);
    EXPECT_DOUBLE_EQ(e->lines[1].gamma_sup, 1.5);
    EXPECT_DOUBLE_EQ(e->lines[1].gamma_inf, 0.0);
    EXPECT_DOUBLE_EQ(e->lines[1].psi_sub, 0.7);
    EXPECT_EQ(Nchw_Model().current_check, c);

    // The next proposal is the highest number + 1; a typed name is kept;
    // the list starts at the first admitted type.
    click("name");
    plat_edit_push("Mein Nachweis");
    plat_code_push(1);
    CheckEntry* d = Nchw_AddCheckDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->number, 2);
    EXPECT_EQ(std::string(d->name).substr(0, 14), "Mein Nachweis ");
    EXPECT_EQ(d->check_type, Nchw_Model().types.head);
    EXPECT_EQ(Nchw_Model().checks.tail, d);

    plat_code_push(2);
    EXPECT_EQ(Nchw_AddCheckDialog(), nullptr);
    EXPECT_EQ(Nchw_CountChecks(), 2);
}

TEST_F(NchwAddTest, FirstRulesByTypeAndSettings)
{
    Nchw_Model().structure_flag = 0;
    publish_g_and_q();
    // A type without extremizations: no "Standardkombination"; the standard
    // generation rule only when the host asked for it.
    Nchw_FindCheckType(41)->extremizations_allowed = 2;
    plat_code_push(1);
    CheckEntry* c = Nchw_AddCheckDialog();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->extremization_count(), 0);
    EXPECT_EQ(c->rule_count(), 0);
    Nchw_SetAutoRuleForNewChecks(1);
    plat_code_push(1);
    c = Nchw_AddCheckDialog();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->rule_count(), 1);
    // Generated at once: Q leading with 1.00 G or 1.35 G, G leading (1.35 G
    // alone, 1.35 G + 0.7 * 1.5 Q); +1 collective of the permanent actions
    // alone: 1.00 G (1.35 G alone is already there).
    EXPECT_EQ(c->rules.head->generated_count, 5);
    EXPECT_EQ(std::string(c->rules.head->name).substr(0, 30), "Standardgenerierungsvorschrift");
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
    EXPECT_EQ(c->collective_count(), 0);

    // Automatic extremizations for an EC ULS linear type with situations chosen.
    Nchw_FindCheckType(41)->extremizations_allowed = 1;
    Nchw_Settings().section_word = 0x3f;
    Nchw_Settings().auto_situations = 1;
    plat_code_push(1);
    c = Nchw_AddCheckDialog();
    ASSERT_TRUE(c);
    EXPECT_EQ(Nchw_UsesAutoExtremizations(c), 1);
    // One automatic extremization for the one situation chosen, no
    // "Standardkombination".
    ASSERT_EQ(c->extremization_count(), 1);
    EXPECT_EQ(c->extremizations.head->situation, 1);
    EXPECT_EQ(c->extremizations.head->line_count(), 2);
    Nchw_Settings().auto_situations = 0;
    EXPECT_EQ(Nchw_UsesAutoExtremizations(c), 0);
}

TEST_F(NchwAddTest, TypeTreeAsksNoNumber)
{
    ASSERT_EQ(Nchw_Model().structure_flag, 1);
    CheckEntry* first = Nchw_NewCheck();
    first->number = 7;
    // Sheet of 590 x 386 centred; the tree's area 10, 30 inside it; rows of
    // 14 pixels from the base line 32: "Beton" first, then its children.
    const int x1 = NPIXEL_X / 2 - 295, y1 = NPIXEL_Y / 2 - 193;
    const int ax = x1 + 10 + 30, ay = y1 + 30 + 32 - 4;
    plat_click_push(ax, ay);       // opens "Beton"
    plat_click_push(ax, ay + 14);  // its first child: type 41
    plat_code_push(1);
    CheckEntry* c = Nchw_AddCheckDialog();
    ASSERT_TRUE(c);
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);
    EXPECT_EQ(c->number, 8);
    EXPECT_EQ(c->check_type, Nchw_FindCheckType(41));
    EXPECT_EQ(std::string(c->name).substr(0, 26), "EC2 Biegung mit Längskraft");
    // Abbruch, or OK on a group: nothing.
    plat_code_push(2);
    EXPECT_EQ(Nchw_AddCheckDialog(), nullptr);
    EXPECT_EQ(Nchw_SelectCheckTypeDialog(), nullptr);  // empty script: Abbruch
}

}  // namespace
