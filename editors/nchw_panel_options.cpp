// The option sheet "Nachweisoptionen" of a check: the type's option entries
// as check boxes, radio groups and text lines; an entry that depends on
// another entry's slot is clickable only while that entry is set and
// clickable itself. The check's values change only on OK.
#include "editors/nchw_panels.h"

#include "editors/nchw_propview.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>

namespace {
// Shows a check type's options on a sheet and edits them in a working copy. The layout loop
// creates a button for each check box or radio entry and binds it to the copy; after each click
// Nchw_OptionSheetActivity works out again which entries are clickable and apply passes that to
// the buttons. Only OK copies the result into the caller's values and answers 1; otherwise the
// answer is 0.
const int OK_CODE = 999;
const int BREAK_CODE = 1000;
} // namespace

int Nchw_CheckOptionsDialog(const CheckTypeDef* t, int* values)
{
    if (!t || !values)
        return 0;
    if (t->option_count == 0) {
        Init_Message();
        Fill_Message("Für den aktuell ausgewählten");
        Fill_Message("Nachweis sind keine optionalen");
        Fill_Message("Einstellungen verfügbar");
        Draw_Message();
        return 0;
    }
    // The local arrays hold NCHW_OPTION_VALUES elements, so further options are not shown.
    const int n = std::min(t->option_count, NCHW_OPTION_VALUES);
    int x1 = NPIXEL_X / 2 - t->options_width / 2, y1 = NPIXEL_Y / 2 - t->options_height / 2;
    int x2 = x1 + t->options_width - 1, y2 = y1 + t->options_height - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Nachweisoptionen", 0, 0);
    Activate_Prop_Sheet();

    // The buttons hold addresses into this array, so it must outlive the sheet.
    int work[NCHW_OPTION_VALUES] = {};
    int handle[NCHW_OPTION_VALUES];
    int active[NCHW_OPTION_VALUES] = {};
    // Stays -1 for text lines, which have no button; apply skips them.
    std::fill(std::begin(handle), std::end(handle), -1);
    int y = y1 + 46;
    for (int i = 0; i < n; ++i) {
        const CheckTypeOption& o = t->options[i];
        // The gap is added before an entry and 19 after it: gaps 0 and 10 put the first two at y1
        // + 46 and y1 + 75.
        y += o.gap;
        const int x = x1 + o.indent + 15;
        if (o.option_kind == 1) {
            work[i] = values[i];
            handle[i] = Add_Logical_Button_to_PS(x, y, 0, CHBOX_BUTTON_LAYOUT, &work[i], i + 1);
            Draw_Funny_Text_to_PS(x + 20, y + 10, o.label, 0x1000, 0);
        } else if (o.option_kind == 2) {
            // The radio buttons of a group share the slot of its first entry, and each brings its
            // own value_or_style as the value. Only that slot is loaded from values.
            const int first = Nchw_OptionGroupFirst(t, i);
            if (first == i)
                work[i] = values[i];
            handle[i] = Add_Alternativ_Button_to_PS(x, y, 0, RADIO_BUTTON_LAYOUT, &work[first], o.value_or_style, i + 1);
            Draw_Funny_Text_to_PS(x + 20, y + 10, o.label, 0x1000, 0);
        } else if (o.option_kind == 3) {
            Draw_Funny_Text_to_PS(x, y + 10, o.label, o.value_or_style | 0x1000, 0);
        }
        y += 19;
    }
    auto apply = [&] {
        for (int i = 0; i < n; ++i)
            if (handle[i] >= 0)
                Change_Activity_PS(handle[i], active[i] ? NCHW_W_ACTIVE : NCHW_W_INACTIVE);
    };
    // No entry has been clicked yet, hence -1; later calls pass the index code - 1.
    Nchw_OptionSheetActivity(t, values, work, -1, active);
    apply();
    Add_Single_Button_to_PS(x1 + 13, y2 - 28, 0, BREAK_CODE, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 15, y2 - 28, 0, 0, 0, t->help_topic);
    Add_Single_Button_to_PS(x2 - 38, y2 - 28, 0, OK_CODE, 0, SYMBOLIC_OK_RASTER, 0);
    msStCu(x1 + 21, y2 - 15);
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        // Entry codes run from 1 to n, so they must stay below OK_CODE.
        if (code == OK_CODE || code > OK_CODE || code < 1)
            break;
        if (code <= n) {
            Nchw_OptionSheetActivity(t, values, work, code - 1, active);
            apply();
        }
    }
    Undefine_Prop_Sheet();
    if (code != OK_CODE)
        return 0;
    for (int i = 0; i < n; ++i)
        if (t->options[i].option_kind == 1 || t->options[i].option_kind == 2)
            values[i] = work[i];
    return 1;
}
