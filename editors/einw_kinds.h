// Action kinds, types and load-duration classes of the actions editor: the
// captions of the kind and type options per norm type, the long names of
// kind and type, the rule that derives the load-duration class (KLED), the
// attribute changes of the action panel with their information boxes, and
// the property rows of the action and load-case panels on the open sheet.
#pragma once

struct ActionEntry;

// Event codes of the panel rows.
enum {
    EINW_EV_ACTION_NUMBER = 19, EINW_EV_ACTION_NAME = 20, EINW_EV_ACTION_KIND = 21, EINW_EV_ACTION_TYPE = 22,
    EINW_EV_FATIGUE = 23, EINW_EV_FATIGUE_HELP = 33, EINW_EV_KLED_CLASS = 37, EINW_EV_KLED_HELP = 38,
    EINW_EV_KLED_AUTO = 42,
    EINW_EV_LC_NUMBER = 29, EINW_EV_LC_NAME = 30, EINW_EV_LC_ACTION = 31, EINW_EV_LC_NO_ACTION = 32,
    EINW_EV_LC_TYPE = 34, EINW_EV_LC_GROUP = 35, EINW_EV_LC_FOLDER = 36
};

// The long name of kind and type under the current norm type, in a buffer
// that the next call overwrites; "????????" for a pair not listed, "" under
// norm type 5.
const char* Einw_ActionTypeName(int kind, int type);
// The load-duration class of kind and type.
int Einw_KledRule(int kind, int type);
// Applies the rule to every action whose class is derived automatically.
void Einw_DeriveKledClasses();
void Einw_ShowFatigueOption(int on);
void Einw_ShowKledOption(int on);
int Einw_FatigueOptionShown();
int Einw_KledOptionShown();

// A caption and its colour (palette index built from the RGB value).
struct EinwCaption {
    const char* text;
    int r, g, b;
};
// Captions of the seven kinds (index 0..6) and eleven types (0..10) under
// the current norm type; with buttons they are attached to the option
// buttons of the action panel. A caption " " is never offered.
void Einw_KindTypeCaptions(int with_buttons);
const EinwCaption* Einw_KindCaption(int kind);
const EinwCaption* Einw_TypeCaption(int type);

// The panel's bound values and element handles.
struct EinwActionPanel {
    double number = 0;
    char name[25] = "";
    int kind = 1, type = 11, fatigue = 0, kled_auto = 1, kled_class = 0;
    int number_field = -1, name_field = -1, kind_options[7] = {}, type_options[11] = {};
    int fatigue_box = -1, fatigue_help = -1, kled_auto_box = -1, kled_list = -1, kled_help = -1;
};
struct EinwLoadCasePanel {
    double number = 0;
    char name[25] = "";
    int action_index = 0, no_action = 0, folder_index = 0, type_index = 0, group = 1;
    int number_field = -1, name_field = -1, action_list = -1, no_action_box = -1, folder_list = -1,
        type_list = -1, group_options[10] = {};
};
EinwActionPanel& Einw_ActionPanel();
EinwLoadCasePanel& Einw_LoadCasePanel();
// The rows on the open sheet at the panel origin (all start hidden, state 0).
void Einw_AddActionRows(int x, int y);
void Einw_AddLoadCaseRows(int x, int y);

// Attribute changes of the action shown in the panel (steps of the panel's
// events); each answers 1 when the action changed.
int Einw_OnActionKindChanged(ActionEntry* a, int kind);
int Einw_OnActionTypeChanged(ActionEntry* a, int type);
int Einw_OnFatigueChanged(ActionEntry* a, int on);
int Einw_OnKledAutoChanged(ActionEntry* a, int on);
int Einw_OnKledClassChanged(ActionEntry* a, int kled);
void Einw_FatigueHint();
void Einw_KledHint();
