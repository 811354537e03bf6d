// The "EINWIRK-2003" block of the editor model: the exact text of the
// writer, a round trip of every field, the older versions, and broken or
// hostile blocks that keep what was read.
#include "base/textblock.h"
#include "editors/einw_block.h"
#include "base/tests/scratch_stream.h"
#include "einw_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

class EinwBlockTest : public EinwTest {
protected:
    void TearDown() override
    {
        Einw_SetEmbedded(0, EINW_BLOCK_VERSION);
        EinwTest::TearDown();
    }
    static void read(const std::string& text)
    {
        basetest::Scratch s;
        s.put(text);
        Einw_ReadBlock(s.f);
    }
};

TEST_F(EinwBlockTest, WriterTextOfOneActionAndOneLoadCase)
{
    ActionEntry* a = action(1, 1, 1, 1);
    a->fatigue_relevant = 1;
    a->kled_auto = 1;
    a->tree_state = 2;
    Einw_SetName(a->name, EINW_ACTION_NAME, "ständige Lasten");
    load_case(1, 1, a, nullptr, "Eigengewicht (1)");
    basetest::Scratch s;
    EXPECT_EQ(Einw_WriteBlock(s.f), 1);
    const std::string expected =
        "\nEINWIRK-2003 7\n 1 1 1 1 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAEst\x84ndige Lasten         \xAF\n -1\n -1\n"
        " 1 1 1 1 0 0 \xAE" "Eigengewicht (1)        \xAF\n -1\n -1\n -1\n -1\n";
    EXPECT_EQ(expected.size(), 141u);
    EXPECT_EQ(s.all(), expected);

    // Embedded: no keyword line, the reader takes the module's version.
    Einw_SetEmbedded(1, 7);
    basetest::Scratch e;
    Einw_WriteBlock(e.f);
    EXPECT_EQ(e.all(), expected.substr(std::strlen("\nEINWIRK-2003 7\n")));
    Einw_ReadBlock(e.f);
    ASSERT_EQ(model().load_cases.count, 1);
    EXPECT_EQ(model().load_cases.head->action, model().actions.head);
}

TEST_F(EinwBlockTest, RoundTripOfEveryField)
{
    model().norm_type = 2;
    ActionEntry* a1 = action(3, 1, 2, 7);
    a1->kled_auto = 0;
    a1->kled_class = 4;
    a1->fatigue_relevant = 0;
    a1->comment = Dup_String_N("Bemerkung\nzweite Zeile", 22);
    ActionEntry* a2 = action(5, 2, 4, 10);
    FolderEntry* f1 = folder("Ordner", a1, nullptr, 1);
    FolderEntry* f2 = folder("Unterordner", a1, f1, 2);
    f2->bridge_type = 13;
    f2->tree_state = 2;
    f2->comment = Dup_String_N("F2", 2);
    LoadCaseEntry* l1 = load_case(7, 3, a1, f2, "Schnee");
    l1->type = 2;
    l1->alt_group = 4;
    load_case(9, 4, a2, nullptr, "Setzung");
    ImperfectionEntry* im = Einw_NewImperfection();
    im->id = 2;
    im->number = 1;
    im->type = 2;
    im->mode_parameter = 3;
    im->eigenform = 2;
    im->eccentricity = 0.015;
    im->creep_coefficient = 2.25;
    im->pair_count = 2;
    im->pairs = static_cast<ImperfectionPair*>(std::calloc(2, sizeof(ImperfectionPair)));
    im->pairs[0] = {3, 1.35};
    im->pairs[1] = {4, 0.5};
    model().imperfection_ids = 2;
    Einw_SetAltGroupName(1, "Wind");
    basetest::Scratch s;
    Einw_WriteBlock(s.f);
    const std::string first = s.all();

    Einw_ReadBlock(s.f);
    LoadStructure& m = model();
    EXPECT_EQ(m.norm_type, 2);
    EXPECT_EQ(m.action_ids, 5);
    EXPECT_EQ(m.load_case_ids, 9);
    EXPECT_EQ(m.imperfection_ids, 2);
    ASSERT_EQ(m.actions.count, 2);
    const ActionEntry* r1 = m.actions.head;
    EXPECT_EQ(r1->id, 3);
    EXPECT_EQ(r1->kled_class, 4);
    EXPECT_EQ(r1->kled_auto, 0);
    EXPECT_STREQ(r1->comment, "Bemerkung\nzweite Zeile");
    EXPECT_EQ(r1->next->kled_class, 0);  // kind 4 type 10, derived
    ASSERT_EQ(m.folders.count, 2);
    const FolderEntry* rf2 = m.folders.head->next;
    EXPECT_EQ(rf2->parent, m.folders.head);
    EXPECT_EQ(rf2->action, r1);
    EXPECT_EQ(rf2->bridge_type, 13);
    EXPECT_STREQ(rf2->comment, "F2");
    const LoadCaseEntry* rl = m.load_cases.head;
    EXPECT_EQ(rl->folder, rf2);
    EXPECT_EQ(rl->alt_group, 4);
    EXPECT_STREQ(rl->label_text, "3: Schnee");
    ASSERT_EQ(m.imperfections.count, 1);
    const ImperfectionEntry* ri = m.imperfections.head;
    EXPECT_EQ(ri->pair_count, 2);
    EXPECT_EQ(ri->pairs[1].load_case, 4);
    EXPECT_DOUBLE_EQ(ri->pairs[0].factor, 1.35);
    EXPECT_DOUBLE_EQ(ri->eccentricity, 0.015);
    EXPECT_STREQ(Einw_GetAltGroupName(1), "Wind");
    EXPECT_STREQ(Einw_GetAltGroupName(0), "");

    basetest::Scratch again;
    Einw_WriteBlock(again.f);
    EXPECT_EQ(again.all(), first);
}

TEST_F(EinwBlockTest, VersionOneBlock)
{
    read("EINWIRK-2001\n 2 2 2 2 0 0\n 1 1 1 1 2 \xAEG\xAF\n 2 2 2 8 2 \xAEW\xAF\n -1\n"
         " 1 1 1 1 0 \xAEL1\xAF\n 2 2 2 3 1 \xAEL2\xAF\n -1\n -1\n 0 \xAE" "A-Text\xAF\n -1\n");
    LoadStructure& m = model();
    ASSERT_EQ(m.actions.count, 2);
    EXPECT_EQ(m.actions.head->kled_class, 0);
    EXPECT_EQ(m.actions.tail->kled_class, 2);
    EXPECT_EQ(m.actions.tail->kled_auto, 0);
    EXPECT_EQ(m.actions.tail->fatigue_relevant, 0);
    EXPECT_EQ(m.actions.tail->tree_state, 2);
    EXPECT_EQ(m.folders.count, 0);
    ASSERT_EQ(m.load_cases.count, 2);
    EXPECT_EQ(m.load_cases.tail->action, m.actions.tail);
    EXPECT_EQ(m.load_cases.tail->folder, nullptr);
    EXPECT_STREQ(Einw_GetAltGroupName(0), "A-Text");
}

TEST_F(EinwBlockTest, BrokenAndHostileBlocksKeepWhatWasRead)
{
    const std::string head = "\nEINWIRK-2003 7\n";
    // A load case of kind 3 is kept by the editor; alternative-group index 10
    // ends the list.
    read(head + " 0 0 1 1 0 0 0 0\n -1\n -1\n 1 1 3 1 -1 0 \xAEK3\xAF\n -1\n -1\n 2 \xAE" "C\xAF\n 10 \xAE" "X\xAF\n -1\n");
    ASSERT_EQ(model().load_cases.count, 1);
    EXPECT_EQ(model().load_cases.head->type, 3);
    EXPECT_STREQ(Einw_GetAltGroupName(2), "C");

    // A pair list that breaks off keeps the pairs read; a huge pair count
    // allocates no more than the stream can hold.
    read(head + " 0 0 0 0 2 2 0 0\n -1\n -1\n -1\n"
                " 1 1 2 3 1 1 0.0 2.5 \xAEI1\xAF\n     1 1.0\n     2 0.5\n x\n");
    ASSERT_EQ(model().imperfections.count, 1);
    EXPECT_EQ(model().imperfections.head->pair_count, 2);
    read(head + " 0 0 0 0 1 1 0 0\n -1\n -1\n -1\n 1 1 2 2000000000 1 1 0.0 2.5 \xAEI\xAF\n     1 1.0\n -1\n");
    ASSERT_EQ(model().imperfections.count, 1);
    EXPECT_EQ(model().imperfections.head->pair_count, 1);

    // A remark for a position beyond its list ends the remark section.
    read(head + " 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n -1\n -1\n -1\n -1\n"
                " 1 5 TXB1\n\xAEx\xAF\n 1 0 TXB1\n\xAEy\xAF\n -1\n");
    ASSERT_EQ(model().actions.count, 1);
    EXPECT_EQ(model().actions.head->comment, nullptr);

    // Names are cut to their fields; a bad header keeps the model empty.
    read(head + " 1 1 0 0 0 0 1 0\n 1 1 1 1 1 0 1 2 \xAE" + std::string(30, 'a') + "\xAF\n -1\n"
                " 0 0 0 0 0 0 2 \xAE" + std::string(40, 'o') + "\xAF\n -1\n -1\n -1\n -1\n -1\n");
    EXPECT_STREQ(model().actions.head->name, std::string(24, 'a').c_str());
    EXPECT_STREQ(model().folders.head->name, std::string(31, 'o').c_str());
    EXPECT_EQ(model().folders.head->action, model().actions.head);
    read(head + " 1 x\n");
    EXPECT_EQ(model().actions.count, 0);
    read("kein Block\n");
    EXPECT_EQ(model().actions.count, 0);
}

TEST_F(EinwBlockTest, NewerVersionWarnsAndReadsOn)
{
    read("\nEINWIRK-2003 8\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n -1\n -1\n -1\n -1\n");
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Warnung]"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Lastfällen einzulesen, kann hierbei fehlschlagen!"), 1);
    EXPECT_EQ(model().actions.count, 1);
}

// A damaged block names the block, the line of the stream and its text; a
// sound block reads without a message.
TEST_F(EinwBlockTest, DamagedPlaceIsReportedWithLineAndText)
{
    const std::string sound = "EINWIRK-2001\n 2 2 2 2 0 0\n 1 1 1 1 2 \xAEG\xAF\n 2 2 2 8 2 \xAEW\xAF\n -1\n"
                              " 1 1 1 1 0 \xAEL1\xAF\n 2 2 2 3 1 \xAEL2\xAF\n -1\n -1\n 0 \xAE" "A-Text\xAF\n -1\n";
    plat_journal_clear();
    read(sound);
    EXPECT_EQ(model().load_cases.count, 2);
    EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 0);

    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // a field of the second action is not a number (line 4)
        {"EINWIRK-2001\n 2 2 2 2 0 0\n 1 1 1 1 2 \xAEG\xAF\n 2 2 x 8 2 \xAEW\xAF\n -1\n",
         "Lesefehler in Block EINWIRK-2003, Zeile 4: \" 2 2 x 8 2 "},
        // the end of the load cases is missing (line 8)
        {sound.substr(0, sound.find(" -1\n -1\n 0")) + " 7\n -1\n", "Lesefehler in Block EINWIRK-2003, Zeile 8: \" 7\""},
        // the stream ends before the group names (line 10)
        {sound.substr(0, sound.find(" 0 \xAE" "A-Text")), "Lesefehler in Block EINWIRK-2003, Zeile 10: unerwartetes Dateiende."},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        read(c.text);
        EXPECT_EQ(plat_journal_find("PRINT", c.message), 1) << c.text;
        EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 1) << c.text;
    }
    // What was read before the damaged place is kept.
    EXPECT_EQ(model().actions.count, 2);
    EXPECT_EQ(model().load_cases.count, 2);

    // A version below 1 stands on the key line (line 2), which is named.
    plat_journal_clear();
    read("\nEINWIRK-2003 0\n 2 2 2 2 0 0\n");
    EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler in Block EINWIRK-2003, Zeile 2: \"EINWIRK-2003 0\""), 1);
}
