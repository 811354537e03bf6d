// Two ready-made pieces for the editor dialogs: the block of a settings page
// that tells how many of the four kinds of program hints are switched off
// and offers a button that switches them on again, and the editor of a
// document's preliminary remark ("Vorbemerkung") in a multi-line text box.
#pragma once

// flags[4]: 1 shown, 0 switched off. A click on the button asks the next
// build to set all four to 1. width: the usable width of the page.
void Add_Hint_Reactivation(int area, int flags[4], int width);
// *text: the remark in a tracked block (Realloc_Mem) or null. Confirmed: the
// old block freed and *text a new one with the edited remark; 1. Cancelled
// (or a null pointer or no memory): 0 and *text untouched. The edit holds at
// least 5000 characters and never fewer than the remark has.
int Edit_Remark(char** text);
// The reactivation request and the remark dialog's records as at start (tests).
void Reset_Remark_Editor();
