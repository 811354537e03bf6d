// State check of the checks: the four tests read through the text items they
// leave in a scroll area (text, typeface, colour, y), the silent run through
// its counts, the sheet through the journal and the drawing log.
#include "editors/nchw_statecheck.h"

#include "editors/tests/nchw_checks_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <string>
#include <vector>

namespace {

// font: the font word as the test wrote it (bold items keep their bold flag
// apart from the raster font).
struct Line {
    int y, font, colour;
    std::string text;
};

class NchwStateCheckTest : public ScrollAreaTest<NchwChecksTest> {
protected:
    std::vector<Line> lines() const
    {
        std::vector<Line> v;
        for (const auto& it : Scroll_Area_Of(area)->items)
            if (it->type == SCROLL_TEXT)
                v.push_back({it->y1, it->x2 != 0 ? NCHW_REPORT_BOLD : it->font, it->colour, it->text});
        return v;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> v;
        for (const Line& l : lines())
            v.push_back(l.text);
        return v;
    }
    static int black() { return Nearest_Color_Index(0, 0, 0); }
    static int status_colour() { return Nearest_Color_Index(0, 120, 0); }
    static int pale() { return Nearest_Color_Index(30, 160, 180); }
    static std::string status(const char* name) { return std::string(name) + " \x06"; }
};

using Texts = std::vector<std::string>;

// Load case 4 listed twice, the permanent load case 1 missing, two members
// of group 3; the next (empty) collective reports its empty table and the
// missing permanent load case but no "mehrfach" (its counters start at 0);
// check type 989 is exempt from the permanent test.
TEST_F(NchwStateCheckTest, CollectivesReportDuplicatesMissingPermanentAndAltGroups)
{
    lists({{1, 1}, {2, 2}}, {{1, 0, 0}, {4, 1, 0}, {5, 1, 3}, {6, 1, 3}});
    CheckEntry* c = check(7, type(31));
    collective(c, 2, 1, {{4, 1.0, 1.5}, {4, 1.0, 1.5}, {5, 1.0, 1.5}, {6, 1.0, 1.5}});
    collective(c, 3, 1, {});
    CheckEntry* exempt = check(8, type(989));
    collective(exempt, 1, 1, {{4, 1.0, 1.0}});
    int y = 100;
    EXPECT_EQ(Nchw_StateCheckCollectives(area, &y), 5);
    EXPECT_EQ(texts(), (Texts{
                           "Nachweis 7 - Lastkollektiv 2:  LF:1 (ständige Last) ist nicht aufgeführt.",
                           "Nachweis 7 - Lastkollektiv 2:  LF:4 ist mehrfach aufgeführt.",
                           "Nachweis 7 - Lastkollektiv 2:  Es sind mehrere Lastfälle der alt. Gruppe C aufgeführt.",
                           "Nachweis 7 - Lastkollektiv 3: Die Tabelle ist leer.",
                           "Nachweis 7 - Lastkollektiv 3:  LF:1 (ständige Last) ist nicht aufgeführt.",
                       }));
    for (const Line& l : lines()) {
        EXPECT_EQ(l.font, NCHW_REPORT_NORMAL);
        EXPECT_EQ(l.colour, black());
    }
    EXPECT_EQ(lines()[1].y, 115);
    EXPECT_EQ(y, 100 + 5 * 15 + 5);
    // A check without a type is not held to the permanent load cases either.
    Nchw_FreeCheck(c);
    exempt->check_type = nullptr;
    y = 0;
    EXPECT_EQ(Nchw_StateCheckCollectives(-1, &y), 0);
}

// Dangling numbers of a collective: a load case, an imperfection (reported
// with its stored negative number) and a zero entry; two imperfections.
TEST_F(NchwStateCheckTest, CollectivesReportDanglingNumbersAndSeveralImperfections)
{
    lists({{1, 2}}, {{1, 0, 0}}, {1, 2});
    CheckEntry* c = check(3, type(31));
    collective(c, 1, 1, {{1, 1, 1}, {9, 1, 1}, {-1, 1, 1}, {-2, 1, 1}, {-5, 1, 1}, {0, 1, 1}});
    int y = 0;
    EXPECT_EQ(Nchw_StateCheckCollectives(area, &y), 4);
    EXPECT_EQ(texts(), (Texts{
                           "Nachweis 3 - Lastkollektiv 1: Der Lastfall 9 existiert nicht.",
                           "Nachweis 3 - Lastkollektiv 1: Die Imperfektion -5 existiert nicht.",
                           "Nachweis 3 - Lastkollektiv 1: Nulleintrag in Nummernspalte.",
                           "Nachweis 3 - Lastkollektiv 1:  Es sind mehrere Imperfektionen aufgeführt.",
                       }));
    const auto l = lines();
    for (int i : {0, 1, 2})
        EXPECT_EQ(l[size_t(i)].font, NCHW_REPORT_BOLD) << i;
    EXPECT_EQ(l[3].font, NCHW_REPORT_NORMAL);
}

// Per check: the deactivated check (no further test), the check without any
// rule, the check with only extremizations while the host evaluates none
// (bold line and the pale hint, 30 pixels), a kind with an empty list, and
// the check whose only kind has mode 1 (0 objects).
TEST_F(NchwStateCheckTest, ChecksTestGradesEachFinding)
{
    CheckTypeDef* t = type(31);
    add_kind(t, 0, "Stäbe");
    CheckEntry* off = check(1, t, "aus", 0);
    off->object_mode[0] = 2;  // not looked at: the check is deactivated
    check(2, type(40));       // neither extremizations nor collectives
    CheckEntry* only_extr = check(3, type(41));
    extremization(only_extr, 1, 1, 2, 0, {{1, 1, 1, 1.35, 1.0}});
    CheckEntry* empty_list = check(4, t);
    collective(empty_list, 1, 1, {{1, 1, 1}});
    empty_list->object_mode[0] = 2;
    CheckTypeDef* t1 = type(42);
    add_kind(t1, 1, "Knoten");
    CheckEntry* none = check(5, t1);
    collective(none, 1, 1, {{1, 1, 1}});
    none->object_mode[0] = 1;
    CheckEntry* fine = check(6, t1);
    collective(fine, 1, 1, {{1, 1, 1}});
    fine->object_mode[0] = 0;

    Nchw_SetExtremizationsSupported(0);
    int y = 100;
    EXPECT_EQ(Nchw_StateCheckChecks(area, &y), 6);
    const auto l = lines();
    EXPECT_EQ(texts(), (Texts{
                           "Der Nachweis 1 ist deaktiviert.",
                           "Dem Nachweis 2 sind weder Extremierungsvorschriften noch Lastkollektive zugeordnet.",
                           "Dem Nachweis 3 sind keine Lastkollektive zugeordnet.",
                           "Das Rechenprogramm zeigt aktuell die Notwendigkeit einer nichtlinearen Berechnung an",
                           "Dem Nachweis 4 sind keine Stäbe zugeordnet.",
                           "Der Nachweis 4 wird mit 0 Objekten geführt.",
                           "Der Nachweis 5 wird mit 0 Objekten geführt.",
                       }));
    const int fonts[] = {NCHW_REPORT_NORMAL, NCHW_REPORT_BOLD, NCHW_REPORT_BOLD, NCHW_REPORT_PALE,
                         NCHW_REPORT_BOLD,   NCHW_REPORT_BOLD, NCHW_REPORT_BOLD};
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].font, fonts[i]) << i;
    EXPECT_EQ(l[3].colour, pale());
    EXPECT_EQ(l[4].y - l[2].y, 30);
    EXPECT_EQ(y, 100 + 7 * 15 + 5);

    // With extremizations evaluated, check 3 is fine.
    Nchw_SetExtremizationsSupported(1);
    y = 0;
    EXPECT_EQ(Nchw_StateCheckChecks(-1, &y), 4);
}

// Silent run: the deactivated check does not count; nothing else is found,
// so the whole state check answers 0 (and 1 into a real list).
TEST_F(NchwStateCheckTest, SilentRunDoesNotCountADeactivatedCheck)
{
    lists({{1, 1}}, {{1, 0, 0}});
    CheckEntry* c = check(1, type(31), "aus", 0);
    collective(c, 1, 1, {{1, 1.0, 1.35}});
    int y = 0;
    EXPECT_EQ(Nchw_StateCheck(-1, &y), 0);
    EXPECT_TRUE(lines().empty());
    y = 0;
    EXPECT_EQ(Nchw_StateCheck(area, &y), 1);
    EXPECT_EQ(texts(), (Texts{"Der Nachweis 1 ist deaktiviert.", status("Extremierungen"), status("Lastkollektive"),
                              status("Nachweisobjekte")}));
}

// An empty check list: each test writes only its status line, in the status
// colour, 20 pixels each.
TEST_F(NchwStateCheckTest, EmptyModelGivesTheFourStatusLines)
{
    int y = 105;
    EXPECT_EQ(Nchw_StateCheck(area, &y), 0);
    EXPECT_EQ(texts(), (Texts{status("Nachweise"), status("Extremierungen"), status("Lastkollektive"),
                              status("Nachweisobjekte")}));
    for (const Line& l : lines())
        EXPECT_EQ(l.colour, status_colour());
    EXPECT_EQ(y, 105 + 4 * 20);
}

// Extremizations: an empty table (also of a deactivated check), and in a
// user-defined table a missing load case (basis load cases) or action (basis
// actions); a user table that differs from the standard counts only into a
// real list.
TEST_F(NchwStateCheckTest, ExtremizationsReportEmptyTablesAndDanglingReferences)
{
    lists({{1, 1}}, {{1, 0, 0}});
    CheckEntry* off = check(1, type(31), "aus", 0);
    extremization(off, 1, 1, 2, 0, {});
    CheckEntry* c = check(2, type(40));
    extremization(c, 2, 2, 2, 1, {{1, 1, 1, 1.35, 1.0}, {7, 1, 1, 1.35, 1.0}});
    extremization(c, 3, 2, 2, 0, {{1, 1, 1, 1.35, 1.0}, {4, 1, 1, 1.5, 0.0}});
    int y = 0;
    EXPECT_EQ(Nchw_StateCheckExtremizations(area, &y), 5);
    EXPECT_EQ(texts(), (Texts{
                           "Nachweis 1 - Extremierung 1: Die Tabelle ist leer.",
                           "Nachweis 2 - Extremierung 2: Der Lastfall 7 existiert nicht.",
                           "Nachweis 2 - Extremierung 2: Der Tabelleninhalt entspricht nicht dem Standard.",
                           "Nachweis 2 - Extremierung 3: Die Einwirkung 4 existiert nicht.",
                           "Nachweis 2 - Extremierung 3: Der Tabelleninhalt entspricht nicht dem Standard.",
                       }));
    EXPECT_EQ(lines()[2].font, NCHW_REPORT_NORMAL);
    EXPECT_EQ(lines()[1].font, NCHW_REPORT_BOLD);
    y = 0;
    EXPECT_EQ(Nchw_StateCheckExtremizations(-1, &y), 3);
}

// Objects of mode-2 lists that their catalogue does not hold.
TEST_F(NchwStateCheckTest, ObjectsReportNumbersMissingFromTheCatalogue)
{
    ObjSel_CreateCatalogue(2, 3);
    ObjSel_AddEntry(2, 10, "a");
    ObjSel_AddEntry(2, 11, "b");
    CheckTypeDef* t = type(31);
    add_kind(t, 2, "Schnitte");
    add_kind(t, 5, "Lager");  // an empty catalogue
    CheckEntry* c = check(4, t);
    c->object_mode[0] = 2;
    c->object_list[0] = {10, 12, 11};
    c->object_mode[1] = 0;  // all: not looked at
    c->object_list[1] = {3};
    CheckEntry* d = check(5, t);
    d->object_mode[1] = 2;
    d->object_list[1] = {3};
    int y = 0;
    EXPECT_EQ(Nchw_StateCheckObjects(area, &y), 2);
    EXPECT_EQ(texts(), (Texts{"Nachweis 4: Objektnr. 12 (Typ:Schnitte) existiert nicht.",
                              "Nachweis 5: Objektnr. 3 (Typ:Lager) existiert nicht."}));
}

// The sheet: 560 x 350 on a normal screen, the legend, the picture with
// yellow as its transparent colour, and for a clean model the closing line.
TEST_F(NchwStateCheckTest, SheetShowsLegendAndCleanState)
{
    plat_draw_log_clear();
    EXPECT_EQ(Nchw_StateCheckDialog(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Überpüfung des aktuellen Zustandes\""), 1);
    const int x1 = NPIXEL_X / 2 - 280, y1 = NPIXEL_Y / 2 - 175;
    const std::string rect = std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x1 + 559) + " " +
                             std::to_string(y1 + 349);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", rect.c_str()), 1);
    for (const char* t : {"fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)",
                          "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)",
                          "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)",
                          "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)",
                          "keine auf Fehler hinweisende Datenzustände entdeckt."})
        EXPECT_GE(plat_draw_log_find("", t), 1) << t;
    EXPECT_GE(plat_draw_log_find("", "checkpic.bmp"), 1);
}

} // namespace
