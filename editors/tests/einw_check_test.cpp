// Consistency check of the load structure: the five tests read through the
// items they leave in a scroll area, the limit warning through the journal,
// the two sheets through the journal and the drawing log.
#include "editors/einw_check.h"
#include "editors/einw_edit.h"
#include "editors/tests/einw_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/zudizarada.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the consistency checks on small hand-built models and compares the finding counts, wording
// and layout they produce. A check appends text items to the scroll area, moves y below them and
// returns its number of findings; with none it leaves a status line, unless it is switched off.
// The items stay until the area is cleared, so a test that runs another check on the same area
// clears it first. The scroll items are copied into Line records, in item order, so that a test
// can address a message by its index.
struct Line {
    int x, y, font;
    bool bold;
    int colour;
    std::string text;
};

class EinwCheckTest : public ScrollAreaTest<EinwTest> {
protected:
    // Text items carry no separate bold flag here: a non-zero x2 is read as bold. Items of other
    // types are dropped, so an index into the result counts text lines only.
    std::vector<Line> lines() const
    {
        std::vector<Line> v;
        for (const auto& it : Scroll_Area_Of(area)->items)
            if (it->type == SCROLL_TEXT)
                v.push_back({it->x1, it->y1, it->font, it->x2 != 0, it->colour, it->text});
        return v;
    }
    // Items store a palette index instead of an RGB value, so the expected colour has to go
    // through the same lookup before it can be compared.
    static int green() { return Nearest_Color_Index(0, 120, 0); }
    static int pale() { return Nearest_Color_Index(30, 160, 180); }
    static std::string status(const char* name) { return std::string(name) + "  \x06"; }
    // Builds an entry whose pair array belongs to the model afterwards. With an empty list no
    // array is allocated and pair_count is 0, the case of a missing load collective.
    static ImperfectionEntry* imperfection(int number, int type, std::vector<ImperfectionPair> pairs)
    {
        ImperfectionEntry* im = Einw_NewImperfection();
        im->number = number;
        im->type = type;
        im->pair_count = int(pairs.size());
        if (!pairs.empty()) {
            // The model frees the pairs with free().
            im->pairs = static_cast<ImperfectionPair*>(std::malloc(pairs.size() * sizeof(ImperfectionPair)));
            std::copy(pairs.begin(), pairs.end(), im->pairs);
        }
        return im;
    }
};

TEST_F(EinwCheckTest, NumberingGapsGiveOneMessagePerListAndOneHint)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a3 = action(2, 3);
    // The first argument is the id, the second the number. The load case numbers are 2 and 1 in
    // list order: none is missing, yet the wrong order alone counts as a finding. The actions have
    // a real gap, 1 and 3.
    load_case(1, 2, a1);
    load_case(2, 1, a3);
    int y = 100;
    EXPECT_EQ(Einw_CheckNumbering(area, &y), 2);
    const auto l = lines();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].text, "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    EXPECT_EQ(l[1].text, "Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    for (int i : {0, 1}) {
        EXPECT_EQ(l[i].x, 10);
        // Each message takes 15, so the two stand at 100 and 115 and the hint block starts from
        // 130. Its lines follow at 128, 140 and 152, and y ends at 170.
        EXPECT_EQ(l[i].y, 100 + 15 * i);
        EXPECT_FALSE(l[i].bold);
        EXPECT_EQ(l[i].font, 0x1000);
    }
    // The three-line hint: pale, at x 25, y - 2, + 10, + 22, then y + 40.
    EXPECT_EQ(l[2].text, "Die Objektnummern lassen sich sehr einfach mit Hilfe der Numerierungsfunktion");
    EXPECT_EQ(l[4].text, "insbesondere doppelte Objektnummern zu programminternen Irritationen führen.");
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(l[i].x, 25);
        EXPECT_EQ(l[i].font, 0x1002);
        EXPECT_EQ(l[i].colour, pale());
        EXPECT_EQ(l[i].y, 130 - 2 + 12 * (i - 2));
    }
    EXPECT_EQ(y, 130 + 40);

    // Mended: the green status line "name + 2 blanks + char 6", y + 20.
    Einw_Renumber({1, 1, 1});
    // Without this the five old lines would still be in the area and the single status line could
    // not be checked by count.
    Clear_Scroll_Area(area);
    y = 50;
    EXPECT_EQ(Einw_CheckNumbering(area, &y), 0);
    const auto s = lines();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].text, status("Numerierung der Lastobjekte"));
    EXPECT_EQ(s[0].colour, green());
    EXPECT_EQ(y, 70);
}

TEST_F(EinwCheckTest, ActionsWithoutLoadCasesAndUnassignedLoadCases)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a2 = action(2, 2);
    Einw_SetName(a2->name, EINW_ACTION_NAME, "Wind");
    load_case(1, 1, a1);
    load_case(2, 2, nullptr, nullptr, "Schnee");
    int y = 0;
    // Only action 2 is reported, since action 1 owns load case 1. One message of 15 plus the
    // two-line hint of 30 gives the y of 45 expected below.
    EXPECT_EQ(Einw_CheckActionsWithoutLoadCases(area, &y), 1);
    EXPECT_EQ(lines()[0].text, "Der Einwirkung 2: \"Wind\" sind keine Lastfälle zugeordnet.");
    EXPECT_EQ(lines().size(), 3u);  // message and two-line hint
    EXPECT_EQ(y, 15 + 30);

    Clear_Scroll_Area(area);
    y = 0;
    EXPECT_EQ(Einw_CheckUnassignedLoadCases(area, &y), 1);
    EXPECT_EQ(lines()[0].text, "Der Lastfall 2: \"Schnee\" ist keiner Einwirkung zugeordnet.");

    // With a picture hook the counts are refreshed by the host's check: the
    // load case without action and without pictures gives two messages.
    Einw_SetPictureCountHook([](int id) { return id == 1 ? 3 : 0; });
    Clear_Scroll_Area(area);
    y = 0;
    EXPECT_EQ(Einw_CheckState(area, &y), 3);  // test 2: action 2, test 3: two
    int pictures = 0;
    // The full check also leaves lines of the other tests in the area, so the message is searched
    // by its text instead of by a fixed index. The exact count shows that load case 1, with 3
    // pictures from the hook, is not reported.
    for (const Line& l : lines())
        pictures += l.text == "Dem Lastfall 2: \"Schnee\" sind keine Lastbilder zugeordnet.";
    EXPECT_EQ(pictures, 1);
}

TEST_F(EinwCheckTest, AlternativeGroups)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a2 = action(2, 2);
    LoadCaseEntry* b1 = load_case(1, 1, a1);
    LoadCaseEntry* b2 = load_case(2, 2, a2);
    // Group numbers count from 1 and appear as letters, so 2 is shown as B. The two members belong
    // to actions 1 and 2, which is the conflict expected here.
    for (LoadCaseEntry* lc : {b1, b2}) {
        lc->type = 2;
        lc->alt_group = 2;
    }
    int y = 0;
    EXPECT_EQ(Einw_CheckAltGroups(area, &y), 1);
    auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].text, "Lastfälle der alternativen Lastgruppe B gehören zu unterschiedlichen Einwirkungen.");
    EXPECT_TRUE(l[0].bold);
    EXPECT_EQ(l[1].text, "Lastfälle derselben alternativen Lastgruppe müssen immer");

    // Both in action 1 and a third alternative case in a folder (ignored
    // whatever its group) and one with group 0.
    b2->action = a1;
    FolderEntry* f = folder("F", a1);
    LoadCaseEntry* in_folder = load_case(3, 3, a1, f);
    in_folder->type = 2;
    // Group 5 has no other member. If load cases in folders were counted, it would raise the
    // single-member message and the result below would be 2 instead of 1.
    in_folder->alt_group = 5;
    LoadCaseEntry* undefined = load_case(4, 4, a2);
    undefined->type = 2;
    undefined->alt_group = 0;
    Clear_Scroll_Area(area);
    y = 0;
    EXPECT_EQ(Einw_CheckAltGroups(area, &y), 1);
    l = lines();
    // Group B now lies wholly in action 1 and is silent. The undefined group gives one bold line
    // without a hint, unlike the other two findings of this check.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].text, "Lastfall 4: die alternative Lastgruppe ist nicht definiert.");
    EXPECT_TRUE(l[0].bold);

    // A single member: a normal message with its hint.
    undefined->alt_group = 3;
    Clear_Scroll_Area(area);
    y = 0;
    EXPECT_EQ(Einw_CheckAltGroups(area, &y), 1);
    l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].text, "die alternative Lastgruppe C enthält nur einen Lastfall.");
    EXPECT_FALSE(l[0].bold);
}

TEST_F(EinwCheckTest, EigenvalueImperfections)
{
    // Load case 1 must exist so that the first pair of imperfection 2 is valid and only the
    // reference to 7 is reported.
    load_case(1, 1, action(1, 1));
    imperfection(1, 2, {});
    imperfection(2, 2, {{1, 1.0}, {7, 0.5}});
    imperfection(3, 1, {{9, 1.0}});  // manual: not checked
    int y = 0;
    EXPECT_EQ(Einw_CheckImperfections(area, &y), 2);
    const auto l = lines();
    // Two messages and one two-line hint: the hint comes once after all findings, not after each
    // of them.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].text, "Imperfektion 1: Angaben zum Lastkollektiv fehlen.");
    EXPECT_EQ(l[1].text, "Imperfektion 2: Der im Lastkollektiv angegebene Lastfall 7 existiert nicht.");
    EXPECT_EQ(l[2].text, "Bei der Lastkollektivbeschreibung von Imperfektionen vom Typ Eigenwert");

    // Switched off: nothing at all, not even the status line.
    model().imperfection_types = 0;
    Clear_Scroll_Area(area);
    // A start value other than 0 shows that y is left alone, not merely reset.
    y = 7;
    EXPECT_EQ(Einw_CheckImperfections(area, &y), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(y, 7);
}

TEST_F(EinwCheckTest, EmptyModelPassesEveryTest)
{
    int y = 0;
    EXPECT_EQ(Einw_CheckState(area, &y), 0);
    const auto l = lines();
    // One status line per test, in the order in which the tests run. Each moves y by 20, so five
    // of them end at 100.
    ASSERT_EQ(l.size(), 5u);
    const char* names[] = {"Numerierung der Lastobjekte", "Einwirkungen", "Lastfälle", "alternative Lastfallgruppen",
                           "Imperfektionen"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l[i].text, status(names[i]));
    EXPECT_EQ(y, 100);
}

TEST_F(EinwCheckTest, LoadCaseLimitWarning)
{
    ActionEntry* a = action(1, 1);
    // Eleven load cases are one more than the limit of 10 set below and exactly the limit of 11
    // tried later.
    for (int i = 1; i <= 11; ++i)
        load_case(i, i, a);
    Einw_SetLoadCaseLimit(10, "RUNPROG");
    int y = 0;
    // The full check raises the warning itself; its return value does not matter here, only the
    // message box in the journal.
    Einw_CheckState(area, &y);
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Warnung] 2: Das Programm RUNPROG beschränkt die mögliche Anzahl der|"
                                          "Lastfälle auf maximal 10. Es sind aktuell 11 Lastfälle definiert.|"),
              1);
    // A count equal to the limit is still allowed, so 11 load cases against 11 give no warning. A
    // limit of -1 switches the warning off.
    Einw_SetLoadCaseLimit(11, "RUNPROG");
    EXPECT_EQ(Einw_WarnLoadCaseLimit(), 0);
    Einw_SetLoadCaseLimit(-1, "RUNPROG");
    EXPECT_EQ(Einw_WarnLoadCaseLimit(), 0);
    // The total of message boxes is still 1, so neither of the last two calls opened another one.
    // The warning also leaves the load cases themselves untouched.
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 1);
    EXPECT_EQ(model().load_cases.count, 11);
}

TEST_F(EinwCheckTest, Sheets)
{
    // A clean structure: the sheet tells so, closes on an empty script.
    ActionEntry* a = action(1, 1);
    LoadCaseEntry* lc = load_case(1, 1, a, nullptr, "Eigengewicht");
    // The drawing log accumulates, so it is emptied before each sheet; otherwise a text drawn
    // earlier could satisfy the search.
    plat_draw_log_clear();
    EXPECT_EQ(Einw_StateCheckDialog(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Überpüfung des aktuellen Zustandes\""), 1);
    EXPECT_GE(plat_draw_log_find("", "keine auf Fehler hinweisende Datenzustände entdeckt."), 1);

    // The overview: a load case of type 999 with group 1 shows "A".
    lc->type = 999;
    lc->alt_group = 1;
    // A load case without an action is needed for the overview to draw its "keine Zuordnung" text;
    // load case 1 is assigned and would not produce it.
    load_case(2, 2, nullptr, nullptr, "frei");
    plat_draw_log_clear();
    Einw_LoadCaseOverview();
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Übersicht über alle definierten Lastfälle\""), 1);
    EXPECT_GE(plat_draw_log_find("", "\"A\""), 1);
    EXPECT_GE(plat_draw_log_find("", "keine Zuordnung (wird bei den Nachweisen nicht berücksichtigt)"), 1);
    EXPECT_GE(plat_draw_log_find("", "(DIN 1055-100)"), 1);
}

} // namespace
