// What a program that embeds the design model needs to let its user pick
// actions and load cases and open the editors: the editing entry points with
// the module's standard requests, the two editor buttons, choice lists of the
// current actions and load cases with their lookups, the question after an
// invalid load-case choice, the kind code of a load case's group, filters by
// check type, the parameter set of an eigenvalue imperfection and the
// documentation of the current actions.
#pragma once

#include "editors/nchw_model.h"

#include <cstdio>
#include <string>
#include <vector>

struct Einwirkung;
struct Einwirkungsgruppe;
struct Lastfall;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct Lastkollektivgruppe;
struct ParamSet;
struct ActionsEditRequest;
struct ChecksEditRequest;

// Settings of the module's standard requests (fixed in this program; the
// check-type filter is what Check_Type_Allowed consults).
struct EditEntrySettings {
    int actions_flags = 0;
    std::vector<int> load_case_types = {1, 999, 2};
    std::vector<int> folder_kinds = {0, 999, 1, 2};
    int checks_flags = 0;
    NchwTypeFilter filter = nullptr;
};
EditEntrySettings& Edit_EntrySettings();
// The standard requests (the norm value is the one of the last block read).
ActionsEditRequest Edit_StandardActionsRequest();
ChecksEditRequest Edit_StandardChecksRequest();

// ---- Entry points (results of Edit_Einwirkungen / Edit_Nachweise) ---------------
int Edit_Einwirkungen_Default();
int Edit_Einwirkung(Einwirkung* action);
int Edit_Lastfall(Lastfall* load_case);
// Edits on the caller's action and load case; afterwards the caller's
// objects are the ones the edit left selected, and each list handle that is
// not negative is filled anew (actions with flags 3, load cases with 1),
// its index stored and the list made active.
int Edit_Einwirkungen_In_Sheet(int action_list, int load_case_list, Einwirkung** action, Lastfall** load_case,
                               int* action_index, int* load_case_index);
int Edit_Nachweise_Default();
int Edit_Nachweis(Nachweis* check);
int Edit_Extremierung(Extremierung* e);
int Edit_Lastkollektiv(Lastkollektiv* lk);
int Edit_Lastkollektivgruppe(Lastkollektivgruppe* g);

// ---- Buttons of the open property sheet --------------------------------------------
int Add_Einwirkungen_Button(int x, int y, int width, int height, int code, int help);
int Add_Nachweise_Button(int x, int y, int width, int height, int code, int help);

// 1 when both choices are set; else asks "Unzulässiger Lastfall! Eingabe
// fortsetzen?": -1 yes (go on with the input), 0 no.
int Ask_Invalid_Lastfall(const Einwirkung* action, const Lastfall* load_case);

// ---- Choice lists ---------------------------------------------------------------------
enum {
    CHOICE_NUMBERS = 0x1,
    CHOICE_NAMES = 0x2,
    CHOICE_NO_IMPERFECTIONS = 0x10000,
    CHOICE_ONLY_IMPERFECTIONS = 0x20000
};
const int CHOICE_TEXT_MAX = 29;
struct ChoiceItem {
    std::string text;
    bool red;
};
// The entries a list of the flags shows (texts at most 29 bytes), and the
// list index of the selected object (see Fill_*).
std::vector<ChoiceItem> Einwirkung_Choice_Items(const Einwirkungsgruppe* g, const Einwirkung* selected, int flags,
                                                int* index);
std::vector<ChoiceItem> Lastfall_Choice_Items(const Einwirkung* action, const Lastfall* selected, int flags,
                                              int* index);
// Fill the sheet string list; answer the list index of the selected object
// (without one: of the last empty position), 0 when it is not listed.
int Fill_Einwirkung_Choice(int list, const Einwirkungsgruppe* g, const Einwirkung* selected, int flags);
int Fill_Lastfall_Choice(int list, const Einwirkung* action, const Lastfall* selected, int flags);
// The list index of the object in the list of the flags (0 when not listed),
// and the object at a list index (null beyond the end or at an empty place).
int Einwirkung_Choice_Index(const Einwirkungsgruppe* g, const Einwirkung* action, int flags);
Einwirkung* Einwirkung_At_Choice(int index, const Einwirkungsgruppe* g, int flags);
int Lastfall_Choice_Index(const Einwirkung* action, const Lastfall* load_case, int flags);
Lastfall* Lastfall_At_Choice(int index, const Einwirkung* action, int flags);

// ---- Small queries ---------------------------------------------------------------------
// 101 + attribute for a bridge-specific group (type 1000), else the
// attribute; -1 without load case or group.
int Lastfallgruppe_Kind_Code(const Lastfall* load_case);
int Check_Type_Allowed(int type_number);
int Nachweis_Allowed(const Nachweis* check);
// 1 without a current check group, else whether writing it succeeded.
int Write_Current_Nachweisgruppe(FILE* f);
// The documentation of the current actions into the document; 0 without
// stream, or when the hand-over file or the block failed.
int Document_Einwirkungen(FILE* doc);
// None for a missing stream, else Read_Einwirk2003_Block.
int Read_Einwirk2003_Block_If(FILE* f);

// ---- Parameter set of an eigenvalue imperfection -----------------------------------
int Init_Imperfection_Parameters(ParamSet* ps);
int Resize_Imperfection_Parameters(ParamSet* ps, int pairs);
void Free_Imperfection_Parameters(ParamSet* ps);
int Set_Imperfection_Parameters(Lastfall* load_case, const ParamSet* ps);
