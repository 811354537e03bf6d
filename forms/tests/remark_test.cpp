// Hint reactivation block (texts, count word, button) and the remark editor
// confirmed and cancelled through the dialog engine.
#include "base/trackmem.h"
#include "forms/dialog.h"
#include "forms/fieldlabels.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/remark.h"

#include "areatest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The fixture clears the module-wide state of messages, hover help, dialogs and the editor before
// each test, so no test depends on what an earlier one left behind.
class Remark : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Reset_Field_Context();
        Reset_Message_Output();
        Reset_Hover_Help();
        Reset_Dialogs();
        Reset_Remark_Editor();
    }
    void TearDown() override
    {
        Reset_Dialogs();
        AreaTest::TearDown();
    }
    // Only an item whose whole text equals t counts, so the count word has to be an item of its
    // own and the sentence has to end in its verb.
    bool has_text(const std::string& t)
    {
        for (const auto& it : Scroll_Area_Of(n)->items)
            if (it->type == SCROLL_TEXT && it->text == t) return true;
        return false;
    }
    // Gives the first button, or null. The area's item list keeps ownership, so fetch it again
    // after each rebuild.
    const ScrollAreaItem* button()
    {
        for (const auto& it : Scroll_Area_Of(n)->items)
            if (it->type == SCROLL_BUTTON) return it.get();
        return nullptr;
    }
};

TEST_F(Remark, ReactivationBlockCountsSwitchedOffHints)
{
    // A zero flag is a switched-off hint: {1, 1, 0, 1} holds one zero, hence "einer" and an
    // enabled button; without zeros the button is disabled.
    struct Case {
        int flags[4];
        const char* verb;
        const char* word;
        const char* button;
        bool enabled;
    } cases[] = {
        {{1, 1, 0, 1}, "ist", "einer", "1 Hinweis wieder aktivieren", true},
        {{1, 1, 1, 1}, "ist", "keiner", "0 Hinweis wieder aktivieren", false},
        {{0, 0, 1, 1}, "sind", "zwei", "2 Hinweise wieder aktivieren", true},
    };
    for (Case& c : cases) {
        // Without clearing, the "ist" sentence of the first case would still satisfy the second.
        Clear_Scroll_Area(n);
        Add_Hint_Reactivation(n, c.flags, 400);
        EXPECT_TRUE(has_text(std::string("Von insgesamt vier m\x94glichen Programmhinweisen ") + c.verb)) << c.word;
        EXPECT_TRUE(has_text(c.word));
        const ScrollAreaItem* b = button();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text2, c.button);
        EXPECT_EQ(b->enabled(), c.enabled) << c.word;
    }
    // A click on the button asks the next build to switch all four on.
    int flags[4] = {0, 1, 0, 1};
    Clear_Scroll_Area(n);
    Add_Hint_Reactivation(n, flags, 400);
    Show_Scroll_Area(n);
    const ScrollAreaItem* b = button();
    // Item coordinates are relative to the area, whose corner is at 100, 100; the 5 puts the click
    // inside the button.
    plat_click_push(100 + b->x1 + 5, 100 + b->y1 + 5);
    M_LEFT = 0;
    Edit_Scroll_Area(n);
    Clear_Scroll_Area(n);
    Add_Hint_Reactivation(n, flags, 400);
    EXPECT_EQ(flags[0] + flags[1] + flags[2] + flags[3], 4);
    EXPECT_TRUE(has_text("keiner"));
}

// The block includes the terminator and is released with Free_Mem.
char* tracked_copy(const std::string& s)
{
    auto* p = static_cast<char*>(Realloc_Mem(nullptr, static_cast<int32_t>(s.size() + 1), 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

TEST_F(Remark, ConfirmKeepsALongRemarkWholeAndCancelLeavesItAlone)
{
    std::string remark(6000, 'a');
    remark.back() = '\n';
    char* text = tracked_copy(remark);
    char* before = text;
    plat_code_push(100);
    EXPECT_EQ(Edit_Remark(&text), 0);
    EXPECT_EQ(text, before);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Vorbemerkung\""), 1);
    plat_code_push(200);
    EXPECT_EQ(Edit_Remark(&text), 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::strlen(text), 6000u);
    EXPECT_EQ(std::string(text), remark);
    // Read again after confirming, as the editor may have replaced the block; Free_Mem needs a
    // void pointer's address.
    void* p = text;
    Free_Mem(&p);
    EXPECT_EQ(Edit_Remark(nullptr), 0);
    char* none = nullptr;
    plat_code_push(200);
    // Confirming without a text yields a new block holding just a line break, which the caller
    // frees.
    EXPECT_EQ(Edit_Remark(&none), 1);
    EXPECT_STREQ(none, "\n");
    p = none;
    Free_Mem(&p);
}

}  // namespace
