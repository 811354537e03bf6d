// Kinds, types and load-duration classes: the KLED rule against the table
// of the rule, the long names per norm type, the captions, and the action
// panel driven through the sheet with its information boxes.
#include "editors/einw_kinds.h"
#include "einw_fixture.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <string>

// Checks how the load-duration class follows from kind, type and the snow switch, and which texts
// each norm type gives. The model is shared state: norm_type is set first, then names or captions
// are asked for. The panel tests build a sheet, push a value or event code, let Edit_Prop_Sheet
// deliver it, and then call the matching handler themselves. Message boxes are read back by
// counting texts in the journal.
TEST_F(EinwTest, KledRuleOfKindAndType)
{
    // Class numbers run from 0 to 4: ständig, lang, mittel, kurz, sehr kurz. The row {2, 7, 1, 2}
    // thus reads: variable snow action, site above 1000 m, expected mittel.
    struct Case {
        int kind, type, snow, kled;
    } cases[] = {
        {1, 11, 0, 0}, {3, 1, 0, 0}, {5, 8, 0, 0},   // permanent-like kinds
        {2, 3, 0, 1},                                // storage: lang
        {2, 6, 0, 3}, {2, 8, 0, 3},                  // roof and wind: kurz
        {2, 7, 0, 3}, {2, 7, 1, 2},                  // snow below and above 1000 m
        {2, 10, 0, 0}, {2, 1, 0, 2}, {2, 11, 0, 2},  // settlement, others
        {4, 10, 0, 0}, {4, 9, 0, 2},                 // constraint
        {6, 1, 0, 4}, {7, 5, 0, 4},                  // accidental, earthquake
        {9, 1, 0, 2},                                // any other kind
    };
    for (const Case& c : cases) {
        // The altitude is not an argument of the rule but a switch set beforehand. Setting it on
        // each row keeps the 1 of the snow row from reaching the rows after it.
        Nchw_SetSnowAbove1000(c.snow);
        EXPECT_EQ(Einw_KledRule(c.kind, c.type), c.kled) << c.kind << "/" << c.type << " snow " << c.snow;
    }
}

TEST_F(EinwTest, KledClassesFollowAutomaticActionsOnly)
{
    ActionEntry* snow = action(1, 1, 2, 7);
    ActionEntry* manual = action(2, 2, 2, 3);
    // Kind 2 with type 3 would give class 1 by the rule, so a class of 4 that survives the
    // derivation shows that the action was skipped.
    manual->kled_auto = 0;
    manual->kled_class = 4;
    Einw_DeriveKledClasses();
    EXPECT_EQ(snow->kled_class, 3);  // kurz
    EXPECT_EQ(manual->kled_class, 4);
    Nchw_SetSnowAbove1000(1);
    EXPECT_EQ(snow->kled_class, 3);  // not before the rule runs again
    Einw_DeriveKledClasses();
    EXPECT_EQ(snow->kled_class, 2);  // mittel

    // Kind and type changes re-derive automatic classes and keep manual ones.
    EXPECT_EQ(Einw_OnActionKindChanged(snow, 4), 1);
    // Type 7 under kind 4 falls to mittel. Only with type 10, set next, does a constraint become
    // class 0.
    EXPECT_EQ(snow->kled_class, 2);
    EXPECT_EQ(Einw_OnActionTypeChanged(snow, 10), 1);
    EXPECT_EQ(snow->kled_class, 0);
    EXPECT_EQ(Einw_OnActionKindChanged(manual, 7), 1);
    EXPECT_EQ(Einw_OnActionTypeChanged(manual, 10), 1);
    EXPECT_EQ(manual->kled_class, 4);
    // The handlers return 1 only when the value differs from the stored one. Kind 7 was already
    // set above, hence 0.
    EXPECT_EQ(Einw_OnActionKindChanged(manual, 7), 0);  // no change
    // Switching auto on derives at once; the class list sets a manual class.
    EXPECT_EQ(Einw_OnKledAutoChanged(manual, 1), 1);
    EXPECT_EQ(manual->kled_class, 4);  // kind 7: sehr kurz
    // Automatic mode goes off again first, so that class 1 is a manual choice and not a derived
    // one.
    Einw_OnKledAutoChanged(manual, 0);
    EXPECT_EQ(Einw_OnKledClassChanged(manual, 1), 1);
    EXPECT_EQ(manual->kled_class, 1);
    // The classes end at 4, so 5 is refused.
    EXPECT_EQ(Einw_OnKledClassChanged(manual, 5), 0);
}

TEST_F(EinwTest, LongNamesPerNormType)
{
    struct Case {
        int norm, kind, type;
        const char* name;
    } cases[] = {
        {0, 1, 5, "ständige Lasten"},
        {4, 1, 0, "ständige Lasten"},
        {5, 1, 1, ""},
        {5, 7, 1, ""},
        {0, 3, 1, "Flüssigkeitsdruck/Maschinenlasten (\xC0=1.35)"},
        {0, 2, 7, "veränderliche Schneelasten"},
        {0, 2, 12, "????????"},
        {0, 4, 9, "Zwang aus Temperatur"},
        {0, 4, 1, "????????"},
        {0, 7, 1, "Erdbebenlast"},
        {1, 7, 1, "????????"},
        {1, 3, 8, "veränderliche Windlasten"},
        {1, 4, 9, "sonstige veränderliche Einwirkungen"},
        {2, 6, 1, "Sonderlast für außergewöhnliche Bemessungssituation"},
        {2, 5, 1, "veränderliche Lasten"},
        {3, 4, 1, "Zwangslasten"},
        {3, 6, 1, "veränderliche Lasten"},
        {3, 7, 1, "????????"},
        {4, 6, 1, "veränderliche Lasten"},
    };
    for (const Case& c : cases) {
        // The name function takes no norm argument and reads it from the model, so the norm must
        // be set before the call.
        model().norm_type = c.norm;
        EXPECT_EQ(std::string(Einw_ActionTypeName(c.kind, c.type)), c.name) << c.norm << " " << c.kind << " " << c.type;
    }
    model().norm_type = 0;
    const std::string gamma = Einw_ActionTypeName(3, 1);
    // The cast matters where plain char is signed: the byte 0xC0 would then read as -64 and never
    // equal 192.
    EXPECT_EQ((unsigned char)gamma[gamma.find('=') - 1], 0xC0);
}

TEST_F(EinwTest, CaptionsPerNormType)
{
    model().norm_type = 3;
    // The captions are refilled after each change of norm_type and before any of them is read.
    Einw_KindTypeCaptions(0);
    EXPECT_STREQ(Einw_KindCaption(4)->text, "Zwang");
    // A kind without a caption holds one blank, not an empty string.
    EXPECT_STREQ(Einw_KindCaption(3)->text, " ");
    EXPECT_STREQ(Einw_KindCaption(6)->text, " ");
    EXPECT_STREQ(Einw_TypeCaption(7)->text, " ");
    model().norm_type = 1;
    Einw_KindTypeCaptions(0);
    EXPECT_STREQ(Einw_KindCaption(6)->text, "Sonderlast");
    EXPECT_EQ(Einw_KindCaption(6)->r, 200);
    EXPECT_STREQ(Einw_TypeCaption(1)->text, "- Wohn-, Büroräume");
    EXPECT_STREQ(Einw_TypeCaption(4)->text, " ");
    model().norm_type = 0;
    Einw_KindTypeCaptions(0);
    EXPECT_EQ(Einw_KindCaption(7)->b, 200);
    EXPECT_STREQ(Einw_TypeCaption(6)->text, "Verkehrslast: Dachlasten");
    // Kinds end at 7. Beyond them the result is null, so a caller must test it before reading the
    // text.
    EXPECT_EQ(Einw_KindCaption(8), nullptr);
}

TEST_F(EinwTest, ActionPanelDrivenThroughTheSheet)
{
    ActionEntry* a = action(1, 1, 2, 11);
    Define_Prop_Sheet(0, 0, 640, 480, 0, 0, "Einwirkungen", 0, 0);
    Einw_AddActionRows(340, 80);
    EinwActionPanel& p = Einw_ActionPanel();
    // The options are indexed from 0 and kinds from 1, so kind 6 sits at kind_options[5].
    for (int k = 0; k < 7; ++k)
        Change_Activity_PS(p.kind_options[k], 1);
    // The kind option "Sonderlast" under norm type 0 shows the information box.
    struct Step {
        // Each step picks a kind other than the one before (2, then 6, 2, 6, 7), because the
        // handler returns 1 only for a real change.
        int norm, kind;
        bool box;
    } steps[] = {{0, 6, true}, {5, 2, false}, {5, 6, false}, {2, 7, true}};
    int boxes = 0;
    for (const Step& s : steps) {
        model().norm_type = s.norm;
        plat_value_push(p.kind_options[s.kind - 1], (double)s.kind);
        // Edit_Prop_Sheet writes the pushed value into the panel and returns the event code.
        // Without that event p.kind would be stale, so the test stops here.
        ASSERT_EQ(Edit_Prop_Sheet(), EINW_EV_ACTION_KIND);
        EXPECT_EQ(p.kind, s.kind);
        EXPECT_EQ(Einw_OnActionKindChanged(a, p.kind), 1);
        boxes += s.box;
        // The journal keeps earlier boxes, so the count is compared with a running sum: 1, 1, 1, 2
        // over the four steps.
        EXPECT_EQ(plat_journal_find("MSGBOX", "vorbehalten!"), boxes) << s.norm << " " << s.kind;
    }
    EXPECT_EQ(plat_journal_find("MSGBOX", "Katastrophenzuständen"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Erdbebenbemessungssituation!"), 1);
    // The last step left kind 7, which is sehr kurz. The handler updates both the record and the
    // panel field.
    EXPECT_EQ(a->kled_class, 4);
    EXPECT_EQ(p.kled_class, 4);

    // The help buttons of the two rows.
    Change_Activity_PS(p.fatigue_help, 1);
    plat_code_push(EINW_EV_FATIGUE_HELP);
    ASSERT_EQ(Edit_Prop_Sheet(), EINW_EV_FATIGUE_HELP);
    Einw_FatigueHint();
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Ermüdungsrelevanz nach Eurocode 2]"), 1);
    Einw_KledHint();
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Klasse der Lasteinwirkungsdauer]"), 1);
    // One entry for each of the classes 0 to 4.
    EXPECT_EQ(plat_stringlist(p.kled_list).size(), 5u);
    Undefine_Prop_Sheet();
}

TEST_F(EinwTest, LoadCasePanelRows)
{
    Einw_SetAltGroupName(2, "Schnee");
    Define_Prop_Sheet(0, 0, 640, 480, 0, 0, "Einwirkungen", 0, 0);
    Einw_AddLoadCaseRows(340, 80);
    EinwLoadCasePanel& p = Einw_LoadCasePanel();
    EXPECT_EQ(plat_stringlist(p.type_list), (std::vector<std::string>{"additiv", "alternativ"}));
    EXPECT_EQ(ActivState_of_Button_PS(p.name_field), 0);  // rows start hidden
    // Only this option is activated before its value is pushed. Index 2 carries the value 3, which
    // arrives in p.group.
    Change_Activity_PS(p.group_options[2], 1);
    plat_value_push(p.group_options[2], 3.0);
    EXPECT_EQ(Edit_Prop_Sheet(), EINW_EV_LC_GROUP);
    EXPECT_EQ(p.group, 3);
    Change_Activity_PS(p.name_field, 1);
    plat_value_push(p.name_field, "Schnee links");
    EXPECT_EQ(Edit_Prop_Sheet(), EINW_EV_LC_NAME);
    EXPECT_STREQ(p.name, "Schnee links");
    Undefine_Prop_Sheet();
}
