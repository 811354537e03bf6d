// Fixture of the dialog tests: the stand-in and every module the dialogs
// touch back at their start state, before and after each test.
#pragma once

#include "forms/dialog.h"
#include "forms/fieldlabels.h"
#include "forms/hintlists.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/rowtable.h"
#include "forms/simpledialog.h"

#include "areatest.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        reset();
    }
    void TearDown() override
    {
        reset();
        plat_test_reset();
    }

private:
    static void reset()
    {
        Reset_Dialogs();
        Reset_Simple_Register_Dialog();
        Reset_Hint_Lists();
        Reset_Row_Tables();
        Reset_Hover_Help();
        Reset_Scroll_Areas();
        Reset_Field_Context();
        Reset_Message_Output();
    }
};
